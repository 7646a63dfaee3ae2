// The explicit tools against the work they wrap. Counters (medians of rounds
// taken in turns, with quartiles and processor-time ratios beside them):
//   validate_tool_vs_validator: the validate-a-file tool on a 20 MB generated
//     document bound to an XML Schema over CyXMLValidator validating it alone
//     (goal <= 1.1);
//   validate_all_vs_validator: validating 100 small open documents with the
//     all-documents tool over 100 validator runs on the same inputs (goal <= 1.2);
//   output_write_vs_ofstream: a 20 MB transformation output written and
//     placed under its temporary name over writing the same bytes with
//     std::ofstream (goal <= 1.2).
#include "BenchJava.h"

#include "../Tests/Support/FilesNil.h"

#include "IO/Blob_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/RewindableInputSource_y.h"
#include "IO/URL_y.h"
#include "Sync/ToolResultWindows_y.h"
#include "Sync/ToolXSLTProcessorWrapperExtra_y.h"
#include "Sync/Tools_y.h"
#include "System/Folders_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Views/XMLErrorTreeView_y.h"
#include "XML/FiletypeDetector_y.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/Redirector_y.h"
#include "XMLProcessor/XMLErrCluster_y.h"
#include "XMLProcessor/XMLErr_y.h"
#include "XMLProcessor/XMLValidator_y.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <fstream>
#include <memory>
#include <vector>

