/*
 * Turns file verbs into WebDAV requests, checks each answer's status against the few codes that
 * mean success, and reads PROPFIND answers as XML. Most requests go through one sending helper and
 * one status check, which raises for any code not named by the caller. The iterator fetches a
 * folder's whole listing once, in its constructor, and keeps an attributes object for each entry
 * worth showing. Such an object reads its properties from its XML element when asked, but makes
 * its URL once and keeps it. Existence questions and file stamps use the same walk over the XML,
 * on an answer about the one resource.
 */
#include "Remote/FileSystemWebDAV_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/ADS_y.h"
#include "IO/URLGUI_y.h"
#include "IO/URLSyntax_y.h"
#include "Remote/Chilkat_y_libcurl.h"
#include "Remote/FileSystemRemote_y.h"

#include <QDateTime>

#include <initializer_list>

namespace {

using enum TyURLPart;

const ResourceString SWebDAVNoFile("FileSystemWebDAV_y", "The system cannot find the file specified.");
const ResourceString SWebDAVNoFolder("FileSystemWebDAV_y", "The system cannot find the folder specified.");
const ResourceString SWebDAVCannotOpenFolder("FileSystemWebDAV_y", "%s\r\n\r\nCannot open the folder.");
const ResourceString SWebDAVInvalidResponse("FileSystemWebDAV_y", "Invalid WebDAV response.\r\n%s > %d.");
const ResourceString SWebDAVBadLockToken("FileSystemWebDAV_y", "The lock token \"%s\" is not valid.");
const ResourceString SWebDAVListingTooLarge("FileSystemWebDAV_y",
                                            "The server's listing of the folder is larger than %s MB, more than a "
                                            "folder shown here may hold; it was not read.");

// A listing answer is read whole into a document of several times its
// size: some 50,000 entries fit, which is more than a folder view can show.
constexpr Int64 cWebDAVMaxListingBytes = Int64(32) << 20;

// Names the four properties that the attributes class reads. A server answers for the properties
// asked, so a new getter there needs its property added here.
const char *const cWebDAVPropfind = " <D:propfind xmlns:D=\"DAV:\">\r\n"
                                    "   <D:prop>\r\n"
                                    "     <D:getcontentlength/>\r\n"
                                    "     <D:getlastmodified/>\r\n"
                                    "     <D:lockdiscovery/>\r\n"
                                    "     <D:resourcetype/>\r\n"
                                    "  </D:prop>\r\n"
                                    "</D:propfind>\r\n";
// What an existence question asks: the kind alone.
const char *const cWebDAVPropfindKind = " <D:propfind xmlns:D=\"DAV:\">\r\n"
                                        "   <D:prop>\r\n"
                                        "     <D:resourcetype/>\r\n"
                                        "  </D:prop>\r\n"
                                        "</D:propfind>\r\n";
const char *const cWebDAVLockInfo = " <D:lockinfo xmlns:D=\"DAV:\">\r\n"
                                    "   <D:lockscope>\r\n"
                                    "     <D:exclusive/>\r\n"
                                    "  </D:lockscope>\r\n"
                                    "   <D:locktype>\r\n"
                                    "     <D:write/>\r\n"
                                    "  </D:locktype>\r\n"
                                    "</D:lockinfo>\r\n";
const char *const cWebDAVGetHeaders = "Accept: */*\r\nAccept-Encoding: gzip\r\nAccept-Language: en-US\r\n";
// The data-type annotation of a date in the answers of some servers.
const char *const cWebDAVDataTypes = "urn:uuid:c2f41010-65b3-11d1-a29f-00aa00c14882/";

// Gives back the answer whatever its status, so the caller must judge it before using the body.
Ref<IyChilkatHTTPResponse> WebDAVSend(const Ref<IyURL> &URL, const QString &Verb, const QString &Headers,
                                      const QString &Text = QString()) {
    const Ref<IyChilkatHTTPRequest> Request = New<CyChilkatHTTPRequest>(URL, Verb);
    Request->SendText(Headers, Text);
    return Request->getResponse();
}

[[noreturn]] void RaiseWebDAVStatus(const Ref<IyChilkatHTTPResponse> &Response, bool NotFoundIsFileNotFound) {
    const int32_t Status = Response->getStatusCode();
    // Only reading and copying a file ask for this kind of exception, which lets their callers
    // tell a missing file from other failures. For the other verbs a 404 is an ordinary error with
    // its status number.
    if (NotFoundIsFileNotFound && Status == 404) {
        QuintleFileNotFoundException E(404);
        E.setMessage(Response->getStatusText());
        throw E;
    }
    throw QuintleException(Status, Response->getStatusText());
}

// The list is exact, not a range: with {201} an answer of 200 or 204 raises as a 403 does.
void ExpectWebDAVStatus(const Ref<IyChilkatHTTPResponse> &Response, std::initializer_list<int32_t> Success,
                        bool NotFoundIsFileNotFound = false) {
    for (const int32_t Status : Success)
        if (Response->getStatusCode() == Status)
            return;
    RaiseWebDAVStatus(Response, NotFoundIsFileNotFound);
}

// The target of a COPY or MOVE, without credentials.
QString WebDAVDestination(const Ref<IyURL> &URL) {
    // "Overwrite: F" has the server refuse when something already exists at the target, so a copy
    // or move does not replace it. User name and password are taken out because this URL travels
    // as header text.
    return QStringLiteral("Destination: %1\r\nOverwrite: F\r\n")
        .arg(URL->Replace(urlUserName, QString())->Replace(urlPassword, QString())->getToStr());
}

// Protocol, host and path: the same resource whatever the port and user.
QString WebDAVEntryKey(const Ref<IyURL> &URL) {
    // Compared in the listing to find the folder's own entry, which a server may name with another
    // form of the same address.
    return URL->getParts({urlProtocol, urlHostName, urlFolders, urlFileName, urlFileExt});
}

// The port counts here, unlike in the key above, because this text decides whether a user name may
// go along.
QString WebDAVServer(const Ref<IyURL> &URL) { return URL->getParts({urlProtocol, urlHostName, urlPortNr}); }

// "text/xml; charset=UTF-8" gives "text/xml".
QString WebDAVMIME(const QString &ContentType) {
    QString Type = ContentType;
    Type.remove(u' ');
    const QString Before = Type.section(u';', 0, 0).trimmed();
    // Text that starts with ";" has nothing before it and is given back whole; an empty content
    // type stays empty.
    return Before.isEmpty() ? Type.trimmed() : Before;
}

Ref<IyChilkatHTTPResponse> WebDAVGet(const Ref<IyURL> &URL, QString &MIME) {
    const Ref<IyChilkatHTTPResponse> Response = WebDAVSend(URL, QStringLiteral("GET"),
                                                           QLatin1String(cWebDAVGetHeaders));
    // Checked before MIME is set, so a refused GET leaves the caller's value as it was. Only 200
    // brings the whole file; a partial answer (206) raises too.
    ExpectWebDAVStatus(Response, {200}, true);
    MIME = WebDAVMIME(Response->getContentType());
    return Response;
}

// The "DAV:" elements under Node along Path, in document order; the first
// only when First. Walking the children is much cheaper than an XPath per
// property of each of thousands of entries.
void FindDAVElements(const Ref<IyDOMNode> &Node, const QStringList &Path, qsizetype Level, bool First,
                     std::vector<Ref<IyDOMNode>> &Found) {
    for (Ref<IyDOMNode> Child = Node->getFirstChild(); Child; Child = Child->getNextSibling()) {
        // Compared by local name and namespace, not by prefix: servers choose their own prefixes,
        // so "D:prop" and "a:prop" must both match.
        if (Child->getNodeType() != TyDOMNodeType::ntElement || Child->getBaseName() != Path[Level] ||
            Child->getNamespaceURI() != u"DAV:")
            continue;
        // With the path propstat, prop, getcontentlength, level 0 finds propstat, level 1 finds
        // prop, and at level 2 the path is used up (2 + 1 = 3), so the element is collected and
        // not entered.
        if (Level + 1 == Path.size())
            Found.push_back(Child);
        else
            FindDAVElements(Child, Path, Level + 1, First, Found);
        // Found is shared by all levels, so one hit deep down ends the loops above it as well. A
        // propstat that lacks the element leaves Found empty, and the walk goes on to the next
        // propstat.
        if (First && !Found.empty())
            return;
    }
}

Ref<IyDOMNode> FirstDAVElement(const Ref<IyDOMNode> &Node, const QStringList &Path) {
    std::vector<Ref<IyDOMNode>> Found;
    FindDAVElements(Node, Path, 0, true, Found);
    return Found.empty() ? nullptr : Found.front();
}

// The URL of an entry that the answer names by the listed folder's own path
// and one plain name (the usual answer), made by appending; empty for any
// other href, which goes the general way.
QString WebDAVPlainChildURL(const Ref<IyURL> &Folder, const QString &Href, bool IsFolder) {
    const QString &Folders = Folder->getSplitParts().Folders;
    // An href that is a full URL begins with its protocol, not with the folder's path, and so goes
    // the general way.
    if (Folders.isEmpty() || !Href.startsWith(Folders))
        return QString();
    // For the folder "/dav/", the href "/dav/a.txt" leaves "a.txt" and "/dav/sub/" leaves "sub".
    // The folder's own href leaves an empty name, and "a%20b" holds a "%"; PlainChildURL answers
    // both with empty text.
    QStringView Name = QStringView(Href).mid(Folders.size());
    if (IsFolder && Name.endsWith(u'/'))
        Name.chop(1);
    return PlainChildURL(Folder, Name, IsFolder);
}

enum class TyWebDAVKind { wkNone, wkFile, wkFolder };

// What the server has at the URL, by a PROPFIND of depth 0: no GET, so no
// byte of the file comes along.
TyWebDAVKind WebDAVKindAt(const Ref<IyURL> &URL) {
    const Ref<IyChilkatHTTPResponse> Response = WebDAVSend(
        URL, QStringLiteral("PROPFIND"), QStringLiteral("Content-Type: text/xml; charset=\"UTF-8\"\r\nDepth: 0"),
        QLatin1String(cWebDAVPropfindKind));
    // A 404 is a proper answer to this question, so it must be sorted out before the check below,
    // which raises for anything but 207 (Multi-Status).
    if (Response->getStatusCode() == 404)
        return TyWebDAVKind::wkNone;
    if (Response->getStatusCode() != 207)
        RaiseInvalidWebDAVResponse(QStringLiteral("PROPFIND"), Response);
    const Ref<IyDOMNode> Entry = Response->OpenAsXMLDOMDocument()->selectSingleNode(
        QStringLiteral("/dav:multistatus/dav:response"));
    if (!Entry)
        return TyWebDAVKind::wkNone;
    // WebDAV marks a folder by a "collection" element inside resourcetype; a plain file's
    // resourcetype is empty.
    return FirstDAVElement(Entry, {QStringLiteral("propstat"), QStringLiteral("prop"), QStringLiteral("resourcetype"),
                                   QStringLiteral("collection")})
               ? TyWebDAVKind::wkFolder
               : TyWebDAVKind::wkFile;
}

} // namespace

