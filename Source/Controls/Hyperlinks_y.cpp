/*
 * Paints a flat surface and a column of links, and finds the link under a point. Painting, the
 * hand cursor and clicks all take a link's place from getHyperlinkRect, so what is drawn and what
 * reacts to the mouse stay in step. Adding or clearing links schedules a repaint unless a
 * BeginUpdate is still open. The hover underline is not stored but worked out from the mouse
 * position at each paint.
 */
#include "Controls/Hyperlinks_y.h"

#include "Drawing/Canvas_xT.h"

#include <cstdlib>

TBackground::TBackground(QWidget *Owner) : TWinControlW(Owner) { setFocusPolicy(Qt::NoFocus); }

void TBackground::PaintBGEvent() {
    const Ref<IxCanvas> Canvas = getCanvas();
    const TColor Color = getNormalBackgroundColor();
    Canvas->getBrush()->setColor(Color);
    Canvas->getPen()->setColor(Color);
    Canvas->DrawRect(TyRect{0, 0, width(), height()});
}

THyperlinks::THyperlinks(QWidget *Owner) : TWinControlW(Owner) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::NoFocus);
}

void THyperlinks::Changed() {
    if (_UpdateCount == 0)
        update();
}

void THyperlinks::Append(const QString &Caption, int32_t ImageIndex, const QString &URL) {
    _Hyperlinks.push_back(TyHyperlinkRecord{Caption, ImageIndex, URL});
    Changed();
}

void THyperlinks::Clear() {
    _Hyperlinks.clear();
    Changed();
}

void THyperlinks::BeginUpdate() { ++_UpdateCount; }

void THyperlinks::EndUpdate() {
    // A surplus EndUpdate is ignored; a count below 0 would keep Changed from repainting.
    if (_UpdateCount == 0)
        return;
    if (--_UpdateCount == 0)
        update();
}

void THyperlinks::setImages(TCustomImageListW *Value) {
    // FollowImageList stores Value in _Images through its reference parameter.
    if (Value != _Images)
        FollowImageList(this, _Images, Value);
}

int32_t THyperlinks::FontHeight() { return std::abs(getCanvas()->getFont()->getHeight()); }

QRect THyperlinks::getHyperlinkRect(int32_t Index) {
    if (Index < 0 || Index >= getCount())
        return QRect();
    const Ref<IxCanvas> Canvas = getCanvas();
    const QString &Caption = _Hyperlinks[size_t(Index)].Caption;
    QSize Size;
    {
        TxCanvasPaint Measuring(Canvas.get(), TxGDIs{TxGDI::xFont}, false);
        Canvas->TextSize(Caption.constData(), int32_t(Caption.size()), false, Size);
    }
    // The row step is rounded before it is multiplied: font height 13 gives 17, so index 2 starts
    // at 34. A 16 pixel wide image adds 21 to the width, so a 50 pixel caption then ends at x 70.
    const int32_t Top = Index * (FontHeight() * 4 / 3);
    const int32_t Right = _Images ? Size.width() + _Images->getWidth() * 4 / 3 : Size.width();
    return QRect(QPoint(0, Top), QPoint(Right - 1, Top + Size.height() - 1));
}

bool THyperlinks::FindHyperlink(int32_t X, int32_t Y, int32_t &Index) {
    for (Index = 0; Index < getCount(); ++Index)
        if (getHyperlinkRect(Index).contains(X, Y))
            return true;
    // Index is also the loop counter, so a miss has to turn it from getCount() into -1.
    Index = -1;
    return false;
}

void THyperlinks::MouseMoveEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers) {
    update();
    int32_t Index;
    if (FindHyperlink(X, Y, Index))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void THyperlinks::LeftButtonUpEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers) {
    int32_t Index;
    if (FindHyperlink(X, Y, Index) && OnClick)
        OnClick(this, _Hyperlinks[size_t(Index)].URL);
}

void THyperlinks::PaintFGEvent() {
    const Ref<IxCanvas> Canvas = getCanvas();
    const int32_t H = FontHeight();
    Canvas->getFont()->setColor(getNormalTextColor());
    for (int32_t I = 0; I < getCount(); ++I) {
        const QRect Rect = getHyperlinkRect(I);
        const TyHyperlinkRecord &Link = _Hyperlinks[size_t(I)];
        TFontStyles Style = Canvas->getFont()->getStyle();
        // The canvas font keeps its style from row to row, so the underline must be taken off as
        // well as put on.
        if (getMouseIsWithinRect(Rect))
            Style += TFontStyle::fsUnderline;
        else
            Style -= TFontStyle::fsUnderline;
        Canvas->getFont()->setStyle(Style);
        int32_t TextLeft = Rect.left();
        if (_Images) {
            TCanvasAdapter Adapter(Canvas);
            _Images->Draw(Adapter.getPainter(), Rect.left(), Rect.top() + (Rect.height() - _Images->getHeight()) / 2,
                          Link.ImageIndex, true);
            // Must equal the image's share of the width in getHyperlinkRect, or the text would run
            // out of its clickable area.
            TextLeft += _Images->getWidth() * 4 / 3;
        }
        Canvas->DrawText(TyPoint{TextLeft, Rect.top() + (Rect.height() - H) / 2}, Link.Caption.constData(),
                         int32_t(Link.Caption.size()), 0);
    }
}
