/*
 * Sends one HTTP or HTTPS request through libcurl and keeps the whole answer in memory, to be read
 * as a stream or parsed as XML. SendBinary sets the request up; two callbacks, for body and
 * headers, fill one TyHTTPAnswer, which is emptied before each try and moved into the response
 * object at the end. A 401 over HTTPS can lead to asking the user and sending again. Transport
 * failures raise, but a status such as 404 does not: it is left to the caller to check. The output
 * stream collects what is written, sends it in Finish and does check the status.
 */
#include "Remote/ChilkatHTTP_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/FileSystem_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/URLSyntax_y.h"
#include "Remote/Chilkat_y.h"
#include "Remote/Chilkat_y_libcurl.h"
#include "Remote/LoginManager_y.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace {

using enum TyURLPart;

// Serves twice: for a status code without a text of its own, and for a failed transfer that left
// no error text.
const ResourceString SHTTPUnspecified("ChilkatHTTP_y", "Unspecified HTTP error.");
const ResourceString SHTTPStatusText("ChilkatHTTP_y", "%s\r\nError code: %d.");

// The body whole in memory, its room taken once when the size is announced
// and in doubling steps when it is not (or when a compressed body outgrows
// it).
struct TyHTTPBodyTarget {
    // Needed inside the body callback, to ask the running transfer for its announced length.
    CURL *Curl;
    TyHTTPAnswer *Answer;
    // The most the body may hold (decoded); -1 for no limit.
    Int64 Limit = -1;
    // Tells a stop at the limit from other failed transfers, since libcurl reports both merely as
    // an error code.
    bool Exceeded = false;
};

// The room of a big body is asked for in huge pages and made present at
// once. Writing to fresh memory costs a fault per small page, which on a
// virtual machine costs more than receiving the bytes (about three times
// the whole transfer of a 100 MB body); a huge page takes one fault for
// 512 of them.
void PrepareHTTPBody(char *Data, size_t Size) {
    // The range is narrowed to whole pages inside the buffer, as madvise wants an aligned start
    // and neighbouring data must not be touched. With 4096-byte pages, Data at 0x10010 and Size
    // 0x100000, From becomes 0x11000 and To 0x110000.
    const uintptr_t Page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t From = (reinterpret_cast<uintptr_t>(Data) + Page - 1) & ~(Page - 1);
    const uintptr_t To = (reinterpret_cast<uintptr_t>(Data) + Size) & ~(Page - 1);
    // Below 1 MiB the calls are not made. The second test covers a range that holds no whole page.
    if (Size < (uintptr_t(1) << 20) || To <= From)
        return;
    // Advice only: where it is refused the pages come one fault at a time.
    madvise(reinterpret_cast<void *>(From), To - From, MADV_HUGEPAGE);
    // Must follow the huge page advice: pages made present before it would already be small ones.
    // Populating leaves the contents as they are.
    madvise(reinterpret_cast<void *>(From), To - From, MADV_POPULATE_WRITE);
}

// Makes room for Count more bytes, preparing only the part not yet used.
void GrowHTTPBody(QByteArray &Body, qsizetype Count) {
    // With 900 bytes held, a capacity of 1000 and 200 more to come, 1100 are needed, so 2000 are
    // reserved. Doubling keeps the number of moves small when a long body arrives in many pieces.
    const qsizetype Needed = Body.size() + Count;
    if (Needed <= Body.capacity())
        return;
    Body.reserve(std::max(Needed, 2 * Body.capacity()));
    // Starts behind the bytes in use, because those were just copied by reserve and their pages
    // are present already.
    PrepareHTTPBody(Body.data() + Body.size(), size_t(Body.capacity() - Body.size()));
}

