/*
 * Turns the open document's root namespace into a two-level tree: one row per kind of definition,
 * with the definitions below it. Open looks the namespace up in a fixed table, runs one XPath per
 * group, wraps the results in items, sorts them and hands the rows to the model. The model encodes
 * the group in each index, and the delegate paints straight from the items that the view's getItem
 * finds through the model. Selection goes both ways: an address from outside is mapped to the
 * nearest enclosing definition, and the selected row gives back a node, an address or an XPath.
 * Close must empty both the item list and the model, since both hold references to items and
 * through them to the DOM.
 */
#include "Windows/Views/XMLSmartOutline_y.h"

#include "Coloring/XMLColoring_y.h"
#include "Drawing/Colors_y.h"
#include "Windows/BoundViews/XMLDOMNodePainter_y.h"
#include "Windows/Views/XMLOutline_y.h"
#include "XML/XMLDOMAddress_y.h"
#include "XML/XPath_y.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using XMLSmartOutline_y::IyXMLSmartOutlineItem;

namespace {

// Name is the text of the group's row, while Element goes into the XPath. Both are read as
// Latin-1.
struct TySmartOutlineGroup {
    const char *Name;
    const char *Element;
};

// One document type, chosen by the namespace of the root element. The order of Groups is the order
// of the rows in the tree.
struct TySmartOutlineVocabulary {
    const char *NamespaceURI;
    // The root elements whose children are the definitions; none for
    // definitions at any depth.
    std::vector<const char *> Roots;
    std::vector<TySmartOutlineGroup> Groups;
};

// The groups' names are the vocabularies' element names, shown as written.
const TySmartOutlineVocabulary cSmartOutlineVocabularies[] = {
    {"http://relaxng.org/ns/structure/1.0", {}, {{"define", "define"}}},
    {"http://schemas.xmlsoap.org/wsdl/",
     {"definitions"},
     {{"binding", "binding"}, {"message", "message"}, {"portType", "portType"}, {"service", "service"}}},
    {"http://www.w3.org/2001/XMLSchema",
     {"schema"},
     {{"attribute", "attribute"},
      {"attributeGroup", "attributeGroup"},
      {"complexType", "complexType"},
      {"element", "element"},
      {"group", "group"},
      {"notation", "notation"},
      {"simpleType", "simpleType"}}},
    // A stylesheet's root is xsl:stylesheet or its synonym xsl:transform.
    {"http://www.w3.org/1999/XSL/Transform",
     {"stylesheet", "transform"},
     {{"accumulator", "accumulator"},
      {"attribute-set", "attribute-set"},
      {"character-map", "character-map"},
      {"decimal-format", "decimal-format"},
      {"function", "function"},
      {"key", "key"},
      {"mode", "mode"},
      {"output", "output"},
      {"param", "param"},
      {"template", "template"},
      {"use-package", "use-package"},
      {"variable", "variable"}}},
};

// Builds the XPath that finds a group's definitions. The prefix "pre" is not taken from the
// document: Open binds it to the root's namespace, so the path works whatever prefix the document
// uses, or none.
QString GroupXPath(const TySmartOutlineVocabulary &Vocabulary, const TySmartOutlineGroup &Group) {
    const QString element = u"pre:"_qs + QString::fromLatin1(Group.Element);
    // Without roots the search goes to any depth: "define" gives "//pre:define".
    if (Vocabulary.Roots.empty())
        return u"//"_qs + element;
    // One absolute path per allowed root, joined as a union: "function" of a stylesheet gives
    // "/pre:stylesheet/pre:function | /pre:transform/pre:function". Only direct children of the
    // root match, so a variable inside a template is not listed.
    QStringList paths;
    for (const char *root : Vocabulary.Roots)
        paths << u"/pre:"_qs + QString::fromLatin1(root) + u'/' + element;
    return paths.join(u" | ");
}

} // namespace

// --- items --------------------------------------------------------------------------

