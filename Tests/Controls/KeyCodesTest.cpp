// Keys as Qt's X11 back end reports them: their virtual-key codes, the
// modifiers held once they happened, and the characters they type.
#include "Controls/KeyCodes_y.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include <string_view>

namespace {

using namespace std::literals;

// One key event as Qt's X11 back end delivers it: key, modifiers, text, X
// key code and keysym.
struct TyX11Event {
    QEvent::Type Type;
    int Key;
    Qt::KeyboardModifiers Modifiers;
    std::u16string_view Text;
    uint32_t ScanCode;
    uint32_t Keysym;
};

QKeyEvent Make(const TyX11Event &E) {
    return QKeyEvent(E.Type, E.Key, E.Modifiers, E.ScanCode, E.Keysym, 0, QStringView(E.Text).toString());
}

// Qt names the keys of characters it has no name for by their code.
constexpr int cKeyEuro = 0x20AC;
constexpr auto P = QEvent::KeyPress;
constexpr auto R = QEvent::KeyRelease;
constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers Keypad = Qt::KeypadModifier;

TEST(KeyCodes, X11KeysGiveTheirVirtualKeyAndTypedText) {
    struct Case {
        TyX11Event Event;
        uint16_t Code;
        std::u16string_view Typed;
    };
    const Case cases[] = {
        {{P, Qt::Key_Delete, None, u"\x7f", 119, 0xffff}, VK_DELETE, u""},
        {{P, Qt::Key_Delete, Shift, u"\x7f", 119, 0xffff}, VK_DELETE, u""},
        {{P, Qt::Key_Backspace, None, u"\b", 22, 0xff08}, VK_BACK, u""},
        {{P, Qt::Key_Escape, None, u"\x1b", 9, 0xff1b}, VK_ESCAPE, u""},
        {{P, Qt::Key_Tab, None, u"\t", 23, 0xff09}, VK_TAB, u"\t"},
        {{P, Qt::Key_Backtab, Shift, u"", 23, 0xfe20}, VK_TAB, u"\t"},
        {{P, Qt::Key_Backtab, Shift | Ctrl, u"", 23, 0xfe20}, VK_TAB, u""},
        {{P, Qt::Key_Return, None, u"\r", 36, 0xff0d}, VK_RETURN, u"\r"},
        {{P, Qt::Key_Enter, Keypad, u"\r", 104, 0xff8d}, VK_RETURN, u"\r"},
        {{P, Qt::Key_Home, None, u"", 110, 0xff50}, VK_HOME, u""},
        {{P, Qt::Key_Home, Keypad, u"", 79, 0xff95}, VK_HOME, u""},
        {{P, Qt::Key_PageUp, None, u"", 112, 0xff55}, VK_PRIOR, u""},
        {{P, Qt::Key_Down, None, u"", 116, 0xff54}, VK_DOWN, u""},
        {{P, Qt::Key_Insert, None, u"", 118, 0xff63}, VK_INSERT, u""},
        {{P, Qt::Key_Space, None, u" ", 65, 0x20}, VK_SPACE, u" "},
        {{P, Qt::Key_Space, Ctrl, u"\0"sv, 65, 0x20}, VK_SPACE, u""},
        {{P, Qt::Key_Menu, None, u"", 135, 0xff67}, VK_APPS, u""},
        {{P, Qt::Key_F1, None, u"", 67, 0xffbe}, VK_F1, u""},
        {{P, Qt::Key_F12, None, u"", 96, 0xffc9}, 0x7B, u""},
        // Letters; with Ctrl they bring their control codes, which type nothing.
        {{P, Qt::Key_A, None, u"a", 38, 0x61}, 'A', u"a"},
        {{P, Qt::Key_A, Shift, u"A", 38, 0x41}, 'A', u"A"},
        {{P, Qt::Key_A, Ctrl, u"\x01", 38, 0x61}, 'A', u""},
        {{P, Qt::Key_Z, Ctrl, u"\x1a", 52, 0x7a}, 'Z', u""},
        {{P, Qt::Key_G, Shift | Ctrl, u"\x07", 42, 0x47}, 'G', u""},
        {{P, Qt::Key_Q, Qt::AltModifier, u"q", 24, 0x71}, 'Q', u""},
        // Digits and punctuation by their place, whatever they type.
        {{P, Qt::Key_1, None, u"1", 10, 0x31}, '1', u"1"},
        {{P, Qt::Key_Exclam, Shift, u"!", 10, 0x21}, '1', u"!"},
        {{P, Qt::Key_Ampersand, None, u"&", 10, 0x26}, '1', u"&"}, // AZERTY
        {{P, Qt::Key_Semicolon, None, u";", 47, 0x3b}, VK_OEM_1, u";"},
        {{P, Qt::Key_Odiaeresis, None, u"ö", 47, 0xf6}, VK_OEM_1, u"ö"}, // German
        {{P, Qt::Key_Minus, None, u"-", 20, 0x2d}, VK_OEM_MINUS, u"-"},
        {{P, Qt::Key_Slash, None, u"/", 61, 0x2f}, VK_OEM_2, u"/"},
        {{P, Qt::Key_Less, None, u"<", 94, 0x3c}, VK_OEM_102, u"<"},
        {{P, 0x0421, None, u"С", 54, 0x6d3}, 'C', u"С"}, // Cyrillic Es on the C key
        // Without their place (a synthetic event), by the US character.
        {{P, Qt::Key_Question, Shift, u"?", 0, 0}, VK_OEM_2, u"?"},
        {{P, Qt::Key_BraceLeft, Shift, u"{", 0, 0}, VK_OEM_4, u"{"},
        // Keypad: NumLock on types digits and operators with numpad codes;
        // off, the keys are navigation keys.
        {{P, Qt::Key_5, Keypad, u"5", 84, 0xffb5}, 0x65, u"5"},
        {{P, Qt::Key_0, Keypad, u"0", 90, 0xffb0}, VK_NUMPAD0, u"0"},
        {{P, Qt::Key_Period, Keypad, u".", 91, 0xffae}, VK_DECIMAL, u"."},
        {{P, Qt::Key_Comma, Keypad, u",", 91, 0xffac}, VK_DECIMAL, u","},
        {{P, Qt::Key_Asterisk, Keypad, u"*", 63, 0xffaa}, VK_MULTIPLY, u"*"},
        {{P, Qt::Key_Plus, Keypad, u"+", 86, 0xffab}, VK_ADD, u"+"},
        {{P, Qt::Key_Minus, Keypad, u"-", 82, 0xffad}, VK_SUBTRACT, u"-"},
        {{P, Qt::Key_Slash, Keypad, u"/", 106, 0xffaf}, VK_DIVIDE, u"/"},
        {{P, Qt::Key_Delete, Keypad, u"", 91, 0xff9f}, VK_DELETE, u""},
        {{P, Qt::Key_Clear, Keypad, u"", 84, 0xff9d}, VK_CLEAR, u""},
        // AltGr: Qt reports no Ctrl or Alt, or both as on Windows.
        {{P, cKeyEuro, None, u"€", 26, 0x20ac}, 'E', u"€"},
        {{P, cKeyEuro, Qt::GroupSwitchModifier, u"€", 26, 0x20ac}, 'E', u"€"},
        {{P, Qt::Key_E, Ctrl | Qt::AltModifier, u"€", 26, 0x20ac}, 'E', u"€"},
        {{P, Qt::Key_At, None, u"@", 24, 0x40}, 'Q', u"@"},
        {{P, Qt::Key_AltGr, None, u"", 108, 0xfe03}, VK_MENU, u""},
        // No control character is typed: C0, DEL and C1.
        {{P, 0, None, u"\x85", 0, 0}, 0, u""},
        {{P, 0, None,
          u"a\x9f"
          "b",
          0, 0},
         0,
         u"ab"},
        {{P, Qt::Key_J, Ctrl | Qt::AltModifier, u"\n", 44, 0x6a}, 'J', u""},
        // Nor the CR or tab of a Ctrl+Alt letter: its shortcut takes it.
        {{P, Qt::Key_M, Ctrl | Qt::AltModifier, u"\r", 58, 0x6d}, 'M', u""},
        {{P, Qt::Key_I, Ctrl | Qt::AltModifier, u"\t", 31, 0x69}, 'I', u""},
        // Modifier keys themselves.
        {{P, Qt::Key_Shift, None, u"", 50, 0xffe1}, VK_SHIFT, u""},
        {{P, Qt::Key_Control, None, u"", 37, 0xffe3}, VK_CONTROL, u""},
        {{P, Qt::Key_Alt, None, u"", 64, 0xffe9}, VK_MENU, u""},
        {{P, Qt::Key_Super_L, None, u"", 133, 0xffeb}, VK_LWIN, u""},
    };
    for (const Case &c : cases) {
        const QKeyEvent e = Make(c.Event);
        EXPECT_EQ(VirtualKeyOf(e), c.Code) << c.Event.Key << " " << e.text().toStdString();
        EXPECT_EQ(TypedTextOf(e), QStringView(c.Typed).toString()) << c.Event.Key << " " << e.text().toStdString();
    }
}

// Qt's xcb back end reports a modifier key's press with its own modifier
// and its release without it; events made from the X protocol's state (the
// state before the event) carry the opposite. Both come out the same.
TEST(KeyCodes, ModifierKeysCountOnceTheyHappened) {
    struct Case {
        TyX11Event Event;
        Qt::KeyboardModifiers After;
    };
    const Case cases[] = {
        {{P, Qt::Key_Control, Ctrl, u"", 37, 0xffe3}, Ctrl},
        {{R, Qt::Key_Control, None, u"", 37, 0xffe3}, None},
        {{P, Qt::Key_Shift, Ctrl | Shift, u"", 50, 0xffe1}, Ctrl | Shift},
        {{R, Qt::Key_Shift, Ctrl, u"", 50, 0xffe1}, Ctrl},
        {{P, Qt::Key_Control, None, u"", 37, 0xffe3}, Ctrl},
        {{R, Qt::Key_Control, Ctrl, u"", 37, 0xffe3}, None},
        {{P, Qt::Key_Shift, Ctrl, u"", 50, 0xffe1}, Ctrl | Shift},
        {{R, Qt::Key_Shift, Ctrl | Shift, u"", 50, 0xffe1}, Ctrl},
        {{P, Qt::Key_Alt, None, u"", 64, 0xffe9}, Qt::AltModifier},
        {{P, Qt::Key_Super_L, None, u"", 133, 0xffeb}, Qt::MetaModifier},
        // Other keys keep what they carry.
        {{P, Qt::Key_A, Ctrl, u"\x01", 38, 0x61}, Ctrl},
        {{R, Qt::Key_A, Shift, u"A", 38, 0x41}, Shift},
    };
    for (const Case &c : cases) {
        const QKeyEvent e = Make(c.Event);
        EXPECT_EQ(ModifiersAfter(e), c.After) << c.Event.Key << " " << int(c.Event.Type);
    }
    // The shortcut check before a press counts like the press.
    const QKeyEvent check(QEvent::ShortcutOverride, Qt::Key_Control, None);
    EXPECT_EQ(ModifiersAfter(check), Ctrl);
}

} // namespace
