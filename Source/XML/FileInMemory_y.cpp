#include "XML/FileInMemory_y.h"

#include "Collections/Exception_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/RewindableInputSource_y.h"
#include "Services/XYZ30_y.h"
#include "XML/FiletypeDetector_y.h"
#include "XML/GlobalUniqueIDCreator_y.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>

namespace {

// Reads the file in memory's bytes without copying them; holding the file in
// memory keeps them alive. Each stream has its own position and belongs to
// the thread that made it; one made on a worker thread checks before every
// read whether that worker's run was stopped.
class CyFileInMemoryRewindableInputStream : public CyObject, public virtual IyRewindableInputStream {
public:
    CyFileInMemoryRewindableInputStream(const Ref<IyFileInMemory> &FileInMemory, const QByteArray &Bytes, bool CheckRun)
        : _FileInMemory(FileInMemory), _P(Bytes.constData()), _Count(Bytes.size()), _CheckRun(CheckRun) {}

    Int64 Read(void *P, Int64 Count) override {
        if (_CheckRun)
            CyXYZ30::Check_HACK_NO_THREAD_CHECK_ONLY_RESOLVER_();
        const Int64 n = std::clamp<Int64>(Count, 0, _Count - _Where);
        if (n > 0) {
            std::memcpy(P, _P + _Where, size_t(n));
            _Where += n;
        }
        return n;
    }
    void Rewind() override { _Where = 0; }

private:
    Ref<IyFileInMemory> _FileInMemory;
    const char *_P;
    Int64 _Count;
    Int64 _Where = 0;
    bool _CheckRun;
};

// Reads straight into the block that keeps the bytes, sized once from a
// stream that knows how much is left, else grown by halves and more: a
// chunk read elsewhere and appended would copy every byte a second time.
QByteArray ReadAll(const Ref<IyInputStream> &Stream) {
    constexpr qsizetype cChunk = 65536;
    QByteArray r;
    if (const Ref<IyBufferedInputStream> buffered = Stream.as<IyBufferedInputStream>()) {
        const Int64 toGo = buffered->getCountToGo();
        if (toGo > 0 && toGo < Int64(std::numeric_limits<qsizetype>::max() / 2))
            r.resize(qsizetype(toGo) + 1); // the one more shows the end without another block
    }
    qsizetype count = 0;
    for (;;) {
        if (r.size() - count < cChunk / 4)
            r.resize(std::max(count + cChunk, r.size() + r.size() / 2));
        const Int64 n = Stream->Read(r.data() + count, Int64(r.size() - count));
        if (n <= 0)
            break;
        count += qsizetype(n);
    }
    r.truncate(count);
    if (r.capacity() - count > count / 8)
        r.squeeze();
    return r;
}

Ref<IyFiletype> Detect(const Ref<IyURL> &URL, const QByteArray &Bytes) {
    return CyFiletypeDetector::DetectInEncodedFull(
        New<CyRewindableInputSource>(URL, true, New<CyAnsiStringRewindableInputStream>(Bytes), QString()));
}

std::mutex &OpenerLock() {
    static std::mutex m;
    return m;
}

TyFileInMemoryXOMInputTreeOpener &Opener() {
    static TyFileInMemoryXOMInputTreeOpener opener;
    return opener;
}

[[noreturn]] void RaiseNotFound(const QString &Message) {
    QuintleFileNotFoundException e(0);
    e.setMessage(Message);
    throw e;
}

} // namespace

CyFileInMemory::CyFileInMemory(const Ref<IyFiletype> &Filetype, const Ref<IyInputStream> &Stream)
    : _URL(Filetype->getURL()), _Filetype(Filetype), _Bytes(ReadAll(Stream)), _GlobalUniqueID(CreateGlobalUniqueID()) {
    _Filetype->setIsStatic(true);
}

CyFileInMemory::CyFileInMemory(const Ref<IyURL> &URL, const Ref<IyInputStream> &Stream)
    : CyFileInMemory(URL, ReadAll(Stream)) {}

CyFileInMemory::CyFileInMemory(const Ref<IyURL> &URL, const QByteArray &Bytes)
    : _URL(URL), _Filetype(Detect(URL, Bytes)), _Bytes(Bytes), _GlobalUniqueID(CreateGlobalUniqueID()) {
    _Filetype->setIsStatic(true);
}

Ref<IyRewindableInputStream> CyFileInMemory::CreateRewindableInputStream() {
    return New<CyFileInMemoryRewindableInputStream>(Ref<IyFileInMemory>(this), _Bytes, !CyXYZ30::IsMainThread());
}

Ref<IyXMLInputData> CyFileInMemory::CreateXMLInputData() {
    return New<CyXMLInputDataFromRewindableInputStream>(_Filetype, CreateRewindableInputStream());
}

Ref<IyObject> CyFileInMemory::CreateXOMInputTree() {
    std::lock_guard<std::mutex> lock(_XOMInputTreeLock);
    if (!_XOMInputTreeBuilt) {
        const TyFileInMemoryXOMInputTreeOpener opener = FileInMemoryXOMInputTreeOpener();
        if (!opener.Open)
            return nullptr;
        // A build that raises is tried again on the next call.
        _XOMInputTree = opener.Open(CreateXMLInputData());
        _XOMInputTreeBuilt = true;
    }
    return _XOMInputTree;
}

void SetFileInMemoryXOMInputTreeOpener(TyFileInMemoryXOMInputTreeOpener Opener) {
    std::lock_guard<std::mutex> lock(OpenerLock());
    ::Opener() = std::move(Opener);
}

TyFileInMemoryXOMInputTreeOpener FileInMemoryXOMInputTreeOpener() {
    std::lock_guard<std::mutex> lock(OpenerLock());
    return Opener();
}

CyFileInMemoryFileNotFound::CyFileInMemoryFileNotFound(const Ref<IyURL> &URL, const QString &ExceptionMessage)
    : _URL(URL), _ExceptionMessage(ExceptionMessage), _GlobalUniqueID(CreateGlobalUniqueID()) {}

Ref<IyRewindableInputStream> CyFileInMemoryFileNotFound::CreateRewindableInputStream() {
    RaiseNotFound(_ExceptionMessage);
}

Ref<IyXMLInputData> CyFileInMemoryFileNotFound::CreateXMLInputData() { RaiseNotFound(_ExceptionMessage); }

Ref<IyObject> CyFileInMemoryFileNotFound::CreateXOMInputTree() { RaiseNotFound(_ExceptionMessage); }
