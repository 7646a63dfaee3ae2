/*
 * Converts keyboard shortcuts between a packed number, text, Qt modifiers and Qt key sequences,
 * and provides a field that records one from the keys pressed. The packed form holds the virtual
 * key in its low byte and the modifiers as separate bits, and 0 means no shortcut. KeyText is the
 * one source of key names: writing calls it once, reading tries it on every key code until the
 * name matches. The field keeps a key and its modifiers apart and uses the same conversions for
 * its caption.
 */
#include "Controls/ShortCut_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Controls/KeyCodes_y.h"

#include <QHash>

namespace {

const ResourceString SmkcBkSp("ShortCut_y", "BkSp");
const ResourceString SmkcTab("ShortCut_y", "Tab");
const ResourceString SmkcEnter("ShortCut_y", "Enter");
const ResourceString SmkcEsc("ShortCut_y", "Esc");
const ResourceString SmkcSpace("ShortCut_y", "Space");
const ResourceString SmkcPgUp("ShortCut_y", "PgUp");
const ResourceString SmkcPgDn("ShortCut_y", "PgDn");
const ResourceString SmkcEnd("ShortCut_y", "End");
const ResourceString SmkcHome("ShortCut_y", "Home");
const ResourceString SmkcLeft("ShortCut_y", "Left");
const ResourceString SmkcUp("ShortCut_y", "Up");
const ResourceString SmkcRight("ShortCut_y", "Right");
const ResourceString SmkcDown("ShortCut_y", "Down");
const ResourceString SmkcIns("ShortCut_y", "Ins");
const ResourceString SmkcDel("ShortCut_y", "Del");
// The modifier names include their plus sign, so they can be joined and stripped as whole
// prefixes.
const ResourceString SmkcShift("ShortCut_y", "Shift+");
const ResourceString SmkcCtrl("ShortCut_y", "Ctrl+");
const ResourceString SmkcAlt("ShortCut_y", "Alt+");
const ResourceString SShortcutInstruction("ShortCut_y",
                                          "To create a shortcut, press and hold down CTRL+SHIFT and any other key");

// Returns null for a key without a translatable name, which sends KeyText on to its other rules.
const ResourceString *NamedKey(uint16_t Key) {
    switch (Key) {
    case VK_BACK:
        return &SmkcBkSp;
    case VK_TAB:
        return &SmkcTab;
    case VK_RETURN:
        return &SmkcEnter;
    case VK_ESCAPE:
        return &SmkcEsc;
    case VK_SPACE:
        return &SmkcSpace;
    case VK_PRIOR:
        return &SmkcPgUp;
    case VK_NEXT:
        return &SmkcPgDn;
    case VK_END:
        return &SmkcEnd;
    case VK_HOME:
        return &SmkcHome;
    case VK_LEFT:
        return &SmkcLeft;
    case VK_UP:
        return &SmkcUp;
    case VK_RIGHT:
        return &SmkcRight;
    case VK_DOWN:
        return &SmkcDown;
    case VK_INSERT:
        return &SmkcIns;
    case VK_DELETE:
        return &SmkcDel;
    default:
        return nullptr;
    }
}

// The keys without a character of their own, as the desktop names them: the
// first Qt key that maps to each virtual key (keypad operators get the
// keypad's name), and the punctuation keys by what they type unshifted on a
// US keyboard.
const QHash<uint16_t, QString> &SystemKeyNames() {
    // Built once on first use, so later lookups do not go through the Qt keys again.
    static const QHash<uint16_t, QString> Names = [] {
        QHash<uint16_t, QString> Result;
        for (int Key = Qt::Key_Escape; Key <= Qt::Key_Direction_R; ++Key) {
            const uint16_t VK = VirtualKeyOf(Key, Qt::NoModifier);
            if (VK && !Result.contains(VK))
                Result.insert(VK, QKeySequence(Key).toString(QKeySequence::NativeText));
        }
        // A second range of Qt keys; a virtual key already named by the first range keeps that
        // name.
        for (int Key = Qt::Key_Back; Key <= Qt::Key_LaunchF; ++Key) {
            const uint16_t VK = VirtualKeyOf(Key, Qt::NoModifier);
            if (VK && !Result.contains(VK))
                Result.insert(VK, QKeySequence(Key).toString(QKeySequence::NativeText));
        }
        // Unlike the ranges above, these entries and the punctuation below replace a name that is
        // already there.
        for (const char Op : {'*', '+', '-', '.', '/'}) {
            const uint16_t VK = VirtualKeyOf(Op, Qt::KeypadModifier);
            if (VK)
                Result.insert(VK, QStringLiteral("Num ") + QChar(Op));
        }
        const struct {
            uint16_t VK;
            char Text;
        } Oem[] = {{VK_OEM_1, ';'},      {VK_OEM_PLUS, '='}, {VK_OEM_COMMA, ','}, {VK_OEM_MINUS, '-'},
                   {VK_OEM_PERIOD, '.'}, {VK_OEM_2, '/'},    {VK_OEM_3, '`'},     {VK_OEM_4, '['},
                   {VK_OEM_5, '\\'},     {VK_OEM_6, ']'},    {VK_OEM_7, '\''},    {VK_OEM_102, '<'}};
        for (const auto &Entry : Oem)
            Result.insert(Entry.VK, QString(QChar(Entry.Text)));
        return Result;
    }();
    return Names;
}

// The rules go from specific to general, and a key that none of them knows gives an empty text.
// The digits and letters have virtual keys equal to their ASCII codes.
QString KeyText(uint16_t Key) {
    if (const ResourceString *Named = NamedKey(Key))
        return Named->get();
    if ((Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'Z'))
        return QString(QChar(Key));
    // A keypad digit reads like the digit in the main row, so reading such a text back gives the
    // main row's key, which has the lower code.
    if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD0 + 9)
        return QString(QChar('0' + (Key - VK_NUMPAD0)));
    // The fifth function key is VK_F1 + 4 and gives 4 + 1, so F5.
    if (Key >= VK_F1 && Key <= VK_F24)
        return QStringLiteral("F%1").arg(Key - VK_F1 + 1);
    return SystemKeyNames().value(Key);
}

} // namespace

