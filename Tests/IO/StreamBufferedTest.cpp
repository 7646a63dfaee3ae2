// Copying wrappers, the collecting output stream and head-buffered inputs.
#include "IO/BufferedStreams_y.h"
#include "IO/MemoryStreams_y.h"
#include "StreamTestSupport.h"

#include "Collections/Exception_y.h"

#include <gtest/gtest.h>

namespace {
// A buffered source that counts the bytes it hands out.
class CyCountingBufferedInputStream : public CyMemoryInputStream {
public:
    using CyMemoryInputStream::CyMemoryInputStream;
    // Adds what the base class really returned, not what was asked for, so a short read at the end
    // is counted correctly.
    Int64 Read(void *P, Int64 Count) override {
        const Int64 n = CyMemoryInputStream::Read(P, Count);
        Delivered += n;
        return n;
    }
    // A running total; comparing it before and after a read shows whether the source was touched.
    Int64 Delivered = 0;
};

} // namespace

TEST(StreamBuffered, CopiesAnyInput) {
    EXPECT_EQ(New<CyBufferedInputStream>(Ref<IyInputStream>(New<CyInputStreamNIL>()))->getCount(), 0);
    const QByteArray src = PatternBytes(250000);
    // The source delivers at most 9000 bytes at a time, so the wrapper needs at least 28 reads (27
    // * 9000 = 243000) and must not take a short read for the end.
    Ref<CyBufferedInputStream> s = New<CyBufferedInputStream>(Ref<IyInputStream>(New<CyTrickleInputStream>(src, 9000)));
    // A plain input stream cannot tell its size; the copy can.
    EXPECT_EQ(s->getCount(), 250000);
    EXPECT_EQ(s->Seek(100), 100);
    EXPECT_EQ(ReadAll(*s), src.mid(100));
    s->Rewind();
    EXPECT_EQ(ReadAll(*s), src);
    Ref<CyRewindableInputStream> r = New<CyRewindableInputStream>(QByteArray("text"));
    EXPECT_EQ(ReadAll(*r), "text");
    r->Rewind();
    EXPECT_EQ(ReadAll(*r), "text");
}

TEST(StreamBuffered, OutputDeliversOnceOnFinish) {
    Ref<CyRecordingOutputStream> target = New<CyRecordingOutputStream>();
    Ref<IyOutputStream> out = New<CyBufferedOutputStream>(target);
    out->Write("0123456789", 10);
    // Seeking back cuts off what lies behind: ten bytes become "0123", and the next write makes
    // "0123ab", six bytes.
    out.as<IyBufferedOutputStream>()->Seek(4);
    out->Write("ab", 2);
    EXPECT_TRUE(target->Writes.empty());
    ReleaseStream(out);
    // The target sees a single write with the final content, neither the two separate writes nor
    // the bytes cut off in between.
    EXPECT_EQ(target->Writes, std::vector<Int64>{6});
    EXPECT_EQ(target->Bytes, "0123ab");

    Ref<CyRecordingOutputStream> none = New<CyRecordingOutputStream>();
    // Finishing without content makes no call at all, not a write of zero bytes.
    New<CyBufferedOutputStream>(none)->Finish();
    EXPECT_TRUE(none->Writes.empty());
}

TEST(StreamBuffered, DeliveryFailureReachesTheWriter) {
    Ref<IyOutputStream> out = New<CyBufferedOutputStream>(New<CyFailingOutputStream>());
    // This write only collects the byte and succeeds although the target fails; the failure shows
    // when the stream is released.
    out->Write("x", 1);
    EXPECT_THROW(ReleaseStream(out), QuintleException);
    // The destructor's fallback swallows the failure instead of ending the process.
    { New<CyBufferedOutputStream>(New<CyFailingOutputStream>())->Write("x", 1); }
}

TEST(StreamBuffered, HeadBufferedSeeksBetweenHeadAndSource) {
    const QByteArray src = PatternBytes(3000);
    Ref<CyCountingBufferedInputStream> source = New<CyCountingBufferedInputStream>(src);
    Ref<CyBufferedBufferedInputStream> s = New<CyBufferedBufferedInputStream>(source);
    EXPECT_EQ(s->getCount(), 3000);
    EXPECT_EQ(s->getWhere(), 0);
    QByteArray b(2000, 0);
    EXPECT_EQ(s->Read(b.data(), 2000), 2000);
    EXPECT_EQ(b, src.left(2000));
    EXPECT_EQ(s->Seek(10), 10);
    // Taken after the seek, so the comparison below covers the read alone.
    const Int64 delivered = source->Delivered;
    EXPECT_EQ(s->Read(b.data(), 100), 100);
    EXPECT_EQ(b.left(100), src.mid(10, 100));
    EXPECT_EQ(source->Delivered, delivered); // the head served it
    // Jumps past what was read so far; 3000 - 2500 leaves 500 bytes to go.
    EXPECT_EQ(s->Seek(2500), 2500);
    EXPECT_EQ(s->getCountToGo(), 500);
    EXPECT_EQ(ReadAll(*s), src.mid(2500));
    // A position behind the end is cut to the count.
    EXPECT_EQ(s->Seek(5000), 3000);

    // With a source of only 500 bytes the first fill comes up short, and the count must still be
    // right.
    Ref<CyBufferedBufferedInputStream> small = New<CyBufferedBufferedInputStream>(
        New<CyMemoryInputStream>(PatternBytes(500)));
    EXPECT_EQ(small->getCount(), 500);
    EXPECT_EQ(ReadAll(*small), PatternBytes(500));
}

TEST(StreamBuffered, HeadBufferedRewind) {
    const QByteArray src = PatternBytes(3000);
    Ref<CyBufferedRewindableInputStream> s = New<CyBufferedRewindableInputStream>(New<CyMemoryInputStream>(src));
    EXPECT_EQ(ReadAll(*s, 700), src);
    s->Rewind();
    QByteArray b(1024, 0);
    EXPECT_EQ(s->Read(b.data(), 1024), 1024);
    char c;
    // The byte after the first 1024 must be the next one of the source; a byte lost or repeated
    // between head and source would show here.
    ASSERT_EQ(s->Read(&c, 1), 1);
    EXPECT_EQ(c, src[1024]);
}
