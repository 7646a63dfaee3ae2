/*
 * Answers libxml2's requests for external content while a TyMSXMLFetchScope is open on the calling
 * thread, and hands requests made outside a scope to the loader installed before. EntityLoader
 * tries the innermost scope's memory content, then checks its permission, then asks its resolver
 * and last the process-wide opener, and the scope keeps the first failure. Thread-local strings
 * carry the known document, DOCTYPE and served file from one request to the next, because a parser
 * context may name none of them. TyReferrerScope publishes them while an opener runs. Scopes must
 * end in reverse order of their creation, and the outermost one clears the remembered strings.
 */
#include "DOM/MSXML/Fetch.h"
#include "Collections/ResourceStrings_y.h"

#include "Collections/Exception_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/StreamAdapters_y.h"

#include <QFile>
#include <QUrl>

#include <libxml/SAX2.h>
#include <libxml/entities.h>
#include <libxml/hash.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/uri.h>
#include <libxml/xmlIO.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

// The scope's one friend: through it the functions local to this source reach the private state
// without being named in the header.
struct TyMSXMLFetchAccess {
    static bool Allow(const TyMSXMLFetchScope &S) { return S._AllowFetch; }
    static const QString &DoctypeSystemID(const TyMSXMLFetchScope &S) { return S._DoctypeSystemID; }
    static const std::vector<std::pair<QString, QByteArray>> &Memory(const TyMSXMLFetchScope &S) {
        return S._MemoryContent;
    }
    static const TyMSXMLFetchScope::TyResolver &Resolver(const TyMSXMLFetchScope &S) { return S._Resolver; }
    static const QString &DocumentURL(const TyMSXMLFetchScope &S) { return S._DocumentURL; }
    static void Fail(TyMSXMLFetchScope &S, const QString &URL, const QString &Reason) {
        // Later failures are often consequences of the first, so they neither replace it nor call
        // _OnFail again.
        if (S._FailedURL.isEmpty()) {
            // getFailed() tests whether the URL is empty, so a failure without a URL needs a
            // placeholder to count as one.
            S._FailedURL = URL.isEmpty() ? QStringLiteral("?") : URL;
            S._FailedReason = Reason;
            if (S._OnFail)
                S._OnFail(S._FailedURL, Reason);
        }
    }
};