// Prepending in the order Alt, Shift, Ctrl yields texts such as Ctrl+Shift+Alt+A. A key without a
// name gives an empty text, even if modifiers are set.
QString ShortCutToTextW(TShortCut ShortCut) {
    QString Text = KeyText(ShortCut & 0xFF);
    if (Text.isEmpty())
        return Text;
    if (ShortCut & scAlt)
        Text.prepend(SmkcAlt.get());
    if (ShortCut & scShift)
        Text.prepend(SmkcShift.get());
    if (ShortCut & scCtrl)
        Text.prepend(SmkcCtrl.get());
    return Text;
}

TShortCut TextToShortCut(const QString &Text) {
    // Shortcut texts kept in settings files are written with the built-in
    // names: both those and the interface language's are read.
    TShortCut Shift = 0;
    QString Rest = Text;
    // Repeats until a pass strips nothing, so the prefixes may come in any order: Alt+Ctrl+S loses
    // Alt+ in the first pass and Ctrl+ in the second. Each modifier is taken once, which also ends
    // the loop; a repeated one stays in Rest and then matches no key.
    for (bool Found = true; Found;) {
        Found = false;
        for (const auto &[Prefix, Bit] : {std::pair<const ResourceString *, TShortCut>{&SmkcCtrl, scCtrl},
                                          {&SmkcShift, scShift},
                                          {&SmkcAlt, scAlt}})
            for (const QString &Name : {Prefix->get(), Prefix->getBuiltIn()})
                // A lone "+" key stays the key.
                if (!(Shift & Bit) && Rest.size() > Name.size() && Rest.startsWith(Name, Qt::CaseInsensitive)) {
                    Shift |= Bit;
                    Rest = Rest.mid(Name.size());
                    Found = true;
                }
    }
    if (Rest.isEmpty())
        return 0;
    // Rest is not empty here, so keys without a name cannot match. The lowest matching code wins.
    for (int Key = 1; Key <= 0xFF; ++Key)
        if (KeyText(uint16_t(Key)).compare(Rest, Qt::CaseInsensitive) == 0)
            return TShortCut(Key | Shift);
    // Tried second, so a name in the interface language has precedence. Only the named keys have a
    // built-in text that can differ.
    for (int Key = 1; Key <= 0xFF; ++Key)
        if (const ResourceString *Named = NamedKey(uint16_t(Key));
            Named && Named->getBuiltIn().compare(Rest, Qt::CaseInsensitive) == 0)
            return TShortCut(Key | Shift);
    // An unknown key name gives no shortcut at all, even when modifiers were read.
    return 0;
}

// Only the low byte of Key is kept, so that it cannot run into the modifier bits.
TShortCut ShortCutOf(uint16_t Key, Qt::KeyboardModifiers Keys) {
    TShortCut Result = Key & 0xFF;
    if (Keys & Qt::ShiftModifier)
        Result |= scShift;
    if (Keys & Qt::ControlModifier)
        Result |= scCtrl;
    if (Keys & Qt::AltModifier)
        Result |= scAlt;
    return Result;
}

// The reverse of ShortCutOf; both outputs are overwritten, and 0 gives no key and no modifiers.
void ShortCutToKey(TShortCut ShortCut, uint16_t &Key, Qt::KeyboardModifiers &Keys) {
    Key = ShortCut & 0xFF;
    Keys = {};
    if (ShortCut & scShift)
        Keys |= Qt::ShiftModifier;
    if (ShortCut & scCtrl)
        Keys |= Qt::ControlModifier;
    if (ShortCut & scAlt)
        Keys |= Qt::AltModifier;
}

TShortCut ShortCutOfKeySequence(const QKeySequence &Sequence) {
    if (Sequence.isEmpty())
        return 0;
    // Only the first combination counts: Ctrl+K, Ctrl+C becomes Ctrl+K.
    const QKeyCombination Combination = Sequence[0];
    const uint16_t Key = VirtualKeyOf(Combination.key(), Combination.keyboardModifiers());
    // Without a virtual key the result is 0, not a shortcut made of modifiers alone.
    return Key ? ShortCutOf(Key, Combination.keyboardModifiers()) : 0;
}

