#pragma once
// Any code page of the table. Multi-byte code pages read and decode the whole
// source at construction (invalid bytes raise there); single-byte code pages
// keep no state between bytes and decode one read at a time straight into the
// reader's memory: an invalid byte raises from the Read that meets it, unless
// the error handler has it replaced (and is told how many were at the end) or
// stops the text right before it.

#include "IO/Decoder_y.h"

#include <memory>

class TyCodePageConverter;

class CyNonUTF16InputStreamDecoder : public CyInputStream {
public:
    CyNonUTF16InputStreamDecoder(const Ref<IyEncoding> &Encoding, const Ref<IyInputStream> &InputStream,
                                 const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler = nullptr);
    ~CyNonUTF16InputStreamDecoder() override;
    Int64 Read(void *P, Int64 Count) override;

private:
    Ref<IyFIFO> _DecodedFIFO;
    // Single-byte code pages only.
    Cardinal _CodePage = 0;
    std::unique_ptr<TyCodePageConverter> _Converter;
    Ref<IyInputStream> _InputStream;
    std::unique_ptr<char[]> _Buffer;
    Ref<IyUTF8ToCharErrorHandler> _ErrorHandler;
    Int64 _RepairCount = 0;
    bool _Ended = false;
};
