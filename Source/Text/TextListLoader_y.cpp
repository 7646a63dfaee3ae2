#include "Text/TextListLoader_y.h"

#include "Collections/ResourceStrings_y.h"
#include "IO/Decoder_y.h"
#include "IO/Encoding_y.h"
#include "Text/DataParts_y.h"
#include "Text/TextItems_xT.h"
#include "Text/TextTasks_y.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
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

// The convention the most newlines follow; CR LF wins a tie.
QString DetectNL(Int64 NewlineCount10, Int64 NewlineCount13, Int64 NewlineCount1310) {
    if (NewlineCount13 > NewlineCount1310)
        return QStringLiteral("\r");
    if (NewlineCount10 > NewlineCount1310)
        return QStringLiteral("\n");
    if (NewlineCount1310 == 0)
        return DefaultNL();
    return QStringLiteral("\r\n");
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
    NL = DetectNL(NewlineCount10, NewlineCount13, NewlineCount1310);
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
        const uint32_t loaded = LineStateTable::getLoaded();
        auto fill = [&](char16_t *lineEnd) {
            item->StateNumber = loaded;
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

// Single-byte text whose bytes are its characters.
constexpr Cardinal cCodePageLatin1 = 28591;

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

// The first byte at or after P that is LF, CR or zero, or Z.
inline const uint8_t *FindLineBreakOrZero(const uint8_t *P, const uint8_t *Z) {
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8(10), cr = _mm_set1_epi8(13), zero = _mm_setzero_si128();
    while (Z - P >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(P));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)),
                                         _mm_cmpeq_epi8(v, zero));
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0)
            return P + __builtin_ctz(unsigned(mask));
        P += 16;
    }
#endif
    while (P < Z && *P != 10 && *P != 13 && *P != 0)
        ++P;
    return P;
}

inline const char16_t *FindLineBreakOrZero(const char16_t *P, const char16_t *Z) {
    return FindLineBreakOrZero(const_cast<char16_t *>(P), const_cast<char16_t *>(Z));
}

// True when no byte is above 127: UTF-8 that is its own characters, one byte each.
bool IsASCII(const uint8_t *P, const uint8_t *Z) {
    uint8_t any = 0;
#ifdef __SSE2__
    __m128i acc = _mm_setzero_si128();
    for (; Z - P >= 16; P += 16)
        acc = _mm_or_si128(acc, _mm_loadu_si128(reinterpret_cast<const __m128i *>(P)));
    if (_mm_movemask_epi8(acc) != 0)
        return false;
#endif
    for (; P < Z; ++P)
        any |= *P;
    return any < 128;
}

// A part of a round: bytes that are their own characters (ASCII in UTF-8, or
// Latin-1), or the part decoded to UTF-16. Its lines never cross its end.
// A text held by a loader until a record takes it; freed if none does.
struct TyOwnedText {
    TyTextUTF16 Text{};
    TyOwnedText() = default;
    TyOwnedText(TyOwnedText &&Other) noexcept : Text(std::exchange(Other.Text, TyTextUTF16{})) {}
    TyOwnedText &operator=(TyOwnedText &&Other) noexcept {
        if (this != &Other) {
            Text.Free();
            Text = std::exchange(Other.Text, TyTextUTF16{});
        }
        return *this;
    }
    ~TyOwnedText() { Text.Free(); }
};

struct TyRoundPart {
    const uint8_t *P8 = nullptr, *Z8 = nullptr;
    // The bytes lie in a read pack: one-byte lines point at them in place.
    bool InPack = false;
    // What holds the bytes otherwise, while the round is appended (may be null).
    Ref<IyData> Bytes;
    Ref<IyData> Chars;
    const char16_t *P16 = nullptr, *Z16 = nullptr;
    bool Binary = false;
    Int64 LF = 0, CR = 0, CRLF = 0, Longest = 0;
    Int64 Offset = 0, UniqueID = 0;
    bool Last = false;
    // True once LF, CR, CRLF, Longest and Binary are counted.
    bool Counted = false;
    // Lines whose lengths are known (from P16, each but the text's last
    // followed by CR LF): their units.
    const int32_t *Counts = nullptr;
    // A part of one long line (and the break after it, if any) decoded
    // straight into the line's own text, which its record takes.
    TyOwnedText Line;
    bool HasLine = false;
    // Its repairs, and whether the decoder had to stop.
    Ref<IyUTFDecoderWorkerParam> LineDecoding;
};

template <class C> void CountLines(const C *P, const C *Z, TyRoundPart &Part) {
    const C *lineStart = P;
    for (;;) {
        P = FindLineBreakOrZero(P, Z);
        if (P >= Z)
            break;
        if (*P == 0) {
            Part.Binary = true;
            return;
        }
        Part.Longest = std::max<Int64>(Part.Longest, P - lineStart);
        if (*P == 13 && P + 1 < Z && P[1] == 10) {
            ++Part.CRLF;
            P += 2;
        } else {
            ++(*P == 10 ? Part.LF : Part.CR);
            ++P;
        }
        lineStart = P;
    }
    Part.Longest = std::max<Int64>(Part.Longest, Z - lineStart);
}

// Runs the tasks on Pool's threads when there is one, else on threads of
// their own.
void RunOn(TyTaskPool *Pool, Int64 N, const std::function<void(Int64 Task)> &Worker) {
    if (Pool)
        Pool->Run(N, Worker);
    else
        RunTasks__PARALLEL__(N, Worker);
}

// A fresh record of a loaded line without its text: the records come
// unfilled, so every byte is written here.
inline void StartRecord(TxItem &Item, Int64 UniqueID, uint32_t Loaded) {
    std::memset(static_cast<void *>(&Item), 0, sizeof Item);
    Item.StateNumber = Loaded;
    Item.UniqueID = UniqueID;
}

