// An archive held in memory: places in it, listing, existence, the size caps,
// names that would lead outside, damaged archives and the write-back.
#include "ZipRemoteSupport.h"

#include "Collections/ScopeGuard_y.h"
#include "IO/Zip_y.h"
#include "Remote/ChilkatZip_y.h"
#include "Support/TestPaths.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using ziptest::CyZipFolder;
using ziptest::S;
using ziptest::TyZipFixture;
using ziptest::ZipRaised;

// Flattens one folder of the archive into a single string, so that names, sizes, relative URLs and
// order are compared at once. The name is shown as it reads and the URL with its escapes, as in "c
// d:3:/c%20d". A folder shows the size -1 and a URL ending in a slash, and a folder without
// children gives "".
QString ListingOf(const Ref<IyChilkatZip> &Zip, const QString &Folder) {
    QStringList Out;
    for (const auto It = Zip->OpenIterator(Folder); !It->getIsDone(); It->Next()) {
        const auto Item = It->getCurrent();
        Out << Item->getName() + u':' + QString::number(Item->getSize()) + u':' +
                   Item->getLocation()->getFragment()->getAsRelativeURL();
    }
    return Out.join(u' ');
}

// Reads to the end in rounds of up to 4096 bytes and appends just the count each Read returned, so
// short reads do no harm. A negative count ends the loop as zero does, and what came before it is
// still returned.
QByteArray ReadAll(const Ref<IyInputStream> &Input) {
    QByteArray Bytes;
    char Buffer[4096];
    for (Int64 Read; (Read = Input->Read(Buffer, sizeof Buffer)) > 0;)
        Bytes.append(Buffer, Read);
    return Bytes;
}

TEST(ZipLocation, SplitsAtTheFirstArchiveFolder) {
    const struct {
        const char *URL, *Base, *Relative, *ZipName;
    } Rows[] = {
        {"zip:file:///d/a.zip/x/y.xml", "file:///d/a.zip", "/x/y.xml", "x/y.xml"},
        {"zip:file:///d/a.zip/", "file:///d/a.zip", "/", ""},
        {"zip:file:///d/A.ZIP/x", "file:///d/A.ZIP", "/x", "x"},
        // An archive is never opened inside an archive.
        {"zip:file:///a.zip/b.zip/c.xml", "file:///a.zip", "/b.zip/c.xml", "b.zip/c.xml"},
        {"zip:file:///d/book.docx/dir/a%20b.xml", "file:///d/book.docx", "/dir/a%20b.xml", "dir/a b.xml"},
        {"zip:file:///d/a.zip/sub/", "file:///d/a.zip", "/sub/", "sub/"},
        // Escapes in the archive's own path stay escapes in its URL.
        {"zip:file:///my%20d/my%20book.docx/a%20b/c.xml", "file:///my%20d/my%20book.docx", "/a%20b/c.xml", "a b/c.xml"},
    };
    // Each URL is taken apart into the archive's own URL and the place inside it, then put
    // together again. The place has two forms: the relative URL keeps the leading slash and the
    // escapes, the zip name has neither, so "/dir/a%20b.xml" goes with "dir/a b.xml". The last
    // check wants the very URL that went in.
    for (const auto &Row : Rows) {
        const auto Location = New<CyChilkatZipLocation>(New<CyURL>(QString::fromUtf8(Row.URL)));
        EXPECT_EQ(S(Location->getBaseURL()->getToStr()), Row.Base) << Row.URL;
        EXPECT_EQ(S(Location->getFragment()->getAsRelativeURL()), Row.Relative) << Row.URL;
        EXPECT_EQ(S(Location->getFragment()->getAsZipName()), Row.ZipName) << Row.URL;
        EXPECT_EQ(S(Location->getURL()->getToStr()), Row.URL) << Row.URL;
    }
    // The file name itself never names an archive, nor does a plain folder
    // or a protocol that has no archive form.
    for (const char *URL :
         {"zip:file:///d/a.zip", "zip:file:///d/x/y.xml", "file:///d/a.zip/x.xml", "zip:shell://d/a.zip/x.xml"}) {
        const auto R = ZipRaised([&] { New<CyChilkatZipLocation>(New<CyURL>(QString::fromUtf8(URL))); });
        EXPECT_TRUE(R.NotFound) << URL << ": " << R.Message;
        EXPECT_NE(R.Message.find("No such file"), std::string::npos) << URL << ": " << R.Message;
    }
    // The opposite direction: a fragment made from an entry's name, given as the second argument,
    // has to gain the leading slash and escape the space.
    const auto Back = New<CyChilkatZipLocationFragment>(QString(), QStringLiteral("dir/a b.xml"));
    EXPECT_EQ(S(Back->getAsRelativeURL()), "/dir/a%20b.xml");
}

TEST(ZipArchive, ListsChildrenWithFoldersFromNames) {
    CyZipFolder Dir;
    const struct {
        TyZipFixture Entries;
        const char *Folder, *Listing;
    } Rows[] = {
        {{{"a/b/c.xml", "12345"}}, "/", "a:-1:/a/"},
        {{{"a/b/c.xml", "12345"}}, "/a/", "b:-1:/a/b/"},
        {{{"a/b/c.xml", "12345"}}, "/a/b/", "c.xml:5:/a/b/c.xml"},
        // The folder's own entry is no child of itself.
        {{{"sub/", ""}}, "/sub/", ""},
        {{{"b/x", "1"}, {"b/y", "22"}}, "/", "b:-1:/b/"},
        // Ordinal order of the escaped names, whatever the archive's order.
        {{{"a", "1"}, {"B", "22"}, {"c d", "333"}}, "/", "B:2:/B a:1:/a c d:3:/c%20d"},
        {{}, "/", ""},
    };
    int Index = 0;
    for (const auto &Row : Rows) {
        // Index is raised before use, so the rows write list1.zip, list2.zip and so on. No row
        // meets the file of another, and the same number labels a failed check.
        const QByteArray Name = "list" + QByteArray::number(++Index) + ".zip";
        const auto Zip = New<CyChilkatZip>(Dir.Zip(Name.constData(), Row.Entries));
        EXPECT_EQ(S(ListingOf(Zip, QString::fromUtf8(Row.Folder))), Row.Listing) << Index;
    }
    // Nothing below a folder: it does not exist.
    const auto Empty = New<CyChilkatZip>(Dir.Zip("empty.zip", {}));
    // The root is the exception: the last row above lists "/" of an empty archive as nothing at
    // all, while another folder without entries below it raises NotFound.
    EXPECT_TRUE(ZipRaised([&] { Empty->OpenIterator(QStringLiteral("/x/")); }).NotFound);
    const auto One = New<CyChilkatZip>(Dir.Zip("one.zip", {{"a/b.xml", "x"}}));
    // The folder is matched from the start of the name: "a/b.xml" contains a "b" after its slash,
    // but that does not make a folder "/b/".
    EXPECT_TRUE(ZipRaised([&] { One->OpenIterator(QStringLiteral("/b/")); }).NotFound);
}

TEST(ZipArchive, FolderExistsIsAPrefixTest) {
    CyZipFolder Dir;
    const auto Zip = New<CyChilkatZip>(Dir.Zip("a.zip", {{"sub/x", "1"}, {"f.xml", "2"}}));
    const auto Empty = New<CyChilkatZip>(Dir.Zip("e.zip", {}));
    // A folder exists when some entry's name begins with the given text, so "/su" counts because
    // of "sub/x", and a file's full name counts as a folder too. The root exists even without
    // entries. FileExists wants the whole name, which is why "/su" is no file.
    const struct {
        Ref<CyChilkatZip> Zip;
        const char *Relative;
        bool Folder, File;
    } Rows[] = {
        {Zip, "/", true, false},     {Zip, "/sub/", true, false},    {Zip, "/su", true, false},
        {Zip, "/sub/x", true, true}, {Zip, "/f.xml", true, true},    {Zip, "/other/", false, false},
        {Empty, "/", true, false},   {Empty, "/sub/", false, false},
    };
    for (const auto &Row : Rows) {
        EXPECT_EQ(Row.Zip->FolderExists(QString::fromUtf8(Row.Relative)), Row.Folder) << Row.Relative;
        EXPECT_EQ(Row.Zip->FileExists(QString::fromUtf8(Row.Relative)), Row.File) << Row.Relative;
    }
}

