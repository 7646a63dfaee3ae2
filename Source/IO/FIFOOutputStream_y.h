#pragma once
// An output stream that appends to a FIFO.

#include "IO/FIFO_y.h"

class CyFIFOOutputStream : public CyOutputStream {
public:
    explicit CyFIFOOutputStream(const Ref<IyFIFO> &FIFO) : _FIFO(FIFO) {}

    void Write(const void *P, Int64 Count) override { _FIFO->Write(P, Count); }

private:
    Ref<IyFIFO> _FIFO;
};
