#pragma once
// The second step of a table import: the scenarios of the import's kind,
// the one last used with the file preselected, and a live preview of what the
// selected scenario makes of the file's first rows. Scenarios are created,
// edited and deleted from here; Convert remembers the pair of file and
// scenario. A variant names the store, the table source and the edit flow.

#include "Dialogs/ImportTableScenarios_y.h"
#include "Dialogs/Table_y.h"
#include "IO/URL_y.h"
#include "Windows/Dialogs/DialogWindow_y.h"

class QTimer;
class TActionManagerW;
class TComboBoxW;
class TLabelW;
class TPushButtonW;
class TyModel;
class TyModelD;
class TyXMLPreviewer;

class TyImportTableChooseScenarioDialog : public TyDialogWindow {
    Q_OBJECT
public:
    explicit TyImportTableChooseScenarioDialog(QWidget *Owner = nullptr);

    // Rebuilds the preview 500 ms after the last request.
    virtual void InvalidatePreview();
    virtual void UpdatePreview();
    virtual Ref<IyTableWriter> CreateTableWriter(int32_t MaxRowCount) = 0;
    virtual void DeleteScenario(const Ref<IyImportTableScenario> &Scenario) = 0;
    // The scenario made or changed; null when the user cancelled.
    virtual Ref<IyImportTableScenario> EditScenario(const Ref<IyImportTableScenario> &Scenario) = 0;
    virtual QString GetCaption() = 0;
    // Null when no scenario is selected.
    virtual Ref<IyImportTableScenario> GetCurrentScenario();
    virtual Ref<IyImportTableScenarios> GetScenarios() = 0;
    // Fills the list sorted by name (equal names told apart by trailing
    // spaces) and selects Scenario, or the first item without one.
    virtual void UpdateScenarios(const Ref<IyImportTableScenario> &Scenario);
    virtual QString GetXMLPreview(int32_t &A, int32_t &B);
    virtual QString GetMemoryFileName() = 0;
    virtual QString GetMemoryXPath() = 0;
    virtual QString getPathOrURLWithMacros();
    virtual Ref<IyURL> getURL() { return _URL; }
    virtual void setURL(const Ref<IyURL> &URL) { _URL = URL; }
    virtual TActionManagerW *getActionManagerW() { return _ActionManagerW; }
    virtual void setActionManagerW(TActionManagerW *ActionManagerW) { _ActionManagerW = ActionManagerW; }
    virtual TyModel *getServersModel() { return _ServersModel; }
    virtual void setServersModel(TyModel *ServersModel) { _ServersModel = ServersModel; }
    QWidget *getDefaultFocus() override;

    void ConvertActionExecute();
    void NewActionExecute();
    void EditActionExecute();
    void DeleteActionExecute();
    void CopyActionExecute();
    // Enables the actions and the previewer for the selection.
    void UpdateActions();

    TComboBoxW *getScenariosCB() const { return _ScenariosCB; }
    TLabelW *getPreviewLabel() const { return _PreviewLabel; }
    TyXMLPreviewer *getXMLPreviewer() const { return _XMLPreviewer; }
    TPushButtonW *getNewButton() const { return _NewButton; }
    TPushButtonW *getEditButton() const { return _EditButton; }
    TPushButtonW *getDeleteButton() const { return _DeleteButton; }
    TPushButtonW *getOKButton() const { return _OKButton; }
    QTimer *getUpdateTimer() const { return _UpdateTimer; }
    TyModelD *getHistoryModel() const { return _HistoryModel; }

    int ShowModal() override;

protected:
    void hideEvent(QHideEvent *Event) override;
    void showEvent(QShowEvent *Event) override;

private:
    void FormShow();

    Ref<IyURL> _URL;
    TActionManagerW *_ActionManagerW = nullptr;
    TyModel *_ServersModel = nullptr;
    TyModelD *_HistoryModel = nullptr;
    TLabelW *_ScenarioLabel = nullptr;
    TComboBoxW *_ScenariosCB = nullptr;
    TPushButtonW *_NewButton = nullptr;
    TPushButtonW *_EditButton = nullptr;
    TPushButtonW *_DeleteButton = nullptr;
    TLabelW *_PreviewLabel = nullptr;
    TyXMLPreviewer *_XMLPreviewer = nullptr;
    TPushButtonW *_OKButton = nullptr;
    TPushButtonW *_CancelButton = nullptr;
    QTimer *_UpdateTimer = nullptr;
};
