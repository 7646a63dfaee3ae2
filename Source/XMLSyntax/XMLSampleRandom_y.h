#pragma once
// The one pseudo-random source of sample generation (choices, enumeration
// values, pattern branches, characters). Seeded from the clock at start;
// tests fix the seed so that a sample repeats.

#include <cstdint>

// A uniform integer from 0 to Range - 1; 0 when Range is 0 or less.
int32_t SampleRandom(int32_t Range);
// Restarts the source at Seed: what is drawn from then on repeats.
void SetSampleRandomSeed(uint64_t Seed);
// The seed of the last restart (the clock's at start), so that a generation
// begun from it can be repeated.
uint64_t CurrentSampleRandomSeed();
