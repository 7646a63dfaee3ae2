/*
 * Reads through the shared ReadFIFOView, which advances this view's _Where and not the FIFO's
 * reader.
 */
#include "IO/FIFORewindableInputStream_y.h"

#include "IO/FIFOBufferedInputStream_y.h"

CyFIFORewindableInputStream::CyFIFORewindableInputStream(const Ref<IyFIFO> &FIFO) : _FIFO(FIFO) {}

Int64 CyFIFORewindableInputStream::Read(void *P, Int64 Count) { return ReadFIFOView(*_FIFO, _Where, P, Count); }
