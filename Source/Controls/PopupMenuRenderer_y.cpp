/*
 * Measures, lays out and paints the rows of a popup menu and the frame around them. UpdateMonitor
 * fills the tables of margins, part sizes and minimum sizes, scaled to one monitor; measuring a
 * row then adds its two text sizes, and drawing it turns all of these into rectangles before
 * painting. The tables are shared by all rows and overwritten row by row, so the layout is redone
 * at the start of each draw. UpdateMonitor has to run again when the monitor or the glyph size
 * changes. Both renderers are handed out as single shared objects.
 */
#include "Controls/PopupMenuRenderer_y.h"

#include "Controls/ActionBars_y.h"
#include "Controls/WinControl_y.h"
#include "Drawing/SVGImageList_y.h"
#include "Drawing/TextLayout_y.h"
#include "Drawing/ThemeColors_y.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The menu's content margins and part sizes at 96 DPI: the check mark's
// box, the check mark inside it, and the submenu arrow (which also gives a
// separator its height).
constexpr TyMargins CheckBackgroundMargins{2, 2, 2, 2};
constexpr TyMargins CheckMargins{3, 3, 3, 3};
constexpr TyMargins SubMenuMargins{2, 2, 2, 2};
constexpr QSize SubMenuPartSize(9, 9);

// The space a part needs is its own size plus the margins on both sides; MinHeight does the same
// vertically.
int32_t MinWidth(const TyMargins &M, const QSize &S) { return M.cxLeftWidth + S.width() + M.cxRightWidth; }
int32_t MinHeight(const TyMargins &M, const QSize &S) { return M.cyTopHeight + S.height() + M.cyBottomHeight; }

// Measures with the same font and accelerator setting that DrawItemText paints with, so the
// measured size fits the painted text.
QSize MeasureText(QPainter *Canvas, const QString &Text, bool ShowAccelChar) {
    QSize Size;
    CalcTextWithAccelerator(Canvas, TyFontOfQFont(Canvas->font()), Text.constData(), int32_t(Text.size()),
                            ShowAccelChar, true, Size);
    return Size;
}

void DrawItemText(QPainter *Canvas, const QRect &Rect, const QString &Text, bool ShowAccelChar, TColor Color) {
    TyFont Font = TyFontOfQFont(Canvas->font());
    Font.Color = Color;
    // QRect::right() is left + width - 1, so one is added to get the exclusive edge: a rectangle
    // at 10 with width 50 has right() 59 and passes 60. The same holds for the bottom.
    DrawTextWithAccelerator(Canvas, Font, TyRect{Rect.left(), Rect.top(), Rect.right() + 1, Rect.bottom() + 1},
                            Text.constData(), int32_t(Text.size()), ShowAccelChar, true, TxCanvasHorzAlign::haLeft,
                            TxCanvasVertAlign::vaTop);
}

