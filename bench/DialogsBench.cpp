// The dialogs against the work they drive. Counters (medians of rounds taken
// in turns, with quartiles beside them):
//   replace_in_all_vs_direct: replacing a word in 20 open documents of 5 MB
//     through the replace-in-all-documents dialog over 20 direct ReplaceAll
//     calls of the same editors (goal <= 1.1);
//   replace_in_all_vs_sed: the same dialog over `sed -i` replacing the word in
//     20 files of 5 MB holding the same text (goal <= 2).
// Further cases of other dialogs join this binary as DialogsBench_*.cpp.
#include "BenchGui.h"

#include "../Tests/Support/FilesNil.h"

#include "Text/EuroReplacer11_xI.h"
#include "Windows/BoundViews/ComboBoxView_y.h"
#include "Windows/Dialogs/SearchReplaceAllDialog_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/Editor_xT_Search.h"
#include "Windows/Views/QualityBar_xT.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

constexpr int cDocuments = 20;
// The cast comes before the shift, so the size is computed as qsizetype: 5 << 20 = 5,242,880
// bytes. It is a lower bound, since the text is filled up with whole lines.
constexpr qsizetype cDocumentBytes = qsizetype(5) << 20;

// The document as the command layer forwards to its editor.
class TyReplaceBenchFile : public TxFileNil {
public:
    // The editor is borrowed: TyReplaceBenchFiles::Editors owns it, so a wrapper must not be used
    // once that vector is cleared.
    explicit TyReplaceBenchFile(TxEditor *Editor) : _Editor(Editor) {}
    TxEditor *getEditor() override { return _Editor; }
    bool getIsReadOnly() override { return _Editor->getIsReadOnly(); }
    bool CanReplaceAll(const QString &What, const QString &) override { return !What.isEmpty(); }
    // Turns the three flags into the editor's option set. With all of them false the set is empty,
    // which is what the direct case passes as {}.
    bool ReplaceAll(const QString &What, const QString &With, bool Case, bool RegExpr, bool Whole,
                    TxEditorReplaceReport &Report) override {
        TxEuroReplacerOptions options;
        if (Case)
            options += TxEuroReplacerOption::eurCaseSensitive;
        if (RegExpr)
            options += TxEuroReplacerOption::eurRegExpr;
        if (Whole)
            options += TxEuroReplacerOption::eurWholeWordOnly;
        return _Editor->ReplaceAll(What, With, options, Report);
    }

private:
    TxEditor *_Editor;
};

class TyReplaceBenchFiles : public TxTestFilesNil {
public:
    int32_t getCount() override { return int32_t(Editors.size()); }
    // Index counts from 1, so getFiles(1) wraps Editors[0] and the valid range is 1 to getCount().
    // Each call makes a new wrapper; two calls for one index share the editor but not the object.
    Ref<IxFile> getFiles(int32_t Index) override { return New<TyReplaceBenchFile>(Editors[size_t(Index - 1)].get()); }
    Ref<IxFile> getActive() override { return getFiles(1); }
    bool CanReplaceTextInOpenDocuments() override { return !Editors.empty(); }
    std::vector<std::unique_ptr<TxEditor>> Editors;
};

struct TyReplaceBench {
    QTemporaryDir Dir;
    QString Text;
    QByteArray Bytes;
    QStringList Paths;
    Ref<TyReplaceBenchFiles> Files = New<TyReplaceBenchFiles>();
    std::unique_ptr<TxSearchReplaceAllDialog> Dialog;
};

// Built at the first call, which main makes through PrepareReplaceBench once the QApplication
// exists. Being static, it outlives that application, so main empties the widgets out of it by
// hand.
TyReplaceBench &ReplaceBench() {
    static TyReplaceBench bench;
    return bench;
}

// To be called once: a second call would append another 20 editors and paths.
void PrepareReplaceBench() {
    TyReplaceBench &b = ReplaceBench();
    const QByteArray line = "  <item kind=\"alpha\">alpha beta gamma delta</item>\n";
    // Room for one extra line, because the loop stops only after passing the limit. A line has 51
    // bytes, so 102,802 lines give 5,242,902 bytes.
    b.Bytes.reserve(cDocumentBytes + line.size());
    while (b.Bytes.size() < cDocumentBytes)
        b.Bytes += line;
    // The line is plain ASCII, so the editors and the files on disk hold the same characters.
    b.Text = QString::fromLatin1(b.Bytes);
    for (int i = 0; i < cDocuments; ++i) {
        b.Files->Editors.push_back(std::make_unique<TxEditor>());
        b.Paths << b.Dir.filePath(QStringLiteral("doc%1.xml").arg(i));
    }
    // The dialog is given no documents directly; this registration is the only place where they
    // are handed over.
    SetFiles(b.Files);
    b.Dialog = std::make_unique<TxSearchReplaceAllDialog>();
    // The same pair of words is spelled out again in the direct case and in the sed script; all
    // three must change together or the ratios compare different work.
    b.Dialog->getFindWhat()->setCurrentText(QStringLiteral("alpha"));
    b.Dialog->getReplaceWith()->setCurrentText(QStringLiteral("omega"));
}

// Every document holds the text again (and no undo of the last round).
void ReloadDocuments() {
    for (const auto &editor : ReplaceBench().Files->Editors)
        editor->LoadText(ReplaceBench().Text);
}

