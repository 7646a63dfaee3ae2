#pragma once
// Real servers on 127.0.0.1 for the remote back ends' tests, started by the
// tests through Tests/Data/Remote/servers.sh at free ports and stopped by PID:
// apache2 with WebDAV (http and https), and pure-ftpd and vsftpd with explicit
// TLS, all with certificates of a test CA made for the run.

#include "ProcessTreeSupport.h"
#include "Support/TestPaths.h"

#include "Collections/Exception_y.h"
#include "IO/FileSystem_y.h"
#include "Remote/Chilkat_y.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <optional>

namespace remotetest {

// vsftpd runs in a mount namespace of its own (see servers.sh); a machine
// that makes none (a chroot, whose root is no mount point, cannot keep its
// mounts apart) cannot run it. Empty when it can, else why not.
inline QString VsftpdCannotRunHere() {
    static const QString Why = [] {
        QProcess Probe;
        Probe.start(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("true")});
        if (Probe.waitForFinished(10000) && Probe.exitStatus() == QProcess::NormalExit && Probe.exitCode() == 0)
            return QString();
        return QStringLiteral("vsftpd needs a mount namespace of its own, which this machine does not make: ") +
               QString::fromLocal8Bit(Probe.readAllStandardError()).trimmed();
    }();
    return Why;
}

inline int FreePort() {
    const int S = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in A{};
    A.sin_family = AF_INET;
    A.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t L = sizeof A;
    bind(S, reinterpret_cast<sockaddr *>(&A), sizeof A);
    getsockname(S, reinterpret_cast<sockaddr *>(&A), &L);
    close(S);
    return ntohs(A.sin_port);
}

inline bool PortAnswers(int Port) {
    const int S = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in A{};
    A.sin_family = AF_INET;
    A.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    A.sin_port = htons(uint16_t(Port));
    const bool OK = ::connect(S, reinterpret_cast<sockaddr *>(&A), sizeof A) == 0;
    close(S);
    return OK;
}

inline bool RunServersScript(const QStringList &Arguments) {
    QProcess P;
    P.start(QStringLiteral("bash"), QStringList{TestDataPath("/Remote/servers.sh")} + Arguments);
    return P.waitForFinished(60000) && P.exitCode() == 0;
}

// One server process; its folder lies under the run's root beside "ca".
class TyTestServer {
public:
    TyTestServer(const QString &Root, const QString &Kind, const QStringList &Arguments, int WaitPort)
        : Dir(Root + u'/' + Kind), _Kind(Kind), _Arguments(Arguments), _WaitPort(WaitPort) {
        _Process.setProcessChannelMode(QProcess::MergedChannels);
        Start();
    }
    // Ends the server and every session it serves at once, as a crash or a
    // power cut of the server's machine would.
    void Kill() {
        if (_Process.state() == QProcess::NotRunning)
            return;
        const pid_t Pid = pid_t(_Process.processId());
        const QList<pid_t> All = QList<pid_t>{Pid} + DescendantProcesses(Pid);
        for (const pid_t Pid : All)
            ::kill(Pid, SIGKILL);
        _Process.waitForFinished(10000);
        for (int i = 0; i < 100 && PortAnswers(_WaitPort); ++i)
            QThread::msleep(50);
    }
    // Started again on its ports, with the files it served.
    bool Restart() {
        Kill();
        return Start();
    }
    ~TyTestServer() {
        _Process.terminate();
        if (!_Process.waitForFinished(10000))
            _Process.kill();
        _Process.waitForFinished(5000);
    }
    QString Output() { return QString::fromLocal8Bit(_Process.readAll()); }
    // The largest file the server's sessions may write from the next one
    // on; a write beyond it fails as on a full disk.
    bool LimitFileSize(rlim_t Bytes) {
        const pid_t Pid = pid_t(_Process.processId());
        rlimit Limit{};
        if (::prlimit(Pid, RLIMIT_FSIZE, nullptr, &Limit) != 0)
            return false;
        Limit.rlim_cur = std::min(Bytes, Limit.rlim_max);
        return ::prlimit(Pid, RLIMIT_FSIZE, &Limit, nullptr) == 0;
    }
    // Makes the server start its workers anew (apache2: at once), which
    // then have its limits.
    void RestartWorkers() { ::kill(pid_t(_Process.processId()), SIGHUP); }

    const QString Dir;
    bool Started = false;

private:
    bool Start() {
        _Process.start(QStringLiteral("bash"),
                       QStringList{TestDataPath("/Remote/servers.sh"), _Kind, Dir} + _Arguments);
        for (int i = 0; i < 200 && !PortAnswers(_WaitPort); ++i)
            QThread::msleep(50);
        Started = PortAnswers(_WaitPort);
        return Started;
    }

    QString _Kind;
    QStringList _Arguments;
    int _WaitPort;
    QProcess _Process;
};

