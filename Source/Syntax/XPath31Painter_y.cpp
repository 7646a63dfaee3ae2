#include "Syntax/XPath31Painter_y.h"

#include "Coloring/XPath31TokenizerColoring_y.h"
#include "XPath31/XPath31CheckerWithCache_y.h"

#include <algorithm>

Ref<IyXMLErr> PaintXPath31Tokens(const QString &XPath31, TyXPath31ParserRule XPath31ParserRule,
                                 TyArrayOfColor &BGColors, TyArrayOfColor &FGColors, TyArrayOfFontStyles &Styles,
                                 bool FromXML) {
    // Never past an array the caller made too short.
    const qsizetype n = std::min(
        {XPath31.size(), qsizetype(BGColors.size()), qsizetype(FGColors.size()), qsizetype(Styles.size())});
    const TyItemMarkup comment = XPathColoring()->getComment();
    std::fill_n(BGColors.begin(), n, comment->getBackgroundColor());
    std::fill_n(FGColors.begin(), n, comment->getForegroundColor());
    std::fill_n(Styles.begin(), n, TFontStyles());

    Ref<IyXMLErr> error;
    TyXPath31Steps steps;
    XPath31CheckerWithCache()->Check(QString(), QString(), XPath31, XPath31ParserRule, error, steps, FromXML);
    const TyXPath31Markups markups = XPath31TokenizerColoring()->GetMarkup(steps);
    for (int32_t i = 0; i < steps.Length(); ++i) {
        const TyXPath31Step &step = steps[i];
        if (step.XPath31TokenType == TyXPath31TokenType::xtError)
            continue;
        const TColor background = markups[size_t(i)]->getBackgroundColor();
        const TColor foreground = markups[size_t(i)]->getForegroundColor();
        const qsizetype head = step.XPath31TokenIndex - 1;
        const qsizetype tail = std::min(n, head + (step.PTail - step.PHead));
        for (qsizetype c = std::max<qsizetype>(head, 0); c < tail; ++c) {
            BGColors[size_t(c)] = background;
            FGColors[size_t(c)] = foreground;
            Styles[size_t(c)] = TFontStyles();
        }
    }
    return error;
}

void CyXPath31Painter::PaintXPath31(const QString &XPath31, TyXPath31ParserRule XPath31ParserRule,
                                    TyArrayOfColor &BGColors, TyArrayOfColor &FGColors, TyArrayOfFontStyles &Styles) {
    PaintXPath31Tokens(XPath31, XPath31ParserRule, BGColors, FGColors, Styles, true);
}