// Calls Fill(LineStart, LineEnd) for each line of [P, Z), without its
// break; with Last, also for the text after the last break.
template <class C, class F> void ForEachLineOf(const C *P, const C *Z, bool Last, F &&Fill) {
    const C *lineStart = P;
    for (;;) {
        P = FindLineBreakOrZero(P, Z);
        if (P >= Z)
            break;
        const bool crlf = *P == 13 && P + 1 < Z && P[1] == 10;
        Fill(lineStart, P);
        P += crlf ? 2 : 1;
        lineStart = P;
    }
    if (Last)
        Fill(lineStart, Z);
}

// The lines of decoded characters, each copied in the width it fits.
void FillLines(const char16_t *P, const char16_t *Z, PxItem Item, Int64 UniqueID, bool Last) {
    const uint32_t loaded = LineStateTable::getLoaded();
    ForEachLineOf(P, Z, Last, [&](const char16_t *LineStart, const char16_t *LineEnd) {
        StartRecord(*Item, UniqueID++, loaded);
        Item->TextUTF16.New(nullptr, LineStart, int32_t(LineEnd - LineStart));
        ++Item;
    });
}

// The records of a part decoded into its line's text (DecodeLongLine): the
// line, and the empty last line after its break.
void FillDecodedLine(TyRoundPart &Part, PxItem Item) {
    const uint32_t loaded = LineStateTable::getLoaded();
    Int64 id = Part.UniqueID;
    StartRecord(*Item, id++, loaded);
    Item->TextUTF16 = std::exchange(Part.Line.Text, TyTextUTF16{});
    if (Part.Last && Part.LF + Part.CR + Part.CRLF > 0)
        StartRecord(Item[1], id, loaded);
}

// Units below 256 to bytes at To; false (To's bytes then undefined) when a
// unit is not.
bool NarrowIfFits(uint8_t *To, const char16_t *P, Int64 Count) {
    Int64 i = 0;
    char16_t any = 0;
#ifdef __SSE2__
    __m128i high = _mm_setzero_si128();
    const __m128i mask = _mm_set1_epi16(char16_t(0xFF00));
    for (; i + 16 <= Count; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(P + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(P + i + 8));
        high = _mm_or_si128(high, _mm_and_si128(_mm_or_si128(a, b), mask));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(To + i), _mm_packus_epi16(a, b));
    }
    if (i + 8 <= Count) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(P + i));
        high = _mm_or_si128(high, _mm_and_si128(a, mask));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(To + i), _mm_packus_epi16(a, a));
        i += 8;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(high, _mm_setzero_si128())) != 0xFFFF)
        return false;
#endif
    for (; i < Count; ++i) {
        any |= P[i];
        To[i] = uint8_t(P[i]);
    }
    return any < 256;
}

// Lines of known lengths: the one-byte ones copied into runs of the pack
// one after the other (a short line met before in the run shares its
// bytes), any other made as a loaded line is.
void FillCountedLines(const char16_t *P, const int32_t *Counts, Int64 Lines, PxItem Item, Int64 UniqueID) {
    const uint32_t loaded = LineStateTable::getLoaded();
    TyPackedLines packed;
    for (Int64 k = 0; k < Lines; ++k, ++Item) {
        StartRecord(*Item, UniqueID++, loaded);
        const int32_t count = Counts[k];
        if (count > 0 && count <= TyTextUTF16::cNarrowMaxCount) {
            if (NarrowIfFits(packed.Room(count, size_t(count) * size_t(Lines - k)), P, count)) {
                packed.Keep(Item->TextUTF16, count);
            } else {
                packed.Close();
                Item->TextUTF16.New(nullptr, P, count);
            }
        } else if (count > 0) {
            packed.Close();
            Item->TextUTF16.New(nullptr, P, count);
        }
        P += count + 2;
    }
}

// The lines of bytes that are their own characters. Runs of lines go into
// the pack with one copy each, line ends and all, rather than a copy per
// line; a line too long for one byte per character breaks the run and gets
// a block of its own.
void FillLines(const uint8_t *P, const uint8_t *Z, PxItem Item, Int64 UniqueID, bool Last) {
    TyPackRun run = OpenPackRun(1, size_t(Z - P));
    // The bytes copied to run.P: from the first text of the run to the end
    // of its last, and how many texts point into them.
    const uint8_t *runStart = P, *runEnd = P;
    Int64 texts = 0;
    const uint32_t loaded = LineStateTable::getLoaded();
    auto flush = [&] {
        std::memcpy(run.P, runStart, size_t(runEnd - runStart));
        ClosePackRun(run, size_t(runEnd - runStart), texts);
        texts = 0;
    };
    ForEachLineOf(P, Z, Last, [&](const uint8_t *LineStart, const uint8_t *LineEnd) {
        StartRecord(*Item, UniqueID++, loaded);
        const Int64 count = LineEnd - LineStart;
        if (count > TyTextUTF16::cNarrowMaxCount) {
            flush();
            NewTextFromLatin1(Item->TextUTF16, LineStart, int32_t(count));
            run = OpenPackRun(1, size_t(Z - LineEnd));
            runStart = runEnd = LineEnd;
        } else if (count > 0) {
            if (LineEnd - runStart > Int64(run.Room)) {
                flush();
                run = OpenPackRun(size_t(count), size_t(Z - LineStart));
                runStart = LineStart;
            }
            SetPackedText(Item->TextUTF16, run.P + (LineStart - runStart), int32_t(count));
            runEnd = LineEnd;
            ++texts;
        }
        ++Item;
    });
    flush();
}

// Whether the first lines of [P, Z) repeat enough short lines of their own
// that copying the part's lines, each repeated one only once, takes less
// room than the bytes as read: a document of nested markup repeats its
// closing tags and indented openings on most lines.
bool RepeatsShortLines(const uint8_t *P, const uint8_t *Z) {
    constexpr int cSampleLines = 256;
    TyRepeatedLines sample;
    Int64 lines = 0, bytes = 0, repeated = 0;
    const uint8_t *lineStart = P;
    while (lines < cSampleLines && lineStart < Z) {
        const uint8_t *lineEnd = FindLineBreakOrZero(lineStart, Z);
        const Int64 count = lineEnd - lineStart;
        // A line too long for a pack gets a block of its own either way.
        if (count <= TyTextUTF16::cNarrowMaxCount) {
            bytes += count + 1;
            if (count > 0 && sample.Find(P, uint32_t(lineStart - P), lineStart, int32_t(count)))
                repeated += count;
        }
        ++lines;
        lineStart = lineEnd + (lineEnd < Z && *lineEnd == 13 && lineEnd + 1 < Z && lineEnd[1] == 10 ? 2 : 1);
    }
    return lines == cSampleLines && 3 * repeated >= bytes;
}

