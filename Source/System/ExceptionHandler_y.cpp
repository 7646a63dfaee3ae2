#include "System/ExceptionHandler_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "System/ApplicationInfo_y.h"
#include "System/CrashReport_y.h"
#include "System/Terminator_y.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <stdexcept>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

namespace {

enum : int { btnSend = 0, btnClose = 1, btnExit = 2 };

constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr size_t ALT_STACK_SIZE = 1 << 20;

struct sigaction gPrevious[sizeof(FatalSignals) / sizeof(FatalSignals[0])];
std::terminate_handler gPreviousTerminate = nullptr;
bool gInstalled = false;
std::atomic<bool (*)(int)> gForwarder{nullptr};
// How long the event loop has to take a forwarded signal before the handler's
// watchdog ends the process.
constexpr unsigned cForwardedSignalSeconds = 30;
void *gAltStack = nullptr;

// Shows the report and returns the pressed button (-1 without display).
int ShowExceptionReport(const QString &Kind, const QString &Details) {
    const QString product = ProductLine();
    const TyArrayOfString first{product + RESOURCE_STRING("ExceptionHandler_y", " has a problem.")};
    const TyArrayOfString second{
        Kind,
        QString(),
        Details,
        QString(),
        RESOURCE_STRING("ExceptionHandler_y", "Please send this error message to") + QLatin1Char(' ') +
            SupportAddress() + QLatin1Char('.'),
        RESOURCE_STRING("ExceptionHandler_y", "Please exit Tarnwick as soon as possible."),
        QString(),
        RESOURCE_STRING("ExceptionHandler_y", "Thank you,"),
        RESOURCE_STRING("ExceptionHandler_y", "-- The Tarnwick Team"),
    };
    const TyCrashDialogButtons buttons{{btnSend, RESOURCE_STRING("ExceptionHandler_y", "Send")},
                                       {btnClose, RESOURCE_STRING("ExceptionHandler_y", "Close")},
                                       {btnExit, RESOURCE_STRING("ExceptionHandler_y", "Exit")}};
    int pressed = -1;
    ShowCrashReport(ApplicationInfo()->getName(), first, second, buttons, pressed);
    if (pressed == btnSend)
        SendCrashReportMail(product + QStringLiteral(" has a problem"), Kind + QStringLiteral("\r\n\r\n") + Details);
    return pressed;
}

QString Hex(const void *Address) { return QStringLiteral("0x") + QString::number(quintptr(Address), 16); }

// Where the failing instruction is: its address, module and module offset.
QString CodeLocation(const void *Address) {
    Dl_info info{};
    if (Address && ::dladdr(Address, &info) && info.dli_fname) {
        QString module = QString::fromLocal8Bit(info.dli_fname);
        module = module.mid(module.lastIndexOf(QLatin1Char('/')) + 1);
        return QStringLiteral("%1 in module %2 (+0x%3)")
            .arg(Hex(Address), module, QString::number(quintptr(Address) - quintptr(info.dli_fbase), 16));
    }
    return Hex(Address);
}

const void *FaultingInstruction(void *Context) {
#if defined(__x86_64__)
    if (Context)
        return reinterpret_cast<const void *>(static_cast<ucontext_t *>(Context)->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    if (Context)
        return reinterpret_cast<const void *>(static_cast<ucontext_t *>(Context)->uc_mcontext.pc);
#else
    (void)Context;
#endif
    return nullptr;
}

bool SentByAnotherProcess(const siginfo_t *Info) {
    return Info && Info->si_code == SI_USER && Info->si_pid != ::getpid();
}

void OnFatalSignal(int Signal, siginfo_t *Info, void *Context) {
    if (SentByAnotherProcess(Info))
        if (const auto forward = gForwarder.load(); forward && forward(Signal)) {
            SetFatalReportWatchdog(cForwardedSignalSeconds);
            return;
        }
    EnterFatalReport();
    // Frames of this handler and of the signal return path are left out.
    const QString stack = GetCallStackText(2);
    const QString kind = FatalSignalReportKind(Signal);
    if (kind.isEmpty())
        ShowFatalReportAndEnd(FatalSignalReason(Signal), stack);
    const QString details = QStringLiteral("Access violation at address %1, accessing address %2.\r\n%3\r\n\r\n%4")
                                .arg(CodeLocation(FaultingInstruction(Context)), Hex(Info ? Info->si_addr : nullptr),
                                     FatalSignalReason(Signal), stack);
    try {
        ShowExceptionReport(kind, details);
    } catch (...) {
        // The report itself failed inside a fatal signal: ending the process is all that is left.
    }
    // Going back would run the failing instruction again.
    CyTerminator::TerminateNow();
}

[[noreturn]] void OnTerminate() {
    EnterFatalReport();
    QString message;
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception &e) {
            message = GetExceptionMessage(e);
        } catch (...) {
            message = QStringLiteral("Unknown exception");
        }
    }
    ShowFatalReportAndEnd(message.isEmpty() ? QStringLiteral("Terminated")
                                            : QStringLiteral("Unhandled Exception\r\n") + message,
                          GetCallStackText(1));
}

} // namespace

