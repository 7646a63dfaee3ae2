// Speed of archives reached through "zip:" URLs, each against Info-ZIP's
// tools on the same file in the same run (the median of five rounds, the
// two sides taking turns at going first):
//
// - Listing an archive of 10,000 entries in 100 folders: the archive opened
//   through the cache and every folder listed through the file-system
//   registry, as a tree that is opened all the way shows it, against
//   `unzip -l`. Counter x_unzip_l; goal at most 1.5.
// - Reading one entry of 100 MB through the registry against `unzip -p` into
//   /dev/null. Counter x_unzip_p; goal at most 1.3.
// - Saving one small entry back into an archive that also holds the 100 MB
//   entry (the archive read, the entry written, the archive rewritten through
//   a temporary file that replaces it, synced) against `zip` updating the
//   same entry of a copy. Counter x_zip; goal at most 1.5. Counter
//   x_zip_fsync: against `zip` followed by an fsync of the archive alone,
//   since ours syncs the new archive before it replaces the old one and zip
//   does not; x_zip_sync: that and `sync -f` after it, which also waits for
//   whatever else the file system holds unwritten.
// - A deflate bomb: an archive of about 1 MB whose one entry unpacks to
//   1 GiB of zeros, listed through the registry and its entry opened (which
//   the caps refuse), against `unzip -l` and `unzip -p` into /dev/null.
//   Counters: the time of each and the peak of resident memory each side
//   adds (ours measured from a reset of the process's high-water mark, the
//   tools' as their own maximum).
// - An archive of 512 MB holding its big entry stored: opened and listed,
//   and a small entry read, against `unzip -l` and `unzip -p` of that entry.
#include "IO/FileSystem_y.h"
#include "IO/PathSyntax_y.h"
#include "IO/Streams_y.h"
#include "IO/URL_y.h"
#include "Remote/Chilkat_y.h"
#include "Remote/FileSystemZip_y.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::map<std::string, double> ZipRatios;

