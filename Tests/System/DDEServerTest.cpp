// The DDE server over its local socket: conversations from other connections
// and another process, refused peers, and the private folder.
#include "Collections/Exception_y.h"
#include "System/DDEServer_y.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

TyDDEMessage Initiate(const QString &Application, const QString &Topic) {
    TyDDEMessage m;
    m.Message = WM_DDE_INITIATE;
    m.Application = Application;
    m.Topic = Topic;
    return m;
}

TyDDEMessage Execute(const QString &Command) {
    TyDDEMessage m;
    m.Message = WM_DDE_EXECUTE;
    m.Command = Command;
    return m;
}

TyDDEMessage Terminate() {
    TyDDEMessage m;
    m.Message = WM_DDE_TERMINATE;
    return m;
}

struct TyConversation {
    bool Connected = false;
    bool ClosedByServer = false;
    std::vector<TyDDEMessage> Replies;
};

// A client on its own thread: sends the raw bytes, then reads replies until
// the terminate reply, the server closing, or 5 seconds.
TyConversation ConverseRaw(const QString &Path, const QByteArray &Bytes) {
    TyConversation result;
    QLocalSocket socket;
    socket.connectToServer(Path);
    result.Connected = socket.waitForConnected(5000);
    if (!result.Connected)
        return result;
    socket.write(Bytes);
    socket.waitForBytesWritten(5000);
    QByteArray buffer;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        if (socket.state() != QLocalSocket::ConnectedState && socket.bytesAvailable() == 0) {
            result.ClosedByServer = true;
            break;
        }
        socket.waitForReadyRead(100);
        buffer += socket.readAll();
        TyDDEMessage m;
        while (DecodeDDEMessage(buffer, m) == 1)
            result.Replies.push_back(m);
        if (!result.Replies.empty() && result.Replies.back().Message == WM_DDE_TERMINATE)
            break;
    }
    return result;
}

TyConversation Converse(const QString &Path, const std::vector<TyDDEMessage> &Messages) {
    QByteArray bytes;
    for (const TyDDEMessage &m : Messages)
        bytes += EncodeDDEMessage(m);
    return ConverseRaw(Path, bytes);
}

// Runs the client on a thread while this (the server's) thread runs events.
template <class F> auto OnClientThread(F Client) {
    decltype(Client()) result;
    std::atomic<bool> done{false};
    std::thread t([&] {
        result = Client();
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    t.join();
    QCoreApplication::processEvents();
    return result;
}

class DDEServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_Runtime.isValid());
        _SavedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(_Runtime.path()));
        _Path = DDEServerSocketPath();
    }
    void TearDown() override {
        SetDDEPeerUidTestHook(nullptr);
        _Server = nullptr;
        if (_SavedRuntime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", _SavedRuntime);
    }
    void Start() {
        _Server = New<CyDDEServer>(_Path);
        ASSERT_TRUE(_Server->getIsListening());
        _Server->setOnDDE([this](const Ref<IyDDEServer> &Sender, const QString &PathOrURL) {
            EXPECT_TRUE(Sender == Ref<IyDDEServer>(_Server));
            _Opened << PathOrURL;
        });
    }

    QTemporaryDir _Runtime;
    QByteArray _SavedRuntime;
    QString _Path;
    Ref<CyDDEServer> _Server;
    QStringList _Opened;
};

} // namespace

TEST_F(DDEServerTest, SocketLivesInPrivateFolder) {
    EXPECT_EQ(_Path, _Runtime.path() + QStringLiteral("/Tarnwick 22/Tarnwick"));
    // A folder left open to others is closed before the server starts.
    const QString folder = QFileInfo(_Path).absolutePath();
    ASSERT_TRUE(QDir().mkdir(folder));
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    Start();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Without a runtime folder the socket goes under the per-user folder.
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_TRUE(DDEServerSocketPath().endsWith(QStringLiteral("/Tarnwick 22/Runtime/Tarnwick")));
    EXPECT_TRUE(DDEServerSocketPath().startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
}

TEST_F(DDEServerTest, InitiateIsAnsweredForServiceAndTopicOnly) {
    Start();
    const TyConversation c = OnClientThread([&] {
        return Converse(_Path,
                        {Initiate(QString(), QString()), Initiate(QStringLiteral("Tarnwick"), QStringLiteral("System")),
                         Initiate(QStringLiteral("Tarnwick"), QStringLiteral("Other")),
                         Initiate(QStringLiteral("tarnwick"), QStringLiteral("System")),
                         Initiate(QString(), QStringLiteral("System")), Terminate()});
    });
    ASSERT_TRUE(c.Connected);
    ASSERT_EQ(c.Replies.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c.Replies[i].Message, WM_DDE_ACK);
        EXPECT_EQ(c.Replies[i].Application, QStringLiteral("Tarnwick"));
        EXPECT_EQ(c.Replies[i].Topic, QStringLiteral("System"));
    }
    EXPECT_EQ(c.Replies[3].Message, WM_DDE_TERMINATE);
}

