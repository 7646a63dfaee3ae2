#pragma once
// The Files tool window: the servers box on top (stored servers, or a typed
// folder or URL), Add Server and Manage Servers beside it, and a folder tree
// of the chosen server or folder with the file and folder commands in its
// popup menu, which shows only what can run on the selection. A double click
// (or Enter) opens the selected files. The window remembers the chosen server
// or folder in the workspace, never with a password. It is hidden until
// View > Files or Open Folder shows it. One instance exists at most;
// yFilesToolWindow reaches it once made.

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
class TPanelW;
class TyServersComboBox;

class TyFilesToolWindow : public TyToolWindow {
    Q_OBJECT
public:
    explicit TyFilesToolWindow(QWidget *Owner = nullptr);
    ~TyFilesToolWindow() override;

    static TyWindowClass WindowClass();

    // Shows the folder of a path or URL through the servers box; a folder
    // that cannot be opened closes the tree and raises "... Cannot open the
    // folder.".
    void OpenByPathOrURL(const QString &PathOrURL);
    // Shows the stored server of that name; a failure is shown, not raised.
    void OpenByServerName(const QString &ServerName);
    // Add New Server, proposing the selected node's place.
    void AddServer();
    // Manage Servers; the server shown is opened again when it changed.
    void ManageServers();
    // The path or URL of the folder shown, without a password; empty when
    // none is.
    QString getCurrentPathOrURL() const { return _CurrentPathOrURL; }
    // What the workspace keeps of the choice: a stored server's name, else
    // the folder shown.
    QString RememberedPlace() const;
    // The popup's entries in their order, nullptr for a separator.
    const std::vector<TActionW *> &getPopupEntries() const { return _PopupEntries; }
    // Opens the selected files, each failure in a warning box, then focuses
    // the active document.
    void OpenSelectedFiles();

    // Holds the servers box above the tree.
    TPanelW *PanelW = nullptr;
    TyServersComboBox *ServersComboBox = nullptr;
    TActionToolBarW *ActionToolBar = nullptr;
    // Owns the toolbar's actions and their pictures.
    TActionManagerW *ToolWindowActionManagerW = nullptr;
    TActionW *AddServerAction = nullptr, *ManageServersAction = nullptr;
    TyFileSystemTreeView *FilesTreeView = nullptr;
    TActionPopupMenuW *PopupMenu = nullptr;
    TActionW *NewFileAction = nullptr, *NewFolderAction = nullptr, *DeleteFileAction = nullptr,
             *DeleteFolderAction = nullptr, *RenameFileAction = nullptr, *RenameFolderAction = nullptr,
             *RefreshFolderAction = nullptr, *ValidateFileAction = nullptr, *ValidateFolderAction = nullptr,
             *CopyPathAction = nullptr, *CopyURLAction = nullptr, *ToggleHiddenAction = nullptr,
             *ToggleReadOnlyAction = nullptr;

protected:
    void OpenWindowAttachModelsEvent() override;
    void OpenWindowCreatePopupsEvent() override;
    void OpenWindowReadSettingsEvent() override;
    void CloseWindowCloseEvent() override;
    void CloseWindowWriteSettingsEvent() override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TActionW *NewAction(const QString &Caption, std::function<bool()> Enabled, std::function<void()> Execute);
    Ref<IyURL> SelectedURL();
    // Shows the servers box's current choice in the tree.
    void ServersComboBoxBrowse();

    QString _CurrentPathOrURL;
    // Set while a caller wants a failed choice raised rather than shown.
    bool _RaiseBrowseErrors = false;
    TyFileTreeActions _Commands;
    std::vector<TActionW *> _PopupEntries;
};

// The one Files window; none until it is made and after it is gone.
extern TyFilesToolWindow *yFilesToolWindow;

// The Files window's ID in the window manager.
extern const QString cFilesToolWindowGUID;

// Makes the Files window when needed, shows it with the focus and gives it
// back; none when the window manager cannot make it.
TyFilesToolWindow *ShowFilesToolWindow();
