// Translating a template whose parameter holds 1 MB against copying the same
// bytes from where they are kept (goal: at most 1.2 times). The parameter is
// a blob, so all but its first 100,000 bytes lie in a temporary file; the
// copy reads them from there too, into a block of the result's size. A plain
// memcpy of the result from memory is shown beside them.

#include "IO/Parameters_y.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <map>

namespace {

constexpr qsizetype ValueBytes = 1024 * 1024;

struct TyTemplateFixture {
    QString Head = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<table>\n");
    QString Tail = QStringLiteral("\n</table>\n");
    QString Value;
    Ref<IyData> Template;
    Ref<IyParameters> Parameters = New<CyParameters>();
    Ref<IyBlob> Blob;

    TyTemplateFixture() {
        for (int row = 0; Value.size() * 2 < ValueBytes; ++row)
            Value += QStringLiteral("<row><cell>%1</cell><cell>value %2</cell></row>\n").arg(row).arg(row * 7);
        Value.truncate(ValueBytes / 2);
        Parameters->Add(QStringLiteral("XML"), Value);
        Blob = Parameters->getValues(0);
        const QString text = Head + QStringLiteral("{{XML}}") + Tail;
        Template = New<CyData>(text.size() * 2);
        std::memcpy(Template->getP(), text.constData(), size_t(text.size()) * 2);
        Template->Trim(text.size() * 2);
    }
    Int64 ResultBytes() const { return Int64(Head.size() + Value.size() + Tail.size()) * 2; }
};

TyTemplateFixture &Fixture() {
    static TyTemplateFixture fixture;
    return fixture;
}

void BM_TranslateTemplate1MB(benchmark::State &State) {
    TyTemplateFixture &f = Fixture();
    for (auto _ : State) {
        const Ref<IyData> result = f.Parameters->Translate(f.Template);
        benchmark::DoNotOptimize(result->getP());
        if (result->getCount() != f.ResultBytes())
            State.SkipWithError("wrong length");
    }
    State.SetBytesProcessed(State.iterations() * f.ResultBytes());
}
BENCHMARK(BM_TranslateTemplate1MB)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_CopyTemplateBytes1MB(benchmark::State &State) {
    TyTemplateFixture &f = Fixture();
    for (auto _ : State) {
        Ref<IyData> result = New<CyData>(f.ResultBytes());
        auto *p = static_cast<char *>(result->getP());
        std::memcpy(p, f.Head.constData(), size_t(f.Head.size()) * 2);
        p += f.Head.size() * 2;
        p += f.Blob->CreateBufferedInputStream()->Read(p, Int64(f.Value.size()) * 2);
        std::memcpy(p, f.Tail.constData(), size_t(f.Tail.size()) * 2);
        benchmark::DoNotOptimize(result->getP());
    }
    State.SetBytesProcessed(State.iterations() * f.ResultBytes());
}
BENCHMARK(BM_CopyTemplateBytes1MB)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_MemcpyResult1MB(benchmark::State &State) {
    TyTemplateFixture &f = Fixture();
    const Ref<IyData> source = f.Parameters->Translate(f.Template);
    for (auto _ : State) {
        Ref<IyData> result = New<CyData>(source->getCount());
        std::memcpy(result->getP(), source->getP(), size_t(source->getCount()));
        benchmark::DoNotOptimize(result->getP());
    }
    State.SetBytesProcessed(State.iterations() * f.ResultBytes());
}
BENCHMARK(BM_MemcpyResult1MB)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

// Keeps each benchmark's median time per iteration for the ratios (the
// machine's load makes single runs vary by a third).
class TyRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &Reports) override {
        for (const Run &Report : Reports)
            if (Report.iterations > 0 && Report.run_type == Run::RT_Aggregate && Report.aggregate_name == "median")
                Times[Report.run_name.function_name] = Report.real_accumulated_time / double(Report.iterations);
        ConsoleReporter::ReportRuns(Reports);
    }
    std::map<std::string, double> Times;
};

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    TyRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto time = [&](const char *Name) {
        const auto found = reporter.Times.find(Name);
        return found == reporter.Times.end() ? 0.0 : found->second;
    };
    const double translate = time("BM_TranslateTemplate1MB"), copy = time("BM_CopyTemplateBytes1MB"),
                 memcpy = time("BM_MemcpyResult1MB");
    if (translate > 0 && copy > 0)
        std::printf("translating a template with a 1 MB parameter / copying its bytes: %.2f (goal: at most 1.2)\n",
                    translate / copy);
    if (translate > 0 && memcpy > 0)
        std::printf("translating a template with a 1 MB parameter / memcpy of the result: %.2f\n", translate / memcpy);
    benchmark::Shutdown();
    return 0;
}
