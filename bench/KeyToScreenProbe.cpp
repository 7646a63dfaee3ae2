// Key to screen on a real X server, for the end-to-end harness, in two roles:
//
//   bench_KeyToScreenProbe reference FILE LINE FAMILY PIXELS WIDTH HEIGHT
//     shows FILE in a bare QPlainTextEdit of that font and size, the caret at
//     the third column of line LINE; writes "reference ready" to stderr once
//     it is shown. The editor a person compares with.
//   bench_KeyToScreenProbe floor WIDTH HEIGHT
//     shows a bare QWidget of that size that paints a row of a line's height
//     on each key and nothing else (no text, no layout): what a key costs
//     through the toolkit and the X server alone, the floor under any editor
//     of the same toolkit. Writes "reference ready" to stderr once shown.
//   bench_KeyToScreenProbe probe WINDOW KEYS
//     types x and BackSpace in turn into the window that has the focus,
//     through xdotool's library (the X test extension; the xdotool command
//     when the library is missing), polls the pixels of X window WINDOW and
//     prints the median, the 90th percentile and the longest milliseconds
//     from a key until the window shows it: "median_ms=… p90_ms=… max_ms=…
//     keys=… band=…". The band polled is the one that keys
//     after the first change most in the first frame that shows them (the
//     typed row), so a blinking caret, a tool bar that shows the document
//     modified, a status bar or an error bar that follows later does not
//     count as the key's paint.
//   bench_KeyToScreenProbe settle QUIET_SECONDS COMMAND ARGUMENTS...
//     starts COMMAND, finds its window, polls its pixels and prints the
//     milliseconds from the start until the window first showed and until
//     its last change, once nothing has changed for QUIET_SECONDS:
//     "window_ms=… settled_ms=… changes=… peak_kb=… rest_kb=…" (the peak
//     resident memory of it and its children, and what they hold once
//     settled). A change no wider than a caret
//     (a blink) does not count. TARNWICK_PROBE_PICTURE names a PNG file for
//     the settled window.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

int Reference(const QStringList &Args) {
    QFile file(Args[0]);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(Args[0]));
        return 1;
    }
    QPlainTextEdit plain;
    QFont font(Args[2]);
    font.setPixelSize(Args[3].toInt());
    plain.setFont(font);
    plain.setLineWrapMode(QPlainTextEdit::NoWrap);
    plain.setPlainText(QString::fromUtf8(file.readAll()));
    plain.resize(Args[4].toInt(), Args[5].toInt());
    QTextCursor cursor(plain.document()->findBlockByNumber(std::max(0, Args[1].toInt() - 1)));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
    plain.setTextCursor(cursor);
    plain.show();
    plain.centerCursor();
    plain.activateWindow();
    QApplication::processEvents();
    std::fprintf(stderr, "reference ready\n");
    std::fflush(stderr);
    return QApplication::exec();
}

class TyFloorWidget : public QWidget {
protected:
    void keyPressEvent(QKeyEvent *) override {
        _Filled = !_Filled;
        update(cRow);
    }
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.fillRect(cRow, Qt::white);
        if (_Filled)
            painter.fillRect(cRow.adjusted(16, 2, -400, -2), Qt::black);
    }

private:
    static constexpr QRect cRow{0, 88, 800, 16};
    bool _Filled = false;
};

int Floor(const QStringList &Args) {
    TyFloorWidget widget;
    widget.setAutoFillBackground(true);
    widget.setPalette(QPalette(Qt::white));
    widget.resize(Args[0].toInt(), Args[1].toInt());
    widget.show();
    widget.activateWindow();
    QApplication::processEvents();
    std::fprintf(stderr, "reference ready\n");
    std::fflush(stderr);
    return QApplication::exec();
}

// Keys through libxdo when it can be loaded, else through the command.
class TyKeys {
public:
    TyKeys() {
        if (void *lib = dlopen("libxdo.so.3", RTLD_NOW)) {
            auto make = reinterpret_cast<void *(*)(const char *)>(dlsym(lib, "xdo_new"));
            _Send = reinterpret_cast<SendFn>(dlsym(lib, "xdo_send_keysequence_window"));
            if (make && _Send)
                _Xdo = make(nullptr);
        }
    }
    bool ThroughLibrary() const { return _Xdo != nullptr; }
    void Press(const char *Key) {
        if (_Xdo) {
            _Send(_Xdo, 0, Key, 0);
            return;
        }
        const char *argv[] = {"xdotool", "key", "--delay", "0", Key, nullptr};
        pid_t pid;
        if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, const_cast<char **>(argv), environ) == 0)
            _Children.push_back(pid);
    }
    ~TyKeys() {
        for (const pid_t pid : _Children)
            waitpid(pid, nullptr, 0);
    }

private:
    // The window 0 is the focused one, reached through the test extension.
    using SendFn = int (*)(const void *, unsigned long, const char *, unsigned int);
    void *_Xdo = nullptr;
    SendFn _Send = nullptr;
    std::vector<pid_t> _Children;
};

