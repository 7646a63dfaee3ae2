#include "Windows/Editor/FoldingServices_y.h"

#include "Drawing/Canvas_xT.h"
#include "Text/MarkupDocument_xI.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/Filetype_y.h"
#include "XML/XMLFootprint_y.h"
#include "XML/XMLFront_y.h"
#include "XML/XMLParser_xT.h"

#include <algorithm>
#include <vector>

namespace {
// Nodes opened on a line after its lowest point and still open at its end.
int32_t OpenAtEnd(PxItem Item) { return Item->getDelta() - Item->getDeltaMin(); }

Ref<IyXMLFront> NewFront(TxEditor *Editor) {
    Ref<IxXMLParser> parser = Editor->getXMLParser();
    if (!parser)
        parser = New<TxXMLParser>();
    return New<CyXMLFront>(parser);
}

// The text block folding runs its line changes in: one repaint at its end.
TyEditorBlockUpdateScope FoldingBlock(TxEditor *Editor) {
    return {Editor, {TxEditorBlockUpdate::BlockUpdateText}, QStringLiteral("Folding")};
}
} // namespace

bool IsLineFoldable(const Ref<IxTextItems> &TextItems, int32_t L) {
    if (L < 1 || L >= TextItems->getCount())
        return false;
    const int32_t n = OpenAtEnd(TextItems->getItems(L));
    if (n <= 0)
        return false;
    if (n >= 2)
        return true;
    // The one node open at the end is a text run that goes on below.
    return (TextItems->getItems(L + 1)->getStackG() & 31) != +TyXMLParserGroup::TEXT;
}

bool FindFoldEnd(TxEditor *, const Ref<IxTextListRD> &TextList, int32_t L, int32_t &FoldEnd, int32_t &Depth) {
    const Ref<IxTextItems> items = TextList->getTextItems();
    const int32_t last = int32_t(items->getCount());
    Depth = OpenAtEnd(items->getItems(L));
    for (int32_t e = L + 1; e < last; ++e) {
        const PxItem item = items->getItems(e);
        if (Depth + item->getDeltaMin() < 1) {
            FoldEnd = e;
            return true;
        }
        Depth += item->getDelta();
    }
    FoldEnd = last;
    return false;
}

int32_t FindFoldLeftover(TxEditor *Editor, const Ref<IxTextListRD> &TextList, int32_t E, int32_t Depth) {
    const Ref<IxTextItems> items = TextList->getTextItems();
    const PxItem item = items->getItems(E);
    const TyXMLFrontEntries entries = NewFront(Editor)->GetLPlusMinusRPlusMinus(item, E == items->getCount(), E);
    for (int32_t k = 0; k < entries.getCount(); ++k) {
        if (entries.PlusMinus[k] == u'+') {
            ++Depth;
        } else if (Depth == 1) {
            return k == 0 ? 1 : entries.Chars->getValues(k - 1);
        } else {
            --Depth;
        }
    }
    return 0;
}

CyFoldingService::CyFoldingService(TxEditor *Editor) : _Editor(Editor) {}

Ref<IxTextListRD> CyFoldingService::getTextList() { return _Editor->getTextList(); }

PxItem CyFoldingService::Item(int32_t L) { return _Editor->getTextItems()->getItems(L); }

int32_t CyFoldingService::getLineCount() { return int32_t(_Editor->getTextItems()->getCount()); }

void CyFoldingService::SetRowCount(int32_t L, int32_t RowCount) {
    const Ref<IxTextList> list = getTextList().as<IxTextList>();
    const PxItem item = Item(L);
    const int32_t d = RowCount - item->getRowCount();
    item->setRowCount(RowCount);
    if (L < list->getAnchorLine())
        list->setAnchorRowCount(list->getAnchorRowCount() + d);
    list->setTotalRowCount(list->getTotalRowCount() + d);
}

bool CyFoldingService::getLineIsFoldable(int32_t L) { return IsLineFoldable(_Editor->getTextItems(), L); }

bool CyFoldingService::getLineIsFolded(int32_t L) { return Item(L)->getFoldCount() > 0; }

bool CyFoldingService::getLineIsVisible(int32_t L) { return Item(L)->getRowCount() > 0; }

