/*
 * Replaces matches in the editor's text and leaves the result in a FIFO; the editor itself is not
 * changed here. ReplaceAll and ReplaceRest differ only in the range they ask for. Both end in
 * Replace, which builds the replacer, fetches the text and runs the one over the other.
 */
#include "Text/EuroReplacer11_xT.h"

#include "Text/RegExprReplacer_y.h"
#include "Text/TextReplacer_y.h"

#include <algorithm>

TxEuroReplacer11::TxEuroReplacer11(IxEditor *Editor)
    : _Editor(Editor), _TextItems(Editor->getTextList()->getTextItems()) {}

bool TxEuroReplacer11::Replace(const QString &SearchWhat, const QString &ReplaceWith, const QString &NL,
                               TxEuroReplacerOptions Options, bool Rest, Int64 RestOffset, Ref<IyFIFO> &FIFO,
                               TyArrayOfInt64 &Markers, Int64 &ReplaceCount) {
    // The replacer first: a bad pattern or template changes nothing.
    const bool caseSensitive = Options.contains(TxEuroReplacerOption::eurCaseSensitive);
    // Whole-word matching is passed on for plain text only; the regular expression replacer is
    // built without it.
    Ref<IyReplacer> replacer;
    if (Options.contains(TxEuroReplacerOption::eurRegExpr))
        replacer = New<CyRegExprReplacer>(SearchWhat, ReplaceWith, caseSensitive, NL);
    else
        replacer = CyTextReplacer::Create(SearchWhat, ReplaceWith, caseSensitive, NL,
                                          Options.contains(TxEuroReplacerOption::eurWholeWordOnly));
    FIFO = _Editor->CreateFIFO();
    // The old text stays alive while the new one is written, also when FIFO
    // is set to the result.
    const Ref<IyFIFO> text = FIFO;
    const auto *p = reinterpret_cast<const char16_t *>(text->getReaderP());
    // The reader counts bytes and a UTF-16 code unit takes two, so 20 bytes give a count of 10.
    const Int64 count = text->getReaderCount() / 2;
    Int64 head = 0, tail = count;
    if (Rest) {
        // Clamping keeps head and tail inside the text. With a count of 10 and an offset of 4,
        // forward covers 4 to 10 and backward 0 to 4.
        const Int64 offset = std::clamp<Int64>(RestOffset, 0, count);
        if (Options.contains(TxEuroReplacerOption::eurForward))
            head = offset;
        else
            tail = offset;
    }
    return replacer->Replace(p, count, head, tail, FIFO, Markers, ReplaceCount);
}

bool TxEuroReplacer11::ReplaceAll(const QString &SearchWhat, const QString &ReplaceWith, const QString &NL,
                                  TxEuroReplacerOptions Options, Ref<IyFIFO> &FIFO, TyArrayOfInt64 &Markers,
                                  Int64 &ReplaceCount) {
    return Replace(SearchWhat, ReplaceWith, NL, Options, false, 0, FIFO, Markers, ReplaceCount);
}

bool TxEuroReplacer11::ReplaceRest(const QString &SearchWhat, const QString &ReplaceWith, int32_t Line, int32_t Linepos,
                                   const QString &NL, TxEuroReplacerOptions Options, Ref<IyFIFO> &FIFO,
                                   TyArrayOfInt64 &Markers, Int64 &ReplaceCount) {
    Int64 offset = 0;
    _TextItems->ConvertLineLineposToOffset(NL, Line, Linepos, offset);
    return Replace(SearchWhat, ReplaceWith, NL, Options, true, offset, FIFO, Markers, ReplaceCount);
}
