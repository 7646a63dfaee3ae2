#include "Collections/Assert_y.h"

#include <gtest/gtest.h>

TEST(Assert, TextNamesModuleAndLine) {
    EXPECT_EQ(AssertionFailureText("Source/Collections/Fast/FastMap_y", 476),
              QStringLiteral("Assertion failure (Source/Collections/Fast/FastMap_y, line 476)"));
}

TEST(AssertDeathTest, FailureEndsInFatalStopWithModuleAndLine) {
    EXPECT_EXIT(yAssert(false, "Source/Collections/Fast/FastAssoc_y", 777), testing::ExitedWithCode(0),
                "Assertion Failed\n.*Assertion failure \\(Source/Collections/Fast/FastAssoc_y, line 777\\)");
}
