// Searching and comparing inside a long text: the plain scans behind the
// string helpers and the ordinal comparison of the sorted containers.
#include "Collections/Quintle_y.h"
#include "Collections/StringCompare_y.h"

#include <benchmark/benchmark.h>

namespace {

// About a megabyte of markup-like text with the needle near the end.
QString LongText() {
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("<item id=\"%1\">value of the item</item>\r\n").arg(i);
    return text + QStringLiteral("<needle/>");
}

} // namespace

static void BM_IndexOfFirst(benchmark::State &state) {
    const QString text = LongText();
    const QString needle = QStringLiteral("<needle/>");
    for (auto _ : state)
        benchmark::DoNotOptimize(yString::IndexOf(text, 1, false, needle));
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size() * 2);
}
BENCHMARK(BM_IndexOfFirst);

static void BM_IndexOfFromRight(benchmark::State &state) {
    const QString text = LongText();
    const QString needle = QStringLiteral("id=\"0\"");
    for (auto _ : state)
        benchmark::DoNotOptimize(yString::IndexOf(text, -1, false, needle));
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size() * 2);
}
BENCHMARK(BM_IndexOfFromRight);

static void BM_CompareToEqualLongTexts(benchmark::State &state) {
    const QString a = LongText();
    const QString b = QString(a.constData(), a.size()); // a separate copy: no shortcut by identity
    for (auto _ : state)
        benchmark::DoNotOptimize(yString::CompareTo(a, b));
    state.SetBytesProcessed(int64_t(state.iterations()) * a.size() * 2);
}
BENCHMARK(BM_CompareToEqualLongTexts);

static void BM_CompareIgnoreCaseLongTexts(benchmark::State &state) {
    const QString a = LongText();
    const QString b = a.toUpper();
    for (auto _ : state)
        benchmark::DoNotOptimize(CyStringCompare::CompareIgnoreCase(a, b));
    state.SetBytesProcessed(int64_t(state.iterations()) * a.size() * 2);
}
BENCHMARK(BM_CompareIgnoreCaseLongTexts);

static void BM_ReplaceCaseSensitive(benchmark::State &state) {
    const QString text = LongText();
    const QString what = QStringLiteral("item"), with = QStringLiteral("entry");
    for (auto _ : state)
        benchmark::DoNotOptimize(yString::Replace(text, what, with, true));
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size() * 2);
}
BENCHMARK(BM_ReplaceCaseSensitive);

// Core string replacement on a short text pays for building the matcher.
static void BM_ReplaceIgnoreCaseShort(benchmark::State &state) {
    const QString text = QStringLiteral("Software\\Tarnwick 22\\Localization");
    const QString what = QStringLiteral("tarnwick"), with = QStringLiteral("Product");
    for (auto _ : state)
        benchmark::DoNotOptimize(yString::Replace(text, what, with, false));
}
BENCHMARK(BM_ReplaceIgnoreCaseShort);

BENCHMARK_MAIN();
