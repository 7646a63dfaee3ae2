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

} // namespace
