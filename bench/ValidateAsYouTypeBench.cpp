// Validate-as-you-type over an editor's live text. Counters:
//   settle_to_ready_vs_xmllint: from the end of the 500 ms settle (the run's
//     begin) to the result handled on the UI thread, for a 1 MB document with
//     its XML Schema, over `xmllint --noout --schema` of the same text
//     (goal <= 1.5; medians of rounds);
//   lines_read_after_edit: lines a run over a 50 MB document still reads
//     after the text changed under it (goal <= 10,000: one block);
//   stop_wait_vs_cp_fsync/<percent>: what the UI thread waits for a stop and
//     the runner's release (as a save or a page change asks) while a run
//     over a 100 MB document whose DTD declares no element (every element
//     an error) has read <percent> of the text, over `cp` + `sync` of the
//     same file (the save's own floor; goal <= 0.5, so the save stays within
//     1.5x of it);
//   check_cpu_vs_xmllint_stream/<document>: the processor time of this
//     whole process (every thread) over one check of a 100 MB document after
//     an edit, from the settle's end to the result handled, over the whole
//     process of `xmllint --noout --valid --stream` on the same file, its
//     messages thrown away (goal <= 1.0), for three documents: every_error
//     (the DTD above, 4 million errors), valid (a DTD that declares every
//     element and attribute) and no_dtd (no DTD nor schema: checked for
//     well-formedness alone), and two more valid ones of other shapes:
//     docbook_like (a nested book of short elements) and records (flat data
//     records); the median of five pairs;
//     idle_cpu_per_second: what the process uses in the two seconds after
//     that result, with nothing typed (goal: 0);
//   check_peak_per_file_byte: what a whole check of that document adds to
//     the process's resident memory at its peak, over the file's size (the
//     editor's text model, which holds it, is apart: goal for both together
//     <= 2).
#include "BenchDocument.h"
#include "BenchGui.h"
#include "BenchMemory.h"

#include "DOM/MSXML/DOM.h"
#include "IO/RewindableInputSource_y.h"
#include "IO/URL_y.h"
#include "Sync/Runner30_y.h"
#include "Sync/ValidateRunner30Task_y.h"
#include "Text/MarkupMarkers_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/FiletypeDetector_y.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/Redirector_y.h"
#include "XML/XMLErrs_y.h"
#include "XML/XMLInputData_y.h"
#include "XMLProcessor/JavaXMLProcessor_y.h"
#include "XMLProcessor/Java_y.h"
#include "XMLProcessor/ProcessorOptions_y.h"
#include "XMLProcessor/XMLErr_y.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

std::map<std::string, double> GRatios;

using TyClock = std::chrono::steady_clock;

const char *const cSchema =
    "<?xml version='1.0'?>\n"
    "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:example:catalog' "
    "xmlns='urn:example:catalog' elementFormDefault='qualified'>\n"
    "<xs:element name='catalog'><xs:complexType><xs:sequence>\n"
    "<xs:element name='item' maxOccurs='unbounded'><xs:complexType><xs:sequence>\n"
    "<xs:element name='title' type='xs:string'/>\n"
    "<xs:element name='description'><xs:complexType mixed='true'><xs:sequence>"
    "<xs:element name='em' type='xs:string'/></xs:sequence></xs:complexType></xs:element>\n"
    "<xs:element name='data' type='xs:string'/>\n"
    "<xs:any namespace='urn:example:extra' processContents='skip'/>\n"
    "<xs:element name='empty'><xs:complexType><xs:attribute name='flag' type='xs:string'/>"
    "</xs:complexType></xs:element>\n"
    "</xs:sequence><xs:attribute name='id' type='xs:ID'/><xs:attribute name='price' type='xs:decimal'/>"
    "<xs:anyAttribute namespace='urn:example:extra' processContents='skip'/></xs:complexType></xs:element>\n"
    "</xs:sequence></xs:complexType></xs:element>\n"
    "</xs:schema>\n";

// The generated catalogue of MinBytes, naming the schema beside it, or,
// given a document type declaration, with that one instead.
std::string BoundDocument(long MinBytes, const std::string &Doctype = {}) {
    std::string text = benchdoc::Document(MinBytes);
    if (!Doctype.empty())
        return text.insert(text.find('\n') + 1, Doctype);
    const std::string root = "<catalog ";
    text.insert(text.find(root) + root.size(), "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                               "xsi:schemaLocation=\"urn:example:catalog catalog.xsd\" ");
    return text;
}

