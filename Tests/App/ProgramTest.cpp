// The program as a user starts it: the real executable as a child process on
// the offscreen platform, with its own per-user, configuration and runtime
// folders. Warning boxes come out on stderr there; TARNWICK_TEST_CLOSE closes
// the main window through its usual path.
#include "App/Command_xT.h"
#include "System/DDEServer_y.h"

#include "Support/ProgramFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {

// Gives the bytes the program writes to Active.txt: for each UTF-16 code unit the low byte, then
// the high byte, with no byte order mark. "B" (U+0042) becomes 42 00.
QByteArray UTF16LE(const QString &Text) {
    QByteArray r;
    for (QChar c : Text) {
        r += char(c.unicode() & 0xFF);
        r += char(c.unicode() >> 8);
    }
    return r;
}

QString FileURL(const QString &Path) {
    return QStringLiteral("file://") + QString(Path).replace(u' ', QStringLiteral("%20"));
}

// Working copies as a user's editor might leave them: valid, but with LF
// line ends and blanks, so that a save by the program (CR LF, tabs) shows.
const QByteArray cPreferences = R"(<?xml version="1.0" encoding="UTF-8"?>
<preferences xmlns="http://tarnwick.example/settings/Preferences" version="1">
  <general>
    <reopen_files>true</reopen_files>
    <update><check>true</check></update>
  </general>
  <editor><text_wrap>true</text_wrap></editor>
</preferences>
)";
const QByteArray cWindows = R"(<?xml version="1.0" encoding="UTF-8"?>
<workspace xmlns="http://tarnwick.example/settings/Windows" version="1">
  <windows/>
</workspace>
)";

// Tells a rewritten file from a seeded one by its line ends, so it means something only for a file
// that was first written from one of the LF-only texts above.
bool SavedByProgram(const QString &Path) { return ReadBytes(Path).contains("\r\n"); }

// GoogleTest builds a new fixture for each test, so no settings or active project pass from one
// test to another. Runs within one test share _Home, and several tests rely on that: a later run
// reads what an earlier one recorded.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a missing executable gives
        // this one message instead of a row of timeouts.
        ASSERT_TRUE(QFileInfo(cProgram).isExecutable()) << "build the program first: " << cProgram.toStdString();
        ASSERT_TRUE(_Home.isValid());
        QDir().mkpath(Path(QStringLiteral("work")));
    }

    QString Path(const QString &Relative) const { return _Home.Path(Relative); }
    QString UserPath(const QString &Relative) const { return _Home.UserPath(Relative); }
    QString ActiveTxt() const { return UserPath(QStringLiteral("Projects/Active.txt")); }

    // The default "stdin" leaves the program running until the test calls Send("close"). Use it
    // when a test must act while the program is up, and wait for the "Tarnwick running " line
    // first.
    std::unique_ptr<TyProgramRun> Start(const QStringList &Arguments, const QString &Close = QStringLiteral("stdin")) {
        return std::make_unique<TyProgramRun>(_Home.Environment(Close), Arguments);
    }

    // Runs the program to its end, closing it as soon as its loop runs.
    QString RunToEnd(const QStringList &Arguments) {
        TyProgramRun program(_Home.Environment(QStringLiteral("0")), Arguments);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and so cannot
        // stand in a function that returns a QString.
        EXPECT_TRUE(program.WaitExit()) << program.Stderr().toStdString();
        return program.Stderr();
    }

    TyProgramHome _Home;
};

