#pragma once
// "Save changes?" for several modified documents: one checkable row per
// document (file-type icon, "Name", "Folder"); Yes saves the checked rows and
// is enabled while a row is checked, No saves none, Cancel stops the command.

#include "Windows/Dialogs/DialogWindow_y.h"

class TActionManagerW;
class TListViewW;
class QPushButton;

class TySaveAllFilesDialog : public TyDialogWindow {
    Q_OBJECT
public:
    explicit TySaveAllFilesDialog(QWidget *Owner = nullptr);

    void setActionManagerW(TActionManagerW *Value) { _ActionManagerW = Value; }

    // The rows: FilesListView in the original.
    void ClearFiles();
    // Appends a checked row; Data is the caller's (a document index).
    void AddFile(int32_t ImageIndex, const QString &Name, const QString &Folder, int32_t Data);
    int32_t getFileCount() const;
    bool getFileChecked(int32_t Row) const;
    void setFileChecked(int32_t Row, bool Checked);
    int32_t getFileData(int32_t Row) const;
    QString getFileName(int32_t Row) const;
    QString getFileFolder(int32_t Row) const;
    // Yes is enabled while at least one row is checked.
    bool getYesEnabled() const;

    // idYes, idNo or idCancel (Collections/Hooks_y.h).
    int ShowModal() override;
    // The list also shows each row's name and folder whole, as far as the
    // work area allows.
    void FitToTexts() override;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void UpdateYesButton();

    TActionManagerW *_ActionManagerW = nullptr;
    TListViewW *_FilesListView = nullptr;
    QPushButton *_YesButton = nullptr;
};
