/*
 * Breaks a line into rows at the wrap width and converts between pixel positions, line and row
 * pairs, and columns. CalcRowHeads picks where rows start, then CalcRowTails makes the measured x
 * values relative to their rows. Very long unwrapped lines are measured in pieces of LongLineChunk
 * instead: ChunkXs keeps the x where each known piece starts, while Xs and dXs hold only a movable
 * window. The mapper finds vertical positions by counting rows from an anchor line, and offsets
 * within a line from its wrap info.
 */
#include "Windows/Editor/WRAP_LineMappers_y.h"

#include "Collections/Assert_y.h"
#include "Windows/Editor/EditorLayout_y.h"

#include <algorithm>

namespace {

bool IsWrapSpace(char16_t Ch) { return Ch == u' ' || Ch == u'\t'; }

// Character i starts at Xs[i] and is dXs[i + 1] wide, so the widths sit one entry later than the
// edges. Position Count is the end-of-line mark, which takes part in wrapping like a character.
void Measure(const Ref<IxCanvas> &Canvas, int32_t TabWidth, const char16_t *Text, int32_t Count,
             const Ref<IyWrapInfo> &WrapInfo) {
    Canvas->TextExtent(reinterpret_cast<const QChar *>(Text), Count, TabWidth, *WrapInfo->getdXs(), *WrapInfo->getXs());
}

} // namespace

// Example with every position 10 wide, the mark included, and a WrapWidth of 60: in "ab cd ef" the
// break chances are 3 and then 6. Position 6 would end at 70, so the row is cut there, giving
// OffsetHeads {0, 6} and XHeads {0, 60}. Xs must still count from the start of the line.
void CyLineWrapper::CalcRowHeads(int32_t WrapWidth, const char16_t *Text, int32_t Count, const TyArrayOfInteger &dXs,
                                 const TyArrayOfInt64 &Xs, TyArrayOfInteger &OffsetHeads, TyArrayOfInt64 &XHeads) {
    OffsetHeads.assign(1, 0);
    XHeads.assign(1, 0);
    // Where the current row may be cut: just after its latest run of blanks. At -1 there is no
    // such place and the cut falls right before the position that overflows.
    int32_t pending = -1;
    // One pass over the positions: every position is looked at once, so the
    // cut ends whatever the widths are (a character wider than the whole
    // row simply gets a row of its own).
    for (int32_t i = 0; i <= Count; ++i) {
        if (Xs[i] + dXs[i + 1] - XHeads.back() > WrapWidth) {
            const int32_t head = pending >= 0 ? pending : i;
            OffsetHeads.push_back(head);
            XHeads.push_back(Xs[head]);
            // The old break chance lies at or before the new head, so it must not be used for the
            // new row.
            pending = -1;
        } else if (i < Count && IsWrapSpace(Text[i]) && (i + 1 == Count || !IsWrapSpace(Text[i + 1]))) {
            pending = i + 1;
        }
    }
}

// Continuing the example of CalcRowHeads: OffsetTails become {5, 8} and XTails {60, 30}, and Xs[8]
// changes from 80 to 20 with Ys[8] at one CharHeight. It changes Xs in place, so it may run only
// once per measurement.
void CyLineWrapper::CalcRowTails(int32_t CharHeight, int32_t Count, const TyArrayOfInteger &, TyArrayOfInt64 &Xs,
                                 TyArrayOfInteger &Ys, const TyArrayOfInteger &OffsetHeads,
                                 TyArrayOfInteger &OffsetTails, const TyArrayOfInt64 &XHeads, TyArrayOfInt64 &XTails) {
    const size_t rows = OffsetHeads.size();
    OffsetTails.assign(rows, 0);
    XTails.assign(rows, 0);
    // The tails are taken before the loop below rewrites Xs, because they need x values counted
    // from the start of the line.
    for (size_t r = 0; r + 1 < rows; ++r) {
        OffsetTails[r] = OffsetHeads[r + 1] - 1;
        XTails[r] = Xs[OffsetHeads[r + 1]] - XHeads[r];
    }
    OffsetTails[rows - 1] = Count;
    XTails[rows - 1] = Xs[Count + 1] - XHeads[rows - 1];
    Ys.assign(Xs.size(), 0);
    // With a single row Xs already counts from that row's head and Ys is all zero.
    if (rows < 2)
        return;
    size_t row = 0;
    for (int32_t j = 0; j <= Count + 1; ++j) {
        if (row + 1 < rows && OffsetHeads[row + 1] == j)
            ++row;
        Xs[j] -= XHeads[row];
        Ys[j] = int32_t(row) * CharHeight;
    }
}

