/*
 * Answers colour requests from two sources and hands out the groups that do so. The shared base
 * maps notification, button and explorer colours straight to the theme record, while its two fades
 * call back into the derived group for the normal text and background. One group then reads the
 * theme record for its remaining colours and the other reads the editor colour set. The manager
 * creates both groups once and selects them by enum value.
 */
#include "Coloring/ColorManager_y.h"

#include "Coloring/EditorColoring_y.h"
#include "Drawing/ThemeColors_y.h"

// The theme record is chosen afresh on every call (Theme()), so answers
// follow the dark mode.

TColor CyColorManagerGroupTheme::FadeForegroundAgainstBackground(uint8_t Factor) {
    // Both getters are virtual, so the same code fades editor colours in one group and theme
    // colours in the other.
    return BlendColors(getNormalTextColor(), getNormalBackgroundColor(), Factor);
}

TColor CyColorManagerGroupTheme::FadeForegroundAgainstBackground255(uint8_t Factor) {
    // The factor is mirrored before blending, so it counts the opposite way from the one above: 0
    // is passed as 255, 55 as 200 and 255 as 0. A uint8_t input keeps the result within 0 to 255.
    return BlendColors255(getNormalTextColor(), getNormalBackgroundColor(), 255 - Factor);
}

TColor CyColorManagerGroupTheme::getNotificationErrorBackgroundColor() { return Theme().NotificationErrorBackground; }
TColor CyColorManagerGroupTheme::getNotificationErrorTextColor() { return Theme().NotificationErrorText; }
TColor CyColorManagerGroupTheme::getNotificationSuccessBackgroundColor() {
    return Theme().NotificationSuccessBackground;
}
TColor CyColorManagerGroupTheme::getNotificationSuccessTextColor() { return Theme().NotificationSuccessText; }
TColor CyColorManagerGroupTheme::getBtnFaceColor() { return Theme().BtnFace; }
TColor CyColorManagerGroupTheme::getBtnHighlightColor() { return Theme().BtnHighlight; }
TColor CyColorManagerGroupTheme::getBtnShadowColor() { return Theme().BtnShadow; }
TColor CyColorManagerGroupTheme::getBtnTextColor() { return Theme().BtnText; }
TColor CyColorManagerGroupTheme::getGrayTextColor() { return Theme().GrayText; }
TColor CyColorManagerGroupTheme::getWindowFrameColor() { return Theme().WindowFrame; }
TColor CyColorManagerGroupTheme::getWindowExplorerHotBackgroundColor() { return Theme().ExplorerHotBackground; }
TColor CyColorManagerGroupTheme::getWindowExplorerHotTextColor() { return Theme().ExplorerHotText; }
TColor CyColorManagerGroupTheme::getWindowExplorerPressedBackgroundColor() { return Theme().ExplorerPressedBackground; }
TColor CyColorManagerGroupTheme::getWindowExplorerPressedTextColor() { return Theme().ExplorerPressedText; }

TColor CyColorManagerGroupA::getCaretColor() { return Theme().WindowText; }
TColor CyColorManagerGroupA::getDisabledBackgroundColor() { return Theme().BtnFace; }
TColor CyColorManagerGroupA::getDisabledTextColor() { return Theme().BtnShadow; }
TColor CyColorManagerGroupA::getHotBackgroundColor() {
    // Derived from two other answers of this group instead of a theme field of its own, so the hot
    // row follows any change of the selection or window colour.
    return BlendColors(getFocusedSelectionBackgroundColor(), getNormalBackgroundColor(), 50);
}
// Only the background marks a hot item here; its text stays as it is.
TColor CyColorManagerGroupA::getHotTextColor() { return getNormalTextColor(); }
TColor CyColorManagerGroupA::getNormalBackgroundColor() { return Theme().Window; }
TColor CyColorManagerGroupA::getNormalTextColor() { return Theme().WindowText; }
TColor CyColorManagerGroupA::getFocusedSelectionBackgroundColor() { return Theme().Highlight; }
TColor CyColorManagerGroupA::getFocusedSelectionTextColor() { return Theme().HighlightText; }
TColor CyColorManagerGroupA::getUnfocusedSelectionBackgroundColor() { return Theme().BtnFace; }
// Pairs with the button face background, hence the ordinary window text and not the highlight
// text, which belongs to the focused highlight colour.
TColor CyColorManagerGroupA::getUnfocusedSelectionTextColor() { return Theme().WindowText; }
TColor CyColorManagerGroupA::getXXXBackgroundColor() { return Theme().XXXBackground; }

// From here on, each getter fetches the editor colour set anew through EditorColoring(). Storing
// the set or one of its entries in the group would tie the answers to the set that was current at
// that moment.
TColor CyColorManagerGroupB::getCaretColor() { return EditorColoring()->getCaretColor(); }
TColor CyColorManagerGroupB::getDisabledBackgroundColor() {
    return EditorColoring()->getTextDisabled()->getBackgroundColor();
}
TColor CyColorManagerGroupB::getDisabledTextColor() {
    return EditorColoring()->getTextDisabled()->getForegroundColor();
}
TColor CyColorManagerGroupB::getHotBackgroundColor() { return EditorColoring()->getTextHot()->getBackgroundColor(); }
TColor CyColorManagerGroupB::getHotTextColor() { return EditorColoring()->getTextHot()->getForegroundColor(); }
TColor CyColorManagerGroupB::getNormalBackgroundColor() {
    return EditorColoring()->getTextNormal()->getBackgroundColor();
}
TColor CyColorManagerGroupB::getNormalTextColor() { return EditorColoring()->getTextNormal()->getForegroundColor(); }
TColor CyColorManagerGroupB::getFocusedSelectionBackgroundColor() {
    return EditorColoring()->getSelection()->getBackgroundColor();
}
TColor CyColorManagerGroupB::getFocusedSelectionTextColor() {
    return EditorColoring()->getSelection()->getForegroundColor();
}
TColor CyColorManagerGroupB::getUnfocusedSelectionBackgroundColor() {
    return EditorColoring()->getSelectionUnfocused()->getBackgroundColor();
}
TColor CyColorManagerGroupB::getUnfocusedSelectionTextColor() {
    return EditorColoring()->getSelectionUnfocused()->getForegroundColor();
}
// The same source as the normal background, so in this group the two cannot be told apart; the
// theme group has a separate field for it.
TColor CyColorManagerGroupB::getXXXBackgroundColor() { return EditorColoring()->getTextNormal()->getBackgroundColor(); }

CyColorManager::CyColorManager() {
    // The order is part of the lookup: getGroups uses the enum value as the index, so group A must
    // be at 0 and group B at 1.
    _Groups.push_back(New<CyColorManagerGroupA>());
    _Groups.push_back(New<CyColorManagerGroupB>());
}

Ref<IyColorManagerGroup> CyColorManager::getGroups(TyColorGroup Group) {
    const size_t index = size_t(Group);
    // An enum with a fixed uint8_t base can hold values without an enumerator, such as a cast 2;
    // those raise an exception here instead of reading past the vector.
    if (index >= _Groups.size())
        throw CyShouldNeverHappenException();
    return _Groups[index];
}

Ref<IyColorManager> ColorManager() {
    // A function-local static, so construction waits for the first request and concurrent first
    // callers get one manager.
    static const Ref<IyColorManager> manager = New<CyColorManager>();
    return manager;
}
