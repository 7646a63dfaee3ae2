// Shortcut texts and the shortcut box's capture of key combinations, with
// keys as the X server sends them.
#include "Collections/ResourceStrings_y.h"
#include "Controls/KeyCodes_y.h"
#include "Controls/ShortCut_y.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

TEST(ShortCutText, NamesKeysWithModifiersInFixedOrder) {
    const struct {
        TShortCut ShortCut;
        const char *Text;
    } Cases[] = {
        {0xC041, "Ctrl+Alt+A"},
        {0x0041, "A"},
        {0xE041, "Ctrl+Shift+Alt+A"},
        {0x2000 | VK_BACK, "Shift+BkSp"},
        {VK_TAB, "Tab"},
        {VK_RETURN, "Enter"},
        {VK_ESCAPE, "Esc"},
        {VK_SPACE, "Space"},
        {VK_PRIOR, "PgUp"},
        {VK_NEXT, "PgDn"},
        {VK_END, "End"},
        {VK_HOME, "Home"},
        {VK_LEFT, "Left"},
        {VK_UP, "Up"},
        {VK_RIGHT, "Right"},
        {VK_DOWN, "Down"},
        {VK_INSERT, "Ins"},
        {0x4000 | VK_DELETE, "Ctrl+Del"},
        // Keypad digits read as the main digits.
        {0x4000 | (VK_NUMPAD0 + 7), "Ctrl+7"},
        {0x4000 | '7', "Ctrl+7"},
        {VK_NUMPAD0, "0"},
        {VK_F1, "F1"},
        {0x4000 | (VK_F1 + 4), "Ctrl+F5"},
        {VK_F24, "F24"},
        {VK_OEM_COMMA, ","},
        // No name and no key: nothing, whatever the modifiers.
        {0xE000 | 0x07, ""},
        {0xE000, ""},
    };
    for (const auto &Case : Cases)
        EXPECT_EQ(ShortCutToTextW(Case.ShortCut), QString::fromUtf8(Case.Text)) << std::hex << Case.ShortCut;
    // A long system name is kept whole.
    EXPECT_GT(ShortCutToTextW(VK_CAPITAL).size(), 7);
}

TEST(ShortCutText, TextsReadBackAsTheirShortcuts) {
    for (const TShortCut ShortCut : {TShortCut(0xC041), TShortCut(0x2000 | VK_F1), TShortCut(0x4000 | VK_DELETE),
                                     TShortCut(0x6000 | 'K'), TShortCut(VK_SPACE)})
        EXPECT_EQ(TextToShortCut(ShortCutToTextW(ShortCut)), ShortCut) << ShortCutToTextW(ShortCut).toStdString();
    EXPECT_EQ(TextToShortCut(QString()), 0);
    EXPECT_EQ(TextToShortCut(QStringLiteral("Ctrl+")), 0);
    EXPECT_EQ(TextToShortCut(QStringLiteral("Ctrl+Nothing")), 0);
    EXPECT_EQ(ActionClientShortCutText(QKeySequence(Qt::CTRL | Qt::Key_S)), QStringLiteral("Ctrl+S"));
}

namespace {

// X key codes and key symbols of the keys used below.
void Send(QWidget *Target, QEvent::Type Type, int Key, Qt::KeyboardModifiers Modifiers, quint32 ScanCode,
          quint32 KeySym, const QString &Text = QString()) {
    QKeyEvent Event(Type, Key, Modifiers, ScanCode, KeySym, 0, Text);
    QApplication::sendEvent(Target, &Event);
}

struct Keyboard {
    QWidget *Box;
    // Qt's xcb reports the modifiers as they are after the event.
    void CtrlDown() {
        Send(Box, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier | Held, 37, 0xffe3);
        Held |= Qt::ControlModifier;
    }
    void CtrlUp() {
        Held &= ~Qt::ControlModifier;
        Send(Box, QEvent::KeyRelease, Qt::Key_Control, Held, 37, 0xffe3);
    }
    void ShiftDown() {
        Send(Box, QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier | Held, 50, 0xffe1);
        Held |= Qt::ShiftModifier;
    }
    void ShiftUp() {
        Held &= ~Qt::ShiftModifier;
        Send(Box, QEvent::KeyRelease, Qt::Key_Shift, Held, 50, 0xffe1);
    }
    void K() {
        Send(Box, QEvent::KeyPress, Qt::Key_K, Held, 45, Held & Qt::ShiftModifier ? 0x4b : 0x6b,
             Held & Qt::ControlModifier ? QStringLiteral("\x0b") : QStringLiteral("k"));
        Send(Box, QEvent::KeyRelease, Qt::Key_K, Held, 45, 0x6b);
    }
    void F5() {
        Send(Box, QEvent::KeyPress, Qt::Key_F5, Held, 71, 0xffc2);
        Send(Box, QEvent::KeyRelease, Qt::Key_F5, Held, 71, 0xffc2);
    }
    void Keypad7() {
        Send(Box, QEvent::KeyPress, Qt::Key_7, Held | Qt::KeypadModifier, 79, 0xffb7,
             Held & Qt::ControlModifier ? QString() : QStringLiteral("7"));
    }
    Qt::KeyboardModifiers Held;
};

} // namespace

