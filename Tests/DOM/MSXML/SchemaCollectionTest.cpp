// Validation against schema collections (XSD 1.0) and what a schema that
// does not compile reports.
#include "MSXMLTestSupport.h"

#include "DOM/MSXML/SchemaCollection.h"

namespace {

// Fills schema collections, attaches them to documents and checks the verdict, both from
// validate() on a loaded tree and from a load that validates on the way. A collection holds its
// schemas by namespace, and a document keeps the collection it was given over later loads. The
// verdict is a parse error object whose code 0 means valid; otherwise it carries the reason, the
// line and column, and an XPath to the node. The settings schema is added under this namespace,
// which the documents written for it must use.
const QString cSettingsNamespace = QStringLiteral("urn:tarnwick:test:settings");

// Builds a new collection for each caller, so a test may add or remove schemas without touching
// another's.
Ref<IySchemaCollection> SettingsSchemas() {
    Ref<IySchemaCollection> schemas = CreateSchemaCollection();
    schemas->add(cSettingsNamespace, MSXMLLoadData(QStringLiteral("settings.xsd")));
    return schemas;
}

TEST(SchemaCollectionTest, AValidAndAnInvalidDocument) {
    Ref<IySchemaCollection> schemas = SettingsSchemas();
    ASSERT_EQ(schemas->getLength(), 1);
    EXPECT_EQ(schemas->getNamespaceURI(0), cSettingsNamespace);

    Ref<IyDOMDocument> valid = MSXMLLoadData(QStringLiteral("settings-valid.xml"));
    valid->setSchemas(schemas);
    EXPECT_EQ(valid->validate()->getErrorCode(), 0);

    // Loaded before it has any schemas, so the load succeeds despite the wrong content and the
    // verdict is left to validate().
    Ref<IyDOMDocument> invalid = MSXMLLoadData(QStringLiteral("settings-invalid.xml"));
    invalid->setSchemas(schemas);
    Ref<IyDOMParseError> e = invalid->validate();
    EXPECT_NE(e->getErrorCode(), 0);
    EXPECT_TRUE(e->getReason().contains(u"eleven")) << e->getReason().toStdString();
    // validate() works on the finished tree, yet the error still gives the line in the source
    // text.
    EXPECT_EQ(e->getLine(), 5);
    // The error's XPath selects the offending node without any prefix setup.
    Ref<IyDOMNode> node = invalid->selectSingleNode(e->getErrorXPath());
    ASSERT_TRUE(node) << e->getErrorXPath().toStdString();
    EXPECT_EQ(node->getText(), u"eleven");
}

TEST(SchemaCollectionTest, ValidationOnParseRejectsAnInvalidDocument) {
    Ref<IyDOMDocument> doc = CreateDOMDocument(false);
    doc->setSchemas(SettingsSchemas());
    // The schema is found by the document's namespace in the collection, so an empty base URL does
    // no harm here.
    EXPECT_TRUE(doc->Load(MSXMLDataStream(QStringLiteral("settings-valid.xml")), QString()));
    EXPECT_FALSE(doc->Load(MSXMLDataStream(QStringLiteral("settings-invalid.xml")), QString()));
    EXPECT_TRUE(doc->getParseError()->getReason().contains(u"eleven"));
    // The schemas stay attached, but the load no longer applies them, so the text refused just
    // above is accepted.
    doc->setValidateOnParse(false);
    EXPECT_TRUE(doc->Load(MSXMLDataStream(QStringLiteral("settings-invalid.xml")), QString()));
}

TEST(SchemaCollectionTest, AllErrorsWhenMultipleErrorMessagesIsOn) {
    Ref<IyDOMDocument> doc = ParseXML(QStringLiteral(
        "<preferences xmlns=\"urn:tarnwick:test:settings\" version=\"4\"><font><name/><size>0</size></font>"
        "</preferences>"));
    doc->setSchemas(SettingsSchemas());
    // The text breaks the schema in two places. By default one error is reported; with
    // MultipleErrorMessages on, the same tree gives both.
    EXPECT_EQ(doc->validate()->getAllErrorsCount(), 1);
    doc->setProperty(QStringLiteral("MultipleErrorMessages"), true);
    EXPECT_EQ(doc->validate()->getAllErrorsCount(), 2);
}

TEST(SchemaCollectionTest, ASchemaThatDoesNotCompileNamesItsNodeAndIsNotKept) {
    Ref<IySchemaCollection> schemas = SettingsSchemas();
    try {
        schemas->add(QStringLiteral("urn:tarnwick:test:broken"), MSXMLLoadData(QStringLiteral("broken-type.xsd")));
        FAIL() << "the unknown type must not compile";
    } catch (const EOleException &E) {
        const QString m = E.getMessage();
        // The message begins with the schema's URL, a "#" and the path of the faulty node, here
        // the second element under the schema, and then a line break.
        EXPECT_TRUE(
            m.startsWith(MSXMLDataURL(QStringLiteral("broken-type.xsd")) + QStringLiteral("#/schema/element[2]\r\n")))
            << m.toStdString();
        EXPECT_TRUE(m.contains(u"unknownType")) << m.toStdString();
    }
    // An add that throws leaves the collection as it was, with the settings schema alone.
    EXPECT_EQ(schemas->getLength(), 1);
}

TEST(SchemaCollectionTest, SchemasOfSeveralNamespacesValidateTogether) {
    Ref<IySchemaCollection> schemas = SettingsSchemas();
    schemas->add(QStringLiteral("urn:other"),
                 ParseXML(QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                                         "targetNamespace=\"urn:other\"><xs:element name=\"note\" "
                                         "type=\"xs:int\"/></xs:schema>")));
    // An empty namespace is a key like the others and holds the schema that has no
    // targetNamespace.
    schemas->add(QString(), ParseXML(QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                                                    "<xs:element name=\"plain\"/></xs:schema>")));
    EXPECT_EQ(schemas->getLength(), 3);
    Ref<IyDOMDocument> doc = ParseXML(QStringLiteral("<o:note xmlns:o=\"urn:other\">12</o:note>"));
    doc->setSchemas(schemas);
    EXPECT_EQ(doc->validate()->getErrorCode(), 0);
    // "twelve" is not an xs:int, and the schemas set before still count for this new text, so
    // loadXML itself refuses it.
    ASSERT_TRUE(doc->loadXML(QStringLiteral("<o:note xmlns:o=\"urn:other\">twelve</o:note>")) == false);
    schemas->remove(QStringLiteral("urn:other"));
    EXPECT_EQ(schemas->getLength(), 2);
}