// libcurl calls this for each piece of the body, after decoding. Any return value other than the
// number of bytes offered makes it break the transfer off.
size_t HTTPCollectBody(char *P, size_t Size, size_t Count, void *Target) {
    auto *T = static_cast<TyHTTPBodyTarget *>(Target);
    QByteArray &Body = T->Answer->Body;
    const qsizetype Bytes = qsizetype(Size * Count);
    // Refused as soon as it is too large: nothing more is received or kept.
    if (T->Limit >= 0 && Int64(Body.size()) + Bytes > T->Limit) {
        // With a limit of 1000 and 900 bytes held, a piece of 200 is refused, while one of 100
        // still fits exactly. The flag must be set here because Send sees nothing but libcurl's
        // write error.
        T->Exceeded = true;
        return 0;
    }
    // Done for the first piece only, when the headers are in and the length is known. The length
    // is that of the body as sent, so a compressed body may need more room later.
    if (Body.isEmpty()) {
        curl_off_t Length = -1;
        // An unknown length is given as -1 and falls through to growth by doubling. The first
        // piece may itself be longer than the announced length once decoded, hence the larger of
        // the two is taken.
        if (LibCurl().easy_getinfo(T->Curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &Length) == CURLE_OK && Length > 0 &&
            Length < (curl_off_t(1) << 40))
            GrowHTTPBody(Body, std::max(qsizetype(Length), Bytes));
    }
    // Does nothing while the room reserved before suffices.
    GrowHTTPBody(Body, Bytes);
    Body.append(P, Bytes);
    return Size * Count;
}

// Gets one header line per call, the status line among them; "HTTP/1.1 200 OK" has no colon and is
// passed over. If the header comes more than once, the last one stays. The full count is returned
// for lines of no interest too, since less would end the transfer.
size_t HTTPCollectHeader(char *P, size_t Size, size_t Count, void *Answer) {
    const QByteArray Line = QByteArray(P, qsizetype(Size * Count)).trimmed();
    const qsizetype Colon = Line.indexOf(':');
    if (Colon > 0 && Line.left(Colon).trimmed().compare("Content-Encoding", Qt::CaseInsensitive) == 0)
        static_cast<TyHTTPAnswer *>(Answer)->ContentEncoding = QString::fromLatin1(Line.mid(Colon + 1).trimmed());
    return Size * Count;
}

// Owns the header lines. libcurl keeps the pointer to such a list and does not copy it, so the
// object has to outlive every Perform that uses it.
struct TyCurlSList {
    curl_slist *List = nullptr;
    ~TyCurlSList() {
        if (List)
            LibCurl().slist_free_all(List);
    }
    // The text is copied by slist_append, so Line may be a temporary. The call returns the head of
    // the list, which is null before the first line.
    void Add(const QByteArray &Line) { List = LibCurl().slist_append(List, Line.constData()); }
};

} // namespace

