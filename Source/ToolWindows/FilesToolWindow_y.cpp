/*
 * Connects the servers box on top of the window to the folder tree below it. A choice in the box
 * fires OnBrowse, which runs ServersComboBoxBrowse; that turns the choice into a URL, then a file
 * system ID, and opens the tree on it. _CurrentPathOrURL follows the tree: it is set after a
 * successful open and cleared when one fails. _RaiseBrowseErrors decides whether a failure is
 * raised to the calling code or shown to the user. The choice goes to the workspace model as the
 * window closes and is read back through the same box as it opens.
 */
#include "ToolWindows/FilesToolWindow_y.h"

#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/PanelW_y.h"
#include "IO/PathOrURL_y.h"
#include "IO/URLGUI_y.h"
#include "ModelView/ModelD_y.h"
#include "System/Command_xI.h"
#include "System/Dialogs_y.h"
#include "System/Models_y.h"
#include "System/Tarnwick_y.h"
#include "ToolWindows/FileTreeToolWindow_y.h"
#include "Windows/Dialogs/DialogWindow_y.h"
#include "Windows/Dialogs/ServersComboBox_y.h"
#include "Windows/Dialogs/ServersDialog_y.h"

#include <QDir>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

TyFilesToolWindow *yFilesToolWindow = nullptr;
const QString cFilesToolWindowGUID = QStringLiteral("{EB4A5871-BB82-4FDA-85D9-96FDB1A4FEBC}");

namespace {

const ResourceString SFiles("FilesToolWindow_y", "Files");
const ResourceString SNewFile("FilesToolWindow_y", "New File");
const ResourceString SNewFolder("FilesToolWindow_y", "New Folder");
const ResourceString SDeleteFile("FilesToolWindow_y", "Delete File");
const ResourceString SDeleteFolder("FilesToolWindow_y", "Delete Folder");
const ResourceString SRenameFile("FilesToolWindow_y", "Rename File");
const ResourceString SRenameFolder("FilesToolWindow_y", "Rename Folder");
const ResourceString SRefreshFolder("FilesToolWindow_y", "Refresh Folder");
const ResourceString SValidateFile("FilesToolWindow_y", "Validate File");
const ResourceString SValidateFolder("FilesToolWindow_y", "Validate Folder");
const ResourceString SCopyPath("FilesToolWindow_y", "Copy Path");
const ResourceString SCopyURL("FilesToolWindow_y", "Copy URL");
const ResourceString SHidden("FilesToolWindow_y", "Hidden");
const ResourceString SReadOnly("FilesToolWindow_y", "Read-Only");
const ResourceString SAddServer("FilesToolWindow_y", "Add Server");
const ResourceString SManageServers("FilesToolWindow_y", "Manage Servers");
// The place fills %s, so a typed C:\Data gives "C:\Data", an empty line and then "Cannot open the
// folder.".
const ResourceString SCannotOpenFolder("FilesToolWindow_y", "%s\r\n\r\nCannot open the folder.");

// A server (two stacked units) with a plus; the same with a gear.
const char *const cAddServerSVG =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'>"
    "<rect x='1.5' y='2.5' width='10' height='4' fill='#fff' stroke='#555'/>"
    "<rect x='1.5' y='7.5' width='10' height='4' fill='#fff' stroke='#555'/>"
    "<rect x='3' y='4' width='2' height='1' fill='#555'/><rect x='3' y='9' width='2' height='1' fill='#555'/>"
    "<path d='M12.5 9v6M9.5 12h6' stroke='#1E8449' stroke-width='2'/></svg>";
const char *const cManageServersSVG =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'>"
    "<rect x='1.5' y='2.5' width='10' height='4' fill='#fff' stroke='#555'/>"
    "<rect x='1.5' y='7.5' width='10' height='4' fill='#fff' stroke='#555'/>"
    "<rect x='3' y='4' width='2' height='1' fill='#555'/><rect x='3' y='9' width='2' height='1' fill='#555'/>"
    "<path d='M12 8.2v1.6M12 14.2v1.6M8.2 12h1.6M14.2 12h1.6' stroke='#1F6FB2' stroke-width='1.5'/>"
    "<circle cx='12' cy='12' r='2.2' fill='#fff' stroke='#1F6FB2' stroke-width='1.5'/></svg>";

// OpenWindowReadSettingsEvent and CloseWindowWriteSettingsEvent share this object and property
// name; with either text changed, a folder stored earlier is no longer found.
const QString cFoldersObject = QStringLiteral("TN:folders");
const QString cFolderProperty = QStringLiteral("folder");

// The URL without its password: what may be shown, copied or stored.
Ref<IyURL> WithoutPassword(const Ref<IyURL> &URL) {
    // Null comes back as null and a URL without a password as the same object, so callers can pass
    // the result of SelectedURL without testing it first.
    return URL && !URL->getPassword().isEmpty() ? URL->Replace(TyURLPart::urlPassword, QString()) : URL;
}

// A typed place for a message: a URL loses its password, other text stays.
QString ShownPlace(const QString &PathOrURL) {
    // ServersComboBoxBrowse calls this while it builds its own error. A raise from the conversion
    // would take the place of that message, so text that is no path or URL is given back as typed.
    try {
        return CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(WithoutPassword(PathOrURLToIyURL(PathOrURL)));
    } catch (const std::exception &) {
        return PathOrURL;
    }
}

// Answers false for anything that raises: a query of the popup never fails.
bool Asked(const std::function<bool()> &Query) {
    try {
        return Query();
    } catch (const std::exception &) {
        return false;
    }
}

// Null while the application facade or its models are not there; callers test the result and then
// leave the settings alone.
TyModelD *WorkspaceModelOfFiles() {
    const Ref<IyTarnwick> facade = ApplicationFacade();
    return facade && facade->getModels() ? facade->getModels()->getWorkspace() : nullptr;
}

TyModelD *ServersModelOfFiles() {
    const Ref<IyTarnwick> facade = ApplicationFacade();
    return facade && facade->getModels() ? facade->getModels()->getServers() : nullptr;
}

} // namespace

