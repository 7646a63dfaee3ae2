#pragma once
// The folder tree: one root for the place it was opened on and, below it,
// the folders (and files, unless hidden) of every expanded folder. A folder
// is read each time its node expands and its children go when it collapses,
// so the tree holds only what is expanded. It re-reads a folder when the
// notifier reports it, is a drag source for files and hands drops to its
// owner.

#include "Controls/TreeViewW_y.h"
#include "Windows/Dialogs/FileSystemViews_y.h"

#include <QHash>

#include <memory>

class TyFileSystemTreeView;

// The file-system side of one node, made anew on every request.
class IyFileSystemTreeNode : public virtual IyObject {
public:
    virtual void UpdateImages() = 0;
    virtual Ref<IyFileSystemID> getFileSystemID() = 0;
    virtual Ref<IyFileSystemIDNode> getFileSystemIDNode() = 0;
    virtual Ref<IyFileSystemNode> getFileSystemNode() = 0;
    virtual Ref<IyFileSystemTreeNode> getParent() = 0;
    virtual bool getIsRoot() = 0;
    virtual Ref<IyTreeNode> getTreeNode() = 0;
};

class CyFileSystemTreeNode : public CyObject, public virtual IyFileSystemTreeNode {
public:
    CyFileSystemTreeNode(TyFileSystemTreeView *FileSystemTreeView, const Ref<IyTreeNode> &TreeNode)
        : _FileSystemTreeView(FileSystemTreeView), _TreeNode(TreeNode) {}
    void UpdateImages() override;
    Ref<IyFileSystemID> getFileSystemID() override;
    Ref<IyFileSystemIDNode> getFileSystemIDNode() override;
    Ref<IyFileSystemNode> getFileSystemNode() override;
    Ref<IyFileSystemTreeNode> getParent() override;
    bool getIsRoot() override { return !_TreeNode->getParent(); }
    Ref<IyTreeNode> getTreeNode() override { return _TreeNode; }

private:
    TyFileSystemTreeView *_FileSystemTreeView;
    Ref<IyTreeNode> _TreeNode;
};

// The children of one node during one refill, by the URL of their ID.
class IyFileSystemTreeNodesCache : public virtual IyObject {
public:
    virtual bool FindAndRemoveTreeNode(const Ref<IyFileSystemNode> &FileSystemNode, Ref<IyTreeNode> &TreeNode) = 0;
    virtual void RemoveObsoleteTreeNodes() = 0;
    virtual Ref<IyURL> GetID(const Ref<IyFileSystemNode> &FileSystemNode) = 0;
    virtual Ref<IyURL> GetID(const Ref<IyTreeNode> &TreeNode) = 0;
};

class CyFileSystemTreeNodesCache : public CyObject, public virtual IyFileSystemTreeNodesCache {
public:
    CyFileSystemTreeNodesCache(TyFileSystemTreeView *FileSystemTreeView, const Ref<IyTreeNode> &Parent);
    bool FindAndRemoveTreeNode(const Ref<IyFileSystemNode> &FileSystemNode, Ref<IyTreeNode> &TreeNode) override;
    void RemoveObsoleteTreeNodes() override;
    Ref<IyURL> GetID(const Ref<IyFileSystemNode> &FileSystemNode) override;
    Ref<IyURL> GetID(const Ref<IyTreeNode> &TreeNode) override;

private:
    QString Key(const Ref<IyURL> &URL) const;

    TyFileSystemTreeView *_FileSystemTreeView;
    Ref<IyTreeNode> _Parent;
    bool _CaseSensitive = true;
    QHash<QString, Ref<IyTreeNode>> _TreeNodes;
};

// True for the root of a WebDAV server: "http://" or "https://" with the
// folders "/" and no file name.
bool IsWebDAVRootURL(const Ref<IyURL> &URL);
// Sorts the node's children (not deeper): folders first, by name.
void SortFileSystemTreeNode(TTreeViewW *TreeView, const Ref<IyTreeNode> &TreeNode,
                            const Ref<IyFileSystemID> &FileSystemID);

using TyFileSystemTreeViewEvent = std::function<void(TyFileSystemTreeView *Sender)>;

class TyFileSystemTreeView : public TWinControlW {
    Q_OBJECT
public:
    explicit TyFileSystemTreeView(QWidget *Owner = nullptr);
    ~TyFileSystemTreeView() override;

