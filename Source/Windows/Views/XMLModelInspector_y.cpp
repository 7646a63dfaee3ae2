/*
 * Shows a grammar declaration as a tree, with the declaration as the single top row and its
 * attributes and content model below. Open works out the top row's child list with AddChildItems
 * and resets the model, which makes the deeper rows on demand through the same function. The
 * delegate measures and paints rows with one painter class. Opening a row raises the tree's
 * expanded signal, whose handler hides attribute rows if they are off and then opens the rows
 * below, down to the next elements.
 */
#include "Windows/Views/XMLModelInspector_y.h"

#include "Collections/ScopeGuard_y.h"
#include "Coloring/XMLColoring_y.h"
#include "Drawing/Colors_y.h"
#include "Windows/BoundViews/XMLDOMNodePainter_y.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <memory>

namespace {

using TyModelItemKind = XMLSyntaxItem_y::TyNodeType;

bool IsAttributeItem(const Ref<IyXMLSyntaxItem> &Item) {
    return Item && Item->getNodeType() == TyModelItemKind::nodeAttribute;
}

// An element or a reference to one, however deeply it is wrapped in
// occurrences: such a row opens only when the user opens it.
bool IsElementRow(Ref<IyXMLSyntaxItem> Item) {
    // Peels one wrapper per turn: an optional around a repetition around an element reference
    // takes two turns and gives true, an optional around a choice gives false. A wrapper with no
    // item inside leaves Item null, which ends the loop with false.
    while (Item) {
        switch (Item->getNodeType()) {
        case TyModelItemKind::nodeElement:
        case TyModelItemKind::nodeElementRef:
            return true;
        case TyModelItemKind::nodeOptional:
            Item = Item.as<IyOptional>() ? Item.as<IyOptional>()->getItem() : nullptr;
            break;
        case TyModelItemKind::nodeRepetition:
            Item = Item.as<IyRepetition>() ? Item.as<IyRepetition>()->getItem() : nullptr;
            break;
        default:
            return false;
        }
    }
    return false;
}

} // namespace

// --- the child lists ----------------------------------------------------------------

void CyXMLModelInspectoraSyntaxItems::InsertAtEnd(const Ref<IyXMLSyntaxItem> &XMLSyntaxItem) {
    _XMLSyntaxItems.push_back(XMLSyntaxItem);
}

Ref<IyXMLSyntaxItem> CyXMLModelInspectoraSyntaxItems::getXMLModelInspectoraSyntaxItems(int32_t Index) {
    return Index >= 0 && size_t(Index) < _XMLSyntaxItems.size() ? _XMLSyntaxItems[size_t(Index)] : nullptr;
}

// Decides whether a row has something to open. With attributes off, a list of two attributes and
// nothing else counts as empty, while two attributes and a sequence do not.
bool CyXMLModelInspectoraSyntaxItems::getHasVisibleItems(bool ShowAttributes) {
    if (ShowAttributes)
        return !_XMLSyntaxItems.empty();
    for (const Ref<IyXMLSyntaxItem> &item : _XMLSyntaxItems)
        if (!IsAttributeItem(item))
            return true;
    return false;
}

// --- rows ---------------------------------------------------------------------------

struct TyXMLModelInspectorRow {
    Ref<IyXMLSyntaxItem> Item;
    // The list the child rows are made from; null means a row without children. It is known before
    // the child rows exist, so whether the row can open is told without making them.
    Ref<IyXMLModelInspectoraSyntaxItems> Items;
    TyXMLModelInspectorRow *Parent = nullptr;
    int32_t Index = 0;
    // Held by pointer because model indexes and the Parent fields keep row addresses: growth of
    // the vector must not move the rows.
    std::vector<std::unique_ptr<TyXMLModelInspectorRow>> Children;
    bool ChildrenMade = false;
};

// Lazy item model over the rows. An index carries the address of its row, so it is good only until
// the next Reset, which destroys the rows. Rows are made inside const queries without an insert
// signal; rowCount makes a row's children before giving their number, so making them does not
// change a count the view already has.
class TyXMLModelInspectorModel : public QAbstractItemModel {
public:
    explicit TyXMLModelInspectorModel(TyXMLModelInspector *Inspector)
        : QAbstractItemModel(Inspector), _Inspector(Inspector) {}

