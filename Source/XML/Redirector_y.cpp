#include "XML/Redirector_y.h"

#include "Collections/ResourceStrings_y.h"
#include "DOM/MSXML/Fetch.h"
#include "IO/BufferedStreams_y.h"
#include "IO/FileSystemShell_y.h"
#include "IO/FileSystemTracer30_y.h"
#include "IO/FileSystem_y.h"
#include "IO/PlainLocalURL_y.h"
#include "IO/RFC2396Merger_y.h"
#include "IO/RFC2396_y.h"
#include "IO/URLSyntax_y.h"
#include "Platform/Shell/LocalFile_y.h"
#include "Services/XYZ30_y.h"
#include "XML/MSFakeURL_y.h"
#include "XML/Resolver_y.h"
#include "XML/XXEChecker_y.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <cerrno>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a local file looked like when it was read: a change of either means
// the cached content is no longer the file's.
struct TyStamp {
    bool Valid = false;
    int64_t Time = 0;
    int64_t Size = 0;
    bool operator==(const TyStamp &O) const { return Valid == O.Valid && Time == O.Time && Size == O.Size; }
};

TyStamp StampOf(const Ref<IyURL> &URL) {
    TyStamp s;
    if (!URL->getIsLocal())
        return s;
    // One call for both: every open of cached content asks.
    struct stat st {};
    const QString text = URL->getToStr();
    QString plain;
    const QByteArray path = QFile::encodeName(PlainLocalFilePath(text, plain) ? plain : QUrl(text).toLocalFile());
    if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return s;
    s.Valid = true;
    s.Time = int64_t(st.st_mtim.tv_sec) * 1000000000 + int64_t(st.st_mtim.tv_nsec);
    s.Size = int64_t(st.st_size);
    return s;
}

// A local file the local file system would read, read here with one open,
// one look and one read into a block of its exact size; the stamp comes from
// the same look, so it describes the bytes read. False when anything is
// unusual (not the local back end, no plain file, an error): the file system
// then reads it and reports what is wrong in its own words.
bool ReadLocalFile(const Ref<IyURL> &URL, QByteArray &Bytes, TyStamp &Stamp) {
    if (!URL->getIsLocal())
        return false;
    QByteArray name;
    try {
        if (!dynamic_cast<CyShellFileSystem *>(
                FileSystems()->getFileSystems(URL->getParts({TyURLPart::urlProtocol})).get()))
            return false;
        QString plain;
        name = LocalFileName(PlainLocalFilePath(URL->getToStr(), plain) ? plain : CyShellFileSystem::LocalPathOf(URL));
    } catch (const std::exception &) {
        // No local back end or no path here: the file system's own read
        // says why.
        return false;
    }
    // Not blocking on a pipe while it is opened; only a plain file is read.
    const TyFileHandle file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!file || ::fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_size >= std::numeric_limits<qsizetype>::max() / 2)
        return false;
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    // Up to the size looked at: a file that grew since has another stamp,
    // and the next open reads it again.
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.Get(), bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        got += qsizetype(n);
    }
    bytes.truncate(got);
    Bytes = std::move(bytes);
    Stamp.Valid = true;
    Stamp.Time = int64_t(st.st_mtim.tv_sec) * 1000000000 + int64_t(st.st_mtim.tv_nsec);
    Stamp.Size = int64_t(st.st_size);
    return true;
}

class CyRedirectorListeners : public CyObject, public virtual IyRedirectorListeners {
public:
    explicit CyRedirectorListeners(std::function<void(std::thread::id)> OnRunEnd) : _OnRunEnd(std::move(OnRunEnd)) {}

    void Add(const Ref<IyRedirectorListener> &Listener) override {
        std::lock_guard<std::mutex> lock(_CriticalSection);
        _Listeners[std::this_thread::get_id()].push_back(Listener);
    }
    void Remove(const Ref<IyRedirectorListener> &Listener) override {
        bool ended = false;
        {
            std::lock_guard<std::mutex> lock(_CriticalSection);
            const auto it = _Listeners.find(std::this_thread::get_id());
            if (it == _Listeners.end())
                return;
            auto &list = it->second;
            for (auto l = list.begin(); l != list.end(); ++l)
                if (l->get() == Listener.get()) {
                    list.erase(l);
                    break;
                }
            if (list.empty()) {
                _Listeners.erase(it);
                ended = true;
            }
        }
        if (ended && _OnRunEnd)
            _OnRunEnd(std::this_thread::get_id());
    }
    bool getHasListeners() override {
        std::lock_guard<std::mutex> lock(_CriticalSection);
        return _Listeners.count(std::this_thread::get_id()) != 0;
    }

