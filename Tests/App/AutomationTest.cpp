// The automation objects, called as late-bound objects and over a private
// session bus: documents counted, opened, read, walked and closed, errors for
// unknown names, bad arguments and missing documents, and the refusals of
// callers of another user and of calls under a dialog.

#include "EditorWindowsSupport.h"

#include "App/AutomationBus_y.h"
#include "App/Automation_y.h"
#include "XML/XMLLocation_y.h"
#include "XMLProcessor/FatalXMLErrs_y.h"
#include "XMLProcessor/ProcessorInfo_y.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

#include <memory>
namespace AutomationTests {

// Goes through the two steps of a late-bound client: the name is turned into an id, then the id is
// invoked. When given, Error is overwritten by the call: "unknown" if the name has no id, empty on
// success, otherwise the description from the exception record. One string can therefore serve
// many calls without being cleared. Object is dereferenced unchecked, so it must not be null.
QVariant CallByName(const Ref<IyDispatch> &Object, const QString &Name, const QVariantList &Args,
                    QString *Error = nullptr) {
    std::vector<TyDispID> ids;
    // One name is asked for, so its id is ids[0]. The vector starts empty and is indexed only
    // after DISP_S_OK.
    if (Object->GetIDsOfNames({Name}, ids) != DISP_S_OK) {
        if (Error)
            *Error = QStringLiteral("unknown");
        return QVariant();
    }
    QVariant result;
    TyExcepInfo info;
    const int32_t answer = Object->Invoke(ids[0], Args, &result, &info);
    if (Error)
        *Error = answer == DISP_S_OK ? QString() : info.Description;
    return result;
}

// Puts the automation classes into the class registry around each test, on top of the editor
// window fixture. Tests derived from it make their objects through the registry, as a client
// would, and not by calling constructors.
class AutomationObjects : public TyEditorWindowsTest {
protected:
    void SetUp() override {
        TyEditorWindowsTest::SetUp();
        RegisterAutomationClasses();
    }
    // Undoes SetUp in reverse order: the classes go while the base fixture they were registered
    // under still stands.
    void TearDown() override {
        UnregisterComClasses();
        TyEditorWindowsTest::TearDown();
    }
    // Looks the class up under the prefix "test_App.", so "Documents" is found as
    // "test_App.Documents". An unknown class records a failure and gives null. The check is an
    // EXPECT because the ASSERT macros return without a value and do not compile in a function
    // that returns one.
    Ref<IyDispatch> Create(const char *ClassName) {
        TyComClass found;
        EXPECT_TRUE(FindComClass(QStringLiteral("test_App.") + QString::fromLatin1(ClassName), found));
        return found.Create ? found.Create() : nullptr;
    }
};

TEST_F(AutomationObjects, DocumentsAreOpenedCountedReadAndClosed) {
    const Ref<IyDispatch> documents = Create("Documents");
    QString error;
    EXPECT_EQ(CallByName(documents, QStringLiteral("Count"), {}).toInt(), 0);
    // With nothing open the count is an ordinary 0, but there is no active document to hand out,
    // so this call must fail with a text.
    CallByName(documents, QStringLiteral("Active"), {}, &error);
    EXPECT_EQ(error, QStringLiteral("No document is open."));

    Write(QStringLiteral("a.xml"), "<a/>");
    Write(QStringLiteral("b.xml"), "<b/>");
    CallByName(documents, QStringLiteral("Open"), {PathOf(QStringLiteral("a.xml"))}, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    CallByName(documents, QStringLiteral("OpenURL"), {URLOf(QStringLiteral("b.xml"))}, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // Count and getCount are two names for the same number. It also shows that the path given to
    // Open and the URL given to OpenURL each led to a document.
    EXPECT_EQ(CallByName(documents, QStringLiteral("getCount"), {}).toInt(), 2);

    const Ref<IyDispatch> active = CallByName(documents, QStringLiteral("Active"), {}).value<Ref<IyDispatch>>();
    // Fatal on purpose, since the next call dereferences the pointer.
    ASSERT_TRUE(active);
    EXPECT_EQ(CallByName(active, QStringLiteral("URL"), {}).toString(), URLOf(QStringLiteral("b.xml")));
    // The document opened last is the active one, while numbering follows the order of opening:
    // a.xml is number 0 although b.xml is active.
    const Ref<IyDispatch> first = CallByName(documents, QStringLiteral("getItem"), {0}).value<Ref<IyDispatch>>();
    EXPECT_EQ(CallByName(first, QStringLiteral("getURL"), {}).toString(), URLOf(QStringLiteral("a.xml")));

    // Numbers outside the documents, a read-only property, missing files.
    const struct {
        // Each row is one call on the Documents object and its exact error text. With two
        // documents open, -1 and 2 are the numbers just outside the range 0 to 1. An argument
        // passed to Count is taken as an attempt to write the property, hence the read-only error
        // and not one about the argument count.
        const char *Name;
        QVariantList Args;
        QString Error;
    } failures[] = {
        {"getItem", {-1}, QStringLiteral("There is no document number -1: 2 document(s) are open, numbered from 0.")},
        {"getItem", {2}, QStringLiteral("There is no document number 2: 2 document(s) are open, numbered from 0.")},
        {"Count", {5}, QStringLiteral("The property \"Count\" is read-only.")},
        {"Open",
         {PathOf(QStringLiteral("none.xml"))},
         QStringLiteral("\"%1\" could not be found.").arg(PathOf(QStringLiteral("none.xml")))},
        {"Open", {}, QStringLiteral("\"Open\" takes 1 argument(s), but 0 were passed.")},
        {"Open", {5}, QStringLiteral("Argument 1 of \"Open\" must be of type string, not integer.")},
    };
    for (const auto &row : failures) {
        SCOPED_TRACE(row.Name);
        CallByName(documents, QString::fromLatin1(row.Name), row.Args, &error);
        EXPECT_EQ(error, row.Error);
    }
    // None of the failed calls may have opened or closed anything, so the two documents from above
    // remain.
    EXPECT_EQ(_Files->getCount(), 2);

    // Saved under another name, then closed; the closed document's object
    // refuses every call instead of reaching a freed page.
    CallByName(first, QStringLiteral("SaveAs"), {PathOf(QStringLiteral("c.xml"))}, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(Read(QStringLiteral("c.xml")), QByteArray("<a/>"));
    // A save that cannot be made fails the call with its reason, as the
    // user's save tells it in a box; the document keeps its place.
    const QString Missing = PathOf(QStringLiteral("none/c.xml"));
    // Both members get the same target in a folder that does not exist, once as a path and once as
    // a URL. The expected text is the same for both, so the URL must be turned into a path before
    // it is reported.
    for (const auto &[Member, Target] :
         {std::pair{"SaveAs", Missing}, {"SaveAsURL", URLOf(QStringLiteral("none/c.xml"))}}) {
        CallByName(first, QString::fromLatin1(Member), {Target}, &error);
        const QString Head = QStringLiteral("Could not write to \"%1\".\r\n\r\n").arg(Missing);
        // The text after the heading comes from the failed write and is not fixed here. The size
        // comparison only makes sure that some reason follows.
        EXPECT_TRUE(error.startsWith(Head) && error.size() > Head.size()) << Member << ": " << error.toStdString();
        // The URL is still c.xml, set by the SaveAs that worked. A failed save that had already
        // renamed the document would show none/c.xml.
        EXPECT_EQ(CallByName(first, QStringLiteral("URL"), {}).toString(), URLOf(QStringLiteral("c.xml")));
    }
    CallByName(first, QStringLiteral("Close"), {}, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(_Files->getCount(), 1);
    // Qt deletes objects passed to deleteLater only when control returns to an event loop, and
    // none runs here. Sending the deferred deletions by hand makes sure that the calls below meet
    // a document that is really gone, not one merely waiting for deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CallByName(first, QStringLiteral("URL"), {}, &error);
    EXPECT_EQ(error, QStringLiteral("The document is no longer open."));
    // Closing twice is an error like any other call on a closed document, not a silent success.
    CallByName(first, QStringLiteral("Close"), {}, &error);
    EXPECT_EQ(error, QStringLiteral("The document is no longer open."));

    // A Document made by its class stands for none; Save is not offered.
    const Ref<IyDispatch> bare = Create("Document");
    // The text differs from that of a closed document, so a caller can tell an object that never
    // had a document from one that lost it.
    for (const char *member : {"URL", "Close", "Print"}) {
        CallByName(bare, QString::fromLatin1(member), {}, &error);
        EXPECT_EQ(error, QStringLiteral("This Document object stands for no document.")) << member;
    }
    // The document behind this object is still open, so the refusal is about the member alone.
    // Since the text is not CallByName's "unknown", the name does have an id and it is Invoke that
    // turns the call down.
    CallByName(active, QStringLiteral("Save"), {}, &error);
    EXPECT_EQ(error, QStringLiteral("\"Save\" is not available."));
}

TEST_F(AutomationObjects, EnumerationEndsWhenDocumentsCloseDuringTheWalk) {
    for (const char *name : {"a.xml", "b.xml", "c.xml"})
        ASSERT_TRUE(Open(QString::fromLatin1(name), "<x/>"));
    const Ref<IyDispatch> documents = Create("Documents");
    QVariant result;
    // The enumerator is fetched by its reserved member id and not by a name. No exception record
    // is passed, so Invoke has to cope with a null there.
    ASSERT_EQ(documents->Invoke(DISPID_NEWENUM, {}, &result, nullptr), DISP_S_OK);
    const Ref<IyEnumVariant> walk = result.value<Ref<IyEnumVariant>>();
    QVariantList items;
    // Takes document number 0, which leaves the walk standing at number 1.
    ASSERT_EQ(walk->Next(1, items, nullptr), DISP_S_OK);
    // Two of three close: the walk at number 1 finds the count is 1.
    _Files->getFiles(3)->CloseWithoutAsking();
    // getFiles counts from 1, unlike the automation numbers, so 3 and 2 are the last two of three.
    // Closing the higher one first keeps number 2 pointing at the same document.
    _Files->getFiles(2)->CloseWithoutAsking();
    // Position 1 is no longer below the count of 1. The walk has to compare with the present count
    // and report its end with DISP_S_FALSE; a count remembered from the start would make it reach
    // for a closed document.
    EXPECT_EQ(walk->Next(1, items, nullptr), DISP_S_FALSE);
    // Application is no collection, so the same reserved id is refused there.
    EXPECT_EQ(Create("Application")->Invoke(DISPID_NEWENUM, {}, &result, nullptr), DISP_E_MEMBERNOTFOUND);
}

TEST_F(AutomationObjects, ValidationFailuresAreErrorLinesAndBadArgumentsAreQuoted) {
    const Ref<IyDispatch> application = Create("Application");
    QString error;
    Write(QStringLiteral("good.xml"), "<a/>");
    CallByName(application, QStringLiteral("Validate"), {PathOf(QStringLiteral("good.xml"))}, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();

    Write(QStringLiteral("bad.xml"), "<a>\n<b></a>\n");
    CallByName(application, QStringLiteral("Validate"), {PathOf(QStringLiteral("bad.xml"))}, &error);
    EXPECT_TRUE(error.startsWith(PathOf(QStringLiteral("bad.xml")) + QStringLiteral(":2:"))) << error.toStdString();
    // Line breaks stand between error lines only. A trailing one would show up as an empty line in
    // a caller's message.
    EXPECT_FALSE(error.endsWith(QStringLiteral("\r\n")));

    for (const char *member : {"Validate", "XSLT", "ConvertCSVToXML"}) {
        // The first argument of a conversion is a scenario's name, not a path.
        QVariantList args{QStringLiteral("no such:thing")};
        // Wrapping the name in QByteArray compares the characters; comparing two char pointers
        // would compare addresses. Both conversions get the malformed path as their second
        // argument. The stylesheet s.xsl is never written, so the expected text also shows that
        // the form of the path is checked before a missing stylesheet is reported.
        if (QByteArray(member) != "Validate")
            args = {QByteArray(member) == "XSLT" ? PathOf(QStringLiteral("s.xsl")) : QStringLiteral("scenario"),
                    QStringLiteral("no such:thing"), PathOf(QStringLiteral("out.xml"))};
        CallByName(application, QString::fromLatin1(member), args, &error);
        EXPECT_EQ(error, QStringLiteral("Invalid absolute path or absolute url \"no such:thing\".")) << member;
    }
    // A conversion that made no document saves and closes nothing.
    ASSERT_TRUE(Open(QStringLiteral("kept.xml"), "<kept/>"));
    // kept.xml is open as a bystander. If the failed conversion took the active document for its
    // result, it would save kept.xml as out.xml and close it, which the count and the file check
    // below would reveal.
    Write(QStringLiteral("t.csv"), "a,b\n1,2\n");
    CallByName(application, QStringLiteral("ConvertCSVToXML"),
               {QStringLiteral("nothing"), PathOf(QStringLiteral("t.csv")), PathOf(QStringLiteral("out.xml"))}, &error);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(_Files->getCount(), 1);
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("out.xml"))));
    for (const char *member : {"Check_TODO_", "Format_TODO_", "GenerateSampleXML_TODO_", "GenerateSchema_TODO_"}) {
        CallByName(application, QString::fromLatin1(member), {}, &error);
        EXPECT_FALSE(error.isEmpty()) << member;
    }
}

TEST(AutomationErrorLinesTest, EachErrorIsALineWithWhatItsLocationHas) {
    const auto errors = [](int32_t Line, int32_t Column, const char *Reason) -> Ref<IyXMLErrs> {
        return New<CyFatalXMLErrs>(New<CyProcessorInfo>(QString(), QString()),
                                   New<CyXMLLocation>(QStringLiteral("file:///data/a.xml"), Line, Column),
                                   QString::fromLatin1(Reason), TyXMLErrSeverity::errError);
    };
    EXPECT_EQ(AutomationErrorLines({errors(12, 5, "R.")}), QStringLiteral("/data/a.xml:12:5:R."));
    EXPECT_EQ(AutomationErrorLines({errors(-1, 5, "R.")}), QStringLiteral("/data/a.xml:R."));
    EXPECT_EQ(AutomationErrorLines({errors(12, -1, "R.")}), QStringLiteral("/data/a.xml:12:R."));
    // Two errors are joined by one CR LF with none after the last, and an empty list gives an
    // empty string and not a blank line.
    EXPECT_EQ(AutomationErrorLines({errors(1, 2, "A."), errors(3, 4, "B.")}),
              QStringLiteral("/data/a.xml:1:2:A.\r\n/data/a.xml:3:4:B."));
    EXPECT_EQ(AutomationErrorLines({}), QString());
}

TEST_F(AutomationObjects, XSLTWritesTheOutputOnlyAfterATransformationThatRan) {
    const Ref<IyDispatch> application = Create("Application");
    // Ends inside the version attribute, so each stylesheet below completes it with its own number
    // and the closing quote.
    const QByteArray head = "<xsl:stylesheet xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" version=\"";
    Write(QStringLiteral("doc.xml"), "<a>made</a>");
    Write(QStringLiteral("plain.xml"), "<p/>");
    Write(QStringLiteral("v4.xsl"), head + "4.0\"><xsl:template match=\"/\">x</xsl:template></xsl:stylesheet>");
    // This stylesheet is valid and starts to run, then ends itself through xsl:message. It covers
    // a failure during the transformation, whereas v4.xsl and plain.xml are turned down as
    // stylesheets.
    Write(QStringLiteral("stop.xsl"), head + "1.0\"><xsl:template match=\"/\">"
                                             "<xsl:message terminate=\"yes\">stopped here</xsl:message>"
                                             "</xsl:template></xsl:stylesheet>");
    // Text output carries no XML declaration, so for doc.xml the result is exactly the four
    // characters "made".
    Write(QStringLiteral("good.xsl"), head + "1.0\"><xsl:output method=\"text\"/>"
                                             "<xsl:template match=\"/\"><xsl:value-of select=\"a\"/></xsl:template>"
                                             "</xsl:stylesheet>");
    // The old content is the marker: opening the file for writing too early would empty it even if
    // the transformation then failed.
    Write(QStringLiteral("out.txt"), "old");
    const QString doc = PathOf(QStringLiteral("doc.xml"));
    // An error about the stylesheet names the stylesheet argument.
    const struct {
        // The rows share one output file, so their order matters. The three failing rows expect
        // "old" and must come before good.xsl, which replaces it with "made".
        const char *Stylesheet;
        QString Error;
        QByteArray Output;
    } rows[] = {
        {"v4.xsl", PathOf(QStringLiteral("v4.xsl")) + QStringLiteral(":Invalid XSLT version 4.0."), "old"},
        {"plain.xml", PathOf(QStringLiteral("plain.xml")) + QStringLiteral(":No XSLT."), "old"},
        {"stop.xsl", QStringLiteral("stopped here"), "old"},
        {"good.xsl", QString(), "made"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Stylesheet);
        QString error;
        CallByName(application, QStringLiteral("XSLT"),
                   {PathOf(QString::fromLatin1(row.Stylesheet)), doc, PathOf(QStringLiteral("out.txt"))}, &error);
        // Success needs a check of its own, because contains() with an empty string is true for
        // any text and would let an error pass.
        if (row.Error.isEmpty())
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        else
            EXPECT_TRUE(error.contains(row.Error)) << error.toStdString();
        EXPECT_EQ(Read(QStringLiteral("out.txt")), row.Output);
    }
}

// --- Over a private session bus -----------------------------------------------

// A bus daemon of the test's own, stopped at the end.
class AutomationBusDaemon {
public:
    // The daemon prints its address as a line on standard output, descriptor 1, from where it is
    // read and stripped of its line break. Without --nofork it would detach, and the QProcess
    // could no longer stop it. If it does not start or prints nothing within 5 seconds, Address
    // stays empty.
    AutomationBusDaemon() {
        _Daemon.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (_Daemon.waitForStarted(5000) && _Daemon.waitForReadyRead(5000))
            Address = QString::fromUtf8(_Daemon.readLine()).trimmed();
    }
    // Waiting after the kill lets the process end before the QProcess is destroyed.
    ~AutomationBusDaemon() {
        _Daemon.kill();
        _Daemon.waitForFinished(5000);
    }
    // Empty means that there is no bus to connect to; the fixture checks this before it connects.
    QString Address;

private:
    QProcess _Daemon;
};

// Runs the service and its client in one process and one thread, joined by the private bus. They
// use two separately named connections, so the bus sees two peers and the client can leave while
// the service stays.
class AutomationOverBus : public AutomationObjects {
protected:
    void SetUp() override {
        AutomationObjects::SetUp();
        // A fatal failure here skips the test body but TearDown still runs. It then finds null
        // pointers, on which reset() does nothing.
        ASSERT_FALSE(_Daemon.Address.isEmpty()) << "dbus-daemon did not start";
        // Connecting by address under a name of its own keeps the tests off the session bus of the
        // user who runs them.
        _Service = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(_Daemon.Address, QStringLiteral("automation-service")));
        _Client = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(_Daemon.Address, QStringLiteral("automation-client")));
        _Bus = std::make_unique<TyAutomationBus>(*_Service);
        QString error;
        ASSERT_TRUE(_Bus->Start(true, error)) << error.toStdString();
    }
    void TearDown() override {
        // The hook is static and would outlive the test. It is cleared first because one test
        // installs a lambda that refers to a local table, which is gone by now.
        TyAutomationBus::SetCallerUidHook(nullptr);
        // The service object goes before the connection it was built on. The QDBusConnection
        // handles are dropped before the disconnect calls, as Qt keeps a connection open while a
        // handle to it exists.
        _Bus.reset();
        _Client.reset();
        _Service.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("automation-client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("automation-service"));
        AutomationObjects::TearDown();
    }
    // A call as another program makes it; the service answers in this
    // thread's event loop while the call waits.
    QDBusMessage BusCall(const QString &Path, const QString &Interface, const QString &Method,
                         const QVariantList &Args) {
        QDBusMessage call = QDBusMessage::createMethodCall(AutomationServiceName(), Path, Interface, Method);
        call.setArguments(Args);
        // BlockWithGui keeps the event loop turning during the wait. A plain blocking call would
        // hold up the very thread that has to answer and end in a timeout. After 10 seconds
        // without an answer, an error message is returned and not an exception.
        return _Client->call(call, QDBus::BlockWithGui, 10000);
    }
    // Hides the inherited Create: over the bus, an object is known by its path and not by a
    // pointer. Class is passed on unchanged, so the caller writes the whole name or a class id in
    // braces. An error reply records a failure and yields an empty path.
    QString Create(const QString &Class) {
        const QDBusMessage reply = BusCall(TyAutomationBus::RootPath(), QStringLiteral("org.tarnwick.Tarnwick.Classes"),
                                           QStringLiteral("CreateObject"), {Class});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return reply.arguments().value(0).value<QDBusObjectPath>().path();
    }
    // Sends the name and one array of variants, the signature (sav) that the service insists on. A
    // call without arguments still sends the array, only empty.
    QDBusMessage Call(const QString &Path, const QString &Name, const QVariantList &Args) {
        QVariantList wrapped;
        for (const QVariant &arg : Args)
            wrapped << QVariant::fromValue(QDBusVariant(arg));
        return BusCall(Path, QStringLiteral("org.tarnwick.Tarnwick.Dispatch"), QStringLiteral("Call"),
                       {Name, QVariant::fromValue(wrapped)});
    }
    // Unpacks the variant in the first reply argument. A reply without one gives an invalid
    // QVariant, as value() falls back to defaults and does not fail.
    static QVariant ResultOf(const QDBusMessage &Reply) {
        return Reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    // Declared first so that it is destroyed last: the daemon outlives the connections and the
    // service below.
    AutomationBusDaemon _Daemon;
    std::unique_ptr<QDBusConnection> _Service, _Client;
    std::unique_ptr<TyAutomationBus> _Bus;
};

TEST_F(AutomationOverBus, ScriptsOpenReadAndCloseDocuments) {
    Write(QStringLiteral("a.xml"), "<a/>");
    const QString documents = Create(QStringLiteral("test_App.Documents"));
    ASSERT_FALSE(documents.isEmpty());
    EXPECT_EQ(Call(documents, QStringLiteral("Open"), {PathOf(QStringLiteral("a.xml"))}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(ResultOf(Call(documents, QStringLiteral("Count"), {})).toInt(), 1);

    // An object cannot travel over the bus itself, so the service answers with the path under
    // which it can be called, wrapped in the result variant.
    const QString active =
        qvariant_cast<QDBusObjectPath>(ResultOf(Call(documents, QStringLiteral("Active"), {}))).path();
    ASSERT_FALSE(active.isEmpty());
    EXPECT_EQ(ResultOf(Call(active, QStringLiteral("URL"), {})).toString(), URLOf(QStringLiteral("a.xml")));

    // By member number, as a late-bound client does it.
    QDBusMessage reply = BusCall(documents, QString(), QStringLiteral("GetIDsOfNames"), {QStringList{"getCount"}});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // The fallback of -1 keeps an empty answer from indexing past the end.
    const int id = qdbus_cast<QList<int>>(reply.arguments().value(0)).value(0, -1);
    reply = BusCall(documents, QString(), QStringLiteral("Invoke"), {id, QVariant::fromValue(QVariantList())});
    EXPECT_EQ(ResultOf(reply).toInt(), 1);

    // The enumerator hands out one document, then none.
    reply = BusCall(documents, QString(), QStringLiteral("Invoke"), {-4, QVariant::fromValue(QVariantList())});
    // Member number -4 stands for the collection's enumerator. The reply is again a path, here of
    // an object with the Enumerator interface.
    const QString walk = qvariant_cast<QDBusObjectPath>(ResultOf(reply)).path();
    ASSERT_FALSE(walk.isEmpty()) << reply.errorMessage().toStdString();
    // The count is sent as an unsigned number; a plain 10 would go out as the signed type, which
    // D-Bus treats as a different signature. Ten are asked for and one is open, so a short answer
    // is a normal result and the next one is empty.
    reply = BusCall(walk, QStringLiteral("org.tarnwick.Tarnwick.Enumerator"), QStringLiteral("Next"), {10u});
    EXPECT_EQ(qdbus_cast<QVariantList>(reply.arguments().value(0)).size(), 1);
    reply = BusCall(walk, QStringLiteral("org.tarnwick.Tarnwick.Enumerator"), QStringLiteral("Next"), {10u});
    EXPECT_EQ(qdbus_cast<QVariantList>(reply.arguments().value(0)).size(), 0);

    // A document keeps its path while it is open: a later caller reaches it,
    // as a shell script's next gdbus does.
    EXPECT_TRUE(active.startsWith(TyAutomationBus::RootPath() + QStringLiteral("/Document/"))) << active.toStdString();
    EXPECT_EQ(qvariant_cast<QDBusObjectPath>(ResultOf(Call(documents, QStringLiteral("getItem"), {0}))).path(), active);
    // The class itself has a fixed path, so a client can use it without calling CreateObject
    // first.
    const QString classObject = TyAutomationBus::RootPath() + QStringLiteral("/Documents");
    EXPECT_EQ(ResultOf(Call(classObject, QStringLiteral("Count"), {})).toInt(), 1);
    // Tools such as gdbus introspect find the late-bound interface.
    const QDBusMessage described = BusCall(classObject, QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                           QStringLiteral("Introspect"), {});
    EXPECT_TRUE(described.arguments().value(0).toString().contains(
        QStringLiteral("<interface name=\"org.tarnwick.Tarnwick.Dispatch\">")));

    EXPECT_EQ(Call(active, QStringLiteral("Close"), {}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(_Files->getCount(), 0);
    // The path is still recognized as that of a closed document: the text says so, unlike the
    // "There is no object at" given for a path that was never handed out.
    const QDBusMessage gone = Call(active, QStringLiteral("URL"), {});
    EXPECT_EQ(gone.errorName(), QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"));
    EXPECT_EQ(gone.errorMessage(), QStringLiteral("The document is no longer open."));

    // A released object is gone; so is every object of a caller that left.
    EXPECT_EQ(BusCall(walk, QString(), QStringLiteral("Release"), {}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(BusCall(walk, QString(), QStringLiteral("Next"), {1u}).errorName(),
              QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"));
    // Makes sure something is still held, or the fall to zero below would prove nothing.
    EXPECT_GT(_Bus->getObjectCount(), 0);
    _Client.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("automation-client"));
    QElapsedTimer timer;
    timer.start();
    // The bus reports the departure as a message, which the service handles only when events are
    // processed. The loop ends as soon as the count is zero, and after 5 seconds at the latest.
    while (_Bus->getObjectCount() > 0 && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(_Bus->getObjectCount(), 0);
}

TEST_F(AutomationOverBus, FailuresAreErrorRepliesWithTheirTexts) {
    // A class can be named by its id in braces as well as by its program name; the rows below use
    // the result as the Application object.
    const QString application = Create(QStringLiteral("{A8C09DA3-C454-4902-B38E-A50AD9C47532}"));
    const QString documents = Create(QStringLiteral("test_App.Documents"));
    const QString dispatch = QStringLiteral("org.tarnwick.Tarnwick.Dispatch");
    const struct {
        QString Path;
        QString Method;
        QVariantList Args;
        // The error name tells where a call failed. Wrong argument types are refused as
        // InvalidArgs before the member runs, while a number out of range is found by the member
        // itself and comes back as Exception. "count" is an unknown name although "Count" exists,
        // since case matters.
        const char *Error;
        // Only the beginning is compared, because some replies go on with details such as the path
        // or the number of open documents.
        const char *Text;
    } rows[] = {
        {documents,
         QStringLiteral("Call"),
         {QStringLiteral("count"), QVariant::fromValue(QVariantList())},
         "org.tarnwick.Tarnwick.Error.UnknownName",
         "The object has no member \"count\"."},
        {documents,
         QStringLiteral("Call"),
         {QStringLiteral("getItem"), QVariant::fromValue(QVariantList{QVariant::fromValue(QDBusVariant(-1))})},
         "org.tarnwick.Tarnwick.Error.Exception",
         "There is no document number -1"},
        {documents,
         QStringLiteral("Call"),
         {QStringLiteral("getItem")},
         "org.freedesktop.DBus.Error.InvalidArgs",
         "\"Call\" expects the arguments (sav), not (s)."},
        {documents,
         QStringLiteral("Invoke"),
         {99999, QVariant::fromValue(QVariantList())},
         "org.tarnwick.Tarnwick.Error.MemberNotFound",
         "The object has no member number 99999."},
        {application,
         QStringLiteral("Invoke"),
         {-4, QVariant::fromValue(QVariantList())},
         "org.tarnwick.Tarnwick.Error.MemberNotFound",
         "The object is no collection."},
        {application,
         QStringLiteral("Call"),
         {QStringLiteral("Validate"),
          QVariant::fromValue(QVariantList{QVariant::fromValue(QDBusVariant(QVariant::fromValue(QStringList{"x"})))})},
         "org.freedesktop.DBus.Error.InvalidArgs",
         "Argument 1 has a type that cannot be passed"},
        {TyAutomationBus::RootPath() + QStringLiteral("/Objects/424242"),
         QStringLiteral("Call"),
         {QStringLiteral("URL"), QVariant::fromValue(QVariantList())},
         "org.freedesktop.DBus.Error.UnknownObject",
         "There is no object at"},
        {TyAutomationBus::RootPath(),
         QStringLiteral("CreateObject"),
         {QStringLiteral("test_App.Nothing")},
         "org.tarnwick.Tarnwick.Error.UnknownClass",
         "There is no class \"test_App.Nothing\"."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Text);
        // CreateObject belongs to the Classes interface on the root path; the other methods in the
        // table belong to Dispatch.
        const QDBusMessage reply = BusCall(
            row.Path,
            row.Method == QLatin1String("CreateObject") ? QStringLiteral("org.tarnwick.Tarnwick.Classes") : dispatch,
            row.Method, row.Args);
        ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage);
        EXPECT_EQ(reply.errorName(), QString::fromLatin1(row.Error));
        EXPECT_TRUE(reply.errorMessage().startsWith(QString::fromLatin1(row.Text)))
            << reply.errorMessage().toStdString();
    }
    // The property is read and written through the same member.
    EXPECT_EQ(Call(application, QStringLiteral("Visible"), {true}).type(), QDBusMessage::ReplyMessage);
    // One argument writes the property and none reads it. The check is on the type: the value must
    // arrive as a boolean and not as a number.
    EXPECT_EQ(ResultOf(Call(application, QStringLiteral("Visible"), {})).metaType().id(), QMetaType::Bool);
}

TEST_F(AutomationOverBus, CallersOfAnotherUserAndCallsUnderADialogAreRefused) {
    const QString documents = Create(QStringLiteral("test_App.Documents"));
    {
        // show() returns at once, whereas exec() would run a loop of its own and the call could
        // not be made from here. The block ends the dialog's life, so the call after it meets no
        // modal window.
        QDialog dialog;
        dialog.setModal(true);
        dialog.show();
        const QDBusMessage reply = Call(documents, QStringLiteral("Count"), {});
        EXPECT_EQ(reply.errorName(), QStringLiteral("org.tarnwick.Tarnwick.Error.Busy"));
    }
    // The same path answers again, so the refusal was for the moment only and did not cost the
    // caller its object.
    EXPECT_EQ(ResultOf(Call(documents, QStringLiteral("Count"), {})).toInt(), 0);

    // A fresh service, asked afresh about the caller's user.
    _Bus.reset();
    // Set while no service exists, so the new one cannot have asked for the real user first. The
    // answer is this process's user id plus one, which differs from it.
    TyAutomationBus::SetCallerUidHook([](const QString &) { return uint32_t(::getuid()) + 1; });
    _Bus = std::make_unique<TyAutomationBus>(*_Service);
    QString error;
    ASSERT_TRUE(_Bus->Start(true, error)) << error.toStdString();
    const QDBusMessage reply = BusCall(TyAutomationBus::RootPath(), QStringLiteral("org.tarnwick.Tarnwick.Classes"),
                                       QStringLiteral("CreateObject"), {QStringLiteral("test_App.Documents")});
    EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
    // The refusal comes before the object is made, so nothing is left behind that would need a
    // release.
    EXPECT_EQ(_Bus->getObjectCount(), 0);
}

// A desktop's "Open with" leaves before the bus has started the program and
// handed the call over: the caller's user is then the bus's own, which a
// session bus admits alone. A caller of another user, and a gone caller on a
// bus of another user or one that cannot say, are refused.
TEST_F(AutomationOverBus, AGoneCallerCountsAsTheBussOwnUser) {
    // The value -1 as an unsigned number, 4294967295, stands for a user that could not be found
    // out.
    const uint32_t own = uint32_t(::getuid()), other = own + 1, none = uint32_t(-1);
    const struct {
        const char *Name;
        // What the hook reports for the caller and for the bus. The first two rows give the bus
        // the opposite answer to the caller's, which shows that a known caller decides alone. The
        // bus counts only in the last three, where the caller is unknown: own opens the file,
        // other and none do not.
        uint32_t Caller, Bus;
        bool Opens;
    } cases[] = {
        {"a caller of this user", own, other, true},
        {"a caller of another user", other, own, false},
        {"a gone caller on this user's bus", none, own, true},
        {"a gone caller on another user's bus", none, other, false},
        {"a gone caller on a bus that cannot say", none, none, false},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // A file of its own: one already open is not opened again.
        const QString name = QStringLiteral("handed%1.xml").arg(++n);
        Write(name, "<a/>");
        _Bus.reset();
        // The service asks about two names through one hook: the bus's own, org.freedesktop.DBus,
        // and that of the caller. The row is captured by reference, which holds because the table
        // lives until the test ends.
        TyAutomationBus::SetCallerUidHook(
            [&c](const QString &Name) { return Name == QLatin1String("org.freedesktop.DBus") ? c.Bus : c.Caller; });
        _Bus = std::make_unique<TyAutomationBus>(*_Service);
        QString error;
        ASSERT_TRUE(_Bus->Start(true, error)) << error.toStdString();
        // Files opened by earlier rows stay open, so the count is compared with its value before
        // the call. Over the five rows it goes 1, 1, 2, 2, 2.
        const int32_t before = _Files->getCount();
        const QDBusMessage reply = BusCall(TyAutomationBus::RootPath(), QStringLiteral("org.freedesktop.Application"),
                                           QStringLiteral("Open"),
                                           {QStringList{URLOf(name)}, QVariant::fromValue(QVariantMap())});
        if (c.Opens) {
            EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
            EXPECT_EQ(_Files->getCount(), before + 1);
        } else {
            EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
            EXPECT_EQ(_Files->getCount(), before);
        }
    }
}

TEST_F(AutomationOverBus, TheDesktopsFileHandOverOpensTheFiles) {
    Write(QStringLiteral("a.xml"), "<a/>");
    const QString application = QStringLiteral("org.freedesktop.Application");
    QDBusMessage reply = BusCall(TyAutomationBus::RootPath(), application, QStringLiteral("Open"),
                                 {QStringList{URLOf(QStringLiteral("a.xml"))}, QVariant::fromValue(QVariantMap())});
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_EQ(_Files->getCount(), 1);
    // A file that cannot be opened must come back as an error reply naming it, as the desktop
    // would otherwise take the hand-over for done.
    reply = BusCall(TyAutomationBus::RootPath(), application, QStringLiteral("Open"),
                    {QStringList{URLOf(QStringLiteral("none.xml"))}, QVariant::fromValue(QVariantMap())});
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_TRUE(reply.errorMessage().contains(QStringLiteral("none.xml"))) << reply.errorMessage().toStdString();
    reply = BusCall(TyAutomationBus::RootPath(), application, QStringLiteral("Activate"),
                    {QVariant::fromValue(QVariantMap())});
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
}

// Started for its callers, the service ends only when no caller holds an
// object and the grace period passes without a call; a caller that leaves
// the bus releases what it held.
TEST_F(AutomationOverBus, AProcessStartedForCallersEndsWhenTheyAreDone) {
    int ended = 0;
    // The callback only counts, where a real program would quit, so the test can watch the service
    // end more than once.
    _Bus->EndWhenIdle(200, [&] { ++ended; });
    // Processes events for the given time and does not sleep, because the service's timers and
    // messages are handled in this same thread.
    auto waitFor = [](int Ms) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < Ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    const QString documents = Create(QStringLiteral("test_App.Documents"));
    // Three times the grace period of 200, so an end that ignored the held object would have shown
    // by now.
    waitFor(600);
    EXPECT_EQ(ended, 0) << "ended while a caller held an object";
    EXPECT_EQ(
        BusCall(documents, QStringLiteral("org.tarnwick.Tarnwick.Dispatch"), QStringLiteral("Release"), {}).type(),
        QDBusMessage::ReplyMessage);
    // Waits at most 250 times 20 ms, 5 seconds, but stops at the first end, so a slow machine gets
    // time without slowing the usual run.
    for (int i = 0; i < 250 && ended == 0; ++i)
        waitFor(20);
    EXPECT_EQ(ended, 1) << "did not end after the last object was released";

    // A caller that leaves without releasing.
    Create(QStringLiteral("test_App.Documents"));
    // Dropping the handle and then disconnecting closes the connection, as when a client program
    // exits. Nothing was released, so the service has to notice the departure by itself.
    _Client.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("automation-client"));
    for (int i = 0; i < 250 && ended == 1; ++i)
        waitFor(20);
    // The second end shows that idleness is watched anew after the first: a new object held it
    // off, and its loss started the grace period again.
    EXPECT_EQ(ended, 2) << "did not end after the caller left the bus";
    EXPECT_EQ(_Bus->getObjectCount(), 0);
}

} // namespace AutomationTests
