#pragma once
// Keys as the program's controls see them: the virtual-key code of a key
// (one 16-bit code per physical key, whatever the shift state), and the
// characters a key types. Qt on X11 reports keys differently: Shift+Tab is
// its own key without text, Delete and Ctrl+letters bring control codes as
// text, keypad keys are ordinary keys with a keypad flag, and whether a
// modifier key's own press or release counts itself depends on the back end
// (Qt's xcb gives the state after it, the X protocol the state before).
// Every control (the editor, the W controls, the action bars) takes keys
// through these functions.

#include <QString>
#include <Qt>

#include <cstdint>

class QKeyEvent;

// Virtual-key codes.
enum : uint16_t {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_CLEAR = 0x0C,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_PAUSE = 0x13,
    VK_CAPITAL = 0x14,
    VK_KANA = 0x15,
    VK_KANJI = 0x19,
    VK_ESCAPE = 0x1B,
    VK_CONVERT = 0x1C,
    VK_NONCONVERT = 0x1D,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_SELECT = 0x29,
    VK_PRINT = 0x2A,
    VK_EXECUTE = 0x2B,
    VK_SNAPSHOT = 0x2C,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_HELP = 0x2F,
    // '0'..'9' and 'A'..'Z' are their ASCII codes.
    VK_LWIN = 0x5B,
    VK_RWIN = 0x5C,
    VK_APPS = 0x5D,
    VK_SLEEP = 0x5F,
    VK_NUMPAD0 = 0x60,
    VK_MULTIPLY = 0x6A,
    VK_ADD = 0x6B,
    VK_SEPARATOR = 0x6C,
    VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E,
    VK_DIVIDE = 0x6F,
    VK_F1 = 0x70,
    VK_F24 = 0x87,
    VK_NUMLOCK = 0x90,
    VK_SCROLL = 0x91,
    VK_BROWSER_BACK = 0xA6,
    VK_BROWSER_FORWARD = 0xA7,
    VK_BROWSER_REFRESH = 0xA8,
    VK_BROWSER_STOP = 0xA9,
    VK_BROWSER_SEARCH = 0xAA,
    VK_BROWSER_FAVORITES = 0xAB,
    VK_BROWSER_HOME = 0xAC,
    VK_VOLUME_MUTE = 0xAD,
    VK_VOLUME_DOWN = 0xAE,
    VK_VOLUME_UP = 0xAF,
    VK_MEDIA_NEXT_TRACK = 0xB0,
    VK_MEDIA_PREV_TRACK = 0xB1,
    VK_MEDIA_STOP = 0xB2,
    VK_MEDIA_PLAY_PAUSE = 0xB3,
    VK_LAUNCH_MAIL = 0xB4,
    VK_LAUNCH_MEDIA_SELECT = 0xB5,
    VK_LAUNCH_APP1 = 0xB6,
    VK_LAUNCH_APP2 = 0xB7,
    // The punctuation keys, named after what they carry on a US keyboard.
    VK_OEM_1 = 0xBA,      // ; :
    VK_OEM_PLUS = 0xBB,   // = +
    VK_OEM_COMMA = 0xBC,  // , <
    VK_OEM_MINUS = 0xBD,  // - _
    VK_OEM_PERIOD = 0xBE, // . >
    VK_OEM_2 = 0xBF,      // / ?
    VK_OEM_3 = 0xC0,      // ` ~
    VK_OEM_4 = 0xDB,      // [ {
    VK_OEM_5 = 0xDC,      // \ |
    VK_OEM_6 = 0xDD,      // ] }
    VK_OEM_7 = 0xDE,      // ' "
    VK_OEM_102 = 0xE2,    // the extra key beside left Shift on ISO keyboards
    VK_PLAY = 0xFA,
    VK_ZOOM = 0xFB
};

// The virtual-key code of a Qt key; 0 for a key that has none. Keypad
// digits and operators (KeypadModifier) are the numpad codes; letters are
// the layout's. Digit, punctuation and other keys that type a character are
// taken by their place on the keyboard, as a US keyboard names it,
// NativeScanCode being the X key code (evdev code + 8) that X11 and Wayland
// report; without one, by the character as a US keyboard types it.
uint16_t VirtualKeyOf(int Key, Qt::KeyboardModifiers Modifiers, uint32_t NativeScanCode = 0);
uint16_t VirtualKeyOf(const QKeyEvent &Event);

// The modifiers held once the event has happened: pressing Ctrl gives
// Ctrl held, releasing it gives Ctrl up, whichever state the back end
// reported.
Qt::KeyboardModifiers ModifiersAfter(const QKeyEvent &Event);

// The characters a key event types. Shift+Tab types a tab. Nothing is typed
// with exactly one of Ctrl and Alt held (both together are AltGr on some
// keyboards, and those characters pass); no control character is typed but
// tab and carriage return, which the controls map to indenting and new
// lines.
QString TypedTextOf(const QKeyEvent &Event);
