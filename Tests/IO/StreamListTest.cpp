// One buffered stream over a list of buffered streams.
#include "IO/BufferedInputStreams_y.h"
#include "IO/MemoryStreams_y.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

namespace {
// Checks one stream that reads a list of streams as if their bytes were joined. Members keeps its
// own references to the parts, "abc", an empty one and "defg", so a test can see where each of
// them stands after a call on the joined stream.
struct Members {
    Ref<CyMemoryInputStream> A = New<CyMemoryInputStream>(QByteArray("abc"));
    Ref<CyMemoryInputStream> Empty = New<CyMemoryInputStream>(QByteArray());
    Ref<CyMemoryInputStream> B = New<CyMemoryInputStream>(QByteArray("defg"));
    Ref<CyBufferedInputStreams> Make() {
        return New<CyBufferedInputStreams>(std::vector<Ref<IyBufferedInputStream>>{A, Empty, B});
    }
};
} // namespace

TEST(StreamList, ReadsAcrossMembers) {
    Ref<CyBufferedInputStreams> none = New<CyBufferedInputStreams>(std::vector<Ref<IyBufferedInputStream>>{});
    char b[10];
    EXPECT_EQ(none->getCount(), 0);
    EXPECT_EQ(none->Read(b, 10), 0);

    Members m;
    Ref<CyBufferedInputStreams> s = m.Make();
    EXPECT_EQ(s->getCount(), 7);
    EXPECT_EQ(s->Read(b, 0), 0);
    EXPECT_EQ(s->getWhere(), 0);
    // One read crosses all members; the empty one in the middle must not be taken for the end.
    EXPECT_EQ(s->Read(b, 10), 7);
    EXPECT_EQ(QByteArray(b, 7), "abcdefg");
    EXPECT_EQ(s->Read(b, 10), 0);
}

TEST(StreamList, SeeksIntoAndBetweenMembers) {
    Members m;
    Ref<CyBufferedInputStreams> s = m.Make();
    char b[10];
    EXPECT_EQ(s->Seek(5), 5);
    // Position 5 is 3 bytes of A, none of the empty member and 2 of B, so A stands at its end.
    EXPECT_EQ(m.A->getWhere(), 3);
    EXPECT_EQ(m.B->getWhere(), 2);
    EXPECT_EQ(s->Read(b, 10), 2);
    EXPECT_EQ(QByteArray(b, 2), "fg");
    // Position 3 is the border: A is used up and the next byte is B's first.
    EXPECT_EQ(s->Seek(3), 3);
    EXPECT_EQ(s->Read(b, 1), 1);
    EXPECT_EQ(b[0], 'd');
    EXPECT_EQ(s->Seek(100), 7);
    EXPECT_EQ(s->getCountToGo(), 0);
    EXPECT_EQ(s->Read(b, 10), 0);
    EXPECT_EQ(s->Seek(-4), 0);
    // B was at its end before the seek, so it must be set back to its start as well.
    EXPECT_EQ(ReadAll(*s, 2), "abcdefg");
}