// Gives the description, a line break and the number: 404 ends in "Error code: 404.", and a code
// not listed, such as 418, reads "Unspecified HTTP error." before its number.
QString HTTPStatusText(int32_t StatusCode) {
    QString Description;
    switch (StatusCode) {
    // clang-format off
    case 64: Description = RESOURCE_STRING("ChilkatHTTP_y", "The specified network name is no longer available."); break;
    case 100: Description = RESOURCE_STRING("ChilkatHTTP_y", "The request can be continued."); break;
    case 101: Description = RESOURCE_STRING("ChilkatHTTP_y", "The server has switched protocols in an upgrade header."); break;
    case 200: Description = RESOURCE_STRING("ChilkatHTTP_y", "The request completed successfully."); break;
    case 201: Description = RESOURCE_STRING("ChilkatHTTP_y", "The request has been fulfilled and resulted in the creation of a new resource."); break;
    case 202: Description = RESOURCE_STRING("ChilkatHTTP_y", "The request has been accepted for processing, but the processing has not been completed."); break;
    case 203: Description = RESOURCE_STRING("ChilkatHTTP_y", "The returned meta information in the entity-header is not the definitive set available from the origin server."); break;
    case 204: Description = RESOURCE_STRING("ChilkatHTTP_y", "The server has fulfilled the request, but there is no new information to send back."); break;
    case 205: Description = RESOURCE_STRING("ChilkatHTTP_y", "The request has been completed, and the client program should reset the document view that caused the request to be sent to allow the user to easily initiate another input action."); break;
    case 206: Description = RESOURCE_STRING("ChilkatHTTP_y", "The server has fulfilled the partial GET request for the resource."); break;
    case 207: Description = RESOURCE_STRING("ChilkatHTTP_y", "HTTP_STATUS_MULTI_STATUS"); break;
    case 300: Description = RESOURCE_STRING("ChilkatHTTP_y", "The server couldn't decide what to return."); break;
    case 301: Description = RESOURCE_STRING("ChilkatHTTP_y", "The requested resource has been assigned to a new permanent URI (Uniform Resource Identifier), and any future references to this resource should be done using one of the returned URIs."); break;
    case 302: Description = RESOURCE_STRING("ChilkatHTTP_y", "The requested resource resides temporarily under a different URI (Uniform Resource Identifier)."); break;
    case 303: Description = RESOURCE_STRING("ChilkatHTTP_y", "The response to the request can be found under a different URI (Uniform Resource Identifier) and should be retrieved using a GET HTTP verb on that resource."); break;
    case 304: Description = RESOURCE_STRING("ChilkatHTTP_y", "The requested resource has not been modified."); break;
    case 305: Description = RESOURCE_STRING("ChilkatHTTP_y", "The requested resource must be accessed through the proxy given by the location field."); break;
    case 307: Description = RESOURCE_STRING("ChilkatHTTP_y", "The redirected request keeps the same HTTP verb. HTTP/1.1 behavior."); break;
    case 400: Description = RESOURCE_STRING("ChilkatHTTP_y", "The request could not be processed by the server due to invalid syntax."); break;
    case 401: Description = RESOURCE_STRING("ChilkatHTTP_y", "The requested resource requires user authentication."); break;
    case 402: Description = RESOURCE_STRING("ChilkatHTTP_y", "Not currently implemented in the HTTP protocol."); break;
    case 403: Description = RESOURCE_STRING("ChilkatHTTP_y", "The server understood the request, but is refusing to fulfill it."); break;
    case 404: Description = RESOURCE_STRING("ChilkatHTTP_y", "The server has not found anything matching the requested URI (Uniform Resource Identifier)."); break;
    case 405: Description = RESOURCE_STRING("ChilkatHTTP_y", "The HTTP verb used is not allowed."); break;
    case 406: Description = RESOURCE_STRING("ChilkatHTTP_y", "No responses acceptable to the client were found."); break;
    case 407: Description = RESOURCE_STRING("ChilkatHTTP_y", "Proxy authentication required."); break;
    case 408: Description = RESOURCE_STRING("ChilkatHTTP_y", "The server timed out waiting for the request."); break;
    case 409: Description = RESOURCE_STRING("ChilkatHTTP_y", "The request could not be completed due to a conflict with the current state of the resource. The user should resubmit with more information."); break;
    case 410: Description = RESOURCE_STRING("ChilkatHTTP_y", "The requested resource is no longer available at the server, and no forwarding address is known."); break;
    case 411: Description = RESOURCE_STRING("ChilkatHTTP_y", "The server refuses to accept the request without a defined content length."); break;
    case 412: Description = RESOURCE_STRING("ChilkatHTTP_y", "The precondition given in one or more of the request header fields evaluated to false when it was tested on the server."); break;
    case 413: Description = RESOURCE_STRING("ChilkatHTTP_y", "The server is refusing to process a request because the request entity is larger than the server is willing or able to process."); break;
    case 414: Description = RESOURCE_STRING("ChilkatHTTP_y", "The server is refusing to service the request because the request URI (Uniform Resource Identifier) is longer than the server is willing to interpret."); break;
    case 415: Description = RESOURCE_STRING("ChilkatHTTP_y", "The server is refusing to service the request because the entity of the request is in a format not supported by the requested resource for the requested method."); break;
    case 416: Description = RESOURCE_STRING("ChilkatHTTP_y", "A server should return a response with this status code if a request included a Range Header field (section 14.35), if none of the range-specifier values in this field overlap with the current extent of the selected resource, and if the request did not include an If-Range request-header field."); break;
    case 417: Description = RESOURCE_STRING("ChilkatHTTP_y", "The expectation given in an Expect request-header field could not be met by this server or, if the server is a proxy, the server has unambiguous evidence that the next-hop server could not meet the request."); break;
    case 422: Description = RESOURCE_STRING("ChilkatHTTP_y", "The server understands the content type of the request entity, but is unable to process the instructions that it contains. [WebDAV] For example, the MKCOL Method has a request body that is not understood or is incomplete, even if in XML, which is generally accepted in this situation."); break;
    case 423: Description = RESOURCE_STRING("ChilkatHTTP_y", "Properties cannot be set, deleted, or moved, and a locked resource cannot be locked with the lock token."); break;
    case 424: Description = RESOURCE_STRING("ChilkatHTTP_y", "The method was not executed on a resource because some part of the method's execution failed and the whole method was aborted."); break;
    case 425: Description = RESOURCE_STRING("ChilkatHTTP_y", "The query produced more results than the server can transmit. Partial results have been transmitted."); break;
    case 449: Description = RESOURCE_STRING("ChilkatHTTP_y", "The request should be retried after doing the appropriate action."); break;
    case 475: Description = RESOURCE_STRING("ChilkatHTTP_y", "The collblob submitted was invalid or outdated."); break;
    case 500: Description = RESOURCE_STRING("ChilkatHTTP_y", "The server encountered an unexpected condition that prevented it from fulfilling the request."); break;
    case 501: Description = RESOURCE_STRING("ChilkatHTTP_y", "The server does not support the functionality required to fulfill the request."); break;
    case 502: Description = RESOURCE_STRING("ChilkatHTTP_y", "The server, while acting as a gateway or proxy, received an invalid response from the upstream server it accessed in attempting to fulfill the request."); break;
    case 503: Description = RESOURCE_STRING("ChilkatHTTP_y", "The service is temporarily overloaded."); break;
    case 504: Description = RESOURCE_STRING("ChilkatHTTP_y", "The request was timed out waiting for a gateway."); break;
    case 505: Description = RESOURCE_STRING("ChilkatHTTP_y", "The server does not support, or refuses to support, the HTTP protocol version that was used in the request message."); break;
    case 507: Description = RESOURCE_STRING("ChilkatHTTP_y", "The resource does not have enough space to set the properties or make the collection."); break;
    // clang-format on
    default:
        Description = SHTTPUnspecified;
    }
    return yString::Format(SHTTPStatusText, {Description, StatusCode});
}

