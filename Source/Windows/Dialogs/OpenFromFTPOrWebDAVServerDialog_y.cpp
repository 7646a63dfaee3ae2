#include "Windows/Dialogs/OpenFromFTPOrWebDAVServerDialog_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/LabelW_y.h"

static const ResourceString SOpenServerFiles("OpenFromFTPOrWebDAVServerDialog_y", "Files and folders");
static const ResourceString SOpenServerFileName("OpenFromFTPOrWebDAVServerDialog_y", "File &name:");
static const ResourceString SOpenServerFiletype("OpenFromFTPOrWebDAVServerDialog_y", "Files of &type:");

TyOpenFromFTPOrWebDAVServerDialog::TyOpenFromFTPOrWebDAVServerDialog(QObject *Owner) : QObject(Owner) {
    TFTPOrWebDAVServerDialog *form = getFTPOrWebDAVServerDialog();
    form->setWindowTitle(QString());
    form->ShowBottomButtonsForOpen();
    form->ThrowAnchors();
    form->FilesAndFoldersGroupBoxW->setCaptionW(SOpenServerFiles);
    form->FileNameLabel->setCaptionW(SOpenServerFileName);
    form->FiletypeLabel->setCaptionW(SOpenServerFiletype);
    form->OpenOrSaveButton->setAction(form->OpenAction);
    form->setShowFiles(true);
    form->setShowFolders(true);
}

TFTPOrWebDAVServerDialog *TyOpenFromFTPOrWebDAVServerDialog::getFTPOrWebDAVServerDialog() {
    if (!_FTPOrWebDAVServerDialog)
        _FTPOrWebDAVServerDialog = NewServerDialogForm(this);
    return _FTPOrWebDAVServerDialog;
}

int TyOpenFromFTPOrWebDAVServerDialog::ShowModal() { return getFTPOrWebDAVServerDialog()->Execute() ? 1 : 0; }
