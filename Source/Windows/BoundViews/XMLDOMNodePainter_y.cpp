/*
 * Turns a DOM node into one line of coloured segments, either as markup or as an XPath. The base
 * class walks the node and sends segments through PaintText, which ends the line at the width or
 * the character limit, to PaintLiteralText. One subclass draws or measures these on a canvas; the
 * other writes the characters to a stream without cutting. X is passed by reference through the
 * calls as the place of the next segment. _LineFull, set when a line is cut, stops the remaining
 * walk.
 */
#include "Windows/BoundViews/XMLDOMNodePainter_y.h"

#include "Collections/Exception_y.h"
#include "Coloring/EditorColoring_y.h"
#include "Coloring/XPathColoring_y.h"
#include "XML/MSXMLHelpers_y.h"
#include "XML/XPath_y.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QThread>

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

const QString cCutMark = QStringLiteral("...   ");
const QString cSeparator = QStringLiteral(" ");

// Keeps the item's name and replaces both of its colours; the item passed in is not changed.
TyItemMarkup Fixed(const TyItemMarkup &Item, TColor Background, TColor Foreground) {
    return New<CyColoringManagerItemMarkupFixed>(Item->getName(), Background, Foreground);
}

// The selection's background is used in any case. Its text colour replaces the item's own only if
// the group says so, which otherwise keeps the syntax colours readable within a selection.
TyItemMarkup GetItemMarkupFocusedSelection(const Ref<IyColorManagerGroup> &Group, const TyItemMarkup &Item) {
    return Fixed(Item, Group->getFocusedSelectionBackgroundColor(),
                 Group->getUseSelectionTextColor() ? Group->getFocusedSelectionTextColor()
                                                   : Item->getForegroundColor());
}

TyItemMarkup GetItemMarkupUnfocusedSelection(const Ref<IyColorManagerGroup> &Group, const TyItemMarkup &Item) {
    return Fixed(Item, Group->getUnfocusedSelectionBackgroundColor(),
                 Group->getUseSelectionTextColor() ? Group->getUnfocusedSelectionTextColor()
                                                   : Item->getForegroundColor());
}

TyItemMarkup GetItemMarkupHot(const Ref<IyColorManagerGroup> &Group, const TyItemMarkup &Item) {
    return Fixed(Item, Group->getHotBackgroundColor(), Item->getForegroundColor());
}

TyItemMarkup GetItemMarkupNormal(const Ref<IyColorManagerGroup> &, const TyItemMarkup &Item) { return Item; }

// A JSON view's node carries its data type; our DOM has no such property
// yet, so every node reads as untyped.
bool IsTypedNode(const Ref<IyDOMNode> &) { return false; }

} // namespace

// A null XMLColoring falls back to the shared one, as XMLDOMNodeLineText relies on. The :: is
// needed because the parameter of the same name hides the function.
CyXMLDOMNodePainter::CyXMLDOMNodePainter(const TyXMLDOMNodePainterOptions &Options,
                                         const Ref<IyXMLColoring> &XMLColoring)
    : _PrefixDefaultNamespace(Options.PrefixDefaultNamespace), _ShowAttributes(Options.ShowAttributes),
      _ShowComment(Options.ShowComment), _ShowElementName(Options.ShowElementName), _ShowPI(Options.ShowPI),
      _ShowText(Options.ShowText), _ShowTypes(Options.ShowTypes),
      _XMLColoring(XMLColoring ? XMLColoring : ::XMLColoring()) {}

// Selection comes before hot, and focus counts only together with selection. A selected hot row
// without focus gets the unfocused selection; a focused row that is not selected is painted as hot
// or normal.
TyGetItemMarkupFunction CyXMLDOMNodePainter::ChooseItemMarkupFunction(bool PaintFocused, bool PaintHot,
                                                                      bool PaintSelected) {
    if (PaintSelected && PaintFocused)
        return &GetItemMarkupFocusedSelection;
    if (PaintSelected)
        return &GetItemMarkupUnfocusedSelection;
    if (PaintHot)
        return &GetItemMarkupHot;
    return &GetItemMarkupNormal;
}

// Markup for gaps between parts, with text and background in one colour. It is made at first use.
// Callers pass it through the chosen markup function, so that a gap inside a selected row takes
// the selection's background.
TyItemMarkup CyXMLDOMNodePainter::BlankItem() {
    if (!_Blank) {
        const TColor background = EditorColoring()->getTextNormal()->getBackgroundColor();
        _Blank = New<CyColoringManagerItemMarkupFixed>(QString(), background, background);
    }
    return _Blank;
}

// Opens a line and clears the full mark. False means a line already open is full: nothing was
// opened, and the caller must then not call EndLine. After true, EndLine is due exactly once,
// since it lowers the depth raised here.
bool CyXMLDOMNodePainter::BeginLine() {
    if (_LineDepth > 0 && _LineFull)
        return false;
    ++_LineDepth;
    _LineFull = false;
    BeginPainting();
    return true;
}

void CyXMLDOMNodePainter::EndLine() {
    --_LineDepth;
    _LineFull = false;
    FinishPainting();
}

// --- primitives ---------------------------------------------------------------------

void CyXMLDOMNodePainter::PaintText(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup, const QChar *P,
                                    int32_t TextLength, TFontStyles FontStyles, bool TUC, TyTUCCorners TUCCorners) {
    // Because of this test callers can go on painting closing markers and brackets after a cut
    // without checking for it themselves.
    if (_LineFull)
        return;
    // Text that begins inside the width is painted whole even if it runs past the edge; the line
    // counts as full from the next segment on.
    if (X >= getClientWidth()) {
        _LineFull = true;
        return;
    }
    // Were the limit 100 with 90 characters painted, a text of 20 would give its first 10 and the
    // cut mark. A text of exactly 10 would still fit, as only a larger sum is cut.
    if (_TotalTextLength + TextLength > XMLDOMNodePainterLineLimit) {
        PaintLiteralText(X, Y, ItemMarkup, QString(P, XMLDOMNodePainterLineLimit - _TotalTextLength) + cCutMark,
                         FontStyles, TUC, TUCCorners);
        _LineFull = true;
        return;
    }
    PaintLiteralText(X, Y, ItemMarkup, P, TextLength, FontStyles, TUC, TUCCorners);
    _TotalTextLength += TextLength;
}

