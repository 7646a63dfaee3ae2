/*
 * Builds XML nodes for single tags straight from the editor's lines, without reading the whole
 * document. The forward parser starts the lexer from the state stored with a line, waits for the
 * opening mark at the given place and fills the node symbol by symbol until the tag closes. The
 * closing-tag parser uses no lexer: it walks characters from right to left, possibly over several
 * lines, until it meets "<". Lines and columns count from 1 in both.
 */
#include "XML/XMLUAEditorElementParser_y.h"

#include "XML/XMLDOM_xT.h"
#include "XML/XMLParser_xT.h"

namespace {
using S = TyXMLParserSymbol;
// On a tag node these two select the opening or closing tag. On an attribute the same two slots
// are reused: the open one holds the place of the name, the close one that of the value.
constexpr TxXMLNodeHitType hitOpenXMLUAEditorElementParser = TxXMLNodeHitType::hitStructureOpenTag;
constexpr TxXMLNodeHitType hitCloseXMLUAEditorElementParser = TxXMLNodeHitType::hitStructureCloseTag;

// The text is handed out by Units, which both parsers declare outside their line loop and set
// again for each line.
const char16_t *TextOfXMLUAEditorElementParser(PxItem Item, TyLineUnits &Units) { return Units.Set(Item->TextUTF16); }

// The string kind (1 or 2) of a quoted-name or quoted-value symbol.
int32_t Kind(int32_t Symbol, S First) { return Symbol == +First ? 1 : 2; }
} // namespace