bool HandleUnhandledException(std::exception_ptr E) {
    if (!E)
        return false;
    try {
        std::rethrow_exception(E);
    } catch (const std::out_of_range &e) {
        ReportException(QStringLiteral("Range Error"),
                        GetExceptionMessage(e) + QStringLiteral("\r\n\r\n") + GetCallStackText(0));
    } catch (const std::exception &e) {
        ShowException(e);
    } catch (...) {
        return false;
    }
    return true;
}

void ReportException(const QString &Kind, const QString &Details) {
    if (ShowExceptionReport(Kind, Details) == btnExit)
        CyTerminator::TerminateNow();
}

void SetFatalSignalForwarder(bool (*Forward)(int Signal)) { gForwarder = Forward; }

bool IsFatalSignal(int Signal) {
    return std::find(std::begin(FatalSignals), std::end(FatalSignals), Signal) != std::end(FatalSignals);
}

void ReportSentFatalSignal(int Signal) {
    EnterFatalReport();
    const QString kind = FatalSignalReportKind(Signal);
    const QString reason = FatalSignalReason(Signal) + QStringLiteral("\r\nSent by another process.");
    if (kind.isEmpty())
        ShowFatalReportAndEnd(reason, QString());
    try {
        ShowExceptionReport(kind, reason);
    } catch (...) {
        // Ending the process is all that is left.
    }
    CyTerminator::TerminateNow();
}

QString FatalSignalReportKind(int Signal) {
    return Signal == SIGSEGV || Signal == SIGBUS ? QStringLiteral("Access Violation") : QString();
}

QString FatalSignalReason(int Signal) {
    switch (Signal) {
    case SIGSEGV:
        return QStringLiteral("Fatal Signal SIGSEGV: Segmentation fault");
    case SIGBUS:
        return QStringLiteral("Fatal Signal SIGBUS: Bus error");
    case SIGILL:
        return QStringLiteral("Fatal Signal SIGILL: Illegal instruction");
    case SIGFPE:
        return QStringLiteral("Fatal Signal SIGFPE: Arithmetic error");
    case SIGABRT:
        return QStringLiteral("Fatal Signal SIGABRT: Aborted");
    default:
        return QStringLiteral("Fatal Signal %1").arg(Signal);
    }
}

void InitializeExceptionHandler() {
    if (gInstalled)
        return;
    // A stack overflow of the installing (UI) thread still gets its report.
    if (!gAltStack) {
        void *stack = ::mmap(nullptr, ALT_STACK_SIZE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (stack != MAP_FAILED) {
            stack_t ss{};
            ss.ss_sp = stack;
            ss.ss_size = ALT_STACK_SIZE;
            if (::sigaltstack(&ss, nullptr) == 0)
                gAltStack = stack;
            else
                ::munmap(stack, ALT_STACK_SIZE);
        }
    }
    struct sigaction action {};
    action.sa_sigaction = &OnFatalSignal;
    // NODEFER: a fault inside the report reaches the handler again, which then
    // ends the process at once.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(FatalSignals); ++i)
        ::sigaction(FatalSignals[i], &action, &gPrevious[i]);
    gPreviousTerminate = std::set_terminate(&OnTerminate);
    gInstalled = true;
}

void FinalizeExceptionHandler() {
    if (!gInstalled)
        return;
    for (size_t i = 0; i < std::size(FatalSignals); ++i)
        ::sigaction(FatalSignals[i], &gPrevious[i], nullptr);
    std::set_terminate(gPreviousTerminate);
    gInstalled = false;
}