// The lines of bytes that are their own characters, read into a pack: each
// text points at its bytes where they lie, and the pack counts them. Where
// the lines repeat much, they are copied instead, each repeated short line
// once (TyPackedLines), and the pack holds no text: the reader reads into
// it again.
void FillLinesInPack(const uint8_t *P, const uint8_t *Z, PxItem Item, Int64 UniqueID, bool Last) {
    const uint32_t loaded = LineStateTable::getLoaded();
    if (RepeatsShortLines(P, Z)) {
        TyPackedLines packed;
        ForEachLineOf(P, Z, Last, [&](const uint8_t *LineStart, const uint8_t *LineEnd) {
            StartRecord(*Item, UniqueID++, loaded);
            const Int64 count = LineEnd - LineStart;
            if (count > TyTextUTF16::cNarrowMaxCount) {
                packed.Close();
                NewTextFromLatin1(Item->TextUTF16, LineStart, int32_t(count));
            } else if (count > 0) {
                std::memcpy(packed.Room(int32_t(count), size_t(Z - LineStart) / 2), LineStart, size_t(count));
                packed.Keep(Item->TextUTF16, int32_t(count));
            }
            ++Item;
        });
        return;
    }
    Int64 texts = 0;
    ForEachLineOf(P, Z, Last, [&](const uint8_t *LineStart, const uint8_t *LineEnd) {
        StartRecord(*Item, UniqueID++, loaded);
        const Int64 count = LineEnd - LineStart;
        if (count > TyTextUTF16::cNarrowMaxCount) {
            NewTextFromLatin1(Item->TextUTF16, LineStart, int32_t(count));
        } else if (count > 0) {
            SetPackedText(Item->TextUTF16, LineStart, int32_t(count));
            ++texts;
        }
        ++Item;
    });
    HoldPackTexts(P, texts);
}

// Gathers the lines of a load's rounds in records of its own and gives them
// to the list only once the last round is in: a failure in any round (a
// binary file, a refused repair, a cancel) leaves the list as it was, and
// the new records go with the appender. Each round's bytes and characters
// can go as soon as it is appended.
class TyRoundAppender {
public:
    // Pool (may be null) runs the tasks of every round.
    explicit TyRoundAppender(const Ref<IxTextList> &TextList, TyTaskPool *Pool = nullptr)
        : _TextList(TextList), _Items(New<TxTextItems>()), _Pool(Pool) {}
    TyTaskPool *getPool() const { return _Pool; }
    TyRoundAppender(const TyRoundAppender &) = delete;
    TyRoundAppender &operator=(const TyRoundAppender &) = delete;

    // The lines of Parts, in order; with Last, the text ends after them.
    void Append(std::vector<TyRoundPart> &Parts, bool Last) {
        if (!std::all_of(Parts.begin(), Parts.end(), [](const TyRoundPart &Part) { return Part.Counted; }))
            RunOn(_Pool, Int64(Parts.size()), [&Parts](Int64 Task) {
                TyRoundPart &part = Parts[size_t(Task)];
                if (part.Counted)
                    return;
                if (part.P16)
                    CountLines(part.P16, part.Z16, part);
                else
                    CountLines(part.P8, part.Z8, part);
                part.Counted = true;
            });
        Int64 newlines = 0;
        for (const TyRoundPart &part : Parts) {
            if (part.Binary)
                RaiseBinaryFileError();
            _LF += part.LF;
            _CR += part.CR;
            _CRLF += part.CRLF;
            newlines += part.LF + part.CR + part.CRLF;
            _Longest = std::max(_Longest, part.Longest);
        }
        // Refused before the list changes, never cut to fit.
        CheckTextSize(_LF + _CR + _CRLF + 1, _Longest);
        Int64 offset = _Items->getCount();
        for (size_t k = 0; k < Parts.size(); ++k) {
            TyRoundPart &part = Parts[k];
            part.Last = Last && k + 1 == Parts.size();
            part.Offset = offset;
            part.UniqueID = _TextList->CreateUniqueID(part.LF + part.CR + part.CRLF + (part.Last ? 1 : 0));
            offset += part.LF + part.CR + part.CRLF;
        }
        // From here on nothing fails until every new record is written.
        const Int64 count = newlines + (Last ? 1 : 0);
        const PxItem first = _Items->InsertAtEndUnfilled(count);
        try {
            RunOn(_Pool, Int64(Parts.size()), [this, &Parts](Int64 Task) {
                TyRoundPart &part = Parts[size_t(Task)];
                const PxItem item = _Items->getItems(part.Offset + 1);
                PrefaultForWriting(item, (part.LF + part.CR + part.CRLF + (part.Last ? 1 : 0)) * Int64(sizeof(TxItem)));
                if (part.HasLine)
                    FillDecodedLine(part, item);
                else if (part.Counts)
                    FillCountedLines(part.P16, part.Counts, part.CRLF + (part.Last ? 1 : 0), item, part.UniqueID);
                else if (part.P16)
                    FillLines(part.P16, part.Z16, item, part.UniqueID, part.Last);
                else if (part.InPack)
                    FillLinesInPack(part.P8, part.Z8, item, part.UniqueID, part.Last);
                else
                    FillLines(part.P8, part.Z8, item, part.UniqueID, part.Last);
            });
        } catch (...) {
            // Only the start of the tasks can fail, before any record is
            // filled: empty records are freed as nothing.
            if (count > 0)
                std::memset(static_cast<void *>(first), 0, size_t(count) * sizeof(TxItem));
            throw;
        }
    }

