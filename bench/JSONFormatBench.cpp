// JSON > Format of a 50 MB document (TARNWICK_BENCH_MB sets another size),
// of records on one line and of a coordinates dump laid out with tabs,
// in a program of its own against `jq . >/dev/null` on the same file, and
// the check that validate-as-you-type runs over the editor's live text
// against `jq empty` (a parse alone), whole process against whole process,
// quiet and beside `stress-ng --cpu N`, N the processors online
// (TARNWICK_BENCH_STRESS_CPUS sets another count). This benchmark starts
// itself as the program: the child loads the file into a JSON editor,
// checks it, runs the format command, checks it again and reports on
// stdout. Counters (each the better of three runs paired with jq's):
//   format_wall_vs_jq: the command's wall time over jq's whole run (goal <= 1.0);
//   format_peak_per_file_byte: the child's peak resident memory over the
//     file's size (goal: at most formatted_per_file_byte + 1);
//     jq_peak_per_file_byte is jq's, loaded_per_file_byte the child's
//     before the command, the file open, and formatted_per_file_byte after
//     it (the formatted document and the old text its undo step keeps; goal
//     <= 4);
//   format_added_peak_per_file_byte: what the command's peak adds to the
//     resident memory before it, over the file's size;
//   format_longest_stall_ms: the longest the UI thread left a 10 ms timer
//     unanswered during the command (the window's repaint and key latency);
//   format_command_cpu_vs_jq: the child's processor time over the command over jq's;
//   check_wall_vs_jq_empty: the check of the formatted text, from the
//     request of its input to the verdict, over `jq empty`'s whole run;
//   undo_wall_vs_jq, redo_wall_vs_jq: the undo of the format, and its redo,
//     as the keys run them, over jq's whole run; redone_per_file_byte: the
//     resident memory after them, over the file's size;
//   opened_check_added_peak_per_file_byte, check_added_peak_per_file_byte:
//     what the check of the text as loaded, and of the formatted text, adds
//     to the resident memory at its peak, over the file's size (goal: the
//     check holds no copy of the text, so a sliver of it).
#include "BenchGui.h"
#include "BenchMemory.h"

#include "Windows/Completion/EditorAutoCompletions_y.h"
#include "Windows/Editor/EditorCMD_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/FiletypeDetector_y.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/Filetype_y.h"
#include "XMLProcessor/XMLErrCluster_y.h"
#include "XMLProcessor/XMLValidator_y.h"
#include "json/JSONProcessor_y.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

extern char **environ;

