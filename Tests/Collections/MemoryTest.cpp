#include "Collections/Memory_y.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Memory, NewBlockIsEmpty) {
    auto m = New<CyMemory>();
    EXPECT_EQ(m->getP(), nullptr);
    EXPECT_EQ(m->getByteCount(), 0);
    EXPECT_EQ(m->getByteSize(), 0);
}

// One block through a sequence of requests: the size is the next power of two,
// it shrinks as well as grows, and 0 frees the bytes.
TEST(Memory, SizeFollowsPowersOfTwo) {
    struct Step {
        Int64 Count, Size;
    };
    const Step steps[] = {{1, 1}, {2, 2}, {3, 4}, {4, 4}, {5, 8}, {1000, 1024}, {600, 1024}, {500, 512}, {0, 0}};
    auto m = New<CyMemory>();
    for (const Step &s : steps) {
        SCOPED_TRACE(s.Count);
        EXPECT_EQ(m->AllocateBytes(s.Count), s.Count);
        EXPECT_EQ(m->getByteCount(), s.Count);
        EXPECT_EQ(m->getByteSize(), s.Size);
        EXPECT_EQ(m->getP() == nullptr, s.Size == 0);
    }
}

TEST(Memory, ContentsSurviveGrowthAndShrink) {
    auto m = New<CyMemory>();
    m->AllocateBytes(1000);
    auto *p = static_cast<unsigned char *>(m->getP());
    for (int i = 0; i < 1000; ++i)
        p[i] = static_cast<unsigned char>(i * 7);
    m->AllocateBytes(5000);
    m->AllocateBytes(500);
    p = static_cast<unsigned char *>(m->getP());
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(p[i], static_cast<unsigned char>(i * 7)) << i;
}

TEST(Memory, CountWithinThePowerOfTwoKeepsTheBlock) {
    auto m = New<CyMemory>();
    m->AllocateBytes(600);
    void *p = m->getP();
    m->AllocateBytes(1024);
    m->AllocateBytes(513);
    EXPECT_EQ(m->getP(), p);
}

TEST(MemoryDeathTest, NegativeCountIsAnAssertionFailure) {
    auto m = New<CyMemory>();
    EXPECT_EXIT(m->AllocateBytes(-1), testing::ExitedWithCode(cFatalStopExitCode),
                "Assertion failure \\(Source/Collections/Memory_y");
}
