#pragma once
// The editor's folding service and fold-mark painter, as far as the editor
// needs them now: nothing is foldable yet, so nothing is ever folded.

#include "Collections/Quintle_y.h"

class TxEditor;

class IyFoldingService : public virtual IyObject {
public:
    virtual bool getLineIsFoldable(int32_t L) = 0;
    virtual bool getLineIsFolded(int32_t L) = 0;
    virtual void ToggleLine(int32_t L) = 0;
    virtual void Stop() = 0;
    virtual void UnfoldLine(int32_t L) = 0;
    virtual void UnfoldLinesContainingSelection(bool DuringEdit) = 0;
};

class CyFoldingService : public CyObject, public virtual IyFoldingService {
public:
    explicit CyFoldingService(TxEditor *Editor) : _Editor(Editor) {}
    bool getLineIsFoldable(int32_t) override { return false; }
    bool getLineIsFolded(int32_t) override { return false; }
    void ToggleLine(int32_t) override {}
    void Stop() override {}
    void UnfoldLine(int32_t) override {}
    void UnfoldLinesContainingSelection(bool) override {}

private:
    TxEditor *_Editor;
};

// Draws the fold mark of a line that heads a folded region; with nothing
// folded there is none to draw.
class CyFoldingPainter : public CyObject {
public:
    explicit CyFoldingPainter(TxEditor *Editor) : _Editor(Editor) {}
    void Paint(int32_t L, int32_t Y0, int32_t Y1, int32_t X);

private:
    TxEditor *_Editor;
};
