/*
 * Draws a strip with a percentage text, a track that fills from the left and a button whose clicks
 * go to OnCancel. setProgress stores the fraction and asks for a repaint; paintEvent works out the
 * text and the filled part from it. UpdateLayout places the button at construction, on a resize
 * and on a font change, and paintEvent takes the track's right end from where the button then
 * stands.
 */
#include "Windows/Editor/LoadProgressBar_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Drawing/ThemeColors_y.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

const ResourceString SLoading("LoadProgressBar_y", "Loading… %d %%");
const ResourceString SCancel("LoadProgressBar_y", "Cancel");

// Around the text and the button, in device-independent pixels.
constexpr int cMargin = 4;

} // namespace

TyLoadProgressBar::TyLoadProgressBar(QWidget *Owner) : TWinControlW(Owner), _Cancel(new QPushButton(this)) {
    _Cancel->setText(SCancel.get());
    _Cancel->setFocusPolicy(Qt::NoFocus);
    // OnCancel is read at the click, so it may be set after construction; while it is empty a
    // click does nothing.
    connect(_Cancel, &QPushButton::clicked, this, [this] {
        if (OnCancel)
            OnCancel();
    });
    UpdateLayout();
}

void TyLoadProgressBar::setProgress(double Value) {
    Value = std::clamp(Value, 0.0, 1.0);
    // A repaint per whole percent is all the eye sees.
    if (std::floor(Value * 100) == std::floor(_Progress * 100)) {
        // The exact value is kept although nothing is repainted: 0.421 and 0.428 both show 42.
        _Progress = Value;
        return;
    }
    _Progress = Value;
    update();
}

QString TyLoadProgressBar::getText() const {
    return yString::Format(SLoading.get(), {int32_t(std::floor(_Progress * 100))});
}

void TyLoadProgressBar::UpdateLayout() {
    const QSize button = _Cancel->sizeHint();
    const int height = std::max(button.height(), QFontMetrics(font()).height()) + 2 * cMargin;
    // resize leads back here through resizeEvent; the test ends that, as the height then matches.
    if (this->height() != height)
        resize(width(), height);
    setMinimumHeight(height);
    _Cancel->setGeometry(width() - button.width() - cMargin, (height - button.height()) / 2, button.width(),
                         button.height());
}

void TyLoadProgressBar::resizeEvent(QResizeEvent *Event) {
    TWinControlW::resizeEvent(Event);
    UpdateLayout();
}

void TyLoadProgressBar::changeEvent(QEvent *Event) {
    TWinControlW::changeEvent(Event);
    if (Event->type() == QEvent::FontChange)
        UpdateLayout();
}

void TyLoadProgressBar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const TyThemeColors &theme = Theme();
    painter.fillRect(rect(), ToQColor(theme.ErrorBarBackground));
    // The track runs from the text's start to the button.
    const QFontMetrics metrics(font());
    const QString text = getText();
    // Measured for 100 %, so the track's left end stays put as the number gains digits.
    const int textWidth = metrics.horizontalAdvance(yString::Format(SLoading.get(), {int32_t(100)})) + 2 * cMargin;
    const int left = cMargin + textWidth, right = _Cancel->geometry().left() - 2 * cMargin;
    const int trackHeight = std::max(4, metrics.height() / 2);
    // In a bar too narrow for text and button the track is empty, not of negative width.
    const QRect track(left, (height() - trackHeight) / 2, std::max(0, right - left), trackHeight);
    painter.fillRect(track, ToQColor(theme.BtnShadow));
    painter.fillRect(QRect(track.left(), track.top(), int(std::lround(track.width() * _Progress)), track.height()),
                     ToQColor(theme.Highlight));
    painter.setPen(ToQColor(theme.ErrorBarText));
    painter.drawText(QRect(cMargin, 0, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, text);
}
