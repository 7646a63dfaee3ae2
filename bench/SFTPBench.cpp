// Speed of "sftp://" files over loopback, each against OpenSSH's `sftp`
// client talking to the same sshd in the same run (the median of five
// rounds, the two sides taking turns at going first). The server is the
// tests' own (Tests/Remote/SSHServerSupport.h): it needs root, as the
// tests do.
//
// - Listing a folder of 10,000 files through the registry (name, size and
//   kind of each entry, as a folder view reads them) against `sftp`'s
//   "ls -l". Counter x_sftp_ls; goal at most 1.5.
// - Reading a 100 MB file through the registry against `sftp`'s "get" into
//   /dev/null. Counter x_sftp_get; goal at most 1.3.
// - Writing a 100 MB file through the registry against `sftp`'s "put".
//   Counter x_sftp_put; goal at most 1.3.
// - Saving a 47-byte document through the program's saver (new text beside
//   the file, renamed into its place) over a far connection: a relay that
//   holds every chunk 5 ms each way, so that each round trip costs 10 ms.
//   Against `sftp`'s "put" of the same file through the same relay, with no
//   safe save: a batch of 21 puts less a batch of one, over 20, so that
//   sftp's log-on is not counted (and its noise under load is spread thin). Counter x_sftp_save; goal at most 1.5.
#include "Tests/Remote/SSHServerSupport.h"
#include "Tests/Remote/TCPRelaySupport.h"

#include "IO/AtomicFileSaver_y.h"
#include "IO/FileSystem_y.h"
#include "IO/Streams_y.h"
#include "IO/URL_y.h"
#include "Remote/FileSystemSFTP_y.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

std::map<std::string, double> SFTPRatios;

