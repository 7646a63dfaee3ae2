#pragma once
// Detects the encoding of a rewindable byte stream (byte-order mark,
// declaration, extension) and delivers its text as UTF-16LE bytes.

#include "IO/InputStreamDecoder_y.h"
#include "IO/URL_y.h"

class CyCodePageInputStream : public CyObject, public virtual IyInputStream {
public:
    CyCodePageInputStream(bool &BOM, Ref<IyEncoding> &Encoding, bool &EncodingFixed, const Ref<IyURL> &BaseURL,
                          const Ref<IyRewindableInputStream> &RewindableInputStream,
                          const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler);
    CyCodePageInputStream(const Ref<IyURL> &BaseURL, const Ref<IyRewindableInputStream> &RewindableInputStream,
                          const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler);
    Int64 Read(void *P, Int64 Count) override { return _InputStream->Read(P, Count); }

private:
    Ref<IyInputStream> _InputStream;
};
