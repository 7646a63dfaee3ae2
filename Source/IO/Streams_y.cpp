/*
 * Implements the last-reference check behind ReleaseStream, and the NIL streams, which report an
 * empty input and swallow output.
 */
#include "IO/Streams_y.h"

void FinishIfLastReference(IyObject *Stream) {
    // Both casts give null for a null Stream or one without that base, so such streams pass
    // through with no delivery.
    auto *f = dynamic_cast<IyFinishable *>(Stream);
    auto *o = dynamic_cast<TxObject *>(Stream);
    // The caller's moved-out reference is the only one left when the count is 1.
    if (f && o && o->getRefCount() == 1)
        f->Finish();
}

Int64 CyInputStreamNIL::Read(void *, Int64) { return 0; }

void CyOutputStreamNIL::Write(const void *, Int64) {}

Int64 CyBufferedInputStreamNIL::Read(void *, Int64) { return 0; }
Int64 CyBufferedInputStreamNIL::Seek(Int64) { return 0; }
void CyBufferedInputStreamNIL::Rewind() { Seek(0); }
Int64 CyBufferedInputStreamNIL::getCount() { return 0; }
Int64 CyBufferedInputStreamNIL::getCountToGo() { return 0; }
Int64 CyBufferedInputStreamNIL::getWhere() { return 0; }

Int64 CyRewindableInputStreamNIL::Read(void *, Int64) { return 0; }
void CyRewindableInputStreamNIL::Rewind() {}
