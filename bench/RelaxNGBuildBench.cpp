// Building grammars from RELAX NG: DocBook 5.0's schema to a grammar against
// xmllint compiling the same schema (to validate a ten-element document), and
// learning a grammar from a 10 MB document against xmllint streaming it.
// Counters: x_xmllint = our seconds / xmllint's seconds (lower is better).

#include "BenchDocument.h"

#include "IO/Blob_y.h"
#include "IO/URL_y.h"
#include "XML/Redirector_y.h"
#include "XMLSyntax/RelaxNG2Syntax_y.h"
#include "XMLSyntax/XML2RelaxNG_y.h"

#include <QUrl>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// Both sides read this one installed file: xmllint gets it as a plain path, our translator as a
// file URL built from it.
const char *const cDocBook = "/usr/share/xml/docbook/schema/rng/5.0/docbook.rng";

// Runs the work once and returns wall time in seconds. The steady clock keeps a change of system
// time from bending the result.
template <class F> double Seconds(F &&Work) {
    const auto start = std::chrono::steady_clock::now();
    Work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A negative Best means nothing has been measured yet. Starting from -1, times of 5, 3 and 4 leave
// 5, then 3, then 3.
void Keep(double &Best, double T) { Best = Best < 0 ? T : std::min(Best, T); }

void BM_DocBookSchemaToGrammar(benchmark::State &State) {
    static QTemporaryDir dir;
    const QString document = dir.filePath(QStringLiteral("ten.xml"));
    {
        // The inner block closes the file, and so flushes it, before xmllint opens it.
        QFile out(document);
        out.open(QIODevice::WriteOnly);
        out.write("<article xmlns=\"http://docbook.org/ns/docbook\" version=\"5.0\"><title>T</title>"
                  "<para>a</para><para>b</para><para>c</para><para>d</para><para>e</para><para>f</para>"
                  "<para>g</para><para>h</para></article>");
    }
    const QString url = QUrl::fromLocalFile(QString::fromUtf8(cDocBook)).toString();
    double best = -1, bestXmllint = -1;
    bool ok = true;
    for (auto _ : State) {
        // The reference runs beside each measurement so a busy machine slows both alike.
        Keep(bestXmllint,
             benchdoc::BestProcessSeconds({"xmllint", "--noout", "--relaxng", cDocBook, document.toStdString()}, 1));
        // The blob and the translator are made anew inside the timed work, so their construction
        // counts and no iteration reuses the grammar of an earlier one.
        const double t = Seconds([&] {
            Ref<IyXMLErr> error;
            ok = New<CyRelaxNG2Syntax>()->TranslateURL(QStringLiteral("22.7"), QString(), url, New<CyBlobByMemory>(),
                                                       nullptr, error) &&
                 ok;
        });
        // With manual time the report shows just this value, so the xmllint run in the same
        // iteration stays out of it.
        State.SetIterationTime(t);
        Keep(best, t);
    }
    if (!ok)
        State.SkipWithError("the DocBook schema did not convert");
    // The ratio sets best against best, not the reported mean, and is left out when there is no
    // positive xmllint time to divide by.
    if (bestXmllint > 0)
        State.counters["x_xmllint"] = best / bestXmllint;
}
BENCHMARK(BM_DocBookSchemaToGrammar)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_LearnTenMegabytes(benchmark::State &State) {
    static QTemporaryDir dir;
    // Built once and kept, so a repeated call of this function does not generate the text again.
    // The size is asked for in decimal megabytes, which matches the 1e6 in the throughput counter.
    static const std::string text = benchdoc::Document(10L * 1000 * 1000);
    const QString path = dir.filePath(QStringLiteral("ten-mb.xml"));
    {
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(text.data(), qint64(text.size()));
    }
    const Ref<IyURL> url = New<CyURL>(QUrl::fromLocalFile(path).toString());
    double best = -1, bestXmllint = -1;
    bool ok = true;
    for (auto _ : State) {
        Keep(bestXmllint, benchdoc::BestProcessSeconds({"xmllint", "--noout", "--stream", path.toStdString()}, 1));
        const double t = Seconds([&] {
            const Ref<IyXML2RelaxNG> learner = New<CyXML2RelaxNG>();
            Ref<IyXMLErr> error;
            // Parse stands to the left of &&, so it runs in every iteration even after a failure,
            // while ok stays false once it has become false.
            ok = learner->Parse(url, Redirector()->OpenAsRewindableInputStream(url), error) && ok;
            const Ref<IyBlob> learned = New<CyBlobByMemory>();
            Ref<IyOutputStream> out = learned->CreateOutputStream();
            learner->Write(out);
            ReleaseStream(out);
        });
        State.SetIterationTime(t);
        Keep(best, t);
    }
    if (!ok)
        State.SkipWithError("the document was not learned");
    if (bestXmllint > 0)
        State.counters["x_xmllint"] = best / bestXmllint;
    // Uses the real size of the text and the fastest run: 10,000,000 bytes in 0.5 s would give 20.
    State.counters["MB_per_s"] = double(text.size()) / 1e6 / best;
}
BENCHMARK(BM_LearnTenMegabytes)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
