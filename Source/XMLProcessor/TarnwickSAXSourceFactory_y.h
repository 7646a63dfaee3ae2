#pragma once
// JAXP SAX sources for the resolver's answers to resolve (href, base): a
// document with the resolver and error writer of its run, or a source that
// fails with the program's message.

#include "XML/XMLInputData_y.h"
#include "XMLProcessor/JavaObject_y.h"

class IyTarnwickSAXSourceFactory : public virtual IyObject {
public:
    virtual Ref<IyJavaObject> CreateJavaTarnwickFileNotFoundSAXSource(const QString &SystemID) = 0;
    // A source the program refused to read: reading fails with Why.
    virtual Ref<IyJavaObject> CreateJavaTarnwickRefusedSAXSource(const QString &Why) = 0;
    virtual Ref<IyJavaObject> CreateJavaTarnwickMalformedURLSAXSource(const QString &SystemID) = 0;
    virtual Ref<IyJavaObject> CreateJavaTarnwickSAXSource(const Ref<IyXMLInputData> &XMLInputData,
                                                          const Ref<IyJavaObject> &JavaTarnwickResolver,
                                                          const Ref<IyJavaObject> &JavaTarnwickErrorWriter) = 0;
};

Ref<IyTarnwickSAXSourceFactory> TarnwickSAXSourceFactory();
