/*
 * Extends QTreeView with cell access by row and column, expand buttons it paints and hit-tests
 * itself, a window theme that follows the dark mode, and cell editing through a link object
 * supplied by OnCreateEditor. An edit starts in EditNode, goes through Qt to the delegate's
 * createEditor, which stores the link and its widget in the tree, and ends in ReleaseEditLink,
 * which clears that shared state. At most one link is live at a time, and a set _EditLink is what
 * marks an edit as running. Theme events and paints both lead to ThemeChanged, which acts only
 * when the mode has flipped.
 */
#include "Controls/VirtualStringTreeEx_y.h"

#include "Controls/WinControlW_y.h"
#include "Drawing/ThemeRenderer_y.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

// The tree-view glyph part and its closed state.
static constexpr int VirtualTreeGlyphPart = 2;
static constexpr int VirtualTreeGlyphClosed = 1;

QSize CyVirtualTreeViewRenderer::getButtonSize() {
    // Asked anew each time: the style and the mode may change.
    QSize Size;
    // The closed glyph is measured whatever the node's state, so a button keeps its size and place
    // when its node opens.
    ThemeRenderer()
        ->OpenTheme(nullptr, QStringLiteral("EXPLORER::TREEVIEW"))
        ->GetThemePartSize(
            ThemeRenderer()->GetDetails(TyThemedElement::teTreeView, VirtualTreeGlyphPart, VirtualTreeGlyphClosed),
            Size);
    return Size;
}

void CyVirtualTreeViewRenderer::PaintNodeButton(QPainter *Canvas, const QRect &R, bool IsExpanded, bool IsHot,
                                                const QPalette &Palette, QWidget *Wnd) {
    if (!Canvas)
        return;
    QStyleOption Option;
    Option.rect = R;
    Option.palette = Palette;
    // The style draws the arrow in the window-text colour.
    const QColor Color = IsHot ? Palette.color(QPalette::Highlight) : Palette.color(QPalette::Text);
    Option.palette.setColor(QPalette::WindowText, Color);
    Option.palette.setColor(QPalette::ButtonText, Color);
    Option.palette.setColor(QPalette::Text, Color);
    // State_Children makes the style draw an arrow at all, and State_Open below turns it to the
    // expanded form. State_Item and State_Sibling stay unset, so no connecting lines are asked
    // for.
    Option.state = QStyle::State_Enabled | QStyle::State_Children;
    if (IsExpanded)
        Option.state |= QStyle::State_Open;
    if (IsHot)
        Option.state |= QStyle::State_MouseOver;
    QStyle *Style = Wnd ? Wnd->style() : QApplication::style();
    Style->drawPrimitive(QStyle::PE_IndicatorBranch, &Option, Canvas, Wnd);
}

Ref<IyVirtualTreeViewRenderer> VirtualTreeViewRenderer() {
    static const Ref<IyVirtualTreeViewRenderer> Renderer = New<CyVirtualTreeViewRenderer>();
    return Renderer;
}

// ---------------------------------------------------------------------------

TVirtualStringTreeEx::TVirtualStringTreeEx(QWidget *Owner)
    : QTreeView(Owner), _DarkModeLastSync(!ThemeRenderer()->getDarkMode()),
      _Delegate(new TyVirtualTreeEditDelegate(this)) {
    setItemDelegate(_Delegate);
    // No click or key starts an edit by itself; EditNode gets past this by passing
    // AllEditTriggers, which Qt takes as a forced edit.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt then measures one row and uses its height for all, which keeps large trees quick but
    // requires rows of equal height.
    setUniformRowHeights(true);
    setMouseTracking(true);
    // Moves must arrive with no button held, or viewportEvent could not follow the hot button.
    viewport()->setMouseTracking(true);
    FollowThemePalette(this);
    // Every new window takes its theme at once.
    ThemeChanged();
}

TVirtualStringTreeEx::~TVirtualStringTreeEx() {
    // The link's widget goes with the link; the view must not close it later.
    _EditLink = nullptr;
}

QString TVirtualStringTreeEx::getText(const QModelIndex &Node, int32_t Column) const {
    if (!Node.isValid())
        return QString();
    return Node.sibling(Node.row(), Column).data(Qt::DisplayRole).toString();
}

void TVirtualStringTreeEx::setText(const QModelIndex &Node, int32_t Column, const QString &Text) {
    if (Node.isValid() && model())
        model()->setData(Node.sibling(Node.row(), Column), Text, Qt::EditRole);
}

