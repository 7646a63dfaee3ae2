#include "Controls/TextW_y.h"

#include "Controls/ComboBoxW_y.h"
#include "Drawing/ThemeColors_y.h"

#include <QPainter>

TTextW::TTextW(QWidget *Owner)
    : TWinControlW(Owner), _ColorSelectionBackground(SystemColor(COLOR_HIGHLIGHT)),
      _ColorSelectionText(SystemColor(COLOR_HIGHLIGHTTEXT)) {
    InstallControlsAccessible();
    FollowThemePalette(this);
    setFocusPolicy(Qt::NoFocus);
    setColor(SystemColor(COLOR_WINDOW));
}

void TTextW::CalculateMargins(int32_t &XOffset, int32_t &YOffset) {
    XOffset = _Images ? _Images->getWidth() + 5 : 1;
    YOffset = (height() - getCanvasCharHeight()) / 2;
}

void TTextW::setColorSelectionBackground(TColor Value) {
    if (Value == _ColorSelectionBackground)
        return;
    _ColorSelectionBackground = Value;
    update();
}

void TTextW::setColorSelectionText(TColor Value) {
    if (Value == _ColorSelectionText)
        return;
    _ColorSelectionText = Value;
    update();
}

void TTextW::setFocusType(TTextWFocusType Value) {
    if (Value == _FocusType)
        return;
    _FocusType = Value;
    // The keyboard brings the focus, a click never does.
    if (Value == TTextWFocusType::focNotAllowed)
        setFocusPolicy(Qt::NoFocus);
    else if (focusPolicy() == Qt::NoFocus)
        setFocusPolicy(Qt::TabFocus);
    update();
}

void TTextW::setImageIndex(int32_t Value) {
    if (Value == _ImageIndex)
        return;
    _ImageIndex = Value;
    update();
}

void TTextW::setImages(TCustomImageListW *Value) {
    if (Value == _Images)
        return;
    FollowImageList(this, _Images, Value);
}

void TTextW::setSelectionVisible(bool Value) {
    if (Value == _SelectionVisible)
        return;
    _SelectionVisible = Value;
    update();
}

void TTextW::setShowFocusRect(bool Value) {
    if (Value == _ShowFocusRect)
        return;
    _ShowFocusRect = Value;
    update();
}

void TTextW::setText(const QString &Value) {
    if (Value == _Text)
        return;
    _Text = Value;
    update();
    if (OnChange)
        OnChange(this);
}

void TTextW::setFontStyles(TFontStyles Value) {
    if (Value == _FontStyles)
        return;
    _FontStyles = Value;
    update();
}

bool TTextW::CanFocus() {
    return isEnabled() && getIsActuallyVisible() && _FocusType != TTextWFocusType::focNotAllowed;
}

void TTextW::MouseEnterEvent() {
    if (auto *Box = qobject_cast<TComboBoxW *>(parentWidget()))
        Box->update();
}

void TTextW::MouseLeaveEvent() {
    if (auto *Box = qobject_cast<TComboBoxW *>(parentWidget()))
        Box->update();
}

void TTextW::PaintFGEvent() {
    const Ref<IxCanvas> Canvas = getCanvas();
    const bool ShowsFocus = !(getUIStates() & TyUIState::usHideFocus) && hasFocus() && isEnabled();
    Canvas->getFont()->setFont(TyFontOfQFont(font()));
    auto *Box = qobject_cast<TComboBoxW *>(parentWidget());
    if (Box && Box->getStyle() == TComboBoxWStyle::boxDropDownList) {
        if (QPainter *DC = Canvas->getDC())
            Box->PaintFaceUnder(DC, this);
        Canvas->getFont()->setColor(Box->isEnabled() ? GetEditTextColor(ThemeRenderer()->getDarkMode(), true)
                                                     : clBtnShadow);
        if (_FocusType == TTextWFocusType::focAllowed && ShowsFocus && _ShowFocusRect)
            Canvas->DrawFocusRect(TyRect{0, 0, width(), height()});
    } else {
        TColor Back = getColor();
        Canvas->getFont()->setColor(getNormalTextColor());
        if (!isEnabled()) {
            Canvas->getFont()->setColor(clBtnShadow);
            if (_FocusType == TTextWFocusType::focAllowed && _SelectionVisible)
                Back = clBtnFace;
        }
        Canvas->getBrush()->setColor(Back);
        Canvas->getPen()->setColor(Back);
        Canvas->DrawRect(TyRect{0, 0, width(), height()});
        if (_FocusType == TTextWFocusType::focAllowed && _SelectionVisible && ShowsFocus) {
            Canvas->getBrush()->setColor(_ColorSelectionBackground);
            Canvas->getPen()->setColor(_ColorSelectionBackground);
            Canvas->DrawRect(TyRect{0, 0, width(), height()});
            Canvas->getFont()->setColor(_ColorSelectionText);
            if (_ShowFocusRect)
                Canvas->DrawFocusRect(TyRect{0, 0, width(), height()});
        }
    }
    int32_t X = 0, Y = 0;
    CalculateMargins(X, Y);
    Canvas->getFont()->setStyle(_FontStyles);
    Canvas->DrawText(TyPoint{X, Y}, _Text.constData(), int32_t(_Text.size()), 0);
    if (_Images && _ImageIndex != -1)
        if (QPainter *DC = Canvas->getDC())
            _Images->Draw(DC, 3, (height() - _Images->getHeight()) / 2, _ImageIndex, true);
}
