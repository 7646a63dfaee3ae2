/*
 * Shows a tree of captioned rows whose nodes live in a Qt item model, with children that can be
 * filled in late, icons, hot rows and a label editor. The outer widget wraps an inner view that
 * owns the model; model indexes carry raw node pointers, while callers get small wrappers made on
 * demand. Mouse and keys in the view lead to the widget's expand and collapse methods, which ask
 * the handlers before anything opens or closes. Painting runs from paintEvent through Qt's row
 * walk and the delegate to DrawTreeNode, on one cached canvas. Whoever writes to a node must
 * report it to the model afterwards, and a node's Row must equal its place among its siblings.
 */
#include "Controls/TreeViewW_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Controls/EditW_y.h"
#include "Controls/SystemImages_y.h"
#include "Controls/VirtualStringTreeEx_y.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

// The reason Expand gives when a handler refuses, or nothing opens, without any text of its own.
static const ResourceString STreeViewCannotExpand("TreeViewW_y", "This item cannot be expanded.");

// Marks every character of a row's caption in the colours the row is
// painted with.
class CyTreeViewRowPainter : public CyObject, public virtual IyTextPainter {
public:
    explicit CyTreeViewRowPainter(TTreeViewExtra *View) : _View(View) {}
    void PaintText(const QString &, TyArrayOfColor &BGColors, TyArrayOfColor &FGColors,
                   TyArrayOfFontStyles &) override {
        // The painter is handed no node, so the colours come through two fields of the view that
        // DrawTreeNode sets just before it draws the caption.
        std::fill(BGColors.begin(), BGColors.end(), _View->_RowBackground);
        std::fill(FGColors.begin(), FGColors.end(), _View->_RowText);
    }

private:
    // A plain back pointer: the view itself holds this painter in its _TextPainters.
    TTreeViewExtra *_View;
};

// ---------------------------------------------------------------------------
// Node wrappers

Ref<IyTreeNode> MakeTreeNode(TTreeViewW *TreeView, TTreeNode *TreeNode) {
    // Null in gives null out, so the result of a lookup can be passed straight on. Each call makes
    // a new wrapper: to see whether two stand for the same node, compare their getTreeNode(), not
    // the wrappers.
    if (!TreeView || !TreeNode)
        return nullptr;
    return New<CyTreeNode>(TreeView, TreeNode);
}

namespace {

// The way back from a wrapper; a null wrapper gives a null node, which the callers test or take to
// mean the top level.
TTreeNode *TreeViewNodeOf(const Ref<IyTreeNode> &Node) { return Node ? Node->getTreeNode() : nullptr; }

// The tree's own root stands for "no parent".
bool TreeViewIsTopLevel(TTreeViewW *TreeView, const TTreeNode *Node) {
    // A top-level node's Parent is the hidden root, not null, so a null test would not find it.
    return Node->Parent == TreeView->getTreeViewItems()->getRoot();
}

} // namespace

Ref<IyTreeNode> CyTreeNode::getParent() {
    // The hidden root is never handed out as a parent.
    return TreeViewIsTopLevel(_TreeView, _TreeNode) ? nullptr : MakeTreeNode(_TreeView, _TreeNode->Parent);
}

Ref<IyTreeNode> CyTreeNode::getFirstChild() {
    return _TreeNode->Children.empty() ? nullptr : MakeTreeNode(_TreeView, _TreeNode->Children.front().get());
}

Ref<IyTreeNode> CyTreeNode::getPrevSibling() {
    // Row is the node's own place in Parent->Children, so the neighbour is found without a search.
    // This holds only as long as RenumberTreeNodes runs after each change of that vector.
    if (!_TreeNode->Parent || _TreeNode->Row == 0)
        return nullptr;
    return MakeTreeNode(_TreeView, _TreeNode->Parent->Children[size_t(_TreeNode->Row - 1)].get());
}

Ref<IyTreeNode> CyTreeNode::getNextSibling() {
    // With three siblings the last has Row 2, and 2 + 1 >= 3 ends the walk with null.
    if (!_TreeNode->Parent || size_t(_TreeNode->Row + 1) >= _TreeNode->Parent->Children.size())
        return nullptr;
    return MakeTreeNode(_TreeView, _TreeNode->Parent->Children[size_t(_TreeNode->Row + 1)].get());
}

int32_t CyTreeNode::getChildCount() { return int32_t(_TreeNode->Children.size()); }

void CyTreeNode::setCaptionW(const QString &CaptionW) {
    // The caption is written straight into the node, so the model has to announce it or the row
    // keeps showing the old text until something else repaints it.
    _TreeNode->Caption = CaptionW;
    _TreeView->getTreeViewItems()->Changed(_TreeNode);
}

bool CyTreeNode::getExpanded() {
    // A node without actual children counts as closed whatever the view remembers about its index,
    // so Expand will ask the handlers about it again.
    return !_TreeNode->Children.empty() &&
           _TreeView->getTreeViewExtra()->isExpanded(_TreeView->getTreeViewItems()->IndexOf(_TreeNode));
}

void CyTreeNode::setExpanded(bool Expanded) {
    if (Expanded) {
        // The reason for a failure is dropped here; a caller that needs it uses the tree's Expand
        // directly.
        QString Error;
        _TreeView->Expand(this, Error);
    } else {
        _TreeView->Collapse(this);
    }
}

void CyTreeNode::setHasChildren(bool HasChildren) {
    // A promise, kept apart from the real Children: it brings up the glyph and lets the user try
    // to open the node before any child exists, so that OnExpanding can add them.
    _TreeNode->HasChildren = HasChildren;
    _TreeView->getTreeViewItems()->Changed(_TreeNode);
}

// Selected picks which of the two images is set; DrawTreeNode uses the one for the row's present
// state. A negative index draws no icon.
void CyTreeNode::setImageIndex(bool Selected, int32_t ImageIndex) {
    (Selected ? _TreeNode->SelectedImageIndex : _TreeNode->ImageIndex) = ImageIndex;
    _TreeView->getTreeViewItems()->Changed(_TreeNode);
}

// DrawTreeNode reacts only to the value 2, which draws the icon with the shortcut overlay; other
// values give the bare icon.
void CyTreeNode::setOverlayIndex(int32_t OverlayIndex) {
    _TreeNode->OverlayIndex = OverlayIndex;
    _TreeView->getTreeViewItems()->Changed(_TreeNode);
}

TTreeViewExtra *CyTreeNode::getTreeView() { return _TreeView->getTreeViewExtra(); }

