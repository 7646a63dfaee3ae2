/*
 * Draws numbers from one 64-bit Mersenne Twister, made at the first call and shared by the
 * process; every draw, reseed and seed query holds its lock.
 */
#include "XMLSyntax/XMLSampleRandom_y.h"

#include <chrono>
#include <mutex>
#include <random>

namespace {

struct TySampleRandomSource {
    std::mutex Lock;
    uint64_t Seed = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    // Seed must be declared before Engine, since members are initialised in order of declaration.
    std::mt19937_64 Engine{Seed};
};

TySampleRandomSource &SampleRandomSource() {
    static TySampleRandomSource Source;
    return Source;
}

} // namespace

int32_t SampleRandom(int32_t Range) {
    if (Range <= 0)
        return 0;
    TySampleRandomSource &source = SampleRandomSource();
    std::lock_guard<std::mutex> guard(source.Lock);
    // Multiply-shift on 32 random bits: uniform enough for samples and the
    // same on every standard library, unlike the distributions.
    const uint64_t bits = source.Engine() >> 32;
    // bits is below 2^32, so the result stays below Range: bits of 2^31 with Range 10 gives 5.
    return int32_t((bits * uint64_t(Range)) >> 32);
}

void SetSampleRandomSeed(uint64_t Seed) {
    TySampleRandomSource &source = SampleRandomSource();
    std::lock_guard<std::mutex> guard(source.Lock);
    source.Seed = Seed;
    source.Engine.seed(Seed);
}

uint64_t CurrentSampleRandomSeed() {
    TySampleRandomSource &source = SampleRandomSource();
    std::lock_guard<std::mutex> guard(source.Lock);
    return source.Seed;
}