QImage Grab(WId Window, const QRect &Band) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(Window, Band.x(), Band.y(), Band.width(), Band.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Pixels that differ, per row.
std::vector<int> ChangedPerRow(const QImage &A, const QImage &B) {
    std::vector<int> rows(size_t(std::min(A.height(), B.height())), 0);
    const int w = std::min(A.width(), B.width());
    for (int y = 0; y < int(rows.size()); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(A.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(B.constScanLine(y));
        for (int x = 0; x < w; ++x)
            rows[size_t(y)] += a[x] != b[x];
    }
    return rows;
}

// Pixels that differ, and the columns from the first to the last of them.
struct TyChange {
    int Pixels = 0;
    int Columns = 0;
};

TyChange Changed(const QImage &A, const QImage &B) {
    const int h = std::min(A.height(), B.height()), w = std::min(A.width(), B.width());
    int left = w, right = -1, n = 0;
    for (int y = 0; y < h; ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(A.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(B.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (a[x] != b[x]) {
                ++n;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    }
    return {n, right - left + 1};
}

// A caret that blinks or moves is a column or two wide; a typed or removed
// character spans more, even alone at the end of a line, where it changes
// fewer pixels than a caret's height and a character together.
bool KeyShown(const TyChange &Change, int Pixels) { return Change.Pixels >= Pixels && Change.Columns >= 4; }

void Pause(int Milliseconds) {
    const auto until = Clock::now() + std::chrono::milliseconds(Milliseconds);
    while (Clock::now() < until) {
        QApplication::processEvents();
        QThread::msleep(2);
    }
}

int Probe(const QStringList &Args) {
    const WId window = WId(Args[0].toULongLong(nullptr, 0));
    const int keys = std::max(2, Args[1].toInt());
    TyKeys press;
    const QImage whole = Grab(window, QRect(0, 0, -1, -1));
    if (whole.isNull()) {
        std::fprintf(stderr, "cannot read the pixels of window %s\n", qPrintable(Args[0]));
        return 1;
    }
    // The rows that a key changes in the first frame that shows it: the key's
    // own paint. What changes later (an error bar or underline from
    // validating as one types, the status bar) is left out; so is a caret
    // that blinks meanwhile, narrower than a typed character.
    const auto firstFrame = [&](const char *Key) {
        const QImage before = Grab(window, QRect(0, 0, -1, -1));
        press.Press(Key);
        std::vector<int> changed;
        for (const auto start = Clock::now(); Clock::now() - start < std::chrono::seconds(2);) {
            const QImage after = Grab(window, QRect(0, 0, -1, -1));
            changed = ChangedPerRow(before, after);
            if (KeyShown(Changed(before, after), 16))
                break;
        }
        Pause(500);
        return changed;
    };
    // The first x makes the document modified, which changes the tool bar
    // once; the typed row is what the next keys change each time.
    firstFrame("x");
    const std::vector<int> back = firstFrame("BackSpace"), again = firstFrame("x");
    firstFrame("BackSpace");
    std::vector<int> rows(std::min(back.size(), again.size()));
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = std::min(back[y], again[y]);
    // Rows that change by a few pixels only (an indentation guide that moves
    // down a column, a caret) are left out: they would join rows above and
    // below to the typed row, and polling a band that tall takes several
    // times as long as a frame of the bare editor, which would be counted
    // as the key's.
    const int peak = rows.empty() ? 0 : *std::max_element(rows.begin(), rows.end());
    for (int &r : rows)
        if (r * 4 < peak)
            r = 0;
    int best = 0, bestTop = -1, bestBottom = -1;
    for (int y = 0; y < int(rows.size());) {
        if (rows[size_t(y)] == 0) {
            ++y;
            continue;
        }
        int top = y, sum = 0;
        for (; y < int(rows.size()) && rows[size_t(y)] > 0; ++y)
            sum += rows[size_t(y)];
        if (sum > best) {
            best = sum;
            bestTop = top;
            bestBottom = y;
        }
    }
    if (best == 0) {
        std::fprintf(stderr, "the first key changed nothing on the screen\n");
        return 1;
    }
    const QRect band(0, std::max(0, bestTop - 2), whole.width(),
                     std::min(whole.height(), bestBottom + 2) - std::max(0, bestTop - 2));
    // A caret that blinks changes fewer pixels than a typed character, and
    // no more columns than its width.
    const int enough = std::max(16, best / 3);
    std::vector<double> times, polls;
    for (int i = 0; i < keys; ++i) {
        const QImage before = Grab(window, band);
        const auto start = Clock::now();
        press.Press(i % 2 == 0 ? "x" : "BackSpace");
        double ms = -1;
        while (Clock::now() - start < std::chrono::seconds(2)) {
            const auto pollStart = Clock::now();
            const bool shown = KeyShown(Changed(before, Grab(window, band)), enough);
            polls.push_back(std::chrono::duration<double, std::milli>(Clock::now() - pollStart).count());
            if (shown) {
                ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                break;
            }
        }
        if (ms < 0) {
            std::fprintf(stderr, "key %d did not reach the screen within 2 s\n", i + 1);
            return 1;
        }
        times.push_back(ms);
        Pause(40);
    }
    std::sort(times.begin(), times.end());
    std::sort(polls.begin(), polls.end());
    std::printf("median_ms=%.2f p90_ms=%.2f max_ms=%.2f keys=%d band=%d+%d keys_by=%s poll_ms=%.3f\n",
                times[times.size() / 2], times[times.size() * 9 / 10], times.back(), keys, band.y(), band.height(),
                press.ThroughLibrary() ? "libxdo" : "xdotool", polls[polls.size() / 2]);
    return 0;
}

// The first visible window of process Pid, or 0 (through xdotool, which the
// harness has).
WId WindowOf(pid_t Pid) {
    const std::string pid = std::to_string(Pid);
    const char *argv[] = {"xdotool", "search", "--onlyvisible", "--pid", pid.c_str(), nullptr};
    int fds[2];
    if (pipe(fds) != 0)
        return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int rc = posix_spawnp(&child, argv[0], &actions, nullptr, const_cast<char **>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string out;
    char buffer[256];
    for (ssize_t n; rc == 0 && (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, size_t(n));
    close(fds[0]);
    if (rc == 0)
        waitpid(child, nullptr, 0);
    return WId(std::strtoull(out.c_str(), nullptr, 10));
}

// A change that counts: more than a few pixels, over more than a caret's width.
bool Settling(const QImage &A, const QImage &B) {
    if (A.size() != B.size())
        return true;
    int left = A.width(), right = -1, n = 0;
    for (int y = 0; y < A.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(A.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(B.constScanLine(y));
        for (int x = 0; x < A.width(); ++x)
            if (a[x] != b[x]) {
                ++n;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    }
    return n >= 16 && right - left >= 4;
}

// The resident kilobytes of process Pid and its descendants (vim under its
// xterm) that Field of their status gives ("VmHWM:" the peak, "VmRSS:" now),
// each process's own summed.
long FamilyKilobytes(pid_t Pid, const QByteArray &Field) {
    std::vector<pid_t> family{Pid};
    for (size_t i = 0; i < family.size(); ++i) {
        QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(family[i]));
        if (children.open(QIODevice::ReadOnly))
            for (const QByteArray &c : children.readAll().split(' '))
                if (const int child = c.trimmed().toInt(); child > 0)
                    family.push_back(child);
    }
    long total = 0;
    for (const pid_t p : family) {
        QFile status(QStringLiteral("/proc/%1/status").arg(p));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith(Field))
                total += line.mid(Field.size()).trimmed().split(' ').value(0).toLong();
    }
    return total;
}

int Settle(const QStringList &Args) {
    const double quiet = Args[0].toDouble();
    std::vector<std::string> arguments;
    for (const QString &a : Args.mid(1))
        arguments.push_back(a.toStdString());
    std::vector<char *> argv;
    for (std::string &a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        return 1;
    }
    const auto since = [&](Clock::time_point T) {
        return std::chrono::duration<double, std::milli>(T - start).count();
    };
    WId window = 0;
    while (!(window = WindowOf(pid))) {
        if (Clock::now() - start > std::chrono::seconds(120) || waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "%s showed no window\n", argv[0]);
            return 1;
        }
        QThread::msleep(10);
    }
    const double shown = since(Clock::now());
    QImage last = Grab(window, QRect(0, 0, -1, -1));
    auto lastChange = Clock::now();
    int changes = 0;
    for (;;) {
        QThread::msleep(10);
        const auto now = Clock::now();
        const QImage frame = Grab(window, QRect(0, 0, -1, -1));
        if (frame.isNull())
            break;
        if (Settling(last, frame)) {
            lastChange = now;
            ++changes;
        }
        last = frame;
        if (now - lastChange > std::chrono::duration<double>(quiet) || now - start > std::chrono::seconds(300))
            break;
    }
    if (const QString picture = qEnvironmentVariable("TARNWICK_PROBE_PICTURE"); !picture.isEmpty())
        last.save(picture);
    std::printf("window_ms=%.0f settled_ms=%.0f changes=%d peak_kb=%ld rest_kb=%ld\n", shown, since(lastChange),
                changes, FamilyKilobytes(pid, "VmHWM:"), FamilyKilobytes(pid, "VmRSS:"));
    std::fflush(stdout);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() == 7 && args[0] == QLatin1String("reference"))
        return Reference(args.mid(1));
    if (args.size() == 3 && args[0] == QLatin1String("floor"))
        return Floor(args.mid(1));
    if (args.size() == 3 && args[0] == QLatin1String("probe"))
        return Probe(args.mid(1));
    if (args.size() >= 3 && args[0] == QLatin1String("settle"))
        return Settle(args.mid(1));
    std::fprintf(stderr,
                 "usage: %s reference FILE LINE FAMILY PIXELS WIDTH HEIGHT | floor WIDTH HEIGHT | probe WINDOW KEYS | "
                 "settle QUIET_SECONDS "
                 "COMMAND...\n",
                 argv[0]);
    return 2;
}
