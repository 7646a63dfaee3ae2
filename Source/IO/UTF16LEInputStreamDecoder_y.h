#pragma once
// UTF-16LE is already the decoded form: reads pass straight through.

#include "IO/Streams_y.h"

class CyUTF16LEInputStreamDecoder : public CyInputStream {
public:
    explicit CyUTF16LEInputStreamDecoder(const Ref<IyInputStream> &InputStream) : _InputStream(InputStream) {}
    Int64 Read(void *P, Int64 Count) override;

private:
    Ref<IyInputStream> _InputStream;
};