void RaiseInvalidWebDAVResponse(const QString &Method, const Ref<IyChilkatHTTPResponse> &Response) {
    throw QuintleException(SWebDAVInvalidResponse, {Method, Response->getStatusCode()});
}

bool CyWebDAVFileSystem::FileExists(const Ref<IyURL> &FileURL) {
    // The URL's own form is tested first, so a folder's URL costs no request. A folder found at a
    // file's URL also answers no, as the kind must match.
    return AnsweredQuietly([&] { return FileURL->getIsFile() && WebDAVKindAt(FileURL) == TyWebDAVKind::wkFile; });
}

bool CyWebDAVFileSystem::FolderExists(const Ref<IyURL> &FolderURL) {
    return AnsweredQuietly(
        [&] { return FolderURL->getIsFolder() && WebDAVKindAt(FolderURL) == TyWebDAVKind::wkFolder; });
}

bool CyWebDAVFileSystem::GetFileStamp(const Ref<IyURL> &FileURL, Ref<IyLocalDateTime> &LastWriteTime, Int64 &Size) {
    if (!FileURL->getIsFile())
        return false;
    const Ref<CyChilkatHTTPRequest> Request = New<CyChilkatHTTPRequest>(FileURL, QStringLiteral("PROPFIND"));
    Request->setAskUser(false);
    Request->SendText(QStringLiteral("Content-Type: text/xml; charset=\"UTF-8\"\r\nDepth: 0"),
                      QLatin1String(cWebDAVPropfind));
    const Ref<IyChilkatHTTPResponse> Response = Request->getResponse();
    if (Response->getStatusCode() == 404)
        return false;
    if (Response->getStatusCode() != 207)
        RaiseInvalidWebDAVResponse(QStringLiteral("PROPFIND"), Response);
    const Ref<IyDOMNode> Node = Response->OpenAsXMLDOMDocument()->selectSingleNode(
        QStringLiteral("/dav:multistatus/dav:response"));
    if (!Node)
        return false;
    // Lends the listing's property readers to this single answer. Only kind, time and size are
    // read, never the entry's URL, so it does no harm that the base URL is the file's own and not
    // a folder's.
    const Ref<CyWebDAVFileSystemAttributes> Entry = New<CyWebDAVFileSystemAttributes>(FileURL, Node);
    if (Entry->getIsFolder())
        return false;
    const Ref<IyUTCDateTime> Time = Entry->getTimeLastWrite();
    const Int64 Bytes = Entry->getSize();
    // A time of 0 or a size below 0 means that the server gave no usable value, and half a stamp
    // could not show a change.
    if (Time->getAsDateTime() == 0 || Bytes < 0)
        return false;
    // Both results are set only after the last check, so an answer of false leaves the caller's
    // values untouched.
    LastWriteTime = Time->ToLocalDateTime();
    Size = Bytes;
    return true;
}

