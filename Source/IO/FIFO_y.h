#pragma once
// The growable in-memory byte queue. Bytes already read stay in front of the
// reader as the header, so the header plus the reader region is everything
// ever written. Producers that know their size claim room, write straight to
// WriterP (re-read after every claim) and then SkipWriter.
//
// Memory layout, always in this order:
//   [0, HeaderCount)                 header: read, kept
//   [Reader, Reader + ReaderCount)   written, not yet read
//   [Writer, Writer + WriterCount)   claimed, not yet written
// Addresses stay valid only until the next claim or write.

#include "Collections/Memory_y.h"
#include "IO/Streams_y.h"

class IyFIFO : public virtual IyObject {
public:
    // Makes the writer region exactly Count bytes long; written bytes stay.
    virtual void ClaimForWriter(Int64 Count) = 0;
    virtual void SkipReader(Int64 Count) = 0;
    virtual void SkipWriter(Int64 Count) = 0;
    // Writes the whole reader region with one Write, then skips it.
    virtual void Read(const Ref<IyOutputStream> &OutputStream) = 0;
    virtual Int64 Read(void *P, Int64 Count) = 0;
    // Appends the rest of a buffered stream (claims its whole Count first).
    virtual void Write(const Ref<IyBufferedInputStream> &BufferedInputStream) = 0;
    // Appends everything the stream delivers.
    virtual void Write(const Ref<IyInputStream> &InputStream) = 0;
    virtual void Write(const void *P, Int64 Count) = 0;
    virtual void Write(uint8_t B) = 0;
    virtual uint8_t *getHeaderP() = 0;
    virtual Int64 getHeaderCount() = 0;
    virtual uint8_t *getReaderP() = 0;
    virtual Int64 getReaderCount() = 0;
    virtual uint8_t *getWriterP() = 0;
    virtual Int64 getWriterCount() = 0;
};

class CyFIFO : public CyObject, public virtual IyFIFO {
public:
    CyFIFO();

    void ClaimForWriter(Int64 Count) override;
    void SkipReader(Int64 Count) override;
    void SkipWriter(Int64 Count) override;
    void Read(const Ref<IyOutputStream> &OutputStream) override;
    Int64 Read(void *P, Int64 Count) override;
    void Write(const Ref<IyBufferedInputStream> &BufferedInputStream) override;
    void Write(const Ref<IyInputStream> &InputStream) override;
    void Write(const void *P, Int64 Count) override;
    void Write(uint8_t B) override;
    uint8_t *getHeaderP() override;
    Int64 getHeaderCount() override;
    uint8_t *getReaderP() override;
    Int64 getReaderCount() override;
    uint8_t *getWriterP() override;
    Int64 getWriterCount() override;

    // Allocated size of the block (a power of two of the claimed count).
    Int64 getCapacity() const;

private:
    void AllocateBytes(Int64 NewByteCount);
    uint8_t *P() const { return static_cast<uint8_t *>(_Memory->getP()); }

    Int64 _Count = 0;
    Ref<CyMemory> _Memory;
    Int64 _Reader = 0;
    Int64 _Writer = 0;
};
