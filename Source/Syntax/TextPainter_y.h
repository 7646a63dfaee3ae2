#pragma once
// The contract of a text painter of the program's one-line text controls:
// given the text of a cell, it overwrites the colour and style entries of
// the characters that concern it, in arrays the control has sized.

#include "Syntax/EmbeddedLineColoring_y.h"

class IyTextPainter : public virtual IyObject {
public:
    virtual void PaintText(const QString &Text, TyArrayOfColor &BGColors, TyArrayOfColor &FGColors,
                           TyArrayOfFontStyles &Styles) = 0;
};
