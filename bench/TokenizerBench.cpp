// Speed of the incremental XML tokenizer.
//
// - A generated ~100 MB document (written to a temporary file) is tokenized
//   line by line as the editor does it: once carrying the state from line to
//   line with ScanUntilEOL (the load pass that fills every line's saved
//   state), and once walking every token of every line from its saved state
//   (the colouring path). Rates are MB of the file per second.
// - xmllint --noout --stream reads the same file as a child process in the
//   same run; the tokenizer benchmarks report their rate relative to it
//   (counter x_libxml2, 1.0 = as fast as libxml2's streaming reader).
// - One edited line in documents of 10,000 to 1,000,000 lines is tokenized
//   again from its saved state, continuing only while the end state differs
//   from the next line's saved one: the cost must not grow with the document.
#include "BenchDocument.h"
#include "XML/XMLParser_xT.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

using benchdoc::AppendItem;
using benchdoc::Document;

// The document as the editor holds it: one NUL-terminated UTF-16 text per
// line, with the tokenizer state saved for the start of each line.
struct TyLines {
    std::vector<char16_t> Buffer;
    std::vector<size_t> Start;
    std::vector<Int64> StackG, StackS;
    long Bytes = 0;

    const char16_t *Line(size_t I) const { return Buffer.data() + Start[I]; }
    size_t Count() const { return Start.size(); }
};

void Load(TyLines &L, const std::string &Utf8) {
    const std::u16string text = QString::fromUtf8(Utf8.data(), qsizetype(Utf8.size())).toStdU16String();
    L.Bytes = long(Utf8.size());
    L.Buffer.clear();
    L.Start.clear();
    L.Buffer.reserve(text.size() + 1);
    L.Start.push_back(0);
    for (char16_t c : text) {
        if (c == u'\n') {
            L.Buffer.push_back(0);
            L.Start.push_back(L.Buffer.size());
        } else {
            L.Buffer.push_back(c);
        }
    }
    L.Buffer.push_back(0);
    // Saved states: each line's start state, as the load pass leaves them.
    L.StackG.assign(L.Count() + 1, 0);
    L.StackS.assign(L.Count() + 1, 0);
    const Ref<TxXMLParser> p = New<TxXMLParser>();
    Int64 g = XMLParserStackGDocument, s = XMLParserStackSDocument;
    int32_t d, lo, hi;
    for (size_t i = 0; i < L.Count(); ++i) {
        L.StackG[i] = g;
        L.StackS[i] = s;
        p->ScanUntilEOL(L.Line(i), i + 1 == L.Count(), d, lo, hi, g, s);
    }
    L.StackG[L.Count()] = g;
    L.StackS[L.Count()] = s;
}

struct TyBigFile {
    QTemporaryDir Dir;
    QString Path;
    TyLines Lines;
};

TyBigFile &BigFile() {
    static std::unique_ptr<TyBigFile> file = [] {
        auto f = std::make_unique<TyBigFile>();
        const std::string text = Document(100L * 1000 * 1000);
        f->Path = f->Dir.filePath(QStringLiteral("tokenizer-bench.xml"));
        QFile out(f->Path);
        if (!out.open(QIODevice::WriteOnly) || out.write(text.data(), qint64(text.size())) != qint64(text.size()))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f->Path));
        out.close();
        Load(f->Lines, text);
        return f;
    }();
    return *file;
}

