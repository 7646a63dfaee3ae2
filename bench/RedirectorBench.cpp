// A ~20 MB document with an external DTD, loaded as a DOM through the layer,
// the origin check and the redirector, beside `xmllint --noout --loaddtd` on
// the same file in the same run (counter "x_vs_xmllint", goal <= 1.3, both
// sides in processor time, the best of the iterations); and a
// second open of the same unchanged URL from the redirector's cache beside
// the first one (counter "x_first_vs_cached", goal >= 10). The same load with
// the layer's own local reader shows what the redirector adds.

#include "DOM/MSXML/DOM.h"
#include "DOM/MSXML/Fetch.h"
#include "XML/MSXMLFactory_y.h"
#include "XML/Redirector_y.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <chrono>
#include <cstdlib>
#include <functional>

#include <sys/resource.h>
#include <time.h>

namespace {

struct TyFixture {
    QTemporaryDir Dir;
    QString Path, URL;
    TyFixture() {
        Path = Dir.filePath(QStringLiteral("big.xml"));
        URL = QUrl::fromLocalFile(Path).toString(QUrl::FullyEncoded);
        QFile dtd(Dir.filePath(QStringLiteral("big.dtd")));
        if (dtd.open(QIODevice::WriteOnly))
            dtd.write("<!ELEMENT doc (item*)><!ELEMENT item (#PCDATA)><!ATTLIST item id CDATA #REQUIRED kind CDATA "
                      "\"plain\"><!ENTITY company \"Tarnwick Sample Company\">");
        QFile out(Path);
        if (!out.open(QIODevice::WriteOnly))
            return;
        out.write("<?xml version=\"1.0\"?>\n<!DOCTYPE doc SYSTEM \"big.dtd\">\n<doc>\n");
        QByteArray chunk;
        for (int i = 0; i < 1000; ++i)
            chunk += "  <item id=\"i" + QByteArray::number(i) +
                     "\">Some text of the item with &company; and a few more words.</item>\n";
        while (out.size() < 20 * 1024 * 1024)
            out.write(chunk);
        out.write("</doc>\n");
    }
};

TyFixture &Fixture() {
    static TyFixture f;
    return f;
}

double Seconds(const std::function<void()> &F) {
    const auto start = std::chrono::steady_clock::now();
    F();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Processor time of this process, and of its waited-for children: on a
// machine shared with other work, wall time measures the neighbours too.
double ProcessCPUSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double ChildrenCPUSeconds() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double CPUSeconds(const std::function<void()> &F, double (*Clock)()) {
    const double start = Clock();
    F();
    return Clock() - start;
}

void LoadThroughLayer() {
    Ref<IyDOMDocument> d = MSXMLFactories()->getCurrent()->CreateXMLDOMDocument();
    d->setValidateOnParse(false);
    d->setResolveExternals(true);
    if (!d->load(Fixture().URL))
        std::abort();
}

void RunXmllint() {
    const std::string cmd = "xmllint --noout --loaddtd '" + Fixture().Path.toStdString() + "'";
    if (std::system(cmd.c_str()) != 0)
        std::abort();
}

void BM_Redirector_DOMLoadVsXmllint(benchmark::State &State) {
    InstallRedirectorAsMSXMLURLOpener();
    double bestLayer = -1, bestLint = -1;
    for (auto _ : State) {
        const double l = CPUSeconds(LoadThroughLayer, &ProcessCPUSeconds);
        const double x = CPUSeconds(RunXmllint, &ChildrenCPUSeconds);
        if (bestLayer < 0 || l < bestLayer)
            bestLayer = l;
        if (bestLint < 0 || x < bestLint)
            bestLint = x;
    }
    State.counters["x_vs_xmllint"] = bestLint > 0 ? bestLayer / bestLint : 0.0;
    UninstallRedirectorAsMSXMLURLOpener();
}
BENCHMARK(BM_Redirector_DOMLoadVsXmllint)->Iterations(3)->Unit(benchmark::kMillisecond);

// The same load with the layer's own reader of local files: what the layer
// costs without the redirector, for telling the two apart.
void BM_Redirector_DOMLoadWithoutRedirectorVsXmllint(benchmark::State &State) {
    SetMSXMLURLOpener(nullptr);
    double bestLayer = -1, bestLint = -1;
    for (auto _ : State) {
        const double l = CPUSeconds(LoadThroughLayer, &ProcessCPUSeconds);
        const double x = CPUSeconds(RunXmllint, &ChildrenCPUSeconds);
        if (bestLayer < 0 || l < bestLayer)
            bestLayer = l;
        if (bestLint < 0 || x < bestLint)
            bestLint = x;
    }
    State.counters["x_vs_xmllint"] = bestLint > 0 ? bestLayer / bestLint : 0.0;
}
BENCHMARK(BM_Redirector_DOMLoadWithoutRedirectorVsXmllint)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_Redirector_FirstVsCachedOpen(benchmark::State &State) {
    const Ref<IyURL> url = New<CyURL>(Fixture().URL);
    double first = 0, cached = 0;
    for (auto _ : State) {
        Redirector()->RemoveFromCache(url);
        first += Seconds([&] { benchmark::DoNotOptimize(Redirector()->OpenAsRewindableInputStream(url).get()); });
        cached += Seconds([&] { benchmark::DoNotOptimize(Redirector()->OpenAsRewindableInputStream(url).get()); });
    }
    State.counters["x_first_vs_cached"] = cached > 0 ? first / cached : 0.0;
}
BENCHMARK(BM_Redirector_FirstVsCachedOpen)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
