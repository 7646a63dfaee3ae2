// Display nodes, their order by column, and attribute snapshots.
#include "FileSystemTestSupport.h"

#include "IO/FileSystemImages_y.h"
#include "IO/FileSystemNode_y.h"

#include <QLocale>
#include <QMimeDatabase>

using namespace fstest;

namespace {

// Attributes whose every getter counts its calls and answers from fields.
class CyFakeAttributes : public CyFileSystemAttributes {
public:
    bool Folder = false, Link = false;
    QString Name = QStringLiteral("a.xml"), Type = QStringLiteral("XML");
    // The first entry is the image of the normal state, the second that of the selected state.
    int32_t Image[2] = {5, 6};
    Int64 Size = 10;
    // Null unless a test sets it, which stands for a node without a time.
    Ref<IyUTCDateTime> Time;
    // Raised by each getter below through the comma operator, which counts first and then yields
    // the value. A test can so tell a fresh call from a stored answer.
    int Calls = 0;

    bool getIsFolder() override { return ++Calls, Folder; }
    bool getIsHidden() override { return ++Calls, false; }
    bool getIsLink() override { return ++Calls, Link; }
    bool getIsLocked() override { return ++Calls, true; }
    bool getIsReadOnly() override { return ++Calls, false; }
    bool getIsVirtual() override { return ++Calls, false; }
    QString getDisplayName_UTF16LE_UNESCAPED() override { return ++Calls, Name; }
    QString getDisplayName_UTF16LE_UNESCAPED_UNIQUE() override { return ++Calls, Name; }
    int32_t getImageIndex(bool Selected) override { return ++Calls, Image[Selected ? 1 : 0]; }
    QString getLockToken() override { return ++Calls, QStringLiteral("token"); }
    Int64 getSize() override { return ++Calls, Size; }
    Ref<IyUTCDateTime> getTimeLastWrite() override { return ++Calls, Time; }
    QString getTypeName() override { return ++Calls, Type; }
    Ref<IyURL> getURL() override { return ++Calls, New<CyURL>(QStringLiteral("file:///a/") + Name); }
};

// An identifier that knows nothing: it serves to call the inherited Compare, which takes its nodes
// as arguments.
class CyPlainID : public CyFileSystemID {
public:
    Ref<IyFileSystemIterator> OpenIterator(const QString &) override { return nullptr; }
    Ref<IyFileSystemID> getParent() override { return nullptr; }
    Ref<IyFileSystemIDHost> getHost() override { return nullptr; }
    Ref<IyFileSystemIDNodes> getNodes() override { return nullptr; }
    Ref<IyURL> getURL() override { return nullptr; }
    Ref<IyObject> getData() override { return nullptr; }
};

// The two null arguments leave the node with the attributes as its only source of answers.
Ref<IyFileSystemNode> Node(const Ref<CyFakeAttributes> &A) { return New<CyFileSystemNode>(nullptr, nullptr, A); }

// Builds attributes with the values the comparisons need. A negative Seconds leaves Time null, so
// 0 is still a usable time.
Ref<CyFakeAttributes> Fake(const char *Name, bool Folder = false, Int64 Size = 10, Int64 Seconds = -1) {
    Ref<CyFakeAttributes> a = New<CyFakeAttributes>();
    a->Name = QString::fromUtf8(Name);
    a->Folder = Folder;
    a->Size = Size;
    if (Seconds >= 0)
        a->Time = New<CyUTCDateTime>(TyFileTime{Seconds, 0});
    return a;
}

TEST(FileSystemNode, SizeTextInWholeKilobytes) {
    // The digit grouping follows the default locale, so it is pinned here and the expected commas
    // do not depend on the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct {
        Int64 Size;
        const char *Text;
    } cases[] = {{-1, ""},
                 {0, "0 KB"},
                 {1, "1 KB"},
                 {1024, "1 KB"},
                 {1025, "2 KB"},
                 {1048576, "1,024 KB"},
                 {5000000000LL, "4,882,813 KB"},
                 {Int64(1000500) * 1024, "1,000,500 KB"}};
    // Sizes are rounded up to whole kilobytes: 1025 bytes give 2 KB, and 5000000000 / 1024 =
    // 4882812.5 gives 4,882,813. A size of -1 gives an empty text, unlike 0.
    for (const auto &c : cases)
        EXPECT_EQ(S(CyFileSystemNode::SizeAsString(c.Size)), c.Text) << c.Size;
    // The default locale is global to the process, so it must not stay pinned for later tests. The
    // checks above are EXPECTs, so a mismatch does not skip this line.
    QLocale::setDefault(QLocale::system());
}

