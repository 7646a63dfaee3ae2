/*
 * Builds the two editor colour sets. The scheme set resolves transparent colours against the
 * normal text, derives the unfocused, hot and inactive looks by blending, and is dropped and
 * rebuilt when the scheme changes. The Windows set is a fixed table of system colours that is made
 * once and kept.
 */
#include "Coloring/EditorColoring_y.h"

#include "Coloring/ColorSetHolder_y.h"

namespace {

constexpr TColor clWindow = SystemColor(COLOR_WINDOW);
constexpr TColor clHighlight = SystemColor(COLOR_HIGHLIGHT);
constexpr TColor clHighlightText = SystemColor(COLOR_HIGHLIGHTTEXT);
constexpr TColor clBtnShadow = SystemColor(COLOR_BTNSHADOW);
constexpr TColor clGrayText = SystemColor(COLOR_GRAYTEXT);
constexpr TColor clBtnHighlight = SystemColor(COLOR_BTNHIGHLIGHT);
constexpr TColor clBtnText = SystemColor(COLOR_BTNTEXT);

// Holds only the scheme's set; the Windows set lives in its own static.
TyColorSetHolder<IyEditorColoring> &SchemeHolder() {
    static TyColorSetHolder<IyEditorColoring> holder;
    return holder;
}

// Moves the background towards the normal one and leaves the foreground alone. Percent is the
// share of the markup's own background: a channel of 200 over a normal 100 becomes about 150 at 50
// percent and 125 at 25.
TyItemMarkup FadeAgainst(const TyItemMarkup &Markup, TColor NormalBackground, int32_t Percent) {
    TColor background = Markup->getBackgroundColor();
    // clNone marks a transparent background and is no colour to blend, so it passes through
    // unchanged.
    if (background != clNone)
        background = BlendColors(background, NormalBackground, Percent);
    return FixedItemMarkup(background, Markup->getForegroundColor());
}

} // namespace

TyItemMarkup FixedItemMarkup(TColor Background, TColor Foreground) {
    return New<CyColoringManagerItemMarkupFixed>(QString(), Background, Foreground);
}

// With Factor 30 the result is 30 percent text colour and 70 percent background.
TColor CyEditorColoringBase::FadeForegroundAgainstBackground(uint8_t Factor) {
    return BlendColors(TextNormal->getForegroundColor(), TextNormal->getBackgroundColor(), Factor);
}

// BlendColors255 weighs its first colour, hence the subtraction: Factor 64 leaves the text colour
// a weight of 191 out of 255.
TColor CyEditorColoringBase::FadeForegroundAgainstBackground255(uint8_t Factor) {
    return BlendColors255(TextNormal->getForegroundColor(), TextNormal->getBackgroundColor(), 255 - Factor);
}

TyItemMarkup CyEditorColoringBase::FadeToUnfocused(const TyItemMarkup &ColoringManagerItemMarkup) {
    return FadeAgainst(ColoringManagerItemMarkup, TextNormal->getBackgroundColor(), 50);
}

TyItemMarkup CyEditorColoringBase::FadeToVisualStudioCode(const TyItemMarkup &ColoringManagerItemMarkup) {
    return FadeAgainst(ColoringManagerItemMarkup, TextNormal->getBackgroundColor(), 25);
}

