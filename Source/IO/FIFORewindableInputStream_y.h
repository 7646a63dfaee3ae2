#pragma once
// A rewindable view of a FIFO's unread bytes that does not take them.

#include "IO/FIFO_y.h"

class CyFIFORewindableInputStream : public CyObject, public virtual IyRewindableInputStream {
public:
    explicit CyFIFORewindableInputStream(const Ref<IyFIFO> &FIFO);

    Int64 Read(void *P, Int64 Count) override;
    void Rewind() override { _Where = 0; }

private:
    Ref<IyFIFO> _FIFO;
    Int64 _Where = 0;
};
