// Start-up to the main window's first paint, as child processes on the
// offscreen platform, against a bare QMainWindow program (this program
// started with "--bare"): the program with no document (goal: at most 1.5
// times the bare program's time) and reopening the 10 documents (10 KB each)
// of its last run (goal: at most 3 times). The program also reports how many
// editor groups it laid out while reopening (1: all documents were in the
// first group, laid out once). Then the first screen of a 100 MB document
// named on the command line, to the first paint of its lines, against
// `xmllint --noout --stream` reading the same file (goal: at most 0.1 times).
// The floor under the first two: the bare program with every library the
// program loads before its main preloaded, which no start of the program can
// beat.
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
// A home of its own for the starts without a last run.
QTemporaryDir *gEmptyHome = nullptr;
QString gBigDocument;
std::vector<double> gTarnwick, gBare, gBareWithLibraries, gBareBesideThem, gNoDocument, gFirstScreen, gXmllint;
// The libraries the program loads before its main, as the loader lists them.
QStringList gProgramLibraries;

QProcessEnvironment Environment(bool FirstPaint, QTemporaryDir *Home = gHome,
                                const QString &FirstPaintValue = QStringLiteral("1")) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char *sub : {"home", "data", "config", "cache", "run"})
        QDir(Home->path()).mkpath(QLatin1String(sub));
    QFile::setPermissions(Home->filePath(QStringLiteral("run")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("HOME"), Home->filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), Home->filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Home->filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), Home->filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Home->filePath(QStringLiteral("run")));
    environment.remove(QStringLiteral("TARNWICK_TEST_CLOSE"));
    environment.remove(QStringLiteral("TARNWICK_TEST_FIRST_PAINT"));
    if (FirstPaint)
        environment.insert(QStringLiteral("TARNWICK_TEST_FIRST_PAINT"), FirstPaintValue);
    return environment;
}