bool TVirtualStringTreeEx::CanEdit(const QModelIndex &Node, int32_t Column) const {
    // Node may be in any column of its row. Column counts from 0 within the node's own parent:
    // with 3 columns, 0 to 2 pass and 3 is refused.
    if (!Node.isValid() || Column < 0 || !model() || Column >= model()->columnCount(Node.parent()))
        return false;
    const Qt::ItemFlags Flags = Node.sibling(Node.row(), Column).flags();
    return (Flags & Qt::ItemIsEditable) && (Flags & Qt::ItemIsEnabled);
}

bool TVirtualStringTreeEx::EditNode(const QModelIndex &Node, int32_t Column) {
    // A running edit is not replaced: the caller has to end or cancel it first.
    if (_EditLink || !CanEdit(Node, Column) || !OnCreateEditor)
        return false;
    const QModelIndex First = Node.sibling(Node.row(), 0);
    _EditNode = First;
    _EditColumn = Column;
    // The focus moves in two steps: from row 2, column 0, an edit of row 5, column 1 first makes
    // (2, 1) current, then (5, 1).
    setFocusedColumn(Column);
    setFocusedNode(First);
    // Qt asks the delegate, which asks the owner for the link.
    QAbstractItemView::edit(First.sibling(First.row(), Column), QAbstractItemView::AllEditTriggers, nullptr);
    // createEditor sets _EditLink only when the owner gave a link and its PrepareEdit agreed.
    // Otherwise the node and column noted above are taken back, so that no idle tree claims an
    // edited cell.
    if (!_EditLink) {
        _EditNode = QPersistentModelIndex();
        _EditColumn = -1;
    }
    return bool(_EditLink);
}

void TVirtualStringTreeEx::EndEditNode() {
    // The local reference keeps the link, and with it the widget, alive to the end of this method:
    // closeEditor makes the view call destroyEditor, which already drops the tree's own reference.
    const Ref<IyCellEditLink> Link = _EditLink;
    if (!Link)
        return;
    // A link that refuses to end keeps the edit open, with all state untouched.
    if (!Link->EndEdit())
        return;
    if (_EditWidget)
        Q_EMIT _Delegate->closeEditor(_EditWidget, QAbstractItemDelegate::NoHint);
    // Often a second call, after the one through destroyEditor; it does no harm, and it clears the
    // state when there was no widget to close.
    ReleaseEditLink();
}

void TVirtualStringTreeEx::CancelEditNode() {
    const Ref<IyCellEditLink> Link = _EditLink;
    if (!Link)
        return;
    // Unlike EndEdit, this cannot hold the edit open: the editor closes whatever the link does.
    Link->CancelEdit();
    if (_EditWidget)
        Q_EMIT _Delegate->closeEditor(_EditWidget, QAbstractItemDelegate::NoHint);
    ReleaseEditLink();
}

void TVirtualStringTreeEx::ReleaseEditLink() {
    _EditWidget = nullptr;
    _EditNode = QPersistentModelIndex();
    _EditColumn = -1;
    _EditBegun = false;
    // Dropped last, since this may free the link and its widget; by now _EditWidget no longer
    // points there.
    _EditLink = nullptr;
}

QModelIndex TVirtualStringTreeEx::getFocusedNode() const {
    const QModelIndex Current = currentIndex();
    // Nodes are named by their column 0 index, so callers can compare them whichever column has
    // the focus.
    return Current.isValid() ? Current.sibling(Current.row(), 0) : QModelIndex();
}

void TVirtualStringTreeEx::setFocusedNode(const QModelIndex &Node) {
    if (!Node.isValid() || !selectionModel())
        return;
    // The row gets the focus in the remembered column, with -1 falling back to column 0. NoUpdate
    // leaves the selection as it is, so focus and selection move independently.
    selectionModel()->setCurrentIndex(Node.sibling(Node.row(), std::max(0, _FocusedColumn)),
                                      QItemSelectionModel::NoUpdate);
}

void TVirtualStringTreeEx::setFocusedColumn(int32_t Column) {
    // Kept even when no row has the focus, so that the next setFocusedNode uses it.
    _FocusedColumn = Column;
    const QModelIndex Node = getFocusedNode();
    if (Node.isValid() && selectionModel())
        selectionModel()->setCurrentIndex(Node.sibling(Node.row(), std::max(0, Column)), QItemSelectionModel::NoUpdate);
}

