// The local back end's identifiers, listing and attributes, shortcuts among them.
#include "FileSystemTestSupport.h"

#include "IO/FileSystemImages_y.h"
#include "IO/FileSystemShell_y.h"
#include "IO/ShortcutResolver_y.h"
#include "Support/TestPaths.h"

#include <QFileInfo>

using namespace fstest;

namespace {

// A back end that only counts how often someone turned one of its URLs into
// an identifier (which, for a server, would mean connecting to it).
class CyCountingFileSystem : public CyFileSystem {
public:
    // One instance serves all tests of the fixture, so SetUp puts this back to zero.
    int URLToIDCalls = 0;
    bool IsValidFileNameExtCharacter(QChar) override { return true; }
    bool getCaseSenstive() override { return true; }
    Ref<IyFileSystemID> URLToID(const Ref<IyURL> &URL) override {
        // Counted before the base call, so an attempt that raises counts as well.
        ++URLToIDCalls;
        return CyFileSystem::URLToID(URL);
    }
};

QString DataFile(const char *Name) { return TestDataPath("/IO/filesystems/") + QString::fromLatin1(Name); }

class ShellItems : public testing::Test {
protected:
    void SetUp() override {
        // The static initialiser runs once per process, so the global registry gets one
        // registration and later tests reuse the same object.
        static const Ref<CyCountingFileSystem> counting = [] {
            Ref<CyCountingFileSystem> r = New<CyCountingFileSystem>();
            FileSystems()->setFileSystems(QStringLiteral("tconn://"), r);
            return r;
        }();
        Counting = counting;
        Counting->URLToIDCalls = 0;
    }
    // The children of the folder by their shown names.
    std::map<QString, Ref<IyFileSystemNode>> List(const QString &Folder = QString()) {
        // Keyed by shown name: two children with equal names would end up as one entry, so the
        // size checks below count distinct names.
        std::map<QString, Ref<IyFileSystemNode>> r;
        for (Ref<IyFileSystemIterator> it = FileSystems()->URLToID(Dir.URL(Folder))->OpenIterator(QString());
             !it->getIsDone(); it->Next())
            r[it->getCurrentNode()->getDisplayName_OUTPUT()] = it->getCurrentNode();
        return r;
    }
    Ref<CyCountingFileSystem> Counting;
    CyTempFolder Dir;
};

TEST_F(ShellItems, ListingShowsChildrenWithTheirIdentifiers) {
    EXPECT_TRUE(List().empty()); // an empty folder is done at once
    WriteFile(Dir.Path("a.xml"), QByteArray(2048, 'a'));
    ASSERT_TRUE(QDir(Dir.Path()).mkdir(QStringLiteral("sub")));
    WriteFile(Dir.Path(".hidden"), "h");
    const auto nodes = List();
    // Three entries were created, but the dot file is not listed.
    ASSERT_EQ(nodes.size(), 2u);
    const Ref<IyFileSystemNode> a = nodes.at(QStringLiteral("a.xml"));
    const Ref<IyFileSystemNode> sub = nodes.at(QStringLiteral("sub"));
    EXPECT_TRUE(a->getIsFile());
    // 2048 bytes are exactly 2 * 1024.
    EXPECT_EQ(S(a->getSizeAsString()), "2 KB");
    EXPECT_TRUE(a->getTimeLastWrite());
    EXPECT_FALSE(a->getFileSystemID()); // the local back end names children by their ID node
    ASSERT_TRUE(a->getFileSystemIDNode());
    EXPECT_TRUE(sub->getIsFolder());
    EXPECT_EQ(sub->getSize(), 0);
    EXPECT_EQ(sub->getImageIndex(false), FileSystemImages()->GetFolderImageIndex(false));

    // The folder ID with the child's node is the child again.
    const Ref<IyFileSystemID> folder = FileSystems()->URLToID(Dir.URL());
    // A listed child carries only its own node, so its full identifier is put together from the
    // folder's host and the folder's nodes with that node added.
    const Ref<IyFileSystemID> child = folder->getHost()->Add(folder->getNodes()->Add(a->getFileSystemIDNode()));
    EXPECT_TRUE(child->getURL()->IsSameAsObject(Dir.URL("a.xml")));
    EXPECT_TRUE(child->getParent()->IsSameAsObject(folder));
    EXPECT_TRUE(FileSystems()->URLToID(Dir.URL("a.xml"))->IsSameAsObject(child));
    // Both sides come from separate lookups of the same URL: equality goes by the item named, not
    // by which call made the identifier.
    EXPECT_TRUE(
        folder->getNodes()->getLast()->IsSameAsObject(FileSystems()->URLToID(Dir.URL())->getNodes()->getLast()));
}

TEST_F(ShellItems, ShortcutsAreListedWithTheirTargetsWithoutReachingThem) {
    for (const char *name : {"remote-folder.url", "remote-file.url", "not-a-url.url"})
        ASSERT_TRUE(QFile::copy(DataFile(name), Dir.Path(name))) << name;
    // The folder target/ is never created; the shortcut still gets it as its URL below.
    WriteFile(Dir.Path("local.url"), "[InternetShortcut]\nURL=" + Dir.URL("target/")->getToStr().toUtf8() + "\n");
    WriteFile(Dir.Path("LOUD.URL"), "[InternetShortcut]\nURL=tconn://server.example/x.xml\n");
    const auto nodes = List();
    ASSERT_EQ(nodes.size(), 5u);
    // Building the nodes and reading their names must not turn a target into an identifier. For a
    // server that would mean one connection per shortcut, just to show a folder.
    EXPECT_EQ(Counting->URLToIDCalls, 0);

    // The second pass asks the iterator directly for attributes and ID nodes, which the map of
    // nodes does not show. The counter must still be zero after it.
    Ref<IyFileSystemIterator> it = FileSystems()->URLToID(Dir.URL())->OpenIterator(QString());
    std::map<QString, Ref<IyFileSystemAttributes>> attributes;
    std::map<QString, bool> hasNode;
    for (; !it->getIsDone(); it->Next()) {
        const Ref<IyFileSystemAttributes> at = it->getCurrentAttributes();
        attributes[at->getDisplayName_UTF16LE_UNESCAPED()] = at;
        hasNode[at->getDisplayName_UTF16LE_UNESCAPED()] = bool(it->getCurrentIDNode());
        EXPECT_FALSE(it->getCurrentID());
    }
    EXPECT_EQ(Counting->URLToIDCalls, 0);

    const Ref<IyFileSystemAttributes> folder = attributes.at(QStringLiteral("remote-folder.url"));
    EXPECT_EQ(S(folder->getURL()->getToStr()), "tconn://server.example/share/");
    // Folder or file is decided without a URLToID call; this target's URL ends in a slash.
    EXPECT_TRUE(folder->getIsFolder());
    // The entry stands for a target on another back end, so there is no local ID node that could
    // be added to the folder's nodes. The plain files further down do have one.
    EXPECT_FALSE(hasNode.at(QStringLiteral("remote-folder.url")));
    // The shortcut's own size, not its target's.
    EXPECT_EQ(folder->getSize(), QFileInfo(Dir.Path("remote-folder.url")).size());
    EXPECT_EQ(S(attributes.at(QStringLiteral("remote-file.url"))->getURL()->getToStr()),
              "tconn://server.example/report.xml");
    EXPECT_TRUE(attributes.at(QStringLiteral("local.url"))->getURL()->IsSameAsObject(Dir.URL("target/")));
    // A text that is no URL, and a capitalised extension: plain files.
    for (const char *name : {"not-a-url.url", "LOUD.URL"}) {
        EXPECT_TRUE(attributes.at(QString::fromLatin1(name))->getURL()->IsSameAsObject(Dir.URL(name))) << name;
        EXPECT_TRUE(hasNode.at(QString::fromLatin1(name))) << name;
    }
}

TEST_F(ShellItems, InternetShortcutsAreReadAsBoundedText) {
    // The section and URL lines take 39 bytes and are valid in themselves; the 70000 blanks after
    // them bring the file to 70039 bytes, and the size alone costs it its target.
    WriteFile(Dir.Path("big.url"), "[InternetShortcut]\nURL=tconn://h/a.xml\n" + QByteArray(70000, ' '));
    // The URL line is right but stands in another section, so it does not count.
    WriteFile(Dir.Path("other.url"), "[Other]\nURL=tconn://h/a.xml\n");
    ASSERT_TRUE(QFile::copy(DataFile("remote-file.url"), Dir.Path("bom.url")));
    const auto target = [&](const char *Name) {
        const Ref<IyURL> url = GetShortcutTarget(New<CyPIDL>(ItemIDListFromPath(Dir.Path(Name))));
        return url ? S(url->getToStr()) : std::string("<none>");
    };
    EXPECT_EQ(target("big.url"), "<none>");
    EXPECT_EQ(target("other.url"), "<none>");
    EXPECT_EQ(target("bom.url"), "tconn://server.example/report.xml");
}

TEST_F(ShellItems, FolderThatCannotBeListed) {
    // The constructor opens the folder, so the failure comes before getIsDone can be asked. An
    // empty folder, in contrast, is simply done at once.
    const TyRaised r = Raised(
        [&] { New<CyShellFileSystemIterator>(New<CyPIDL>(ItemIDListFromPath(Dir.Path("none")))); });
    // The message starts with the path and says what failed; the system's reason is kept apart in
    // First.
    EXPECT_EQ(r.Message, S(Dir.Path("none")) + "\r\n\r\nCannot open the folder.");
    EXPECT_EQ(r.First, "No such file or directory.");
    // The existence check answers false for the same missing folder instead of raising.
    EXPECT_FALSE(FileSystems()->FolderExists(Dir.URL("none/")));
}

} // namespace
