#pragma once
// Regular-expression replacement: every match inside an interval replaced by
// the template filled from it. Each search after the first sees the text as
// already replaced: its subject starts with up to 128 code units of
// replacement output, so look-behind, word boundaries and line starts look
// at the replacements, not at the text they replaced.

#include "Text/RegExprReplaceWithParser_y.h"
#include "Text/RegExprSearcher_y.h"
#include "Text/Replacer_y.h"

#include <string>
#include <vector>

class CyRegExprReplacer : public CyObject, public virtual IyReplacer {
public:
    // A bad pattern raises SearchWhatException, a bad template
    // ReplaceWithException; the template is parsed once.
    CyRegExprReplacer(const QString &SearchWhat, const QString &ReplaceWith, bool CaseSensitive, const QString &NL);

    bool Replace(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval, TyArrayOfInt64 &Markers,
                 Int64 &DeltaCharCount, Int64 &MaxDeltaCharCount, Int64 &ReplaceCount) override;
    // P must stay readable and unchanged for the whole call, also when FIFO
    // is the FIFO that holds it.
    bool Replace(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval, Ref<IyFIFO> &FIFO,
                 TyArrayOfInt64 &Markers, Int64 &ReplaceCount) override;

private:
    // What the writing pass needs of each match: where it lies in P and where
    // its filled template lies in the gathered replacement text.
    struct TyMatch {
        Int64 Offset, Count, TextOffset, TextCount;
    };
    struct TyRecord {
        std::vector<TyMatch> Matches;
        std::u16string Text;
    };
    bool Count(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval, TyArrayOfInt64 &Markers,
               Int64 &DeltaCharCount, Int64 &MaxDeltaCharCount, Int64 &ReplaceCount, TyRecord *Record);

    Ref<CyRegExprSearcher> _Searcher;
    Ref<CyRegExprReplaceWithParts> _RegExprReplaceWithParts;
    // The template's text when it refers to no group.
    bool _Fixed = false;
    QString _FixedText;
};