namespace {

// Top of a chain of scopes linked through _Outer. It does not own the scope, which takes itself
// off in its destructor.
thread_local TyMSXMLFetchScope *tCurrentScope = nullptr;
// This string, the next two and tPublicID are what an opener can ask for. TyReferrerScope sets and
// restores them together.
thread_local QString tReferrerURL;
thread_local QString tDocumentURL;
thread_local QString tDoctypeSystemURL;
// What this thread's current operation last showed of its document.
thread_local QString tKnownDocument;
// Kept apart from tDoctypeSystemURL: this one outlives a single opener run and answers for
// contexts that have no document.
thread_local QString tKnownDoctype;
// The last URL the loader served on this thread: the referrer of a new parse
// that a processor starts for an import of that file.
thread_local QString tLastServedURL;
// The first file of the operation that came from a remote source.
thread_local QString tRemoteContentURL;
thread_local QString tPublicID;
// The copy the running opener served in place of the URL asked for.
thread_local QString tServedCopy;

// The document the innermost scope reads, when its parse told it.
QString ScopeDocument() { return tCurrentScope ? TyMSXMLFetchAccess::DocumentURL(*tCurrentScope) : QString(); }

// Looks for the document from the surest source to the weakest. A URL found on the context's
// document is also remembered, so a later request from a context without one still gets it. Inputs
// are searched from the bottom of the stack, where the document lies: with inputs doc.xml and
// a.dtd the answer is doc.xml, while ReferrerOf gives a.dtd.
QString DocumentOf(xmlParserCtxtPtr Context) {
    if (Context && Context->myDoc && Context->myDoc->URL)
        return tKnownDocument = QString::fromUtf8(reinterpret_cast<const char *>(Context->myDoc->URL));
    if (!tKnownDocument.isEmpty())
        return tKnownDocument;
    if (Context)
        for (int i = 0; i < Context->inputNr; ++i)
            if (Context->inputTab[i] && Context->inputTab[i]->filename)
                return QString::fromUtf8(Context->inputTab[i]->filename);
    const QString scope = ScopeDocument();
    return scope.isEmpty() ? tLastServedURL : scope;
}

QString DoctypeSystemOf(xmlParserCtxtPtr Context) {
    if (!Context || !Context->myDoc)
        return tKnownDoctype;
    // A document without a DOCTYPE system ID answers empty and does not fall back on the
    // remembered one, which may belong to another document.
    if (!Context->myDoc->intSubset || !Context->myDoc->intSubset->SystemID)
        return QString();
    const xmlChar *id = Context->myDoc->intSubset->SystemID;
    xmlChar *resolved = xmlBuildURI(id, Context->myDoc->URL);
    const QString r = QString::fromUtf8(reinterpret_cast<const char *>(resolved ? resolved : id));
    xmlFree(resolved);
    tKnownDoctype = r;
    return r;
}

QString ReferrerOf(xmlParserCtxtPtr Context) {
    if (Context) {
        // Searched from the top of the stack: the innermost named input holds the reference.
        // Inputs without a name, such as the text of an internal entity, are passed over.
        for (int i = Context->inputNr - 1; i >= 0; --i)
            if (Context->inputTab[i] && Context->inputTab[i]->filename)
                return QString::fromUtf8(Context->inputTab[i]->filename);
        if (Context->myDoc && Context->myDoc->URL)
            return QString::fromUtf8(reinterpret_cast<const char *>(Context->myDoc->URL));
    }
    // An entity's own context: the first remote file of the operation, else
    // the document the parse reads, else the file served last. An empty
    // answer counts as the program's own request.
    if (!tRemoteContentURL.isEmpty())
        return tRemoteContentURL;
    const QString scope = ScopeDocument();
    return scope.isEmpty() ? tLastServedURL : scope;
}

// Sets the referrer for the opener's run and restores the one around it.
class TyReferrerScope {
public:
    // The outer values are saved before they are overwritten, so an opener that starts a parse of
    // its own gets its strings back after the nested fetch.
    TyReferrerScope(xmlParserCtxtPtr Context, const char *PublicID)
        : _OuterReferrer(tReferrerURL), _OuterDocument(tDocumentURL), _OuterDoctype(tDoctypeSystemURL),
          _OuterPublicID(tPublicID) {
        tReferrerURL = ReferrerOf(Context);
        tDocumentURL = DocumentOf(Context);
        tDoctypeSystemURL = DoctypeSystemOf(Context);
        tPublicID = PublicID ? QString::fromUtf8(PublicID) : QString();
    }
    // Runs also when the opener throws, so a failed fetch leaves no stale referrer behind.
    ~TyReferrerScope() {
        tReferrerURL = _OuterReferrer;
        tDocumentURL = _OuterDocument;
        tDoctypeSystemURL = _OuterDoctype;
        tPublicID = _OuterPublicID;
    }

private:
    QString _OuterReferrer;
    QString _OuterDocument;
    QString _OuterDoctype;
    QString _OuterPublicID;
};

std::mutex gOpenerLock;
// A function-local static, so the slot exists even when the opener is set during static
// initialization. The reference it returns must be used under gOpenerLock, as both callers do.
TyMSXMLURLOpener &OpenerSlot() {
    static TyMSXMLURLOpener opener = &OpenLocalMSXMLURL;
    return opener;
}

// Written once, before EntityLoader is installed, and just read afterwards, so it needs no lock.
xmlExternalEntityLoader gPreviousLoader = nullptr;

// A stream that reports its read failure to the scope that fetched it: the
// parser only sees a failed read, the load names the file and the reason.
class CyFetchedInputStream : public CyObject, public virtual IyInputStream {
public:
    CyFetchedInputStream(const Ref<IyInputStream> &Stream, const QString &URL) : _Stream(Stream), _URL(URL) {}
    Int64 Read(void *P, Int64 Count) override {
        try {
            return _Stream->Read(P, Count);
        } catch (const std::exception &E) {
            // The content is read after EntityLoader has returned, so its catch no longer covers
            // this failure. It is noted here and rethrown; without an open scope the rethrow is
            // all that happens.
            if (auto scope = tCurrentScope)
                TyMSXMLFetchAccess::Fail(*scope, _URL, GetExceptionMessage(E));
            throw;
        }
    }

private:
    Ref<IyInputStream> _Stream;
    QString _URL;
};

// Copies URL with libxml2's allocator, so callers may pass the bytes of a temporary and libxml2
// can free the name with the input.
xmlParserInputPtr InputOverStream(const Ref<IyInputStream> &Stream, const char *URL, xmlParserCtxtPtr Context) {
    xmlParserInputBufferPtr buffer = CyXMLInputCallbacks::CreateParserInputBuffer(Stream);
    if (!buffer)
        return nullptr;
    xmlParserInputPtr input = xmlNewIOInputStream(Context, buffer, XML_CHAR_ENCODING_NONE);
    if (!input) {
        xmlFreeParserInputBuffer(buffer);
        return nullptr;
    }
    // The file name is the base of the fetched file's own relative references.
    input->filename = reinterpret_cast<char *>(xmlStrdup(reinterpret_cast<const xmlChar *>(URL)));
    return input;
}

// The system identifier as written of the DTD or external entity that
// libxml2 asks for without a URL (it could not make one of it: "a#b#c.dtd",
// "http://[x/"), empty when none is found.
QString UnreadableSystemID(const char *ID, xmlParserCtxtPtr Context) {
    if (!Context || !Context->myDoc)
        return QString();
    const xmlDocPtr doc = Context->myDoc;
    // The request brings nothing but the public ID to recognize the declaration by. A request
    // without one matches declarations that have none.
    const auto sameID = [ID](const xmlChar *External) {
        return ID ? External && std::strcmp(ID, reinterpret_cast<const char *>(External)) == 0 : !External;
    };
    // True when a system identifier is present but cannot be resolved against the document's URL,
    // which is why the request came without a URL.
    const auto unreadable = [doc](const xmlChar *System) {
        xmlChar *built = System ? xmlBuildURI(System, doc->URL) : nullptr;
        xmlFree(built);
        return System && !built;
    };
    if (const xmlDtdPtr dtd = doc->intSubset; dtd && sameID(dtd->ExternalID) && unreadable(dtd->SystemID))
        return QString::fromUtf8(reinterpret_cast<const char *>(dtd->SystemID));
    QString found;
    for (const xmlDtdPtr dtd : {doc->intSubset, doc->extSubset}) {
        if (!dtd || !dtd->entities || !found.isEmpty())
            continue;
        // xmlHashScan takes a plain C callback, so the lambda captures nothing and gets both the
        // wanted ID and the place for the answer through Data.
        const auto scan = [](void *Payload, void *Data, const xmlChar *) {
            const auto *entity = static_cast<const xmlEntity *>(Payload);
            auto *wanted = static_cast<std::pair<const char *, QString> *>(Data);
            const bool same = wanted->first ? entity->ExternalID &&
                                                  std::strcmp(wanted->first,
                                                              reinterpret_cast<const char *>(entity->ExternalID)) == 0
                                            : !entity->ExternalID;
            // The first match is kept. A null URI on an entity that has a system identifier marks
            // one that libxml2 could not resolve.
            if (wanted->second.isEmpty() && same && !entity->URI && entity->SystemID)
                wanted->second = QString::fromUtf8(reinterpret_cast<const char *>(entity->SystemID));
        };
        // One pair serves both scans, so a general entity found in the first wins over a parameter
        // entity in the second.
        std::pair<const char *, QString> wanted{ID, QString()};
        xmlHashScan(static_cast<xmlHashTablePtr>(dtd->entities), scan, &wanted);
        xmlHashScan(static_cast<xmlHashTablePtr>(dtd->pentities), scan, &wanted);
        found = wanted.second;
    }
    return found;
}

// A refusal or a caught exception leaves its reason in the scope and returns null, which libxml2
// takes as a resource that could not be loaded.
xmlParserInputPtr EntityLoader(const char *URL, const char *ID, xmlParserCtxtPtr Context) {
    TyMSXMLFetchScope *scope = tCurrentScope;
    if (!scope)
        return gPreviousLoader ? gPreviousLoader(URL, ID, Context) : nullptr;
    const QString url = URL ? QString::fromUtf8(URL) : QString();
    if (url.isEmpty()) {
        if (const QString written = UnreadableSystemID(ID, Context); !written.isEmpty())
            TyMSXMLFetchAccess::Fail(*scope, written, RESOURCE_STRING("Fetch", "The name cannot be read as a URL."));
        else
            TyMSXMLFetchAccess::Fail(*scope, ID ? QString::fromUtf8(ID) : QString(),
                                     RESOURCE_STRING("Fetch", "The reference names no file."));
        return nullptr;
    }
    // Comes before the permission check, so a scope that forbids fetching still serves what it
    // holds. The URLs must match exactly, and of two entries with one URL the first is served.
    for (const auto &content : TyMSXMLFetchAccess::Memory(*scope))
        if (content.first == url) {
            // The referrer of what it imports, as for a fetched file.
            tLastServedURL = url;
            return InputOverStream(New<CyMemoryInputStream>(content.second), URL, Context);
        }
    if (!TyMSXMLFetchAccess::Allow(*scope)) {
        TyMSXMLFetchAccess::Fail(*scope, url,
                                 RESOURCE_STRING("Fetch", "External resources are not loaded for this document."));
        return nullptr;
    }
    // The caller is C code that an exception must not pass through, so whatever the resolver or
    // opener raises is turned into a recorded failure below.
    try {
        if (const auto &resolver = TyMSXMLFetchAccess::Resolver(*scope)) {
            // Cleared first, so that a note left by an earlier callback is not taken for this
            // one's. A resolver that returns null falls through to the opener, and its note is
            // dropped.
            tServedCopy.clear();
            Ref<IyInputStream> given = resolver(url, ID ? QString::fromUtf8(ID) : QString());
            const QString served = std::exchange(tServedCopy, QString());
            if (given) {
                tLastServedURL = served.isEmpty() ? url : served;
                // The temporary byte arrays live until this call returns, which is long enough
                // because the name is copied.
                return InputOverStream(
                    New<CyFetchedInputStream>(given, tLastServedURL),
                    served.isEmpty() ? QByteArray(URL).constData() : MSXMLURIBytes(served).constData(), Context);
            }
        }
        // A copy of the opener, so gOpenerLock is not held while it runs, and replacing it in the
        // meantime does not disturb this fetch.
        const TyMSXMLURLOpener opener = GetMSXMLURLOpener();
        Ref<IyInputStream> stream;
        QString served;
        {
            // Must be built before tLastServedURL changes below, because the referrer may be taken
            // from it. The block ends it as soon as the opener has returned.
            TyReferrerScope referrer(Context, ID);
            tServedCopy.clear();
            stream = opener(url, TyMSXMLFetchAccess::DoctypeSystemID(*scope));
            served = std::exchange(tServedCopy, QString());
        }
        // A null stream is treated like a raised error: the throw goes to the catch below, which
        // records it under the URL asked for.
        if (!stream)
            throw QuintleException(RESOURCE_STRING("Fetch", "Cannot open \"%s\"."), {url});
        // When no other copy was served, libxml2's own spelling of the URL is kept as the base
        // instead of a re-encoded one.
        if (served.isEmpty() || served == url) {
            tLastServedURL = url;
            return InputOverStream(New<CyFetchedInputStream>(stream, url), URL, Context);
        }
        tLastServedURL = served;
        return InputOverStream(New<CyFetchedInputStream>(stream, served), MSXMLURIBytes(served).constData(), Context);
    } catch (const std::exception &E) {
        TyMSXMLFetchAccess::Fail(*scope, url, GetExceptionMessage(E));
        return nullptr;
    }
}

} // namespace

