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

#include <exception>
#include <utility>

// "Finish at release", written once for every stream that delivers when its
// last reference goes. The stream keeps one as a member and calls Release
// from its destructor. The explicit finishing call, made on every normal
// path, is where failures are reported; the release is only the fallback for
// a writer that just let go, and cannot report.
//
// Release runs Finish, unless an exception raised after the stream was made is
// unwinding right now: then the data is incomplete and Abandon runs instead
// (by default nothing is delivered). What either raises is dropped.
class TyFinishAtRelease {
public:
    TyFinishAtRelease() noexcept : _UncaughtAtStart(std::uncaught_exceptions()) {}

    template <class FinishF> void Release(FinishF &&Finish) noexcept {
        Release(std::forward<FinishF>(Finish), [] {});
    }

    template <class FinishF, class AbandonF> void Release(FinishF &&Finish, AbandonF &&Abandon) noexcept {
        const bool unwinding = std::uncaught_exceptions() > _UncaughtAtStart;
        try {
            if (unwinding)
                Abandon();
            else
                Finish();
        } catch (...) {
            // A destructor cannot report; the finishing call on the normal
            // path is where a failure reaches the caller.
        }
    }

private:
    int _UncaughtAtStart;
};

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
template <class T> void ReleaseStream(Ref<T> &Stream) {
    Ref<T> s = std::move(Stream);
    if (s)
        FinishIfLastReference(s.get());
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