TEST_F(ProgramTest, RefusedCommandLinesShowOneWarningAndStopAtOnce) {
    const QString usage = QStringLiteral(
        "Tarnwick  [options]  file-1 .. file-N  folder-1 .. folder-N\r\noptions:\r\n  -new-project\r\n"
        "  -project:{path or url}\r\n  -#:{number of tasks}");
    const struct {
        QStringList Arguments;
        QString Expected;
    } cases[] = {
        {{QStringLiteral("-help")}, usage},
        {{QStringLiteral("-#:4"), QStringLiteral("-help")}, usage},
        // The error test comes first.
        {{QStringLiteral("-help"), QStringLiteral("-bogus")},
         QStringLiteral("Cannot start Tarnwick.\r\nOption is invalid: -bogus.\r\nTarnwick -help for help.")},
        {{QStringLiteral("-help:x")},
         QStringLiteral("Cannot start Tarnwick.\r\nOption value is invalid: -help:x.\r\nTarnwick -help for help.")},
        {{QStringLiteral("-#:0"), QStringLiteral("-Help")},
         QStringLiteral("Cannot start Tarnwick.\r\nOption value is invalid: -#:0.\r\nOption is invalid: -Help.\r\n"
                        "Tarnwick -help for help.")},
    };
    // The rows share one home folder, so the single check for Active.txt after the loop covers all
    // the starts. In the last row both errors are gathered in one box in the order of the
    // arguments, and "-Help" is refused because option names are case-sensitive.
    for (const auto &c : cases) {
        TyProgramRun program(_Home.Environment(QStringLiteral("0")), c.Arguments);
        ASSERT_TRUE(program.WaitExit()) << c.Arguments.join(u' ').toStdString();
        const QString err = program.Stderr();
        EXPECT_TRUE(err.contains(c.Expected)) << err.toStdString();
        EXPECT_FALSE(err.contains(QStringLiteral("Tarnwick running"))) << err.toStdString();
        // Counts boxes by their title, which stands on a line of its own ended by a bare LF. The
        // texts cannot add to the count: they have "Tarnwick" followed by a blank or by ".\r\n",
        // never directly by LF.
        EXPECT_EQ(err.count(QStringLiteral("Tarnwick\n")), 1) << "one box: " << err.toStdString();
    }
    // Nothing was saved or recorded.
    EXPECT_FALSE(QFileInfo::exists(ActiveTxt()));
}

TEST_F(ProgramTest, ProjectThatCannotBeOpenedStopsTheStart) {
    const QString missing = Path(QStringLiteral("work/Missing.tnprj"));
    // Without -new-project the option names a project that must already exist, and this file is
    // never created. Unlike a recorded project that has gone, which only brings a warning, a
    // project asked for on the command line ends the start.
    const QString err = RunToEnd({QStringLiteral("-project:") + missing});
    EXPECT_TRUE(err.contains(QStringLiteral("Cannot start Tarnwick.\r\nCannot open project: "))) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("Tarnwick running")));
    EXPECT_FALSE(QFileInfo::exists(ActiveTxt()));
}

TEST_F(ProgramTest, OrderlyShutDownSavesTheSettingsAndTheActiveProject) {
    // Seeded before the run with LF line ends, so that a CR LF found afterwards can only come from
    // a save.
    WriteBytes(UserPath(QStringLiteral("Settings/Preferences.xml")), cPreferences);
    const QString err = RunToEnd({});
    EXPECT_TRUE(err.contains(QStringLiteral("Tarnwick exiting, last of application: yes, last of project: yes")))
        << err.toStdString();
    EXPECT_TRUE(SavedByProgram(UserPath(QStringLiteral("Settings/Preferences.xml"))));
    // The save changes the layout of the file, but the value read at the start has to survive it.
    EXPECT_TRUE(
        ReadBytes(UserPath(QStringLiteral("Settings/Preferences.xml"))).contains("<text_wrap>true</text_wrap>"));
    // No project: an empty active list.
    EXPECT_EQ(ReadBytes(ActiveTxt()), QByteArray());
}