    void Reset(const Ref<IyXMLSyntaxItem> &Item, const Ref<IyXMLModelInspectoraSyntaxItems> &Items) {
        beginResetModel();
        _Root = std::make_unique<TyXMLModelInspectorRow>();
        _Root->ChildrenMade = true;
        if (Item) {
            auto row = std::make_unique<TyXMLModelInspectorRow>();
            row->Item = Item;
            row->Items = Items;
            row->Parent = _Root.get();
            _Root->Children.push_back(std::move(row));
        }
        endResetModel();
    }
    // The open/close state of rows may have changed with the attributes flag.
    void Relayout() {
        // No row is added, moved or freed here, so the persistent indexes the view holds stay
        // valid as they are; the signals make it lay out the rows again.
        Q_EMIT layoutAboutToBeChanged();
        Q_EMIT layoutChanged();
    }
    TyXMLModelInspectorRow *RowOf(const QModelIndex &Index) const {
        return Index.isValid() ? static_cast<TyXMLModelInspectorRow *>(Index.internalPointer()) : _Root.get();
    }
    QModelIndex index(int Row, int Column, const QModelIndex &Parent) const override {
        TyXMLModelInspectorRow *parent = RowOf(Parent);
        if (Column != 0 || Row < 0)
            return {};
        // The children must exist before the bound is checked: a row not asked before has an empty
        // vector, and even row 0 would be refused.
        MakeChildren(*parent);
        if (size_t(Row) >= parent->Children.size())
            return {};
        return createIndex(Row, 0, parent->Children[size_t(Row)].get());
    }
    QModelIndex parent(const QModelIndex &Child) const override {
        TyXMLModelInspectorRow *row = RowOf(Child);
        if (!Child.isValid() || !row->Parent || row->Parent == _Root.get())
            return {};
        return createIndex(row->Parent->Index, 0, row->Parent);
    }
    // Attribute rows are counted even when they are off, since the tree hides them: two attributes
    // and a sequence give 3 rows, two of them hidden. Two attributes alone give 0, and the row
    // then has nothing to open.
    int rowCount(const QModelIndex &Parent) const override {
        TyXMLModelInspectorRow *row = RowOf(Parent);
        if (Parent.isValid() && !HasVisibleChildren(*row))
            return 0;
        MakeChildren(*row);
        return int(row->Children.size());
    }
    int columnCount(const QModelIndex &) const override { return 1; }
    bool hasChildren(const QModelIndex &Parent) const override {
        if (!Parent.isValid())
            return !_Root->Children.empty();
        return HasVisibleChildren(*RowOf(Parent));
    }
    QVariant data(const QModelIndex &Index, int Role) const override {
        // The tree's own text of a cell: the painter draws the row.
        return Index.isValid() && Role == Qt::DisplayRole ? QVariant(u"?"_qs) : QVariant();
    }

private:
    bool HasVisibleChildren(const TyXMLModelInspectorRow &Row) const {
        return Row.Items && Row.Items->getHasVisibleItems(_Inspector->getShowAttributes());
    }
    void MakeChildren(TyXMLModelInspectorRow &Row) const {
        if (Row.ChildrenMade)
            return;
        Row.ChildrenMade = true;
        if (!Row.Items)
            return;
        // Makes one level only: each child gets its own list but no rows yet. An element that
        // contains itself is thus followed step by step as rows are asked for, not without end.
        for (int32_t i = 0; i < Row.Items->getCount(); ++i) {
            auto child = std::make_unique<TyXMLModelInspectorRow>();
            child->Item = Row.Items->getXMLModelInspectoraSyntaxItems(i);
            // Computed once, under the text-view rule of this moment.
            child->Items = _Inspector->getXMLModelInspectoraSyntaxItems(child->Item, false);
            child->Parent = &Row;
            child->Index = i;
            Row.Children.push_back(std::move(child));
        }
    }

    TyXMLModelInspector *_Inspector;
    std::unique_ptr<TyXMLModelInspectorRow> _Root = std::make_unique<TyXMLModelInspectorRow>();
};

// --- painting -----------------------------------------------------------------------

