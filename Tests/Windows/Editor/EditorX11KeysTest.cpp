// The editor's keys as the X server delivers them through Qt: each row of
// the key table reached by a real key event, with the virtual-key codes the
// key-down events get, the commands they map to and the text after them;
// Ctrl for hyperlinks; the window's shortcuts around the editor; and the
// input method's view of the caret.
#include "EditorFixture.h"
#include "Windows/Editor/EditorCMDInterpreterAC_xT.h"
#include "Windows/Editor/EditorCMDInterpreterCC_xT.h"
#include "Windows/Editor/EditorCMDInterpreterED_xT.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QtCore/qtestsupport_core.h>

#include <deque>
#include <string_view>

// The entry through which Qt's own test library lets the shortcut map see a
// key before the focused widget gets it.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject *o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString &text = QString(), bool autorep = false, ushort count = 1);

// Qt lets this class mark an event as the window system's own; such an event
// goes to notify() directly, since sendEvent() takes the mark away.
class QSpontaneKeyEvent {
public:
    // QEvent declares a class of exactly this name as its friend, which opens the private setter.
    // Renaming the class or moving it into a namespace would stop this from compiling.
    static void setSpontaneous(QEvent *Event) { Event->setSpontaneous(); }
};

namespace {

using namespace std::literals;
using C = TxEditorCommand;

// Qt names the keys of characters it has no name for by their code.
constexpr int cKeyEuro = 0x20AC;
// Xlib's headers define None as a macro, so including them in this file would break this name.
constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers Alt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers Keypad = Qt::KeypadModifier;

// A key as X11 reports it: key, modifiers, attached text, X key code, keysym.
struct TyX11Key {
    int Key;
    Qt::KeyboardModifiers Modifiers;
    // A view, not a copy: it must refer to a literal or to static storage, since the keys are
    // returned by value and kept in tables.
    std::u16string_view Text;
    // Tells the physical key, whatever character it yields: Tab and Backtab share 23, and the
    // keypad's decimal and Delete share 91.
    uint32_t ScanCode;
    uint32_t Keysym;
};

// X11 attaches a control character even to keys that type nothing. The editor must act on the key
// and not insert this text.
const TyX11Key kDelete{Qt::Key_Delete, None, u"\x7f", 119, 0xffff};
const TyX11Key kShiftDelete{Qt::Key_Delete, Shift, u"\x7f", 119, 0xffff};
const TyX11Key kBackspaceX11{Qt::Key_Backspace, None, u"\b", 22, 0xff08};
const TyX11Key kCtrlBackspace{Qt::Key_Backspace, Ctrl, u"\b", 22, 0xff08};
const TyX11Key kTab{Qt::Key_Tab, None, u"\t", 23, 0xff09};
// Shift+Tab comes as a key of its own with its own keysym, not as Tab with Shift, yet the table
// expects the same virtual-key code for both.
const TyX11Key kBacktab{Qt::Key_Backtab, Shift, u"", 23, 0xfe20};
const TyX11Key kReturnX11{Qt::Key_Return, None, u"\r", 36, 0xff0d};
// The keypad's Enter differs from Return in key, modifier, key code and keysym; both are expected
// to arrive as VK_RETURN.
const TyX11Key kKeypadEnter{Qt::Key_Enter, Keypad, u"\r", 104, 0xff8d};
const TyX11Key kEscape{Qt::Key_Escape, None, u"\x1b", 9, 0xff1b};
const TyX11Key kInsert{Qt::Key_Insert, None, u"", 118, 0xff63};
const TyX11Key kXX11{Qt::Key_X, None, u"x", 53, 0x78};
// The sv suffix keeps the null character as a text of length 1. A view made from the bare literal
// would stop at that character and be empty.
const TyX11Key kCtrlSpace{Qt::Key_Space, Ctrl, u"\0"sv, 65, 0x20};
const TyX11Key kCtrlQ{Qt::Key_Q, Ctrl, u"\x11", 24, 0x71};

// Navigation keys carry no text, so only the key, its modifiers and its two native codes vary.
TyX11Key Nav(int Key, Qt::KeyboardModifiers Modifiers, uint32_t ScanCode, uint32_t Keysym) {
    return {Key, Modifiers, u"", ScanCode, Keysym};
}
TyX11Key Home(Qt::KeyboardModifiers M = None) { return Nav(Qt::Key_Home, M, 110, 0xff50); }
TyX11Key Left(Qt::KeyboardModifiers M = None) { return Nav(Qt::Key_Left, M, 113, 0xff51); }
TyX11Key Up(Qt::KeyboardModifiers M = None) { return Nav(Qt::Key_Up, M, 111, 0xff52); }
TyX11Key Right(Qt::KeyboardModifiers M = None) { return Nav(Qt::Key_Right, M, 114, 0xff53); }
TyX11Key Down(Qt::KeyboardModifiers M = None) { return Nav(Qt::Key_Down, M, 116, 0xff54); }
TyX11Key PageUp() { return Nav(Qt::Key_PageUp, None, 112, 0xff55); }
TyX11Key PageDown() { return Nav(Qt::Key_PageDown, None, 117, 0xff56); }
TyX11Key End(Qt::KeyboardModifiers M = None) { return Nav(Qt::Key_End, M, 115, 0xff57); }

// Ctrl (and more) with a letter: X11 attaches the letter's control code.
TyX11Key CtrlLetter(char Letter, uint32_t ScanCode, Qt::KeyboardModifiers More = None) {
    // Holds 26 control codes and the terminator. It is static because the returned key keeps a
    // view into it after the function has ended.
    static const char16_t codes[27] = u"\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10"
                                      u"\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a";
    // Letter must be an upper-case 'A' to 'Z', or the index leaves the table. For 'C' the index is
    // 2, which gives Qt::Key_C, the text \x03 and the keysym 0x63.
    const int index = Letter - 'A';
    // The keysym stays that of the lower-case letter even when More holds Shift.
    return {Qt::Key_A + index, Ctrl | More, std::u16string_view(codes + index, 1), ScanCode, uint32_t(0x61 + index)};
}

// Sends a key the way Qt's X11 back end delivers it: the modifier keys go
// down first, each reporting itself held, then the key's press and release,
// then the modifier keys come up, each reporting itself up.
void SendX11(QWidget *Window, const TyX11Key &K) {
    struct Modifier {
        Qt::KeyboardModifier Flag;
        int Key;
        uint32_t ScanCode, Keysym;
    };
    // The order here decides the order of the recorded codes: Ctrl+Shift+Z is expected as
    // VK_SHIFT, VK_CONTROL, 'Z'. The keypad and group-switch flags have no entry, so they travel
    // on the key itself without a press of their own.
    static const Modifier modifiers[] = {{Qt::ShiftModifier, Qt::Key_Shift, 50, 0xffe1},
                                         {Qt::ControlModifier, Qt::Key_Control, 37, 0xffe3},
                                         {Qt::AltModifier, Qt::Key_Alt, 64, 0xffe9}};
    auto send = [Window](QEvent::Type Type, int Key, Qt::KeyboardModifiers M, uint32_t Code, uint32_t Sym,
                         std::u16string_view Text) {
        // The text is copied by length, so the null character of Ctrl+Space survives. The event
        // can live on the stack because sendEvent returns only after it has been handled.
        QKeyEvent e(Type, Key, M, Code, Sym, 0, QStringView(Text).toString());
        QApplication::sendEvent(Window, &e);
    };
    Qt::KeyboardModifiers held;
    for (const Modifier &m : modifiers)
        if (K.Modifiers & m.Flag) {
            // The flag is added before the send, so a modifier's press already reports itself: for
            // Ctrl+Alt+E the presses carry Ctrl, then Ctrl and Alt.
            held |= m.Flag;
            send(QEvent::KeyPress, m.Key, held, m.ScanCode, m.Keysym, u"");
        }
    send(QEvent::KeyPress, K.Key, K.Modifiers, K.ScanCode, K.Keysym, K.Text);
    send(QEvent::KeyRelease, K.Key, K.Modifiers, K.ScanCode, K.Keysym, K.Text);
    // Modifiers come up in the reverse of the order they went down, so those still held are
    // reported correctly on each release.
    for (auto m = std::rbegin(modifiers); m != std::rend(modifiers); ++m)
        if (K.Modifiers & m->Flag) {
            // Cleared before the send, the opposite of the press: the last release reports no
            // modifier at all.
            held &= ~Qt::KeyboardModifiers(m->Flag);
            send(QEvent::KeyRelease, m->Key, held, m->ScanCode, m->Keysym, u"");
        }
}

// Brings the editor's line ends to a single newline, the form the expected texts are written in.
QString EditorTextX11(TxEditor *E) { return E->getFullText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// Two values stand for a key without a command; rows such as Escape and Ctrl+Q expect an empty
// command list and depend on both being left out.
bool IsCommand(C Command) { return Command != C::cmdNone && Command != C::cmdUnknown; }

// What the key-down and typed-character events of the editor receive.
struct TyKeyRecorder {
    // Both handlers capture this, so the recorder must not be copied or moved, and the editor must
    // get no key after the recorder is gone.
    explicit TyKeyRecorder(TxEditor *E) {
        // The handler asks the editor what the key maps to; that shows the mapping, not that the
        // command ran, which is why the test also compares the text.
        E->OnKeyDown = [this, E](QObject *, uint16_t Code, TShiftState Keys) {
            Codes.push_back(Code);
            // A modifier's own press is kept in Codes but not mapped, so Commands holds what the
            // main key gave.
            if (Code != VK_SHIFT && Code != VK_CONTROL && Code != VK_MENU)
                if (const C c = E->MapKeyDown(Code, Keys)->getCommand(); IsCommand(c))
                    Commands.push_back(c);
        };
        // Typed characters add to the same list as key-downs. A key such as Delete, which carries
        // a text as well, would show up with two commands if both paths mapped it.
        E->OnKeyPress = [this, E](QObject *, QChar Ch, TShiftState Keys) {
            if (const C c = E->MapKeyPress(Ch, Keys)->getCommand(); IsCommand(c))
                Commands.push_back(c);
        };
    }
    void Clear() {
        Codes.clear();
        Commands.clear();
    }
    std::vector<uint16_t> Codes;
    std::vector<C> Commands;
};

QString ManyLines(int Count) {
    QStringList lines;
    for (int i = 1; i <= Count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join(u'\n');
}

// Real columns and lines count from 1, so four zeros can't be mistaken for a selection a row
// expects.
constexpr std::array<int32_t, 4> cAnySelection{0, 0, 0, 0};

// Each row runs one key against a fresh editor and checks four things: the key-down codes, the
// mapped commands, the text and, where the row gives one, the selection. A failure therefore shows
// at which stage the key went wrong.
TEST(EditorX11Keys, EveryKeyOfTheTableThroughItsX11Event) {
    struct Case {
        const char *Name;
        QString Text;
        std::array<int32_t, 4> Selection; // caret column, line, anchor column, line
        std::vector<TyX11Key> Before;     // sent first, not recorded
        TyX11Key Key;
        // The codes of held modifiers come first, in the order SendX11 presses them, and the main
        // key's code last.
        std::vector<uint16_t> Codes; // of the key-down events
        // Holds one entry per mapped key-down or typed character, so a command that came twice
        // fails the row.
        std::vector<C> Commands;
        QString Result;
        std::array<int32_t, 4> After; // cAnySelection: not checked
    };
    const QString abc = QStringLiteral("ABCDEF");
    const QString twoLines = QStringLiteral("ab\ncd");
    // Blanks on both sides tell the text's edges from the line's: End stops at column 5 instead of
    // 7, and Home at column 3 instead of 1.
    const QString blanks = QStringLiteral("  ab  ");
    const QString words = QStringLiteral("ab cd");
    // Page moves need a long text. Where the caret lands depends on how many lines are visible, so
    // those rows don't check the selection.
    const QString many = ManyLines(60);
    // In a selection {4, 1, 2, 1} the caret is at column 4 and the anchor at 2, which covers "BC".
    // Shift+Delete with it leaves "ADEF"; without a selection the same key deletes the whole line.
    // In the paste row End first drops the selection, so that "BC" is appended instead of
    // replacing itself. Character keys get their code from the key's place: "é" on key code 11
    // gives '2'. The last row's character takes two UTF-16 units, hence two text commands and a
    // caret at column 3.
    const Case cases[] = {
        {"Delete", abc, {1, 1, 1, 1}, {}, kDelete, {VK_DELETE}, {C::cmdDeleteRightChar}, "BCDEF", {1, 1, 1, 1}},
        {"Shift+Delete, no selection",
         twoLines,
         {2, 1, 2, 1},
         {},
         kShiftDelete,
         {VK_SHIFT, VK_DELETE},
         {C::cmdDeleteCurrentLine},
         "cd",
         cAnySelection},
        {"Shift+Delete, selection",
         abc,
         {4, 1, 2, 1},
         {},
         kShiftDelete,
         {VK_SHIFT, VK_DELETE},
         {C::cmdDeleteRightChar},
         "ADEF",
         {2, 1, 2, 1}},
        {"Backspace", abc, {3, 1, 3, 1}, {}, kBackspaceX11, {VK_BACK}, {C::cmdDeleteLeftChar}, "ACDEF", {2, 1, 2, 1}},
        {"Ctrl+Backspace",
         abc,
         {3, 1, 3, 1},
         {},
         kCtrlBackspace,
         {VK_CONTROL, VK_BACK},
         {C::cmdDeleteLeftChar},
         "ACDEF",
         {2, 1, 2, 1}},
        {"Tab", QStringLiteral("ab"), {1, 1, 1, 1}, {}, kTab, {VK_TAB}, {C::cmdText}, "\tab", {2, 1, 2, 1}},
        {"Tab over lines",
         QStringLiteral("ab\ncd\nef"),
         {1, 1, 3, 2},
         {},
         kTab,
         {VK_TAB},
         {C::cmdIncreaseIndent},
         "\tab\n\tcd\nef",
         cAnySelection},
        {"Shift+Tab",
         QStringLiteral("\tab"),
         {2, 1, 2, 1},
         {},
         kBacktab,
         {VK_SHIFT, VK_TAB},
         {C::cmdDecreaseIndent},
         "ab",
         cAnySelection},
        {"Return", abc, {3, 1, 3, 1}, {}, kReturnX11, {VK_RETURN}, {C::cmdText}, "AB\nCDEF", {1, 2, 1, 2}},
        {"Return over a selected line",
         QStringLiteral("ABCDEF\nGHIJ"),
         {7, 1, 1, 1},
         {},
         kReturnX11,
         {VK_RETURN},
         {C::cmdText},
         "\n\nGHIJ",
         {1, 2, 1, 2}},
        {"Keypad Enter", abc, {3, 1, 3, 1}, {}, kKeypadEnter, {VK_RETURN}, {C::cmdText}, "AB\nCDEF", {1, 2, 1, 2}},
        {"Escape", abc, {3, 1, 3, 1}, {}, kEscape, {VK_ESCAPE}, {}, abc, {3, 1, 3, 1}},
        {"x", abc, {1, 1, 1, 1}, {}, kXX11, {'X'}, {C::cmdText}, "xABCDEF", {2, 1, 2, 1}},
        {"Ctrl+Space",
         abc,
         {1, 1, 1, 1},
         {},
         kCtrlSpace,
         {VK_CONTROL, VK_SPACE},
         {C::cmdShowCodeCompletionAlternatives},
         abc,
         {1, 1, 1, 1}},
        {"Page Down", many, {1, 1, 1, 1}, {}, PageDown(), {VK_NEXT}, {C::cmdPageDown}, many, cAnySelection},
        {"Page Up", many, {1, 60, 1, 60}, {}, PageUp(), {VK_PRIOR}, {C::cmdPageUp}, many, cAnySelection},
        {"End", blanks, {1, 1, 1, 1}, {}, End(), {VK_END}, {C::cmdMoveCaretToEndOfNonWhitespace}, blanks, {5, 1, 5, 1}},
        {"Ctrl+End",
         twoLines,
         {1, 1, 1, 1},
         {},
         End(Ctrl),
         {VK_CONTROL, VK_END},
         {C::cmdMoveCaretToEndOfDocument},
         twoLines,
         {3, 2, 3, 2}},
        {"Home",
         blanks,
         {5, 1, 5, 1},
         {},
         Home(),
         {VK_HOME},
         {C::cmdMoveCaretToBeginOfNonWhitespace},
         blanks,
         {3, 1, 3, 1}},
        {"Ctrl+Home",
         twoLines,
         {3, 2, 3, 2},
         {},
         Home(Ctrl),
         {VK_CONTROL, VK_HOME},
         {C::cmdMoveCaretToBeginOfDocument},
         twoLines,
         {1, 1, 1, 1}},
        {"Left", abc, {3, 1, 3, 1}, {}, Left(), {VK_LEFT}, {C::cmdMoveCaretLeft}, abc, {2, 1, 2, 1}},
        {"Shift+Left",
         abc,
         {3, 1, 3, 1},
         {},
         Left(Shift),
         {VK_SHIFT, VK_LEFT},
         {C::cmdMoveCaretLeft},
         abc,
         {2, 1, 3, 1}},
        {"Ctrl+Left",
         words,
         {6, 1, 6, 1},
         {},
         Left(Ctrl),
         {VK_CONTROL, VK_LEFT},
         {C::cmdMoveCaretToBeginOfPrevWord},
         words,
         {4, 1, 4, 1}},
        {"Up", twoLines, {2, 2, 2, 2}, {}, Up(), {VK_UP}, {C::cmdMoveCaretUp}, twoLines, {2, 1, 2, 1}},
        {"Ctrl+Up",
         twoLines,
         {2, 2, 2, 2},
         {},
         Up(Ctrl),
         {VK_CONTROL, VK_UP},
         {C::cmdScrollLineUp},
         twoLines,
         {2, 2, 2, 2}},
        {"Right", abc, {1, 1, 1, 1}, {}, Right(), {VK_RIGHT}, {C::cmdMoveCaretRight}, abc, {2, 1, 2, 1}},
        {"Ctrl+Right",
         words,
         {1, 1, 1, 1},
         {},
         Right(Ctrl),
         {VK_CONTROL, VK_RIGHT},
         {C::cmdMoveCaretToBeginOfNextWord},
         words,
         {4, 1, 4, 1}},
        {"Down", twoLines, {2, 1, 2, 1}, {}, Down(), {VK_DOWN}, {C::cmdMoveCaretDown}, twoLines, {2, 2, 2, 2}},
        {"Ctrl+Down",
         twoLines,
         {2, 1, 2, 1},
         {},
         Down(Ctrl),
         {VK_CONTROL, VK_DOWN},
         {C::cmdScrollLineDown},
         twoLines,
         {2, 1, 2, 1}},
        {"Insert", abc, {1, 1, 1, 1}, {}, kInsert, {VK_INSERT}, {C::cmdToggleOverwrite}, abc, {1, 1, 1, 1}},
        {"Shift+Insert",
         abc,
         {1, 1, 1, 1},
         {},
         {Qt::Key_Insert, Shift, u"", 118, 0xff63},
         {VK_SHIFT, VK_INSERT},
         {},
         abc,
         {1, 1, 1, 1}},
        {"x after Insert", abc, {1, 1, 1, 1}, {kInsert}, kXX11, {'X'}, {C::cmdText}, "xBCDEF", {2, 1, 2, 1}},
        {"Ctrl+A",
         abc,
         {3, 1, 3, 1},
         {},
         CtrlLetter('A', 38),
         {VK_CONTROL, 'A'},
         {C::cmdSelectDocument},
         abc,
         cAnySelection},
        {"x after Ctrl+A", abc, {3, 1, 3, 1}, {CtrlLetter('A', 38)}, kXX11, {'X'}, {C::cmdText}, "x", {2, 1, 2, 1}},
        {"Ctrl+C",
         abc,
         {4, 1, 2, 1},
         {},
         CtrlLetter('C', 54),
         {VK_CONTROL, 'C'},
         {C::cmdCopyToClipboard},
         abc,
         {4, 1, 2, 1}},
        {"Ctrl+V after Ctrl+C",
         abc,
         {4, 1, 2, 1},
         {CtrlLetter('C', 54), End()},
         CtrlLetter('V', 55),
         {VK_CONTROL, 'V'},
         {C::cmdPasteFromClipboard},
         "ABCDEFBC",
         {9, 1, 9, 1}},
        {"Ctrl+X",
         abc,
         {4, 1, 2, 1},
         {},
         CtrlLetter('X', 53),
         {VK_CONTROL, 'X'},
         {C::cmdCutToClipboard},
         "ADEF",
         {2, 1, 2, 1}},
        {"Ctrl+D",
         twoLines,
         {1, 1, 1, 1},
         {},
         CtrlLetter('D', 40),
         {VK_CONTROL, 'D'},
         {C::cmdDeleteSelectedLines},
         "cd",
         cAnySelection},
        {"Ctrl+Z",
         abc,
         {1, 1, 1, 1},
         {kXX11},
         CtrlLetter('Z', 52),
         {VK_CONTROL, 'Z'},
         {C::cmdUndo},
         abc,
         cAnySelection},
        {"Ctrl+Y",
         abc,
         {1, 1, 1, 1},
         {kXX11, CtrlLetter('Z', 52)},
         CtrlLetter('Y', 29),
         {VK_CONTROL, 'Y'},
         {C::cmdRedo},
         "xABCDEF",
         cAnySelection},
        {"Ctrl+Shift+Z",
         abc,
         {1, 1, 1, 1},
         {kXX11},
         CtrlLetter('Z', 52, Shift),
         {VK_SHIFT, VK_CONTROL, 'Z'},
         {},
         "xABCDEF",
         cAnySelection},
        {"Ctrl+Q", abc, {1, 1, 1, 1}, {}, kCtrlQ, {VK_CONTROL, 'Q'}, {}, abc, {1, 1, 1, 1}},
        {"Ctrl+Alt+A",
         abc,
         {1, 1, 1, 1},
         {},
         CtrlLetter('A', 38, Alt),
         {VK_CONTROL, VK_MENU, 'A'},
         {},
         abc,
         {1, 1, 1, 1}},
        // Keypad, NumLock on and off.
        {"Keypad 5",
         abc,
         {1, 1, 1, 1},
         {},
         {Qt::Key_5, Keypad, u"5", 84, 0xffb5},
         {0x65},
         {C::cmdText},
         "5ABCDEF",
         {2, 1, 2, 1}},
        {"Keypad decimal",
         abc,
         {1, 1, 1, 1},
         {},
         {Qt::Key_Period, Keypad, u".", 91, 0xffae},
         {VK_DECIMAL},
         {C::cmdText},
         ".ABCDEF",
         {2, 1, 2, 1}},
        {"Keypad plus",
         abc,
         {1, 1, 1, 1},
         {},
         {Qt::Key_Plus, Keypad, u"+", 86, 0xffab},
         {VK_ADD},
         {C::cmdText},
         "+ABCDEF",
         {2, 1, 2, 1}},
        {"Keypad Delete",
         abc,
         {1, 1, 1, 1},
         {},
         {Qt::Key_Delete, Keypad, u"", 91, 0xff9f},
         {VK_DELETE},
         {C::cmdDeleteRightChar},
         "BCDEF",
         {1, 1, 1, 1}},
        {"Keypad Home",
         abc,
         {3, 1, 3, 1},
         {},
         {Qt::Key_Home, Keypad, u"", 79, 0xff95},
         {VK_HOME},
         {C::cmdMoveCaretToBeginOfNonWhitespace},
         abc,
         {1, 1, 1, 1}},
        // AltGr characters, reported without Ctrl and Alt, with the group
        // switch, or as Ctrl+Alt.
        {"AltGr+E",
         abc,
         {1, 1, 1, 1},
         {},
         {cKeyEuro, None, u"€", 26, 0x20ac},
         {'E'},
         {C::cmdText},
         "€ABCDEF",
         {2, 1, 2, 1}},
        {"AltGr+E, group switch",
         abc,
         {1, 1, 1, 1},
         {},
         {cKeyEuro, Qt::GroupSwitchModifier, u"€", 26, 0x20ac},
         {'E'},
         {C::cmdText},
         "€ABCDEF",
         {2, 1, 2, 1}},
        {"Ctrl+Alt+E",
         abc,
         {1, 1, 1, 1},
         {},
         {Qt::Key_E, Ctrl | Alt, u"€", 26, 0x20ac},
         {VK_CONTROL, VK_MENU, 'E'},
         {C::cmdText},
         "€ABCDEF",
         {2, 1, 2, 1}},
        {"é",
         abc,
         {1, 1, 1, 1},
         {},
         {Qt::Key_Eacute, None, u"é", 11, 0xe9},
         {'2'},
         {C::cmdText},
         "éABCDEF",
         {2, 1, 2, 1}},
        {"𝄞",
         abc,
         {1, 1, 1, 1},
         {},
         {0x1D11E, None, u"𝄞", 0, 0x101d11e},
         {0},
         {C::cmdText, C::cmdText},
         "𝄞ABCDEF",
         {3, 1, 3, 1}},
    };
    for (const Case &c : cases) {
        // A new editor per row keeps overwrite mode, undo steps and selection from leaking into
        // the next row.
        TyEditorFixture f(c.Text);
        TxEditor *e = f.Editor.get();
        // The Tab rows expect real tab characters in the text, so indenting with spaces has to be
        // off before the first key.
        e->setIndentUsingSpaces(false);
        f.Select(c.Selection[0], c.Selection[1], c.Selection[2], c.Selection[3]);
        // These keys prepare the state, such as overwrite mode or something to undo. They go out
        // before the recorder exists, which keeps them out of its lists.
        for (const TyX11Key &k : c.Before)
            SendX11(e, k);
        TyKeyRecorder recorder(e);
        SendX11(e, c.Key);
        // Whole lists are compared, so a missing, extra or reordered code fails.
        EXPECT_EQ(recorder.Codes, c.Codes) << c.Name;
        EXPECT_EQ(recorder.Commands, c.Commands) << c.Name;
        EXPECT_EQ(EditorTextX11(e), c.Result) << c.Name;
        if (c.After != cAnySelection) {
            // The fixture returns the selection in the table's order, caret first: after
            // Shift+Left from column 3 it is {2, 1, 3, 1}, with the anchor left behind.
            EXPECT_EQ(f.Selection(), c.After) << c.Name;
        }
    }
}

TEST(EditorX11Keys, CtrlAloneShowsHyperlinksUntilItIsReleased) {
    TyEditorFixture f(QStringLiteral("<a href=\"b.xml\"/>"));
    TxEditor *e = f.Editor.get();
    // The option is added to those already set, since replacing them could change how the editor
    // treats the text.
    e->setTextOptions(e->getTextOptions() + TxTextOption::toHyperlinkDetection);
    // SendX11 releases its modifiers before it returns. This test has to look at the editor while
    // Ctrl is still down, so it sends each press and release by itself.
    auto send = [e](QEvent::Type Type, int Key, Qt::KeyboardModifiers Modifiers, uint32_t ScanCode) {
        QKeyEvent k(Type, Key, Modifiers, ScanCode, 0, 0, QString());
        QApplication::sendEvent(e, &k);
    };
    send(QEvent::KeyPress, Qt::Key_Control, Ctrl, 37);
    EXPECT_TRUE(e->getIsHyperlinksVisible());
    // Shift while Ctrl is held keeps them.
    send(QEvent::KeyPress, Qt::Key_Shift, Ctrl | Shift, 50);
    // The release of Shift still reports Ctrl as held, and the links must stay because of that.
    send(QEvent::KeyRelease, Qt::Key_Shift, Ctrl, 50);
    EXPECT_TRUE(e->getIsHyperlinksVisible());
    // On its own release Ctrl no longer counts among the modifiers, as in SendX11.
    send(QEvent::KeyRelease, Qt::Key_Control, None, 37);
    EXPECT_FALSE(e->getIsHyperlinksVisible());
    // Ctrl with Alt held is no hyperlink key.
    send(QEvent::KeyPress, Qt::Key_Control, Ctrl | Alt, 37);
    // The links were hidden before this press, so the check shows that Ctrl together with Alt does
    // not turn them on.
    EXPECT_FALSE(e->getIsHyperlinksVisible());
}

TEST(EditorX11Keys, CtrlShiftGTypesAGUIDAndCtrlAltNSizesTheWindow) {
    // Braces are needed here: with parentheses, f(QString()) would declare a function instead of
    // creating the fixture.
    TyEditorFixture f{QString()};
    TxEditor *e = f.Editor.get();
    SendX11(e, CtrlLetter('G', 42, Shift));
    // Matches a braced GUID in upper case: groups of 8, 4, 4, 4 and 12 hexadecimal digits,
    // anchored at both ends so that nothing else may stand in the text.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"))
                    .match(e->getFullText())
                    .hasMatch())
        << e->getFullText().toStdString();
    SendX11(e, CtrlLetter('N', 57, Alt));
    EXPECT_EQ(e->window()->size(), QSize(884, 728));
    // The GUID has 32 digits, 4 dashes and 2 braces, 38 characters in all. The unchanged size
    // proves that the control code attached to Ctrl+Alt+N was not typed.
    EXPECT_EQ(e->getFullText().size(), 38);
}

// A window holding the editor, with actions for some keys.
struct TyShortcutFixture {
    TyShortcutFixture() : Fixture(QStringLiteral("ABCDEF")) {
        auto *layout = new QVBoxLayout(&Window);
        // The layout makes Window the parent of the editor, although the fixture goes on owning
        // it.
        layout->addWidget(Fixture.Editor.get());
        Fixture.Editor->show();
        Window.resize(640, 480);
        Window.show();
        Window.activateWindow();
        Fixture.Editor->setFocus();
        // The window system grants activation and focus some time after the calls above, so the
        // constructor waits up to three seconds. Key() sends to the focused widget and needs one
        // to exist.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return Fixture.Editor->hasFocus() && QApplication::activeWindow() == &Window; }, 3000));
        // Comes after the window has been sized and shown, so that the layout fits the size the
        // editor has now.
        Fixture.RenewLayout();
        Fixture.Select(1, 1, 1, 1);
    }
    // Counts the triggers of an action with Sequence on the window.
    int &Action(const QKeySequence &Sequence) {
        // The window owns the action, but the shortcut works only once addAction has also attached
        // it to the window.
        auto *action = new QAction(&Window);
        action->setShortcut(Sequence);
        Window.addAction(action);
        // The lambda and the caller keep a reference to this counter. A deque leaves its elements
        // in place when it grows at the end; in a vector the next action could leave earlier
        // references dangling.
        int &count = Triggered.emplace_back(0);
        QObject::connect(action, &QAction::triggered, [&count] { ++count; });
        return count;
    }
    // A key the way the platform delivers it: the shortcut map first, then
    // the focused widget when no shortcut took it. The events are the
    // window system's own, so that Qt does not ask the shortcut map again.
    void Key(int Key, Qt::KeyboardModifiers Modifiers, const QString &Text) {
        QWidget *focus = QApplication::focusWidget();
        // A true result means that a shortcut consumed the key; the focused widget then gets
        // neither the press nor the release.
        if (qt_sendShortcutOverrideEvent(focus, 0, Key, Modifiers, Text))
            return;
        QKeyEvent press(QEvent::KeyPress, Key, Modifiers, Text);
        // The mark has to be set before notify(), and on the press and the release separately, as
        // each is an event of its own.
        QSpontaneKeyEvent::setSpontaneous(&press);
        QApplication::instance()->notify(focus, &press);
        QKeyEvent release(QEvent::KeyRelease, Key, Modifiers, Text);
        QSpontaneKeyEvent::setSpontaneous(&release);
        QApplication::instance()->notify(focus, &release);
    }
    // As the window is the editor's parent, it would delete the editor too. Members are destroyed
    // in reverse order, so Window must stay declared before Fixture, or the editor would be
    // deleted twice.
    QWidget Window; // outlives the editor, which the fixture deletes first
    TyEditorFixture Fixture;
    std::deque<int> Triggered;
};

// Qt asks the focused widget with a shortcut-override event before it fires a shortcut, and a
// widget that accepts the event keeps the key. The counters of the actions show who got each key,
// and the text shows what the editor did with it.
TEST(EditorX11Keys, TheWindowsShortcutsGetEveryKeyTheEditorDoesNotMap) {
    TyShortcutFixture f;
    TxEditor *e = f.Fixture.Editor.get();
    int &quit = f.Action(QKeySequence(Qt::CTRL | Qt::Key_Q));
    int &undo = f.Action(QKeySequence(Qt::CTRL | Qt::Key_Z));
    int &del = f.Action(QKeySequence(Qt::Key_Delete));
    int &find = f.Action(QKeySequence(Qt::Key_F3));
    int &letter = f.Action(QKeySequence(Qt::Key_X));
    int &selectAll = f.Action(QKeySequence(Qt::CTRL | Qt::Key_A));
    // The editor has no command for Ctrl+Q, so the window's action must fire.
    f.Key(Qt::Key_Q, Ctrl, QStringLiteral("\x11"));
    EXPECT_EQ(quit, 1);
    f.Key(Qt::Key_F3, None, QString());
    EXPECT_EQ(find, 1);
    // Typing and the editor's own keys stay with the editor.
    f.Key(Qt::Key_X, None, QStringLiteral("x"));
    EXPECT_EQ(letter, 0);
    EXPECT_EQ(EditorTextX11(e), u"xABCDEF");
    // The caret stands after the typed "x", so Delete takes the "A".
    f.Key(Qt::Key_Delete, None, QStringLiteral("\x7f"));
    EXPECT_EQ(del, 0);
    EXPECT_EQ(EditorTextX11(e), u"xBCDEF");
    // Undo brings back the "A" alone, which shows that the editor ran its own command and that the
    // typing is a separate step.
    f.Key(Qt::Key_Z, Ctrl, QStringLiteral("\x1a"));
    EXPECT_EQ(undo, 0);
    EXPECT_EQ(EditorTextX11(e), u"xABCDEF");
    // Without its own shortcuts the editor leaves Ctrl+A to the window.
    e->setAutoShortCuts(false);
    f.Key(Qt::Key_A, Ctrl, QStringLiteral("\x01"));
    EXPECT_EQ(selectAll, 1);
    // Still 1 from the first key: none of the keys since then set off this action.
    EXPECT_EQ(quit, 1);
}

// What an interpreter of the chain has been asked so far.
TyEditorCMDInterpreterAsks AsksOf(const Ref<IxEditorCMDInterpreter> &I) {
    if (const auto ac = I.as<TxEditorCMDInterpreterAC>())
        return ac->Asks;
    if (const auto cc = I.as<TxEditorCMDInterpreterCC>())
        return cc->Asks;
    if (const auto ed = I.as<TxEditorCMDInterpreterED>())
        return ed->Asks;
    return I.as<TxEditorCMDInterpreterNIL>()->Asks;
}

// A key passes the editor twice, first as the shortcut question and then as the press. Even so,
// each interpreter in the chain may be asked just once to map it and once for each stage of
// execution.
TEST(EditorX11Keys, OneKeystrokeAsksEachInterpreterOnceToMapAndOnceToExecute) {
    TyShortcutFixture f;
    TxEditor *e = f.Fixture.Editor.get();
    struct Case {
        const char *Name;
        int Key;
        Qt::KeyboardModifiers Modifiers;
        QString Text; // as X attaches it
        QString Result;
        int32_t Column; // of the caret after it, on line 2
    };
    const QString text = QStringLiteral("<a>\n  text\n</a>");
    const Case cases[] = {
        {"x", Qt::Key_X, None, QStringLiteral("x"), QStringLiteral("<a>\n  texxt\n</a>"), 6},
        {"Shift+X", Qt::Key_X, Shift, QStringLiteral("X"), QStringLiteral("<a>\n  teXxt\n</a>"), 6},
        {"space", Qt::Key_Space, None, QStringLiteral(" "), QStringLiteral("<a>\n  te xt\n</a>"), 6},
        {"Backspace", Qt::Key_Backspace, None, QStringLiteral("\b"), QStringLiteral("<a>\n  txt\n</a>"), 4},
        {"Delete", Qt::Key_Delete, None, QStringLiteral("\x7f"), QStringLiteral("<a>\n  tet\n</a>"), 5},
        {"Right", Qt::Key_Right, None, QString(), text, 6},
        {"Shift+Right", Qt::Key_Right, Shift, QString(), text, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // All rows share one editor, so the text is loaded anew for each. A failed load ends the
        // test, since the rows' results assume this text.
        ASSERT_TRUE(e->LoadText(text));
        f.Fixture.RenewLayout();
        f.Fixture.Select(5, 2, 5, 2);
        // Fetched after the load and the caret move, so that the counts start from the
        // interpreters in use when the key arrives.
        const std::array<Ref<IxEditorCMDInterpreter>, 3> chain{
            e->getEditorCMDInterpreterAC(), e->getEditorCMDInterpreterCC(), e->getEditorCMDInterpreterED()};
        // The counts run on over the rows, which is why the checks below use differences rather
        // than totals.
        std::array<TyEditorCMDInterpreterAsks, 3> before;
        for (size_t i = 0; i < chain.size(); ++i)
            before[i] = AsksOf(chain[i]);
        f.Key(c.Key, c.Modifiers, c.Text);
        // With what the key left for after its paint (the completion check).
        QApplication::processEvents();
        EXPECT_EQ(EditorTextX11(e), c.Result);
        EXPECT_EQ(e->getLinepos1(), c.Column);
        // The keystroke replaced no interpreter: their counts tell it all.
        ASSERT_EQ(chain[0], e->getEditorCMDInterpreterAC());
        ASSERT_EQ(chain[1], e->getEditorCMDInterpreterCC());
        ASSERT_EQ(chain[2], e->getEditorCMDInterpreterED());
        for (size_t i = 0; i < chain.size(); ++i) {
            SCOPED_TRACE(i);
            const TyEditorCMDInterpreterAsks after = AsksOf(chain[i]);
            // Two would mean that the mapping was worked out again for the press, and zero that an
            // earlier interpreter kept the key from this one.
            EXPECT_EQ(after.Map - before[i].Map, 1);
            EXPECT_EQ(after.Exec - before[i].Exec, 1);
            EXPECT_EQ(after.ExecAfter - before[i].ExecAfter, 1);
        }
    }
}

TEST(EditorX11Keys, TheInputMethodFindsTheCaretAndItsLine) {
    TyShortcutFixture f;
    TxEditor *e = f.Fixture.Editor.get();
    // The caret is at column 3 and the anchor at 5, so the two positions can't be confused in the
    // answers.
    f.Fixture.Select(3, 1, 5, 1);
    auto query = [e] {
        // One event carries all five questions, and the editor writes its answers into the same
        // event.
        QInputMethodQueryEvent q(Qt::ImEnabled | Qt::ImCursorRectangle | Qt::ImSurroundingText | Qt::ImCursorPosition |
                                 Qt::ImAnchorPosition);
        QApplication::sendEvent(e, &q);
        return std::tuple{q.value(Qt::ImEnabled).toBool(), q.value(Qt::ImCursorRectangle).toRect(),
                          q.value(Qt::ImSurroundingText).toString(), q.value(Qt::ImCursorPosition).toInt(),
                          q.value(Qt::ImAnchorPosition).toInt()};
    };
    // Turns the caret's rectangle at a column and line from canvas into window coordinates, the
    // ones in which the input method gets its answer.
    auto cell = [e](int32_t Col, int32_t Line) {
        const TRect r = e->getDCaret2(TPoint{Col, Line});
        return e->getCanvas()->Canvas2Window(TyRect{r.Left, r.Top, r.Right, r.Bottom});
    };
    const auto [enabled, rect, text, cursor, anchor] = query();
    EXPECT_TRUE(enabled);
    // Left, top and height are compared; the width of the answer is left open.
    EXPECT_EQ(rect.left(), cell(3, 1).Left);
    EXPECT_EQ(rect.top(), cell(3, 1).Top);
    EXPECT_EQ(rect.height(), cell(3, 1).Bottom - cell(3, 1).Top);
    EXPECT_EQ(text, u"ABCDEF");
    // The input method counts from 0 within the line's text, so column 3 becomes 2 and the
    // anchor's column 5 becomes 4.
    EXPECT_EQ(cursor, 2);
    EXPECT_EQ(anchor, 4);
    // A caret move tells the input method, which then finds the caret
    // where it went.
    int moved = 0;
    // Connected after the first selection and query, so that the count covers just the move that
    // follows.
    QObject::connect(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged, e, [&moved] { ++moved; });
    // With a selection, Right collapses it to its right end: the caret goes to column 5, not from
    // 3 to 4, and the anchor joins it there.
    SendX11(e, Right());
    // More than one notice is fine for a single move; what matters is that there is at least one.
    EXPECT_GT(moved, 0);
    const auto [enabled2, rect2, text2, cursor2, anchor2] = query();
    EXPECT_EQ(rect2.left(), cell(5, 1).Left);
    EXPECT_EQ(cursor2, 4);
    EXPECT_EQ(anchor2, 4);
}

} // namespace