// The runs build on one another through Active.txt: the first records the project, the next
// reopens it from there, the untitled one must not disturb the entry, and the last finds the entry
// pointing at a deleted file. Their order cannot be changed.
TEST_F(ProgramTest, NewProjectIsCreatedRecordedAndReopenedNextTime) {
    const QString project = Path(QStringLiteral("work/My Books/Books.tnprj"));
    // The blank in "My Books" is deliberate: the command line takes the plain path, while stderr
    // and Active.txt must show "My%20Books". The folder is made here, so the run has only the
    // project file to create.
    QDir().mkpath(QFileInfo(project).absolutePath());
    const QString url = FileURL(project);

    QString err = RunToEnd({QStringLiteral("-new-project"), QStringLiteral("-project:") + project});
    EXPECT_TRUE(err.contains(QStringLiteral("Tarnwick running ") + url)) << err.toStdString();
    EXPECT_TRUE(QFileInfo(project).isFile());
    EXPECT_EQ(ReadBytes(ActiveTxt()), UTF16LE(url + QStringLiteral("\r\n")));

    // Without options the active project of the last run opens again.
    err = RunToEnd({});
    // No argument names the project here, so its URL can only have come from the list the first
    // run left.
    EXPECT_TRUE(err.contains(QStringLiteral("Tarnwick running ") + url)) << err.toStdString();
    EXPECT_EQ(ReadBytes(ActiveTxt()), UTF16LE(url + QStringLiteral("\r\n")));

    // An untitled project leaves the active project as it was.
    err = RunToEnd({QStringLiteral("-new-project")});
    // The question appears although nobody can answer it, and the run still ends. This process was
    // the last of its project, yet it must neither add its untitled project to the list nor empty
    // the list.
    EXPECT_TRUE(err.contains(QStringLiteral("Do you want to save the new project?"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("last of project: yes"))) << err.toStdString();
    EXPECT_EQ(ReadBytes(ActiveTxt()), UTF16LE(url + QStringLiteral("\r\n")));

    // A recorded project that is gone is reported, and the start goes on.
    QFile::remove(project);
    err = RunToEnd({});
    EXPECT_TRUE(err.contains(QStringLiteral("Cannot open project: "))) << err.toStdString();
    // The start falls back to an untitled project in the program's own data folder. The "%2022" is
    // the folder name "Tarnwick 22" with its blank escaped as %20; it is written out here because
    // Path() is not passed through FileURL().
    EXPECT_TRUE(err.contains(QStringLiteral("Tarnwick running file://") + Path(QStringLiteral("data/Tarnwick%2022/"))))
        << err.toStdString();
}

TEST_F(ProgramTest, OnlyTheLastProcessOfAProjectSaves) {
    const QString project = Path(QStringLiteral("work/Books.tnprj"));
    // An empty file is enough for a project to open. Its window settings are not in it but in the
    // folder "Books.Tarnwick Project" beside it.
    WriteBytes(project, QByteArray());
    const QString projectWindows = Path(QStringLiteral("work/Books.Tarnwick Project/Windows.xml"));
    const QString userPreferences = UserPath(QStringLiteral("Settings/Preferences.xml"));
    WriteBytes(projectWindows, cWindows);
    WriteBytes(userPreferences, cPreferences);

    const auto first = Start({QStringLiteral("-project:") + project});
    // Waiting for this line before going on makes sure that both processes are up before either is
    // closed. Otherwise the first could end as the last one, and the "no, no" below would depend
    // on timing.
    ASSERT_FALSE(first->WaitForLine(QStringLiteral("Tarnwick running ")).isEmpty()) << first->Stderr().toStdString();
    const auto second = Start({QStringLiteral("-project:") + project});
    ASSERT_FALSE(second->WaitForLine(QStringLiteral("Tarnwick running ")).isEmpty()) << second->Stderr().toStdString();

    first->Send("close");
    ASSERT_TRUE(first->WaitExit());
    EXPECT_TRUE(first->Stderr().contains(QStringLiteral("last of application: no, last of project: no")));
    // Compared byte for byte, not just by line ends: a process that is not the last must leave
    // both files exactly as they were seeded.
    EXPECT_EQ(ReadBytes(projectWindows), cWindows);
    EXPECT_EQ(ReadBytes(userPreferences), cPreferences);
    // The name has to be searched for in the encoding of the file. A plain "Books" could never
    // match, since in UTF-16 a zero byte follows each of its letters, and the check would pass
    // whatever the file held.
    EXPECT_FALSE(ReadBytes(ActiveTxt()).contains(UTF16LE(QStringLiteral("Books"))));

    second->Send("close");
    ASSERT_TRUE(second->WaitExit());
    EXPECT_TRUE(second->Stderr().contains(QStringLiteral("last of application: yes, last of project: yes")));
    EXPECT_TRUE(SavedByProgram(projectWindows));
    EXPECT_TRUE(SavedByProgram(userPreferences));
    // Now the last process of the project has ended, and the list holds that project alone.
    EXPECT_EQ(ReadBytes(ActiveTxt()), UTF16LE(FileURL(project) + QStringLiteral("\r\n")));
}

TEST_F(ProgramTest, LastOfAProjectButNotOfTheApplicationSavesOnlyTheProject) {
    const QString project = Path(QStringLiteral("work/Books.tnprj"));
    WriteBytes(project, QByteArray());
    const QString projectWindows = Path(QStringLiteral("work/Books.Tarnwick Project/Windows.xml"));
    const QString userPreferences = UserPath(QStringLiteral("Settings/Preferences.xml"));
    WriteBytes(projectWindows, cWindows);
    WriteBytes(userPreferences, cPreferences);

    const auto withProject = Start({QStringLiteral("-project:") + project});
    ASSERT_FALSE(withProject->WaitForLine(QStringLiteral("Tarnwick running ")).isEmpty())
        << withProject->Stderr().toStdString();
    // Keeps the application alive without sharing the project, so that closing the other process
    // makes it the last of Books but not the last of the application.
    const auto untitled = Start({QStringLiteral("-new-project")});
    ASSERT_FALSE(untitled->WaitForLine(QStringLiteral("Tarnwick running ")).isEmpty())
        << untitled->Stderr().toStdString();

    withProject->Send("close");
    ASSERT_TRUE(withProject->WaitExit());
    EXPECT_TRUE(withProject->Stderr().contains(QStringLiteral("last of application: no, last of project: yes")));
    EXPECT_TRUE(SavedByProgram(projectWindows));
    // The user's preferences belong to the application as a whole and wait for its last process,
    // while the project's windows and the active list are already written when the project's last
    // process ends.
    EXPECT_EQ(ReadBytes(userPreferences), cPreferences);
    EXPECT_EQ(ReadBytes(ActiveTxt()), UTF16LE(FileURL(project) + QStringLiteral("\r\n")));

    untitled->Send("close");
    ASSERT_TRUE(untitled->WaitExit());
}

TEST_F(ProgramTest, FilesOnTheCommandLineReachTheMainWindow) {
    const QString present = Path(QStringLiteral("work/present.xml"));
    const QString missing = Path(QStringLiteral("work/missing.xml"));
    // Only this one is written; the other path is never created, which is what brings the warning.
    WriteBytes(present, "<a/>");
    const QString err = RunToEnd({present, missing});
    // One warning, naming the missing file and why; the present one opens.
    EXPECT_EQ(err.count(QStringLiteral("Cannot open the file.")), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(missing) && err.contains(QStringLiteral("No such file or directory.")))
        << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("Tarnwick documents ") + FileURL(present))) << err.toStdString();
}

