// The editor's layout: row counts, position mapping, the visible area and
// the font's measures.
#include "Windows/Editor/EditorLayout_y.h"

#include "Collections/GraphemeClusters_y.h"
#include "Drawing/Canvas_xT.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Row counts and the anchor are written through this cast from the list's read-only interface.
Ref<IxTextList> Writable(const Ref<IxTextListRD> &List) { return List.as<IxTextList>(); }

} // namespace

TyEditorLayout::TyEditorLayout(const Ref<IxMarkupDocument> &Document, std::unique_ptr<TyEditorLayoutWindow> Window)
    : _Document(Document), _Window(std::move(Window)), _WrapInfoCache(New<CyWrapInfoCache>()),
      _LineMapper(New<CyLineMapper>(this, _CharHeight)) {}

void TyEditorLayout::setOptions(const TyEditorOptions &Value) {
    // Compares the options in force with the new ones, so it must run before _Options is
    // overwritten. Only these three options discard the stored wrap results; other changes keep
    // them.
    const auto changed = [&](TxTextOption O) {
        return _Options.TextOptions.contains(O) != Value.TextOptions.contains(O);
    };
    if (changed(TxTextOption::toTextWrap) || changed(TxTextOption::toFolding) ||
        changed(TxTextOption::toWhitespaceVisible))
        _WrapInfoCache->Clear();
    _Options = Value;
}

void TyEditorLayout::setTabWidth(int32_t Value) {
    // Clamped before the comparison: setting 0 while the width is 1 changes nothing and keeps the
    // cache.
    Value = std::max(1, Value);
    if (Value != _TabWidth)
        _WrapInfoCache->Clear();
    _TabWidth = Value;
}

bool TyEditorLayout::getTextWrap() { return _Options.TextOptions.contains(TxTextOption::toTextWrap); }

void TyEditorLayout::MeasureFont(bool Leading) {
    _Window->getCanvas()->FontExtent(_CharHeight, _CharHeightAscent, _CharHeightDescent, _CharWidth, _CharWidthFixed);
    // Each row is two pixels higher than the font, and the leading below takes them off again. A
    // font height of 16 with ascent 13 and descent 4 gives rows of 18 and an internal leading of
    // 13 + 4 - 16 = 1.
    _CharHeight += 2;
    // The old mapper was made for the former row height, so it is replaced whenever the font is
    // measured.
    _LineMapper = New<CyLineMapper>(this, _CharHeight);
    if (Leading)
        _CharInternalLeading = std::max(0, _CharHeightAscent + _CharHeightDescent - (_CharHeight - 2));
}

bool TyEditorLayout::getIsRowMapped() {
    // False means that line L is simply row L. Wrapping may give a line several rows, so it counts
    // as mapped without a look at the totals. Folding counts only while rows are really hidden:
    // 100 lines with 90 rows are mapped, 100 with 100 are not.
    if (getTextWrap())
        return true;
    if (!_Options.TextOptions.contains(TxTextOption::toFolding))
        return false;
    const Ref<IxTextListRD> list = getTextList();
    return list->getTotalRowCount() != list->getCount();
}

// ---------------------------------------------------------------------------
// Row counts

int32_t TyEditorLayout::RecountLine(PxItem Item, const Ref<IxCanvas> &Canvas) {
    // Zero or less marks a line hidden by a fold. It is left alone, since giving it a row would
    // bring the line back into view while its fold is closed.
    if (Item->getRowCount() <= 0)
        return Item->getRowCount();
    if (!getTextWrap()) {
        Item->setRowCount(1);
        return 1;
    }
    ++_MeasuredLineCount;
    CyLineWrapper wrapper;
    const TyLineUnits units(Item->TextUTF16);
    Item->setRowCount(wrapper.GetRowCount(true, Canvas, _CharHeight, _TabWidth, int32_t(_Window->getClientWidth()),
                                          units.P, units.Count, 0));
    return Item->getRowCount();
}

