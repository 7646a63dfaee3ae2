// The byte FIFO and its four streams.
#include "IO/FIFOBufferedInputStream_y.h"
#include "IO/FIFOInputStream_y.h"
#include "IO/FIFOOutputStream_y.h"
#include "IO/FIFORewindableInputStream_y.h"
#include "IO/MemoryStreams_y.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

// An empty FIFO has null pointers and answers a read with a count of 0 instead of raising.
TEST(FIFO, NewIsEmpty) {
    Ref<CyFIFO> f = New<CyFIFO>();
    EXPECT_EQ(f->getHeaderCount() + f->getReaderCount() + f->getWriterCount(), 0);
    EXPECT_EQ(f->getHeaderP(), nullptr);
    EXPECT_EQ(f->getReaderP(), nullptr);
    EXPECT_EQ(f->getWriterP(), nullptr);
    char b[10];
    EXPECT_EQ(f->Read(b, 10), 0);
    Ref<CyRecordingOutputStream> out = New<CyRecordingOutputStream>();
    // Copying out of an empty FIFO still makes one Write call, of zero bytes, so a receiver must
    // accept a count of 0.
    f->Read(out);
    EXPECT_EQ(out->Writes, std::vector<Int64>{0});
}

// Reading moves bytes from the reader part to the header part without dropping them: 3 of 5 bytes
// read leave counts of 3 and 2.
TEST(FIFO, ReadKeepsTheHeader) {
    Ref<CyFIFO> f = New<CyFIFO>();
    f->Write("abcde", 5);
    char b[10];
    EXPECT_EQ(f->Read(b, 3), 3);
    EXPECT_EQ(f->getHeaderCount(), 3);
    EXPECT_EQ(f->getReaderCount(), 2);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(f->getHeaderP()), 3), "abc");
    // The cast picks the single-byte overload. The byte lands behind the unread "de", so a request
    // for 10 yields the 3 bytes "def".
    f->Write(uint8_t('f'));
    EXPECT_EQ(f->Read(b, 10), 3);
    EXPECT_EQ(QByteArray(b, 3), "def");
    EXPECT_EQ(f->getReaderCount(), 0);
}

// Bytes may be put straight into the claimed space, but they become readable only once SkipWriter
// has moved them to the reader part.
TEST(FIFO, ClaimAndSkipWriter) {
    Ref<CyFIFO> f = New<CyFIFO>();
    f->Write("ab", 2);
    f->ClaimForWriter(100);
    EXPECT_EQ(f->getWriterCount(), 100);
    std::memcpy(f->getWriterP(), "cd", 2);
    f->SkipWriter(2);
    // A claim of 0 gives up the 98 claimed bytes left over and keeps the readable ones.
    f->ClaimForWriter(0);
    EXPECT_EQ(f->getWriterCount(), 0);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(f->getReaderP()), int(f->getReaderCount())), "abcd");
    Ref<CyRecordingOutputStream> out = New<CyRecordingOutputStream>();
    f->Read(out);
    EXPECT_EQ(out->Bytes, "abcd");
    EXPECT_EQ(f->getHeaderCount(), 4);
}

TEST(FIFO, AppendsStreams) {
    Ref<CyFIFO> f = New<CyFIFO>();
    f->Write(Ref<IyInputStream>(New<CyTrickleInputStream>(PatternBytes(10), 3)));
    EXPECT_EQ(f->getReaderCount(), 10);
    EXPECT_EQ(f->getWriterCount(), 0);
    EXPECT_EQ(f->getCapacity(), 16);

    Ref<CyFIFO> g = New<CyFIFO>();
    Ref<CyMemoryInputStream> s = New<CyMemoryInputStream>(PatternBytes(50));
    s->Seek(20);
    g->Write(Ref<IyBufferedInputStream>(s));
    EXPECT_EQ(g->getReaderCount(), 30);
    // The 30 bytes copied and the 20 spare ones add up to the stream's full 50, not just to the
    // part behind position 20.
    EXPECT_EQ(g->getWriterCount(), 20);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(g->getReaderP()), 30), PatternBytes(50).mid(20));

    // Larger than one claim: several passes, nothing lost.
    Ref<CyFIFO> h = New<CyFIFO>();
    h->Write(Ref<IyInputStream>(New<CyMemoryInputStream>(PatternBytes(2500000))));
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(h->getReaderP()), int(h->getReaderCount())), PatternBytes(2500000));
    EXPECT_EQ(h->getCapacity(), 4194304);
}

TEST(FIFO, BufferedViewFollowsTheFIFO) {
    Ref<CyFIFO> f = New<CyFIFO>();
    f->Write(PatternBytes(8).constData(), 8);
    Ref<CyFIFOBufferedInputStream> s = New<CyFIFOBufferedInputStream>(f);
    // Seek clamps to the 8 bytes present and returns where it landed. The position stays at 8 when
    // the FIFO grows, which leaves 4 of 12 to go.
    EXPECT_EQ(s->Seek(20), 8);
    f->Write("wxyz", 4);
    EXPECT_EQ(s->getCount(), 12);
    EXPECT_EQ(s->getCountToGo(), 4);
    char b[8];
    EXPECT_EQ(s->Read(b, 8), 4);
    EXPECT_EQ(QByteArray(b, 4), "wxyz");
    EXPECT_EQ(s->Seek(-1), 0);
    EXPECT_EQ(f->getReaderCount(), 12); // the view takes nothing
}

TEST(FIFO, RewindableViewAndConsumingStreams) {
    Ref<CyFIFO> f = New<CyFIFO>();
    New<CyFIFOOutputStream>(f)->Write("hello", 5);
    Ref<CyFIFORewindableInputStream> r = New<CyFIFORewindableInputStream>(f);
    EXPECT_EQ(ReadAll(*r), "hello");
    r->Rewind();
    EXPECT_EQ(ReadAll(*r), "hello");
    // Two full reads through the rewindable view have moved nothing to the header; the consuming
    // stream below does move what it reads.
    EXPECT_EQ(f->getReaderCount(), 5);
    EXPECT_EQ(f->getHeaderCount(), 0);

    Ref<CyFIFOInputStream> in = New<CyFIFOInputStream>(f);
    char b[3];
    EXPECT_EQ(in->Read(b, 3), 3);
    EXPECT_EQ(f->getHeaderCount(), 3);
    EXPECT_EQ(ReadAll(*in), "lo");
    EXPECT_EQ(f->getReaderCount(), 0);
}
