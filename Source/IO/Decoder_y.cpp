/*
 * Turns encoded bytes into UTF-16 units. The base class forms call a virtual Decode twice, first
 * with no room to measure and then with the measured room to convert. Code pages go through the
 * platform converter, UTF-16 is copied, and UTF-8 runs through a scalar or vector loop picked once
 * for the processor. An error handler decides whether invalid input is replaced by U+FFFD, ends
 * the conversion or raises; when it has to ask the user, it does so after the conversion, once the
 * number of replacements is known.
 */
#include "IO/Decoder_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/Quintle_y_String.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/DataBuilder_y.h"
#include "Platform/CodePages/CodePageConverter.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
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
    // There is nothing to tell beside the question, so the notice is empty.
    QString notice;
    AskAbout(cEncodingNameUTF8.toString(), notice);
}

void CyUTF8ToCharErrorHandler::AskAbout(const QString &EncodingName, QString &Notice) {
    QString text = RESOURCE_STRING(
        "Decoder_y", "Invalid characters were found for encoding \"%s\".\r\n"
                     "These characters will be replaced by %s, the character with Unicode code U+FFFD.\r\n"
                     "You can find this character by searching for \\x{FFFD}.\r\n"
                     "\r\n"
                     "Do you wish to open the file and replace the invalid characters?");
    text = yString::Format(text, {EncodingName, QString(QChar(0xFFFD))});
    // Told in the same box, above the question it bears on.
    if (!Notice.isEmpty())
        text = Notice + QLatin1String("\r\n\r\n") + text;
    // Cleared before the box is shown, so the caller finds it told even when the answer raises.
    Notice.clear();
    // Any answer but Yes (a box that could not be shown included) declines.
    if (MessageBoxText(text, TyMessageKind::mkConfirmation, {TyMessageButton::mbtYes, TyMessageButton::mbtNo}) != idYes)
        throw QuintleInvalidCharInStreamException(InvalidCharsText(), {EncodingName});
}

// Called when a conversion stopped before the end of its input. The repairing behaviors let the
// caller go on, dbFail raises, and dbQuit reports through Quit.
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

// Runs after the text has been converted with replacements, so declining raises and the converted
// text is not returned. Input without repairs asks nothing.
void CyUTF8ToCharErrorHandler::Ready(Int64 RepairCount) {
    if (RepairCount > 0 && _Behavior == TyBehavior::dbAsk)
        Ask();
}

void CyUTF8ToCharErrorHandler::ReadyEncoded(Int64 RepairCount, const QString &EncodingName, QString &Notice) {
    if (RepairCount > 0 && _Behavior == TyBehavior::dbAsk)
        AskAbout(EncodingName, Notice);
}

bool CyUTF8ToCharErrorHandler::getMustRepair() {
    return _Behavior == TyBehavior::dbAsk || _Behavior == TyBehavior::dbDontAsk;
}

// One shared handler, made on first use; it stands in where a caller of the UTF-8 decoder passes
// none.
Ref<IyUTF8ToCharErrorHandler> UTF8FailErrorHandler() {
    static const Ref<IyUTF8ToCharErrorHandler> h = New<CyUTF8ToCharErrorHandler>(TyBehavior::dbFail);
    return h;
}

// ---------------------------------------------------------------------------
// Two-pass forms of the base class

QString CyDecoder::Decode(const void *Bytes, Int64 ByteCount) {
    // The measured count may exceed the final one, since UTF-8 measures by an upper bound. The
    // string is made that long and then cut to the units really written.
    const Int64 measured = Decode(Bytes, ByteCount, nullptr, 0, nullptr);
    QString s(qsizetype(measured), Qt::Uninitialized);
    const Int64 n = Decode(Bytes, ByteCount, reinterpret_cast<char16_t *>(s.data()), measured, nullptr);
    s.truncate(qsizetype(n));
    return s;
}

Ref<IyData> CyDecoder::Decode(const Ref<IyData> &DataEncoded, const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) {
    const Int64 measured = Decode(DataEncoded->getP(), DataEncoded->getCount(), nullptr, 0, ErrorHandler);
    // Counts of units become bytes here, two for each. Skip and Trim then set the data's count to
    // what the second pass wrote.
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
    // The source's reader is not advanced: both passes read the same bytes, and they are still
    // held afterwards.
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
    // Made only to test the code page, so an unsupported one raises on construction and not at the
    // first Decode.
    TyCodePageConverter probe(CodePage);
    if (!probe.isAvailable())
        throw QuintleException(RESOURCE_STRING("Decoder_y", "Unsupported code page: %d."), {CodePage});
}

