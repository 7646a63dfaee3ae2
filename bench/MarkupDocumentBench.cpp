// One character typed into a markup document (the edit with its undo
// record), then undone and redone: at line 500,000 of a 1,000,000-line
// document against line 1 of a 1,000-line document, in the same run.
// Counters: ratio_type, ratio_undo, ratio_redo = large / small (goal: each
// <= 1.2, no work that grows with the document).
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

} // namespace

BENCHMARK(BM_TypeUndoRedo)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FinalizeObjectCrusher();
    return 0;
}
