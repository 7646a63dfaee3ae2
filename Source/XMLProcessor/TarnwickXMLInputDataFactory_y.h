#pragma once
// A processor run's document for Java ("TarnwickXMLInputData"): the bytes
// after the byte-order mark, the name of the encoding the program detected,
// and the document's URL.

#include "XML/XMLInputData_y.h"
#include "XMLProcessor/JavaObject_y.h"

class IyTarnwickXMLInputDataFactory : public virtual IyObject {
public:
    virtual Ref<IyJavaObject> CreateJavaTarnwickXMLInputData__REDIRECTED__(const Ref<IyXMLInputData> &XMLInputData) = 0;
};

Ref<IyTarnwickXMLInputDataFactory> TarnwickXMLInputDataFactory();
