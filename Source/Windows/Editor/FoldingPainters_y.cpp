/*
 * Paints four pieces from left to right behind a folded line: a blank, a boxed " ... ", another
 * blank and the text that follows the fold's end. What to show comes from the fold count and
 * leftover stored with the line. The pen, brush and painter belong to the editor's canvas, which
 * other drawing uses too, so their settings are put back afterwards.
 */
#include "Windows/Editor/FoldingPainters_y.h"

#include "Drawing/Canvas_xT.h"
#include "Drawing/Colors_y.h"
#include "Windows/Editor/Editor_xT.h"

#include <QPainter>

void CyFoldingPainter::Paint(int32_t L, int32_t, int32_t Y1, int32_t X) {
    const PxItem item = _Editor->getTextItems()->getItems(L);
    if (item->getFoldCount() == 0)
        return;
    const Ref<IxCanvas> canvas = _Editor->getCanvas();
    const TColor color = _Editor->getEditorColoring()->FadeForegroundAgainstBackground(50);
    const Ref<IxPen> pen = canvas->getPen();
    const TColor oldPenColor = pen->getColor();
    pen->setColor(color);
    // The canvas draws these texts with the painter's pen.
    QPainter *dc = canvas->getDC();
    if (dc) {
        dc->save();
        dc->setPen(ToQColor(color));
    }
    const int32_t top = Y1 - canvas->getFontHeight();
    QString leftover;
    // The leftover is a position in the fold's last line: an edit of that
    // line may have shortened it, so the position is cut to the line.
    if (item->getFoldLeftover() > 0 && L + item->getFoldCount() <= _Editor->getTextItems()->getCount())
        leftover = _Editor->getTextItems()
                       ->getItems(L + item->getFoldCount())
                       ->TextUTF16.getTailOfText(item->getFoldLeftover());
    const QString parts[] = {QStringLiteral(" "), QStringLiteral(" ... "), QStringLiteral(" "), leftover};
    for (int32_t i = 0; i < 4; ++i) {
        const QString &part = parts[i];
        QSize size;
        canvas->CalcTextWithAccelerator(part.constData(), int32_t(part.size()), false, false, size);
        const TyRect rect{X, top, X + size.width(), Y1};
        canvas->DrawTextWithAccelerator(rect, part.constData(), int32_t(part.size()), false, false,
                                        TxCanvasHorzAlign::haCenter, TxCanvasVertAlign::vaCenter);
        if (i == 1) {
            const Ref<IxBrush> brush = canvas->getBrush();
            const TBrushStyle style = brush->getStyle();
            // The text is already drawn, so the box must be an outline only: a filled one would
            // cover the dots.
            brush->setStyle(TBrushStyle::bsClear);
            canvas->DrawRect(TyRect{rect.Left, rect.Top + 1, rect.Right, rect.Bottom});
            brush->setStyle(style);
        }
        // The next piece starts where this one ends: from X = 100 with widths 5, 20 and 5, the box
        // spans 105 to 125 and the leftover starts at 130.
        X += size.width();
    }
    pen->setColor(oldPenColor);
    if (dc)
        dc->restore();
}
