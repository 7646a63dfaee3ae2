// Path values, local URLs held in both forms, and sets of paths.
#include "URLTestSupport.h"

#include "IO/URLs_y.h"

using namespace urltest;

namespace {

using enum TyPathPart;

Ref<IyPath> Path(const char *Text) { return New<CyPath>(QString::fromUtf8(Text)); }

TEST(PathValue, OnlyValidPathsAreMade) {
    for (const char *bad : {"a.xml", "", "C:\\a.xml", "::x"}) {
        try {
            Path(bad);
            ADD_FAILURE() << bad;
        } catch (const QuintleException &E) {
            EXPECT_EQ(S(E.getMessageW()), std::string("Path not valid: \"") + bad + "\".");
        }
    }
    try {
        Path("::x"); // a shell path without folders
    } catch (const QuintleException &E) {
        EXPECT_EQ(S(E.getFirstMessageW()), "No folders.");
    }
    EXPECT_EQ(S(Path("/home/a/../b/./c.xml")->getToStr()), "/home/b/c.xml");
    EXPECT_EQ(
        S(New<CyPath>(QString(), QStringLiteral("/home/"), QStringLiteral("a"), QStringLiteral(".xml"))->getToStr()),
        "/home/a.xml");
}

TEST(PathValue, PartsReplaceAndParent) {
    const Ref<IyPath> p = Path("/Data/Docs/a.xml");
    EXPECT_EQ(S(p->getParts({pathFolders})), "/Data/Docs/");
    EXPECT_EQ(S(p->getParts({pathFileName})), "a");
    EXPECT_EQ(S(p->getParts({pathDrive, pathFolders, pathFileName, pathFileExt})), "/Data/Docs/a.xml");
    EXPECT_EQ(S(p->Replace(pathFileExt, QStringLiteral(".xsd"))->getToStr()), "/Data/Docs/a.xsd");
    EXPECT_EQ(S(p->Replace(pathFolders, QStringLiteral("/x/"))->getToStr()), "/x/a.xml");
    EXPECT_THROW(p->Replace(pathFolders, QStringLiteral("x/")), QuintleException);
    EXPECT_TRUE(p->getIsFile());

    EXPECT_EQ(S(p->getParent()->getToStr()), "/Data/Docs/");
    EXPECT_EQ(S(Path("/Data/")->getParent()->getToStr()), "/");
    const Ref<IyPath> root = Path("/");
    EXPECT_TRUE(root->getIsFolder());
    EXPECT_FALSE(root->getParent());
    EXPECT_TRUE(p->ToLongPath() == p);
}

TEST(PathValue, Nodes) {
    const Ref<IyPathNodes> file = Path("/Data/Docs/a.xml")->getNodes();
    EXPECT_EQ(S(file->getFirst()->getToStr()), "/");
    EXPECT_EQ(S(file->getAllButFirst()->getToStr()), "Data/Docs/a.xml");
    EXPECT_EQ(S(file->getLast()->getToStr()), "a.xml");
    EXPECT_EQ(S(file->getAllButLast()->getToStr()), "/Data/Docs/");
    const Ref<IyPathNodes> folder = Path("/Data/Docs/")->getNodes();
    EXPECT_EQ(S(folder->getLast()->getToStr()), "Docs/");
    EXPECT_EQ(S(folder->getAllButLast()->getToStr()), "/Data/");
    EXPECT_EQ(S(folder->Add(New<CyPathNode>(QStringLiteral("b.xml")))->getToStr()), "/Data/Docs/b.xml");
    EXPECT_EQ(S(Path("/Data/")->getHost()->Add(folder)->getToStr()), "/Data/Docs/");

    const Ref<IyPath> shell = Path("::{00021400-0000-0000-C000-000000000046}\\x\\");
    EXPECT_EQ(S(shell->getNodes()->getLast()->getToStr()), "x\\");
    EXPECT_TRUE(shell->getIsFolder());
}

// Local file names are case-sensitive: two paths differing in case are two files.
TEST(PathValue, ComparisonIsCaseSensitive) {
    EXPECT_NE(Path("/DATA/A.XML")->CompareToObject(Path("/data/a.xml")), 0);
    EXPECT_EQ(Path("/data/a.xml")->CompareToObject(Path("/data/x/../a.xml")), 0);
    const Ref<IyPaths> set = New<CyPaths>(TyArrayOfString{QStringLiteral("/b.xml"), QStringLiteral("/A.xml"),
                                                          QStringLiteral("/a.xml"), QStringLiteral("/A.xml")});
    EXPECT_EQ(set->getCount(), 3);
    EXPECT_EQ(S(set->getToStr()), "\"/A.xml\" \"/a.xml\" \"/b.xml\"");
    EXPECT_EQ(S(set->getPaths(0)->getToStr()), "/A.xml");
    EXPECT_THROW(set->getPaths(3), QuintleException);
    EXPECT_EQ(RaisedMessage([] {
                  New<CyPaths>(TyArrayOfString{QStringLiteral("/a"), QStringLiteral("b")});
              }),
              "Path not valid: \"b\".");
}

TEST(PathValue, LocalURLInBothForms) {
    const Ref<IyPath> p = Path("/home/My Data/é.xml");
    const Ref<IyLocalURL> fromPath = New<CyLocalURL>(p);
    EXPECT_TRUE(fromPath->getAsPath() == p);
    EXPECT_EQ(S(fromPath->getAsURL()->getToStr()), "file:///home/My%20Data/%C3%A9.xml");
    EXPECT_EQ(S(fromPath->getToStr()), "file:///home/My%20Data/%C3%A9.xml");

    const Ref<IyURL> u = New<CyURL>(QStringLiteral("file:///home/a%20b/"));
    const Ref<IyLocalURL> fromURL = New<CyLocalURL>(u);
    EXPECT_TRUE(fromURL->getAsURL() == u);
    EXPECT_EQ(S(fromURL->getAsPath()->getToStr()), "/home/a b/");

    EXPECT_EQ(S(New<CyLocalURL>(QStringLiteral("file:///etc/x.xml"))->getAsPath()->getToStr()), "/etc/x.xml");
    EXPECT_EQ(RaisedMessage([] { New<CyLocalURL>(QStringLiteral("http://h/a.xml")); }),
              "Cannot convert the URL to a path: \"http://h/a.xml\".");

    const Ref<IyURLs> urls = New<CyURLs>(
        Ref<IyPaths>(New<CyPaths>(TyArrayOfString{QStringLiteral("/b"), QStringLiteral("/a")})));
    EXPECT_EQ(S(urls->getToStr()), "file:///a file:///b");
    EXPECT_EQ(S(New<CyURLs>(Ref<IyPaths>(New<CyPaths>()))->getToStr()), "");
}

} // namespace
