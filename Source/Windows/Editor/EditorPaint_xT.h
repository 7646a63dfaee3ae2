#pragma once
// The editor's painting: the window's paint event, and the lines it draws
// row by row (colouring, selection, links, markers, folding, gutter) or,
// outside a paint, asks to be repainted. One per editor, reached through
// TxEditor::getPaint(); the editor's PaintEvent, PaintLines and PaintLine
// hand their work to it, so a test can make one alone over an editor and
// paint with it.

#include "Collections/Quintle_y.h"
#include "Text/Editor_xI.h"
#include "Text/MarkupPoint_xI.h"

#include <QRect>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QPainter;
class TxEditor;
class TxLineCanvas;
struct TyLeadingLook;
struct TyLeadingLooks;
struct TyLongLineColors;

class TxEditorPaint {
public:
    // The editor outlives this object.
    explicit TxEditorPaint(TxEditor *Editor);
    TxEditorPaint(const TxEditorPaint &) = delete;
    TxEditorPaint &operator=(const TxEditorPaint &) = delete;
    ~TxEditorPaint();

    // The window's paint: the lines in the clip, the matching-tag
    // underline, the drop caret and the corner between the scroll bars.
    void PaintEvent();
    // Inside a paint the lines are drawn; outside it their band is asked to
    // be repainted. Nothing while a text block holds the rows back.
    void PaintLines(const Ref<IyLine> &Line1, const Ref<IyLine> &Line2);
    void PaintLines(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2);
    void PaintLine(int32_t L);
    // Paint events so far.
    Int64 getPaintSerial() const { return _PaintSerial; }
    // The bounds of the paint's region within the window's rows Top to
    // Bottom (the whole band outside a clipped paint).
    QRect ClipBox(int Top, int Bottom);

private:
    void PaintScrollBarCorner();
    // Narrows line L's cells to those under the paint's region in its band
    // from canvas row T to B.
    void CellsUnderClip(int32_t L, int32_t T, int32_t B, int32_t &FirstCell, int32_t &LastCell);
    // The line painters that colour line L's cells: syntax, selection,
    // hyperlink, markers.
    void ColourCells(TxLineCanvas &LineCanvas, int32_t L);
    // Paints line L's band from canvas row T to B when all the paint's
    // region asks of it lies in the line's leading blanks; false, having
    // drawn nothing, where it does not.
    bool PaintIndentationStrip(int32_t L, int32_t T, int32_t B);
    // How the syntax colours line L's leading Blanks (kept).
    const TyLeadingLook &LeadingLook(int32_t L, const PxItem &Item, int32_t Blanks);

    TxEditor *_Editor;
    Int64 _PaintSerial = 0;
    // Set while a paint's own outermost canvas block paints lines: its end
    // paints their gutter, all lines at once.
    bool _GutterAtBlockEnd = false;
    // The colours of a long line's cells last painted (LinePainters_xT.h).
    std::shared_ptr<TyLongLineColors> _LongLineColors;
    // How lines' leading blanks are coloured (EditorPaint_xT.cpp).
    std::unique_ptr<TyLeadingLooks> _LeadingLooks;
    // The right edges of the cells of the leading blanks last measured, in
    // the paint of that serial (a new paint may have a new font).
    std::u16string _Leading;
    TyArrayOfInt64 _LeadingXs;
    Int64 _LeadingSerial = -1;
    // The region of the paint of that serial on that painter, as rectangles.
    std::vector<QRect> _ClipRects;
    Int64 _ClipSerial = -1;
    const QPainter *_ClipDC = nullptr;
};
