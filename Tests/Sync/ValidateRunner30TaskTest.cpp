// One validation run and its result: errors become markers (or go to the
// tree view), a valid document shows one success entry, a failed run shows
// as a fatal error, results of stopped or superseded runs are dropped, and a
// stylesheet module is validated as its queen with the scenario's parameters.
#include "SyncPage.h"

#include "IO/Streams_y.h"
#include "Services/XYZ30_y.h"
#include "Support/TestPaths.h"
#include "Sync/ValidateRunner30Task_y.h"
#include "XML/XMLInputData_y.h"
#include "XML/XMLLocation_y.h"
#include "XMLProcessor/XMLErrImprovers_y.h"
#include "XMLProcessor/XSLTFixtures.h"

#include <QFile>
#include <QRegularExpression>

namespace {

const QString cUndeclared = QStringLiteral("<note xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                           "xsi:noNamespaceSchemaLocation=\"note.xsd\">\n"
                                           "  <to>Ann</to>\n"
                                           "  <cc>Bob</cc>\n"
                                           "  <body>Hi</body>\n"
                                           "</note>\n");

// Runs the task on a registered runner thread, as the runner would.
Ref<CyValidateRunner30TaskData> RunTask(TyRunnerThread &Runner, const Ref<IyRunner30Task> &Task) {
    Ref<IyRunner30TaskData> data;
    EXPECT_EQ(Runner.Do([&] { Task->CalcData(data); }), "");
    return data.as<CyValidateRunner30TaskData>();
}

QString ReadDataFile(const QString &Name) {
    QFile file(TestDataPath("/Sync/") + Name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Name.toStdString();
    return QString::fromUtf8(file.readAll());
}

bool Ready(const Ref<IyRunner30TaskData> &Data) {
    bool display = false;
    Data->Ready(display);
    return display;
}

} // namespace

TEST(ValidateRunner30Task, AValidDocumentShowsOneSuccessEntryNamedByTheShortCaption) {
    TySyncPage page;
    TyTestErrorTreeView tree;
    TyJavaRunnerThread runner;
    const Ref<CyValidateRunner30TaskData> data = RunTask(
        runner, New<CyValidateRunner30Task>(page.Editor, page.ErrorBar, &tree));
    EXPECT_FALSE(data->getXMLErrCluster()) << Describe(data->getXMLErrCluster());
    EXPECT_TRUE(Ready(data));
    EXPECT_EQ(tree.Log, QStringList{QStringLiteral("open 1 jump")});
    const Ref<IyXMLErrs> list = tree.Last->getXMLErrs(0);
    EXPECT_EQ(list->getDescription(), page.Editor->getCaptionShortUSER());
    ASSERT_EQ(list->getCount(), 1);
    const Ref<IyXMLErr> ok = list->getXMLErr(0);
    EXPECT_EQ(ok->getSeverity(), TyXMLErrSeverity::errOk);
    EXPECT_EQ(ok->getReason(), page.Editor->getFiletypeRecord()->getDisplayNameNew() + QStringLiteral(" is valid."));
    EXPECT_EQ(ok->getLocation()->getURL(), page.URL->getToStr());
    EXPECT_EQ(ok->getLocation()->getLine(), -1);
    // The editor gets the entry as its marker; the bar shows it.
    EXPECT_EQ(page.Markers().size(), 1);
    EXPECT_EQ(page.ErrorBar->getMarkupMarkerReason(), ok->getReason());
}

TEST(ValidateRunner30Task, ErrorsBecomeMarkersWithoutATreeViewAndGoToTheTreeViewWithOne) {
    TySyncPage page(cUndeclared);
    TyJavaRunnerThread runner;
    const Ref<CyValidateRunner30TaskData> data = RunTask(
        runner, New<CyValidateRunner30Task>(page.Editor, page.ErrorBar, nullptr));
    ASSERT_TRUE(data->getXMLErrCluster());
    EXPECT_TRUE(Ready(data));
    const QStringList markers = page.Markers();
    ASSERT_EQ(markers.size(), 1) << markers.join(u'|').toStdString();
    EXPECT_TRUE(markers[0].startsWith(QStringLiteral("3:"))) << markers[0].toStdString();
    EXPECT_TRUE(markers[0].contains(QStringLiteral("cc"))) << markers[0].toStdString();
    page.Caret(4, 3);
    page.ErrorBar->Open(page.Editor);
    EXPECT_TRUE(page.ErrorBar->getMarkupMarkerReason().contains(QStringLiteral("cc")));

    // With a tree view the result goes there too; the editor keeps marking
    // its own check.
    TyTestErrorTreeView tree;
    page.Editor->DestroyAllMarkers();
    EXPECT_TRUE(Ready(RunTask(runner, New<CyValidateRunner30Task>(page.Editor, page.ErrorBar, &tree))));
    EXPECT_EQ(tree.Log, QStringList{QStringLiteral("open 1")});
    EXPECT_EQ(page.Markers(), markers);
}

// The Errors window shows the check as one types, then a failed run of
// another document (F9) in its place: the document's own marks stay and the
// bar shows what they say; the rows took the check's markers rather than
// laying second ones over them, and the next check still replaces them.
TEST(ValidateRunner30Task, AnotherRunsRowsReplacingTheChecksLeaveTheDocumentsOwnMarks) {
    TySyncPage page(cUndeclared);
    TyJavaRunnerThread runner;
    // The host as the Errors window's: rows mark the editor's text through the
    // improvers and take back only what they made.
    TyXMLErrorTreeViewW tree;
    const QString url = page.URL->getToStr();
    tree.OnCreateMarker = [&](TyXMLErrorTreeView *, const Ref<IyXMLErr> &XMLErr, Ref<IyGUID> &Marker,
                              Ref<IyXMLErr> &Improved) {
        Improved = XMLErr;
        if (XMLErr->getLocation()->getURL() != url)
            return;
        Improved = XMLErrImprovers()->Improve(page.Editor->getFiletypeRecord(),
                                              page.Editor->getTextList()->getTextItems(), XMLErr);
        page.Editor->CreateMarker(Improved->getLocation(), true, Improved, Marker);
    };
    tree.OnDestroyMarker = [&](TyXMLErrorTreeView *, const QString &URL, const Ref<IyGUID> &Marker) {
        if (URL == url)
            page.Editor->getEditorMarkers().DestroyMarker(Marker);
    };
    const Ref<IyRunner30Task> task = New<CyValidateRunner30Task>(page.Editor, page.ErrorBar, &tree);
    EXPECT_TRUE(Ready(RunTask(runner, task)));
    const QStringList own = page.Markers();
    ASSERT_EQ(own.size(), 1) << own.join(u'|').toStdString();
    EXPECT_TRUE(own[0].contains(QStringLiteral("cc"))) << own[0].toStdString();

    const Ref<IyXMLErr> failure = New<CyXMLErr>(New<CyXMLLocation>(QStringLiteral("file:///tmp/failing.xsl"), 4, 9),
                                                QStringLiteral("Failed to read input file"),
                                                TyXMLErrSeverity::errFatal);
    for (int run = 1; run <= 2; ++run) {
        tree.Open(New<CyXMLErrs>(std::vector<Ref<IyXMLErr>>{failure}), false);
        EXPECT_EQ(page.Markers(), own) << "run " << run;
    }
    page.Caret(4, 3);
    page.ErrorBar->Open(page.Editor);
    EXPECT_TRUE(page.ErrorBar->getMarkupMarkerReason().contains(QStringLiteral("cc")));

    // The error put right: its mark goes with the next check.
    page.Editor->getMarkupDocument()->setText(page.Editor->CreateMarkupPoint(1, 3),
                                              page.Editor->CreateMarkupPoint(1, 4), QString());
    EXPECT_TRUE(Ready(RunTask(runner, task)));
    const QStringList after = page.Markers();
    ASSERT_EQ(after.size(), 1) << after.join(u'|').toStdString();
    EXPECT_TRUE(after[0].endsWith(QStringLiteral(" is valid."))) << after[0].toStdString();
}

// Checking as one types gives the same result at most pauses: the markers
// shown stay (the error bar then has nothing to redo), a changed result
// changes them.
TEST(ValidateRunner30Task, AnEqualResultKeepsTheMarkersShown) {
    const struct {
        const char *What;
        QString Text;
    } cases[] = {{"valid", cValidNote}, {"an error", cUndeclared}};
    for (const auto &c : cases) {
        TySyncPage page(c.Text);
        TyJavaRunnerThread runner;
        const Ref<IyRunner30Task> task = New<CyValidateRunner30Task>(page.Editor, page.ErrorBar, nullptr);
        EXPECT_TRUE(Ready(RunTask(runner, task))) << c.What;
        const Ref<IxMarkupMarkers> all = page.Editor->getMarkupMarkers();
        ASSERT_EQ(all->getCount(), 1) << c.What;
        const Ref<IxMarkupMarker> shown = all->getMarkersByIndex(1);
        EXPECT_TRUE(Ready(RunTask(runner, task))) << c.What;
        ASSERT_EQ(all->getCount(), 1) << c.What;
        EXPECT_EQ(all->getMarkersByIndex(1).get(), shown.get()) << c.What;
    }
    // An error put right: the success entry takes the error's place.
    TySyncPage page(cUndeclared);
    TyJavaRunnerThread runner;
    const Ref<IyRunner30Task> task = New<CyValidateRunner30Task>(page.Editor, page.ErrorBar, nullptr);
    EXPECT_TRUE(Ready(RunTask(runner, task)));
    page.Editor->getMarkupDocument()->setText(page.Editor->CreateMarkupPoint(1, 3),
                                              page.Editor->CreateMarkupPoint(1, 4), QString());
    EXPECT_TRUE(Ready(RunTask(runner, task)));
    const QStringList markers = page.Markers();
    ASSERT_EQ(markers.size(), 1) << markers.join(u'|').toStdString();
    EXPECT_TRUE(markers[0].endsWith(QStringLiteral(" is valid."))) << markers[0].toStdString();
}

TEST(ValidateRunner30Task, StoppedAndSupersededRunsAreDropped) {
    TySyncPage page(cUndeclared);
    TyTestErrorTreeView tree;
    TyJavaRunnerThread runner;
    const Ref<IyRunner30Task> task = New<CyValidateRunner30Task>(page.Editor, page.ErrorBar, &tree);

    const Ref<CyValidateRunner30TaskData> stopped = RunTask(runner, task);
    CyXYZ30::Stop(runner.ID);
    EXPECT_FALSE(Ready(stopped));

    const Ref<CyValidateRunner30TaskData> first = RunTask(runner, task);
    const Ref<CyValidateRunner30TaskData> second = RunTask(runner, task);
    EXPECT_FALSE(Ready(first));
    EXPECT_TRUE(tree.Log.isEmpty());
    EXPECT_TRUE(Ready(second));
    EXPECT_EQ(tree.Log, QStringList{QStringLiteral("open 1")});
}

TEST(ValidateRunner30Task, ARunThatCannotReadItsInputShowsAsAFatalError) {
    TySyncPage page(cValidNote, QStringLiteral("missing.xml"));
    // Nobody serves the document and no file has it.
    SetRedirectorEditorSource(nullptr);
    TyJavaRunnerThread runner;
    const Ref<CyValidateRunner30TaskData> data = RunTask(
        runner, New<CyValidateRunner30Task>(page.Editor, page.ErrorBar, nullptr));
    ASSERT_TRUE(data->getXMLErrCluster());
    EXPECT_TRUE(Ready(data));
    const Ref<IyXMLErr> err = data->getXMLErrCluster()->getXMLErrs(0)->getXMLErr(0);
    EXPECT_EQ(err->getSeverity(), TyXMLErrSeverity::errFatal);
    EXPECT_FALSE(err->getReason().isEmpty());
    EXPECT_EQ(page.Markers().size(), 1);
}

namespace {

// The document's bytes until its Fail-th read, which the disk refuses.
class CyRefusedReadStream : public CyObject, public virtual IyRewindableInputStream {
public:
    CyRefusedReadStream(const QByteArray &Bytes, int32_t Fail) : _Bytes(Bytes), _Fail(Fail) {}
    Int64 Read(void *P, Int64 Count) override {
        if (_Reads++ >= _Fail)
            throw QuintleException(u"Input/output error."_qs);
        const Int64 n = std::clamp<Int64>(Count, 0, _Bytes.size() - _Where);
        std::memcpy(P, _Bytes.constData() + _Where, size_t(n));
        _Where += n;
        return n;
    }
    void Rewind() override { _Where = _Reads = 0; }

private:
    QByteArray _Bytes;
    int32_t _Fail, _Reads = 0;
    Int64 _Where = 0;
};

} // namespace

// A read that fails, at once or after the first bytes, is the run's one
// record: the parser's report of the text it did not get is no fault of the
// document, and the bar shows the failure wherever the caret is.
TEST(ValidateRunner30Task, AFailedReadIsTheOneRecordAndTheBarShowsIt) {
    const QString text = QStringLiteral("<r>\n  <a>x</a>\n</r>\n");
    for (const int32_t fail : {0, 1}) {
        SCOPED_TRACE(fail == 0 ? "at once" : "after the first bytes");
        TySyncPage page(text, QStringLiteral("doc.xml"));
        const Ref<IyURL> url = page.URL;
        TxEditor *editor = page.Editor;
        SetRedirectorEditorSource([&, url, editor](const Ref<IyURL> &Asked, bool, Ref<IyXMLInputData> &Data) {
            if (!Asked->IsSameAsObject(url))
                return false;
            Data = New<CyXMLInputDataFromRewindableInputStream>(editor->getFiletypeRecord(),
                                                                New<CyRefusedReadStream>(text.toUtf8(), fail));
            return true;
        });
        TyJavaRunnerThread runner;
        const Ref<CyValidateRunner30TaskData> data = RunTask(
            runner, New<CyValidateRunner30Task>(page.Editor, page.ErrorBar, nullptr));
        ASSERT_TRUE(data->getXMLErrCluster());
        EXPECT_TRUE(Ready(data));
        const QString reason = u"The document cannot be read: Input/output error."_qs;
        EXPECT_EQ(page.Markers().join(u'|').toStdString(), (u"1:1 "_qs + reason).toStdString());
        page.Caret(5, 3);
        page.ErrorBar->Open(page.Editor);
        EXPECT_EQ(page.ErrorBar->getMarkupMarkerReason().toStdString(), reason.toStdString());
    }
}

TEST(ValidateRunner30Task, AStylesheetModuleIsValidatedAsItsQueenWithTheScenariosParameters) {
    // main.xsl includes module.xsl and declares the parameter "mode" that
    // the module reads; "strict" makes the run stop with a message.
    const QString module = ReadDataFile(QStringLiteral("module.xsl"));
    const struct {
        const char *Case;
        bool Scenario;
        QString Parameters;
        const char *Error;
    } cases[] = {
        {"without a queen the module stands alone", false, QString(), "mode"},
        {"the queen's defaults", true, QString(), ""},
        {"the scenario's value", true, XSLTParametersText({{"mode", "'strict'"}}), "strict mode stops here"},
    };
    for (const auto &c : cases) {
        TySyncPage page(module, QStringLiteral("module.xsl"));
        ASSERT_EQ(page.Editor->getFiletypeRecord()->getIDNamespace(), TyFiletypeIDNamespace::idnXSLTStylesheet);
        TyScenarioTables tables;
        if (c.Scenario)
            tables.AddXSLT(SyncDataURL(QStringLiteral("main.xsl")), QString(), c.Parameters);
        // As a start of validate-as-you-type does: runs read the tables afresh.
        ClearQueenXSLTScenarioCache();
        TyJavaRunnerThread runner;
        const Ref<CyValidateRunner30TaskData> data = RunTask(
            runner, New<CyValidateRunner30Task>(page.Editor, page.ErrorBar, nullptr));
        const std::string errors = Describe(data->getXMLErrCluster());
        if (!*c.Error)
            EXPECT_FALSE(data->getXMLErrCluster()) << c.Case << ": " << errors;
        else
            EXPECT_NE(errors.find(c.Error), std::string::npos) << c.Case << ": " << errors;
    }
}

namespace {

// "(line,col)-(line2,col2) reason" of each marker of the page, in position order.
QStringList MarkerRanges(TySyncPage &Page) {
    QStringList ranges;
    const Ref<IxMarkupMarkers> all = Page.Editor->getMarkupMarkers();
    for (int32_t i = 1; i <= all->getCount(); ++i) {
        const Ref<IxMarkupMarker> m = all->getMarkersByIndex(i);
        ranges << QStringLiteral("(%1,%2)-(%3,%4)")
                      .arg(m->getMPMin()->getL())
                      .arg(m->getMPMin()->getC())
                      .arg(m->getMPMax()->getL())
                      .arg(m->getMPMax()->getC());
    }
    return ranges;
}

} // namespace

// libxml2's errors reach the editor with a point alone. The improvers settle
// their ranges, the markers place them as they are: the ranges at the
// improvers' output are the ranges the editor marks (as it always marked
// them).
TEST(ValidateRunner30Task, LibXMLErrorsAreMarkedAtTheRangeTheImproversGiveThem) {
    const struct {
        const char *Case;
        const char *Text;
        std::vector<const char *> Ranges;
    } cases[] = {
        {"an undeclared attribute: its name",
         "<!DOCTYPE r [\n<!ELEMENT r (e)*>\n<!ELEMENT e EMPTY>\n]>\n<r>\n  <e x=\"1\"/>\n</r>\n",
         {"(6,6)-(6,7)"}},
        {"an undeclared element and the content model",
         "<!DOCTYPE r [\n<!ELEMENT r (e)>\n<!ELEMENT e EMPTY>\n]>\n<r>\n  <f/>\n\n</r>\n",
         {"(5,2)-(5,3)", "(6,4)-(6,5)"}},
        {"a missing end tag: the names of the open elements", "<r>\n  <e>\n</r>\n", {"(1,2)-(1,3)", "(2,4)-(2,5)"}},
        {"past the end of a line: its text", "<r>\n  <e a='1'", {"(2,3)-(2,11)", "(2,3)-(2,11)", "(2,4)-(2,5)"}},
        {"an empty range: the line without its blanks", "<r>\n  <e>a < b</e>\n</r>\n", {"(2,3)-(2,15)"}},
    };
    for (const auto &c : cases) {
        TySyncPage page(QString::fromUtf8(c.Text), QStringLiteral("doc.xml"));
        TyJavaRunnerThread runner;
        const Ref<CyValidateRunner30TaskData> data = RunTask(
            runner, New<CyValidateRunner30Task>(page.Editor, page.ErrorBar, nullptr));
        ASSERT_TRUE(data->getXMLErrCluster()) << c.Case;
        QStringList expected;
        for (const char *r : c.Ranges)
            expected << QString::fromLatin1(r);
        const Ref<IyXMLErrs> improved =
            ImproveXMLErrClusterForEditor(page.Editor, data->getXMLErrCluster())->getXMLErrs(0);
        QStringList ranges;
        for (int32_t i = 0; i < improved->getCount(); ++i) {
            const Ref<IyXMLLocation> l = improved->getXMLErr(i)->getLocation();
            ranges << QStringLiteral("(%1,%2)-(%3,%4)")
                          .arg(l->getLine())
                          .arg(l->getLinepos())
                          .arg(l->getLine2())
                          .arg(l->getLinepos2());
        }
        ranges.sort();
        EXPECT_EQ(ranges.join(u' ').toStdString(), expected.join(u' ').toStdString()) << c.Case;
        EXPECT_TRUE(Ready(data));
        QStringList marked = MarkerRanges(page);
        marked.sort();
        EXPECT_EQ(marked.join(u' ').toStdString(), expected.join(u' ').toStdString()) << c.Case;
    }
}

namespace {

// Hands the editor's text on; once Limit bytes are read it stops the run
// reading it, as the UI's stop does to a run in progress, and counts the
// bytes read after that.
class CyStoppingStream : public CyObject, public virtual IyRewindableInputStream {
public:
    CyStoppingStream(const Ref<IyRewindableInputStream> &Inner, Int64 Limit, Int64 &Read, Int64 &ReadAfterStop)
        : _Inner(Inner), _Limit(Limit), _Read(Read), _ReadAfterStop(ReadAfterStop) {}
    Int64 Read(void *P, Int64 Count) override {
        const bool stopped = _Read >= _Limit;
        if (stopped && !_Stopped) {
            CyXYZ30::Stop(CyXYZ30::CurrentThreadID());
            _Stopped = true;
        }
        const Int64 n = _Inner->Read(P, Count);
        _Read += std::max<Int64>(n, 0);
        if (stopped)
            _ReadAfterStop += std::max<Int64>(n, 0);
        return n;
    }
    void Rewind() override { _Inner->Rewind(); }

private:
    Ref<IyRewindableInputStream> _Inner;
    Int64 _Limit;
    Int64 &_Read;
    Int64 &_ReadAfterStop;
    bool _Stopped = false;
};

} // namespace

// A document whose DTD declares only an entity has an error at every
// element. A run that goes on shows the first hundred and how many more; a
// run stopped while it reads ends there rather than reading on, and its
// result is never shown: the markers and the tree view keep what they had.
TEST(ValidateRunner30Task, AStopEndsARunWhereItReadsAndAFullRunSaysHowManyMoreErrors) {
    constexpr int cElements = 60000;
    QString text = QStringLiteral("<!DOCTYPE r [<!ENTITY e 'x'>]>\n<r>\n");
    for (int i = 0; i < cElements; ++i)
        text += QStringLiteral("<a/>\n");
    text += QStringLiteral("</r>\n");
    TySyncPage page(text, QStringLiteral("every.xml"));
    TyTestErrorTreeView tree;
    TyJavaRunnerThread runner;
    const Ref<IyRunner30Task> task = New<CyValidateRunner30Task>(page.Editor, page.ErrorBar, &tree);

    EXPECT_TRUE(Ready(RunTask(runner, task)));
    ASSERT_EQ(tree.Log, QStringList{QStringLiteral("open 1")});
    const Ref<IyXMLErrs> shown = tree.Last->getXMLErrs(0);
    ASSERT_EQ(shown->getCount(), 101);
    EXPECT_TRUE(shown->getXMLErr(99)->getReason().contains(u"No declaration for element a"))
        << shown->getXMLErr(99)->getReason().toStdString();
    const QString more = shown->getXMLErr(100)->getReason();
    const QRegularExpressionMatch count = QRegularExpression(QStringLiteral("^(\\d+) more errors\\.$")).match(more);
    ASSERT_TRUE(count.hasMatch()) << more.toStdString();
    EXPECT_GE(count.captured(1).toInt() + 100, cElements);

    Int64 read = 0, readAfterStop = 0;
    TxEditor *editor = page.Editor;
    const Ref<IyURL> url = page.URL;
    SetRedirectorEditorSource([&, editor, url](const Ref<IyURL> &Asked, bool, Ref<IyXMLInputData> &Data) {
        if (!Asked->IsSameAsObject(url))
            return false;
        const Ref<IyXMLInputData> live = editor->CreateXMLInputData();
        Data = New<CyXMLInputDataFromRewindableInputStream>(
            live->getFiletype(),
            New<CyStoppingStream>(live->OpenRewindableInputStream(), 16 * 1024, read, readAfterStop));
        return true;
    });
    Redirector()->RemoveFromCache(url);
    tree.Log.clear();
    const int markers = page.Markers().size();
    const Ref<CyValidateRunner30TaskData> stopped = RunTask(runner, task);
    EXPECT_LE(readAfterStop, 64 * 1024);
    EXPECT_LT(read, Int64(text.size()) / 2);
    EXPECT_FALSE(Ready(stopped));
    EXPECT_TRUE(tree.Log.isEmpty());
    EXPECT_EQ(page.Markers().size(), markers);
}