Ref<IyXY> TyEditorLayout::CalcAllRowCount(bool RecalcAnchor, bool Force) {
    // While options are being changed nothing is counted, and the caller gets null even if it
    // asked for a position.
    if (_OptionsChanging > 0)
        return nullptr;
    // When each line is one row there is nothing to recount, and the window's position is returned
    // as it stands. Force is for callers that know the stored counts are stale.
    if (!Force && !getIsRowMapped())
        return RecalcAnchor ? Ref<IyXY>(New<CyXY>(_Window->getWindowLeft(), _Window->getWindowTop())) : nullptr;
    Ref<IxTextList> list = Writable(getTextList());
    Ref<IxTextItems> items = getTextItems();
    const Int64 count = items->getCount();
    // The anchor may lie past the end after the text has shrunk. The clamp needs at least one line
    // in the document.
    const Int64 anchor = std::clamp<Int64>(list->getAnchorLine(), 1, count);
    Ref<IxCanvas> canvas = _Window->getCanvas();
    Int64 before = 0, total = 0;
    {
        TxCanvasPaint paint(canvas.get(), {TxGDI::xFont}, false);
        for (Int64 L = 1; L < anchor; ++L) {
            const int32_t rows = RecountLine(items->getItems(L), canvas);
            before += rows;
        }
    }
    total = before;
    {
        TxCanvasPaint paint(canvas.get(), {TxGDI::xFont}, false);
        for (Int64 L = anchor; L <= count; ++L)
            total += RecountLine(items->getItems(L), canvas);
    }
    list->setAnchorLine(anchor);
    list->setAnchorRowCount(before);
    list->setTotalRowCount(total);
    if (!RecalcAnchor)
        return nullptr;
    // The position returned is the start of the first row that is now fully visible, so a window
    // moved there does not cut its top row.
    return New<CyXY>(_Window->getWindowLeft(), _LineMapper->LineRow2Y(getFirstFullyVisibleLineRow())->getY());
}

void TyEditorLayout::CalcRowCount__1__ONLY_WRAP__(int32_t LMin, int32_t LMax) {
    // An edit that leaves no lines to count passes an empty range, and the totals stay as they
    // are.
    if (LMax < LMin)
        return;
    Ref<IxTextList> list = Writable(getTextList());
    Ref<IxTextItems> items = getTextItems();
    const Int64 anchor = list->getAnchorLine();
    Int64 before = list->getAnchorRowCount(), total = list->getTotalRowCount();
    Ref<IxCanvas> canvas = _Window->getCanvas();
    // Stays null without wrapping, which also keeps the second loop below from running.
    std::unique_ptr<TxCanvasPaint> paint;
    if (getTextWrap()) {
        paint = std::make_unique<TxCanvasPaint>(canvas.get(), TxGDIs{TxGDI::xFont}, false);
    } else {
        // Unwrapped, a shown line is one row (as RecountLine makes it): a
        // whole replaced text is walked without a call per line.
        PxItem item = items->getItems(LMin);
        // Only counts above 1, left over from wrapping, are reset. Hidden lines keep their 0.
        for (Int64 L = LMin; L <= LMax; ++L, ++item)
            if (const int32_t old = item->getRowCount(); old > 1) {
                item->setRowCount(1);
                before += L < anchor ? 1 - old : 0;
                total += 1 - old;
            }
    }
    for (Int64 L = LMin; paint && L <= LMax; ++L) {
        const PxItem item = items->getItems(L);
        const int32_t old = item->getRowCount();
        const int32_t d = RecountLine(item, canvas) - old;
        if (L < anchor)
            before += d;
        total += d;
    }
    list->setAnchorLine(anchor);
    list->setAnchorRowCount(before);
    list->setTotalRowCount(total);
}

void TyEditorLayout::CalcRowCount__2__NEVER__(int32_t LMin, int32_t LMax) { CalcRowCount__1__ONLY_WRAP__(LMin, LMax); }

