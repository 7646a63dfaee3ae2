// Speed of the MSXML processors on a 20 MB document of the shared generator,
// each goal a ratio against a reference timed in the same run (best of three
// runs of each):
//
// - DTD validation through CyMS6XMLProcessor against `xmllint --noout
//   --dtdvalid`. Counter x_dtd; goal at most 1.2.
// - XSD validation against `xmllint --noout --schema`. Counter x_xsd; goal
//   at most 1.2.
// - An XSLT 1.0 transformation (parse, compile, run) against libxslt's
//   xsltApplyStylesheet on the same files. Counter x_xslt; goal at most 1.2.
// - `//x[@a]` on a loaded tree against xmlXPathEvalExpression on libxml2's
//   tree of the same file. Counter x_xpath; goal at most 1.2.
#include "BenchCatalogGrammars.h"
#include "BenchDocument.h"

#include "XML/XMLSchemas_y.h"
#include "XMLProcessor/MS6XMLProcessor_y.h"
#include "XMLProcessor/MS6XPathProcessor_y.h"
#include "XMLProcessor/MS6XSLTProcessor_y.h"
#include "XMLProcessor/MSXMLDOM_y.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxslt/transform.h>
#include <libxslt/xsltutils.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// The paths point into Dir, whose destructor deletes the directory, so they hold only while this
// object lives.
struct TyFiles {
    QTemporaryDir Dir;
    QString Plain, WithDTD, DTD, XSD, XSL;
};

// Built on the first call, by whichever benchmark runs first, and then shared, so the 20 MB text
// is generated and written once per process. Each benchmark calls this before its loop, which
// keeps that work out of the measured times.
TyFiles &Files() {
    static std::unique_ptr<TyFiles> files = [] {
        auto f = std::make_unique<TyFiles>();
        const std::string text = benchdoc::Document(20L * 1000 * 1000);
        f->Plain = benchdoc::WriteFile(f->Dir, "catalog.xml", text);
        std::string withDTD = text;
        // An XML declaration may stand only at the very start of a document, so the DOCTYPE goes
        // in after the first line break. Without a line break, find gives npos, npos + 1 wraps to
        // 0, and the DOCTYPE lands at the front.
        withDTD.insert(withDTD.find('\n') + 1, "<!DOCTYPE catalog SYSTEM \"catalog.dtd\">\n");
        f->WithDTD = benchdoc::WriteFile(f->Dir, "catalog-dtd.xml", withDTD);
        const benchdoc::TyCatalogGrammarFiles grammars = benchdoc::WriteCatalogGrammars(f->Dir);
        f->DTD = grammars.DTD;
        f->XSD = grammars.XSD;
        f->XSL = grammars.XSL;
        return f;
    }();
    return *files;
}

Ref<IyXMLInputData> Input(const QString &Path) {
    return New<CyXMLInputDataFromURL>(New<CyURL>(QLatin1String("file://") + Path));
}

// Ours becomes the iteration's time, which UseManualTime requires in each pass of the loop. 3.0 s
// against 2.5 s gives 1.20, just within the goal. A reference of zero or less gives -1, which no
// real ratio can be.
void Report(benchmark::State &State, const char *Counter, const char *What, double Ours, double Reference) {
    State.SetIterationTime(Ours);
    State.counters[Counter] = Reference > 0 ? Ours / Reference : -1;
    std::printf("%s (goal: at most 1.2): %.2f\n", What, Reference > 0 ? Ours / Reference : -1.0);
}

} // namespace

static void BM_DTDValidation(benchmark::State &State) {
    TyFiles &f = Files();
    const Ref<CyMS6XMLProcessor> p = New<CyMS6XMLProcessor>();
    for (auto _ : State) {
        bool valid = false;
        const double ours = benchdoc::BestSeconds(3, [&] {
            Ref<IyXMLErrs> errs;
            valid = p->ValidateXMLDocumentAgainstDTD(Input(f.WithDTD), errs);
        });
        // A failed validation is only printed and the ratio is still reported, so a figure counts
        // only if this message is absent.
        if (!valid)
            std::fprintf(stderr, "the DTD document is not valid\n");
        // xmllint gets the DTD on its command line and therefore reads the file without a DOCTYPE.
        // Its time includes starting the process.
        const double xmllint = benchdoc::BestProcessSeconds(
            {"xmllint", "--noout", "--dtdvalid", f.DTD.toStdString(), f.Plain.toStdString()});
        Report(State, "x_dtd", "DTD validation / xmllint --dtdvalid", ours, xmllint);
    }
}
// One iteration is enough because the body already takes the best of three. Manual time keeps the
// reference runs out of the reported time.
BENCHMARK(BM_DTDValidation)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

