// The buttons: accelerators typed with Alt in either case, Space pressed
// and released, Enter and Escape on the defaulted and cancel buttons as the
// focus moves, radio groups per parent, a press that leaves before the
// release, Tab order through the controls of a form, and what the buttons
// tell accessibility.
#include "Controls/ButtonsW_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Controls/PanelW_y.h"
#include "Controls/ThemedControlsSupport.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QMouseEvent>

namespace themedcontrols {

struct ButtonsFixture {
    TyForm Form{400, 200};
    TEditW *Edit = new TEditW(&Form.Form);
    TPushButtonW *OK = new TPushButtonW(&Form.Form);
    TPushButtonW *Cancel = new TPushButtonW(&Form.Form);
    TPushButtonW *Apply = new TPushButtonW(&Form.Form);
    TCheckBoxW *Check = new TCheckBoxW(&Form.Form);
    QStringList Clicks;
    ButtonsFixture() {
        Edit->setGeometry(10, 10, 150, Edit->height());
        OK->setCaptionW(QStringLiteral("OK"));
        OK->setDefault(true);
        Cancel->setCaptionW(QStringLiteral("Cancel"));
        Cancel->setCancel(true);
        Apply->setCaptionW(QStringLiteral("&Apply"));
        Check->setCaptionW(QStringLiteral("&Wrap"));
        int X = 10;
        for (TButtonControlW *B : std::initializer_list<TButtonControlW *>{OK, Cancel, Apply, Check}) {
            B->setGeometry(X, 50, 80, 25);
            X += 90;
            B->OnClick = [this](TWinControlW *Sender) {
                Clicks << static_cast<TButtonControlW *>(Sender)->getCaptionW();
            };
        }
        for (QWidget *W : Form.Form.findChildren<QWidget *>())
            W->show();
        Edit->setFocus();
        Settle();
    }
};

TEST(ButtonsW, AcceleratorsMatchWhateverTheCaseTheKeyTyped) {
    ButtonsFixture F;
    // Caps Lock on: X attaches the capital to Alt+A.
    Key(Qt::Key_A, Qt::AltModifier, QStringLiteral("A"));
    Key(Qt::Key_A, Qt::AltModifier, QStringLiteral("a"));
    Key(Qt::Key_W, Qt::AltModifier | Qt::ShiftModifier, QStringLiteral("W"));
    EXPECT_EQ(F.Clicks, (QStringList{"&Apply", "&Apply", "&Wrap"}));
    EXPECT_TRUE(F.Check->getChecked());
    // The button is pressed, not focused; the edit keeps its text.
    EXPECT_TRUE(F.Edit->hasFocus());
    EXPECT_EQ(F.Edit->getText(), QString());
    // Pairs of ampersands are no accelerator; a disabled button takes none.
    F.Clicks.clear();
    F.Apply->setCaptionW(QStringLiteral("A&&pply"));
    Key(Qt::Key_P, Qt::AltModifier, QStringLiteral("p"));
    F.Apply->setCaptionW(QStringLiteral("&&&Xtra"));
    Key(Qt::Key_X, Qt::AltModifier, QStringLiteral("x"));
    F.Check->setEnabled(false);
    Key(Qt::Key_W, Qt::AltModifier, QStringLiteral("w"));
    EXPECT_EQ(F.Clicks, (QStringList{"&&&Xtra"}));
}

TEST(ButtonsW, SpaceShowsTheButtonDownUntilItIsReleased) {
    ButtonsFixture F;
    F.Apply->setFocus();
    QKeyEvent Press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(F.Apply, &Press);
    EXPECT_TRUE(F.Apply->getPressed());
    // X repeats a held key as release and press pairs marked as repeats.
    QKeyEvent Repeat(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(F.Apply, &Repeat);
    EXPECT_TRUE(F.Apply->getPressed());
    EXPECT_TRUE(F.Clicks.isEmpty());
    QKeyEvent Release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(F.Apply, &Release);
    EXPECT_FALSE(F.Apply->getPressed());
    EXPECT_EQ(F.Clicks, (QStringList{"&Apply"}));
}

TEST(ButtonsW, EnterAndEscapeFollowTheDefaultAsTheFocusMoves) {
    ButtonsFixture F;
    const struct {
        QWidget *Focus;
        TPushButtonW *Defaulted;
    } Cases[] = {{F.Edit, F.OK}, {F.Apply, F.Apply}, {F.Check, F.OK}, {F.OK, F.OK}};
    for (const auto &Case : Cases) {
        Case.Focus->setFocus();
        Settle();
        for (TPushButtonW *B : {F.OK, F.Cancel, F.Apply})
            EXPECT_EQ(B->getDefaulted(), B == Case.Defaulted) << qPrintable(B->getCaptionW());
        F.Clicks.clear();
        Key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        EXPECT_EQ(F.Clicks, Case.Defaulted ? QStringList{Case.Defaulted->getCaptionW()} : QStringList());
    }
    // The default button keeps its dialog code while another has the focus.
    F.Apply->setFocus();
    EXPECT_EQ(F.OK->getDlgCode(), 0x2010);
    EXPECT_EQ(F.Apply->getDlgCode(), 0x2020);
    F.Clicks.clear();
    Key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    Key(Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r"));
    EXPECT_EQ(F.Clicks, (QStringList{"Cancel"}));
}

TEST(ButtonsW, EnterInAnOpenListClosesItAndPressesNothing) {
    // The box with an edit part and the pick-only box (the Language dialog's).
    for (const TComboBoxWStyle Style : {TComboBoxWStyle::boxDropDown, TComboBoxWStyle::boxDropDownList}) {
        SCOPED_TRACE(int(Style));
        ButtonsFixture F;
        auto *Box = new TComboBoxW(&F.Form.Form);
        Box->setStyle(Style);
        Box->ItemsAssign({"one", "two"});
        Box->show();
        Box->SetFocus();
        Box->DropDown();
        Key(Qt::Key_Down, Qt::NoModifier, QString());
        Key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        EXPECT_FALSE(Box->getDropped());
        EXPECT_TRUE(F.Clicks.isEmpty());
        Key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        EXPECT_EQ(F.Clicks, (QStringList{"OK"}));
    }
}

TEST(ButtonsW, RadioButtonsFormOneGroupPerParent) {
    TyForm Form;
    TPanelW *Panels[2] = {new TPanelW(&Form.Form), new TPanelW(&Form.Form)};
    TRadioButtonW *Radios[2][2];
    for (int P = 0; P < 2; ++P)
        for (int R = 0; R < 2; ++R)
            Radios[P][R] = new TRadioButtonW(Panels[P]);
    Radios[0][0]->setChecked(true);
    Radios[1][0]->setChecked(true);
    Radios[0][1]->Click();
    EXPECT_FALSE(Radios[0][0]->getChecked());
    EXPECT_TRUE(Radios[0][1]->getChecked());
    EXPECT_TRUE(Radios[1][0]->getChecked());
    // Clicking a checked one keeps it checked; unchecking touches no sibling.
    Radios[0][1]->Click();
    EXPECT_TRUE(Radios[0][1]->getChecked());
    Radios[1][0]->setChecked(false);
    EXPECT_FALSE(Radios[1][1]->getChecked());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Radios[0][1])->role(), QAccessible::RadioButton);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(Radios[0][1])->state().checked);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(Radios[0][0])->state().checked);
}

