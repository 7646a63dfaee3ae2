/*
 * Implements the button controls on a shared base, together with the application-wide key filter
 * that drives them from the keyboard. Mouse, Space, accelerators, Enter and Escape all end in the
 * virtual Click, which runs the linked action or OnClick; push buttons, check boxes and radio
 * buttons do their own work first. The input handlers only change _Down and _Captured and ask for
 * a repaint, and getPressed and getHot turn these into the face that PaintFGEvent draws through
 * the style. Push buttons also watch the application's focus, so that the default face and the
 * button Enter presses stay the same one.
 */
#include "Controls/ButtonsW_y.h"

#include "Drawing/ThemeColors_y.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {

// Keypad Enter arrives with Qt::KeypadModifier, which is left out here so that it still counts as
// a key without modifiers.
constexpr Qt::KeyboardModifiers ButtonModifierMask = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                                     Qt::MetaModifier;

// The character an accelerator key stands for: a letter or digit by its
// key, whatever Shift or Caps Lock made of the text; others by the text.
QChar AcceleratorCharOf(const QKeyEvent &Key) {
    const int K = Key.key();
    // Qt's codes for these keys equal the Latin character codes, so Key_A (0x41) becomes 'A' and
    // then 'a'.
    if ((K >= Qt::Key_A && K <= Qt::Key_Z) || (K >= Qt::Key_0 && K <= Qt::Key_9))
        return QChar(K).toLower();
    const QString Text = Key.text();
    // A null QChar means the key stands for no character: its text is empty, longer than one code
    // unit, or a control character. The filter then lets the key pass.
    return Text.size() == 1 && Text[0].isPrint() ? Text[0] : QChar();
}

// Sits on the application object, so it sees a key press before the widget does. Returning true
// consumes the press; returning false lets it go on to its normal receiver.
class TyDialogKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override {
        if (Event->type() != QEvent::KeyPress)
            return false;
        // Qt also delivers the press to the QWindow, which is no QWidget and is skipped here.
        auto *Target = qobject_cast<QWidget *>(Watched);
        if (!Target)
            return false;
        // Once per key: at the focus widget, or, in a window without one,
        // where it was sent.
        QWidget *Focus = QApplication::focusWidget();
        // A press that a widget ignores is sent on to its parent and passes this filter again.
        // Without this test one key could be tried, and answered, more than once.
        if (Focus && Focus->window() == Target->window() && Focus != Target)
            return false;
        if (!Focus || Focus->window() != Target->window())
            Focus = Target;
        auto *Key = static_cast<QKeyEvent *>(Event);
        const Qt::KeyboardModifiers Mods = Key->modifiers() & ButtonModifierMask;
        QWidget *Window = Target->window();
        if (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter || Key->key() == Qt::Key_Escape) {
            if (Mods != Qt::NoModifier)
                return false;
            // A control that keeps them (a multi-line editor Return, an
            // edit with an open list both) gets them. Escape stays the way
            // out of a dialog whose editor keeps Return and Tab: only the
            // program's own edits keep it.
            const bool Escape = Key->key() == Qt::Key_Escape;
            if (auto *Control = Escape ? qobject_cast<TWinControlW *>(Focus)
                                       : qobject_cast<TWinControlVirtual *>(Focus);
                Control && Control->getDlgCode() & DLGC_WANTMESSAGE)
                return false;
            const uint16_t Code = Escape ? VK_ESCAPE : VK_RETURN;
            // The search goes through all nested push buttons and stops at the first that accepts.
            // DialogKey refuses when the button cannot take the focus, so a disabled match does
            // not end the search. Return at once after a press: Click can run a handler that
            // destroys controls, and this list holds plain pointers.
            for (TPushButtonW *Button : Window->findChildren<TPushButtonW *>())
                if (Button->isVisibleTo(Window) && Button->DialogKey(Code, Qt::NoModifier))
                    return true;
            return false;
        }
        const bool OnButton = dynamic_cast<TButtonControlW *>(Focus) != nullptr;
        // Shift is ignored, so Alt+Shift+S works like Alt+S. Ctrl+Alt+S fails both tests and stays
        // with the focused control, and a bare S counts only while a button has the focus.
        const Qt::KeyboardModifiers NoShift = Mods & ~Qt::ShiftModifier;
        if (!(NoShift == Qt::AltModifier || (NoShift == Qt::NoModifier && OnButton)))
            return false;
        const QChar Char = AcceleratorCharOf(*Key);
        if (Char.isNull())
            return false;
        // TyDialogCharControl is no QObject, so findChildren cannot look for it and each child
        // widget is cast instead. When two controls share a character, the first that answers gets
        // it.
        for (QWidget *Child : Window->findChildren<QWidget *>()) {
            auto *Control = dynamic_cast<TyDialogCharControl *>(Child);
            if (Control && Child->isVisibleTo(Window) && Child->isEnabled() && Control->DialogChar(Char))
                return true;
        }
        return false;
    }
};

