#include "Windows/Views/XMLElementInspector_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Coloring/ColorManager_y.h"
#include "Coloring/XMLColoring_y.h"
#include "Controls/EditLink_y.h"
#include "Drawing/Colors_y.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using namespace XMLElementWithAttributes_y;

namespace {
const ResourceString SName("XMLElementInspector_y", "Name");
const ResourceString SValue("XMLElementInspector_y", "Value");

bool IsRefusedInValue(QChar C) { return C == u'"' || C == u'\'' || C == u'<' || C == u'>'; }

QStringList EnumeratedValues(const Ref<IyXMLAttribute> &Row) {
    QStringList values;
    const Ref<IyXMLAttributeValueEnumeration> enumeration = Row->getValueEnumeration();
    for (int32_t i = 0, n = enumeration ? enumeration->getCount() : 0; i < n; ++i)
        values << enumeration->getValues(i);
    return values;
}

// Whether B shows as A does: every row's name, value, default, source, use
// and the values offered for an empty one.
bool ShowSame(const Ref<IyXMLAttributes> &A, const Ref<IyXMLAttributes> &B) {
    if (!A || !B || A->getCount() != B->getCount())
        return false;
    for (int32_t i = 0; i < A->getCount(); ++i) {
        const Ref<IyXMLAttribute> a = A->getAttributes(i), b = B->getAttributes(i);
        if (a->getName() != b->getName() || a->getValue() != b->getValue() ||
            a->getDefaultValue() != b->getDefaultValue() || a->getSource() != b->getSource() ||
            a->getUse() != b->getUse() || EnumeratedValues(a) != EnumeratedValues(b))
            return false;
    }
    return true;
}
} // namespace

class TyXMLElementInspectorModel : public QAbstractTableModel {
public:
    explicit TyXMLElementInspectorModel(TyXMLElementInspector *Grid) : QAbstractTableModel(Grid), _Grid(Grid) {}

    void Reset(const Ref<IyXMLAttributes> &Rows, bool Columns) {
        beginResetModel();
        _Rows = Rows;
        _Columns = Columns;
        endResetModel();
    }
    int rowCount(const QModelIndex &Parent) const override {
        return Parent.isValid() || !_Rows ? 0 : _Rows->getCount();
    }
    int columnCount(const QModelIndex &Parent) const override { return Parent.isValid() || !_Columns ? 0 : 2; }
    Qt::ItemFlags flags(const QModelIndex &Index) const override {
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
        if (Index.column() == 1 && !_Grid->getIsReadOnly() && _Rows &&
            _Rows->getAttributes(Index.row())->getUse() != TyAttributeUse::useFixed)
            flags |= Qt::ItemIsEditable;
        return flags;
    }
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override {
        if (Orientation == Qt::Horizontal && Role == Qt::DisplayRole)
            return Section == 0 ? SName.get() : SValue.get();
        return {};
    }
    QVariant data(const QModelIndex &Index, int Role) const override {
        if (!_Rows || !Index.isValid())
            return {};
        const Ref<IyXMLAttribute> row = _Rows->getAttributes(Index.row());
        const bool name = Index.column() == 0;
        const Ref<IyXMLColoring> coloring = XMLColoring();
        switch (Role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return name ? row->getName() : row->getValue();
        case Qt::FontRole: {
            QFont font = _Grid->font();
            if (name) {
                if (!row->getSource().contains(TyXMLAttributeSource::srcXML))
                    font.setItalic(true);
                else if (row->getUse() == TyAttributeUse::useMandatory)
                    font.setBold(true);
            } else {
                font.setUnderline(row->getValue() == row->getDefaultValue());
            }
            return font;
        }
        case Qt::ForegroundRole: {
            if (name && !row->getSource().contains(TyXMLAttributeSource::srcXML))
                return ToQColor(coloring->getText()->getForegroundColor());
            const TyItemMarkup item = name ? coloring->getStartTagAttributeName()
                                           : coloring->getStartTagAttributeValue();
            return ToQColor(item->getForegroundColor());
        }
        default:
            return {};
        }
    }
    bool setData(const QModelIndex &Index, const QVariant &Value, int Role) override {
        if (Role != Qt::EditRole || Index.column() != 1 || !_Rows)
            return false;
        const QString text = Value.toString();
        if (text == _Rows->getAttributes(Index.row())->getValue())
            return false;
        _Grid->CommitValue(Index.row(), text);
        return true;
    }
    Ref<IyXMLAttributes> Rows() const { return _Rows; }
    // Rows that show exactly as those shown: taken without a reset, so the
    // grid is neither laid out nor painted again.
    void Keep(const Ref<IyXMLAttributes> &Rows) { _Rows = Rows; }
    // The rows of the same element after its own edit: only values change,
    // so an open editor keeps its cell.
    void Update(const Ref<IyXMLAttributes> &Rows) {
        if (!Rows || !_Rows || Rows->getCount() != _Rows->getCount()) {
            Reset(Rows, _Columns);
            return;
        }
        _Rows = Rows;
        if (_Rows->getCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(_Rows->getCount() - 1, 1));
    }

private:
    TyXMLElementInspector *_Grid;
    Ref<IyXMLAttributes> _Rows;
    bool _Columns = false;
};