Int64 CyNonUTF16Decoder::Decode(const void *Bytes, Int64 ByteCount, char16_t *StrP, Int64 StrCount,
                                const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) {
    if (ByteCount == 0)
        return 0;
    if (ByteCount > INT32_MAX)
        throw QuintleException(QStringLiteral("CyNonUTF16Decoder.Decode - ByteCount TOO LARGE %d"), {ByteCount});
    if (StrCount > INT32_MAX)
        throw QuintleException(QStringLiteral("CyNonUTF16Decoder.Decode - StrCount TOO LARGE %d"), {StrCount});
    TyCodePageConverter converter(_CodePage);
    TyCodePageStatus status;
    // Measuring never fails on invalid bytes; converting does, unless the
    // handler has them replaced (and is told how many were).
    const bool repair = ErrorHandler && ErrorHandler->getMustRepair();
    int64_t replaced = 0;
    const Int64 n = converter.ToUnicode(static_cast<const char *>(Bytes), ByteCount, StrCount ? StrP : nullptr,
                                        StrCount, StrCount != 0 && !repair, status, &replaced);
    if (status == TyCodePageStatus::InvalidChars)
        throw QuintleInvalidCharInStreamException(InvalidCharsText(), {GetEncodingNameByCodePage(_CodePage)});
    if (status != TyCodePageStatus::Ok)
        throw QuintleException(QStringLiteral("CyNonUTF16Decoder.Decode"));
    // The measuring pass stays silent, so the user is asked once for each text. A declined
    // question raises from here.
    if (StrCount != 0 && repair) {
        QString notice;
        ErrorHandler->ReadyEncoded(replaced, GetEncodingNameByCodePage(_CodePage), notice);
    }
    return n;
}

// ---------------------------------------------------------------------------
// UTF-8

namespace {

// The characters from S that begin with a byte above 0x7F, up to the next
// ASCII byte or the end of either buffer. Answers false where the conversion
// stops: an invalid sequence without Repair, or a pair with one unit of room.
// Every loop below shares it, so all of them judge bytes alike.
[[gnu::always_inline]] inline bool DecodeNonASCII(const uint8_t *&S, const uint8_t *Se, char16_t *&D, char16_t *De,
                                                  bool Repair, Int64 &Repairs) {
    while (S < Se && D < De) {
        const uint8_t b0 = *S;
        if (b0 < 0x80)
            return true;
        const Int64 left = Se - S;
        if (b0 >= 0xC2 && b0 <= 0xDF) { // C0 and C1 only start overlong forms
            // C3 A9 gives 3 << 6 | 29 hex, which is E9. A missing or wrong second byte falls
            // through to the repair below.
            if (left >= 2 && (S[1] & 0xC0) == 0x80) {
                *D++ = char16_t(((b0 & 0x1F) << 6) | (S[1] & 0x3F));
                S += 2;
                continue;
            }
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            if (left >= 3 && (S[1] & 0xC0) == 0x80 && (S[2] & 0xC0) == 0x80) {
                const uint32_t v = ((b0 & 0x0Fu) << 12) | ((S[1] & 0x3Fu) << 6) | (S[2] & 0x3Fu);
                // Rejects overlong forms and surrogates: E0 80 80 would give 0 and ED A0 80 would
                // give D800. E2 82 AC gives 20AC and passes.
                if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) {
                    *D++ = char16_t(v);
                    S += 3;
                    continue;
                }
            }
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            if (left >= 4 && (S[1] & 0xC0) == 0x80 && (S[2] & 0xC0) == 0x80 && (S[3] & 0xC0) == 0x80) {
                const uint32_t v = ((b0 & 0x07u) << 18) | ((S[1] & 0x3Fu) << 12) | ((S[2] & 0x3Fu) << 6) |
                                   (S[3] & 0x3Fu);
                // F0 can still start an overlong form, and F4 can lead to values above 10FFFF, so
                // the lead byte alone does not settle it.
                if (v >= 0x10000 && v <= 0x10FFFF) {
                    // S stays on the lead byte, so a caller can resume there with a fresh buffer.
                    if (De - D < 2)
                        return false; // a pair does not fit: stop before it
                    // F0 9F 98 80 is 1F600, so w is F600 and the pair is D83D DE00.
                    const uint32_t w = v - 0x10000;
                    D[0] = char16_t(0xD800 + (w >> 10));
                    D[1] = char16_t(0xDC00 + (w & 0x3FF));
                    D += 2;
                    S += 4;
                    continue;
                }
            }
        }
        // Reached by each kind of invalid sequence. S still points at its first byte, which tells
        // the caller where the conversion stopped.
        if (!Repair)
            return false;
        *D++ = 0xFFFD;
        // Just one byte is passed over, and the next is judged afresh. E2 82 41 therefore becomes
        // two replacements and an A, and counts as two repairs.
        ++S;
        ++Repairs;
    }
    return true;
}

