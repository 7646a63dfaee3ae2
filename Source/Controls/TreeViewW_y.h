#pragma once
// The program's tree view (the folder trees of the file views). Its nodes
// live in a model of its own under a QTreeView that it paints itself: rows
// in the colour group's colours through the text painters, desktop icons,
// and the style's expand glyph, hot under the pointer, in cells scaled to
// the control's DPI. Callers see nodes and the selection through thin
// wrappers made anew on every access. An expanding handler may refuse with
// a reason that Expand hands back; Expand answers true only when the node
// then shows its children. Removing a subtree reports one selection change
// at most, after the removal; Enter acts as a double click and a right click
// selects the node under the pointer.

#include "Controls/FakeImageList_y.h"
#include "Controls/TextPainters_y.h"
#include "Controls/WinControlW_y.h"

#include <QAbstractItemModel>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <memory>
#include <vector>

class TTreeViewW;
class TTreeViewExtra;
class TTreeNodes;

// One node: what the tree keeps of it.
struct TTreeNode {
    QString Caption;
    // At most one object, counted once by the node.
    Ref<IyObject> Data;
    // Shows the glyph before any children exist.
    bool HasChildren = false;
    int32_t ImageIndex = -1;
    int32_t SelectedImageIndex = -1;
    int32_t OverlayIndex = 0;
    TTreeNode *Parent = nullptr;
    // The position among its siblings, kept current.
    int32_t Row = 0;
    std::vector<std::unique_ptr<TTreeNode>> Children;
};

class IyTreeNode : public virtual IyObject {
public:
    virtual Ref<IyTreeNode> getParent() = 0;
    virtual Ref<IyTreeNode> getFirstChild() = 0;
    virtual Ref<IyTreeNode> getPrevSibling() = 0;
    virtual Ref<IyTreeNode> getNextSibling() = 0;
    virtual int32_t getChildCount() = 0;
    virtual QString getCaptionW() = 0;
    virtual void setCaptionW(const QString &CaptionW) = 0;
    virtual bool getExpanded() = 0;
    // Expanding goes through the expanding handler, as Expand does.
    virtual void setExpanded(bool Expanded) = 0;
    virtual bool getHasChildren() = 0;
    virtual void setHasChildren(bool HasChildren) = 0;
    virtual int32_t getImageIndex(bool Selected) = 0;
    virtual void setImageIndex(bool Selected, int32_t ImageIndex) = 0;
    // 2 is the shortcut overlay.
    virtual int32_t getOverlayIndex() = 0;
    virtual void setOverlayIndex(int32_t OverlayIndex) = 0;
    virtual Ref<IyObject> getData() = 0;
    virtual void setData(const Ref<IyObject> &Data) = 0;
    virtual TTreeNode *getTreeNode() = 0;
    virtual TTreeViewExtra *getTreeView() = 0;
};

class IyTreeNodeSelection : public virtual IyObject {
public:
    virtual Ref<IyTreeNode> getFirstSelectedNode() = 0;
    virtual Ref<IyTreeNode> getSelectedNode(int32_t Index) = 0;
    virtual int32_t getSelectedNodeCount() = 0;
};

// A node wrapper; valid while its node exists.
class CyTreeNode : public CyObject, public virtual IyTreeNode {
public:
    CyTreeNode(TTreeViewW *TreeView, TTreeNode *TreeNode) : _TreeView(TreeView), _TreeNode(TreeNode) {}
    Ref<IyTreeNode> getParent() override;
    Ref<IyTreeNode> getFirstChild() override;
    Ref<IyTreeNode> getPrevSibling() override;
    Ref<IyTreeNode> getNextSibling() override;
    int32_t getChildCount() override;
    QString getCaptionW() override { return _TreeNode->Caption; }
    void setCaptionW(const QString &CaptionW) override;
    bool getExpanded() override;
    void setExpanded(bool Expanded) override;
    bool getHasChildren() override { return _TreeNode->HasChildren; }
    void setHasChildren(bool HasChildren) override;
    int32_t getImageIndex(bool Selected) override {
        return Selected ? _TreeNode->SelectedImageIndex : _TreeNode->ImageIndex;
    }
    void setImageIndex(bool Selected, int32_t ImageIndex) override;
    int32_t getOverlayIndex() override { return _TreeNode->OverlayIndex; }
    void setOverlayIndex(int32_t OverlayIndex) override;
    Ref<IyObject> getData() override { return _TreeNode->Data; }
    void setData(const Ref<IyObject> &Data) override { _TreeNode->Data = Data; }
    TTreeNode *getTreeNode() override { return _TreeNode; }
    TTreeViewExtra *getTreeView() override;

private:
    TTreeViewW *_TreeView;
    TTreeNode *_TreeNode;
};

