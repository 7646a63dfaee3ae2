/*
 * Shows the contents of a zip archive as a file tree in a tool window. An archive arrives through
 * OpenArchive, called directly or by a drop on the tree, which turns the archive's URL into a file
 * system ID and opens the tree on it. The tree, its actions and the popup come from shared file
 * tree helpers, and this class supplies the labels, the selected URL and the event handlers.
 * ShowArchiveToolWindow and HideArchiveToolWindow reach the window through the window manager by
 * its GUID.
 */
#include "ToolWindows/ArchiveToolWindow_y.h"

#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/ActionBars_y.h"
#include "Drawing/DropTarget_y.h"
#include "IO/FileSystem_y.h"
#include "IO/PathOrURL_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/Zip_y.h"
#include "ModelView/ModelD_y.h"
#include "ModelView/ModelT_y.h"
#include "System/Command_xI.h"
#include "System/Models_y.h"
#include "System/Tarnwick_y.h"
#include "ToolWindows/FileTreeToolWindow_y.h"

#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor, so it is null while no such window exists.
TyArchiveToolWindow *yArchiveToolWindow = nullptr;
// Identifies the window to the window manager; showing and hiding must use the same value to mean
// the same window.
const QString cArchiveToolWindowGUID = QStringLiteral("{9E0889A6-F814-48DA-976D-B041150AA397}");