Ref<IyTreeNode> CyTreeNodeSelection::getFirstSelectedNode() {
    TTreeViewExtra *View = _TreeView->getTreeViewExtra();
    // The current row wins if it is selected. With multiple selection the current row can be
    // unselected, and then the first entry of the selection is taken.
    const QModelIndex Current = View->currentIndex();
    if (Current.isValid() && View->selectionModel()->isSelected(Current))
        return MakeTreeNode(_TreeView, _TreeView->getTreeViewItems()->NodeOf(Current));
    return getSelectedNode(0);
}

Ref<IyTreeNode> CyTreeNodeSelection::getSelectedNode(int32_t Index) {
    // The list is built anew on each call, in the selection model's order, which need not be the
    // order on screen. An Index stays meaningful only until the selection changes, so collect the
    // nodes before acting on them.
    const QModelIndexList Rows = _TreeView->getTreeViewExtra()->selectionModel()->selectedRows();
    if (Index < 0 || Index >= Rows.size())
        return nullptr;
    return MakeTreeNode(_TreeView, _TreeView->getTreeViewItems()->NodeOf(Rows[Index]));
}

int32_t CyTreeNodeSelection::getSelectedNodeCount() {
    return int32_t(_TreeView->getTreeViewExtra()->selectionModel()->selectedRows().size());
}

// ---------------------------------------------------------------------------
// The node collection

TTreeNodes::TTreeNodes(QObject *Owner) : QAbstractItemModel(Owner), _Root(std::make_unique<TTreeNode>()) {}

TTreeNodes::~TTreeNodes() = default;

TTreeNode *TTreeNodes::NodeOf(const QModelIndex &Index) const {
    // The pointer was put there by createIndex and is not checked, so an index kept past the
    // deletion of its node must not be passed in.
    return Index.isValid() ? static_cast<TTreeNode *>(Index.internalPointer()) : nullptr;
}

QModelIndex TTreeNodes::IndexOf(const TTreeNode *Node) const {
    // Qt writes the invisible root as an invalid index, so the hidden root maps to one; that lets
    // Insert, Delete and Sort treat the top level like any other parent.
    if (!Node || Node == _Root.get())
        return QModelIndex();
    return createIndex(Node->Row, 0, const_cast<TTreeNode *>(Node));
}

QModelIndex TTreeNodes::index(int Row, int Column, const QModelIndex &Parent) const {
    const TTreeNode *P = Parent.isValid() ? NodeOf(Parent) : _Root.get();
    // Row is checked against the real children, not the HasChildren promise, so a promised child
    // gets no index until it is inserted.
    if (Column != 0 || Row < 0 || size_t(Row) >= P->Children.size())
        return QModelIndex();
    return createIndex(Row, 0, P->Children[size_t(Row)].get());
}

QModelIndex TTreeNodes::parent(const QModelIndex &Child) const {
    const TTreeNode *Node = NodeOf(Child);
    // For a top-level node IndexOf is given the hidden root and returns the invalid index Qt
    // expects.
    return Node ? IndexOf(Node->Parent) : QModelIndex();
}

int TTreeNodes::rowCount(const QModelIndex &Parent) const {
    // By Qt's convention only column 0 has children.
    if (Parent.column() > 0)
        return 0;
    const TTreeNode *P = Parent.isValid() ? NodeOf(Parent) : _Root.get();
    return int(P->Children.size());
}

bool TTreeNodes::hasChildren(const QModelIndex &Parent) const {
    const TTreeNode *P = Parent.isValid() ? NodeOf(Parent) : _Root.get();
    // Counts the promise as well as real children, so a node can have children here while rowCount
    // still says 0. The root carries no promise and answers by its children alone.
    return !P->Children.empty() || (Parent.isValid() && P->HasChildren);
}

QVariant TTreeNodes::data(const QModelIndex &Index, int Role) const {
    const TTreeNode *Node = NodeOf(Index);
    if (!Node)
        return QVariant();
    // Only the caption goes out through roles. Icons, overlays and colours are read from the node
    // by DrawTreeNode, so adding a role here would not change how rows look.
    switch (Role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
        return Node->Caption;
    default:
        return QVariant();
    }
}

