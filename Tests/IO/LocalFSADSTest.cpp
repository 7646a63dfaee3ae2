// The named data beside a file's content (extended attributes) kept across a save.
#include "FileSystemTestSupport.h"

#include "IO/ADS_y.h"
#include "Platform/Shell/LocalFile_y.h"

#include <sys/xattr.h>

using namespace fstest;

namespace {

// Flags of 0 let setxattr create the attribute or replace its value. A false result also covers
// file systems that refuse user attributes, so callers can skip or branch on it.
bool SetAttribute(const QString &Path, const char *Name, const QByteArray &Value) {
    return ::setxattr(LocalFileName(Path).constData(), Name, Value.constData(), size_t(Value.size()), 0) == 0;
}

QByteArray Attribute(const QString &Path, const char *Name) {
    // Linux caps one attribute value at 65536 bytes, so no value is too long for this buffer.
    char buffer[70000];
    const ssize_t n = ::getxattr(LocalFileName(Path).constData(), Name, buffer, sizeof buffer);
    return n < 0 ? QByteArray("<none>") : QByteArray(buffer, qsizetype(n));
}

class LocalFSADS : public testing::Test {
protected:
    void SetUp() override {
        WriteFile(Dir.Path("doc.xml"), "<old/>");
        if (!SetAttribute(Dir.Path("doc.xml"), "user.xdg.origin.url", "https://example.org/doc.xml"))
            GTEST_SKIP() << "the temporary folder keeps no extended attributes";
    }
    CyTempFolder Dir;
};

TEST_F(LocalFSADS, StreamsSurviveASaveThroughTheRegistry) {
    ASSERT_TRUE(SetAttribute(Dir.Path("doc.xml"), "user.empty", QByteArray()));
    const Ref<CyADSStore> store = New<CyADSStore>();
    // Both references hold one store object, so what the open collects through held is counted
    // through store.
    Ref<IyADSStore> held = store;
    QString mime;
    EXPECT_EQ(ReadAll(*FileSystems()->OpenInputStream(Dir.URL("doc.xml"), held, mime)), "<old/>");
    ASSERT_EQ(store->getCount(), 2);
    // Sorted before comparing, because the kernel promises no order for attribute names.
    QStringList names{store->getNames(0), store->getNames(1)};
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("user.empty"), QStringLiteral("user.xdg.origin.url")}));
    EXPECT_THROW(store->getNames(2), QuintleException);

    // Saved as a new file, the way a document is written over its old one.
    ASSERT_TRUE(QFile::remove(Dir.Path("doc.xml")));
    Ref<IyOutputStream> out = FileSystems()->OpenOutputStream(Dir.URL("doc.xml"), store);
    out->Write("<new/>", 6);
    // The stream has to be let go before the checks below look at the file and its attributes.
    ReleaseStream(out);
    EXPECT_EQ(ReadFile(Dir.Path("doc.xml")), "<new/>");
    EXPECT_EQ(Attribute(Dir.Path("doc.xml"), "user.xdg.origin.url"), "https://example.org/doc.xml");
    EXPECT_EQ(Attribute(Dir.Path("doc.xml"), "user.empty"), "");

    // The same store serves the next save; a second read replaces it.
    WriteFile(Dir.Path("plain.xml"), "p");
    store->Read(Dir.URL("plain.xml"));
    EXPECT_EQ(store->getCount(), 0);
}

TEST_F(LocalFSADS, ReadingAndWritingAreBounded) {
    // A value of exactly cADSMaxSize bytes must still be read whole. The check is conditional
    // because some file systems hold less per attribute.
    const QByteArray largest(int(cADSMaxSize), 'v');
    if (SetAttribute(Dir.Path("doc.xml"), "user.large", largest)) {
        const Ref<IyADS> ads = New<CyADS>(Dir.URL("doc.xml"));
        EXPECT_EQ(ReadAll(*ads->OpenInputStream(QStringLiteral("user.large"))), largest);
    }
    Ref<IyOutputStream> out = New<CyADS>(Dir.URL("doc.xml"))->OpenOutputStream(QStringLiteral("user.big"));
    const QByteArray tooMuch(int(cADSMaxSize) + 1, 'w');
    // One byte over the limit is refused by Write itself, not later at release.
    EXPECT_THROW(out->Write(tooMuch.constData(), tooMuch.size()), QuintleException);
}

TEST_F(LocalFSADS, AFileWithoutStreamsAndAMissingFile) {
    WriteFile(Dir.Path("plain.xml"), "p");
    EXPECT_EQ(New<CyADS>(Dir.URL("plain.xml"))->getCount(), 0);
    // A missing file counts as one without attributes and raises nothing.
    EXPECT_EQ(New<CyADS>(Dir.URL("missing.xml"))->getCount(), 0);
    const Ref<IyADSStore> store = New<CyADSStore>();
    store->Read(Dir.URL("missing.xml"));
    EXPECT_EQ(store->getCount(), 0);
    store->Write(Dir.URL("plain.xml")); // nothing to write
    EXPECT_EQ(New<CyADS>(Dir.URL("plain.xml"))->getCount(), 0);
}

} // namespace
