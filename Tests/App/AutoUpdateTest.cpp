// The update check against a local HTTPS server with a certificate authority
// made for the test: the address it asks, the answers it understands and the
// ones it refuses, and every way the request can fail. Then the web-site
// addresses and the XML catalog file.
#include "App/AutoUpdate_xT.h"
#include "App/Command_xT.h"

#include "Collections/Hooks_y.h"
#include "ModelView/ModelD_y.h"
#include "System/Folders_y.h"
#include "System/Settings_y.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Makes one shell word of any text: it is put in single quotes, and a quote inside closes the
// word, adds an escaped quote and opens it again. For example, it's becomes 'it'\''s', and an
// empty text becomes ''.
QString Quoted(const QString &Text) {
    QString quoted = Text;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

// Port 0 lets the system pick a free port, so the script prints the port and its process ID on one
// line for SetUpTestSuite to read. The answer file is read anew for each request, so a test
// changes the answer without a restart. While a file named truncate exists, the promised length is
// 1000 bytes more than what is sent, and the connection then ends early.
const char *const cServer = R"(import http.server, os, ssl, sys
folder = sys.argv[1]
class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(os.path.join(folder, 'requests.log'), 'a') as log:
            log.write(self.path + '\n')
        body = open(os.path.join(folder, 'answer.xml'), 'rb').read()
        truncate = os.path.exists(os.path.join(folder, 'truncate'))
        self.send_response(200)
        self.send_header('Content-Type', 'text/xml')
        self.send_header('Content-Length', str(len(body) + (1000 if truncate else 0)))
        self.end_headers()
        self.wfile.write(body)
        self.wfile.flush()
        self.close_connection = True
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(('127.0.0.1', 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(os.path.join(folder, 'server.pem'), os.path.join(folder, 'server.key'))
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], os.getpid(), flush=True)
server.serve_forever()
)";

// Through the shell's system() and popen(): QProcess installs its own child
// handling, which this binary's JVM signal chaining does not take.
bool RunOpenssl(const QString &Folder, const QStringList &Arguments) {
    // Runs inside the folder, so the arguments can be bare file names such as ca.pem.
    QString command = QStringLiteral("cd ") + Quoted(Folder) + QStringLiteral(" && openssl");
    for (const QString &argument : Arguments)
        command += u' ' + Quoted(argument);
    // The output is dropped; the exit status is all the caller learns.
    command += QStringLiteral(" >/dev/null 2>&1");
    return std::system(command.toLocal8Bit().constData()) == 0;
}

void WriteFile(const QString &Path, const QByteArray &Bytes) {
    QFile file(Path);
    // A failed assertion here leaves only this helper: the test is marked as failed, but the
    // caller goes on. The file is closed by its destructor, so the bytes are written out when the
    // helper returns.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << Path.toStdString();
    file.write(Bytes);
}

// The node of one update setting in the preferences, for example "host". Text set on it outlives
// the test, so whoever changes it has to put it back.
Ref<IyDOMNode> Update(const char *Name) {
    return Settings()
        ->Open(QStringLiteral("Preferences.xml"), false)
        ->Open(QStringLiteral("TN:preferences/TN:general/TN:update/TN:") + QLatin1String(Name));
}

