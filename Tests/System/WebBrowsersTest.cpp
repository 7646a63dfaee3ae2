// The default web browser from the desktop's settings, how each kind of
// browser is started, and the help pages' addresses. Browsers here are small
// scripts that write the arguments they were given to a file.
#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Platform/Shell/DesktopEntries.h"
#include "Platform/TaskDialog/TaskDialog.h"
#include "System/Folders_y.h"
#include "System/Help_y.h"
#include "System/WebBrowsers_y.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <map>

namespace WebBrowsersTests {

// A URL as a hostile page could hand it on: spaces, both quotes, a command
// separator and a command substitution.
const QString cNastyURL = QStringLiteral(
    "https://example.org/a b?q=\"x\"&r='y';touch${IFS}/tmp/tw-pwned-1;$(touch /tmp/tw-pwned-2)`id`");

// The XDG folders and PATH of one test, all inside a scratch folder; the
// environment comes back at the end.
class WebBrowsers : public ::testing::Test {
protected:
    // A failed assertion here ends SetUp and gtest skips the test body, but TearDown still runs.
    // _Saved is then empty, so nothing gets restored.
    void SetUp() override {
        ASSERT_TRUE(_Scratch.isValid());
        // QFile creates no parent folders, so the folders the tests write into have to exist
        // before the first Write.
        for (const char *folder : {"config", "sysconfig", "data/applications", "sysdata/applications", "bin"})
            QDir().mkpath(Path(folder));
        // The scratch bin comes first in PATH, so a recorder named xdg-open is found before a
        // system program of that name. /usr/bin and /bin stay because the recorder scripts need
        // sh's helpers such as mv. XDG_CURRENT_DESKTOP is emptied so that the desktop the tests
        // happen to run under does not influence the lookups.
        const std::map<const char *, QString> variables = {
            {"XDG_CONFIG_HOME", Path("config")}, {"XDG_CONFIG_DIRS", Path("sysconfig")},
            {"XDG_DATA_HOME", Path("data")},     {"XDG_DATA_DIRS", Path("sysdata")},
            {"XDG_CURRENT_DESKTOP", QString()},  {"PATH", Path("bin") + QStringLiteral(":/usr/bin:/bin")},
        };
        for (const auto &[name, value] : variables) {
            // The old value has to be taken before qputenv replaces it. qgetenv gives an empty
            // array both for an unset variable and for an empty one, so the third field keeps the
            // two apart.
            _Saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qputenv(name, value.toLocal8Bit());
        }
    }

    void TearDown() override {
        // A variable that was unset before is removed again, not left behind as an empty one,
        // since programs may treat the two differently. The scratch folder itself goes later, when
        // the fixture's _Scratch is destroyed.
        for (const auto &saved : _Saved)
            if (saved.Set)
                qputenv(saved.Name, saved.Value);
            else
                qunsetenv(saved.Name);
    }

    QString Path(const QString &Relative) const { return _Scratch.path() + QLatin1Char('/') + Relative; }

