// The template tree of new documents: the built-in rows and the groups read
// from template folders.
#include "System/Templates_y.h"

#include "System/Folders_y.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <set>

namespace {

// Creates the missing parent folders first, so a path such as Nested/Deeper/c.xsd is enough to
// build a whole tree. The assertion returns from this helper only: after a failed open the calling
// test runs on without the file.
void WriteTemplateFile(const QString &Path, const QByteArray &Bytes) {
    QDir().mkpath(QFileInfo(Path).path());
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << Path.toStdString();
    file.write(Bytes);
}

// Keeps the group's own order, since the tests check the sorting as well as the names.
QStringList Names(const Ref<IyTemplateGroup> &Group) {
    QStringList names;
    for (int32_t i = 0; i < Group->getCount(); ++i)
        names << Group->getTemplates(i)->getName();
    return names;
}

// Turns a list into one string, so a single comparison covers count, order and spelling, and a
// failure prints both lists whole.
std::string Joined(const QStringList &List) { return List.join(QStringLiteral(" | ")).toStdString(); }

} // namespace

TEST(Templates, TheBuiltInGroupHasNineteenRowsWithSeparatorsAndShippedFiles) {
    const Ref<IyTemplateGroup> group = New<CyTemplateGroupFiletypes>();
    EXPECT_TRUE(group->getName().isEmpty());
    // An assertion, not an expectation: the loop below indexes up to 18 and needs all the rows to
    // be there.
    ASSERT_EQ(group->getCount(), 19);
    // Row numbers counted from 1, while getTemplates counts from 0: separator row 3 is
    // getTemplates(2).
    const std::set<int32_t> separators{3, 9, 14, 16, 18};
    for (int32_t row = 1; row <= 19; ++row) {
        const Ref<IyTemplateFile> file = group->getTemplates(row - 1).as<IyTemplateFile>();
        ASSERT_TRUE(file) << row;
        // A separator is a file entry too, so the cast above succeeds for it; it is told apart by
        // its empty name and path and the file type -1.
        if (separators.count(row)) {
            EXPECT_TRUE(file->getName().isEmpty()) << row;
            EXPECT_TRUE(file->getPath().isEmpty()) << row;
            EXPECT_EQ(file->getFiletype(), -1) << row;
            continue;
        }
        EXPECT_FALSE(file->getName().isEmpty()) << row;
        EXPECT_GE(file->getFiletype(), 0) << row;
        // Every row names a file that comes with the program.
        EXPECT_TRUE(file->getPath().startsWith(AppPathFiletypes())) << file->getPath().toStdString();
        EXPECT_TRUE(QFileInfo(file->getPath()).isFile()) << file->getPath().toStdString();
        EXPECT_TRUE(file->getURL().startsWith(QLatin1String("file:///"))) << file->getURL().toStdString();
    }
    // A new object on every call.
    EXPECT_NE(group->getTemplates(0), group->getTemplates(0));
    // The wizard's entry is known by the end of its URL.
    EXPECT_TRUE(group->getTemplates(1).as<IyTemplateFile>()->getURL().endsWith(
        QLatin1String("/XML%20File/XML%20File%20with%20DTD%20or%20Schema.xml")));
}