TEST_F(DDEServerTest, ExecuteOpensFirstValidPathOnly) {
    Start();
    const TyConversation c = OnClientThread([&] {
        return Converse(_Path, {Initiate(QStringLiteral("Tarnwick"), QStringLiteral("System")),
                                Execute(QStringLiteral("[Open(\"/home/ann/a.xml\")]")),
                                Execute(QStringLiteral("[Open(\"/home/ann/b.xml\")][Open(\"/home/ann/c.xml\")]")),
                                Execute(QStringLiteral("[Print(\"/home/ann/d.xml\")]")),
                                Execute(QStringLiteral("[Open(\"https://example.org/e.xml\")]")),
                                Execute(QStringLiteral("[Open(\"/home/ann/f.xml\"")),
                                Execute(QStringLiteral("[Open(\"\")]")), Terminate()});
    });
    ASSERT_EQ(c.Replies.size(), 8u);
    const uint16_t expected[] = {DDE_ACK_POSITIVE, DDE_ACK_POSITIVE, 0, DDE_ACK_POSITIVE, 0, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(c.Replies[1 + i].Message, WM_DDE_ACK) << i;
        EXPECT_EQ(c.Replies[1 + i].Status, expected[i]) << i;
    }
    EXPECT_EQ(_Opened, (QStringList{"/home/ann/a.xml", "/home/ann/b.xml", "https://example.org/e.xml"}));
}

// The client a second start uses: every item in one conversation, the
// refused ones named; nothing handed over when no server answers.
TEST_F(DDEServerTest, HandOverSendsEachItemAndNamesTheRefusedOnes) {
    QStringList refused;
    EXPECT_FALSE(HandOverToDDEServer(_Path, {QStringLiteral("/a.xml")}, refused));
    Start();
    const QStringList items{QStringLiteral("file:///home/ann/a%20b.xml"), QStringLiteral("https://example.org/e.xml"),
                            QStringLiteral(""), QStringLiteral("/home/ann/c.xml")};
    const bool handed = OnClientThread([&] { return HandOverToDDEServer(_Path, items, refused); });
    EXPECT_TRUE(handed);
    EXPECT_EQ(refused, QStringList{QString()});
    EXPECT_EQ(_Opened, (QStringList{items[0], items[1], items[3]}));
}

// Opening a document that cannot be read shows a box, whose event loop runs
// inside the open: the other start has its answer before that, and ends
// while the box is up, which frees its connection here; nothing of the
// read that brought the command may still be running then.
TEST_F(DDEServerTest, AnswerComesBeforeTheOpenAndItsBox) {
    _Server = New<CyDDEServer>(_Path);
    std::atomic<bool> clientDone{false};
    bool answeredWhileBoxUp = false;
    _Server->setOnDDE([&](const Ref<IyDDEServer> &, const QString &PathOrURL) {
        QEventLoop box;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &box, [&] {
            if (clientDone)
                box.quit();
        });
        poll.start(10);
        QTimer::singleShot(10000, &box, &QEventLoop::quit);
        box.exec();
        answeredWhileBoxUp = clientDone;
        _Opened << PathOrURL;
    });
    QStringList refused;
    bool handed = false;
    std::thread client([&] {
        handed = HandOverToDDEServer(_Path, {QStringLiteral("/home/ann/badenc.xml")}, refused);
        clientDone = true;
    });
    QElapsedTimer clock;
    clock.start();
    while ((!clientDone || _Opened.isEmpty()) && clock.elapsed() < 40000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    client.join();
    QCoreApplication::processEvents();
    EXPECT_TRUE(handed);
    EXPECT_TRUE(refused.isEmpty());
    EXPECT_TRUE(answeredWhileBoxUp);
    EXPECT_EQ(_Opened, QStringList{"/home/ann/badenc.xml"});
}

TEST_F(DDEServerTest, ExecuteWithoutHandlerIsStillAcknowledged) {
    _Server = New<CyDDEServer>(_Path);
    const TyConversation c = OnClientThread([&] {
        return Converse(_Path, {Execute(QStringLiteral("[Open(\"/a.xml\")]")), Terminate()});
    });
    ASSERT_EQ(c.Replies.size(), 2u);
    EXPECT_EQ(c.Replies[0].Status, DDE_ACK_POSITIVE);
}

