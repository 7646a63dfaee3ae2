/*
 * Replaces each match of a fixed search text inside an interval of a UTF-16 buffer. Both Replace
 * overloads rest on CountMatches, which walks the matches from left to right, moves the markers
 * and sums up the change in length. The first overload stops there and hands back the numbers; the
 * second also collects the matches and then writes the whole buffer, text outside the interval
 * included, into a new FIFO. Offsets and counts are in char16_t units and become bytes only at the
 * FIFO.
 */
#include "Text/TextReplacer_y.h"

#include "Text/E2U_y.h"
#include "Text/TextSearcher_y.h"

#include <cstring>

CyTextReplacer::CyTextReplacer(const QString &SearchWhat, const QString &ReplaceWith, bool CaseSensitive,
                               bool WholeWordOnly)
    : _Searcher(New<CyTextSearcher>(SearchWhat, CaseSensitive, QString(), WholeWordOnly)),
      _SearchWhatCount(SearchWhat.size()), _ReplaceWith(ReplaceWith), _ReplaceWithCount(ReplaceWith.size()) {}

// _ReplaceWithCount is taken from the unescaped _ReplaceWith, which relies on the header declaring
// _ReplaceWith first: members are initialised in declaration order.
CyTextReplacer::CyTextReplacer(const QString &SearchWhatEscaped, const QString &ReplaceWithEscaped, bool CaseSensitive,
                               const QString &NL, bool WholeWordOnly)
    : _Searcher(New<CyTextSearcher>(SearchWhatEscaped, CaseSensitive, NL, WholeWordOnly)),
      _SearchWhatCount(CyE2U::Unescape(SearchWhatEscaped, TyE2UEscapeType::etWhitespace, NL).size()),
      _ReplaceWith(CyE2U::Unescape(ReplaceWithEscaped, TyE2UEscapeType::etWhitespace, NL)),
      _ReplaceWithCount(_ReplaceWith.size()) {}

Ref<CyTextReplacer> CyTextReplacer::Create(const QString &SearchWhat, const QString &ReplaceWith, bool CaseSensitive,
                                           bool WholeWordOnly) {
    return New<CyTextReplacer>(SearchWhat, ReplaceWith, CaseSensitive, WholeWordOnly);
}

Ref<CyTextReplacer> CyTextReplacer::Create(const QString &SearchWhatEscaped, const QString &ReplaceWithEscaped,
                                           bool CaseSensitive, const QString &NL, bool WholeWordOnly) {
    return New<CyTextReplacer>(SearchWhatEscaped, ReplaceWithEscaped, CaseSensitive, NL, WholeWordOnly);
}

bool CyTextReplacer::CountMatches(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval,
                                  TyArrayOfInt64 &Markers, Int64 &DeltaCharCount, Int64 &MaxDeltaCharCount,
                                  Int64 &ReplaceCount, TyMatches *Matches) {
    // A bad interval returns false with the markers and all results untouched, while a search
    // without a match returns false with the three counts set to 0.
    if (HeadInterval < 0 || HeadInterval > PCount || TailInterval < HeadInterval || TailInterval > PCount)
        return false;
    DeltaCharCount = 0;
    MaxDeltaCharCount = 0;
    ReplaceCount = 0;
    const Int64 l = _ReplaceWithCount;
    Int64 offset = HeadInterval, matchOffset = -1, matchCount = -1;
    while (_Searcher->SearchForward(P, PCount, offset, TailInterval, matchOffset, matchCount)) {
        // Each match counts with its own length: a newline escape matches CR,
        // LF or CR LF, whichever the text holds, so a match need not be as
        // long as the unescaped search text.
        const Int64 m = matchCount;
        // The marker offset is that of the text with the earlier replacements made. When matches
        // of 2 units at 10 and 20 become 5 units each, the calls get 10 and 20 + 3 = 23.
        AdjustReplacerMarkers(Markers, matchOffset + DeltaCharCount, m, l);
        DeltaCharCount += l - m;
        // The peak can exceed the final change, as matches may differ in length: with 3 units
        // replacing two newlines, LF LF gives +1 and a later CR LF CR LF gives -1, so the change
        // ends at 0 and the peak at 1.
        if (DeltaCharCount > MaxDeltaCharCount)
            MaxDeltaCharCount = DeltaCharCount;
        ++ReplaceCount;
        if (Matches)
            Matches->emplace_back(matchOffset, matchCount);
        // The search goes on behind the match in the source text, so inserted text is never
        // searched.
        offset = matchOffset + matchCount;
    }
    return ReplaceCount > 0;
}

bool CyTextReplacer::Replace(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval,
                             TyArrayOfInt64 &Markers, Int64 &DeltaCharCount, Int64 &MaxDeltaCharCount,
                             Int64 &ReplaceCount) {
    return CountMatches(P, PCount, HeadInterval, TailInterval, Markers, DeltaCharCount, MaxDeltaCharCount, ReplaceCount,
                        nullptr);
}

bool CyTextReplacer::Replace(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval, Ref<IyFIFO> &FIFO,
                             TyArrayOfInt64 &Markers, Int64 &ReplaceCount) {
    Int64 delta = 0, maxDelta = 0;
    TyMatches matches;
    if (!CountMatches(P, PCount, HeadInterval, TailInterval, Markers, delta, maxDelta, ReplaceCount, &matches))
        return false;
    // The writing follows the matches the counting pass found, so the text
    // is written once into room claimed at its final size.
    const Int64 total = PCount + delta;
    Ref<IyFIFO> fifo = New<CyFIFO>();
    fifo->ClaimForWriter(total * Int64(sizeof(char16_t)));
    char16_t *w = reinterpret_cast<char16_t *>(fifo->getWriterP());
    char16_t *const end = w + total;
    auto put = [&](const char16_t *Src, Int64 Count) {
        if (Count <= 0)
            return;
        if (Count > end - w)
            throw CyShouldNeverHappenException();
        std::memcpy(w, Src, size_t(Count) * sizeof(char16_t));
        w += Count;
    };
    const char16_t *with = reinterpret_cast<const char16_t *>(_ReplaceWith.constData());
    put(P, HeadInterval);
    Int64 from = HeadInterval;
    // Each round copies the gap before a match and then the replacement. Replacing xx by y in axxb
    // gives a total of 4 - 1 = 3: the loop writes a and y, the last put writes b.
    for (const auto &[offset, count] : matches) {
        put(P + from, offset - from);
        put(with, _ReplaceWithCount);
        from = offset + count;
    }
    put(P + from, PCount - from);
    if (w != end)
        throw CyShouldNeverHappenException();
    fifo->SkipWriter(total * Int64(sizeof(char16_t)));
    // Assigned last, so an exception on the way leaves the caller's FIFO as it was, though the
    // markers have moved by then.
    FIFO = fifo;
    return true;
}
