/*
 * Runs the modal dialog that picks files or folders on a server, shared by choosing, opening and
 * saving. A server from the combo box opens a folder in the list explorer, while the bread crumbs
 * hold the path to it and the file-name box offers its entries. A choice from the name box or the
 * list ends in CloseWith, which stores the URLs and ends the modal loop. Execute judges success by
 * those URLs, and FormHide uses them to decide whether the last place is written. FormShow
 * restores that place unless an initial folder was given. The three place controls have to be
 * changed together, which the OpenServer, OpenFolder and CloseServer methods do.
 */
#include "Windows/Dialogs/FTPOrWebDAVServerDialog_y.h"

#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Controls/EditW_y.h"
#include "Controls/LabelW_y.h"
#include "Controls/PanelW_y.h"
#include "Drawing/Clipboard_y.h"
#include "IO/InputStreamReader_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/OutputStreamWriter_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/UTFURL_y.h"
#include "IO/UTFUser_y.h"
#include "ModelView/ModelT_y.h"
#include "Services/IdleDispatcher_y.h"
#include "Windows/BoundViews/ComboBoxView_y.h"
#include "Windows/Dialogs/BreadCrumbs_y.h"
#include "Windows/Dialogs/FileSystemListExplorer_y.h"
#include "Windows/Dialogs/ServersComboBox_y.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const ResourceString SServerDlgServer("FTPOrWebDAVServerDialog_y", "Server");
const ResourceString SServerDlgView("FTPOrWebDAVServerDialog_y", "&View");
const ResourceString SServerDlgEncoding("FTPOrWebDAVServerDialog_y", "&Encoding:");
const ResourceString SServerDlgNewlines("FTPOrWebDAVServerDialog_y", "Ne&wlines:");
const ResourceString SServerDlgChoose("FTPOrWebDAVServerDialog_y", "C&hoose");
const ResourceString SServerDlgOpen("FTPOrWebDAVServerDialog_y", "&Open");
const ResourceString SServerDlgSave("FTPOrWebDAVServerDialog_y", "&Save");
const ResourceString SServerDlgCancel("FTPOrWebDAVServerDialog_y", "Cancel");
const ResourceString SServerDlgConnect("FTPOrWebDAVServerDialog_y", "&Connect");
const ResourceString SServerDlgCreateFile("FTPOrWebDAVServerDialog_y", "Create File");
const ResourceString SServerDlgDeleteFile("FTPOrWebDAVServerDialog_y", "Delete File");
const ResourceString SServerDlgCreateFolder("FTPOrWebDAVServerDialog_y", "Create Folder");
const ResourceString SServerDlgDeleteFolder("FTPOrWebDAVServerDialog_y", "Delete Folder");
const ResourceString SServerDlgRenameFolder("FTPOrWebDAVServerDialog_y", "Rename Folder");
const ResourceString SServerDlgRenameFile("FTPOrWebDAVServerDialog_y", "Rename File");
const ResourceString SServerDlgRefreshFolder("FTPOrWebDAVServerDialog_y", "Refresh Folder");
const ResourceString SServerDlgSelectAll("FTPOrWebDAVServerDialog_y", "Select &All");
const ResourceString SServerDlgCopyPath("FTPOrWebDAVServerDialog_y", "Copy Path");
const ResourceString SServerDlgCopyURL("FTPOrWebDAVServerDialog_y", "Copy URL");
const ResourceString SServerDlgLargeIcons("FTPOrWebDAVServerDialog_y", "&Large icons");
const ResourceString SServerDlgSmallIcons("FTPOrWebDAVServerDialog_y", "&Small icons");
const ResourceString SServerDlgList("FTPOrWebDAVServerDialog_y", "L&ist");
const ResourceString SServerDlgDetails("FTPOrWebDAVServerDialog_y", "&Details");
const ResourceString SServerDlgArrangeIconsBy("FTPOrWebDAVServerDialog_y", "Arrange &Icons By");
const ResourceString SServerDlgByName("FTPOrWebDAVServerDialog_y", "&Name");
const ResourceString SServerDlgBySize("FTPOrWebDAVServerDialog_y", "&Size");
const ResourceString SServerDlgByType("FTPOrWebDAVServerDialog_y", "&Type");
const ResourceString SServerDlgByDateModified("FTPOrWebDAVServerDialog_y", "&Date Modified");
// The placeholder takes the one name that the throw passes along. This and the three messages
// below each get exactly one argument, so a changed text has to keep exactly one %s.
const ResourceString SServerDlgNoSuchServer("FTPOrWebDAVServerDialog_y", "No such server \"%s\".");
const ResourceString SServerDlgAmbiguous("FTPOrWebDAVServerDialog_y",
                                         "More than one file has the name \"%s\".\r\nChoose one from the list of "
                                         "files.");
const ResourceString SServerDlgNoSuchFile("FTPOrWebDAVServerDialog_y", "No such file \"%s\".");
const ResourceString SServerDlgNoSuchFileOrFolder("FTPOrWebDAVServerDialog_y", "No such file or folder \"%s\".");

// The folder list's columns.
constexpr int32_t cColumnName = 0, cColumnDate = 1, cColumnType = 2, cColumnSize = 3;

// The names of a typed list, each between double quotes; the scan ends at
// the first empty name.
QStringList QuotedNames(const QString &Text) {
    // For "a.xml" "b.xml" the first quotes are at 0 and 6 and give a.xml, then the search goes on
    // from 7, finds quotes at 8 and 14 and gives b.xml. The next search finds no quote and ends
    // the loop. Text outside the quotes is skipped, and a text without quotes gives an empty list.
    QStringList names;
    const qsizetype last = Text.size() - 1;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = Text.indexOf(u'"', from);
        // A quote in the very last position has nothing after it, so it cannot start a name.
        if (open < 0 || open == last)
            break;
        const qsizetype close = Text.indexOf(u'"', open + 1);
        const QString name = close < 0 ? Text.mid(open + 1, last - open - 1) : Text.mid(open + 1, close - open - 1);
        if (name.isEmpty())
            break;
        names << name;
        if (close < 0)
            break;
        from = close + 1;
    }
    return names;
}

// A label that gives the keys to its control.
TLabelW *NewLabel(QWidget *Owner, const char *Name, QWidget *Focus) {
    auto *label = new TLabelW(Owner);
    label->setObjectName(QString::fromLatin1(Name));
    label->setFocusControl(Focus);
    return label;
}

// Shared by the four combo boxes for file name, file type, encoding and newlines, so a change here
// reaches them all.
TComboBoxW *NewComboBox(QWidget *Owner, const char *Name) {
    auto *box = new TComboBoxW(Owner);
    box->setObjectName(QString::fromLatin1(Name));
    box->setDropDownCount(32);
    return box;
}

