/*
 * Runs a dialog form in an event loop of its own: ShowModal shows the form and waits in the loop,
 * and hideEvent quits that loop through _ModalLoop, which is set only while the loop runs. Theme
 * colours are applied at construction and again when the application's palette changes.
 */
#include "Windows/Dialogs/DialogForm_y.h"

#include "Controls/WinControlW_y.h"

#include <QEvent>
#include <QEventLoop>
#include <QPalette>
#include <QShowEvent>

TyDialogForm::TyDialogForm(QWidget *Owner) : TyForm(Owner, Qt::Dialog), _Color(clBtnFace) {
    // The scheme's colours, light or dark, and again whenever it turns.
    FollowThemePalette(this);
}

QWidget *TyDialogForm::getDefaultFocus() {
    // The chain is a ring, so the walk ends on coming back to the form. isVisibleTo also accepts
    // controls of a form not yet shown.
    for (QWidget *W = nextInFocusChain(); W && W != this; W = W->nextInFocusChain())
        if (isAncestorOf(W) && (W->focusPolicy() & Qt::TabFocus) && W->isEnabled() && W->isVisibleTo(this))
            return W;
    return nullptr;
}

void TyDialogForm::setColor(TColor Value) {
    _Color = Value;
    QPalette Palette = palette();
    Palette.setColor(QPalette::Window, ToQColor(Value));
    setPalette(Palette);
    setAutoFillBackground(true);
}

void TyDialogForm::ShowModal() {
    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop Loop;
    _ModalLoop = &Loop;
    Loop.exec(QEventLoop::DialogExec);
    _ModalLoop = nullptr;
}

bool TyDialogForm::event(QEvent *Event) {
    if (Event->type() == QEvent::ApplicationPaletteChange)
        FollowThemePalette(this);
    return TyForm::event(Event);
}

void TyDialogForm::showEvent(QShowEvent *Event) {
    // Spontaneous show events come from the window system, such as a restore, and must not lock
    // the size.
    if (!Event->spontaneous() && _BorderStyle != bsSizeable && _BorderStyle != bsSizeToolWin)
        setFixedSize(size());
    TyForm::showEvent(Event);
}

void TyDialogForm::hideEvent(QHideEvent *Event) {
    TyForm::hideEvent(Event);
    // Closing and hiding both end a modal run.
    if (_ModalLoop)
        _ModalLoop->quit();
}
