// The document commands against their baselines, in the same run:
// - Format Document in an editor against the formatter alone on the same
//   lines (goal: at most 1.2), and the formatter against `xmllint --format`
//   of the same file (goal: at most 1.5 of its time);
// - renaming every element of a name over 1,000,000 lines against one
//   tokenizer pass over those lines (goal: at most 1.5); TARNWICK_BENCH_LINES
//   sets another line count, for a profile under callgrind.
// The document is the bench document of TARNWICK_BENCH_MB megabytes (10 by
// default, so that a shared machine is spared; 100 for the full size). Each
// repetition (--benchmark_repetitions) measures the command and its baseline
// side by side; the ratios printed are the medians over the repetitions.
#include "BenchDocument.h"
#include "BenchGui.h"
#include "IO/Encoding_y.h"
#include "IO/FIFO_y.h"
#include "Text/TextItems_xI.h"
#include "Windows/Completion/EditorAutoCompletions_y.h"
#include "Windows/Editor/EditorCMD_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/XMLRefactory_xT.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/Filetype_y.h"
#include "XML/XMLFormatter_y.h"
#include "XML/XMLParser_xT.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

std::map<std::string, std::vector<double>> DocumentRatios;

double Median(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    const size_t n = Values.size();
    return n % 2 ? Values[n / 2] : (Values[n / 2 - 1] + Values[n / 2]) / 2;
}

long RenameLines() {
    const long lines = std::atol(qgetenv("TARNWICK_BENCH_LINES").constData());
    return lines > 2 ? lines : 1000000;
}

long BenchBytes() {
    const long mb = std::atol(qgetenv("TARNWICK_BENCH_MB").constData());
    return (mb > 0 ? mb : 10) * 1000L * 1000L;
}

std::unique_ptr<TxEditor> XMLEditor(const QString &Text) {
    auto editor = std::make_unique<TxEditor>();
    editor->resize(800, 600);
    editor->LoadText(Text);
    editor->getMarkupDocument()->setFiletype(New<CyFiletype>(New<CyURL>(QStringLiteral("file:///tmp/bench.xml")), true,
                                                             TyFiletypeID::idXML, TyFiletypeIDNamespace::idnXMLFile,
                                                             TyFiletypeIDSchema::idsXMLFileWithoutSchema, false,
                                                             New<CyUTF8Encoding>(), true, 3, nullptr));
    editor->UpdateFiletype();
    return editor;
}

// One pass of the tokenizer over every line, from the saved states; out of
// line, so that a profile can count it apart from the command.
[[gnu::noinline]] void TokenizeAll(const Ref<IxTextListRD> &Lines) {
    const Ref<IxXMLParser> parser = New<TxXMLParser>();
    TyLineUnits units;
    const Int64 count = Lines->getCount();
    int64_t tokens = 0;
    for (Int64 l = 1; l <= count; ++l) {
        const PxItem item = Lines->getItems(l);
        for (parser->First(units.Set(item->TextUTF16), l == count, item->getStackG(), item->getStackS());
             !parser->getIsDone(); parser->Next())
            ++tokens;
    }
    benchmark::DoNotOptimize(tokens);
}

void BM_FormatDocument(benchmark::State &State) {
    const std::string text = benchdoc::Document(BenchBytes());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("format.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()))
        return State.SkipWithError("cannot write the document");
    file.close();
    double command = 0, alone = 0;
    for (auto _ : State) {
        std::unique_ptr<TxEditor> editor = XMLEditor(QString::fromStdString(text));
        alone = Seconds([&] {
            const Ref<CyFIFO> fifo = New<CyFIFO>();
            New<CyXMLFormatter>()->Format(editor->getTextList(), New<TxXMLParser>(), editor->getIndentation(),
                                          New<CyXMLWriterOutputStream>(fifo), editor->getXMLFormattingOptions(),
                                          editor->getXMLLayoutOptions(), {}, {});
        });
        bool changed = false;
        QString error;
        command = Seconds([&] { editor->FormatDocument(false, changed, error); });
        if (!changed)
            return State.SkipWithError("the document was not formatted");
        State.SetIterationTime(command);
    }
    const double xmllint = benchdoc::BestProcessSeconds({"xmllint", "--format", path.toStdString()});
    DocumentRatios["Format Document / the formatter alone (goal: at most 1.2)"].push_back(command / alone);
    if (xmllint > 0)
        DocumentRatios["the formatter / xmllint --format (goal: at most 1.5)"].push_back(alone / xmllint);
    State.counters["x_formatter"] = command / alone;
}
BENCHMARK(BM_FormatDocument)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RenameElements(benchmark::State &State) {
    std::string text = "<?xml version=\"1.0\"?>\n<catalog>\n";
    const long lines = RenameLines();
    for (long n = 2; n < lines - 1; ++n)
        text += "  <item n=\"" + std::to_string(n) + "\">text</item>\n";
    text += "</catalog>";
    std::unique_ptr<TxEditor> editor = XMLEditor(QString::fromStdString(text));
    double scan = 0, rename = 0, undo = 0;
    for (auto _ : State) {
        scan = Seconds([&] { TokenizeAll(editor->getTextList()); });
        int32_t count = 0;
        rename = Seconds(
            [&] { editor->getXMLRefactory()->RenameElements(QStringLiteral("item"), QStringLiteral("entry"), count); });
        if (count < lines - 1000)
            return State.SkipWithError("the elements were not renamed");
        State.SetIterationTime(rename);
        // Its undo, outside the timing: for the record beside it.
        undo = Seconds([&] { editor->Exec(NewEditorCMD<TxEditorCommand::cmdUndo>()); });
        if (editor->getTextList()->getItems(3)->TextUTF16.getAsString() !=
            QStringLiteral("  <item n=\"2\">text</item>"))
            return State.SkipWithError("the rename was not undone");
    }
    DocumentRatios["RenameElements over 1,000,000 lines / one tokenizer pass (goal: at most 1.5)"].push_back(rename /
                                                                                                             scan);
    DocumentRatios["its undo / one tokenizer pass (no goal)"].push_back(undo / scan);
    State.counters["x_tokenizer"] = rename / scan;
    State.counters["x_undo"] = undo / scan;
}
BENCHMARK(BM_RenameElements)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    InstallFiletypeTextHooks();
    InstallEditorAutoCompletion();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto &[name, ratios] : DocumentRatios)
        std::printf("%s: %.2f (median of %zu)\n", name.c_str(), Median(ratios), ratios.size());
    benchmark::Shutdown();
    UninstallEditorAutoCompletion();
    return 0;
}
