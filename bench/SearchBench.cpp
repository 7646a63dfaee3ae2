// Speed of find and replace over the ~100 MB bench document held as UTF-16.
// Each engine is measured against a reference run in the same process over
// the same buffer; the ratio is the counter:
// - x_jit_match: regular-expression find-all of a word against a bare
//   pcre2_jit_match loop (goal >= 0.8);
// - x_time_of_substitute: regular-expression replace-all, time relative to
//   pcre2_substitute with PCRE2_SUBSTITUTE_GLOBAL (goal <= 2);
// - x_boyer_moore_horspool: plain-text find-all against
//   std::boyer_moore_horspool_searcher (goal >= 0.5);
// - x_time_of_replacer: the editor engine's regular-expression Replace All
//   (whole text out of the line records, replaced, loaded back as lines and
//   put into the editor), time relative to the replacer alone on the same
//   text (goal <= 1.5). The editor here holds a text list, not a markup
//   document.
#include "BenchDocument.h"
#include "Text/EditorReplacer_xT.h"
#include "Text/RegExprReplacer_y.h"
#include "Text/RegExprSearcher_y.h"
#include "Text/TextList_xT.h"
#include "Text/TextSearcher_y.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

// Each benchmark here times a project engine and a reference over the same UTF-16 text, and puts
// the quotient in a counter. The text is built once per process and never changed, and both sides
// search for this word and write the same replacement. Three of the references are the best of
// three runs kept in function statics, with the match count or result length noted as a side
// effect for checking the engine. The editor benchmark instead runs its reference next to the
// engine in each iteration.
const QString Word = QStringLiteral("highlight");
const QString ReplaceWith = QStringLiteral("marked");

const std::u16string &Text() {
    // Built by the first caller and kept until the process ends, so the pointers and offsets taken
    // from it stay valid across benchmarks. When that first call falls inside a timed reference
    // run, the run also pays for building the document; taking the minimum in Best drops it.
    static const std::u16string text = [] {
        const std::string utf8 = benchdoc::Document(100L * 1000 * 1000);
        return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toStdU16String();
    }();
    return text;
}

double Seconds(const std::function<void()> &Run) {
    const auto start = std::chrono::steady_clock::now();
    Run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best of three runs of a reference, measured once per process.
double Best(const std::function<void()> &Run) {
    // Larger than any real time, so the first run always replaces it.
    double best = 1e300;
    for (int i = 0; i < 3; ++i)
        best = std::min(best, Seconds(Run));
    return best;
}

// The caller frees the returned code. The pattern is compiled without PCRE2_UTF, so matching works
// on plain 16-bit units.
pcre2_code *Compile(const QString &Pattern) {
    pcre2_compile_context *context = pcre2_compile_context_create(nullptr);
    pcre2_set_bsr(context, PCRE2_BSR_ANYCRLF);
    pcre2_set_newline(context, PCRE2_NEWLINE_ANYCRLF);
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code *code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(Pattern.utf16()), PCRE2_SIZE(Pattern.size()),
                                     PCRE2_MULTILINE | PCRE2_UCP, &error, &errorOffset, context);
    // The compiled code carries the newline and \R settings with it, so the context is not needed
    // after compiling.
    pcre2_compile_context_free(context);
    // pcre2_jit_match runs only code that has been through this step, and pcre2_substitute uses
    // the machine code by itself when it is there.
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    return code;
}

long JitMatchCount() {
    pcre2_code *code = Compile(Word);
    pcre2_match_data *data = pcre2_match_data_create_from_pattern(code, nullptr);
    const std::u16string &t = Text();
    const auto subject = reinterpret_cast<PCRE2_SPTR>(t.data());
    long n = 0;
    PCRE2_SIZE offset = 0;
    // The result is positive on a match and negative when there is none, which ends the loop.
    while (pcre2_jit_match(code, subject, t.size(), offset, 0, data, nullptr) > 0) {
        // Element 1 of the output vector is the end of the whole match: a hit on the nine-letter
        // word at 100 moves the offset to 109. The word is never empty, so each round advances.
        offset = pcre2_get_ovector_pointer(data)[1];
        ++n;
    }
    pcre2_match_data_free(data);
    pcre2_code_free(code);
    return n;
}

