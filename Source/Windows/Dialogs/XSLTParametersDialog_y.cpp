#include "Windows/Dialogs/XSLTParametersDialog_y.h"
#include "Windows/Dialogs/DialogMadeOnce_y.h"

#include "Collections/Fast/FastDictionary_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Coloring/XMLColoring_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/EditW_y.h"
#include "Drawing/Colors_y.h"
#include "Syntax/XPath31TextPainter_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "XMLProcessor/XSLTExpert_y.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const ResourceString SParametersCaption("XSLTParametersDialog_y", "XSLT Parameters");
const ResourceString SParametersName("XSLTParametersDialog_y", "Name");
const ResourceString SParametersValue("XSLTParametersDialog_y", "Value");
const ResourceString SParametersOK("XSLTParametersDialog_y", "OK");
const ResourceString SParametersCancel("XSLTParametersDialog_y", "Cancel");

QPointer<TyXSLTParametersDialog> XSLTParametersDialog;

// The grid, telling whether a cell is being edited; the names take half
// its width.
class TyXSLTParametersGrid : public QTableWidget {
public:
    TyXSLTParametersGrid(int Rows, int Columns, QWidget *Owner) : QTableWidget(Rows, Columns, Owner) {}
    bool IsEditing() const { return state() == EditingState; }
    // Ends the edit of the current cell, keeping or dropping what was typed.
    void EndEdit(bool Keep) {
        if (!IsEditing())
            return;
        if (Keep) {
            // Leaving the cell commits it.
            setCurrentCell(currentRow(), 0);
            return;
        }
        QWidget *editor = QApplication::focusWidget();
        if (editor && isAncestorOf(editor))
            closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }

protected:
    void resizeEvent(QResizeEvent *Event) override {
        QTableWidget::resizeEvent(Event);
        setColumnWidth(0, std::max(40, viewport()->width() / 2));
    }
};
// Draws Text in Rect, centred vertically, in the colours and styles the
// painter marks for each character.
void DrawMarkedText(QPainter *Painter, const QRect &Rect, const QFont &Font, const QString &Text, IyTextPainter &Marks,
                    TColor Plain) {
    const int32_t count = int32_t(Text.size());
    TyArrayOfColor backgrounds(size_t(count) + 1, Plain), foregrounds(size_t(count) + 1, Plain);
    TyArrayOfFontStyles styles(size_t(count) + 1);
    Marks.PaintText(Text, backgrounds, foregrounds, styles);
    int x = Rect.left();
    for (int32_t start = 0; start < count && x < Rect.right();) {
        int32_t end = start + 1;
        while (end < count && foregrounds[size_t(end)] == foregrounds[size_t(start)] &&
               styles[size_t(end)] == styles[size_t(start)])
            ++end;
        QFont font = Font;
        font.setBold(styles[size_t(start)].contains(TFontStyle::fsBold));
        font.setItalic(styles[size_t(start)].contains(TFontStyle::fsItalic));
        font.setUnderline(styles[size_t(start)].contains(TFontStyle::fsUnderline));
        const QString run = Text.mid(start, end - start);
        Painter->setFont(font);
        Painter->setPen(ToQColor(foregrounds[size_t(start)]));
        Painter->drawText(QRect(x, Rect.top(), Rect.right() - x, Rect.height()), Qt::AlignLeft | Qt::AlignVCenter, run);
        x += QFontMetrics(font).horizontalAdvance(run);
        start = end;
    }
}

