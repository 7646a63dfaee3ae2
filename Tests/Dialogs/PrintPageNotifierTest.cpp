// The print progress window: the page label, the user's cancel, the end, and
// a closing pause that never holds the program up.
#include "Dialogs/PrintPageNotifier_xT.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

TEST(PrintPageNotifierTest, PagesCancelAndEnd) {
    TxPrintPageNotifier *notifier = PrintPageNotifier();
    ASSERT_TRUE(notifier);
    EXPECT_EQ(PrintPageNotifier(), notifier);
    EXPECT_EQ(notifier->windowTitle(), u"Printing");
    EXPECT_EQ(notifier->getClosingPause(), 2000);
    notifier->setClosingPause(0);

    notifier->Show();
    EXPECT_TRUE(notifier->btnCancel->isEnabled());
    EXPECT_TRUE(notifier->lblCurrentPage->text().isEmpty());
    const struct {
        int32_t Page;
        bool Visible;
        const char16_t *Label;
    } rows[] = {{1, true, u"Page 1"}, {2, false, u"Page (2)"}, {12, true, u"Page 12"}};
    for (const auto &row : rows) {
        bool cancel = true;
        notifier->PrintPageEvent(nullptr, row.Page, row.Visible, cancel);
        EXPECT_FALSE(cancel);
        EXPECT_EQ(notifier->lblCurrentPage->text(), QString::fromUtf16(row.Label));
    }

    notifier->btnCancel->click();
    bool cancel = false;
    notifier->PrintPageEvent(nullptr, 3, true, cancel);
    EXPECT_TRUE(cancel);
    notifier->AbortPrintEvent(nullptr);
    EXPECT_FALSE(notifier->btnCancel->isEnabled());
    EXPECT_EQ(notifier->lblCurrentPage->text(), u"Aborted");

    // A new job forgets the old cancel.
    notifier->Show();
    notifier->PrintPageEvent(nullptr, 1, true, cancel);
    EXPECT_FALSE(cancel);
    notifier->EndPrintEvent(nullptr);
    EXPECT_EQ(notifier->lblCurrentPage->text(), u"Ready");
    EXPECT_FALSE(notifier->isVisible());
    notifier->setClosingPause(2000);
}

// Nothing here turns the event loop or sleeps: a timer due at once has not
// run when the page events and the end return; "Ready" then stays for the
// closing pause and the window hides itself.
TEST(PrintPageNotifierTest, PrintPagesThenReadyWithNoBlockingWait) {
    TxPrintPageNotifier *notifier = PrintPageNotifier();
    notifier->setClosingPause(2000);
    notifier->Show();
    bool turned = false;
    QTimer::singleShot(0, [&turned] { turned = true; });
    for (int32_t page = 1; page <= 3; ++page) {
        bool cancel = true;
        notifier->PrintPageEvent(nullptr, page, true, cancel);
        EXPECT_FALSE(cancel);
    }
    EXPECT_EQ(notifier->lblCurrentPage->text(), u"Page 3");
    notifier->EndPrintEvent(nullptr);
    EXPECT_FALSE(turned) << "the notifier ran the event loop";
    EXPECT_EQ(notifier->lblCurrentPage->text(), u"Ready");
    EXPECT_TRUE(notifier->isVisible());
    EXPECT_FALSE(notifier->btnCancel->isEnabled());
    EXPECT_TRUE(notifier->getClosingTimer()->isActive());
    EXPECT_EQ(notifier->getClosingTimer()->interval(), 2000);

    // The pause ends by itself (shortened here).
    notifier->getClosingTimer()->start(10);
    QDeadlineTimer deadline(30000);
    while (notifier->isVisible() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(turned);
    EXPECT_FALSE(notifier->isVisible());

    // A new job during the pause keeps the window up.
    notifier->Show();
    notifier->EndPrintEvent(nullptr);
    notifier->Show();
    EXPECT_FALSE(notifier->getClosingTimer()->isActive());
    EXPECT_TRUE(notifier->isVisible());
    notifier->hide();
}
