// Temporary files and temporary storage.
#include "IO/StreamPump_y.h"
#include "IO/TemporaryFile_y.h"
#include "IO/TemporaryStorage_y.h"
#include "StreamTestSupport.h"

#include "Collections/Exception_y.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

// Checks temporary files and the storage that keeps small content in memory and moves the excess
// to such a file. A temporary file exists from construction on and is deleted with its object, so
// the tests copy the path out and look for the file after the object has gone. The storage is
// input and output in one with a single position, so written data can be read only after seeking
// back. Its limit is 100000 bytes: exactly that many stay in memory, three more create the file.
TEST(TemporaryFile, MadeEmptyUniqueAndPrivate) {
    Ref<IyTemporaryFile> a = New<CyTemporaryFile>();
    Ref<IyTemporaryFile> b = New<CyTemporaryFile>();
    EXPECT_NE(a->getPath()->getToStr(), b->getPath()->getToStr());
    for (const auto &t : {a, b}) {
        const QFileInfo info(t->getPath()->getToStr());
        EXPECT_TRUE(info.exists());
        EXPECT_EQ(info.size(), 0);
        EXPECT_EQ(info.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        struct stat st;
        // st is filled only when stat succeeds, so a failure must end the test before the mode is
        // read.
        ASSERT_EQ(::stat(QFile::encodeName(t->getPath()->getToStr()).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    EXPECT_EQ(a->getURL()->getToStr(), QStringLiteral("file://") + a->getPath()->getToStr());
}

TEST(TemporaryFile, WriteReadReplaceAndDelete) {
    QString path;
    {
        Ref<IyTemporaryFile> t = New<CyTemporaryFile>();
        path = t->getPath()->getToStr();
        Ref<IyOutputStream> out = t->OpenOutputStream();
        out->Write("0123456789", 10);
        ReleaseStream(out);
        EXPECT_EQ(ReadAll(*t->OpenInputStream()), "0123456789");
        Ref<IyBufferedInputStream> in = t->OpenBufferedInputStream();
        EXPECT_EQ(in->getCount(), 10);
        // Seek clamps to the size and returns where it landed: 25 becomes 10, the end.
        EXPECT_EQ(in->Seek(25), 10);
        EXPECT_EQ(in->Seek(7), 7);
        EXPECT_EQ(ReadAll(*in), "789");
        // Opening an output again empties the file: the result below is "ab", not "ab23456789".
        // The buffered input is still open on it at this point.
        out = t->OpenOutputStream();
        out->Write("ab", 2);
        ReleaseStream(out);
        Ref<IyRewindableInputStream> r = t->OpenRewindableInputStream();
        EXPECT_EQ(ReadAll(*r), "ab");
        r->Rewind();
        EXPECT_EQ(ReadAll(*r), "ab");
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST(TemporaryFile, TakesOverAnExistingFile) {
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("tarnwick-takeover-test"));
    {
        // The block closes the file, so "x" has left QFile's buffer before the path is taken over.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    {
        // A given path is adopted with its content, and the file is still deleted with the object.
        Ref<IyTemporaryFile> t = New<CyTemporaryFile>(path);
        EXPECT_EQ(ReadAll(*t->OpenInputStream()), "x");
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST(TemporaryFile, UnusableTMPDIRFallsBackToTmp) {
    const QByteArray old = qgetenv("TMPDIR");
    qputenv("TMPDIR", "/nonexistent-tarnwick-folder");
    EXPECT_EQ(TemporaryFolder(), u"/tmp");
    Ref<IyTemporaryFile> t = New<CyTemporaryFile>();
    EXPECT_TRUE(t->getPath()->getToStr().startsWith(QStringLiteral("/tmp/")));
    New<CyTemporaryStorageByTemporaryFile>()->Write("x", 1);
    // A null value means the variable was not set, which differs from set but empty, so each case
    // is restored in its own way. The checks above are EXPECT and not ASSERT, so a failed one
    // still gets here.
    if (old.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", old);
}

TEST(TemporaryStorage, SmallContentStaysInMemory) {
    Ref<CyTemporaryStorage> s = New<CyTemporaryStorage>();
    s->Write(PatternBytes(100000).constData(), 100000);
    EXPECT_FALSE(s->getHasTemporaryFile());
    s->Seek(0);
    EXPECT_EQ(ReadAll(*s), PatternBytes(100000));
    char b;
    // The position is at the end here. Lengths of 0 change nothing, and b needs no value for them.
    EXPECT_EQ(s->Read(&b, 0), 0);
    s->Write(&b, 0);
    EXPECT_EQ(s->getCount(), 100000);
}

TEST(TemporaryStorage, SpillsAndSeeksAcrossParts) {
    const QByteArray src = PatternBytes(250000);
    Ref<CyTemporaryStorage> s = New<CyTemporaryStorage>();
    s->Write(src.constData(), src.size());
    EXPECT_TRUE(s->getHasTemporaryFile());
    EXPECT_EQ(s->getCount(), 250000);
    EXPECT_EQ(s->Seek(120000), 120000);
    EXPECT_EQ(s->getWhere(), 120000);
    QByteArray b(200000, 0);
    // From 120000 only 130000 of the 250000 bytes are left, so the read is shorter than asked and
    // b keeps its zeros behind them.
    EXPECT_EQ(s->Read(b.data(), 200000), 130000);
    EXPECT_EQ(b.left(130000), src.mid(120000));
    EXPECT_EQ(s->Seek(-5), 0);
    EXPECT_EQ(s->Seek(999999), 250000);
    EXPECT_EQ(s->Read(b.data(), 1), 0);
    Ref<IyRewindableInputStream>(s)->Rewind();
    // ReadAll asks for 4096 bytes at a time, so the request at 98304 runs across the 100000 limit.
    EXPECT_EQ(ReadAll(*s), src);

    // Writing inside the file overwrites; writing inside memory ends there.
    s->Seek(150000);
    s->Write("0123456789", 10);
    EXPECT_EQ(s->getCount(), 250000);
    s->Seek(150000);
    char c[10];
    s->Read(c, 10);
    EXPECT_EQ(QByteArray(c, 10), "0123456789");
    s->Seek(50000);
    s->Write("0123456789", 10);
    // 50000 + 10: the bytes that followed the position are dropped, and the temporary file with
    // them.
    EXPECT_EQ(s->getCount(), 50010);
    EXPECT_FALSE(s->getHasTemporaryFile());
}

TEST(TemporaryStorage, WritesPastTheLimitInSmallStepsSpillToo) {
    // A write that ends exactly at the limit, then more: the later bytes must
    // not pile up in memory.
    Ref<CyTemporaryStorage> s = New<CyTemporaryStorage>();
    s->Write(PatternBytes(100000).constData(), 100000);
    s->Write("abc", 3);
    EXPECT_TRUE(s->getHasTemporaryFile());
    s->Write("def", 3);
    EXPECT_EQ(s->getCount(), 100006);
    s->Seek(100000);
    EXPECT_EQ(ReadAll(*s), "abcdef");
}

TEST(TemporaryStorage, FilledByThePump) {
    const QByteArray src = PatternBytes(1500000);
    Ref<CyTemporaryStorage> s = New<CyTemporaryStorage>();
    // The storage is both an input and an output; the explicit Ref names the side the pump is to
    // use.
    New<CyStreamPump>()->Pump(New<CyTrickleInputStream>(src, 70000), Ref<IyOutputStream>(s));
    s->Seek(0);
    EXPECT_EQ(ReadAll(*s, 333333), src);
}
