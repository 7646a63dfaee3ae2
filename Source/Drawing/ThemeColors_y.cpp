/*
 * Holds the colour values of both themes and the choice between them. BuildThemeColors fills a
 * table for the mode it is given, ThemeLightMode and ThemeDarkMode each keep one, and Theme picks
 * between the two by the renderer's flag. The control text getters answer a fixed grey for
 * disabled controls and a table colour otherwise; all but the push button's reach it through
 * GetSysColor, which reads Theme again. Building a table must therefore not call Theme or
 * GetSysColor, since that could ask for the very table still being built.
 */
#include "Drawing/ThemeColors_y.h"

#include "Drawing/ThemeDarkMode_y.h"
#include "Drawing/ThemeHooks_y.h"
#include "Drawing/ThemeLightMode_y.h"
#include "Drawing/ThemeRenderer_y.h"

namespace {

// Disabled text of controls whose text the style draws: fixed, not from the
// tables.
constexpr TColor DisabledDark = RGBColor(0x9B, 0x9B, 0x9B);
// Neither grey is the table's GrayText, which is #6D6D6D in both modes and which ThemePalette
// gives to the disabled text roles.
constexpr TColor DisabledLight = RGBColor(0x64, 0x64, 0x64);

// DarkMode chooses only between the two disabled greys. The enabled colour comes from the table of
// the renderer's current mode: for COLOR_BTNTEXT that is #CFCFCF while the renderer is dark and
// #000000 while it is light, whatever DarkMode says.
TColor TextColor(bool DarkMode, bool Enabled, int SysColor) {
    if (!Enabled)
        return DarkMode ? DisabledDark : DisabledLight;
    return GetSysColor(SysColor);
}

} // namespace