// The order matters. TextNormal comes first, because the fades read its background and the later
// replacements use its two colours.
CyEditorColoring::CyEditorColoring() {
    const Ref<IyColoringManager> manager = ColoringManager();
    const Ref<IyColoringManagerItemMarkups> items = ColoringCategoryItems(QStringLiteral("Editor"));
    const auto item = [&](const char *Name) { return items->getItemMarkups(QString::fromLatin1(Name)); };
    const auto replace = [&](const TyItemMarkup &Markup, TColor Color) {
        return manager->ReplaceTransparentColors(Markup, Color);
    };

    TextNormal = replace(item("Text"), clWindow);
    const TColor background = TextNormal->getBackgroundColor();
    const TColor foreground = TextNormal->getForegroundColor();
    // Only the foreground of the item is used, and a transparent one is not replaced.
    CaretColor = item("Caret")->getForegroundColor();
    IndentGuide = replace(item("Indent guide"), background);
    IndentGuideUnfocused = FadeToUnfocused(IndentGuide);
    IndentGuideActive = replace(item("Indent guide active"), background);
    IndentGuideActiveUnfocused = FadeToUnfocused(IndentGuideActive);
    LineHighlight = replace(item("Line"), background);
    LineHighlightUnfocused = FadeToUnfocused(LineHighlight);
    LineNumber = replace(item("Line number"), background);
    LineNumberUnfocused = FadeToUnfocused(LineNumber);
    LineNumberActive = replace(item("Line number active"), background);
    LineNumberActiveUnfocused = FadeToUnfocused(LineNumberActive);
    // A transparent selection background takes the normal text colour, not the normal background,
    // so the selection still stands out from the page.
    Selection = replace(item("Selection"), foreground);
    const TyItemMarkup inactive = item("Selection inactive");
    // The test is on the text, since an item may exist with an empty background. Then the
    // selection's background is mixed about half and half (127 of 255) with the normal one. An
    // item that has a background is taken as it stands.
    if (!inactive->getBackground().isEmpty())
        SelectionUnfocused = inactive;
    else
        SelectionUnfocused = FixedItemMarkup(MixColors255(Selection->getBackgroundColor(), background, 127),
                                             Selection->getForegroundColor());
    // Disabled text uses system colours even in the scheme's set.
    TextDisabled = FixedItemMarkup(clBtnFace, clBtnShadow);
    // The selection's look with a quarter of its background strength.
    TextHot = FadeToVisualStudioCode(replace(item("Selection"), foreground));
    ValidationError = replace(item("Validation Error"), background);
    ValidationErrorUnfocused = FadeToUnfocused(ValidationError);
    ValidationInfo = replace(item("Validation Info"), background);
    ValidationInfoUnfocused = FadeToUnfocused(ValidationInfo);
    ValidationWarning = replace(item("Validation Warning"), background);
    ValidationWarningUnfocused = FadeToUnfocused(ValidationWarning);
}

CyEditorColoringWindows::CyEditorColoringWindows() {
    // Guides, line numbers and validation marks take palette colours, never
    // red on red, so they stay readable without a scheme.
    CaretColor = clWindowText;
    TextNormal = FixedItemMarkup(clWindow, clWindowText);
    IndentGuide = FixedItemMarkup(clWindow, clBtnShadow);
    IndentGuideUnfocused = FixedItemMarkup(clWindow, clBtnShadow);
    IndentGuideActive = FixedItemMarkup(clWindow, clGrayText);
    IndentGuideActiveUnfocused = FixedItemMarkup(clWindow, clGrayText);
    // Text and background are both the window colour, so the caret line is not set off from the
    // others.
    LineHighlight = FixedItemMarkup(clWindow, clWindow);
    LineHighlightUnfocused = FixedItemMarkup(clWindow, clWindow);
    LineNumber = FixedItemMarkup(clBtnFace, clGrayText);
    LineNumberUnfocused = FixedItemMarkup(clBtnFace, clGrayText);
    LineNumberActive = FixedItemMarkup(clBtnFace, clWindowText);
    LineNumberActiveUnfocused = FixedItemMarkup(clBtnFace, clWindowText);
    Selection = FixedItemMarkup(clHighlight, clHighlightText);
    // Focused and unfocused looks are equal throughout this set; nothing is blended.
    SelectionUnfocused = FixedItemMarkup(clHighlight, clHighlightText);
    TextDisabled = FixedItemMarkup(clBtnFace, clBtnShadow);
    TextHot = FixedItemMarkup(clWindow, clWindowText);
    ValidationError = FixedItemMarkup(clHighlight, clHighlightText);
    ValidationErrorUnfocused = FixedItemMarkup(clHighlight, clHighlightText);
    ValidationInfo = FixedItemMarkup(clBtnFace, clWindowText);
    ValidationInfoUnfocused = FixedItemMarkup(clBtnFace, clWindowText);
    ValidationWarning = FixedItemMarkup(clBtnHighlight, clBtnText);
    ValidationWarningUnfocused = FixedItemMarkup(clBtnHighlight, clBtnText);
}

Ref<IyEditorColoring> EditorColoring() {
    return SchemeHolder().Get([] { return Ref<IyEditorColoring>(New<CyEditorColoring>()); });
}

// Made once and not touched by InvalidateEditorColoring, as it depends on no scheme.
Ref<IyEditorColoring> EditorColoringWindows() {
    static const Ref<IyEditorColoring> windows = New<CyEditorColoringWindows>();
    return windows;
}

void InvalidateEditorColoring() { SchemeHolder().Reset(); }