TEST(ZipArchive, ChangesFollowTheNames) {
    CyZipFolder Dir;
    const auto Zip = New<CyChilkatZip>(
        Dir.Zip("a.zip", {{"a/", ""}, {"a/x", "1"}, {"a/c/y", "2"}, {"ab/z", "3"}, {"sub/only.xml", "4"}}));
    // The move renames by prefix, and the slash at the end belongs to the prefix: "a/", "a/x" and
    // "a/c/y" become "b/", "b/x" and "b/c/y", while "ab/z" stays. Without that slash "ab/z" would
    // be caught as well.
    Zip->MoveFolder(QStringLiteral("/a/"), QStringLiteral("/b/"));
    EXPECT_EQ(S(ListingOf(Zip, QStringLiteral("/"))), "ab:-1:/ab/ b:-1:/b/ sub:-1:/sub/");
    EXPECT_EQ(S(ListingOf(Zip, QStringLiteral("/b/"))), "c:-1:/b/c/ x:1:/b/x");
    // Deleting the only file keeps its folder.
    Zip->DeleteFile(QStringLiteral("/sub/only.xml"));
    // The archive was made without an entry "sub/"; the folder existed only through only.xml. As
    // FolderExists goes by the names, something under "sub/" must be left after the deletion, and
    // the folder's own entry fits, since a listing leaves it out.
    EXPECT_TRUE(Zip->FolderExists(QStringLiteral("/sub/")));
    EXPECT_EQ(S(ListingOf(Zip, QStringLiteral("/sub/"))), "");
    // Files and folders share one set of names, and a clash is refused in both directions. Here
    // "/ab" is a folder known only from "ab/z", yet it blocks a file of that name; next the file
    // "b/x" blocks a folder "/b/x/". The wording follows the call, not the kind of entry in the
    // way, except for OpenOutputStream, which names the folder it met.
    EXPECT_EQ(ZipRaised([&] { Zip->CreateFile(QStringLiteral("/ab")); }).Message, "The file already exists.");
    EXPECT_EQ(ZipRaised([&] { Zip->CreateFolder(QStringLiteral("/b/x/")); }).Message, "The folder already exists.");
    EXPECT_EQ(ZipRaised([&] { Zip->OpenOutputStream(QStringLiteral("/b/c")); }).Message, "The folder already exists.");
    EXPECT_EQ(ZipRaised([&] { Zip->MoveFile(QStringLiteral("/b/x"), QStringLiteral("/ab")); }).Message,
              "The file already exists.");
    // A folder without an entry of its own is refused, not handed over as
    // an empty entry.
    EXPECT_EQ(ZipRaised([&] { Zip->DeleteFolder(QStringLiteral("/ab/")); }).Message, "The folder is not empty.");
    EXPECT_TRUE(Zip->FileExists(QStringLiteral("/ab/z")));
    // The move and the deletion above are still waiting to be written; the refused calls in
    // between have not reset the mark.
    EXPECT_TRUE(Zip->getMustWrite());
}

TEST(ZipArchive, NamesLeadingOutsideAreRefused) {
    CyZipFolder Dir;
    // Opening does not fail because of such names; the entries are merely left out of the listing.
    // The entry "x/./y.xml" does not even make a folder "x" appear, and a backslash counts as a
    // separator in "..\win.xml".
    const auto Zip = New<CyChilkatZip>(
        Dir.Zip("slip.zip",
                {{"../evil.xml", "e"}, {"/abs.xml", "a"}, {"x/./y.xml", "d"}, {"..\\win.xml", "w"}, {"ok.xml", "o"}}));
    EXPECT_EQ(S(ListingOf(Zip, QStringLiteral("/"))), "ok.xml:1:/ok.xml");
    // The dots are escaped here, so the test of a name has to come after unescaping:
    // "/a/%2E%2E/%2E%2E/b.xml" becomes "a/../../b.xml", which climbs above the root. The checks
    // ask only that reading, writing and creating each raise something, not for certain words.
    for (const char *Relative : {"/%2E%2E/evil.xml", "/a/%2E%2E/%2E%2E/b.xml", "/%2E/x.xml"}) {
        const QString R = QString::fromUtf8(Relative);
        EXPECT_NE(ZipRaised([&] { Zip->OpenBufferedInputStream(R); }).Message, "<none>") << Relative;
        EXPECT_NE(ZipRaised([&] { Zip->OpenOutputStream(R); }).Message, "<none>") << Relative;
        EXPECT_NE(ZipRaised([&] { Zip->CreateFile(R); }).Message, "<none>") << Relative;
        EXPECT_FALSE(Zip->FileExists(R)) << Relative;
    }
    // A refused name must not count as a change, or closing work on an untouched archive would end
    // in a needless write.
    EXPECT_FALSE(Zip->getMustWrite());
    EXPECT_FALSE(IsSafeZipName(QStringLiteral("a/../../b")));
    // Dots are refused only when they make up a whole part of the path. In "a/..b/c." they belong
    // to longer names.
    EXPECT_TRUE(IsSafeZipName(QStringLiteral("a/..b/c.")));
}

TEST(ZipArchive, SizesPastTheCapsAreRefusedBeforeUnpacking) {
    CyZipFolder Dir;
    const QByteArray Zeros(1 << 20, '\0');
    const auto URL = Dir.Zip("bomb.zip", {{"a", Zeros}, {"b", Zeros}, {"c", Zeros}});
    // The first cap is for one entry, 524288 bytes, the second for the archive as a whole, 2097152
    // bytes. Three entries of 1048576 bytes make 3145728, so the constructor refuses. The caps
    // hold for the whole process, which is why the previous ones are kept for putting back.
    const TyZipSizeCaps Previous = CyChilkatZip::SetSizeCaps({Int64(1) << 19, Int64(2) << 20});
    const auto Total = ZipRaised([&] { New<CyChilkatZip>(URL); });
    // With 8388608 bytes allowed in all, the same archive opens, although each entry is still over
    // its own cap of 524288. That cap is applied when the entry is opened.
    CyChilkatZip::SetSizeCaps({Int64(1) << 19, Int64(8) << 20});
    const auto Zip = New<CyChilkatZip>(URL);
    const auto Entry = ZipRaised([&] { Zip->OpenBufferedInputStream(QStringLiteral("/a")); });
    // The caps go back before the checks, so that a failed check cannot leave them set for later
    // tests.
    CyChilkatZip::SetSizeCaps(Previous);
    EXPECT_NE(Total.Message.find("more than the 2097152 bytes allowed"), std::string::npos) << Total.Message;
    EXPECT_NE(Entry.Message.find("\"a\" in the archive unpacks to 1048576 bytes"), std::string::npos) << Entry.Message;
    // Zip was opened under the lowered entry cap, yet "b" can be read now: an entry is measured
    // against the caps in force when it is opened, not against those at the time the archive was.
    EXPECT_EQ(ReadAll(Zip->OpenBufferedInputStream(QStringLiteral("/b"))).size(), 1 << 20);
}

