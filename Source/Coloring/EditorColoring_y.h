/*
 * Separates what painting code asks for from where the colours come from. The interface offers
 * finished markups and a few fades, the base class holds the fields with their getters, and the
 * two subclasses differ only in the constructor that fills those fields. EditorColoring hands out
 * the scheme's set, which InvalidateEditorColoring drops, and EditorColoringWindows the system
 * one, so a painter can switch between them without other changes.
 */
#pragma once
// Editor colour sets: everything an editor paints apart from syntax colours
// (text, caret, indent guides, caret line, line numbers, selection,
// validation marks, hot and disabled looks), once from the category "Editor"
// of the active scheme and once from system colours.

#include "Coloring/XMLColoring_y.h"

// Getters come in pairs where a look depends on the focus; the painter chooses between the normal
// and the Unfocused one.
class IyEditorColoring : public virtual IyObject {
public:
    // Factor in percent of the normal foreground (0..100).
    virtual TColor FadeForegroundAgainstBackground(uint8_t Factor) = 0;
    // Factor weighs the normal background: 0 the foreground, 255 the background.
    virtual TColor FadeForegroundAgainstBackground255(uint8_t Factor) = 0;
    // Keeps half of the markup's own background and takes the rest from the normal text's
    // background; the foreground stays.
    virtual TyItemMarkup FadeToUnfocused(const TyItemMarkup &ColoringManagerItemMarkup) = 0;
    // The same fade with only a quarter of the markup's own background left.
    virtual TyItemMarkup FadeToVisualStudioCode(const TyItemMarkup &ColoringManagerItemMarkup) = 0;
    // A plain colour, as a caret has no background of its own.
    virtual TColor getCaretColor() = 0;
    virtual TyItemMarkup getIndentGuide() = 0;
    virtual TyItemMarkup getIndentGuideUnfocused() = 0;
    virtual TyItemMarkup getIndentGuideActive() = 0;
    virtual TyItemMarkup getIndentGuideActiveUnfocused() = 0;
    virtual TyItemMarkup getLineHighlight() = 0;
    virtual TyItemMarkup getLineHighlightUnfocused() = 0;
    virtual TyItemMarkup getLineNumber() = 0;
    virtual TyItemMarkup getLineNumberUnfocused() = 0;
    virtual TyItemMarkup getLineNumberActive() = 0;
    virtual TyItemMarkup getLineNumberActiveUnfocused() = 0;
    virtual TyItemMarkup getSelection() = 0;
    virtual TyItemMarkup getSelectionUnfocused() = 0;
    virtual TyItemMarkup getTextDisabled() = 0;
    virtual TyItemMarkup getTextHot() = 0;
    virtual TyItemMarkup getTextNormal() = 0;
    virtual TyItemMarkup getValidationError() = 0;
    virtual TyItemMarkup getValidationErrorUnfocused() = 0;
    virtual TyItemMarkup getValidationInfo() = 0;
    virtual TyItemMarkup getValidationInfoUnfocused() = 0;
    virtual TyItemMarkup getValidationWarning() = 0;
    virtual TyItemMarkup getValidationWarningUnfocused() = 0;
};

// The fields and their shared operations.
class CyEditorColoringBase : public CyObject, public virtual IyEditorColoring {
public:
    // The four fades work on TextNormal, so they may be called only after a constructor has
    // assigned it.
    TColor FadeForegroundAgainstBackground(uint8_t Factor) override;
    TColor FadeForegroundAgainstBackground255(uint8_t Factor) override;
    TyItemMarkup FadeToUnfocused(const TyItemMarkup &ColoringManagerItemMarkup) override;
    TyItemMarkup FadeToVisualStudioCode(const TyItemMarkup &ColoringManagerItemMarkup) override;
    TColor getCaretColor() override { return CaretColor; }
    TyItemMarkup getIndentGuide() override { return IndentGuide; }
    TyItemMarkup getIndentGuideUnfocused() override { return IndentGuideUnfocused; }
    TyItemMarkup getIndentGuideActive() override { return IndentGuideActive; }
    TyItemMarkup getIndentGuideActiveUnfocused() override { return IndentGuideActiveUnfocused; }
    TyItemMarkup getLineHighlight() override { return LineHighlight; }
    TyItemMarkup getLineHighlightUnfocused() override { return LineHighlightUnfocused; }
    TyItemMarkup getLineNumber() override { return LineNumber; }
    TyItemMarkup getLineNumberUnfocused() override { return LineNumberUnfocused; }
    TyItemMarkup getLineNumberActive() override { return LineNumberActive; }
    TyItemMarkup getLineNumberActiveUnfocused() override { return LineNumberActiveUnfocused; }
    TyItemMarkup getSelection() override { return Selection; }
    TyItemMarkup getSelectionUnfocused() override { return SelectionUnfocused; }
    TyItemMarkup getTextDisabled() override { return TextDisabled; }
    TyItemMarkup getTextHot() override { return TextHot; }
    TyItemMarkup getTextNormal() override { return TextNormal; }
    TyItemMarkup getValidationError() override { return ValidationError; }
    TyItemMarkup getValidationErrorUnfocused() override { return ValidationErrorUnfocused; }
    TyItemMarkup getValidationInfo() override { return ValidationInfo; }
    TyItemMarkup getValidationInfoUnfocused() override { return ValidationInfoUnfocused; }
    TyItemMarkup getValidationWarning() override { return ValidationWarning; }
    TyItemMarkup getValidationWarningUnfocused() override { return ValidationWarningUnfocused; }

protected:
    // Stays clNone unless a subclass constructor sets it.
    TColor CaretColor = clNone;
    // Null until a subclass constructor assigns them, and the getters return them unchecked. A new
    // field therefore has to be filled in both constructors, CyEditorColoring and
    // CyEditorColoringWindows.
    TyItemMarkup IndentGuide, IndentGuideUnfocused, IndentGuideActive, IndentGuideActiveUnfocused, LineHighlight,
        LineHighlightUnfocused, LineNumber, LineNumberUnfocused, LineNumberActive, LineNumberActiveUnfocused, Selection,
        SelectionUnfocused, TextDisabled, TextHot, TextNormal, ValidationError, ValidationErrorUnfocused,
        ValidationInfo, ValidationInfoUnfocused, ValidationWarning, ValidationWarningUnfocused;
};

// The set of the active scheme.
class CyEditorColoring : public CyEditorColoringBase {
public:
    // Looks up its items through the process-wide manager, so it reflects the scheme active at the
    // moment of construction.
    CyEditorColoring();
};

// The set of system colours (resolved through the theme's palette when
// painted); no scheme is read.
class CyEditorColoringWindows : public CyEditorColoringBase {
public:
    CyEditorColoringWindows();
};

// A fixed item with an empty name.
TyItemMarkup FixedItemMarkup(TColor Background, TColor Foreground);

// Ask again after a scheme change instead of storing the result: a set once handed out keeps its
// old colours.
Ref<IyEditorColoring> EditorColoring();
// Returns the same object on every call, so this one may be kept.
Ref<IyEditorColoring> EditorColoringWindows();
// Frees the holder's reference only; the next EditorColoring call builds the new set.
void InvalidateEditorColoring();
