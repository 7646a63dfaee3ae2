#include "Text/TextListIterator_y.h"

#include "Collections/ResourceStrings_y.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <cstring>
#include <memory>
#include <vector>

namespace {
const ResourceString SNewlineNameMac("TextListIterator_y", "Mac (CR)");
const ResourceString SNewlineNameUnix("TextListIterator_y", "Unix (LF)");
const ResourceString SNewlineNameWindows("TextListIterator_y", "Windows (CR+LF)");

// Whether the units hold a surrogate that is not half of a pair. Lines
// without any surrogate, nearly all, pass eight units at a time.
bool HasLoneSurrogate(const char16_t *P, Int64 Count) {
    Int64 i = 0;
#ifdef __SSE2__
    const __m128i range = _mm_set1_epi16(short(0xF800));
    const __m128i surrogate = _mm_set1_epi16(short(0xD800));
    for (; Count - i >= 8; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(P + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, range), surrogate)) != 0)
            break;
    }
#endif
    for (; i < Count; ++i) {
        const char16_t u = P[i];
        if (u < 0xD800 || u > 0xDFFF)
            continue;
        if (u <= 0xDBFF && i + 1 < Count && P[i + 1] >= 0xDC00 && P[i + 1] <= 0xDFFF) {
            ++i;
            continue;
        }
        return true;
    }
    return false;
}
} // namespace

QString NewlineNameMac() { return SNewlineNameMac.get(); }
QString NewlineNameUnix() { return SNewlineNameUnix.get(); }
QString NewlineNameWindows() { return SNewlineNameWindows.get(); }

CyTextListIterator::CyTextListIterator(const Ref<IyEncoder> &Encoder, const QString &Newline,
                                       const Ref<IxTextListRD> &TextList)
    : _Encoder(Encoder), _TextItems(TextList->getTextItems()) {
    const auto *nl = reinterpret_cast<const char16_t *>(Newline.constData());
    _NewlineCount = Newline.isEmpty() ? 0 : _Encoder->Encode(nl, Newline.size(), nullptr, 0);
    const Int64 lines = _TextItems->getCount();
    // One Encode per line inside the bracket: the encoder's line numbers in
    // its report are the text's line numbers.
    _Encoder->BeginErrorHandling();
    try {
        // The records are contiguous and nothing changes them meanwhile.
        const PxItem items = lines > 0 ? _TextItems->getItems(1) : nullptr;
        std::vector<uint8_t> scratch;
        TyLineUnits t;
        for (Int64 line = 1; line <= lines; ++line) {
            const TyTextUTF16 &text = items[line - 1].TextUTF16;
            t.Set(text);
            // Measuring UTF-8 counts a lone surrogate as U+FFFD; converting
            // reports it. Such a line is converted, so the report comes now,
            // before the target is touched. A one-byte text holds none.
            Int64 n;
            if (!text.getIsNarrow() && HasLoneSurrogate(t.P, t.Count)) {
                scratch.resize(size_t(_Encoder->GetMaxByteCount(t.Count)) + 4);
                n = _Encoder->Encode(t.P, t.Count, scratch.data(), Int64(scratch.size()));
            } else {
                n = _Encoder->Encode(t.P, t.Count, nullptr, 0);
            }
            if (line < lines)
                n += _NewlineCount;
            _Count += n;
            _LineTextCountMax = std::max(_LineTextCountMax, n);
        }
    } catch (...) {
        // The bracket's own report is the error that matters; without one
        // the step's failure goes on.
        _Encoder->EndErrorHandling();
        throw;
    }
    _Encoder->EndErrorHandling();
    _LineText.resize(size_t(_LineTextCountMax) + 1);
    _Newline.resize(size_t(_NewlineCount) + 1);
    if (_NewlineCount > 0)
        _Encoder->Encode(nl, Newline.size(), _Newline.data(), _NewlineCount);
}

void CyTextListIterator::First() {
    _Line = 0;
    _LineTextCount = 0;
    Next();
}

void CyTextListIterator::Next() {
    if (getIsDone())
        return;
    ++_Line;
    if (getIsDone()) {
        _LineTextCount = 0;
        return;
    }
    const Int64 lines = _TextItems->getCount();
    const TyLineUnits t(_TextItems->getItems(_Line)->TextUTF16);
    _LineTextCount = t.Count > 0 ? _Encoder->Encode(t.P, t.Count, _LineText.data(), _LineTextCountMax) : 0;
    if (_Line < lines) {
        std::memcpy(_LineText.data() + _LineTextCount, _Newline.data(), size_t(_NewlineCount));
        _LineTextCount += _NewlineCount;
    }
}

// ---------------------------------------------------------------------------
// The one-pass save