QStyleOptionButton ButtonOption(QWidget *Control, const QRect &Rect, bool Disabled, bool Focused, bool Hot,
                                bool Pressed) {
    QStyleOptionButton Option;
    Option.initFrom(Control);
    Option.rect = Rect;
    // initFrom has filled in palette, font metrics and direction, but also state flags read from
    // the widget. They are cleared so that the state follows the arguments alone, such as a check
    // box passing its own idea of hot and pressed.
    Option.state = QStyle::State_None;
    if (!Disabled)
        Option.state |= QStyle::State_Enabled;
    if (Focused)
        Option.state |= QStyle::State_HasFocus;
    if (Hot && !Disabled)
        Option.state |= QStyle::State_MouseOver;
    // A disabled button is drawn raised even if it is still marked as pressed.
    Option.state |= Pressed && !Disabled ? QStyle::State_Sunken : QStyle::State_Raised;
    return Option;
}

// The width of a "0" is the unit for the gaps and margins, so they grow with the font.
int32_t ZeroWidthOf(const QFontMetrics &Metrics) { return Metrics.horizontalAdvance(u'0'); }

} // namespace

void InstallDialogKeys() {
    static bool Installed = false;
    // Without an application object the flag stays unset, so a later call can still install the
    // filter.
    if (Installed || !qApp)
        return;
    Installed = true;
    // The application object owns the filter and deletes it.
    qApp->installEventFilter(new TyDialogKeys(qApp));
}

// A parent of the program's own kind reports its colour itself; for other parents the palette's
// window colour stands in. A top-level control has no parent and uses its own palette. The cast is
// there because getColor is not const.
TColor ParentColorOf(const QWidget *Control) {
    const QWidget *Parent = Control ? Control->parentWidget() : nullptr;
    if (auto *Virtual = qobject_cast<const TWinControlVirtual *>(Parent))
        return const_cast<TWinControlVirtual *>(Virtual)->getColor();
    return FromQColor((Parent ? Parent : Control)->palette().color(QPalette::Window));
}