bool WriteFile(const QString &Path, const std::string &Text) {
    QFile file(Path);
    return file.open(QIODevice::WriteOnly) && file.write(Text.data(), qint64(Text.size())) == qint64(Text.size());
}

// Counts the lines a processor has been given.
class CyCountingStream : public CyObject, public virtual IyRewindableInputStream {
public:
    CyCountingStream(const Ref<IyRewindableInputStream> &Inner, std::atomic<Int64> &Lines)
        : _Inner(Inner), _Lines(Lines) {}
    Int64 Read(void *P, Int64 Count) override {
        const Int64 n = _Inner->Read(P, Count);
        const char *p = static_cast<const char *>(P);
        _Lines += std::count(p, p + std::max<Int64>(n, 0), '\n');
        return n;
    }
    void Rewind() override { _Inner->Rewind(); }

private:
    Ref<IyRewindableInputStream> _Inner;
    std::atomic<Int64> &_Lines;
};

// An editor with a bound document of MinBytes, served to the processors
// from its live text (as while validate-as-you-type holds its focus).
struct TyPage {
    explicit TyPage(long MinBytes, const std::string &Doctype = {}, bool CountLines = true)
        : TyPage(BoundDocument(MinBytes, Doctype), CountLines) {}
    // A page of this whole text. Lines are counted as the processors read
    // them only where a benchmark asks: the program counts none, and the
    // counting costs a few percent of a check.
    explicit TyPage(std::string Whole, bool CountLines = true) {
        InstallFiletypeTextHooks();
        InstallRedirectorAsMSXMLURLOpener();
        Text = std::move(Whole);
        Path = Dir.filePath(QStringLiteral("catalog.xml"));
        Schema = Dir.filePath(QStringLiteral("catalog.xsd"));
        WriteFile(Path, Text);
        WriteFile(Schema, cSchema);
        URL = New<CyURL>(QUrl::fromLocalFile(Path).toString());
        Editor = new TxEditor(nullptr);
        Editor->resize(800, 600);
        if (!Editor->LoadText(URL, true, QString::fromStdString(Text)))
            std::fprintf(stderr, "cannot load the document\n");
        // The file type as opening the file finds it: bound to its schema.
        Editor->getMarkupDocument()->setFiletype(
            CyFiletypeDetector::DetectInEncodedFull(New<CyRewindableInputSource>(URL)));
        Editor->EnterLockFocus();
        TxEditor *editor = Editor;
        const Ref<IyURL> url = URL;
        std::atomic<Int64> *lines = CountLines ? &Lines : nullptr;
        SetRedirectorEditorSource([editor, url, lines](const Ref<IyURL> &Asked, bool, Ref<IyXMLInputData> &Data) {
            if (!Asked->IsSameAsObject(url))
                return false;
            const Ref<IyXMLInputData> live = editor->CreateXMLInputData();
            Data = lines ? New<CyXMLInputDataFromRewindableInputStream>(
                               live->getFiletype(), New<CyCountingStream>(live->OpenRewindableInputStream(), *lines))
                         : live;
            return true;
        });
        Redirector()->RemoveFromCache(URL);
    }
    ~TyPage() {
        SetRedirectorEditorSource(nullptr);
        Editor->LeaveLockFocus();
        delete Editor;
    }
    QTemporaryDir Dir;
    std::string Text;
    QString Path, Schema;
    Ref<IyURL> URL;
    TxEditor *Editor = nullptr;
    std::atomic<Int64> Lines{0};
};

// The task with the time its run began: the end of the settle.
class CyTimedTask : public CyObject, public virtual IyRunner30Task {
public:
    explicit CyTimedTask(const Ref<IyRunner30Task> &Inner) : _Inner(Inner) {}
    void CalcData(Ref<IyRunner30TaskData> &Data) override {
        Begin = TyClock::now().time_since_epoch().count();
        _Inner->CalcData(Data);
        ++Done;
    }
    std::atomic<TyClock::rep> Begin{0};
    std::atomic<int> Done{0};

private:
    Ref<IyRunner30Task> _Inner;
};

class CyTimedFeedback : public CyObject, public virtual IyRunner30TaskFeedback {
public:
    void Start() override {}
    void Ready(bool Display) override {
        End = TyClock::now().time_since_epoch().count();
        Displayed = Display;
        ++Count;
    }
    TyClock::rep End = 0;
    bool Displayed = false;
    int Count = 0;
};

