// The kind of schema a URL names, from local files and the shipped copies of
// remote documents, never from the network.

#include "Dialogs/SchemaKindOfURL_y.h"
#include "Support/TestPaths.h"
#include "XML/XMLFootprintRootSchema_y.h"

#include <gtest/gtest.h>

#include <QUrl>

TEST(SchemaKindOfURLTest, LocalFilesShippedCopiesAndRemote) {
    const QString dir = QUrl::fromLocalFile(TestDataPath("/XML/footprint/")).toString();
    struct {
        QString URL;
        TySchemaKind Kind;
    } rows[] = {
        {dir + QStringLiteral("schema.xsd"), TySchemaKind::skXMLSchema},
        {dir + QStringLiteral("relaxng.rng"), TySchemaKind::skRelaxNGSchema},
        {dir + QStringLiteral("schematron.sch"), TySchemaKind::skSchematron},
        {dir + QStringLiteral("stylesheet.xsl"), TySchemaKind::skOther},
        {dir + QStringLiteral("missing.xsd"), TySchemaKind::skOther},
        {dir + QStringLiteral("any.dtd"), TySchemaKind::skOther}, // unreadable: no kind
        // The program's own documents answer from the shipped copies.
        {QStringLiteral("https://tarnwick.example/documents/HTML5-XHTML5-for-XSLT.xsd"), TySchemaKind::skXMLSchema},
        // Nothing is fetched: a remote document without a copy has no kind.
        {QStringLiteral("http://unknown.invalid/schema.xsd"), TySchemaKind::skOther},
        {QStringLiteral("not a URL"), TySchemaKind::skOther},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.URL.toStdString());
        EXPECT_EQ(GetSchemaKindOfURL(row.URL), row.Kind);
    }
}

TEST(SchemaKindOfURLTest, HookReachesTheFootprintRules) {
    EXPECT_EQ(SchemaKindOfURL(QStringLiteral("http://unknown.invalid/s.rnc")),
              TySchemaKind::skRelaxNCSchema); // extension only
    InstallSchemaKindOfURLHook();
    EXPECT_EQ(SchemaKindOfURL(QStringLiteral("http://unknown.invalid/s.rnc")), TySchemaKind::skOther);
    UninstallSchemaKindOfURLHook();
}
