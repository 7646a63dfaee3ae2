// Line records: slices, zero-filled records, range sums, offset conversion,
// UTF-16LE export and the memory under them.
#include "TextTestSupport.h"

#include "Text/MemoryBlockWithZero_y.h"
#include "Text/TextItems_xT.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace texttest;

namespace {

bool IsAllZero(const void *P, size_t Count) {
    const auto *b = static_cast<const uint8_t *>(P);
    for (size_t i = 0; i < Count; ++i)
        if (b[i] != 0)
            return false;
    return true;
}

Ref<IyData> DataOf(const QString &Text) {
    Ref<IyData> data = New<CyData>(Text.size() * 2);
    std::memcpy(data->getP(), Text.constData(), size_t(Text.size()) * 2);
    data->Trim(Text.size() * 2);
    return data;
}

Ref<TxTextItems> ItemsOf(std::initializer_list<const char16_t *> Lines) {
    Ref<TxTextItems> items = New<TxTextItems>();
    for (const char16_t *line : Lines)
        items->InsertAtEnd()->TextUTF16.New(S(line));
    return items;
}

QByteArray BytesOfFIFO(const Ref<IyFIFO> &FIFO) {
    return QByteArray(reinterpret_cast<const char *>(FIFO->getReaderP()), FIFO->getReaderCount());
}

QByteArray LE(const char *Ascii) {
    QByteArray b;
    for (const char *p = Ascii; *p; ++p)
        b.append(*p).append('\0');
    return b;
}

} // namespace