TEST(Templates, AFolderListsEveryEntryInOrdinalOrderOfNames) {
    QTemporaryDir dir;
    WriteTemplateFile(dir.filePath(QStringLiteral("a.xml")), "<a/>");
    WriteTemplateFile(dir.filePath(QStringLiteral("B.xml")), "<b/>");
    WriteTemplateFile(dir.filePath(QStringLiteral("Style.xsl")),
                      "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'/>");
    WriteTemplateFile(dir.filePath(QStringLiteral("Nested/Deeper/c.xsd")),
                      "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'/>");
    // Must not turn up in the list expected below: names starting with a dot are left out.
    WriteTemplateFile(dir.filePath(QStringLiteral(".hidden.xml")), "<h/>");
    const Ref<IyTemplateGroup> group = New<CyTemplateGroupFolder>(dir.path());
    EXPECT_EQ(group->getName(), QFileInfo(dir.path()).fileName());
    // Ordinal order compares character codes, so capitals come before small letters: B (66), N
    // (78), S (83), a (97). Sorting without regard to case would put "a" first. Folders are sorted
    // in among the files, and file names lose their extension.
    EXPECT_EQ(Joined(Names(group)), Joined({"B", "Nested", "Style", "a"}));

    const Ref<IyTemplateFile> style = group->getTemplates(2).as<IyTemplateFile>();
    ASSERT_TRUE(style);
    EXPECT_EQ(style->getPath(), dir.path() + QStringLiteral("/Style.xsl"));
    // The type differs by file: 5 for Style.xsl here, 3 for a.xml and 4 for c.xsd below.
    EXPECT_EQ(style->getFiletype(), 5);
    EXPECT_EQ(group->getTemplates(3).as<IyTemplateFile>()->getFiletype(), 3);

    // Subfolders are groups named after them, read to the bottom.
    const Ref<IyTemplateGroup> nested = group->getTemplates(1).as<IyTemplateGroup>();
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->getName(), QStringLiteral("Nested"));
    ASSERT_EQ(nested->getCount(), 1);
    const Ref<IyTemplateGroup> deeper = nested->getTemplates(0).as<IyTemplateGroup>();
    ASSERT_TRUE(deeper);
    EXPECT_EQ(deeper->getName(), QStringLiteral("Deeper"));
    ASSERT_EQ(deeper->getCount(), 1);
    EXPECT_EQ(deeper->getTemplates(0).as<IyTemplateFile>()->getFiletype(), 4);

    // A folder holds what it held when last read.
    WriteTemplateFile(dir.filePath(QStringLiteral("0.xml")), "<z/>");
    // Still four entries, although 0.xml is already on disk; Refresh reads the folder again, and
    // "0" (48) sorts before "B".
    EXPECT_EQ(group->getCount(), 4);
    group->Refresh();
    EXPECT_EQ(Joined(Names(group)), Joined({"0", "B", "Nested", "Style", "a"}));
}

TEST(Templates, OneEntryPerNameAndNoneLostAtTheStart) {
    QTemporaryDir dir;
    // A folder of one file lists that file: no entry is passed over unseen.
    WriteTemplateFile(dir.filePath(QStringLiteral("Only/Only.xml")), "<o/>");
    EXPECT_EQ(Joined(Names(New<CyTemplateGroupFolder>(dir.filePath(QStringLiteral("Only"))))), Joined({"Only"}));

    // A folder and a file of the same base name, and two files that differ
    // only in extension: the first in name order stays.
    WriteTemplateFile(dir.filePath(QStringLiteral("Two/Sample/x.xml")), "<x/>");
    WriteTemplateFile(dir.filePath(QStringLiteral("Two/Sample.xml")), "<s/>");
    WriteTemplateFile(dir.filePath(QStringLiteral("Two/Page.txt")), "text");
    WriteTemplateFile(dir.filePath(QStringLiteral("Two/Page.xml")), "<p/>");
    // The path is given with a trailing slash here and without one elsewhere; both forms must
    // work.
    const Ref<IyTemplateGroup> two = New<CyTemplateGroupFolder>(dir.filePath(QStringLiteral("Two")) + u'/');
    // Four entries on disk shrink to two. Page.txt sorts before Page.xml, and the folder Sample
    // before Sample.xml, because a name comes before any longer name that begins with it.
    EXPECT_EQ(Joined(Names(two)), Joined({"Page", "Sample"}));
    EXPECT_TRUE(two->getTemplates(0).as<IyTemplateFile>()->getPath().endsWith(QLatin1String("/Page.txt")));
    // The cast to a group succeeds only if the folder was kept, not Sample.xml.
    EXPECT_TRUE(two->getTemplates(1).as<IyTemplateGroup>());
}

TEST(Templates, AMissingFolderIsAnEmptyGroupAndALinkUpTheTreeIsNotFollowed) {
    QTemporaryDir dir;
    const Ref<IyTemplateGroup> missing = New<CyTemplateGroupFolder>(dir.filePath(QStringLiteral("none/Templates/")));
    // The name is taken from the path alone, past its trailing slash, so a folder that does not
    // exist still has one.
    EXPECT_EQ(missing->getName(), QStringLiteral("Templates"));
    EXPECT_EQ(missing->getCount(), 0);

    WriteTemplateFile(dir.filePath(QStringLiteral("Root/a/a.xml")), "<a/>");
    // The link Root/a/up points back to Root. Following it would lead through Root/a/up/a/up
    // without end.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("Root")), dir.filePath(QStringLiteral("Root/a/up"))));
    const Ref<IyTemplateGroup> root = New<CyTemplateGroupFolder>(dir.filePath(QStringLiteral("Root")));
    ASSERT_EQ(root->getCount(), 1);
    const Ref<IyTemplateGroup> a = root->getTemplates(0).as<IyTemplateGroup>();
    ASSERT_TRUE(a);
    // Only a.xml is listed: the link is left out altogether and does not even show as an empty
    // group "up".
    EXPECT_EQ(Joined(Names(a)), Joined({"a"}));
}
