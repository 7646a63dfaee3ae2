/*
 * Wraps an item ID list, whose empty form is the root of the namespace, and converts it to and
 * from paths and URLs through CyShellFolder. Paths and URLs given to a constructor are parsed into
 * a list at once, while the path and URL of a list are made on first request and then kept. Host,
 * nodes and node are small values over the same kind of list; getParent uses them to drop the last
 * item and build a new object from the rest.
 */
#include "IO/PIDL_y.h"
#include "IO/PlainLocalURL_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/PathSyntax_y.h"
#include "IO/URLSyntax_y.h"

#include <QDir>

#include <cerrno>

namespace {

// QString::compare promises just the sign of its result, so it is brought down to -1, 0 or 1.
Int64 Sign(int C) { return C < 0 ? -1 : C > 0 ? 1 : 0; }

Int64 CompareLists(const TyItemIDList &A, const TyItemIDList &B) {
    return Sign(QString::compare(ItemIDListToPath(A), ItemIDListToPath(B), Qt::CaseSensitive));
}

[[noreturn]] void RaiseEmpty(const QString &Text) { throw QuintleException(Text); }

} // namespace

// A list of "a" and "b" gives "{a}{b}"; the empty list gives an empty text. Nodes and node also
// compare by this text.
QString ItemIDListDump(const TyItemIDList &ItemIDList) {
    QString r;
    for (const QString &item : ItemIDList)
        r += u'{' + item + u'}';
    return r;
}

// ---------------------------------------------------------------------------
// CyPIDL

CyPIDL::CyPIDL(const TyItemIDList &ItemIDList) : _ItemIDList(ItemIDList) {}

// The known kind is stored as 1 or 0, which lets getPath and getURL skip getIsFolder; getIsFolder
// itself still asks the shell folder.
CyPIDL::CyPIDL(const TyItemIDList &ItemIDList, bool IsFolder)
    : _ItemIDList(ItemIDList), _ListedAsFolder(IsFolder ? 1 : 0) {}

CyPIDL::CyPIDL(QStandardPaths::StandardLocation Folder) {
    const QString path = Folder == QStandardPaths::HomeLocation ? QDir::homePath()
                                                                : QStandardPaths::writableLocation(Folder);
    // QStandardPaths returns an empty text when it cannot determine the location.
    if (path.isEmpty())
        throw QuintleFileNotFoundException(ENOENT);
    // The ending "/" marks the path as a folder's for the parser.
    InitFromPathText(path.endsWith(u'/') ? path : path + u'/');
}

CyPIDL::CyPIDL(const Ref<IyPath> &Path) { InitFromPathText(Path->getToStr()); }

CyPIDL::CyPIDL(const Ref<IyURL> &URL) { InitFromPathText(New<CyPath>(CyURLSyntax::ToPathSyntax(URL))->getToStr()); }

void CyPIDL::InitFromPathText(const QString &Path) {
    // The list is left empty, which is how the root is represented throughout.
    if (Path == SHELL_ROOT_PATH())
        return;
    _ItemIDList = New<CyShellFolder>()->ParseDisplayName(Path);
}

Ref<IyPIDL> CyPIDL::getParent() {
    if (_ItemIDList.isEmpty())
        return nullptr;
    // A single item leaves empty nodes, so its parent is the root. The new object does not carry a
    // listed kind.
    return getHost()->Add(getNodes()->getAllButLast());
}

Ref<IyPIDLHost> CyPIDL::getHost() { return New<CyPIDLHost>(); }

Ref<IyPIDLNodes> CyPIDL::getNodes() { return New<CyPIDLNodes>(_ItemIDList); }

QString CyPIDL::getBreadCrumbs() {
    Ref<IyShellFolder> folder = New<CyShellFolder>();
    if (_ItemIDList.isEmpty())
        return folder->GetDisplayNameOf(TyItemIDList(), SHELL_NAME_NORMAL);
    // Walks down from the root: each step asks the current folder for the name of a one-item list,
    // then binds to that item as the folder for the next step. Names "a" and "b" give "a\b". Any
    // standard exception on the way drops the partial text.
    try {
        QString r;
        for (qsizetype i = 0; i < _ItemIDList.size(); ++i) {
            const TyItemIDList item{_ItemIDList[i]};
            if (!r.isEmpty())
                r += u'\\';
            r += folder->GetDisplayNameOf(item, SHELL_NAME_INFOLDER | SHELL_NAME_FORADDRESSBAR);
            folder = folder->BindToObject(item);
        }
        return r;
    } catch (const std::exception &) {
        return QString();
    }
}

Ref<IyPath> CyPIDL::getPath() {
    if (!_Path) {
        QString text = New<CyShellFolder>()->GetDisplayNameOf(_ItemIDList, SHELL_NAME_FORPARSING);
        // With no listed kind (-1) this asks the shell folder, and the answer is fixed in the
        // cached path from then on.
        const bool folder = _ListedAsFolder >= 0 ? _ListedAsFolder == 1 : getIsFolder();
        // The root's text or a folder's may already end in a separator, which must not be doubled.
        if (folder && !text.endsWith(u'/') && !text.endsWith(u'\\'))
            text += u'/';
        _Path = New<CyPath>(text);
    }
    return _Path;
}

