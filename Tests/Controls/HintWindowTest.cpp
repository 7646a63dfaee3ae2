// The hint window: its pauses, wrapping at 1250 pixels scaled to the hint
// control's DPI, the zoomed font of a control, and the F1 help link, which
// lives 2000 ms and is only ever a web address.
#include "Controls/HintWindow_y.h"
#include "Controls/WinControl_y.h"
#include "IO/URL_y.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace {

// Checks the hint's size, its timing and the help link behind F1. SetHintData stores a control and
// its text as shared hint data; CalcHintRect and IsHintMsg work from that, so tests pass them no
// text. An F1 press stores a result that GetHintHelpURL hands out until it expires, measured by a
// clock that Clock replaces. Only the last test lets real time pass: it runs a TyHintManager as an
// event filter on the application and waits around its pause.
class DPIForm : public QWidget, public IyFormDPI {
public:
    explicit DPIForm(int32_t DPI) : _DPI(DPI) {}
    // The wrap width is expected to follow this number for a control placed on the form, whatever
    // the screen's own DPI is.
    int32_t getDPI() const override { return _DPI; }

private:
    int32_t _DPI;
};

// A control whose hints use a zoomed font, as the editor's do.
class ZoomedControl : public TWinControlVirtual {
public:
    using TWinControlVirtual::TWinControlVirtual;
    QFont getHintFont() override {
        QFont Font = font();
        Font.setPixelSize(40);
        return Font;
    }
};

// Replaces the hint clock with Now for as long as the object lives. The installed function holds
// this object's address, so the destructor has to take it out again.
struct Clock {
    int64_t Now = 1'000'000;
    Clock() {
        SetHintClock([this] { return Now; });
    }
    ~Clock() { SetHintClock(nullptr); }
};

QKeyEvent F1(Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    return QKeyEvent(QEvent::KeyPress, Qt::Key_F1, Modifiers, 67, 0xffbe, 0);
}

} // namespace

TEST(HintWindow, PausesOfTheHintManager) {
    TyHintManager Manager;
    EXPECT_EQ(Manager.getHintPause(), 500);
    EXPECT_EQ(Manager.getHintHidePause(), 5000);
}

TEST(HintWindow, LongHintsWrapAtTheScaledWidth) {
    QString Long;
    for (int I = 0; I < 400; ++I)
        Long += QStringLiteral("word ");
    for (const int32_t DPI : {96, 144}) {
        DPIForm Form(DPI);
        QWidget *Control = new QWidget(&Form);
        SetHintData(Control, Long);
        TyHintWindow Window;
        const QRect Rect = Window.CalcHintRect(0, QString(), nullptr);
        // The limit is 1250 pixels at 96 DPI and 1250 * 144 / 96 = 1875 at 144.
        const int32_t Limit = MulDiv(1250, DPI, 96);
        // Lines break between words, so the width only comes near the limit; 60 pixels either way
        // are allowed, 1190 to 1310 at 96 DPI.
        EXPECT_LE(Rect.width(), Limit + 60) << DPI;
        EXPECT_GT(Rect.width(), Limit - 60) << DPI;
        EXPECT_GT(Rect.height(), 40) << DPI;
    }
}

TEST(HintWindow, AZoomedControlsHintIsTaller) {
    QWidget Plain;
    ZoomedControl Zoomed;
    QFont Font = Plain.font();
    Font.setPixelSize(12);
    Plain.setFont(Font);
    // Both controls get the same 12 pixel font, so the difference in height can only come from
    // getHintFont.
    Zoomed.setFont(Font);
    TyHintWindow Window;
    SetHintData(&Plain, QStringLiteral("Hint"));
    const int PlainHeight = Window.CalcHintRect(0, QString(), nullptr).height();
    SetHintData(&Zoomed, QStringLiteral("Hint"));
    const int ZoomedHeight = Window.CalcHintRect(0, QString(), nullptr).height();
    EXPECT_GE(ZoomedHeight, PlainHeight + 20);
    EXPECT_EQ(Window.HintFont().pixelSize(), 40);
}