// A name that is not UTF-8 (Latin-1 "caf\xE9.xml") keeps its bytes from the
// argument vector to the file: it opens and reaches the main window as the
// URL of that byte. The shell makes the byte; QProcess would pass UTF-8.
TEST_F(ProgramTest, NameThatIsNotUTF8OpensAndReachesTheMainWindow) {
    const QString folder = Path(QStringLiteral("work"));
    // Put together as bytes, since a QString cannot carry a lone E9 byte through the UTF-8 file
    // name encoding. The hex escape ends at the dot, which is no hex digit.
    const QByteArray name = QFile::encodeName(folder) + "/caf\xE9.xml";
    {
        QFile file;
        // fopen takes the bytes of the name as they are, where QFile would encode a QString.
        // AutoCloseHandle lets the QFile close the stream at the end of the block, so the content
        // is on disk before the program starts.
        ASSERT_TRUE(file.open(::fopen(name.constData(), "wb"), QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        file.write("<caf/>");
    }
    // With sh -c the first argument after the script is $0, here the program, and the next is $1,
    // the folder. printf turns octal 351 (3*64 + 5*8 + 1 = 233) into the byte E9. exec replaces
    // the shell, so the process being waited for is the program itself.
    const QString script = QStringLiteral("exec \"$0\" \"$(printf '%s/caf\\351.xml' \"$1\")\"");
    TyProgramRun program(_Home.Environment(QStringLiteral("0")), {QStringLiteral("-c"), script, cProgram, folder},
                         QString(), QStringLiteral("/bin/sh"));
    ASSERT_TRUE(program.WaitExit()) << program.Stderr().toStdString();
    const QString err = program.Stderr();
    EXPECT_FALSE(err.contains(QStringLiteral("Cannot open"))) << err.toStdString();
    // A single %E9 shows that the byte came through unchanged; had the name been converted to
    // UTF-8, it would read %C3%A9. The line end after it shows that no other document is in the
    // list.
    EXPECT_TRUE(err.contains(QStringLiteral("Tarnwick documents ") + FileURL(folder) + QStringLiteral("/caf%E9.xml\n")))
        << err.toStdString();
    ::unlink(name.constData());
}

// Qt's own options are Qt's: the program reads what QApplication leaves, so a
// start with "-platform offscreen" and a file shows that file in the main
// window; a name relative to the working folder arrives the same way.
TEST_F(ProgramTest, QtOptionsAreLeftToQtAndTheFileReachesTheMainWindow) {
    const QString document = Path(QStringLiteral("work/My Books/book.xml"));
    WriteBytes(document, "<book/>");
    QProcessEnvironment environment = _Home.Environment(QStringLiteral("stdin"));
    // Without the variable, the -platform argument alone has to select the offscreen platform, so
    // the start depends on Qt having read it.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    TyProgramRun absolute(environment, {QStringLiteral("-platform"), QStringLiteral("offscreen"), document});
    ASSERT_FALSE(absolute.WaitForLine(QStringLiteral("Tarnwick running ")).isEmpty())
        << absolute.Stderr().toStdString();
    absolute.Send("close");
    ASSERT_TRUE(absolute.WaitExit()) << absolute.Stderr().toStdString();
    EXPECT_FALSE(absolute.Stderr().contains(QStringLiteral("Cannot start Tarnwick.")))
        << absolute.Stderr().toStdString();
    // The line end right behind the URL proves that the document is alone in the list: neither
    // "-platform" nor "offscreen" was taken for a file.
    EXPECT_TRUE(absolute.Stderr().contains(QStringLiteral("Tarnwick documents ") + FileURL(document) + u'\n'))
        << absolute.Stderr().toStdString();

    const QString project = Path(QStringLiteral("work/proj/Rel.tnprj"));
    QDir().mkpath(QFileInfo(project).absolutePath());
    TyProgramRun relative(environment,
                          {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-new-project"),
                           QStringLiteral("-project:proj/Rel.tnprj"), QStringLiteral("My Books/book.xml")},
                          Path(QStringLiteral("work")));
    const QString running = relative.WaitForLine(QStringLiteral("Tarnwick running "));
    // The whole line is compared: "proj/Rel.tnprj" must have been resolved against the working
    // folder given above and arrive as an absolute URL.
    EXPECT_EQ(running, QStringLiteral("Tarnwick running ") + FileURL(project)) << relative.Stderr().toStdString();
    relative.Send("close");
    ASSERT_TRUE(relative.WaitExit()) << relative.Stderr().toStdString();
    EXPECT_TRUE(QFileInfo(project).isFile());
    EXPECT_TRUE(relative.Stderr().contains(QStringLiteral("Tarnwick documents ") + FileURL(document) + u'\n'))
        << relative.Stderr().toStdString();
}

// The desktop hands a document to the running program: it goes the same way
// as the command line's documents.
TEST_F(ProgramTest, DocumentsFromTheDesktopReachTheMainWindow) {
    const auto program = Start({});
    ASSERT_FALSE(program->WaitForLine(QStringLiteral("Tarnwick running ")).isEmpty())
        << program->Stderr().toStdString();
    // Never created. The warning that names it is the proof that the handed document went through
    // the normal opening.
    const QString missing = Path(QStringLiteral("work/handed.xml"));

    QLocalSocket socket;
    // The running program listens in its runtime folder, so this can be connected to only after
    // the "Tarnwick running " line.
    socket.connectToServer(Path(QStringLiteral("run/Tarnwick 22/Tarnwick")));
    ASSERT_TRUE(socket.waitForConnected(5000));
    TyDDEMessage execute;
    execute.Message = WM_DDE_EXECUTE;
    execute.Command = QStringLiteral("[Open(\"") + missing + QStringLiteral("\")]");
    socket.write(EncodeDDEMessage(execute));
    ASSERT_TRUE(socket.waitForBytesWritten(5000));
    QByteArray buffer;
    TyDDEMessage reply;
    QElapsedTimer timer;
    timer.start();
    // A socket may deliver the reply in pieces, so bytes are collected until a whole message
    // decodes, which the result 1 reports. The short wait keeps the time limit effective when
    // nothing arrives.
    while (DecodeDDEMessage(buffer, reply) != 1 && timer.elapsed() < cTimeoutMs) {
        socket.waitForReadyRead(100);
        buffer += socket.readAll();
    }
    EXPECT_EQ(reply.Message, WM_DDE_ACK);

    program->Send("close");
    ASSERT_TRUE(program->WaitExit());
    EXPECT_TRUE(program->Stderr().contains(missing) &&
                program->Stderr().contains(QStringLiteral("Cannot open the file.")))
        << program->Stderr().toStdString();
}

// A second start with documents only hands them to the running program and
// ends; one with an option starts a process of its own.
TEST_F(ProgramTest, SecondStartWithDocumentsHandsThemToTheRunningProgram) {
    const QString first = Path(QStringLiteral("work/first.xml"));
    // The blank in the name matters: the list of documents is separated by blanks, and only the
    // %20 keeps this one a single entry.
    const QString second = Path(QStringLiteral("work/second one.xml"));
    WriteBytes(first, "<a/>");
    WriteBytes(second, "<b/>");
    const auto running = Start({first});
    ASSERT_FALSE(running->WaitForLine(QStringLiteral("Tarnwick running ")).isEmpty())
        << running->Stderr().toStdString();

    const auto handing = Start({second});
    // Nothing tells this process to close, although it was started in the "stdin" mode. It has to
    // end by itself once the document is handed over.
    ASSERT_TRUE(handing->WaitExit()) << handing->Stderr().toStdString();
    EXPECT_TRUE(handing->Stderr().contains(QStringLiteral("Tarnwick handed over 1")))
        << handing->Stderr().toStdString();
    EXPECT_FALSE(handing->Stderr().contains(QStringLiteral("Tarnwick running ")));

    const auto ownProcess = Start({QStringLiteral("-new-project"), second});
    EXPECT_FALSE(ownProcess->WaitForLine(QStringLiteral("Tarnwick running ")).isEmpty())
        << ownProcess->Stderr().toStdString();
    ownProcess->Send("close");
    EXPECT_TRUE(ownProcess->WaitExit());

    running->Send("close");
    ASSERT_TRUE(running->WaitExit());
    const QString documents = running->Stderr();
    // Both documents stand in one list of the first process, its own before the handed one.
    EXPECT_TRUE(documents.contains(QStringLiteral("Tarnwick documents ") + FileURL(first) + u' ' + FileURL(second)))
        << documents.toStdString();
}

// A new or another project opens in a second process; the running one keeps
// its own.
TEST_F(ProgramTest, OpenProjectStartsASecondProcess) {
    const QString project = Path(QStringLiteral("work/My Books/Books.tnprj"));
    WriteBytes(project, QByteArray());
    const Ref<IyURL> url = New<CyURL>(FileURL(project));

    // The program's path is quoted because it may hold blanks. The URL needs no quotes, as its
    // blanks are already %20.
    EXPECT_EQ(TxFiles::SecondProcessCommandPrompt(url)->getCommandPrompt(),
              u'"' + cProgram + QStringLiteral("\" -project:") + FileURL(project));
    // A null URL stands for a new project, not for an error.
    EXPECT_EQ(TxFiles::SecondProcessCommandPrompt(nullptr)->getCommandPrompt(),
              u'"' + cProgram + QStringLiteral("\" -new-project"));

    // The second process inherits this environment.
    std::vector<std::pair<QByteArray, QByteArray>> saved;
    for (const char *name :
         {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "TARNWICK_TEST_CLOSE"}) {
        // qgetenv gives a null array for a variable that is not set and an empty one for a
        // variable set to nothing. The restoring loop relies on that difference to choose between
        // unsetting and setting.
        saved.emplace_back(name, qgetenv(name));
        // The test has no handle on the second process and cannot send it "close", so the value
        // "0" makes it close by itself. The other variables lead it into this test's folders
        // instead of the user's own. Wrapping the literal in a QByteArray compares the text and
        // not the pointers.
        qputenv(name, name == QByteArray("TARNWICK_TEST_CLOSE")
                          ? QByteArray("0")
                          : _Home.Environment().value(QLatin1String(name)).toLocal8Bit());
    }
    const Ref<IxFiles> files = New<TxFiles>();
    EXPECT_TRUE(files->OpenProject(url));
    for (const auto &[name, value] : saved)
        value.isNull() ? qunsetenv(name.constData()) : qputenv(name.constData(), value);

    // It records the project as active when it ends.
    const QByteArray expected = UTF16LE(FileURL(project) + QStringLiteral("\r\n"));
    QElapsedTimer timer;
    timer.start();
    // With no handle to wait on, the recorded list is the sign that the process has ended its
    // work. Comparing the full content keeps a half-written file from being taken for the result.
    while (ReadBytes(ActiveTxt()) != expected && timer.elapsed() < cTimeoutMs)
        QThread::msleep(50);
    EXPECT_EQ(ReadBytes(ActiveTxt()), expected);
}

} // namespace