Ref<IyURL> CyPIDL::getURL() {
    if (_URL)
        return _URL;
    // A listed item with a plain path: its URL is that path behind "file://",
    // with no path object made first.
    if (!_Path && _ListedAsFolder >= 0 && !_ItemIDList.isEmpty()) {
        QString url = QStringLiteral("file://") + ItemIDListToPath(_ItemIDList);
        if (_ListedAsFolder == 1 && !url.endsWith(u'/'))
            url += u'/';
        if (IsPlainLocalFileURL(url)) {
            _URL = New<CyURL>(url);
            return _URL;
        }
    }
    _URL = New<CyURL>(CyPathSyntax::ToURLSyntax(getPath()->getToStr()));
    return _URL;
}

bool CyPIDL::getIsFolder() {
    // The root has no parent to ask and no last item, so it is answered here; getLast would raise
    // for it.
    if (_ItemIDList.isEmpty())
        return true;
    const Ref<IyPIDLNodes> nodes = getNodes();
    // The parent's folder is asked about the last item alone, as a one-item list. Nothing is
    // cached, so each call asks again.
    return New<CyShellFolder>(getParent())->IsFolder(nodes->getLast()->getItemIDList());
}

Int64 CyPIDL::CompareToObject(const Ref<IyObject> &O) {
    const Ref<IyPIDL> other = O.as<IyPIDL>();
    // Null here means an object of another type, which is left to the base class's ordering.
    return other ? CompareLists(_ItemIDList, other->getItemIDList()) : CyObject::CompareToObject(O);
}

QString CyPIDL::getToStr() { return getURL()->getToStr(); }

// ---------------------------------------------------------------------------
// Host, node and nodes

Ref<IyPIDL> CyPIDLHost::Add(const Ref<IyPIDLNodes> &PIDLNodes) { return New<CyPIDL>(PIDLNodes->getItemIDList()); }

Int64 CyPIDLHost::CompareToObject(const Ref<IyObject> &O) {
    // A host holds no state, so supporting the interface is enough to be equal.
    return O.supports<IyPIDLHost>() ? 0 : CyObject::CompareToObject(O);
}

Int64 CyPIDLNode::CompareToObject(const Ref<IyObject> &O) {
    const Ref<IyPIDLNode> other = O.as<IyPIDLNode>();
    return other ? Sign(QString::compare(getToStr(), other->getToStr(), Qt::CaseSensitive))
                 : CyObject::CompareToObject(O);
}

QString CyPIDLNode::getToStr() { return ItemIDListDump(_ItemIDList); }

Ref<IyPIDLNodes> CyPIDLNodes::Add(const Ref<IyPIDLNodes> &PIDLNodes) {
    // The joined list goes into new nodes; both operands keep theirs, as _ItemIDList is const.
    return New<CyPIDLNodes>(_ItemIDList + PIDLNodes->getItemIDList());
}

Ref<IyPIDLNodes> CyPIDLNodes::Add(const Ref<IyPIDLNode> &PIDLNode) {
    return New<CyPIDLNodes>(_ItemIDList + PIDLNode->getItemIDList());
}

Ref<IyPIDLNode> CyPIDLNodes::getFirst() {
    if (_ItemIDList.isEmpty())
        RaiseEmpty(RESOURCE_STRING("PIDL_y", "PIDL: Cannot create first."));
    return New<CyPIDLNode>(TyItemIDList{_ItemIDList.first()});
}

Ref<IyPIDLNode> CyPIDLNodes::getLast() {
    if (_ItemIDList.isEmpty())
        RaiseEmpty(RESOURCE_STRING("PIDL_y", "PIDL: Cannot create last."));
    return New<CyPIDLNode>(TyItemIDList{_ItemIDList.last()});
}

Ref<IyPIDLNodes> CyPIDLNodes::getAllButFirst() {
    if (_ItemIDList.isEmpty())
        RaiseEmpty(RESOURCE_STRING("PIDL_y", "PIDL: Cannot create all but first."));
    // One item gives empty nodes rather than an exception; just an empty list raises.
    return New<CyPIDLNodes>(_ItemIDList.mid(1));
}

Ref<IyPIDLNodes> CyPIDLNodes::getAllButLast() {
    if (_ItemIDList.isEmpty())
        RaiseEmpty(RESOURCE_STRING("PIDL_y", "PIDL: Cannot create all but last."));
    // The size check above keeps the count from becoming -1. getParent tests for the root itself,
    // so it never meets this exception.
    return New<CyPIDLNodes>(_ItemIDList.first(_ItemIDList.size() - 1));
}

Int64 CyPIDLNodes::CompareToObject(const Ref<IyObject> &O) {
    const Ref<IyPIDLNodes> other = O.as<IyPIDLNodes>();
    return other ? Sign(QString::compare(getToStr(), other->getToStr(), Qt::CaseSensitive))
                 : CyObject::CompareToObject(O);
}

QString CyPIDLNodes::getToStr() { return ItemIDListDump(_ItemIDList); }
