#pragma once
// Streams over values in hand: a copied block of memory, a growable block
// owned by the caller, UTF-16 strings, byte strings and byte-array values.
// The output shells fill the caller's variable once, on Finish (or silently
// when their last reference goes); the variable is untouched before that.

#include "IO/Streams_y.h"

#include <QByteArray>
#include <QString>

// Input stream over its own copy of the bytes.
class CyMemoryInputStream : public CyObject,
                            public virtual IyRewindableInputStream,
                            public virtual IyBufferedInputStream {
public:
    CyMemoryInputStream(const void *P, Int64 Count);
    // Shares the array's bytes (Qt's copy-on-write keeps them unchanged).
    explicit CyMemoryInputStream(const QByteArray &Bytes);

    Int64 Read(void *P, Int64 Count) override;
    Int64 Seek(Int64 Where) override;
    void Rewind() override { Seek(0); }
    Int64 getCount() override { return _Bytes.size(); }
    Int64 getCountToGo() override { return _Bytes.size() - _Where; }
    Int64 getWhere() override { return _Where; }

private:
    QByteArray _Bytes;
    Int64 _Where = 0;
};

// Writes into a block the caller owns through three variables (address,
// count, capacity), which it resets to null, 0 and 0 at construction. The
// capacity doubles from 1; the caller frees the block with std::free.
class CyMemoryOutputStream : public CyObject, public virtual IyBufferedOutputStream {
public:
    CyMemoryOutputStream(void *&P, Int64 &Count, Int64 &Size);

    void Write(const void *P, Int64 Count) override;
    Int64 Seek(Int64 Where) override;
    Int64 getCount() override { return *_CountPtr; }

private:
    void **_PPtr;
    Int64 *_CountPtr;
    Int64 *_SizePtr;
};

// Bases of the input shells here and in BufferedStreams_y.h: each makes the
// stream it serves at construction and passes every call on to it.
class CyBufferedInputStreamShell : public CyObject,
                                   public virtual IyRewindableInputStream,
                                   public virtual IyBufferedInputStream {
public:
    Int64 Read(void *P, Int64 Count) override { return _BufferedInputStream->Read(P, Count); }
    Int64 Seek(Int64 Where) override { return _BufferedInputStream->Seek(Where); }
    void Rewind() override { Seek(0); }
    Int64 getCount() override { return _BufferedInputStream->getCount(); }
    Int64 getCountToGo() override { return _BufferedInputStream->getCountToGo(); }
    Int64 getWhere() override { return _BufferedInputStream->getWhere(); }

protected:
    explicit CyBufferedInputStreamShell(const Ref<IyBufferedInputStream> &BufferedInputStream)
        : _BufferedInputStream(BufferedInputStream) {}

private:
    Ref<IyBufferedInputStream> _BufferedInputStream;
};

class CyRewindableInputStreamShell : public CyObject, public virtual IyRewindableInputStream {
public:
    Int64 Read(void *P, Int64 Count) override { return _RewindableInputStream->Read(P, Count); }
    void Rewind() override { _RewindableInputStream->Rewind(); }

protected:
    explicit CyRewindableInputStreamShell(const Ref<IyRewindableInputStream> &RewindableInputStream)
        : _RewindableInputStream(RewindableInputStream) {}

private:
    Ref<IyRewindableInputStream> _RewindableInputStream;
};

// The growing block an output shell collects its bytes in until its Finish
// hands them on; a Write after that raises. The block is freed at the end.
class TyByteCollector {
public:
    TyByteCollector();
    ~TyByteCollector();
    TyByteCollector(const TyByteCollector &) = delete;
    TyByteCollector &operator=(const TyByteCollector &) = delete;

    void Write(const void *P, Int64 Count);
    Int64 Seek(Int64 Where) { return _BufferedOutputStream->Seek(Where); }
    Int64 getCount() { return _BufferedOutputStream->getCount(); }
    // True on the first call only: the caller then hands the bytes on.
    bool BeginFinish();
    const void *getData() const { return _P; }
    Int64 getDataCount() const { return _Count; }
    // Frees the block early, once its bytes were handed on.
    void FreeData();

private:
    void *_P = nullptr;
    Int64 _Count = 0;
    Int64 _Size = 0;
    Ref<IyBufferedOutputStream> _BufferedOutputStream;
    bool _Finished = false;
};

