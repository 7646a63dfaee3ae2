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

// The bytes of a string: its UTF-16LE code units, two bytes a character.
class CyStringBufferedInputStream : public CyObject,
                                    public virtual IyRewindableInputStream,
                                    public virtual IyBufferedInputStream {
public:
    explicit CyStringBufferedInputStream(const QString &S);

    Int64 Read(void *P, Int64 Count) override { return _BufferedInputStream->Read(P, Count); }
    Int64 Seek(Int64 Where) override { return _BufferedInputStream->Seek(Where); }
    void Rewind() override { Seek(0); }
    Int64 getCount() override { return _BufferedInputStream->getCount(); }
    Int64 getCountToGo() override { return _BufferedInputStream->getCountToGo(); }
    Int64 getWhere() override { return _BufferedInputStream->getWhere(); }

private:
    Ref<IyBufferedInputStream> _BufferedInputStream;
};

class CyStringRewindableInputStream : public CyObject, public virtual IyRewindableInputStream {
public:
    explicit CyStringRewindableInputStream(const QString &S);

    Int64 Read(void *P, Int64 Count) override { return _RewindableInputStream->Read(P, Count); }
    void Rewind() override { _RewindableInputStream->Rewind(); }

private:
    Ref<IyRewindableInputStream> _RewindableInputStream;
};

// Collects bytes and, on Finish, sets the caller's string to them read as
// UTF-16LE code units (an odd final byte is dropped).
class CyStringOutputStream : public CyObject,
                             public virtual IyBufferedOutputStream,
                             public virtual IyFinishable {
public:
    explicit CyStringOutputStream(QString &S);
    ~CyStringOutputStream() override;

    void Write(const void *P, Int64 Count) override;
    Int64 Seek(Int64 Where) override { return _BufferedOutputStream->Seek(Where); }
    Int64 getCount() override { return _BufferedOutputStream->getCount(); }
    void Finish() override;

private:
    void *_P = nullptr;
    Int64 _Count = 0;
    Int64 _Size = 0;
    Ref<IyBufferedOutputStream> _BufferedOutputStream;
    QString *_SPtr;
    bool _Finished = false;
};

class CyAnsiStringBufferedInputStream : public CyObject,
                                        public virtual IyRewindableInputStream,
                                        public virtual IyBufferedInputStream {
public:
    explicit CyAnsiStringBufferedInputStream(const QByteArray &S);

    Int64 Read(void *P, Int64 Count) override { return _BufferedInputStream->Read(P, Count); }
    Int64 Seek(Int64 Where) override { return _BufferedInputStream->Seek(Where); }
    void Rewind() override { Seek(0); }
    Int64 getCount() override { return _BufferedInputStream->getCount(); }
    Int64 getCountToGo() override { return _BufferedInputStream->getCountToGo(); }
    Int64 getWhere() override { return _BufferedInputStream->getWhere(); }

private:
    Ref<IyBufferedInputStream> _BufferedInputStream;
};

class CyAnsiStringRewindableInputStream : public CyObject, public virtual IyRewindableInputStream {
public:
    explicit CyAnsiStringRewindableInputStream(const QByteArray &S);

    Int64 Read(void *P, Int64 Count) override { return _RewindableInputStream->Read(P, Count); }
    void Rewind() override { _RewindableInputStream->Rewind(); }

private:
    Ref<IyRewindableInputStream> _RewindableInputStream;
};

// Collects bytes and, on Finish, sets the caller's byte string to them.
class CyAnsiStringOutputStream : public CyObject,
                                 public virtual IyBufferedOutputStream,
                                 public virtual IyFinishable {
public:
    explicit CyAnsiStringOutputStream(QByteArray &S);
    ~CyAnsiStringOutputStream() override;

    void Write(const void *P, Int64 Count) override;
    Int64 Seek(Int64 Where) override { return _BufferedOutputStream->Seek(Where); }
    Int64 getCount() override { return _BufferedOutputStream->getCount(); }
    void Finish() override;

private:
    void *_P = nullptr;
    Int64 _Count = 0;
    Int64 _Size = 0;
    Ref<IyBufferedOutputStream> _BufferedOutputStream;
    QByteArray *_SPtr;
    bool _Finished = false;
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

    void Write(const void *P, Int64 Count) override;
    void Finish() override;

private:
    Ref<IyOutputStream> _OutputStream;
    void *_P = nullptr;
    Int64 _Count = 0;
    Int64 _Size = 0;
    QByteArray *_VarArrayPtr;
    bool _Finished = false;
};

// Raised by a write to an output stream that was already finished.
[[noreturn]] void RaiseStreamFinished();
