/*
 * Supplies the parts from which a tool window with a file tree is put together: the tree, its
 * actions, the popup and the F5 handling. The tree comes first, because the actions and the popup
 * are tied to it by plain pointer; the actions come next and their PopupEntries then fill the
 * popup. Nothing about the selection is stored: each update or execution asks the tree again.
 * Errors while an action runs or a file opens are shown to the user rather than passed on to the
 * caller.
 */
#include "ToolWindows/FileTreeToolWindow_y.h"

#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/VCLFIX_y.h"
#include "Drawing/Clipboard_y.h"
#include "IO/URLSyntax_y.h"
#include "System/Command_xI.h"
#include "System/Tarnwick_y.h"

#include <QKeyEvent>

namespace {

// Answers false for anything that raises: a query of the popup never fails.
bool AskedOfTree(const std::function<bool()> &Query) {
    // An update handler runs to decide how an entry looks, so a query that raises just makes the
    // entry unavailable, with no message.
    try {
        return Query();
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

TyFileSystemTreeView *NewFileTreeView(QWidget *Client, QObject *KeyFilter, std::function<void()> OpenSelected) {
    auto *tree = new TyFileSystemTreeView(Client);
    tree->setMultiSelect(true);
    tree->setReadOnly(false);
    tree->setShowFiles(true);
    // A tool window's tree of files shows content as the editor does, in
    // its text and background colours.
    tree->getTreeView()->setColorGroup(TyColorGroup::colGroupB);
    // The callback is copied into the handler, so whatever it refers to must live as long as the
    // tree.
    tree->OnLeftButtonDoubleClick = [OpenSelected](TWinControlW *) { OpenSelected(); };
    // The filter goes on the inner control, the one whose focus Refresh tests, since Qt sends keys
    // to the widget with the focus. KeyFilter sees them before the control does.
    tree->getTreeView()->getTreeViewExtra()->installEventFilter(KeyFilter);
    return tree;
}

TActionW *NewFileTreeAction(QObject *Owner, const QString &Caption, std::function<bool()> Enabled,
                            std::function<void()> Execute) {
    auto *action = new TActionW(Owner);
    action->setCaptionW(Caption);
    // An entry that cannot run on the selection is hidden, not only greyed.
    action->OnUpdate = [Enabled](TActionW *Sender) {
        // Asked once and used for both settings, so the entry cannot be visible yet disabled if
        // the answer changes in between.
        const bool enabled = AskedOfTree(Enabled);
        Sender->setEnabled(enabled);
        Sender->setVisible(enabled);
    };
    action->OnExecute = [Execute](TActionW *) {
        // Exceptions stop here because Qt does not support handlers that throw through its event
        // loop.
        try {
            Execute();
        } catch (const std::exception &E) {
            ShowException(E);
        }
    };
    return action;
}

TyFileTreeActions NewFileTreeActions(QObject *Owner, TyFileSystemTreeView *Tree, const TyFileTreeCaptions &Captions,
                                     std::function<Ref<IyURL>()> ShownURL) {
    // The lambdas below keep this bare pointer, so the tree must outlive the actions or at least
    // their last update.
    TyFileSystemTreeView *tree = Tree;
    TyFileTreeActions actions;
    // Each entry pairs a Can query of the tree with the operation it guards. File and folder
    // variants are separate entries, and those that do not apply to the selection disappear.
    actions.CreateFile = NewFileTreeAction(
        Owner, Captions.CreateFile, [tree] { return tree->CanCreateFile(); }, [tree] { tree->CreateFile(); });
    actions.CreateFolder = NewFileTreeAction(
        Owner, Captions.CreateFolder, [tree] { return tree->CanCreateFolder(); }, [tree] { tree->CreateFolder(); });
    actions.DeleteFile = NewFileTreeAction(
        Owner, Captions.DeleteFile, [tree] { return tree->CanDeleteSelectedFile(); },
        [tree] { tree->DeleteSelectedFile(); });
    actions.DeleteFolder = NewFileTreeAction(
        Owner, Captions.DeleteFolder, [tree] { return tree->CanDeleteSelectedFolder(); },
        [tree] { tree->DeleteSelectedFolder(); });
    actions.RenameFile = NewFileTreeAction(
        Owner, Captions.RenameFile, [tree] { return tree->CanRenameSelectedFile(); },
        [tree] { tree->RenameSelectedFile(); });
    actions.RenameFolder = NewFileTreeAction(
        Owner, Captions.RenameFolder, [tree] { return tree->CanRenameSelectedFolder(); },
        [tree] { tree->RenameSelectedFolder(); });
    // Refresh also needs the focus in the tree, so it is unavailable while the keyboard is in
    // another control, even with a folder selected.
    actions.RefreshFolder = NewFileTreeAction(
        Owner, Captions.RefreshFolder,
        [tree] { return tree->CanResyncSelectedFolder() && HasInputFocus(tree->getTreeView()->getTreeViewExtra()); },
        [tree] { tree->ResyncSelectedFolder(); });
    actions.RefreshFolder->setShortcut(QKeySequence(Qt::Key_F5));
    // Shown beside the entry only: the tree takes F5 itself while it has
    // the focus, and the main window keeps it elsewhere.
    actions.RefreshFolder->setShortcutContext(Qt::WidgetShortcut);
    // Guards the entries that work on one URL. It stands first in each condition, so with several
    // nodes or none selected the URL is not fetched.
    const auto single = [tree]() -> bool { return tree->getSelectedCount() == 1; };
    const auto selected = [tree] { return FileTreeSelectedURL(tree); };
    // With one file selected the count is 1 and getIsFile holds, so this entry shows and Validate
    // Folder hides. With two files selected both hide.
    actions.ValidateFile = NewFileTreeAction(
        Owner, Captions.ValidateFile, [single, selected] { return single() && selected() && selected()->getIsFile(); },
        [selected] { Files()->ValidateURL(selected()); });
    actions.ValidateFolder = NewFileTreeAction(
        Owner, Captions.ValidateFolder,
        [single, selected] { return single() && selected() && selected()->getIsFolder(); },
        [selected] { Files()->ValidateURL(selected()); });
    // ShownURL comes from the caller and may differ from the selected node's URL. A URL without a
    // path form gives an empty string here, which hides the entry, while Copy URL can still show.
    actions.CopyPath = NewFileTreeAction(
        Owner, Captions.CopyPath,
        [single, ShownURL] { return single() && !CyURLSyntax::ToPathSyntax(ShownURL()).isEmpty(); },
        [ShownURL] { ClipboardCopyText(CyURLSyntax::ToPathSyntax(ShownURL())); });
    actions.CopyURL = NewFileTreeAction(
        Owner, Captions.CopyURL, [single, ShownURL] { return single() && !ShownURL()->getToStr().isEmpty(); },
        [ShownURL] { ClipboardCopyText(ShownURL()->getToStr()); });
    return actions;
}

std::vector<TActionW *> TyFileTreeActions::PopupEntries() const {
    // A null stands for a separator, which NewFileTreePopup relies on. The pointers are borrowed:
    // the actions belong to their Qt owner.
    return {CreateFile,   CreateFolder,   nullptr, DeleteFile,    RenameFile, DeleteFolder, RenameFolder, nullptr,
            ValidateFile, ValidateFolder, nullptr, RefreshFolder, nullptr,    CopyPath,     CopyURL};
}

// Answers null when nothing is selected or the node has no file system ID, so callers must test.
// With several nodes selected it is the first one's URL.
Ref<IyURL> FileTreeSelectedURL(TyFileSystemTreeView *Tree) {
    const Ref<IyFileSystemTreeNode> node = Tree->getFirstSelected();
    const Ref<IyFileSystemID> id = node ? node->getFileSystemID() : nullptr;
    return id ? id->getURL() : nullptr;
}

TActionPopupMenuW *NewFileTreePopup(QWidget *Owner, TActionManagerW *Manager, TyFileSystemTreeView *Tree,
                                    const std::vector<TActionW *> &Entries) {
    auto *popup = new TActionPopupMenuW(Owner);
    // A popup runs only on an action manager (its style and images).
    popup->setActionManagerW(Manager);
    for (TActionW *action : Entries)
        if (action)
            popup->addAction(action);
        else
            popup->addSeparator();
    // Separators between hidden groups fold away.
    popup->setSeparatorsCollapsible(true);
    // The click arrives relative to the sender, but the popup is placed on the screen. With the
    // sender's corner at (100, 200), a click at (10, 20) opens it at (110, 220).
    Tree->getTreeView()->OnPopupMenu = [popup](TWinControlW *Sender, int32_t X, int32_t Y) {
        const QPoint at = Sender->mapToGlobal(QPoint(X, Y));
        popup->Popup(at.x(), at.y());
    };
    return popup;
}

// Opens each selected file in turn and leaves folders out. A file that fails is reported and the
// loop goes on, so one bad file does not hold back the others.
void OpenFileTreeSelectedFiles(TyFileSystemTreeView *Tree) {
    const Ref<IyTarnwick> facade = ApplicationFacade();
    if (!facade || !facade->getDocuments())
        return;
    for (int32_t i = 0; i < Tree->getSelectedCount(); ++i) {
        const Ref<IyFileSystemTreeNode> node = Tree->getSelected(i);
        const Ref<IyFileSystemNode> fs = node ? node->getFileSystemNode() : nullptr;
        if (!fs || !fs->getIsFile())
            continue;
        // Declared inside the loop, so a message from one file cannot show up for the next.
        QString error;
        try {
            const Ref<IyFileSystemID> id = node->getFileSystemID();
            // A refusal comes back as false with a text and is shown as a warning; an exception
            // goes through ShowException instead.
            if (id && !facade->getDocuments()->OpenURL(id->getURL(), error))
                ShowMessageText(error, TyMessageKind::mkWarning);
        } catch (const std::exception &E) {
            ShowException(E);
        }
    }
    // The focus moves once, after the last file, to whichever document is then active.
    if (const Ref<IyDocument> active = facade->getDocuments()->getActive())
        active->SetFocus();
}

// Has three answers: no value means the event is not plain F5 and the caller should handle it as
// usual, false means F5 was claimed but must still travel on, and true means it was dealt with
// here.
std::optional<bool> FilterFileTreeRefreshKey(QEvent *Event, TActionW *RefreshFolder) {
    // The tree claims F5 before any window shortcut sees it.
    if (Event->type() != QEvent::ShortcutOverride && Event->type() != QEvent::KeyPress)
        return std::nullopt;
    // The cast holds because both event types that get this far are key events in Qt.
    const auto *key = static_cast<QKeyEvent *>(Event);
    if (key->key() != Qt::Key_F5 || key->modifiers() != Qt::NoModifier)
        return std::nullopt;
    // Accepting the ShortcutOverride makes Qt deliver F5 as an ordinary key press instead of
    // firing a shortcut. The refresh waits for that press, so one keystroke first gives false,
    // then runs the action and gives true.
    Event->accept();
    if (Event->type() == QEvent::KeyPress)
        RefreshFolder->Execute();
    return Event->type() == QEvent::KeyPress;
}