namespace {

TyXMLDOMNodePainterOptions ModelInspectorPainterOptions(const TyXMLModelInspector &Inspector) {
    TyXMLDOMNodePainterOptions options;
    options.ShowAttributes = Inspector.getShowAttributes();
    options.ShowTypes = true;
    return options;
}

// The tree draws no buttons and lines of its own but in the text view.
class TyXMLModelInspectorTree : public TVirtualStringTreeEx {
public:
    TyXMLModelInspectorTree(TyXMLModelInspector *Inspector) : TVirtualStringTreeEx(Inspector), _Inspector(Inspector) {}

protected:
    void drawBranches(QPainter *Painter, const QRect &Rect, const QModelIndex &Index) const override {
        if (_Inspector->getTextView())
            TVirtualStringTreeEx::drawBranches(Painter, Rect, Index);
    }

private:
    TyXMLModelInspector *_Inspector;
};

class TyXMLModelInspectorDelegate : public QStyledItemDelegate {
public:
    TyXMLModelInspectorDelegate(TyXMLModelInspector *Inspector)
        : QStyledItemDelegate(Inspector), _Inspector(Inspector) {}

    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override {
        const Ref<IyXMLSyntaxItem> item = _Inspector->getXMLSyntaxItem(Index);
        if (!item)
            return;
        TVirtualStringTreeEx *tree = _Inspector->getTreeView();
        const Ref<IyColorManagerGroup> group = _Inspector->getColorManagerGroup();
        const bool selected = Option.state & QStyle::State_Selected;
        const bool focused = tree->hasFocus();
        const bool hot = Option.state & QStyle::State_MouseOver;
        // Selection wins over hover: a selected row under the mouse keeps its selection colour, in
        // the unfocused variant while the tree lacks the keyboard focus.
        const TColor background = selected && focused ? group->getFocusedSelectionBackgroundColor()
                                  : selected          ? group->getUnfocusedSelectionBackgroundColor()
                                  : hot               ? group->getHotBackgroundColor()
                                                      : group->getNormalBackgroundColor();
        Painter->save();
        Painter->fillRect(Option.rect, ToQColor(background));
        Painter->setFont(Option.font);
        const int32_t textHeight = QFontMetrics(Option.font).height();
        CyXMLDOMNodePainter2 painter(Painter, tree->viewport()->width(), group,
                                     ModelInspectorPainterOptions(*_Inspector), true, XMLColoring());
        int32_t x = Option.rect.left();
        // Centres the text line: in a row 22 high with a font 16 high it starts 3 below the row's
        // top.
        const int32_t y = Option.rect.top() + (Option.rect.height() - textHeight) / 2;
        const bool expanded = tree->isExpanded(Index);
        const bool collapsed = !expanded && tree->model()->hasChildren(Index);
        painter.PaintXMLSyntaxItem(x, y, collapsed, expanded, focused, hot, selected, item,
                                   _Inspector->getShowAnnotations(), _Inspector->getTextView());
        Painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override {
        // The starting height of a row: a font 14 high gives 16 + 2 = 18, one 20 high gives 22.
        int32_t height = std::max(16, QFontMetrics(Option.font).height()) + 2;
        const Ref<IyXMLSyntaxItem> item = _Inspector->getXMLSyntaxItem(Index);
        if (!item)
            return {0, height};
        // Measures by making the same painting call as paint on a one-pixel image, with the
        // largest integer in place of the viewport's width, and then reading the width from the
        // painter.
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter canvas(&scratch);
        canvas.setFont(Option.font);
        CyXMLDOMNodePainter2 painter(&canvas, std::numeric_limits<int32_t>::max(), _Inspector->getColorManagerGroup(),
                                     ModelInspectorPainterOptions(*_Inspector), false, XMLColoring());
        painter.CalcXMLSyntaxItemHeight(item, _Inspector->getTextView(), height);
        TVirtualStringTreeEx *tree = _Inspector->getTreeView();
        const bool expanded = tree->isExpanded(Index);
        int32_t x = 0;
        painter.PaintXMLSyntaxItem(x, 0, !expanded && tree->model()->hasChildren(Index), expanded, false, false, false,
                                   item, _Inspector->getShowAnnotations(), _Inspector->getTextView());
        return {painter.getWidth(), height};
    }

private:
    TyXMLModelInspector *_Inspector;
};

constexpr int cModelIndentGraphical = 40;
constexpr int cModelIndentText = 18;

} // namespace

// --- the inspector ------------------------------------------------------------------

TyXMLModelInspector::TyXMLModelInspector(QWidget *Owner)
    : QWidget(Owner), _Tree(new TyXMLModelInspectorTree(this)), _Model(new TyXMLModelInspectorModel(this)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_Tree);
    _Tree->setModel(_Model);
    _Tree->setItemDelegate(new TyXMLModelInspectorDelegate(this));
    _Tree->setHeaderHidden(true);
    _Tree->setFrameShape(QFrame::NoFrame);
    _Tree->setIndentation(cModelIndentGraphical);
    _Tree->setRootIsDecorated(false);
    _Tree->setUniformRowHeights(false);
    _Tree->setSelectionMode(QAbstractItemView::SingleSelection);
    _Tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    _Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _Tree->setExpandsOnDoubleClick(false);
    _Tree->setMouseTracking(true);
    // Runs for rows opened by the user and by code alike. ApplyAttributeRows is needed for each of
    // them, since a row's children may first be made when it opens; Expand does its work only for
    // the outermost one.
    connect(_Tree, &QTreeView::expanded, this, [this](const QModelIndex &Node) {
        ApplyAttributeRows(Node);
        Expand(Node);
    });
    // A click opens or closes the row in the graphical view, which has no
    // buttons; the text view toggles on a double click instead.
    connect(_Tree, &QTreeView::clicked, this, [this](const QModelIndex &) {
        const QModelIndex focused = _Tree->currentIndex();
        if (!focused.isValid() || _TextView || !_Model->hasChildren(focused))
            return;
        _Tree->setExpanded(focused, !_Tree->isExpanded(focused));
    });
    setColorGroup(_ColorGroup);
}

