// The control between the view thread and the XPath evaluator page: what an
// evaluation shows in the list, the label and the field's underline, typing
// in the field making the page out of date, and on a running thread a result
// for an expression edited meanwhile never shown.
#include "SyncThreadFakes.h"

#include "Sync/XPathEvaluatorSyncControl_y.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/XMLLocation_y.h"
#include "XMLProcessor/MSXMLDOM_y.h"
#include "XMLProcessor/XMLErr_y.h"

#include <QApplication>

namespace XPathSyncTests {

// An expression that finds nothing gives a list without nodes, not null. The cases below rely on
// this: an empty list shows "0x", while no list shows no label at all.
Ref<IXMLDOMXPathList> Evaluated(const char *XML, const char *XPath) {
    InitializeMSXMLDOM();
    const Ref<IyDOMDocument> document = CreateDOMDocument(false);
    EXPECT_TRUE(document->loadXML(QString::fromUtf8(XML)));
    return XMLDOM()->SelectNodes(document, QString::fromUtf8(XPath), nullptr);
}

// A shown stack with the page of one editor page, its field holding "//b[".
struct TyShownXPathPage {
    // The field is filled before a test makes its control, so this text does not count as an edit.
    // The pending events are handled before the current page is fetched.
    TyShownXPathPage() {
        InstallFiletypeTextHooks();
        Stack.resize(300, 200);
        Stack.show();
        Stack.RegisterPageIfNeeded(u"{G}"_qs);
        Stack.Select(u"{G}"_qs);
        QApplication::processEvents();
        Page = Stack.getCurrentXPathEvaluator();
        Page->geTyXPathEditor()->setText(u"//b["_qs);
    }
    TyXPathEvaluatorStack Stack;
    Ref<IyXPathEvaluator> Page;
};

// Two errors, so that a test can see which one is shown: the label takes the first.
Ref<IyXMLErrs> DocumentErrors() {
    return New<CyXMLErrs>(
        std::vector<Ref<IyXMLErr>>{New<CyXMLErr>(u"Premature end of data"_qs, TyXMLErrSeverity::errFatal),
                                   New<CyXMLErr>(u"Second"_qs, TyXMLErrSeverity::errError)});
}

Ref<IyXMLErr> XPathError(int32_t From, int32_t To) {
    return New<CyXMLErr>(New<CyXMLLocation>(QString(), 1, From, 1, To), u"Expected \"]\""_qs, u"doc"_qs, u"XPST0003"_qs,
                         TyXMLErrSeverity::errError);
}

} // namespace XPathSyncTests