// The bytes of a string: its UTF-16LE code units, two bytes a character.
class CyStringBufferedInputStream : public CyBufferedInputStreamShell {
public:
    explicit CyStringBufferedInputStream(const QString &S);
};

class CyStringRewindableInputStream : public CyRewindableInputStreamShell {
public:
    explicit CyStringRewindableInputStream(const QString &S);
};

// Collects bytes and, on Finish, sets the caller's string to them read as
// UTF-16LE code units (an odd final byte is dropped).
class CyStringOutputStream : public CyObject, public virtual IyBufferedOutputStream, public virtual IyFinishable {
public:
    explicit CyStringOutputStream(QString &S);
    ~CyStringOutputStream() override;

    void Write(const void *P, Int64 Count) override { _Bytes.Write(P, Count); }
    Int64 Seek(Int64 Where) override { return _Bytes.Seek(Where); }
    Int64 getCount() override { return _Bytes.getCount(); }
    void Finish() override;

private:
    TyByteCollector _Bytes;
    QString *_SPtr;
    TyFinishAtRelease _Release;
};

class CyAnsiStringBufferedInputStream : public CyBufferedInputStreamShell {
public:
    explicit CyAnsiStringBufferedInputStream(const QByteArray &S);
};

class CyAnsiStringRewindableInputStream : public CyRewindableInputStreamShell {
public:
    explicit CyAnsiStringRewindableInputStream(const QByteArray &S);
};

// Collects bytes and, on Finish, sets the caller's byte string to them.
class CyAnsiStringOutputStream : public CyObject, public virtual IyBufferedOutputStream, public virtual IyFinishable {
public:
    explicit CyAnsiStringOutputStream(QByteArray &S);
    ~CyAnsiStringOutputStream() override;

    void Write(const void *P, Int64 Count) override { _Bytes.Write(P, Count); }
    Int64 Seek(Int64 Where) override { return _Bytes.Seek(Where); }
    Int64 getCount() override { return _Bytes.getCount(); }
    void Finish() override;

private:
    TyByteCollector _Bytes;
    QByteArray *_SPtr;
    TyFinishAtRelease _Release;
};

// The byte-array value streams: where the original exchanged OLE byte arrays
// with components, these exchange QByteArray values. The input shells keep
// their own (shared) copy of the value and read its bytes in place.
class CyOleVariantBufferedInputStream : public CyObject, public virtual IyBufferedInputStream {
public:
    explicit CyOleVariantBufferedInputStream(const QByteArray &VarArray);

    Int64 Read(void *P, Int64 Count) override { return _BufferedInputStream->Read(P, Count); }
    Int64 Seek(Int64 Where) override { return _BufferedInputStream->Seek(Where); }
    Int64 getCount() override { return _BufferedInputStream->getCount(); }
    Int64 getCountToGo() override { return _BufferedInputStream->getCountToGo(); }
    Int64 getWhere() override { return _BufferedInputStream->getWhere(); }

private:
    const QByteArray _VarArray;
    Ref<IyBufferedInputStream> _BufferedInputStream;
};

class CyOleVariantRewindableInputStream : public CyObject, public virtual IyRewindableInputStream {
public:
    explicit CyOleVariantRewindableInputStream(const QByteArray &VarArray);

    Int64 Read(void *P, Int64 Count) override { return _RewindableInputStream->Read(P, Count); }
    void Rewind() override { _RewindableInputStream->Rewind(); }

private:
    const QByteArray _VarArray;
    Ref<IyRewindableInputStream> _RewindableInputStream;
};

// Collects bytes and, on Finish, assigns them to the caller's value (an empty
// array when nothing was written).
class CyOleVariantOutputStream : public CyObject, public virtual IyOutputStream, public virtual IyFinishable {
public:
    explicit CyOleVariantOutputStream(QByteArray &VarArray);
    ~CyOleVariantOutputStream() override;

    void Write(const void *P, Int64 Count) override { _Bytes.Write(P, Count); }
    void Finish() override;

private:
    TyByteCollector _Bytes;
    QByteArray *_VarArrayPtr;
    TyFinishAtRelease _Release;
};

// Raised by a write to an output stream that was already finished.
[[noreturn]] void RaiseStreamFinished();