// A PUT without text makes an empty file. Only 201 (Created) counts; 204, which HTTP uses for a
// PUT onto something that exists, raises.
void CyWebDAVFileSystem::CreateFile(const Ref<IyURL> &NewFileURL) {
    // Servers ignore "Overwrite" on PUT; the condition keeps an existing
    // file from being emptied.
    ExpectWebDAVStatus(
        WebDAVSend(NewFileURL, QStringLiteral("PUT"), QStringLiteral("Overwrite: F\r\nIf-None-Match: *\r\n")), {201});
}

// MKCOL makes one level only: when the parent folder is missing, the server answers 409 and this
// raises.
void CyWebDAVFileSystem::CreateFolder(const Ref<IyURL> &NewFolderURL) {
    ExpectWebDAVStatus(WebDAVSend(NewFolderURL, QStringLiteral("MKCOL"), QString()), {201});
}

void CyWebDAVFileSystem::DeleteFile(const Ref<IyURL> &FileURL, bool) {
    // DELETE on a folder takes everything in it, so what stands at the URL must be known to be a
    // file before the request goes out.
    if (!FileURL->getIsFile() || !FileExists(FileURL))
        throw QuintleException(SWebDAVNoFile.get());
    ExpectWebDAVStatus(WebDAVSend(FileURL, QStringLiteral("DELETE"), QString()), {200, 204});
}

