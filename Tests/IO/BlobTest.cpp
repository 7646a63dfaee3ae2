// Blobs: memory up to 100,000 bytes, a temporary file beyond.
#include "IO/BlobByOpenFile_y.h"
#include "IO/Blob_y.h"
#include "IO/MemoryStreams_y.h"
#include "Platform/Shell/LocalFile_y.h"
#include "StreamTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>

namespace {
// The stream is released before returning, so callers open their readers and ask about a temporary
// file only after writing has ended.
void Fill(IyBlob &Blob, const std::vector<QByteArray> &Writes) {
    Ref<IyOutputStream> out = Blob.CreateOutputStream();
    for (const auto &w : Writes)
        out->Write(w.constData(), w.size());
    ReleaseStream(out);
}
} // namespace

// The limit belongs to the total, not to a single write: 60000 + 60000 = 120000 bytes need a file,
// while 99999 + 1 = 100000 still fit in memory.
TEST(Blob, SplitsAtOneHundredThousandBytes) {
    struct Case {
        std::vector<Int64> Writes;
        bool File;
    } cases[] = {{{100000}, false}, {{100001}, true}, {{60000, 60000}, true}, {{0}, false}, {{99999, 1}, false}};
    for (const auto &c : cases) {
        Ref<CyBlob> blob = New<CyBlob>();
        std::vector<QByteArray> writes;
        QByteArray all;
        for (Int64 n : c.Writes) {
            // The second argument is the number of bytes gathered so far, so for {60000, 60000}
            // the blocks are made with 0 and then 60000.
            writes.push_back(PatternBytes(n, int(all.size())));
            all += writes.back();
        }
        Fill(*blob, writes);
        EXPECT_EQ(blob->getHasTemporaryFile(), c.File) << all.size();
        Ref<IyBufferedInputStream> in = blob->CreateBufferedInputStream();
        EXPECT_EQ(in->getCount(), all.size());
        EXPECT_EQ(ReadAll(*in, 30000), all);
        EXPECT_EQ(ReadAll(*blob->CreateInputStream()), all);
    }
}

TEST(Blob, SeeksAcrossParts) {
    const QByteArray src = PatternBytes(150000);
    Ref<CyBlob> blob = New<CyBlob>(Ref<IyInputStream>(New<CyMemoryInputStream>(src)));
    Ref<IyBufferedInputStream> in = blob->CreateBufferedInputStream();
    // 120000 lies beyond the 100,000-byte limit and the later 50000 below it, so the one stream is
    // placed on both sides.
    EXPECT_EQ(in->Seek(120000), 120000);
    char b[4];
    ASSERT_EQ(in->Read(b, 4), 4);
    EXPECT_EQ(QByteArray(b, 4), src.mid(120000, 4));
    // A seek past the end stops at the length and returns it, and the stream can still seek back
    // afterwards.
    EXPECT_EQ(in->Seek(500000), 150000);
    EXPECT_EQ(in->Seek(50000), 50000);
    // 150000 - 50000 = 100000 bytes remain; the empty read that follows must leave the place
    // unchanged.
    EXPECT_EQ(in->getCountToGo(), 100000);
    EXPECT_EQ(in->Read(b, 0), 0);
    EXPECT_EQ(in->getWhere(), 50000);
    // Streams are independent of each other.
    Ref<IyRewindableInputStream> r = blob->CreateRewindableInputStream();
    EXPECT_EQ(ReadAll(*r), src);
    EXPECT_EQ(in->getWhere(), 50000);
    r->Rewind();
    EXPECT_EQ(ReadAll(*r), src);
}

TEST(Blob, FromEmptyStream) {
    EXPECT_EQ(New<CyBlob>(Ref<IyInputStream>(New<CyInputStreamNIL>()))->CreateBufferedInputStream()->getCount(), 0);
}

TEST(Blob, SecondOutputReplacesTheContent) {
    Ref<CyBlob> blob = New<CyBlob>();
    Fill(*blob, {PatternBytes(150000)});
    // Five bytes follow 150000: nothing of the longer content may remain, and the blob no longer
    // reports a temporary file.
    Fill(*blob, {QByteArray("short")});
    EXPECT_EQ(ReadAll(*blob->CreateInputStream()), "short");
    EXPECT_FALSE(blob->getHasTemporaryFile());
}

TEST(Blob, FromFIFOReadsWithoutTaking) {
    Ref<CyFIFO> fifo = New<CyFIFO>();
    fifo->Write("abcdef", 6);
    char b[2];
    fifo->Read(b, 2);
    // Two of the six bytes are already read, so the blob gets the four unread ones, which the FIFO
    // must still hold afterwards.
    Ref<CyBlob> blob = New<CyBlob>(Ref<IyFIFO>(fifo));
    EXPECT_EQ(ReadAll(*blob->CreateInputStream()), "cdef");
    EXPECT_EQ(fifo->getReaderCount(), 4);
}

TEST(Blob, SingleMediumParts) {
    // Both media get the same 150000 bytes, so the memory blob used alone must hold more than the
    // 100,000 at which CyBlob changes over.
    for (Ref<IyBlob> part : {Ref<IyBlob>(New<CyBlobByMemory>()), Ref<IyBlob>(New<CyBlobByTemporaryFile>())}) {
        Fill(*part, {PatternBytes(150000)});
        EXPECT_EQ(ReadAll(*part->CreateInputStream()), PatternBytes(150000));
        EXPECT_EQ(part->CreateBufferedInputStream()->getCount(), 150000);
        EXPECT_EQ(ReadAll(*part->CreateRewindableInputStream()), PatternBytes(150000));
    }
    // Opening a reader on a blob that was never written gives a count of 0 and must not create a
    // file.
    Ref<CyBlobByTemporaryFile> unused = New<CyBlobByTemporaryFile>();
    EXPECT_EQ(unused->CreateBufferedInputStream()->getCount(), 0);
    EXPECT_FALSE(unused->getHasTemporaryFile());
}

// The content is the file's at construction; readers keep their own places
// on the one handle, and another file put under the name changes nothing.
TEST(Blob, OverAnOpenFileReadsItsBytesAtEachReadersOwnPlace) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("output.xml"));
    const QByteArray src = PatternBytes(150000);
    {
        // The inner scope closes the file, which flushes QFile's buffer before the path is opened
        // again for reading.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(src);
    }
    const Ref<IyBlob> blob = New<CyBlobByOpenFile>(TyFileHandle(LocalOpen(path, O_RDONLY)));
    Ref<IyBufferedInputStream> a = blob->CreateBufferedInputStream();
    Ref<IyRewindableInputStream> b = blob->CreateRewindableInputStream();
    EXPECT_EQ(a->getCount(), 150000);
    EXPECT_EQ(a->Seek(120000), 120000);
    EXPECT_EQ(ReadAll(*b, 7000), src);
    // Reader a was placed at 120000 before b read everything, so a shared file position would show
    // here; a must give the last 30000 bytes.
    EXPECT_EQ(ReadAll(*a), src.mid(120000));
    EXPECT_EQ(a->Seek(900000), 150000);
    EXPECT_EQ(a->getCountToGo(), 0);
    b->Rewind();
    // Another file under the name leaves the content alone.
    {
        QFile other(dir.filePath(QStringLiteral("next.xml")));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("<next/>");
    }
    // QFile::rename does not overwrite an existing file, so the old name has to go first.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(dir.filePath(QStringLiteral("next.xml")), path));
    EXPECT_EQ(ReadAll(*blob->CreateInputStream()), src);
}