TEST(ButtonsW, APressThatLeavesBeforeTheReleaseClicksNothing) {
    ButtonsFixture F;
    const auto Mouse = [&](QEvent::Type Type, QPoint At, Qt::MouseButtons Buttons) {
        QMouseEvent Event(Type, QPointF(At), F.Apply->mapToGlobal(QPointF(At)), Qt::LeftButton, Buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(F.Apply, &Event);
    };
    Mouse(QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    EXPECT_TRUE(F.Apply->hasFocus());
    Mouse(QEvent::MouseButtonRelease, QPoint(200, 5), Qt::NoButton);
    EXPECT_TRUE(F.Clicks.isEmpty());
    Mouse(QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, QPoint(6, 6), Qt::NoButton);
    EXPECT_EQ(F.Clicks, (QStringList{"&Apply"}));
    // A speed button stays down after a click until its owner lifts it.
    auto *Speed = new TSpeedButtonW(&F.Form.Form);
    Speed->setGeometry(10, 100, 25, 25);
    Speed->show();
    QMouseEvent Press(QEvent::MouseButtonPress, QPointF(5, 5), Speed->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Speed, &Press);
    QMouseEvent Release(QEvent::MouseButtonRelease, QPointF(5, 5), Speed->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Speed, &Release);
    EXPECT_TRUE(Speed->getDown());
    EXPECT_FALSE(Speed->hasFocus());
}

TEST(ButtonsW, TabAndShiftTabWalkTheControlsThatTakeTheFocus) {
    ButtonsFixture F;
    auto *Box = new TComboBoxW(&F.Form.Form);
    Box->show();
    QWidget::setTabOrder(F.Check, Box->getEditW());
    const QList<QWidget *> Order{F.Edit, F.OK, F.Cancel, F.Apply, F.Check, Box->getEditW()};
    for (int I = 1; I < Order.size(); ++I) {
        Key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        EXPECT_EQ(QApplication::focusWidget(), Order[I]) << I;
    }
    for (int I = Order.size() - 2; I >= 0; --I) {
        Key(Qt::Key_Backtab, Qt::ShiftModifier, QString());
        EXPECT_EQ(QApplication::focusWidget(), Order[I]) << I;
    }
    // A tab typed into an edit moves on instead of going into the text.
    EXPECT_EQ(F.Edit->getText(), QString());
}

TEST(ButtonsW, TellAccessibilityTheirRoleCaptionAndCheckState) {
    ButtonsFixture F;
    QAccessibleInterface *Apply = QAccessible::queryAccessibleInterface(F.Apply);
    ASSERT_NE(Apply, nullptr);
    EXPECT_EQ(Apply->role(), QAccessible::Button);
    EXPECT_EQ(Apply->text(QAccessible::Name), QStringLiteral("Apply"));
    QAccessibleInterface *Check = QAccessible::queryAccessibleInterface(F.Check);
    EXPECT_EQ(Check->role(), QAccessible::CheckBox);
    EXPECT_TRUE(Check->state().checkable);
    EXPECT_FALSE(Check->state().checked);
    F.Check->Click();
    EXPECT_TRUE(Check->state().checked);
}

TEST(ButtonsW, CheckBoxWidensToItsCaptionAndNeverNarrows) {
    ButtonsFixture F;
    F.Check->resize(20, 25);
    F.Check->setCaptionW(QStringLiteral("A much longer caption than before"));
    const int Wide = F.Check->width();
    EXPECT_GT(Wide, 100);
    F.Check->setCaptionW(QStringLiteral("X"));
    EXPECT_EQ(F.Check->width(), Wide);
}

} // namespace themedcontrols
