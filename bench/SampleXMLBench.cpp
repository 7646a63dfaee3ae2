// Speed of sample values for pattern facets.
//
// - 1,000 generated patterns, each parsed and asked for one value, against
//   libxml2 compiling the same patterns and matching those values. Counter
//   x_libxml2: ours divided by libxml2's (goal: at most 3).
// - A sample of DocBook 5's book (docbook5-xml's XSD, the options of the
//   Generate Sample XML command) against an xmllint process validating that
//   sample with the same XSD, its time taken from outside. Counter x_xmllint
//   (goal: at most 1); the row is skipped when the schema is not installed.
#include "XML/XMLFootprintRootSchema_y.h"
#include "XMLSyntax/XMLFileGenerator_y.h"
#include "XMLSyntax/XMLPatternParser_y.h"
#include "XMLSyntax/XMLSampleRandom_y.h"
#include "XMLSyntax/XMLSyntaxManager_y.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <libxml/xmlerror.h>
#include <libxml/xmlregexp.h>

#include <chrono>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point Start) { return std::chrono::duration<double>(Clock::now() - Start).count(); }

void IgnoreBenchError(void *, const char *, ...) {}

// Patterns as schemas write them: codes, dates, identifiers.
std::vector<QString> BenchPatterns() {
    const char *parts[] = {"[A-Z]{2}", "[0-9]{1,3}",   "\\d{4}",  "-",         "[a-z]+",  "(\\.[a-z]+)*",  "[A-F0-9]",
                           "\\s?",     "\\i\\c*",      "(ab|cd)", "[^<>&]{3}", "\\p{Lu}", "[a-z-[aeiou]]", "x?",
                           "\\w{2}",   "(19|20)\\d\\d"};
    std::mt19937 engine(84);
    std::vector<QString> patterns;
    for (int i = 0; i < 1000; ++i) {
        QString pattern;
        for (int n = 2 + int(engine() % 5); n > 0; --n)
            pattern += QString::fromLatin1(parts[engine() % std::size(parts)]);
        patterns.push_back(pattern);
    }
    return patterns;
}

void BM_PatternValues(benchmark::State &State) {
    const std::vector<QString> patterns = BenchPatterns();
    SetSampleRandomSeed(84);
    xmlSetGenericErrorFunc(nullptr, IgnoreBenchError);
    double ours = 0, theirs = 0;
    int64_t mismatches = 0;
    for (auto _ : State) {
        std::vector<QByteArray> values;
        values.reserve(patterns.size());
        Clock::time_point start = Clock::now();
        for (const QString &pattern : patterns)
            values.push_back(New<CyXMLPatternParser>(pattern)->Parse()->GenerateValue().toUtf8());
        ours += Seconds(start);
        start = Clock::now();
        for (size_t i = 0; i < patterns.size(); ++i) {
            const QByteArray pattern = patterns[i].toUtf8();
            xmlRegexpPtr regexp = xmlRegexpCompile(reinterpret_cast<const xmlChar *>(pattern.constData()));
            mismatches += xmlRegexpExec(regexp, reinterpret_cast<const xmlChar *>(values[i].constData())) != 1;
            xmlRegFreeRegexp(regexp);
        }
        theirs += Seconds(start);
    }
    State.counters["x_libxml2"] = ours / theirs;
    State.counters["mismatches"] = double(mismatches) / double(State.iterations());
}
BENCHMARK(BM_PatternValues)->Unit(benchmark::kMillisecond);

const char *const DocBookXSD = "/usr/share/xml/docbook/schema/xsd/5.0/docbook.xsd";

// The options of the Generate Sample XML command: the defaults, with the
// first value of every attribute and element and the first branch of choices.
TyXMLFileGeneratorOptions SampleCommandOptions() {
    TyXMLFileGeneratorOptions options = DefaultXMLFileGeneratorOptions();
    options.AddAttributeValues = TyAddValueOption::avFirst;
    options.AddElementValues = TyAddValueOption::avFirst;
    options.AddElementInChoice = TyAddElementInChoiceOption::ecFirst;
    return options;
}

void BM_DocBookBookSample(benchmark::State &State) {
    if (!QFileInfo::exists(QString::fromLatin1(DocBookXSD))) {
        State.SkipWithError("docbook5-xml is not installed (apt-get install docbook5-xml)");
        return;
    }
    QTemporaryDir dir;
    const QString syntaxURL = QUrl::fromLocalFile(dir.path()).toString() + u'/';
    SetFootprintFoldersHook([syntaxURL] { return TyFootprintFolders{QString(), QString(), syntaxURL}; });
    const QString schemaURL = QUrl::fromLocalFile(QString::fromLatin1(DocBookXSD)).toString();
    Clock::time_point start = Clock::now();
    Ref<IxXMLSyntax> syntax = XMLSyntaxManager()->OpenXMLSchema(schemaURL, TyXMLSyntaxManagerBuild::smBuildIfNeeded,
                                                                true);
    const double grammarSeconds = Seconds(start);
    if (!syntax || !syntax->getIsValid()) {
        SetFootprintFoldersHook(nullptr);
        State.SkipWithError("the DocBook grammar could not be built");
        return;
    }
    const QString ns = QStringLiteral("http://docbook.org/ns/docbook");
    const QString samplePath = dir.filePath(QStringLiteral("book.xml"));
    double ours = 0, theirs = 0;
    int64_t invalid = 0, length = 0;
    for (auto _ : State) {
        start = Clock::now();
        QString attributes, content, value;
        GenerateSampleXMLForGlobalElement(syntax, SampleCommandOptions(), QString(), ns, QStringLiteral("book"), true,
                                          QStringLiteral("  "), QStringLiteral("  "), false, attributes, content,
                                          value);
        ours += Seconds(start);
        if (!attributes.contains(u" xmlns=\""))
            attributes.prepend(QStringLiteral(" xmlns=\"%1\"").arg(ns));
        const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<book") + attributes +
                             QStringLiteral(">\n") + content + value + QStringLiteral("</book>\n");
        length = text.size();
        QFile file(samplePath);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text.toUtf8());
        file.close();
        QProcess xmllint;
        start = Clock::now();
        xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"),
                                                  QString::fromLatin1(DocBookXSD), samplePath});
        xmllint.waitForFinished(-1);
        theirs += Seconds(start);
        invalid += xmllint.exitCode() != 0;
    }
    SetFootprintFoldersHook(nullptr);
    State.counters["x_xmllint"] = ours / theirs;
    State.counters["ours_ms"] = 1000 * ours / double(State.iterations());
    State.counters["xmllint_ms"] = 1000 * theirs / double(State.iterations());
    State.counters["grammar_s"] = grammarSeconds;
    State.counters["invalid"] = double(invalid) / double(State.iterations());
    State.counters["chars"] = double(length);
}
BENCHMARK(BM_DocBookBookSample)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

// Building a grammar runs on the main thread of an application.
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
