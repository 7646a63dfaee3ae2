// The editor's colouring rescans: the whole text, the lines an edit or a
// highlighter block changed, and lines whose scanned states an edit kept.
#include "Windows/Editor/Editor_xT.h"

#include "Syntax/LongLinePoints_y.h"
#include "Text/TextTasks_y.h"

#include <algorithm>

namespace {

constexpr int32_t PanicLength = 10000000;

Ref<IxTextList> Writable(const Ref<IxTextListRD> &List) { return List.as<IxTextList>(); }

} // namespace

void TxEditor::UpdateNonVisualHighlighter() {
    Ref<IxTextList> list = Writable(getTextList());
    Int64 totalDelta = 0;
    _LineColoring->UpdateAllLines__PARALLEL__(totalDelta);
    list->setTotalDelta(int32_t(totalDelta));
    Ref<IxTextItems> items = getTextItems();
    const Int64 count = items->getCount();
    items->NoteStatesChanged(1, count);
    int32_t panic = 0;
    for (Int64 L = 1; L <= count; ++L) {
        const PxItem item = items->getItems(L);
        item->setPanic(item->TextUTF16.Count >= PanicLength ? 1 : 0);
        panic += item->getPanic();
    }
    list->setTotalPanic(panic);
    if (OnTextCG)
        OnTextCG(this, 1, int32_t(count));
}

TyLinesMovedFacts TxEditor::PrepareLinesMoved__THREAD_SAFE__(TxTextList &Lines, Int64 UniqueIDsFrom) {
    TyLinesMovedFacts facts;
    const Ref<IxTextItems> items = Lines.getTextItems();
    const Int64 count = items->getCount();
    Int64 delta = 0, rows = 0;
    int32_t panic = 0, mostRows = 0;
    // Lines made at once share few states: each is looked up when it changes.
    uint32_t number = 0;
    TyLineState state = LineStateTable::Of(number);
    PxItem item = count > 0 ? items->getItems(1) : nullptr;
    for (Int64 l = 1; l <= count; ++l, ++item) {
        if (UniqueIDsFrom != 0)
            item->UniqueID = UniqueIDsFrom + (l - 1);
        const int32_t units = item->TextUTF16.Count;
        if (const uint8_t mark = units >= PanicLength ? 1 : 0; LineStateTable::Of(item->StateNumber).Panic != mark)
            item->setPanic(mark);
        if (item->StateNumber != number) {
            number = item->StateNumber;
            state = LineStateTable::Of(number);
        }
        delta += state.Delta;
        rows += state.RowCount;
        panic += state.Panic;
        mostRows = std::max(mostRows, state.RowCount);
        if (units >= TyLongLinePoints::cLongLine)
            facts.LongLines.push_back(int32_t(l));
    }
    Lines.setTotalDelta(int32_t(delta));
    Lines.setTotalRowCount(rows);
    Lines.setTotalPanic(panic);
    facts.Prepared = true;
    facts.Lines = count;
    facts.UniqueIDsFrom = UniqueIDsFrom;
    facts.RowsAtMostOne = mostRows <= 1;
    return facts;
}

void TxEditor::UpdateHighlighterAfterBlock() {
    const int32_t count = int32_t(getTextItems()->getCount());
    const int32_t lMin = std::clamp(_Edit.HighlighterDirtyMin, 1, std::max(count, 1));
    const int32_t lMax = std::clamp(count - _Edit.HighlighterDirtyFromEnd, lMin, std::max(count, 1));
    const bool dirty = _Edit.HighlighterDirtyMin >= 0 && count > 0;
    _Edit.HighlighterDirtyMin = -1;
    _Edit.HighlighterDirtyFromEnd = 0;
    if (!dirty)
        return;
    int32_t aMin = lMin, aMax = lMax;
    UpdateNonVisualHighlighter(lMin, lMax, aMin, aMax);
    // Lines the rescan reached beyond the block's own (a comment opened or
    // closed) are shown anew too.
    if (aMax > lMax)
        RepaintAfterText(lMax + 1, aMax, false);
}