// Uses the same measuring and the same CalcRowHeads as Wrap, so the count agrees with the rows
// Wrap lays out for equal arguments. Without wrapping nothing is measured.
int32_t CyLineWrapper::GetRowCount(bool TextWrap, const Ref<IxCanvas> &Canvas, int32_t, int32_t TabWidth,
                                   int32_t WrapWidth, const char16_t *Text, int32_t Count, int32_t) {
    if (!TextWrap)
        return 1;
    Ref<IyWrapInfo> info = New<CyWrapInfo>();
    Measure(Canvas, TabWidth, Text, Count, info);
    TyArrayOfInteger heads;
    TyArrayOfInt64 xheads;
    CalcRowHeads(WrapWidth, Text, Count, *info->getdXs(), *info->getXs(), heads, xheads);
    return int32_t(heads.size());
}

void CyLineWrapper::Wrap(bool TextWrap, const Ref<IxCanvas> &Canvas, int32_t CharHeight, int32_t TabWidth,
                         int32_t WrapWidth, const char16_t *Text, int32_t Count, int32_t,
                         const Ref<IyWrapInfo> &WrapInfo) {
    *WrapInfo->getCount() = Count;
    if (!TextWrap && Count > LongLineLength) {
        // Measured piece by piece as the window asks: the whole line never.
        CyWrapInfo &info = *WrapInfo.as<CyWrapInfo>();
        // ChunkXs starts with the one known start, x 0 of piece 0; EndX stays -1 until the last
        // piece has been measured.
        info.Windowed = true;
        info.Base = 0;
        info.ChunkXs.assign(1, 0);
        info.EndX = -1;
        int32_t h = 0, a = 0, d = 0;
        bool fixed = false;
        Canvas->FontExtent(h, a, d, info.CharWidth, fixed);
        // Empty arrays tell MeasureWindow that there is no window yet, so it can't take an old one
        // for a match.
        info.getXs()->clear();
        info.getdXs()->clear();
        info.getOffsetHeads()->assign(1, 0);
        info.getXHeads()->assign(1, 0);
        info.getYs()->assign(1, 0);
        info.getOffsetTails()->assign(1, Count);
        info.getXTails()->assign(1, info.getWidth());
        return;
    }
    Measure(Canvas, TabWidth, Text, Count, WrapInfo);
    TyArrayOfInteger &dXs = *WrapInfo->getdXs();
    TyArrayOfInt64 &Xs = *WrapInfo->getXs();
    if (TextWrap) {
        CalcRowHeads(WrapWidth, Text, Count, dXs, Xs, *WrapInfo->getOffsetHeads(), *WrapInfo->getXHeads());
        CalcRowTails(CharHeight, Count, dXs, Xs, *WrapInfo->getYs(), *WrapInfo->getOffsetHeads(),
                     *WrapInfo->getOffsetTails(), *WrapInfo->getXHeads(), *WrapInfo->getXTails());
        return;
    }
    WrapInfo->getOffsetHeads()->assign(1, 0);
    WrapInfo->getXHeads()->assign(1, 0);
    // One row: every position is on row 0, which one entry says.
    WrapInfo->getYs()->assign(1, 0);
    // The right edge of the end-of-line mark, so the row's width includes the mark.
    WrapInfo->getXTails()->assign(1, Xs[size_t(Count)] + dXs[size_t(Count) + 1]);
    WrapInfo->getOffsetTails()->assign(1, Count);
}

