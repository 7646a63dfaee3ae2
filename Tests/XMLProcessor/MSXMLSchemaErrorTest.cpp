// Schema compile errors placed on the node of the schema document that they
// name, and the loading of schemas into a schema collection.
#include "XMLProcessor/MS6XMLProcessor_y.h"
#include "XMLProcessor/MSXMLDOM_y.h"

#include "IO/MemoryStreams_y.h"
#include "XML/MSXPathExpert_y.h"
#include "XML/XMLDOMAddress_y.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString cXS = QStringLiteral("http://www.w3.org/2001/XMLSchema");

class MSXMLSchemaErrors : public ::testing::Test {
protected:
    void SetUp() override {
        InstallXPathTokenizeHook();
        InitializeMSXMLDOM();
        ASSERT_TRUE(_Dir.isValid());
        Write(QStringLiteral("part.xsd"), QStringLiteral("<xs:schema xmlns:xs='%1' targetNamespace='urn:part'>"
                                                         "<xs:element name='p1'/><xs:element name='p2'/>"
                                                         "<xs:element name='p3'/></xs:schema>")
                                              .arg(cXS));
        Write(QStringLiteral("main.xsd"),
              QStringLiteral("<xs:schema xmlns:xs='%1' targetNamespace='urn:main'>"
                             "<xs:import namespace='urn:part' schemaLocation='%2'/>"
                             "<xs:element name='m1'/><xs:element name='m2' type='xs:string'/></xs:schema>")
                  .arg(cXS, URL(QStringLiteral("part.xsd"))));
    }
    void TearDown() override {
        FinalizeMSXMLDOM();
        UninstallXPathTokenizeHook();
    }

