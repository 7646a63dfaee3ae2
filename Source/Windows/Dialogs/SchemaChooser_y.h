#pragma once
// The ways a dialog fills its path-or-URL edit with a DTD or schema: the open
// dialog of the local file systems, the open dialog of the FTP, SFTP and
// WebDAV servers, and a menu of the DTDs and schemas open in the editor. A chooser is made for each button press or
// availability check and dropped at once; it takes the open documents when it is made.

#include "Collections/Quintle_y.h"
#include "Controls/EditW_y.h"
#include "IO/URL_y.h"

#include <QAction>
#include <QIcon>
#include <QPointer>

#include <vector>

class QMenu;
class QWidget;
class TActionManagerW;
class TySVGImageList;
class TyModel;
struct TyGUID;

class IySchemaChooser : public virtual IyObject {
public:
    // The system open dialog; on OK the chosen file goes into the edits.
    // InitialLocalDirStorage: the caller's remembered folder (may be null).
    virtual bool Browse(QString *InitialLocalDirStorage) = 0;
    // The server open dialog kept for the caller's purpose; on OK its first
    // URL goes into the edits. InitialFolderStorage: the caller's remembered
    // server location (may be null).
    virtual bool FTPOrWebDAV(TActionManagerW *ActionManager, TyModel *ServersModel, const TyGUID &PurposeGUID,
                             QByteArray *InitialFolderStorage) = 0;
    // Fills PopupMenu with the open documents, each with its file type's
    // picture from Images (none: no pictures), and shows it under the left
    // edge of Button.
    virtual void Choose(QWidget *Button, QMenu *PopupMenu, TySVGImageList *Images = nullptr) = 0;
    // The open documents offered: their 1-based indexes in the list of
    // open documents, in menu order.
    virtual const std::vector<int32_t> &getSchemas() = 0;
};

class CySchemaChooser : public CyObject, public virtual IySchemaChooser {
public:
    CySchemaChooser(bool AllowDTD, bool AllowRelaxNCSchema, TEditW *NamespaceEditW, TEditW *NamespaceVersionEditW,
                    TEditW *RootLocalNameEditW, TEditW *PathOrURLEditW);
    CySchemaChooser(bool AllowDTD, bool AllowRelaxNCSchema, TEditW *PathOrURLEditW)
        : CySchemaChooser(AllowDTD, AllowRelaxNCSchema, nullptr, nullptr, nullptr, PathOrURLEditW) {}

    bool Browse(QString *InitialLocalDirStorage) override;
    bool FTPOrWebDAV(TActionManagerW *ActionManager, TyModel *ServersModel, const TyGUID &PurposeGUID,
                     QByteArray *InitialFolderStorage) override;
    void Choose(QWidget *Button, QMenu *PopupMenu, TySVGImageList *Images = nullptr) override;
    const std::vector<int32_t> &getSchemas() override { return _Schemas; }

    // The edits after a schema was chosen: its target namespace (when that
    // edit is there), the version and root name emptied, the path or URL.
    static void Fill(TEditW *NamespaceEditW, TEditW *NamespaceVersionEditW, TEditW *RootLocalNameEditW,
                     TEditW *PathOrURLEditW, const QString &PathOrURL, bool EmptyOthers);
    // Makes Edit take URLs dropped on it, copied, never moved: the first
    // one, written as a path when it is local.
    static void AcceptDroppedURLs(TEditW *Edit);

private:
    bool _AllowDTD;
    bool _AllowRelaxNCSchema;
    std::vector<int32_t> _Schemas;
    QPointer<TEditW> _NamespaceEditW, _NamespaceVersionEditW, _RootLocalNameEditW, _PathOrURLEditW;
};

// The picture of a file type's image index for a "Choose >" menu entry;
// none without an image list.
QIcon FiletypeMenuIcon(const QWidget *Menu, TySVGImageList *Images, int32_t ImageIndex);

// One open document in the "Choose >" menu; triggering it fills the edits.
class TySchemaChooserMenuItemW : public QAction {
    Q_OBJECT
public:
    explicit TySchemaChooserMenuItemW(QObject *Owner);

    TEditW *getNamespaceEditW() const { return _NamespaceEditW; }
    void setNamespaceEditW(TEditW *Value) { _NamespaceEditW = Value; }
    TEditW *getNamespaceVersionEditW() const { return _NamespaceVersionEditW; }
    void setNamespaceVersionEditW(TEditW *Value) { _NamespaceVersionEditW = Value; }
    TEditW *getRootLocalNameEditW() const { return _RootLocalNameEditW; }
    void setRootLocalNameEditW(TEditW *Value) { _RootLocalNameEditW = Value; }
    TEditW *getPathOrURLEditW() const { return _PathOrURLEditW; }
    void setPathOrURLEditW(TEditW *Value) { _PathOrURLEditW = Value; }
    Ref<IyURL> getSchemaURL() const { return _SchemaURL; }
    void setSchemaURL(const Ref<IyURL> &Value) { _SchemaURL = Value; }

    void Click();

private:
    QPointer<TEditW> _NamespaceEditW, _NamespaceVersionEditW, _RootLocalNameEditW, _PathOrURLEditW;
    Ref<IyURL> _SchemaURL;
};
