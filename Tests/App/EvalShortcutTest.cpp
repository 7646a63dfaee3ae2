// The application command object's keys for tool windows (Ctrl+Tab between
// docked windows, Escape back to the documents, an open completion list
// closed first) and its window toggles, in a main window with two docked
// tool windows and the documents' page control.
#include "EditorPagesSupport.h"
#include "Windows/Editor/XMLCompletionPopup_y.h"
#include "Workbench/Elbow_y.h"
#include "Workbench/ToolWindow_y.h"
#include "Workbench/WindowManager_y.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtCore/qtestsupport_core.h>

namespace {

using M = TShiftStateMember;

class TyShortcutMainWindow : public TyWindow {
public:
    TyShortcutMainWindow() : Elbow(new TyElbow(this)), Pages(new TPageControlW(this)) {
        Pages->setFocusPolicy(Qt::StrongFocus);
        resize(800, 400);
    }
    TyElbow *Elbow;
    TPageControlW *Pages;

protected:
    void resizeEvent(QResizeEvent *Event) override {
        Elbow->setGeometry(0, 0, width(), height() / 2);
        Pages->setGeometry(0, height() / 2, width(), height() / 2);
        TyWindow::resizeEvent(Event);
    }
};

// A control that takes Escape itself, as a dialog's field does.
class TyEscapeTaker : public QWidget {
public:
    TyEscapeTaker() { setFocusPolicy(Qt::StrongFocus); }
    int Taken = 0;
    Qt::KeyboardModifiers Modifiers;

protected:
    void keyPressEvent(QKeyEvent *Event) override {
        if (Event->key() != Qt::Key_Escape)
            return QWidget::keyPressEvent(Event);
        ++Taken;
        Modifiers = Event->modifiers();
        Event->accept();
    }
};

class TyShortcutGroups : public TyTestEditorGroups {
public:
    TPageControlW *getActivePageControl() override { return Pages; }
    TPageControlW *Pages = nullptr;
};

Ref<IyWindowManagerGroupID> GroupID(int N) {
    return New<CyWindowManagerGroupID>(
        New<CyGUID>(QStringLiteral("{00000000-0000-0000-0000-%1}").arg(N, 12, 10, QLatin1Char('0'))));
}

class EvalShortcut : public ::testing::Test {
protected:
    void SetUp() override {
        FinalizeWindowManager();
        InitializeWindowManager();
        const Ref<IyWindowManagerGroups> groups = WindowManager()->getGroups();
        const auto geometry = [] { return New<CyDockHostGeometry>(0, -1); };
        groups->RegisterGroup(
            GroupID(1),
            {QStringLiteral("TyShortcutMainWindow"), [] { return static_cast<TyWindow *>(new TyShortcutMainWindow); }},
            GroupID(0), geometry(), geometry());
        groups->RegisterGroup(
            GroupID(2), {QStringLiteral("TyToolWindow"), [] { return static_cast<TyWindow *>(new TyToolWindow); }},
            GroupID(1), New<CyDockHostGeometry>(100, -1), New<CyDockHostGeometry>(21, 200));
        Main = static_cast<TyShortcutMainWindow *>(Windows()->CreateWindow(GroupID(1)));
        for (int i = 0; i < 2; ++i) {
            Tools[i] = static_cast<TyToolWindow *>(Windows()->CreateWindow(GroupID(2)));
            Fields[i] = new QLineEdit(Tools[i]);
            Tools[i]->setClientControl(Fields[i]);
            Main->Elbow->DockWindow(Tools[i], 2 * i);
        }
        Main->show();
        Main->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == Main; }, 3000));
        Groups = New<TyShortcutGroups>();
        Groups->Pages = Main->Pages;
        Files = New<TxFiles>(Groups);
        Groups->Files = Files.get();
    }
    void TearDown() override {
        GetPopup()->Hide();
        // The window manager deletes the windows it holds.
        FinalizeWindowManager();
    }

    static Ref<IyWindowManagerWindows> Windows() { return WindowManager()->getWindows(); }

    void Focus(QWidget *Widget) {
        Widget->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), Widget);
    }

    TyShortcutMainWindow *Main = nullptr;
    std::array<TyToolWindow *, 2> Tools{};
    std::array<QLineEdit *, 2> Fields{};
    Ref<TyShortcutGroups> Groups;
    Ref<TxFiles> Files;
};

TEST_F(EvalShortcut, CtrlTabMovesBetweenDockedToolWindowsOnly) {
    ASSERT_EQ(Windows()->getMainWindow(), Main);
    Focus(Fields[0]);
    ASSERT_EQ(Windows()->getActiveWindow(), Tools[0]);
    EXPECT_TRUE(Files->EvalShortcut(9, {M::ssCtrl}));
    EXPECT_EQ(Windows()->getActiveWindow(), Tools[1]);
    EXPECT_TRUE(Files->EvalShortcut(9, {M::ssCtrl, M::ssShift}));
    EXPECT_EQ(Windows()->getActiveWindow(), Tools[0]);
    // Tab alone, and Ctrl+Tab in the main window, are left to the window.
    EXPECT_FALSE(Files->EvalShortcut(9, {}));
    EXPECT_EQ(Windows()->getActiveWindow(), Tools[0]);
    Focus(Main->Pages);
    EXPECT_FALSE(Files->EvalShortcut(9, {M::ssCtrl}));
    EXPECT_EQ(QApplication::focusWidget(), Main->Pages);
}