Qt::ItemFlags TTreeNodes::flags(const QModelIndex &Index) const {
    if (!Index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags Flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Without this flag Qt's edit() refuses the index, so the read-only state also stops edits
    // that do not come through EditSelectedTreeNode.
    if (!_ReadOnly)
        Flags |= Qt::ItemIsEditable;
    return Flags;
}

namespace {

void RenumberTreeNodes(TTreeNode *Parent, size_t From) {
    for (size_t I = From; I < Parent->Children.size(); ++I)
        Parent->Children[I]->Row = int32_t(I);
}

// Reports children before their parent: for A holding B and D, with C under B, the order is C, B,
// D, A. The nodes are all still linked meanwhile. The loop walks the live vector, so a handler
// must not add or remove nodes in the subtree being reported.
void ReportTreeNodeDeletions(TTreeNode *Node, const std::function<void(TTreeNode *)> &Deleting) {
    for (const auto &Child : Node->Children)
        ReportTreeNodeDeletions(Child.get(), Deleting);
    if (Deleting)
        Deleting(Node);
}

} // namespace

TTreeNode *TTreeNodes::Insert(TTreeNode *Parent, TTreeNode *Before) {
    TTreeNode *P = Parent ? Parent : _Root.get();
    // Before counts only if it really is a child of P; otherwise, or when it is null, the new node
    // goes to the end.
    const size_t At = Before && Before->Parent == P ? size_t(Before->Row) : P->Children.size();
    // Qt must hear of the insertion before the vector changes and of its end after the rows are
    // renumbered, since views ask for indexes as soon as endInsertRows runs.
    beginInsertRows(IndexOf(P), int(At), int(At));
    auto Node = std::make_unique<TTreeNode>();
    Node->Parent = P;
    TTreeNode *Result = Node.get();
    P->Children.insert(P->Children.begin() + ptrdiff_t(At), std::move(Node));
    RenumberTreeNodes(P, At);
    // A real child makes the glyph appear. The root has no row and so needs no flag.
    if (P != _Root.get())
        P->HasChildren = true;
    endInsertRows();
    return Result;
}

void TTreeNodes::Delete(TTreeNode *Node, const std::function<void(TTreeNode *)> &Deleting) {
    if (!Node || Node == _Root.get())
        return;
    // Handlers run before the model changes, so they can still read the node, its parent and its
    // children.
    ReportTreeNodeDeletions(Node, Deleting);
    TTreeNode *P = Node->Parent;
    const size_t At = size_t(Node->Row);
    beginRemoveRows(IndexOf(P), int(At), int(At));
    // Keeps the subtree alive until the function returns: while endRemoveRows informs the view and
    // the selection, indexes may still hold pointers into it.
    std::unique_ptr<TTreeNode> Gone = std::move(P->Children[At]);
    P->Children.erase(P->Children.begin() + ptrdiff_t(At));
    RenumberTreeNodes(P, At);
    endRemoveRows();
}

// Empties a node but leaves it in place, and does not report the node itself to Deleting. The
// children go as one block of rows, so the view is told once rather than per child.
void TTreeNodes::DeleteChildren(TTreeNode *Node, const std::function<void(TTreeNode *)> &Deleting) {
    if (!Node || Node->Children.empty())
        return;
    for (const auto &Child : Node->Children)
        ReportTreeNodeDeletions(Child.get(), Deleting);
    beginRemoveRows(IndexOf(Node), 0, int(Node->Children.size()) - 1);
    // Holds the removed children until after endRemoveRows, as in Delete; the clear that follows
    // makes sure the moved-from vector is empty when the view asks for the row count.
    std::vector<std::unique_ptr<TTreeNode>> Gone = std::move(Node->Children);
    Node->Children.clear();
    endRemoveRows();
}

// Sorts the direct children of one node only, not deeper levels; a null Node means the top level.
// Compare returns a negative number when the first node belongs before the second.
void TTreeNodes::Sort(TTreeNode *Node, const std::function<int(TTreeNode *, TTreeNode *)> &Compare) {
    TTreeNode *P = Node ? Node : _Root.get();
    if (P->Children.size() < 2 || !Compare)
        return;
    const QModelIndex ParentIndex = IndexOf(P);
    Q_EMIT layoutAboutToBeChanged({QPersistentModelIndex(ParentIndex)});
    // The view keeps selection, current row and open nodes in persistent indexes, which store a
    // row number. The nodes behind them are noted before the sort, because those numbers are stale
    // afterwards.
    const QModelIndexList Before = persistentIndexList();
    std::vector<TTreeNode *> Nodes;
    Nodes.reserve(size_t(Before.size()));
    for (const QModelIndex &Index : Before)
        Nodes.push_back(NodeOf(Index));
    // The stable sort leaves nodes that compare equal in their former order.
    std::stable_sort(P->Children.begin(), P->Children.end(),
                     [&](const auto &A, const auto &B) { return Compare(A.get(), B.get()) < 0; });
    RenumberTreeNodes(P, 0);
    // Points each persistent index at its node's new row: if a selected node moves from row 0 to
    // row 2, the selection follows it instead of staying on row 0. Indexes under other parents map
    // to themselves.
    for (qsizetype I = 0; I < Before.size(); ++I)
        changePersistentIndex(Before[I], IndexOf(Nodes[size_t(I)]));
    Q_EMIT layoutChanged({QPersistentModelIndex(ParentIndex)});
}

// For null or the hidden root the index is invalid and nothing is sent.
void TTreeNodes::Changed(TTreeNode *Node) {
    const QModelIndex Index = IndexOf(Node);
    if (Index.isValid())
        Q_EMIT dataChanged(Index, Index);
}

// Counts nodes from top to bottom with a parent ahead of its children, open or closed: for A
// holding B and C, then D, the numbers are 0, 1, 2, 3. A node not found, and the hidden root
// itself, give -1. It walks the tree, so the cost grows with the position.
int32_t TTreeNodes::AbsoluteIndexOf(const TTreeNode *Node) const {
    int32_t Count = 0;
    std::function<bool(const TTreeNode *)> Walk = [&](const TTreeNode *At) {
        for (const auto &Child : At->Children) {
            if (Child.get() == Node)
                return true;
            // Counted before descending, so the first child's number is one more than its
            // parent's.
            ++Count;
            if (Walk(Child.get()))
                return true;
        }
        return false;
    };
    return Walk(_Root.get()) ? Count : -1;
}

// ---------------------------------------------------------------------------
// The inner view

TTreeViewExtra::TTreeViewExtra(TTreeViewW *TreeViewW)
    : QTreeView(TreeViewW), _TreeViewW(TreeViewW), _Items(new TTreeNodes(this)), _TextPainters(New<CyTextPainters>()) {
    // With this painter in the list, each caption gets the row's colours for all its characters.
    _TextPainters->Append(New<CyTreeViewRowPainter>(this));
    setModel(_Items);
    setItemDelegate(new TyTreeViewDelegate(this));
    setHeaderHidden(true);
    header()->setStretchLastSection(true);
    // The glyph sits inside the row, in a cell of its own.
    setRootIsDecorated(false);
    // Qt then measures one row and uses it for all; the delegate may do this because it returns
    // the same height for each node.
    setUniformRowHeights(true);
    // Opening has to go through the widget's Expand, so that the handlers are asked and can fill
    // the node in. Qt's own double-click would skip them.
    setExpandsOnDoubleClick(false);
    // No gesture starts an edit by itself; EditSelectedTreeNode does it with an explicit call.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    // Moves must arrive with no button pressed, or hot rows would not follow the mouse.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIndentation(CellWidth());
    // Must come after setModel, which gives the view the selection model connected here.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { _TreeViewW->TreeViewChangeEvent(); });
    // Sets the first row height; changeEvent only handles later font changes.
    FontChanged();
}

TTreeViewExtra::~TTreeViewExtra() {
    // Taking the view apart can still change the selection, and that must not reach the widget any
    // more.
    if (selectionModel())
        selectionModel()->disconnect(this);
}

// One width serves the glyph cell, the icon cell and the indent per level, so the columns of
// neighbouring levels line up.
int32_t TTreeViewExtra::CellWidth() const {
    TyFakeImageList *Images = _TreeViewW->getImages();
    // Without images the glyph keeps the size of a small icon.
    return _TreeViewW->AdjustDPIValue(Images ? Images->getWidth() : 16);
}

void TTreeViewExtra::setItemHeight(int32_t Value) {
    if (Value == _ItemHeight)
        return;
    // A row is at least one pixel high. The new layout is needed because the delegate's sizeHint
    // returns this value.
    _ItemHeight = std::max(1, Value);
    doItemsLayout();
}

// Made on first use and then kept, with the view's font fixed into it; FontChanged drops it so
// that the next call picks up the new font.
Ref<IxCanvas> TTreeViewExtra::getCanvas() {
    if (!_Canvas) {
        _Canvas = New<TxCanvas>(New<TxWindowDC>(viewport()));
        _Canvas->getFont()->setFont(TyFontOfQFont(font()));
    }
    return _Canvas;
}

void TTreeViewExtra::FontChanged() {
    // The old canvas still carries the former font and would give the old height.
    _Canvas = nullptr;
    const Ref<IxCanvas> Canvas = getCanvas();
    QSize Size;
    {
        TxCanvasPaint Paint(Canvas.get(), TxGDIs{TxGDI::xFont}, false);
        const QChar X(u'X');
        Canvas->TextSize(&X, 1, false, Size);
    }
    const int32_t H = Size.height();
    // One pixel of air above and below the measured letter: a height of 13 gives rows of 15.
    setItemHeight(H + 2);
    if (getItemHeight() < H + 2)
        setItemHeight(H + 4);
}

void TTreeViewExtra::changeEvent(QEvent *Event) {
    QTreeView::changeEvent(Event);
    if (Event->type() == QEvent::FontChange)
        FontChanged();
}

// The row across the whole viewport, for background, hot test and repaint. QRect::right() is the
// last pixel inside, hence the + 1: an item from 16 to 239 in a viewport 300 wide gives a width of
// 300, in one 200 wide a width of 240. A node under a closed parent has no rectangle.
QRect TTreeViewExtra::RowRect(const TTreeNode *Node) const {
    const QRect Item = visualRect(_Items->IndexOf(Node));
    if (!Item.isValid())
        return QRect();
    return QRect(0, Item.top(), std::max(viewport()->width(), Item.right() + 1), Item.height());
}

// A row consists of a glyph cell, an icon cell and the text, starting at the node's indent. With
// cells of 16, no scrolling and a node one level down, the glyph takes 16 to 31, the icon 32 to
// 47, and the text starts at 48.
QRect TTreeViewExtra::GlyphCellRect(const TTreeNode *Node) const {
    const QRect Item = visualRect(_Items->IndexOf(Node));
    if (!Item.isValid())
        return QRect();
    return QRect(Item.left(), Item.top(), CellWidth(), Item.height());
}

QRect TTreeViewExtra::IconCellRect(const TTreeNode *Node) const {
    const QRect Glyph = GlyphCellRect(Node);
    if (!Glyph.isValid())
        return QRect();
    // Without images the cell is 0 wide, which makes the QRect invalid although its left edge is
    // still correct.
    return QRect(Glyph.right() + 1, Glyph.top(), _TreeViewW->getImages() ? CellWidth() : 0, Glyph.height());
}

QRect TTreeViewExtra::TextRect(const TTreeNode *Node) const {
    const QRect Icon = IconCellRect(Node);
    // An invalid icon cell alone may just mean that there are no images; only when the glyph cell
    // is invalid too is the row not shown.
    if (!Icon.isValid() && !GlyphCellRect(Node).isValid())
        return QRect();
    // Left plus width also works for the empty cell: without images, an icon cell at 32 with width
    // 0 puts the text at 32.
    const int32_t Left = Icon.left() + Icon.width();
    // Two pixels on each side of the caption; DrawTreeNode starts the text at Left + 2.
    const int32_t Width = fontMetrics().horizontalAdvance(Node->Caption) + 4;
    return QRect(Left, Icon.top(), Width, Icon.height());
}

// Only the height of the point counts, so the empty space beside a caption belongs to its row. A
// negative y stands for a mouse that has left the view.
TTreeNode *TTreeViewExtra::NodeAt(QPoint Point) const {
    if (Point.y() < 0)
        return nullptr;
    return _Items->NodeOf(indexAt(QPoint(0, Point.y())));
}

// Repaints the row the mouse left and the one it reached. The updates are only queued, so both
// rows are painted with the new position already stored.
void TTreeViewExtra::UpdateHot(QPoint Pos) {
    const QPoint Old = _MousePos;
    _MousePos = Pos;
    if (TTreeNode *Node = NodeAt(Old))
        viewport()->update(RowRect(Node));
    if (TTreeNode *Node = NodeAt(Pos))
        viewport()->update(RowRect(Node));
}

bool TTreeViewExtra::viewportEvent(QEvent *Event) {
    // The mouse is over the viewport, so its leaving shows up here; the position outside takes the
    // hot look off the last row.
    if (Event->type() == QEvent::Leave)
        UpdateHot(QPoint(-1, -1));
    return QTreeView::viewportEvent(Event);
}

namespace {

// Hot looks need the form: not while a modal window of another stands over
// it.
bool TreeViewFormEnabled(const QWidget *View) {
    const QWidget *Form = View->window();
    if (!Form->isEnabled())
        return false;
    const QWidget *Modal = QApplication::activeModalWidget();
    return !Modal || Modal == Form;
}

} // namespace

void TTreeViewExtra::DrawBackground(const Ref<IxCanvas> &Canvas, const Ref<IyColorManagerGroup> &ColorManagerGroup) {
    const TColor Color = ColorManagerGroup->getNormalBackgroundColor();
    Canvas->getBrush()->setColor(Color);
    Canvas->getPen()->setColor(Color);
    // Covers the whole viewport, including the space below the last row; the rows are then painted
    // over it.
    Canvas->DrawRect(TyRect{0, 0, viewport()->width(), viewport()->height()});
}

// Paints one row from back to front: background, caption, icon, glyph. It expects the canvas to be
// open for painting, which paintEvent sees to.
void TTreeViewExtra::DrawTreeNode(const Ref<IxCanvas> &Canvas, const Ref<IyColorManagerGroup> &ColorManagerGroup,
                                  const Ref<IyTreeNode> &TreeNode) {
    TTreeNode *Node = TreeViewNodeOf(TreeNode);
    if (!Node)
        return;
    const QModelIndex Index = _Items->IndexOf(Node);
    const QRect Row = RowRect(Node);
    if (!Row.isValid())
        return;
    const bool Selected = selectionModel()->isSelected(Index);
    const bool FormEnabled = TreeViewFormEnabled(this);
    // Selection comes before hot, and hot before normal, so a selected row does not change under
    // the mouse.
    TColor Background;
    if (Selected)
        Background = hasFocus() ? ColorManagerGroup->getFocusedSelectionBackgroundColor()
                                : ColorManagerGroup->getUnfocusedSelectionBackgroundColor();
    else if (FormEnabled && _TreeViewW->getHotTrack() && Row.contains(_MousePos))
        Background = ColorManagerGroup->getHotBackgroundColor();
    else
        Background = ColorManagerGroup->getNormalBackgroundColor();
    Canvas->getBrush()->setColor(Background);
    Canvas->getPen()->setColor(Background);
    // QRect gives the last pixel inside, while this rectangle takes the edge just past it.
    Canvas->DrawRect(TyRect{Row.left(), Row.top(), Row.right() + 1, Row.bottom() + 1});

    const QRect Text = TextRect(Node);
    // While the selected row is being edited the caption is left out, so the old name does not
    // show beside or behind the editor.
    const bool Editing = state() == QAbstractItemView::EditingState && currentIndex() == Index;
    if (!(Editing && Selected) && !Node->Caption.isEmpty()) {
        _RowBackground = Background;
        // The editor's colours a user chose may put text on a background it
        // cannot be read on; the row stays readable.
        _RowText = ReadableTextColor(ColorManagerGroup->getNormalTextColor(), Background);
        // Centres the caption in its row: a font height of 13 in a row of 15 leaves one pixel
        // above.
        const int32_t CharHeight = fontMetrics().height();
        _TextPainters->DrawText(Canvas, Text.bottom() - 1,
                                TyPoint{Text.left() + 2, Text.top() + (Text.height() - CharHeight) / 2},
                                Node->Caption.constData(), int32_t(Node->Caption.size()), 0,
                                TyRect{Text.left(), Text.top(), Text.right() + 1, Text.bottom() + 1});
    }

    // Icons and glyph are drawn with the QPainter behind the canvas; without one the row ends with
    // its caption.
    QPainter *DC = Canvas->getDC();
    if (!DC)
        return;
    const QRect Icon = IconCellRect(Node);
    if (_TreeViewW->getImages() && Icon.width() > 0) {
        const int32_t ImageIndex = Selected ? Node->SelectedImageIndex : Node->ImageIndex;
        // A node without an icon keeps its empty cell, so its caption stays in line with those of
        // its siblings.
        if (ImageIndex >= 0) {
            // The icon is a square that fits the smaller side: a cell 16 wide in a row 20 high
            // gives 16, set 2 pixels down.
            const int32_t Size = std::min(Icon.width(), Icon.height());
            const int32_t Top = Icon.top() + (Icon.height() - Size) / 2;
            if (Node->OverlayIndex == 2)
                SystemImages()->DrawWithShortcutOverlay(DC, ImageIndex, Icon.left(), Top, Size, Size);
            else
                SystemImages()->Draw(DC, ImageIndex, Icon.left(), Top, Size, Size);
        }
    }
    // Goes by the promise, not by the children present, so a node not filled in yet already has
    // its glyph.
    if (!Node->HasChildren)
        return;
    const QRect Cell = GlyphCellRect(Node);
    const QSize Size = VirtualTreeViewRenderer()->getButtonSize();
    const QRect Glyph(Cell.left() + (Cell.width() - Size.width()) / 2, Cell.top() + (Cell.height() - Size.height()) / 2,
                      Size.width(), Size.height());
    // Only the glyph's own cell counts here, not the whole row, and the HotTrack setting is not
    // consulted.
    const bool Hot = FormEnabled && Cell.contains(_MousePos);
    // Hot in the selection's colour, or its text colour on a selected row.
    QPalette Palette = palette();
    Palette.setColor(QPalette::Text, ToQColor(ReadableTextColor(ColorManagerGroup->getNormalTextColor(), Background)));
    Palette.setColor(QPalette::Highlight, ToQColor(Selected ? ColorManagerGroup->getFocusedSelectionTextColor()
                                                            : ColorManagerGroup->getFocusedSelectionBackgroundColor()));
    VirtualTreeViewRenderer()->PaintNodeButton(DC, Glyph, TreeNode->getExpanded(), Hot, Palette, this);
}

void TTreeViewExtra::paintEvent(QPaintEvent *Event) {
    QPainter Painter(viewport());
    const Ref<IxCanvas> Canvas = getCanvas();
    try {
        // Opens the cached canvas on this event's painter. It has to stay open while drawTree
        // runs, because the delegate draws on the canvas and ignores the painter it is given.
        TxCanvasPaint Paint(Canvas.get(), TxGDIs(), true, &Painter);
        DrawBackground(Canvas, _TreeViewW->getColorManagerGroup());
        // Qt walks only the rows in the region, top to bottom.
        drawTree(&Painter, Event->region());
    } catch (...) {
        // A paint that fails leaves the window as it is: raising out of a
        // paint event would end the program.
    }
}

// Replaces Qt's row drawing entirely, so no branch lines, arrows or selection of Qt's own appear;
// the delegate paints the full row.
void TTreeViewExtra::drawRow(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const {
    itemDelegate()->paint(Painter, Option, Index);
}

void TTreeViewExtra::mousePressEvent(QMouseEvent *Event) {
    const QPoint Pos = Event->position().toPoint();
    if (_TreeViewW->OnTreeMouseDown)
        _TreeViewW->OnTreeMouseDown(_TreeViewW, Event->button(), Event->modifiers(), Pos.x(), Pos.y());
    // Looked up after the handler has run, since the handler may have changed the tree.
    TTreeNode *Node = NodeAt(Pos);
    // A press on the glyph only opens or closes: it never reaches Qt, so the selection stays where
    // it is.
    if (Event->button() == Qt::LeftButton && Node && Node->HasChildren && GlyphCellRect(Node).contains(Pos)) {
        _TreeViewW->ToggleExpanded(Node);
        Event->accept();
        return;
    }
    // The context menu selects; the press alone does not.
    if (Event->button() == Qt::RightButton) {
        // The base class is not called for the right button, so the focus it would have brought is
        // set here.
        setFocus(Qt::MouseFocusReason);
        Event->accept();
        return;
    }
    QTreeView::mousePressEvent(Event);
}

void TTreeViewExtra::mouseReleaseEvent(QMouseEvent *Event) {
    const QPoint Pos = Event->position().toPoint();
    if (_TreeViewW->OnTreeMouseUp)
        _TreeViewW->OnTreeMouseUp(_TreeViewW, Event->button(), Event->modifiers(), Pos.x(), Pos.y());
    QTreeView::mouseReleaseEvent(Event);
}

void TTreeViewExtra::mouseMoveEvent(QMouseEvent *Event) {
    const QPoint Pos = Event->position().toPoint();
    // Repeated events at the same spot cause no repaint.
    if (Pos != _MousePos)
        UpdateHot(Pos);
    if (_TreeViewW->OnTreeMouseMove)
        _TreeViewW->OnTreeMouseMove(_TreeViewW, Event->modifiers(), Pos.x(), Pos.y());
    QTreeView::mouseMoveEvent(Event);
}

void TTreeViewExtra::mouseDoubleClickEvent(QMouseEvent *Event) {
    const QPoint Pos = Event->position().toPoint();
    TTreeNode *Node = NodeAt(Pos);
    // Qt delivers the second press of a quick pair here and not to mousePressEvent, so the glyph
    // needs the same test again.
    if (Event->button() == Qt::LeftButton && Node && Node->HasChildren && GlyphCellRect(Node).contains(Pos)) {
        // A quick second click on the glyph turns it back.
        _TreeViewW->ToggleExpanded(Node);
        Event->accept();
        return;
    }
    if (Event->button() == Qt::LeftButton)
        _TreeViewW->TreeViewDblClickEvent();
    QTreeView::mouseDoubleClickEvent(Event);
}

// Keys act on the current row. Enter acts like a double click, the arrows and plus or minus open
// and close, and keys not listed go to Qt.
void TTreeViewExtra::keyPressEvent(QKeyEvent *Event) {
    TTreeNode *Node = _Items->NodeOf(currentIndex());
    switch (Event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The label editor leaves its Return to the tree and commits the name
        // after it: that Return ends the edit and opens nothing.
        if (state() != QAbstractItemView::EditingState)
            _TreeViewW->TreeViewDblClickEvent();
        Event->accept();
        return;
    case Qt::Key_Right:
    case Qt::Key_Plus:
        if (Node && Node->HasChildren) {
            // A node whose children are only promised is toggled too, even if the view holds it as
            // open, so that Expand can have it filled in. On an open node Right moves to the first
            // child, and Plus does nothing.
            if (!isExpanded(currentIndex()) || Node->Children.empty())
                _TreeViewW->ToggleExpanded(Node);
            else if (Event->key() == Qt::Key_Right)
                setCurrentIndex(_Items->IndexOf(Node->Children.front().get()));
        }
        Event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Minus:
        if (Node) {
            // Left first closes an open node and on a closed one moves to the parent; a top-level
            // node stays put, as the hidden root cannot be current. Minus only closes.
            if (isExpanded(currentIndex()) && !Node->Children.empty())
                _TreeViewW->Collapse(MakeTreeNode(_TreeViewW, Node));
            else if (Event->key() == Qt::Key_Left && Node->Parent != _Items->getRoot())
                setCurrentIndex(_Items->IndexOf(Node->Parent));
        }
        Event->accept();
        return;
    case Qt::Key_Asterisk:
        // Expanding a whole subtree would run every handler at once.
        Event->accept();
        return;
    default:
        QTreeView::keyPressEvent(Event);
    }
}

void TTreeViewExtra::contextMenuEvent(QContextMenuEvent *Event) {
    QPoint At = Event->globalPos();
    if (Event->reason() == QContextMenuEvent::Mouse) {
        const QModelIndex Index = _Items->IndexOf(NodeAt(Event->pos()));
        // A row already selected is left alone, so a right click inside a multiple selection keeps
        // all of it for the menu. A click below the last row changes nothing.
        if (Index.isValid() && !selectionModel()->isSelected(Index))
            setCurrentIndex(Index);
    } else if (const QRect Row = visualRect(currentIndex()); Row.isValid()) {
        // From the keyboard: below the current row's text.
        At = viewport()->mapToGlobal(QPoint(Row.left() + CellWidth(), Row.bottom() + 1));
    }
    // The widget shows its menu: a request this view leaves unanswered
    // would not reach it.
    Event->accept();
    // The menu is asked for in the outer widget's coordinates, while the event belongs to the
    // viewport.
    const QPoint Local = _TreeViewW->mapFromGlobal(At);
    _TreeViewW->RequestPopupMenu(Local.x(), Local.y());
}

// Puts OnChanging before a selection by mouse or key: a refusal becomes NoUpdate and the selection
// stays. The handler is not asked about the row that is already current. The widget's Select goes
// straight to the selection model and does not pass through here.
QItemSelectionModel::SelectionFlags TTreeViewExtra::selectionCommand(const QModelIndex &Index,
                                                                     const QEvent *Event) const {
    const QItemSelectionModel::SelectionFlags Flags = QTreeView::selectionCommand(Index, Event);
    if (!_TreeViewW->OnChanging || !Index.isValid() || Index == currentIndex() ||
        !(Flags & (QItemSelectionModel::Select | QItemSelectionModel::ClearAndSelect)))
        return Flags;
    bool Allow = true;
    _TreeViewW->OnChanging(_TreeViewW, MakeTreeNode(_TreeViewW, _Items->NodeOf(Index)), Allow);
    return Allow ? Flags : QItemSelectionModel::NoUpdate;
}

// ---------------------------------------------------------------------------
// Rows and the label editor

void TyTreeViewDelegate::paint(QPainter *, const QStyleOptionViewItem &, const QModelIndex &Index) const {
    // Draws on the view's shared canvas and not on the painter handed in, so it works only inside
    // the view's paintEvent.
    TTreeViewW *Owner = _View->getTreeViewW();
    _View->DrawTreeNode(_View->getCanvas(), Owner->getColorManagerGroup(),
                        MakeTreeNode(Owner, _View->getItems()->NodeOf(Index)));
}

QSize TyTreeViewDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &Index) const {
    const TTreeNode *Node = _View->getItems()->NodeOf(Index);
    const int32_t Width = Node ? _View->fontMetrics().horizontalAdvance(Node->Caption) : 0;
    // The width counts a glyph and an icon cell even without images: a caption of 50 with cells of
    // 16 gives 50 + 32 + 4 = 86. The height must be the same for each node, because the view
    // assumes uniform rows.
    return QSize(Width + 2 * _View->CellWidth() + 4, _View->getItemHeight());
}

QWidget *TyTreeViewDelegate::createEditor(QWidget *Parent, const QStyleOptionViewItem &,
                                          const QModelIndex &Index) const {
    TTreeViewW *Owner = _View->getTreeViewW();
    // Allow starts as true, so without a handler editing goes ahead; on a refusal the null editor
    // tells Qt not to start.
    bool Allow = true;
    if (Owner->OnEditing)
        Owner->OnEditing(Owner, MakeTreeNode(Owner, _View->getItems()->NodeOf(Index)), Allow);
    if (!Allow)
        return nullptr;
    auto *Edit = new TEditW(Parent);
    Edit->setBorderStyle(TBorderStyle::bsSingle);
    Edit->setColorGroup(Owner->getColorGroup());
    Edit->setFont(_View->font());
    return Edit;
}

void TyTreeViewDelegate::setEditorData(QWidget *Editor, const QModelIndex &Index) const {
    if (auto *Edit = qobject_cast<TEditW *>(Editor)) {
        Edit->setText(Index.data(Qt::EditRole).toString());
        // With the whole name selected, typing replaces it.
        Edit->SelectAll();
    }
}

void TyTreeViewDelegate::setModelData(QWidget *Editor, QAbstractItemModel *, const QModelIndex &Index) const {
    auto *Edit = qobject_cast<TEditW *>(Editor);
    TTreeNode *Node = _View->getItems()->NodeOf(Index);
    if (!Edit || !Node)
        return;
    TTreeViewW *Owner = _View->getTreeViewW();
    bool Allow = true;
    // The handler runs while the node still has its old caption, so it can compare both names or
    // carry out a rename first. On a refusal the old caption simply stays.
    if (Owner->OnEdited)
        Owner->OnEdited(Owner, MakeTreeNode(Owner, Node), Edit->getText(), Allow);
    if (Allow) {
        // Written to the node directly instead of through the model's setData, so Changed has to
        // follow.
        Node->Caption = Edit->getText();
        _View->getItems()->Changed(Node);
    }
}

void TyTreeViewDelegate::updateEditorGeometry(QWidget *Editor, const QStyleOptionViewItem &,
                                              const QModelIndex &Index) const {
    const TTreeNode *Node = _View->getItems()->NodeOf(Index);
    if (!Node)
        return;
    const QRect Text = _View->TextRect(Node);
    // Leaves room for a longer name: a text cell of 54 in a viewport 300 wide gives max(94, 100) =
    // 100.
    Editor->setGeometry(Text.left(), Text.top(), std::max(Text.width() + 40, _View->viewport()->width() / 3),
                        Text.height());
}

// ---------------------------------------------------------------------------
// The widget

TTreeViewW::TTreeViewW(QWidget *Owner) : TWinControlW(Owner) {
    setBorderStyle(TBorderStyle::bsSingle);
    // Qt makes the view a child of this widget, and the view in turn owns the model that
    // _TreeViewItems points to.
    _TreeView = new TTreeViewExtra(this);
    _TreeViewItems = _TreeView->getItems();
    _Selection = New<CyTreeNodeSelection>(this);
    // Focus given to the widget lands in the view, where the keys are handled.
    setFocusProxy(_TreeView);
    SizeEvent();
}

TTreeViewW::~TTreeViewW() {
    // The view goes first, while the widget its handlers reach is whole.
    delete _TreeView;
    _TreeView = nullptr;
}

void TTreeViewW::SizeEvent() {
    // The view fills the space inside the border. The test covers a call before the constructor
    // has made the view or after the destructor has dropped it.
    if (_TreeView)
        _TreeView->setGeometry(contentsRect());
}

void TTreeViewW::ThemeChangedEvent() {
    ThemeRenderer()->SetWindowTheme(_TreeView, QStringLiteral("EXPLORER"), QString());
    if (_TreeView)
        _TreeView->viewport()->update();
    TWinControlW::ThemeChangedEvent();
}

void TTreeViewW::FontChangedEvent() {
    // The inner view then gets its own font change event and works out the row height anew.
    if (_TreeView)
        _TreeView->setFont(font());
}

void TTreeViewW::setFont(const QFont &Value) {
    TWinControlW::setFont(Value);
    if (_TreeView)
        _TreeView->setFont(Value);
}

Ref<IyThemeRendererThemeDetails> TTreeViewW::getNCThemeDetails() {
    constexpr int EP_EDITBORDER_NOSCROLL = 6;
    // Disabled comes before focused. The focus is looked for in the inner view, because the focus
    // proxy never leaves it on this widget.
    const int State = !isEnabled() ? 4 : (_TreeView && _TreeView->hasFocus()) ? 3 : 1;
    return ThemeRenderer()->GetDetails(TyThemedElement::teEdit, EP_EDITBORDER_NOSCROLL, State);
}

void TTreeViewW::setColorGroup(TyColorGroup Value) {
    TWinControlW::setColorGroup(Value);
    if (_TreeView) {
        ThemeRenderer()->SetWindowTheme(_TreeView, QStringLiteral("EXPLORER"), QString());
        // A repaint is enough for the rows, since the colours are fetched from the colour group at
        // each paint.
        _TreeView->viewport()->update();
    }
}

void TTreeViewW::BeginUpdate() {
    // Calls nest: only the outermost pair switches painting off and on, so after two BeginUpdate
    // calls a single EndUpdate still leaves it off.
    if (_UpdateCount++ == 0)
        _TreeView->setUpdatesEnabled(false);
}

void TTreeViewW::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored and cannot push the count below zero.
    if (_UpdateCount > 0 && --_UpdateCount == 0)
        _TreeView->setUpdatesEnabled(true);
}

