#include "Drawing/ThemeLightMode_y.h"
// Built from the "#RRGGBB" texts of the table, or system-colour references.

namespace {

TyThemeColors Build() {
    TyThemeColors c{};
    c.BtnFace = HexToColor(QStringLiteral("#F8F8F8"));
    c.BtnHighlight = HexToColor(QStringLiteral("#FFFFFF"));
    c.BtnShadow = HexToColor(QStringLiteral("#A0A0A0"));
    c.BtnText = HexToColor(QStringLiteral("#000000"));
    c.GrayText = HexToColor(QStringLiteral("#6D6D6D"));
    c.Highlight = HexToColor(QStringLiteral("#0078D7"));
    c.HighlightText = HexToColor(QStringLiteral("#FFFFFF"));
    c.HotLight = HexToColor(QStringLiteral("#0078D4"));
    c.Window = HexToColor(QStringLiteral("#FFFFFF"));
    c.WindowFrame = HexToColor(QStringLiteral("#D9D9D9"));
    c.WindowText = HexToColor(QStringLiteral("#000000"));
    c.XXXBackground = HexToColor(QStringLiteral("#FFFFFF"));
    c.ErrorBarBackground = SystemColor(COLOR_BTNFACE);
    c.ErrorBarText = SystemColor(COLOR_WINDOWTEXT);
    c.ErrorLabelBackground = SystemColor(COLOR_BTNFACE);
    c.ErrorLabelText = SystemColor(COLOR_WINDOWTEXT);
    c.CloseGlyphEnabled = HexToColor(QStringLiteral("#FFFFFF"));
    c.CloseGlyphDisabled = HexToColor(QStringLiteral("#606060"));
    c.DockGlyphEnabled = HexToColor(QStringLiteral("#FFFFFF"));
    c.DockGlyphDisabled = HexToColor(QStringLiteral("#606060"));
    c.FloatGlyphEnabled = HexToColor(QStringLiteral("#FFFFFF"));
    c.FloatGlyphDisabled = HexToColor(QStringLiteral("#606060"));
    c.ScrollGlyphEnabled = HexToColor(QStringLiteral("#606060"));
    c.ScrollGlyphDisabled = HexToColor(QStringLiteral("#A0A0A0"));
    c.LargeImageDisabled = HexToColor(QStringLiteral("#A0A0A0"));
    c.LargeImageEnabled = HexToColor(QStringLiteral("#606060"));
    c.SmallImageDisabled = HexToColor(QStringLiteral("#A0A0A0"));
    c.SmallImageEnabled = HexToColor(QStringLiteral("#4A4A4A"));
    c.ToolbarBackground = HexToColor(QStringLiteral("#FFFFFF"));
    c.MenubarButtonDownBackground = HexToColor(QStringLiteral("#E6E6E6"));
    c.MenubarButtonHotBackground = HexToColor(QStringLiteral("#E6E6E6"));
    c.MenubarButtonNormalBackground = HexToColor(QStringLiteral("#FFFFFF"));
    c.MenubarButtonDownText = HexToColor(QStringLiteral("#4A4A4A"));
    c.MenubarButtonHotText = HexToColor(QStringLiteral("#4A4A4A"));
    c.MenubarButtonNormalText = HexToColor(QStringLiteral("#4A4A4A"));
    c.NotificationErrorBackground = HexToColor(QStringLiteral("#AA1F23"));
    c.NotificationErrorText = HexToColor(QStringLiteral("#AA1F23"));
    c.NotificationSuccessBackground = HexToColor(QStringLiteral("#89B23F"));
    c.NotificationSuccessText = HexToColor(QStringLiteral("#000000"));
    c.PopupMenuBackground = HexToColor(QStringLiteral("#FAFAFA"));
    c.PopupMenuItemBackground[0] = HexToColor(QStringLiteral("#FAFAFA"));
    c.PopupMenuItemBackground[1] = HexToColor(QStringLiteral("#E6E6E6"));
    c.PopupMenuItemBackground[2] = HexToColor(QStringLiteral("#FAFAFA"));
    c.PopupMenuItemText[0] = HexToColor(QStringLiteral("#A0A0A0"));
    c.PopupMenuItemText[1] = HexToColor(QStringLiteral("#4A4A4A"));
    c.PopupMenuItemText[2] = HexToColor(QStringLiteral("#4A4A4A"));
    c.PopupMenuItemShortcutText[0] = HexToColor(QStringLiteral("#A0A0A0"));
    c.PopupMenuItemShortcutText[1] = HexToColor(QStringLiteral("#A0A0A0"));
    c.PopupMenuItemShortcutText[2] = HexToColor(QStringLiteral("#A0A0A0"));
    c.PopupMenuSeparator = HexToColor(QStringLiteral("#C9C9C9"));
    c.StatusBarBackground = HexToColor(QStringLiteral("#E0E0E0"));
    c.StatusBarText = HexToColor(QStringLiteral("#4A4A4A"));
    c.TabActiveFocusedBackground = HexToColor(QStringLiteral("#F7921E"));
    c.TabActiveBackground = HexToColor(QStringLiteral("#D0D0D0"));
    c.TabInactiveFocusedBackground = HexToColor(QStringLiteral("#E0E0E0"));
    c.TabHotFocusedBackground = HexToColor(QStringLiteral("#D0D0D0"));
    c.TabInactiveBackground = HexToColor(QStringLiteral("#E0E0E0"));
    c.TabHotBackground = HexToColor(QStringLiteral("#D0D0D0"));
    c.TabActiveFocusedText = HexToColor(QStringLiteral("#FFFFFF"));
    c.TabActiveText = HexToColor(QStringLiteral("#4A4A4A"));
    c.TabInactiveFocusedText = HexToColor(QStringLiteral("#4A4A4A"));
    c.TabHotFocusedText = HexToColor(QStringLiteral("#4A4A4A"));
    c.TabInactiveText = HexToColor(QStringLiteral("#4A4A4A"));
    c.CaptionBackground = HexToColor(QStringLiteral("#FFFFFF"));
    c.CaptionText = HexToColor(QStringLiteral("#000000"));
    c.TabStripBackground = HexToColor(QStringLiteral("#FFFFFF"));
    c.ToolbarButtonCheckedBackground = HexToColor(QStringLiteral("#FFFFFF"));
    c.ToolbarButtonDisabledBackground = HexToColor(QStringLiteral("#FFFFFF"));
    c.ToolbarButtonDownBackground = HexToColor(QStringLiteral("#FFFFFF"));
    c.ToolbarButtonHotBackground = HexToColor(QStringLiteral("#E6E6E6"));
    c.ToolbarButtonNormalBackground = HexToColor(QStringLiteral("#FFFFFF"));
    c.ToolbarButtonCheckedFrame = HexToColor(QStringLiteral("#F7921E"));
    c.ToolbarButtonDisabledFrame = HexToColor(QStringLiteral("#FFFFFF"));
    c.ToolbarButtonDownFrame = HexToColor(QStringLiteral("#FBB061"));
    c.ToolbarButtonHotFrame = HexToColor(QStringLiteral("#FFFFFF"));
    c.ToolbarButtonNormalFrame = HexToColor(QStringLiteral("#FFFFFF"));
    c.ToolbarButtonDisabledText = HexToColor(QStringLiteral("#706D6D"));
    c.ToolbarButtonDownText = HexToColor(QStringLiteral("#4A4A4A"));
    c.ToolbarButtonHotText = HexToColor(QStringLiteral("#4A4A4A"));
    c.ToolbarButtonNormalText = HexToColor(QStringLiteral("#4A4A4A"));
    c.ToolWindowCaptionActiveBackground = HexToColor(QStringLiteral("#F7921E"));
    c.ToolWindowCaptionHotBackground = HexToColor(QStringLiteral("#D0D0D0"));
    c.ToolWindowCaptionInactiveBackground = HexToColor(QStringLiteral("#E0E0E0"));
    c.ToolWindowCaptionActiveText = HexToColor(QStringLiteral("#FFFFFF"));
    c.ToolWindowCaptionHotText = HexToColor(QStringLiteral("#4A4A4A"));
    c.ToolWindowCaptionInactiveText = HexToColor(QStringLiteral("#4A4A4A"));
    c.ExplorerHotBackground = HexToColor(QStringLiteral("#E5F3FF"));
    c.ExplorerPressedBackground = HexToColor(QStringLiteral("#CCE8FF"));
    c.ExplorerHotText = HexToColor(QStringLiteral("#000000"));
    c.ExplorerPressedText = HexToColor(QStringLiteral("#000000"));
    c.WorkbenchBackground = HexToColor(QStringLiteral("#FFFFFF"));
    return c;
}

} // namespace

const TyThemeColors &ThemeLightMode() {
    static const TyThemeColors Table = Build();
    return Table;
}