// The same correction as for a range, for one line and with nothing done if it is hidden. The old
// count must be read first, because RecountLine overwrites it in the item.
void TyEditorLayout::CalcRowCount__TWENTY__SLOW__(int32_t L) {
    Ref<IxTextList> list = Writable(getTextList());
    const PxItem item = getTextItems()->getItems(L);
    if (item->getRowCount() <= 0)
        return;
    const int32_t old = item->getRowCount();
    const int32_t d = RecountLine(item, _Window->getCanvas()) - old;
    if (L < list->getAnchorLine())
        list->setAnchorRowCount(list->getAnchorRowCount() + d);
    list->setTotalRowCount(list->getTotalRowCount() + d);
}

bool TyEditorLayout::Edited(const TyEdit &Edit) {
    ++_TextSerial;
    const Ref<IxTextItems> items = getTextItems();
    // The wrap cache is keyed by the line's unique ID, which the edit has changed. The entry is
    // passed on from the old ID before the recount.
    if (Edit.OldUniqueID >= 0) {
        const PxItem item = items->getItems(Edit.First);
        _WrapInfoCache->Carry(Edit.OldUniqueID, item->UniqueID, item->TextUTF16.Count, Edit.Head0);
    }
    // Without wrapping, lines of 0 or 1 row would come out of a recount unchanged, so the walk is
    // skipped.
    if (getTextWrap() || !Edit.RowsAtMostOne)
        CalcRowCount__1__ONLY_WRAP__(Edit.First, Edit.Last);
    // The result tells whether the number of rows changed. A negative old count means that it is
    // unknown, which is reported as a change. Otherwise 3 rows before and 2 in the edited range
    // now give true, and an empty range counts as 0 rows.
    if (Edit.OldRowCount < 0)
        return true;
    return (Edit.Last < Edit.First ? 0 : items->CalcRowCount(Edit.First, Edit.Last)) != Edit.OldRowCount;
}

void TyEditorLayout::UpdateAnchor() {
    // Makes the line at the window's top the anchor. Its row count is the number of rows above
    // that line, so the row within the line is taken off: row 2 of a line, at Y 180 with rows of
    // 18, gives 10 - 2 = 8.
    Ref<IyLineRow> R = _LineMapper->Y2LineRow(New<CyY>(_Window->getWindowTop()));
    Ref<IxTextList> list = Writable(getTextList());
    list->setAnchorLine(LineOf(R));
    list->setAnchorRowCount(_LineMapper->LineRow2Y(R)->getY() / _CharHeight - RowOf(R));
}

Ref<IyLineRow> TyEditorLayout::CaptureLineRow(const Ref<IyLineRow> &LineRow) {
    const Int64 count = getTextItems()->getCount();
    const Int64 L = LineOf(LineRow), R = RowOf(LineRow);
    if (L > count) {
        const PxItem item = getTextItems()->getItems(count);
        return MakeLineRow(count, item->getRowCount() - 1);
    }
    if (L < 1)
        return MakeLineRow(1, 0);
    const PxItem item = getTextItems()->getItems(L);
    return MakeLineRow(L, std::min<Int64>(std::max<Int64>(R, 0), item->getRowCount() - 1));
}

// ---------------------------------------------------------------------------
// Mapping

PxItem TyEditorLayout::WrapLine(const Ref<IyLine> &Line, Ref<IyWrapInfo> &WrapInfo) {
    const PxItem item = getTextItems()->getItems(Line->getLine());
    // Looked up by the text's unique ID, not by line number, so lines that merely move keep their
    // result. The key does not cover options or tab width, which is why their setters clear the
    // cache.
    if (_WrapInfoCache->Retrieve(item->UniqueID, WrapInfo))
        return item;
    ++_MeasuredLineCount;
    CyLineWrapper wrapper;
    const TyLineUnits units(item->TextUTF16);
    wrapper.Wrap(getTextWrap(), _Window->getCanvas(), _CharHeight, _TabWidth,
                 int32_t(std::max<Int64>(0, _Window->getClientWidth())), units.P, units.Count, int32_t(Line->getLine()),
                 WrapInfo);
    return item;
}

void TyEditorLayout::NoteLineWidth(Int64 Width) { _LongestLineWidth = std::max(_LongestLineWidth, Width); }

