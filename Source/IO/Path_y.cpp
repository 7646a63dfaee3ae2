/*
 * Builds path values from text, checks them once and derives hosts, nodes and changed paths as new
 * objects from the stored text. A path goes through CheckPath on construction, whichever
 * constructor is used. Host and nodes are cut from its text on demand, and the two joined give a
 * path again, which is how the parent is found. The local URL values at the end convert between
 * path and URL while they are being built.
 */
#include "IO/Path_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/StringCompare_y.h"
#include "IO/URLSyntax_y.h"

namespace {

Int64 CompareText(const QString &A, const QString &B) { return CyStringCompare::CompareCaseSensitive(A, B); }

[[noreturn]] void RaisePathNotValid(const QString &Path) {
    throw QuintleException(RESOURCE_STRING("Path_y", "Path not valid: \"%s\"."), {TyVarRec(Path)});
}

} // namespace

// The bits are taken over as they are, so both enums must list drive, folders, file name and
// extension in the same order.
TNeededPathSyntaxParts ToNeededPathSyntaxParts(TyPathParts PathParts) {
    return TNeededPathSyntaxParts::FromBits(PathParts.getBits());
}

// ---------------------------------------------------------------------------
// CyPath

CyPath::CyPath(const QString &Path) { CheckPath(Path); }

CyPath::CyPath(const QString &Drive, const QString &Folders, const QString &FileName, const QString &FileExt) {
    CheckPath(Drive + Folders + FileName + FileExt);
}

CyPath::CyPath(const Ref<IyPathHost> &Host, const Ref<IyPathNodes> &Nodes) {
    CheckPath(Host->getToStr() + Nodes->getToStr());
}

void CyPath::CheckPath(const QString &Text) {
    if (!CyPathSyntax::IsPath(Text))
        RaisePathNotValid(Text);
    try {
        // A shell path needs a "\" behind its first colon to have folders: "::A\" passes, "::A" is
        // refused below.
        const CyPathSyntax::TyParts p = CyPathSyntax::Split(Text);
        // A local path has no drive; a shell path always has one ("::" gives ":").
        if (p.Folders.isEmpty())
            throw QuintleException(RESOURCE_STRING("Path_y", "No folders."));
    } catch (const std::exception &E) {
        throw QuintleException(RESOURCE_STRING("Path_y", "Path not valid: \"%s\"."), {TyVarRec(Text)}, E);
    }
    _Path = CyPathSyntax::Simplify(Text);
}

Int64 CyPath::Compare(const Ref<IyPathNode> &PathNode1, const Ref<IyPathNode> &PathNode2) {
    return PathNode1->CompareToObject(PathNode2);
}

Ref<IyPath> CyPath::Replace(TyPathPart PathPart, const QString &Part) {
    CyPathSyntax::TyParts p = CyPathSyntax::Split(_Path);
    // The order must match TyPathPart, whose value is the index.
    QString *parts[] = {&p.Drive, &p.Folders, &p.FileName, &p.FileExt};
    *parts[static_cast<int>(PathPart)] = Part;
    // The result is checked like any new path and may raise. Part is used as it stands, so an
    // extension needs its dot: ".txt" turns "/a/b.xml" into "/a/b.txt".
    return New<CyPath>(p.Drive, p.Folders, p.FileName, p.FileExt);
}

Ref<IyPath> CyPath::ToLongPath() { return Ref<IyPath>(this); }

Ref<IyPath> CyPath::getParent() {
    // From "/home/a/b.xml" the steps are "/home/a/", "/home/", "/" and then none, as the root's
    // only node is also its last one.
    const Ref<IyPathNodes> allButLast = getNodes()->getAllButLast();
    if (allButLast->getIsEmpty())
        return nullptr;
    return getHost()->Add(allButLast);
}

Ref<IyPathHost> CyPath::getHost() { return New<CyPathHost>(getParts({TyPathPart::pathDrive})); }

Ref<IyPathNodes> CyPath::getNodes() {
    using enum TyPathPart;
    return New<CyPathNodes>(getParts({pathFolders, pathFileName, pathFileExt}), CyPathSyntax::SeparatorOf(_Path));
}

QString CyPath::getParts(TyPathParts PathParts) {
    return CyPathSyntax::GetParts(ToNeededPathSyntaxParts(PathParts), _Path, true);
}