namespace {

// Bytes one UTF-16 unit can take at most in the encodings written directly.
Int64 MostBytesPerUnit(Cardinal CodePage) { return CodePage == cCodePageUTF8 ? 3 : 2; }

// Whether Count bytes at P are all below 0x80. Sixteen bytes at a time; the
// last, partial step rereads bytes already seen rather than going byte by
// byte, so a line costs a few steps whatever its length.
bool IsASCII(const uint8_t *P, int32_t Count) {
#ifdef __SSE2__
    if (Count >= 16) {
        __m128i any = _mm_loadu_si128(reinterpret_cast<const __m128i *>(P + Count - 16));
        for (int32_t i = 0; i + 16 <= Count; i += 16)
            any = _mm_or_si128(any, _mm_loadu_si128(reinterpret_cast<const __m128i *>(P + i)));
        return _mm_movemask_epi8(any) == 0;
    }
#endif
    uint64_t any = 0;
    if (Count >= 8) {
        uint64_t head, tail;
        std::memcpy(&head, P, 8);
        std::memcpy(&tail, P + Count - 8, 8);
        any = head | tail;
        for (int32_t i = 8; i + 8 <= Count; i += 8) {
            std::memcpy(&head, P + i, 8);
            any |= head;
        }
        return (any & 0x8080808080808080ull) == 0;
    }
    for (int32_t i = 0; i < Count; ++i)
        any |= P[i];
    return (any & 0x80) == 0;
}

} // namespace

Int64 OneByteTextToUTF8(const uint8_t *P, int32_t Count, uint8_t *To) {
    if (IsASCII(P, Count)) {
        if (Count > 0)
            std::memcpy(To, P, size_t(Count));
        return Count;
    }
    uint8_t *w = To;
    int32_t i = 0;
    while (i < Count) {
        // Runs of ASCII between the others go over eight bytes at a time.
        if (i + 8 <= Count) {
            uint64_t word;
            std::memcpy(&word, P + i, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                std::memcpy(w, P + i, 8);
                w += 8;
                i += 8;
                continue;
            }
        }
        const uint8_t b = P[i++];
        if (b < 0x80) {
            *w++ = b;
        } else {
            *w++ = uint8_t(0xC0 | (b >> 6));
            *w++ = uint8_t(0x80 | (b & 0x3F));
        }
    }
    return w - To;
}

bool CanWriteTextListDirect(const Ref<IyEncoding> &Encoding, const Ref<IxTextListRD> &TextList) {
    switch (Encoding->getCodePage()) {
    case cCodePageUTF16LE:
    case cCodePageUTF16BE:
        return true;
    case cCodePageUTF8: {
        const Ref<IxTextItems> items = TextList->getTextItems();
        const Int64 lines = items->getCount();
        // The records are contiguous and nothing changes them meanwhile.
        const PxItem first = lines > 0 ? items->getItems(1) : nullptr;
        for (Int64 line = 0; line < lines; ++line) {
            // A one-byte text holds no surrogate.
            const TyTextUTF16 &t = first[line].TextUTF16;
            if (!t.getIsNarrow() && HasLoneSurrogate(t.getWideUnits(), t.Count))
                return false;
        }
        return true;
    }
    default:
        return false;
    }
}

void WriteTextListDirect(const Ref<IyEncoding> &Encoding, const QString &Newline, const Ref<IxTextListRD> &TextList,
                         IyOutputStream *Output) {
    const Ref<IyEncoder> encoder = Encoding->CreateEncoder();
    const Int64 most = MostBytesPerUnit(Encoding->getCodePage());
    const bool utf8 = Encoding->getCodePage() == cCodePageUTF8;
    const QByteArray nl = encoder->Encode(reinterpret_cast<const char16_t *>(Newline.constData()), Newline.size());
    const Ref<IxTextItems> items = TextList->getTextItems();
    const Int64 lines = items->getCount();
    const PxItem first = lines > 0 ? items->getItems(1) : nullptr;
    // Big enough that the writes cost little, small enough to stay in cache.
    constexpr Int64 cBufferSize = Int64(1) << 20;
    const std::unique_ptr<uint8_t[]> buffer(new uint8_t[size_t(cBufferSize)]);
    Int64 used = 0;
    std::vector<uint8_t> longLine;
    TyLineUnits t;
    for (Int64 line = 1; line <= lines; ++line) {
        const TyTextUTF16 &text = first[line - 1].TextUTF16;
        // Most lines are one-byte texts: in UTF-8 they go straight out.
        const bool oneByte = utf8 && text.getIsNarrow();
        if (!oneByte)
            t.Set(text);
        const Int64 nlCount = line < lines ? nl.size() : 0;
        const Int64 need = oneByte ? Int64(text.Count) * 2 + nlCount : Int64(t.Count) * most + nlCount;
        if (need > cBufferSize - used) {
            Output->Write(buffer.get(), used);
            used = 0;
        }
        uint8_t *to = buffer.get() + used;
        Int64 room = cBufferSize - used;
        // A line longer than the buffer gets one of its own.
        if (need > cBufferSize) {
            longLine.resize(size_t(need));
            to = longLine.data();
            room = need;
        }
        Int64 n = 0;
        if (oneByte)
            n = OneByteTextToUTF8(static_cast<const uint8_t *>(text.getBlock()), text.Count, to);
        else if (t.Count > 0)
            n = encoder->Encode(t.P, t.Count, to, room);
        if (nlCount > 0) {
            std::memcpy(to + n, nl.constData(), size_t(nlCount));
            n += nlCount;
        }
        if (to == longLine.data())
            Output->Write(to, n);
        else
            used += n;
    }
    if (used > 0)
        Output->Write(buffer.get(), used);
}
