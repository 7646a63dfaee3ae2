#include "ToolWindows/ArchiveToolWindow_y.h"

#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Drawing/Clipboard_y.h"
#include "Drawing/DropTarget_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/Zip_y.h"
#include "System/Command_xI.h"
#include "System/Tarnwick_y.h"
#include "Windows/Controls/ActionBars_y.h"

#include <QKeyEvent>
#include <QVBoxLayout>

TyArchiveToolWindow *yArchiveToolWindow = nullptr;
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

// Answers false for anything that raises: a query of the popup never fails.
bool AskedOfArchive(const std::function<bool()> &Query) {
    try {
        return Query();
    } catch (const std::exception &) {
        return false;
    }
}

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
    FilesTreeView = new TyFileSystemTreeView(client);
    FilesTreeView->setMultiSelect(true);
    FilesTreeView->setReadOnly(false);
    FilesTreeView->setShowFiles(true);
    layout->addWidget(FilesTreeView, 1);
    FilesTreeView->OnLeftButtonDoubleClick = [this](TWinControlW *) { OpenSelectedFiles(); };
    FilesTreeView->setOnDragDropEvent([this](TWinControlW *, const Ref<IyDragDropEvent> &Event, bool &Accept) {
        FilesTreeViewDragDropEvent(Event, Accept);
    });
    FilesTreeView->getTreeView()->getTreeViewExtra()->installEventFilter(this);
    setClientControl(client);

    TyFileSystemTreeView *tree = FilesTreeView;
    const auto single = [this]() -> bool { return FilesTreeView->getSelectedCount() == 1; };
    CreateFileAction = NewAction(
        SArchiveCreateFile, [tree] { return tree->CanCreateFile(); }, [tree] { tree->CreateFile(); });
    CreateFolderAction = NewAction(
        SArchiveCreateFolder, [tree] { return tree->CanCreateFolder(); }, [tree] { tree->CreateFolder(); });
    DeleteFileAction = NewAction(
        SArchiveDeleteFile, [tree] { return tree->CanDeleteSelectedFile(); }, [tree] { tree->DeleteSelectedFile(); });
    DeleteFolderAction = NewAction(
        SArchiveDeleteFolder, [tree] { return tree->CanDeleteSelectedFolder(); },
        [tree] { tree->DeleteSelectedFolder(); });
    RenameFileAction = NewAction(
        SArchiveRenameFile, [tree] { return tree->CanRenameSelectedFile(); }, [tree] { tree->RenameSelectedFile(); });
    RenameFolderAction = NewAction(
        SArchiveRenameFolder, [tree] { return tree->CanRenameSelectedFolder(); },
        [tree] { tree->RenameSelectedFolder(); });
    RefreshFolderAction = NewAction(
        SArchiveRefreshFolder,
        [tree] { return tree->CanResyncSelectedFolder() && tree->getTreeView()->getTreeViewExtra()->hasFocus(); },
        [tree] { tree->ResyncSelectedFolder(); });
    RefreshFolderAction->setShortcut(QKeySequence(Qt::Key_F5));
    // Shown beside the entry only: the tree takes F5 itself while it has
    // the focus, and the main window keeps it elsewhere.
    RefreshFolderAction->setShortcutContext(Qt::WidgetShortcut);
    ValidateFileAction = NewAction(
        SArchiveValidateFile, [this, single] { return single() && SelectedURL() && SelectedURL()->getIsFile(); },
        [this] { Files()->ValidateURL(SelectedURL()); });
    ValidateFolderAction = NewAction(
        SArchiveValidateFolder, [this, single] { return single() && SelectedURL() && SelectedURL()->getIsFolder(); },
        [this] { Files()->ValidateURL(SelectedURL()); });
    // Entries inside an archive have no path form, so Copy Path stays off
    // for them: the conversion raises and the query answers false.
    CopyPathAction = NewAction(
        SArchiveCopyPath, [this, single] { return single() && !CyURLSyntax::ToPathSyntax(SelectedURL()).isEmpty(); },
        [this] { ClipboardCopyText(CyURLSyntax::ToPathSyntax(SelectedURL())); });
    CopyURLAction = NewAction(
        SArchiveCopyURL, [this, single] { return single() && !SelectedURL()->getToStr().isEmpty(); },
        [this] { ClipboardCopyText(SelectedURL()->getToStr()); });
}

TyArchiveToolWindow::~TyArchiveToolWindow() {
    FilesTreeView->Close();
    if (yArchiveToolWindow == this)
        yArchiveToolWindow = nullptr;
}

TActionW *TyArchiveToolWindow::NewAction(const QString &Caption, std::function<bool()> Enabled,
                                         std::function<void()> Execute) {
    auto *action = new TActionW(this);
    action->setCaptionW(Caption);
    // An entry that cannot run on the selection is hidden, not only greyed.
    action->OnUpdate = [Enabled](TActionW *Sender) {
        const bool enabled = AskedOfArchive(Enabled);
        Sender->setEnabled(enabled);
        Sender->setVisible(enabled);
    };
    action->OnExecute = [Execute](TActionW *) {
        try {
            Execute();
        } catch (const std::exception &E) {
            ShowException(E);
        }
    };
    return action;
}

