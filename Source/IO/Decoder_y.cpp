#include "IO/Decoder_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/DataBuilder_y.h"
#include "Platform/CodePages/CodePageConverter.h"

#include <algorithm>
#include <climits>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Asked each time: the active language may change after the first use.
QString InvalidCharsText() {
    return RESOURCE_STRING("Decoder_y", "Invalid characters were found for encoding \"%s\".");
}

} // namespace

// ---------------------------------------------------------------------------
// Error policy

void CyUTF8ToCharErrorHandler::Ask() {
    const QString text = RESOURCE_STRING(
        "Decoder_y", "Invalid characters were found for encoding \"%s\".\r\n"
                     "These characters will be replaced by %s, the character with Unicode code U+FFFD.\r\n"
                     "You can find this character by searching for \\x{FFFD}.\r\n"
                     "\r\n"
                     "Do you wish to open the file and replace the invalid characters?");
    // Any answer but Yes (a box that could not be shown included) declines.
    if (MessageBoxFormat(text, {cEncodingNameUTF8.toString(), QString(QChar(0xFFFD))}, TyMessageKind::mkConfirmation,
                         {TyMessageButton::mbtYes, TyMessageButton::mbtNo}) != idYes)
        throw QuintleInvalidCharInStreamException(InvalidCharsText(), {cEncodingNameUTF8.toString()});
}

void CyUTF8ToCharErrorHandler::Error(bool &Quit) {
    switch (_Behavior) {
    case TyBehavior::dbAsk:
    case TyBehavior::dbDontAsk:
        Quit = false;
        break;
    case TyBehavior::dbFail:
        throw QuintleInvalidCharInStreamException(InvalidCharsText(), {cEncodingNameUTF8.toString()});
    case TyBehavior::dbQuit:
        Quit = true;
        break;
    }
}

void CyUTF8ToCharErrorHandler::Ready(Int64 RepairCount) {
    if (RepairCount > 0 && _Behavior == TyBehavior::dbAsk)
        Ask();
}

bool CyUTF8ToCharErrorHandler::getMustRepair() {
    return _Behavior == TyBehavior::dbAsk || _Behavior == TyBehavior::dbDontAsk;
}

Ref<IyUTF8ToCharErrorHandler> UTF8FailErrorHandler() {
    static const Ref<IyUTF8ToCharErrorHandler> h = New<CyUTF8ToCharErrorHandler>(TyBehavior::dbFail);
    return h;
}

// ---------------------------------------------------------------------------
// Two-pass forms of the base class

QString CyDecoder::Decode(const void *Bytes, Int64 ByteCount) {
    const Int64 measured = Decode(Bytes, ByteCount, nullptr, 0, nullptr);
    QString s(qsizetype(measured), Qt::Uninitialized);
    const Int64 n = Decode(Bytes, ByteCount, reinterpret_cast<char16_t *>(s.data()), measured, nullptr);
    s.truncate(qsizetype(n));
    return s;
}

Ref<IyData> CyDecoder::Decode(const Ref<IyData> &DataEncoded, const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) {
    const Int64 measured = Decode(DataEncoded->getP(), DataEncoded->getCount(), nullptr, 0, ErrorHandler);
    Ref<IyData> data = New<CyData>(2 * measured);
    Ref<IyDataBuilder> builder = New<CyDataBuilder>(data);
    const Int64 n = Decode(DataEncoded->getP(), DataEncoded->getCount(),
                           reinterpret_cast<char16_t *>(builder->getBuilderP()), measured, ErrorHandler);
    builder->Skip(2 * n);
    builder->Trim(0);
    return data;
}

QString CyDecoder::Decode(const QByteArray &StrA) { return Decode(StrA.constData(), StrA.size()); }

Ref<IyFIFO> CyDecoder::Decode(const Ref<IyFIFO> &FIFO) {
    Ref<IyFIFO> result = New<CyFIFO>();
    const Int64 measured = Decode(FIFO->getReaderP(), FIFO->getReaderCount(), nullptr, 0, nullptr);
    result->ClaimForWriter(2 * measured);
    const Int64 n = Decode(FIFO->getReaderP(), FIFO->getReaderCount(),
                           reinterpret_cast<char16_t *>(result->getWriterP()), result->getWriterCount() / 2, nullptr);
    result->SkipWriter(2 * n);
    return result;
}