Ref<IyBufferedInputStream> CyChilkatHTTPResponse::OpenAsBufferedInputStream() {
    return New<CyOleVariantBufferedInputStream>(_Answer.Body);
}

Ref<IyInputStream> CyChilkatHTTPResponse::OpenAsInputStream() { return OpenAsBufferedInputStream(); }

Ref<IyRewindableInputStream> CyChilkatHTTPResponse::OpenAsRewindableInputStream() {
    return New<CyOleVariantRewindableInputStream>(_Answer.Body);
}

QString CyChilkatHTTPResponse::getStatusText() { return HTTPStatusText(_Answer.StatusCode); }

// The properties are set before Load so that they hold while the answer is parsed. A body that is
// not well-formed raises with the parser's reason. The namespace entry lets queries on the
// document use the prefix "dav:" for WebDAV elements.
Ref<IyDOMDocument> CyChilkatHTTPResponse::OpenAsXMLDOMDocument() {
    const Ref<IyDOMDocument> Document = CreateDOMDocument(false);
    Document->setProperty(QStringLiteral("NewParser"), true);
    // A server's answer never brings a DTD of its own into play.
    Document->setProperty(QStringLiteral("ProhibitDTD"), true);
    Document->setProperty(QStringLiteral("SelectionNamespaces"), QStringLiteral("xmlns:dav=\"DAV:\""));
    if (!Document->Load(New<CyMemoryInputStream>(_Answer.Body), _Answer.FinalURL))
        throw QuintleException(Document->getParseError()->getReason());
    return Document;
}

