#include "Windows/Views/XMLOutline_y.h"

#include "Coloring/EditorColoring_y.h"
#include "Drawing/Colors_y.h"
#include "Windows/BoundViews/XMLDOMNodePainter_y.h"
#include "XML/XMLDOMAddress_y.h"
#include "XML/XMLDOMNodes_y.h"
#include "XML/XPath_y.h"

#include <QAbstractItemModel>
#include <QFocusEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <deque>

// --- rows ---------------------------------------------------------------------------

// What a row showed, to tell after a new parse whether it must be painted
// again: a Java element's line as read for its last paint, any other row's
// text as taken at the last new parse it was shown at.
struct TyXMLOutlineShown {
    uint64_t Generation = 0;
    bool JavaLine = false;
    uint8_t Flags = 0;
    int32_t Limit = 0;
    TyJavaXMLDOMRow Line;
    QString Text;
};

struct TyXMLOutlineRow {
    // Made when first asked for a row whose parent read its children from a
    // Java tree in one call: only the rows painted or searched need one.
    Ref<IyDOMNode> Node;
    Ref<IyXMLOutlineItem> Item;
    TyXMLOutlineRow *Parent = nullptr;
    int32_t Index = 0;
    // Made at once and never grown afterwards, so that the model's indexes
    // may point at them: one block for all the rows of an element, which
    // can be thousands.
    std::vector<TyXMLOutlineRow> Children;
    // The children's nodes as that one call gave them, by row index.
    Ref<IyDOMNodeList> ChildNodes;
    // The children's nodes of the parse before, while a new parse found the
    // same rows without a walk: asked which rows show what they showed,
    // then let go with the tree they hold.
    Ref<IyDOMNodeList> ChildNodesBefore;
    bool ChildrenMade = false;
    // Whether the row has children, decided once when first asked: the view
    // asks at every layout and paint, and each answer walks the node's
    // children.
    int8_t HasChildren = -1;
    // The node's children, shown or not, when they were read by a walk: a
    // new parse that changes the count has another shape, told without a
    // walk.
    int32_t NodeCount = -1;
    std::unique_ptr<TyXMLOutlineShown> Shown;
};

class TyXMLOutlineModel : public QAbstractItemModel {
public:
    explicit TyXMLOutlineModel(TyXMLOutline *Outline) : QAbstractItemModel(Outline), _Outline(Outline) {}

    void Reset(const Ref<IyDOMDocument> &Document) {
        beginResetModel();
        _Document = Document;
        _RowsWithBefore.clear();
        _Root = std::make_unique<TyXMLOutlineRow>();
        endResetModel();
    }
    TyXMLOutlineRow *RowOf(const QModelIndex &Index) const {
        return Index.isValid() ? static_cast<TyXMLOutlineRow *>(Index.internalPointer()) : _Root.get();
    }
    // Binds the rows to a new parse of the same shape: the same rows under
    // every row whose children were read, each with the same children mark.
    // Qt's layout, the expansion and the selection then stay as they are.
    // False, and nothing changed, for another shape.
    bool Rebind(const Ref<IyDOMDocument> &Document) {
        const Ref<IyDOMElement> element = Document ? Document->getDocumentElement() : nullptr;
        if (!_Root->ChildrenMade || _Root->Children.size() != (element ? 1u : 0u))
            return false;
        std::vector<TyNewChildren> news;
        if (element) {
            TyXMLOutlineRow &top = _Root->Children[0];
            if (top.HasChildren >= 0 && top.HasChildren != (HasRows(element) ? 1 : 0))
                return false;
            if (!Collect(top, element, news))
                return false;
            top.Node = element;
            top.Item = nullptr;
        }
        ForgetBefore();
        for (TyNewChildren &n : news) {
            if (n.Before) {
                n.Row->ChildNodesBefore = std::move(n.Before);
                _RowsWithBefore.push_back(n.Row);
            }
            n.Row->ChildNodes = std::move(n.Java);
            for (size_t i = 0; i < n.Row->Children.size(); ++i) {
                TyXMLOutlineRow &child = n.Row->Children[i];
                child.Node = n.Nodes.empty() ? nullptr : std::move(n.Nodes[i]);
                child.Item = nullptr;
            }
        }
        _Document = Document;
        ++_Generation;
        return true;
    }
    uint64_t getGeneration() const { return _Generation; }
    // Lets go of the lists of the parse before.
    void ForgetBefore() {
        for (TyXMLOutlineRow *row : _RowsWithBefore)
            row->ChildNodesBefore = nullptr;
        _RowsWithBefore.clear();
    }