CyXMLSmartOutlineItem1::CyXMLSmartOutlineItem1(const QString &Name, TyXMLSmartOutline *XMLSmartOutline,
                                               const Ref<IyXMLDOM> &XMLDOM,
                                               const Ref<IXMLDOMXPathList> &XMLDOMXPathList,
                                               const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                                               const QStringList &XPathChildrenNames)
    : _ColorManagerGroup(ColorManager()->getGroups(TyColorGroup::colGroupB)), _Name(Name), _XMLDOM(XMLDOM),
      _XMLDOMXPathList(XMLDOMXPathList), _XMLPrefixMappings(XMLPrefixMappings), _XMLSmartOutline(XMLSmartOutline),
      _XPathChildrenNames(XPathChildrenNames) {}

// A missing result list counts as empty, which keeps callers that loop up to the count away from
// getItems.
int32_t CyXMLSmartOutlineItem1::getCount() { return _XMLDOMXPathList ? _XMLDOMXPathList->getLength() : 0; }

// Makes a new item on each call and keeps none. Index must be below getCount, because the list is
// used here without a check. Open calls this once per definition and stores the result, so that
// the text an item has worked out stays with it.
Ref<IyXMLSmartOutlineItem> CyXMLSmartOutlineItem1::getItems(int32_t Index) {
    return New<CyXMLSmartOutlineItem2>(_XMLSmartOutline, _XMLDOM, _XMLDOMXPathList->getItem(Index), _XMLPrefixMappings,
                                       _XPathChildrenNames);
}

// Runs no XPath yet: the text is worked out at the first getName, which for an outline happens
// while Open sorts.
CyXMLSmartOutlineItem2::CyXMLSmartOutlineItem2(TyXMLSmartOutline *XMLSmartOutline, const Ref<IyXMLDOM> &XMLDOM,
                                               const Ref<IyDOMNode> &XMLDOMNode,
                                               const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                                               const QStringList &XPathNames)
    : _ColorManagerGroup(ColorManager()->getGroups(TyColorGroup::colGroupB)), _XMLDOM(XMLDOM), _XMLDOMNode(XMLDOMNode),
      _XMLPrefixMappings(XMLPrefixMappings), _XMLSmartOutline(XMLSmartOutline), _XPathNames(XPathNames) {}

