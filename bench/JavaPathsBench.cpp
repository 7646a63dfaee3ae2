// The Java processing paths against the command line of the engine they
// wrap, on the 23.5 MB catalogue of ProcessingPathsBench, whole process
// against whole process. The peer's processor time includes its JVM's start
// and class loading, so ours is measured the same way: this binary started
// again as a child ("--run-path PATH FILES...") does the path once through
// the program's processor, as the program does it (the JVM made with the
// program's own options, the bridge classes and factories set up, the
// document read through the program's streams), and ends. Each pair runs in
// turns whose order swaps every round, so that a busy moment of the machine
// hits both alike; each side's figure is its median of seven runs. About
// half of each side's processor time is the JIT compiler's, whose work
// varies from run to run by a fifth, so the best of a few runs a side
// compared one side's luckiest run with the other's and swung the ratio
// either way; the median of each side is steady. Counters, ours over the
// peer (goal <= 1.1 for each):
//   saxon_xpath_cpu_vs_query: the document opened as a Saxon tree,
//     "//*[local-name()='item'][@price > 50]" evaluated by
//     CySaxonHE12XPathProcessor and each result's text read, over
//     `java net.sf.saxon.Query -s:FILE -qs:EXPR !method=text` (the
//     expression as a query, its items written as text);
//   saxon_xslt_cpu_vs_transform: the XSLT of ProcessingPathsBench by
//     CySaxonHE12XSLTProcessor into a null stream, over `java
//     net.sf.saxon.Transform -s:FILE -xsl:XSL`;
//   jing_cpu_vs_jing: validation against a RELAX NG schema of the catalogue
//     by CyJingRelaxNG2018XMLProcessor, over `/usr/bin/jing SCHEMA FILE`
//     (its shell wrapper included, as a user runs it);
//   xerces_xsd_cpu_vs_sourcevalidator: validation against the XML Schema of
//     ProcessingPathsBench by CyXerces2XMLProcessor (full schema checking, as
//     the program asks), over Xerces-J's `jaxp.SourceValidator -f -vs stream
//     -a XSD -i FILE` (its leanest source).
// Each has a _wall twin, the same ratio in elapsed time, and _q1 and _q3
// twins, the ratios of each side's lower and upper quartile. The peers' `java`
// is the launcher of the JDK whose libjvm.so the program loads; every
// standard output goes to /dev/null.
#include "BenchCatalogGrammars.h"
#include "BenchDocument.h"
#include "BenchJava.h"

#include "XML/RelaxNGSchemas_y.h"
#include "XML/XMLSchemas_y.h"
#include "XMLProcessor/JavaXMLProcessor_y.h"
#include "XMLProcessor/JavaXOMProcessor_y.h"
#include "XMLProcessor/JavaXPathProcessor_y.h"
#include "XMLProcessor/JavaXSLTProcessor_y.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <vector>