void CyXMLDOMNodePainter::PaintText(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup, const QString &Text,
                                    TFontStyles FontStyles, bool TUC, TyTUCCorners TUCCorners) {
    PaintText(X, Y, ItemMarkup, Text.constData(), int32_t(Text.size()), FontStyles, TUC, TUCCorners);
}

void CyXMLDOMNodePainter::PaintLiteralText(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup, const QString &Text,
                                           TFontStyles FontStyles, bool TUC, TyTUCCorners TUCCorners) {
    PaintLiteralText(X, Y, ItemMarkup, Text.constData(), int32_t(Text.size()), FontStyles, TUC, TUCCorners);
}

// The flag means that something stands before this item. It is set in any case, so for a run of
// items starting with false the first gets no blank and the later ones get one each.
void CyXMLDOMNodePainter::PaintItemWhitespaceIfNeeded(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup,
                                                      bool &MustPaintWhitespace) {
    if (MustPaintWhitespace)
        PaintText(X, Y, ItemMarkup, cSeparator);
    MustPaintWhitespace = true;
}

// As above, but the blank separates two kinds of content and so takes the neutral blank markup
// instead of the item's.
void CyXMLDOMNodePainter::PaintCategoryWhitespaceIfNeeded(int32_t &X, int32_t Y, TyGetItemMarkupFunction F,
                                                          bool &MustPaintWhitespace) {
    PaintItemWhitespaceIfNeeded(X, Y, F(getColorGroup(), BlankItem()), MustPaintWhitespace);
}

// Paints the words of the text with single blanks between them: " a \n b " becomes "a b". Blanks
// at either end vanish, and a text of nothing but blanks paints nothing. The word is the unit
// painted, so a long text stops soon after the line is full.
void CyXMLDOMNodePainter::PaintCompressedText(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup,
                                              const QString &Text) {
    const auto blank = [](QChar C) { return C == u'\t' || C == u'\n' || C == u'\r' || C == u' '; };
    bool whitespace = false;
    const int32_t n = int32_t(Text.size());
    for (int32_t i = 0; i < n && !_LineFull;) {
        while (i < n && blank(Text[i]))
            ++i;
        const int32_t start = i;
        while (i < n && !blank(Text[i]))
            ++i;
        if (i > start) {
            // Asked for only once a word has been found, so trailing whitespace leaves no blank
            // behind.
            PaintItemWhitespaceIfNeeded(X, Y, ItemMarkup, whitespace);
            PaintText(X, Y, ItemMarkup, Text.constData() + start, i - start, {}, false, {});
        }
    }
}

void CyXMLDOMNodePainter::PaintXMLDOMCompressedText(int32_t &X, int32_t Y, TyGetItemMarkupFunction F,
                                                    const TyItemMarkup &ItemMarkup, const Ref<IyDOMNode> &XMLDOMNode,
                                                    const Ref<IyXMLDOM> &XMLDOM) {
    if (_LineFull)
        return;
    // An entity reference is read through its text; the other kinds give the value of the node
    // itself.
    const QString text = XMLDOMNode->getNodeType() == TyDOMNodeType::ntEntityReference
                             ? XMLDOMNode->getText()
                             : XMLDOM->GetNodeValueSHORT(XMLDOMNode);
    PaintCompressedText(X, Y, F(getColorGroup(), ItemMarkup), text);
}

// --- text content -------------------------------------------------------------------

void CyXMLDOMNodePainter::PaintXMLDOMTextWithoutWhitespace(int32_t &X, int32_t Y, TyGetItemMarkupFunction F,
                                                           const Ref<IyDOMNode> &XMLDOMNode,
                                                           const Ref<IyXMLDOM> &XMLDOM) {
    // For a caller with nothing before the text, or one that has painted the separator itself. The
    // flag is local, so the caller does not learn whether anything was painted.
    bool whitespace = false;
    PaintXMLDOMText(X, Y, whitespace, F, XMLDOMNode, XMLDOM);
}

void CyXMLDOMNodePainter::PaintXMLDOMTextWithWhitespace(int32_t &X, int32_t Y, TyGetItemMarkupFunction F,
                                                        const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLDOM> &XMLDOM) {
    // Starting with true puts a blank before the first part, which keeps the text off a name or
    // position already painted.
    bool whitespace = true;
    PaintXMLDOMText(X, Y, whitespace, F, XMLDOMNode, XMLDOM);
}

