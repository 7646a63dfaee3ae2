#pragma once
// Fatal stops: the crash report with Send and Exit, then the immediate end of
// the process (exit code cFatalStopExitCode, no finalisation, nothing saved).

#include <QString>

#include <atomic>

class CyTerminator {
public:
    // Shows the fatal report; Send opens the prepared mail; then the process ends.
    [[noreturn]] static void Terminate(const QString &Reason, const QString &StackTrace);
    // Terminate with the system's text of errno.
    [[noreturn]] static void LastError();
    [[noreturn]] static void OutOfMemory();
    // Ends the process at once, without any report.
    [[noreturn]] static void TerminateNow();
};

// Terminate for a thread that has already entered the fatal report
// (EnterFatalReport, the signal and terminate handlers).
[[noreturn]] void ShowFatalReportAndEnd(const QString &Reason, const QString &StackTrace);

// Makes the fatal stop of the core (CyShouldNeverHappenException, failed
// assertions, out of memory) show this report; finalising restores the plain
// stop.
void InitializeTerminator();
void FinalizeTerminator();

// True exactly while the message loop runs; only the program body writes it.
extern std::atomic<bool> ApplicationRunning;
