#pragma once
// "Manage XML Catalogs": the user's catalog files in the order they are
// consulted, each with a check box that turns it on or off, and whether
// catalogs are used at all. Every edit goes into the catalogs settings at
// once; ending the dialog any way but OK (Cancel, Escape, the close box)
// puts back every item as it was when the dialog was shown.

#include "Windows/Dialogs/DialogWindow_y.h"

#include <QByteArray>

class IyDragDropEvent;
class QMenu;
class TActionManagerW;
class TPushButtonW;
class TyCheckBoxView;
class TyCheckListView;
class TyModel;
class TyModelT;
class QAction;

class TyXMLCatalogsDialog : public TyDialogWindow {
    Q_OBJECT
public:
    explicit TyXMLCatalogsDialog(QWidget *Owner = nullptr);

    TActionManagerW *getActionManagerW() const { return _ActionManagerW; }
    void setActionManagerW(TActionManagerW *Value) { _ActionManagerW = Value; }
    TyModel *getServersModel() const { return _ServersModel; }
    void setServersModel(TyModel *Value) { _ServersModel = Value; }
    TyModelT *getXMLCatalogsModel() const { return _XMLCatalogsModel; }
    TyCheckListView *getUserXMLCatalogsListView() const { return _UserXMLCatalogsListView; }
    TyCheckBoxView *getUseXMLCatalogsCB() const { return _UseXMLCatalogsCB; }
    QMenu *getAddXMLCatalogPopupMenu() const { return _AddXMLCatalogPopupMenu; }

    // Fills the popup with Browse and Servers and shows it under the button.
    void AddActionExecute();
    // The open dialogs: each chosen catalog is appended (enabled) and made
    // current, in the order chosen.
    void AddPathActionExecute();
    void AddURLActionExecute();
    void RemoveActionExecute();
    void MoveUpActionExecute();
    void MoveDownActionExecute();
    bool getRemoveEnabled();
    bool getMoveUpEnabled();
    bool getMoveDownEnabled();
    // Opens the current catalog in the editor (its folder macros expanded);
    // a failure is said in a message.
    void UserXMLCatalogsListViewDoubleClick();
    // URLs dragged over are taken for a copy; dropped, each is appended.
    void UserXMLCatalogsListViewDragDrop(const Ref<IyDragDropEvent> &DragDropEvent, bool &Accept);
    // Appends a catalog (a URL becomes a path where it names one), enabled,
    // and makes it current.
    void AppendCatalog(const QString &PathOrURL);

    // idOK or idCancel; anything but idOK restores the catalogs settings.
    int ShowModal() override;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void UpdateActions();
    void MoveCurrent(int32_t By);

    TActionManagerW *_ActionManagerW = nullptr;
    TyModel *_ServersModel = nullptr;
    QString _InitialLocalDirStorage;
    QByteArray _InitialFTPOrWebDAVDirStorage;

    TyModelT *_XMLCatalogsModel = nullptr;
    TyModelT *_ListOfXMLCatalogsModel = nullptr;
    TyCheckListView *_UserXMLCatalogsListView = nullptr;
    TyCheckBoxView *_UseXMLCatalogsCB = nullptr;
    TPushButtonW *_AddXMLCatalogButton = nullptr;
    TPushButtonW *_RemoveXMLCatalogButton = nullptr;
    TPushButtonW *_MoveUpButton = nullptr;
    TPushButtonW *_MoveDownButton = nullptr;
    QMenu *_AddXMLCatalogPopupMenu = nullptr;
    QAction *_AddPathAction = nullptr;
    QAction *_AddURLAction = nullptr;
};

// The one instance, made at the first call with the action manager; the
// models are set at every call.
TyXMLCatalogsDialog *GetXMLCatalogsDialog(TActionManagerW *ActionManager, TyModel *ServersModel,
                                          TyModel *XMLCatalogsModel);
