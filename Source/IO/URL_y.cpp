#include "IO/URL_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/StringCompare_y.h"
#include "IO/FileSystem_y.h"
#include "IO/MIME_y.h"
#include "IO/PlainLocalURL_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/UTFURL_y.h"
#include "IO/UTFUnknown_y.h"

#include <atomic>
#include <typeinfo>

namespace {

Int64 CompareIgnoreCase(const QString &A, const QString &B) { return CyStringCompare::CompareIgnoreCase(A, B); }

[[noreturn]] void RaiseNotValid(const QString &URL) {
    throw QuintleException(RESOURCE_STRING("URL_y", "The URL is not valid (%s)."),
                           {TyVarRec(CyURLSyntax::StripPassword(URL))});
}

TNeededURLSyntaxParts ToNeededURLSyntaxParts(TyURLParts URLParts) {
    using enum TyURLPart;
    using enum TNeededURLSyntaxPart;
    TNeededURLSyntaxParts r;
    static constexpr TNeededURLSyntaxPart map[] = {NeedURLSyntaxProtocol, NeedURLSyntaxUserName, NeedURLSyntaxPassword,
                                                   NeedURLSyntaxHostName, NeedURLSyntaxPortNr,   NeedURLSyntaxFolders,
                                                   NeedURLSyntaxFileName, NeedURLSyntaxFileExt,  NeedURLSyntaxQuery,
                                                   NeedURLSyntaxFragment};
    for (int i = 0; i < 10; ++i)
        if (URLParts.contains(static_cast<TyURLPart>(i)))
            r += map[i];
    // A separator comes with its part unless that part is asked for alone.
    if (URLParts.contains(urlUserName) && URLParts != TyURLParts{urlUserName})
        r += NeedURLSyntaxUserNameSep;
    if (URLParts.contains(urlPassword) && URLParts != TyURLParts{urlPassword})
        r += NeedURLSyntaxPasswordSep;
    if (URLParts.contains(urlPortNr) && URLParts != TyURLParts{urlPortNr})
        r += NeedURLSyntaxPortNrSep;
    return r;
}

QString URLPartToPlain(const QString &Part, TyUTFEncoding Encoding) {
    return CyUTFUnknown::ChangeEncodingAndScaping__SINGLE_PART_ONLY__(
        TyUTFEncoding::enUTF16LEEncoding, TyUTFScaping::utfUnescaped, Part, Encoding, TyUTFScaping::utfEscaped);
}

// The folder names a "/" ends, after the leading one.
TyArrayOfString FolderNames(const QString &Folders) {
    TyArrayOfString r;
    qsizetype start = Folders.indexOf(u'/');
    if (start < 0)
        return r;
    ++start;
    for (;;) {
        const qsizetype i = Folders.indexOf(u'/', start);
        if (i < 0)
            return r;
        r.push_back(Folders.mid(start, i - start));
        start = i + 1;
    }
}

std::atomic<Int64> gURLParseCount{0};

bool IsPlainNameCharacter(char16_t C) {
    return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9') || C == u'.' || C == u'_' ||
           C == u'-';
}

// A local URL already in normal form and valid on every file system:
// "file:///", then names of ASCII letters, digits, ".", "_" and "-" between
// single slashes, none of them "." or "..", and a last name (when there is
// one) that does not end in ".". With EscapedSpaces, a name may also carry
// "%20" between two such characters (not beside a dot), as the settings' own
// URLs do ("Tarnwick%2022", "Tarnwick%20Light.xml"). Nothing in it is escaped,
// folded or dropped by the normal form, so the check and the normal form
// would give the text back; most URLs of files on disk look so, and a tree of
// stylesheets makes one per reference. Without escaped spaces the URL is also
// spelled as its path is.
bool IsPlainLocalURL(const QString &URL, bool EscapedSpaces = false) {
    constexpr qsizetype cStart = 8; // after "file:///"
    if (URL.size() <= cStart || !URL.startsWith(u"file:///"))
        return false;
    const QChar *p = URL.constData();
    const qsizetype size = URL.size();
    qsizetype name = cStart;
    for (qsizetype i = cStart; i <= size; ++i) {
        if (i < size && p[i] != u'/') {
            if (IsPlainNameCharacter(p[i].unicode()))
                continue;
            if (EscapedSpaces && p[i] == u'%' && i > name && i + 3 < size && p[i + 1] == u'2' && p[i + 2] == u'0' &&
                p[i - 1] != u'.' && p[i + 3] != u'.' && IsPlainNameCharacter(p[i + 3].unicode())) {
                i += 2;
                continue;
            }
            return false;
        }
        const qsizetype length = i - name;
        // An empty name only as the end of a folder URL.
        if (length == 0 && i < size)
            return false;
        if ((length == 1 && p[name] == u'.') || (length == 2 && p[name] == u'.' && p[name + 1] == u'.'))
            return false;
        if (i == size && length > 0 && p[i - 1] == u'.')
            return false;
        name = i + 1;
    }
    return true;
}

// A URL value's own test: its text needs neither the full check nor the
// normal form, and its parts are cut from it as they stand.
bool IsPlainNormalURL(const QString &URL) { return IsPlainLocalURL(URL, true); }

// The parts of a plain local URL, as CyURLSyntax::Split gives them.
void SplitPlainLocalURL(const QString &URL, TyURLSplitParts &Parts) {
    constexpr qsizetype cRoot = 7; // the third slash begins the folders
    Parts = TyURLSplitParts();
    Parts.Protocol = QStringLiteral("file:///");
    const qsizetype slash = URL.lastIndexOf(u'/');
    Parts.Folders = URL.mid(cRoot, slash + 1 - cRoot);
    const QStringView file = QStringView(URL).mid(slash + 1);
    const qsizetype dot = file.lastIndexOf(u'.');
    if (dot < 0) {
        Parts.FileName = file.toString();
        return;
    }
    Parts.FileName = file.left(dot).toString();
    Parts.FileExt = file.mid(dot).toString();
}

} // namespace