// Compares the two arguments and ignores the item it is called on as well as the column. The
// result is reduced to its sign because the comparison returns 64 bits and a plain cast to 32
// could lose it.
int32_t CyXMLSmartOutlineItem2::CompareItems(const Ref<IyXMLSmartOutlineItem> &Item1,
                                             const Ref<IyXMLSmartOutlineItem> &Item2, int32_t) {
    const Int64 c = yString::CompareTo(Item1->getName(), Item2->getName());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// An empty _Name means "not worked out yet". That is unambiguous, since the finished text holds at
// least "...".
QString CyXMLSmartOutlineItem2::getName() {
    if (!_Name.isEmpty())
        return _Name;
    const QString none = QStringLiteral("...");
    QStringList parts;
    for (const QString &xpath : _XPathNames) {
        // The XPath is evaluated from the definition element, so "@name" means its own attribute.
        // An attribute that is absent selects nothing and adds no part, whereas one that is
        // present but blank adds "...".
        const Ref<IXMLDOMXPathList> values = _XMLDOM->SelectNodes(_XMLDOMNode, xpath, _XMLPrefixMappings);
        for (int32_t i = 0, n = values ? values->getLength() : 0; i < n; ++i) {
            const Ref<IyDOMNode> node = values->getItem(i);
            QString value = node ? _XMLDOM->GetNodeValue(node) : QString();
            value.remove(u'\n');
            value.remove(u'\r');
            // With the blanks gone from the values, the two between the parts stand out: a
            // template with name "a" and match "b | c" shows "a", two spaces, then "b|c".
            value.remove(u' ');
            parts << (value.isEmpty() ? none : value);
        }
    }
    _Name = parts.isEmpty() ? none : parts.join(u"  ");
    return _Name;
}

// --- rows ---------------------------------------------------------------------------

struct TyXMLSmartOutlineRow {
    // The group itself; its definitions are in Children, already in the order shown.
    Ref<IyXMLSmartOutlineItem> Item;
    std::vector<Ref<IyXMLSmartOutlineItem>> Children;
};

// A read-only model of exactly two levels and one column. It stores no parent pointers: the number
// inside an index is enough to find the way back to the group.
class TyXMLSmartOutlineModel : public QAbstractItemModel {
public:
    using QAbstractItemModel::QAbstractItemModel;

    // Swaps all rows at once. The begin and end calls make attached views drop their indexes,
    // which would otherwise point into the old rows. Qt's selection model is reset without
    // selection signals, so the outline's selection events do not report it.
    void Reset(std::vector<TyXMLSmartOutlineRow> Rows) {
        beginResetModel();
        _Rows = std::move(Rows);
        endResetModel();
    }
    // A definition's index carries its group's row number plus one; a
    // group's carries 0.
    Ref<IyXMLSmartOutlineItem> ItemOf(const QModelIndex &Index) const {
        if (!Index.isValid())
            return nullptr;
        // The id tells the level. For the second definition of the third group the row is 1 and
        // the id 3, which leads to _Rows[2].Children[1]. The group number is not checked against
        // the rows, so an index must not be kept across a Reset.
        const size_t group = Index.internalId();
        if (group == 0)
            return size_t(Index.row()) < _Rows.size() ? _Rows[size_t(Index.row())].Item : nullptr;
        const TyXMLSmartOutlineRow &row = _Rows[group - 1];
        return size_t(Index.row()) < row.Children.size() ? row.Children[size_t(Index.row())] : nullptr;
    }
    QModelIndex index(int Row, int Column, const QModelIndex &Parent) const override {
        if (Column != 0 || Row < 0)
            return {};
        if (!Parent.isValid())
            return size_t(Row) < _Rows.size() ? createIndex(Row, 0, quintptr(0)) : QModelIndex();
        // Only groups have children; a parent with an id other than 0 is a definition and gets
        // none.
        if (Parent.internalId() != 0 || size_t(Row) >= _Rows[size_t(Parent.row())].Children.size())
            return {};
        // The plus one keeps the first group's definitions apart from groups, whose id is 0.
        return createIndex(Row, 0, quintptr(Parent.row() + 1));
    }
    QModelIndex parent(const QModelIndex &Child) const override {
        if (!Child.isValid() || Child.internalId() == 0)
            return {};
        // Undoes the plus one: id 3 gives the group in row 2. The result must equal what index()
        // makes for that group, hence the same column and id 0.
        return createIndex(int(Child.internalId() - 1), 0, quintptr(0));
    }
    int rowCount(const QModelIndex &Parent) const override {
        if (!Parent.isValid())
            return int(_Rows.size());
        // Definitions are leaves, so the view offers no expanding below them.
        if (Parent.internalId() != 0)
            return 0;
        return int(_Rows[size_t(Parent.row())].Children.size());
    }
    int columnCount(const QModelIndex &) const override { return 1; }
    // Serves only the text. Fonts and colours come from the delegate, which takes the item itself
    // rather than these values.
    QVariant data(const QModelIndex &Index, int Role) const override {
        if (Role != Qt::DisplayRole)
            return {};
        const Ref<IyXMLSmartOutlineItem> item = ItemOf(Index);
        return item ? QVariant(item->getName()) : QVariant();
    }

private:
    // Replaced as a whole by Reset and never changed in between, so row numbers stay valid from
    // one Reset to the next.
    std::vector<TyXMLSmartOutlineRow> _Rows;
};

// --- painting -----------------------------------------------------------------------

namespace {

// Draws each row completely by itself, without the base class. An item without a DOM node is a
// group and is drawn as plain bold text; one with a node goes through the XML node painter in the
// colour of a start tag name.
class TyXMLSmartOutlineDelegate : public QStyledItemDelegate {
public:
    explicit TyXMLSmartOutlineDelegate(TyXMLSmartOutline *Outline) : QStyledItemDelegate(Outline), _Outline(Outline) {}

    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override {
        const Ref<IyXMLSmartOutlineItem> item = _Outline->getItem(Index);
        if (!item)
            return;
        const Ref<IyColorManagerGroup> group = _Outline->getColorManagerGroup();
        const bool selected = Option.state & QStyle::State_Selected;
        const bool focused = _Outline->getTreeView()->hasFocus();
        const bool hot = Option.state & QStyle::State_MouseOver;
        // Selection wins over hovering, and hovering over the normal colour. Focus is asked of the
        // tree, so a selected row changes colour when the tree loses focus. The text colour below
        // must follow the same order, or text and background would come from different states.
        const TColor background = selected && focused ? group->getFocusedSelectionBackgroundColor()
                                  : selected          ? group->getUnfocusedSelectionBackgroundColor()
                                  : hot               ? group->getHotBackgroundColor()
                                                      : group->getNormalBackgroundColor();
        const TColor text = selected && focused ? group->getFocusedSelectionTextColor()
                            : selected          ? group->getUnfocusedSelectionTextColor()
                            : hot               ? group->getHotTextColor()
                                                : group->getNormalTextColor();
        // The view uses the same painter for other rows, so font and pen are put back at the end.
        Painter->save();
        Painter->fillRect(Option.rect, ToQColor(background));
        QFont font = Option.font;
        font.setUnderline(false);
        const int32_t textHeight = QFontMetrics(font).height();
        // Centres the text: in a row 20 high with text 16 high it starts 2 below the top.
        const int32_t y = Option.rect.top() + (Option.rect.height() - textHeight) / 2;
        if (!item->getXMLDOMNode()) {
            // A group: its name in bold.
            font.setBold(true);
            Painter->setFont(font);
            Painter->setPen(ToQColor(text));
            // drawText expects the baseline, not the top, so the ascent of the bold font is added.
            Painter->drawText(Option.rect.left(), y + QFontMetrics(font).ascent(), item->getName());
        } else {
            Painter->setFont(font);
            TyXMLDOMNodePainterOptions options;
            CyXMLDOMNodePainter2 painter(Painter, _Outline->getTreeView()->viewport()->width(),
                                         item->getColorManagerGroup(), options, true, XMLColoring());
            int32_t x = Option.rect.left();
            painter.PaintLiteralText(x, y, XMLColoring()->getStartTagNameWithPrefix(), item->getName(), {}, false, {});
        }
        Painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override {
        QFont font = Option.font;
        const Ref<IyXMLSmartOutlineItem> item = _Outline->getItem(Index);
        if (item && !item->getXMLDOMNode())
            font.setBold(true);
        // Measured with the unbolded font for groups too, since the tree is set to uniform row
        // heights and takes one height for all rows. A font height of 14 gives 18, one of 20 gives
        // 22. Only the width depends on the bold font.
        const int32_t height = std::max(16, QFontMetrics(Option.font).height()) + 2;
        return {item ? QFontMetrics(font).horizontalAdvance(item->getName()) + 2 : 0, height};
    }

private:
    // Not owned. The outline is also the delegate's parent, so it outlives the delegate.
    TyXMLSmartOutline *_Outline;
};

} // namespace

// --- the view -----------------------------------------------------------------------

TyXMLSmartOutline::TyXMLSmartOutline(QWidget *Owner)
    : QWidget(Owner), _Tree(new TVirtualStringTreeEx(this)), _Model(new TyXMLSmartOutlineModel(this)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_Tree);
    // Must come before the connections below: setModel gives the view a new selection model, and
    // connections to an earlier one would not report anything.
    _Tree->setModel(_Model);
    // A view does not take ownership of its delegate; this one belongs to the outline as its
    // child.
    _Tree->setItemDelegate(new TyXMLSmartOutlineDelegate(this));
    _Tree->setHeaderHidden(true);
    _Tree->setFrameShape(QFrame::NoFrame);
    _Tree->setUniformRowHeights(true);
    _Tree->setSelectionMode(QAbstractItemView::SingleSelection);
    _Tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    _Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Leaves the double click to OnDblClick alone, without opening or closing a group at the same
    // time.
    _Tree->setExpandsOnDoubleClick(false);
    _Tree->setMouseTracking(true);
    // Asks for the colour at each call instead of keeping a copy.
    _Tree->ViewportBackground = [this] { return getColorManagerGroup()->getNormalBackgroundColor(); };
    _Tree->ApplyViewportBackground();
    // Runs for selections made in code as well, such as by SelectNodeByXMLAddressWithoutText, so a
    // handler that moves the editor in turn has to expect that. The handlers are tested first
    // because calling an empty std::function throws.
    connect(_Tree->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (OnSelectionChanged)
            OnSelectionChanged(this);
    });
    connect(_Tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        // Qt tells of a change of the current row once it happened: both
        // events come then, the asking one first; a change is always allowed.
        if (OnFocusChanging)
            OnFocusChanging(this);
        if (OnFocusChanged)
            OnFocusChanged(this);
    });
    connect(_Tree, &QTreeView::doubleClicked, this, [this] {
        if (OnDblClick)
            OnDblClick(this);
    });
}

