#include "System/DDEServer_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/PathOrURL_y.h"
#include "System/ApplicationInfo_y.h"
#include "System/Folders_y.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QString TopicName = QStringLiteral("System");

Ref<IyDDEServer> gServer;
TyDDEPeerUidHook gPeerUidHook;

QString ServiceName() { return ApplicationInfo()->getName(); }

// Makes Folder (whose parent exists) a folder of this user that nobody else
// can open.
void EnsurePrivateFolder(const QString &Folder) {
    const QByteArray path = QFile::encodeName(Folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        throw QuintleException(RESOURCE_STRING("DDEServer_y", "Cannot create the folder \"%s\"."), {Folder},
                               QuintleException(int32_t(errno)));
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        throw QuintleException(RESOURCE_STRING("DDEServer_y", "Cannot create the folder \"%s\"."), {Folder},
                               QuintleException(int32_t(errno)));
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        throw QuintleException(RESOURCE_STRING("DDEServer_y", "The folder \"%s\" does not belong to the user."),
                               {Folder});
    if ((st.st_mode & 0077) != 0 && ::chmod(path.constData(), 0700) != 0)
        throw QuintleException(RESOURCE_STRING("DDEServer_y", "Cannot make the folder \"%s\" private."), {Folder},
                               QuintleException(int32_t(errno)));
}

bool PeerIsUser(QLocalSocket *Socket) {
    struct ucred cred {};
    socklen_t size = sizeof(cred);
    if (::getsockopt(int(Socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 ||
        size != sizeof(cred))
        return false;
    const uid_t uid = gPeerUidHook ? gPeerUidHook(cred.uid) : cred.uid;
    return uid == ::geteuid();
}

void Send(QLocalSocket *Socket, const TyDDEMessage &Message) {
    Socket->write(EncodeDDEMessage(Message));
    Socket->flush();
}

} // namespace

QByteArray EncodeDDEMessage(const TyDDEMessage &Message) {
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << quint16(Message.Message);
    switch (Message.Message) {
    case WM_DDE_INITIATE:
        out << Message.Application << Message.Topic;
        break;
    case WM_DDE_EXECUTE:
        out << Message.Command;
        break;
    case WM_DDE_ACK:
        out << quint16(Message.Status) << Message.Application << Message.Topic;
        break;
    default:
        break;
    }
    QByteArray frame(4, '\0');
    qToBigEndian<quint32>(quint32(payload.size()), frame.data());
    return frame + payload;
}

int DecodeDDEMessage(QByteArray &Buffer, TyDDEMessage &Message) {
    if (Buffer.size() < 4)
        return 0;
    const quint32 size = qFromBigEndian<quint32>(Buffer.constData());
    if (size < 2 || size > quint32(MAX_DDE_FRAME))
        return -1;
    if (quint32(Buffer.size()) - 4 < size)
        return 0;
    const QByteArray payload = Buffer.mid(4, qsizetype(size));
    Buffer.remove(0, qsizetype(size) + 4);
    QDataStream in(payload);
    in.setVersion(QDataStream::Qt_6_0);
    Message = TyDDEMessage();
    quint16 number = 0;
    in >> number;
    Message.Message = number;
    switch (number) {
    case WM_DDE_INITIATE:
        in >> Message.Application >> Message.Topic;
        break;
    case WM_DDE_EXECUTE:
        in >> Message.Command;
        break;
    case WM_DDE_ACK: {
        quint16 status = 0;
        in >> status >> Message.Application >> Message.Topic;
        Message.Status = status;
        break;
    }
    default:
        break;
    }
    return in.status() == QDataStream::Ok && in.atEnd() ? 1 : -1;
}

QString ExtractDDEOpenCommand(const QString &Command) {
    int32_t h = 0, t = 0;
    return yString::MiddString(Command, 1, false, QStringLiteral("[Open(\""), 1, false, QStringLiteral("\")]"), h, t);
}

CyDDEServer::CyDDEServer(const QString &SocketPath) : _SocketPath(SocketPath) {
    const QString folder = QFileInfo(SocketPath).absolutePath();
    EnsurePrivateFolder(folder);
    if (QFile::encodeName(SocketPath).size() >= qsizetype(sizeof(sockaddr_un::sun_path)))
        throw QuintleException(RESOURCE_STRING("DDEServer_y", "The path of the DDE server is too long: \"%s\"."),
                               {SocketPath});

    _ServerWnd = new QLocalServer;
    QObject::connect(_ServerWnd, &QLocalServer::newConnection, _ServerWnd, [this] { Accept(); });
    if (_ServerWnd->listen(SocketPath))
        return;
    if (_ServerWnd->serverError() == QAbstractSocket::AddressInUseError) {
        // A live server of another process keeps the name; a crashed one left
        // its file behind.
        QLocalSocket probe;
        probe.connectToServer(SocketPath);
        if (probe.waitForConnected(1000)) {
            probe.abort();
            return;
        }
        QLocalServer::removeServer(SocketPath);
        if (_ServerWnd->listen(SocketPath))
            return;
    }
    const QString reason = _ServerWnd->errorString();
    delete _ServerWnd;
    _ServerWnd = nullptr;
    throw QuintleException(RESOURCE_STRING("DDEServer_y", "Cannot start the DDE server at \"%s\": %s"),
                           {SocketPath, reason});
}

CyDDEServer::~CyDDEServer() {
    // Closing removes the socket file; the accepted connections go with it.
    delete _ServerWnd;
}

bool CyDDEServer::getIsListening() const { return _ServerWnd && _ServerWnd->isListening(); }

void CyDDEServer::Accept() {
    while (QLocalSocket *socket = _ServerWnd->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsUser(socket)) {
            std::fprintf(stderr, "%s\n", "The DDE server refused a process of another user.");
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, buffer] { Read(socket, buffer); });
        if (socket->bytesAvailable() > 0)
            Read(socket, buffer);
    }
}

