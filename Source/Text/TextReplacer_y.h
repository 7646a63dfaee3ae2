#pragma once
// Plain-text replacement over a buffer of UTF-16 code units: every
// occurrence of a fixed search text inside an interval is replaced by a fixed
// text, the result written once into a FIFO. Matching is the plain-text
// searcher's, so core string replacement and Find & Replace agree on what
// matches.

#include "Text/Replacer_y.h"
#include "Text/Searcher_y.h"

#include <utility>
#include <vector>

class CyTextReplacer : public CyObject, public virtual IyReplacer {
public:
    // Literal form: both texts are taken as they stand (no escapes).
    CyTextReplacer(const QString &SearchWhat, const QString &ReplaceWith, bool CaseSensitive, bool WholeWordOnly);
    // Escaping form: \n and \t of both texts stand for the newline string NL
    // and a tab (the single-line fields of the find dialog).
    CyTextReplacer(const QString &SearchWhatEscaped, const QString &ReplaceWithEscaped, bool CaseSensitive,
                   const QString &NL, bool WholeWordOnly);
    static Ref<CyTextReplacer> Create(const QString &SearchWhat, const QString &ReplaceWith, bool CaseSensitive,
                                      bool WholeWordOnly);
    static Ref<CyTextReplacer> Create(const QString &SearchWhatEscaped, const QString &ReplaceWithEscaped,
                                      bool CaseSensitive, const QString &NL, bool WholeWordOnly);

    bool Replace(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval, TyArrayOfInt64 &Markers,
                 Int64 &DeltaCharCount, Int64 &MaxDeltaCharCount, Int64 &ReplaceCount) override;
    bool Replace(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval, Ref<IyFIFO> &FIFO,
                 TyArrayOfInt64 &Markers, Int64 &ReplaceCount) override;

private:
    using TyMatches = std::vector<std::pair<Int64, Int64>>;
    bool CountMatches(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval, TyArrayOfInt64 &Markers,
                      Int64 &DeltaCharCount, Int64 &MaxDeltaCharCount, Int64 &ReplaceCount, TyMatches *Matches);

    Ref<IySearcher> _Searcher;
    Int64 _SearchWhatCount;
    QString _ReplaceWith;
    Int64 _ReplaceWithCount;
};
