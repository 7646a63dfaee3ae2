#pragma once
// XPath 1.0 over MSXML trees (the DOM layer's documents). The prefix
// mappings are bound on the evaluation itself, so that a namespace URI is
// never written into a selection text; the document's own selection
// namespaces stay as they are.

#include "XMLProcessor/MS6XOMProcessor_y.h"
#include "XMLProcessor/XPathProcessor_y.h"

class CyMS6XPathProcessor : public CyXPathProcessor {
public:
    CyMS6XPathProcessor();
    // XMLInputTree: a node of an MSXML tree, the context of the evaluation.
    // A null tree gives null and an error without reason; an expression that
    // fails gives null and its error, adjusted to the text as written.
    Ref<IXMLDOMXPathList>
    EvaluateFromXMLInputTree(const QString &Expression, const Ref<IyObject> &XMLInputTree,
                             const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsWithPrefixDefaultNamespace,
                             Ref<IyXMLErr> &XPathErr) override;
    // The tree must be an MSXML tree.
    Ref<IXMLDOMXPathList>
    EvaluateFromXOMInputTree(const QString &Expression, const Ref<IyXOMInputTree> &XOMInputTree,
                             const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsWithPrefixDefaultNamespace,
                             Ref<IyXMLErr> &XPathErr) override;
    // MSXML evaluates no XSLT parameters: asking is a programming error.
    Ref<IXMLDOMXPathList>
    EvaluateFromXMLInputTree(const QString &Expression, const Ref<IyObject> &XMLInputTree,
                             const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsWithPrefixDefaultNamespace,
                             const Ref<IyXSLTParameters> &XSLTParameters, Ref<IyXMLErr> &XPathErr) override;
    Ref<IXMLDOMXPathList>
    EvaluateFromXOMInputTree(const QString &Expression, const Ref<IyXOMInputTree> &XOMInputTree,
                             const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsWithPrefixDefaultNamespace,
                             const Ref<IyXSLTParameters> &XSLTParameters, Ref<IyXMLErr> &XPathErr) override;
    Ref<IyXOMProcessor> OpenXOMProcessor() override { return New<CyMS6XOMProcessor>(); }
    Ref<IyProcessorInfo> getProcessorInfo() override { return MSXMLProcessorInfo(_MSXMLFactory); }

    // The namespace declarations of the mappings, blank-separated: prefixes
    // that are empty or begin with "xml" in any case are skipped. A URI is
    // put in double quotes, or in single quotes when it holds a double one.
    static QString GetSelectionNamespaces(const Ref<IyXMLPrefixMappings> &XMLPrefixMappings);

private:
    Ref<IXMLDOMXPathList> Evaluate(const QString &Expression, const Ref<IyDOMNode> &Context,
                                   const Ref<IyXMLPrefixMappings> &XMLPrefixMappings, Ref<IyXMLErr> &XPathErr);
    Ref<IyMSXMLFactory> _MSXMLFactory;
};