// One server for the whole suite: a throwaway authority signs its
// certificate for "localhost"; a second authority signs nothing.
class UpdateServer : public ::testing::Test {
protected:
    // The order matters: the authority must exist before it can sign, and the script loads
    // server.pem and server.key as it starts. A failed step ends the set-up, with the process ID
    // still 0 if the server was not reached.
    static void SetUpTestSuite() {
        _Folder = std::make_unique<QTemporaryDir>();
        const QString folder = _Folder->path();
        // Shared by the three key-making calls. With -nodes the keys have no passphrase, so
        // neither openssl nor the Python script stops to ask for one.
        const QStringList ec = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                                QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        // Both authorities carry the same subject name, so only their keys tell them apart.
        for (const char *ca : {"ca", "other"})
            ASSERT_TRUE(RunOpenssl(
                folder, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                            QStringList{QStringLiteral("-keyout"), QLatin1String(ca) + QStringLiteral(".key"),
                                        QStringLiteral("-out"), QLatin1String(ca) + QStringLiteral(".pem"),
                                        QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                                        QStringLiteral("/CN=Tarnwick Test CA")}));
        // Without -x509 this makes a signing request, not a certificate; the next call but one
        // turns it into server.pem.
        ASSERT_TRUE(RunOpenssl(folder, QStringList{QStringLiteral("req")} + ec +
                                           QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"),
                                                       QStringLiteral("-out"), QStringLiteral("server.csr"),
                                                       QStringLiteral("-subj"), QStringLiteral("/CN=localhost")}));
        // The host name the client checks has to be in the certificate's alternative names, so it
        // must match the "localhost" that SetUp writes into the host setting.
        WriteFile(folder + QStringLiteral("/san.cnf"), "subjectAltName=DNS:localhost\n");
        ASSERT_TRUE(
            RunOpenssl(folder, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                                QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                                QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
                                QStringLiteral("-out"), QStringLiteral("server.pem"), QStringLiteral("-days"),
                                QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("san.cnf")}));
        WriteFile(folder + QStringLiteral("/server.py"), cServer);
        // Gives the server something to send to a test that does not set an answer of its own.
        WriteFile(folder + QStringLiteral("/answer.xml"), "<update/>");
        const QString command = QStringLiteral("python3 ") + Quoted(folder + QStringLiteral("/server.py")) + u' ' +
                                Quoted(folder);
        _Server = ::popen(command.toLocal8Bit().constData(), "r");
        ASSERT_TRUE(_Server);
        char line[64] = {};
        // Waits until the script has bound its port and loaded the certificate, since it prints
        // the line only after both. If Python ends early there is no line, and the assertion fails
        // instead of the tests hanging.
        ASSERT_TRUE(std::fgets(line, sizeof line, _Server));
        const QStringList parts = QString::fromLatin1(line).trimmed().split(u' ');
        ASSERT_EQ(parts.size(), 2);
        _Port = parts[0];
        // popen() does not tell the process ID, so the script reports its own; TearDownTestSuite
        // needs it to end the server.
        _ServerPid = parts[1].toInt();
    }
    static void TearDownTestSuite() {
        // A process ID of 0 would send the signal to the whole process group of the test, hence
        // the check.
        if (_ServerPid > 0)
            ::kill(_ServerPid, SIGTERM);
        // Comes after the signal, because pclose() waits for the process and the server never ends
        // by itself.
        if (_Server)
            ::pclose(_Server);
        _Server = nullptr;
        _ServerPid = 0;
        _Folder.reset();
    }
    void SetUp() override {
        Update("host")->setText(QStringLiteral("localhost:") + _Port);
        // The server and its folder are shared by the suite, so what an earlier test left is
        // removed first. answer.xml stays as it is; a test that cares about its content calls
        // Answer.
        QFile::remove(Path("truncate"));
        QFile::remove(Path("requests.log"));
        _Check->setCertificateAuthorityFile(Path("ca.pem"));
        // The events are kept as a list, so a second or a wrong one makes the comparison fail.
        // Silent is the reverse of the argument of Check: Check(true) gives "ready", Check(false)
        // gives "ready silent".
        _Check->setOnReady([this](IxAutoUpdate *, bool Silent) { _Events << (Silent ? "ready silent" : "ready"); });
        _Check->setOnError([this](IxAutoUpdate *, bool Silent, const QString &Error) {
            _Events << (Silent ? "error silent" : "error");
            _Error = Error;
        });
    }
    void TearDown() override { Update("host")->setText(QStringLiteral("tarnwick.example")); }

    // Valid only between SetUpTestSuite and TearDownTestSuite, while the folder exists.
    static QString Path(const char *Name) { return _Folder->path() + u'/' + QLatin1String(Name); }
    void Answer(const QByteArray &XML) { WriteFile(Path("answer.xml"), XML); }

    // The static members live as long as the suite; the others are new for each test, because
    // gtest makes a new fixture object every time.
    static inline std::unique_ptr<QTemporaryDir> _Folder;
    static inline FILE *_Server = nullptr;
    static inline int _ServerPid = 0;
    static inline QString _Port;
    Ref<TxAutoUpdate> _Check = New<TxAutoUpdate>();
    QStringList _Events;
    QString _Error;
};

