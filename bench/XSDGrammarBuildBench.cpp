// Speed of the XML Schema converter: the DocBook 5.0 XML Schema turned into
// a grammar (loaded, prepared, compiled with what it imports, walked and
// stored in memory) against what `xmllint --noout --schema docbook.xsd
// one.xml` does in libxml2 (compile the schema, validate a one-element
// document), in the same run. Counter x_xmllint_schema: ours divided by
// libxml2's (goal: at most 4).
#include "IO/Blob_y.h"
#include "XML/Redirector_y.h"
#include "XMLSyntax/XSD2Syntax_xT.h"

#include <benchmark/benchmark.h>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const char *const cDocBook = "/usr/share/xml/docbook/schema/xsd/5.0/docbook.xsd";

double Seconds(Clock::time_point Start) { return std::chrono::duration<double>(Clock::now() - Start).count(); }

double Median(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

void Ignore(void *, const char *, ...) {}

// What xmllint --schema does before and for its one document.
bool Libxml2CompileAndValidate() {
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(cDocBook);
    xmlSchemaSetParserErrors(parser, Ignore, Ignore, nullptr);
    xmlSchemaPtr schema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    if (!schema)
        return false;
    xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidErrors(validator, Ignore, Ignore, nullptr);
    xmlDocPtr one = xmlReadMemory("<one/>", 6, "one.xml", nullptr, 0);
    xmlSchemaValidateDoc(validator, one);
    xmlFreeDoc(one);
    xmlSchemaFreeValidCtxt(validator);
    xmlSchemaFree(schema);
    return true;
}

bool Convert() {
    Ref<IyXMLError> error;
    return New<TxXSD2Syntax>()->TranslateURL(QStringLiteral("22.0"),
                                             QStringLiteral("file://") + QString::fromLatin1(cDocBook),
                                             New<CyBlobByMemory>(), nullptr, error);
}

// Alternating runs, medians of each: the machine is shared.
void BM_DocBookSchemaAgainstXmllint(benchmark::State &State) {
    InstallRedirectorAsMSXMLURLOpener();
    std::vector<double> ours, theirs;
    for (auto _ : State) {
        Clock::time_point start = Clock::now();
        if (!Convert())
            State.SkipWithError("the DocBook schema gave no grammar");
        ours.push_back(Seconds(start));
        start = Clock::now();
        if (!Libxml2CompileAndValidate())
            State.SkipWithError("libxml2 did not compile the DocBook schema");
        theirs.push_back(Seconds(start));
    }
    UninstallRedirectorAsMSXMLURLOpener();
    State.counters["x_xmllint_schema"] = Median(ours) / Median(theirs);
}
BENCHMARK(BM_DocBookSchemaAgainstXmllint)->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace

BENCHMARK_MAIN();
