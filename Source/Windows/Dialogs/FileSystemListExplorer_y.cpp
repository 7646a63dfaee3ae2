/*
 * Shows one folder as a report list with four columns, in which each filled row carries its file
 * system node as data. Opening and refreshing both go through FillListItems, which lists the
 * folder, reuses the rows whose unique names come back, removes the rest and sorts. The commands
 * read the node back from the selected row, check that the action is allowed and pass it to the
 * file system together with this view's notify handle. _RootFileSystemID is the folder that the
 * fill, the sort, the commands and the change notices all refer to; without one they have nothing
 * to work on.
 */
#include "Windows/Dialogs/FileSystemListExplorer_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/StringCompareUserInterfaceOnly_y.h"
#include "Services/Wait_y.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTime>
#include <QVBoxLayout>

#include <cstdlib>
#include <vector>

namespace {

const ResourceString SListName("FileSystemListExplorer_y", "Name");
const ResourceString SListDateModified("FileSystemListExplorer_y", "Date modified");
const ResourceString SListType("FileSystemListExplorer_y", "Type");
const ResourceString SListSize("FileSystemListExplorer_y", "Size");

// Null for no row and for data that is not a node, so callers can pass the first selected row
// without testing it first.
Ref<IyFileSystemNode> ListRowNode(const TListItem *Row) {
    return Row ? dynamic_cast<IyFileSystemNode *>(Row->Data.get()) : nullptr;
}

// Ties the end of the wait to the scope, so that an early return or an exception cannot leave it
// open.
struct TyWaitNoRepaint {
    TyWaitNoRepaint() { CyWait::BeginWait(false); }
    ~TyWaitNoRepaint() { CyWait::EndWait(); }
};

} // namespace

// The texts of the Date modified and Size columns for one fill. The
// locale's formats are asked once; files of the same second of last write
// share their date text, and files of the same number of kilobytes their
// size text, so that a large folder formats only what differs.
class TyFileSystemListRowTexts {
public:
    // Looks in two caches, first by raw second and then by local minute. Files written at 10:58:03
    // and 10:58:40 miss each other in the first but share the text of the second.
    QString DateText(const Ref<IyFileSystemNode> &Node) {
        const Ref<IyUTCDateTime> utc = Node->getTimeLastWrite();
        if (!utc)
            return QString();
        // The empty value is a listing that gave no time (and a file time of
        // 0): its fields are all 0, no date, which would show as a bare
        // midnight.
        const TyFileTime f = utc->getAsFileTime();
        if (f.tv_sec == 0 && f.tv_nsec == 0)
            return QString();
        // The shown minute follows from the whole second alone when the
        // nanoseconds are in range; any other value is turned as it is.
        const bool bySecond = f.tv_nsec >= 0 && f.tv_nsec < 1000000000;
        // A hit here saves the conversion to local time as well as the formatting.
        if (bySecond)
            if (const auto found = _BySecond.constFind(qint64(f.tv_sec)); found != _BySecond.constEnd())
                return found.value();
        const TySystemTime s = utc->ToLocalDateTime()->getAsSystemTime();
        // Serves as a key and is no true count of minutes. Each factor exceeds the largest value
        // of the next field (month 12 < 13, day 31 < 32), so no two minutes collide: 5 March 2024,
        // 10:20 gives 1212603020.
        const qint64 minute = ((((qint64(s.Year) * 13 + s.Month) * 32 + s.Day) * 24 + s.Hour) * 60) + s.Minute;
        QString text;
        if (const auto found = _Texts.constFind(minute); found != _Texts.constEnd()) {
            text = found.value();
        } else {
            text = _Locale.toString(QDate(s.Year, s.Month, s.Day), _DateFormat) + QLatin1Char(' ') +
                   _Locale.toString(QTime(s.Hour, s.Minute), _TimeFormat);
            _Texts.insert(minute, text);
        }
        // The same test as for the lookup: a time with nanoseconds out of range may show another
        // minute than its second suggests, so it must not be stored under that second.
        if (bySecond)
            _BySecond.insert(qint64(f.tv_sec), text);
        return text;
    }

