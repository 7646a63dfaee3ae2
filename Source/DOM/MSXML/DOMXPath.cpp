// XPath 1.0 selection over the DOM layer's documents.
#include "Collections/ResourceStrings_y.h"
#include "DOM/MSXML/DOMInternal.h"

#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <algorithm>

namespace {

// The form of an expression error: the reason, CR LF LF, then the
// expression with "-->" and "<--" around the point where it went wrong.
QString ExpressionErrorText(const QString &XPath, const std::vector<TyLibXMLError> &Errors) {
    // This text stands when no recorded error reaches XML_ERR_ERROR. Warnings are passed over, and
    // the first real error ends the loop, because later ones tend to follow from it.
    QString reason = RESOURCE_STRING("DOMXPath", "The expression cannot be evaluated.");
    int offset = -1;
    for (const TyLibXMLError &e : Errors)
        if (e.Level >= XML_ERR_ERROR) {
            reason = e.Message;
            // Int1 is taken as a position in the expression for XPath errors alone, so errors of
            // another domain leave offset at -1 and the expression is shown unmarked.
            if (e.Domain == XML_FROM_XPATH)
                offset = e.Int1;
            break;
        }
    if (!reason.endsWith(u'.'))
        reason += u'.';
    QString text = reason + QLatin1String("\r\n\n");
    if (offset >= 0) {
        // libxml2 counts the offset in UTF-8 bytes, while QString counts UTF-16 units, so the
        // prefix is converted back to measure it. For "é[" with offset 3, the three bytes decode
        // to two units, and the marker goes after the second.
        const QByteArray bytes = ToXmlBytes(XPath);
        const int at = QString::fromUtf8(bytes.left(offset)).size();
        text += XPath.left(at) + QLatin1String("-->") + XPath.mid(at) + QLatin1String("<--");
    } else {
        text += XPath;
    }
    return text;
}

} // namespace

