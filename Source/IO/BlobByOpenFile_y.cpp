/*
 * Serves an already opened file as a read-only blob. The size is taken from the handle once, at
 * construction, and goes with the shared handle to each new input stream. A stream keeps only a
 * position of its own, so the handle lives until the blob and its last stream are gone.
 */
#include "IO/BlobByOpenFile_y.h"

#include "Platform/Shell/LocalFile_y.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One reader with a place of its own: pread leaves the handle's shared
// offset alone, so the readers of one handle never disturb each other.
class CyOpenFileInputStream : public CyObject,
                              public virtual IyRewindableInputStream,
                              public virtual IyBufferedInputStream {
public:
    CyOpenFileInputStream(std::shared_ptr<const TyFileHandle> File, Int64 Count)
        : _File(std::move(File)), _Count(Count) {}

    Int64 Read(void *P, Int64 Count) override {
        // Bounded by the size taken at construction, so bytes appended to the file later are not
        // read. With a size of 100 and the position at 90, a request for 30 becomes 10.
        Count = std::min(Count, _Count - _Where);
        Int64 done = 0;
        while (done < Count) {
            const ssize_t n = ::pread(_File->Get(), static_cast<uint8_t *>(P) + done,
                                      size_t(std::min<Int64>(Count - done, 1 << 30)), off_t(_Where + done));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                RaiseLocalError(errno);
            }
            if (n == 0)
                break; // cut short in place since: the end comes early
            done += n;
        }
        // Moved only after the loop, so an error raised midway leaves the position where the read
        // began.
        _Where += done;
        return done;
    }
    // Keeping the position within 0 to _Count means getCountToGo never turns negative.
    Int64 Seek(Int64 Where) override { return _Where = std::clamp<Int64>(Where, 0, _Count); }
    void Rewind() override { _Where = 0; }
    Int64 getCount() override { return _Count; }
    Int64 getCountToGo() override { return _Count - _Where; }
    Int64 getWhere() override { return _Where; }

private:
    const std::shared_ptr<const TyFileHandle> _File;
    const Int64 _Count;
    Int64 _Where = 0;
};

} // namespace

CyBlobByOpenFile::CyBlobByOpenFile(TyFileHandle File) : _File(std::make_shared<const TyFileHandle>(std::move(File))) {
    struct stat st {};
    if (::fstat(_File->Get(), &st) != 0)
        RaiseLocalError(errno);
    _Count = st.st_size;
}

Ref<IyBufferedInputStream> CyBlobByOpenFile::CreateBufferedInputStream() {
    return New<CyOpenFileInputStream>(_File, _Count);
}

Ref<IyInputStream> CyBlobByOpenFile::CreateInputStream() { return New<CyOpenFileInputStream>(_File, _Count); }

Ref<IyRewindableInputStream> CyBlobByOpenFile::CreateRewindableInputStream() {
    return New<CyOpenFileInputStream>(_File, _Count);
}

Ref<IyOutputStream> CyBlobByOpenFile::CreateOutputStream() { throw CyShouldNeverHappenException(); }
