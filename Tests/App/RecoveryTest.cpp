// Unsaved documents kept across an end the user did not choose: the copy a
// signal or a crash leaves (owner-only, with the text and the document's URL), the offer
// at the next start, and what restoring and discarding do.
#include "App/Command_xT.h"
#include "App/File_xT.h"
#include "App/Recovery_y.h"
#include "ToolWindows/EditorGroups_y.h"
#include "ToolWindows/EditorToolWindow_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/FiletypeTextHooks_y.h"

#include "Collections/Hooks_y.h"
#include "IO/Encoding_y.h"
#include "Text/MarkupDocumentFiletype_y.h"

#include "Support/FileSizeLimit.h"
#include "Support/ProgramFiles.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <csignal>
#include <sys/stat.h>

namespace {

mode_t Mode(const QString &Path) {
    struct stat st {};
    return ::stat(QFile::encodeName(Path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

TEST(Recovery, ASignalKeepsTheUnsavedTextAndTheNextStartOffersIt) {
    ASSERT_TRUE(QFileInfo(cProgram).isExecutable()) << "build the program first: " << cProgram.toStdString();
    // SIGSEGV stands for a crash: its report keeps the copy too.
    for (const int signal : {SIGTERM, SIGHUP, SIGSEGV}) {
        SCOPED_TRACE(signal);
        const TyProgramHome home;
        const QString document = home.Path(QStringLiteral("work/doc.xml"));
        WriteBytes(document, "<a/>\n");
        const QString url = QStringLiteral("file://") + document;
        const QString folder = home.UserPath(QStringLiteral("Recovery"));
        {
            TyProgramRun run(home.Environment(QStringLiteral("stdin")), {document});
            ASSERT_TRUE(run.WaitFor(QStringLiteral("Tarnwick running"))) << run.Stderr().toStdString();
            // The document opens just after the loop starts: type once it is there.
            for (int i = 0; i < 50; ++i) {
                run.Send("type hello");
                ASSERT_TRUE(run.WaitFor(QStringLiteral("Tarnwick typed"))) << run.Stderr().toStdString();
                if (run.WaitFor(QStringLiteral("Tarnwick typed yes")))
                    break;
                QThread::msleep(100);
            }
            ASSERT_TRUE(run.WaitFor(QStringLiteral("Tarnwick typed yes"))) << run.Stderr().toStdString();
            ASSERT_EQ(::kill(pid_t(run.Pid()), signal), 0);
            // A crash is no normal end: its status tells a supervisor so.
            ASSERT_TRUE(run.WaitExit(signal == SIGSEGV ? cFatalStopExitCode : 0)) << run.Stderr().toStdString();
            // The shut-down keeps its order after the copy; a crash ends at once.
            if (signal != SIGSEGV) {
                EXPECT_TRUE(run.WaitFor(QStringLiteral("Tarnwick exiting, last of application: yes")))
                    << run.Stderr().toStdString();
            }
        }
        EXPECT_EQ(ReadBytes(document), "<a/>\n");
        const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
        ASSERT_EQ(files.size(), 2) << files.join(u' ').toStdString();
        ASSERT_TRUE(files[0].endsWith(QStringLiteral(".info")) && files[1].endsWith(QStringLiteral(".txt")));
        for (const QString &file : files)
            EXPECT_EQ(Mode(folder + u'/' + file), mode_t(0600)) << file.toStdString();
        EXPECT_EQ(ReadBytes(folder + u'/' + files[1]), "hello<a/>\n");
        const QByteArray info = ReadBytes(folder + u'/' + files[0]);
        EXPECT_TRUE(info.contains("URL=" + url.toUtf8() + '\n')) << info.toStdString();
        EXPECT_TRUE(info.contains("Encoding=UTF-8\n")) << info.toStdString();

        // The next start asks; nobody answers here, so the copy stays.
        TyProgramRun again(home.Environment(QStringLiteral("stdin")), {});
        ASSERT_TRUE(again.WaitFor(QStringLiteral("Tarnwick running"))) << again.Stderr().toStdString();
        EXPECT_TRUE(again.WaitFor(QStringLiteral("Do you wish to restore it?"))) << again.Stderr().toStdString();
        EXPECT_TRUE(again.WaitFor(document)) << again.Stderr().toStdString();
        again.Send("close");
        ASSERT_TRUE(again.WaitExit()) << again.Stderr().toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
    }
}

// In the running program: the copy written from an edited document, then the
// offer answered Yes, No or not at all.
class RecoveryOffer : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFiletypeTextHooks();
        SetFiles(_Files);
        SetEditorFileMaker([this](TPageW *Page) { return Ref<IxFile>(New<TxFile>(_Files.get(), Page)); });
        NewWindow();
        QDir(RecoveryFolder()).removeRecursively();
    }
    void TearDown() override {
        SetMessageBoxHook(nullptr);
        _Window.reset();
        SetEditorFileMaker(nullptr);
        SetFiles(nullptr);
        QDir(RecoveryFolder()).removeRecursively();
    }
    // One editor group, without documents.
    void NewWindow() {
        _Window.reset();
        _Window = std::make_unique<TyEditorToolWindow>();
        _Window->CreateWindowEvent();
        EditorGroups()->setActivePageControl(_Window->PageControlW);
    }
    TxEditor *EditorOf(const QString &URL) {
        Ref<IyInteger> where;
        return Files()->Find(URL, where) ? Files()->getFiles(where->getValue())->getEditor() : nullptr;
    }
    // An opened document with "x" typed at its start.
    TxEditor *OpenAndType(const QString &Path, const QByteArray &Bytes) {
        WriteBytes(Path, Bytes);
        QString error;
        const QString url = QStringLiteral("file://") + Path;
        EXPECT_TRUE(Files()->OpenURL(New<CyURL>(url), error, nullptr)) << error.toStdString();
        TxEditor *editor = EditorOf(url);
        if (!editor)
            return nullptr;
        // As X sends it: key, scan code 53, keysym "x", no modifier state.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, 53, 0x78, 0, QStringLiteral("x"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, 53, 0x78, 0, QStringLiteral("x"));
        QCoreApplication::sendEvent(editor, &press);
        QCoreApplication::sendEvent(editor, &release);
        return editor;
    }
    void Answer(int Button) {
        SetMessageBoxHook([this, Button](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
            _Asked << Text;
            return Button;
        });
    }
    QString Text(TxEditor *Editor) {
        const Ref<IxMarkupDocument> doc = Editor->getMarkupDocument();
        return doc->getText(doc->getBeginOfDocument(), doc->getEndOfDocument());
    }

    QTemporaryDir _Dir;
    Ref<TxFiles> _Files = New<TxFiles>();
    std::unique_ptr<TyEditorToolWindow> _Window;
    QStringList _Asked;
};

TEST_F(RecoveryOffer, RestoreOpensTheRecoveredTextModifiedUnderItsURL) {
    const QString path = _Dir.filePath(QStringLiteral("l.xml"));
    const QByteArray latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>caf\xE9</a>\n";
    TxEditor *edited = OpenAndType(path, latin1);
    ASSERT_NE(edited, nullptr);
    TxEditor *saved = OpenAndType(_Dir.filePath(QStringLiteral("saved.xml")), "<b/>");
    ASSERT_NE(saved, nullptr);
    // Saved documents leave no copy.
    QString error;
    ASSERT_TRUE(saved->getMarkupDocument()->Save(error)) << error.toStdString();
    const QString typed = Text(edited);
    ASSERT_TRUE(typed.startsWith(QStringLiteral("x<?xml")) && typed.contains(QStringLiteral("caf\u00E9")));
    const QString encoding = edited->getMarkupDocument()->getFiletype()->getEncoding()->getName();
    ASSERT_EQ(WriteRecoveryCopies(), 1);
    const std::vector<TyRecoveryCopy> copies = ReadRecoveryCopies(RecoveryFolder());
    ASSERT_EQ(copies.size(), 1u);
    for (const QString &ext : {QStringLiteral(".txt"), QStringLiteral(".info")})
        EXPECT_EQ(Mode(RecoveryFolder() + u'/' + copies[0].Name + ext), mode_t(0600));

    // The next run: no document is open yet.
    NewWindow();
    ASSERT_EQ(Files()->getCount(), 0);
    Answer(idYes);
    OfferRecoveredDocuments();
    ASSERT_EQ(_Asked.size(), 1);
    EXPECT_TRUE(_Asked[0].contains(path)) << _Asked[0].toStdString();
    ASSERT_EQ(Files()->getCount(), 1);
    TxEditor *editor = Files()->getFiles(1)->getEditor();
    EXPECT_EQ(editor->getURL()->getToStr(), QStringLiteral("file://") + path);
    EXPECT_TRUE(editor->getURLIsReal());
    EXPECT_TRUE(editor->getIsDirty());
    EXPECT_EQ(Text(editor), typed);
    EXPECT_EQ(editor->getNL(), QStringLiteral("\n"));
    EXPECT_EQ(editor->getMarkupDocument()->getFiletype()->getEncoding()->getName(), encoding);
    // The file is untouched; the copy is gone.
    EXPECT_EQ(ReadBytes(path), latin1);
    EXPECT_TRUE(ReadRecoveryCopies(RecoveryFolder()).empty());
}

// A document never saved, or one whose file is gone, has no file to open
// the copy over: Yes brings its text back as a new untitled document, and a
// file that happens to carry the untitled name is left alone.
TEST_F(RecoveryOffer, ACopyWithoutAFileComesBackAsANewUntitledDocument) {
    ASSERT_TRUE(Files()->LoadText(QStringLiteral("<u/>")));
    ASSERT_EQ(Files()->getCount(), 1);
    TxEditor *untitled = Files()->getFiles(1)->getEditor();
    // End, then "x", as X sends them.
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier, 115, 0xff57, 0, QString());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, 53, 0x78, 0, QStringLiteral("x"));
    QCoreApplication::sendEvent(untitled, &end);
    QCoreApplication::sendEvent(untitled, &press);
    ASSERT_TRUE(untitled->getIsDirty());
    ASSERT_EQ(WriteRecoveryCopies(), 1);
    std::vector<TyRecoveryCopy> copies = ReadRecoveryCopies(RecoveryFolder());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(copies[0].Untitled);
    const QString typed = copies[0].Text;
    ASSERT_EQ(typed, QStringLiteral("<u/>x"));
    // A file under the untitled name, which the copy must not land on.
    const QString named = QUrl(copies[0].URL).toLocalFile();
    const bool madeNamed = !QFile::exists(named) && QDir().mkpath(QFileInfo(named).path());
    if (madeNamed)
        WriteBytes(named, "<other/>");

