#include "Text/TextListLoader_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Text/TextTasks_y.h"

#include <algorithm>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The first unit at or after P that is LF, CR or zero, or Z: eight units at a
// time where the processor can, since almost every unit of a text is none of them.
inline char16_t *FindLineBreakOrZero(char16_t *P, char16_t *Z) {
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi16(10), cr = _mm_set1_epi16(13), zero = _mm_setzero_si128();
    while (Z - P >= 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(P));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, lf), _mm_cmpeq_epi16(v, cr)),
                                         _mm_cmpeq_epi16(v, zero));
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0)
            return P + (__builtin_ctz(unsigned(mask)) / 2);
        P += 8;
    }
#endif
    while (P < Z && *P != 10 && *P != 13 && *P != 0)
        ++P;
    return P;
}

const ResourceString STooManyLines("TextListLoader_y", "The document has %d lines; the editor holds at most %d lines.");
const ResourceString SLineTooLong("TextListLoader_y",
                                  "The document has a line of %d characters; the editor holds at most %d "
                                  "characters in one line.");

// Where the scan from an ideal position stops: at a zero unit or the end, or
// right after a newline (after CR LF as one).
template <class C> C *StopAfterNewline(C *P, C *End) {
    while (P < End) {
        const auto u = *P;
        if (u == 0)
            return P;
        if (u == 10)
            return P + 1;
        if (u == 13)
            return (P + 1 < End && P[1] == 10) ? P + 2 : P + 1;
        ++P;
    }
    return End;
}

// Where a round of UTF-8 bytes may end so that the next begins a line: right
// after the last LF, or after the last CR that has a unit behind it (a CR at
// the very end may be the first half of CR LF); 0 when there is no such place.
Int64 EndOfLastLine(const uint8_t *P, Int64 Count) {
    for (Int64 i = Count - 1; i >= 0; --i)
        if (P[i] == 10 || (P[i] == 13 && i + 1 < Count))
            return i + 1;
    return 0;
}

template <class C> std::vector<C *> Split(C *P, Int64 Count, Int64 NrOfTasks) {
    if (NrOfTasks < 1)
        NrOfTasks = 1;
    C *const end = P + Count;
    std::vector<C *> bounds{P};
    for (Int64 i = 0; i < NrOfTasks; ++i) {
        C *from = bounds.back();
        C *ideal = from + (end - from) / (NrOfTasks - i);
        bounds.push_back(StopAfterNewline(ideal, end));
    }
    // Keep the boundaries up to the first that reaches the end.
    for (size_t j = 0; j + 1 < bounds.size(); ++j)
        if (bounds[j] != end && bounds[j + 1] == end) {
            bounds.resize(j + 2);
            return bounds;
        }
    return {P, P + (Count > 0 ? Count : 0)};
}

} // namespace

std::vector<const uint8_t *> SplitDataUTF8(const uint8_t *P, Int64 Count, Int64 NrOfTasks) {
    return Split(P, Count, NrOfTasks);
}

std::vector<char16_t *> SplitDataUTF16(char16_t *P, Int64 Count, Int64 NrOfTasks) { return Split(P, Count, NrOfTasks); }

void CheckTextSize(Int64 LineCount, Int64 LongestLine) {
    if (LineCount > cMaxLineCount)
        throw QuintleException(STooManyLines.get(), TyArgs{LineCount, cMaxLineCount});
    if (LongestLine > cMaxLineLength)
        throw QuintleException(SLineTooLong.get(), TyArgs{LongestLine, cMaxLineLength});
}

// ---------------------------------------------------------------------------
// CyTextListLoaderPieces

CyTextListLoaderPieces::CyTextListLoaderPieces(const Ref<IyFastObjectList<IyDataPartUTF16>> &DataPartUTF16List,
                                               const Ref<IxTextList> &TextList)
    : _TextList(TextList) {
    const int32_t count = DataPartUTF16List->getCount();
    for (int32_t i = 0; i < count; ++i)
        _Pieces.push_back(New<CyTextListLoaderPiece>(DataPartUTF16List->getItems(i), i == count - 1));
}

