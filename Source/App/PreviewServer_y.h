#pragma once
// The small web service behind "preview in the default browser": plain HTTP
// on the loopback address only, read-only (GET and HEAD), serving the files
// of one folder, the previewed document's, under a path segment drawn at
// random once per run. A request from a socket of another user of the
// machine is refused, so the service reads no file for them that they could
// not read themselves; "..", encoded slashes and symbolic links that lead
// out of the folder are refused too.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

class TyPreviewServer : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 DefaultPort = 9123;

    // Port 0 lets the system choose (tests).
    explicit TyPreviewServer(quint16 Port = DefaultPort, QObject *Parent = nullptr);
    ~TyPreviewServer() override;

    // Starts listening the first time; false with the reason in Error when
    // the port cannot be had.
    bool Listen(QString &Error);
    bool getIsListening() const;
    // From now on the files of Folder are served (and no other).
    void setFolder(const QString &Folder);
    QString getFolder() const { return _Folder; }
    // The address of a file of the folder, as the browser is to open it.
    QUrl Address(const QString &FileName) const;
    quint16 getPort() const;
    // The address listened on ("127.0.0.1"); empty before Listen.
    QString getListenAddress() const;
    QString getSegment() const { return _Segment; }

    // The answer to one request head, without the socket: what the service
    // would send. PeerUid is the user of the requesting socket, -1 unknown.
    QByteArray Answer(const QByteArray &Head, long long PeerUid) const;

private:
    void NewConnection();
    void ReadRequest(QTcpSocket *Socket);
    // The user owning the connected client socket with these ports, from
    // the kernel's socket tables; -1 when it cannot be told.
    long long PeerUid(quint16 PeerPort) const;

    quint16 _Port;
    QTcpServer *_Server = nullptr;
    QString _Segment;
    QString _Folder;
    QHash<QTcpSocket *, QByteArray> _Heads;
};

// The program's service on the usual port; made on first use, owned by the
// application object.
TyPreviewServer *PreviewServer();
// Tests serve from a server of their own (on a free port); none restores the
// program's.
void SetPreviewServer(TyPreviewServer *Server);