void TyEditorLayout::LineExtentWrap(const Ref<IyLine> &Line, Int64 PMin, Int64 PMax, Ref<IyWrapInfo> &WrapInfo) {
    const PxItem item = WrapLine(Line, WrapInfo);
    // A windowed wrap info has to be measured around the units wanted before its X and dX are read
    // there; here that is the range PMin to PMax.
    if (const Ref<CyWrapInfo> info = WrapInfo.as<CyWrapInfo>(); info && info->Windowed)
        CyLineWrapper::MeasureWindow(_Window->getCanvas(), _TabWidth, TyLineUnits(item->TextUTF16).P, *info, PMin,
                                     PMax);
    // The longest width matters only without wrapping, and NoteLineWidth only lets it grow.
    if (!getTextWrap())
        NoteLineWidth(WrapInfo->getWidth());
}

void TyEditorLayout::LineExtentWrapAtX(const Ref<IyLine> &Line, Int64 X, Ref<IyWrapInfo> &WrapInfo) {
    const PxItem item = WrapLine(Line, WrapInfo);
    // As in LineExtentWrap, but the stretch to measure is found from a pixel position, for callers
    // that do not know the unit yet.
    if (const Ref<CyWrapInfo> info = WrapInfo.as<CyWrapInfo>(); info && info->Windowed)
        CyLineWrapper::MeasureWindowAtX(_Window->getCanvas(), _TabWidth, TyLineUnits(item->TextUTF16).P, *info, X);
    if (!getTextWrap())
        NoteLineWidth(WrapInfo->getWidth());
}

Int64 TyEditorLayout::SnapToCluster(const Ref<IyLineRow> &LineRow, const Ref<IyWrapInfo> &Info, Int64 Offset, Int64 X) {
    const PxItem item = getTextItems()->getItems(LineRow->getLine()->getLine());
    // A one-byte line holds no cluster of more than one unit.
    if (item->TextUTF16.getIsNarrow())
        return Offset;
    const TyLineUnits units(item->TextUTF16);
    // Offsets count from the row's head while cluster boundaries count from the line's start, so
    // the head is added here and taken off at the end. With head 10 and offset 3, unit 13 inside a
    // cluster from 12 to 14 drawn from 100 to 120 becomes offset 2 for X 105 and offset 4 for X
    // 115.
    const Int64 head = (*Info->getOffsetHeads())[RowOf(LineRow)];
    const Int64 p = head + Offset;
    if (p <= 0 || p >= units.Count || IsClusterBoundary(units.P, units.Count, int32_t(p)))
        return Offset;
    // Inside a cluster: to the nearer of its ends, as for a character.
    const Int64 from = PrevClusterBoundary(units.P, units.Count, int32_t(p));
    const Int64 to = NextClusterBoundary(units.P, units.Count, int32_t(p));
    const Int64 mid = (Info->X(from) + Info->X(to)) / 2;
    // A cluster that began on the row before would give a negative offset; it becomes 0.
    return std::max<Int64>(0, (X < mid ? from : to) - head);
}

Ref<IyOffset> TyEditorLayout::MapX2Offset(const Ref<IyLineRow> &LineRow, const Ref<IyX> &X) {
    // The start of a line is known without measuring, which spares a wrap of the whole line.
    if (RowOf(LineRow) == 0 && X->getX() == 0)
        return New<CyOffset>(0);
    Ref<IyWrapInfo> info;
    LineExtentWrapAtX(LineRow->getLine(), X->getX(), info);
    const Ref<IyOffset> offset = _LineMapper->X2Offset(LineRow->getRow(), info, X);
    const Int64 snapped = SnapToCluster(LineRow, info, offset->getOffset(), X->getX());
    return snapped == offset->getOffset() ? offset : Ref<IyOffset>(New<CyOffset>(snapped));
}