    static const Ref<IyDOMNode> &NodeOf(TyXMLOutlineRow &Row) {
        if (!Row.Node && Row.Parent && Row.Parent->ChildNodes)
            Row.Node = Row.Parent->ChildNodes->getItem(Row.Index);
        return Row.Node;
    }

    QModelIndex index(int Row, int Column, const QModelIndex &Parent) const override {
        TyXMLOutlineRow *parent = RowOf(Parent);
        if (!parent || Column != 0 || Row < 0)
            return {};
        MakeChildren(*parent);
        if (size_t(Row) >= parent->Children.size())
            return {};
        return createIndex(Row, 0, &parent->Children[size_t(Row)]);
    }
    QModelIndex parent(const QModelIndex &Child) const override {
        TyXMLOutlineRow *row = RowOf(Child);
        if (!Child.isValid() || !row->Parent || row->Parent == _Root.get())
            return {};
        return createIndex(row->Parent->Index, 0, row->Parent);
    }
    int rowCount(const QModelIndex &Parent) const override {
        TyXMLOutlineRow *row = RowOf(Parent);
        if (!row)
            return 0;
        MakeChildren(*row);
        return int(row->Children.size());
    }
    int columnCount(const QModelIndex &) const override { return 1; }
    bool hasChildren(const QModelIndex &Parent) const override {
        TyXMLOutlineRow *row = RowOf(Parent);
        if (!row)
            return false;
        if (row->ChildrenMade || !Parent.isValid())
            return rowCount(Parent) > 0;
        if (row->HasChildren < 0)
            row->HasChildren = ItemOf(*row)->getHasChildNodes() ? 1 : 0;
        return row->HasChildren > 0;
    }
    QVariant data(const QModelIndex &, int) const override { return {}; }

private:
    struct TyNewChildren {
        TyXMLOutlineRow *Row;
        Ref<IyDOMNodeList> Java;
        std::vector<Ref<IyDOMNode>> Nodes;
        // The row's list of the parse before when Java holds the same rows.
        Ref<IyDOMNodeList> Before;
    };
    static bool HasRows(const Ref<IyDOMNode> &Node) { return New<CyXMLOutlineItem>(Node)->getHasChildNodes(); }
    // The new children of every row below Row whose children were read, if
    // they have the shape the rows have.
    bool Collect(TyXMLOutlineRow &Row, const Ref<IyDOMNode> &Node, std::vector<TyNewChildren> &News) const {
        if (!Row.ChildrenMade || Row.HasChildren == 0)
            return true;
        const size_t at = News.size();
        News.push_back(TyNewChildren{&Row, nullptr, {}, nullptr});
        TyNewChildren &n = News[at];
        const Ref<IyJavaXMLDOMNode> java = Node.as<IyJavaXMLDOMNode>();
        // A tree of the same shape tells so at once: listing thousands of
        // children again was most of what an edit cost the outline.
        if (java && Row.ChildNodes)
            n.Java = java->getOutlineChildrenAsBefore(Row.ChildNodes, _Outline->getShowText(), _Outline->getShowPI(),
                                                      _Outline->getShowComment());
        if (n.Java) {
            n.Before = Row.ChildNodes;
        } else if (java) {
            TyJavaXMLDOMOutlineChildren children = java->getOutlineChildren(
                _Outline->getShowText(), _Outline->getShowPI(), _Outline->getShowComment());
            if (children.HaveRows.size() != Row.Children.size())
                return false;
            for (size_t i = 0; i < children.HaveRows.size(); ++i)
                if (Row.Children[i].HasChildren != (children.HaveRows[i] ? 1 : 0))
                    return false;
            n.Java = std::move(children.Nodes);
        } else {
            if (HasRows(Node)) {
                const Ref<IyDOMNodeList> all = Node->getChildNodes();
                if (Row.NodeCount >= 0 && (!all || all->getLength() != Row.NodeCount))
                    return false;
                for (Ref<IyDOMNode> child = Node->getFirstChild(); child; child = child->getNextSibling())
                    if (Shown(child))
                        n.Nodes.push_back(child);
            }
            if (n.Nodes.size() != Row.Children.size())
                return false;
            for (size_t i = 0; i < n.Nodes.size(); ++i) {
                const int8_t mark = Row.Children[i].HasChildren;
                if (mark >= 0 && mark != (HasRows(n.Nodes[i]) ? 1 : 0))
                    return false;
            }
        }
        // Rows made below a child: few, those a user opened. News grows
        // meanwhile: its entry is taken anew each time.
        for (size_t i = 0; i < Row.Children.size(); ++i) {
            TyXMLOutlineRow &child = Row.Children[i];
            if (!child.ChildrenMade || child.HasChildren == 0)
                continue;
            const Ref<IyDOMNode> node = News[at].Java ? News[at].Java->getItem(int32_t(i)) : News[at].Nodes[i];
            if (!Collect(child, node, News))
                return false;
        }
        return true;
    }

