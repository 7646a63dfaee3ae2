// What a start keeps of the settings it read (the validations and merges in
// the per-user Temporary/Settings folder) never hides a change: a changed
// working copy, factory copy or schema is merged and validated again, and a
// damaged kept file is ignored and written anew. The schema and factory copy
// live in a folder of their own below the program's Settings folder, copied
// from Tests/Data/System/settings/merge.
#include "Collections/Exception_y.h"
#include "IO/PathSyntax_y.h"
#include "Support/TestPaths.h"
#include "System/Folders_y.h"
#include "System/SettingsLoader_y.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using enum TyTrailingDelimiter;

const QString cCacheTestNamespace = QStringLiteral("http://tarnwick.example/settings/Merge");
const QString cCacheTestMode = QStringLiteral("/TN:merge/TN:options/TN:mode");

void WriteCacheTestFile(const QString &Path, const QByteArray &Bytes) {
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << Path.toStdString();
    file.write(Bytes);
}

QByteArray ReadCacheTestFile(const QString &Path) {
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SettingsCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_Program.isValid());
        ASSERT_TRUE(_User.isValid());
        QDir(CacheFolder()).removeRecursively();
        _Folder = QFileInfo(_Program.path()).fileName();
        _Schema = _Program.filePath(QStringLiteral("Merge.xsd"));
        _OriginalSchema = ReadCacheTestFile(TestDataPath("/System/settings/merge/Merge.xsd"));
        WriteCacheTestFile(_Schema, _OriginalSchema);
        WriteCacheTestFile(_Program.filePath(QStringLiteral("Merge.xml")),
                           ReadCacheTestFile(TestDataPath("/System/settings/merge/Merge.xml")));
        ASSERT_TRUE(QDir().mkpath(_User.filePath(_Folder)));
    }

    static QString CacheFolder() { return UserPathAsIs(QStringLiteral("Temporary/Settings"), tdInclude); }

    // The schema with the value "z" of "mode" allowed again (a longer file,
    // so its size tells the change within the clock's tick).
    void AllowZ(bool Allow) {
        QByteArray schema = _OriginalSchema;
        if (Allow)
            schema.replace("<xs:enumeration value=\"c\"/>",
                           "<xs:enumeration value=\"c\"/>\n      <xs:enumeration value=\"z\"/>");
        WriteCacheTestFile(_Schema, schema);
    }

    QString RelativeURL() const { return _Folder + QStringLiteral("/Merge.xml"); }

    // The working copy with the given mode.
    void WriteUser(const char *Mode) {
        WriteCacheTestFile(_User.filePath(RelativeURL()),
                           QByteArray("<merge xmlns=\"http://tarnwick.example/settings/Merge\" version=\"3\"><options>"
                                      "<name>mine</name><size>1</size><mode>") +
                               Mode +
                               "</mode><flag>true</flag><added>x</added></options><list/><merge><value>v</value>"
                               "<other>o</other></merge></merge>");
    }

    Ref<IyURL> UserFolderURL() const { return New<CyURL>(CyPathSyntax::ToURLSyntax(_User.path() + u'/')); }

    QString MergedMode() {
        const Ref<IyDOMDocument> merged = CySettingsLoader::MergeSettings(UserFolderURL(), RelativeURL());
        const Ref<IyDOMNode> node = merged->selectSingleNode(cCacheTestMode);
        return node ? node->getText() : QStringLiteral("<none>");
    }

    bool Loads() {
        try {
            CySettingsLoader::LoadSettings(UserFolderURL(), RelativeURL());
            return true;
        } catch (const QuintleException &) {
            return false;
        }
    }

    QTemporaryDir _Program{AppPathSettings(tdInclude) + QStringLiteral("cache-test-XXXXXX")};
    QTemporaryDir _User;
    QString _Folder;
    QString _Schema;
    QByteArray _OriginalSchema;
};

} // namespace

// Each start after a change of the working copy or of the schema merges
// anew; an unchanged one gets the same result as the first.
TEST_F(SettingsCacheTest, MergeFollowsWorkingCopyAndSchema) {
    WriteUser("b");
    EXPECT_EQ(MergedMode(), QStringLiteral("b"));
    EXPECT_EQ(MergedMode(), QStringLiteral("b"));
    WriteUser("c");
    EXPECT_EQ(MergedMode(), QStringLiteral("c"));
    // "z" is not allowed: the factory value; allowed: the user's.
    WriteUser("z");
    EXPECT_EQ(MergedMode(), QStringLiteral("a"));
    AllowZ(true);
    EXPECT_EQ(MergedMode(), QStringLiteral("z"));
    AllowZ(false);
    EXPECT_EQ(MergedMode(), QStringLiteral("a"));
}

// A document that validated once is refused after its schema or its own
// bytes changed so that it no longer does.
TEST_F(SettingsCacheTest, ValidationFollowsDocumentAndSchema) {
    AllowZ(true);
    WriteUser("z");
    EXPECT_TRUE(Loads());
    EXPECT_TRUE(Loads());
    AllowZ(false);
    EXPECT_FALSE(Loads());
    AllowZ(true);
    EXPECT_TRUE(Loads());
    WriteUser("y");
    EXPECT_FALSE(Loads());
}

// Kept files that are damaged, cut short or forged without their digest are
// ignored: the merge and the validation are done again and kept anew.
TEST_F(SettingsCacheTest, DamagedKeptFilesAreIgnoredAndRebuilt) {
    AllowZ(true);
    WriteUser("z");
    EXPECT_EQ(MergedMode(), QStringLiteral("z"));
    // The validations, the merge and the merge's record of the schema.
    const QStringList kept = QDir(CacheFolder()).entryList(QDir::Files);
    ASSERT_EQ(kept.size(), 3) << kept.join(u' ').toStdString();
    const QString schemaRecord = CacheFolder() + kept.filter(QStringLiteral(".schema")).value(0);
    const QByteArray goodSchemaRecord = ReadCacheTestFile(schemaRecord);
    ASSERT_FALSE(goodSchemaRecord.isEmpty());
    const QString merged = CacheFolder() + kept.filter(QStringLiteral(".merged")).value(0);
    const QByteArray good = ReadCacheTestFile(merged);
    const qsizetype lineEnd = good.indexOf('\n');
    ASSERT_GT(lineEnd, 0);
    const QByteArray damaged[] = {
        "garbage",
        good.left(good.size() / 2),
        // the right key over another text: its digest no longer matches
        good.left(lineEnd + 1) + QString(QStringLiteral("<merge xmlns=\"%1\"/>")).arg(cCacheTestNamespace).toUtf8(),
    };
    for (const QByteArray &bytes : damaged) {
        SCOPED_TRACE(bytes.left(40).toStdString());
        for (const QString &name : kept)
            WriteCacheTestFile(CacheFolder() + name, bytes);
        EXPECT_EQ(MergedMode(), QStringLiteral("z"));
        EXPECT_EQ(ReadCacheTestFile(merged), good);
        EXPECT_EQ(ReadCacheTestFile(schemaRecord), goodSchemaRecord);
        // A damaged record of validations allows nothing it did not allow.
        AllowZ(false);
        EXPECT_FALSE(Loads());
        AllowZ(true);
    }
}
