#pragma once
// One object that is an output stream and a seekable, rewindable input
// stream with a single position, like an open file: write, Seek(0), read.
// The first 100,000 bytes stay in memory, the rest go to an unnamed temporary
// file that disappears when it is closed.

#include "IO/Streams_y.h"
#include "Platform/Shell/LocalFile_y.h"

#include <vector>

class IyTemporaryStorage : public virtual IyObject {
public:
    virtual Int64 Read(void *P, Int64 Count) = 0;
    virtual void Write(const void *P, Int64 Count) = 0;
    virtual void Rewind() = 0;
    virtual Int64 Seek(Int64 Where) = 0;
    virtual Int64 getCount() = 0;
    virtual Int64 getCountToGo() = 0;
    virtual Int64 getWhere() = 0;
};

class CyTemporaryStorage : public CyObject,
                           public virtual IyTemporaryStorage,
                           public virtual IyRewindableInputStream,
                           public virtual IyOutputStream,
                           public virtual IyBufferedInputStream {
public:
    static constexpr Int64 MemoryCount = 100000;

    CyTemporaryStorage();

    Int64 Read(void *P, Int64 Count) override;
    void Write(const void *P, Int64 Count) override;
    void Rewind() override { Seek(0); }
    Int64 Seek(Int64 Where) override;
    Int64 getCount() override;
    Int64 getCountToGo() override { return getCount() - getWhere(); }
    Int64 getWhere() override;

    // Whether bytes beyond the memory part went to a temporary file.
    bool getHasTemporaryFile();

private:
    Ref<IyTemporaryStorage> _TemporaryStorageByMemory;
    Ref<IyTemporaryStorage> _TemporaryStorageByTemporaryFile;
};

class CyTemporaryStorageByMemory : public CyObject,
                                   public virtual IyTemporaryStorage,
                                   public virtual IyOutputStream,
                                   public virtual IyBufferedInputStream {
public:
    Int64 Read(void *P, Int64 Count) override;
    // Ends the content at the end of the bytes written.
    void Write(const void *P, Int64 Count) override;
    void Rewind() override { Seek(0); }
    Int64 Seek(Int64 Where) override;
    Int64 getCount() override { return Int64(_P.size()); }
    Int64 getCountToGo() override { return getCount() - _Where; }
    Int64 getWhere() override { return _Where; }

private:
    std::vector<uint8_t> _P;
    Int64 _Where = 0;
};

// An unnamed file in the temporary folder (O_TMPFILE where the file system
// has it, else a file unlinked at once), open read-write for this user only,
// gone when the handle closes. Raises when the folder can hold none.
TyFileHandle OpenUnnamedTemporaryFile();

// An unnamed temporary file (OpenUnnamedTemporaryFile) opened by this
// process only; the file's own position is the storage's position. Writing inside the
// file overwrites and never shortens it.
class CyTemporaryStorageByTemporaryFile : public CyObject,
                                          public virtual IyTemporaryStorage,
                                          public virtual IyOutputStream,
                                          public virtual IyBufferedInputStream {
public:
    CyTemporaryStorageByTemporaryFile();
    ~CyTemporaryStorageByTemporaryFile() override;

    Int64 Read(void *P, Int64 Count) override;
    void Write(const void *P, Int64 Count) override;
    void Rewind() override { Seek(0); }
    Int64 Seek(Int64 Where) override;
    Int64 getCount() override;
    Int64 getCountToGo() override { return getCount() - getWhere(); }
    Int64 getWhere() override;

private:
    TyFileHandle _File;
};
