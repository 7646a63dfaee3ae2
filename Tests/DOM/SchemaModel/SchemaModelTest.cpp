// The schema object model over real XSDs, and the program's shipped schemas:
// each compiles with libxml2 and (XML Schemas) loads into the model, with
// their http(s) references served from the Frameworks folder as the
// redirector serves them.
#include "DOM/SchemaModel/SchemaModel.h"

#include "DOM/MSXML/Fetch.h"
#include "DOM/MSXML/OleException.h"
#include "IO/MemoryStreams_y.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <libxml/parser.h>
#include <libxml/relaxng.h>
#include <libxml/xmlschemas.h>

namespace {

const QString cFrameworks = TestDataPath("/../../Frameworks");

QString FileURL(const QString &Path) { return QStringLiteral("file://") + Path; }

// Serves "http(s)://host/path" from Frameworks/host/path while it lives.
class FrameworksOpener {
public:
    // Saves the program-wide opener before replacing it, so that the destructor can restore it for
    // the tests that follow. An instance must outlive all loading that relies on it.
    FrameworksOpener() : _Old(GetMSXMLURLOpener()) {
        SetMSXMLURLOpener([](const QString &URL, const QString &SystemID) -> Ref<IyInputStream> {
            for (const char *scheme : {"http://", "https://"})
                if (URL.startsWith(QLatin1String(scheme))) {
                    QFile f(cFrameworks + u'/' + URL.mid(qsizetype(strlen(scheme))));
                    // A reference without a file raises instead of falling through to another
                    // opener, so a schema that is not shipped shows up as a failed test.
                    if (!f.open(QIODevice::ReadOnly))
                        throw EOleException(cE_FAIL, QStringLiteral("Not in the frameworks: ") + URL);
                    return New<CyMemoryInputStream>(f.readAll());
                }
            // Other URLs, such as file:, take the local opener.
            return OpenLocalMSXMLURL(URL, SystemID);
        });
    }
    ~FrameworksOpener() { SetMSXMLURLOpener(_Old); }

private:
    TyMSXMLURLOpener _Old;
};

// Gives null for a component of another kind, which the assertions after most casts rely on.
template <class T> Ref<T> AsComponent(const Ref<IyObject> &O) { return Ref<T>(dynamic_cast<T *>(O.get())); }

TEST(SchemaModelTest, DeclarationsTypesAndContentModels) {
    const Ref<IySchemaSet> set = LoadSchemaSet(
        {{QStringLiteral("urn:test:list"), FileURL(TestDataPath("/XML/catalogs/list.xsd"))}});
    EXPECT_EQ(set->getNamespaces(), TyArrayOfString{QStringLiteral("urn:test:list")});
    EXPECT_FALSE(set->getElement(QStringLiteral("urn:test:list"), QStringLiteral("rows"))); // local only

    const Ref<IyDOMDocument> d = CreateDOMDocument(false);
    ASSERT_TRUE(
        d->loadXML(QStringLiteral("<settings xmlns='urn:test:list'><rows><row><a/></row></rows><other/></settings>")));
    const Ref<IyDOMNode> rows = d->getDocumentElement()->getFirstChild();
    // rows is declared only locally, so the lookup by name above finds nothing. getDeclaration
    // starts from an instance node instead and can find local declarations from where the node
    // stands in its document.
    const Ref<IySchemaElement> declaration = set->getDeclaration(rows);
    ASSERT_TRUE(declaration);
    EXPECT_EQ(declaration->getName(), u"rows");
    EXPECT_EQ(declaration->getNamespaceURI(), u"urn:test:list");
    const Ref<IySchemaComplexType> type = AsComponent<IySchemaComplexType>(declaration->getType());
    ASSERT_TRUE(type);
    EXPECT_EQ(type->getItemType(), TySchemaItemType::itComplexType);
    // Pins the number behind the enumerator too, so a renumbering of the enumeration fails here.
    EXPECT_EQ(int32_t(type->getItemType()), 9216);
    EXPECT_EQ(type->getContentType(), TySchemaContentType::ctElementOnly);
    const Ref<IySchemaModelGroup> group = type->getContentModel();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->getItemType(), TySchemaItemType::itSequence);
    const auto particles = group->getParticles();
    ASSERT_EQ(particles.size(), 1u);
    const Ref<IySchemaElement> row = AsComponent<IySchemaElement>(particles[0]);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->getMinOccurs(), 0);
    // -1 stands for unbounded.
    EXPECT_EQ(row->getMaxOccurs(), -1);
    const auto columns = AsComponent<IySchemaComplexType>(row->getType())->getContentModel()->getParticles();
    // The row in the document holds only a, yet three columns are reported, because the particles
    // come from the schema and not from the instance.
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[2]->getName(), u"c");
    EXPECT_EQ(AsComponent<IySchemaElement>(columns[2])->getType()->getItemType(), TySchemaItemType::itSimpleType);

    // Deeper paths, undeclared paths and non-elements.
    EXPECT_EQ(set->getDeclaration(rows->getFirstChild()->getFirstChild())->getName(), u"a");
    // An element without a declaration at its place gives null rather than an exception, and so
    // does the document node on the next line.
    EXPECT_FALSE(set->getDeclaration(rows->getNextSibling()));
    EXPECT_FALSE(set->getDeclaration(d));

    // A mixed type with a wildcard.
    const Ref<IyDOMDocument> m = CreateDOMDocument(false);
    ASSERT_TRUE(m->loadXML(
        QStringLiteral("<settings xmlns='urn:test:list'><mixed><entry><markup/></entry></mixed></settings>")));
    // The query uses local-name() because an unprefixed name in XPath 1.0 means no namespace,
    // while markup is in urn:test:list through the default namespace.
    const Ref<IySchemaComplexType> fragment = AsComponent<IySchemaComplexType>(
        set->getDeclaration(m->selectSingleNode(QStringLiteral("//*[local-name()='markup']")))->getType());
    ASSERT_TRUE(fragment);
    EXPECT_EQ(fragment->getName(), u"fragment");
    EXPECT_EQ(fragment->getContentType(), TySchemaContentType::ctMixed);
    EXPECT_EQ(fragment->getContentModel()->getParticles().at(0)->getItemType(), TySchemaItemType::itAny);
}

