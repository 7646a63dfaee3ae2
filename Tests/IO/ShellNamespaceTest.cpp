// The shell namespace: item ID lists, the virtual root and folders of the
// file system seen through it.
#include "IO/PIDL_y.h"
#include "Platform/Shell/LocalFile_y.h"
#include "Support/TestStrings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <string>
#include <unistd.h>

namespace {

using testsupport::S;

template <class F> std::string RaisedInShell(F Call, int32_t *Code = nullptr) {
    try {
        Call();
    } catch (const QuintleException &E) {
        if (Code)
            *Code = E.getFirstCode();
        return S(E.getMessageW());
    }
    return "<none>";
}

// Opening for writing creates the file or empties an existing one. A failed ASSERT_TRUE leaves
// only this function: the calling test runs on with the failure recorded.
void Touch(const QString &Path) {
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

class ShellNamespace : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_Dir.isValid());
        // The temporary path may lead through symbolic links. The tests compare paths as text, so
        // the root is resolved once here.
        _Root = QDir(_Dir.path()).canonicalPath();
        ASSERT_TRUE(QDir(_Root).mkdir(QStringLiteral("Sub")));
        Touch(_Root + QStringLiteral("/a.xml"));
        Touch(_Root + QStringLiteral("/.hidden"));
    }
    QString Path(const char *Name) const { return _Root + u'/' + QString::fromUtf8(Name); }

    // Removes the folder and its contents when the fixture is destroyed.
    QTemporaryDir _Dir;
    QString _Root;
};

TEST_F(ShellNamespace, ListsAreTheirPathsTakenApart) {
    // "Sub/.." cancels out before the path is split, so the list is the one for a.xml directly in
    // the root folder.
    const TyItemIDList list = ItemIDListFromPath(Path("Sub/../a.xml"));
    EXPECT_EQ(list.first(), u"/");
    EXPECT_EQ(ItemIDListToPath(list), Path("a.xml"));
    // The first item may be a whole folder path instead of "/"; the items after it are joined on.
    EXPECT_EQ(ItemIDListToPath(TyItemIDList{_Root, QStringLiteral("a.xml")}), Path("a.xml"));
    // The empty list is the virtual root, which has no path in the file system.
    EXPECT_EQ(ItemIDListToPath(TyItemIDList()), u"");
    EXPECT_THROW(ItemIDListFromPath(QStringLiteral("relative/a.xml")), QuintleException);

    const Ref<IyPIDL> file = New<CyPIDL>(list);
    EXPECT_TRUE(file->getIsFile());
    EXPECT_EQ(S(file->getURL()->getToStr()), S(QStringLiteral("file://") + Path("a.xml")));
    const Ref<IyPIDL> folder = New<CyPIDL>(ItemIDListFromPath(Path("Sub")));
    EXPECT_TRUE(folder->getIsFolder());
    // A folder's path gets a closing slash even though the list was made without one; the file's
    // URL above has none.
    EXPECT_EQ(S(folder->getPath()->getToStr()), S(Path("Sub/")));
    // The same item reached from a location below the root is the same item.
    EXPECT_TRUE(file->IsSameAsObject(New<CyPIDL>(TyItemIDList{_Root, QStringLiteral("a.xml")})));
}

TEST_F(ShellNamespace, RootParentsAndNodes) {
    const Ref<IyPIDL> root = New<CyPIDL>(TyItemIDList());
    EXPECT_TRUE(root->getIsFolder());
    EXPECT_FALSE(root->getParent());
    EXPECT_EQ(S(root->getPath()->getToStr()), S(SHELL_ROOT_PATH()));
    EXPECT_TRUE(root->getURL()->getIsShell());
    EXPECT_EQ(S(root->getBreadCrumbs()), "Computer");

    const Ref<IyPIDL> one = New<CyPIDL>(TyItemIDList{QStringLiteral("/")});
    // The list {"/"} has one item, so its parent is the empty list, the virtual root. The root
    // itself has no parent, which ends a walk upwards.
    EXPECT_TRUE(one->getParent()->getIsEmpty());
    EXPECT_TRUE(one->getNodes()->getAllButLast()->getIsEmpty());
    EXPECT_TRUE(one->getNodes()->getLast()->IsSameAsObject(one->getNodes()->getFirst()));
    // Two hosts made separately are equal, so identifiers differ by their nodes alone.
    EXPECT_TRUE(New<CyPIDLHost>()->IsSameAsObject(New<CyPIDLHost>()));

    // There is no first or last item to give in an empty list, so each of the four calls raises
    // with its own message instead of returning something empty.
    const Ref<IyPIDLNodes> empty = New<CyPIDLNodes>(TyItemIDList());
    EXPECT_EQ(RaisedInShell([&] { empty->getFirst(); }), "PIDL: Cannot create first.");
    EXPECT_EQ(RaisedInShell([&] { empty->getLast(); }), "PIDL: Cannot create last.");
    EXPECT_EQ(RaisedInShell([&] { empty->getAllButFirst(); }), "PIDL: Cannot create all but first.");
    EXPECT_EQ(RaisedInShell([&] { empty->getAllButLast(); }), "PIDL: Cannot create all but last.");

    const Ref<IyPIDL> file = New<CyPIDL>(ItemIDListFromPath(Path("a.xml")));
    // Takes an identifier apart and puts it together again: the parent's nodes plus the last node,
    // added to the host, must name the same file.
    const Ref<IyPIDL> rebuilt = file->getHost()->Add(file->getParent()->getNodes()->Add(file->getNodes()->getLast()));
    EXPECT_TRUE(rebuilt->IsSameAsObject(file));
    // Names down to a folder; a file's last step cannot be entered, so it has none.
    const QString crumbs = New<CyPIDL>(ItemIDListFromPath(Path("Sub")))->getBreadCrumbs();
    // The depth of the temporary folder differs between machines, so only the end and a minimum of
    // two separators are checked.
    EXPECT_TRUE(crumbs.endsWith(QStringLiteral("\\Sub")) && crumbs.count(u'\\') >= 2) << S(crumbs);
    EXPECT_EQ(S(file->getBreadCrumbs()), "");
}

