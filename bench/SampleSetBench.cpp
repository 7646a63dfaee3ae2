// Samples of the sample set (Tests/Data/Samples/set, written by
// make_set.py) as the Generate Sample XML dialog makes them on OK, with its
// default options: the time per sample, and the share that xmllint --noout
// --schema (or --relaxng, and jing where installed, or --dtdvalid) finds
// valid against its schema. Against: xmllint validating the sample, its
// time taken from outside (counter x_xmllint: ours divided by xmllint's).
//
// Counters: schemas; valid, invalid and cannot (the sample says a value
// cannot be made, where no value satisfies the facets); share (valid over
// valid and invalid); ms_per_sample (the dialog's generation and the
// document filled from the template).
#include "Collections/Hooks_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Dialogs/SchemaKindOfURL_y.h"
#include "Windows/Dialogs/AssignSchemaDialog_xT.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/GenerateSampleXMLDialog_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/Redirector_y.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

double SampleSetSeconds(Clock::time_point Start) { return std::chrono::duration<double>(Clock::now() - Start).count(); }

void BM_SampleSet(benchmark::State &State) {
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/../../Tests/Data/Samples/set"));
    const QStringList names = folder.entryList(
        {QStringLiteral("*.xsd"), QStringLiteral("*.rng"), QStringLiteral("*.dtd")}, QDir::Files);
    if (names.isEmpty()) {
        State.SkipWithError("the sample set is missing (Tests/Data/Samples/make_set.py)");
        return;
    }
    InstallFiletypeTextHooks();
    InstallRedirectorAsMSXMLURLOpener();
    InstallFootprintFoldersHook();
    InstallSchemaKindOfURLHook();
    QTemporaryDir scratch;
    const QString samplePath = scratch.filePath(QStringLiteral("sample.xml"));
    double ours = 0, theirs = 0;
    int64_t samples = 0, valid = 0, invalid = 0, cannot = 0;
    for (auto _ : State) {
        for (const QString &name : names) {
            const QString path = folder.filePath(name);
            TyGenerateSampleXMLDialog *dialog = GetGenerateSampleXMLDialog(
                nullptr, nullptr, New<CyURL>(QUrl::fromLocalFile(path).toString()));
            dialog->ClearOptions();
            QString text;
            SetDialogAnswerHook([&](QObject &) {
                TComboBoxW *roots = dialog->getRootElementCB();
                for (int32_t i = 0; i < roots->getItemsCount(); ++i)
                    if (roots->getItems(i) == u"root")
                        roots->setItemIndex(i);
                const Clock::time_point start = Clock::now();
                dialog->RepeatRandomSeed();
                LoadTemplatePreview(dialog->getPreviewEditor(), dialog->getTemplateURL(), dialog->getParameters(false),
                                    false, dialog->getXMLFormattingOptions(), dialog->getXMLLayoutOptions(),
                                    QStringLiteral("Untitled"), false);
                text = dialog->getPreviewEditor()->getFullText();
                ours += SampleSetSeconds(start);
                return idOK;
            });
            dialog->ShowModal();
            ++samples;
            if (text.contains(u"CANNOT GENERATE SAMPLE VALUE") || text.contains(u"TOO COMPLEX") ||
                text.contains(u"Unsupported syntax in pattern")) {
                ++cannot;
                continue;
            }
            QFile file(samplePath);
            file.open(QIODevice::WriteOnly | QIODevice::Truncate);
            file.write(text.toUtf8());
            file.close();
            QProcess xmllint;
            const Clock::time_point start = Clock::now();
            xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"),
                                                      path.endsWith(u".rng")   ? QStringLiteral("--relaxng")
                                                      : path.endsWith(u".dtd") ? QStringLiteral("--dtdvalid")
                                                                               : QStringLiteral("--schema"),
                                                      path, samplePath});
            xmllint.waitForFinished(-1);
            theirs += SampleSetSeconds(start);
            bool accepted = xmllint.exitStatus() == QProcess::NormalExit && xmllint.exitCode() == 0;
            // A RELAX NG sample is valid when jing takes it too (where jing is installed).
            if (accepted && path.endsWith(u".rng") && !QStandardPaths::findExecutable(u"jing"_qs).isEmpty()) {
                QProcess jing;
                jing.start(QStringLiteral("jing"), {path, samplePath});
                jing.waitForFinished(-1);
                accepted = jing.exitStatus() == QProcess::NormalExit && jing.exitCode() == 0;
            }
            ++(accepted ? valid : invalid);
        }
    }
    SetDialogAnswerHook(nullptr);
    UninstallSchemaKindOfURLHook();
    UninstallFootprintFoldersHook();
    UninstallRedirectorAsMSXMLURLOpener();
    UninstallFiletypeTextHooks();
    const double runs = double(State.iterations());
    State.counters["schemas"] = double(names.size());
    State.counters["valid"] = double(valid) / runs;
    State.counters["invalid"] = double(invalid) / runs;
    State.counters["cannot"] = double(cannot) / runs;
    State.counters["share"] = valid + invalid ? double(valid) / double(valid + invalid) : 0;
    State.counters["ms_per_sample"] = 1000 * ours / double(samples);
    State.counters["xmllint_ms"] = 1000 * theirs / double(valid + invalid);
    State.counters["x_xmllint"] = ours / double(samples) / (theirs / double(valid + invalid));
}
BENCHMARK(BM_SampleSet)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Grammars and the dialog's state go to a scratch per-user folder.
    QTemporaryDir data;
    ::setenv("XDG_DATA_HOME", QFile::encodeName(data.path()).constData(), 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