    // Hands the new records to the list, frees the old ones and sets NL to
    // the detected convention.
    void Finish(QString &NL) {
        QString nl = DetectNL(_LF, _CR, _CRLF);
        const Ref<IxTextItems> items = _TextList->getTextItems();
        if (const Ref<TxTextItems> own = items.as<TxTextItems>()) {
            own->SwapRecords(*_Items);
        } else {
            // Records of another kind take the new ones as raw bytes.
            const Int64 count = _Items->getCount();
            items->Remove(1, items->getCount());
            items->InsertAtEnd(count);
            if (count > 0) {
                std::memcpy(static_cast<void *>(items->getItems(1)), _Items->getItems(1),
                            size_t(count) * sizeof(TxItem));
                std::memset(static_cast<void *>(_Items->getItems(1)), 0, size_t(count) * sizeof(TxItem));
            }
        }
        _Items->Clear();
        NL = nl;
    }

private:
    const Ref<IxTextList> _TextList;
    const Ref<TxTextItems> _Items;
    TyTaskPool *const _Pool;
    Int64 _LF = 0, _CR = 0, _CRLF = 0, _Longest = 0;
};

// Reads Stream in rounds of about RoundBytes that end right after a line
// break and hands each to Round(p, count, end); the last round has End. A
// line longer than a round doubles the next one, so that a file of one long
// line is read in a few rounds, not in a round per block. Round may keep
// the bytes; if it does not, the next round reads into the same ones.
template <class F> void ReadRounds(const Ref<IyInputStream> &Stream, Int64 RoundBytes, F Round) {
    // The bytes after the previous round's last line, begun but not ended.
    std::vector<uint8_t> carry;
    // The round's buffer is reused while no one else holds it: fresh pages
    // for every round would cost a page fault each, again and again.
    Ref<CyData> bytes;
    Int64 capacity = 0;
    for (bool end = false, first = true; !end; first = false) {
        // A round holds the carried bytes and what is read after them.
        const Int64 want = std::max(RoundBytes, 2 * Int64(carry.size()));
        if (bytes && bytes->getRefCount() == 1 && capacity >= want) {
            bytes->Trim(want);
        } else {
            bytes = nullptr;
            bytes = New<CyData>(want);
            capacity = want;
            // A stream that filled a round is likely to fill the next: its
            // pages are mapped in at once. A small file touches only what it
            // reads.
            if (!first)
                PrefaultForWriting(bytes->getP(), want);
        }
        auto *p = static_cast<uint8_t *>(bytes->getP());
        if (!carry.empty())
            std::memcpy(p, carry.data(), carry.size());
        const Int64 count = ReadRound(Stream, p, Int64(carry.size()), want, end);
        bytes->Trim(count);
        const Int64 cut = end ? count : EndOfLastLine(p, count);
        carry.assign(p + cut, p + count);
        if (cut == 0 && !end)
            continue;
        Round(bytes, p, cut, end);
    }
}

// Decodes a part that is one line of at least a mapped text's length, with
// or without a break after it (Last: the text ends after it), straight into
// the line's own text: the line is then never held decoded twice. Any other
// part is left to be decoded as a whole; false then.
bool DecodeLongLine(TyRoundPart &Part, bool Last) {
    if (Part.Z8 - Part.P8 < TyTextUTF16::cMappedMinCount)
        return false;
    const uint8_t *brk = FindLineBreakOrZero(Part.P8, Part.Z8);
    if (brk == Part.Z8) {
        if (!Last)
            return false;
    } else {
        const Int64 tail = Part.Z8 - brk;
        const bool alone = (*brk == 10 && tail == 1) || (*brk == 13 && (tail == 1 || (tail == 2 && brk[1] == 10)));
        if (!alone)
            return false;
    }
    const Ref<IyDecoder> decoder = UTF8Encoding()->CreateDecoder();
    const Int64 bytes = Part.Z8 - Part.P8;
    const Int64 most = decoder->Decode(Part.P8, bytes, nullptr, 0, nullptr);
    if (most > std::numeric_limits<int32_t>::max())
        return false;
    // The measure bounds the units; valid UTF-8 has one per byte that
    // continues no character, and two for a character of four bytes: only
    // the pages of those are mapped in ahead.
    Int64 expect = 0;
    for (const uint8_t *p = Part.P8; p < Part.Z8; ++p)
        expect += (*p & 0xC0) != 0x80 ? (*p >= 0xF0 ? 2 : 1) : 0;
    char16_t *units = NewWideText(Part.Line.Text, int32_t(most), int32_t(std::min(expect, most)));
    if (!units)
        return false;
    Part.LineDecoding = New<CyUTFDecoderWorkerParam>();
    Part.LineDecoding->setRepairCount(0);
    const Ref<IyUTF8ToCharErrorHandler> handler = New<CyUTFDecoderWorkerParamErrorHandler>(Part.LineDecoding);
    const Int64 written = decoder->Decode(Part.P8, bytes, units, most, handler);
    Part.HasLine = true;
    // Counted as the decoded units of any part are.
    CountLines(units, units + written, Part);
    Part.Counted = true;
    const Int64 kept = written - (Part.Z8 - brk);
    if (kept < most)
        Part.Line.Text.Splice(int32_t(kept), int32_t(most - kept), nullptr, 0);
    // Its bytes are not read again.
    Part.Bytes = nullptr;
    Part.P8 = Part.Z8 = nullptr;
    return true;
}