TyXMLModelInspector::~TyXMLModelInspector() = default;

Ref<IyColorManagerGroup> TyXMLModelInspector::getColorManagerGroup() const {
    return ColorManager()->getGroups(_ColorGroup);
}

void TyXMLModelInspector::setColorGroup(TyColorGroup Value) {
    _ColorGroup = Value;
    _Tree->ViewportBackground = [this] { return getColorManagerGroup()->getNormalBackgroundColor(); };
    _Tree->ApplyViewportBackground();
}

Ref<IyXMLSyntaxItem> TyXMLModelInspector::getXMLSyntaxItem(const QModelIndex &Node) const {
    return Node.isValid() ? _Model->RowOf(Node)->Item : nullptr;
}

// Appends to Items what opening XMLSyntaxItem shows. Elements, references, complex types,
// optionals and repetitions are looked through, not listed: in the graphical view an optional
// reference to an element with two attributes and a sequence gives three rows, the attributes
// first. Choices, sequences, interleaves and element lists give their members. Null or an item of
// another kind adds nothing. IsRootNode travels through the recursion, so that a reference at the
// root still opens in the text view.
void TyXMLModelInspector::AddChildItems(const Ref<IyXMLModelInspectoraSyntaxItems> &Items,
                                        const Ref<IyXMLSyntaxItem> &XMLSyntaxItem, bool IsRootNode) {
    if (!XMLSyntaxItem)
        return;
    switch (XMLSyntaxItem->getNodeType()) {
    case TyModelItemKind::nodeElement:
        // In the text view elements open only at the root; below it they are leaves. The reference
        // case makes the same test itself and so skips the lookup.
        if (_TextView && !IsRootNode)
            return;
        if (const auto element = XMLSyntaxItem.as<IyElement>())
            if (const Ref<IyType> type = element->getType_())
                AddChildItems(Items, type, IsRootNode);
        return;
    case TyModelItemKind::nodeElementRef: {
        if (_TextView && !IsRootNode)
            return;
        Ref<IyElement> element;
        if (const auto reference = XMLSyntaxItem.as<IyElementRef>(); reference && reference->FindElement(element))
            AddChildItems(Items, element, IsRootNode);
        return;
    }
    case TyModelItemKind::nodeComplexType:
        if (const auto complex = XMLSyntaxItem.as<IyComplexType>()) {
            if (const Ref<IyAttributes> attributes = complex->getAttributes())
                for (int32_t i = 0; i < attributes->getCount(); ++i)
                    Items->InsertAtEnd(attributes->getAttributes(i));
            AddChildItems(Items, complex->getModel(), IsRootNode);
        }
        return;
    case TyModelItemKind::nodeModelComplex:
        if (const auto model = XMLSyntaxItem.as<IyModelComplex>())
            if (const Ref<IyXMLSyntaxItem> pattern = model->getPattern())
                Items->InsertAtEnd(pattern);
        return;
    case TyModelItemKind::nodeChoice:
        if (const auto choice = XMLSyntaxItem.as<IyChoice>())
            for (int32_t i = 0; i < choice->getCount(); ++i)
                Items->InsertAtEnd(choice->getItems(i));
        return;
    case TyModelItemKind::nodeSequence:
        if (const auto sequence = XMLSyntaxItem.as<IySequence>())
            for (int32_t i = 0; i < sequence->getCount(); ++i)
                Items->InsertAtEnd(sequence->getItems(i));
        return;
    case TyModelItemKind::nodeInterleave:
        if (const auto interleave = XMLSyntaxItem.as<IyInterleave>())
            for (int32_t i = 0; i < interleave->getCount(); ++i)
                Items->InsertAtEnd(interleave->getItems(i));
        return;
    case TyModelItemKind::nodeElements:
        if (const auto elements = XMLSyntaxItem.as<IyElements>())
            for (int32_t i = 0; i < elements->getCount(); ++i)
                Items->InsertAtEnd(elements->getElements(i));
        return;
    case TyModelItemKind::nodeOptional:
        if (const auto optional = XMLSyntaxItem.as<IyOptional>())
            AddChildItems(Items, optional->getItem(), IsRootNode);
        return;
    case TyModelItemKind::nodeRepetition:
        if (const auto repetition = XMLSyntaxItem.as<IyRepetition>())
            AddChildItems(Items, repetition->getItem(), IsRootNode);
        return;
    default:
        return;
    }
}