void SetMSXMLURLOpener(TyMSXMLURLOpener Opener) {
    std::lock_guard<std::mutex> lock(gOpenerLock);
    // An empty opener restores the local reader, so the slot is never left without a callable.
    OpenerSlot() = Opener ? std::move(Opener) : TyMSXMLURLOpener(&OpenLocalMSXMLURL);
}

QByteArray MSXMLURIBytes(const QString &URL) {
    static const char cKept[] = "!#$%&'()*+,-./:;=?@[]_~";
    const QByteArray utf8 = URL.toUtf8();
    QByteArray r;
    r.reserve(utf8.size());
    for (const char c : utf8) {
        const uchar b = uchar(c);
        // The test for zero is needed because strchr also finds the terminating zero of cKept,
        // which would let a null byte through unescaped.
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
            (b != 0 && std::strchr(cKept, c)))
            r += c;
        else
            r += '%' + QByteArray::number(b, 16).rightJustified(2, '0').toUpper();
    }
    return r;
}

// A scope's resolver is called before a TyReferrerScope is made for its request, so these four
// getters do not describe that request to it.
QString MSXMLFetchReferrerURL() { return tReferrerURL; }
QString MSXMLFetchDocumentURL() { return tDocumentURL; }
QString MSXMLFetchDoctypeSystemURL() { return tDoctypeSystemURL; }
QString MSXMLFetchPublicID() { return tPublicID; }