// The root of the run's servers with its test CA; the servers' user must
// read it, so it lies in the system's temporary folder.
class TyTestServerRoot {
public:
    TyTestServerRoot() : _Dir(QStringLiteral("/tmp/tarnwick-servers-XXXXXX")) {
        QFile::setPermissions(_Dir.path(), QFile::permissions(_Dir.path()) | QFile::ReadOther | QFile::ExeOther |
                                               QFile::ReadGroup | QFile::ExeGroup);
        HasCA = RunServersScript({QStringLiteral("ca"), _Dir.path() + QStringLiteral("/ca")});
    }
    QString Path() const { return _Dir.path(); }
    QString CAFile() const { return _Dir.path() + QStringLiteral("/ca/ca.pem"); }
    bool HasCA = false;

private:
    QTemporaryDir _Dir;
};

// Trusts the test CA through the per-user extra-CA file for the scope.
struct TyTrustTestCA {
    explicit TyTrustTestCA(const QString &CAFile) {
        SetCertificateHooks({nullptr, [CAFile] { return CAFile; }});
    }
    ~TyTrustTestCA() {
        SetCertificateHooks({});
        ForgetAcceptedCertificates();
    }
};

inline QByteArray ReadFileBytes(const QString &Path) {
    QFile F(Path);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray("<missing>");
}

inline void WriteFileBytes(const QString &Path, const QByteArray &Bytes) {
    QFile F(Path);
    if (F.open(QIODevice::WriteOnly))
        F.write(Bytes);
    F.close();
    // The servers run as nobody and must change what the test puts there.
    if (::chown(QFile::encodeName(Path).constData(), 65534, 65534) != 0) {
        // Not root: the servers run as this user and can change it anyway.
    }
}

inline QByteArray ReadURL(const QString &URL) {
    const Ref<IyInputStream> Input = FileSystems()->OpenInputStream(New<CyURL>(URL));
    QByteArray Bytes;
    char Buffer[4096];
    for (Int64 Read; (Read = Input->Read(Buffer, sizeof Buffer)) > 0;)
        Bytes.append(Buffer, Read);
    return Bytes;
}

// The message of what Operation raised, with its first message.
template <class F> std::string Raised(F &&Operation) {
    try {
        Operation();
    } catch (const QuintleException &E) {
        return E.getMessageWithFirstMessageW().toStdString();
    } catch (const std::exception &E) {
        return E.what();
    }
    return "<nothing raised>";
}

// An FTPS server on a free port, its users' files under Disk("/"): Kind
// "ftps" is pure-ftpd, "vsftpd" vsftpd, which lists without MLSD.
struct TyFTPSServer {
    TyTestServerRoot Root;
    int Port = FreePort();
    std::optional<TyTestServer> Server;
    QString Kind;

    explicit TyFTPSServer(const QString &ServerKind = QStringLiteral("ftps")) : Kind(ServerKind) {
        if (Root.HasCA)
            Server.emplace(Root.Path(), Kind, QStringList{QString::number(Port), QString::number(FreePort())}, Port);
    }
    bool Started() const { return Server && Server->Started; }
    QString Name() const { return Kind == u"vsftpd" ? QStringLiteral("vsftpd") : QStringLiteral("pure-ftpd"); }
    QString Disk(const char *Path) const { return Server->Dir + QStringLiteral("/ftp") + QString::fromUtf8(Path); }
    QString URL(const char *User, const char *Path) const {
        return QStringLiteral("ftps://") + QString::fromUtf8(User) + QStringLiteral("@127.0.0.1:%1").arg(Port) +
               QString::fromUtf8(Path);
    }
};

// apache2 serving WebDAV over http and https on free ports, its files
// under WWW().
struct TyWebDAVServers {
    TyTestServerRoot Root;
    int HTTP = FreePort();
    int HTTPS = FreePort();
    std::optional<TyTestServer> Apache;

    TyWebDAVServers() {
        if (Root.HasCA)
            Apache.emplace(Root.Path(), QStringLiteral("webdav"),
                           QStringList{QString::number(HTTP), QString::number(HTTPS)}, HTTPS);
    }
    bool Started() const { return Apache && Apache->Started; }
    QString WWW() const { return Apache->Dir + QStringLiteral("/www"); }
    QString Plain(const char *Path) const {
        return QStringLiteral("http://127.0.0.1:%1").arg(HTTP) + QString::fromUtf8(Path);
    }
    QString Secure(const char *Path, const char *User = "") const {
        const QString U = QString::fromUtf8(User);
        return QStringLiteral("https://") + (U.isEmpty() ? U : U + u'@') + QStringLiteral("127.0.0.1:%1").arg(HTTPS) +
               QString::fromUtf8(Path);
    }
};

} // namespace remotetest
