#pragma once
// "Associate DTD or Schema": one path-or-URL edit filled by typing, by a
// drop, by the open dialog, by the servers' open dialog or from the DTDs and
// schemas open in the editor, and whether
// the document names it by a relative path. The one instance keeps its
// texts from one use to the next.

#include "IO/URL_y.h"
#include "Windows/Dialogs/DialogWindow_y.h"

class QMenu;
class TActionManagerW;
class TCheckBoxW;
class TEditW;
class TLabelW;
class TPushButtonW;
class TyModel;

class TyChooseSchemaDialog : public TyDialogWindow {
    Q_OBJECT
public:
    explicit TyChooseSchemaDialog(QWidget *Owner = nullptr);

    TActionManagerW *getActionManagerW() const { return _ActionManagerW; }
    void setActionManagerW(TActionManagerW *Value) { _ActionManagerW = Value; }
    TyModel *getServersModel() const { return _ServersModel; }
    void setServersModel(TyModel *Value) { _ServersModel = Value; }

    TEditW *getPathOrURLEditW() const { return _PathOrURLEditW; }
    TCheckBoxW *getUseRelativePathCB() const { return _UseRelativePathCB; }
    // The edit's text as a URL: a valid path becomes its URL, a valid URL
    // stays; other text raises the URL error.
    Ref<IyURL> getURL() const;

    // The actions' states as the dialog shows them.
    bool getOKEnabled() const;
    bool getChooseEnabled() const;

    // Browse, Servers and Choose as their buttons do.
    void BrowseActionExecute();
    void ServersActionExecute();
    void ChooseDTDOrSchemaActionExecute();

    int ShowModal() override;
    // The edit, also when it keeps a path from the last use and OK is
    // enabled: the default button would take the keys otherwise.
    QWidget *getDefaultFocus() override;

private:
    void UpdateGUI();

    TActionManagerW *_ActionManagerW = nullptr;
    TyModel *_ServersModel = nullptr;
    QString _InitialLocalDirStorage;
    QByteArray _InitialFTPOrWebDAVDirStorage;
    TLabelW *_ChooseSchemaLabel = nullptr;
    TEditW *_PathOrURLEditW = nullptr;
    TPushButtonW *_BrowseButton = nullptr;
    TPushButtonW *_ServersButton = nullptr;
    TPushButtonW *_ChooseDTDOrSchemaButton = nullptr;
    TCheckBoxW *_UseRelativePathCB = nullptr;
    TPushButtonW *_OKButton = nullptr;
    QMenu *_ChooseDTDOrSchemaPopupMenu = nullptr;
};

// The one instance, made at the first call; Caption is set at every call.
TyChooseSchemaDialog *GetChooseSchemaDialog(TActionManagerW *ActionManager, TyModel *ServersModel,
                                            const QString &Caption);