namespace {

const ResourceString SArchive("ArchiveToolWindow_y", "Archive");
const ResourceString SArchiveCreateFile("ArchiveToolWindow_y", "Create File");
const ResourceString SArchiveCreateFolder("ArchiveToolWindow_y", "Create Folder");
const ResourceString SArchiveDeleteFile("ArchiveToolWindow_y", "Delete File");
const ResourceString SArchiveDeleteFolder("ArchiveToolWindow_y", "Delete Folder");
const ResourceString SArchiveRenameFile("ArchiveToolWindow_y", "Rename File");
const ResourceString SArchiveRenameFolder("ArchiveToolWindow_y", "Rename Folder");
const ResourceString SArchiveRefreshFolder("ArchiveToolWindow_y", "Refresh Folder");
const ResourceString SArchiveValidateFile("ArchiveToolWindow_y", "Validate File");
const ResourceString SArchiveValidateFolder("ArchiveToolWindow_y", "Validate Folder");
const ResourceString SArchiveCopyPath("ArchiveToolWindow_y", "Copy Path");
const ResourceString SArchiveCopyURL("ArchiveToolWindow_y", "Copy URL");
const ResourceString SArchiveCannotRead("ArchiveToolWindow_y", "The archive \"%s\" cannot be read.");

// This is asked while the mouse is still dragging, so a URL that cannot be examined is simply
// refused instead of raising an error.
bool IsDroppableArchive(const QString &URL) {
    try {
        return CyZip::IsZip(URL);
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

TyArchiveToolWindow::TyArchiveToolWindow(QWidget *Owner) : TyToolWindow(Owner) {
    yArchiveToolWindow = this;
    setCaptionW(SArchive.get());

    auto *client = new QWidget(this);
    auto *layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ActionToolBar = new TActionToolBarW(client);
    ActionToolBar->setFixedHeight(ActionToolBar->AdjustDPIValue(21));
    ToolWindowActionManagerW = new TActionManagerW(this);
    ActionToolBar->setActionManagerW(ToolWindowActionManagerW);
    layout->addWidget(ActionToolBar);
    FilesTreeView = NewFileTreeView(client, this, [this] { OpenSelectedFiles(); });
    layout->addWidget(FilesTreeView, 1);
    WorkspaceModel = new TyModelT(this);
    WorkspaceModel->setObjectName(QStringLiteral("WorkspaceModel"));
    // The handler needs no sender, as this window has a single tree; Accept is passed on by
    // reference so that the answer gets back to the tree.
    FilesTreeView->setOnDragDropEvent([this](TWinControlW *, const Ref<IyDragDropEvent> &Event, bool &Accept) {
        FilesTreeViewDragDropEvent(Event, Accept);
    });
    setClientControl(client);

    // Entries inside an archive have no path form, so Copy Path stays off
    // for them: the conversion raises and the query answers false.
    _Commands = NewFileTreeActions(this, FilesTreeView,
                                   {SArchiveCreateFile, SArchiveCreateFolder, SArchiveDeleteFile, SArchiveDeleteFolder,
                                    SArchiveRenameFile, SArchiveRenameFolder, SArchiveRefreshFolder,
                                    SArchiveValidateFile, SArchiveValidateFolder, SArchiveCopyPath, SArchiveCopyURL},
                                   [tree = FilesTreeView] { return FileTreeSelectedURL(tree); });
    // The same actions are also held as members of the window; the key filter, for one, uses
    // RefreshFolderAction.
    CreateFileAction = _Commands.CreateFile;
    CreateFolderAction = _Commands.CreateFolder;
    DeleteFileAction = _Commands.DeleteFile;
    DeleteFolderAction = _Commands.DeleteFolder;
    RenameFileAction = _Commands.RenameFile;
    RenameFolderAction = _Commands.RenameFolder;
    RefreshFolderAction = _Commands.RefreshFolder;
    ValidateFileAction = _Commands.ValidateFile;
    ValidateFolderAction = _Commands.ValidateFolder;
    CopyPathAction = _Commands.CopyPath;
    CopyURLAction = _Commands.CopyURL;
}

TyArchiveToolWindow::~TyArchiveToolWindow() {
    FilesTreeView->Close();
    // A window created later may have taken over the pointer, and destroying the older one must
    // not clear it.
    if (yArchiveToolWindow == this)
        yArchiveToolWindow = nullptr;
}

void TyArchiveToolWindow::OpenWindowAttachModelsEvent() {
    TyToolWindow::OpenWindowAttachModelsEvent();
    const Ref<IyTarnwick> facade = ApplicationFacade();
    // Without a facade or its models the workspace model is left as it is, and the window still
    // opens.
    if (facade && facade->getModels())
        WorkspaceModel->setModel(facade->getModels()->getWorkspace());
}

void TyArchiveToolWindow::OpenWindowCreatePopupsEvent() {
    TyToolWindow::OpenWindowCreatePopupsEvent();
    // The popup is built on the first call and kept, so later calls add no second menu.
    if (PopupMenu)
        return;
    _PopupEntries = _Commands.PopupEntries();
    PopupMenu = NewFileTreePopup(this, ToolWindowActionManagerW, FilesTreeView, _PopupEntries);
}

void TyArchiveToolWindow::CloseWindowCloseEvent() {
    FilesTreeView->Close();
    TyToolWindow::CloseWindowCloseEvent();
}

// Works in two stages that fail differently. An archive that cannot be resolved or listed is
// refused before the tree is touched; a failure while the tree opens the new root leaves the tree
// closed. Both raise the same message, with the archive's path or URL filled in and the first
// exception attached.
void TyArchiveToolWindow::OpenArchive(const QString &URL) {
    Ref<IyFileSystemID> id;
    try {
        // The archive's whole URL is nested behind the zip protocol, and the slash at the end
        // addresses the root folder inside the archive.
        const Ref<IyURL> root = New<CyURL>(CyURLSyntax::PROTOCOL_ZIP() + URL + u'/');
        id = FileSystems()->URLToID(root);
        // Reads the archive's directory: one that cannot be read leaves the
        // archive shown before in place.
        id->OpenIterator(QString());
    } catch (const std::exception &E) {
        throw QuintleException(SArchiveCannotRead.get(), {TyVarRec(URLToPathOrURL(URL))}, E);
    }
    try {
        FilesTreeView->Open(id);
    } catch (const std::exception &E) {
        // A root the archive could not be read for would show nothing true.
        FilesTreeView->Close();
        throw QuintleException(SArchiveCannotRead.get(), {TyVarRec(URLToPathOrURL(URL))}, E);
    }
}

void TyArchiveToolWindow::FilesTreeViewDragDropEvent(const Ref<IyDragDropEvent> &DragDropEvent, bool &Accept) {
    switch (DragDropEvent->getEventType()) {
    case TyDragDropEventType::ddDragOverURLs: {
        const TyArrayOfString urls = dynamic_cast<IyDragDropURLsEvent &>(*DragDropEvent).getURLs();
        // The tests run from cheap to costly: the archive is examined only for a copy of exactly
        // one URL, and the size test also keeps urls[0] within the array.
        Accept = DragDropEvent->getActionType() == TyDragDropActionType::daCopy && urls.size() == 1 &&
                 IsDroppableArchive(urls[0]);
        break;
    }
    case TyDragDropEventType::ddDropURLs: {
        const TyArrayOfString urls = dynamic_cast<IyDragDropURLsEvent &>(*DragDropEvent).getURLs();
        // An empty drop is ignored. With several URLs only the first would be opened, but the
        // drag-over test above accepts just one.
        if (urls.empty())
            return;
        try {
            OpenArchive(urls[0]);
        } catch (const std::exception &E) {
            // The drop is the caller here: it reports what failed.
            ShowException(E);
        }
        break;
    }
    // Other drag events leave Accept as the caller set it.
    default:
        break;
    }
}

void TyArchiveToolWindow::OpenSelectedFiles() { OpenFileTreeSelectedFiles(FilesTreeView); }

// An empty optional means the event is not the refresh key and goes on to the base class. A
// contained false is an answer of its own and is returned without asking the base class.
bool TyArchiveToolWindow::eventFilter(QObject *Watched, QEvent *Event) {
    // F5 refreshes the selected folder while the tree has the focus.
    if (const std::optional<bool> filtered = FilterFileTreeRefreshKey(Event, RefreshFolderAction))
        return *filtered;
    return TyToolWindow::eventFilter(Watched, Event);
}

// Pairs the class name with a factory, so a window can be created from the name alone; the new
// window gets no owner here.
TyWindowClass TyArchiveToolWindow::WindowClass() {
    return {QStringLiteral("TyArchiveToolWindow"), [] { return static_cast<TyWindow *>(new TyArchiveToolWindow); }};
}

TyArchiveToolWindow *ShowArchiveToolWindow() {
    const Ref<IyWindowManagerWindowID> id = New<CyWindowManagerWindowID>(New<CyGUID>(cArchiveToolWindowGUID));
    // The cast gives null when there is no window or it is of another class, and the function then
    // returns before anything is shown.
    auto *window = qobject_cast<TyArchiveToolWindow *>(WindowManager()->getWindows()->CreateWindow(id));
    if (!window)
        return nullptr;
    // The window is shown before the focus is set, so that the tree is visible when it receives
    // the keys.
    WindowManager()->getWindows()->Show(id, true);
    // The keys go to the tree at once, as after a click into it.
    window->FilesTreeView->setFocus();
    return window;
}

void HideArchiveToolWindow() {
    // The ID is made anew from the GUID, so hiding does not depend on yArchiveToolWindow being
    // set.
    WindowManager()->getWindows()->Hide(New<CyWindowManagerWindowID>(New<CyGUID>(cArchiveToolWindowGUID)));
}