void TxEditor::UpdateNonVisualHighlighter(int32_t LMin, int32_t LMax, int32_t &ActualLMin, int32_t &ActualLMax) {
    ActualLMin = LMin;
    ActualLMax = LMax;
    Ref<IxTextItems> items = getTextItems();
    if (_UpdateXMLHighlighter > 0) {
        const int32_t fromEnd = int32_t(items->getCount()) - LMax;
        if (_Edit.HighlighterDirtyMin < 0) {
            _Edit.HighlighterDirtyMin = LMin;
            _Edit.HighlighterDirtyFromEnd = fromEnd;
        } else {
            _Edit.HighlighterDirtyMin = std::min(_Edit.HighlighterDirtyMin, LMin);
            _Edit.HighlighterDirtyFromEnd = std::min(_Edit.HighlighterDirtyFromEnd, fromEnd);
        }
        return;
    }
    Ref<IxTextList> list = Writable(getTextList());
    const Int64 count = items->getCount();
    // Lines prepared as they were made, now every line: their marks are set,
    // their sums kept, their long lines known.
    const TyLinesMovedFacts *const moved = LMin == 1 && LMax == count ? MovedInFacts() : nullptr;
    int32_t totalPanic = list->getTotalPanic();
    // The records of the range lie one after the other.
    const PxItem records = LMin <= LMax ? items->getItems(LMin) : nullptr;
    for (int32_t i = LMin; !moved && i <= LMax; ++i) {
        const PxItem item = records + (i - LMin);
        const uint8_t panic = item->TextUTF16.Count >= PanicLength ? 1 : 0;
        totalPanic += int32_t(panic) - int32_t(item->getPanic());
        item->setPanic(panic);
    }
    Int64 totalDelta = list->getTotalDelta();
    if (_Edit.TextScanned && moved) {
        items->NoteStatesChanged(LMin, LMax);
        for (const int32_t l : moved->LongLines)
            ActualLMax = std::max(ActualLMax, int32_t(RescanLines(*_LineColoring, *items, l, l, totalDelta)));
    } else if (_Edit.TextScanned) {
        items->NoteStatesChanged(LMin, LMax);
        for (int32_t l = LMin; l <= LMax; ++l)
            if (records[l - LMin].TextUTF16.Count >= TyLongLinePoints::cLongLine)
                ActualLMax = std::max(ActualLMax, int32_t(RescanLines(*_LineColoring, *items, l, l, totalDelta)));
    } else if (Int64(LMax - LMin + 1) * 2 >= count && TasksForLines(count) > 1) {
        // Most lines of a long text changed (a whole text replaced, a name
        // renamed throughout): they are scanned as a load scans them, in
        // parallel. The lines after the range changed only when the state
        // at the head of the first of them did.
        const PxItem next = LMax < count ? items->getItems(LMax + 1) : nullptr;
        const uint32_t nextState = next ? next->StateNumber : 0;
        totalDelta = 0;
        _LineColoring->UpdateAllLines__PARALLEL__(totalDelta);
        items->NoteStatesChanged(1, count);
        ActualLMax = !next || next->StateNumber == nextState ? LMax : int32_t(count);
    } else {
        ActualLMax = int32_t(RescanLines(*_LineColoring, *items, LMin, LMax, totalDelta));
    }
    list->setTotalDelta(int32_t(totalDelta));
    list->setTotalPanic(totalPanic);
    if (OnTextCG)
        OnTextCG(this, ActualLMin, ActualLMax);
}

// The saved states and depth changes of the lines stand; their lengths
// (panic) are taken anew, and a long line is scanned from its
// head's state, which also renews its restart points after the edit (the
// scan stops where it meets one that holds).
void TxEditor::UpdateKeptLines(std::span<const TxEditedLine> Lines, int32_t &ActualLMax) {
    const Ref<IxTextItems> items = getTextItems();
    const Ref<IxTextList> list = Writable(getTextList());
    int32_t totalPanic = list->getTotalPanic();
    Int64 totalDelta = list->getTotalDelta();
    const int32_t lMin = Lines.front().Line, lMax = Lines.back().Line;
    ActualLMax = lMax;
    for (const TxEditedLine &l : Lines) {
        const PxItem item = items->getItems(l.Line);
        const uint8_t panic = item->TextUTF16.Count >= PanicLength ? 1 : 0;
        totalPanic += int32_t(panic) - int32_t(item->getPanic());
        item->setPanic(panic);
        if (item->TextUTF16.Count >= TyLongLinePoints::cLongLine)
            ActualLMax = std::max(ActualLMax, int32_t(RescanLines(*_LineColoring, *items, l.Line, l.Line, totalDelta)));
    }
    list->setTotalDelta(int32_t(totalDelta));
    list->setTotalPanic(totalPanic);
    if (OnTextCG)
        OnTextCG(this, lMin, ActualLMax);
}
