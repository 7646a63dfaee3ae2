#pragma once
// The base of the XPath processors. An engine evaluates over a tree it has
// parsed itself, with XSLT parameters as variables; the base adds evaluation
// from input data and without parameters, and the two operations that let an
// engine evaluate an XPath as written inside an XML attribute.

#include "XMLProcessor/XMLProcessor_y.h"

class CyXPathProcessor : public CyObject, public virtual IyXPathProcessor {
public:
    // With the document's own prefix mappings.
    Ref<IXMLDOMXPathList> EvaluateFromXMLInputData(const QString &Expression, const Ref<IyXMLInputData> &XMLInputData,
                                                   Ref<IyXMLErrs> &XMLErrs, Ref<IyXMLErr> &XPathErr) override;
    Ref<IXMLDOMXPathList>
    EvaluateFromXMLInputData(const QString &Expression, const Ref<IyXMLInputData> &XMLInputData,
                             const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsWithPrefixDefaultNamespace,
                             Ref<IyXMLErrs> &XMLErrs, Ref<IyXMLErr> &XPathErr) override;
    // Without parameters.
    Ref<IXMLDOMXPathList>
    EvaluateFromXMLInputTree(const QString &Expression, const Ref<IyObject> &XMLInputTree,
                             const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsWithPrefixDefaultNamespace,
                             Ref<IyXMLErr> &XPathErr) override;
    Ref<IXMLDOMXPathList>
    EvaluateFromXOMInputTree(const QString &Expression, const Ref<IyXOMInputTree> &XOMInputTree,
                             const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsWithPrefixDefaultNamespace,
                             Ref<IyXMLErr> &XPathErr) override;
    using IyXPathProcessor::EvaluateFromXMLInputTree;
    using IyXPathProcessor::EvaluateFromXOMInputTree;

    // Replaces the references "&lt;", "&gt;", "&amp;", "&apos;", "&quot;",
    // "&#34;", "&#39;", "&#x9;", "&#xA;" and "&#xD;" (exactly these) by their
    // characters. The map takes every adjusted offset, the end and one past
    // it, and -1, to the offset where that character's source begins.
    QString AdjustXPath(const QString &XPath, Ref<IyFastIntegerAssoc> &XPathErrAssoc) override;
    // Line positions mapped back; a position the map does not know (an engine
    // reporting one beyond the adjusted text) is kept as it is.
    Ref<IyXMLErr> AdjustXPathErr(const Ref<IyXMLErr> &XPathErr, const Ref<IyFastIntegerAssoc> &XPathErrAssoc) override;
};