void CalcPushButtonLayout(const QRect &Rect, int32_t ImageIndex, const TCustomImageListW *Images, QSize TextSize,
                          int32_t ZeroWidth, QRect &ImageRect, QRect &TextRect) {
    // QRect::right and bottom name the last pixel inside, so one is added to get exclusive edges
    // for the arithmetic below.
    const int32_t L = Rect.left(), T = Rect.top(), R = Rect.right() + 1, B = Rect.bottom() + 1;
    if (ImageIndex != -1 && Images && TextSize.width() != 0 && TextSize.height() != 0) {
        const int32_t IW = Images->getWidth(), IH = Images->getHeight();
        // Image, gap and text are centred as one block. In a 100 by 30 rectangle with a 16 by 16
        // image, a 40 by 14 text and ZeroWidth 7, the gap is 3, the image starts at (100 - 16 - 3
        // - 40) / 2 = 20 and the text at (100 + 16 + 3 - 40) / 2 = 39, just 3 after the image's
        // end at 36.
        const int32_t IL = L + (R - L - IW - ZeroWidth / 2 - TextSize.width()) / 2;
        const int32_t IT = T + (B - T - IH) / 2;
        ImageRect = QRect(IL, IT, IW, IH);
        const int32_t TL = L + (R + IW + ZeroWidth / 2 - L - TextSize.width()) / 2;
        TextRect = QRect(TL, T + (B - T - TextSize.height()) / 2, TextSize.width(), TextSize.height());
        return;
    }
    // Image and text are each centred on their own here. The image rectangle is filled in even
    // when ImageIndex is -1, so a caller must check the index before drawing.
    if (Images)
        ImageRect = QRect(L + (R - L - Images->getWidth()) / 2, T + (B - T - Images->getHeight()) / 2,
                          Images->getWidth(), Images->getHeight());
    else
        ImageRect = QRect(L, T, 0, 0);
    TextRect = QRect(L + (R - L - TextSize.width()) / 2, T + (B - T - TextSize.height()) / 2, TextSize.width(),
                     TextSize.height());
}

// ---------------------------------------------------------------------------
// The button base

TButtonControlW::TButtonControlW(QWidget *Owner) : TWinControlW(Owner) {
    InstallControlsAccessible();
    FollowThemePalette(this);
    InstallDialogKeys();
    setColor(clBtnFace);
}

// The rectangle test alone would also hold where another widget covers the button; underMouse
// rules that out.
bool TButtonControlW::getHot() { return rect().contains(mapFromGlobal(QCursor::pos())) && underMouse(); }

// While the mouse is held, dragging off the button raises the face and dragging back sinks it
// again, because _Captured stays set and each move repaints. _Down sinks it wherever the cursor
// is.
bool TButtonControlW::getPressed() { return _Down || (_Captured && getHot()); }

void TButtonControlW::setCaptionW(const QString &Value) {
    _CaptionW = Value;
    // CalcLayout is virtual: check boxes and radio buttons may widen here. updateGeometry then
    // tells a surrounding layout that the size hint has changed.
    CalcLayout();
    updateGeometry();
    update();
}

void TButtonControlW::Click() {
    // A linked action replaces OnClick; the two never both run. _Action is a QPointer, so once the
    // action is destroyed clicks go to OnClick again.
    if (_Action) {
        _Action->Execute();
        return;
    }
    if (OnClick)
        OnClick(this);
}

void TButtonControlW::setAction(TActionW *Action) {
    // The old action is cut off first, or its later changes would still reach this button. Passing
    // null only unlinks: caption, hint and states stay as the last action left them.
    if (_Action)
        disconnect(_Action, nullptr, this, nullptr);
    _Action = Action;
    if (!_Action)
        return;
    connect(_Action, &QAction::changed, this, [this] { ActionChange(); });
    ActionChange();
}

void TButtonControlW::ActionChange() {
    if (!_Action)
        return;
    setCaptionW(_Action->getCaptionW());
    setEnabled(_Action->isEnabled());
    setToolTip(_Action->getHintW());
    setVisible(_Action->isVisible());
}

bool TButtonControlW::DialogChar(QChar Char) {
    // The same test as the menus': case does not count, so Caps Lock
    // leaves the accelerators working.
    if (!MatchesAccelerator(Char, getCaptionW()) || !CanFocus())
        return false;
    Click();
    return true;
}

void TButtonControlW::KeyDownEvent(uint16_t CharCode, Qt::KeyboardModifiers) {
    // Space only sinks the face; the click waits for the release in KeyUpEvent. Repeated presses
    // of a held key just set _Down again.
    if (CharCode != VK_SPACE || !hasFocus())
        return;
    _Down = true;
    update();
}

