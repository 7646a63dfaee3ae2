#pragma once
// The program's buttons: push button, check box, radio button and a flat
// speed button that never takes the focus. They paint their faces and
// glyphs through the style in the theme's palette, keep a caption whose
// "&" marks an accelerator, press with Space (face down while it is held),
// answer accelerators typed with Alt (in either case, so Caps Lock does not
// matter) and, for push buttons, Enter on the defaulted button and Escape
// on the cancel button of their window. The default face follows the
// focus: a focused push button is the one Enter presses.

#include "Controls/ActionBars_y.h"
#include "Controls/ControlsAccessible_y.h"
#include "Controls/ImageListW_y.h"
#include "Controls/WinControlW_y.h"

#include <QPointer>

using TModalResult = int32_t;

// A control that answers accelerators of its window: buttons, labels and
// group boxes. DialogChar is true when the character was the control's.
class TyDialogCharControl {
public:
    virtual ~TyDialogCharControl() = default;
    virtual bool DialogChar(QChar Char) = 0;
};

// Watches the keys of the application (installed once by the first
// button, label or group box): Alt with a character, or a character typed
// on a focused button, goes to the accelerators of the focus's window;
// Enter and Escape that the focused control does not keep press the
// defaulted or cancel push button.
void InstallDialogKeys();

class TButtonControlW : public TWinControlW, public TyAccessibleControl, public TyDialogCharControl {
    Q_OBJECT
    Q_PROPERTY(QString CaptionW READ getCaptionW WRITE setCaptionW)
    Q_PROPERTY(TWinControlWNotifyEvent OnClick READ getOnClick WRITE setOnClick)
public:
    explicit TButtonControlW(QWidget *Owner = nullptr);

    virtual void CalcLayout() {}
    virtual bool getHot();
    virtual bool getPressed();
    virtual QString getCaptionW() { return _CaptionW; }
    virtual void setCaptionW(const QString &Value);
    // Runs OnClick, or the action when one is linked.
    virtual void Click();
    // Takes caption, enabled state, hint, visibility and the click from
    // Action, and follows its changes.
    void setAction(TActionW *Action);
    TActionW *getAction() const { return _Action; }
    bool DialogChar(QChar Char) override;
    bool getIsTransparent() override { return false; }

    QString getAccessibleName() const override { return CaptionWithoutAccelerator(_CaptionW); }

    TWinControlWNotifyEvent OnClick;
    TWinControlWNotifyEvent getOnClick() const { return OnClick; }
    void setOnClick(const TWinControlWNotifyEvent &Value) { OnClick = Value; }

protected:
    void KeyDownEvent(uint16_t CharCode, Qt::KeyboardModifiers Keys) override;
    void KeyUpEvent(uint16_t CharCode, Qt::KeyboardModifiers Keys) override;
    void MouseEnterEvent() override { update(); }
    void MouseLeaveEvent() override { update(); }
    void MouseMoveEvent(int32_t, int32_t, Qt::KeyboardModifiers) override { update(); }
    void LeftButtonDoubleClickEvent() override;
    void LeftButtonDownEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;
    void LeftButtonUpEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;
    void CommandEvent(uint16_t NotifyCode) override;
    void FontChangedEvent() override { CalcLayout(); }
    void PaintBGEvent() override;
    void keyReleaseEvent(QKeyEvent *Event) override;
    void showEvent(QShowEvent *Event) override;

    bool _Down = false;
    // The mouse is held on the button (the capture of the original).
    bool _Captured = false;

private:
    void ActionChange();

    QString _CaptionW;
    QPointer<TActionW> _Action;
};

class TPushButtonW : public TButtonControlW {
    Q_OBJECT
    Q_PROPERTY(bool Default READ getDefault WRITE setDefault)
    Q_PROPERTY(bool Cancel READ getCancel WRITE setCancel)
    Q_PROPERTY(int ModalResult READ getModalResult WRITE setModalResult)
public:
    explicit TPushButtonW(QWidget *Owner = nullptr);
    ~TPushButtonW() override;

