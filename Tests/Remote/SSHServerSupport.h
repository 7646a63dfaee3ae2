#pragma once
// A real SSH server for the SFTP tests: OpenSSH's sshd on 127.0.0.1 at a free
// port, with its own configuration, host key and authorized keys in a
// temporary folder, serving SFTP to one test user whose password is made
// anew for each run. Started and stopped by the tests (by its process ID and
// those of the processes it started); nothing reaches beyond this machine.
//
// sshd logs on other users only when it runs as root, as the tests do here
// and on CI; elsewhere the tests that need it are skipped.

#include "ProcessTreeSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sshtest {

// Each test process has a user of its own, made at the start and removed at
// the end: runs in other worktrees at the same time must not change each
// other's passwords.
inline const QString &SSHTestUser() {
    static const QString User = QStringLiteral("tw-sftp-%1").arg(::getpid());
    return User;
}

// useradd, chpasswd and userdel take the password files' lock and give up
// at once when another process holds it.
inline bool RunSSHUserTool(const QString &Program, const QStringList &Arguments, const QByteArray &Input = {});

inline bool RunSSHTool(const QString &Program, const QStringList &Arguments, const QByteArray &Input = {},
                       QByteArray *Output = nullptr) {
    QProcess P;
    P.start(Program, Arguments);
    if (!P.waitForStarted())
        return false;
    P.write(Input);
    P.closeWriteChannel();
    P.waitForFinished(60000);
    if (Output)
        *Output = P.readAllStandardOutput();
    return P.exitStatus() == QProcess::NormalExit && P.exitCode() == 0;
}

