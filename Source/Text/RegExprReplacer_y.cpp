#include "Text/RegExprReplacer_y.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr Int64 ContextCount = 128;

void Copy(char16_t *To, const char16_t *From, Int64 Count) {
    if (Count > 0)
        std::memmove(To, From, size_t(Count) * sizeof(char16_t));
}

} // namespace

CyRegExprReplacer::CyRegExprReplacer(const QString &SearchWhat, const QString &ReplaceWith, bool CaseSensitive,
                                     const QString &NL)
    : _Searcher(New<CyRegExprSearcher>(SearchWhat, CaseSensitive, NL)),
      _RegExprReplaceWithParts(New<CyRegExprReplaceWithParts>(Ref<IySearcher>(_Searcher), ReplaceWith, NL)) {
    _Fixed = _RegExprReplaceWithParts->IsFixed(_FixedText);
}

bool CyRegExprReplacer::Count(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval,
                              TyArrayOfInt64 &Markers, Int64 &DeltaCharCount, Int64 &MaxDeltaCharCount,
                              Int64 &ReplaceCount, TyRecord *Record) {
    if (!IsValidSearchInterval(PCount, HeadInterval, TailInterval))
        return false;
    DeltaCharCount = 0;
    MaxDeltaCharCount = 0;
    ReplaceCount = 0;
    // A copy of the text up to the tail with room for one context in front:
    // each context is written so that it ends where its match ended, over
    // text already consumed.
    const std::unique_ptr<char16_t[]> work(new char16_t[size_t(ContextCount + TailInterval)]);
    Copy(work.get() + ContextCount, P, TailInterval);
    const Ref<IySearcher> searcher(_Searcher);
    char16_t *subject = work.get() + ContextCount; // start of the current subject
    Int64 subjectCount = TailInterval;             // it always ends at the tail
    Int64 start = HeadInterval;                    // where its search starts
    Int64 subjectOutput = 0;                       // output offset of its first unit
    Int64 subjectOrigin = HeadInterval;            // offset in P of the unit at `start`
    Int64 mo = -1, mc = -1;
    QString filled;
    while (_Searcher->SearchForward(subject, subjectCount, start, subjectCount, mo, mc)) {
        filled = _Fixed ? _FixedText : _RegExprReplaceWithParts->Translate(searcher);
        const Int64 l = filled.size();
        const Int64 s = subjectOutput + mo;
        AdjustReplacerMarkers(Markers, s, mc, l);
        DeltaCharCount += l - mc;
        MaxDeltaCharCount = std::max(MaxDeltaCharCount, DeltaCharCount);
        ++ReplaceCount;
        const Int64 origin = subjectOrigin + (mo - start);
        if (Record) {
            // A fixed template is written from its one copy.
            Record->Matches.push_back({origin, mc, _Fixed ? -1 : Int64(Record->Text.size()), l});
            if (!_Fixed)
                Record->Text.append(reinterpret_cast<const char16_t *>(filled.constData()), size_t(l));
        }
        // The next subject: the last units of replaced text (up to 128),
        // then the unreplaced text from the end of this match.
        const char16_t *f = reinterpret_cast<const char16_t *>(filled.constData());
        char16_t *matchEnd = subject + mo + mc;
        Int64 context;
        if (l >= ContextCount) {
            context = ContextCount;
            Copy(matchEnd - context, f + l - context, context);
        } else {
            const Int64 before = std::min(ContextCount - l, mo);
            context = before + l;
            Copy(matchEnd - context, subject + mo - before, before);
            Copy(matchEnd - l, f, l);
        }
        subjectOutput += mo + l - context;
        subjectOrigin = origin + mc;
        subjectCount = (subject + subjectCount) - (matchEnd - context);
        subject = matchEnd - context;
        start = context;
    }
    return ReplaceCount > 0;
}

bool CyRegExprReplacer::Replace(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval,
                                TyArrayOfInt64 &Markers, Int64 &DeltaCharCount, Int64 &MaxDeltaCharCount,
                                Int64 &ReplaceCount) {
    return Count(P, PCount, HeadInterval, TailInterval, Markers, DeltaCharCount, MaxDeltaCharCount, ReplaceCount,
                 nullptr);
}

bool CyRegExprReplacer::Replace(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval,
                                Ref<IyFIFO> &FIFO, TyArrayOfInt64 &Markers, Int64 &ReplaceCount) {
    // One walk finds the matches and fills their templates; the text is then
    // written once, from the record, into room claimed at its final size.
    Int64 delta = 0, maxDelta = 0;
    TyRecord record;
    if (!Count(P, PCount, HeadInterval, TailInterval, Markers, delta, maxDelta, ReplaceCount, &record))
        return false;
    const Int64 total = PCount + delta;
    const Ref<IyFIFO> fifo = New<CyFIFO>();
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
    Int64 from = 0;
    for (const TyMatch &m : record.Matches) {
        put(P + from, m.Offset - from);
        put(m.TextOffset < 0 ? reinterpret_cast<const char16_t *>(_FixedText.constData())
                             : record.Text.data() + m.TextOffset,
            m.TextCount);
        from = m.Offset + m.Count;
    }
    put(P + from, PCount - from);
    if (w != end)
        throw CyShouldNeverHappenException();
    fifo->SkipWriter(total * Int64(sizeof(char16_t)));
    FIFO = fifo;
    return true;
}
