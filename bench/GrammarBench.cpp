// Speed of the grammar model.
//
// - 2,000 generated element declarations with nested content models written
//   through the grammar writer and Flush into a grammar file; the same
//   finished tree built node by node with libxml2's tree API and written
//   with xmlSaveFile in the same run. Counter x_libxml2_write: ours divided
//   by libxml2's (goal: at most 3).
// - That grammar file loaded as a grammar document against xmlReadFile of
//   it. Counter x_libxml2_load: ours divided by libxml2's (goal: at most
//   1.2).
// - Follow positions after the 1,900th child of a 2,000-particle sequence
//   against those after the 10th. Counter scaling (goal: at most 1.5).
#include "IO/Path_y.h"
#include "XMLSyntax/XMLModel_y.h"
#include "XMLSyntax/XMLSyntaxWriter_xT.h"
#include "XMLSyntax/XMLSyntax_xT.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point Start) { return std::chrono::duration<double>(Clock::now() - Start).count(); }

double Median(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

QString E(int I) { return QStringLiteral("{urn:bench}e%1").arg(I); }

// Each element: a sequence of a reference, a choice of a local element and
// an optional reference, and a repeated reference; one attribute.
void WriteGrammar(const QString &Path) {
    auto w = New<TxXMLSyntaxWriter>(nullptr, New<CyLocalURL>(New<CyPath>(Path)), QStringLiteral("22.0"),
                                    QStringLiteral("urn:bench"), QStringLiteral("file:///bench/b.xsd"), QString(),
                                    TyXMLSyntaxWriterSchemaType::swXMLSchema);
    const int n = 2000;
    for (int i = 0; i < n; ++i) {
        Ref<IyDOMNode> element = w->CreateElement(w->getElements(), E(i), QString(), QString());
        Ref<IyDOMNode> type = w->CreateComplexType(element, false, false, QString(), false);
        w->CreateAttribute(type->getFirstChild(), QStringLiteral("id"), QStringLiteral("optional"),
                           QStringLiteral("{http://www.w3.org/2001/XMLSchema-datatypes}ID"), QString());
        Ref<IyDOMNode> sequence = w->CreateGroup(type->getChildNodes()->getItem(1)->getFirstChild(),
                                                 QStringLiteral("sequence"));
        w->CreateElementRef(sequence, E((i + 1) % n));
        Ref<IyDOMNode> choice = w->CreateGroup(sequence, QStringLiteral("choice"));
        w->CreateElement(choice, QStringLiteral("{urn:bench}local%1").arg(i), QString(), QString());
        w->CreateElementRef(w->CreateGroup(choice, QStringLiteral("optional")), E((i + 2) % n));
        w->CreateElementRef(w->CreateRepetition(sequence, 0, -1), E((i + 3) % n));
    }
    w->Flush();
}

xmlNodePtr Copy(xmlNodePtr Source) {
    xmlNodePtr copy = xmlNewNode(nullptr, Source->name);
    for (xmlAttrPtr a = Source->properties; a; a = a->next) {
        xmlChar *value = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a));
        xmlNewProp(copy, a->name, value);
        xmlFree(value);
    }
    for (xmlNodePtr c = Source->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            xmlAddChild(copy, Copy(c));
    return copy;
}

void BM_WriterAndFlushAgainstLibxml2(benchmark::State &State) {
    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("ours.syn")), theirs = dir.filePath(QStringLiteral("theirs.syn"));
    std::vector<double> oursTimes, theirsTimes;
    for (auto _ : State) {
        Clock::time_point start = Clock::now();
        WriteGrammar(ours);
        oursTimes.push_back(Seconds(start));
        State.PauseTiming();
        xmlDocPtr finished = xmlReadFile(ours.toLocal8Bit().constData(), nullptr, XML_PARSE_NOBLANKS);
        State.ResumeTiming();
        start = Clock::now();
        xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
        xmlDocSetRootElement(doc, Copy(xmlDocGetRootElement(finished)));
        xmlSaveFileEnc(theirs.toLocal8Bit().constData(), doc, "UTF-8");
        xmlFreeDoc(doc);
        theirsTimes.push_back(Seconds(start));
        xmlFreeDoc(finished);
    }
    State.counters["x_libxml2_write"] = Median(oursTimes) / Median(theirsTimes);
}
BENCHMARK(BM_WriterAndFlushAgainstLibxml2)->Unit(benchmark::kMillisecond)->Iterations(5);

// The machine is shared: medians of alternating runs keep a busy moment
// from deciding the ratio. Each load follows the freeing of a document of
// its own kind, which is not counted.
void BM_LoadAgainstXmlReadFile(benchmark::State &State) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("g.syn"));
    WriteGrammar(path);
    const QString url = QStringLiteral("file://") + path;
    const QByteArray localPath = path.toLocal8Bit();
    std::vector<double> ours, theirs;
    for (auto _ : State) {
        Clock::time_point start = Clock::now();
        Ref<TxXMLSyntax> syntax = New<TxXMLSyntax>(url);
        ours.push_back(Seconds(start));
        if (!syntax->getIsValid())
            State.SkipWithError("the grammar did not load");
        syntax = nullptr;
        start = Clock::now();
        xmlDocPtr doc = xmlReadFile(localPath.constData(), nullptr, XML_PARSE_NOBLANKS);
        theirs.push_back(Seconds(start));
        xmlFreeDoc(doc);
    }
    State.counters["x_libxml2_load"] = Median(ours) / Median(theirs);
    State.counters["ours_ms"] = Median(ours) * 1000;
    State.counters["theirs_ms"] = Median(theirs) * 1000;
}
BENCHMARK(BM_LoadAgainstXmlReadFile)->Unit(benchmark::kMillisecond)->Iterations(21);

void BM_FollowPositionScaling(benchmark::State &State) {
    QString markup = QStringLiteral("<complex><sequence>");
    for (int i = 0; i < 2000; ++i)
        markup += QStringLiteral("<element name='p%1'/>").arg(i);
    markup += QStringLiteral("</sequence></complex>");
    Ref<IyDOMDocument> d = CreateDOMDocument(false);
    d->loadXML(markup);
    Ref<IyDOMNode> sequence = d->getDocumentElement()->getFirstChild();
    const auto follow = [&](const Ref<IyDOMNode> &X) {
        auto pos = New<CyXMLDOMNodeClubByName>();
        CreateXMLModel(sequence)->FollowPos(CreateXMLModel(X), pos);
        benchmark::DoNotOptimize(pos->getCount());
    };
    const Ref<IyDOMNode> early = sequence->getChildNodes()->getItem(9), late = sequence->getChildNodes()->getItem(1899);
    const int rounds = 20000;
    double earlyTime = 0, lateTime = 0;
    for (auto _ : State) {
        Clock::time_point start = Clock::now();
        for (int i = 0; i < rounds; ++i)
            follow(early);
        earlyTime += Seconds(start);
        start = Clock::now();
        for (int i = 0; i < rounds; ++i)
            follow(late);
        lateTime += Seconds(start);
    }
    State.counters["scaling"] = lateTime / earlyTime;
}
BENCHMARK(BM_FollowPositionScaling)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
