#pragma once
// The one place the program obtains the content of a URL for processing.
// Content comes from the first source that has it: the cache of files in
// memory, an open editor (never cached), the Frameworks folder (local copies
// of remote documents, one folder per host) and the file systems. Every open
// is reported to the listeners of the calling thread, so an operation learns
// which URLs it read and can later ask whether those contents are still the
// cached ones.
//
// Cached content is served only while it is up to date: a local file whose
// modification time or size changed is read again. A failure is cached only
// for the recording run (the listeners of the thread that met it) and is
// dropped when that run removes its last listener. No lock is held while a
// source reads, so one slow fetch never holds up another thread's open.

#include "Collections/Fast/FastDictionary_y.h"
#include "IO/RewindableInputSource_y.h"
#include "IO/URLs_y.h"
#include "XML/FileInMemory_y.h"

#include <functional>

class IyRedirectorListener : public virtual IyObject {
public:
    virtual void OpenFail(const Ref<IyURL> &URL) = 0;
    virtual void OpenFromCache(UInt64 GlobalUniqueID, const Ref<IyURL> &URL) = 0;
    virtual void OpenFromEditor(const Ref<IyURL> &URL) = 0;
    virtual void OpenFromFileSystem(UInt64 GlobalUniqueID, const Ref<IyURL> &URL) = 0;
    virtual void OpenFromFramework(UInt64 GlobalUniqueID, const Ref<IyURL> &URL) = 0;
    virtual void AddToCache(const Ref<IyURL> &URL) = 0;
    virtual void RemoveFromCache(const Ref<IyURL> &URL) = 0;
};

// Listeners per thread; each event reaches only the calling thread's
// listeners, in the order they were added.
class IyRedirectorListeners : public virtual IyRedirectorListener {
public:
    virtual void Add(const Ref<IyRedirectorListener> &Listener) = 0;
    // Only the thread that added a listener removes it.
    virtual void Remove(const Ref<IyRedirectorListener> &Listener) = 0;
    virtual bool getHasListeners() = 0; // of the calling thread
};

class IyRedirector : public virtual IyObject {
public:
    // Every open raises QuintleFileNotFoundException (with the first
    // failure's message) for content that cannot be had, and the stop of the
    // calling worker's run before it looks at anything.
    //
    // The file type of the content (an open editor's without its text).
    virtual Ref<IyFiletype> OpenAsFiletype(const Ref<IyURL> &URL) = 0;
    // The stream below with this URL, which is real, and no MIME type.
    virtual Ref<IyRewindableInputSource> OpenAsRewindableInputSource(const Ref<IyURL> &URL) = 0;
    virtual Ref<IyRewindableInputSource> OpenAsRewindableInputSourceAndSkipBOM(const Ref<IyURL> &URL) = 0;
    virtual Ref<IyRewindableInputStream> OpenAsRewindableInputStream(const Ref<IyURL> &URL) = 0;
    // Positioned after the byte-order mark when the content has one.
    virtual Ref<IyRewindableInputStream> OpenAsRewindableInputStreamAndSkipBOM(const Ref<IyURL> &URL) = 0;
    virtual Ref<IyXMLInputData> OpenAsXMLInputData(const Ref<IyURL> &URL) = 0;
    // WithoutContent matters to the editor source only: an open editor then
    // gives its file type without copying its text.
    virtual Ref<IyXMLInputData> OpenAsXMLInputData(const Ref<IyURL> &URL, bool WithoutContent) = 0;
    // The cached content behind an open; none when an editor served it.
    virtual Ref<IyFileInMemory> OpenAsFileInMemory(const Ref<IyURL> &URL) = 0;
    // The processor tree of the content (an IyXOMInputTree of the Java
    // host), from the same sources; a cached content keeps its tree, an open
    // editor's text gives a new one. Null when the content gives no tree.
    virtual Ref<IyObject> OpenAsXOMInputTree(const Ref<IyURL> &URL) = 0;
    // That tree positioned on the element at the text position; null when
    // there is no tree (then nothing is searched).
    virtual Ref<IyObject> OpenAsXOMInputTreeElement(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos) = 0;
    virtual void RemoveFromCache(const Ref<IyURL> &URL) = 0;
    // True when every ID is still that of a cached, unchanged content (also
    // for an empty set).
    virtual bool IsUpToDate(const Ref<IyFastNativeUIntDictionary> &GlobalUniqueIDs) = 0;
    virtual Ref<IyRedirectorListeners> getListeners() = 0;
};