// Counts matches that do not overlap, as the reference loops do. The searcher returns the start in
// mo and the length in mc, and the next search begins at their sum. A match of length zero would
// keep the offset in place, so this suits only searches for non-empty text.
long FindAll(IySearcher &Searcher) {
    const std::u16string &t = Text();
    const Int64 count = Int64(t.size());
    long n = 0;
    Int64 offset = 0, mo = -1, mc = -1;
    while (Searcher.SearchForward(t.data(), count, offset, count, mo, mc)) {
        offset = mo + mc;
        ++n;
    }
    return n;
}

// Times find-all with Searcher against its reference time, checking that it
// finds Expected matches; the ratio goes under Counter.
void TimeFindAll(benchmark::State &State, IySearcher &Searcher, long Expected, double Reference, const char *Counter) {
    double total = 0;
    for (auto _ : State) {
        long n = 0;
        const double s = Seconds([&] { n = FindAll(Searcher); });
        if (n != Expected)
            State.SkipWithError("match counts differ");
        State.SetIterationTime(s);
        total += s;
    }
    State.counters["matches"] = double(Expected);
    // This is a speed ratio, so higher is better: a reference of 0.08 s against 0.5 s over 5
    // iterations (0.1 s each) gives 0.8.
    State.counters[Counter] = Reference / (total / double(State.iterations()));
}

void BM_RegExpr_FindAll(benchmark::State &State) {
    static long expected = 0;
    // Initialising this static also fills expected, so it must come before expected is read. Later
    // calls in the same process reuse both.
    static const double reference = Best([] { expected = JitMatchCount(); });
    const Ref<CyRegExprSearcher> searcher = New<CyRegExprSearcher>(Word, true, QStringLiteral("\n"));
    TimeFindAll(State, *searcher, expected, reference, "x_jit_match");
}
BENCHMARK(BM_RegExpr_FindAll)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_RegExpr_ReplaceAll(benchmark::State &State) {
    const std::u16string &t = Text();
    static Int64 expected = 0;
    static const double reference = Best([&] {
        pcre2_code *code = Compile(Word);
        // The replacement is shorter than the word, so the result cannot outgrow the input and the
        // extra half is ample room.
        std::vector<PCRE2_UCHAR> out(t.size() + t.size() / 2 + 16);
        PCRE2_SIZE outCount = out.size();
        pcre2_substitute(code, reinterpret_cast<PCRE2_SPTR>(t.data()), t.size(), 0, PCRE2_SUBSTITUTE_GLOBAL, nullptr,
                         nullptr, reinterpret_cast<PCRE2_SPTR>(ReplaceWith.utf16()), PCRE2_SIZE(ReplaceWith.size()),
                         out.data(), &outCount);
        // On input outCount is the buffer's capacity; on success it becomes the result's length in
        // UTF-16 units, without the closing zero.
        expected = Int64(outCount);
        pcre2_code_free(code);
    });
    double total = 0;
    for (auto _ : State) {
        // Declared outside the timed part, so that checking and releasing the result are not
        // timed.
        Ref<IyFIFO> fifo;
        const double s = Seconds([&] {
            const Ref<CyRegExprReplacer> replacer = New<CyRegExprReplacer>(Word, ReplaceWith, true,
                                                                           QStringLiteral("\n"));
            TyArrayOfInt64 markers{0, Int64(t.size())};
            Int64 count = 0;
            replacer->Replace(t.data(), Int64(t.size()), 0, Int64(t.size()), fifo, markers, count);
        });
        // The FIFO counts bytes, two for each UTF-16 unit, hence the halving before the lengths
        // are compared.
        if (!fifo || fifo->getReaderCount() / 2 != expected)
            State.SkipWithError("results differ");
        State.SetIterationTime(s);
        total += s;
    }
    // A time ratio, the inverse of the find-all counters: 0.2 s per iteration against 0.1 s gives
    // 2, and lower is better.
    State.counters["x_time_of_substitute"] = (total / double(State.iterations())) / reference;
}
BENCHMARK(BM_RegExpr_ReplaceAll)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_Text_FindAll(benchmark::State &State) {
    const std::u16string &t = Text();
    static long expected = 0;
    static const double reference = Best([&] {
        const std::u16string word = Word.toStdU16String();
        // The searcher keeps iterators into word, so word has to outlive it.
        const std::boyer_moore_horspool_searcher searcher(word.begin(), word.end());
        long n = 0;
        for (auto it = t.begin();;) {
            it = std::search(it, t.end(), searcher);
            if (it == t.end())
                break;
            it += std::ptrdiff_t(word.size());
            ++n;
        }
        expected = n;
    });
    const Ref<CyTextSearcher> searcher = New<CyTextSearcher>(Word, true, QStringLiteral("\n"), false);
    TimeFindAll(State, *searcher, expected, reference, "x_boyer_moore_horspool");
}
BENCHMARK(BM_Text_FindAll)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// An editor that is just its lines and a caret at the start.
class TxBenchEditor : public TxObject, public virtual IxEditor {
public:
    TxBenchEditor() : _TextList(New<TxTextList>()) {}
    void Load() {
        const std::u16string &t = Text();
        const Ref<IyFIFO> fifo = New<CyFIFO>();
        // The length is in bytes: 1,000 UTF-16 units are written as 2,000.
        fifo->Write(t.data(), Int64(t.size()) * 2);
        QString nl;
        _TextList->LoadFromFIFODecoded__NOT_PARALLEL__OBSOLETE__(fifo, nl);
    }
    Ref<IxTextListRD> getTextList() override { return _TextList; }
    QString getNL() override { return QStringLiteral("\n"); }
    Ref<IyFIFO> CreateFIFO() override { return _TextList->getFIFOUTF16LE(false, getNL(), 1, _TextList->getCount()); }
    int32_t getLineMin() override { return 1; }
    int32_t getLineposMin() override { return 1; }
    int32_t getLineMax() override { return 1; }
    int32_t getLineposMax() override { return 1; }
    int32_t getLine1() override { return 1; }
    int32_t getLinepos1() override { return 1; }
    int32_t getLine2() override { return 1; }
    int32_t getLinepos2() override { return 1; }
    bool Select11(int32_t, int32_t, int32_t, int32_t) override { return true; }
    void ReplaceSelection(const QString &, bool) override {}
    void BeginBlockUpdate(TxEditorBlockUpdates, const QString &) override {}
    void EndBlockUpdate(TxEditorBlockUpdates) override {}
    Ref<IyLineRow> getFirstFullyVisibleLineRow() override { return nullptr; }
    void setFirstFullyVisibleLineRow(const Ref<IyLineRow> &) override {}
    void MoveSelectionToWithScroll(int32_t, int32_t, int32_t, int32_t, int32_t) override {}
    // Lines count from 1, so this range covers the whole list and the new text takes the place of
    // all the old.
    void SetDocumentText(const Ref<IxTextListRD> &TextList) override {
        _TextList->Replace(1, _TextList->getCount(), TextList);
    }

private:
    Ref<TxTextList> _TextList;
};

