/*
 * Keeps the light table in a function-local static, so references to it outlive the call.
 */
#include "Drawing/ThemeLightMode_y.h"

const TyThemeColors &ThemeLightMode() {
    static const TyThemeColors Table = BuildThemeColors(false);
    return Table;
}
