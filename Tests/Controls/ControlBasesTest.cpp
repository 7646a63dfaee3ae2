// The control bases: DPI maths, the focus walk, colour groups, re-creation,
// the wrapper, and the W base's wheel, typing, dialog-code, painting and
// window-text rules; the window helpers and keyboard cues.
#include "Controls/ActionBars_y.h"
#include "Controls/HintWindow_y.h"
#include "Controls/SystemImages_y.h"
#include "Controls/UIState_y.h"
#include "Controls/WinControlW_y.h"
#include "Controls/WinControl_y.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <climits>
#include <memory>

namespace {

// A top level that reports a DPI of its own, as the form base does.
class TestForm : public QWidget, public IyFormDPI {
public:
    explicit TestForm(int32_t DPI) : _DPI(DPI) {}
    int32_t getDPI() const override { return _DPI; }

private:
    int32_t _DPI;
};

// Records the calls that reach the overridable hooks of the W base. The background hook still runs
// the base painting, while the other hooks do nothing but record.
class TestControl : public TWinControlW {
public:
    using TWinControlW::TWinControlW;
    // Stands in for the desktop's wheel setting, so results do not depend on the machine. The
    // wheel test also uses -1 for whole pages and 0 for a wheel that is switched off.
    int32_t Lines = 3;
    QStringList Painted;
    QStringList Typed;
    std::vector<int32_t> Counts;

protected:
    int32_t getWheelScrollLines() override { return Lines; }
    void PaintBGEvent() override {
        Painted << QStringLiteral("BG");
        TWinControlW::PaintBGEvent();
    }
    void PaintFGEvent() override { Painted << QStringLiteral("FG"); }
    // The base version is not called, yet the key test still sees OnKeyPress fire. The callback
    // therefore does not depend on this hook calling its base.
    void KeyPressEvent(const QString &Text) override { Typed << Text; }
    void MouseWheelEvent(int32_t, int32_t, Qt::KeyboardModifiers, int32_t Count) override { Counts.push_back(Count); }
};

class TestWrapper : public TWinControlWrapper {
public:
    explicit TestWrapper(QWidget *Owner, bool FixedHeight) : TWinControlWrapper(Owner), _FixedHeight(FixedHeight) {
        // Virtual calls made inside a base constructor do not reach this class's CreateWinControl,
        // and _FixedHeight has no value until the base is built. Initialisation is therefore
        // started here, after both are ready.
        InitializeWrapper();
    }

protected:
    QWidget *CreateWinControl() override {
        class Inner : public TWinControlW {
        public:
            Inner(QWidget *Owner, bool Fixed) : TWinControlW(Owner), _Fixed(Fixed) {}
            bool getHeightFixedByFont() override { return _Fixed; }

        private:
            bool _Fixed;
        };
        // The wrapper is passed as the parent, so Qt deletes the inner control together with it.
        auto *W = new Inner(this, _FixedHeight);
        // The height of 21 is what the wrapper is expected to keep when the height is fixed by the
        // font.
        W->resize(50, 21);
        return W;
    }

private:
    bool _FixedHeight = false;
};

} // namespace