Ref<IyTreeNode> MakeTreeNode(TTreeViewW *TreeView, TTreeNode *TreeNode);

class CyTreeNodeSelection : public CyObject, public virtual IyTreeNodeSelection {
public:
    explicit CyTreeNodeSelection(TTreeViewW *TreeView) : _TreeView(TreeView) {}
    Ref<IyTreeNode> getFirstSelectedNode() override;
    Ref<IyTreeNode> getSelectedNode(int32_t Index) override;
    int32_t getSelectedNodeCount() override;

private:
    TTreeViewW *_TreeView;
};

// The node collection: the tree's item model. One column; the text of a row
// is its caption, also for the accessibility layer.
class TTreeNodes : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TTreeNodes(QObject *Owner = nullptr);
    ~TTreeNodes() override;

    QModelIndex index(int Row, int Column, const QModelIndex &Parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &Child) const override;
    int rowCount(const QModelIndex &Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &) const override { return 1; }
    bool hasChildren(const QModelIndex &Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &Index, int Role) const override;
    Qt::ItemFlags flags(const QModelIndex &Index) const override;

    TTreeNode *getRoot() const { return _Root.get(); }
    TTreeNode *NodeOf(const QModelIndex &Index) const;
    QModelIndex IndexOf(const TTreeNode *Node) const;
    // A new empty node under Parent (the root for none) before Before (at
    // the end for none).
    TTreeNode *Insert(TTreeNode *Parent, TTreeNode *Before);
    // Takes Node and its subtree out; each node is reported to Deleting,
    // children before their parent, before it goes.
    void Delete(TTreeNode *Node, const std::function<void(TTreeNode *)> &Deleting);
    void DeleteChildren(TTreeNode *Node, const std::function<void(TTreeNode *)> &Deleting);
    void Sort(TTreeNode *Node, const std::function<int(TTreeNode *, TTreeNode *)> &Compare);
    // The row of Node changed how it shows.
    void Changed(TTreeNode *Node);
    // The position of Node in a depth-first walk of all nodes, from 0.
    int32_t AbsoluteIndexOf(const TTreeNode *Node) const;
    bool getReadOnly() const { return _ReadOnly; }
    void setReadOnly(bool Value) { _ReadOnly = Value; }

private:
    std::unique_ptr<TTreeNode> _Root;
    bool _ReadOnly = false;
};

using TTreeViewWChangeEvent = std::function<void(TTreeViewW *Sender)>;
using TTreeViewWChangingEvent = std::function<void(TTreeViewW *Sender, const Ref<IyTreeNode> &TreeNode, bool &Allow)>;
using TTreeViewWNodeEvent = std::function<void(TTreeViewW *Sender, const Ref<IyTreeNode> &TreeNode)>;
using TTreeViewWAllowEvent = std::function<void(TTreeViewW *Sender, const Ref<IyTreeNode> &TreeNode, bool &Allow)>;
using TTreeViewWEditedEvent =
    std::function<void(TTreeViewW *Sender, const Ref<IyTreeNode> &TreeNode, const QString &Caption, bool &Allow)>;
using TTreeViewWExpandingEvent =
    std::function<void(TTreeViewW *Sender, const Ref<IyTreeNode> &TreeNode, bool &Allow, QString &Error)>;