    bool Shown(const Ref<IyDOMNode> &Node) const {
        switch (Node->getNodeType()) {
        case TyDOMNodeType::ntText:
            // Indentation between elements would be empty rows.
            return _Outline->getShowText() && !XMLDOM()->IsWhitespaceOnly(Node);
        case TyDOMNodeType::ntProcessingInstruction:
            return _Outline->getShowPI();
        case TyDOMNodeType::ntComment:
            return _Outline->getShowComment();
        case TyDOMNodeType::ntDocumentType:
            return false;
        default:
            return true;
        }
    }
    static const Ref<IyXMLOutlineItem> &ItemOf(TyXMLOutlineRow &Row) {
        if (!Row.Item)
            Row.Item = New<CyXMLOutlineItem>(NodeOf(Row));
        return Row.Item;
    }
    // Within the room reserved for the children: a row never moves.
    static TyXMLOutlineRow &Add(TyXMLOutlineRow &Parent) {
        TyXMLOutlineRow &row = Parent.Children.emplace_back();
        row.Parent = &Parent;
        row.Index = int32_t(Parent.Children.size() - 1);
        return row;
    }
    void MakeChildren(TyXMLOutlineRow &Row) const {
        if (Row.ChildrenMade)
            return;
        Row.ChildrenMade = true;
        if (&Row == _Root.get()) {
            if (_Document)
                if (const Ref<IyDOMElement> element = _Document->getDocumentElement()) {
                    Row.Children.reserve(1);
                    Add(Row).Node = element;
                }
            return;
        }
        if (Row.HasChildren == 0)
            return;
        const Ref<IyDOMNode> &node = NodeOf(Row);
        // A Java tree answers in one call: a call per child and per mark
        // was most of the time a new parse took to show.
        if (const Ref<IyJavaXMLDOMNode> java = node.as<IyJavaXMLDOMNode>()) {
            TyJavaXMLDOMOutlineChildren children = java->getOutlineChildren(
                _Outline->getShowText(), _Outline->getShowPI(), _Outline->getShowComment());
            Row.ChildNodes = std::move(children.Nodes);
            Row.Children.reserve(children.HaveRows.size());
            for (const bool hasRows : children.HaveRows)
                Add(Row).HasChildren = hasRows ? 1 : 0;
            return;
        }
        if (!ItemOf(Row)->getHasChildNodes())
            return;
        // Siblings by nextSibling: one walk of the child list.
        if (const Ref<IyDOMNodeList> all = node->getChildNodes())
            Row.NodeCount = all->getLength();
        std::vector<Ref<IyDOMNode>> shown;
        for (Ref<IyDOMNode> child = node->getFirstChild(); child; child = child->getNextSibling())
            if (Shown(child))
                shown.push_back(child);
        Row.Children.reserve(shown.size());
        for (Ref<IyDOMNode> &child : shown)
            Add(Row).Node = std::move(child);
    }

    TyXMLOutline *_Outline;
    Ref<IyDOMDocument> _Document;
    std::unique_ptr<TyXMLOutlineRow> _Root = std::make_unique<TyXMLOutlineRow>();
    // Of the document the rows show: a row's Shown is of the current one or
    // of the one before.
    uint64_t _Generation = 1;
    std::vector<TyXMLOutlineRow *> _RowsWithBefore;
};

// --- painting -----------------------------------------------------------------------