Ref<IyURL> TyArchiveToolWindow::SelectedURL() {
    const Ref<IyFileSystemTreeNode> node = FilesTreeView->getFirstSelected();
    const Ref<IyFileSystemID> id = node ? node->getFileSystemID() : nullptr;
    return id ? id->getURL() : nullptr;
}

void TyArchiveToolWindow::OpenWindowCreatePopupsEvent() {
    TyToolWindow::OpenWindowCreatePopupsEvent();
    if (PopupMenu)
        return;
    PopupMenu = new TActionPopupMenuW(this);
    _PopupEntries = {CreateFileAction,
                     CreateFolderAction,
                     nullptr,
                     DeleteFileAction,
                     RenameFileAction,
                     DeleteFolderAction,
                     RenameFolderAction,
                     nullptr,
                     ValidateFileAction,
                     ValidateFolderAction,
                     nullptr,
                     RefreshFolderAction,
                     nullptr,
                     CopyPathAction,
                     CopyURLAction};
    for (TActionW *action : _PopupEntries)
        if (action)
            PopupMenu->addAction(action);
        else
            PopupMenu->addSeparator();
    // Separators between hidden groups fold away.
    PopupMenu->setSeparatorsCollapsible(true);
    FilesTreeView->getTreeView()->OnPopupMenu = [this](TWinControlW *Sender, int32_t X, int32_t Y) {
        const QPoint at = Sender->mapToGlobal(QPoint(X, Y));
        PopupMenu->Popup(at.x(), at.y());
    };
}

void TyArchiveToolWindow::CloseWindowCloseEvent() {
    FilesTreeView->Close();
    TyToolWindow::CloseWindowCloseEvent();
}

void TyArchiveToolWindow::OpenArchive(const QString &URL) {
    try {
        const Ref<IyURL> root = New<CyURL>(CyURLSyntax::PROTOCOL_ZIP() + URL + u'/');
        FilesTreeView->Open(FileSystems()->URLToID(root));
    } catch (const std::exception &) {
        // A root the archive could not be read for would show nothing true.
        FilesTreeView->Close();
        throw;
    }
}

void TyArchiveToolWindow::FilesTreeViewDragDropEvent(const Ref<IyDragDropEvent> &DragDropEvent, bool &Accept) {
    switch (DragDropEvent->getEventType()) {
    case TyDragDropEventType::ddDragOverURLs: {
        const TyArrayOfString urls = dynamic_cast<IyDragDropURLsEvent &>(*DragDropEvent).getURLs();
        Accept = DragDropEvent->getActionType() == TyDragDropActionType::daCopy && urls.size() == 1 &&
                 IsDroppableArchive(urls[0]);
        break;
    }
    case TyDragDropEventType::ddDropURLs: {
        const TyArrayOfString urls = dynamic_cast<IyDragDropURLsEvent &>(*DragDropEvent).getURLs();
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
    default:
        break;
    }
}

void TyArchiveToolWindow::OpenSelectedFiles() {
    const Ref<IyTarnwick> facade = ApplicationFacade();
    if (!facade || !facade->getDocuments())
        return;
    for (int32_t i = 0; i < FilesTreeView->getSelectedCount(); ++i) {
        const Ref<IyFileSystemTreeNode> node = FilesTreeView->getSelected(i);
        const Ref<IyFileSystemNode> fs = node ? node->getFileSystemNode() : nullptr;
        if (!fs || !fs->getIsFile())
            continue;
        QString error;
        try {
            const Ref<IyFileSystemID> id = node->getFileSystemID();
            if (id && !facade->getDocuments()->OpenURL(id->getURL(), error))
                ShowMessageText(error, TyMessageKind::mkWarning);
        } catch (const std::exception &E) {
            ShowException(E);
        }
    }
    if (const Ref<IyDocument> active = facade->getDocuments()->getActive())
        active->SetFocus();
}

bool TyArchiveToolWindow::eventFilter(QObject *Watched, QEvent *Event) {
    // F5 refreshes the selected folder while the tree has the focus; the
    // tree claims the key before any window shortcut sees it.
    if (Event->type() == QEvent::ShortcutOverride || Event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(Event);
        if (key->key() == Qt::Key_F5 && key->modifiers() == Qt::NoModifier) {
            Event->accept();
            if (Event->type() == QEvent::KeyPress)
                RefreshFolderAction->Execute();
            return Event->type() == QEvent::KeyPress;
        }
    }
    return TyToolWindow::eventFilter(Watched, Event);
}

TyWindowClass TyArchiveToolWindow::WindowClass() {
    return {QStringLiteral("TyArchiveToolWindow"), [] { return static_cast<TyWindow *>(new TyArchiveToolWindow); }};
}

TyArchiveToolWindow *ShowArchiveToolWindow() {
    const Ref<IyWindowManagerWindowID> id = New<CyWindowManagerWindowID>(New<CyGUID>(cArchiveToolWindowGUID));
    auto *window = qobject_cast<TyArchiveToolWindow *>(WindowManager()->getWindows()->CreateWindow(id));
    if (!window)
        return nullptr;
    WindowManager()->getWindows()->Show(id, true);
    // The keys go to the tree at once, as after a click into it.
    window->FilesTreeView->setFocus();
    return window;
}

void HideArchiveToolWindow() {
    WindowManager()->getWindows()->Hide(New<CyWindowManagerWindowID>(New<CyGUID>(cArchiveToolWindowGUID)));
}