Ref<IyOffset> TyEditorLayout::MapX2OffsetByRounding(const Ref<IyLineRow> &LineRow, const Ref<IyX> &X) {
    if (RowOf(LineRow) == 0 && X->getX() == 0)
        return New<CyOffset>(0);
    // MapX2Offset gives the unit under X; the rest decides whether X is nearer to that unit's far
    // side, as a caret placed by the mouse needs.
    Int64 O = MapX2Offset(LineRow, X)->getOffset();
    Ref<IyWrapInfo> info;
    LineExtentWrapAtX(LineRow->getLine(), X->getX(), info);
    const Int64 row = RowOf(LineRow);
    const Int64 P = (*info->getOffsetHeads())[row] + O;
    const Int64 X1 = info->X(P);
    // dX is indexed from 1, so dX(P + 1) is the width of unit P. At the row's tail no unit
    // follows: both edges coincide, the test below fails, and there is no division by zero.
    const Int64 X2 = P == (*info->getOffsetTails())[row] ? X1 : X1 + info->dX(P + 1);
    const Int64 x = X->getX();
    if (X1 <= x && x < X2)
        O = Int64(std::trunc(double(O) + double(x - X1) / double(X2 - X1) + 0.5));
    // Snapped again, because rounding up may have stepped into the middle of a cluster.
    return New<CyOffset>(SnapToCluster(LineRow, info, O, x));
}

Ref<IyLineRowOffset> TyEditorLayout::MapXY2LineRowOffset(const Ref<IyXY> &XY) {
    Ref<IyLineRow> row = _LineMapper->Y2LineRow(XY->getY());
    return New<CyLineRowOffset>(row, MapX2Offset(row, XY->getX()));
}

Ref<IyLineRowOffset> TyEditorLayout::MapXY2LineRowOffsetByRounding(const Ref<IyXY> &XY) {
    Ref<IyLineRow> row = _LineMapper->Y2LineRow(XY->getY());
    return New<CyLineRowOffset>(row, MapX2OffsetByRounding(row, XY->getX()));
}

Ref<IyYY> TyEditorLayout::getLineExtent(const Ref<IyLine> &Line) {
    const TyLineTopBottom e = LineExtentOf(Line->getLine());
    return New<CyYY>(New<CyY>(e.T), New<CyY>(e.B));
}

TyLineTopBottom TyEditorLayout::LineExtentOf(Int64 L) {
    // A line hidden by a fold lies on the row of the fold's visible line.
    const Ref<IxTextItems> items = getTextItems();
    while (L > 1 && items->getItems(L)->getRowCount() <= 0)
        --L;
    const Int64 T = _LineMapper->LineRow2YOf(L, 0);
    return {T, T + Int64(items->getItems(L)->getRowCount()) * _CharHeight};
}

Ref<IyYY> TyEditorLayout::getLineRowExtent(const Ref<IyLineRow> &LineRow) {
    const Int64 T = _LineMapper->LineRow2Y(LineRow)->getY();
    return New<CyYY>(New<CyY>(T), New<CyY>(T + _CharHeight));
}

Ref<IyXYXY> TyEditorLayout::getLineRowOffsetExtent(const Ref<IyLineRowOffset> &LineRowOffset) {
    Ref<IyLineRow> lr = LineRowOffset->getLineRow();
    const Int64 R = RowOf(lr), O = LineRowOffset->getOffset()->getOffset();
    Int64 x0, x1;
    // At the start of a line the box takes its width from measuring an empty text, so it works on
    // an empty line and needs no wrapping.
    if (R == 0 && O == 0) {
        TyArrayOfInteger dxs;
        TyArrayOfInt64 xs;
        _Window->getCanvas()->TextExtent(nullptr, 0, _TabWidth, dxs, xs);
        x0 = 0;
        x1 = dxs[1];
    } else {
        Ref<IyWrapInfo> info;
        WrapLine(lr->getLine(), info);
        // An offset past the end gives the box at the end of the line. The range measured next
        // includes P + 1, since that entry holds the width of the unit at P.
        const Int64 P = std::clamp<Int64>((*info->getOffsetHeads())[R] + O, 0, *info->getCount());
        LineExtentWrap(lr->getLine(), P, P + 1, info);
        x0 = info->X(P);
        x1 = x0 + info->dX(P + 1);
    }
    const Int64 y = _LineMapper->LineRow2Y(lr)->getY();
    return New<CyXYXY>(New<CyXY>(x0, y), New<CyXY>(x1, y + _CharHeight));
}

