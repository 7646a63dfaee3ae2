#pragma once
// Every file that libxml2 and libxslt fetch for the DOM layer (an external
// DTD or entity, a schema import or include, an xsl:import, a document()
// call) comes through one entity loader of this layer, which asks the
// program's opener for the content. The opener is process-wide: at start the
// layer reads local "file:" URLs itself; the redirector replaces it.
//
// A fetch is allowed only inside a fetch scope that allows it: a DOM load with
// externals resolved, a schema compile, a stylesheet compile, a transform
// whose stylesheet allows document(). Outside a scope of this layer the loader
// leaves libxml2's behaviour to the loader that was there before.

#include "IO/Streams_y.h"

#include <QString>

#include <functional>
#include <vector>

// URL: the absolute URL libxml2 resolved; DoctypeSystemID: the DOCTYPE system
// ID of the load that fetches, empty when its check is off. Raises when the
// content cannot be had (the message becomes the load's reason).
using TyMSXMLURLOpener = std::function<Ref<IyInputStream>(const QString &URL, const QString &DoctypeSystemID)>;

void SetMSXMLURLOpener(TyMSXMLURLOpener Opener);

// A URL as libxml2 takes it for a base: every character outside URI syntax
// (a space, a letter beyond ASCII) percent-encoded as UTF-8, escapes already
// there kept. libxml2 cannot resolve a relative reference against a base it
// cannot parse and passes the reference on unresolved.
QByteArray MSXMLURIBytes(const QString &URL);
TyMSXMLURLOpener GetMSXMLURLOpener();
// Reads "file:" URLs from the local file system; raises for other protocols.
Ref<IyInputStream> OpenLocalMSXMLURL(const QString &URL, const QString &DoctypeSystemID);
// While an opener runs: the URL of the entity or document whose parse asked
// for the fetch, or of the last file this thread's fetch scope served when
// a processor (schema import, xsl:import, document()) starts a new parse;
// empty when none is known. The opener's origin check compares against it.
QString MSXMLFetchReferrerURL();
// While an opener runs: the URL of the document at the bottom of the parse
// (the referrer itself when the parse has one input).
QString MSXMLFetchDocumentURL();
// While an opener runs: the DOCTYPE system identifier of that document,
// resolved against the document's URL; empty when it has none.
QString MSXMLFetchDoctypeSystemURL();
// While an opener runs: the public identifier the reference gave; empty
// when it gave none.
QString MSXMLFetchPublicID();
// An opener (or a scope's resolver) that serves a copy found under another
// URL (the one a catalog names) notes the copy's URL here: the copy's own relative references are
// then resolved against where it lies, not against the URL asked for (a
// DTD's modules beside it, which no catalog lists).
void NoteMSXMLServedCopy(const QString &URL);
// The opener notes the files it served from a remote source. A parse that a
// processor starts cannot name the file that referred to it; once this
// thread's operation has read remote content, such a parse takes the first
// remote file as its referrer, so that content never reaches further than
// remote content may. Cleared with the other state of the operation.
void NoteMSXMLRemoteContent(const QString &URL);
// An opener that reads a document for a load of the layer (outside any fetch
// scope) notes its URL here: libxml2 parses an external entity in a context
// of its own that names neither the document nor its DOCTYPE, so the fetches
// of the load that follows take them from what this thread last saw. Cleared
// when the outermost fetch scope ends.
void NoteMSXMLTopLevelDocument(const QString &URL);

// The fetch state of the calling thread while a libxml2 operation runs.
// Scopes nest; the innermost one holds, and takes the DOCTYPE system ID of
// the one around it when it has none.
class TyMSXMLFetchScope {
public:
    explicit TyMSXMLFetchScope(bool AllowFetch, const QString &DoctypeSystemID = QString());
    ~TyMSXMLFetchScope();
    TyMSXMLFetchScope(const TyMSXMLFetchScope &) = delete;
    TyMSXMLFetchScope &operator=(const TyMSXMLFetchScope &) = delete;

    // The first fetch that failed or was refused: its URL and reason.
    bool getFailed() const { return !_FailedURL.isEmpty(); }
    QString getFailedURL() const { return _FailedURL; }
    QString getFailedReason() const { return _FailedReason; }
    // Content the scope serves from memory in place of a fetch (schemas that
    // are held as documents), by exact URL.
    void AddMemoryContent(const QString &URL, const QByteArray &Content);
    // Asked before every allowed fetch, with the absolute URL and the public
    // ID: a stream to use in place of the fetch, or null to fetch as usual.
    // Raising refuses the fetch with the exception's message.
    using TyResolver = std::function<Ref<IyInputStream>(const QString &URL, const QString &PublicID)>;
    void SetResolver(TyResolver Resolver) { _Resolver = std::move(Resolver); }
    // The URL of the document this scope's parse reads from memory or a
    // stream (the opener never saw it). libxml2 parses an external general
    // entity in a context of its own that names no document: its fetches
    // then take this URL for their referrer, so that content from a server
    // is judged as remote even when it came as bytes.
    void SetDocumentURL(const QString &URL) { _DocumentURL = URL; }
    // Told of the first failure as it happens (the parse can stop there).
    void SetOnFail(std::function<void(const QString &URL, const QString &Reason)> OnFail) {
        _OnFail = std::move(OnFail);
    }

    static TyMSXMLFetchScope *Current();

private:
    friend struct TyMSXMLFetchAccess;
    bool _AllowFetch;
    QString _DoctypeSystemID;
    QString _DocumentURL;
    QString _FailedURL;
    QString _FailedReason;
    std::vector<std::pair<QString, QByteArray>> _MemoryContent;
    TyResolver _Resolver;
    std::function<void(const QString &URL, const QString &Reason)> _OnFail;
    TyMSXMLFetchScope *_Outer;
};

// Opens URL through the opener as a fetch that the content at Referrer makes
// (a schema's import read by a reader of another library): the opener's rule
// of origins holds for it as for libxml2's own fetches.
Ref<IyInputStream> OpenMSXMLURLReferredBy(const QString &URL, const QString &Referrer);

// Installs the entity loader once (every entry point of the layer calls it).
void InstallMSXMLEntityLoader();

// Has the parser Context resolve the system identifier of each entity it
// declares against the external entity that holds the declaration, also
// where the declaration comes from an internal parameter entity's text.
struct _xmlParserCtxt;
void ResolveDeclaredEntitiesAgainstTheirEntity(_xmlParserCtxt *Context);
