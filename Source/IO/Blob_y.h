#pragma once
// A byte container written once through an output stream and read any
// number of times through fresh input streams. CyBlob keeps its first
// 100,000 bytes in memory and the rest in a temporary file; the
// single-medium blobs serve as its parts and can be used alone.

#include "IO/FIFO_y.h"
#include "IO/TemporaryFile_y.h"

class IyBlob : public virtual IyObject {
public:
    virtual Ref<IyBufferedInputStream> CreateBufferedInputStream() = 0;
    virtual Ref<IyInputStream> CreateInputStream() = 0;
    virtual Ref<IyRewindableInputStream> CreateRewindableInputStream() = 0;
    virtual Ref<IyOutputStream> CreateOutputStream() = 0;
};

class CyBlob : public CyObject, public virtual IyBlob {
public:
    static constexpr Int64 MemoryCount = 100000;

    CyBlob();
    // Filled from the stream to its end before the constructor returns.
    explicit CyBlob(const Ref<IyInputStream> &InputStream);
    // Its content is the FIFO's unread bytes, read live and never taken.
    explicit CyBlob(const Ref<IyFIFO> &FIFO);

    Ref<IyBufferedInputStream> CreateBufferedInputStream() override;
    Ref<IyInputStream> CreateInputStream() override;
    Ref<IyRewindableInputStream> CreateRewindableInputStream() override;
    // A new output stream replaces the content: the memory part restarts and
    // the file part is dropped, so no old bytes trail a shorter new content.
    Ref<IyOutputStream> CreateOutputStream() override;

    // Whether any bytes went to the file part.
    bool getHasTemporaryFile();

private:
    Ref<IyBlob> _BlobByMemory;
    Ref<IyBlob> _BlobByTemporaryFile;
};

class CyBlobByMemory : public CyObject, public virtual IyBlob {
public:
    CyBlobByMemory() = default;
    explicit CyBlobByMemory(const Ref<IyInputStream> &InputStream);
    ~CyBlobByMemory() override;

    // Each input stream reads its own copy of the bytes.
    Ref<IyBufferedInputStream> CreateBufferedInputStream() override;
    Ref<IyInputStream> CreateInputStream() override;
    Ref<IyRewindableInputStream> CreateRewindableInputStream() override;
    // Drops the bytes held and collects new ones (capacity doubling).
    Ref<IyOutputStream> CreateOutputStream() override;

private:
    void *_Data = nullptr;
    Int64 _DataCount = 0;
    Int64 _DataSize = 0;
};

class CyBlobByFIFO : public CyObject, public virtual IyBlob {
public:
    explicit CyBlobByFIFO(const Ref<IyFIFO> &FIFO) : _FIFO(FIFO) {}

    Ref<IyBufferedInputStream> CreateBufferedInputStream() override;
    // This one takes the bytes it reads from the FIFO.
    Ref<IyInputStream> CreateInputStream() override;
    Ref<IyRewindableInputStream> CreateRewindableInputStream() override;
    // Appends to the FIFO.
    Ref<IyOutputStream> CreateOutputStream() override;

private:
    Ref<IyFIFO> _FIFO;
};

// The temporary file is made on first use; it is deleted with the object.
class CyBlobByTemporaryFile : public CyObject, public virtual IyBlob {
public:
    CyBlobByTemporaryFile() = default;
    explicit CyBlobByTemporaryFile(const Ref<IyInputStream> &InputStream);

    Ref<IyBufferedInputStream> CreateBufferedInputStream() override;
    Ref<IyInputStream> CreateInputStream() override;
    Ref<IyRewindableInputStream> CreateRewindableInputStream() override;
    Ref<IyOutputStream> CreateOutputStream() override;

    bool getHasTemporaryFile() const { return bool(_TemporaryFile); }

private:
    Ref<IyTemporaryFile> TemporaryFile();

    Ref<IyTemporaryFile> _TemporaryFile;
};

// The blob's input streams: the memory part's bytes, then the file part's.
class CyBlobBufferedInputStream : public CyObject,
                                  public virtual IyRewindableInputStream,
                                  public virtual IyBufferedInputStream {
public:
    CyBlobBufferedInputStream(const Ref<IyBlob> &BlobByMemory, const Ref<IyBlob> &BlobByTemporaryFile);

    Int64 Read(void *P, Int64 Count) override;
    Int64 Seek(Int64 Where) override;
    void Rewind() override;
    Int64 getCount() override;
    Int64 getCountToGo() override;
    Int64 getWhere() override;

private:
    Ref<IyBufferedInputStream> _MemoryBufferedInputStream;
    Ref<IyBufferedInputStream> _TemporaryFileBufferedInputStream;
};

// The blob's output stream: the first 100,000 bytes to the memory part, the
// rest to the file part; each part's stream is taken when a byte goes to it.
// Finish completes the file part's file.
class CyBlobOutputStream : public CyObject, public virtual IyOutputStream, public virtual IyFinishable {
public:
    CyBlobOutputStream(const Ref<IyBlob> &BlobByMemory, const Ref<IyBlob> &BlobByTemporaryFile);
    ~CyBlobOutputStream() override;

    void Write(const void *P, Int64 Count) override;
    void Finish() override;

private:
    Ref<IyBlob> _BlobByMemory;
    Ref<IyOutputStream> _BlobByMemoryOutputStream;
    Int64 _BlobByMemoryOutputStreamWhere = 0;
    Ref<IyBlob> _BlobByTemporaryFile;
    Ref<IyOutputStream> _BlobByTemporaryFileOutputStream;
    bool _Finished = false;
    TyFinishAtRelease _Release;
};