// ---------------------------------------------------------------------------
// Code pages

CyNonUTF16Decoder::CyNonUTF16Decoder(Cardinal CodePage, Int64 EncodingMin)
    : CyDecoder(EncodingMin), _CodePage(CodePage) {
    TyCodePageConverter probe(CodePage);
    if (!probe.isAvailable())
        throw QuintleException(RESOURCE_STRING("Decoder_y", "Unsupported code page: %d."), {CodePage});
}

Int64 CyNonUTF16Decoder::Decode(const void *Bytes, Int64 ByteCount, char16_t *StrP, Int64 StrCount,
                                const Ref<IyUTF8ToCharErrorHandler> &) {
    if (ByteCount == 0)
        return 0;
    if (ByteCount > INT32_MAX)
        throw QuintleException(QStringLiteral("CyNonUTF16Decoder.Decode - ByteCount TOO LARGE %d"), {ByteCount});
    if (StrCount > INT32_MAX)
        throw QuintleException(QStringLiteral("CyNonUTF16Decoder.Decode - StrCount TOO LARGE %d"), {StrCount});
    TyCodePageConverter converter(_CodePage);
    TyCodePageStatus status;
    // Measuring never fails on invalid bytes; converting does.
    const Int64 n = converter.ToUnicode(static_cast<const char *>(Bytes), ByteCount, StrCount ? StrP : nullptr,
                                        StrCount, StrCount != 0, status);
    if (status == TyCodePageStatus::InvalidChars)
        throw QuintleInvalidCharInStreamException(InvalidCharsText(), {GetEncodingNameByCodePage(_CodePage)});
    if (status != TyCodePageStatus::Ok)
        throw QuintleException(QStringLiteral("CyNonUTF16Decoder.Decode"));
    return n;
}

// ---------------------------------------------------------------------------
// UTF-8

void UTF8ToChar(const void *Src, Int64 SrcCount, Int64 &SrcUsed, char16_t *Dst, Int64 DstCount, Int64 &DstWritten,
                bool Repair, Int64 &RepairCount) {
    const auto *const begin = static_cast<const uint8_t *>(Src);
    const uint8_t *s = begin;
    const uint8_t *const se = begin + (SrcCount > 0 ? SrcCount : 0);
    char16_t *d = Dst;
    char16_t *const de = Dst + (DstCount > 0 ? DstCount : 0);
    Int64 repairs = 0;
    while (s < se && d < de) {
#ifdef __SSE2__
        // Runs of ASCII, 16 bytes at a time.
        while (se - s >= 16 && de - d >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
            if (_mm_movemask_epi8(v))
                break;
            const __m128i z = _mm_setzero_si128();
            _mm_storeu_si128(reinterpret_cast<__m128i *>(d), _mm_unpacklo_epi8(v, z));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(d + 8), _mm_unpackhi_epi8(v, z));
            s += 16;
            d += 16;
        }
        if (s >= se || d >= de)
            break;
#endif
        const uint8_t b0 = *s;
        if (b0 < 0x80) {
            *d++ = b0;
            ++s;
            continue;
        }
        const Int64 left = se - s;
        if (b0 >= 0xC2 && b0 <= 0xDF) { // C0 and C1 only start overlong forms
            if (left >= 2 && (s[1] & 0xC0) == 0x80) {
                *d++ = char16_t(((b0 & 0x1F) << 6) | (s[1] & 0x3F));
                s += 2;
                continue;
            }
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            if (left >= 3 && (s[1] & 0xC0) == 0x80 && (s[2] & 0xC0) == 0x80) {
                const uint32_t v = ((b0 & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
                if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) {
                    *d++ = char16_t(v);
                    s += 3;
                    continue;
                }
            }
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            if (left >= 4 && (s[1] & 0xC0) == 0x80 && (s[2] & 0xC0) == 0x80 && (s[3] & 0xC0) == 0x80) {
                const uint32_t v = ((b0 & 0x07u) << 18) | ((s[1] & 0x3Fu) << 12) | ((s[2] & 0x3Fu) << 6) |
                                   (s[3] & 0x3Fu);
                if (v >= 0x10000 && v <= 0x10FFFF) {
                    if (de - d < 2)
                        break; // a pair does not fit: stop before it
                    const uint32_t w = v - 0x10000;
                    d[0] = char16_t(0xD800 + (w >> 10));
                    d[1] = char16_t(0xDC00 + (w & 0x3FF));
                    d += 2;
                    s += 4;
                    continue;
                }
            }
        }
        if (!Repair)
            break;
        *d++ = 0xFFFD;
        ++s;
        ++repairs;
    }
    SrcUsed = s - begin;
    DstWritten = d - Dst;
    RepairCount = repairs;
}

