// The stylesheet analysis over a tree of 100 generated stylesheets (each
// imports and includes the next ones and names 20 templates). Counters, all
// from one run:
// - collect_vs_xmlReadFile: collecting the template names of the whole tree
//   the first time, over reading the 100 files with libxml2 (goal ≤ 3);
// - second_vs_first: the same collection again, now from the footprint
//   caches, over the first (goal ≤ 0.2);
// - queen_cached_vs_first: a queen search answered from its cache over the
//   first search (goal ≤ 0.01);
// - walk_ms: the walk of a fresh copy of the tree alone (opening each file
//   and reading its footprint, no declarations), the share of the first
//   collection that the expert does not own;
// - allocations_first / allocations_walk: the calls of malloc, calloc and
//   realloc the bench thread makes during the first collection and during
//   the walk alone;
// - kept_kb_first / kept_kb_walk: what the heap holds more after a first
//   collection (after the walk alone) than before it: the redirector keeps
//   each file with its footprint, and the footprint the records found in it.
//   That is what makes the heap grow into fresh pages.
// Each is the median of five rounds over fresh trees.
#include "BenchJava.h"

#include "XML/Redirector_y.h"
#include "XMLProcessor/JavaXOMProcessor_y.h"
#include "XMLProcessor/Queen_y.h"
#include "XMLProcessor/XSLTExpert_y.h"
#include "XMLProcessor/XSLTStylesheetCollector_y.h"

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

#include <libxml/parser.h>
#include <malloc.h>
#include <sys/resource.h>

// Counts the allocations of the bench thread while asked to. Every library
// of the process allocates through these; other threads (the JVM's) are not
// counted.
extern "C" {
void *__libc_malloc(size_t Size);
void *__libc_calloc(size_t Count, size_t Size);
void *__libc_realloc(void *P, size_t Size);
}

namespace {
// Plain thread-local data: reached before any constructor runs.
__thread bool tCounting = false;
__thread uint64_t tAllocations = 0;
} // namespace

extern "C" void *malloc(size_t Size) {
    tAllocations += tCounting;
    return __libc_malloc(Size);
}
extern "C" void *calloc(size_t Count, size_t Size) {
    tAllocations += tCounting;
    return __libc_calloc(Count, Size);
}
extern "C" void *realloc(void *P, size_t Size) {
    tAllocations += tCounting;
    return __libc_realloc(P, Size);
}

namespace {

// The allocations Work makes on this thread; Kept gets the bytes in use
// on the heap after Work over those before it.
double Allocations(const std::function<void()> &Work, double *Kept = nullptr) {
    const size_t before = mallinfo2().uordblks;
    tAllocations = 0;
    tCounting = true;
    Work();
    tCounting = false;
    if (Kept)
        *Kept = double(mallinfo2().uordblks) - double(before);
    return double(tAllocations);
}

constexpr int cStylesheets = 100;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}
// The minor page faults of the calling thread so far.
double ThreadPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return double(usage.ru_minflt);
}

constexpr int cTemplates = 20;

// Stylesheet i imports 2i+1 and includes 2i+2 (when they exist).
void WriteTree(const QString &Folder) {
    for (int i = 0; i < cStylesheets; ++i) {
        QString text = QStringLiteral("<?xml version=\"1.0\"?>\n<xsl:stylesheet "
                                      "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" version=\"3.0\">\n");
        if (2 * i + 1 < cStylesheets)
            text += QStringLiteral("  <xsl:import href=\"s%1.xsl\"/>\n").arg(2 * i + 1);
        if (2 * i + 2 < cStylesheets)
            text += QStringLiteral("  <xsl:include href=\"s%1.xsl\"/>\n").arg(2 * i + 2);
        for (int t = 0; t < cTemplates; ++t)
            text += QStringLiteral("  <xsl:template name=\"t%1-%2\"><xsl:value-of select=\"%2\"/></xsl:template>\n")
                        .arg(i)
                        .arg(t);
        text += QStringLiteral("</xsl:stylesheet>\n");
        QFile file(Folder + QStringLiteral("/s%1.xsl").arg(i));
        file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
    }
}

Ref<IyURL> URLIn(const QString &Folder, int I) {
    return New<CyURL>(QStringLiteral("file://") + Folder + QStringLiteral("/s%1.xsl").arg(I));
}

int32_t CollectTemplates(const QString &Folder) {
    const Ref<IyXSLTElementDictionary> found = New<CyFastObjectDictionary<IyXSLTElement>>();
    New<CyXSLTExpertInFiles>()->CollectTemplateClarkNames(URLIn(Folder, 0), found);
    return found->getCount();
}

