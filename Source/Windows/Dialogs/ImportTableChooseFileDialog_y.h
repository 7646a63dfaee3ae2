#pragma once
// The first step of a table import: the table file by path or URL, typed,
// picked from the ten used last, browsed for locally or on a server, or
// dropped onto the box. A variant names the texts, the filter and the
// history file of its kind of table.

#include "IO/URL_y.h"
#include "Windows/Dialogs/DialogWindow_y.h"

#include <QByteArray>

class IyDragDropEvent;
class TActionManagerW;
class TLabelW;
class TPushButtonW;
class TyComboBoxView;
class TyModel;
class TyModelD;

class TyImportTableChooseFileDialog : public TyDialogWindow {
    Q_OBJECT
public:
    explicit TyImportTableChooseFileDialog(QWidget *Owner = nullptr);

    // Puts the chosen file at the top of the history, keeping the scenario
    // last used with it.
    virtual void RememberSettings();
    virtual QString GetCaption() = 0;
    virtual QString GetFilter() = 0;
    virtual QString GetLabel() = 0;
    virtual QString GetTitle() = 0;
    virtual QString GetMemoryFileName() = 0;
    virtual QString GetMemoryXPath() = 0;
    virtual TActionManagerW *getActionManagerW() { return _ActionManagerW; }
    virtual void setActionManagerW(TActionManagerW *ActionManagerW) { _ActionManagerW = ActionManagerW; }
    virtual TyModel *getServersModel() { return _ServersModel; }
    virtual void setServersModel(TyModel *ServersModel) { _ServersModel = ServersModel; }
    // The chosen file with the program and user folders as macros.
    virtual QString getPathOrURLWithMacros();
    // Raises for a text that names no path or URL.
    virtual Ref<IyURL> getURL();

    bool getNextEnabled();
    void NextActionExecute();
    void BrowseActionExecute();
    void ServersActionExecute();
    // A drop of URLs: accepted while the copy action is proposed; the first
    // URL dropped becomes the text.
    void DragDropEvent(const Ref<IyDragDropEvent> &DragDropEvent, bool &Accept);

    TyComboBoxView *getPathOrURLComboBoxView() const { return _PathOrURLComboBoxView; }
    TyModelD *getHistoryModel() const { return _HistoryModel; }
    TPushButtonW *getNextButton() const { return _NextButton; }
    QWidget *getDefaultFocus() override;

    int ShowModal() override;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void FormShow();
    void UpdateNext();

    TActionManagerW *_ActionManagerW = nullptr;
    TyModel *_ServersModel = nullptr;
    QByteArray _InitialFTPOrWebDAVDirStorage;
    QString _InitialLocalDirStorage;
    TyModelD *_HistoryModel = nullptr;
    TLabelW *_ChooseLabel = nullptr;
    TyComboBoxView *_PathOrURLComboBoxView = nullptr;
    TPushButtonW *_BrowseButton = nullptr;
    TPushButtonW *_FTPOrWebDAVButton = nullptr;
    TPushButtonW *_NextButton = nullptr;
    TPushButtonW *_CancelButton = nullptr;
};

// The most files a table import history keeps.
constexpr int32_t cImportTableHistoryCount = 10;
