// The live text of line records read as a rewindable UTF-16LE byte stream.
#include "TextTestSupport.h"

#include "Text/TextItemsRewindableInputStream_y.h"

#include <gtest/gtest.h>

using namespace texttest;

namespace {

// Records the size of each Read, including the final 0, so the expected lists end with 0. Count
// must not exceed the 256 bytes of the buffer.
std::vector<Int64> ReadSizes(const Ref<IyRewindableInputStream> &Stream, Int64 Count, QByteArray *All = nullptr) {
    std::vector<Int64> sizes;
    char buffer[256];
    // The bound turns a stream that does not report its end into a failed comparison instead of an
    // endless loop.
    for (int guard = 0; guard < 100; ++guard) {
        const Int64 n = Stream->Read(buffer, Count);
        sizes.push_back(n);
        if (All)
            All->append(buffer, qsizetype(n));
        if (n == 0)
            break;
    }
    return sizes;
}

Ref<IyRewindableInputStream> StreamOf(const QString &Text, const QString &NL) {
    return New<CyTextItemsRewindableInputStream>(ListOf(Text)->getTextItems(), NL);
}

} // namespace

TEST(TextItemsStream, HandsOutOneLineAtATime) {
    const QString crlf = QStringLiteral("\r\n");
    // With CR LF the line "ab" has four units, or 8 bytes, and the last line gets no newline. At
    // Count 3 these 8 bytes arrive as 3, 3, 2: a Read stops at the end of a line even with room
    // left, and may cut a unit in half.
    struct Case {
        const char16_t *Text;
        Int64 Count;
        std::vector<Int64> Sizes;
    } cases[] = {
        {u"ab\nc", 100, {8, 2, 0}},
        {u"ab\nc", 3, {3, 3, 2, 2, 0}},
        {u"", 100, {0}},
        {u"a\n", 100, {6, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReadSizes(StreamOf(S(c.Text), crlf), c.Count), c.Sizes) << QString::fromUtf16(c.Text).toStdString();
}

TEST(TextItemsStream, RewindGivesTheSameBytesAndTheEndStays) {
    Ref<IyRewindableInputStream> stream = StreamOf(QStringLiteral("ab\nc"), QStringLiteral("\n"));
    QByteArray first, second;
    ReadSizes(stream, 5, &first);
    char b[4];
    // Reading again at the end must give 0 once more.
    EXPECT_EQ(stream->Read(b, 4), 0);
    stream->Rewind();
    ReadSizes(stream, 7, &second);
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    EXPECT_EQ(first, QByteArray("a\0b\0\n\0c\0", 8));
    EXPECT_EQ(second, first);
}

// A Read of 0 bytes means the end, so the empty middle line has to be skipped; otherwise the b
// would be lost.
TEST(TextItemsStream, EmptyNewlineJoinsLinesAndSkipsEmptyOnes) {
    QByteArray all;
    const std::vector<Int64> sizes = ReadSizes(StreamOf(QStringLiteral("a\n\nb"), QString()), 100, &all);
    EXPECT_EQ(all, QByteArray("a\0b\0", 4));
    EXPECT_EQ(sizes, (std::vector<Int64>{2, 2, 0}));
}

// A line kept in UTF-16 units (a long one) is read where it lies, in pieces
// of any size, its newline after it; the bytes are those of the text.
TEST(TextItemsStream, ALongLineReadsInPiecesOfAnySize) {
    QString longLine;
    // The running number makes the pieces differ, so a chunk read from the wrong place shows up.
    for (int i = 0; longLine.size() < 2 * TyTextUTF16::cNarrowMaxCount; ++i)
        longLine += QStringLiteral("<e n=\"%1\"/>\u2192").arg(i);
    const QString text = QStringLiteral("a\n") + longLine + QStringLiteral("\nb");
    QString expected = text;
    expected.replace(u'\n', QStringLiteral("\r\n"));
    const QByteArray bytes(reinterpret_cast<const char *>(expected.utf16()), expected.size() * 2);
    // Odd counts split UTF-16 units and the newline; 256 fills the buffer exactly.
    for (const Int64 count : {Int64(1), Int64(3), Int64(255), Int64(256)}) {
        const Ref<IyRewindableInputStream> stream = StreamOf(text, QStringLiteral("\r\n"));
        QByteArray all;
        char buffer[256];
        for (Int64 n; (n = stream->Read(buffer, count)) > 0;)
            all.append(buffer, qsizetype(n));
        EXPECT_EQ(all, bytes) << count;
    }
}
