/*
 * A null destination is the finished state, in which Write raises instead of passing text on.
 */
#include "IO/UTF16LEOutputStreamEncoder_y.h"

#include "IO/MemoryStreams_y.h"

void CyUTF16LEOutputStreamEncoder::Write(const void *P, Int64 Count) {
    if (!_OutputStream)
        RaiseStreamFinished();
    _OutputStream->Write(P, Count);
}

void CyUTF16LEOutputStreamEncoder::Finish() { ReleaseStream(_OutputStream); }
