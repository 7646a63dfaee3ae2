// The sync-control contract, the control of a missing participant and the
// editor's control over a real editor.
#include "SyncThreadFakes.h"

#include "Collections/Exception_y.h"
#include "IO/MemoryStreams_y.h"
#include "Sync/EditorSyncControl_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Views/XMLElementWithAttributes_y.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/XMLAddress_y.h"
#include "XML/XMLDOM_xI.h"
#include "XML/XMLFootprint_y.h"
#include "XML/XMLInputData_y.h"
#include "XML/XMLPrefixMappings_y.h"
#include "XML/XMLUAEditor_y.h"
#include "XMLSyntax/XMLSyntax_y.h"
#include "json/JSONAddress_y.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace {

// An editor whose snapshot fails with a given message (none: it does not).
class TyTestEditor : public TxEditor {
public:
    // Failure acts as a switch through isNull(): a null QString lets the real snapshot through,
    // while a set string is thrown as the message of a CyException. An empty string that is not
    // null would still throw, so a test turns the failure off with QString().
    Ref<IyXMLInputData> CreateXMLInputData() override {
        if (!Failure.isNull())
            throw CyException(Failure);
        return TxEditor::CreateXMLInputData();
    }
    QString Failure;
};

// An XML file type as the program makes one, with the footprint of Text.
Ref<IyFiletype> SyncControlFiletype(const QString &Text, TyFiletypeID ID) {
    // Text matters just for XML, where the footprint is computed from it; for another ID it is
    // ignored and the shared fake is returned.
    if (ID != TyFiletypeID::idXML)
        return FakeFiletype(ID);
    // No test writes a file at this address. The footprint gets its content from the in-memory
    // stream over Text, so Text has to be the same string the editor loads.
    const Ref<IyURL> url = New<CyURL>(QStringLiteral("file:///tmp/doc.xml"));
    return New<CyFiletype>(url, true, TyFiletypeID::idXML, TyFiletypeIDNamespace::idnXMLFile,
                           TyFiletypeIDSchema::idsXMLFileWithoutSchema, false, New<CyUTF8Encoding>(), true, 3,
                           New<CyXMLFootprint>(url, true, New<CyStringBufferedInputStream>(Text),
                                               TyFiletypeDetectorOptionsType{}, TyXMLFootprintOptionsType::foFull));
}

// The order of the setup matters: the text is loaded before the file type built from it is set on
// the document, and the control comes last because it is made from a raw pointer to a finished
// editor. A failed load is reported by EXPECT_TRUE but does not stop the constructor.
struct TyEditorControlFixture {
    explicit TyEditorControlFixture(const QString &Text, TyFiletypeID ID = TyFiletypeID::idXML) {
        InstallFiletypeTextHooks();
        Editor = std::make_unique<TyTestEditor>();
        Editor->resize(640, 480);
        Editor->show();
        EXPECT_TRUE(Editor->LoadText(Text));
        Editor->getMarkupDocument()->setFiletype(SyncControlFiletype(Text, ID));
        Control = New<CyEditorSyncControl>(Editor.get());
    }
    // The control goes first because it was built on the editor's raw pointer and has handlers to
    // put back there. Resetting the editor first could leave it pointing at a destroyed object.
    ~TyEditorControlFixture() {
        Control = nullptr;
        Editor.reset();
    }
    std::unique_ptr<TyTestEditor> Editor;
    Ref<CyEditorSyncControl> Control;
};

const QString cTree = QStringLiteral("<root>\n  <a x=\"1\" y=\"2\">\n    <b/>\n  </a>\n</root>");

} // namespace