namespace {

// Paints a cell as the model says, then the hints of an empty value.
class TyXMLElementInspectorDelegate : public TyVirtualTreeEditDelegate {
public:
    TyXMLElementInspectorDelegate(TVirtualStringTreeEx *Tree, TyXMLElementInspector *Grid)
        : TyVirtualTreeEditDelegate(Tree), _Grid(Grid) {}
    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override {
        TyVirtualTreeEditDelegate::paint(Painter, Option, Index);
        if (Index.column() != 1)
            return;
        const Ref<IyXMLAttribute> row = _Grid->getAttributes(Index.row());
        if (!row || !row->getValue().isEmpty())
            return;
        const Ref<IyXMLAttributeValueEnumeration> values = row->getValueEnumeration();
        QStringList parts;
        if (values->getCount() > 5)
            parts << QStringLiteral("...");
        else
            for (int32_t i = 0; i < values->getCount(); ++i)
                parts << values->getValues(i);
        if (parts.isEmpty() && !row->getDefaultValue().isEmpty())
            parts << row->getDefaultValue();
        if (parts.isEmpty())
            return;
        Painter->save();
        QFont font = Option.font;
        font.setItalic(true);
        Painter->setPen(ToQColor(XMLColoring()->getText()->getForegroundColor()));
        int32_t x = Option.rect.left() + 2;
        for (int i = 0; i < parts.size(); ++i) {
            QFont partFont = font;
            partFont.setUnderline(parts[i] == row->getDefaultValue());
            Painter->setFont(partFont);
            const QString text = i + 1 < parts.size() ? parts[i] + u", "_qs : parts[i];
            Painter->drawText(QRect(x, Option.rect.top() + 1, Option.rect.right() - x, Option.rect.height() - 1),
                              Qt::AlignLeft | Qt::AlignVCenter, text);
            x += QFontMetrics(partFont).horizontalAdvance(text);
        }
        Painter->restore();
    }

private:
    TyXMLElementInspector *_Grid;
};

} // namespace

TyXMLElementInspector::TyXMLElementInspector(QWidget *Owner)
    : QWidget(Owner), _Tree(new TVirtualStringTreeEx(this)), _Model(new TyXMLElementInspectorModel(this)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_Tree);
    _Tree->setModel(_Model);
    _Tree->setItemDelegate(new TyXMLElementInspectorDelegate(_Tree, this));
    _Tree->setRootIsDecorated(false);
    _Tree->setFrameShape(QFrame::NoFrame);
    _Tree->setUniformRowHeights(true);
    _Tree->setAllColumnsShowFocus(false);
    _Tree->header()->setSectionsMovable(false);
    _Tree->header()->setSectionsClickable(false);
    _Tree->header()->setStretchLastSection(true);
    _Tree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    _Tree->OnCreateEditor = [](TVirtualStringTreeEx *, const QModelIndex &, int32_t) -> Ref<IyCellEditLink> {
        const Ref<CyEditWEditLink> link = New<CyEditWEditLink>(TyColorGroup::colGroupB, false, true);
        link->setOnFilter([](QObject *, int32_t, QChar Ch, bool &Accept) { Accept = !IsRefusedInValue(Ch); });
        return link;
    };
    connect(_Tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (OnFocusChanged)
            OnFocusChanged(this);
    });
}

TyXMLElementInspector::~TyXMLElementInspector() = default;

void TyXMLElementInspector::Open(const Ref<IyXMLElementWithAttributes> &XMLElementWithAttributes) {
    QString focused;
    if (const QModelIndex current = _Tree->currentIndex(); current.isValid())
        if (const Ref<IyXMLAttribute> row = getAttributes(current.row()))
            focused = row->getName();
    const bool hadColumns = _Model->columnCount(QModelIndex()) > 0;
    _XMLElementWithAttributes = XMLElementWithAttributes;
    const Ref<IyXMLAttributes> rows = XMLElementWithAttributes ? XMLElementWithAttributes->getAttributes() : nullptr;
    // A pass after an edit elsewhere brings the same rows again: kept, the
    // focused row and an open editor stay as they are.
    if (hadColumns && ShowSame(_Model->Rows(), rows)) {
        _Model->Keep(rows);
        return;
    }
    _Model->Reset(rows, true);
    if (!hadColumns)
        _Tree->header()->resizeSection(0, width() / 2);
    if (!focused.isEmpty() && rows)
        if (const int32_t index = rows->IndexOf(focused); index >= 0)
            _Tree->selectionModel()->setCurrentIndex(_Model->index(index, 0),
                                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TyXMLElementInspector::Close() {
    _XMLElementWithAttributes = nullptr;
    _Model->Reset(nullptr, false);
}

QPoint TyXMLElementInspector::getPosition() const {
    return _XMLElementWithAttributes ? _XMLElementWithAttributes->getPosition() : QPoint(-1, -1);
}

Ref<IyXMLAttribute> TyXMLElementInspector::getAttributes(int32_t Row) const {
    const Ref<IyXMLAttributes> rows = _Model->Rows();
    if (!rows || Row < 0 || Row >= rows->getCount())
        return nullptr;
    return rows->getAttributes(Row);
}

bool TyXMLElementInspector::getFocused() const { return _Tree->hasFocus() || _Tree->getIsEditing(); }

void TyXMLElementInspector::CommitValue(int32_t Row, const QString &Text) {
    const Ref<IyXMLAttribute> row = getAttributes(Row);
    if (!row || !_XMLElementWithAttributes || _IsReadOnly || row->getUse() == TyAttributeUse::useFixed)
        return;
    const QString name = row->getName();
    _XMLElementWithAttributes->AppendAttribute(name, Text);
    // The model read its element again: show its rows.
    _Model->Update(_XMLElementWithAttributes->getAttributes());
    if (OnAttributeChanged)
        OnAttributeChanged(this, name, Text);
}

void TyXMLElementInspector::changeEvent(QEvent *Event) {
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::FontChange) {
        _Tree->setFont(font());
        if (const Ref<IyXMLElementWithAttributes> model = _XMLElementWithAttributes) {
            Close();
            Open(model);
        }
    }
}

void TyXMLElementInspector::resizeEvent(QResizeEvent *Event) { QWidget::resizeEvent(Event); }