TEST_F(UpdateServer, AsksTheUpdateAddressOfTheWebSite) {
    _Check->Check(true);
    // Check(true) has already reported its event when it returns, so no event loop has to run
    // here.
    ASSERT_EQ(_Events, QStringList{QStringLiteral("ready")}) << _Error.toStdString();
    QFile log(Path("requests.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString request = QString::fromUtf8(log.readAll()).trimmed();
    // Only the fixed parts are compared; the language, version and ID values depend on the
    // installation.
    EXPECT_TRUE(request.startsWith(QStringLiteral("/update/application.php?action=update&uilang=")))
        << request.toStdString();
    EXPECT_TRUE(request.contains(QStringLiteral("&version=")));
    EXPECT_TRUE(request.contains(QStringLiteral("&win=linux64&tnwkid=")));
    // The server logs the path undecoded, so a space here would be a value sent without escaping.
    EXPECT_FALSE(request.contains(u' '));
    EXPECT_EQ(_Check->getUpdateHostName(), QStringLiteral("localhost:") + _Port);
    // The log has one line per request, so this also shows that there was exactly one.
    EXPECT_EQ(_Check->getUpdatePath(), request);
}

TEST_F(UpdateServer, ReadsTheAnswersItUnderstandsAndRefusesTheOthers) {
    // The version is major, a dot and minor, so an empty update element gives just ".". Show is
    // true for "TRUE" and false for "no" or when absent. The text drops the white space around
    // paragraphs, joins them with CR LF and flattens inline markup: One and Two &amp; <b>three</b>
    // become two lines. The last two answers are well-formed but have a DOCTYPE, one with an
    // entity and one with an external DTD, and both are refused.
    const struct {
        const char *XML;
        const char *Event;
        const char *Version, *Text;
        bool MustShow;
    } Cases[] = {
        {"<update><major>23</major><minor>1</minor><show>TRUE</show>"
         "<body>\r\n\t<p>Version 23.1 is out.</p>\r\n</body></update>",
         "ready", "23.1", "Version 23.1 is out.", true},
        {"<update><major>23</major><minor>2</minor><show>no</show>"
         "<body><p>One</p>\n<p>Two &amp; <b>three</b></p></body></update>",
         "ready", "23.2", "One\r\nTwo & three", false},
        {"<update/>", "ready", ".", "", false},
        {"this is no XML", "error", "", "", false},
        {"<!DOCTYPE update [<!ENTITY v \"99\">]><update><major>&v;</major></update>", "error", "", "", false},
        {"<!DOCTYPE update SYSTEM \"http://127.0.0.1:9/update.dtd\"><update/>", "error", "", "", false},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.XML);
        // The fixture object serves all cases, so the events of the previous one must go before
        // the next check.
        _Events.clear();
        Answer(Case.XML);
        _Check->Check(true);
        ASSERT_EQ(_Events, QStringList{QLatin1String(Case.Event)}) << _Error.toStdString();
        if (QLatin1String(Case.Event) == QLatin1String("error")) {
            EXPECT_EQ(_Error,
                      QStringLiteral("Tarnwick server returns no update information.\r\nPlease try again later."));
            // After an error there is no version or text to compare.
            continue;
        }
        EXPECT_EQ(_Check->getVersion(), QLatin1String(Case.Version));
        EXPECT_EQ(_Check->getText(), QLatin1String(Case.Text));
        EXPECT_EQ(_Check->getMustShow(), Case.MustShow);
    }
}

TEST_F(UpdateServer, EveryFailedRequestEndsInTheErrorEvent) {
    // One message for all three failures below; it differs from the one for an answer that arrives
    // but cannot be understood.
    const QString firewall = QStringLiteral("Tarnwick cannot connect to the server to check for updates.\r\n"
                                            "Please try again later.\r\n\r\n"
                                            "Maybe your firewall is blocking Tarnwick.\r\n"
                                            "Please configure your firewall to allow Tarnwick to access the Internet.");
    Answer("<update/>");
    // A server whose authority is not trusted.
    _Check->setCertificateAuthorityFile(Path("other.pem"));
    _Check->Check(true);
    EXPECT_EQ(_Events, QStringList{QStringLiteral("error")});
    EXPECT_EQ(_Error, firewall);
    // The connection is given up during the TLS handshake, before the server sees a request, so
    // SetUp's removal of the log still holds.
    EXPECT_FALSE(QFile::exists(Path("requests.log")));

    // An answer that breaks off.
    _Events.clear();
    // The right authority again, so that the shortened answer is the only thing left to fail.
    _Check->setCertificateAuthorityFile(Path("ca.pem"));
    // Only the file's existence counts. The answer is 9 bytes long, so the server promises 1009
    // and closes after 9.
    WriteFile(Path("truncate"), "");
    _Check->Check(true);
    EXPECT_EQ(_Events, QStringList{QStringLiteral("error")});
    EXPECT_EQ(_Error, firewall);

    // Nobody listening.
    _Events.clear();
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // Listening without a port number makes the system choose a free one. It has to be read before
    // close(), after which nobody answers there.
    const quint16 port = closed.serverPort();
    closed.close();
    Update("host")->setText(QStringLiteral("localhost:") + QString::number(port));
    _Check->Check(true);
    EXPECT_EQ(_Events, QStringList{QStringLiteral("error")});
    EXPECT_EQ(_Error, firewall);
}

TEST_F(UpdateServer, ASilentCheckAnswersLaterOnThisThread) {
    Answer("<update><major>1</major><minor>2</minor></update>");
    _Check->Check(false);
    // Nothing may be reported from within Check(false); the event has to wait until this thread
    // handles its events.
    EXPECT_TRUE(_Events.isEmpty());
    QElapsedTimer waited;
    waited.start();
    // Runs this thread's event loop by hand until the event arrives, for at most 20 seconds, so a
    // lost answer fails the test and does not hang it.
    while (_Events.isEmpty() && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(_Events, QStringList{QStringLiteral("ready silent")});
    EXPECT_EQ(_Check->getVersion(), QStringLiteral("1.2"));
}

TEST(WebSiteAddress, NamesTheActionAndRefusesAHostThatIsNoHostName) {
    // An empty setting means the default host, and a port is allowed. A setting that would add a
    // path, a query or a user name to the address is dropped as a whole, not trimmed to its host
    // part.
    const struct {
        const char *Setting, *Host;
    } Cases[] = {{"", "tarnwick.example"},
                 {"mirror.example:8443", "mirror.example:8443"},
                 {"evil.example/x?", "tarnwick.example"},
                 {"user@evil.example", "tarnwick.example"}};
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Setting);
        Update("host")->setText(QLatin1String(Case.Setting));
        // Strict mode refuses a malformed address where the tolerant mode would repair it.
        const QUrl url(GetActionURL(QStringLiteral("faq")), QUrl::StrictMode);
        ASSERT_TRUE(url.isValid());
        EXPECT_EQ(url.scheme(), QStringLiteral("https"));
        // The authority includes the port and any user name, so a leftover "user@" would be seen
        // here.
        EXPECT_EQ(url.authority(), QLatin1String(Case.Host));
        EXPECT_EQ(url.path(), QStringLiteral("/update/application.php"));
        EXPECT_TRUE(url.query().startsWith(QStringLiteral("action=faq&uilang="))) << url.query().toStdString();
    }
    Update("host")->setText(QStringLiteral("tarnwick.example"));
    // The same installation ID every time.
    EXPECT_FALSE(InstallationID().isEmpty());
    EXPECT_EQ(InstallationID(), InstallationID());
}

