#pragma once
// The folder list: the files and folders of one folder of any file system
// in the explorer list, with the columns Name, Date modified, Type and Size.
// Reading the same folder again keeps the rows of what still exists (and so
// their selection); every fill sorts ascending by the column last sorted. It
// refreshes when the notifier reports its folder and is a drag source for
// files.

#include "Controls/ListExplorer_y.h"
#include "Windows/Dialogs/FileSystemViews_y.h"

#include <QHash>

#include <memory>

class TyFileSystemListExplorer;
class TyFileSystemListRowTexts;

// The file-system side of one row, made anew on every request.
class IyFileSystemListItem : public virtual IyObject {
public:
    virtual void UpdateImages() = 0;
    virtual Ref<IyFileSystemID> getFileSystemID() = 0;
    virtual Ref<IyFileSystemIDNode> getFileSystemIDNode() = 0;
    virtual Ref<IyFileSystemNode> getFileSystemNode() = 0;
};

class CyFileSystemListItem : public CyObject, public virtual IyFileSystemListItem {
public:
    CyFileSystemListItem(TyFileSystemListExplorer *FileSystemListExplorer, TListItem *ListExplorerItem)
        : _FileSystemListExplorer(FileSystemListExplorer), _ListExplorerItem(ListExplorerItem) {}
    void UpdateImages() override;
    Ref<IyFileSystemID> getFileSystemID() override;
    Ref<IyFileSystemIDNode> getFileSystemIDNode() override;
    Ref<IyFileSystemNode> getFileSystemNode() override;

private:
    TyFileSystemListExplorer *_FileSystemListExplorer;
    TListItem *_ListExplorerItem;
};

// The rows of one fill, by the unique display name of their node (exact
// match); a row handed back is no longer obsolete.
class IyFileSystemListExplorerItemsCache : public virtual IyObject {
public:
    virtual bool FindAndRemoveListItem(const Ref<IyFileSystemNode> &FileSystemNode, TListItem *&ListExplorerItem) = 0;
    virtual void RemoveObsoleteListItems() = 0;
    virtual QString GetID(const Ref<IyFileSystemNode> &FileSystemNode) = 0;
    virtual QString GetID(TListItem *ListExplorerItem) = 0;
};

class CyFileSystemListExplorerItemsCache : public CyObject, public virtual IyFileSystemListExplorerItemsCache {
public:
    explicit CyFileSystemListExplorerItemsCache(TyFileSystemListExplorer *FileSystemListExplorer);
    bool FindAndRemoveListItem(const Ref<IyFileSystemNode> &FileSystemNode, TListItem *&ListExplorerItem) override;
    void RemoveObsoleteListItems() override;
    QString GetID(const Ref<IyFileSystemNode> &FileSystemNode) override;
    QString GetID(TListItem *ListExplorerItem) override;

private:
    TyFileSystemListExplorer *_FileSystemListExplorer;
    QHash<QString, TListItem *> _ListExplorerItems;
};

using TyFileSystemListExplorerEvent = std::function<void(TyFileSystemListExplorer *Sender)>;

class TyFileSystemListExplorer : public TWinControlW {
    Q_OBJECT
public:
    explicit TyFileSystemListExplorer(QWidget *Owner = nullptr);
    ~TyFileSystemListExplorer() override;