// A parameter's name in the colour of attribute values, a value as an
// XPath expression; one that keeps its declared default in the plain-text
// colour, italic. Values are typed in the program's edit, coloured as XPath.
class TyXSLTParametersDelegate : public QStyledItemDelegate {
public:
    TyXSLTParametersDelegate(TyXSLTParametersInspector *Inspector)
        : QStyledItemDelegate(Inspector), _Inspector(Inspector) {}

    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override {
        QStyleOptionViewItem cell = Option;
        initStyleOption(&cell, Index);
        const QString text = cell.text;
        cell.text.clear();
        const QWidget *owner = Option.widget;
        (owner ? owner->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &cell, Painter, owner);
        const Ref<IyXSLTParameters> parameters = _Inspector->getXSLTParameters();
        if (!parameters || Index.row() >= parameters->getCount())
            return;
        const bool byDefault = parameters->getIsDefaultValues(Index.row());
        const Ref<IyXMLColoring> coloring = XMLColoring();
        const TColor plain = coloring->getText()->getForegroundColor();
        const QRect rect = Option.rect.adjusted(3, 0, -2, 0);
        Painter->save();
        if (byDefault || Index.column() == 0 || Option.state.testFlag(QStyle::State_Selected)) {
            QFont font = Option.font;
            font.setItalic(byDefault);
            Painter->setFont(font);
            Painter->setPen(
                Option.state.testFlag(QStyle::State_Selected)
                    ? Option.palette.color(QPalette::HighlightedText)
                    : ToQColor(byDefault ? plain : coloring->getStartTagAttributeValue()->getForegroundColor()));
            Painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text);
        } else {
            CyXPath31TextPainter xpath(false);
            DrawMarkedText(Painter, rect, Option.font, text, xpath, plain);
        }
        Painter->restore();
    }

    QWidget *createEditor(QWidget *Parent, const QStyleOptionViewItem &, const QModelIndex &) const override {
        auto *edit = new TEditW(Parent);
        edit->setObjectName(QStringLiteral("XSLTParameterValueEditW"));
        edit->setUseAnimation(false);
        const Ref<IyTextPainters> painters = edit->getTextPainters();
        painters->Clear();
        painters->Append(New<CyEditWBackgroundPainter>(edit));
        painters->Append(New<CyXPath31TextPainter>(false));
        painters->Append(New<CyEditWSelectionPainter>(edit));
        painters->Append(New<CyEditWWavyUnderlinePainter>(edit));
        return edit;
    }
    void setEditorData(QWidget *Editor, const QModelIndex &Index) const override {
        auto *edit = static_cast<TEditW *>(Editor);
        edit->setText(Index.data(Qt::EditRole).toString());
        edit->SelectAll();
    }
    void setModelData(QWidget *Editor, QAbstractItemModel *Model, const QModelIndex &Index) const override {
        Model->setData(Index, static_cast<TEditW *>(Editor)->getText(), Qt::EditRole);
    }
    void updateEditorGeometry(QWidget *Editor, const QStyleOptionViewItem &Option, const QModelIndex &) const override {
        Editor->setGeometry(Option.rect);
    }

private:
    TyXSLTParametersInspector *_Inspector;
};

} // namespace

TyXSLTParametersInspector::TyXSLTParametersInspector(QWidget *Owner) : QWidget(Owner) {
    setObjectName(QStringLiteral("XSLTParametersInspector"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _TreeView = new TyXSLTParametersGrid(0, 2, this);
    _TreeView->setObjectName(QStringLiteral("XSLTParametersTreeView"));
    _TreeView->setHorizontalHeaderLabels({SParametersName.get(), SParametersValue.get()});
    _TreeView->setItemDelegate(new TyXSLTParametersDelegate(this));
    _TreeView->horizontalHeader()->setStretchLastSection(true);
    _TreeView->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    _TreeView->verticalHeader()->setVisible(false);
    _TreeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    _TreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    _TreeView->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    layout->addWidget(_TreeView);
    connect(_TreeView, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *Item) {
        if (!_Loading && Item->column() == 1)
            NewText(Item->row(), Item->text());
    });
    connect(_TreeView, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        if (OnLeftButtonDoubleClick)
            OnLeftButtonDoubleClick();
    });
}

void TyXSLTParametersInspector::Open(const Ref<IyURL> &XSLTURL, const QString &OldParameters) {
    _XSLTParameters = New<CyXSLTParameters>();
    _XSLTURL = XSLTURL;
    if (XSLTURL) {
        try {
            const Ref<IyXSLTElementDictionary> declared = New<CyFastObjectDictionary<IyXSLTElement>>();
            New<CyXSLTExpertInFiles>()->CollectParameterClarkNames(XSLTURL, declared);
            _XSLTParameters->AddForcedFromXSLT(declared);
        } catch (const std::exception &) {
            // A stylesheet that cannot be read declares nothing: the given
            // values are shown alone.
        }
    }
    const Ref<IyXSLTParameters> old = New<CyXSLTParameters>(OldParameters);
    for (int32_t i = 0; i < old->getCount(); ++i)
        _XSLTParameters->AddNotForcedFromScenario(old->getClarkNames(i), old->getValues(i));
    Reload();
}

void TyXSLTParametersInspector::Close() {
    _XSLTParameters = nullptr;
    _XSLTURL = nullptr;
    Reload();
}

bool TyXSLTParametersInspector::getIsEditing() const {
    return static_cast<TyXSLTParametersGrid *>(_TreeView)->IsEditing();
}

