/*
 * Turns Qt key events into virtual-key codes, modifier states and typed text. VirtualKeyOf asks
 * its sources in a fixed order, and the first that knows the key wins: keypad, layout letters,
 * function keys, named keys, the key's place on the keyboard, and last the character as a US
 * keyboard has it. The order matters because the same Qt key can stand in several tables with
 * different codes. No state is kept between calls; each answer depends on the arguments or the
 * event alone.
 */
#include "Controls/KeyCodes_y.h"

#include <QKeyEvent>

#include <array>
#include <utility>

namespace {

// Keys that type no character, or a blank.
constexpr std::pair<int, uint16_t> cKeys[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_AltGr, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Kana_Lock, VK_KANA},
    {Qt::Key_Hangul, VK_KANA},
    {Qt::Key_Kanji, VK_KANJI},
    {Qt::Key_Hangul_Hanja, VK_KANJI},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Henkan, VK_CONVERT},
    {Qt::Key_Muhenkan, VK_NONCONVERT},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Select, VK_SELECT},
    {Qt::Key_Printer, VK_PRINT},
    {Qt::Key_Execute, VK_EXECUTE},
    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_SysReq, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, VK_HELP},
    {Qt::Key_Meta, VK_LWIN},
    {Qt::Key_Super_L, VK_LWIN},
    {Qt::Key_Super_R, VK_RWIN},
    {Qt::Key_Menu, VK_APPS},
    {Qt::Key_Sleep, VK_SLEEP},
    {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Back, VK_BROWSER_BACK},
    {Qt::Key_Forward, VK_BROWSER_FORWARD},
    {Qt::Key_Refresh, VK_BROWSER_REFRESH},
    {Qt::Key_Stop, VK_BROWSER_STOP},
    {Qt::Key_Search, VK_BROWSER_SEARCH},
    {Qt::Key_Favorites, VK_BROWSER_FAVORITES},
    {Qt::Key_HomePage, VK_BROWSER_HOME},
    {Qt::Key_VolumeMute, VK_VOLUME_MUTE},
    {Qt::Key_VolumeDown, VK_VOLUME_DOWN},
    {Qt::Key_VolumeUp, VK_VOLUME_UP},
    {Qt::Key_MediaNext, VK_MEDIA_NEXT_TRACK},
    {Qt::Key_MediaPrevious, VK_MEDIA_PREV_TRACK},
    {Qt::Key_MediaStop, VK_MEDIA_STOP},
    {Qt::Key_MediaTogglePlayPause, VK_MEDIA_PLAY_PAUSE},
    {Qt::Key_MediaPlay, VK_MEDIA_PLAY_PAUSE},
    {Qt::Key_LaunchMail, VK_LAUNCH_MAIL},
    {Qt::Key_LaunchMedia, VK_LAUNCH_MEDIA_SELECT},
    {Qt::Key_Launch0, VK_LAUNCH_APP1},
    {Qt::Key_Launch1, VK_LAUNCH_APP2},
    {Qt::Key_Play, VK_PLAY},
    {Qt::Key_Zoom, VK_ZOOM},
};

// The digit and punctuation keys by what they type on a US keyboard, with
// and without Shift: for keys that come without their place.
constexpr std::pair<int, uint16_t> cUSCharacters[] = {
    {Qt::Key_ParenRight, '0'},
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},
};

// Keypad keys that are not navigation keys (those keep their codes).
constexpr std::pair<int, uint16_t> cKeypadKeys[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},      {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},    {Qt::Key_Comma, VK_DECIMAL}, {Qt::Key_Slash, VK_DIVIDE},
};

// Returns the code of the first matching entry. 0 means not found, so no table may use 0 as a
// code.
template <size_t N> uint16_t Find(const std::pair<int, uint16_t> (&Table)[N], int Key) {
    for (const auto &[key, code] : Table)
        if (key == Key)
            return code;
    return 0;
}

// The character keys by their X key code, from 10 (the 1 key) to 61 (the
// slash key), as a US keyboard labels them; 0 for keys between.
constexpr std::array<uint16_t, 52> cKeysByPlace = {
    '1',      '2', '3', '4', '5', '6', '7', '8', '9',          '0',           VK_OEM_MINUS, VK_OEM_PLUS, 0, 0, // 10..23
    'Q',      'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O',          'P',           VK_OEM_4,     VK_OEM_6,    0, 0, // 24..37
    'A',      'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L',          VK_OEM_1,      VK_OEM_7,     VK_OEM_3,    0,    // 38..50
    VK_OEM_5, 'Z', 'X', 'C', 'V', 'B', 'N', 'M', VK_OEM_COMMA, VK_OEM_PERIOD, VK_OEM_2,                        // 51..61
};
constexpr uint32_t cFirstPlace = 10;
// This key lies outside the range 10 to 61 of the table, so KeyByPlace tests for it separately.
constexpr uint32_t cPlace102 = 94;

