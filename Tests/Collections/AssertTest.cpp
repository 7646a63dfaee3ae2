/*
 * Checks the text of a failed assertion and, through death tests that run the statement in a child
 * process, the exit status and error output of each kind of fatal stop.
 */
#include "Collections/Assert_y.h"
#include "Collections/Quintle_y.h"

#include <gtest/gtest.h>

TEST(Assert, TextNamesModuleAndLine) {
    EXPECT_EQ(AssertionFailureText("Source/Collections/Fast/FastMap_y", 476),
              QStringLiteral("Assertion failure (Source/Collections/Fast/FastMap_y, line 476)"));
}

TEST(AssertDeathTest, FailureEndsInFatalStopWithModuleAndLine) {
    EXPECT_EXIT(yAssert(false, "Source/Collections/Fast/FastAssoc_y", 777), testing::ExitedWithCode(cFatalStopExitCode),
                "Assertion Failed\n.*Assertion failure \\(Source/Collections/Fast/FastAssoc_y, line 777\\)");
}

// A supervisor tells a fatal stop from a normal end by its status alone.
TEST(AssertDeathTest, FatalStopEndsWithAFailureStatus) {
    static_assert(cFatalStopExitCode != 0);
    // GoogleTest fails a death test whose statement lets an exception escape, so the process has
    // to end before this one reaches a handler.
    EXPECT_EXIT(throw CyShouldNeverHappenException(), testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
    EXPECT_EXIT(FatalOutOfMemory(), testing::ExitedWithCode(cFatalStopExitCode), "Out of Memory");
}
