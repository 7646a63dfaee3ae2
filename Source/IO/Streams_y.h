#pragma once
// The five byte-stream interfaces every file, buffer and converter speaks,
// the abstract bases of streams that only read or only write, and the NIL
// streams that stand for "no stream".
//
// Contracts shared by every implementation:
// - Read returns the number of bytes delivered; 0 for a positive Count is the
//   end. A short positive result is not the end (converting streams deliver
//   one step at a time), so a reader that wants everything loops until 0.
// - Seek of an input stream clamps to [0, Count]; Seek of a buffered output
//   stream truncates to the position (it never extends).
// - Streams have no close: one that delivers at release also offers an
//   explicit finishing call, see its own header.

#include "Collections/Quintle_y.h"

class IyInputStream : public virtual IyObject {
public:
    virtual Int64 Read(void *P, Int64 Count) = 0;
};

class IyRewindableInputStream : public virtual IyInputStream {
public:
    virtual void Rewind() = 0;
};

// Not a rewindable stream: it is rewound with Seek(0).
class IyBufferedInputStream : public virtual IyInputStream {
public:
    virtual Int64 Seek(Int64 Where) = 0;
    virtual Int64 getCount() = 0;
    virtual Int64 getCountToGo() = 0;
    virtual Int64 getWhere() = 0;
};

class IyOutputStream : public virtual IyObject {
public:
    virtual void Write(const void *P, Int64 Count) = 0;
};

class IyBufferedOutputStream : public virtual IyOutputStream {
public:
    // Truncates to Where (clamped to [0, Count]) and returns the new Count.
    virtual Int64 Seek(Int64 Where) = 0;
    virtual Int64 getCount() = 0;
};

// ---------------------------------------------------------------------------
// Streams that deliver what they hold back when their last reference goes
// (string shells, buffering wrappers, encoders, atomic file output) offer
// Finish: it delivers at once and raises on failure. It runs at most once; the
// destructor delivers silently only when nobody called it.
class IyFinishable : public virtual IyObject {
public:
    virtual void Finish() = 0;
};

// Releases one reference to a stream. When it is the last one and the stream
// delivers at release, the delivery runs here first so that its failure
// reaches the caller; the reference is dropped either way. Writers call this
// where the original simply let the stream go.
void FinishIfLastReference(IyObject *Stream);
template <class T>
void ReleaseStream(Ref<T> &Stream) {
    Ref<T> s = std::move(Stream);
    if (s) FinishIfLastReference(s.get());
}

// ---------------------------------------------------------------------------
// Abstract bases of the streams that only read or only write.

class CyInputStream : public CyObject, public virtual IyInputStream {
public:
    Int64 Read(void *P, Int64 Count) override = 0;
};

class CyOutputStream : public CyObject, public virtual IyOutputStream {
public:
    void Write(const void *P, Int64 Count) override = 0;
};

// ---------------------------------------------------------------------------
// NIL streams: empty input, bottomless output.

class CyInputStreamNIL : public CyObject, public virtual IyInputStream {
public:
    Int64 Read(void *P, Int64 Count) override;
};

class CyOutputStreamNIL : public CyObject, public virtual IyOutputStream {
public:
    void Write(const void *P, Int64 Count) override;
};

class CyBufferedInputStreamNIL : public CyObject,
                                 public virtual IyRewindableInputStream,
                                 public virtual IyBufferedInputStream {
public:
    Int64 Read(void *P, Int64 Count) override;
    Int64 Seek(Int64 Where) override;
    void Rewind() override;
    Int64 getCount() override;
    Int64 getCountToGo() override;
    Int64 getWhere() override;
};

class CyRewindableInputStreamNIL : public CyObject, public virtual IyRewindableInputStream {
public:
    Int64 Read(void *P, Int64 Count) override;
    void Rewind() override;
};