void UTF8ToChar(const void *Src, Int64 SrcCount, Int64 &SrcUsed, char16_t *Dst, Int64 DstCount, Int64 &DstWritten) {
    Int64 repairs;
    UTF8ToChar(Src, SrcCount, SrcUsed, Dst, DstCount, DstWritten, false, repairs);
}

Int64 UTF8IncompleteTailCount(const void *Src, Int64 SrcCount) {
    const auto *s = static_cast<const uint8_t *>(Src);
    for (Int64 i = 1; i <= 3 && i <= SrcCount; ++i) {
        const uint8_t b = s[SrcCount - i];
        if ((b & 0xC0) == 0x80)
            continue;
        const Int64 need = (b >= 0xC2 && b <= 0xDF)   ? 2
                           : (b >= 0xE0 && b <= 0xEF) ? 3
                           : (b >= 0xF0 && b <= 0xF4) ? 4
                                                      : 0;
        if (need <= i)
            return 0;
        if (i >= 2) {
            // The second byte limits some leads (no overlong, surrogate or too
            // large values can be completed).
            const uint8_t b1 = s[SrcCount - i + 1];
            if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 > 0x9F) || (b == 0xF0 && b1 < 0x90) ||
                (b == 0xF4 && b1 > 0x8F))
                return 0;
        }
        return i;
    }
    return 0;
}

Int64 CyUTF8Decoder::Decode(const void *Bytes, Int64 ByteCount, char16_t *StrP, Int64 StrCount,
                            const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) {
    if (ByteCount == 0)
        return 0;
    if (StrCount == 0)
        return GetMaxCharCount(ByteCount);
    const Ref<IyUTF8ToCharErrorHandler> handler = ErrorHandler ? ErrorHandler : UTF8FailErrorHandler();
    Int64 used, written, repairs;
    UTF8ToChar(Bytes, ByteCount, used, StrP, StrCount, written, handler->getMustRepair(), repairs);
    if (used == ByteCount) {
        handler->Ready(repairs);
    } else if (written == StrCount) {
        throw CyShouldNeverHappenException(); // the room was not measured
    } else {
        bool quit = false;
        handler->Error(quit);
    }
    return written;
}

// ---------------------------------------------------------------------------
// UTF-16

namespace {

// The units of both UTF-16 decoders as they stand in the bytes; StrCount 0
// only measures.
Int64 CopyUTF16Units(const void *Bytes, Int64 ByteCount, char16_t *StrP, Int64 StrCount) {
    if (ByteCount == 0)
        return 0;
    Int64 units = ByteCount / 2;
    if (StrCount != 0) {
        units = std::min(units, StrCount);
        std::memcpy(StrP, Bytes, size_t(units * 2));
    }
    return units;
}

} // namespace

Int64 CyUTF16BEDecoder::Decode(const void *Bytes, Int64 ByteCount, char16_t *StrP, Int64 StrCount,
                               const Ref<IyUTF8ToCharErrorHandler> &) {
    const Int64 units = CopyUTF16Units(Bytes, ByteCount, StrP, StrCount);
    if (StrCount != 0)
        CyUTF16BE::SwapByteOrder(StrP, units * 2);
    return units;
}

Int64 CyUTF16LEDecoder::Decode(const void *Bytes, Int64 ByteCount, char16_t *StrP, Int64 StrCount,
                               const Ref<IyUTF8ToCharErrorHandler> &) {
    return CopyUTF16Units(Bytes, ByteCount, StrP, StrCount);
}
