// Token iterators over the line records of an editor text.
#include "XML/XMLParserIterator_y.h"
#include "XMLFrontLines.h"

#include "Support/TestPaths.h"
#include "Text/TextItems_xT.h"
#include "XML/XMLParser_xT.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Compares the forward and backward token iterators with a plain scan of the same lines, then
// checks where they start when given a line and column. ScanFromStart supplies the expected tokens
// by carrying the parser state from line to line, and Of puts an iterator's item into the same
// tuple form. Fixture loads the shared sample document for the test of the missing comment end.
Ref<IxTextItems> Fixture() {
    QFile file(TestDataPath("/XML/iterators/mixed.xml"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return XMLFrontLines(QString::fromUtf8(file.readAll()).split(u'\n'));
}

using TyToken = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>;

// A template because the two iterators have different item types with the same getters. The order
// of the five values must match the one in ScanFromStart.
template <class Item> TyToken Of(const Ref<Item> &I) {
    return {I->getLine(), I->getLinepos0(), I->getLinepos1(), I->getParserGroup0(), I->getParserSymbol0()};
}

// The tokens of a scan from the start: each line from the state the scan of
// the lines above left.
std::vector<TyToken> ScanFromStart(const QStringList &Texts) {
    std::vector<TyToken> tokens;
    // One parser walks the tokens of a line, while the other runs over the same line just to
    // obtain the state at its end.
    const Ref<IxXMLParser> parser = New<TxXMLParser>(), scanner = New<TxXMLParser>();
    Int64 g = XMLParserStackGDocument, s = XMLParserStackSDocument;
    for (qsizetype i = 0; i < Texts.size(); ++i) {
        // Kept in a local, because the pointer from utf16() is valid only while the string lives
        // unchanged.
        const QString line = Texts[i];
        const bool last = i + 1 == Texts.size();
        for (parser->First(reinterpret_cast<const char16_t *>(line.utf16()), last, g, s); !parser->getIsDone();
             parser->Next())
            tokens.emplace_back(int32_t(i + 1), parser->getOffset0(), parser->getOffset1(), parser->getGroup0(),
                                parser->getSymbol0());
        int32_t delta, deltaMin, deltaMax;
        // Replaces g and s by the state for the next line, so it has to follow the token loop,
        // which starts from the old values. The delta results are not needed.
        scanner->ScanUntilEOL(reinterpret_cast<const char16_t *>(line.utf16()), last, delta, deltaMin, deltaMax, g, s);
    }
    return tokens;
}

TEST(TokenIterators, ForwardAndBackwardGiveTheTokensOfAScanFromTheStart) {
    QFile file(TestDataPath("/XML/iterators/mixed.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList texts = QString::fromUtf8(file.readAll()).split(u'\n');
    const std::vector<TyToken> expected = ScanFromStart(texts);
    // Guards against an empty or tiny sample, with which the comparisons below would prove little.
    ASSERT_GT(expected.size(), 20u);

    std::vector<TyToken> forward;
    for (const Ref<IyXMLParserNextIterator> it = New<CyXMLParserNextIterator>(XMLFrontLines(texts)); !it->getIsDone();
         it->Next())
        forward.push_back(Of(it->getItem()));
    EXPECT_EQ(forward, expected);

    std::vector<TyToken> backward;
    for (const Ref<IyXMLParserPrevIterator> it = New<CyXMLParserPrevIterator>(XMLFrontLines(texts)); !it->getIsDone();
         it->Prev())
        backward.push_back(Of(it->getItem()));
    // The backward walk yields the last token first, so it is reversed before the comparison.
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, expected);
}

TEST(TokenIterators, AnUnterminatedCommentEndsInItsMissingClose) {
    // Created without a position, the backward iterator starts at the document's last token.
    Ref<IyXMLParserPrevIteratorItem> last = New<CyXMLParserPrevIterator>(Fixture())->getItem();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->getParserSymbol0(), +TyXMLParserSymbol::CLOSE_MISSING);
    // The token stands for something absent from the text, so its start and end are the same
    // column.
    EXPECT_EQ(last->getLinepos0(), last->getLinepos1());
    EXPECT_EQ(last->getParserSymbol0AsString().trimmed(), QStringLiteral("CLOSE?"));
}

TEST(TokenIterators, DocumentsOfEmptyLinesAreDoneAtOnce) {
    EXPECT_TRUE(New<CyXMLParserNextIterator>(XMLFrontLines({QString(), QString(), QString()}))->getIsDone());
    EXPECT_TRUE(New<CyXMLParserPrevIterator>(XMLFrontLines({QString(), QString()}))->getIsDone());
    // A text without any line is done as well, just like one that has only empty lines.
    EXPECT_TRUE(New<CyXMLParserNextIterator>(XMLFrontLines({}))->getIsDone());
}

TEST(TokenIterators, PlacingOnAColumn) {
    // <a>xyz</a> : tokens "<" 1-2, "a" 2-3, ">" 3-4, "xyz" 4-7, "</" 7-9, "a" 9-10, ">" 10-11
    const Ref<IxTextItems> lines = XMLFrontLines({QStringLiteral("<a>xyz</a>"), QString(), QStringLiteral("<b/>")});
    const auto next = [&](int32_t Line, int32_t Column, TyXMLParserIteratorNextCompare Compare) {
        return New<CyXMLParserNextIterator>(lines, Line, Column, Compare)->getItem();
    };
    using N = TyXMLParserIteratorNextCompare;
    // Inside "xyz" and just after it: that token.
    EXPECT_EQ(next(1, 5, N::cmp_NEXT_First)->getLinepos0(), 4);
    // Column 7 is both the end of "xyz" and the start of "</". First accepts a token that ends
    // there, FirstAfter moves on to the next one.
    EXPECT_EQ(next(1, 7, N::cmp_NEXT_First)->getLinepos0(), 4);
    EXPECT_EQ(next(1, 7, N::cmp_NEXT_FirstAfter)->getLinepos0(), 7);
    // Past the end of the line: the first token of the next line with tokens.
    const Ref<IyXMLParserNextIteratorItem> after = next(1, 11, N::cmp_NEXT_FirstAfter);
    EXPECT_EQ(after->getLine(), 3);
    EXPECT_EQ(after->getLinepos0(), 1);

    using P = TyXMLParserIteratorPrevCompare;
    // In "<b/>" the token "b" starts at column 2, so the backward rule picks it rather than "<",
    // which ends there.
    const Ref<IyXMLParserPrevIterator> back = New<CyXMLParserPrevIterator>(lines, 3, 2,
                                                                           P::cmp_PREV_Last_NOT_YET_TESTED_);
    EXPECT_EQ(back->getItem()->getLine(), 3);
    EXPECT_EQ(back->getItem()->getLinepos0(), 2);
    back->Prev();
    EXPECT_EQ(back->getItem()->getLinepos0(), 1);
    back->Prev(); // over the empty line 2 to the end of line 1
    EXPECT_EQ(back->getItem()->getLine(), 1);
    EXPECT_EQ(back->getItem()->getLinepos0(), 10);
    // On the empty line: the walk starts on the lines above.
    EXPECT_EQ(New<CyXMLParserPrevIterator>(lines, 2, 1, P::cmp_PREV_Last_NOT_YET_TESTED_)->getItem()->getLinepos0(),
              10);
}

TEST(TokenIterators, EveryRuleFindsEveryTokenOfALongLine) {
    QString line;
    // Long enough that a search which goes wrong in the middle of many tokens shows up: 65 tags of
    // 3 tokens make 195.
    for (int i = 0; i < 65; ++i)
        line += QStringLiteral("<a>");
    // "<", "a", ">" per tag: 195 tokens of one column each except none.
    const Ref<IxTextItems> lines = XMLFrontLines({line});
    // Counted from 0, so this is the "<" of the 42nd tag, at columns 124 to 125.
    const int32_t index = 123;
    const int32_t head = index + 1; // every token is one character wide
    using N = TyXMLParserIteratorNextCompare;
    using P = TyXMLParserIteratorPrevCompare;
    // The forward rules fit a comparison with a token's end, here 125. First takes the first end
    // at or after the column and FirstAfter the first end beyond it; LastBefore takes the last end
    // before the column and Last the last end up to it. The columns are shifted so that all four
    // must give the same token.
    EXPECT_EQ(New<CyXMLParserNextIterator>(lines, 1, head + 1, N::cmp_NEXT_First)->getItem()->getLinepos0(), head);
    EXPECT_EQ(New<CyXMLParserNextIterator>(lines, 1, head, N::cmp_NEXT_FirstAfter)->getItem()->getLinepos0(), head);
    EXPECT_EQ(New<CyXMLParserNextIterator>(lines, 1, head + 2, N::cmp_NEXT_LastBefore_NOT_YET_TESTED_)
                  ->getItem()
                  ->getLinepos0(),
              head);
    EXPECT_EQ(
        New<CyXMLParserNextIterator>(lines, 1, head + 1, N::cmp_NEXT_Last_NOT_YET_TESTED_)->getItem()->getLinepos0(),
        head);
    // The backward rules fit the same comparisons made with a token's start, here 124. Thus
    // LastBefore is given 125 and FirstAfter 123, while Last and First get 124 itself.
    EXPECT_EQ(New<CyXMLParserPrevIterator>(lines, 1, head, P::cmp_PREV_Last_NOT_YET_TESTED_)->getItem()->getLinepos0(),
              head);
    EXPECT_EQ(New<CyXMLParserPrevIterator>(lines, 1, head + 1, P::cmp_PREV_LastBefore_NOT_YET_TESTED_)
                  ->getItem()
                  ->getLinepos0(),
              head);
    EXPECT_EQ(New<CyXMLParserPrevIterator>(lines, 1, head, P::cmp_PREV_First_NOT_YET_TESTED_)->getItem()->getLinepos0(),
              head);
    EXPECT_EQ(New<CyXMLParserPrevIterator>(lines, 1, head - 1, P::cmp_PREV_FirstAfter_NOT_YET_TESTED_)
                  ->getItem()
                  ->getLinepos0(),
              head);
}

} // namespace
