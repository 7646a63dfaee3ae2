#pragma once
// Folding of XML text: a folded line shows its node on one row and hides the
// lines up to the node's end. The service decides from the saved nesting
// deltas of the line records; the painter draws the marker behind a folded
// line.

#include "Collections/Fast/FastClub_y.h"
#include "Text/MarkupPoint_xI.h"

enum class TyFoldingOperation { foFoldDeep, foUnfoldDeep };
enum class TyFoldingSelection { fsAll, fsCurrent };

// L is a line number from 1.
class IyFoldingService : public virtual IyObject {
public:
    virtual void Execute(TyFoldingOperation Operation, TyFoldingSelection Selection,
                         const Ref<IxMarkupPoint> &MarkupPoint) = 0;
    virtual void Stop() = 0;
    virtual void FoldLine(int32_t L) = 0;
    virtual void UnfoldLine(int32_t L) = 0;
    virtual void ToggleLine(int32_t L) = 0;
    virtual void MoveSelectionOutOfFoldedLines() = 0;
    virtual void UnfoldLinesContainingSelection(bool DuringEdit) = 0;
    // -1 for a line that cannot be folded.
    virtual int32_t GetFoldEnd(int32_t L) = 0;
    // Where the text shown behind the marker begins on the fold's last line
    // (1-based); 0 when the fold reaches the last line or the line cannot be
    // folded.
    virtual int32_t GetFoldLeftover(int32_t L) = 0;
    virtual bool GetFoldCurrent(const Ref<IyFastIntegerClub> &FoldLines, bool MustBeUnfolded, int32_t &FoldCurrentBegin,
                                int32_t &FoldCurrentEnd) = 0;
    // The first lines of the node at the point and of its ancestors.
    virtual Ref<IyFastIntegerClub> GetFoldLines(const Ref<IxMarkupPoint> &MarkupPoint) = 0;
    virtual void Update() = 0;
    virtual bool getCanExecute(TyFoldingOperation Operation, TyFoldingSelection Selection,
                               const Ref<IxMarkupPoint> &MarkupPoint) = 0;
    virtual bool getLineIsFoldable(int32_t L) = 0;
    virtual bool getLineIsFolded(int32_t L) = 0;
    virtual bool getLineIsVisible(int32_t L) = 0;
};

class IyFoldingPainter : public virtual IyObject {
public:
    // After line L has been drawn: Y1 is the bottom of its row, X where its
    // text ends.
    virtual void Paint(int32_t L, int32_t Y0, int32_t Y1, int32_t X) = 0;
};
