/*
 * Declares the replacer that runs over one editor's text, with both public operations sharing a
 * single private routine.
 */
#pragma once

#include "Text/Editor_xI.h"
#include "Text/EuroReplacer11_xI.h"
#include "Text/TextItems_xI.h"

class TxEuroReplacer11 : public TxObject, public virtual IxEuroReplacer11 {
public:
    // The editor outlives this object.
    explicit TxEuroReplacer11(IxEditor *Editor);
    bool ReplaceAll(const QString &SearchWhat, const QString &ReplaceWith, const QString &NL,
                    TxEuroReplacerOptions Options, Ref<IyFIFO> &FIFO, TyArrayOfInt64 &Markers,
                    Int64 &ReplaceCount) override;
    bool ReplaceRest(const QString &SearchWhat, const QString &ReplaceWith, int32_t Line, int32_t Linepos,
                     const QString &NL, TxEuroReplacerOptions Options, Ref<IyFIFO> &FIFO, TyArrayOfInt64 &Markers,
                     Int64 &ReplaceCount) override;

private:
    // RestOffset counts UTF-16 code units from the start of the text and is read only when Rest is
    // true.
    bool Replace(const QString &SearchWhat, const QString &ReplaceWith, const QString &NL,
                 TxEuroReplacerOptions Options, bool Rest, Int64 RestOffset, Ref<IyFIFO> &FIFO, TyArrayOfInt64 &Markers,
                 Int64 &ReplaceCount);

    IxEditor *_Editor;
    // Taken once in the constructor and used to turn a line and column into an offset, whereas the
    // text is fetched from _Editor at each call.
    Ref<IxTextItems> _TextItems;
};