void NoteMSXMLServedCopy(const QString &URL) { tServedCopy = URL; }

void NoteMSXMLRemoteContent(const QString &URL) {
    // The first remote file stays the referrer for the rest of the operation, however many follow.
    if (tRemoteContentURL.isEmpty())
        tRemoteContentURL = URL;
}

void NoteMSXMLTopLevelDocument(const QString &URL) {
    // Starts the remembered state afresh: the DOCTYPE and remote file of an earlier document must
    // not be applied to this one, and the document itself counts as the file served last.
    tKnownDocument = URL;
    tKnownDoctype.clear();
    tLastServedURL = URL;
    tRemoteContentURL.clear();
}

TyMSXMLURLOpener GetMSXMLURLOpener() {
    std::lock_guard<std::mutex> lock(gOpenerLock);
    return OpenerSlot();
}

Ref<IyInputStream> OpenLocalMSXMLURL(const QString &URL, const QString &) {
    const QUrl url(URL);
    // QUrl counts just the "file" scheme as local, so a bare path without a scheme is refused too.
    if (!url.isLocalFile())
        throw QuintleException(RESOURCE_STRING("Fetch", "Cannot open \"%s\": only local files can be read."), {URL});
    QFile file(url.toLocalFile());
    if (!file.open(QIODevice::ReadOnly))
        throw QuintleException(RESOURCE_STRING("Fetch", "Cannot open \"%s\": %s"), {URL, file.errorString()});
    // The whole file is read here, so a disk error is raised by the opener and not in the middle
    // of a parse, and the file is closed on return. Since readAll reports no failure itself, the
    // error state is checked after it.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw QuintleException(RESOURCE_STRING("Fetch", "Cannot read \"%s\": %s"), {URL, file.errorString()});
    return New<CyMemoryInputStream>(bytes);
}

