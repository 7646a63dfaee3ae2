#include "Windows/Controls/StatusBar_y.h"

#include "Drawing/ThemeColors_y.h"

namespace {

int32_t TextWidth(const Ref<IxCanvas> &Canvas, const QString &Text) {
    QSize Size;
    Canvas->TextSize(Text.constData(), int32_t(Text.size()), false, Size);
    return Size.width();
}

} // namespace

TxStatusBar::TxStatusBar(QWidget *Owner) : TWinControlW(Owner) {
    setAlign(TAlign::alBottom);
    setFocusPolicy(Qt::NoFocus);
}

QString TxStatusBar::Separator() { return QStringLiteral("  \u00B7  "); }

void TxStatusBar::Open(const TyArrayOfString &CaptionParts) {
    QString Caption;
    for (const QString &Part : CaptionParts)
        Caption += Part;
    if (Caption == _Caption)
        return;
    _Caption = Caption;
    _CaptionParts.clear();
    for (const QString &Part : CaptionParts)
        if (!Part.isEmpty())
            _CaptionParts.push_back(Part);
    update();
}

void TxStatusBar::FontChangedEvent() { setFixedHeight(getCanvasCharHeight() + AdjustDPIValue(9)); }

void TxStatusBar::PaintFGEvent() {
    const TyThemeColors &Colors = Theme();
    const Ref<IxCanvas> Canvas = getCanvas();
    Canvas->getBrush()->setColor(Colors.StatusBarBackground);
    Canvas->getPen()->setColor(Colors.StatusBarBackground);
    Canvas->DrawRect(TyRect{0, 0, width(), height()});
    Canvas->getFont()->setColor(Colors.StatusBarText);

    const int32_t n = int32_t(_CaptionParts.size());
    const int32_t y = (height() - Canvas->getFontHeight()) / 2;
    int32_t x = AdjustDPIValue(6);
    const QString Sep = Separator();
    const int32_t d = TextWidth(Canvas, Sep);
    int32_t r = 0;
    for (int32_t i = 2; i < n; ++i)
        r += TextWidth(Canvas, _CaptionParts[size_t(i)]);
    r += std::max(0, n - 3) * d;
    const int32_t xr = width() - AdjustDPIValue(6) - r;

    _PartLefts.assign(size_t(n), 0);
    for (int32_t i = 0; i < n; ++i) {
        if (i == 2)
            x = xr;
        if (i > 2) {
            Canvas->DrawText(TyPoint{x, y}, Sep.constData(), int32_t(Sep.size()), nullptr, 0);
            x += d;
        }
        const QString &Part = _CaptionParts[size_t(i)];
        Canvas->DrawText(TyPoint{x, y}, Part.constData(), int32_t(Part.size()), nullptr, 0);
        _PartLefts[size_t(i)] = x;
        // The second left part follows the first after one separator's
        // width, however wide the first is.
        x += TextWidth(Canvas, Part) + (i == 0 ? d : 0);
    }
}
