// Server back ends over loopback against the curl tool on the same servers
// (apache2 with WebDAV, pure-ftpd with explicit TLS, started here through
// Tests/Data/Remote/servers.sh): listing a folder of 10,000 files by PROPFIND
// and by MLSD, and 100 MB down (WebDAV, FTPS) and up (FTPS). Each pair is
// read as a ratio: ours over curl's.

#include "IO/FileSystem_y.h"
#include "Remote/Chilkat_y.h"
#include "Remote/FileSystemFTPS_y.h"
#include "Remote/FileSystemWebDAV_y.h"
#include "Remote/LoginManager_y.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace {

constexpr int cRemoteBenchFiles = 10000;
// Counted in binary units, so 104,857,600 bytes. The read benchmarks compare their totals with it
// exactly.
constexpr qint64 cRemoteBenchBig = 100 * 1024 * 1024;

// Binding to port 0 lets the kernel choose an unused port, and getsockname reads the choice back.
// The socket is closed again so that the server started later can bind the same number.
int RemoteBenchFreePort() {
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

// A completed connect is enough to show that something listens; no protocol data is exchanged.
bool RemoteBenchPortAnswers(int Port) {
    const int S = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in A{};
    A.sin_family = AF_INET;
    A.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    A.sin_port = htons(uint16_t(Port));
    const bool OK = ::connect(S, reinterpret_cast<sockaddr *>(&A), sizeof A) == 0;
    close(S);
    return OK;
}

// Runs synchronously, so the tree has changed hands when this returns.
void RemoteBenchOwn(const QString &Path) {
    QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("nobody:nogroup"), Path});
}

struct TyRemoteBenchServers {
    // Declared first and therefore destroyed last: the servers are stopped in the destructor's
    // body before the folder they serve is removed.
    QTemporaryDir Root{QStringLiteral("/tmp/tarnwick-bench-XXXXXX")};
    QString Script;
    // The ports are picked before the constructor's body runs, because the script takes them as
    // arguments.
    int HTTP = RemoteBenchFreePort(), HTTPS = RemoteBenchFreePort(), FTP = RemoteBenchFreePort();
    QProcess Apache, FTPServer;
    QString CA;

    TyRemoteBenchServers() {
        // The environment variable wins; otherwise the script is looked up relative to the
        // executable, which needs a QCoreApplication to exist already.
        Script = qEnvironmentVariable("TARNWICK_SERVERS_SCRIPT",
                                      QCoreApplication::applicationDirPath() +
                                          QStringLiteral("/../../Tests/Data/Remote/servers.sh"));
        // QTemporaryDir makes the folder for its owner alone. Server processes under another
        // account need to read and traverse it to reach what lies below.
        QFile::setPermissions(Root.path(), QFile::permissions(Root.path()) | QFile::ReadOther | QFile::ExeOther);
        // Unlike the two starts below, this waits for the script to end, so the certificate step
        // is over before a server is launched.
        QProcess::execute(QStringLiteral("bash"), {Script, QStringLiteral("ca"), Root.path() + QStringLiteral("/ca")});
        CA = Root.path() + QStringLiteral("/ca/ca.pem");
        Apache.start(QStringLiteral("bash"), {Script, QStringLiteral("webdav"), Root.path() + QStringLiteral("/webdav"),
                                              QString::number(HTTP), QString::number(HTTPS)});
        FTPServer.start(QStringLiteral("bash"), {Script, QStringLiteral("ftps"), Root.path() + QStringLiteral("/ftps"),
                                                 QString::number(FTP), QString::number(RemoteBenchFreePort())});
        // Both servers start in the background, so their ports are polled up to 200 times with 50
        // ms between tries, about 10 s of sleeping at most.
        for (int i = 0; i < 200 && !(RemoteBenchPortAnswers(HTTP) && RemoteBenchPortAnswers(FTP)); ++i)
            QThread::msleep(50);
        // Both trees get the same content, so the WebDAV and FTPS figures are about equal files.
        // Filling them after the servers answer means that the served folders may already have
        // been set up by the script.
        for (const QString &Served : {QStringLiteral("/webdav/www"), QStringLiteral("/ftps/ftp")}) {
            const QString Many = Root.path() + Served + QStringLiteral("/many");
            QDir().mkpath(Many);
            for (int i = 0; i < cRemoteBenchFiles; ++i) {
                QFile F(Many + QStringLiteral("/file%1.xml").arg(i));
                if (F.open(QIODevice::WriteOnly))
                    F.write("<a/>");
            }
            QFile Small(Root.path() + Served + QStringLiteral("/small.xml"));
            if (Small.open(QIODevice::WriteOnly))
                Small.write("<a/>");
            QFile Big(Root.path() + Served + QStringLiteral("/big.bin"));
            // Setting the length gives a file of zero bytes without passing 100 MiB through this
            // process.
            if (Big.open(QIODevice::WriteOnly))
                Big.resize(cRemoteBenchBig);
            // Comes last so that the recursive change of owner also covers the files just created.
            RemoteBenchOwn(Root.path() + Served);
        }
    }
    ~TyRemoteBenchServers() {
        for (QProcess *P : {&Apache, &FTPServer}) {
            // Asks for an orderly end first and kills only a process that is still running after
            // 10 s.
            P->terminate();
            if (!P->waitForFinished(10000))
                P->kill();
        }
    }
    QString WebDAV(const char *Path) const {
        return QStringLiteral("http://127.0.0.1:%1").arg(HTTP) + QString::fromUtf8(Path);
    }
    // Carries the user name but no password; that comes from the login hook set in main.
    QString FTPS(const char *Path) const {
        return QStringLiteral("ftps://anna@127.0.0.1:%1").arg(FTP) + QString::fromUtf8(Path);
    }
    // The plain ftp scheme is deliberate: with --ssl-reqd curl connects unencrypted and then
    // upgrades, which is explicit TLS, whereas its ftps scheme would mean implicit TLS.
    QString CurlFTP(const char *Path) const {
        return QStringLiteral("ftp://127.0.0.1:%1").arg(FTP) + QString::fromUtf8(Path);
    }
};