void CyWebDAVFileSystem::DeleteFolder(const Ref<IyURL> &FolderURL) {
    // The opposite test to DeleteFile's: here the whole tree is meant to go, and a file at this
    // URL is refused.
    if (!FolderURL->getIsFolder() || !FolderExists(FolderURL))
        throw QuintleException(SWebDAVNoFolder.get());
    ExpectWebDAVStatus(WebDAVSend(FolderURL, QStringLiteral("DELETE"), QString()), {200, 204});
    WaitForFolderNonExisting(FolderURL);
}

void CyWebDAVFileSystem::CopyFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) {
    // The request goes to the source, and the target travels in the Destination header. A missing
    // source raises the file-not-found exception here, while in MoveFile it is an ordinary error.
    ExpectWebDAVStatus(WebDAVSend(FileURLFrom, QStringLiteral("COPY"), WebDAVDestination(FileURLTo)), {201, 204}, true);
}

void CyWebDAVFileSystem::MoveFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) {
    ExpectWebDAVStatus(WebDAVSend(FileURLFrom, QStringLiteral("MOVE"), WebDAVDestination(FileURLTo)), {201, 204});
}

void CyWebDAVFileSystem::MoveFolder(const Ref<IyURL> &FolderURLFrom, const Ref<IyURL> &FolderURLTo) {
    ExpectWebDAVStatus(WebDAVSend(FolderURLFrom, QStringLiteral("MOVE"), WebDAVDestination(FolderURLTo)), {201, 204});
}

