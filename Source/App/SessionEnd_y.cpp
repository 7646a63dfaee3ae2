#include "App/SessionEnd_y.h"

#include "App/Recovery_y.h"
#include "System/ExceptionHandler_y.h"
#include "System/Terminator_y.h"
#include "ToolWindows/MainToolWindow_y.h"
#include "Workbench/WindowManager_y.h"

#include <QGuiApplication>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The self-pipe: the handler may only write a byte; the event loop reads it.
int gPipe[2] = {-1, -1};
QPointer<QSocketNotifier> gNotifier;
QMetaObject::Connection gCommitData;
constexpr int cSignals[] = {SIGTERM, SIGHUP};

extern "C" void OnEndSignal(int Signal) {
    const int saved = errno;
    // The next one takes the default way: a hung shut-down can still be ended.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    ::sigaction(Signal, &dfl, nullptr);
    const char byte = char(Signal);
    [[maybe_unused]] const ssize_t n = ::write(gPipe[1], &byte, 1);
    errno = saved;
}

// The main window ignores a close while the program starts: the request
// waits until the message loop runs. Nobody is asked: the unsaved documents
// are kept as recovery copies first, since closing does not save them. A
// command whose box is open is let return first (its box cancelled): the
// copies are written before that wait.
void CloseMainWindowWhenRunning() {
    QWidget *main = WindowManager()->getWindows()->getMainWindow();
    if (!main || !ApplicationRunning) {
        QTimer::singleShot(100, qApp, &CloseMainWindowWhenRunning);
        return;
    }
    static bool ending = false;
    if (ending)
        return; // one close serves every signal and request
    ending = true;
    WriteRecoveryCopies();
    CloseConfirmed = true;
    CloseMainWindowAfterCommands();
}

// The session manager lets the user answer where it allows interaction: the
// usual questions run, and Cancel cancels the end of the session. Without
// interaction, or while a command or its box is open (whose command would
// find the documents closed under it), it goes the signal's way.
void CommitData(QSessionManager &Manager) {
    QWidget *main = WindowManager()->getWindows()->getMainWindow();
    if (main && ApplicationRunning && !CloseConfirmed && Manager.allowsInteraction() && !CommandsOrBoxesOpen()) {
        const bool closed = main->close();
        Manager.release();
        if (!closed)
            Manager.cancel();
        return;
    }
    CloseMainWindowWhenRunning();
}

// A fatal signal sent from outside takes the same pipe, so its report and
// the recovery copies run here, where no lock of an interrupted thread is held.
bool ForwardFatalSignal(int Signal) {
    const int saved = errno;
    const char byte = char(Signal);
    const bool written = gPipe[1] >= 0 && ::write(gPipe[1], &byte, 1) == 1;
    errno = saved;
    return written;
}

void OnPipeReadable() {
    char buffer[16];
    ssize_t n = 0;
    int fatal = 0;
    while ((n = ::read(gPipe[0], buffer, sizeof buffer)) > 0) {
        // Drained: one close serves every signal that came.
        for (ssize_t i = 0; i < n; ++i)
            if (IsFatalSignal(buffer[i]))
                fatal = buffer[i];
    }
    if (fatal)
        ReportSentFatalSignal(fatal);
    CloseMainWindowWhenRunning();
}

} // namespace

void InitializeSessionEnd() {
    if (gPipe[0] >= 0 || ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // without a pipe the signals keep their default action
    gNotifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(gNotifier, &QSocketNotifier::activated, qApp, &OnPipeReadable);
    struct sigaction action {};
    action.sa_handler = &OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : cSignals)
        ::sigaction(s, &action, nullptr);
    SetFatalSignalForwarder(&ForwardFatalSignal);
#ifndef QT_NO_SESSIONMANAGER
    // The session manager asks before it ends the session: the data is saved
    // by the same orderly close.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        gCommitData = QObject::connect(app, &QGuiApplication::commitDataRequest, app,
                                       [](QSessionManager &Manager) { CommitData(Manager); });
#endif
}

void FinalizeSessionEnd() {
    if (gPipe[0] < 0)
        return;
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    for (const int s : cSignals)
        ::sigaction(s, &dfl, nullptr);
    SetFatalSignalForwarder(nullptr);
    QObject::disconnect(gCommitData);
    delete gNotifier.data();
    ::close(gPipe[0]);
    ::close(gPipe[1]);
    gPipe[0] = gPipe[1] = -1;
}
