#pragma once
// Java streams that stand for a resource that cannot be opened: reading
// fails with "%s (%s)", the display form of the URL and the system's text
// for a missing file.

#include "XMLProcessor/JavaObject_y.h"

class IyTarnwickFileNotFoundInputStreamFactory : public virtual IyObject {
public:
    virtual Ref<IyJavaObject> CreateJavaTarnwickFileNotFoundInputStream(const QString &URL) = 0;
};

Ref<IyTarnwickFileNotFoundInputStreamFactory> TarnwickFileNotFoundInputStreamFactory();