    TyRecoveryCopy gone;
    gone.URL = QStringLiteral("file://") + _Dir.filePath(QStringLiteral("gone.xml"));
    gone.Encoding = QStringLiteral("UTF-8");
    gone.NL = QStringLiteral("\n");
    gone.Text = QStringLiteral("<kept>\n  <b/>\n</kept>\n");
    const struct {
        QString Name;
        bool Written; // already in the folder
        QString Text;
    } cases[] = {{QFileInfo(named).fileName(), true, typed}, {QStringLiteral("gone.xml"), false, gone.Text}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        if (!c.Written)
            WriteRecoveryCopy(RecoveryFolder(), gone);
        NewWindow();
        ASSERT_EQ(Files()->getCount(), 0);
        Answer(idYes);
        OfferRecoveredDocuments();
        ASSERT_FALSE(_Asked.isEmpty());
        // An untitled document is asked about by its name, without the
        // program's folder it was placed in.
        EXPECT_TRUE(_Asked.back().contains(c.Name)) << _Asked.back().toStdString();
        EXPECT_TRUE(_Asked.back().contains(c.Written ? c.Name : _Dir.filePath(c.Name)) &&
                    !_Asked.back().contains(QFileInfo(named).path()))
            << _Asked.back().toStdString();
        ASSERT_EQ(Files()->getCount(), 1);
        TxEditor *editor = Files()->getFiles(1)->getEditor();
        EXPECT_TRUE(editor->getIsUntitled());
        EXPECT_TRUE(editor->getIsDirty());
        EXPECT_EQ(Text(editor).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), c.Text);
        // Named as before, and of the kind its text makes.
        EXPECT_EQ(editor->getURL()->getFileNameExt(), c.Name);
        EXPECT_EQ(editor->getFiletypeRecord()->getID(), TyFiletypeID::idXML);
        EXPECT_EQ(editor->getNL(), QStringLiteral("\n"));
        EXPECT_TRUE(ReadRecoveryCopies(RecoveryFolder()).empty());
    }
    if (madeNamed) {
        EXPECT_EQ(ReadBytes(named), "<other/>");
        QFile::remove(named);
    }
    EXPECT_FALSE(QFile::exists(_Dir.filePath(QStringLiteral("gone.xml"))));
}

