#include "Windows/Dialogs/FileSystemViews_y.h"

#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/FileSystemNotifier_y.h"
#include "Windows/Dialogs/Dialog_y.h"

#include <QWidget>

namespace {

const ResourceString SNewFileCaption("FileSystemViews_y", "New File.txt");
const ResourceString SNewFileLabel("FileSystemViews_y", "Name of the new file");
const ResourceString SNewFileName("FileSystemViews_y", "New File.txt");
const ResourceString SNewFolderCaption("FileSystemViews_y", "New Folder");
const ResourceString SNewFolderLabel("FileSystemViews_y", "Name of the new folder");
const ResourceString SNewFolderName("FileSystemViews_y", "New Folder");
const ResourceString SNameDialogOK("FileSystemViews_y", "OK");
const ResourceString SNameDialogCancel("FileSystemViews_y", "Cancel");
const ResourceString
    SDeleteFileQuestion("FileSystemViews_y",
                        "%s\r\n\r\nAre you sure you want to delete the file?\r\nYou cannot undo later!");
const ResourceString
    SDeleteFolderQuestion("FileSystemViews_y",
                          "%s\r\n\r\nAre you sure you want to delete the folder?\r\nYou cannot undo later!");
const ResourceString SCannotDeleteFile("FileSystemViews_y", "%s\r\n\r\nCannot delete the file.");
const ResourceString SCannotDeleteFolder("FileSystemViews_y", "%s\r\n\r\nCannot delete the folder.");

// The form of the name dialog; %s: label, default name, OK, Cancel. The
// control's name is put in by NameDialogFormat.
const char cNameDialogFormat[] =
    " <Dialog Width=\"413\" Height=\"128\" BorderStyle=\"bsDialog\" Position=\"poScreenCenter\">"
    "   <LabelW Left=\"8\" Top=\"8\" Width=\"389\" Color=\"clBtnFace\" CaptionW=\"%s:\"/>"
    "   <EditW Left=\"8\" Top=\"24\" Width=\"389\" Height=\"21\" Name=\"@NAME@\" Text=\"%s\"/>"
    "   <PushButtonW Left=\"212\" Top=\"64\" Width=\"89\" Height=\"23\" CaptionW=\"%s\" Default=\"True\" "
    "OnClick=\"OK\"/>"
    "   <PushButtonW Left=\"310\" Top=\"64\" Width=\"89\" Height=\"23\" Cancel=\"True\" CaptionW=\"%s\" "
    "OnClick=\"Cancel\"/></Dialog>";

QString NameDialogFormat(const QString &ControlName) {
    return QString::fromLatin1(cNameDialogFormat).replace(QStringLiteral("@NAME@"), ControlName);
}

// Where each name dialog is remembered on screen.
const char *NameDialogGUID(TyFileSystemViewKind Kind, bool Folder) {
    if (Kind == TyFileSystemViewKind::fvkTree)
        return Folder ? "{FE1B06B9-C496-4070-89FE-362C17AF165B}" : "{2B21C952-8E18-489B-ACC3-7846F7BC8FD9}";
    return Folder ? "{795B6EE4-221D-4783-BD92-6F3EC254ED28}" : "{3C6F9AA0-316C-476B-9993-E9A90E6F3A42}";
}

bool AskYes(const QString &Format, const QString &Name) {
    return MessageBoxFormat(Format, {Name}, TyMessageKind::mkWarning,
                            {TyMessageButton::mbtYes, TyMessageButton::mbtNo}) == idYes;
}

} // namespace

Ref<IyFileSystemID> FileSystemViewNodeID(const Ref<IyFileSystemNode> &Node, const Ref<IyFileSystemID> &FolderID) {
    if (!Node)
        return nullptr;
    if (Ref<IyFileSystemID> own = Node->getFileSystemID())
        return own;
    const Ref<IyFileSystemIDNode> idNode = Node->getFileSystemIDNode();
    if (!FolderID || !idNode)
        return nullptr;
    return FolderID->getHost()->Add(FolderID->getNodes()->Add(idNode));
}

