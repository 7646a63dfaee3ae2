// Against the jing command: every RELAX NG schema that jing accepts converts
// (Debian's XHTML and DocBook 5 schemas and the fixtures), and the grammar
// learned from each fixture document is accepted by jing and validates it.
#include "RelaxNGFixture.h"

#include "IO/URL_y.h"
#include "Support/TestPaths.h"
#include "XMLSyntax/RelaxNG2Syntax_y.h"
#include "XMLSyntax/XML2RelaxNG_y.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace GrammarFixture;
using namespace RelaxNGFixture;

namespace {

// Each of the argument lists run through jing, a few at a time; true for
// those jing accepts.
std::vector<bool> Jing(const std::vector<QStringList> &Runs) {
    std::vector<bool> accepted(Runs.size(), false);
    const size_t batch = 4;
    // Ten runs, for example, go in groups of 4, 4 and 2; std::min cuts the last group short. A
    // group is started as a whole before the first wait, otherwise the processes would run one
    // after the other.
    for (size_t first = 0; first < Runs.size(); first += batch) {
        // QProcess can be neither copied nor moved, hence the pointers. They go at the end of the
        // round, before the next group starts.
        std::vector<std::unique_ptr<QProcess>> processes;
        for (size_t i = first; i < std::min(Runs.size(), first + batch); ++i) {
            processes.push_back(std::make_unique<QProcess>());
            processes.back()->start(QStringLiteral("jing"), Runs[i]);
        }
        for (size_t i = 0; i < processes.size(); ++i) {
            QProcess &p = *processes[i];
            p.waitForFinished(120000);
            accepted[first + i] = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        }
    }
    return accepted;
}

// A schema whose document element is no grammar is refused by design (the
// grammar is read from a grammar's start), whatever jing says of it.
bool IsGrammar(const QString &File) {
    QFile file(File);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader reader(&file);
    // Returns at the first start tag, so the document element alone decides and a grammar deeper
    // inside does not count. name() is the local name, which lets a prefixed rng:grammar pass. A
    // parse error also ends the loop, and without a start tag the answer is false.
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement)
            return reader.name() == u"grammar";
    return false;
}

