// The item controls of the bars: toolbar buttons with and without a menu,
// and the painters of menu bar entries and popup menu items.
#include "Controls/ActionBars_y.h"

#include "Controls/HintWindow_y.h"
#include "Controls/PopupMenuRenderer_y.h"
#include "Controls/ShortCut_y.h"
#include "Controls/UIState_y.h"
#include "Controls/WinControl_y.h"
#include "Drawing/TextLayout_y.h"
#include "Drawing/ThemeColors_y.h"
#include "Drawing/ThemeRenderer_y.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

namespace {

// Gives -1 for a null action and for a plain QAction. That is also the index of a TActionW with no
// image set, so callers need only one test for "no image".
int32_t ImageIndexOf(const QAction *Action) {
    auto *W = qobject_cast<const TActionW *>(Action);
    return W ? W->getImageIndex() : -1;
}

// Toolbar and drop-down buttons take the manager's large list when it has
// one, else its small list.
TySVGImageList *BarImageList(const QAction *Action) {
    TActionManagerW *Manager = ActionManagerOf(Action);
    // An action of another owner has no manager and so no list; ShowsGlyph then fails and its
    // button falls back to the caption.
    if (!Manager)
        return nullptr;
    return Manager->getLargeSVGImageList() ? Manager->getLargeSVGImageList() : Manager->getSmallSVGImageList();
}

// Once this holds, List is not null, so GetImageSize reads the list's size without a test of its
// own.
bool ShowsGlyph(const QAction *Action, const TySVGImageList *List) { return List && ImageIndexOf(Action) >= 0; }

// A button shows its caption when its action asks for it ("ShowCaption")
// or has no glyph to show.
bool ShowsCaption(const QAction *Action, const TySVGImageList *List) {
    // A null action shows nothing at all. Code that runs after this returned true may therefore
    // read the action's text without testing it again.
    return Action && (Action->property("ShowCaption").toBool() || !ShowsGlyph(Action, List));
}

int32_t MarginsOf(const QWidget *Control) {
    // The glyph size is halved first, in its 96 DPI units, and then scaled for the control: a size
    // of 16 gives a margin of 8 at 96 DPI.
    return CyDPIExpert::AdjustValue(Control, ActionBarServices()->getBarSmallGlyphSize() / 2);
}

// One painter for every measurement, opened once: menus measure each item
// at every layout.
QPainter &MeasuringPainter() {
    // One pixel is enough, because the painter is used for measuring and not for a picture. The
    // image is declared before the painter, so at exit the painter is destroyed first and never
    // outlives the device it paints on. The painter is shared: a font set by one caller is still
    // there for the next, so whoever depends on its font must set it first.
    static QImage Scratch(1, 1, QImage::Format_RGB32);
    static QPainter Painter(&Scratch);
    return Painter;
}

// Measures in the control's own font. The result goes stale when that font changes, which is why
// changeEvent drops the size kept from it.
QSize CaptionSize(const QWidget *Control, const QString &Caption) {
    QSize Size;
    CalcTextWithAccelerator(&MeasuringPainter(), TyFontOfQFont(Control->font()), Caption.constData(),
                            int32_t(Caption.size()), false, true, Size);
    return Size;
}

bool ShowsAccelerators(const QWidget *Control) {
    return !(CyUIState::GetUIStates(Control) & TyUIState::usHideAccelerators);
}

// The caption in the text rectangle, left- and top-aligned.
void DrawCaption(QPainter *Canvas, const QWidget *Control, const QRect &Rect, const QString &Caption, TColor Color) {
    TyFont Font = TyFontOfQFont(Control->font());
    Font.Color = Color;
    // QRect's right() and bottom() name the last pixel inside, while TyRect takes the edge after
    // it, hence the + 1. A QRect at (8, 4) of 30 by 16 has right 37 and bottom 19 and is passed as
    // 8, 4, 38, 20.
    DrawTextWithAccelerator(Canvas, Font, TyRect{Rect.left(), Rect.top(), Rect.right() + 1, Rect.bottom() + 1},
                            Caption.constData(), int32_t(Caption.size()), ShowsAccelerators(Control), true,
                            TxCanvasHorzAlign::haLeft, TxCanvasVertAlign::vaTop);
}

QString HintWithShortcut(const QAction *Action) {
    if (!Action)
        return QString();
    auto *W = qobject_cast<const TActionW *>(Action);
    // A TActionW without a hint stays without one, while the tool tip of a plain QAction falls
    // back to its caption.
    QString Hint = W ? W->getHintW() : Action->toolTip();
    const QString Shortcut = ActionClientShortCutText(Action->shortcut());
    // A shortcut alone makes no hint. "Save" with the shortcut text "Ctrl+S" becomes "Save
    // (Ctrl+S)"; an empty hint stays empty, and ShowButtonHint then shows nothing.
    if (!Hint.isEmpty() && !Shortcut.isEmpty())
        Hint += QStringLiteral(" (") + Shortcut + QLatin1Char(')');
    return Hint;
}

// The hint of a button goes into the hint record and to the hint window.
bool ShowButtonHint(QWidget *Button, QHelpEvent *Help, const QString &Text) {
    THintInfo Info;
    SetHintInfoText(Button, Text, Info);
    SetHintInfo(Button, Info.HintStr, Help->pos().x(), Help->pos().y(), Button->rect(), Info);
    Info.HideTimeout = 5000;
    // True marks the event as handled although nothing is shown. Passed on to Qt, it would bring
    // up the button's own tool tip, which setDefaultAction took from the action and which may be
    // just the caption.
    if (Info.HintStr.isEmpty())
        return true;
    // Without a hint manager Qt's tool tip shows the text. It needs the global position, whereas
    // the hint record was filled from the position inside the button.
    if (TyHintManager *Hints = HintManager())
        Hints->ShowHint(Info);
    else
        QToolTip::showText(Help->globalPos(), Info.HintStr, Button);
    return true;
}

TColor ArrowColor(bool LargeList) {
    // In dark mode the arrow has one colour for both list sizes; LargeList matters only in light
    // mode, where the arrow beside large glyphs is the paler grey.
    const bool Dark = ThemeRenderer()->getDarkMode();
    if (Dark)
        return 0xCFCFCF;
    return LargeList ? 0x606060 : 0x4A4A4A;
}

} // namespace

