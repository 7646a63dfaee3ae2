#include "Controls/StatusBar_y.h"

#include "Drawing/ThemeColors_y.h"

#include <QPaintEvent>
#include <QRegion>

namespace {

// Texts measured at most before the widths are measured afresh: the
// positions of a long session must not pile up.
constexpr qsizetype MaxWidths = 64;

} // namespace

TxStatusBar::TxStatusBar(QWidget *Owner) : TWinControlW(Owner) {
    setAlign(TAlign::alBottom);
    setFocusPolicy(Qt::NoFocus);
}

QString TxStatusBar::Separator() { return QStringLiteral("  \u00B7  "); }

int32_t TxStatusBar::PartWidth(const QString &Text) {
    if (const auto it = _Widths.constFind(Text); it != _Widths.constEnd())
        return *it;
    if (_Widths.size() >= MaxWidths)
        _Widths.clear();
    QSize Size;
    getCanvas()->TextSize(Text.constData(), int32_t(Text.size()), false, Size);
    _Widths.insert(Text, Size.width());
    return Size.width();
}

std::vector<int32_t> TxStatusBar::Lefts(const TyArrayOfString &Parts) {
    const int32_t n = int32_t(Parts.size());
    const int32_t d = PartWidth(Separator());
    int32_t r = 0;
    for (int32_t i = 2; i < n; ++i)
        r += PartWidth(Parts[size_t(i)]);
    r += std::max(0, n - 3) * d;
    const int32_t xr = width() - AdjustDPIValue(6) - r;
    std::vector<int32_t> lefts(size_t(n), 0);
    int32_t x = AdjustDPIValue(6);
    for (int32_t i = 0; i < n; ++i) {
        if (i == 2)
            x = xr;
        if (i > 2)
            x += d;
        lefts[size_t(i)] = x;
        // The second left part follows the first after one separator's
        // width, however wide the first is.
        x += PartWidth(Parts[size_t(i)]) + (i == 0 ? d : 0);
    }
    return lefts;
}

QRect TxStatusBar::PartRect(const TyArrayOfString &Parts, size_t I, int32_t Left) {
    // A glyph's ink may reach a little past its advance.
    const int32_t ink = AdjustDPIValue(2);
    const int32_t from = (I > 2 ? Left - PartWidth(Separator()) : Left) - ink;
    return QRect(from, 0, Left + PartWidth(Parts[I]) + ink - from, height());
}

void TxStatusBar::Open(const TyArrayOfString &CaptionParts) {
    QString Caption;
    for (const QString &Part : CaptionParts)
        Caption += Part;
    if (Caption == _Caption)
        return;
    _Caption = Caption;
    const TyArrayOfString OldParts = std::move(_CaptionParts);
    _CaptionParts.clear();
    for (const QString &Part : CaptionParts)
        if (!Part.isEmpty())
            _CaptionParts.push_back(Part);
    // A part that keeps its text and place keeps its pixels.
    const std::vector<int32_t> OldLefts = Lefts(OldParts), NewLefts = Lefts(_CaptionParts);
    QRegion Changed;
    for (size_t i = 0; i < std::max(OldParts.size(), _CaptionParts.size()); ++i) {
        if (i < OldParts.size() && i < _CaptionParts.size() && OldParts[i] == _CaptionParts[i] &&
            OldLefts[i] == NewLefts[i])
            continue;
        if (i < OldParts.size())
            Changed += PartRect(OldParts, i, OldLefts[i]);
        if (i < _CaptionParts.size())
            Changed += PartRect(_CaptionParts, i, NewLefts[i]);
    }
    update(Changed);
}

void TxStatusBar::FontChangedEvent() {
    _Widths.clear();
    setFixedHeight(getCanvasCharHeight() + AdjustDPIValue(9));
}

void TxStatusBar::paintEvent(QPaintEvent *Event) {
    _PaintRect = Event->rect();
    TWinControlW::paintEvent(Event);
    _PaintRect = QRect();
}

void TxStatusBar::PaintFGEvent() {
    const TyThemeColors &Colors = Theme();
    const Ref<IxCanvas> Canvas = getCanvas();
    Canvas->getBrush()->setColor(Colors.StatusBarBackground);
    Canvas->getPen()->setColor(Colors.StatusBarBackground);
    Canvas->DrawRect(TyRect{0, 0, width(), height()});
    Canvas->getFont()->setColor(Colors.StatusBarText);

    const int32_t y = (height() - Canvas->getFontHeight()) / 2;
    const QString Sep = Separator();
    _PartLefts = Lefts(_CaptionParts);
    for (size_t i = 0; i < _CaptionParts.size(); ++i) {
        const int32_t x = _PartLefts[i];
        // Laying a text out is the paint's cost: parts outside the band
        // asked for are left as they are.
        if (!_PaintRect.isEmpty() && !_PaintRect.intersects(PartRect(_CaptionParts, i, x)))
            continue;
        if (i > 2)
            Canvas->DrawText(TyPoint{x - PartWidth(Sep), y}, Sep.constData(), int32_t(Sep.size()), nullptr, 0);
        const QString &Part = _CaptionParts[i];
        Canvas->DrawText(TyPoint{x, y}, Part.constData(), int32_t(Part.size()), nullptr, 0);
    }
}
