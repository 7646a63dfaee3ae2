// Archives shared through the cache and reached through the file-system
// registry by "zip:" URLs.
#include "ZipRemoteSupport.h"

#include "IO/FileSystem_y.h"
#include "IO/URLSyntax_y.h"
#include "Remote/ChilkatZipCache_y.h"
#include "Remote/FileSystemZip_y.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using ziptest::CyZipFolder;
using ziptest::S;
using ziptest::ZipRaised;

// Nothing is put between the archive and Inside, so Inside must begin with "/": "a.zip" and
// "/x.xml" give a URL that starts with "zip:" and ends in "a.zip/x.xml".
Ref<IyURL> ZipURL(const CyZipFolder &Dir, const char *Archive, const char *Inside) {
    return New<CyURL>(QStringLiteral("zip:") + Dir.URLText(Archive) + QString::fromUtf8(Inside));
}

// Collects blocks of up to 4096 bytes until Read returns zero or less, so a negative result ends
// the loop just as the end of the entry does.
QByteArray ReadZipEntry(const Ref<IyURL> &URL) {
    const Ref<IyInputStream> Input = FileSystems()->OpenInputStream(URL);
    QByteArray Bytes;
    char Buffer[4096];
    for (Int64 Read; (Read = Input->Read(Buffer, sizeof Buffer)) > 0;)
        Bytes.append(Buffer, Read);
    return Bytes;
}

// Finish is reached through another interface of the same stream. It ends this use of the archive,
// and when that was the last use the archive file is written, so a failed write is raised from
// here.
void WriteZipEntry(const Ref<IyURL> &URL, const QByteArray &Bytes) {
    const Ref<IyOutputStream> Output = FileSystems()->OpenOutputStream(URL);
    Output->Write(Bytes.constData(), Bytes.size());
    Output.as<IyFinishable>()->Finish();
}

class ZipFileSystem : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the tests that follow a FinalizeZipFileSystem call still
    // rely on this one registration.
    static void SetUpTestSuite() { RegisterZipFileSystem(); }
    // A new folder for each test. The cache outlives a test, so distinct archive paths keep one
    // test from meeting another's archives.
    CyZipFolder Dir;
};

TEST_F(ZipFileSystem, OneArchiveIsSharedAndWrittenAtTheLastClose) {
    Dir.Zip("a.zip", {{"x.xml", "<x/>"}, {"sub/y.xml", "<y/>"}});
    const QByteArray Before = ziptest::ReadZipFile(Dir.Path("a.zip"));
    const Ref<IyChilkatZipCache> Cache = ChilkatZipCache();
    Ref<IyChilkatZip> First, Second;
    Ref<IyChilkatZipLocation> Where;
    Cache->Open(ZipURL(Dir, "a.zip", "/x.xml"), First, Where);
    Cache->Open(ZipURL(Dir, "a.zip", "/sub/"), Second, Where);
    // The URLs name a file and a folder, yet both opens give the same object: sharing goes by
    // archive, not by entry. Where was filled again by the second Open, hence "/sub/" below.
    ASSERT_EQ(First, Second);
    EXPECT_EQ(S(Where->getFragment()->getAsRelativeURL()), "/sub/");
    // Changes only the shared object. Closing First leaves one use open, so the bytes on disk stay
    // equal to Before until Second is closed too.
    First->CreateFile(QStringLiteral("/new.xml"));
    Cache->Close(First);
    EXPECT_EQ(ziptest::ReadZipFile(Dir.Path("a.zip")), Before);
    Cache->Close(Second);
    EXPECT_NE(ziptest::ReadZipFile(Dir.Path("a.zip")), Before);
    EXPECT_TRUE(FileSystems()->FileExists(ZipURL(Dir, "a.zip", "/new.xml")));
    // Closing null must be accepted; an exception here would fail the test.
    Cache->Close(nullptr);
    // Outside any archive nothing is opened.
    EXPECT_TRUE(ZipRaised([&] { Cache->Open(ZipURL(Dir, "a.txt", "/x"), First, Where); }).NotFound);
}