// Rect's right and bottom are the last column and row painted. The order of the lines decides the
// corners when the colours differ: the right line overpaints the end of the top line, and the
// bottom line, drawn last over the full width, takes both lower corners. Left or Right is false
// where two parts of one button meet and should look joined.
void DrawFrameLines(QPainter *Canvas, const QRect &Rect, TColor First, TColor Second, bool Left, bool Right) {
    const int32_t L = Rect.left(), T = Rect.top(), R = Rect.right(), B = Rect.bottom();
    const QColor C1 = ToQColor(First), C2 = ToQColor(Second);
    Canvas->fillRect(QRect(L, T, R - L + 1, 1), C1);
    if (Left)
        Canvas->fillRect(QRect(L, T, 1, std::max(0, B - 1 - T)), C1);
    if (Right)
        Canvas->fillRect(QRect(R, T, 1, B - T), C2);
    Canvas->fillRect(QRect(L, B, R - L + 1, 1), C2);
}

// ---------------------------------------------------------------------------

TyToolbarButtonBase::TyToolbarButtonBase(QAction *Action, QWidget *Owner) : QToolButton(Owner) {
    // Adds the action to the widget as well, so later changes of it arrive in actionEvent.
    setDefaultAction(Action);
    // Setting a dynamic property such as "ShowCaption" does not make a QAction report a change, so
    // actionEvent would miss it. The property event goes to the action alone, and the filter lets
    // the button see it.
    if (Action)
        Action->installEventFilter(this);
    // A click on the button leaves the keyboard focus where it was, so a command still finds the
    // control the user was working in.
    setFocusPolicy(Qt::NoFocus);
    // Asks Qt for the HoverEnter and HoverLeave events on which the buttons repaint themselves.
    setAttribute(Qt::WA_Hover);
}

