// Speed of sample values for pattern facets.
//
// - 1,000 generated patterns, each parsed and asked for one value, against
//   libxml2 compiling the same patterns and matching those values. Counter
//   x_libxml2: ours divided by libxml2's (goal: at most 3).
#include "XMLSyntax/XMLPatternParser_y.h"
#include "XMLSyntax/XMLSampleRandom_y.h"

#include <benchmark/benchmark.h>

#include <libxml/xmlerror.h>
#include <libxml/xmlregexp.h>

#include <chrono>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point Start) { return std::chrono::duration<double>(Clock::now() - Start).count(); }

void IgnoreBenchError(void *, const char *, ...) {}

// Patterns as schemas write them: codes, dates, identifiers.
std::vector<QString> BenchPatterns() {
    const char *parts[] = {"[A-Z]{2}", "[0-9]{1,3}",   "\\d{4}",  "-",         "[a-z]+",  "(\\.[a-z]+)*",  "[A-F0-9]",
                           "\\s?",     "\\i\\c*",      "(ab|cd)", "[^<>&]{3}", "\\p{Lu}", "[a-z-[aeiou]]", "x?",
                           "\\w{2}",   "(19|20)\\d\\d"};
    std::mt19937 engine(84);
    std::vector<QString> patterns;
    for (int i = 0; i < 1000; ++i) {
        QString pattern;
        for (int n = 2 + int(engine() % 5); n > 0; --n)
            pattern += QString::fromLatin1(parts[engine() % std::size(parts)]);
        patterns.push_back(pattern);
    }
    return patterns;
}

void BM_PatternValues(benchmark::State &State) {
    const std::vector<QString> patterns = BenchPatterns();
    SetSampleRandomSeed(84);
    xmlSetGenericErrorFunc(nullptr, IgnoreBenchError);
    double ours = 0, theirs = 0;
    int64_t mismatches = 0;
    for (auto _ : State) {
        std::vector<QByteArray> values;
        values.reserve(patterns.size());
        Clock::time_point start = Clock::now();
        for (const QString &pattern : patterns)
            values.push_back(New<CyXMLPatternParser>(pattern)->Parse()->GenerateValue().toUtf8());
        ours += Seconds(start);
        start = Clock::now();
        for (size_t i = 0; i < patterns.size(); ++i) {
            const QByteArray pattern = patterns[i].toUtf8();
            xmlRegexpPtr regexp = xmlRegexpCompile(reinterpret_cast<const xmlChar *>(pattern.constData()));
            mismatches += xmlRegexpExec(regexp, reinterpret_cast<const xmlChar *>(values[i].constData())) != 1;
            xmlRegFreeRegexp(regexp);
        }
        theirs += Seconds(start);
    }
    State.counters["x_libxml2"] = ours / theirs;
    State.counters["mismatches"] = double(mismatches) / double(State.iterations());
}
BENCHMARK(BM_PatternValues)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
