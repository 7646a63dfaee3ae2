// The find, replace and go-to-line commands of one document: they fetch the
// shared modeless dialogs, hand them the editor's selection as the text to
// find, and show them (or let the find dialog search again unseen).
#include "App/File_xT.h"

#include "ToolWindows/MainToolWindow_y.h"
#include "Windows/BoundViews/ComboBoxView_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/FindDialog_xT.h"
#include "Windows/Dialogs/GoToLineDialog_xT.h"
#include "Windows/Dialogs/SearchReplaceDialog_xT.h"
#include "Windows/Editor/Editor_xT.h"

namespace {

TActionManagerW *FindDialogsActionManager() { return yMainToolWindow ? yMainToolWindow->getActionManagerW() : nullptr; }

// The selection, when there is one, becomes the text to find.
void TakeEditorSelection(TxEditor *Editor, TxSearchDialogBase *Dialog) {
    if (!Editor || Editor->getSelectedTextIsEmpty())
        return;
    Dialog->UpdateActions();
    Dialog->getFindWhat()->setCurrentTextUnescaped(Editor->getSelectedText());
}

bool HiddenOrNotMade(const QWidget *Dialog) { return !Dialog || !Dialog->isVisible(); }

} // namespace

bool TxFile::CanFindAnyText() { return !getIsBinary() && HiddenOrNotMade(SearchReplaceDialogIfMade()); }

bool TxFile::FindAnyText() {
    TxFindDialog *dialog = GetFindDialog(FindDialogsActionManager());
    TakeEditorSelection(getEditor(), dialog);
    dialog->Show();
    return true;
}

bool TxFile::CanFindPreviousText() {
    return !GetFindDialog(FindDialogsActionManager())->getFindText().isEmpty() ||
           !getEditor()->getSelectedTextIsEmpty();
}

bool TxFile::CanFindNextText() { return CanFindPreviousText(); }

bool TxFile::FindPreviousText() {
    TxFindDialog *dialog = GetFindDialog(FindDialogsActionManager());
    TakeEditorSelection(getEditor(), dialog);
    dialog->FindPreviousText();
    return true;
}

bool TxFile::FindNextText() {
    TxFindDialog *dialog = GetFindDialog(FindDialogsActionManager());
    TakeEditorSelection(getEditor(), dialog);
    dialog->FindNextText();
    return true;
}

bool TxFile::CanSearchAndReplaceAnyText() {
    return !getIsBinary() && !getIsReadOnly() && HiddenOrNotMade(FindDialogIfMade());
}

bool TxFile::SearchAndReplaceAnyText() {
    TxSearchReplaceDialog *dialog = GetSearchReplaceDialog(FindDialogsActionManager());
    TakeEditorSelection(getEditor(), dialog);
    dialog->Show();
    return true;
}

bool TxFile::CanGoToAnyLine() { return !getIsBinary(); }

bool TxFile::GoToAnyLine() {
    GetGoToLineDialog()->Show();
    return true;
}
