/*
 * Builds an XPath prefix that stands for the context item at the caret, taken from the stylesheet
 * elements around it. The constructor fills a table of XSLT element names, a few of them paired
 * with the attribute that sets a context. GetXSLTContext then walks the path from the document's
 * head to the caret, looks up the outer XSLT elements in that table and appends the text of their
 * attributes. One completion request supplies both the parser for the path and the fronts that
 * read the attributes.
 */
#include "Windows/Completion/XSLTContext_y.h"

#include "Collections/Assert_y.h"
#include "Windows/Completion/XMLCodeCompletion_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/Filetype_y.h"
#include "XML/QualifiedName_y.h"
#include "XML/XMLDOM_xI.h"
#include "XML/XMLFootprint_y.h"
#include "XML/XMLFront_y.h"
#include "XML/XMLPrefixMappings_y.h"
#include "XML/XMLUAEditor_y.h"

namespace {

// Elements are recognised by this URI and not by their prefix, so a stylesheet that binds "t"
// instead of "xsl" works the same.
const QString XSLTNamespaceURI = QStringLiteral("http://www.w3.org/1999/XSL/Transform");

} // namespace

// Enters every name with an empty value first, then overwrites the few that set a context. Leaving
// a name out is not neutral: GetXSLTContext gives up with an empty result when it meets an XSLT
// element it cannot find here.
CyXSLTContext::CyXSLTContext() {
    static const char *const Names[] = {"accept",
                                        "apply-imports",
                                        "apply-templates",
                                        "assert",
                                        "attribute",
                                        "attribute-set",
                                        "break",
                                        "call-template",
                                        "catch",
                                        "character-map",
                                        "choose",
                                        "comment",
                                        "context-item",
                                        "copy",
                                        "copy-of",
                                        "decimal-format",
                                        "document",
                                        "element",
                                        "evaluate",
                                        "expose",
                                        "fallback",
                                        "for-each",
                                        "for-each-group",
                                        "fork",
                                        "function",
                                        "global-context-item",
                                        "if",
                                        "import",
                                        "import-schema",
                                        "include",
                                        "iterate",
                                        "key",
                                        "map",
                                        "map-entry",
                                        "matching-substring",
                                        "message",
                                        "mode",
                                        "namespace",
                                        "namespace-alias",
                                        "next-iteration",
                                        "next-match",
                                        "non-matching-substring",
                                        "number",
                                        "on-completion",
                                        "on-empty",
                                        "on-non-empty",
                                        "otherwise",
                                        "output",
                                        "output-character",
                                        "override",
                                        "package",
                                        "param",
                                        "perform-sort",
                                        "preserve-space",
                                        "processing-instruction",
                                        "result-document",
                                        "sequence",
                                        "sort",
                                        "strip-space",
                                        "stylesheet",
                                        "template",
                                        "text",
                                        "transform",
                                        "try",
                                        "use-package",
                                        "value-of",
                                        "variable",
                                        "when",
                                        "where-populated",
                                        "with-param"};
    for (const char *name : Names)
        _XSLTElements.insert(QString::fromLatin1(name), QString());
    // The hash counts distinct keys, so a name listed twice fails here just as a missing one does.
    // Adding an element means raising this number too.
    yAssert(_XSLTElements.size() == 70, "Source/Windows/Completion/XSLTContext_y", 31);
    static const char *const Setters[][2] = {
        {"copy", "select"}, {"for-each", "select"}, {"for-each-group", "select"}, {"iterate", "select"},
        {"key", "match"},   {"message", "select"},  {"perform-sort", "select"},   {"template", "match"}};
    // operator[] inserts a key that is missing, so a name here that is absent from the list above
    // would be added after the size check and go unnoticed.
    for (const auto &row : Setters)
        _XSLTElements[QString::fromLatin1(row[0])] = QString::fromLatin1(row[1]);
}

// Take a caret in xsl:value-of, inside xsl:for-each select="chapter", inside xsl:template
// match="book", inside xsl:stylesheet. The stylesheet element has no context attribute, the next
// two add "(book)/" and "(chapter)/", and value-of is left out as the innermost, which gives
// "//(book)/(chapter)/". When no outer element sets a context the result is just "//".
QString CyXSLTContext::GetXSLTContext(TxEditor *Editor, int32_t Line, int32_t Linepos) {
    // The parser and the fronts of the request the key's questions share.
    const Ref<CyXMLCompletionRequest> request = CompletionRequestAtCaret(Editor);
    const Ref<IxXMLParser> &parser = request->getParser();
    const Ref<IxTextItems> items = Editor->getTextItems();
    const TyXMLFrontEntries path = New<CyXMLFront>(parser)->GetPathHeadToCursor_FASTER_(-1, true, items, Linepos, Line,
                                                                                        -1);
    const Ref<IyFiletype> filetype = Editor->getFiletypeRecord();
    const Ref<IyXMLFootprint> footprint = filetype ? filetype->getAsXML() : nullptr;
    // Without a file type, an XML footprint or mappings this is null; the loop then passes over
    // each element and the result is "//", not empty.
    const Ref<IyXMLPrefixMappings> mappings = footprint ? footprint->getXMLPrefixMappings() : nullptr;
    QString result = QStringLiteral("//");
    // The innermost element holds the expression: it sets no context of its
    // own.
    for (int32_t k = 0; k + 1 < path.getCount(); ++k) {
        QString prefix, local;
        SplitQualifiedName(path.NodeNames->getValues(k), prefix, local);
        // Literal result elements and others outside the XSLT namespace neither add a step nor end
        // the walk.
        if (!mappings || mappings->getNamespaceURIByPrefix(prefix) != XSLTNamespaceURI)
            continue;
        const auto it = _XSLTElements.constFind(local);
        // The steps gathered so far are dropped as well: callers must tell this empty result from
        // "//", which means that nothing around the caret sets a context.
        if (it == _XSLTElements.constEnd())
            return QString();
        if (it->isEmpty())
            continue;
        Ref<IxXMLNode> element;
        // The front is opened at the element's own position as recorded in the path, not at the
        // caret. An element that comes back null adds no step.
        request->getFront(path.Chars->getValues(k), path.Lines->getValues(k))
            ->GetAxisCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiNone, element);
        const Ref<IxXMLAttributes> attributes = element ? element->getAttributes() : nullptr;
        int32_t where = 0;
        // The attribute may be absent, as on a named template without match or xsl:copy without
        // select; the steps of the elements further out then stand unchanged.
        if (!attributes || !attributes->Find(*it, where))
            continue;
        // The parentheses hold a union together: match="a|b" gives "//(a|b)/", while without them
        // the leading slashes would belong to a alone and the trailing one to b alone.
        result += QLatin1Char('(') + attributes->getAttributes(*it)->getValue() + QStringLiteral(")/");
    }
    return result;
}

// The static reference owns the instance, so callers get a borrowed pointer and must not delete
// it.
IyXSLTContext *XSLTContext() {
    static const Ref<CyXSLTContext> instance = New<CyXSLTContext>();
    return instance.get();
}
