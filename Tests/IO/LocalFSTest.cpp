// The local back end through the registry, in a temporary folder.
#include "FileSystemTestSupport.h"
#include "Support/FileSizeLimit.h"

#include "IO/FileSystemShell_y.h"
#include "IO/StreamPump_y.h"
#include "Platform/Shell/LocalFile_y.h"

#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <sys/xattr.h>

using namespace fstest;

namespace {

// Permission bits without the file type, so a regular file with st_mode 0100664 gives 0664. lstat
// reports a symbolic link itself, not its target, and a failed call gives 0.
mode_t ModeOf(const QString &Path) {
    struct stat st;
    return ::lstat(LocalFileName(Path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Display names in code unit order, where capitals sort before small letters. The name handed to
// OpenIterator does not narrow the listing: a folder such as "My Sub" comes back as well.
QStringList Listed(const Ref<IyURL> &Folder) {
    QStringList names;
    for (Ref<IyFileSystemIterator> it = FileSystems()->URLToID(Folder)->OpenIterator(QStringLiteral("a.xml"));
         !it->getIsDone(); it->Next())
        names << it->getCurrentAttributes()->getDisplayName_UTF16LE_UNESCAPED();
    names.sort();
    return names;
}

// GoogleTest builds a new fixture object for each test, so every test starts with an empty folder
// of its own, which QTemporaryDir removes afterwards.
class LocalFS : public testing::Test {
protected:
    Ref<IyFileSystems> FS = FileSystems();
    CyTempFolder Dir;
};

TEST_F(LocalFS, RegisteredUnderTheLocalPrefixesWithLinuxRules) {
    for (const char *p : {"file:///", "file://", "shell://"})
        EXPECT_TRUE(FS->getIsSupportedProtocol(QString::fromLatin1(p))) << p;
    // No a.xml is created here: these questions are about the abilities of the file system behind
    // the URL and are answered without the file.
    const Ref<IyURL> url = Dir.URL("a.xml");
    EXPECT_TRUE(FS->getAtomicSave(url));
    EXPECT_TRUE(FS->getCaseSenstive(url));
    EXPECT_TRUE(FS->getReadOnlyFileAttributeSupport(url));
    EXPECT_FALSE(FS->getLockSupport(url));
    EXPECT_FALSE(FS->getHiddenFileAttributeSupport(url));
    const Ref<IyFileSystem> local = FS->getFileSystems(QStringLiteral("file:///"));
    // Linux forbids just the slash and the NUL character in a name, so wildcards, colons, quotes
    // and backslashes have to pass here, while the two names after this one must fail.
    EXPECT_TRUE(local->IsValidFileNameExt(QStringLiteral("a?*:<>|\\\".txt")));
    EXPECT_FALSE(local->IsValidFileNameExt(QStringLiteral("a/b")));
    EXPECT_FALSE(local->IsValidFileNameExt(QString(QChar(0))));
    EXPECT_FALSE(New<CyURL>(QStringLiteral("file:///a"))->IsSameAsObject(New<CyURL>(QStringLiteral("file:///A"))));
}

TEST_F(LocalFS, CreateWriteReadListAndDelete) {
    const Ref<IyFileSystemID> folder = FS->URLToID(Dir.URL());
    FS->CreateFile(folder, QStringLiteral("a.xml"), nullptr);
    FS->CreateFolder(folder, QStringLiteral("My Sub"), nullptr);
    WriteFile(Dir.Path(".hidden"), "x");
    EXPECT_TRUE(FS->FileExists(Dir.URL("a.xml"))); // empty, and still there
    EXPECT_TRUE(FS->FolderExists(Dir.URL("My Sub/")));
    // Existence includes the kind: a file asked for with folder syntax (a trailing slash) is no
    // folder, and a folder asked for without the slash is no file.
    EXPECT_FALSE(FS->FolderExists(Dir.URL("a.xml/")));
    EXPECT_FALSE(FS->FileExists(Dir.URL("My Sub")));
    EXPECT_TRUE(FS->FolderIsEmpty(Dir.URL("My Sub/")));

    Ref<IyOutputStream> out = FS->OpenOutputStream(Dir.URL("a.xml"));
    out->Write("<a/>", 4);
    ReleaseStream(out);
    EXPECT_EQ(ReadAll(*FS->OpenInputStream(Dir.URL("a.xml"))), "<a/>");
    Ref<IyRewindableInputStream> again = FS->OpenRewindableInputStream(Dir.URL("a.xml"));
    EXPECT_EQ(ReadAll(*again), "<a/>");
    // The first pass has read to the end, so the second one gets the content again only if Rewind
    // really returns to the first byte.
    again->Rewind();
    EXPECT_EQ(ReadAll(*again), "<a/>");

    // The dot file written above is left out of the listing, and "My Sub" comes first because a
    // capital M sorts before a small a.
    EXPECT_EQ(Listed(Dir.URL()), (QStringList{QStringLiteral("My Sub"), QStringLiteral("a.xml")}));
    EXPECT_FALSE(FS->FolderIsEmpty(Dir.URL()));

    FS->DeleteFile(Dir.URL("a.xml"), false, nullptr);
    FS->DeleteFolder(Dir.URL("My Sub/"), nullptr);
    EXPECT_FALSE(QFileInfo::exists(Dir.Path("a.xml")));
    EXPECT_FALSE(QFileInfo::exists(Dir.Path("My Sub")));
}

// Each failure is checked at two levels: Message is the outer text that says which action failed,
// and First is the innermost cause, for system errors the text of errno.
TEST_F(LocalFS, ErrorTextsNameTheFileAndTheCause) {
    const Ref<IyFileSystemID> folder = FS->URLToID(Dir.URL());
    WriteFile(Dir.Path("a.xml"), "old");
    WriteFile(Dir.Path("b.xml"), "other");
    const std::string a = S(Dir.Path("a.xml")), b = S(Dir.Path("b.xml")), missing = S(Dir.Path("missing.xml"));

    TyRaised r = Raised([&] { FS->OpenInputStream(Dir.URL("missing.xml")); });
    EXPECT_EQ(r.Message, "Cannot open \"" + missing + "\".");
    EXPECT_EQ(r.First, "No such file or directory.");
    EXPECT_TRUE(r.NotFound);
    EXPECT_EQ(r.Code, ENOENT);

    // Creating over an existing name must fail and leave the old content, so the file may not be
    // opened in a way that truncates it first.
    r = Raised([&] { FS->CreateFile(folder, QStringLiteral("a.xml"), nullptr); });
    EXPECT_EQ(r.Message, "a.xml\r\n\r\nCannot create the file.");
    EXPECT_EQ(r.First, "File exists.");
    EXPECT_EQ(ReadFile(Dir.Path("a.xml")), "old");

    r = Raised([&] { FS->CopyFile(Dir.URL("a.xml"), Dir.URL("b.xml"), nullptr); });
    EXPECT_EQ(r.Message, "Cannot copy file \"" + a + "\" to \"" + b + "\".");
    EXPECT_EQ(r.First, "File exists.");
    EXPECT_EQ(ReadFile(Dir.Path("b.xml")), "other");

    r = Raised([&] { FS->CopyFile(Dir.URL("missing.xml"), Dir.URL("c.xml"), nullptr); });
    EXPECT_TRUE(r.NotFound);
    EXPECT_EQ(r.First, "No such file or directory.");

    // rename(2) silently replaces an existing target, so a move has to rule that out itself to end
    // in this error with b.xml intact.
    r = Raised([&] { FS->MoveFile(Dir.URL("a.xml"), Dir.URL("b.xml"), nullptr); });
    EXPECT_EQ(r.Message, "Cannot move file \"" + a + "\" to \"" + b + "\".");
    EXPECT_EQ(r.First, "File exists.");
    EXPECT_EQ(ReadFile(Dir.Path("b.xml")), "other");

    // The rule that was broken arrives as the inner message, while the outer one starts with the
    // rejected name. For the empty name the outer text therefore begins directly with the line
    // breaks.
    const struct {
        const char *Name, *Cause;
    } names[] = {
        {"", "A file name cannot be empty (\"\")."},
        {" a.xml", "A file name cannot begin with a space (\" \")."},
        {"a.xml ", "A file name cannot end with a space (\" \")."},
        {"a/b/c.xml", "A file name cannot contain character \"/\"."},
    };
    for (const auto &n : names) {
        r = Raised([&] { FS->CreateFile(folder, QString::fromUtf8(n.Name), nullptr); });
        EXPECT_EQ(r.Message, std::string(n.Name) + "\r\n\r\nCannot create the file.") << n.Name;
        EXPECT_EQ(r.First, n.Cause) << n.Name;
    }
    // Called directly, the check raises the rule as its own message with no outer text around it.
    // NUL cannot be printed, so it is named by its code point.
    r = Raised([&] { FS->ValidateFileNameExt(Dir.URL(), QStringLiteral("a") + QChar(0)); });
    EXPECT_EQ(r.Message, "A file name cannot contain character \"U+0000\".");
    // Just the slash is replaced, by a hyphen; the colon is legal here and stays.
    EXPECT_EQ(S(FS->MakeValidFileNameExt(Dir.URL(), QStringLiteral("a/b:c"))), "a-b:c");

    r = Raised([&] { FS->Lock(Dir.URL("a.xml"), nullptr); });
    EXPECT_EQ(r.Message, "Cannot lock \"" + a + "\".");
    EXPECT_EQ(r.First, "Protocol \"file:///\" does not support locking.");

    r = Raised([&] { FS->URLToID(Dir.URL("missing.xml")); });
    EXPECT_EQ(r.Message, missing + "\r\n\r\nCannot find the file.");
    r = Raised([&] { FS->GetFileAttributes(Dir.URL("missing.xml")); });
    EXPECT_EQ(r.Message, missing + "\r\n\r\nCannot find the file.");
}

TEST_F(LocalFS, RenameAndMoveOntoANameDifferingInCaseIsARealRename) {
    WriteFile(Dir.Path("a.xml"), "a");
    // Moving a file onto itself does nothing, so the two names must be compared with regard to
    // case. Otherwise this move would count as such a no-op and a.xml would remain.
    FS->MoveFile(Dir.URL("a.xml"), Dir.URL("A.xml"), nullptr);
    EXPECT_FALSE(QFileInfo::exists(Dir.Path("a.xml")));
    EXPECT_EQ(ReadFile(Dir.Path("A.xml")), "a");

    // Through the folder's listing, as the views rename.
    const Ref<IyFileSystemID> folder = FS->URLToID(Dir.URL());
    // The renamed file is the sole item in the folder, so the first node of the listing is the
    // right one.
    Ref<IyFileSystemIterator> it = folder->OpenIterator(QString());
    ASSERT_FALSE(it->getIsDone());
    FS->RenameFile(folder, it->getCurrentIDNode(), QStringLiteral("a.XML"), false, nullptr);
    EXPECT_EQ(ReadFile(Dir.Path("a.XML")), "a");
    EXPECT_FALSE(QFileInfo::exists(Dir.Path("A.xml")));

    // Never over another file.
    WriteFile(Dir.Path("b.xml"), "b");
    // A new iterator lists the folder as it is now. The loop has no test for the end and relies on
    // a.XML being present.
    it = folder->OpenIterator(QString());
    while (it->getCurrentAttributes()->getDisplayName_UTF16LE_UNESCAPED() != u"a.XML")
        it->Next();
    const TyRaised r = Raised(
        [&] { FS->RenameFile(folder, it->getCurrentIDNode(), QStringLiteral("b.xml"), false, nullptr); });
    EXPECT_EQ(r.Message, "Cannot rename file.");
    EXPECT_EQ(r.First, "File exists.");
    EXPECT_EQ(ReadFile(Dir.Path("b.xml")), "b");
    EXPECT_EQ(ReadFile(Dir.Path("a.XML")), "a");

    // A folder node given to RenameFile changes nothing.
    ASSERT_TRUE(QDir(Dir.Path()).mkdir(QStringLiteral("d")));
    for (it = folder->OpenIterator(QString()); it->getCurrentAttributes()->getDisplayName_UTF16LE_UNESCAPED() != u"d";)
        it->Next();
    FS->RenameFile(folder, it->getCurrentIDNode(), QStringLiteral("e"), false, nullptr);
    EXPECT_TRUE(QFileInfo(Dir.Path("d")).isDir());
    // The node is still good for this call because the RenameFile before it left "d" alone. The
    // new name again differs just in case and must take effect.
    FS->RenameFolder(folder, it->getCurrentIDNode(), QStringLiteral("D"), nullptr);
    EXPECT_TRUE(QFileInfo(Dir.Path("D")).isDir());
    EXPECT_FALSE(QFileInfo::exists(Dir.Path("d")));

    FS->MoveFolder(Dir.URL("D/"), Dir.URL("E/"), nullptr);
    EXPECT_TRUE(QFileInfo(Dir.Path("E")).isDir());
    FS->MoveFile(Dir.URL("b.xml"), Dir.URL("E/b.xml"), nullptr);
    EXPECT_EQ(ReadFile(Dir.Path("E/b.xml")), "b");
}

TEST_F(LocalFS, ReadOnlyIsTheWriteBits) {
    WriteFile(Dir.Path("r.xml"), "r");
    // The mode is set explicitly so that the umask of the test run has no influence. Clearing the
    // write bits 0222 from 0664 then gives 0444.
    ASSERT_EQ(::chmod(LocalFileName(Dir.Path("r.xml")).constData(), 0664), 0);
    FS->ToggleReadOnlyFileAttribute(Dir.URL("r.xml"), nullptr);
    EXPECT_EQ(ModeOf(Dir.Path("r.xml")), 0444u);
    EXPECT_TRUE(FS->GetFileAttributes(Dir.URL("r.xml"))->getIsReadOnly());

    // unlink(2) asks for write permission on the folder, not on the file, so it would remove this
    // file. The refusal has to come from a check of the file's own mode.
    TyRaised r = Raised([&] { FS->DeleteFile(Dir.URL("r.xml"), false, nullptr); });
    EXPECT_EQ(r.First, "Permission denied.");
    EXPECT_TRUE(QFileInfo::exists(Dir.Path("r.xml")));
    // With true as the second argument the same read-only file is deleted.
    FS->DeleteFile(Dir.URL("r.xml"), true, nullptr);
    EXPECT_FALSE(QFileInfo::exists(Dir.Path("r.xml")));

    // A delete that fails puts the read-only mode back (a folder cannot be
    // deleted as a file).
    ASSERT_TRUE(QDir(Dir.Path()).mkdir(QStringLiteral("ro")));
    ASSERT_EQ(::chmod(LocalFileName(Dir.Path("ro")).constData(), 0555), 0);
    r = Raised([&] { FS->DeleteFile(Dir.URL("ro"), true, nullptr); });
    EXPECT_EQ(r.Message, S(Dir.Path("ro")) + "\r\n\r\nCannot delete the file.");
    EXPECT_EQ(ModeOf(Dir.Path("ro")), 0555u);

    // There is no x.xml in the folder: the missing support is reported ahead of the missing file.
    r = Raised([&] { FS->ToggleHiddenFileAttribute(Dir.URL("x.xml"), nullptr); });
    EXPECT_EQ(r.First, "Protocol \"file:///\" does not support the hidden file attribute.");
}

// Every byte arrives whichever way the kernel lets the content move: within
// one file system, from a file that tells no size (/proc), across the
// buffer's pieces; a copy cut short by a full disk leaves no half copy.
TEST_F(LocalFS, CopyMovesEveryByteOrLeavesNoCopy) {
    // This makes 3145729 bytes, three times 1 MiB and one more. The last byte differs from the
    // rest, so a lost or misplaced tail shows up in the comparison.
    QByteArray big(3 * 1048576 + 1, 'x');
    big[big.size() - 1] = 'y';
    WriteFile(Dir.Path("big.bin"), big);
    WriteFile(Dir.Path("empty.bin"), QByteArray());
    // Files in /proc report a size of 0 although reading them yields content, so a copy that
    // trusted the size would come out empty.
    QFile own(QStringLiteral("/proc/self/cmdline"));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    const QByteArray cmdline = own.readAll();
    ASSERT_FALSE(cmdline.isEmpty());
    struct TyCase {
        const char *Name;
        QString From;
        QByteArray Bytes;
        rlim_t Limit;
    };
    // RLIM_INFINITY marks the cases that must succeed. The last case allows 1048576 of the 3145729
    // bytes, and its Bytes stay empty because they are not compared.
    const TyCase cases[] = {
        {"large", Dir.Path("big.bin"), big, RLIM_INFINITY},
        {"empty", Dir.Path("empty.bin"), QByteArray(), RLIM_INFINITY},
        {"no size told", QStringLiteral("/proc/self/cmdline"), cmdline, RLIM_INFINITY},
        {"disk full half way", Dir.Path("big.bin"), QByteArray(), 1048576},
    };
    for (const TyCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString to = Dir.Path("copy.bin");
        TyRaised r;
        {
            // The inner block destroys the limit right after the copy, before the results are
            // checked.
            TyFileSizeLimit limit(c.Limit);
            r = Raised([&] { FS->CopyFile(URLOfPath(c.From), URLOfPath(to), nullptr); });
        }
        if (c.Limit != RLIM_INFINITY) {
            // EFBIG is the errno of a write beyond the allowed file size. By then part of the data
            // can already be in the target, so the copy has to remove it.
            EXPECT_EQ(r.Code, EFBIG);
            EXPECT_FALSE(QFileInfo::exists(to));
            continue;
        }
        EXPECT_EQ(r.Message, "<none>");
        EXPECT_EQ(ReadFile(to), c.Bytes);
        // Each case copies to the same name and CopyFile refuses an existing target, so the copy
        // must go before the next round.
        ASSERT_TRUE(QFile::remove(to));
    }
}

TEST_F(LocalFS, FolderIsDeletedOnlyWhenEmpty) {
    ASSERT_TRUE(QDir(Dir.Path()).mkpath(QStringLiteral("f/g")));
    TyRaised r = Raised([&] { FS->DeleteFolder(Dir.URL("f/"), nullptr); });
    EXPECT_EQ(r.Message, S(Dir.Path("f/")) + "\r\n\r\nCannot delete the folder.");
    EXPECT_EQ(r.First, "Folder is not empty.");
    EXPECT_TRUE(QFileInfo::exists(Dir.Path("f/g")));
    r = Raised([&] { FS->DeleteFolder(Dir.URL("none/"), nullptr); });
    EXPECT_EQ(r.First, "The folder does not exist.");
    // Folder "f" still exists at this point, yet the URL without a trailing slash is rejected for
    // its syntax.
    r = Raised([&] { FS->DeleteFolder(Dir.URL("f"), nullptr); });
    EXPECT_EQ(r.First, "No folder syntax \"" + S(Dir.Path("f")) + "\".");
}

TEST_F(LocalFS, CopyKeepsContentModeTimeAndAttributes) {
    QByteArray big(3000000, 'x');
    big[2999999] = 'y';
    WriteFile(Dir.Path("s.bin"), big);
    // A plain create would not normally end with 0440, so finding it on the target shows that the
    // mode was carried over. It also denies writing, which must not get in the way of filling the
    // copy.
    ASSERT_EQ(::chmod(LocalFileName(Dir.Path("s.bin")).constData(), 0440), 0);
    // Not every file system accepts user attributes, so that part is checked only where setting
    // one worked.
    const bool xattrs = ::setxattr(LocalFileName(Dir.Path("s.bin")).constData(), "user.origin", "web", 3, 0) == 0;
    FS->CopyFile(Dir.URL("s.bin"), Dir.URL("t.bin"), nullptr);
    EXPECT_EQ(ReadFile(Dir.Path("t.bin")), big);
    EXPECT_EQ(ModeOf(Dir.Path("t.bin")), 0440u);
    EXPECT_EQ(QFileInfo(Dir.Path("t.bin")).lastModified(), QFileInfo(Dir.Path("s.bin")).lastModified());
    if (xattrs) {
        char value[8] = {};
        // The attribute is stored as three bytes without a terminator; the zero-filled buffer
        // supplies it for the string comparison.
        EXPECT_EQ(::getxattr(LocalFileName(Dir.Path("t.bin")).constData(), "user.origin", value, sizeof value), 3);
        EXPECT_STREQ(value, "web");
    }
    // Copying or moving onto itself does nothing.
    FS->CopyFile(Dir.URL("s.bin"), Dir.URL("s.bin"), nullptr);
    // An existing target is otherwise refused with "File exists.", but source and target being the
    // same file is no clash. The content must survive both calls.
    FS->MoveFile(Dir.URL("s.bin"), Dir.URL("s.bin"), nullptr);
    EXPECT_EQ(ReadFile(Dir.Path("s.bin")), big);
}

TEST_F(LocalFS, StreamsReadWholeAndSeekWithinTheFile) {
    WriteFile(Dir.Path("big"), QByteArray(3000000, 'z'));
    Ref<IyBufferedInputStream> in = FS->OpenBufferedInputStream(Dir.URL("big"));
    std::vector<char> buffer(5000000);
    // A single Read must deliver the whole file instead of a short count, and the next one returns
    // 0 to signal the end.
    EXPECT_EQ(in->Read(buffer.data(), 5000000), 3000000);
    EXPECT_EQ(in->Read(buffer.data(), 5000000), 0);

    WriteFile(Dir.Path("ten"), "0123456789");
    in = FS->OpenBufferedInputStream(Dir.URL("ten"));
    EXPECT_EQ(in->getCount(), 10);
    // A position past the end is cut to the size: 25 in a file of ten bytes gives 10 with nothing
    // left to read. Seeking back to 7 afterwards leaves "789".
    EXPECT_EQ(in->Seek(25), 10);
    EXPECT_EQ(in->getCountToGo(), 0);
    EXPECT_EQ(in->Seek(7), 7);
    EXPECT_EQ(ReadAll(*in), "789");

    // Opening for writing empties the file at once and creates a missing one.
    Ref<IyOutputStream> out = FS->OpenOutputStream(Dir.URL("ten"));
    EXPECT_EQ(QFileInfo(Dir.Path("ten")).size(), 0);
    ReleaseStream(out);
    out = FS->OpenOutputStream(Dir.URL("new.xml"));
    EXPECT_TRUE(QFileInfo::exists(Dir.Path("new.xml")));
    ReleaseStream(out);

    // A folder is no content to read.
    ASSERT_TRUE(QDir(Dir.Path()).mkdir(QStringLiteral("dir")));
    const TyRaised r = Raised([&] { FS->OpenInputStream(Dir.URL("dir")); });
    // On Linux a folder can be opened read-only and just the read fails with EISDIR, so this error
    // must be detected before OpenInputStream returns.
    EXPECT_EQ(r.Code, EISDIR);
}

TEST_F(LocalFS, AttributesOfAListedFile) {
    // The space in the name matters: a URL writes it escaped, while both display names must show
    // it as it is.
    WriteFile(Dir.Path("a b.xml"), QByteArray(1500, 'a'));
    const Ref<IyFileSystemAttributes> a = FS->GetFileAttributes(Dir.URL("a b.xml"));
    EXPECT_TRUE(a->getIsFile());
    EXPECT_FALSE(a->getIsReadOnly());
    EXPECT_FALSE(a->getIsVirtual());
    EXPECT_EQ(a->getSize(), 1500);
    EXPECT_EQ(S(a->getDisplayName_UTF16LE_UNESCAPED()), "a b.xml");
    EXPECT_EQ(S(a->getDisplayName_OUTPUT()), "a b.xml");
    // Compared in whole seconds, since toSecsSinceEpoch drops the fraction.
    EXPECT_EQ(a->getTimeLastWrite()->getAsFileTime().tv_sec,
              QFileInfo(Dir.Path("a b.xml")).lastModified().toSecsSinceEpoch());
    EXPECT_FALSE(a->getTypeName().isEmpty());
    EXPECT_TRUE(a->getURL()->IsSameAsObject(Dir.URL("a b.xml")));

    QString name, unique;
    // The starting values are deliberately wrong answers for a file, so the checks on isFolder and
    // image pass only if the call fills them in.
    int32_t image = -1, selected = -1;
    bool isFolder = true;
    FS->GetFileInfo_OUTPUT(FS->URLToID(Dir.URL("a b.xml")), name, unique, image, selected, isFolder);
    EXPECT_EQ(S(name), "a b.xml");
    EXPECT_FALSE(isFolder);
    EXPECT_GE(image, 0);
}

TEST_F(LocalFS, ShellAndNetworkURLsHaveNoFiles) {
    // A URL with a host has no local path. That counts as a file not found, with the failed
    // conversion as the inner cause.
    TyRaised r = Raised([&] { FS->OpenInputStream(New<CyURL>(QStringLiteral("file://server/share/a.xml"))); });
    EXPECT_TRUE(r.NotFound);
    EXPECT_EQ(r.First, "Cannot convert the URL to a path: \"file://server/share/a.xml\".");
    const Ref<IyURL> root = New<CyURL>(CyPathSyntax::ToURLSyntax(SHELL_ROOT_PATH()));
    EXPECT_TRUE(FS->FolderExists(root));
    const Ref<IyFileSystemID> id = FS->URLToID(root);
    // The shell root is the top of the tree, so its parent is a null reference.
    EXPECT_FALSE(id->getParent());
    const Ref<IyFileSystemIterator> it = id->OpenIterator(QString());
    ASSERT_FALSE(it->getIsDone());
    // The first item below the root is a folder with a local URL, which leads from the shell tree
    // into real paths.
    EXPECT_TRUE(it->getCurrentAttributes()->getIsFolder());
    EXPECT_TRUE(it->getCurrentAttributes()->getURL()->getIsLocal());
    // The root itself has no directory to hold a file, so writing to a name directly below it is
    // reported as not found.
    r = Raised([&] { FS->OpenOutputStream(root->Replace(TyURLPart::urlFileName, QStringLiteral("x"))); });
    EXPECT_TRUE(r.NotFound);
}

} // namespace
