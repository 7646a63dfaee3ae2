// The SSH component over libssh2: connecting with the host key checked,
// logging on, and the SFTP requests, with their failures as sentences.
#include "Remote/Chilkat_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ProgramModule_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Remote/Chilkat_y_libssh2.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <mutex>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const ResourceString SSFTPUnspecified("Chilkat_y", "Unspecified SFTP error.");
const ResourceString SSSHServerName("Chilkat_y", "The server name could not be resolved.");
const ResourceString SSSHUnreachable("Chilkat_y",
                                     "The server \"%s\" could not be reached on port %s: it refused the connection "
                                     "or did not answer.");
const ResourceString SSSHConnectionLost("Chilkat_y", "The connection to the server was lost.");
const ResourceString SSSHTimeout("Chilkat_y", "The server did not answer in time.");
const ResourceString SSSHHandshake("Chilkat_y", "The secure connection to the server could not be set up.");
const ResourceString
    SSSHHostKeyUnknown("Chilkat_y",
                       "The host key of \"%s\" is not known and was not accepted (%s %s). The connection was refused.");
const ResourceString SSSHHostKeyChanged(
    "Chilkat_y",
    "The host key of \"%s\" has changed (%s %s); it does not match the key kept in \"%s\". Someone may be "
    "intercepting the connection, so it was refused. If the server's key was changed on purpose, remove its old "
    "line from that file.");
const ResourceString SSSHHostKeyKeep("Chilkat_y", "The host key of \"%s\" could not be kept in \"%s\".");

// The messages of the SFTP status codes, by code.
const ResourceString SSFTPStatus[] = {
    {"Chilkat_y", "Success."},
    {"Chilkat_y", "End of file."},
    {"Chilkat_y", "No such file."},
    {"Chilkat_y", "Permission denied."},
    {"Chilkat_y", "Failure."},
    {"Chilkat_y", "Bad message."},
    {"Chilkat_y", "No connection."},
    {"Chilkat_y", "Connection lost."},
    {"Chilkat_y", "Operation unsupported."},
    {"Chilkat_y", "Invalid handle."},
    {"Chilkat_y", "No such path."},
    {"Chilkat_y", "File already exists."},
    {"Chilkat_y", "Write protect."},
    {"Chilkat_y", "No media."},
    {"Chilkat_y", "No space on file system."},
    {"Chilkat_y", "Quota exceeded."},
    {"Chilkat_y", "Unknown principal."},
    {"Chilkat_y", "Lock conflict."},
    {"Chilkat_y", "Directory not empty."},
    {"Chilkat_y", "Not a directory."},
    {"Chilkat_y", "Invalid filename."},
    {"Chilkat_y", "Link loop."},
};

const ResourceString SSSHLibrary("Chilkat_y", "The SSH library could not be loaded: %s");

TySSHHooks &SSHHooks() {
    static TySSHHooks Hooks;
    return Hooks;
}

void InitLibSSH2() {
    static std::once_flag Once;
    std::call_once(Once, [] {
        if (const TySSH2Entry *SSH = LoadedSSH2())
            SSH->init(0);
    });
}

bool OnUIThreadSSH() {
    const QCoreApplication *App = QCoreApplication::instance();
    return App && QThread::currentThread() == App->thread();
}

// A TCP connection to Host:Port within the time limit; -1 when none comes
// about.
// A connected socket; cNameNotResolved when the name gives no address,
// cNotReached when no address took the connection in time.
constexpr int cNameNotResolved = -1;
constexpr int cNotReached = -2;

