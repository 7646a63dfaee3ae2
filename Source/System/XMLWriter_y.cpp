/*
 * Turns a DOM settings document into indented text on an output stream. Save wraps the stream in a
 * UTF-8 text stream and gives it to a TyWriter, which walks the tree depth first. Two ways of
 * writing alternate: WriteNode and WriteElement put nodes on lines of their own and carry the
 * indent down, while Inline returns a whole subtree as one string. WriteElement chooses between
 * them for each element it reaches, and once Inline has taken over, everything below stays with
 * it.
 */
#include "System/XMLWriter_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/Encoding_y.h"
#include "IO/TextOutputStream_y.h"
#include "IO/XMLEscaper_y.h"

namespace {

class TyWriter {
public:
    explicit TyWriter(const Ref<IyTextOutputStream> &Text) : _Text(Text) {}

    void WriteDocument(const Ref<IyDOMDocument> &Document) {
        // The file is UTF-8 whatever the document declared when it was read
        // (a merged document says UTF-16), so the declaration is always ours.
        _Text->WriteLine(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        // The document's children start with an empty indent. A document without children yields
        // the declaration alone.
        for (Ref<IyDOMNode> child = Document->getFirstChild(); child; child = child->getNextSibling())
            WriteNode(child, QString());
    }

private:
    // The node types whose presence among an element's children forbids added line breaks and
    // tabs.
    static bool IsInline(TyDOMNodeType Type) {
        return Type == TyDOMNodeType::ntText || Type == TyDOMNodeType::ntCDATASection ||
               Type == TyDOMNodeType::ntEntityReference;
    }

    // Each attribute brings its own leading space, as in ` a="1" b="2"`, so the result can follow
    // the element name directly and is empty when there are none.
    static QString Attributes(const Ref<IyDOMNode> &Element) {
        QString result;
        const Ref<IyDOMNamedNodeMap> attributes = Element->getAttributes();
        if (!attributes)
            return result;
        const int32_t n = attributes->getLength();
        for (int32_t i = 0; i < n; ++i) {
            const Ref<IyDOMNode> a = attributes->getItem(i);
            result += u' ' + a->getNodeName() + QStringLiteral("=\"") +
                      CyXMLEscaper::EscapeAttributeValue(a->getNodeValue()) + u'"';
        }
        return result;
    }

    static QString ProcessingInstruction(const Ref<IyDOMNode> &Node) {
        const QString data = Node->getNodeValue();
        // The space belongs to the data: without data the name is followed at once by "?>".
        return QStringLiteral("<?") + Node->getNodeName() + (data.isEmpty() ? QString() : u' ' + data) +
               QStringLiteral("?>");
    }

    static QString CDATASection(const QString &Data) {
        // "]]>" cannot stand inside one section: it is split over two.
        QString data = Data;
        // For example, "a]]>b" becomes "<![CDATA[a]]]]><![CDATA[>b]]>": the first section holds
        // "a]]", the second ">b", and a reader joins them to the old text.
        data.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
        return QStringLiteral("<![CDATA[") + data + QStringLiteral("]]>");
    }

    // A node and everything below it on one line, without added whitespace.
    static QString Inline(const Ref<IyDOMNode> &Node) {
        switch (Node->getNodeType()) {
        case TyDOMNodeType::ntText:
            return CyXMLEscaper::EscapeText(Node->getNodeValue());
        case TyDOMNodeType::ntCDATASection:
            return CDATASection(Node->getNodeValue());
        case TyDOMNodeType::ntEntityReference:
            // The reference is written by name and its children are not visited, so it is not
            // replaced by its expansion.
            return u'&' + Node->getNodeName() + u';';
        case TyDOMNodeType::ntComment:
            return QStringLiteral("<!--") + Node->getNodeValue() + QStringLiteral("-->");
        case TyDOMNodeType::ntProcessingInstruction:
            return ProcessingInstruction(Node);
        case TyDOMNodeType::ntElement: {
            const QString name = Node->getNodeName();
            // WriteElement also sends childless elements here, so this is the one place that
            // writes "/>".
            if (!Node->hasChildNodes())
                return u'<' + name + Attributes(Node) + QStringLiteral("/>");
            QString result = u'<' + name + Attributes(Node) + u'>';
            for (Ref<IyDOMNode> child = Node->getFirstChild(); child; child = child->getNextSibling())
                result += Inline(child);
            return result + QStringLiteral("</") + name + u'>';
        }
        default:
            throw QuintleException(
                RESOURCE_STRING("XMLWriter_y", "Cannot write the node \"%s\" of a settings document."),
                {Node->getNodeName()});
        }
    }

    // Writes one node on its own lines. Text, CDATA sections and entity references get here only
    // from the document level, since WriteElement hands an element containing them to Inline; they
    // then raise the exception below.
    void WriteNode(const Ref<IyDOMNode> &Node, const QString &Indent) {
        switch (Node->getNodeType()) {
        case TyDOMNodeType::ntProcessingInstruction:
            // The declaration was written first; any other instruction stays one.
            if (Node->getNodeName() != QLatin1String("xml"))
                _Text->WriteLine(Indent + Inline(Node));
            return;
        case TyDOMNodeType::ntComment:
            _Text->WriteLine(Indent + Inline(Node));
            return;
        case TyDOMNodeType::ntDocumentType:
            // Inline has no case for a document type, so its text comes from the node itself.
            _Text->WriteLine(Indent + Node->getXML());
            return;
        case TyDOMNodeType::ntElement:
            WriteElement(Node, Indent);
            return;
        default:
            throw QuintleException(
                RESOURCE_STRING("XMLWriter_y", "Cannot write the node \"%s\" of a settings document."),
                {Node->getNodeName()});
        }
    }

    void WriteElement(const Ref<IyDOMNode> &Element, const QString &Indent) {
        bool hasInline = false;
        // Only direct children count, and the search stops at the first match. In <a><b>x</b></a>,
        // a has no inline child and is spread over three lines, while b is written as <b>x</b> on
        // one, a tab deeper.
        for (Ref<IyDOMNode> child = Element->getFirstChild(); child && !hasInline; child = child->getNextSibling())
            hasInline = IsInline(child->getNodeType());
        // Text, alone or beside elements, would change if lines and tabs were
        // put between the children: such an element keeps its content as is.
        if (!Element->hasChildNodes() || hasInline) {
            _Text->WriteLine(Indent + Inline(Element));
            return;
        }
        const QString name = Element->getNodeName();
        _Text->WriteLine(Indent + u'<' + name + Attributes(Element) + u'>');
        const QString inner = Indent + u'\t';
        for (Ref<IyDOMNode> child = Element->getFirstChild(); child; child = child->getNextSibling())
            WriteNode(child, inner);
        _Text->WriteLine(Indent + QStringLiteral("</") + name + u'>');
    }

    Ref<IyTextOutputStream> _Text;
};

} // namespace

void CySettingsXMLWriter::Save(const Ref<IyDOMDocument> &XMLDOMDocument, const Ref<IyOutputStream> &OutputStream) {
    const Ref<CyTextOutputStream> text = New<CyTextOutputStream>(OutputStream, false, cCodePageUTF8,
                                                                 QStringLiteral("\r\n"));
    TyWriter(text).WriteDocument(XMLDOMDocument);
    // Reached only after the whole document was written: an exception from WriteDocument skips it.
    text->Finish();
}