TEST_F(ShellNamespace, LetterCaseMakesADifferentItem) {
    // This needs a volume that tells letter case apart; elsewhere it would open a.xml again
    // instead of adding a second file.
    Touch(Path("A.xml"));
    const Ref<IyPIDL> lower = New<CyPIDL>(Ref<IyPath>(New<CyPath>(Path("a.xml"))));
    const Ref<IyPIDL> upper = New<CyPIDL>(Ref<IyPath>(New<CyPath>(Path("A.xml"))));
    EXPECT_FALSE(lower->IsSameAsObject(upper));
    // Only "not equal" is checked; which of the two sorts first is left open.
    EXPECT_NE(New<CyShellFolder>()->CompareIDs(lower->getItemIDList(), upper->getItemIDList()), 0);
}

TEST_F(ShellNamespace, ParsingChecksExistenceAndKind) {
    const Ref<IyShellFolder> root = New<CyShellFolder>();
    // The closing slash asks for a folder and is not kept in the list.
    EXPECT_EQ(ItemIDListToPath(root->ParseDisplayName(Path("Sub/"))), Path("Sub"));
    EXPECT_TRUE(root->ParseDisplayName(SHELL_ROOT_PATH()).isEmpty());
    // A closing slash states the kind expected. "Sub" without one asks for a file and meets a
    // folder, giving EISDIR; "a.xml/" asks for a folder and meets a file, giving ENOTDIR.
    // "a.xml/x" gives ENOTDIR too, because the way leads through a file.
    const struct {
        const char *Name;
        int32_t Code;
    } cases[] = {{"missing.xml", ENOENT}, {"a.xml/x", ENOTDIR}, {"Sub", EISDIR}, {"a.xml/", ENOTDIR}};
    for (const auto &c : cases) {
        // Starts at zero for each case, so a call that does not raise fails the comparison.
        int32_t code = 0;
        RaisedInShell([&] { root->ParseDisplayName(Path(c.Name)); }, &code);
        EXPECT_EQ(code, c.Code) << c.Name;
    }
    EXPECT_THROW(New<CyPIDL>(Ref<IyPath>(New<CyPath>(Path("missing.xml")))), QuintleFileNotFoundException);
    // Inside a folder only plain names parse: no way out of it.
    const Ref<IyShellFolder> sub = root->BindToObject(ItemIDListFromPath(Path("Sub")));
    // The file does exist one level up, so it is the form of the name that is refused.
    EXPECT_THROW(sub->ParseDisplayName(QStringLiteral("../a.xml")), QuintleFileNotFoundException);
    EXPECT_THROW(root->BindToObject(ItemIDListFromPath(Path("a.xml"))), QuintleFileNotFoundException);
}

