// The text list: edits by line ranges, unique identifiers, cached totals,
// the sequential loader and text export.
#include "TextTestSupport.h"

#include "Collections/Hooks_y.h"

#include <gtest/gtest.h>

using namespace texttest;

namespace {

Ref<IyFastStringList> Strings(std::initializer_list<const char16_t *> Values) {
    Ref<CyFastStringList> list = New<CyFastStringList>();
    for (const char16_t *v : Values)
        list->InsertAtEnd(S(v));
    return list;
}

Ref<IyFIFO> FIFOOf(const QString &Text) {
    Ref<IyFIFO> fifo = New<CyFIFO>();
    fifo->Write(Text.constData(), Text.size() * 2);
    return fifo;
}

} // namespace

TEST(TextList, NewListIsEmptyAndItsTotalsBecomeValidAtZero) {
    Ref<TxTextList> list = New<TxTextList>();
    EXPECT_EQ(list->getCount(), 0);
    EXPECT_EQ(list->getText(), QString());
    EXPECT_EQ(list->getTotalDelta(), 0);
    EXPECT_EQ(list->getTotalPanic(), 0);
    EXPECT_EQ(list->getTotalRowCount(), 0);
    EXPECT_EQ(list->getADSStore()->getCount(), 0);
}

TEST(TextList, SetTotalsStayUntilAnInsertOrRemoval) {
    Ref<TxTextList> list = ListOf(QStringLiteral("a\nb\nc"));
    list->setTotalRowCount(500);
    list->setAnchorLine(3);
    EXPECT_EQ(list->getTotalRowCount(), 500);
    list->Clear();
    EXPECT_EQ(list->getTotalRowCount(), 500);
    EXPECT_EQ(list->getAnchorLine(), 3);
    list->InsertAtEnd(QStringLiteral("x"));
    EXPECT_EQ(list->getTotalRowCount(), 1);
    EXPECT_EQ(list->getAnchorLine(), 1);
    list->setTotalRowCount(7);
    list->Remove(1);
    EXPECT_EQ(list->getTotalRowCount(), 0);
}

TEST(TextList, InsertedLinesGetNewIdentifiersAndUnscannedState) {
    Ref<TxTextList> list = CountingList(41);
    list->InsertBefore(1, QStringLiteral("first"));
    list->InsertAtEnd(QStringLiteral("second"));
    const PxItem item = list->getItems(1);
    EXPECT_EQ(item->UniqueID, 41);
    EXPECT_EQ(list->getItems(2)->UniqueID, 42);
    EXPECT_EQ(item->getRowCount(), 1);
    EXPECT_EQ(item->getDeltaMin(), cNotScanned);
    EXPECT_EQ(item->getDeltaMax(), cNotScanned);
    EXPECT_EQ(item->getStackG(), cNotScanned);
    EXPECT_EQ(item->getStackS(), cNotScanned);
    Ref<TxTextList> plain = New<TxTextList>();
    plain->InsertAtBegin(QStringLiteral("x"));
    EXPECT_EQ(plain->getItems(1)->UniqueID, 0);
    EXPECT_EQ(plain->CreateUniqueID(5), 0);
}

TEST(TextList, SplitKeepsOrDropsTheBookmarkAsThePlaceRequires) {
    Ref<TxTextList> list = ListOf(QStringLiteral("abcd\nxy"));
    list->getItems(1)->setBookmark(3);
    const Int64 oldID = list->getItems(1)->UniqueID;
    list->Split(1, 1);
    EXPECT_EQ(Lines(list), (QStringList{"", "abcd", "xy"}));
    EXPECT_EQ(list->getItems(2)->getBookmark(), 3);
    EXPECT_EQ(list->getItems(2)->UniqueID, oldID);

    list->Split(2, 3);
    EXPECT_EQ(Lines(list), (QStringList{"", "ab", "cd", "xy"}));
    EXPECT_EQ(list->getItems(2)->getBookmark(), 0);
    EXPECT_EQ(list->getItems(3)->getBookmark(), 0);
    EXPECT_NE(list->getItems(2)->UniqueID, oldID);
    EXPECT_NE(list->getItems(2)->UniqueID, list->getItems(3)->UniqueID);
    EXPECT_EQ(list->getItems(3)->getDeltaMin(), cNotScanned);

    list->Split(4, 3);
    EXPECT_EQ(Lines(list), (QStringList{"", "ab", "cd", "xy", ""}));
}

TEST(TextList, MergeJoinsTheNextLineAsANewLine) {
    Ref<TxTextList> list = ListOf(QStringLiteral("ab\ncd\nef"));
    list->getTextItems()->setBookmark(1, 1);
    list->getItems(1)->setRowCount(4);
    const Int64 oldID = list->getItems(1)->UniqueID;
    list->Merge(1);
    EXPECT_EQ(Lines(list), (QStringList{"abcd", "ef"}));
    EXPECT_EQ(list->getItems(1)->getBookmark(), 0);
    EXPECT_EQ(list->getTextItems()->getBookmarkCount(1), 0);
    EXPECT_EQ(list->getItems(1)->getRowCount(), 1);
    EXPECT_NE(list->getItems(1)->UniqueID, oldID);
}