int ConnectSocket(const QString &Host, int32_t Port, int TimeLimitMS) {
    addrinfo Hints{};
    Hints.ai_family = AF_UNSPEC;
    Hints.ai_socktype = SOCK_STREAM;
    addrinfo *Found = nullptr;
    if (getaddrinfo(Host.toUtf8().constData(), QByteArray::number(Port).constData(), &Hints, &Found) != 0)
        return cNameNotResolved;
    int Socket = -1;
    for (addrinfo *A = Found; A && Socket < 0; A = A->ai_next) {
        Socket = ::socket(A->ai_family, A->ai_socktype | SOCK_CLOEXEC, A->ai_protocol);
        if (Socket < 0)
            continue;
        const int Flags = fcntl(Socket, F_GETFL, 0);
        fcntl(Socket, F_SETFL, Flags | O_NONBLOCK);
        bool Connected = ::connect(Socket, A->ai_addr, A->ai_addrlen) == 0;
        if (!Connected && errno == EINPROGRESS) {
            pollfd P{Socket, POLLOUT, 0};
            int Error = 0;
            socklen_t Length = sizeof Error;
            Connected = poll(&P, 1, TimeLimitMS) == 1 &&
                        getsockopt(Socket, SOL_SOCKET, SO_ERROR, &Error, &Length) == 0 && Error == 0;
        }
        if (Connected) {
            fcntl(Socket, F_SETFL, Flags);
        } else {
            ::close(Socket);
            Socket = -1;
        }
    }
    freeaddrinfo(Found);
    return Socket < 0 ? cNotReached : Socket;
}

int KnownHostKeyBits(int HostKeyType) {
    switch (HostKeyType) {
    case LIBSSH2_HOSTKEY_TYPE_RSA:
        return LIBSSH2_KNOWNHOST_KEY_SSHRSA;
    case LIBSSH2_HOSTKEY_TYPE_DSS:
        return LIBSSH2_KNOWNHOST_KEY_SSHDSS;
    case LIBSSH2_HOSTKEY_TYPE_ECDSA_256:
        return LIBSSH2_KNOWNHOST_KEY_ECDSA_256;
    case LIBSSH2_HOSTKEY_TYPE_ECDSA_384:
        return LIBSSH2_KNOWNHOST_KEY_ECDSA_384;
    case LIBSSH2_HOSTKEY_TYPE_ECDSA_521:
        return LIBSSH2_KNOWNHOST_KEY_ECDSA_521;
    case LIBSSH2_HOSTKEY_TYPE_ED25519:
        return LIBSSH2_KNOWNHOST_KEY_ED25519;
    default:
        return LIBSSH2_KNOWNHOST_KEY_UNKNOWN;
    }
}

QString HostKeyTypeName(int HostKeyType) {
    switch (HostKeyType) {
    case LIBSSH2_HOSTKEY_TYPE_RSA:
        return QStringLiteral("RSA");
    case LIBSSH2_HOSTKEY_TYPE_DSS:
        return QStringLiteral("DSA");
    case LIBSSH2_HOSTKEY_TYPE_ECDSA_256:
    case LIBSSH2_HOSTKEY_TYPE_ECDSA_384:
    case LIBSSH2_HOSTKEY_TYPE_ECDSA_521:
        return QStringLiteral("ECDSA");
    case LIBSSH2_HOSTKEY_TYPE_ED25519:
        return QStringLiteral("ED25519");
    default:
        return QStringLiteral("?");
    }
}

// known_hosts names a host on another port than 22 as "[host]:port".
QString KnownHostName(const QString &Host, int32_t Port) {
    return Port == 22 ? Host : QStringLiteral("[%1]:%2").arg(Host).arg(Port);
}

using TyKnownHostsP = std::unique_ptr<LIBSSH2_KNOWNHOSTS, decltype(SSH2().knownhost_free)>;

