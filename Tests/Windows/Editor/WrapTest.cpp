// Wrapped layout values, the wrap-info cache, cutting a line into rows and
// finding the character under an x.
#include "Windows/Editor/WRAP_LineMappers_y.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// dXs and Xs as the canvas gives them, for a line whose characters are all
// one cell (Cell pixels) wide and an end-of-line mark of Mark pixels.
struct TyCells {
    TyArrayOfInteger dXs;
    TyArrayOfInt64 Xs;
    TyCells(const std::u16string &Text, int32_t Cell, int32_t Mark = 1) {
        const int32_t n = int32_t(Text.size());
        dXs.assign(size_t(n) + 3, 0);
        Xs.assign(size_t(n) + 3, 0);
        for (int32_t i = 1; i <= n; ++i)
            dXs[size_t(i)] = Cell;
        dXs[size_t(n) + 1] = Mark;
        for (int32_t j = 1; j <= n + 1; ++j)
            Xs[size_t(j)] = Xs[size_t(j) - 1] + dXs[size_t(j)];
        Xs[size_t(n) + 2] = 10000;
    }
};

TyArrayOfInteger Heads(const std::u16string &Text, int32_t WrapWidth, int32_t Cell = 10) {
    TyCells cells(Text, Cell);
    TyArrayOfInteger heads;
    TyArrayOfInt64 xheads;
    CyLineWrapper::CalcRowHeads(WrapWidth, Text.data(), int32_t(Text.size()), cells.dXs, cells.Xs, heads, xheads);
    return heads;
}

TEST(WrapValues, CompareByValueAndPrintAsText) {
    EXPECT_EQ(New<CyLine>(3)->getToStr(), QStringLiteral("3"));
    EXPECT_EQ(MakeLineRow(4, 1)->getToStr(), QStringLiteral("4:1"));
    EXPECT_EQ(MakeLineRowOffset(4, 1, 7)->getToStr(), QStringLiteral("4:1:7"));
    EXPECT_TRUE(MakeLineRow(4, 1)->IsSameAsObject(MakeLineRow(4, 1)));
    EXPECT_LT(MakeLineRow(4, 1)->CompareToObject(MakeLineRow(4, 2)), 0);
    EXPECT_GT(MakeLineRow(5, 0)->CompareToObject(MakeLineRow(4, 9)), 0);
    EXPECT_LT(MakeLineRowOffset(4, 1, 2)->CompareToObject(MakeLineRowOffset(4, 1, 3)), 0);
    // A value of another kind compares by identity, without raising.
    EXPECT_FALSE(New<CyLine>(1)->IsSameAsObject(New<CyRow>(1)));
    Ref<IyOffset> o = New<CyOffset>(5);
    EXPECT_EQ(o->Add(-1)->getOffset(), 4);
    EXPECT_EQ(o->getOffset(), 5);
}

TEST(WrapInfoCache, KeepsTheHundredMostRecentlyUsedLines) {
    Ref<IyWrapInfoCache> cache = New<CyWrapInfoCache>();
    std::vector<Ref<IyWrapInfo>> infos(101);
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(cache->Retrieve(i, infos[size_t(i)]));
    Ref<IyWrapInfo> again;
    EXPECT_TRUE(cache->Retrieve(0, again));
    EXPECT_EQ(again, infos[0]);
    // Line 100 takes the slot of the least recently used one, line 1.
    EXPECT_FALSE(cache->Retrieve(100, infos[100]));
    EXPECT_TRUE(cache->Retrieve(0, again));
    EXPECT_FALSE(cache->Retrieve(1, again));
    cache->Clear();
    EXPECT_FALSE(cache->Retrieve(0, again));
}

TEST(WrapInfoCache, StaysLeastRecentlyUsedBeyondTwoToTheThirtyOneRetrievals) {
    // The counter is wider than 32 bits: a stamp never wraps to a negative
    // value that would make a fresh slot look the oldest.
    Ref<IyWrapInfoCache> cache = New<CyWrapInfoCache>();
    Ref<IyWrapInfo> info;
    for (int i = 0; i < 100; ++i)
        cache->Retrieve(i, info);
    const int64_t many = int64_t(std::numeric_limits<int32_t>::max()) / 100000;
    for (int64_t k = 0; k < many; ++k)
        cache->Retrieve(5, info);
    EXPECT_FALSE(cache->Retrieve(1000, info));
    EXPECT_TRUE(cache->Retrieve(5, info));
}