TEST(HintWindow, F1KeepsTheLinkForTwoSeconds) {
    Clock Time;
    QWidget Control;
    TyHintWindow Window;
    SetHintData(&Control, QStringLiteral("Validates the document.\r\nhttps://example.org/help more words"));
    Ref<IyURL> URL;
    // Held modifiers store nothing.
    Time.Now += 10'000;
    Window.IsHintMsg(F1(Qt::ControlModifier));
    EXPECT_FALSE(GetHintHelpURL(URL));
    Window.IsHintMsg(F1());
    // One millisecond before the end the link is still there; at exactly 2000 ms it is gone.
    Time.Now += 1999;
    ASSERT_TRUE(GetHintHelpURL(URL));
    ASSERT_TRUE(URL);
    EXPECT_EQ(URL->getProtocol(), QStringLiteral("https://"));
    Time.Now += 1;
    EXPECT_FALSE(GetHintHelpURL(URL));
}

TEST(HintWindow, OnlyWebAddressesBecomeHelpLinks) {
    Clock Time;
    QWidget Control;
    TyHintWindow Window;
    const struct {
        const char *Hint;
        bool Link;
    } Cases[] = {
        {"http://example.org/a", true},
        {"Help\r\nHTTPS://example.org/b", true},
        {"Opens a file.\r\nfile:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"Runs\r\n/usr/bin/xterm -e sh", false},
        {"plain words only", false},
    };
    for (const auto &Case : Cases) {
        SetHintData(&Control, QString::fromUtf8(Case.Hint));
        Window.IsHintMsg(F1());
        Ref<IyURL> URL;
        // The return value and the URL answer different questions: true says that F1 was pressed
        // recently, while a null URL says that its hint held no web address. The clock stands
        // still here, so each F1 must also replace the previous case's link.
        ASSERT_TRUE(GetHintHelpURL(URL)) << Case.Hint;
        EXPECT_EQ(bool(URL), Case.Link) << Case.Hint;
    }
}

TEST(HintWindow, AppearsAfterThePauseInTheProgramsWindow) {
    QWidget Window;
    Window.setGeometry(100, 100, 200, 100);
    auto *Tipped = new QWidget(&Window);
    Tipped->setGeometry(0, 0, 200, 100);
    Tipped->setToolTip(QStringLiteral("Tip"));
    Window.show();
    QApplication::processEvents();
    TyHintManager Manager;
    qApp->installEventFilter(&Manager);
    QCursor::setPos(Window.mapToGlobal(QPoint(50, 50)));
    QMouseEvent Move(QEvent::MouseMove, QPointF(50, 50), QPointF(Window.mapToGlobal(QPoint(50, 50))), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Tipped, &Move);
    const auto Wait = [](int Milliseconds) {
        // A local event loop keeps timers and events running during the wait; a plain sleep would
        // hold up the hint's own timer.
        QEventLoop Loop;
        QTimer::singleShot(Milliseconds, &Loop, &QEventLoop::quit);
        Loop.exec();
    };
    // 350 ms lies below the pause of 500 ms, and the 300 ms that follow bring the total to 650,
    // above it.
    Wait(350);
    EXPECT_TRUE(!Manager.getHintWindow() || !Manager.getHintWindow()->isVisible());
    Wait(300);
    ASSERT_NE(Manager.getHintWindow(), nullptr);
    EXPECT_TRUE(Manager.getHintWindow()->isVisible());
    EXPECT_EQ(HintData().Text, QStringLiteral("Tip"));
    // A key press hides it.
    QKeyEvent Key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 38, 0x61, 0, QStringLiteral("a"));
    QApplication::sendEvent(Tipped, &Key);
    EXPECT_FALSE(Manager.getHintWindow()->isVisible());
}