    void OpenFail(const Ref<IyURL> &URL) override {
        Each([&](auto &L) { L->OpenFail(URL); });
    }
    void OpenFromCache(UInt64 ID, const Ref<IyURL> &URL) override {
        Each([&](auto &L) { L->OpenFromCache(ID, URL); });
    }
    void OpenFromEditor(const Ref<IyURL> &URL) override {
        Each([&](auto &L) { L->OpenFromEditor(URL); });
    }
    void OpenFromFileSystem(UInt64 ID, const Ref<IyURL> &URL) override {
        Each([&](auto &L) { L->OpenFromFileSystem(ID, URL); });
    }
    void OpenFromFramework(UInt64 ID, const Ref<IyURL> &URL) override {
        Each([&](auto &L) { L->OpenFromFramework(ID, URL); });
    }
    void AddToCache(const Ref<IyURL> &URL) override {
        Each([&](auto &L) { L->AddToCache(URL); });
    }
    void RemoveFromCache(const Ref<IyURL> &URL) override {
        Each([&](auto &L) { L->RemoveFromCache(URL); });
    }

private:
    // Only the calling thread changes its own list, so the copy is its list;
    // calling outside the lock lets a listener take locks of its own.
    template <class F> void Each(F Event) {
        std::vector<Ref<IyRedirectorListener>> listeners;
        {
            std::lock_guard<std::mutex> lock(_CriticalSection);
            const auto it = _Listeners.find(std::this_thread::get_id());
            if (it == _Listeners.end())
                return;
            listeners = it->second;
        }
        for (auto &l : listeners)
            Event(l);
    }

    std::mutex _CriticalSection;
    std::map<std::thread::id, std::vector<Ref<IyRedirectorListener>>> _Listeners;
    std::function<void(std::thread::id)> _OnRunEnd;
};

enum class TySource { Framework, FileSystem };

struct TyEntry {
    Ref<IyFileInMemory> F;
    TySource Source = TySource::FileSystem;
    TyStamp Stamp;
    // A failure belongs to the recording run of one thread.
    bool Failure = false;
    std::thread::id Owner;
};

class CyRedirector : public CyObject, public virtual IyRedirector {
public:
    CyRedirector() {
        _Listeners = New<CyRedirectorListeners>([this](std::thread::id Thread) { DropFailures(Thread); });
    }

    Ref<IyFiletype> OpenAsFiletype(const Ref<IyURL> &URL) override {
        const Ref<IyXMLInputData> data = OpenAsXMLInputData(URL, true);
        return data ? data->getFiletype() : Ref<IyFiletype>();
    }
    Ref<IyRewindableInputSource> OpenAsRewindableInputSource(const Ref<IyURL> &URL) override {
        return New<CyRewindableInputSource>(URL, true, OpenAsRewindableInputStream(URL), QString());
    }
    Ref<IyRewindableInputSource> OpenAsRewindableInputSourceAndSkipBOM(const Ref<IyURL> &URL) override {
        return New<CyRewindableInputSource>(URL, true, OpenAsRewindableInputStreamAndSkipBOM(URL), QString());
    }
    Ref<IyRewindableInputStream> OpenAsRewindableInputStream(const Ref<IyURL> &URL) override {
        return OpenAsXMLInputData(URL, false)->OpenRewindableInputStream();
    }
    Ref<IyRewindableInputStream> OpenAsRewindableInputStreamAndSkipBOM(const Ref<IyURL> &URL) override {
        return OpenAsXMLInputData(URL, false)->OpenRewindableInputStreamAndSkipBOM();
    }
    Ref<IyXMLInputData> OpenAsXMLInputData(const Ref<IyURL> &URL) override { return OpenAsXMLInputData(URL, false); }
    Ref<IyXMLInputData> OpenAsXMLInputData(const Ref<IyURL> &URL, bool WithoutContent) override {
        return Open(URL, WithoutContent, nullptr);
    }
    Ref<IyFileInMemory> OpenAsFileInMemory(const Ref<IyURL> &URL) override {
        Ref<IyFileInMemory> f;
        Open(URL, false, &f);
        return f;
    }

