/*
 * Shows one folder and what lies below it as a tree that reads a folder when its node expands and
 * drops the children again when it collapses. Each tree node carries its file-system node as data,
 * and short-lived wrappers work out its ID by climbing to the root. Expanding and syncing both go
 * through FillTreeNodeChildren, which merges a fresh listing into the existing children by way of
 * the refill cache, so entries that still exist keep their tree node. The listener turns a changed
 * URL into a Sync, and UpdateWatches has to follow a change of the shown folders so that the
 * listener hears of the right ones. Commands on the selection ask their Can method before they
 * act.
 */
#include "Windows/Dialogs/FileSystemTreeView_y.h"

#include "Collections/Exception_y.h"
#include "Services/Wait_y.h"

#include <QApplication>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// Gives null for a null tree node, for a node without data and for data of another type, so
// callers test one result for all three.
Ref<IyFileSystemNode> TreeNodeFileSystemNode(const Ref<IyTreeNode> &TreeNode) {
    return TreeNode ? dynamic_cast<IyFileSystemNode *>(TreeNode->getData().get()) : nullptr;
}

// Fixed texts, as every file list shows them whatever the language.
const char cHiddenSuffix[] = " (HIDDEN)";
const char cReadOnlySuffix[] = " (READ-ONLY)";

// Pairs BeginUpdate with EndUpdate by scope, so the tree is released even when reading a folder
// raises. Scopes nest: Sync holds one while FillTreeNodeChildren opens another.
struct TyTreeUpdate {
    explicit TyTreeUpdate(TTreeViewW *TreeView) : _TreeView(TreeView) { _TreeView->BeginUpdate(); }
    ~TyTreeUpdate() { _TreeView->EndUpdate(); }
    TTreeViewW *_TreeView;
};

} // namespace

// True for an http or https URL that names the server itself: folders "/" with no file name or
// extension. With folders "/docs/", or with a file name after the "/", it is false. A null URL is
// no root.
bool IsWebDAVRootURL(const Ref<IyURL> &URL) {
    if (!URL)
        return false;
    const QString protocol = URL->getParts({TyURLPart::urlProtocol});
    return (protocol == QLatin1String("http://") || protocol == QLatin1String("https://")) &&
           URL->getParts({TyURLPart::urlFolders}) == QLatin1String("/") &&
           URL->getParts({TyURLPart::urlFileName}).isEmpty() && URL->getParts({TyURLPart::urlFileExt}).isEmpty();
}

// Sorts the direct children of one node by the comparison of the given ID. Without an ID there is
// nothing to compare with, and the order stays as it is.
void SortFileSystemTreeNode(TTreeViewW *TreeView, const Ref<IyTreeNode> &TreeNode,
                            const Ref<IyFileSystemID> &FileSystemID) {
    if (!FileSystemID)
        return;
    TreeView->CustomSortNode(TreeNode, [FileSystemID](TTreeNode *A, TTreeNode *B) -> int {
        // The 64-bit result is reduced to its sign rather than cast: a difference of 4294967296
        // cut to 32 bits would be 0 and make two different nodes look equal.
        const Int64 r = FileSystemID->Compare(dynamic_cast<IyFileSystemNode *>(A->Data.get()),
                                              dynamic_cast<IyFileSystemNode *>(B->Data.get()), 1);
        return r < 0 ? -1 : r > 0 ? 1 : 0;
    });
}

// ---------------------------------------------------------------------------
// Node wrapper and refill cache

void CyFileSystemTreeNode::UpdateImages() {
    int32_t overlay = 0;
    // The overlay is set only when one is reported; otherwise the node keeps the overlay it
    // already has.
    if (FileSystemViewOverlay(getFileSystemNode(), getFileSystemID(), overlay))
        _TreeNode->setOverlayIndex(overlay);
}

// Recursive: the ID is built from this node and the ID of its parent, which asks its own parent in
// turn. For a node two levels down, the root passes null, the middle node passes the root's ID,
// and this node combines the result with its own. Nothing is stored, so each call climbs the whole
// path again.
Ref<IyFileSystemID> CyFileSystemTreeNode::getFileSystemID() {
    const Ref<IyFileSystemTreeNode> parent = getParent();
    return FileSystemViewNodeID(getFileSystemNode(), parent ? parent->getFileSystemID() : nullptr);
}

Ref<IyFileSystemIDNode> CyFileSystemTreeNode::getFileSystemIDNode() {
    const Ref<IyFileSystemNode> node = getFileSystemNode();
    return node ? node->getFileSystemIDNode() : nullptr;
}

Ref<IyFileSystemNode> CyFileSystemTreeNode::getFileSystemNode() { return TreeNodeFileSystemNode(_TreeNode); }

