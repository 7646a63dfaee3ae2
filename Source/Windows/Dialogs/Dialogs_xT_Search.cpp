// The factory's getters of the find, replace and go-to-line dialogs.
#include "Windows/Dialogs/Dialogs_xT.h"

#include "Windows/Dialogs/DialogMadeOnce_y.h"
#include "Windows/Dialogs/FindDialog_xT.h"
#include "Windows/Dialogs/GoToLineDialog_xT.h"
#include "Windows/Dialogs/RegExprEntryMenu_y.h"
#include "Windows/Dialogs/SearchReplaceAllDialog_xT.h"
#include "Windows/Dialogs/SearchReplaceDialog_xT.h"
#include "Workbench/WindowManager_y.h"
#include "Workbench/Window_y.h"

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

// The search dialogs are made at the first request and kept to the end;
// tool windows over the main window, so they stay above it while the user
// edits.
constexpr Qt::WindowFlags SearchDialogFlags = Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

template <class T> T *SearchDialogFor(QPointer<T> &Dialog, TActionManagerW *ActionManager) {
    return FormMadeOnce(
        Dialog, TyDialogKind::dkDialog,
        [ActionManager](T &Made) {
            Made.setActionManagerW(ActionManager);
            for (TRegExprEntryMenu *Menu : {Made.getFindMenu(), Made.getReplaceMenu()})
                if (Menu)
                    Menu->setUseDefaultFont(false);
        },
        SearchDialogsOwner(), SearchDialogFlags);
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
    return FormMadeOnce(GoToLineDialog, TyDialogKind::dkDialog, SearchDialogsOwner(), SearchDialogFlags);
}

TxFindDialog *FindDialogIfMade() { return FindDialog.data(); }

TxSearchReplaceDialog *SearchReplaceDialogIfMade() { return SearchReplaceDialog.data(); }
