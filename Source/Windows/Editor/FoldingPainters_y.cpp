#include "Windows/Editor/FoldingPainters_y.h"

#include "Drawing/Canvas_xT.h"
#include "Windows/Editor/Editor_xT.h"

void CyFoldingPainter::Paint(int32_t L, int32_t, int32_t Y1, int32_t X) {
    const PxItem item = _Editor->getTextItems()->getItems(L);
    if (item->FoldCount == 0) return;
    const Ref<IxCanvas> canvas = _Editor->getCanvas();
    const TColor color = _Editor->getEditorColoring()->FadeForegroundAgainstBackground(50);
    const Ref<IxFont> font = canvas->getFont();
    const TColor oldColor = font->getColor();
    font->setColor(color);
    const int32_t top = Y1 - canvas->getFontHeight();
    QString leftover;
    if (item->FoldLeftover) {
        // The leftover points into the text of the fold's last line.
        const PxItem last = _Editor->getTextItems()->getItems(L + item->FoldCount);
        const char16_t *text = last->TextUTF16.getAsText();
        if (text && item->FoldLeftover >= text && item->FoldLeftover <= text + last->TextUTF16.Count)
            leftover = QString::fromUtf16(item->FoldLeftover, text + last->TextUTF16.Count - item->FoldLeftover);
    }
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
            const Ref<IxPen> pen = canvas->getPen();
            pen->setColor(color);
            brush->setStyle(TBrushStyle::bsClear);
            canvas->DrawRect(TyRect{rect.Left, rect.Top + 1, rect.Right, rect.Bottom});
            brush->setStyle(style);
        }
        X += size.width();
    }
    font->setColor(oldColor);
}