// Null for the root, because getFSTreeNode answers a null tree node with null; this ends the climb
// in getFileSystemID.
Ref<IyFileSystemTreeNode> CyFileSystemTreeNode::getParent() {
    return _FileSystemTreeView->getFSTreeNode(_TreeNode->getParent());
}

// Takes a snapshot of the parent's present children by URL. It has to be made before the refill
// inserts anything, or new nodes would count as old ones. Parent must not be null.
CyFileSystemTreeNodesCache::CyFileSystemTreeNodesCache(TyFileSystemTreeView *FileSystemTreeView,
                                                       const Ref<IyTreeNode> &Parent)
    : _FileSystemTreeView(FileSystemTreeView), _Parent(Parent) {
    // Case sensitivity is settled before the loop below, since Key depends on it and all keys of
    // one cache must be built the same way.
    if (const Ref<IyFileSystemTreeNode> parent = FileSystemTreeView->getFSTreeNode(Parent))
        if (const Ref<IyFileSystemID> id = parent->getFileSystemID())
            _CaseSensitive = FileSystems()->getCaseSenstive(id->getURL());
    for (Ref<IyTreeNode> child = Parent->getFirstChild(); child; child = child->getNextSibling())
        if (const Ref<IyURL> url = GetID(child))
            _TreeNodes.insert(Key(url), child);
}

// On a file system that ignores case, "Docs" and "docs" give the same key, so a folder whose name
// changed only in case keeps its tree node. The whole URL is folded, not just the name. URL must
// not be null.
QString CyFileSystemTreeNodesCache::Key(const Ref<IyURL> &URL) const {
    return _CaseSensitive ? URL->getToStr() : URL->getToStr().toCaseFolded();
}

// Hands out the old tree node for an entry of the new listing. On false, TreeNode is left
// untouched and the caller makes a new node.
bool CyFileSystemTreeNodesCache::FindAndRemoveTreeNode(const Ref<IyFileSystemNode> &FileSystemNode,
                                                       Ref<IyTreeNode> &TreeNode) {
    const Ref<IyURL> url = GetID(FileSystemNode);
    const auto found = url ? _TreeNodes.find(Key(url)) : _TreeNodes.end();
    if (found == _TreeNodes.end() || !found.value())
        return false;
    TreeNode = found.value();
    // The entry stays, but its null value marks it as taken: a second entry with the same key gets
    // false and thus a node of its own, and RemoveObsoleteTreeNodes passes over it.
    found.value() = nullptr;
    return true;
}

// What still has a value here was not met in the new listing. Call this only after the whole
// listing has been walked, as a node not yet asked for would be removed too.
void CyFileSystemTreeNodesCache::RemoveObsoleteTreeNodes() {
    for (const Ref<IyTreeNode> &node : std::as_const(_TreeNodes))
        if (node)
            _FileSystemTreeView->TreeView->Remove(node);
    _TreeNodes.clear();
}

// The entry may have no tree node yet, so its ID is built from the cached parent's ID.
// CyFileSystemTreeNode::getFileSystemID combines the same two parts, which is why old and new URLs
// can be matched.
Ref<IyURL> CyFileSystemTreeNodesCache::GetID(const Ref<IyFileSystemNode> &FileSystemNode) {
    const Ref<IyFileSystemTreeNode> parent = _FileSystemTreeView->getFSTreeNode(_Parent);
    const Ref<IyFileSystemID> id = FileSystemViewNodeID(FileSystemNode, parent ? parent->getFileSystemID() : nullptr);
    return id ? id->getURL() : nullptr;
}

Ref<IyURL> CyFileSystemTreeNodesCache::GetID(const Ref<IyTreeNode> &TreeNode) {
    const Ref<IyFileSystemTreeNode> node = _FileSystemTreeView->getFSTreeNode(TreeNode);
    const Ref<IyFileSystemID> id = node ? node->getFileSystemID() : nullptr;
    return id ? id->getURL() : nullptr;
}

// ---------------------------------------------------------------------------
// The view