TyFilesToolWindow::TyFilesToolWindow(QWidget *Owner) : TyToolWindow(Owner) {
    yFilesToolWindow = this;
    setCaptionW(SFiles.get());

    auto *client = new QWidget(this);
    auto *layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    PanelW = new TPanelW(client);
    auto *panelLayout = new QHBoxLayout(PanelW);
    panelLayout->setContentsMargins(4, 0, 4, 0);
    ServersComboBox = new TyServersComboBox(PanelW);
    // A typed place is named by its whole path or URL.
    ServersComboBox->setFullPath(true);
    // Every choice in the box ends here. With _RaiseBrowseErrors set, the exception travels on
    // through the box to the method that made the choice, such as OpenByPathOrURL; otherwise
    // nobody is waiting for it and it is shown.
    ServersComboBox->OnBrowse = [this](TyServersComboBox *) {
        try {
            ServersComboBoxBrowse();
        } catch (const std::exception &E) {
            if (_RaiseBrowseErrors)
                throw;
            ShowException(E);
        }
    };
    panelLayout->addWidget(ServersComboBox);
    // The box keeps the height of its drop-down; the panel follows it.
    TyDialogWindow::KeepWrapperHeight(ServersComboBox);
    layout->addWidget(PanelW);
    ActionToolBar = new TActionToolBarW(client);
    layout->addWidget(ActionToolBar);
    // Passing this window as the key filter brings the tree's keys to eventFilter, which handles
    // F5.
    FilesTreeView = NewFileTreeView(client, this, [this] { OpenSelectedFiles(); });
    layout->addWidget(FilesTreeView, 1);
    setClientControl(client);

    // The toolbar shows the two commands as pictures, their names as hints.
    ToolWindowActionManagerW = new TActionManagerW(this);
    auto *images = new TySVGImageListComponent(ToolWindowActionManagerW);
    images->setSize(16, 16);
    // The order of the two pictures counts: the first is index 0 and the second index 1, the
    // numbers given to AddAction below.
    images->AddSVG(QString::fromLatin1(cAddServerSVG));
    images->AddSVG(QString::fromLatin1(cManageServersSVG));
    ToolWindowActionManagerW->setImages(images);
    ActionToolBar->setActionManagerW(ToolWindowActionManagerW);
    AddServerAction = ToolWindowActionManagerW->AddAction(SAddServer, 0);
    AddServerAction->setHintW(SAddServer);
    AddServerAction->OnExecute = [this](TActionW *) { AddServer(); };
    ManageServersAction = ToolWindowActionManagerW->AddAction(SManageServers, 1);
    ManageServersAction->setHintW(SManageServers);
    ManageServersAction->OnUpdate = [](TActionW *Sender) {
        const Ref<IyTarnwick> facade = ApplicationFacade();
        // The tests run from left to right, so the dialogs are asked only when they exist, and a
        // query that raises leaves the command disabled.
        Sender->setEnabled(facade && facade->getDialogs() &&
                           Asked([&] { return facade->getDialogs()->CanOpenServersDialog(); }));
    };
    ManageServersAction->OnExecute = [this](TActionW *) { ManageServers(); };
    ActionToolBar->setActionClients({AddServerAction, ManageServersAction});

    // Nothing copied shows a password.
    _Commands = NewFileTreeActions(this, FilesTreeView,
                                   {SNewFile, SNewFolder, SDeleteFile, SDeleteFolder, SRenameFile, SRenameFolder,
                                    SRefreshFolder, SValidateFile, SValidateFolder, SCopyPath, SCopyURL},
                                   [this] { return WithoutPassword(SelectedURL()); });
    // These fields point to the same action objects as _Commands, so a change made through either
    // shows in the popup too.
    NewFileAction = _Commands.CreateFile;
    NewFolderAction = _Commands.CreateFolder;
    DeleteFileAction = _Commands.DeleteFile;
    DeleteFolderAction = _Commands.DeleteFolder;
    RenameFileAction = _Commands.RenameFile;
    RenameFolderAction = _Commands.RenameFolder;
    RefreshFolderAction = _Commands.RefreshFolder;
    ValidateFileAction = _Commands.ValidateFile;
    ValidateFolderAction = _Commands.ValidateFolder;
    CopyPathAction = _Commands.CopyPath;
    CopyURLAction = _Commands.CopyURL;
    // A local copy lets the lambdas below capture the tree pointer itself rather than this window.
    TyFileSystemTreeView *tree = FilesTreeView;
    ToggleHiddenAction = NewAction(
        SHidden, [tree] { return tree->CanToggleHiddenSelectedFileAttribute(); },
        [tree] { tree->ToggleHiddenSelectedFileAttribute(); });
    ToggleReadOnlyAction = NewAction(
        SReadOnly, [tree] { return tree->CanToggleReadOnlySelectedFileAttribute(); },
        [tree] { tree->ToggleReadOnlySelectedFileAttribute(); });
    // Pairs each toggle with the node query that gives its check mark, so one loop body serves
    // both.
    for (auto [action, query] : {std::pair{ToggleHiddenAction, &IyFileSystemNode::getIsHidden},
                                 std::pair{ToggleReadOnlyAction, &IyFileSystemNode::getIsReadOnly}}) {
        action->setCheckable(true);
        // Has to be saved before OnUpdate is replaced below. The new handler calls it first, which
        // keeps the hiding and enabling set up by NewFileTreeAction; without it only the check
        // mark would be updated.
        const auto enable = action->OnUpdate;
        // A copy: Clang 14 captures no structured binding.
        const auto isSet = query;
        action->OnUpdate = [this, enable, isSet](TActionW *Sender) {
            enable(Sender);
            // The first selected node alone decides the check mark. With three files selected and
            // only the first hidden, Hidden shows checked; with only the second hidden, it does
            // not. No selection, or a node without a file system node, shows unchecked.
            const Ref<IyFileSystemTreeNode> node = FilesTreeView->getFirstSelected();
            const Ref<IyFileSystemNode> fs = node ? node->getFileSystemNode() : nullptr;
            Sender->setChecked(fs && (fs.get()->*isSet)());
        };
    }
}