// Appends a round of UTF-8 parts (P8, Z8 and what holds them set): a part
// that is all ASCII is packed straight from its bytes, the others are
// decoded first.
void AppendUTF8Parts(TyRoundAppender &Appender, std::vector<TyRoundPart> &Parts, bool Last, Int64 &Repairs) {
    std::vector<uint8_t> ascii(Parts.size());
    // An ASCII part's lines are counted by the same task, while its bytes
    // are still in the cache.
    RunOn(Appender.getPool(), Int64(Parts.size()), [&](Int64 Task) {
        const size_t k = size_t(Task);
        TyRoundPart &part = Parts[k];
        ascii[k] = IsASCII(part.P8, part.Z8);
        if (ascii[k]) {
            CountLines(part.P8, part.Z8, part);
            part.Counted = true;
        } else {
            DecodeLongLine(part, Last && k + 1 == Parts.size());
        }
    });
    bool quit = false;
    for (size_t k = 0; k < Parts.size(); ++k)
        if (Parts[k].HasLine) {
            Repairs += Parts[k].LineDecoding->getRepairCount();
            quit = quit || Parts[k].LineDecoding->getQuit();
        }
    if (quit)
        RaiseBinaryFileError();
    Ref<IyFastObjectList<IyDataPartUTF8>> wide = New<CyFastObjectList<IyDataPartUTF8>>();
    for (size_t k = 0; k < Parts.size(); ++k)
        if (!ascii[k] && !Parts[k].HasLine)
            wide->InsertAtEnd(New<CyDataPartUTF8>(Parts[k].Bytes, Parts[k].P8, Parts[k].Z8));
    if (wide->getCount() > 0) {
        const Ref<IyFastObjectList<IyData>> decoded = CyUTF8DecoderParallel::Decode(wide, Repairs);
        wide = nullptr;
        int32_t j = 0;
        for (size_t k = 0; k < Parts.size(); ++k)
            if (!ascii[k] && !Parts[k].HasLine) {
                TyRoundPart &part = Parts[k];
                part.Chars = decoded->getItems(j++);
                part.P16 = static_cast<const char16_t *>(part.Chars->getP());
                part.Z16 = part.P16 + part.Chars->getCount() / 2;
                // Its bytes are not read again: a line of megabytes is then
                // held as read, as decoded and as the line's own all at once.
                part.Bytes = nullptr;
                part.P8 = part.Z8 = nullptr;
            }
    }
    Appender.Append(Parts, Last);
}

// Appends UTF-8 bytes held by Bytes in NrOfTasks parts.
void AppendUTF8(TyRoundAppender &Appender, const Ref<IyData> &Bytes, const uint8_t *P, Int64 Count, Int64 NrOfTasks,
                bool Last, Int64 &Repairs) {
    const std::vector<const uint8_t *> bounds = SplitDataUTF8(P, Count, NrOfTasks);
    std::vector<TyRoundPart> parts(bounds.size() - 1);
    for (size_t k = 0; k < parts.size(); ++k) {
        parts[k].P8 = bounds[k];
        parts[k].Z8 = bounds[k + 1];
        parts[k].Bytes = Bytes;
    }
    AppendUTF8Parts(Appender, parts, Last, Repairs);
}

// Reads a stream a part at a time straight into packs, so that one-byte
// lines are pointed at where they were read and never copied. A part holds
// about BlockBytes and ends right after a line break, or at the stream's end;
// the begun line after it is moved to the start of the next pack when the
// pack is full. A line longer than half a pack is read into a buffer of its
// own that doubles until the line ends, and its part is copied from there.
class TyPackReader {
    // What the first pack of a stream of unknown size takes, in small pages:
    // past it, the stream is taken to be big, and its packs are large pages.
    static constexpr size_t cFirstPackBytes = 256 * 1024;

public:
    // Pool (may be null) maps in packs ahead. Expected: the bytes the stream
    // is to hold, or -1 when unknown; a pack that they will fill whole is a
    // large page, any other is small pages and touches only what it reads.
    TyPackReader(const Ref<IyInputStream> &Stream, Int64 BlockBytes, Int64 Expected, TyTaskPool *Pool = nullptr)
        : _Stream(Stream), _Block(size_t(std::max<Int64>(BlockBytes, 1))), _Expected(Expected), _Pool(Pool) {}
    TyPackReader(const TyPackReader &) = delete;
    TyPackReader &operator=(const TyPackReader &) = delete;
    ~TyPackReader() {
        ReleaseSpent();
        ReleaseReadPack(_Pack);
        for (const TyPackRun &run : _Fresh)
            ReleaseReadPack(run);
        for (const TyPackRun &run : _Returned)
            ReleaseReadPack(run);
    }

    // Takes back a pack a round has left once its lines are in the list: a
    // large one that no text kept (its part was decoded) is read into again,
    // sparing the kernel a fresh page; any other is let go of. From any thread.
    void GiveBack(const TyPackRun &Run) {
        if (Run.Large && !ReadPackHoldsTexts(Run)) {
            std::lock_guard<std::mutex> guard(_ReturnedLock);
            _Returned.push_back(Run);
            return;
        }
        ReleaseReadPack(Run);
    }

    // Maps in the packs of the next Count parts on parallel tasks, once the
    // stream has shown itself big: the kernel zeroes each page it maps in,
    // which would be most of the reading thread's time.
    void Prepare(Int64 Count) {
        if (_Expected < 0 ? _Opened == 0 : !WillFill(0))
            return;
        if (_Expected >= 0)
            Count = std::min(Count, (_Expected - _Read) / cLoadBlockBytes);
        {
            std::lock_guard<std::mutex> guard(_ReturnedLock);
            while (Int64(_Fresh.size()) < Count && !_Returned.empty()) {
                _Fresh.push_back(_Returned.back());
                _Returned.pop_back();
            }
        }
        if (Int64(_Fresh.size()) >= Count)
            return;
        const size_t had = _Fresh.size();
        _Fresh.resize(size_t(Count));
        RunOn(_Pool, Count - Int64(had), [&](Int64 Task) { _Fresh[had + size_t(Task)] = OpenReadPack(true); });
    }