namespace {

// The same content model as the XML Schema.
const char cRNG[] =
    "<grammar xmlns='http://relaxng.org/ns/structure/1.0' ns='urn:example:catalog' xmlns:x='urn:example:extra' "
    "datatypeLibrary='http://www.w3.org/2001/XMLSchema-datatypes'>"
    "<start><element name='catalog'><zeroOrMore><element name='item'>"
    "<attribute name='id'><data type='ID'/></attribute>"
    "<optional><attribute name='x:kind'/></optional>"
    "<optional><attribute name='price'><data type='decimal'/></attribute></optional>"
    "<element name='title'><text/></element>"
    "<element name='description'><mixed><optional><element name='em'><text/></element></optional></mixed></element>"
    "<element name='data'><text/></element>"
    "<element name='x:note'><optional><attribute name='lang'/></optional>"
    "<optional><attribute name='status'/></optional><text/></element>"
    "<element name='empty'><optional><attribute name='flag'/></optional><empty/></element>"
    "</element></zeroOrMore></element></start></grammar>";

const char cJars[] = "/usr/share/java/";

// ---- the child: one path through the program's processor ----

QString FileURL(const QString &Path) { return QLatin1String("file://") + QFileInfo(Path).absoluteFilePath(); }

Ref<IyXMLInputData> FileInput(const QString &Path) { return New<CyXMLInputDataFromURL>(New<CyURL>(FileURL(Path))); }

bool ReportErrs(const Ref<IyXMLErrs> &Errs) {
    for (int32_t i = 0; Errs && i < Errs->getCount(); ++i)
        std::fprintf(stderr, "%s\n", Errs->getXMLErr(i)->getReason().toLocal8Bit().constData());
    return !Errs || Errs->getCount() == 0;
}

bool RunXPath(const QString &File) {
    Ref<IyXMLErrs> errs;
    const Ref<IyXOMInputTree> tree = New<CySaxonHE12XOMProcessor>()->OpenXOMInputTreeFromXMLInputData(FileInput(File),
                                                                                                      errs);
    if (!tree) {
        ReportErrs(errs);
        return false;
    }
    Ref<IyXMLErr> err;
    const Ref<IXMLDOMXPathList> list = New<CySaxonHE12XPathProcessor>(QStringLiteral("3.1"))
                                           ->EvaluateFromXOMInputTree(QString::fromLatin1(benchdoc::cCatalogXPath),
                                                                      tree, nullptr, err);
    if (!list)
        return false;
    qsizetype characters = 0;
    for (int32_t i = 0; i < list->getLength(); ++i)
        characters += list->getItemText(i).size();
    return list->getLength() > 0 && characters > 0;
}

bool RunXSLT(const QString &XSL, const QString &File) {
    Ref<IyXMLErrs> errs, messages;
    const bool ok = New<CySaxonHE12XSLTProcessor>()->TransformFromXMLInputData(
        FileInput(XSL), nullptr, FileInput(File), New<CyOutputStreamNIL>(), nullptr, false, errs, messages);
    return ReportErrs(errs) && ok;
}

bool RunJing(const QString &RNG, const QString &File) {
    const Ref<IyRelaxNGSchemas> schemas = New<CyRelaxNGSchemas>();
    schemas->setSchemaURLByNamespaceURI(QStringLiteral("urn:example:catalog"), FileURL(RNG));
    Ref<IyXMLErrs> errs;
    const bool ok = New<CyJingRelaxNG2018XMLProcessor>()->ValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_(
        FileInput(File), schemas, errs);
    return ReportErrs(errs) && ok;
}

bool RunXSD(const QString &XSD, const QString &File) {
    const Ref<IyXMLSchemas> schemas = New<CyXMLSchemas>();
    schemas->setSchemaURLByNamespaceURI(QStringLiteral("urn:example:catalog"), FileURL(XSD));
    Ref<IyXMLErrs> errs;
    const bool ok = New<CyXerces2XMLProcessor>()->ValidateXMLDocumentAgainstXMLSchemas(FileInput(File), schemas,
                                                                                       QString(), errs);
    return ReportErrs(errs) && ok;
}

int RunPath(const QStringList &Arguments) {
    StartJavaAsTheProgram();
    const QString path = Arguments.value(0);
    bool ok = false;
    try {
        if (path == QLatin1String("xpath"))
            ok = RunXPath(Arguments.value(1));
        else if (path == QLatin1String("xslt"))
            ok = RunXSLT(Arguments.value(1), Arguments.value(2));
        else if (path == QLatin1String("jing"))
            ok = RunJing(Arguments.value(1), Arguments.value(2));
        else if (path == QLatin1String("xsd"))
            ok = RunXSD(Arguments.value(1), Arguments.value(2));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    // The VM ends as at the program's end, as the peer's launcher ends its own.
    FinalizeJavaProcessorHost();
    return ok ? 0 : 1;
}

// ---- the parent: the pairs ----

struct TyFiles {
    QTemporaryDir Dir;
    QString Plain, XSD, RNG, XSL;
};

TyFiles &Files() {
    static std::unique_ptr<TyFiles> files = [] {
        auto f = std::make_unique<TyFiles>();
        f->Plain = benchdoc::WriteFile(f->Dir, "catalog.xml", benchdoc::Document(23500L * 1000));
        const benchdoc::TyCatalogGrammarFiles grammars = benchdoc::WriteCatalogGrammars(f->Dir);
        f->XSD = grammars.XSD;
        f->RNG = benchdoc::WriteFile(f->Dir, "catalog.rng", cRNG);
        f->XSL = grammars.XSL;
        return f;
    }();
    return *files;
}

// The launcher beside the libjvm.so the program loads (".../lib/server/").
std::string JavaLauncher() {
    QFileInfo jvm(CyJavaVM::JVMLibraryPath());
    return (jvm.dir().absolutePath() + QStringLiteral("/../../bin/java")).toStdString();
}

double ChildrenCPUSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct TyRun {
    double CPU = -1, Wall = -1;
};

// One run of the command as a child; CPU and Wall stay -1 when it fails.
TyRun RunChild(const std::vector<std::string> &Arguments) {
    const double before = ChildrenCPUSeconds();
    const double wall = benchdoc::RunProcessSeconds(Arguments);
    const double cpu = ChildrenCPUSeconds() - before;
    return wall > 0 ? TyRun{cpu, wall} : TyRun{};
}

constexpr int Rounds = 7;

void ComparePaths(benchmark::State &State, const char *Counter, std::vector<std::string> Ours,
                  const std::vector<std::string> &Peer) {
    Ours.insert(Ours.begin(), {QCoreApplication::applicationFilePath().toStdString(), "--run-path"});
    for (auto _ : State) {
        std::vector<double> oursCPU, oursWall, peerCPU, peerWall;
        const auto run = [&](const std::vector<std::string> &Arguments, std::vector<double> &CPU,
                             std::vector<double> &Wall) {
            const TyRun r = RunChild(Arguments);
            if (r.CPU < 0)
                return false;
            CPU.push_back(r.CPU);
            Wall.push_back(r.Wall);
            return true;
        };
        bool ok = true;
        for (int round = 0; round < Rounds && ok; ++round) {
            if (round % 2 == 0)
                ok = run(Ours, oursCPU, oursWall) && run(Peer, peerCPU, peerWall);
            else
                ok = run(Peer, peerCPU, peerWall) && run(Ours, oursCPU, oursWall);
        }
        if (!ok) {
            State.SkipWithError(oursCPU.size() == peerCPU.size() ? "our path failed" : "the peer failed");
            return;
        }
        const double cpu = Quantile(oursCPU, 0.5) / Quantile(peerCPU, 0.5);
        const double wall = Quantile(oursWall, 0.5) / Quantile(peerWall, 0.5);
        State.SetIterationTime(Quantile(oursWall, 0.5));
        const std::string counter(Counter);
        State.counters[counter] = cpu;
        State.counters[counter + "_q1"] = Quantile(oursCPU, 0.25) / Quantile(peerCPU, 0.25);
        State.counters[counter + "_q3"] = Quantile(oursCPU, 0.75) / Quantile(peerCPU, 0.75);
        State.counters[counter + "_wall"] = wall;
        std::printf("%s: %.2f, wall %.2f (medians of %d: ours %.3f s CPU %.3f s elapsed, peer %.3f s CPU %.3f s "
                    "elapsed; goal: at most 1.1)\n",
                    Counter, cpu, wall, Rounds, Quantile(oursCPU, 0.5), Quantile(oursWall, 0.5), Quantile(peerCPU, 0.5),
                    Quantile(peerWall, 0.5));
    }
}

std::string Jar(const char *Name) { return std::string(cJars) + Name; }

void BM_SaxonXPathPath(benchmark::State &State) {
    TyFiles &f = Files();
    ComparePaths(State, "saxon_xpath_cpu_vs_query", {"xpath", f.Plain.toStdString()},
                 {JavaLauncher(), "-cp", Jar("Saxon-HE.jar"), "net.sf.saxon.Query", "-s:" + f.Plain.toStdString(),
                  std::string("-qs:") + benchdoc::cCatalogXPath, "!method=text"});
}
BENCHMARK(BM_SaxonXPathPath)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void BM_SaxonXSLTPath(benchmark::State &State) {
    TyFiles &f = Files();
    ComparePaths(State, "saxon_xslt_cpu_vs_transform", {"xslt", f.XSL.toStdString(), f.Plain.toStdString()},
                 {JavaLauncher(), "-cp", Jar("Saxon-HE.jar"), "net.sf.saxon.Transform", "-s:" + f.Plain.toStdString(),
                  "-xsl:" + f.XSL.toStdString()});
}
BENCHMARK(BM_SaxonXSLTPath)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void BM_JingPath(benchmark::State &State) {
    TyFiles &f = Files();
    ComparePaths(State, "jing_cpu_vs_jing", {"jing", f.RNG.toStdString(), f.Plain.toStdString()},
                 {"/usr/bin/jing", f.RNG.toStdString(), f.Plain.toStdString()});
}
BENCHMARK(BM_JingPath)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void BM_XercesXSDPath(benchmark::State &State) {
    TyFiles &f = Files();
    ComparePaths(State, "xerces_xsd_cpu_vs_sourcevalidator", {"xsd", f.XSD.toStdString(), f.Plain.toStdString()},
                 {JavaLauncher(), "-cp", Jar("xercesImpl.jar") + ":" + Jar("xercesSamples.jar"), "jaxp.SourceValidator",
                  "-f", "-vs", "stream", "-a", f.XSD.toStdString(), "-i", f.Plain.toStdString()});
}
BENCHMARK(BM_XercesXSDPath)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc >= 2 && std::string(argv[1]) == "--run-path")
        return RunPath(app.arguments().mid(2));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