TEST(TextUTF16, CutsPositionsToTheSlice) {
    TyTextUTF16 t{};
    t.New(S(u"abcde"));
    struct Case {
        QString Got, Expected;
    } cases[] = {
        {t.getHeadOfText(1), ""},       {t.getHeadOfText(3), "ab"},     {t.getHeadOfText(99), "abcde"},
        {t.getMiddOfText(2, 3), "bcd"}, {t.getMiddOfText(4, 99), "de"}, {t.getMiddOfText(2, -1), ""},
        {t.getTailOfText(6), ""},       {t.getTailOfText(4), "de"},     {t.getTailOfText(1), "abcde"},
        {t.getAsString(), "abcde"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.Got, c.Expected);
    EXPECT_EQ(t.getAsText()[5], u'\0');
    t.Free();
}

TEST(TextUTF16, EmptyStringOwnsABlockAndFreeOfZeroChangesNothing) {
    TyTextUTF16 t{};
    t.Free();
    EXPECT_TRUE(IsAllZero(&t, sizeof t));
    t.New(QString());
    EXPECT_EQ(t.Count, 0);
    EXPECT_NE(t.P, nullptr);
    EXPECT_EQ(t.Data, nullptr);
    t.Free();
    EXPECT_TRUE(IsAllZero(&t, sizeof t));
}

TEST(TextUTF16, SharedSlicesKeepTheirBlockUntilTheLastGoes) {
    Ref<IyData> data = DataOf(S(u"ab\ncd"));
    auto *p = static_cast<const char16_t *>(data->getP());
    const int32_t before = RefCount(data);
    TyTextUTF16 a{}, b{};
    a.New(data, p, 2);
    b.New(data, p + 3, 2);
    EXPECT_EQ(RefCount(data), before + 2);
    a.Free();
    EXPECT_EQ(b.getAsString(), "cd");
    // Add and Replace turn a shared slice into an owned copy.
    b.Add(S(u"!"));
    EXPECT_EQ(b.getAsString(), "cd!");
    EXPECT_EQ(b.Data, nullptr);
    EXPECT_EQ(RefCount(data), before);
    b.Replace(b.P + 1, 2);
    EXPECT_EQ(b.getAsString(), "d!");
    b.Free();
}

TEST(TextItems, InsertedRecordsAreZeroWhereMovedRecordsLay) {
    Ref<TxTextItems> items = ItemsOf({u"one", u"two", u"three"});
    for (Int64 i = 1; i <= 3; ++i) {
        items->getItems(i)->Bookmark = 7;
        items->getItems(i)->StackG = 99;
    }
    EXPECT_EQ(items->InsertBefore(2, 0), nullptr);
    EXPECT_EQ(items->getCount(), 3);
    const PxItem first = items->InsertBefore(2, 2);
    ASSERT_EQ(first, items->getItems(2));
    EXPECT_TRUE(IsAllZero(items->getItems(2), 2 * sizeof(TxItem)));
    EXPECT_EQ(items->getItems(4)->TextUTF16.getAsString(), "two");
    EXPECT_EQ(items->getItems(4)->Bookmark, 7);
    // Index = count + 1 appends.
    items->InsertBefore(items->getCount() + 1, 1)->TextUTF16.New(S(u"last"));
    EXPECT_EQ(items->getLastItem()->TextUTF16.getAsString(), "last");
    // Records removed at the end and gained again are zero again.
    items->Remove(5, 2);
    items->InsertAtEnd(2);
    EXPECT_TRUE(IsAllZero(items->getItems(5), 2 * sizeof(TxItem)));
    EXPECT_EQ(items->getItems(1)->TextUTF16.getAsString(), "one");
}

TEST(TextItems, TrimAndRemoveReleaseTheTextsTheyDrop) {
    Ref<IyData> data = DataOf(S(u"a\nb\nc"));
    auto *p = static_cast<const char16_t *>(data->getP());
    const int32_t before = RefCount(data);
    Ref<TxTextItems> items = New<TxTextItems>();
    items->InsertAtEnd(3);
    for (Int64 i = 0; i < 3; ++i)
        items->getItems(i + 1)->TextUTF16.New(data, p + 2 * i, 1);
    EXPECT_EQ(RefCount(data), before + 3);
    items->Trim(1);
    EXPECT_EQ(RefCount(data), before + 2);
    items->Remove(1, 1);
    EXPECT_EQ(RefCount(data), before + 1);
    EXPECT_EQ(items->getItems(1)->TextUTF16.getAsString(), "b");
    items->Clear();
    EXPECT_EQ(items->getCount(), 0);
    EXPECT_EQ(RefCount(data), before);
}

TEST(TextItems, RangeSums) {
    Ref<TxTextItems> items = ItemsOf({u"", u"", u"xyz"});
    EXPECT_EQ(items->getTextCount(1, 2), 4);
    EXPECT_EQ(items->getTextCount(1, 3), 9);
    items->getItems(1)->Delta = 2;
    items->getItems(2)->Delta = -1;
    items->getItems(1)->Panic = 1;
    items->getItems(3)->Panic = 1;
    for (Int64 i = 1; i <= 3; ++i)
        items->getItems(i)->RowCount = int32_t(i);
    EXPECT_EQ(items->CalcDelta(1, 3), 1);
    EXPECT_EQ(items->CalcPanic(1, 3), 2);
    EXPECT_EQ(items->CalcRowCount(2, 3), 5);
    EXPECT_EQ(items->CalcDelta(3, 2), 0);
    EXPECT_EQ(items->CalcRowCount(3, 2), 0);
    EXPECT_TRUE(items->getDelta(1, 3));
    EXPECT_TRUE(items->getDelta(3, 2));
    items->getItems(2)->DeltaMin = cNotScanned;
    items->getItems(2)->DeltaMax = cNotScanned;
    EXPECT_FALSE(items->getDelta(1, 3));
    items->getItems(2)->DeltaMax = 0;
    items->getItems(2)->DeltaMin = -1;
    EXPECT_FALSE(items->getDelta(2, 2));
}

TEST(TextItems, ConvertsBetweenOffsetsAndPositions) {
    Ref<TxTextItems> items = ItemsOf({u"ab", u"c"});
    const QString crlf = QStringLiteral("\r\n");
    Int64 offset = -1;
    items->ConvertLineLineposToOffset(crlf, 2, 1, offset);
    EXPECT_EQ(offset, 4);
    struct Case {
        Int64 Offset, Line, Linepos;
    } cases[] = {{0, 1, 1}, {4, 2, 1}, {2, 1, 3}, {3, 1, 4}, {5, 2, 2}, {100, 2, 2}};
    for (const Case &c : cases) {
        Int64 line = -1, linepos = -1;
        items->ConvertOffsetToLineLinepos(crlf, c.Offset, line, linepos);
        EXPECT_EQ(line, c.Line) << c.Offset;
        EXPECT_EQ(linepos, c.Linepos) << c.Offset;
    }
}

TEST(TextItems, ExportsLinesAsUTF16LE) {
    Ref<TxTextItems> items = ItemsOf({u"ab", u"c"});
    EXPECT_EQ(BytesOfFIFO(items->getFIFOUTF16LE(false, QStringLiteral("\n"), 1, 2)), LE("ab\nc"));
    EXPECT_EQ(BytesOfFIFO(items->getFIFOUTF16LE(false, QString(), 1, 2)), LE("abc"));
    EXPECT_EQ(BytesOfFIFO(items->getFIFOUTF16LE(true, QStringLiteral("\r\n"), 1, 2)),
              QByteArray("\xFF\xFE", 2) + LE("ab\r\nc"));
    EXPECT_EQ(BytesOfFIFO(items->getFIFOUTF16LE(true, QStringLiteral("\n"), 1, 0)), QByteArray("\xFF\xFE", 2));
    EXPECT_EQ(BytesOfFIFO(items->getFIFOUTF16LE(false, QStringLiteral("\n"), 1, 0)), QByteArray());
    EXPECT_EQ(BytesOfFIFO(items->getFIFOUTF16LE(false, QStringLiteral("x"), 1, 2)), QByteArray());
}

TEST(MemoryBlockWithZero, GainedBlocksAreZeroAgain) {
    Ref<CyMemoryBlockWithZero> memory = New<CyMemoryBlockWithZero>(10);
    EXPECT_EQ(memory->AllocateExtraBlocks(3), 3);
    EXPECT_TRUE(IsAllZero(memory->getP(), 30));
    std::memset(memory->getP(), 0xAB, 30);
    EXPECT_EQ(memory->AllocateExtraBlocks(-1), 2);
    EXPECT_EQ(memory->AllocateExtraBlocks(0), 2);
    EXPECT_EQ(memory->AllocateExtraBlocks(1), 3);
    EXPECT_TRUE(IsAllZero(static_cast<uint8_t *>(memory->getP()) + 20, 10));
    EXPECT_EQ(static_cast<uint8_t *>(memory->getP())[19], 0xAB);
    EXPECT_EQ(memory->getBlockCount(), 3);
}
