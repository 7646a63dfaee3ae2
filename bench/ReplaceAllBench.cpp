// Replace All of a word in the shared ~100 MB document, through an editor that
// holds it as the program does (loaded from its file, XML coloured, one undo
// step), from the command until the editor has painted the result, against
// the whole process of `vim -es` (":%s/word/other/g" and ":wq") and of
// `sed -i` on a copy of the same file, in the same run, rounds taking turns.
// Counters: x_vim (goal at most 1.0) and x_sed, medians of the rounds'
// ratios; replaced, the hits of a round. Run it beside `stress-ng --cpu
// $(nproc)` for the figures under load.
#include "BenchDocument.h"
#include "BenchGui.h"

#include "IO/URL_y.h"
#include "Text/Editor_xI.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/Editor_xT_Search.h"
#include "XML/FiletypeTextHooks_y.h"

#include <QApplication>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

std::map<std::string, double> GReplaceRatios;

double Median(std::vector<double> Values) {
    if (Values.empty())
        return 0;
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

// A fresh copy of the document for a peer that edits its file in place.
std::string FreshCopy(const benchdoc::TyDocumentFile &Doc) {
    const QString path = Doc.Dir.filePath(QStringLiteral("peer-copy.xml"));
    QFile::remove(path);
    QFile::copy(Doc.Path, path);
    return path.toStdString();
}

void BM_ReplaceAllAgainstVim(benchmark::State &State) {
    const benchdoc::TyDocumentFile &doc = benchdoc::DocumentFile();
    TxEditor editor;
    editor.resize(1000, 800);
    editor.show();
    Settle();
    if (const TyLoadOutcome outcome = editor.LoadURL(New<CyURL>(QStringLiteral("file://") + doc.Path), nullptr);
        !outcome.getLoaded()) {
        State.SkipWithError(qPrintable(outcome.Message));
        return;
    }
    editor.repaint();
    Settle();
    // As the replace dialog asks it with Match Case on.
    const TxEuroReplacerOptions options{TxEuroReplacerOption::eurCaseSensitive};
    std::vector<double> ours, vim, sed, xVim, xSed;
    Int64 replaced = 0;
    for (auto _ : State) {
        for (int round = 0; round < 7; ++round) {
            // The words go back and forth, so that every round has the same
            // hits; the first round only warms up.
            const QString from = round % 2 == 0 ? QStringLiteral("highlight") : QStringLiteral("marked");
            const QString to = round % 2 == 0 ? QStringLiteral("marked") : QStringLiteral("highlight");
            double o = 0;
            const auto runOurs = [&] {
                TxEditorReplaceReport report;
                o = Seconds([&] {
                    editor.ReplaceAll(from, to, options, report);
                    editor.repaint();
                    QApplication::processEvents();
                });
                replaced = report.ReplaceCount;
                if (replaced == 0)
                    State.SkipWithError("nothing was replaced");
            };
            // The peers start from the file each time, where the first word
            // stands (a word that is not found is a failure for vim).
            const std::string copy = FreshCopy(doc);
            const std::string command = "%s/highlight/marked/g";
            double v = 0, s = 0;
            if (round % 2 == 0)
                runOurs();
            v = benchdoc::RunProcessSeconds(
                {"vim", "-es", "-u", "NONE", "-i", "NONE", "-n", "-c", command, "-c", "wq", copy});
            const std::string copy2 = FreshCopy(doc);
            s = benchdoc::RunProcessSeconds({"sed", "-i", "s/highlight/marked/g", copy2});
            if (round % 2 == 1)
                runOurs();
            if (v <= 0 || s <= 0) {
                State.SkipWithError("vim or sed could not be run");
                break;
            }
            if (round == 0)
                continue;
            ours.push_back(o);
            vim.push_back(v);
            sed.push_back(s);
            xVim.push_back(o / v);
            xSed.push_back(o / s);
        }
        State.SetIterationTime(Median(ours));
    }
    State.counters["replaced"] = double(replaced);
    State.counters["ms_ours"] = 1e3 * Median(ours);
    State.counters["ms_vim"] = 1e3 * Median(vim);
    State.counters["ms_sed"] = 1e3 * Median(sed);
    State.counters["x_vim"] = Median(xVim);
    State.counters["x_sed"] = Median(xSed);
    GReplaceRatios["Replace All in 100 MB / vim -es (goal: at most 1.0)"] = Median(xVim);
    GReplaceRatios["Replace All in 100 MB / sed -i"] = Median(xSed);
}
BENCHMARK(BM_ReplaceAllAgainstVim)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace

int main(int argc, char **argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    InstallFiletypeTextHooks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto &[name, ratio] : GReplaceRatios)
        std::printf("%s: %.2f\n", name.c_str(), ratio);
    benchmark::Shutdown();
    return 0;
}
