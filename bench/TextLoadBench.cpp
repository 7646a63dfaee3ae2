// Speed of loading a document into line records and saving it back.
//
// - The shared ~100 MB UTF-8 XML document is loaded from its file into a text
//   list with 1, 2 and 4 tasks. In the same run: `wc -l` and
//   `xmllint --noout --stream` on the file as child processes, and a plain
//   one-thread baseline (read the file, QString::fromUtf8, split at line
//   ends). Counters: x_wc = load time / wc time (goal at 4 tasks: <= 3),
//   x_xmllint = load rate / xmllint's rate (goal at 4 tasks: >= 4),
//   x_std = baseline time / load time (goal at 1 task: >= 1.0), tasks =
//   the tasks the load ran (the free processors are fixed to the tasks
//   asked, so that a busy machine does not lower them), and bytes_per_line
//   = the memory of the line records and their texts (one byte per
//   character where they can) per line.
// - Memory of a load (BM_TextLoadMemory), per byte of the file: the peak of
//   the resident memory while loading (goal: at most 2) and what stays
//   resident afterwards (goal: at most 1.6), for the load from the file in
//   rounds of blocks and for the whole file read first, as before.
// - The loaded document is saved back (UTF-8, LF) byte-identical; counter
//   x_ofstream_synced = the rate relative to std::ofstream doing the same
//   syncs (goal >= 0.5), and two that take the save's backup and syncs
//   apart (see BM_TextSave).
#include "BenchDocument.h"
#include "BenchMemory.h"

#include "IO/BufferingOutputStream_y.h"
#include "IO/FileSystem_y.h"
#include "IO/PathSyntax_y.h"
#include "IO/URL_y.h"
#include "Text/ObjectCrusher_y.h"
#include "Text/TextListIterator_y.h"
#include "Text/TextListLoader_y.h"
#include "Text/TextList_xT.h"
#include "Text/TextTasks_y.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point Start) { return std::chrono::duration<double>(Clock::now() - Start).count(); }

