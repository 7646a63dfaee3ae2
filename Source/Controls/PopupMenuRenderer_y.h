/*
 * Declares the item renderer and the frame renderer as interfaces with one implementation each,
 * reached through two accessor functions. A caller sets the monitor first, then asks for each
 * item's minimum size, and later draws the item into a rectangle of its choice. Per-part metrics
 * sit in arrays indexed by TyPartID, and measuring and drawing overwrite the text and layout
 * entries, so the getters tell about the last item handled.
 */
#pragma once
// The layout and painting of popup menu items and frames. Metrics are the
// menu's own at 96 DPI, scaled to the monitor a menu opens on; colours come
// from the light or dark theme. A caption of "-" is a separator.

#include "Collections/Quintle_y.h"
#include "Coloring/ColorManager_y.h"
#include "Drawing/ThemeColors_y.h"

#include <QRect>
#include <QSize>

#include <array>

class QPainter;
class QScreen;
class QWidget;
class TySVGImageList;

// The values index the metric arrays, so they must stay consecutive from zero.
enum class TyPartID { idCheckBackground, idCheck, idSeparator, idSelection, idSubMenu, idTextCaption, idTextShortcut };

// Must equal the number of values in TyPartID; a part added there without raising this would index
// past the end of the arrays.
constexpr int PartCount = 7;

// The order is left, right, top, bottom, which matters because margins are built from plain brace
// lists.
struct TyMargins {
    int32_t cxLeftWidth = 0;
    int32_t cxRightWidth = 0;
    int32_t cyTopHeight = 0;
    int32_t cyBottomHeight = 0;
};
using TyArrayOfMargins = std::array<TyMargins, PartCount>;
using TyArrayOfSizes = std::array<QSize, PartCount>;
using TyArrayOfRects = std::array<QRect, PartCount>;

// The item flags the renderer measures and paints by.
struct TyPopupMenuItemFlags {
    // Passed on to both measuring and painting of the texts, so the two calls for one item should
    // agree on it.
    bool ShowAccelChar = false;
    bool IsChecked = false;
    bool IsDisabled = false;
    // Can be set together with IsDisabled; the item then keeps its disabled colours.
    bool IsHot = false;
    // Widens the item by a margin and the arrow, so it has to be set when measuring too, not only
    // when drawing.
    bool HasSubMenu = false;
};

class IyPopupMenuItemRenderer : public virtual IyObject {
public:
    // Recomputes every metric for the monitor; before each popup opens.
    virtual void UpdateMonitor(TyColorGroup ColorGroup, QScreen *Monitor, bool UseDefaultFont) = 0;
    // Canvas carries the item's font; ImageList may be none.
    virtual QSize CalcMinSize(QPainter *Canvas, TySVGImageList *ImageList, const QString &TextCaption,
                              const QString &TextShortcut, const TyPopupMenuItemFlags &Flags) = 0;
    // ImageIndex -1 draws no image. Rect may be wider than the minimum size; the surplus goes
    // between caption and shortcut. ColorGroup matters only for separators.
    virtual void Draw(QPainter *Canvas, const QRect &Rect, TySVGImageList *ImageList, int32_t ImageIndex,
                      const QString &TextCaption, const QString &TextShortcut, const TyPopupMenuItemFlags &Flags,
                      TyColorGroup ColorGroup) = 0;
    virtual QScreen *getMonitor() = 0;
    virtual bool getUseDefaultFont() = 0;
};

// Splits each public call into a separator and a text variant, which are virtual so that a derived
// class can replace one of them alone.
class CyPopupMenuItemRenderer : public CyObject, public virtual IyPopupMenuItemRenderer {
public:
    CyPopupMenuItemRenderer();
    void UpdateMonitor(TyColorGroup ColorGroup, QScreen *Monitor, bool UseDefaultFont) override;
    QSize CalcMinSize(QPainter *Canvas, TySVGImageList *ImageList, const QString &TextCaption,
                      const QString &TextShortcut, const TyPopupMenuItemFlags &Flags) override;
    void Draw(QPainter *Canvas, const QRect &Rect, TySVGImageList *ImageList, int32_t ImageIndex,
              const QString &TextCaption, const QString &TextShortcut, const TyPopupMenuItemFlags &Flags,
              TyColorGroup ColorGroup) override;
    QScreen *getMonitor() override { return _Monitor; }
    bool getUseDefaultFont() override { return _UseDefaultFont; }

