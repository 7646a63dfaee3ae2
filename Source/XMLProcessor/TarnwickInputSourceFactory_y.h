#pragma once
// SAX input sources for the resolver's answers: failing ones (file not
// found, URL not valid) and ones named by a resolved system ID, which the
// Java side opens through the program's redirector.

#include "XMLProcessor/JavaObject_y.h"

class IyTarnwickInputSourceFactory : public virtual IyObject {
public:
    virtual Ref<IyJavaObject> CreateJavaTarnwickFileNotFoundInputSource(const QString &URL) = 0;
    // A source the program refused to read: reading fails with Why.
    virtual Ref<IyJavaObject> CreateJavaTarnwickRefusedInputSource(const QString &URL, const QString &Why) = 0;
    virtual Ref<IyJavaObject> CreateJavaTarnwickMalformedURLInputSource(const QString &MalformedURL) = 0;
    virtual Ref<IyJavaObject> CreateJavaTarnwickInputSource__REDIRECTED__(const QString &SystemID) = 0;
};

Ref<IyTarnwickInputSourceFactory> TarnwickInputSourceFactory();
