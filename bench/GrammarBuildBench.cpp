// Speed of the grammar builders, each against libxml2's command-line tool
// doing the nearest work on the same schema, alternating in one run.
//
// - The DocBook 4.5 DTD (Debian's docbook-xml) translated into a grammar
//   against `xmllint --noout --dtdvalid` of a ten-element document with that
//   DTD. Counter x_xmllint_dtdvalid: ours divided by xmllint's (goal: at
//   most 3).
#include "XMLSyntax/DTD2Syntax_xT.h"
#include "XMLSyntax/XMLSyntax_xT.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>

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
        file.write("<article><title>T</title><section><title>S</title><para>P <emphasis>e</emphasis></para>"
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

} // namespace

BENCHMARK_MAIN();