TyFilesToolWindow::~TyFilesToolWindow() {
    // Clears the global only while it still names this window, so a window made later keeps its
    // entry when an earlier one is destroyed.
    if (yFilesToolWindow == this)
        yFilesToolWindow = nullptr;
}

TActionW *TyFilesToolWindow::NewAction(const QString &Caption, std::function<bool()> Enabled,
                                       std::function<void()> Execute) {
    return NewFileTreeAction(this, Caption, std::move(Enabled), std::move(Execute));
}

Ref<IyURL> TyFilesToolWindow::SelectedURL() { return FileTreeSelectedURL(FilesTreeView); }

void TyFilesToolWindow::OpenWindowAttachModelsEvent() {
    TyToolWindow::OpenWindowAttachModelsEvent();
    if (TyModelD *servers = ServersModelOfFiles())
        ServersComboBox->setModel(servers);
}

void TyFilesToolWindow::OpenWindowCreatePopupsEvent() {
    TyToolWindow::OpenWindowCreatePopupsEvent();
    // The popup is built once; a repeated event keeps the existing one and does not append the
    // entries again.
    if (PopupMenu)
        return;
    _PopupEntries = _Commands.PopupEntries();
    // The null entry puts a separator between the shared file commands and the two attribute
    // toggles.
    _PopupEntries.insert(_PopupEntries.end(), {nullptr, ToggleHiddenAction, ToggleReadOnlyAction});
    PopupMenu = NewFileTreePopup(this, ToolWindowActionManagerW, FilesTreeView, _PopupEntries);
}

