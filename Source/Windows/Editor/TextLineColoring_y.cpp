/*
 * Hands out each line as a single run: First loads its text and Next ends it. Both colourings
 * share the helpers below, which give every item a delta of 0 and mark its stacks as not scanned.
 */
#include "Windows/Editor/TextLineColoring_y.h"

#include "Drawing/ThemeRenderer_y.h"
#include "Windows/Editor/Editor_xT.h"

namespace {

void PlainScan(PxItem Item, Int64 &StackG, Int64 &StackS) {
    Item->setDeltas(0, cNotScanned, cNotScanned);
    StackG = cNotScanned;
    StackS = cNotScanned;
}

void PlainUpdateAll(const Ref<IxTextItems> &TextItems, Int64 &TotalDelta) {
    const Int64 count = TextItems->getCount();
    // Items are numbered from 1, so the loop includes count.
    for (Int64 i = 1; i <= count; ++i)
        TextItems->getItems(i)->setDelta(0);
    TotalDelta = 0;
}

} // namespace

void CyTextLineColoring::First(int32_t Line, bool, Int64, Int64) {
    _IsDone = false;
    const PxItem item = _TextItems->getItems(Line);
    // _Units is a member because _Text is read after this call, through getItemText; whatever
    // LineText stored there has to last until the next First.
    _Text = LineText(item, _Units);
    _Count = _Units.Count;
}

void CyTextLineColoring::ScanUntilEndOfLine(PxItem Item, bool, Int64 &StackG, Int64 &StackS) {
    PlainScan(Item, StackG, StackS);
}

void CyTextLineColoring::UpdateAllLines__PARALLEL__(Int64 &TotalDelta) { PlainUpdateAll(_TextItems, TotalDelta); }

TColor CyTextLineColoring::getItemBackgroundColor() {
    return _Editor->getEditorColoring()->getTextNormal()->getBackgroundColor();
}

TColor CyTextLineColoring::getItemForegroundColor() {
    return _Editor->getEditorColoring()->getTextNormal()->getForegroundColor();
}

void CyTextLineColoringBlackOnWhite::First(int32_t Line, bool, Int64, Int64) {
    _IsDone = false;
    const PxItem item = _TextItems->getItems(Line);
    _Text = LineText(item, _Units);
    _Count = _Units.Count;
}

void CyTextLineColoringBlackOnWhite::ScanUntilEndOfLine(PxItem Item, bool, Int64 &StackG, Int64 &StackS) {
    PlainScan(Item, StackG, StackS);
}

void CyTextLineColoringBlackOnWhite::UpdateAllLines__PARALLEL__(Int64 &TotalDelta) {
    PlainUpdateAll(_TextItems, TotalDelta);
}

Ref<IyLineColoring> PrintLineColoring(const Ref<IyLineColoring> &EditorLineColoring,
                                      const Ref<IxTextItems> &TextItems) {
    // The theme is asked at each call, so a later switch doesn't change a colouring already handed
    // out.
    if (ThemeRenderer()->getDarkMode())
        return New<CyTextLineColoringBlackOnWhite>(TextItems);
    return EditorLineColoring;
}
