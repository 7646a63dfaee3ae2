// Program and per-user folders, their URL forms and the folder macros.
#include "Collections/Exception_y.h"
#include "IO/PathSyntax_y.h"
#include "System/Folders_y.h"
#include "System/Macros_y.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using enum TyTrailingDelimiter;

namespace {

// Points $XDG_DATA_HOME somewhere else for one test.
class TyDataHome {
public:
    explicit TyDataHome(const QString &Path) : _Old(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", Path.toLocal8Bit());
    }
    ~TyDataHome() { qputenv("XDG_DATA_HOME", _Old); }

private:
    QByteArray _Old;
};

} // namespace

TEST(Folders, TrailingDelimiterRule) {
    struct Case {
        const char *Text;
        TyTrailingDelimiter Mode;
        const char *Result;
    };
    const Case cases[] = {
        {"/a", tdInclude, "/a/"}, {"/a/", tdInclude, "/a/"},  {"/a", tdExclude, "/a"},
        {"/a/", tdExclude, "/a"}, {"/a//", tdExclude, "/a/"}, {"", tdInclude, "/"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ApplyPathDelimiter(QString::fromLatin1(c.Text), c.Mode), QString::fromLatin1(c.Result)) << c.Text;
        EXPECT_EQ(ApplyURLDelimiter(QString::fromLatin1(c.Text), c.Mode), QString::fromLatin1(c.Result)) << c.Text;
    }
}

TEST(Folders, ProgramFolderIsTheExecutablesFolder) {
    const QString home = QCoreApplication::applicationDirPath();
    EXPECT_EQ(AppPathHome(tdExclude), home);
    EXPECT_EQ(AppPathHome(tdInclude), home + QLatin1Char('/'));
    EXPECT_EQ(AppPathSettings(tdInclude), home + QStringLiteral("/Settings/"));
    EXPECT_EQ(AppPathSettingsThemes(tdExclude), home + QStringLiteral("/Settings/Themes"));
    EXPECT_EQ(AppPathLanguagesDoNotLocalize(tdExclude), home + QStringLiteral("/Languages - Do Not Localize"));
    // Always with a delimiter.
    EXPECT_EQ(AppPathHelp(), home + QStringLiteral("/Help/"));
    EXPECT_EQ(AppPathFiletypes(), home + QStringLiteral("/Filetypes/"));
    // URL forms: the mode on the URL, or on the path.
    const QString url = CyPathSyntax::ToURLSyntax(home + QLatin1Char('/'));
    ASSERT_TRUE(url.startsWith(QStringLiteral("file:///")));
    EXPECT_EQ(AppURLHome(tdInclude), url);
    EXPECT_EQ(AppURLHome(tdExclude), url.chopped(1));
    EXPECT_EQ(AppURLSettings(tdExclude), url + QStringLiteral("Settings"));
    EXPECT_EQ(AppURLLanguages(tdInclude), url + QStringLiteral("Languages/"));
    EXPECT_EQ(AppURLLanguages(tdExclude), url + QStringLiteral("Languages"));
    EXPECT_EQ(AppURLSyntax(), url + QStringLiteral("Syntax/"));
}

TEST(Folders, PerUserFoldersAreCreatedUnderTheDataHome) {
    QTemporaryDir dir;
    const TyDataHome home(dir.path() + QStringLiteral("/data home"));
    const QString user = dir.path() + QStringLiteral("/data home/Tarnwick 22/");
    // One call creates every folder on the way; a second finds them.
    EXPECT_EQ(UserPathTrang(tdExclude), user + QStringLiteral("Temporary/Trang"));
    EXPECT_TRUE(QFileInfo(user + QStringLiteral("Temporary/Trang")).isDir());
    EXPECT_EQ(UserPathTrang(tdInclude), user + QStringLiteral("Temporary/Trang/"));
    EXPECT_EQ(UserPathHome(tdInclude), user);
    EXPECT_EQ(UserPathSyntax(), user + QStringLiteral("Syntax/"));
    EXPECT_TRUE(QFileInfo(user + QStringLiteral("Syntax")).isDir());
    EXPECT_EQ(UserURLProjects(tdExclude),
              QStringLiteral("file://") + dir.path() + QStringLiteral("/data%20home/Tarnwick%2022/Projects"));
}

TEST(Folders, RelativeDataHomeIsIgnored) {
    const TyDataHome home(QStringLiteral("relative/data"));
    EXPECT_EQ(UserPathHome(tdExclude), QDir::homePath() + QStringLiteral("/.local/share/Tarnwick 22"));
}

TEST(Folders, APerUserFolderThatCannotBeCreatedIsAClearError) {
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/plain file");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const TyDataHome home(file);
    try {
        UserPathSettings(tdInclude);
        FAIL() << "no exception";
    } catch (const QuintleException &e) {
        EXPECT_EQ(e.getMessage(), QStringLiteral("Cannot create the folder \"%1/Tarnwick 22/Settings\".").arg(file));
        EXPECT_EQ(e.getFirstCode(), ENOTDIR);
        EXPECT_EQ(e.getFirstMessageW(), QStringLiteral("Not a directory."));
    }
}

TEST(Folders, DesktopFolders) {
    EXPECT_EQ(SSHPath(), QDir::homePath() + QStringLiteral("/.ssh/"));
    EXPECT_FALSE(DocumentsPath().endsWith(u'/'));
    EXPECT_EQ(TempPath(tdInclude), QDir::tempPath() + QLatin1Char('/'));
    EXPECT_TRUE(DesktopURL(tdInclude).startsWith(QStringLiteral("file:///")));
}

TEST(Macros, ExpandAndCollapse) {
    const QString app = AppPathHome(tdExclude);
    EXPECT_EQ(ExpandMacros(QStringLiteral("$(app.path.home)/Schemas")), app + QStringLiteral("/Schemas"));
    EXPECT_EQ(CollapseMacros(app + QStringLiteral("/Schemas")), QStringLiteral("$(App.Path.Home)/Schemas"));
    EXPECT_EQ(ExpandMacros(QStringLiteral("$(User.Path.Home)/x|$(USER.URL.HOME)/y")),
              UserPathHome(tdExclude) + QStringLiteral("/x|") + UserURLHome(tdExclude) + QStringLiteral("/y"));
    // A folder's path is part of its URL: the URL is collapsed as a whole.
    for (const QString &text : {QStringLiteral("$(App.URL.Home)/a.xml"), QStringLiteral("$(User.URL.Home)/b.xml"),
                                QStringLiteral("$(User.Path.Home)/c d.xml")})
        EXPECT_EQ(CollapseMacros(ExpandMacros(text)), text);
    // File names are case-sensitive: another folder is left alone.
    const QString other = app.toUpper() + QStringLiteral("/x");
    if (other != app + QStringLiteral("/x")) {
        EXPECT_EQ(CollapseMacros(other), other);
    }
    EXPECT_EQ(ExpandMacros(QStringLiteral("no macros $(x)")), QStringLiteral("no macros $(x)"));
    EXPECT_EQ(CollapseMacros(QStringLiteral("/elsewhere/x")), QStringLiteral("/elsewhere/x"));
}
