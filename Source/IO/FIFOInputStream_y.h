#pragma once
// An input stream that takes the bytes it reads from a FIFO.

#include "IO/FIFO_y.h"

class CyFIFOInputStream : public CyInputStream {
public:
    explicit CyFIFOInputStream(const Ref<IyFIFO> &FIFO) : _FIFO(FIFO) {}

    Int64 Read(void *P, Int64 Count) override { return _FIFO->Read(P, Count); }

private:
    Ref<IyFIFO> _FIFO;
};
