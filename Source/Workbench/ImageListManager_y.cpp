/*
 * Fits the icon lists of forms to the managed fonts, the DPI and the theme colours, and supplies
 * page controls and action bars with glyphs, sizes and fonts. For each form a set of sizes is
 * computed first, then the object tree is walked to adjust the lists, and only afterwards are
 * toolbars rebuilt and the hook called for the other components met. A docked form goes through
 * the same sequence by itself through a callback. The install functions hand the adapter objects
 * to the controls, and the uninstall functions replace them with null.
 */
#include "Workbench/ImageListManager_y.h"

#include "Collections/Assert_y.h"
#include "Controls/ColorBoxW_y.h"
#include "Controls/PageControlButtons_y.h"
#include "Controls/WinControl_y.h"
#include "Drawing/ThemeColors_y.h"
#include "Workbench/ArrowRenderer_y.h"
#include "Workbench/Form_y.h"
#include "Workbench/WindowRenderer_y.h"

#include <QApplication>
#include <QWidget>

namespace {

// Lists of more icons than this are re-rendered at once; smaller ones
// render each icon when it is first drawn.
constexpr int32_t RenderAllThreshold = 30;

// Uses the item collection when the list has one, and the list's own count otherwise.
int32_t IconCount(const TySVGImageList &ImageList) {
    return ImageList.getItems() ? int32_t(ImageList.getItems()->size()) : ImageList.getCount();
}

// Keeps no state of its own: each call asks WindowRenderer again, so page controls paint the same
// buttons as the windows do.
class CyWindowRendererPageControlGlyphs : public CyObject, public virtual IyPageControlGlyphs {
public:
    int32_t GetGlyphSize() override { return WindowRenderer()->GetCloseButtonSize().width(); }
    void PaintCloseButton(QPainter *Canvas, const QRect &Rect, bool IsActive, bool IsHot, bool IsPressed) override {
        WindowRenderer()->PaintCloseButton(Canvas, Rect, IsActive, IsHot, IsPressed);
    }
    void PaintCloseButtonDirty(QPainter *Canvas, const QRect &Rect, bool IsActive, bool IsHot,
                               bool IsPressed) override {
        WindowRenderer()->PaintCloseButtonDirty(Canvas, Rect, IsActive, IsHot, IsPressed);
    }
    void PaintLeftScrollButton(QPainter *Canvas, const QRect &Rect, bool IsEnabled) override {
        WindowRenderer()->PaintLeftScrollButton(Canvas, Rect, IsEnabled);
    }
    void PaintRightScrollButton(QPainter *Canvas, const QRect &Rect, bool IsEnabled) override {
        WindowRenderer()->PaintRightScrollButton(Canvas, Rect, IsEnabled);
    }
};

// The bars' bar font, its glyph sizes and the arrow glyph come from here;
// ending the editor's mode is left to the editor groups.
class CyWorkbenchActionBarServices : public CyObject, public virtual IyActionBarServices {
public:
    int32_t getBarSmallGlyphSize() override { return FontManager()->getSmallGlyphSizes(BarFontGUID); }
    int32_t getBarLargeGlyphSize() override { return FontManager()->getLargeGlyphSizes(BarFontGUID); }
    QFont getBarFont() override {
        const TyManagedFont Managed = FontManager()->getFonts(BarFontGUID);
        QFont Font(Managed.Name);
        // The managed height is in pixels at 96 DPI and is passed on unscaled, as are the two
        // glyph sizes above.
        Font.setPixelSize(Managed.Height);
        return Font;
    }
    void DrawDownArrow(QPainter *Canvas, int32_t X, int32_t Y, int32_t Size, TColor Color) override {
        ArrowRenderer()->getDownArrow()->Draw(Canvas, X, Y, Size, Color);
    }
    void CancelMode() override {}
};

// A local static, so the hook exists before its first use whatever the initialisation order; it is
// empty until one is set.
TyImageListsAdjustedHook &ImageListsAdjustedHook() {
    static TyImageListsAdjustedHook Hook;
    return Hook;
}

} // namespace