Ref<IyTreeNode> TTreeViewW::InsertBefore(const Ref<IyTreeNode> &ParentTreeNode, const Ref<IyTreeNode> &ChildTreeNode) {
    TTreeNode *Node;
    // A given child decides the place on its own, and ParentTreeNode is then not looked at.
    // Without one the node goes to the end of the parent's children, or of the top level if the
    // parent is null.
    if (TTreeNode *Child = TreeViewNodeOf(ChildTreeNode))
        Node = _TreeViewItems->Insert(Child->Parent, Child);
    else
        Node = _TreeViewItems->Insert(TreeViewNodeOf(ParentTreeNode), nullptr);
    return MakeTreeNode(this, Node);
}

void TTreeViewW::TreeViewDeletionEvent(TTreeNode *Node) {
    if (OnDeleting)
        OnDeleting(this, MakeTreeNode(this, Node));
}

// Deletes a node with all below it. However often the selection changes on the way, OnChange comes
// at most once, after the tree has settled.
void TTreeViewW::Remove(const Ref<IyTreeNode> &TreeNode) {
    TTreeNode *Node = TreeViewNodeOf(TreeNode);
    if (!Node)
        return;
    _DuringRemove = true;
    _DuringRemoveSelectionChanged = false;
    // A destructor does the closing work, so the flags are reset even if a handler throws.
    struct TyRemoveBracket {
        TTreeViewW *Tree;
        ~TyRemoveBracket() {
            // Noted and reset before the call, so that a selection made inside OnChange is
            // reported normally again.
            const bool Changed = Tree->_DuringRemoveSelectionChanged;
            Tree->_DuringRemove = false;
            Tree->_DuringRemoveSelectionChanged = false;
            if (Changed && Tree->OnChange)
                Tree->OnChange(Tree);
        }
    } Bracket{this};
    // The children go first, each reported to OnDeleting. This also empties the node's own Data,
    // so the handler finds it already null when the node's turn comes.
    Clear(TreeNode);
    // Has to be asked while the node is still in the tree; afterwards it would give -1.
    const bool First = _TreeViewItems->AbsoluteIndexOf(Node) == 0;
    _TreeViewItems->Delete(Node, [this](TTreeNode *N) { TreeViewDeletionEvent(N); });
    // The first node gone from a tree that still holds nodes leaves none
    // selected.
    if (First && !_TreeViewItems->getRoot()->Children.empty() && _TreeView->selectionModel()->hasSelection())
        _TreeView->selectionModel()->clearSelection();
}

