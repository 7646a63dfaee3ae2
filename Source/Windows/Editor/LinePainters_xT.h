#pragma once
// The painters that decide the colours and underline flags of the cells of
// one line before anything is drawn: syntax colours, selection, hyperlink
// and markers, run in that order over the line canvas's cell arrays.

#include "Coloring/EditorColoring_y.h"
#include "Syntax/LineColoring_y.h"
#include "Text/MarkupMarkers_xT.h"
#include "Text/MarkupSelection_xI.h"

class TxEditor;

// The colours and flags of a line's cells, by character offset (1-based).
// A long unwrapped line keeps only the cells of what is shown: entry 0 of
// the arrays is cell Base, and cells before it are not kept, so a paint at
// the end of a line of megabytes holds a few hundred cells, not millions.
struct TyLineCells {
    TyArrayOfColor BGColors;
    TyArrayOfColor FGColors;
    TyArrayOfFontStyles Styles;
    int32_t Base = 0;

    // The first and last cell kept.
    int32_t Low() const { return Base; }
    int32_t High() const { return Base + int32_t(BGColors.size()) - 1; }
    TColor &BG(int32_t Cell) { return BGColors[size_t(Cell - Base)]; }
    TColor &FG(int32_t Cell) { return FGColors[size_t(Cell - Base)]; }
    TFontStyles &Style(int32_t Cell) { return Styles[size_t(Cell - Base)]; }
};

class IxLinePainter : public virtual IxObject {
public:
    // First and Last: the cells covered (1-based); cells Cells.Low() to
    // Last exist.
    virtual void Paint(int32_t Line, const Ref<IxTextItems> &TextItems, bool EOF_, Int64 StackG, Int64 StackS,
                       int32_t FirstVisibleCharOffset, int32_t LastVisibleCharOffset, TColor &MarginColor,
                       TyLineCells &Cells) = 0;
};

// The syntax colours of the cells of a long line last painted, and what
// they were made from. A repaint of the same cells (a caret blink, twice a
// second) takes them from here: colouring them again would read the line
// from its head, megabytes at the end of a long line.
struct TyLongLineColors {
    Int64 UniqueID = -1, StackG = 0, StackS = 0;
    int32_t Line = 0, Base = -1, First = 0, Last = 0;
    Ref<IyLineColoring> LineColoring;
    Ref<IyEditorColoring> EditorColoring;
    Ref<IyObject> XMLColoring, DTDColoring;
    TColor MarginColor = 0;
    TyArrayOfColor BGColors, FGColors;
    TyArrayOfFontStyles Styles;
};

class TxLinePainterHighlighter : public TxObject, public virtual IxLinePainter {
public:
    // LongLineColors, when given, keeps the colours of a long line's cells.
    TxLinePainterHighlighter(TxEditor *Editor, const Ref<IyEditorColoring> &EditorColoring,
                             const Ref<IyLineColoring> &LineColoring, TyLongLineColors *LongLineColors = nullptr)
        : _Editor(Editor), _EditorColoring(EditorColoring), _LineColoring(LineColoring),
          _LongLineColors(LongLineColors) {}
    void Paint(int32_t Line, const Ref<IxTextItems> &TextItems, bool EOF_, Int64 StackG, Int64 StackS, int32_t First,
               int32_t Last, TColor &MarginColor, TyLineCells &Cells) override;

private:
    void Colour(int32_t Line, const Ref<IxTextItems> &TextItems, bool EOF_, Int64 StackG, Int64 StackS, int32_t First,
                int32_t Last, TColor &MarginColor, TyLineCells &Cells);

    TxEditor *_Editor;
    Ref<IyEditorColoring> _EditorColoring;
    Ref<IyLineColoring> _LineColoring;
    TyLongLineColors *_LongLineColors;
};

class TxLinePainterSelection : public TxObject, public virtual IxLinePainter {
public:
    TxLinePainterSelection(const Ref<IxMarkupSelection> &MarkupSelection, int32_t Line, TColor BGColor, TColor FGColor,
                           TFontStyles Styles, bool UseSelectionTextColor);
    void Paint(int32_t Line, const Ref<IxTextItems> &TextItems, bool EOF_, Int64 StackG, Int64 StackS, int32_t First,
               int32_t Last, TColor &MarginColor, TyLineCells &Cells) override;
    int32_t getCMin() const { return _CMin; }
    int32_t getCMax() const { return _CMax; }

private:
    int32_t _CMin = 1;
    int32_t _CMax = 1;
    TColor _BGColor;
    TColor _FGColor;
    TFontStyles _Styles;
    bool _UseSelectionTextColor;
};

// Underlines the hyperlink under the mouse while Ctrl shows the links; other
// lines are left alone without asking the detector.
class TxLinePainterHyperlink : public TxObject, public virtual IxLinePainter {
public:
    TxLinePainterHyperlink(TxEditor *Editor, int32_t Line) : _Editor(Editor), _Line(Line) {}
    void Paint(int32_t Line, const Ref<IxTextItems> &TextItems, bool EOF_, Int64 StackG, Int64 StackS, int32_t First,
               int32_t Last, TColor &MarginColor, TyLineCells &Cells) override;

private:
    TxEditor *_Editor;
    int32_t _Line;
};

class TxLinePainterMarkers : public TxObject, public virtual IxLinePainter {
public:
    TxLinePainterMarkers(const Ref<IxMarkupMarkers> &MarkupMarkers, int32_t Line)
        : _MarkupMarkers(MarkupMarkers), _Line(Line) {}
    void Paint(int32_t Line, const Ref<IxTextItems> &TextItems, bool EOF_, Int64 StackG, Int64 StackS, int32_t First,
               int32_t Last, TColor &MarginColor, TyLineCells &Cells) override;

private:
    Ref<IxMarkupMarkers> _MarkupMarkers;
    // Kept as made: Paint is handed the line it paints.
    [[maybe_unused]] int32_t _Line;
};
