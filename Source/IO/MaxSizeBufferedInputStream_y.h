#pragma once
// A snapshot of at most MaxByteCount leading bytes of a source, taken from the
// source's current position at construction and served from memory; the
// source is left just after the bytes taken and never touched again.

#include "IO/MemoryInputStream2_y.h"

#include <QByteArray>

// Reads at most MaxByteCount bytes of InputStream (until it reports its end).
QByteArray ReadMaxSizeSnapshot(const Ref<IyInputStream> &InputStream, Int64 MaxByteCount);

class CyMaxSizeBufferedInputStream : public CyObject, public virtual IyBufferedInputStream {
public:
    CyMaxSizeBufferedInputStream(const Ref<IyInputStream> &InputStream, Int64 MaxByteCount);

    Int64 Read(void *P, Int64 Count) override { return _BufferedInputStream->Read(P, Count); }
    Int64 Seek(Int64 Where) override { return _BufferedInputStream->Seek(Where); }
    Int64 getCount() override { return _BufferedInputStream->getCount(); }
    Int64 getCountToGo() override { return _BufferedInputStream->getCountToGo(); }
    Int64 getWhere() override { return _BufferedInputStream->getWhere(); }

private:
    QByteArray _P; // the snapshot; the memory stream borrows it
    Ref<IyBufferedInputStream> _BufferedInputStream;
};
