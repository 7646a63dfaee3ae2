// The JSON check (decode and parse) on a generated 100 MB file against
// python3's json.loads of the same bytes (timed inside python, start-up and
// reading excluded) and QJsonDocument::fromJson, and the XML view of the
// same text against that parse. The ratios are printed at the end.
#include "IO/Decoder_y.h"
#include "IO/Encoding_y.h"
#include "IO/MemoryStreams_y.h"
#include "json/JSONParser_y.h"
#include "json/JSONXMLDOMDocumentBuilder_y.h"

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// About 100 MB of records such as a service would return: names, texts with
// escapes, numbers of every form, literals, nested arrays and objects.
QByteArray GeneratedJSON() {
    // The fixed seed makes the generator yield the same number sequence in each run, so timings
    // from separate runs of one build are for the same text.
    QRandomGenerator random(1216);
    QByteArray text = "[\n";
    const QByteArray words[] = {"alpha", "beta",           "gamma",       "delta",        "epsilon",
                                "zeta",  "\\\"quoted\\\"", "caf\xC3\xA9", "line\\nbreak", "\\u00e9t\xC3\xA9",
                                "omega"};
    int64_t i = 0;
    // The size is tested before a record is added, so the text ends past 100,000,000 bytes by less
    // than one record and the closing bracket.
    while (text.size() < 100'000'000) {
        // The comma goes before each record but the first, since JSON allows none after the last.
        if (i > 0)
            text += ",\n";
        QByteArray description;
        for (int w = 0; w < 24; ++w)
            description += words[random.bounded(int(std::size(words)))] + ' ';
        // The exponents run from -1.5e-0 to -1.5e-299, which a double still holds without
        // underflow.
        text += "  {\"id\": " + QByteArray::number(i) + ", \"name\": \"" +
                words[random.bounded(int(std::size(words)))] + "-" + QByteArray::number(random.bounded(100000)) +
                "\", \"score\": " + QByteArray::number(random.generateDouble() * 1000, 'g', 12) + ", \"exp\": -1.5e-" +
                QByteArray::number(random.bounded(300)) + ", \"active\": " + (random.bounded(2) ? "true" : "false") +
                ", \"parent\": null, \"tags\": [\"" + words[random.bounded(int(std::size(words)))] + "\", \"" +
                words[random.bounded(int(std::size(words)))] +
                "\"], \"where\": {\"x\": " + QByteArray::number(random.bounded(1000)) +
                ", \"y\": " + QByteArray::number(random.bounded(1000)) + "}, \"description\": \"" +
                description.trimmed() + "\"}";
        ++i;
    }
    return text + "\n]\n";
}

const QByteArray &Text() {
    // Built on the first call and shared by reference from then on. main makes that call when it
    // writes the file, so generation stays out of the timed loops.
    static const QByteArray text = GeneratedJSON();
    return text;
}

// Decoding and parsing as the JSON processor checks a document: a part at a
// time, as the text is decoded.
void BM_JSONCheck(benchmark::State &State) {
    for (auto _ : State) {
        int32_t line = 0, linepos = 0;
        QString reason;
        // The stream and the error handler are made anew for each iteration, because a parse reads
        // its stream through to the end.
        if (!ParseJSONStream(UTF8Encoding(), New<CyMemoryInputStream>(Text().constData(), Text().size()),
                             New<CyUTF8ToCharErrorHandler>(TyBehavior::dbFail), line, linepos, reason))
            State.SkipWithError(reason.toStdString().c_str());
    }
    State.SetBytesProcessed(int64_t(State.iterations()) * Text().size());
}
// The fixed count also becomes part of the reported name, "BM_JSONCheck/iterations:3", which main
// looks up; with another count here the lookup finds nothing and the ratios are left out.
BENCHMARK(BM_JSONCheck)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole text decoded first, then parsed, as the XML view reads it.
void BM_JSONCheckWholeDecoded(benchmark::State &State) {
    for (auto _ : State) {
        // Made inside the loop so that decoding is timed too. Bytes, encoding and error behavior
        // match BM_JSONCheck, which leaves the way of feeding the parser as the difference.
        const Ref<IyJSONMemory> memory = New<CyJSONMemory>(UTF8Encoding(),
                                                           New<CyMemoryInputStream>(Text().constData(), Text().size()),
                                                           New<CyUTF8ToCharErrorHandler>(TyBehavior::dbFail));
        int32_t line = 0, linepos = 0;
        QString reason;
        const bool ok = New<CyJSONParser>(New<CyJSONScanner>(memory),
                                          Ref<IyJSONParserListener>(New<CyJSONParserListenerNIL>()))
                            ->Parse(line, linepos, reason);
        if (!ok)
            State.SkipWithError(reason.toStdString().c_str());
    }
    State.SetBytesProcessed(int64_t(State.iterations()) * Text().size());
}
BENCHMARK(BM_JSONCheckWholeDecoded)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_QJsonDocumentFromJson(benchmark::State &State) {
    for (auto _ : State) {
        QJsonParseError error;
        // fromJson takes the UTF-8 bytes themselves, so its time covers decoding as the check's
        // does, and also freeing the document at the end of each iteration.
        const QJsonDocument document = QJsonDocument::fromJson(Text(), &error);
        if (error.error != QJsonParseError::NoError)
            State.SkipWithError(error.errorString().toStdString().c_str());
        benchmark::DoNotOptimize(document);
    }
    State.SetBytesProcessed(int64_t(State.iterations()) * Text().size());
}
BENCHMARK(BM_QJsonDocumentFromJson)->Unit(benchmark::kMillisecond)->Iterations(3);