namespace {

TyXMLDOMNodePainterOptions OutlinePainterOptions(const TyXMLOutline &Outline) {
    TyXMLDOMNodePainterOptions options;
    options.PrefixDefaultNamespace = Outline.getPrefixDefaultNamespace();
    options.ShowAttributes = Outline.getShowAttributes();
    options.ShowComment = Outline.getShowComment();
    options.ShowElementName = Outline.getShowElementName();
    options.ShowPI = Outline.getShowPI();
    options.ShowText = Outline.getShowText();
    options.ShowTypes = true;
    return options;
}

uint8_t LineFlags(bool ShowName, bool ShowAttributes, bool ShowText, bool ShowPI, bool ShowComment) {
    return uint8_t(ShowName | ShowAttributes << 1 | ShowText << 2 | ShowPI << 3 | ShowComment << 4);
}

// Whether Row, bound to a new parse of generation Generation, shows what it
// showed of the one before; it keeps what it shows now either way. Without
// what it showed then (not shown since, or an element of a tree that gives
// no line in one call, whose text can be long) it counts as changed.
bool ShowsTheSame(TyXMLOutlineRow &Row, bool Expanded, uint64_t Generation, const TyXMLDOMNodePainterOptions &Options) {
    TyXMLOutlineShown *shown = Row.Shown.get();
    const bool known = shown && shown->Generation + 1 == Generation;
    // The trees compare the row's nodes more cheaply than its line is read:
    // what it showed stays valid for the new parse.
    if (known && Row.Parent && Row.Parent->ChildNodesBefore)
        if (const Ref<IyJavaXMLDOMNode> parent = TyXMLOutlineModel::NodeOf(*Row.Parent).as<IyJavaXMLDOMNode>();
            parent && parent->getOutlineChildIsAsBefore(Row.Parent->ChildNodesBefore, Row.Parent->ChildNodes, Row.Index,
                                                        Options.ShowText && !Expanded)) {
            shown->Generation = Generation;
            return true;
        }
    const Ref<IyDOMNode> &node = TyXMLOutlineModel::NodeOf(Row);
    if (!node)
        return false;
    if (node->getNodeType() == TyDOMNodeType::ntElement) {
        const Ref<IyJavaXMLDOMNode> java = node.as<IyJavaXMLDOMNode>();
        // The arguments the painter reads the row's line with.
        const bool showText = Options.ShowText && !Expanded;
        if (!java || !known || !shown->JavaLine ||
            shown->Flags != LineFlags(Options.ShowElementName, Options.ShowAttributes, showText, Options.ShowPI,
                                      Options.ShowComment))
            return false;
        TyJavaXMLDOMRow line = java->getElementRow(Options.ShowElementName, Options.ShowAttributes, showText,
                                                   Options.ShowPI, Options.ShowComment, shown->Limit);
        const bool same = line.Text == shown->Line.Text;
        shown->Line = std::move(line);
        shown->Generation = Generation;
        return same;
    }
    QString text = XMLDOMNodeLineText(node, XMLDOM(), Options);
    const bool same = known && !shown->JavaLine && shown->Text == text;
    if (!shown)
        shown = (Row.Shown = std::make_unique<TyXMLOutlineShown>()).get();
    *shown = TyXMLOutlineShown{};
    shown->Generation = Generation;
    shown->Text = std::move(text);
    return same;
}

class TyXMLOutlineDelegate : public QStyledItemDelegate {
public:
    explicit TyXMLOutlineDelegate(TyXMLOutline *Outline) : QStyledItemDelegate(Outline), _Outline(Outline) {}

    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override {
        const Ref<IyDOMNode> node = _Outline->getXMLDOMNode(Index);
        if (!node)
            return;
        const Ref<IyColorManagerGroup> group = _Outline->getColorManagerGroup();
        const bool selected = Option.state & QStyle::State_Selected;
        const bool focused = _Outline->hasFocus();
        const bool hot = Option.state & QStyle::State_MouseOver;
        const TColor background = selected && focused ? group->getFocusedSelectionBackgroundColor()
                                  : selected          ? group->getUnfocusedSelectionBackgroundColor()
                                  : hot               ? group->getHotBackgroundColor()
                                                      : group->getNormalBackgroundColor();
        Painter->save();
        Painter->fillRect(Option.rect, ToQColor(background));
        if (_Outline->getIsOutOfDate())
            Painter->setOpacity(0.45);
        Painter->setFont(Option.font);
        const int32_t textHeight = QFontMetrics(Option.font).height();
        CyXMLDOMNodePainter2 painter(Painter, _Outline->viewport()->width(), group, OutlinePainterOptions(*_Outline),
                                     true, _Outline->getXMLColoring());
        // A Java element's line is kept with its row: a new parse reads it
        // again only for the rows shown, to tell those that changed.
        const auto *model = static_cast<const TyXMLOutlineModel *>(_Outline->model());
        TyXMLOutlineRow &row = *model->RowOf(Index);
        painter.setJavaElementRowReader([&row, generation = model->getGeneration()](
                                            const Ref<IyJavaXMLDOMNode> &Node, bool ShowName, bool ShowAttributes,
                                            bool ShowText, bool ShowPI, bool ShowComment, int32_t Limit) {
            const uint8_t flags = LineFlags(ShowName, ShowAttributes, ShowText, ShowPI, ShowComment);
            TyXMLOutlineShown *shown = row.Shown.get();
            if (shown && shown->JavaLine && shown->Generation == generation && shown->Flags == flags &&
                shown->Limit >= Limit)
                return shown->Line;
            TyJavaXMLDOMRow line = Node->getElementRow(ShowName, ShowAttributes, ShowText, ShowPI, ShowComment, Limit);
            if (!shown)
                shown = (row.Shown = std::make_unique<TyXMLOutlineShown>()).get();
            shown->Generation = generation;
            shown->JavaLine = true;
            shown->Flags = flags;
            shown->Limit = Limit;
            shown->Line = line;
            shown->Text.clear();
            return line;
        });
        int32_t x = Option.rect.left();
        const int32_t y = Option.rect.top() + (Option.rect.height() - textHeight) / 2;
        painter.PaintXMLDOMNode(x, y, _Outline->isExpanded(Index), focused, hot, selected, node, XMLDOM());
        Painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override {
        const int32_t height = std::max(16, QFontMetrics(Option.font).height()) + 2;
        const Ref<IyDOMNode> node = _Outline->getXMLDOMNode(Index);
        if (!node)
            return {0, height};
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter canvas(&scratch);
        canvas.setFont(Option.font);
        CyXMLDOMNodePainter2 painter(&canvas, std::numeric_limits<int32_t>::max(), _Outline->getColorManagerGroup(),
                                     OutlinePainterOptions(*_Outline), false, _Outline->getXMLColoring());
        int32_t x = 0;
        painter.PaintXMLDOMNode(x, 0, _Outline->isExpanded(Index), false, false, false, node, XMLDOM());
        return {painter.getWidth(), height};
    }

private:
    TyXMLOutline *_Outline;
};

using TyRowPath = std::vector<int>;

TyRowPath PathOf(QModelIndex Index) {
    TyRowPath path;
    for (; Index.isValid(); Index = Index.parent())
        path.insert(path.begin(), Index.row());
    return path;
}

} // namespace

// --- the outline --------------------------------------------------------------------

TyXMLOutline::TyXMLOutline(QWidget *Owner)
    : TVirtualStringTreeEx(Owner), _ColorManagerGroup(ColorManager()->getGroups(TyColorGroup::colGroupB)),
      _Model(new TyXMLOutlineModel(this)) {
    setModel(_Model);
    setItemDelegate(new TyXMLOutlineDelegate(this));
    setHeaderHidden(true);
    setFrameShape(QFrame::NoFrame);
    setIndentation(20);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(false);
    setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The space beside the rows in the rows' own background.
    ViewportBackground = [this] { return _ColorManagerGroup->getNormalBackgroundColor(); };
    ApplyViewportBackground();
}

TyXMLOutline::~TyXMLOutline() = default;

Ref<IyXMLColoring> TyXMLOutline::getXMLColoring() const {
    return getIsJSON() ? ::XMLColoringJSONWrapper() : ::XMLColoring();
}

bool TyXMLOutline::getIsJSON() const { return _IsJSON; }

void TyXMLOutline::setIsOutOfDate(bool Value) {
    if (Value == _IsOutOfDate)
        return;
    _IsOutOfDate = Value;
    viewport()->update();
}

void TyXMLOutline::SelectNodeByJSONAddress(const Ref<IyJSONAddress> &JSONAddress) {
    const Ref<IXMLDOMDocument2Extra> extra = _XMLDOMDocument ? _XMLDOMDocument.as<IXMLDOMDocument2Extra>() : nullptr;
    if (!extra || !JSONAddress)
        return;
    const Ref<IyFastIntegerList> route = extra->select(JSONAddress->getHeadLine(), JSONAddress->getHeadLinepos());
    QModelIndex current;
    for (int32_t i = 0, n = route ? route->getCount() : 0; i < n; ++i) {
        const int position = route->getValues(i);
        // A value shown in its parent's row (a leaf's text) has no row of
        // its own: the row reached so far stands for it, and stays closed,
        // as an opened row shows its name alone.
        if (position < 1 || position > _Model->rowCount(current))
            break;
        if (current.isValid())
            expand(current);
        current = _Model->index(position - 1, 0, current);
    }
    if (!current.isValid()) {
        clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
        return;
    }
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
    scrollTo(current);
}

Ref<IyJSONAddress> TyXMLOutline::getJSONAddressOfSelectedXMLDOMNode() const {
    const Ref<IyDOMNode> node = getSelectedXMLDOMNode();
    const Ref<IXMLDOMNodeExtra> extra = node ? node.as<IXMLDOMNodeExtra>() : nullptr;
    if (!extra)
        return New<CyJSONAddress>(-1, -1, -1, -1);
    return New<CyJSONAddress>(extra->Get_headLine(), extra->Get_headLinepos(), extra->Get_tailLine(),
                              extra->Get_tailLinepos());
}

Ref<IyDOMNode> TyXMLOutline::getXMLDOMNode(const QModelIndex &Node) const {
    if (!Node.isValid())
        return nullptr;
    return TyXMLOutlineModel::NodeOf(*_Model->RowOf(Node));
}

void TyXMLOutline::Open(const Ref<IyDOMDocument> &XMLDOMDocument, const QString &PrefixDefaultNamespace) {
    // Asked at every row painted: a cast through the document's interfaces
    // costs more than the rest of a blank row.
    const bool isJSON = XMLDOMDocument && XMLDOMDocument.as<IXMLDOMDocument2Extra>();
    const bool sameKind = isJSON == _IsJSON && PrefixDefaultNamespace == _PrefixDefaultNamespace;
    _PrefixDefaultNamespace = PrefixDefaultNamespace;
    _XMLDOM = XMLDOMDocument ? XMLDOM()->GetXMLDOM(XMLDOMDocument) : nullptr;
    _XMLDOMDocument = XMLDOMDocument;
    _IsJSON = isJSON;
    // A new parse of the same shape keeps the rows, Qt's layout of them
    // and what the user opened and selected, and paints again only the
    // shown rows whose text changed.
    if (sameKind && _Model->Rebind(_XMLDOMDocument)) {
        RepaintChangedRows();
        return;
    }
    Rebind(false);
}

void TyXMLOutline::RepaintChangedRows() {
    const uint64_t generation = _Model->getGeneration();
    const TyXMLDOMNodePainterOptions options = OutlinePainterOptions(*this);
    const int32_t height = viewport()->height();
    for (QModelIndex index = indexAt(QPoint(0, 0)); index.isValid(); index = indexBelow(index)) {
        const QRect rect = visualRect(index);
        if (rect.top() >= height)
            break;
        if (!ShowsTheSame(*_Model->RowOf(index), isExpanded(index), generation, options))
            viewport()->update(QRect(0, rect.top(), viewport()->width(), rect.height()));
    }
    _Model->ForgetBefore();
}

void TyXMLOutline::Rebind(bool Reset) {
    // Expanded rows and the current row by their position.
    std::vector<TyRowPath> expanded;
    const bool hadRows = _Model->rowCount(QModelIndex()) > 0;
    if (!Reset) {
        std::deque<QModelIndex> open{QModelIndex()};
        while (!open.empty()) {
            const QModelIndex parent = open.front();
            open.pop_front();
            TyXMLOutlineRow *row = _Model->RowOf(parent);
            if (!row->ChildrenMade)
                continue;
            for (int i = 0; i < int(row->Children.size()); ++i) {
                const QModelIndex child = _Model->index(i, 0, parent);
                if (isExpanded(child)) {
                    expanded.push_back(PathOf(child));
                    open.push_back(child);
                }
            }
        }
    }
    const TyRowPath current = Reset ? TyRowPath{} : PathOf(currentIndex());
    setUpdatesEnabled(false);
    _Model->Reset(_XMLDOMDocument);
    const auto indexOf = [this](const TyRowPath &Path) {
        QModelIndex index;
        for (const int row : Path) {
            if (row >= _Model->rowCount(index))
                return QModelIndex();
            index = _Model->index(row, 0, index);
        }
        return index;
    };
    for (const TyRowPath &path : expanded)
        if (const QModelIndex index = indexOf(path); index.isValid())
            expand(index);
    if (!hadRows || Reset)
        ExpandOneMoreLevel(QModelIndex());
    if (!current.empty())
        if (const QModelIndex index = indexOf(current); index.isValid())
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    // Laid out now rather than at the next paint: a layout made while
    // painting asks for a second paint of every row.
    executeDelayedItemsLayout();
    setUpdatesEnabled(true);
}

void TyXMLOutline::Close() { _Model->Reset(nullptr); }

void TyXMLOutline::Reopen() {
    if (_Model->rowCount(QModelIndex()) > 0)
        Rebind(false);
    else
        viewport()->update();
}

namespace {

// Depth below Node of the shallowest collapsed level (-1: none).
int32_t ShallowestCollapsed(TyXMLOutline &Outline, QAbstractItemModel &Model, const QModelIndex &Node) {
    if (Node.isValid()) {
        if (!Model.hasChildren(Node))
            return -1;
        if (!Outline.isExpanded(Node))
            return 0;
    }
    int32_t best = -1;
    for (int i = 0, n = Model.rowCount(Node); i < n; ++i) {
        const int32_t depth = ShallowestCollapsed(Outline, Model, Model.index(i, 0, Node));
        if (depth >= 0 && (best < 0 || depth < best))
            best = depth;
    }
    return best < 0 ? -1 : best + 1;
}

// Depth below Node of the deepest expanded level (-1: none).
int32_t DeepestExpanded(TyXMLOutline &Outline, QAbstractItemModel &Model, const QModelIndex &Node) {
    if (Node.isValid() && (!Model.hasChildren(Node) || !Outline.isExpanded(Node)))
        return -1;
    int32_t best = 0;
    for (int i = 0, n = Model.rowCount(Node); i < n; ++i) {
        const int32_t depth = DeepestExpanded(Outline, Model, Model.index(i, 0, Node));
        if (depth >= 0)
            best = std::max(best, depth + 1);
    }
    return best;
}

void SetExpandedAt(TyXMLOutline &Outline, QAbstractItemModel &Model, const QModelIndex &Node, int32_t Depth,
                   bool Expanded) {
    if (Depth == 0) {
        if (Node.isValid() && Model.hasChildren(Node))
            Outline.setExpanded(Node, Expanded);
        return;
    }
    if (Node.isValid() && !Outline.isExpanded(Node))
        return;
    for (int i = 0, n = Model.rowCount(Node); i < n; ++i)
        SetExpandedAt(Outline, Model, Model.index(i, 0, Node), Depth - 1, Expanded);
}

} // namespace

void TyXMLOutline::ExpandOneMoreLevel(const QModelIndex &Node) {
    const int32_t depth = ShallowestCollapsed(*this, *_Model, Node);
    if (depth >= 0)
        SetExpandedAt(*this, *_Model, Node, depth, true);
}

void TyXMLOutline::CollapseOneMoreLevel(const QModelIndex &Node) {
    if (!Node.isValid())
        return;
    const int32_t depth = DeepestExpanded(*this, *_Model, Node);
    if (depth >= 0)
        SetExpandedAt(*this, *_Model, Node, depth, false);
}

void TyXMLOutline::FullCollapseTree() {
    collapseAll();
    ExpandOneMoreLevel(QModelIndex());
}

void TyXMLOutline::FullExpandTree() { expandAll(); }

void TyXMLOutline::SelectNodeByXMLAddressWithoutText(const Ref<IyXMLAddress> &XMLAddressWithoutText) {
    if (!_XMLDOMDocument || !XMLAddressWithoutText || _Model->rowCount(QModelIndex()) == 0)
        return;
    const Ref<IyDOMNode> node = FindShownNodeByXMLAddress(_XMLDOMDocument, XMLAddressWithoutText, "Outline");
    if (!node)
        return;
    if (!node->getParentNode()) {
        clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
        return;
    }
    std::vector<Ref<IyDOMNode>> chain;
    for (Ref<IyDOMNode> n = node; n && n->getNodeType() != TyDOMNodeType::ntDocument; n = n->getParentNode())
        chain.insert(chain.begin(), n);
    QModelIndex current, found;
    // Only the rows above the one found open: text shown in its element's
    // row has no row of its own, and the element's row, opened, would show
    // its name alone.
    for (const Ref<IyDOMNode> &link : chain) {
        QModelIndex hit;
        for (int i = 0, n = _Model->rowCount(current); i < n && !hit.isValid(); ++i) {
            const QModelIndex child = _Model->index(i, 0, current);
            if (XMLDOM()->AreSame(getXMLDOMNode(child), link))
                hit = child;
        }
        if (!hit.isValid())
            break;
        if (current.isValid())
            expand(current);
        current = found = hit;
    }
    if (!found.isValid())
        return;
    selectionModel()->setCurrentIndex(found, QItemSelectionModel::ClearAndSelect);
    scrollTo(found);
}

void TyXMLOutline::WriteSelectedNodes(const Ref<IyOutputStream> &OutputStream) {
    const QModelIndex selected = getSelectedVirtualNode();
    if (!selected.isValid())
        return;
    const Ref<CyXMLDOMNodePainter3__FULLY_TO_OUTPUTSTREAM__> painter =
        New<CyXMLDOMNodePainter3__FULLY_TO_OUTPUTSTREAM__>(OutputStream, OutlinePainterOptions(*this),
                                                           getXMLColoring());
    int32_t x = -1;
    painter->PaintXMLDOMNode(x, -1, isExpanded(selected), true, true, true, getXMLDOMNode(selected), XMLDOM());
}

bool TyXMLOutline::getIsActuallyVisible() const { return isVisible(); }

QModelIndex TyXMLOutline::getSelectedVirtualNode() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? QModelIndex() : rows.first();
}