// Headers holds lines parted by CRLF. The stored response is replaced only at the very end, so
// when this raises, the one from an earlier call is still there.
void CyChilkatHTTPRequest::SendBinary(const QString &Headers, const QByteArray &Binary) {
    TyCurlHandle Curl("http,https");
    CURL *C = Curl.get();
    // The URL is put together from the named parts alone; user name and password go to libcurl as
    // options, further down.
    Curl.setURL(_URL->getParts({urlProtocol, urlHostName, urlPortNr, urlFolders, urlFileName, urlFileExt, urlQuery}));

    TyCurlSList HeaderLines;
    bool HasContentType = false;
    // Skipping empty parts allows for a closing CRLF: "Overwrite: T\r\n" gives one line, not two.
    for (const QString &Line : Headers.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QString Name = Line.section(u':', 0, 0).trimmed();
        if (Name.compare(u"Accept-Encoding", Qt::CaseInsensitive) == 0) {
            // libcurl asks for it and decodes the answer.
            LibCurl().easy_setopt(C, CURLOPT_ACCEPT_ENCODING, Line.section(u':', 1).trimmed().toUtf8().constData());
            continue;
        }
        // Remembered because libcurl would add a form content type of its own to a body sent
        // through POSTFIELDS.
        HasContentType = HasContentType || Name.compare(u"Content-Type", Qt::CaseInsensitive) == 0;
        HeaderLines.Add(Line.toUtf8());
    }
    // No waiting for "100 Continue", and no form type on a body.
    HeaderLines.Add("Expect:");
    // A name with nothing after the colon tells libcurl to leave that header out.
    if (!HasContentType)
        HeaderLines.Add("Content-Type:");
    LibCurl().easy_setopt(C, CURLOPT_HTTPHEADER, HeaderLines.List);

    const QByteArray Verb = _Verb.toUtf8();
    // For GET the Binary argument is ignored; every other verb sends it as the body, even when it
    // is empty.
    if (_Verb == u"GET") {
        LibCurl().easy_setopt(C, CURLOPT_HTTPGET, 1L);
    } else {
        // This changes just the verb in the request line; the options below make libcurl send a
        // body.
        LibCurl().easy_setopt(C, CURLOPT_CUSTOMREQUEST, Verb.constData());
        // libcurl does not copy this data. The caller's Binary must stay unchanged until the last
        // try is over, as a repeat after a 401 sends it again.
        LibCurl().easy_setopt(C, CURLOPT_POSTFIELDS, Binary.constData());
        // The size is given because the body may contain zero bytes, at which libcurl would
        // otherwise stop counting.
        LibCurl().easy_setopt(C, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(Binary.size()));
    }

    // libcurl holds the addresses of Answer and Target through all tries, so Send resets them in
    // place instead of making new ones.
    TyHTTPAnswer Answer;
    LibCurl().easy_setopt(C, CURLOPT_WRITEFUNCTION, &HTTPCollectBody);
    TyHTTPBodyTarget Target{C, &Answer, _BodyLimit};
    LibCurl().easy_setopt(C, CURLOPT_WRITEDATA, &Target);
    LibCurl().easy_setopt(C, CURLOPT_HEADERFUNCTION, &HTTPCollectHeader);
    LibCurl().easy_setopt(C, CURLOPT_HEADERDATA, &Answer);

    const Ref<IyLoginManagerItem> Item = LoginManager()->Open(_URL);
    // Credentials travel only where the connection is encrypted.
    const bool Secure = _URL->getParts({urlProtocol}) == CyURLSyntax::PROTOCOL_HTTPS();
    // Called again after each question to the user, so that the next Send uses the new entries.
    // The option strings are copied by libcurl, which is why temporaries will do.
    auto SetCredentials = [&] {
        if (!Secure)
            return;
        // Lets libcurl choose among the methods the server offers, which can cost an extra round
        // trip.
        LibCurl().easy_setopt(C, CURLOPT_HTTPAUTH, CURLAUTH_ANY);
        LibCurl().easy_setopt(C, CURLOPT_USERNAME, Item->getNewUserName_UNESCAPED_().toUtf8().constData());
        LibCurl().easy_setopt(C, CURLOPT_PASSWORD, Item->getNewPassword_UNESCAPED_().toUtf8().constData());
    };
    auto Send = [&] {
        // Without this the body of a 401 page would stand in front of the next answer, and would
        // count towards the limit.
        Answer = TyHTTPAnswer();
        Target.Exceeded = false;
        if (Curl.Perform(_LastError) != CURLE_OK) {
            // Tested first, so that the caller's own message is raised and not libcurl's general
            // text about a failed write.
            if (Target.Exceeded)
                RaiseError(_BodyLimitMessage);
            RaiseError();
        }
        long Status = 0;
        LibCurl().easy_getinfo(C, CURLINFO_RESPONSE_CODE, &Status);
        Answer.StatusCode = int32_t(Status);
        // The string belongs to the curl handle and is null if the server named no type, so it is
        // copied at once, as is the final URL below.
        char *Type = nullptr;
        if (LibCurl().easy_getinfo(C, CURLINFO_CONTENT_TYPE, &Type) == CURLE_OK && Type)
            Answer.ContentType = QString::fromLatin1(Type);
        char *Final = nullptr;
        if (LibCurl().easy_getinfo(C, CURLINFO_EFFECTIVE_URL, &Final) == CURLE_OK && Final)
            Answer.FinalURL = QString::fromUtf8(Final);
    };

    SetCredentials();
    Send();
    // Over "http://" the credentials would never be sent, so asking is futile.
    while (Answer.StatusCode == 401 && Secure && _AskUser && Item->AskUser()) {
        SetCredentials();
        Send();
    }
    if (Answer.StatusCode == 401 && Item->getRefusedByUser())
        throw QuintleException(cErrorCancelledByUser, HTTPStatusText(401));
    // Only credentials that a server accepted are remembered.
    if (Answer.StatusCode != 401)
        Item->Save();
    // Answer is spent after the move, so nothing may be sent or read from it beyond this point.
    _ChilkatHTTPResponse = New<CyChilkatHTTPResponse>(std::move(Answer));
}

