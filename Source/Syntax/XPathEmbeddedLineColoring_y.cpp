#include "Syntax/XPathEmbeddedLineColoring_y.h"

#include "Coloring/EditorColoring_y.h"
#include "Coloring/XPathColoring_y.h"
#include "Syntax/XPath31Painter_y.h"
#include "XML/XMLParser_xT.h"
#include "XMLSyntax/DALI_y.h"

#include <algorithm>

namespace {

using G = TyXMLParserGroup;
using S = TyXMLParserSymbol;

// An attribute value of a start tag: the names as written, and its inner
// span from the first character to the closing quote (1-based columns).
struct TyAttributeValue {
    QString ElementQName, AttributeQName;
    int32_t HeadLine = 0, HeadColumn = 0, TailLine = 0, TailColumn = 0;
};

bool InsideStartTag(const TxItem *Item) { return (Item->getStackG() & 31) == +G::ELEMENT_OPEN; }

// Scans the start tag around the value token at (Line, Column) from the
// line on which the tag begins, with a tokenizer of its own (the colouring's
// stands on its run).
bool FindAttributeValue(const Ref<IxTextItems> &TextItems, int32_t Line, int32_t Column, TyAttributeValue &Value) {
    int32_t line = Line;
    while (line > 1 && InsideStartTag(TextItems->getItems(line)))
        --line;
    const int32_t count = int32_t(TextItems->getCount());
    const Ref<IxXMLParser> parser = New<TxXMLParser>();
    bool found = false;
    TyLineUnits units;
    for (; line <= count; ++line) {
        const PxItem item = TextItems->getItems(line);
        for (parser->First(LineText(item, units), line == count, item->getStackG(), item->getStackS());
             !parser->getIsDone(); parser->Next()) {
            // Markup before the tag is passed over; after the value, it means
            // the value ended without its quote.
            if (parser->getGroup0() != +G::ELEMENT_OPEN) {
                if (found)
                    return false;
                continue;
            }
            const QString text = QString::fromUtf16(parser->getText(), parser->getCount());
            switch (S(parser->getSymbol0() & ~XMLParserMissing)) {
            case S::OPEN:
                Value = TyAttributeValue();
                break;
            case S::TAG:
                Value.ElementQName = text;
                break;
            case S::ATTRIBUTE_NAME:
                if (!text.trimmed().isEmpty())
                    Value.AttributeQName = text;
                break;
            case S::STRING1_V_OPEN:
            case S::STRING2_V_OPEN:
                Value.HeadLine = line;
                Value.HeadColumn = parser->getOffset0() + parser->getCount();
                break;
            case S::STRING1_V:
            case S::STRING2_V:
                if (line == Line && parser->getOffset0() == Column)
                    found = true;
                break;
            case S::STRING1_V_CLOSE:
            case S::STRING2_V_CLOSE:
                if (found) {
                    Value.TailLine = line;
                    Value.TailColumn = parser->getOffset0();
                    return true;
                }
                break;
            default:
                break;
            }
        }
        if (line >= Line && !found)
            return false;
    }
    // A value left open at the end of the document ends there.
    Value.TailLine = count;
    Value.TailColumn = TextItems->getItems(count)->TextUTF16.Count + 1;
    return found;
}

QStringList ValueLines(const Ref<IxTextItems> &TextItems, const TyAttributeValue &Value) {
    QStringList lines;
    for (int32_t line = Value.HeadLine; line <= Value.TailLine; ++line) {
        const PxItem item = TextItems->getItems(line);
        const QString text = item->TextUTF16.getAsString();
        const int32_t head = line == Value.HeadLine ? Value.HeadColumn - 1 : 0;
        const int32_t tail = line == Value.TailLine ? Value.TailColumn - 1 : int32_t(text.size());
        lines << text.mid(head, std::max(tail - head, 0));
    }
    return lines;
}

} // namespace

CyXPathEmbeddedLineColoring::CyXPathEmbeddedLineColoring(int32_t XPath31Line, int32_t XPath31Linepos,
                                                         const QStringList &XPath31Lines,
                                                         TyXPath31ParserRule XPath31ParserRule)
    : _XPath31Line(XPath31Line), _XPath31Linepos(XPath31Linepos), _XPath31Lines(XPath31Lines),
      _XPath31ParserRule(XPath31ParserRule) {
    // The line breaks are part of the expression the painter sees.
    const QString joined = XPath31Lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    _BGColors.resize(size_t(joined.size()));
    _FGColors.resize(size_t(joined.size()));
    _Styles.resize(size_t(joined.size()));
    try {
        CyXPath31Painter().PaintXPath31(joined, XPath31ParserRule, _BGColors, _FGColors, _Styles);
    } catch (const QuintleException &) {
        // A name test that is no qualified name: the value keeps the comment
        // colours the painter gave it before it raised.
    }
    const TColor normal = EditorColoring()->getTextNormal()->getBackgroundColor();
    std::replace(_BGColors.begin(), _BGColors.end(), TColor(clNone), normal);
}

void CyXPathEmbeddedLineColoring::Dump(int32_t Line, int32_t Offset, TyArrayOfColor &BGColors, TyArrayOfColor &FGColors,
                                       TyArrayOfFontStyles &Styles) {
    const int32_t index = Line - _XPath31Line;
    if (index < 0 || index >= _XPath31Lines.size())
        return;
    qsizetype start = 0;
    for (int32_t i = 0; i < index; ++i)
        start += _XPath31Lines[i].size() + 2;
    // A run that begins inside the line's part takes the colours of its own
    // characters.
    const qsizetype skip = std::max<qsizetype>(Offset - (index == 0 ? _XPath31Linepos : 1), 0);
    const qsizetype n = std::min(qsizetype(BGColors.size()) - Offset, _XPath31Lines[index].size() - skip);
    for (qsizetype i = 0; i < n; ++i) {
        BGColors[size_t(Offset + i)] = _BGColors[size_t(start + skip + i)];
        FGColors[size_t(Offset + i)] = _FGColors[size_t(start + skip + i)];
        Styles[size_t(Offset + i)] = _Styles[size_t(start + skip + i)];
    }
}

Ref<IyEmbeddedLineColoring> CreateXPathEmbeddedLineColoring(const Ref<IxTextItems> &TextItems, int32_t Line,
                                                            int32_t Column,
                                                            const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) {
    TyAttributeValue value;
    if (!FindAttributeValue(TextItems, Line, Column, value) || value.HeadLine == 0)
        return nullptr;
    const TyXPath31ParserRule rule = DALI()->GetXPath31ParserRule(value.ElementQName, value.AttributeQName,
                                                                  XMLPrefixMappings);
    if (rule == TyXPath31ParserRule::xprERROR)
        return nullptr;
    return New<CyXPathEmbeddedLineColoring>(value.HeadLine, value.HeadColumn, ValueLines(TextItems, value), rule);
}