// The ASCII bytes from S, one at a time, up to the first other byte.
[[gnu::always_inline]] inline void CopyASCII(const uint8_t *&S, const uint8_t *Se, char16_t *&D, char16_t *De) {
    while (S < Se && D < De && *S < 0x80)
        *D++ = *S++;
}

using TyUTF8Loop = void (*)(const uint8_t *&S, const uint8_t *Se, char16_t *&D, char16_t *De, bool Repair,
                            Int64 &Repairs);

// Alternates between runs of ASCII and runs of other characters. Each round moves S on or returns,
// so the loop ends.
void UTF8LoopScalar(const uint8_t *&S, const uint8_t *Se, char16_t *&D, char16_t *De, bool Repair, Int64 &Repairs) {
    while (S < Se && D < De) {
        CopyASCII(S, Se, D, De);
        if (!DecodeNonASCII(S, Se, D, De, Repair, Repairs))
            return;
    }
}

#if defined(__x86_64__) || defined(__i386__)
// The vector loops widen a whole block of bytes into units even when only
// its first ones are ASCII, then move on by those: the units written past
// them lie inside the room and are written again by what follows.

#ifdef __SSE2__
void UTF8LoopSSE2(const uint8_t *&S, const uint8_t *Se, char16_t *&D, char16_t *De, bool Repair, Int64 &Repairs) {
    const __m128i zero = _mm_setzero_si128();
    while (S < Se && D < De) {
        // Both limits are needed: a block reads 16 bytes and writes 16 units even if few of them
        // count.
        while (Se - S >= 16 && De - D >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(S));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(D), _mm_unpacklo_epi8(v, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(D + 8), _mm_unpackhi_epi8(v, zero));
            // One bit for each byte, set where the byte is above 7F. With five ASCII bytes before
            // a C3, bit 5 is the lowest set, so both pointers move on by 5.
            const unsigned others = unsigned(_mm_movemask_epi8(v));
            if (others != 0) {
                const int ascii = __builtin_ctz(others);
                S += ascii;
                D += ascii;
                break;
            }
            S += 16;
            D += 16;
        }
        // Copies what is too short for a block. After a break above it finds a non-ASCII byte at
        // once and does nothing.
        CopyASCII(S, Se, D, De);
        if (!DecodeNonASCII(S, Se, D, De, Repair, Repairs))
            return;
    }
}
#endif

// The attribute lets this function use AVX2 in a build that does not assume it, so it may be
// called only where HasLoop has confirmed the processor. It works as the SSE2 loop does, on 32
// bytes at a time.
[[gnu::target("avx2")]] void UTF8LoopAVX2(const uint8_t *&S, const uint8_t *Se, char16_t *&D, char16_t *De, bool Repair,
                                          Int64 &Repairs) {
    while (S < Se && D < De) {
        while (Se - S >= 32 && De - D >= 32) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(S));
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(D), _mm256_cvtepu8_epi16(_mm256_castsi256_si128(v)));
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(D + 16),
                                _mm256_cvtepu8_epi16(_mm256_extracti128_si256(v, 1)));
            const unsigned others = unsigned(_mm256_movemask_epi8(v));
            if (others != 0) {
                const int ascii = __builtin_ctz(others);
                S += ascii;
                D += ascii;
                break;
            }
            S += 32;
            D += 32;
        }
        CopyASCII(S, Se, D, De);
        if (!DecodeNonASCII(S, Se, D, De, Repair, Repairs))
            return;
    }
}
#endif

bool HasLoop(TyUTF8ToCharLoop Loop) {
    switch (Loop) {
    case TyUTF8ToCharLoop::lScalar:
        return true;
#if defined(__x86_64__) || defined(__i386__)
#ifdef __SSE2__
    case TyUTF8ToCharLoop::lSSE2:
        return true;
#endif
    case TyUTF8ToCharLoop::lAVX2:
        // Makes the query below valid even if it runs during static initialization.
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2");
#endif
    default:
        return false;
    }
}

// A loop that is not compiled in yields the scalar one, so callers ask HasLoop first to tell the
// two apart.
TyUTF8Loop LoopOf(TyUTF8ToCharLoop Loop) {
    switch (Loop) {
#if defined(__x86_64__) || defined(__i386__)
#ifdef __SSE2__
    case TyUTF8ToCharLoop::lSSE2:
        return UTF8LoopSSE2;
#endif
    case TyUTF8ToCharLoop::lAVX2:
        return UTF8LoopAVX2;
#endif
    default:
        return UTF8LoopScalar;
    }
}

// Tries the widest loop first; the scalar one needs no support and is the last resort.
TyUTF8Loop BestLoop() {
    for (const TyUTF8ToCharLoop l : {TyUTF8ToCharLoop::lAVX2, TyUTF8ToCharLoop::lSSE2})
        if (HasLoop(l))
            return LoopOf(l);
    return UTF8LoopScalar;
}