void CyXMLDOMNodePainter::PaintXMLDOMText(int32_t &X, int32_t Y, bool &StartWithWhitespace, TyGetItemMarkupFunction F,
                                          const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLDOM> &XMLDOM) {
    // A full line reads no more of the tree: a collapsed row would
    // otherwise walk all the text below it.
    if (_LineFull)
        return;
    // Element content is gathered by recursion. For <a>x<b>y</b></a> the text x is painted, then a
    // blank, then the content of b, giving "x y" without tag names.
    switch (XMLDOMNode->getNodeType()) {
    case TyDOMNodeType::ntElement:
        for (Ref<IyDOMNode> child = XMLDOMNode->getFirstChild(); child && !_LineFull; child = child->getNextSibling())
            if (!XMLDOM->IsWhitespaceOnly(child)) {
                PaintCategoryWhitespaceIfNeeded(X, Y, F, StartWithWhitespace);
                // The separator was painted by the line above, so the child starts without one;
                // passing the flag on would double the blank at every level.
                PaintXMLDOMTextWithoutWhitespace(X, Y, F, child, XMLDOM);
            }
        break;
    case TyDOMNodeType::ntAttribute:
        if (!XMLDOMNode->getFirstChild()) {
            // Our DOM gives a namespace declaration its value without a
            // text child.
            if (!XMLDOM->IsWhitespaceOnly(XMLDOMNode)) {
                PaintCategoryWhitespaceIfNeeded(X, Y, F, StartWithWhitespace);
                PaintXMLDOMCompressedText(X, Y, F, _XMLColoring->getStartTagAttributeValue(), XMLDOMNode, XMLDOM);
            }
            break;
        }
        for (Ref<IyDOMNode> child = XMLDOMNode->getFirstChild(); child && !_LineFull; child = child->getNextSibling())
            if (!XMLDOM->IsWhitespaceOnly(child)) {
                PaintCategoryWhitespaceIfNeeded(X, Y, F, StartWithWhitespace);
                PaintXMLDOMCompressedText(X, Y, F, _XMLColoring->getStartTagAttributeValue(), child, XMLDOM);
            }
        break;
    case TyDOMNodeType::ntText:
    case TyDOMNodeType::ntCDATASection:
        PaintCategoryWhitespaceIfNeeded(X, Y, F, StartWithWhitespace);
        // The whitespace inside the node is reduced too, so a text with line breaks still fits on
        // one row.
        PaintXMLDOMCompressedText(X, Y, F, _XMLColoring->getText(), XMLDOMNode, XMLDOM);
        break;
    case TyDOMNodeType::ntEntityReference:
        PaintCategoryWhitespaceIfNeeded(X, Y, F, StartWithWhitespace);
        PaintXMLDOMCompressedText(X, Y, F, _XMLColoring->getEntity(), XMLDOMNode, XMLDOM);
        break;
    case TyDOMNodeType::ntProcessingInstruction:
        if (_ShowPI) {
            PaintCategoryWhitespaceIfNeeded(X, Y, F, StartWithWhitespace);
            PaintXMLDOMCompressedText(X, Y, F, _XMLColoring->getPIDefinition(), XMLDOMNode, XMLDOM);
        }
        break;
    case TyDOMNodeType::ntComment:
        if (_ShowComment) {
            PaintCategoryWhitespaceIfNeeded(X, Y, F, StartWithWhitespace);
            PaintXMLDOMCompressedText(X, Y, F, _XMLColoring->getCommentText(), XMLDOMNode, XMLDOM);
        }
        break;
    default:
        // A document type or the like has no text of its own to show.
        break;
    }
}

// Paints the values without names or quotes, separated by blanks. The flag comes back true once a
// value was painted and is otherwise unchanged, so text that follows knows whether it needs a
// blank.
void CyXMLDOMNodePainter::PaintXMLDOMAttributes(int32_t &X, int32_t Y, bool &StartWithWhitespace,
                                                TyGetItemMarkupFunction F, bool ShowNamespaces,
                                                const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLDOM> &XMLDOM) {
    if (_LineFull)
        return;
    const Ref<IyDOMNamedNodeMap> attributes = XMLDOMNode->getAttributes();
    // Node kinds without attributes give no map here.
    if (!attributes)
        return;
    const int32_t count = attributes->getLength();
    for (int32_t i = 0; i < count && !_LineFull; ++i) {
        const Ref<IyDOMNode> attribute = attributes->getItem(i);
        if (!attribute)
            continue;
        const QString name = attribute->getNodeName();
        if (!ShowNamespaces && GetNamespaceDeclarationKind(name) != 0)
            continue;
        // The xml and xsi declarations and the xsi attributes are left out even when namespaces
        // are shown.
        if (name == u"xmlns:xml" || name == u"xmlns:xsi" || name == u"xsi" || name.startsWith(u"xsi:"))
            continue;
        // Tested before the separator is painted, so a blank value leaves no double gap.
        if (XMLDOM->IsWhitespaceOnly(attribute))
            continue;
        if (StartWithWhitespace)
            PaintText(X, Y, F(getColorGroup(), BlankItem()), cSeparator);
        StartWithWhitespace = true;
        PaintXMLDOMTextWithoutWhitespace(X, Y, F, attribute, XMLDOM);
    }
}

// --- lines --------------------------------------------------------------------------

void CyXMLDOMNodePainter::PaintNamespaceDeclaration(int32_t &X, int32_t Y, TyGetItemMarkupFunction F,
                                                    const Ref<IyDOMNode> &Node) {
    const Ref<IyXPathColoring> xpath = XPathColoring();
    const Ref<IyColorManagerGroup> group = getColorGroup();
    PaintText(X, Y, F(group, xpath->getSlash()), QStringLiteral("/"));
    PaintText(X, Y, F(group, xpath->getAxis()), QStringLiteral("namespace::"));
    // Kind 2 is a declaration with a prefix: xmlns:a becomes /namespace::a. Both callers come here
    // with kinds other than 0, so whatever remains below is the default namespace.
    if (GetNamespaceDeclarationKind(Node->getNodeName()) == 2) {
        PaintText(X, Y, F(group, _XMLColoring->getStartTagNameWithPrefix()), Node->getBaseName());
        return;
    }
    // The default namespace has no name of its own. With d as _PrefixDefaultNamespace it is shown
    // as /namespace::d, and without one as /namespace::*[name()=""].
    if (!_PrefixDefaultNamespace.isEmpty()) {
        PaintText(X, Y, F(group, _XMLColoring->getStartTagNameWithoutPrefix()), _PrefixDefaultNamespace);
        return;
    }
    PaintText(X, Y, F(group, _XMLColoring->getStartTagNameWithPrefix()), QStringLiteral("*"));
    PaintText(X, Y, F(group, xpath->getBracket()), QStringLiteral("["));
    PaintText(X, Y, F(group, xpath->getFunctionCall()), QStringLiteral("name"));
    PaintText(X, Y, F(group, xpath->getBracket()), QStringLiteral("()"));
    PaintText(X, Y, F(group, xpath->getSymbol()), QStringLiteral("="));
    PaintText(X, Y, F(group, xpath->getString_()), QStringLiteral("\"\""));
    PaintText(X, Y, F(group, xpath->getBracket()), QStringLiteral("]"));
}