    Ref<IyObject> OpenAsXOMInputTree(const Ref<IyURL> &URL) override {
        return Open<Ref<IyObject>>(
            URL, nullptr,
            [&](Ref<IyObject> &Result) {
                // The editor's text as it is now, made into a tree of its own.
                Ref<IyXMLInputData> data;
                if (!EditorXMLInputData(URL, false, data))
                    return false;
                const TyFileInMemoryXOMInputTreeOpener opener = FileInMemoryXOMInputTreeOpener();
                Result = opener.Open ? opener.Open(data) : nullptr;
                return true;
            },
            [](const Ref<IyFileInMemory> &F) { return F->CreateXOMInputTree(); });
    }
    Ref<IyObject> OpenAsXOMInputTreeElement(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos) override {
        const Ref<IyObject> tree = OpenAsXOMInputTree(URL);
        if (!tree)
            return nullptr;
        const TyFileInMemoryXOMInputTreeOpener opener = FileInMemoryXOMInputTreeOpener();
        return opener.Find ? opener.Find(tree, Line, Linepos) : nullptr;
    }

    void RemoveFromCache(const Ref<IyURL> &URL) override {
        if (Remove(URL->getToStr(), nullptr))
            _Listeners->RemoveFromCache(URL);
    }

    bool IsUpToDate(const Ref<IyFastNativeUIntDictionary> &GlobalUniqueIDs) override {
        std::vector<TyEntry> entries;
        {
            std::lock_guard<std::mutex> lock(_CriticalSectionWrite);
            const int32_t count = GlobalUniqueIDs->getCount();
            for (int32_t i = 0; i < count; ++i) {
                const auto id = _FilesInMemoryGlobalUniqueIDs.find(int64_t(GlobalUniqueIDs->getValues(i)));
                if (id == _FilesInMemoryGlobalUniqueIDs.end())
                    return false;
                entries.push_back(_FilesInMemory.at(id->second));
            }
        }
        // The files are looked at without the lock.
        for (const TyEntry &e : entries)
            if (e.Stamp.Valid && !(StampOf(e.F->getURL()) == e.Stamp))
                return false;
        return true;
    }

    Ref<IyRedirectorListeners> getListeners() override { return _Listeners; }

private:
    Ref<IyXMLInputData> Open(const Ref<IyURL> &URL, bool WithoutContent, Ref<IyFileInMemory> *FileInMemory) {
        return Open<Ref<IyXMLInputData>>(
            URL, FileInMemory,
            [&](Ref<IyXMLInputData> &Result) { return EditorXMLInputData(URL, WithoutContent, Result); },
            [](const Ref<IyFileInMemory> &F) { return F->CreateXMLInputData(); });
    }

    // The open behind every form: R is made by Make from the cached content,
    // or comes from the editor source.
    template <class R, class EditorF, class MakeF>
    R Open(const Ref<IyURL> &URL, Ref<IyFileInMemory> *FileInMemory, EditorF Editor, MakeF Make) {
        // A stopped run ends here, before anything is looked at or reported.
        CyXYZ30::Check_HACK_NO_THREAD_CHECK_ONLY_RESOLVER_();
        const QString key = URL->getToStr();
        TyEntry cached;
        bool hit = false;
        {
            std::lock_guard<std::mutex> lock(_CriticalSectionWrite);
            const auto it = _FilesInMemory.find(key);
            if (it != _FilesInMemory.end() && (!it->second.Failure || it->second.Owner == std::this_thread::get_id())) {
                cached = it->second;
                hit = true;
            }
        }
        if (hit && cached.Stamp.Valid && !(StampOf(URL) == cached.Stamp)) {
            // Changed on disk since it was read: read it again.
            if (Remove(key, cached.F.get()))
                _Listeners->RemoveFromCache(URL);
            hit = false;
        }
        if (hit)
            return Serve<R>(URL, cached.F, FileInMemory, Make, [&](UInt64 ID) { _Listeners->OpenFromCache(ID, URL); });

        R editor;
        if (Editor(editor)) {
            _Listeners->OpenFromEditor(URL);
            return editor;
        }

        Ref<IyFileInMemory> f;
        if (FrameworkFileInMemory(URL, f)) {
            Add(URL, TyEntry{f, TySource::Framework, TyStamp(), false, {}});
            R data = Make(f);
            if (FileInMemory)
                *FileInMemory = f;
            _Listeners->OpenFromFramework(UInt64(f->getGlobalUniqueID()), URL);
            return data;
        }

        TyStamp stamp;
        QByteArray bytes;
        if (ReadLocalFile(URL, bytes, stamp)) {
            try {
                f = New<CyFileInMemory>(URL, bytes);
                FileSystemTracer30()->OpenInput(URL);
            } catch (const CyExceptionBase &E) {
                f = New<CyFileInMemoryFileNotFound>(URL, GetExceptionMessage(E));
            }
        } else {
            stamp = StampOf(URL);
            FileSystemFileInMemory(URL, f);
        }
        TyEntry entry{f, TySource::FileSystem, stamp, false, {}};
        if (dynamic_cast<CyFileInMemoryFileNotFound *>(f.get())) {
            entry.Stamp = TyStamp();
            entry.Failure = true;
            entry.Owner = std::this_thread::get_id();
        }
        // A failure outside a recording run is not kept: the next open tries again.
        if (!entry.Failure || _Listeners->getHasListeners())
            Add(URL, entry);
        return Serve<R>(URL, f, FileInMemory, Make, [&](UInt64 ID) { _Listeners->OpenFromFileSystem(ID, URL); });
    }

