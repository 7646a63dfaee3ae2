// The libxml2 processing paths against the command-line tool that does the
// same work on the same file, in processor time (user + system) of the whole
// process: ours is this process's over the call, the peer's its child's.
// Each counter is ours over the peer's, the better of three runs of each:
//   xpath_cpu_vs_xmllint: a 23.5 MB document opened and an XPath 1.0
//     expression evaluated by CyMS6XPathProcessor, over `xmllint --xpath`
//     (goal <= 1.1); xpath_first_run_cpu_vs_xmllint is the same for the
//     first of the three runs alone;
//   xslt_cpu_vs_xsltproc: an XSLT 1.0 transformation of it by
//     CyMS6XSLTProcessor, over `xsltproc` (goal <= 1.1);
//   dtd_cpu_vs_xmllint: its validation against a DTD, over `xmllint --noout
//     --valid` (goal <= 1.1);
//   xsd_cpu_vs_xmllint: against an XML Schema, over `xmllint --noout
//     --schema` (goal <= 1.1);
//   check_cpu_vs_xmllint_stream: the background check of a 100 MB document
//     whose DTD declares only an entity (every element an error), over
//     `xmllint --noout --valid --stream` (goal <= 1.3); its counter
//     check_peak_per_file_byte is the process's peak resident memory during
//     the check over the file's size (the editor's text model not included).
#include "BenchCatalogGrammars.h"
#include "BenchDocument.h"
#include "BenchMemory.h"

#include "XML/XMLSchemas_y.h"
#include "XMLProcessor/MS6XMLProcessor_y.h"
#include "XMLProcessor/MS6XPathProcessor_y.h"
#include "XMLProcessor/MS6XSLTProcessor_y.h"
#include "XMLProcessor/MSXMLDOM_y.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <sys/resource.h>

namespace {

struct TyPathsFiles {
    QTemporaryDir Dir;
    QString Plain, WithDTD, XSD, XSL, EveryElementAnError;
    qint64 EveryElementAnErrorSize = 0;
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

void BM_XPathPath(benchmark::State &State) {
    TyPathsFiles &f = PathsFiles();
    InitializeMSXMLDOM();
    const Ref<CyMS6XPathProcessor> p = New<CyMS6XPathProcessor>();
    for (auto _ : State) {
        // The later runs may find the heap the first one left; the first
        // finds it as a fresh process does, so it is reported as well.
        double first = -1;
        const auto run = [&] {
            Ref<IyXMLErrs> errs;
            const Ref<IyDOMDocument> tree = p->OpenXOMProcessor()->OpenXMLDOMDocument(PathsInput(f.Plain), errs);
            Ref<IyXMLErr> err;
            const Ref<IXMLDOMXPathList> list = p->EvaluateFromXMLInputTree(QString::fromLatin1(benchdoc::cCatalogXPath),
                                                                           tree, nullptr, err);
            if (!list)
                State.SkipWithError("the expression failed");
        };
        const double ours = BestOwnCPU(3, [&] {
            const double before = CPUSeconds(RUSAGE_SELF);
            run();
            if (first < 0)
                first = CPUSeconds(RUSAGE_SELF) - before;
        });
        const double peer = BestChildCPU(3, {"xmllint", "--xpath", benchdoc::cCatalogXPath, f.Plain.toStdString()});
        ReportPair(State, "xpath_cpu_vs_xmllint", ours, peer, 1.1);
        State.counters["xpath_first_run_cpu_vs_xmllint"] = peer > 0 ? first / peer : -1;
        std::printf("xpath_first_run_cpu_vs_xmllint: %.2f (ours %.3f s)\n", peer > 0 ? first / peer : -1, first);
    }
    FinalizeMSXMLDOM();
}
BENCHMARK(BM_XPathPath)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void BM_XSLTPath(benchmark::State &State) {
    TyPathsFiles &f = PathsFiles();
    InitializeMSXMLDOM();
    const Ref<CyMS6XSLTProcessor> p = New<CyMS6XSLTProcessor>();
    for (auto _ : State) {
        const double ours = BestOwnCPU(3, [&] {
            Ref<IyXMLErrs> errs, messages;
            if (!p->TransformFromXMLInputData(PathsInput(f.XSL), nullptr, PathsInput(f.Plain), New<CyOutputStreamNIL>(),
                                              nullptr, false, errs, messages))
                State.SkipWithError("the transformation failed");
        });
        const double peer = BestChildCPU(3, {"xsltproc", f.XSL.toStdString(), f.Plain.toStdString()});
        ReportPair(State, "xslt_cpu_vs_xsltproc", ours, peer, 1.1);
    }
    FinalizeMSXMLDOM();
}
BENCHMARK(BM_XSLTPath)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void BM_DTDPath(benchmark::State &State) {
    TyPathsFiles &f = PathsFiles();
    const Ref<CyMS6XMLProcessor> p = New<CyMS6XMLProcessor>();
    for (auto _ : State) {
        const double ours = BestOwnCPU(3, [&] {
            Ref<IyXMLErrs> errs;
            if (!p->ValidateXMLDocumentAgainstDTD(PathsInput(f.WithDTD), errs))
                State.SkipWithError("the document is not valid");
        });
        const double peer = BestChildCPU(3, {"xmllint", "--noout", "--valid", f.WithDTD.toStdString()});
        ReportPair(State, "dtd_cpu_vs_xmllint", ours, peer, 1.1);
    }
}
BENCHMARK(BM_DTDPath)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void BM_XSDPath(benchmark::State &State) {
    TyPathsFiles &f = PathsFiles();
    const Ref<CyMS6XMLProcessor> p = New<CyMS6XMLProcessor>();
    const Ref<IyXMLSchemas> schemas = New<CyXMLSchemas>();
    schemas->setSchemaURLByNamespaceURI(QStringLiteral("urn:example:catalog"), QLatin1String("file://") + f.XSD);
    for (auto _ : State) {
        const double ours = BestOwnCPU(3, [&] {
            Ref<IyXMLErrs> errs;
            if (!p->ValidateXMLDocumentAgainstXMLSchemas(PathsInput(f.Plain), schemas, QString(), errs))
                State.SkipWithError("the document is not valid");
        });
        const double peer = BestChildCPU(
            3, {"xmllint", "--noout", "--schema", f.XSD.toStdString(), f.Plain.toStdString()});
        ReportPair(State, "xsd_cpu_vs_xmllint", ours, peer, 1.1);
    }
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
