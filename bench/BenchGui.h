#pragma once
// What the benchmarks over windows share: a wall-clock timer of one piece of
// work and a few turns of the event loop so queued layout and paint run.

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <vector>

template <class F> double Seconds(F &&Work) {
    const auto start = std::chrono::steady_clock::now();
    Work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline void Settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Counts the paints of the widgets it watches.
class TyPaintCounter : public QObject {
public:
    int Paints = 0;
    bool eventFilter(QObject *, QEvent *Event) override {
        if (Event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

// The value below which the fraction Q of Values lie.
inline double Quantile(std::vector<double> Values, double Q) {
    // A run that failed before its first round has no values.
    if (Values.empty())
        return std::numeric_limits<double>::quiet_NaN();
    std::sort(Values.begin(), Values.end());
    return Values[size_t(Q * double(Values.size() - 1) + 0.5)];
}

// Keeps each benchmark's time per iteration, by its function's name, for the
// ratios printed after the runs.
class TyTimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &Reports) override {
        for (const Run &Report : Reports)
            if (Report.iterations > 0 && Report.run_type == Run::RT_Iteration)
                Times[Report.run_name.function_name] = Report.real_accumulated_time / double(Report.iterations);
        ConsoleReporter::ReportRuns(Reports);
    }
    // Seconds per iteration of Name; 0 when it did not run.
    double Time(const char *Name) const {
        const auto Found = Times.find(Name);
        return Found == Times.end() ? 0.0 : Found->second;
    }
    // Ours over Peer with its goal, when both ran.
    void PrintRatio(const char *Ours, const char *Peer, const char *What, double Goal) const {
        const double A = Time(Ours), B = Time(Peer);
        if (A > 0 && B > 0)
            std::printf("%s: %.2f (goal: at most %.1f)\n", What, A / B, Goal);
    }
    std::map<std::string, double> Times;
};

// The main of a benchmark over windows: offscreen unless a platform is set,
// Setup run once the application exists, the Ratios printed after the runs.
template <class F> int RunGuiBenchmarks(int argc, char **argv, F &&Setup, const std::map<std::string, double> &Ratios) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    Setup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto &[name, ratio] : Ratios)
        std::printf("%s: %.2f\n", name.c_str(), ratio);
    benchmark::Shutdown();
    return 0;
}
