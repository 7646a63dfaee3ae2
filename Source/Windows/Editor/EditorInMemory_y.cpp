/*
 * Turns an editor's text into input data and processor trees, and decides for each request whether
 * the reader gets the live text or a shared copy. The main thread streams the live document. A
 * background thread gets the busy mark when the document lock cannot be had, the live text while
 * the focus lock is set, and otherwise a stream over the cached copy of the current version. Trees
 * are built from that copy on both kinds of thread. Each request takes the document's read lock
 * first and the cache's own mutex second.
 */
#include "Windows/Editor/EditorInMemory_y.h"

#include "IO/MemoryStreams_y.h"
#include "Services/XYZ30_y.h"
#include "Windows/Editor/EditorRewindableInputStream_y.h"

#include <algorithm>
#include <cstring>

namespace {
std::mutex &OpenerMutex() {
    static std::mutex m;
    return m;
}
TyXOMInputTreeOpener &OpenerHook() {
    static TyXOMInputTreeOpener hook;
    return hook;
}
// Hands out a copy, so that the opener, which may run long, is called without OpenerMutex held.
TyXOMInputTreeOpener Opener() {
    std::lock_guard<std::mutex> guard(OpenerMutex());
    return OpenerHook();
}

// Releases a read lock taken before it at the end of the scope.
class TyReadLockScope {
public:
    // The constructor does not enter the lock. The caller must have entered it, or the destructor
    // would leave a lock that was not taken.
    explicit TyReadLockScope(IyLock *Lock) : _Lock(Lock) {}
    ~TyReadLockScope() { _Lock->LeaveReadLock(); }
    TyReadLockScope(const TyReadLockScope &) = delete;
    TyReadLockScope &operator=(const TyReadLockScope &) = delete;

private:
    IyLock *_Lock;
};
} // namespace

void SetXOMInputTreeOpener(TyXOMInputTreeOpener Opener) {
    std::lock_guard<std::mutex> guard(OpenerMutex());
    OpenerHook() = std::move(Opener);
}

// ---------------------------------------------------------------------------

CyEditorInMemory::CyEditorInMemory(const Ref<IyFiletype> &Filetype,
                                   const Ref<IyRewindableInputStream> &RewindableInputStream)
    : _Filetype(Filetype) {
    char buffer[65536];
    for (;;) {
        const Int64 n = RewindableInputStream->Read(buffer, Int64(sizeof buffer));
        // Zero and negative results both end the copy, and what was read up to then stays in _P.
        if (n <= 0)
            break;
        _P.append(buffer, qsizetype(n));
    }
    if (_Filetype)
        _Filetype->setIsStatic(false);
}

Ref<IyXMLInputData> CyEditorInMemory::CreateXMLInputData() {
    // The stream reads _P in place, without a copy. It holds a reference to this snapshot, which
    // keeps the bytes alive, and nothing changes _P after the constructor, so the pointer stays
    // valid. The class must match the calling thread because each constructor checks for its own
    // kind.
    Ref<IyRewindableInputStream> stream;
    if (CyXYZ30::IsMainThread())
        stream = New<CyEditorInMemoryRewindableInputStream__MAIN_THREAD__>(Ref<IyEditorInMemory>(this), _P.constData(),
                                                                           Int64(_P.size()));
    else
        stream = New<CyEditorInMemoryRewindableInputStream__THREAD_SAFE__>(Ref<IyEditorInMemory>(this), _P.constData(),
                                                                           Int64(_P.size()));
    return New<CyXMLInputDataFromRewindableInputStream>(_Filetype, stream);
}

Ref<IyObject> CyEditorInMemory::CreateXOMInputTree() {
    // Several readers may ask at once; the tree is built once.
    std::lock_guard<std::mutex> guard(_XOMInputTreeLock);
    // A null result is not remembered: the next call tries again, for instance once an opener has
    // been installed. The opener runs with _XOMInputTreeLock held, so it must not ask this same
    // snapshot for its tree.
    if (!_XOMInputTree) {
        const TyXOMInputTreeOpener opener = Opener();
        if (opener)
            _XOMInputTree = opener(CreateXMLInputData());
    }
    return _XOMInputTree;
}

// ---------------------------------------------------------------------------

static Int64 ReadBlock(const char *Block, Int64 BlockCount, Int64 &Where, void *P, Int64 Count) {
    // With a block of 10 bytes, Where at 8 and Count 5, n is 2 and Where becomes 10; the next call
    // returns 0, the end of the stream. A negative Count also reads nothing.
    const Int64 n = std::clamp<Int64>(Count, 0, BlockCount - Where);
    if (n > 0)
        std::memcpy(P, Block + Where, size_t(n));
    Where += n;
    return n;
}

CyEditorInMemoryRewindableInputStream__MAIN_THREAD__::CyEditorInMemoryRewindableInputStream__MAIN_THREAD__(
    const Ref<IyEditorInMemory> &EditorInMemory, const char *P, Int64 Count)
    : _EditorInMemory(EditorInMemory), _P(P), _Count(Count) {
    CyXYZ30::MUST_BE_MAIN_THREAD();
}

Int64 CyEditorInMemoryRewindableInputStream__MAIN_THREAD__::Read(void *P, Int64 Count) {
    return ReadBlock(_P, _Count, _Where, P, Count);
}