void SyncFile(const std::string &Path) {
    const int fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

Ref<IyURL> URLOf(const QString &Path) { return New<CyURL>(CyPathSyntax::ToURLSyntax(Path)); }

// The references, measured once per process.
struct TyReferences {
    double WC = -1, Xmllint = -1, Std = -1;
};

const TyReferences &References() {
    static const TyReferences refs = [] {
        TyReferences r;
        const std::string path = benchdoc::DocumentFile().Path.toStdString();
        r.WC = benchdoc::BestProcessSeconds({"wc", "-l", path});
        r.Xmllint = benchdoc::BestProcessSeconds({"xmllint", "--noout", "--stream", path});
        for (int i = 0; i < 3; ++i) {
            const auto start = Clock::now();
            QFile f(benchdoc::DocumentFile().Path);
            if (!f.open(QIODevice::ReadOnly))
                break;
            const QByteArray bytes = f.readAll();
            const QString text = QString::fromUtf8(bytes);
            std::vector<QStringView> lines;
            qsizetype from = 0;
            for (qsizetype i2 = 0; i2 < text.size(); ++i2)
                if (text[i2] == u'\n') {
                    lines.push_back(QStringView(text).mid(from, i2 - from));
                    from = i2 + 1;
                }
            lines.push_back(QStringView(text).mid(from));
            benchmark::DoNotOptimize(lines.data());
            const double t = Seconds(start);
            if (r.Std < 0 || t < r.Std)
                r.Std = t;
        }
        return r;
    }();
    return refs;
}

Ref<TxTextList> Load(const QString &Path) {
    Ref<TxTextList> list = New<TxTextList>();
    bool bom = false, fixed = false;
    Ref<IyEncoding> encoding;
    QString mime, nl;
    list->LoadFromURL__PARALLEL__(URLOf(Path), nullptr, bom, encoding, fixed, mime, nl);
    return list;
}

void BM_TextLoad(benchmark::State &State) {
    const Int64 tasks = State.range(0);
    // The load sizes its tasks by the free processors as well: fixed here, so
    // that the figure is that of the tasks asked on a busy machine too.
    SetNumberOfTasksHook([tasks] { return int32_t(tasks); });
    SetFreeProcessorsHook([tasks] { return int32_t(tasks); });
    const benchdoc::TyDocumentFile &doc = benchdoc::DocumentFile();
    const TyReferences &refs = References();
    double seconds = 0;
    Int64 lines = 0, memory = 0;
    for (auto _ : State) {
        const auto start = Clock::now();
        Ref<TxTextList> list = Load(doc.Path);
        const double t = Seconds(start);
        seconds += t;
        State.SetIterationTime(t);
        lines = list->getCount();
        // The texts lie in packs, one byte per character where they can.
        memory = lines * Int64(sizeof(TxItem));
        for (Int64 i = 1; i <= lines; ++i) {
            const TyTextUTF16 &t = list->getItems(i)->TextUTF16;
            memory += t.getIsNarrow() ? t.Count : 2 * (Int64(t.Count) + 1);
        }
        // Freed here rather than on the crusher, so runs do not pile up.
        list->Clear();
    }
    const Int64 used = TasksForWork(Int64(doc.Text.size()), cBytesPerTask);
    SetNumberOfTasksHook(nullptr);
    SetFreeProcessorsHook(nullptr);
    State.counters["tasks"] = double(used);
    const double perRun = seconds / double(State.iterations());
    const double bytes = double(doc.Text.size());
    State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(doc.Text.size()));
    State.counters["lines"] = double(lines);
    State.counters["bytes_per_line"] = lines ? double(memory) / double(lines) : 0.0;
    State.counters["x_wc"] = refs.WC > 0 ? perRun / refs.WC : 0.0;
    State.counters["x_xmllint"] = refs.Xmllint > 0 ? (bytes / perRun) / (bytes / refs.Xmllint) : 0.0;
    State.counters["x_std"] = refs.Std > 0 ? refs.Std / perRun : 0.0;
}
BENCHMARK(BM_TextLoad)->Arg(1)->Arg(2)->Arg(4)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The load before it read in rounds: the whole file into one buffer, then
// decoded beside it.
Ref<TxTextList> LoadWholeFile(const QString &Path) {
    Ref<TxTextList> list = New<TxTextList>();
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly))
        return list;
    Ref<IyData> data = New<CyData>(f.size());
    const qint64 got = f.read(static_cast<char *>(data->getP()), f.size());
    data->Trim(got < 0 ? 0 : got);
    QString nl;
    CyTextListLoader::LoadTextList__PARALLEL__(data, UTF8Encoding(), nullptr, nl, Ref<IxTextList>(list),
                                               TasksForWork(got, 64 * 1024));
    return list;
}

// Argument 0: the load in rounds of blocks; 1: the whole file read first.
void BM_TextLoadMemory(benchmark::State &State) {
    const bool whole = State.range(0) == 1;
    const benchdoc::TyDocumentFile &doc = benchdoc::DocumentFile();
    double peak = 0, rest = 0;
    for (auto _ : State) {
        // The allocator hands freed memory back before each measurement.
        ::malloc_trim(0);
        const Int64 before = ResidentBytes("VmRSS:");
        ResetPeak();
        const auto start = Clock::now();
        Ref<TxTextList> list = whole ? LoadWholeFile(doc.Path) : Load(doc.Path);
        State.SetIterationTime(Seconds(start));
        peak = double(ResidentBytes("VmHWM:") - before) / double(doc.Text.size());
        ::malloc_trim(0);
        rest = double(ResidentBytes("VmRSS:") - before) / double(doc.Text.size());
        list->Clear();
    }
    State.counters["x_peak_per_file_byte"] = peak;
    State.counters["x_rest_per_file_byte"] = rest;
    State.counters["record_bytes"] = double(sizeof(TxItem));
    std::printf("%s: peak %.2f, at rest %.2f bytes per file byte (goals: at most 2 and 1.6); line record %zu bytes\n",
                whole ? "whole file read first" : "read in rounds of blocks", peak, rest, sizeof(TxItem));
}
BENCHMARK(BM_TextLoadMemory)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Writes Bytes to Path with std::ofstream; with Guarantees, first copies the
// old file to a backup and then syncs both, as a save does.
void PlainSave(const QString &Path, const std::string &Bytes, bool Guarantees) {
    const std::string path = Path.toStdString();
    const std::string backup = path + ".backup";
    if (Guarantees) {
        std::filesystem::copy_file(path, backup, std::filesystem::copy_options::overwrite_existing);
        SyncFile(backup);
    }
    {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f.write(Bytes.data(), std::streamsize(Bytes.size()));
    }
    if (Guarantees) {
        SyncFile(path);
        std::filesystem::remove(backup);
    }
}