    template <class R, class MakeF, class F>
    R Serve(const Ref<IyURL> &URL, const Ref<IyFileInMemory> &File, Ref<IyFileInMemory> *FileInMemory, MakeF Make,
            F Report) {
        R data;
        try {
            data = Make(File);
        } catch (...) {
            _Listeners->OpenFail(URL);
            throw;
        }
        if (FileInMemory)
            *FileInMemory = File;
        Report(UInt64(File->getGlobalUniqueID()));
        return data;
    }

    void Add(const Ref<IyURL> &URL, const TyEntry &Entry) {
        {
            std::lock_guard<std::mutex> lock(_CriticalSectionWrite);
            const QString key = URL->getToStr();
            const auto it = _FilesInMemory.find(key);
            if (it != _FilesInMemory.end())
                _FilesInMemoryGlobalUniqueIDs.erase(it->second.F->getGlobalUniqueID());
            _FilesInMemory[key] = Entry;
            _FilesInMemoryGlobalUniqueIDs[Entry.F->getGlobalUniqueID()] = key;
        }
        _Listeners->AddToCache(URL);
    }

    // Removes the entry of Key (only when it still holds Only, if given).
    bool Remove(const QString &Key, IyFileInMemory *Only) {
        std::lock_guard<std::mutex> lock(_CriticalSectionWrite);
        const auto it = _FilesInMemory.find(Key);
        if (it == _FilesInMemory.end() || (Only && it->second.F.get() != Only))
            return false;
        _FilesInMemoryGlobalUniqueIDs.erase(it->second.F->getGlobalUniqueID());
        _FilesInMemory.erase(it);
        return true;
    }

    void DropFailures(std::thread::id Thread) {
        std::lock_guard<std::mutex> lock(_CriticalSectionWrite);
        for (auto it = _FilesInMemory.begin(); it != _FilesInMemory.end();)
            if (it->second.Failure && it->second.Owner == Thread) {
                _FilesInMemoryGlobalUniqueIDs.erase(it->second.F->getGlobalUniqueID());
                it = _FilesInMemory.erase(it);
            } else {
                ++it;
            }
    }

    std::mutex _CriticalSectionWrite;
    std::map<QString, TyEntry> _FilesInMemory;
    std::map<int64_t, QString> _FilesInMemoryGlobalUniqueIDs;
    Ref<CyRedirectorListeners> _Listeners;
};

std::mutex gSourcesLock;
TyRedirectorEditorSource gEditorSource;
QString gFrameworksFolder;

// True for targets that only local content may reference (an empty referrer
// counts as local content in the check).
bool IsLocalTarget(const QString &URL) { return CyXXEChecker::IsAllowed(QString(), URL); }

// The copy the catalogs name for a reference: by public and system
// identifier, then as a URI; empty when they name none.
QString CatalogCopy(const QString &PublicID, const QString &URL) {
    const Ref<IyXMLCatalogResolver> catalogs = XMLCatalogResolver();
    const QString copy = catalogs->ResolveDoctype(PublicID, URL);
    return copy.isEmpty() ? catalogs->ResolveSchema(QString(), URL) : copy;
}

