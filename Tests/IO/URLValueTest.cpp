// The URL value, its host and nodes, and sets of URLs.
#include "URLTestSupport.h"

#include "IO/URL_y.h"
#include "IO/URLs_y.h"

using namespace urltest;

namespace {

using enum TyURLPart;

// Checks the URL value type: which texts it accepts and how it stores them, how a URL splits into
// parts, host and nodes, how a part is replaced, and how URLs compare and form sets. The tests
// build URLs from literal UTF-8 text, mostly through this helper, whose constructor checks the
// text and raises an exception if it is no valid URL. Results are compared as stored text or as
// the message of that exception. Tests that depend on letter case first register the test file
// system behind the tfs protocol.
Ref<IyURL> URL(const char *Text) { return New<CyURL>(QString::fromUtf8(Text)); }

TEST(URLValue, ConstructionChecksAndSimplifies) {
    // Storing resolves dot-dot folders, so "/home/a/../b.xml" loses both "a" and "..", and writes
    // the hex digits of escapes in capitals. The urn row shows that the letter case of the rest is
    // kept.
    const struct {
        const char *Text, *Stored;
    } cases[] = {
        {"http://h/", "http://h/"},
        {"file:///home/a/../b.xml", "file:///home/b.xml"},
        {"file:///home/%c3%a9.xml", "file:///home/%C3%A9.xml"},
        {"urn:X:Y", "urn:X:Y"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(S(URL(c.Text)->getToStr()), c.Stored) << c.Text;
    // A host needs a slash after it, and a space must be escaped. The message quotes the text as
    // it was given.
    EXPECT_EQ(RaisedMessage([] { URL("http://h"); }), "The URL is not valid (http://h).");
    EXPECT_EQ(RaisedMessage([] { URL("file:///home/a b.xml"); }), "The URL is not valid (file:///home/a b.xml).");
    // The false switches the check off, so any text can be held.
    EXPECT_EQ(S(New<CyURL>(QStringLiteral("not a URL"), false)->getToStr()), "not a URL");
    // The protocol ends with a slash and the folders begin with one, yet the result has three
    // slashes in a row, not four: joining the parts merges the two.
    EXPECT_EQ(
        S(New<CyURL>(QStringLiteral("file:///"), QString(), QString(), QString(), QString(), QStringLiteral("/home/a/"),
                     QStringLiteral("b"), QStringLiteral(".xml"), QString(), QString())
              ->getToStr()),
        "file:///home/a/b.xml");
}

// A password is never part of the text a URL is stored, logged or shown as.
TEST(URLValue, PasswordsAreNeverStoredOrReported) {
    const Ref<IyURL> u = URL("ftp://anna:s3cret@h:21/a.xml");
    EXPECT_EQ(S(u->getToStr()), "ftp://anna@h:21/a.xml");
    EXPECT_EQ(S(u->getUserName()), "anna");
    EXPECT_EQ(S(u->getPassword()), "");
    EXPECT_EQ(S(u->getParts(cAllURLParts)), "ftp://anna@h:21/a.xml");
    // Leaving out the check does not leave out the removal of the password.
    EXPECT_EQ(S(New<CyURL>(QStringLiteral("sftp://anna:s3cret@h/"), false)->getToStr()), "sftp://anna@h/");
    EXPECT_EQ(
        S(New<CyURL>(QStringLiteral("sftp://"), QStringLiteral("anna"), QStringLiteral("s3cret"), QStringLiteral("h"),
                     QString(), QStringLiteral("/"), QString(), QString(), QString(), QString())
              ->getToStr()),
        "sftp://anna@h/");
    // Replacing the password is no error, but the new value is dropped and the URL stays as it
    // was.
    EXPECT_EQ(S(u->Replace(urlPassword, QStringLiteral("other"))->getToStr()), "ftp://anna@h:21/a.xml");
    // This URL is refused for its missing slash, so its text goes into the message and the
    // password must be gone by then.
    const std::string message = RaisedMessage([] { URL("ftp://anna:s3cret@h"); });
    EXPECT_EQ(message, "The URL is not valid (ftp://anna@h).");
    const Ref<IyURLs> recent = New<CyURLs>(TyArrayOfString{QStringLiteral("http://anna:s3cret@h/x.xml")});
    EXPECT_EQ(S(recent->getText(QStringLiteral(";"))), "http://anna@h/x.xml");
}

TEST(URLValue, PlainPartsAndKinds) {
    // The getters of single parts return decoded text: "My%20Data" in the URL is read as "My
    // Data".
    const Ref<IyURL> u = URL("file:///home/My%20Data/a.xml");
    EXPECT_EQ(S(u->getFolders()), "/home/My Data/");
    EXPECT_EQ(u->getFoldersAsParts(), (TyArrayOfString{QStringLiteral("home"), QStringLiteral("My Data")}));
    EXPECT_EQ(S(u->getFileNameExt()), "a.xml");
    EXPECT_EQ(S(u->getFileExt()), ".xml");
    EXPECT_EQ(S(u->getFoldersFileNameExt()), "/home/My Data/a.xml");
    EXPECT_EQ(S(u->getProtocol()), "file:///");
    EXPECT_TRUE(u->getIsLocal() && u->getIsLocalOrNetwork() && u->getIsFile());
    // A URN has no folders, but the answer is the root and not an empty text.
    EXPECT_EQ(S(URL("urn:x")->getFolders()), "/");

    // A final slash makes a folder for ftp and file URLs, for http only below the root, and for a
    // URN not at all.
    const struct {
        const char *Text;
        bool IsFolder;
    } kinds[] = {{"http://h/", false}, {"http://h/a/", true},    {"ftp://h/", true},
                 {"file:///", true},   {"file:///a.xml", false}, {"urn:x/", false}};
    for (const auto &k : kinds)
        EXPECT_EQ(URL(k.Text)->getIsFolder(), k.IsFolder) << k.Text;
    EXPECT_TRUE(URL("shell://pc:/")->getIsShell());
}

TEST(URLValue, PartsWithTheirSeparators) {
    const Ref<IyURL> ftp = URL("ftp://u@h/");
    // A separator is written only between two parts that are both asked for: "u" alone, but "u@h"
    // with the host.
    EXPECT_EQ(S(ftp->getParts({urlUserName})), "u");
    EXPECT_EQ(S(ftp->getParts({urlUserName, urlHostName})), "u@h");
    const Ref<IyURL> http = URL("http://h:81/");
    EXPECT_EQ(S(http->getParts({urlHostName, urlPortNr})), "h:81");
    EXPECT_EQ(S(http->getParts({urlPortNr})), "81");
    // The argument is the port to assume if the URL names none, so 81 wins over 80 here.
    EXPECT_EQ(http->getPortNr(80), 81);
    EXPECT_EQ(URL("ftp://h/")->getPortNr(21), 21);
    EXPECT_EQ(URL("ftp://h:2121/")->getPortNr(21), 2121);
}

TEST(URLValue, ParentHostAndNodes) {
    // The parent drops the file name with its query, or else the last folder. A root and a URN
    // have no parent, which is a null reference.
    const struct {
        const char *Text, *Parent;
    } cases[] = {
        {"http://h/a/b.xml?q", "http://h/a/"},
        {"http://h/a/", "http://h/"},
        {"http://h/", nullptr},
        {"file:///home/a/b/", "file:///home/a/"},
        {"file:///home/", "file:///"},
        {"file:///", nullptr},
        {"file://server/share/a.xml", "file://server/share/"},
        {"urn:x", nullptr},
    };
    for (const auto &c : cases) {
        const Ref<IyURL> parent = URL(c.Text)->getParent();
        if (c.Parent)
            EXPECT_EQ(parent ? S(parent->getToStr()) : "<nil>", c.Parent) << c.Text;
        else
            EXPECT_FALSE(parent) << c.Text;
    }

    // Host and nodes cut the URL in two without loss, and adding them gives it back. The host
    // alone has no final slash, so its text would not pass as a URL.
    const Ref<IyURL> u = URL("ftp://u@h:21/a/b/c.xml");
    EXPECT_EQ(S(u->getHost()->getToStr()), "ftp://u@h:21");
    EXPECT_EQ(S(u->getNodes()->getToStr()), "/a/b/c.xml");
    EXPECT_EQ(S(u->getHost()->Add(u->getNodes())->getToStr()), "ftp://u@h:21/a/b/c.xml");
    const Ref<IyURL> local = URL("file:///home/a.xml");
    EXPECT_EQ(S(local->getHost()->Add(local->getNodes())->getToStr()), "file:///home/a.xml");

    // The leading slash is a node of its own and a folder node keeps its slash: "/a/b/" is "/",
    // "a/" and "b/".
    const Ref<IyURLNodes> run = New<CyURLNodes>(QStringLiteral("/a/b/"));
    EXPECT_EQ(S(run->getFirst()->getToStr()), "/");
    EXPECT_EQ(S(run->getAllButFirst()->getToStr()), "a/b/");
    EXPECT_EQ(S(run->getLast()->getToStr()), "b/");
    EXPECT_EQ(S(run->getAllButLast()->getToStr()), "/a/");
    EXPECT_EQ(S(New<CyURLNodes>(QStringLiteral("a.xml"))->getFirst()->getToStr()), "a.xml");
    EXPECT_EQ(S(New<CyURLNodes>(QStringLiteral("/"))->getLast()->getToStr()), "/");
    EXPECT_TRUE(New<CyURLNodes>(QStringLiteral("/"))->getAllButLast()->getIsEmpty());
    EXPECT_EQ(u->Compare(New<CyURLNode>(QStringLiteral("A/")), New<CyURLNode>(QStringLiteral("a/"))), 0);
}

TEST(URLValue, Replace) {
    const Ref<IyURL> u = URL("file:///home/a.xml");
    // Replace returns a new URL and leaves this one alone, so the next lines start from "a.xml"
    // again.
    EXPECT_EQ(S(u->Replace(urlFileExt, QStringLiteral(".xsd"))->getToStr()), "file:///home/a.xsd");
    EXPECT_EQ(S(u->Replace(urlFolders, QStringLiteral("/b/"))->getToStr()), "file:///b/a.xml");
    EXPECT_EQ(S(u->Replace(urlFileExt, QString())->getToStr()), "file:///home/a");
    EXPECT_EQ(S(URL("http://h/a.xml")->Replace(urlQuery, QStringLiteral("?x=1"))->getToStr()), "http://h/a.xml?x=1");
    // The result is checked like a newly built URL, and the message shows the text it would have
    // had.
    EXPECT_EQ(RaisedMessage([&] { u->Replace(urlFileName, QStringLiteral("a b")); }),
              "The URL is not valid (file:///home/a b.xml).");
    EXPECT_EQ(RaisedMessage([] { URL("urn:x")->Replace(urlFileName, QStringLiteral("y")); }),
              "The URL is not valid (urn:x).");
}

TEST(URLValue, ComparisonFollowsTheBackEndsLetterCase) {
    RegisterTestFileSystem();
    EXPECT_TRUE(URL("tfs://h/A.xml")->IsSameAsObject(URL("tfs://h/a.xml")));
    EXPECT_FALSE(URL("ftp://h/A")->IsSameAsObject(URL("ftp://h/a"))); // no back end: case-sensitive
    // Without a back end the character codes decide: "A" (65) comes before "a" (97).
    EXPECT_LT(URL("ftp://h/A")->CompareToObject(URL("ftp://h/a")), 0);
    // An object that is no URL answers by identity.
    const Ref<IyObject> other = New<CyURLNode>(QStringLiteral("ftp://h/A"));
    EXPECT_NE(URL("ftp://h/A")->CompareToObject(other), 0);
}

TEST(URLValue, URLSets) {
    RegisterTestFileSystem();
    // Three texts make two URLs: the set sorts them and drops the one that differs only in letter
    // case.
    const Ref<IyURLs> set = New<CyURLs>(TyArrayOfString{
        QStringLiteral("tfs://h/b.xml"), QStringLiteral("tfs://h/A.xml"), QStringLiteral("tfs://h/a.xml")});
    EXPECT_EQ(set->getCount(), 2);
    EXPECT_EQ(S(set->getURLs(0)->getToStr()), "tfs://h/A.xml"); // the one inserted first stays
    EXPECT_EQ(S(set->getToStr()), "tfs://h/A.xml tfs://h/b.xml");
    set->Insert(URL("tfs://h/B.XML"));
    EXPECT_EQ(set->getCount(), 2);
    int32_t where = -1;
    // A failed search still sets the position, to where the URL would be inserted: 0, before both
    // entries.
    EXPECT_FALSE(set->Find(URL("tfs://a/"), where));
    EXPECT_EQ(where, 0);
    EXPECT_TRUE(set->Find(URL("tfs://h/B.xml"), where));
    EXPECT_EQ(where, 1);
    // Removal finds "b.xml" in spite of the letter case, and removing an absent URL does nothing.
    set->Remove(URL("tfs://h/B.xml"));
    set->Remove(URL("tfs://h/none.xml"));
    EXPECT_EQ(set->getCount(), 1);
    EXPECT_THROW(set->getURLs(1), QuintleException);
    EXPECT_EQ(RaisedMessage([] { New<CyURLs>(QStringLiteral("http://h")); }), "The URL is not valid (http://h).");
}

} // namespace