double SFTPSeconds(const std::function<void()> &Work) {
    const auto Start = std::chrono::steady_clock::now();
    Work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

double SFTPMedian(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

constexpr qsizetype cSFTPBigSize = qsizetype(100) << 20;

struct TySFTPBenchServer {
    TySFTPBenchServer() {
        Ready = Server.Start(Reason);
        if (!Ready)
            return;
        RegisterSFTPFileSystem();
        SetSSHHooks({[](const TySSHHostKeyQuestion &) { return true; }});
        const QString Keys = Server.Data + QStringLiteral("/../keys");
        QDir().mkpath(Keys);
        QFile::copy(Server.ClientKey, Keys + QStringLiteral("/id_ed25519"));
        SetChilkatSFTPCache(New<CyChilkatSFTPCache>(
            TySFTPSettings{New<CyChilkatSSHKeys>(Keys), Server.Data + QStringLiteral("/../known_hosts")}));
        QDir().mkpath(Server.Data + QStringLiteral("/list"));
        for (int I = 0; I < 10000; ++I)
            sshtest::WriteSSHFile(Server.Data + QStringLiteral("/list/entry%1.xml").arg(I, 5, 10, QChar(u'0')),
                                  "<entry/>\n");
        QByteArray Big(cSFTPBigSize, '\0');
        for (qsizetype I = 0; I < Big.size(); ++I)
            Big[I] = char('a' + I * 7 % 23);
        Local = Server.Data + QStringLiteral("/../big.local");
        sshtest::WriteSSHFile(Server.Data + QStringLiteral("/big.bin"), Big);
        sshtest::WriteSSHFile(Local, Big);
        Server.GiveToUser(Server.Data);
    }
    // `sftp` with the tests' key and Commands as its batch, at Port (the
    // server's own by default).
    bool Client(const QString &Commands, int Port = 0) {
        const QString Batch = Server.Data + QStringLiteral("/../batch");
        sshtest::WriteSSHFile(Batch, Commands.toUtf8());
        QProcess Tool;
        Tool.setStandardOutputFile(QProcess::nullDevice());
        Tool.start(QStringLiteral("sftp"),
                   {QStringLiteral("-q"), QStringLiteral("-i"), Server.ClientKey, QStringLiteral("-o"),
                    QStringLiteral("StrictHostKeyChecking=no"), QStringLiteral("-o"),
                    QStringLiteral("UserKnownHostsFile=/dev/null"), QStringLiteral("-o"),
                    QStringLiteral("BatchMode=yes"), QStringLiteral("-P"), QString::number(Port ? Port : Server.Port),
                    QStringLiteral("-b"), Batch, sshtest::SSHTestUser() + QStringLiteral("@127.0.0.1")});
        const bool Done = Tool.waitForFinished(-1) && Tool.exitStatus() == QProcess::NormalExit && Tool.exitCode() == 0;
        if (!Done)
            std::fprintf(stderr, "sftp: %s\n", Tool.readAllStandardError().constData());
        return Done;
    }
    Ref<IyURL> URL(const char *Path) { return New<CyURL>(Server.URL(QString::fromUtf8(Path))); }

    sshtest::TySSHTestServer Server;
    QString Reason;
    QString Local;
    bool Ready = false;
};

TySFTPBenchServer &SFTPBenchServer() {
    static TySFTPBenchServer Bench;
    return Bench;
}

// Five rounds of ours against theirs, taking turns at going first; each side
// gives its seconds, negative when it failed.
void SFTPCompareTimed(benchmark::State &State, const char *Counter, const char *Goal,
                      const std::function<double()> &Ours, const std::function<double()> &Theirs) {
    TySFTPBenchServer &B = SFTPBenchServer();
    if (!B.Ready) {
        State.SkipWithError(B.Reason.toStdString().c_str());
        return;
    }
    std::vector<double> Mine, Other, Ratio;
    bool Fine = true;
    for (auto _ : State) {
        // One run first, untimed: it logs on, and a failure is told with
        // the server's own account of it.
        try {
            if (Ours() < 0)
                Fine = false;
        } catch (const QuintleException &E) {
            std::fprintf(stderr, "%s\n", B.Server.Log().constData());
            State.SkipWithError(E.getMessageWithFirstMessageW().toStdString().c_str());
            return;
        }
        for (int Round = 0; Round < 5; ++Round) {
            double A = 0, T = 0;
            const auto RunOurs = [&] {
                A = Ours();
                if (A < 0)
                    std::fprintf(stderr, "round %d: ours failed\n", Round);
                Fine = A >= 0 && Fine;
            };
            const auto RunTheirs = [&] {
                T = Theirs();
                if (T < 0)
                    std::fprintf(stderr, "round %d: theirs failed\n", Round);
                Fine = T >= 0 && Fine;
            };
            if (Round % 2) {
                RunTheirs();
                RunOurs();
            } else {
                RunOurs();
                RunTheirs();
            }
            Mine.push_back(A);
            Other.push_back(T);
            Ratio.push_back(A / T);
            State.SetIterationTime(A);
        }
    }
    if (!Fine)
        State.SkipWithError("a side failed");
    State.counters["ms"] = 1000 * SFTPMedian(Mine);
    State.counters["ms_sftp"] = 1000 * SFTPMedian(Other);
    State.counters[Counter] = SFTPMedian(Ratio);
    SFTPRatios[Goal] = SFTPMedian(Ratio);
}

// Each side's whole work timed.
void SFTPCompare(benchmark::State &State, const char *Counter, const char *Goal, const std::function<bool()> &Ours,
                 const std::function<bool()> &Theirs) {
    const auto Timed = [](const std::function<bool()> &Work) {
        return [&Work] {
            bool Done = false;
            const double Seconds = SFTPSeconds([&] { Done = Work(); });
            return Done ? Seconds : -1.0;
        };
    };
    SFTPCompareTimed(State, Counter, Goal, Timed(Ours), Timed(Theirs));
}

void BM_SFTPList10000(benchmark::State &State) {
    TySFTPBenchServer &B = SFTPBenchServer();
    SFTPCompare(
        State, "x_sftp_ls", "listing 10,000 files / sftp ls -l (goal: at most 1.5)",
        [&] {
            Int64 Seen = 0;
            for (const Ref<IyFileSystemIterator> It = FileSystems()->URLToID(B.URL("/list/"))->OpenIterator(QString());
                 !It->getIsDone(); It->Next()) {
                const Ref<IyFileSystemAttributes> A = It->getCurrentAttributes();
                Seen += A->getDisplayName_UTF16LE_UNESCAPED().size() > 0 && A->getSize() > 0 && !A->getIsFolder();
            }
            return Seen == 10000;
        },
        [&] { return B.Client(QStringLiteral("ls -l ") + B.Server.Data + QStringLiteral("/list\n")); });
}
BENCHMARK(BM_SFTPList10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void BM_SFTPGet100MB(benchmark::State &State) {
    TySFTPBenchServer &B = SFTPBenchServer();
    SFTPCompare(
        State, "x_sftp_get", "reading 100 MB / sftp get (goal: at most 1.3)",
        [&] {
            const Ref<IyInputStream> In = FileSystems()->OpenInputStream(B.URL("/big.bin"));
            std::vector<char> Buffer(1 << 16);
            Int64 Total = 0;
            for (Int64 Got; (Got = In->Read(Buffer.data(), Int64(Buffer.size()))) > 0;)
                Total += Got;
            return Total == cSFTPBigSize;
        },
        [&] { return B.Client(QStringLiteral("get ") + B.Server.Data + QStringLiteral("/big.bin /dev/null\n")); });
}
BENCHMARK(BM_SFTPGet100MB)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void BM_SFTPPut100MB(benchmark::State &State) {
    TySFTPBenchServer &B = SFTPBenchServer();
    QByteArray Big;
    if (B.Ready) {
        QFile File(B.Local);
        if (File.open(QIODevice::ReadOnly))
            Big = File.readAll();
    }
    SFTPCompare(
        State, "x_sftp_put", "writing 100 MB / sftp put (goal: at most 1.3)",
        [&] {
            Ref<IyOutputStream> Out = FileSystems()->OpenOutputStream(B.URL("/ours.bin"));
            for (qsizetype At = 0; At < Big.size(); At += 1 << 16)
                Out->Write(Big.constData() + At, std::min<qsizetype>(1 << 16, Big.size() - At));
            ReleaseStream(Out);
            return QFileInfo(B.Server.Data + QStringLiteral("/ours.bin")).size() == cSFTPBigSize;
        },
        [&] {
            return B.Client(QStringLiteral("put ") + B.Local + u' ' + B.Server.Data + QStringLiteral("/theirs.bin\n"));
        });
}
BENCHMARK(BM_SFTPPut100MB)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void BM_SFTPSmallSaveFar(benchmark::State &State) {
    TySFTPBenchServer &B = SFTPBenchServer();
    relaytest::TyTCPRelay Relay(B.Server.Port, std::chrono::milliseconds(5));
    const QByteArray Text("<doc>forty-seven bytes of a small document</doc>", 47);
    const QString Far =
        QStringLiteral("sftp://%1@127.0.0.1:%2%3").arg(sshtest::SSHTestUser()).arg(Relay.Port).arg(B.Server.Data);
    const QString Local = B.Server.Data + QStringLiteral("/../small.local");
    if (B.Ready) {
        sshtest::WriteSSHFile(Local, Text);
        sshtest::WriteSSHFile(B.Server.Data + QStringLiteral("/ours.xml"), "<old/>");
        B.Server.GiveToUser(B.Server.Data + QStringLiteral("/ours.xml"));
    }
    const auto Puts = [&](int Count) {
        QString Batch;
        for (int I = 0; I < Count; ++I)
            Batch += QStringLiteral("put ") + Local + u' ' + B.Server.Data + QStringLiteral("/theirs.xml\n");
        bool Done = false;
        const double Seconds = SFTPSeconds([&] { Done = B.Client(Batch, Relay.Port); });
        return Done ? Seconds : -1.0;
    };
    SFTPCompareTimed(
        State, "x_sftp_save", "saving 47 bytes, 10 ms a round trip / sftp put (goal: at most 1.5)",
        [&] {
            const double Seconds = SFTPSeconds([&] {
                Ref<IyOutputStream> Out = AtomicFileSaver()->OpenOutputStream(
                    New<CyURL>(Far + QStringLiteral("/ours.xml")), New<CyADSStore>());
                Out->Write(Text.constData(), Text.size());
                Out.as<IyFinishable>()->Finish();
            });
            return sshtest::ReadSSHFile(B.Server.Data + QStringLiteral("/ours.xml")) == Text ? Seconds : -1.0;
        },
        [&] {
            const double Many = Puts(21);
            const double One = Puts(1);
            return Many >= 0 && One >= 0 ? std::max(Many - One, 0.0) / 20 : -1.0;
        });
}
BENCHMARK(BM_SFTPSmallSaveFar)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace

int main(int argc, char **argv) {
    QCoreApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto &[Name, Ratio] : SFTPRatios)
        std::printf("%s: %.2f\n", Name.c_str(), Ratio);
    return 0;
}
