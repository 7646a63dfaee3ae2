#include "XML/FileInMemory_y.h"

#include "Collections/Exception_y.h"
#include "XML/GlobalUniqueIDCreator_y.h"

#include <cstring>

namespace {

// Reads the file in memory's bytes without copying them; holding the file in
// memory keeps them alive. Each stream has its own position.
class CyFileInMemoryRewindableInputStream : public CyObject, public virtual IyRewindableInputStream {
public:
    CyFileInMemoryRewindableInputStream(const Ref<IyFileInMemory> &FileInMemory, const QByteArray &Bytes)
        : _FileInMemory(FileInMemory), _P(Bytes.constData()), _Count(Bytes.size()) {}

    Int64 Read(void *P, Int64 Count) override {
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
};

QByteArray ReadAll(const Ref<IyInputStream> &Stream) {
    QByteArray r;
    char buffer[65536];
    for (;;) {
        const Int64 n = Stream->Read(buffer, sizeof buffer);
        if (n <= 0)
            break;
        r.append(buffer, qsizetype(n));
    }
    return r;
}

} // namespace

CyFileInMemory::CyFileInMemory(const Ref<IyURL> &URL, const Ref<IyInputStream> &Stream)
    : CyFileInMemory(URL, ReadAll(Stream)) {}

CyFileInMemory::CyFileInMemory(const Ref<IyURL> &URL, const QByteArray &Bytes)
    : _URL(URL), _Bytes(Bytes), _GlobalUniqueID(CreateGlobalUniqueID()) {}

Ref<IyRewindableInputStream> CyFileInMemory::CreateRewindableInputStream() {
    return New<CyFileInMemoryRewindableInputStream>(Ref<IyFileInMemory>(this), _Bytes);
}

CyFileInMemoryFileNotFound::CyFileInMemoryFileNotFound(const Ref<IyURL> &URL, const QString &ExceptionMessage)
    : _URL(URL), _ExceptionMessage(ExceptionMessage), _GlobalUniqueID(CreateGlobalUniqueID()) {}

Ref<IyRewindableInputStream> CyFileInMemoryFileNotFound::CreateRewindableInputStream() {
    QuintleFileNotFoundException e(0);
    e.setMessage(_ExceptionMessage);
    throw e;
}