TEST(FileSystemNode, ImagesAndOverlays) {
    Ref<CyFakeAttributes> a = Fake("l.lnk");
    a->Link = true;
    a->Image[0] = -1;
    a->Image[1] = 7;
    Ref<IyFileSystemNode> n = Node(a);
    // An image of -1 comes back as 16777215, the value of its lower 24 bits; its upper 8 bits
    // would read 255, the overlay expected further down.
    EXPECT_EQ(n->getImageIndex(false), 16777215);
    EXPECT_EQ(n->getImageOverlayIndex(), 2); // a link without overlay bits
    a->Link = false;
    a->Image[1] = -1;
    // A new node is built after the fake has changed, so the result does not hang on whether the
    // earlier node had kept any values.
    n = Node(a);
    EXPECT_EQ(n->getImageOverlayIndex(), 255);
    EXPECT_EQ(n->getImageIndex(true), 16777215);
    EXPECT_EQ(S(n->getToStr()), "l.lnk");
    EXPECT_EQ(S(n->getLockToken()), "token");
}

// The constructor copies the values, so the snapshot neither sees later changes of its source nor
// calls it again.
TEST(FileSystemNode, SnapshotReadsEachValueOnce) {
    const Ref<CyFakeAttributes> a = Fake("s.xml");
    a->Time = New<CyUTCDateTime>(TyFileTime{100, 0});
    const Ref<IyFileSystemAttributes> snapshot = New<CyFileSystemsAttributes>(a);
    // Taken after construction and before the first question to the snapshot, so that a single
    // late call to the source would show up as a difference.
    const int calls = a->Calls;
    a->Name = QStringLiteral("changed.xml");
    a->Size = 99;
    EXPECT_EQ(S(snapshot->getDisplayName_UTF16LE_UNESCAPED()), "s.xml");
    EXPECT_EQ(snapshot->getSize(), 10);
    EXPECT_EQ(snapshot->getImageIndex(false), 5);
    EXPECT_EQ(snapshot->getImageIndex(true), 6);
    // The fake does not override getIsFile; the answer has to follow from the stored folder flag.
    EXPECT_TRUE(snapshot->getIsFile());
    EXPECT_TRUE(snapshot->getIsLocked());
    EXPECT_EQ(a->Calls, calls);
    // 18 values; IsFile and the shown names come from the getters they build on.
    EXPECT_EQ(calls, 18);
}

// The column number selects the value to compare, and its sign the direction: 1 compares names, 2
// times, 3 types and 4 sizes.
TEST(FileSystemNode, CompareByColumnFoldersFirst) {
    const Ref<IyFileSystemID> id = New<CyPlainID>();
    const Ref<IyFileSystemNode> a = Node(Fake("a.xml", false, 5, 200));
    const Ref<IyFileSystemNode> B = Node(Fake("B.xml", false, 3000, 100));
    const Ref<IyFileSystemNode> folder = Node(Fake("z", true));
    // Names compare without regard to case; by character code "B" would come before "a".
    EXPECT_LT(id->Compare(a, B, 1), 0);
    EXPECT_GT(id->Compare(a, B, -1), 0);
    EXPECT_LT(id->Compare(folder, a, 1), 0);
    // A negative column also turns the order of the kinds round, so folders then come last.
    EXPECT_GT(id->Compare(folder, a, -1), 0);
    // The time decides here: 200 seconds against 100 puts a behind B, although its name and its
    // size would put it first.
    EXPECT_GT(id->Compare(a, B, 2), 0);
    EXPECT_LT(id->Compare(a, B, 4), 0);
    // Size and time differ between these two nodes, yet the result is 0: no other column breaks a
    // tie.
    EXPECT_EQ(id->Compare(a, Node(Fake("A.XML")), 1), 0);
    EXPECT_EQ(id->Compare(a, Node(Fake("c.xml")), 3), 0);
    // Nodes without a time sort before those with one, and with each other as equal.
    const Ref<IyFileSystemNode> timeless = Node(Fake("t.xml"));
    EXPECT_LT(id->Compare(timeless, a, 2), 0);
    EXPECT_GT(id->Compare(timeless, a, -2), 0);
    EXPECT_EQ(id->Compare(timeless, Node(Fake("u.xml")), 2), 0);
    // A folder and a file answer by kind before the column is looked at.
    EXPECT_LT(id->Compare(folder, a, 9), 0);
}