TEST(SyncControlTest, MissingParticipantIsInactiveNeverUpToDateAndDeaf) {
    const Ref<CySyncControlNIL> nil = New<CySyncControlNIL>();
    EXPECT_EQ(nil->getSyncID(), -1);
    EXPECT_FALSE(nil->getActive());
    EXPECT_FALSE(nil->getData());
    EXPECT_FALSE(nil->getFocused());
    EXPECT_FALSE(nil->getPanic());
    EXPECT_EQ(nil->getXMLElement().LineHead, -1);
    EXPECT_EQ(nil->getXMLElement().LineposHead, -1);
    // The root starts as a real node, so that the check below proves getXMLNode clears its out
    // parameter and does not merely leave it alone.
    Ref<IxXMLNode> root = CreateXMLNodeWithHead(QStringLiteral("r"), TxXMLType::xmlTypeELEMENT, 1, 1);
    EXPECT_FALSE(nil->getXMLNode(root));
    EXPECT_FALSE(root) << "the root comes back empty too";
    // The setter is accepted without effect: the flag still reads false afterwards, so a missing
    // participant cannot hold up a pass by seeming busy.
    nil->setIsSynchronizing(true);
    EXPECT_FALSE(nil->getIsSynchronizing());
    EXPECT_FALSE(nil->getXMLInputDataOrError());
    EXPECT_TRUE(nil->getXPath2().isEmpty());
    // It keeps its handlers and nothing else.
    int32_t raised = 0;
    nil->setOnTextChanged([&](IyObject *) { ++raised; });
    nil->getOnTextChanged()(nullptr);
    EXPECT_EQ(raised, 1);
    nil->setOnTextChanged(nullptr);
    EXPECT_FALSE(nil->getOnTextChanged());
}