// The tree and the model are children of this widget and are deleted by Qt.
TyXMLSmartOutline::~TyXMLSmartOutline() = default;

Ref<IyColorManagerGroup> TyXMLSmartOutline::getColorManagerGroup() const {
    return ColorManager()->getGroups(TyColorGroup::colGroupB);
}

Ref<IyXMLSmartOutlineItem> TyXMLSmartOutline::getItem(const QModelIndex &Node) const { return _Model->ItemOf(Node); }

// Safe to call when nothing is open. The model is reset too, because its rows hold their own
// references to the items.
void TyXMLSmartOutline::Close() {
    _Items.clear();
    _XMLDOM = nullptr;
    _XMLDOMDocument = nullptr;
    _XMLPrefixMappings = nullptr;
    _Model->Reset({});
}

// A missing document, or one without a root element, leaves the outline closed and empty. A root
// in a namespace outside the table also shows no rows, but the document counts as open.
void TyXMLSmartOutline::Open(const Ref<IyDOMDocument> &XMLDOMDocument) {
    Close();
    const Ref<IyDOMElement> root = XMLDOMDocument ? XMLDOMDocument->getDocumentElement() : nullptr;
    if (!root)
        return;
    _XMLDOM = XMLDOM()->GetXMLDOM(XMLDOMDocument);
    _XMLDOMDocument = XMLDOMDocument;
    _XMLPrefixMappings = New<CyXMLPrefixMappings>();
    const QString uri = root->getNamespaceURI();
    // Has to be set before the first SelectNodes below, as each group XPath uses this prefix.
    _XMLPrefixMappings->setNamespaceURIByPrefix(u"pre"_qs, uri);
    for (const TySmartOutlineVocabulary &vocabulary : cSmartOutlineVocabularies) {
        if (uri != QLatin1String(vocabulary.NamespaceURI))
            continue;
        for (const TySmartOutlineGroup &group : vocabulary.Groups) {
            const Ref<IXMLDOMXPathList> list = _XMLDOM->SelectNodes(XMLDOMDocument, GroupXPath(vocabulary, group),
                                                                    _XMLPrefixMappings);
            // The XPaths for a definition's text, in the order shown. Templates get a second one
            // because many have a match pattern and no name.
            QStringList names{u"@name"_qs};
            if (QLatin1String(group.Element) == u"template" &&
                QLatin1String(vocabulary.NamespaceURI) == u"http://www.w3.org/1999/XSL/Transform")
                names << u"@match"_qs;
            const Ref<IyXMLSmartOutlineItem> item = New<CyXMLSmartOutlineItem1>(
                yString::FirstCharToLower(QString::fromLatin1(group.Name)), this, _XMLDOM, list, _XMLPrefixMappings,
                names);
            // Groups without definitions get no row.
            if (item->getCount() > 0)
                _Items.push_back(item);
        }
    }
    // Groups in table order; definitions by their texts, equal texts in
    // document order.
    std::vector<TyXMLSmartOutlineRow> rows;
    for (const Ref<IyXMLSmartOutlineItem> &group : _Items) {
        TyXMLSmartOutlineRow row{group, {}};
        for (int32_t i = 0; i < group->getCount(); ++i)
            row.Children.push_back(group->getItems(i));
        // Only definitions may be sorted this way: a group's CompareItems returns -1 whatever it
        // is given, which is no valid ordering for a sort.
        std::stable_sort(row.Children.begin(), row.Children.end(),
                         [](const Ref<IyXMLSmartOutlineItem> &A, const Ref<IyXMLSmartOutlineItem> &B) {
                             return A->CompareItems(A, B, -1) < 0;
                         });
        rows.push_back(std::move(row));
    }
    _Model->Reset(std::move(rows));
    _Tree->expandAll();
}