TEST(XPathEvaluatorSyncControl, EvaluationShowsNodesCountOrErrorWithItsUnderline) {
    using namespace XPathSyncTests;
    TyShownXPathPage shown;
    const Ref<CyXPathEvaluatorSyncControl> control = New<CyXPathEvaluatorSyncControl>(shown.Page);
    TyXPathEditor *field = shown.Page->geTyXPathEditor();
    // Offsets count from 1 and the last one lies behind the text: "//b[" has four characters, so
    // it is 5.
    const int32_t last = field->getLastOffset();
    ASSERT_EQ(last, 5);
    EXPECT_TRUE(control->getActive());
    EXPECT_EQ(control->getXPath2(), u"//b["_qs);
    // Each row gives what an evaluation hands over and then what the page must show. An underline
    // from last to last covers nothing. An error without a place underlines the whole expression,
    // 1 to 5. When the expression and the document both have errors, the expression's is shown.
    const struct {
        const char *Name;
        Ref<IXMLDOMXPathList> List;
        Ref<IyXMLErrs> Errors;
        Ref<IyXMLErr> XPathErr;
        QString Label;
        int32_t Icon, Rows, From, To;
    } cases[] = {
        {"two nodes", Evaluated("<r><b/><b/></r>", "//b"), nullptr, nullptr, u"2x"_qs, -1, 2, last, last},
        {"no node", Evaluated("<r/>", "//b"), nullptr, nullptr, u"0x"_qs, -1, 0, last, last},
        {"an error at a place", nullptr, nullptr, XPathError(3, 4), u"Expected \"]\"."_qs, 1, 0, 3, 4},
        {"an error at no place", nullptr, nullptr, XPathError(-1, -1), u"Expected \"]\"."_qs, 1, 0, 1, last},
        {"the expression's error wins", nullptr, DocumentErrors(), XPathError(2, 3), u"Expected \"]\"."_qs, 1, 0, 2, 3},
        {"a document that cannot be read", nullptr, DocumentErrors(), nullptr, u"Premature end of data."_qs, 1, 0, last,
         last},
        {"nothing at all", nullptr, nullptr, nullptr, QString(), -1, 0, last, last},
    };
    // Counted up before each call, so the seven cases run with 11 to 17 and none is skipped as
    // already shown.
    Int64 id = 10;
    for (const auto &c : cases) {
        control->OpenByXMLDOMXPathList(false, ++id, nullptr, c.List, QString(), c.Errors, c.XPathErr);
        EXPECT_EQ(shown.Page->getXMLErrorLabel()->getText(), c.Label) << c.Name;
        EXPECT_EQ(shown.Page->getXMLErrorLabel()->getSeverityImageIndex(), c.Icon) << c.Name;
        EXPECT_EQ(shown.Page->getXMLDOMNodeListBox()->getXMLDOMNodesCount(), c.Rows) << c.Name;
        // There is data only when there are rows: the evaluation that found no node shows "0x" and
        // still has none.
        EXPECT_EQ(control->getData(), c.Rows > 0) << c.Name;
        EXPECT_EQ(field->getOffsetErrorUnderline(), c.From) << c.Name;
        EXPECT_EQ(field->getOffsetErrorUnderlineSidekick(), c.To) << c.Name;
        EXPECT_EQ(control->getSyncID(), id) << c.Name;
    }
    EXPECT_TRUE(field->getOffsetErrorUnderlineText().startsWith(u"\r\n"_qs)) << "nothing to say: no message";
    // The ID is still 17, that of the case with nothing at all. This list would show "1x", so the
    // empty label proves that it was not taken.
    control->OpenByXMLDOMXPathList(false, id, nullptr, Evaluated("<r><b/></r>", "//b"), QString(), nullptr, nullptr);
    EXPECT_EQ(shown.Page->getXMLErrorLabel()->getText(), QString()) << "the version shown already is left alone";
    control->OpenByXMLDOMXPathList(true, id, nullptr, Evaluated("<r><b/></r>", "//b"), QString(), nullptr, nullptr);
    EXPECT_EQ(shown.Page->getXMLErrorLabel()->getText(), u"1x"_qs) << "unless forced";
}

TEST(XPathEvaluatorSyncControl, TypingInTheFieldMakesThePageOutOfDateAndTellsTheThread) {
    using namespace XPathSyncTests;
    TyShownXPathPage shown;
    TyXPathEditor *field = shown.Page->geTyXPathEditor();
    {
        const Ref<CyXPathEvaluatorSyncControl> control = New<CyXPathEvaluatorSyncControl>(shown.Page);
        // Gives the page a version first, so that the fall back to -1 on an edit can be seen.
        control->OpenByXMLDOMXPathList(false, 4, nullptr, nullptr, QString(), nullptr, nullptr);
        field->setText(u"//c"_qs);
        EXPECT_EQ(control->getSyncID(), -1) << "out of date without a thread listening";
        // Version 4 is accepted a second time without force, because the edit had put the ID back
        // to -1. The next edit thus starts from a page that is up to date again.
        control->OpenByXMLDOMXPathList(false, 4, nullptr, nullptr, QString(), nullptr, nullptr);
        IyObject *sender = nullptr;
        control->setOnTextChanged([&](IyObject *Sender) { sender = Sender; });
        field->setText(u"//d"_qs);
        EXPECT_EQ(control->getSyncID(), -1);
        // The event names the control as its sender, not the field in which the text changed.
        EXPECT_EQ(sender, static_cast<IyObject *>(control.get()));
        int32_t selections = 0;
        control->setOnSelectionChanged([&](IyObject *) { ++selections; });
        control->OpenByXMLDOMXPathList(false, 5, nullptr, Evaluated("<r><b/><b/></r>", "//b"), QString(), nullptr,
                                       nullptr);
        // Rows count from 0, so this picks the second of the two nodes just shown.
        shown.Page->getXMLDOMNodeListBox()->SelectNodeByIndex(1);
        // At least one, because the test does not pin down how often a single pick is reported.
        EXPECT_GE(selections, 1) << "a row picked is a selection change";
    }
    EXPECT_FALSE(field->OnChange) << "a control that went leaves nothing behind to call";
    EXPECT_FALSE(shown.Page->getXMLDOMNodeListBox()->OnSelectItem);
    EXPECT_FALSE(shown.Page->getXMLDOMNodeListBox()->OnLeftButtonDoubleClick);
}