bool HasFrameworkCopy(const Ref<IyURL> &URL) {
    const Ref<IyURL> copy = CyURL::TryNew(GetFrameworkURL(URL));
    return copy && FileSystems()->FileExists(copy);
}

// Content a remote party controls: a remote URL that neither the catalogs
// nor the Frameworks folder hold a copy of (those copies are served instead).
bool IsRemoteContent(const QString &URL) {
    if (URL.isEmpty() || IsLocalTarget(URL))
        return false;
    const Ref<IyURL> url = CyURL::TryNew(URL);
    return !url || (!HasFrameworkCopy(url) && CatalogCopy(QString(), URL).isEmpty());
}

// --- remote reads that no catalog serves

constexpr qint64 cRemoteCacheMaxAgeSecs = 24 * 60 * 60;

struct TyRemoteReading {
    std::mutex Lock;
    TyRedirectorRemoteReader Reader;
    int32_t WaitMs = 30000;
    Int64 SizeCap = Int64(32) << 20;
    QString CacheFolder;
};

TyRemoteReading &RemoteReading() {
    static TyRemoteReading reading;
    return reading;
}

bool RemoteReaderInstalled() {
    TyRemoteReading &reading = RemoteReading();
    std::lock_guard<std::mutex> lock(reading.Lock);
    return bool(reading.Reader);
}

// One download of a URL at a time; later askers wait for the same one.
struct TyRemoteDownload {
    std::mutex Lock;
    std::condition_variable Done;
    bool Finished = false;
    QByteArray Bytes;
    QString Error;
};

std::mutex &DownloadsLock() {
    static std::mutex lock;
    return lock;
}

std::map<QString, std::shared_ptr<TyRemoteDownload>> &Downloads() {
    static std::map<QString, std::shared_ptr<TyRemoteDownload>> downloads;
    return downloads;
}

