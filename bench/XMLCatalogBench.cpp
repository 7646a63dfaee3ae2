// Lookups through the system's catalog as a DTD's parse makes them: the
// public identifiers of DocBook 4.5's modules and entity sets and of XHTML
// 1.0's entity sets, each once, on a catalog read fresh for every round (no
// cache of answers in front). Nearly every one is delegated, so the round
// shows what reading a delegated catalog again would cost; the counter
// "lookups_per_s" is the rate.

#include "XML/XMLCatalog_y.h"

#include <benchmark/benchmark.h>

#include <QFile>

namespace {

const char *const cPublicIDs[] = {
    "-//OASIS//DTD DocBook XML V4.5//EN",
    "-//OASIS//ENTITIES DocBook Notations V4.5//EN",
    "-//OASIS//ENTITIES DocBook Character Entities V4.5//EN",
    "-//OASIS//ENTITIES DocBook Additional General Entities V4.5//EN",
    "-//OASIS//ELEMENTS DocBook Information Pool V4.5//EN",
    "-//OASIS//ELEMENTS DocBook Document Hierarchy V4.5//EN",
    "-//OASIS//ELEMENTS DocBook XML HTML Tables V4.5//EN",
    "-//OASIS//DTD DocBook CALS Table Model V4.5//EN",
    "-//OASIS//DTD XML Exchange Table Model 19990315//EN",
    "-//W3C//DTD XHTML 1.0 Strict//EN",
    "-//W3C//ENTITIES Latin 1 for XHTML//EN",
    "-//W3C//ENTITIES Symbols for XHTML//EN",
    "-//W3C//ENTITIES Special for XHTML//EN",
};

void BM_XMLCatalog_SystemLookups(benchmark::State &State) {
    if (!QFile::exists(QStringLiteral("/etc/xml/catalog"))) {
        State.SkipWithError("no /etc/xml/catalog (tools/deps.sh installs docbook-xml and w3c-sgml-lib)");
        return;
    }
    int64_t lookups = 0;
    for (auto _ : State) {
        const Ref<IyXMLCatalog> catalog = New<CyXMLCatalog>(true);
        catalog->AddCatalog(QStringLiteral("file:///etc/xml/catalog"));
        for (int round = 0; round < 20; ++round)
            for (const char *id : cPublicIDs) {
                Ref<IyURL> from;
                benchmark::DoNotOptimize(catalog->ResolveDoctype(QString::fromLatin1(id), QString(), from));
                ++lookups;
            }
    }
    State.counters["lookups_per_s"] = benchmark::Counter(double(lookups), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_XMLCatalog_SystemLookups)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