    QString SizeText(const Ref<IyFileSystemNode> &Node) {
        // The text names whole kilobytes; an unknown size has its own.
        const Int64 size = Node->getSize();
        // Checked before the division, so a negative size never becomes a key of the cache.
        if (size < 0)
            return Node->getSizeAsString();
        // Rounds up: 0 bytes stay 0, 1 and 1024 bytes give 1, 1025 bytes give 2. Adding the
        // remainder separately cannot overflow, as adding 1023 to a huge size could.
        const Int64 kilobytes = size / 1024 + (size % 1024 != 0 ? 1 : 0);
        if (const auto found = _Sizes.constFind(kilobytes); found != _Sizes.constEnd())
            return found.value();
        const QString text = Node->getSizeAsString();
        _Sizes.insert(kilobytes, text);
        return text;
    }

    // The widest text the Date modified column shows in this font: the
    // month's name or number and the hour's digits or day half vary.
    int32_t WidestDateWidth(const QFontMetrics &Metrics) const {
        // Day 28 exists in every month and has two digits, and the two times cover the morning and
        // evening forms, so 24 texts stand for all dates.
        int32_t widest = 0;
        for (int32_t month = 1; month <= 12; ++month)
            for (const QTime time : {QTime(10, 58), QTime(22, 58)})
                widest = std::max<int32_t>(
                    widest, Metrics.horizontalAdvance(_Locale.toString(QDate(2028, month, 28), _DateFormat) +
                                                      QLatin1Char(' ') + _Locale.toString(time, _TimeFormat)));
        return widest;
    }

private:
    // Must stay ahead of the two formats: members are initialised in the order of their
    // declaration, and both formats are taken from it.
    QLocale _Locale;
    QString _DateFormat = _Locale.dateFormat(QLocale::ShortFormat);
    QString _TimeFormat = ShortTimeFormatWithoutSeconds(_Locale);
    // The first is keyed by the minute number, the second by the raw second of the file time; the
    // two kinds of key must not be mixed.
    QHash<qint64, QString> _Texts, _BySecond;
    QHash<Int64, QString> _Sizes;
};

// ---------------------------------------------------------------------------
// Row wrapper and fill cache

void CyFileSystemListItem::UpdateImages() {
    // The row's overlay is touched only when the lookup reports that it has one to give.
    int32_t overlay = 0;
    if (FileSystemViewOverlay(getFileSystemNode(), getFileSystemID(), overlay))
        _FileSystemListExplorer->ListExplorer->setRowOverlayIndex(_ListExplorerItem, overlay);
}

Ref<IyFileSystemID> CyFileSystemListItem::getFileSystemID() {
    return FileSystemViewNodeID(getFileSystemNode(), _FileSystemListExplorer->getRootFileSystemID());
}

Ref<IyFileSystemIDNode> CyFileSystemListItem::getFileSystemIDNode() {
    const Ref<IyFileSystemNode> node = getFileSystemNode();
    return node ? node->getFileSystemIDNode() : nullptr;
}

Ref<IyFileSystemNode> CyFileSystemListItem::getFileSystemNode() { return ListRowNode(_ListExplorerItem); }

// Takes down the rows as they are before the fill, each under the unique name of its node. It has
// to be built before new rows are inserted, or these would count as old ones.
CyFileSystemListExplorerItemsCache::CyFileSystemListExplorerItemsCache(TyFileSystemListExplorer *FileSystemListExplorer)
    : _FileSystemListExplorer(FileSystemListExplorer) {
    TListExplorer *list = FileSystemListExplorer->ListExplorer;
    _ListExplorerItems.reserve(list->getCount());
    for (int32_t i = 0; i < list->getCount(); ++i)
        _ListExplorerItems.insert(GetID(list->getRow(i)), list->getRow(i));
}

// Hands out a row at most once. A second node with the same name finds the emptied entry and gets
// a row of its own.
bool CyFileSystemListExplorerItemsCache::FindAndRemoveListItem(const Ref<IyFileSystemNode> &FileSystemNode,
                                                               TListItem *&ListExplorerItem) {
    const auto found = _ListExplorerItems.find(GetID(FileSystemNode));
    ListExplorerItem = found == _ListExplorerItems.end() ? nullptr : found.value();
    if (!ListExplorerItem)
        return false;
    // The entry is emptied and not erased; RemoveObsoleteListItems skips it and so leaves the
    // reused row in the list.
    found.value() = nullptr;
    return true;
}