Ref<IyInputStream> OpenMSXMLURLReferredBy(const QString &URL, const QString &Referrer) {
    // The scope and its document URL must be in place before the TyReferrerScope below, whose
    // constructor reads them. Remote content already noted in an enclosing operation still takes
    // precedence over Referrer. Errors go to the caller as exceptions, not into the scope.
    TyMSXMLFetchScope scope(true);
    scope.SetDocumentURL(Referrer);
    const TyMSXMLURLOpener opener = GetMSXMLURLOpener();
    TyReferrerScope referrer(nullptr, nullptr);
    Ref<IyInputStream> stream = opener(URL, QString());
    if (!stream)
        throw QuintleException(RESOURCE_STRING("Fetch", "Cannot open \"%s\"."), {URL});
    return stream;
}

// Only the DOCTYPE system ID is inherited. Permission, memory content and resolver are not, so an
// inner scope that disallows fetching does so even inside one that allows it.
TyMSXMLFetchScope::TyMSXMLFetchScope(bool AllowFetch, const QString &DoctypeSystemID)
    : _AllowFetch(AllowFetch), _DoctypeSystemID(DoctypeSystemID), _Outer(tCurrentScope) {
    InstallMSXMLEntityLoader();
    // A load keeps the DOCTYPE system ID its caller set around it.
    if (_DoctypeSystemID.isEmpty() && _Outer)
        _DoctypeSystemID = _Outer->_DoctypeSystemID;
    tCurrentScope = this;
}

