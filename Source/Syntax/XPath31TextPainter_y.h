#pragma once
// The text painter of XPath expressions: the XPath painter with the entry
// rule of a whole expression, and, when asked to show errors, the columns of
// the first syntax error marked as an error range.

#include "Syntax/TextPainter_y.h"

class CyXPath31TextPainter : public CyObject, public virtual IyTextPainter {
public:
    explicit CyXPath31TextPainter(bool ShowErrors) : _ShowErrors(ShowErrors) {}
    void PaintText(const QString &Text, TyArrayOfColor &BGColors, TyArrayOfColor &FGColors,
                   TyArrayOfFontStyles &Styles) override;

private:
    bool _ShowErrors;
};