// Rows still in the map were not claimed by any node of the new listing. Calling this before the
// listing has been read to its end would remove rows that are still wanted.
void CyFileSystemListExplorerItemsCache::RemoveObsoleteListItems() {
    for (TListItem *row : std::as_const(_ListExplorerItems))
        if (row)
            _FileSystemListExplorer->ListExplorer->RemoveRow(row);
    _ListExplorerItems.clear();
}

// Uses the unique form of the name, not the one shown in the list, since two nodes may look alike
// there.
QString CyFileSystemListExplorerItemsCache::GetID(const Ref<IyFileSystemNode> &FileSystemNode) {
    return FileSystemNode ? FileSystemNode->getDisplayName_OUTPUT_UNIQUE() : QString();
}

QString CyFileSystemListExplorerItemsCache::GetID(TListItem *ListExplorerItem) {
    return GetID(ListRowNode(ListExplorerItem));
}

// ---------------------------------------------------------------------------
// The view

TyFileSystemListExplorer::TyFileSystemListExplorer(QWidget *Owner) : TWinControlW(Owner) {
    ListExplorer = new TListExplorer(this);
    ListExplorer->setAlign(TAlign::alClient);
    // Filling the view: nothing above arranges a plain control's children.
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(ListExplorer);
    // Focus given to the view goes to the inner list, which handles the keys.
    setFocusProxy(ListExplorer->getListView());
    ListExplorer->setAutoSizeColumns(false);
    ListExplorer->setBorderStyle(TBorderStyle::bsNone);
    ListExplorer->setCtl3D(false);
    ListExplorer->setGridLines(false);
    ListExplorer->setHideSelection(false);
    ListExplorer->setSmallImages(new TyFakeImageList(this));
    ListExplorer->setMultiSelect(true);
    // Editing in place has to be possible, because renaming works by editing the caption.
    ListExplorer->setReadOnly(false);
    ListExplorer->setRowSelect(true);
    ListExplorer->setUseExplorerTheme(true);
    ListExplorer->setViewStyle(TViewStyle::vsReport);

    ListExplorer->OnColumnClick = [this](TListExplorer *, const Ref<IyListExplorerColumn> &Column) {
        if (Column)
            Sort(Column->getIndex(), TListExplorerSortDirection::dirSortChange);
    };
    ListExplorer->OnEdited = [this](TListExplorer *, const Ref<IyListExplorerItem> &Item, const QString &Caption,
                                    bool &Allow) {
        ListViewEditedEvent(Item ? Item->getListItem() : nullptr, Caption, Allow);
    };
    // The owner is only told that editing starts; it has no say in whether it may.
    ListExplorer->OnEditing = [this](TListExplorer *, const Ref<IyListExplorerItem> &, bool &Allow) {
        if (OnEditing)
            OnEditing(this);
        Allow = true;
    };
    ListExplorer->OnLeftButtonDoubleClick = [this](TWinControlW *) {
        if (OnLeftButtonDoubleClick)
            OnLeftButtonDoubleClick(this);
    };
    ListExplorer->OnSelectItem = [this](TListExplorer *) {
        if (OnSelectItem)
            OnSelectItem(this);
    };
    ListExplorer->OnViewStyleChanged = [this](TListExplorer *) {
        if (OnViewStyleChanged)
            OnViewStyleChanged(this);
    };
    // Mouse events of an item view arrive at its viewport, so the drag detection in eventFilter
    // has to listen there.
    ListExplorer->getListView()->viewport()->installEventFilter(this);

    // The order is fixed by other code: SetRow writes captions to columns 0 to 3, Sort treats 0 as
    // the name, and FillListItems widens 1 for the date.
    const struct {
        const ResourceString &Caption;
        int32_t Width;
        int32_t Format;
    } columns[] = {{SListName, 250, LVCFMT_LEFT},
                   {SListDateModified, 125, LVCFMT_LEFT},
                   {SListType, 125, LVCFMT_LEFT},
                   {SListSize, 125, LVCFMT_RIGHT}};
    for (const auto &column : columns) {
        const Ref<IyListExplorerColumn> c = ListExplorer->InsertColumnAtEnd();
        c->setCaptionW(column.Caption.get());
        c->setWidth(column.Width);
        c->setFormat(column.Format);
    }
    // Created last, when the list and its columns are there for a change notice to work on.
    _Listener = std::make_unique<TyFileSystemViewListener>(this,
                                                           [this](const Ref<IyURL> &URL) { FileSystemChanged(URL); });
}