void CyXMLDOMNodePainter::PaintJavaElementRow(int32_t &X, int32_t Y, TyGetItemMarkupFunction F, bool ShowName,
                                              bool ShowText, const Ref<IyJavaXMLDOMNode> &Node) {
    // First as many characters as a narrow font could fit in the width: a
    // collapsed row's text can be far longer than the row shows, and Java
    // walks only as far as it is asked. A line not full by then asks again
    // for the rest, whose first segments are those painted.
    const auto read = [&](int32_t Limit) {
        // A reader that has been set takes the place of the node's own call and gets the same
        // switches and limit.
        return _ReadJavaElementRow
                   ? _ReadJavaElementRow(Node, ShowName, _ShowAttributes, ShowText, _ShowPI, _ShowComment, Limit)
                   : Node->getElementRow(ShowName, _ShowAttributes, ShowText, _ShowPI, _ShowComment, Limit);
    };
    // A width of 400 asks for 100 characters. A width of 40 would give 10 and is raised to 16, so
    // a very narrow view still gets a useful first piece. The upper bound is the line's own limit.
    const int32_t guess = std::clamp(getClientWidth() / 4, 16, XMLDOMNodePainterLineLimit);
    TyJavaXMLDOMRow row = read(guess);
    const size_t painted = PaintJavaRowSegments(X, Y, F, row, 0);
    // A second reading pays only if there is room left, the first was cut short, and a higher
    // limit is still to be had.
    if (!_LineFull && row.Limited && guess < XMLDOMNodePainterLineLimit) {
        row = read(XMLDOMNodePainterLineLimit);
        // Starts at the index after the last segment painted. If the first reading gave 7
        // segments, this goes on with segment 7, and none is painted twice.
        PaintJavaRowSegments(X, Y, F, row, painted);
    }
}

// Paints from segment First until the row ends or the line is full, and returns the index after
// the last segment handled, which is where a second reading continues.
size_t CyXMLDOMNodePainter::PaintJavaRowSegments(int32_t &X, int32_t Y, TyGetItemMarkupFunction F,
                                                 const TyJavaXMLDOMRow &Row, size_t First) {
    using TyPart = TyJavaXMLDOMRow::TyPart;
    const Ref<IyColorManagerGroup> group = getColorGroup();
    const Ref<IyXMLColoring> &xml = _XMLColoring;
    size_t i = First;
    for (; i < Row.Segments.size() && !_LineFull; ++i) {
        const TyJavaXMLDOMRow::TySegment &segment = Row.Segments[i];
        const QChar *const text = Row.Text.constData() + segment.Start;
        // Both text and value point into Row.Text without a copy, so the row must stay alive and
        // unchanged through the loop.
        const QString value = QString::fromRawData(text, segment.Length);
        switch (segment.Part) {
        case TyPart::Name:
            PaintText(X, Y, F(group, xml->getStartTagNameWithoutPrefix()), text, segment.Length, {}, false, {});
            break;
        case TyPart::PrefixedName:
            PaintText(X, Y, F(group, xml->getStartTagNameWithPrefix()), text, segment.Length, {}, false, {});
            break;
        case TyPart::Blank:
            // Blanks between parts come as segments of their own, since the compressed painting
            // below drops the blanks at the ends of a value.
            PaintText(X, Y, F(group, BlankItem()), cSeparator);
            break;
        case TyPart::AttributeValue:
            PaintCompressedText(X, Y, F(group, xml->getStartTagAttributeValue()), value);
            break;
        case TyPart::Text:
            PaintCompressedText(X, Y, F(group, xml->getText()), value);
            break;
        case TyPart::EntityReference:
            PaintCompressedText(X, Y, F(group, xml->getEntity()), value);
            break;
        case TyPart::ProcessingInstruction:
            PaintCompressedText(X, Y, F(group, xml->getPIDefinition()), value);
            break;
        case TyPart::Comment:
            PaintCompressedText(X, Y, F(group, xml->getCommentText()), value);
            break;
        }
    }
    return i;
}

