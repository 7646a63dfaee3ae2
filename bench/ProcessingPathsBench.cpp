// The libxml2 processing paths against the command-line tool that does the
// same work on the same file, in processor time (user + system) and peak
// resident memory of whole processes: ours is bench_ProcessingPathsDriver,
// which runs the path as the program does, the peer the tool, each started
// as a child, in turn, five pairs (see RunPairs for the counters):
//   xpath_cpu_vs_xmllint/<document>: a 23.5 MB document opened and an XPath
//     1.0 expression evaluated by CyMS6XPathProcessor, over `xmllint
//     --xpath`, on the catalogue, a DocBook-like book and flat records;
//   xslt_cpu_vs_xsltproc/<stylesheet>: an XSLT 1.0 transformation by
//     CyMS6XSLTProcessor, over `xsltproc`: text and a tree out of the
//     catalogue, the identity of the records, and Debian's docbook-xsl
//     (HTML) over a 300 kB DocBook 4.5 book;
//   dtd_cpu_vs_xmllint: its validation against a DTD, over `xmllint --noout
//     --valid`;
//   xsd_cpu_vs_xmllint: against an XML Schema, over `xmllint --noout
//     --schema`;
// with the goals of at most 1.0 (XPath), 1.1 (XSLT) and 1.15 (the
// validations). And in this process:
//   check_cpu_vs_xmllint_stream: the background check of a 100 MB document
//     whose DTD declares only an entity (every element an error), over
//     `xmllint --noout --valid --stream` (goal <= 1.3); its counter
//     check_peak_per_file_byte is the process's peak resident memory during
//     the check over the file's size (the editor's text model not included).
#include "BenchCatalogGrammars.h"
#include "BenchDocument.h"
#include "BenchMemory.h"

#include "XMLProcessor/MS6XMLProcessor_y.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <filesystem>

#include <malloc.h>
#include <sys/resource.h>

