// Message boxes: buttons, captions, icons, title and the result numbers, with
// the dialog answered through the task dialog's test hook.
#include "Collections/Exception_y.h"
#include "Dialogs/MessageBox_y.h"
#include "Dialogs/WaitCursor_y.h"
#include "Platform/TaskDialog/TaskDialog.h"
#include "Services/Wait_y.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <thread>

namespace {

// Opens message boxes and answers them from a hook that receives the open dialog, so no user is
// needed. Answer installs a hook that copies what the box shows into this record and then clicks a
// button or rejects the dialog; the test compares the record and the returned number afterwards.
// The hook has to be in place before the box opens, because the call that opens it returns only
// when it is answered. Tests with special needs install their own hook, and the TaskDialogContent
// tests check link handling without a box.
struct TySeen {
    QString Title;
    QString Content;
    QStringList Captions;
    TyTaskDialogIcon Icon = TyTaskDialogIcon::None;
    bool OnUIThread = false;
    int Count = 0;
};

// Answers every box: clicks the button with that caption, or presses Escape
// when the caption is empty.
class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitializeMessageBoxes();
        InstallWaitCursor();
    }
    // The hook runs long after this method has returned, so it holds its own copy of the caption.
    // It stays installed until it is replaced or cleared, and one call can therefore answer
    // several boxes.
    void Answer(const QString &Caption) {
        SetTaskDialogTestHook([this, Caption](TyTaskDialogWindow *Dialog) {
            _Seen.Title = Dialog->windowTitle();
            _Seen.Content = Dialog->getContent();
            _Seen.Captions = Dialog->getButtonCaptions();
            _Seen.Icon = Dialog->getIcon();
            // The application object lives in the UI thread, so its thread is the one a box has to
            // run on.
            _Seen.OnUIThread = QThread::currentThread() == qApp->thread();
            ++_Seen.Count;
            if (Caption.isEmpty()) {
                Dialog->reject();
                return;
            }
            for (QPushButton *b : Dialog->findChildren<QPushButton *>())
                if (b->text() == Caption) {
                    // The click answers the box, so the hook must leave here; going on would
                    // report a missing button and reject a dialog that is already answered.
                    b->click();
                    return;
                }
            ADD_FAILURE() << "no button " << Caption.toStdString();
            // Closes the box after the failure is reported; otherwise the call that opened it
            // would go on waiting for an answer.
            Dialog->reject();
        });
    }
    void TearDown() override {
        // The hook made by Answer points at this fixture, so it is cleared before the fixture goes
        // away. The rest is undone in the reverse order of SetUp.
        SetTaskDialogTestHook(nullptr);
        UninstallWaitCursor();
        FinalizeMessageBoxes();
    }
    // Keeps its values from one box to the next; a test that opens several and counts them has to
    // reset it.
    TySeen _Seen;
};

using K = TyMessageKind;
using B = TyMessageButton;

// One call and what it must give. Captions are listed in the order the dialog reports them, with
// the ampersand that marks the underlined letter. Result uses 1 for OK, 2 for Cancel, 6 for Yes
// and 7 for No.
struct TyCase {
    K Kind;
    TyMessageButtons Buttons;
    const char *Press; // "" is Escape
    QStringList Captions;
    int Result;
};

} // namespace