TRect TyEditorLayout::getDCaret2(const TPoint &Point) {
    Ref<IyLineRowOffset> lro = _LineMapper->MarkupPoint2LineRowOffset(CreateMarkupPoint(Point.X, Point.Y));
    Ref<IyXYXY> box = getLineRowOffsetExtent(lro);
    TRect r;
    // The caret's rectangle has no width; it spans the height of the row, and only the left edge
    // of the character's box is used.
    r.Left = r.Right = int32_t(box->getLT()->getX()->getX());
    r.Top = int32_t(box->getLT()->getY()->getY());
    r.Bottom = int32_t(box->getRB()->getY()->getY());
    return r;
}

int32_t TyEditorLayout::TextExtentWidth(const QString &Text) {
    TyArrayOfInteger dxs;
    TyArrayOfInt64 xs;
    _Window->getCanvas()->TextExtent(Text.constData(), int32_t(Text.size()), _TabWidth, dxs, xs);
    // The positions hold one entry more than the text has units, and the last is the full width.
    // An empty text reads entry 0.
    return int32_t(xs[size_t(Text.size())]);
}

// ---------------------------------------------------------------------------
// Visible area

Ref<IyLineRow> TyEditorLayout::getFirstPartiallyVisibleLineRow() {
    return _LineMapper->Y2LineRow(New<CyY>(_Window->getWindowTop()));
}
Int64 TyEditorLayout::FirstPartiallyVisibleLine() { return _LineMapper->Y2LineRowOf(_Window->getWindowTop()).Line; }
// The window's bottom is exclusive. With rows of 18 and a bottom of 180, Y 179 lies in the last
// visible row, while 180 would already give the row below it.
Int64 TyEditorLayout::LastPartiallyVisibleLine() { return _LineMapper->Y2LineRowOf(WindowBottom() - 1).Line; }

Ref<IyLineRow> TyEditorLayout::getLastPartiallyVisibleLineRow() {
    return _LineMapper->Y2LineRow(New<CyY>(WindowBottom() - 1));
}

Ref<IyLineRow> TyEditorLayout::getFirstFullyVisibleLineRow() {
    Ref<IyLineRow> R = _LineMapper->Y2LineRow(New<CyY>(_Window->getWindowTop()));
    // A row that starts above the window is cut, so the next one is taken. With rows of 18 and the
    // top at 20, the row at 18 is cut, and Y 38 finds the row at 36.
    if (_LineMapper->LineRow2Y(R)->getY() < _Window->getWindowTop())
        return _LineMapper->Y2LineRow(New<CyY>(_Window->getWindowTop() + _CharHeight));
    return R;
}

Ref<IyLineRow> TyEditorLayout::getLastFullyVisibleLineRow() {
    Ref<IyLineRow> R = _LineMapper->Y2LineRow(New<CyY>(WindowBottom() - 1));
    // The mirror case: with the bottom at 50, Y 49 finds the row from 36 to 54, which is cut, and
    // Y 31 finds the one from 18 to 36.
    if (getLineRowExtent(R)->getB()->getY() > WindowBottom())
        return _LineMapper->Y2LineRow(New<CyY>(WindowBottom() - _CharHeight - 1));
    return R;
}

void TyEditorLayout::setFirstFullyVisibleLineRow(const Ref<IyLineRow> &LineRow) {
    // The target may lie outside the text, so it is limited first. The anchor is then set for that
    // row in the same way as in UpdateAnchor, before the window scrolls to it.
    Ref<IyLineRow> R = CaptureLineRow(LineRow);
    const Int64 Y = _LineMapper->LineRow2Y(R)->getY();
    Ref<IxTextList> list = Writable(getTextList());
    list->setAnchorLine(LineOf(R));
    list->setAnchorRowCount(Y / _CharHeight - RowOf(R));
    _Window->ScrollVertTo(Y);
}

