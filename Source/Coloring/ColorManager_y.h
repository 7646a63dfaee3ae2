/*
 * Declares one colour interface, a base that implements the part common to both groups, and two
 * final sources for the rest. Callers obtain a group from the manager and ask it through the
 * interface, without knowing which source answers. The base is incomplete on its own: its fades
 * depend on normal colours that the derived groups supply.
 */
#pragma once
// Colour groups of the program's own controls. Group A (window chrome) takes
// the theme's colour record of the current mode; group B (content views)
// takes its text, selection, hot and disabled colours from the editor colour
// set of the active scheme. Groups hold nothing: every answer is computed
// when asked, so a kept group follows theme and scheme changes.

#include "Collections/Quintle_y.h"
#include "Drawing/Colors_y.h"

#include <vector>

// The values double as positions in the manager's vector. A new enumerator needs a group appended
// in the constructor at the matching position, or getGroups throws for it.
enum class TyColorGroup : uint8_t { colGroupA = 0, colGroupB = 1 };

// Background and text getters come in pairs meant to be used together, since a group may take each
// pair from a different source. A getter added here has to be implemented in the theme base or in
// both groups, or the groups become abstract and cannot be created.
class IyColorManagerGroup : public virtual IyObject {
public:
    // Mixes the group's normal text colour with its normal background; Factor goes to BlendColors
    // unchanged.
    virtual TColor FadeForegroundAgainstBackground(uint8_t Factor) = 0;
    // The same two colours, but BlendColors255 receives 255 - Factor, so a factor cannot be moved
    // between the two fades as it stands.
    virtual TColor FadeForegroundAgainstBackground255(uint8_t Factor) = 0;
    virtual TColor getCaretColor() = 0;
    virtual TColor getNotificationErrorBackgroundColor() = 0;
    virtual TColor getNotificationErrorTextColor() = 0;
    virtual TColor getNotificationSuccessBackgroundColor() = 0;
    virtual TColor getNotificationSuccessTextColor() = 0;
    virtual TColor getBtnFaceColor() = 0;
    virtual TColor getBtnHighlightColor() = 0;
    virtual TColor getBtnShadowColor() = 0;
    virtual TColor getBtnTextColor() = 0;
    virtual TColor getGrayTextColor() = 0;
    virtual TColor getWindowFrameColor() = 0;
    virtual TColor getDisabledBackgroundColor() = 0;
    virtual TColor getDisabledTextColor() = 0;
    virtual TColor getHotBackgroundColor() = 0;
    virtual TColor getHotTextColor() = 0;
    virtual TColor getNormalBackgroundColor() = 0;
    virtual TColor getNormalTextColor() = 0;
    virtual TColor getFocusedSelectionBackgroundColor() = 0;
    virtual TColor getFocusedSelectionTextColor() = 0;
    virtual TColor getUnfocusedSelectionBackgroundColor() = 0;
    virtual TColor getUnfocusedSelectionTextColor() = 0;
    virtual TColor getWindowExplorerHotBackgroundColor() = 0;
    virtual TColor getWindowExplorerHotTextColor() = 0;
    virtual TColor getWindowExplorerPressedBackgroundColor() = 0;
    virtual TColor getWindowExplorerPressedTextColor() = 0;
    virtual TColor getXXXBackgroundColor() = 0;
    // Fixed per group and independent of theme and scheme: true for group A, false for group B.
    // The selection text getters return a colour in either case, so a caller has to ask this
    // separately.
    virtual bool getUseSelectionTextColor() = 0;
};

class IyColorManager : public virtual IyObject {
public:
    // Returns the shared group object, the same one at each call for a given value. A value
    // outside the enumerators raises CyShouldNeverHappenException.
    virtual Ref<IyColorManagerGroup> getGroups(TyColorGroup Group) = 0;
};

// What both groups read from the theme record.
class CyColorManagerGroupTheme : public CyObject, public virtual IyColorManagerGroup {
public:
    // Defined once for both groups, because the colours being mixed come through virtual getters.
    TColor FadeForegroundAgainstBackground(uint8_t Factor) override;
    TColor FadeForegroundAgainstBackground255(uint8_t Factor) override;
    TColor getNotificationErrorBackgroundColor() override;
    TColor getNotificationErrorTextColor() override;
    TColor getNotificationSuccessBackgroundColor() override;
    TColor getNotificationSuccessTextColor() override;
    TColor getBtnFaceColor() override;
    TColor getBtnHighlightColor() override;
    TColor getBtnShadowColor() override;
    TColor getBtnTextColor() override;
    TColor getGrayTextColor() override;
    TColor getWindowFrameColor() override;
    TColor getWindowExplorerHotBackgroundColor() override;
    TColor getWindowExplorerHotTextColor() override;
    TColor getWindowExplorerPressedBackgroundColor() override;
    TColor getWindowExplorerPressedTextColor() override;
};

// The disabled and unfocused selection backgrounds both use the button face, so they look alike;
// the hot background is blended from the focused selection and the window colour.
class CyColorManagerGroupA : public CyColorManagerGroupTheme {
public:
    TColor getCaretColor() override;
    TColor getDisabledBackgroundColor() override;
    TColor getDisabledTextColor() override;
    TColor getHotBackgroundColor() override;
    TColor getHotTextColor() override;
    TColor getNormalBackgroundColor() override;
    TColor getNormalTextColor() override;
    TColor getFocusedSelectionBackgroundColor() override;
    TColor getFocusedSelectionTextColor() override;
    TColor getUnfocusedSelectionBackgroundColor() override;
    TColor getUnfocusedSelectionTextColor() override;
    TColor getXXXBackgroundColor() override;
    bool getUseSelectionTextColor() override { return true; }
};

// Inherits the notification, button and explorer colours, so those still come from the theme
// record and not from the editor colour set.
class CyColorManagerGroupB : public CyColorManagerGroupTheme {
public:
    TColor getCaretColor() override;
    TColor getDisabledBackgroundColor() override;
    TColor getDisabledTextColor() override;
    TColor getHotBackgroundColor() override;
    TColor getHotTextColor() override;
    TColor getNormalBackgroundColor() override;
    TColor getNormalTextColor() override;
    TColor getFocusedSelectionBackgroundColor() override;
    TColor getFocusedSelectionTextColor() override;
    TColor getUnfocusedSelectionBackgroundColor() override;
    TColor getUnfocusedSelectionTextColor() override;
    TColor getXXXBackgroundColor() override;
    bool getUseSelectionTextColor() override { return false; }
};

// Holds the only state in these classes: the list of groups, filled in the constructor and not
// changed afterwards.
class CyColorManager : public CyObject, public virtual IyColorManager {
public:
    CyColorManager();
    Ref<IyColorManagerGroup> getGroups(TyColorGroup Group) override;

private:
    // Indexed by TyColorGroup; the references keep the groups alive as long as the manager.
    std::vector<Ref<IyColorManagerGroup>> _Groups;
};

// The process-wide manager, made on first use, kept to program end.
Ref<IyColorManager> ColorManager();
