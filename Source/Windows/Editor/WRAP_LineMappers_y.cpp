#include "Windows/Editor/WRAP_LineMappers_y.h"

#include "Collections/Assert_y.h"
#include "Windows/Editor/Editor_xT.h"

#include <algorithm>

namespace {

bool IsWrapSpace(char16_t Ch) { return Ch == u' ' || Ch == u'\t'; }

void Measure(const Ref<IxCanvas> &Canvas, int32_t TabWidth, const char16_t *Text, int32_t Count,
             const Ref<IyWrapInfo> &WrapInfo) {
    Canvas->TextExtent(reinterpret_cast<const QChar *>(Text), Count, TabWidth, *WrapInfo->getdXs(),
                       *WrapInfo->getXs());
}

}  // namespace

void CyLineWrapper::CalcRowHeads(int32_t WrapWidth, const char16_t *Text, int32_t Count, const TyArrayOfInteger &dXs,
                                 const TyArrayOfInteger &Xs, TyArrayOfInteger &OffsetHeads,
                                 TyArrayOfInteger &XHeads) {
    OffsetHeads.assign(1, 0);
    XHeads.assign(1, 0);
    int32_t pending = -1;
    // One pass over the positions: every position is looked at once, so the
    // cut ends whatever the widths are (a character wider than the whole
    // row simply gets a row of its own).
    for (int32_t i = 0; i <= Count; ++i) {
        if (Int64(Xs[i]) + dXs[i + 1] - XHeads.back() > WrapWidth) {
            const int32_t head = pending >= 0 ? pending : i;
            OffsetHeads.push_back(head);
            XHeads.push_back(Xs[head]);
            pending = -1;
        } else if (i < Count && IsWrapSpace(Text[i]) && (i + 1 == Count || !IsWrapSpace(Text[i + 1]))) {
            pending = i + 1;
        }
    }
}