void TyFilesToolWindow::OpenWindowReadSettingsEvent() {
    TyToolWindow::OpenWindowReadSettingsEvent();
    try {
        if (TyModelD *workspace = WorkspaceModelOfFiles()) {
            const QString folder = workspace->GetAsMV()->getAsObject(cFoldersObject)->getProperties(cFolderProperty);
            // A remembered place that is gone is not worth a message.
            _RaiseBrowseErrors = true;
            // Resets the flag on a normal exit and on an exception alike. Left set, it would make
            // the user's next failed choice raise out of OnBrowse instead of being shown.
            const auto reset = qScopeGuard([this] { _RaiseBrowseErrors = false; });
            if (!folder.isEmpty())
                ServersComboBox->OpenByServerNameOrPathOrURL(folder);
            else
                // The first run shows the home folder rather than nothing.
                ServersComboBox->OpenByPathOrURL(QDir::homePath());
        }
    } catch (const std::exception &) {
        // A remembered folder that is gone leaves the window without one.
        FilesTreeView->Close();
        // Repeats what a failed browse does, because the exception may also come from reading the
        // property, before any browse has started.
        _CurrentPathOrURL.clear();
    }
}

void TyFilesToolWindow::CloseWindowCloseEvent() {
    // Only the tree is closed. The box's choice and _CurrentPathOrURL stay, so RememberedPlace can
    // still answer afterwards.
    FilesTreeView->Close();
    TyToolWindow::CloseWindowCloseEvent();
}

void TyFilesToolWindow::CloseWindowWriteSettingsEvent() {
    try {
        if (TyModelD *workspace = WorkspaceModelOfFiles())
            workspace->GetAsMV()->getAsObject(cFoldersObject)->setProperties(cFolderProperty, RememberedPlace());
    } catch (const std::exception &) {
        // Not remembering the folder costs the next run only its first view.
    }
    // Stands outside the try, so the base class writes its settings even when storing the folder
    // failed.
    TyToolWindow::CloseWindowWriteSettingsEvent();
}