CyTextListLoaderPieces::CyTextListLoaderPieces(const Ref<IyFastObjectList<IyData>> &DataUTF16List,
                                               const Ref<IxTextList> &TextList)
    : _TextList(TextList) {
    const int32_t count = DataUTF16List->getCount();
    for (int32_t i = 0; i < count; ++i) {
        const Ref<IyData> data = DataUTF16List->getItems(i);
        auto *p = static_cast<char16_t *>(data->getP());
        _Pieces.push_back(
            New<CyTextListLoaderPiece>(New<CyDataPartUTF16>(data, p, p + data->getCount() / 2), i == count - 1));
    }
}

void CyTextListLoaderPieces::CountNewlines__PARALLEL__(Int64 &NewlineCount10, Int64 &NewlineCount13,
                                                       Int64 &NewlineCount1310) {
    RunTasks__PARALLEL__(getCount(), [this](Int64 Task) {
        const Ref<IyTextListLoaderPiece> &piece = _Pieces[size_t(Task)];
        const Ref<IyDataPartUTF16> part = piece->getDataPartUTF16();
        char16_t *p = part->getP();
        char16_t *const z = part->getZ();
        const char16_t *lineStart = p;
        Int64 lf = 0, cr = 0, crlf = 0, longest = 0;
        for (;;) {
            p = FindLineBreakOrZero(p, z);
            if (p >= z)
                break;
            const char16_t u = *p;
            if (u == 0) {
                piece->setBinary(true);
                return;
            }
            longest = std::max<Int64>(longest, p - lineStart);
            // The unit after a CR is read even at the part's end: it is the
            // next part's first or the zero after the text.
            if (u == 13 && p[1] == 10) {
                ++crlf;
                p += 2;
            } else {
                ++(u == 10 ? lf : cr);
                ++p;
            }
            lineStart = p;
        }
        longest = std::max<Int64>(longest, z - lineStart);
        piece->setNewlineCount(lf + cr + crlf);
        piece->setNewlineCount10(lf);
        piece->setNewlineCount13(cr);
        piece->setNewlineCount1310(crlf);
        piece->setLongestLine(longest);
    });
    NewlineCount10 = NewlineCount13 = NewlineCount1310 = 0;
    Int64 longest = 0;
    for (const Ref<IyTextListLoaderPiece> &piece : _Pieces) {
        if (piece->getBinary())
            RaiseBinaryFileError();
        NewlineCount10 += piece->getNewlineCount10();
        NewlineCount13 += piece->getNewlineCount13();
        NewlineCount1310 += piece->getNewlineCount1310();
        longest = std::max(longest, piece->getLongestLine());
    }
    // Refused before anything changes, never cut to fit.
    CheckTextSize(NewlineCount10 + NewlineCount13 + NewlineCount1310 + 1, longest);
}

void CyTextListLoaderPieces::DetectOS__NOT_PARALLEL__(Int64 NewlineCount10, Int64 NewlineCount13,
                                                      Int64 NewlineCount1310, QString &NL) {
    if (NewlineCount13 > NewlineCount1310)
        NL = QStringLiteral("\r");
    else if (NewlineCount10 > NewlineCount1310)
        NL = QStringLiteral("\n");
    else if (NewlineCount1310 == 0)
        NL = DefaultNL();
    else
        NL = QStringLiteral("\r\n");
}

void CyTextListLoaderPieces::AllocateTextList__NOT_PARALLEL__(Int64 NewlineCount10, Int64 NewlineCount13,
                                                              Int64 NewlineCount1310) {
    const Ref<IxTextItems> items = _TextList->getTextItems();
    items->Clear();
    items->InsertAtEnd(NewlineCount10 + NewlineCount13 + NewlineCount1310 + 1);
}

