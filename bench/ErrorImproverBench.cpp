// The error improver table against its own baseline, in the same run:
// improving 100 errors at line 900,000 of a 1,000,000-line document against
// the same 100 errors at line 10 of a 1,000-line one (goal: at most 1.2; no
// work may grow with the document).
#include "BenchDocument.h"
#include "IO/Encoding_y.h"
#include "IO/MemoryStreams_y.h"
#include "Text/TextList_xT.h"
#include "XML/Filetype_y.h"
#include "XML/XMLFootprint_y.h"
#include "XML/XMLParser_xT.h"
#include "XMLProcessor/XMLErrImprovers_y.h"
#include "XMLProcessor/XMLErr_y.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

std::map<std::string, double> Ratios;

// The editor's line records of a document of Lines lines, with the
// tokenizer's state at the start of each as the editor keeps it.
Ref<TxTextList> DocumentLines(int Lines) {
    const Ref<TxTextList> list = New<TxTextList>();
    list->InsertAtEnd(QStringLiteral("<doc xmlns:x=\"urn:x\">"));
    for (int i = 2; i < Lines; ++i)
        list->InsertAtEnd(QStringLiteral("  <item id=\"i%1\" x:kind=\"plain\">text &amp; more</item>").arg(i));
    list->InsertAtEnd(QStringLiteral("</doc>"));
    const Ref<TxXMLParser> parser = New<TxXMLParser>();
    Int64 g = XMLParserStackGDocument, s = XMLParserStackSDocument;
    int32_t delta = 0, deltaMin = 0, deltaMax = 0;
    for (Int64 i = 1; i <= list->getCount(); ++i) {
        const PxItem item = list->getItems(i);
        item->setStacks(g, s);
        parser->ScanUntilEOL(TyLineUnits(item->TextUTF16).P, i == list->getCount(), delta, deltaMin, deltaMax, g, s);
    }
    return list;
}

Ref<IyFiletype> XMLFiletype() {
    const Ref<IyURL> url = New<CyURL>(QStringLiteral("file:///tmp/bench.xml"));
    return New<CyFiletype>(url, true, TyFiletypeID::idXML, TyFiletypeIDNamespace::idnXMLFile,
                           TyFiletypeIDSchema::idsXMLFileWithoutSchema, false, New<CyUTF8Encoding>(), true, 3,
                           New<CyXMLFootprint>(url, true, New<CyStringBufferedInputStream>(QStringLiteral("<doc/>")),
                                               TyFiletypeDetectorOptionsType{}, TyXMLFootprintOptionsType::foFull));
}

// 100 errors on Line, of the kinds validators report most: element names,
// attribute names and values, characters, references, keys without an
// improver and keys the table does not know.
std::vector<Ref<IyXMLErr>> ErrorsOnLine(int32_t Line) {
    const struct {
        const char *ReasonID;
        int32_t Linepos;
        std::vector<const char *> Parameters;
    } kinds[] = {
        {"cvc-complex-type.2.4.a", 30, {}},
        {"cvc-attribute.3", 9, {"i1", "id", "item", "ID"}},
        {"cvc-complex-type.3.2.2", 20, {"item", "x:kind"}},
        {"ETagRequired", 40, {}},
        {"InvalidCharInContent", 35, {}},
        {"EntityNotDeclared", 45, {}},
        {"0xC00CE003", 12, {}},
        {"no-such-key", 12, {}},
        {"0xC00C074F", -1, {}},
        {"XTSE0010", 5, {"id"}},
    };
    std::vector<Ref<IyXMLErr>> errors;
    for (int i = 0; i < 100; ++i) {
        const auto &k = kinds[i % std::size(kinds)];
        const Ref<IyFastStringList> parameters = New<CyFastStringList>();
        for (const char *p : k.Parameters)
            parameters->InsertAtEnd(QString::fromLatin1(p));
        errors.push_back(New<CyXMLErr>(nullptr,
                                       New<CyXMLLocation>(QStringLiteral("file:///tmp/bench.xml"), Line, k.Linepos, -1,
                                                          -1, -1, nullptr, QStringLiteral("/doc/item[1]")),
                                       QStringLiteral("Wrong."), QString(), QString::fromLatin1(k.ReasonID), parameters,
                                       TyXMLErrSeverity::errError));
    }
    return errors;
}

// Seconds for improving every error once, best of Runs.
double ImproveSeconds(const Ref<IyFiletype> &Filetype, const Ref<TxTextList> &Lines,
                      const std::vector<Ref<IyXMLErr>> &Errors, int Runs) {
    const Ref<IyXMLErrImprovers> table = XMLErrImprovers();
    const Ref<IxTextItems> items = Lines->getTextItems();
    int64_t moved = 0;
    const double seconds = benchdoc::BestSeconds(Runs, [&] {
        for (const Ref<IyXMLErr> &e : Errors)
            moved += table->Improve(Filetype, items, e).get() != e.get();
    });
    benchmark::DoNotOptimize(moved);
    return seconds;
}

void BM_ImproveLateInABigDocumentAndEarlyInASmallOne(benchmark::State &State) {
    const Ref<IyFiletype> filetype = XMLFiletype();
    const Ref<TxTextList> big = DocumentLines(1000000);
    const Ref<TxTextList> small = DocumentLines(1000);
    const auto late = ErrorsOnLine(900000);
    const auto early = ErrorsOnLine(10);
    // The table is made on first use; and the errors are really moved, at
    // both places alike.
    const auto moved = [&](const Ref<TxTextList> &Lines, const std::vector<Ref<IyXMLErr>> &Errors) {
        int n = 0;
        for (const Ref<IyXMLErr> &e : Errors)
            n += XMLErrImprovers()->Improve(filetype, Lines->getTextItems(), e).get() != e.get();
        return n;
    };
    const int movedEarly = moved(small, early);
    if (movedEarly == 0 || moved(big, late) != movedEarly)
        std::abort();
    double lateSeconds = 0, earlySeconds = 0;
    for (auto _ : State) {
        lateSeconds = ImproveSeconds(filetype, big, late, 20);
        earlySeconds = ImproveSeconds(filetype, small, early, 20);
        State.SetIterationTime(lateSeconds);
    }
    State.counters["us_100_errors_line_900000"] = 1e6 * lateSeconds;
    State.counters["us_100_errors_line_10"] = 1e6 * earlySeconds;
    State.counters["ratio"] = lateSeconds / earlySeconds;
    State.counters["errors_moved"] = movedEarly;
    Ratios["100 errors improved at line 900,000 of 1,000,000 / at line 10 of 1,000 (goal: at most 1.2)"] = lateSeconds /
                                                                                                           earlySeconds;
}
BENCHMARK(BM_ImproveLateInABigDocumentAndEarlyInASmallOne)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3)
    ->UseManualTime();

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto &[name, ratio] : Ratios)
        std::printf("%s: %.2f\n", name.c_str(), ratio);
    benchmark::Shutdown();
    return 0;
}