    // Reads the next part onto Parts; End once the stream has ended (the
    // last part may be empty).
    void Next(std::vector<TyRoundPart> &Parts, bool &End) {
        for (;;) {
            if (!_Long.empty()) {
                NextLong(Parts, End);
                return;
            }
            const size_t carry = _Filled - _Start;
            if (!_Pack.P || _Filled == _Limit || _Limit - _Start < 2 * carry) {
                // On to a fresh pack, with the begun line.
                if (2 * carry > RoomOfFreshPack()) {
                    _Long.assign(_Pack.P + _Start, _Pack.P + _Filled);
                    Leave();
                    continue;
                }
                MoveOn(_Pack.P ? _Pack.P + _Start : nullptr, carry);
            }
            const size_t want = _Start + std::min(_Limit - _Start, std::max(_Block, 2 * (_Filled - _Start)));
            bool end = false;
            const size_t had = _Filled;
            _Filled = size_t(ReadRound(_Stream, _Pack.P, Int64(_Filled), Int64(want), end));
            _Read += Int64(_Filled - had);
            const uint8_t *p = _Pack.P + _Start;
            const size_t cut = end ? _Filled - _Start : size_t(EndOfLastLine(p, Int64(_Filled - _Start)));
            if (cut == 0 && !end)
                continue;
            TyRoundPart part;
            part.P8 = p;
            part.Z8 = p + cut;
            part.InPack = true;
            Parts.push_back(std::move(part));
            _Start += cut;
            End = end;
            return;
        }
    }

    // Lets go of the packs the parts so far have left, once their lines are
    // in the list (each text holds its pack).
    void ReleaseSpent() {
        for (const TyPackRun &run : _Spent)
            ReleaseReadPack(run);
        _Spent.clear();
    }
    // The same packs, for the caller to let go of later.
    std::vector<TyPackRun> TakeSpent() { return std::move(_Spent); }

private:
    // Room in a pack for the bytes read into it (unknown before the first).
    size_t RoomOfFreshPack() const { return _Room ? _Room : size_t(-1) / 4; }

    void Leave() {
        if (_Pack.P)
            _Spent.push_back(_Pack);
        _Pack = TyPackRun();
        _Start = _Filled = 0;
    }

    // Whether a fresh pack that begins with Carry bytes will be filled whole.
    // Of a stream of unknown size: one that filled a pack is likely to fill
    // the next.
    bool WillFill(size_t Carry) const {
        if (_Expected < 0)
            return _Opened > 0;
        return Int64(Carry) + _Expected - _Read >= cLoadBlockBytes;
    }

    // Leaves the pack for a fresh one that begins with Count bytes at P.
    void MoveOn(const uint8_t *P, size_t Count) {
        const bool large = WillFill(Count);
        Leave();
        if (large && !_Fresh.empty()) {
            _Pack = _Fresh.back();
            _Fresh.pop_back();
        } else {
            _Pack = OpenReadPack(large);
        }
        // The first pack of a stream of unknown size is read only in part: a
        // small file touches no more.
        _Limit = _Expected < 0 && _Opened == 0 ? std::min(_Pack.Room, cFirstPackBytes) : _Pack.Room;
        ++_Opened;
        _Room = _Pack.Room;
        if (Count > 0)
            std::memcpy(_Pack.P, P, Count);
        _Filled = Count;
    }

    // A part read into a buffer of its own, for a line too long for a pack.
    void NextLong(std::vector<TyRoundPart> &Parts, bool &End) {
        for (;;) {
            const size_t want = std::max(_Block, 2 * _Long.size());
            const Ref<CyData> bytes = New<CyData>(Int64(want));
            auto *p = static_cast<uint8_t *>(bytes->getP());
            std::memcpy(p, _Long.data(), _Long.size());
            bool end = false;
            const Int64 count = ReadRound(_Stream, p, Int64(_Long.size()), Int64(want), end);
            _Read += count - Int64(_Long.size());
            bytes->Trim(count);
            const Int64 cut = end ? count : EndOfLastLine(p, count);
            _Long.assign(p + cut, p + count);
            // The line's bytes so far, as big as the line nearly: not held
            // through the decoding that follows the line's last part.
            if (_Long.empty())
                std::vector<uint8_t>().swap(_Long);
            if (cut == 0 && !end)
                continue;
            TyRoundPart part;
            part.P8 = p;
            part.Z8 = p + cut;
            part.Bytes = bytes;
            Parts.push_back(std::move(part));
            End = end;
            // A short begun line goes back to a pack.
            if (!end && 2 * _Long.size() <= RoomOfFreshPack()) {
                MoveOn(_Long.data(), _Long.size());
                std::vector<uint8_t>().swap(_Long);
            }
            return;
        }
    }

    const Ref<IyInputStream> _Stream;
    const size_t _Block;
    const Int64 _Expected;
    // The bytes read so far.
    Int64 _Read = 0;
    TyTaskPool *const _Pool;
    // The pack read into: its first _Filled bytes are read, those from _Start
    // on are not yet in a part.
    TyPackRun _Pack;
    size_t _Start = 0, _Filled = 0;
    // The bytes read into the pack at most.
    size_t _Limit = 0;
    size_t _Room = 0;
    // Packs mapped in ahead by Prepare.
    std::vector<TyPackRun> _Fresh;
    // Packs given back by rounds, for Prepare to take.
    std::mutex _ReturnedLock;
    std::vector<TyPackRun> _Returned;
    Int64 _Opened = 0;
    // The packs left by this round's parts.
    std::vector<TyPackRun> _Spent;
    // The begun line too long for a pack.
    std::vector<uint8_t> _Long;
};

// Appends decoded characters, NrOfTasks parts of them.
void AppendUTF16(TyRoundAppender &Appender, char16_t *P, Int64 Count, Int64 NrOfTasks, bool Last) {
    const std::vector<char16_t *> bounds = SplitDataUTF16(P, Count, NrOfTasks);
    std::vector<TyRoundPart> parts(bounds.size() - 1);
    for (size_t k = 0; k < parts.size(); ++k) {
        parts[k].P16 = bounds[k];
        parts[k].Z16 = bounds[k + 1];
    }
    Appender.Append(parts, Last);
}

} // namespace

namespace {

// A round read ahead: its parts, and the packs it left, let go of once its
// lines are in the list (or it is dropped).
struct TyReadRound {
    std::vector<TyRoundPart> Parts;
    std::vector<TyPackRun> Spent;
    // Takes the spent packs back.
    TyPackReader *Reader = nullptr;
    bool End = false;