// The loop a test forced, or null for the best one.
std::atomic<TyUTF8Loop> ForcedLoop{nullptr};

} // namespace

bool UTF8ToCharLoopAvailable(TyUTF8ToCharLoop Loop) { return HasLoop(Loop); }

// An empty Loop brings back the best one. A loop that cannot run here answers false and leaves the
// current choice in force.
bool SetUTF8ToCharLoop(std::optional<TyUTF8ToCharLoop> Loop) {
    if (Loop && !HasLoop(*Loop))
        return false;
    ForcedLoop.store(Loop ? LoopOf(*Loop) : nullptr, std::memory_order_relaxed);
    return true;
}

// Stops at the end of the input, at a full destination, or at an invalid sequence without Repair.
// The caller tells these apart by comparing SrcUsed and DstWritten with the counts it passed.
// Negative counts are treated as 0.
void UTF8ToChar(const void *Src, Int64 SrcCount, Int64 &SrcUsed, char16_t *Dst, Int64 DstCount, Int64 &DstWritten,
                bool Repair, Int64 &RepairCount) {
    static const TyUTF8Loop best = BestLoop();
    const TyUTF8Loop forced = ForcedLoop.load(std::memory_order_relaxed);
    const auto *const begin = static_cast<const uint8_t *>(Src);
    const uint8_t *s = begin;
    char16_t *d = Dst;
    Int64 repairs = 0;
    (forced ? forced : best)(s, begin + (SrcCount > 0 ? SrcCount : 0), d, Dst + (DstCount > 0 ? DstCount : 0), Repair,
                             repairs);
    SrcUsed = s - begin;
    DstWritten = d - Dst;
    RepairCount = repairs;
}

void UTF8ToChar(const void *Src, Int64 SrcCount, Int64 &SrcUsed, char16_t *Dst, Int64 DstCount, Int64 &DstWritten) {
    Int64 repairs;
    UTF8ToChar(Src, SrcCount, SrcUsed, Dst, DstCount, DstWritten, false, repairs);
}

// Counts the bytes at the end that begin a character but do not complete it, so that a reader in
// pieces can hold them back for the next piece. E2 82 at the end gives 2; a complete E2 82 AC
// gives 0.
Int64 UTF8IncompleteTailCount(const void *Src, Int64 SrcCount) {
    const auto *s = static_cast<const uint8_t *>(Src);
    // Three bytes back are enough, since the longest sequence has four and an incomplete one lacks
    // at least one.
    for (Int64 i = 1; i <= 3 && i <= SrcCount; ++i) {
        const uint8_t b = s[SrcCount - i];
        if ((b & 0xC0) == 0x80)
            continue;
        const Int64 need = (b >= 0xC2 && b <= 0xDF)   ? 2
                           : (b >= 0xE0 && b <= 0xEF) ? 3
                           : (b >= 0xF0 && b <= 0xF4) ? 4
                                                      : 0;
        // True for a complete sequence, and also for ASCII and invalid leads, whose need is 0:
        // waiting for more bytes would not help them.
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
    // An upper bound found without reading the bytes; invalid input shows up only in the
    // converting pass.
    if (StrCount == 0)
        return GetMaxCharCount(ByteCount);
    const Ref<IyUTF8ToCharErrorHandler> handler = ErrorHandler ? ErrorHandler : UTF8FailErrorHandler();
    Int64 used, written, repairs;
    UTF8ToChar(Bytes, ByteCount, used, StrP, StrCount, written, handler->getMustRepair(), repairs);
    // All input used means success, perhaps with repairs to ask about. A full destination with
    // input left means that the caller gave too little room.
    if (used == ByteCount) {
        handler->Ready(repairs);
    } else if (written == StrCount) {
        throw CyShouldNeverHappenException(); // the room was not measured
    } else {
        // With dbQuit the call returns, and the text before the invalid sequence becomes the
        // result.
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
    // An odd last byte is dropped: 5 bytes give 2 units. Unpaired surrogates are copied unchecked.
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
    // The swap is done in the destination, so the source bytes stay as they are. When only
    // measuring, nothing was copied and StrP may be null.
    if (StrCount != 0)
        CyUTF16BE::SwapByteOrder(StrP, units * 2);
    return units;
}

Int64 CyUTF16LEDecoder::Decode(const void *Bytes, Int64 ByteCount, char16_t *StrP, Int64 StrCount,
                               const Ref<IyUTF8ToCharErrorHandler> &) {
    // The bytes already have the wanted order, and since nothing is judged invalid, the handler is
    // not consulted.
    return CopyUTF16Units(Bytes, ByteCount, StrP, StrCount);
}