void CyWebDAVFileSystem::Lock(const Ref<IyURL> &URL) {
    // Asks for an exclusive write lock. The timeouts are listed by preference: no end, else 86390
    // seconds, ten short of a day. The token in the answer is not kept; getLockToken reads it from
    // the lockdiscovery property of a PROPFIND entry.
    ExpectWebDAVStatus(
        WebDAVSend(URL, QStringLiteral("LOCK"),
                   QStringLiteral("Content-Type: text/xml; charset=\"UTF-8\"\r\nTimeout: Infinite, Second-86390\r\n"),
                   QLatin1String(cWebDAVLockInfo)),
        {200});
}

void CyWebDAVFileSystem::Unlock(const Ref<IyURL> &URL, const QString &LockToken) {
    // The token comes from a server's answer; it must not add header lines.
    for (const QChar Ch : LockToken)
        if (Ch.unicode() < 32 || Ch == u'<' || Ch == u'>' || Ch.unicode() > 126)
            throw QuintleException(SWebDAVBadLockToken, {LockToken});
    // The angle brackets belong to the header's syntax and enclose the token, which is why a token
    // holding one was refused above.
    ExpectWebDAVStatus(WebDAVSend(URL, QStringLiteral("UNLOCK"), QStringLiteral("Lock-Token: <%1>\r\n").arg(LockToken)),
                       {204});
}

bool CyWebDAVFileSystem::IsValidFileNameExtCharacter(QChar Ch) { return IsValidServerFileNameExtCharacter(Ch); }

Ref<IyFileSystemID> CyWebDAVFileSystem::URLToID(const Ref<IyURL> &URL) { return New<CyWebDAVFileSystemID>(URL); }

Ref<IyBufferedInputStream> CyWebDAVFileSystem::OpenBufferedInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &,
                                                                       QString &MIME) {
    // A refused GET raises inside WebDAVGet, so no stream is ever made from the body of an error
    // page.
    return WebDAVGet(URL, MIME)->OpenAsBufferedInputStream();
}

Ref<IyInputStream> CyWebDAVFileSystem::OpenInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &, QString &MIME) {
    return WebDAVGet(URL, MIME)->OpenAsInputStream();
}

Ref<IyRewindableInputStream> CyWebDAVFileSystem::OpenRewindableInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &,
                                                                           QString &MIME) {
    return WebDAVGet(URL, MIME)->OpenAsRewindableInputStream();
}

Ref<IyOutputStream> CyWebDAVFileSystem::OpenOutputStream(const Ref<IyURL> &URL, const Ref<IyADSStore> &) {
    // Sent without the If-None-Match condition of CreateFile, since a save is meant to replace the
    // file. No status is checked at this point, as the caller has yet to write the body.
    return New<CyChilkatHTTPRequest>(URL, QStringLiteral("PUT"))->OpenAsOutputStream();
}

QString CyWebDAVFileSystemAttributes::Text(const QStringList &Path) {
    const Ref<IyDOMNode> Node = FirstDAVElement(_XMLDOMNode, Path);
    // A missing element and an empty one look the same to the caller: both give empty text.
    return Node ? Node->getText().trimmed() : QString();
}

bool CyWebDAVFileSystemAttributes::getIsFolder() {
    return FirstDAVElement(_XMLDOMNode, {QStringLiteral("propstat"), QStringLiteral("prop"),
                                         QStringLiteral("resourcetype"), QStringLiteral("collection")}) != nullptr;
}

Int64 CyWebDAVFileSystemAttributes::getSize() {
    // A property the server lacks comes in a propstat of its own, empty.
    std::vector<Ref<IyDOMNode>> Nodes;
    // All matches are collected, not just the first, because the first may be the empty element of
    // a propstat that reports the property as missing.
    FindDAVElements(_XMLDOMNode,
                    {QStringLiteral("propstat"), QStringLiteral("prop"), QStringLiteral("getcontentlength")}, 0, false,
                    Nodes);
    for (const Ref<IyDOMNode> &Node : Nodes) {
        bool OK = false;
        // Empty text does not convert, so the loop goes on: an empty element followed by one with
        // "1024" gives 1024.
        const Int64 Size = Node->getText().trimmed().toLongLong(&OK);
        if (OK)
            return Size;
    }
    // Stands for a size not given, which is usual for folders; the listing and GetFileStamp both
    // test for it.
    return -1;
}