void TButtonControlW::KeyUpEvent(uint16_t CharCode, Qt::KeyboardModifiers) {
    // Without _Down, the press went to another control and its release must not click this one.
    if (CharCode != VK_SPACE || !_Down)
        return;
    _Down = false;
    update();
    if (hasFocus())
        Click();
}

void TButtonControlW::keyReleaseEvent(QKeyEvent *Event) {
    // The releases X sends while a key repeats are no releases.
    if (Event->isAutoRepeat()) {
        // Accepting the event keeps the repeat from travelling on to the parent.
        Event->accept();
        return;
    }
    TWinControlW::keyReleaseEvent(Event);
}

void TButtonControlW::showEvent(QShowEvent *Event) {
    TWinControlW::showEvent(Event);
    // Measures again with the font and style the control is shown with, which may differ from
    // those in force when the caption was set.
    CalcLayout();
}

void TButtonControlW::LeftButtonDownEvent(int32_t, int32_t, Qt::KeyboardModifiers) {
    // A button that cannot take the focus (the speed button) is pressed
    // without it.
    if (CanFocus())
        SetFocus();
    _Captured = true;
    update();
}

// Qt sends a double click in place of the second press. It has to capture just as a press does, or
// the second of two quick clicks would be lost.
void TButtonControlW::LeftButtonDoubleClickEvent() {
    if (CanFocus())
        SetFocus();
    _Captured = true;
    update();
}

void TButtonControlW::LeftButtonUpEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers) {
    // Releasing outside the button cancels the click, and so does a release without a press here.
    const bool Over = _Captured && rect().contains(X, Y);
    // The state is cleared before Click, so a handler that opens a dialog does not leave the
    // button looking held.
    _Captured = false;
    update();
    if (Over)
        Click();
}

void TButtonControlW::CommandEvent(uint16_t NotifyCode) {
    if (NotifyCode == 0)
        Click();
}

// Fills with the parent's colour, not the button's own, so that whatever the style leaves
// uncovered around the face blends into the parent.
void TButtonControlW::PaintBGEvent() {
    const Ref<IxCanvas> Canvas = getCanvas();
    const TColor Color = ParentColorOf(this);
    Canvas->getBrush()->setColor(Color);
    Canvas->getPen()->setColor(Color);
    Canvas->DrawRect(Canvas->Window2Canvas(TyRect{0, 0, width(), height()}));
}

// ---------------------------------------------------------------------------
// Push button

TPushButtonW::TPushButtonW(QWidget *Owner) : TButtonControlW(Owner) {
    _FocusChanged = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *Now) {
        // Focus moving to another window changes nothing here. A null Now means no widget has the
        // focus, and the _Default button takes the default face back.
        if (!Now || Now->window() == window())
            UpdateDefaulted();
    });
}

// The widget base clears the focus as it is destroyed, which tells every
// listener: by then this is no push button any more, so it stops listening
// first.
TPushButtonW::~TPushButtonW() { disconnect(_FocusChanged); }

void TPushButtonW::UpdateDefaulted() {
    // A focused push button takes Enter; check boxes and radio buttons leave
    // it to the dialog's default button, as every desktop does.
    QWidget *Focus = QApplication::focusWidget();
    const bool OnButton = Focus && Focus->window() == window() && dynamic_cast<TPushButtonW *>(Focus);
    // With OK as the default and a plain Help button, focusing Help makes Help defaulted and OK
    // not; moving on to an edit or a check box gives it back to OK.
    const bool Value = OnButton ? Focus == this : _Default;
    if (Value == _Defaulted)
        return;
    _Defaulted = Value;
    update();
}

void TPushButtonW::setCancel(bool Value) {
    _Cancel = Value;
    update();
}

