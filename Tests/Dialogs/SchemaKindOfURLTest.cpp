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
        int32_t Kind;
    } rows[] = {
        {dir + QStringLiteral("schema.xsd"), 5},
        {dir + QStringLiteral("relaxng.rng"), 3},
        {dir + QStringLiteral("schematron.sch"), 4},
        {dir + QStringLiteral("stylesheet.xsl"), 0},
        {dir + QStringLiteral("missing.xsd"), 0},
        {dir + QStringLiteral("any.dtd"), 0}, // unreadable: no kind
        // The program's own documents answer from the shipped copies.
        {QStringLiteral("https://tarnwick.example/documents/HTML5-XHTML5-for-XSLT.xsd"), 5},
        // Nothing is fetched: a remote document without a copy has no kind.
        {QStringLiteral("http://unknown.invalid/schema.xsd"), 0},
        {QStringLiteral("not a URL"), 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.URL.toStdString());
        EXPECT_EQ(GetSchemaKindOfURL(row.URL), row.Kind);
    }
}

TEST(SchemaKindOfURLTest, HookReachesTheFootprintRules) {
    EXPECT_EQ(SchemaKindOfURL(QStringLiteral("http://unknown.invalid/s.rnc")), 2); // extension only
    InstallSchemaKindOfURLHook();
    EXPECT_EQ(SchemaKindOfURL(QStringLiteral("http://unknown.invalid/s.rnc")), 0);
    UninstallSchemaKindOfURLHook();
}
