/*
 * Turns UTF-16 text into UTF-8, UTF-16 or code page bytes and gathers the characters a target
 * cannot hold into a single exception. The container forms of Encode call the virtual block form
 * twice, first to measure and then to fill a buffer of that size. When a checking encoder meets a
 * character it cannot write, it rescans the text with ReportErrors, which asks Offends about each
 * character and passes the offenders to the error handler. The handler raises when the outermost
 * error bracket closes, so a caller can open a bracket, encode many lines and get one report. The
 * line counter and the bracket depth live in the encoder object, while the UTF-8 conversion itself
 * keeps its state on the stack.
 */
#include "IO/Encoder_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "IO/DataBuilder_y.h"
#include "IO/Decoder_y.h"
#include "Platform/CodePages/CodePageConverter.h"

#include <QStringList>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

#ifdef __SSE2__
// True when the eight units at P are all ASCII.
inline bool AllASCII8(const char16_t *P) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(P));
    // Any bit from 0x80 upwards leaves its lane non-zero after the mask, so the comparison gives
    // all 16 mask bits only when the eight units are below 0x80.
    const __m128i high = _mm_set1_epi16(short(0xFF80));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, high), _mm_setzero_si128())) == 0xFFFF;
}

// The eight ASCII units at P as eight bytes at D.
inline void StoreASCII8(const char16_t *P, char *D) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(P));
    // Packing saturates each unit to a byte, which changes nothing for values below 0x80. Only the
    // low eight bytes are stored, so D needs room for eight, not sixteen.
    _mm_storel_epi64(reinterpret_cast<__m128i *>(D), _mm_packus_epi16(v, v));
}
#endif