bool CyPath::getIsFolder() { return _Path.endsWith(CyPathSyntax::SeparatorOf(_Path)); }

Int64 CyPath::CompareToObject(const Ref<IyObject> &O) {
    const Ref<IyPath> other = O.as<IyPath>();
    return other ? CompareText(_Path, other->getToStr()) : CyObject::CompareToObject(O);
}

// ---------------------------------------------------------------------------
// Host, node and nodes

Ref<IyPath> CyPathHost::Add(const Ref<IyPathNodes> &PathNodes) { return New<CyPath>(Ref<IyPathHost>(this), PathNodes); }

Int64 CyPathHost::CompareToObject(const Ref<IyObject> &O) {
    const Ref<IyPathHost> other = O.as<IyPathHost>();
    return other ? CompareText(_PathHost, other->getToStr()) : CyObject::CompareToObject(O);
}

Int64 CyPathNode::CompareToObject(const Ref<IyObject> &O) {
    const Ref<IyPathNode> other = O.as<IyPathNode>();
    return other ? CompareText(_PathNode, other->getToStr()) : CyObject::CompareToObject(O);
}

Int64 CyPathNodes::CompareToObject(const Ref<IyObject> &O) {
    const Ref<IyPathNodes> other = O.as<IyPathNodes>();
    return other ? CompareText(_PathNodes, other->getToStr()) : CyObject::CompareToObject(O);
}

Ref<IyPathNodes> CyPathNodes::Add(const Ref<IyPathNodes> &PathNodes) {
    // Plain joining, no separator is added: "a/" and "b" give "a/b", but "a" and "b" give "ab".
    return New<CyPathNodes>(_PathNodes, PathNodes->getToStr(), _Separator);
}

Ref<IyPathNodes> CyPathNodes::Add(const Ref<IyPathNode> &PathNode) {
    return New<CyPathNodes>(_PathNodes, PathNode->getToStr(), _Separator);
}

Ref<IyPathNodes> CyPathNodes::Add(const QString &PathNode) {
    return New<CyPathNodes>(_PathNodes, PathNode, _Separator);
}

Ref<IyPathNode> CyPathNodes::getFirst() {
    // The separator belongs to the node before it, so "/home/a" starts with the node "/" and then
    // has "home/" and "a".
    const qsizetype i = _PathNodes.indexOf(_Separator);
    return New<CyPathNode>(i < 0 ? _PathNodes : _PathNodes.left(i + 1));
}

Ref<IyPathNode> CyPathNodes::getLast() {
    qsizetype i;
    // The closing separator is part of the last node, so the search starts one character before
    // it: "/home/a/" gives "a/". A lone separator has nothing before it, and Qt would take the
    // start -1 as the last character, hence the size test.
    if (_PathNodes.endsWith(_Separator))
        i = _PathNodes.size() >= 2 ? _PathNodes.lastIndexOf(_Separator, _PathNodes.size() - 2) : -1;
    else
        i = _PathNodes.lastIndexOf(_Separator);
    const QString last = _PathNodes.mid(i + 1);
    return New<CyPathNode>(last.isEmpty() ? _PathNodes : last);
}

Ref<IyPathNodes> CyPathNodes::getAllButFirst() {
    return New<CyPathNodes>(_PathNodes.mid(getFirst()->getToStr().size()), _Separator);
}

Ref<IyPathNodes> CyPathNodes::getAllButLast() {
    return New<CyPathNodes>(_PathNodes.left(_PathNodes.size() - getLast()->getToStr().size()), _Separator);
}

// ---------------------------------------------------------------------------
// CyLocalURL

CyLocalURL::CyLocalURL(const Ref<IyURL> &LocalURL)
    : _AsPath(New<CyPath>(CyURLSyntax::ToPathSyntax(LocalURL))), _AsURL(LocalURL) {}

CyLocalURL::CyLocalURL(const QString &LocalURL)
    : _AsPath(New<CyPath>(CyURLSyntax::ToPathSyntax(LocalURL))), _AsURL(New<CyURL>(LocalURL)) {}

CyLocalURL::CyLocalURL(const Ref<IyPath> &Path)
    : _AsPath(Path), _AsURL(New<CyURL>(CyPathSyntax::ToURLSyntax(Path->getToStr()))) {}
