// Path texts: local POSIX paths and shell parsing names, their URLs and back.
#include "URLTestSupport.h"

#include "IO/ADS_y.h"
#include "IO/FileSystem_y.h"
#include "IO/PathOrURL_y.h"
#include "IO/PathSyntax_y.h"
#include "IO/URLSyntax_y.h"

#include "Platform/Shell/LocalFile_y.h"

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

using namespace urltest;

namespace {

using enum TNeededPathSyntaxPart;

const char *const cDesktop = "::{00021400-0000-0000-C000-000000000046}\\";

std::string PartsOfPath(const QString &Path) {
    const CyPathSyntax::TyParts p = CyPathSyntax::Split(Path);
    return S(QStringList{p.Drive, p.Folders, p.FileName, p.FileExt}.join(u'|'));
}

TEST(PathSyntax, RecognisedForms) {
    EXPECT_TRUE(CyPathSyntax::IsLocalPath(QStringLiteral("/")));
    EXPECT_TRUE(CyPathSyntax::IsLocalPath(QStringLiteral("/home/a.xml")));
    EXPECT_FALSE(CyPathSyntax::IsLocalPath(QStringLiteral("home/a.xml")));
    EXPECT_FALSE(CyPathSyntax::IsLocalPath(QStringLiteral("C:\\a")));
    EXPECT_TRUE(CyPathSyntax::IsShellPath(QString::fromLatin1(cDesktop)));
    EXPECT_FALSE(CyPathSyntax::IsPath(QStringLiteral("a.xml")));
    EXPECT_FALSE(CyPathSyntax::IsPath(QString()));
}

TEST(PathSyntax, Split) {
    const struct {
        const char *Path, *Parts;
    } cases[] = {
        {"/home/Data/Docs/a.xml", "|/home/Data/Docs/|a|.xml"},
        {"/", "|/||"},
        {"/a.tar.gz", "|/|a.tar|.gz"},
        {"/home/a:b\\c.xml", "|/home/|a:b\\c|.xml"}, // ":" and "\" are plain characters of POSIX names
        {"a/b.xml", "|a/|b|.xml"},
        {".", "|.||"},
        {"..", "|..||"},
        {"", "|||"},
        {"::{00021400-0000-0000-C000-000000000046}\\x.lnk", ":|:{00021400-0000-0000-C000-000000000046}\\|x|.lnk"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PartsOfPath(QString::fromLatin1(c.Path)), c.Parts) << c.Path;
    EXPECT_EQ(RaisedMessage([] { CyPathSyntax::Split(QStringLiteral("::{x}/y")); }),
              "The path is invalid: \"::{x}/y\".");
}

TEST(PathSyntax, SimplifyCombineAndParts) {
    const struct {
        const char *Path, *Simple;
    } cases[] = {
        {"/a/../b/./c.xml", "/b/c.xml"},
        {"/../a.xml", "/a.xml"},
        {"//home///a/", "/home/a/"},
        {"/", "/"},
        {"::{00021400-0000-0000-C000-000000000046}\\x\\..\\", "::{00021400-0000-0000-C000-000000000046}\\x\\..\\"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(S(CyPathSyntax::Simplify(QString::fromLatin1(c.Path))), c.Simple) << c.Path;
    EXPECT_EQ(S(CyPathSyntax::Simplify(QStringLiteral("::{x}/y"))), "::{x}/y");

    EXPECT_EQ(S(CyPathSyntax::Combine(QStringLiteral("/a/x.xml"), QStringLiteral("b/c.xml"))), "/a/b/c.xml");
    EXPECT_EQ(
        S(CyPathSyntax::GetParts({NeedPathSyntaxDrive, NeedPathSyntaxFolders}, QStringLiteral("/A/B/x.exe"), true)),
        "/A/B/");
    EXPECT_EQ(S(CyPathSyntax::GetParts({NeedPathSyntaxFolders}, QStringLiteral("/A/B/x.exe"), false)), "x.exe");
    EXPECT_EQ(S(CyPathSyntax::GetParts({NeedPathSyntaxFileName}, QString(), true)), "");
    EXPECT_EQ(S(CyPathSyntax::GetFirstDirectory(QStringLiteral("a/b/c"), false)), "a/");
    EXPECT_EQ(S(CyPathSyntax::GetFirstDirectory(QStringLiteral("a/b/c"), true)), "b/c");
    EXPECT_EQ(S(CyPathSyntax::GetLongPath(QStringLiteral("/no/such/PROGRA~1"))), "/no/such/PROGRA~1");
}

TEST(PathSyntax, ToURLSyntaxAndBack) {
    const struct {
        const char *Path, *URL;
    } cases[] = {
        {"/home/a/My Data/é.xml", "file:///home/a/My%20Data/%C3%A9.xml"},
        {"/", "file:///"},
        {"/home/a+b&c.xml", "file:///home/a%2Bb%26c.xml"},
        {"/home/x%y", "file:///home/x%25y"},
        {"/home/a#b?.xml", "file:///home/a%23b%3F.xml"},
        {"/home/a\\b.xml", "file:///home/a%5Cb.xml"},
        {cDesktop, "shell://pc:/%3A%3A%7B00021400-0000-0000-C000-000000000046%7D/"},
    };
    for (const auto &c : cases) {
        const QString path = QString::fromUtf8(c.Path);
        const QString url = CyPathSyntax::ToURLSyntax(path);
        EXPECT_EQ(S(url), c.URL) << c.Path;
        EXPECT_EQ(S(CyURLSyntax::ToPathSyntax(url)), c.Path) << c.URL;
    }
    EXPECT_EQ(S(CyURLSyntax::ToPathSyntax(QStringLiteral("shell://pc:/"))), "");
    EXPECT_EQ(S(CyURLSyntax::ToPathSyntax(QStringLiteral("file:///home/a.xml?q#f"))), "/home/a.xml");
    for (const char *bad : {"a.xml", "", "C:\\a.xml", "\\\\server\\share\\a.xml"})
        EXPECT_EQ(RaisedMessage([&] { CyPathSyntax::ToURLSyntax(QString::fromLatin1(bad)); }),
                  std::string("The path is invalid: \"") + bad + "\".");
    EXPECT_EQ(CyPathSyntax::ToURLSyntax(TyArrayOfString{QStringLiteral("/a"), QStringLiteral("/b")}),
              (TyArrayOfString{QStringLiteral("file:///a"), QStringLiteral("file:///b")}));
    EXPECT_THROW(CyPathSyntax::ToURLSyntax(TyArrayOfString{QStringLiteral("/a"), QStringLiteral("b")}),
                 QuintleException);
}

TEST(PathSyntax, URLsThatNameNoLocalPath) {
    for (const char *url : {"ftp://h/a", "file://server/share/a.xml", "zip:file:///home/x.zip/a.xml", "urn:x"})
        EXPECT_EQ(RaisedMessage([&] { CyURLSyntax::ToPathSyntax(QString::fromLatin1(url)); }),
                  std::string("Cannot convert the URL to a path: \"") + url + "\".");
    // A "/" or a NUL hidden in a name would lead into other folders.
    for (const char *url : {"file:///home/a%2F..%2F..%2Fetc/passwd", "file:///home/x%2Fy.xml", "file:///home/a%00b"})
        EXPECT_EQ(RaisedMessage([&] { CyURLSyntax::ToPathSyntax(QString::fromLatin1(url)); }),
                  std::string("Cannot convert the URL to a path: \"") + url + "\".");
    EXPECT_EQ(CyURLSyntax::ToPathSyntax(TyArrayOfString{QStringLiteral("file:///a"), QStringLiteral("http://h/"),
                                                        QStringLiteral("shell://pc:/")}),
              (TyArrayOfString{QStringLiteral("/a")}));
}

TEST(PathSyntax, ValidityAndEquality) {
    EXPECT_TRUE(CyPathSyntax::IsValidPath(QStringLiteral("/home/a.xml")));
    EXPECT_FALSE(CyPathSyntax::IsValidFilePath(QStringLiteral("/home/a/")));
    EXPECT_TRUE(CyPathSyntax::IsValidFolderPath(QStringLiteral("/home/a/")));
    EXPECT_FALSE(CyPathSyntax::IsValidPath(QStringLiteral("home/a.xml")));
    EXPECT_TRUE(CyPathSyntax::AreEqual(QStringLiteral("/home/a/../b.xml"), QStringLiteral("/home/b.xml")));
    EXPECT_FALSE(CyPathSyntax::AreEqual(QStringLiteral("/home/B.xml"), QStringLiteral("/home/b.xml")));
    EXPECT_FALSE(CyPathSyntax::AreEqual(QStringLiteral("a"), QStringLiteral("a")));
}

TEST(PathSyntax, PathOrURL) {
    const struct {
        const char *Text, *ToURL, *ToPathOrURL;
    } cases[] = {
        {"/home/a.xml", "file:///home/a.xml", ""},
        {"file:///home/a%20b.xml", "file:///home/a%20b.xml", "/home/a b.xml"},
        {"http://h/a.xml", "http://h/a.xml", "http://h/a.xml"},
        {"a.xml", "", ""},
        {"http://h", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(S(PathOrURLToURL(QString::fromLatin1(c.Text))), c.ToURL) << c.Text;
        EXPECT_EQ(S(URLToPathOrURL(QString::fromLatin1(c.Text))), c.ToPathOrURL) << c.Text;
    }
    EXPECT_TRUE(IsValidPathOrURL(QStringLiteral("/home/a.xml")));
    EXPECT_TRUE(IsValidFilePathOrFileURL(QStringLiteral("http://h/a.xml")));
    EXPECT_FALSE(IsValidFilePathOrFileURL(QStringLiteral("/home/")));
    EXPECT_TRUE(IsValidFilePathOrFileURLOrEmpty(QStringLiteral("  ")));
    EXPECT_EQ(S(IyURLToPathOrURL(New<CyURL>(QStringLiteral("file:///home/%C3%A9.xml")))), "/home/é.xml");
}

TEST(PathSyntax, FilesOnDisk) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ro.xml"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(CyPathSyntax::Exists(path));
    EXPECT_FALSE(CyPathSyntax::IsReadOnly(path));
    EXPECT_FALSE(CyPathSyntax::IsReadOnly(dir.filePath(QStringLiteral("missing.xml"))));
    EXPECT_FALSE(CyPathSyntax::Exists(dir.filePath(QStringLiteral("missing.xml"))));
    // Read-only is "no write bits", for root as for anyone, and the path,
    // the URL and the file attributes agree.
    for (const auto permissions : {QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther,
                                   QFileDevice::ReadOwner | QFileDevice::WriteGroup}) {
        f.setPermissions(permissions);
        const bool expected = !(permissions & QFileDevice::WriteGroup);
        EXPECT_EQ(CyPathSyntax::IsReadOnly(path), expected);
        EXPECT_EQ(CyURLSyntax::IsReadOnly(CyPathSyntax::ToURLSyntax(path)), expected);
        EXPECT_EQ(FileSystems()->GetFileAttributes(New<CyURL>(CyPathSyntax::ToURLSyntax(path)))->getIsReadOnly(),
                  expected);
    }
    EXPECT_FALSE(CyURLSyntax::IsReadOnly(QStringLiteral("http://h/a.xml")));
}

// A Latin-1 name in a Latin-1 folder: path -> URL -> path keeps its bytes,
// and the file opens and saves through the URL under its own name.
TEST(PathSyntax, NameThatIsNotUTF8KeepsItsBytes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray folderBytes = QFile::encodeName(dir.path()) + "/d\xFC";
    const QByteArray fileBytes = folderBytes + "/caf\xE9.xml";
    ASSERT_EQ(::mkdir(folderBytes.constData(), 0700), 0);
    {
        const int fd = ::open(fileBytes.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "<a/>", 4), 4);
        ::close(fd);
    }
    const QString path = LocalFileNameDecoded(QByteArrayView(fileBytes));
    const QString url = CyPathSyntax::ToURLSyntax(path);
    EXPECT_TRUE(url.endsWith(QStringLiteral("/d%FC/caf%E9.xml"))) << S(url);
    EXPECT_TRUE(CyURLSyntax::IsValidFileURL(url)) << S(url);
    EXPECT_EQ(LocalFileName(CyURLSyntax::ToPathSyntax(url)), fileBytes);
    EXPECT_TRUE(CyPathSyntax::IsValidFilePath(path));
    EXPECT_TRUE(CyPathSyntax::Exists(path));

    const Ref<IyURL> value = PathOrURLToIyURL(path);
    ASSERT_TRUE(value);
    EXPECT_EQ(S(value->getToStr()), S(url));
    EXPECT_TRUE(FileSystems()->FileExists(value));
    Ref<IyADSStore> ads;
    QString mime;
    const Ref<IyInputStream> in = FileSystems()->OpenInputStream(value, ads, mime);
    char buffer[8] = {};
    EXPECT_EQ(in->Read(buffer, sizeof buffer), 4);
    EXPECT_EQ(std::string(buffer, 4), "<a/>");

    // Saved under a new non-UTF-8 name beside it: the bytes on disk are the name's.
    const QString copyURL = url.left(url.size() - int(strlen("caf%E9.xml"))) + QStringLiteral("%FF.xml");
    {
        const Ref<IyOutputStream> out = FileSystems()->OpenOutputStream(New<CyURL>(copyURL), nullptr);
        out->Write("<b/>", 4);
        if (auto *finishable = dynamic_cast<IyFinishable *>(out.get()))
            finishable->Finish();
    }
    struct stat st;
    EXPECT_EQ(::stat((folderBytes + "/\xFF.xml").constData(), &st), 0);

    // A name that cannot be a local file's stays refused: a lone surrogate of no byte.
    EXPECT_FALSE(CyPathSyntax::IsValidFilePath(QStringLiteral("/a") + QChar(0xD800) + QStringLiteral(".xml")));

    // Qt's own removal cannot name these files.
    ::unlink((folderBytes + "/\xFF.xml").constData());
    ::unlink(fileBytes.constData());
    ::rmdir(folderBytes.constData());
}

TEST(PathSyntax, CharacterTables) {
    EXPECT_EQ(S(CyPathSyntax::ToURLSyntaxEncoding(QString::fromUtf8("a b%&.é"), false)), "a%20b%25%26%2e%E9");
    EXPECT_EQ(S(CyPathSyntax::ToURLSyntaxEncoding(QString::fromUtf8("a b%&.é"), true)), "a%20b%25&.%E9");
    EXPECT_EQ(S(CyURLSyntax::ToPathSyntaxEncoding(QStringLiteral("a%20b%25%26%2e%e9%E9"), false)), "a b%&.éé");
    EXPECT_EQ(S(CyURLSyntax::ToPathSyntaxEncoding(QStringLiteral("%26%2541"), true)), "%26%41");
}

} // namespace
