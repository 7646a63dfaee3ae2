// One pass of the view synchronisation against the same work done by
// Saxon-HE through s9api in a harness class, in one JVM, over a 1 MB
// generated document in an editor. Counters:
//   sync_pass_time_vs_s9api: collect from the editor's control, the
//     outline's tree and "//*" in the XPath field (CySyncThreadXMLProcessor),
//     over building the same Saxon tree and evaluating "//*" with s9api
//     (goal <= 1.5; medians of rounds taken in turns, with quartiles);
//   xpath_tree_builds_in_ten_passes: ten passes over an unchanged text, the
//     XPath edited between them, parse the text into the XPath's tree this
//     many times (goal 1).
#include "BenchDocument.h"
#include "BenchJava.h"

#include "IO/Encoding_y.h"
#include "IO/URL_y.h"
#include "Sync/EditorSyncControl_y.h"
#include "Sync/SyncThreadXMLProcessor_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/FiletypeDetector_y.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/Filetype_y.h"
#include "XMLProcessor/JavaXPathProcessor_y.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

namespace {

struct TyBench {
    QTemporaryDir Dir;
    QString Path;
    std::unique_ptr<TxEditor> Editor;
    Ref<IySyncControl> EditorControl;
    Ref<IyJavaClass> Harness;
    std::map<std::string, double> Figures;
};

TyBench &Bench() {
    static TyBench bench;
    return bench;
}

// The XPath field's control: shown, out of date, with a given XPath.
class TyXPathField : public CySyncControlNIL {
public:
    QString getXPath2() override { return XPath; }
    QString XPath = QStringLiteral("//*");
};

void Prepare() {
    TyBench &b = Bench();
    StartJavaForBench();
    b.Harness = DefineBenchHarness("JavaXSLTBenchHarness");
    const std::string text = benchdoc::Document(1 << 20);
    b.Path = b.Dir.filePath(QStringLiteral("doc.xml"));
    QFile file(b.Path);
    file.open(QIODevice::WriteOnly);
    file.write(text.data(), qint64(text.size()));
    file.close();
    InstallFiletypeTextHooks();
    b.Editor = std::make_unique<TxEditor>();
    b.Editor->resize(800, 600);
    b.Editor->LoadText(QString::fromStdString(text));
    // The record the program would make for the file, with its footprint.
    b.Editor->getMarkupDocument()->setFiletype(
        CyFiletypeDetector::DetectInEncodedFull(New<CyURL>(QStringLiteral("file://") + b.Path)));
    b.EditorControl = New<CyEditorSyncControl>(b.Editor.get());
}

void BM_SyncPass(benchmark::State &State) {
    TyBench &b = Bench();
    const Ref<IySyncControl> field = New<TyXPathField>();
    const Ref<IyXPathProcessor> xpath = New<CySaxonHE12XPathProcessor>(QStringLiteral("3.1"));
    int32_t count = 0;
    const auto ours = [&] {
        // A new processor per pass: every pass parses, as after an edit.
        const Ref<CySyncThreadXMLProcessor> processor = New<CySyncThreadXMLProcessor>(xpath);
        processor->CollectData_SYNCHRONIZED(b.EditorControl, field, true, false, true);
        processor->ProcessData_IN_THREAD();
        if (!processor->getXMLDOMDocument() || !processor->getXPathXMLDOMXPathList())
            State.SkipWithError("the pass gave no result");
        else
            count = processor->getXPathXMLDOMXPathList()->getLength();
    };
    const auto direct = [&] {
        const Ref<IyJavaEnv> env = JavaEnv();
        const Ref<IyJavaString> path = env->StringToJavaString(b.Path);
        jvalue arg;
        arg.l = path->getID();
        const Ref<IyJavaObject> tree = env->CallStaticObjectMethodA(
            b.Harness, env->GetStaticMethodID(b.Harness, "build", "(Ljava/lang/String;)Ljava/lang/Object;"), &arg);
        const Ref<IyJavaString> expression = env->StringToJavaString(QStringLiteral("//*"));
        jvalue args[2];
        args[0].l = tree->getID();
        args[1].l = expression->getID();
        if (env->CallStaticIntMethodA(
                b.Harness, env->GetStaticMethodID(b.Harness, "count", "(Ljava/lang/Object;Ljava/lang/String;)I"),
                args) != count)
            State.SkipWithError("the counts differ");
    };
    CompareInTurns(State, "sync_pass_time_vs_s9api", 3, ours, direct);
    b.Figures["sync_pass_time_vs_s9api"] = State.counters["sync_pass_time_vs_s9api"];
}
BENCHMARK(BM_SyncPass)->Unit(benchmark::kMillisecond)->Iterations(11);

void BM_TenPassesOverUnchangedText(benchmark::State &State) {
    TyBench &b = Bench();
    const Ref<TyXPathField> field = New<TyXPathField>();
    int32_t builds = 0;
    for (auto _ : State) {
        const Ref<CySyncThreadXMLProcessor> processor = New<CySyncThreadXMLProcessor>(
            New<CySaxonHE12XPathProcessor>(QStringLiteral("3.1")));
        for (int i = 0; i < 10; ++i) {
            field->XPath = QStringLiteral("//*[%1]").arg(i + 1);
            processor->CollectData_SYNCHRONIZED(b.EditorControl, field, false, false, true);
            processor->ProcessData_IN_THREAD();
        }
        builds = processor->getXOMInputTreeParseCount();
    }
    State.counters["xpath_tree_builds_in_ten_passes"] = builds;
    b.Figures["xpath_tree_builds_in_ten_passes"] = builds;
}
BENCHMARK(BM_TenPassesOverUnchangedText)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    Prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto &[name, figure] : Bench().Figures)
        std::printf("%s: %.2f\n", name.c_str(), figure);
    benchmark::Shutdown();
    Bench().EditorControl = nullptr;
    Bench().Editor.reset();
    return 0;
}
