#include "Windows/Dialogs/SaveAllFilesDialog_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Windows/Controls/ActionBars_y.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

static const ResourceString SQuestion("SaveAllFilesDialog_y", "Do you want to save changes to selected files?");
static const ResourceString SSaveColumn("SaveAllFilesDialog_y", "Save?");
static const ResourceString SNameColumn("SaveAllFilesDialog_y", "Name");
static const ResourceString SFolderColumn("SaveAllFilesDialog_y", "Folder");
static const ResourceString SYes("SaveAllFilesDialog_y", "&Yes");
static const ResourceString SNo("SaveAllFilesDialog_y", "&No");
static const ResourceString SCancel("SaveAllFilesDialog_y", "Cancel");
static const ResourceString SSelectAll("SaveAllFilesDialog_y", "&Select All");
static const ResourceString SDeselectAll("SaveAllFilesDialog_y", "&Deselect All");

namespace {
enum { ColumnSave, ColumnName, ColumnFolder };
constexpr int DataRole = Qt::UserRole + 1;
// The columns' widths when their texts need no more.
constexpr int32_t cSaveWidth = 75;
constexpr int32_t cNameWidth = 200;
} // namespace

TySaveAllFilesDialog::TySaveAllFilesDialog(QWidget *Owner) : TyDialogWindow(Owner) {
    setObjectName(QStringLiteral("SaveAllFilesDialog"));
    auto *Layout = new QVBoxLayout(this);
    auto *Label = new QLabel(SQuestion, this);
    Layout->addWidget(Label);

    _FilesListView = new QTreeWidget(this);
    _FilesListView->setObjectName(QStringLiteral("FilesListView"));
    _FilesListView->setColumnCount(3);
    _FilesListView->setHeaderLabels({SSaveColumn, SNameColumn, SFolderColumn});
    _FilesListView->setRootIsDecorated(false);
    _FilesListView->setSelectionMode(QAbstractItemView::SingleSelection);
    _FilesListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    _FilesListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _FilesListView->setColumnWidth(ColumnSave, cSaveWidth);
    _FilesListView->setColumnWidth(ColumnName, cNameWidth);
    _FilesListView->header()->setStretchLastSection(true);
    Label->setBuddy(_FilesListView);
    Layout->addWidget(_FilesListView, 1);

    auto *Buttons = new QHBoxLayout;
    auto *SelectAll = new QPushButton(SSelectAll, this);
    SelectAll->setObjectName(QStringLiteral("SelectAllButton"));
    auto *DeselectAll = new QPushButton(SDeselectAll, this);
    DeselectAll->setObjectName(QStringLiteral("DeselectAllButton"));
    _YesButton = new QPushButton(SYes, this);
    _YesButton->setObjectName(QStringLiteral("YesButton"));
    _YesButton->setDefault(true);
    auto *No = new QPushButton(SNo, this);
    No->setObjectName(QStringLiteral("NoButton"));
    auto *Cancel = new QPushButton(SCancel, this);
    Cancel->setObjectName(QStringLiteral("CancelButton"));
    Buttons->addWidget(SelectAll);
    Buttons->addWidget(DeselectAll);
    Buttons->addStretch(1);
    Buttons->addWidget(_YesButton);
    Buttons->addWidget(No);
    Buttons->addWidget(Cancel);
    Layout->addLayout(Buttons);

    const auto CheckAll = [this](bool Checked) {
        for (int32_t i = 0; i < getFileCount(); ++i)
            setFileChecked(i, Checked);
    };
    connect(SelectAll, &QPushButton::clicked, this, [CheckAll] { CheckAll(true); });
    connect(DeselectAll, &QPushButton::clicked, this, [CheckAll] { CheckAll(false); });
    connect(_YesButton, &QPushButton::clicked, this, [this] { EndModal(idYes); });
    connect(No, &QPushButton::clicked, this, [this] { EndModal(idNo); });
    connect(Cancel, &QPushButton::clicked, this, [this] { EndModal(idCancel); });
    connect(_FilesListView, &QTreeWidget::itemChanged, this, [this] { UpdateYesButton(); });

    // A form is no QDialog: Escape and Enter are wired here.
    auto *Escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(Escape, &QShortcut::activated, this, [this] { EndModal(idCancel); });
    for (const int Key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto *Enter = new QShortcut(QKeySequence(Key), this);
        connect(Enter, &QShortcut::activated, this, [this] {
            if (_YesButton->isEnabled())
                EndModal(idYes);
        });
    }
    resize(560, 300);
    UpdateYesButton();
}