TyFileSystemTreeView::TyFileSystemTreeView(QWidget *Owner) : TWinControlW(Owner) {
    TreeView = new TTreeViewW(this);
    TreeView->setAlign(TAlign::alClient);
    // Filling the view: nothing above arranges a plain control's children.
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(TreeView);
    setFocusProxy(TreeView->getTreeViewExtra());
    TreeView->setBorderStyle(TBorderStyle::bsNone);
    TreeView->setCtl3D(false);
    TreeView->setHideSelection(false);
    TreeView->setHotTrack(true);
    TreeView->setImages(new TyFakeImageList(this));
    TreeView->setMultiSelect(true);
    TreeView->setReadOnly(false);
    TreeView->setRowSelect(true);
    TreeView->setShowHint(false);
    TreeView->setUseExplorerTheme(true);
    BindTreeView();
    // Made last, when the tree and its handlers are ready. Until then UpdateWatches finds no
    // listener and returns. A report that arrives while nothing is open is dropped.
    _Listener = std::make_unique<TyFileSystemViewListener>(this, [this](const Ref<IyURL> &URL) {
        if (getIsOpen())
            Sync(FileSystems()->URLToID(URL));
    });
}

TyFileSystemTreeView::~TyFileSystemTreeView() {
    // The listener goes first, so no folder report can start a Sync on a view being taken down.
    _Listener.reset();
    // Nodes going with the control are no change the owner hears of.
    TreeView->OnChange = nullptr;
    TreeView->OnChanging = nullptr;
}

// Connects the tree's events to this view. The lambdas look up the owner's handlers at the moment
// of the event, so the owner may set or replace them at any time after construction.
void TyFileSystemTreeView::BindTreeView() {
    TreeView->OnChange = [this](TTreeViewW *) {
        if (OnChange)
            OnChange(this);
    };
    TreeView->OnChanging = [](TTreeViewW *, const Ref<IyTreeNode> &, bool &) {};
    TreeView->OnCollapsing = [this](TTreeViewW *, const Ref<IyTreeNode> &, bool &) {
        if (OnCollapsing)
            OnCollapsing(this);
    };
    TreeView->OnCollapsed = [this](TTreeViewW *, const Ref<IyTreeNode> &Node) {
        // Dropping the children makes the next expand read the folder anew. It comes before
        // UpdateWatches, which then no longer finds the subfolders that were shown here.
        ClearTreeNodeChildren(Node);
        UpdateWatches();
        if (OnCollapsed)
            OnCollapsed(this);
    };
    TreeView->OnExpanding = [this](TTreeViewW *, const Ref<IyTreeNode> &Node, bool &Allow, QString &Error) {
        TreeViewExpandingEvent(Node, Allow, Error);
    };
    TreeView->OnExpanded = [this](TTreeViewW *, const Ref<IyTreeNode> &) {
        // Done after the expansion and not in OnExpanding, because UpdateWatches looks only below
        // nodes that are already expanded.
        UpdateWatches();
        if (OnExpanded)
            OnExpanded(this);
    };
    TreeView->OnEditing = [this](TTreeViewW *, const Ref<IyTreeNode> &, bool &Allow) {
        // The answer comes from the current selection, so with none or several nodes selected no
        // edit starts. The owner hears of an edit only when it is allowed.
        Allow = CanRenameSelectedFile() || CanRenameSelectedFolder();
        if (Allow && OnEditing)
            OnEditing(this);
    };
    TreeView->OnEdited = [this](TTreeViewW *, const Ref<IyTreeNode> &Node, const QString &Caption, bool &Allow) {
        TreeViewEditedEvent(Node, Caption, Allow);
    };
    TreeView->OnLeftButtonDoubleClick = [this](TWinControlW *) { TreeViewLeftButtonDoubleClickEvent(); };
    // A drag begins only once the pressed pointer has moved past the drag
    // distance, so that clicks and double clicks stay the tree's own.
    TreeView->OnTreeMouseDown = [this](TTreeViewW *, Qt::MouseButton Button, Qt::KeyboardModifiers, int32_t X,
                                       int32_t Y) {
        // Pressing any other button forgets an earlier left press, so it cannot turn into a drag.
        _DragFrom = Button == Qt::LeftButton ? QPoint(X, Y) : QPoint(-1, -1);
    };
    TreeView->OnTreeMouseUp = [this](TTreeViewW *, Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t) {
        _DragFrom = QPoint(-1, -1);
        EndOLEActiveDragDropPending();
    };
    TreeView->OnTreeMouseMove = [this](TTreeViewW *, Qt::KeyboardModifiers, int32_t X, int32_t Y) {
        const Qt::MouseButtons buttons = QApplication::mouseButtons();
        // The distance is the sum of both axes and must exceed the limit: with a limit of 10, a
        // move of (6, 4) is still a click, while (6, 5) begins a drag.
        if (_DragFrom.x() < 0 || !(buttons & Qt::LeftButton) ||
            (QPoint(X, Y) - _DragFrom).manhattanLength() <= QApplication::startDragDistance())
            return;
        // The press point is saved and then cleared, so one press starts at most one drag. The
        // drag is announced at the point of the press, where the dragged node is, and only then
        // checked against the present position.
        const QPoint from = _DragFrom;
        _DragFrom = QPoint(-1, -1);
        StartOLEActiveDragDropPending(from.x(), from.y());
        CheckOLEActiveDragDropPending(X, Y, buttons);
    };
    TreeView->setOnDragDropEvent([this](TWinControlW *, const Ref<IyDragDropEvent> &Event, bool &Accept) {
        DropTargetDragDropEvent(Event, Accept);
    });
}

