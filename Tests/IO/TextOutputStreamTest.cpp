// The text output stream: indentation, newlines, counts and code pages.

#include "EncodingTestSupport.h"

#include "IO/AtomicOutputStream18_y.h"
#include "IO/TextOutputStream_y.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Checks how the text stream turns lines into bytes on the stream below it: indentation, line
// ends, character counts and the code page. Enter and Leave move an indent of four blanks per
// level, which the line calls put before their text. Finish ends the writing.
TEST(TextOutputStream, IndentedLinesAndCounts) {
    const Ref<CyRecordingOutputStream> target = New<CyRecordingOutputStream>();
    const Ref<CyTextOutputStream> t = New<CyTextOutputStream>(target);
    t->WriteLineEnter(QStringLiteral("a"));
    t->WriteLine(QStringLiteral("b"));
    t->WriteLineLeave(QStringLiteral("c"));
    EXPECT_EQ(FromLE(target->Bytes), QStringLiteral("a\r\n    b\r\nc\r\n"));
    // Characters are counted, not bytes, with indent and line ends: 3 + 7 + 3 = 13, while the
    // target holds 26 bytes.
    EXPECT_EQ(t->getCount(), 13);

    target->Bytes.clear();
    t->Enter();
    t->Enter();
    t->WriteLine();
    EXPECT_EQ(FromLE(target->Bytes), QString(8, QLatin1Char(' ')) + QStringLiteral("\r\n"));
    t->Leave();
    t->Leave();
    t->Leave(); // stays empty
    t->Enter();
    target->Bytes.clear();
    t->WriteLine(QStringLiteral("%s=%d"), {QStringLiteral("n"), 5});
    // The surplus Leave left no debt: a single Enter gives four blanks again.
    EXPECT_EQ(FromLE(target->Bytes), QStringLiteral("    n=5\r\n"));

    target->Writes.clear();
    const Int64 before = t->getCount();
    t->Write(u"xyz", 3);
    EXPECT_EQ(t->getCount(), before + 3);
    // Write adds no indent even at level 1. Three characters arrive as one write of six bytes.
    EXPECT_EQ(target->Writes, std::vector<Int64>{6});
}

TEST(TextOutputStream, CodePageAndByteOrderMark) {
    for (bool bom : {true, false}) {
        const Ref<CyRecordingOutputStream> target = New<CyRecordingOutputStream>();
        // Code page 65001 is UTF-8.
        const Ref<CyTextOutputStream> t = New<CyTextOutputStream>(target, bom, 65001, QStringLiteral("\n"));
        t->WriteLine(QStringLiteral("\u00E9"));
        t->Finish();
        EXPECT_EQ(target->Bytes, (bom ? Hex("EF BB BF") : QByteArray()) + Hex("C3 A9 0A"));
    }
}

TEST(TextOutputStream, UnencodableTextLeavesAnAtomicTargetUntouched) {
    // The report of the encoder reaches the writer through Finish, and the
    // file under it is not moved into place.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.xml"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    try {
        // Code page 1252 has no U+0416. The stream lives inside the try block, so it is destroyed
        // before the file is checked.
        Ref<CyTextOutputStream> t = New<CyTextOutputStream>(New<CyAtomicOutputStream18>(path), false, 1252,
                                                            QStringLiteral("\r\n"));
        t->WriteLine(QStringLiteral("<a>\u0416</a>"));
        t->Finish();
        ADD_FAILURE();
    } catch (const QuintleReasonException &) {
        // The encoding failure is the expected outcome.
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
    // A second entry would be a leftover of the abandoned write.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}