TySVGImageList *TyToolbarButtonBase::getSVGImageList() const { return BarImageList(defaultAction()); }

// A size of 0 by 0 stands for "no glyph". The paint code relies on this: a width other than 0
// means that there are both a list and an image index, so it can draw without asking again.
QSize TyToolbarButtonBase::GetImageSize() const {
    TySVGImageList *List = getSVGImageList();
    return ShowsGlyph(defaultAction(), List) ? QSize(List->getWidth(), List->getHeight()) : QSize(0, 0);
}

int32_t TyToolbarButtonBase::getMarginsCalculated() const { return MarginsOf(this); }

int32_t TyToolbarButtonBase::AdjustDPIValue(int32_t Value) const { return CyDPIExpert::AdjustValue(this, Value); }

bool TyToolbarButtonBase::getShowCaption() const { return ShowsCaption(defaultAction(), getSVGImageList()); }

QSize TyToolbarButtonBase::ContentSize(int32_t Extra) const {
    const QSize Glyph = GetImageSize();
    // A default QSize is invalid and marks the size as stale. The glyph size is compared on each
    // call, so a list of another size, or a first image index, leads to a new measurement even if
    // no event announced it.
    if (!_ContentSize.isValid() || Glyph != _ContentGlyph) {
        const int32_t m = getMarginsCalculated();
        const QSize Text = getShowCaption() ? CaptionSize(this, defaultAction()->text()) : QSize();
        const int32_t Gap = Glyph.width() && Text.width() ? m / 2 : 0;
        // With a margin of 8, a glyph of 16 by 16 and a caption of 40 by 15, the gap is 4, the
        // width 8 + 16 + 4 + 40 + 8 = 76 and the height 8 + 16 + 8 = 32. The paint methods lay
        // glyph and caption out by the same margins, so a change here must be made there too.
        _ContentSize = QSize(m + Glyph.width() + Gap + Text.width() + m,
                             m + std::max(Glyph.height(), Text.height()) + m);
        _ContentGlyph = Glyph;
    }
    // Extra is added after the kept size and is not part of it, so a drop-down button whose arrow
    // comes or goes needs no new measurement of its content.
    return _ContentSize + QSize(Extra, 0);
}

void TyToolbarButtonBase::changeEvent(QEvent *Event) {
    // The kept size is dropped before the base class runs, because its handling can make the
    // layout ask for the size hint again.
    switch (Event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LanguageChange:
        _ContentSize = QSize();
        break;
    default:
        break;
    }
    QToolButton::changeEvent(Event);
}

bool TyToolbarButtonBase::event(QEvent *Event) {
    // Another form may scale it otherwise.
    if (Event->type() == QEvent::ParentChange)
        _ContentSize = QSize();
    return QToolButton::event(Event);
}

void TyToolbarButtonBase::actionEvent(QActionEvent *Event) {
    // Comes first for the same reason as in changeEvent: QToolButton takes over the action's new
    // text and state and may ask for a new layout at once.
    _ContentSize = QSize();
    QToolButton::actionEvent(Event);
}

bool TyToolbarButtonBase::eventFilter(QObject *Watched, QEvent *Event) {
    // A change of any dynamic property of the current action costs one new measurement. The event
    // is only observed; the base class's answer decides whether it goes on to the action.
    if (Event->type() == QEvent::DynamicPropertyChange && Watched == defaultAction())
        _ContentSize = QSize();
    return QToolButton::eventFilter(Watched, Event);
}

TyToolbarButton::TyToolbarButton(QAction *Action, QWidget *Owner) : TyToolbarButtonBase(Action, Owner) {}

// One pixel narrower than the margins make it.
QSize TyToolbarButton::sizeHint() const { return ContentSize(-AdjustDPIValue(1)); }

QString TyToolbarButton::HintText() const { return HintWithShortcut(defaultAction()); }

