/*
 * Works out where a tab's close button and the row's scroll buttons lie and in what state they
 * are, then paints them through one shared set of glyphs. The button objects keep only the control
 * and an index or side, so each question is answered from the control's present geometry, mouse
 * position and capture. The glyph set is replaceable under a lock, and a plain one is made on the
 * first request that finds none.
 */
#include "Controls/PageControlButtons_y.h"

#include "Collections/Assert_y.h"
#include "Controls/PageControl_y.h"
#include "Drawing/ThemeColors_y.h"

#include <QPainter>
#include <QPainterPath>

#include <mutex>

namespace {

// Plain glyphs for a control library used without the workbench (tests,
// tools): a cross, a dot and two triangles in the theme's glyph colours.
class CyPlainPageControlGlyphs : public CyObject, public virtual IyPageControlGlyphs {
public:
    int32_t GetGlyphSize() override { return 16; }
    void PaintCloseButton(QPainter *Canvas, const QRect &Rect, bool IsActive, bool IsHot, bool IsPressed) override {
        const QColor Color = Ink(IsActive);
        Canvas->save();
        if (IsHot || IsPressed)
            Canvas->fillRect(Rect, QColor(Color.red(), Color.green(), Color.blue(), IsPressed ? 96 : 48));
        Canvas->setPen(QPen(Color, 1.5));
        Canvas->setRenderHint(QPainter::Antialiasing);
        // The cross is inset by 30 percent on each side: in a 16 pixel square by 4.8, which leaves
        // 6.4 pixels.
        const QRectF R = QRectF(Rect).adjusted(Rect.width() * 0.3, Rect.height() * 0.3, -Rect.width() * 0.3,
                                               -Rect.height() * 0.3);
        Canvas->drawLine(R.topLeft(), R.bottomRight());
        Canvas->drawLine(R.topRight(), R.bottomLeft());
        Canvas->restore();
    }
    void PaintCloseButtonDirty(QPainter *Canvas, const QRect &Rect, bool IsActive, bool IsHot,
                               bool IsPressed) override {
        // Under the mouse the dot gives way to the cross, so an unsaved page still shows that it
        // can be closed.
        if (IsHot || IsPressed) {
            PaintCloseButton(Canvas, Rect, IsActive, IsHot, IsPressed);
            return;
        }
        Canvas->save();
        Canvas->setRenderHint(QPainter::Antialiasing);
        Canvas->setPen(Qt::NoPen);
        Canvas->setBrush(Ink(IsActive));
        Canvas->drawEllipse(QRectF(Rect).center(), Rect.width() / 5.0, Rect.height() / 5.0);
        Canvas->restore();
    }
    void PaintLeftScrollButton(QPainter *Canvas, const QRect &Rect, bool IsEnabled) override {
        Triangle(Canvas, Rect, IsEnabled, true);
    }
    void PaintRightScrollButton(QPainter *Canvas, const QRect &Rect, bool IsEnabled) override {
        Triangle(Canvas, Rect, IsEnabled, false);
    }

private:
    static QColor Ink(bool Enabled) {
        return ToQColor(Enabled ? Theme().CloseGlyphEnabled : Theme().CloseGlyphDisabled);
    }
    static void Triangle(QPainter *Canvas, const QRect &Rect, bool IsEnabled, bool Left) {
        // A 16 pixel square gives a triangle 4.8 wide and 8 high, its point on the side it scrolls
        // to.
        const QRectF R = QRectF(Rect).adjusted(Rect.width() * 0.35, Rect.height() * 0.25, -Rect.width() * 0.35,
                                               -Rect.height() * 0.25);
        QPainterPath Path;
        Path.moveTo(Left ? R.topRight() : R.topLeft());
        Path.lineTo(Left ? R.bottomRight() : R.bottomLeft());
        Path.lineTo(Left ? R.left() : R.right(), R.center().y());
        Path.closeSubpath();
        Canvas->save();
        Canvas->setRenderHint(QPainter::Antialiasing);
        Canvas->fillPath(Path, ToQColor(IsEnabled ? Theme().ScrollGlyphEnabled : Theme().ScrollGlyphDisabled));
        Canvas->restore();
    }
};

std::mutex gGlyphsLock;
Ref<IyPageControlGlyphs> gGlyphs;

// TyRect's right and bottom lie just outside the area, while QRect counts them as inside, so the
// size is passed instead of the corners.
QRect ToQRect(const TyRect &Rect) { return QRect(Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top); }

} // namespace

void SetPageControlGlyphs(const Ref<IyPageControlGlyphs> &Glyphs) {
    const std::lock_guard<std::mutex> Lock(gGlyphsLock);
    gGlyphs = Glyphs;
}

Ref<IyPageControlGlyphs> PageControlGlyphs() {
    const std::lock_guard<std::mutex> Lock(gGlyphsLock);
    // Checked on each call, so setting none brings the plain glyphs back at the next request. The
    // returned reference keeps the set alive for the caller even if another is installed
    // meanwhile.
    if (!gGlyphs)
        gGlyphs = New<CyPlainPageControlGlyphs>();
    return gGlyphs;
}

// ---------------------------------------------------------------------------
// Close button

