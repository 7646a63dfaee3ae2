// The completion list and its documentation are one window each for the
// whole program, and neither ever takes the keyboard from the editor.
#include "Windows/Editor/XMLCompletionPopup_y.h"

#include <gtest/gtest.h>

TEST(XMLCompletionPopup, IsOneWindowThatNeverTakesTheFocus) {
    TyPopup *Popup = GetPopup();
    ASSERT_NE(Popup, nullptr);
    EXPECT_EQ(GetPopup(), Popup);
    EXPECT_EQ(GetAnnotationPopup(), GetAnnotationPopup());
    for (QWidget *w : {static_cast<QWidget *>(Popup), static_cast<QWidget *>(GetAnnotationPopup())}) {
        EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
        EXPECT_TRUE(w->testAttribute(Qt::WA_ShowWithoutActivating));
        EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    }
}
