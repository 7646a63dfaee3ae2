// The font dialog's list of names against the font database's own listing
// of the same families, each with its pitch: the list sorts them and drops
// repeats on top, which must stay cheap beside the database.

#include "BenchGui.h"

#include "Windows/Dialogs/FontsOptionsDialog_xT.h"

#include <QFontDatabase>

static int FamiliesWithPitch() {
    const QStringList Families = QFontDatabase::families();
    int Fixed = 0;
    for (const QString &Family : Families)
        Fixed += QFontDatabase::isFixedPitch(Family) ? 1 : 0;
    return Fixed;
}

// The two taken in turn, many times: on a busy machine the load then falls
// on both alike. The ratio of their medians.
static double InterleavedRatio(int Rounds) {
    std::vector<double> Ours, Peer;
    for (int i = 0; i < Rounds; ++i) {
        Ours.push_back(Seconds([] { benchmark::DoNotOptimize(BuildScreenFontNames().size()); }));
        Peer.push_back(Seconds([] { benchmark::DoNotOptimize(FamiliesWithPitch()); }));
    }
    return Quantile(Ours, 0.5) / Quantile(Peer, 0.5);
}

static void BM_FontNameList(benchmark::State &State) {
    for (auto _ : State) {
        const TyFontNames Names = BuildScreenFontNames();
        benchmark::DoNotOptimize(Names.size());
    }
}
BENCHMARK(BM_FontNameList)->Unit(benchmark::kMicrosecond);

static void BM_FamiliesWithPitch(benchmark::State &State) {
    for (auto _ : State)
        benchmark::DoNotOptimize(FamiliesWithPitch());
}
BENCHMARK(BM_FamiliesWithPitch)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication Application(argc, argv);
    // The database reads the system's fonts once; both cases start after.
    std::printf("families: %d\n", int(QFontDatabase::families().size()));
    benchmark::Initialize(&argc, argv);
    TyTimesReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    Reporter.PrintRatio("BM_FontNameList", "BM_FamiliesWithPitch", "font list / families with isFixedPitch", 1.2);
    std::printf("the same, taken in turn (medians of 5000): %.2f (goal: at most 1.2)\n", InterleavedRatio(5000));
    benchmark::Shutdown();
    return 0;
}