TEST(FileSystemNodeDeathTest, UnknownColumnIsAnInternalError) {
    const Ref<IyFileSystemID> id = New<CyPlainID>();
    // Both nodes are files, so the kind does not settle the order and the unknown column is
    // reached. The statement runs in a child process, which has to end with the given exit code
    // and print the text.
    EXPECT_EXIT(id->Compare(Node(Fake("a")), Node(Fake("b")), 5), testing::ExitedWithCode(cFatalStopExitCode),
                "Assertion Failed");
}

TEST(FileSystemNode, NodeOfAnIdentifierAlone) {
    CyTempFolder dir;
    WriteFile(dir.Path("a.xml"), "a");
    const Ref<IyFileSystemID> id = FileSystems()->URLToID(dir.URL("a.xml"));
    const Ref<IyFileSystemNode> n = New<CyFileSystemNode>(id);
    EXPECT_EQ(S(n->getDisplayName_OUTPUT()), "a.xml");
    EXPECT_TRUE(n->getIsFile());
    // The file exists and holds one byte, but a node made from the identifier alone reports no
    // size and no time; only name, kind and image are known.
    EXPECT_EQ(n->getSize(), -1);
    EXPECT_FALSE(n->getTimeLastWrite());
    EXPECT_TRUE(n->getFileSystemID() == id);
    int32_t image = -1, selected = -1;
    id->GetImages(image, selected);
    EXPECT_EQ(image, n->getImageIndex(false));
    TyFileSystemImage names;
    // An ASSERT, because the checks after it read what GetImage has filled in.
    ASSERT_TRUE(FileSystemImages()->GetImage(image, names));
    EXPECT_FALSE(names.IconName.isEmpty());
    EXPECT_FALSE(names.IsFolder);
}

// A file's picture by its name is the type the MIME database gives that
// very name, also where whole names or other patterns decide, and for names
// that share the text after their first dot.
TEST(FileSystemImagesCache, ByFileNameAsTheMimeDatabaseMatchesIt) {
    const Ref<IyFileSystemImages> images = FileSystemImages();
    const char *const names[] = {"file00001.xml", "file00002.xml", "Makefile",  "CMakeLists.txt", "other.txt",
                                 "a.tar.gz",      "b.gz",          "README.md", "readme",         "x.1",
                                 "core",          "notes~",        "lib.so.6",  "a.b.c",          "noext",
                                 "A.XML",         "foo.C",         "foo.c",     "123.vdr",        "pom.xml"};
    for (const char *name : names) {
        const QString n = QString::fromLatin1(name);
        // MatchExtension goes by the name alone, so none of these files has to exist.
        const QMimeType mime = QMimeDatabase().mimeTypeForFile(n, QMimeDatabase::MatchExtension);
        TyFileSystemImage image;
        // The index is the cache's own number, so it is turned back into icon names before the
        // comparison. The folder in front must not influence the match.
        ASSERT_TRUE(images->GetImage(images->GetFileNameImageIndex(QStringLiteral("/some/folder/") + n), image));
        EXPECT_EQ(image.IconName, mime.iconName()) << name;
        EXPECT_EQ(image.FallbackIconName, mime.genericIconName()) << name;
    }
}

TEST(FileSystemImagesCache, ByExtensionAsGiven) {
    const Ref<IyFileSystemImages> images = FileSystemImages();
    // Asking twice must give the same index, since callers may hold on to it.
    EXPECT_EQ(images->GetFileImageIndex(QStringLiteral(".xml"), false),
              images->GetFileImageIndex(QStringLiteral(".xml"), false));
    EXPECT_NE(images->GetFileImageIndex(QStringLiteral(".xml"), false), images->GetFolderImageIndex(false));
    EXPECT_NE(images->GetFolderImageIndex(false), images->GetFolderImageIndex(true));
    EXPECT_FALSE(images->GetFolderTypeName().isEmpty());
    EXPECT_FALSE(images->GetFileTypeName(QStringLiteral(".xml")).isEmpty());
    TyFileSystemImage names;
    // An index of -1 is answered with false, not with an exception.
    EXPECT_FALSE(images->GetImage(-1, names));
    ASSERT_TRUE(images->GetImage(images->GetFolderImageIndex(true), names));
    EXPECT_TRUE(names.IsFolder);
}

} // namespace
