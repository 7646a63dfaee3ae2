// The editor's row counts, mapping, geometry and visible area: its members
// of those names hand their work to its layout (EditorLayout_y.h).
#include "Windows/Editor/Editor_xT.h"

// Gives callers of the editor its row counts, coordinate mapping, extents and visible range
// without their having to know the layout object. The members pass their arguments to _Layout and
// return its answer unchanged, so rules about wrapping, rounding and visibility belong there. Two
// functions differ: GetRowCountOfLines asks the text items, and getDCaret first picks the point to
// measure. The painting code uses both routes, calling some of these members and also asking
// _Layout directly.
Int64 GetRowCountOfLines(TxEditor *Editor, int32_t L1, int32_t L2) {
    if (L2 < L1)
        return 0;
    return Editor->getTextItems()->CalcRowCount(L1, L2);
}

Ref<IyXY> TxEditor::CalcAllRowCount(bool RecalcAnchor, bool Force) {
    return _Layout->CalcAllRowCount(RecalcAnchor, Force);
}
void TxEditor::CalcRowCount__1__ONLY_WRAP__(int32_t LMin, int32_t LMax) {
    _Layout->CalcRowCount__1__ONLY_WRAP__(LMin, LMax);
}
void TxEditor::CalcRowCount__2__NEVER__(int32_t LMin, int32_t LMax) { _Layout->CalcRowCount__2__NEVER__(LMin, LMax); }
void TxEditor::CalcRowCount__TWENTY__SLOW__(int32_t L) { _Layout->CalcRowCount__TWENTY__SLOW__(L); }
void TxEditor::UpdateAnchor() { _Layout->UpdateAnchor(); }
Ref<IyLineRow> TxEditor::CaptureLineRow(const Ref<IyLineRow> &LineRow) { return _Layout->CaptureLineRow(LineRow); }
// WrapInfo is passed by non-const reference, so the layout can hand its result back through it;
// there is no return value.
void TxEditor::LineExtentWrap(const Ref<IyLine> &Line, Int64 PMin, Int64 PMax, Ref<IyWrapInfo> &WrapInfo) {
    _Layout->LineExtentWrap(Line, PMin, PMax, WrapInfo);
}
Ref<IyOffset> TxEditor::MapX2Offset(const Ref<IyLineRow> &LineRow, const Ref<IyX> &X) {
    return _Layout->MapX2Offset(LineRow, X);
}
Ref<IyOffset> TxEditor::MapX2OffsetByRounding(const Ref<IyLineRow> &LineRow, const Ref<IyX> &X) {
    return _Layout->MapX2OffsetByRounding(LineRow, X);
}
Ref<IyLineRowOffset> TxEditor::MapXY2LineRowOffset(const Ref<IyXY> &XY) { return _Layout->MapXY2LineRowOffset(XY); }
Ref<IyLineRowOffset> TxEditor::MapXY2LineRowOffsetByRounding(const Ref<IyXY> &XY) {
    return _Layout->MapXY2LineRowOffsetByRounding(XY);
}
Ref<IyYY> TxEditor::getLineExtent(const Ref<IyLine> &Line) { return _Layout->getLineExtent(Line); }
Ref<IyYY> TxEditor::getLineRowExtent(const Ref<IyLineRow> &LineRow) { return _Layout->getLineRowExtent(LineRow); }
// The box is in 64-bit canvas coordinates, not window ones. CaretPos narrows its left top corner
// to 32 bits and treats a throw from here as a caret to be hidden, so callers must expect that a
// cell may not be measurable.
Ref<IyXYXY> TxEditor::getLineRowOffsetExtent(const Ref<IyLineRowOffset> &LineRowOffset) {
    return _Layout->getLineRowOffsetExtent(LineRowOffset);
}
TRect TxEditor::getDCaret2(const TPoint &Point) { return _Layout->getDCaret2(Point); }
// Point 1 of the selection is the end measured as the caret, whichever end comes first in the
// text. getInputMethodState builds its rectangle from this and catches the throw of a layout not
// yet renewed.
TRect TxEditor::getDCaret() { return getDCaret2(_MarkupSelection->getMarkupPoint1()->getPoint()); }
int32_t TxEditor::TextExtentWidth(const QString &Text) { return _Layout->TextExtentWidth(Text); }
Ref<IyLineRow> TxEditor::getFirstPartiallyVisibleLineRow() { return _Layout->getFirstPartiallyVisibleLineRow(); }
Ref<IyLineRow> TxEditor::getLastPartiallyVisibleLineRow() { return _Layout->getLastPartiallyVisibleLineRow(); }
Ref<IyLineRow> TxEditor::getFirstFullyVisibleLineRow() { return _Layout->getFirstFullyVisibleLineRow(); }
Ref<IyLineRow> TxEditor::getLastFullyVisibleLineRow() { return _Layout->getLastFullyVisibleLineRow(); }
void TxEditor::setFirstFullyVisibleLineRow(const Ref<IyLineRow> &LineRow) {
    _Layout->setFirstFullyVisibleLineRow(LineRow);
}
void TxEditor::setLastFullyVisibleLineRow(const Ref<IyLineRow> &LineRow) {
    _Layout->setLastFullyVisibleLineRow(LineRow);
}
// The offset queries take a row, since the character at a window edge depends on that row's text;
// the row queries above need no argument.
Ref<IyOffset> TxEditor::getFirstPartiallyVisibleOffset(const Ref<IyLineRow> &LineRow) {
    return _Layout->getFirstPartiallyVisibleOffset(LineRow);
}
Ref<IyOffset> TxEditor::getLastPartiallyVisibleOffset(const Ref<IyLineRow> &LineRow) {
    return _Layout->getLastPartiallyVisibleOffset(LineRow);
}
Ref<IyOffset> TxEditor::getFirstFullyVisibleOffset(const Ref<IyLineRow> &LineRow) {
    return _Layout->getFirstFullyVisibleOffset(LineRow);
}
Ref<IyOffset> TxEditor::getLastFullyVisibleOffset(const Ref<IyLineRow> &LineRow) {
    return _Layout->getLastFullyVisibleOffset(LineRow);
}
void TxEditor::setFirstFullyVisibleOffset(const Ref<IyLineRow> &LineRow, const Ref<IyOffset> &Offset) {
    _Layout->setFirstFullyVisibleOffset(LineRow, Offset);
}
void TxEditor::setLastFullyVisibleOffset(const Ref<IyLineRow> &LineRow, const Ref<IyOffset> &Offset) {
    _Layout->setLastFullyVisibleOffset(LineRow, Offset);
}
int32_t TxEditor::getAverageFullyVisibleLineCountRow() { return _Layout->getAverageFullyVisibleLineCountRow(); }
Ref<IyLineRow> TxEditor::getFirstUnfoldedLineRow() { return _Layout->getFirstUnfoldedLineRow(); }
Ref<IyLineRow> TxEditor::getLastUnfoldedLineRow() { return _Layout->getLastUnfoldedLineRow(); }