// Rewrites everything a tree node shows and replaces its data, for new and kept nodes alike, so a
// refill also brings changed attributes and icons up to date. Node must not be null.
void TyFileSystemTreeView::SetNode(const Ref<IyTreeNode> &TreeNode, const Ref<IyFileSystemNode> &Node, bool Suffixes) {
    QString caption = Node->getDisplayName_OUTPUT();
    // The suffixes add up in this order: a hidden, read-only "a.txt" shows as "a.txt (HIDDEN)
    // (READ-ONLY)". The root is set without them.
    if (Suffixes && Node->getIsHidden())
        caption += QLatin1String(cHiddenSuffix);
    if (Suffixes && Node->getIsReadOnly())
        caption += QLatin1String(cReadOnlySuffix);
    TreeNode->setCaptionW(caption);
    TreeNode->setImageIndex(false, Node->getImageIndex(false));
    TreeNode->setImageIndex(true, Node->getImageIndex(true));
    TreeNode->setOverlayIndex(Node->getImageOverlayIndex());
    TreeNode->setData(Node);
}

// The inner block ends the wait and the tree update before OnOpened runs, so the owner's handler
// meets a finished tree. If the root cannot be read, Expand raises and OnOpened is not called.
void TyFileSystemTreeView::Open(const Ref<IyFileSystemID> &RootFileSystemID) {
    {
        const TyWaitScope wait;
        const TyTreeUpdate update(TreeView);
        if (getIsOpen())
            Close();
        const Ref<IyTreeNode> root = TreeView->InsertBefore(nullptr, nullptr);
        const Ref<IyFileSystemNode> node = New<CyFileSystemNode>(RootFileSystemID);
        SetNode(root, node, false);
        // A server root that does not call itself a folder still opens.
        root->setHasChildren(node->getIsFolder() || IsWebDAVRootURL(RootFileSystemID->getURL()));
        Expand(root);
        // UpdateWatches takes in the root whether expanded or not, so an empty root folder is
        // watched as well and its first file gets noticed.
        UpdateWatches();
    }
    if (OnOpened)
        OnOpened(this);
}

void TyFileSystemTreeView::Open(const Ref<IyURL> &RootURL) { Open(FileSystems()->URLToID(RootURL)); }

void TyFileSystemTreeView::Open(const QString &RootURL) { Open(Ref<IyURL>(New<CyURL>(RootURL))); }

// The change handlers are taken off while the nodes go, so the owner is not told of selection
// changes caused by closing. The guard puts them back even when closing raises. Without a root,
// UpdateWatches then sets an empty list.
void TyFileSystemTreeView::Close() {
    auto changing = std::move(TreeView->OnChanging);
    auto change = std::move(TreeView->OnChange);
    const auto restore = qScopeGuard([&] {
        TreeView->OnChanging = std::move(changing);
        TreeView->OnChange = std::move(change);
    });
    TreeView->Close();
    UpdateWatches();
}

void TyFileSystemTreeView::Expand() { Expand(TreeView->getRootNode()); }

// The tree's Expand returns false both for an empty folder and for one that could not be read. To
// tell them apart, OnExpanding is wrapped for the length of this call and notes whether the
// handler refused. An empty folder gives false without a refusal and passes quietly; a failed read
// gives false with a refusal and raises the handler's error text.
void TyFileSystemTreeView::Expand(const Ref<IyTreeNode> &TreeNode) {
    if (!TreeNode)
        return;
    QString error;
    bool refused = false;
    auto expanding = TreeView->OnExpanding;
    TreeView->OnExpanding = [&](TTreeViewW *Sender, const Ref<IyTreeNode> &Node, bool &Allow, QString &Error) {
        expanding(Sender, Node, Allow, Error);
        refused = !Allow;
    };
    // The wrapper refers to local variables of this call, so the former handler has to be back
    // before the method is left, by return or by exception.
    const auto restore = qScopeGuard([&] { TreeView->OnExpanding = std::move(expanding); });
    // An empty folder opens onto nothing; only a folder that could not be
    // read is a failure.
    if (!TreeView->Expand(TreeNode, error) && refused)
        throw QuintleException(error);
}

