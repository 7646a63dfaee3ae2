/*
 * Answers HTTP requests for the files of one folder, one request per connection. NewConnection
 * gives an accepted socket an entry in _Heads, ReadRequest gathers bytes there up to the blank
 * line that ends a head, and Answer turns that head into a whole response, after which the socket
 * is closed. Answer relies on PeerUid for the requester's user and on PathNames for the path.
 * PreviewServer hands out one shared instance, unless SetPreviewServer has put another before it;
 * the caller still has to set the folder and call Listen.
 */
#include "App/PreviewServer_y.h"

#include "Collections/Quintle_y.h"
#include "Collections/ResourceStrings_y.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const ResourceString SCannotListen("PreviewServer_y", "The preview service cannot listen on %s:%d.\r\n\r\n%s");

// A request head larger than this is no browser's.
constexpr int cMaxHead = 16 * 1024;
// A client that sends no complete head in this time is dropped.
constexpr int cHeadTimeoutMs = 10000;

// Extra must be whole header lines, each with its own CR LF, because the blank line that ends the
// head follows it directly. For 404 the body is "404 Not Found" and a newline, so Content-Length
// is 14.
QByteArray Status(int Code, const char *Reason, const QByteArray &Extra = {}) {
    const QByteArray body = QByteArray::number(Code) + ' ' + Reason + '\n';
    return "HTTP/1.1 " + QByteArray::number(Code) + ' ' + Reason +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n" + Extra + "\r\n" + body;
}

// The decoded path below the segment, one name per entry; empty when the
// target is not one this service serves.
QStringList PathNames(const QByteArray &Target, const QString &Segment) {
    QByteArray path = Target;
    if (const qsizetype query = path.indexOf('?'); query >= 0)
        path.truncate(query);
    if (const qsizetype fragment = path.indexOf('#'); fragment >= 0)
        path.truncate(fragment);
    const QList<QByteArray> parts = path.split('/');
    // "/seg/img/a%20b.png?x=1" splits into "", "seg", "img" and "a%20b.png", giving the names
    // "img" and "a b.png". "/seg" alone has two parts and is refused here; "/seg/" has an empty
    // third part, which the loop refuses.
    if (parts.size() < 3 || !parts[0].isEmpty() || QString::fromLatin1(parts[1]) != Segment)
        return {};
    QStringList names;
    for (qsizetype i = 2; i < parts.size(); ++i) {
        // Decoded only after the split, so "%2F" turns up as a slash inside one name and is
        // refused, instead of passing as a separator; "%2e%2e" is likewise caught as "..".
        const QByteArray decoded = QByteArray::fromPercentEncoding(parts[i]);
        if (decoded.isEmpty() || decoded == "." || decoded == ".." || decoded.contains('/') || decoded.contains('\0') ||
            decoded.contains('\\'))
            return {};
        names << QString::fromUtf8(decoded);
    }
    return names;
}

} // namespace

TyPreviewServer::TyPreviewServer(quint16 Port, QObject *Parent) : QObject(Parent), _Port(Port) {
    // 128 bits from the system's source: not guessable by another user.
    QRandomGenerator *random = QRandomGenerator::system();
    // Each 32-bit number is padded to 8 hex digits, so the segment is 32 characters long whatever
    // is drawn.
    for (int i = 0; i < 4; ++i)
        _Segment += QStringLiteral("%1").arg(random->generate(), 8, 16, QLatin1Char('0'));
}

TyPreviewServer::~TyPreviewServer() = default;

bool TyPreviewServer::Listen(QString &Error) {
    if (_Server && _Server->isListening())
        return true;
    // A failed listen leaves the server object in place; a later call tries again with it, and
    // newConnection stays connected just once.
    if (!_Server) {
        _Server = new QTcpServer(this);
        connect(_Server, &QTcpServer::newConnection, this, &TyPreviewServer::NewConnection);
    }
    if (_Server->listen(QHostAddress::LocalHost, _Port))
        return true;
    Error = yString::Format(SCannotListen, {QStringLiteral("127.0.0.1"), int32_t(_Port), _Server->errorString()});
    return false;
}

bool TyPreviewServer::getIsListening() const { return _Server && _Server->isListening(); }

void TyPreviewServer::setFolder(const QString &Folder) { _Folder = Folder; }

// With port 0 the real number is known only while listening, so an Address made before Listen
// would carry port 0.
quint16 TyPreviewServer::getPort() const { return getIsListening() ? _Server->serverPort() : _Port; }

QString TyPreviewServer::getListenAddress() const {
    return getIsListening() ? _Server->serverAddress().toString() : QString();
}

QUrl TyPreviewServer::Address(const QString &FileName) const {
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(getPort());
    url.setPath(u'/' + _Segment + u'/' + FileName);
    return url;
}

void TyPreviewServer::NewConnection() {
    while (QTcpSocket *socket = _Server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { ReadRequest(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            _Heads.remove(socket);
            socket->deleteLater();
        });
        // An entry still in _Heads means that no answer was made yet. The socket is the timer's
        // context, so the timer does nothing once the socket is deleted.
        QTimer::singleShot(cHeadTimeoutMs, socket, [this, socket] {
            if (_Heads.contains(socket))
                socket->abort();
        });
        _Heads.insert(socket, QByteArray());
    }
}