namespace {

long BenchBytes() {
    const long mb = std::atol(qgetenv("TARNWICK_BENCH_MB").constData());
    return (mb > 0 ? mb : 50) * 1000L * 1000L;
}

// Records as a service returns them, written without layout: every kind of
// value, escapes, non-ASCII text, nesting.
QByteArray GeneratedJSON(long Bytes) {
    QRandomGenerator random(118);
    const QByteArray words[] = {"alpha",       "beta",         "gamma",           "\\\"quoted\\\"",
                                "caf\xC3\xA9", "line\\nbreak", "\\u00e9t\xC3\xA9"};
    QByteArray text = "[";
    for (int64_t i = 0; text.size() < Bytes; ++i) {
        if (i > 0)
            text += ',';
        QByteArray description;
        for (int w = 0; w < 12; ++w)
            description += words[random.bounded(int(std::size(words)))] + ' ';
        text += "{\"id\":" + QByteArray::number(i) + ",\"name\":\"" + words[random.bounded(int(std::size(words)))] +
                "\",\"score\":" + QByteArray::number(random.generateDouble() * 1000, 'g', 12) +
                ",\"active\":" + (random.bounded(2) ? "true" : "false") + ",\"parent\":null,\"tags\":[\"" +
                words[random.bounded(int(std::size(words)))] +
                "\",[],{}],\"where\":{\"x\":" + QByteArray::number(random.bounded(1000)) +
                ",\"y\":-1.5e-3},\"description\":\"" + description.trimmed() + "\"}";
    }
    return text + "]";
}

// A coordinates dump another tool laid out (as `jq --tab` lays it out: a tab a
// level, LF line ends, a line break at the end): polygons nested seven deep,
// so most lines are short, one number each, and Format changes the
// indentation of every line but the outer brackets'.
QByteArray GeneratedLaidOutJSON(long Bytes) {
    QRandomGenerator random(130);
    const auto line = [](QByteArray &Text, int Depth, const QByteArray &Content) {
        Text += QByteArray(Depth, '\t') + Content + '\n';
    };
    QByteArray text;
    line(text, 0, "{");
    line(text, 1, "\"type\": \"FeatureCollection\",");
    line(text, 1, "\"features\": [");
    for (int64_t i = 0; text.size() < Bytes; ++i) {
        // The feature before takes its comma.
        if (i > 0)
            text.insert(text.size() - 1, ',');
        line(text, 2, "{");
        line(text, 3, "\"type\": \"Feature\",");
        line(text, 3, "\"id\": " + QByteArray::number(i) + ',');
        line(text, 3, "\"properties\": {");
        line(text, 4, "\"name\": \"parcel " + QByteArray::number(i) + "\",");
        line(text, 4, "\"tags\": [],");
        line(text, 4, "\"area\": " + QByteArray::number(random.generateDouble() * 1e4, 'f', 2));
        line(text, 3, "},");
        line(text, 3, "\"geometry\": {");
        line(text, 4, "\"type\": \"Polygon\",");
        line(text, 4, "\"coordinates\": [");
        line(text, 5, "[");
        const double x = random.generateDouble() * 360 - 180, y = random.generateDouble() * 170 - 85;
        for (int point = 0; point < 24; ++point) {
            line(text, 6, "[");
            line(text, 7, QByteArray::number(x + random.generateDouble() * 0.01, 'f', 7) + ',');
            line(text, 7, QByteArray::number(y + random.generateDouble() * 0.01, 'f', 7));
            line(text, 6, point < 23 ? "]," : "]");
        }
        line(text, 5, "]");
        line(text, 4, "]");
        line(text, 3, "}");
        line(text, 2, "}");
    }
    line(text, 1, "]");
    line(text, 0, "}");
    return text;
}

double CPUSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Events handled until the process's threads are done with what a step set
// off (the undo step's work behind a format or an undo): a tenth of a
// second with less than a fifth of a processor's time (the caret's blink
// and its paints take a little), or at most half a minute.
void SettleAtRest() {
    for (int tenths = 0; tenths < 300; ++tenths) {
        const double cpu = CPUSeconds();
        QEventLoop tenth;
        QTimer::singleShot(100, &tenth, &QEventLoop::quit);
        tenth.exec();
        if (CPUSeconds() - cpu < 0.02)
            return;
    }
}

// The check validate-as-you-type runs: on a thread of its own, over the
// editor's live text (the check holds the editor's focus), through the
// validator the program's check task asks. Wall and processor seconds, the
// resident bytes it added at its peak, and its verdict.
struct TyCheckRun {
    double Wall = 0, CPU = 0;
    long long AddedPeak = 0;
    bool Valid = false;
};

TyCheckRun CheckAsTheProgramDoes(TxEditor &Editor) {
    TyCheckRun run;
    ResetPeak();
    const long long before = (long long)ResidentBytes("VmRSS");
    const double cpu = CPUSeconds();
    run.Wall = Seconds([&] {
        std::thread check([&] {
            const Ref<IyXMLInputData> input = Editor.CreateXMLInputData();
            run.Valid = New<CyXMLValidator>()->Validate(input, New<CyXMLErrCluster>());
        });
        check.join();
    });
    run.CPU = CPUSeconds() - cpu;
    run.AddedPeak = (long long)ResidentBytes("VmHWM") - before;
    return run;
}

// The child: the check, the format command and the check again in a JSON
// editor over the file; prints "wall cpu peak stall before after check-wall
// check-cpu check-added opened-check-added" (seconds, seconds, bytes,
// seconds, the resident bytes before and after the command, then the check
// of the formatted text and what the check of the text as loaded added).
int FormatChild(int argc, char **argv, const char *Path) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    InstallFiletypeTextHooks();
    InstallEditorAutoCompletion();
    SetJSONProcessorFactory(&JSONProcessor);
    TxEditor editor;
    editor.resize(800, 600);
    editor.show();
    {
        QFile file(QString::fromLocal8Bit(Path));
        if (!file.open(QIODevice::ReadOnly) || !editor.LoadText(QString::fromUtf8(file.readAll())))
            return 2;
    }
    // The file type as opening the file finds it.
    const Ref<IyFiletype> filetype = CyFiletypeDetector::DetectInEncodedFull(
        New<CyURL>(QUrl::fromLocalFile(QString::fromLocal8Bit(Path)).toString()));
    if (filetype->getID() != TyFiletypeID::idJSON)
        return 5;
    editor.getMarkupDocument()->setFiletype(filetype);
    editor.UpdateFiletype();
    Settle();
    editor.EnterLockFocus();
    const TyCheckRun opened = CheckAsTheProgramDoes(editor);
    editor.LeaveLockFocus();
    if (!opened.Valid)
        return 4;
    Settle();
    // The timer's longest wait is what a key or a repaint would wait.
    QElapsedTimer since;
    double stall = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        stall = std::max(stall, double(since.nsecsElapsed()) / 1e9);
        since.restart();
    });
    tick.start(10);
    Settle();
    ResetPeak();
    const long long before = (long long)ResidentBytes("VmRSS");
    bool changed = false, done = false;
    QString error;
    const double cpu = CPUSeconds();
    since.start();
    const double wall = Seconds([&] {
        QTimer::singleShot(0, [&] {
            editor.FormatDocument(false, changed, error);
            done = true;
        });
        while (!done)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    });
    stall = std::max(stall, double(since.nsecsElapsed()) / 1e9);
    if (!changed)
        return 3;
    const long long peak = (long long)ResidentBytes("VmHWM");
    const double commandCPU = CPUSeconds() - cpu;
    tick.stop();
    SettleAtRest();
    const long long after = (long long)ResidentBytes("VmRSS");
    editor.EnterLockFocus();
    const TyCheckRun formatted = CheckAsTheProgramDoes(editor);
    editor.LeaveLockFocus();
    if (!formatted.Valid)
        return 4;
    // Undo and redo of the format, as the keys run them: the texts the step
    // keeps go back into the document and the replaced ones into the step.
    SettleAtRest();
    const double undo = Seconds([&] { editor.Exec(NewEditorCMD<TxEditorCommand::cmdUndo>()); });
    SettleAtRest();
    const double redo = Seconds([&] { editor.Exec(NewEditorCMD<TxEditorCommand::cmdRedo>()); });
    SettleAtRest();
    const long long redone = (long long)ResidentBytes("VmRSS");
    std::printf("%.6f %.6f %lld %.6f %lld %lld %.6f %.6f %lld %lld %.6f %.6f %lld\n", wall, commandCPU, peak, stall,
                before, after, formatted.Wall, formatted.CPU, formatted.AddedPeak, opened.AddedPeak, undo, redo,
                redone);
    std::fflush(stdout);
    // Leaving without tearing down the 50 MB editor keeps the run short.
    std::_Exit(0);
}

