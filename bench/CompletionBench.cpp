// Speed of the completion subsystem, offscreen, each goal a ratio against a
// reference timed in the same run.

#include "BenchDocument.h"
#include "BenchGui.h"

#include "IO/Encoding_y.h"
#include "IO/URL_y.h"
#include "Windows/Completion/EditorAutoCompletions_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/Filetype_y.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

// ---------------------------------------------------------------------------
// Typing reactions and smart indentation.
//
// - Smart-indenting a whole ~10 MB document whose lines have lost their
//   indentation (every line re-indented, one change handed to the document)
//   against xmllint --format on the same file, the whole process. Counter
//   x_xmllint_format = indent / xmllint; goal at most 2 (at least half
//   xmllint's rate). MB_per_s is the rate of the indentation.

namespace autocompletionbench {

std::map<std::string, double> IndentRatios;

// The shared catalogue's items to ~10 MB, every line's leading blanks gone.
struct TyFlatDocument {
    QTemporaryDir Dir;
    QString Path;
    QString Text;
    qint64 Bytes = 0;
};

TyFlatDocument &FlatDocument() {
    static std::unique_ptr<TyFlatDocument> doc = [] {
        auto d = std::make_unique<TyFlatDocument>();
        const std::string text = benchdoc::Document(10L * 1000 * 1000);
        std::string flat;
        flat.reserve(text.size());
        bool lineStart = true;
        for (const char ch : text) {
            if (lineStart && (ch == ' ' || ch == '\t'))
                continue;
            lineStart = ch == '\n';
            flat += ch;
        }
        d->Text = QString::fromStdString(flat);
        d->Bytes = qint64(flat.size());
        d->Path = d->Dir.filePath(QStringLiteral("flat.xml"));
        QFile out(d->Path);
        if (!out.open(QIODevice::WriteOnly) || out.write(flat.data(), qint64(flat.size())) != qint64(flat.size()))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(d->Path));
        return d;
    }();
    return *doc;
}

void BM_SmartIndentDocument(benchmark::State &State) {
    TyFlatDocument &doc = FlatDocument();
    const double xmllint = benchdoc::BestProcessSeconds({"xmllint", "--format", doc.Path.toStdString()});
    if (xmllint <= 0) {
        State.SkipWithError("xmllint --format could not be run");
        return;
    }
    double best = -1;
    for (auto _ : State) {
        auto editor = std::make_unique<TxEditor>();
        editor->resize(1000, 800);
        editor->show();
        editor->LoadText(doc.Text);
        editor->setIndentationOptions({});
        editor->setIndentUsingSpaces(true);
        editor->setIndentWidth(2);
        editor->getMarkupDocument()->setFiletype(
            New<CyFiletype>(New<CyURL>(QStringLiteral("file:///tmp/flat.xml")), true, TyFiletypeID::idXML,
                            TyFiletypeIDNamespace::idnXMLFile, TyFiletypeIDSchema::idsXMLFileWithoutSchema, false,
                            New<CyUTF8Encoding>(), true, 1, nullptr));
        editor->UpdateFiletype();
        Settle();
        bool changed = false;
        const double seconds = Seconds([&] { editor->SmartIndentDocument(changed); });
        if (!changed)
            State.SkipWithError("nothing was re-indented");
        State.SetIterationTime(seconds);
        best = best < 0 ? seconds : std::min(best, seconds);
    }
    State.counters["x_xmllint_format"] = best / xmllint;
    State.counters["MB_per_s"] = double(doc.Bytes) / 1e6 / best;
    State.counters["ms_xmllint_format"] = xmllint * 1000;
    IndentRatios["smart-indenting 10 MB / xmllint --format, whole process (goal: at most 2)"] = best / xmllint;
}
BENCHMARK(BM_SmartIndentDocument)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

} // namespace autocompletionbench

int main(int argc, char **argv) {
    return RunGuiBenchmarks(
        argc, argv,
        [] {
            InstallFiletypeTextHooks();
            InstallEditorAutoCompletion();
        },
        autocompletionbench::IndentRatios);
}