bool TyToolbarButton::event(QEvent *Event) {
    // Answered before the base class sees it, so Qt's own tool tip does not appear beside the
    // program's hint.
    if (Event->type() == QEvent::ToolTip)
        return ShowButtonHint(this, static_cast<QHelpEvent *>(Event), HintText());
    // The hot state is not stored; getIsHot asks for it while painting. Without a repaint here the
    // button would keep its old look when the pointer enters or leaves.
    if (Event->type() == QEvent::HoverEnter || Event->type() == QEvent::HoverLeave)
        update();
    // Moves inside the button change nothing on it.
    if (Event->type() == QEvent::HoverMove || Event->type() == QEvent::MouseMove)
        return QWidget::event(Event);
    return TyToolbarButtonBase::event(Event);
}

void TyToolbarButton::paintEvent(QPaintEvent *) {
    QPainter Canvas(this);
    const TyThemeColors &Colors = Theme();
    const QRect Frame = getFrameRect();
    // The three arrays share one order: checked, disabled, down, hot, normal. At least one state
    // holds, since normal is defined as none of the other four.
    const bool States[] = {getIsChecked(), getIsDisabled(), getIsDown(), getIsHot(), getIsNormal()};
    const TColor Backgrounds[] = {Colors.ToolbarButtonCheckedBackground, Colors.ToolbarButtonDisabledBackground,
                                  Colors.ToolbarButtonDownBackground, Colors.ToolbarButtonHotBackground,
                                  Colors.ToolbarButtonNormalBackground};
    const TColor Frames[] = {Colors.ToolbarButtonCheckedFrame, Colors.ToolbarButtonDisabledFrame,
                             Colors.ToolbarButtonDownFrame, Colors.ToolbarButtonHotFrame,
                             Colors.ToolbarButtonNormalFrame};
    // The frame is one pixel narrower than the button, so its last column keeps the bar's colour
    // and separates it from its neighbour: at a width of 75 the frame covers columns 0 to 73.
    Canvas.fillRect(rect(), ToQColor(Colors.ToolbarBackground));
    // Several states can hold at once, and here the last one wins, as each fill covers the one
    // before. The frame loop below stops at the first. A checked button under the pointer thus
    // gets the hot background inside the checked frame.
    for (size_t I = 0; I < 5; ++I)
        if (States[I])
            Canvas.fillRect(Frame, ToQColor(Backgrounds[I]));
    for (size_t I = 0; I < 5; ++I)
        if (States[I]) {
            DrawFrameLines(&Canvas, Frame, Frames[I], Frames[I], true, true);
            break;
        }
    const int32_t m = getMarginsCalculated();
    const QSize Glyph = GetImageSize();
    if (Glyph.width())
        getSVGImageList()->Draw(&Canvas, m, (height() - Glyph.height()) / 2, ImageIndexOf(defaultAction()), isEnabled(),
                                getIsHot());
    if (getShowCaption()) {
        const QString Caption = defaultAction()->text();
        const QSize Text = CaptionSize(this, Caption);
        // Follows the layout of ContentSize: margin 8, glyph 16 and gap 4 put the caption at 28. A
        // caption of 40 then ends at 68, inside the 75 pixels of the size hint.
        const int32_t x = m + Glyph.width() + (Glyph.width() ? m / 2 : 0);
        // The checked state has no text colour here; a checked button takes the one of its other
        // states.
        const TColor Color = getIsDisabled() ? Colors.ToolbarButtonDisabledText
                             : getIsDown()   ? Colors.ToolbarButtonDownText
                             : getIsHot()    ? Colors.ToolbarButtonHotText
                                             : Colors.ToolbarButtonNormalText;
        DrawCaption(&Canvas, this, QRect(QPoint(x, (height() - Text.height()) / 2), Text), Caption, Color);
    }
}

// ---------------------------------------------------------------------------

TyToolbarDropDownButton::TyToolbarDropDownButton(QAction *Action, QWidget *Owner) : TyToolbarButtonBase(Action, Owner) {
    // The button runs the action and drops the menu itself, so Qt's own menu
    // button behaviour stays off.
    setMenu(nullptr);
    setPopupMode(QToolButton::DelayedPopup);
    // Without tracking, Qt sends move events only while a mouse button is held, and the arrow part
    // could not change its look as the pointer passes over it.
    setMouseTracking(true);
}