TyMSXMLFetchScope::~TyMSXMLFetchScope() {
    // An inner scope leaves the remembered strings alone, because the operation around it may
    // still make requests that depend on them.
    tCurrentScope = _Outer;
    // What one operation served is no referrer for the next.
    if (!_Outer) {
        tLastServedURL.clear();
        tRemoteContentURL.clear();
        tKnownDocument.clear();
        tKnownDoctype.clear();
    }
}

void TyMSXMLFetchScope::AddMemoryContent(const QString &URL, const QByteArray &Content) {
    _MemoryContent.emplace_back(URL, Content);
}

TyMSXMLFetchScope *TyMSXMLFetchScope::Current() { return tCurrentScope; }

namespace {

// Lets the parsed URI be freed on each early return of the function below.
struct TyURIFree {
    void operator()(xmlURIPtr URI) const { xmlFreeURI(URI); }
};

// libxml2 resolves a declared system identifier against the input that holds
// the declaration, else against the folder of the parse; the text of an
// internal parameter entity is an input without a name, and a read from
// memory or a stream has no folder, so such an entity kept its bare relative
// name, which no opener can read. The declaration belongs to the innermost
// named input: the external entity it was written in.
void EntityDeclAgainstItsEntity(void *Context, const xmlChar *Name, int Type, const xmlChar *PublicID,
                                const xmlChar *SystemID, xmlChar *Content) {
    // The standard handler runs first, since it creates the entity whose URI is then corrected.
    xmlSAX2EntityDecl(Context, Name, Type, PublicID, SystemID, Content);
    auto *ctxt = static_cast<xmlParserCtxtPtr>(Context);
    if (!SystemID || !ctxt || !ctxt->myDoc || !ctxt->input || ctxt->input->filename)
        return;
    // General and parameter entities have separate name spaces in XML: "%x;" and "&x;" may both be
    // declared, so the lookup must use the matching table.
    const bool parameter = Type == XML_INTERNAL_PARAMETER_ENTITY || Type == XML_EXTERNAL_PARAMETER_ENTITY;
    xmlEntityPtr entity = parameter ? xmlGetParameterEntity(ctxt->myDoc, Name) : xmlGetDocEntity(ctxt->myDoc, Name);
    // In XML the first declaration of a name is binding. On a repeated declaration the lookup
    // returns the earlier entity, and the differing system identifier keeps it from being changed
    // here.
    if (!entity || !entity->URI || !xmlStrEqual(entity->SystemID, SystemID))
        return;
    const std::unique_ptr<xmlURI, TyURIFree> uri(xmlParseURI(reinterpret_cast<const char *>(entity->URI)));
    if (!uri || uri->scheme || (uri->path && uri->path[0] == '/'))
        return;
    const char *base = nullptr;
    for (int i = ctxt->inputNr - 1; i >= 0 && !base; --i)
        if (ctxt->inputTab[i] && ctxt->inputTab[i]->filename)
            base = ctxt->inputTab[i]->filename;
    if (!base)
        return;
    if (xmlChar *resolved = xmlBuildURI(SystemID, reinterpret_cast<const xmlChar *>(base))) {
        xmlFree(const_cast<xmlChar *>(entity->URI));
        entity->URI = resolved;
    }
}

} // namespace

void ResolveDeclaredEntitiesAgainstTheirEntity(_xmlParserCtxt *Context) {
    // Must be set before the parse reaches the declarations. It takes the place of whatever
    // entityDecl handler the context had, and that one is no longer called.
    if (Context && Context->sax)
        Context->sax->entityDecl = &EntityDeclAgainstItsEntity;
}

void InstallMSXMLEntityLoader() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        // The previous loader has to be read before it is replaced. Read afterwards it would be
        // EntityLoader itself, and a request outside a scope would recurse without end.
        gPreviousLoader = xmlGetExternalEntityLoader();
        xmlSetExternalEntityLoader(&EntityLoader);
    });
}