std::vector<TyDOMSelected> SelectDOMNodes(CyDOMDocument *Document, xmlNodePtr Context, const QString &XPath,
                                          bool FirstOnly, const std::vector<std::pair<QString, QString>> *Namespaces) {
    // Declared before the lock, so it is destroyed after it: the document is still held when the
    // lock is released.
    Ref<CyDOMDocument> keep(Document);
    TyDOMLock lock(Document);
    TyLibXMLErrorScope errors;
    xmlXPathContextPtr ctx = xmlXPathNewContext(Document->getXmlDoc());
    if (!ctx)
        throw EOleException(cE_FAIL, RESOURCE_STRING("DOMXPath", "The expression cannot be evaluated."));
    ctx->node = Context;
    // A null Namespaces falls back to the document's own selection namespaces, whereas an empty
    // list is used as it is and binds no prefix.
    for (const auto &binding : Namespaces ? *Namespaces : Document->getSelectionNamespaces()) {
        // XPath 1.0 has no default namespace: an unprefixed name matches nodes in no namespace, so
        // a binding without a prefix has no use here.
        if (binding.first.isEmpty())
            continue;
        const QByteArray prefix = ToXmlBytes(binding.first), uri = ToXmlBytes(binding.second);
        xmlXPathRegisterNs(ctx, XmlChars(prefix), XmlChars(uri));
    }
    const QByteArray expression = ToXmlBytes(XPath);
    xmlXPathObjectPtr result = xmlXPathEval(XmlChars(expression), ctx);
    xmlXPathFreeContext(ctx);
    if (!result)
        throw EOleException(
            LibXMLErrorCode(errors.getErrors().empty() ? XML_XPATH_EXPR_ERROR : errors.getErrors().front().Code),
            ExpressionErrorText(XPath, errors.getErrors()));
    // An expression such as "count(//a)" evaluates well but gives a number, which cannot be
    // returned as nodes. The result is freed before the throw.
    if (result->type != XPATH_NODESET) {
        xmlXPathFreeObject(result);
        throw EOleException(cE_FAIL,
                            RESOURCE_STRING("DOMXPath", "Expression does not return a DOM node.\r\n\n") + XPath);
    }
    std::vector<TyDOMSelected> nodes;
    std::vector<xmlNsPtr> declarations;
    if (result->nodesetval)
        nodes.reserve(size_t(FirstOnly ? std::min(result->nodesetval->nodeNr, 1) : result->nodesetval->nodeNr));
    if (xmlNodeSetPtr set = result->nodesetval) {
        // FirstOnly ends the loop at the first entry that yields an answer, which need not be
        // index 0, since entries skipped by a continue do not count.
        for (int i = 0; i < set->nodeNr; ++i) {
            xmlNodePtr n = set->nodeTab[i];
            if (!n)
                continue;
            // A namespace node is a copy libxml2 makes for the selection,
            // linked to the element it is in scope on. The DOM shows a
            // declaration as the declaring element's "xmlns" attribute, so
            // that is the answer (once, however many elements inherit it);
            // the implicit "xml" prefix has no declaration and no answer.
            if (n->type == XML_NAMESPACE_DECL) {
                const xmlNsPtr ns = reinterpret_cast<xmlNsPtr>(n);
                xmlNodePtr element = reinterpret_cast<xmlNodePtr>(ns->next);
                if (!element || element->type != XML_ELEMENT_NODE || element->doc != Document->getXmlDoc())
                    continue;
                xmlNsPtr declaration = nullptr;
                // The nearest declaration of the prefix wins, as in XML scoping. For the default
                // namespace both prefixes are null, which xmlStrEqual treats as equal.
                for (; element && element->type == XML_ELEMENT_NODE && !declaration; element = element->parent)
                    for (xmlNsPtr d = element->nsDef; d; d = d->next)
                        if (xmlStrEqual(d->prefix, ns->prefix)) {
                            declaration = d;
                            break;
                        }
                if (!declaration ||
                    std::find(declarations.begin(), declarations.end(), declaration) != declarations.end())
                    continue;
                // Remembered by address: with xmlns:p on a parent and one child, "//namespace::p"
                // selects two copies, and both lead to this one declaration.
                declarations.push_back(declaration);
                // The search above has already stepped to the parent when it ends, so the
                // declaring element is looked up again from the start, now by the declaration's
                // address.
                xmlNodePtr declaring = reinterpret_cast<xmlNodePtr>(ns->next);
                while (declaring) {
                    bool found = false;
                    for (xmlNsPtr d = declaring->nsDef; d; d = d->next)
                        found = found || d == declaration;
                    if (found)
                        break;
                    declaring = declaring->parent;
                }
                const Ref<CyDOMNode> owner = Document->Wrap(declaring).as<CyDOMNode>();
                if (!owner)
                    continue;
                // An entry carries either a tree node or a declaration object, and the other
                // member is null.
                nodes.push_back({nullptr, New<CyDOMNamespaceDeclaration>(owner, FromXmlChar(declaration->prefix))});
                if (FirstOnly)
                    break;
                continue;
            }
            if (n->doc != Document->getXmlDoc())
                continue;
            nodes.push_back({n, nullptr});
            if (FirstOnly)
                break;
        }
    }
    // This releases the set and its namespace copies but not the tree nodes, so the pointers in
    // the returned vector still refer to the document's tree.
    xmlXPathFreeObject(result);
    return nodes;
}

Ref<IyDOMNodeList> SelectDOMNodesWithNamespaces(const Ref<IyDOMNode> &Context, const QString &XPath,
                                                const std::vector<std::pair<QString, QString>> &Namespaces) {
    CyDOMNode *node = AsDOMNode(Context);
    if (!node)
        throw EOleException(cE_INVALIDARG, RESOURCE_STRING("DOMXPath", "The context is not a node of this DOM."));
    CyDOMDocument *document = node->getDocument();
    // Passing the address of Namespaces keeps the document's own selection namespaces out of this
    // query, even when the list is empty.
    return New<CyDOMNodeListSelected>(document,
                                      SelectDOMNodes(document, node->getXmlNode(), XPath, false, &Namespaces));
}