TEST_F(DDEServerTest, ForeignPeerIsRefused) {
    Start();
    SetDDEPeerUidTestHook([](uid_t Uid) { return Uid + 1; });
    const TyConversation refused = OnClientThread([&] {
        return Converse(_Path,
                        {Initiate(QString(), QString()), Execute(QStringLiteral("[Open(\"/a.xml\")]")), Terminate()});
    });
    EXPECT_TRUE(refused.ClosedByServer);
    EXPECT_TRUE(refused.Replies.empty());
    EXPECT_TRUE(_Opened.isEmpty());

    SetDDEPeerUidTestHook(nullptr);
    const TyConversation served = OnClientThread([&] {
        return Converse(_Path, {Execute(QStringLiteral("[Open(\"/a.xml\")]")), Terminate()});
    });
    EXPECT_EQ(served.Replies.size(), 2u);
    EXPECT_EQ(_Opened, QStringList{"/a.xml"});
}

TEST_F(DDEServerTest, MalformedFrameClosesTheConnection) {
    Start();
    const TyConversation c = OnClientThread([&] { return ConverseRaw(_Path, QByteArray("\x7f\xff\xff\xff", 4)); });
    EXPECT_TRUE(c.ClosedByServer);
    TyDDEMessage bad;
    bad.Message = WM_DDE_EXECUTE;
    QByteArray frame = EncodeDDEMessage(bad);
    frame.chop(1); // the payload's text is cut short
    frame[3] = char(frame[3] - 1);
    const TyConversation cut = OnClientThread([&] { return ConverseRaw(_Path, frame); });
    EXPECT_TRUE(cut.ClosedByServer);
    EXPECT_TRUE(_Opened.isEmpty());
}

TEST_F(DDEServerTest, StaleSocketIsReplacedAndLiveOneKept) {
    // A server that crashed leaves its socket file behind.
    const QString folder = QFileInfo(_Path).absolutePath();
    ASSERT_TRUE(QDir().mkpath(folder));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(_Path);
    std::memcpy(addr.sun_path, name.constData(), size_t(name.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(_Path));
    Start();

    // A second process of the program finds it served and stays idle.
    Ref<CyDDEServer> second = New<CyDDEServer>(_Path);
    const bool secondListening = second->getIsListening();
    EXPECT_FALSE(secondListening);
    EXPECT_TRUE(_Server->getIsListening());
}

TEST_F(DDEServerTest, OtherProcessOpensDocument) {
    Start();
    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARNWICK_DDE_CLIENT_SOCKET"), _Path);
    client.setProcessEnvironment(env);
    client.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_also_run_disabled_tests"),
                  QStringLiteral("--gtest_filter=DDEClientProcess.DISABLED_OpenOneFile")});
    ASSERT_TRUE(client.waitForStarted(10000));
    QElapsedTimer clock;
    clock.start();
    while (client.state() != QProcess::NotRunning && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const QString output = QString::fromLocal8Bit(client.readAllStandardOutput());
    EXPECT_EQ(client.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("ACK 32768"))) << output.toStdString();
    EXPECT_EQ(_Opened, QStringList{"/srv/data/report.xml"});
}

// The client side of OtherProcessOpensDocument, run in a child process.
TEST(DDEClientProcess, DISABLED_OpenOneFile) {
    const QString path = qEnvironmentVariable("TARNWICK_DDE_CLIENT_SOCKET");
    ASSERT_FALSE(path.isEmpty());
    const TyConversation c = Converse(path, {Initiate(QStringLiteral("Tarnwick"), QStringLiteral("System")),
                                             Execute(QStringLiteral("[Open(\"/srv/data/report.xml\")]")), Terminate()});
    ASSERT_EQ(c.Replies.size(), 3u);
    std::printf("ACK %u\n", unsigned(c.Replies[1].Status));
}

TEST(DDEOpenCommand, Cut) {
    EXPECT_EQ(ExtractDDEOpenCommand(QStringLiteral("[Open(\"C:\\Docs\\a.xml\")]")), QStringLiteral("C:\\Docs\\a.xml"));
    EXPECT_EQ(ExtractDDEOpenCommand(QStringLiteral("x[Open(\"a\")][Open(\"b\")]")), QStringLiteral("a"));
    EXPECT_EQ(ExtractDDEOpenCommand(QStringLiteral("[open(\"a\")]")), QString());
    EXPECT_EQ(ExtractDDEOpenCommand(QStringLiteral("[Open(\"a\")")), QString());
    EXPECT_EQ(ExtractDDEOpenCommand(QString()), QString());
}