// Returns the finished node, or null when no opening mark sits exactly at Line and Linepos, when
// the symbols leave the wanted group, or when the text ends before the tag does.
Ref<IxXMLNode> CyXMLUAEditorForwardParser::ParseAt(int32_t Line, int32_t Linepos, bool UseAttributes) {
    Ref<IxXMLNode> node, attribute;
    bool found = false;
    const int32_t count = int32_t(_TextItems->getCount());
    IxXMLParser &p = *_XMLParser;
    // Relies on node being set, which holds because the symbol that sets found is the OPEN that
    // also creates the node.
    const auto newAttribute = [&] {
        const Ref<IxXMLAttributes> attributes = node->getAttributes();
        attributes->InsertAtEnd();
        attribute = attributes->getLast();
    };
    const auto hasAttribute = [&] { return node && node->getAttributes()->getCount() > 0; };
    TyLineUnits units;
    for (int32_t l = Line; l <= count; ++l) {
        const PxItem item = _TextItems->getItems(l);
        // The low six bits of the stored stack are compared with symbol codes and show what the
        // line begins in.
        const int32_t lineSymbol = int32_t(item->getStackS() & 63);
        if (found && attribute && (lineSymbol == +S::STRING1_V || lineSymbol == +S::STRING2_V)) {
            // The line begins inside a quoted value: the break belongs to it.
            attribute->AddToValue(QStringLiteral("\r\n"));
            // Moves the tail to column 1 at once, so a line without further value text still
            // counts as reached.
            attribute->UpdateTailInfo(hitCloseXMLUAEditorElementParser, 1, l, 1, l);
        }
        const char16_t *lineText = TextOfXMLUAEditorElementParser(item, units);
        // A remembered start state lets lexing begin in the middle of the first line. It applies
        // only to that line and only when it lies before the tag; with another kind of parser the
        // cast gives null and the line is read from its beginning.
        auto *parser = _HasStart && l == Line && _StartHead0 < Linepos ? dynamic_cast<TxXMLParser *>(&p) : nullptr;
        if (parser)
            parser->FirstAt(lineText, _StartHead0, l == count, _StartStackG, _StartStackS);
        else
            p.First(lineText, l == count, item->getStackG(), item->getStackS());
        for (; !p.getIsDone(); p.Next()) {
            // Removes the flag bit, so a flagged symbol is handled like its ordinary kind.
            const int32_t s = p.getSymbol0() & ~XMLParserMissing;
            if (!found) {
                if (!(s == +S::OPEN && l == Line && p.getOffset0() == Linepos))
                    continue;
                found = true;
            }
            // Also tests the opening mark itself, so a tag of another group at this place gives
            // null at once.
            if (p.getGroup0() != +_Group)
                return nullptr;
            const int32_t o0 = p.getOffset0(), o1 = p.getOffset1();
            // Reads the symbol the lexer stands on, so it has to be called before Next.
            const auto text = [&] { return QString::fromUtf16(p.getText(), p.getCount()); };
            switch (s) {
            case +S::OPEN:
                // A further opening mark in the same group starts over with a fresh node, and what
                // was gathered so far is dropped.
                node = New<TxXMLNode>();
                node->setType_(_Type_);
                attribute = nullptr;
                node->UpdateHeadInfo(hitOpenXMLUAEditorElementParser, o0, l, o1, l);
                // The name's span starts out empty behind the mark and is replaced when a TAG
                // symbol arrives.
                node->UpdateHeadInfoTailInfo(hitOpenXMLUAEditorElementParser, o1, l, o1, l);
                break;
            case +S::CLOSE:
            case +S::CLOSE_SLASH:
                // The outer tail lies behind the closing mark and the inner one before it. Both
                // ">" and "/>" end the tag in the same way.
                node->UpdateTailInfo(hitOpenXMLUAEditorElementParser, o1, l, o0, l);
                return node;
            case +S::TAG:
                node->setName(text());
                node->UpdateHeadInfoTailInfo(hitOpenXMLUAEditorElementParser, o0, l, o1, l);
                break;
            default:
                break;
            }
            // Without attributes, attribute stays null, which also keeps the line-break step above
            // from acting.
            if (!UseAttributes)
                continue;
            switch (s) {
            case +S::ATTRIBUTE_NAME:
                newAttribute();
                attribute->setName(text());
                attribute->UpdateHeadInfo(hitOpenXMLUAEditorElementParser, o0, l, o0, l, o0, l);
                attribute->UpdateTailInfo(hitOpenXMLUAEditorElementParser, o1, l, o1, l, o1, l);
                break;
            case +S::EQUALS:
                // A "=" with no name before it becomes an attribute of its own.
                if (!hasAttribute() || (attribute && attribute->getQValue() != 0)) {
                    // In a="1"="2" the second "=" meets an attribute that already has a value, so
                    // it starts a new one named "=", which then receives "2".
                    newAttribute();
                    attribute->setName(text());
                    attribute->UpdateHeadInfo(hitOpenXMLUAEditorElementParser, o0, l, o0, l, o0, l);
                    attribute->UpdateTailInfo(hitOpenXMLUAEditorElementParser, o0, l, o0, l, o0, l);
                }
                break;
            case +S::BRACKET_N_OPEN:
                newAttribute();
                attribute->setName(text());
                // Bracketed text is kept as an attribute name without quotes; the following
                // bracket symbols are appended to it, brackets included.
                attribute->setQName(0);
                attribute->UpdateHeadInfo(hitOpenXMLUAEditorElementParser, o0, l, o0, l, o0, l);
                break;
            case +S::BRACKET_N_CLOSE:
                if (!attribute)
                    break;
                attribute->setName(attribute->getName() + text());
                attribute->UpdateTailInfo(hitOpenXMLUAEditorElementParser, o1, l, o1, l, o1, l);
                break;
            case +S::BRACKET_N:
            case +S::BRACKET_R_OPEN:
            case +S::BRACKET_R_CLOSE:
            case +S::BRACKET_R:
                if (attribute)
                    attribute->setName(attribute->getName() + text());
                break;
            case +S::STRING1_N_OPEN:
            case +S::STRING2_N_OPEN:
                newAttribute();
                attribute->setQName(Kind(s, S::STRING1_N_OPEN));
                // The outer head includes the quote and the inner one starts behind it, so the
                // name's span covers only the text.
                attribute->UpdateHeadInfo(hitOpenXMLUAEditorElementParser, o0, l, o1, l, o1, l);
                break;
            case +S::STRING1_N_CLOSE:
            case +S::STRING2_N_CLOSE:
                if (attribute)
                    attribute->UpdateTailInfo(hitOpenXMLUAEditorElementParser, o1, l, o0, l, o0, l);
                break;
            case +S::STRING1_N:
            case +S::STRING2_N:
                if (!attribute)
                    break;
                attribute->setName(attribute->getName() + text());
                attribute->setQName(Kind(s, S::STRING1_N));
                attribute->UpdateHeadInfoTailInfo(hitOpenXMLUAEditorElementParser, o0, l, o1, l);
                break;
            case +S::STRING1_V_OPEN:
            case +S::STRING2_V_OPEN:
                if (!hasAttribute() || !attribute)
                    break;
                // Set at the opening quote already, so that a value without any text still counts
                // as present when another "=" follows.
                attribute->setQValue(Kind(s, S::STRING1_V_OPEN));
                attribute->UpdateHeadInfo(hitCloseXMLUAEditorElementParser, o0, l, o1, l, o1, l);
                break;
            case +S::STRING1_V_CLOSE:
            case +S::STRING2_V_CLOSE:
                if (hasAttribute() && attribute)
                    attribute->UpdateTailInfo(hitCloseXMLUAEditorElementParser, o1, l, o0, l, o0, l);
                break;
            case +S::STRING1_V:
            case +S::STRING2_V:
                if (!hasAttribute() || !attribute)
                    break;
                // The first piece sets both ends of the span; later ones only append and move the
                // tail. A value broken after x and going on with y becomes x, "\r\n", y, with its
                // head still on the first line.
                if (attribute->getValueIsEmpty()) {
                    attribute->setValue(text());
                    attribute->setQValue(Kind(s, S::STRING1_V));
                    attribute->UpdateHeadInfoTailInfo(hitCloseXMLUAEditorElementParser, o0, l, o1, l);
                } else {
                    attribute->AddToValue(p.getText(), p.getCount());
                    attribute->UpdateTailInfo(hitCloseXMLUAEditorElementParser, o0, l, o1, l);
                }
                break;
            default:
                break;
            }
        }
        // The markup can only start on its own line.
        if (!found)
            return nullptr;
    }
    // The text ended inside the tag, so the partly filled node is not handed out.
    return nullptr;
}