// Sleeps until an event comes (the run's result is one): a loop that polls
// would take a core from the run it waits for.
void WaitForReady(CyTimedFeedback &Feedback, int Count) {
    while (Feedback.Count < Count)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

double SecondsBetween(TyClock::rep From, TyClock::rep To) {
    return std::chrono::duration<double>(TyClock::duration(To - From)).count();
}

void BM_SettleToReady(benchmark::State &State) {
    TyPage page(1000L * 1000);
    const Ref<CyTimedTask> task = New<CyTimedTask>(New<CyValidateRunner30Task>(page.Editor, nullptr, nullptr));
    const Ref<CyTimedFeedback> feedback = New<CyTimedFeedback>();
    Ref<IyRunner30> runner = New<CyRunner30>(task, feedback);
    std::vector<double> runs;
    for (auto _ : State) {
        runner->Start();
        WaitForReady(*feedback, feedback->Count + 1);
        const double seconds = SecondsBetween(task->Begin, feedback->End);
        runs.push_back(seconds);
        State.SetIterationTime(seconds);
    }
    runner = nullptr;
    std::vector<double> lint;
    for (size_t i = 0; i < std::max<size_t>(3, runs.size()); ++i)
        lint.push_back(benchdoc::RunProcessSeconds(
            {"xmllint", "--noout", "--schema", page.Schema.toStdString(), page.Path.toStdString()}));
    const double ratio = Quantile(runs, 0.5) / Quantile(lint, 0.5);
    const Ref<IxMarkupMarkers> markers = page.Editor->getMarkupMarkers();
    const Ref<IyXMLErr> shown = markers->getCount() == 1 ? markers->getMarkersByIndex(1)->getXMLErr().as<IyXMLErr>()
                                                         : nullptr;
    if (!feedback->Displayed || !shown || !shown->getReason().endsWith(QStringLiteral(" is valid.")))
        State.SkipWithError("the document did not validate");
    State.counters["settle_to_ready_vs_xmllint"] = ratio;
    GRatios["settle_to_ready_vs_xmllint"] = ratio;
}
BENCHMARK(BM_SettleToReady)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_EditDuringRun(benchmark::State &State) {
    TyPage page(50L * 1000 * 1000);
    const Ref<CyTimedTask> task = New<CyTimedTask>(New<CyValidateRunner30Task>(page.Editor, nullptr, nullptr));
    const Ref<CyTimedFeedback> feedback = New<CyTimedFeedback>();
    Ref<IyRunner30> runner = New<CyRunner30>(task, feedback);
    Int64 after = 0;
    for (auto _ : State) {
        page.Lines = 0;
        const int done = task->Done;
        runner->Start();
        // Edit once the run is well into the text, as typing would: the
        // text changes, then the run is stopped and asked for again.
        while (page.Lines < 200000 && task->Done == done)
            std::this_thread::yield();
        page.Editor->ExecMoveSelectionTo(1, 1, 1, 1);
        page.Editor->ExecText(QStringLiteral(" "));
        const Int64 atEdit = page.Lines;
        runner->Stop();
        WaitForReady(*feedback, feedback->Count + 1);
        after = std::max(after, page.Lines - atEdit);
        if (feedback->Displayed)
            State.SkipWithError("the cancelled run was shown");
    }
    runner = nullptr;
    State.counters["lines_read_after_edit"] = double(after);
    GRatios["lines_read_after_edit"] = double(after);
}
BENCHMARK(BM_EditDuringRun)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_StopWait(benchmark::State &State) {
    TyPage page(100L * 1000 * 1000, "<!DOCTYPE catalog [<!ENTITY e \"e\">]>\n");
    const Int64 lines = std::count(page.Text.begin(), page.Text.end(), '\n');
    const Int64 target = lines * State.range(0) / 100;
    std::vector<double> waits;
    for (auto _ : State) {
        const Ref<CyTimedTask> task = New<CyTimedTask>(New<CyValidateRunner30Task>(page.Editor, nullptr, nullptr));
        const Ref<CyTimedFeedback> feedback = New<CyTimedFeedback>();
        Ref<IyRunner30> runner = New<CyRunner30>(task, feedback);
        page.Lines = 0;
        runner->Start();
        while (page.Lines < target && task->Done == 0)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        // On a busy machine the run may end before the stop comes.
        const bool ended = task->Done > 0;
        const double wait = Seconds([&] {
            runner->Stop();
            runner = nullptr;
        });
        waits.push_back(wait);
        State.SetIterationTime(wait);
        if (feedback->Displayed && !ended)
            State.SkipWithError("the stopped run was shown");
    }
    const std::string copy = page.Path.toStdString() + ".copy";
    std::vector<double> floor;
    for (int i = 0; i < 3; ++i)
        floor.push_back(benchdoc::RunProcessSeconds(
            {"sh", "-c", "cp \"$0\" \"$1\" && sync \"$1\"", page.Path.toStdString(), copy}));
    const double ratio = Quantile(waits, 0.5) / Quantile(floor, 0.5);
    const std::string name = "stop_wait_vs_cp_fsync/" + std::to_string(State.range(0));
    State.counters[name] = ratio;
    GRatios[name] = ratio;
}
BENCHMARK(BM_StopWait)->Arg(30)->Arg(90)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Arg 1: a document whose DTD declares only an entity; 0: one without a DTD,
// checked for well-formedness alone.
void BM_CheckedPeak(benchmark::State &State) {
    TyPage page(100L * 1000 * 1000, State.range(0) ? "<!DOCTYPE catalog [<!ENTITY e \"e\">]>\n" : "");
    double peak = 0;
    for (auto _ : State) {
        const Ref<CyTimedFeedback> feedback = New<CyTimedFeedback>();
        Ref<IyRunner30> runner = New<CyRunner30>(New<CyValidateRunner30Task>(page.Editor, nullptr, nullptr), feedback);
        ResetPeak();
        const int64_t before = ResidentBytes("VmRSS");
        runner->Start();
        WaitForReady(*feedback, 1);
        peak = double(ResidentBytes("VmHWM") - before) / double(page.Text.size());
        runner = nullptr;
        if (!feedback->Displayed)
            State.SkipWithError("the check was not shown");
    }
    State.counters["check_peak_per_file_byte"] = peak;
    GRatios[State.range(0) ? "check_peak_per_file_byte" : "wellformed_check_peak_per_file_byte"] = peak;
}
BENCHMARK(BM_CheckedPeak)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

double ProcessCPUSeconds(int Who) {
    rusage usage{};
    getrusage(Who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A DTD that declares every element and attribute of the generated
// catalogue, which then is valid.
const char *const cFullDoctype =
    "<!DOCTYPE catalog [\n"
    "<!ELEMENT catalog (item*)>\n"
    "<!ATTLIST catalog xmlns CDATA #FIXED 'urn:example:catalog' xmlns:x CDATA #FIXED 'urn:example:extra'>\n"
    "<!ELEMENT item (title, description, data, x:note, empty)>\n"
    "<!ATTLIST item id ID #REQUIRED x:kind CDATA #IMPLIED price CDATA #IMPLIED>\n"
    "<!ELEMENT title (#PCDATA)>\n"
    "<!ELEMENT description (#PCDATA|em)*>\n"
    "<!ELEMENT em (#PCDATA)>\n"
    "<!ELEMENT data (#PCDATA)>\n"
    "<!ELEMENT x:note (#PCDATA)>\n"
    "<!ATTLIST x:note lang CDATA #IMPLIED status CDATA #IMPLIED>\n"
    "<!ELEMENT empty EMPTY>\n"
    "<!ATTLIST empty flag CDATA #IMPLIED>\n"
    "]>\n";

// Arg 0: the DTD declares only an entity (every element and attribute an
// error); 1: it declares them all (valid); 2: no DTD (well-formedness); 3: a
// valid DocBook-like book (nested, short elements, IDs and references,
// default attributes); 4: valid flat records of ordinary data markup. Our
// check and xmllint run in turn, five pairs; the counter is the median of
// the pairs' ratios.
void BM_CheckCPU(benchmark::State &State) {
    static const char *const cNames[] = {"every_error", "valid", "no_dtd", "docbook_like", "records"};
    const int kind = int(State.range(0));
    constexpr long cBytes = 100L * 1000 * 1000;
    // A comment in the DTD's place keeps the document bound to nothing:
    // without one it would name the schema beside it.
    TyPage page = kind == 3   ? TyPage(benchdoc::DocBookLikeDocument(cBytes), false)
                  : kind == 4 ? TyPage(benchdoc::RecordsDocument(cBytes), false)
                              : TyPage(cBytes,
                                       kind == 0   ? std::string("<!DOCTYPE catalog [<!ENTITY e \"e\">]>\n")
                                       : kind == 1 ? std::string(cFullDoctype)
                                                   : std::string("<!-- bound to no grammar -->\n"),
                                       false);
    std::vector<double> ours, peers, ratios;
    double idle = 0;
    for (auto _ : State) {
        for (int round = 0; round < 5; ++round) {
            const Ref<CyTimedFeedback> feedback = New<CyTimedFeedback>();
            Ref<IyRunner30> runner = New<CyRunner30>(New<CyValidateRunner30Task>(page.Editor, nullptr, nullptr),
                                                     feedback);
            const double before = ProcessCPUSeconds(RUSAGE_SELF);
            runner->Start();
            WaitForReady(*feedback, 1);
            ours.push_back(ProcessCPUSeconds(RUSAGE_SELF) - before);
            if (round == 0) {
                const double quiet = ProcessCPUSeconds(RUSAGE_SELF);
                // The event loop waits as the program's does, so only what
                // the program itself runs is counted.
                QEventLoop wait;
                QTimer::singleShot(2000, &wait, &QEventLoop::quit);
                wait.exec();
                idle = (ProcessCPUSeconds(RUSAGE_SELF) - quiet) / 2;
            }
            runner = nullptr;
            if (!feedback->Displayed)
                State.SkipWithError("the check was not shown");
            const double childBefore = ProcessCPUSeconds(RUSAGE_CHILDREN);
            benchdoc::RunProcessSeconds(
                {"sh", "-c", "xmllint --noout --valid --stream \"$0\" 2>/dev/null; exit 0", page.Path.toStdString()});
            peers.push_back(ProcessCPUSeconds(RUSAGE_CHILDREN) - childBefore);
            ratios.push_back(peers.back() > 0 ? ours.back() / peers.back() : -1);
        }
    }
    // What the check found: a hundred errors and how many more; valid; or
    // well-formed, with no grammar for its namespace.
    const Ref<IxMarkupMarkers> markers = page.Editor->getMarkupMarkers();
    const QString first = markers->getCount() > 0
                              ? markers->getMarkersByIndex(1)->getXMLErr().as<IyXMLErr>()->getReason()
                              : QString();
    if (kind == 0   ? markers->getCount() != 101
        : kind == 2 ? markers->getCount() != 1 || !first.contains(QStringLiteral("urn:example:catalog"))
                    : !first.endsWith(QStringLiteral(" is valid.")))
        State.SkipWithError(("the check found: " + first.toStdString()).c_str());
    const double ratio = Quantile(ratios, 0.5);
    State.counters["check_cpu_s"] = Quantile(ours, 0.5);
    State.counters["xmllint_stream_cpu_s"] = Quantile(peers, 0.5);
    State.counters["check_cpu_vs_xmllint_stream"] = ratio;
    State.counters["idle_cpu_per_second"] = idle;
    State.counters["markers"] = markers->getCount();
    GRatios[std::string("check_cpu_vs_xmllint_stream/") + cNames[kind]] = ratio;
    GRatios[std::string("idle_cpu_per_second/") + cNames[kind]] = idle;
}
BENCHMARK(BM_CheckCPU)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);

// The factory processor choices (libxml2 validates); the choosing names
// every processor, the Java host's too.
void Setup() {
    const QString bin = QCoreApplication::applicationDirPath();
    TyJavaStartup startup;
    startup.AppPathHome = bin;
    startup.AppPathJavaLib = bin + QStringLiteral("/JavaLib/");
    startup.Terminate = [](const QString &Reason, const QString &) {
        std::fprintf(stderr, "%s\n", Reason.toLocal8Bit().constData());
        ::_exit(3);
    };
    SetJavaStartup(startup);
    InitializeJavaProcessorHost();
    InitializeXMLErr();
    static Ref<IyDOMDocument> preferences = [] {
        QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/Settings/Preferences.xml"));
        file.open(QIODevice::ReadOnly);
        const Ref<IyDOMDocument> document = CreateDOMDocument(true);
        document->loadXML(QString::fromUtf8(file.readAll()));
        document->setProperty(QStringLiteral("SelectionNamespaces"),
                              QStringLiteral("xmlns:TN='http://tarnwick.example/settings/Preferences'"));
        return document;
    }();
    SetPreferencesProvider([](const QString &XPath) { return preferences->selectSingleNode(XPath); });
}

} // namespace

int main(int argc, char **argv) { return RunGuiBenchmarks(argc, argv, &Setup, GRatios); }
