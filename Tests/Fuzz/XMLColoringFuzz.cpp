// Fuzz target: the XML line states reached by rescans after random edits, by
// the colouring's line scans, by the parallel recompute and by the tokenizer
// must agree. The input seeds the document and the edits, so an input that
// fails reproduces the failure.
#include "Support/XMLColoringDifferential.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
    std::vector<uint32_t> words(Data, Data + Size);
    std::seed_seq sequence(words.begin(), words.end());
    uint32_t seed[2];
    sequence.generate(std::begin(seed), std::end(seed));
    QRandomGenerator random(seed, seed + 2);
    const quint32 count = 1 + random.bounded(16u);
    const int edits = int(random.bounded(16u));
    const std::string disagreement = XMLColoringDifferential::RunDocument(random, count, edits);
    if (!disagreement.empty()) {
        std::fprintf(stderr, "%s\n", disagreement.c_str());
        std::abort();
    }
    return 0;
}
