// Whether a file is a ZIP archive: its extension and the signature it starts with.
#include "IO/PathSyntax_y.h"
#include "IO/Zip_y.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks that a file counts as a ZIP archive only if both its extension and its first bytes say
// so, and that whatever cannot be read gives false instead of an exception. The tests write small
// files into a temporary folder and pass their paths in URL syntax to the check; the last one asks
// about extensions alone.
TEST(Zip, ArchiveByExtensionAndSignature) {
    QTemporaryDir Dir;
    const struct {
        const char *Name;
        QByteArray Content;
        bool IsZip;
    } Rows[] = {
        {"a.zip", QByteArrayLiteral("PK\x03\x04rest"), true},
        // The end record alone: an empty archive.
        {"Book.DOCX", QByteArrayLiteral("PK\x05\x06"), true},
        {"sheet.xlsx", QByteArrayLiteral("PK\x03\x04"), true},
        {"fake.zip", QByteArrayLiteral("<?xml version=\"1.0\"?>"), false},
        {"short.zip", QByteArrayLiteral("PK"), false},
        {"empty.zip", QByteArray(), false},
        // The right bytes under a name that is no archive.
        {"data.xml", QByteArrayLiteral("PK\x03\x04"), false},
        {"archive", QByteArrayLiteral("PK\x03\x04"), false},
    };
    for (const auto &Row : Rows) {
        const QString Path = Dir.filePath(QString::fromLatin1(Row.Name));
        QFile File(Path);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Row.Content);
        // Closing writes out the buffered bytes; before that, the check could find the file still
        // empty.
        File.close();
        EXPECT_EQ(CyZip::IsZip(CyPathSyntax::ToURLSyntax(Path)), Row.IsZip) << Row.Name;
    }
}

TEST(Zip, AnythingUnreadableIsNoArchive) {
    QTemporaryDir Dir;
    const QString Missing = CyPathSyntax::ToURLSyntax(Dir.filePath(QStringLiteral("missing.zip")));
    // A folder can carry an archive's extension, but it has no content to read a signature from.
    ASSERT_TRUE(QDir().mkdir(Dir.filePath(QStringLiteral("folder.zip"))));
    for (const QString &URL : {Missing, CyPathSyntax::ToURLSyntax(Dir.filePath(QStringLiteral("folder.zip"))),
                               QStringLiteral("zip:") + Missing, QStringLiteral("not a url at all.zip"),
                               QStringLiteral("http://localhost:1/a.zip"), QString()})
        EXPECT_FALSE(CyZip::IsZip(URL)) << URL.toStdString();
}

TEST(Zip, ExtensionsIgnoreLetterCase) {
    for (const char *Ext : {".zip", ".ZIP", ".Docx", ".epub2", ".3dxml", ".jar"})
        EXPECT_TRUE(CyZip::IsZipByFileExt(QString::fromLatin1(Ext))) << Ext;
    // The extension is compared whole and with its dot, so "zip" and ".zip2" fail although ".zip"
    // and ".epub2" pass.
    for (const char *Ext : {"zip", ".xml", "", ".zip2", ".gz"})
        EXPECT_FALSE(CyZip::IsZipByFileExt(QString::fromLatin1(Ext))) << Ext;
}

} // namespace