void TyFilesToolWindow::ServersComboBoxBrowse() {
    const Ref<IyServersComboBoxItem> item = ServersComboBox->getCurrentItem();
    // Each failing step runs this before it leaves, so the tree never goes on showing the previous
    // folder under a new choice.
    const auto fail = [this] {
        FilesTreeView->Close();
        _CurrentPathOrURL.clear();
    };
    // Nothing chosen (an unknown server name, a cleared box): no tree.
    if (!item->getIsValidFolderURL() && item->getPathOrURL().isEmpty()) {
        fail();
        return;
    }
    Ref<IyURL> url;
    try {
        url = item->getValidFolderURL();
    } catch (const std::exception &E) {
        fail();
        // There is no URL yet, so the message names the typed text; E goes along as the cause.
        throw QuintleException(SCannotOpenFolder.get(), {ShownPlace(item->getPathOrURL())}, E);
    }
    Ref<IyFileSystemID> id;
    try {
        id = FileSystems()->URLToID(url);
    } catch (const std::exception &E) {
        fail();
        throw QuintleException(SCannotOpenFolder.get(),
                               {CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(WithoutPassword(url))}, E);
    }
    try {
        FilesTreeView->Open(id);
    } catch (const std::exception &) {
        fail();
        // Passed on unchanged, without the "Cannot open the folder." text that the two steps above
        // add.
        throw;
    }
    // Reached only after the tree has opened. The password is dropped before storing, since this
    // value is handed out by getCurrentPathOrURL and may be written to the workspace.
    _CurrentPathOrURL = IyURLToPathOrURL(WithoutPassword(url));
}

void TyFilesToolWindow::OpenByPathOrURL(const QString &PathOrURL) {
    _RaiseBrowseErrors = true;
    const auto reset = qScopeGuard([this] { _RaiseBrowseErrors = false; });
    ServersComboBox->OpenByPathOrURL(PathOrURL);
}

// Leaves _RaiseBrowseErrors alone, so OnBrowse shows a failure instead of raising it.
void TyFilesToolWindow::OpenByServerName(const QString &ServerName) { ServersComboBox->OpenByServerName(ServerName); }

QString TyFilesToolWindow::RememberedPlace() const {
    // A typed place that failed to open has left _CurrentPathOrURL empty, so an empty text is
    // stored and the next run starts in the home folder. A stored server keeps its name here even
    // if its folder could not be opened.
    const Ref<IyServersComboBoxItem> item = ServersComboBox->getCurrentItem();
    // A stored server by its name; a typed place as shown, without password.
    return item->getIsTemp() ? _CurrentPathOrURL : item->getName();
}

void TyFilesToolWindow::AddServer() {
    if (TyModel *servers = ServersComboBox->getModel())
        ShowAddServerDialog(servers, SelectedURL());
}

void TyFilesToolWindow::ManageServers() {
    const Ref<IyTarnwick> facade = ApplicationFacade();
    // The method is public and can be called without the action, whose OnUpdate makes the same
    // test.
    if (!facade || !facade->getDialogs())
        return;
    facade->getDialogs()->OpenServersDialog(ServersComboBox->getModel());
    // Cancel restores every server, so this reopens only after OK changed
    // the one shown.
    ServersComboBox->ReopenByServerNameIfNeeded();
}

void TyFilesToolWindow::OpenSelectedFiles() { OpenFileTreeSelectedFiles(FilesTreeView); }

// What counts is whether the filter answered, not what it answered: even false is returned at
// once, and only an event without an answer reaches the base class.
bool TyFilesToolWindow::eventFilter(QObject *Watched, QEvent *Event) {
    // F5 refreshes the selected folder while the tree has the focus.
    if (const std::optional<bool> filtered = FilterFileTreeRefreshKey(Event, RefreshFolderAction))
        return *filtered;
    return TyToolWindow::eventFilter(Watched, Event);
}

TyWindowClass TyFilesToolWindow::WindowClass() {
    return {QStringLiteral("TyFilesToolWindow"), [] { return static_cast<TyWindow *>(new TyFilesToolWindow); }};
}

TyFilesToolWindow *ShowFilesToolWindow() {
    const Ref<IyWindowManagerWindowID> id = New<CyWindowManagerWindowID>(New<CyGUID>(cFilesToolWindowGUID));
    // The cast gives null both when no window was made and when it is of another class; either way
    // nothing is shown.
    auto *window = qobject_cast<TyFilesToolWindow *>(WindowManager()->getWindows()->CreateWindow(id));
    if (!window)
        return nullptr;
    WindowManager()->getWindows()->Show(id, true);
    // The keys go to the tree at once, as after a click into it.
    window->FilesTreeView->setFocus();
    return window;
}