// A small archive whose entry unpacks to far more than any document packs
// from is listed, but the entry is refused when opened, before it is
// unpacked; entries that pack as documents do, or stay small, are read.
TEST(ZipArchive, AnEntryPackedTooTightlyIsRefusedWhenOpened) {
    CyZipFolder Dir;
    // Zeros pack about as tightly as deflate can manage, roughly 1000 to 1, so these 104857600
    // bytes take up some 100 KB in the file, far beyond the 200 to 1 that is allowed.
    const QByteArray Bomb(100 << 20, '\0');
    QByteArray Text;
    // The multiplier spreads the numbers (0, 7919, 15838, and 2944 for i = 13), so the text packs
    // as a document would and not like a run of one line. The loop ends after about 62,000 rounds,
    // where the product is still under 500 million and fits an int.
    for (int i = 0; Text.size() < (1 << 20); ++i)
        Text += "<row n=\"" + QByteArray::number(i * 7919 % 100003) + "\"/>\n";
    // One megabyte of zeros packs as tightly as the bomb does and is read all the same, which
    // shows that the ratio alone does not refuse an entry.
    const QByteArray Small(1 << 20, '\0');
    const auto URL = Dir.Zip("packed.zip", {{"bomb.xml", Bomb}, {"text.xml", Text}, {"small.bin", Small}});
    const auto Zip = New<CyChilkatZip>(URL);
    int Listed = 0;
    // An empty folder name lists the root, as "/" does.
    for (const auto It = Zip->OpenIterator(QString()); !It->getIsDone(); It->Next())
        ++Listed;
    EXPECT_EQ(Listed, 3);
    const auto Bombed = ZipRaised([&] { Zip->OpenBufferedInputStream(QStringLiteral("/bomb.xml")); });
    EXPECT_NE(Bombed.Message.find("\"bomb.xml\" in the archive unpacks to 104857600 bytes"), std::string::npos)
        << Bombed.Message;
    EXPECT_NE(Bombed.Message.find("more than 200 times its packed size"), std::string::npos) << Bombed.Message;
    // The arrays are compared inside EXPECT_TRUE because EXPECT_EQ would print both of them, a
    // megabyte each, on a failure.
    EXPECT_TRUE(ReadAll(Zip->OpenBufferedInputStream(QStringLiteral("/text.xml"))) == Text);
    EXPECT_EQ(ReadAll(Zip->OpenBufferedInputStream(QStringLiteral("/small.bin"))).size(), Small.size());
}

// What this process has read from files so far (the kernel's count of its
// read and pread calls), or -1 where the system keeps no count.
Int64 ZipBytesReadSoFar() {
    QFile Counts(QStringLiteral("/proc/self/io"));
    if (!Counts.open(QIODevice::ReadOnly))
        return -1;
    // The line has the form "rchar: 12345"; the 6 skips the label with its colon and trimmed()
    // drops the space. Reading this file adds to the count as well, but only a little, so callers
    // compare two readings against a generous limit and not for an exact number.
    for (const QByteArray &Line : Counts.readAll().split('\n'))
        if (Line.startsWith("rchar:"))
            return Line.mid(6).trimmed().toLongLong();
    return -1;
}

// An archive of 32 MB (most of it what precedes the archive in its file):
// opening and listing it reads only its end records and directory, so a
// deflate bomb and an entry whose data is damaged list like any other and
// fail only when read, each with its own message; reading one entry reads
// about that entry. A write-back copies them across as they were.
TEST(ZipArchive, OnlyTheDirectoryIsReadUntilAnEntryIs) {
    if (ZipBytesReadSoFar() < 0)
        GTEST_SKIP() << "the system keeps no count of the bytes read";
    QByteArray Text;
    for (int I = 0; Text.size() < (200 << 10); ++I)
        Text += "<row n=\"" + QByteArray::number(I * 7919 % 100003) + "\"/>\n";
    const QByteArray Entries = ziptest::ZipBytes(
        {{"bomb.xml", QByteArray(8 << 20, '\0')}, {"damaged.xml", Text}, {"good.xml", Text}, {"sub/", ""}});
    // The offsets inside the archive were written as if it began at byte 0, so each falls 33554432
    // short of the place in this file. The reader has to find that shift on its own before it can
    // reach an entry.
    QByteArray Bytes = QByteArray(32 << 20, '#') + Entries;
    // The damaged entry's deflated data turned about in its middle.
    const qsizetype Data = Bytes.indexOf("damaged.xml") + 11 + 1000;
    // The 64 bytes are inverted in place, so no length or offset changes and the directory still
    // describes the entry as before. Only reading the data can show the damage.
    for (qsizetype I = Data; I < Data + 64; ++I)
        Bytes[I] = static_cast<char>(~Bytes[I]);
    CyZipFolder Dir;
    ziptest::WriteZipFile(Dir.Path("big.zip"), Bytes);
    // The size caps are set far above the 8 MB bomb, so that the ratio of 200 is what refuses it
    // and the message checked below is the one about the packed size.
    const TyZipSizeCaps Previous = CyChilkatZip::SetSizeCaps({Int64(2) << 30, Int64(64) << 30, Int64(1) << 20, 200});
    // One megabyte is the dividing line: a reader that loaded the whole file would count more than
    // 32 MB, while the directory or one entry of about 200 KB stays well below.
    constexpr Int64 Little = 1 << 20;

    Int64 Start = ZipBytesReadSoFar();
    const auto Zip = New<CyChilkatZip>(Dir.URL("big.zip"));
    EXPECT_EQ(S(ListingOf(Zip, QStringLiteral("/"))),
              "bomb.xml:8388608:/bomb.xml damaged.xml:" + std::to_string(Text.size()) +
                  ":/damaged.xml good.xml:" + std::to_string(Text.size()) + ":/good.xml sub:-1:/sub/");
    EXPECT_TRUE(Zip->FileExists(QStringLiteral("/damaged.xml")));
    EXPECT_LT(ZipBytesReadSoFar() - Start, Little) << "opened and listed";

    // The count starts afresh, so that the reading of the directory above is not charged to this
    // entry.
    Start = ZipBytesReadSoFar();
    EXPECT_TRUE(ReadAll(Zip->OpenBufferedInputStream(QStringLiteral("/good.xml"))) == Text);
    EXPECT_LT(ZipBytesReadSoFar() - Start, Little) << "one small entry read";
    const auto Bomb = ZipRaised([&] { Zip->OpenBufferedInputStream(QStringLiteral("/bomb.xml")); });
    EXPECT_NE(Bomb.Message.find("more than 200 times its packed size"), std::string::npos) << Bomb.Message;
    const auto Damaged = ZipRaised([&] { Zip->OpenRewindableInputStream(QStringLiteral("/damaged.xml")); });
    // Inverted bytes can break the deflate stream, or can still decode and give the wrong text.
    // Which of the two happens depends on the packed data, so both messages are accepted. Either
    // way the failure comes when the stream is opened, not at a later Read.
    EXPECT_TRUE(Damaged.Message == "The archive is either in unknown format or damaged." ||
                Damaged.Message == "An entry of the archive is damaged: its checksum does not match.")
        << Damaged.Message;
    CyChilkatZip::SetSizeCaps(Previous);

    // The new file goes into a folder that so far has just its own entry. Nothing reaches the disk
    // until Zip->Write().
    Zip->OpenOutputStream(QStringLiteral("/sub/new.xml"))->Write("<new/>", 6);
    Zip->Write();
    // The old archive is read from the bytes in memory, since the file on disk has been replaced
    // by now.
    TyZipArchiveReader Old(Bytes), Saved(ziptest::ReadZipFile(Dir.Path("big.zip")));
    ASSERT_EQ(Saved.getEntries().size(), 5u);
    // The old entries keep their order and the new one comes fifth, so equal indexes name the same
    // entry. The raw, packed bytes are compared: the damaged entry could not be unpacked, yet it
    // has to come across unchanged.
    for (size_t I = 0; I < 4; ++I)
        EXPECT_EQ(Saved.ReadRawEntry(Saved.getEntries()[I]), Old.ReadRawEntry(Old.getEntries()[I])) << I;
    EXPECT_EQ(ReadAll(Zip->OpenBufferedInputStream(QStringLiteral("/sub/new.xml"))), "<new/>");
    // A second object opens the file anew, so this checks what is on the disk and not what Zip
    // holds in memory.
    EXPECT_TRUE(ReadAll(New<CyChilkatZip>(Dir.URL("big.zip"))->OpenBufferedInputStream(QStringLiteral("/good.xml"))) ==
                Text);
}

