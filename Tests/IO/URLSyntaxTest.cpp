// The grammar of URL texts: split, build, parts, normal form and kind tests.
#include "URLTestSupport.h"

#include "IO/URLSyntax_y.h"
#include "IO/UTFURL_y.h"

using namespace urltest;

namespace {

using enum TNeededURLSyntaxPart;

std::string Parts(const QString &URL) {
    const CyURLSyntax::TyParts p = CyURLSyntax::Split(URL);
    return S(QStringList{p.Protocol, p.UserName, p.Password, p.HostName, p.PortNr, p.Folders, p.FileName, p.FileExt,
                         p.Query, p.Fragment}
                 .join(u'|'));
}

TEST(URLSyntax, SplitAndBuild) {
    const struct {
        const char *URL, *Parts;
    } cases[] = {
        {"http://user@host:8080/a/b/c.xml?x=1#top", "http://|user||host|8080|/a/b/|c|.xml|?x=1|#top"},
        // A local URL has no host: the prefix's third slash is the root.
        {"file:///home/a/Data/a.xml", "file:///|||||/home/a/Data/|a|.xml||"},
        {"file:///", "file:///|||||/||||"},
        {"file:///a.xml#f", "file:///|||||/|a|.xml||#f"},
        {"file:///home/a?b", "file:///|||||/home/|a||?b|"},
        {"file://server/share/a.xml", "file://|||server||/share/|a|.xml||"},
        {"file://srv/a?b", "file://|||srv||/|a?b|||"},
        {"zip:file:///home/x.zip/doc/a.xml", "zip:file:///|||||/home/x.zip/doc/|a|.xml||"},
        {"shell://pc:/", "shell://|||pc:||/||||"},
        {"shell://u@h/", "shell://|||u@h||/||||"},
        {"ftp://u@h:21/", "ftp://|u||h|21|/||||"},
        {"ftp://u:pw@h/", "ftp://|u|pw|h||/||||"},
        {"sftp://u@h/", "sftp://|u||h||/||||"},
        {"http://h:80/", "http://|||h|80|/||||"},
        {"http://h", "http://|||h||||||"},
        {"http://h/c.xml", "http://|||h||/|c|.xml||"},
        {"ftp://h/a#b", "ftp://|||h||/|a#b|||"},
        {"http://h/a#b?c", "http://|||h||/|a|||#b?c"},
        {"C:\\a\\b.xml", "C:||||||\\a\\b|.xml||"},
        {"mailto:x", "mailto:||||||x|||"},
        {"a.tar.gz", "||||||a.tar|.gz||"},
        {".profile", "|||||||.profile||"},
        {".", "|||||.||||"},
        {"..", "|||||..||||"},
        {"", "|||||||||"},
    };
    for (const auto &c : cases) {
        const QString url = QString::fromUtf8(c.URL);
        EXPECT_EQ(Parts(url), c.Parts) << c.URL;
        // Build has to give back the very text that was split, so Split may neither drop nor
        // normalize a character, not even in texts such as "mailto:x" that are no valid URLs.
        EXPECT_EQ(S(CyURLSyntax::Build(CyURLSyntax::Split(url))), c.URL) << c.URL;
    }
}

// A caller must rule out a URN before it splits. The failed assertion ends the process, so
// EXPECT_EXIT runs the call in a child process and checks its exit code and error output;
// GetParts, in contrast, takes a URN.
TEST(URLSyntax, SplitOfAURNIsAProgrammingError) {
    EXPECT_EXIT(CyURLSyntax::Split(QStringLiteral("urn:x")), testing::ExitedWithCode(cFatalStopExitCode),
                "Assertion Failed");
}

TEST(URLSyntax, GetParts) {
    const QString http = QStringLiteral("http://u@h:81/a/b.xml?q#f");
    const QString local = QStringLiteral("file:///home/a/b.xml");
    const QString urn = QStringLiteral("urn:x:y");
    const struct {
        TNeededURLSyntaxParts Set;
        const QString &URL;
        bool Positive;
        const char *Result;
    } cases[] = {
        {cNeededURLSyntaxAuthority, http, true, "http://u@h:81"},
        {cNeededURLSyntaxAuthorityAndFolders, http, true, "http://u@h:81/a/"},
        {TNeededURLSyntaxParts::FromBits(0x1FFF), http, true, "http://u@h:81/a/b.xml?q#f"},
        {{NeedURLSyntaxFileName, NeedURLSyntaxFileExt}, http, true, "b.xml"},
        {{NeedURLSyntaxQuery, NeedURLSyntaxFragment}, http, false, "http://u@h:81/a/b.xml"},
        {{NeedURLSyntaxUserName, NeedURLSyntaxHostName}, http, true, "uh"},
        {{NeedURLSyntaxUserName, NeedURLSyntaxUserNameSep, NeedURLSyntaxHostName}, http, true, "u@h"},
        {{NeedURLSyntaxProtocol}, local, true, "file:///"},
        // The authority of a local URL is "file://", which a folder run completes.
        {cNeededURLSyntaxAuthority, local, true, "file://"},
        {cNeededURLSyntaxAuthorityAndFolders, local, true, "file:///home/a/"},
        {{NeedURLSyntaxFolders}, local, true, "/home/a/"},
        {TNeededURLSyntaxParts::FromBits(0x1FFF), local, true, "file:///home/a/b.xml"},
        {{NeedURLSyntaxProtocol}, urn, true, "urn:"},
        {{NeedURLSyntaxProtocol}, urn, false, "urn:"},
        {{NeedURLSyntaxFolders}, urn, true, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(S(CyURLSyntax::GetParts(c.Set, c.URL, c.Positive)), c.Result)
            << S(c.URL) << " " << c.Set.getBits() << " " << c.Positive;
    // An empty URL is allowed here and gives an empty text, not an assertion.
    EXPECT_EQ(S(CyURLSyntax::GetParts(cNeededURLSyntaxAuthority, QString(), true)), "");
}

// An empty result means that the text was refused: no protocol, a cut-off escape, or bytes that
// are no UTF-8 outside a local URL. In "/home/a/./b/../c.xml" the "./" goes and "../" cancels
// "b/", which leaves "/home/a/c.xml"; a ".." at the root is dropped. Only the local URL loses a
// name's trailing dot, and the query keeps its "%7e" although a path's becomes "~".
TEST(URLSyntax, Simplify) {
    const struct {
        const char *URL, *Simple;
    } cases[] = {
        {"http://h", "http://h/"},
        {"file:///home/a/./b/../c.xml", "file:///home/a/c.xml"},
        {"file:///../a.xml", "file:///a.xml"},
        {"file:///home/a//b/", "file:///home/a/b/"},
        {"file:////home/a.xml", "file:///home/a.xml"},
        {"file:///home/a/b.", "file:///home/a/b"},
        {"http://h/a/b.", "http://h/a/b."},
        {"file:///home/%7e/%c3%a9.xml", "file:///home/~/%C3%A9.xml"},
        {"file:///home/a b.xml", "file:///home/a%20b.xml"},
        {"http://H:81/a/?Q%7e#F", "http://H:81/a/?Q%7e#F"},
        {"urn:X Y", "urn:X Y"},
        {"a/b.xml", ""},
        {"file:///a%2", ""},
        // A lone lead byte is a local name's own byte; elsewhere no character.
        {"file:///%C3.xml", "file:///%C3.xml"},
        {"http://h/%C3.xml", ""},
        // The normal form is what gets stored: never a password.
        {"ftp://u:secret@h/a", "ftp://u@h/a"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(S(CyURLSyntax::Simplify(QString::fromUtf8(c.URL))), c.Simple) << c.URL;
}

TEST(URLSyntax, CorrectEncodingAndScaping) {
    // Escapes of characters that may stand as they are get resolved ("%41" to "A", "%7E" to "~"),
    // and the raw space gets escaped. "%2f" only changes to upper case, since a bare "/" would
    // split the name into two folders.
    EXPECT_EQ(S(CyURLSyntax::CorrectEncodingAndScaping(QStringLiteral("file:///a%41/%7E b%2f"))),
              "file:///aA/~%20b%2F");
    EXPECT_EQ(S(CyURLSyntax::CorrectEncodingAndScaping(QStringLiteral("a b"))), "a b"); // no protocol: as it is
    EXPECT_EQ(RaisedMessage([] { CyURLSyntax::CorrectEncodingAndScaping(QStringLiteral("file:///a%zz")); }),
              "Cannot unescape \"a%zz\" at position 2.");
}

TEST(URLSyntax, KindTests) {
    EXPECT_TRUE(CyURLSyntax::IsHierarchicalURL(QStringLiteral("zip:zip:http://h/")));
    EXPECT_TRUE(CyURLSyntax::IsHierarchicalURL(QStringLiteral("svn+ssh://h/")));
    EXPECT_FALSE(CyURLSyntax::IsHierarchicalURL(QStringLiteral("1http://h/")));
    EXPECT_FALSE(CyURLSyntax::IsHierarchicalURL(QStringLiteral("urn:x")));
    EXPECT_FALSE(CyURLSyntax::IsHierarchicalURL(QStringLiteral("/home/a.xml")));
    EXPECT_TRUE(CyURLSyntax::IsAbsoluteURL(QStringLiteral("urn:x")));
    EXPECT_FALSE(CyURLSyntax::IsLocalURL(QStringLiteral("FILE:///a")));
    EXPECT_TRUE(CyURLSyntax::IsLocalOrNetworkURL(QStringLiteral("file://srv/")));
    EXPECT_TRUE(CyURLSyntax::IsLocalOrNetworkOrShellURL(QStringLiteral("shell://pc:/")));
    EXPECT_FALSE(CyURLSyntax::ProtocolSupportsFragments(QStringLiteral("ftp://")));
    EXPECT_FALSE(CyURLSyntax::ProtocolSupportsFragments(QStringLiteral("shell://")));
    EXPECT_TRUE(CyURLSyntax::ProtocolSupportsFragments(QStringLiteral("zip:file://")));
    EXPECT_EQ(GetURLEncoding(QStringLiteral("ftps://h/")), TyUTFEncoding::enUTF8Encoding);
    EXPECT_EQ(GetURLEncoding(QStringLiteral("urn:x")), TyUTFEncoding::enUTF8Encoding);
    // The flag picks the side of the first "/": false gives the first folder with its slash, true
    // gives the rest. Without a slash there is no rest, so "abc" gives an empty text.
    EXPECT_EQ(S(CyURLSyntax::GetFirstDirectory(QStringLiteral("a/b/c"), false)), "a/");
    EXPECT_EQ(S(CyURLSyntax::GetFirstDirectory(QStringLiteral("a/b/c"), true)), "b/c");
    EXPECT_EQ(S(CyURLSyntax::GetFirstDirectory(QStringLiteral("abc"), true)), "");
}

TEST(URLSyntax, WholeURLsInEitherEncoding) {
    QByteArray p[10];
    // The ten outputs come in the order of the parts, so p[5] holds the folders, and they keep
    // their "%20" because splitting does not unescape.
    CyURLUTF8Escaped::Split("http://h/a%20b/c.xml", p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9]);
    EXPECT_EQ(p[5], QByteArray("/a%20b/"));
    // The extension is not asked for, so ".xml" is missing from the result, and the escapes
    // "%C3%A9" come back as the two raw bytes of "é".
    EXPECT_EQ(CyURLUTF8Escaped::GetParts(TyUTFScaping::utfUnescaped, {TyURLPart::urlFolders, TyURLPart::urlFileName},
                                         "http://h/%C3%A9/c.xml"),
              QString::fromUtf8("/é/c").toUtf8());
    // The two escapes "%C3%A9" together become the one character "é", while "%20" stays escaped,
    // because a raw space may not stand in a URL.
    EXPECT_EQ(S(CyURLUTFUnknownEscaped::ChangeEncoding(TyUTFEncoding::enUTF16LEEncoding,
                                                       QStringLiteral("file:///%C3%A9/a%20b.xml"),
                                                       TyUTFEncoding::enUTF8Encoding)),
              "file:///é/a%20b.xml");
}

} // namespace
