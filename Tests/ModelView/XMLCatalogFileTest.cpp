// The generated catalog file in the per-user folder and the process-wide
// catalog rebuilt from the user's list.
#include "Support/TestPaths.h"
#include "System/Folders_y.h"
#include "XML/XMLCatalog_y.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>

namespace {

// A failed open is recorded without ending the test. The result is then empty, so the caller's
// comparison fails too.
QByteArray Read(const QString &Path) {
    QFile f(Path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << Path.toStdString();
    return f.readAll();
}

TEST(XMLCatalogFileTest, WrittenIntoThePerUserFolder) {
    const QString path = UserPathXMLCatalog(TyTrailingDelimiter::tdInclude) + QStringLiteral("XMLCatalog.xml");
    EXPECT_TRUE(path.endsWith(u"/Temporary/XMLCatalog/XMLCatalog.xml")) << path.toStdString();
    const QString main = QStringLiteral("file://") + TestDataPath("/XML/catalogs/main.xml");

    // The second entry carries a quote and an ampersand, which would break the catalog attribute
    // unless written as &quot; and &amp;.
    RebuildXMLCatalog({main, QStringLiteral("file:///odd/a\"b&c.xml")}, true, path);
    // Compared byte for byte, so the CRLF line ends, the tabs and the order of the entries all
    // count.
    EXPECT_EQ(Read(path), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                     "<catalog xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\">\r\n"
                                     "\t<nextCatalog catalog=\"") +
                              main.toUtf8() +
                              "\"/>\r\n"
                              "\t<nextCatalog catalog=\"file:///odd/a&quot;b&amp;c.xml\"/>\r\n"
                              "</catalog>\r\n");
    Ref<IyURL> catalog;
    // The public identifier is empty, which leaves only the system identifier to match.
    EXPECT_FALSE(
        XMLCatalogCache()->ResolveDoctype(QString(), QStringLiteral("http://example.org/sys.dtd"), catalog).isEmpty());

    // Catalogs not used: three lines, and nothing resolves.
    RebuildXMLCatalog({main}, false, path);
    EXPECT_EQ(Read(path), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                     "<catalog xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\">\r\n"
                                     "</catalog>\r\n"));
    EXPECT_TRUE(
        XMLCatalogCache()->ResolveDoctype(QString(), QStringLiteral("http://example.org/sys.dtd"), catalog).isEmpty());
    // The catalog is process-wide, so it is dropped here rather than left to later tests.
    SetXMLCatalogCache(nullptr);
}

// Tells a replaced file from a kept one: a new file renamed over the path brings its own inode
// number. If stat fails, the result is 0 from the zeroed struct.
ino_t Inode(const QString &Path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(Path).constData(), &st), 0) << Path.toStdString();
    return st.st_ino;
}

// The same list again (every start) leaves the file as it is, not replaced,
// and the catalogs still resolve; another list replaces it.
TEST(XMLCatalogFileTest, SameListKeepsTheFile) {
    const QString path = UserPathXMLCatalog(TyTrailingDelimiter::tdInclude) + QStringLiteral("XMLCatalog.xml");
    const QString main = QStringLiteral("file://") + TestDataPath("/XML/catalogs/main.xml");
    // Sets the starting state, whatever an earlier test left at this path.
    RebuildXMLCatalog({main}, true, path);
    const ino_t first = Inode(path);
    RebuildXMLCatalog({main}, true, path);
    EXPECT_EQ(Inode(path), first);
    Ref<IyURL> catalog;
    EXPECT_FALSE(
        XMLCatalogCache()->ResolveDoctype(QString(), QStringLiteral("http://example.org/sys.dtd"), catalog).isEmpty());
    // The list is the same but the flag differs, so the content loses its nextCatalog line and the
    // file must change.
    RebuildXMLCatalog({main}, false, path);
    EXPECT_NE(Inode(path), first);
    SetXMLCatalogCache(nullptr);
}

} // namespace