void CyDDEServer::Read(QLocalSocket *Socket, std::shared_ptr<QByteArray> Buffer) {
    // A handler that shows a box runs events: the connection may go meanwhile.
    const QPointer<QLocalSocket> socket(Socket);
    *Buffer += Socket->readAll();
    for (;;) {
        TyDDEMessage message;
        const int got = DecodeDDEMessage(*Buffer, message);
        if (got == 0)
            return;
        if (got < 0) {
            Socket->abort();
            return;
        }
        // The handler may take long or drop the server: keep it alive.
        const Ref<IyDDEServer> self(this);
        Handle(socket, message);
        if (!socket || socket->state() != QLocalSocket::ConnectedState)
            return;
    }
}

void CyDDEServer::Handle(const QPointer<QLocalSocket> &Socket, const TyDDEMessage &Message) {
    switch (Message.Message) {
    case WM_DDE_INITIATE: {
        const bool matches = (Message.Application.isEmpty() || Message.Application == ServiceName()) &&
                             (Message.Topic.isEmpty() || Message.Topic == TopicName);
        if (matches) {
            TyDDEMessage ack;
            ack.Message = WM_DDE_ACK;
            ack.Application = ServiceName();
            ack.Topic = TopicName;
            Send(Socket, ack);
        }
        break;
    }
    case WM_DDE_EXECUTE: {
        const QString pathOrURL = ExtractDDEOpenCommand(Message.Command);
        const bool accepted = !pathOrURL.isEmpty() && IsValidPathOrURL(pathOrURL);
        TyDDEMessage ack;
        ack.Message = WM_DDE_ACK;
        ack.Status = accepted ? DDE_ACK_POSITIVE : 0;
        if (Socket && Socket->state() == QLocalSocket::ConnectedState)
            Send(Socket, ack);
        // The answer goes first and the open runs after this socket's read
        // handler: opening may show a box (a document that cannot be read),
        // which would hold the other start waiting, and whose event loop
        // could free the socket while its read handler still runs.
        if (accepted && _OnDDE)
            // Queued on the listening object: dropped with the server.
            QMetaObject::invokeMethod(
                _ServerWnd,
                [this, pathOrURL] {
                    // The handler may take long or drop the server.
                    const Ref<IyDDEServer> self(this);
                    const TyDDEServerEvent handler = _OnDDE;
                    if (!handler)
                        return;
                    try {
                        handler(self, pathOrURL);
                    } catch (const std::exception &e) {
                        ShowException(e);
                    }
                },
                Qt::QueuedConnection);
        break;
    }
    case WM_DDE_TERMINATE: {
        TyDDEMessage reply;
        reply.Message = WM_DDE_TERMINATE;
        Send(Socket, reply);
        break;
    }
    default:
        break;
    }
}

