// File type detection of the shared ~100 MB document beside a 1 KB document
// with the same prolog and root element: the pre-parse is bounded, so both
// should take about the same time (ratio counter "x_100MB_vs_1KB").

#include "BenchDocument.h"

#include "IO/FileSystem_y.h"
#include "XML/FiletypeDetector_y.h"

#include <benchmark/benchmark.h>

#include <QUrl>

#include <chrono>

namespace {

Ref<IyURL> LargeURL() {
    return New<CyURL>(QUrl::fromLocalFile(benchdoc::DocumentFile().Path).toString(QUrl::FullyEncoded));
}

// The same prolog and root element, about 1 KB in all.
Ref<IyURL> SmallURL() {
    static const QString path = [] {
        const QString p = benchdoc::DocumentFile().Dir.filePath(QStringLiteral("small-document.xml"));
        const std::string text = benchdoc::Document(1000);
        QFile out(p);
        if (out.open(QIODevice::WriteOnly))
            out.write(text.data(), qint64(text.size()));
        return p;
    }();
    return New<CyURL>(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
}

double SecondsPerDetection(const Ref<IyURL> &URL, int Runs) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Runs; ++i) {
        const Ref<IyFiletype> ft = CyFiletypeDetector::DetectInEncodedFull(URL);
        benchmark::DoNotOptimize(ft.get());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / Runs;
}

void BM_Footprint_100MB(benchmark::State &State) {
    const Ref<IyURL> url = LargeURL();
    for (auto _ : State) {
        const Ref<IyFiletype> ft = CyFiletypeDetector::DetectInEncodedFull(url);
        benchmark::DoNotOptimize(ft.get());
    }
}
BENCHMARK(BM_Footprint_100MB)->Unit(benchmark::kMicrosecond);

void BM_Footprint_1KB(benchmark::State &State) {
    const Ref<IyURL> url = SmallURL();
    for (auto _ : State) {
        const Ref<IyFiletype> ft = CyFiletypeDetector::DetectInEncodedFull(url);
        benchmark::DoNotOptimize(ft.get());
    }
}
BENCHMARK(BM_Footprint_1KB)->Unit(benchmark::kMicrosecond);

// Both in the same run, interleaved, best of several rounds each.
void BM_Footprint_Ratio(benchmark::State &State) {
    const Ref<IyURL> large = LargeURL(), small = SmallURL();
    double bestLarge = -1, bestSmall = -1;
    for (auto _ : State) {
        const double l = SecondsPerDetection(large, 20);
        const double s = SecondsPerDetection(small, 20);
        if (bestLarge < 0 || l < bestLarge)
            bestLarge = l;
        if (bestSmall < 0 || s < bestSmall)
            bestSmall = s;
    }
    State.counters["x_100MB_vs_1KB"] = bestSmall > 0 ? bestLarge / bestSmall : 0.0;
}
BENCHMARK(BM_Footprint_Ratio)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
