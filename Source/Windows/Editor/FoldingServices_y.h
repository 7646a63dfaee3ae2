#pragma once
// The editor's folding service. Foldability and fold ends come from the
// nesting deltas saved in the line records; a line is tokenized only to find
// what of a fold's last line shows behind the marker.

#include "Text/TextList_xI.h"
#include "Windows/Editor/FoldingService_y.h"

class TxEditor;

// Whether line L opens a node that stays open past it, read from the saved
// deltas alone; the last line never folds.
bool IsLineFoldable(const Ref<IxTextItems> &TextItems, int32_t L);
// The line on which the outermost node opened on L and still open at its end
// closes. False when the search reaches the last line (FoldEnd is then the
// last line). Depth is what the leftover search starts from.
bool FindFoldEnd(TxEditor *Editor, const Ref<IxTextListRD> &TextList, int32_t L, int32_t &FoldEnd, int32_t &Depth);
// Where the text behind the marker begins on line E; null when none.
int32_t FindFoldLeftover(TxEditor *Editor, const Ref<IxTextListRD> &TextList, int32_t E, int32_t Depth);

class CyFoldingService : public CyObject, public virtual IyFoldingService {
public:
    // The editor owns the service.
    explicit CyFoldingService(TxEditor *Editor);

    void Execute(TyFoldingOperation Operation, TyFoldingSelection Selection,
                 const Ref<IxMarkupPoint> &MarkupPoint) override;
    void Stop() override;
    void FoldLine(int32_t L) override;
    void UnfoldLine(int32_t L) override;
    void ToggleLine(int32_t L) override;
    void MoveSelectionOutOfFoldedLines() override;
    void UnfoldLinesContainingSelection(bool DuringEdit) override;
    int32_t GetFoldEnd(int32_t L) override;
    int32_t GetFoldLeftover(int32_t L) override;
    bool GetFoldCurrent(const Ref<IyFastIntegerClub> &FoldLines, bool MustBeUnfolded, int32_t &FoldCurrentBegin,
                        int32_t &FoldCurrentEnd) override;
    Ref<IyFastIntegerClub> GetFoldLines(const Ref<IxMarkupPoint> &MarkupPoint) override;
    void Update() override;
    bool getCanExecute(TyFoldingOperation Operation, TyFoldingSelection Selection,
                       const Ref<IxMarkupPoint> &MarkupPoint) override;
    bool getLineIsFoldable(int32_t L) override;
    bool getLineIsFolded(int32_t L) override;
    bool getLineIsVisible(int32_t L) override;

private:
    // Execute's folding itself, the view left as it is.
    void ExecuteOn(TyFoldingOperation Operation, TyFoldingSelection Selection, const Ref<IxMarkupPoint> &MarkupPoint);
    Ref<IxTextListRD> getTextList();
    PxItem Item(int32_t L);
    int32_t getLineCount();
    // Sets a line's row count and keeps the text list's totals with it.
    void SetRowCount(int32_t L, int32_t RowCount);

    TxEditor *_Editor;
};