void TyXSLTParametersInspector::NewText(int32_t Index, const QString &Text) {
    if (!_XSLTParameters || Index < 0 || Index >= _XSLTParameters->getCount())
        return;
    _XSLTParameters->setValues(Index, Text);
    // The row's own items change: the grid may be committing this cell.
    QTableWidgetItem *name = _TreeView->item(Index, 0), *value = _TreeView->item(Index, 1);
    if (!name || !value)
        return;
    const bool byDefault = _XSLTParameters->getIsDefaultValues(Index);
    _Loading = true;
    value->setText(byDefault ? _XSLTParameters->getDefaultValues(Index) : _XSLTParameters->getValues(Index));
    QFont font = _TreeView->font();
    font.setItalic(byDefault);
    name->setFont(font);
    value->setFont(font);
    _Loading = false;
}

void TyXSLTParametersInspector::Reload() {
    _Loading = true;
    const int32_t count = _XSLTParameters ? _XSLTParameters->getCount() : 0;
    _TreeView->setRowCount(count);
    for (int32_t i = 0; i < count; ++i) {
        const bool byDefault = _XSLTParameters->getIsDefaultValues(i);
        auto *name = new QTableWidgetItem(_XSLTParameters->getClarkNames(i));
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        auto *value = new QTableWidgetItem(byDefault ? _XSLTParameters->getDefaultValues(i)
                                                     : _XSLTParameters->getValues(i));
        if (_ReadOnly)
            value->setFlags(value->flags() & ~Qt::ItemIsEditable);
        // A parameter that keeps its declared default says so in italics.
        QFont font = _TreeView->font();
        font.setItalic(byDefault);
        name->setFont(font);
        value->setFont(font);
        _TreeView->setItem(i, 0, name);
        _TreeView->setItem(i, 1, value);
    }
    _Loading = false;
}

TyXSLTParametersDialog::TyXSLTParametersDialog(QWidget *Owner) : TyDialogWindow(Owner) {
    setObjectName(QStringLiteral("XSLTParametersDialog"));
    setWindowTitle(SParametersCaption);
    auto *layout = new QVBoxLayout(this);
    _XSLTParametersInspector = new TyXSLTParametersInspector(this);
    layout->addWidget(_XSLTParametersInspector, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *ok = new TPushButtonW(this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setCaptionW(SParametersOK);
    ok->setDefault(true);
    auto *cancel = new TPushButtonW(this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setCaptionW(SParametersCancel);
    cancel->setCancel(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    ok->OnClick = [this](TWinControlW *) { OKActionExecute(); };
    cancel->OnClick = [this](TWinControlW *) { CancelActionExecute(); };
    resize(489, 270);
}

int TyXSLTParametersDialog::ShowModal() {
    QTableWidget *grid = _XSLTParametersInspector->getTreeView();
    // Once shown: a hidden grid opens no editor.
    QTimer::singleShot(0, grid, [grid] {
        grid->setFocus();
        if (grid->rowCount() > 0) {
            grid->setCurrentCell(0, 1);
            if (!static_cast<TyXSLTParametersGrid *>(grid)->IsEditing())
                grid->editItem(grid->item(0, 1));
        }
    });
    return TyDialogWindow::ShowModal();
}

bool TyXSLTParametersDialog::getOKEnabled() const { return !_XSLTParametersInspector->getIsEditing(); }

// The dialog's frame takes Enter and Escape before the cell editor sees
// them: while a value is edited they end the edit, keeping or dropping it,
// and the next one ends the dialog.
void TyXSLTParametersDialog::OKActionExecute() {
    if (!getOKEnabled()) {
        static_cast<TyXSLTParametersGrid *>(_XSLTParametersInspector->getTreeView())->EndEdit(true);
        return;
    }
    EndModal(idOK);
}

void TyXSLTParametersDialog::CancelActionExecute() {
    if (!getOKEnabled()) {
        static_cast<TyXSLTParametersGrid *>(_XSLTParametersInspector->getTreeView())->EndEdit(false);
        return;
    }
    EndModal(idCancel);
}

// A form is no QDialog: Enter and Escape that the grid passes on end it.
void TyXSLTParametersDialog::keyPressEvent(QKeyEvent *Event) {
    if (Event->modifiers() == Qt::NoModifier || Event->modifiers() == Qt::KeypadModifier) {
        if (Event->key() == Qt::Key_Escape) {
            CancelActionExecute();
            return;
        }
        if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
            OKActionExecute();
            return;
        }
    }
    TyDialogWindow::keyPressEvent(Event);
}

TyXSLTParametersDialog *GetXSLTParametersDialog(TActionManagerW *ActionManager) {
    TyXSLTParametersDialog *Dialog = FormMadeOnce(XSLTParametersDialog, TyDialogKind::dkDialog);
    Dialog->setActionManagerW(ActionManager);
    return Dialog;
}
