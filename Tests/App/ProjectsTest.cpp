// Projects: saving the current one under a name, the question for a new one,
// closing, and the second process that opens another project.
#include "App/Command_xT.h"
#include "Collections/Hooks_y.h"
#include "IO/PathSyntax_y.h"
#include "System/CommandPromptBuilder_y.h"
#include "System/Settings_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/FileDialogs_y.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <deque>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Runs the project commands inside the test process, with hooks in place of the boxes and dialogs.
// Settings() is shared by the whole process, so a test must not leave a project open for the next
// one.
class Projects : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_Dir.isValid());
        // Records the question and takes the next prepared answer. With none left it answers
        // Cancel, so a question the test did not expect still shows up in Asked. The hook holds
        // this fixture's pointer and must be cleared in TearDown.
        SetMessageBoxHook([this](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
            Asked << Text;
            if (Answers.empty())
                return idCancel;
            const int answer = Answers.front();
            Answers.pop_front();
            return answer;
        });
    }
    void TearDown() override {
        // Done while the hooks are still set, so that a box raised by the closing would not wait
        // for a user.
        if (_Files->CanCloseProject())
            _Files->CloseProject();
        SetDialogAnswerHook(nullptr);
        SetMessageBoxHook(nullptr);
    }

    QTemporaryDir _Dir;
    Ref<TxFiles> _Files = New<TxFiles>();
    QStringList Asked;
    std::deque<int> Answers;
};

TEST_F(Projects, ANameWithoutExtensionGetsTheProjectsUnlessAllFilesIsChosen) {
    const struct {
        int32_t FilterIndex;
        const char *Typed, *Written;
        bool Saved;
    } rows[] = {{1, "one", "one.tnprj", true}, {2, "two", "two", false}, {1, "three.tnprj", "three.tnprj", true}};
    // With filter 1, "one" is written as "one.tnprj". With filter 2, all files, "two" stays
    // without extension and is refused, so no file appears and no project opens. A name that
    // already has the extension does not get it twice.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Typed);
        const QString typed = _Dir.filePath(QString::fromLatin1(row.Typed));
        QString title;
        SetDialogAnswerHook([&](QObject &Dialog) {
            auto *dialog = qobject_cast<TSaveFileDialog *>(&Dialog);
            if (!dialog)
                return 0;
            title = dialog->getTitle();
            dialog->setFileName(typed);
            dialog->setFilterIndex(row.FilterIndex);
            return 1;
        });
        Asked.clear();
        EXPECT_EQ(_Files->SaveProjectAs(), row.Saved);
        EXPECT_EQ(title, QStringLiteral("Save Project As"));
        EXPECT_EQ(QFile::exists(_Dir.filePath(QString::fromLatin1(row.Written))), row.Saved);
        // A refused name is said once; the dialog is not shown again.
        EXPECT_EQ(Asked.size(), row.Saved ? 0 : 1);
        EXPECT_EQ(Settings()->getProjectType() == TyProjectType::ptProject, row.Saved);
        // The next row has to start without an open project; a refused name never opened one.
        if (row.Saved) {
            EXPECT_TRUE(_Files->CloseProject());
        }
        EXPECT_FALSE(_Files->CanCloseProject());
    }
}

TEST_F(Projects, OnlyANewProjectIsAskedAboutBeforeClosing) {
    EXPECT_FALSE(_Files->CanCloseProject());
    // True means that the caller may go on, which holds without a question when no project is
    // open.
    EXPECT_TRUE(_Files->SaveProjectIfUntitled());
    EXPECT_TRUE(Asked.isEmpty());

    ASSERT_TRUE(Settings()->NewProject());
    EXPECT_TRUE(_Files->CanCloseProject());
    const struct {
        int Answer;
        bool Result;
    } rows[] = {{idCancel, false}, {idNo, true}, {0, true}};
    // Only Cancel stops the caller. No, and a box that ends without an answer (0), both let it go
    // on, and the project stays open and untitled in all these cases.
    for (const auto &row : rows) {
        Answers = {row.Answer};
        EXPECT_EQ(_Files->SaveProjectIfUntitled(), row.Result) << row.Answer;
        EXPECT_EQ(Asked.back(), QStringLiteral("Do you want to save the new project?"));
    }
    EXPECT_EQ(Asked.size(), 3);
    EXPECT_EQ(Settings()->getProjectType(), TyProjectType::ptProjectUntitled);
    EXPECT_TRUE(_Files->CloseProject());
    EXPECT_EQ(Settings()->getProjectType(), TyProjectType::ptProjectNil);
}

// Returns the content only once it ends with the script's last line, so a half-written file is
// never handed back. After ten seconds it gives empty bytes, which the test's line count then
// reports.
QByteArray WaitForFile(const QString &Path) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        QFile in(Path);
        if (in.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = in.readAll();
            if (bytes.endsWith("end\n"))
                return bytes;
        }
        QThread::msleep(20);
    }
    return {};
}

TEST_F(Projects, TheSecondProcessInheritsNoDescriptorAndGetsTheProjectAsOneArgument) {
    // A descriptor without close-on-exec, as a careless library leaves one.
    const QString leaked = _Dir.filePath(QStringLiteral("leaked"));
    const int fd = ::open(QFile::encodeName(leaked).constData(), O_CREAT | O_WRONLY, 0600);
    // Numbers 0 to 2 are the standard streams, which the child has in any case and which would
    // prove nothing.
    ASSERT_GE(fd, 3);
    const QString out = _Dir.filePath(QStringLiteral("out"));
    // Stands in for the program: writes its arguments, one a line, then
    // whether the descriptor reached it.
    const QString script = _Dir.filePath(QStringLiteral("second"));
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // $$ is the shell's own process number, so its /proc entry for the descriptor exists only
        // if the descriptor was inherited. "end" is written last, as WaitForFile needs it.
        file.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"arg $a\"; done > '%1'\n"
                                  "if [ -e /proc/$$/fd/%2 ]; then echo inherited; else echo closed; fi >> '%1'\n"
                                  "echo end >> '%1'\n")
                       .arg(out)
                       .arg(fd)
                       .toUtf8());
        // Linux refuses to execute a file that is still open for writing, so it is closed before
        // the start.
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    ASSERT_TRUE(QDir(_Dir.path()).mkdir(QStringLiteral("My Projects")));
    const Ref<IyURL> project = New<CyURL>(
        CyPathSyntax::ToURLSyntax(_Dir.filePath(QStringLiteral("My Projects/p.tnprj"))));
    const Ref<IyCommandPromptBuilder> builder = TxFiles::SecondProcessCommandPrompt(project);
    // Puts the script in the program's place and keeps the -project argument already built.
    builder->AddModuleFileName(script);
    StartCommandPromptProcess(builder);
    const QByteArray written = WaitForFile(out);
    ::close(fd);
    const QList<QByteArray> lines = written.split('\n');
    ASSERT_GE(lines.size(), 3) << written.toStdString();
    // Had the argument been split, a second "arg" line would follow and push "closed" out of the
    // next place.
    EXPECT_EQ(lines[0], "arg -project:" + project->getToStr().toUtf8()) << written.toStdString();
    EXPECT_TRUE(project->getToStr().contains(QStringLiteral("My%20Projects")));
    EXPECT_EQ(lines[1], "closed") << written.toStdString();
}

} // namespace
