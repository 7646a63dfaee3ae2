#include "XMLProcessor/XMLSaxonLocationHelper_y.h"

#include "XMLProcessor/JavaXPathProcessor_y.h"
#include "XMLProcessor/XMLSaxonLocation_y.h"

Ref<IyXMLSaxonLocation> OpenXMLSaxonLocation(const Ref<IyXMLInputData> &XMLInputData, const QString &XPath) {
    Ref<IyXMLErrs> xmlErrs;
    Ref<IyXMLErr> xpathErr;
    // The errors are dropped: a location that cannot be found is none.
    const Ref<IXMLDOMXPathList> list = New<CySaxonHE12XPathProcessor>(QStringLiteral("3.1"))
                                           ->EvaluateFromXMLInputData(XPath, XMLInputData, xmlErrs, xpathErr);
    if (!list || list->getLength() != 1)
        return nullptr;
    const Ref<IyDOMNode> node = list->getItem(0);
    if (!node)
        return nullptr;
    const Ref<IyXMLMoodyPint> position = list->getXMLMoodyPint(0);
    // The name from the tree, not from the text: a predicate may hold "@" and
    // a step may name its attribute by URI.
    const QString attributeName = node->getNodeType() == TyDOMNodeType::ntAttribute ? node->getNodeName() : QString();
    return New<CyXMLSaxonLocation>(position->getLine(), position->getLinepos(), attributeName);
}
