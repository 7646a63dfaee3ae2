// DTDs to grammars: content models, attribute lists, entities and "doc:"
// comments; the document type declaration of a document; failures and the
// converter's events; catalog copies found by public identifier; the
// grammar of XML Schema documents; and, over the DTDs that Debian ships,
// the element and attribute names that libxml2 reads from the same DTD.
#include "XMLSyntax/DTD2Syntax_xT.h"

#include "GrammarFixture.h"

#include "DOM/MSXML/Fetch.h"
#include "IO/FileSystem_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/Path_y.h"
#include "IO/URL_y.h"
#include "Support/TestPaths.h"
#include "XML/MSXMLFactory_y.h"
#include "XML/Redirector_y.h"
#include "XML/Resolver_y.h"
#include "XML/XMLCatalog_y.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace GrammarFixture;

namespace {

QString DtdURL(const char *Name) {
    return QUrl::fromLocalFile(TestDataPath("/XMLSyntax/dtd/") + QString::fromUtf8(Name)).toString();
}

// The web as far as a test sees it: the files put here, nothing else.
class CyWebStandIn : public CyFileSystem {
public:
    std::map<QString, QByteArray> Files;
    bool IsValidFileNameExtCharacter(QChar) override { return true; }
    bool getCaseSenstive() override { return true; }
    bool FileExists(const Ref<IyURL> &URL) override { return Files.count(URL->getToStr()) != 0; }
    Ref<IyInputStream> OpenInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &, QString &) override {
        const auto file = Files.find(URL->getToStr());
        if (file == Files.end())
            throw QuintleException(QStringLiteral("No network in tests: %s"), {URL->getToStr()});
        return New<CyMemoryInputStream>(file->second);
    }
};

// The program's fetch: every file comes through the redirector, with the
// shipped Frameworks folder as its copy of remote files and a stand-in for
// the web.
class DTD2SyntaxTest : public ::testing::Test {
protected:
    void SetUp() override {
        _Previous = GetMSXMLURLOpener();
        InstallRedirectorAsMSXMLURLOpener();
        SetRedirectorFrameworksFolder(
            QUrl::fromLocalFile(QDir(TestDataPath("/../../Frameworks")).absolutePath()).toString() + u'/');
        if (FileSystems()->getIsSupportedProtocol(QStringLiteral("http://")))
            _PreviousHTTP = FileSystems()->getFileSystems(QStringLiteral("http://"));
        FileSystems()->setFileSystems(QStringLiteral("http://"), Web);
    }
    void TearDown() override {
        // Entries are never removed: without an earlier back end the stand-in
        // stays, since a null one would break every later http URL.
        if (_PreviousHTTP)
            FileSystems()->setFileSystems(QStringLiteral("http://"), _PreviousHTTP);
        for (const auto &file : Web->Files)
            Redirector()->RemoveFromCache(New<CyURL>(file.first));
        SetRedirectorFrameworksFolder(QString());
        SetMSXMLURLOpener(_Previous);
    }

    Ref<CyWebStandIn> Web = New<CyWebStandIn>();

    // The grammar stored by one translation as a DOM; null when it failed.
    Ref<IyDOMDocument> Translate(const QString &URL, bool IsExternal, Ref<IyXMLError> &Error,
                                 const Ref<IxDTD2Syntax> &Converter = New<TxDTD2Syntax>()) {
        _Blob = New<CyBlobByMemory>();
        if (!Converter->TranslateURL(QStringLiteral("22.7"), URL, IsExternal, _Blob, nullptr, Error))
            return nullptr;
        Ref<IyDOMDocument> grammar = MSXMLFactories()->getCurrent()->CreateXMLDOMDocument();
        EXPECT_TRUE(grammar->loadXML(QString::fromUtf8(BytesOf(_Blob))));
        return grammar;
    }
    Ref<IyDOMDocument> Translate(const QString &URL, bool IsExternal = true) {
        Ref<IyXMLError> error;
        Ref<IyDOMDocument> grammar = Translate(URL, IsExternal, error);
        EXPECT_TRUE(grammar) << (error ? error->getLongDisplayMessage().toStdString() : std::string());
        return grammar;
    }

    Ref<IyBlob> _Blob;

private:
    TyMSXMLURLOpener _Previous;
    Ref<IyFileSystem> _PreviousHTTP;
};

