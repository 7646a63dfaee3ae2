/*
 * Underlines the name in the start and end tag of the XML element when the caret stands on either
 * name. Show reads the caret from the editor, has Find look the element up among the visible
 * lines, and stores pixel points and a flag for each tag; Paint only draws from that stored state.
 * Hide asks for a repaint of the stored bands and then clears them, so it has to run before Show
 * places new ones, as MoveTo does. The result of Find outlives Hide, so showing again at an
 * unchanged place needs no second search.
 */
#include "Windows/Editor/EditorXMLExpert_xT.h"

#include "Coloring/XMLColoring_y.h"
#include "Windows/Editor/EditorFiletypeSwitch_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/Filetype_y.h"
#include "XML/XMLParser_xT.h"
#include "XML/XMLUAEditor_y.h"

namespace {
// A coordinate of -1 marks a point without a place, which is how Reset leaves all four.
bool IsSet(const TyPoint &P) { return P.X != -1 && P.Y != -1; }
} // namespace

void TxEditorXMLExpert::Reset() {
    _ColorBackground = _ColorForeground = 0;
    _HeadPoint1 = _HeadPoint2 = _TailPoint1 = _TailPoint2 = TyPoint{-1, -1};
    _WavyAllow1 = _WavyAllow2 = false;
}

// Takes canvas coordinates and converts them, as the widget's update expects its own.
void TxEditorXMLExpert::Invalidate(const TyPoint &P1, const TyPoint &P2) {
    if (!IsSet(P1) || !IsSet(P2))
        return;
    const Ref<IxCanvas> canvas = _Editor->getCanvas();
    const TyPoint a = canvas->Canvas2Window(P1), b = canvas->Canvas2Window(P2);
    // The underline is two pixels high from the point on, the last two of
    // its row: a band one pixel lower would make the paint draw the next
    // line too.
    _Editor->update(QRect(QPoint(a.X, a.Y - 1), QPoint(b.X + 1, b.Y + 1)));
}

// An underline is refused only where a visible marker has exactly the same two end points; a
// marker that merely overlaps the name does not stop it.
bool TxEditorXMLExpert::GetWavyAllow(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2) {
    const Ref<IxMarkupMarkers> markers = _Editor->getMarkupMarkers();
    for (int32_t i = 1; i <= markers->getCount(); ++i) {
        const Ref<IxMarkupMarker> m = markers->getMarkersByIndex(i);
        if (!m->getVisible())
            continue;
        const Ref<IxMarkupPoint> a = m->getMarkupPoint1(), b = m->getMarkupPoint2();
        if (a->getL() == MarkupPoint1->getL() && a->getC() == MarkupPoint1->getC() &&
            b->getL() == MarkupPoint2->getL() && b->getC() == MarkupPoint2->getC())
            return false;
    }
    return true;
}

// The returned reference is to the one kept answer, which the next search overwrites.
const TxEditorXMLExpert::TyFound &TxEditorXMLExpert::Find(int32_t Line, int32_t Linepos, int32_t First, int32_t Last) {
    const Ref<IxTextItems> items = _Editor->getTextItems();
    Ref<IxXMLParser> parser = _Editor->getXMLParser();
    std::vector<Int64> &lines = _Lines;
    lines.clear();
    for (int32_t l = First; l <= Last; ++l) {
        const PxItem item = items->getItems(l);
        // These three numbers per line stand for its content in the comparison below: if one of
        // them differs on a visible line, the search runs again.
        lines.insert(lines.end(), {item->UniqueID, item->getStackG(), item->getStackS()});
    }
    const Ref<IyFiletype> filetype = _Editor->getFiletypeRecordAsIs();
    if (_Found.Valid && _Found.Line == Line && _Found.Linepos == Linepos && _Found.First == First &&
        _Found.Last == Last && _Found.Filetype.get() == filetype.get() && _Found.Items == items.get() &&
        _Found.Parser.get() == parser.get() && _Found.Lines == lines)
        return _Found;
    ++_SearchCount;
    // The old answer's buffer becomes the next comparison's.
    std::vector<Int64> old = std::move(_Found.Lines);
    _Found = TyFound();
    // Set before the search, so that "no tag here" is remembered too and the early returns below
    // are not repeated as full searches.
    _Found.Valid = true;
    _Found.Line = Line;
    _Found.Linepos = Linepos;
    _Found.First = First;
    _Found.Last = Last;
    _Found.Filetype = filetype;
    _Found.Items = items.get();
    _Found.Parser = parser;
    _Found.Lines = std::move(lines);
    _Lines = std::move(old);
    // The key above has already kept the editor's null parser; storing this temporary one instead
    // would make every later comparison fail.
    if (!parser)
        parser = New<TxXMLParser>();
    Ref<IxXMLNode> element, attribute;
    New<CyXMLUAEditorFront>(parser, items, Linepos, Line)
        ->GetAxisCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiDetailed, First, Last, element);
    if (!element)
        return _Found;
    const TxXMLPart part = element->Analyse(Linepos, Line, attribute);
    if (part != TxXMLPart::xmlOpenTagName && part != TxXMLPart::xmlCloseTagName)
        return _Found;
    _Found.Tag = true;
    _Found.Prefixed = element->getName().contains(QLatin1Char(':'));
    // Index 0 is the start tag and 1 the end tag; Show relies on this order.
    const TxXMLNodeHitType hits[2] = {TxXMLNodeHitType::hitStructureOpenTag, TxXMLNodeHitType::hitStructureCloseTag};
    for (int i = 0; i < 2; ++i) {
        _Found.Head[i] = element->getIDHead(hits[i]);
        _Found.Tail[i] = element->getIDTail(hits[i]);
    }
    return _Found;
}