namespace {

// Measures piece K of a windowed line into dXs and Xs (entries as the
// canvas gives them, from the piece's own start) and notes the start of the
// next piece, or the line's width at its last piece.
int32_t MeasureChunk(const Ref<IxCanvas> &Canvas, int32_t TabWidth, const char16_t *Text, CyWrapInfo &Info, Int64 K,
                     TyArrayOfInteger &dXs, TyArrayOfInt64 &Xs) {
    // When count is a multiple of LongLineChunk, the last piece has no characters: n is 0 and only
    // the end-of-line mark is measured.
    const Int64 count = *Info.getCount();
    const Int64 head = K * LongLineChunk;
    const int32_t n = int32_t(std::min<Int64>(LongLineChunk, count - head));
    // The piece's start x is passed in so that tab stops fall where they would if the line were
    // measured whole.
    Canvas->TextExtent(reinterpret_cast<const QChar *>(Text + head), n, TabWidth, dXs, Xs, Info.ChunkXs[size_t(K)]);
    if (head + n == count)
        Info.EndX = Xs[size_t(n) + 1];
    // Appends only when K is the last known piece, so measuring a piece again adds no duplicate
    // start. The <= lets in the empty last piece of a line whose length is a multiple of
    // LongLineChunk.
    if (Int64(Info.ChunkXs.size()) == K + 1 && (K + 1) * LongLineChunk <= count)
        Info.ChunkXs.push_back(Xs[size_t(n)]);
    return n;
}

// Notes the start of the piece after the last one whose start is known:
// only its width is taken, unless it is the line's last piece, whose
// end-of-line mark MeasureChunk notes.
void MeasureNextChunkStart(const Ref<IxCanvas> &Canvas, int32_t TabWidth, const char16_t *Text, CyWrapInfo &Info,
                           TyArrayOfInteger &dXs, TyArrayOfInt64 &Xs) {
    const Int64 k = Int64(Info.ChunkXs.size()) - 1;
    const Int64 count = *Info.getCount();
    const Int64 head = k * LongLineChunk;
    if (head + LongLineChunk >= count) {
        MeasureChunk(Canvas, TabWidth, Text, Info, k, dXs, Xs);
        return;
    }
    // The result is used as the next piece's start, so it counts from the start of the line, with
    // the width of this piece already added.
    Info.ChunkXs.push_back(
        Canvas->TextWidth(reinterpret_cast<const QChar *>(Text + head), LongLineChunk, TabWidth, Info.ChunkXs.back()));
}

// Extends the piece starts until piece K's is known.
void MeasureChunksTo(const Ref<IxCanvas> &Canvas, int32_t TabWidth, const char16_t *Text, CyWrapInfo &Info, Int64 K) {
    TyArrayOfInteger dXs;
    TyArrayOfInt64 Xs;
    while (Int64(Info.ChunkXs.size()) <= K)
        MeasureNextChunkStart(Canvas, TabWidth, Text, Info, dXs, Xs);
}

} // namespace

// Places the window around positions PMin to PMax. If LongLineChunk were 1000, a count of 2500
// with both at 1200 would give pieces 0 to 2, and Xs would hold positions 0 to 2502. A negative
// PMin asks for no window.
void CyLineWrapper::MeasureWindow(const Ref<IxCanvas> &Canvas, int32_t TabWidth, const char16_t *Text, CyWrapInfo &Info,
                                  Int64 PMin, Int64 PMax) {
    if (!Info.Windowed || PMin < 0)
        return;
    const Int64 count = *Info.getCount();
    const Int64 last = count / LongLineChunk;
    PMin = std::clamp<Int64>(PMin, 0, count);
    PMax = std::clamp<Int64>(PMax, PMin, count);
    // A piece of margin on each side keeps small moves inside the window.
    const Int64 k0 = std::max<Int64>(0, PMin / LongLineChunk - 1);
    const Int64 k1 = std::min<Int64>(last, PMax / LongLineChunk + 1);
    TyArrayOfInt64 &xs = *Info.getXs();
    TyArrayOfInteger &dxs = *Info.getdXs();
    const Int64 end = std::min(count, (k1 + 1) * LongLineChunk);
    // Keeps the present window when it already reaches from the start of piece k0 to position end;
    // entry j of Xs stands for position Base + j.
    if (!xs.empty() && Info.Base <= k0 * LongLineChunk && Info.Base + Int64(xs.size()) > end)
        return;
    MeasureChunksTo(Canvas, TabWidth, Text, Info, k0);
    Info.Base = k0 * LongLineChunk;
    // The first entry is the start of piece k0. Each piece then skips its own entry 0, which is
    // the same position as the last entry of the piece before it.
    xs.assign(1, Info.ChunkXs[size_t(k0)]);
    dxs.assign(1, 0);
    TyArrayOfInteger pieceDXs;
    TyArrayOfInt64 pieceXs;
    for (Int64 k = k0; k <= k1; ++k) {
        const int32_t n = MeasureChunk(Canvas, TabWidth, Text, Info, k, pieceDXs, pieceXs);
        // At the line's end the end-of-line mark and the window's rest come
        // along, as for a line measured whole.
        const int32_t keep = k == last ? n + 2 : n;
        xs.insert(xs.end(), pieceXs.begin() + 1, pieceXs.begin() + 1 + keep);
        dxs.insert(dxs.end(), pieceDXs.begin() + 1, pieceDXs.begin() + 1 + keep);
    }
    // Measuring may have changed what is known of the width, so the row's tail is fetched again.
    Info.getXTails()->assign(1, Info.getWidth());
}