QString CyWebDAVFileSystemAttributes::getLockToken() {
    // The first active lock's token, or empty text when the resource is not locked.
    return Text({QStringLiteral("propstat"), QStringLiteral("prop"), QStringLiteral("lockdiscovery"),
                 QStringLiteral("activelock"), QStringLiteral("locktoken"), QStringLiteral("href")});
}

Ref<IyUTCDateTime> CyWebDAVFileSystemAttributes::getTimeLastWrite() {
    const Ref<IyDOMNode> Node = FirstDAVElement(
        _XMLDOMNode, {QStringLiteral("propstat"), QStringLiteral("prop"), QStringLiteral("getlastmodified")});
    if (!Node)
        return New<CyUTCDateTime>();
    const QString Value = Node->getText().trimmed();
    // Stays -1 when no date can be read. libcurl's date parser also answers -1 on failure, so both
    // branches end in the same test.
    Int64 Seconds = -1;
    const QString TypedXPath =
        QStringLiteral("@*[local-name()='dt' and namespace-uri()='%1']").arg(QLatin1String(cWebDAVDataTypes));
    // An answer that annotates its date with a data type writes it in ISO form; without the
    // annotation it is taken as an HTTP date, which libcurl parses.
    if (Node->selectSingleNode(TypedXPath)) {
        const QDateTime Moment = QDateTime::fromString(Value, Qt::ISODateWithMs);
        if (Moment.isValid())
            Seconds = Moment.toSecsSinceEpoch();
    } else {
        // The Latin-1 copy lives until the end of this statement, long enough for the pointer
        // handed to the parser.
        Seconds = LibCurl().getdate(Value.toLatin1().constData(), nullptr);
    }
    // A moment before the Unix epoch is negative too and so counts as no date.
    if (Seconds < 0)
        return New<CyUTCDateTime>();
    // Seconds since the epoch become days and fractions of a day, with 25569 as the epoch's own
    // day: 129600 seconds are 1.5 days and give 25570.5, noon of the day after it.
    return New<CyUTCDateTime>(TyDateTime(25569.0 + double(Seconds) / 86400.0));
}

Ref<IyURL> CyWebDAVFileSystemAttributes::getURL() {
    if (_URL)
        return _URL;
    QString Href = Text({QStringLiteral("href")});
    // Tried first because it spares the parsing and combining below for the usual entry.
    const QString Plain = WebDAVPlainChildURL(_BaseURL, Href, getIsFolder());
    if (!Plain.isEmpty()) {
        _URL = New<CyURL>(Plain, false);
        return _URL;
    }
    // A bare "#" would start a fragment and cut the name short: "a#1.txt" has to become
    // "a%231.txt".
    Href.replace(u'#', QStringLiteral("%23"));
    // Some servers name a folder without its closing slash. "/dav/sub" would then be taken for a
    // file called "sub", and the display name and the ID node would be read from the wrong part of
    // the URL.
    if (getIsFolder() && !Href.endsWith(u'/'))
        Href += u'/';
    // The href may be relative, a path or a full URL, and a full one may lead to another server.
    Ref<IyURL> URL = New<CyURL>(CyURLSyntax::Combine(_BaseURL, Href));
    // The folder's user name goes only to the folder's own server. A path
    // has it already, so most entries need no second URL made.
    const QString UserName = WebDAVServer(URL) == WebDAVServer(_BaseURL) ? _BaseURL->getParts({urlUserName})
                                                                         : QString();
    // For another server UserName is empty, so a user name that the href itself brought along is
    // removed as well.
    if (URL->getParts({urlUserName}) != UserName)
        URL = URL->Replace(urlUserName, UserName);
    // Kept only once finished: if a step above raises, the next call starts afresh.
    _URL = URL;
    return _URL;
}