void TxEditorXMLExpert::Show(int32_t, int32_t) {
    // While an edit's detection of the file type waits for the edit's paint,
    // the kind may be about to change: the editor shows the underline once
    // the detection has run.
    if (_Editor->getFiletypeSwitch().getDetectionPending())
        return;
    const Ref<IyFiletype> filetype = _Editor->getFiletypeRecordAsIs();
    const int32_t line = _Editor->getLine(), linepos = _Editor->getLinepos();
    if (!filetype || filetype->getID() != TyFiletypeID::idXML || linepos == 1)
        return;

    // Only the visible lines are searched; a very long one switches it off.
    const Ref<IxTextItems> items = _Editor->getTextItems();
    const int32_t first = int32_t(_Editor->getLayout().FirstPartiallyVisibleLine());
    // Lines count from 1, so the last index may equal the count but not pass it.
    const int32_t last = int32_t(std::min<Int64>(_Editor->getLayout().LastPartiallyVisibleLine(), items->getCount()));
    for (int32_t l = first; l <= last; ++l)
        if (items->getItems(l)->TextUTF16.Count > MaxLineLength)
            return;

    const TyFound &found = Find(line, linepos, first, last);
    if (!found.Tag)
        return;

    const Ref<IyXMLColoring> xml = XMLColoring();
    _ColorBackground = _Editor->getEditorColoring()->getTextNormal()->getBackgroundColor();
    // Both underlines take the start tag's name colour, also when the caret is in the end tag.
    _ColorForeground =
        (found.Prefixed ? xml->getStartTagNameWithPrefix() : xml->getStartTagNameWithoutPrefix())->getForegroundColor();

    const auto place = [&](int Hit, TyPoint &P1, TyPoint &P2, bool &Allow) {
        P1 = P2 = TyPoint{-1, -1};
        Allow = false;
        const TPoint head = found.Head[Hit], tail = found.Tail[Hit];
        // A tag the element lacks leaves its points unset and its flag false, while the other tag
        // is still placed.
        if (head.X == -1 || head.Y == -1 || tail.X == -1 || tail.Y == -1)
            return;
        if (items->getItems(head.Y)->getRowCount() == 0 || items->getItems(tail.Y)->getRowCount() == 0)
            return;
        const Ref<IxMarkupPoint> mp1 = _Editor->CreateMarkupPoint(head.X, head.Y);
        const Ref<IxMarkupPoint> mp2 = _Editor->CreateMarkupPoint(tail.X, tail.Y);
        const Ref<IyXYXY> r1 = _Editor->getLineRowOffsetExtent(
            _Editor->getLineMapper()->MarkupPoint2LineRowOffset(mp1));
        const Ref<IyXYXY> r2 = _Editor->getLineRowOffsetExtent(
            _Editor->getLineMapper()->MarkupPoint2LineRowOffset(mp2));
        // With a row bottom of 40, Y is 38: the underline fills 38 and 39, and Invalidate, on an
        // unscrolled canvas, covers 37 to 39.
        P1 = TyPoint{int32_t(r1->getLT()->getX()->getX()), int32_t(r1->getRB()->getY()->getY()) - 2};
        P2 = TyPoint{int32_t(r2->getLT()->getX()->getX()), int32_t(r2->getRB()->getY()->getY()) - 2};
        Allow = GetWavyAllow(mp1, mp2);
    };
    place(0, _HeadPoint1, _HeadPoint2, _WavyAllow1);
    place(1, _TailPoint1, _TailPoint2, _WavyAllow2);
    if (_WavyAllow1)
        Invalidate(_HeadPoint1, _HeadPoint2);
    if (_WavyAllow2)
        Invalidate(_TailPoint1, _TailPoint2);
}

void TxEditorXMLExpert::Hide() {
    // Repainting the bands takes the underlines away.
    if (_WavyAllow1)
        Invalidate(_HeadPoint1, _HeadPoint2);
    if (_WavyAllow2)
        Invalidate(_TailPoint1, _TailPoint2);
    // Must come last, since Invalidate needs the points; the repaint itself happens later and then
    // finds nothing to draw.
    Reset();
}

// Hide goes first because Show may return early without touching the old points, which would then
// stay painted.
void TxEditorXMLExpert::MoveTo(int32_t Line, int32_t Linepos) {
    Hide();
    Show(Line, Linepos);
}

void TxEditorXMLExpert::Paint(const Ref<IxCanvas> &Canvas) {
    const auto draw = [&](const TyPoint &P1, const TyPoint &P2, bool Allow) {
        if (!Allow || !IsSet(P1) || !IsSet(P2))
            return;
        Canvas->getPen()->setColor(_ColorForeground);
        // The width runs between two left edges, so from X 24 to X 64 it is 40 pixels and the
        // character at the tail stays free.
        Canvas->DrawDottedUnderline(P1, P2.X - P1.X);
    };
    draw(_HeadPoint1, _HeadPoint2, _WavyAllow1);
    draw(_TailPoint1, _TailPoint2, _WavyAllow2);
}