void BM_XSLTExpertTree(benchmark::State &State) {
    // Each iteration is a round over fresh trees; the counters are the
    // medians of the rounds, as one round on a busy machine says little.
    std::vector<double> parses, walks, firsts, seconds, ratios, secondRatios, queenRatios, threadRatios,
        firstAllocations, walkAllocations, firstKept, walkKept;
    for (auto _ : State) {
        State.PauseTiming();
        // A first tree warms the JVM, the redirector and the JIT untimed.
        QTemporaryDir warm, dir, walked, counted, countedWalk;
        WriteTree(warm.path());
        WriteTree(dir.path());
        WriteTree(walked.path());
        WriteTree(counted.path());
        WriteTree(countedWalk.path());
        CollectTemplates(warm.path());
        const QByteArray folder = QFile::encodeName(dir.path());
        double threadParse = ThreadSeconds();
        const double parse = Seconds([&] {
            for (int i = 0; i < cStylesheets; ++i) {
                const QByteArray path = folder + "/s" + QByteArray::number(i) + ".xsl";
                xmlFreeDoc(xmlReadFile(path.constData(), nullptr, 0));
            }
        });
        threadParse = ThreadSeconds() - threadParse;
        const double walk = Seconds([&] {
            int32_t depth = 0;
            New<CyXSLTStylesheetCollector>(New<CyXSLTStylesheetCollectorURLListener>(URLIn(walked.path(), 1), depth))
                ->Collect(URLIn(walked.path(), 0));
        });
        int32_t count = 0;
        double threadFirst = ThreadSeconds();
        const double first = Seconds([&] { count = CollectTemplates(dir.path()); });
        threadFirst = ThreadSeconds() - threadFirst;
        const double second = Seconds([&] { CollectTemplates(dir.path()); });
        if (count != cStylesheets * cTemplates)
            State.SkipWithError("the tree gave the wrong number of templates");
        // Counted apart from the timed runs, over trees of their own.
        double kept = 0;
        firstAllocations.push_back(Allocations([&] { CollectTemplates(counted.path()); }, &kept));
        firstKept.push_back(kept / 1024);
        walkAllocations.push_back(Allocations(
            [&] {
                int32_t depth = 0;
                New<CyXSLTStylesheetCollector>(
                    New<CyXSLTStylesheetCollectorURLListener>(URLIn(countedWalk.path(), 1), depth))
                    ->Collect(URLIn(countedWalk.path(), 0));
            },
            &kept));
        walkKept.push_back(kept / 1024);

        TyScenarioTablesProvider provider;
        const Ref<IyStringDictionary> table = New<CyStringDictionary>(8);
        provider.XSLTScenarios = [table] { return table; };
        SetScenarioTablesProvider(provider);
        AddXSLTScenario(URLIn(dir.path(), 0)->getToStr(), QString(), QString(), QString(), QString(), QString(),
                        QString(), QString());
        ClearQueenXSLTScenarioCache();
        const Ref<IyURL> leaf = URLIn(dir.path(), cStylesheets - 1);
        const double queenFirst = Seconds([&] { GetQueenXSLTScenario(leaf); });
        constexpr int repeats = 1000;
        const double queenCached = Seconds([&] {
                                       for (int i = 0; i < repeats; ++i)
                                           GetQueenXSLTScenario(leaf);
                                   }) /
                                   repeats;
        SetScenarioTablesProvider({});
        ClearQueenXSLTScenarioCache();

        parses.push_back(parse);
        walks.push_back(walk);
        firsts.push_back(first);
        seconds.push_back(second);
        ratios.push_back(first / parse);
        secondRatios.push_back(second / first);
        queenRatios.push_back(queenCached / queenFirst);
        threadRatios.push_back(threadFirst / threadParse);
        State.ResumeTiming();
    }
    State.counters["xmlReadFile_ms"] = Quantile(parses, 0.5) * 1e3;
    State.counters["first_collect_ms"] = Quantile(firsts, 0.5) * 1e3;
    State.counters["walk_ms"] = Quantile(walks, 0.5) * 1e3;
    State.counters["second_collect_ms"] = Quantile(seconds, 0.5) * 1e3;
    State.counters["collect_vs_xmlReadFile"] = Quantile(ratios, 0.5);
    State.counters["collect_vs_xmlReadFile_q1"] = Quantile(ratios, 0.25);
    State.counters["collect_vs_xmlReadFile_q3"] = Quantile(ratios, 0.75);
    // The same ratio in CPU time of the calling thread, which a busy machine
    // disturbs less.
    State.counters["collect_vs_xmlReadFile_thread_cpu"] = Quantile(threadRatios, 0.5);
    State.counters["second_vs_first"] = Quantile(secondRatios, 0.5);
    State.counters["queen_cached_vs_first"] = Quantile(queenRatios, 0.5);
    State.counters["allocations_first"] = Quantile(firstAllocations, 0.5);
    State.counters["allocations_walk"] = Quantile(walkAllocations, 0.5);
    State.counters["kept_kb_first"] = Quantile(firstKept, 0.5);
    State.counters["kept_kb_walk"] = Quantile(walkKept, 0.5);
}
BENCHMARK(BM_XSLTExpertTree)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first collection alone, over a fresh tree each time (for a profiler:
// --benchmark_filter=FirstCollection).
void BM_XSLTFirstCollection(benchmark::State &State) {
    double thread = 0, faults = 0;
    for (auto _ : State) {
        State.PauseTiming();
        QTemporaryDir dir;
        WriteTree(dir.path());
        State.ResumeTiming();
        const double faultsBefore = ThreadPageFaults();
        const double start = ThreadSeconds();
        benchmark::DoNotOptimize(CollectTemplates(dir.path()));
        const double took = ThreadSeconds() - start;
        faults += ThreadPageFaults() - faultsBefore;
        if (thread == 0)
            State.counters["first_thread_cpu_ms"] = took * 1e3;
        thread += took;
    }
    // The process's CPU time counts the JVM's own threads too.
    State.counters["thread_cpu_ms"] = thread * 1e3 / double(State.iterations());
    // Pages the heap touched for the first time cost more than most of the
    // work on this machine.
    State.counters["thread_page_faults"] = faults / double(State.iterations());
}
BENCHMARK(BM_XSLTFirstCollection)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    StartJavaForBench();
    InstallXOMInputTreeOpener();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
