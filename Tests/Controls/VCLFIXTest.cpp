// Corrections of the widget library: popup placement, context menus that are
// not handed to the parent, menu-bar accelerator underlines, the focus a
// keyboard-walked menu bar takes.
#include "Controls/VCLFIX_y.h"

#include "Controls/ActionBars_y.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

// Checks popup placement as plain rectangle arithmetic, then drives real widgets with hand-made
// key, mouse and context menu events. InitializeVCLFixes and InitializeMenuBarCues have to run
// before the events they are meant to influence. The focus tests compare two answers: the widget
// Qt gives the focus to, and the one InputFocusWidget reports while a menu bar or popup is walked
// with the keyboard. They wait for the real focus first, since window activation arrives through
// the event loop.
TEST(PopupMenuPlacement, StaysOnMonitorAndWorkArea) {
    // A monitor at x 100 of 1000 x 800 whose work area leaves 40 pixels for a
    // panel at the bottom.
    const QRect monitor(100, 0, 1000, 800);
    // Only the bottom differs from the monitor. A menu at 700 and 100 high ends at 800, which
    // still fits the monitor, so the case that opens upwards depends on the work area's 760.
    const QRect work(100, 0, 1000, 760);
    // Sideways a menu is shifted: the right edge is 1100, so a width of 200 gives x 900. At the
    // bottom it is flipped above its starting point instead: from 740 it goes to 740 - 100 = 640,
    // not to 760 - 100 = 660. A flip that would pass the top ends at 0.
    struct {
        QRect Menu;
        QPoint Expected;
    } cases[] = {
        {{300, 300, 200, 100}, {300, 300}},  // fits
        {{1000, 300, 200, 100}, {900, 300}}, // right edge
        {{50, 300, 200, 100}, {100, 300}},   // left of the monitor
        {{300, 700, 200, 100}, {300, 600}},  // bottom: opens upwards
        {{300, 100, 200, 700}, {300, 0}},    // upwards would leave the top
        {{300, -20, 200, 100}, {300, 0}},    // above the work area
        {{1050, 740, 200, 100}, {900, 640}}, // corner
        {{300, 660, 200, 100}, {300, 660}},  // bottom edge exactly on the work area's
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlacePopupMenu(c.Menu, monitor, work), c.Expected) << c.Menu.x() << "," << c.Menu.y();
}

namespace {

// Counts the requests that reach it and accepts them, which marks them as handled.
class TyCountingParent : public QWidget {
public:
    int _Requests = 0;

protected:
    void contextMenuEvent(QContextMenuEvent *Event) override {
        ++_Requests;
        Event->accept();
    }
};

} // namespace

TEST(ContextMenuFix, IgnoredRequestIsNotHandedToTheParent) {
    InitializeVCLFixes();
    TyCountingParent grandParent;
    // Two plain widgets that ignore the request lie below the counter. Qt would by default offer
    // an ignored request to each parent in turn, so it would climb to grandParent.
    auto *parent = new QWidget(&grandParent);
    auto *child = new QWidget(parent);
    child->setGeometry(0, 0, 50, 50);

    QContextMenuEvent toChild(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(205, 305));
    QCoreApplication::sendEvent(child, &toChild);
    EXPECT_EQ(grandParent._Requests, 0);

    // A request for the widget itself still reaches it, also at the same point.
    QContextMenuEvent toItself(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(205, 305));
    // Position and reason equal those of the first request, so the fix has to tell the two apart
    // by the widget addressed.
    QCoreApplication::sendEvent(&grandParent, &toItself);
    EXPECT_EQ(grandParent._Requests, 1);
}

TEST(MenuBarCues, HiddenUntilAltThenHiddenByClick) {
    QMainWindow window;
    QMenuBar *bar = window.menuBar();
    bar->addMenu(QStringLiteral("&File"));
    InitializeMenuBarCues(bar);
    EXPECT_FALSE(getMenuBarCuesShown(bar));
    // This hint decides whether the style underlines the accelerator letter; 0 keeps it hidden.
    EXPECT_EQ(bar->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, bar), 0);

    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    // The key goes to the window, not to the bar, so the cues have to follow input outside the bar
    // itself.
    QCoreApplication::sendEvent(&window, &alt);
    EXPECT_TRUE(getMenuBarCuesShown(bar));
    EXPECT_EQ(bar->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, bar), 1);

    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &click);
    EXPECT_FALSE(getMenuBarCuesShown(bar));
}

TEST(MenuBarCues, AnActionBarKeepsItsOwnStyleAndAnswersTheCues) {
    QMainWindow window;
    auto *bar = new TActionMainMenuBarW(&window);
    window.setMenuBar(bar);
    bar->AddMenu(QStringLiteral("&File"));
    QStyle *own = bar->style();
    InitializeMenuBarCues(bar);
    // The bar must keep the very same style object. The hint checked below is then answered by
    // that style from the cue state, not by a replacement put over it.
    EXPECT_EQ(bar->style(), own);
    EXPECT_EQ(bar->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, bar), 0);
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(&window, &alt);
    EXPECT_EQ(bar->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, bar), 1);
}