bool IsPlainLocalFileURL(const QString &URL) { return IsPlainLocalURL(URL); }

bool PlainLocalFilePath(const QString &URL, QString &Path) {
    if (URL.endsWith(u'/') || !IsPlainLocalURL(URL))
        return false;
    Path = URL.mid(7); // from the third slash
    return true;
}

Int64 URLParseCount() { return gURLParseCount.load(std::memory_order_relaxed); }

// ---------------------------------------------------------------------------
// CyURL

CyURL::CyURL(const QString &URL) { Init(URL); }

CyURL::CyURL(const QString &URL, bool CheckAndSimplity) {
    if (CheckAndSimplity)
        Init(URL);
    else
        Keep(IsPlainNormalURL(URL) ? URL : CyURLSyntax::StripPassword(URL)); // a plain one has no password
}

CyURL::CyURL(const QString &Protocol, const QString &UserName, const QString &Password, const QString &HostName,
             const QString &PortNr, const QString &Folders, const QString &FileName, const QString &FileExt,
             const QString &Query, const QString &Fragment) {
    // A password without a user name is dropped.
    Init(CyURLSyntax::Build(Protocol, UserName, UserName.isEmpty() ? QString() : Password, HostName, PortNr, Folders,
                            FileName, FileExt, Query, Fragment));
}

CyURL::CyURL(const Ref<IyURLHost> &Host, const Ref<IyURLNodes> &Nodes) { Init(Host->getToStr() + Nodes->getToStr()); }

void CyURL::Init(const QString &Text) {
    if (!TryInit(Text))
        RaiseNotValid(Text);
}

bool CyURL::TryInit(const QString &Text) {
    gURLParseCount.fetch_add(1, std::memory_order_relaxed);
    if (IsPlainNormalURL(Text)) {
        Keep(Text);
        return true;
    }
    if (!CyURLSyntax::IsValidURL(Text))
        return false;
    Keep(CyURLSyntax::Simplify(Text));
    return true;
}

Ref<IyURL> CyURL::TryNew(const QString &URL) {
    const Ref<CyURL> url = New<CyURL>(QString(), false);
    if (!url->TryInit(URL))
        return nullptr;
    return url;
}

void CyURL::Keep(const QString &URL) {
    _URL = URL;
    _IsURN = CyURLSyntax::IsURN(URL);
    if (IsPlainNormalURL(URL))
        SplitPlainLocalURL(URL, _Parts);
    else if (!_IsURN)
        _Parts = CyURLSyntax::Split(URL);
}

Int64 CyURL::Compare(const Ref<IyURLNode> &URLNode1, const Ref<IyURLNode> &URLNode2) {
    return URLNode1->CompareToObject(URLNode2);
}