void CyTextListLoaderPieces::FillTextList__PARALLEL__(const Ref<IxTextList> &TextList) {
    Int64 offset = 0;
    for (const Ref<IyTextListLoaderPiece> &piece : _Pieces) {
        piece->setTextList(TextList);
        piece->setTextListOffset(offset);
        const Int64 lines = piece->getNewlineCount() + (piece->getLast() ? 1 : 0);
        piece->setTextListUniqueID(TextList->CreateUniqueID(lines));
        offset += piece->getNewlineCount();
    }
    RunTasks__PARALLEL__(getCount(), [this](Int64 Task) {
        const Ref<IyTextListLoaderPiece> &piece = _Pieces[size_t(Task)];
        const Ref<IyDataPartUTF16> part = piece->getDataPartUTF16();
        const Ref<IyData> data = part->getDataUTF16();
        PxItem item = piece->getTextList()->getItems(piece->getTextListOffset() + 1);
        Int64 id = piece->getTextListUniqueID();
        char16_t *p = part->getP();
        char16_t *const z = part->getZ();
        char16_t *lineStart = p;
        auto fill = [&](char16_t *lineEnd) {
            item->RowCount = 1;
            item->TextUTF16.New(data, lineStart, int32_t(lineEnd - lineStart));
            item->UniqueID = id++;
            ++item;
        };
        for (;;) {
            p = FindLineBreakOrZero(p, z);
            if (p >= z)
                break;
            const bool crlf = *p == 13 && p[1] == 10;
            *p = 0;
            fill(p);
            p += crlf ? 2 : 1;
            lineStart = p;
        }
        if (piece->getLast())
            fill(z);
    });
}

// ---------------------------------------------------------------------------
// CyTextListLoader

namespace {

// Counts, fills and sets NL from decoded buffers, one piece each.
void FinishLoad(const Ref<IyTextListLoaderPieces> &Pieces, QString &NL, const Ref<IxTextList> &TextList) {
    Int64 t10 = 0, t13 = 0, t1310 = 0;
    Pieces->CountNewlines__PARALLEL__(t10, t13, t1310);
    QString nl = NL;
    Pieces->DetectOS__NOT_PARALLEL__(t10, t13, t1310, nl);
    Pieces->AllocateTextList__NOT_PARALLEL__(t10, t13, t1310);
    Pieces->FillTextList__PARALLEL__(TextList);
    NL = nl;
}

// Reads Stream into P until Want bytes are there or the stream ends; End
// tells which. Answers the count, Count included.
Int64 ReadRound(const Ref<IyInputStream> &Stream, uint8_t *P, Int64 Count, Int64 Want, bool &End) {
    while (Count < Want) {
        const Int64 got = Stream->Read(P + Count, Want - Count);
        if (got <= 0) {
            End = true;
            break;
        }
        Count += got;
    }
    return Count;
}

} // namespace

void CyTextListLoader::LoadTextListUTF8__PARALLEL__(const Ref<IyInputStream> &StreamUTF8,
                                                    const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler, QString &NL,
                                                    const Ref<IxTextList> &TextList, Int64 NrOfTasks,
                                                    Int64 BlockBytes) {
    NrOfTasks = std::max<Int64>(NrOfTasks, 1);
    const Int64 round = NrOfTasks * std::max<Int64>(BlockBytes, 1);
    const Ref<IyFastObjectList<IyData>> decoded = New<CyFastObjectList<IyData>>();
    Int64 repairs = 0;
    // The bytes after the previous round's last line, begun but not ended.
    std::vector<uint8_t> carry;
    for (bool end = false; !end;) {
        // A line longer than a round doubles the next one, so that a file of
        // one long line is read in a few rounds, not in a round per block.
        const Int64 want = Int64(carry.size()) + std::max(round, Int64(carry.size()));
        const Ref<IyData> bytes = New<CyData>(want);
        auto *p = static_cast<uint8_t *>(bytes->getP());
        if (!carry.empty())
            std::memcpy(p, carry.data(), carry.size());
        const Int64 count = ReadRound(StreamUTF8, p, Int64(carry.size()), want, end);
        bytes->Trim(count);
        const Int64 cut = end ? count : EndOfLastLine(p, count);
        carry.assign(p + cut, p + count);
        if (cut == 0 && !end)
            continue;
        const std::vector<const uint8_t *> bounds = SplitDataUTF8(p, cut, NrOfTasks);
        const Ref<IyFastObjectList<IyDataPartUTF8>> parts = New<CyFastObjectList<IyDataPartUTF8>>();
        for (size_t k = 0; k + 1 < bounds.size(); ++k)
            parts->InsertAtEnd(New<CyDataPartUTF8>(bytes, bounds[k], bounds[k + 1]));
        const Ref<IyFastObjectList<IyData>> round16 = CyUTF8DecoderParallel::Decode(parts, repairs);
        for (int32_t k = 0; k < round16->getCount(); ++k)
            decoded->InsertAtEnd(round16->getItems(k));
    }
    if (ErrorHandler)
        ErrorHandler->Ready(repairs);
    FinishLoad(New<CyTextListLoaderPieces>(decoded, TextList), NL, TextList);
}