// The archive's file cut short by another program while the archive is
// open: what can no longer be read is damage, and a write-back fails
// without writing anything, keeping the changes. The file is closed with
// the archive.
TEST(ZipArchive, AnArchiveCutWhileOpenIsNotWrittenBackFromWhatIsLeft) {
    CyZipFolder Dir;
    QByteArray Noise(256 << 10, '\0');
    // The generator fills whole 32-bit words, so the count is the size divided by 4 and the size
    // must be a multiple of 4. Random bytes hardly pack, which leaves the entry's data reaching
    // far past the 1000 bytes kept below; the fixed seed makes each run the same.
    QRandomGenerator(11).fillRange(reinterpret_cast<quint32 *>(Noise.data()), Noise.size() / 4);
    const auto URL = Dir.Zip("cut.zip", {{"noise.bin", Noise}, {"a.xml", "<a/>"}});
    // Counts the open descriptors of this process. Listing the folder opens one of its own, which
    // is included in both counts and so drops out of the comparison. QDir::System is needed
    // because descriptors can lead to pipes and sockets, which would otherwise be left out.
    const auto OpenFiles = [] {
        return QDir(QStringLiteral("/proc/self/fd"))
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
            .size();
    };
    const qsizetype FilesBefore = OpenFiles();
    {
        // The object lives in a scope of its own, so that its file has to be closed again by the
        // time the descriptors are counted after it.
        const auto Zip = New<CyChilkatZip>(URL);
        Zip->OpenOutputStream(QStringLiteral("/a.xml"))->Write("<b/>", 4);
        // The first 1000 bytes stay, so the directory at the end is gone along with most of
        // noise.bin. The open archive still knows its entries from when it was opened; only
        // fetching their data fails.
        ASSERT_TRUE(QFile::resize(Dir.Path("cut.zip"), 1000));
        const QByteArray Cut = ziptest::ReadZipFile(Dir.Path("cut.zip"));
        EXPECT_EQ(ZipRaised([&] { Zip->OpenBufferedInputStream(QStringLiteral("/noise.bin")); }).Message,
                  "The archive is either in unknown format or damaged.");
        const auto Failed = ZipRaised([&] { Zip->Write(); });
        EXPECT_NE(Failed.Message.find("the changes are kept"), std::string::npos) << Failed.Message;
        EXPECT_NE(Failed.Message.find("Another program has changed"), std::string::npos) << Failed.Message;
        EXPECT_TRUE(Zip->getMustWrite());
        // The file must stay just as the cut left it, and the folder listing after this, hidden
        // files included, shows that no temporary file remains beside it.
        EXPECT_EQ(ziptest::ReadZipFile(Dir.Path("cut.zip")), Cut);
        EXPECT_EQ(QDir(Dir.Path("")).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("cut.zip")});
    }
    EXPECT_EQ(OpenFiles(), FilesBefore);
}

// Another program writes into the archive's file while it is open: a
// write-back refuses to copy entries from offsets that may no longer hold
// them and leaves the file as that program left it. A file replaced under
// its name is still read as it was opened.
TEST(ZipArchive, AnArchiveWrittenToWhileOpenIsNotWrittenBack) {
    CyZipFolder Dir;
    const auto URL = Dir.Zip("w.zip", {{"a.xml", "<a/>"}, {"b.xml", "<b/>"}});
    const QByteArray Other = ziptest::ZipBytes({{"a.xml", "<A/>"}, {"b.xml", "<B/>"}});
    const auto Zip = New<CyChilkatZip>(URL);
    Zip->OpenOutputStream(QStringLiteral("/b.xml"))->Write("<new/>", 6);
    {
        QFile File(Dir.Path("w.zip"));
        // The file is overwritten from its start without being shortened, and later it has to
        // equal Other as a whole. Both archives are therefore of one length, and the size of the
        // file cannot give the change away. The scope closes the file, and with it flushes the
        // bytes, before Zip->Write() looks.
        ASSERT_TRUE(File.open(QIODevice::ReadWrite));
        ASSERT_EQ(File.write(Other), Other.size());
    }
    const auto Failed = ZipRaised([&] { Zip->Write(); });
    EXPECT_NE(Failed.Message.find("the changes are kept"), std::string::npos) << Failed.Message;
    EXPECT_NE(Failed.Message.find("Another program has changed the archive's file since it was opened."),
              std::string::npos)
        << Failed.Message;
    EXPECT_TRUE(Zip->getMustWrite());
    EXPECT_EQ(ziptest::ReadZipFile(Dir.Path("w.zip")), Other);

    // The file now holds the other program's archive, so Kept starts from "<A/>" and "<B/>".
    const auto Kept = New<CyChilkatZip>(URL);
    Kept->OpenOutputStream(QStringLiteral("/b.xml"))->Write("<kept/>", 7);
    ziptest::WriteZipFile(Dir.Path("other.zip"), ziptest::ZipBytes({{"c.xml", "<c/>"}}));
    // On Unix a removed file lives on while it is open, so Kept still reads the archive it was
    // opened on, though its name now leads to another one with only c.xml.
    ASSERT_TRUE(QFile::remove(Dir.Path("w.zip")) && QFile::rename(Dir.Path("other.zip"), Dir.Path("w.zip")));
    EXPECT_EQ(ReadAll(Kept->OpenBufferedInputStream(QStringLiteral("/a.xml"))), "<A/>");
    // Unlike the overwritten file above, this one is written back: the bytes that Kept copies from
    // have not changed. The result takes the name, so the listing has a.xml and the 7 bytes of
    // "<kept/>" but no c.xml.
    Kept->Write();
    const auto Again = New<CyChilkatZip>(URL);
    EXPECT_EQ(S(ListingOf(Again, QStringLiteral("/"))), "a.xml:4:/a.xml b.xml:7:/b.xml");
}

// An archive with a second hard link is written in place, so both names see
// the change: what the open archive reads afterwards, and writes back next,
// is the archive it wrote.
TEST(ZipArchive, AnArchiveWithTwoLinksIsReadAgainAfterItsWriteBack) {
    CyZipFolder Dir;
    QByteArray Noise(64 << 10, '\0');
    QRandomGenerator(3).fillRange(reinterpret_cast<quint32 *>(Noise.data()), Noise.size() / 4);
    const auto URL = Dir.Zip("a.zip", {{"a.xml", "<a/>"}, {"noise.bin", Noise}, {"z.xml", "<z/>"}});
    // A second name for the same file, not a copy. If the write-back put a new file in its place,
    // b.zip would go on showing the old content, and the checks at the end would fail.
    ASSERT_EQ(
        ::link(QFile::encodeName(Dir.Path("a.zip")).constData(), QFile::encodeName(Dir.Path("b.zip")).constData()), 0);
    const auto Zip = New<CyChilkatZip>(URL);
    // The first entry grows from 4 bytes to 5000, so its packed length changes and the entries
    // behind it move. Offsets remembered from before the write would then lead to the wrong bytes,
    // which the two reads after the write would show.
    Zip->OpenOutputStream(QStringLiteral("/a.xml"))->Write(QByteArray(5000, 'x').constData(), 5000);
    Zip->Write();
    EXPECT_EQ(ReadAll(Zip->OpenBufferedInputStream(QStringLiteral("/noise.bin"))), Noise);
    EXPECT_EQ(ReadAll(Zip->OpenBufferedInputStream(QStringLiteral("/z.xml"))), "<z/>");
    // The second write-back copies from the file that the first one wrote. It has to take that
    // file as its own and not as changed by another program.
    Zip->OpenOutputStream(QStringLiteral("/z.xml"))->Write("<zz/>", 5);
    Zip->Write();
    const auto Other = New<CyChilkatZip>(Dir.URL("b.zip"));
    EXPECT_EQ(ReadAll(Other->OpenBufferedInputStream(QStringLiteral("/a.xml"))), QByteArray(5000, 'x'));
    EXPECT_EQ(ReadAll(Other->OpenBufferedInputStream(QStringLiteral("/noise.bin"))), Noise);
    EXPECT_EQ(ReadAll(Other->OpenBufferedInputStream(QStringLiteral("/z.xml"))), "<zz/>");
}