// Paints one whole row and leaves X after its end. Expanded matters for elements only: their text
// is left out, as the rows below then show it. A kind that is switched off still gets its margins,
// so the row is there but empty.
void CyXMLDOMNodePainter::PaintXMLDOMNode(int32_t &X, int32_t Y, bool Expanded, bool PaintFocused, bool PaintHot,
                                          bool PaintSelected, const Ref<IyDOMNode> &XMLDOMNode,
                                          const Ref<IyXMLDOM> &XMLDOM) {
    if (!BeginLine())
        return;
    const TyGetItemMarkupFunction F = ChooseItemMarkupFunction(PaintFocused, PaintHot, PaintSelected);
    const Ref<IyColorManagerGroup> group = getColorGroup();
    PaintMargin(X, Y);
    const Ref<IyXMLColoring> &xml = _XMLColoring;
    switch (XMLDOMNode->getNodeType()) {
    case TyDOMNodeType::ntElement: {
        // A Java tree gives the line in one call; the stream's whole line
        // walks it, having no limit to end the walk.
        if (getCutsLines())
            if (const Ref<IyJavaXMLDOMNode> java = XMLDOMNode.as<IyJavaXMLDOMNode>()) {
                PaintJavaElementRow(X, Y, F, IsTypedNode(XMLDOMNode) || _ShowElementName, _ShowText && !Expanded, java);
                break;
            }
        // One flag runs through name, attributes and text, so a blank stands only between parts
        // really painted. With the name hidden, an attribute value 1 and the text x give "1 x"
        // without a leading blank.
        bool whitespace = false;
        if (IsTypedNode(XMLDOMNode) || _ShowElementName) {
            const TyItemMarkup item = XMLDOMNode->getPrefix().isEmpty() ? xml->getStartTagNameWithoutPrefix()
                                                                        : xml->getStartTagNameWithPrefix();
            PaintText(X, Y, F(group, item), XMLDOMNode->getNodeName());
            whitespace = true;
        }
        if (_ShowAttributes)
            PaintXMLDOMAttributes(X, Y, whitespace, F, true, XMLDOMNode, XMLDOM);
        if (_ShowText && !Expanded)
            PaintXMLDOMText(X, Y, whitespace, F, XMLDOMNode, XMLDOM);
        break;
    }
    case TyDOMNodeType::ntAttribute:
        if (_ShowAttributes) {
            // A plain attribute shows its value alone, while a namespace declaration is shown as a
            // namespace step.
            if (GetNamespaceDeclarationKind(XMLDOMNode->getNodeName()) == 0)
                PaintXMLDOMTextWithoutWhitespace(X, Y, F, XMLDOMNode, XMLDOM);
            else
                PaintNamespaceDeclaration(X, Y, F, XMLDOMNode);
        }
        break;
    case TyDOMNodeType::ntText:
        if (_ShowText)
            PaintXMLDOMTextWithoutWhitespace(X, Y, F, XMLDOMNode, XMLDOM);
        break;
    case TyDOMNodeType::ntCDATASection:
        // The two markers do not depend on _ShowText, so a section with its text hidden is still
        // recognisable as one.
        PaintText(X, Y, F(group, xml->getCDATAMarker()), QStringLiteral("<![CDATA["));
        if (_ShowText)
            PaintXMLDOMTextWithoutWhitespace(X, Y, F, XMLDOMNode, XMLDOM);
        PaintText(X, Y, F(group, xml->getCDATAMarker()), QStringLiteral("]]>"));
        break;
    case TyDOMNodeType::ntEntityReference:
        // The reference is painted as its markup from getXML, where the text gathered for an
        // element uses what the reference stands for.
        if (_ShowText)
            PaintText(X, Y, F(group, xml->getEntity()), XMLDOMNode->getXML());
        break;
    case TyDOMNodeType::ntProcessingInstruction:
        PaintText(X, Y, F(group, xml->getPIMarker()), QStringLiteral("<?"));
        PaintText(X, Y, F(group, xml->getPITag()), XMLDOMNode->getNodeName());
        // The data needs both _ShowText here and _ShowPI in PaintXMLDOMText. With both, target a
        // and data b give <?a b?>; with _ShowText off the row is <?a?>.
        if (_ShowText)
            PaintXMLDOMTextWithWhitespace(X, Y, F, XMLDOMNode, XMLDOM);
        PaintText(X, Y, F(group, xml->getPIMarker()), QStringLiteral("?>"));
        break;
    case TyDOMNodeType::ntComment:
        PaintText(X, Y, F(group, xml->getCommentMarker()), QStringLiteral("<!--"));
        // The same holds for a comment's text, which needs _ShowText and _ShowComment together.
        if (_ShowText)
            PaintXMLDOMTextWithoutWhitespace(X, Y, F, XMLDOMNode, XMLDOM);
        PaintText(X, Y, F(group, xml->getCommentMarker()), QStringLiteral("-->"));
        break;
    case TyDOMNodeType::ntDocument:
        PaintText(X, Y, F(group, xml->getText()), QStringLiteral("#document"));
        break;
    default:
        // A document type, fragment or notation: the views hand none; an
        // empty row rather than ending the program if one comes.
        break;
    }
    // A full line ends at its cut, without the closing margin.
    if (!_LineFull)
        PaintMargin(X, Y);
    // Comes after the margin test, because it clears _LineFull.
    EndLine();
}

void CyXMLDOMNodePainter::PaintXPath(int32_t &X, int32_t Y, bool PaintFocused, bool PaintHot, bool PaintSelected,
                                     const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLDOM> &XMLDOM) {
    // The null test stands first: were the line opened before it, a null node would return without
    // the matching EndLine.
    if (!XMLDOMNode || !BeginLine())
        return;
    const TyGetItemMarkupFunction F = ChooseItemMarkupFunction(PaintFocused, PaintHot, PaintSelected);
    // A text inside an entity reference is addressed by the reference, which PaintXPathOfNode
    // treats as one text() step.
    const Ref<IyDOMNode> parent = XMLDOMNode->getParentNode();
    if (XMLDOMNode->getNodeType() == TyDOMNodeType::ntText && parent &&
        parent->getNodeType() == TyDOMNodeType::ntEntityReference)
        PaintXPathOfNode(X, Y, F, _ShowAttributes, _ShowText, parent, XMLDOM);
    else if (XMLDOMNode->getNodeType() == TyDOMNodeType::ntDocument)
        PaintText(X, Y, F(getColorGroup(), XPathColoring()->getSlash()), QStringLiteral("/"));
    else
        PaintXPathOfNode(X, Y, F, _ShowAttributes, _ShowText, XMLDOMNode, XMLDOM);
    EndLine();
}