// The arrow needs an enabled button, a menu, a shown caption and at least two visible items. A
// menu of three with one hidden has an arrow, a menu of two with one hidden has none. The items
// are counted on each call, so showing or hiding one takes effect at the next layout or paint.
bool TyToolbarDropDownButton::getIsButtonVisible() const {
    const QAction *Action = defaultAction();
    if (!isEnabled() || !Action || !Action->menu() || !ShowsCaption(Action, getSVGImageList()))
        return false;
    int32_t Children = 0;
    for (const QAction *Child : Action->menu()->actions())
        Children += Child->isVisible() ? 1 : 0;
    return Children > 1;
}

int32_t TyToolbarDropDownButton::GetDropDownButtonWidth() const {
    TySVGImageList *List = getSVGImageList();
    if (!List || !getIsButtonVisible())
        return 0;
    const Ref<IyActionBarServices> Services = ActionBarServices();
    // The list's width is compared with scaled sizes, as it holds glyphs already sized for the
    // monitor. Large glyphs give half their size and small ones their full size, so with 32 and 16
    // at 96 DPI the arrow part is 16 wide in both cases.
    if (List->getWidth() == AdjustDPIValue(Services->getBarLargeGlyphSize()))
        return AdjustDPIValue(Services->getBarLargeGlyphSize() / 2);
    if (List->getWidth() == AdjustDPIValue(Services->getBarSmallGlyphSize()))
        return AdjustDPIValue(Services->getBarSmallGlyphSize());
    // A list of another size (a fixed-size list) gives the arrow its own
    // size rather than stopping the program.
    return List->getWidth();
}

QRect TyToolbarDropDownButton::getDropDownButtonRect() const {
    const int32_t m = getMarginsCalculated(), w = GetDropDownButtonWidth();
    // The arrow part ends one margin before the right edge. At a width of 99, an arrow of 16 and a
    // margin of 8 it covers columns 75 to 90. With no arrow the rectangle is empty and contains no
    // point.
    return QRect(width() - w - m, 0, w, height());
}

QRect TyToolbarDropDownButton::getFrameRect() const {
    const int32_t w = GetDropDownButtonWidth();
    if (getShowCaption()) {
        const int32_t m = getMarginsCalculated();
        // The points are the corner pixels, both inside the frame. With the width of 99 from above
        // the frame runs from column 8 to 73; column 74 stays free, and the arrow part begins at
        // 75.
        return QRect(QPoint(m, 0), QPoint(width() - w - 1 - m - 1, height() - 1));
    }
    // A button without a caption has no arrow part either, so w is 0 and the frame ends one pixel
    // short of the button, as on a plain toolbar button.
    return QRect(QPoint(0, 0), QPoint(width() - w - 1 - 1, height() - 1));
}

bool TyToolbarDropDownButton::getIsMouseWithinButton() const {
    // Takes the pointer's position from the system, since paintEvent also asks and has no mouse
    // event to read it from.
    return getIsButtonVisible() && getDropDownButtonRect().contains(mapFromGlobal(QCursor::pos()));
}

QSize TyToolbarDropDownButton::sizeHint() const {
    // Makes room for the arrow part and the margin after it: a content of 76 with an arrow of 16
    // and a margin of 8 gives 76 + 16 + 8 - 1 = 99.
    return ContentSize(GetDropDownButtonWidth() + getMarginsCalculated() - 1);
}

bool TyToolbarDropDownButton::event(QEvent *Event) {
    if (Event->type() == QEvent::ToolTip)
        return ShowButtonHint(this, static_cast<QHelpEvent *>(Event), HintWithShortcut(defaultAction()));
    if (Event->type() == QEvent::HoverEnter || Event->type() == QEvent::HoverLeave)
        update();
    return TyToolbarButtonBase::event(Event);
}

void TyToolbarDropDownButton::mouseMoveEvent(QMouseEvent *Event) {
    QToolButton::mouseMoveEvent(Event);
    // The arrow part's hot state follows the pointer.
    update();
}