// An entry of 3,000,000,000 bytes as the directory states it: past what a
// signed 32-bit size holds. Only the directory is read for a listing.
TEST(ZipArchive, SizesAreSixtyFourBit) {
    CyZipFolder Dir;
    QByteArray Bytes = ziptest::ZipBytes({{"big.bin", "x"}});
    // The first directory record. Its field at offset 24 is the unpacked size, stored with the
    // lowest byte first; the local header, which comes earlier in the file, keeps the true size of
    // 1.
    const qsizetype Central = Bytes.indexOf(QByteArrayLiteral("PK\x01\x02"));
    ASSERT_GT(Central, 0);
    // The bytes written are 00 5E D0 B2. Read into a signed 32-bit number they would give
    // -1294967296, which the listing would show in place of the size.
    const uint32_t Big = 3000000000u;
    for (int I = 0; I < 4; ++I)
        Bytes[Central + 24 + I] = static_cast<char>((Big >> (8 * I)) & 0xFF);
    ziptest::WriteZipFile(Dir.Path("big.zip"), Bytes);
    const auto Zip = New<CyChilkatZip>(Dir.URL("big.zip"));
    EXPECT_EQ(S(ListingOf(Zip, QStringLiteral("/"))), "big.bin:3000000000:/big.bin");
}

// Made by Info-ZIP's zip with Zip64 forced: a Zip64 end record and locator,
// and the sizes in the entry's Zip64 extra field.
TEST(ZipArchive, AZip64ArchiveIsReadAndWrittenBack) {
    CyZipFolder Dir;
    // The test works on a copy, since the write-back would otherwise change the test data itself.
    ziptest::WriteZipFile(Dir.Path("z64.zip"), ziptest::ReadZipFile(TestDataPath("/IO/Remote/zip64.zip")));
    const auto URL = Dir.URL("z64.zip");
    {
        const auto Zip = New<CyChilkatZip>(URL);
        EXPECT_EQ(S(ListingOf(Zip, QStringLiteral("/word/"))), "document.xml:30:/word/document.xml");
        EXPECT_EQ(ReadAll(Zip->OpenBufferedInputStream(QStringLiteral("/word/document.xml"))),
                  "<w:document>zip64</w:document>");
        Zip->CreateFile(QStringLiteral("/added.xml"));
        Zip->Write();
    }
    // Opened anew from the disk: the Zip64 entry has to survive being copied, and the entry
    // created empty has to be there beside it.
    const auto Zip = New<CyChilkatZip>(URL);
    EXPECT_EQ(ReadAll(Zip->OpenBufferedInputStream(QStringLiteral("/word/document.xml"))),
              "<w:document>zip64</w:document>");
    EXPECT_TRUE(Zip->FileExists(QStringLiteral("/added.xml")));
}

// A small archive whose directory claims a petabyte (in its Zip64 field) is
// refused as it is opened, under the program's own caps.
TEST(ZipArchive, APetabyteClaimIsRefusedAtOnce) {
    CyZipFolder Dir;
    QByteArray Bytes = ziptest::ReadZipFile(TestDataPath("/IO/Remote/zip64.zip"));
    // The extra field starts with its tag 1 and its length 8, two bytes each with the lowest
    // first. The search begins at the first directory record, so that a field of the same form in
    // a local header is passed over.
    const qsizetype Field = Bytes.indexOf(QByteArrayLiteral("\x01\x00\x08\x00"), Bytes.indexOf("PK\x01\x02"));
    ASSERT_GT(Field, 0);
    // The value goes behind the 4 bytes of tag and length. Two to the power of 50 is
    // 1125899906842624, the number in the message, and its only byte that is not zero is the
    // seventh, with the value 4.
    const uint64_t Petabyte = uint64_t(1) << 50;
    for (int I = 0; I < 8; ++I)
        Bytes[Field + 4 + I] = static_cast<char>((Petabyte >> (8 * I)) & 0xFF);
    ziptest::WriteZipFile(Dir.Path("claim.zip"), Bytes);
    const auto Refused = ZipRaised([&] { New<CyChilkatZip>(Dir.URL("claim.zip")); });
    EXPECT_NE(Refused.Message.find("unpacks to 1125899906842624 bytes"), std::string::npos) << Refused.Message;
}

TEST(ZipArchive, DamagedArchivesSayItAndChangeNothing) {
    CyZipFolder Dir;
    const QByteArray Good = ziptest::ZipBytes({{"a.xml", QByteArray(5000, 'a')}, {"b.xml", "<b/>"}});
    const std::string Damaged = "The archive is either in unknown format or damaged.";
    // Half the archive has lost its end record, and 10 bytes less leaves only 12 of that record's
    // 22. The third has the signature of an entry but nothing usable after it, and the last is an
    // empty file, which must not pass for an archive without entries.
    for (const QByteArray &Bad :
         {Good.left(Good.size() / 2), Good.left(Good.size() - 10), QByteArray("PK\x03\x04 not really"), QByteArray()}) {
        ziptest::WriteZipFile(Dir.Path("bad.zip"), Bad);
        EXPECT_EQ(ZipRaised([&] { New<CyChilkatZip>(Dir.URL("bad.zip")); }).Message, Damaged) << Bad.size();
        EXPECT_EQ(ziptest::ReadZipFile(Dir.Path("bad.zip")), Bad);
    }
    // Damage inside an entry's data shows when it is read.
    QByteArray Flipped = Good;
    // The first match is the name in the local header, and 5 is its length. The ten bytes inverted
    // next lie in the packed data, so neither the directory nor b.xml is touched.
    const qsizetype Data = Flipped.indexOf("a.xml") + 5;
    for (qsizetype I = Data + 2; I < Data + 12; ++I)
        Flipped[I] = static_cast<char>(~Flipped[I]);
    ziptest::WriteZipFile(Dir.Path("flipped.zip"), Flipped);
    const auto Zip = New<CyChilkatZip>(Dir.URL("flipped.zip"));
    // The words are left open because the inverted bytes may fail to unpack or may unpack to
    // something the checksum rejects.
    EXPECT_NE(ZipRaised([&] { Zip->OpenBufferedInputStream(QStringLiteral("/a.xml")); }).Message, "<none>");
    EXPECT_EQ(ReadAll(Zip->OpenBufferedInputStream(QStringLiteral("/b.xml"))), "<b/>");
}

// Entries of megabytes: one that hardly compresses is unpacked into room
// taken at once, one that compresses far into room grown as it arrives;
// both come out whole, and a size claimed past the data is damage either way.
TEST(ZipArchive, LargeEntriesAreReadWholeAndClaimsPastTheDataAreDamage) {
    QByteArray Noise(5 << 20, '\0');
    QRandomGenerator Random(7);
    Random.fillRange(reinterpret_cast<quint32 *>(Noise.data()), Noise.size() / 4);
    const QByteArray Flat(3 << 20, 'x');
    const QByteArray Bytes = ziptest::ZipBytes({{"noise.bin", Noise}, {"flat.xml", Flat}});
    CyZipFolder Dir;
    ziptest::WriteZipFile(Dir.Path("big.zip"), Bytes);
    {
        const auto Zip = New<CyChilkatZip>(Dir.URL("big.zip"));
        EXPECT_TRUE(ReadAll(Zip->OpenBufferedInputStream(QStringLiteral("/noise.bin"))) == Noise);
        EXPECT_TRUE(ReadAll(Zip->OpenBufferedInputStream(QStringLiteral("/flat.xml"))) == Flat);
    }
    // The size in the directory and in the local header raised by a byte.
    for (const char *Name : {"noise.bin", "flat.xml"}) {
        SCOPED_TRACE(Name);
        QByteArray Claim = Bytes;
        // Steps through the places where "PK" occurs. Two given bytes turn up by chance about 80
        // times in 5 MB of noise, so the full signature and then the name are checked before
        // anything is changed.
        for (qsizetype At = Claim.indexOf("PK\x03\x04"); At >= 0; At = Claim.indexOf("PK", At + 4)) {
            const bool Central = Claim.mid(At, 4) == QByteArrayLiteral("PK\x01\x02");
            if (!Central && Claim.mid(At, 4) != QByteArrayLiteral("PK\x03\x04"))
                continue;
            // The name follows the fixed part of a record, 46 bytes in the directory and 30 in a
            // local header. The unpacked size lies at offset 24 or 22 of it.
            const qsizetype Fixed = Central ? 46 : 30, NameAt = At + Fixed;
            if (Claim.mid(NameAt, qsizetype(qstrlen(Name))) != Name)
                continue;
            const qsizetype SizeAt = At + (Central ? 24 : 22);
            auto *P = reinterpret_cast<uchar *>(Claim.data() + SizeAt);
            // The size is put together from its four bytes, lowest first, and raised by one:
            // 5242880 becomes 5242881 for noise.bin. Both records get the same claim, so they
            // agree with each other and only the data can disprove it.
            const quint32 Size = (quint32(P[0]) | quint32(P[1]) << 8 | quint32(P[2]) << 16 | quint32(P[3]) << 24) + 1;
            for (int I = 0; I < 4; ++I)
                P[I] = uchar(Size >> (8 * I));
        }
        ziptest::WriteZipFile(Dir.Path("claim.zip"), Claim);
        const auto Zip = New<CyChilkatZip>(Dir.URL("claim.zip"));
        EXPECT_EQ(ZipRaised([&] { Zip->OpenBufferedInputStream(u'/' + QString::fromUtf8(Name)); }).Message,
                  "The archive is either in unknown format or damaged.");
    }
}

