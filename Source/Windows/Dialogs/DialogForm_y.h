#pragma once
// The plain base form of the dialogs built at run time from an XML text: the
// theme's colours, its own modal run, and the first control that can take
// the focus as the default focus. Its properties are published so that the
// description's root element can set them by name.

#include "Controls/ControlFont_y.h"
#include "Drawing/Colors_y.h"
#include "Workbench/Form_y.h"

class QEventLoop;

class TyDialogForm : public TyForm {
    Q_OBJECT
    Q_PROPERTY(QString Name READ objectName WRITE setObjectName)
    Q_PROPERTY(int Left READ x WRITE setLeft)
    Q_PROPERTY(int Top READ y WRITE setTop)
    Q_PROPERTY(int Width READ width WRITE setWidth)
    Q_PROPERTY(int Height READ height WRITE setHeight)
    Q_PROPERTY(TColor Color READ getColor WRITE setColor)
    Q_PROPERTY(TyControlFont *Font READ getFontObject)
    Q_PROPERTY(QString Caption READ getCaptionW WRITE setCaptionW)
    Q_PROPERTY(QString CaptionW READ getCaptionW WRITE setCaptionW)
    Q_PROPERTY(TFormBorderStyle BorderStyle READ getBorderStyle WRITE setBorderStyle)
    Q_PROPERTY(TPosition Position READ getPosition WRITE setPosition)
    Q_CLASSINFO("Color", "TColor")
public:
    enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
    Q_ENUM(TFormBorderStyle)
    enum TPosition {
        poDesigned,
        poDefault,
        poDefaultPosOnly,
        poDefaultSizeOnly,
        poScreenCenter,
        poDesktopCenter,
        poMainFormCenter,
        poOwnerFormCenter
    };
    Q_ENUM(TPosition)

    explicit TyDialogForm(QWidget *Owner = nullptr);

    // The first descendant in tab order that is a tab stop and can take the
    // focus; none when there is none.
    QWidget *getDefaultFocus() override;

    void setLeft(int Value) { move(Value, y()); }
    void setTop(int Value) { move(x(), Value); }
    void setWidth(int Value) { resize(Value, height()); }
    void setHeight(int Value) { resize(width(), Value); }
    TColor getColor() const { return _Color; }
    void setColor(TColor Value);
    TyControlFont *getFontObject() { return ControlFontOf(this); }
    // A fixed border (dialog, single, tool window) keeps the size the form
    // has when it is shown.
    TFormBorderStyle getBorderStyle() const { return _BorderStyle; }
    void setBorderStyle(TFormBorderStyle Value) { _BorderStyle = Value; }
    // Kept for the caller that places the form; the form never moves itself.
    TPosition getPosition() const { return _Position; }
    void setPosition(TPosition Value) { _Position = Value; }

    // Shows the form application-modal until it is closed or hidden.
    void ShowModal();

protected:
    bool event(QEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    void hideEvent(QHideEvent *Event) override;

private:
    TColor _Color;
    TFormBorderStyle _BorderStyle = bsSizeable;
    TPosition _Position = poDesigned;
    QEventLoop *_ModalLoop = nullptr;
};