// Paints the path from the root down by calling itself for the owner first, so the steps appear in
// order although the walk goes upwards. The second b within the first a comes out as /a[1]/b[2]. A
// null node or the document ends the recursion and paints nothing; PaintXPath therefore handles
// the document row itself.
void CyXMLDOMNodePainter::PaintXPathOfNode(int32_t &X, int32_t Y, TyGetItemMarkupFunction F, bool ShowAttributes,
                                           bool ShowText, const Ref<IyDOMNode> &Node, const Ref<IyXMLDOM> &XMLDOM) {
    if (!Node || Node->getNodeType() == TyDOMNodeType::ntDocument)
        return;
    // Owners are painted without attributes and text, so these details follow the last step only.
    // GetOwnerNode is used rather than the parent, as an attribute has an owner element but no
    // parent in the DOM.
    PaintXPathOfNode(X, Y, F, false, false, XMLDOM->GetOwnerNode(Node), XMLDOM);
    // Checked before the position is worked out below, which would be wasted on a full line.
    if (_LineFull)
        return;
    const Ref<IyColorManagerGroup> group = getColorGroup();
    const Ref<IyXPathColoring> xpath = XPathColoring();
    const auto step = [&](const QString &Test) {
        PaintText(X, Y, F(group, xpath->getSlash()), QStringLiteral("/"));
        PaintText(X, Y, F(group, _XMLColoring->getText()), Test);
    };
    const auto position = [&] {
        PaintText(X, Y, F(group, xpath->getBracket()), QStringLiteral("["));
        PaintText(X, Y, F(group, xpath->getNumber()), GetXPathPositionOfNode(Node));
        PaintText(X, Y, F(group, xpath->getBracket()), QStringLiteral("]"));
    };
    switch (Node->getNodeType()) {
    case TyDOMNodeType::ntElement:
        PaintText(X, Y, F(group, xpath->getSlash()), QStringLiteral("/"));
        // A prefixed element already has its prefix in the node name, so nothing is added to it.
        if (!Node->getPrefix().isEmpty()) {
            PaintText(X, Y, F(group, _XMLColoring->getStartTagNameWithPrefix()), Node->getNodeName());
        } else {
            // In XPath 1.0 a name without a prefix matches elements in no namespace only. An
            // element b in a default namespace is therefore shown as /d:b when the prefix is d.
            const TyItemMarkup item = F(group, _XMLColoring->getStartTagNameWithoutPrefix());
            if (!Node->getNamespaceURI().isEmpty() && !_PrefixDefaultNamespace.isEmpty())
                PaintText(X, Y, item, _PrefixDefaultNamespace + u':');
            PaintText(X, Y, item, Node->getNodeName());
        }
        position();
        if (ShowAttributes) {
            // True from the start, since the name and position stand before the first value.
            bool whitespace = true;
            PaintXMLDOMAttributes(X, Y, whitespace, F, true, Node, XMLDOM);
        }
        if (ShowText)
            PaintXMLDOMTextWithWhitespace(X, Y, F, Node, XMLDOM);
        break;
    case TyDOMNodeType::ntAttribute:
        // With attributes switched off the row ends at the owner element's path, which has been
        // painted by now.
        if (!ShowAttributes)
            break;
        if (GetNamespaceDeclarationKind(Node->getNodeName()) != 0) {
            PaintNamespaceDeclaration(X, Y, F, Node);
        } else {
            // A location step names the attribute; its value would select
            // nothing.
            PaintText(X, Y, F(group, xpath->getSlash()), QStringLiteral("/"));
            PaintText(X, Y, F(group, xpath->getAxis()), QStringLiteral("@"));
            PaintText(X, Y, F(group, _XMLColoring->getStartTagAttributeName()), Node->getNodeName());
        }
        break;
    // The XPath data model has no CDATA sections or entity references, only text, so all three
    // share the text() test.
    case TyDOMNodeType::ntText:
    case TyDOMNodeType::ntCDATASection:
    case TyDOMNodeType::ntEntityReference:
        step(QStringLiteral("text()"));
        position();
        if (ShowText)
            PaintXMLDOMTextWithWhitespace(X, Y, F, Node, XMLDOM);
        break;
    case TyDOMNodeType::ntProcessingInstruction:
        PaintText(X, Y, F(group, xpath->getSlash()), QStringLiteral("/"));
        PaintText(X, Y, F(group, _XMLColoring->getPITag()), QStringLiteral("processing-instruction()"));
        position();
        if (ShowText) {
            // The target follows the step as information and is not part of the path. Its blank is
            // painted here, and the data then brings a blank of its own.
            PaintText(X, Y, F(group, BlankItem()), cSeparator);
            PaintText(X, Y, F(group, _XMLColoring->getPITag()), Node->getNodeName());
            PaintXMLDOMTextWithWhitespace(X, Y, F, Node, XMLDOM);
        }
        break;
    case TyDOMNodeType::ntComment:
        PaintText(X, Y, F(group, xpath->getSlash()), QStringLiteral("/"));
        PaintText(X, Y, F(group, _XMLColoring->getCommentMarker()), QStringLiteral("comment()"));
        position();
        if (ShowText)
            PaintXMLDOMTextWithWhitespace(X, Y, F, Node, XMLDOM);
        break;
    default:
        break;
    }
}

// --- the canvas kind ----------------------------------------------------------------

namespace {
// Added before and after a row's content, in pixels.
constexpr int32_t cMargin = 3;
// The box stands 10 pixels out on each side of its text, 5 above and 6 below. Text 40 wide and 15
// high gets a box 60 by 26, whose corners are 26 / 4 = 6 pixels.
constexpr int32_t cBoxSide = 10;
constexpr int32_t cBoxAbove = 5;
constexpr int32_t cBoxBelow = 6;
} // namespace

// Canvas must be set even when Visible is false, as its font is read here and the measuring
// depends on it. Text without a style keeps this font, even if the canvas is given another one
// later.
CyXMLDOMNodePainter2::CyXMLDOMNodePainter2(QPainter *Canvas, int32_t ClientWidth,
                                           const Ref<IyColorManagerGroup> &ColorGroup,
                                           const TyXMLDOMNodePainterOptions &Options, bool Visible,
                                           const Ref<IyXMLColoring> &XMLColoring)
    : CyXMLDOMNodePainter(Options, XMLColoring), _Canvas(Canvas), _ClientWidth(ClientWidth), _ColorGroup(ColorGroup),
      _Visible(Visible), _Font(Canvas->font()), _Metrics(_Font) {}

void CyXMLDOMNodePainter2::PaintMargin(int32_t &X, int32_t &) {
    X += cMargin;
    // When measuring, _Width takes the right end reached so far and not a difference, so it equals
    // the row's width only if X started at 0.
    if (!_Visible)
        _Width = X;
}

void CyXMLDOMNodePainter2::PaintLine(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup, int32_t Width) {
    if (_Visible) {
        // Half the font's height below the row's top, so the line runs through the middle of the
        // text beside it.
        const int32_t y = Y + _Metrics.height() / 2;
        _Canvas->setPen(ToQColor(ItemMarkup->getForegroundColor()));
        _Canvas->drawLine(X, y, X + Width, y);
    }
    X += Width;
}

