#pragma once
// UTF-8 decoded one buffer at a time. A sequence cut by the end of the
// buffered bytes is carried to the next refill, never replaced; invalid bytes
// follow the error handler's behaviour.

#include "IO/InputStreamDecoder_y.h"

#include <memory>

class CyUTF8InputStreamDecoder : public CyInputStream {
public:
    // A null ErrorHandler asks the user (dbAsk). Reads the first buffer.
    CyUTF8InputStreamDecoder(const Ref<IyInputStream> &InputStream, TyUTF8InputStreamDecoderSize Size,
                             const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler);
    // Needs room for two code units (Count >= 4) to deliver a character
    // outside the Basic Multilingual Plane.
    Int64 Read(void *P, Int64 Count) override;

private:
    Ref<IyUTF8ToCharErrorHandler> _ErrorHandler;
    Int64 _ErrorHandlerTotalRepairCount = 0;
    Ref<IyInputStream> _InputStream;
    std::unique_ptr<uint8_t[]> _P;
    Int64 _Count = 0;  // bytes held
    Int64 _Size;       // buffer size
    Int64 _Offset = 0; // bytes already converted
};