void TyEditorLayout::setLastFullyVisibleLineRow(const Ref<IyLineRow> &LineRow) {
    // Moves the first row by as many rows as the last one has to move. With rows 10 to 30 in view
    // and row 35 wanted last, the first becomes row 15.
    setFirstFullyVisibleLineRow(_LineMapper->AddRow(getFirstFullyVisibleLineRow(),
                                                    _LineMapper->DiffRow(getLastFullyVisibleLineRow(), LineRow)));
}

Ref<IyOffset> TyEditorLayout::getFirstPartiallyVisibleOffset(const Ref<IyLineRow> &LineRow) {
    return MapX2Offset(LineRow, New<CyX>(_Window->getWindowLeft()));
}

Ref<IyOffset> TyEditorLayout::getLastPartiallyVisibleOffset(const Ref<IyLineRow> &LineRow) {
    return MapX2Offset(LineRow, New<CyX>(WindowRight() - 1));
}

Ref<IyOffset> TyEditorLayout::getFirstFullyVisibleOffset(const Ref<IyLineRow> &LineRow) {
    Ref<IyOffset> O = MapX2Offset(LineRow, New<CyX>(_Window->getWindowLeft()));
    // A character cut by the left edge does not count as fully visible, so the next offset is
    // taken.
    if (getLineRowOffsetExtent(New<CyLineRowOffset>(LineRow, O))->getLT()->getX()->getX() < _Window->getWindowLeft())
        return O->Add(1);
    return O;
}

Ref<IyOffset> TyEditorLayout::getLastFullyVisibleOffset(const Ref<IyLineRow> &LineRow) {
    Ref<IyOffset> O = MapX2Offset(LineRow, New<CyX>(WindowRight() - 1));
    if (getLineRowOffsetExtent(New<CyLineRowOffset>(LineRow, O))->getRB()->getX()->getX() > WindowRight())
        return O->Add(-1);
    return O;
}

void TyEditorLayout::setFirstFullyVisibleOffset(const Ref<IyLineRow> &LineRow, const Ref<IyOffset> &Offset) {
    _Window->ScrollHorzTo(getLineRowOffsetExtent(New<CyLineRowOffset>(LineRow, Offset))->getLT()->getX()->getX());
}

void TyEditorLayout::setLastFullyVisibleOffset(const Ref<IyLineRow> &LineRow, const Ref<IyOffset> &Offset) {
    // Scrolls so that the character's right edge meets the window's: an edge at 900 in a window
    // 800 wide gives a left position of 100.
    _Window->ScrollHorzTo(getLineRowOffsetExtent(New<CyLineRowOffset>(LineRow, Offset))->getRB()->getX()->getX() -
                          _Window->getClientWidth());
}

int32_t TyEditorLayout::getAverageFullyVisibleLineCountRow() {
    // Integer division leaves out a cut row: a height of 500 with rows of 18 gives 27.
    return int32_t(_Window->getClientHeight() / _CharHeight);
}

Ref<IyLineRow> TyEditorLayout::getFirstUnfoldedLineRow() { return MakeLineRow(1, 0); }

Ref<IyLineRow> TyEditorLayout::getLastUnfoldedLineRow() {
    Ref<IxTextItems> items = getTextItems();
    const Int64 count = items->getCount();
    if (!getIsRowMapped())
        return MakeLineRow(count, 0);
    // The last lines may be hidden by a fold, so the search goes up to the nearest line that has
    // rows and takes its last row. A text in which no line has rows breaks the layout's rules and
    // raises.
    for (Int64 L = count; L >= 1; --L)
        if (const int32_t rows = items->getItems(L)->getRowCount(); rows > 0)
            return MakeLineRow(L, rows - 1);
    throw CyShouldNeverHappenException();
}

// ---------------------------------------------------------------------------
// Indentation