TEST(TextList, DentChangesOnlyTheLeadingPartsThatDiffer) {
    Ref<TxTextList> list = ListOf(QStringLiteral("  a\n  b\n\tc"));
    const Int64 id1 = list->getItems(1)->UniqueID;
    EXPECT_EQ(list->Dent(1, Strings({u"  ", u"  "}), Strings({u"  ", u"  "})), 0);
    EXPECT_EQ(list->getItems(1)->UniqueID, id1);
    EXPECT_EQ(list->Dent(2, Strings({u"  ", u"\t"}), Strings({u"    ", u"\t"})), 1);
    EXPECT_EQ(Lines(list), (QStringList{"  a", "    b", "\tc"}));
    EXPECT_EQ(list->getItems(1)->UniqueID, id1);
}

TEST(TextList, CopiedLinesOutliveTheirSourceAndGetNewIdentifiers) {
    Ref<TxTextList> target = ListOf(QStringLiteral("1\n2"));
    {
        Ref<TxTextList> source = ListOf(QStringLiteral("a\nb\nc"));
        source->getItems(2)->setBookmark(5);
        source->getItems(2)->setStackG(1234);
        target->InsertAfter(1, Ref<IxTextListRD>(source), 2, 3);
        EXPECT_EQ(target->getItems(2)->UniqueID, 3); // the target's third identifier
    }
    EXPECT_EQ(Lines(target), (QStringList{"1", "b", "c", "2"}));
    EXPECT_EQ(target->getItems(2)->getBookmark(), 5);
    EXPECT_EQ(target->getItems(2)->getStackG(), 1234);
    // Copying a list into itself.
    target->InsertAtBegin(Ref<IxTextListRD>(target), 1, 4);
    EXPECT_EQ(Lines(target), (QStringList{"1", "b", "c", "2", "1", "b", "c", "2"}));
}

TEST(TextList, ReplaceAndRemoveForms) {
    Ref<TxTextList> list = ListOf(QStringLiteral("a\nb\nc\nd"));
    list->Replace(2, 1, Ref<IxTextListRD>(ListOf(QStringLiteral("x\ny"))));
    EXPECT_EQ(Lines(list), (QStringList{"a", "x", "y", "c", "d"}));
    list->RemoveAtBegin();
    list->RemoveAtEnd();
    list->Remove(2, 1);
    EXPECT_EQ(Lines(list), (QStringList{"x", "c"}));
    EXPECT_EQ(list->getText(), "x\r\nc");
    list->Trim(1);
    EXPECT_EQ(Lines(list), (QStringList{"x"}));
}

TEST(TextList, SequentialLoaderPicksTheNewlineByCounts) {
    struct Case {
        const char16_t *Text;
        const char *NL;
        QStringList Lines;
    } cases[] = {
        {u"a\r\nb\r\nc\r\nd\re\rf\rg\rh\ni\nj\nk\nl",
         "\n",
         {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}},
        {u"a\r\nb\nc", "\r\n", {"a", "b", "c"}},
        {u"a\rb\r", "\r", {"a", "b", ""}},
        {u"", "\n", {""}},
    };
    for (const Case &c : cases) {
        Ref<TxTextList> list = CountingList();
        QString nl;
        list->LoadFromFIFODecoded__NOT_PARALLEL__OBSOLETE__(FIFOOf(S(c.Text)), nl);
        EXPECT_EQ(nl, QString::fromLatin1(c.NL)) << QString::fromUtf16(c.Text).toStdString();
        EXPECT_EQ(Lines(list), c.Lines);
        EXPECT_EQ(list->getItems(1)->UniqueID, 1);
        EXPECT_FALSE(list->getItems(1)->TextUTF16.getIsPacked());
    }
}

TEST(TextList, SequentialLoaderRefusesBinaryTextAndKeepsTheLines) {
    Ref<TxTextList> list = ListOf(QStringLiteral("keep"));
    QString nl = QStringLiteral("\n");
    try {
        list->LoadFromFIFODecoded__NOT_PARALLEL__OBSOLETE__(FIFOOf(S(u"a\nb") + QChar(0) + "c"), nl);
        FAIL() << "no error";
    } catch (const QuintleException &e) {
        EXPECT_EQ(e.getMessage(),
                  ProductName() + " does not support binary files.\r\nUse another editor to edit the file.");
    }
    EXPECT_EQ(Lines(list), QStringList{"keep"});
    EXPECT_EQ(nl, "\n");
}
