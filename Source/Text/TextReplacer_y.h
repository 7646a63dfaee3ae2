#pragma once
// Plain-text replacement over a buffer of UTF-16 code units: every
// occurrence of a fixed search text inside an interval is replaced by a fixed
// text, the result written once into a byte FIFO. Case-insensitive and
// whole-word matching are those of the find engine (PCRE2, 16-bit code
// units, Unicode properties, no UTF mode), so core string replacement and
// Find & Replace agree on what matches.

#include "Collections/Quintle_y.h"
#include "IO/FIFO_y.h"

class CyLiteralMatcher;

#include <memory>
#include <utility>
#include <vector>

class CyTextReplacer : public CyObject {
public:
    // Literal form: both texts are taken as they stand (no escapes).
    CyTextReplacer(const QString &SearchWhat, const QString &ReplaceWith, bool CaseSensitive, bool WholeWordOnly);
    ~CyTextReplacer() override;
    static Ref<CyTextReplacer> Create(const QString &SearchWhat, const QString &ReplaceWith, bool CaseSensitive,
                                      bool WholeWordOnly);

    // Counting pass: walks the matches inside [HeadInterval, TailInterval)
    // from left to right (each search from the end of the previous match)
    // and moves every marker to its place in the new text. False, changing
    // nothing, when the interval is not inside the buffer; else whether
    // anything was counted.
    virtual bool Replace(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval,
                         TyArrayOfInt64 &Markers, Int64 &DeltaCharCount, Int64 &MaxDeltaCharCount,
                         Int64 &ReplaceCount);
    // Writing pass: the counting pass, then a new FIFO holding the whole new
    // text (before the interval, the replaced interval, after it) as UTF-16
    // bytes. FIFO stays as it was when nothing was replaced.
    virtual bool Replace(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval, Ref<IyFIFO> &FIFO,
                         TyArrayOfInt64 &Markers, Int64 &ReplaceCount);

private:
    using TyMatches = std::vector<std::pair<Int64, Int64>>;
    bool CountMatches(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval,
                      TyArrayOfInt64 &Markers, Int64 &DeltaCharCount, Int64 &MaxDeltaCharCount, Int64 &ReplaceCount,
                      TyMatches *Matches);

    std::unique_ptr<CyLiteralMatcher> _Searcher;
    QString _ReplaceWith;
    Int64 _ReplaceWithCount;
};
