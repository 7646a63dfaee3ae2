// The print progress window: the page label, the user's cancel, the end.
#include "Dialogs/PrintPageNotifier_xT.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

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
    notifier->hide();
    notifier->setClosingPause(2000);
}
