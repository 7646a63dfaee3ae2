#pragma once
// What the folder tree and the folder list share: the ID a shown node names,
// the dialogs that ask for a new name, the confirmed delete and how its
// failure reads, the URLs a drag carries, the overlay of a local node, and
// the message window through which the notifier tells a view that a folder
// changed. A view never changes what it shows after a file operation: the
// registry reports the folder and the view refreshes when told.

#include "Drawing/ClipData_y.h"
#include "IO/FileSystemNode_y.h"
#include "IO/FileSystem_y.h"
#include "Services/WindowHandle_y.h"

#include <QHash>

#include <functional>
#include <vector>

class QWidget;

// The node's own ID, else the holding folder's host with the folder's nodes
// followed by the node's ID node; none when neither can be had.
Ref<IyFileSystemID> FileSystemViewNodeID(const Ref<IyFileSystemNode> &Node, const Ref<IyFileSystemID> &FolderID);

enum class TyFileSystemViewKind { fvkTree, fvkList };

// Asks for the name of a new file or folder; false on Cancel. The name comes
// back as typed: the registry judges it.
bool AskFileSystemViewNewName(TyFileSystemViewKind Kind, bool Folder, QString &Name);

// Deletes a shown file or folder after the question a person expects (none
// for a folder that is not empty: the registry refuses it and says why).
// False when the person said No. A failure raises "%s ... Cannot delete
// the file." (or folder) with the registry's reason inside.
bool DeleteFileSystemViewNode(const Ref<IyFileSystemNode> &Node, const Ref<IyURL> &URL, TyFileSystemWnd Wnd);

// The URLs of the non-virtual files among the nodes, in their order, into
// the clip data (cleared first); folders never travel.
void CollectFileSystemViewDragURLs(const std::vector<std::pair<Ref<IyFileSystemNode>, Ref<IyFileSystemID>>> &Nodes,
                                   const Ref<IyClipData> &ClipData);

// The overlay a local node shows now: the top byte of its selected image,
// else 2 for a link. False for a node that is not local, whose overlay stays.
bool FileSystemViewOverlay(const Ref<IyFileSystemNode> &Node, const Ref<IyFileSystemID> &ID, int32_t &Overlay);

// A view's message window, registered with the notifier for the view's
// life; a child of the view, so that a hidden view counts as hidden. Only
// the notice a view did not cause itself at once (WParam 0) reaches Changed;
// whatever Changed raises is swallowed and the view keeps what it showed.
class TyFileSystemViewListener {
public:
    TyFileSystemViewListener(QWidget *View, std::function<void(const Ref<IyURL> &URL)> Changed);
    ~TyFileSystemViewListener();
    TyFileSystemViewListener(const TyFileSystemViewListener &) = delete;
    TyFileSystemViewListener &operator=(const TyFileSystemViewListener &) = delete;
    TyWindowHandle getHandle() const { return _Handle; }
    // Hears of what other programs change in exactly these folders (the
    // local ones among them) until the next call or the listener's end.
    void setWatched(const std::vector<Ref<IyURL>> &Folders);

private:
    TyWindowHandle _Handle = nullptr;
    std::function<void(const Ref<IyURL> &URL)> _Changed;
    // By URL text: the folders asked of the notifier, each once.
    QHash<QString, Ref<IyURL>> _Watched;
};
