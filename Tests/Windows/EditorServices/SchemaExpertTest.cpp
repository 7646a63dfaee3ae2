// Where the definitions of a schema stand, read with everything it includes,
// imports and references.
#include "LinksFixture.h"
#include "Windows/EditorServices/EditorHyperlinkDetector_y.h"
#include "Windows/EditorServices/SchemaExpert_y.h"
#include "XML/XMLCatalog_y.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {
struct TyFound {
    QString Name;
    QString File; // empty: not found
    int32_t Line;
};

template <class TExpert> TySchemaExpertSets Read(const QString &Name) {
    const TySchemaExpertSets sets = TySchemaExpertSets::CreateEmpty();
    New<TExpert>(sets, QString())->Parse(OpenSchemaWithoutNetwork(LinksURL(Name)));
    return sets;
}

void ExpectFound(const Ref<IySchemaExpertLocations> &Set, const TyFound &Row) {
    QString url;
    int32_t line = 0, linepos = 0;
    const bool found = Set->Find(Row.Name, url, line, linepos);
    EXPECT_EQ(found, !Row.File.isEmpty()) << Row.Name.toStdString();
    if (!found || Row.File.isEmpty())
        return;
    EXPECT_EQ(url, LinksURL(Row.File)) << Row.Name.toStdString();
    EXPECT_EQ(line, Row.Line) << Row.Name.toStdString();
}
} // namespace

TEST(SchemaExpertTest, XMLSchemaDefinitionsAcrossIncludesImportsAndRedefinitions) {
    const TySchemaExpertSets sets = Read<CyXMLSchemaExpert>(QStringLiteral("xsd/main.xsd"));
    const TyFound elements[] = {
        // A local declaration met before the global one of the name wins.
        {"{urn:t}item", "xsd/main.xsd", 9},
        {"{urn:t}root", "xsd/main.xsd", 12},
        // From the schema that includes main.xsd back.
        {"{urn:t}m", "xsd/mutual.xsd", 3},
        // Imported from a relative location, in its own namespace and file.
        {"{urn:u}o", "xsd/sub/other.xsd", 3},
        {"o", "", 0},
    };
    for (const TyFound &row : elements)
        ExpectFound(sets.Elements, row);
    // A schema without a target namespace takes the includer's.
    ExpectFound(sets.ComplexTypes, {"{urn:t}A", "xsd/chameleon.xsd", 2});
    ExpectFound(sets.ComplexTypes, {"A", "", 0});
    // A redefinition leads to the redefined declaration.
    ExpectFound(sets.SimpleTypes, {"{urn:t}R", "xsd/redef.xsd", 2});
    ExpectFound(sets.SimpleTypes, {"{urn:t}S", "xsd/main.xsd", 14});
    // Schemas that include each other are each read once.
    EXPECT_EQ(sets.URLs->getCount(), 5) << sets.URLs->getText(QStringLiteral(" ")).toStdString();
}

TEST(SchemaExpertTest, RelaxNGDefinesAreFoundWhereTheReadingFirstMeetsThem) {
    const TySchemaExpertSets sets = Read<CyRelaxNGSchemaExpert__WITHOUT_NAMESPACES__>(QStringLiteral("rng/main.rng"));
    // Of two defines combined by choice the first; of an override inside an
    // include the included grammar's.
    ExpectFound(sets.Defines, {"doc", "rng/main.rng", 3});
    ExpectFound(sets.Defines, {"x", "rng/inc.rng", 2});
    ExpectFound(sets.Elements, {"x2", "rng/main.rng", 6});
    EXPECT_EQ(sets.Elements->getCount(), 4);
}