inline QByteArray ReadSSHFile(const QString &Path) {
    QFile F(Path);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

inline void WriteSSHFile(const QString &Path, const QByteArray &Bytes) {
    QFile F(Path);
    if (F.open(QIODevice::WriteOnly | QIODevice::Truncate))
        F.write(Bytes);
}

class TySSHTestServer {
public:
    // False (with the reason) when the server cannot be had here.
    bool Start(QString &Reason) {
        if (::geteuid() != 0) {
            Reason = QStringLiteral("sshd logs on a test user only when run as root");
            return false;
        }
        if (!QFile::exists(QStringLiteral("/usr/sbin/sshd"))) {
            Reason = QStringLiteral("openssh-server is not installed (tools/deps.sh)");
            return false;
        }
        _Root = QDir(_Dir.path()).canonicalPath();
        ::chmod(_Root.toLocal8Bit().constData(), 0755);
        Password = QStringLiteral("pw-%1").arg(QRandomGenerator::global()->generate64(), 0, 36);
        const QString User = SSHTestUser();
        const QByteArray UserName = User.toLatin1();
        if (!getpwnam(UserName.constData()) &&
            !RunSSHUserTool(QStringLiteral("useradd"),
                            {QStringLiteral("-M"), QStringLiteral("-d"), QStringLiteral("/nonexistent"),
                             QStringLiteral("-s"), QStringLiteral("/usr/sbin/nologin"), User})) {
            Reason = QStringLiteral("useradd failed");
            return false;
        }
        _MadeUser = true;
        if (!RunSSHUserTool(QStringLiteral("chpasswd"), {}, (User + u':' + Password + u'\n').toUtf8())) {
            Reason = QStringLiteral("chpasswd failed");
            return false;
        }
        const passwd *Entry = getpwnam(UserName.constData());
        Data = _Root + QStringLiteral("/data");
        QDir().mkpath(Data);
        if (!Entry || ::chown(Data.toLocal8Bit().constData(), Entry->pw_uid, Entry->pw_gid) != 0) {
            Reason = QStringLiteral("cannot give the data folder to the test user");
            return false;
        }
        // sshd's separated privileges need their empty folder.
        QDir().mkpath(QStringLiteral("/run/sshd"));
        HostKey = _Root + QStringLiteral("/host_ed25519");
        ClientKey = _Root + QStringLiteral("/id_ed25519");
        ProtectedKey = _Root + QStringLiteral("/id_protected");
        ECDSAKey = _Root + QStringLiteral("/id_ecdsa");
        RSAKey = _Root + QStringLiteral("/id_rsa_pem");
        if (!MakeKey(HostKey, {}) || !MakeKey(ClientKey, {}) || !MakeKey(ProtectedKey, "secret phrase") ||
            !MakeKey(ECDSAKey, {}, {QStringLiteral("-t"), QStringLiteral("ecdsa")}) ||
            !MakeKey(RSAKey, {},
                     {QStringLiteral("-t"), QStringLiteral("rsa"), QStringLiteral("-m"), QStringLiteral("PEM")})) {
            Reason = QStringLiteral("ssh-keygen failed");
            return false;
        }
        const QString Authorized = _Root + QStringLiteral("/authorized_keys");
        QByteArray Keys;
        for (const QString &Key : {ClientKey, ProtectedKey, ECDSAKey, RSAKey})
            Keys += ReadSSHFile(Key + QStringLiteral(".pub"));
        WriteSSHFile(Authorized, Keys);
        ::chmod(Authorized.toLocal8Bit().constData(), 0644);
        {
            QTcpServer Probe;
            Probe.listen(QHostAddress::LocalHost, 0);
            Port = Probe.serverPort();
        }
        _Config = _Root + QStringLiteral("/sshd_config");
        WriteSSHFile(_Config, QStringLiteral("Port %1\nListenAddress 127.0.0.1\nHostKey %2\nPidFile none\n"
                                             "UsePAM no\nPasswordAuthentication yes\nKbdInteractiveAuthentication no\n"
                                             "PubkeyAuthentication yes\nAuthorizedKeysFile %3\nStrictModes no\n"
                                             "PermitRootLogin no\nAllowUsers %4\nMaxAuthTries 50\nLogLevel %5\n"
                                             "Subsystem sftp internal-sftp\nForceCommand internal-sftp\n")
                                  .arg(Port)
                                  .arg(HostKey, Authorized, User, LogLevel)
                                  .toUtf8());
        if (!Launch()) {
            Reason = QStringLiteral("sshd did not start: ") + QString::fromLocal8Bit(_Process.readAllStandardError());
            return false;
        }
        return true;
    }

    // Ends the server and every connection it serves.
    void Stop() {
        if (_Process.state() == QProcess::NotRunning)
            return;
        const pid_t Pid = pid_t(_Process.processId());
        // Each connection's processes descend from the server's; they are
        // found before the server ends, which would leave them to init.
        const QList<pid_t> Descendants = DescendantProcesses(Pid);
        ::kill(Pid, SIGTERM);
        for (const pid_t Child : Descendants)
            ::kill(Child, SIGKILL);
        _Process.waitForFinished(10000);
    }

    // The largest file the server may write from its next connection on;
    // a write beyond it fails as on a full disk.
    bool LimitFileSize(rlim_t Bytes) {
        const pid_t Pid = pid_t(_Process.processId());
        rlimit Limit{};
        if (::prlimit(Pid, RLIMIT_FSIZE, nullptr, &Limit) != 0)
            return false;
        Limit.rlim_cur = std::min(Bytes, Limit.rlim_max);
        return ::prlimit(Pid, RLIMIT_FSIZE, &Limit, nullptr) == 0;
    }

    bool Restart() {
        Stop();
        return Launch();
    }

    // The test user ends with the server.
    ~TySSHTestServer() {
        Stop();
        if (_MadeUser)
            RunSSHUserTool(QStringLiteral("userdel"), {SSHTestUser()});
    }

    QString URL(const QString &Path, bool WithUser = true) const {
        return QStringLiteral("sftp://") + (WithUser ? SSHTestUser() + u'@' : QString()) +
               QStringLiteral("127.0.0.1:") + QString::number(Port) + Data + Path;
    }
    // The line "ssh-keygen -l" gives for the host key: its SHA256 fingerprint.
    QString HostKeyFingerprint() const {
        QByteArray Out;
        RunSSHTool(QStringLiteral("ssh-keygen"),
                   {QStringLiteral("-l"), QStringLiteral("-f"), HostKey + QStringLiteral(".pub")}, {}, &Out);
        const QList<QByteArray> Parts = Out.split(' ');
        return Parts.size() > 1 ? QString::fromLatin1(Parts[1]) : QString();
    }
    // Gives a path below Data to the test user, as the server's writes would.
    void GiveToUser(const QString &Path) const {
        if (const passwd *Entry = getpwnam(SSHTestUser().toLatin1().constData()))
            (void)::lchown(Path.toLocal8Bit().constData(), Entry->pw_uid, Entry->pw_gid);
    }

    // What the server wrote about its failures.
    QByteArray Log() {
        _Process.waitForReadyRead(200);
        return _Process.readAllStandardError();
    }

    // sshd's LogLevel, set before Start: DEBUG3 writes down each packet.
    QString LogLevel = QStringLiteral("ERROR");
    int Port = 0;
    QString Password;
    QString Data;
    QString HostKey;
    QString ClientKey;
    QString ProtectedKey;
    QString ECDSAKey;
    QString RSAKey;

private:
    static bool MakeKey(const QString &Path, const QByteArray &Passphrase,
                        const QStringList &Kind = {QStringLiteral("-t"), QStringLiteral("ed25519")}) {
        return RunSSHTool(
            QStringLiteral("ssh-keygen"),
            QStringList{QStringLiteral("-q")} + Kind +
                QStringList{QStringLiteral("-N"), QString::fromUtf8(Passphrase), QStringLiteral("-f"), Path});
    }

    bool Launch() {
        // A test binary that dies takes its server with it.
        // A write beyond a file-size limit fails instead of ending the server.
        _Process.setChildProcessModifier([] {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::signal(SIGXFSZ, SIG_IGN);
        });
        _Process.start(QStringLiteral("/usr/sbin/sshd"),
                       {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"), _Config});
        if (!_Process.waitForStarted())
            return false;
        for (int i = 0; i < 100; ++i) {
            QTcpSocket Socket;
            Socket.connectToHost(QHostAddress::LocalHost, quint16(Port));
            if (Socket.waitForConnected(100))
                return true;
            if (_Process.state() == QProcess::NotRunning)
                return false;
            QThread::msleep(50);
        }
        return false;
    }

    QTemporaryDir _Dir;
    bool _MadeUser = false;
    QString _Root;
    QString _Config;
    QProcess _Process;
};

inline bool RunSSHUserTool(const QString &Program, const QStringList &Arguments, const QByteArray &Input) {
    for (int Try = 0; Try < 50; ++Try) {
        if (RunSSHTool(Program, Arguments, Input))
            return true;
        QThread::msleep(100);
    }
    return false;
}

} // namespace sshtest
