// A URL value keeps the parts of its one parse: what its getters answer
// from those parts is what taking the parts from its text answers, and a
// path or URL text becomes a value by one parse, without raising.
#include "URLTestSupport.h"

#include "IO/PathOrURL_y.h"
#include "IO/PlainLocalURL_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/URL_y.h"

using namespace urltest;

namespace {

using enum TyURLPart;

const char *const cURLs[] = {
    "http://anna@www.example.com:8080/books/My%20Library/catalogue.xml?x=1#top",
    "https://h/",
    "ftp://h/a/b/",
    "file:///home/a/My%20Books/b.xml",
    "file:///home/a/s1.xsl",
    "file:///home/a.b/c",
    "file:///home/a/",
    "file:///",
    "file://server/share/a.xml",
    "zip:file:///home/a/z.zip/in/c.xml",
    "shell://pc:/a/",
    "urn:isbn:0451450523",
};

} // namespace

TEST(URLOneParse, GettersAgreeWithThePartsOfTheText) {
    const TyURLParts sets[] = {
        {urlProtocol},
        {urlUserName},
        {urlPassword},
        {urlHostName},
        {urlPortNr},
        {urlFolders},
        {urlFileName},
        {urlFileExt},
        {urlQuery},
        {urlFragment},
        {urlProtocol, urlUserName, urlPassword, urlHostName, urlPortNr},
        {urlFolders, urlFileName, urlFileExt, urlQuery, urlFragment},
        {urlHostName, urlPortNr},
        cAllURLParts,
    };
    for (const char *text : cURLs) {
        const Ref<IyURL> url = New<CyURL>(QString::fromUtf8(text));
        const Ref<IyURL> unchecked = New<CyURL>(url->getToStr(), false);
        for (const TyURLParts &parts : sets) {
            TNeededURLSyntaxParts needed = TNeededURLSyntaxParts::FromBits(0);
            // The same mapping as the value's, written out: each part, and
            // its separator unless the part is asked for alone.
            static constexpr TNeededURLSyntaxPart map[] = {
                TNeededURLSyntaxPart::NeedURLSyntaxProtocol, TNeededURLSyntaxPart::NeedURLSyntaxUserName,
                TNeededURLSyntaxPart::NeedURLSyntaxPassword, TNeededURLSyntaxPart::NeedURLSyntaxHostName,
                TNeededURLSyntaxPart::NeedURLSyntaxPortNr,   TNeededURLSyntaxPart::NeedURLSyntaxFolders,
                TNeededURLSyntaxPart::NeedURLSyntaxFileName, TNeededURLSyntaxPart::NeedURLSyntaxFileExt,
                TNeededURLSyntaxPart::NeedURLSyntaxQuery,    TNeededURLSyntaxPart::NeedURLSyntaxFragment};
            for (int i = 0; i < 10; ++i)
                if (parts.contains(static_cast<TyURLPart>(i)))
                    needed += map[i];
            if (parts.contains(urlUserName) && parts != TyURLParts{urlUserName})
                needed += TNeededURLSyntaxPart::NeedURLSyntaxUserNameSep;
            if (parts.contains(urlPassword) && parts != TyURLParts{urlPassword})
                needed += TNeededURLSyntaxPart::NeedURLSyntaxPasswordSep;
            if (parts.contains(urlPortNr) && parts != TyURLParts{urlPortNr})
                needed += TNeededURLSyntaxPart::NeedURLSyntaxPortNrSep;
            const QString expected = CyURLSyntax::GetParts(needed, url->getToStr(), true);
            EXPECT_EQ(S(url->getParts(parts)), S(expected)) << text << " parts " << parts.getBits();
            EXPECT_EQ(S(unchecked->getParts(parts)), S(expected)) << text << " parts " << parts.getBits();
        }
        // Host and nodes make the URL again (a URN has neither).
        if (!url->getToStr().startsWith(u"urn:")) {
            EXPECT_EQ(S(url->getHost()->getToStr() + url->getNodes()->getToStr()), S(url->getToStr())) << text;
        }
    }
}

TEST(URLOneParse, TextsBecomeValuesByOneParseWithoutRaising) {
    const struct {
        const char *Text, *URL; // URL empty: none
    } cases[] = {
        {"/home/a/My Books/b.xml", "file:///home/a/My%20Books/b.xml"},
        {"/home/a/", "file:///home/a/"},
        {"http://h/a.xml", "http://h/a.xml"},
        {"file:///home/a/../b.xml", "file:///home/b.xml"},
        {"http://h", ""},
        {"relative/b.xml", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.Text);
        const Int64 before = URLParseCount();
        Ref<IyURL> url;
        EXPECT_NO_THROW(url = PathOrURLToIyURL(text)) << c.Text;
        const Int64 parses = URLParseCount() - before;
        EXPECT_EQ(S(url ? url->getToStr() : QString()), c.URL) << c.Text;
        EXPECT_EQ(S(url ? url->getToStr() : QString()),
                  S(PathOrURLToURL(text).isEmpty() ? QString() : New<CyURL>(PathOrURLToURL(text))->getToStr()))
            << c.Text;
        if (url) {
            EXPECT_EQ(parses, 1) << c.Text;
        }
    }
    EXPECT_FALSE(CyURL::TryNew(QStringLiteral("not a URL")));
    EXPECT_EQ(S(CyURL::TryNew(QStringLiteral("file:///home/a/./b%20c.xml"))->getToStr()),
              S(New<CyURL>(QStringLiteral("file:///home/a/./b%20c.xml"))->getToStr()));
}

