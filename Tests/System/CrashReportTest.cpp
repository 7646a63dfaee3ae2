// Crash reports and fatal stops: the call-stack text, the mail, and the
// reports of child processes that crash, answered through the test hook.
#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "System/CrashReport_y.h"
#include "System/ExceptionHandler_y.h"
#include "System/Terminator_y.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QProcess>
#include <QPushButton>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace {

void Print(const QString &Text) {
    std::fprintf(stderr, "%s\n", Text.toUtf8().constData());
    std::fflush(stderr);
}

// Stands in for the mail program: prints the mail URL it was given.
class TyMailCatcher : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void open(const QUrl &Url) { Print(QStringLiteral("MAIL ") + Url.toString(QUrl::FullyEncoded)); }
};

// Prints what the dialog shows and presses the button with that caption.
void AnswerCrashDialog(const QString &Caption) {
    static TyMailCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
    SetTaskDialogTestHook([Caption](TyTaskDialogWindow *Dialog) {
        Print(QStringLiteral("TITLE [%1]").arg(Dialog->windowTitle()));
        Print(QStringLiteral("BUTTONS ") + Dialog->getButtonCaptions().join(QLatin1Char('|')));
        Print(QStringLiteral("UI %1").arg(QThread::currentThread() == qApp->thread() ? "yes" : "no"));
        Print(QStringLiteral("CONTENT ") + Dialog->getContent());
        const QList<QPushButton *> buttons = Dialog->findChildren<QPushButton *>();
        for (QPushButton *b : buttons)
            if (b->text() == Caption) {
                b->click();
                return;
            }
        Print(QStringLiteral("NO BUTTON ") + Caption);
        if (!buttons.isEmpty())
            buttons.last()->click();
    });
}

// The fault must reach the signal handler: a sanitizer's own null check
// would stop the process before it.
[[noreturn]] __attribute__((no_sanitize("undefined"))) void WriteToNull() {
    volatile int *volatile p = nullptr;
    *p = 1;
    std::abort();
}

