/*
 * Turns a fatal stop into a dialog with the reason and the call stack, then ends the process. Once
 * InitializeTerminator has run, the core's own fatal stops arrive through FatalStopToReport and
 * take the same path as a direct call of Terminate.
 */
#include "System/Terminator_y.h"
#include "Collections/ResourceStrings_y.h"

#include "Collections/Exception_y.h"
#include "System/ApplicationInfo_y.h"
#include "System/CrashReport_y.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdlib>

namespace {

enum : int { btnSend = 0, btnExit = 1 };

QString WithCRLF(QString Text) {
    // Folding the existing pairs first keeps them from becoming "\r\r\n": "a\r\nb\nc" turns into
    // "a\nb\nc" and then into "a\r\nb\r\nc".
    Text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    Text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return Text;
}

void FatalStopToReport(const QString &Reason, const QString &RawStack) {
    CyTerminator::Terminate(Reason, CallStackTextFromRaw(RawStack));
}

} // namespace

void CyTerminator::Terminate(const QString &Reason, const QString &StackTrace) {
    // Comes before the report is built; a thread that has already entered must call
    // ShowFatalReportAndEnd directly.
    EnterFatalReport();
    ShowFatalReportAndEnd(Reason, StackTrace);
}

void ShowFatalReportAndEnd(const QString &Reason, const QString &StackTrace) {
    const QString reason = WithCRLF(Reason);
    const QString product = ProductLine();
    const TyArrayOfString first{product + RESOURCE_STRING("Terminator_y", " has a problem and needs to close.")};
    const TyArrayOfString second{
        RESOURCE_STRING("Terminator_y", "If you were in the middle of something, the information you were working on "
                                        "might be lost."),
        RESOURCE_STRING("Terminator_y", "We are sorry for the inconvenience."),
        QString(),
        reason,
        QString(),
        StackTrace,
        QString(),
        RESOURCE_STRING("Terminator_y", "Please send this error message to") + QLatin1Char(' ') + SupportAddress() +
            QLatin1Char('.'),
        QString(),
        RESOURCE_STRING("Terminator_y", "Thank you,"),
        RESOURCE_STRING("Terminator_y", "-- The Tarnwick Team"),
    };
    const TyCrashDialogButtons buttons{{btnSend, RESOURCE_STRING("Terminator_y", "Send")},
                                       {btnExit, RESOURCE_STRING("Terminator_y", "Exit")}};
    // Matches neither button, so without a choice no mail is prepared.
    int pressed = -1;
    try {
        ShowCrashReport(ApplicationInfo()->getName(), first, second, buttons, pressed);
    } catch (...) {
        // Nothing may escape here, as the process still has to end; a choice set before the
        // failure is dropped.
        pressed = -1;
    }
    if (pressed == btnSend)
        SendCrashReportMail(product + QStringLiteral(" crashed"), reason + QStringLiteral("\r\n\r\n") + StackTrace);
    CyTerminator::TerminateNow();
}

void CyTerminator::LastError() {
    // Read first, since the calls below may change errno.
    const int code = errno;
    Terminate(QuintleException::SystemMessage(code), GetCallStackText(0));
}

void CyTerminator::OutOfMemory() { Terminate(QStringLiteral("Out of Memory"), GetCallStackText(0)); }

// _Exit runs no atexit handlers and no destructors of static objects, which could hang or fail
// again in a process whose state is already broken.
void CyTerminator::TerminateNow() { std::_Exit(cFatalStopExitCode); }

void InitializeTerminator() { SetFatalStopHandler(&FatalStopToReport); }

void FinalizeTerminator() { SetFatalStopHandler(nullptr); }

std::atomic<bool> ApplicationRunning{false};