int32_t TyEditorLayout::IndentationWidth(const QString &Indentation) {
    const Ref<IxCanvas> canvas = _Window->getCanvas();
    const TyFont font = canvas->getFont()->getFont();
    const bool whitespace = canvas->getIsWhitespaceVisible();
    const TyEditorLayoutWindow::TyResolution resolution = _Window->getResolution();
    TyIndentationWidth &w = _IndentationWidth;
    // One width is kept along with everything it was measured under; a negative width means none
    // yet. A new measurement raises _IndentationSerial, which is part of the active guide's key,
    // so a guide found with the old font or tab width is not reused.
    if (w.Width < 0 || w.Indentation != Indentation || w.TabWidth != _TabWidth || !(w.Font == font) ||
        w.WhitespaceVisible != whitespace || !(w.Resolution == resolution)) {
        w = {Indentation, _TabWidth, font, whitespace, resolution, TextExtentWidth(Indentation)};
        ++_IndentationSerial;
    }
    return w.Width;
}

int32_t TyLeadingWidths::operator()(int32_t L) {
    const TyLineUnits units(_Items->getItems(L)->TextUTF16);
    const char16_t *text = units.P;
    int32_t n = 0;
    while (n < units.Count && (text[n] == u' ' || text[n] == u'\t'))
        ++n;
    if (n == 0)
        return 0;
    const std::u16string_view leading(text, size_t(n));
    // Neighbouring lines often share their indentation, so a run of equal ones is measured once.
    // The comparison is by characters: a tab and spaces of the same width are measured separately.
    if (_LastLeadingWidth >= 0 && leading == _LastLeading)
        return _LastLeadingWidth;
    TyArrayOfInteger dxs;
    TyArrayOfInt64 xs;
    _Canvas->TextExtent(reinterpret_cast<const QChar *>(text), n, _TabWidth, dxs, xs);
    _LastLeading.assign(leading);
    _LastLeadingWidth = int32_t(xs[size_t(n)]);
    return _LastLeadingWidth;
}

// ---------------------------------------------------------------------------
// The active indentation guide

TyEditorLayout::TyActiveGuide TyEditorLayout::ActiveGuide(const QString &Indentation, int32_t CaretLine,
                                                          bool TextSelected) {
    // The guide runs up and down from the caret's line while the lines keep
    // at least its indentation, a hundred lines at most each way.
    constexpr int32_t Reach = 100;
    TyActiveGuide guide;
    if (!_Options.MarginOptions.contains(TxMarginOption::moIndentGuides) || TextSelected)
        return guide;
    const int32_t I = IndentationWidth(Indentation);
    if (I <= 0)
        return guide;
    const Ref<IxTextItems> items = getTextItems();
    const int32_t c = CaretLine, count = int32_t(items->getCount());
    // Every edit counts in the text serial; a load makes new unique IDs.
    const TyActiveGuideOf of{
        items.get(), _Document->getUniqueCurrentID(), _TextSerial, _IndentationSerial, c, count, I};
    // Painting asks for the guide again and again; as long as nothing in the key has changed, the
    // lines around the caret are not measured anew.
    if (of == _ActiveGuideOf)
        return _ActiveGuide;
    Ref<IxCanvas> canvas = _Window->getCanvas();
    TxCanvasPaint measuring(canvas.get(), {TxGDI::xFont}, false);
    TyLeadingWidths leading(items, canvas, _TabWidth);
    const int32_t A = leading(c);
    // A caret line without leading blanks, an empty one included, has no guide. That result is
    // stored below as well, so it is not worked out again either.
    if (A > 0) {
        guide.First = guide.Last = c;
        // The limit is tested before the neighbour is measured, so no line before the first or, in
        // the loop below, past the last is read.
        while (guide.First > std::max(1, c - Reach) && leading(guide.First - 1) >= A)
            --guide.First;
        while (guide.Last < std::min(count, c + Reach) && leading(guide.Last + 1) >= A)
            ++guide.Last;
        // The guide stands at the last indentation step strictly left of the text. With steps of
        // 16, text at 40 gives (55 / 16 - 1) * 16 = 32, and text at exactly 32 gives 16.
        guide.X = ((A + I - 1) / I - 1) * I;
    }
    _ActiveGuideOf = of;
    _ActiveGuide = guide;
    return guide;
}
