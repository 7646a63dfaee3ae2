/*
 * Turns the server file dialog into a folder chooser by relabelling it, hiding files and giving
 * its button another action. The constructor does this once on a form that is then kept, so
 * ShowModal only has to run it and report the outcome as 1 or 0.
 */
#include "Windows/Dialogs/ChooseFolderOnFTPOrWebDAVServerDialog_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/LabelW_y.h"

static const ResourceString SChooseServerFolders("ChooseFolderOnFTPOrWebDAVServerDialog_y", "Folders");
static const ResourceString SChooseServerFolderName("ChooseFolderOnFTPOrWebDAVServerDialog_y", "Folder &name:");

TyChooseFolderOnFTPOrWebDAVServerDialog::TyChooseFolderOnFTPOrWebDAVServerDialog(QObject *Owner) : QObject(Owner) {
    TFTPOrWebDAVServerDialog *form = getFTPOrWebDAVServerDialog();
    form->setWindowTitle(QString());
    form->ShowBottomButtonsForChoose();
    form->ThrowAnchors();
    form->FilesAndFoldersGroupBoxW->setCaptionW(SChooseServerFolders);
    form->FileNameLabel->setCaptionW(SChooseServerFolderName);
    form->OpenOrSaveButton->setAction(form->ChooseAction);
    form->setShowFiles(false);
    form->setShowFolders(true);
}

TFTPOrWebDAVServerDialog *TyChooseFolderOnFTPOrWebDAVServerDialog::getFTPOrWebDAVServerDialog() {
    // Made at the first call, which comes from the constructor; later calls return the same form
    // with its settings intact.
    if (!_FTPOrWebDAVServerDialog)
        _FTPOrWebDAVServerDialog = NewServerDialogForm(this);
    return _FTPOrWebDAVServerDialog;
}

int TyChooseFolderOnFTPOrWebDAVServerDialog::ShowModal() { return getFTPOrWebDAVServerDialog()->Execute() ? 1 : 0; }