// Lets the UI thread run while something else happens elsewhere.
void RunEventLoop(int Ms) {
    QEventLoop loop;
    QTimer::singleShot(Ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

TEST(CallStackText, CutsFieldsAndLines) {
    QStringList lines{QStringLiteral("heading")};
    for (int i = 0; i < 30; ++i)
        lines << QStringLiteral("%1 0x10 mod%1 fn%1 +0x%1 extra").arg(i);
    // Skip 2: the heading and two frames go.
    const QString text = FormatCallStackText(lines, 2);
    const QStringList out = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(out.size(), 20);
    EXPECT_EQ(out.first(), QStringLiteral("mod2  fn2  +0x2"));
    EXPECT_EQ(out.last(), QStringLiteral("mod21  fn21  +0x21"));
    EXPECT_FALSE(text.endsWith(QLatin1Char('\n')));

    // Short lines: fewer than five fields keep what there is; fewer than three
    // stay whole; blank lines contribute nothing.
    const QStringList shortLines{QStringLiteral("h"), QStringLiteral("1 2 3 4"), QStringLiteral("  a   b  "), QString(),
                                 QStringLiteral("1 2 3")};
    EXPECT_EQ(FormatCallStackText(shortLines, 0), QStringLiteral("3  4\r\na  b\r\n3"));
    EXPECT_EQ(FormatCallStackText({QStringLiteral("h")}, 0), QString());
    EXPECT_EQ(FormatCallStackText({}, 3), QString());
}

TEST(CallStackText, ReadsBacktraceSymbols) {
    EXPECT_EQ(CallStackLineFromSymbol(
                  QStringLiteral("/usr/lib/x86_64-linux-gnu/libQt6Core.so.6(_ZN7QObject5eventEP6QEvent+0x2e) "
                                 "[0x7f0000001234]"),
                  4),
              QStringLiteral("4 0x7f0000001234 libQt6Core.so.6 QObject::event +0x2e"));
    EXPECT_EQ(CallStackLineFromSymbol(QStringLiteral("/opt/My Apps/tarnwick(+0x1a2b) [0x55aa00001a2b]"), 0),
              QStringLiteral("0 0x55aa00001a2b tarnwick ?? +0x1a2b"));
    EXPECT_EQ(
        CallStackLineFromSymbol(QStringLiteral("./x(_ZNK12_GLOBAL__N_13Foo3barERKSt6vectorIiSaIiEE+0x5) [0x1]"), 1),
        QStringLiteral("1 0x1 x {anonymous}::Foo::bar +0x5"));
    EXPECT_EQ(CallStackLineFromSymbol(QStringLiteral("garbage"), 0), QStringLiteral("garbage"));

    const QString stack = GetCallStackText(0);
    const QStringList out = stack.split(QStringLiteral("\r\n"));
    EXPECT_LE(out.size(), 20);
    EXPECT_FALSE(stack.endsWith(QLatin1Char('\n')));
    ASSERT_FALSE(out.isEmpty());
    // The first frame is the caller, in the test program.
    EXPECT_TRUE(out.first().startsWith(QStringLiteral("test_System  "))) << out.first().toStdString();
}

TEST(CrashReportMail, EscapedSubjectAndBody) {
    EXPECT_EQ(
        CrashReportMailURL(QStringLiteral("Tarnwick 22 crashed"), QStringLiteral("a&b=c\r\nä")),
        QStringLiteral("mailto:support@tarnwick.example?subject=Tarnwick%2022%20crashed&body=a%26b%3Dc%0D%0A%C3%A4"));
    EXPECT_TRUE(IsOpenableTaskDialogLink(CrashReportMailURL(QStringLiteral("s"), QStringLiteral("b"))));
}

TEST(CrashReportDeath, AccessViolationOnUIThread) {
    EXPECT_EXIT(
        {
            AnswerCrashDialog(QStringLiteral("Send"));
            InitializeExceptionHandler();
            WriteToNull();
        },
        testing::ExitedWithCode(cFatalStopExitCode),
        "TITLE \\[Tarnwick\\].*BUTTONS Send\\|Close\\|Exit.*UI yes.*CONTENT Tarnwick 22\\.[0-9]{8} has a problem\\."
        "\r\n\r\nAccess Violation\r\n\r\nAccess violation at address 0x[0-9a-f]+ in module test_System.*"
        "accessing address 0x0\\..*Please send this error message to support@tarnwick.example\\.\r\n"
        "Please exit Tarnwick as soon as possible\\.\r\n\r\nThank you,\r\n-- The Tarnwick Team"
        ".*MAIL mailto:support@tarnwick.example\\?subject=Tarnwick%2022\\.[0-9]{8}%20has%20a%20problem"
        "&body=Access%20Violation%0D%0A%0D%0AAccess%20violation");
}

TEST(CrashReportDeath, AccessViolationOnWorkerEndsEvenOnClose) {
    EXPECT_EXIT(
        {
            AnswerCrashDialog(QStringLiteral("Close"));
            InitializeExceptionHandler();
            std::thread worker([] { WriteToNull(); });
            worker.detach();
            RunEventLoop(20000);
            Print(QStringLiteral("STILL RUNNING"));
            std::_Exit(3);
        },
        testing::ExitedWithCode(cFatalStopExitCode), "BUTTONS Send\\|Close\\|Exit.*UI yes.*CONTENT .*Access Violation");
}

TEST(CrashReportDeath, ShouldNeverHappenShowsFatalReport) {
    EXPECT_EXIT(
        {
            AnswerCrashDialog(QStringLiteral("Send"));
            InitializeTerminator();
            throw CyShouldNeverHappenException();
        },
        testing::ExitedWithCode(cFatalStopExitCode),
        "BUTTONS Send\\|Exit.*CONTENT Tarnwick 22\\.[0-9]{8} has a problem and needs to close\\.\r\n\r\n"
        "If you were in the middle of something, the information you were working on might be lost\\.\r\n"
        "We are sorry for the inconvenience\\.\r\n\r\nAssertion Failed\r\n\r\n.*test_System.*"
        "MAIL mailto:support@tarnwick.example\\?subject=Tarnwick%2022\\.[0-9]{8}%20crashed&body=Assertion%20Failed");
}

TEST(CrashReportDeath, UncaughtExceptionShowsFatalReport) {
    EXPECT_EXIT(
        {
            AnswerCrashDialog(QStringLiteral("Exit"));
            InitializeExceptionHandler();
            try {
                throw QuintleException(QStringLiteral("Cannot go on."));
            } catch (...) {
                std::terminate();
            }
        },
        testing::ExitedWithCode(cFatalStopExitCode), "BUTTONS Send\\|Exit.*Unhandled Exception\r\nCannot go on\\.");
}

TEST(CrashReportDeath, TerminateNowShowsNothing) {
    EXPECT_EXIT(
        {
            AnswerCrashDialog(QStringLiteral("Exit"));
            InitializeTerminator();
            CyTerminator::TerminateNow();
        },
        testing::ExitedWithCode(cFatalStopExitCode), testing::Not(testing::HasSubstr("TITLE")));
}

// A fault inside malloc leaves its lock taken and the recovery hook, which
// allocates, waits for ever: the watchdog ends the process all the same.
TEST(CrashReportDeath, AHungRecoveryStillEndsTheProcess) {
    EXPECT_EXIT(
        {
            AnswerCrashDialog(QStringLiteral("Close"));
            InitializeExceptionHandler();
            SetFatalReportRecoveryHook([] {
                Print(QStringLiteral("RECOVERY"));
                SetFatalReportWatchdog(1); // instead of waiting the full time
                for (;;)
                    ::pause();
            });
            WriteToNull();
        },
        testing::ExitedWithCode(cFatalStopExitCode),
        testing::AllOf(testing::HasSubstr("RECOVERY"), testing::Not(testing::HasSubstr("TITLE"))));
}

// A SIGSEGV another process sends is no fault here: the handler hands it to
// the event loop, where the copies and the report run at a safe point.
TEST(CrashReportDeath, ASentFatalSignalIsReportedFromTheEventLoop) {
    EXPECT_EXIT(
        {
            static int pipe[2];
            ASSERT_EQ(::pipe(pipe), 0);
            AnswerCrashDialog(QStringLiteral("Close"));
            InitializeExceptionHandler();
            SetFatalReportRecoveryHook([] {
                Print(QStringLiteral("RECOVERY UI %1").arg(QThread::currentThread() == qApp->thread() ? "yes" : "no"));
            });
            SetFatalSignalForwarder([](int Signal) {
                const char byte = char(Signal);
                return ::write(pipe[1], &byte, 1) == 1;
            });
            QSocketNotifier notifier(pipe[0], QSocketNotifier::Read);
            QObject::connect(&notifier, &QSocketNotifier::activated, [] {
                char byte = 0;
                if (::read(pipe[0], &byte, 1) == 1 && IsFatalSignal(byte)) {
                    Print(QStringLiteral("FROM LOOP"));
                    ReportSentFatalSignal(byte);
                }
            });
            // A busy worker: the signal may land on any thread. The block goes
            // through a volatile pointer, as clang would otherwise drop the
            // pair and with it the loop's only effect, leaving an empty endless
            // loop it may assume never runs.
            std::thread([] {
                for (;;) {
                    char *volatile block = new char[64];
                    delete[] block;
                }
            }).detach();
            if (::fork() == 0) {
                ::kill(::getppid(), SIGSEGV);
                std::_Exit(0);
            }
            RunEventLoop(20000);
            Print(QStringLiteral("STILL RUNNING"));
            std::_Exit(3);
        },
        testing::ExitedWithCode(cFatalStopExitCode),
        "FROM LOOP.*RECOVERY UI yes.*BUTTONS Send\\|Close\\|Exit.*CONTENT .*Access Violation\r\n\r\n"
        "Fatal Signal SIGSEGV: Segmentation fault\r\nSent by another process\\.");
}

TEST(CrashReportDeath, ExitOfExceptionReportEndsProcess) {
    EXPECT_EXIT(
        {
            AnswerCrashDialog(QStringLiteral("Exit"));
            ReportException(QStringLiteral("Range Error"), QStringLiteral("details"));
            Print(QStringLiteral("RETURNED"));
            std::_Exit(3);
        },
        testing::ExitedWithCode(cFatalStopExitCode), "CONTENT .*Range Error\r\n\r\ndetails\r\n");
}

#include "CrashReportTest.moc"