QString DDEServerSocketPath() {
    const QString runtime = UserRuntimeFolder();
    const QString folder = !runtime.isEmpty()
                               ? QDir::cleanPath(runtime) + QLatin1Char('/') + ProductFolderName()
                               : UserPathHome(TyTrailingDelimiter::tdInclude) + QStringLiteral("Runtime");
    return folder + QLatin1Char('/') + ServiceName();
}

void InitializeDDEServer() {
    if (gServer)
        return;
    try {
        gServer = New<CyDDEServer>(DDEServerSocketPath());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", GetExceptionMessage(e).toLocal8Bit().constData());
    }
}

void FinalizeDDEServer() { gServer = nullptr; }

Ref<IyDDEServer> DDEServer() { return gServer; }

QString RunningDDEServerSocketPath() {
    const Ref<CyDDEServer> server = gServer.as<CyDDEServer>();
    return server && !server->getIsListening() ? server->getSocketPath() : QString();
}

namespace {

// A handler on the server's side may show a box before it answers an Open;
// the client waits that long for each answer.
constexpr int cHandOverConnectMs = 2000;
constexpr int cHandOverAnswerMs = 30000;

bool ReadReply(QLocalSocket &Socket, QByteArray &Buffer, TyDDEMessage &Reply, int TimeoutMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const int got = DecodeDDEMessage(Buffer, Reply);
        if (got != 0)
            return got == 1;
        const qint64 left = TimeoutMs - clock.elapsed();
        if (left <= 0 || (Socket.state() != QLocalSocket::ConnectedState && Socket.bytesAvailable() == 0))
            return false;
        Socket.waitForReadyRead(int(std::min<qint64>(left, 100)));
        Buffer += Socket.readAll();
    }
}

bool SendFrame(QLocalSocket &Socket, const TyDDEMessage &Message) {
    Socket.write(EncodeDDEMessage(Message));
    while (Socket.bytesToWrite() > 0)
        if (!Socket.waitForBytesWritten(cHandOverConnectMs))
            return false;
    return true;
}

} // namespace

bool HandOverToDDEServer(const QString &SocketPath, const QStringList &PathsOrURLs, QStringList &Refused) {
    QLocalSocket socket;
    socket.connectToServer(SocketPath);
    if (!socket.waitForConnected(cHandOverConnectMs))
        return false;
    QByteArray buffer;
    TyDDEMessage initiate;
    initiate.Message = WM_DDE_INITIATE;
    initiate.Application = ServiceName();
    initiate.Topic = TopicName;
    TyDDEMessage reply;
    if (!SendFrame(socket, initiate) || !ReadReply(socket, buffer, reply, cHandOverConnectMs) ||
        reply.Message != WM_DDE_ACK)
        return false;
    for (const QString &item : PathsOrURLs) {
        TyDDEMessage execute;
        execute.Message = WM_DDE_EXECUTE;
        execute.Command = QStringLiteral("[Open(\"") + item + QStringLiteral("\")]");
        // Once the conversation stands, an item without an answer counts as
        // refused rather than opened twice.
        if (!SendFrame(socket, execute) || !ReadReply(socket, buffer, reply, cHandOverAnswerMs) ||
            reply.Message != WM_DDE_ACK || reply.Status != DDE_ACK_POSITIVE)
            Refused << item;
    }
    TyDDEMessage terminate;
    terminate.Message = WM_DDE_TERMINATE;
    if (SendFrame(socket, terminate))
        ReadReply(socket, buffer, reply, cHandOverConnectMs);
    socket.disconnectFromServer();
    return true;
}

void SetDDEPeerUidTestHook(TyDDEPeerUidHook Hook) { gPeerUidHook = std::move(Hook); }
