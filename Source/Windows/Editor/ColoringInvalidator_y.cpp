/*
 * Carries a change of colours through the running program. The hook set by
 * InitializeColoringInvalidator calls Invalidate, which first releases the cached colourings, then
 * reads the fresh text colours from EditorColoring and pushes them through every top-level window,
 * and last renews the focused window's caret and the image lists. The order matters, because the
 * later steps read what the earlier ones have renewed.
 */
#include "Windows/Editor/ColoringInvalidator_y.h"

#include "Coloring/ColoringManager_y.h"
#include "Coloring/DTDColoring_y.h"
#include "Coloring/EditorColoring_y.h"
#include "Coloring/GrammarColoring_y.h"
#include "Coloring/XMLColoring_y.h"
#include "Coloring/XPathColoring_y.h"
#include "Controls/NoFlicker_y.h"
#include "Controls/VirtualStringTreeEx_y.h"
#include "Controls/WinControlW_y.h"
#include "Controls/WinControl_y.h"
#include "Drawing/ThemeRenderer_y.h"
#include "Workbench/ImageListManager_y.h"

#include <QApplication>
#include <QWidget>

#include <mutex>

namespace {

// Works down the widget tree. Only controls of colour group B take the two colours, but the walk
// goes on below a control that is not recoloured, so a group B control inside a plain panel is
// still reached.
void Recolor(QWidget *Widget, TColor BackgroundColor, TColor TextColor) {
    // A tree's space below its rows takes the rows' new background.
    if (auto *tree = qobject_cast<TVirtualStringTreeEx *>(Widget))
        tree->ApplyViewportBackground();
    if (auto *themed = qobject_cast<TWinControlVirtual *>(Widget);
        themed && themed->getColorGroup() == TyColorGroup::colGroupB) {
        themed->setColor(BackgroundColor);
        QPalette palette = themed->palette();
        palette.setColor(QPalette::WindowText, ToQColor(TextColor));
        palette.setColor(QPalette::Text, ToQColor(TextColor));
        themed->setPalette(palette);
    }
    // Children that are windows themselves are left out: the caller goes through all top-level
    // widgets, so they get their own turn.
    for (QObject *child : Widget->children())
        if (auto *w = qobject_cast<QWidget *>(child); w && !w->isWindow())
            Recolor(w, BackgroundColor, TextColor);
}

void RedrawAll(QWidget *Widget) {
    Widget->update();
    for (QWidget *w : Widget->findChildren<QWidget *>())
        w->update();
}

} // namespace

const std::vector<TyColoringReleaseOperation> &ColoringReleaseOperations() {
    static const std::vector<TyColoringReleaseOperation> operations = {
        {"InvalidateEditorColoring", &InvalidateEditorColoring},
        {"InvalidateDTDColoring", &InvalidateDTDColoring},
        {"InvalidateGrammarColorings", &InvalidateGrammarColorings},
        {"InvalidateJSONColoring", &InvalidateJSONColoring},
        {"InvalidateXMLColorings", &InvalidateXMLColorings},
        {"InvalidateXPathColoring", &InvalidateXPathColoring},
    };
    return operations;
}

void CyColoringInvalidator::Invalidate() {
    // Must come before the two reads below, or they could return colours of the scheme just left.
    InvalidateAllColorings();
    const TColor background = EditorColoring()->getTextNormal()->getBackgroundColor();
    const TColor text = EditorColoring()->getTextNormal()->getForegroundColor();
    UpdateBackgroundColorsAndTextColors(background, text);
    UpdateCaretColors();
    UpdateImageListColors();
}

void CyColoringInvalidator::InvalidateAllColorings() {
    for (const TyColoringReleaseOperation &op : ColoringReleaseOperations())
        op.Release();
}

void CyColoringInvalidator::UpdateBackgroundColorsAndTextColors(TColor BackgroundColor, TColor TextColor) {
    // clNone means that the scheme sets no background, so the system's window colour stands in for
    // it.
    if (BackgroundColor == clNone)
        BackgroundColor = SystemColor(COLOR_WINDOW);
    ThemeRenderer()->UpdateDarkMode();
    // Without an application object there are no widgets to recolour; the dark mode above is
    // updated all the same.
    if (!qApp)
        return;
    for (QWidget *form : QApplication::topLevelWidgets()) {
        ApplyThemePaletteToFollowers(form);
        Recolor(form, BackgroundColor, TextColor);
        RedrawAll(form);
    }
}

void CyColoringInvalidator::UpdateCaretColors() {
    QWidget *focused = qApp ? QApplication::focusWidget() : nullptr;
    if (!focused)
        return;
    // Losing and regaining the focus makes the window build its caret anew.
    BeginNoRedraw(focused);
    focused->clearFocus();
    focused->setFocus(Qt::OtherFocusReason);
    EndNoRedraw(focused);
    RedrawAll(focused);
}

void CyColoringInvalidator::UpdateImageListColors() { ImageListManager()->AdjustImageListsOfForms(); }

Ref<IyColoringInvalidator> ColoringInvalidator() {
    static std::once_flag once;
    static Ref<IyColoringInvalidator> instance;
    // Made on first use; call_once keeps two threads from making two instances.
    std::call_once(once, [] { instance = New<CyColoringInvalidator>(); });
    return instance;
}

void InitializeColoringInvalidator() {
    SetColoringInvalidateHook([] { ColoringInvalidator()->Invalidate(); });
    // The scheme may have been activated before the hook was in place.
    ColoringInvalidator()->Invalidate();
}

void FinalizeColoringInvalidator() { SetColoringInvalidateHook(nullptr); }