void TyXMLSmartOutline::SelectNodeByXMLAddressWithoutText(const Ref<IyXMLAddress> &XMLAddressWithoutText) {
    // With nothing open or no rows the call has no effect, not even on the selection.
    if (!_XMLDOMDocument || !XMLAddressWithoutText || _Model->rowCount(QModelIndex()) == 0)
        return;
    const Ref<IyDOMNode> node = FindShownNodeByXMLAddress(_XMLDOMDocument, XMLAddressWithoutText, "Smart outline");
    if (!node)
        return;
    // clearSelection leaves the current row as it is, so that is dropped separately.
    const auto clear = [this] {
        _Tree->clearSelection();
        _Tree->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    };
    if (!node->getParentNode()) {
        clear();
        return;
    }
    // Walks from the node up through its ancestors, so the innermost definition wins where
    // definitions are nested. For a sequence inside a global complexType the first round matches
    // nothing and the second finds the complexType. Each step compares against every definition
    // until one matches.
    for (Ref<IyDOMNode> n = node; n; n = n->getParentNode())
        for (int g = 0, groups = _Model->rowCount(QModelIndex()); g < groups; ++g) {
            const QModelIndex group = _Model->index(g, 0, QModelIndex());
            for (int d = 0, n2 = _Model->rowCount(group); d < n2; ++d) {
                const QModelIndex definition = _Model->index(d, 0, group);
                if (_XMLDOM->AreSame(_Model->ItemOf(definition)->getXMLDOMNode(), n)) {
                    _Tree->selectionModel()->setCurrentIndex(definition, QItemSelectionModel::ClearAndSelect);
                    _Tree->scrollTo(definition);
                    return;
                }
            }
        }
    // Reached for nodes outside every definition, such as the root element of a schema.
    clear();
}

