// The factory's getters of the find, replace and go-to-line dialogs.
#include "Windows/Dialogs/Dialogs_xT.h"

#include "Windows/Dialogs/FindDialog_xT.h"
#include "Windows/Dialogs/GoToLineDialog_xT.h"
#include "Windows/Dialogs/RegExprEntryMenu_y.h"
#include "Windows/Dialogs/SearchReplaceAllDialog_xT.h"
#include "Windows/Dialogs/SearchReplaceDialog_xT.h"
#include "Workbench/WindowManager_y.h"
#include "Workbench/Window_y.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

QPointer<TxFindDialog> FindDialog;
QPointer<TxSearchReplaceDialog> SearchReplaceDialog;
QPointer<TxSearchReplaceAllDialog> SearchReplaceAllDialog;
QPointer<TGoToLineDialog> GoToLineDialog;

QWidget *SearchDialogsOwner() {
    try {
        return WindowManager()->getWindows()->getMainWindow();
    } catch (const std::exception &) {
        // Before the window manager starts (tests) the dialogs stand alone.
        return nullptr;
    }
}

// Made at the first request and kept to the end; a tool window over the main
// window, so it stays above it while the user edits.
template <class T> T *SearchFormMadeOnce(QPointer<T> &Dialog, bool &Created) {
    Created = !Dialog;
    if (Created) {
        QWidget *Owner = SearchDialogsOwner();
        Dialog = new T(Owner);
        Dialog->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        if (QCoreApplication *App = QCoreApplication::instance())
            QObject::connect(App, &QCoreApplication::aboutToQuit, Dialog.data(), &QObject::deleteLater);
        PrepareDialogForm(Dialog.data(), TyDialogKind::dkDialog);
    }
    return Dialog.data();
}

template <class T> T *SearchDialogFor(QPointer<T> &Dialog, TActionManagerW *ActionManager) {
    bool Created = false;
    T *Result = SearchFormMadeOnce(Dialog, Created);
    if (Created) {
        Result->setActionManagerW(ActionManager);
        for (TRegExprEntryMenu *Menu : {Result->getFindMenu(), Result->getReplaceMenu()})
            if (Menu)
                Menu->setUseDefaultFont(false);
    }
    return Result;
}

} // namespace

TxFindDialog *GetFindDialog(TActionManagerW *ActionManager) { return SearchDialogFor(FindDialog, ActionManager); }

TxSearchReplaceDialog *GetSearchReplaceDialog(TActionManagerW *ActionManager) {
    return SearchDialogFor(SearchReplaceDialog, ActionManager);
}

TxSearchReplaceAllDialog *GetSearchReplaceAllDialog(TActionManagerW *ActionManager) {
    return SearchDialogFor(SearchReplaceAllDialog, ActionManager);
}

TGoToLineDialog *GetGoToLineDialog() {
    bool Created = false;
    return SearchFormMadeOnce(GoToLineDialog, Created);
}

TxFindDialog *FindDialogIfMade() { return FindDialog.data(); }

TxSearchReplaceDialog *SearchReplaceDialogIfMade() { return SearchReplaceDialog.data(); }