// Replaces the previous hook; an empty one switches the notification off, because WalkForm tests
// it before calling.
void SetImageListsAdjustedHook(TyImageListsAdjustedHook Hook) { ImageListsAdjustedHook() = std::move(Hook); }

// Scale converts a 96-DPI size to the target DPI. With a scale for 144 DPI, a glyph size of 16
// becomes 24.
TyImageListSizes ImageListSizes(const Ref<IyFontManager> &Fonts, const std::function<int32_t(int32_t)> &Scale) {
    TyImageListSizes Sizes;
    const int32_t DialogSmall = Fonts->getSmallGlyphSizes(DialogFontGUID);
    Sizes.ColorBox = Scale(DialogSmall);
    Sizes.ListLarge = Scale(Fonts->getLargeGlyphSizes(DialogFontGUID));
    Sizes.ListSmall = Scale(DialogSmall);
    Sizes.BarLarge = Scale(Fonts->getLargeGlyphSizes(BarFontGUID));
    Sizes.BarSmall = Scale(Fonts->getSmallGlyphSizes(BarFontGUID));
    // The last two sizes skip Scale. FixedUnscaled is scaled later in Walk, by the control that
    // owns the list, so scaling it here would apply the DPI twice.
    Sizes.Tree = Fonts->getSmallGlyphSizes(ContentFontGUID);
    Sizes.FixedUnscaled = DialogSmall;
    return Sizes;
}

// A manager held in _Fonts takes precedence; without one, the process-wide manager is looked up on
// each call.
Ref<IyFontManager> CyImageListManager::Fonts() { return _Fonts ? _Fonts : FontManager(); }

// FixedSize matters only for fixed lists, which are always rendered in full. Large and small lists
// take the bar sizes and are rendered at once only above the threshold: 30 icons wait for their
// first drawing, 31 do not.
void CyImageListManager::AdjustSVGImageList(TySVGImageList &ImageList, const TyImageListSizes &Sizes,
                                            int32_t FixedSize) {
    const TyThemeColors &Colors = Theme();
    switch (ImageList.getImageSize()) {
    case TySVGImageListImageSize::isFixed:
        ImageList.TREE();
        ImageList.Adjust(Colors.SmallImageEnabled, Colors.SmallImageDisabled, FixedSize);
        ImageList.UpdateAll();
        return;
    case TySVGImageListImageSize::isLarge:
        ImageList.Adjust(Colors.LargeImageEnabled, Colors.LargeImageDisabled, Sizes.BarLarge);
        if (IconCount(ImageList) > RenderAllThreshold)
            ImageList.UpdateAll();
        return;
    case TySVGImageListImageSize::isSmall:
        ImageList.Adjust(Colors.SmallImageEnabled, Colors.SmallImageDisabled, Sizes.BarSmall);
        if (IconCount(ImageList) > RenderAllThreshold)
            ImageList.UpdateAll();
        return;
    }
    // Every case returns, so only a value outside the three known ones gets here.
    AssertionFailure(__FILE__, __LINE__);
}