// The last place as it was written: read whole before anything is shown.
struct TyServerDlgLastPlace {
    QString Name;
    // Null when the stored string was empty, which is how WriteData records an item without a URL.
    Ref<IyURL> URL;
    bool IsTemp = true, IsValidFolderURL = false;
    std::vector<std::pair<QString, Ref<IyURL>>> Crumbs;
    // Not null after a successful read, since ReadLastPlace refuses a place without a folder.
    Ref<IyURL> Folder;
};

// False for a string that ends early, holds more than the place, or names
// a place that is no URL: such a string is not the dialog's own.
bool ReadLastPlace(const QByteArray &Bytes, TyServerDlgLastPlace &Place) {
    // The fields are read in exactly the order WriteData writes them: name, URL, two booleans,
    // crumb count, the crumb pairs, folder. The format carries no field names, so the two methods
    // have to be changed together. On a false result Place may be partly filled and must not be
    // used.
    try {
        const Ref<CyAnsiStringBufferedInputStream> stream = New<CyAnsiStringBufferedInputStream>(Bytes);
        const Ref<IyInputStreamReader> reader = New<CyInputStreamReader>(stream);
        Place.Name = reader->ReadString();
        const QString url = reader->ReadString();
        // An empty string is a valid absence of a URL, while a text that does not parse makes the
        // whole place invalid. The two cases both leave a null URL, so the next test looks at the
        // text again.
        Place.URL = url.isEmpty() ? nullptr : CyURL::TryNew(url);
        if (!url.isEmpty() && !Place.URL)
            return false;
        Place.IsTemp = reader->ReadBoolean();
        Place.IsValidFolderURL = reader->ReadBoolean();
        const int32_t count = reader->ReadInteger();
        // Each crumb is two strings of at least their length.
        if (count < 0 || Int64(count) * 8 > stream->getCountToGo())
            return false;
        // The check above bounds this loop by the bytes that are really there: a count of 3 needs
        // 24 bytes, so with 20 left it is refused before anything is added. The product is taken
        // in 64 bits because a large count times 8 would overflow 32 bits.
        for (int32_t i = 0; i < count; ++i) {
            const QString name = reader->ReadString();
            const Ref<IyURL> crumb = CyURL::TryNew(reader->ReadString());
            if (!crumb)
                return false;
            Place.Crumbs.emplace_back(name, crumb);
        }
        Place.Folder = CyURL::TryNew(reader->ReadString());
        return Place.Folder && stream->getCountToGo() == 0;
    } catch (const std::exception &) {
        // Reading past the end is treated like any other mismatch, so the caller has one result to
        // test and simply starts without a place.
        return false;
    }
}

} // namespace