QStringList Schemas() {
    QStringList files;
    for (const QString &folder :
         {QStringLiteral("/usr/share/xml/xhtml-relaxng"), QStringLiteral("/usr/share/xml/docbook/schema/rng/5.0"),
          TestDataPath("/XMLSyntax/rng")}) {
        // A folder that does not exist simply yields no files, so a missing schema package goes
        // unnoticed here; the test itself asserts that one known file of each package is in the
        // list.
        QDirIterator it(folder, {QStringLiteral("*.rng")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            if (const QString file = it.next(); IsGrammar(file))
                files << file;
    }
    // The iterator promises no order; sorting gives the same sequence of runs each time.
    files.sort();
    return files;
}

TEST(RelaxNGJing, EverySchemaJingAcceptsConverts) {
    const QStringList schemas = Schemas();
    ASSERT_TRUE(schemas.contains(QStringLiteral("/usr/share/xml/docbook/schema/rng/5.0/docbook.rng")));
    ASSERT_TRUE(schemas.contains(QStringLiteral("/usr/share/xml/xhtml-relaxng/xhtml.rng")));
    std::vector<QStringList> runs;
    for (const QString &schema : schemas)
        runs.push_back({schema});
    const std::vector<bool> accepted = Jing(runs);
    int converted = 0;
    // accepted has one entry per run in the order of the runs, and these were pushed in the order
    // of schemas, so one index serves both.
    for (qsizetype i = 0; i < schemas.size(); ++i) {
        if (!accepted[size_t(i)])
            continue;
        Ref<IyXMLErr> error;
        const bool result = New<CyRelaxNG2Syntax>()->TranslateURL(QStringLiteral("22.7"), QString(),
                                                                  QUrl::fromLocalFile(schemas[i]).toString(),
                                                                  New<CyBlobByMemory>(), nullptr, error);
        EXPECT_TRUE(result) << schemas[i].toStdString() << ": " << (error ? error->getReason().toStdString() : "");
        converted += result ? 1 : 0;
    }
    // If jing accepted nothing, the loop would skip each schema and check nothing; this keeps such
    // a run from passing.
    EXPECT_GT(converted, 0);
}

// A chain of externalRefs (a document that is an externalRef naming another
// one): jing validates a document with it, and the grammar read from it
// knows that document's element.
TEST(RelaxNGJing, AChainOfExternalRefsGivesTheGrammarJingValidatesWith) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString document = folder.filePath(QStringLiteral("chain.xml"));
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<x xmlns=\"urn:chain\">text</x>");
    // Closing writes out the buffered text, which has to be on disk before jing, a process of its
    // own, opens the document.
    file.close();
    const QString schema = DataPath(QStringLiteral("chain.rng"));
    ASSERT_EQ(Jing({{schema, document}}), std::vector<bool>{true});
    Ref<IyXMLErr> error;
    const Ref<IyBlob> blob = New<CyBlobByMemory>();
    ASSERT_TRUE(New<CyRelaxNG2Syntax>()->TranslateURL(QStringLiteral("22.7"), QString(),
                                                      QUrl::fromLocalFile(schema).toString(), blob, nullptr, error))
        << (error ? error->getReason().toStdString() : "");
    const Ref<IyDOMDocument> grammar = CreateDOMDocument(false);
    ASSERT_TRUE(grammar->Load(blob->CreateInputStream(), QStringLiteral("file:///g.syn")));
    const Ref<IyDOMNode> elements = grammar->getDocumentElement()->selectSingleNode(u"//elements"_qs);
    ASSERT_TRUE(elements);
    // The expected name is that of the root element of the document above, x in urn:chain, so jing
    // and the converted grammar are compared on the same element.
    EXPECT_EQ(ChildValues(elements, "name"), u"{urn:chain}x"_qs);
}

TEST(RelaxNGJing, TheLearnedGrammarValidatesItsDocument) {
    // Holds the learned schemas and removes them when it goes out of scope, so it has to live
    // until jing has read them at the end of the test.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QDirIterator it(TestDataPath("/XMLSyntax/rng"), {QStringLiteral("*.xml")}, QDir::Files);
    std::vector<QStringList> runs;
    while (it.hasNext()) {
        const QString document = it.next();
        // Left out before it is parsed, because the ASSERT on Parse would end the test at this
        // document.
        if (document.endsWith(QStringLiteral("ill-formed.xml")))
            continue;
        QFile file(document);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const Ref<IyXML2RelaxNG> learner = New<CyXML2RelaxNG>();
        Ref<IyXMLErr> error;
        ASSERT_TRUE(
            learner->Parse(New<CyURL>(QUrl::fromLocalFile(document).toString()), StreamOf(file.readAll()), error));
        const Ref<IyBlob> blob = New<CyBlobByMemory>();
        Ref<IyOutputStream> out = blob->CreateOutputStream();
        learner->Write(out);
        ReleaseStream(out);
        // completeBaseName cuts off only the last suffix: a.b.xml gives a.b.rng and a.c.xml gives
        // a.c.rng, where baseName would give a.rng for both and the second schema would overwrite
        // the first.
        const QString learned = folder.filePath(QFileInfo(document).completeBaseName() + QStringLiteral(".rng"));
        QFile target(learned);
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        target.write(BytesOf(blob));
        target.close();
        runs.push_back({learned, document});
    }
    // Without documents the loop below would have nothing to check, and the test would pass
    // without having tested anything.
    ASSERT_FALSE(runs.empty());
    const std::vector<bool> accepted = Jing(runs);
    for (size_t i = 0; i < runs.size(); ++i)
        EXPECT_TRUE(accepted[i]) << runs[i].join(u' ').toStdString();
}

} // namespace