// Appends the one new line, so that whatever else the file holds stays as
// it was.
bool KeepHostKey(LIBSSH2_KNOWNHOSTS *Known, const QString &Name, const char *Key, size_t KeyLength, int KeyBits,
                 const QString &KnownHostsFile) {
    libssh2_knownhost *Added = nullptr;
    const QByteArray Host = Name.toUtf8();
    if (SSH2().knownhost_addc(Known, Host.constData(), nullptr, Key, KeyLength, nullptr, 0,
                              LIBSSH2_KNOWNHOST_TYPE_PLAIN | LIBSSH2_KNOWNHOST_KEYENC_RAW | KeyBits, &Added) != 0)
        return false;
    char Line[8192];
    size_t Length = 0;
    if (SSH2().knownhost_writeline(Known, Added, Line, sizeof Line, &Length, LIBSSH2_KNOWNHOST_FILE_OPENSSH) != 0)
        return false;
    // A new ".ssh" folder is the user's alone, as ssh makes it; an existing
    // one is left as it is.
    const QString Folder = QFileInfo(KnownHostsFile).absolutePath();
    if (!QFileInfo::exists(Folder)) {
        if (!QDir().mkpath(Folder))
            return false;
        QFile::setPermissions(Folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QFile File(KnownHostsFile);
    const bool Existed = File.exists();
    if (!File.open(QIODevice::ReadWrite | QIODevice::Append))
        return false;
    if (!Existed)
        File.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // A last line without its line break must not swallow the new one.
    if (File.size() > 0) {
        File.seek(File.size() - 1);
        char Last = '\n';
        File.getChar(&Last);
        if (Last != '\n' && File.write("\n", 1) != 1)
            return false;
    }
    return File.write(Line, qint64(Length)) == qint64(Length) && File.flush();
}

// The keys the user refused during the command that runs now: a command
// that tries a server twice (a file, then a folder of that name) asks once.
// The set empties when the event loop takes over again.
QSet<QString> &RefusedHostKeys() {
    static QSet<QString> Keys;
    return Keys;
}

void RememberRefusedHostKey(const QString &Key) {
    if (RefusedHostKeys().isEmpty())
        QTimer::singleShot(0, QCoreApplication::instance(), [] { RefusedHostKeys().clear(); });
    RefusedHostKeys().insert(Key);
}

} // namespace

const TySSH2Entry *LoadedSSH2() {
    return LoadedProgramModuleTable<TySSH2Entry>(cSSH2ModuleFile, cSSH2EntryName).Entries;
}

const TySSH2Entry &SSH2() {
    const auto &Loaded = LoadedProgramModuleTable<TySSH2Entry>(cSSH2ModuleFile, cSSH2EntryName);
    if (!Loaded.Entries)
        throw QuintleException(SSSHLibrary.get(), {TyVarRec(Loaded.Error)});
    return *Loaded.Entries;
}

void SetSSHHooks(TySSHHooks Hooks) { SSHHooks() = std::move(Hooks); }

QString SSHKnownHostsPath() { return QDir::homePath() + QStringLiteral("/.ssh/known_hosts"); }

QString TidySFTPMessage(const QString &Message) {
    QString Text = Message.trimmed();
    if (Text.isEmpty())
        return Text;
    Text[0] = Text[0].toUpper();
    if (!Text.endsWith(u'.'))
        Text += u'.';
    if (Text.endsWith(QStringLiteral("..")))
        Text.chop(1);
    return Text;
}

bool IsSSHPrivateKeyWithoutPassphrase(const QByteArray &Text) {
    static const QByteArray OpenSSHBegin("-----BEGIN OPENSSH PRIVATE KEY-----");
    static const QByteArray OpenSSHEnd("-----END OPENSSH PRIVATE KEY-----");
    const qsizetype Begin = Text.indexOf(OpenSSHBegin);
    if (Begin >= 0) {
        // "openssh-key-v1\0", then the cipher's name as a length and text:
        // "none" for a key without passphrase.
        const qsizetype End = Text.indexOf(OpenSSHEnd, Begin);
        if (End < 0)
            return false;
        const QByteArray Body = QByteArray::fromBase64(
            Text.mid(Begin + OpenSSHBegin.size(), End - Begin - OpenSSHBegin.size()).simplified().replace(' ', ""));
        static const QByteArray Magic("openssh-key-v1\0", 15);
        if (!Body.startsWith(Magic) || Body.size() < Magic.size() + 4)
            return false;
        const auto *L = reinterpret_cast<const unsigned char *>(Body.constData() + Magic.size());
        const uint32_t Length = (uint32_t(L[0]) << 24) | (uint32_t(L[1]) << 16) | (uint32_t(L[2]) << 8) | L[3];
        return Length == 4 && Body.mid(Magic.size() + 4, 4) == "none";
    }
    for (const char *Kind : {"RSA", "EC", "DSA"}) {
        const QByteArray PEMBegin = QByteArray("-----BEGIN ") + Kind + " PRIVATE KEY-----";
        const qsizetype At = Text.indexOf(PEMBegin);
        if (At >= 0)
            return !Text.mid(At).contains("ENCRYPTED");
    }
    // PKCS #8 without encryption; "BEGIN ENCRYPTED PRIVATE KEY" is protected.
    return Text.contains("-----BEGIN PRIVATE KEY-----");
}

struct TySSHClient::TyState {
    int Socket = -1;
    LIBSSH2_SESSION *Session = nullptr;
    LIBSSH2_SFTP *SFTP = nullptr;
    bool Failed = false;
    bool Lost = false;
    // libssh2's error of the last failed call, and the server's SFTP status
    // when the server refused it.
    int LastErrno = 0;
    unsigned long LastStatus = 0;
    // The handles open now; the server's lack of "posix-rename@openssh.com";
    // the last number of a request sent past libssh2.
    QSet<void *> Open;
    bool NoPosixRename = false;
    uint32_t OwnRequestId = 0x7F000000;

    // Takes the outcome of a libssh2 call: Result < 0 is a failure.
    bool Note(long Result) {
        Failed = Result < 0;
        if (!Failed)
            return true;
        LastErrno = Session ? SSH2().session_last_errno(Session) : 0;
        LastStatus = LastErrno == LIBSSH2_ERROR_SFTP_PROTOCOL && SFTP ? SSH2().sftp_last_error(SFTP) : 0;
        switch (LastErrno) {
        case LIBSSH2_ERROR_SOCKET_SEND:
        case LIBSSH2_ERROR_SOCKET_RECV:
        case LIBSSH2_ERROR_SOCKET_DISCONNECT:
        case LIBSSH2_ERROR_SOCKET_TIMEOUT:
        case LIBSSH2_ERROR_TIMEOUT:
        case LIBSSH2_ERROR_CHANNEL_CLOSED:
        case LIBSSH2_ERROR_CHANNEL_EOF_SENT:
        case LIBSSH2_ERROR_CHANNEL_FAILURE:
        case LIBSSH2_ERROR_BAD_SOCKET:
            Lost = true;
            break;
        default:
            break;
        }
        return false;
    }

    void Disconnect() {
        if (SFTP)
            SSH2().sftp_shutdown(SFTP);
        SFTP = nullptr;
        if (Session) {
            if (!Lost)
                SSH2().session_disconnect_ex(Session, SSH_DISCONNECT_BY_APPLICATION, "", "");
            SSH2().session_free(Session);
        }
        Session = nullptr;
        if (Socket >= 0)
            ::close(Socket);
        Socket = -1;
    }

    [[noreturn]] void RaiseServerName() {
        Disconnect();
        throw QuintleException(SSSHServerName.get());
    }

    void CheckHostKey(const QString &Host, int32_t Port, const QString &KnownHostsFile) {
        size_t KeyLength = 0;
        int Type = 0;
        const char *Key = SSH2().session_hostkey(Session, &KeyLength, &Type);
        if (!Key)
            RaiseServerName();
        const char *Hash = SSH2().hostkey_hash(Session, LIBSSH2_HOSTKEY_HASH_SHA256);
        const QString Fingerprint = QStringLiteral("SHA256:") +
                                    QString::fromLatin1(QByteArray(Hash, 32).toBase64(QByteArray::Base64Encoding |
                                                                                      QByteArray::OmitTrailingEquals));
        const QString TypeName = HostKeyTypeName(Type);
        const int KeyBits = KnownHostKeyBits(Type);
        // The known hosts belong to the session: they are freed before it.
        TyKnownHostsP Known(SSH2().knownhost_init(Session), SSH2().knownhost_free);
        if (!Known)
            RaiseServerName();
        // A missing file holds no keys; the user's other lines are never
        // rewritten.
        if (QFile::exists(KnownHostsFile))
            SSH2().knownhost_readfile(Known.get(), QFile::encodeName(KnownHostsFile).constData(),
                                      LIBSSH2_KNOWNHOST_FILE_OPENSSH);
        libssh2_knownhost *Found = nullptr;
        const int Check = SSH2().knownhost_checkp(Known.get(), Host.toUtf8().constData(), Port, Key, KeyLength,
                                                  LIBSSH2_KNOWNHOST_TYPE_PLAIN | LIBSSH2_KNOWNHOST_KEYENC_RAW | KeyBits,
                                                  &Found);
        if (Check == LIBSSH2_KNOWNHOST_CHECK_MATCH)
            return;
        const QString Name = KnownHostName(Host, Port);
        if (Check == LIBSSH2_KNOWNHOST_CHECK_MISMATCH) {
            Known.reset();
            Disconnect();
            throw QuintleException(SSSHHostKeyChanged.get(), {TyVarRec(Name), TyVarRec(TypeName), TyVarRec(Fingerprint),
                                                              TyVarRec(KnownHostsFile)});
        }
        const TySSHHooks &Hooks = SSHHooks();
        // A key the user refused in this command is refused without asking.
        const QString Refusal = Name + u' ' + Fingerprint;
        bool Accepted = false;
        if (Hooks.AcceptUnknownHostKey && OnUIThreadSSH() && !RefusedHostKeys().contains(Refusal)) {
            Accepted = Hooks.AcceptUnknownHostKey({Host, Port, TypeName, Fingerprint});
            if (!Accepted)
                RememberRefusedHostKey(Refusal);
        }
        if (!Accepted) {
            Known.reset();
            Disconnect();
            throw QuintleException(SSSHHostKeyUnknown.get(),
                                   {TyVarRec(Name), TyVarRec(TypeName), TyVarRec(Fingerprint)});
        }
        if (!KeepHostKey(Known.get(), Name, Key, KeyLength, KeyBits, KnownHostsFile)) {
            Known.reset();
            Disconnect();
            throw QuintleException(SSSHHostKeyKeep.get(), {TyVarRec(Name), TyVarRec(KnownHostsFile)});
        }
    }
};

TySSHClient::TySSHClient() : _State(std::make_unique<TyState>()) { InitLibSSH2(); }

TySSHClient::~TySSHClient() { _State->Disconnect(); }

void TySSHClient::Connect(const QString &Host, int32_t Port, const QString &KnownHostsFile) {
    TyState &S = *_State;
    S.Disconnect();
    S.Failed = S.Lost = false;
    S.Open.clear();
    S.NoPosixRename = false;
    S.Socket = ConnectSocket(Host, Port, cTimeLimitMS);
    if (S.Socket == cNotReached) {
        S.Socket = -1;
        throw QuintleException(SSSHUnreachable.get(), {TyVarRec(Host), TyVarRec(QString::number(Port))});
    }
    if (S.Socket < 0) {
        S.Socket = -1;
        S.RaiseServerName();
    }
    S.Session = LoadedSSH2() ? SSH2().session_init_ex(nullptr, nullptr, nullptr, nullptr) : nullptr;
    if (!S.Session)
        S.RaiseServerName();
    SSH2().session_set_blocking(S.Session, 1);
    SSH2().session_set_timeout(S.Session, cTimeLimitMS);
    if (SSH2().session_handshake(S.Session, S.Socket) != 0) {
        S.Disconnect();
        throw QuintleException(SSSHHandshake.get());
    }
    S.CheckHostKey(Host, Port, KnownHostsFile);
}

bool TySSHClient::AuthenticateKey(const QString &UserName, const QByteArray &PrivateKey) {
    const QByteArray User = UserName.toUtf8();
    return _State->Note(SSH2().userauth_publickey_frommemory(_State->Session, User.constData(), size_t(User.size()),
                                                             nullptr, 0, PrivateKey.constData(),
                                                             size_t(PrivateKey.size()), nullptr));
}

bool TySSHClient::AuthenticatePassword(const QString &UserName, const QString &Password) {
    const QByteArray User = UserName.toUtf8();
    QByteArray Secret = Password.toUtf8();
    const bool Accepted = _State->Note(SSH2().userauth_password_ex(_State->Session, User.constData(),
                                                                   unsigned(User.size()), Secret.constData(),
                                                                   unsigned(Secret.size()), nullptr));
    Secret.fill('\0');
    return Accepted;
}

bool TySSHClient::StartSFTP() {
    _State->SFTP = SSH2().sftp_init(_State->Session);
    return _State->Note(_State->SFTP ? 0 : -1);
}

TySSHClient::THandle TySSHClient::OpenFile(const QString &Path, TySFTPOpenMode Mode) {
    unsigned long Flags = LIBSSH2_FXF_READ;
    if (Mode == TySFTPOpenMode::WriteCreateTruncate)
        Flags = LIBSSH2_FXF_WRITE | LIBSSH2_FXF_CREAT | LIBSSH2_FXF_TRUNC;
    else if (Mode == TySFTPOpenMode::WriteCreateNew)
        Flags = LIBSSH2_FXF_WRITE | LIBSSH2_FXF_CREAT | LIBSSH2_FXF_EXCL;
    const QByteArray P = Path.toUtf8();
    LIBSSH2_SFTP_HANDLE *Handle = SSH2().sftp_open_ex(_State->SFTP, P.constData(), unsigned(P.size()), Flags,
                                                      LIBSSH2_SFTP_S_IRUSR | LIBSSH2_SFTP_S_IWUSR |
                                                          LIBSSH2_SFTP_S_IRGRP | LIBSSH2_SFTP_S_IROTH,
                                                      LIBSSH2_SFTP_OPENFILE);
    if (_State->Note(Handle ? 0 : -1))
        _State->Open.insert(Handle);
    return Handle;
}

TySSHClient::THandle TySSHClient::OpenFolder(const QString &Path) {
    const QByteArray P = Path.toUtf8();
    LIBSSH2_SFTP_HANDLE *Handle = SSH2().sftp_open_ex(_State->SFTP, P.constData(), unsigned(P.size()), 0, 0,
                                                      LIBSSH2_SFTP_OPENDIR);
    if (_State->Note(Handle ? 0 : -1))
        _State->Open.insert(Handle);
    return Handle;
}

bool TySSHClient::CloseHandle(THandle Handle) {
    if (!Handle)
        return true;
    // libssh2 frees the handle whatever the server answers.
    _State->Open.remove(Handle);
    return _State->Note(SSH2().sftp_close_handle(static_cast<LIBSSH2_SFTP_HANDLE *>(Handle)));
}

namespace {
TySFTPStat StatOf(const LIBSSH2_SFTP_ATTRIBUTES &A) {
    TySFTPStat S;
    if (A.flags & LIBSSH2_SFTP_ATTR_SIZE)
        S.Size = Int64(A.filesize);
    if (A.flags & LIBSSH2_SFTP_ATTR_ACMODTIME)
        S.TimeLastWrite = Int64(A.mtime);
    if (A.flags & LIBSSH2_SFTP_ATTR_PERMISSIONS)
        S.Mode = uint32_t(A.permissions);
    return S;
}
} // namespace

bool TySSHClient::ReadFolder(THandle Handle, TySFTPFolderEntry &Entry) {
    char Name[4096];
    LIBSSH2_SFTP_ATTRIBUTES Attributes{};
    const int Length = SSH2().sftp_readdir_ex(static_cast<LIBSSH2_SFTP_HANDLE *>(Handle), Name, sizeof Name, nullptr, 0,
                                              &Attributes);
    if (!_State->Note(Length) || Length == 0)
        return false;
    Entry.Name = QString::fromUtf8(Name, Length);
    Entry.Stat = StatOf(Attributes);
    return true;
}

bool TySSHClient::Stat(const QString &Path, bool FollowLinks, TySFTPStat &Stat) {
    const QByteArray P = Path.toUtf8();
    LIBSSH2_SFTP_ATTRIBUTES Attributes{};
    if (!_State->Note(SSH2().sftp_stat_ex(_State->SFTP, P.constData(), unsigned(P.size()),
                                          FollowLinks ? LIBSSH2_SFTP_STAT : LIBSSH2_SFTP_LSTAT, &Attributes)))
        return false;
    Stat = StatOf(Attributes);
    return true;
}

bool TySSHClient::StatHandle(THandle Handle, TySFTPStat &Stat) {
    LIBSSH2_SFTP_ATTRIBUTES Attributes{};
    if (!_State->Note(SSH2().sftp_fstat_ex(static_cast<LIBSSH2_SFTP_HANDLE *>(Handle), &Attributes, 0)))
        return false;
    Stat = StatOf(Attributes);
    return true;
}

Int64 TySSHClient::Read(THandle Handle, Int64 Offset, void *P, Int64 Count) {
    auto *H = static_cast<LIBSSH2_SFTP_HANDLE *>(Handle);
    if (Int64(SSH2().sftp_tell64(H)) != Offset)
        SSH2().sftp_seek64(H, libssh2_uint64_t(Offset));
    const ssize_t Got = SSH2().sftp_read(H, static_cast<char *>(P), size_t(Count));
    return _State->Note(Got) ? Int64(Got) : -1;
}

bool TySSHClient::Write(THandle Handle, const void *P, Int64 Count) {
    auto *H = static_cast<LIBSSH2_SFTP_HANDLE *>(Handle);
    const char *At = static_cast<const char *>(P);
    do {
        const ssize_t Put = SSH2().sftp_write(H, At, size_t(Count));
        if (!_State->Note(Put))
            return false;
        At += Put;
        Count -= Put;
    } while (Count > 0);
    return true;
}

bool TySSHClient::MakeFolder(const QString &Path) {
    const QByteArray P = Path.toUtf8();
    return _State->Note(SSH2().sftp_mkdir_ex(_State->SFTP, P.constData(), unsigned(P.size()),
                                             LIBSSH2_SFTP_S_IRWXU | LIBSSH2_SFTP_S_IRGRP | LIBSSH2_SFTP_S_IXGRP |
                                                 LIBSSH2_SFTP_S_IROTH | LIBSSH2_SFTP_S_IXOTH));
}

bool TySSHClient::RemoveFile(const QString &Path) {
    const QByteArray P = Path.toUtf8();
    return _State->Note(SSH2().sftp_unlink_ex(_State->SFTP, P.constData(), unsigned(P.size())));
}

bool TySSHClient::RemoveFolder(const QString &Path) {
    const QByteArray P = Path.toUtf8();
    return _State->Note(SSH2().sftp_rmdir_ex(_State->SFTP, P.constData(), unsigned(P.size())));
}

bool TySSHClient::SetMode(const QString &Path, uint32_t Mode) {
    const QByteArray P = Path.toUtf8();
    LIBSSH2_SFTP_ATTRIBUTES Attributes{};
    Attributes.flags = LIBSSH2_SFTP_ATTR_PERMISSIONS;
    Attributes.permissions = Mode & 07777;
    return _State->Note(
        SSH2().sftp_stat_ex(_State->SFTP, P.constData(), unsigned(P.size()), LIBSSH2_SFTP_SETSTAT, &Attributes));
}

bool TySSHClient::Rename(const QString &From, const QString &To) {
    const QByteArray F = From.toUtf8();
    const QByteArray T = To.toUtf8();
    // Never over an existing target: the protocol's rename without overwrite.
    return _State->Note(SSH2().sftp_rename_ex(_State->SFTP, F.constData(), unsigned(F.size()), T.constData(),
                                              unsigned(T.size()),
                                              LIBSSH2_SFTP_RENAME_ATOMIC | LIBSSH2_SFTP_RENAME_NATIVE));
}

namespace {
void PutSFTPNumber(QByteArray &Packet, uint32_t Value) {
    const char Bytes[4] = {char(Value >> 24), char(Value >> 16), char(Value >> 8), char(Value)};
    Packet.append(Bytes, 4);
}
void PutSFTPString(QByteArray &Packet, const QByteArray &Text) {
    PutSFTPNumber(Packet, uint32_t(Text.size()));
    Packet += Text;
}
uint32_t SFTPNumberAt(const QByteArray &Packet, qsizetype At) {
    const auto *B = reinterpret_cast<const unsigned char *>(Packet.constData() + At);
    return (uint32_t(B[0]) << 24) | (uint32_t(B[1]) << 16) | (uint32_t(B[2]) << 8) | B[3];
}
} // namespace

// Sent on the SFTP channel past libssh2, which has no call for the rename;
// with no handle open and every earlier request answered, the next packets
// on the channel are these requests' answers, in their order.
bool TySSHClient::RenameReplacing(const QString &From, const QString &To, std::optional<uint32_t> ModeOfFrom) {
    TyState &S = *_State;
    S.Failed = false;
    LIBSSH2_CHANNEL *Channel = S.SFTP ? SSH2().sftp_get_channel(S.SFTP) : nullptr;
    if (S.NoPosixRename || !S.Open.isEmpty() || !Channel)
        return false;
    constexpr char cSetStat = char(9);
    constexpr char cExtended = char(200);
    constexpr char cStatus = char(101);
    QByteArray Packets;
    QList<uint32_t> Ids;
    const auto Add = [&](char Type, const auto &Fill) {
        Ids << ++S.OwnRequestId;
        QByteArray Body(1, Type);
        PutSFTPNumber(Body, Ids.last());
        Fill(Body);
        PutSFTPNumber(Packets, uint32_t(Body.size()));
        Packets += Body;
    };
    if (ModeOfFrom)
        Add(cSetStat, [&](QByteArray &Body) {
            PutSFTPString(Body, From.toUtf8());
            PutSFTPNumber(Body, LIBSSH2_SFTP_ATTR_PERMISSIONS);
            PutSFTPNumber(Body, *ModeOfFrom & 07777);
        });
    Add(cExtended, [&](QByteArray &Body) {
        PutSFTPString(Body, "posix-rename@openssh.com");
        PutSFTPString(Body, From.toUtf8());
        PutSFTPString(Body, To.toUtf8());
    });
    for (qsizetype Done = 0; Done < Packets.size();) {
        const ssize_t Put = SSH2().channel_write_ex(Channel, 0, Packets.constData() + Done,
                                                    size_t(Packets.size() - Done));
        if (!S.Note(Put))
            return false;
        Done += Put;
    }
    // A channel out of step with the requests cannot be used on.
    const auto Spent = [&S] {
        S.Failed = S.Lost = true;
        S.LastErrno = LIBSSH2_ERROR_CHANNEL_CLOSED;
        return false;
    };
    const auto Take = [&](QByteArray &Into, qsizetype Count) {
        Into.resize(Count);
        for (qsizetype Done = 0; Done < Count;) {
            const ssize_t Got = SSH2().channel_read_ex(Channel, 0, Into.data() + Done, size_t(Count - Done));
            if (Got == 0)
                return Spent();
            if (!S.Note(Got))
                return false;
            Done += Got;
        }
        return true;
    };
    uint32_t Code = LIBSSH2_FX_OK;
    for (const uint32_t Id : Ids) {
        QByteArray Answer;
        if (!Take(Answer, 4))
            return false;
        const uint32_t Length = SFTPNumberAt(Answer, 0);
        if (Length < 9 || Length > 65536)
            return Spent();
        if (!Take(Answer, Length))
            return false;
        if (Answer[0] != cStatus || SFTPNumberAt(Answer, 1) != Id)
            return Spent();
        // The mode is kept where the server lets it be set; the rename's
        // answer is the one that counts.
        Code = SFTPNumberAt(Answer, 5);
    }
    if (Code == LIBSSH2_FX_OK)
        return true;
    if (Code == LIBSSH2_FX_OP_UNSUPPORTED) {
        S.NoPosixRename = true;
        return false;
    }
    S.Failed = true;
    S.LastErrno = LIBSSH2_ERROR_SFTP_PROTOCOL;
    S.LastStatus = Code;
    return false;
}

bool TySSHClient::getLastFailed() const { return _State->Failed; }

bool TySSHClient::getConnectionLost() const { return _State->Lost; }

void TySSHClient::RaiseLastError() {
    const TyState &S = *_State;
    if (S.LastErrno == LIBSSH2_ERROR_SFTP_PROTOCOL && S.LastStatus > 0 && S.LastStatus < std::size(SSFTPStatus)) {
        const QString Message = TidySFTPMessage(SSFTPStatus[S.LastStatus].get());
        if (S.LastStatus == LIBSSH2_FX_NO_SUCH_FILE || S.LastStatus == LIBSSH2_FX_NO_SUCH_PATH) {
            QuintleFileNotFoundException E(ENOENT);
            E.setMessage(Message);
            throw E;
        }
        throw QuintleException(Message);
    }
    if (S.LastErrno == LIBSSH2_ERROR_TIMEOUT || S.LastErrno == LIBSSH2_ERROR_SOCKET_TIMEOUT)
        throw QuintleException(SSSHTimeout.get());
    if (S.Lost)
        throw QuintleException(SSSHConnectionLost.get());
    throw QuintleException(SSFTPUnspecified.get());
}