TFTPOrWebDAVServerDialog::TFTPOrWebDAVServerDialog(QWidget *Owner) : TyDialogWindow(Owner) {
    setObjectName(QStringLiteral("FTPOrWebDAVServerDialog"));
    // The form owns this model, and the server combo box takes its entries from it.
    ServersModel = new TyModelT(this);
    ServersModel->setObjectName(QStringLiteral("ServersModel"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);

    ServerGroupBoxW = new TGroupBoxW(this);
    ServerGroupBoxW->setObjectName(QStringLiteral("ServerGroupBoxW"));
    ServerGroupBoxW->setCaptionW(SServerDlgServer);
    auto *serverLayout = new QHBoxLayout(ServerGroupBoxW);
    serverLayout->setContentsMargins(8, 18, 8, 8);
    FolderServersComboBox = new TyServersComboBox(ServerGroupBoxW);
    FolderServersComboBox->setObjectName(QStringLiteral("FolderServersComboBox"));
    FolderServersComboBox->setFullPath(false);
    FolderServersComboBox->setModel(ServersModel);
    // This handler runs FolderServersComboBoxBrowse, which opens the place the combo box now
    // shows. Code that changes the combo box itself goes through SetServerQuietly to keep the
    // handler out.
    FolderServersComboBox->OnBrowse = [this](TyServersComboBox *) { FolderServersComboBoxBrowse(); };
    KeepWrapperHeight(FolderServersComboBox);
    BrowseButton = new TPushButtonW(ServerGroupBoxW);
    BrowseButton->setObjectName(QStringLiteral("BrowseButton"));
    serverLayout->addWidget(FolderServersComboBox, 1);
    serverLayout->addWidget(BrowseButton);
    layout->addWidget(ServerGroupBoxW);

    FilesAndFoldersGroupBoxW = new TGroupBoxW(this);
    FilesAndFoldersGroupBoxW->setObjectName(QStringLiteral("FilesAndFoldersGroupBoxW"));
    auto *filesLayout = new QGridLayout(FilesAndFoldersGroupBoxW);
    filesLayout->setContentsMargins(8, 18, 8, 8);
    FoldersBreadCrumbs = new TyBreadCrumbs(FilesAndFoldersGroupBoxW);
    FoldersBreadCrumbs->setObjectName(QStringLiteral("FoldersBreadCrumbs"));
    // A click on a crumb opens its folder through OpenFolder and puts the default file name back
    // into the name box.
    FoldersBreadCrumbs->setOnSelect(
        [this](TyBreadCrumbs *, const QString &Name, const Ref<IyURL> &URL) { OpenFolder(Name, URL, true); });
    ViewStyleButton = new TPushButtonW(FilesAndFoldersGroupBoxW);
    ViewStyleButton->setObjectName(QStringLiteral("ViewStyleButton"));
    ViewStyleButton->setCaptionW(SServerDlgView);
    FolderListExplorer = new TyFileSystemListExplorer(FilesAndFoldersGroupBoxW);
    FolderListExplorer->setObjectName(QStringLiteral("FolderListExplorer"));
    // These are the settings for choosing files. A use that picks folders turns files off with
    // setShowFiles, and the choosing methods below then accept a folder as the result instead of
    // opening it.
    FolderListExplorer->setMultiSelect(true);
    FolderListExplorer->setReadOnly(false);
    FolderListExplorer->setShowFiles(true);
    FolderListExplorer->setShowFolders(true);
    FolderListExplorer->setViewStyle(TViewStyle::vsIcon);
    filesLayout->addWidget(FoldersBreadCrumbs, 0, 0);
    filesLayout->addWidget(ViewStyleButton, 0, 1);
    filesLayout->addWidget(FolderListExplorer, 1, 0, 1, 2);
    filesLayout->setColumnStretch(0, 1);
    layout->addWidget(FilesAndFoldersGroupBoxW);

    auto *nameGrid = new QGridLayout;
    FileNameComboBox = NewComboBox(this, "FileNameComboBox");
    FileNameLabel = NewLabel(this, "FileNameLabel", FileNameComboBox);
    OpenOrSaveButton = new TPushButtonW(this);
    OpenOrSaveButton->setObjectName(QStringLiteral("OpenOrSaveButton"));
    // Return presses this button from the name box. The flag is taken away while a list entry is
    // being renamed, see OnEditing below.
    OpenOrSaveButton->setDefault(true);
    FiletypeComboBox = NewComboBox(this, "FiletypeComboBox");
    FiletypeLabel = NewLabel(this, "FiletypeLabel", FiletypeComboBox);
    CancelButton = new TPushButtonW(this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setCancel(true);
    nameGrid->addWidget(FileNameLabel, 0, 0);
    nameGrid->addWidget(FileNameComboBox, 0, 1);
    nameGrid->addWidget(OpenOrSaveButton, 0, 2);
    nameGrid->addWidget(FiletypeLabel, 1, 0);
    nameGrid->addWidget(FiletypeComboBox, 1, 1);
    nameGrid->addWidget(CancelButton, 1, 2);
    nameGrid->setColumnMinimumWidth(0, 90);
    nameGrid->setColumnStretch(1, 1);
    layout->addLayout(nameGrid);

    BottomButtons = new TPanelW(this);
    BottomButtons->setObjectName(QStringLiteral("BottomButtons"));
    auto *bottomGrid = new QGridLayout(BottomButtons);
    bottomGrid->setContentsMargins(0, 0, 0, 0);
    EncodingComboBox = NewComboBox(BottomButtons, "EncodingComboBox");
    EncodingLabel = NewLabel(BottomButtons, "EncodingLabel", EncodingComboBox);
    EncodingLabel->setCaptionW(SServerDlgEncoding);
    NewlinesComboBox = NewComboBox(BottomButtons, "NewlinesComboBox");
    NewlinesLabel = NewLabel(BottomButtons, "NewlinesLabel", NewlinesComboBox);
    NewlinesLabel->setCaptionW(SServerDlgNewlines);
    bottomGrid->addWidget(EncodingLabel, 0, 0);
    bottomGrid->addWidget(EncodingComboBox, 0, 1);
    bottomGrid->addWidget(NewlinesLabel, 1, 0);
    bottomGrid->addWidget(NewlinesComboBox, 1, 1);
    bottomGrid->setColumnMinimumWidth(0, 90);
    bottomGrid->setColumnStretch(1, 1);
    // Beside the buttons above it, not under them.
    bottomGrid->setColumnMinimumWidth(2, 89);
    layout->addWidget(BottomButtons);

    FileNamesTimer = new QTimer(this);
    FileNamesTimer->setObjectName(QStringLiteral("FileNamesTimer"));
    // Each change of the selection restarts this half second, so the names reach the name box once
    // the selection has come to rest. Selecting twenty files in quick succession rewrites the box
    // once, not twenty times.
    FileNamesTimer->setInterval(500);
    connect(FileNamesTimer, &QTimer::timeout, this, [this] { FileNamesTimerTimer(); });

    // The actions. A failure inside one is said, and the dialog stays in the
    // state it reached.
    ActionManagerW = new TActionManagerW(this);
    TyFileSystemListExplorer *list = FolderListExplorer;
    const auto always = [] { return true; };
    // Choosing needs an open folder and either a typed name or a selected entry. While the server
    // box has the focus the answer is no, even with a name typed, so Return there does not accept
    // a file from the folder still on show.
    const auto canChoose = [this, list] {
        return !FolderServersComboBox->getComboBoxView()->getComboBoxW()->Focused() && list->getIsOpen() &&
               (!getFileNameW().isEmpty() || list->getSelectedCount() > 0);
    };
    // Choose and Open do the same work under different captions, both insisting that a typed name
    // is in the list. Save passes false, so that a new name is accepted.
    ChooseAction = NewAction(
        ActionManagerW, SServerDlgChoose, [this] { ChooseOrOpenActionExecute(true); }, canChoose);
    OpenAction = NewAction(
        ActionManagerW, SServerDlgOpen, [this] { ChooseOrOpenActionExecute(true); }, canChoose);
    SaveAction = NewAction(
        ActionManagerW, SServerDlgSave, [this] { ChooseOrOpenActionExecute(false); }, canChoose);
    // The first handler is copied before it is replaced, because the new one still calls it for
    // the enabled state. With a folder selected the caption turns to Open: the timer empties the
    // name box for a folder while files are shown, so the command falls through to the list, which
    // opens the folder.
    const auto saveUpdate = SaveAction->OnUpdate;
    SaveAction->OnUpdate = [saveUpdate, list](TActionW *Sender) {
        saveUpdate(Sender);
        const Ref<IyFileSystemListItem> first = list->getFirstSelected();
        const Ref<IyFileSystemNode> node = first ? first->getFileSystemNode() : nullptr;
        Sender->setCaptionW(node && node->getIsFolder() ? SServerDlgOpen.get() : SServerDlgSave.get());
    };
    CancelAction = NewAction(
        ActionManagerW, SServerDlgCancel, [this] { EndModal(idCancel); }, always);
    ConnectAction = NewAction(
        ActionManagerW, SServerDlgConnect, [this] { FolderServersComboBox->Open(); },
        [this] { return FolderServersComboBox->CanOpen(); });
    const auto fileCommand = [this, list](const ResourceString &Caption, void (TyFileSystemListExplorer::*Run)(),
                                          bool (TyFileSystemListExplorer::*Can)()) {
        // Run and Can are member pointers of the explorer, captured by value because the actions
        // call them long after this constructor and its locals are gone.
        TActionW *action = NewAction(
            ActionManagerW, Caption, [list, Run] { (list->*Run)(); }, [list, Can] { return (list->*Can)(); });
        // What cannot run leaves the popup.
        const auto enable = action->OnUpdate;
        action->OnUpdate = [enable](TActionW *Sender) {
            enable(Sender);
            Sender->setVisible(Sender->isEnabled());
        };
        return action;
    };
    using L = TyFileSystemListExplorer;
    CreateFileAction = fileCommand(SServerDlgCreateFile, &L::CreateFile, &L::CanCreateFile);
    DeleteFileAction = fileCommand(SServerDlgDeleteFile, &L::DeleteSelectedFile, &L::CanDeleteSelectedFile);
    CreateFolderAction = fileCommand(SServerDlgCreateFolder, &L::CreateFolder, &L::CanCreateFolder);
    DeleteFolderAction = fileCommand(SServerDlgDeleteFolder, &L::DeleteSelectedFolder, &L::CanDeleteSelectedFolder);
    RenameFolderAction = fileCommand(SServerDlgRenameFolder, &L::RenameSelectedFolder, &L::CanRenameSelectedFolder);
    RenameFileAction = fileCommand(SServerDlgRenameFile, &L::RenameSelectedFile, &L::CanRenameSelectedFile);
    // Besides a refreshable folder this needs the focus in the list view itself, so F5 does
    // nothing while a name is typed or a server is picked.
    RefreshFolderAction = NewAction(
        ActionManagerW, SServerDlgRefreshFolder, [list] { list->RefreshFolder(); },
        [list] { return list->getListExplorer()->getListView()->hasFocus() && list->CanRefreshFolder(); });
    RefreshFolderAction->setShortcut(QKeySequence(Qt::Key_F5));
    SelectAllAction = NewAction(
        ActionManagerW, SServerDlgSelectAll, [list] { list->SelectAll(); }, [list] { return list->CanSelectAll(); });
    SelectAllAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    // The keys belong to the list: in the name box Ctrl+A selects its text.
    for (TActionW *action : {RefreshFolderAction, SelectAllAction}) {
        // Qt limits such a shortcut to the widgets the action was added to and their children.
        // Without addAction on the list the two keys would have no place to work in.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        list->addAction(action);
    }
    // Takes the first selected entry, however many are selected. A URL that cannot be turned into
    // a path gives an empty text, which in turn disables Copy Path.
    const auto selectedPath = [this, list] {
        try {
            const Ref<IyFileSystemListItem> first = list->getFirstSelected();
            return first ? CyURLSyntax::ToPathSyntax(ItemURL(first)) : QString();
        } catch (const std::exception &) {
            return QString();
        }
    };
    // A failure in here is not caught locally: the wrappers of NewAction handle it, by disabling
    // the action during an update or by showing the message during a run.
    const auto selectedURL = [this, list] {
        const Ref<IyFileSystemListItem> first = list->getFirstSelected();
        return first ? ItemURL(first) : QString();
    };
    CopyPathAction = NewAction(
        ActionManagerW, SServerDlgCopyPath, [selectedPath] { ClipboardCopyText(selectedPath()); },
        [selectedPath] { return !selectedPath().isEmpty(); });
    CopyURLAction = NewAction(
        ActionManagerW, SServerDlgCopyURL, [selectedURL] { ClipboardCopyText(selectedURL()); },
        [selectedURL] { return !selectedURL().isEmpty(); });

    ViewStyleActionManagerW = new TActionManagerW(this);
    ViewAction = NewAction(
        ViewStyleActionManagerW, SServerDlgView, [] {}, always);
    // The image numbers 0 to 3 have to match those in UpdateViewButtonImage, so that the button
    // shows the picture of the menu entry in force.
    const auto viewStyle = [this, list, always](const ResourceString &Caption, TViewStyle Style, int32_t Image) {
        TActionW *action = NewAction(
            ViewStyleActionManagerW, Caption, [list, Style] { list->setViewStyle(Style); }, always);
        action->setImageIndex(Image);
        return action;
    };
    ViewLargeIconsAction = viewStyle(SServerDlgLargeIcons, TViewStyle::vsIcon, 0);
    ViewSmallIconsAction = viewStyle(SServerDlgSmallIcons, TViewStyle::vsSmallIcon, 1);
    ViewListAction = viewStyle(SServerDlgList, TViewStyle::vsList, 2);
    ViewDetailsAction = viewStyle(SServerDlgDetails, TViewStyle::vsReport, 3);

    ArrangeIconsByActionManagerW = new TActionManagerW(this);
    // Arranging is offered in the details view alone, the one style these entries are enabled for.
    const auto details = [list] { return list->getViewStyle() == TViewStyle::vsReport; };
    ArrangeIconsByAction = NewAction(
        ArrangeIconsByActionManagerW, SServerDlgArrangeIconsBy, [] {}, details);
    // Each entry sorts the column that shows what it names.
    const auto arrange = [this, details](const ResourceString &Caption, int32_t Column) {
        return NewAction(
            ArrangeIconsByActionManagerW, Caption, [this, Column] { ArrangeIconsBy(Column); }, details);
    };
    ArrangeByNameAction = arrange(SServerDlgByName, cColumnName);
    ArrangeBySizeAction = arrange(SServerDlgBySize, cColumnSize);
    ArrangeByTypeAction = arrange(SServerDlgByType, cColumnType);
    ArrangeByDateModifiedAction = arrange(SServerDlgByDateModified, cColumnDate);

    PopupMenu = new TActionPopupMenuW(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    // The file and folder commands vanish when they cannot run, which may leave two separators
    // side by side. Qt then draws them as one and hides those at the ends.
    PopupMenu->setSeparatorsCollapsible(true);
    TyPopupMenu *viewMenu = PopupMenu->AddSubMenu(SServerDlgView);
    viewMenu->menuAction()->setObjectName(QStringLiteral("ViewAction"));
    for (TActionW *action : {ViewLargeIconsAction, ViewSmallIconsAction, ViewListAction, ViewDetailsAction})
        viewMenu->addAction(action);
    TyPopupMenu *arrangeMenu = PopupMenu->AddSubMenu(SServerDlgArrangeIconsBy);
    for (TActionW *action :
         {ArrangeByNameAction, ArrangeBySizeAction, ArrangeByTypeAction, ArrangeByDateModifiedAction})
        arrangeMenu->addAction(action);
    // The head of a submenu belongs to the menu and not to an action manager, so UpdateActions
    // does not reach it. Its state is copied from ArrangeIconsByAction each time the popup opens.
    QAction *arrangeHead = arrangeMenu->menuAction();
    // A null entry stands for a separator. The list type is spelled out because the compiler
    // cannot deduce one from a mix of nullptr and action pointers.
    for (TActionW *action : std::initializer_list<TActionW *>{nullptr, CreateFileAction, DeleteFileAction,
                                                              RenameFileAction, CreateFolderAction, DeleteFolderAction,
                                                              RenameFolderAction, nullptr, RefreshFolderAction, nullptr,
                                                              SelectAllAction, nullptr, CopyPathAction, CopyURLAction})
        if (action)
            PopupMenu->addAction(action);
        else
            PopupMenu->addSeparator();
    connect(PopupMenu, &QMenu::aboutToShow, this, [this, arrangeHead] {
        // The update comes first: it brings ArrangeIconsByAction up to date before its state is
        // copied, and it hides the commands that do not apply before the menu is measured and
        // shown.
        UpdateActions();
        arrangeHead->setEnabled(ArrangeIconsByAction->isEnabled());
    });
    list->getListExplorer()->OnPopupMenu = [this](TWinControlW *Sender, int32_t X, int32_t Y) {
        // The explorer reports the click relative to the control that got it, while a popup is
        // placed in screen coordinates.
        const QPoint at = Sender->mapToGlobal(QPoint(X, Y));
        PopupMenu->Popup(at.x(), at.y());
    };
    ViewStylePopupMenu = new TActionPopupMenuW(this);
    ViewStylePopupMenu->setObjectName(QStringLiteral("ViewStylePopupMenu"));
    for (TActionW *action : {ViewLargeIconsAction, ViewSmallIconsAction, ViewListAction, ViewDetailsAction})
        ViewStylePopupMenu->addAction(action);
    ViewStyleButton->OnClick = [this](TWinControlW *) {
        // The lower left corner of the button, so that the menu hangs below it.
        const QPoint at = ViewStyleButton->mapToGlobal(QPoint(0, ViewStyleButton->height()));
        ViewStylePopupMenu->Popup(at.x(), at.y());
    };

    // OpenOrSaveButton gets no action here, as Choose, Open and Save are all candidates and the
    // constructor does not know which use the form is made for.
    BrowseButton->setAction(ConnectAction);
    CancelButton->setAction(CancelAction);

    // A double click acts on the list alone and passes over whatever is typed in the name box. The
    // handler does not run through NewAction, so it has to catch its own exceptions.
    list->OnLeftButtonDoubleClick = [this](TWinControlW *) {
        try {
            ChooseOrOpenOrSaveByFolderListExplorer();
        } catch (const std::exception &E) {
            ShowException(E);
        }
    };
    list->OnSelectItem = [this](TyFileSystemListExplorer *) {
        // Stopping and starting again gives the full interval from the latest change. The actions
        // are updated at once, since they depend on the selection and not on the text that follows
        // later.
        FileNamesTimer->stop();
        FileNamesTimer->start();
        UpdateActions();
    };
    // Return right after a typed name finds Open ready, idle time or not.
    FileNameComboBox->OnChange = [this](TComboBoxW *) { UpdateActions(); };
    FileNameComboBox->OnSelect = [this](TComboBoxW *) { UpdateActions(); };
    // Opening a folder and synchronising it both change the rows, and the drop-down of the name
    // box has to offer the same entries as the list.
    list->OnOpened = [this](TyFileSystemListExplorer *) { FillFileNameComboBox(); };
    list->OnSynced = [this](TyFileSystemListExplorer *) { FillFileNameComboBox(); };
    // While a name is edited in place, Return ends the edit, not the dialog.
    list->OnEditing = [this](TyFileSystemListExplorer *) { OpenOrSaveButton->setDefault(false); };
    list->OnEdited = [this](TyFileSystemListExplorer *) { OpenOrSaveButton->setDefault(true); };
    list->OnViewStyleChanged = [this](TyFileSystemListExplorer *) { UpdateViewButtonImage(); };
    // Idle time catches changes that no handler reports, such as a moved focus. Each pass runs the
    // enabled query of every action, so those queries have to stay cheap. A hidden form is passed
    // over.
    AddIdleHook(this, [this] {
        if (isVisible())
            UpdateActions();
    });

    // As the form is made.
    _DefaultFileNameW.clear();
    _InitialFolder.clear();
    _FilterW.clear();
    _URLs.clear();
    // Null means that no place is remembered: ReadData and WriteData then return at once.
    _InitialFolderStorage = nullptr;
    // The view style was set further up, before OnViewStyleChanged had a handler, so the first
    // image has to be set by hand.
    UpdateViewButtonImage();
    resize(635, 496);
}

// The form has no parent widget, so its life is tied to Wrapper by the signal: when Wrapper goes,
// the form is deleted. The guard turns null if the form was destroyed earlier, and deleting null
// does nothing. The caller must not delete the returned form.
TFTPOrWebDAVServerDialog *NewServerDialogForm(QObject *Wrapper) {
    auto *form = new TFTPOrWebDAVServerDialog;
    const QPointer<TFTPOrWebDAVServerDialog> guard(form);
    QObject::connect(Wrapper, &QObject::destroyed, [guard] { delete guard.data(); });
    return form;
}

// Wraps both callbacks so that no exception leaves them for the Qt event loop. A failing command
// shows its message, while a failing query stays silent, because it runs again at every update and
// would repeat the message each time.
TActionW *TFTPOrWebDAVServerDialog::NewAction(TActionManagerW *Manager, const QString &Caption,
                                              std::function<void()> Execute, std::function<bool()> Enabled) {
    TActionW *action = Manager->AddAction(Caption);
    action->OnExecute = [Execute = std::move(Execute)](TActionW *) {
        try {
            Execute();
        } catch (const std::exception &E) {
            ShowException(E);
        }
    };
    action->OnUpdate = [Enabled = std::move(Enabled)](TActionW *Sender) {
        // Starts as false, so that a query that throws leaves the action disabled.
        bool enabled = false;
        try {
            enabled = Enabled();
        } catch (const std::exception &) {
            // A query that fails offers nothing.
        }
        Sender->setEnabled(enabled);
    };
    return action;
}

// Goes through the three managers of the form. A fourth one would have to be added here, or its
// actions would keep their first state.
void TFTPOrWebDAVServerDialog::UpdateActions() {
    for (TActionManagerW *manager : {ActionManagerW, ViewStyleActionManagerW, ArrangeIconsByActionManagerW})
        for (TActionW *action : manager->getActions())
            action->Update();
}

// ---------------------------------------------------------------------------
// Showing and hiding

bool TFTPOrWebDAVServerDialog::Execute() {
    // Cleared before the dialog is shown, because the form is reused and the URLs of the previous
    // use would otherwise make a cancelled dialog look accepted. The modal result is not looked
    // at: cancelling adds no URLs, so the list stays empty.
    _URLs.clear();
    ShowModal();
    return !_URLs.isEmpty();
}

void TFTPOrWebDAVServerDialog::showEvent(QShowEvent *Event) {
    // A spontaneous event comes from the window system, for example when a minimised window
    // returns. Loading the place again then would throw away what the user has typed and opened.
    if (!Event->spontaneous()) {
        KeepWrapperHeight(FolderServersComboBox);
        // Texts given while the boxes had no width yet are shown from their
        // start now that they have it.
        for (TComboBoxW *box : {EncodingComboBox, NewlinesComboBox}) {
            const QString text = box->getText();
            box->setText(QString());
            box->SetTextAndSelection(text, 0, 0);
        }
        // A server that cannot be reached must not keep the dialog from appearing: the message is
        // shown, and the user can still pick another place.
        try {
            FormShow();
        } catch (const std::exception &E) {
            ShowException(E);
        }
        UpdateActions();
    }
    TyDialogWindow::showEvent(Event);
    if (!Event->spontaneous()) {
        // Without a window manager nothing else gives the new window the keys.
        activateWindow();
        // Asked after FormShow, since the answer depends on whether a valid server has been opened
        // by then.
        if (QWidget *focus = getDefaultFocus())
            focus->setFocus();
    }
}

void TFTPOrWebDAVServerDialog::hideEvent(QHideEvent *Event) {
    TyDialogWindow::hideEvent(Event);
    // As in showEvent, minimising the window is no end of the dialog and must not close the
    // folder.
    if (Event->spontaneous())
        return;
    try {
        FormHide();
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

void TFTPOrWebDAVServerDialog::FormShow() {
    // The name is set before a folder is opened. FillFileNameComboBox, which runs when the folder
    // arrives, keeps the text it finds, so the proposed name survives the loading.
    setFileNameW(_DefaultFileNameW);
    // A given initial folder wins over the remembered place, which is then not read at all.
    if (!_InitialFolder.isEmpty())
        OpenServer(Ref<IyURL>(New<CyURL>(_InitialFolder)));
    else
        ReadData();
}

void TFTPOrWebDAVServerDialog::FormHide() {
    // A selection made just before closing may still have the timer running, and its handler would
    // write into the name box of a hidden form.
    FileNamesTimer->stop();
    // The place is written before anything is closed, because WriteData reads it from the combo
    // box, the crumbs and the list. A cancelled dialog leaves the stored place as it was.
    if (!_URLs.isEmpty())
        WriteData();
    // Closing the combo box must not reach its browse handler, which throws when the current item
    // has no valid folder URL.
    SetServerQuietly([this] { FolderServersComboBox->Close(); });
    FoldersBreadCrumbs->Close();
    CloseList();
}

// The URLs are stored before the modal loop ends, as FormHide and Execute both look at them
// afterwards.
void TFTPOrWebDAVServerDialog::CloseWith(const QStringList &URLs) {
    _URLs = URLs;
    EndModal(idOK);
}

// With a valid server the user goes on to type a file name; without one, the server box is where
// the work starts.
QWidget *TFTPOrWebDAVServerDialog::getDefaultFocus() {
    if (FolderServersComboBox->getCurrentItem()->getIsValidFolderURL())
        return FileNameComboBox->getEditW();
    return FolderServersComboBox->getComboBoxView()->getComboBoxW()->getEditW();
}

// ---------------------------------------------------------------------------
// Places

void TFTPOrWebDAVServerDialog::SetServerQuietly(const std::function<void()> &Change) {
    // The handler is taken out for the length of Change. It is set to null explicitly, since a
    // moved-from function has no specified content. The guard puts it back also when Change
    // throws. A nested call saves and restores the null, and the outer call then brings the real
    // handler back.
    auto browse = std::move(FolderServersComboBox->OnBrowse);
    FolderServersComboBox->OnBrowse = nullptr;
    const auto restore = qScopeGuard([&] { FolderServersComboBox->OnBrowse = std::move(browse); });
    Change();
}

// The name box is refilled from the now empty list, which clears its drop-down but keeps the typed
// text.
void TFTPOrWebDAVServerDialog::CloseList() {
    // No folder at all, not only no rows: nothing can be chosen from it.
    FolderListExplorer->FillListItems(nullptr);
    FillFileNameComboBox();
}

// Opens a server that has a name of its own, which becomes the first crumb. When the folder cannot
// be opened, crumbs and list are both closed, so that no trail stays above an empty or older list,
// and the exception goes on to the caller for its message.
void TFTPOrWebDAVServerDialog::OpenServer(const QString &Name, const Ref<IyURL> &URL) {
    FoldersBreadCrumbs->Open(Name, URL);
    try {
        FolderListExplorer->Open(FileSystems()->URLToID(URL));
    } catch (...) {
        CloseServer();
        throw;
    }
    FileNameComboBox->SetFocus();
}

// Opens a place known by its URL alone and enters it in the server box as well. That has to happen
// quietly: the browse handler calls this method for a temporary item, so a loud change could lead
// straight back here.
void TFTPOrWebDAVServerDialog::OpenServer(const Ref<IyURL> &URL) {
    SetServerQuietly([&] { FolderServersComboBox->OpenByPathOrURL(URL->getToStr()); });
    FoldersBreadCrumbs->Open(URL);
    FolderListExplorer->Open(FileSystems()->URLToID(URL));
    FileNameComboBox->SetFocus();
}

// Goes one step along the trail. The crumb is added before the folder is opened and removed again
// on failure, so the crumbs and the list keep naming the same folder. Passing false for
// UseDefaultFileName keeps the text in the name box, as when a folder is opened from the list.
void TFTPOrWebDAVServerDialog::OpenFolder(const QString &Name, const Ref<IyURL> &URL, bool UseDefaultFileName) {
    FoldersBreadCrumbs->Add(Name, URL);
    if (UseDefaultFileName)
        FileNameComboBox->SetTextAndSelection(_DefaultFileNameW, 0, int32_t(_DefaultFileNameW.size()));
    try {
        FolderListExplorer->Open(FileSystems()->URLToID(URL));
    } catch (...) {
        FoldersBreadCrumbs->Remove();
        throw;
    }
}

void TFTPOrWebDAVServerDialog::CloseServer() {
    FoldersBreadCrumbs->Close();
    CloseList();
}

// An invalid item closes the old place before it throws, so that the list does not show files of
// one server under the name of another. A temporary item is opened by its URL, and one from the
// model also brings its name for the first crumb.
void TFTPOrWebDAVServerDialog::FolderServersComboBoxBrowse() {
    const Ref<IyServersComboBoxItem> item = FolderServersComboBox->getCurrentItem();
    if (!item->getIsValidFolderURL()) {
        CloseServer();
        throw QuintleException(SServerDlgNoSuchServer.get(), {item->getName()});
    }
    if (item->getIsTemp())
        OpenServer(item->getURL());
    else
        OpenServer(item->getName(), item->getURL());
}

// ---------------------------------------------------------------------------
// Choosing

QString TFTPOrWebDAVServerDialog::ItemURL(const Ref<IyFileSystemListItem> &Item) {
    // An entry without an identifier or URL gives an empty string, which the copy commands take as
    // nothing to copy.
    const Ref<IyFileSystemID> id = Item ? Item->getFileSystemID() : nullptr;
    return id && id->getURL() ? id->getURL()->getToStr() : QString();
}

// Looks for a typed name in two passes, both by exact comparison including case. The unique output
// name goes first and its first match wins, so an entry can be named without doubt even if its
// plain output name occurs twice. Caption is set when an entry is found and left alone otherwise.
// The result is null when neither pass finds one.
Ref<IyFileSystemListItem> TFTPOrWebDAVServerDialog::FindItem(const QString &Name, QString &Caption) {
    TyFileSystemListExplorer *list = FolderListExplorer;
    for (int32_t i = 0; i < list->getCount(); ++i) {
        const Ref<IyFileSystemListItem> item = list->getItems(i);
        const Ref<IyFileSystemNode> node = item->getFileSystemNode();
        if (node && node->getDisplayName_OUTPUT_UNIQUE() == Name) {
            // Item i and row i belong together, so the caption comes from the same index.
            // OpenFolder later uses it as the name of the crumb.
            Caption = list->getListExplorer()->getRow(i)->Caption(0);
            return item;
        }
    }
    Ref<IyFileSystemListItem> found;
    for (int32_t i = 0; i < list->getCount(); ++i) {
        const Ref<IyFileSystemListItem> item = list->getItems(i);
        const Ref<IyFileSystemNode> node = item->getFileSystemNode();
        if (!node || node->getDisplayName_OUTPUT() != Name)
            continue;
        // The loop does not stop at the first match, because it has to see a second one. With two
        // entries of the output name notes.xml the second hit throws instead of picking one by
        // position.
        if (found)
            throw QuintleException(SServerDlgAmbiguous.get(), {Name});
        found = item;
        Caption = list->getListExplorer()->getRow(i)->Caption(0);
    }
    return found;
}

// Acts on the typed text and returns false only for an empty box, which tells the caller to try
// the list. True means the text was dealt with, not that the dialog closes: the parent folder, the
// current folder and a typed folder name leave it open. The special forms are tested before the
// text is looked up as a name.
bool TFTPOrWebDAVServerDialog::ChooseOrOpenOrSaveByFileNameComboBox(bool MustBeInList) {
    const QString text = getFileNameW();
    if (text.isEmpty())
        return false;
    if (text == u"..") {
        // The dots are replaced by the default name before the move, so they do not remain in the
        // box when the parent folder is shown.
        FileNameComboBox->SetTextAndSelection(_DefaultFileNameW, 0, int32_t(_DefaultFileNameW.size()));
        FoldersBreadCrumbs->GoToParent();
        return true;
    }
    if (text == u".") {
        FileNameComboBox->SelectAll();
        return true;
    }
    if (text.startsWith(u'"')) {
        QStringList urls;
        for (const QString &name : QuotedNames(text)) {
            QString caption;
            const Ref<IyFileSystemListItem> item = FindItem(name, caption);
            const Ref<IyFileSystemNode> node = item ? item->getFileSystemNode() : nullptr;
            // Each name of a quoted list has to be a file in the folder, also when saving. The
            // URLs are gathered first, so one wrong name throws while the dialog is still open and
            // nothing has been chosen.
            if (!node || !node->getIsFile())
                throw QuintleException(SServerDlgNoSuchFile.get(), {name});
            urls << ItemURL(item);
        }
        CloseWith(urls);
        return true;
    }
    QString caption;
    const Ref<IyFileSystemListItem> item = FindItem(text, caption);
    if (item) {
        const Ref<IyFileSystemNode> node = item->getFileSystemNode();
        // When files are hidden the dialog is picking folders, so a typed folder is the answer.
        // When they are shown, a file closes the dialog and a folder is entered. The node is not
        // null here, as FindItem passes over entries without one.
        if (!getShowFiles() || node->getIsFile())
            CloseWith({ItemURL(item)});
        else
            OpenFolder(caption, item->getFileSystemID()->getURL(), true);
        return true;
    }
    if (MustBeInList)
        throw QuintleException(SServerDlgNoSuchFileOrFolder.get(), {text});
    // Reached for a new name when saving. The root folder exists because canChoose demands an open
    // list. The name is encoded to suit the URL of the folder and then appended; no separator is
    // put between the two, so the folder's URL has to end with its own.
    const QString folder = FolderListExplorer->getRootFileSystemID()->getURL()->getToStr();
    CloseWith({folder + CyUTFUserPart::__INPUT__(GetURLEncoding(folder), text)});
    return true;
}

// Returns false when nothing is selected. The first selected entry decides what happens to the
// selection, so its kind is looked at once and not per entry.
bool TFTPOrWebDAVServerDialog::ChooseOrOpenOrSaveByFolderListExplorer() {
    TyFileSystemListExplorer *list = FolderListExplorer;
    const Ref<IyFileSystemListItem> first = list->getFirstSelected();
    if (!first)
        return false;
    const auto allSelected = [this, list] {
        QStringList urls;
        for (int32_t i = 0; i < list->getSelectedCount(); ++i)
            urls << ItemURL(list->getSelected(i));
        return urls;
    };
    const Ref<IyFileSystemNode> node = first->getFileSystemNode();
    if (node->getIsFile()) {
        CloseWith(allSelected());
        return true;
    }
    if (node->getIsFolder()) {
        // With files hidden the selected folders are the result. Otherwise the folder is entered:
        // a link starts a new trail through OpenServer, because its target need not lie below the
        // current folder, while a plain folder extends the trail and leaves the typed name alone.
        if (!getShowFiles())
            CloseWith(allSelected());
        else if (node->getIsLink())
            OpenServer(first->getFileSystemID()->getURL());
        else
            OpenFolder(list->getListExplorer()->getFirstSelectedRow()->Caption(0), first->getFileSystemID()->getURL(),
                       false);
    }
    return true;
}

// Typed text goes before the selection. The list is asked only when the name box is empty, so a
// name typed after selecting an entry is the one that counts.
void TFTPOrWebDAVServerDialog::ChooseOrOpenActionExecute(bool MustBeInList) {
    if (!ChooseOrOpenOrSaveByFileNameComboBox(MustBeInList))
        ChooseOrOpenOrSaveByFolderListExplorer();
}

void TFTPOrWebDAVServerDialog::ArrangeIconsBy(int32_t ColumnIndex) {
    FolderListExplorer->Sort(ColumnIndex, TListExplorerSortDirection::dirSortChange);
}

// ---------------------------------------------------------------------------
// The file-name box

QString TFTPOrWebDAVServerDialog::getFileNameW() const { return FileNameComboBox->getText(); }

void TFTPOrWebDAVServerDialog::setFileNameW(const QString &Value) { FileNameComboBox->setText(Value); }

void TFTPOrWebDAVServerDialog::FillFileNameComboBox() {
    TComboBoxW *box = FileNameComboBox;
    // Text and selection are saved here and put back at the end, since new items may disturb the
    // edit field while the user is typing. The drop-down can thus be refilled at any moment
    // without losing a half-typed name.
    const QString text = box->getText();
    const int32_t start = box->getSelStart(), length = box->getSelLength();
    QStringList captions;
    TyFileSystemListExplorer *list = FolderListExplorer;
    for (int32_t i = 0; i < list->getCount(); ++i) {
        const Ref<IyFileSystemNode> node = list->getItems(i)->getFileSystemNode();
        // A file counts when files are shown, and anything else counts as a folder. The items are
        // captions as the list shows them.
        if (node && (node->getIsFile() ? getShowFiles() : getShowFolders()))
            captions << list->getListExplorer()->getRow(i)->Caption(0);
    }
    box->ItemsBeginUpdate();
    box->ItemsAssign(captions);
    box->ItemsEndUpdate();
    box->SetTextAndSelection(text, start, length);
}

void TFTPOrWebDAVServerDialog::FileNamesTimerTimer() {
    // The timer repeats by nature, so it is stopped first. Otherwise it would overwrite typed text
    // every half second.
    FileNamesTimer->stop();
    QStringList names;
    TyFileSystemListExplorer *list = FolderListExplorer;
    for (int32_t i = 0; i < list->getSelectedCount(); ++i) {
        const Ref<IyFileSystemNode> node = list->getSelected(i)->getFileSystemNode();
        // While files are shown, folders are left out. A folder selected alone therefore empties
        // the name box, which lets the button act on the list.
        if (node && (!getShowFiles() || node->getIsFile()))
            names << node->getDisplayName_OUTPUT();
    }
    // One name goes in as it is. Two or more are quoted and joined by blanks, so a.xml and b.xml
    // become "a.xml" "b.xml", the form that QuotedNames takes apart again.
    if (names.size() < 2) {
        setFileNameW(names.isEmpty() ? QString() : names.front());
        return;
    }
    for (QString &name : names)
        name = u'"' + name + u'"';
    setFileNameW(names.join(u' '));
}

// The explorer holds both flags and the form keeps no copy, so the list and the choosing methods
// cannot disagree about them.
bool TFTPOrWebDAVServerDialog::getShowFiles() const { return FolderListExplorer->getShowFiles(); }
void TFTPOrWebDAVServerDialog::setShowFiles(bool Value) { FolderListExplorer->setShowFiles(Value); }
bool TFTPOrWebDAVServerDialog::getShowFolders() const { return FolderListExplorer->getShowFolders(); }
void TFTPOrWebDAVServerDialog::setShowFolders(bool Value) { FolderListExplorer->setShowFolders(Value); }

// Follows the explorer instead of the menu, so the image is right also when the style is changed
// in code. The numbers are those given to the view actions in the constructor.
void TFTPOrWebDAVServerDialog::UpdateViewButtonImage() {
    switch (FolderListExplorer->getViewStyle()) {
    case TViewStyle::vsIcon:
        ViewStyleButton->setImageIndex(0);
        break;
    case TViewStyle::vsSmallIcon:
        ViewStyleButton->setImageIndex(1);
        break;
    case TViewStyle::vsList:
        ViewStyleButton->setImageIndex(2);
        break;
    case TViewStyle::vsReport:
        ViewStyleButton->setImageIndex(3);
        break;
    }
}

// ---------------------------------------------------------------------------
// Filters

void TFTPOrWebDAVServerDialog::setFilterW(const QString &Value) {
    _FilterW = Value;
    QStringList descriptions;
    for (int32_t i = 0; i < getFilterCount(); ++i)
        descriptions << getFilterDescription(i);
    FiletypeComboBox->ItemsClear();
    FiletypeComboBox->ItemsAssign(descriptions);
}

int32_t TFTPOrWebDAVServerDialog::getFilterCount() const {
    // A filter is a row of description and mask pairs: XML|*.xml|All|*.* has four parts and so two
    // entries. The division drops a last description that has no mask.
    return int32_t(yString::Split2(_FilterW, QStringLiteral("|")).size() / 2);
}

QString TFTPOrWebDAVServerDialog::getFilterDescription(int32_t Index) const {
    const TyArrayOfString parts = yString::Split2(_FilterW, QStringLiteral("|"));
    // Descriptions stand at the even positions, so in XML|*.xml|All|*.* index 1 reads part 2, All.
    // The index counts from 0 here, unlike FilterIndex, and one out of range gives an empty
    // string.
    return Index >= 0 && size_t(2 * Index) < parts.size() ? parts[size_t(2 * Index)] : QString();
}

QString TFTPOrWebDAVServerDialog::getFilterMask(int32_t Index) const {
    const TyArrayOfString parts = yString::Split2(_FilterW, QStringLiteral("|"));
    // The mask stands right after its description: index 1 reads part 3, *.* in the same example.
    return Index >= 0 && size_t(2 * Index + 1) < parts.size() ? parts[size_t(2 * Index + 1)] : QString();
}

// FilterIndex counts from 1 and the box from 0, so the first entry is 1. With no entry selected
// the box answers -1, which becomes 0.
int32_t TFTPOrWebDAVServerDialog::getFilterIndex() const { return FiletypeComboBox->getItemIndex() + 1; }

void TFTPOrWebDAVServerDialog::setFilterIndex(int32_t Value) { FiletypeComboBox->setItemIndex(Value - 1); }

// ---------------------------------------------------------------------------
// Modes

void TFTPOrWebDAVServerDialog::ShowBottomButtonsForOpen() { BottomButtons->hide(); }

// Folders have no file type, so that row goes too. The methods for opening and saving do not show
// it again, so a form set up for choosing stays without it.
void TFTPOrWebDAVServerDialog::ShowBottomButtonsForChoose() {
    ShowBottomButtonsForOpen();
    FiletypeLabel->hide();
    FiletypeComboBox->hide();
}

// Encoding and newlines matter when a document is written, so their panel is shown for saving.
void TFTPOrWebDAVServerDialog::ShowBottomButtonsForSave() { BottomButtons->show(); }

void TFTPOrWebDAVServerDialog::ThrowAnchors() {
    // Gives the files group the extra height when the dialog grows. Without a stretch factor the
    // rows around it could take a share.
    if (auto *box = qobject_cast<QVBoxLayout *>(layout()))
        box->setStretchFactor(FilesAndFoldersGroupBoxW, 1);
}

// ---------------------------------------------------------------------------
// The last place

void TFTPOrWebDAVServerDialog::WriteData() {
    // The storage is the caller's and is held by a plain pointer, so it has to stay alive until
    // the dialog has been hidden.
    if (!_InitialFolderStorage)
        return;
    const Ref<IyServersComboBoxItem> item = FolderServersComboBox->getCurrentItem();
    const Ref<CyAnsiStringOutputStream> stream = New<CyAnsiStringOutputStream>(*_InitialFolderStorage);
    const Ref<IyOutputStreamWriter> writer = New<CyOutputStreamWriter>(stream);
    // The order of these writes is the format that ReadLastPlace expects. The crumb count goes
    // before the crumbs, as the reader has no other way to tell where they end.
    writer->WriteString(item->getName());
    writer->WriteString(item->getURL() ? item->getURL()->getToStr() : QString());
    writer->WriteBoolean(item->getIsTemp());
    writer->WriteBoolean(item->getIsValidFolderURL());
    writer->WriteInteger(FoldersBreadCrumbs->getCount());
    for (int32_t i = 0; i < FoldersBreadCrumbs->getCount(); ++i) {
        writer->WriteString(FoldersBreadCrumbs->getNames(i));
        writer->WriteString(FoldersBreadCrumbs->getURLs(i)->getToStr());
    }
    const Ref<IyFileSystemID> folder = FolderListExplorer->getRootFileSystemID();
    // The folder is stored apart from the crumbs, because it is what the list really shows and
    // what ReadData opens again.
    writer->WriteString(folder ? folder->getURL()->getToStr() : QString());
    stream->Finish();
}

void TFTPOrWebDAVServerDialog::ReadData() {
    if (!_InitialFolderStorage || _InitialFolderStorage->isEmpty())
        return;
    // The whole place is read and checked before any control is touched, so a damaged string
    // leaves the dialog empty instead of half restored.
    TyServerDlgLastPlace place;
    if (!ReadLastPlace(*_InitialFolderStorage, place))
        return;
    // Done quietly, as the browse handler would open the server's own folder at once and start a
    // new trail, while the crumbs and the folder are restored one by one below.
    SetServerQuietly([&] {
        FolderServersComboBox->OpenByItem(
            New<CyServersComboBoxItem>(place.Name, place.URL, place.IsTemp, place.IsValidFolderURL));
    });
    FoldersBreadCrumbs->Close();
    // Added in their stored order, so the trail has the same names and depth as when the dialog
    // was accepted.
    for (const auto &[name, url] : place.Crumbs)
        FoldersBreadCrumbs->Add(name, url);
    try {
        FolderListExplorer->Open(FileSystems()->URLToID(place.Folder));
    } catch (...) {
        // The server and the crumbs stay, so the user sees which place failed and can try it again
        // or go to a folder above it. The exception travels on to showEvent, which shows it.
        CloseList();
        throw;
    }
    FileNameComboBox->SetFocus();
}