TEST_F(EvalShortcut, EscapeInAToolWindowGoesBackToTheDocumentsAndShiftEscapeAlsoHidesIt) {
    Focus(Fields[0]);
    EXPECT_TRUE(Files->EvalShortcut(27, {}));
    EXPECT_EQ(QApplication::focusWidget(), Main->Pages);
    EXPECT_TRUE(Tools[0]->isVisible());
    Focus(Fields[1]);
    EXPECT_TRUE(Files->EvalShortcut(27, {M::ssShift}));
    EXPECT_EQ(QApplication::focusWidget(), Main->Pages);
    EXPECT_FALSE(Tools[1]->isVisible());
    EXPECT_TRUE(Tools[0]->isVisible());
}

TEST_F(EvalShortcut, EscapeThatTheFocusedControlTakesIsLeftToIt) {
    auto *taker = new TyEscapeTaker();
    taker->setParent(Tools[1]);
    Tools[1]->setClientControl(taker);
    taker->show();
    Focus(taker);
    EXPECT_FALSE(Files->EvalShortcut(27, {M::ssShift, M::ssCtrl}));
    EXPECT_EQ(taker->Taken, 1);
    EXPECT_EQ(taker->Modifiers, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_TRUE(Tools[1]->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), taker);
}

TEST_F(EvalShortcut, EscapeClosesAnOpenCompletionListAndGoesOn) {
    Focus(Fields[0]);
    TyPopup *popup = GetPopup();
    // As the completion list shows it.
    popup->QWidget::setVisible(true);
    ASSERT_TRUE(popup->isVisible());
    EXPECT_FALSE(Files->EvalShortcut(27, {M::ssShift}));
    EXPECT_FALSE(popup->isVisible());
    // Nothing else happened: the tool window is still there.
    EXPECT_TRUE(Tools[0]->isVisible());
    // The next Escape is the tool window's again.
    Focus(Fields[0]);
    EXPECT_TRUE(Files->EvalShortcut(27, {}));
    EXPECT_EQ(QApplication::focusWidget(), Main->Pages);
}

TEST_F(EvalShortcut, EscapeOutsideAToolWindowOrWithoutFocusAndOtherKeysAreNotHandled) {
    Focus(Main->Pages);
    EXPECT_FALSE(Files->EvalShortcut(27, {}));
    Focus(Fields[0]);
    for (const uint16_t key : {uint16_t(13), uint16_t('A'), uint16_t(112)})
        EXPECT_FALSE(Files->EvalShortcut(key, {M::ssCtrl})) << key;
    EXPECT_EQ(QApplication::focusWidget(), Fields[0]);
    Fields[0]->clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    EXPECT_FALSE(Files->EvalShortcut(27, {}));
    EXPECT_TRUE(Tools[0]->isVisible());
}

TEST_F(EvalShortcut, WindowTogglesSwitchTheMainWindowBackAndForth) {
    EXPECT_TRUE(Files->CanToggleAlwaysOnTop());
    EXPECT_FALSE(Files->IsAlwaysOnTop());
    Files->ToggleAlwaysOnTop();
    EXPECT_TRUE(Files->IsAlwaysOnTop());
    EXPECT_TRUE(Main->isVisible());
    Files->ToggleAlwaysOnTop();
    EXPECT_FALSE(Files->IsAlwaysOnTop());
    EXPECT_TRUE(Main->isVisible());

    EXPECT_TRUE(Files->CanToggleFullScreen());
    EXPECT_FALSE(Files->IsFullScreen());
    Files->ToggleFullScreen();
    EXPECT_TRUE(Files->IsFullScreen());
    EXPECT_TRUE(Main->isMaximized());
    EXPECT_TRUE(Main->isVisible());
    Files->ToggleFullScreen();
    EXPECT_FALSE(Files->IsFullScreen());
    EXPECT_FALSE(Main->isMaximized());
    // The no-layout-and-paint bracket around each switch was closed.
    EXPECT_EQ(Groups->NoLayout, 0);
    EXPECT_EQ(Groups->NoPaint, 0);

    EXPECT_TRUE(Files->getIsVisible());
    Files->setIsVisible(false);
    EXPECT_FALSE(Files->getIsVisible());
    Files->setIsVisible(true);
    EXPECT_TRUE(Files->getIsVisible());
}

TEST(EvalShortcutWithoutWindows, TogglesWithoutAMainWindowDoNothing) {
    FinalizeWindowManager();
    InitializeWindowManager();
    TyTestFiles t;
    EXPECT_FALSE(t.Files->IsAlwaysOnTop());
    t.Files->ToggleAlwaysOnTop();
    EXPECT_FALSE(t.Files->IsAlwaysOnTop());
    EXPECT_FALSE(t.Files->IsFullScreen());
    t.Files->ToggleFullScreen();
    EXPECT_FALSE(t.Files->IsFullScreen());
    EXPECT_FALSE(t.Files->EvalShortcut(9, {M::ssCtrl}));
    FinalizeWindowManager();
}

} // namespace