TEST_F(MessageBoxTest, ButtonsCaptionsAndResults) {
    // Escape depends on how many buttons there are. With Yes alone it answers 1, though a click on
    // Yes answers 6; with Yes and No it answers 2, even though the box has no Cancel button.
    const TyCase cases[] = {
        // An error's OK is a Close button that answers 1.
        {K::mkError, {B::mbtOK}, "Close", {"Close"}, 1},
        {K::mkError, {B::mbtOK}, "", {"Close"}, 1},
        {K::mkInformation, {B::mbtOK}, "OK", {"OK"}, 1},
        // A single OK, Yes or No never answers Cancel.
        {K::mkInformation, {B::mbtOK}, "", {"OK"}, 1},
        {K::mkConfirmation, {B::mbtYes}, "", {"&Yes"}, 1},
        {K::mkConfirmation, {B::mbtNo}, "", {"&No"}, 1},
        {K::mkConfirmation, {B::mbtYes}, "&Yes", {"&Yes"}, 6},
        {K::mkConfirmation, {B::mbtYes, B::mbtNo, B::mbtCancel}, "&Yes", {"&Yes", "&No", "Cancel"}, 6},
        {K::mkConfirmation, {B::mbtYes, B::mbtNo, B::mbtCancel}, "&No", {"&Yes", "&No", "Cancel"}, 7},
        {K::mkConfirmation, {B::mbtYes, B::mbtNo, B::mbtCancel}, "Cancel", {"&Yes", "&No", "Cancel"}, 2},
        {K::mkConfirmation, {B::mbtYes, B::mbtNo, B::mbtCancel}, "", {"&Yes", "&No", "Cancel"}, 2},
        {K::mkWarning, {B::mbtYes, B::mbtNo}, "", {"&Yes", "&No"}, 2},
        // Close keeps its place after Cancel.
        {K::mkError, {B::mbtOK, B::mbtCancel}, "Cancel", {"Cancel", "Close"}, 2},
        {K::mkError, {B::mbtOK, B::mbtCancel}, "Close", {"Cancel", "Close"}, 1},
        {K::mkWarning, {B::mbtOK, B::mbtYes}, "OK", {"OK", "&Yes"}, 1},
        // No buttons at all: the box still offers OK.
        {K::mkInformation, {}, "OK", {"OK"}, 1},
    };
    for (const TyCase &c : cases) {
        SCOPED_TRACE(std::string(c.Press) + " / " + c.Captions.join(QLatin1Char('|')).toStdString());
        Answer(QString::fromUtf8(c.Press));
        // Cleared after the hook is set and before the box opens, so a box that never appears
        // leaves a count of 0 instead of passing on the values of the previous case.
        _Seen = TySeen();
        EXPECT_EQ(MessageBoxText(QStringLiteral("Question?"), c.Kind, c.Buttons), c.Result);
        EXPECT_EQ(_Seen.Count, 1);
        EXPECT_EQ(_Seen.Captions, c.Captions);
        // Without a caption of its own the box shows the program's name, with a space in front.
        EXPECT_EQ(_Seen.Title, QStringLiteral(" Tarnwick"));
    }
}

// A button's underlined letter alone answers the box, as X sends the key to
// the button that has the focus; other letters and Ctrl with the letter do not.
TEST_F(MessageBoxTest, UnderlinedLetterPressesItsButton) {
    // Text is what the keyboard would deliver with the key: Ctrl with N, the 14th letter, gives
    // the control character 14 and not an "n".
    struct TyKeyCase {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        const char *Text;
        int Result;
    };
    // For the last two cases idCancel means that the key did nothing: the box was still open and
    // the hook had to reject it.
    const TyKeyCase cases[] = {
        {Qt::Key_N, Qt::NoModifier, "n", idNo},
        {Qt::Key_Y, Qt::ShiftModifier, "Y", idYes},
        {Qt::Key_X, Qt::NoModifier, "x", idCancel},
        {Qt::Key_N, Qt::ControlModifier, "\x0e", idCancel},
    };
    for (const TyKeyCase &c : cases) {
        SCOPED_TRACE(c.Text);
        SetTaskDialogTestHook([&](TyTaskDialogWindow *Dialog) {
            QWidget *focus = Dialog->focusWidget();
            ASSERT_NE(focus, nullptr);
            QKeyEvent press(QEvent::KeyPress, c.Key, c.Modifiers, QString::fromLatin1(c.Text));
            QApplication::sendEvent(focus, &press);
            // A key that pressed a button has already closed the box, and its result must stand.
            // Otherwise the box is closed here so that the call can return.
            if (Dialog->isVisible())
                Dialog->reject();
        });
        EXPECT_EQ(MessageBoxText(QStringLiteral("Save?"), K::mkConfirmation, {B::mbtYes, B::mbtNo, B::mbtCancel}),
                  c.Result);
    }
}

