#pragma once
// Empty XSLT trace lists ("TarnwickXSLTTraceList"), which a Saxon
// transformation fills with the stylesheet position behind each output
// position. The class is looked up for each list made.

#include "XML/XMLDOM_y.h"
#include "XMLProcessor/JavaObject_y.h"

class IyTarnwickXSLTTraceListFactory : public virtual IyObject {
public:
    virtual Ref<IyJavaObject> CreateJavaTarnwickXSLTTraceList() = 0;
    // The list seen through the program's trace interface; a local
    // reference, used on the calling thread.
    virtual Ref<IXMLDOMXSLTTraceList> CreateTarnwickXSLTTraceList() = 0;
};

Ref<IyTarnwickXSLTTraceListFactory> TarnwickXSLTTraceListFactory();