// The listener calls back into this object, so it goes first, while the other members still exist.
TyFileSystemListExplorer::~TyFileSystemListExplorer() { _Listener.reset(); }

// OnOpened also follows when the folder gave no iterator and the list is therefore empty.
void TyFileSystemListExplorer::Open(const Ref<IyFileSystemID> &NewRootFileSystemID) {
    FillListItems(NewRootFileSystemID);
    if (OnOpened)
        OnOpened(this);
}

// The overloads lead from text to URL to folder ID, and only the last one fills the list.
void TyFileSystemListExplorer::Open(const Ref<IyURL> &NewRootURL) { Open(FileSystems()->URLToID(NewRootURL)); }

void TyFileSystemListExplorer::Open(const QString &NewRootURL) { Open(Ref<IyURL>(New<CyURL>(NewRootURL))); }

// Empties the list but leaves _RootFileSystemID alone; FillListItems replaces that itself.
void TyFileSystemListExplorer::Close() {
    // Emptying is no selection change the owner follows.
    auto selecting = std::move(ListExplorer->OnSelectingItem);
    auto select = std::move(ListExplorer->OnSelectItem);
    // Puts both handlers back even if closing the list throws, as otherwise the owner would hear
    // of no further selection.
    const auto restore = qScopeGuard([&] {
        ListExplorer->OnSelectingItem = std::move(selecting);
        ListExplorer->OnSelectItem = std::move(select);
    });
    ListExplorer->Close();
}

void TyFileSystemListExplorer::RefreshFolder() {
    if (!CanRefreshFolder())
        return;
    FillListItems(_RootFileSystemID);
    // Signalled for a refresh only; opening a folder reports through OnOpened.
    if (OnSynced)
        OnSynced(this);
}

// Writes every column again, for reused rows too, because date, size or icon may have changed
// while the name stayed.
void TyFileSystemListExplorer::SetRow(TListItem *Row, const Ref<IyFileSystemNode> &Node,
                                      TyFileSystemListRowTexts &Texts) {
    ListExplorer->setRowCaption(Row, 0, Node->getDisplayName_OUTPUT());
    ListExplorer->setRowCaption(Row, 1, Texts.DateText(Node));
    ListExplorer->setRowCaption(Row, 2, Node->getTypeName());
    ListExplorer->setRowCaption(Row, 3, Node->getIsFolder() ? QStringLiteral(" ") : Texts.SizeText(Node));
    ListExplorer->setRowImageIndex(Row, Node->getImageIndex(false));
    ListExplorer->setRowOverlayIndex(Row, Node->getImageOverlayIndex());
    // A reused row gets the fresh node as well, so that later commands and sorts do not work with
    // the one from the earlier listing.
    ListExplorer->setRowData(Row, Node);
}

