#pragma once
// A seekable view of a FIFO's unread bytes that does not take them: its
// position counts from the FIFO's reader position and its Count follows the
// FIFO's later writes. Nothing may take bytes from the FIFO meanwhile.

#include "IO/FIFO_y.h"

class CyFIFOBufferedInputStream : public CyObject, public virtual IyBufferedInputStream {
public:
    explicit CyFIFOBufferedInputStream(const Ref<IyFIFO> &FIFO);

    Int64 Read(void *P, Int64 Count) override;
    Int64 Seek(Int64 Where) override;
    Int64 getCount() override { return _FIFO->getReaderCount(); }
    Int64 getCountToGo() override { return getCount() - _Where; }
    Int64 getWhere() override { return _Where; }

private:
    Ref<IyFIFO> _FIFO;
    Int64 _Where = 0;
};

// Copies what a FIFO view at Where can deliver; shared by the two views.
Int64 ReadFIFOView(IyFIFO &FIFO, Int64 &Where, void *P, Int64 Count);