void CyLineWrapper::CalcRowTails(int32_t CharHeight, int32_t Count, const TyArrayOfInteger &, TyArrayOfInteger &Xs,
                                 TyArrayOfInteger &Ys, const TyArrayOfInteger &OffsetHeads,
                                 TyArrayOfInteger &OffsetTails, const TyArrayOfInteger &XHeads,
                                 TyArrayOfInteger &XTails) {
    const size_t rows = OffsetHeads.size();
    OffsetTails.assign(rows, 0);
    XTails.assign(rows, 0);
    for (size_t r = 0; r + 1 < rows; ++r) {
        OffsetTails[r] = OffsetHeads[r + 1] - 1;
        XTails[r] = Xs[OffsetHeads[r + 1]] - XHeads[r];
    }
    OffsetTails[rows - 1] = Count;
    XTails[rows - 1] = Xs[Count + 1] - XHeads[rows - 1];
    Ys.assign(Xs.size(), 0);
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

int32_t CyLineWrapper::GetRowCount(bool TextWrap, const Ref<IxCanvas> &Canvas, int32_t, int32_t TabWidth,
                                   int32_t WrapWidth, const char16_t *Text, int32_t Count, int32_t) {
    if (!TextWrap)
        return 1;
    Ref<IyWrapInfo> info = New<CyWrapInfo>();
    Measure(Canvas, TabWidth, Text, Count, info);
    TyArrayOfInteger heads, xheads;
    CalcRowHeads(WrapWidth, Text, Count, *info->getdXs(), *info->getXs(), heads, xheads);
    return int32_t(heads.size());
}

void CyLineWrapper::Wrap(bool TextWrap, const Ref<IxCanvas> &Canvas, int32_t CharHeight, int32_t TabWidth,
                         int32_t WrapWidth, const char16_t *Text, int32_t Count, int32_t,
                         const Ref<IyWrapInfo> &WrapInfo) {
    Measure(Canvas, TabWidth, Text, Count, WrapInfo);
    TyArrayOfInteger &dXs = *WrapInfo->getdXs();
    TyArrayOfInteger &Xs = *WrapInfo->getXs();
    if (TextWrap) {
        CalcRowHeads(WrapWidth, Text, Count, dXs, Xs, *WrapInfo->getOffsetHeads(), *WrapInfo->getXHeads());
        CalcRowTails(CharHeight, Count, dXs, Xs, *WrapInfo->getYs(), *WrapInfo->getOffsetHeads(),
                     *WrapInfo->getOffsetTails(), *WrapInfo->getXHeads(), *WrapInfo->getXTails());
        return;
    }
    WrapInfo->getOffsetHeads()->assign(1, 0);
    WrapInfo->getXHeads()->assign(1, 0);
    WrapInfo->getYs()->assign(Xs.size(), 0);
    WrapInfo->getXTails()->assign(1, Xs[Count] + dXs[Count + 1]);
    WrapInfo->getOffsetTails()->assign(1, Count);
}

int32_t FindFirstXBeyond(int32_t First, int32_t Last, Int64 X, const TyArrayOfInteger &Xs) {
    for (int32_t k = First; k <= Last; ++k)
        if (X < Xs[k])
            return k;
    return -1;
}

CyLineMapper::CyLineMapper(TxEditor *Editor, const Ref<IxTextListRD> &TextList, Int64 CharHeight)
    : _CharHeight(std::max<Int64>(1, CharHeight)), _Editor(Editor),
      _TextItems(TextList ? TextList->getTextItems() : nullptr),
      _TextList(TextList) {}

bool CyLineMapper::IsRowMapped() { return _Editor->getIsRowMapped(); }

Ref<IxTextItems> CyLineMapper::Items() {
    // A load gives the document a new text list: follow the editor's.
    if (_Editor) {
        _TextList = _Editor->getTextList();
        _TextItems = _TextList->getTextItems();
    }
    return _TextItems;
}

Ref<IyY> CyLineMapper::LineRow2Y(const Ref<IyLineRow> &LineRow) {
    const Int64 L = LineOf(LineRow), R = RowOf(LineRow);
    const Int64 count = Items()->getCount();
    yAssert(L >= 1 && L <= count && R >= 0, "WRAP_LineMappers_y", __LINE__);
    const PxItem item = Items()->getItems(L);
    yAssert(IsRowMapped() ? R <= item->RowCount - 1 : R == 0, "WRAP_LineMappers_y", __LINE__);
    if (!IsRowMapped())
        return New<CyY>((L - 1) * _CharHeight);
    const Int64 A = std::clamp<Int64>(_TextList->getAnchorLine(), 1, count);
    const Int64 N = _TextList->getAnchorRowCount();
    Int64 row;
    if (L < A)
        row = N + R - Items()->CalcRowCount(L, A - 1);
    else if (L == A)
        row = N + R;
    else
        row = N + Items()->CalcRowCount(A, L - 1) + R;
    return New<CyY>(row * _CharHeight);
}

Ref<IyLineRow> CyLineMapper::Y2LineRow(const Ref<IyY> &Y) {
    const Int64 y = std::max<Int64>(0, Y->getY());
    if (!IsRowMapped()) {
        const Int64 last = LineOf(_Editor->getLastUnfoldedLineRow());
        return MakeLineRow(std::min(y / _CharHeight + 1, last), 0);
    }
    const Int64 count = Items()->getCount();
    const Int64 A = std::clamp<Int64>(_TextList->getAnchorLine(), 1, count);
    const Int64 N = _TextList->getAnchorRowCount();
    Int64 b = y / _CharHeight;
    if (b == N)
        return MakeLineRow(A, 0);
    if (b < N) {
        b -= N;
        for (Int64 n = A - 1; n >= 1; --n) {
            b += Items()->getItems(n)->RowCount;
            if (b >= 0)
                return MakeLineRow(n, b);
        }
        throw CyShouldNeverHappenException();
    }
    b -= N;
    for (Int64 n = A; n <= count; ++n) {
        const int32_t rows = Items()->getItems(n)->RowCount;
        b -= rows;
        if (b < 0)
            return MakeLineRow(n, b + rows);
    }
    return _Editor->getLastUnfoldedLineRow();
}

Ref<IyLineRow> CyLineMapper::AddRow(const Ref<IyLineRow> &LineRow, Int64 dRow) {
    return Y2LineRow(New<CyY>(LineRow2Y(LineRow)->getY() + dRow * _CharHeight));
}

Int64 CyLineMapper::DiffRow(const Ref<IyLineRow> &LineRow1, const Ref<IyLineRow> &LineRow2) {
    return (LineRow2Y(LineRow2)->getY() - LineRow2Y(LineRow1)->getY()) / _CharHeight;
}

Ref<IxMarkupPoint> CyLineMapper::LineRowOffset2MarkupPoint(const Ref<IyLineRowOffset> &LineRowOffset) {
    const Int64 L = LineOf(LineRowOffset->getLineRow()), R = RowOf(LineRowOffset->getLineRow());
    const Int64 O = LineRowOffset->getOffset()->getOffset();
    if (R == 0 && O == 0)
        return _Editor->CreateMarkupPoint(1, int32_t(L));
    if (IsRowMapped()) {
        Ref<IyWrapInfo> info;
        _Editor->LineExtentWrap(New<CyLine>(L), 0, 0, info);
        const TyArrayOfInteger &heads = *info->getOffsetHeads();
        const Int64 r = std::clamp<Int64>(R, 0, Int64(heads.size()) - 1);
        return _Editor->CreateMarkupPoint(int32_t(O + heads[r] + 1), int32_t(L));
    }
    return _Editor->CreateMarkupPoint(int32_t(O + 1), int32_t(L));
}

Ref<IyLineRowOffset> CyLineMapper::MarkupPoint2LineRowOffset(const Ref<IxMarkupPoint> &MarkupPoint) {
    const Int64 C = MarkupPoint->getC(), L = MarkupPoint->getL();
    if (C == 1)
        return MakeLineRowOffset(L, 0, 0);
    if (IsRowMapped()) {
        Ref<IyWrapInfo> info;
        _Editor->LineExtentWrap(New<CyLine>(L), 0, 0, info);
        const TyArrayOfInteger &ys = *info->getYs();
        const Int64 p = std::clamp<Int64>(C - 1, 0, Int64(ys.size()) - 1);
        const Int64 R = ys[p] / _CharHeight;
        return MakeLineRowOffset(L, R, C - 1 - (*info->getOffsetHeads())[R]);
    }
    return MakeLineRowOffset(L, 0, C - 1);
}

Ref<IyX> CyLineMapper::Offset2X(const Ref<IyRow> &Row, const Ref<IyWrapInfo> &WrapInfo, const Ref<IyOffset> &Offset) {
    // The x of a row-relative offset, mirroring X2Offset.
    const TyArrayOfInteger &heads = *WrapInfo->getOffsetHeads();
    const TyArrayOfInteger &xs = *WrapInfo->getXs();
    const Int64 r = std::clamp<Int64>(Row->getRow(), 0, Int64(heads.size()) - 1);
    const Int64 p = std::clamp<Int64>(heads[r] + std::max<Int64>(0, Offset->getOffset()), 0, Int64(xs.size()) - 2);
    return New<CyX>(xs[p]);
}

Ref<IyOffset> CyLineMapper::X2Offset(const Ref<IyRow> &Row, const Ref<IyWrapInfo> &WrapInfo, const Ref<IyX> &X) {
    const Int64 x = std::max<Int64>(0, X->getX());
    const TyArrayOfInteger &heads = *WrapInfo->getOffsetHeads();
    const TyArrayOfInteger &tails = *WrapInfo->getOffsetTails();
    const Int64 r = std::clamp<Int64>(Row->getRow(), 0, Int64(heads.size()) - 1);
    const int32_t H = heads[r], T = tails[r];
    const int32_t k = FindFirstXBeyond(H, T, x, *WrapInfo->getXs());
    if (k >= 0)
        return New<CyOffset>(std::max(0, k - H - 1));
    return New<CyOffset>(std::max(0, T - H));
}