// Seconds for one run of xmllint --noout --stream over the file, or -1.
double RunXmllint(const QString &Path) {
    const QByteArray path = QFile::encodeName(Path);
    char arg0[] = "xmllint", arg1[] = "--noout", arg2[] = "--stream";
    char *argv[] = {arg0, arg1, arg2, const_cast<char *>(path.constData()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xmllint", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(end - start).count();
}

// libxml2's rate in MB/s on the big file: the best of three runs.
double XmllintRate() {
    static const double rate = [] {
        TyBigFile &f = BigFile();
        double best = -1;
        for (int i = 0; i < 3; ++i) {
            const double t = RunXmllint(f.Path);
            if (t > 0 && (best < 0 || t < best))
                best = t;
        }
        return best > 0 ? double(f.Lines.Bytes) / 1e6 / best : 0.0;
    }();
    return rate;
}

void ReportRate(benchmark::State &State, long Bytes) {
    State.SetBytesProcessed(int64_t(State.iterations()) * Bytes);
    State.counters["MB/s"] = benchmark::Counter(double(State.iterations()) * double(Bytes) / 1e6,
                                                benchmark::Counter::kIsRate);
}

// The rate over Seconds of tokenizing, relative to libxml2's.
void ReportRelative(benchmark::State &State, long Bytes, double Seconds) {
    const double rate = double(State.iterations()) * double(Bytes) / 1e6 / Seconds;
    const double libxml2 = XmllintRate();
    State.counters["x_libxml2"] = libxml2 > 0 ? rate / libxml2 : 0.0;
}

void BM_Xmllint_Stream(benchmark::State &State) {
    TyBigFile &f = BigFile();
    for (auto _ : State) {
        const double t = RunXmllint(f.Path);
        if (t < 0) {
            State.SkipWithError("xmllint failed");
            return;
        }
        State.SetIterationTime(t);
    }
    ReportRate(State, f.Lines.Bytes);
}
BENCHMARK(BM_Xmllint_Stream)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The load pass: ScanUntilEOL over every line, the state carried along.
void BM_Tokenizer_ScanUntilEOL(benchmark::State &State) {
    TyBigFile &f = BigFile();
    const TyLines &L = f.Lines;
    const Ref<TxXMLParser> p = New<TxXMLParser>();
    double seconds = 0;
    for (auto _ : State) {
        const auto start = std::chrono::steady_clock::now();
        Int64 g = XMLParserStackGDocument, s = XMLParserStackSDocument;
        int32_t d, lo, hi;
        Int64 total = 0;
        for (size_t i = 0; i < L.Count(); ++i) {
            p->ScanUntilEOL(L.Line(i), i + 1 == L.Count(), d, lo, hi, g, s);
            total += d;
        }
        benchmark::DoNotOptimize(total);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (g != L.StackG[L.Count()] || s != L.StackS[L.Count()])
            State.SkipWithError("end state differs");
    }
    ReportRate(State, f.Lines.Bytes);
    ReportRelative(State, f.Lines.Bytes, seconds);
}
BENCHMARK(BM_Tokenizer_ScanUntilEOL)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The colouring path: every token of every line, each line started from its
// saved state through the interface, reading group, symbol and offsets.
void BM_Tokenizer_AllTokensFromSavedStates(benchmark::State &State) {
    TyBigFile &f = BigFile();
    const TyLines &L = f.Lines;
    const Ref<IxXMLParser> owner = Ref<IxXMLParser>(New<TxXMLParser>());
    // The colouring holds the tokenizer in a member it cannot see the class
    // of: hide it here too, so that the calls are not resolved at compile time.
    IxXMLParser *p = owner.get();
    benchmark::DoNotOptimize(p);
    double seconds = 0;
    for (auto _ : State) {
        const auto start = std::chrono::steady_clock::now();
        Int64 sum = 0;
        for (size_t i = 0; i < L.Count(); ++i) {
            for (p->First(L.Line(i), i + 1 == L.Count(), L.StackG[i], L.StackS[i]); !p->getIsDone(); p->Next())
                sum += p->getGroupExtra0() + p->getSymbol0() + p->getOffset0();
        }
        benchmark::DoNotOptimize(sum);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ReportRate(State, f.Lines.Bytes);
    ReportRelative(State, f.Lines.Bytes, seconds);
}
BENCHMARK(BM_Tokenizer_AllTokensFromSavedStates)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One edit: a character of an attribute value in the middle line changes
// back and forth; the line is tokenized again from its saved state and the
// following lines only while the end state differs from their saved one.
void BM_Tokenizer_RetokenizeEditedLine(benchmark::State &State) {
    const long lines = long(State.range(0));
    std::string text = "<?xml version=\"1.0\"?>\n<catalog xmlns:x=\"urn:example:extra\">\n";
    long count = 2;
    for (long n = 1; count < lines - 1; ++n) {
        const size_t from = text.size();
        AppendItem(text, n);
        count += long(std::count(text.begin() + std::ptrdiff_t(from), text.end(), '\n'));
    }
    text += "</catalog>";
    TyLines L;
    Load(L, text);
    // An item's start tag near the middle.
    size_t edited = L.Count() / 2;
    while (std::u16string_view(L.Line(edited)).find(u"<item id=") == std::u16string_view::npos)
        ++edited;
    char16_t *line = L.Buffer.data() + L.Start[edited];
    char16_t *digit = line + std::u16string_view(line).find(u"id=\"i") + 5;
    const Ref<TxXMLParser> p = New<TxXMLParser>();
    long rescanned = 0;
    for (auto _ : State) {
        *digit = *digit == u'7' ? u'8' : u'7';
        Int64 g = L.StackG[edited], s = L.StackS[edited];
        int32_t d, lo, hi;
        size_t i = edited;
        do {
            p->ScanUntilEOL(L.Line(i), i + 1 == L.Count(), d, lo, hi, g, s);
            ++i;
            ++rescanned;
            if (g == L.StackG[i] && s == L.StackS[i])
                break;
            L.StackG[i] = g;
            L.StackS[i] = s;
        } while (i < L.Count());
        benchmark::DoNotOptimize(d);
    }
    State.counters["lines_rescanned"] = double(rescanned) / double(State.iterations());
}
BENCHMARK(BM_Tokenizer_RetokenizeEditedLine)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
