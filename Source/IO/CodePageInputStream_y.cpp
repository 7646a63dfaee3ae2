/*
 * Builds a text stream over a rewindable byte stream in two steps whose order matters. Detection
 * runs first, because it finds the encoding and moves the stream past any byte-order mark; the
 * decoder then reads on from there. Both constructors leave the decoder in _InputStream, from
 * which Read delivers.
 */
#include "IO/CodePageInputStream_y.h"

#include "IO/EncodingDetector_y.h"

CyCodePageInputStream::CyCodePageInputStream(bool &BOM, Ref<IyEncoding> &Encoding, bool &EncodingFixed,
                                             const Ref<IyURL> &BaseURL,
                                             const Ref<IyRewindableInputStream> &RewindableInputStream,
                                             const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) {
    CyEncodingDetector::DetectEncodingAndSkipBOM(BaseURL, RewindableInputStream, BOM, Encoding, EncodingFixed);
    _InputStream = New<CyInputStreamDecoder>(Encoding, RewindableInputStream, TyUTF8InputStreamDecoderSize::sLarge,
                                             ErrorHandler);
}

CyCodePageInputStream::CyCodePageInputStream(const Ref<IyURL> &BaseURL,
                                             const Ref<IyRewindableInputStream> &RewindableInputStream,
                                             const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) {
    // The call needs places for these results; this form drops them and keeps just the encoding,
    // which the decoder takes.
    bool bom, fixed;
    Ref<IyEncoding> encoding;
    CyEncodingDetector::DetectEncodingAndSkipBOM(BaseURL, RewindableInputStream, bom, encoding, fixed);
    _InputStream = New<CyInputStreamDecoder>(encoding, RewindableInputStream, TyUTF8InputStreamDecoderSize::sLarge,
                                             ErrorHandler);
}