// Serves both a new folder and a refresh. A new folder empties the list first; a refresh keeps the
// rows and updates them in place, so a row whose file still exists remains the same row.
void TyFileSystemListExplorer::FillListItems(const Ref<IyFileSystemID> &NewRootFileSystemID) {
    const TyWaitNoRepaint wait;
    ListExplorer->BeginUpdate();
    const auto end = qScopeGuard([this] { ListExplorer->EndUpdate(); });
    // Asked once before anything changes: a folder that cannot be listed
    // leaves the list and its folder as they were.
    const Ref<IyFileSystemIterator> iterator = NewRootFileSystemID ? NewRootFileSystemID->OpenIterator(QString())
                                                                   : nullptr;
    if (iterator)
        iterator->getIsDone();
    // A missing folder on either side counts as new, so passing null empties the list.
    const bool newFolder = !_RootFileSystemID || !NewRootFileSystemID ||
                           !_RootFileSystemID->IsSameAsObject(NewRootFileSystemID);
    if (newFolder) {
        Close();
        _RootFileSystemID = NewRootFileSystemID;
    }
    // Replaces the watched folder on each fill; without an iterator there is no URL to watch.
    if (_Listener)
        _Listener->setWatched({iterator ? NewRootFileSystemID->getURL() : nullptr});
    if (!iterator)
        return;
    // Made after the possible Close: for a new folder it starts empty, and each node gets a new
    // row.
    const Ref<IyFileSystemListExplorerItemsCache> cache = New<CyFileSystemListExplorerItemsCache>(this);
    int32_t reused = 0;
    TyFileSystemListRowTexts texts;
    for (; !iterator->getIsDone(); iterator->Next()) {
        const Ref<IyFileSystemNode> node = iterator->getCurrentNode();
        // Nodes filtered out here never claim their old rows. After _ShowFiles is switched off, a
        // refresh therefore removes the file rows below.
        if (!node || (node->getIsFile() ? !_ShowFiles : !_ShowFolders))
            continue;
        TListItem *row = nullptr;
        if (cache->FindAndRemoveListItem(node, row))
            ++reused;
        else
            row = ListExplorer->InsertRowBefore(nullptr);
        SetRow(row, node, texts);
    }
    cache->RemoveObsoleteListItems();
    _LastFillReusedCount = reused;
    // A folder's first fill widens Date modified to a whole date with its
    // time; a column made wider stays so.
    if (newFolder && ListExplorer->getColumnCount() > 1) {
        const Ref<IyListExplorerColumn> date = ListExplorer->getColumns(1);
        const int32_t wanted = texts.WidestDateWidth(ListExplorer->getListView()->fontMetrics()) + 16;
        if (date->getWidth() < wanted)
            date->setWidth(wanted);
    }
    // The sorted column is kept with a sign and counted from 1, with 0 for none: 3 and -3 both
    // mean column 2, and 0 falls back to the name column. Sorting is needed after each fill, since
    // new rows were not inserted in order.
    const int32_t sorted = ListExplorer->getSortedColumn();
    Sort(sorted ? std::abs(sorted) - 1 : 0, TListExplorerSortDirection::dirSortUp);
}

void TyFileSystemListExplorer::Sort(int32_t ColumnIndex, TListExplorerSortDirection SortDirection) {
    // The local reference keeps the folder alive for as long as the comparison below uses it.
    const Ref<IyFileSystemID> folder = _RootFileSystemID;
    if (!folder)
        return;
    // Each row's node is found once, not at each of the sort's comparisons,
    // and so are its kind and name for the name column, the usual one. The
    // rows are found by the place they had before the sort.
    struct TyRowOfSort {
        // For columns other than the name only Node is filled in; the remaining fields keep their
        // neutral values and are not read.
        Ref<IyFileSystemNode> Node;
        bool IsFile, IsFolder;
        QString Name;
    };
    const bool byName = ColumnIndex == 0;
    std::vector<TyRowOfSort> rows;
    rows.reserve(size_t(ListExplorer->getCount()));
    // Entry i must belong to row i, because the comparison looks entries up by the row's index.
    // Rows without a node get an entry too, or the later ones would shift.
    for (int32_t i = 0; i < ListExplorer->getCount(); ++i) {
        const Ref<IyFileSystemNode> node = ListRowNode(ListExplorer->getRow(i));
        TyRowOfSort row{node, false, false, QString()};
        if (byName && node) {
            row.IsFile = node->getIsFile();
            row.IsFolder = node->getIsFolder();
            row.Name = node->getDisplayName_OUTPUT_UNIQUE();
        }
        rows.push_back(std::move(row));
    }
    // The table is captured by reference, so this comparison must not be kept beyond the call.
    ListExplorer->CustomSort(
        [folder, byName, &rows](const TListItem &A, const TListItem &B, int32_t Key) -> int32_t {
            const TyRowOfSort &a = rows[size_t(A.Index)], &b = rows[size_t(B.Index)];
            // As the folder compares by name: folders first, case ignored.
            if (byName && a.Node && b.Node && (Key == 1 || Key == -1)) {
                // Key carries the direction. With 1 a file sorts after a folder; with -1 the
                // result is reversed, which puts the files first.
                if (a.IsFile && b.IsFolder)
                    return Key;
                if (a.IsFolder && b.IsFile)
                    return -Key;
                return Key * CyStringCompareUserInterfaceOnly::CompareIgnoreCase(a.Name, b.Name);
            }
            // Reduced to its sign, because a 64-bit result cut to 32 bits could lose it:
            // 4294967296 would become 0 and count as equal.
            const Int64 r = folder->Compare(a.Node, b.Node, Key);
            return r < 0 ? -1 : r > 0 ? 1 : 0;
        },
        ColumnIndex, SortDirection);
}

