/*
 * Times copying and releasing a Ref to one shared CyInteger, created before the loop.
 */
#include "Collections/Quintle_y.h"

#include <benchmark/benchmark.h>

static void BM_RefCopy(benchmark::State &state) {
    Ref<IyInteger> i = CyInteger::Create(5);
    for (auto _ : state) {
        Ref<IyInteger> copy = i;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_RefCopy);

BENCHMARK_MAIN();