void TPushButtonW::setDefault(bool Value) {
    _Default = Value;
    // Default is not cleared on other buttons. If two in a window have it, Enter goes to the first
    // one the filter finds that can take the focus.
    UpdateDefaulted();
    update();
}

void TPushButtonW::setImageIndex(int32_t Value) {
    _ImageIndex = Value;
    update();
}

void TPushButtonW::setImages(TCustomImageListW *Value) { FollowImageList(this, _Images, Value); }

void TPushButtonW::Click() {
    // done hides the dialog and sets its result, but exec returns only after this call has
    // unwound, so the action or OnClick still runs. Anything connected to the dialog's finished
    // signal runs before them. A ModalResult of 0 leaves the dialog open.
    if (auto *Dialog = qobject_cast<QDialog *>(window()); Dialog && _ModalResult != 0)
        Dialog->done(_ModalResult);
    TButtonControlW::Click();
}

bool TPushButtonW::DialogKey(uint16_t CharCode, Qt::KeyboardModifiers Keys) {
    if ((Keys & ButtonModifierMask) != Qt::NoModifier)
        return false;
    // Enter tests _Defaulted, not _Default, so it follows the focus. One button may serve both
    // keys.
    if (!((CharCode == VK_ESCAPE && _Cancel) || (CharCode == VK_RETURN && _Defaulted)) || !CanFocus())
        return false;
    Click();
    return true;
}

// Reports the Default property, not the default face that follows the focus.
int32_t TPushButtonW::getDlgCode() { return _Default ? 0x2010 : 0x2020; }

QSize TPushButtonW::sizeHint() const {
    const QFontMetrics Metrics(font());
    const int32_t Text = Metrics.horizontalAdvance(
        CaptionWithoutAccelerator(const_cast<TPushButtonW *>(this)->getCaptionW()));
    // With a "0" 7 wide, a caption of 60 gives 60 + 14 + 8 = 82, while one of 20 gives 42 and is
    // raised to the minimum of 75. The image does not count towards the width.
    return QSize(std::max(75, Text + 2 * ZeroWidthOf(Metrics) + 8), Metrics.height() + 10);
}

namespace {

// The image and caption of a push or speed button, laid out alike.
void PaintButtonFace(QWidget *Button, QPainter *DC, const QString &Caption, TCustomImageListW *Images,
                     int32_t ImageIndex, bool Disabled, int TextFlags) {
    const QFontMetrics Metrics(Button->font());
    // The text is measured without its accelerator mark, which is not drawn as a character. An
    // empty caption gives an invalid size, hence an empty TextRect and no text below.
    const QSize TextSize = Caption.isEmpty()
                               ? QSize()
                               : QSize(Metrics.horizontalAdvance(CaptionWithoutAccelerator(Caption)), Metrics.height());
    QRect ImageRect, TextRect;
    CalcPushButtonLayout(Button->rect(), ImageIndex, Images, TextSize, ZeroWidthOf(Metrics), ImageRect, TextRect);
    if (!ImageRect.isEmpty() && Images && ImageIndex != -1)
        Images->Draw(DC, ImageRect.left(), ImageRect.top(), ImageIndex, !Disabled);
    if (!TextRect.isEmpty()) {
        // Font and pen are restored so that what the caller draws next, such as the focus frame,
        // is not affected.
        DC->save();
        DC->setFont(Button->font());
        DC->setPen(ToQColor(GetPushButtonTextColor(ThemeRenderer()->getDarkMode(), !Disabled)));
        // drawText clips to its rectangle, so two pixels on each side leave room for glyphs that
        // overhang their advance width. The text is centred, so it does not move.
        DC->drawText(TextRect.adjusted(-2, 0, 2, 0), TextFlags, Caption);
        DC->restore();
    }
}

} // namespace