    TyReadRound() = default;
    TyReadRound(TyReadRound &&Other) noexcept
        : Parts(std::move(Other.Parts)), Spent(std::exchange(Other.Spent, {})), Reader(Other.Reader), End(Other.End) {}
    TyReadRound &operator=(TyReadRound &&Other) noexcept {
        Release();
        Parts = std::move(Other.Parts);
        Spent = std::exchange(Other.Spent, {});
        Reader = Other.Reader;
        End = Other.End;
        return *this;
    }
    ~TyReadRound() { Release(); }

private:
    void Release() {
        for (const TyPackRun &run : Spent)
            Reader->GiveBack(run);
        Spent.clear();
    }
};

// Hands rounds from the reading thread to the appending one, so that the
// next round is read while one is appended.
class TyRoundQueue {
public:
    // Waits until no round is waiting: the reader reads a round only once
    // the one before is being appended, so that at most two rounds' packs are
    // held, not a third read ahead of the waiting one. False once stopped.
    bool WaitForRoom() {
        std::unique_lock<std::mutex> lock(_Lock);
        _Changed.wait(lock, [this] { return _Stopped || !_Waiting; });
        return !_Stopped;
    }
    // False once stopped.
    bool Push(TyReadRound &&Round) {
        std::unique_lock<std::mutex> lock(_Lock);
        _Changed.wait(lock, [this] { return _Stopped || !_Waiting; });
        if (_Stopped)
            return false;
        _Round = std::move(Round);
        _Waiting = true;
        _Changed.notify_all();
        return true;
    }
    // The reader's failure ends the rounds.
    void Fail(std::exception_ptr Error) {
        std::lock_guard<std::mutex> guard(_Lock);
        _Error = std::move(Error);
        _Changed.notify_all();
    }
    // Raises the reader's failure.
    TyReadRound Pop() {
        std::unique_lock<std::mutex> lock(_Lock);
        _Changed.wait(lock, [this] { return _Waiting || _Error; });
        if (!_Waiting)
            std::rethrow_exception(_Error);
        _Waiting = false;
        _Changed.notify_all();
        return std::move(_Round);
    }
    void Stop() {
        std::lock_guard<std::mutex> guard(_Lock);
        _Stopped = true;
        _Changed.notify_all();
    }

private:
    std::mutex _Lock;
    std::condition_variable _Changed;
    TyReadRound _Round;
    bool _Waiting = false, _Stopped = false;
    std::exception_ptr _Error;
};

// Reads the next round of NrOfTasks parts.
TyReadRound ReadNextRound(TyPackReader &Reader, Int64 NrOfTasks) {
    TyReadRound round;
    round.Reader = &Reader;
    Reader.Prepare(NrOfTasks);
    while (Int64(round.Parts.size()) < NrOfTasks && !round.End)
        Reader.Next(round.Parts, round.End);
    round.Spent = Reader.TakeSpent();
    return round;
}

// Sums the repairs of a load decoded round by round.
class CyRoundRepairs : public CyObject, public virtual IyUTF8ToCharErrorHandler {
public:
    explicit CyRoundRepairs(bool Repair) : _Repair(Repair) {}
    void Ask() override {}
    void Error(bool &Quit) override { Quit = false; }
    void Ready(Int64 RepairCount) override { Count += RepairCount; }
    void ReadyEncoded(Int64 RepairCount, const QString &, QString &) override { Count += RepairCount; }
    bool getMustRepair() override { return _Repair; }
    Int64 Count = 0;

private:
    const bool _Repair;
};

} // namespace

void CyTextListLoader::LoadTextListUTF8__PARALLEL__(const Ref<IyInputStream> &StreamUTF8,
                                                    const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler, QString &NL,
                                                    const Ref<IxTextList> &TextList, Int64 NrOfTasks, Int64 BlockBytes,
                                                    Int64 Size) {
    NrOfTasks = std::max<Int64>(NrOfTasks, 1);
    // Each round's tasks, and those that map in the reader's packs, run on
    // threads kept for the load.
    std::optional<TyTaskPool> appending, mapping;
    if (NrOfTasks > 1) {
        appending.emplace(int32_t(NrOfTasks - 1));
        mapping.emplace(int32_t(NrOfTasks - 1));
    }
    TyRoundAppender appender(TextList, appending ? &*appending : nullptr);
    Int64 repairs = 0;
    // Outlives the reading thread: the parts of the last rounds lie in its pack.
    TyPackReader reader(StreamUTF8, BlockBytes, Size, mapping ? &*mapping : nullptr);
    std::thread reading;
    TyRoundQueue queue;
    if (NrOfTasks > 1) {
        // Work of several tasks reads its next round on a thread of its own
        // meanwhile; without a thread to be had, it reads between rounds.
        try {
            reading = std::thread([&] {
                try {
                    for (bool end = false; !end;) {
                        if (!queue.WaitForRoom())
                            return;
                        TyReadRound round = ReadNextRound(reader, NrOfTasks);
                        end = round.End;
                        if (!queue.Push(std::move(round)))
                            return;
                    }
                } catch (...) {
                    queue.Fail(std::current_exception());
                }
            });
        } catch (const std::system_error &) {
        }
    }
    try {
        for (bool end = false; !end;) {
            TyReadRound round = reading.joinable() ? queue.Pop() : ReadNextRound(reader, NrOfTasks);
            end = round.End;
            AppendUTF8Parts(appender, round.Parts, end, repairs);
        }
    } catch (...) {
        queue.Stop();
        if (reading.joinable())
            reading.join();
        throw;
    }
    if (reading.joinable())
        reading.join();
    if (ErrorHandler)
        ErrorHandler->Ready(repairs);
    appender.Finish(NL);
}

