#pragma once
// Draws the marker behind a folded line: a boxed " ... " and the rest of the
// fold's last line, in a colour faded towards the background.

#include "Windows/Editor/FoldingService_y.h"

class TxEditor;

class CyFoldingPainter : public CyObject, public virtual IyFoldingPainter {
public:
    explicit CyFoldingPainter(TxEditor *Editor) : _Editor(Editor) {}
    void Paint(int32_t L, int32_t Y0, int32_t Y1, int32_t X) override;

private:
    TxEditor *_Editor;
};
