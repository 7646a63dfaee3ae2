#pragma once
// Any code page of the table. Multi-byte code pages read and decode the whole
// source at construction (invalid bytes raise there); single-byte code pages
// keep no state between bytes and decode one read at a time straight into the
// reader's memory (invalid bytes raise from the Read that meets them).

#include "IO/Decoder_y.h"

#include <memory>

class TyCodePageConverter;

class CyNonUTF16InputStreamDecoder : public CyInputStream {
public:
    CyNonUTF16InputStreamDecoder(const Ref<IyEncoding> &Encoding, const Ref<IyInputStream> &InputStream);
    ~CyNonUTF16InputStreamDecoder() override;
    Int64 Read(void *P, Int64 Count) override;

private:
    Ref<IyFIFO> _DecodedFIFO;
    // Single-byte code pages only.
    Cardinal _CodePage = 0;
    std::unique_ptr<TyCodePageConverter> _Converter;
    Ref<IyInputStream> _InputStream;
    std::unique_ptr<char[]> _Buffer;
};