void TyFileSystemTreeView::Collapse() { Collapse(TreeView->getRootNode()); }

void TyFileSystemTreeView::Collapse(const Ref<IyTreeNode> &TreeNode) {
    if (TreeNode)
        TreeView->Collapse(TreeNode);
}

// Reads the folder before the node opens. A failure does not leave through the tree control: it
// becomes a refusal with a text, which Expand turns back into an exception. OnExpanding fires in
// either case.
void TyFileSystemTreeView::TreeViewExpandingEvent(const Ref<IyTreeNode> &TreeNode, bool &Allow, QString &Error) {
    try {
        FillTreeNodeChildren(TreeNode);
    } catch (const std::exception &E) {
        Allow = false;
        Error = GetExceptionMessage(E);
    }
    if (OnExpanding)
        OnExpanding(this);
}

void TyFileSystemTreeView::ClearTreeNodeChildren(const Ref<IyTreeNode> &TreeNode) {
    const TyWaitScope wait;
    const TyTreeUpdate update(TreeView);
    // Kept across the clearing so that the node still shows its expander and can be opened again.
    const bool hasChildren = TreeNode->getHasChildren();
    TreeView->ClearChildren(TreeNode);
    TreeNode->setHasChildren(hasChildren);
}

// Merges the folder's present content into the children. With nodes A and B shown and a folder
// that now holds B and C, B keeps its node and whatever is open below it, C gets a new one, and A
// is removed. Nodes without an ID are left as they are.
void TyFileSystemTreeView::FillTreeNodeChildren(const Ref<IyTreeNode> &TreeNode) {
    const TyWaitScope wait;
    const TyTreeUpdate update(TreeView);
    const Ref<IyFileSystemID> id = getFSTreeNode(TreeNode)->getFileSystemID();
    if (!id)
        return;
    const Ref<IyFileSystemTreeNodesCache> cache = New<CyFileSystemTreeNodesCache>(this, TreeNode);
    for (const Ref<IyFileSystemIterator> it = id->OpenIterator(QString()); !it->getIsDone(); it->Next()) {
        const Ref<IyFileSystemNode> node = it->getCurrentNode();
        // A file skipped here is not taken from the cache, so a file node shown earlier counts as
        // obsolete and disappears once files are switched off.
        if (!node || (node->getIsFile() && !_ShowFiles))
            continue;
        Ref<IyTreeNode> child;
        if (!cache->FindAndRemoveTreeNode(node, child)) {
            child = TreeView->InsertBefore(TreeNode, nullptr);
            // Set for new nodes only: a kept folder may already be known to be empty, and its flag
            // should not be raised again.
            child->setHasChildren(node->getIsFolder());
        }
        SetNode(child, node, true);
    }
    // Comes after the complete walk. If the listing raises halfway, this is not reached and no old
    // node is lost.
    cache->RemoveObsoleteTreeNodes();
    TreeNode->setHasChildren(bool(TreeNode->getFirstChild()));
    // Last, because new nodes were inserted without regard to order and kept ones may have been
    // overtaken by a changed name or attribute.
    Sort(TreeNode);
}

// The cheap counterpart of a refill for collapsed nodes: it opens the listing just to see whether
// there is a first entry and makes no child nodes.
void TyFileSystemTreeView::FillTreeNodeHasChildren(const Ref<IyTreeNode> &TreeNode) {
    const Ref<IyFileSystemID> id = getFSTreeNode(TreeNode)->getFileSystemID();
    // Files count here even while hidden: the expander goes once the folder
    // is read and found to hold none of what is shown.
    TreeNode->setHasChildren(id && !id->OpenIterator(QString())->getIsDone());
}

void TyFileSystemTreeView::Sort(const Ref<IyTreeNode> &TreeNode) {
    if (const Ref<IyFileSystemTreeNode> node = getFSTreeNode(TreeNode))
        SortFileSystemTreeNode(TreeView, TreeNode, node->getFileSystemID());
}