// Finds the piece under X and puts the window there. With ChunkXs {0, 7000, 14200} and an X of
// 8000, the first start beyond is entry 2, so piece 1 is taken. An X left of the line gives piece
// 0.
void CyLineWrapper::MeasureWindowAtX(const Ref<IxCanvas> &Canvas, int32_t TabWidth, const char16_t *Text,
                                     CyWrapInfo &Info, Int64 X) {
    if (!Info.Windowed)
        return;
    const Int64 last = *Info.getCount() / LongLineChunk;
    TyArrayOfInteger dXs;
    TyArrayOfInt64 Xs;
    // Stops at the first start beyond X or once the last piece's start is known, so only the part
    // of the line up to X is measured.
    while (Info.ChunkXs.back() <= X && Int64(Info.ChunkXs.size()) <= last)
        MeasureNextChunkStart(Canvas, TabWidth, Text, Info, dXs, Xs);
    const auto beyond = std::upper_bound(Info.ChunkXs.begin(), Info.ChunkXs.end(), X);
    const Int64 k = std::max<Int64>(0, Int64(beyond - Info.ChunkXs.begin()) - 1);
    MeasureWindow(Canvas, TabWidth, Text, Info, k * LongLineChunk,
                  std::min<Int64>(*Info.getCount(), k * LongLineChunk + LongLineChunk - 1));
}

