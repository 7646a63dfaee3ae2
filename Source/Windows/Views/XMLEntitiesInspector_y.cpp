/*
 * Merges the five predefined entities with those of a grammar into a sorted map and shows it as a
 * two-column table. Open compares the map with the model's rows and resets the model only on a
 * difference, putting the current row back by name. Close takes away rows, columns and grammar. A
 * font change runs both in turn, and a double click in the tree reaches the owner through an event
 * filter and a callback.
 */
#include "Windows/Views/XMLEntitiesInspector_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Coloring/XMLColoring_y.h"
#include "Drawing/Colors_y.h"
#include "XMLSyntax/XMLDatatypes_y.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {
const ResourceString SEntityName("XMLEntitiesInspector_y", "Name");
const ResourceString SEntityValue("XMLEntitiesInspector_y", "Value");

// Decides the colour only: a name listed here is painted in the text colour even when the grammar
// declares it with a value of its own.
bool IsPredefinedEntity(const QString &Name) {
    return Name == u"amp" || Name == u"apos" || Name == u"gt" || Name == u"lt" || Name == u"quot";
}
} // namespace

class TyXMLEntitiesInspectorModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Rows can be compared pairwise because Reset copies them from such a map, in the same order.
    // Lists of different length are unequal: five rows against six entities give false. The
    // Columns flag tells a closed grid from an open one without rows.
    bool Shows(const std::map<QString, QString> &Entities, bool Columns) const {
        return Columns == _Columns &&
               std::equal(_Rows.begin(), _Rows.end(), Entities.begin(), Entities.end(),
                          [](const auto &A, const auto &B) { return A.first == B.first && A.second == B.second; });
    }
    void Reset(const std::map<QString, QString> &Entities, bool Columns) {
        // Rows and the column flag change inside one reset, so the view never sees one without the
        // other. The reset drops the current index and the selection, which is why Open restores
        // them.
        beginResetModel();
        _Rows.assign(Entities.begin(), Entities.end());
        _Columns = Columns;
        endResetModel();
    }
    int rowCount(const QModelIndex &Parent) const override { return Parent.isValid() ? 0 : int(_Rows.size()); }
    int columnCount(const QModelIndex &Parent) const override { return Parent.isValid() || !_Columns ? 0 : 2; }
    Qt::ItemFlags flags(const QModelIndex &) const override {
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    }
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override {
        if (Orientation == Qt::Horizontal && Role == Qt::DisplayRole)
            return Section == 0 ? SEntityName.get() : SEntityValue.get();
        return {};
    }
    QVariant data(const QModelIndex &Index, int Role) const override {
        // An index past the rows gives an empty value instead of reading outside the vector.
        if (!Index.isValid() || size_t(Index.row()) >= _Rows.size())
            return {};
        const auto &[name, value] = _Rows[size_t(Index.row())];
        if (Role == Qt::DisplayRole)
            return Index.column() == 0 ? name : value;
        if (Role == Qt::ForegroundRole) {
            const Ref<IyXMLColoring> coloring = XMLColoring();
            return ToQColor(
                (IsPredefinedEntity(name) ? coloring->getText() : coloring->getEntity())->getForegroundColor());
        }
        return {};
    }
    // Row -1, which an invalid current index reports, gives an empty string; Open relies on that
    // when nothing is current.
    QString Name(int Row) const {
        return Row >= 0 && size_t(Row) < _Rows.size() ? _Rows[size_t(Row)].first : QString();
    }
    QString Value(int Row) const {
        return Row >= 0 && size_t(Row) < _Rows.size() ? _Rows[size_t(Row)].second : QString();
    }
    int IndexOf(const QString &Name) const {
        for (size_t i = 0; i < _Rows.size(); ++i)
            if (_Rows[i].first == Name)
                return int(i);
        return -1;
    }

private:
    std::vector<std::pair<QString, QString>> _Rows;
    bool _Columns = false;
};

