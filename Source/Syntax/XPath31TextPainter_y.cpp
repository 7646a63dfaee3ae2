#include "Syntax/XPath31TextPainter_y.h"

#include "Syntax/XPath31Painter_y.h"

#include <algorithm>

void CyXPath31TextPainter::PaintText(const QString &Text, TyArrayOfColor &BGColors, TyArrayOfColor &FGColors,
                                     TyArrayOfFontStyles &Styles) {
    const Ref<IyXMLErr> error = PaintXPath31Tokens(Text, TyXPath31ParserRule::xprExpr, BGColors, FGColors, Styles);
    if (!_ShowErrors || !error)
        return;
    const Ref<IyXMLLocation> location = error->getLocation();
    const int32_t tail = std::min(location->getLinepos2(), int32_t(Styles.size()) + 1);
    for (int32_t column = std::max(location->getLinepos(), 1); column < tail; ++column)
        Styles[size_t(column - 1)] += TFontStyle::fsStrikeOut;
}
