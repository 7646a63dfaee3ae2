#pragma once
// What the tool windows that show a folder tree share: the tree with its
// file and folder commands, the popup over it that shows only what can run
// on the selection, opening the selected files, and F5 for Refresh Folder
// while the tree has the focus. A window keeps its own captions, so each
// keeps its own texts to translate.

#include "Windows/Dialogs/FileSystemTreeView_y.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QEvent;
class QObject;
class QWidget;
class TActionManagerW;
class TActionPopupMenuW;
class TActionW;

// A multi-select tree of files and folders that may be changed, made in
// Client; a double click (or Enter) runs OpenSelected, and the keys pass
// KeyFilter first.
TyFileSystemTreeView *NewFileTreeView(QWidget *Client, QObject *KeyFilter, std::function<void()> OpenSelected);

// An action for the popup of a tree: hidden, not only greyed, while Enabled
// answers false or raises; a failure of Execute is shown.
TActionW *NewFileTreeAction(QObject *Owner, const QString &Caption, std::function<bool()> Enabled,
                            std::function<void()> Execute);

// The captions of the file and folder commands; each window keeps its own.
struct TyFileTreeCaptions {
    QString CreateFile, CreateFolder, DeleteFile, DeleteFolder, RenameFile, RenameFolder, RefreshFolder, ValidateFile,
        ValidateFolder, CopyPath, CopyURL;
};

// The file and folder commands over a tree, made with NewFileTreeAction;
// Refresh Folder shows F5 beside its entry.
struct TyFileTreeActions {
    TActionW *CreateFile = nullptr, *CreateFolder = nullptr, *DeleteFile = nullptr, *DeleteFolder = nullptr,
             *RenameFile = nullptr, *RenameFolder = nullptr, *RefreshFolder = nullptr, *ValidateFile = nullptr,
             *ValidateFolder = nullptr, *CopyPath = nullptr, *CopyURL = nullptr;

    // The commands in their popup order, nullptr for a separator.
    std::vector<TActionW *> PopupEntries() const;
};
// Copy Path and Copy URL copy what ShownURL gives for the selection; the
// others work on the selected node itself.
TyFileTreeActions NewFileTreeActions(QObject *Owner, TyFileSystemTreeView *Tree, const TyFileTreeCaptions &Captions,
                                     std::function<Ref<IyURL>()> ShownURL);

// The URL of the first selected node; none without a selection.
Ref<IyURL> FileTreeSelectedURL(TyFileSystemTreeView *Tree);

// The popup of Entries in their order (nullptr for a separator), shown over
// the tree's right click and its Menu key, on the window's action manager.
TActionPopupMenuW *NewFileTreePopup(QWidget *Owner, TActionManagerW *Manager, TyFileSystemTreeView *Tree,
                                    const std::vector<TActionW *> &Entries);

// Opens the selected files, each failure in a warning box, then focuses the
// active document.
void OpenFileTreeSelectedFiles(TyFileSystemTreeView *Tree);

// For the tree's event filter: F5 without modifiers runs RefreshFolder and
// answers what the filter returns; other events answer nothing.
std::optional<bool> FilterFileTreeRefreshKey(QEvent *Event, TActionW *RefreshFolder);