TEST(ZipArchive, WriteBackReplacesOneEntryAndCopiesTheRest) {
    CyZipFolder Dir;
    const QByteArray Picture(20000, 'p');
    const auto URL = Dir.Zip("book.docx", {{"[Content_Types].xml", "<Types/>"},
                                           {"word/", ""},
                                           {"word/document.xml", "<w:document/>"},
                                           {"word/media/image1.png", Picture}});
    const QByteArray Before = ziptest::ReadZipFile(Dir.Path("book.docx"));
    {
        const auto Zip = New<CyChilkatZip>(URL);
        Zip->Write();
        EXPECT_EQ(ziptest::ReadZipFile(Dir.Path("book.docx")), Before) << "an unchanged archive is not written";
        // The stream is still held while the archive is written, so the text must reach the
        // archive through Write alone, without waiting for the stream to be released.
        const auto Output = Zip->OpenOutputStream(QStringLiteral("/word/document.xml"));
        Output->Write("<w:document>edited</w:document>", 31);
        Zip->Write();
        EXPECT_FALSE(Zip->getMustWrite());
    }
    EXPECT_EQ(QDir(Dir.Path("")).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("book.docx")});
    const auto Zip = New<CyChilkatZip>(URL);
    EXPECT_EQ(ReadAll(Zip->OpenBufferedInputStream(QStringLiteral("/word/document.xml"))),
              "<w:document>edited</w:document>");
    EXPECT_EQ(ReadAll(Zip->OpenBufferedInputStream(QStringLiteral("/word/media/image1.png"))), Picture);
    // The entries not touched go across as they were stored.
    TyZipArchiveReader Old(Before), New(ziptest::ReadZipFile(Dir.Path("book.docx")));
    ASSERT_EQ(New.getEntries().size(), 4u);
    // Index 2 is word/document.xml, the entry written. The others keep their places, and their
    // packed bytes are compared, so an entry unpacked and packed afresh would show if its bytes
    // differed.
    for (size_t I : {0u, 1u, 3u}) {
        EXPECT_EQ(New.getEntries()[I].Name, Old.getEntries()[I].Name);
        EXPECT_EQ(New.ReadRawEntry(New.getEntries()[I]), Old.ReadRawEntry(Old.getEntries()[I])) << I;
    }
    EXPECT_TRUE(CyZip::IsZip(URL));
}

// Archives made by another tool: every entry not written goes across record
// for record (its extra fields, data descriptor and Zip64 fields with it),
// also when bytes come before the archive (a few, or megabytes), and unzip
// finds no fault.
TEST(ZipArchive, WriteBackCopiesForeignRecordsAsTheyWere) {
    const QString Unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (Unzip.isEmpty())
        GTEST_SKIP() << "unzip is not installed";
    // Before is put in front of the archive. The offsets inside the fixture do not count those
    // bytes, so the reader has to allow for them; 5 MB of them put the archive far from the start
    // of its file.
    struct {
        const char *Fixture;
        QByteArray Before;
    } Rows[] = {{"/IO/Remote/infozip.zip", ""},
                {"/IO/Remote/streamed.zip", ""},
                {"/IO/Remote/infozip.zip", "#!/bin/sh\nexit 0\n"},
                {"/IO/Remote/infozip.zip", QByteArray(5 << 20, '#')},
                {"/IO/Remote/streamed.zip", QByteArray(5 << 20, '#')},
                {"/IO/Remote/zip64.zip", ""}};
    // Reads a 16-bit number with its lowest byte first. The bytes are taken as unsigned, since a
    // plain char of 0x80 or more could turn negative and spoil the sum.
    const auto Le16 = [](const QByteArray &Bytes, Int64 At) {
        const auto *P = reinterpret_cast<const uchar *>(Bytes.constData() + At);
        return Int64(P[0]) | (Int64(P[1]) << 8);
    };
    for (const auto &Row : Rows) {
        SCOPED_TRACE(std::string(Row.Fixture) + (Row.Before.isEmpty() ? "" : " after other bytes"));
        CyZipFolder Dir;
        const QByteArray Original = Row.Before + ziptest::ReadZipFile(TestDataPath(Row.Fixture));
        ziptest::WriteZipFile(Dir.Path("f.zip"), Original);
        {
            const auto Zip = New<CyChilkatZip>(Dir.URL("f.zip"));
            // Replaces b.xml, or adds it to an archive that has none. The comparison further down
            // passes over that name in either case.
            Zip->OpenOutputStream(QStringLiteral("/b.xml"))->Write("<b>new</b>", 10);
            Zip->Write();
        }
        TyZipArchiveReader Old(Original), Saved(ziptest::ReadZipFile(Dir.Path("f.zip")));
        QProcess Test;
        // With -t unzip unpacks each entry and checks its checksum. Exit code 0 rules out warnings
        // too, for which it returns 1. The wait has no time limit.
        Test.start(Unzip, {QStringLiteral("-tq"), Dir.Path("f.zip")});
        ASSERT_TRUE(Test.waitForFinished(-1));
        EXPECT_EQ(Test.exitCode(), 0) << Test.readAllStandardOutput().toStdString();
        const auto Zip = New<CyChilkatZip>(Dir.URL("f.zip"));
        EXPECT_EQ(ReadAll(Zip->OpenBufferedInputStream(QStringLiteral("/b.xml"))), "<b>new</b>");
        for (const TyZipRawEntry &Was : Old.getEntries()) {
            if (Was.Name == QLatin1String("b.xml"))
                continue;
            // Entries are paired by name, so this check does not depend on their order.
            const auto Is = std::find_if(Saved.getEntries().begin(), Saved.getEntries().end(),
                                         [&](const TyZipRawEntry &E) { return E.Name == Was.Name; });
            ASSERT_NE(Is, Saved.getEntries().end()) << S(Was.Name);
            // The directory record as it was but for where its local header
            // now lies; the local header and data as they were.
            QByteArray RecordWas = Old.ReadBytes(Was.CentralAt, Was.CentralLength);
            QByteArray RecordIs = Saved.ReadBytes(Is->CentralAt, Is->CentralLength);
            // Bytes 42 to 45 of a directory record hold the offset of the local header, which may
            // change when an entry before it grows or shrinks. Both sides get the same four dots
            // there, so all other bytes are still compared.
            RecordWas.replace(42, 4, QByteArray("...."));
            RecordIs.replace(42, 4, QByteArray("...."));
            EXPECT_EQ(RecordIs, RecordWas) << S(Was.Name);
            const QByteArray Header = Old.ReadBytes(Was.LocalAt, 30);
            // The local header has 30 fixed bytes, then the name and the extra field, whose
            // lengths stand at 26 and 28. With a name of 5 bytes, no extra field and 20 packed
            // bytes, the stretch compared is 55 bytes long.
            const Int64 Local = 30 + Le16(Header, 26) + Le16(Header, 28) + Was.CompressedSize;
            EXPECT_EQ(Saved.ReadBytes(Is->LocalAt, Local), Old.ReadBytes(Was.LocalAt, Local)) << S(Was.Name);
            EXPECT_EQ(ReadAll(Zip->OpenBufferedInputStream(u'/' + Was.Name)), Old.ReadEntry(Was)) << S(Was.Name);
        }
    }
}

