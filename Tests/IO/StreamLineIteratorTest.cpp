// Lines of a UTF-16 stream.
#include "IO/InputStreamLineIterator_y.h"
#include "IO/MemoryStreams_y.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {
// Splits UTF-16 text into lines and checks the pieces and their numbers, which count from 1. Lines
// walks an iterator to its end, compares each number with the lines collected so far and can hand
// back the number left after the last Next.
QStringList Lines(const QString &Text, int32_t *LastLine = nullptr) {
    Ref<CyInputStreamLineIterator> it = New<CyInputStreamLineIterator>(New<CyStringBufferedInputStream>(Text));
    QStringList lines;
    for (; !it->getIsDone(); it->Next()) {
        EXPECT_EQ(it->getCurrentLine(), lines.size() + 1);
        lines << QString::fromUtf16(it->getCurrentText());
    }
    if (LastLine)
        *LastLine = it->getCurrentLine();
    return lines;
}
} // namespace

TEST(StreamLineIterator, SplitsAtEveryLineEnd) {
    // A CR LF pair is one line end, but CR CR and LF CR are two, with an empty line between. A
    // zero character splits too. A line end at the very end opens one more empty line.
    struct Case {
        QString Text;
        QStringList Lines;
    } cases[] = {
        {QStringLiteral("a\r\nb"), {"a", "b"}},
        {QStringLiteral("a\r\n"), {"a", ""}},
        {QString(), {""}},
        {QStringLiteral("a\r\rb"), {"a", "", "b"}},
        {QStringLiteral("a\n\rb"), {"a", "", "b"}},
        {QString::fromUtf16(u"ab\0cd", 5), {"ab", "cd"}},
        {QStringLiteral("\u00e9\u20ac\nx"), {"\u00e9\u20ac", "x"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Lines(c.Text), c.Lines) << c.Text.toStdString();
    int32_t last = 0;
    Lines(QString(), &last);
    // Moving past the only line does not raise the number.
    EXPECT_EQ(last, 1);
}

TEST(StreamLineIterator, OddByteCountKeepsTheTerminator) {
    Ref<CyInputStreamLineIterator> it = New<CyInputStreamLineIterator>(
        New<CyMemoryInputStream>(QByteArray("a\0\n\0X", 5)));
    EXPECT_EQ(QString::fromUtf16(it->getCurrentText()), u"a");
    it->Next();
    // Four bytes make "a" and the line end; the fifth has no partner and is read as a character
    // with a zero high byte.
    EXPECT_EQ(it->getCurrentText()[0], u'X');
    it->Next();
    EXPECT_TRUE(it->getIsDone());
    EXPECT_FALSE(it->getIsLastLine());
    EXPECT_TRUE(it->getMustParseCurrent());
}