// Nothing is sent here; the request goes out when the stream finishes.
Ref<IyOutputStream> CyChilkatHTTPRequest::OpenAsOutputStream() {
    return New<CyChilkatHTTPRequestOutputStream>(Ref<IyChilkatHTTPRequest>(this));
}

// The text is passed as an argument, not as the format, so a percent sign in it, as in "%20", is
// kept as it is.
void CyChilkatHTTPRequest::RaiseError(const QString &Text) { throw QuintleException(QStringLiteral("%s"), {Text}); }

// Reports what the last Perform left in _LastError.
void CyChilkatHTTPRequest::RaiseError() {
    if (_LastError.isEmpty())
        throw QuintleException(SHTTPUnspecified.get());
    throw QuintleException(QStringLiteral("%s"), {_LastError});
}

// If Finish has already run, the call made through here returns at once, so the request is not
// sent twice.
CyChilkatHTTPRequestOutputStream::~CyChilkatHTTPRequestOutputStream() {
    _Release.Release([this] { Finish(); });
}

void CyChilkatHTTPRequestOutputStream::Write(const void *P, Int64 Count) {
    if (_Finished)
        RaiseStreamFinished();
    _Bytes.append(static_cast<const char *>(P), qsizetype(Count));
}

// Raises on a failed transfer and on an unwanted status, so a caller who needs to know the outcome
// calls it directly. Later calls do nothing.
void CyChilkatHTTPRequestOutputStream::Finish() {
    if (_Finished)
        return;
    // Set before sending: if SendBinary raises, neither a second Finish nor the destructor tries
    // the request again.
    _Finished = true;
    _ChilkatHTTPRequest->SendBinary(QStringLiteral("Overwrite: T\r\n"), _Bytes);
    _Bytes.clear();
    const Ref<IyChilkatHTTPResponse> Response = _ChilkatHTTPRequest->getResponse();
    const int32_t Status = Response->getStatusCode();
    // Stricter than success in general: 202 and 207 raise here too, with the text for their
    // status.
    if (Status != 200 && Status != 201 && Status != 204)
        throw QuintleException(QStringLiteral("%s"), {Response->getStatusText()});
}
