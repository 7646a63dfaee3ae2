#include "Drawing/ThemeColors_y.h"

#include "Drawing/ThemeDarkMode_y.h"
#include "Drawing/ThemeHooks_y.h"
#include "Drawing/ThemeLightMode_y.h"
#include "Drawing/ThemeRenderer_y.h"

namespace {

// Disabled text of controls whose text the style draws: fixed, not from the
// tables.
constexpr TColor DisabledDark = RGBColor(0x9B, 0x9B, 0x9B);
constexpr TColor DisabledLight = RGBColor(0x64, 0x64, 0x64);

TColor TextColor(bool DarkMode, bool Enabled, int SysColor) {
    if (!Enabled)
        return DarkMode ? DisabledDark : DisabledLight;
    return GetSysColor(SysColor);
}

} // namespace

const TyThemeColors &Theme() { return ThemeRenderer()->getDarkMode() ? ThemeDarkMode() : ThemeLightMode(); }

TColor GetCheckBoxTextColor(bool DarkMode, bool Enabled) { return TextColor(DarkMode, Enabled, COLOR_BTNTEXT); }

TColor GetEditTextColor(bool DarkMode, bool Enabled) { return TextColor(DarkMode, Enabled, COLOR_WINDOWTEXT); }

TColor GetGroupBoxTextColor(bool DarkMode, bool Enabled) { return TextColor(DarkMode, Enabled, COLOR_BTNTEXT); }

TColor GetHeaderTextColor(bool DarkMode, bool Enabled) { return TextColor(DarkMode, Enabled, COLOR_BTNTEXT); }

TColor GetPushButtonTextColor(bool DarkMode, bool Enabled) {
    if (!Enabled)
        return DarkMode ? DisabledDark : DisabledLight;
    // The button text of that mode's table: the style draws buttons with the
    // palette built from it.
    return (DarkMode ? ThemeDarkMode() : ThemeLightMode()).BtnText;
}
