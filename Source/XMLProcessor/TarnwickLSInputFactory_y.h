#pragma once
// DOM LS inputs for schema resources and redirector opens: failing ones,
// ones named by a resolved system ID, and ones over a document's bytes.

#include "XML/XMLInputData_y.h"
#include "XMLProcessor/JavaObject_y.h"

class IyTarnwickLSInputFactory : public virtual IyObject {
public:
    virtual Ref<IyJavaObject> CreateJavaTarnwickFileNotFoundLSInput(const QString &URL) = 0;
    // An input the program refused to read: reading fails with Why.
    virtual Ref<IyJavaObject> CreateJavaTarnwickRefusedLSInput(const QString &URL, const QString &Why) = 0;
    virtual Ref<IyJavaObject> CreateJavaTarnwickMalformedURLLSInput(const QString &MalformedURL) = 0;
    virtual Ref<IyJavaObject> CreateJavaTarnwickLSInput__REDIRECTED__(const QString &SystemID) = 0;
    virtual Ref<IyJavaObject> CreateJavaTarnwickLSInput__REDIRECTED__(const Ref<IyXMLInputData> &XMLInputData) = 0;
};

Ref<IyTarnwickLSInputFactory> TarnwickLSInputFactory();