void TVirtualStringTreeEx::setSelected(const QModelIndex &Node, bool Selected) {
    if (!Node.isValid() || !selectionModel())
        return;
    // Rows widens the change to the whole row, and other rows keep their selection because nothing
    // is cleared first.
    selectionModel()->select(Node.sibling(Node.row(), 0),
                             (Selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                 QItemSelectionModel::Rows);
}

void TVirtualStringTreeEx::ClearSelection() {
    if (selectionModel())
        selectionModel()->clearSelection();
}

QModelIndex TVirtualStringTreeEx::GetPreviousVisible(const QModelIndex &Node) const {
    // Visible here means not hidden and not under a collapsed parent; the row may still be
    // scrolled out of view. Above the first row the result is invalid.
    return Node.isValid() ? indexAbove(Node.sibling(Node.row(), 0)) : QModelIndex();
}

QModelIndex TVirtualStringTreeEx::GetNextVisible(const QModelIndex &Node) const {
    return Node.isValid() ? indexBelow(Node.sibling(Node.row(), 0)) : QModelIndex();
}

void TVirtualStringTreeEx::currentChanged(const QModelIndex &Current, const QModelIndex &Previous) {
    QTreeView::currentChanged(Current, Previous);
    // Follows moves made by key or mouse as well. When the current index becomes invalid, the last
    // column is remembered.
    if (Current.isValid())
        _FocusedColumn = Current.column();
}

// ---------------------------------------------------------------------------
// Theme and buttons

void TVirtualStringTreeEx::ThemeChanged() {
    const bool Dark = ThemeRenderer()->getDarkMode();
    // The constructor seeds the field with the opposite of the current mode, so its own call
    // always passes: in dark mode the field starts false, Dark is true, and the theme is applied
    // once.
    if (Dark == _DarkModeLastSync)
        return;
    // Stored before applying, so that a style or palette event raised by the new theme finds the
    // modes equal and does not apply it again.
    _DarkModeLastSync = Dark;
    ApplyWindowTheme();
}

void TVirtualStringTreeEx::ApplyWindowTheme() {
    ThemeRenderer()->SetWindowTheme(this, QStringLiteral("EXPLORER"), QString());
    ++_ThemeApplyCount;
    viewport()->update();
}

bool TVirtualStringTreeEx::event(QEvent *Event) {
    switch (Event->type()) {
    case QEvent::ApplicationPaletteChange: {
        // The scheme turned: the tree takes its palette, and its viewport
        // the rows' background in it.
        const bool Result = QTreeView::event(Event);
        FollowThemePalette(this);
        // Has to follow FollowThemePalette, because it builds the viewport's palette from a copy
        // of the tree's.
        ApplyViewportBackground();
        ThemeChanged();
        return Result;
    }
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::ThemeChange: {
        const bool Result = QTreeView::event(Event);
        ThemeChanged();
        return Result;
    }
    default:
        return QTreeView::event(Event);
    }
}

void TVirtualStringTreeEx::ApplyViewportBackground() {
    // Without a callback the viewport keeps the palette it has.
    if (!ViewportBackground)
        return;
    QPalette Palette = palette();
    Palette.setColor(QPalette::Base, ToQColor(ViewportBackground()));
    viewport()->setPalette(Palette);
    viewport()->update();
}

QRect TVirtualStringTreeEx::getButtonRect(const QModelIndex &Node) const {
    if (!Node.isValid() || !model() || !model()->hasChildren(Node.sibling(Node.row(), 0)))
        return QRect();
    const QModelIndex First = Node.sibling(Node.row(), 0);
    // In viewport coordinates. It is empty for a hidden row or one under a collapsed parent, which
    // then has no button either.
    const QRect Item = visualRect(First);
    if (Item.isEmpty())
        return QRect();
    int32_t Depth = 0;
    for (QModelIndex P = First.parent(); P.isValid(); P = P.parent())
        ++Depth;
    const int32_t Indent = indentation();
    // The button's cell is the last indentation step left of the item.
    const int32_t CellLeft = Item.left() - Indent;
    const QSize Size = VirtualTreeViewRenderer()->getButtonSize();
    // Centred in the cell: with an indentation of 20, an item at left 40, top 100 and height 22,
    // and a 16 by 16 button, the cell starts at 20 and the button at 22, 103.
    const int32_t Left = CellLeft + (Indent - Size.width()) / 2;
    const int32_t Top = Item.top() + (Item.height() - Size.height()) / 2;
    (void)Depth;
    return QRect(Left, Top, Size.width(), Size.height());
}

QModelIndex TVirtualStringTreeEx::ButtonAt(QPoint Point) const {
    const QModelIndex At = indexAt(QPoint(std::max(0, Point.x()), Point.y()));
    QModelIndex Row = At.isValid() ? At.sibling(At.row(), 0) : QModelIndex();
    if (!Row.isValid()) {
        // Left of the first item lies no index: find the row by its height.
        const QModelIndex Probe = indexAt(QPoint(viewport()->width() - 1, Point.y()));
        Row = Probe.isValid() ? Probe.sibling(Probe.row(), 0) : QModelIndex();
    }
    // The probes only find the row; the hit itself needs the point inside the button's rectangle,
    // so a row without children never matches.
    return Row.isValid() && getButtonRect(Row).contains(Point) ? Row : QModelIndex();
}

bool TVirtualStringTreeEx::viewportEvent(QEvent *Event) {
    switch (Event->type()) {
    case QEvent::Paint:
        // A mode change that came without a palette change shows here.
        ThemeChanged();
        break;
    case QEvent::MouseMove:
    case QEvent::HoverMove: {
        const QPoint Pos = Event->type() == QEvent::MouseMove ? static_cast<QMouseEvent *>(Event)->position().toPoint()
                                                              : static_cast<QHoverEvent *>(Event)->position().toPoint();
        _MousePos = Pos;
        // A persistent index follows its row when others are inserted or removed, so the right
        // button is repainted later.
        const QPersistentModelIndex Hot(ButtonAt(Pos));
        // Only a change of button repaints, and then just the two rectangles concerned, not the
        // viewport on every move.
        if (Hot != _HotButton) {
            if (_HotButton.isValid())
                viewport()->update(getButtonRect(_HotButton));
            _HotButton = Hot;
            if (_HotButton.isValid())
                viewport()->update(getButtonRect(_HotButton));
        }
        break;
    }
    case QEvent::Leave:
        // A point outside the viewport, so that drawBranches, which tests _MousePos, finds no
        // button hot.
        _MousePos = QPoint(-1, -1);
        // The old button's rectangle is needed before the index is cleared.
        if (_HotButton.isValid())
            viewport()->update(getButtonRect(_HotButton));
        _HotButton = QPersistentModelIndex();
        break;
    default:
        break;
    }
    return QTreeView::viewportEvent(Event);
}

void TVirtualStringTreeEx::drawBranches(QPainter *Painter, const QRect &, const QModelIndex &Index) const {
    // The base is not called, so rows without a button get nothing in their branch area.
    const QRect Button = getButtonRect(Index);
    if (Button.isEmpty())
        return;
    const bool Hot = getButtonRect(Index).contains(_MousePos);
    VirtualTreeViewRenderer()->PaintNodeButton(Painter, Button, isExpanded(Index.sibling(Index.row(), 0)), Hot,
                                               palette(), const_cast<TVirtualStringTreeEx *>(this));
}

// ---------------------------------------------------------------------------
// Editing

QWidget *TyVirtualTreeEditDelegate::createEditor(QWidget *, const QStyleOptionViewItem &,
                                                 const QModelIndex &Index) const {
    TVirtualStringTreeEx *Tree = _Tree;
    if (!Tree->OnCreateEditor || Tree->_EditLink)
        return nullptr;
    const QModelIndex Node = Index.sibling(Index.row(), 0);
    const Ref<IyCellEditLink> Link = Tree->OnCreateEditor(Tree, Node, Index.column());
    if (!Link || !Link->PrepareEdit(Tree, Node, Index.column()))
        return nullptr;
    // Stored before returning, because the view then calls the methods below with this widget, and
    // they ignore any editor other than _EditWidget.
    Tree->_EditLink = Link;
    Tree->_EditWidget = Link->getEditWidget();
    Tree->_EditBegun = false;
    return Tree->_EditWidget;
}

void TyVirtualTreeEditDelegate::setEditorData(QWidget *Editor, const QModelIndex &) const {
    // Qt asks again whenever the model changes the cell: only the first
    // request begins the edit.
    if (Editor != _Tree->_EditWidget || _Tree->_EditBegun || !_Tree->_EditLink)
        return;
    _Tree->_EditBegun = true;
    _Tree->_EditLink->BeginEdit();
}

void TyVirtualTreeEditDelegate::updateEditorGeometry(QWidget *Editor, const QStyleOptionViewItem &Option,
                                                     const QModelIndex &) const {
    // The link places its own widget; it is handed the cell's rectangle and may use it as it
    // needs.
    if (Editor == _Tree->_EditWidget && _Tree->_EditLink)
        _Tree->_EditLink->SetBounds(Option.rect);
}

// Also reached when the view drops the editor by itself, as on a model reset, so the tree is ready
// for another edit then too. The base version would schedule the widget for deletion.
void TyVirtualTreeEditDelegate::destroyEditor(QWidget *Editor, const QModelIndex &) const {
    // The link owns its widget and frees it when it goes.
    if (Editor == _Tree->_EditWidget)
        _Tree->ReleaseEditLink();
}