// The conversion, made once for measuring and once for writing so that the
// per-unit path tests neither.
template <bool Measuring>
Int64 UTF16ToUTF8Of(const char16_t *Src, Int64 SrcCount, char *Dst, Int64 DstCount, bool &Bad, bool &NoRoom) {
    // n counts bytes produced and i units consumed. They are equal exactly while everything so far
    // was ASCII, because every other character takes more bytes than units.
    Int64 n = 0;
    Int64 i = 0;
    while (i < SrcCount) {
#ifdef __SSE2__
        // Runs of ASCII, eight units at a time: almost every unit of a
        // document is one. What is left goes one unit at a time.
        while (SrcCount - i >= 8 && (Measuring || DstCount - n >= 8) && AllASCII8(Src + i)) {
            if (!Measuring)
                StoreASCII8(Src + i, Dst + n);
            i += 8;
            n += 8;
        }
        // An ASCII line's last few units: the last eight units again, whose
        // bytes land where the units before them already put the same ones.
        // Only when those eight cover all that is left and all before was ASCII.
        if (n == i && i < SrcCount && SrcCount - i < 8 && SrcCount >= 8 && (Measuring || DstCount >= SrcCount) &&
            AllASCII8(Src + SrcCount - 8)) {
            // With 13 units, the loop above handles units 0 to 7 and leaves five. This stores
            // units 5 to 12 at bytes 5 to 12, writing bytes 5 to 7 again with the same values, and
            // the result is 13.
            if (!Measuring)
                StoreASCII8(Src + SrcCount - 8, Dst + SrcCount - 8);
            return SrcCount;
        }
        // The block loop can end exactly at the end of the text, for example after 16 ASCII units,
        // and reading Src[i] would then run past it.
        if (i >= SrcCount)
            break;
#endif
        const char16_t u = Src[i];
        if (u < 0x80) {
            if (!Measuring) {
                if (n >= DstCount) {
                    // The 0 is no byte count here; the caller has to look at NoRoom to tell this
                    // from an empty result.
                    NoRoom = true;
                    return 0;
                }
                Dst[n] = char(u);
            }
            ++n;
            ++i;
            continue;
        }
        uint32_t cp = u;
        int len;
        // The length follows from the value: below 0x800 two bytes, any other unit outside the
        // surrogates three, a valid surrogate pair four.
        if (u < 0x800) {
            len = 2;
        } else if (u < 0xD800 || u > 0xDFFF) {
            len = 3;
        } else if (u <= 0xDBFF && i + 1 < SrcCount && Src[i + 1] >= 0xDC00 && Src[i + 1] <= 0xDFFF) {
            // Each half of the pair carries ten bits. D83D DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600.
            cp = 0x10000 + ((uint32_t(u) - 0xD800) << 10) + (uint32_t(Src[i + 1]) - 0xDC00);
            len = 4;
        } else {
            // A high surrogate without a low one after it, or a low one on its own, ends up here.
            // Measuring still counts it, so a text of nothing but lone surrogates does not measure
            // 0 and callers go on to the converting pass, which is the one that detects it.
            if (!Measuring) {
                Bad = true;
                return 0;
            }
            len = 3; // the system's replacement, U+FFFD
        }
        if (!Measuring) {
            // Room is checked for the whole sequence before its first byte is written, so the
            // output never ends in part of a character.
            if (n + len > DstCount) {
                NoRoom = true;
                return 0;
            }
            auto *d = reinterpret_cast<unsigned char *>(Dst + n);
            switch (len) {
            case 2:
                // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and the low six bits are 0x29.
                d[0] = static_cast<unsigned char>(0xC0 | (cp >> 6));
                d[1] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
                break;
            case 3:
                // U+20AC becomes E2 82 AC, from the bit groups 2, 0x02 and 0x2C.
                d[0] = static_cast<unsigned char>(0xE0 | (cp >> 12));
                d[1] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
                d[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
                break;
            default:
                // U+1F600 becomes F0 9F 98 80, from the bit groups 0, 0x1F, 0x18 and 0.
                d[0] = static_cast<unsigned char>(0xF0 | (cp >> 18));
                d[1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
                d[2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
                d[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
                break;
            }
        }
        // Only the four-byte form comes from two units; a lone surrogate counted while measuring
        // takes one.
        i += len == 4 ? 2 : 1;
        n += len;
    }
    return n;
}

// UTF-16 to UTF-8 without shared state. Measuring (Dst null) counts a lone
// surrogate as U+FFFD; converting stops at one with Bad set and answers 0.
Int64 UTF16ToUTF8(const char16_t *Src, Int64 SrcCount, char *Dst, Int64 DstCount, bool &Bad, bool &NoRoom) {
    // Both flags are reset on each call, so callers may pass them uninitialized and reuse them for
    // the second pass.
    Bad = false;
    NoRoom = false;
    // A buffer without any room also means measuring, so a DstCount of 0 never sets NoRoom.
    return !Dst || DstCount <= 0 ? UTF16ToUTF8Of<true>(Src, SrcCount, Dst, DstCount, Bad, NoRoom)
                                 : UTF16ToUTF8Of<false>(Src, SrcCount, Dst, DstCount, Bad, NoRoom);
}

QString CharText(char32_t Ch) {
    // A lone surrogate also takes this branch and is kept as its single unit.
    if (Ch <= 0xFFFF)
        return QString(QChar(char16_t(Ch)));
    return QString::fromUcs4(&Ch, 1);
}

} // namespace

// ---------------------------------------------------------------------------
// The report

void CyEncoderErrorHandler::Error(char32_t Ch, int32_t Line, int32_t Linepos) {
    // The three lists run in parallel: one index describes one offender, so they must grow and be
    // cleared together.
    _OffendingCharList.push_back(Ch);
    _OffendingLineList.push_back(Line);
    _OffendingLineposList.push_back(Linepos);
}

void CyEncoderErrorHandler::ReportErrors() {
    const size_t count = _OffendingCharList.size();
    if (count == 0)
        return;
    QStringList entries;
    // At most ten offenders are spelled out; with twelve, the text shows ten followed by ", ...".
    for (size_t i = 0; i < count && i < 10; ++i)
        entries.append(yString::Format(QStringLiteral("%s (U+%.4x) @ %d:%d"),
                                       {CharText(_OffendingCharList[i]), uint32_t(_OffendingCharList[i]),
                                        _OffendingLineList[i], _OffendingLineposList[i]}));
    QString list = entries.join(QLatin1String(", "));
    if (count > 10)
        list += QLatin1String(", ...");
    // The place of the first offender is copied out now because the lists are emptied before the
    // exception is built.
    const int32_t line = _OffendingLineList.front(), linepos = _OffendingLineposList.front();
    // A reused encoder must not report these again.
    _OffendingCharList.clear();
    _OffendingLineList.clear();
    _OffendingLineposList.clear();
    const QString name = GetEncodingNameByCodePage(_CodePage);
    const QString reason = count == 1
                               ? RESOURCE_STRING("Encoder_y", "Invalid characters were found for encoding \"%s\".\r\n"
                                                              "The offending character is: %s.")
                               : RESOURCE_STRING("Encoder_y", "Invalid characters were found for encoding \"%s\".\r\n"
                                                              "The offending characters are: %s.");
    throw CyUnencodableCharsException(reason, {name, list},
                                      QStringLiteral("https://en.wikipedia.org/w/index.php?search=") + name,
                                      RESOURCE_STRING("Encoder_y", "Wikipedia: ") + name, line, linepos);
}

// ---------------------------------------------------------------------------
// Two-pass forms of the base class

Ref<IyData> CyEncoder::Encode(const Ref<IyData> &DataDecoded, const QByteArray &BOMBytes) {
    const auto *p = static_cast<const char16_t *>(DataDecoded->getP());
    // Two bytes make one unit; an odd byte at the end is left out.
    const Int64 units = DataDecoded->getCount() / 2;
    const Int64 measured = Encode(p, units, nullptr, 0);
    Ref<IyData> data = New<CyData>(measured + BOMBytes.size());
    Ref<IyDataBuilder> builder = New<CyDataBuilder>(data);
    builder->Write(BOMBytes.constData(), BOMBytes.size());
    // The builder advances by what the converting pass answers, which can be less than was
    // measured.
    if (measured > 0)
        builder->Skip(Encode(p, units, builder->getBuilderP(), builder->getBuilderCount()));
    builder->Trim(0);
    return data;
}

Ref<IyFIFO> CyEncoder::Encode(const Ref<IyFIFO> &FIFO, const QByteArray &BOMBytes) {
    Ref<IyFIFO> result = New<CyFIFO>();
    if (!BOMBytes.isEmpty())
        result->Write(BOMBytes.constData(), BOMBytes.size());
    const auto *p = reinterpret_cast<const char16_t *>(FIFO->getReaderP());
    const Int64 units = FIFO->getReaderCount() / 2;
    const Int64 measured = Encode(p, units, nullptr, 0);
    if (measured > 0) {
        result->ClaimForWriter(measured);
        // The writer is moved by the bytes really written, not by the room claimed for them.
        const Int64 n = Encode(p, units, result->getWriterP(), result->getWriterCount());
        result->SkipWriter(n);
    }
    return result;
}

QByteArray CyEncoder::Encode(const char16_t *StrP, Int64 StrCount) {
    const Int64 measured = Encode(StrP, StrCount, nullptr, 0);
    if (measured <= 0)
        return QByteArray();
    QByteArray bytes(qsizetype(measured), Qt::Uninitialized);
    const Int64 n = Encode(StrP, StrCount, bytes.data(), measured);
    // With an error bracket open, a UTF-8 text holding a lone surrogate measures above 0 but
    // converts to 0 bytes; without this cut the uninitialized buffer would be handed out.
    bytes.truncate(qsizetype(n));
    return bytes;
}

QByteArray CyEncoder::Encode(const QString &StrU) {
    return Encode(reinterpret_cast<const char16_t *>(StrU.constData()), StrU.size());
}

// ---------------------------------------------------------------------------
// The bracket and the scan

CyCheckingEncoder::CyCheckingEncoder(Cardinal CodePage, Int64 EncodingMax)
    : CyEncoder(EncodingMax), _CodePage(CodePage), _ErrorHandler(New<CyEncoderErrorHandler>(CodePage)) {}

void CyCheckingEncoder::BeginErrorHandling() {
    // Only the outermost bracket restarts the line count. A nested one, such as the one
    // ReportErrors opens, must keep the number the caller's lines have reached.
    if (_ErrorCount++ == 0)
        _Line = 1;
}

void CyCheckingEncoder::EndErrorHandling() {
    // The depth is lowered before the report can throw, so the encoder is out of the bracket even
    // when an exception leaves here.
    if (--_ErrorCount == 0)
        _ErrorHandler->ReportErrors();
}

QString CyCheckingEncoder::ReportErrors(const char16_t *StrP, Int64 StrCount) {
    // This bracket makes the scan raise by itself when no other is open; inside a caller's bracket
    // it only adds to the records.
    BeginErrorHandling();
    TyScopeGuard bracket([this] { EndErrorHandling(); });
    Int64 lineStart = 0;
    Int64 i = 0;
    while (i < StrCount) {
        const char16_t u = StrP[i];
        if (u == u'\n' || u == u'\r') {
            ++_Line;
            ++i;
            if (u == u'\r' && i < StrCount && StrP[i] == u'\n')
                ++i;
            lineStart = i;
            continue;
        }
        // A valid surrogate pair is one character and is tested whole.
        const Int64 n = QChar::isHighSurrogate(u) && i + 1 < StrCount && QChar::isLowSurrogate(StrP[i + 1]) ? 2 : 1;
        if (Offends(StrP + i, n)) {
            const char32_t ch = n == 2 ? QChar::surrogateToUcs4(u, StrP[i + 1]) : char32_t(u);
            // Columns count UTF-16 units, so a character after a surrogate pair stands two columns
            // further on.
            _ErrorHandler->Error(ch, int32_t(_Line), int32_t(i - lineStart + 1));
        }
        i += n;
    }
    bracket.Done();
    return QString();
}

// ---------------------------------------------------------------------------
// Code pages

CyNonUTF16Encoder::CyNonUTF16Encoder(Cardinal CodePage, Int64 EncodingMax)
    : CyCheckingEncoder(CodePage, EncodingMax), _Converter(std::make_unique<TyCodePageConverter>(CodePage)) {
    if (!_Converter->isAvailable())
        throw QuintleException(RESOURCE_STRING("Encoder_y", "Unsupported code page: %d."), {CodePage});
}

// Defined here because the header only forward-declares TyCodePageConverter, and the unique_ptr
// needs the complete type to delete it.
CyNonUTF16Encoder::~CyNonUTF16Encoder() = default;

Int64 CyNonUTF16Encoder::Encode(const char16_t *StrP, Int64 StrCount, void *Bytes, Int64 ByteCount) {
    // An empty line is a line too: the report's line numbers count it.
    if (StrCount == 0) {
        ++_Line;
        return 0;
    }
    if (StrCount > INT32_MAX)
        throw QuintleException(QStringLiteral("CyNonUTF16Encoder.Encode - StrCount TOO LARGE %d"), {StrCount});
    if (ByteCount > INT32_MAX)
        throw QuintleException(QStringLiteral("CyNonUTF16Encoder.Encode - ByteCount TOO LARGE %d"), {ByteCount});
    bool substituted;
    TyCodePageStatus status;
    // Measuring detects unencodable characters too: no best-fit mapping.
    const Int64 n = _Converter->FromUnicode(StrP, StrCount, ByteCount ? static_cast<char *>(Bytes) : nullptr, ByteCount,
                                            substituted, status);
    if (status != TyCodePageStatus::Ok)
        throw QuintleException(QStringLiteral("CyNonUTF16Encoder.Encode"));
    // The quick conversion only tells that something was substituted; the scan finds which
    // characters and where. It returns only if an outer bracket is open, and n is then still
    // answered.
    if (substituted)
        ReportErrors(StrP, StrCount);
    // Each call counts as one line, so a caller that holds a bracket open and passes one line per
    // call gets matching line numbers.
    ++_Line;
    return n;
}

bool CyNonUTF16Encoder::Offends(const char16_t *P, Int64 Count) {
    bool substituted;
    TyCodePageStatus status;
    // Converts the single character in measuring mode. A substitution, a failed status or an empty
    // result each mean that it cannot be encoded.
    const Int64 n = _Converter->FromUnicode(P, Count, nullptr, 0, substituted, status);
    return substituted || status != TyCodePageStatus::Ok || n == 0;
}

// ---------------------------------------------------------------------------
// UTF-8

Int64 CyUTF8Encoder::Encode(const char16_t *StrP, Int64 StrCount, void *Bytes, Int64 ByteCount) {
    // An empty line is a line too: the report's line numbers count it.
    if (StrCount == 0) {
        ++_Line;
        return 0;
    }
    bool bad, noRoom;
    Int64 n = UTF16ToUTF8(StrP, StrCount, ByteCount ? static_cast<char *>(Bytes) : nullptr, ByteCount, bad, noRoom);
    if (noRoom)
        throw QuintleException(QStringLiteral("CyUTF8Encoder.Encode"));
    if (bad) {
        ReportErrors(StrP, StrCount);
        // Reached only inside an outer bracket, since the report raises otherwise. The answer is 0
        // even though bytes before the lone surrogate may already stand in the buffer.
        n = 0;
    }
    ++_Line;
    return n;
}

bool CyUTF8Encoder::Offends(const char16_t *P, Int64 Count) {
    // Only a lone surrogate cannot be written in UTF-8.
    return Count == 1 && QChar::isSurrogate(P[0]);
}

// ---------------------------------------------------------------------------
// UTF-16

namespace {

// The bytes of both UTF-16 encoders as the units stand in memory (whole
// units only); ByteCount 0 only measures.
Int64 CopyUTF16Bytes(const char16_t *StrP, Int64 StrCount, void *Bytes, Int64 ByteCount) {
    if (StrCount == 0)
        return 0;
    Int64 n = StrCount * 2;
    if (ByteCount != 0) {
        // Too little room shortens the copy without an error, and to whole units: four units into
        // 7 bytes copy 6. The caller learns this from the result alone.
        n = std::min(n, ByteCount / 2 * 2);
        std::memcpy(Bytes, StrP, size_t(n));
    }
    return n;
}

} // namespace

Int64 CyUTF16BEEncoder::Encode(const char16_t *StrP, Int64 StrCount, void *Bytes, Int64 ByteCount) {
    const Int64 n = CopyUTF16Bytes(StrP, StrCount, Bytes, ByteCount);
    // The swap works in place on the bytes just copied; a measuring call has written none and may
    // have passed a null pointer.
    if (ByteCount != 0)
        CyUTF16BE::SwapByteOrder(Bytes, n);
    return n;
}

Int64 CyUTF16LEEncoder::Encode(const char16_t *StrP, Int64 StrCount, void *Bytes, Int64 ByteCount) {
    return CopyUTF16Bytes(StrP, StrCount, Bytes, ByteCount);
}

// ---------------------------------------------------------------------------
// String conversions

QString DecodeUTF8String(const QByteArray &UTF8) {
    // Created by the first call and shared by later ones; the language guarantees a single
    // initialization even if threads arrive together.
    static const Ref<IyDecoder> decoder = Encodings()->CreateDecoder(cCodePageUTF8);
    const Int64 count = UTF8.size();
    const Int64 measured = decoder->Decode(UTF8.constData(), count, nullptr, 0, UTF8FailErrorHandler());
    QString s(qsizetype(measured), Qt::Uninitialized);
    const Int64 n = decoder->Decode(UTF8.constData(), count, reinterpret_cast<char16_t *>(s.data()), measured,
                                    UTF8FailErrorHandler());
    // Measuring UTF-8 gives only an upper bound: the two bytes of U+00E9 measure 2 but decode to
    // one unit, so the rest is cut off.
    s.truncate(qsizetype(n));
    return s;
}

QByteArray EncodeUTF8String(const QString &S) {
    // No encoder object is shared: the conversion keeps its state on the
    // stack, and only a failing text gets an encoder of its own for the report.
    const auto *p = reinterpret_cast<const char16_t *>(S.constData());
    const Int64 count = S.size();
    bool bad, noRoom;
    const Int64 measured = UTF16ToUTF8(p, count, nullptr, 0, bad, noRoom);
    QByteArray bytes(qsizetype(measured), Qt::Uninitialized);
    if (measured == 0)
        return bytes;
    // The measured size is exact for valid text, so this pass does not run out of room; a lone
    // surrogate is the one thing that can stop it.
    const Int64 n = UTF16ToUTF8(p, count, bytes.data(), measured, bad, noRoom);
    if (bad) {
        Ref<IyEncoder> reporter = New<CyUTF8Encoder>();
        // The new encoder has no open bracket, so this raises at once and a partial result is not
        // returned.
        reporter->ReportErrors(p, count);
    }
    bytes.truncate(qsizetype(n));
    return bytes;
}

QString DecodeANSI(const QByteArray &Bytes) {
    // The system's code page is asked for once, at the first call; later calls keep using that
    // decoder.
    static const Ref<IyDecoder> decoder = Encodings()->CreateDecoder(SystemCodePage());
    return decoder->Decode(Bytes);
}
