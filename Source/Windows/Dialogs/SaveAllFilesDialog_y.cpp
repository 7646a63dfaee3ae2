#include "Windows/Dialogs/SaveAllFilesDialog_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/ListViewW_y.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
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
// The columns' widths when their texts need no more.
constexpr int32_t cSaveWidth = 75;
constexpr int32_t cNameWidth = 200;
} // namespace

TySaveAllFilesDialog::TySaveAllFilesDialog(QWidget *Owner) : TyDialogWindow(Owner) {
    setObjectName(QStringLiteral("SaveAllFilesDialog"));
    auto *Layout = new QVBoxLayout(this);
    auto *Label = new QLabel(SQuestion, this);
    Layout->addWidget(Label);

    _FilesListView = new TListViewW(this);
    _FilesListView->setObjectName(QStringLiteral("FilesListView"));
    _FilesListView->setViewStyle(TViewStyle::vsReport);
    _FilesListView->setCheckboxes(true);
    _FilesListView->setReadOnly(true);
    _FilesListView->setRowSelect(true);
    _FilesListView->setHideSelection(false);
    for (const QString &Caption : {QString(SSaveColumn), QString(SNameColumn), QString(SFolderColumn)})
        _FilesListView->InsertColumnAtEnd()->setCaptionW(Caption);
    _FilesListView->setColumnWidth(ColumnSave, cSaveWidth);
    _FilesListView->setColumnWidth(ColumnName, cNameWidth);
    _FilesListView->setAutoSizeColumns(true);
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
    _FilesListView->OnCheck = [this](TListViewW *, const Ref<IyListItem> &) { UpdateYesButton(); };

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
    _FilesListView->Clear();
    UpdateYesButton();
}

void TySaveAllFilesDialog::AddFile(int32_t ImageIndex, const QString &Name, const QString &Folder, int32_t Data) {
    if (_ActionManagerW && !_FilesListView->getSmallImages())
        _FilesListView->setSmallImages(_ActionManagerW->getSmallSVGImageList());
    const Ref<IyListItem> Item = _FilesListView->InsertBefore(nullptr);
    Item->setChecked(true);
    Item->setCaptionW(ColumnName, Name);
    Item->setCaptionW(ColumnFolder, Folder);
    Item->setData(CyInteger::Create(Data));
    Item->setImageIndex(ImageIndex);
    UpdateYesButton();
}

int32_t TySaveAllFilesDialog::getFileCount() const { return _FilesListView->getCount(); }

bool TySaveAllFilesDialog::getFileChecked(int32_t Row) const {
    const Ref<IyListItem> Item = _FilesListView->getItem(Row);
    return Item && Item->getChecked();
}

void TySaveAllFilesDialog::setFileChecked(int32_t Row, bool Checked) {
    if (const Ref<IyListItem> Item = _FilesListView->getItem(Row))
        Item->setChecked(Checked);
}

int32_t TySaveAllFilesDialog::getFileData(int32_t Row) const {
    const Ref<IyListItem> Item = _FilesListView->getItem(Row);
    const Ref<IyInteger> Data = Item ? Item->getData().as<IyInteger>() : nullptr;
    return Data ? Data->getValue() : -1;
}

QString TySaveAllFilesDialog::getFileName(int32_t Row) const {
    const Ref<IyListItem> Item = _FilesListView->getItem(Row);
    return Item ? Item->getCaptionW(ColumnName) : QString();
}

QString TySaveAllFilesDialog::getFileFolder(int32_t Row) const {
    const Ref<IyListItem> Item = _FilesListView->getItem(Row);
    return Item ? Item->getCaptionW(ColumnFolder) : QString();
}

bool TySaveAllFilesDialog::getYesEnabled() const { return _YesButton->isEnabled(); }

void TySaveAllFilesDialog::UpdateYesButton() {
    bool AnyChecked = false;
    for (int32_t i = 0; i < getFileCount() && !AnyChecked; ++i)
        AnyChecked = getFileChecked(i);
    _YesButton->setEnabled(AnyChecked);
}

void TySaveAllFilesDialog::FitToTexts() {
    QTreeView *View = _FilesListView->getListView();
    QHeaderView *Header = View->header();
    int32_t Columns = 0;
    for (const int Column : {int(ColumnSave), int(ColumnName), int(ColumnFolder)}) {
        int32_t Text = Header->sectionSizeHint(Column);
        for (int32_t Row = 0; Row < getFileCount(); ++Row)
            Text = std::max(Text, View->sizeHintForIndex(View->model()->index(Row, Column)).width());
        if (Column != ColumnFolder)
            _FilesListView->setColumnWidth(Column, std::max(Text, Column == ColumnSave ? cSaveWidth : cNameWidth));
        Columns += Column == ColumnFolder ? Text : _FilesListView->getColumnWidth(Column);
    }
    const int32_t Frame = 2 * _FilesListView->getNCBorderWidth() + View->verticalScrollBar()->sizeHint().width();
    int32_t Limit = Columns + Frame;
    if (const QScreen *Screen = screen())
        Limit = std::min(Limit, Screen->availableGeometry().width() * 9 / 10);
    _FilesListView->setMinimumWidth(Limit);
    TyDialogWindow::FitToTexts();
}

int TySaveAllFilesDialog::ShowModal() {
    setWindowTitle(ProductName());
    UpdateYesButton();
    // The first row is the current one, so that the keys start there.
    if (_FilesListView->getCount() > 0)
        _FilesListView->setItemIndex(0);
    return TyDialogWindow::ShowModal();
}

void TySaveAllFilesDialog::showEvent(QShowEvent *Event) {
    TyDialogWindow::showEvent(Event);
    // The list takes the keys once the window is there to give them.
    _FilesListView->SetFocus();
}