namespace XPathSyncTests {

// Evaluates the field's expression over one document, as the thread's
// processor does, with the editor's version at collect.
class TyEvaluatingProcessor : public TyFakeProcessor {
public:
    void CollectData_SYNCHRONIZED(const Ref<IySyncControl> &Editor, const Ref<IySyncControl> &XPathEvaluator,
                                  bool PrepareXMLDOMDocument, bool PrepareXMLNode, bool PrepareXPath) override {
        TyFakeProcessor::CollectData_SYNCHRONIZED(Editor, XPathEvaluator, PrepareXMLDOMDocument, PrepareXMLNode,
                                                  PrepareXPath);
        // The expression is copied when the data is collected, and the processing step reads only
        // the copy. An edit made in the meantime therefore cannot change what this pass evaluates.
        _XPath = XPathEvaluator->getXPath2();
    }
    void ProcessData_IN_THREAD() override {
        TyFakeProcessor::ProcessData_IN_THREAD();
        // The text has one b and two c, so "//b" would show "1x" and "//c" shows "2x": the label
        // tells which expression a result belongs to.
        _List = Evaluated("<r><b/><c/><c/></r>", _XPath.toUtf8().constData());
    }
    Ref<IXMLDOMXPathList> getXPathXMLDOMXPathList() override { return _List; }

private:
    QString _XPath;
    Ref<IXMLDOMXPathList> _List;
};

} // namespace XPathSyncTests

TEST(XPathEvaluatorSyncControl, OnARunningThreadAResultForAnEditedExpressionIsDropped) {
    using namespace XPathSyncTests;
    TyShownXPathPage shown;
    TyXPathEditor *field = shown.Page->geTyXPathEditor();
    // Replaces the unfinished "//b[" of the fixture with an expression that can be evaluated.
    field->setText(u"//b"_qs);
    QStringList log;
    const Ref<TyFakeControl> editor = New<TyFakeControl>(u"Editor"_qs, log);
    editor->SyncID = 7;
    editor->Filetype = FakeFiletype(TyFiletypeID::idXML);
    // Stands in for the views this test does without; each call makes a new empty control.
    const auto nobody = [] { return Ref<IySyncControl>(New<CySyncControlNIL>()); };
    const Ref<TyEvaluatingProcessor> processor = New<TyEvaluatingProcessor>();
    const auto clock = std::make_shared<TyFakeClock>();
    TySyncThreadOptions options;
    options.Clock = clock;
    options.XMLProcessor = processor;
    options.AttachThread = [] { return std::shared_ptr<void>(); };
    // The user types while the first evaluation runs.
    bool once = true;
    // Only the first pass makes the edit, as the exchange turns the flag off. The blocking call
    // returns when the UI thread has changed the field, so the edit surely falls inside that pass.
    // It would wait for ever if the UI thread handled no events.
    processor->OnProcess = [&] {
        if (std::exchange(once, false))
            QMetaObject::invokeMethod(
                field, [field] { field->setText(u"//c"_qs); }, Qt::BlockingQueuedConnection);
    };
    TySyncThread thread(editor, nobody(), nobody(), nobody(), nobody(), nobody(),
                        New<CyXPathEvaluatorSyncControl>(shown.Page), std::move(options));
    TyXMLErrorLabel *label = shown.Page->getXMLErrorLabel();
    // The field's edit reaches the UI thread while the thread waits in its
    // processing step: pump the event loop too.
    const auto pump = [&](auto Done) {
        return PumpUntil(thread, [&] {
            QApplication::processEvents();
            return Done();
        });
    };
    // The first pass ends with a result for "//b" although the field holds "//c" by now.
    ASSERT_TRUE(pump([&] { return thread.getPassCount() >= 1; }));
    EXPECT_EQ(label->getText(), QString()) << "the result of //b is never shown";
    // The dropped result must not leave version 7 on the page. The editor's text does not change,
    // so with 7 taken the next pass would count as already shown.
    EXPECT_EQ(shown.Page->getUniqueCurrentID(), -1);
    // The clock moves only when the test moves it, so the thread is given time to reach its waits
    // before the step forward.
    ASSERT_TRUE(pump([&] { return clock->WaitCount() >= 4; }));
    clock->Advance(500);
    ASSERT_TRUE(pump([&] { return thread.getPassCount() >= 2; }));
    EXPECT_EQ(label->getText(), u"2x"_qs) << "the new expression is evaluated";
    // The editor's version, unchanged all along, is taken only now, together with the result for
    // the new expression.
    EXPECT_EQ(shown.Page->getUniqueCurrentID(), 7);
    // Stopped while the page, the processor and the locals its callback refers to are still there.
    thread.Stop();
}