// Linepos is the column just behind the tag. For "</ab>" with Linepos 6, the ">" is skipped, b and
// a are collected with the tail at 5, "/" puts the name's head at 3, and "<" puts the tag's head
// at 1.
void CyXMLUAEditorElementCloseParser::Parse(int32_t Line, int32_t Linepos, Ref<IxXMLNode> &ElementClose) {
    // Assigned before the search, so the caller gets a node even if no "<" is found.
    ElementClose = New<TxXMLNode>();
    ElementClose->setType_(TxXMLType::xmlTypeELEMENT);
    ElementClose->setCaseCTail(hitCloseXMLUAEditorElementParser, Linepos);
    ElementClose->setCaseLTail(hitCloseXMLUAEditorElementParser, Line);
    QString name;
    // The name's tail is the first character met (from the right) that is
    // neither blank nor ">": set once, on whichever comes first.
    const auto setTailOnce = [&](int32_t C, int32_t L) {
        IxXMLNode &n = *ElementClose;
        // -1 means not set yet; without these tests each character further left would overwrite
        // the tail.
        if (n.getCaseIntCTail(hitCloseXMLUAEditorElementParser) == -1)
            n.setCaseIntCTail(hitCloseXMLUAEditorElementParser, C);
        if (n.getCaseIntLTail(hitCloseXMLUAEditorElementParser) == -1)
            n.setCaseIntLTail(hitCloseXMLUAEditorElementParser, L);
        if (n.getIDCTail(hitCloseXMLUAEditorElementParser) == -1)
            n.setIDCTail(hitCloseXMLUAEditorElementParser, C);
        if (n.getIDLTail(hitCloseXMLUAEditorElementParser) == -1)
            n.setIDLTail(hitCloseXMLUAEditorElementParser, L);
    };
    TyLineUnits units;
    // A closing tag may be broken over lines, so the search goes on upwards to the first line if
    // need be.
    for (int32_t l = Line; l >= 1; --l) {
        const PxItem item = _TextItems->getItems(l);
        const char16_t *text = TextOfXMLUAEditorElementParser(item, units);
        int32_t start = item->TextUTF16.Count;
        if (l == Line) {
            // Linepos may lie beyond the end of the line; the limit keeps the reads within the
            // text, and the test below covers an empty rest.
            start = std::min(Linepos - 1, start);
            if (start >= 1 && text[start - 1] == u'>')
                --start;
        }
        for (int32_t c = start; c >= 1; --c) {
            const char16_t ch = text[c - 1];
            if (ch == u'\t' || ch == u' ')
                continue;
            if (ch == u'/') {
                ElementClose->setCaseIntCHead(hitCloseXMLUAEditorElementParser, c + 1);
                ElementClose->setCaseIntLHead(hitCloseXMLUAEditorElementParser, l);
                ElementClose->setIDCHead(hitCloseXMLUAEditorElementParser, c + 1);
                ElementClose->setIDLHead(hitCloseXMLUAEditorElementParser, l);
                // Takes effect only when no name character came before: "</>" gets an empty name
                // span from 3 to 3.
                setTailOnce(c + 1, l);
            } else if (ch == u'<') {
                ElementClose->setCaseCHead(hitCloseXMLUAEditorElementParser, c);
                ElementClose->setCaseLHead(hitCloseXMLUAEditorElementParser, l);
                ElementClose->setName(name);
                return;
            } else {
                // Characters arrive from right to left, so each one goes in front.
                name.prepend(QChar(ch));
                setTailOnce(c + 1, l);
            }
        }
    }
    // No "<" up to the start of the text: the name holds what was collected, and the tag's head is
    // left unset.
    ElementClose->setName(name);
}