static void BM_XSDValidation(benchmark::State &State) {
    TyFiles &f = Files();
    const Ref<CyMS6XMLProcessor> p = New<CyMS6XMLProcessor>();
    const Ref<IyXMLSchemas> schemas = New<CyXMLSchemas>();
    // Registered once before the loop, so the three timed runs share one schema set.
    schemas->setSchemaURLByNamespaceURI(QStringLiteral("urn:example:catalog"), QLatin1String("file://") + f.XSD);
    for (auto _ : State) {
        bool valid = false;
        const double ours = benchdoc::BestSeconds(3, [&] {
            Ref<IyXMLErrs> errs;
            valid = p->ValidateXMLDocumentAgainstXMLSchemas(Input(f.Plain), schemas, QString(), errs);
        });
        if (!valid)
            std::fprintf(stderr, "the XSD document is not valid\n");
        const double xmllint = benchdoc::BestProcessSeconds(
            {"xmllint", "--noout", "--schema", f.XSD.toStdString(), f.Plain.toStdString()});
        Report(State, "x_xsd", "XSD validation / xmllint --schema", ours, xmllint);
    }
}
BENCHMARK(BM_XSDValidation)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

static void BM_XSLTTransformation(benchmark::State &State) {
    TyFiles &f = Files();
    InitializeMSXMLDOM();
    const Ref<CyMS6XSLTProcessor> p = New<CyMS6XSLTProcessor>();
    // The lambda below uses pointers into these arrays, so they are named locals that outlive it.
    // Converting here also keeps the conversion untimed.
    const QByteArray source = f.Plain.toUtf8(), stylesheet = f.XSL.toUtf8();
    for (auto _ : State) {
        bool done = false;
        const double ours = benchdoc::BestSeconds(3, [&] {
            Ref<IyXMLErrs> errs, messages;
            done = p->TransformFromXMLInputData(Input(f.XSL), nullptr, Input(f.Plain), New<CyOutputStreamNIL>(),
                                                nullptr, false, errs, messages);
        });
        if (!done)
            std::fprintf(stderr, "the transformation failed\n");
        // The reference covers the whole path too: parse the stylesheet, parse the document,
        // transform, and serialize the result to memory.
        const double libxslt = benchdoc::BestSeconds(3, [&] {
            xsltStylesheetPtr style = xsltParseStylesheetFile(
                reinterpret_cast<const xmlChar *>(stylesheet.constData()));
            xmlDocPtr doc = xmlReadFile(source.constData(), nullptr, 0);
            xmlDocPtr result = xsltApplyStylesheet(style, doc, nullptr);
            xmlChar *text = nullptr;
            int length = 0;
            xsltSaveResultToString(&text, &length, result, style);
            benchmark::DoNotOptimize(length);
            xmlFree(text);
            xmlFreeDoc(result);
            xmlFreeDoc(doc);
            // The stylesheet owns the document it was parsed from, so this frees both.
            xsltFreeStylesheet(style);
        });
        Report(State, "x_xslt", "XSLT transformation / xsltApplyStylesheet", ours, libxslt);
    }
    FinalizeMSXMLDOM();
}
BENCHMARK(BM_XSLTTransformation)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

static void BM_XPathSelection(benchmark::State &State) {
    TyFiles &f = Files();
    InitializeMSXMLDOM();
    const Ref<CyMS6XPathProcessor> p = New<CyMS6XPathProcessor>();
    Ref<IyXMLErrs> errs;
    // Both trees are loaded once, before the loop, so only the selection is timed.
    const Ref<IyDOMDocument> tree = p->OpenXOMProcessor()->OpenXMLDOMDocument(Input(f.Plain), errs);
    xmlDocPtr doc = xmlReadFile(f.Plain.toUtf8().constData(), nullptr, XML_PARSE_NOBLANKS);
    const QString expression = QStringLiteral("//x[@a]");
    for (auto _ : State) {
        const double ours = benchdoc::BestSeconds(3, [&] {
            Ref<IyXMLErr> err;
            const Ref<IXMLDOMXPathList> list = p->EvaluateFromXMLInputTree(expression, tree, nullptr, err);
            // A null list counts as -1, so a failed evaluation does not crash here.
            benchmark::DoNotOptimize(list ? list->getLength() : -1);
        });
        const double libxml2 = benchdoc::BestSeconds(3, [&] {
            // The context is made and the expression compiled anew in each run, and both count
            // towards the reference.
            xmlXPathContextPtr context = xmlXPathNewContext(doc);
            xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar *>("//x[@a]"), context);
            benchmark::DoNotOptimize(result);
            // This frees the node set but not its nodes, which belong to doc and serve the next
            // run.
            xmlXPathFreeObject(result);
            xmlXPathFreeContext(context);
        });
        Report(State, "x_xpath", "//x[@a] / xmlXPathEvalExpression", ours, libxml2);
    }
    xmlFreeDoc(doc);
    FinalizeMSXMLDOM();
}
BENCHMARK(BM_XPathSelection)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

BENCHMARK_MAIN();