TyThemeColors BuildThemeColors(bool DarkMode) {
    // Each colour's "#RRGGBB" text in the light table, then in the dark one;
    // system-colour references are the same in both.
    const auto pick = [DarkMode](const char *Light, const char *Dark) {
        return HexToColor(QString::fromLatin1(DarkMode ? Dark : Light));
    };
    // The braces zero the record first, so a field added to TyThemeColors without a line below
    // holds 0 instead of an indeterminate value.
    TyThemeColors c{};
    c.BtnFace = pick("#F8F8F8", "#383838");
    c.BtnHighlight = pick("#FFFFFF", "#2B2B2B");
    c.BtnShadow = pick("#A0A0A0", "#7A7A7A");
    c.BtnText = pick("#000000", "#CFCFCF");
    c.GrayText = pick("#6D6D6D", "#6D6D6D");
    c.Highlight = pick("#0078D7", "#0078D7");
    c.HighlightText = pick("#FFFFFF", "#CFCFCF");
    c.HotLight = pick("#0078D4", "#0078D4");
    c.Window = pick("#FFFFFF", "#2C2C2C");
    c.WindowFrame = pick("#D9D9D9", "#535353");
    c.WindowText = pick("#000000", "#CFCFCF");
    c.XXXBackground = pick("#FFFFFF", "#383838");
    // These four are stored as references to system colours, not as fixed values, so they do not
    // go through pick.
    c.ErrorBarBackground = SystemColor(COLOR_BTNFACE);
    c.ErrorBarText = SystemColor(COLOR_WINDOWTEXT);
    c.ErrorLabelBackground = SystemColor(COLOR_BTNFACE);
    c.ErrorLabelText = SystemColor(COLOR_WINDOWTEXT);
    c.CloseGlyphEnabled = pick("#FFFFFF", "#FFFFFF");
    c.CloseGlyphDisabled = pick("#606060", "#CFCFCF");
    c.DockGlyphEnabled = pick("#FFFFFF", "#FFFFFF");
    c.DockGlyphDisabled = pick("#606060", "#CFCFCF");
    c.FloatGlyphEnabled = pick("#FFFFFF", "#FFFFFF");
    c.FloatGlyphDisabled = pick("#606060", "#CFCFCF");
    c.ScrollGlyphEnabled = pick("#606060", "#CFCFCF");
    c.ScrollGlyphDisabled = pick("#A0A0A0", "#7A7A7A");
    c.LargeImageDisabled = pick("#A0A0A0", "#7A7A7A");
    c.LargeImageEnabled = pick("#606060", "#CFCFCF");
    c.SmallImageDisabled = pick("#A0A0A0", "#7A7A7A");
    c.SmallImageEnabled = pick("#4A4A4A", "#CFCFCF");
    c.ToolbarBackground = pick("#FFFFFF", "#2C2C2C");
    // Down and hot share one background, and normal equals ToolbarBackground, so a button at rest
    // blends into the bar.
    c.MenubarButtonDownBackground = pick("#E6E6E6", "#4C4C4C");
    c.MenubarButtonHotBackground = pick("#E6E6E6", "#4C4C4C");
    c.MenubarButtonNormalBackground = pick("#FFFFFF", "#2C2C2C");
    c.MenubarButtonDownText = pick("#4A4A4A", "#CFCFCF");
    c.MenubarButtonHotText = pick("#4A4A4A", "#CFCFCF");
    c.MenubarButtonNormalText = pick("#4A4A4A", "#CFCFCF");
    c.NotificationErrorBackground = pick("#AA1F23", "#D9282D");
    c.NotificationErrorText = pick("#AA1F23", "#D9282D");
    c.NotificationSuccessBackground = pick("#89B23F", "#89B23F");
    c.NotificationSuccessText = pick("#000000", "#CFCFCF");
    c.PopupMenuBackground = pick("#FAFAFA", "#2C2C2C");
    // The three entries follow the order of TyPopupMenuItemState: 0 is pmDisabled, 1 is pmHot, 2
    // is pmNormal. Reordering that enum means reordering these arrays too.
    c.PopupMenuItemBackground[0] = pick("#FAFAFA", "#2C2C2C");
    c.PopupMenuItemBackground[1] = pick("#E6E6E6", "#4C4C4C");
    c.PopupMenuItemBackground[2] = pick("#FAFAFA", "#2C2C2C");
    c.PopupMenuItemText[0] = pick("#A0A0A0", "#7A7A7A");
    c.PopupMenuItemText[1] = pick("#4A4A4A", "#CFCFCF");
    c.PopupMenuItemText[2] = pick("#4A4A4A", "#CFCFCF");
    c.PopupMenuItemShortcutText[0] = pick("#A0A0A0", "#7A7A7A");
    c.PopupMenuItemShortcutText[1] = pick("#A0A0A0", "#7A7A7A");
    c.PopupMenuItemShortcutText[2] = pick("#A0A0A0", "#7A7A7A");
    c.PopupMenuSeparator = pick("#C9C9C9", "#4D4D4D");
    c.StatusBarBackground = pick("#E0E0E0", "#474747");
    c.StatusBarText = pick("#4A4A4A", "#CFCFCF");
    // Focus changes the background of the active tab only: the inactive and hot tabs have the same
    // colours with and without it.
    c.TabActiveFocusedBackground = pick("#F7921E", "#F7921E");
    c.TabActiveBackground = pick("#D0D0D0", "#474747");
    c.TabInactiveFocusedBackground = pick("#E0E0E0", "#474747");
    c.TabHotFocusedBackground = pick("#D0D0D0", "#706D6D");
    c.TabInactiveBackground = pick("#E0E0E0", "#474747");
    c.TabHotBackground = pick("#D0D0D0", "#706D6D");
    c.TabActiveFocusedText = pick("#FFFFFF", "#FFFFFF");
    c.TabActiveText = pick("#4A4A4A", "#CFCFCF");
    c.TabInactiveFocusedText = pick("#4A4A4A", "#CFCFCF");
    c.TabHotFocusedText = pick("#4A4A4A", "#CFCFCF");
    c.TabInactiveText = pick("#4A4A4A", "#CFCFCF");
    c.CaptionBackground = pick("#FFFFFF", "#383838");
    c.CaptionText = pick("#000000", "#CFCFCF");
    c.TabStripBackground = pick("#FFFFFF", "#2C2C2C");
    c.ToolbarButtonCheckedBackground = pick("#FFFFFF", "#2C2C2C");
    c.ToolbarButtonDisabledBackground = pick("#FFFFFF", "#2C2C2C");
    c.ToolbarButtonDownBackground = pick("#FFFFFF", "#2C2C2C");
    c.ToolbarButtonHotBackground = pick("#E6E6E6", "#4C4C4C");
    c.ToolbarButtonNormalBackground = pick("#FFFFFF", "#2C2C2C");
    // The checked and down frames use the same two oranges in swapped order: checked is #F7921E in
    // light and #FBB061 in dark, down the reverse.
    c.ToolbarButtonCheckedFrame = pick("#F7921E", "#FBB061");
    // The disabled, hot and normal frames equal ToolbarBackground, so against the bar only checked
    // and down buttons show a frame.
    c.ToolbarButtonDisabledFrame = pick("#FFFFFF", "#2C2C2C");
    c.ToolbarButtonDownFrame = pick("#FBB061", "#F7921E");
    c.ToolbarButtonHotFrame = pick("#FFFFFF", "#2C2C2C");
    c.ToolbarButtonNormalFrame = pick("#FFFFFF", "#2C2C2C");
    c.ToolbarButtonDisabledText = pick("#706D6D", "#706D6D");
    c.ToolbarButtonDownText = pick("#4A4A4A", "#FFFFFF");
    c.ToolbarButtonHotText = pick("#4A4A4A", "#FFFFFF");
    c.ToolbarButtonNormalText = pick("#4A4A4A", "#CFCFCF");
    // The active, hot and inactive captions repeat the backgrounds of the focused active, hot and
    // inactive tabs; change them together to keep the two alike.
    c.ToolWindowCaptionActiveBackground = pick("#F7921E", "#F7921E");
    c.ToolWindowCaptionHotBackground = pick("#D0D0D0", "#706D6D");
    c.ToolWindowCaptionInactiveBackground = pick("#E0E0E0", "#474747");
    c.ToolWindowCaptionActiveText = pick("#FFFFFF", "#FFFFFF");
    c.ToolWindowCaptionHotText = pick("#4A4A4A", "#CFCFCF");
    c.ToolWindowCaptionInactiveText = pick("#4A4A4A", "#CFCFCF");
    c.ExplorerHotBackground = pick("#E5F3FF", "#4D4D4D");
    c.ExplorerPressedBackground = pick("#CCE8FF", "#626262");
    c.ExplorerHotText = pick("#000000", "#CFCFCF");
    c.ExplorerPressedText = pick("#000000", "#CFCFCF");
    c.WorkbenchBackground = pick("#FFFFFF", "#2C2C2C");
    return c;
}

