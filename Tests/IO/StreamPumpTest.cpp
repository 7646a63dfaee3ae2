// The stream pump and the binary reader and writer.
#include "IO/InputStreamReader_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/OutputStreamWriter_y.h"
#include "IO/StreamPump_y.h"
#include "StreamTestSupport.h"

#include "Collections/Exception_y.h"

#include <gtest/gtest.h>

// Runs the pump against recording, trickling and in-memory streams to check block sizes, end
// detection, limits and several outputs, then writes values with the binary writer and reads them
// back. The recording output keeps the size of each write beside the bytes, so a test can see how
// the data was cut as well as what arrived. The trickling input caps each read, which tells a
// short read apart from the end of the data, a read of 0.
TEST(StreamPump, CopiesInWholeBlocks) {
    const QByteArray src = PatternBytes(2500000);
    Ref<CyRecordingOutputStream> out = New<CyRecordingOutputStream>();
    New<CyStreamPump>()->Pump(New<CyMemoryInputStream>(src), out);
    // Blocks are 1048576 bytes: 2500000 is two of them, 2097152, plus a rest of 402848. Another
    // block size would still copy the right bytes but fail here.
    EXPECT_EQ(out->Writes, (std::vector<Int64>{1048576, 1048576, 402848}));
    EXPECT_EQ(out->Bytes, src);
}

TEST(StreamPump, EmptyInputReadsOnceWritesNever) {
    Ref<CyTrickleInputStream> in = New<CyTrickleInputStream>(QByteArray(), 10);
    Ref<CyRecordingOutputStream> out = New<CyRecordingOutputStream>();
    New<CyStreamPump>()->Pump(in, out);
    EXPECT_EQ(in->ReadCalls, 1);
    EXPECT_TRUE(out->Writes.empty());
}

TEST(StreamPump, ShortReadsAreNotTheEnd) {
    Ref<CyRecordingOutputStream> out = New<CyRecordingOutputStream>();
    // The 100 bytes arrive as 14 reads of 7 and one of 2. A pump that took a read smaller than its
    // block for the end would stop after 7.
    New<CyStreamPump>()->Pump(New<CyTrickleInputStream>(PatternBytes(100), 7), out);
    EXPECT_EQ(out->Bytes, PatternBytes(100));
}

TEST(StreamPump, LimitedCopyAndSkip) {
    struct Case {
        // Copied is the smaller of Size and Max. A Max of 0 copies nothing; it does not mean "no
        // limit".
        Int64 Size, Max, Copied;
    } cases[] = {{100, 1024, 100}, {5000, 1024, 1024}, {10, 0, 0}};
    for (const auto &c : cases) {
        Ref<CyMemoryInputStream> in = New<CyMemoryInputStream>(PatternBytes(c.Size));
        Ref<CyRecordingOutputStream> out = New<CyRecordingOutputStream>();
        New<CyStreamPump>()->Pump(in, out, c.Max);
        EXPECT_EQ(out->Bytes, PatternBytes(c.Copied)) << c.Size << " " << c.Max;
        // The input must stand right behind the last byte copied. Reading a full block and writing
        // only 1024 bytes of it would pass the check above and fail this one.
        EXPECT_EQ(in->getWhere(), c.Copied);
    }
    Ref<CyMemoryInputStream> in = New<CyMemoryInputStream>(PatternBytes(5000));
    New<CyStreamPump>()->Pump(in, Int64(1024));
    EXPECT_EQ(in->getWhere(), 1024);
    New<CyStreamPump>()->Pump(in);
    EXPECT_EQ(in->getCountToGo(), 0);
}

TEST(StreamPump, EveryOutputGetsTheSameBytes) {
    Ref<CyRecordingOutputStream> a = New<CyRecordingOutputStream>(), b = New<CyRecordingOutputStream>();
    New<CyStreamPump>()->Pump(New<CyMemoryInputStream>(PatternBytes(3000)), {a, b});
    EXPECT_EQ(a->Bytes, PatternBytes(3000));
    EXPECT_EQ(b->Bytes, PatternBytes(3000));
    Ref<CyMemoryInputStream> in = New<CyMemoryInputStream>(PatternBytes(3000));
    New<CyStreamPump>()->Pump(in, std::vector<Ref<IyOutputStream>>{});
    EXPECT_EQ(in->getCountToGo(), 0);
}

TEST(StreamBinary, LayoutAndRoundTrip) {
    QByteArray bytes;
    {
        Ref<IyOutputStream> out = New<CyAnsiStringOutputStream>(bytes);
        Ref<CyOutputStreamWriter> w = New<CyOutputStreamWriter>(out);
        w->WriteBoolean(true);
        w->WriteInteger(-2);
        w->WritePointer(reinterpret_cast<void *>(uintptr_t(0x0102030405060708)));
        w->WriteUnicodeChar(QChar(0x20AC));
        w->WriteString(QStringLiteral("ab"));
        w->WriteString(QString());
        w = nullptr;
        ReleaseStream(out);
    }
    // Numbers are little-endian, so -2 is FE FF FF FF. A string is its character count in four
    // bytes, then two bytes per character: "ab" takes 8 bytes, the null string 4. The size is
    // passed because the literal contains zero bytes, where a C string would end.
    EXPECT_EQ(bytes, QByteArray("\x01"
                                "\xfe\xff\xff\xff"
                                "\x08\x07\x06\x05\x04\x03\x02\x01"
                                "\xac\x20"
                                "\x02\x00\x00\x00"
                                "a\0b\0"
                                "\0\0\0\0",
                                1 + 4 + 8 + 2 + 8 + 4));
    // A source that trickles one byte at a time still gives whole values.
    Ref<CyInputStreamReader> r = New<CyInputStreamReader>(New<CyTrickleInputStream>(bytes, 1));
    EXPECT_TRUE(r->ReadBoolean());
    EXPECT_EQ(r->ReadInteger(), -2);
    EXPECT_EQ(uintptr_t(r->ReadPointer()), uintptr_t(0x0102030405060708));
    EXPECT_EQ(r->ReadUnicodeChar(), QChar(0x20AC));
    EXPECT_EQ(r->ReadString(), u"ab");
    EXPECT_EQ(r->ReadString(), u"");
}

TEST(StreamBinary, TruncatedDataRaises) {
    const QByteArray cases[] = {
        QByteArray("\x01\x02", 2), // integer cut short
        QByteArray("\x05\x00\x00\x00"
                   "a\0b\0",
                   8),                     // 5 characters announced, 2 present
        QByteArray("\xff\xff\xff\x7f", 4), // absurd length, nothing behind it
    };
    for (const QByteArray &data : cases) {
        // Buffered and plain sources fail alike, without huge allocations.
        Ref<CyInputStreamReader> buffered = New<CyInputStreamReader>(New<CyMemoryInputStream>(data));
        // Only the integer case is 2 bytes long, so the size picks the call. The casts to void
        // give both branches of the conditional one type.
        EXPECT_THROW(data.size() == 2 ? (void)buffered->ReadInteger() : (void)buffered->ReadString(), QuintleException);
        // A step of 3 splits the four-byte length, so the reader has to gather it from more than
        // one read.
        Ref<CyInputStreamReader> plain = New<CyInputStreamReader>(New<CyTrickleInputStream>(data, 3));
        EXPECT_THROW(data.size() == 2 ? (void)plain->ReadInteger() : (void)plain->ReadString(), QuintleException);
    }
    EXPECT_THROW(New<CyInputStreamReader>(New<CyInputStreamNIL>())->ReadBoolean(), QuintleException);
}
