/*
 * Paints arrows as filled triangles, with one shared renderer handing out one arrow object per
 * direction. Drawing on an IxCanvas is reduced to drawing on the QPainter behind it, and the shape
 * comes from Corners in both cases.
 */
#include "Workbench/ArrowRenderer_y.h"

#include "Collections/Assert_y.h"

#include <QPainter>

QColor QColorOfTColor(TColor Color) {
    // System colours must be resolved before the channels are split. A resolved value of
    // 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
    const TColor C = ResolveSystemColor(Color);
    return QColor(GetRValue(C), GetGValue(C), GetBValue(C));
}

QPolygon CyArrowRendererArrow::Corners(TScrollDirection ScrollDirection, int32_t X, int32_t Y, int32_t Size) {
    // Corner offsets in units of Size, indexed by the enum value, so the rows must stay in the
    // order of TScrollDirection.
    static const int Units[4][3][2] = {
        {{1, 0}, {0, 1}, {1, 2}}, // sdLeft
        {{0, 0}, {1, 1}, {0, 2}}, // sdRight
        {{0, 1}, {1, 0}, {2, 1}}, // sdUp
        {{0, 0}, {1, 1}, {2, 0}}, // sdDown
    };
    const auto &U = Units[int(ScrollDirection)];
    QPolygon Polygon;
    // A right arrow at (10, 20) with Size 4 gets the corners (10, 19), (14, 23) and (10, 27).
    for (const auto &P : U)
        Polygon << QPoint(X + Size * P[0], Y - 1 + Size * P[1]);
    return Polygon;
}

void CyArrowRendererArrow::Draw(QPainter *Canvas, int32_t X, int32_t Y, int32_t Size, TColor Color) {
    Canvas->save();
    const QColor C = QColorOfTColor(Color);
    // The outline has the fill's colour, so the edge pixels belong to the solid shape.
    Canvas->setPen(QPen(C, 1));
    Canvas->setBrush(C);
    Canvas->setRenderHint(QPainter::Antialiasing, false);
    Canvas->drawPolygon(Corners(_ScrollDirection, X, Y, Size));
    Canvas->restore();
}

void CyArrowRendererArrow::Draw(const Ref<IxCanvas> &Canvas, int32_t X, int32_t Y, int32_t Size, TColor Color) {
    yAssert(Canvas->getXOffset() == 0 && Canvas->getYOffset() == 0, __FILE__, __LINE__);
    // Must exist before the adapter's painter is used; being declared first, it is also destroyed
    // last.
    TxCanvasPaint Paint(Canvas.get(), TxGDIs(), true);
    TCanvasAdapter Adapter(Canvas);
    Draw(Adapter.getPainter(), X, Y, Size, Color);
}

CyArrowRenderer::CyArrowRenderer()
    : _LeftArrow(New<CyArrowRendererArrow>(TScrollDirection::sdLeft)),
      _UpArrow(New<CyArrowRendererArrow>(TScrollDirection::sdUp)),
      _RightArrow(New<CyArrowRendererArrow>(TScrollDirection::sdRight)),
      _DownArrow(New<CyArrowRendererArrow>(TScrollDirection::sdDown)) {}

// Created at the first call and then shared by all callers.
Ref<IyArrowRenderer> ArrowRenderer() {
    static const Ref<IyArrowRenderer> Renderer = New<CyArrowRenderer>();
    return Renderer;
}