// Texts that look like plain local URLs, and near ones: the value made of
// each keeps the text and parts that the full check and normal form give,
// and a text the check refuses makes none.
TEST(URLOneParse, APlainLocalTextGivesWhatTheFullCheckGives) {
    const char *const texts[] = {
        "file:///home/a/s1.xsl",
        "file:///home/a/",
        "file:///A-_9/x_y-z.XSL",
        "file:///a/b.c.d",
        "file:///a/.hidden",
        "file:///a/..b",
        "file:///a/b.",
        "file:///a./b.xsl",
        "file:///a/./b.xsl",
        "file:///a/../b.xsl",
        "file:///a//b.xsl",
        "file:///a/b c.xsl",
        "file:///a/~b.xsl",
        "file:///a/%41.xsl",
        "file:///a/b.xsl#f",
        "file:///a/b.xsl?q",
        "file:///a/caf\u00e9.xsl",
        "file:///.",
        "file:///..",
        "file:///a/b/.",
        "file:///a/Tarnwick%2022/Tarnwick%20Light.xml",
        "file:///a/b%20c%20d/e.f%20g",
        "file:///a/b%20/c",
        "file:///a/b/c%20",
        "file:///a/%20b",
        "file:///a/b%20%20c",
        "file:///a/b%20.c",
        "file:///a/b.%20c",
        "file:///a/b%2",
        "file:///a/b%2x",
        "file:///a/b%2fc",
        "file:///a/b%2Fc",
        "file:///a/b%21c",
        "file:///a/b%20c/..",
    };
    for (const char *t : texts) {
        const QString text = QString::fromUtf8(t);
        const Ref<IyURL> checked = CyURL::TryNew(text);
        if (!CyURLSyntax::IsValidURL(text)) {
            EXPECT_FALSE(checked) << t;
            continue;
        }
        const QString normal = CyURLSyntax::Simplify(text);
        ASSERT_TRUE(checked) << t;
        const CyURLSyntax::TyParts p = CyURLSyntax::Split(normal);
        for (const Ref<IyURL> &url : {checked, Ref<IyURL>(New<CyURL>(normal, false))}) {
            EXPECT_EQ(S(url->getToStr()), S(normal)) << t;
            EXPECT_EQ(S(url->getProtocol()), S(p.Protocol)) << t;
            EXPECT_EQ(S(url->getParts({urlFolders})), S(p.Folders)) << t;
            EXPECT_EQ(S(url->getParts({urlFileName})), S(p.FileName)) << t;
            EXPECT_EQ(S(url->getParts({urlFileExt})), S(p.FileExt)) << t;
            EXPECT_EQ(S(url->getParts({urlHostName})), S(p.HostName)) << t;
            EXPECT_EQ(S(url->getParts({urlQuery, urlFragment})), S(p.Query + p.Fragment)) << t;
        }
    }
    // A value may be made of a text with an escaped space without the full
    // check, but that text is not spelled as its path: the forms that read a
    // path off the text refuse it.
    QString path;
    EXPECT_TRUE(IsPlainLocalFileURL(QStringLiteral("file:///a/bc.xml")));
    EXPECT_FALSE(IsPlainLocalFileURL(QStringLiteral("file:///a/b%20c.xml")));
    EXPECT_FALSE(PlainLocalFilePath(QStringLiteral("file:///a/b%20c.xml"), path));
    EXPECT_FALSE(IsPlainLocalFileURL(QStringLiteral("file:///a%20b/")));
}

// The syntax forms that take a URL value read the parts it holds instead of
// parsing its text again, and answer as the forms that take its text.
TEST(URLOneParse, SyntaxFormsOfAValueAnswerAsThoseOfItsText) {
    const QString other = QStringLiteral("file:///home/a/x/y.xml");
    const char *const references[] = {"c.xsd", "../up.dtd", "/root.xml", "//h2/p.xml", "http://e/f.xml"};
    const auto outcome = [](auto Call) {
        try {
            return S(Call());
        } catch (const std::exception &) {
            return std::string("<raised>");
        }
    };
    for (const char *t : cURLs) {
        const QString text = QString::fromUtf8(t);
        const Ref<IyURL> url = New<CyURL>(text);
        EXPECT_EQ(CyURLSyntax::IsURN(url), CyURLSyntax::IsURN(text)) << t;
        EXPECT_EQ(CyURLSyntax::IsReadOnly(url), CyURLSyntax::IsReadOnly(text)) << t;
        EXPECT_EQ(CyURLSyntax::IsValidFileURLAndHierarchical(url), CyURLSyntax::IsValidFileURLAndHierarchical(text))
            << t;
        EXPECT_EQ(S(CyURLSyntax::StripPassword(url)), S(CyURLSyntax::StripPassword(text))) << t;
        EXPECT_EQ(outcome([&] { return CyURLSyntax::ToPathSyntax(url); }),
                  outcome([&] { return CyURLSyntax::ToPathSyntax(text); }))
            << t;
        EXPECT_EQ(CyURLSyntax::AreEqual(url, other), CyURLSyntax::AreEqual(text, other)) << t;
        EXPECT_EQ(S(CyURLSyntax::MakeRelative(url, New<CyURL>(other))), S(CyURLSyntax::MakeRelative(text, other))) << t;
        EXPECT_EQ(S(CyURLSyntax::MakeRelative(New<CyURL>(other), url)), S(CyURLSyntax::MakeRelative(other, text))) << t;
        for (const char *r : references) {
            const QString reference = QString::fromUtf8(r);
            EXPECT_EQ(outcome([&] { return CyURLSyntax::Combine(url, reference); }),
                      outcome([&] { return CyURLSyntax::Combine(text, reference); }))
                << t << " + " << r;
        }
    }
}