// Key code 24 gives index 14, the Q key. Code 0, which stands for an unknown place, is below the
// first entry and returns 0, as do the gaps in the table; the caller then goes on to the
// character.
uint16_t KeyByPlace(uint32_t NativeScanCode) {
    if (NativeScanCode == cPlace102)
        return VK_OEM_102;
    if (NativeScanCode < cFirstPlace || NativeScanCode >= cFirstPlace + cKeysByPlace.size())
        return 0;
    // The range test above has to come first: for a code below 10 this unsigned subtraction would
    // wrap round to a huge index.
    return cKeysByPlace[NativeScanCode - cFirstPlace];
}

bool IsControlCharacter(QChar Ch) {
    const char16_t c = Ch.unicode();
    // Covers the codes below the blank, and 0x7F (the text of Delete) up to 0x9F. The blank
    // itself, 0x20, is not a control character here.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// NoModifier for an ordinary key lets ModifiersAfter add or remove it without effect. AltGr is not
// listed either, so its press and release leave the reported modifiers as they are.
Qt::KeyboardModifier ModifierOfKey(int Key) {
    switch (Key) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return Qt::MetaModifier;
    default:
        return Qt::NoModifier;
    }
}

} // namespace

uint16_t VirtualKeyOf(int Key, Qt::KeyboardModifiers Modifiers, uint32_t NativeScanCode) {
    // The keypad comes first because its keys share Qt codes with the main block: an asterisk here
    // is VK_MULTIPLY, but as a US character it would be the 8 key. Keypad 5 gives 0x60 + 5 = 0x65.
    // A navigation key such as keypad Home matches neither test and gets its usual code from cKeys
    // below.
    if (Modifiers & Qt::KeypadModifier) {
        if (Key >= Qt::Key_0 && Key <= Qt::Key_9)
            return uint16_t(VK_NUMPAD0 + (Key - Qt::Key_0));
        if (const uint16_t code = Find(cKeypadKeys, Key))
            return code;
    }
    // Letters follow the layout (Ctrl+Z is where the layout has its Z).
    if (Key >= Qt::Key_A && Key <= Qt::Key_Z)
        return uint16_t(Key);
    // Both ranges run without gaps, so F13 gives 0x70 + 12 = 0x7C and F24 gives 0x87. Qt's keys
    // above F24 are left out because the codes after VK_F24 belong to other keys.
    if (Key >= Qt::Key_F1 && Key <= Qt::Key_F24)
        return uint16_t(VK_F1 + (Key - Qt::Key_F1));
    // Asked before the place, so a layout that puts Escape on another key still yields VK_ESCAPE
    // and not the code of the key it sits on.
    if (const uint16_t code = Find(cKeys, Key))
        return code;
    // Digits, punctuation and the letters of other scripts: the key's place,
    // whatever the layout and level put on it.
    if (const uint16_t code = KeyByPlace(NativeScanCode))
        return code;
    // Reached only when the place gave no code. Qt's digit keys have their ASCII values, which are
    // also the virtual-key codes.
    if (Key >= Qt::Key_0 && Key <= Qt::Key_9)
        return uint16_t(Key);
    // An ampersand from key code 10 has already returned '1' by its place; without a key code it
    // ends here as '7', the US key that types it.
    return Find(cUSCharacters, Key);
}

uint16_t VirtualKeyOf(const QKeyEvent &Event) {
    return VirtualKeyOf(Event.key(), Event.modifiers(), Event.nativeScanCode());
}

// Adding or removing the key's own modifier is harmless when the back end has already done so: a
// Ctrl press gives Ctrl held whether or not the event reported it.
Qt::KeyboardModifiers ModifiersAfter(const QKeyEvent &Event) {
    Qt::KeyboardModifiers modifiers = Event.modifiers();
    const Qt::KeyboardModifier own = ModifierOfKey(Event.key());
    // A press, or the shortcut check that comes before it.
    if (Event.type() == QEvent::KeyRelease)
        modifiers &= ~Qt::KeyboardModifiers(own);
    else
        modifiers |= own;
    return modifiers;
}

QString TypedTextOf(const QKeyEvent &Event) {
    const Qt::KeyboardModifiers modifiers = Event.modifiers();
    // The casts are needed because the two masks are different bits; as bools they differ when
    // exactly one key is held. Ctrl+S therefore types nothing.
    if (bool(modifiers & Qt::ControlModifier) != bool(modifiers & Qt::AltModifier))
        return {};
    // Stands after the modifier test, so Ctrl+Shift+Tab types nothing.
    if (Event.key() == Qt::Key_Backtab && Event.text().isEmpty())
        return QStringLiteral("\t");
    // Ctrl and Alt together stand for AltGr, which types printable
    // characters only: the tab or CR of a Ctrl+Alt letter (Ctrl+Alt+I,
    // Ctrl+Alt+M) belongs to its shortcut.
    const bool altGr = modifiers & Qt::ControlModifier;
    // Past the first test, Ctrl held means Alt is held too. Characters are filtered one by one:
    // the 0x7F of Delete and any line feed drop out, and the result is empty if nothing else
    // remains. Surrogates lie above the control range, so pairs stay whole.
    QString typed;
    for (const QChar ch : Event.text())
        if (!IsControlCharacter(ch) || (!altGr && (ch == u'\t' || ch == u'\r')))
            typed += ch;
    return typed;
}