TyRect CyCloseButton::getRect() {
    TPageW *Page = _PageControlW->getPages(_PageIndex);
    // A page index out of range gives an empty rectangle, which contains no mouse position, so the
    // button is then neither hot nor pressed.
    return Page ? Page->getArea(TPageAreaType::patTabCloseButton) : TyRect{};
}

bool CyCloseButton::getIsActive() {
    TPageW *Page = _PageControlW->getPages(_PageIndex);
    return Page && Page->getIsActivePage();
}

bool CyCloseButton::getIsCaptured() { return _PageIndex == _PageControlW->getCapturedPageIndex(); }

bool CyCloseButton::getIsDirty() {
    TPageW *Page = _PageControlW->getPages(_PageIndex);
    return Page && Page->getIsDirty();
}

bool CyCloseButton::getIsPressed() {
    return _PageControlW->getHasMouseCapture() && _PageControlW->getMouseIsWithinRect(ToQRect(getRect()));
}

bool CyCloseButton::getIsHot() {
    // Hot and pressed exclude each other, and no button lights up while a page is being dragged.
    return !_PageControlW->getPageDragDrop() && !getIsPressed() &&
           _PageControlW->getMouseIsWithinRect(ToQRect(getRect()));
}

void CyCloseButton::Paint() {
    const Ref<IxCanvas> Canvas = _PageControlW->getCanvas();
    // The rectangle is in the control's own coordinates, so the canvas must carry no offset here.
    yAssert(Canvas->getXOffset() == 0 && Canvas->getYOffset() == 0, __FILE__, __LINE__);
    TPageW *Page = _PageControlW->getPages(_PageIndex);
    if (!Page)
        return;
    const bool Focused = _PageControlW->getIsFocusedControlOrAncestorOfFocusedControl();
    TCanvasAdapter Adapter(Canvas);
    const QRect Rect = ToQRect(getRect());
    // The unsaved mark is painted whether or not the control has the focus. The plain cross below
    // needs the focus and a tab that is active, under the mouse or being pressed.
    if (getIsDirty()) {
        PageControlGlyphs()->PaintCloseButtonDirty(Adapter.getPainter(), Rect, Focused && getIsActive(), getIsHot(),
                                                   getIsPressed());
        return;
    }
    if (Focused && (getIsActive() || Page->getIsHotPage() || getIsPressed()))
        PageControlGlyphs()->PaintCloseButton(Adapter.getPainter(), Rect, getIsActive(), getIsHot(), getIsPressed());
}

// ---------------------------------------------------------------------------
// Scroll buttons

TyRect CyScrollButton::getRect() {
    // With a control 300 wide and buttons of 16, the right button spans 284 to 300. Both are as
    // high as the tab row, at whichever edge the row lies.
    const int32_t W = _PageControlW->width(), H = _PageControlW->height();
    const int32_t s = _PageControlW->getScrollButtonWidth(), h = _PageControlW->getTabsHeight();
    const bool Top = _PageControlW->getTabPosition() == TPageControlWTabPosition::tpTop;
    const int32_t RowTop = Top ? 0 : H - h, RowBottom = Top ? h : H;
    return _ScrollButtontype == TScrollButtontype::btLeftScrollButton ? TyRect{0, RowTop, s, RowBottom}
                                                                      : TyRect{W - s, RowTop, W, RowBottom};
}

TyRect CyScrollButton::getImageRect() {
    const TyRect R = getRect();
    const int32_t g = _PageControlW->AdjustDPIValue(PageControlGlyphs()->GetGlyphSize());
    // Centres the glyph in height only: in a row of 28 a glyph of 16 starts 6 pixels down. The
    // width stays that of the button.
    const int32_t Top = R.Top + (R.Bottom - R.Top - g) / 2;
    return {R.Left, Top, R.Right, Top + g};
}

bool CyScrollButton::getIsEnabled() {
    const int32_t Count = _PageControlW->getPageCount();
    if (Count == 0)
        return false;
    // Tab rectangles already include the scroll offset, so a first tab starting before the tab
    // area, or a last one ending after it, means there is something to scroll to.
    const TyRect Tabs = _PageControlW->getArea(TPageControlAreaType::pcatTabs);
    if (_ScrollButtontype == TScrollButtontype::btLeftScrollButton)
        return _PageControlW->getPages(0)->getArea(TPageAreaType::patTab).Left < Tabs.Left;
    return _PageControlW->getPages(Count - 1)->getArea(TPageAreaType::patTab).Right > Tabs.Right;
}

bool CyScrollButton::getIsHot() {
    return !_PageControlW->getPageDragDrop() && getIsEnabled() &&
           _PageControlW->getMouseIsWithinRect(ToQRect(getRect()));
}

void CyScrollButton::Paint() {
    // The background comes first because it fills the whole button and would cover the glyph.
    _PageControlW->PaintTabBackground(getRect(), false, false, getIsHot());
    const Ref<IxCanvas> Canvas = _PageControlW->getCanvas();
    TCanvasAdapter Adapter(Canvas);
    const QRect Image = ToQRect(getImageRect());
    if (_ScrollButtontype == TScrollButtontype::btLeftScrollButton)
        PageControlGlyphs()->PaintLeftScrollButton(Adapter.getPainter(), Image, getIsEnabled());
    else
        PageControlGlyphs()->PaintRightScrollButton(Adapter.getPainter(), Image, getIsEnabled());
}
