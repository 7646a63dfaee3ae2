#pragma once
// The image-list manager: keeps the icon lists of every form at the sizes
// that match the managed fonts and the form's DPI, and recolours the SVG
// icon lists for the current theme. It has no state of its own; the form
// base, managed windows, dialogs and the colouring call it when a DPI, the
// fonts or the theme change.
//
// A form's components are the objects below it in Qt's object tree. The
// walk adjusts the SVG image lists it meets (as TySVGImageListComponent),
// and adjusts docked forms (child widgets that are forms of their own) as a
// whole with the same DPI. The action toolbars it meets make their buttons
// anew once the form's lists have their sizes. An SVG list's owner control
// scales the fixed-size lists. Windows of their own below a form (dialogs,
// floating windows) are left to their own adjustment.

#include "Controls/ActionBars_y.h"
#include "Drawing/SVGImageList_y.h"
#include "Workbench/FontManager_y.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QWidget;

// Controls of higher libraries that lay themselves out by the sizes of
// their icon lists (the editors' error bars) get this step: once a form's
// lists have their new sizes, every component the walk met but the action
// toolbars (which make their buttons anew) goes through it, in the walk's
// order. The default does nothing; the module list installs the views' step.
using TyImageListsAdjustedHook = std::function<void(QObject *Component)>;
void SetImageListsAdjustedHook(TyImageListsAdjustedHook Hook);

// The icon sizes for one scaling, from the font manager's glyph sizes.
struct TyImageListSizes {
    int32_t ColorBox = 0;
    int32_t ListLarge = 0;
    int32_t ListSmall = 0;
    int32_t BarLarge = 0;
    int32_t BarSmall = 0;
    // Not scaled.
    int32_t Tree = 0;
    // The small glyph size of the dialog font before scaling; fixed-size
    // lists scale it by their owner control.
    int32_t FixedUnscaled = 0;
};

TyImageListSizes ImageListSizes(const Ref<IyFontManager> &Fonts, const std::function<int32_t(int32_t)> &Scale);

class IyImageListManager : public virtual IyObject {
public:
    // Called once, after the font manager has started: AdjustImageListsOfForms.
    virtual void Start() = 0;
    // For NewPPI, while the form is being rescaled and its own DPI is not
    // final yet.
    virtual void AdjustImageListsOfForm(QWidget *Form, int32_t NewPPI) = 0;
    // For the form's own DPI.
    virtual void AdjustImageListsOfForm(QWidget *Form) = 0;
    // The form-only overload for every top-level form.
    virtual void AdjustImageListsOfForms() = 0;
};

class CyImageListManager : public CyObject, public virtual IyImageListManager {
public:
    // Fonts gives the glyph sizes; none is the process's font manager.
    explicit CyImageListManager(const Ref<IyFontManager> &Fonts = nullptr) : _Fonts(Fonts) {}

    void Start() override { AdjustImageListsOfForms(); }
    void AdjustImageListsOfForm(QWidget *Form, int32_t NewPPI) override;
    void AdjustImageListsOfForm(QWidget *Form) override;
    void AdjustImageListsOfForms() override;

    // One SVG list by its image size; a size outside the three is an
    // assertion failure.
    static void AdjustSVGImageList(TySVGImageList &ImageList, const TyImageListSizes &Sizes, int32_t FixedSize);

private:
    Ref<IyFontManager> Fonts();
    // Met collects the components walked through, for the second step.
    void Walk(QObject *Component, const TyImageListSizes &Sizes, const std::function<void(QWidget *)> &AdjustForm,
              std::vector<QPointer<QObject>> &Met);
    void WalkForm(QWidget *Form, const TyImageListSizes &Sizes, const std::function<void(QWidget *)> &AdjustDocked);

    Ref<IyFontManager> _Fonts;
};

// The process-wide manager, made on first use.
Ref<IyImageListManager> ImageListManager();

// The page controls' tab glyphs and their size come from the window
// renderer at the bar font's small glyph size; the module list installs
// this at start-up and takes it away at the end.
void InstallPageControlGlyphs();
void UninstallPageControlGlyphs();

// The bars and menus take the bar font, its glyph sizes and the arrow glyph
// from the workbench; the module list installs this at start-up.
void InstallActionBarServices();
void UninstallActionBarServices();