TEST_F(ZipFileSystem, AFailedLastCloseKeepsTheChangesForTheNext) {
    ASSERT_TRUE(QDir().mkdir(Dir.Path("in")));
    Dir.Zip("in/a.zip", {{"x.xml", "<old/>"}});
    const Ref<IyURL> X = ZipURL(Dir, "in/a.zip", "/x.xml");
    const Ref<IyOutputStream> Output = FileSystems()->OpenOutputStream(X);
    Output->Write("<new/>", 6);
    // The archive is already open, so taking away its folder makes only the write at the last
    // close fail.
    ASSERT_TRUE(QDir(Dir.Path("in")).removeRecursively());
    const auto Failed = ZipRaised([&] { Output.as<IyFinishable>()->Finish(); });
    EXPECT_NE(Failed.Message.find("the changes are kept"), std::string::npos) << Failed.Message;
    // The folder comes back empty, so "<new/>" can't have come from the old file on disk.
    ASSERT_TRUE(QDir().mkdir(Dir.Path("in")));
    // The archive is not read again: the next use sees the edit.
    EXPECT_EQ(ReadZipEntry(X), "<new/>");
    EXPECT_EQ(ReadZipEntry(New<CyURL>(QStringLiteral("zip:") + Dir.URLText("in/a.zip") + QStringLiteral("/x.xml"))),
              "<new/>");
    // Nothing here recreated the file directly: a later close has written the kept changes.
    EXPECT_TRUE(QFile::exists(Dir.Path("in/a.zip")));
}

TEST_F(ZipFileSystem, ArchivesStillInUseAreWrittenAtTheEnd) {
    Dir.Zip("a.zip", {{"x.xml", "<old/>"}});
    const Ref<IyOutputStream> Output = FileSystems()->OpenOutputStream(ZipURL(Dir, "a.zip", "/x.xml"));
    Output->Write("<new/>", 6);
    // Output is still open, so this write doesn't wait for the last close.
    FinalizeZipFileSystem();
    const TyZipArchiveReader Reader(ziptest::ReadZipFile(Dir.Path("a.zip")));
    ASSERT_EQ(Reader.getEntries().size(), 1u);
    EXPECT_EQ(Reader.getEntries()[0].Size, 6);
    // Finishing a stream after the end must still be harmless: raising would fail the test.
    Output.as<IyFinishable>()->Finish();
}

// At the end nothing holds the changes afterwards: a failed write keeps them
// in a copy of the new archive and the message names it.
TEST_F(ZipFileSystem, AFailedWriteAtTheEndKeepsACopyAndNamesIt) {
    ASSERT_TRUE(QDir().mkdir(Dir.Path("in")));
    // The space in the name shows that the copy is named by the plain file name, not by its
    // escaped URL form.
    Dir.Zip("in/a b.zip", {{"x.xml", "<old/>"}});
    const Ref<IyOutputStream> Output = FileSystems()->OpenOutputStream(ZipURL(Dir, "in/a b.zip", "/x.xml"));
    Output->Write("<new/>", 6);
    ASSERT_TRUE(QDir(Dir.Path("in")).removeRecursively());
    const auto Failed = ZipRaised([] { FinalizeZipFileSystem(); });
    const std::string Marker = "Its changes are kept in \"";
    const size_t At = Failed.Message.find(Marker);
    ASSERT_NE(At, std::string::npos) << Failed.Message;
    // The path runs from just after the marker's opening quote to the next quote. With At 40 and a
    // marker of 25 characters it starts at 65; a closing quote at 95 gives a length of 30.
    const std::string Copy = Failed.Message.substr(At + Marker.size(),
                                                   Failed.Message.find('"', At + Marker.size()) - At - Marker.size());
    EXPECT_NE(Copy.find("a b (unsaved 1).zip"), std::string::npos) << Copy;
    const TyZipArchiveReader Kept(ziptest::ReadZipFile(QString::fromStdString(Copy)));
    // Removed before the next ASSERT, which would return from the test and leave the copy behind.
    // Kept was built from bytes already read.
    QFile::remove(QString::fromStdString(Copy));
    ASSERT_EQ(Kept.getEntries().size(), 1u);
    EXPECT_EQ(Kept.getEntries()[0].Size, 6);
    // Given back once the folder is there again, the use writes the archive.
    ASSERT_TRUE(QDir().mkdir(Dir.Path("in")));
    Output.as<IyFinishable>()->Finish();
    EXPECT_EQ(ReadZipEntry(ZipURL(Dir, "in/a b.zip", "/x.xml")), "<new/>");
}