    bool getDefaulted() const { return _Defaulted; }
    bool getCancel() const { return _Cancel; }
    void setCancel(bool Value);
    bool getDefault() const { return _Default; }
    void setDefault(bool Value);
    int32_t getImageIndex() const { return _ImageIndex; }
    void setImageIndex(int32_t Value);
    TCustomImageListW *getImages() const { return _Images; }
    void setImages(TCustomImageListW *Value);
    TModalResult getModalResult() const { return _ModalResult; }
    void setModalResult(TModalResult Value) { _ModalResult = Value; }
    void Click() override;
    // Escape on a cancel button or Enter on the defaulted one, without
    // modifiers; true when it pressed the button.
    bool DialogKey(uint16_t CharCode, Qt::KeyboardModifiers Keys);
    int32_t getDlgCode() override;
    QSize sizeHint() const override;

    QAccessible::Role getAccessibleRole() const override { return QAccessible::Button; }

protected:
    void PaintFGEvent() override;

private:
    void UpdateDefaulted();

    QMetaObject::Connection _FocusChanged;
    bool _Cancel = false;
    bool _Default = false;
    bool _Defaulted = false;
    int32_t _ImageIndex = -1;
    QPointer<TCustomImageListW> _Images;
    TModalResult _ModalResult = 0;
};

// Check box and radio button share their layout: glyph at the left, the
// caption half a "0" after it; they widen to their caption, never narrow.
class TCheckButtonW : public TButtonControlW {
    Q_OBJECT
    Q_PROPERTY(bool Checked READ getChecked WRITE setChecked)
public:
    explicit TCheckButtonW(QWidget *Owner = nullptr);
    virtual bool getChecked() const { return _Checked; }
    virtual void setChecked(bool Value);
    void CalcLayout() override;
    QSize sizeHint() const override;
    int getAccessibleChecked() const override { return _Checked ? 1 : 0; }

    // The glyph, caption and focus rectangles within Rect.
    void CalcCheckButtonLayout(const QRect &Rect, QRect &GlyphRect, QRect &TextRect, QRect &FocusRect) const;

protected:
    virtual bool IsRadio() const = 0;
    void PaintFGEvent() override;

    bool _Checked = false;
};

class TCheckBoxW : public TCheckButtonW {
    Q_OBJECT
public:
    explicit TCheckBoxW(QWidget *Owner = nullptr) : TCheckButtonW(Owner) {}
    void Click() override;
    int32_t getDlgCode() override { return DLGC_BUTTON; }
    QAccessible::Role getAccessibleRole() const override { return QAccessible::CheckBox; }
    static constexpr int32_t DLGC_BUTTON = 0x2000;

protected:
    bool IsRadio() const override { return false; }
};

class TRadioButtonW : public TCheckButtonW {
    Q_OBJECT
public:
    explicit TRadioButtonW(QWidget *Owner = nullptr) : TCheckButtonW(Owner) {}
    // Checking one clears the other radio buttons of the same parent.
    void setChecked(bool Value) override;
    void Click() override;
    int32_t getDlgCode() override { return 0x2040; }
    QAccessible::Role getAccessibleRole() const override { return QAccessible::RadioButton; }

protected:
    bool IsRadio() const override { return true; }
};

class TSpeedButtonW : public TButtonControlW {
    Q_OBJECT
public:
    explicit TSpeedButtonW(QWidget *Owner = nullptr);
    bool getDown() const { return _Down; }
    void setDown(bool Value);
    int32_t getImageIndex() const { return _ImageIndex; }
    void setImageIndex(int32_t Value);
    TCustomImageListW *getImages() const { return _Images; }
    void setImages(TCustomImageListW *Value);
    bool CanFocus() override { return false; }
    bool DialogChar(QChar) override { return false; }
    QAccessible::Role getAccessibleRole() const override { return QAccessible::Button; }
    int getAccessibleChecked() const override { return _Down ? 1 : 0; }

protected:
    void PaintFGEvent() override;
    void LeftButtonUpEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;

private:
    int32_t _ImageIndex = -1;
    QPointer<TCustomImageListW> _Images;
};

// Clears the checked radio buttons of Button's parent but Button.
void UncheckOtherRadioButtons(TRadioButtonW *Button);

// The image and caption rectangles of a push or speed button: centred
// together, the caption half a "0" after the image.
void CalcPushButtonLayout(const QRect &Rect, int32_t ImageIndex, const TCustomImageListW *Images, QSize TextSize,
                          int32_t ZeroWidth, QRect &ImageRect, QRect &TextRect);

// The colour the parent paints with, behind a control that shows it.
TColor ParentColorOf(const QWidget *Control);
