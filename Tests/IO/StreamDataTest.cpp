// Fixed memory blocks, data buffers and data builders.
#include "IO/DataBuilder_y.h"
#include "IO/MemoryStreams_y.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// Checks memory blocks that keep a tail of zero bytes behind their counted data, and builders that
// fill such a block from front to back. Each write shrinks the builder's remaining count, and its
// Trim cuts the block itself down to what was written. TailIsZero reads past getCount(), so it
// relies on that tail being allocated.
bool TailIsZero(IyData &D) {
    const auto *p = static_cast<const uint8_t *>(D.getP()) + D.getCount();
    return std::all_of(p, p + DataTailCount(), [](uint8_t b) { return b == 0; });
}
} // namespace

TEST(StreamData, TailIsZeroAfterTrim) {
    EXPECT_EQ(DataTailCount(), 72);
    Ref<IyData> empty = New<CyData>(0);
    ASSERT_NE(empty->getP(), nullptr);
    // Even a block of count 0 has its 72 tail bytes, so its pointer is not null and may be written
    // through.
    std::memset(empty->getP(), 0xAB, 72);
    empty->Trim(0);
    EXPECT_EQ(empty->getCount(), 0);
    EXPECT_TRUE(TailIsZero(*empty));

    Ref<IyData> d = New<CyData>(10);
    // Dirties all 82 bytes, data and tail, so Trim(4) has to clear the tail at its new place
    // behind byte 4.
    std::memset(d->getP(), 0xAB, size_t(10 + DataTailCount()));
    d->Trim(4);
    EXPECT_EQ(d->getCount(), 4);
    EXPECT_TRUE(TailIsZero(*d));
    EXPECT_EQ(New<CyMemoryFixed>(5)->getCount(), 5);
}

TEST(StreamData, BuilderWritesLinesAndTrims) {
    static const char CRLF[] = "\r\n";
    Ref<IyData> d = New<CyData>(20);
    Ref<CyDataBuilder> b = New<CyDataBuilder>(d, CRLF, 2);
    b->Write("abc", 3);
    b->WriteLine("de", 2);
    // "abc", "de" and the line end take 3 + 2 + 2 = 7 of the 20 bytes.
    EXPECT_EQ(b->getBuilderCount(), 13);
    EXPECT_EQ(QByteArray(static_cast<char *>(d->getP()), 7), "abcde\r\n");
    // The argument is the number of written bytes to drop from the end, so 0 cuts the block from
    // 20 to the 7 in use.
    b->Trim(0);
    EXPECT_EQ(d->getCount(), 7);
    b->Trim(2); // drops the last line end
    EXPECT_EQ(d->getCount(), 5);
    EXPECT_TRUE(TailIsZero(*d));

    Ref<IyData> d2 = New<CyData>(8);
    Ref<CyDataBuilder> plain = New<CyDataBuilder>(d2);
    plain->WriteLine("ab", 2); // no line end: a plain write
    EXPECT_EQ(plain->getBuilderCount(), 6);
    // Writing directly through the pointer does not move the builder; Skip does that afterwards.
    std::memcpy(plain->getBuilderP(), "012345", 6);
    uint8_t *before = plain->getBuilderP();
    plain->Skip(6);
    EXPECT_EQ(plain->getBuilderP(), before + 6);
    plain->Trim(0);
    EXPECT_EQ(QByteArray(static_cast<char *>(d2->getP())), "ab012345"); // the zero tail terminates it
}

TEST(StreamData, BuilderFillsFromStream) {
    Ref<IyData> d = New<CyData>(8);
    Ref<CyDataBuilder> b = New<CyDataBuilder>(d);
    // The stream gives 2 bytes at a time, so the builder has to keep reading to get all 5.
    b->Write(New<CyTrickleInputStream>(PatternBytes(5), 2));
    EXPECT_EQ(b->getBuilderCount(), 3);
    // Full data: the rest stays unread in the stream.
    Ref<CyMemoryInputStream> in = New<CyMemoryInputStream>(PatternBytes(10));
    b->Write(in);
    EXPECT_EQ(b->getBuilderCount(), 0);
    EXPECT_EQ(in->getWhere(), 3);
    // With no room left the call reads nothing and the stream stays at 3.
    b->Write(in);
    EXPECT_EQ(in->getWhere(), 3);
}

TEST(StreamDataDeathTest, OverrunIsAnAssertion) {
    // The assertion ends the process, so the check runs in a child process.
    EXPECT_EXIT(
        {
            Ref<CyDataBuilder> b = New<CyDataBuilder>(New<CyData>(2));
            b->Write("abc", 3);
        },
        testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
}
