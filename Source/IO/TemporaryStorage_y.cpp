/*
 * Keeps temporary content that can be read, written and repositioned, in memory up to MemoryCount
 * and beyond that in an unnamed file. CyTemporaryStorage chains two parts: the second holds bytes
 * only while the first is full, and its position leaves 0 only when the first stands at its end.
 * This is why counts and positions can simply be added. Write chooses the kind of the second part,
 * and Seek restores the position rule.
 */
#include "IO/TemporaryStorage_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/AtomicOutputStream18_y.h"
#include "IO/TemporaryFile_y.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// ---------------------------------------------------------------------------

Int64 CyTemporaryStorageByMemory::Read(void *P, Int64 Count) {
    // A negative Count becomes 0, and a large one is cut to what is left.
    const Int64 n = std::clamp<Int64>(Count, 0, getCountToGo());
    if (n > 0) {
        std::memcpy(P, _P.data() + _Where, size_t(n));
        _Where += n;
    }
    return n;
}

void CyTemporaryStorageByMemory::Write(const void *P, Int64 Count) {
    if (Count <= 0)
        return;
    // Resizing cuts as well as grows: with 10 bytes held and position 4, writing 3 leaves 7 bytes.
    // The data pointer is fetched afterwards because resizing may move the storage.
    _P.resize(size_t(_Where + Count));
    std::memcpy(_P.data() + _Where, P, size_t(Count));
    _Where += Count;
}

Int64 CyTemporaryStorageByMemory::Seek(Int64 Where) {
    _Where = std::clamp<Int64>(Where, 0, getCount());
    return _Where;
}

// ---------------------------------------------------------------------------

// Both ways make the file readable by this user only from the start.
TyFileHandle OpenUnnamedTemporaryFile() {
    const QByteArray folder = LocalFileName(TemporaryFolder());
    TyFileHandle fd(::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (fd)
        return fd;
    // Not every file system knows O_TMPFILE: make a named file and unlink it
    // at once, so it is gone when the handle closes.
    QByteArray name = LocalFileName(QDir(TemporaryFolder()).filePath(QStringLiteral("tarnwick-XXXXXX")));
    // Replaces the X characters in name with the real ones, so the unlink below removes the right
    // file.
    fd.Reset(::mkostemp(name.data(), O_CLOEXEC));
    if (!fd)
        RaiseLocalFileError(errno,
                            RESOURCE_STRING("TemporaryStorage_y", "Cannot create a temporary file in \"%s\". %s"),
                            TemporaryFolder());
    ::unlink(name.constData());
    return fd;
}

CyTemporaryStorageByTemporaryFile::CyTemporaryStorageByTemporaryFile() : _File(OpenUnnamedTemporaryFile()) {}

CyTemporaryStorageByTemporaryFile::~CyTemporaryStorageByTemporaryFile() = default;

Int64 CyTemporaryStorageByTemporaryFile::Read(void *P, Int64 Count) {
    // Reading starts at the handle's own offset, which Write and Seek share; no separate position
    // is kept.
    return Count > 0 ? ReadFileHandle(_File.Get(), P, Count) : 0;
}

void CyTemporaryStorageByTemporaryFile::Write(const void *P, Int64 Count) {
    if (Count > 0)
        WriteFileFully(_File.Get(), P, Count);
}

Int64 CyTemporaryStorageByTemporaryFile::Seek(Int64 Where) {
    // lseek itself allows offsets past the end, and a later write would then leave a gap; the
    // clamp prevents that.
    const off_t w = ::lseek(_File.Get(), off_t(std::clamp<Int64>(Where, 0, getCount())), SEEK_SET);
    if (w < 0)
        RaiseLastOSError();
    return w;
}

Int64 CyTemporaryStorageByTemporaryFile::getCount() {
    struct stat st;
    CheckOSResult(::fstat(_File.Get(), &st));
    return st.st_size;
}

Int64 CyTemporaryStorageByTemporaryFile::getWhere() {
    // Moving by 0 from the current offset only reports it.
    const off_t w = ::lseek(_File.Get(), 0, SEEK_CUR);
    if (w < 0)
        RaiseLastOSError();
    return w;
}

// ---------------------------------------------------------------------------

CyTemporaryStorage::CyTemporaryStorage()
    : _TemporaryStorageByMemory(New<CyTemporaryStorageByMemory>()),
      _TemporaryStorageByTemporaryFile(New<CyTemporaryStorageByMemory>()) {}

void CyTemporaryStorage::Write(const void *P, Int64 Count) {
    if (Count <= 0)
        return;
    // The share that still fits in memory. With a limit of 100 and position 90, writing 25 bytes
    // puts 10 in memory and 15 in a new file; writing 5 stays in memory and empties the second
    // part.
    const Int64 a = std::clamp<Int64>(MemoryCount - _TemporaryStorageByMemory->getWhere(), 0, Count);
    if (a != 0) {
        // A write that starts in the memory part ends the whole content at
        // its own end: the second part starts afresh.
        if (Count - a != 0)
            _TemporaryStorageByTemporaryFile = New<CyTemporaryStorageByTemporaryFile>();
        else
            _TemporaryStorageByTemporaryFile = New<CyTemporaryStorageByMemory>();
        _TemporaryStorageByMemory->Write(P, a);
    } else if (_TemporaryStorageByTemporaryFile.supports<CyTemporaryStorageByMemory>()) {
        // A write that starts right at the limit (the previous one ended
        // there) spills to a file too, so memory use stays bounded.
        _TemporaryStorageByTemporaryFile = New<CyTemporaryStorageByTemporaryFile>();
    }
    if (Count - a != 0)
        _TemporaryStorageByTemporaryFile->Write(static_cast<const uint8_t *>(P) + a, Count - a);
}

Int64 CyTemporaryStorage::Read(void *P, Int64 Count) {
    if (Count <= 0)
        return 0;
    const Int64 a = std::min(Count, _TemporaryStorageByMemory->getCountToGo());
    // The memory part delivers exactly a bytes, so the second part continues at offset a. When a
    // equals Count, it is asked for 0 bytes.
    const Int64 b = _TemporaryStorageByMemory->Read(P, a);
    return b + _TemporaryStorageByTemporaryFile->Read(static_cast<uint8_t *>(P) + a, Count - a);
}

Int64 CyTemporaryStorage::Seek(Int64 Where) {
    const Int64 a = std::clamp<Int64>(Where, 0, getCount());
    // The memory part stops at its own end and the second takes the rest. With 100 bytes in memory
    // and 50 after them, Seek(120) gives 100 and 20, while Seek(30) gives 30 and puts the second
    // part back to 0.
    const Int64 m = _TemporaryStorageByMemory->Seek(a);
    return m + _TemporaryStorageByTemporaryFile->Seek(a - m);
}

Int64 CyTemporaryStorage::getCount() {
    return _TemporaryStorageByMemory->getCount() + _TemporaryStorageByTemporaryFile->getCount();
}

Int64 CyTemporaryStorage::getWhere() {
    return _TemporaryStorageByMemory->getWhere() + _TemporaryStorageByTemporaryFile->getWhere();
}

bool CyTemporaryStorage::getHasTemporaryFile() {
    // The kind of the second part is the only record of a spill, so a later write that fits wholly
    // in memory turns this false again.
    return _TemporaryStorageByTemporaryFile.supports<CyTemporaryStorageByTemporaryFile>();
}