void TPushButtonW::PaintFGEvent() {
    QPainter *DC = getCanvas()->getDC();
    if (!DC)
        return;
    const bool Disabled = !isEnabled();
    const bool Focused = hasFocus();
    QStyleOptionButton Option = ButtonOption(this, rect(), Disabled, Focused, getHot(), getPressed());
    if (_Defaulted)
        Option.features |= QStyleOptionButton::DefaultButton;
    // CE_PushButtonBevel draws only the face. Caption, image and focus frame follow on top of it,
    // in that order.
    style()->drawControl(QStyle::CE_PushButtonBevel, &Option, DC, this);
    const TyUIStates Cues = getUIStates();
    PaintButtonFace(this, DC, getCaptionW(), _Images, _ImageIndex, Disabled,
                    Qt::AlignCenter |
                        (Cues & TyUIState::usHideAccelerators ? Qt::TextHideMnemonic : Qt::TextShowMnemonic));
    if (Focused && !(Cues & TyUIState::usHideFocus)) {
        QStyleOptionFocusRect Focus;
        Focus.initFrom(this);
        Focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &Focus, DC, this);
    }
}

// ---------------------------------------------------------------------------
// Check box and radio button

TCheckButtonW::TCheckButtonW(QWidget *Owner) : TButtonControlW(Owner) {}

void TCheckButtonW::setChecked(bool Value) {
    // Setting the state from code only repaints; OnClick runs from Click alone.
    if (Value == _Checked)
        return;
    _Checked = Value;
    update();
}

void TCheckButtonW::CalcCheckButtonLayout(const QRect &Rect, QRect &GlyphRect, QRect &TextRect,
                                          QRect &FocusRect) const {
    QStyle *Style = style();
    const QSize Glyph(
        Style->pixelMetric(IsRadio() ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, this),
        Style->pixelMetric(IsRadio() ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, nullptr,
                           this));
    // Only Rect's height is used, and positions count from 0. With height 20, a 13 by 13 glyph, a
    // "0" 7 wide and a 50 by 16 caption, the glyph is at (0, 3), the caption at 13 + 3 = 16, and
    // after growing by one pixel each way the text rectangle runs from 15 to 66.
    const int32_t H = Rect.height();
    GlyphRect = QRect(0, (H - Glyph.height()) / 2, Glyph.width(), Glyph.height());
    const QFontMetrics Metrics(font());
    const QString Caption = CaptionWithoutAccelerator(const_cast<TCheckButtonW *>(this)->getCaptionW());
    const int32_t W = Metrics.horizontalAdvance(Caption), T = Metrics.height();
    const int32_t Z = ZeroWidthOf(Metrics);
    TextRect = QRect(GlyphRect.right() + 1 + Z / 2, (H - T) / 2, W, T).adjusted(-1, -1, 1, 1);
    FocusRect = TextRect;
}

void TCheckButtonW::CalcLayout() {
    QRect Glyph, Text, Focus;
    CalcCheckButtonLayout(rect(), Glyph, Text, Focus);
    // right() is the last pixel inside, so a text ending at 66 needs a width of 67. A shorter
    // caption leaves the width alone.
    if (Text.right() + 1 > width())
        resize(Text.right() + 1, height());
}

QSize TCheckButtonW::sizeHint() const {
    QRect Glyph, Text, Focus;
    // The width of 100 has no effect on the result, as the layout reads only the height.
    CalcCheckButtonLayout(QRect(0, 0, 100, QFontMetrics(font()).height() + 4), Glyph, Text, Focus);
    return QSize(Text.right() + 2, std::max(Glyph.height(), Text.height()) + 2);
}