// Walks the tree depth first. With a Changed ID it refreshes the first node of that folder,
// reports it in Found and returns true, which stops the search. With null, every folder reached is
// refreshed and the result is false, so the walk goes through to the end.
bool TyFileSystemTreeView::SyncNode(const Ref<IyTreeNode> &TreeNode, const Ref<IyFileSystemID> &Changed,
                                    Ref<IyTreeNode> &Found) {
    bool match = !Changed;
    if (Changed) {
        try {
            const Ref<IyFileSystemID> id = getFSTreeNode(TreeNode)->getFileSystemID();
            match = id && id->IsSameAsObject(Changed);
        } catch (const std::exception &) {
            // An ID that cannot be compared names no shown folder.
            match = false;
        }
    }
    if (match) {
        // An expanded node needs its children brought up to date. A collapsed one holds none, so
        // its expander is enough.
        if (TreeNode->getExpanded())
            FillTreeNodeChildren(TreeNode);
        else
            FillTreeNodeHasChildren(TreeNode);
        if (Changed) {
            Found = TreeNode;
            return true;
        }
    }
    if (!TreeNode->getExpanded())
        return false;
    // The children are walked after the refill above, so in a full refresh the walk meets the new
    // nodes and no longer the removed ones.
    for (Ref<IyTreeNode> child = TreeNode->getFirstChild(); child; child = child->getNextSibling()) {
        const Ref<IyFileSystemNode> node = TreeNodeFileSystemNode(child);
        if (node && node->getIsFolder() && SyncNode(child, Changed, Found))
            return true;
    }
    return false;
}

// Refreshes one folder, or all shown folders when the ID is null. OnSynced reports just the first
// case, as a full refresh leaves found null.
void TyFileSystemTreeView::Sync(const Ref<IyFileSystemID> &ChangedFileSystemID) {
    Ref<IyTreeNode> found;
    {
        const TyWaitScope wait;
        const TyTreeUpdate update(TreeView);
        if (const Ref<IyTreeNode> root = TreeView->getRootNode())
            SyncNode(root, ChangedFileSystemID, found);
        // A change in a folder can alter the overlay of the folders around it, so the images are
        // renewed from the found node up to the root.
        for (Ref<IyTreeNode> node = found; node; node = node->getParent())
            getFSTreeNode(node)->UpdateImages();
        // The refill may have added or removed subfolders, so the watch list is built again from
        // the tree.
        UpdateWatches();
    }
    if (found && OnSynced)
        OnSynced(this);
}

// Gives the listener the full list of folders in view, replacing the one before. A collapsed
// folder is watched itself, but not what lies below it: with the root open, A open and B closed,
// the list holds the root, A, the folders directly in A, and B. Files are left out.
void TyFileSystemTreeView::UpdateWatches() {
    if (!_Listener)
        return;
    std::vector<Ref<IyURL>> folders;
    const auto add = [&](const Ref<IyTreeNode> &TreeNode) {
        try {
            if (const Ref<IyFileSystemID> id = getFSTreeNode(TreeNode)->getFileSystemID())
                folders.push_back(id->getURL());
        } catch (const std::exception &) {
            // A node without an ID names no folder to hear of.
        }
    };
    // Folders still to be looked into, kept in a list of its own instead of a recursion. Their
    // order does not matter for the result.
    std::vector<Ref<IyTreeNode>> open;
    if (const Ref<IyTreeNode> root = TreeView->getRootNode()) {
        add(root);
        open.push_back(root);
    }
    while (!open.empty()) {
        const Ref<IyTreeNode> node = open.back();
        open.pop_back();
        if (!node->getExpanded())
            continue;
        for (Ref<IyTreeNode> child = node->getFirstChild(); child; child = child->getNextSibling()) {
            const Ref<IyFileSystemNode> fs = TreeNodeFileSystemNode(child);
            if (!fs || !fs->getIsFolder())
                continue;
            add(child);
            open.push_back(child);
        }
    }
    _Listener->setWatched(folders);
}

// Makes a new wrapper on each call, so two wrappers of one tree node are different objects and
// cannot be compared by pointer.
Ref<IyFileSystemTreeNode> TyFileSystemTreeView::getFSTreeNode(const Ref<IyTreeNode> &TreeNode) {
    return TreeNode ? New<CyFileSystemTreeNode>(this, TreeNode) : nullptr;
}

Ref<IyFileSystemTreeNode> TyFileSystemTreeView::getFirstSelected() {
    return getFSTreeNode(TreeView->getSelection()->getFirstSelectedNode());
}

Ref<IyFileSystemTreeNode> TyFileSystemTreeView::getSelected(int32_t Index) {
    return getFSTreeNode(TreeView->getSelection()->getSelectedNode(Index));
}

int32_t TyFileSystemTreeView::getSelectedCount() { return TreeView->getSelection()->getSelectedNodeCount(); }

// Null with no node or several selected. The Can methods build on this, which keeps their commands
// to exactly one node.
Ref<IyFileSystemTreeNode> TyFileSystemTreeView::SingleSelected() {
    return getSelectedCount() == 1 ? getFirstSelected() : nullptr;
}

// The selected folder is the place where the new entry goes; a selected file does not stand for
// its folder.
bool TyFileSystemTreeView::CanCreateFile() {
    const Ref<IyFileSystemTreeNode> node = SingleSelected();
    return node && node->getFileSystemNode() && node->getFileSystemNode()->getIsFolder();
}

