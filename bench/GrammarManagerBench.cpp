// Speed of the grammar manager.
//
// - Opening a grammar from its current grammar file with the cache cleared
//   (a new manager each time), against xmlReadFile of the same file. Counter
//   x_libxml2_read: ours divided by libxml2's (goal: at most 1.3).
// - Opening a cached grammar built from 20 local files, which checks their
//   file times, against 20 stat calls. Counter x_stat: ours divided by the
//   stats (goal: at most 2).
#include "XML/XMLFootprintRootSchema_y.h"
#include "XMLSyntax/XMLSyntaxManagerSynFileLocalURLCreator_y.h"
#include "XMLSyntax/XMLSyntaxManager_y.h"
#include "XMLSyntax/XMLSyntax_xT.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <libxml/parser.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point Start) { return std::chrono::duration<double>(Clock::now() - Start).count(); }

// The vector comes in by value, so sorting leaves the caller's samples in the order they were
// taken. It must hold at least one sample. With the 15 iterations registered below, the result is
// Values[7], with seven samples on either side; an even number of samples would give the upper of
// the middle two.
double Median(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

// Sets both the number of source files listed in the grammar and the number of stat calls in one
// round, so the two sides of x_stat stay matched when it changes.
constexpr int cSources = 20;

// A Syntax folder with the grammar file of one schema that was built from
// 20 local files; 2,000 element declarations with small content models.
class TyBenchFolder {
public:
    // Creates the source files first and writes the grammar file last, so the grammar is not older
    // than the sources it lists. The folder hook is global: the constructor sets it and the
    // destructor clears it, so two of these objects must not be alive at once.
    TyBenchFolder() {
        const QString root = QUrl::fromLocalFile(_Dir.path()).toString();
        _SyntaxURL = root + QStringLiteral("/");
        // The hook captures this local copy by value. Naming the member in the lambda would
        // capture the object instead, and tie the hook to its lifetime.
        const QString syntaxURL = _SyntaxURL;
        SetFootprintFoldersHook([syntaxURL] { return TyFootprintFolders{QString(), QString(), syntaxURL}; });
        SchemaURL = root + QStringLiteral("/s0.xsd");
        QString schemas, elements, types;
        for (int i = 0; i < cSources; ++i) {
            const QString path = _Dir.filePath(QStringLiteral("s%1.xsd").arg(i));
            // Opening for writing creates an empty file, and the temporary QFile closes it at the
            // end of the statement. The sources are there for their paths and file times, not for
            // their text.
            QFile(path).open(QIODevice::WriteOnly);
            SourcePaths.push_back(path.toLocal8Bit());
            schemas += QStringLiteral("<schema url=\"%1\"/>").arg(QUrl::fromLocalFile(path).toString());
        }
        for (int i = 0; i < 2000; ++i) {
            elements += QStringLiteral("<element name=\"{urn:b}e%1\" type=\"T%1\" annotation=\"Element %1.\"/>").arg(i);
            // The modulo wraps the references at the end of the list, so they name declared
            // elements throughout: T1999 refers to e0 and e1.
            types += QStringLiteral("<complexType name=\"T%1\"><attributes><attribute name=\"id\" use=\"optional\" "
                                    "type=\"{http://www.w3.org/2001/XMLSchema-datatypes}ID\"/></attributes><model>"
                                    "<complex elementsAllowed=\"true\"><sequence><elementRef name=\"{urn:b}e%2\"/>"
                                    "<choice><element name=\"{urn:b}l%1\"/><optional><elementRef "
                                    "name=\"{urn:b}e%3\"/></optional></choice></sequence></complex><simple/>"
                                    "</model></complexType>")
                         .arg(i)
                         .arg((i + 1) % 2000)
                         .arg((i + 2) % 2000);
        }
        // The file name is derived from the schema URL by the manager's own name creator and not
        // spelled out here, so that OpenXMLSchema finds the grammar under the name it expects. The
        // folder URL needs its trailing slash because the name is appended directly.
        SynFileURL = _SyntaxURL + New<CyXMLSyntaxManagerSynFileLocalURLCreator>()->ConvertURLToFileNameExt(SchemaURL) +
                     QStringLiteral(".syn");
        SynFilePath = QUrl(SynFileURL).toLocalFile().toLocal8Bit();
        QFile file(QString::fromLocal8Bit(SynFilePath));
        file.open(QIODevice::WriteOnly);
        // This form of arg() replaces the four or five markers in one pass, so a percent sign
        // inside the inserted URLs or markup is not taken for another marker. The QFile closes
        // when the constructor ends, which puts the whole text on disk before a benchmark opens
        // it.
        file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<syntax version=\"%1\" "
                                  "namespace=\"urn:b\" schemaURL=\"%2\" systemID=\"\"><attributes/><elements>%3"
                                  "</elements><entities/><namespaces/><namespacePrefixes/><schemas>%4</schemas>"
                                  "<types>%5</types><xslt/></syntax>")
                       .arg(GetXMLSyntaxVersion(), SchemaURL, elements, schemas, types)
                       .toUtf8());
    }
    // The hook goes first; the members are destroyed after this body, and with them the temporary
    // folder the hook's URL points to.
    ~TyBenchFolder() { SetFootprintFoldersHook(nullptr); }

    QString SchemaURL;
    QString SynFileURL;
    QByteArray SynFilePath;
    std::vector<QByteArray> SourcePaths;

