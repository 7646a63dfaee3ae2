/*
 * Paints a frame by filling the whole control through a clip that leaves out its inside.
 */
#include "Workbench/BorderRenderer_y.h"

#include "Workbench/ArrowRenderer_y.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

void CyBorderRenderer::DrawBorder(QWidget *WinControl, QPainter *Canvas, TColor Color, int32_t Width) {
    const QRect Whole(0, 0, WinControl->width(), WinControl->height());
    QPainterPath Band;
    Band.addRect(Whole);
    QPainterPath Inside;
    // For a control of 100 by 50 and a Width of 2, the inside starts at (2, 2) and measures 96 by
    // 46.
    Inside.addRect(Whole.adjusted(Width, Width, -Width, -Width));
    Band = Band.subtracted(Inside);
    if (Band.isEmpty())
        return;
    Canvas->save();
    Canvas->setRenderHint(QPainter::Antialiasing, false);
    // Intersecting keeps a clip the caller has already set; restore then brings that clip back.
    Canvas->setClipPath(Band, Qt::IntersectClip);
    Canvas->fillRect(Whole, QColorOfTColor(Color));
    Canvas->restore();
}

Ref<IyBorderRenderer> BorderRenderer() {
    static const Ref<IyBorderRenderer> Renderer = New<CyBorderRenderer>();
    return Renderer;
}