// A segment shaped once: its layout (glyphs kept) and its advance.
struct TySegmentLayout {
    // Shapes the text as one unwrapped line. The layout is finished once and then only drawn from,
    // at whatever position the caller gives, so the same object serves every place where the text
    // appears.
    TySegmentLayout(const QString &Text, const QFont &Font) : Layout(Text, Font) {
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        Layout.setTextOption(option);
        // Keeps the shaped glyphs with the layout; otherwise a later draw could have to shape them
        // again.
        Layout.setCacheEnabled(true);
        Layout.beginLayout();
        const QTextLine line = Layout.createLine();
        Layout.endLayout();
        // Rounded to whole pixels, as X is an integer: 41.6 moves the next segment on by 42.
        // Measuring and drawing read this same number and so agree on the width.
        Advance = qRound(line.horizontalAdvance());
    }
    QTextLayout Layout;
    int32_t Advance = 0;
};

// Laid-out segments of one font by their text. Rows are painted again at
// every edit, scroll and selection, mostly with the texts they had, and
// shaping is most of a segment's cost. Bounded: emptied when full.
class TySegmentLayouts {
public:
    explicit TySegmentLayouts(const QFont &Font) : Font(Font) {}

    // The reference holds until the entries are emptied, which a later call with a new text can
    // do. Finish drawing with one layout before asking for the next.
    const TySegmentLayout &Get(const QString &Text) {
        // The lookup uses the text as passed in, so a hit copies no characters.
        if (const auto found = _Entries.find(Text); found != _Entries.end())
            return *found->second;
        // Emptying everything at 2048 entries needs no record of use; the texts still on view are
        // shaped again at the next painting.
        if (_Entries.size() >= cMaxEntries)
            _Entries.clear();
        // The text may be raw data of the caller's: the layout and the key
        // keep a copy of their own.
        const QString text(Text.constData(), Text.size());
        return *_Entries.emplace(text, std::make_unique<TySegmentLayout>(text, Font)).first->second;
    }

    const QFont Font;

private:
    static constexpr size_t cMaxEntries = 2048;
    std::unordered_map<QString, std::unique_ptr<TySegmentLayout>> _Entries;
};

namespace {

// The segment layouts of the last fonts the GUI thread painted with, most
// recent first; none on another thread, which lays out each segment anew.
TySegmentLayouts *SegmentLayoutsOf(const QFont &Font) {
    // The list below is shared and has no lock, so it is kept to one thread. Without an
    // application object there is no GUI thread to compare with, and the answer is null as well.
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return nullptr;
    constexpr size_t cMaxFonts = 8;
    // Never freed: layouts hold font engines, which must not be released
    // after the application has closed its font database.
    static auto *fonts = new std::vector<std::unique_ptr<TySegmentLayouts>>;
    for (size_t i = 0; i < fonts->size(); ++i) {
        TySegmentLayouts &layouts = *(*fonts)[i];
        // Fonts that compare equal can still differ in which properties were set explicitly, so
        // the masks must match too.
        if (layouts.Font == Font && layouts.Font.resolveMask() == Font.resolveMask()) {
            // Moves the entry found to the front and keeps the order of the rest: a hit on C in A,
            // B, C gives C, A, B.
            std::rotate(fonts->begin(), fonts->begin() + ptrdiff_t(i), fonts->begin() + ptrdiff_t(i) + 1);
            return fonts->front().get();
        }
    }
    // The list is ordered by use, so the last entry is the font unused for longest. It goes before
    // the ninth is added.
    if (fonts->size() >= cMaxFonts)
        fonts->pop_back();
    fonts->insert(fonts->begin(), std::make_unique<TySegmentLayouts>(Font));
    return fonts->front().get();
}

} // namespace

void CyXMLDOMNodePainter2::PaintLiteralText(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup, const QChar *P,
                                            int32_t TextLength, TFontStyles FontStyles, bool TUC,
                                            TyTUCCorners TUCCorners) {
    // Borrows the caller's characters without copying, so this string must not be kept after the
    // call; the layouts take copies of their own.
    const QString text = QString::fromRawData(P, std::min(TextLength, XMLDOMNodePainterLineLimit));
    // Most segments have no style: they keep the canvas's font and its
    // measures, taken once.
    const bool styled = FontStyles != TFontStyles{};
    QFont font;
    if (styled) {
        // Starts from the canvas's current font and sets all four properties, so a style absent
        // from FontStyles is switched off even if that font has it.
        font = _Canvas->font();
        font.setBold(FontStyles.contains(TFontStyle::fsBold));
        font.setItalic(FontStyles.contains(TFontStyle::fsItalic));
        font.setUnderline(FontStyles.contains(TFontStyle::fsUnderline));
        font.setStrikeOut(FontStyles.contains(TFontStyle::fsStrikeOut));
    }
    const QFontMetrics styledMetrics = styled ? QFontMetrics(font) : _Metrics;
    const QFontMetrics &metrics = styled ? styledMetrics : _Metrics;
    const int32_t cy = metrics.height();
    // Half of a row's segments are the single blanks between its parts: they
    // draw no glyph, so they take the blank's advance and need no shaping.
    if (!styled && !TUC && text.size() == 1 && text[0] == u' ') {
        // Measuring and painting pass through the same advance here, and _Width is kept up to date
        // as on the longer way below.
        const int32_t cx = _Metrics.horizontalAdvance(u' ');
        const TColor background = ItemMarkup->getBackgroundColor();
        if (_Visible && background != clNone)
            _Canvas->fillRect(QRect(X, Y, cx, cy + 1), ToQColor(background));
        X += cx;
        if (!_Visible)
            _Width = X;
        return;
    }
    // One layout gives both the advance and the glyphs drawn, where a
    // measure and a drawText would shape twice.
    if (!styled && !_LayoutsFound) {
        _Layouts = SegmentLayoutsOf(_Font);
        _LayoutsFound = true;
    }
    // Styled text looks up its font for each segment, because the style can change from one to the
    // next.
    TySegmentLayouts *const layouts = styled ? SegmentLayoutsOf(font) : _Layouts;
    // Holds the layout when there is no cache. It is declared out here so that the reference below
    // stays valid until the line is drawn.
    std::optional<TySegmentLayout> unkept;
    const TySegmentLayout &segment =
        layouts ? layouts->Get(text) : unkept.emplace(QString(text.constData(), text.size()), styled ? font : _Font);
    int32_t cx = segment.Advance;
    // Measuring stops before anything touches the canvas.
    if (!_Visible) {
        X += cx;
        _Width = X;
        return;
    }
    const TColor background = ItemMarkup->getBackgroundColor();
    int32_t textX = X;
    if (TUC) {
        // The box widens the segment by 20 pixels, and the text moves right by 10 to stand in its
        // middle.
        cx += 2 * cBoxSide;
        textX = X + cBoxSide;
        // An empty QBrush has the style NoBrush, which PaintTUC takes as no fill. The border takes
        // the text's colour through the pen.
        _Canvas->setBrush(background == clNone ? QBrush() : QBrush(ToQColor(background)));
        _Canvas->setPen(ToQColor(ItemMarkup->getForegroundColor()));
        TUCPainter()->PaintTUC(_Canvas, TyRect{X, Y - cBoxAbove, X + cx, Y + cy + cBoxBelow}, TUCCorners);
    } else if (background != clNone) {
        _Canvas->fillRect(QRect(X, Y, cx, cy + 1), ToQColor(background));
    }
    // Set after the box, as the glyphs are drawn with the canvas's pen.
    _Canvas->setPen(ToQColor(ItemMarkup->getForegroundColor()));
    const QTextLine line = segment.Layout.lineAt(0);
    // The baseline where drawText would put it: at the font's rounded ascent.
    line.draw(_Canvas, QPointF(textX, Y + metrics.ascent() - line.ascent()));
    X += cx;
}