TEST_F(MessageBoxTest, IconFollowsKind) {
    const std::pair<K, TyTaskDialogIcon> cases[] = {{K::mkError, TyTaskDialogIcon::Error},
                                                    {K::mkWarning, TyTaskDialogIcon::Warning},
                                                    {K::mkInformation, TyTaskDialogIcon::None},
                                                    {K::mkConfirmation, TyTaskDialogIcon::None}};
    for (const auto &c : cases) {
        // The empty caption rejects the box, which is enough here, since the hook records the icon
        // before it answers.
        Answer(QString());
        ShowMessageText(QStringLiteral("x"), c.first);
        EXPECT_EQ(_Seen.Icon, c.second);
    }
}

TEST_F(MessageBoxTest, FormatAndCaption) {
    Answer(QStringLiteral("OK"));
    ShowMessageFormat(QStringLiteral("Replace \"%s\" (%d)?"), {QStringLiteral("a.xml"), 3}, K::mkInformation);
    EXPECT_EQ(_Seen.Content, QStringLiteral("Replace \"a.xml\" (3)?"));
    // The hook set above answers this second box as well. The given caption takes the place of the
    // program's name, behind the same leading space.
    EXPECT_EQ(TaskMessageBox(K::mkInformation, {B::mbtOK}, QStringLiteral("Other"), QStringLiteral("t")), 1);
    EXPECT_EQ(_Seen.Title, QStringLiteral(" Other"));
}

TEST_F(MessageBoxTest, WorkerThreadBoxRunsOnUIThread) {
    Answer(QStringLiteral("&No"));
    // A start value that no button answers, so a result that was never written cannot pass for No.
    std::atomic<int> result{-100};
    std::atomic<bool> done{false};
    std::thread worker([&] {
        result = MessageBoxText(QStringLiteral("From a worker"), K::mkConfirmation, {B::mbtYes, B::mbtNo});
        // Set after the result, so when the poll sees done the result is already there.
        done = true;
    });
    // The box runs on this thread while the worker waits for its answer, so events must be handled
    // here first. Joining at once would block both threads: this one on the worker, the worker on
    // the box.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done)
            loop.quit();
    });
    poll.start(10);
    // Ends the loop after ten seconds even if the worker never reports.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    worker.join();
    EXPECT_EQ(result, 7);
    EXPECT_TRUE(_Seen.OnUIThread);
}

TEST_F(MessageBoxTest, ShowExceptionShowsWarningBox) {
    // A second setup inside the one from SetUp; the matching call below closes it before the
    // checks, and TearDown closes the outer one.
    InitializeMessageBoxes();
    Answer(QStringLiteral("OK"));
    QuintleException inner(QStringLiteral("Disk full."));
    // The inner exception is passed as the second argument, and its message follows the outer one
    // on a line of its own. The box carries the warning icon, not the error icon.
    ShowException(QuintleException(QStringLiteral("Cannot save \"a.xml\"."), inner));
    FinalizeMessageBoxes();
    EXPECT_EQ(_Seen.Count, 1);
    EXPECT_EQ(_Seen.Icon, TyTaskDialogIcon::Warning);
    EXPECT_EQ(_Seen.Content, QStringLiteral("Cannot save \"a.xml\".\r\nDisk full."));
}

TEST(TaskDialogContent, LinksAndEscaping) {
    // Only the link element survives as markup, rewritten in lower case with the ampersand in its
    // address escaped. Other tags and loose characters become plain text, and CR LF becomes a
    // single LF.
    const QString html = TaskDialogContentToHtml(
        QStringLiteral("a < b & c\r\nsee <A HREF=\"https://example.org/x?a=1&b=2\">the page</A> <b>now</b>"));
    EXPECT_TRUE(html.contains(QStringLiteral("a &lt; b &amp; c\nsee ")));
    EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"https://example.org/x?a=1&amp;b=2\">the page</a>")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;now&lt;/b&gt;")));
}