// Draws the mark as one stroke of two lines, placed in fractions of Rect so that it scales with
// the glyph. In a 16 by 16 box at the origin R runs from (3.2, 4) to (12.8, 12), and the stroke
// goes from (3.2, 8) down to about (6.8, 12) and up to (12.8, 4).
void DrawCheckMark(QPainter *Canvas, const QRect &Rect, TColor Color) {
    Canvas->save();
    Canvas->setRenderHint(QPainter::Antialiasing);
    // The pen is an eighth of the width, 2 for a box of 16, but does not get thinner than 1.5,
    // which is the width for boxes under 12.
    Canvas->setPen(
        QPen(ToQColor(Color), std::max(1.5, Rect.width() / 8.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QRectF R = QRectF(Rect).adjusted(Rect.width() * 0.2, Rect.height() * 0.25, -Rect.width() * 0.2,
                                           -Rect.height() * 0.25);
    QPainterPath Path;
    Path.moveTo(R.left(), R.center().y());
    Path.lineTo(R.left() + R.width() * 0.38, R.bottom());
    Path.lineTo(R.right(), R.top());
    Canvas->drawPath(Path);
    Canvas->restore();
}

void DrawSubMenuArrow(QPainter *Canvas, const QRect &Rect, TColor Color) {
    Canvas->save();
    Canvas->setRenderHint(QPainter::Antialiasing);
    Canvas->setPen(QPen(ToQColor(Color), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QRectF R = QRectF(Rect).adjusted(Rect.width() * 0.3, Rect.height() * 0.15, -Rect.width() * 0.3,
                                           -Rect.height() * 0.15);
    // An open chevron pointing right, not a filled triangle. For a 9 by 9 box at the origin the
    // points are (2.7, 1.35), (6.3, 4.5) and (2.7, 7.65).
    Canvas->drawPolyline(QPolygonF({R.topLeft(), QPointF(R.right(), R.center().y()), R.bottomLeft()}));
    Canvas->restore();
}

} // namespace

// Gives the tables usable values at 96 DPI before a monitor is known. It already asks
// ActionBarServices for the glyph size, so the services must be available when the renderer is
// first created.
CyPopupMenuItemRenderer::CyPopupMenuItemRenderer() { UpdateMonitor(TyColorGroup::colGroupA, nullptr, false); }

int32_t CyPopupMenuItemRenderer::Scale(int32_t Value) const { return CyDPIExpert::AdjustValue(_DPI, Value); }

// States 3 and 4 share one result, so a disabled row looks the same with and without the mouse
// over it. A number outside 1 to 4 throws.
TyPopupMenuItemState CyPopupMenuItemRenderer::ThemeState2PopupMenuItemState(int State) {
    switch (State) {
    case 1:
        return TyPopupMenuItemState::pmNormal;
    case 2:
        return TyPopupMenuItemState::pmHot;
    case 3:
    case 4:
        return TyPopupMenuItemState::pmDisabled;
    default:
        throw CyShouldNeverHappenException();
    }
}

// Every value is set anew from the 96 DPI constants and then scaled once in place, so repeated
// calls do not compound the scaling. Without a monitor the DPI is 96.
void CyPopupMenuItemRenderer::UpdateMonitor(TyColorGroup, QScreen *Monitor, bool UseDefaultFont) {
    _Monitor = Monitor;
    _DPI = Monitor ? CyDPIExpert::GetDPI(Monitor) : 96;
    _UseDefaultFont = UseDefaultFont;
    _DX_INBETWEEN_IMAGE_AND_CAPTION = Scale(3);
    _DX_INBETWEEN_CAPTION_AND_SHORTCUT = Scale(20);
    _DX_MARGIN = Scale(20);

    auto &CheckBackground = _Margins[size_t(TyPartID::idCheckBackground)];
    auto &Check = _Margins[size_t(TyPartID::idCheck)];
    CheckBackground = CheckBackgroundMargins;
    // The right margins of the box and the mark are dropped because the gap to the caption is
    // added separately as _DX_INBETWEEN_IMAGE_AND_CAPTION.
    CheckBackground.cxRightWidth = 0;
    Check = CheckMargins;
    Check.cxRightWidth = 0;
    const int32_t Glyph = ActionBarServices()->getBarSmallGlyphSize();
    _PartSizes[size_t(TyPartID::idCheck)] = QSize(Glyph, Glyph);
    _Margins[size_t(TyPartID::idSeparator)] = SubMenuMargins;
    // The separator takes half the arrow's height, 9 / 2 = 4 in whole numbers, and with margins of
    // 2 above and below it needs 8 at 96 DPI.
    _PartSizes[size_t(TyPartID::idSeparator)] = QSize(SubMenuPartSize.width(), SubMenuPartSize.height() / 2);
    _Margins[size_t(TyPartID::idSubMenu)] = SubMenuMargins;
    _PartSizes[size_t(TyPartID::idSubMenu)] = SubMenuPartSize;
    // The text sizes depend on the row and come from Update, which stores them as measured,
    // without Scale. The selection takes the row's whole rectangle.
    for (const TyPartID Part : {TyPartID::idTextCaption, TyPartID::idTextShortcut, TyPartID::idSelection}) {
        _Margins[size_t(Part)] = TyMargins{};
        _PartSizes[size_t(Part)] = QSize();
    }
    const QSize CheckSize = _PartSizes[size_t(TyPartID::idCheck)];
    // The box surrounds the mark, so its size is the mark plus the mark's margins. With a glyph of
    // 16 that is 3 + 16 + 0 = 19 wide and 3 + 16 + 3 = 22 high.
    _PartSizes[size_t(TyPartID::idCheckBackground)] = QSize(MinWidth(Check, CheckSize), MinHeight(Check, CheckSize));
    // Now the mark's margins are widened by those of the box, so that both parts can be placed
    // from the same corner. This must follow the box size above, or the box's margins would count
    // twice. With a glyph of 16 both parts then need 21 by 26: 2 + 19 and 5 + 16 across, 2 + 22 +
    // 2 and 5 + 16 + 5 down.
    Check.cxLeftWidth += CheckBackground.cxLeftWidth;
    Check.cxRightWidth += CheckBackground.cxRightWidth;
    Check.cyTopHeight += CheckBackground.cyTopHeight;
    Check.cyBottomHeight += CheckBackground.cyBottomHeight;

    for (size_t Part = 0; Part < size_t(PartCount); ++Part) {
        TyMargins &M = _Margins[Part];
        M = TyMargins{Scale(M.cxLeftWidth), Scale(M.cxRightWidth), Scale(M.cyTopHeight), Scale(M.cyBottomHeight)};
        QSize &S = _PartSizes[Part];
        S = QSize(Scale(S.width()), Scale(S.height()));
        // The minimum is summed from the scaled values, not scaled as a sum, so rounding cannot
        // make it differ from what Place uses.
        _MinSizes[Part] = QSize(MinWidth(M, S), MinHeight(M, S));
    }
}

// Replaces the text sizes of the previous row; texts have no margins, so part size and minimum
// size are the same. Canvas must already carry the row's font.
void CyPopupMenuItemRenderer::Update(QPainter *Canvas, const QString &TextCaption, const QString &TextShortcut,
                                     bool ShowAccelChar) {
    for (const auto &[Part, Text] :
         {std::pair{TyPartID::idTextCaption, &TextCaption}, std::pair{TyPartID::idTextShortcut, &TextShortcut}}) {
        const QSize Size = MeasureText(Canvas, *Text, ShowAccelChar);
        _PartSizes[size_t(Part)] = Size;
        _MinSizes[size_t(Part)] = Size;
    }
}

int32_t CyPopupMenuItemRenderer::CheckColumnWidth() const {
    return std::max(_MinSizes[size_t(TyPartID::idCheckBackground)].width(),
                    _MinSizes[size_t(TyPartID::idCheck)].width());
}

QSize CyPopupMenuItemRenderer::CalcMinSize(QPainter *Canvas, TySVGImageList *ImageList, const QString &TextCaption,
                                           const QString &TextShortcut, const TyPopupMenuItemFlags &Flags) {
    if (TextCaption == QLatin1String("-"))
        return CalcMinSizeSeparator();
    return CalcMinSizeText(Canvas, ImageList, TextCaption, TextShortcut, Flags);
}

// With a glyph of 16 at 96 DPI this is 21 + 13 = 34 wide and 8 high; no text is measured.
QSize CyPopupMenuItemRenderer::CalcMinSizeSeparator() {
    return QSize(_MinSizes[size_t(TyPartID::idCheckBackground)].width() +
                     _MinSizes[size_t(TyPartID::idSeparator)].width(),
                 _MinSizes[size_t(TyPartID::idSeparator)].height());
}

// Sums the row from left to right. At 96 DPI, with an image list, a glyph of 16, a caption of 60
// by 15 and a shortcut of 40 by 15, the width is 21 + 3 + 60 + 20 + 40 + 20 = 164 and the height
// 15 * 4 / 3 = 20. A submenu adds 20 + 9.
QSize CyPopupMenuItemRenderer::CalcMinSizeText(QPainter *Canvas, TySVGImageList *ImageList, const QString &TextCaption,
                                               const QString &TextShortcut, const TyPopupMenuItemFlags &Flags) {
    Update(Canvas, TextCaption, TextShortcut, Flags.ShowAccelChar);
    const QSize Caption = _PartSizes[size_t(TyPartID::idTextCaption)];
    const QSize Shortcut = _PartSizes[size_t(TyPartID::idTextShortcut)];
    const int32_t c = CheckColumnWidth();
    int32_t w = !_UseDefaultFont || ImageList ? c + _DX_INBETWEEN_IMAGE_AND_CAPTION : _DX_MARGIN + c;
    w += Caption.width();
    // A third of the text height is added as breathing space; Place later centres the text in it.
    int32_t h = Caption.height() * 4 / 3;
    w += TextShortcut.isEmpty() ? _DX_MARGIN : _DX_INBETWEEN_CAPTION_AND_SHORTCUT;
    w += Shortcut.width();
    h = std::max(h, Shortcut.height() * 4 / 3);
    if (!TextShortcut.isEmpty())
        w += _DX_MARGIN;
    if (Flags.HasSubMenu)
        w += _DX_MARGIN + _PartSizes[size_t(TyPartID::idSubMenu)].width();
    return QSize(w, h);
}

// Puts a part at X plus its left margin and centres it, margins included, in the row's height. A
// 16 high glyph with margins of 5 in a row of 20 gets 5 + (20 - 26) / 2 = 2, so a part needing
// more than the row still ends up centred.
void CyPopupMenuItemRenderer::Place(TyPartID Part, int32_t X, int32_t Y, const QRect &Rect) {
    const TyMargins &M = _Margins[size_t(Part)];
    const QSize S = _PartSizes[size_t(Part)];
    QRect Layout(X + M.cxLeftWidth, Y + M.cyTopHeight, S.width(), S.height());
    Layout.translate(0, (Rect.height() - M.cyTopHeight - S.height() - M.cyBottomHeight) / 2);
    _Layouts[size_t(Part)] = Layout;
}

// Measures the row again, because the shared tables may hold another row's texts, and then walks x
// from left to right.
void CyPopupMenuItemRenderer::LayoutText(QPainter *Canvas, const QRect &Rect, TySVGImageList *ImageList,
                                         const QString &TextCaption, const QString &TextShortcut,
                                         const TyPopupMenuItemFlags &Flags) {
    const QSize Min = CalcMinSizeText(Canvas, ImageList, TextCaption, TextShortcut, Flags);
    const int32_t Extra = Rect.width() - Min.width();
    int32_t x = Rect.left();
    const int32_t y = Rect.top();
    if (!_UseDefaultFont || ImageList) {
        Place(TyPartID::idCheckBackground, x, y, Rect);
        Place(TyPartID::idCheck, x, y, Rect);
        x += CheckColumnWidth() + _DX_INBETWEEN_IMAGE_AND_CAPTION;
    } else
        x += _DX_MARGIN;
    Place(TyPartID::idTextCaption, x, y, Rect);
    // All spare width goes in after the caption, which pushes shortcut and arrow to the right
    // edge. In a row of 200 with a minimum of 164 and the caption at 24, x becomes 24 + 60 + 36 =
    // 120, the shortcut starts at 140 and ends at 180, and the margin of 20 fills the rest.
    x += _PartSizes[size_t(TyPartID::idTextCaption)].width() + Extra;
    if (!TextShortcut.isEmpty()) {
        x += _DX_INBETWEEN_CAPTION_AND_SHORTCUT;
        Place(TyPartID::idTextShortcut, x, y, Rect);
        x += _PartSizes[size_t(TyPartID::idTextShortcut)].width() + _DX_MARGIN;
    } else {
        // Cleared so that the rectangle of an earlier row's shortcut does not linger.
        _Layouts[size_t(TyPartID::idTextShortcut)] = QRect();
        x += _DX_MARGIN;
    }
    Place(TyPartID::idSubMenu, x, y, Rect);
    _Layouts[size_t(TyPartID::idSelection)] = Rect;
}

// The line starts where captions start beside the check column and stops a margin before the right
// edge: for a row of 200 at 96 DPI with a glyph of 16, from 24 to 180.
void CyPopupMenuItemRenderer::LayoutSeparator(const QRect &Rect) {
    const TyMargins &M = _Margins[size_t(TyPartID::idSeparator)];
    const QSize S = _PartSizes[size_t(TyPartID::idSeparator)];
    const int32_t Left = Rect.left() + _MinSizes[size_t(TyPartID::idCheckBackground)].width() +
                         _DX_INBETWEEN_IMAGE_AND_CAPTION;
    const int32_t Right = Rect.right() + 1 - _DX_MARGIN;
    const int32_t Top = Rect.top() + (Rect.height() - M.cyTopHeight - S.height() - M.cyBottomHeight) / 2;
    _Layouts[size_t(TyPartID::idSeparator)] = QRect(Left, Top, Right - Left,
                                                    _MinSizes[size_t(TyPartID::idSeparator)].height());
}

void CyPopupMenuItemRenderer::Draw(QPainter *Canvas, const QRect &Rect, TySVGImageList *ImageList, int32_t ImageIndex,
                                   const QString &TextCaption, const QString &TextShortcut,
                                   const TyPopupMenuItemFlags &Flags, TyColorGroup ColorGroup) {
    if (TextCaption == QLatin1String("-"))
        DrawSeparator(Canvas, Rect, ColorGroup);
    else
        DrawText(Canvas, Rect, ImageList, ImageIndex, TextCaption, TextShortcut, Flags);
}

void CyPopupMenuItemRenderer::DrawSeparator(QPainter *Canvas, const QRect &Rect, TyColorGroup ColorGroup) {
    LayoutSeparator(Rect);
    const TyThemeColors &Colors = Theme();
    Canvas->fillRect(Rect, ToQColor(Colors.PopupMenuBackground));
    const QRect Layout = _Layouts[size_t(TyPartID::idSeparator)];
    // The row (top + bottom) div 2 of the layout, bottom exclusive.
    const int32_t Row = (Layout.top() + Layout.top() + Layout.height()) / 2;
    switch (ColorGroup) {
    case TyColorGroup::colGroupA:
        // The menu's own separator: a line across the whole layout.
        Canvas->fillRect(QRect(Layout.left(), Row, Layout.width() + 1, 1), ToQColor(Colors.PopupMenuSeparator));
        return;
    case TyColorGroup::colGroupB:
        Canvas->fillRect(QRect(Layout.left(), Row, Layout.width(), 1), ToQColor(Colors.PopupMenuSeparator));
        return;
    }
    throw CyShouldNeverHappenException();
}

void CyPopupMenuItemRenderer::DrawText(QPainter *Canvas, const QRect &Rect, TySVGImageList *ImageList,
                                       int32_t ImageIndex, const QString &TextCaption, const QString &TextShortcut,
                                       const TyPopupMenuItemFlags &Flags) {
    // Has to come first, as everything below reads the rectangles it stores.
    LayoutText(Canvas, Rect, ImageList, TextCaption, TextShortcut, Flags);
    // Theme states of the caption and shortcut parts: 1 normal, 2 hot,
    // 3 disabled, 4 disabled under the mouse; a normal item's shortcut is
    // drawn with the disabled part.
    const int CaptionState = Flags.IsDisabled ? (Flags.IsHot ? 4 : 3) : (Flags.IsHot ? 2 : 1);
    const int ShortcutState = CaptionState == 1 ? 3 : CaptionState;
    // These two states serve as indexes into the theme's colour arrays.
    const size_t Selection = size_t(ThemeState2PopupMenuItemState(CaptionState));
    const size_t Shortcut = size_t(ThemeState2PopupMenuItemState(ShortcutState));
    const TyThemeColors &Colors = Theme();

    Canvas->fillRect(Rect, ToQColor(Colors.PopupMenuBackground));
    Canvas->fillRect(_Layouts[size_t(TyPartID::idSelection)], ToQColor(Colors.PopupMenuItemBackground[Selection]));
    if (Flags.IsChecked) {
        const QRect Box = _Layouts[size_t(TyPartID::idCheckBackground)];
        Canvas->save();
        Canvas->setRenderHint(QPainter::Antialiasing);
        Canvas->setPen(Qt::NoPen);
        // The box has the hot colour whatever the row's state, so a checked item stands out
        // without the mouse over it.
        Canvas->setBrush(ToQColor(Colors.PopupMenuItemBackground[size_t(TyPopupMenuItemState::pmHot)]));
        Canvas->drawRoundedRect(QRectF(Box).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        Canvas->restore();
        DrawCheckMark(Canvas, _Layouts[size_t(TyPartID::idCheck)], Colors.PopupMenuItemText[Selection]);
    }
    // An index of -1 means no image. The image takes the check mark's place and is painted after
    // it, so on a checked item it lies over the mark, inside the box.
    if (ImageList && ImageIndex != -1) {
        const QRect Check = _Layouts[size_t(TyPartID::idCheck)];
        ImageList->Draw(Canvas, Check.left(), Check.top(), ImageIndex, !Flags.IsDisabled, Flags.IsHot);
    }
    DrawItemText(Canvas, _Layouts[size_t(TyPartID::idTextCaption)], TextCaption, Flags.ShowAccelChar,
                 Colors.PopupMenuItemText[Selection]);
    if (!TextShortcut.isEmpty())
        DrawItemText(Canvas, _Layouts[size_t(TyPartID::idTextShortcut)], TextShortcut, Flags.ShowAccelChar,
                     Colors.PopupMenuItemShortcutText[Shortcut]);
    if (Flags.HasSubMenu)
        DrawSubMenuArrow(Canvas, _Layouts[size_t(TyPartID::idSubMenu)], Colors.PopupMenuItemText[Selection]);
}

// Fills everything with the separator colour and then all but the outermost pixel with the
// background, which leaves a frame one pixel wide. Of 100 by 50 the inner fill covers 98 by 48.
void CyPopupMenuRenderer::DrawBackground(QWidget *, QPainter *Canvas, const QRect &Rect, TyColorGroup) {
    const TyThemeColors &Colors = Theme();
    Canvas->fillRect(Rect, ToQColor(Colors.PopupMenuSeparator));
    Canvas->fillRect(Rect.adjusted(1, 1, -1, -1), ToQColor(Colors.PopupMenuBackground));
}

// Created on the first call and then shared, so the metrics one caller sets with UpdateMonitor
// hold for every other caller until the next update.
Ref<IyPopupMenuItemRenderer> PopupMenuItemRenderer() {
    static const Ref<IyPopupMenuItemRenderer> Renderer = New<CyPopupMenuItemRenderer>();
    return Renderer;
}

Ref<IyPopupMenuRenderer> PopupMenuRenderer() {
    static const Ref<IyPopupMenuRenderer> Renderer = New<CyPopupMenuRenderer>();
    return Renderer;
}
