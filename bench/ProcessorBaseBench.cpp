// Speed of the processor bases, each goal a ratio against a reference timed
// in the same run (best of several runs of each):
//
// - AdjustXPath of a 1 MB attribute text full of references against libxml2
//   decoding the same text (xmlStringDecodeEntities). Counter x_adjust_xpath;
//   goal at most 2.
// - A filtered copy of 100,000 errors (warnings dropped) against std::copy_if
//   over the same error records with the same test. Counter x_filter; goal at
//   most 2.
#include "XMLProcessor/XMLErrFilters_y.h"
#include "XMLProcessor/XPathProcessor_y.h"

#include "BenchDocument.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// Only the abstract-free parts of the base are used.
class CyBenchXPathProcessor : public CyXPathProcessor {
public:
    Ref<IXMLDOMXPathList> EvaluateFromXMLInputTree(const QString &, const Ref<IyObject> &,
                                                   const Ref<IyXMLPrefixMappings> &, const Ref<IyXSLTParameters> &,
                                                   Ref<IyXMLErr> &) override {
        return nullptr;
    }
    Ref<IXMLDOMXPathList> EvaluateFromXOMInputTree(const QString &, const Ref<IyXOMInputTree> &,
                                                   const Ref<IyXMLPrefixMappings> &, const Ref<IyXSLTParameters> &,
                                                   Ref<IyXMLErr> &) override {
        return nullptr;
    }
    Ref<IyXOMProcessor> OpenXOMProcessor() override { return nullptr; }
    Ref<IyProcessorInfo> getProcessorInfo() override { return nullptr; }
};

// About 1 MB of XPath with a reference every few characters.
QByteArray AttributeText() {
    const QByteArray piece = "a &lt; b and c &gt; d or e = &quot;x&quot; &amp; f != &apos;y&apos;&#xA;";
    QByteArray text;
    while (text.size() < 1000000)
        text += piece;
    return text;
}

} // namespace

static void BM_AdjustXPath(benchmark::State &State) {
    const QByteArray utf8 = AttributeText();
    const QString text = QString::fromUtf8(utf8);
    const Ref<CyBenchXPathProcessor> processor = New<CyBenchXPathProcessor>();
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    // Without the size limits a text this full of references trips them.
    xmlCtxtUseOptions(context, XML_PARSE_HUGE);
    for (auto _ : State) {
        const double ours = benchdoc::BestSeconds(5, [&] {
            Ref<IyFastIntegerAssoc> map;
            benchmark::DoNotOptimize(processor->AdjustXPath(text, map).size());
        });
        const double libxml2 = benchdoc::BestSeconds(5, [&] {
            xmlChar *decoded = xmlStringDecodeEntities(context, reinterpret_cast<const xmlChar *>(utf8.constData()),
                                                       XML_SUBSTITUTE_REF, 0, 0, 0);
            benchmark::DoNotOptimize(decoded);
            xmlFree(decoded);
        });
        State.SetIterationTime(ours);
        State.counters["x_adjust_xpath"] = ours / libxml2;
        std::printf("AdjustXPath / xmlStringDecodeEntities (goal: at most 2): %.2f\n", ours / libxml2);
    }
    xmlFreeParserCtxt(context);
}
BENCHMARK(BM_AdjustXPath)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

static void BM_FilterErrors(benchmark::State &State) {
    std::vector<Ref<IyXMLErr>> records;
    records.reserve(100000);
    const Ref<IyProcessorInfo> info = New<CyProcessorInfo>(u"P"_qs, u"P"_qs);
    for (int i = 0; i < 100000; ++i)
        records.push_back(New<CyXMLErr>(info, New<CyXMLLocation>(u"file:///d/a.xml"_qs, i, 1), u"reason"_qs, QString(),
                                        u"ID"_qs, nullptr,
                                        i % 3 == 0 ? TyXMLErrSeverity::errWarning : TyXMLErrSeverity::errError));
    const Ref<IyXMLErrs> list = New<CyXMLErrs>(records);
    for (auto _ : State) {
        const double ours = benchdoc::BestSeconds(5, [&] {
            const Ref<IyXMLErrs> filtered = New<CyXMLErrsIgnoreWarnings>(list);
            benchmark::DoNotOptimize(filtered->getCount());
        });
        const double reference = benchdoc::BestSeconds(5, [&] {
            std::vector<Ref<IyXMLErr>> kept;
            std::copy_if(records.begin(), records.end(), std::back_inserter(kept),
                         [](const Ref<IyXMLErr> &e) { return e->getSeverity() != TyXMLErrSeverity::errWarning; });
            benchmark::DoNotOptimize(kept.size());
        });
        State.SetIterationTime(ours);
        State.counters["x_filter"] = ours / reference;
        std::printf("filtered copy / std::copy_if (goal: at most 2): %.2f\n", ours / reference);
    }
}
BENCHMARK(BM_FilterErrors)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

BENCHMARK_MAIN();