TEST(SchemaModelTest, SettingsSchemaEnumerationsAndImports) {
    const Ref<IySchemaSet> set = LoadSchemaSet({{QStringLiteral("http://tarnwick.example/settings/Frameworks"),
                                                 FileURL(TestDataPath("/../../Settings/Frameworks.xsd"))}});
    const Ref<IySchemaElement> root = set->getElement(QStringLiteral("http://tarnwick.example/settings/Frameworks"),
                                                      QStringLiteral("frameworks"));
    ASSERT_TRUE(root);
    const auto row = AsComponent<IySchemaElement>(
        AsComponent<IySchemaComplexType>(root->getType())->getContentModel()->getParticles()[0]);
    const auto columns = AsComponent<IySchemaComplexType>(row->getType())->getContentModel()->getParticles();
    ASSERT_EQ(columns.size(), 3u);
    // The enumeration values are strings in a fixed order, and that order is part of the
    // comparison.
    EXPECT_EQ(AsComponent<IySchemaElement>(columns[1])->getType()->getEnumeration(),
              (QStringList{QStringLiteral("-1"), QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("8")}));

    // Imports are fetched relative to the importing schema; a missing one
    // fails the load with its URL.
    QTemporaryDir dir;
    // The file is closed when f goes out of scope, so the text is on disk before the loader reads
    // it. A failed ASSERT_TRUE leaves only the lambda, not the test.
    auto write = [&](const QString &Name, const QByteArray &Text) {
        QFile f(dir.path() + u'/' + Name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Text);
    };
    write(QStringLiteral("main.xsd"),
          "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' xmlns:o='urn:o' targetNamespace='urn:m'>"
          "<xs:import namespace='urn:o' schemaLocation='sub/other.xsd'/>"
          "<xs:element name='m'><xs:complexType><xs:sequence><xs:element ref='o:o'/></xs:sequence>"
          "</xs:complexType></xs:element></xs:schema>");
    // Needed before the next write, since QFile does not create missing folders.
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    write(QStringLiteral("sub/other.xsd"),
          "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:o'>"
          "<xs:element name='o' type='xs:int'/></xs:schema>");
    const Ref<IySchemaSet> imported = LoadSchemaSet({{QStringLiteral("urn:m"), FileURL(dir.path() + "/main.xsd")}});
    // Only main.xsd was named in the call, so finding o shows that the import was followed and its
    // namespace added to the set.
    EXPECT_TRUE(imported->getElement(QStringLiteral("urn:o"), QStringLiteral("o")));
    // The same main.xsd is loaded again without its import, so the failure can only come from the
    // removed file.
    QFile::remove(dir.path() + QStringLiteral("/sub/other.xsd"));
    try {
        (void)LoadSchemaSet({{QStringLiteral("urn:m"), FileURL(dir.path() + "/main.xsd")}});
        FAIL() << "a missing import was accepted";
    } catch (const EOleException &e) {
        EXPECT_TRUE(e.getMessage().contains(u"sub/other.xsd")) << e.getMessage().toStdString();
    }
    // A missing top-level schema raises as well, not just a missing import.
    EXPECT_THROW((void)LoadSchemaSet({{QString(), FileURL(dir.path() + "/none.xsd")}}), EOleException);
}