// A parent folder in the tree is required, so a file opened as the root cannot be deleted from
// here.
bool TyFileSystemTreeView::CanDeleteSelectedFile() {
    const Ref<IyFileSystemTreeNode> node = SingleSelected();
    if (!node || !node->getFileSystemNode() || !node->getFileSystemNode()->getIsFile())
        return false;
    const Ref<IyFileSystemTreeNode> parent = node->getParent();
    return parent && parent->getFileSystemNode() && parent->getFileSystemNode()->getIsFolder();
}

bool TyFileSystemTreeView::CanDeleteSelectedFolder() {
    const Ref<IyFileSystemTreeNode> node = SingleSelected();
    if (!node || !node->getFileSystemNode() || !node->getFileSystemNode()->getIsFolder())
        return false;
    const Ref<IyFileSystemTreeNode> parent = node->getParent();
    return parent && parent->getFileSystemNode() && parent->getFileSystemNode()->getIsFolder();
}

bool TyFileSystemTreeView::CanRenameSelectedFile() {
    const Ref<IyFileSystemTreeNode> node = SingleSelected();
    const Ref<IyFileSystemNode> fs = node ? node->getFileSystemNode() : nullptr;
    return fs && fs->getIsFile() && !fs->getIsLink() && !fs->getIsReadOnly();
}

// Links and read-only folders keep their names, as files do, and so does the root, whose parent is
// not in the tree to rename it in.
bool TyFileSystemTreeView::CanRenameSelectedFolder() {
    const Ref<IyFileSystemTreeNode> node = SingleSelected();
    const Ref<IyFileSystemNode> fs = node ? node->getFileSystemNode() : nullptr;
    return fs && fs->getIsFolder() && !node->getIsRoot() && !fs->getIsLink() && !fs->getIsReadOnly();
}

// Whether the attribute exists depends on the file system, so it is asked for by the file's URL.
bool TyFileSystemTreeView::CanToggleHiddenSelectedFileAttribute() {
    const Ref<IyFileSystemTreeNode> node = SingleSelected();
    const Ref<IyFileSystemID> id = node && node->getFileSystemNode() && node->getFileSystemNode()->getIsFile()
                                       ? node->getFileSystemID()
                                       : nullptr;
    return id && FileSystems()->getHiddenFileAttributeSupport(id->getURL());
}

bool TyFileSystemTreeView::CanToggleReadOnlySelectedFileAttribute() {
    const Ref<IyFileSystemTreeNode> node = SingleSelected();
    const Ref<IyFileSystemID> id = node && node->getFileSystemNode() && node->getFileSystemNode()->getIsFile()
                                       ? node->getFileSystemID()
                                       : nullptr;
    return id && FileSystems()->getReadOnlyFileAttributeSupport(id->getURL());
}

// A collapsed folder is read anew on its next expand anyway, so resyncing is offered for expanded
// ones.
bool TyFileSystemTreeView::CanResyncSelectedFolder() {
    const Ref<IyFileSystemTreeNode> node = SingleSelected();
    return node && node->getFileSystemNode() && node->getFileSystemNode()->getIsFolder() &&
           node->getTreeNode()->getExpanded();
}

void TyFileSystemTreeView::CreateFile() {
    QString name;
    // The name is asked for only when creating is possible; a cancelled question ends the method
    // before anything is written.
    if (!CanCreateFile() || !AskFileSystemViewNewName(TyFileSystemViewKind::fvkTree, false, name))
        return;
    const Ref<IyFileSystemTreeNode> node = getFirstSelected();
    FileSystems()->CreateFile(node->getFileSystemID(), name, getNotifyHandle());
    // A folder that was empty until now is marked as having no children. The flag is raised first
    // so that Expand has something to open.
    node->getTreeNode()->setHasChildren(true);
    Expand(node->getTreeNode());
}

void TyFileSystemTreeView::CreateFolder() {
    QString name;
    if (!CanCreateFolder() || !AskFileSystemViewNewName(TyFileSystemViewKind::fvkTree, true, name))
        return;
    const Ref<IyFileSystemTreeNode> node = getFirstSelected();
    FileSystems()->CreateFolder(node->getFileSystemID(), name, getNotifyHandle());
    node->getTreeNode()->setHasChildren(true);
    Expand(node->getTreeNode());
}

// The tree node is not removed here: a later refill of the parent folder no longer finds the entry
// and drops it.
void TyFileSystemTreeView::DeleteSelectedFile() {
    if (!CanDeleteSelectedFile())
        return;
    const Ref<IyFileSystemTreeNode> node = getFirstSelected();
    DeleteFileSystemViewNode(node->getFileSystemNode(), node->getFileSystemID()->getURL(), getNotifyHandle());
}