// Removes the children and the node's Data but keeps the node itself.
void TTreeViewW::Clear(const Ref<IyTreeNode> &TreeNode) {
    TTreeNode *Node = TreeViewNodeOf(TreeNode);
    if (!Node)
        return;
    BeginUpdate();
    Node->Data = nullptr;
    _TreeViewItems->DeleteChildren(Node, [this](TTreeNode *N) { TreeViewDeletionEvent(N); });
    EndUpdate();
}

// Like Clear, but the node's Data stays. HasChildren is not touched either, so the glyph remains
// and the next Expand asks OnExpanding again.
void TTreeViewW::ClearChildren(const Ref<IyTreeNode> &TreeNode) {
    TTreeNode *Node = TreeViewNodeOf(TreeNode);
    if (!Node)
        return;
    BeginUpdate();
    _TreeViewItems->DeleteChildren(Node, [this](TTreeNode *N) { TreeViewDeletionEvent(N); });
    EndUpdate();
}

void TTreeViewW::EditSelectedTreeNode() {
    const Ref<IyTreeNode> Selected = _Selection->getFirstSelectedNode();
    if (!Selected || getReadOnly())
        return;
    // Opening the editor can still be refused by OnEditing in the delegate.
    _TreeView->edit(_TreeViewItems->IndexOf(Selected->getTreeNode()));
}