Ref<IyDOMNode> GrammarElement(const Ref<IyDOMDocument> &GrammarNode, const QString &Name) {
    return GrammarNode->selectSingleNode(QStringLiteral("/*/elements/element[@name='%1']").arg(Name));
}

// A node below the grammar element of that name.
Ref<IyDOMNode> GrammarNode(const Ref<IyDOMDocument> &GrammarNode, const QString &Element, const QString &Path) {
    const Ref<IyDOMNode> element = GrammarElement(GrammarNode, Element);
    return element ? element->selectSingleNode(Path) : nullptr;
}

} // namespace

// The model under an element's complex node, in the fixture's short form,
// and the complex node's two flags.
TEST_F(DTD2SyntaxTest, ContentModelsBecomeGrammarModels) {
    const Ref<IyDOMDocument> grammar = Translate(DtdURL("models.dtd"));
    ASSERT_TRUE(grammar);
    const struct {
        const char *Element, *Model, *ElementsAllowed, *TextAllowed;
    } cases[] = {
        {"a", "repetition(choice(elementRef[b],elementRef[c]))", "true", ""},
        {"b", "", "", ""},
        {"c", "", "true", "true"},
        {"any", "any[ ]", "true", ""},
        {"mixed", "repetition(choice(elementRef[b],elementRef[c]))", "true", "true"},
        {"seq", "sequence(elementRef[a],optional(elementRef[b]))", "true", ""},
        {"plus", "repetition(elementRef[a])", "true", ""},
        {"text", "", "true", "true"},
        {"fromPE", "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Element);
        const Ref<IyDOMNode> complex = GrammarNode(grammar, QString::fromUtf8(c.Element),
                                                   QStringLiteral("complexType/model/complex"));
        ASSERT_TRUE(complex);
        EXPECT_EQ(ChildShapes(complex), QString::fromUtf8(c.Model));
        EXPECT_EQ(Attr(complex, "elementsAllowed"), QString::fromUtf8(c.ElementsAllowed));
        EXPECT_EQ(Attr(complex, "textAllowed"), QString::fromUtf8(c.TextAllowed));
    }
    const Ref<IyDOMNode> any = GrammarNode(grammar, QStringLiteral("any"),
                                           QStringLiteral("complexType/model/complex/any"));
    ASSERT_TRUE(any);
    EXPECT_EQ(Attr(any, "includeURI"), u"##any");
    const Ref<IyDOMNode> repetition = GrammarNode(grammar, QStringLiteral("plus"),
                                                  QStringLiteral("complexType/model/complex/repetition"));
    ASSERT_TRUE(repetition);
    EXPECT_EQ(Attr(repetition, "min") + u' ' + Attr(repetition, "max"), u"1 -1");
    EXPECT_EQ(
        Attr(GrammarNode(grammar, QStringLiteral("a"), QStringLiteral("complexType/model/complex/repetition")), "min"),
        u"0");
}

TEST_F(DTD2SyntaxTest, AttributeListsBecomeAttributesOfTheirElements) {
    const Ref<IyDOMDocument> grammar = Translate(DtdURL("models.dtd"));
    ASSERT_TRUE(grammar);
    const struct {
        const char *Element, *Attribute, *Use, *Type, *Default, *Enumeration;
    } cases[] = {
        {"a", "t", "optional", "", "x", "x,y"},     {"a", "f", "fixed", "", "one two", "one two"},
        {"a", "n", "mandatory", "", "", "gif,png"}, {"a", "id", "optional", "ID", "", ""},
        {"b", "k", "optional", "string", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Element) + "/@" + c.Attribute);
        const Ref<IyDOMNode> attribute = GrammarNode(
            grammar, QString::fromUtf8(c.Element),
            QStringLiteral("complexType/attributes/attribute[@name='%1']").arg(QString::fromUtf8(c.Attribute)));
        ASSERT_TRUE(attribute);
        EXPECT_EQ(Attr(attribute, "use"), QString::fromUtf8(c.Use));
        EXPECT_EQ(Attr(attribute, "type"), *c.Type ? Dt(c.Type) : QString());
        EXPECT_EQ(Attr(attribute, "default"), QString::fromUtf8(c.Default));
        const Ref<IyDOMNode> values = attribute->selectSingleNode(QStringLiteral("simpleType/enumeratedType"));
        EXPECT_EQ(values ? ChildValues(values, "value") : QString(), QString::fromUtf8(c.Enumeration));
    }
    // Namespace declarations, xsi: attributes and attributes of undeclared
    // elements are dropped.
    EXPECT_EQ(ChildValues(GrammarNode(grammar, QStringLiteral("a"), QStringLiteral("complexType/attributes")), "name"),
              u"f,id,n,t");
    EXPECT_FALSE(GrammarElement(grammar, QStringLiteral("ghost")));
    EXPECT_FALSE(grammar->selectSingleNode(QStringLiteral("//attribute[@name='g']")));
}