void WriteFiles() {
    for (const QString &path : ReplaceBench().Paths) {
        // Truncating puts back the text that sed changed in the round before. Each file is closed
        // at the end of its loop step, so everything is written before sed starts.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(ReplaceBench().Bytes) < 0)
            std::abort();
    }
}

// Times are in seconds, one entry per round, and the same index in all three vectors means the
// same round.
struct TyTurnTimes {
    std::vector<double> Ours, Reference, Ratios;
};

// Ours and the reference in turns that swap every round, each after its own
// untimed preparation, so that a busy moment of the shared machine hits both
// alike; the counters are the medians and quartiles of the rounds.
void CompareReplaceInTurns(benchmark::State &State, const std::string &Counter, const std::function<void()> &Ready,
                           const std::function<void()> &Ours, const std::function<void()> &ReferenceReady,
                           const std::function<void()> &Reference) {
    TyTurnTimes times;
    bool oursFirst = true;
    // Only Work falls between the start and the reading of the timer; Prepare has finished by
    // then.
    const auto time = [](const std::function<void()> &Prepare, const std::function<void()> &Work) {
        Prepare();
        QElapsedTimer timer;
        timer.start();
        Work();
        return double(timer.nsecsElapsed()) / 1e9;
    };
    for (auto _ : State) {
        double ours = 0, reference = 0;
        if (oursFirst)
            ours = time(Ready, Ours);
        reference = time(ReferenceReady, Reference);
        if (!oursFirst)
            ours = time(Ready, Ours);
        oursFirst = !oursFirst;
        times.Ours.push_back(ours);
        times.Reference.push_back(reference);
        // Divided within the round, so the counter is the median of the ratios and not the ratio
        // of the two medians.
        times.Ratios.push_back(ours / reference);
        State.SetIterationTime(ours);
    }
    // Takes a copy, so sorting leaves the rounds in order. Interpolates between neighbours: for 10
    // values and Q = 0.25, at is 2.25, a quarter of the way from Values[2] to Values[3]. Values
    // must not be empty.
    const auto quantile = [](std::vector<double> Values, double Q) {
        std::sort(Values.begin(), Values.end());
        const double at = Q * double(Values.size() - 1);
        const size_t low = size_t(at);
        const size_t high = std::min(low + 1, Values.size() - 1);
        return Values[low] + (Values[high] - Values[low]) * (at - double(low));
    };
    State.counters[Counter] = quantile(times.Ratios, 0.5);
    State.counters[Counter + "_q1"] = quantile(times.Ratios, 0.25);
    State.counters[Counter + "_q3"] = quantile(times.Ratios, 0.75);
    State.counters["ours_ms"] = quantile(times.Ours, 0.5) * 1000;
    State.counters["reference_ms"] = quantile(times.Reference, 0.5) * 1000;
}

void ReplaceInAllThroughTheDialog(benchmark::State &State) {
    ReplaceBench().Dialog->ReplaceAllExecute();
    if (ReplaceBench().Dialog->getQualityBar()->getSeverity() != TxQualityBarSeverity::sevSuccess)
        State.SkipWithError("the dialog replaced nothing");
}

// Both sides edit the same editors, so both need the reload: after either one no "alpha" is left
// to replace.
void BM_ReplaceInAllOpenDocuments_vs_Direct(benchmark::State &State) {
    const auto direct = [] {
        for (const auto &editor : ReplaceBench().Files->Editors) {
            TxEditorReplaceReport report;
            editor->ReplaceAll(QStringLiteral("alpha"), QStringLiteral("omega"), {}, report);
        }
    };
    CompareReplaceInTurns(
        State, "replace_in_all_vs_direct", ReloadDocuments, [&State] { ReplaceInAllThroughTheDialog(State); },
        ReloadDocuments, direct);
}
// Manual time makes the reported time that of the dialog alone, as set by SetIterationTime. With
// an even number of rounds each side goes first equally often.
BENCHMARK(BM_ReplaceInAllOpenDocuments_vs_Direct)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_ReplaceInAllOpenDocuments_vs_Sed(benchmark::State &State) {
    const auto sed = [&State] {
        QProcess process;
        // One process handles all 20 files, and its start counts in the time. The g flag matters
        // because every line holds the word twice.
        process.start(QStringLiteral("sed"),
                      QStringList{QStringLiteral("-i"), QStringLiteral("s/alpha/omega/g")} + ReplaceBench().Paths);
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            State.SkipWithError("sed failed");
    };
    CompareReplaceInTurns(
        State, "replace_in_all_vs_sed", ReloadDocuments, [&State] { ReplaceInAllThroughTheDialog(State); }, WriteFiles,
        sed);
}
BENCHMARK(BM_ReplaceInAllOpenDocuments_vs_Sed)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The dialog's histories go to a scratch per-user folder, never the real
    // home's.
    QTemporaryDir data;
    ::setenv("XDG_DATA_HOME", QFile::encodeName(data.path()).constData(), 1);
    // Created after both variables are set, and after the scratch folder, so that the folder is
    // removed only once the application is gone.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    PrepareReplaceBench();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Widgets must go before the QApplication does. The editors come last, when neither the dialog
    // nor the registration can reach them through a wrapper.
    ReplaceBench().Dialog.reset();
    SetFiles(nullptr);
    ReplaceBench().Files->Editors.clear();
    return 0;
}