namespace {

QString URLOf(const QString &Path) { return QUrl::fromLocalFile(Path).toString(); }

// Keeps just the number of lists in the last cluster opened, which the benchmarks compare with
// what they expect. The other overrides do nothing, so that no time for building or showing a tree
// enters the tool's side of the comparison.
class TyQuietTree : public TyXMLErrorTreeView {
public:
    void Open(const Ref<IyXMLErrCluster> &Cluster, bool) override { Count = Cluster->getCount(); }
    void Open(const Ref<IyXMLErrs> &, bool) override {}
    void Close() override {}
    void JumpToFirstError() override {}
    void SelectAll() override {}
    void CopyToClipboard() override {}
    bool CanCopyToClipboard() override { return false; }
    Ref<IyXMLErrCluster> getXMLErrCluster() const override { return nullptr; }
    int32_t Count = 0;
};

class TyQuietErrorsWindow : public IyToolsErrorsWindow {
public:
    void Show() override {}
    TyXMLErrorTreeView &getXMLErrorTreeView() override { return Tree; }
    QWidget *getPage1XMLErrorEditor() override { return &Page; }
    TyQuietTree Tree;
    QWidget Page;
};

class TyBenchFile : public TxFileNil {
public:
    TxEditor *getEditor() override { return Editor; }
    // A plain pointer that this class never deletes; Prepare sets it before the file joins Docs.
    TxEditor *Editor = nullptr;
};

class TyBenchFiles : public TxTestFilesNil {
public:
    int32_t getCount() override { return int32_t(Docs.size()); }
    // Index counts from 1: 1 gives Docs[0] and 100 gives Docs[99]. There is no range check, and 0
    // would turn into a huge size_t.
    Ref<IxFile> getFiles(int32_t Index) override { return Docs[size_t(Index - 1)]; }
    std::vector<Ref<TyBenchFile>> Docs;
};

struct TyBench {
    QTemporaryDir Dir;
    QString Document;
    std::vector<Ref<IyURL>> Small;
    Ref<TyBenchFiles> Files = New<TyBenchFiles>();
    QWidget Host;
    TyQuietErrorsWindow Errors;
    QByteArray Output;
};

TyBench &Bench() {
    // Built on the first call, not at program start, because its widgets may be constructed only
    // after the QApplication. The hooks reach the same object through this function, so they need
    // no captures.
    static TyBench bench;
    return bench;
}

// Runs once, before any benchmark, and builds all the inputs, so that their cost stays out of
// every measurement.
void Prepare() {
    TyBench &b = Bench();
    StartJavaForBench();
    InitializeXMLErr();
    InstallFiletypeTextHooks();
    InstallRedirectorAsMSXMLURLOpener();
    SetToolsResultWindows([] { return &Bench().Errors; }, [] { return nullptr; });

    // 20 << 20 is 20,971,520 bytes. This document is not added to Docs, so the editor source set
    // below answers false for it.
    b.Document = WriteItemsSchemaAndDocument(QDir(b.Dir.path()), qint64(20) << 20).second;

    // 100 small documents, open in editors the redirector serves.
    for (int i = 0; i < 100; ++i) {
        // The names run from small0.xml to small99.xml, but no such files are written: the text
        // exists only in the editors, and the URL is what ties a request to its editor.
        const Ref<IyURL> url = New<CyURL>(URLOf(b.Dir.filePath(QStringLiteral("small%1.xml").arg(i))));
        // Valid against their own DTD, so that every run passes.
        QString text = QStringLiteral("<!DOCTYPE items [<!ELEMENT items (x*)><!ATTLIST items n CDATA #IMPLIED>"
                                      "<!ELEMENT x (#PCDATA)><!ATTLIST x a CDATA #IMPLIED>]>\n"
                                      "<items n='%1'>\n")
                           .arg(i);
        // One arg call fills both places of %1, so row 7 reads a='7' and "text of item 7".
        for (int j = 0; j < 40; ++j)
            text += QStringLiteral("  <x a='%1'>text of item %1</x>\n").arg(j);
        text += QStringLiteral("</items>\n");
        const Ref<TyBenchFile> doc = New<TyBenchFile>();
        doc->Editor = new TxEditor(&b.Host);
        doc->Editor->LoadText(url, true, text);
        // The file type is detected from the same text encoded as UTF-8 and set by hand on the
        // document.
        doc->Editor->getMarkupDocument()->setFiletype(CyFiletypeDetector::DetectInEncodedFull(
            New<CyRewindableInputSource>(url, true, New<CyAnsiStringRewindableInputStream>(text.toUtf8()), QString())));
        // Docs and Small are filled together, so entry i of both is the same document and the two
        // sides of BM_ValidateAll work on equal inputs.
        b.Files->Docs.push_back(doc);
        b.Small.push_back(url);
    }
    // Searches the open documents for the asked URL and fills XMLInputData from the editor that
    // has it, with or without the content as asked. False means that no editor here holds the URL,
    // and XMLInputData is then left untouched.
    SetRedirectorEditorSource([](const Ref<IyURL> &Asked, bool WithoutContent, Ref<IyXMLInputData> &XMLInputData) {
        for (const Ref<TyBenchFile> &doc : Bench().Files->Docs)
            if (Asked->IsSameAsObject(doc->Editor->getURL())) {
                XMLInputData = WithoutContent ? doc->Editor->CreateXMLInputDataWithoutContent()
                                              : doc->Editor->CreateXMLInputData();
                return true;
            }
        return false;
    });
    SetFiles(b.Files);

    const QByteArray line = "<row><cell>an output line of the transformation</cell></row>\n";
    b.Output = "<rows>\n";
    while (b.Output.size() < (qsizetype(20) << 20))
        b.Output += line;
    b.Output += "</rows>\n";
}

void BM_ValidateTool(benchmark::State &State) {
    TyBench &b = Bench();
    const Ref<IyURL> url = New<CyURL>(URLOf(b.Document));
    const auto tool = [&] {
        Tools()->ValidateURL(url);
        if (b.Errors.Tree.Count != 1)
            State.SkipWithError("the tool did not show one list");
    };
    // The validator and the cluster are made anew in every round, so no errors or state carry over
    // from the one before.
    const auto alone = [&] {
        const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>();
        // An error stops the comparison, since the ratio is meant for complete runs over a valid
        // document.
        if (!New<CyXMLValidator>()->Validate(Redirector()->OpenAsXMLInputData(url), cluster))
            State.SkipWithError("the validator found errors");
    };
    CompareInTurns(State, "validate_tool_vs_validator", 1, tool, alone);
}
BENCHMARK(BM_ValidateTool)->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_ValidateAll(benchmark::State &State) {
    TyBench &b = Bench();
    const auto tool = [&] {
        Tools()->ValidateAllFiles();
        // One list is expected for each open document, so this number must change together with
        // the loop bound in Prepare.
        if (b.Errors.Tree.Count != 100)
            State.SkipWithError("the tool did not show 100 lists");
    };
    const auto alone = [&] {
        // One validator serves all 100 documents, so its construction is paid once per round,
        // while each document gets a fresh cluster.
        const Ref<IyXMLValidator> validator = New<CyXMLValidator>();
        for (const Ref<IyURL> &url : b.Small) {
            const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>();
            if (!validator->Validate(Redirector()->OpenAsXMLInputData(url), cluster))
                State.SkipWithError("the validator found errors");
        }
    };
    CompareInTurns(State, "validate_all_vs_validator", 2, tool, alone);
}
BENCHMARK(BM_ValidateAll)->Unit(benchmark::kMillisecond)->Iterations(31);

void BM_OutputWrite(benchmark::State &State) {
    TyBench &b = Bench();
    const QString reference = b.Dir.filePath(QStringLiteral("reference.xml"));
    // Both sides get the bytes in one write (the processor hands its result
    // over whole), into a file that replaces the previous round's, unsynced.
    const auto ours = [&] {
        QString url = URLOf(b.Dir.filePath(QStringLiteral("style.xsl")));
        // Local to the lambda, so whatever its destructor does belongs to the round, as the
        // closing of the ofstream does on the other side.
        TyTransformationOutput output(false, url);
        Ref<IyOutputStream> stream = output.OpenOutputStream();
        stream->Write(b.Output.constData(), b.Output.size());
        // The stream is given up before Commit, so the output is placed only after writing has
        // ended.
        ReleaseStream(stream);
        Ref<IyFiletype> filetype;
        output.Commit(QStringLiteral("xml"), url, filetype);
    };
    const auto plain = [&] {
        // There is no explicit close: the destructor flushes and closes the file at the end of the
        // lambda, still inside the round.
        std::ofstream file(reference.toStdString(), std::ios::binary | std::ios::trunc);
        file.write(b.Output.constData(), std::streamsize(b.Output.size()));
    };
    CompareInTurns(State, "output_write_vs_ofstream", 1, ours, plain);
}
BENCHMARK(BM_OutputWrite)->Unit(benchmark::kMillisecond)->Iterations(25);

} // namespace

int main(int argc, char **argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The outputs' temporary folder lies in the per-user data folder: a
    // scratch one, never the real home's.
    QTemporaryDir data;
    ::setenv("XDG_DATA_HOME", QFile::encodeName(data.path()).constData(), 1);
    // Created after the environment is set, because Qt picks its platform plugin during
    // construction. The scratch folder is declared earlier and so outlives the application.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Needs the application for its widgets, and the data folder variable must already point to
    // the scratch folder.
    Prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The hooks are cleared while the application and the shared bench still exist, so nothing
    // reaches the editors through them during shutdown.
    SetFiles(nullptr);
    SetRedirectorEditorSource(nullptr);
    SetToolsResultWindows(nullptr, nullptr);
    return 0;
}
