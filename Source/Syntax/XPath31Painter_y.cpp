/*
 * Colours an expression in two layers: the comment markup over its whole length, then each token
 * that is no error over its own characters. PaintXPath31Tokens obtains the steps from the caching
 * checker and hands them to PaintXPath31Steps; the painter class is a thin entry to it for XML
 * text.
 */
#include "Syntax/XPath31Painter_y.h"

#include "Coloring/XPath31TokenizerColoring_y.h"
#include "XPath31/XPath31CheckerWithCache_y.h"

#include <algorithm>

void PaintXPath31Steps(const TyXPath31Steps &Steps, qsizetype Count, TyArrayOfColor &BGColors, TyArrayOfColor &FGColors,
                       TyArrayOfFontStyles &Styles) {
    // Never past an array the caller made too short.
    const qsizetype n = std::min(
        {Count, qsizetype(BGColors.size()), qsizetype(FGColors.size()), qsizetype(Styles.size())});
    const TyItemMarkup comment = XPathColoring()->getComment();
    std::fill_n(BGColors.begin(), n, comment->getBackgroundColor());
    std::fill_n(FGColors.begin(), n, comment->getForegroundColor());
    std::fill_n(Styles.begin(), n, TFontStyles());

    // This must follow the fills, since a raise here leaves the arrays with the comment colours.
    const TyXPath31Markups markups = XPath31TokenizerColoring()->GetMarkup(Steps);
    for (int32_t i = 0; i < Steps.Length(); ++i) {
        const TyXPath31Step &step = Steps[i];
        if (step.XPath31TokenType == TyXPath31TokenType::xtError)
            continue;
        const TColor background = markups[size_t(i)]->getBackgroundColor();
        const TColor foreground = markups[size_t(i)]->getForegroundColor();
        // Token indexes count from 1, the arrays from 0: a token of length 2 at index 3 covers
        // entries 2 and 3. Both ends are clamped to the arrays.
        const qsizetype head = step.XPath31TokenIndex - 1;
        const qsizetype tail = std::min(n, head + (step.PTail - step.PHead));
        for (qsizetype c = std::max<qsizetype>(head, 0); c < tail; ++c) {
            BGColors[size_t(c)] = background;
            FGColors[size_t(c)] = foreground;
            Styles[size_t(c)] = TFontStyles();
        }
    }
}

Ref<IyXMLErr> PaintXPath31Tokens(const QString &XPath31, TyXPath31ParserRule XPath31ParserRule,
                                 TyArrayOfColor &BGColors, TyArrayOfColor &FGColors, TyArrayOfFontStyles &Styles,
                                 bool FromXML) {
    Ref<IyXMLErr> error;
    TyXPath31Steps steps;
    XPath31CheckerWithCache()->Check(QString(), QString(), XPath31, XPath31ParserRule, error, steps, FromXML);
    // Painting goes ahead even when the check reported an error, using whatever steps it
    // delivered.
    PaintXPath31Steps(steps, XPath31.size(), BGColors, FGColors, Styles);
    return error;
}

void CyXPath31Painter::PaintXPath31(const QString &XPath31, TyXPath31ParserRule XPath31ParserRule,
                                    TyArrayOfColor &BGColors, TyArrayOfColor &FGColors, TyArrayOfFontStyles &Styles) {
    // The syntax error is dropped here, as this interface has no way to return it.
    PaintXPath31Tokens(XPath31, XPath31ParserRule, BGColors, FGColors, Styles, true);
}
