// Replacing a text in every open document: the dialog does the work, one
// document after the other, through each document's command object.
#include "App/Command_xT.h"

#include "ToolWindows/MainToolWindow_y.h"
#include "Windows/BoundViews/ComboBoxView_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/SearchReplaceAllDialog_xT.h"
#include "Windows/Editor/Editor_xT.h"

bool TxFiles::CanReplaceTextInOpenDocuments() {
    // The document's own replace command is withheld while the find dialog
    // shows; replacing in all documents is another dialog and need not be.
    const int32_t count = getCount();
    for (int32_t i = 1; i <= count; ++i) {
        const Ref<IxFile> file = getFiles(i);
        if (!file->getIsBinary() && !file->getIsReadOnly())
            return true;
    }
    return false;
}

void TxFiles::ReplaceTextInOpenDocuments() {
    TxEditor *editor = getActive()->getEditor();
    if (!editor)
        return;
    TxSearchReplaceAllDialog *dialog = GetSearchReplaceAllDialog(yMainToolWindow ? yMainToolWindow->getActionManagerW()
                                                                                 : nullptr);
    if (!editor->getSelectedTextIsEmpty()) {
        dialog->UpdateActions();
        dialog->getFindWhat()->setCurrentTextUnescaped(editor->getSelectedText());
    }
    dialog->Show();
}
