// Binding costs against their plain peers, in one run: one write through a
// model watched by 200 edit views against setting 200 QLineEdits, and a
// dialog's snapshot and restore of a 5,000-row settings node against two
// deep libxml2 copies of it.
#include "BenchGui.h"

#include "DOM/MSXML/DOM.h"
#include "Windows/BoundViews/EditView_y.h"
#include "Windows/ModelView/Model_y.h"

#include <QLineEdit>
#include <QWidget>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

namespace {

// A root model over a document of the benchmark's own.
class TyBenchDocumentModel : public TyModel {
public:
    explicit TyBenchDocumentModel(const QString &XML) {
        _Document = CreateDOMDocument(false);
        _Document->loadXML(XML);
        SetMV(New<CyComponentMV<TyBenchDocumentModel>>(this));
    }
    ~TyBenchDocumentModel() override { DetachMV(); }
    Ref<IyDOMNode> getXMLData() override { return SelectBelow(_Document->getDocumentElement(), getXPath()); }

private:
    Ref<IyDOMDocument> _Document;
};

QString Rows5000() {
    QString xml = QStringLiteral("<servers>");
    for (int i = 0; i < 5000; ++i)
        xml += QStringLiteral("<server><path_or_url>ftp://host%1/dir</path_or_url><user_name>user%1</user_name>"
                              "<passive>true</passive></server>")
                   .arg(i);
    return xml + QStringLiteral("</servers>");
}

void BM_WriteWatchedBy200EditViews(benchmark::State &State) {
    TyBenchDocumentModel model(QStringLiteral("<s><name>start</name></s>"));
    QWidget form;
    std::vector<std::unique_ptr<TyEditView>> views;
    for (int i = 0; i < 200; ++i) {
        views.push_back(std::make_unique<TyEditView>(&form));
        views.back()->setModel(&model);
        views.back()->setXPath(QStringLiteral("name"));
    }
    const Ref<IyMV> node = views.front()->GetAsMV();
    int n = 0;
    for (auto _ : State)
        node->getAsAtom()->setValue(QString::number(++n));
    if (views.back()->getCurrentText() != QString::number(n))
        State.SkipWithError("a view missed the write");
}

void BM_Set200QLineEdits(benchmark::State &State) {
    QWidget form;
    std::vector<QLineEdit *> edits;
    for (int i = 0; i < 200; ++i)
        edits.push_back(new QLineEdit(&form));
    int n = 0;
    for (auto _ : State) {
        const QString text = QString::number(++n);
        for (QLineEdit *edit : edits)
            if (edit->text() != text)
                edit->setText(text);
    }
}

void BM_BlockAndRestore5000Rows(benchmark::State &State) {
    TyBenchDocumentModel model(Rows5000());
    const Ref<IyMV> node = model.GetAsMV();
    for (auto _ : State) {
        node->StartBlock();
        node->EndBlock(true);
    }
}

void BM_TwoDeepCopies5000Rows(benchmark::State &State) {
    const QByteArray xml = Rows5000().toUtf8();
    xmlDocPtr document = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, 0);
    xmlNodePtr root = xmlDocGetRootElement(document);
    for (auto _ : State) {
        for (int i = 0; i < 2; ++i) {
            xmlNodePtr copy = xmlCopyNode(root, 1);
            benchmark::DoNotOptimize(copy);
            xmlFreeNode(copy);
        }
    }
    xmlFreeDoc(document);
}

BENCHMARK(BM_WriteWatchedBy200EditViews)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Set200QLineEdits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlockAndRestore5000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoDeepCopies5000Rows)->Unit(benchmark::kMillisecond);

class TyBindingRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &Reports) override {
        for (const Run &Report : Reports)
            if (Report.iterations > 0 && Report.run_type == Run::RT_Iteration)
                Times[Report.benchmark_name()] = Report.real_accumulated_time / double(Report.iterations);
        ConsoleReporter::ReportRuns(Reports);
    }
    std::map<std::string, double> Times;
};

} // namespace

int main(int argc, char **argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication Application(argc, argv);
    benchmark::Initialize(&argc, argv);
    TyBindingRatioReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    const auto Time = [&](const char *Name) {
        const auto Found = Reporter.Times.find(Name);
        return Found == Reporter.Times.end() ? 0.0 : Found->second;
    };
    const double Write = Time("BM_WriteWatchedBy200EditViews"), Edits = Time("BM_Set200QLineEdits");
    const double Block = Time("BM_BlockAndRestore5000Rows"), Copies = Time("BM_TwoDeepCopies5000Rows");
    if (Write > 0 && Edits > 0)
        std::printf("write watched by 200 edit views / 200 QLineEdits set: %.2f (goal: at most 3)\n", Write / Edits);
    if (Block > 0 && Copies > 0)
        std::printf("block and restore of 5,000 rows / two deep copies: %.2f (goal: at most 2)\n", Block / Copies);
    benchmark::Shutdown();
    return 0;
}