Ref<IyXMLModelInspectoraSyntaxItems>
TyXMLModelInspector::getXMLModelInspectoraSyntaxItems(const Ref<IyXMLSyntaxItem> &XMLSyntaxItem, bool IsRootNode) {
    // Made outside the try block, so that entries added before a failure are still returned: the
    // attributes stay when reading the model after them throws.
    const Ref<IyXMLModelInspectoraSyntaxItems> items = New<CyXMLModelInspectoraSyntaxItems>();
    try {
        AddChildItems(items, XMLSyntaxItem, IsRootNode);
    } catch (const QuintleException &E) {
        // A grammar that names a type it does not declare: the rows found
        // so far, rather than no tree at all.
        qWarning("Model inspector: %s", qPrintable(E.getMessage()));
    }
    return items;
}

namespace {
// Holds the tree's painting back and gives it back also on failure. What it
// restores is the tree's own setting: while the workbench holds back the
// painting of a whole window, every child reads as not updating, and
// restoring that would keep the tree unpainted for good.
class TyModelInspectorUpdateBracket {
public:
    // The setting is read before the body switches updates off. A bracket made inside another one
    // reads false, and so leaves the tree held back until the outer one ends.
    explicit TyModelInspectorUpdateBracket(QWidget *Tree)
        : _Tree(Tree), _Updates(!Tree->testAttribute(Qt::WA_ForceUpdatesDisabled)) {
        _Tree->setUpdatesEnabled(false);
    }
    ~TyModelInspectorUpdateBracket() { _Tree->setUpdatesEnabled(_Updates); }
    TyModelInspectorUpdateBracket(const TyModelInspectorUpdateBracket &) = delete;
    TyModelInspectorUpdateBracket &operator=(const TyModelInspectorUpdateBracket &) = delete;

private:
    QWidget *_Tree;
    bool _Updates;
};
} // namespace

void TyXMLModelInspector::Open(const Ref<IyXMLSyntaxItem> &XMLSyntaxItem) {
    // No declaration again (each pass in a document without a grammar asks
    // twice): the empty tree stays without a reset and a repaint.
    if (!XMLSyntaxItem && !_XMLSyntaxItem && !_Model->hasChildren(QModelIndex()))
        return;
    const TyModelInspectorUpdateBracket bracket(_Tree);
    _XMLSyntaxItem = XMLSyntaxItem;
    _XMLSyntaxItems = getXMLModelInspectoraSyntaxItems(XMLSyntaxItem, true);
    _Model->Reset(XMLSyntaxItem, XMLSyntaxItem ? _XMLSyntaxItems : nullptr);
    if (XMLSyntaxItem) {
        const QModelIndex root = _Model->index(0, 0, QModelIndex());
        // The expanded signal makes this one call open the tree down to the nearest elements. A
        // declaration without visible children stays a single row.
        if (_Model->hasChildren(root))
            _Tree->expand(root);
        _Tree->selectionModel()->setCurrentIndex(root, QItemSelectionModel::ClearAndSelect);
    }
}

void TyXMLModelInspector::Close() {
    if (!_XMLSyntaxItem && !_Model->hasChildren(QModelIndex()))
        return;
    _XMLSyntaxItem = nullptr;
    _XMLSyntaxItems = nullptr;
    _Model->Reset(nullptr, nullptr);
}

