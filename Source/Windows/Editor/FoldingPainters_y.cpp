#include "Windows/Editor/FoldingPainters_y.h"

#include "Drawing/Canvas_xT.h"
#include "Drawing/Colors_y.h"
#include "Windows/Editor/Editor_xT.h"

#include <QPainter>

void CyFoldingPainter::Paint(int32_t L, int32_t, int32_t Y1, int32_t X) {
    const PxItem item = _Editor->getTextItems()->getItems(L);
    if (item->FoldCount == 0)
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
    // The leftover points into the text of the fold's last line and owns
    // nothing: an edit of that line may have replaced the text, so it is
    // read only while it still lies inside the line.
    if (item->FoldLeftover && L + item->FoldCount <= _Editor->getTextItems()->getCount()) {
        const PxItem last = _Editor->getTextItems()->getItems(L + item->FoldCount);
        const char16_t *text = last->TextUTF16.getAsText();
        const auto at = reinterpret_cast<uintptr_t>(item->FoldLeftover), head = reinterpret_cast<uintptr_t>(text);
        if (text && at >= head && at <= head + sizeof(char16_t) * uintptr_t(last->TextUTF16.Count))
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
            brush->setStyle(TBrushStyle::bsClear);
            canvas->DrawRect(TyRect{rect.Left, rect.Top + 1, rect.Right, rect.Bottom});
            brush->setStyle(style);
        }
        X += size.width();
    }
    pen->setColor(oldPenColor);
    if (dc)
        dc->restore();
}