void TyToolbarDropDownButton::mousePressEvent(QMouseEvent *Event) {
    // A press on the arrow part ends here. QToolButton does not see it, so the button does not go
    // down and the release does not run the action. A press with another mouse button is taken as
    // well, but drops no menu.
    if (getIsButtonVisible() && getDropDownButtonRect().contains(Event->position().toPoint())) {
        _IsButtonDown = Event->button() == Qt::LeftButton;
        if (_IsButtonDown) {
            DropDownClick();
            _IsButtonDown = false;
        }
        update();
        Event->accept();
        return;
    }
    _IsButtonDown = false;
    // On the main part Qt's usual handling applies: the press puts the button down, and a release
    // inside it triggers the action.
    QToolButton::mousePressEvent(Event);
    update();
}

void TyToolbarDropDownButton::DropDownClick() {
    QMenu *Menu = defaultAction() ? defaultAction()->menu() : nullptr;
    if (!Menu)
        return;
    // One pixel below the button's lower edge, in screen coordinates. The monitor is chosen by
    // this point, which can be another one than the button's.
    const QPoint At = mapToGlobal(QPoint(0, height() + 1));
    QScreen *Screen = QGuiApplication::screenAt(At);
    // Must come before popup(), which measures the items; they are to be laid out for the monitor
    // the menu opens on. Where the point lies on no screen, the primary one stands in.
    PopupMenuItemRenderer()->UpdateMonitor(TyColorGroup::colGroupB, Screen ? Screen : QGuiApplication::primaryScreen(),
                                           false);
    // Taken fresh from the services each time and not from the menu, whose font was already scaled
    // at the last opening; scaling that again would make the text grow with each drop.
    QFont Font = ActionBarServices()->getBarFont();
    // pixelSize() is -1 for a font set in points; such a font is left as it is. So is the font
    // when no screen was found to scale it for.
    if (Screen && Font.pixelSize() > 0)
        Font.setPixelSize(CyDPIExpert::AdjustValue(CyDPIExpert::GetDPI(Screen), Font.pixelSize()));
    Menu->setFont(Font);
    Menu->popup(At);
}