// --- the stream kind ----------------------------------------------------------------

CyXMLDOMNodePainter3__FULLY_TO_OUTPUTSTREAM__::CyXMLDOMNodePainter3__FULLY_TO_OUTPUTSTREAM__(
    const Ref<IyOutputStream> &OutputStream, const TyXMLDOMNodePainterOptions &Options,
    const Ref<IyXMLColoring> &XMLColoring)
    : CyXMLDOMNodePainter(Options, XMLColoring), _ColorGroup(New<CyColorManagerGroupA>()), _OutputStream(OutputStream) {
}

// Reads the value through GetNodeValue, where the canvas kind takes GetNodeValueSHORT, and has no
// test for a full line.
void CyXMLDOMNodePainter3__FULLY_TO_OUTPUTSTREAM__::PaintXMLDOMCompressedText(int32_t &X, int32_t Y,
                                                                              TyGetItemMarkupFunction F,
                                                                              const TyItemMarkup &ItemMarkup,
                                                                              const Ref<IyDOMNode> &XMLDOMNode,
                                                                              const Ref<IyXMLDOM> &XMLDOM) {
    const QString text = XMLDOMNode->getNodeType() == TyDOMNodeType::ntEntityReference
                             ? XMLDOMNode->getText()
                             : XMLDOM->GetNodeValue(XMLDOMNode);
    PaintCompressedText(X, Y, F(getColorGroup(), ItemMarkup), text);
}

// Replaces the base version that tests width and limit. _LineFull is not set here, so the shared
// walks run to the end of the node and the text comes out whole.
void CyXMLDOMNodePainter3__FULLY_TO_OUTPUTSTREAM__::PaintText(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup,
                                                              const QChar *P, int32_t TextLength,
                                                              TFontStyles FontStyles, bool TUC,
                                                              TyTUCCorners TUCCorners) {
    PaintLiteralText(X, Y, ItemMarkup, P, TextLength, FontStyles, TUC, TUCCorners);
}

void CyXMLDOMNodePainter3__FULLY_TO_OUTPUTSTREAM__::PaintLiteralText(int32_t &, int32_t, const TyItemMarkup &,
                                                                     const QChar *P, int32_t TextLength, TFontStyles,
                                                                     bool, TyTUCCorners) {
    // The stream counts bytes and a QChar has two, so 5 characters are written as 10 bytes. X
    // stays where it is, as nothing here has a width.
    if (TextLength > 0)
        _OutputStream->Write(P, Int64(TextLength) * Int64(sizeof(QChar)));
}

// --- plain text ---------------------------------------------------------------------

namespace {
// Collects the written bytes in a string owned by the caller, which must outlive this object
// because only a reference is held.
class CyQStringOutputStream : public CyObject, public virtual IyOutputStream {
public:
    explicit CyQStringOutputStream(QString &Text) : _Text(Text) {}
    void Write(const void *P, Int64 Count) override {
        // Turns the byte count back into characters, so 10 bytes append 5. P must point to whole
        // QChars.
        _Text.append(static_cast<const QChar *>(P), qsizetype(Count / Int64(sizeof(QChar))));
    }

private:
    QString &_Text;
};
} // namespace

// Gives the text of a row by running the same painting code into a string, so that it cannot drift
// from the rules for names, attributes and separators. The row is taken as collapsed, with its
// text included where Options shows it.
QString XMLDOMNodeLineText(const Ref<IyDOMNode> &Node, const Ref<IyXMLDOM> &XMLDOM,
                           const TyXMLDOMNodePainterOptions &Options, bool XPath) {
    // Must be declared before the painter, whose stream writes straight into it.
    QString text;
    const Ref<CyXMLDOMNodePainter3__FULLY_TO_OUTPUTSTREAM__> painter =
        New<CyXMLDOMNodePainter3__FULLY_TO_OUTPUTSTREAM__>(New<CyQStringOutputStream>(text), Options, nullptr);
    int32_t x = 0;
    if (XPath)
        painter->PaintXPath(x, 0, false, false, false, Node, XMLDOM);
    else
        painter->PaintXMLDOMNode(x, 0, false, false, false, false, Node, XMLDOM);
    return text;
}