// A directory record whose local header lies nowhere in the file: the
// archive still opens, but writing it back fails and changes nothing.
TEST(ZipArchive, ARecordPointingNowhereFailsTheWriteBackSafely) {
    CyZipFolder Dir;
    QByteArray Bytes = ziptest::ZipBytes({{"a.xml", "<a/>"}, {"b.xml", "<b/>"}});
    const qsizetype Central = Bytes.indexOf(QByteArrayLiteral("PK\x01\x02"));
    ASSERT_GT(Central, 0);
    // Offset 42 of the first directory record, that of a.xml, now says 0x7FFFFFF0, nearly 2 GB
    // into a file of a few hundred bytes. The entry written is b.xml, so a.xml is the one the
    // write-back has to copy and cannot find.
    Bytes.replace(Central + 42, 4, QByteArray("\xF0\xFF\xFF\x7F", 4));
    ziptest::WriteZipFile(Dir.Path("lost.zip"), Bytes);
    const auto Zip = New<CyChilkatZip>(Dir.URL("lost.zip"));
    Zip->OpenOutputStream(QStringLiteral("/b.xml"))->Write("<new/>", 6);
    const auto Failed = ZipRaised([&] { Zip->Write(); });
    EXPECT_NE(Failed.Message.find("damaged"), std::string::npos) << Failed.Message;
    EXPECT_TRUE(Zip->getMustWrite());
    // The failure must come before the archive's file is touched: it still has all its bytes, the
    // false offset included.
    EXPECT_EQ(ziptest::ReadZipFile(Dir.Path("lost.zip")), Bytes);
}

TEST(ZipArchive, AFailedWriteBackKeepsTheChangesAndSaysSo) {
    CyZipFolder Dir;
    ASSERT_TRUE(QDir().mkdir(Dir.Path("in")));
    const auto URL = Dir.Zip("in/a.zip", {{"x.xml", "<old/>"}});
    const auto Zip = New<CyChilkatZip>(URL);
    Zip->OpenOutputStream(QStringLiteral("/x.xml"))->Write("<new/>", 6);
    // Its folder gone, no temporary file can be made beside the archive.
    ASSERT_TRUE(QDir(Dir.Path("in")).removeRecursively());
    const auto Failed = ZipRaised([&] { Zip->Write(); });
    EXPECT_NE(Failed.Message.find("the changes are kept"), std::string::npos) << Failed.Message;
    EXPECT_TRUE(Zip->getMustWrite());
    // Only the folder is made again; the archive went with the old one. The second Write has to
    // create the file from what the object kept, and as x.xml is the only entry and was replaced,
    // no old data is needed.
    ASSERT_TRUE(QDir().mkdir(Dir.Path("in")));
    Zip->Write();
    EXPECT_EQ(ReadAll(New<CyChilkatZip>(URL)->OpenBufferedInputStream(QStringLiteral("/x.xml"))), "<new/>");
}

// Reading, unpacking and writing say how far they came; a cancel stops
// them, leaves the archive file as it was and keeps the changes.
TEST(ZipArchive, ProgressIsReportedAndCancelStopsSafely) {
    CyZipFolder Dir;
    QByteArray Big;
    // The factor is widened to 64 bits because it takes about 299,000 numbers to fill 3 MB, and
    // the last products, near 2.37 billion, are past what an int holds.
    for (int I = 0; Big.size() < (3 << 20); ++I)
        Big += QByteArray::number(qint64(I) * 7919) + ' ';
    const auto URL = Dir.Zip("p.zip", {{"big.xml", Big}, {"b.xml", "<b/>"}});
    const QByteArray Before = ziptest::ReadZipFile(Dir.Path("p.zip"));
    int Begins = 0, Ends = 0;
    bool Cancel = false, Writing = false;
    std::vector<std::pair<Int64, Int64>> Steps;
    // The three hooks are called when a piece of work begins, at each step and at its end; a step
    // that returns false cancels the work. Steps is cleared at each beginning, so it holds the
    // latest piece of work only. The hooks refer to local variables and therefore have to be
    // replaced before the test returns.
    const TyZipProgressHooks Previous = SetZipProgressHooks({[&](const QString &, bool W) {
                                                                 ++Begins;
                                                                 Writing = W;
                                                                 Steps.clear();
                                                             },
                                                             [&](Int64 Done, Int64 Total) {
                                                                 Steps.emplace_back(Done, Total);
                                                                 return !Cancel;
                                                             },
                                                             [&] { ++Ends; }});
    // Runs one call with every step refused and returns its message. Cancel is reset at once, so
    // the calls after it run through.
    const auto Cancelled = [&](auto Call) {
        Cancel = true;
        const std::string Message = ZipRaised(Call).Message;
        Cancel = false;
        return Message;
    };
    EXPECT_NE(Cancelled([&] { New<CyChilkatZip>(URL); }).find("was cancelled"), std::string::npos);
    const auto Zip = New<CyChilkatZip>(URL);
    ASSERT_FALSE(Steps.empty());
    // The last step of opening reports everything as done, and the total is the size of the
    // archive's file.
    EXPECT_EQ(Steps.back(), std::make_pair(Int64(Before.size()), Int64(Before.size())));
    EXPECT_NE(Cancelled([&] { Zip->OpenBufferedInputStream(QStringLiteral("/big.xml")); }).find("was cancelled"),
              std::string::npos);
    // The same entry opens after its cancelled attempt: the half-done unpacking has left nothing
    // behind that a new one would trip over.
    EXPECT_EQ(ReadAll(Zip->OpenBufferedInputStream(QStringLiteral("/big.xml"))), Big);
    EXPECT_GT(Steps.size(), 2u) << "unpacking is reported chunk by chunk";

    Zip->OpenOutputStream(QStringLiteral("/b.xml"))->Write("<new/>", 6);
    const std::string Failed = Cancelled([&] { Zip->Write(); });
    EXPECT_NE(Failed.find("the changes are kept"), std::string::npos) << Failed;
    EXPECT_NE(Failed.find("Writing was cancelled."), std::string::npos) << Failed;
    EXPECT_TRUE(Zip->getMustWrite());
    EXPECT_EQ(ziptest::ReadZipFile(Dir.Path("p.zip")), Before);
    EXPECT_EQ(QDir(Dir.Path("")).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("p.zip")});
    // The same call, no longer cancelled, now writes the changes that were kept. Steps then
    // belongs to this write, whose progress may stand still but not go back or pass its total.
    Zip->Write();
    EXPECT_TRUE(Writing);
    for (size_t I = 1; I < Steps.size(); ++I)
        EXPECT_LE(Steps[I - 1].first, Steps[I].first) << I;
    EXPECT_LE(Steps.back().first, Steps.back().second);
    // Each beginning had its end, the cancelled pieces of work among them; otherwise a progress
    // display would stay open.
    EXPECT_EQ(Begins, Ends);
    SetZipProgressHooks(Previous);
    EXPECT_EQ(ReadAll(New<CyChilkatZip>(URL)->OpenBufferedInputStream(QStringLiteral("/b.xml"))), "<new/>");
}