bool TyFileSystemListExplorer::CanCreateFile() {
    return _RootFileSystemID && _RootFileSystemID->getURL()->getIsFolder();
}

// Looks at the first selected row only, however many are selected. Links are refused here and in
// the folder counterpart.
bool TyFileSystemListExplorer::CanDeleteSelectedFile() {
    const Ref<IyFileSystemNode> node = ListRowNode(ListExplorer->getFirstSelectedRow());
    return node && node->getIsFile() && !node->getIsLink();
}

bool TyFileSystemListExplorer::CanDeleteSelectedFolder() {
    const Ref<IyFileSystemNode> node = ListRowNode(ListExplorer->getFirstSelectedRow());
    return node && node->getIsFolder() && !node->getIsLink();
}

void TyFileSystemListExplorer::CreateFile() {
    QString name;
    // The name is asked for only when creating is possible, and nothing is created unless the
    // question is answered with one.
    if (CanCreateFile() && AskFileSystemViewNewName(TyFileSystemViewKind::fvkList, false, name))
        FileSystems()->CreateFile(_RootFileSystemID, name, getNotifyHandle());
}

void TyFileSystemListExplorer::CreateFolder() {
    QString name;
    if (CanCreateFolder() && AskFileSystemViewNewName(TyFileSystemViewKind::fvkList, true, name))
        FileSystems()->CreateFolder(_RootFileSystemID, name, getNotifyHandle());
}

void TyFileSystemListExplorer::DeleteSelectedFile() {
    if (!CanDeleteSelectedFile())
        return;
    // The check above has found a node in the first selected row, so this wrapper is not null.
    const Ref<IyFileSystemListItem> item = getFirstSelected();
    DeleteFileSystemViewNode(item->getFileSystemNode(), item->getFileSystemID()->getURL(), getNotifyHandle());
}

void TyFileSystemListExplorer::DeleteSelectedFolder() {
    if (!CanDeleteSelectedFolder())
        return;
    const Ref<IyFileSystemListItem> item = getFirstSelected();
    DeleteFileSystemViewNode(item->getFileSystemNode(), item->getFileSystemID()->getURL(), getNotifyHandle());
}

// Only opens the caption for editing. The rename itself happens in ListViewEditedEvent, once the
// edit has ended.
void TyFileSystemListExplorer::RenameSelectedFile() {
    if (CanRenameSelectedFile())
        ListExplorer->EditSelectedListItem();
}

void TyFileSystemListExplorer::RenameSelectedFolder() {
    if (CanRenameSelectedFolder())
        ListExplorer->EditSelectedListItem();
}

void TyFileSystemListExplorer::SelectAll() {
    if (CanSelectAll())
        ListExplorer->SelectAll();
}

// Carries out the rename that an edited caption asks for. The owner hears of the end of the edit
// first, even when no rename follows because the row has no node or no folder is open.
void TyFileSystemListExplorer::ListViewEditedEvent(TListItem *Item, const QString &Caption, bool &Allow) {
    if (OnEdited)
        OnEdited(this);
    const Ref<IyFileSystemNode> node = ListRowNode(Item);
    if (!node || !_RootFileSystemID)
        return;
    const TyWaitNoRepaint wait;
    // A refused rename is shown here: nothing above an edit's end could
    // catch it, and the old name comes back.
    try {
        if (node->getIsFile())
            FileSystems()->RenameFile(_RootFileSystemID, node->getFileSystemIDNode(), Caption, true, getNotifyHandle());
        else
            FileSystems()->RenameFolder(_RootFileSystemID, node->getFileSystemIDNode(), Caption, getNotifyHandle());
    } catch (const std::exception &E) {
        // Refusing the edit makes the list drop the new caption, which would otherwise name a file
        // that does not exist.
        Allow = false;
        ShowException(E);
    }
}

// A change to the shown folder lists it again. Any other notice leaves the rows in place and only
// looks up their overlays anew.
void TyFileSystemListExplorer::FileSystemChanged(const Ref<IyURL> &URL) {
    const Ref<IyFileSystemID> changed = FileSystems()->URLToID(URL);
    if (_RootFileSystemID && changed && _RootFileSystemID->IsSameAsObject(changed)) {
        RefreshFolder();
        return;
    }
    for (int32_t i = 0; i < ListExplorer->getCount(); ++i)
        getFSListItem(ListExplorer->getRow(i))->UpdateImages();
}

