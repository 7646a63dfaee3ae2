// The completion list window stands ready but never shows until the
// completion list is built.
#include "Windows/Editor/XMLCompletionPopup_y.h"

#include <gtest/gtest.h>

TEST(XMLCompletionPopup, IsOneWindowThatNeverShows) {
    TyXMLCompletionPopup *Popup = GetPopup();
    ASSERT_NE(Popup, nullptr);
    EXPECT_EQ(GetPopup(), Popup);
    Popup->show();
    Popup->setVisible(true);
    EXPECT_FALSE(Popup->isVisible());
}