void TyToolbarDropDownButton::paintEvent(QPaintEvent *) {
    QPainter Canvas(this);
    const TyThemeColors &Colors = Theme();
    // The states are read once, so that frame, caption and arrow agree even if the pointer moves
    // during the paint.
    const bool Down = getIsDown(), Hot = getIsHot();
    const bool ArrowVisible = getIsButtonVisible(), ArrowDown = _IsButtonDown;
    const bool WithinArrow = getIsMouseWithinButton();
    const QRect Frame = getFrameRect();
    // Clears the whole button first, because frame and arrow part leave the margins and the column
    // between them unpainted.
    Canvas.fillRect(rect(), ToQColor(Colors.ToolbarBackground));

    if (Down)
        Canvas.fillRect(Frame, ToQColor(Colors.ToolbarButtonDownBackground));
    else if (Hot || ArrowDown)
        Canvas.fillRect(Frame, ToQColor(Colors.ToolbarButtonHotBackground));
    else
        Canvas.fillRect(Frame, ToQColor(Colors.ToolbarButtonNormalBackground));
    // The frame leaves out its right line while the arrow part is down or hot, and the arrow part
    // then leaves out its left line, so the two look like one piece. In the normal state both are
    // framed all round.
    if (Down || ArrowDown)
        DrawFrameLines(&Canvas, Frame, Colors.ToolbarButtonDownFrame, Colors.ToolbarButtonDownFrame, true,
                       !(ArrowVisible && ArrowDown));
    else if (Hot)
        DrawFrameLines(&Canvas, Frame, Colors.ToolbarButtonHotFrame, Colors.ToolbarButtonHotFrame, true,
                       !(ArrowVisible && WithinArrow));
    else
        DrawFrameLines(&Canvas, Frame, Colors.ToolbarButtonNormalFrame, Colors.ToolbarButtonNormalFrame, true, true);

    const int32_t m = getMarginsCalculated();
    const QSize Glyph = GetImageSize();
    if (Glyph.width())
        getSVGImageList()->Draw(&Canvas, m, (height() - Glyph.height()) / 2, ImageIndexOf(defaultAction()), isEnabled(),
                                Hot);
    if (getShowCaption()) {
        const QString Caption = defaultAction()->text();
        const QSize Text = CaptionSize(this, Caption);
        // The caption is centred in what the frame leaves after the glyph, or in the whole frame
        // without one. With a margin of 8, a glyph of 16, a caption of 40 and the frame's right
        // column at 73, Left is 24 and x is 24 + (74 - 24 - 40) / 2 = 29.
        const int32_t Left = Glyph.width() ? m + Glyph.width() : Frame.left();
        const int32_t x = Left + (Frame.right() + 1 - Left - Text.width()) / 2;
        const int32_t y = Frame.top() + (Frame.height() - Text.height()) / 2;
        const TColor Color = Down               ? Colors.ToolbarButtonDownText
                             : Hot || ArrowDown ? Colors.ToolbarButtonHotText
                             : isEnabled()      ? Colors.ToolbarButtonNormalText
                                                : Colors.ToolbarButtonDisabledText;
        DrawCaption(&Canvas, this, QRect(QPoint(x, y), Text), Caption, Color);
    }
    if (!ArrowVisible)
        return;
    const QRect Arrow = getDropDownButtonRect();
    const bool ArrowHot = !ArrowDown && WithinArrow;
    Canvas.fillRect(Arrow, ToQColor(ArrowDown  ? Colors.ToolbarButtonDownBackground
                                    : ArrowHot ? Colors.ToolbarButtonHotBackground
                                               : Colors.ToolbarButtonNormalBackground));
    const QRect ArrowFrame = Arrow.adjusted(0, 0, -1, 0);
    if (ArrowDown)
        DrawFrameLines(&Canvas, ArrowFrame, Colors.ToolbarButtonDownFrame, Colors.ToolbarButtonDownFrame, false, true);
    else if (ArrowHot)
        DrawFrameLines(&Canvas, ArrowFrame, Colors.ToolbarButtonHotFrame, Colors.ToolbarButtonHotFrame, false, true);
    else
        DrawFrameLines(&Canvas, ArrowFrame, Colors.ToolbarButtonNormalFrame, Colors.ToolbarButtonNormalFrame, true,
                       true);
    // The arrow is taken to be twice Size wide: in a part of 16, Size is 4, the arrow spans 8, and
    // it starts 4 from the left edge.
    const int32_t Size = Arrow.width() / 4;
    TySVGImageList *List = getSVGImageList();
    const bool Large = List->getWidth() == AdjustDPIValue(ActionBarServices()->getBarLargeGlyphSize());
    ActionBarServices()->DrawDownArrow(&Canvas, Arrow.left() + (Arrow.width() - 2 * Size) / 2,
                                       Arrow.top() + Arrow.height() / 2, Size, ArrowColor(Large));
}

// ---------------------------------------------------------------------------

QSize TyMenubarButton::CalcBounds(const QMenuBar *Bar, const QString &Caption) {
    // A caption of 40 by 15 with a margin of 8 gives 55 by 31. The margin comes from the bar, so
    // the entry follows the bar's scaling.
    const int32_t m = MarginsOf(Bar);
    const QSize Text = CaptionSize(Bar, Caption);
    return QSize(m + Text.width() + m - 1, m + Text.height() + m);
}

void TyMenubarButton::Paint(QPainter *Canvas, const QRect &Rect, const QString &Caption, bool IsDown, bool IsHot,
                            bool ShowAccelChar, const QFont &Font) {
    const TyThemeColors &Colors = Theme();
    // Down goes before hot, as an entry with its menu open usually has the pointer over it. Only
    // the background shows the state; the text colour is the same in all three.
    Canvas->fillRect(Rect, ToQColor(IsDown  ? Colors.MenubarButtonDownBackground
                                    : IsHot ? Colors.MenubarButtonHotBackground
                                            : Colors.MenubarButtonNormalBackground));
    TyFont F = TyFontOfQFont(Font);
    F.Color = Colors.MenubarButtonNormalText;
    DrawTextWithAccelerator(Canvas, F, TyRect{Rect.left(), Rect.top(), Rect.right() + 1, Rect.bottom() + 1},
                            Caption.constData(), int32_t(Caption.size()), ShowAccelChar, true,
                            TxCanvasHorzAlign::haCenter, TxCanvasVertAlign::vaCenter);
}

