#pragma once
// The Java factory of the engines' processor objects
// ("TarnwickProcessorFactory"): each program processor asks it once for a
// Java processor object of its own, held globally for the processor's life.

#include "XMLProcessor/JavaObject_y.h"

class IyTarnwickProcessorFactory : public virtual IyObject {
public:
    virtual Ref<IyJavaObject> CreateJingXMLProcessor() = 0;
    virtual Ref<IyJavaObject> CreateXercesXMLProcessor() = 0;
    virtual Ref<IyJavaObject> CreateTrangProcessor() = 0;
    virtual Ref<IyJavaObject> CreateSaxonHEXOMProcessor() = 0;
    virtual Ref<IyJavaObject> CreateSaxonHEXPathProcessor() = 0;
    virtual Ref<IyJavaObject> CreateSaxonHEXSLTProcessor() = 0;
};

class CyTarnwickProcessorFactory : public CyObject, public virtual IyTarnwickProcessorFactory {
public:
    CyTarnwickProcessorFactory();
    Ref<IyJavaObject> CreateJingXMLProcessor() override;
    Ref<IyJavaObject> CreateXercesXMLProcessor() override;
    Ref<IyJavaObject> CreateTrangProcessor() override;
    Ref<IyJavaObject> CreateSaxonHEXOMProcessor() override;
    Ref<IyJavaObject> CreateSaxonHEXPathProcessor() override;
    Ref<IyJavaObject> CreateSaxonHEXSLTProcessor() override;

private:
    Ref<IyJavaObject> Create(const char *Method);
    Ref<IyJavaObject> _Factory;
};

Ref<IyTarnwickProcessorFactory> JavaProcessorFactory();