    // Fills the list with the folder, then OnOpened. The URL forms go
    // through the registry's URLToID.
    virtual void Open(const Ref<IyFileSystemID> &NewRootFileSystemID);
    virtual void Open(const Ref<IyURL> &NewRootURL);
    virtual void Open(const QString &NewRootURL);
    // Empties the list; the folder stays, so a refresh shows it again.
    virtual void Close();
    virtual void RefreshFolder();
    virtual bool CanRefreshFolder() { return bool(_RootFileSystemID); }
    virtual void CreateFile();
    virtual void CreateFolder();
    virtual void DeleteSelectedFile();
    virtual void DeleteSelectedFolder();
    virtual void RenameSelectedFile();
    virtual void RenameSelectedFolder();
    virtual bool CanCreateFile();
    virtual bool CanCreateFolder() { return CanCreateFile(); }
    virtual bool CanDeleteSelectedFile();
    virtual bool CanDeleteSelectedFolder();
    virtual bool CanRenameSelectedFile() { return CanDeleteSelectedFile(); }
    virtual bool CanRenameSelectedFolder() { return CanDeleteSelectedFolder(); }
    virtual void SelectAll();
    virtual bool CanSelectAll() { return bool(_RootFileSystemID); }
    // Raises before anything changes when the folder cannot be listed.
    virtual void FillListItems(const Ref<IyFileSystemID> &NewRootFileSystemID);
    virtual void Sort(int32_t ColumnIndex, TListExplorerSortDirection SortDirection);

    bool getIsOpen() const { return bool(_RootFileSystemID); }
    int32_t getCount() const { return ListExplorer->getCount(); }
    Ref<IyFileSystemListItem> getItems(int32_t Index);
    Ref<IyFileSystemID> getRootFileSystemID() const { return _RootFileSystemID; }
    Ref<IyFileSystemListItem> getFirstSelected();
    Ref<IyFileSystemListItem> getSelected(int32_t Index);
    int32_t getFirstSelectedIndex() const;
    int32_t getSelectedIndex(int32_t Index) const;
    int32_t getSelectedCount() const { return ListExplorer->getSelectedItemCount(); }
    Ref<IyFileSystemListItem> getFSListItem(TListItem *ListExplorerItem);
    TListExplorer *getListExplorer() const { return ListExplorer; }
    bool getMultiSelect() const { return ListExplorer->getMultiSelect(); }
    void setMultiSelect(bool Value) { ListExplorer->setMultiSelect(Value); }
    bool getReadOnly() const { return ListExplorer->getReadOnly(); }
    void setReadOnly(bool Value) { ListExplorer->setReadOnly(Value); }
    bool getShowFiles() const { return _ShowFiles; }
    void setShowFiles(bool Value) { _ShowFiles = Value; }
    bool getShowFolders() const { return _ShowFolders; }
    void setShowFolders(bool Value) { _ShowFolders = Value; }
    TViewStyle getViewStyle() const { return ListExplorer->getViewStyle(); }
    void setViewStyle(TViewStyle Value) { ListExplorer->setViewStyle(Value); }
    // The message window the notifier tells of changed folders.
    TyWindowHandle getNotifyHandle() const { return _Listener->getHandle(); }
    // How many rows the last fill kept rather than made anew.
    int32_t getLastFillReusedCount() const { return _LastFillReusedCount; }

    TListExplorer *ListExplorer = nullptr;
    TyFileSystemListExplorerEvent OnEdited, OnEditing, OnOpened, OnSelectItem, OnSynced, OnViewStyleChanged;

protected:
    void CollectOLEActiveDragDropClipData(int32_t X, int32_t Y, const Ref<IyClipData> &ClipData) override;
    void StartOLEActiveDragDrop(int32_t X, int32_t Y, const Ref<IyClipData> &ClipData) override;
    void EndOLEActiveDragDrop(int32_t, int32_t, const Ref<IyClipData> &, TyDragDropAction) override {}
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void ListViewEditedEvent(TListItem *Item, const QString &Caption, bool &Allow);
    void FileSystemChanged(const Ref<IyURL> &URL);
    void SetRow(TListItem *Row, const Ref<IyFileSystemNode> &Node, TyFileSystemListRowTexts &Texts);

    Ref<IyFileSystemID> _RootFileSystemID;
    bool _ShowFiles = true, _ShowFolders = true;
    int32_t _LastFillReusedCount = 0;
    // Where the left button went down in the list, (-1, -1) when it is up.
    QPoint _DragFrom{-1, -1};
    std::unique_ptr<TyFileSystemViewListener> _Listener;
};
