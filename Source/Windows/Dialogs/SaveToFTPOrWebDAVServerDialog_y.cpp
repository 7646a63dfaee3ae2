/*
 * Prepares a server dialog form for saving and links its encoding and newline lists to the values
 * held here. The constructor sets the captions, the button action and what is listed; ShowModal
 * refills both lists for each showing, and the two select handlers copy the chosen row back. Rows
 * are matched by index, so the lists must be filled in the order of the tables behind them.
 */
#include "Windows/Dialogs/SaveToFTPOrWebDAVServerDialog_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Controls/LabelW_y.h"
#include "Windows/Dialogs/FileSystemListExplorer_y.h"
#include "Windows/Dialogs/SaveFileDialogForXMLFiles_y.h"

static const ResourceString SSaveServerFiles("SaveToFTPOrWebDAVServerDialog_y", "Files and folders");
static const ResourceString SSaveServerFileName("SaveToFTPOrWebDAVServerDialog_y", "File &name:");
static const ResourceString SSaveServerFiletype("SaveToFTPOrWebDAVServerDialog_y", "Save as &type:");

namespace {
// The newline rows, in order; their names are fixed.
const QString cServerNewlineNames[] = {QStringLiteral("Mac (CR)"), QStringLiteral("Unix (LF)"),
                                       QStringLiteral("Windows (CR+LF)")};
// Entry i is the newline for name i above. ShowModal and NewlinesComboBoxSelect both rely on this
// order and on there being three entries.
const QString cServerNewlines[] = {QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("\r\n")};
} // namespace

TySaveToFTPOrWebDAVServerDialog::TySaveToFTPOrWebDAVServerDialog(QObject *Owner) : QObject(Owner) {
    TFTPOrWebDAVServerDialog *form = getFTPOrWebDAVServerDialog();
    form->setWindowTitle(QString());
    form->ShowBottomButtonsForSave();
    form->ThrowAnchors();
    form->FolderListExplorer->setMultiSelect(false);
    form->FilesAndFoldersGroupBoxW->setCaptionW(SSaveServerFiles);
    form->FileNameLabel->setCaptionW(SSaveServerFileName);
    form->FiletypeLabel->setCaptionW(SSaveServerFiletype);
    form->OpenOrSaveButton->setAction(form->SaveAction);
    form->setShowFiles(true);
    form->setShowFolders(true);
}

// Creates the form on the first call, which the constructor makes, and returns the same one from
// then on.
TFTPOrWebDAVServerDialog *TySaveToFTPOrWebDAVServerDialog::getFTPOrWebDAVServerDialog() {
    if (!_FTPOrWebDAVServerDialog)
        _FTPOrWebDAVServerDialog = NewServerDialogForm(this);
    return _FTPOrWebDAVServerDialog;
}

int TySaveToFTPOrWebDAVServerDialog::ShowModal() {
    TFTPOrWebDAVServerDialog *form = getFTPOrWebDAVServerDialog();
    // Rebuilt for each showing, since the code page or the fixed flag may have been set anew.
    _CodePageList = CreateCodePageList(_CodePage, _EncodingFixed);
    TComboBoxW *encodings = form->EncodingComboBox;
    // The handler is off while the rows and text are set, so that filling the list cannot
    // overwrite _BOM and _CodePage.
    encodings->OnSelect = nullptr;
    encodings->ItemsClear();
    for (int32_t i = 0; i < _CodePageList->getCount(); ++i)
        encodings->ItemsAdd(_CodePageList->getName(i));
    const int32_t encoding = _CodePageList->IndexOf(_BOM, _CodePage);
    // Without a matching row the text is empty, and the caller's encoding stays in force until a
    // row is picked.
    encodings->SetTextAndSelection(encoding >= 0 ? _CodePageList->getName(encoding) : QString(), 0, 0);
    encodings->OnSelect = [this](TComboBoxW *) { EncodingComboBoxSelect(); };

    TComboBoxW *newlines = form->NewlinesComboBox;
    newlines->OnSelect = nullptr;
    newlines->ItemsClear();
    int32_t row = -1;
    for (int32_t i = 0; i < 3; ++i) {
        newlines->ItemsAdd(cServerNewlineNames[i]);
        if (_NL == cServerNewlines[i])
            row = i;
    }
    // A newline outside the table leaves row at -1: the text is empty and _NL is kept.
    newlines->SetTextAndSelection(row >= 0 ? cServerNewlineNames[row] : QString(), 0, 0);
    newlines->OnSelect = [this](TComboBoxW *) { NewlinesComboBoxSelect(); };
    return form->Execute() ? 1 : 0;
}

// Copies the row's mark and code page together, as a row stands for the pair. With no list yet or
// no valid row, both keep their values.
void TySaveToFTPOrWebDAVServerDialog::EncodingComboBoxSelect() {
    const int32_t row = getFTPOrWebDAVServerDialog()->EncodingComboBox->getItemIndex();
    if (!_CodePageList || row < 0 || row >= _CodePageList->getCount())
        return;
    _BOM = _CodePageList->getBOM(row);
    _CodePage = _CodePageList->getCodePage(row);
}

void TySaveToFTPOrWebDAVServerDialog::NewlinesComboBoxSelect() {
    const int32_t row = getFTPOrWebDAVServerDialog()->NewlinesComboBox->getItemIndex();
    if (row >= 0 && row < 3)
        _NL = cServerNewlines[row];
}