TyXMLEntitiesInspector::TyXMLEntitiesInspector(QWidget *Owner)
    : QWidget(Owner), _Tree(new TVirtualStringTreeEx(this)), _Model(new TyXMLEntitiesInspectorModel(this)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_Tree);
    _Tree->setModel(_Model);
    _Tree->setRootIsDecorated(false);
    _Tree->setFrameShape(QFrame::NoFrame);
    _Tree->setUniformRowHeights(true);
    _Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _Tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    _Tree->setSelectionMode(QAbstractItemView::SingleSelection);
    _Tree->setExpandsOnDoubleClick(false);
    _Tree->header()->setSectionsMovable(false);
    _Tree->header()->setSectionsClickable(false);
    _Tree->header()->setStretchLastSection(true);
    // Mouse events of an item view arrive at its viewport, not at the view itself, so the filter
    // has to sit there.
    _Tree->viewport()->installEventFilter(this);
}

TyXMLEntitiesInspector::~TyXMLEntitiesInspector() = default;

void TyXMLEntitiesInspector::Open(const Ref<IyXMLSyntax> &XMLSyntax) {
    // Taken before the reset loses it, and by name, because an added or removed entity shifts the
    // row numbers.
    const QString focused = _Model->Name(_Tree->currentIndex().row());
    const bool hadColumns = _Model->columnCount(QModelIndex()) > 0;
    // Sorted by name, ordinal; a later row of a name overwrites the earlier.
    std::map<QString, QString> entities;
    if (XMLSyntax) {
        entities = {{u"amp"_qs, u"&"_qs},
                    {u"apos"_qs, u"'"_qs},
                    {u"gt"_qs, u">"_qs},
                    {u"lt"_qs, u"<"_qs},
                    {u"quot"_qs, u"\""_qs}};
        // Entries without an entity or a name are skipped. The key is the local name, so a
        // declared "lt" replaces the predefined value, and two entities with the same local name
        // share one row.
        if (const Ref<IyXMLEntities> declared = XMLSyntax->getGlobalEntities())
            for (int32_t i = 0; i < declared->getCount(); ++i)
                if (const Ref<IyXMLEntity> entity = declared->getEntities(i))
                    if (const Ref<IyXMLUniversalNameOrType> name = entity->getName())
                        entities[name->getLocalName()] = entity->getValue();
    }
    // Stored ahead of the early return: an equal list may come from another grammar object, and
    // changeEvent reopens with the one kept here.
    _XMLSyntax = XMLSyntax;
    // The same entities as shown (every pass after an edit brings them):
    // not laid out and painted again.
    if (_Model->Shows(entities, true))
        return;
    _Model->Reset(entities, true);
    // Only the step from no columns to two sets the width, for example 100 in a grid 300 wide.
    // Later resets leave the column as it is.
    if (!hadColumns)
        _Tree->header()->resizeSection(0, width() / 3);
    if (!focused.isEmpty())
        if (const int row = _Model->IndexOf(focused); row >= 0)
            _Tree->selectionModel()->setCurrentIndex(_Model->index(row, 0),
                                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TyXMLEntitiesInspector::Close() {
    // Let go even when the grid is already empty; the test below only spares a needless reset.
    _XMLSyntax = nullptr;
    if (!_Model->Shows({}, false))
        _Model->Reset({}, false);
}

QString TyXMLEntitiesInspector::getSelectedName() const {
    const QModelIndexList rows = _Tree->selectionModel()->selectedRows();
    return rows.isEmpty() ? QString() : _Model->Name(rows.first().row());
}

QString TyXMLEntitiesInspector::getSelectedValue() const {
    const QModelIndexList rows = _Tree->selectionModel()->selectedRows();
    return rows.isEmpty() ? QString() : _Model->Value(rows.first().row());
}

void TyXMLEntitiesInspector::changeEvent(QEvent *Event) {
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::FontChange) {
        _Tree->setFont(font());
        // The local reference keeps the grammar alive while Close clears the member. Close has to
        // come first, since Open returns early when the list is unchanged. As the columns go in
        // between, the first one returns to a third of the width and the current row is not
        // restored.
        if (const Ref<IyXMLSyntax> syntax = _XMLSyntax) {
            Close();
            Open(syntax);
        }
    }
}

bool TyXMLEntitiesInspector::eventFilter(QObject *Watched, QEvent *Event) {
    // The callback runs before the tree handles the click. The event is not consumed, so the tree
    // still gets it afterwards.
    if (Watched == _Tree->viewport() && Event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent *>(Event)->button() == Qt::LeftButton && OnLeftButtonDoubleClick)
        OnLeftButtonDoubleClick(this);
    return QWidget::eventFilter(Watched, Event);
}
