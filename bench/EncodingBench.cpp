// Decoding 64 MB through the decoding input stream, beside ICU's own
// ucnv_toUChars on the same bytes: UTF-8 (mostly ASCII markup with Latin,
// Cyrillic, CJK and emoji text) and windows-1252. At the end: ICU's time over
// ours for each encoding, from this run (goal for UTF-8: at least 2).

#include "IO/InputStreamDecoder_y.h"
#include "IO/MemoryStreams_y.h"

#include <benchmark/benchmark.h>
#include <unicode/ucnv.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// 67,108,864 bytes. Both inputs are filled to exactly this length, which also fits the 32-bit
// lengths that ICU takes.
constexpr qsizetype Size = 64 << 20;

// Seconds per decoding, by benchmark name.
std::map<std::string, double> SecondsPerRun;

// Stores the average wall time of one iteration. The library may call a benchmark several times
// while it looks for a suitable iteration count; each call overwrites the entry, so the last one
// stands. With no iterations nothing is stored, which avoids a division by zero.
void Record(benchmark::State &State, const std::string &Name, std::chrono::steady_clock::time_point Start) {
    if (State.iterations() > 0)
        SecondsPerRun[Name] = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count() /
                              double(State.iterations());
}

const QByteArray &UTF8Bytes() {
    // Built once, on the first call, and shared afterwards. The callers pass it as an argument, so
    // it is complete before their clock starts.
    static const QByteArray bytes = [] {
        const QByteArray line = QString::fromUtf16(
                                    u"  <item id=\"42\" lang=\"de\">Grüße aus Köln, naïve café — Привет мир, "
                                    u"你好世界 \U0001F600 and plain ASCII text for the rest of the line.</item>\n")
                                    .toUtf8();
        QByteArray b;
        b.reserve(Size + line.size());
        // Appends whole lines only, so that no multi-byte character is cut at the end.
        while (b.size() + line.size() <= Size)
            b += line;
        // Fills the rest, shorter than one line, with spaces, each a single byte in UTF-8.
        b += QByteArray(Size - b.size(), ' ');
        return b;
    }();
    return bytes;
}

const QByteArray &Windows1252Bytes() {
    static const QByteArray bytes = [] {
        // Markup with accented letters and the euro sign (byte 80).
        const QByteArray line("  <item price=\"12\x80\">Gr\xFC\xDF"
                              "e aus K\xF6ln, na\xEFve caf\xE9 "
                              "and plain ASCII text for the rest of the line.</item>\n");
        QByteArray b;
        b.reserve(Size + line.size());
        while (b.size() + line.size() <= Size)
            b += line;
        b += QByteArray(Size - b.size(), ' ');
        return b;
    }();
    return bytes;
}

void DecodeThroughStream(benchmark::State &State, const char *Name, const QByteArray &Bytes,
                         const Ref<IyEncoding> &Encoding) {
    // Allocated once, before the clock starts, and reused for every read.
    std::vector<char16_t> block(1 << 20);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : State) {
        // A stream is used up by reading it to the end, so each iteration needs a new one. Its
        // construction is part of the measured time.
        const Ref<IyInputStream> s = New<CyInputStreamDecoder>(Encoding, New<CyMemoryInputStream>(Bytes),
                                                               TyUTF8InputStreamDecoderSize::sLarge,
                                                               New<CyUTF8ToCharErrorHandler>(TyBehavior::dbFail));
        Int64 total = 0;
        for (;;) {
            // Read is given the room in bytes, not in characters: 1,048,576 units of 2 bytes are
            // 2,097,152 bytes. A result of 0 ends the loop.
            const Int64 n = s->Read(block.data(), Int64(block.size() * 2));
            if (n == 0)
                break;
            total += n;
        }
        benchmark::DoNotOptimize(total);
    }
    Record(State, Name, start);
    // Counts the encoded input, not the UTF-16 output, so that the rates of both decoders refer to
    // the same bytes.
    State.SetBytesProcessed(int64_t(State.iterations()) * Bytes.size());
}

void DecodeWithICU(benchmark::State &State, const char *Name, const QByteArray &Bytes, const char *Converter) {
    UErrorCode e = U_ZERO_ERROR;
    // Opened before the clock starts and reused, so the cost of finding the converter is not
    // measured.
    UConverter *c = ucnv_open(Converter, &e);
    // Neither encoding yields more than one UTF-16 unit per byte; a four-byte UTF-8 sequence
    // yields two. The one extra unit leaves room for the terminating zero.
    std::vector<UChar> out(size_t(Bytes.size()) + 1);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : State) {
        // ICU functions do nothing when they are handed a code that already signals failure, so it
        // is cleared for each iteration.
        e = U_ZERO_ERROR;
        const int32_t n = ucnv_toUChars(c, out.data(), int32_t(out.size()), Bytes.constData(), int32_t(Bytes.size()),
                                        &e);
        if (U_FAILURE(e))
            State.SkipWithError("ICU failed");
        benchmark::DoNotOptimize(n);
    }
    Record(State, Name, start);
    ucnv_close(c);
    State.SetBytesProcessed(int64_t(State.iterations()) * Bytes.size());
}

void BM_UTF8_DecodingStream(benchmark::State &State) {
    // The name must match the one main puts together from the encoding and the suffix, or the
    // comparison is not printed.
    DecodeThroughStream(State, "BM_UTF8_DecodingStream", UTF8Bytes(), UTF8Encoding());
}
void BM_UTF8_ICU_toUChars(benchmark::State &State) {
    DecodeWithICU(State, "BM_UTF8_ICU_toUChars", UTF8Bytes(), "UTF-8");
}
void BM_Windows1252_DecodingStream(benchmark::State &State) {
    DecodeThroughStream(State, "BM_Windows1252_DecodingStream", Windows1252Bytes(),
                        Encodings()->getEncodingByCodePage(1252));
}
void BM_Windows1252_ICU_toUChars(benchmark::State &State) {
    DecodeWithICU(State, "BM_Windows1252_ICU_toUChars", Windows1252Bytes(), "windows-1252");
}

} // namespace

BENCHMARK(BM_UTF8_DecodingStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UTF8_ICU_toUChars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Windows1252_DecodingStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Windows1252_ICU_toUChars)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const char *name : {"UTF8", "Windows1252"}) {
        const std::string ours = std::string("BM_") + name + "_DecodingStream",
                          icu = std::string("BM_") + name + "_ICU_toUChars";
        // Prints a comparison only if both sides have run, for instance not when a filter selected
        // one of them. ICU's time is on top, so above 1 the stream is faster: 300 ms against 120
        // ms gives 2.50.
        if (SecondsPerRun.count(ours) && SecondsPerRun.count(icu))
            std::printf("%s: ICU's time / the decoding stream's = %.2f%s\n", name,
                        SecondsPerRun[icu] / SecondsPerRun[ours],
                        std::string(name) == "UTF8" ? " (goal: at least 2)" : "");
    }
    benchmark::Shutdown();
    return 0;
}
