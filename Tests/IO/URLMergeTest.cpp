// Loose references as documents write them, made strict and resolved.
#include "URLTestSupport.h"

#include "IO/RFC2396Merger_y.h"
#include "IO/XMLLooseURL_y.h"

using namespace urltest;

namespace {

// Checks how references from documents, with blanks, backslashes or characters outside ASCII, are
// made strict and resolved against a base URL. Merge returns the resolved URL as text, and
// MergeFailure runs the same call for the message it raises. The base may be null; then only a
// reference complete in itself, such as a local path, succeeds.
std::string Merge(const Ref<IyURL> &Base, const char *Reference) {
    return S(CyRFC2396Merger::MergeAbsoluteURLStrictWithAbsoluteOrRelativeURLLooseToAbsoluteURLStrict(
                 Base, QString::fromUtf8(Reference))
                 ->getToStr());
}

std::string MergeFailure(const Ref<IyURL> &Base, const char *Reference) {
    return RaisedMessage([&] { Merge(Base, Reference); });
}

TEST(URLMerge, LooseToStrict) {
    const struct {
        const char *Loose, *Strict;
    } cases[] = {
        {"file:///home\\My Docs\\a b.xml", "file:///home/My%20Docs/a%20b.xml"},
        {"http://h/My%20Docs/ a .xml", "http://h/My%20Docs/a.xml"},
        {"http://h/é/%7e.xml?q r#f g", "http://h/%C3%A9/~.xml?q r#f g"},
        {"http://h/a/../b//c.xml", "http://h/a/../b//c.xml"}, // dot segments stay
        {"urn:x", "urn:x"},
        {"a\\b.xml", "a\\b.xml"},
    };
    // Blanks around a folder or file name are cut and inner ones escaped: " a .xml" becomes
    // "a.xml", "a b.xml" becomes "a%20b.xml". Text without a scheme comes back unchanged,
    // backslash included.
    for (const auto &c : cases)
        EXPECT_EQ(S(LooseURLToStrictURL(QString::fromUtf8(c.Loose))), c.Strict) << c.Loose;
}

TEST(URLMerge, AgainstABase) {
    const Ref<IyURL> http = New<CyURL>(QStringLiteral("http://h/a/x.xml?q#f"));
    const struct {
        const char *Reference, *Merged;
    } cases[] = {
        {"b.xsd", "http://h/a/b.xsd"},
        {"/b.xsd", "http://h/b.xsd"},
        {"//g/b.xsd", "http://g/b.xsd"},
        {"https://g/b.xsd", "https://g/b.xsd"},
        {"", "http://h/a/x.xml?q#f"},
        {"  ", "http://h/a/x.xml?q#f"},
        {"http:b.xsd", "http://h/a/b.xsd"},
        {"../c/My Docs.xsd", "http://h/c/My%20Docs.xsd"},
        {"sub\\b.xsd", "http://h/a/sub/b.xsd"},
        {"?r", "http://h/a/?r"},
        {"urn:x", "urn:x"},
    };
    // An empty or blank reference keeps the base's query and fragment, while "?r" drops even its
    // file name. "http:b.xsd" repeats the scheme of the base and counts as relative.
    for (const auto &c : cases)
        EXPECT_EQ(Merge(http, c.Reference), c.Merged) << c.Reference;

    const Ref<IyURL> local = New<CyURL>(QStringLiteral("file:///home/a/b/x.xsd"));
    EXPECT_EQ(Merge(local, "../c/y.xsd"), "file:///home/a/c/y.xsd");
    EXPECT_EQ(Merge(local, "/etc/y.xsd"), "file:///etc/y.xsd");
    EXPECT_EQ(Merge(local, "é.xsd"), "file:///home/a/b/%C3%A9.xsd");
}

TEST(URLMerge, Failures) {
    const Ref<IyURL> http = New<CyURL>(QStringLiteral("http://h/a/x.xml"));
    EXPECT_EQ(MergeFailure(nullptr, "b.xsd"), "The URL is not valid (b.xsd).");
    EXPECT_EQ(MergeFailure(nullptr, " "), "The URL is not valid ().");
    // A urn has no folders against which a relative name could be resolved.
    EXPECT_EQ(MergeFailure(New<CyURL>(QStringLiteral("urn:x")), "b.xsd"), "The URL is not valid (b.xsd).");
    // The scheme differs from the base's, so this is not relative, and without a host it is not
    // complete either.
    EXPECT_EQ(MergeFailure(http, "ftp:b.xsd"), "The URL is not valid (ftp:b.xsd).");
    EXPECT_EQ(MergeFailure(http, "a%zz.xsd"), "Cannot unescape \"a%zz\" at position 2.");
    EXPECT_EQ(MergeFailure(http, "http://u:secret@g"), "The URL is not valid (http://u@g).");
}

// A reference in path form is converted to its URL before the URL is judged.
TEST(URLMerge, PathReferences) {
    EXPECT_EQ(Merge(nullptr, "/home/a/../My Docs/b.xsd"), "file:///home/My%20Docs/b.xsd");
    // A path has no escapes, so its "%" is an ordinary character and becomes %25; in a URL
    // reference it would raise.
    EXPECT_EQ(Merge(nullptr, "/home/50%.xsd"), "file:///home/50%25.xsd");
    // The path is complete, so a base that cannot resolve "b.xsd" does no harm.
    EXPECT_EQ(Merge(New<CyURL>(QStringLiteral("urn:x")), "/home/b.xsd"), "file:///home/b.xsd");
    EXPECT_EQ(Merge(nullptr, "::{00021400-0000-0000-C000-000000000046}\\"),
              "shell://pc:/%3A%3A%7B00021400-0000-0000-C000-000000000046%7D/");
}

} // namespace
