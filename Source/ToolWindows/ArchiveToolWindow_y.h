#pragma once
// The Archive tool window: the inside of one ZIP archive as a folder tree,
// with the file and folder commands of the Files window on its entries. An
// archive comes in through the open command or by dropping one archive file
// on the tree; a double click (or Enter) opens the selected entries. It is
// hidden until something shows it and remembers nothing between runs. One
// instance exists at most; yArchiveToolWindow reaches it once made.

#include "ToolWindows/FileTreeToolWindow_y.h"
#include "Windows/Dialogs/FileSystemTreeView_y.h"
#include "Workbench/ToolWindow_y.h"
#include "Workbench/WindowManager_y.h"

#include <functional>
#include <vector>

class TActionManagerW;
class TActionPopupMenuW;
class TActionToolBarW;
class TActionW;
class TyModelT;
class IyDragDropEvent;

class TyArchiveToolWindow : public TyToolWindow {
    Q_OBJECT
public:
    explicit TyArchiveToolWindow(QWidget *Owner = nullptr);
    ~TyArchiveToolWindow() override;

    static TyWindowClass WindowClass();

    // Shows the archive of a URL text in place of the one shown; an archive
    // that cannot be opened raises the file system's error to the caller.
    void OpenArchive(const QString &URL);
    // The popup's entries in their order, nullptr for a separator.
    const std::vector<TActionW *> &getPopupEntries() const { return _PopupEntries; }
    // Opens the selected files, each failure in a warning box, then focuses
    // the active document.
    void OpenSelectedFiles();
    // A drag is accepted only when it copies exactly one archive file; a
    // drop opens the first URL dropped.
    void FilesTreeViewDragDropEvent(const Ref<IyDragDropEvent> &DragDropEvent, bool &Accept);

    // Above the tree; its action manager holds no commands yet.
    TActionToolBarW *ActionToolBar = nullptr;
    TActionManagerW *ToolWindowActionManagerW = nullptr;
    TyFileSystemTreeView *FilesTreeView = nullptr;
    // The workspace, once the window opens; nothing is read or written
    // through it.
    TyModelT *WorkspaceModel = nullptr;
    TActionPopupMenuW *PopupMenu = nullptr;
    TActionW *CreateFileAction = nullptr, *CreateFolderAction = nullptr, *DeleteFileAction = nullptr,
             *DeleteFolderAction = nullptr, *RenameFileAction = nullptr, *RenameFolderAction = nullptr,
             *RefreshFolderAction = nullptr, *ValidateFileAction = nullptr, *ValidateFolderAction = nullptr,
             *CopyPathAction = nullptr, *CopyURLAction = nullptr;

protected:
    void OpenWindowAttachModelsEvent() override;
    void OpenWindowCreatePopupsEvent() override;
    void CloseWindowCloseEvent() override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TyFileTreeActions _Commands;
    std::vector<TActionW *> _PopupEntries;
};

// The one Archive window; none until it is made and after it is gone.
extern TyArchiveToolWindow *yArchiveToolWindow;

// The Archive window's ID in the window manager.
extern const QString cArchiveToolWindowGUID;

// Makes the Archive window when needed, shows it with the focus and gives it
// back; none when the window manager cannot make it.
TyArchiveToolWindow *ShowArchiveToolWindow();

// Hides the Archive window when it is shown; the main window does so at
// close, before the layout is saved.
void HideArchiveToolWindow();