QString CyWebDAVFileSystemAttributes::getDisplayName_UTF16LE_UNESCAPED() {
    const Ref<IyURL> URL = getURL();
    // A file's name is the URL's last part, a folder's the last of its folder parts. The root has
    // no folder part and gives an empty name, which the listing drops.
    if (URL->getIsFile())
        return URL->getFileNameExt();
    const TyArrayOfString Folders = URL->getFoldersAsParts();
    return Folders.empty() ? QString() : Folders.back();
}

CyWebDAVFileSystemIterator::CyWebDAVFileSystemIterator(const Ref<IyURL> &URL) : _URL(URL) {
    try {
        // Any failure in here, from the connection to the XML, reaches the caller as one message
        // naming the folder, with the cause inside.
        List();
    } catch (const std::exception &E) {
        throw QuintleException(SWebDAVCannotOpenFolder, {CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(_URL)}, E);
    }
}

void CyWebDAVFileSystemIterator::List() {
    const Ref<CyChilkatHTTPRequest> Request = New<CyChilkatHTTPRequest>(_URL, QStringLiteral("PROPFIND"));
    // Set before sending, so that it is in force when the answer comes in. The shift by 20 turns
    // the bytes back into megabytes, so the message says 32.
    Request->setBodyLimit(cWebDAVMaxListingBytes,
                          yString::Format(SWebDAVListingTooLarge, {QString::number(cWebDAVMaxListingBytes >> 20)}));
    // Depth 1 asks for the folder itself and its direct children, not for the tree below them.
    Request->SendText(QStringLiteral("Content-Type: text/xml; charset=\"UTF-8\"\r\nDepth: 1"),
                      QLatin1String(cWebDAVPropfind));
    const Ref<IyChilkatHTTPResponse> Response = Request->getResponse();
    // Raised with the server's own words, since a missing folder is a valid answer and not a
    // malformed one.
    if (Response->getStatusCode() == 404)
        throw QuintleException(Response->getStatusText());
    if (Response->getStatusCode() != 207)
        RaiseInvalidWebDAVResponse(QStringLiteral("PROPFIND"), Response);
    _XMLDOMDocument = Response->OpenAsXMLDOMDocument();
    const QString OwnKey = WebDAVEntryKey(_URL);
    // Only the response elements: whitespace, comments and a closing
    // responsedescription are no entries.
    const Ref<IyDOMNodeList> Nodes = _XMLDOMDocument->selectNodes(QStringLiteral("/dav:multistatus/dav:response"));
    for (int32_t i = 0; i < Nodes->getLength(); ++i) {
        const Ref<CyWebDAVFileSystemAttributes> Entry = New<CyWebDAVFileSystemAttributes>(_URL, Nodes->getItem(i));
        // An entry that makes no URL or no plain name is left out, as every
        // remote listing leaves it out, and the folder still opens.
        try {
            // The answer to depth 1 includes the folder itself; without this test it would be
            // listed as its own child.
            if (WebDAVEntryKey(Entry->getURL()) == OwnKey)
                continue;
            const Int64 Size = Entry->getSize();
            // -1 becomes "no size given", so a folder without a length stays listed. Any other
            // negative number, such as a server's "-5", is passed on and drops the entry.
            if (!IsListableRemoteEntry(Entry->getDisplayName_UTF16LE_UNESCAPED(),
                                       Size == -1 ? std::nullopt : std::optional<Int64>(Size)))
                continue;
        } catch (const QuintleException &) {
            continue;
        }
        // Its URL was already made for the comparison above and is kept in the entry, so showing
        // the list does not build it again.
        _XMLDOMNodes.push_back(Entry);
    }
}

Ref<IyFileSystemIDNode> CyWebDAVFileSystemIterator::getCurrentIDNode() {
    // Needs a current entry, as the node is the last part of that entry's URL.
    return New<CyWebDAVFileSystemIDNode>(getCurrentAttributes()->getURL()->getNodes()->getLast());
}

void RegisterWebDAVFileSystem() {
    FileSystems()->setFileSystems(CyURLSyntax::PROTOCOL_HTTP(), New<CyWebDAVFileSystem>());
    FileSystems()->setFileSystems(CyURLSyntax::PROTOCOL_HTTPS(), New<CyWebDAVFileSystem>());
}