TEST(TaskDialogContent, OnlyWebAndMailLinksOpen) {
    EXPECT_TRUE(IsOpenableTaskDialogLink(QStringLiteral("https://example.org/")));
    EXPECT_TRUE(IsOpenableTaskDialogLink(QStringLiteral("http://example.org/a")));
    EXPECT_TRUE(IsOpenableTaskDialogLink(QStringLiteral("mailto:support@tarnwick.example?subject=a%20b")));
    EXPECT_FALSE(IsOpenableTaskDialogLink(QStringLiteral("file:///usr/bin/xterm")));
    EXPECT_FALSE(IsOpenableTaskDialogLink(QStringLiteral("javascript:alert(1)")));
    EXPECT_FALSE(IsOpenableTaskDialogLink(QStringLiteral("/usr/bin/xterm")));
    EXPECT_FALSE(IsOpenableTaskDialogLink(QStringLiteral("https://")));
    EXPECT_FALSE(OpenTaskDialogLink(QStringLiteral("smb://host/share")));
}

TEST(TaskDialogContent, WebLinksGoToTheInstalledBrowserOnly) {
    const QString page = QStringLiteral("https://example.org/a?b=1&c=%22;id");
    // Nothing installed: nothing opens, and the click says so.
    EXPECT_FALSE(OpenTaskDialogLink(page));
    QStringList opened;
    // The hook receives the address in place of a browser, and its true becomes the result of the
    // click.
    SetTaskDialogWebLinkHook([&](const QString &URL) {
        opened << URL;
        return true;
    });
    EXPECT_TRUE(OpenTaskDialogLink(page));
    EXPECT_FALSE(OpenTaskDialogLink(QStringLiteral("file:///usr/bin/xterm")));
    // The hook refers to the local list and this test has no fixture to clear it, so it is removed
    // before the list goes away.
    SetTaskDialogWebLinkHook(nullptr);
    // One entry, spelled exactly as given with its ampersand, escaped quote and semicolon. The
    // file link was refused before it reached the hook.
    EXPECT_EQ(opened, QStringList({page}));
}

TEST_F(MessageBoxTest, WaitCursorStaysOffTheBox) {
    // A long wait whose cursor is up when a box opens.
    CyWait::BeginWait(false);
    // The cursor appears only after a delay and needs a running event loop, so the loop turns for
    // the delay and 150 ms more.
    QEventLoop before;
    QTimer::singleShot(WAIT_CURSOR_DELAY_MS + 150, &before, &QEventLoop::quit);
    before.exec();
    // The rest proves nothing unless the cursor is really up before the box opens.
    ASSERT_TRUE(CyWait::getIsCursorShown());

    // Starts as true so that the test fails if the hook never runs.
    bool shownDuringBox = true;
    SetTaskDialogTestHook([&](TyTaskDialogWindow *Dialog) {
        shownDuringBox = CyWait::getIsCursorShown();
        // The user takes longer than the delay to answer.
        QTimer::singleShot(WAIT_CURSOR_DELAY_MS + 200, Dialog, [&, Dialog] {
            // Looks a second time, after the delay has passed with the box open, and keeps a true
            // from the first look. A cursor that was only hidden at the start and then came back
            // would be caught here.
            shownDuringBox = shownDuringBox || CyWait::getIsCursorShown();
            Dialog->Press(idOK);
        });
    });
    ShowMessageText(QStringLiteral("Done."), K::mkInformation);
    EXPECT_FALSE(shownDuringBox);
    // After the box the delay starts again.
    EXPECT_FALSE(CyWait::getIsCursorShown());
    // The wait begun at the top is still open, so the cursor must return once the delay has run
    // again. EndWait then takes it down.
    QEventLoop after;
    QTimer::singleShot(WAIT_CURSOR_DELAY_MS + 150, &after, &QEventLoop::quit);
    after.exec();
    EXPECT_TRUE(CyWait::getIsCursorShown());
    CyWait::EndWait();
    EXPECT_FALSE(CyWait::getIsCursorShown());
}
