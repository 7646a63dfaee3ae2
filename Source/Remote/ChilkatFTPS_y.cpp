#include "Remote/ChilkatFTPS_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/FileSystem_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/TemporaryFile_y.h"
#include "Remote/Chilkat_y_libcurl.h"
#include "Remote/FileSystemRemote_y.h"
#include "Remote/LoginManager_y.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTime>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <optional>

namespace {

using enum TyURLPart;

const ResourceString SFTPSUnspecified("ChilkatFTPS_y", "Unspecified FTPS error.");
const ResourceString SFTPSNotResolved("ChilkatFTPS_y", "The server name could not be resolved.");
const ResourceString SFTPSUnreachable("ChilkatFTPS_y",
                                      "The server \"%s\" could not be reached on port %s: it refused the connection "
                                      "or did not answer.");
const ResourceString SFTPSNoAnswer("ChilkatFTPS_y", "The server \"%s\" stopped answering.");
const ResourceString SFTPSLogonRefused("ChilkatFTPS_y",
                                       "The request to connect and log on to an FTPS server could not be completed "
                                       "because the supplied password is incorrect.");
const ResourceString SFTPSNoFile("ChilkatFTPS_y", "The system cannot find the file specified.");
const ResourceString SFTPSLineBreak("ChilkatFTPS_y",
                                    "The name \"%s\" holds a control character, which FTPS cannot send.");
const ResourceString SFTPSNoConnection("ChilkatFTPS_y", "No connection.");
const ResourceString SFTPSTemporary("ChilkatFTPS_y", "No temporary file can be made for the transfer: %s");
const ResourceString SFTPSUploadRefused("ChilkatFTPS_y",
                                        "The server refused the upload: it could not store the file, which happens "
                                        "when its disk is full.");
const ResourceString SFTPSUploadCut("ChilkatFTPS_y",
                                    "The server refused the upload: it ended the transfer before the file was "
                                    "stored, which happens when its disk is full.\r\n\r\n%s");

// Commands sent before an operation, for as long as the handle holds them.
struct TyFTPSCommands {
    CURL *Curl;
    curl_slist *List = nullptr;
    ~TyFTPSCommands() {
        LibCurl().easy_setopt(Curl, CURLOPT_QUOTE, nullptr);
        LibCurl().slist_free_all(List);
    }
};

int FTPSNoteReply(CURL *, curl_infotype Type, char *Data, size_t Size, void *Connection) {
    if (Type == CURLINFO_HEADER_IN)
        static_cast<CyChilkatFTPSConnection *>(Connection)->NoteReply(QByteArray(Data, qsizetype(Size)));
    else if (Type == CURLINFO_HEADER_OUT)
        static_cast<CyChilkatFTPSConnection *>(Connection)->NoteCommand(QByteArray(Data, qsizetype(Size)));
    return 0;
}

size_t FTPSCollect(char *P, size_t Size, size_t Count, void *Bytes) {
    static_cast<QByteArray *>(Bytes)->append(P, qsizetype(Size * Count));
    return Size * Count;
}

size_t FTPSWriteFile(char *P, size_t Size, size_t Count, void *File) {
    return size_t(static_cast<QFile *>(File)->write(P, qint64(Size * Count)));
}

size_t FTPSReadFile(char *P, size_t Size, size_t Count, void *File) {
    const qint64 Read = static_cast<QFile *>(File)->read(P, qint64(Size * Count));
    return Read < 0 ? CURL_READFUNC_ABORT : size_t(Read);
}

size_t FTPSDiscard(char *, size_t Size, size_t Count, void *) { return Size * Count; }

// "/a b/c.xml" as a URL path that libcurl takes from the server's root.
QString FTPSURLPath(const QString &Path) {
    QString Result = QStringLiteral("/%2F");
    const QStringList Parts = Path.mid(1).split(u'/');
    for (qsizetype i = 0; i < Parts.size(); ++i) {
        if (i > 0)
            Result += u'/';
        Result += QString::fromLatin1(QUrl::toPercentEncoding(Parts[i]));
    }
    return Result;
}

// A folder path without its final "/", as commands take it ("/" stays).
QString FTPSCommandPath(const QString &Path) { return Path.size() > 1 && Path.endsWith(u'/') ? Path.chopped(1) : Path; }

Int64 FTPSSteadyNowMS() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// "YYYYMMDDHHMMSS" (UTC, fractions ignored) as seconds since 1970; -1 when
// it is no such time. Read by hand: a folder of thousands of entries has as
// many times.
Int64 MLSDTimeToUnixSeconds(const QByteArray &Value) {
    if (Value.size() < 14)
        return -1;
    int Digits[14];
    for (int i = 0; i < 14; ++i) {
        if (Value[i] < '0' || Value[i] > '9')
            return -1;
        Digits[i] = Value[i] - '0';
    }
    const auto Number = [&](int From, int Count) {
        int N = 0;
        for (int i = From; i < From + Count; ++i)
            N = N * 10 + Digits[i];
        return N;
    };
    const QDate Date(Number(0, 4), Number(4, 2), Number(6, 2));
    const QTime Time(Number(8, 2), Number(10, 2), Number(12, 2));
    if (!Date.isValid() || !Time.isValid())
        return -1;
    return Date.toJulianDay() * 86400 - Int64(2440588) * 86400 + Time.msecsSinceStartOfDay() / 1000;
}

Ref<IyUTCDateTime> FTPSTimeOf(Int64 UnixSeconds) {
    return UnixSeconds < 0 ? New<CyUTCDateTime>()
                           : New<CyUTCDateTime>(TyDateTime(25569.0 + double(UnixSeconds) / 86400.0));
}

// Seconds since 1970 of the UTC date and time; -1 when there is no such
// date or time.
Int64 FTPSUnixSeconds(int Year, int Month, int Day, int Hour, int Minute) {
    const QDate Date(Year, Month, Day);
    const QTime Time(Hour, Minute);
    if (!Date.isValid() || !Time.isValid())
        return -1;
    return (Date.toJulianDay() - Int64(2440588)) * 86400 + Hour * 3600 + Minute * 60;
}

// The number the digits are; -1 for anything else.
Int64 FTPSNumber(QByteArrayView Text) {
    if (Text.isEmpty() || Text.size() > 18)
        return -1;
    Int64 N = 0;
    for (const char Ch : Text) {
        if (Ch < '0' || Ch > '9')
            return -1;
        N = N * 10 + (Ch - '0');
    }
    return N;
}

// 1 to 12 for an English month's short name, in any case; 0 otherwise.
int FTPSMonth(QByteArrayView Text) {
    static const char *const Months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                         "jul", "aug", "sep", "oct", "nov", "dec"};
    if (Text.size() != 3)
        return 0;
    for (int i = 0; i < 12; ++i)
        if (QByteArrayView(Months[i]).compare(Text, Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

// "HH:MM" as its hour and minute.
bool FTPSClock(QByteArrayView Text, int &Hour, int &Minute) {
    const qsizetype Colon = Text.indexOf(':');
    if (Colon < 1 || Colon > 2)
        return false;
    const Int64 H = FTPSNumber(Text.first(Colon));
    const Int64 M = FTPSNumber(Text.sliced(Colon + 1));
    if (H < 0 || H > 23 || M < 0 || M > 59 || Text.size() - Colon - 1 != 2)
        return false;
    Hour = int(H);
    Minute = int(M);
    return true;
}

// Where each run of characters other than blanks begins and ends.
struct TyFTPSToken {
    qsizetype Begin, End;
};

std::vector<TyFTPSToken> FTPSTokens(const QByteArray &Line) {
    std::vector<TyFTPSToken> Tokens;
    for (qsizetype i = 0; i < Line.size();) {
        if (Line[i] == ' ' || Line[i] == '\t') {
            ++i;
            continue;
        }
        const qsizetype Begin = i;
        while (i < Line.size() && Line[i] != ' ' && Line[i] != '\t')
            ++i;
        Tokens.push_back({Begin, i});
    }
    return Tokens;
}

struct TyFTPSListed {
    QString Name;
    Int64 Size = -1;
    Int64 Time = -1;
    char Kind = '-'; // '-' a file, 'd' a folder, 'l' a link
};

// "drwxr-xr-x 2 owner group 4096 Dec 30 17:51 name" (owner and group may
// be missing or be numbers): the name is what follows the time after one
// blank, so leading blanks stay its own.
std::optional<TyFTPSListed> FTPSUnixLine(const QByteArray &Line, Int64 Now) {
    if (Line.size() < 10 || !QByteArrayView("-dlbcps").contains(Line[0]))
        return std::nullopt;
    const std::vector<TyFTPSToken> T = FTPSTokens(Line);
    const auto Text = [&](size_t i) { return QByteArrayView(Line).sliced(T[i].Begin, T[i].End - T[i].Begin); };
    // The month is looked for where the whole form puts it (after links,
    // owner, group and size), then where an owner or group is missing, then
    // further on (a device's two numbers): an owner spelled like a month
    // ("may", with a group of 1 to 31) is no date.
    std::vector<size_t> Where;
    for (const size_t i : {5, 4, 3, 2})
        Where.push_back(i);
    for (size_t i = 6; i + 2 < T.size(); ++i)
        Where.push_back(i);
    for (const size_t i : Where) {
        if (i + 2 >= T.size())
            continue;
        const int Month = FTPSMonth(Text(i));
        const Int64 Day = FTPSNumber(Text(i + 1));
        const Int64 Size = FTPSNumber(Text(i - 1));
        if (Month == 0 || Day < 1 || Day > 31 || Size < 0 || T[i + 2].End >= Line.size())
            continue;
        int Hour = 0, Minute = 0;
        Int64 Time = -1;
        if (FTPSClock(Text(i + 2), Hour, Minute)) {
            // No year: the latest that is not in the future.
            const int Year = QDate::fromJulianDay(Now / 86400 + 2440588).year();
            Time = FTPSUnixSeconds(Year, Month, int(Day), Hour, Minute);
            if (Time > Now + 86400)
                Time = FTPSUnixSeconds(Year - 1, Month, int(Day), Hour, Minute);
        } else if (const Int64 Year = FTPSNumber(Text(i + 2)); Year >= 1900 && Year <= 9999) {
            Time = FTPSUnixSeconds(int(Year), Month, int(Day), 0, 0);
        } else {
            continue;
        }
        TyFTPSListed Listed;
        Listed.Name = QString::fromUtf8(Line.mid(T[i + 2].End + 1));
        Listed.Size = Size;
        Listed.Time = Time;
        Listed.Kind = Line[0] == 'd' || Line[0] == 'l' ? Line[0] : '-';
        if (Listed.Kind == 'l') {
            // The target after " -> " is the server's business.
            const qsizetype Arrow = Listed.Name.indexOf(QStringLiteral(" -> "));
            if (Arrow >= 0)
                Listed.Name.truncate(Arrow);
        }
        return Listed;
    }
    return std::nullopt;
}

// "12-30-26  05:51PM  <DIR>  name" or "12-30-2026  17:51  1234  name".
std::optional<TyFTPSListed> FTPSDOSLine(const QByteArray &Line) {
    const std::vector<TyFTPSToken> T = FTPSTokens(Line);
    if (T.size() < 4)
        return std::nullopt;
    const auto Text = [&](size_t i) { return QByteArrayView(Line).sliced(T[i].Begin, T[i].End - T[i].Begin); };
    const QList<QByteArray> Parts = Text(0).toByteArray().split('-');
    if (Parts.size() != 3)
        return std::nullopt;
    const Int64 Month = FTPSNumber(Parts[0]), Day = FTPSNumber(Parts[1]);
    Int64 Year = FTPSNumber(Parts[2]);
    if (Year >= 0 && Parts[2].size() == 2)
        Year += Year < 70 ? 2000 : 1900;
    QByteArrayView Clock = Text(1);
    int Hour = 0, Minute = 0;
    const bool PM = Clock.endsWith("PM") || Clock.endsWith("pm");
    const bool AM = Clock.endsWith("AM") || Clock.endsWith("am");
    if (PM || AM)
        Clock.chop(2);
    if (Month < 1 || Day < 1 || Year < 1900 || Year > 9999 || !FTPSClock(Clock, Hour, Minute) ||
        ((PM || AM) && Hour > 12))
        return std::nullopt;
    if (PM || AM)
        Hour = Hour % 12 + (PM ? 12 : 0);
    TyFTPSListed Listed;
    if (Text(2) == "<DIR>")
        Listed.Kind = 'd';
    else if ((Listed.Size = FTPSNumber(Text(2))) < 0)
        return std::nullopt;
    Listed.Time = FTPSUnixSeconds(int(Year), int(Month), int(Day), Hour, Minute);
    Listed.Name = QString::fromUtf8(Line.mid(T[3].Begin));
    return Listed;
}

} // namespace

std::vector<Ref<IyChilkatFTPSFile>> ParseMLSDListing(const QByteArray &Listing, const TyFTPSLinkTarget &LinkTarget) {
    std::vector<Ref<IyChilkatFTPSFile>> Items;
    for (QByteArray Line : Listing.split('\n')) {
        if (Line.endsWith('\r'))
            Line.chop(1);
        const qsizetype Space = Line.indexOf(' ');
        if (Space < 0)
            continue;
        const QString Name = QString::fromUtf8(Line.mid(Space + 1));
        QString Type;
        std::optional<Int64> Size;
        Ref<IyUTCDateTime> Modified = New<CyUTCDateTime>();
        for (const QByteArray &Fact : Line.left(Space).split(';')) {
            const QByteArray Key = Fact.left(Fact.indexOf('=')).toLower();
            const QByteArray Value = Fact.mid(Key.size() + 1);
            if (Key == "type") {
                Type = QString::fromLatin1(Value).toLower();
            } else if (Key == "size") {
                bool OK = false;
                const Int64 N = Value.toLongLong(&OK);
                // A size that is no number is as good as a negative one.
                Size = OK ? N : -1;
            } else if (Key == "modify") {
                const Int64 Seconds = MLSDTimeToUnixSeconds(Value);
                if (Seconds >= 0)
                    Modified = New<CyUTCDateTime>(TyDateTime(25569.0 + double(Seconds) / 86400.0));
            }
        }
        if (Type == u"cdir" || Type == u"pdir" || !IsListableRemoteEntry(Name, Size))
            continue;
        // "OS.unix=slink:target" (pure-ftpd) or "OS.unix=symlink": the size
        // and time are the link's own.
        if (Type.startsWith(u"os.unix=slink") || Type.startsWith(u"os.unix=symlink")) {
            if (const Ref<IyChilkatFTPSFile> Target = LinkTarget ? LinkTarget(Name) : nullptr)
                Items.push_back(Target);
            continue;
        }
        Items.push_back(New<CyChilkatFTPSFile>(Name, Size.value_or(-1), Modified, Type == u"dir"));
    }
    return Items;
}

std::vector<Ref<IyChilkatFTPSFile>> ParseLISTListing(const QByteArray &Listing, Int64 NowUnixSeconds,
                                                     const TyFTPSLinkTarget &LinkTarget) {
    std::vector<Ref<IyChilkatFTPSFile>> Items;
    for (QByteArray Line : Listing.split('\n')) {
        if (Line.endsWith('\r'))
            Line.chop(1);
        std::optional<TyFTPSListed> Listed = FTPSUnixLine(Line, NowUnixSeconds);
        if (!Listed)
            Listed = FTPSDOSLine(Line);
        if (!Listed ||
            !IsListableRemoteEntry(Listed->Name, Listed->Size < 0 ? std::nullopt : std::optional<Int64>(Listed->Size)))
            continue;
        if (Listed->Kind == 'l') {
            if (const Ref<IyChilkatFTPSFile> Target = LinkTarget ? LinkTarget(Listed->Name) : nullptr)
                Items.push_back(Target);
            continue;
        }
        const bool IsFolder = Listed->Kind == 'd';
        Items.push_back(
            New<CyChilkatFTPSFile>(Listed->Name, IsFolder ? -1 : Listed->Size, FTPSTimeOf(Listed->Time), IsFolder));
    }
    return Items;
}

CyChilkatFTPSConnection::CyChilkatFTPSConnection(const Ref<IyURL> &URL) {
    CURL *C = _Curl.get();
    _Host = URL->getParts({urlHostName});
    _Port = URL->getPortNr(21);
    _Base = QStringLiteral("ftp://") + _Host + u':' + QString::number(_Port);
    // Commands and data under TLS, or nothing at all.
    LibCurl().easy_setopt(C, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    LibCurl().easy_setopt(C, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    // An http proxy named in the environment would otherwise be handed the
    // request itself as plain http, user name, password and path included,
    // and no TLS at all: it carries a tunnel to the server instead.
    LibCurl().easy_setopt(C, CURLOPT_HTTPPROXYTUNNEL, 1L);
    LibCurl().easy_setopt(C, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    LibCurl().easy_setopt(C, CURLOPT_DEBUGFUNCTION, &FTPSNoteReply);
    LibCurl().easy_setopt(C, CURLOPT_DEBUGDATA, this);
    LibCurl().easy_setopt(C, CURLOPT_VERBOSE, 1L);

    const Ref<IyLoginManagerItem> Item = LoginManager()->Open(URL);
    for (;;) {
        _UserName = Item->getNewUserName_UNESCAPED_().toUtf8();
        _Password = Item->getNewPassword_UNESCAPED_().toUtf8();
        LibCurl().easy_setopt(C, CURLOPT_USERNAME, _UserName.constData());
        LibCurl().easy_setopt(C, CURLOPT_PASSWORD, _Password.constData());
        Prepare(QStringLiteral("/"), true);
        LibCurl().easy_setopt(C, CURLOPT_NOBODY, 1L);
        _LastReply.clear();
        _LastCode = 0;
        _Exchanges.clear();
        const int Code = _Curl.Perform(_LastCurlError);
        if (Code == CURLE_OK)
            break;
        // pure-ftpd holds its answer to a wrong password for seconds; past
        // libcurl's time limit for the log-on the password stands unanswered
        // after the user name was taken: the server did not let the user in.
        const bool PasswordUnanswered = Code == CURLE_OPERATION_TIMEDOUT && !_Exchanges.isEmpty() &&
                                        _Exchanges.last().Command.startsWith("USER ") && _Exchanges.last().Code == 331;
        if (Code == CURLE_LOGIN_DENIED || PasswordUnanswered) {
            if (!Item->AskUser()) {
                if (Item->getRefusedByUser())
                    throw QuintleException(cErrorCancelledByUser, SFTPSLogonRefused.get());
                RaiseError(SFTPSLogonRefused);
            }
            continue;
        }
        RaiseFailure(Code);
    }
    Item->Save();
}

void CyChilkatFTPSConnection::NoteReply(const QByteArray &Line) {
    const QByteArray Text = Line.trimmed();
    if (!Text.isEmpty())
        _LastReply = QString::fromUtf8(Text);
    // A final reply: three digits and a blank (a reply of several lines
    // begins with "213-").
    const bool Final = Text.size() >= 3 &&
                       std::all_of(Text.begin(), Text.begin() + 3, [](char Ch) { return Ch >= '0' && Ch <= '9'; }) &&
                       (Text.size() == 3 || Text[3] == ' ');
    if (Final && !_Exchanges.isEmpty() && _Exchanges.last().Code == 0) {
        _Exchanges.last().Code = Text.left(3).toInt();
        _Exchanges.last().Text = Text.mid(4).trimmed();
    }
}

void CyChilkatFTPSConnection::NoteCommand(const QByteArray &Line) {
    const QByteArray Command = Line.trimmed();
    // The password stays with libcurl.
    if (!Command.startsWith("PASS "))
        _Exchanges.push_back({Command, 0, {}});
}

QString CyChilkatFTPSConnection::RemotePath(const Ref<IyURL> &URL, bool Folder) {
    const QString Path = Folder ? URL->getFolders() : URL->getFoldersFileNameExt();
    // A line break in a name would end the command and start another.
    for (const QChar Ch : Path)
        if (Ch.unicode() < 32 || Ch.unicode() == 127)
            RaiseError(yString::Format(SFTPSLineBreak, {Path}));
    return Path;
}

void CyChilkatFTPSConnection::Prepare(const QString &Path, bool Folder) {
    CURL *C = _Curl.get();
    QString URL = _Base + FTPSURLPath(Path);
    if (Folder && !URL.endsWith(u'/'))
        URL += u'/';
    _Curl.setURL(URL);
    LibCurl().easy_setopt(C, CURLOPT_NOBODY, 0L);
    LibCurl().easy_setopt(C, CURLOPT_UPLOAD, 0L);
    LibCurl().easy_setopt(C, CURLOPT_CUSTOMREQUEST, nullptr);
    LibCurl().easy_setopt(C, CURLOPT_QUOTE, nullptr);
    LibCurl().easy_setopt(C, CURLOPT_WRITEFUNCTION, &FTPSDiscard);
    LibCurl().easy_setopt(C, CURLOPT_READFUNCTION, nullptr);
}

int CyChilkatFTPSConnection::Perform(const std::function<void()> &Rewind) {
    for (bool Again = false;; Again = true) {
        _LastReply.clear();
        _LastCode = 0;
        _Exchanges.clear();
        const int Code = _Curl.Perform(_LastCurlError);
        LibCurl().easy_getinfo(_Curl.get(), CURLINFO_RESPONSE_CODE, &_LastCode);
        if (Code == CURLE_OK)
            return Code;
        // A failure on the way (no refusal of the server's) may leave a
        // connection that libcurl would take again and fail on (a vsftpd
        // session ended by a full disk): the next operation logs on anew.
        if (_LastCode < 400)
            _Curl.DropConnections();
        // 522: the server refused the data connection's TLS (vsftpd: "session
        // reuse required"), so the command did nothing; it is sent once more
        // from a new log-on under TLS 1.2.
        if (_LastCode != 522 || _TLS12 || Again)
            return Code;
        _TLS12 = true;
        _Curl.DropConnections();
        LibCurl().easy_setopt(_Curl.get(), CURLOPT_SSLVERSION,
                              long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_2));
        if (Rewind)
            Rewind();
    }
}

void CyChilkatFTPSConnection::RaiseFailure(int Code) {
    if (Code == CURLE_COULDNT_RESOLVE_HOST)
        CyChilkatFTPSConnection::RaiseError(SFTPSNotResolved);
    LibCurl().easy_getinfo(_Curl.get(), CURLINFO_RESPONSE_CODE, &_LastCode);
    // A server that said nothing was not reached; one that answered and then
    // fell silent, or ended the session with a reply of its own (libcurl
    // takes a 421 for a time-out), was.
    if (IsCurlConnectFailure(Code) && _LastReply.isEmpty())
        CyChilkatFTPSConnection::RaiseError(yString::Format(SFTPSUnreachable, {_Host, QString::number(_Port)}));
    if (Code == CURLE_OPERATION_TIMEDOUT && _LastCode < 400)
        CyChilkatFTPSConnection::RaiseError(yString::Format(SFTPSNoAnswer, {_Host}));
    CyChilkatFTPSConnection::RaiseError();
}

void CyChilkatFTPSConnection::Run() {
    if (const int Code = Perform(); Code != CURLE_OK)
        RaiseFailure(Code);
}

QList<CyChilkatFTPSConnection::TyExchange> CyChilkatFTPSConnection::Ask(const QList<QByteArray> &Commands) {
    Prepare(QStringLiteral("/"), true);
    TyFTPSCommands List{_Curl.get()};
    for (const QByteArray &Command : Commands)
        List.List = LibCurl().slist_append(List.List, ('*' + Command).constData());
    LibCurl().easy_setopt(_Curl.get(), CURLOPT_QUOTE, List.List);
    LibCurl().easy_setopt(_Curl.get(), CURLOPT_NOBODY, 1L);
    if (const int Code = Perform(); Code != CURLE_OK)
        RaiseFailure(Code);
    // The commands come first, after a log-on when the connection was new.
    QList<TyExchange> Replies;
    qsizetype At = 0;
    for (const QByteArray &Command : Commands) {
        while (At < _Exchanges.size() && _Exchanges[At].Command != Command)
            ++At;
        Replies.push_back(At < _Exchanges.size() ? _Exchanges[At++] : TyExchange{Command, 0, {}});
    }
    return Replies;
}

void CyChilkatFTPSConnection::Quote(const QList<QByteArray> &Commands) {
    Prepare(QStringLiteral("/"), true);
    TyFTPSCommands List{_Curl.get()};
    for (const QByteArray &Command : Commands)
        List.List = LibCurl().slist_append(List.List, Command.constData());
    LibCurl().easy_setopt(_Curl.get(), CURLOPT_QUOTE, List.List);
    LibCurl().easy_setopt(_Curl.get(), CURLOPT_NOBODY, 1L);
    Run();
}

bool CyChilkatFTPSConnection::FileExists(const Ref<IyURL> &FileURL) {
    if (!FileURL->getIsFile())
        return false;
    std::lock_guard Guard(_Lock);
    // SIZE answers for files alone; some servers give no size in text mode.
    return Ask({"TYPE I", "SIZE " + RemotePath(FileURL, false).toUtf8()})[1].Code == 213;
}

bool CyChilkatFTPSConnection::FolderExists(const Ref<IyURL> &FolderURL) {
    if (!FolderURL->getIsFolder())
        return false;
    std::lock_guard Guard(_Lock);
    // Back to the root at once: libcurl takes the server to be in the folder
    // of its last transfer, and sends the next one's names from there.
    const QByteArray Path = FTPSCommandPath(RemotePath(FolderURL, true)).toUtf8();
    return Ask({"CWD " + Path, "CWD /"})[0].Code / 100 == 2;
}

bool CyChilkatFTPSConnection::GetFileStamp(const Ref<IyURL> &FileURL, Ref<IyUTCDateTime> &LastWriteTime, Int64 &Size) {
    if (!FileURL->getIsFile())
        return false;
    std::lock_guard Guard(_Lock);
    // A connection dropped after a failure would be made anew: no log-on
    // for a stamp. (One the server closed while idle is taken up again by
    // libcurl with this connection's own credentials, asking nobody.)
    if (!_Curl.getHoldsConnections())
        RaiseError(SFTPSNoConnection.get());
    const QByteArray Path = RemotePath(FileURL, false).toUtf8();
    const QList<TyExchange> File = Ask({"TYPE I", "SIZE " + Path, "MDTM " + Path});
    if (File[1].Code != 213 || File[2].Code != 213)
        return false;
    const Int64 Seconds = MLSDTimeToUnixSeconds(File[2].Text);
    const Int64 Bytes = FTPSNumber(File[1].Text);
    if (Seconds < 0 || Bytes < 0)
        return false;
    LastWriteTime = FTPSTimeOf(Seconds);
    Size = Bytes;
    return true;
}

Ref<IyChilkatFTPSFile> CyChilkatFTPSConnection::Stat(const QString &FolderPath, const QString &Name) {
    const QByteArray Path = (FolderPath + Name).toUtf8();
    const QList<TyExchange> File = Ask({"TYPE I", "SIZE " + Path, "MDTM " + Path});
    if (File[1].Code == 213) {
        const Int64 Time = File[2].Code == 213 ? MLSDTimeToUnixSeconds(File[2].Text) : -1;
        return New<CyChilkatFTPSFile>(Name, FTPSNumber(File[1].Text), FTPSTimeOf(Time), false);
    }
    if (Ask({"CWD " + Path, "CWD /"})[0].Code / 100 == 2)
        return New<CyChilkatFTPSFile>(Name, Int64(-1), New<CyUTCDateTime>(), true);
    return nullptr;
}

void CyChilkatFTPSConnection::RaiseError(const QString &Text) { throw QuintleException(QStringLiteral("%s"), {Text}); }

void CyChilkatFTPSConnection::RaiseError() {
    // The server's reply when it refused; libcurl's text when the failure
    // was on the way (TLS, a dropped connection).
    QString Reply = _LastReply;
    if (Reply.size() > 4 && Reply[0].isDigit())
        Reply = Reply.mid(4);
    Reply = TidyComponentMessage(_LastCode >= 400 ? Reply : _LastCurlError, false);
    if (_LastCode == 550) {
        QuintleFileNotFoundException E(0);
        E.setMessage(Reply);
        throw E;
    }
    if (!Reply.isEmpty())
        throw QuintleException(QStringLiteral("%s"), {Reply});
    throw QuintleException(SFTPSUnspecified.get());
}

void CyChilkatFTPSConnection::CreateFile(const Ref<IyURL> &NewFileURL) {
    QTemporaryFile Empty(TemporaryFolder() + QStringLiteral("/tarnwick-ftps-XXXXXX"));
    if (!Empty.open())
        RaiseError(yString::Format(SFTPSTemporary, {Empty.errorString()}));
    Empty.close();
    Upload(Empty.fileName(), NewFileURL);
}

void CyChilkatFTPSConnection::CreateFolder(const Ref<IyURL> &NewFolderURL) {
    std::lock_guard Guard(_Lock);
    Quote({"MKD " + FTPSCommandPath(RemotePath(NewFolderURL, true)).toUtf8()});
}

void CyChilkatFTPSConnection::DeleteFile(const Ref<IyURL> &FileURL) {
    std::lock_guard Guard(_Lock);
    Quote({"DELE " + RemotePath(FileURL, false).toUtf8()});
}

void CyChilkatFTPSConnection::DeleteFolder(const Ref<IyURL> &FolderURL) {
    std::lock_guard Guard(_Lock);
    Quote({"RMD " + FTPSCommandPath(RemotePath(FolderURL, true)).toUtf8()});
}

void CyChilkatFTPSConnection::MoveFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) {
    std::lock_guard Guard(_Lock);
    Quote({"RNFR " + RemotePath(FileURLFrom, false).toUtf8(), "RNTO " + RemotePath(FileURLTo, false).toUtf8()});
}

void CyChilkatFTPSConnection::MoveFolder(const Ref<IyURL> &FolderURLFrom, const Ref<IyURL> &FolderURLTo) {
    std::lock_guard Guard(_Lock);
    Quote({"RNFR " + FTPSCommandPath(RemotePath(FolderURLFrom, true)).toUtf8(),
           "RNTO " + FTPSCommandPath(RemotePath(FolderURLTo, true)).toUtf8()});
}

Ref<IyChilkatFTPSFolder> CyChilkatFTPSConnection::OpenFolder(const Ref<IyURL> &FolderURL) {
    std::lock_guard Guard(_Lock);
    const QString Path = RemotePath(FolderURL, true);
    const QString Folder = Path.endsWith(u'/') ? Path : Path + u'/';
    const TyFTPSLinkTarget Target = [&](const QString &Name) { return Stat(Folder, Name); };
    QByteArray Listing;
    const auto List = [&](const char *Command) {
        Listing.clear();
        Prepare(Path, true);
        LibCurl().easy_setopt(_Curl.get(), CURLOPT_CUSTOMREQUEST, Command);
        LibCurl().easy_setopt(_Curl.get(), CURLOPT_WRITEFUNCTION, &FTPSCollect);
        LibCurl().easy_setopt(_Curl.get(), CURLOPT_WRITEDATA, &Listing);
        return Perform();
    };
    if (_ListsByMLSD != false) {
        const int Code = List("MLSD");
        if (Code == CURLE_OK) {
            _ListsByMLSD = true;
            return New<CyChilkatFTPSFolder>(ParseMLSDListing(Listing, Target));
        }
        // 500 and 502 say that the server does not know the command (vsftpd).
        if (_ListsByMLSD || (_LastCode != 500 && _LastCode != 502))
            RaiseFailure(Code);
        _ListsByMLSD = false;
    }
    if (const int Code = List("LIST"); Code != CURLE_OK)
        RaiseFailure(Code);
    return New<CyChilkatFTPSFolder>(ParseLISTListing(Listing, QDateTime::currentSecsSinceEpoch(), Target));
}

Ref<IyBufferedInputStream> CyChilkatFTPSConnection::Download(const Ref<IyURL> &URL) {
    if (URL->getIsFolder())
        RaiseError(SFTPSNoFile);
    std::lock_guard Guard(_Lock);
    QTemporaryFile Copy(TemporaryFolder() + QStringLiteral("/tarnwick-ftps-XXXXXX"));
    if (!Copy.open())
        RaiseError(yString::Format(SFTPSTemporary, {Copy.errorString()}));
    Prepare(RemotePath(URL, false), false);
    LibCurl().easy_setopt(_Curl.get(), CURLOPT_WRITEFUNCTION, &FTPSWriteFile);
    LibCurl().easy_setopt(_Curl.get(), CURLOPT_WRITEDATA, static_cast<QFile *>(&Copy));
    try {
        Run();
    } catch (const QuintleFileNotFoundException &) {
        throw;
    } catch (const QuintleException &E) {
        if (_LastCode < 400)
            throw;
        // A file the server refuses to send is one the caller cannot find.
        QuintleFileNotFoundException NotFound(0);
        NotFound.setMessage(E.getMessageW());
        throw NotFound;
    }
    Copy.close();
    Copy.setAutoRemove(false);
    return New<CyTemporaryFile>(Copy.fileName())->OpenBufferedInputStream();
}

Ref<IyBufferedInputStream> CyChilkatFTPSConnection::OpenBufferedInputStream(const Ref<IyURL> &URL) {
    return Download(URL);
}

Ref<IyInputStream> CyChilkatFTPSConnection::OpenInputStream(const Ref<IyURL> &URL) { return Download(URL); }

Ref<IyRewindableInputStream> CyChilkatFTPSConnection::OpenRewindableInputStream(const Ref<IyURL> &URL) {
    return Download(URL).as<IyRewindableInputStream>();
}

Ref<IyOutputStream> CyChilkatFTPSConnection::OpenOutputStream(const Ref<IyURL> &URL) {
    return New<CyChilkatFTPSOutputStream>(Ref<IyChilkatFTPSConnection>(this), URL);
}

void CyChilkatFTPSConnection::Upload(const QString &LocalPath, const Ref<IyURL> &URL) {
    std::lock_guard Guard(_Lock);
    QFile File(LocalPath);
    if (!File.open(QIODevice::ReadOnly))
        RaiseError(yString::Format(SFTPSTemporary, {File.errorString()}));
    Prepare(RemotePath(URL, false), false);
    LibCurl().easy_setopt(_Curl.get(), CURLOPT_UPLOAD, 1L);
    LibCurl().easy_setopt(_Curl.get(), CURLOPT_READFUNCTION, &FTPSReadFile);
    LibCurl().easy_setopt(_Curl.get(), CURLOPT_READDATA, &File);
    LibCurl().easy_setopt(_Curl.get(), CURLOPT_INFILESIZE_LARGE, curl_off_t(File.size()));
    const int Code = Perform([&File] { File.seek(0); });
    if (Code == CURLE_OK)
        return;
    // The server's own words for a file it could not store speak of its
    // "local file" ("451 Failure writing to local file."), which a person
    // takes for one of this machine's; the text says what happened.
    if (_LastCode == 451 || _LastCode == 452 || _LastCode == 552)
        RaiseError(SFTPSUploadRefused.get());
    // Cut off while the bytes went (the session ended, as vsftpd's does
    // when it cannot write): the server stopped taking them.
    if (_LastCode < 400 && (Code == CURLE_SEND_ERROR || Code == CURLE_RECV_ERROR || Code == CURLE_PARTIAL_FILE ||
                            Code == CURLE_UPLOAD_FAILED))
        RaiseError(yString::Format(SFTPSUploadCut, {TidyComponentMessage(_LastCurlError, false)}));
    RaiseFailure(Code);
}

CyChilkatFTPSOutputStream::CyChilkatFTPSOutputStream(const Ref<IyChilkatFTPSConnection> &Connection,
                                                     const Ref<IyURL> &URL)
    : _ChilkatFTPSConnection(Connection), _URL(URL),
      _TemporaryFile(TemporaryFolder() + QStringLiteral("/tarnwick-ftps-XXXXXX")) {
    if (!_TemporaryFile.open())
        _ChilkatFTPSConnection->RaiseError(yString::Format(SFTPSTemporary, {_TemporaryFile.errorString()}));
}

CyChilkatFTPSOutputStream::~CyChilkatFTPSOutputStream() {
    _Release.Release([this] { Finish(); });
}

void CyChilkatFTPSOutputStream::Write(const void *P, Int64 Count) {
    if (_Finished)
        RaiseStreamFinished();
    if (_TemporaryFile.write(static_cast<const char *>(P), Count) != Count)
        _ChilkatFTPSConnection->RaiseError(yString::Format(SFTPSTemporary, {_TemporaryFile.errorString()}));
}

void CyChilkatFTPSOutputStream::Finish() {
    if (_Finished)
        return;
    _Finished = true;
    if (!_TemporaryFile.flush())
        _ChilkatFTPSConnection->RaiseError(yString::Format(SFTPSTemporary, {_TemporaryFile.errorString()}));
    _ChilkatFTPSConnection->Upload(_TemporaryFile.fileName(), _URL);
}

CyChilkatFTPSCache::CyChilkatFTPSCache(std::function<Int64()> NowMS, TyMaker Maker)
    : _NowMS(NowMS ? std::move(NowMS) : &FTPSSteadyNowMS),
      _Maker(Maker ? std::move(Maker) : [](const Ref<IyURL> &URL) -> Ref<IyChilkatFTPSConnection> {
          return New<CyChilkatFTPSConnection>(URL);
      }) {}

Ref<IyChilkatFTPSConnection> CyChilkatFTPSCache::Open(const Ref<IyURL> &URL) {
    const QString Key = URL->getParts({urlUserName, urlPassword, urlHostName, urlPortNr});
    std::lock_guard Guard(_Lock);
    const Int64 Now = _NowMS();
    const auto Found = _Connections.find(Key);
    if (Found != _Connections.end() && Now - Found->second.MadeMS <= cMaxAgeMS)
        return Found->second.Connection;
    // A failure leaves the old entry, so the next request tries again.
    const Ref<IyChilkatFTPSConnection> Connection = _Maker(URL);
    _Connections[Key] = {Connection, Now};
    return Connection;
}

Ref<IyChilkatFTPSConnection> CyChilkatFTPSCache::Find(const Ref<IyURL> &URL) {
    const QString Key = URL->getParts({urlUserName, urlPassword, urlHostName, urlPortNr});
    std::lock_guard Guard(_Lock);
    const auto Found = _Connections.find(Key);
    return Found != _Connections.end() ? Found->second.Connection : nullptr;
}

Ref<IyChilkatFTPSCache> ChilkatFTPSCache() {
    static const Ref<IyChilkatFTPSCache> Cache = New<CyChilkatFTPSCache>();
    return Cache;
}