double ZipSeconds(const std::function<void()> &Work) {
    const auto Start = std::chrono::steady_clock::now();
    Work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

double ZipMedian(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

bool RunTool(const QString &Program, const QStringList &Arguments, const QString &Folder = QString()) {
    QProcess Tool;
    Tool.setWorkingDirectory(Folder);
    Tool.setStandardOutputFile(QProcess::nullDevice());
    Tool.start(Program, Arguments);
    return Tool.waitForFinished(-1) && Tool.exitStatus() == QProcess::NormalExit && Tool.exitCode() == 0;
}

void WriteBenchFile(const QString &Path, const QByteArray &Bytes) {
    QFile File(Path);
    if (File.open(QIODevice::WriteOnly | QIODevice::Truncate))
        File.write(Bytes);
}

// A tool run to its end, with the peak of its resident memory in KiB (0
// when it failed), as GNU time reports it: a child's own maximum counts its
// parent's memory when the parent is the one that starts it.
long RunToolPeakKiB(const QStringList &Arguments, const QString &Report) {
    QProcess Tool;
    Tool.setStandardOutputFile(QProcess::nullDevice());
    Tool.setStandardErrorFile(QProcess::nullDevice());
    Tool.start(QStringLiteral("/usr/bin/time"),
               QStringList{QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("-o"), Report} + Arguments);
    if (!Tool.waitForFinished(-1) || Tool.exitStatus() != QProcess::NormalExit)
        return 0;
    QFile File(Report);
    return File.open(QIODevice::ReadOnly) ? File.readAll().trimmed().toLong() : 0;
}

// A field of /proc/self/status in KiB ("VmHWM", "VmRSS").
long ZipProcessKiB(const char *Field) {
    QFile Status(QStringLiteral("/proc/self/status"));
    if (!Status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &Line : Status.readAll().split('\n'))
        if (Line.startsWith(Field))
            return Line.mid(qstrlen(Field) + 1).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Our side's peak: the process's high-water mark set back to what it holds
// now (Linux's clear_refs), Work run, and what the mark rose by.
long ZipPeakKiB(const std::function<void()> &Work) {
    QFile Clear(QStringLiteral("/proc/self/clear_refs"));
    if (Clear.open(QIODevice::WriteOnly))
        Clear.write("5");
    Clear.close();
    const long Before = ZipProcessKiB("VmRSS:");
    Work();
    return std::max(0L, ZipProcessKiB("VmHWM:") - Before);
}

// Text that compresses about as well as real markup does: tags and words
// drawn from small tables, in no repeating order.
QByteArray BenchMarkup(qsizetype Size) {
    static const char *const Words[] = {"alpha", "beta",    "gamma", "delta",  "archive", "entry", "name",
                                        "value", "section", "para",  "figure", "table",   "row",   "cell"};
    QRandomGenerator Random(42);
    QByteArray Text("<doc>\n");
    Text.reserve(Size + 64);
    while (Text.size() < Size) {
        const char *Tag = Words[Random.bounded(14)];
        Text += '<';
        Text += Tag;
        Text += " n=\"";
        Text += QByteArray::number(Random.bounded(100000));
        Text += "\">";
        for (int I = 0, N = 3 + Random.bounded(8); I < N; ++I) {
            Text += Words[Random.bounded(14)];
            Text += ' ';
        }
        Text += "</";
        Text += Tag;
        Text += ">\n";
    }
    Text.resize(Size);
    return Text;
}

// The archives, each made on first use, so that one benchmark run alone
// makes only its own.
struct TyZipBenchFiles {
    TyZipBenchFiles() {
        RegisterZipFileSystem();
        Doc = QByteArrayLiteral("<doc>a small document saved into the big archive</doc>\n");
        WriteBenchFile(Dir.path() + QStringLiteral("/doc.xml"), Doc);
    }
    void MakeList() {
        if (QFile::exists(Path("list.zip")))
            return;
        TyZipArchiveWriter Writer;
        for (int F = 0; F < 100; ++F)
            for (int I = 0; I < 100; ++I)
                Writer.Add(QStringLiteral("part%1/entry%2.xml").arg(F, 3, 10, QChar(u'0')).arg(I, 3, 10, QChar(u'0')),
                           QByteArrayLiteral("<entry/>\n"), ZipDosDateNow());
        WriteBenchFile(Path("list.zip"), Writer.Finish());
    }
    void MakeBig() {
        if (QFile::exists(Path("big.zip")))
            return;
        TyZipArchiveWriter Writer;
        Writer.Add(QStringLiteral("big.xml"), BenchMarkup(100 << 20), ZipDosDateNow());
        Writer.Add(QStringLiteral("doc.xml"), QByteArrayLiteral("<doc/>\n"), ZipDosDateNow());
        WriteBenchFile(Path("big.zip"), Writer.Finish());
    }
    // An archive of about 1 MB holding bomb.xml, 1 GiB of zeros, made by zip
    // from a sparse file.
    void MakeBomb() {
        if (QFile::exists(Path("bomb.zip")))
            return;
        QFile Zeros(Path("bomb.xml"));
        if (Zeros.open(QIODevice::WriteOnly))
            Zeros.resize(Int64(1) << 30);
        Zeros.close();
        RunTool(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("bomb.zip"), QStringLiteral("bomb.xml")},
                Dir.path());
        QFile::remove(Path("bomb.xml"));
    }
    // An archive of 512 MB: zeros stored as they are, and a small document.
    void MakeStored() {
        if (QFile::exists(Path("stored.zip")))
            return;
        QFile Zeros(Path("stored.bin"));
        if (Zeros.open(QIODevice::WriteOnly))
            Zeros.resize(Int64(512) << 20);
        Zeros.close();
        RunTool(QStringLiteral("zip"),
                {QStringLiteral("-q0"), QStringLiteral("stored.zip"), QStringLiteral("stored.bin"),
                 QStringLiteral("doc.xml")},
                Dir.path());
        QFile::remove(Path("stored.bin"));
    }
    QString Path(const char *Name) const { return Dir.path() + u'/' + QString::fromUtf8(Name); }
    Ref<IyURL> ZipURL(const char *Archive, const QString &Inside) const {
        return New<CyURL>(QStringLiteral("zip:") + CyPathSyntax::ToURLSyntax(Path(Archive)) + Inside);
    }

    QTemporaryDir Dir;
    QByteArray Doc;
};

TyZipBenchFiles &ZipBenchFiles() {
    static TyZipBenchFiles Files;
    return Files;
}

// Every folder below URL, listed through the registry; the count of files.
int ListZipTree(const Ref<IyURL> &URL) {
    int Files = 0;
    for (const auto It = FileSystems()->URLToID(URL)->OpenIterator(QString()); !It->getIsDone(); It->Next()) {
        const Ref<IyFileSystemAttributes> Item = It->getCurrentAttributes();
        if (Item->getIsFolder())
            Files += ListZipTree(Item->getURL());
        else
            ++Files;
    }
    return Files;
}

void BM_ZipListing(benchmark::State &State) {
    TyZipBenchFiles &Files = ZipBenchFiles();
    Files.MakeList();
    std::vector<double> Ratio, OursSeconds, TheirsSeconds;
    for (auto _ : State) {
        for (int Round = 0; Round < 5; ++Round) {
            int Listed = 0;
            const auto Ours = [&] {
                return ZipSeconds([&] {
                    // One use held across the walk, as a tree view holds its
                    // archive while it is shown.
                    const Ref<IyInputStream> Hold = FileSystems()->OpenInputStream(
                        Files.ZipURL("list.zip", QStringLiteral("/part000/entry000.xml")));
                    Listed = ListZipTree(Files.ZipURL("list.zip", QStringLiteral("/")));
                });
            };
            const auto Theirs = [&] {
                return ZipSeconds([&] {
                    RunTool(QStringLiteral("unzip"), {QStringLiteral("-l"), Files.Path("list.zip")});
                });
            };
            double A, B;
            if (Round % 2) {
                B = Theirs();
                A = Ours();
            } else {
                A = Ours();
                B = Theirs();
            }
            if (Listed != 10000)
                State.SkipWithError("not every entry was listed");
            OursSeconds.push_back(A);
            TheirsSeconds.push_back(B);
            Ratio.push_back(A / B);
            State.SetIterationTime(A);
        }
    }
    State.counters["ms"] = 1000 * ZipMedian(OursSeconds);
    State.counters["ms_unzip"] = 1000 * ZipMedian(TheirsSeconds);
    State.counters["x_unzip_l"] = ZipMedian(Ratio);
    ZipRatios["listing 10,000 entries / unzip -l (goal: at most 1.5)"] = ZipMedian(Ratio);
}
BENCHMARK(BM_ZipListing)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void BM_ZipReadEntry(benchmark::State &State) {
    TyZipBenchFiles &Files = ZipBenchFiles();
    Files.MakeBig();
    std::vector<double> Ratio, OursSeconds, TheirsSeconds;
    for (auto _ : State) {
        for (int Round = 0; Round < 5; ++Round) {
            Int64 Total = 0;
            const auto Ours = [&] {
                return ZipSeconds([&] {
                    const Ref<IyInputStream> Input = FileSystems()->OpenInputStream(
                        Files.ZipURL("big.zip", QStringLiteral("/big.xml")));
                    static char Buffer[1 << 16];
                    Total = 0;
                    for (Int64 Read; (Read = Input->Read(Buffer, sizeof Buffer)) > 0;)
                        Total += Read;
                });
            };
            const auto Theirs = [&] {
                return ZipSeconds([&] {
                    RunTool(QStringLiteral("unzip"),
                            {QStringLiteral("-p"), Files.Path("big.zip"), QStringLiteral("big.xml")});
                });
            };
            double A, B;
            if (Round % 2) {
                B = Theirs();
                A = Ours();
            } else {
                A = Ours();
                B = Theirs();
            }
            if (Total != (100 << 20))
                State.SkipWithError("the entry was not read whole");
            OursSeconds.push_back(A);
            TheirsSeconds.push_back(B);
            Ratio.push_back(A / B);
            State.SetIterationTime(A);
        }
    }
    State.counters["ms"] = 1000 * ZipMedian(OursSeconds);
    State.counters["ms_unzip"] = 1000 * ZipMedian(TheirsSeconds);
    State.counters["x_unzip_p"] = ZipMedian(Ratio);
    ZipRatios["reading a 100 MB entry / unzip -p (goal: at most 1.3)"] = ZipMedian(Ratio);
}
BENCHMARK(BM_ZipReadEntry)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void BM_ZipSaveEntry(benchmark::State &State) {
    TyZipBenchFiles &Files = ZipBenchFiles();
    Files.MakeBig();
    const QString OursZip = Files.Path("ours.zip"), TheirsZip = Files.Path("theirs.zip");
    std::vector<double> Ratio, RatioFsync, RatioSync, Ours, Theirs;
    for (auto _ : State) {
        for (int Round = 0; Round < 5; ++Round) {
            QFile::remove(OursZip);
            QFile::remove(TheirsZip);
            QFile::copy(Files.Path("big.zip"), OursZip);
            QFile::copy(Files.Path("big.zip"), TheirsZip);
            const auto Save = [&] {
                return ZipSeconds([&] {
                    const Ref<IyOutputStream> Output = FileSystems()->OpenOutputStream(
                        Files.ZipURL("ours.zip", QStringLiteral("/doc.xml")));
                    Output->Write(Files.Doc.constData(), Files.Doc.size());
                    Output.as<IyFinishable>()->Finish();
                });
            };
            double Fsync = 0, Sync = 0;
            const auto Zip = [&] {
                const double Seconds = ZipSeconds([&] {
                    RunTool(QStringLiteral("zip"), {QStringLiteral("-q"), TheirsZip, QStringLiteral("doc.xml")},
                            Files.Dir.path());
                });
                Fsync = ZipSeconds([&] {
                    const int File = ::open(QFile::encodeName(TheirsZip).constData(), O_RDONLY | O_CLOEXEC);
                    if (File >= 0) {
                        ::fsync(File);
                        ::close(File);
                    }
                });
                Sync = ZipSeconds([&] { RunTool(QStringLiteral("sync"), {QStringLiteral("-f"), TheirsZip}); });
                return Seconds;
            };
            double A, B;
            if (Round % 2) {
                B = Zip();
                A = Save();
            } else {
                A = Save();
                B = Zip();
            }
            Ratio.push_back(A / B);
            RatioFsync.push_back(A / (B + Fsync));
            RatioSync.push_back(A / (B + Fsync + Sync));
            Ours.push_back(A);
            Theirs.push_back(B);
            State.SetIterationTime(A);
        }
    }
    const TyZipArchiveReader Saved([&] {
        QFile File(OursZip);
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
    }());
    if (Saved.getEntries().size() != 2 || Saved.getEntries()[1].Size != Files.Doc.size())
        State.SkipWithError("the entry did not reach the archive");
    State.counters["ms"] = 1000 * ZipMedian(Ours);
    State.counters["ms_zip"] = 1000 * ZipMedian(Theirs);
    State.counters["x_zip"] = ZipMedian(Ratio);
    State.counters["x_zip_fsync"] = ZipMedian(RatioFsync);
    State.counters["x_zip_sync"] = ZipMedian(RatioSync);
    ZipRatios["saving one entry into a 100 MB archive / zip (goal: at most 1.5)"] = ZipMedian(Ratio);
    ZipRatios["saving one entry into a 100 MB archive / zip and fsync of the archive"] = ZipMedian(RatioFsync);
    ZipRatios["saving one entry into a 100 MB archive / zip, fsync and sync -f"] = ZipMedian(RatioSync);
}
BENCHMARK(BM_ZipSaveEntry)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// Our side and the tools' side of one small archive case, each round taking
// turns at going first; medians of five rounds.
void ZipPeakRounds(benchmark::State &State, const std::function<void()> &Ours, const std::vector<QStringList> &Tools,
                   const char *Label) {
    const QString Report = ZipBenchFiles().Path("time.txt");
    std::vector<double> OursSeconds, TheirsSeconds, OursKiB, TheirsKiB;
    for (auto _ : State) {
        for (int Round = 0; Round < 5; ++Round) {
            double A = 0, B = 0;
            long PeakA = 0, PeakB = 0;
            const auto RunOurs = [&] { A = ZipSeconds([&] { PeakA = ZipPeakKiB(Ours); }); };
            const auto RunTheirs = [&] {
                B = ZipSeconds([&] {
                    for (const auto &Tool : Tools)
                        PeakB = std::max(PeakB, RunToolPeakKiB(Tool, Report));
                });
            };
            if (Round % 2) {
                RunTheirs();
                RunOurs();
            } else {
                RunOurs();
                RunTheirs();
            }
            if (PeakB == 0)
                State.SkipWithError("the tool did not run");
            OursSeconds.push_back(A);
            TheirsSeconds.push_back(B);
            OursKiB.push_back(double(PeakA));
            TheirsKiB.push_back(double(PeakB));
            State.SetIterationTime(A);
        }
    }
    State.counters["ms"] = 1000 * ZipMedian(OursSeconds);
    State.counters["ms_unzip"] = 1000 * ZipMedian(TheirsSeconds);
    State.counters["MB_peak"] = ZipMedian(OursKiB) / 1024;
    State.counters["MB_peak_unzip"] = ZipMedian(TheirsKiB) / 1024;
    ZipRatios[std::string(Label) + ": ms ours / unzip"] = ZipMedian(OursSeconds) / ZipMedian(TheirsSeconds);
    ZipRatios[std::string(Label) + ": peak MB ours"] = ZipMedian(OursKiB) / 1024;
    ZipRatios[std::string(Label) + ": peak MB unzip"] = ZipMedian(TheirsKiB) / 1024;
}

void BM_ZipBomb(benchmark::State &State) {
    TyZipBenchFiles &Files = ZipBenchFiles();
    Files.MakeBomb();
    bool Refused = true;
    ZipPeakRounds(
        State,
        [&] {
            if (ListZipTree(Files.ZipURL("bomb.zip", QStringLiteral("/"))) != 1)
                Refused = false;
            try {
                const Ref<IyInputStream> Input = FileSystems()->OpenInputStream(
                    Files.ZipURL("bomb.zip", QStringLiteral("/bomb.xml")));
                Refused = false;
            } catch (const std::exception &) {
            }
        },
        {{QStringLiteral("unzip"), QStringLiteral("-l"), Files.Path("bomb.zip")},
         {QStringLiteral("unzip"), QStringLiteral("-p"), Files.Path("bomb.zip"), QStringLiteral("bomb.xml")}},
        "deflate bomb of 1 GiB in 1 MB, listed and opened");
    if (!Refused)
        State.SkipWithError("the bomb was not listed and refused");
}
BENCHMARK(BM_ZipBomb)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void BM_ZipStored(benchmark::State &State) {
    TyZipBenchFiles &Files = ZipBenchFiles();
    Files.MakeStored();
    bool Read = true;
    ZipPeakRounds(
        State,
        [&] {
            if (ListZipTree(Files.ZipURL("stored.zip", QStringLiteral("/"))) != 2)
                Read = false;
            const Ref<IyInputStream> Input = FileSystems()->OpenInputStream(
                Files.ZipURL("stored.zip", QStringLiteral("/doc.xml")));
            char Buffer[256];
            if (Input->Read(Buffer, sizeof Buffer) != Files.Doc.size())
                Read = false;
        },
        {{QStringLiteral("unzip"), QStringLiteral("-l"), Files.Path("stored.zip")},
         {QStringLiteral("unzip"), QStringLiteral("-p"), Files.Path("stored.zip"), QStringLiteral("doc.xml")}},
        "512 MB archive stored, listed and a small entry read");
    if (!Read)
        State.SkipWithError("the archive was not listed and read");
}
BENCHMARK(BM_ZipStored)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace

int main(int argc, char **argv) {
    QCoreApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto &[Name, Ratio] : ZipRatios)
        std::printf("%s: %.2f\n", Name.c_str(), Ratio);
    return 0;
}
