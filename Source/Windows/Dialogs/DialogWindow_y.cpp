#include "Windows/Dialogs/DialogWindow_y.h"

#include "Collections/Hooks_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Workbench/WindowLocation_y.h"

#include <QEventLoop>

TyDialogWindow::TyDialogWindow(QWidget *Owner) : TyForm(Owner, Qt::Dialog) {}

void TyDialogWindow::CenterOnMainMonitor() { CenterFormOnMainMonitor(this); }

int TyDialogWindow::ShowModal() {
    if (const auto &Hook = DialogAnswerHook())
        return Hook(*this);
    if (_FirstTime) {
        _FirstTime = false;
        CenterOnMainMonitor();
    }
    // A modal run of its own: the subclass ends it with done-like calls that
    // set the result and hide the window.
    setWindowModality(Qt::ApplicationModal);
    _ModalResult = 0;
    show();
    QEventLoop Loop;
    _ModalLoop = &Loop;
    Loop.exec(QEventLoop::DialogExec);
    _ModalLoop = nullptr;
    return _ModalResult;
}

void TyDialogWindow::Show() {
    if (_FirstTime) {
        _FirstTime = false;
        CenterOnMainMonitor();
    }
    show();
}

void TyDialogWindow::EndModal(int Result) {
    _ModalResult = Result;
    hide();
    if (_ModalLoop)
        _ModalLoop->quit();
}

void TyDialogWindow::closeEvent(QCloseEvent *Event) {
    // Closing the window is Cancel.
    if (_ModalLoop && _ModalResult == 0)
        _ModalResult = idCancel;
    if (_ModalLoop)
        _ModalLoop->quit();
    TyForm::closeEvent(Event);
}
