/*
 * Evaluates XPath 1.0 expressions over MSXML trees, with the caller's prefix mappings as namespace
 * bindings. The overloads that take an input tree unwrap it to a DOM node and pass it down to
 * Evaluate, which adjusts the expression, selects the nodes and wraps them as a list. An
 * expression that fails gives null and XPathErr, whereas a tree of the wrong kind raises
 * EOleException. The overloads with XSLT parameters are not supported and throw.
 */
#include "XMLProcessor/MS6XPathProcessor_y.h"

#include "XMLProcessor/MSXMLDOM_y.h"
#include "XMLProcessor/MSXMLErrs_y.h"

#include "Collections/ResourceStrings_y.h"

namespace {

QString NotAnMSXMLTree() { return RESOURCE_STRING("MS6XPathProcessor_y", "The tree is not an MSXML tree."); }

// Names that begin with xml in any case are reserved by the XML standards, so binding them could
// be refused: xs is kept, while xml, xmlns and XMLdata are dropped. An empty prefix is dropped
// because XPath 1.0 has no default namespace; a name without a prefix means no namespace.
bool IsDeclaredPrefix(const QString &Prefix) {
    return !Prefix.isEmpty() && !Prefix.startsWith(QLatin1String("xml"), Qt::CaseInsensitive);
}

std::vector<std::pair<QString, QString>> Bindings(const Ref<IyXMLPrefixMappings> &Mappings) {
    std::vector<std::pair<QString, QString>> bindings;
    // Null mappings simply give no bindings.
    for (int32_t i = 0; Mappings && i < Mappings->getCount(); ++i)
        if (IsDeclaredPrefix(Mappings->getPrefixes(i)))
            bindings.emplace_back(Mappings->getPrefixes(i), Mappings->getNamespaceURIs(i));
    return bindings;
}

} // namespace

CyMS6XPathProcessor::CyMS6XPathProcessor() : _MSXMLFactory(MSXML6Factory()) {}

// Writes the bindings as namespace declarations separated by single spaces: a for urn:a and b for
// urn:b give xmlns:a="urn:a" xmlns:b="urn:b". Without usable mappings the text is empty.
QString CyMS6XPathProcessor::GetSelectionNamespaces(const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) {
    QString text;
    for (const auto &[prefix, uri] : Bindings(XMLPrefixMappings)) {
        if (!text.isEmpty())
            text += u' ';
        // A URI that contains a double quote is put in single quotes, so that its own quote does
        // not end the value early.
        const QChar quote = uri.contains(u'"') ? u'\'' : u'"';
        text += QLatin1String("xmlns:") + prefix + u'=' + quote + uri + quote;
    }
    return text;
}

Ref<IXMLDOMXPathList> CyMS6XPathProcessor::Evaluate(const QString &Expression, const Ref<IyDOMNode> &Context,
                                                    const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                                                    Ref<IyXMLErr> &XPathErr) {
    // In the DOM a document node has no owner document, so it has to stand for itself.
    const Ref<IyDOMDocument> doc = Context->getNodeType() == TyDOMNodeType::ntDocument ? Context.as<IyDOMDocument>()
                                                                                       : Context->getOwnerDocument();
    if (!doc)
        throw EOleException(cE_NOINTERFACE, NotAnMSXMLTree());
    // The setting belongs to the document, not to this call, and stays in force after the
    // evaluation.
    doc->setProperty(QStringLiteral("SelectionLanguage"), QStringLiteral("XPath"));
    const std::vector<std::pair<QString, QString>> bindings = Bindings(XMLPrefixMappings);
    // Declared outside the try because the handler needs it: AdjustXPath may change the
    // expression, and AdjustXPathErr gets the same association to adjust the error. It may still
    // be null if the failure came early.
    Ref<IyFastIntegerAssoc> assoc;
    try {
        const QString adjusted = AdjustXPath(Expression, assoc);
        return New<CyMSXPathList>(SelectDOMNodesWithNamespaces(Context, adjusted, bindings));
    } catch (const std::exception &E) {
        XPathErr = AdjustXPathErr(New<CyMSXMLErrByXMLError>(getProcessorInfo(), CyXMLError::Create_GGG(E)), assoc);
        return nullptr;
    }
}

Ref<IXMLDOMXPathList> CyMS6XPathProcessor::EvaluateFromXMLInputTree(
    const QString &Expression, const Ref<IyObject> &XMLInputTree,
    const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsWithPrefixDefaultNamespace, Ref<IyXMLErr> &XPathErr) {
    // A missing tree is an ordinary error in XPathErr; only an object that is not a DOM node
    // throws.
    if (!XMLInputTree) {
        XPathErr = New<CyXMLErr>(QString(), TyXMLErrSeverity::errError);
        return nullptr;
    }
    const Ref<IyDOMNode> context = XMLInputTree.as<IyDOMNode>();
    if (!context)
        throw EOleException(cE_NOINTERFACE, NotAnMSXMLTree());
    return Evaluate(Expression, context, XMLPrefixMappingsWithPrefixDefaultNamespace, XPathErr);
}

Ref<IXMLDOMXPathList> CyMS6XPathProcessor::EvaluateFromXOMInputTree(
    const QString &Expression, const Ref<IyXOMInputTree> &XOMInputTree,
    const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsWithPrefixDefaultNamespace, Ref<IyXMLErr> &XPathErr) {
    // Null is passed on, so both entry points report a missing tree in the same way.
    if (!XOMInputTree)
        return EvaluateFromXMLInputTree(Expression, nullptr, XMLPrefixMappingsWithPrefixDefaultNamespace, XPathErr);
    const Ref<IyMSXOMInputTree> tree = XOMInputTree.as<IyMSXOMInputTree>();
    if (!tree)
        throw EOleException(cE_NOINTERFACE, NotAnMSXMLTree());
    return EvaluateFromXMLInputTree(Expression, tree->getXMLDOMNode(), XMLPrefixMappingsWithPrefixDefaultNamespace,
                                    XPathErr);
}

// Chosen by the extra IyXSLTParameters argument alone, so adding parameters to a working call
// leads here and throws.
Ref<IXMLDOMXPathList> CyMS6XPathProcessor::EvaluateFromXMLInputTree(const QString &, const Ref<IyObject> &,
                                                                    const Ref<IyXMLPrefixMappings> &,
                                                                    const Ref<IyXSLTParameters> &, Ref<IyXMLErr> &) {
    throw CyShouldNeverHappenException();
}

Ref<IXMLDOMXPathList> CyMS6XPathProcessor::EvaluateFromXOMInputTree(const QString &, const Ref<IyXOMInputTree> &,
                                                                    const Ref<IyXMLPrefixMappings> &,
                                                                    const Ref<IyXSLTParameters> &, Ref<IyXMLErr> &) {
    throw CyShouldNeverHappenException();
}