void TyPopupMenuItem::Texts(const QAction *Action, QString &Caption, QString &Shortcut) {
    // A separator gets "-" as its caption, whatever its text, and passes through the rest like any
    // other item.
    const QString Text = Action->isSeparator() ? QStringLiteral("-") : Action->text();
    const QStringList Parts = Text.split(QLatin1Char('\t'));
    // Text after a single tab replaces the action's own shortcut text, even when it is empty. With
    // two or more tabs nothing is split: the caption keeps them, and the shortcut comes from the
    // action.
    if (Parts.size() == 2) {
        Caption = Parts[0];
        Shortcut = Parts[1];
        return;
    }
    Caption = Text;
    Shortcut = ActionClientShortCutText(Action->shortcut());
}

TyColorGroup TyPopupMenuItem::ColorGroupOf(const QWidget *Menu) {
    if (auto *Popup = qobject_cast<const TyPopupMenu *>(Menu))
        return Popup->getColorGroup();
    // Reached for a plain QMenu; a TyPopupMenu answers with its own group, which starts as B.
    return TyColorGroup::colGroupA;
}

namespace {

TyPopupMenuItemFlags FlagsOf(const QMenu *Menu, const QAction *Action, bool IsHot) {
    TyPopupMenuItemFlags Flags;
    Flags.ShowAccelChar = ShowsAccelerators(Menu);
    Flags.IsChecked = Action->isChecked();
    Flags.IsDisabled = !Action->isEnabled();
    Flags.IsHot = IsHot;
    // One visible child is enough to set HasSubMenu; hidden ones do not set it.
    if (const QMenu *Sub = Action->menu())
        for (const QAction *Child : Sub->actions())
            Flags.HasSubMenu |= Child->isVisible();
    return Flags;
}

// An item of no manager (a menu built for one request) takes the images of
// the menu's manager.
TySVGImageList *PopupImageList(const QMenu *Menu, const QAction *Action) {
    // Popup items take the small list even where the toolbars use the large one. An item's own
    // manager decides alone: if it has no small list, the menu's manager is not asked.
    if (TActionManagerW *Manager = ActionManagerOf(Action))
        return Manager->getSmallSVGImageList();
    auto *Popup = qobject_cast<const TActionPopupMenuW *>(Menu);
    return Popup ? Popup->getSmallSVGImageList() : nullptr;
}

} // namespace

QSize TyPopupMenuItem::CalcBounds(const QMenu *Menu, const QAction *Action, bool IsHot) {
    QPainter &Canvas = MeasuringPainter();
    // The measuring painter is shared and may still hold another menu's font, so it is set for
    // each item.
    Canvas.setFont(Menu->font());
    QString Caption, Shortcut;
    Texts(Action, Caption, Shortcut);
    // Gets the same list, texts and flags as Draw in Paint, so that an item fits the space
    // measured for it. The image index is not passed, so the size cannot depend on whether this
    // item has an image.
    return PopupMenuItemRenderer()->CalcMinSize(&Canvas, PopupImageList(Menu, Action), Caption, Shortcut,
                                                FlagsOf(Menu, Action, IsHot));
}

void TyPopupMenuItem::Paint(QPainter *Canvas, const QMenu *Menu, const QAction *Action, const QRect &Rect, bool IsHot) {
    // The painter belongs to the caller; save and restore keep the menu's font and whatever the
    // renderer changes from reaching the next item.
    Canvas->save();
    Canvas->setFont(Menu->font());
    QString Caption, Shortcut;
    Texts(Action, Caption, Shortcut);
    PopupMenuItemRenderer()->Draw(Canvas, Rect, PopupImageList(Menu, Action), ImageIndexOf(Action), Caption, Shortcut,
                                  FlagsOf(Menu, Action, IsHot), ColorGroupOf(Menu));
    Canvas->restore();
}
