// NIL streams, memory streams over copied and borrowed bytes, size-limited
// snapshots and the string and byte-array shells.
#include "IO/MaxSizeBufferedInputStream_y.h"
#include "IO/MaxSizeRewindableInputStream_y.h"
#include "IO/MemoryInputStream2_y.h"
#include "IO/MemoryStreams_y.h"
#include "StreamTestSupport.h"

#include "Collections/Exception_y.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Checks the streams that live in memory: empty ones, inputs over copied or borrowed bytes,
// snapshots with a size limit, an output that grows its block, and wrappers that read from and
// write to strings and byte arrays. The inputs share one contract, in which seeks are cut to the
// valid range and reads at the end return 0. The string and byte-array outputs collect first and
// hand over their result on finishing, which ReleaseStream does for the last holder of a stream.
TEST(StreamNIL, ReadsNothingWritesNowhere) {
    char b[4] = {};
    EXPECT_EQ(New<CyInputStreamNIL>()->Read(b, 4), 0);
    New<CyOutputStreamNIL>()->Write("abc", 3);
    Ref<CyRewindableInputStreamNIL> r = New<CyRewindableInputStreamNIL>();
    r->Rewind();
    EXPECT_EQ(r->Read(b, 4), 0);
    Ref<CyBufferedInputStreamNIL> s = New<CyBufferedInputStreamNIL>();
    EXPECT_EQ(s->Seek(10), 0);
    s->Rewind();
    EXPECT_EQ(s->Read(b, 4), 0);
    EXPECT_EQ(s->getCount() + s->getCountToGo() + s->getWhere(), 0);
    // One object answers every interface its class lists.
    Ref<IyInputStream> i = s;
    EXPECT_TRUE(i.supports<IyRewindableInputStream>());
    EXPECT_TRUE(i.supports<IyBufferedInputStream>());
}

// Both memory input streams share the buffered contract.
template <class T> class StreamMemoryInput : public testing::Test {};
// The stream takes its own copy, so the array may change or go away afterwards.
struct Copied {
    static Ref<IyBufferedInputStream> Make(const QByteArray &b) {
        return New<CyMemoryInputStream>(b.constData(), b.size());
    }
};
// The stream reads the caller's memory, so the array must outlive it. In the test src is declared
// before the stream and thus destroyed after it.
struct Borrowed {
    static Ref<IyBufferedInputStream> Make(const QByteArray &b) {
        return New<CyMemoryInputStream2>(b.constData(), b.size());
    }
};
using MemoryKinds = testing::Types<Copied, Borrowed>;
// Runs each typed test once for each kind, with TypeParam as the maker.
TYPED_TEST_SUITE(StreamMemoryInput, MemoryKinds);

TYPED_TEST(StreamMemoryInput, ReadSeekAndRewind) {
    const QByteArray src("0123456789");
    Ref<IyBufferedInputStream> s = TypeParam::Make(src);
    char b[16];
    EXPECT_EQ(s->Read(b, 0), 0);
    EXPECT_EQ(s->getWhere(), 0);
    EXPECT_EQ(s->Read(b, 4), 4);
    EXPECT_EQ(QByteArray(b, 4), "0123");
    EXPECT_EQ(s->getCountToGo(), 6);
    // Ten bytes less the four already read leave six; a short read is no error.
    EXPECT_EQ(s->Read(b, 16), 6);
    EXPECT_EQ(s->Read(b, 16), 0);
    EXPECT_EQ(s->Read(b, 16), 0);
    // Positions outside the range are cut to it, here to 0 and below to 10, and the position
    // reached is returned.
    EXPECT_EQ(s->Seek(-5), 0);
    EXPECT_EQ(s->Seek(s->getCount() + 10), 10);
    EXPECT_EQ(s->getCountToGo(), 0);
    EXPECT_EQ(s->Read(b, 1), 0);
    EXPECT_EQ(s->Seek(7), 7);
    EXPECT_EQ(s->Read(b, 16), 3);
    EXPECT_EQ(QByteArray(b, 3), "789");
    s.as<IyRewindableInputStream>()->Rewind();
    EXPECT_EQ(ReadAll(*s), src);
}

TEST(StreamMemoryInput, EmptyFromNull) {
    char b[1];
    EXPECT_EQ(New<CyMemoryInputStream>(nullptr, 0)->Read(b, 1), 0);
}