    // The metrics of the last UpdateMonitor and the last layout.
    const TyMargins &getMargins(TyPartID Part) const { return _Margins[size_t(Part)]; }
    // The size without margins; for the two text parts it is that of the last item measured.
    QSize getPartSize(TyPartID Part) const { return _PartSizes[size_t(Part)]; }
    QSize getMinSize(TyPartID Part) const { return _MinSizes[size_t(Part)]; }
    // Drawing a separator renews only the separator's rectangle, so the others still belong to the
    // last text item.
    QRect getLayout(TyPartID Part) const { return _Layouts[size_t(Part)]; }
    int32_t getDX_INBETWEEN_IMAGE_AND_CAPTION() const { return _DX_INBETWEEN_IMAGE_AND_CAPTION; }
    int32_t getDX_INBETWEEN_CAPTION_AND_SHORTCUT() const { return _DX_INBETWEEN_CAPTION_AND_SHORTCUT; }
    int32_t getDX_MARGIN() const { return _DX_MARGIN; }

    // Theme state 1 normal, 2 hot, 3 and 4 disabled.
    static TyPopupMenuItemState ThemeState2PopupMenuItemState(int State);

protected:
    virtual QSize CalcMinSizeSeparator();
    virtual QSize CalcMinSizeText(QPainter *Canvas, TySVGImageList *ImageList, const QString &TextCaption,
                                  const QString &TextShortcut, const TyPopupMenuItemFlags &Flags);
    // The layout methods only store rectangles in _Layouts; the draw methods call them and then
    // paint.
    virtual void LayoutSeparator(const QRect &Rect);
    virtual void LayoutText(QPainter *Canvas, const QRect &Rect, TySVGImageList *ImageList, const QString &TextCaption,
                            const QString &TextShortcut, const TyPopupMenuItemFlags &Flags);
    virtual void DrawSeparator(QPainter *Canvas, const QRect &Rect, TyColorGroup ColorGroup);
    virtual void DrawText(QPainter *Canvas, const QRect &Rect, TySVGImageList *ImageList, int32_t ImageIndex,
                          const QString &TextCaption, const QString &TextShortcut, const TyPopupMenuItemFlags &Flags);
    virtual void Update(QPainter *Canvas, const QString &TextCaption, const QString &TextShortcut, bool ShowAccelChar);

private:
    // Converts a length at 96 DPI to the DPI of the last UpdateMonitor.
    int32_t Scale(int32_t Value) const;
    // X and Y are the corner before margins; only the height of Rect is used, for centring.
    void Place(TyPartID Part, int32_t X, int32_t Y, const QRect &Rect);
    int32_t CheckColumnWidth() const;

    // Scaled margins; those of the check mark already include those of the box around it.
    TyArrayOfMargins _Margins{};
    TyArrayOfSizes _PartSizes{};
    TyArrayOfRects _Layouts{};
    // Part size plus margins, kept so that columns can be summed without adding the margins again.
    TyArrayOfSizes _MinSizes{};
    // A plain pointer that is not owned; null stands for 96 DPI.
    QScreen *_Monitor = nullptr;
    bool _UseDefaultFont = false;
    int32_t _DPI = 96;
    // The three distances start with their 96 DPI values and are scaled by UpdateMonitor.
    int32_t _DX_INBETWEEN_IMAGE_AND_CAPTION = 3;
    int32_t _DX_INBETWEEN_CAPTION_AND_SHORTCUT = 20;
    int32_t _DX_MARGIN = 20;
};

class IyPopupMenuRenderer : public virtual IyObject {
public:
    // The frame of a popup.
    virtual void DrawBackground(QWidget *Wnd, QPainter *Canvas, const QRect &Rect, TyColorGroup ColorGroup) = 0;
};

class CyPopupMenuRenderer : public CyObject, public virtual IyPopupMenuRenderer {
public:
    void DrawBackground(QWidget *Wnd, QPainter *Canvas, const QRect &Rect, TyColorGroup ColorGroup) override;
};

Ref<IyPopupMenuItemRenderer> PopupMenuItemRenderer();
Ref<IyPopupMenuRenderer> PopupMenuRenderer();