// Visits the direct children and recurses into ordinary ones, adjusting lists on the way.
// Components that are neither lists nor separate forms are collected in Met, parents before their
// children, for the second pass in WalkForm.
void CyImageListManager::Walk(QObject *Component, const TyImageListSizes &Sizes,
                              const std::function<void(QWidget *)> &AdjustForm, std::vector<QPointer<QObject>> &Met) {
    for (QObject *Child : Component->children()) {
        if (auto *List = qobject_cast<TySVGImageListComponent *>(Child)) {
            auto *OwnerControl = qobject_cast<QWidget *>(List->parent());
            // A list whose parent is not a widget has no control to take a DPI from and keeps the
            // unscaled size.
            const int32_t Fixed = OwnerControl ? CyDPIExpert::AdjustValue(OwnerControl, Sizes.FixedUnscaled)
                                               : Sizes.FixedUnscaled;
            AdjustSVGImageList(*List, Sizes, Fixed);
            continue;
        }
        // The swatches of a colour box, square at the dialog glyph size.
        if (auto *Swatches = qobject_cast<TColorBoxImageListW *>(Child)) {
            Swatches->AdjustSize(Sizes.ColorBox, Sizes.ColorBox);
            continue;
        }
        auto *Widget = qobject_cast<QWidget *>(Child);
        // Separate windows are left out along with their children. This test must stay ahead of
        // the TyForm one, or a form that is a window of its own would be handled as docked.
        if (Widget && Widget->isWindow())
            continue;
        // A docked window: a form inside this form's docking areas.
        if (auto *Docked = qobject_cast<TyForm *>(Child)) {
            // The callback runs a complete pass for the docked form, with sizes of its own, so its
            // components do not enter this Met.
            AdjustForm(Docked);
            continue;
        }
        Met.emplace_back(Child);
        Walk(Child, Sizes, AdjustForm, Met);
    }
}

// Works in two passes so that every list outside docked forms has its new size before a toolbar is
// rebuilt or the hook runs. The form itself is not in Met, only what lies below it.
void CyImageListManager::WalkForm(QWidget *Form, const TyImageListSizes &Sizes,
                                  const std::function<void(QWidget *)> &AdjustDocked) {
    std::vector<QPointer<QObject>> Met;
    Walk(Form, Sizes, AdjustDocked, Met);
    // A copy, so a hook that installs another one while running does not change this pass.
    const TyImageListsAdjustedHook Hook = ImageListsAdjustedHook();
    for (const QPointer<QObject> &Component : Met) {
        // Rebuilding a toolbar or running the hook may destroy components collected earlier; their
        // QPointer is then null.
        if (!Component)
            continue;
        if (auto *Toolbar = qobject_cast<TActionToolBarW *>(Component.data()))
            Toolbar->RecreateControls();
        else if (Hook)
            Hook(Component.data());
    }
}

// Takes the scale from NewPPI instead of asking the form, and passes the same value to docked
// forms. At 120, a size of 16 becomes 16 * 120 / 96 = 20.
void CyImageListManager::AdjustImageListsOfForm(QWidget *Form, int32_t NewPPI) {
    if (!Form)
        return;
    const TyImageListSizes Sizes = ImageListSizes(Fonts(), [NewPPI](int32_t V) { return MulDiv(V, NewPPI, 96); });
    WalkForm(Form, Sizes, [this, NewPPI](QWidget *Docked) { AdjustImageListsOfForm(Docked, NewPPI); });
}

// Scales by the form's own DPI; each docked form is then measured by its own in turn.
void CyImageListManager::AdjustImageListsOfForm(QWidget *Form) {
    if (!Form)
        return;
    const TyImageListSizes Sizes = ImageListSizes(Fonts(),
                                                  [Form](int32_t V) { return CyDPIExpert::AdjustValue(Form, V); });
    WalkForm(Form, Sizes, [this](QWidget *Docked) { AdjustImageListsOfForm(Docked); });
}

void CyImageListManager::AdjustImageListsOfForms() {
    // Docked forms are not top-level widgets; they are reached through the form that holds them.
    for (QWidget *Top : QApplication::topLevelWidgets())
        if (qobject_cast<TyForm *>(Top))
            AdjustImageListsOfForm(Top);
}

// Made on first use and kept, so all callers share one manager.
Ref<IyImageListManager> ImageListManager() {
    static const Ref<IyImageListManager> Manager = New<CyImageListManager>();
    return Manager;
}

void InstallPageControlGlyphs() { SetPageControlGlyphs(New<CyWindowRendererPageControlGlyphs>()); }

void UninstallPageControlGlyphs() { SetPageControlGlyphs(nullptr); }

// Each call hands over a new adapter, which reads the font manager whenever it is asked, so later
// font changes need no new install.
void InstallActionBarServices() { SetActionBarServices(New<CyWorkbenchActionBarServices>()); }

void UninstallActionBarServices() { SetActionBarServices(nullptr); }
