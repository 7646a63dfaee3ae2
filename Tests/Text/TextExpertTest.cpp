// Word boundaries: whitespace runs and word runs are one unit each, every
// other character a unit of its own.
#include "Text/TextExpert_y.h"

#include <gtest/gtest.h>

namespace {

std::vector<int32_t> Begins(const QString &Text, bool WhitespaceOK) {
    std::vector<int32_t> begins;
    for (int32_t i = 1; i <= Text.size() + 1; ++i)
        if (CyTextExpert::IsBeginOfWord(Text, i, WhitespaceOK))
            begins.push_back(i);
    return begins;
}

TEST(TextExpert, BeginsOfWords) {
    EXPECT_EQ(Begins(QStringLiteral("ab cd"), true), (std::vector<int32_t>{1, 3, 4, 6}));
    EXPECT_EQ(Begins(QStringLiteral("ab cd"), false), (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(Begins(QStringLiteral("x-y_z"), true), (std::vector<int32_t>{1, 6}));
    EXPECT_EQ(Begins(QStringLiteral("x.y"), true), (std::vector<int32_t>{1, 2, 3, 4}));
    // A line break is a unit of its own, not whitespace.
    EXPECT_EQ(Begins(QStringLiteral(" \n "), false), (std::vector<int32_t>{2}));
    EXPECT_TRUE(CyTextExpert::IsBeginOfWord(QString(), 1, true));
    EXPECT_FALSE(CyTextExpert::IsBeginOfWord(QString(), 1, false));
    EXPECT_FALSE(CyTextExpert::IsBeginOfWord(QStringLiteral("ab"), 0, true));
    EXPECT_FALSE(CyTextExpert::IsBeginOfWord(QStringLiteral("ab"), 4, true));
}

TEST(TextExpert, WordMovesStopAtTheNextBoundary) {
    const QString text = QStringLiteral("ab cd");
    int32_t i = 1;
    EXPECT_TRUE(CyTextExpert::FindBeginOfWord(text, i, 1, false));
    EXPECT_EQ(i, 4);
    EXPECT_TRUE(CyTextExpert::FindBeginOfWord(text, i, 1, false));
    EXPECT_EQ(i, 6); // the tail at the latest
    EXPECT_TRUE(CyTextExpert::FindBeginOfWord(text, i, -1, false));
    EXPECT_EQ(i, 4);
    EXPECT_TRUE(CyTextExpert::FindEndOfWord(text, i, -1));
    EXPECT_EQ(i, 3);
    EXPECT_TRUE(CyTextExpert::FindEndOfWord(text, i, 0));
    EXPECT_EQ(i, 3);
}

TEST(TextExpert, FindWord) {
    const struct {
        QString Text;
        int32_t Index;
        bool Found;
        int32_t Begin, End;
    } rows[] = {
        {"ab cd", 2, true, 1, 3},  {"ab cd", 3, true, 3, 4}, // the space
        {"a,,b", 2, true, 2, 3},                             // each "," alone
        {"ab cd", 6, false, 0, 0}, {"x-y_z", 3, true, 1, 6},
    };
    for (const auto &row : rows) {
        int32_t begin = 0, end = 0;
        EXPECT_EQ(CyTextExpert::FindWord(row.Text, row.Index, begin, end), row.Found) << row.Text.toStdString();
        if (row.Found) {
            EXPECT_EQ(std::pair(begin, end), std::pair(row.Begin, row.End)) << row.Text.toStdString();
        }
    }
}

// Letters and digits are Unicode's: characters that a Windows code page
// would not class as alphanumeric still join words here.
TEST(TextExpert, WordCharactersAreUnicodeLettersAndDigits) {
    const struct {
        char16_t Ch;
        bool Word;
    } rows[] = {{u'a', true},
                {u'\u00e9', true},
                {u'\u0663', true} /* Arabic-Indic three */,
                {u'\u4e2d', true},
                {u'\u00b2', true} /* superscript two */,
                {u'_', true},
                {u'-', true},
                {u'\u2013', false} /* en dash */,
                {u'.', false},
                {u'\u00a0', false}};
    for (const auto &row : rows)
        EXPECT_EQ(CyTextExpert::IsWordChar(QChar(row.Ch)), row.Word) << int(row.Ch);
}

} // namespace