TEST_F(ZipFileSystem, FilesInsideAreListedReadWrittenAndMoved) {
    Dir.Zip("book.docx", {{"word/document.xml", "<d/>"}, {"word/styles.xml", "<s/>"}, {"[Content_Types].xml", "<T/>"}});
    Dir.Zip("other.zip", {{"keep.xml", "<k/>"}});
    QStringList Names;
    for (const auto It = FileSystems()->URLToID(ZipURL(Dir, "book.docx", "/word/"))->OpenIterator(QString());
         !It->getIsDone(); It->Next())
        Names << It->getCurrentAttributes()->getDisplayName_UTF16LE_UNESCAPED() + u'@' +
                     It->getCurrentAttributes()->getURL()->getToStr().section(u'/', -2);
    EXPECT_EQ(S(Names.join(u' ')), "document.xml@word/document.xml styles.xml@word/styles.xml");

    WriteZipEntry(ZipURL(Dir, "book.docx", "/word/document.xml"), "<d>edited</d>");
    EXPECT_EQ(ReadZipEntry(ZipURL(Dir, "book.docx", "/word/document.xml")), "<d>edited</d>");
    const TyZipArchiveReader Reader(ziptest::ReadZipFile(Dir.Path("book.docx")));
    // Still three: the edit replaced the entry instead of adding a second one of the same name.
    EXPECT_EQ(Reader.getEntries().size(), 3u);

    // Opening for output doesn't create this missing entry, unlike CreateFile in the first test.
    const auto Missing = ZipRaised([&] { FileSystems()->OpenOutputStream(ZipURL(Dir, "book.docx", "/new/x.xml")); });
    EXPECT_NE(Missing.Message.find("Cannot open"), std::string::npos) << Missing.Message;

    // Into another archive: copied there, gone here.
    FileSystems()
        ->getFileSystems(CyURLSyntax::PROTOCOL_ZIP_FILE())
        ->MoveFile(ZipURL(Dir, "book.docx", "/word/styles.xml"), ZipURL(Dir, "other.zip", "/styles.xml"));
    EXPECT_EQ(ReadZipEntry(ZipURL(Dir, "other.zip", "/styles.xml")), "<s/>");
    EXPECT_FALSE(FileSystems()->FileExists(ZipURL(Dir, "book.docx", "/word/styles.xml")));
    EXPECT_NE(ZipRaised([&] {
                  FileSystems()
                      ->getFileSystems(CyURLSyntax::PROTOCOL_ZIP_FILE())
                      ->MoveFolder(ZipURL(Dir, "book.docx", "/word/"), ZipURL(Dir, "other.zip", "/word/"));
              }).Message,
              "<none>");
    const auto Lock = ZipRaised([&] {
        FileSystems()
            ->getFileSystems(CyURLSyntax::PROTOCOL_ZIP_FILE())
            ->Lock(ZipURL(Dir, "book.docx", "/[Content_Types].xml"));
    });
    EXPECT_NE(Lock.Message.find("zip:file:///"), std::string::npos) << Lock.Message;
    const Ref<IyFileSystem> Zip = FileSystems()->getFileSystems(CyURLSyntax::PROTOCOL_ZIP_FILE());
    EXPECT_FALSE(Zip->getAtomicSave());
    EXPECT_TRUE(Zip->getCaseSenstive());
    // The archive has no "/a.xml", yet the message is about the protocol: the refusal doesn't
    // depend on the entry.
    EXPECT_EQ(ZipRaised([&] { Zip->ToggleHiddenFileAttribute(ZipURL(Dir, "book.docx", "/a.xml")); }).Message,
              "Protocol \"zip:file:///\" does not support hidden file attribute.");
    // Character 9 is a tab. It and "|" are refused, while a letter outside ASCII is allowed.
    EXPECT_FALSE(Zip->IsValidFileNameExtCharacter(QChar(9)));
    EXPECT_FALSE(Zip->IsValidFileNameExtCharacter(QChar(u'|')));
    EXPECT_TRUE(Zip->IsValidFileNameExtCharacter(QChar(u'é')));
}

} // namespace