bool AskFileSystemViewNewName(TyFileSystemViewKind Kind, bool Folder, QString &Name) {
    const QString control = Folder ? QStringLiteral("FolderName") : QStringLiteral("FileName");
    const Ref<IyDialog> dialog = New<CyDialog>(
        New<CyGUID>(QString::fromLatin1(NameDialogGUID(Kind, Folder)))->getGUID(),
        Folder ? SNewFolderCaption.get() : SNewFileCaption.get(), NameDialogFormat(control),
        TyArrayOfString{Folder ? SNewFolderLabel.get() : SNewFileLabel.get(),
                        Folder ? SNewFolderName.get() : SNewFileName.get(), SNameDialogOK.get(),
                        SNameDialogCancel.get()});
    if (!dialog->Execute())
        return false;
    Name = dialog->getValue(control);
    return true;
}

bool DeleteFileSystemViewNode(const Ref<IyFileSystemNode> &Node, const Ref<IyURL> &URL, TyFileSystemWnd Wnd) {
    const QString name = Node->getDisplayName_OUTPUT();
    if (Node->getIsFile()) {
        if (!AskYes(SDeleteFileQuestion, name))
            return false;
        try {
            FileSystems()->DeleteFile(URL, false, Wnd);
        } catch (const std::exception &E) {
            throw QuintleException(SCannotDeleteFile.get(), {name}, E);
        }
        return true;
    }
    bool empty = false;
    try {
        empty = FileSystems()->FolderIsEmpty(URL);
    } catch (const std::exception &) {
        // Unknown emptiness goes to the delete, whose refusal says why.
        empty = false;
    }
    if (empty && !AskYes(SDeleteFolderQuestion, name))
        return false;
    try {
        FileSystems()->DeleteFolder(URL, Wnd);
    } catch (const std::exception &E) {
        throw QuintleException(SCannotDeleteFolder.get(), {name}, E);
    }
    return true;
}

void CollectFileSystemViewDragURLs(const std::vector<std::pair<Ref<IyFileSystemNode>, Ref<IyFileSystemID>>> &Nodes,
                                   const Ref<IyClipData> &ClipData) {
    ClipData->Clear();
    for (const auto &[node, id] : Nodes) {
        if (!node || node->getIsFolder() || node->getIsVirtual() || !id)
            continue;
        ClipData->Add(id->getURL()->getToStr());
    }
}

bool FileSystemViewOverlay(const Ref<IyFileSystemNode> &Node, const Ref<IyFileSystemID> &ID, int32_t &Overlay) {
    if (!Node || !ID || !ID->getURL()->getIsLocal())
        return false;
    int32_t image = -1, selected = -1;
    ID->GetImages(image, selected);
    Overlay = int32_t(uint32_t(selected) >> 24);
    if (Overlay == 0 && Node->getIsLink())
        Overlay = 2;
    return true;
}

TyFileSystemViewListener::TyFileSystemViewListener(QWidget *View, std::function<void(const Ref<IyURL> &URL)> Changed)
    : _Changed(std::move(Changed)) {
    _Handle = AllocateWindowHandle([this](TMessage &M) {
        if (M.Msg != cFileSystemNotifyMessage || M.WParam != 0 || !M.LParam || !_Changed)
            return;
        try {
            _Changed(Ref<IyURL>(reinterpret_cast<IyURL *>(M.LParam)));
        } catch (const std::exception &) {
            // A folder that cannot be read now leaves the view as it was.
        }
    });
    _Handle->setParent(View);
    FileSystemNotifier()->Add(_Handle);
}

TyFileSystemViewListener::~TyFileSystemViewListener() {
    setWatched({});
    FileSystemNotifier()->Remove(_Handle);
    _Handle->setParent(nullptr);
    DeallocateWindowHandle(_Handle);
}

void TyFileSystemViewListener::setWatched(const std::vector<Ref<IyURL>> &Folders) {
    QHash<QString, Ref<IyURL>> wanted;
    for (const Ref<IyURL> &folder : Folders)
        if (folder && folder->getIsLocal())
            wanted.insert(folder->getToStr(), folder);
    const Ref<IyFileSystemNotifier> notifier = FileSystemNotifier();
    for (auto it = _Watched.begin(); it != _Watched.end();) {
        if (wanted.contains(it.key())) {
            ++it;
            continue;
        }
        notifier->Unwatch(it.value());
        it = _Watched.erase(it);
    }
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        if (_Watched.contains(it.key()))
            continue;
        try {
            notifier->Watch(it.value());
            _Watched.insert(it.key(), it.value());
        } catch (const std::exception &) {
            // A folder that cannot be watched (gone, unreadable, the system's
            // watches used up) is shown as read; F5 reads it again.
        }
    }
}
