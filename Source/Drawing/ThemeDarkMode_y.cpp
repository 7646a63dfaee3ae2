#include "Drawing/ThemeDarkMode_y.h"
// Built from the "#RRGGBB" texts of the table, or system-colour references.

namespace {

TyThemeColors Build() {
    TyThemeColors c{};
    c.BtnFace = HexToColor(QStringLiteral("#383838"));
    c.BtnHighlight = HexToColor(QStringLiteral("#2B2B2B"));
    c.BtnShadow = HexToColor(QStringLiteral("#7A7A7A"));
    c.BtnText = HexToColor(QStringLiteral("#CFCFCF"));
    c.GrayText = HexToColor(QStringLiteral("#6D6D6D"));
    c.Highlight = HexToColor(QStringLiteral("#0078D7"));
    c.HighlightText = HexToColor(QStringLiteral("#CFCFCF"));
    c.HotLight = HexToColor(QStringLiteral("#0078D4"));
    c.Window = HexToColor(QStringLiteral("#2C2C2C"));
    c.WindowFrame = HexToColor(QStringLiteral("#535353"));
    c.WindowText = HexToColor(QStringLiteral("#CFCFCF"));
    c.XXXBackground = HexToColor(QStringLiteral("#383838"));
    c.ErrorBarBackground = SystemColor(COLOR_BTNFACE);
    c.ErrorBarText = SystemColor(COLOR_WINDOWTEXT);
    c.ErrorLabelBackground = SystemColor(COLOR_BTNFACE);
    c.ErrorLabelText = SystemColor(COLOR_WINDOWTEXT);
    c.CloseGlyphEnabled = HexToColor(QStringLiteral("#FFFFFF"));
    c.CloseGlyphDisabled = HexToColor(QStringLiteral("#CFCFCF"));
    c.DockGlyphEnabled = HexToColor(QStringLiteral("#FFFFFF"));
    c.DockGlyphDisabled = HexToColor(QStringLiteral("#CFCFCF"));
    c.FloatGlyphEnabled = HexToColor(QStringLiteral("#FFFFFF"));
    c.FloatGlyphDisabled = HexToColor(QStringLiteral("#CFCFCF"));
    c.ScrollGlyphEnabled = HexToColor(QStringLiteral("#CFCFCF"));
    c.ScrollGlyphDisabled = HexToColor(QStringLiteral("#7A7A7A"));
    c.LargeImageDisabled = HexToColor(QStringLiteral("#7A7A7A"));
    c.LargeImageEnabled = HexToColor(QStringLiteral("#CFCFCF"));
    c.SmallImageDisabled = HexToColor(QStringLiteral("#7A7A7A"));
    c.SmallImageEnabled = HexToColor(QStringLiteral("#CFCFCF"));
    c.ToolbarBackground = HexToColor(QStringLiteral("#2C2C2C"));
    c.MenubarButtonDownBackground = HexToColor(QStringLiteral("#4C4C4C"));
    c.MenubarButtonHotBackground = HexToColor(QStringLiteral("#4C4C4C"));
    c.MenubarButtonNormalBackground = HexToColor(QStringLiteral("#2C2C2C"));
    c.MenubarButtonDownText = HexToColor(QStringLiteral("#CFCFCF"));
    c.MenubarButtonHotText = HexToColor(QStringLiteral("#CFCFCF"));
    c.MenubarButtonNormalText = HexToColor(QStringLiteral("#CFCFCF"));
    c.NotificationErrorBackground = HexToColor(QStringLiteral("#D9282D"));
    c.NotificationErrorText = HexToColor(QStringLiteral("#D9282D"));
    c.NotificationSuccessBackground = HexToColor(QStringLiteral("#89B23F"));
    c.NotificationSuccessText = HexToColor(QStringLiteral("#CFCFCF"));
    c.PopupMenuBackground = HexToColor(QStringLiteral("#2C2C2C"));
    c.PopupMenuItemBackground[0] = HexToColor(QStringLiteral("#2C2C2C"));
    c.PopupMenuItemBackground[1] = HexToColor(QStringLiteral("#4C4C4C"));
    c.PopupMenuItemBackground[2] = HexToColor(QStringLiteral("#2C2C2C"));
    c.PopupMenuItemText[0] = HexToColor(QStringLiteral("#7A7A7A"));
    c.PopupMenuItemText[1] = HexToColor(QStringLiteral("#CFCFCF"));
    c.PopupMenuItemText[2] = HexToColor(QStringLiteral("#CFCFCF"));
    c.PopupMenuItemShortcutText[0] = HexToColor(QStringLiteral("#7A7A7A"));
    c.PopupMenuItemShortcutText[1] = HexToColor(QStringLiteral("#7A7A7A"));
    c.PopupMenuItemShortcutText[2] = HexToColor(QStringLiteral("#7A7A7A"));
    c.PopupMenuSeparator = HexToColor(QStringLiteral("#4D4D4D"));
    c.StatusBarBackground = HexToColor(QStringLiteral("#474747"));
    c.StatusBarText = HexToColor(QStringLiteral("#CFCFCF"));
    c.TabActiveFocusedBackground = HexToColor(QStringLiteral("#F7921E"));
    c.TabActiveBackground = HexToColor(QStringLiteral("#474747"));
    c.TabInactiveFocusedBackground = HexToColor(QStringLiteral("#474747"));
    c.TabHotFocusedBackground = HexToColor(QStringLiteral("#706D6D"));
    c.TabInactiveBackground = HexToColor(QStringLiteral("#474747"));
    c.TabHotBackground = HexToColor(QStringLiteral("#706D6D"));
    c.TabActiveFocusedText = HexToColor(QStringLiteral("#FFFFFF"));
    c.TabActiveText = HexToColor(QStringLiteral("#CFCFCF"));
    c.TabInactiveFocusedText = HexToColor(QStringLiteral("#CFCFCF"));
    c.TabHotFocusedText = HexToColor(QStringLiteral("#CFCFCF"));
    c.TabInactiveText = HexToColor(QStringLiteral("#CFCFCF"));
    c.CaptionBackground = HexToColor(QStringLiteral("#383838"));
    c.CaptionText = HexToColor(QStringLiteral("#CFCFCF"));
    c.TabStripBackground = HexToColor(QStringLiteral("#2C2C2C"));
    c.ToolbarButtonCheckedBackground = HexToColor(QStringLiteral("#2C2C2C"));
    c.ToolbarButtonDisabledBackground = HexToColor(QStringLiteral("#2C2C2C"));
    c.ToolbarButtonDownBackground = HexToColor(QStringLiteral("#2C2C2C"));
    c.ToolbarButtonHotBackground = HexToColor(QStringLiteral("#4C4C4C"));
    c.ToolbarButtonNormalBackground = HexToColor(QStringLiteral("#2C2C2C"));
    c.ToolbarButtonCheckedFrame = HexToColor(QStringLiteral("#FBB061"));
    c.ToolbarButtonDisabledFrame = HexToColor(QStringLiteral("#2C2C2C"));
    c.ToolbarButtonDownFrame = HexToColor(QStringLiteral("#F7921E"));
    c.ToolbarButtonHotFrame = HexToColor(QStringLiteral("#2C2C2C"));
    c.ToolbarButtonNormalFrame = HexToColor(QStringLiteral("#2C2C2C"));
    c.ToolbarButtonDisabledText = HexToColor(QStringLiteral("#706D6D"));
    c.ToolbarButtonDownText = HexToColor(QStringLiteral("#FFFFFF"));
    c.ToolbarButtonHotText = HexToColor(QStringLiteral("#FFFFFF"));
    c.ToolbarButtonNormalText = HexToColor(QStringLiteral("#CFCFCF"));
    c.ToolWindowCaptionActiveBackground = HexToColor(QStringLiteral("#F7921E"));
    c.ToolWindowCaptionHotBackground = HexToColor(QStringLiteral("#706D6D"));
    c.ToolWindowCaptionInactiveBackground = HexToColor(QStringLiteral("#474747"));
    c.ToolWindowCaptionActiveText = HexToColor(QStringLiteral("#FFFFFF"));
    c.ToolWindowCaptionHotText = HexToColor(QStringLiteral("#CFCFCF"));
    c.ToolWindowCaptionInactiveText = HexToColor(QStringLiteral("#CFCFCF"));
    c.ExplorerHotBackground = HexToColor(QStringLiteral("#4D4D4D"));
    c.ExplorerPressedBackground = HexToColor(QStringLiteral("#626262"));
    c.ExplorerHotText = HexToColor(QStringLiteral("#CFCFCF"));
    c.ExplorerPressedText = HexToColor(QStringLiteral("#CFCFCF"));
    c.WorkbenchBackground = HexToColor(QStringLiteral("#2C2C2C"));
    return c;
}

} // namespace

const TyThemeColors &ThemeDarkMode() {
    static const TyThemeColors Table = Build();
    return Table;
}
