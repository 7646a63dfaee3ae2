// The Ctrl-click links against their own baselines, in the same run:
// - the check for a link under the mouse (it runs on every mouse move) at
//   line 500,000 of a 1,000,000-line document against line 500 of a
//   1,000-line one (goal: at most 1.5);
// - scanning the ~100 MB text for links written out in it at every 1,000th
//   column against std::search for "://" over the same text, as the ratio of
//   their rates (goal: at least 0.5).
#include "BenchDocument.h"
#include "BenchGui.h"
#include "IO/Encoding_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/EditorServices/EditorHyperlinkDetector_y.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/Filetype_y.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// Filled by the benchmarks and printed by main after the run. The key is the whole label of the
// printed line, and the lines come out in key order. A benchmark that was filtered out leaves no
// entry.
std::map<std::string, double> Ratios;

QString LinesOfXML(int Lines) {
    QString text = QStringLiteral("<doc xmlns:x=\"urn:x\">\n");
    for (int i = 2; i < Lines; ++i)
        text += QStringLiteral("  <item id=\"i%1\" href=\"http://tarnwick.example/%1.xml\">text</item>\n").arg(i);
    return text + QStringLiteral("</doc>");
}

std::unique_ptr<TxEditor> NewXMLEditor(int Lines) {
    auto editor = std::make_unique<TxEditor>();
    editor->resize(800, 600);
    editor->show();
    editor->LoadText(LinesOfXML(Lines));
    editor->getMarkupDocument()->setFiletype(New<CyFiletype>(New<CyURL>(QStringLiteral("file:///tmp/bench.xml")), true,
                                                             TyFiletypeID::idXML, TyFiletypeIDNamespace::idnXMLFile,
                                                             TyFiletypeIDSchema::idsXMLFileWithoutSchema, false,
                                                             New<CyUTF8Encoding>(), true, 3, nullptr));
    Settle();
    return editor;
}

// Seconds per check with the mouse on the URL of a line's href value.
double CheckSeconds(TxEditor *Editor, int Line, int Runs) {
    const Ref<IyEditorHyperlinkDetector> detector = New<CyEditorHyperlinkDetector>();
    Ref<IyEditorHyperlinkLocation> source;
    const double seconds = Seconds([&] {
        for (int i = 0; i < Runs; ++i)
            if (!detector->DetectCheckOnly(Editor, Line, 40, source))
                std::abort();
    });
    return seconds / Runs;
}

void BM_CheckOnMouseMoveLateAndEarly(benchmark::State &State) {
    const auto big = NewXMLEditor(1000000);
    const auto small = NewXMLEditor(1000);
    double late = 0, early = 0;
    for (auto _ : State) {
        // Both checks sit halfway down their documents, so the size of the document and the depth
        // of the line are what differ. The values are overwritten in each iteration; the counters
        // and the ratio come from the last one.
        late = CheckSeconds(big.get(), 500000, 200);
        early = CheckSeconds(small.get(), 500, 200);
        State.SetIterationTime(late);
    }
    State.counters["us_check_line_500000"] = 1e6 * late;
    State.counters["us_check_line_500"] = 1e6 * early;
    Ratios["link check at line 500,000 of 1,000,000 / at line 500 of 1,000 (goal: at most 1.5)"] = late / early;
}
BENCHMARK(BM_CheckOnMouseMoveLateAndEarly)->Unit(benchmark::kMicrosecond)->Iterations(3)->UseManualTime();

void BM_LinksInTextAgainstSearch(benchmark::State &State) {
    const QString text = QString::fromStdString(benchdoc::DocumentFile().Text);
    TyTextUTF16 line{};
    // The whole document is handed over as a single line. New() is paired with the Free() after
    // the loop, so an early return between them would have to free it too.
    line.New(text);
    const Ref<IyEditorHyperlinkDetectorInText> detector = New<CyEditorHyperlinkDetectorInText>();
    const std::u16string_view needle = u"://";
    const char16_t *begin = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *end = begin + text.size();
    double scan = 0, search = 0;
    long links = 0, found = 0;
    for (auto _ : State) {
        scan = benchdoc::BestSeconds(3, [&] {
            // Reset inside the lambda, so that repeated runs do not add up their counts.
            links = 0;
            int32_t head = 0, tail = 0;
            for (int32_t column = 1; column <= line.Count; column += 1000)
                links += detector->Detect(&line, column, head, tail);
        });
        search = benchdoc::BestSeconds(3, [&] {
            found = 0;
            // After a hit the search goes on one character further. The step is taken only when p
            // is not end, so p cannot run past the text.
            for (const char16_t *p = begin; (p = std::search(p, end, needle.begin(), needle.end())) != end; ++p)
                ++found;
        });
        State.SetIterationTime(scan);
    }
    line.Free();
    benchmark::DoNotOptimize(links + found);
    State.counters["ms_scan"] = 1e3 * scan;
    State.counters["ms_search"] = 1e3 * search;
    // Both sides cover the same text, so the ratio of the rates is the inverse ratio of the times:
    // a search of 50 ms and a scan of 100 ms give 0.5. Here higher is better, unlike the link
    // check above.
    Ratios["scan for links at every 1,000th column / std::search for \"://\", as rates (goal: at least 0.5)"] = search /
                                                                                                                scan;
}
BENCHMARK(BM_LinksInTextAgainstSearch)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace

int main(int argc, char **argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The platform variable must be set before this constructor reads it; its last argument, 0,
    // keeps a platform already chosen in the environment. The editors are widgets and need the
    // application to exist before the benchmarks run.
    QApplication application(argc, argv);
    InstallFiletypeTextHooks();
    InstallEditorHyperlinkDetector();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto &[name, ratio] : Ratios)
        std::printf("%s: %.2f\n", name.c_str(), ratio);
    benchmark::Shutdown();
    return 0;
}
