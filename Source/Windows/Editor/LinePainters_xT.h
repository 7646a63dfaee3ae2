#pragma once
// The painters that decide the colours and underline flags of the cells of
// one line before anything is drawn: syntax colours, selection, hyperlink
// and markers, run in that order over the line canvas's cell arrays.

#include "Coloring/EditorColoring_y.h"
#include "Syntax/LineColoring_y.h"
#include "Text/MarkupMarkers_xT.h"
#include "Text/MarkupSelection_xI.h"

class TxEditor;

class IxLinePainter : public virtual IxObject {
public:
    // First and Last: the cells covered (1-based); cells 0..Last exist.
    virtual void Paint(int32_t Line, const Ref<IxTextItems> &TextItems, bool EOF_, Int64 StackG, Int64 StackS,
                       int32_t FirstVisibleCharOffset, int32_t LastVisibleCharOffset, TColor &MarginColor,
                       TyArrayOfColor &BGColors, TyArrayOfColor &FGColors, TyArrayOfFontStyles &Styles) = 0;
};

class TxLinePainterHighlighter : public TxObject, public virtual IxLinePainter {
public:
    TxLinePainterHighlighter(TxEditor *Editor, const Ref<IyEditorColoring> &EditorColoring,
                             const Ref<IyLineColoring> &LineColoring)
        : _Editor(Editor), _EditorColoring(EditorColoring), _LineColoring(LineColoring) {}
    void Paint(int32_t Line, const Ref<IxTextItems> &TextItems, bool EOF_, Int64 StackG, Int64 StackS, int32_t First,
               int32_t Last, TColor &MarginColor, TyArrayOfColor &BGColors, TyArrayOfColor &FGColors,
               TyArrayOfFontStyles &Styles) override;

private:
    TxEditor *_Editor;
    Ref<IyEditorColoring> _EditorColoring;
    Ref<IyLineColoring> _LineColoring;
};

class TxLinePainterSelection : public TxObject, public virtual IxLinePainter {
public:
    TxLinePainterSelection(const Ref<IxMarkupSelection> &MarkupSelection, int32_t Line, TColor BGColor, TColor FGColor,
                           TFontStyles Styles, bool UseSelectionTextColor);
    void Paint(int32_t Line, const Ref<IxTextItems> &TextItems, bool EOF_, Int64 StackG, Int64 StackS, int32_t First,
               int32_t Last, TColor &MarginColor, TyArrayOfColor &BGColors, TyArrayOfColor &FGColors,
               TyArrayOfFontStyles &Styles) override;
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
               int32_t Last, TColor &MarginColor, TyArrayOfColor &BGColors, TyArrayOfColor &FGColors,
               TyArrayOfFontStyles &Styles) override;

private:
    TxEditor *_Editor;
    int32_t _Line;
};

class TxLinePainterMarkers : public TxObject, public virtual IxLinePainter {
public:
    TxLinePainterMarkers(const Ref<IxMarkupMarkers> &MarkupMarkers, int32_t Line)
        : _MarkupMarkers(MarkupMarkers), _Line(Line) {}
    void Paint(int32_t Line, const Ref<IxTextItems> &TextItems, bool EOF_, Int64 StackG, Int64 StackS, int32_t First,
               int32_t Last, TColor &MarginColor, TyArrayOfColor &BGColors, TyArrayOfColor &FGColors,
               TyArrayOfFontStyles &Styles) override;

private:
    Ref<IxMarkupMarkers> _MarkupMarkers;
    int32_t _Line;
};
