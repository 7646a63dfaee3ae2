// Start-up to the main window's first paint, as child processes on the
// offscreen platform: the program reopening the 10 documents (10 KB each) of
// its last run, against a bare QMainWindow program (this program started
// with "--bare"). The goal: at most 4 times the bare program's time. The
// program also reports how many editor groups it laid out while reopening
// (1: all documents were in the first group, laid out once).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QString gProgram;
QTemporaryDir *gHome = nullptr;
std::vector<double> gTarnwick, gBare;

QProcessEnvironment Environment(bool FirstPaint) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char *sub : {"home", "data", "config", "cache", "run"})
        QDir(gHome->path()).mkpath(QLatin1String(sub));
    QFile::setPermissions(gHome->filePath(QStringLiteral("run")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("HOME"), gHome->filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), gHome->filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), gHome->filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), gHome->filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), gHome->filePath(QStringLiteral("run")));
    environment.remove(QStringLiteral("TARNWICK_TEST_CLOSE"));
    environment.remove(QStringLiteral("TARNWICK_TEST_FIRST_PAINT"));
    if (FirstPaint)
        environment.insert(QStringLiteral("TARNWICK_TEST_FIRST_PAINT"), QStringLiteral("1"));
    return environment;
}

// Milliseconds from the start of the process to its "first paint" line;
// negative when it never came.
double TimeToFirstPaint(const QString &Program, const QStringList &Arguments, QString *Line = nullptr) {
    QProcess process;
    process.setProcessEnvironment(Environment(true));
    QElapsedTimer timer;
    timer.start();
    process.start(Program, Arguments);
    QByteArray err;
    double elapsed = -1;
    while (process.state() != QProcess::NotRunning || process.bytesAvailable() || !err.isEmpty()) {
        process.waitForReadyRead(50);
        err += process.readAllStandardError();
        const qsizetype at = err.indexOf("first paint");
        if (at >= 0) {
            elapsed = double(timer.nsecsElapsed()) / 1e6;
            const qsizetype end = err.indexOf('\n', at);
            if (Line)
                *Line = QString::fromUtf8(err.mid(at, end < 0 ? -1 : end - at));
            break;
        }
        if (process.state() == QProcess::NotRunning || timer.elapsed() > 60000)
            break;
    }
    if (!process.waitForFinished(30000))
        process.kill();
    return elapsed;
}

// The last run: the program opens the 10 documents and is closed, which
// records them in the first editor group.
bool PrepareLastRun() {
    QStringList files;
    const QString line = QStringLiteral("<item>%1</item>\n").arg(QString(60, u'x'));
    for (int i = 0; i < 10; ++i) {
        const QString path = gHome->filePath(QStringLiteral("doc%1.xml").arg(i));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        QByteArray text = "<?xml version=\"1.0\"?>\n<list>\n";
        while (text.size() < 10 * 1024)
            text += line.toUtf8();
        file.write(text + "</list>\n");
        files << path;
    }
    QProcessEnvironment environment = Environment(false);
    environment.insert(QStringLiteral("TARNWICK_TEST_CLOSE"), QStringLiteral("3000"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(gProgram, files);
    return process.waitForFinished(120000) && process.exitCode() == 0;
}

void BM_TarnwickReopening10Documents(benchmark::State &State) {
    for (auto _ : State) {
        QString line;
        const double ms = TimeToFirstPaint(gProgram, {}, &line);
        if (ms < 0) {
            State.SkipWithError("the program did not paint");
            return;
        }
        State.SetIterationTime(ms / 1000);
        gTarnwick.push_back(ms);
        State.SetLabel(line.toStdString());
    }
}

void BM_BareQMainWindow(benchmark::State &State) {
    for (auto _ : State) {
        const double ms = TimeToFirstPaint(QCoreApplication::applicationFilePath(), {QStringLiteral("--bare")});
        if (ms < 0) {
            State.SkipWithError("the bare program did not paint");
            return;
        }
        State.SetIterationTime(ms / 1000);
        gBare.push_back(ms);
    }
}

BENCHMARK(BM_TarnwickReopening10Documents)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareQMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

double Median(std::vector<double> V) {
    if (V.empty())
        return 0;
    std::sort(V.begin(), V.end());
    return V[V.size() / 2];
}

// See the file comment: the bare program.
class TyFirstPaint : public QObject {
public:
    explicit TyFirstPaint(QWidget *Window) : _Window(Window) {}
    bool eventFilter(QObject *Watched, QEvent *Event) override {
        if (Event->type() == QEvent::Paint && !_Seen) {
            if (auto *widget = qobject_cast<QWidget *>(Watched); widget && widget->window() == _Window) {
                _Seen = true;
                QTimer::singleShot(0, qApp, [] {
                    std::fprintf(stderr, "bare first paint\n");
                    std::fflush(stderr);
                    QCoreApplication::exit(0);
                });
            }
        }
        return false;
    }

private:
    QWidget *_Window;
    bool _Seen = false;
};

int RunBare(int argc, char **argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(960, 640);
    TyFirstPaint watch(&window);
    application.installEventFilter(&watch);
    window.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char **argv) {
    if (argc > 1 && qstrcmp(argv[1], "--bare") == 0)
        return RunBare(argc, argv);
    QCoreApplication application(argc, argv);
    gProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/tarnwick");
    QTemporaryDir home;
    gHome = &home;
    if (!PrepareLastRun()) {
        std::fprintf(stderr, "The program could not record its last run.\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double tarnwick = Median(gTarnwick), bare = Median(gBare);
    if (tarnwick > 0 && bare > 0)
        std::printf("First paint with 10 documents reopened: %.0f ms, bare QMainWindow: %.0f ms, ratio %.2f "
                    "(goal <= 4)\n",
                    tarnwick, bare, tarnwick / bare);
    return 0;
}