namespace {

// A stylesheet that builds an XML tree from the catalogue: a list of its
// items with their titles and descriptions' mixed content copied.
constexpr char cCatalogTreeXSL[] =
    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
    "xmlns:c='urn:example:catalog' exclude-result-prefixes='c'><xsl:output method='xml'/>"
    "<xsl:template match='/'><list><xsl:apply-templates select='c:catalog/c:item'/></list></xsl:template>"
    "<xsl:template match='c:item'><entry id='{@id}' price='{@price}'><name><xsl:value-of select='c:title'/></name>"
    "<xsl:copy-of select='c:description/node()'/></entry></xsl:template></xsl:stylesheet>";

// The identity, as a tree again: every node copied.
constexpr char cIdentityXSL[] =
    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
    "<xsl:template match='@*|node()'><xsl:copy><xsl:apply-templates select='@*|node()'/></xsl:copy>"
    "</xsl:template></xsl:stylesheet>";

// Debian's docbook-xsl, to HTML.
const char *const cDocBookHTML = "/usr/share/xml/docbook/stylesheet/docbook-xsl/html/docbook.xsl";

struct TyPathsFiles {
    QTemporaryDir Dir;
    QString Plain, WithDTD, XSD, XSL, EveryElementAnError;
    qint64 EveryElementAnErrorSize = 0;
    QString TreeXSL, IdentityXSL, Records, DocBook, DocBook45;
};

std::string WithDoctype(std::string Text, const std::string &Doctype) {
    return Text.insert(Text.find('\n') + 1, Doctype);
}

TyPathsFiles &PathsFiles() {
    static std::unique_ptr<TyPathsFiles> files = [] {
        auto f = std::make_unique<TyPathsFiles>();
        const std::string text = benchdoc::Document(23500L * 1000);
        f->Plain = benchdoc::WriteFile(f->Dir, "catalog.xml", text);
        const benchdoc::TyCatalogGrammarFiles grammars = benchdoc::WriteCatalogGrammars(f->Dir);
        f->WithDTD = benchdoc::WriteFile(f->Dir, "catalog-dtd.xml",
                                         WithDoctype(text, "<!DOCTYPE catalog SYSTEM \"catalog.dtd\">\n"));
        f->XSD = grammars.XSD;
        f->XSL = grammars.XSL;
        const std::string big = WithDoctype(benchdoc::Document(100L * 1000 * 1000),
                                            "<!DOCTYPE catalog [<!ENTITY e \"e\">]>\n");
        f->EveryElementAnError = benchdoc::WriteFile(f->Dir, "every-element.xml", big);
        f->EveryElementAnErrorSize = qint64(big.size());
        f->TreeXSL = benchdoc::WriteFile(f->Dir, "tree.xsl", cCatalogTreeXSL);
        f->IdentityXSL = benchdoc::WriteFile(f->Dir, "identity.xsl", cIdentityXSL);
        f->Records = benchdoc::WriteFile(f->Dir, "records.xml", benchdoc::RecordsDocument(23500L * 1000));
        f->DocBook = benchdoc::WriteFile(f->Dir, "book.xml", benchdoc::DocBookLikeDocument(23500L * 1000));
        f->DocBook45 = benchdoc::WriteFile(f->Dir, "book45.xml", benchdoc::DocBookLikeDocument(300L * 1000, true));
        return f;
    }();
    return *files;
}

Ref<IyXMLInputData> PathsInput(const QString &Path) {
    return New<CyXMLInputDataFromURL>(New<CyURL>(QLatin1String("file://") + Path));
}

double CPUSeconds(int Who) {
    rusage usage{};
    getrusage(Who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The better of Runs: this process's processor time over Work.
template <class F> double BestOwnCPU(int Runs, F &&Work) {
    double best = 1e300;
    for (int i = 0; i < Runs; ++i) {
        const double before = CPUSeconds(RUSAGE_SELF);
        Work();
        best = std::min(best, CPUSeconds(RUSAGE_SELF) - before);
    }
    return best;
}

// The better of Runs: the processor time of the command as a child; -1 when
// it fails (xmllint's exit code of an invalid document counts as a run).
double BestChildCPU(int Runs, std::vector<std::string> Arguments, bool FailureCounts = false) {
    double best = -1;
    for (int i = 0; i < Runs; ++i) {
        const double before = CPUSeconds(RUSAGE_CHILDREN);
        const double wall = benchdoc::RunProcessSeconds(Arguments);
        const double cpu = CPUSeconds(RUSAGE_CHILDREN) - before;
        if ((wall > 0 || FailureCounts) && (best < 0 || cpu < best))
            best = cpu;
    }
    return best;
}

void ReportPair(benchmark::State &State, const char *Counter, double Ours, double Peer, double Goal) {
    State.SetIterationTime(Ours);
    const double ratio = Peer > 0 ? Ours / Peer : -1;
    State.counters[Counter] = ratio;
    std::printf("%s: %.2f (ours %.3f s, peer %.3f s; goal: at most %.1f)\n", Counter, ratio, Ours, Peer, Goal);
}

// The program's side of a path: bench_ProcessingPathsDriver beside this
// benchmark, which runs it as the program does.
std::string DriverPath() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "bench_ProcessingPathsDriver").string();
}

struct TyChildRun {
    bool Ok = false;
    double CPU = 0;       // user + system seconds of the whole child
    double PeakBytes = 0; // its peak resident memory
};

// One run of the command as a child, its standard output discarded. The
// kernel keeps a process's peak resident memory across exec, so a child
// counts this process's peak as its own: this one gives its free memory back
// and starts its peak anew first, which leaves a floor of its resident
// memory (tens of megabytes) under both sides' peaks.
TyChildRun RunChild(std::vector<std::string> Arguments) {
    malloc_trim(0);
    ResetPeak();
    std::vector<char *> argv;
    for (std::string &a : Arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    TyChildRun run;
    if (rc != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.CPU = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
              double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.PeakBytes = double(usage.ru_maxrss) * 1024;
    return run;
}

double Median(std::vector<double> Values) {
    if (Values.empty())
        return -1;
    std::sort(Values.begin(), Values.end());
    const size_t n = Values.size();
    return n % 2 ? Values[n / 2] : (Values[n / 2 - 1] + Values[n / 2]) / 2;
}

// Ours and the peer's processes in turn, Rounds pairs, so that a change of
// the machine's load falls on both alike. The counters: the median of the
// pairs' processor-time ratios (Name), the ratio of the better runs of each
// (Name_best) and of the medians of peak resident memory (Name_peak).
void RunPairs(benchmark::State &State, const std::string &Name, const std::vector<std::string> &Ours,
              const std::vector<std::string> &Peer, double Goal, int Rounds = 5) {
    std::vector<double> ratios, ourCPU, peerCPU, ourPeak, peerPeak;
    for (int i = 0; i < Rounds; ++i) {
        const TyChildRun a = RunChild(Ours);
        const TyChildRun b = RunChild(Peer);
        if (!a.Ok || !b.Ok) {
            State.SkipWithError(a.Ok ? "the peer failed" : "our side failed");
            return;
        }
        ratios.push_back(a.CPU / b.CPU);
        ourCPU.push_back(a.CPU);
        peerCPU.push_back(b.CPU);
        ourPeak.push_back(a.PeakBytes);
        peerPeak.push_back(b.PeakBytes);
    }
    const double ratio = Median(ratios);
    const double best = *std::min_element(ourCPU.begin(), ourCPU.end()) /
                        *std::min_element(peerCPU.begin(), peerCPU.end());
    const double peak = Median(ourPeak) / Median(peerPeak);
    State.SetIterationTime(Median(ourCPU));
    State.counters[Name] = ratio;
    State.counters[Name + "_best"] = best;
    State.counters[Name + "_peak"] = peak;
    std::printf("%s: %.2f (median of %d pairs; ours %.3f s, peer %.3f s; best runs %.2f; goal: at most %.2f)\n",
                Name.c_str(), ratio, Rounds, Median(ourCPU), Median(peerCPU), best, Goal);
    std::printf("%s_peak: %.2f (ours %.1f MB, peer %.1f MB)\n", Name.c_str(), peak, Median(ourPeak) / 1e6,
                Median(peerPeak) / 1e6);
}

constexpr double cPathGoal = 1.15;
constexpr double cXPathGoal = 1.0;
constexpr double cXSLTGoal = 1.1;

// Arg: the document (0 the catalogue, 1 the DocBook-like book, 2 the
// records), each with an expression of its own.
void BM_XPathPath(benchmark::State &State) {
    TyPathsFiles &f = PathsFiles();
    static const char *const cNames[] = {"catalog", "docbook_like", "records"};
    const int kind = int(State.range(0));
    const std::string file = (kind == 0 ? f.Plain : kind == 1 ? f.DocBook : f.Records).toStdString();
    const std::string expression = kind == 0   ? benchdoc::cCatalogXPath
                                   : kind == 1 ? "//section[@role='advanced']/para[xref]"
                                               : "//record[amount > 500][tags/tag = 'b3']";
    for (auto _ : State)
        RunPairs(State, std::string("xpath_cpu_vs_xmllint/") + cNames[kind], {DriverPath(), "xpath", expression, file},
                 {"xmllint", "--xpath", expression, file}, cXPathGoal);
}
BENCHMARK(BM_XPathPath)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// Arg: the stylesheet and document (0 text out of the catalogue, 1 a tree out
// of it, 2 the identity of the records, 3 docbook-xsl's HTML of a DocBook 4.5
// book).
void BM_XSLTPath(benchmark::State &State) {
    TyPathsFiles &f = PathsFiles();
    static const char *const cNames[] = {"catalog_text", "catalog_tree", "records_identity", "docbook_html"};
    const int kind = int(State.range(0));
    if (kind == 3 && !QFile::exists(QString::fromLatin1(cDocBookHTML))) {
        State.SkipWithError("docbook-xsl is not installed");
        return;
    }
    const std::string xsl = kind == 0   ? f.XSL.toStdString()
                            : kind == 1 ? f.TreeXSL.toStdString()
                            : kind == 2 ? f.IdentityXSL.toStdString()
                                        : std::string(cDocBookHTML);
    const std::string file = (kind <= 1 ? f.Plain : kind == 2 ? f.Records : f.DocBook45).toStdString();
    for (auto _ : State)
        RunPairs(State, std::string("xslt_cpu_vs_xsltproc/") + cNames[kind], {DriverPath(), "xslt", xsl, file},
                 {"xsltproc", xsl, file}, cXSLTGoal);
}
BENCHMARK(BM_XSLTPath)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void BM_DTDPath(benchmark::State &State) {
    TyPathsFiles &f = PathsFiles();
    for (auto _ : State)
        RunPairs(State, "dtd_cpu_vs_xmllint", {DriverPath(), "dtd", f.WithDTD.toStdString()},
                 {"xmllint", "--noout", "--valid", f.WithDTD.toStdString()}, cPathGoal);
}
BENCHMARK(BM_DTDPath)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void BM_XSDPath(benchmark::State &State) {
    TyPathsFiles &f = PathsFiles();
    for (auto _ : State)
        RunPairs(State, "xsd_cpu_vs_xmllint",
                 {DriverPath(), "xsd", "urn:example:catalog", f.XSD.toStdString(), f.Plain.toStdString()},
                 {"xmllint", "--noout", "--schema", f.XSD.toStdString(), f.Plain.toStdString()}, cPathGoal);
}
BENCHMARK(BM_XSDPath)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void BM_CheckEveryElementAnError(benchmark::State &State) {
    TyPathsFiles &f = PathsFiles();
    const Ref<CyMS6XMLProcessor> p = New<CyMS6XMLProcessor>();
    for (auto _ : State) {
        ResetPeak();
        const int64_t before = ResidentBytes("VmRSS");
        const double ours = BestOwnCPU(1, [&] {
            Ref<IyXMLErrs> errs;
            if (p->ValidateXMLDocumentAgainstDTD(PathsInput(f.EveryElementAnError), errs))
                State.SkipWithError("the document is valid");
        });
        const int64_t peak = ResidentBytes("VmHWM") - before;
        // Its millions of messages go nowhere, as ours stay in the process.
        const double peer = BestChildCPU(
            1, {"sh", "-c", "xmllint --noout --valid --stream \"$0\" 2>/dev/null", f.EveryElementAnError.toStdString()},
            true);
        ReportPair(State, "check_cpu_vs_xmllint_stream", ours, peer, 1.3);
        State.counters["check_peak_per_file_byte"] = double(peak) / double(f.EveryElementAnErrorSize);
        std::printf("check_peak_per_file_byte: %.2f\n", double(peak) / double(f.EveryElementAnErrorSize));
    }
}
BENCHMARK(BM_CheckEveryElementAnError)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
