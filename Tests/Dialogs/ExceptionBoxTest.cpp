// Unhandled exceptions shown in the program's message boxes, and a picture
// of a box and a crash report.
#include "Collections/Exception_y.h"
#include "Dialogs/MessageBox_y.h"
#include "Platform/TaskDialog/TaskDialog.h"
#include "System/CrashReport_y.h"
#include "System/ExceptionHandler_y.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QPushButton>
#include <QTimer>

// Walks through three outcomes: a standard exception gets the report with Send, Close and Exit, a
// QuintleException gets a plain warning with OK, and anything else gets no box and the result
// false.
TEST(UnhandledException, ReportsOrWarnsAndGoesOn) {
    struct TySeen {
        QStringList Captions;
        QString Content;
    } seen;
    // The hook stands in for the user: it notes what the dialog shows and then clicks Close or OK,
    // without which the box would stay open. It holds a reference to seen, so it has to be taken
    // out before the function ends.
    SetTaskDialogTestHook([&seen](TyTaskDialogWindow *Dialog) {
        seen.Captions = Dialog->getButtonCaptions();
        seen.Content = Dialog->getContent();
        for (QPushButton *b : Dialog->findChildren<QPushButton *>())
            if (b->text() == QLatin1String("Close") || b->text() == QLatin1String("OK"))
                b->click();
    });
    InitializeMessageBoxes();

    EXPECT_TRUE(HandleUnhandledException(std::make_exception_ptr(std::out_of_range("index 7"))));
    EXPECT_EQ(seen.Captions, (QStringList{"Send", "Close", "Exit"}));
    EXPECT_TRUE(seen.Content.contains(QStringLiteral("Range Error\r\n\r\nindex 7")));

    // The program's own exception shows its message alone, without the heading that "Range Error"
    // gives the report above.
    EXPECT_TRUE(HandleUnhandledException(std::make_exception_ptr(QuintleException(QStringLiteral("Not saved.")))));
    EXPECT_EQ(seen.Captions, QStringList{"OK"});
    EXPECT_EQ(seen.Content, QStringLiteral("Not saved."));

    // Clearing the record first makes the empty Captions below prove that neither the thrown int
    // nor the null pointer opened a box.
    seen = TySeen();
    EXPECT_FALSE(HandleUnhandledException(std::make_exception_ptr(42)));
    EXPECT_FALSE(HandleUnhandledException(nullptr));
    EXPECT_TRUE(seen.Captions.isEmpty());

    FinalizeMessageBoxes();
    SetTaskDialogTestHook(nullptr);
}

// Not part of the suite: run under Xvfb with TARNWICK_SCREENSHOT_DIR set and
// --gtest_also_run_disabled_tests to photograph a message box and a report.
TEST(Screenshot, DISABLED_MessageBoxAndCrashReport) {
    const QString dir = qEnvironmentVariable("TARNWICK_SCREENSHOT_DIR");
    ASSERT_FALSE(dir.isEmpty());
    int shot = 0;
    SetTaskDialogTestHook([&](TyTaskDialogWindow *Dialog) {
        // The delay gives the window time to be painted. Dialog is copied into the inner lambda
        // because the hook's parameter is gone when the timer fires, and as the timer's context
        // object it cancels the call if it is destroyed earlier.
        QTimer::singleShot(1500, Dialog, [&, Dialog] {
            // QProcess::execute waits for the command to end, so the box is still on the screen
            // while the picture is taken. The pictures count from shot1.png.
            QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                         dir + QStringLiteral("/shot%1.png").arg(++shot)});
            Dialog->Press(Dialog->getButtonCaptions().size() > 1 ? 1 : Dialog->getPressedId());
            Dialog->done(0);
        });
    });
    MessageBoxText(QStringLiteral("The file \"/home/ann/notes.xml\" has been changed.\r\nDo you want to save it?"
                                  "\r\nSee <a href=\"https://example.org/help\">the help</a>."),
                   TyMessageKind::mkConfirmation,
                   {TyMessageButton::mbtYes, TyMessageButton::mbtNo, TyMessageButton::mbtCancel});
    ShowMessageText(QStringLiteral("Cannot open \"/home/ann/missing.xml\".\r\nNo such file or directory."),
                    TyMessageKind::mkError);
    ReportException(QStringLiteral("Access Violation"),
                    QStringLiteral("Access violation at address 0x55d0c0a1b2c3 in module tarnwick (+0x1b2c3), "
                                   "accessing address 0x0.\r\n\r\n") +
                        GetCallStackText(0));
    SetTaskDialogTestHook(nullptr);
}