// Three catalogs cover the choices: one in use whose path begins with a program variable, one
// switched off, and one in use whose address has an ampersand to escape. Each row is the address
// followed by its own switch, and Enabled sets the switch above them all.
class XMLCatalogFile : public ::testing::Test {
protected:
    void SetUp() override {
        _Model.setFileName(QStringLiteral("XMLCatalogs.xml"));
        _Model.setXPath(QStringLiteral("TN:xml_catalogs"));
        const Ref<IyStringList> rows = _Model.GetAsMV(QStringLiteral("TN:xml_catalogs"))->getAsList();
        // Starts from an empty list, so the file can only show the three rows added here.
        rows->Clear(0);
        rows->InsertAtEnd({QStringLiteral("$(App.Path.Home)/catalogs/a.xml"), QStringLiteral("true")});
        rows->InsertAtEnd({QStringLiteral("/nowhere/b.xml"), QStringLiteral("false")});
        rows->InsertAtEnd({QStringLiteral("https://tarnwick.example/c.xml?x=1&y=2"), QStringLiteral("true")});
    }
    // Leaves the list empty and the main switch on for whatever runs next.
    void TearDown() override {
        _Model.GetAsMV(QStringLiteral("TN:xml_catalogs"))->getAsList()->Clear(0);
        Enabled(true);
    }
    void Enabled(bool Used) {
        _Model.GetAsMV()
            ->getAsObject(QStringLiteral("."))
            ->setProperties(QStringLiteral("enabled"), Used ? QStringLiteral("true") : QStringLiteral("false"));
    }
    // An unreadable file gives "<missing>", so a failed comparison tells it from a file that is
    // there but empty.
    static QByteArray File() {
        QFile file(UserPathXMLCatalog(TyTrailingDelimiter::tdInclude) + QStringLiteral("XMLCatalog.xml"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    TyModelD _Model;
    Ref<TxFiles> _Files = New<TxFiles>();
};

TEST_F(XMLCatalogFile, ListsTheEnabledCatalogsWithTheProgramFolderExpanded) {
    Enabled(true);
    _Files->UpdateXMLCatalog(&_Model);
    // The expected address is built as a file URL in encoded form, so a space in the program
    // folder becomes %20. The folder keeps its trailing delimiter, which is why "catalogs/a.xml"
    // follows without a slash.
    const QByteArray home = QUrl::fromLocalFile(AppPathHome(TyTrailingDelimiter::tdInclude)).toEncoded();
    // The rows keep their order, /nowhere/b.xml is left out because its switch is "false", and the
    // ampersand is written as &amp;.
    EXPECT_EQ(File().toStdString(), (QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                                "<catalog xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\">\r\n"
                                                "\t<nextCatalog catalog=\"") +
                                     home +
                                     "catalogs/a.xml\"/>\r\n"
                                     "\t<nextCatalog catalog=\"https://tarnwick.example/c.xml?x=1&amp;y=2\"/>\r\n"
                                     "</catalog>\r\n")
                                        .toStdString());
}

TEST_F(XMLCatalogFile, CatalogsNotUsedLeaveTheEmptyCatalog) {
    // Two of the rows are still switched on, but the main switch overrides them. The file is
    // written all the same, as a valid catalog without entries.
    Enabled(false);
    _Files->UpdateXMLCatalog(&_Model);
    EXPECT_EQ(File(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                 "<catalog xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\">\r\n"
                                 "</catalog>\r\n"));
}

} // namespace
