// Loaded one-byte lines are copied into packs in runs of many lines: runs
// that reach a pack's end, lines too long for a pack between them, and packs
// that all go with the records.
#include "TextTestSupport.h"

#include "IO/Data_y.h"
#include "IO/Encoding_y.h"
#include "Support/TrickleStream.h"
#include "Text/TextListLoader_y.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace texttest;

TEST(TextListLoaderPackRun, RunsAcrossPacksGiveTheLinesOfTheDecodedText) {
    // A few megabytes of short lines, so that runs meet the ends of packs,
    // with every newline convention, empty lines and lines longer than a
    // pack takes in between.
    QByteArray text;
    for (int i = 0; text.size() < 3 * 1024 * 1024; ++i) {
        if (i % 20011 == 7)
            text += QByteArray(TyTextUTF16::cNarrowMaxCount + 1 + i % 5, 'L');
        else
            text += QByteArray(i % 97, char('a' + i % 26));
        text += i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : (i % 7 == 0 ? "\n\n" : "\r");
    }
    text += "tail";
    QString nl;
    const Ref<TxTextList> want = ListOf(QString::fromLatin1(text), &nl);
    const Int64 packsBefore = TyTextUTF16::getPackCount();
    for (Int64 tasks : {1, 3}) {
        Ref<TxTextList> whole = CountingList();
        Ref<IyData> data = New<CyData>(text.size());
        std::memcpy(data->getP(), text.constData(), size_t(text.size()));
        QString wholeNL;
        CyTextListLoader::LoadTextList__PARALLEL__(data, UTF8Encoding(), nullptr, wholeNL, Ref<IxTextList>(whole),
                                                   tasks);
        // The stream's size only places the bytes (large pages or small), be
        // it unknown, right, or wrong either way.
        std::vector<Ref<TxTextList>> lists{whole};
        for (Int64 size : {Int64(-1), Int64(text.size()), Int64(0), Int64(10 * text.size())}) {
            Ref<TxTextList> rounds = CountingList();
            QString roundsNL;
            CyTextListLoader::LoadTextListUTF8__PARALLEL__(New<CyTrickleStream>(text, 300000), nullptr, roundsNL,
                                                           Ref<IxTextList>(rounds), tasks, 1536 * 1024, size);
            EXPECT_EQ(roundsNL, nl) << size;
            lists.push_back(rounds);
        }
        for (const Ref<TxTextList> &got : lists) {
            ASSERT_EQ(Lines(got), Lines(want)) << tasks;
            for (Int64 i = 1; i <= got->getCount(); ++i) {
                const TxItem &g = *got->getItems(i), &w = *want->getItems(i);
                ASSERT_EQ(g.TextUTF16.getIsNarrow(), w.TextUTF16.getIsNarrow()) << i;
                ASSERT_EQ(g.TextUTF16.getIsPacked(), w.TextUTF16.getIsPacked()) << i;
                ASSERT_EQ(g.getRowCount(), 1) << i;
                ASSERT_EQ(g.UniqueID, i) << i;
                ASSERT_EQ(g.StateNumber, LineStateTable::getLoaded()) << i;
            }
        }
        EXPECT_EQ(wholeNL, nl);
        for (const Ref<TxTextList> &got : lists)
            got->Clear();
    }
    // Every pack went with its records; the calling thread may keep the one
    // it fills.
    EXPECT_LE(TyTextUTF16::getPackCount(), packsBefore + 1);
}

// Megabytes of UTF-8 whose stretches alternate between ASCII (lines point
// into the packs read) and wider characters (decoded, their packs read into
// again): every line comes out right, and the packs all go with the lines.
TEST(TextListLoaderPackRun, PacksOfDecodedPartsAreReadIntoAgain) {
    QByteArray text;
    for (int i = 0; text.size() < 9 * 1024 * 1024; ++i)
        text += ((i / 150000) % 2 ? QByteArray("line ") : QByteArray("l\xC3\xA4ne ")) + QByteArray::number(i) + "\n";
    QString nl;
    const Ref<TxTextList> want = ListOf(QString::fromUtf8(text), &nl);
    const Int64 packsBefore = TyTextUTF16::getPackCount();
    for (Int64 size : {Int64(text.size()), Int64(-1)}) {
        Ref<TxTextList> got = CountingList();
        QString gotNL;
        CyTextListLoader::LoadTextListUTF8__PARALLEL__(New<CyTrickleStream>(text, 1 << 20), nullptr, gotNL,
                                                       Ref<IxTextList>(got), 3, cLoadBlockBytes, size);
        ASSERT_EQ(Lines(got), Lines(want)) << size;
        EXPECT_EQ(gotNL, nl);
        got->Clear();
    }
    EXPECT_LE(TyTextUTF16::getPackCount(), packsBefore + 1);
}

// Megabytes of nested markup whose lines repeat (closing tags, indented
// openings) beside lines of their own: the lines come out as read, with
// their IDs, every newline convention and a line too long for a pack among
// them, yet a repeated line shares the bytes of its first copy and the packs
// read into hold no text, so that a few packs hold all the lines.
TEST(TextListLoaderPackRun, RepeatedLinesOfAReadTextShareTheirBytes) {
    QByteArray text;
    constexpr Int64 cPack = Int64(2) << 20;
    for (int i = 0; text.size() < 8 * cPack; ++i) {
        const char *nl = i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r";
        text += "    <section id=\"s" + QByteArray::number(i) + "\">" + nl;
        text += QByteArray("      <para>Item of the list.</para>") + nl;
        text += QByteArray("      <para>Mind the order.</para>") + nl;
        text += QByteArray("      <note/>") + nl;
        text += QByteArray("    </section>") + nl;
        if (i % 50000 == 4999)
            text += QByteArray(TyTextUTF16::cNarrowMaxCount + 3, 'L') + nl;
        if (i % 7 == 0)
            text += nl;
    }
    text += "</book>";
    QString nl;
    const Ref<TxTextList> want = ListOf(QString::fromLatin1(text), &nl);
    const Int64 packsBefore = TyTextUTF16::getPackCount();
    for (Int64 tasks : {1, 3})
        for (Int64 size : {Int64(text.size()), Int64(-1)}) {
            Ref<TxTextList> got = CountingList();
            QString gotNL;
            CyTextListLoader::LoadTextListUTF8__PARALLEL__(New<CyTrickleStream>(text, 1 << 20), nullptr, gotNL,
                                                           Ref<IxTextList>(got), tasks, cLoadBlockBytes, size);
            ASSERT_EQ(Lines(got), Lines(want)) << tasks << " " << size;
            EXPECT_EQ(gotNL, nl);
            for (Int64 i = 1; i <= got->getCount(); ++i)
                ASSERT_EQ(got->getItems(i)->UniqueID, i) << i;
            // Lines 2 to 5 come again as lines 8 to 11, after an empty one.
            for (Int64 l = 2; l <= 5; ++l)
                EXPECT_EQ(got->getItems(l + 6)->TextUTF16.getBlock(), got->getItems(l)->TextUTF16.getBlock()) << l;
            EXPECT_NE(got->getItems(7)->TextUTF16.getBlock(), got->getItems(1)->TextUTF16.getBlock());
            // The lines of their own take a fifth of the text, in fewer packs
            // than the bytes as read would fill.
            EXPECT_LT(TyTextUTF16::getPackCount() - packsBefore, 2 + tasks + 1) << tasks << " " << size;
            got->Clear();
        }
    EXPECT_LE(TyTextUTF16::getPackCount(), packsBefore + 1);
}