TEST_F(RecoveryOffer, NoDiscardsTheCopyAndNoAnswerKeepsIt) {
    const struct {
        int Answer;
        size_t Left;
    } cases[] = {{idNo, 0}, {0, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Answer);
        QDir(RecoveryFolder()).removeRecursively();
        TyRecoveryCopy copy;
        copy.URL = QStringLiteral("file://") + _Dir.filePath(QStringLiteral("gone.xml"));
        copy.Encoding = QStringLiteral("UTF-8");
        copy.Text = QStringLiteral("<kept/>");
        WriteRecoveryCopy(RecoveryFolder(), copy);
        Answer(c.Answer);
        OfferRecoveredDocuments();
        EXPECT_EQ(Files()->getCount(), 0);
        EXPECT_EQ(ReadRecoveryCopies(RecoveryFolder()).size(), c.Left);
    }
}

// A write that fails half-way (the disk full) raises and leaves no part of
// the copy and no temporary file in the folder, which holds what it held.
TEST(Recovery, AWriteThatFailsLeavesTheFolderAsItWas) {
    QTemporaryDir dir;
    TyRecoveryCopy kept;
    kept.Text = QStringLiteral("<kept/>");
    WriteRecoveryCopy(dir.path(), kept);
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    TyRecoveryCopy big;
    big.Text = QString(64 * 1024, u'x');
    {
        const TyFileSizeLimit full(4096);
        EXPECT_THROW(WriteRecoveryCopy(dir.path(), big), QuintleException);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), before);
    const std::vector<TyRecoveryCopy> copies = ReadRecoveryCopies(dir.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].Text, u"<kept/>");
}

} // namespace
