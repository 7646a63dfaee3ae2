#pragma once
// One line of text, optionally after an icon, that the user cannot edit.
// When allowed it takes the keyboard focus (never by a click) and then
// shows itself selected with a focus rectangle; inside a pick-only combo
// box it is the text part and draws the box's themed face behind it.

#include "Controls/ControlsAccessible_y.h"
#include "Controls/ImageListW_y.h"
#include "Controls/WinControlW_y.h"
#include "Text/E2U_y.h"

#include <QPointer>

class TTextW;

enum class TTextWFocusType { focAllowed, focHidden, focNotAllowed };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

using TTextWChangeEvent = std::function<void(TTextW *Sender)>;

class TTextW : public TWinControlW, public TyAccessibleControl {
    Q_OBJECT
public:
    explicit TTextW(QWidget *Owner = nullptr);

    virtual void CalculateMargins(int32_t &XOffset, int32_t &YOffset);

    TColor getColorSelectionBackground() const { return _ColorSelectionBackground; }
    void setColorSelectionBackground(TColor Value);
    TColor getColorSelectionText() const { return _ColorSelectionText; }
    void setColorSelectionText(TColor Value);
    TyE2UEscapeType getEscapeType() const { return _EscapeType; }
    void setEscapeType(TyE2UEscapeType Value) { _EscapeType = Value; }
    TTextWFocusType getFocusType() const { return _FocusType; }
    void setFocusType(TTextWFocusType Value);
    int32_t getImageIndex() const { return _ImageIndex; }
    void setImageIndex(int32_t Value);
    TCustomImageListW *getImages() const { return _Images; }
    void setImages(TCustomImageListW *Value);
    bool getSelectionVisible() const { return _SelectionVisible; }
    void setSelectionVisible(bool Value);
    bool getShowFocusRect() const { return _ShowFocusRect; }
    void setShowFocusRect(bool Value);
    QString getText() const { return _Text; }
    void setText(const QString &Value);
    QString getTextUnescaped() const { return CyE2U::Unescape(_Text, _EscapeType); }
    void setTextUnescaped(const QString &Value) { setText(CyE2U::Escape(Value, _EscapeType)); }
    // The font style the text is drawn in (a combo box item's).
    TFontStyles getFontStyles() const { return _FontStyles; }
    void setFontStyles(TFontStyles Value);

    bool getHeightFixedByFont() override { return true; }
    bool CanFocus() override;

    QAccessible::Role getAccessibleRole() const override { return QAccessible::StaticText; }
    QString getAccessibleName() const override { return _Text; }

    TTextWChangeEvent OnChange;

protected:
    void MouseEnterEvent() override;
    void MouseLeaveEvent() override;
    void LeftButtonDownEvent(int32_t, int32_t, Qt::KeyboardModifiers) override {}
    void PaintBGEvent() override {}
    void PaintFGEvent() override;

private:
    TColor _ColorSelectionBackground;
    TColor _ColorSelectionText;
    TyE2UEscapeType _EscapeType = TyE2UEscapeType::etNewlines;
    TTextWFocusType _FocusType = TTextWFocusType::focNotAllowed;
    int32_t _ImageIndex = -1;
    QPointer<TCustomImageListW> _Images;
    bool _SelectionVisible = true;
    bool _ShowFocusRect = true;
    QString _Text;
    TFontStyles _FontStyles;
};