QString ActionClientShortCutText(const QKeySequence &Sequence) {
    return ShortCutToTextW(ShortCutOfKeySequence(Sequence));
}

TShortcutW::TShortcutW(QWidget *Owner) : TWinControlW(Owner) {
    // Focus by click and by tab, as the field records keys only while it receives them.
    setFocusPolicy(Qt::StrongFocus);
    setBorderStyle(TBorderStyle::bsSingle);
}

// Until a key completes the shortcut, the held modifiers are shown, such as Ctrl+Shift+. If that
// leaves no text, the instruction appears in brackets.
QString TShortcutW::getCaptionW() {
    QString Text;
    if (_CharCode)
        Text = ShortCutToTextW(ShortCutOf(_CharCode, _Keys));
    else {
        if (_Keys & Qt::ControlModifier)
            Text += SmkcCtrl.get();
        if (_Keys & Qt::ShiftModifier)
            Text += SmkcShift.get();
    }
    if (Text.isEmpty())
        Text = QLatin1Char('(') + SShortcutInstruction.get() + QLatin1Char(')');
    return Text;
}

// A text that is no shortcut empties the field. OnChange is not called, as it reports key events
// only.
void TShortcutW::setCaptionW(const QString &Value) {
    ShortCutToKey(TextToShortCut(Value), _CharCode, _Keys);
    update();
}

Ref<IyThemeRendererThemeDetails> TShortcutW::getNCThemeDetails() {
    // The edit border without scroll bars: focused, normal or disabled.
    constexpr int EP_EDITBORDER_NOSCROLL = 6, EPSN_NORMAL = 1, EPSN_FOCUSED = 3, EPSN_DISABLED = 4;
    // Disabled is tested first, so it outranks focus.
    const int State = !isEnabled() ? EPSN_DISABLED : hasFocus() ? EPSN_FOCUSED : EPSN_NORMAL;
    return ThemeRenderer()->GetDetails(TyThemedElement::teEdit, EP_EDITBORDER_NOSCROLL, State);
}

// Drops a completed shortcut only; modifiers held without a key stay, so that pressing Ctrl and
// then Shift adds up to both.
void TShortcutW::ClearCapture() {
    if (_CharCode) {
        _CharCode = 0;
        _Keys = {};
    }
}

void TShortcutW::Changed() {
    update();
    if (OnChange)
        OnChange(this);
}

// Pressing Ctrl, Shift and K first stores Ctrl, then Ctrl and Shift, and then K with the modifiers
// of that event. The next modifier pressed starts over through ClearCapture.
void TShortcutW::KeyDownEvent(uint16_t CharCode, Qt::KeyboardModifiers Keys) {
    if (!isEnabled())
        return;
    // Other modifiers, such as the keypad's, would otherwise make a plain key look like a
    // combination.
    Keys &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    switch (CharCode) {
    case VK_SHIFT:
        ClearCapture();
        _Keys |= Qt::ShiftModifier;
        break;
    case VK_CONTROL:
        ClearCapture();
        _Keys |= Qt::ControlModifier;
        break;
    case VK_MENU:
        // Alt alone is never recorded.
        ClearCapture();
        break;
    default:
        // A key alone is not recorded; it empties the field. Alt counts here, so Alt with a key is
        // kept although Alt alone is not.
        if (Keys) {
            _CharCode = CharCode;
            _Keys = Keys;
        } else {
            _CharCode = 0;
            _Keys = {};
        }
        break;
    }
    Changed();
}

void TShortcutW::KeyUpEvent(uint16_t CharCode, Qt::KeyboardModifiers) {
    if (!isEnabled())
        return;
    // Once a key is recorded, releasing the modifiers must not take them out of the shortcut.
    if (!_CharCode) {
        if (CharCode == VK_SHIFT)
            _Keys &= ~Qt::ShiftModifier;
        else if (CharCode == VK_CONTROL)
            _Keys &= ~Qt::ControlModifier;
    }
    // Runs for every key released while enabled, so OnChange can come without a new value.
    Changed();
}

void TShortcutW::PaintBGEvent() {
    const TColor Color = hasFocus()    ? SystemColor(COLOR_HIGHLIGHT)
                         : isEnabled() ? SystemColor(COLOR_WINDOW)
                                       : clBtnFace;
    const Ref<IxCanvas> Canvas = getCanvas();
    Canvas->getBrush()->setColor(Color);
    // The pen gets the brush's colour so that the rectangle shows no outline.
    Canvas->getPen()->setColor(Color);
    Canvas->DrawRect(TyRect{0, 0, width(), height()});
}

void TShortcutW::PaintFGEvent() {
    // A disabled field shows its background without any text.
    if (!isEnabled())
        return;
    const Ref<IxCanvas> Canvas = getCanvas();
    Canvas->getFont()->setColor(hasFocus() ? SystemColor(COLOR_HIGHLIGHTTEXT) : getNormalTextColor());
    const QString Text = getCaptionW();
    Canvas->DrawText(TyRect{0, 0, width(), height()}, Text.constData(), int32_t(Text.size()));
}
