// The forms in which URLs and their parts are shown to and taken from the user.
#include "URLTestSupport.h"

#include "IO/ShellFolder_y.h"
#include "IO/URLGUI_y.h"
#include "IO/UTFDisplay_y.h"
#include "IO/UTFUser_y.h"

using namespace urltest;

namespace {

using enum TyURLPart;

// Checks both directions between stored URLs and the user: escaped URLs turned into readable text,
// and typed text turned into escaped URLs. Display undoes escapes but keeps an escaped slash, and
// leaves passwords out. Input escapes what a URL cannot hold as written and raises on a broken
// escape.
TEST(URLDisplay, DisplayAbsoluteURL) {
    const struct {
        const char *URL, *Shown;
    } cases[] = {
        {"file:///home/My%20Docs/a.xml", "/home/My Docs/a.xml"},
        {"file:///home/%C3%A9.xml", "/home/é.xml"},
        {"urn:x", "urn:x"},
        {"sftp://u@h/a%20b.xml", "sftp://h/a b.xml"},
        {"https://u@h:8443/My%20Docs/a%20b.xml?x=%20", "https://h:8443/My Docs/a b.xml?x=%20"},
        {"file://srv/share/a%20b.xml", "file://srv/share/a b.xml"},
        {"not a url", "not a url"},
        {"file:///home/a%2Fb.xml", "?file:///home/a%2Fb.xml?"},
        // Never a password, not even from a text that is no valid URL.
        {"ftp://u:secret@h/a.xml", "ftp://h/a.xml"},
        {"ftp://u:secret@h", "ftp://u@h"},
    };
    // Escapes in folders and names are undone, but the query stays as stored. A decoded %2F would
    // look like a folder separator, so that URL is shown raw between question marks.
    for (const auto &c : cases)
        EXPECT_EQ(S(CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(QString::fromUtf8(c.URL))), c.Shown) << c.URL;
    EXPECT_EQ(S(CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(Ref<IyURL>())), "???");
    // Shell URLs show the shell's own name; one whose item is gone is marked.
    EXPECT_EQ(CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(
                  QStringLiteral("shell://pc:/%3A%3A%7B00021400-0000-0000-C000-000000000046%7D/")),
              ShellRootDisplayName());
    // The first names no item, the second one the shell does not know.
    for (const char *gone : {"shell://pc:/", "shell://pc:/%3A%3Ano-such-item/"})
        EXPECT_EQ(S(CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(QString::fromLatin1(gone))),
                  std::string("?") + gone + "?");
    EXPECT_EQ(S(CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(New<CyURL>(QStringLiteral("file:///a/")))), "/a/");
}

TEST(URLDisplay, UserParts) {
    EXPECT_EQ(S(CyUTFUserPart::__INPUT__(UTF8, QStringLiteral("a b"))), "a%20b");
    EXPECT_EQ(S(CyUTFUserPart::__OUTPUT__(QStringLiteral("%C3%A9%20x"), UTF8)), "é x");
}

TEST(URLDisplay, TypedURLs) {
    const struct {
        const char *Typed, *Stored;
    } cases[] = {
        {"file:///home\\My Docs\\a.xml", "file:///home/My%20Docs/a.xml"},
        {"file:///home/My%20Docs/a b.xml", "file:///home/My%20Docs/a%20b.xml"},
        {"http://h/é/%7e.xml?a b", "http://h/%C3%A9/~.xml?a b"},
        {"urn:X Y", "urn:X Y"},
    };
    // Escapes already typed are not escaped again: My%20Docs stays while "a b" becomes a%20b.
    // Needless ones are undone, so %7e becomes ~. The query is kept as typed.
    for (const auto &c : cases)
        EXPECT_EQ(S(CyUTFUserURL::__INPUT__(UTF8, QString::fromUtf8(c.Typed))), c.Stored) << c.Typed;
    // The position counts from 1 within the part "50%", not within the whole URL.
    EXPECT_EQ(RaisedMessage([] { CyUTFUserURL::__INPUT__(UTF8, QStringLiteral("http://h/50%.xml")); }),
              "Cannot unescape \"50%\" at position 3.");

    EXPECT_EQ(S(CyUTFUserURL::__OUTPUT__(QStringLiteral("file:///home/My%20Docs/a.xml"), UTF8, cAllURLParts)),
              "file:///home/My Docs/a.xml");
    // The user name stays here, whereas DisplayAbsoluteURL drops it from a URL with a path.
    EXPECT_EQ(S(CyUTFUserURL::__OUTPUT__(QStringLiteral("ftp://u:secret@h/a%20b"), UTF8, cAllURLParts)),
              "ftp://u@h/a b");
    EXPECT_EQ(S(CyUTFUserURL::__OUTPUT__(QStringLiteral("http://h/a/b%20c.xml"), UTF8, {urlFileName, urlFileExt})),
              "b c.xml");
}

TEST(URLDisplay, DisplayURLAndPath) {
    const struct {
        const char *URL;
        TyURLParts Parts, Alt;
        const char *Shown;
    } cases[] = {
        {"file:///a/b.xml", {urlFileName, urlFileExt}, {}, "b.xml"},
        {"file:///a/", {urlFileName}, {urlFolders}, "/a/"},
        {"file:///a/", {urlFileName}, {}, ""},
        {"http://u@h/x.xml", cAllURLParts, {}, "http://h/x.xml"},
        {"http://h/My%20Docs/", {urlFolders}, {}, "/My Docs/"},
        {"urn:x", cAllURLParts, {}, "urn:x"},
        {"http://h", cAllURLParts, {}, "http://h"},
        {"http://u:secret@h", cAllURLParts, {}, "http://u@h"},
        {"file:///a%2Fb.xml", cAllURLParts, {}, "file:///a%2Fb.xml"},
        // Characters a path may hold as written, though our form escapes them.
        {"file:///a/R&D=1.xml", {urlFileName, urlFileExt}, {}, "R&D=1.xml"},
        {"file:///R&D/a.xml", cAllURLParts, {}, "/R&D/a.xml"},
        {"http://h/R&D.xml", cAllURLParts, {}, "http://h/R&D.xml"},
    };
    // A URL with an escaped slash comes back as stored, without the question marks that
    // DisplayAbsoluteURL puts around it.
    for (const auto &c : cases)
        EXPECT_EQ(S(CyUTFDisplay::DisplayURL(QString::fromUtf8(c.URL), c.Parts, c.Alt)), c.Shown) << c.URL;
    EXPECT_EQ(S(CyUTFDisplay::DisplayURL(Ref<IyURL>(), cAllURLParts, {})), "???");

    EXPECT_EQ(S(CyUTFDisplay::DisplayPath(QStringLiteral("/home/a.xml"), {urlHostName, urlFolders})), "/home/");
    // urlFileName is the name without its extension. Parts the path lacks, here the query and
    // above the host, add nothing.
    EXPECT_EQ(S(CyUTFDisplay::DisplayPath(QStringLiteral("/home/a.xml"), {urlFileName, urlQuery})), "a");
    EXPECT_EQ(S(CyUTFDisplay::DisplayPath(QStringLiteral("::x/y"), cAllURLParts)), "?1? ::x/y ?1?");
}

} // namespace