TEST_F(ShellNamespace, FolderListsVisibleChildrenWithAttributes) {
    const Ref<IyShellFolder> folder = New<CyShellFolder>(ItemIDListFromPath(_Root));
    QStringList names;
    TyItemIDList item;
    // Next fills item with a list relative to the folder, holding just the child's name, and
    // returns false when no child is left.
    for (const Ref<IyShellEnumIDList> e = folder->EnumObjects(); e->Next(item);)
        names << item.first();
    // The order of enumeration is not promised, so the names are sorted before comparing.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Sub"), QStringLiteral("a.xml")}));

    const TyItemIDList sub{QStringLiteral("Sub")}, file{QStringLiteral("a.xml")}, hidden{QStringLiteral(".hidden")};
    EXPECT_TRUE(folder->IsFolder(sub));
    EXPECT_TRUE(folder->IsFile(file));
    // A hidden item is left out of the listing but can still be asked about by name.
    EXPECT_TRUE(folder->IsHidden(hidden));
    EXPECT_FALSE(folder->IsHidden(file));
    EXPECT_TRUE(folder->IsPartOfFileSystem(file));
    EXPECT_FALSE(folder->IsVirtual(file));
    // The words stand in alphabetical order, each followed by a blank, the last one too.
    // HASSUBFOLDER is there although Sub is empty.
    EXPECT_EQ(S(folder->Attributes(sub)),
              "CANCOPY CANDELETE CANLINK CANMOVE CANRENAME DROPTARGET FILESYSANCESTOR FILESYSTEM FOLDER HASSUBFOLDER ");
    EXPECT_EQ(S(folder->GetDisplayNameOf(file, SHELL_NAME_INFOLDER)), "a.xml");
    EXPECT_EQ(S(folder->GetDisplayNameOf(file, SHELL_NAME_FORPARSING)), S(Path("a.xml")));
    // A folder reports size 0, not the space its directory entry takes on disk.
    EXPECT_EQ(folder->GetFindData(sub).Size, 0);

    // Mode 0444 leaves nobody the write permission, the owner included.
    ASSERT_EQ(::chmod(LocalFileName(Path("a.xml")).constData(), 0444), 0);
    EXPECT_TRUE(folder->IsReadOnly(file));
    // The link's target is relative, so it is looked up from the folder that holds the link.
    ASSERT_EQ(::symlink("a.xml", LocalFileName(Path("link")).constData()), 0);
    EXPECT_TRUE(folder->IsLink(TyItemIDList{QStringLiteral("link")}));
    EXPECT_EQ(folder->CompareIDs(file, file), 0);
}

TEST_F(ShellNamespace, RootListsTheUsersFoldersAndVolumes) {
    const TyArrayOfString locations = ShellRootLocations();
    ASSERT_FALSE(locations.empty());
    // The home folder comes first; the enumeration below relies on that when it takes its first
    // item for home.
    EXPECT_EQ(S(locations.front()), S(QDir::cleanPath(QDir::homePath())));
    EXPECT_EQ(ShellLocationKind(QDir::homePath()), TyShellLocationKind::slHome);
    EXPECT_NE(std::find(locations.begin(), locations.end(), QStringLiteral("/")), locations.end());

    const Ref<IyShellFolder> root = New<CyShellFolder>();
    TyItemIDList item;
    const Ref<IyShellEnumIDList> e = root->EnumObjects();
    ASSERT_TRUE(e->Next(item));
    // In the root, home is shown under the system's display name for it, not under its folder
    // name.
    EXPECT_EQ(S(root->GetDisplayNameOf(item, SHELL_NAME_INFOLDER)),
              S(QStandardPaths::displayName(QStandardPaths::HomeLocation)));
    EXPECT_TRUE(root->IsFolder(item));
    // A location is a folder of the file system: its URL is a local one.
    EXPECT_TRUE(New<CyPIDL>(item)->getURL()->getIsLocal());
    // Only the root itself, the empty list, is virtual here; the locations in it are ordinary
    // folders.
    EXPECT_TRUE(root->IsVirtual(TyItemIDList()));
}

TEST_F(ShellNamespace, RenamingNeverReplaces) {
    const Ref<IyShellFolder> folder = New<CyShellFolder>(ItemIDListFromPath(_Root));
    // A change of letter case alone is a real rename: the new name comes back as a list relative
    // to the folder, and the old name is gone.
    const TyItemIDList renamed = folder->SetNameOf({QStringLiteral("a.xml")}, QStringLiteral("A.xml"), false);
    EXPECT_EQ(renamed, TyItemIDList{QStringLiteral("A.xml")});
    EXPECT_TRUE(QFile::exists(Path("A.xml")));
    EXPECT_FALSE(QFile::exists(Path("a.xml")));
    int32_t code = 0;
    // Sub already exists, so the rename must fail with EEXIST and leave both items alone.
    RaisedInShell([&] { folder->SetNameOf({QStringLiteral("A.xml")}, QStringLiteral("Sub"), false); }, &code);
    EXPECT_EQ(code, EEXIST);
    // None of these can name an item directly in the folder: nothing at all, the folder itself,
    // its parent, and a path into another folder.
    for (const char *bad : {"", ".", "..", "x/y"}) {
        // Without this reset a bad name that was accepted would pass with the EINVAL left from the
        // round before.
        code = 0;
        RaisedInShell([&] { folder->SetNameOf({QStringLiteral("A.xml")}, QString::fromUtf8(bad), false); }, &code);
        EXPECT_EQ(code, EINVAL) << bad;
    }
    // After five refused renames the file still has its last valid name.
    EXPECT_TRUE(QFile::exists(Path("A.xml")));
}

} // namespace