using TTreeViewWMouseEvent =
    std::function<void(TTreeViewW *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Keys, int32_t X, int32_t Y)>;
using TTreeViewWMouseMoveEvent =
    std::function<void(TTreeViewW *Sender, Qt::KeyboardModifiers Keys, int32_t X, int32_t Y)>;

// The inner view: paints the rows, places the glyph and icon cells, and
// sends every expansion through the widget so that it can be refused.
class TTreeViewExtra : public QTreeView {
    Q_OBJECT
public:
    explicit TTreeViewExtra(TTreeViewW *TreeViewW);
    ~TTreeViewExtra() override;

    TTreeViewW *getTreeViewW() const { return _TreeViewW; }
    TTreeNodes *getItems() const { return _Items; }
    // The height of every row.
    int32_t getItemHeight() const { return _ItemHeight; }
    void setItemHeight(int32_t Value);
    // Rows, cells and hit tests, in viewport coordinates.
    QRect RowRect(const TTreeNode *Node) const;
    QRect GlyphCellRect(const TTreeNode *Node) const;
    QRect IconCellRect(const TTreeNode *Node) const;
    QRect TextRect(const TTreeNode *Node) const;
    TTreeNode *NodeAt(QPoint Point) const;
    // The width of the glyph cell and of the icon cell.
    int32_t CellWidth() const;
    // The viewport point the pointer was last seen at; (-1, -1) outside.
    QPoint getMousePos() const { return _MousePos; }
    Ref<IxCanvas> getCanvas();

    virtual void DrawBackground(const Ref<IxCanvas> &Canvas, const Ref<IyColorManagerGroup> &ColorManagerGroup);
    virtual void DrawTreeNode(const Ref<IxCanvas> &Canvas, const Ref<IyColorManagerGroup> &ColorManagerGroup,
                              const Ref<IyTreeNode> &TreeNode);

protected:
    void paintEvent(QPaintEvent *Event) override;
    void drawRow(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override;
    void drawBranches(QPainter *, const QRect &, const QModelIndex &) const override {}
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void contextMenuEvent(QContextMenuEvent *Event) override;
    bool viewportEvent(QEvent *Event) override;
    void changeEvent(QEvent *Event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &Index,
                                                         const QEvent *Event = nullptr) const override;

private:
    friend class TyTreeViewDelegate;
    friend class CyTreeViewRowPainter;
    void FontChanged();
    void UpdateHot(QPoint Pos);

    TTreeViewW *_TreeViewW;
    TTreeNodes *_Items;
    int32_t _ItemHeight = 18;
    QPoint _MousePos{-1, -1};
    Ref<IxCanvas> _Canvas;
    Ref<IyTextPainters> _TextPainters;
    // What the row painter marks: the row's background, the text colour.
    TColor _RowBackground = 0;
    TColor _RowText = 0;
};

class TTreeViewW : public TWinControlW {
    Q_OBJECT
public:
    explicit TTreeViewW(QWidget *Owner = nullptr);
    ~TTreeViewW() override;

    virtual void BeginUpdate();
    virtual void EndUpdate();
    // Before ChildTreeNode (under its parent); else the last child of
    // ParentTreeNode; else the last top-level node.
    virtual Ref<IyTreeNode> InsertBefore(const Ref<IyTreeNode> &ParentTreeNode, const Ref<IyTreeNode> &ChildTreeNode);
    virtual void Remove(const Ref<IyTreeNode> &TreeNode);
    // Gives back the node's data and deletes its descendants.
    virtual void Clear(const Ref<IyTreeNode> &TreeNode);
    // Deletes the node's descendants; the node keeps its data.
    virtual void ClearChildren(const Ref<IyTreeNode> &TreeNode);
    virtual void Close() { Remove(getRootNode()); }
    virtual void EditSelectedTreeNode();
    virtual void Select(const Ref<IyTreeNode> &TreeNode);
    virtual void Collapse(const Ref<IyTreeNode> &TreeNode);
    // True when the node shows its children afterwards; else false with the
    // handler's reason, or a text of its own when the handler gave none or
    // there was nothing to show.
    virtual bool Expand(const Ref<IyTreeNode> &TreeNode, QString &Error);
    // Sorts the node's children (not deeper).
    virtual void CustomSortNode(const Ref<IyTreeNode> &TreeNode,
                                const std::function<int(TTreeNode *, TTreeNode *)> &SortProc);