// libxml2 gives a validity error the line of its node alone; the column is
// that of the node in the text: the attribute's name, the element's name in
// its start tag (the second of two on the line), from bytes or from text.
TEST(SchemaCollectionTest, ValidityErrorsCarryTheColumnOfTheirNode) {
    const QString data = TestDataPath("/XMLProcessor/msxml/");
    QFile file(data + QStringLiteral("xsd-columns.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString line = QString::fromUtf8(bytes.split('\n').at(2));
    const Ref<IySchemaCollection> schemas = CreateSchemaCollection();
    schemas->addURL(QStringLiteral("urn:books"), QUrl::fromLocalFile(data + QStringLiteral("books.xsd")).toString());
    // Load gets the raw bytes and loadXML the decoded text; both must give the same positions.
    for (const bool fromText : {false, true}) {
        const Ref<IyDOMDocument> doc = CreateDOMDocument(false);
        doc->setProperty(QStringLiteral("MultipleErrorMessages"), true);
        doc->setSchemas(schemas);
        EXPECT_FALSE(fromText ? doc->loadXML(QString::fromUtf8(bytes))
                              : doc->Load(New<CyMemoryInputStream>(bytes),
                                          QUrl::fromLocalFile(data + QStringLiteral("xsd-columns.xml")).toString()));
        const Ref<IyDOMParseError> error = doc->getParseError();
        ASSERT_EQ(error->getAllErrorsCount(), 2) << error->getReason().toStdString();
        EXPECT_EQ(error->getAllErrors(0)->getLine(), 3);
        // indexOf counts from 0 and columns from 1: an attribute name at index 10 is in column 11.
        EXPECT_EQ(error->getAllErrors(0)->getLinepos(), line.indexOf(QLatin1String("id=\"9x\"")) + 1) << fromText;
        EXPECT_EQ(error->getAllErrors(1)->getLine(), 3);
        // lastIndexOf finds the "<" of the second start tag. One is added to count from 1 and one
        // more to step over the "<" to the name: index 40 gives column 42.
        EXPECT_EQ(error->getAllErrors(1)->getLinepos(), line.lastIndexOf(QLatin1String("<b:pages")) + 2) << fromText;
    }
}

} // namespace