private:
    QTemporaryDir _Dir;
    QString _SyntaxURL;
};

// The machine is shared: medians of alternating runs keep a busy moment from
// deciding a ratio.
void BM_OpenFromGrammarFileAgainstXmlReadFile(benchmark::State &State) {
    TyBenchFolder folder;
    std::vector<double> ours, theirs;
    for (auto _ : State) {
        // Made before the clock starts, so building the manager is not counted, only the opening.
        Ref<IyXMLSyntaxManager> manager = New<CyXMLSyntaxManager>();
        Clock::time_point start = Clock::now();
        Ref<IxXMLSyntax> syntax = manager->OpenXMLSchema(folder.SchemaURL, TyXMLSyntaxManagerBuild::smBuildIfNeeded,
                                                         false);
        ours.push_back(Seconds(start));
        if (!syntax->getIsValid())
            State.SkipWithError("the grammar file was not read");
        // Grammar and manager are released between the two measurements, so their cleanup counts
        // for neither side. The libxml2 document is likewise freed after its time is taken.
        syntax = nullptr;
        manager = nullptr;
        start = Clock::now();
        xmlDocPtr doc = xmlReadFile(folder.SynFilePath.constData(), nullptr, XML_PARSE_NOBLANKS);
        theirs.push_back(Seconds(start));
        xmlFreeDoc(doc);
    }
    State.counters["x_libxml2_read"] = Median(ours) / Median(theirs);
}
BENCHMARK(BM_OpenFromGrammarFileAgainstXmlReadFile)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_CachedOpenAgainstStats(benchmark::State &State) {
    TyBenchFolder folder;
    Ref<IyXMLSyntaxManager> manager = New<CyXMLSyntaxManager>();
    // This untimed opening fills the cache. The reference kept here lets the loop check by
    // identity that the same grammar object is served, not an equal one loaded again.
    const Ref<IxXMLSyntax> cached = manager->OpenXMLSchema(folder.SchemaURL, TyXMLSyntaxManagerBuild::smBuildIfNeeded,
                                                           false);
    // Repeats a short operation until it is long enough to time: one sample is 2,000 openings
    // against 2,000 x 20 = 40,000 stat calls. A ratio of 2 thus means that one opening costs as
    // much as 40 stats.
    constexpr int rounds = 2000;
    std::vector<double> ours, theirs;
    for (auto _ : State) {
        Clock::time_point start = Clock::now();
        for (int r = 0; r < rounds; ++r)
            if (manager->OpenXMLSchema(folder.SchemaURL, TyXMLSyntaxManagerBuild::smBuildIfNeeded, false) != cached)
                State.SkipWithError("the cached grammar was not served");
        ours.push_back(Seconds(start));
        start = Clock::now();
        for (int r = 0; r < rounds; ++r)
            for (const QByteArray &path : folder.SourcePaths) {
                struct stat st {};
                benchmark::DoNotOptimize(::stat(path.constData(), &st));
            }
        theirs.push_back(Seconds(start));
    }
    State.counters["x_stat"] = Median(ours) / Median(theirs);
}
BENCHMARK(BM_CachedOpenAgainstStats)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

BENCHMARK_MAIN();