TEST(StreamMemoryInput, CopiesTheCallersBytes) {
    char src[] = "abc";
    Ref<CyMemoryInputStream> s = New<CyMemoryInputStream>(src, 3);
    // Changed after construction: a stream that had only kept the pointer would now read "Xbc".
    src[0] = 'X';
    EXPECT_EQ(ReadAll(*s), "abc");
}

TEST(StreamMaxSize, SnapshotTakesAtMostTheLimit) {
    // The source delivers in steps of 7, so the snapshot must keep reading.
    Ref<CyTrickleInputStream> src = New<CyTrickleInputStream>(PatternBytes(2000), 7);
    Ref<CyMaxSizeBufferedInputStream> s = New<CyMaxSizeBufferedInputStream>(src, 1024);
    // 146 steps of 7 make 1022 bytes, so the last read may take only 2. Otherwise the source would
    // stand too far on in the check below.
    EXPECT_EQ(s->getCount(), 1024);
    char b;
    ASSERT_EQ(src->Read(&b, 1), 1);
    EXPECT_EQ(b, PatternBytes(2000)[1024]); // the source stands after the snapshot
    EXPECT_EQ(ReadAll(*s), PatternBytes(1024));

    // The source ends before the limit, so the snapshot holds just its 10 bytes.
    Ref<CyMaxSizeRewindableInputStream> r = New<CyMaxSizeRewindableInputStream>(
        New<CyTrickleInputStream>(PatternBytes(10), 3), 1024);
    EXPECT_EQ(ReadAll(*r), PatternBytes(10));
    r->Rewind();
    EXPECT_EQ(ReadAll(*r), PatternBytes(10));
    EXPECT_EQ(New<CyMaxSizeBufferedInputStream>(New<CyInputStreamNIL>(), 1024)->getCount(), 0);
    // Limits beyond the first block and far beyond the source.
    EXPECT_EQ(ReadAll(*New<CyMaxSizeBufferedInputStream>(New<CyMemoryInputStream>(PatternBytes(200000)), 150000)),
              PatternBytes(150000));
    // A block of 2^60 bytes cannot be had, so memory must follow what the source delivers, not the
    // limit.
    EXPECT_EQ(New<CyMaxSizeBufferedInputStream>(New<CyMemoryInputStream>(PatternBytes(10)), Int64(1) << 60)->getCount(),
              10);
}

TEST(StreamMemoryOutput, GrowsByDoublingAndTruncatesOnSeek) {
    // Address 1 is no real block: the constructor must overwrite the pointer without freeing or
    // reading it, and set both numbers to 0.
    void *p = reinterpret_cast<void *>(1);
    Int64 count = 5, size = 5;
    {
        // Pointer, count and size are the caller's variables; the stream updates them as it
        // writes, so they can be checked while it lives.
        Ref<CyMemoryOutputStream> s = New<CyMemoryOutputStream>(p, count, size);
        EXPECT_EQ(p, nullptr);
        EXPECT_EQ(count + size, 0);
        s->Write("abcde", 5);
        // Five bytes do not fit in 4, so the size is the next power of two.
        EXPECT_EQ(size, 8);
        s->Write("fgh", 3);
        EXPECT_EQ(size, 8);
        EXPECT_EQ(count, 8);
        // 8 + 9 = 17 bytes: doubling 8 gives 16, which is one short, so it goes on to 32.
        s->Write("ijklmnopq", 9);
        EXPECT_EQ(size, 32);
        EXPECT_EQ(count, 17);
        // Seeking back cuts the count to 2, which is why the next seek to 20 stays at 2 and the
        // write of "Z" ends at 3.
        EXPECT_EQ(s->Seek(2), 2);
        EXPECT_EQ(s->Seek(20), 2); // never extends
        s->Write("Z", 1);
        EXPECT_EQ(s->getCount(), 3);
    }
    // The block outlives the stream; the caller frees it.
    EXPECT_EQ(QByteArray(static_cast<char *>(p), int(count)), "abZ");
    std::free(p);

    Int64 c2 = 0, s2 = 0;
    void *p2 = nullptr;
    // A write of nothing allocates nothing, and the null pointer is not read.
    New<CyMemoryOutputStream>(p2, c2, s2)->Write(nullptr, 0);
    EXPECT_EQ(p2, nullptr);
    EXPECT_EQ(c2 + s2, 0);
}

