// One character typed into a markup document (the edit with its undo
// record), then undone and redone: at line 500,000 of a 1,000,000-line
// document against line 1 of a 1,000-line document, in the same run.
// Counters: ratio_type, ratio_undo, ratio_redo = large / small (goal: each
// <= 1.2, no work that grows with the document).
// BM_BookmarkStates: what an idle pass asks of the active document for the
// bookmark menu (Go to bookmark 1-9 and Clear bookmarks enabled?), with a
// bookmark at line 2 and a line typed into between passes, at line 500,000
// of a 1,000,000-line document against line 1 of a 1,000-line one; counter
// ratio = large / small (goal <= 1.2).
#include "Text/MarkupDocument_xT.h"
#include "Text/ObjectCrusher_y.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int cRounds = 2000;

Ref<TxMarkupDocument> Document(int Lines) {
    QString text;
    text.reserve(qsizetype(Lines) * 40);
    for (int i = 0; i < Lines; ++i)
        text += QStringLiteral("    <line number=\"%1\">some text</line>\n").arg(i);
    Ref<TxMarkupDocument> doc = New<TxMarkupDocument>();
    doc->LoadText__PARALLEL__(nullptr, false, text);
    return doc;
}

struct TyTimes {
    double Type = 0, Undo = 0, Redo = 0;
};

// Each round types one character, undoes it and redoes it, then undoes it
// again so the line keeps its length.
void Run(const Ref<TxMarkupDocument> &Doc, const Ref<IxMarkupSelection> &Selection, int32_t Line, TyTimes &Times) {
    const Ref<IxMarkupSnapshots> tape = Doc->getMarkupSnapshots();
    for (int i = 0; i < cRounds; ++i) {
        Selection->MoveTo(Doc->CreateMarkupPoint(5, Line), Doc->CreateMarkupPoint(5, Line));
        auto start = Clock::now();
        Selection->setText(QStringLiteral("x"));
        auto end = Clock::now();
        Times.Type += std::chrono::duration<double>(end - start).count();
        start = Clock::now();
        tape->Exec(TxEditDirection::edUndo);
        end = Clock::now();
        Times.Undo += std::chrono::duration<double>(end - start).count();
        start = Clock::now();
        tape->Exec(TxEditDirection::edRedo);
        end = Clock::now();
        Times.Redo += std::chrono::duration<double>(end - start).count();
        tape->Exec(TxEditDirection::edUndo);
    }
}

void BM_TypeUndoRedo(benchmark::State &State) {
    const Ref<TxMarkupDocument> large = Document(1000000);
    const Ref<TxMarkupDocument> small = Document(1000);
    const Ref<IxMarkupSelection> largeSelection = large->CreateMarkupSelection();
    const Ref<IxMarkupSelection> smallSelection = small->CreateMarkupSelection();
    // The cached totals of a freshly loaded text are computed once, on the
    // first edit; that is load work, not typing.
    TyTimes warm;
    Run(large, largeSelection, 500000, warm);
    Run(small, smallSelection, 1, warm);
    TyTimes l, s;
    for (auto _ : State) {
        TyTimes li, si;
        Run(large, largeSelection, 500000, li);
        Run(small, smallSelection, 1, si);
        l.Type += li.Type, l.Undo += li.Undo, l.Redo += li.Redo;
        s.Type += si.Type, s.Undo += si.Undo, s.Redo += si.Redo;
        State.SetIterationTime(li.Type + li.Undo + li.Redo + si.Type + si.Undo + si.Redo);
    }
    State.counters["ratio_type"] = l.Type / s.Type;
    State.counters["ratio_undo"] = l.Undo / s.Undo;
    State.counters["ratio_redo"] = l.Redo / s.Redo;
    State.counters["us_type_large"] = 1e6 * l.Type / double(cRounds * State.iterations());
}

// One idle pass's questions after one key: the answers must not cost more
// for a longer document.
double BookmarkPasses(const Ref<TxMarkupDocument> &Doc, const Ref<IxMarkupSelection> &Selection, int32_t Line) {
    constexpr int cPasses = 200;
    double seconds = 0;
    int enabled = 0;
    for (int i = 0; i < cPasses; ++i) {
        // Types x, then takes it away again.
        Selection->MoveTo(Doc->CreateMarkupPoint(5, Line), Doc->CreateMarkupPoint(i % 2 == 0 ? 5 : 6, Line));
        Selection->setText(i % 2 == 0 ? QStringLiteral("x") : QString());
        const auto start = Clock::now();
        for (int32_t n = 1; n <= 9; ++n)
            enabled += Selection->CanGoToBookmark(n) ? 1 : 0;
        enabled += Selection->CanClearAllBookmarks() ? 1 : 0;
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    benchmark::DoNotOptimize(enabled);
    return seconds;
}

void BM_BookmarkStates(benchmark::State &State) {
    const Ref<TxMarkupDocument> large = Document(1000000);
    const Ref<TxMarkupDocument> small = Document(1000);
    const Ref<IxMarkupSelection> largeSelection = large->CreateMarkupSelection(1, 2, 1, 2);
    const Ref<IxMarkupSelection> smallSelection = small->CreateMarkupSelection(1, 2, 1, 2);
    largeSelection->CreateBookmark(1);
    smallSelection->CreateBookmark(1);
    double l = 0, s = 0;
    for (auto _ : State) {
        const double li = BookmarkPasses(large, largeSelection, 500000);
        const double si = BookmarkPasses(small, smallSelection, 1);
        l += li, s += si;
        State.SetIterationTime(li + si);
    }
    State.counters["ratio"] = l / s;
    State.counters["us_pass_large"] = 1e6 * l / (200.0 * double(State.iterations()));
    State.counters["us_pass_small"] = 1e6 * s / (200.0 * double(State.iterations()));
}

} // namespace

BENCHMARK(BM_TypeUndoRedo)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookmarkStates)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FinalizeObjectCrusher();
    return 0;
}