void TCheckButtonW::PaintFGEvent() {
    QPainter *DC = getCanvas()->getDC();
    if (!DC)
        return;
    const bool Disabled = !isEnabled();
    QRect GlyphRect, TextRect, FocusRect;
    CalcCheckButtonLayout(rect(), GlyphRect, TextRect, FocusRect);
    QStyleOptionButton Option = ButtonOption(this, GlyphRect, Disabled, hasFocus(), getHot(), getPressed());
    Option.state |= _Checked ? QStyle::State_On : QStyle::State_Off;
    style()->drawPrimitive(IsRadio() ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &Option, DC,
                           this);
    const TyUIStates Cues = getUIStates();
    DC->save();
    DC->setFont(font());
    DC->setPen(ToQColor(GetCheckBoxTextColor(ThemeRenderer()->getDarkMode(), !Disabled)));
    const int Flags = Qt::AlignCenter | Qt::TextSingleLine |
                      (Cues & TyUIState::usHideAccelerators ? Qt::TextHideMnemonic : Qt::TextShowMnemonic);
    DC->drawText(TextRect, Flags, getCaptionW());
    DC->restore();
    if (hasFocus() && !(Cues & TyUIState::usHideFocus)) {
        QStyleOptionFocusRect Focus;
        Focus.initFrom(this);
        // A control narrower than its caption would otherwise lose the right side of the frame
        // beyond its edge.
        Focus.rect = FocusRect.intersected(rect());
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &Focus, DC, this);
    }
}

void TCheckBoxW::Click() {
    // The state changes before the base runs the action or OnClick, so a handler reads the new
    // value.
    setChecked(!getChecked());
    TButtonControlW::Click();
}

void TRadioButtonW::setChecked(bool Value) {
    TCheckButtonW::setChecked(Value);
    // Clearing the siblings calls their setChecked with false, which skips this step, so the calls
    // do not go round in circles.
    if (Value)
        UncheckOtherRadioButtons(this);
}

void TRadioButtonW::Click() {
    // Clicking a button that is already checked keeps it checked but still runs the action or
    // OnClick.
    setChecked(true);
    TButtonControlW::Click();
}

void UncheckOtherRadioButtons(TRadioButtonW *Button) {
    QWidget *Parent = Button->parentWidget();
    if (!Parent)
        return;
    // Only direct children count, so radio buttons in two group boxes form two independent groups.
    // This walks the parent's live child list: setChecked must not add, remove or reparent
    // siblings.
    for (QObject *Child : Parent->children()) {
        auto *Other = qobject_cast<TRadioButtonW *>(Child);
        if (Other && Other != Button && Other->getChecked()) {
            try {
                Other->setChecked(false);
            } catch (...) {
                // One sibling that fails leaves the others to be cleared.
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Speed button

TSpeedButtonW::TSpeedButtonW(QWidget *Owner) : TButtonControlW(Owner) { setFocusPolicy(Qt::NoFocus); }

void TSpeedButtonW::setDown(bool Value) {
    _Down = Value;
    update();
}

void TSpeedButtonW::setImageIndex(int32_t Value) {
    _ImageIndex = Value;
    update();
}

void TSpeedButtonW::setImages(TCustomImageListW *Value) { FollowImageList(this, _Images, Value); }

void TSpeedButtonW::LeftButtonUpEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) {
    // Set before the base call, which clears _Captured and runs Click. A click leaves the button
    // down, and since the handler runs afterwards its own setDown(false) holds. Releasing outside
    // raises the button.
    _Down = _Captured && rect().contains(X, Y);
    TButtonControlW::LeftButtonUpEvent(X, Y, Keys);
}

void TSpeedButtonW::PaintFGEvent() {
    QPainter *DC = getCanvas()->getDC();
    if (!DC)
        return;
    const bool Disabled = !isEnabled();
    // Focus is passed as false and the accelerator mark is hidden below, since this button takes
    // no focus and its DialogChar answers no character.
    const QStyleOptionButton Option = ButtonOption(this, rect(), Disabled, false, getHot(), getPressed());
    style()->drawControl(QStyle::CE_PushButtonBevel, &Option, DC, this);
    PaintButtonFace(this, DC, getCaptionW(), _Images, _ImageIndex, Disabled, Qt::AlignCenter | Qt::TextHideMnemonic);
}