void BM_Editor_ReplaceAll(benchmark::State &State) {
    const Ref<TxBenchEditor> editor = New<TxBenchEditor>();
    const std::u16string &t = Text();
    double engine = 0, alone = 0;
    for (auto _ : State) {
        // Puts the original text back before the clock starts; after a replacement the lines no
        // longer hold the word.
        editor->Load();
        const Ref<TxEditorReplacer> replacer = New<TxEditorReplacer>(editor.get());
        Int64 count = 0;
        const double s = Seconds([&] {
            replacer->ReplaceAll(Word, ReplaceWith,
                                 {TxEuroReplacerOption::eurRegExpr, TxEuroReplacerOption::eurCaseSensitive}, count);
        });
        if (count == 0)
            State.SkipWithError("nothing replaced");
        State.SetIterationTime(s);
        engine += s;
        // Run in the same iteration as the engine, so both sums cover equally many runs and divide
        // directly. It overwrites count, which is why the engine's count is checked first. This
        // time goes only into the counter, not into the reported iteration time.
        alone += Seconds([&] {
            Ref<IyFIFO> fifo;
            TyArrayOfInt64 markers{0, 0};
            New<CyRegExprReplacer>(Word, ReplaceWith, true, QStringLiteral("\n"))
                ->Replace(t.data(), Int64(t.size()), 0, Int64(t.size()), fifo, markers, count);
        });
    }
    State.counters["x_time_of_replacer"] = engine / alone;
}
BENCHMARK(BM_Editor_ReplaceAll)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