void CyTextListLoader::LoadTextListSingleByte__PARALLEL__(const Ref<IyInputStream> &Stream,
                                                          const Ref<IyEncoding> &Encoding, QString &NL,
                                                          const Ref<IxTextList> &TextList, Int64 RoundBytes,
                                                          const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) {
    RoundBytes = std::max<Int64>(RoundBytes, 1);
    const Int64 tasks = std::max<Int64>(RoundBytes / cLoadBlockBytes, 1);
    TyRoundAppender appender(TextList);
    if (Encoding->getCodePage() == cCodePageLatin1) {
        // Latin-1 bytes are their characters: packed as they are.
        ReadRounds(Stream, RoundBytes, [&](const Ref<IyData> &, const uint8_t *P, Int64 Count, bool End) {
            const std::vector<const uint8_t *> bounds = SplitDataUTF8(P, Count, tasks);
            std::vector<TyRoundPart> parts(bounds.size() - 1);
            for (size_t k = 0; k < parts.size(); ++k) {
                parts[k].P8 = bounds[k];
                parts[k].Z8 = bounds[k + 1];
            }
            appender.Append(parts, End);
        });
        appender.Finish(NL);
        return;
    }
    const Ref<IyDecoder> decoder = Encoding->CreateDecoder();
    // Each round's repairs are summed: the question, if any, is asked once.
    const Ref<CyRoundRepairs> rounds = New<CyRoundRepairs>(ErrorHandler && ErrorHandler->getMustRepair());
    // The characters after the previous round's last line break.
    std::vector<char16_t> carry;
    for (bool end = false; !end;) {
        const Ref<IyData> bytes = New<CyData>(RoundBytes);
        auto *b = static_cast<uint8_t *>(bytes->getP());
        const Int64 count = ReadRound(Stream, b, 0, RoundBytes, end);
        bytes->Trim(count);
        const Ref<IyData> chars = decoder->Decode(bytes, rounds);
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
        if (cut > 0 || end)
            AppendUTF16(appender, p, cut, tasks, end);
    }
    if (ErrorHandler && rounds->getMustRepair()) {
        QString notice;
        ErrorHandler->ReadyEncoded(rounds->Count, Encoding->getName(), notice);
    }
    appender.Finish(NL);
}

void CyTextListLoader::LoadTextList__PARALLEL__(const Ref<IyData> &DataEncoded, const Ref<IyEncoding> &Encoding,
                                                const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler, QString &NL,
                                                const Ref<IxTextList> &TextList, Int64 NrOfTasks) {
    if (Encoding->getCodePage() == cCodePageUTF8) {
        TyRoundAppender appender(TextList);
        Int64 repairs = 0;
        AppendUTF8(appender, DataEncoded, static_cast<const uint8_t *>(DataEncoded->getP()), DataEncoded->getCount(),
                   NrOfTasks, true, repairs);
        const Ref<IyUTF8ToCharErrorHandler> handler =
            ErrorHandler ? ErrorHandler
                         : Ref<IyUTF8ToCharErrorHandler>(New<CyUTF8ToCharErrorHandler>(TyBehavior::dbFail));
        handler->Ready(repairs);
        appender.Finish(NL);
        return;
    }
    // A decoder of a code page replaces invalid bytes only when the handler
    // says so, and then tells it how many it replaced.
    const Ref<IyData> dataUTF16 = Encoding->getCodePage() == cCodePageUTF16LE
                                      ? DataEncoded
                                      : Encoding->CreateDecoder()->Decode(DataEncoded, ErrorHandler);
    TyRoundAppender appender(TextList);
    AppendUTF16(appender, static_cast<char16_t *>(dataUTF16->getP()), dataUTF16->getCount() / 2, NrOfTasks, true);
    appender.Finish(NL);
}

bool CyTextListLoader::LoadTextListFromLinesUTF16__PARALLEL__(const char16_t *P, Int64 Count,
                                                              std::span<const int32_t> Counts, QString &NL,
                                                              const Ref<IxTextList> &TextList, Int64 NrOfTasks) {
    const Int64 lines = Int64(Counts.size());
    Int64 total = 0;
    int32_t longest = 0, least = 0;
    for (const int32_t c : Counts) {
        total += c;
        longest = std::max(longest, c);
        least = std::min(least, c);
    }
    if (lines == 0 || least < 0 || total + 2 * (lines - 1) != Count)
        return false;
    // Parts of about equal units, each of whole lines; each part but the
    // last counts a break after every line.
    const Int64 tasks = std::clamp<Int64>(NrOfTasks, 1, lines);
    std::vector<TyRoundPart> parts;
    Int64 line = 0, units = 0;
    const char16_t *p = P;
    for (Int64 t = 1; t <= tasks && line < lines; ++t) {
        TyRoundPart part;
        part.P16 = p;
        part.Counts = Counts.data() + line;
        part.Longest = longest;
        const Int64 first = line;
        if (t == tasks) {
            line = lines;
        } else {
            const Int64 goal = Count * t / tasks;
            do {
                units += Counts[size_t(line)] + 2;
                p += Counts[size_t(line)] + 2;
                ++line;
            } while (line < lines && units < goal);
        }
        part.CRLF = line - first - (line == lines ? 1 : 0);
        part.Counted = true;
        parts.push_back(std::move(part));
    }
    TyRoundAppender appender(TextList);
    appender.Append(parts, true);
    appender.Finish(NL);
    return true;
}

struct TyTextListLineRounds::TyState {
    explicit TyState(const Ref<IxTextList> &TextList) : Appender(TextList) {}
    TyRoundAppender Appender;
};

TyTextListLineRounds::TyTextListLineRounds(const Ref<IxTextList> &TextList)
    : _State(std::make_unique<TyState>(TextList)) {}

TyTextListLineRounds::~TyTextListLineRounds() = default;

void TyTextListLineRounds::Append(const char16_t *P, std::span<const int32_t> Counts, bool Last) {
    if (Counts.empty())
        return;
    TyRoundPart part;
    part.P16 = P;
    part.Counts = Counts.data();
    for (const int32_t c : Counts)
        part.Longest = std::max<Int64>(part.Longest, c);
    part.CRLF = Int64(Counts.size()) - (Last ? 1 : 0);
    part.Counted = true;
    std::vector<TyRoundPart> parts;
    parts.push_back(std::move(part));
    _State->Appender.Append(parts, Last);
}

void TyTextListLineRounds::Finish(QString &NL) { _State->Appender.Finish(NL); }