    QString URL(const QString &Name) { return QLatin1String("file://") + _Dir.filePath(Name); }
    void Write(const QString &Name, const QString &Text) {
        QFile f(_Dir.filePath(Name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Text.toUtf8());
    }
    Ref<IyDOMDocument> Load(const QString &Name) {
        const Ref<IyDOMDocument> doc = CreateDOMDocument(false);
        doc->setValidateOnParse(false);
        EXPECT_TRUE(doc->load(URL(Name)));
        return doc;
    }
    // The address of the node a prefixed XPath selects in the named document.
    QString AddressOf(const QString &Name, const QString &XPath) {
        const Ref<IyDOMDocument> doc = Load(Name);
        doc->setProperty(QStringLiteral("SelectionNamespaces"), QStringLiteral("xmlns:xs='%1'").arg(cXS));
        return CreateXMLAddressOfNode(doc->selectSingleNode(XPath))->getToStr();
    }

    QTemporaryDir _Dir;
};

TEST_F(MSXMLSchemaErrors, PrefixGoesOnlyBeforeNamesAfterASingleSlash) {
    const QString p = QStringLiteral("P");
    const struct {
        const char *Expression, *Expected;
    } cases[] = {
        {"/schema/element[1]/@name", "/P:schema/P:element[1]/@name"},
        {"/schema/complexType[2]/sequence[1]/element[3]", "/P:schema/P:complexType[2]/P:sequence[1]/P:element[3]"},
        {"//element", "//element"},
        {"element[a/b]", "element[a/P:b]"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CyMSXPathExpert::AddPrefixForXMLSchema(p, QString::fromLatin1(c.Expression)),
                  QString::fromLatin1(c.Expected));
    // A text the parser rejects, and no tokenizer at all: no rewrite.
    EXPECT_TRUE(CyMSXPathExpert::AddPrefixForXMLSchema(p, QStringLiteral("/schema[")).isNull());
    UninstallXPathTokenizeHook();
    EXPECT_TRUE(CyMSXPathExpert::AddPrefixForXMLSchema(p, QStringLiteral("/schema")).isNull());
}

TEST_F(MSXMLSchemaErrors, XPathBecomesTheNodesAddressAndTheSelectionPropertiesStay) {
    const Ref<IyDOMDocument> doc = Load(QStringLiteral("main.xsd"));
    doc->setProperty(QStringLiteral("SelectionNamespaces"), QStringLiteral("xmlns:k='urn:k'"));
    const auto convert = [&](const char *XPath) {
        return CyMSXPathExpert::ConvertXPathToXMLAddressWithTextForXMLDOMSchema(QString::fromLatin1(XPath), doc);
    };
    EXPECT_EQ(convert("/schema/element[2]")->getToStr(), AddressOf(u"main.xsd"_qs, u"/xs:schema/xs:element[2]"_qs));
    EXPECT_EQ(convert("/schema/element[2]/@type")->getToStr(),
              AddressOf(u"main.xsd"_qs, u"/xs:schema/xs:element[2]/@type"_qs));
    // Nothing selected: an empty address, not none.
    const Ref<IyXMLAddress> nothing = convert("/schema/element[7]");
    ASSERT_TRUE(nothing);
    EXPECT_EQ(nothing->getAddress()->getCount(), 0);
    EXPECT_EQ(doc->getProperty(QStringLiteral("SelectionNamespaces")).toString(), u"xmlns:k='urn:k'");
    // A raising selection restores them too.
    UninstallXPathTokenizeHook();
    SetXPathTokenizeHook([](const QString &, std::vector<TyXPathToken> &Steps) {
        Steps.assign(3, TyXPathToken{TyXPathTokenKind::tkBoundary, QString()});
        Steps.push_back(TyXPathToken{TyXPathTokenKind::tkOther, QStringLiteral("][")});
        Steps.resize(8, TyXPathToken{TyXPathTokenKind::tkBoundary, QString()});
        return true;
    });
    EXPECT_THROW(convert("/schema"), EOleException);
    EXPECT_EQ(doc->getProperty(QStringLiteral("SelectionNamespaces")).toString(), u"xmlns:k='urn:k'");
    // A stream that is not well-formed: none.
    EXPECT_FALSE(CyMSXPathExpert::ConvertXPathToXMLAddressWithTextForXMLDOMSchema(
        QStringLiteral("/schema"), New<CyURL>(URL(u"x.xsd"_qs)),
        Ref<IyInputStream>(New<CyMemoryInputStream>(QByteArray("<xs:schema")))));
}

TEST_F(MSXMLSchemaErrors, CompileMessagesBecomeErrorsOnTheNamedNode) {
    const Ref<IyURL> base = New<CyURL>(URL(u"main.xsd"_qs));
    const Ref<IyDOMDocument> doc = Load(QStringLiteral("main.xsd"));
    const QString main = URL(u"main.xsd"_qs), part = URL(u"part.xsd"_qs);
    const QString mainSecond = AddressOf(u"main.xsd"_qs, u"/xs:schema/xs:element[2]"_qs);
    const QString partSecond = AddressOf(u"part.xsd"_qs, u"/xs:schema/xs:element[2]"_qs);
    const struct {
        QString Message, URL, Reason, Address, XPath;
        bool HasAddress;
    } cases[] = {
        // No "#": the schema's own URL, no place.
        {u"It failed."_qs, main, u"It failed."_qs, QString(), QString(), false},
        {main + u"#/schema/element[2]\r\nThe type is unknown."_qs, main, u"The type is unknown."_qs, mainSecond,
         QString(), true},
        // An import named by the tail of its absolute location.
        {u"part.xsd#/schema/element[2]\r\nBad."_qs, part, u"Bad."_qs, partSecond, QString(), true},
        // Nothing selected there: its URL with an empty address.
        {u"part.xsd#/schema/element[9]\r\nBad."_qs, part, u"Bad."_qs, QString(), QString(), true},
        // A document that cannot be read: the schema's URL, no place.
        {u"gone.xsd#/schema/element[1]\r\nBad."_qs, main, u"Bad."_qs, QString(), QString(), false},
        // A single line keeps its XPath and has the reason "?".
        {main + u"#/schema/element[2]"_qs, main, u"?"_qs, mainSecond, u"/schema/element[2]"_qs, true},
        // ... and a failed conversion there leaves it without address.
        {u"gone.xsd#/schema/element[1]"_qs, URL(u"gone.xsd"_qs), u"?"_qs, QString(), u"/schema/element[1]"_qs, false},
    };
    const Ref<IyMSXMLFactory> factory = MSXMLFactories()->getCurrent();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Message.toStdString());
        Ref<IyXMLError> e;
        ASSERT_NO_THROW(e = factory->CreateXMLErrorFromMSXML6EOleException(base, doc, EOleException(-7, c.Message)));
        EXPECT_EQ(e->getURL(), c.URL);
        EXPECT_EQ(e->getLine(), -1);
        EXPECT_EQ(e->getLinepos(), -1);
        EXPECT_EQ(e->getReason(), c.Reason);
        EXPECT_EQ(e->getReasonCode(), -7);
        EXPECT_EQ(e->getXPath(), c.XPath);
        ASSERT_EQ(bool(e->getXMLAddressWithText()), c.HasAddress);
        if (c.HasAddress) {
            // A null expected address stands for the empty one.
            const QString expected = c.Address.isNull() ? CreateXMLAddressOfNode(nullptr)->getToStr() : c.Address;
            EXPECT_EQ(e->getXMLAddressWithText()->getToStr(), expected);
        }
    }
}