void TySaveAllFilesDialog::ClearFiles() {
    _FilesListView->clear();
    UpdateYesButton();
}

void TySaveAllFilesDialog::AddFile(int32_t ImageIndex, const QString &Name, const QString &Folder, int32_t Data) {
    auto *Item = new QTreeWidgetItem;
    Item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    Item->setCheckState(ColumnSave, Qt::Checked);
    Item->setText(ColumnName, Name);
    Item->setText(ColumnFolder, Folder);
    Item->setData(ColumnSave, DataRole, Data);
    if (_ActionManagerW && ImageIndex >= 0) {
        if (TySVGImageList *Images = _ActionManagerW->getSmallSVGImageList()) {
            QPixmap Icon(Images->getWidth(), Images->getHeight());
            Icon.fill(Qt::transparent);
            {
                QPainter Painter(&Icon);
                Images->Draw(&Painter, 0, 0, ImageIndex, true);
            }
            Item->setIcon(ColumnSave, QIcon(Icon));
        }
    }
    _FilesListView->addTopLevelItem(Item);
    UpdateYesButton();
}

int32_t TySaveAllFilesDialog::getFileCount() const { return _FilesListView->topLevelItemCount(); }

bool TySaveAllFilesDialog::getFileChecked(int32_t Row) const {
    const QTreeWidgetItem *Item = _FilesListView->topLevelItem(Row);
    return Item && Item->checkState(ColumnSave) == Qt::Checked;
}

void TySaveAllFilesDialog::setFileChecked(int32_t Row, bool Checked) {
    if (QTreeWidgetItem *Item = _FilesListView->topLevelItem(Row))
        Item->setCheckState(ColumnSave, Checked ? Qt::Checked : Qt::Unchecked);
}

int32_t TySaveAllFilesDialog::getFileData(int32_t Row) const {
    const QTreeWidgetItem *Item = _FilesListView->topLevelItem(Row);
    return Item ? Item->data(ColumnSave, DataRole).toInt() : -1;
}

QString TySaveAllFilesDialog::getFileName(int32_t Row) const {
    const QTreeWidgetItem *Item = _FilesListView->topLevelItem(Row);
    return Item ? Item->text(ColumnName) : QString();
}

QString TySaveAllFilesDialog::getFileFolder(int32_t Row) const {
    const QTreeWidgetItem *Item = _FilesListView->topLevelItem(Row);
    return Item ? Item->text(ColumnFolder) : QString();
}

bool TySaveAllFilesDialog::getYesEnabled() const { return _YesButton->isEnabled(); }

void TySaveAllFilesDialog::UpdateYesButton() {
    bool AnyChecked = false;
    for (int32_t i = 0; i < getFileCount() && !AnyChecked; ++i)
        AnyChecked = getFileChecked(i);
    _YesButton->setEnabled(AnyChecked);
}

void TySaveAllFilesDialog::FitToTexts() {
    QHeaderView *Header = _FilesListView->header();
    int32_t Columns = 0;
    for (const int Column : {int(ColumnSave), int(ColumnName), int(ColumnFolder)}) {
        int32_t Text = Header->sectionSizeHint(Column);
        for (int32_t Row = 0; Row < getFileCount(); ++Row)
            Text = std::max(Text,
                            _FilesListView->sizeHintForIndex(_FilesListView->model()->index(Row, Column)).width());
        if (Column != ColumnFolder)
            _FilesListView->setColumnWidth(Column, std::max(Text, Column == ColumnSave ? cSaveWidth : cNameWidth));
        Columns += Column == ColumnFolder ? Text : Header->sectionSize(Column);
    }
    const int32_t Frame = 2 * _FilesListView->frameWidth() + _FilesListView->verticalScrollBar()->sizeHint().width();
    int32_t Limit = Columns + Frame;
    if (const QScreen *Screen = screen())
        Limit = std::min(Limit, Screen->availableGeometry().width() * 9 / 10);
    _FilesListView->setMinimumWidth(Limit);
    TyDialogWindow::FitToTexts();
}

int TySaveAllFilesDialog::ShowModal() {
    setWindowTitle(ProductName());
    UpdateYesButton();
    _FilesListView->setFocus();
    return TyDialogWindow::ShowModal();
}
