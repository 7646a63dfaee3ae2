/*
 * Turns bytes in a code page into UTF-16 code units that callers pull through Read. The
 * constructor picks one of two paths: it decodes the whole source into _DecodedFIFO, or it keeps
 * the converter and source so that Read converts as it goes. Read tells the paths apart by whether
 * _DecodedFIFO is set. An error handler can have bad bytes replaced, end the text early or let the
 * failure stand.
 */
#include "IO/NonUTF16InputStreamDecoder_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Platform/CodePages/CodePageConverter.h"

#include <algorithm>

namespace {

constexpr Int64 ChunkSize = 65536; // stays in the processor's caches

QuintleInvalidCharInStreamException InvalidCharacters(Cardinal CodePage) {
    return QuintleInvalidCharInStreamException(
        RESOURCE_STRING("NonUTF16InputStreamDecoder_y", "Invalid characters were found for encoding \"%s\"."),
        {GetEncodingNameByCodePage(CodePage)});
}

// A byte that does not read: the handler may stop the text right before it;
// otherwise the read fails.
void StopAtInvalidCharactersOrRaise(const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler, Cardinal CodePage) {
    // Stays false unless the handler sets it, so a handler that does nothing makes the read fail.
    bool quit = false;
    try {
        ErrorHandler->Error(quit);
    } catch (const QuintleInvalidCharInStreamException &) {
        // The handler's own exception of this type is swapped for one naming the encoding; other
        // exceptions pass through unchanged.
        throw InvalidCharacters(CodePage);
    }
    if (!quit)
        throw InvalidCharacters(CodePage);
}

} // namespace

CyNonUTF16InputStreamDecoder::CyNonUTF16InputStreamDecoder(const Ref<IyEncoding> &Encoding,
                                                           const Ref<IyInputStream> &InputStream,
                                                           const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler)
    : _ErrorHandler(ErrorHandler) {
    const Ref<IyDecoder> decoder = Encoding->CreateDecoder(); // raises for an encoding without one
    auto converter = std::make_unique<TyCodePageConverter>(Encoding->getCodePage());
    if (converter->isSingleByte()) {
        // _DecodedFIFO stays null on this path, which is what sends Read to the converter.
        _CodePage = Encoding->getCodePage();
        _Converter = std::move(converter);
        _InputStream = InputStream;
        _Buffer.reset(new char[size_t(ChunkSize)]);
        return;
    }
    Ref<IyFIFO> encoded = New<CyFIFO>();
    encoded->Write(InputStream);
    if (!_ErrorHandler || _ErrorHandler->getMustRepair() || !converter->isAvailable()) {
        _DecodedFIFO = decoder->Decode(encoded);
        return;
    }
    // A handler that may stop the text (validation's) is asked here as for
    // a single-byte code page: the whole text converts at once, since a
    // character of several bytes may straddle any cut.
    const Int64 count = encoded->getReaderCount();
    _DecodedFIFO = New<CyFIFO>();
    if (count == 0)
        return;
    _DecodedFIFO->ClaimForWriter(2 * count); // never more code units than bytes
    auto *dst = reinterpret_cast<char16_t *>(_DecodedFIFO->getWriterP());
    TyCodePageStatus status;
    int64_t replaced = 0;
    Int64 n = converter->ToUnicode(reinterpret_cast<const char *>(encoded->getReaderP()), count, dst, count, false,
                                   status, &replaced);
    if (status != TyCodePageStatus::Ok)
        throw InvalidCharacters(Encoding->getCodePage());
    if (replaced > 0) {
        StopAtInvalidCharactersOrRaise(_ErrorHandler, Encoding->getCodePage());
        // Keeps what precedes the first replacement mark: if the second of three units is U+FFFD,
        // n becomes 1 and 2 bytes are handed over below.
        n = std::find(dst, dst + n, char16_t(0xFFFD)) - dst;
    }
    _DecodedFIFO->SkipWriter(2 * n);
}

CyNonUTF16InputStreamDecoder::~CyNonUTF16InputStreamDecoder() = default;

Int64 CyNonUTF16InputStreamDecoder::Read(void *P, Int64 Count) {
    if (_DecodedFIFO)
        return _DecodedFIFO->Read(P, Count);
    if (_Ended)
        return 0;
    auto *dst = static_cast<char16_t *>(P);
    const Int64 room = Count / 2;
    const bool repair = _ErrorHandler && _ErrorHandler->getMustRepair();
    Int64 written = 0;
    // A short read from the source does not end the call; the loop goes on until the room is full
    // or the source returns 0.
    while (written < room) {
        // One byte gives one code unit, so the bytes asked for never exceed the units that still
        // fit: Count 10 gives room 5, hence at most 5 source bytes.
        const Int64 n = _InputStream->Read(_Buffer.get(), std::min(ChunkSize, room - written));
        if (n == 0) {
            // Later calls return 0 at once, so the handler gets its repair count a single time.
            _Ended = true;
            if (repair) {
                QString notice;
                _ErrorHandler->ReadyEncoded(_RepairCount, GetEncodingNameByCodePage(_CodePage), notice);
            }
            break;
        }
        TyCodePageStatus status;
        int64_t replaced = 0;
        _Converter->ToUnicode(_Buffer.get(), n, dst + written, n, !_ErrorHandler, status, &replaced);
        if (status != TyCodePageStatus::Ok)
            throw InvalidCharacters(_CodePage);
        if (replaced > 0 && !repair) {
            StopAtInvalidCharactersOrRaise(_ErrorHandler, _CodePage);
            const char16_t *first = std::find(dst + written, dst + written + n, char16_t(0xFFFD));
            // Measured from dst, so units from earlier chunks stay counted: with 100 written and
            // the third new unit bad, written becomes 102 and Read returns 204. The rest of the
            // chunk is dropped.
            written = first - dst;
            _Ended = true;
            break;
        }
        _RepairCount += replaced;
        written += n;
    }
    return 2 * written;
}
