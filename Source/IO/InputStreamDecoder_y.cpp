/*
 * Chooses one decoding stream from the encoding's code page and keeps it; Read then goes straight
 * to that stream, so the choice is made once, at construction.
 */
#include "IO/InputStreamDecoder_y.h"

#include "IO/NonUTF16InputStreamDecoder_y.h"
#include "IO/UTF16BEInputStreamDecoder_y.h"
#include "IO/UTF16LEInputStreamDecoder_y.h"
#include "IO/UTF8InputStreamDecoder_y.h"

CyInputStreamDecoder::CyInputStreamDecoder(const Ref<IyEncoding> &Encoding, const Ref<IyInputStream> &InputStream,
                                           TyUTF8InputStreamDecoderSize Size,
                                           const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) {
    switch (Encoding->getCodePage()) {
    case cCodePageUTF16LE:
    case cCodePageBinary: // the bytes pass unchanged
        _InputStream = New<CyUTF16LEInputStreamDecoder>(InputStream);
        break;
    case cCodePageUTF16BE:
        _InputStream = New<CyUTF16BEInputStreamDecoder>(InputStream);
        break;
    // Size matters only here; the two UTF-16 streams take neither it nor ErrorHandler.
    case cCodePageUTF8:
        _InputStream = New<CyUTF8InputStreamDecoder>(InputStream, Size, ErrorHandler);
        break;
    // Any other code page goes to the one stream that is also given the encoding itself.
    default:
        _InputStream = New<CyNonUTF16InputStreamDecoder>(Encoding, InputStream, ErrorHandler);
        break;
    }
}