// Halves round away from zero: 5 * 144 / 96 is 7.5 and gives 8, and -7.5 gives -8. 8 * 96 / 144 is
// 5.33 and gives 5. A zero denominator gives -1. INT_MAX * 2 does not fit in 32 bits, so the
// product needs a wider type before the division.
TEST(DPIExpert, MulDivRoundsToNearest) {
    struct {
        int32_t Number, Numerator, Denominator, Expected;
    } const Cases[] = {
        {5, 144, 96, 8},  {8, 96, 144, 5}, {13, 144, 96, 20}, {-5, 144, 96, -8},
        {10, 96, 96, 10}, {7, 120, 96, 9}, {1, 1, 0, -1},     {INT_MAX, 2, 2, INT_MAX},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(MulDiv(C.Number, C.Numerator, C.Denominator), C.Expected)
            << C.Number << " * " << C.Numerator << " / " << C.Denominator;
}

TEST(DPIExpert, ScalesByTheOutermostForm) {
    // Without a DPI-aware form every conversion returns its argument.
    QWidget Plain;
    auto *Loose = new TWinControlW(&Plain);
    EXPECT_EQ(CyDPIExpert::GetDPI(Loose), 96);
    EXPECT_EQ(Loose->AdjustDPIValue(5), 5);
    EXPECT_EQ(Loose->AntiAdjustDPIFontHeight(13), 13);
    EXPECT_EQ(CyDPIExpert::GetDPI(static_cast<QWidget *>(nullptr)), 96);

    TestForm Form(144);
    // A plain widget sits between the control and the form, so the search for the DPI has to go
    // past parents that report none.
    auto *Panel = new QWidget(&Form);
    auto *Control = new TWinControlW(Panel);
    EXPECT_EQ(CyDPIExpert::GetDPI(Control), 144);
    EXPECT_EQ(Control->AdjustDPIValue(5), 8);
    // At 144 DPI 5 becomes 7.5 and so 8, and back again 5.33 and so 5. The font height 13 becomes
    // 19.5 and so 20.
    EXPECT_EQ(Control->AntiAdjustDPIValue(8), 5);
    EXPECT_EQ(Control->AdjustDPIFontHeight(13), 20);
}

TEST(WinControlVirtual, CanFocusWalksUpToTheForm) {
    // This control has no parent to delete it, hence the unique_ptr; the children made with new
    // elsewhere belong to their form.
    auto Lone = std::make_unique<TWinControlW>();
    EXPECT_FALSE(Lone->CanFocus()) << "a control without a form";

    QWidget Form;
    auto *Outer = new QWidget(&Form);
    auto *Control = new TWinControlW(Outer);
    Form.show();
    EXPECT_TRUE(Control->CanFocus());
    // Nothing is set on the control itself in these steps. Its answer changes through the state of
    // Outer alone, so an ancestor that cannot be used rules the control out.
    Outer->hide();
    EXPECT_FALSE(Control->CanFocus()) << "hidden ancestor";
    Outer->show();
    Outer->setEnabled(false);
    EXPECT_FALSE(Control->CanFocus()) << "disabled ancestor";
    Outer->setEnabled(true);
    EXPECT_TRUE(Control->CanFocus());
}

TEST(WinControlVirtual, ColorGroupChangeTakesEffectAtTheNextQuery) {
    TWinControlW Control;
    // A fresh control takes its colours from group A. After the setter the same queries must
    // answer from group B, with no repaint or other call in between.
    EXPECT_EQ(Control.getNormalBackgroundColor(),
              ColorManager()->getGroups(TyColorGroup::colGroupA)->getNormalBackgroundColor());
    Control.setColorGroup(TyColorGroup::colGroupB);
    EXPECT_EQ(Control.getColorManagerGroup().identity(), ColorManager()->getGroups(TyColorGroup::colGroupB).identity());
    EXPECT_EQ(Control.getUseSelectionTextColor(),
              ColorManager()->getGroups(TyColorGroup::colGroupB)->getUseSelectionTextColor());
}

TEST(WinControlVirtual, BorderStyleRecreatesOnlyOnChange) {
    TWinControlW Control;
    // bsNone is the value a new control already has, so setting it must not count as a change.
    Control.setBorderStyle(TBorderStyle::bsNone);
    EXPECT_EQ(Control.getRecreateCount(), 0);
    EXPECT_FALSE(Control.getIsRecreatingWindow());
    Control.setBorderStyle(TBorderStyle::bsSingle);
    EXPECT_EQ(Control.getRecreateCount(), 1);
    // The flag is still set after the setter has returned, so it does not mean that execution is
    // inside the setter.
    EXPECT_TRUE(Control.getIsRecreatingWindow());
    // No theme name: no border and no shrunk client area.
    EXPECT_EQ(Control.getNCBorderWidth(), 0);
    EXPECT_EQ(Control.contentsMargins(), QMargins());
}

TEST(WinControlWrapper, HandsFocusAndHeightToTheInnerControl) {
    QWidget Form;
    auto *Wrapper = new TestWrapper(&Form, true);
    Form.show();
    // Qt gives keyboard focus to a widget only in the active window, so the form is activated
    // before focus is checked.
    QApplication::setActiveWindow(&Form);
    // The wrapper refuses focus for itself. SetFocus hands it to the inner control, and Focused on
    // the wrapper then answers for that control.
    EXPECT_FALSE(Wrapper->CanFocus());
    Wrapper->SetFocus();
    EXPECT_TRUE(Wrapper->Focused());
    EXPECT_TRUE(Wrapper->getHeightFixedByFont());
    // The width of 120 is passed on, but the requested height of 80 is dropped for the inner
    // control's 21.
    Wrapper->SetBounds(0, 0, 120, 80);
    EXPECT_EQ(Wrapper->height(), 21);
    EXPECT_EQ(Wrapper->getWinControl()->width(), 120);

    auto *Free = new TestWrapper(&Form, false);
    Free->SetBounds(0, 30, 90, 60);
    EXPECT_EQ(Free->height(), 60);
    // The inner control fills the wrapper in the wrapper's own coordinates, so it sits at 0, 0
    // although the wrapper is at y = 30.
    EXPECT_EQ(Free->getWinControl()->geometry(), QRect(0, 0, 90, 60));
    Free->setColorGroup(TyColorGroup::colGroupB);
    // The cast relies on CreateWinControl above, which returns a TWinControlW.
    EXPECT_EQ(static_cast<TWinControlVirtual *>(Free->getWinControl())->getColorGroup(), TyColorGroup::colGroupB);
}

// A notch is a delta of 120, so 3 lines a notch cost 40 each. A delta of 60 gives 1 line and
// leaves 20; the next 60 makes 80 and gives 2. At 1 line a notch, three deltas of 40 are needed
// before one line is reported. Page scrolling reports INT_MAX or -INT_MAX, so code that uses the
// count must not add it to a position without guarding against overflow.
TEST(WinControlW, WheelTurnsDeltasIntoLines) {
    struct Step {
        int32_t Delta;
        int32_t Count; // 0: no call
    };
    struct {
        const char *Name;
        int32_t Lines;
        std::vector<Step> Steps;
    } const Cases[] = {
        {"one notch", 3, {{120, 3}}},
        {"two half notches", 3, {{60, 1}, {60, 2}}},
        {"sign change drops the remainder", 3, {{60, 1}, {-60, -1}}},
        {"small deltas add up", 1, {{40, 0}, {40, 0}, {40, 1}}},
        {"page up", -1, {{120, INT_MAX}}},
        {"page down", -1, {{-120, -INT_MAX}}},
        {"wheel off", 0, {{120, 0}}},
    };
    for (const auto &C : Cases) {
        // A new control for every case, because the remainder left in one would change the first
        // step of the next.
        TestControl Control;
        Control.Lines = C.Lines;
        std::vector<int32_t> Expected;
        for (const Step &S : C.Steps) {
            // The wheel counts as handled even when no line results, as with a small delta or a
            // wheel that is off.
            EXPECT_TRUE(Control.HandleMouseWheel(S.Delta, QPoint(5, 5), {})) << C.Name;
            if (S.Count != 0)
                Expected.push_back(S.Count);
        }
        EXPECT_EQ(Control.Counts, Expected) << C.Name;
    }
    // With a remainder of 20 left from +60, -60 starts afresh at -60.
    TestControl Control;
    Control.HandleMouseWheel(60, {}, {});
    EXPECT_EQ(Control.getWheelDeltaTotal(), 20);
    // The kept 20 is dropped when the direction turns. -60 then gives one line up to -40 and
    // leaves -20; had the 20 been kept, the total would have been -40 with nothing left.
    Control.HandleMouseWheel(-60, {}, {});
    EXPECT_EQ(Control.getWheelDeltaTotal(), -20);

    // A control with children leaves the wheel to them.
    TestControl Parent;
    new QWidget(&Parent);
    EXPECT_FALSE(Parent.HandleMouseWheel(120, {}, {}));
    EXPECT_TRUE(Parent.Counts.empty());
}

// Keys as X11 delivers them: the key, the modifiers held before it, the
// text attached and the X key code.
TEST(WinControlW, KeysGiveVirtualKeyCodesAndTypeNoControlCharacters) {
    // Code is the upper-case letter whatever the shift state, and the keypad's 5 gives 0x65 rather
    // than the digit's code. Where Qt's key is not a plain letter, as for the euro sign, the code
    // comes from the scan code: 26 gives 'E'. Ctrl+Alt with "@" still types, as AltGr does. The
    // last case lies beyond 16 bits, so its two UTF-16 units must arrive as one text; its scan
    // code of 0 gives code 0.
    struct {
        int Key;
        Qt::KeyboardModifiers Keys;
        const char16_t *Text;
        uint32_t ScanCode;
        uint16_t Code;
        const char16_t *Typed;
    } const Cases[] = {
        {Qt::Key_Q, Qt::NoModifier, u"q", 24, 'Q', u"q"},
        {Qt::Key_X, Qt::ShiftModifier, u"X", 53, 'X', u"X"},
        {Qt::Key_Backspace, Qt::NoModifier, u"\b", 22, 8, u""},
        {Qt::Key_Escape, Qt::NoModifier, u"\x1b", 9, 27, u""},
        {Qt::Key_Delete, Qt::NoModifier, u"\x7f", 119, 46, u""},
        {Qt::Key_Delete, Qt::ShiftModifier, u"\x7f", 119, 46, u""},
        {Qt::Key_Home, Qt::NoModifier, u"", 110, 36, u""},
        {Qt::Key_F5, Qt::NoModifier, u"", 71, 0x74, u""},
        {Qt::Key_A, Qt::ControlModifier, u"\x01", 38, 'A', u""},
        {Qt::Key_5, Qt::KeypadModifier, u"5", 84, 0x65, u"5"},
        {0x20AC, Qt::NoModifier, u"\u20ac", 26, 'E', u"\u20ac"},
        {Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, u"@", 24, 'Q', u"@"},
        {0x1D11E, Qt::NoModifier, u"\U0001D11E", 0, 0, u"\U0001D11E"},
    };
    for (const auto &C : Cases) {
        TestControl Control;
        std::vector<uint16_t> Codes;
        QStringList Callback;
        Control.OnKeyDown = [&](TWinControlW *, uint16_t Code, Qt::KeyboardModifiers) { Codes.push_back(Code); };
        Control.OnKeyPress = [&](TWinControlW *, const QString &Text) { Callback << Text; };
        // The native virtual key and native modifiers are passed as 0, so the expected codes have
        // to follow from the key and the scan code.
        QKeyEvent Press(QEvent::KeyPress, C.Key, C.Keys, C.ScanCode, 0, 0, QString::fromUtf16(C.Text));
        QApplication::sendEvent(&Control, &Press);
        EXPECT_EQ(Codes, std::vector<uint16_t>{C.Code}) << C.Key;
        // An empty Typed expects no call at all, which is not the same as a call with an empty
        // string. Control characters such as "\x7f" from Delete come with text but must be held
        // back.
        const QStringList Typed = *C.Typed ? QStringList{QString::fromUtf16(C.Typed)} : QStringList{};
        EXPECT_EQ(Control.Typed, Typed) << C.Key;
        EXPECT_EQ(Callback, Typed) << C.Key;
    }
    // Alt alone is a system key: its letter types nothing.
    TestControl Control;
    std::vector<uint16_t> SysCodes;
    Control.OnSysKeyDown = [&](TWinControlW *, uint16_t Code, Qt::KeyboardModifiers) { SysCodes.push_back(Code); };
    // With Alt alone the key is reported through OnSysKeyDown, and its text "a" must be ignored
    // although the event carries it.
    QKeyEvent AltA(QEvent::KeyPress, Qt::Key_A, Qt::AltModifier, 38, 0x61, 0, QStringLiteral("a"));
    QApplication::sendEvent(&Control, &AltA);
    EXPECT_EQ(SysCodes, std::vector<uint16_t>{'A'});
    EXPECT_TRUE(Control.Typed.isEmpty());
}

TEST(WinControlW, DialogCodeFollowsWantTabs) {
    TWinControlW Control;
    EXPECT_EQ(Control.getDlgCode(), 129);
    // Wanting tabs adds 2 to the code and leaves the rest as it was.
    Control.setWantTabs(true);
    EXPECT_EQ(Control.getDlgCode(), 131);
}

TEST(WinControlW, PaintsBothPhasesUnlessChildrenCoverEverything) {
    TestControl Control;
    Control.resize(100, 100);
    Control.grab();
    // The background has to come first, or it would paint over the foreground.
    EXPECT_EQ(Control.Painted, (QStringList{QStringLiteral("BG"), QStringLiteral("FG")}));

    auto *Half = new QWidget(&Control);
    Half->setGeometry(0, 0, 100, 50);
    Control.Painted.clear();
    Control.grab();
    EXPECT_EQ(Control.Painted.size(), 2) << "half covered still paints";

    auto *Rest = new QWidget(&Control);
    // Neither child covers the control alone; the two halves have to be taken together before
    // painting is skipped.
    Rest->setGeometry(0, 50, 100, 50);
    Control.Painted.clear();
    Control.grab();
    EXPECT_TRUE(Control.Painted.isEmpty()) << "covered by children";

    // The control is never shown, so isVisible is false for its children throughout. What counts
    // is that this one has been hidden explicitly.
    Rest->hide();
    Control.Painted.clear();
    Control.grab();
    EXPECT_EQ(Control.Painted.size(), 2) << "a hidden child covers nothing";
}

TEST(WinControlW, KeepsWindowTextAcrossRecreation) {
    TWinControlW Control;
    Control.setWindowTitle(QStringLiteral("Text kept"));
    // A change of scroll bars re-creates the window once, and the title must come through it.
    Control.setScrollBars(TScrollStyle::ssBoth);
    EXPECT_EQ(Control.getRecreateCount(), 1);
    EXPECT_EQ(Control.windowTitle(), QStringLiteral("Text kept"));
    Control.setScrollBars(TScrollStyle::ssBoth);
    EXPECT_EQ(Control.getRecreateCount(), 1) << "same value, no re-creation";
}

TEST(WinControlW, DropTargetOnlyWithAHandler) {
    TWinControlW Control;
    EXPECT_FALSE(Control.getDropTarget());
    EXPECT_FALSE(Control.acceptDrops());
    // The handler does nothing, since its mere presence is what turns the control into a drop
    // target.
    Control.setOnDragDropEvent([](TWinControlW *, const Ref<IyDragDropEvent> &, bool &) {});
    EXPECT_TRUE(Control.getDropTarget());
    EXPECT_TRUE(Control.acceptDrops());
}

TEST(WinControlW, CompoundControlHandsFocusToItsChild) {
    QWidget Form;
    auto *Compound = new TWinControlW(&Form);
    auto *Edit = new QLineEdit(Compound);
    Form.show();
    QApplication::setActiveWindow(&Form);
    EXPECT_FALSE(Compound->CanFocus());
    // The compound control cannot take the focus itself but passes it to its child, and both it
    // and the form then count as containing the focus.
    Compound->SetFocus();
    EXPECT_TRUE(Edit->hasFocus());
    EXPECT_TRUE(Compound->Focused());
    EXPECT_TRUE(ContainsFocus(Compound));
    EXPECT_TRUE(ContainsFocus(&Form));
    EXPECT_FALSE(ContainsFocus(nullptr));
    Compound->setTabStop(false);
    // Switching the tab stop off on the parent reaches the child that stands in for it, or Tab
    // would still stop there.
    EXPECT_FALSE(Edit->focusPolicy() & Qt::TabFocus);
}

TEST(WindowHelpers, WindowTextAndHintRecords) {
    QWidget W;
    // Starts with old text to show that saving from a window without a title empties the string
    // rather than leaving it alone.
    QString Saved = QStringLiteral("stale");
    SaveWindowText(&W, Saved);
    EXPECT_TRUE(Saved.isEmpty());
    W.setWindowTitle(QStringLiteral("Caption"));
    // Saving moves the text: it goes into Saved and the window's title is left empty.
    // RestoreWindowText puts it back, and an empty string is skipped.
    SaveWindowText(&W, Saved);
    EXPECT_EQ(Saved, QStringLiteral("Caption"));
    EXPECT_TRUE(W.windowTitle().isEmpty());
    RestoreWindowText(&W, QString());
    EXPECT_TRUE(W.windowTitle().isEmpty()) << "empty text is not restored";
    RestoreWindowText(&W, Saved);
    EXPECT_EQ(GetWindowCaptionW(&W), QStringLiteral("Caption"));
    SetWindowCaptionW(&W, QStringLiteral("Ünïcode"));
    EXPECT_EQ(W.windowTitle(), QStringLiteral("Ünïcode"));

    int Data = 0;
    THintInfo Info;
    // A pointer that is not null shows that the helper resets HintData instead of leaving it as it
    // was.
    Info.HintData = &Data;
    SetHintInfo(&W, QStringLiteral("Hint"), 3, 4, QRect(1, 2, 5, 6), Info);
    EXPECT_EQ(Info.CursorPos, QPoint(3, 4));
    EXPECT_EQ(Info.CursorRect, QRect(1, 2, 5, 6));
    EXPECT_EQ(Info.HintStr, QStringLiteral("Hint"));
    EXPECT_EQ(Info.HintData, nullptr);
    Info.HintData = &Data;
    // Replaces the text and resets HintData again, but keeps the cursor position from the earlier
    // call.
    SetHintInfoText(&W, QStringLiteral("Other"), Info);
    EXPECT_EQ(Info.HintStr, QStringLiteral("Other"));
    EXPECT_EQ(Info.CursorPos, QPoint(3, 4));
    EXPECT_EQ(Info.HintData, nullptr);
}

TEST(UIState, CuesHiddenUntilAltIsPressed) {
    QWidget Form;
    auto *Control = new TWinControlW(&Form);
    Form.show();
    EXPECT_EQ(Control->getUIStates(), TyUIStates()) << "no cue state before the form is initialised";
    CyUIState::Initialize(&Form);
    EXPECT_EQ(Control->getUIStates(), TyUIState::usHideFocus | TyUIState::usHideAccelerators);
    QKeyEvent Letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(Control, &Letter);
    // Asks merely that some cue is still hidden, while the check after Alt requires that none is.
    EXPECT_NE(Control->getUIStates(), TyUIStates()) << "plain typing keeps the cues hidden";
    QKeyEvent Alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    // The key goes to the child and not to the form, so the cue state has to react to keys pressed
    // anywhere below the form that was initialised.
    QApplication::sendEvent(Control, &Alt);
    EXPECT_EQ(Control->getUIStates(), TyUIStates());
}