void TyFileSystemTreeView::DeleteSelectedFolder() {
    if (!CanDeleteSelectedFolder())
        return;
    const Ref<IyFileSystemTreeNode> node = getFirstSelected();
    DeleteFileSystemViewNode(node->getFileSystemNode(), node->getFileSystemID()->getURL(), getNotifyHandle());
}

// Merely starts editing in the tree. The renaming itself happens in TreeViewEditedEvent once the
// new caption is entered.
void TyFileSystemTreeView::RenameSelectedFile() {
    if (CanRenameSelectedFile())
        TreeView->EditSelectedTreeNode();
}

void TyFileSystemTreeView::RenameSelectedFolder() {
    if (CanRenameSelectedFolder())
        TreeView->EditSelectedTreeNode();
}

void TyFileSystemTreeView::ToggleHiddenSelectedFileAttribute() {
    if (CanToggleHiddenSelectedFileAttribute())
        FileSystems()->ToggleHiddenFileAttribute(getFirstSelected()->getFileSystemID()->getURL(), getNotifyHandle());
}

void TyFileSystemTreeView::ToggleReadOnlySelectedFileAttribute() {
    if (CanToggleReadOnlySelectedFileAttribute())
        FileSystems()->ToggleReadOnlyFileAttribute(getFirstSelected()->getFileSystemID()->getURL(), getNotifyHandle());
}

void TyFileSystemTreeView::ResyncSelectedFolder() {
    if (CanResyncSelectedFolder())
        Sync(getFirstSelected()->getFileSystemID());
}

// Carries out the rename in the parent folder after the caption was edited. OnEdited fires first,
// before it is known whether the rename succeeds. Without a parent or a file-system node nothing
// is renamed and Allow stays as it came.
void TyFileSystemTreeView::TreeViewEditedEvent(const Ref<IyTreeNode> &TreeNode, const QString &Caption, bool &Allow) {
    if (OnEdited)
        OnEdited(this);
    const Ref<IyFileSystemTreeNode> node = getFSTreeNode(TreeNode);
    const Ref<IyFileSystemTreeNode> parent = node ? node->getParent() : nullptr;
    const Ref<IyFileSystemNode> fs = node ? node->getFileSystemNode() : nullptr;
    if (!parent || !fs)
        return;
    CyWait::BeginWait(false);
    const auto endWait = qScopeGuard([] { CyWait::EndWait(); });
    try {
        if (fs->getIsFile())
            FileSystems()->RenameFile(parent->getFileSystemID(), fs->getFileSystemIDNode(), Caption, true,
                                      getNotifyHandle());
        else
            FileSystems()->RenameFolder(parent->getFileSystemID(), fs->getFileSystemIDNode(), Caption,
                                        getNotifyHandle());
    } catch (const std::exception &E) {
        // Refusing the edit keeps the tree from showing a name the file system did not accept. The
        // error is shown here and does not pass into the tree control.
        Allow = false;
        ShowException(E);
    }
}

// Passes on double clicks on real files only; folders and virtual files do not reach the owner.
void TyFileSystemTreeView::TreeViewLeftButtonDoubleClickEvent() {
    const Ref<IyFileSystemTreeNode> node = getFirstSelected();
    const Ref<IyFileSystemNode> fs = node ? node->getFileSystemNode() : nullptr;
    if (fs && fs->getIsFile() && !fs->getIsVirtual() && OnLeftButtonDoubleClick)
        OnLeftButtonDoubleClick(TreeView);
}

void TyFileSystemTreeView::CollectOLEActiveDragDropClipData(int32_t, int32_t, const Ref<IyClipData> &ClipData) {
    std::vector<std::pair<Ref<IyFileSystemNode>, Ref<IyFileSystemID>>> nodes;
    for (int32_t i = 0; i < getSelectedCount(); ++i) {
        const Ref<IyFileSystemTreeNode> node = getSelected(i);
        const Ref<IyFileSystemNode> fs = node->getFileSystemNode();
        // Only files get an ID. For folders the climb to the root is spared and null is passed,
        // with the node still in the list.
        nodes.emplace_back(fs, fs && fs->getIsFile() ? node->getFileSystemID() : nullptr);
    }
    CollectFileSystemViewDragURLs(nodes, ClipData);
}

void TyFileSystemTreeView::StartOLEActiveDragDrop(int32_t X, int32_t Y, const Ref<IyClipData> &ClipData) {
    CollectOLEActiveDragDropClipData(X, Y, ClipData);
}