// Opens Node and goes on through its rows until it meets closed element rows. Stopping there keeps
// the walk from running on when an element contains itself. An element row that is already open is
// no stop: the walk continues below it.
void TyXMLModelInspector::ExpandBelow(const QModelIndex &Node) {
    if (!_Model->hasChildren(Node))
        return;
    if (!_Tree->isExpanded(Node)) {
        if (IsElementRow(getXMLSyntaxItem(Node)))
            return;
        _Tree->expand(Node);
        if (!_Tree->isExpanded(Node))
            return;
    }
    for (int i = 0, n = _Model->rowCount(Node); i < n; ++i)
        ExpandBelow(_Model->index(i, 0, Node));
}

// Opens what lies below a row that has just been opened. For an element with an attribute and a
// sequence of elements b and c, the sequence opens while b and c stay closed.
void TyXMLModelInspector::Expand(const QModelIndex &Node) {
    // Each row opened below raises the expanded signal and comes back here; the flag makes these
    // inner calls return at once, so that a single walk does the work.
    if (_Expanding || !Node.isValid() || !_Model->hasChildren(Node))
        return;
    _Expanding = true;
    // Clears the flag also when a call below throws; left set, it would stop rows from opening on
    // their own from then on.
    auto expanded = TyScopeGuard([this] { _Expanding = false; });
    _Tree->expand(Node);
    if (_Tree->isExpanded(Node))
        for (int i = 0, n = _Model->rowCount(Node); i < n; ++i)
            ExpandBelow(_Model->index(i, 0, Node));
    expanded.Done();
}

// Hides or shows the attribute rows directly under Node and leaves the others alone. Asking for
// the row count makes the child rows if they do not exist yet.
void TyXMLModelInspector::ApplyAttributeRows(const QModelIndex &Node) {
    for (int i = 0, n = _Model->rowCount(Node); i < n; ++i)
        if (IsAttributeItem(getXMLSyntaxItem(_Model->index(i, 0, Node))))
            _Tree->setRowHidden(i, Node, !_ShowAttributes);
}

void TyXMLModelInspector::setShowAnnotations(bool Value) {
    _ShowAnnotations = Value;
    _Tree->viewport()->update();
}

void TyXMLModelInspector::setShowAttributes(bool Value) {
    _ShowAttributes = Value;
    const TyModelInspectorUpdateBracket bracket(_Tree);
    // Every row that exists: a row left with nothing to open closes.
    std::vector<QModelIndex> open{QModelIndex()};
    while (!open.empty()) {
        const QModelIndex node = open.back();
        open.pop_back();
        TyXMLModelInspectorRow *row = _Model->RowOf(node);
        // With attributes turned off, an open row holding two attributes and nothing else has no
        // visible children left, so it is closed and its rows are skipped. Turning attributes on
        // again does not reopen it.
        if (node.isValid() && !_Model->hasChildren(node)) {
            _Tree->collapse(node);
            continue;
        }
        // Rows not made yet are left unmade; the expanded handler sets their visibility when their
        // parent opens.
        if (!row->ChildrenMade)
            continue;
        ApplyAttributeRows(node);
        for (int i = 0; i < int(row->Children.size()); ++i)
            open.push_back(_Model->index(i, 0, node));
    }
    _Model->Relayout();
    const QModelIndexList selected = _Tree->selectionModel()->selectedRows();
    if (!selected.isEmpty())
        _Tree->scrollTo(selected.first());
}

// Switches indentation, buttons and the way rows are opened together. Child lists already worked
// out are kept, so the element rule of AddChildItems follows the new value only in lists made
// afterwards; TyXMLModelInspectorStack sets it before anything is opened.
void TyXMLModelInspector::setTextView(bool Value) {
    _TextView = Value;
    _Tree->setIndentation(Value ? cModelIndentText : cModelIndentGraphical);
    _Tree->setExpandsOnDoubleClick(Value);
    _Tree->setRootIsDecorated(Value);
    _Tree->viewport()->update();
}

void TyXMLModelInspector::changeEvent(QEvent *Event) {
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::FontChange) {
        _Tree->setFont(font());
        // Every row measured again in the new font.
        if (const Ref<IyXMLSyntaxItem> item = _XMLSyntaxItem) {
            // The local reference is needed because Close clears the field. Open then starts
            // afresh: element rows opened by hand are closed again, and the selection goes back to
            // the top row.
            Close();
            Open(item);
        }
    }
}
