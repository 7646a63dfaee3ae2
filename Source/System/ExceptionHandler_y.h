#pragma once
// Failures that escape to the top: the report of unhandled exceptions (Send,
// Close, Exit) and the handlers of fatal signals and std::terminate.

#include <QString>

#include <exception>

// For the event loop's catch-all: a range error gets the report, any other
// exception the warning box (the program goes on). Returns false, leaving the
// exception to the caller, when it carries no exception object.
bool HandleUnhandledException(std::exception_ptr E);

// Shows the report of an unhandled exception: Send opens the prepared mail
// and returns, Close returns, Exit ends the process at once.
void ReportException(const QString &Kind, const QString &Details);

// The report kind of a fatal signal ("Access Violation" for SIGSEGV and
// SIGBUS), empty for the other fatal signals, which get the fatal report.
QString FatalSignalReportKind(int Signal);
// "Fatal Signal SIGILL: Illegal instruction" and the like.
QString FatalSignalReason(int Signal);

// Installs the handlers of SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT (on an
// alternate stack for the installing thread) and of std::terminate; a fatal
// signal shows its report and ends the process with exit code 0, whatever the
// button. Finalising puts the previous handlers back.
void InitializeExceptionHandler();
void FinalizeExceptionHandler();

// A fatal signal another process sent (kill) is no fault of this one: it is
// handed to the forwarder, which must be async-signal-safe and returns false
// when it cannot take it; the event loop then calls ReportSentFatalSignal,
// where the recovery copies can be written safely (the signal may have come
// while a thread held malloc's lock). Without a forwarder, or when the event
// loop does not come to it, the report runs in the handler as for a fault.
void SetFatalSignalForwarder(bool (*Forward)(int Signal));
bool IsFatalSignal(int Signal);
[[noreturn]] void ReportSentFatalSignal(int Signal);