TEST(ZipDetection, ARealDocumentIsAnArchiveAndATextFileIsNot) {
    CyZipFolder Dir;
    const auto Docx = Dir.Zip("real.docx", {{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", "<d/>"}});
    ziptest::WriteZipFile(Dir.Path("text.docx"), "just some text that carries the extension");
    ziptest::WriteZipFile(Dir.Path("real.bin"), ziptest::ZipBytes({{"a", "b"}}));
    // Name and content both have to fit. The text file has the extension only, and real.bin is an
    // archive whose extension is not among those accepted. The last URL leads into an archive, and
    // what lies there is not taken for one, whatever its name.
    EXPECT_TRUE(CyZip::IsZip(Docx));
    EXPECT_FALSE(CyZip::IsZip(Dir.URL("text.docx")));
    EXPECT_FALSE(CyZip::IsZip(Dir.URL("real.bin")));
    EXPECT_FALSE(CyZip::IsZip(QStringLiteral("zip:") + Dir.URLText("real.docx") + QStringLiteral("/inner.zip")));
}

} // namespace

// The directory taken apart by the reader itself and minizip's walk of it
// read each archive alike: the same entries, or the same refusal. Taken
// apart says whether the reader's own reading served (it leaves an archive
// it cannot take apart to the walk).
TEST(ZipArchive, BothReadingsOfTheDirectoryAgree) {
    // Reads a number of Width bytes with the lowest first, by starting at the highest byte and
    // shifting: 02 01 with a width of 2 gives 258. Set below is its counterpart.
    const auto Le = [](const QByteArray &Bytes, qsizetype At, int Width) {
        uint32_t V = 0;
        for (int I = Width - 1; I >= 0; --I)
            V = (V << 8) | uint8_t(Bytes[At + I]);
        return V;
    };
    const auto Set = [](QByteArray &Bytes, qsizetype At, int Width, uint32_t V) {
        for (int I = 0; I < Width; ++I)
            Bytes[At + I] = char((V >> (8 * I)) & 0xFF);
    };
    const QByteArray Made = ziptest::ZipBytes({{"a.xml", QByteArray(5000, 'a')}, {"sub/", ""}, {"sub/b.xml", "<b/>"}});
    // The last match is taken because the end record closes the archive, so the same bytes
    // occurring earlier in packed data are not mistaken for it.
    const auto EndOf = [](const QByteArray &Bytes) { return Bytes.lastIndexOf("PK\x05\x06"); };
    const auto Changed = [&](const std::function<void(QByteArray &)> &Change) {
        QByteArray Bytes = Made;
        Change(Bytes);
        return Bytes;
    };
    const QByteArray ArchiveComment = Changed([&](QByteArray &B) {
        // Offset 20 of the end record holds the length of the archive's comment, which must match
        // the 9 characters appended, as the comment runs to the end of the file.
        Set(B, EndOf(B) + 20, 2, 9);
        B += "a comment";
    });
    // The first record gets a comment of its own; the directory grows by it.
    const QByteArray EntryComment = Changed([&](QByteArray &B) {
        const qsizetype Central = B.indexOf("PK\x01\x02");
        const uint32_t Comment = Le(B, Central + 32, 2);
        // A record has 46 fixed bytes, then the name, the extra field and the comment, with their
        // lengths at 28, 30 and 32. The new text goes behind all of them, so the record stays well
        // formed.
        B.insert(Central + 46 + Le(B, Central + 28, 2) + Le(B, Central + 30, 2) + Comment, "first");
        Set(B, Central + 32, 2, Comment + 5);
        // The directory's size, at offset 12 of the end record, grows by the same 5 bytes. The end
        // record has itself moved by 5, so it is searched for again. The directory's offset stays
        // right, because the insertion lies behind its start.
        Set(B, EndOf(B) + 12, 4, Le(B, EndOf(B) + 12, 4) + 5);
    });
    const auto Counted = [&](uint32_t Count) {
        return Changed([&](QByteArray &B) {
            // The end record counts the entries twice, for this disk and for the whole archive.
            // Both are set alike, so that the only disagreement is with the three records really
            // there.
            Set(B, EndOf(B) + 8, 2, Count);
            Set(B, EndOf(B) + 10, 2, Count);
        });
    };
    // Searches on from the first directory record to the second and spoils the last byte of its
    // signature, so that the directory starts well and breaks off in its middle.
    const QByteArray BrokenRecord = Changed(
        [&](QByteArray &B) { B[B.indexOf("PK\x01\x02", B.indexOf("PK\x01\x02") + 1) + 3] = 9; });
    const QByteArray OffsetPastTheEnd = Changed([&](QByteArray &B) { Set(B, EndOf(B) + 16, 4, uint32_t(B.size())); });
    const QByteArray Fixture = ziptest::ReadZipFile(TestDataPath("/IO/Remote/infozip.zip"));
    const std::string Damaged = "refused: The archive is either in unknown format or damaged.";
    const struct {
        const char *Name;
        QByteArray Bytes;
        bool TakenApart;
        std::string Refused; // empty: read
    } Rows[] = {
        {"deflated, with a folder", Made, true, ""},
        {"stored and deflated (Info-ZIP)", Fixture, true, ""},
        {"data descriptors", ziptest::ReadZipFile(TestDataPath("/IO/Remote/streamed.zip")), true, ""},
        {"Zip64", ziptest::ReadZipFile(TestDataPath("/IO/Remote/zip64.zip")), true, ""},
        {"an archive comment", ArchiveComment, true, ""},
        {"an entry comment", EntryComment, true, ""},
        {"bytes before the archive", QByteArray("#!/bin/sh\nexit 0\n") + Fixture, true, ""},
        {"no entries", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'), true, ""},
        {"fewer entries counted than recorded", Counted(2), true, ""},
        {"more entries counted than recorded", Counted(4), false, Damaged},
        {"a broken record signature", BrokenRecord, false, Damaged},
        {"a directory offset past its end", OffsetPastTheEnd, false, Damaged},
    };
    const auto Read = [](const QByteArray &Bytes, bool WalkOnly, bool &TakenApart) {
        // The switch is shared by all readers of the process. The guard resets it when the lambda
        // is left, whichever way that happens, so the next reading starts from the normal state.
        TyZipArchiveReader::SetMinizipWalkOnly(WalkOnly);
        TyScopeGuard Reset([] { TyZipArchiveReader::SetMinizipWalkOnly(false); });
        TakenApart = true;
        std::string Out;
        try {
            const TyZipArchiveReader Reader(Bytes);
            for (const TyZipRawEntry &E : Reader.getEntries()) {
                Out += S(E.Name) + ' ' + std::to_string(E.Size) + ' ' + std::to_string(E.CompressedSize) + ' ' +
                       std::to_string(E.CRC) + ' ' + std::to_string(E.Method) + ' ' + std::to_string(E.DosDate) +
                       (E.IsFolder ? " folder" : "") + (E.Zip64Sizes ? " zip64" : "") + " at " +
                       std::to_string(E.PosInCentralDir) + " #" + std::to_string(E.NumFile) + '\n';
                // A record length above zero is the sign that the reader took the directory apart
                // itself. One entry without it turns the flag off. An archive without entries
                // never gets here and keeps the flag true under either reading, which is why the
                // check on Walked below lets an empty result pass.
                TakenApart = TakenApart && E.CentralLength > 0;
            }
        } catch (const QuintleException &E) {
            // A refusal becomes text as well, replacing any lines gathered so far, so that two
            // refusals are compared like two listings, message included.
            Out = "refused: " + S(E.getMessageW());
            TakenApart = false;
        }
        return Out;
    };
    for (const auto &Row : Rows) {
        SCOPED_TRACE(Row.Name);
        bool TakenApart = false, Walked = false;
        const std::string Own = Read(Row.Bytes, false, TakenApart);
        // Each entry's sizes, checksum, method, date and place in the directory are part of the
        // text, so the two readings must agree on all of these and on the order.
        EXPECT_EQ(Own, Read(Row.Bytes, true, Walked));
        EXPECT_EQ(TakenApart, Row.TakenApart);
        // The walk took nothing apart the reader's own way.
        EXPECT_TRUE(!Walked || Own.empty()) << Own;
        if (Row.Refused.empty()) {
            // Searching backwards from position 0 can match only at the very start, so an entry
            // whose name merely contains the word would not be taken for a refusal.
            EXPECT_EQ(Own.rfind("refused", 0), std::string::npos) << Own;
        } else {
            EXPECT_EQ(Own, Row.Refused);
        }
    }
}