int32_t CyFoldingService::GetFoldEnd(int32_t L) {
    if (!getLineIsFoldable(L))
        return -1;
    int32_t end, depth;
    FindFoldEnd(_Editor, getTextList(), L, end, depth);
    return end;
}

int32_t CyFoldingService::GetFoldLeftover(int32_t L) {
    if (!getLineIsFoldable(L))
        return 0;
    int32_t end, depth;
    if (!FindFoldEnd(_Editor, getTextList(), L, end, depth))
        return 0;
    return FindFoldLeftover(_Editor, getTextList(), end, depth);
}

void CyFoldingService::FoldLine(int32_t L) {
    if (!getLineIsFoldable(L) || getLineIsFolded(L))
        return;
    int32_t end, depth;
    // A fold that reaches the last line hides up to it.
    FindFoldEnd(_Editor, getTextList(), L, end, depth);
    const PxItem item = Item(L);
    item->setFoldCount(end - L);
    item->setFoldLeftover(FindFoldLeftover(_Editor, getTextList(), end, depth));
    for (int32_t i = L + 1; i <= end; ++i)
        SetRowCount(i, 0);
    MoveSelectionOutOfFoldedLines();
    Update();
}

void CyFoldingService::UnfoldLine(int32_t L) {
    if (!getLineIsFoldable(L) || !getLineIsFolded(L))
        return;
    {
        const Ref<IxCanvas> canvas = _Editor->getCanvas();
        TxCanvasPaint paint(canvas.get(), {TxGDI::xFont}, false);
        const int32_t last = L + Item(L)->getFoldCount();
        // A nested fold stays folded: its first line shows, its hidden lines
        // are skipped.
        for (int32_t i = L + 1; i <= last; i += Item(i)->getFoldCount() + 1) {
            SetRowCount(i, 1);
            _Editor->CalcRowCount__TWENTY__SLOW__(i);
        }
    }
    const PxItem item = Item(L);
    item->setFoldCount(0);
    item->setFoldLeftover(0);
    Update();
}

void CyFoldingService::ToggleLine(int32_t L) {
    if (getLineIsFolded(L))
        UnfoldLine(L);
    else
        FoldLine(L);
}

void CyFoldingService::MoveSelectionOutOfFoldedLines() {
    const auto moveUp = [this](int32_t &C, int32_t &L) {
        if (getLineIsVisible(L))
            return false;
        while (!getLineIsVisible(L)) {
            if (--L < 1)
                throw CyShouldNeverHappenException();
        }
        C = _Editor->getMarkupDocument()->getTailOfLine(L);
        return true;
    };
    int32_t c1 = _Editor->getCharOffset(), l1 = _Editor->getLine();
    int32_t c2 = _Editor->getCharOffset2(), l2 = _Editor->getLine2();
    const bool moved1 = moveUp(c1, l1);
    const bool moved2 = moveUp(c2, l2);
    if (moved1 || moved2)
        _Editor->ExecMoveSelectionTo(c1, l1, c2, l2);
}

// Runs before every edit, a rename's million included: a plain vector, empty
// and unallocated in the usual case, in place of a set object made each time.
void CyFoldingService::UnfoldLinesContainingSelection(bool DuringEdit) {
    std::vector<int32_t> lines;
    for (int32_t l : {_Editor->getLine1(), _Editor->getLine2()}) {
        if (l < 1 || l > getLineCount())
            continue;
        while (l > 1 && !getLineIsVisible(l)) {
            --l;
            if (getLineIsFolded(l))
                lines.push_back(l);
        }
        if (DuringEdit && getLineIsFolded(l))
            lines.push_back(l);
    }
    if (lines.empty())
        return;
    // Each line once, from the top, as a set of lines gives them.
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    TyEditorBlockUpdateScope block = FoldingBlock(_Editor);
    for (const int32_t l : lines)
        UnfoldLine(l);
    block.Done();
}

Ref<IyFastIntegerClub> CyFoldingService::GetFoldLines(const Ref<IxMarkupPoint> &MarkupPoint) {
    const Ref<IyFastIntegerClub> lines = New<CyFastIntegerClub>();
    const TyXMLFrontEntries path = NewFront(_Editor)->GetPathHeadToCursor_FASTER_(
        -1, false, _Editor->getTextItems(), int32_t(MarkupPoint->getLinepos()), int32_t(MarkupPoint->getLine()), -1);
    for (int32_t k = 0; k < path.getCount(); ++k)
        lines->setIsMember(path.Lines->getValues(k), true);
    return lines;
}