// The first call also creates the renderer, which reads the dark-mode source. The reference stays
// valid after a mode switch but still names the table of the old mode.
const TyThemeColors &Theme() { return ThemeRenderer()->getDarkMode() ? ThemeDarkMode() : ThemeLightMode(); }

// Button text and window text hold equal values in both tables (#000000 light, #CFCFCF dark), so
// this getter and the edit one differ only once a table tells the two apart.
TColor GetCheckBoxTextColor(bool DarkMode, bool Enabled) { return TextColor(DarkMode, Enabled, COLOR_BTNTEXT); }

TColor GetEditTextColor(bool DarkMode, bool Enabled) { return TextColor(DarkMode, Enabled, COLOR_WINDOWTEXT); }

TColor GetGroupBoxTextColor(bool DarkMode, bool Enabled) { return TextColor(DarkMode, Enabled, COLOR_BTNTEXT); }

TColor GetHeaderTextColor(bool DarkMode, bool Enabled) { return TextColor(DarkMode, Enabled, COLOR_BTNTEXT); }

// Unlike the other getters, this one takes the enabled colour from the table DarkMode names, even
// when the renderer is in the other mode.
TColor GetPushButtonTextColor(bool DarkMode, bool Enabled) {
    if (!Enabled)
        return DarkMode ? DisabledDark : DisabledLight;
    // The button text of that mode's table: the style draws buttons with the
    // palette built from it.
    return (DarkMode ? ThemeDarkMode() : ThemeLightMode()).BtnText;
}