// Set in main before the benchmarks run, since their functions dereference it without a check.
TyRemoteBenchServers *gRemoteBench = nullptr;

// Each iteration starts a new curl process, so process start, connection and any log-on are part
// of its time. The body goes to /dev/null, and a run may take up to ten minutes before it counts
// as failed.
void RemoteBenchCurl(benchmark::State &State, const QStringList &Arguments) {
    for (auto _ : State) {
        QProcess Curl;
        Curl.start(QStringLiteral("curl"),
                   QStringList{QStringLiteral("-sS"), QStringLiteral("-o"), QStringLiteral("/dev/null")} + Arguments);
        if (!Curl.waitForFinished(600000) || Curl.exitCode() != 0)
            State.SkipWithError("curl failed");
    }
}

// The options come before the URL, and callers put their own options in front of this list. curl
// checks the server's certificate against the authority created for this run.
QStringList RemoteBenchCurlFTPS(const char *Path) {
    return {QStringLiteral("--ssl-reqd"), QStringLiteral("--cacert"),    gRemoteBench->CA,
            QStringLiteral("-u"),         QStringLiteral("anna:secret"), gRemoteBench->CurlFTP(Path)};
}

Int64 RemoteBenchList(const QString &FolderURL) {
    Int64 Count = 0;
    const Ref<IyURL> URL = New<CyURL>(FolderURL);
    for (const Ref<IyFileSystemIterator> It = FileSystems()->URLToID(URL)->OpenIterator(QString()); !It->getIsDone();
         It->Next()) {
        // Fetching each entry's attributes and URL makes the listing deliver usable entries, and
        // DoNotOptimize keeps the compiler from dropping the result.
        benchmark::DoNotOptimize(It->getCurrentAttributes()->getURL());
        ++Count;
    }
    return Count;
}

Int64 RemoteBenchRead(const QString &FileURL) {
    const Ref<IyInputStream> Input = FileSystems()->OpenInputStream(New<CyURL>(FileURL));
    // The 64 KiB buffer is static and shared by all calls, so this function must not run on two
    // threads at once.
    static char Buffer[1 << 16];
    Int64 Total = 0;
    // Zero or a negative result ends the loop, and the caller notices an early end by comparing
    // the total.
    for (Int64 Read; (Read = Input->Read(Buffer, sizeof Buffer)) > 0;)
        Total += Read;
    return Total;
}

