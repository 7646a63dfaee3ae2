#pragma once
// Wrappers that give any stream more abilities:
// - CyBufferedInputStream / CyRewindableInputStream copy a whole input (or a
//   byte string) into temporary storage at construction and serve the copy;
// - CyBufferedOutputStream collects output in memory, where Seek can still
//   cut it back, and delivers it to its target on Finish (or at release);
// - CyBufferedBufferedInputStream / CyBufferedRewindableInputStream keep the
//   first 1,024 bytes of a source in memory and read the rest from it, so
//   re-reading the head never goes back to the source.

#include "IO/MemoryStreams_y.h"

#include <QByteArray>

class CyBufferedInputStream : public CyBufferedInputStreamShell {
public:
    explicit CyBufferedInputStream(const Ref<IyInputStream> &InputStream);
    explicit CyBufferedInputStream(const QByteArray &Text);
};

class CyRewindableInputStream : public CyRewindableInputStreamShell {
public:
    explicit CyRewindableInputStream(const Ref<IyInputStream> &InputStream);
    explicit CyRewindableInputStream(const QByteArray &Text);
};

class CyBufferedOutputStream : public CyObject, public virtual IyBufferedOutputStream, public virtual IyFinishable {
public:
    explicit CyBufferedOutputStream(const Ref<IyOutputStream> &OutputStream);
    ~CyBufferedOutputStream() override;

    void Write(const void *P, Int64 Count) override { _Bytes.Write(P, Count); }
    Int64 Seek(Int64 Where) override { return _Bytes.Seek(Where); }
    Int64 getCount() override { return _Bytes.getCount(); }
    // Delivers the collected bytes to the target, in blocks of 1,048,576
    // bytes (nothing when empty), and then releases the target the same way.
    void Finish() override;

private:
    TyByteCollector _Bytes;
    Ref<IyOutputStream> _OutputStream;
    TyFinishAtRelease _Release;
};

// The source must stand at its start and nobody else may read it afterwards.
class CyBufferedBufferedInputStream : public CyObject, public virtual IyBufferedInputStream {
public:
    static constexpr Int64 HeadCount = 1024;

    explicit CyBufferedBufferedInputStream(const Ref<IyBufferedInputStream> &BufferedInputStream);

    Int64 Read(void *P, Int64 Count) override;
    Int64 Seek(Int64 Where) override;
    Int64 getCount() override;
    Int64 getCountToGo() override;
    Int64 getWhere() override;

private:
    Ref<IyBufferedInputStream> _BufferedInputStream1;
    Ref<IyBufferedInputStream> _BufferedInputStream2;
};

class CyBufferedRewindableInputStream : public CyObject, public virtual IyRewindableInputStream {
public:
    explicit CyBufferedRewindableInputStream(const Ref<IyRewindableInputStream> &RewindableInputStream);

    Int64 Read(void *P, Int64 Count) override;
    void Rewind() override;

private:
    Ref<IyBufferedInputStream> _BufferedInputStream1;
    Ref<IyRewindableInputStream> _RewindableInputStream2;
};
