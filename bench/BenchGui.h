#pragma once
// What the benchmarks over windows share: a wall-clock timer of one piece of
// work and a few turns of the event loop so queued layout and paint run.

#include <QApplication>

#include <chrono>

template <class F> double Seconds(F &&Work) {
    const auto start = std::chrono::steady_clock::now();
    Work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline void Settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}