TEST_F(MSXMLSchemaErrors, FindSchemaDocumentURLFallsBackToTheSchemasOwn) {
    const Ref<IyURL> base = New<CyURL>(URL(u"main.xsd"_qs));
    const Ref<IyDOMDocument> doc = Load(QStringLiteral("main.xsd"));
    // The tail of an import's location, compared as text.
    EXPECT_EQ(FindSchemaDocumentURL(doc, base, u"rt.xsd"_qs)->getToStr(), URL(u"part.xsd"_qs));
    EXPECT_EQ(FindSchemaDocumentURL(doc, base, u"Part.xsd"_qs)->getToStr(), URL(u"Part.xsd"_qs));
    // Otherwise resolved against the schema's URL.
    EXPECT_EQ(FindSchemaDocumentURL(doc, base, u"sub/x.xsd"_qs)->getToStr(), URL(u"sub/x.xsd"_qs));
}

TEST_F(MSXMLSchemaErrors, AddXMLSchemaAnswersWithAnErrorAndNeverRaises) {
    const Ref<IyMSXMLFactory> factory = MSXMLFactories()->getCurrent();
    const Ref<IySchemaCollection> cache = factory->CreateXMLDOMSchemaCache();
    Ref<IyXMLError> e;
    EXPECT_TRUE(
        factory->AddXMLSchema(cache, u"urn:main"_qs, New<CyXMLInputDataFromURL>(New<CyURL>(URL(u"main.xsd"_qs))), e));
    EXPECT_FALSE(e);
    EXPECT_EQ(cache->getLength(), 1);

    // Not well-formed: the parse error, and the cache as it was.
    Write(u"broken.xsd"_qs, u"<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>"_qs);
    EXPECT_FALSE(
        factory->AddXMLSchema(cache, u"urn:b"_qs, New<CyXMLInputDataFromURL>(New<CyURL>(URL(u"broken.xsd"_qs))), e));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getURL(), URL(u"broken.xsd"_qs));
    EXPECT_GT(e->getLine(), 0);
    EXPECT_EQ(cache->getLength(), 1);

    // A type that does not exist: placed on its element.
    Write(u"unknown.xsd"_qs, QStringLiteral("<xs:schema xmlns:xs='%1' targetNamespace='urn:u'><xs:element name='a'/>"
                                            "<xs:element name='b' type='xs:nothing'/></xs:schema>")
                                 .arg(cXS));
    EXPECT_FALSE(
        factory->AddXMLSchema(cache, u"urn:u"_qs, New<CyXMLInputDataFromURL>(New<CyURL>(URL(u"unknown.xsd"_qs))), e));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getURL(), URL(u"unknown.xsd"_qs));
    ASSERT_TRUE(e->getXMLAddressWithText());
    EXPECT_EQ(e->getXMLAddressWithText()->getToStr(), AddressOf(u"unknown.xsd"_qs, u"/xs:schema/xs:element[2]"_qs));

    // Input data that cannot even be opened: an error, no exception.
    class CyUnreadable : public CyXMLInputDataFromURL {
    public:
        using CyXMLInputDataFromURL::CyXMLInputDataFromURL;
        Ref<IyRewindableInputStream> OpenRewindableInputStream() override {
            throw QuintleException(u"The disk is gone."_qs);
        }
    };
    const Ref<IyURL> url = New<CyURL>(URL(u"main.xsd"_qs));
    bool added = true;
    ASSERT_NO_THROW(added = factory->AddXMLSchema(cache, u"urn:x"_qs, New<CyUnreadable>(url), e));
    EXPECT_FALSE(added);
    EXPECT_EQ(e->getURL(), URL(u"main.xsd"_qs));
    EXPECT_TRUE(e->getReason().contains(u"The disk is gone"));
}

} // namespace
