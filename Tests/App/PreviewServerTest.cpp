// The loopback web service of the browser preview: what it serves and what it
// refuses, to the user who runs the program and to anyone else.
#include "App/PreviewServer_y.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <cstring>
#include <future>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Sends Request to the port and reads the answer until the server closes;
// the HTTP status, or -1. Only system calls and a stack buffer, so that a
// forked child may use it too.
int RawStatus(quint16 Port, const char *Request, size_t Size, QByteArray *Response) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(Port);
    // Address and port both go into the structure in network byte order, hence htonl here and
    // htons above.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int status = -1;
    // The request has to go out in a single write. A short write counts as a failure and leaves
    // the status at -1.
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
        ::write(fd, Request, Size) == ssize_t(Size)) {
        // Room for the twelve characters of "HTTP/1.1 200": nine of prefix and three digits.
        char head[13] = {};
        size_t got = 0;
        char buffer[4096];
        // Ends when the server closes the connection or a read fails. Reading goes on after the
        // twelve characters are in, so that Response receives the whole answer.
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t i = 0; i < n && got < 12; ++i)
                head[got++] = buffer[i];
            // Appending may allocate memory, so the forked child passes null here.
            if (Response)
                Response->append(buffer, n);
        }
        // An answer shorter than twelve characters or with another prefix keeps -1. Otherwise the
        // digits are added up: '4', '0', '3' gives 400 + 0 + 3.
        if (got == 12 && std::memcmp(head, "HTTP/1.1 ", 9) == 0)
            status = (head[9] - '0') * 100 + (head[10] - '0') * 10 + (head[11] - '0');
    }
    ::close(fd);
    return status;
}

