#pragma once
// Java streams that stand for a resource that is no valid URL: reading
// fails with "The URL is not valid (%s)." on the display form of the text.

#include "XMLProcessor/JavaObject_y.h"

class IyTarnwickMalformedURLInputStreamFactory : public virtual IyObject {
public:
    virtual Ref<IyJavaObject> CreateJavaTarnwickMalformedURLInputStream(const QString &URL) = 0;
};

Ref<IyTarnwickMalformedURLInputStreamFactory> TarnwickMalformedURLInputStreamFactory();
