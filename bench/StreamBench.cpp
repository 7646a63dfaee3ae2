// Throughput of the stream pump and the byte FIFO, each beside a plain memcpy
// of the same bytes (bytes/second are reported as MB/s by the library).
#include "IO/FIFO_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/StreamPump_y.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <cstring>
#include <memory>
#include <vector>

namespace {
constexpr Int64 PumpBytes = 64 * 1048576;

// An output that only touches what it receives, like a fast file.
class CyDiscardingOutputStream : public CyObject, public virtual IyOutputStream {
public:
    void Write(const void *P, Int64 Count) override {
        benchmark::DoNotOptimize(P);
        _Count += Count;
    }
    Int64 _Count = 0;
};

QByteArray Source(Int64 Count) { return QByteArray(qsizetype(Count), 'x'); }
} // namespace

static void BM_MemcpyBlocks(benchmark::State &state) {
    const QByteArray src = Source(PumpBytes);
    std::vector<char> block(CyStreamPump::BlockCount);
    for (auto _ : state) {
        for (Int64 at = 0; at < PumpBytes; at += CyStreamPump::BlockCount) {
            std::memcpy(block.data(), src.constData() + at, size_t(std::min(CyStreamPump::BlockCount, PumpBytes - at)));
            benchmark::DoNotOptimize(block.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * PumpBytes);
}
BENCHMARK(BM_MemcpyBlocks)->Unit(benchmark::kMillisecond);

static void BM_PumpMemoryToOutput(benchmark::State &state) {
    const QByteArray src = Source(PumpBytes);
    for (auto _ : state) {
        Ref<CyDiscardingOutputStream> out = New<CyDiscardingOutputStream>();
        New<CyStreamPump>()->Pump(New<CyMemoryInputStream>(src), out);
        benchmark::DoNotOptimize(out->_Count);
    }
    state.SetBytesProcessed(state.iterations() * PumpBytes);
}
BENCHMARK(BM_PumpMemoryToOutput)->Unit(benchmark::kMillisecond);

// Appending and taking back chunks of the given size.
static void BM_MemcpyChunks(benchmark::State &state) {
    const Int64 chunk = state.range(0);
    const QByteArray src = Source(chunk);
    std::vector<char> dst(static_cast<size_t>(PumpBytes / 4));
    const Int64 total = Int64(dst.size()) / chunk * chunk;
    for (auto _ : state) {
        for (Int64 at = 0; at < total; at += chunk)
            std::memcpy(dst.data() + at, src.constData(), size_t(chunk));
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetBytesProcessed(state.iterations() * total);
}
BENCHMARK(BM_MemcpyChunks)->Arg(64)->Arg(4096)->Arg(1048576)->Unit(benchmark::kMillisecond);

static void BM_FIFOWriteRead(benchmark::State &state) {
    const Int64 chunk = state.range(0);
    const QByteArray src = Source(chunk);
    std::vector<char> dst(static_cast<size_t>(chunk));
    const Int64 total = PumpBytes / 4 / chunk * chunk;
    for (auto _ : state) {
        Ref<CyFIFO> fifo = New<CyFIFO>();
        for (Int64 at = 0; at < total; at += chunk)
            fifo->Write(src.constData(), chunk);
        while (fifo->Read(dst.data(), chunk) > 0)
            benchmark::DoNotOptimize(dst.data());
    }
    state.SetBytesProcessed(state.iterations() * total);
}
BENCHMARK(BM_FIFOWriteRead)->Arg(64)->Arg(4096)->Arg(1048576)->Unit(benchmark::kMillisecond);

// The baseline of the stream appender: the same bytes into fresh memory, so
// both pay for first-touch page faults.
static void BM_MemcpyIntoNewBlock(benchmark::State &state) {
    const QByteArray src = Source(PumpBytes);
    for (auto _ : state) {
        std::unique_ptr<char[]> dst(new char[size_t(PumpBytes)]);
        std::memcpy(dst.get(), src.constData(), size_t(PumpBytes));
        benchmark::DoNotOptimize(dst.get());
    }
    state.SetBytesProcessed(state.iterations() * PumpBytes);
}
BENCHMARK(BM_MemcpyIntoNewBlock)->Unit(benchmark::kMillisecond);

static void BM_FIFOWriteStream(benchmark::State &state) {
    const QByteArray src = Source(PumpBytes);
    for (auto _ : state) {
        Ref<CyFIFO> fifo = New<CyFIFO>();
        fifo->Write(Ref<IyInputStream>(New<CyMemoryInputStream>(src)));
        benchmark::DoNotOptimize(fifo->getReaderP());
    }
    state.SetBytesProcessed(state.iterations() * PumpBytes);
}
BENCHMARK(BM_FIFOWriteStream)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