// Compiles the schema with libxml2 and succeeds only if a schema results and no fetch failed. The
// second condition matters because libxml2 may report an import it cannot load as a mere warning
// and still return a schema. The fetch scope has to be in place before parsing starts and stay
// alive until its result is read.
bool CompilesWithLibxml2(const QString &URL, bool RelaxNG) {
    InstallMSXMLEntityLoader();
    TyMSXMLFetchScope fetch(true);
    const QByteArray url = URL.toUtf8();
    bool ok = false;
    if (RelaxNG) {
        xmlRelaxNGParserCtxtPtr parser = xmlRelaxNGNewParserCtxt(url.constData());
        // Without a parser context there is nothing to parse and the schema stays null. The free
        // functions below accept null, so both outcomes share one clean-up path.
        xmlRelaxNGPtr schema = parser ? xmlRelaxNGParse(parser) : nullptr;
        ok = schema != nullptr;
        xmlRelaxNGFree(schema);
        xmlRelaxNGFreeParserCtxt(parser);
    } else {
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(url.constData());
        xmlSchemaPtr schema = parser ? xmlSchemaParse(parser) : nullptr;
        ok = schema != nullptr;
        xmlSchemaFree(schema);
        xmlSchemaFreeParserCtxt(parser);
    }
    return ok && !fetch.getFailed();
}

TEST(ShippedSchemasTest, EveryFrameworksSchemaCompilesAndLoads) {
    // Has to live for the whole loop, since the schemas are requested under http URLs and may
    // refer to one another that way.
    const FrameworksOpener opener;
    int count = 0;
    // The loop header has no step of its own; it.next() in the body moves the iterator on.
    for (QDirIterator it(cFrameworks, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = QDir::cleanPath(it.next());
        // Each file is read under the URL the program knows it by.
        const QString url = QStringLiteral("http://") + QDir(cFrameworks).relativeFilePath(path);
        // RELAX NG files are only compiled, as the object model is for XML Schemas. Files with
        // other endings are skipped.
        if (path.endsWith(u".rng")) {
            EXPECT_TRUE(CompilesWithLibxml2(url, true)) << url.toStdString();
        } else if (path.endsWith(u".xsd")) {
            ++count;
            EXPECT_TRUE(CompilesWithLibxml2(url, false)) << url.toStdString();
            // Xerces-C reserves the XML Schema namespace for its built-in
            // types and cannot read the schema for schemas as a grammar.
            if (!url.endsWith(u"/2001/XMLSchema.xsd")) {
                EXPECT_NO_THROW((void)LoadSchemaSet({{QString(), url}})) << url.toStdString();
            }
        }
    }
    // A missing or empty folder would let the loop pass without testing anything. Only .xsd files
    // count towards the minimum.
    EXPECT_GE(count, 7);
}

// The DTDs beside the schema for schemas are its external subset: it loads
// them and is valid against them.
TEST(ShippedSchemasTest, SchemaForSchemasIsValidAgainstItsDTDs) {
    const FrameworksOpener opener;
    InstallMSXMLEntityLoader();
    TyMSXMLFetchScope fetch(true);
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    ASSERT_TRUE(context);
    // DTDLOAD fetches the external subset and DTDVALID checks the document against it. NONET keeps
    // libxml2 off the network, so the DTDs have to come through the installed loader.
    xmlDocPtr document = xmlCtxtReadFile(context, "http://www.w3.org/2001/XMLSchema.xsd", nullptr,
                                         XML_PARSE_DTDLOAD | XML_PARSE_DTDVALID | XML_PARSE_NONET);
    EXPECT_TRUE(document);
    // libxml2 returns a document even when it is well-formed but invalid, so the verdict has to be
    // read from the context, before the context is freed.
    EXPECT_TRUE(context->valid);
    EXPECT_FALSE(fetch.getFailed()) << fetch.getFailedURL().toStdString();
    // Freeing the context does not free the document, so each is released separately.
    xmlFreeDoc(document);
    xmlFreeParserCtxt(context);
}

} // namespace
