#include "Windows/Dialogs/ShortcutsDialog_y.h"
#include "Windows/Dialogs/DialogMadeOnce_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/ButtonsW_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace {
const ResourceString SShortcutsCaption("ShortcutsDialog_y", "Shortcuts");
const ResourceString SShortcutsClose("ShortcutsDialog_y", "&Close");
const ResourceString SShortcutsDescription("ShortcutsDialog_y", "Description");
const ResourceString SShortcutsShortcut("ShortcutsDialog_y", "Shortcut");
const ResourceString SShortcutsDeleteLine("ShortcutsDialog_y", "Delete Line");
const ResourceString SShortcutsDeleteLines("ShortcutsDialog_y", "Delete Lines");
const ResourceString SShortcutsLineStart("ShortcutsDialog_y", "Move To Beginning of Line");
const ResourceString SShortcutsDocumentStart("ShortcutsDialog_y", "Move To Beginning of Document");
const ResourceString SShortcutsLineEnd("ShortcutsDialog_y", "Move To End of Line");
const ResourceString SShortcutsDocumentEnd("ShortcutsDialog_y", "Move To End of Document");
const ResourceString SShortcutsCompletion("ShortcutsDialog_y", "Invoke XML Completion");
const ResourceString SShortcutsFocusEditor("ShortcutsDialog_y", "Focus Editor");
const ResourceString SShortcutsCloseToolWindow("ShortcutsDialog_y", "Close Tool Window");

// One row: what the key does and the image of its command (-1: none).
struct TyShortcutRow {
    QString Description;
    int32_t ImageIndex = -1;
};

QString ShortcutText(QKeyCombination Key) { return QKeySequence(Key).toString(QKeySequence::NativeText); }

// A row item that compares the chosen column's texts as strings.
class TyShortcutItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &Other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return text(column).compare(Other.text(column), Qt::CaseInsensitive) < 0;
    }
};

QPointer<TyShortcutsDialog> ShortcutsDialog;
} // namespace

TyShortcutsDialog::TyShortcutsDialog(QWidget *Owner) : TyDialogWindow(Owner) {
    setObjectName(QStringLiteral("TyShortcutsDialog"));
    setWindowTitle(SShortcutsCaption);
    auto *layout = new QVBoxLayout(this);
    _ShortcutsListView = new QTreeWidget(this);
    _ShortcutsListView->setObjectName(QStringLiteral("ShortcutsListView"));
    _ShortcutsListView->setRootIsDecorated(false);
    _ShortcutsListView->setUniformRowHeights(true);
    _ShortcutsListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    _ShortcutsListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _ShortcutsListView->setColumnCount(2);
    _ShortcutsListView->setHeaderLabels({SShortcutsDescription.get(), SShortcutsShortcut.get()});
    _ShortcutsListView->setColumnWidth(0, 200);
    _ShortcutsListView->header()->setSectionsClickable(true);
    _ShortcutsListView->header()->setSortIndicatorShown(true);
    _ShortcutsListView->header()->setStretchLastSection(true);
    connect(_ShortcutsListView->header(), &QHeaderView::sectionClicked, this,
            [this](int Column) { Sort(Column, TListViewWSortDirection::dirSortChange); });
    layout->addWidget(_ShortcutsListView, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *close = new TPushButtonW(this);
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setCaptionW(SShortcutsClose);
    close->setDefault(true);
    close->setCancel(true);
    close->OnClick = [this](TWinControlW *) { EndModal(idCancel); };
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(520, 560);
}

void TyShortcutsDialog::Fill() {
    // Keyed and kept sorted by the shortcut text: a later command with the
    // same keys replaces an earlier one, as the key goes to it.
    std::map<QString, TyShortcutRow> rows;
    const struct {
        QKeyCombination Key;
        const ResourceString *Description;
    } fixed[] = {
        {Qt::SHIFT | Qt::Key_Delete, &SShortcutsDeleteLine},
        {Qt::CTRL | Qt::Key_D, &SShortcutsDeleteLines},
        {QKeyCombination(Qt::Key_Home), &SShortcutsLineStart},
        {Qt::CTRL | Qt::Key_Home, &SShortcutsDocumentStart},
        {QKeyCombination(Qt::Key_End), &SShortcutsLineEnd},
        {Qt::CTRL | Qt::Key_End, &SShortcutsDocumentEnd},
        {Qt::CTRL | Qt::Key_Space, &SShortcutsCompletion},
        {QKeyCombination(Qt::Key_Escape), &SShortcutsFocusEditor},
        {Qt::SHIFT | Qt::Key_Escape, &SShortcutsCloseToolWindow},
    };
    for (const auto &key : fixed)
        rows[ShortcutText(key.Key)] = {key.Description->get(), -1};
    if (_ActionManagerW)
        for (const TActionW *action : _ActionManagerW->getActions()) {
            const QString shortcut = action->shortcut().toString(QKeySequence::NativeText);
            if (shortcut.isEmpty())
                continue;
            QString description = action->getHintW();
            if (description.isEmpty())
                description = QString(action->getCaptionW()).remove(u'&');
            const TyShortcutRow row{description, action->getImageIndex()};
            rows[shortcut] = row;
            for (const QKeySequence &secondary : action->getSecondaryShortCuts())
                if (!secondary.isEmpty())
                    rows[secondary.toString(QKeySequence::NativeText)] = row;
        }

    TySVGImageList *images = _ActionManagerW ? _ActionManagerW->getSmallSVGImageList() : nullptr;
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize);
    const auto iconOf = [&](int32_t Index) {
        if (!images || Index < 0 || Index >= images->getCount())
            return QIcon();
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        images->Draw(&painter, 0, 0, Index, true);
        return QIcon(pixmap);
    };
    _ShortcutsListView->setUpdatesEnabled(false);
    _ShortcutsListView->clear();
    for (const auto &[shortcut, row] : rows) {
        auto *item = new TyShortcutItem(_ShortcutsListView, QStringList{row.Description, shortcut});
        item->setIcon(0, iconOf(row.ImageIndex));
    }
    _ShortcutsListView->setUpdatesEnabled(true);
}

void TyShortcutsDialog::Sort(int32_t Column, TListViewWSortDirection Direction) {
    switch (Direction) {
    case TListViewWSortDirection::dirSortChange:
        _SortUp = Column == _SortColumn ? !_SortUp : true;
        break;
    case TListViewWSortDirection::dirSortDown:
        _SortUp = false;
        break;
    case TListViewWSortDirection::dirSortUp:
        _SortUp = true;
        break;
    }
    _SortColumn = Column;
    const Qt::SortOrder order = _SortUp ? Qt::AscendingOrder : Qt::DescendingOrder;
    _ShortcutsListView->sortItems(Column, order);
    _ShortcutsListView->header()->setSortIndicator(Column, order);
}

int TyShortcutsDialog::ShowModal() {
    Fill();
    Sort(0, TListViewWSortDirection::dirSortUp);
    _ShortcutsListView->setFocus();
    return TyDialogWindow::ShowModal();
}

TyShortcutsDialog *GetShortcutsDialog(TActionManagerW *ActionManager) {
    return FormMadeOnce(ShortcutsDialog, TyDialogKind::dkSizeable,
                        [&](auto &D) { D.setActionManagerW(ActionManager); });
}