class PreviewServer : public ::testing::Test {
protected:
    // Only "site" is served. secret.txt lies beside it and link.xml inside points to it, so both
    // ways out of the folder lead to a file that really exists.
    void SetUp() override {
        ASSERT_TRUE(QDir(_Dir.path()).mkpath(QStringLiteral("site/sub")));
        Write(QStringLiteral("site/a.xml"), "<?xml-stylesheet href=\"a.xsl\"?><a/>");
        Write(QStringLiteral("site/sub/b.xml"), "<b/>");
        Write(QStringLiteral("secret.txt"), "secret");
        ASSERT_TRUE(
            QFile::link(_Dir.filePath(QStringLiteral("secret.txt")), _Dir.filePath(QStringLiteral("site/link.xml"))));
        QString error;
        ASSERT_TRUE(_Server.Listen(error)) << error.toStdString();
        _Server.setFolder(_Dir.filePath(QStringLiteral("site")));
    }
    void Write(const QString &Name, const QByteArray &Bytes) {
        QFile file(_Dir.filePath(Name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes);
    }
    // The request line with "S" standing for the run's path segment.
    QByteArray Request(const QByteArray &Line) {
        // Only "/S/" with both slashes is replaced. Lines without it, such as "GET /a.xml", go out
        // unchanged.
        QByteArray line = Line;
        line.replace("/S/", '/' + _Server.getSegment().toLatin1() + '/');
        return line + "\r\nHost: 127.0.0.1\r\n\r\n";
    }
    // The client runs on a thread of its own while this one serves.
    int Status(const QByteArray &Line, QByteArray *Response = nullptr) {
        const QByteArray request = Request(Line);
        // The lambda refers to locals of this function, which holds because get() below waits for
        // the thread. After that the caller may read Response.
        std::future<int> status = std::async(std::launch::async, [&] {
            return RawStatus(_Server.getPort(), request.constData(), size_t(request.size()), Response);
        });
        QElapsedTimer timer;
        timer.start();
        // The server answers from this thread's event loop, so the loop must keep running while
        // the client waits. After ten seconds it stops and get() waits without serving.
        while (status.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready && timer.elapsed() < 10000)
            QCoreApplication::processEvents();
        return status.get();
    }

    QTemporaryDir _Dir;
    // Port 0 lets the system pick a free port, so the tests ask getPort() for the real one.
    TyPreviewServer _Server{0};
};

TEST_F(PreviewServer, ListensOnTheLoopbackAddressUnderARandomSegment) {
    EXPECT_EQ(_Server.getListenAddress(), QStringLiteral("127.0.0.1"));
    // A server made without a port reports 9123 even before it listens.
    EXPECT_EQ(TyPreviewServer().getPort(), 9123);
    EXPECT_EQ(_Server.getSegment().size(), 32);
    EXPECT_NE(_Server.getSegment(), TyPreviewServer().getSegment());
    EXPECT_EQ(_Server.Address(QStringLiteral("a b.xml")).toString(QUrl::FullyEncoded),
              QStringLiteral("http://127.0.0.1:%1/%2/a%20b.xml").arg(_Server.getPort()).arg(_Server.getSegment()));
}

TEST_F(PreviewServer, ServesTheFolderReadOnly) {
    QByteArray response;
    ASSERT_EQ(Status("GET /S/a.xml HTTP/1.1", &response), 200);
    EXPECT_TRUE(response.endsWith("\r\n\r\n<?xml-stylesheet href=\"a.xsl\"?><a/>")) << response.toStdString();
    EXPECT_TRUE(response.contains("Content-Type: application/xml")) << response.toStdString();
    // RawStatus appends to the array, so the first answer has to go before the next is read.
    response.clear();
    ASSERT_EQ(Status("HEAD /S/a.xml HTTP/1.1", &response), 200);
    // HEAD must end at the blank line with no body, while the GET above has the file's bytes right
    // after it.
    EXPECT_TRUE(response.endsWith("\r\n\r\n")) << response.toStdString();
    // The query after "?" takes no part in finding the file.
    EXPECT_EQ(Status("GET /S/sub/b.xml?x=1 HTTP/1.1"), 200);
}

TEST_F(PreviewServer, RefusesWhatLiesOutsideTheFolderAndEveryChange) {
    // Changing methods give 405. A wrong or absent segment, a path leading out in plain or encoded
    // form, the link, a directory and a missing file all give 404. A full URL as target or a line
    // without the version gives 400.
    const struct {
        const char *Line;
        int Status;
    } cases[] = {
        {"POST /S/a.xml HTTP/1.1", 405},
        {"PUT /S/a.xml HTTP/1.1", 405},
        {"DELETE /S/a.xml HTTP/1.1", 405},
        {"GET /00000000000000000000000000000000/a.xml HTTP/1.1", 404},
        {"GET /a.xml HTTP/1.1", 404},
        {"GET /S/../secret.txt HTTP/1.1", 404},
        {"GET /S/%2e%2e/secret.txt HTTP/1.1", 404},
        {"GET /S/..%2fsecret.txt HTTP/1.1", 404},
        {"GET /S/sub/../../secret.txt HTTP/1.1", 404},
        {"GET /S/link.xml HTTP/1.1", 404},
        {"GET /S/sub HTTP/1.1", 404},
        {"GET /S/ HTTP/1.1", 404},
        {"GET /S/a.xml%00 HTTP/1.1", 404},
        {"GET /S/missing.xml HTTP/1.1", 404},
        {"GET http://127.0.0.1/S/a.xml HTTP/1.1", 400},
        {"GET /S/a.xml", 400},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Status(c.Line), c.Status) << c.Line;
    // Without a previewed document nothing is served.
    _Server.setFolder(QString());
    EXPECT_EQ(Status("GET /S/a.xml HTTP/1.1"), 404);
}

TEST_F(PreviewServer, AnotherUserOfTheMachineReadsNothing) {
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    // Request and port are prepared before the fork, so the child needs nothing from Qt or the
    // server object.
    const QByteArray request = Request("GET /S/a.xml HTTP/1.1");
    const quint16 port = _Server.getPort();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group has to change first: once setuid has given up root, setgid would no longer be
        // permitted.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(99);
        // The exit code carries the result to the parent: 0 for the expected 403, 1 if the file
        // was served, 2 for anything else. _exit ends the child without running the exit handlers
        // it inherited from the test program.
        const int status = RawStatus(port, request.constData(), size_t(request.size()), nullptr);
        ::_exit(status == 403 ? 0 : status == 200 ? 1 : 2);
    }
    int wstatus = 0;
    QElapsedTimer timer;
    timer.start();
    // WNOHANG keeps waitpid from blocking, because the parent has to go on serving the child's
    // request while it waits.
    while (::waitpid(child, &wstatus, WNOHANG) == 0 && timer.elapsed() < 10000)
        QCoreApplication::processEvents();
    ASSERT_TRUE(WIFEXITED(wstatus));
    EXPECT_EQ(WEXITSTATUS(wstatus), 0) << "1: served to another user";
    // The same request from the program's own user is served.
    EXPECT_EQ(Status("GET /S/a.xml HTTP/1.1"), 200);
}

} // namespace