bool CyFoldingService::GetFoldCurrent(const Ref<IyFastIntegerClub> &FoldLines, bool MustBeUnfolded,
                                      int32_t &FoldCurrentBegin, int32_t &FoldCurrentEnd) {
    for (int32_t i = FoldLines->getCount() - 1; i >= 0; --i) {
        const int32_t l = FoldLines->getValues(i);
        if (getLineIsFoldable(l) && !(MustBeUnfolded && getLineIsFolded(l))) {
            FoldCurrentBegin = l;
            FoldCurrentEnd = GetFoldEnd(l);
            return true;
        }
    }
    return false;
}

void CyFoldingService::Update() {
    _Editor->UpdateVisualCaret();
    _Editor->UpdateVisualScrollBars(nullptr);
    // Row counts changed: every row from the fold down moved. The window is
    // invalidated, not the canvas: a new canvas would lose the scroll offset.
    _Editor->update();
}

bool CyFoldingService::getCanExecute(TyFoldingOperation Operation, TyFoldingSelection Selection,
                                     const Ref<IxMarkupPoint> &MarkupPoint) {
    const Ref<IyFiletype> filetype = _Editor->getFiletypeRecord();
    if (!filetype || filetype->getID() != TyFiletypeID::idXML)
        return false;
    if (Selection == TyFoldingSelection::fsAll)
        return true;
    if (!MarkupPoint)
        return false;
    const int32_t l = int32_t(MarkupPoint->getLine());
    if (!getLineIsFoldable(l))
        return false;
    return getLineIsFolded(l) == (Operation == TyFoldingOperation::foUnfoldDeep);
}

void CyFoldingService::Execute(TyFoldingOperation Operation, TyFoldingSelection Selection,
                               const Ref<IxMarkupPoint> &MarkupPoint) {
    if (!getCanExecute(Operation, Selection, MarkupPoint))
        return;
    ExecuteOn(Operation, Selection, MarkupPoint);
    // Rows came or went above and below the caret: its line is brought into
    // view again once they are counted anew. (Without a point the service
    // is stopping: the view is left alone.)
    if (!MarkupPoint)
        return;
    MoveSelectionOutOfFoldedLines();
    _Editor->UpdateVisualScrollBars(nullptr);
    _Editor->EnsureCaretIsVisible();
    Update();
}

void CyFoldingService::ExecuteOn(TyFoldingOperation Operation, TyFoldingSelection Selection,
                                 const Ref<IxMarkupPoint> &MarkupPoint) {
    const int32_t count = getLineCount();
    if (Selection == TyFoldingSelection::fsAll) {
        TyEditorBlockUpdateScope block = FoldingBlock(_Editor);
        if (Operation == TyFoldingOperation::foUnfoldDeep) {
            for (int32_t l = 1; l <= count; ++l)
                UnfoldLine(l);
            block.Done();
            return;
        }
        // The root element's line stays open so that its children show. The
        // walk up ends at line 1: without a root element, or without a
        // foldable line at or above it, nothing is folded.
        int32_t r = 0;
        if (const Ref<IyXMLFootprint> footprint = _Editor->getFiletypeRecord()->getAsXML())
            r = std::min(footprint->getRootElementLine(), count);
        while (r >= 1 && !getLineIsFoldable(r))
            --r;
        if (r < 1) {
            block.Done();
            return;
        }
        for (int32_t l = 1; l <= count; ++l)
            if (l != r)
                FoldLine(l);
        const Ref<IxTextList> list = getTextList().as<IxTextList>();
        list->setAnchorLine(1);
        list->setAnchorRowCount(0);
        block.Done();
        return;
    }
    int32_t begin, end;
    const bool fold = Operation == TyFoldingOperation::foFoldDeep;
    if (!GetFoldCurrent(GetFoldLines(MarkupPoint), fold, begin, end))
        return;
    for (int32_t l = begin; l <= end; ++l)
        fold ? FoldLine(l) : UnfoldLine(l);
}

void CyFoldingService::Stop() { Execute(TyFoldingOperation::foUnfoldDeep, TyFoldingSelection::fsAll, nullptr); }