CyEditorInMemoryRewindableInputStream__THREAD_SAFE__::CyEditorInMemoryRewindableInputStream__THREAD_SAFE__(
    const Ref<IyEditorInMemory> &EditorInMemory, const char *P, Int64 Count)
    : _EditorInMemory(EditorInMemory), _P(P), _Count(Count) {
    CyXYZ30::MUST_BE_THREAD();
}

Int64 CyEditorInMemoryRewindableInputStream__THREAD_SAFE__::Read(void *P, Int64 Count) {
    CyXYZ30::Check();
    return ReadBlock(_P, _Count, _Where, P, Count);
}

bool IsXMLInputDataEditorBusy(const Ref<IyXMLInputData> &XMLInputData) {
    // Tells by the interface, not by the content, since an empty document has no bytes either.
    return XMLInputData.supports<IyXMLInputDataEditorBusy>();
}

// ---------------------------------------------------------------------------

Ref<IyEditorInMemory> TyEditorInMemoryCache::getLockEditorInMemory() {
    std::lock_guard<std::mutex> guard(_Lock);
    return _LockEditorInMemory;
}

Int64 TyEditorInMemoryCache::getLockEditorInMemoryUniqueID() {
    std::lock_guard<std::mutex> guard(_Lock);
    return _LockEditorInMemoryUniqueID;
}

static Ref<IyFiletype> FiletypeOf(const TyEditorTextSource &Source) {
    return Source.MarkupDocument->getFiletype().as<IyFiletype>();
}

Ref<IyEditorInMemory> TyEditorInMemoryCache::Current(const TyEditorTextSource &Source, bool MainThread) {
    // Held while the copy is made, so threads that ask at the same time wait and then share one
    // snapshot instead of each reading the whole document.
    std::lock_guard<std::mutex> guard(_Lock);
    const Ref<IyFiletype> filetype = FiletypeOf(Source);
    // A snapshot of version 7 is dropped once the document stands at 9. Readers that still hold it
    // keep it alive through their own references.
    if (_LockEditorInMemoryUniqueID < Source.MarkupDocument->getUniqueCurrentID())
        _LockEditorInMemory = nullptr;
    if (!_LockEditorInMemory) {
        Ref<IyRewindableInputStream> stream;
        if (MainThread)
            stream = New<CyEditorRewindableInputStream__MAIN_THREAD__>(Source.MarkupDocument, filetype);
        else
            stream = New<CyEditorRewindableInputStream__THREAD_SAFE__>(Source.MarkupDocument, Source.Lock, filetype);
        // Built before it is stored: a failure caches nothing.
        Ref<IyEditorInMemory> snapshot = New<CyEditorInMemory>(filetype, stream);
        _LockEditorInMemory = snapshot;
        // Still the version that was copied, because the caller's read lock keeps writers out in
        // between.
        _LockEditorInMemoryUniqueID = Source.MarkupDocument->getUniqueCurrentID();
    }
    return _LockEditorInMemory;
}

Ref<IyXMLInputData> TyEditorInMemoryCache::CreateXMLInputData(const TyEditorTextSource &Source) {
    if (CyXYZ30::IsMainThread()) {
        Source.Lock->EnterReadLock();
        TyReadLockScope scope(Source.Lock.get());
        const Ref<IyFiletype> filetype = FiletypeOf(Source);
        return New<CyXMLInputDataFromRewindableInputStream>(
            filetype, New<CyEditorRewindableInputStream__MAIN_THREAD__>(Source.MarkupDocument, filetype));
    }
    // A background thread does not wait for a writer here; its caller can tell this answer by
    // IsXMLInputDataEditorBusy.
    if (!Source.Lock->EnterReadLockOrSkip())
        return New<CyXMLInputDataEditorBusy>();
    TyReadLockScope scope(Source.Lock.get());
    if (_LockFocus.load()) {
        const Ref<IyFiletype> filetype = FiletypeOf(Source);
        return New<CyXMLInputDataFromRewindableInputStream>(
            filetype, New<CyEditorRewindableInputStream__THREAD_SAFE__>(Source.MarkupDocument, Source.Lock, filetype));
    }
    return Current(Source, false)->CreateXMLInputData();
}

Ref<IyObject> TyEditorInMemoryCache::CreateXOMInputTree(const TyEditorTextSource &Source) {
    const bool main = CyXYZ30::IsMainThread();
    // The main thread waits for the lock, while a background thread gives up with null. Callers
    // therefore cannot tell a busy document from a tree that could not be built.
    if (main)
        Source.Lock->EnterReadLock();
    else if (!Source.Lock->EnterReadLockOrSkip())
        return nullptr;
    TyReadLockScope scope(Source.Lock.get());
    // Current has released the cache's mutex by the time the tree is built, so a slow build does
    // not hold up other requests for the snapshot.
    return Current(Source, main)->CreateXOMInputTree();
}

Ref<IyXMLInputData> TyEditorInMemoryCache::CreateXMLInputDataWithoutContent(const TyEditorTextSource &Source) {
    // Waits for the lock on background threads too: the file type is read from the document even
    // though no text is.
    Source.Lock->EnterReadLock();
    TyReadLockScope scope(Source.Lock.get());
    return New<CyXMLInputDataFromRewindableInputStream>(FiletypeOf(Source),
                                                        New<CyAnsiStringRewindableInputStream>(QByteArray()));
}