QString CachedPath(const QString &Folder, const QString &URL) {
    return Folder + QLatin1Char('/') +
           QString::fromLatin1(QCryptographicHash::hash(URL.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The whole resource, or an error text; never more than Cap bytes read.
void Download(const TyRedirectorRemoteReader &Reader, const QString &URL, Int64 Cap, TyRemoteDownload &Result) {
    try {
        const Ref<IyInputStream> stream = Reader(URL);
        QByteArray bytes;
        char chunk[1 << 16];
        for (;;) {
            const Int64 n = stream->Read(chunk, sizeof chunk);
            if (n <= 0)
                break;
            if (bytes.size() + n > Cap) {
                Result.Error = yString::Format(
                    RESOURCE_STRING("Redirector_y", "\"%s\" is larger than %s MiB, and was not read."),
                    {URL, QString::number(Cap >> 20)});
                return;
            }
            bytes.append(chunk, qsizetype(n));
        }
        Result.Bytes = std::move(bytes);
    } catch (const std::exception &E) {
        Result.Error = GetExceptionMessage(E);
    }
}

// A resource that no catalog holds, from the cache or its server.
Ref<IyInputStream> OpenRemoteResource(const QString &URL) {
    TyRedirectorRemoteReader reader;
    int32_t waitMs;
    Int64 cap;
    QString folder;
    {
        TyRemoteReading &reading = RemoteReading();
        std::lock_guard<std::mutex> lock(reading.Lock);
        reader = reading.Reader ? reading.Reader : TyRedirectorRemoteReader([](const QString &U) -> Ref<IyInputStream> {
            return Redirector()->OpenAsRewindableInputStream(New<CyURL>(U));
        });
        waitMs = reading.WaitMs;
        cap = reading.SizeCap;
        folder = reading.CacheFolder.isEmpty()
                     ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/http")
                     : reading.CacheFolder;
    }
    const QString path = CachedPath(folder, URL);
    // A copy older than a day is read again from its server, and serves
    // only when the server fails or is slow: a schema does change.
    QByteArray stale;
    bool hasStale = false;
    {
        QFile cached(path);
        if (cached.size() <= cap && cached.open(QIODevice::ReadOnly)) {
            QByteArray bytes = cached.readAll();
            const qint64 age = QFileInfo(path).lastModified().secsTo(QDateTime::currentDateTime());
            if (age > -cRemoteCacheMaxAgeSecs && age < cRemoteCacheMaxAgeSecs)
                return New<CyBufferedInputStream>(bytes);
            stale = std::move(bytes);
            hasStale = true;
        }
    }
    std::shared_ptr<TyRemoteDownload> download;
    {
        std::lock_guard<std::mutex> lock(DownloadsLock());
        auto &slot = Downloads()[URL];
        if (!slot) {
            slot = std::make_shared<TyRemoteDownload>();
            std::thread([download = slot, reader, URL, cap, folder, path] {
                TyRemoteDownload result;
                Download(reader, URL, cap, result);
                if (result.Error.isEmpty() && QDir().mkpath(folder)) {
                    // Whole or not at all: a later read never takes half a file.
                    QSaveFile file(path);
                    if (file.open(QIODevice::WriteOnly) && file.write(result.Bytes) == result.Bytes.size())
                        file.commit();
                }
                {
                    std::lock_guard<std::mutex> lock(DownloadsLock());
                    Downloads().erase(URL);
                }
                std::lock_guard<std::mutex> lock(download->Lock);
                download->Bytes = std::move(result.Bytes);
                download->Error = std::move(result.Error);
                download->Finished = true;
                download->Done.notify_all();
            }).detach();
        }
        download = slot;
    }
    std::unique_lock<std::mutex> lock(download->Lock);
    const bool finished = download->Done.wait_for(lock, std::chrono::milliseconds(waitMs),
                                                  [&] { return download->Finished; });
    if (hasStale && (!finished || !download->Error.isEmpty()))
        return New<CyBufferedInputStream>(stale);
    if (!finished)
        throw QuintleException(RESOURCE_STRING("Redirector_y", "Reading \"%s\" takes longer than %s seconds; it goes "
                                                               "on in the background and is used once it has arrived."),
                               {URL, QString::number(waitMs / 1000)});
    if (!download->Error.isEmpty())
        throw QuintleException(download->Error);
    return New<CyBufferedInputStream>(download->Bytes);
}

// Every fetch of the DOM layer (external DTD subsets and entities, schema
// imports and includes, stylesheet imports and includes, document()) comes
// here. A copy the catalogs name or the program ships is read first, with no
// network. Otherwise the content that names the URL decides: local content
// reads local and remote resources; remote content reads no local file and
// remote ones only from its own origin or its DOCTYPE's.
Ref<IyInputStream> RedirectorOpener(const QString &URL, const QString &DoctypeSystemID) {
    const QString url = InternalProtocolURLToURL(URL);
    // A document the layer reads for a load of its own: the program asked for
    // it, and its fetches refer to it.
    if (!TyMSXMLFetchScope::Current()) {
        // Asked first: the catalogs may load a file of theirs on the way.
        const bool remote = IsRemoteContent(url);
        NoteMSXMLTopLevelDocument(url);
        if (remote)
            NoteMSXMLRemoteContent(url);
        return Redirector()->OpenAsRewindableInputStream(New<CyURL>(url));
    }
    const QString copy = CatalogCopy(MSXMLFetchPublicID(), url);
    if (!copy.isEmpty()) {
        const Ref<IyURL> local = New<CyURL>(copy);
        Ref<IyInputStream> stream = Redirector()->OpenAsRewindableInputStream(local);
        NoteMSXMLServedCopy(local->getToStr());
        return stream;
    }
    const Ref<IyURL> target = New<CyURL>(url);
    if (HasFrameworkCopy(target))
        return Redirector()->OpenAsRewindableInputStream(target);
    const QString referrer = InternalProtocolURLToURL(MSXMLFetchReferrerURL());
    const QString doctype = InternalProtocolURLToURL(DoctypeSystemID.contains(u':') ? DoctypeSystemID
                                                                                    : MSXMLFetchDoctypeSystemURL());
    if (const QString why = RedirectorOriginRefusal(referrer, url, doctype); !why.isEmpty())
        throw QuintleException(why);
    if (IsLocalTarget(url))
        return Redirector()->OpenAsRewindableInputStream(target);
    NoteMSXMLRemoteContent(url);
    // A remote file is looked for in the catalogs first: a failure says that
    // none holds it, in place of a reason that would only name the protocol
    // (a stopped run passes as it is).
    const bool http = target->getParts({TyURLPart::urlProtocol}).startsWith(QLatin1String("http"), Qt::CaseInsensitive);
    if (!(http && RemoteReaderInstalled()) &&
        !FileSystems()->getIsSupportedProtocol(target->getParts({TyURLPart::urlProtocol})))
        throw QuintleException(
            RESOURCE_STRING("Redirector_y", "No XML catalog holds \"%s\", and it cannot be read from the network."),
            {url});
    try {
        if (http)
            return OpenRemoteResource(target->getToStr());
        return Redirector()->OpenAsRewindableInputStream(target);
    } catch (const QuintleException &E) {
        // Missing, refused or unreachable (offline) alike.
        throw QuintleException(
            RESOURCE_STRING("Redirector_y", "No XML catalog holds \"%s\", and reading it failed: %s"),
            {url, GetExceptionMessage(E)});
    }
}

class CyInternetProtocol : public CyObject, public virtual IyInternetProtocol {
public:
    TyArrayOfString getProtocolNames() override {
        return {QStringLiteral("file"),
                QStringLiteral("ftp"),
                QStringLiteral("http"),
                QStringLiteral("https"),
                QStringLiteral("sftp"),
                QStringLiteral("urn"),
                QStringLiteral("zip"),
                QStringLiteral("internalprotocolthreeslashes"),
                QStringLiteral("internalprotocoltwoslashes")};
    }
    Ref<IyInputStream> Open(const QString &URL, const QString &DoctypeSystemID) override {
        return RedirectorOpener(URL, DoctypeSystemID);
    }
    QString CombineUrl(const QString &BaseURL, const QString &RelativeURL) override {
        const Ref<IyURL> base = BaseURL.isEmpty() ? Ref<IyURL>()
                                                  : Ref<IyURL>(New<CyURL>(InternalProtocolURLToURL(BaseURL)));
        return CyRFC2396Merger::MergeAbsoluteURLStrictWithAbsoluteOrRelativeURLLooseToAbsoluteURLStrict(
                   base, InternalProtocolURLToURL(RelativeURL))
            ->getToStr();
    }
};

} // namespace

Ref<IyInternetProtocol> CreateInternetProtocol() { return New<CyInternetProtocol>(); }

QString RedirectorOriginRefusal(const QString &Referrer, const QString &URL, const QString &DoctypeSystemURL) {
    if (!IsRemoteContent(Referrer))
        return QString();
    if (!IsLocalTarget(URL) && !DoctypeSystemURL.isEmpty() && CyXXEChecker::IsAllowed(DoctypeSystemURL, URL))
        return QString();
    if (CyXXEChecker::IsAllowed(Referrer, URL))
        return QString();
    return yString::Format(RESOURCE_STRING("Redirector_y", "\"%s\" may not be read from \"%s\"."), {URL, Referrer});
}

bool HasLocalCopy(const QString &URL) {
    if (URL.isEmpty() || IsLocalTarget(URL))
        return false;
    const Ref<IyURL> url = CyURL::TryNew(URL);
    return url && (HasFrameworkCopy(url) || !CatalogCopy(QString(), URL).isEmpty());
}

TyRedirectorListenerScope::TyRedirectorListenerScope(const Ref<IyRedirectorListener> &Listener) : _Listener(Listener) {
    Redirector()->getListeners()->Add(_Listener);
}

TyRedirectorListenerScope::~TyRedirectorListenerScope() { Redirector()->getListeners()->Remove(_Listener); }

Ref<IyRedirector> Redirector() {
    static const Ref<IyRedirector> instance = New<CyRedirector>();
    return instance;
}

void SetRedirectorRemoteReading(TyRedirectorRemoteReader Reader, int32_t WaitMs, Int64 SizeCap,
                                const QString &CacheFolder) {
    TyRemoteReading &reading = RemoteReading();
    std::lock_guard<std::mutex> lock(reading.Lock);
    reading.Reader = std::move(Reader);
    reading.WaitMs = WaitMs;
    reading.SizeCap = SizeCap;
    reading.CacheFolder = CacheFolder;
}

void ResetRedirectorRemoteReading() { SetRedirectorRemoteReading(nullptr, 30000, Int64(32) << 20, QString()); }

void SetRedirectorEditorSource(TyRedirectorEditorSource Source) {
    std::lock_guard<std::mutex> lock(gSourcesLock);
    gEditorSource = std::move(Source);
}

bool EditorXMLInputData(const Ref<IyURL> &URL, bool WithoutContent, Ref<IyXMLInputData> &XMLInputData) {
    TyRedirectorEditorSource source;
    {
        std::lock_guard<std::mutex> lock(gSourcesLock);
        source = gEditorSource;
    }
    return source && source(URL, WithoutContent, XMLInputData) && XMLInputData;
}

void SetRedirectorFrameworksFolder(const QString &FolderURL) {
    std::lock_guard<std::mutex> lock(gSourcesLock);
    gFrameworksFolder = FolderURL;
}

QString GetFrameworkURL(const Ref<IyURL> &URL) {
    // A local URL has no host: asked first, it spares taking the text apart
    // on every open of a local file.
    if (URL->getIsLocalOrNetwork())
        return QString();
    QString folder;
    {
        std::lock_guard<std::mutex> lock(gSourcesLock);
        folder = gFrameworksFolder;
    }
    // The shipped copies stand for files of the web. A server of the user's
    // own (sftp, ftps, an archive on one, a URL with a user) names its
    // files, never the program's: nothing of it maps into this folder.
    const QString protocol = URL->getProtocol().toLower();
    if ((protocol != u"http://" && protocol != u"https://") || !URL->getUserName().isEmpty() ||
        !URL->getPassword().isEmpty())
        return QString();
    const QString text = URL->getToStr();
    const QString host = CyURLSyntax::GetParts(TNeededURLSyntaxParts{TNeededURLSyntaxPart::NeedURLSyntaxHostName,
                                                                     TNeededURLSyntaxPart::NeedURLSyntaxPortNrSep,
                                                                     TNeededURLSyntaxPart::NeedURLSyntaxPortNr},
                                               text, true);
    if (folder.isEmpty() || host.isEmpty())
        return QString();
    while (folder.endsWith(u'/'))
        folder.chop(1);
    const QString path = CyURLSyntax::GetParts(TNeededURLSyntaxParts{TNeededURLSyntaxPart::NeedURLSyntaxFolders,
                                                                     TNeededURLSyntaxPart::NeedURLSyntaxFileName,
                                                                     TNeededURLSyntaxPart::NeedURLSyntaxFileExt},
                                               text, true);
    // A dot segment would climb out of the host's folder.
    for (const QStringView segment : QStringView(path).split(u'/'))
        if (segment == u".." || segment.compare(u"%2e%2e", Qt::CaseInsensitive) == 0)
            return QString();
    return folder + u'/' + CyRFC2396::Escape(host) + (path.startsWith(u'/') ? path : u'/' + path);
}

bool FrameworkFileInMemory(const Ref<IyURL> &URL, Ref<IyFileInMemory> &F) {
    F = nullptr;
    try {
        const QString framework = GetFrameworkURL(URL);
        if (framework.isEmpty())
            return false;
        const Ref<IyURL> local = CyURL::TryNew(framework);
        if (!local || !FileSystems()->FileExists(local))
            return false;
        F = New<CyFileInMemory>(URL, FileSystems()->OpenInputStream(local));
        return true;
    } catch (const std::exception &) {
        // A copy that cannot be read is simply not used.
        F = nullptr;
        return false;
    }
}

void FileSystemFileInMemory(const Ref<IyURL> &URL, Ref<IyFileInMemory> &F) {
    try {
        F = New<CyFileInMemory>(URL, FileSystems()->OpenInputStream(URL));
    } catch (const CyExceptionBase &E) {
        // The local back end takes escapes as UTF-8 only; a local name in
        // another encoding ("caf%E9.xml") is still read by the POSIX door.
        if (URL->getIsLocal())
            try {
                F = New<CyFileInMemory>(URL, OpenLocalMSXMLURL(URL->getToStr(), QString()));
                return;
            } catch (const CyExceptionBase &) {
                // The back end's message is the one to report.
            }
        F = New<CyFileInMemoryFileNotFound>(URL, GetExceptionMessage(E));
    }
}

void InstallRedirectorAsMSXMLURLOpener() { SetMSXMLURLOpener(&RedirectorOpener); }

void UninstallRedirectorAsMSXMLURLOpener() { SetMSXMLURLOpener(nullptr); }