TEST(LineWrapper, RowHeadsBreakAfterWhitespace) {
    struct Case {
        std::u16string Text;
        int32_t WrapWidth;
        TyArrayOfInteger Heads;
    } cases[] = {
        // Nine cells: "aaa bbb c" fits up to the c; the row breaks before ccc.
        {u"aaa bbb ccc", 90, {0, 8}},
        // One long word breaks before the first character that does not fit.
        {u"abcdefgh", 35, {0, 3, 6}},
        // The end-of-line mark does not fit after a full row: a new row holds
        // only the end of the line.
        {u"abc", 30, {0, 3}},
        // ... or starts at the last word when a break is pending.
        {u"ab cd", 50, {0, 3}},
        {u"", 10, {0}},
        // Trailing spaces stay on their row.
        {u"ab   cd", 55, {0, 5}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Heads(c.Text, c.WrapWidth), c.Heads) << QString::fromStdU16String(c.Text).toStdString();
}

TEST(LineWrapper, EndsOnCharactersWiderThanTheRow) {
    // Narrower than one character: every character a row, the first empty;
    // a zero or negative width still ends.
    EXPECT_EQ(Heads(u"abc", 5), (TyArrayOfInteger{0, 0, 1, 2, 3}));
    EXPECT_EQ(Heads(u"abc", 0), (TyArrayOfInteger{0, 0, 1, 2, 3}));
    EXPECT_EQ(Heads(u"a b", -100), (TyArrayOfInteger{0, 0, 1, 2, 3}));
}

TEST(LineWrapper, RowTailsAndRowRelativePositions) {
    const std::u16string text = u"aaa bbb ccc";
    TyCells cells(text, 10);
    TyArrayOfInteger heads, tails, ys;
    TyArrayOfInt64 xheads, xtails;
    CyLineWrapper::CalcRowHeads(90, text.data(), 11, cells.dXs, cells.Xs, heads, xheads);
    CyLineWrapper::CalcRowTails(16, 11, cells.dXs, cells.Xs, ys, heads, tails, xheads, xtails);
    EXPECT_EQ(tails, (TyArrayOfInteger{7, 11}));
    EXPECT_EQ(xheads, (TyArrayOfInt64{0, 80}));
    EXPECT_EQ(xtails, (TyArrayOfInt64{80, 31}));
    // Position 8 (the first c) is the head of row 1: x 0, y one row down.
    EXPECT_EQ(cells.Xs[8], 0);
    EXPECT_EQ(ys[8], 16);
    EXPECT_EQ(ys[7], 0);
    EXPECT_EQ(cells.Xs[12 + 1], 10000);
}

TEST(LineWrapper, X2OffsetFindsTheCharacterUnderX) {
    Ref<IyWrapInfo> info = New<CyWrapInfo>();
    const std::u16string text = u"aaa bbb ccc";
    TyCells cells(text, 10);
    *info->getdXs() = cells.dXs;
    *info->getXs() = cells.Xs;
    CyLineWrapper::CalcRowHeads(90, text.data(), 11, cells.dXs, cells.Xs, *info->getOffsetHeads(), *info->getXHeads());
    CyLineWrapper::CalcRowTails(16, 11, cells.dXs, *info->getXs(), *info->getYs(), *info->getOffsetHeads(),
                                *info->getOffsetTails(), *info->getXHeads(), *info->getXTails());
    CyLineMapper mapper(nullptr, 16);
    struct Case {
        int32_t Row, X, Offset;
    } cases[] = {
        {0, -5, 0},
        {0, 0, 0},
        {0, 9, 0},
        {0, 10, 1},
        {0, 79, 7},
        // Beyond an earlier row's end: its last character, not the next head.
        {0, 500, 7},
        // Beyond the last row's text: the end of the line.
        {1, 25, 2},
        {1, 500, 3},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mapper.X2Offset(New<CyRow>(c.Row), info, New<CyX>(c.X))->getOffset(), c.Offset)
            << c.Row << " " << c.X;
}

} // namespace
