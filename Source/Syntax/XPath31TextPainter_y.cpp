#include "Syntax/XPath31TextPainter_y.h"

#include "Collections/Exception_y.h"
#include "Syntax/XPath31Painter_y.h"

#include <algorithm>

void CyXPath31TextPainter::PaintText(const QString &Text, TyArrayOfColor &BGColors, TyArrayOfColor &FGColors,
                                     TyArrayOfFontStyles &Styles) {
    Ref<IyXMLErr> error;
    try {
        error = PaintXPath31Tokens(Text, TyXPath31ParserRule::xprExpr, BGColors, FGColors, Styles);
    } catch (const QuintleException &) {
        // A name test that is no qualified name (two colons): the text keeps
        // the comment colours of error tokens, given before the raise. The
        // controls paint through here and must never see the exception.
        return;
    }
    if (!_ShowErrors || !error)
        return;
    const Ref<IyXMLLocation> location = error->getLocation();
    const int32_t tail = std::min(location->getLinepos2(), int32_t(Styles.size()) + 1);
    for (int32_t column = std::max(location->getLinepos(), 1); column < tail; ++column)
        Styles[size_t(column - 1)] += TFontStyle::fsStrikeOut;
}