Ref<IyURL> CyURL::Replace(TyURLPart URLPart, const QString &Part) {
    if (_IsURN)
        RaiseNotValid(_URL); // a URN has no parts to replace
    CyURLSyntax::TyParts p = _Parts;
    QString *parts[] = {&p.Protocol, &p.UserName, &p.Password, &p.HostName, &p.PortNr,
                        &p.Folders,  &p.FileName, &p.FileExt,  &p.Query,    &p.Fragment};
    *parts[static_cast<int>(URLPart)] = Part;
    return New<CyURL>(p.Protocol, p.UserName, p.Password, p.HostName, p.PortNr, p.Folders, p.FileName, p.FileExt,
                      p.Query, p.Fragment);
}

Ref<IyURL> CyURL::getParent() {
    const Ref<IyURLNodes> allButLast = getNodes()->getAllButLast();
    if (allButLast->getIsEmpty())
        return nullptr;
    return getHost()->Add(allButLast);
}

Ref<IyURLHost> CyURL::getHost() {
    using enum TyURLPart;
    return New<CyURLHost>(getParts({urlProtocol, urlUserName, urlPassword, urlHostName, urlPortNr}));
}

Ref<IyURLNodes> CyURL::getNodes() {
    using enum TyURLPart;
    return New<CyURLNodes>(getParts({urlFolders, urlFileName, urlFileExt, urlQuery, urlFragment}));
}

QString CyURL::getParts(TyURLParts URLParts) {
    if (_URL.isEmpty() || _IsURN)
        return CyURLSyntax::GetParts(ToNeededURLSyntaxParts(URLParts), _URL, true);
    // Asked alone, these come back as the split kept them (no separator is
    // added or dropped); every open asks for the protocol and the extension.
    if (URLParts == TyURLParts{TyURLPart::urlProtocol})
        return _Parts.Protocol;
    if (URLParts == TyURLParts{TyURLPart::urlFileExt})
        return _Parts.FileExt;
    return CyURLSyntax::GetParts(ToNeededURLSyntaxParts(URLParts), _Parts, true);
}

QString CyURL::getProtocol() { return getParts({TyURLPart::urlProtocol}); }

QString CyURL::getUserName() {
    try {
        return URLPartToPlain(getParts({TyURLPart::urlUserName}), GetURLEncoding(_URL));
    } catch (const std::exception &) {
        return QString();
    }
}

QString CyURL::getPassword() {
    try {
        return URLPartToPlain(getParts({TyURLPart::urlPassword}), GetURLEncoding(_URL));
    } catch (const std::exception &) {
        return QString();
    }
}

int32_t CyURL::getPortNr(int32_t Default) {
    const QString port = getParts({TyURLPart::urlPortNr});
    if (port.isEmpty())
        return Default;
    return yString::ToInteger(port);
}

TyArrayOfString CyURL::getFoldersAsParts() {
    const TyUTFEncoding enc = GetURLEncoding(_URL);
    TyArrayOfString r = FolderNames(getParts({TyURLPart::urlFolders}));
    for (QString &f : r)
        f = URLPartToPlain(f, enc);
    return r;
}

QString CyURL::getFolders() {
    QString r = QStringLiteral("/");
    for (const QString &f : getFoldersAsParts())
        r += f + u'/';
    return r;
}

QString CyURL::getFoldersFileNameExt() { return getFolders() + getFileNameExt(); }

QString CyURL::getFileNameExt() {
    return URLPartToPlain(getParts({TyURLPart::urlFileName, TyURLPart::urlFileExt}), GetURLEncoding(_URL));
}

QString CyURL::getFileExt() { return URLPartToPlain(getParts({TyURLPart::urlFileExt}), GetURLEncoding(_URL)); }

QString CyURL::getMIME() { return URLToMIMEType(_URL, QString()); }

bool CyURL::getIsFolder() {
    if (!_URL.endsWith(u'/') || _IsURN)
        return false;
    // The bare root of a web server is its default document.
    if ((_URL.startsWith(u"http://") || _URL.startsWith(u"https://")) && getParts({TyURLPart::urlFolders}) == u"/")
        return false;
    return true;
}

bool CyURL::getIsFile() { return !getIsFolder(); }
bool CyURL::getIsLocal() { return CyURLSyntax::IsLocalURL(_URL); }
bool CyURL::getIsLocalOrNetwork() { return CyURLSyntax::IsLocalOrNetworkURL(_URL); }
bool CyURL::getIsLocalOrNetworkOrShell() { return CyURLSyntax::IsLocalOrNetworkOrShellURL(_URL); }
bool CyURL::getIsShell() { return CyURLSyntax::IsShellURL(_URL); }

