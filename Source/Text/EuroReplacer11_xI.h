#pragma once
// Replace All and Replace Rest over an editor's whole text, producing the new
// text in a FIFO and carrying markers across.

#include "Collections/Set_y.h"
#include "IO/FIFO_y.h"

enum class TxEuroReplacerOption { eurCaseSensitive, eurForward, eurRegExpr, eurWholeWordOnly };
using TxEuroReplacerOptions = TySet<TxEuroReplacerOption>;

class IxEuroReplacer11 : public virtual IxObject {
public:
    // FIFO receives the new text when something was replaced, otherwise it
    // holds the old text.
    virtual bool ReplaceAll(const QString &SearchWhat, const QString &ReplaceWith, const QString &NL,
                            TxEuroReplacerOptions Options, Ref<IyFIFO> &FIFO, TyArrayOfInt64 &Markers,
                            Int64 &ReplaceCount) = 0;
    // From (Line, Linepos) to the end with eurForward, else from the start to it.
    virtual bool ReplaceRest(const QString &SearchWhat, const QString &ReplaceWith, int32_t Line, int32_t Linepos,
                             const QString &NL, TxEuroReplacerOptions Options, Ref<IyFIFO> &FIFO,
                             TyArrayOfInt64 &Markers, Int64 &ReplaceCount) = 0;
};
