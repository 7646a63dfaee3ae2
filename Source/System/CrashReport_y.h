#pragma once
// What both crash reports share: the call-stack text, the crash dialog, the
// product line and the prepared mail to the support address.

#include "Collections/Quintle_y.h"
#include "Platform/TaskDialog/TaskDialog.h"

#include <QStringList>

#include <functional>

#include <vector>

using TyCrashDialogButtons = std::vector<TyTaskDialogButton>;

// The call stack of the calling thread, one line per frame ("module  function
// +offset"), SkipLines frames above the caller left out; at most 20 lines,
// joined with CR LF, no line break at the end.
QString GetCallStackText(int SkipLines);

// The cut applied to a stack text: drops the first SkipLines + 1 lines (the
// first is a heading), keeps the third to fifth blank-separated field of each
// further line joined with two blanks (a line with fewer than three fields is
// kept whole), at most 20 lines.
QString FormatCallStackText(const QStringList &Lines, int SkipLines);

// Turns one line of the C library's backtrace_symbols() ("module(symbol+off)
// [address]") into "index address module function +offset" with the function
// demangled and without blanks; other lines come back unchanged.
QString CallStackLineFromSymbol(const QString &Symbol, int Index);

// A raw stack text as the fatal stop passes it, cut as GetCallStackText does.
QString CallStackTextFromRaw(const QString &Raw);

// "Tarnwick 22.<build>": the product name and its full version.
QString ProductLine();
QString SupportAddress();

// "mailto:" + support address + "?subject=" + subject + "&body=" + body, both
// UTF-8 encoded and escaped.
QString CrashReportMailURL(const QString &Subject, const QString &Body);
// Opens the user's mail program with that mail.
void SendCrashReportMail(const QString &Subject, const QString &Body);

// Shows one crash dialog; PressedId gets the id of the pressed button, -1
// when there was no display to show it on.
void ShowCrashTaskDialog(const QString &Title, const QString &MainInstruction, const QString &Content,
                         const TyCrashDialogButtons &Buttons, int &PressedId);
// The lines of List1 joined with CR LF, CR LF CR LF, and the lines of List2.
void ShowCrashReport(const QString &Title, const TyArrayOfString &List1, const TyArrayOfString &List2,
                     const TyCrashDialogButtons &Buttons, int &PressedId);

// Only one fatal report runs at a time. Returns when this thread may report;
// a crash inside the report of this thread ends the process at once, and any
// other thread waits here until the reporting thread ends the process. The
// thread that may report first runs the recovery hook. A watchdog ends the
// process (exit code 0, as after the report) when the recovery or the report
// hangs before its dialog waits for a button: a fault inside malloc leaves its
// lock taken, and the hook allocates.
void EnterFatalReport();
// Arms that watchdog for Seconds, or disarms it with 0; async-signal-safe.
void SetFatalReportWatchdog(unsigned Seconds);
// What the top layer keeps before a fatal report: it writes the unsaved
// documents' recovery copies. Empty (the default): nothing.
void SetFatalReportRecoveryHook(std::function<void()> Hook);