TEST(SchemaExpertTest, DTDElementsAreFoundInTheirModulesAndRemoteModulesAreNotFetched) {
    const TySchemaExpertSets sets = Read<CyDTDSchemaExpert>(QStringLiteral("dtd/doc.dtd"));
    ExpectFound(sets.Elements, {"doc", "dtd/doc.dtd", 1});
    ExpectFound(sets.Elements, {"item", "dtd/module.ent", 2});
    // The remote module is read as empty: the declarations after it count.
    ExpectFound(sets.Elements, {"after", "dtd/doc.dtd", 6});
}

TEST(SchemaExpertTest, ColumnIsWhereTheReaderStandsAtTheDefinition) {
    // The column libxml2's locator gives at the event, the link's target: in
    // a schema the closing ">" or "/>" of the start tag, in a DTD the column
    // just past the declaration.
    const TySchemaExpertSets xsd = Read<CyXMLSchemaExpert>(QStringLiteral("xsd/main.xsd"));
    QString url;
    int32_t line = 0, linepos = 0;
    ASSERT_TRUE(xsd.Elements->Find(QStringLiteral("{urn:t}root"), url, line, linepos));
    // '  <xs:element name="root" type="t:Holder"/>'
    EXPECT_EQ(linepos, 42);
    const TySchemaExpertSets dtd = Read<CyDTDSchemaExpert>(QStringLiteral("dtd/doc.dtd"));
    ASSERT_TRUE(dtd.Elements->Find(QStringLiteral("doc"), url, line, linepos));
    // '<!ELEMENT doc (item*)>'
    EXPECT_EQ(linepos, 23);
}

TEST(SchemaExpertTest, RemoteSchemasAreNeverFetched) {
    EXPECT_THROW(OpenSchemaWithoutNetwork(QStringLiteral("http://tarnwick.invalid/a.xsd")), QuintleException);
    EXPECT_EQ(OpenIncludedSchema(QString(), LinksURL(QStringLiteral("xsd/main.xsd")),
                                 QStringLiteral("http://tarnwick.invalid/b.xsd")),
              nullptr);
}

TEST(SchemaExpertTest, AnImportWithoutLocationReadsTheSchemaTheCatalogsKnowForTheNamespace) {
    SetXMLCatalogCache(nullptr);
    XMLCatalogCache()->AddCatalog(LinksURL(QStringLiteral("xsd/catalog.xml")));
    const auto restore = qScopeGuard([] { SetXMLCatalogCache(nullptr); });
    const TySchemaExpertSets sets = Read<CyXMLSchemaExpert>(QStringLiteral("xsd/nolocation.xsd"));
    // In the imported schema's own namespace and file.
    ExpectFound(sets.Elements, {"{urn:v}w", "xsd/sub/v.xsd", 3});
    ExpectFound(sets.ComplexTypes, {"{urn:v}W", "xsd/sub/v.xsd", 2});
    ExpectFound(sets.Elements, {"{urn:n}n", "xsd/nolocation.xsd", 3});

    // The reference in the importing schema leads there.
    TyLinksEditor editor(QStringLiteral("xsd/nolocation.xsd"));
    Ref<IyEditorHyperlinkLocation> source, target;
    ASSERT_TRUE(New<CyEditorHyperlinkDetector>()->Detect(editor.Editor.get(), 3, 44, source, target));
    EXPECT_EQ(source->getLinepos(), 43);
    EXPECT_EQ(target->getURL()->getToStr(), LinksURL(QStringLiteral("xsd/sub/v.xsd")));
    EXPECT_EQ(target->getLine(), 3);

    // A namespace no catalog knows: the import reads nothing, and no failure.
    SetXMLCatalogCache(nullptr);
    const TySchemaExpertSets alone = Read<CyXMLSchemaExpert>(QStringLiteral("xsd/nolocation.xsd"));
    ExpectFound(alone.Elements, {"{urn:v}w", "", 0});
    ExpectFound(alone.Elements, {"{urn:n}n", "xsd/nolocation.xsd", 3});
    EXPECT_FALSE(New<CyEditorHyperlinkDetector>()->Detect(editor.Editor.get(), 3, 44, source, target));
}
