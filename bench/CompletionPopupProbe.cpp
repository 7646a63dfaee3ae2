// "<" to the completion list on a real X server, for the end-to-end harness:
//
//   bench_CompletionPopupProbe X Y WIDTH HEIGHT COUNT
//     COUNT times: waits 1.5 s (validation after the last edit runs and
//     reports meanwhile), types "<" into the window that has the focus
//     through xdotool's library (the X test extension; the xdotool command
//     when the library is missing), reads the pixels of the screen rectangle
//     where the list stands until most of its rows changed, then types Escape
//     and BackSpace. Prints "median_ms=… p90_ms=… max_ms=… count=…".
//
// Everything runs in this one process with one X connection: a command
// started for each key or each look at a window costs more than the list
// itself on a loaded machine, and that is not the program's latency.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

using PopupClock = std::chrono::steady_clock;

// Keys through libxdo when it can be loaded, else through the command.
class TyPopupKeys {
public:
    TyPopupKeys() {
        if (void *lib = dlopen("libxdo.so.3", RTLD_NOW)) {
            auto make = reinterpret_cast<void *(*)(const char *)>(dlsym(lib, "xdo_new"));
            _Send = reinterpret_cast<SendFn>(dlsym(lib, "xdo_send_keysequence_window"));
            if (make && _Send)
                _Xdo = make(nullptr);
        }
    }
    void Press(const char *Key) {
        if (_Xdo) {
            _Send(_Xdo, 0, Key, 0);
            return;
        }
        const char *argv[] = {"xdotool", "key", "--delay", "0", Key, nullptr};
        pid_t pid;
        if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, const_cast<char **>(argv), environ) == 0)
            waitpid(pid, nullptr, 0);
    }

private:
    // The window 0 is the focused one, reached through the test extension.
    using SendFn = int (*)(const void *, unsigned long, const char *, unsigned int);
    void *_Xdo = nullptr;
    SendFn _Send = nullptr;
};

QImage GrabScreen(const QRect &Area) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, Area.x(), Area.y(), Area.width(), Area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Rows of B with any pixel unlike A's.
int ChangedRows(const QImage &A, const QImage &B) {
    const int h = std::min(A.height(), B.height()), w = std::min(A.width(), B.width());
    int rows = 0;
    for (int y = 0; y < h; ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(A.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(B.constScanLine(y));
        rows += !std::equal(a, a + w, b);
    }
    return rows;
}

void Wait(int Milliseconds) {
    const auto until = PopupClock::now() + std::chrono::milliseconds(Milliseconds);
    while (PopupClock::now() < until) {
        QGuiApplication::processEvents();
        QThread::msleep(2);
    }
}

} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments().mid(1);
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: bench_CompletionPopupProbe X Y WIDTH HEIGHT COUNT\n");
        return 2;
    }
    const QRect area(args[0].toInt(), args[1].toInt(), args[2].toInt(), args[3].toInt());
    const int count = std::max(1, args[4].toInt());
    TyPopupKeys keys;
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        Wait(1500);
        const QImage before = GrabScreen(area);
        const auto start = PopupClock::now();
        keys.Press("less");
        // The typed "<" changes one text row under the list at most; the
        // list changes most of them.
        bool shown = false;
        while (PopupClock::now() - start < std::chrono::seconds(10))
            if (ChangedRows(before, GrabScreen(area)) * 2 > area.height()) {
                shown = true;
                break;
            }
        if (!shown) {
            std::fprintf(stderr, "no list within 10 s of \"<\"\n");
            return 1;
        }
        times.push_back(std::chrono::duration<double, std::milli>(PopupClock::now() - start).count());
        Wait(200);
        keys.Press("Escape");
        keys.Press("BackSpace");
    }
    std::sort(times.begin(), times.end());
    std::printf("median_ms=%.0f p90_ms=%.0f max_ms=%.0f count=%d\n", times[times.size() / 2],
                times[std::min(times.size() - 1, times.size() * 9 / 10)], times.back(), count);
    return 0;
}