    // An existing file is emptied first, so writing a list a second time replaces its earlier
    // rules. The assertion leaves only this method: the calling test records the failure and goes
    // on. The file is flushed and closed by its destructor, so it is complete when Write returns.
    void Write(const QString &Relative, const QString &Text) const {
        QFile file(Path(Relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(Text.toUtf8());
    }

    // A program in bin/ that writes its arguments, each ended by a NUL, to
    // Record (complete once the file exists).
    QString Recorder(const QString &Name, const QString &Record) const {
        const QString program = Path(QStringLiteral("bin/") + Name);
        // The script collects into a ".part" file and renames it at the end. The rename within one
        // folder is a single step, so whoever sees the final name sees the whole record. NUL can
        // be the separator because no program argument can contain one; blanks, quotes and
        // newlines inside an argument therefore survive.
        Write(QStringLiteral("bin/") + Name,
              QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '%1.part'\n"
                             "mv '%1.part' '%1'\n")
                  .arg(Path(Record)));
        // QFile creates the script without the execute right, and without that right it could not
        // be started as a program.
        QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
        return program;
    }

    // Extra is appended to the [Desktop Entry] group and has to bring its own line ends, as in
    // "Hidden=true\n". The Name is the same for each entry, so a test that expects "Firefox" shows
    // that the name did not come from here.
    void WriteEntry(const QString &Relative, const QString &Exec, const QString &Extra = QString()) const {
        Write(Relative, QStringLiteral("[Desktop Entry]\nType=Application\nName=Test Browser\nExec=") + Exec +
                            QLatin1Char('\n') + Extra);
    }

    // The arguments a recorder wrote, waiting for the detached process.
    QStringList Recorded(const QString &Record) const {
        // The browser runs detached, so there is nothing to join; the file is polled every 20 ms
        // for up to 10 seconds. A record left by an earlier start would end the wait at once, so a
        // test that records twice under one name has to remove the file in between.
        QElapsedTimer timer;
        timer.start();
        while (!QFileInfo::exists(Path(Record)) && timer.elapsed() < 10000)
            QThread::msleep(20);
        QFile file(Path(Record));
        // After a timeout the marker text is returned, which cannot be mistaken for a program that
        // was started without arguments, as that gives an empty list.
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<nothing recorded>")};
        QStringList arguments;
        // Each argument ends with a NUL, so "--flag\0url\0" splits into "--flag", "url" and an
        // empty piece. That last piece is not an argument and is removed below. An empty record
        // splits into one empty piece and so ends up as an empty list.
        for (const QByteArray &a : file.readAll().split('\0'))
            arguments << QString::fromUtf8(a);
        arguments.removeLast(); // after the last NUL
        return arguments;
    }

    // Runs Call and turns the outcome into text, so that a test can compare error messages
    // directly. Only exceptions derived from std::exception are turned into text; others pass
    // through to gtest. The marker for "no exception" makes a missing error fail the comparison
    // visibly.
    static QString Message(const std::function<void()> &Call) {
        try {
            Call();
        } catch (const std::exception &e) {
            return GetExceptionMessage(e);
        }
        return QStringLiteral("<no exception>");
    }

private:
    struct TySaved {
        // Only the pointer is kept. That works because the names are string literals, which
        // outlive the map they were read from.
        const char *Name;
        QByteArray Value;
        bool Set;
    };
    QTemporaryDir _Scratch;
    std::vector<TySaved> _Saved;
};

// Whole argument vectors are compared, not a joined command line, so a URL broken up at a blank or
// quote would show as extra elements. Plain TEST is enough here, as the entries are built in
// memory and need no XDG folders.
TEST(DesktopEntryCommand, ExecLinesBecomeArgumentVectors) {
    const QString url = cNastyURL;
    struct Case {
        const char *Exec;
        QStringList Switches;
        QStringList Expected;
    };
    // The rows pin these rules: %u and %U are filled in where they stand, and without a field code
    // the URL is appended. %i becomes the two arguments "--icon" and "web", %c the name, %k the
    // entry's path, "100%%" becomes "100%" and %d vanishes. Switches go directly before the URL,
    // or before "@@u" in the flatpak line, so that "@@u URL @@" stays together.
    const Case cases[] = {
        {"/usr/bin/browser %u", {}, {"/usr/bin/browser", url}},
        {"browser --new-window %U", {}, {"browser", "--new-window", url}},
        {"\"/opt/My Browser/run\" %u", {}, {"/opt/My Browser/run", url}},
        {"\"q\\\"uote\" \"a\\\\b\" %u", {}, {"q\"uote", "a\\b", url}},
        {"browser --url=%u", {}, {"browser", "--url=" + url}},
        // A field code inside quotes is never filled in: that text may be a
        // shell's script. The URL comes as an argument of its own instead.
        {"sh -c \"exec firefox %u\"", {}, {"sh", "-c", "exec firefox %u", url}},
        {"browser", {}, {"browser", url}},
        {"browser %i %c %k 100%% %d %u", {}, {"browser", "--icon", "web", "Test Browser", "/x/t.desktop", "100%", url}},
        {"browser --x %u", {"--a", "--b"}, {"browser", "--x", "--a", "--b", url}},
        {"browser", {"--a"}, {"browser", "--a", url}},
        {"/usr/bin/flatpak run --command=chrome com.google.Chrome @@u %U @@",
         {"--a"},
         {"/usr/bin/flatpak", "run", "--command=chrome", "com.google.Chrome", "--a", "@@u", url, "@@"}},
    };
    for (const Case &c : cases) {
        // The fields are the ID, the entry's path, the name, the icon and the Exec line. The %k,
        // %c and %i row gets its expected values from here.
        const TyDesktopEntry entry{"t.desktop", "/x/t.desktop", "Test Browser", "web", QString::fromUtf8(c.Exec)};
        EXPECT_EQ(DesktopEntryArguments(entry, url, c.Switches), c.Expected) << c.Exec;
    }
    // %f stands for a local file, so the file URL is turned into a path and decoded: "a%20b.htm"
    // arrives as "a b.htm", still as one argument.
    const TyDesktopEntry file{"t.desktop", "/x/t.desktop", "T", QString(), "viewer %f"};
    EXPECT_EQ(DesktopEntryArguments(file, "file:///tmp/a%20b.htm"), QStringList({"viewer", "/tmp/a b.htm"}));
    // An unclosed quote, a field code without a program, a blank line and an empty quoted program
    // name. None of them names a program to start, so each has to throw instead of returning a
    // vector.
    for (const char *bad : {"\"browser %u", "%u", "  ", "\"\" %u"}) {
        const TyDesktopEntry entry{"t.desktop", "/x/t.desktop", "T", QString(), QString::fromUtf8(bad)};
        EXPECT_THROW(DesktopEntryArguments(entry, url), QuintleException) << bad;
    }
}

// Each browser is asked four ways: new or same tab, web page or local page. The switch that lets a
// page read local files is expected for file URLs only, and for Brave and Vivaldi not even then.
TEST_F(WebBrowsers, EachKindAddsItsSwitchesAndLocalFileAccessOnlyForLocalPages) {
    struct Case {
        const char *ID;
        const char *Name;
        const char *ProductName;
        QStringList NewWeb, NewFile, SameWeb, SameFile; // switches
    };
    const QStringList chrome = {"--allow-file-access-from-files"};
    const QStringList chromeSame = {"--allow-file-access-from-files", "--same-tab"};
    const Case cases[] = {
        {"artisbrowser.desktop", "Artis Browser", "ArtisBrowser", {}, {}, {}, {}},
        {"brave-browser.desktop", "Brave Browser", "Brave Browser", {}, {}, {"--same-tab"}, {"--same-tab"}},
        {"firefox-esr.desktop", "Firefox", "Firefox", {}, {}, {}, {}},
        {"google-chrome.desktop", "Chrome", "Google Chrome", {}, chrome, {"--same-tab"}, chromeSame},
        {"microsoft-edge.desktop", "Microsoft Edge", "Microsoft Edge", {}, chrome, {"--same-tab"}, chromeSame},
        {"opera.desktop", "Opera", "Opera Internet Browser", {}, chrome, {"--same-tab"}, chromeSame},
        {"vivaldi-stable.desktop", "Vivaldi", "Vivaldi", {}, {}, {"--same-tab"}, {"--same-tab"}},
    };
    const QString web = QStringLiteral("https://example.org/");
    const QString file = QStringLiteral("file:///usr/share/doc/a.htm");
    // Builds the expected vector: the program and the flag from the Exec line first, then the
    // switches, then the URL. For Chrome's same tab and a web page that is "/usr/bin/b", "--flag",
    // "--same-tab" and the URL.
    const auto with = [](const QStringList &Switches, const QString &URL) {
        return QStringList{"/usr/bin/b", "--flag"} + Switches + QStringList{URL};
    };
    for (const Case &c : cases) {
        // Name and Exec are alike for all rows and only the ID differs, repeated in the path. The
        // names checked below therefore have to follow from the ID and not from the entry's "Some
        // Name".
        const TyDesktopEntry entry{c.ID, "/x/" + QString::fromLatin1(c.ID), "Some Name", QString(),
                                   "/usr/bin/b --flag %U"};
        const Ref<CyWebBrowser> browser = CyWebBrowsers::BrowserFromDesktopEntry(entry);
        EXPECT_EQ(browser->getName(), QString::fromLatin1(c.Name));
        EXPECT_EQ(browser->getProductName(), QString::fromLatin1(c.ProductName));
        EXPECT_EQ(browser->OpenNewTabArguments(web), with(c.NewWeb, web)) << c.ID;
        EXPECT_EQ(browser->OpenNewTabArguments(file), with(c.NewFile, file)) << c.ID;
        EXPECT_EQ(browser->OpenSameTabArguments(web), with(c.SameWeb, web)) << c.ID;
        EXPECT_EQ(browser->OpenSameTabArguments(file), with(c.SameFile, file)) << c.ID;
    }
    // Any other browser is left to the desktop's opener.
    const Ref<CyWebBrowser> other = CyWebBrowsers::BrowserFromDesktopEntry(
        {"chromium.desktop", "/x/chromium.desktop", "Chromium", {}, "b %U"});
    // The name now does come from the entry, while its Exec line "b %U" is not used: both ways of
    // opening give just xdg-open and the URL.
    EXPECT_EQ(other->getName(), QStringLiteral("Chromium"));
    EXPECT_EQ(other->OpenNewTabArguments(file), QStringList({"xdg-open", file}));
    EXPECT_EQ(other->OpenSameTabArguments(web), QStringList({"xdg-open", web}));
}

// The steps build on each other: files written earlier stay in force until a later Write replaces
// them, so the order of the blocks matters.
TEST_F(WebBrowsers, DefaultApplicationFollowsTheDesktopRules) {
    const QString https = QStringLiteral("x-scheme-handler/https");
    EXPECT_EQ(DefaultApplicationID(https), QString());
    WriteEntry("sysdata/applications/system.desktop", "system %u");
    WriteEntry("sysdata/applications/cached.desktop", "cached %u");
    WriteEntry("sysdata/applications/removed.desktop", "removed %u");
    // The cache names removed.desktop first, but the user's list takes that association away, so
    // the next one in the cache is the answer.
    Write("sysdata/applications/mimeinfo.cache",
          "[MIME Cache]\nx-scheme-handler/https=removed.desktop;cached.desktop;\n");
    Write("config/mimeapps.list", "[Removed Associations]\nx-scheme-handler/https=removed.desktop\n");
    EXPECT_EQ(DefaultApplicationID(https), QStringLiteral("cached.desktop"));
    // An added association in a configuration folder goes before the cache, so the answer moves
    // from cached.desktop to system.desktop.
    Write("sysconfig/mimeapps.list", "[Added Associations]\nx-scheme-handler/https=system.desktop;\n");
    EXPECT_EQ(DefaultApplicationID(https), QStringLiteral("system.desktop"));
    // A default outranks an added association even though it stands in the data folder's list and
    // the added one in the configuration folder's.
    Write("sysdata/applications/mimeapps.list", "[Default Applications]\nx-scheme-handler/https=cached.desktop\n");
    EXPECT_EQ(DefaultApplicationID(https), QStringLiteral("cached.desktop"));
    // The user's list wins; an entry that is not installed is passed over,
    // and one in a subfolder is found by its ID.
    QDir().mkpath(Path("data/applications/vendor"));
    // The folder becomes part of the ID with a dash in place of the slash: vendor/mine.desktop is
    // vendor-mine.desktop.
    WriteEntry("data/applications/vendor/mine.desktop", "mine %u");
    Write("config/mimeapps.list", "[Default Applications]\nx-scheme-handler/https=gone.desktop;vendor-mine.desktop\n");
    EXPECT_EQ(DefaultApplicationID(https), QStringLiteral("vendor-mine.desktop"));
    // The user's hidden copy hides the system's entry.
    Write("config/mimeapps.list", "[Default Applications]\nx-scheme-handler/https=system.desktop\n");
    // The entry in the user's data folder stands for its ID before the system's file of the same
    // name. Being hidden, it rules out system.desktop, which the user's default and the added
    // association both name, and the default cached.desktop from the system's data folder is left.
    WriteEntry("data/applications/system.desktop", "system %u", "Hidden=true\n");
    EXPECT_EQ(DefaultApplicationID(https), QStringLiteral("cached.desktop"));
    // A name that leads out of the applications folder is never opened.
    WriteEntry("sysdata/outside.desktop", "outside %u");
    // The file was really written one level above the applications folder, so a false result here
    // comes from the name being refused and not from a missing file.
    TyDesktopEntry entry;
    EXPECT_FALSE(FindDesktopEntry(QStringLiteral("../outside.desktop"), entry));
}

TEST_F(WebBrowsers, DefaultBrowserGetsTheURLAsOneArgument) {
    Recorder("recorder", "argv");
    WriteEntry("data/applications/firefox.desktop", Path("bin/recorder") + " --flag %u");
    Write("config/mimeapps.list", "[Default Applications]\nx-scheme-handler/https=firefox.desktop\n");
    // These two files would appear outside the scratch folder, so leftovers of an earlier run have
    // to go first; otherwise the checks at the end would fail without cause.
    QFile::remove("/tmp/tw-pwned-1");
    QFile::remove("/tmp/tw-pwned-2");

    const Ref<IyWebBrowser> browser = New<CyWebBrowsers>()->getDefaultWebBrowser();
    EXPECT_EQ(browser->getName(), QStringLiteral("Firefox"));
    browser->OpenNewTab(cNastyURL, true);
    // Recorded waits until the program has run, so the checks for the two files come after it on
    // purpose. Had a shell read the URL, its ";" and "$(" would have split it and run the touch
    // commands.
    EXPECT_EQ(Recorded("argv"), QStringList({"--flag", cNastyURL}));
    EXPECT_FALSE(QFileInfo::exists("/tmp/tw-pwned-1"));
    EXPECT_FALSE(QFileInfo::exists("/tmp/tw-pwned-2"));
}

TEST_F(WebBrowsers, UnknownDefaultOpensThroughXDGOpen) {
    // The recorder takes the place of xdg-open through the PATH set up by the fixture. The entry's
    // own program does not exist, so a record can only come from the opener. It holds just the
    // URL, as "$@" leaves out the program's name.
    Recorder("xdg-open", "argv");
    WriteEntry("sysdata/applications/otherbrowser.desktop", "/nonexistent/otherbrowser %u");
    Write("sysconfig/mimeapps.list", "[Default Applications]\nx-scheme-handler/https=otherbrowser.desktop\n");
    New<CyWebBrowsers>()->getDefaultWebBrowser()->OpenNewTab(cNastyURL, false);
    EXPECT_EQ(Recorded("argv"), QStringList({cNastyURL}));
}

TEST_F(WebBrowsers, MissingBrowsersAreToldClearly) {
    const Ref<IyWebBrowsers> browsers = New<CyWebBrowsers>();
    // Asking for a particular browser that is not there gives a null reference, while asking for
    // the default one throws. Callers have to handle the two differently.
    EXPECT_FALSE(browsers->getGoogleChrome());
    EXPECT_FALSE(browsers->getFirefox());
    EXPECT_TRUE(Message([&] {
                    browsers->getDefaultWebBrowser();
                }).startsWith(QStringLiteral("No web browser is set up to open web pages")));
    // Set, but its program is gone.
    WriteEntry("data/applications/firefox.desktop", "/nonexistent/firefox %u");
    Write("config/mimeapps.list", "[Default Applications]\nx-scheme-handler/https=firefox.desktop\n");
    // The entry alone is enough to get the browser object, although its program does not exist.
    // The missing program is reported on the way to opening a page.
    EXPECT_TRUE(New<CyWebBrowsers>()->getFirefox());
    // This is the same object that threw above, before the settings were written. That it now
    // finds Firefox shows that the default is looked up again for each request.
    EXPECT_EQ(Message([&] { browsers->getDefaultWebBrowser()->OpenNewTab(QStringLiteral("https://a/"), true); }),
              QStringLiteral("The web browser \"Firefox\" cannot be started: its program \"/nonexistent/firefox\" "
                             "is not installed."));
}

TEST_F(WebBrowsers, HelpOpensItsPageWithTheCommandEscaped) {
    struct Case {
        const char *Command;
        int32_t TopicID;
        const char *URL;
    };
    // A topic of -1 leaves the parameter out. In the last row the command's own "&", "=" and "#"
    // are percent-encoded; unescaped, they would start a second topicID and a fragment, and the
    // page would not get topic 3.
    const Case cases[] = {
        {"contents", 56, "Help.htm?command=contents&topicID=56"},
        {"search", -1, "Help.htm?command=search"},
        {"a b&topicID=1#x", 3, "Help.htm?command=a%20b%26topicID%3D1%23x&topicID=3"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CyHelp::CommandURL(QString::fromUtf8(c.Command), c.TopicID), QString::fromUtf8(c.URL));

    Recorder("recorder", "argv");
    WriteEntry("data/applications/firefox.desktop", Path("bin/recorder") + " %u");
    Write("config/mimeapps.list", "[Default Applications]\nx-scheme-handler/https=firefox.desktop\n");
    // This page belongs to the program's help folder and not to the scratch folder. Without it
    // ShowTopic could not open anything, so the test stops here instead of waiting for a record.
    ASSERT_TRUE(QFileInfo::exists(AppPathHelp() + "Help.htm"));
    CyHelp::ShowTopic(113);
    EXPECT_EQ(Recorded("argv"), QStringList({AppURLHelp() + "Help.htm?command=contents&topicID=113"}));
    // The message names the file without "?command=contents": the query is not part of the file
    // name when the page is looked for on disk.
    EXPECT_EQ(Message([] { CyHelp::ShowURL(QStringLiteral("Missing.htm?command=contents")); }),
              QStringLiteral("The help page \"%1Missing.htm\" is missing: the help of this installation is "
                             "incomplete. Install Tarnwick again to bring it back.")
                  .arg(AppPathHelp()));
}

TEST_F(WebBrowsers, ClickedLinksReachTheBrowserWholeOrTellWhyNot) {
    // The hook below writes to this list by reference. It is declared before the guard, so it is
    // destroyed after the guard has removed the hook; the other way round the hook could refer to
    // a dead list.
    QStringList shown;
    SetMessageBoxHook([&](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
        shown << Text;
        return idOK;
    });
    // Wired as the program wires the links of its message boxes.
    SetTaskDialogWebLinkHook(&ShowInDefaultWebBrowser);
    // The hooks outlive this test unless they are reset. The guard also does so when the ASSERT
    // below leaves the test early.
    TyScopeGuard unhook([] {
        SetTaskDialogWebLinkHook(nullptr);
        SetMessageBoxHook(nullptr);
    });

    // Unlike getDefaultWebBrowser, which throws, this function shows the error in a message box
    // and returns false, so it can serve directly as the link hook.
    EXPECT_FALSE(ShowInDefaultWebBrowser(cNastyURL));
    // An ASSERT, because the next line reads shown[0], which does not exist in an empty list.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("No web browser is set up to open web pages")));

    Recorder("recorder", "argv");
    WriteEntry("data/applications/firefox.desktop", Path("bin/recorder") + " %u");
    Write("config/mimeapps.list", "[Default Applications]\nx-scheme-handler/https=firefox.desktop\n");
    EXPECT_TRUE(ShowInDefaultWebBrowser(cNastyURL));
    EXPECT_EQ(Recorded("argv"), QStringList({cNastyURL}));
    // Without this, Recorded would find the first URL's file and return before the second start
    // had written anything.
    QFile::remove(Path("argv"));
    // The "&", ";" and the encoded quote have to arrive as they are: "%22" must be neither decoded
    // nor encoded a second time.
    const QString link = QStringLiteral("https://example.org/a?b=1&c=%22;id");
    EXPECT_TRUE(OpenTaskDialogLink(link));
    EXPECT_EQ(Recorded("argv"), QStringList({link}));
    // Still the one message from the failed attempt: opening a link successfully shows none.
    EXPECT_EQ(shown.size(), 1);
}

} // namespace WebBrowsersTests
