// Speed of the grammar builders, each against libxml2's command-line tool
// doing the nearest work on the same schema, alternating in one run.
//
// - The DocBook 4.5 DTD (Debian's docbook-xml) translated into a grammar
//   against `xmllint --noout --dtdvalid` of a ten-element document with that
//   DTD. Counter x_xmllint_dtdvalid: ours divided by xmllint's (goal: at
//   most 3).
// - The DocBook 5.0 XML Schema turned into a grammar (loaded, prepared,
//   compiled with what it imports, walked and stored in memory) against what
//   `xmllint --noout --schema docbook.xsd one.xml` does in libxml2 (compile the
//   schema, validate a one-element document). Counter x_xmllint_schema: ours
//   divided by libxml2's (goal: at most 4).
#include "IO/Blob_y.h"
#include "XML/Redirector_y.h"
#include "XMLSyntax/DTD2Syntax_xT.h"
#include "XMLSyntax/XMLSyntax_xT.h"
#include "XMLSyntax/XSD2Syntax_xT.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point Start) { return std::chrono::duration<double>(Clock::now() - Start).count(); }

double Median(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

const QString cDocBookDTD = QStringLiteral("/usr/share/xml/docbook/schema/dtd/4.5/docbookx.dtd");

// The shell's quoting of one argument.
QByteArray Quoted(const QString &Argument) {
    QByteArray r = Argument.toLocal8Bit();
    r.replace('\'', "'\\''");
    return '\'' + r + '\'';
}

// The machine is shared: medians of alternating runs keep a busy moment from
// deciding the ratio.
void BM_DocBookDTDAgainstXmllintDtdvalid(benchmark::State &State) {
    if (!QFile::exists(cDocBookDTD)) {
        State.SkipWithError("docbook-xml is not installed");
        return;
    }
    QTemporaryDir dir;
    const QString document = dir.filePath(QStringLiteral("ten.xml"));
    QFile file(document);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(
            "<article><title>T</title><section><title>S</title><para>P <emphasis>e</emphasis></para>"
            "<itemizedlist><listitem><para>I</para></listitem></itemizedlist><para>Q</para></section></article>") < 0) {
        State.SkipWithError("the document cannot be written");
        return;
    }
    file.close();
    const QByteArray xmllint = "xmllint --noout --dtdvalid " + Quoted(cDocBookDTD) + ' ' + Quoted(document);
    const QString url = QUrl::fromLocalFile(cDocBookDTD).toString();
    std::vector<double> ours, theirs;
    for (auto _ : State) {
        Clock::time_point start = Clock::now();
        Ref<IyBlob> blob = New<CyBlobByMemory>();
        Ref<IyXMLError> error;
        const bool built = New<TxDTD2Syntax>()->TranslateURL(GetXMLSyntaxVersion(), url, true, blob, nullptr, error);
        ours.push_back(Seconds(start));
        if (!built) {
            State.SkipWithError(error->getLongDisplayMessage().toStdString().c_str());
            return;
        }
        start = Clock::now();
        const int status = std::system(xmllint.constData());
        theirs.push_back(Seconds(start));
        if (status != 0) {
            State.SkipWithError("xmllint failed");
            return;
        }
    }
    State.counters["x_xmllint_dtdvalid"] = Median(ours) / Median(theirs);
}
BENCHMARK(BM_DocBookDTDAgainstXmllintDtdvalid)->Unit(benchmark::kMillisecond)->Iterations(7);

const char *const cDocBookSchema = "/usr/share/xml/docbook/schema/xsd/5.0/docbook.xsd";

void Ignore(void *, const char *, ...) {}

// What xmllint --schema does before and for its one document.
bool Libxml2CompileAndValidate() {
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(cDocBookSchema);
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
                                             QStringLiteral("file://") + QString::fromLatin1(cDocBookSchema),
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

} // namespace

BENCHMARK_MAIN();