TEST(SyncControlTest, OperationOutsideTheParticipantsSetIsAnInternalError) {
    const Ref<CySyncControlNIL> nil = New<CySyncControlNIL>();
    // EXPECT_EXIT runs the call in a child process, so the fatal stop does not end the test
    // program. Both the exit code and the error output of the child have to match.
    EXPECT_EXIT(nil->SelectCurrentElement(), testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
    EXPECT_EXIT(nil->getXMLSyntaxElement(), testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
    TyEditorControlFixture f(cTree);
    // The sets differ by participant. getXPath2 is a fatal stop here but gives an empty string on
    // the missing participant, while SelectCurrentElement is the other way round: fatal there,
    // supported by the editor's control.
    EXPECT_EXIT(f.Control->OpenByXMLNode(false, 1, nullptr), testing::ExitedWithCode(cFatalStopExitCode),
                "Assertion Failed");
    EXPECT_EXIT(f.Control->getXPath2(), testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
}

TEST(SyncControlTest, InputDataOrErrorHoldsExactlyOne) {
    const Ref<IyXMLInputData> input = New<CyXMLInputDataFromAnsiString>(QByteArray("<a/>"));
    const Ref<IyXMLInputDataOrError> data = New<CyXMLInputDataOrError>(input);
    // Comparing the raw pointers shows that the very object passed in is handed back, not an equal
    // copy.
    EXPECT_EQ(data->getXMLInputData().get(), input.get());
    EXPECT_TRUE(data->getError().isEmpty());
    const Ref<IyXMLInputDataOrError> error = New<CyXMLInputDataOrError>(QStringLiteral("no text"));
    EXPECT_FALSE(error->getXMLInputData());
    EXPECT_EQ(error->getError(), u"no text"_qs);
}

TEST(SyncControlTest, FailedSnapshotGivesItsMessageUpToTheFirstLineBreak) {
    // The pair CR LF is what cuts a message: the second case loses "Details: 42". A lone LF does
    // not count as a break, so the third case comes back whole with both its words.
    const struct {
        QString Message, Error;
    } cases[] = {
        {u"The text cannot be read"_qs, u"The text cannot be read"_qs},
        {u"The text cannot be read\r\nDetails: 42"_qs, u"The text cannot be read"_qs},
        {u"Lone\nfeed"_qs, u"Lone\nfeed"_qs},
    };
    TyEditorControlFixture f(cTree);
    for (const auto &c : cases) {
        // No new pass is started between the cases, yet each must give its own message: the
        // control takes a fresh snapshot on each call and does not keep the first failure.
        f.Editor->Failure = c.Message;
        const Ref<IyXMLInputDataOrError> result = f.Control->getXMLInputDataOrError();
        EXPECT_FALSE(result->getXMLInputData());
        EXPECT_EQ(result->getError(), c.Error) << c.Message.toStdString();
    }
    f.Editor->Failure = QString();
    EXPECT_TRUE(f.Control->getXMLInputDataOrError()->getXMLInputData());
}

TEST(SyncControlTest, JSONRouteOfTheCaretAndSelectionByRoute) {
    TyEditorControlFixture f(QStringLiteral("{\n  \"a\": [1,\n    2]\n}"), TyFiletypeID::idJSON);
    f.Editor->ExecMoveSelectionTo(5, 3, 5, 3);
    EXPECT_EQ(f.Control->getJSONRoute(), QStringLiteral("?a?2"));
    f.Control->SelectByJSONRoute(QStringLiteral("?a?1"));
    const auto selection = [&] {
        return QStringLiteral("%1:%2-%3:%4")
            .arg(f.Editor->getLine())
            .arg(f.Editor->getLinepos())
            .arg(f.Editor->getLine2())
            .arg(f.Editor->getLinepos2());
    };
    const QString first = selection();
    EXPECT_TRUE(first == QStringLiteral("2:9-2:10") || first == QStringLiteral("2:10-2:9")) << first.toStdString();
    // A route that does not fit the text selects nothing.
    f.Control->SelectByJSONRoute(QStringLiteral("?b"));
    // The array has two items, so index 3 is one past its end. Like the unknown member b, it must
    // leave the earlier selection as it was.
    f.Control->SelectByJSONRoute(QStringLiteral("?a?3"));
    EXPECT_EQ(selection(), first);
    // Caret values are kept for the length of a pass, and the route was already read above. The
    // new pass makes the control look at the selection again.
    f.Control->SynchronizingStarted(f.Control->getSyncID());
    EXPECT_EQ(f.Control->getJSONRoute(), QStringLiteral("?a?1"));
}

TEST(SyncControlTest, EditorControlComputesEachCaretValueOncePerPass) {
    TyEditorControlFixture f(QStringLiteral("{\n  \"a\": [1,\n    2]\n}"), TyFiletypeID::idJSON);
    f.Editor->ExecMoveSelectionTo(8, 2, 7, 3);
    const Ref<IyJSONAddress> first = f.Control->getJSONAddress();
    EXPECT_EQ(first->getHeadLine(), 2);
    EXPECT_EQ(first->getHeadLinepos(), 8);
    EXPECT_EQ(first->getTailLine(), 3);
    EXPECT_EQ(first->getTailLinepos(), 7);
    f.Editor->ExecMoveSelectionTo(1, 1, 1, 1);
    EXPECT_EQ(f.Control->getJSONAddress().get(), first.get()) << "the same pass: the cached value";
    f.Control->SynchronizingStarted(f.Control->getSyncID());
    const Ref<IyJSONAddress> second = f.Control->getJSONAddress();
    // The pointers can be compared reliably because first still holds the old address object, so a
    // new one cannot be allocated in the same place.
    EXPECT_NE(second.get(), first.get());
    EXPECT_EQ(second->getHeadLine(), 1);
    // A JSON document has no element path, grammar or current element.
    Ref<IxXMLNode> root;
    EXPECT_FALSE(f.Control->getXMLNode(root));
    EXPECT_FALSE(root);
    EXPECT_FALSE(f.Control->getXMLSyntaxOfRootElement());
    EXPECT_FALSE(f.Control->getXMLSyntaxElement());
    int32_t commands = 0;
    // OnExec counts the editor commands, which shows more than an unchanged selection would: with
    // no current element, not even a command without effect may be issued.
    f.Editor->OnExec = [&](TxEditor *, const Ref<IxEditorCMD> &) { ++commands; };
    f.Control->SelectCurrentElement();
    EXPECT_EQ(commands, 0);
}

TEST(SyncControlTest, EditorControlSelectsTheCurrentElementOnlyWhenNotSelectedYet) {
    TyEditorControlFixture f(cTree);
    f.Editor->ExecMoveSelectionTo(6, 2, 6, 2); // on the attribute x of <a>
    int32_t commands = 0;
    f.Editor->OnExec = [&](TxEditor *, const Ref<IxEditorCMD> &) { ++commands; };
    f.Control->SelectCurrentElement();
    EXPECT_EQ(commands, 1);
    // The line breaks are brought to LF first, so the comparison does not depend on which kind the
    // editor puts into the selected text.
    EXPECT_EQ(f.Editor->getSelectedText().replace(u"\r\n"_qs, u"\n"_qs), u"<a x=\"1\" y=\"2\">\n    <b/>\n  </a>"_qs);
    f.Control->SelectCurrentElement();
    EXPECT_EQ(commands, 1) << "selected already: no command, no undo step";

    // The caret's element with its attributes, for the inspector.
    f.Editor->ExecMoveSelectionTo(6, 2, 6, 2);
    const Ref<IyXMLElementWithAttributes> element = f.Control->getXMLElementWithAttributes();
    EXPECT_EQ(element->getName(), u"a"_qs);
    EXPECT_EQ(element->getLineHead(), 2);
    EXPECT_EQ(element->getLineposHead(), 3);
    ASSERT_EQ(element->getAttributeCount(), 2);
    // Attributes are indexed from 0 in document order, so index 1 is y, the second of the two.
    EXPECT_EQ(element->getAttributeName(1), u"y"_qs);
    EXPECT_EQ(element->getAttributeValue(1), u"2"_qs);
    Ref<IxXMLNode> root;
    const Ref<IxXMLNode> node = f.Control->getXMLNode(root);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getName(), u"a"_qs);
    ASSERT_TRUE(root);
    EXPECT_TRUE(f.Control->getXMLAddressWithoutText());
}

TEST(SyncControlTest, SelectionByAnUnknownAddressCollapsesAtTheCaret) {
    TyEditorControlFixture f(cTree);
    f.Editor->ExecMoveSelectionTo(3, 2, 5, 4);
    f.Control->SelectByXMLAddressWithText(nullptr);
    EXPECT_EQ(f.Editor->getLinepos1(), f.Editor->getLinepos2());
    EXPECT_EQ(f.Editor->getLine1(), f.Editor->getLine2());
}

TEST(SyncControlTest, DefaultNamespaceIsBoundToTheXPathPrefixAndForNewerXPathAlsoToNone) {
    // The document's root declares a default namespace and one prefix.
    class TyControl : public CyEditorSyncControl {
    public:
        using CyEditorSyncControl::CyEditorSyncControl;
        // The text in the editor declares no namespaces; this override supplies them instead. It
        // works because the method under test gets its mappings through this virtual call. The
        // empty prefix stands for the default namespace.
        Ref<IyXMLPrefixMappings> getPrefixMappings() override {
            const Ref<IyXMLPrefixMappings> mappings = New<CyXMLPrefixMappings>();
            mappings->setNamespaceURIByPrefix(QString(), u"urn:d"_qs);
            mappings->setNamespaceURIByPrefix(u"p"_qs, u"urn:p"_qs);
            return mappings;
        }
    };
    TyEditorControlFixture f(cTree);
    // This is a second control on the fixture's editor. Being declared after the fixture, it is
    // released before the editor is destroyed.
    const Ref<TyControl> control = New<TyControl>(f.Editor.get());
    // In XPath 1.0 a name without a prefix is in no namespace, so the default namespace is
    // reachable only through a made-up prefix. With true, def takes the place of the empty prefix
    // and the count stays 2: def and p.
    const Ref<IyXMLPrefixMappings> xpath10 = control->getPrefixMappingsWithPrefixDefaultNamespace(u"def"_qs, true);
    EXPECT_EQ(xpath10->getCount(), 2);
    EXPECT_EQ(xpath10->getNamespaceURIByPrefix(u"def"_qs), u"urn:d"_qs);
    EXPECT_EQ(xpath10->getNamespaceURIByPrefix(u"p"_qs), u"urn:p"_qs);
    EXPECT_FALSE(xpath10->getIsPrefixMember(QString()));
    // With false the empty prefix stays bound as well, which gives three entries: def, p and the
    // empty one. Names without a prefix then find the default namespace too.
    const Ref<IyXMLPrefixMappings> xpath31 = control->getPrefixMappingsWithPrefixDefaultNamespace(u"def"_qs, false);
    EXPECT_EQ(xpath31->getCount(), 3);
    EXPECT_EQ(xpath31->getNamespaceURIByPrefix(QString()), u"urn:d"_qs);
    EXPECT_EQ(control->getPrefixMappings()->getCount(), 2) << "the document's own set is not changed";
}

TEST(SyncControlTest, EditorEventsReachTheThreadOnlyWhileItsHandlerIsSet) {
    TyEditorControlFixture f(cTree);
    // Another user of the same editor events keeps being told.
    int32_t others = 0;
    // This handler is in place before the control's are set. The control has to pass the event on
    // to it while listening and leave it working afterwards.
    f.Editor->OnTextChanged = [&](TxEditor *) { ++others; };
    QStringList raised;
    const auto note = [&raised, &f](const char *What) {
        // What is captured by value because it is a parameter of the outer lambda and is gone by
        // the time the handler runs. The references to raised and f are good for as long as the
        // test's own variables live.
        return [&raised, &f, What](IyObject *Sender) {
            EXPECT_EQ(Sender, static_cast<IyObject *>(f.Control.get()));
            raised << QString::fromLatin1(What);
        };
    };
    f.Editor->ExecText(u"x"_qs);
    EXPECT_EQ(raised, QStringList());
    EXPECT_EQ(others, 1);
    f.Control->setOnTextChanged(note("text"));
    f.Control->setOnSelectionChanged(note("selection"));
    f.Editor->ExecText(u"y"_qs);
    // Typing also moves the caret and may raise a selection event, so the check asks just whether
    // "text" is among the events. The caret move below changes no text and must raise exactly one
    // event, "selection".
    EXPECT_TRUE(raised.contains(u"text"_qs));
    EXPECT_EQ(others, 2);
    raised.clear();
    f.Editor->ExecMoveSelectionTo(1, 1, 1, 1);
    EXPECT_EQ(raised, QStringList{u"selection"_qs});
    f.Control->setOnTextChanged(nullptr);
    f.Control->setOnSelectionChanged(nullptr);
    raised.clear();
    // The count of others rises by one for each of the texts x, y and z, and caret moves add
    // nothing, so 3 shows that no text event was lost or doubled.
    f.Editor->ExecText(u"z"_qs);
    f.Editor->ExecMoveSelectionTo(2, 1, 2, 1);
    EXPECT_EQ(raised, QStringList());
    EXPECT_EQ(others, 3) << "the other user's handler is back in place";
}

// A document defined by its internal DTD: the grammar the Entities window
// gets holds the entities the document declares there.
TEST(SyncControlTest, AnInternalSubsetGivesTheEntitiesGrammar) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString text = QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE doc [\n<!ENTITY co \"ACME\">\n"
                                        "<!ELEMENT doc (#PCDATA)>\n]>\n<doc>&co;</doc>\n");
    QFile file(dir.filePath(QStringLiteral("doc.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    // Closing writes out what is still buffered, so a reader that opens the file by its URL finds
    // the whole text.
    file.close();
    TyEditorControlFixture f(text);
    const Ref<IyURL> url = New<CyURL>(QUrl::fromLocalFile(file.fileName()).toString());
    // This replaces the file type set by the fixture, which says the document has no schema, with
    // one that names the internal DTD as its grammar and points at the file on disk.
    f.Editor->getMarkupDocument()->setFiletype(
        New<CyFiletype>(url, true, TyFiletypeID::idXML, TyFiletypeIDNamespace::idnXMLFile,
                        TyFiletypeIDSchema::idsXMLFileDefinedByInternalDTD, false, New<CyUTF8Encoding>(), true, 3,
                        New<CyXMLFootprint>(url, true, New<CyStringBufferedInputStream>(text),
                                            TyFiletypeDetectorOptionsType{}, TyXMLFootprintOptionsType::foFull)));
    // A new pass is begun so that the grammar is worked out for the file type just set.
    f.Control->SynchronizingStarted(f.Control->getSyncID());
    const Ref<IyXMLSyntax> syntax = f.Control->getXMLSyntaxOfRootElement();
    ASSERT_TRUE(syntax);
    const Ref<IyXMLEntities> entities = syntax->getGlobalEntities();
    // Only the declared entity is counted; the ones predefined by XML, such as amp, are not in the
    // list. ASSERT stops the test here, since the lines below read entry 0.
    ASSERT_EQ(entities->getCount(), 1);
    EXPECT_EQ(entities->getEntities(0)->getName()->getLocalName(), QStringLiteral("co"));
    EXPECT_EQ(entities->getEntities(0)->getValue(), QStringLiteral("ACME"));
}