Int64 CyURL::CompareToObject(const Ref<IyObject> &O) {
    // Sets of URLs compare many times per insert: another CyURL is read
    // directly, without the cast through the virtual bases.
    const IyObject *o = O.get();
    QString text;
    if (o && typeid(*o) == typeid(CyURL)) {
        text = static_cast<const CyURL *>(dynamic_cast<const void *>(o))->_URL;
    } else {
        const Ref<IyURL> other = O.as<IyURL>();
        if (!other)
            return CyObject::CompareToObject(O);
        text = other->getToStr();
    }
    // Equal texts are equal under either rule.
    if (_URL == text)
        return 0;
    bool caseSensitive = true;
    try {
        caseSensitive = FileSystems()->getFileSystems(getParts({TyURLPart::urlProtocol}))->getCaseSenstive();
    } catch (const std::exception &) {
        caseSensitive = true;
    }
    return caseSensitive ? CyStringCompare::CompareCaseSensitive(_URL, text)
                         : CyStringCompare::CompareIgnoreCase(_URL, text);
}

// ---------------------------------------------------------------------------
// Host, node and nodes

Ref<IyURL> CyURLHost::Add(const Ref<IyURLNodes> &URLNodes) { return New<CyURL>(Ref<IyURLHost>(this), URLNodes); }

Int64 CyURLHost::CompareToObject(const Ref<IyObject> &O) {
    const Ref<IyURLHost> other = O.as<IyURLHost>();
    return other ? CompareIgnoreCase(_URLHost, other->getToStr()) : CyObject::CompareToObject(O);
}

Int64 CyURLNode::CompareToObject(const Ref<IyObject> &O) {
    const Ref<IyURLNode> other = O.as<IyURLNode>();
    return other ? CompareIgnoreCase(_URLNode, other->getToStr()) : CyObject::CompareToObject(O);
}

Int64 CyURLNodes::CompareToObject(const Ref<IyObject> &O) {
    const Ref<IyURLNodes> other = O.as<IyURLNodes>();
    return other ? CompareIgnoreCase(_URLNodes, other->getToStr()) : CyObject::CompareToObject(O);
}

Ref<IyURLNodes> CyURLNodes::Add(const Ref<IyURLNodes> &URLNodes) {
    return New<CyURLNodes>(_URLNodes, URLNodes->getToStr());
}

Ref<IyURLNodes> CyURLNodes::Add(const Ref<IyURLNode> &URLNode) {
    return New<CyURLNodes>(_URLNodes, URLNode->getToStr());
}

Ref<IyURLNodes> CyURLNodes::Add(const QString &URLNode) { return New<CyURLNodes>(_URLNodes, URLNode); }

Ref<IyURLNode> CyURLNodes::getFirst() {
    const qsizetype i = _URLNodes.indexOf(u'/');
    return New<CyURLNode>(i < 0 ? _URLNodes : _URLNodes.left(i + 1));
}

Ref<IyURLNode> CyURLNodes::getLast() {
    qsizetype i;
    if (_URLNodes.endsWith(u'/'))
        i = _URLNodes.size() >= 2 ? _URLNodes.lastIndexOf(u'/', _URLNodes.size() - 2) : -1;
    else
        i = _URLNodes.lastIndexOf(u'/');
    const QString last = _URLNodes.mid(i + 1);
    return New<CyURLNode>(last.isEmpty() ? _URLNodes : last);
}

Ref<IyURLNodes> CyURLNodes::getAllButFirst() { return New<CyURLNodes>(_URLNodes.mid(getFirst()->getToStr().size())); }

Ref<IyURLNodes> CyURLNodes::getAllButLast() {
    return New<CyURLNodes>(_URLNodes.left(_URLNodes.size() - getLast()->getToStr().size()));
}

Ref<IyURL> PlaceholderDocumentURL() {
    // The text is kept as given: it names no file on any system.
    static const Ref<IyURL> URL = New<CyURL>(QStringLiteral("file:///C:/----.---"), false);
    return URL;
}

Ref<IyURL> PlaceholderFileURL() { return PlaceholderDocumentURL(); }

Ref<IyURL> PlaceholderFolderURL() {
    static const Ref<IyURL> URL = New<CyURL>(QStringLiteral("file:///C:/----/"), false);
    return URL;
}
