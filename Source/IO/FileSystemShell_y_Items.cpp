// Identifiers, listing and attributes of the local back end over item ID lists.
#include "Collections/ResourceStrings_y.h"
#include "IO/FileSystemShell_y.h"

#include "IO/FileSystemImages_y.h"
#include "IO/PathSyntax_y.h"
#include "IO/ShortcutResolver_y.h"
#include "IO/URLGUI_y.h"
#include "IO/URLSyntax_y.h"

namespace {

// Names a folder for an error message. It runs while another error is being handled, so a URL that
// cannot be formed or shown gives way to the plain path instead of replacing that error.
QString DisplayOf(const Ref<IyPIDL> &PIDL) {
    try {
        return CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(PIDL->getURL());
    } catch (const std::exception &) {
        return ItemIDListToPath(PIDL->getItemIDList());
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Identifiers

Ref<IyFileSystemIterator> CyShellFileSystemID::OpenIterator(const QString &) {
    return New<CyShellFileSystemIterator>(_PIDL);
}

Ref<IyFileSystemID> CyShellFileSystemID::getParent() {
    const Ref<IyPIDL> parent = _PIDL->getParent();
    // A location without a parent gives a null reference, which callers walking upwards must test
    // for.
    if (!parent)
        return nullptr;
    return New<CyShellFileSystemID>(parent);
}

// The host and the nodes are the two halves of an identifier; CyShellFileSystemIDHost::Add joins
// such halves into an identifier again.
Ref<IyFileSystemIDHost> CyShellFileSystemID::getHost() { return New<CyShellFileSystemIDHost>(_PIDL->getHost()); }

Ref<IyFileSystemIDNodes> CyShellFileSystemID::getNodes() { return New<CyShellFileSystemIDNodes>(_PIDL->getNodes()); }

// Unwraps the other identifier and compares the item ID lists. An object that is no identifier, or
// whose data is no IyPIDL, is left to the base class's comparison; the host, node and nodes
// classes below follow the same pattern.
Int64 CyShellFileSystemID::CompareToObject(const Ref<IyObject> &O) {
    const Ref<IyFileSystemID> other = O.as<IyFileSystemID>();
    const Ref<IyPIDL> pidl = other ? other->getData().as<IyPIDL>() : nullptr;
    return pidl ? _PIDL->CompareToObject(pidl) : CyObject::CompareToObject(O);
}

Ref<IyFileSystemID> CyShellFileSystemIDHost::Add(const Ref<IyFileSystemIDNodes> &Nodes) {
    // Nodes must come from this back end, since their data is taken as IyPIDLNodes.
    const Ref<IyPIDLNodes> nodes = FileSystemIDDataAs<IyPIDLNodes>(Nodes->getData());
    return New<CyShellFileSystemID>(_PIDLHost->Add(nodes));
}

Int64 CyShellFileSystemIDHost::CompareToObject(const Ref<IyObject> &O) {
    const Ref<IyFileSystemIDHost> other = O.as<IyFileSystemIDHost>();
    const Ref<IyPIDLHost> host = other ? other->getData().as<IyPIDLHost>() : nullptr;
    return host ? _PIDLHost->CompareToObject(host) : CyObject::CompareToObject(O);
}

Int64 CyShellFileSystemIDNode::CompareToObject(const Ref<IyObject> &O) {
    const Ref<IyFileSystemIDNode> other = O.as<IyFileSystemIDNode>();
    const Ref<IyPIDLNode> node = other ? other->getData().as<IyPIDLNode>() : nullptr;
    return node ? _PIDLNode->CompareToObject(node) : CyObject::CompareToObject(O);
}

// The joined nodes come back in a new wrapper; this object keeps referring to its own _PIDLNodes.
Ref<IyFileSystemIDNodes> CyShellFileSystemIDNodes::Add(const Ref<IyFileSystemIDNodes> &Nodes) {
    const Ref<IyPIDLNodes> nodes = FileSystemIDDataAs<IyPIDLNodes>(Nodes->getData());
    return New<CyShellFileSystemIDNodes>(_PIDLNodes->Add(nodes));
}

Ref<IyFileSystemIDNodes> CyShellFileSystemIDNodes::Add(const Ref<IyFileSystemIDNode> &Node) {
    const Ref<IyPIDLNode> node = FileSystemIDDataAs<IyPIDLNode>(Node->getData());
    return New<CyShellFileSystemIDNodes>(_PIDLNodes->Add(node));
}

Ref<IyFileSystemIDNode> CyShellFileSystemIDNodes::getFirst() {
    return New<CyShellFileSystemIDNode>(_PIDLNodes->getFirst());
}

Ref<IyFileSystemIDNode> CyShellFileSystemIDNodes::getLast() {
    return New<CyShellFileSystemIDNode>(_PIDLNodes->getLast());
}

Ref<IyFileSystemIDNodes> CyShellFileSystemIDNodes::getAllButFirst() {
    return New<CyShellFileSystemIDNodes>(_PIDLNodes->getAllButFirst());
}

Ref<IyFileSystemIDNodes> CyShellFileSystemIDNodes::getAllButLast() {
    return New<CyShellFileSystemIDNodes>(_PIDLNodes->getAllButLast());
}

Int64 CyShellFileSystemIDNodes::CompareToObject(const Ref<IyObject> &O) {
    const Ref<IyFileSystemIDNodes> other = O.as<IyFileSystemIDNodes>();
    const Ref<IyPIDLNodes> nodes = other ? other->getData().as<IyPIDLNodes>() : nullptr;
    return nodes ? _PIDLNodes->CompareToObject(nodes) : CyObject::CompareToObject(O);
}

// ---------------------------------------------------------------------------
// Listing

CyShellFileSystemIterator::CyShellFileSystemIterator(const Ref<IyPIDL> &PIDL) : _PIDL(PIDL) {
    try {
        const Ref<IyShellFolder> root = New<CyShellFolder>();
        // An empty list stands for the root itself, so there is nothing to bind; any other list is
        // resolved from the root down.
        _ShellFolder = PIDL->getIsEmpty() ? root : root->BindToObject(PIDL->getItemIDList());
        _EnumIDList = _ShellFolder->EnumObjects();
        _IsDone = false;
        // Moves to the first child at once, so a new iterator is either on a child or done. Being
        // inside the try, an error at the first child is also reported as a folder that cannot be
        // opened; errors from later calls of Next reach the caller as they are.
        Next();
    } catch (const std::exception &E) {
        throw QuintleException(RESOURCE_STRING("FileSystemShell_y", "%s\r\n\r\nCannot open the folder."),
                               {TyVarRec(DisplayOf(PIDL))}, E);
    }
}

// Goes on until a child passes all the tests or the enumeration ends, so one call may skip several
// children.
void CyShellFileSystemIterator::Next() {
    for (;;) {
        TyItemIDList item;
        // At the end the current fields keep the last child's values, so callers must ask
        // getIsDone before they use them. A folder that gave no enumeration counts as empty.
        if (!_EnumIDList || !_EnumIDList->Next(item)) {
            _IsDone = true;
            return;
        }
        // What the listing saw answers for the child; a child it could not
        // look at is asked about now.
        const TyShellListedItem listed = _EnumIDList->getListed();
        // Either of the two bits is enough to keep the child.
        const bool fileSystem = listed.Known
                                    ? (listed.Attributes & (SHELL_ATTR_FILESYSTEM | SHELL_ATTR_FILESYSANCESTOR))
                                    : _ShellFolder->IsPartOfFileSystem(item);
        if (!fileSystem || !CyPathSyntax::IsValidPath(_ShellFolder->GetDisplayNameOf(item, SHELL_NAME_FORPARSING)))
            continue;
        const Ref<IyPIDLNode> node = New<CyPIDLNode>(item);
        // The child's full list is the folder's list followed by the item. Its folder flag is
        // taken from the listing when that is known, which spares a question to the shell folder.
        const Ref<IyPIDL> pidl = New<CyPIDL>(_PIDL->getItemIDList() + item,
                                             listed.Known ? ShellAttributesAreFolder(listed.Attributes)
                                                          : _ShellFolder->IsFolder(item));
        Ref<IyURL> url;
        try {
            // Tried before any current field is changed, so a skipped child leaves no mixture of
            // old and new values.
            url = pidl->getURL();
        } catch (const std::exception &) {
            continue; // a name no URL can hold (bytes that are no UTF-8)
        }
        _CurrentListed = listed;
        _CurrentPIDLNode = node;
        _CurrentPIDL = pidl;
        _CurrentFileSystemID = nullptr;
        // No target means an ordinary child. Both branches share the list, node and listing data
        // set above, which stay those of the child itself; only the folder flag, the URL and the
        // ID node depend on the target.
        const Ref<IyURL> target = GetShortcutTarget(pidl);
        if (!target) {
            _CurrentAttributeIsFolder = url->getIsFolder();
            _CurrentFileSystemIDNode = New<CyShellFileSystemIDNode>(node);
            _CurrentURL = url;
        } else {
            _CurrentAttributeIsFolder = target->getIsFolder();
            _CurrentFileSystemIDNode = nullptr;
            _CurrentURL = target;
        }
        return;
    }
}

// The new object holds its own references and a copy of the listing data. Next replaces the
// iterator's fields and does not alter the objects behind them, so attributes fetched earlier
// still describe their own child.
Ref<IyFileSystemAttributes> CyShellFileSystemIterator::getCurrentAttributes() {
    return New<CyShellFileSystemAttributes>(_CurrentAttributeIsFolder, _CurrentPIDL, _CurrentPIDLNode, _ShellFolder,
                                            _CurrentURL, _CurrentListed);
}

// ---------------------------------------------------------------------------
// Attributes

CyShellFileSystemAttributes::CyShellFileSystemAttributes(bool IsFolder, const Ref<IyPIDL> &PIDL,
                                                         const Ref<IyPIDLNode> &PIDLNode,
                                                         const Ref<IyShellFolder> &ShellFolder, const Ref<IyURL> &URL,
                                                         const TyShellListedItem &Listed)
    : _IsFolder(IsFolder), _PIDL(PIDL), _PIDLNode(PIDLNode), _ShellFolder(ShellFolder), _URL(URL), _Listed(Listed) {}

// Answers from the listing's bits when they are known. Otherwise it calls the IyShellFolder method
// given as Ask, so Bit and Ask must stand for the same question.
bool CyShellFileSystemAttributes::ListedHas(Cardinal Bit, bool (IyShellFolder::*Ask)(const TyItemIDList &)) {
    return _Listed.Known ? (_Listed.Attributes & Bit) != 0 : (_ShellFolder.get()->*Ask)(_PIDLNode->getItemIDList());
}

bool CyShellFileSystemAttributes::getIsHidden() { return ListedHas(SHELL_ATTR_HIDDEN, &IyShellFolder::IsHidden); }

bool CyShellFileSystemAttributes::getIsLink() { return ListedHas(SHELL_ATTR_LINK, &IyShellFolder::IsLink); }

bool CyShellFileSystemAttributes::getIsReadOnly() { return ListedHas(SHELL_ATTR_READONLY, &IyShellFolder::IsReadOnly); }

// Judged by the URL, so a shortcut answers for its target.
bool CyShellFileSystemAttributes::getIsVirtual() { return _URL->getIsShell(); }

QString CyShellFileSystemAttributes::getDisplayName_UTF16LE_UNESCAPED() {
    return _ShellFolder->GetDisplayNameOf(_PIDLNode->getItemIDList(), SHELL_NAME_INFOLDER);
}

QString CyShellFileSystemAttributes::getDisplayName_UTF16LE_UNESCAPED_UNIQUE() {
    return _ShellFolder->GetDisplayNameOf(_PIDLNode->getItemIDList(), SHELL_NAME_INFOLDER | SHELL_NAME_FORPARSING);
}

QString CyShellFileSystemAttributes::ShownName(const QString &Name) {
    // The flag is needed beside the comparison: _ShownNameOf starts out empty, and an empty first
    // name would otherwise match it without ever being converted. Only one name is kept, so two
    // differing names asked for in turn are converted each time.
    if (!_HasShownName || Name != _ShownNameOf) {
        _ShownName = FileSystemShownName(Name);
        // Stored after the conversion has succeeded, so an error there leaves the former pair of
        // name and shown form intact.
        _ShownNameOf = Name;
        _HasShownName = true;
    }
    return _ShownName;
}

int32_t CyShellFileSystemAttributes::getImageIndex(bool Selected) {
    // Only a folder's picture depends on Selected, so this answer is not kept in _FileImageIndex.
    if (_IsFolder)
        return FileSystemImages()->GetFolderImageIndex(Selected);
    // A file's picture is the same selected or not: it is looked up once,
    // by the name alone (the text after the path's last slash is the last
    // item's), with no path built for it.
    if (_FileImageIndex == cNoFileImageIndex) {
        const TyItemIDList &list = _PIDL->getItemIDList();
        // last() needs a list with at least one item, so an empty one is looked up under an empty
        // name. Any result other than the -2 that marks "not looked up yet" is kept, -1 included.
        _FileImageIndex = FileSystemImages()->GetFileNameImageIndex(list.isEmpty() ? QString() : list.last());
    }
    return _FileImageIndex;
}

Int64 CyShellFileSystemAttributes::getSize() {
    // A size known from the listing stays as it was then, even if the file has changed since; a
    // new listing brings the new one.
    if (_Listed.Known)
        return _Listed.FindData.Size;
    try {
        // This result is not kept, so a file that could not be read now may give its size at a
        // later call.
        return _ShellFolder->GetFindData(_PIDLNode->getItemIDList()).Size;
    } catch (const std::exception &) {
        return -1;
    }
}

Ref<IyUTCDateTime> CyShellFileSystemAttributes::getTimeLastWrite() {
    // Comes from the same listing data as the size, so the two describe the file at one moment; on
    // the path below, each is asked for separately.
    if (_Listed.Known)
        return New<CyUTCDateTime>(_Listed.FindData.TimeLastWrite);
    try {
        return New<CyUTCDateTime>(_ShellFolder->GetFindData(_PIDLNode->getItemIDList()).TimeLastWrite);
    } catch (const std::exception &) {
        // A file that vanished after it was listed must not break the display of its folder, so
        // the error ends here.
        return New<CyUTCDateTime>();
    }
}
