#pragma once
// A seekable, rewindable input stream over memory that belongs to the caller,
// who keeps it alive and unchanged while the stream lives.

#include "IO/Streams_y.h"

class CyMemoryInputStream2 : public CyObject,
                             public virtual IyRewindableInputStream,
                             public virtual IyBufferedInputStream {
public:
    CyMemoryInputStream2(const void *P, Int64 Count);

    Int64 Read(void *P, Int64 Count) override;
    Int64 Seek(Int64 Where) override;
    void Rewind() override;
    Int64 getCount() override { return _Count; }
    Int64 getCountToGo() override { return _Count - _Where; }
    Int64 getWhere() override { return _Where; }

private:
    const uint8_t *_P;
    Int64 _Count;
    Int64 _Where = 0;
};
