#pragma once
// The DDE server: a per-user local socket named after the product, in a
// folder only the user can open, that takes the execute command
// [Open("path or URL")] and raises OnDDE with the path or URL. Only processes
// of the same user are served.
//
// Wire format: frames of a 32-bit big-endian byte count and a QDataStream
// payload (quint16 message number, then per message: INITIATE application
// and topic, an empty text standing for any; EXECUTE the command; ACK the
// status, application and topic; TERMINATE nothing).

#include "Collections/Quintle_y.h"

#include <QByteArray>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <sys/types.h>

class QLocalServer;
class QLocalSocket;

constexpr uint16_t WM_DDE_INITIATE = 0x03E0;
constexpr uint16_t WM_DDE_TERMINATE = 0x03E1;
constexpr uint16_t WM_DDE_ACK = 0x03E4;
constexpr uint16_t WM_DDE_EXECUTE = 0x03E8;
constexpr uint16_t DDE_ACK_POSITIVE = 0x8000;
constexpr int MAX_DDE_FRAME = 64 * 1024;

struct TyDDEMessage {
    uint16_t Message = 0;
    uint16_t Status = 0;
    QString Application;
    QString Topic;
    QString Command;
};

QByteArray EncodeDDEMessage(const TyDDEMessage &Message);
// Takes the first frame off Buffer: 1 when one was decoded, 0 when the frame
// is not complete yet, -1 for a malformed or oversized frame.
int DecodeDDEMessage(QByteArray &Buffer, TyDDEMessage &Message);

// The text between [Open(" and the next ")]; empty when a marker is missing.
QString ExtractDDEOpenCommand(const QString &Command);

class IyDDEServer;
using TyDDEServerEvent = std::function<void(const Ref<IyDDEServer> &Sender, const QString &PathOrURL)>;

class IyDDEServer : public virtual IyObject {
public:
    virtual TyDDEServerEvent getOnDDE() = 0;
    virtual void setOnDDE(const TyDDEServerEvent &OnDDE) = 0;
};

class CyDDEServer : public CyObject, public virtual IyDDEServer {
public:
    // Serves at SocketPath, whose folder is made private to the user first.
    // When another live process already serves there this one stays idle
    // (getIsListening false). Raises QuintleException when it cannot serve.
    explicit CyDDEServer(const QString &SocketPath);
    ~CyDDEServer() override;

    TyDDEServerEvent getOnDDE() override { return _OnDDE; }
    void setOnDDE(const TyDDEServerEvent &OnDDE) override { _OnDDE = OnDDE; }
    bool getIsListening() const;
    QString getSocketPath() const { return _SocketPath; }

private:
    void Accept();
    void Read(QLocalSocket *Socket, std::shared_ptr<QByteArray> Buffer);
    void Handle(const QPointer<QLocalSocket> &Socket, const TyDDEMessage &Message);

    QString _SocketPath;
    QLocalServer *_ServerWnd = nullptr;
    TyDDEServerEvent _OnDDE;
};

// "$XDG_RUNTIME_DIR/Tarnwick 22/Tarnwick", or without a runtime folder
// "<per-user folder>/Runtime/Tarnwick".
QString DDEServerSocketPath();

// The client's side, for a start that hands its documents to the program
// already serving at SocketPath: INITIATE, one [Open("...")] per path or URL,
// TERMINATE. False when no server took the conversation, so nothing was
// handed over; Refused gets the items the server acknowledged negatively.
bool HandOverToDDEServer(const QString &SocketPath, const QStringList &PathsOrURLs, QStringList &Refused);

// Start-up and shut-down: the process-wide server (none when it could not
// start; the reason goes to stderr).
void InitializeDDEServer();
void FinalizeDDEServer();
Ref<IyDDEServer> DDEServer();
// The socket of the program serving for this user when the process-wide
// server stays idle because of it; empty otherwise.
QString RunningDDEServerSocketPath();

// Test hook: maps the peer's user id before it is checked.
using TyDDEPeerUidHook = std::function<uid_t(uid_t PeerUid)>;
void SetDDEPeerUidTestHook(TyDDEPeerUidHook Hook);