Ref<IyDOMNode> TyXMLOutline::getSelectedXMLDOMNode() const { return getXMLDOMNode(getSelectedVirtualNode()); }

Ref<IyXMLAddress> TyXMLOutline::getXMLAddressWithTextOfSelectedXMLDOMNode() {
    return CreateXMLAddressOfNode(getSelectedXMLDOMNode());
}

QString TyXMLOutline::getXPathOfSelectedXMLDOMNode() {
    const Ref<IyDOMNode> node = getSelectedXMLDOMNode();
    return node ? GetXPathOfNode(node, _PrefixDefaultNamespace) : QString();
}

void TyXMLOutline::setShowAttributes(bool Value) {
    _ShowAttributes = Value;
    viewport()->update();
}

void TyXMLOutline::setShowElementName(bool Value) {
    _ShowElementName = Value;
    viewport()->update();
}

void TyXMLOutline::setShowComment(bool Value) {
    if (_ShowComment == Value)
        return;
    _ShowComment = Value;
    Reopen();
}

void TyXMLOutline::setShowPI(bool Value) {
    if (_ShowPI == Value)
        return;
    _ShowPI = Value;
    Reopen();
}

void TyXMLOutline::setShowText(bool Value) {
    _ShowText = Value;
    viewport()->update();
}

