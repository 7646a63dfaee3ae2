// Validity of stored URLs, resolution against a base, relative references,
// equality, and the protocol registry with its name rules.
#include "URLTestSupport.h"

#include "IO/URLSyntax_y.h"

using namespace urltest;

namespace {

class URLValidity : public testing::Test {
protected:
    // Runs before each test of the fixture, but the static inside the function registers the back
    // end only once per process.
    void SetUp() override { RegisterTestFileSystem(); }
};

TEST_F(URLValidity, IsValidURLNamesTheFirstFailingPart) {
    const struct {
        const char *URL, *Error;
    } cases[] = {
        {"http://h/", ""},
        {"http://h", "Encoding and Scaping"}, // the rebuilt text has the folder "/"
        {"/home/a/b.xml", "Protocol"},        // a path, not a URL
        {"C:\\a\\b.xml", "Encoding and Scaping"},
        {"mailto:x", "Encoding and Scaping"}, // rebuilt as "mailto:/x"
        {"http://h:x/", "PortNr"},
        {"http://h:$50/", ""},
        {"file:///home/a b.xml", "Encoding and Scaping"},
        {"file:///home/a%20b.xml", ""},
        {"file:///home/a%20b.XML", ""},
        {"file:///home/%7e", "Encoding and Scaping"}, // canonical form is "~"
        {"file:///home/%c3%a9.xml", ""},
        // A local name may hold any byte: the raw "é" is taken as the byte E9,
        // whose canonical form is the escape "%E9".
        {"file:///home/é.xml", "Encoding and Scaping"},
        {"file:///home/%E9.xml", ""},
        // Every other protocol's escapes stay strict UTF-8.
        {"http://h/é.xml", "Invalid characters were found for encoding \"UTF-8\"."},
        {"http://h/%E9.xml", "Invalid characters were found for encoding \"UTF-8\"."},
        {"file:///home/中.xml", "Encoding and Scaping"},
        {"file:///home/%C3%A9.xml", ""},
        // Sub-delimiters and "@" may stand in a path as they are (as libxml2
        // hands them over) or escaped, the normal form.
        {"file:///home/a+b.dtd", ""},
        {"file:///home/x,y.xsd", ""},
        {"file:///home/p;q.ent", ""},
        {"file:///home/a=b@c&d$e/f+g.xml", ""},
        {"file:///home/a%2Bb.dtd", ""},
        {"http://h/a+b/c,d.xsd", ""},
        {"file:///home/a+b c.dtd", "Encoding and Scaping"},
        {"file:///", ""},
        {"file:///C:/a.xml", "Encoding and Scaping"}, // no drives: "C:" is a folder name, its ":" escaped
        {"file:///C%3A/a.xml", ""},
        {"file://srv/share/a.xml", ""},
        {"file:///home/a.xml ", "Encoding and Scaping"},
        {"1x://h/", "Protocol"},
        {"http:///a", "HostName"},
        {"shell://pc:/", ""},
        {"zip:file:///home/x.zip/a.xml", ""},
        {"urn:x", ""},
        {"file:///a%zz", "Cannot unescape \"a%zz\" at position 2."},
        // Back-end name rules of the test protocol.
        {"tfs://h/a/b.xml", ""},
        {"tfs://h/a|b/c.xml", "Encoding and Scaping"},
        {"tfs://h/a%7Cb/c.xml", "Folders"},
        {"tfs://h/a//c.xml", "Folders"},
        {"tfs://h/a/b*.xml", "FileName"},
        {"tfs://h/a/b.x*l", "FileExt"},
    };
    for (const auto &c : cases) {
        // Starts with a text that no row expects, so a valid URL passes only if the call clears
        // the error.
        QString error = QStringLiteral("stale");
        const bool valid = CyURLSyntax::IsValidURL(QString::fromUtf8(c.URL), error);
        EXPECT_EQ(S(error), c.Error) << c.URL;
        // An expected text whose first character is the terminator is empty, so the call must
        // return true exactly for the rows without an error.
        EXPECT_EQ(valid, *c.Error == 0) << c.URL;
    }
}

TEST_F(URLValidity, FileAndFolderTests) {
    EXPECT_TRUE(CyURLSyntax::IsValidFileURL(QStringLiteral("file:///home/a.xml")));
    EXPECT_TRUE(CyURLSyntax::IsValidFileURL(QStringLiteral("file:///home/#f")));
    EXPECT_FALSE(CyURLSyntax::IsValidFileURL(QStringLiteral("file:///home/")));
    EXPECT_FALSE(CyURLSyntax::IsValidFileURL(QStringLiteral("urn:x")));
    EXPECT_TRUE(CyURLSyntax::IsValidFolderURL(QStringLiteral("file:///home/")));
    EXPECT_FALSE(CyURLSyntax::IsValidFolderURL(QStringLiteral("file:///home/a")));
    EXPECT_TRUE(CyURLSyntax::IsValidURLAndURN(QStringLiteral("urn:x")));
    EXPECT_FALSE(CyURLSyntax::IsValidURLAndHierarchical(QStringLiteral("urn:x")));
    EXPECT_TRUE(CyURLSyntax::IsValidFileURLAndHierarchical(QStringLiteral("http://h/a.xml")));
}

// The base gives up its file name, query and fragment before the reference is added, so even "?r"
// and "#g" follow the folder "/a/" and not "b.xml". A leading "/" keeps only protocol and host, a
// leading "//" only the protocol, and a reference with its own protocol replaces the base.
TEST_F(URLValidity, Combine) {
    const QString base = QStringLiteral("http://h/a/b.xml?q#f");
    const struct {
        const char *Reference, *Combined;
    } cases[] = {
        {"c.xml", "http://h/a/c.xml"},  {"/c.xml", "http://h/c.xml"}, {"//g/c.xml", "http://g/c.xml"},
        {"../c.xml", "http://h/c.xml"}, {"https://x/", "https://x/"}, {"?r", "http://h/a/?r"},
        {"#g", "http://h/a/#g"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(S(CyURLSyntax::Combine(base, QString::fromUtf8(c.Reference))), c.Combined) << c.Reference;

    const QString local = QStringLiteral("file:///home/a/b.xml");
    EXPECT_EQ(S(CyURLSyntax::Combine(local, QStringLiteral("c/d.xsd"))), "file:///home/a/c/d.xsd");
    EXPECT_EQ(S(CyURLSyntax::Combine(local, QStringLiteral("/etc/x.xsd"))), "file:///etc/x.xsd");
    // The base has two folders, "home" and "a", so the third "../" finds nothing left to remove
    // and is dropped at the root.
    EXPECT_EQ(S(CyURLSyntax::Combine(local, QStringLiteral("../../../x.xsd"))), "file:///x.xsd");
    // A reference with sub-delimiters names its file, in the normal form.
    EXPECT_EQ(S(CyURLSyntax::Combine(local, QStringLiteral("a+b.dtd"))), "file:///home/a/a%2Bb.dtd");
    EXPECT_EQ(S(CyURLSyntax::Combine(local, QStringLiteral("s;t/x,y.xsd"))), "file:///home/a/s%3Bt/x%2Cy.xsd");
    // The value stores the normal form, so the raw ";" and "@" turn into escapes when it is made.
    // The path form undoes them, and AreEqual brings its text into the same form first, so both
    // spellings are equal.
    const Ref<IyURL> plus = New<CyURL>(QStringLiteral("file:///home/a/p;q@r.ent"));
    EXPECT_EQ(S(plus->getToStr()), "file:///home/a/p%3Bq%40r.ent");
    EXPECT_EQ(S(CyURLSyntax::ToPathSyntax(plus)), "/home/a/p;q@r.ent");
    EXPECT_TRUE(CyURLSyntax::AreEqual(plus, QStringLiteral("file:///home/a/p;q@r.ent")));

    // A space in a reference is not escaped on the caller's behalf: the combined text fails the
    // validity check and appears in the message.
    EXPECT_EQ(RaisedMessage([&] { CyURLSyntax::Combine(base, QStringLiteral("a b.xml")); }),
              "The URL is not valid (http://h/a/a b.xml).");
    // The reference is refused because it has no "/" after its host. Its password must not reach
    // the message, which may end up in a log or on the screen.
    EXPECT_EQ(RaisedMessage([&] { CyURLSyntax::Combine(base, QStringLiteral("ftp://u:secret@h")); }),
              "The URL is not valid (ftp://u@h).");
}

TEST_F(URLValidity, CombineWithAnInvalidBaseIsAProgrammingError) {
    EXPECT_EXIT(CyURLSyntax::Combine(QStringLiteral("http://h"), QStringLiteral("a.xml")),
                testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
}

// The folders that both URLs share are left out, and each folder remaining in From becomes one
// "../". From "/home/a/b/" to "/home/a/c/y.xml" only "b" remains, which gives "../c/y.xml". The
// relative form loses the query and fragment of To; where no relative form is possible, To comes
// back as it is.
TEST_F(URLValidity, MakeRelative) {
    const struct {
        const char *From, *To, *Relative;
    } cases[] = {
        {"file:///home/a/b/x.xml", "file:///home/a/c/y.xml", "../c/y.xml"},
        {"file:///home/a/x.xml", "file:///home/a/y.xml?q#f", "y.xml"},
        {"file:///home/a/x.xml", "file:///home/a/b/c/y.xml", "b/c/y.xml"},
        {"file:///x.xml", "file:///home/y.xml", "home/y.xml"},
        {"file:///home/a/b/x.xml", "file:///y.xml", "../../../y.xml"},
        {"http://h/a/x.xml", "http://h/a/y.xml", "http://h/a/y.xml"},        // local URLs only
        {"file:///home/a/", "file:///home/a/y.xml", "file:///home/a/y.xml"}, // a folder is no file URL
    };
    for (const auto &c : cases)
        EXPECT_EQ(S(CyURLSyntax::MakeRelative(QString::fromUtf8(c.From), QString::fromUtf8(c.To))), c.Relative)
            << c.From << " " << c.To;
}

TEST_F(URLValidity, AreEqualFollowsTheBackEndsLetterCase) {
    EXPECT_TRUE(CyURLSyntax::AreEqual(QStringLiteral("tfs://h/A.xml"), QStringLiteral("tfs://h/a.xml")));
    EXPECT_FALSE(CyURLSyntax::AreEqual(QStringLiteral("zz://h/A.xml"), QStringLiteral("zz://h/a.xml")));
    EXPECT_TRUE(CyURLSyntax::AreEqual(QStringLiteral("zz://h/a/../b.xml"), QStringLiteral("zz://h/b.xml")));
    EXPECT_TRUE(CyURLSyntax::AreEqual(QStringLiteral("ftp://u:one@h/a"), QStringLiteral("ftp://u:two@h/a")));
    // Two texts that are no URLs therefore count as equal, so a true result does not show that
    // either of them is valid.
    EXPECT_TRUE(CyURLSyntax::AreEqual(QStringLiteral("a b"), QStringLiteral("c d"))); // both simplify to empty
}

// ---------------------------------------------------------------------------

class CyPlainFileSystem : public CyFileSystem {
public:
    // Only the rule for file names is given here; the one for folder names stays the inherited
    // default, which DefaultNameRules tests.
    bool IsValidFileNameExtCharacter(QChar Ch) override { return Ch != u'/'; }
    bool getCaseSenstive() override { return true; }
};

TEST(URLProtocolRegistry, ExactPrefixesInOrdinalOrder) {
    const Ref<IyFileSystems> registry = New<CyFileSystems>();
    const Ref<IyFileSystem> local = New<CyPlainFileSystem>();
    for (const char *p : {"file:///", "file://", "shell://", "zip:file:///", "http://"})
        registry->setFileSystems(QString::fromLatin1(p), local);
    EXPECT_EQ(registry->getSupportedProtocols(),
              (TyArrayOfString{QStringLiteral("file://"), QStringLiteral("file:///"), QStringLiteral("http://"),
                               QStringLiteral("shell://"), QStringLiteral("zip:file:///")}));
    EXPECT_TRUE(registry->getIsSupportedProtocol(QStringLiteral("file:///")));
    EXPECT_FALSE(registry->getIsSupportedProtocol(QStringLiteral("FILE:///")));
    EXPECT_FALSE(registry->getIsSupportedProtocol(QStringLiteral("zip:ftps://")));

    const Ref<IyFileSystem> other = New<CyPlainFileSystem>();
    // Setting a prefix a second time replaces its back end and adds no entry, so the count stays
    // at five.
    registry->setFileSystems(QStringLiteral("http://"), other);
    EXPECT_EQ(registry->getSupportedProtocols().size(), 5u);
    EXPECT_TRUE(registry->getFileSystems(QStringLiteral("http://")) == other);

    try {
        registry->getFileSystems(QStringLiteral("ftp://"));
        // Without this line a call that returns would skip the handler and let the test pass.
        ADD_FAILURE() << "no exception";
    } catch (const QuintleException &E) {
        EXPECT_EQ(S(E.getMessageW()), "Protocol \"ftp://\" is not supported.");
        // The code is above the largest positive int32_t, so the cast turns it into the negative
        // value that getFirstCode's result is compared with.
        EXPECT_EQ(E.getFirstCode(), int32_t(0x800C000D));
    }
}

TEST(URLProtocolRegistry, DefaultNameRules) {
    const Ref<IyFileSystem> fs = New<CyPlainFileSystem>();
    // An empty file name is valid because a folder URL has none, whereas an empty folder name
    // would mean two slashes in a row.
    EXPECT_TRUE(fs->IsValidFileNameExt(QString()));
    EXPECT_FALSE(fs->IsValidFileNameExt(QStringLiteral("a/b")));
    EXPECT_FALSE(fs->IsValidFolder(QString()));
    EXPECT_TRUE(fs->IsValidFolder(QStringLiteral("a/b"))); // every character may stand in a folder name
    const struct {
        const char *Folders;
        bool Valid;
    } cases[] = {{"/a/b/", true}, {"/a//b/", false}, {"", true}, {"/", true}, {"/a/", true}, {"x/a/", true}};
    // "/a//b/" fails for the empty name between its slashes. An empty text and "/" hold no name to
    // test, and a leading slash is not required, as "x/a/" shows.
    for (const auto &c : cases)
        EXPECT_EQ(fs->IsValidFolders(QString::fromLatin1(c.Folders)), c.Valid) << c.Folders;
    // Only the names a "/" ends are tested.
    const Ref<IyFileSystem> strict = New<urltest::CyTestFileSystem>();
    // The "b|" has no slash after it and is not looked at, though "|" is forbidden; the "a|" in
    // the next text is ended by one and fails.
    EXPECT_TRUE(strict->IsValidFolders(QStringLiteral("/a/b|")));
    EXPECT_FALSE(strict->IsValidFolders(QStringLiteral("/a|/b")));
}

} // namespace