void CyTextListLoader::LoadTextListSingleByte__PARALLEL__(const Ref<IyInputStream> &Stream,
                                                          const Ref<IyEncoding> &Encoding, QString &NL,
                                                          const Ref<IxTextList> &TextList, Int64 RoundBytes) {
    RoundBytes = std::max<Int64>(RoundBytes, 1);
    const Ref<IyDecoder> decoder = Encoding->CreateDecoder();
    const Ref<IyFastObjectList<IyData>> decoded = New<CyFastObjectList<IyData>>();
    // The characters after the previous round's last line break.
    std::vector<char16_t> carry;
    for (bool end = false; !end;) {
        const Ref<IyData> bytes = New<CyData>(RoundBytes);
        auto *b = static_cast<uint8_t *>(bytes->getP());
        const Int64 count = ReadRound(Stream, b, 0, RoundBytes, end);
        bytes->Trim(count);
        const Ref<IyData> chars = decoder->Decode(bytes, nullptr);
        const Int64 n = chars->getCount() / 2;
        const Int64 total = Int64(carry.size()) + n;
        const Ref<IyData> round = New<CyData>(total * 2);
        auto *p = static_cast<char16_t *>(round->getP());
        if (!carry.empty())
            std::memcpy(p, carry.data(), carry.size() * 2);
        if (n > 0)
            std::memcpy(p + carry.size(), chars->getP(), size_t(n) * 2);
        // Right after the last LF, or after the last CR that has a unit
        // behind it (a CR at the very end may be the first half of CR LF).
        Int64 cut = end ? total : 0;
        for (Int64 i = total - 1; !end && i >= 0; --i)
            if (p[i] == 10 || (p[i] == 13 && i + 1 < total)) {
                cut = i + 1;
                break;
            }
        carry.assign(p + cut, p + total);
        round->Trim(cut * 2);
        if (cut > 0 || (end && decoded->getCount() == 0))
            decoded->InsertAtEnd(round);
    }
    FinishLoad(New<CyTextListLoaderPieces>(decoded, TextList), NL, TextList);
}

void CyTextListLoader::LoadTextList__PARALLEL__(const Ref<IyData> &DataEncoded, const Ref<IyEncoding> &Encoding,
                                                const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler, QString &NL,
                                                const Ref<IxTextList> &TextList, Int64 NrOfTasks) {
    Ref<IyTextListLoaderPieces> pieces;
    if (Encoding->getCodePage() == cCodePageUTF8) {
        const auto *p = static_cast<const uint8_t *>(DataEncoded->getP());
        const std::vector<const uint8_t *> bounds = SplitDataUTF8(p, DataEncoded->getCount(), NrOfTasks);
        Ref<IyFastObjectList<IyDataPartUTF8>> parts = New<CyFastObjectList<IyDataPartUTF8>>();
        for (size_t k = 0; k + 1 < bounds.size(); ++k)
            parts->InsertAtEnd(New<CyDataPartUTF8>(DataEncoded, bounds[k], bounds[k + 1]));
        pieces = New<CyTextListLoaderPieces>(CyUTF8DecoderParallel::Decode(parts, ErrorHandler), TextList);
    } else {
        const Ref<IyData> dataUTF16 = Encoding->getCodePage() == cCodePageUTF16LE
                                          ? DataEncoded
                                          : Encoding->CreateDecoder()->Decode(DataEncoded, nullptr);
        auto *p = static_cast<char16_t *>(dataUTF16->getP());
        const std::vector<char16_t *> bounds = SplitDataUTF16(p, dataUTF16->getCount() / 2, NrOfTasks);
        Ref<IyFastObjectList<IyDataPartUTF16>> parts = New<CyFastObjectList<IyDataPartUTF16>>();
        for (size_t k = 0; k + 1 < bounds.size(); ++k)
            parts->InsertAtEnd(New<CyDataPartUTF16>(dataUTF16, bounds[k], bounds[k + 1]));
        pieces = New<CyTextListLoaderPieces>(parts, TextList);
    }
    FinishLoad(pieces, NL, TextList);
}