    TTreeViewExtra *getTreeViewExtra() const { return _TreeView; }
    TTreeNodes *getTreeViewItems() const { return _TreeViewItems; }
    Ref<IyTreeNode> getRootNode();
    Ref<IyTreeNodeSelection> getSelection() { return _Selection; }
    bool getExpanded();
    QString getLastExpandingError() const { return _LastExpandingError; }

    bool getHotTrack() const { return _HotTrack; }
    void setHotTrack(bool Value);
    TyFakeImageList *getImages() const { return _Images; }
    void setImages(TyFakeImageList *Value);
    bool getMultiSelect() const;
    void setMultiSelect(bool Value);
    bool getReadOnly() const { return _TreeViewItems->getReadOnly(); }
    void setReadOnly(bool Value) { _TreeViewItems->setReadOnly(Value); }
    bool getRowSelect() const { return _RowSelect; }
    void setRowSelect(bool Value);
    bool getUseExplorerTheme() const { return _UseExplorerTheme; }
    void setUseExplorerTheme(bool Value);
    void setFont(const QFont &Value) override;
    bool getIsIMESupported() override { return true; }
    QString getNCThemeDataName() override { return QStringLiteral("EDIT"); }
    Ref<IyThemeRendererThemeDetails> getNCThemeDetails() override;
    void setColorGroup(TyColorGroup Value) override;

    TTreeViewWChangeEvent OnChange;
    TTreeViewWChangingEvent OnChanging;
    TTreeViewWNodeEvent OnCollapsed;
    TTreeViewWAllowEvent OnCollapsing;
    TTreeViewWNodeEvent OnDeleting;
    TTreeViewWEditedEvent OnEdited;
    TTreeViewWAllowEvent OnEditing;
    TTreeViewWNodeEvent OnExpanded;
    TTreeViewWExpandingEvent OnExpanding;
    TTreeViewWMouseEvent OnTreeMouseDown;
    TTreeViewWMouseMoveEvent OnTreeMouseMove;
    TTreeViewWMouseEvent OnTreeMouseUp;

protected:
    void SizeEvent() override;
    void ThemeChangedEvent() override;
    void FontChangedEvent() override;

private:
    friend class TTreeViewExtra;
    friend class TyTreeViewDelegate;
    void TreeViewChangeEvent();
    void TreeViewDeletionEvent(TTreeNode *Node);
    void TreeViewDblClickEvent();
    // The expansion of the pointer's glyph or the keys, refusable.
    void ToggleExpanded(TTreeNode *Node);

    TTreeViewExtra *_TreeView = nullptr;
    TTreeNodes *_TreeViewItems = nullptr;
    Ref<IyTreeNodeSelection> _Selection;
    bool _UseExplorerTheme = false;
    bool _DuringRemove = false;
    bool _DuringRemoveSelectionChanged = false;
    QString _LastExpandingError;
    bool _HotTrack = false;
    bool _RowSelect = false;
    QPointer<TyFakeImageList> _Images;
    int32_t _UpdateCount = 0;
};

// Paints a row and opens the label editor.
class TyTreeViewDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TyTreeViewDelegate(TTreeViewExtra *View) : QStyledItemDelegate(View), _View(View) {}
    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override;
    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override;
    QWidget *createEditor(QWidget *Parent, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override;
    void setEditorData(QWidget *Editor, const QModelIndex &Index) const override;
    void setModelData(QWidget *Editor, QAbstractItemModel *Model, const QModelIndex &Index) const override;
    void updateEditorGeometry(QWidget *Editor, const QStyleOptionViewItem &Option,
                              const QModelIndex &Index) const override;

private:
    TTreeViewExtra *_View;
};
