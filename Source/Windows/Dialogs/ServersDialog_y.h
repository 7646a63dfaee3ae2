#pragma once
// "Manage Servers": the stored servers of "Servers.xml" in a list (names
// editable in place) and the current one's folder, user name and password
// (masked) below it. Each showing is one block of the servers model: OK keeps
// every change, Cancel or closing undoes them all. A server without a name or
// without a folder is refused with a message and the dialog stays open on it.
//
// Also the Add New Server dialog the Files window opens.

#include "IO/URL_y.h"
#include "Windows/Dialogs/NamedRowsDialog_y.h"

class TyEditView;
class TyModel;

class TyServersDialog : public TyNamedRowsDialog {
    Q_OBJECT
public:
    explicit TyServersDialog(QWidget *Owner = nullptr);

    TyModelT *getServersModel() const { return _RowsModel; }
    TyEditView *getFolderEV() const { return _FolderEV; }
    TyEditView *getUserNameEV() const { return _UserNameEV; }
    TyEditView *getPasswordEV() const { return _PasswordEV; }

    // Ends with idOK unless a server lacks its name or folder: that is said
    // and the server made current; false then.
    bool OKActionExecute() { return AcceptRows(); }

protected:
    void showEvent(QShowEvent *Event) override;
    // A server named "Untitled" (passive), empty or with the current one's
    // place, user name, password and mode.
    TyArrayOfString NewRow() override;
    TyArrayOfString CloneRow(const Ref<IyStringList> &Rows, int32_t Current) override;
    bool RowsMayBeKept() override;

private:
    TyEditView *_FolderEV = nullptr;
    TyEditView *_UserNameEV = nullptr;
    TyEditView *_PasswordEV = nullptr;
};

// The Add New Server dialog over the servers model. With a URL its place
// (protocol, host, port and folders, a local one as a path) and user name are
// proposed; never a password. OK appends the server unless its name is
// empty, its folder is empty or a server of that name exists: each is said
// and the dialog shown again with what the user typed. True when a server
// was added.
bool ShowAddServerDialog(TyModel *ServersModel, const Ref<IyURL> &URL);
