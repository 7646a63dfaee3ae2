/*
 * Keeps the dark table in a function-local static, which C++ initialises once even when threads
 * race.
 */
#include "Drawing/ThemeDarkMode_y.h"

const TyThemeColors &ThemeDarkMode() {
    static const TyThemeColors Table = BuildThemeColors(true);
    return Table;
}
