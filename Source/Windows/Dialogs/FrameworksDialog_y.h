#pragma once
// "Manage Frameworks": the frameworks table (namespace, version and root
// name mapped to a schema) with Add, Edit and Remove; and the dialog that
// edits one framework. Every edit goes into the frameworks settings at once;
// ending the manage dialog any way but OK (Cancel, Escape, the close box)
// puts the table back as it was when the dialog was shown.

#include "Windows/Dialogs/DialogWindow_y.h"

#include <QByteArray>

class IyDragDropEvent;
class QMenu;
class TActionManagerW;
class TEditW;
class TListViewW;
class TPushButtonW;
class TyModel;
class TyModelT;

class TyFrameworkDialog : public TyDialogWindow {
    Q_OBJECT
public:
    explicit TyFrameworkDialog(QWidget *Owner = nullptr);

    TActionManagerW *getActionManagerW() const { return _ActionManagerW; }
    void setActionManagerW(TActionManagerW *Value) { _ActionManagerW = Value; }
    TyModel *getServersModel() const { return _ServersModel; }
    void setServersModel(TyModel *Value) { _ServersModel = Value; }

    QString getNamespace() const;
    void setNamespace(const QString &Value);
    QString getNamespaceVersion() const;
    void setNamespaceVersion(const QString &Value);
    QString getRootLocalName() const;
    void setRootLocalName(const QString &Value);
    // The schema edit as a URL text: a path becomes its URL, anything
    // invalid is empty. Written as a path where the URL names a local file.
    QString getSchemaURL() const;
    void setSchemaURL(const QString &Value);

    TEditW *getNamespaceEditW() const { return _NamespaceEditW; }
    TEditW *getNamespaceVersionEditW() const { return _NamespaceVersionEditW; }
    TEditW *getRootLocalNameEditW() const { return _RootLocalNameEditW; }
    TEditW *getSchemaPathOrURLEditW() const { return _SchemaPathOrURLEditW; }

    // A namespace or a root name, and a schema.
    bool getOKEnabled() const;
    bool getChooseEnabled() const;
    void BrowseActionExecute();
    void ServersActionExecute();
    void ChooseSchemaActionExecute();
    // URLs dragged over the schema edit are taken for a copy; the first one
    // dropped becomes the schema, its target namespace the namespace.
    void SchemaPathOrURLEditDragDrop(const Ref<IyDragDropEvent> &DragDropEvent, bool &Accept);

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void UpdateActions();

    TActionManagerW *_ActionManagerW = nullptr;
    TyModel *_ServersModel = nullptr;
    QString _InitialLocalDirStorage;
    QByteArray _InitialFTPOrWebDAVDirStorage;

    TEditW *_NamespaceEditW = nullptr;
    TEditW *_NamespaceVersionEditW = nullptr;
    TEditW *_RootLocalNameEditW = nullptr;
    TEditW *_SchemaPathOrURLEditW = nullptr;
    TPushButtonW *_ChooseButton = nullptr;
    TPushButtonW *_OKButton = nullptr;
    QMenu *_ChooseDTDOrSchemaPopupMenu = nullptr;
};

class TyFrameworksDialog : public TyDialogWindow {
    Q_OBJECT
public:
    explicit TyFrameworksDialog(QWidget *Owner = nullptr);

    TActionManagerW *getActionManagerW() const { return _ActionManagerW; }
    void setActionManagerW(TActionManagerW *Value) { _ActionManagerW = Value; }
    TyModel *getServersModel() const { return _ServersModel; }
    void setServersModel(TyModel *Value) { _ServersModel = Value; }
    TyModelT *getFrameworksModel() const { return _FrameworksModel; }
    TListViewW *getFrameworksListView() const { return _FrameworksListView; }

    // Rebuilds the list from the table and selects the row of the key ID;
    // with no ID the row selected before, or the one before it when that
    // row is gone.
    void SyncFrameworksListView(const QString &ID);
    // The framework dialog, then the row added (or replacing the row of the
    // same key). A schema that cannot be read is said and adds nothing.
    void AddActionExecute();
    // The framework dialog on the selected row; its old key goes, the edited
    // row comes in (a schema that cannot be read gives no schema kind).
    void EditActionExecute();
    void RemoveActionExecute();
    bool getEditEnabled();
    bool getRemoveEnabled();

    // idOK or idCancel; anything but idOK restores the frameworks settings.
    int ShowModal() override;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void UpdateActions();
    // Inserts the row keeping the table sorted by key, or replaces the
    // other columns of the row with the same key.
    // A DTD as a framework's schema is kept, with a word that it takes no
    // effect.
    void TellOfDTD(int32_t Kind, const QString &SchemaURL);
    void AddFramework(const QString &Key, const QString &Kind, const QString &SchemaURL);

    TActionManagerW *_ActionManagerW = nullptr;
    TyModel *_ServersModel = nullptr;
    bool _ColumnsMade = false;

    TyModelT *_FrameworksModel = nullptr;
    TListViewW *_FrameworksListView = nullptr;
    TPushButtonW *_EditButton = nullptr;
    TPushButtonW *_RemoveButton = nullptr;
};

// The one instance of each, made at the first call with the action manager;
// the models are set at every call.
TyFrameworksDialog *GetFrameworksDialog(TActionManagerW *ActionManager, TyModel *FrameworksModel,
                                        TyModel *ServersModel);
TyFrameworkDialog *GetFrameworkDialog(TActionManagerW *ActionManager, TyModel *ServersModel);

// The schema kind of a framework row: the file-type image index of the
// schema at URL when it is an XML Schema (4), a RELAX NG schema (6) or a
// compact one (8), else -1. Raises what opening or reading the schema raises.
int32_t FrameworkSchemaKind(const QString &SchemaURL);
