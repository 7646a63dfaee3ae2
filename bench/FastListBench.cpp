/*
 * Measures the integer and string lists at 1,000 and 100,000 elements: appending, searching and
 * sorting. The appending benchmarks start from an empty list in each iteration, so growing the
 * list is part of their time. Searching reuses one list, while sorting needs a new unsorted one
 * each time.
 */
#include "Collections/Fast/FastList_y.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// The fixed seed gives the same values in every run, which keeps runs comparable.
TyArrayOfInteger RandomValues(int64_t Count) {
    std::mt19937 rng(11);
    TyArrayOfInteger v(static_cast<size_t>(Count));
    for (auto &x : v)
        x = int32_t(rng());
    return v;
}

} // namespace

static void BM_FastIntegerListAdd(benchmark::State &state) {
    for (auto _ : state) {
        Ref<IyFastIntegerList> l = New<CyFastIntegerList>();
        for (int32_t i = 0; i < state.range(0); ++i)
            l->InsertAtEnd(i);
        benchmark::DoNotOptimize(l->getCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FastIntegerListAdd)->Arg(1000)->Arg(100000);

static void BM_FastStringListAdd(benchmark::State &state) {
    const QString s = QStringLiteral("element");
    for (auto _ : state) {
        Ref<IyFastStringList> l = New<CyFastStringList>();
        for (int32_t i = 0; i < state.range(0); ++i)
            l->InsertAtEnd(s);
        benchmark::DoNotOptimize(l->getCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FastStringListAdd)->Arg(1000)->Arg(100000);

static void BM_FastIntegerListFind(benchmark::State &state) {
    Ref<IyFastIntegerList> l = New<CyFastIntegerList>(RandomValues(state.range(0)));
    const int32_t missing = 0x7FFFFFFF;
    for (auto _ : state)
        benchmark::DoNotOptimize(l->Find(missing)); // a full linear scan
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FastIntegerListFind)->Arg(1000)->Arg(100000);

static void BM_FastIntegerListSort(benchmark::State &state) {
    const TyArrayOfInteger values = RandomValues(state.range(0));
    for (auto _ : state) {
        // Sort changes the list in place, so each iteration needs a new list of the unsorted
        // values. Making it is kept out of the timing.
        state.PauseTiming();
        Ref<IyFastIntegerList> l = New<CyFastIntegerList>(values);
        state.ResumeTiming();
        l->Sort();
        benchmark::DoNotOptimize(l->getValues(0));
    }
    // Supplies the size from which the library fits the times to the N log N curve requested
    // below.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FastIntegerListSort)->Arg(1000)->Arg(100000)->Complexity(benchmark::oNLogN);

BENCHMARK_MAIN();