TEST(MenuBarFocus, TheCommandsSeeTheControlTheKeyboardWalkedMenuBarTookTheFocusFrom) {
    QWidget Window;
    auto *Layout = new QVBoxLayout(&Window);
    auto *Bar = new TActionMainMenuBarW(&Window);
    Bar->AddMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&New"));
    Bar->AddMenu(QStringLiteral("&Refactor"))->addAction(QStringLiteral("&Split"));
    InitializeMenuBarCues(Bar);
    auto *Edit = new QLineEdit(&Window);
    auto *Other = new QLineEdit(&Window);
    Layout->setMenuBar(Bar);
    Layout->addWidget(Edit);
    Layout->addWidget(Other);
    Window.show();
    Window.activateWindow();

    // The second round shows that the remembered control is taken anew each time the bar gets the
    // focus and is not left over from the first.
    for (QLineEdit *Focused : {Edit, Other}) {
        Focused->setFocus();
        QElapsedTimer Clock;
        Clock.start();
        // Waits up to three seconds for the focus; the assertion after the loop reports a timeout.
        while (QApplication::focusWidget() != Focused && Clock.elapsed() < 3000)
            QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), Focused);
        ASSERT_EQ(InputFocusWidget(), Focused);
        // Alt pressed and let go alone, as X sends it: the bar takes the
        // library's focus to be walked with the arrows.
        QKeyEvent AltOverride(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier, 64, 0xffe9, 0);
        // Qt sends the shortcut override ahead of the key press and the menu bar watches for it,
        // so the sequence is override, press, release.
        QApplication::sendEvent(Focused, &AltOverride);
        QKeyEvent Alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, 64, 0xffe9, 0);
        QApplication::sendEvent(Window.windowHandle(), &Alt);
        QKeyEvent AltRelease(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, 64, 0xffe9, 0x8);
        QApplication::sendEvent(Window.windowHandle(), &AltRelease);
        // From here on the library's focus and the input focus differ, which the following checks
        // depend on.
        ASSERT_EQ(QApplication::focusWidget(), Bar);
        EXPECT_EQ(InputFocusWidget(), Focused);
        EXPECT_TRUE(HasInputFocus(Focused));
        EXPECT_FALSE(HasInputFocus(Focused == Edit ? Other : Edit));
        EXPECT_TRUE(ContainsFocus(&Window));
        QKeyEvent Escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, 9, 0xff1b, 0, QStringLiteral("\x1b"));
        // Escape leaves the bar and hands the focus back, so both answers agree again before the
        // next round.
        QApplication::sendEvent(Bar, &Escape);
        EXPECT_EQ(QApplication::focusWidget(), Focused);
        EXPECT_EQ(InputFocusWidget(), Focused);
    }
}

// A context menu walked with the arrows takes the library's focus; its
// commands still act on the control it opened over.
TEST(MenuBarFocus, TheCommandsSeeTheControlAPopupWalkedWithTheArrowsOpenedOver) {
    InitializeVCLFixes();
    QWidget Window;
    auto *Layout = new QVBoxLayout(&Window);
    auto *Edit = new QLineEdit(&Window);
    Layout->addWidget(Edit);
    Window.show();
    Window.activateWindow();
    Edit->setFocus();
    QElapsedTimer Clock;
    Clock.start();
    while (QApplication::focusWidget() != Edit && Clock.elapsed() < 3000)
        QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), Edit);

    // Constructed after Window and therefore destroyed before it. A menu outliving its parent
    // would be deleted by it, though it lives on the stack.
    QMenu Menu(&Window);
    Menu.addAction(QStringLiteral("Cu&t"));
    Menu.addAction(QStringLiteral("&Paste"));
    Menu.popup(Edit->mapToGlobal(QPoint(4, 4)));
    Clock.restart();
    while (!Menu.isVisible() && Clock.elapsed() < 3000)
        QApplication::processEvents();
    ASSERT_TRUE(Menu.isVisible());
    QKeyEvent Down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // Opening the popup is not the step under test; the arrow key is what moves the focus into the
    // menu.
    QApplication::sendEvent(&Menu, &Down);
    ASSERT_EQ(QApplication::focusWidget(), &Menu);
    EXPECT_EQ(InputFocusWidget(), Edit);
    EXPECT_TRUE(HasInputFocus(Edit));
    EXPECT_TRUE(ContainsFocus(&Window));
    Menu.hide();
    QApplication::processEvents();
    // Once the menu is gone, nothing may be remembered: the input focus is again whatever Qt
    // reports.
    EXPECT_EQ(InputFocusWidget(), QApplication::focusWidget());
}
