/*
 * Serves a bounded copy of a source's leading bytes that can be read again from the start.
 */
#pragma once
// The rewindable form of the size-limited snapshot (see
// MaxSizeBufferedInputStream_y.h).

#include "IO/MaxSizeBufferedInputStream_y.h"

class CyMaxSizeRewindableInputStream : public CyObject, public virtual IyRewindableInputStream {
public:
    CyMaxSizeRewindableInputStream(const Ref<IyInputStream> &InputStream, Int64 MaxByteCount);

    Int64 Read(void *P, Int64 Count) override { return _RewindableInputStream->Read(P, Count); }
    void Rewind() override { _RewindableInputStream->Rewind(); }

private:
    // Must stay declared before the stream, which is initialised from its address.
    QByteArray _P;
    Ref<IyRewindableInputStream> _RewindableInputStream;
};