TEST_F(DTD2SyntaxTest, DocCommentsAnnotateTheNextElementAndGeneralEntitiesAreKept) {
    const Ref<IyDOMDocument> grammar = Translate(DtdURL("models.dtd"));
    ASSERT_TRUE(grammar);
    const struct {
        const char *Element, *Annotation;
    } cases[] = {
        {"a", "The root element."},
        {"b", ""},
        {"plain", ""},
        {"later", "Named before a list."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Attr(GrammarElement(grammar, QString::fromUtf8(c.Element)), "annotation"),
                  QString::fromUtf8(c.Annotation))
            << c.Element;
    EXPECT_EQ(ChildValues(grammar->selectSingleNode(QStringLiteral("/*/entities")), "name"), u"e");
    EXPECT_EQ(Attr(grammar->selectSingleNode(QStringLiteral("/*/entities/entity")), "value"), u"v");
}

// A DTD file read in the encoding its text declaration names, one that
// names a parameter entity it does not declare (which a DTD read after it
// still could), and one that names a module by its absolute path: each is
// read to the end.
TEST_F(DTD2SyntaxTest, DTDsThatEveryParserReadsAreRead) {
    const Ref<IyDOMDocument> latin1 = Translate(DtdURL("latin1.dtd"));
    ASSERT_TRUE(latin1);
    EXPECT_TRUE(GrammarElement(latin1, QStringLiteral("caf\u00e9")));
    EXPECT_EQ(Attr(latin1->selectSingleNode(QStringLiteral("/*/entities/entity")), "value"), u"caf\u00e9");
    const Ref<IyDOMDocument> undeclared = Translate(DtdURL("undeclared.dtd"));
    ASSERT_TRUE(undeclared);
    EXPECT_EQ(ChildValues(undeclared->selectSingleNode(QStringLiteral("/*/elements")), "name"), u"v,w");
    QTemporaryDir folder;
    QFile byPath(folder.filePath(QStringLiteral("by-path.dtd")));
    ASSERT_TRUE(byPath.open(QIODevice::WriteOnly));
    byPath.write("<!ENTITY % more SYSTEM \"" +
                 QFileInfo(QUrl(DtdURL("more.ent")).toLocalFile()).absoluteFilePath().toUtf8() + "\"> %more;");
    byPath.close();
    const Ref<IyDOMDocument> absolute = Translate(QUrl::fromLocalFile(byPath.fileName()).toString());
    ASSERT_TRUE(absolute);
    EXPECT_TRUE(GrammarElement(absolute, QStringLiteral("y")));
}

TEST_F(DTD2SyntaxTest, ADocumentIsReadToTheEndOfItsDocumentTypeDeclaration) {
    const Ref<TxDTD2Syntax> converter = New<TxDTD2Syntax>();
    QStringList events;
    converter->setOnOpen([&](const Ref<IxDTD2Syntax> &Sender, const QString &URL) {
        EXPECT_EQ(Sender.get(), static_cast<IxDTD2Syntax *>(converter.get()));
        events << QStringLiteral("open ") + URL.section(u'/', -1);
    });
    converter->setOnProcess([&](const Ref<IxDTD2Syntax> &, const QString &, const QString &Name) {
        events << QStringLiteral("process ") + Name;
    });
    converter->setOnClose([&](const Ref<IxDTD2Syntax> &, const QString &URL) {
        events << QStringLiteral("close ") + URL.section(u'/', -1);
    });
    Ref<IyXMLError> error;
    // The body is not well-formed: reading it would fail the translation.
    const Ref<IyDOMDocument> grammar = Translate(DtdURL("doc.xml"), false, error, converter);
    ASSERT_TRUE(grammar) << error->getLongDisplayMessage().toStdString();
    EXPECT_FALSE(error);
    EXPECT_EQ(events.join(u'|'), u"open more.ent|open doc.dtd|open more.ent|open doc.dtd|close doc.xml");
    EXPECT_EQ(ChildValues(grammar->selectSingleNode(QStringLiteral("/*/elements")), "name"), u"r,x,y");
    EXPECT_TRUE(
        GrammarNode(grammar, QStringLiteral("x"), QStringLiteral("complexType/attributes/attribute[@name='v']")));
    EXPECT_EQ(ChildValues(grammar->selectSingleNode(QStringLiteral("/*/schemas")), "url"),
              DtdURL("doc.dtd") + u',' + DtdURL("more.ent"));
    EXPECT_EQ(Attr(grammar->getDocumentElement(), "systemID"), DtdURL("doc.xml"));
}

TEST_F(DTD2SyntaxTest, FailuresStoreNothingAndNameTheSource) {
    const struct {
        const char *File;
        bool IsExternal;
        int Line;
    } cases[] = {
        {"nodoctype.xml", false, 0},
        // The line of the failure in the DTD file, not of the reader's
        // document that names it.
        {"broken.dtd", true, 2},
        {"absent.dtd", true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.File);
        const Ref<TxDTD2Syntax> converter = New<TxDTD2Syntax>();
        bool closed = false;
        converter->setOnClose([&](const Ref<IxDTD2Syntax> &, const QString &) { closed = true; });
        Ref<IyXMLError> error;
        EXPECT_FALSE(Translate(DtdURL(c.File), c.IsExternal, error, converter));
        EXPECT_FALSE(closed);
        EXPECT_TRUE(BytesOf(_Blob).isEmpty());
        ASSERT_TRUE(error);
        EXPECT_EQ(error->getURL(), DtdURL(c.File));
        EXPECT_FALSE(error->getReason().isEmpty());
        if (c.Line > 0) {
            EXPECT_EQ(error->getLine(), c.Line);
        }
        // The shared error model attributes it to the MSXML processor.
        Ref<IyXMLErr> err;
        EXPECT_FALSE(New<TxDTD2Syntax>()->TranslateURL(QStringLiteral("22.7"), DtdURL(c.File), c.IsExternal,
                                                       New<CyBlobByMemory>(), nullptr, err));
        ASSERT_TRUE(err);
        EXPECT_EQ(err->getProcessorInfo()->getName(), u"MSXML 6");
        EXPECT_EQ(err->getReason(), EndWithPeriod(error->getReason()));
    }
    // A grammar that cannot be stored: the unexpected failure's message.
    Ref<IyXMLError> error;
    EXPECT_FALSE(New<TxDTD2Syntax>()->TranslateURL(QStringLiteral("22.7"), DtdURL("doc.dtd"), true, nullptr,
                                                   New<CyLocalURL>(DtdURL("doc.dtd/under/a/file.syn")), error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->getReason().startsWith(u"Unspecified DTD2Syntax error.\r\nCannot create the file "))
        << error->getReason().toStdString();
    EXPECT_TRUE(error->getReason().endsWith(u'.'));
}

// A catalog entry keyed by the public identifier alone: the system
// identifier names no file.
TEST_F(DTD2SyntaxTest, ACatalogCopyIsFoundByPublicIdentifier) {
    const Ref<IyXMLCatalog> catalog = New<CyXMLCatalog>(true);
    catalog->AddCatalog(DtdURL("catalog.xml"));
    SetXMLCatalogCache(New<CyXMLCatalogCache>(catalog));
    const Ref<IyDOMDocument> grammar = Translate(DtdURL("public.dtd"));
    SetXMLCatalogCache(nullptr);
    ASSERT_TRUE(grammar);
    EXPECT_TRUE(GrammarElement(grammar, QStringLiteral("fromCatalog")));
}

// A DTD the catalogs find for a remote identifier reads its own modules
// beside the copy (a module no catalog lists, by a relative system
// identifier), not beside the remote URL it was asked for by.
TEST_F(DTD2SyntaxTest, ACatalogCopyReadsItsModulesBesideItself) {
    const Ref<IyXMLCatalog> catalog = New<CyXMLCatalog>(true);
    catalog->AddCatalog(QUrl::fromLocalFile(TestDataPath("/XML/system/catalog.xml")).toString());
    SetXMLCatalogCache(New<CyXMLCatalogCache>(catalog));
    const Ref<IyDOMDocument> grammar = Translate(
        QUrl::fromLocalFile(TestDataPath("/XML/system/wrapper.dtd")).toString());
    SetXMLCatalogCache(nullptr);
    ASSERT_TRUE(grammar);
    EXPECT_TRUE(GrammarElement(grammar, QStringLiteral("book")));
    EXPECT_EQ(Attr(grammar->selectSingleNode(QStringLiteral("/*/entities/entity[@name='mark']")), "value"),
              u"found beside the module");
}

// A DTD from the web reads modules of its own site, never a local file.
TEST_F(DTD2SyntaxTest, ARemoteDTDReadsNoLocalFile) {
    Web->Files[QStringLiteral("http://remote.test/own.mod")] = "<!ELEMENT own EMPTY>";
    Web->Files[QStringLiteral("http://remote.test/site.dtd")] =
        "<!ENTITY % own SYSTEM \"own.mod\"> %own; <!ELEMENT site (own)>";
    const Ref<IyDOMDocument> grammar = Translate(QStringLiteral("http://remote.test/site.dtd"));
    ASSERT_TRUE(grammar);
    EXPECT_EQ(ChildValues(grammar->selectSingleNode(QStringLiteral("/*/elements")), "name"), u"own,site");

    Web->Files[QStringLiteral("http://remote.test/peek.dtd")] = "<!ENTITY % local SYSTEM \"" +
                                                                DtdURL("more.ent").toUtf8() +
                                                                "\"> %local; <!ELEMENT peek (y)>";
    Ref<IyXMLError> error;
    EXPECT_FALSE(Translate(QStringLiteral("http://remote.test/peek.dtd"), true, error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->getReason().contains(u"may not be read from")) << error->getReason().toStdString();
}

// XML Schema documents get their grammar from the DTD for schema documents
// that ships in Frameworks: the XML Schema for schemas cannot be compiled.
TEST_F(DTD2SyntaxTest, SchemaDocumentsGetAGrammarFromTheShippedDTD) {
    const Ref<IyDOMDocument> grammar = Translate(QStringLiteral("http://www.w3.org/2001/XMLSchema.dtd"));
    ASSERT_TRUE(grammar);
    const struct {
        const char *Element, *Attributes;
    } cases[] = {
        {"xs:element", "name,type,ref,minOccurs,maxOccurs"},
        {"xs:complexType", "name,mixed,abstract"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Element);
        const Ref<IyDOMNode> attributes = GrammarNode(grammar, QString::fromUtf8(c.Element),
                                                      QStringLiteral("complexType/attributes"));
        ASSERT_TRUE(attributes);
        for (const QString &name : QString::fromUtf8(c.Attributes).split(u','))
            EXPECT_TRUE(attributes->selectSingleNode(QStringLiteral("attribute[@name='%1']").arg(name)))
                << name.toStdString();
    }
}

namespace {

// Element name -> its attribute names.
using TyDTDNames = std::map<QString, std::set<QString>>;

QString QualifiedName(const xmlChar *Prefix, const xmlChar *Name) {
    const QString name = QString::fromUtf8(reinterpret_cast<const char *>(Name));
    return Prefix ? QString::fromUtf8(reinterpret_cast<const char *>(Prefix)) + u':' + name : name;
}

bool IsDroppedAttribute(const QString &Name) {
    return Name == u"xmlns" || Name.startsWith(u"xmlns:") || Name.startsWith(u"xsi:");
}

// What libxml2 reads from the DTD file; false when it reads nothing.
void Silent(void *, const char *, ...) {}

// libxml2's fetches go through the program's catalogs, as the converter's
// do (the two catalog implementations differ where delegations overlap),
// and never to the network.
xmlParserInputPtr ProgramCatalogLoader(const char *URL, const char *ID, xmlParserCtxtPtr Context) {
    const QString resolved = Resolver()->ResolveDTDToURL(ID ? QString::fromUtf8(ID) : QString(),
                                                         QString::fromUtf8(URL));
    return xmlNoNetExternalEntityLoader(resolved.toUtf8().constData(), ID, Context);
}

bool LibXML2Names(const QString &Path, TyDTDNames &Names) {
    // The test's output shows the differences, not libxml2's messages.
    xmlSetGenericErrorFunc(nullptr, &Silent);
    const xmlExternalEntityLoader loader = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(&ProgramCatalogLoader);
    xmlDtdPtr dtd = xmlParseDTD(nullptr, reinterpret_cast<const xmlChar *>(Path.toLocal8Bit().constData()));
    xmlSetExternalEntityLoader(loader);
    xmlSetGenericErrorFunc(nullptr, nullptr);
    if (!dtd)
        return false;
    for (xmlNodePtr n = dtd->children; n; n = n->next)
        if (n->type == XML_ELEMENT_DECL && reinterpret_cast<xmlElementPtr>(n)->etype != XML_ELEMENT_TYPE_UNDEFINED)
            Names[QualifiedName(reinterpret_cast<xmlElementPtr>(n)->prefix, n->name)];
    for (xmlNodePtr n = dtd->children; n; n = n->next) {
        if (n->type != XML_ATTRIBUTE_DECL)
            continue;
        const xmlAttributePtr a = reinterpret_cast<xmlAttributePtr>(n);
        const auto element = Names.find(QString::fromUtf8(reinterpret_cast<const char *>(a->elem)));
        const QString name = QualifiedName(a->prefix, a->name);
        if (element != Names.end() && !IsDroppedAttribute(name))
            element->second.insert(name);
    }
    xmlFreeDtd(dtd);
    return true;
}

TyDTDNames GrammarNames(const Ref<IyDOMDocument> &GrammarNode) {
    TyDTDNames names;
    const Ref<IyDOMNodeList> elements = GrammarNode->selectNodes(QStringLiteral("/*/elements/element"));
    for (int32_t i = 0; i < elements->getLength(); ++i) {
        std::set<QString> &attributes = names[Attr(elements->getItem(i), "name")];
        const Ref<IyDOMNodeList> list = elements->getItem(i)->selectNodes(
            QStringLiteral("complexType/attributes/attribute"));
        for (int32_t j = 0; j < list->getLength(); ++j)
            attributes.insert(Attr(list->getItem(j), "name"));
    }
    return names;
}

// The names one side has and the other lacks, one line each.
QStringList Differences(const TyDTDNames &Ours, const TyDTDNames &Theirs) {
    QStringList lines;
    auto oneWay = [&](const TyDTDNames &A, const TyDTDNames &B, const char *Side) {
        for (const auto &[element, attributes] : A) {
            const auto other = B.find(element);
            if (other == B.end()) {
                lines << QStringLiteral("%1 only: %2").arg(QLatin1String(Side), element);
                continue;
            }
            for (const QString &attribute : attributes)
                if (!other->second.count(attribute))
                    lines << QStringLiteral("%1 only: %2/@%3").arg(QLatin1String(Side), element, attribute);
        }
    };
    oneWay(Ours, Theirs, "grammar");
    oneWay(Theirs, Ours, "libxml2");
    return lines;
}

} // namespace

// Every DTD of docbook-xml and w3c-sgml-lib, both sides resolving through
// the system's catalog read by the program: a grammar is built exactly when libxml2 reads the
// DTD, with the same elements and attributes.
TEST_F(DTD2SyntaxTest, ShippedDTDsGiveTheNamesLibxml2Reads) {
    QStringList files;
    for (const char *folder : {"/usr/share/xml/docbook/schema/dtd", "/usr/share/xml/w3c-sgml-lib/schema/dtd"}) {
        QDirIterator it(QString::fromUtf8(folder), {QStringLiteral("*.dtd")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    if (files.isEmpty())
        GTEST_SKIP() << "docbook-xml and w3c-sgml-lib are not installed (tools/deps.sh installs them)";
    files.sort();
    const Ref<IyXMLCatalog> catalog = New<CyXMLCatalog>(true);
    catalog->AddCatalog(QStringLiteral("file:///etc/xml/catalog"));
    SetXMLCatalogCache(New<CyXMLCatalogCache>(catalog));
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        TyDTDNames theirs;
        const bool read = LibXML2Names(file, theirs);
        Ref<IyXMLError> error;
        const Ref<IyDOMDocument> grammar = Translate(QUrl::fromLocalFile(file).toString(), true, error);
        EXPECT_EQ(bool(grammar), read) << (error ? error->getLongDisplayMessage().toStdString() : std::string());
        if (grammar) {
            EXPECT_EQ(Differences(GrammarNames(grammar), theirs).join(u'\n').toStdString(), "");
        }
        if (file.endsWith(u"/4.5/docbookx.dtd")) {
            ASSERT_TRUE(grammar);
            EXPECT_TRUE(New<TxXMLSyntax>(_Blob)->getIsValid());
        }
    }
    SetXMLCatalogCache(nullptr);
}