// The save's encoding and writing alone: the save's own pass (one pass for
// UTF-8 without lone surrogates) into a plain stream of the file system,
// without the saver's backup and syncs.
void SaveUnguarded(TxTextList &List, const QString &Path) {
    const Ref<IxTextListRD> list(&List);
    const QString nl = QStringLiteral("\n");
    Ref<IyOutputStream> output = New<CyBufferingOutputStream>(FileSystems()->OpenOutputStream(URLOf(Path)));
    if (CanWriteTextListDirect(UTF8Encoding(), list)) {
        WriteTextListDirect(UTF8Encoding(), nl, list, output.get());
    } else {
        Ref<IyTextListIterator> iterator = New<CyTextListIterator>(UTF8Encoding()->CreateEncoder(), nl, list);
        for (iterator->First(); !iterator->getIsDone(); iterator->Next())
            output->Write(iterator->getLineText(), iterator->getLineTextCount());
    }
    ReleaseStream(output);
}

// Counters: the save keeps a synced backup until the new text is synced, so
// the goal compares like with like: x_ofstream_synced = std doing the same
// (copy to a backup, write, fsync both) / the save (goal >= 0.5).
// x_ofstream_write compares the save's encoding and writing alone (no
// backup, no sync) with the plain write; x_ofstream the plain write with
// the whole save. x_cp_fsync: the save against cp of the file and an fsync
// of the copy, the least a durable save of those bytes costs (goal: at most
// 1.5).
void BM_TextSave(benchmark::State &State) {
    const benchdoc::TyDocumentFile &doc = benchdoc::DocumentFile();
    Ref<TxTextList> list = Load(doc.Path);
    const QString out = doc.Dir.filePath(QStringLiteral("saved.xml"));
    const QString plain = doc.Dir.filePath(QStringLiteral("ofstream.xml"));
    const QString unguarded = doc.Dir.filePath(QStringLiteral("unguarded.xml"));
    const QString copied = doc.Dir.filePath(QStringLiteral("copied.xml"));
    PlainSave(plain, doc.Text, false);
    double save = -1, write = -1, reference = -1, referenceSynced = -1, copy = -1;
    const auto keep = [](double &Best, double T) { Best = Best < 0 ? T : std::min(Best, T); };
    for (auto _ : State) {
        auto start = Clock::now();
        list->SaveToURL(URLOf(out), false, UTF8Encoding(), QStringLiteral("\n"));
        const double t = Seconds(start);
        State.SetIterationTime(t);
        keep(save, t);
        start = Clock::now();
        SaveUnguarded(*list, unguarded);
        keep(write, Seconds(start));
        start = Clock::now();
        PlainSave(plain, doc.Text, false);
        keep(reference, Seconds(start));
        start = Clock::now();
        PlainSave(plain, doc.Text, true);
        keep(referenceSynced, Seconds(start));
        start = Clock::now();
        if (benchdoc::RunProcessSeconds({"cp", doc.Path.toStdString(), copied.toStdString()}) >= 0) {
            SyncFile(copied.toStdString());
            keep(copy, Seconds(start));
        }
    }
    for (const QString &path : {out, unguarded}) {
        QFile saved(path);
        if (!saved.open(QIODevice::ReadOnly) || saved.readAll() != QByteArray::fromStdString(doc.Text)) {
            State.SkipWithError("the saved file differs from the loaded one");
            return;
        }
    }
    list->Clear();
    State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(doc.Text.size()));
    State.counters["x_ofstream"] = reference / save;
    State.counters["x_ofstream_synced"] = referenceSynced / save;
    State.counters["x_ofstream_write"] = reference / write;
    if (copy > 0)
        State.counters["x_cp_fsync"] = save / copy;
}
BENCHMARK(BM_TextSave)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FinalizeObjectCrusher();
    return 0;
}