void TyPreviewServer::ReadRequest(QTcpSocket *Socket) {
    auto head = _Heads.find(Socket);
    if (head == _Heads.end())
        return;
    head->append(Socket->readAll());
    const qsizetype end = head->indexOf("\r\n\r\n");
    QByteArray answer;
    if (end >= 0)
        answer = Answer(head->left(end), PeerUid(Socket->peerPort()));
    else if (head->size() > cMaxHead)
        answer = Status(431, "Request Header Fields Too Large");
    else
        return;
    // The answer is already built, so the entry can go; from here on the head timeout finds
    // nothing and leaves a slow download alone.
    _Heads.erase(head);
    // Drops both of NewConnection's handlers, so later bytes are not read as another request; the
    // deletion they took care of is connected anew below. disconnectFromHost closes only after the
    // pending answer is written.
    Socket->disconnect(this);
    connect(Socket, &QTcpSocket::disconnected, Socket, &QObject::deleteLater);
    Socket->write(answer);
    Socket->disconnectFromHost();
}

QByteArray TyPreviewServer::Answer(const QByteArray &Head, long long PeerUid) const {
    // ReadRequest passes the head without its final blank line, so a request with no header fields
    // has no CR LF and is taken whole.
    const QByteArray line = Head.left(Head.indexOf("\r\n") >= 0 ? Head.indexOf("\r\n") : Head.size());
    const QList<QByteArray> words = line.split(' ');
    if (words.size() != 3 || !words[2].startsWith("HTTP/1.") || !words[1].startsWith('/'))
        return Status(400, "Bad Request");
    // Only the user who runs the program reads through its service.
    if (PeerUid != static_cast<long long>(::getuid()))
        return Status(403, "Forbidden");
    const QByteArray &method = words[0];
    const bool isHead = method == "HEAD";
    if (method != "GET" && !isHead)
        return Status(405, "Method Not Allowed", "Allow: GET, HEAD\r\n");
    const QStringList names = PathNames(words[1], _Segment);
    // Resolved for each request, so a new folder counts from the next one, and a folder that is
    // gone gives an empty root and a 404.
    const QString root = _Folder.isEmpty() ? QString() : QFileInfo(_Folder).canonicalFilePath();
    if (names.isEmpty() || root.isEmpty())
        return Status(404, "Not Found");
    // The file as the system resolves it (symbolic links followed) must lie
    // inside the folder.
    const QString path = QFileInfo(root + u'/' + names.join(u'/')).canonicalFilePath();
    // The added slash keeps a sibling out: for root "/home/u/doc", the path "/home/u/doc2/a.png"
    // does not match.
    if (path.isEmpty() || !path.startsWith(root + u'/'))
        return Status(404, "Not Found");
    // The resolved path holds no link any more: one put in its place since
    // is not followed.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    // O_NONBLOCK keeps the open of a named pipe without a writer from hanging the event loop.
    if (fd < 0)
        return Status(404, "Not Found");
    QFile file;
    // On success the QFile owns fd and closes it on every return below; only a failed open leaves
    // that to this branch.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Status(404, "Not Found");
    }
    // Asked of the descriptor, not the path, so type and size belong to the very file that was
    // opened.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return Status(404, "Not Found");
    // HEAD reads nothing, yet its Content-Length is the file's size, as for GET.
    const QByteArray body = isHead ? QByteArray() : file.readAll();
    const QString mime = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
    return "HTTP/1.1 200 OK\r\nContent-Type: " + mime.toLatin1() +
           "\r\nContent-Length: " + QByteArray::number(qint64(st.st_size)) +
           "\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n\r\n" + body;
}

long long TyPreviewServer::PeerUid(quint16 PeerPort) const {
    // Each row: "sl local rem st queues timer retransmits uid ..."; ports
    // are four hex digits after the colon. The client's own socket is the
    // row from its port to ours.
    const QByteArray local = ':' + QByteArray::number(PeerPort, 16).toUpper().rightJustified(4, '0');
    // Port 9123 becomes ":23A3" and port 80 ":0050". Our own end of the connection has the two
    // ports the other way round, so its row does not match.
    const QByteArray remote = ':' + QByteArray::number(getPort(), 16).toUpper().rightJustified(4, '0');
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(QString::fromLatin1(table));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        file.readLine();
        while (!file.atEnd()) {
            const QList<QByteArray> fields = file.readLine().simplified().split(' ');
            if (fields.size() > 7 && fields[1].endsWith(local) && fields[2].endsWith(remote))
                return fields[7].toLongLong();
        }
    }
    // No user id is negative, so Answer refuses an unknown peer with 403.
    return -1;
}

namespace {
// The QPointer turns null when the application object deletes the server, so no dangling pointer
// is handed out.
QPointer<TyPreviewServer> &ProgramServer() {
    static QPointer<TyPreviewServer> server;
    return server;
}
QPointer<TyPreviewServer> &TestServer() {
    static QPointer<TyPreviewServer> server;
    return server;
}
} // namespace

TyPreviewServer *PreviewServer() {
    if (TestServer())
        return TestServer();
    if (!ProgramServer())
        ProgramServer() = new TyPreviewServer(TyPreviewServer::DefaultPort, QCoreApplication::instance());
    return ProgramServer();
}

// Ownership stays with the caller; if that server is deleted while set, PreviewServer falls back
// to the program's.
void SetPreviewServer(TyPreviewServer *Server) { TestServer() = Server; }