void BM_WebDAVListTenThousand(benchmark::State &State) {
    // The count must match exactly, so a surplus entry, such as the folder itself, fails the run
    // just as a missing one does.
    for (auto _ : State)
        if (RemoteBenchList(gRemoteBench->WebDAV("/many/")) != cRemoteBenchFiles)
            State.SkipWithError("the listing is incomplete");
}
BENCHMARK(BM_WebDAVListTenThousand)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WebDAVListTenThousandCurl(benchmark::State &State) {
    RemoteBenchCurl(State, {QStringLiteral("-X"), QStringLiteral("PROPFIND"), QStringLiteral("-H"),
                            QStringLiteral("Depth: 1"), gRemoteBench->WebDAV("/many/")});
}
// Real time matters here because the work happens in a child process, which this thread's CPU time
// would not show.
BENCHMARK(BM_WebDAVListTenThousandCurl)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FTPSListTenThousand(benchmark::State &State) {
    for (auto _ : State)
        if (RemoteBenchList(gRemoteBench->FTPS("/many/")) != cRemoteBenchFiles)
            State.SkipWithError("the listing is incomplete");
}
BENCHMARK(BM_FTPSListTenThousand)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FTPSListTenThousandCurl(benchmark::State &State) {
    // Replaces the listing command that curl would send for a URL ending in a slash.
    RemoteBenchCurl(State, QStringList{QStringLiteral("-X"), QStringLiteral("MLSD")} + RemoteBenchCurlFTPS("/many/"));
}
BENCHMARK(BM_FTPSListTenThousandCurl)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WebDAVGet100MB(benchmark::State &State) {
    for (auto _ : State)
        if (RemoteBenchRead(gRemoteBench->WebDAV("/big.bin")) != cRemoteBenchBig)
            State.SkipWithError("short read");
}
BENCHMARK(BM_WebDAVGet100MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WebDAVGet100MBCurl(benchmark::State &State) { RemoteBenchCurl(State, {gRemoteBench->WebDAV("/big.bin")}); }
BENCHMARK(BM_WebDAVGet100MBCurl)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FTPSDown100MB(benchmark::State &State) {
    for (auto _ : State)
        if (RemoteBenchRead(gRemoteBench->FTPS("/big.bin")) != cRemoteBenchBig)
            State.SkipWithError("short read");
}
BENCHMARK(BM_FTPSDown100MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FTPSDown100MBCurl(benchmark::State &State) { RemoteBenchCurl(State, RemoteBenchCurlFTPS("/big.bin")); }
BENCHMARK(BM_FTPSDown100MBCurl)->Unit(benchmark::kMillisecond)->UseRealTime();

// One small file through the cached connection: what each open costs on a
// connection that is already logged on.
void BM_FTPSSmallFile(benchmark::State &State) {
    // The expected 4 is the length of the "<a/>" written to small.xml.
    for (auto _ : State)
        if (RemoteBenchRead(gRemoteBench->FTPS("/small.xml")) != 4)
            State.SkipWithError("short read");
}
BENCHMARK(BM_FTPSSmallFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// curl logs on afresh in every iteration, so this ratio also shows what the cached connection
// saves.
void BM_FTPSSmallFileCurl(benchmark::State &State) { RemoteBenchCurl(State, RemoteBenchCurlFTPS("/small.xml")); }
BENCHMARK(BM_FTPSSmallFileCurl)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FTPSUp100MB(benchmark::State &State) {
    const QByteArray Chunk(1 << 20, 'x');
    for (auto _ : State) {
        Ref<IyOutputStream> Output = FileSystems()->OpenOutputStream(New<CyURL>(gRemoteBench->FTPS("/up.bin")));
        // 104,857,600 / 1,048,576 gives 100 writes of 1 MiB each.
        for (qint64 i = 0; i < cRemoteBenchBig / Chunk.size(); ++i)
            Output->Write(Chunk.constData(), Chunk.size());
        // Released inside the loop so that completing the upload is timed along with the writes.
        ReleaseStream(Output);
    }
}
BENCHMARK(BM_FTPSUp100MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FTPSUp100MBCurl(benchmark::State &State) {
    // The file made for the WebDAV server doubles as the local source, and the target name differs
    // from the one our own upload uses.
    const QString Local = gRemoteBench->Root.path() + QStringLiteral("/webdav/www/big.bin");
    RemoteBenchCurl(State, QStringList{QStringLiteral("-T"), Local} + RemoteBenchCurlFTPS("/upcurl.bin"));
}
BENCHMARK(BM_FTPSUp100MBCurl)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    QCoreApplication App(argc, argv);
    RegisterWebDAVFileSystem();
    RegisterFTPSFileSystem();
    // Must come after App, whose application path the constructor uses. It lives on main's stack,
    // so its destructor stops the servers when main returns.
    TyRemoteBenchServers Servers;
    gRemoteBench = &Servers;
    // The path is captured by value, so the hook does not depend on the lifetime of Servers.
    SetCertificateHooks({nullptr, [CA = Servers.CA] { return CA; }});
    // The password comes from the login manager, as after a log-on.
    SetLoginHooks({[] { return true; },
                   [](const QString &, QString &, QString &Password, bool) {
                       Password = QStringLiteral("secret");
                       return true;
                   }});
    // The first log-on is refused without a password, which the server
    // answers slowly; it is not part of any figure.
    RemoteBenchList(Servers.FTPS("/"));
    // Removes the flags it recognises from argc and argv, and has to run before the benchmarks do.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gRemoteBench = nullptr;
    return 0;
}
