#pragma once
// XPath processors of the Java host, each made for one XPath version, which
// is passed on unchanged with every evaluation. The context is a Java DOM
// document or a Java XOM input tree (null: no context item); whatever the
// engine reports becomes one XPathErr, placed on the expression as written.

#include "XMLProcessor/JavaObject_y.h"
#include "XMLProcessor/XPathProcessor_y.h"

#include <functional>
#include <memory>

class TyJavaEngine;

class CyJavaXPathProcessor : public CyXPathProcessor {
public:
    Ref<IXMLDOMXPathList>
    EvaluateFromXMLInputTree(const QString &Expression, const Ref<IyObject> &XMLInputTree,
                             const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsWithPrefixDefaultNamespace,
                             const Ref<IyXSLTParameters> &XSLTParameters, Ref<IyXMLErr> &XPathErr) override;
    Ref<IXMLDOMXPathList>
    EvaluateFromXOMInputTree(const QString &Expression, const Ref<IyXOMInputTree> &XOMInputTree,
                             const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsWithPrefixDefaultNamespace,
                             const Ref<IyXSLTParameters> &XSLTParameters, Ref<IyXMLErr> &XPathErr) override;
    using CyXPathProcessor::EvaluateFromXMLInputTree;
    using CyXPathProcessor::EvaluateFromXOMInputTree;
    Ref<IyProcessorInfo> getProcessorInfo() override { return _ProcessorInfo; }

protected:
    CyJavaXPathProcessor(const Ref<IyJavaObject> &JavaXPathProcessor, const QString &Name, const QString &Version);
    // The engine's Java object made at its first call or the first ask for
    // its version: the processor can be listed and named before the VM is.
    CyJavaXPathProcessor(std::function<Ref<IyJavaObject>()> MakeJavaXPathProcessor, const QString &Name,
                         const QString &Version);

private:
    Ref<IXMLDOMXPathList> Evaluate(const char *Signature, const QString &Expression, jobject Context,
                                   const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                                   const Ref<IyXSLTParameters> &XSLTParameters, Ref<IyXMLErr> &XPathErr);

    Ref<IyJavaObject> JavaXPathProcessor();

    std::shared_ptr<TyJavaEngine> _Engine;
    Ref<IyProcessorInfo> _ProcessorInfo;
    QString _Version;
};

class CySaxonHE12XPathProcessor : public CyJavaXPathProcessor {
public:
    // Version: "1.0", "2.0", "3.1"; not checked here.
    explicit CySaxonHE12XPathProcessor(const QString &Version);
    Ref<IyXOMProcessor> OpenXOMProcessor() override;
};
