// The crumbs of folder URLs and the crumbs bar: names without the login,
// URLs that keep it, local folders by their own names, and a bar that is
// as it was when the owner cannot open the level clicked.
#include "Support/TestStrings.h"

#include "Collections/Exception_y.h"
#include "IO/PathSyntax_y.h"
#include "Windows/Dialogs/BreadCrumbs_y.h"
#include "Windows/Dialogs/URLBreadCrumbs_y.h"

#include <QDir>
#include <QFontMetrics>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace BreadCrumbsTests {

using testsupport::Joined;
using testsupport::S;

TEST(URLCrumbs, AServerFolderShowsNoLoginAndItsURLsNoPassword) {
    QStringList names, urls;
    CyURLBreadCrumbs::GetNamesAndURLs(New<CyURL>(QStringLiteral("ftps://user:secret@host:2121/a/b%20c/")), names, urls);
    EXPECT_EQ(Joined(names), "ftps://host/ | a | b c");
    // The user and the port stay, to reopen the level; the password, which
    // the login manager keeps, never travels in a crumb.
    EXPECT_EQ(Joined(urls), "ftps://user@host:2121/ | ftps://user@host:2121/a/ | ftps://user@host:2121/a/b%20c/");

    CyURLBreadCrumbs::GetNamesAndURLs(New<CyURL>(QStringLiteral("https://dav.example/")), names, urls);
    EXPECT_EQ(Joined(names), "https://dav.example/");
    EXPECT_EQ(Joined(urls), "https://dav.example/");
}

TEST(URLCrumbs, ALocalFolderIsNamedLevelByLevelFromTheFileSystemRoot) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).canonicalPath() + QStringLiteral("/in side");
    ASSERT_TRUE(QDir().mkpath(path));
    const Ref<IyURL> url = New<CyURL>(CyPathSyntax::ToURLSyntax(path + u'/'));
    QStringList names, urls;
    CyURLBreadCrumbs::GetNamesAndURLs(url, names, urls);
    const QStringList levels = path.split(u'/', Qt::SkipEmptyParts);
    ASSERT_EQ(names.size(), levels.size() + 1) << Joined(names);
    EXPECT_EQ(S(names.last()), "in side");
    EXPECT_EQ(S(urls.last()), S(url->getToStr()));
    EXPECT_EQ(S(urls.first()), "file:///");
    // The root is named as a person knows it on this system.
    EXPECT_EQ(S(names.first()), "/");
}

TEST(CrumbsBar, AFailingOwnerLeavesTheBarAsItWas) {
    TyBreadCrumbs bar;
    bar.Open(New<CyURL>(QStringLiteral("ftps://host/a/b/c/")));
    ASSERT_EQ(bar.getCount(), 4);
    bar.Remove();
    bar.Add(QStringLiteral("c"), New<CyURL>(QStringLiteral("ftps://host/a/b/c/")));

    QString selected;
    int32_t countDuring = -1;
    bool fail = true;
    bar.setOnSelect([&](TyBreadCrumbs *Sender, const QString &Name, const Ref<IyURL> &) {
        selected = Name;
        countDuring = Sender->getCount();
        if (fail)
            throw QuintleException(QStringLiteral("cannot open"));
    });
    EXPECT_THROW(bar.GoToLevel(1), QuintleException);
    EXPECT_EQ(S(selected), "a");
    EXPECT_EQ(countDuring, 1) << "the bar is cut to the levels above while the owner opens";
    ASSERT_EQ(bar.getCount(), 4);
    EXPECT_EQ(S(bar.getNames(3)), "c");
    EXPECT_EQ(S(bar.getURLs(3)->getToStr()), "ftps://host/a/b/c/");

    fail = false;
    bar.GoToParent();
    EXPECT_EQ(S(selected), "b");
    EXPECT_EQ(bar.getCount(), 2);
    // Beyond the ends nothing happens.
    selected.clear();
    bar.GoToLevel(5);
    bar.Close();
    bar.Remove();
    bar.GoToParent();
    EXPECT_TRUE(selected.isEmpty());
    EXPECT_EQ(bar.getCount(), 0);
    // Whatever height is asked, the bar keeps one line and its margin.
    bar.resize(300, 100);
    EXPECT_EQ(bar.height(), QFontMetrics(bar.font()).height() + 8);
    EXPECT_FALSE(bar.CanFocus());
}

} // namespace BreadCrumbsTests