void TTreeViewW::Select(const Ref<IyTreeNode> &TreeNode) {
    TTreeNode *Node = TreeViewNodeOf(TreeNode);
    if (!Node)
        return;
    const QModelIndex Index = _TreeViewItems->IndexOf(Node);
    if (getMultiSelect()) {
        // With multiple selection the node is added to what is already selected. It is then made
        // current with NoUpdate, which leaves the selection alone, so getFirstSelectedNode returns
        // this node.
        _TreeView->selectionModel()->select(Index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        _TreeView->selectionModel()->setCurrentIndex(Index, QItemSelectionModel::NoUpdate);
    } else {
        // With single selection the node replaces the one selected before.
        _TreeView->selectionModel()->setCurrentIndex(Index,
                                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

void TTreeViewW::Collapse(const Ref<IyTreeNode> &TreeNode) {
    TTreeNode *Node = TreeViewNodeOf(TreeNode);
    if (!Node)
        return;
    const QModelIndex Index = _TreeViewItems->IndexOf(Node);
    // A node that is already closed raises no events.
    if (!_TreeView->isExpanded(Index))
        return;
    _LastExpandingError.clear();
    bool Allow = true;
    if (OnCollapsing)
        OnCollapsing(this, TreeNode, Allow);
    if (!Allow)
        return;
    _TreeView->collapse(Index);
    if (OnCollapsed)
        OnCollapsed(this, TreeNode);
}

// Returns true only if the node is open at the end. A node already open succeeds at once, without
// events. Otherwise OnExpanding may insert the children, refuse, or leave a reason, and on failure
// Error always holds some text unless the node is null.
bool TTreeViewW::Expand(const Ref<IyTreeNode> &TreeNode, QString &Error) {
    Error.clear();
    TTreeNode *Node = TreeViewNodeOf(TreeNode);
    if (!Node)
        return false;
    const QModelIndex Index = _TreeViewItems->IndexOf(Node);
    if (!Node->Children.empty() && _TreeView->isExpanded(Index))
        return true;
    _LastExpandingError.clear();
    bool Allow = true;
    if (OnExpanding)
        OnExpanding(this, TreeNode, Allow, _LastExpandingError);
    // A refusal without a reason, and a node with nothing to show, still
    // say why nothing opened.
    if (!Allow || Node->Children.empty()) {
        // Reached after the handler has run, because only then is it known whether promised
        // children really came.
        Error = _LastExpandingError.isEmpty() ? STreeViewCannotExpand.get() : _LastExpandingError;
        return false;
    }
    _TreeView->expand(Index);
    if (OnExpanded)
        OnExpanded(this, TreeNode);
    // Asked again because OnExpanded may have closed or emptied the node.
    if (!TreeNode->getExpanded()) {
        Error = _LastExpandingError.isEmpty() ? STreeViewCannotExpand.get() : _LastExpandingError;
        return false;
    }
    // A handler can allow the opening and still leave a message, so Error may hold text on success
    // too.
    Error = _LastExpandingError;
    return true;
}

void TTreeViewW::ToggleExpanded(TTreeNode *Node) {
    const Ref<IyTreeNode> TreeNode = MakeTreeNode(this, Node);
    // Node must not be null, as the wrapper is used untested. A promised but empty node reads as
    // closed and so goes to Expand.
    if (TreeNode->getExpanded()) {
        Collapse(TreeNode);
    } else {
        QString Error;
        Expand(TreeNode, Error);
    }
}

void TTreeViewW::CustomSortNode(const Ref<IyTreeNode> &TreeNode,
                                const std::function<int(TTreeNode *, TTreeNode *)> &SortProc) {
    TTreeNode *Node = TreeViewNodeOf(TreeNode);
    // A null node does nothing here, whereas Sort itself would take null for the top level.
    if (Node)
        _TreeViewItems->Sort(Node, SortProc);
}

// Returns the first top-level node, or null for an empty tree, and not the hidden root; further
// top-level nodes follow through getNextSibling.
Ref<IyTreeNode> TTreeViewW::getRootNode() {
    const TTreeNode *Root = _TreeViewItems->getRoot();
    return Root->Children.empty() ? nullptr : MakeTreeNode(this, Root->Children.front().get());
}

// Tells whether the tree holds any node at all; no single node's open state is looked at.
bool TTreeViewW::getExpanded() { return !_TreeViewItems->getRoot()->Children.empty(); }

void TTreeViewW::setHotTrack(bool Value) {
    _HotTrack = Value;
    _TreeView->viewport()->update();
}

void TTreeViewW::setImages(TyFakeImageList *Value) {
    _Images = Value;
    // CellWidth reads _Images, so the new list must be stored first. Without this line the levels
    // would keep the old indent while the cells already had the new width.
    _TreeView->setIndentation(_TreeView->CellWidth());
    _TreeView->viewport()->update();
}

// The view's selection mode is the only record of this setting, so there is no second field to
// keep in step.
bool TTreeViewW::getMultiSelect() const { return _TreeView->selectionMode() == QAbstractItemView::ExtendedSelection; }

void TTreeViewW::setMultiSelect(bool Value) {
    _TreeView->setSelectionMode(Value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TTreeViewW::setRowSelect(bool Value) {
    _RowSelect = Value;
    _TreeView->viewport()->update();
}

void TTreeViewW::setUseExplorerTheme(bool Value) {
    if (Value == _UseExplorerTheme)
        return;
    // Stored after the comparison, so setting the same value again does not recreate the window.
    _UseExplorerTheme = Value;
    ThemeRenderer()->SetWindowTheme(_TreeView, Value ? QStringLiteral("EXPLORER") : QString(), QString());
    RecreateWnd();
}

void TTreeViewW::TreeViewChangeEvent() {
    if (_DuringRemove) {
        // Inside Remove the change is only noted; the bracket there passes it on once the nodes
        // are gone.
        _DuringRemoveSelectionChanged = true;
        return;
    }
    if (OnChange)
        OnChange(this);
}

// Reached by a left double click away from the glyph and by Enter when no label is being edited,
// so both open an item the same way.
void TTreeViewW::TreeViewDblClickEvent() {
    if (OnLeftButtonDoubleClick)
        OnLeftButtonDoubleClick(this);
}
