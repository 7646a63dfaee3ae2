#pragma once
// Field labels and framed groups. Both keep a caption whose "&" marks an
// accelerator and pass it on to their focus control, which they hold as a
// guarded pointer: a control destroyed before them is never focused. The
// label sizes itself to its caption over its parent's background; the
// group box draws a frame with its caption set into the top edge.

#include "Controls/ButtonsW_y.h"
#include "Controls/TextW_y.h"

#include <QPointer>

class TLabelW;

enum class TAlignmentVert { avTopJustify, avBottomJustify, avCenter };

using TLabelWChangeEvent = std::function<void(TLabelW *Sender)>;

class TLabelW : public TWinControlW, public TyAccessibleControl, public TyDialogCharControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ getCaption WRITE setCaption)
    Q_PROPERTY(QString CaptionW READ getCaptionW WRITE setCaptionW)
public:
    explicit TLabelW(QWidget *Owner = nullptr);

    virtual void CalcLayout();
    TAlignment getAlignment() const { return _Alignment; }
    void setAlignment(TAlignment Value);
    TAlignmentVert getAlignmentVert() const { return _AlignmentVert; }
    void setAlignmentVert(TAlignmentVert Value);
    QString getCaption() const { return _Caption; }
    void setCaption(const QString &Value);
    QString getCaptionW() const { return getCaption(); }
    void setCaptionW(const QString &Value) { setCaption(Value); }
    QWidget *getFocusControl() const { return _FocusControl; }
    void setFocusControl(QWidget *Value);
    bool getShowAccelChar() const { return _ShowAccelChar; }
    void setShowAccelChar(bool Value);
    bool DialogChar(QChar Char) override;
    bool CanFocus() override { return false; }
    bool getIsTransparent() override { return true; }
    QSize sizeHint() const override;

    QAccessible::Role getAccessibleRole() const override { return QAccessible::StaticText; }
    QString getAccessibleName() const override {
        return _ShowAccelChar ? CaptionWithoutAccelerator(_Caption) : _Caption;
    }

    TLabelWChangeEvent OnChange;

protected:
    void CreateWnd() override;
    void LeftButtonDownEvent(int32_t, int32_t, Qt::KeyboardModifiers) override {}
    void FontChangedEvent() override { CalcLayout(); }
    // The parent's pixels stay under the caption.
    void PaintBGEvent() override {}
    void PaintFGEvent() override;

private:
    TAlignment _Alignment = TAlignment::taLeftJustify;
    TAlignmentVert _AlignmentVert = TAlignmentVert::avTopJustify;
    QString _Caption;
    QPointer<QWidget> _FocusControl;
    bool _ShowAccelChar = true;
};

class TGroupBoxW : public TWinControlW, public TyAccessibleControl, public TyDialogCharControl {
    Q_OBJECT
    Q_PROPERTY(QString CaptionW READ getCaptionW WRITE setCaptionW)
public:
    explicit TGroupBoxW(QWidget *Owner = nullptr);

    QString getCaptionW() const { return _CaptionW; }
    void setCaptionW(const QString &Value);
    QWidget *getFocusControl() const { return _FocusControl; }
    void setFocusControl(QWidget *Value);
    bool getShowAccelChar() const { return _ShowAccelChar; }
    void setShowAccelChar(bool Value);
    bool DialogChar(QChar Char) override;
    bool CanFocus() override { return false; }
    QString getNCThemeDataName() override { return QStringLiteral("BUTTON"); }
    Ref<IyThemeRendererThemeDetails> getNCThemeDetails() override;
    // The caption box: one "0" from the left, padded by half a "0".
    QRect getCaptionRect() const;

    QAccessible::Role getAccessibleRole() const override { return QAccessible::Grouping; }
    QString getAccessibleName() const override { return CaptionWithoutAccelerator(_CaptionW); }

protected:
    void PaintFGEvent() override;

private:
    QString _CaptionW;
    QPointer<QWidget> _FocusControl;
    bool _ShowAccelChar = true;
};

// Focuses Control for an accelerator: true when it has the focus then, and
// the window shows focus rectangles from now on.
bool FocusForAccelerator(QWidget *Owner, QWidget *Control);