TEST(StreamString, InputIsUTF16LE) {
    Ref<CyStringBufferedInputStream> s = New<CyStringBufferedInputStream>(QStringLiteral("abc"));
    // Three characters of two bytes each.
    EXPECT_EQ(s->getCount(), 6);
    char b[4];
    EXPECT_EQ(s->Read(b, 4), 4);
    EXPECT_EQ(QByteArray(b, 4), QByteArray("a\0b\0", 4));
    // A read may stop at any byte; the last two bytes are the character "c".
    EXPECT_EQ(s->Read(b, 4), 2);
    EXPECT_EQ(s->Read(b, 4), 0);
    Ref<CyStringRewindableInputStream> r = New<CyStringRewindableInputStream>(QStringLiteral("\u00e9"));
    EXPECT_EQ(ReadAll(*r), QByteArray("\xe9\0", 2));
}

TEST(StreamString, OutputDeliversOnFinishOnly) {
    QString s = QStringLiteral("old");
    Ref<IyOutputStream> out = New<CyStringOutputStream>(s);
    // Five bytes hold two whole characters and half of a third; the half is dropped on delivery.
    out->Write("x\0y\0z", 5); // odd final byte
    EXPECT_EQ(s, u"old");
    // Seeks to where the stream already stands, so nothing is cut off.
    out.as<IyBufferedOutputStream>()->Seek(5);
    ReleaseStream(out);
    // ReleaseStream clears the caller's reference, so the finished stream cannot be used through
    // it by mistake.
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(s, u"xy");

    // The destructor delivers when nobody finished.
    QString t;
    { New<CyStringOutputStream>(t)->Write("a\0", 2); }
    EXPECT_EQ(t, u"a");
}

TEST(StreamString, ReleaseOfASharedStreamDoesNotFinish) {
    QString s = QStringLiteral("old");
    Ref<IyOutputStream> out = New<CyStringOutputStream>(s);
    // With a second holder, releasing the first reference only lets go of it; nothing is delivered
    // yet.
    Ref<IyOutputStream> other = out;
    out->Write("a\0", 2);
    ReleaseStream(out);
    EXPECT_EQ(s, u"old");
    // The stream is still open and keeps the "a" written through the other reference, so the last
    // release delivers both characters.
    other->Write("b\0", 2);
    ReleaseStream(other);
    EXPECT_EQ(s, u"ab");
}

TEST(StreamString, WriteAfterFinishRaises) {
    QByteArray s;
    Ref<CyAnsiStringOutputStream> out = New<CyAnsiStringOutputStream>(s);
    out->Finish();
    // The result has been handed over by then, so more bytes would be lost; the write raises
    // instead.
    EXPECT_THROW(out->Write("a", 1), QuintleException);
}

TEST(StreamAnsiString, RoundTrip) {
    QByteArray s("stale");
    {
        Ref<CyAnsiStringOutputStream> out = New<CyAnsiStringOutputStream>(s);
        out->Finish();
    }
    EXPECT_TRUE(s.isEmpty()); // nothing written: empty, not the old value
    Ref<IyOutputStream> out = New<CyAnsiStringOutputStream>(s);
    // The length is given, so the leading zero byte does not end the data, and bytes above 0x7F
    // pass through unchanged.
    out->Write("\x00\xff\x80", 3);
    ReleaseStream(out);
    EXPECT_EQ(s, QByteArray("\x00\xff\x80", 3));
    EXPECT_EQ(ReadAll(*New<CyAnsiStringBufferedInputStream>(s)), s);
    EXPECT_EQ(ReadAll(*New<CyAnsiStringRewindableInputStream>(s)), s);
}

TEST(StreamVariant, ByteArrayInAndOut) {
    QByteArray v = PatternBytes(10);
    Ref<CyOleVariantBufferedInputStream> in = New<CyOleVariantBufferedInputStream>(v);
    // QByteArray copies on write: filling v gives it bytes of its own and leaves the stream's
    // value as it was.
    v.fill('x'); // the stream keeps its own copy of the value
    EXPECT_EQ(in->getCount(), 10);
    EXPECT_EQ(ReadAll(*in), PatternBytes(10));
    Ref<CyOleVariantRewindableInputStream> r = New<CyOleVariantRewindableInputStream>(PatternBytes(3));
    ReadAll(*r);
    r->Rewind();
    EXPECT_EQ(ReadAll(*r), PatternBytes(3));

    QByteArray result("old");
    Ref<IyOutputStream> out = New<CyOleVariantOutputStream>(result);
    // Finishing without a write still delivers, so the old value is replaced by an empty one.
    ReleaseStream(out);
    EXPECT_TRUE(result.isEmpty());
    // The variable is empty after the release and can take the next stream.
    out = New<CyOleVariantOutputStream>(result);
    out->Write("abc", 3);
    ReleaseStream(out);
    EXPECT_EQ(result, "abc");
}