// The XML view as the sync thread builds it from the decoded text.
void BM_JSONXMLDOMView(benchmark::State &State) {
    // Decoded once, ahead of the loop: the view's time holds no UTF-8 decoding, while the check it
    // is divided by does.
    const QString text = QString::fromUtf8(Text());
    for (auto _ : State) {
        const Ref<IyDOMDocument> document = New<CyJSONXMLDOMDocumentBuilder>()->Build(text);
        if (!document->getDocumentElement())
            State.SkipWithError(document->getParseError()->getReason().toStdString().c_str());
    }
    // Counts the UTF-8 bytes, not the size of the UTF-16 text, to keep the rate comparable with
    // the other benchmarks.
    State.SetBytesProcessed(int64_t(State.iterations()) * Text().size());
}
BENCHMARK(BM_JSONXMLDOMView)->Unit(benchmark::kMillisecond)->Iterations(3);

// The mean of three json.loads of the file's bytes, in milliseconds; -1 when
// python3 cannot run.
double PythonLoadMilliseconds(const QString &Path) {
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"),
                                             QStringLiteral("import json, sys, time\n"
                                                            "data = open(sys.argv[1], 'rb').read()\n"
                                                            "t = []\n"
                                                            "for _ in range(3):\n"
                                                            "    s = time.perf_counter()\n"
                                                            "    json.loads(data)\n"
                                                            "    t.append(time.perf_counter() - s)\n"
                                                            "print(sum(t) / len(t) * 1000)\n"),
                                             Path});
    // The wait is in milliseconds, ten minutes in all, and also fails when the program did not
    // start.
    if (!python.waitForFinished(600000) || python.exitCode() != 0)
        return -1;
    return python.readAllStandardOutput().trimmed().toDouble();
}

// Prints the usual table and keeps each run's time per iteration by name. The times are in the
// unit of the benchmark, milliseconds throughout, and so divide directly by Python's figure.
class TyTimesReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> Times;
    void ReportRuns(const std::vector<Run> &Reports) override {
        for (const Run &run : Reports)
            Times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(Reports);
    }
};

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("generated.json"));
    {
        // The inner scope closes the file, which flushes its buffer, before python opens it by
        // path.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(Text()) != Text().size())
            return 1;
    }
    std::printf("Generated JSON: %.1f MB\n", double(Text().size()) / 1e6);
    const double python = PythonLoadMilliseconds(path);
    std::printf("python3 json.loads: %.0f ms\n", python);
    TyTimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto time = [&](const char *Name) {
        // A benchmark left out by a command-line filter has no entry; 0 then suppresses the ratios
        // that need it.
        const auto found = reporter.Times.find(std::string(Name) + "/iterations:3");
        return found == reporter.Times.end() ? 0.0 : found->second;
    };
    const double check = time("BM_JSONCheck"), qt = time("BM_QJsonDocumentFromJson"), view = time("BM_JSONXMLDOMView");
    // Python's -1 for a failed run is stopped here as well. With a check of 900 ms and json.loads
    // at 600 ms the line shows 1.50.
    if (check > 0 && python > 0)
        std::printf("check / python3 json.loads: %.2f (goal: at most 2)\n", check / python);
    if (check > 0 && qt > 0)
        std::printf("check / QJsonDocument::fromJson: %.2f (goal: at most 1.5)\n", check / qt);
    if (check > 0 && view > 0)
        std::printf("XML view / check: %.2f (goal: at most 3)\n", view / check);
    benchmark::Shutdown();
    return 0;
}