// stress-ng beside the runs, stopped (by its own process id) when this
// object goes.
class TyStressBeside {
public:
    explicit TyStressBeside(bool On) {
        if (!On)
            return;
        const long cpus = std::atol(qgetenv("TARNWICK_BENCH_STRESS_CPUS").constData());
        std::string count = std::to_string(cpus > 0 ? cpus : std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
        std::vector<std::string> arguments = {"stress-ng", "--cpu", count, "--timeout", "900", "--quiet"};
        std::vector<char *> argv;
        for (std::string &a : arguments)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&_Pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            _Pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        // Its workers are running before the first measured run.
        if (_Pid > 0)
            ::usleep(500 * 1000);
    }
    ~TyStressBeside() {
        if (_Pid <= 0)
            return;
        ::kill(_Pid, SIGTERM);
        int status = 0;
        ::waitpid(_Pid, &status, 0);
    }
    bool getFailed(bool On) const { return On && _Pid <= 0; }

private:
    pid_t _Pid = 0;
};

struct TyProcessRun {
    double Wall = -1, CPU = 0;
    long long PeakBytes = 0;
    std::string Out;
};

// One run of Arguments with stdout to a pipe (kept) or /dev/null.
TyProcessRun RunProcess(std::vector<std::string> Arguments, bool KeepOutput) {
    std::vector<char *> argv;
    for (std::string &a : Arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (KeepOutput && pipe(fds) == 0) {
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
    } else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    TyProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (fds[1] >= 0)
        close(fds[1]);
    if (rc != 0)
        return run;
    if (fds[0] >= 0) {
        char buffer[256];
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
            run.Out.append(buffer, size_t(n));
        close(fds[0]);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return run;
    run.Wall = std::chrono::duration<double>(end - start).count();
    run.CPU = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
              double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.PeakBytes = (long long)usage.ru_maxrss * 1024;
    return run;
}

std::string SelfPath;

void FormatAgainstJq(benchmark::State &State, const QByteArray &Text, const char *Shape) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("format.json"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(Text) != Text.size())
            return State.SkipWithError("cannot write the document");
    }
    const double size = double(Text.size());
    double wall = 1e300, cpu = 1e300, stall = 1e300, peak = 1e300, jqWall = 1e300, jqCPU = 1e300, jqPeak = 1e300,
           loaded = 1e300, added = 1e300, after = 1e300, checkWall = 1e300, checkCPU = 1e300, checkAdded = 1e300,
           openedCheckAdded = 1e300, jqEmptyWall = 1e300, jqEmptyCPU = 1e300, undoWall = 1e300, redoWall = 1e300,
           redone = 1e300;
    const bool loadBeside = State.range(0) != 0;
    const TyStressBeside stress(loadBeside);
    if (stress.getFailed(loadBeside))
        return State.SkipWithError("stress-ng cannot be run");
    for (auto _ : State) {
        // Paired runs, ours then the peer's, so both meet the same load.
        for (int round = 0; round < 3; ++round) {
            const TyProcessRun ours = RunProcess({SelfPath, "--format-child", path.toStdString()}, true);
            double w = 0, c = 0, s = 0, cw = 0, cc = 0, u = 0, r = 0;
            long long p = 0, b = 0, a = 0, ca = 0, oa = 0, ra = 0;
            if (ours.Wall < 0 ||
                std::sscanf(ours.Out.c_str(), "%lf %lf %lld %lf %lld %lld %lf %lf %lld %lld %lf %lf %lld", &w, &c, &p,
                            &s, &b, &a, &cw, &cc, &ca, &oa, &u, &r, &ra) != 13)
                return State.SkipWithError("the formatting program failed");
            undoWall = std::min(undoWall, u);
            redoWall = std::min(redoWall, r);
            redone = std::min(redone, double(ra));
            checkWall = std::min(checkWall, cw);
            checkCPU = std::min(checkCPU, cc);
            checkAdded = std::min(checkAdded, double(ca));
            openedCheckAdded = std::min(openedCheckAdded, double(oa));
            wall = std::min(wall, w);
            cpu = std::min(cpu, c);
            peak = std::min(peak, double(p));
            stall = std::min(stall, s);
            loaded = std::min(loaded, double(b));
            added = std::min(added, double(p - b));
            after = std::min(after, double(a));
            const TyProcessRun jq = RunProcess({"jq", ".", path.toStdString()}, false);
            if (jq.Wall < 0)
                return State.SkipWithError("jq cannot be run");
            jqWall = std::min(jqWall, jq.Wall);
            jqCPU = std::min(jqCPU, jq.CPU);
            jqPeak = std::min(jqPeak, double(jq.PeakBytes));
            const TyProcessRun parse = RunProcess({"jq", "empty", path.toStdString()}, false);
            if (parse.Wall < 0)
                return State.SkipWithError("jq empty cannot be run");
            jqEmptyWall = std::min(jqEmptyWall, parse.Wall);
            jqEmptyCPU = std::min(jqEmptyCPU, parse.CPU);
        }
        State.SetIterationTime(wall);
    }
    const char *const load = loadBeside ? "beside stress-ng" : "quiet";
    State.counters["format_wall_vs_jq"] = wall / jqWall;
    State.counters["format_command_cpu_vs_jq"] = cpu / jqCPU;
    State.counters["format_peak_per_file_byte"] = peak / size;
    State.counters["loaded_per_file_byte"] = loaded / size;
    State.counters["jq_peak_per_file_byte"] = jqPeak / size;
    State.counters["formatted_per_file_byte"] = after / size;
    State.counters["format_added_peak_per_file_byte"] = added / size;
    State.counters["format_longest_stall_ms"] = stall * 1000;
    State.counters["check_wall_vs_jq_empty"] = checkWall / jqEmptyWall;
    State.counters["check_cpu_vs_jq_empty"] = checkCPU / jqEmptyCPU;
    State.counters["check_added_peak_per_file_byte"] = checkAdded / size;
    State.counters["opened_check_added_peak_per_file_byte"] = openedCheckAdded / size;
    State.counters["undo_wall_vs_jq"] = undoWall / jqWall;
    State.counters["redo_wall_vs_jq"] = redoWall / jqWall;
    State.counters["redone_per_file_byte"] = redone / size;
    std::printf(
        "%s, %s: format: wall %.3f s, cpu %.3f s, peak %.0f MB (+%.0f MB), longest stall %.0f ms; jq: wall %.3f s, "
        "cpu %.3f s, peak %.0f MB; file %.0f MB, resident with it open %.0f MB, after %.0f MB\n",
        Shape, load, wall, cpu, peak / 1e6, added / 1e6, stall * 1000, jqWall, jqCPU, jqPeak / 1e6, size / 1e6,
        loaded / 1e6, after / 1e6);
    std::printf("format_wall_vs_jq: %.2f (goal: at most 1.0)\nformat_peak_per_file_byte: %.2f (goal: at most %.2f)\n"
                "formatted_per_file_byte: %.2f (goal: at most 4)\n",
                wall / jqWall, peak / size, after / size + 1, after / size);
    std::printf(
        "%s, %s: check: wall %.3f s, cpu %.3f s, added peak %.1f MB (as loaded %.1f MB); jq empty: wall %.3f s, "
        "cpu %.3f s\ncheck_wall_vs_jq_empty: %.2f\n",
        Shape, load, checkWall, checkCPU, checkAdded / 1e6, openedCheckAdded / 1e6, jqEmptyWall, jqEmptyCPU,
        checkWall / jqEmptyWall);
    std::printf("%s, %s: undo of the format: wall %.3f s, redo %.3f s, resident after them %.0f MB\n", Shape, load,
                undoWall, redoWall, redone / 1e6);
}
void BM_JSONFormatAgainstJq(benchmark::State &State) {
    FormatAgainstJq(State, GeneratedJSON(BenchBytes()), "records on one line");
}
void BM_JSONFormatLaidOutAgainstJq(benchmark::State &State) {
    FormatAgainstJq(State, GeneratedLaidOutJSON(BenchBytes()), "coordinates laid out with tabs");
}
// 0: quiet; 1: beside stress-ng.
void QuietAndBesideStress(benchmark::internal::Benchmark *Benchmark) {
    Benchmark->ArgName("stress")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_JSONFormatAgainstJq)->Apply(QuietAndBesideStress);
BENCHMARK(BM_JSONFormatLaidOutAgainstJq)->Apply(QuietAndBesideStress);

} // namespace

int main(int argc, char **argv) {
    if (argc == 3 && std::string(argv[1]) == "--format-child")
        return FormatChild(argc, argv, argv[2]);
    SelfPath = "/proc/self/exe";
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0)
        SelfPath.assign(self, size_t(n));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