// The standard recording listener: every URL opened (also those that
// failed) and the IDs of every cached content opened. The collections belong
// to the creator.
class CyRedirectorListener : public CyObject, public virtual IyRedirectorListener {
public:
    CyRedirectorListener(const Ref<IyFastNativeUIntDictionary> &GlobalUniqueIDs, const Ref<IyURLs> &URLs)
        : _GlobalUniqueIDs(GlobalUniqueIDs), _URLs(URLs) {}
    void OpenFail(const Ref<IyURL> &URL) override { _URLs->Insert(URL); }
    void OpenFromCache(UInt64 ID, const Ref<IyURL> &URL) override { Record(ID, URL); }
    void OpenFromEditor(const Ref<IyURL> &URL) override { _URLs->Insert(URL); }
    void OpenFromFileSystem(UInt64 ID, const Ref<IyURL> &URL) override { Record(ID, URL); }
    void OpenFromFramework(UInt64 ID, const Ref<IyURL> &URL) override { Record(ID, URL); }
    void AddToCache(const Ref<IyURL> &) override {}
    void RemoveFromCache(const Ref<IyURL> &) override {}

private:
    void Record(UInt64 ID, const Ref<IyURL> &URL) {
        _GlobalUniqueIDs->Insert(ID);
        _URLs->Insert(URL);
    }
    Ref<IyFastNativeUIntDictionary> _GlobalUniqueIDs;
    Ref<IyURLs> _URLs;
};

// Adds a listener for the life of the scope (removal on every path).
class TyRedirectorListenerScope {
public:
    explicit TyRedirectorListenerScope(const Ref<IyRedirectorListener> &Listener);
    ~TyRedirectorListenerScope();
    TyRedirectorListenerScope(const TyRedirectorListenerScope &) = delete;
    TyRedirectorListenerScope &operator=(const TyRedirectorListenerScope &) = delete;

private:
    Ref<IyRedirectorListener> _Listener;
};

// The process-wide redirector, made on first use (thread-safe).
Ref<IyRedirector> Redirector();

// The editor source: open documents answer with their current text (or,
// WithoutContent, with their file type only). The layer that owns the
// editors installs it; until then no editor answers.
using TyRedirectorEditorSource =
    std::function<bool(const Ref<IyURL> &URL, bool WithoutContent, Ref<IyXMLInputData> &XMLInputData)>;
void SetRedirectorEditorSource(TyRedirectorEditorSource Source);
bool EditorXMLInputData(const Ref<IyURL> &URL, bool WithoutContent, Ref<IyXMLInputData> &XMLInputData);

// Resources on "http://" and "https://" that no catalog holds are read on a
// worker thread into a per-user cache keyed by URL (the cache folder's
// "http" folder); the caller waits at most WaitMs, and a resource over
// SizeCap bytes is refused. A read that overruns the wait goes on and is
// cached for the next use. A cached copy older than a day is read again; it
// serves when that read fails or overruns the wait. Reader reads the resource (null: the file
// systems); tests put their own reader, limits and cache folder.
using TyRedirectorRemoteReader = std::function<Ref<IyInputStream>(const QString &URL)>;
void SetRedirectorRemoteReading(TyRedirectorRemoteReader Reader, int32_t WaitMs, Int64 SizeCap,
                                const QString &CacheFolder);
// The program's own: the file systems, 30 s, 32 MiB, the user's cache.
void ResetRedirectorRemoteReading();

// The Frameworks folder as a URL; installed at start-up (System knows it).
// Empty: no Frameworks source.
void SetRedirectorFrameworksFolder(const QString &FolderURL);
// The folder URL with one trailing "/", the escaped host[:port], then the
// URL's folders, file name and extension; empty when the URL has no host or
// there is no Frameworks folder.
QString GetFrameworkURL(const Ref<IyURL> &URL);
// False (and no F) when there is no usable Frameworks copy.
bool FrameworkFileInMemory(const Ref<IyURL> &URL, Ref<IyFileInMemory> &F);
// Always yields an F; a failure of the Exception family gives a not-found one.
void FileSystemFileInMemory(const Ref<IyURL> &URL, Ref<IyFileInMemory> &F);

// True for a remote URL whose content the catalogs name a copy of or the
// Frameworks folder holds: reading it reads nothing remote, so the rule of
// origins has nothing to refuse.
bool HasLocalCopy(const QString &URL);

// Why content at Referrer may not read URL, one rule for every engine's
// reads: local content reads local and remote resources; remote content
// reads no local file, and remote ones only from its own origin or, given
// its DOCTYPE's system URL, from that one's. Empty when it may.
QString RedirectorOriginRefusal(const QString &Referrer, const QString &URL,
                                const QString &DoctypeSystemURL = QString());

// Makes the redirector the fetcher of every file the DOM layer reads. A copy
// that the catalogs name or the Frameworks folder holds is read first, with
// no network; otherwise the content that names the URL decides: local content
// reads local and remote resources, remote content reads no local file and
// remote ones only from its own origin or its DOCTYPE's. Called from the
// module list.
void InstallRedirectorAsMSXMLURLOpener();
void UninstallRedirectorAsMSXMLURLOpener();

// The program's URL protocol handler in its Linux form: the object the class
// registry makes for the protocol names the DOM layer is given. It reads
// through the origin-checked opener and combines URLs by RFC 2396.
class IyInternetProtocol : public virtual IyObject {
public:
    // Every protocol name the handler answers for.
    virtual TyArrayOfString getProtocolNames() = 0;
    // The content of URL, fetched for a document whose DOCTYPE names
    // DoctypeSystemID (may be empty); raises when refused or missing.
    virtual Ref<IyInputStream> Open(const QString &URL, const QString &DoctypeSystemID) = 0;
    virtual QString CombineUrl(const QString &BaseURL, const QString &RelativeURL) = 0;
};

Ref<IyInternetProtocol> CreateInternetProtocol();