// Makes a new, light wrapper on each call, and null for no row. It refers to the row itself, so it
// should not be kept across a fill that may remove that row.
Ref<IyFileSystemListItem> TyFileSystemListExplorer::getFSListItem(TListItem *ListExplorerItem) {
    return ListExplorerItem ? New<CyFileSystemListItem>(this, ListExplorerItem) : nullptr;
}

Ref<IyFileSystemListItem> TyFileSystemListExplorer::getItems(int32_t Index) {
    return getFSListItem(ListExplorer->getRow(Index));
}

Ref<IyFileSystemListItem> TyFileSystemListExplorer::getFirstSelected() {
    return getFSListItem(ListExplorer->getFirstSelectedRow());
}

Ref<IyFileSystemListItem> TyFileSystemListExplorer::getSelected(int32_t Index) {
    return getFSListItem(ListExplorer->getSelectedRow(Index));
}

int32_t TyFileSystemListExplorer::getFirstSelectedIndex() const {
    return ListExplorer->IndexOf(ListExplorer->getFirstSelectedRow());
}

int32_t TyFileSystemListExplorer::getSelectedIndex(int32_t Index) const {
    return ListExplorer->IndexOf(ListExplorer->getSelectedRow(Index));
}

// Gathers all selected rows, not just the one under the pointer, which is why the coordinates are
// unused.
void TyFileSystemListExplorer::CollectOLEActiveDragDropClipData(int32_t, int32_t, const Ref<IyClipData> &ClipData) {
    std::vector<std::pair<Ref<IyFileSystemNode>, Ref<IyFileSystemID>>> nodes;
    for (int32_t i = 0; i < getSelectedCount(); ++i) {
        const Ref<IyFileSystemListItem> item = getSelected(i);
        const Ref<IyFileSystemNode> node = item->getFileSystemNode();
        // Only files bring their ID along; folders and rows without a node are passed with a null
        // one.
        nodes.emplace_back(node, node && node->getIsFile() ? item->getFileSystemID() : nullptr);
    }
    CollectFileSystemViewDragURLs(nodes, ClipData);
}

void TyFileSystemListExplorer::StartOLEActiveDragDrop(int32_t X, int32_t Y, const Ref<IyClipData> &ClipData) {
    CollectOLEActiveDragDropClipData(X, Y, ClipData);
}

// Watches the list's viewport. A left press stores its position, a release clears it, and a move
// far enough from it starts the drag.
bool TyFileSystemListExplorer::eventFilter(QObject *Watched, QEvent *Event) {
    // A drag begins only once the pressed pointer has moved past the drag
    // distance, so that clicks and double clicks stay the list's own.
    QPoint &pressed = _DragFrom;
    if (auto *mouse = dynamic_cast<QMouseEvent *>(Event)) {
        // Converted by way of the screen, because the event's own position is relative to the
        // viewport and the drag works in this view's coordinates.
        const QPoint at = mapFromGlobal(mouse->globalPosition().toPoint());
        if (Event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
            pressed = at;
        else if (Event->type() == QEvent::MouseButtonRelease)
            pressed = QPoint(-1, -1);
        else if (Event->type() == QEvent::MouseMove && pressed.x() >= 0 && (mouse->buttons() & Qt::LeftButton) &&
                 (at - pressed).manhattanLength() > QApplication::startDragDistance() &&
                 !ListExplorer->getIsEditing()) {
            // Copied before the reset, since pressed is a reference to _DragFrom and would lose
            // the starting point.
            const QPoint from = pressed;
            // A negative x means that no press is pending. Clearing it now keeps further moves of
            // the same press from starting a second drag.
            pressed = QPoint(-1, -1);
            StartOLEActiveDragDropPending(from.x(), from.y());
            CheckOLEActiveDragDropPending(at.x(), at.y(), mouse->buttons());
            // The move is withheld from the list only if a drag is really under way; otherwise the
            // list still gets it.
            return getIsDuringOLEActiveDragDrop();
        }
    }
    return TWinControlW::eventFilter(Watched, Event);
}