Ref<IyDOMNode> TyXMLSmartOutline::getSelectedXMLDOMNode() const {
    const QModelIndexList rows = _Tree->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return nullptr;
    const Ref<IyXMLSmartOutlineItem> item = _Model->ItemOf(rows.first());
    return item ? item->getXMLDOMNode() : nullptr;
}

// Returns an address in every case. A selected group has no node and so gets the fallback too.
Ref<IyXMLAddress> TyXMLSmartOutline::getXMLAddressWithTextOfSelectedXMLDOMNode() const {
    if (const Ref<IyDOMNode> node = getSelectedXMLDOMNode())
        return CreateXMLAddressOfNode(node);
    const Ref<IyFastIntegerList> path = New<CyFastIntegerList>();
    path->InsertAtEnd(0);
    return New<CyXMLAddress>(path, false, false, false);
}

// Empty when nothing or a group is selected.
QString TyXMLSmartOutline::getXPathOfSelectedXMLDOMNode(const QString &PrefixDefaultNamespace) const {
    const Ref<IyDOMNode> node = getSelectedXMLDOMNode();
    return node ? GetXPathOfNode(node, PrefixDefaultNamespace) : QString();
}

void TyXMLSmartOutline::changeEvent(QEvent *Event) {
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::FontChange) {
        _Tree->setFont(font());
        // The local reference is needed: Open takes its argument by reference and closes first,
        // which sets _XMLDOMDocument to null. Passing the member itself would leave Open with no
        // document. The rebuild also drops the selection.
        if (const Ref<IyDOMDocument> document = _XMLDOMDocument)
            Open(document);
    }
}
