#pragma once
// UTF-16BE: the whole source is read at construction and byte-swapped.

#include "IO/FIFO_y.h"

class CyUTF16BEInputStreamDecoder : public CyInputStream {
public:
    explicit CyUTF16BEInputStreamDecoder(const Ref<IyInputStream> &InputStream);
    Int64 Read(void *P, Int64 Count) override;

private:
    Ref<IyFIFO> _DecodedFIFO;
};