// Returns the first position in First..Last whose x is greater than X, or -1 if there is none. The
// x values must not fall within the range, so on a wrapped line it has to stay inside one row. For
// x values 0, 10, 20, 30 and an X of 20 the answer is 3, as an equal x isn't beyond.
int32_t FindFirstXBeyond(int32_t First, int32_t Last, Int64 X, IyWrapInfo &Info) {
    // Binary search: a line may hold millions of positions.
    int32_t lo = First, hi = Last + 1;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (X < Info.X(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo <= Last ? lo : -1;
}

// The height is a divisor in most conversions below, so it is held at 1 or more.
CyLineMapper::CyLineMapper(TyEditorLayout *Layout, Int64 CharHeight)
    : _CharHeight(std::max<Int64>(1, CharHeight)), _Layout(Layout),
      _TextList(Layout ? Layout->getTextList() : nullptr) {
    _TextItems = _TextList ? _TextList->getTextItems() : nullptr;
}

bool CyLineMapper::IsRowMapped() { return _Layout->getIsRowMapped(); }

const Ref<IxTextItems> &CyLineMapper::Items() {
    // A load gives the document a new text list: follow the document's. A
    // list keeps its items, so they are asked for only when the list changed.
    if (_Layout) {
        Ref<IxTextListRD> list = _Layout->getTextList();
        if (list.get() != _TextList.get()) {
            // The items are fetched before the list is moved into _TextList, which leaves list
            // empty.
            _TextItems = list ? list->getTextItems() : nullptr;
            _TextList = std::move(list);
        }
    }
    return _TextItems;
}

Ref<IyY> CyLineMapper::LineRow2Y(const Ref<IyLineRow> &LineRow) {
    return New<CyY>(LineRow2YOf(LineOf(LineRow), RowOf(LineRow)));
}

Int64 CyLineMapper::LineRow2YOf(Int64 L, Int64 R) {
    // Items() has to come first, since it may replace _TextList, from which the anchor is read
    // below.
    const Int64 count = Items()->getCount();
    yAssert(L >= 1 && L <= count && R >= 0, "WRAP_LineMappers_y", __LINE__);
    const PxItem item = Items()->getItems(L);
    // A line with a row count of 0 has no valid row, so asking for its y fails here.
    yAssert(IsRowMapped() ? R <= item->getRowCount() - 1 : R == 0, "WRAP_LineMappers_y", __LINE__);
    if (!IsRowMapped())
        return (L - 1) * _CharHeight;
    const Int64 A = std::clamp<Int64>(_TextList->getAnchorLine(), 1, count);
    const Int64 N = _TextList->getAnchorRowCount();
    Int64 row;
    if (L < A)
        row = N + R - Items()->CalcRowCount(L, A - 1);
    else if (L == A)
        row = N + R;
    else
        row = N + Items()->CalcRowCount(A, L - 1) + R;
    return row * _CharHeight;
}

Ref<IyLineRow> CyLineMapper::Y2LineRow(const Ref<IyY> &Y) {
    const TyLineRowPair p = Y2LineRowOf(Y->getY());
    return MakeLineRow(p.Line, p.Row);
}

TyLineRowPair CyLineMapper::Y2LineRowOf(Int64 Y) {
    const Int64 y = std::max<Int64>(0, Y);
    if (!IsRowMapped()) {
        // Without a row map every line is one row and the last unfolded
        // line is the last line.
        return {std::min(y / _CharHeight + 1, Items()->getCount()), 0};
    }
    const Int64 count = Items()->getCount();
    const Int64 A = std::clamp<Int64>(_TextList->getAnchorLine(), 1, count);
    const Int64 N = _TextList->getAnchorRowCount();
    Int64 b = y / _CharHeight;
    if (b == N)
        return {A, 0};
    if (b < N) {
        b -= N;
        // Lines with no rows leave b unchanged and are passed over, here and in the loop below.
        for (Int64 n = A - 1; n >= 1; --n) {
            b += Items()->getItems(n)->getRowCount();
            if (b >= 0)
                return {n, b};
        }
        // Reached only if the lines above the anchor have fewer rows than N says, as b is at least
        // 0 before N is taken off.
        throw CyShouldNeverHappenException();
    }
    b -= N;
    for (Int64 n = A; n <= count; ++n) {
        const int32_t rows = Items()->getItems(n)->getRowCount();
        b -= rows;
        if (b < 0)
            return {n, b + rows};
    }
    // Below the last row the answer stays on the last unfolded one.
    const Ref<IyLineRow> last = _Layout->getLastUnfoldedLineRow();
    return {LineOf(last), RowOf(last)};
}

// Goes through y, so a step above the first row ends on the first row and a step past the end on
// the last.
Ref<IyLineRow> CyLineMapper::AddRow(const Ref<IyLineRow> &LineRow, Int64 dRow) {
    return Y2LineRow(New<CyY>(LineRow2Y(LineRow)->getY() + dRow * _CharHeight));
}

// Positive when LineRow2 lies below LineRow1. Both y values are multiples of _CharHeight, so the
// division is exact.
Int64 CyLineMapper::DiffRow(const Ref<IyLineRow> &LineRow1, const Ref<IyLineRow> &LineRow2) {
    return (LineRow2Y(LineRow2)->getY() - LineRow2Y(LineRow1)->getY()) / _CharHeight;
}

// Columns count from 1 and offsets from 0 within their row: offset 2 in a row whose head is 6 is
// column 9. The start of a line needs no wrap info and is answered first.
Ref<IxMarkupPoint> CyLineMapper::LineRowOffset2MarkupPoint(const Ref<IyLineRowOffset> &LineRowOffset) {
    const Int64 L = LineOf(LineRowOffset->getLineRow()), R = RowOf(LineRowOffset->getLineRow());
    const Int64 O = LineRowOffset->getOffset()->getOffset();
    if (R == 0 && O == 0)
        return _Layout->CreateMarkupPoint(1, int32_t(L));
    if (IsRowMapped()) {
        Ref<IyWrapInfo> info;
        _Layout->LineExtentWrap(New<CyLine>(L), -1, -1, info);
        const TyArrayOfInteger &heads = *info->getOffsetHeads();
        const Int64 r = std::clamp<Int64>(R, 0, Int64(heads.size()) - 1);
        return _Layout->CreateMarkupPoint(int32_t(O + heads[r] + 1), int32_t(L));
    }
    return _Layout->CreateMarkupPoint(int32_t(O + 1), int32_t(L));
}

Ref<IyLineRowOffset> CyLineMapper::MarkupPoint2LineRowOffset(const Ref<IxMarkupPoint> &MarkupPoint) {
    const Int64 C = MarkupPoint->getC(), L = MarkupPoint->getL();
    if (C == 1)
        return MakeLineRowOffset(L, 0, 0);
    if (IsRowMapped()) {
        Ref<IyWrapInfo> info;
        _Layout->LineExtentWrap(New<CyLine>(L), -1, -1, info);
        const TyArrayOfInteger &ys = *info->getYs();
        // An unwrapped line has a single entry in Ys, so the clamp puts all its columns on row 0.
        const Int64 p = std::clamp<Int64>(C - 1, 0, Int64(ys.size()) - 1);
        // Ys holds the row times the height the line was wrapped with, so this gives the row only
        // while that height equals _CharHeight.
        const Int64 R = ys[p] / _CharHeight;
        return MakeLineRowOffset(L, R, C - 1 - (*info->getOffsetHeads())[R]);
    }
    return MakeLineRowOffset(L, 0, C - 1);
}

Ref<IyX> CyLineMapper::Offset2X(const Ref<IyRow> &Row, const Ref<IyWrapInfo> &WrapInfo, const Ref<IyOffset> &Offset) {
    // The x of a row-relative offset, mirroring X2Offset.
    const TyArrayOfInteger &heads = *WrapInfo->getOffsetHeads();
    const Int64 r = std::clamp<Int64>(Row->getRow(), 0, Int64(heads.size()) - 1);
    // The highest position allowed is at least Count + 1, the right edge of the end-of-line mark;
    // larger offsets are held at the limit.
    const Int64 top = std::max<Int64>(Int64(*WrapInfo->getCount()) + 1, Int64(WrapInfo->getXs()->size()) - 2);
    const Int64 p = std::clamp<Int64>(heads[r] + std::max<Int64>(0, Offset->getOffset()), 0, top);
    return New<CyX>(WrapInfo->X(p));
}

// Gives the offset of the character under X. In a row with head 6, tail 8 and x values 0, 10, 20,
// an X of 15 finds position 8 as the first beyond it, so the offset is 8 - 6 - 1 = 1.
Ref<IyOffset> CyLineMapper::X2Offset(const Ref<IyRow> &Row, const Ref<IyWrapInfo> &WrapInfo, const Ref<IyX> &X) {
    const Int64 x = std::max<Int64>(0, X->getX());
    const TyArrayOfInteger &heads = *WrapInfo->getOffsetHeads();
    const TyArrayOfInteger &tails = *WrapInfo->getOffsetTails();
    const Int64 r = std::clamp<Int64>(Row->getRow(), 0, Int64(heads.size()) - 1);
    const int32_t H = heads[r], T = tails[r];
    // A windowed line is searched within its window, which holds X.
    int32_t first = H, last = T;
    if (const Ref<CyWrapInfo> info = WrapInfo.as<CyWrapInfo>(); info && info->Windowed && !info->getXs()->empty()) {
        first = int32_t(std::clamp<Int64>(info->Base, H, T));
        // The window's last entries can lie past the tail, so the range is cut at T.
        last = int32_t(std::clamp<Int64>(info->Base + Int64(info->getXs()->size()) - 1, first, T));
    }
    const int32_t k = FindFirstXBeyond(first, last, x, *WrapInfo);
    if (k >= 0)
        return New<CyOffset>(std::max(0, k - H - 1));
    // No position starts beyond X, so the offset is that of the row's tail.
    return New<CyOffset>(std::max(0, T - H));
}
