// The merge's view of every shipped settings schema, read through the
// schema object model: every schema reads, and each file the program
// merges merges over itself unchanged.
#include "Settings/SettingsMerger_y.h"

#include "IO/MemoryStreams_y.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

const QString cSettings = TestDataPath("/../../Settings");

Ref<IyDOMDocument> Load(const QString &Path) {
    QFile f(Path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << Path.toStdString();
    return LoadSettingsXMLDOMDocument(New<CyURL>(QStringLiteral("file://") + Path),
                                      New<CyMemoryInputStream>(f.readAll()));
}

TEST(SettingsSchemaTest, EveryFactoryFileMergesOverItself) {
    const QStringList files = QDir(cSettings).entryList({QStringLiteral("*.xml")}, QDir::Files);
    ASSERT_GE(files.size(), 10);
    for (const QString &name : files) {
        const QString path = cSettings + u'/' + name;
        const QString xsd = path.left(path.size() - 4) + QStringLiteral(".xsd");
        const Ref<CySettingsSchema> schema = New<CySettingsSchema>(New<CyURL>(QStringLiteral("file://") + xsd));
        EXPECT_FALSE(schema->getRootElement().LocalName.isEmpty()) << name.toStdString();
        // Only these files are merged; every schema must still be readable.
        if (name != u"Preferences.xml" && name != u"Workspace.xml")
            continue;
        const Ref<IyDOMDocument> factory = Load(path);
        QString merged;
        EXPECT_NO_THROW(
            merged = MergeSettingsDocuments(factory, Load(path), New<CyURL>(QStringLiteral("file://") + xsd)))
            << name.toStdString();
        const Ref<IyDOMDocument> again = CreateDOMDocument(false);
        ASSERT_TRUE(again->loadXML(merged)) << name.toStdString();
        EXPECT_EQ(again->getDocumentElement()->getXML().simplified(),
                  factory->getDocumentElement()->getXML().simplified())
            << name.toStdString();
    }
}

TEST(SettingsSchemaTest, ListSchemaGivesRowsAndFixedVersion) {
    const Ref<CySettingsSchema> schema = New<CySettingsSchema>(
        New<CyURL>(QStringLiteral("file://") + cSettings + QStringLiteral("/Frameworks.xsd")));
    const TySettingsSchemaElement &root = schema->getRootElement();
    EXPECT_EQ(root.LocalName, u"frameworks");
    EXPECT_EQ(root.Namespace, u"http://tarnwick.example/settings/Frameworks");
    ASSERT_TRUE(root.Type);
    const TySettingsSchemaAttribute *version = root.Type->FindAttribute(QStringLiteral("version"));
    ASSERT_TRUE(version);
    EXPECT_EQ(version->FixedValue, u"1");
    ASSERT_TRUE(root.Type->Pattern);
    const TySettingsSchemaPattern &rows = *root.Type->Pattern;
    EXPECT_EQ(rows.NodeType, TySettingsSchemaNodeType::nodeRepetition);
    EXPECT_EQ(rows.Min, 0);
    EXPECT_EQ(rows.Max, -1);
    const TySettingsSchemaType *row = rows.Item->Element->Type;
    ASSERT_EQ(row->Pattern->NodeType, TySettingsSchemaNodeType::nodeSequence);
    ASSERT_EQ(row->Pattern->Items.size(), 3u);
    const TySettingsSchemaType *kind = row->Pattern->Items[1]->Element->Type;
    EXPECT_EQ(kind->NodeType, TySettingsSchemaNodeType::nodeSimpleTypeEnumerated);
    EXPECT_TRUE(kind->Enumerations.contains(u"-1"));
    EXPECT_EQ(row->Pattern->Items[0]->Element->Type->Datatype, u"anySimpleType");
}

// A start that merges a changed working copy takes the schema from its kept
// record: the record restores a schema that records the same and merges a
// working copy into the same text as the XSD read anew, and bytes cut short
// anywhere or forged restore nothing.
TEST(SettingsSchemaTest, RecordRestoresTheSameSchemaAndRefusesDamagedBytes) {
    const QStringList schemas = QDir(cSettings).entryList({QStringLiteral("*.xsd")}, QDir::Files);
    ASSERT_GE(schemas.size(), 10);
    for (const QString &name : schemas) {
        SCOPED_TRACE(name.toStdString());
        const Ref<IyURL> url = New<CyURL>(QStringLiteral("file://") + cSettings + u'/' + name);
        const QByteArray record = New<CySettingsSchema>(url)->Save();
        const Ref<CySettingsSchema> restored = CySettingsSchema::Restore(record);
        ASSERT_TRUE(restored);
        EXPECT_EQ(restored->Save(), record);
        const QString document = cSettings + u'/' + name.left(name.size() - 4) + QStringLiteral(".xml");
        if (name == u"Preferences.xsd" || name == u"Workspace.xsd") {
            const Ref<IyDOMDocument> factory = Load(document);
            EXPECT_EQ(MergeSettingsDocuments(factory, Load(document), *restored),
                      MergeSettingsDocuments(factory, Load(document), url));
        }
        for (qsizetype size = 0; size < record.size(); ++size)
            ASSERT_FALSE(CySettingsSchema::Restore(record.left(size))) << size;
        EXPECT_FALSE(CySettingsSchema::Restore(record + '\0'));
        QByteArray otherForm = record;
        otherForm[0] = char(otherForm[0] ^ 1);
        EXPECT_FALSE(CySettingsSchema::Restore(otherForm));
    }
    // An index past the items it names (the root, last in the record).
    const QByteArray record = New<CySettingsSchema>(
                                  New<CyURL>(QStringLiteral("file://") + cSettings + QStringLiteral("/Frameworks.xsd")))
                                  ->Save();
    for (const char last : {char(0x7F), char(0xFE)}) {
        QByteArray forged = record;
        forged[forged.size() - 1] = last;
        EXPECT_FALSE(CySettingsSchema::Restore(forged));
    }
}

} // namespace
