// The error tree of the result windows: 10,000 errors opened in the tree,
// whose rows ask for their markers in the document's editor, against making
// the same markers in the editor directly (goal: at most 1.2 times).
#include "BenchGui.h"

#include "IO/URL_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Views/XMLErrorTreeView_y.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XMLProcessor/XMLErrCluster_y.h"
#include "XMLProcessor/XMLErr_y.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr int cLists = 100, cErrorsPerList = 100;
const QString cViewSyncURL = QStringLiteral("file:///tmp/bench-errors.xml");

std::map<std::string, double> Ratios;
double DirectSeconds = 0;

std::unique_ptr<TxEditor> ErrorsEditor() {
    auto Editor = std::make_unique<TxEditor>();
    QString Text;
    for (int Line = 1; Line <= cLists * cErrorsPerList; ++Line)
        Text += QStringLiteral("  <item id=\"n%1\">text</item>\n").arg(Line);
    Editor->LoadText(Text);
    Editor->resize(800, 600);
    return Editor;
}

// One list per hundred lines, one error on each line.
Ref<IyXMLErrCluster> TenThousandErrors() {
    const Ref<IyXMLErrCluster> Cluster = New<CyXMLErrCluster>();
    for (int List = 0; List < cLists; ++List) {
        std::vector<Ref<IyXMLErr>> Errors;
        for (int i = 1; i <= cErrorsPerList; ++i)
            Errors.push_back(New<CyXMLErr>(New<CyXMLLocation>(cViewSyncURL, List * cErrorsPerList + i, 4),
                                           QStringLiteral("No declaration for element item"),
                                           TyXMLErrSeverity::errError));
        const Ref<IyXMLErrs> XMLErrs = New<CyXMLErrs>(Errors);
        XMLErrs->setDescription(QStringLiteral("part %1").arg(List));
        Cluster->Add(XMLErrs);
    }
    return Cluster;
}

void BM_MarkersDirectly(benchmark::State &State) {
    const std::unique_ptr<TxEditor> Editor = ErrorsEditor();
    const Ref<IyXMLErrCluster> Cluster = TenThousandErrors();
    for (auto _ : State) {
        const double Seconds_ = Seconds([&] {
            for (int32_t List = 0; List < Cluster->getCount(); ++List) {
                const Ref<IyXMLErrs> XMLErrs = Cluster->getXMLErrs(List);
                for (int32_t i = 0; i < XMLErrs->getCount(); ++i) {
                    const Ref<IyXMLErr> XMLErr = XMLErrs->getXMLErr(i);
                    Ref<IyGUID> Marker;
                    Editor->CreateMarker(XMLErr->getLocation(), true, XMLErr, Marker);
                }
            }
        });
        Editor->DestroyAllMarkers();
        State.SetIterationTime(Seconds_);
        DirectSeconds += Seconds_ / double(State.max_iterations);
    }
}
BENCHMARK(BM_MarkersDirectly)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

void BM_ErrorTreeOpen(benchmark::State &State) {
    const std::unique_ptr<TxEditor> Editor = ErrorsEditor();
    const Ref<IyXMLErrCluster> Cluster = TenThousandErrors();
    TyXMLErrorTreeViewW Tree;
    Tree.resize(800, 300);
    Tree.show();
    Settle();
    // The host's part as the windows do it, with the editor found at once.
    Tree.OnCreateMarker = [&Editor](TyXMLErrorTreeView *, const Ref<IyXMLErr> &XMLErr, Ref<IyGUID> &Marker,
                                    Ref<IyXMLErr> &) {
        Editor->CreateMarker(XMLErr->getLocation(), true, XMLErr, Marker);
    };
    Tree.OnDestroyAllMarkers = [&Editor](TyXMLErrorTreeView *, const QString &) { Editor->DestroyAllMarkers(); };
    double Mean = 0;
    int Rows = 0;
    for (auto _ : State) {
        const double Seconds_ = Seconds([&] { Tree.Open(Cluster, false); });
        Rows = 0;
        for (int List = 0; List < Tree.model()->rowCount(); ++List)
            Rows += Tree.model()->rowCount(Tree.model()->index(List, 0));
        Tree.Close();
        State.SetIterationTime(Seconds_);
        Mean += Seconds_ / double(State.max_iterations);
    }
    State.counters["error_rows"] = Rows;
    if (DirectSeconds > 0)
        Ratios["10,000 errors opened in the error tree / their markers made directly, means (goal: at most 1.2)"] =
            Mean / DirectSeconds;
}
BENCHMARK(BM_ErrorTreeOpen)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

} // namespace

int main(int argc, char **argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication Application(argc, argv);
    InstallFiletypeTextHooks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto &[Name, Ratio] : Ratios)
        std::printf("%s: %.2f\n", Name.c_str(), Ratio);
    benchmark::Shutdown();
    return 0;
}