TEST(ShortcutBox, CapturesWhatIsPressedWithModifiers) {
    TShortcutW Box;
    int Changes = 0;
    Box.OnChange = [&Changes](TWinControlW *) { ++Changes; };
    Keyboard Keys{&Box, {}};
    const QString Instruction = Box.getCaptionW();
    EXPECT_TRUE(Instruction.startsWith(u'(') && Instruction.endsWith(u')'));

    Keys.CtrlDown();
    EXPECT_EQ(Box.getCaptionW(), QStringLiteral("Ctrl+"));
    Keys.ShiftDown();
    EXPECT_EQ(Box.getCaptionW(), QStringLiteral("Ctrl+Shift+"));
    Keys.K();
    EXPECT_EQ(Box.getCaptionW(), QStringLiteral("Ctrl+Shift+K"));
    Keys.ShiftUp();
    Keys.CtrlUp();
    // Kept after every key is released.
    EXPECT_EQ(Box.getCaptionW(), QStringLiteral("Ctrl+Shift+K"));
    EXPECT_EQ(Changes, 6);

    // F5 alone clears; with Ctrl it is captured.
    Keys.F5();
    EXPECT_EQ(Box.getCaptionW(), Instruction);
    Keys.CtrlDown();
    Keys.F5();
    EXPECT_EQ(Box.getCaptionW(), QStringLiteral("Ctrl+F5"));
    // Keypad 7 reads as the main 7.
    Keys.Keypad7();
    EXPECT_EQ(Box.getCaptionW(), QStringLiteral("Ctrl+7"));
    Keys.CtrlUp();

    // Shift alone shows "Shift+" only while it is held.
    Box.setCaptionW(QString());
    Keys.ShiftDown();
    EXPECT_EQ(Box.getCaptionW(), QStringLiteral("Shift+"));
    Keys.ShiftUp();
    EXPECT_EQ(Box.getCaptionW(), Instruction);
}

TEST(ShortcutBox, SettingTheCaptionParsesWithoutNotifying) {
    TShortcutW Box;
    int Changes = 0;
    Box.OnChange = [&Changes](TWinControlW *) { ++Changes; };
    Box.setCaptionW(QStringLiteral("Ctrl+Alt+A"));
    EXPECT_EQ(Box.getCharCode(), 'A');
    EXPECT_EQ(Box.getKeys(), Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(Box.getCaptionW(), QStringLiteral("Ctrl+Alt+A"));
    Box.setCaptionW(QString());
    EXPECT_EQ(Box.getCharCode(), 0);
    EXPECT_TRUE(Box.getCaptionW().startsWith(u'('));
    EXPECT_EQ(Changes, 0);
}

namespace {
// German key names, as the catalogue gives them.
QString GermanKeyNames(const QString &, const QString &BuiltIn) {
    if (BuiltIn == QLatin1String("Ctrl+"))
        return QStringLiteral("Strg+");
    if (BuiltIn == QLatin1String("Shift+"))
        return QStringLiteral("Umschalt+");
    if (BuiltIn == QLatin1String("Left"))
        return QStringLiteral("Links");
    return QString();
}
} // namespace

// In another language the keys are shown by its names, and a shortcut text
// kept with the built-in names (as settings files keep them) still reads.
TEST(ShortCutText, ShownInTheInterfaceLanguageAndReadInEither) {
    SetResourceStringLookup(&GermanKeyNames);
    struct TyRestore {
        ~TyRestore() { SetResourceStringLookup(nullptr); }
    } restore;
    const TShortCut ctrlShiftLeft = TShortCut(0x6000 | VK_LEFT);
    EXPECT_EQ(ShortCutToTextW(ctrlShiftLeft).toStdString(), "Strg+Umschalt+Links");
    for (const char *text : {"Strg+Umschalt+Links", "Ctrl+Shift+Left", "Strg+Shift+Left"})
        EXPECT_EQ(TextToShortCut(QString::fromUtf8(text)), ctrlShiftLeft) << text;
    EXPECT_EQ(TextToShortCut(QStringLiteral("Ctrl+Strg+A")), 0) << "a modifier named twice is no shortcut";
}
