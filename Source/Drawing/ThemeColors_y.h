#pragma once
// The record of theme colours, the accessor of the current (light or dark)
// table and the text colours of controls whose text the style draws.

#include "Drawing/Colors_y.h"

enum class TyPopupMenuItemState { pmDisabled, pmHot, pmNormal };

struct TyThemeColors {
    // The system-colour block, in the alphabetical order of the colours they
    // stand for.
    TColor BtnFace;
    TColor BtnHighlight;
    TColor BtnShadow;
    TColor BtnText;
    TColor GrayText;
    TColor Highlight;
    TColor HighlightText;
    TColor HotLight;
    TColor Window;
    TColor WindowFrame;
    TColor WindowText;

    TColor XXXBackground;
    TColor ErrorBarBackground;
    TColor ErrorBarText;
    TColor ErrorLabelBackground;
    TColor ErrorLabelText;
    TColor CloseGlyphEnabled;
    TColor CloseGlyphDisabled;
    TColor DockGlyphEnabled;
    TColor DockGlyphDisabled;
    TColor FloatGlyphEnabled;
    TColor FloatGlyphDisabled;
    TColor ScrollGlyphEnabled;
    TColor ScrollGlyphDisabled;
    TColor LargeImageDisabled;
    TColor LargeImageEnabled;
    TColor SmallImageDisabled;
    TColor SmallImageEnabled;
    TColor ToolbarBackground;
    TColor MenubarButtonDownBackground;
    TColor MenubarButtonHotBackground;
    TColor MenubarButtonNormalBackground;
    TColor MenubarButtonDownText;
    TColor MenubarButtonHotText;
    TColor MenubarButtonNormalText;
    TColor NotificationErrorBackground;
    TColor NotificationErrorText;
    TColor NotificationSuccessBackground;
    TColor NotificationSuccessText;
    TColor PopupMenuBackground;
    TColor PopupMenuItemBackground[3];
    TColor PopupMenuItemText[3];
    TColor PopupMenuItemShortcutText[3];
    TColor PopupMenuSeparator;
    TColor StatusBarBackground;
    TColor StatusBarText;
    TColor TabActiveFocusedBackground;
    TColor TabActiveBackground;
    TColor TabInactiveFocusedBackground;
    TColor TabHotFocusedBackground;
    TColor TabInactiveBackground;
    TColor TabHotBackground;
    TColor TabActiveFocusedText;
    TColor TabActiveText;
    TColor TabInactiveFocusedText;
    TColor TabHotFocusedText;
    TColor TabInactiveText;
    TColor CaptionBackground;
    TColor CaptionText;
    TColor TabStripBackground;
    TColor ToolbarButtonCheckedBackground;
    TColor ToolbarButtonDisabledBackground;
    TColor ToolbarButtonDownBackground;
    TColor ToolbarButtonHotBackground;
    TColor ToolbarButtonNormalBackground;
    TColor ToolbarButtonCheckedFrame;
    TColor ToolbarButtonDisabledFrame;
    TColor ToolbarButtonDownFrame;
    TColor ToolbarButtonHotFrame;
    TColor ToolbarButtonNormalFrame;
    TColor ToolbarButtonDisabledText;
    TColor ToolbarButtonDownText;
    TColor ToolbarButtonHotText;
    TColor ToolbarButtonNormalText;
    TColor ToolWindowCaptionActiveBackground;
    TColor ToolWindowCaptionHotBackground;
    TColor ToolWindowCaptionInactiveBackground;
    TColor ToolWindowCaptionActiveText;
    TColor ToolWindowCaptionHotText;
    TColor ToolWindowCaptionInactiveText;
    TColor ExplorerHotBackground;
    TColor ExplorerPressedBackground;
    TColor ExplorerHotText;
    TColor ExplorerPressedText;
    TColor WorkbenchBackground;
};

// The table of the light or the dark theme, built anew on every call.
TyThemeColors BuildThemeColors(bool DarkMode);

// The dark table while the theme renderer reports dark mode, else the light
// one; decided afresh on every call, so read it again for every paint.
const TyThemeColors &Theme();

TColor GetCheckBoxTextColor(bool DarkMode, bool Enabled);
TColor GetEditTextColor(bool DarkMode, bool Enabled);
TColor GetGroupBoxTextColor(bool DarkMode, bool Enabled);
TColor GetHeaderTextColor(bool DarkMode, bool Enabled);
TColor GetPushButtonTextColor(bool DarkMode, bool Enabled);