void TyXMLOutline::focusInEvent(QFocusEvent *Event) {
    TVirtualStringTreeEx::focusInEvent(Event);
    viewport()->update();
    if (OnFocusChange)
        OnFocusChange(this);
}

void TyXMLOutline::focusOutEvent(QFocusEvent *Event) {
    TVirtualStringTreeEx::focusOutEvent(Event);
    viewport()->update();
    if (OnFocusChange)
        OnFocusChange(this);
}

void TyXMLOutline::mouseDoubleClickEvent(QMouseEvent *Event) {
    TVirtualStringTreeEx::mouseDoubleClickEvent(Event);
    if (OnDblClick)
        OnDblClick(this);
}

void TyXMLOutline::currentChanged(const QModelIndex &Current, const QModelIndex &Previous) {
    TVirtualStringTreeEx::currentChanged(Current, Previous);
    if (hasFocus() && OnFocusChanged)
        OnFocusChanged(this);
}

void TyXMLOutline::changeEvent(QEvent *Event) {
    TVirtualStringTreeEx::changeEvent(Event);
    // A new font makes the tree anew: the document element is expanded
    // again, as after a first Open.
    if (Event->type() == QEvent::FontChange && _XMLDOMDocument)
        Rebind(true);
}

Ref<IyDOMNode> FindShownNodeByXMLAddress(const Ref<IyDOMDocument> &Document, const Ref<IyXMLAddress> &Address,
                                         const char *View) {
    Ref<IyDOMNode> node;
    try {
        node = FindNodeByXMLAddress(Document, Address, false);
    } catch (const std::exception &E) {
        qWarning("%s: an address finds no node: %s", View, E.what());
        return nullptr;
    }
    if (!node)
        qWarning("%s: an address names no node of the document shown", View);
    return node;
}
