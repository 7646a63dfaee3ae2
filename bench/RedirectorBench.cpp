// A ~20 MB document with an external DTD, loaded as a DOM through the layer,
// the origin check and the redirector, beside `xmllint --noout --loaddtd` on
// the same file in the same run (counter "x_vs_xmllint", goal <= 1.3); and a
// second open of the same unchanged URL from the redirector's cache beside
// the first one (counter "x_first_vs_cached", goal >= 10). The same load with
// the layer's own local reader shows what the redirector adds.

#include "Platform/MSXML/DOM.h"
#include "Platform/MSXML/Fetch.h"
#include "XML/MSXMLFactory_y.h"
#include "XML/Redirector_y.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <chrono>
#include <cstdlib>
#include <functional>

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
        const double l = Seconds(LoadThroughLayer);
        const double x = Seconds(RunXmllint);
        if (bestLayer < 0 || l < bestLayer) bestLayer = l;
        if (bestLint < 0 || x < bestLint) bestLint = x;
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
        const double l = Seconds(LoadThroughLayer);
        const double x = Seconds(RunXmllint);
        if (bestLayer < 0 || l < bestLayer) bestLayer = l;
        if (bestLint < 0 || x < bestLint) bestLint = x;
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