    // Makes the root of the place and expands it; raises when it cannot be
    // read (the root stays, closed) and then skips OnOpened.
    virtual void Open(const Ref<IyFileSystemID> &RootFileSystemID);
    virtual void Open(const Ref<IyURL> &RootURL);
    virtual void Open(const QString &RootURL);
    virtual void Close();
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
    virtual bool CanRenameSelectedFile();
    virtual bool CanRenameSelectedFolder();
    virtual void ToggleHiddenSelectedFileAttribute();
    virtual void ToggleReadOnlySelectedFileAttribute();
    virtual bool CanToggleHiddenSelectedFileAttribute();
    virtual bool CanToggleReadOnlySelectedFileAttribute();
    virtual void ResyncSelectedFolder();
    virtual bool CanResyncSelectedFolder();
    // Re-reads the shown node of the changed folder (every shown node for
    // none).
    virtual void Sync(const Ref<IyFileSystemID> &ChangedFileSystemID);
    virtual void ClearTreeNodeChildren(const Ref<IyTreeNode> &TreeNode);
    virtual void FillTreeNodeChildren(const Ref<IyTreeNode> &TreeNode);
    virtual void FillTreeNodeHasChildren(const Ref<IyTreeNode> &TreeNode);
    virtual void Sort(const Ref<IyTreeNode> &TreeNode);

    // The root's, or that node's; Expand raises the reason a folder could
    // not be read.
    void Expand();
    void Expand(const Ref<IyTreeNode> &TreeNode);
    void Collapse();
    void Collapse(const Ref<IyTreeNode> &TreeNode);

    bool getIsOpen() { return bool(TreeView->getRootNode()); }
    Ref<IyFileSystemTreeNode> getRootNode() { return getFSTreeNode(TreeView->getRootNode()); }
    Ref<IyFileSystemTreeNode> getFirstSelected();
    Ref<IyFileSystemTreeNode> getSelected(int32_t Index);
    int32_t getSelectedCount();
    Ref<IyFileSystemTreeNode> getFSTreeNode(const Ref<IyTreeNode> &TreeNode);
    TTreeViewW *getTreeView() const { return TreeView; }
    bool getMultiSelect() const { return TreeView->getMultiSelect(); }
    void setMultiSelect(bool Value) { TreeView->setMultiSelect(Value); }
    bool getReadOnly() const { return TreeView->getReadOnly(); }
    void setReadOnly(bool Value) { TreeView->setReadOnly(Value); }
    bool getShowFiles() const { return _ShowFiles; }
    void setShowFiles(bool Value) { _ShowFiles = Value; }
    TyWindowHandle getNotifyHandle() const { return _Listener->getHandle(); }

    TTreeViewW *TreeView = nullptr;
    TyFileSystemTreeViewEvent OnChange, OnCollapsed, OnCollapsing, OnEdited, OnEditing, OnExpanded, OnExpanding,
        OnOpened, OnSynced;

protected:
    void CollectOLEActiveDragDropClipData(int32_t X, int32_t Y, const Ref<IyClipData> &ClipData) override;
    void StartOLEActiveDragDrop(int32_t X, int32_t Y, const Ref<IyClipData> &ClipData) override;
    void EndOLEActiveDragDrop(int32_t, int32_t, const Ref<IyClipData> &, TyDragDropAction) override {}

private:
    void BindTreeView();
    void TreeViewExpandingEvent(const Ref<IyTreeNode> &TreeNode, bool &Allow, QString &Error);
    void TreeViewEditedEvent(const Ref<IyTreeNode> &TreeNode, const QString &Caption, bool &Allow);
    void TreeViewLeftButtonDoubleClickEvent();
    void SetNode(const Ref<IyTreeNode> &TreeNode, const Ref<IyFileSystemNode> &Node, bool Suffixes);
    bool SyncNode(const Ref<IyTreeNode> &TreeNode, const Ref<IyFileSystemID> &Changed, Ref<IyTreeNode> &Found);
    // Watches the folders shown: the root and every folder in an expanded
    // one, so that a change by another program reaches the node it changes
    // (a collapsed folder's expander comes back when it gains something).
    void UpdateWatches();
    // The selected node when exactly one is selected.
    Ref<IyFileSystemTreeNode> SingleSelected();

    bool _ShowFiles = true;
    QPoint _DragFrom{-1, -1};
    std::unique_ptr<TyFileSystemViewListener> _Listener;
};