// Milliseconds from the start of the process to its Marker line ("first
// paint"); negative when it never came.
double TimeToFirstPaint(const QString &Program, const QStringList &Arguments, QString *Line = nullptr,
                        const QProcessEnvironment &Env = Environment(true), const QByteArray &Marker = "first paint") {
    QProcess process;
    process.setProcessEnvironment(Env);
    // The marker comes on standard error: waiting on standard output would
    // see it only when each wait ran out, in steps of the wait.
    process.setReadChannel(QProcess::StandardError);
    QElapsedTimer timer;
    timer.start();
    process.start(Program, Arguments);
    QByteArray err;
    double elapsed = -1;
    while (process.state() != QProcess::NotRunning || process.bytesAvailable() || !err.isEmpty()) {
        process.waitForReadyRead(50);
        err += process.readAllStandardError();
        const qsizetype at = err.indexOf(Marker);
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

// The loader lists what the program needs without running it. Our own
// start-up library is left out: it works on the program's image, not on the
// bare program's.
QStringList ProgramLibraries() {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.start(gProgram, {});
    QStringList libraries;
    if (!process.waitForFinished(30000))
        return libraries;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const qsizetype arrow = line.indexOf("=> ");
        if (arrow < 0)
            continue;
        const QByteArray path = line.mid(arrow + 3, line.indexOf(" (", arrow) - arrow - 3).trimmed();
        if (path.startsWith('/') && !path.contains("libtarnwick_"))
            libraries << QString::fromLocal8Bit(path);
    }
    return libraries;
}

void BM_BareQMainWindowWithTheProgramsLibraries(benchmark::State &State) {
    if (gProgramLibraries.isEmpty()) {
        State.SkipWithError("the loader did not list the program's libraries");
        return;
    }
    QProcessEnvironment environment = Environment(true);
    environment.insert(QStringLiteral("LD_PRELOAD"), gProgramLibraries.join(u' '));
    // Taken in turn with the bare program alone, so that both see the same load.
    for (auto _ : State) {
        const double alone = TimeToFirstPaint(QCoreApplication::applicationFilePath(), {QStringLiteral("--bare")});
        const double ms = TimeToFirstPaint(QCoreApplication::applicationFilePath(), {QStringLiteral("--bare")}, nullptr,
                                           environment);
        if (ms < 0 || alone < 0) {
            State.SkipWithError("the bare program did not paint with the program's libraries");
            return;
        }
        State.SetIterationTime(ms / 1000);
        gBareWithLibraries.push_back(ms);
        gBareBesideThem.push_back(alone);
    }
    State.SetLabel(std::to_string(gProgramLibraries.size()) + " libraries");
}

void BM_TarnwickNoDocument(benchmark::State &State) {
    for (auto _ : State) {
        const double ms = TimeToFirstPaint(gProgram, {}, nullptr, Environment(true, gEmptyHome));
        if (ms < 0) {
            State.SkipWithError("the program did not paint");
            return;
        }
        State.SetIterationTime(ms / 1000);
        gNoDocument.push_back(ms);
    }
}

// The catalogue of the first-screen end-to-end case: about 100 MB of
// ordinary lines.
bool WriteBigDocument(const QString &Path) {
    QFile file(Path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<catalog xmlns=\"urn:example:catalog\">\n";
    for (int n = 1; text.size() < 100'000'000; ++n)
        text += QStringLiteral("  <item id=\"i%1\" price='%2.50'>\n    <title>Title number %1 &amp; more</title>\n"
                               "    <description>Some text with an entity &#169; and a <em>highlight</em> inside, "
                               "then a few more words.</description>\n  </item>\n")
                    .arg(n)
                    .arg(n % 97)
                    .toUtf8();
    text += "</catalog>\n";
    return file.write(text) == text.size();
}

void BM_TarnwickFirstScreenOf100MB(benchmark::State &State) {
    for (auto _ : State) {
        QString line;
        const double ms = TimeToFirstPaint(gProgram, {gBigDocument}, &line,
                                           Environment(true, gEmptyHome, QStringLiteral("document")),
                                           "first document paint");
        if (ms < 0) {
            State.SkipWithError("the program did not paint the document");
            return;
        }
        State.SetIterationTime(ms / 1000);
        gFirstScreen.push_back(ms);
    }
}

void BM_XmllintStream100MB(benchmark::State &State) {
    for (auto _ : State) {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        process.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--stream"), gBigDocument});
        if (!process.waitForFinished(120000) || process.exitCode() != 0) {
            State.SkipWithError("xmllint could not read the document");
            return;
        }
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        State.SetIterationTime(ms / 1000);
        gXmllint.push_back(ms);
    }
}

BENCHMARK(BM_TarnwickNoDocument)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TarnwickReopening10Documents)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareQMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareQMainWindowWithTheProgramsLibraries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_TarnwickFirstScreenOf100MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_XmllintStream100MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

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
    QTemporaryDir home, emptyHome;
    gHome = &home;
    gEmptyHome = &emptyHome;
    gBigDocument = emptyHome.filePath(QStringLiteral("big.xml"));
    if (!WriteBigDocument(gBigDocument)) {
        std::fprintf(stderr, "The 100 MB document could not be written.\n");
        return 1;
    }
    if (!PrepareLastRun()) {
        std::fprintf(stderr, "The program could not record its last run.\n");
        return 1;
    }
    gProgramLibraries = ProgramLibraries();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double tarnwick = Median(gTarnwick), bare = Median(gBare), none = Median(gNoDocument);
    const double firstScreen = Median(gFirstScreen), xmllint = Median(gXmllint);
    const double floor = Median(gBareWithLibraries), besideFloor = Median(gBareBesideThem);
    if (floor > 0 && besideFloor > 0)
        std::printf("Floor: bare QMainWindow with the program's %lld libraries: %.0f ms, alone in turn with it: %.0f "
                    "ms, ratio %.2f\n",
                    static_cast<long long>(gProgramLibraries.size()), floor, besideFloor, floor / besideFloor);
    if (none > 0 && bare > 0)
        std::printf("First paint with no document: %.0f ms, bare QMainWindow: %.0f ms, ratio %.2f (goal <= 1.5)\n",
                    none, bare, none / bare);
    if (tarnwick > 0 && bare > 0)
        std::printf("First paint with 10 documents reopened: %.0f ms, bare QMainWindow: %.0f ms, ratio %.2f "
                    "(goal <= 3)\n",
                    tarnwick, bare, tarnwick / bare);
    if (firstScreen > 0 && xmllint > 0)
        std::printf("First screen of a 100 MB document: %.0f ms, xmllint --noout --stream: %.0f ms, ratio %.2f "
                    "(goal <= 0.1)\n",
                    firstScreen, xmllint, firstScreen / xmllint);
    return 0;
}
