#pragma once
// A colouring that paints one run of a line in place of the run's own
// colours (an XPath expression inside an attribute value).

#include "Drawing/Colors_y.h"
#include "Drawing/Font_y.h"

#include <vector>

using TyArrayOfColor = std::vector<TColor>;
using TyArrayOfFontStyles = std::vector<TFontStyles>;

class IyEmbeddedLineColoring : public virtual IyObject {
public:
    // Writes the colours and styles of line Line from column Offset on into
    // the arrays, indexed by column.
    virtual void Dump(int32_t Line, int32_t Offset, TyArrayOfColor &BGColors, TyArrayOfColor &FGColors,
                      TyArrayOfFontStyles &Styles) = 0;
};
