#pragma once
// Decoding input streams: read the bytes of a text in some encoding from
// another stream and deliver it as UTF-16LE bytes (two bytes a code unit).
// CyInputStreamDecoder picks the stream for an encoding.

#include "IO/Decoder_y.h"
#include "IO/Streams_y.h"

// The UTF-8 stream's buffer: 1,000,000 bytes or 100.
enum class TyUTF8InputStreamDecoderSize { sLarge, sSmall };

class CyInputStreamDecoder : public CyObject, public virtual IyInputStream {
public:
    // A null ErrorHandler asks the user (dbAsk). Raises when the encoding has
    // no decoder (plain "UTF-16", unsupported names).
    CyInputStreamDecoder(const Ref<IyEncoding> &Encoding, const Ref<IyInputStream> &InputStream,
                         TyUTF8InputStreamDecoderSize Size, const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler);
    Int64 Read(void *P, Int64 Count) override { return _InputStream->Read(P, Count); }

private:
    Ref<IyInputStream> _InputStream;
};
