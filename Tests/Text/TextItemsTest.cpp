// Line records: slices, zero-filled records, shared line states, range
// sums, offset conversion, UTF-16LE export and the memory under them.
#include "Support/ReallocInPlace.h"
#include "TextTestSupport.h"

#include "Text/MemoryBlockWithZero_y.h"
#include "Text/TextItems_xT.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace texttest;

namespace {

bool IsAllZero(const void *P, size_t Count) {
    const auto *b = static_cast<const uint8_t *>(P);
    for (size_t i = 0; i < Count; ++i)
        if (b[i] != 0)
            return false;
    return true;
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
    // The same cuts of a one-byte text and of a UTF-16 one.
    for (const QString &text : {S(u"abcde"), S(u"\u0100bcde")}) {
        const QString a = text.left(1);
        TyTextUTF16 t{};
        t.New(text);
        struct Case {
            QString Got, Expected;
        } cases[] = {
            {t.getHeadOfText(1), ""},       {t.getHeadOfText(3), a + "b"},  {t.getHeadOfText(99), text},
            {t.getMiddOfText(2, 3), "bcd"}, {t.getMiddOfText(4, 99), "de"}, {t.getMiddOfText(2, -1), ""},
            {t.getTailOfText(6), ""},       {t.getTailOfText(4), "de"},     {t.getTailOfText(1), text},
            {t.getAsString(), text},
        };
        for (const Case &c : cases)
            EXPECT_EQ(c.Got, c.Expected) << text.toStdString();
        const TyLineUnits units(t);
        EXPECT_EQ(units.getView(), text);
        EXPECT_EQ(units.P[5], u'\0');
        EXPECT_EQ(t.getUnit(4), u'e');
        t.Free();
    }
}

TEST(TextUTF16, EmptyTextHasNoBlockAndFreeOfZeroChangesNothing) {
    TyTextUTF16 t{};
    t.Free();
    EXPECT_TRUE(IsAllZero(&t, sizeof t));
    for (const QString &empty : {QString(), S(u"")}) {
        t.New(empty);
        EXPECT_TRUE(IsAllZero(&t, sizeof t));
        const TyLineUnits units(t);
        EXPECT_EQ(units.Count, 0);
        EXPECT_EQ(units.P[0], u'\0');
        EXPECT_EQ(t.getAsString(), "");
    }
    // Emptied by a replace, the old block goes.
    t.New(S(u"x"));
    t.Replace(S(u""));
    EXPECT_TRUE(IsAllZero(&t, sizeof t));
}

// Which lines are held one byte per character, and that every form reads
// back as it went in.
TEST(TextUTF16, OneByteWhereEveryCharacterIsBelow256) {
    const QString latin1 = S(u"caf\u00E9 \u00FF");
    const QString wideAfterLatin1 = S(u"\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9"
                                      u"\u00E9\u00E9\u00E9\u00E9\u0100");
    struct Case {
        QString Text;
        bool Narrow;
    } cases[] = {
        {S(u"<a href='x'>plain</a>"), true},
        {latin1, true},
        {QString(20, u'\u00E9') + u'\u20AC' + QString(20, u'\u00E9'), false}, // seen eight at a time
        {wideAfterLatin1, false},                                             // seen one by one after them
        {S(u"\U0001F600 face"), false},                                       // a surrogate pair
        {QString(3, QChar(0)) + S(u"nul"), true},                             // NUL is a character like any
        {QString(TyTextUTF16::cNarrowMaxCount, u'a'), true},
        {QString(TyTextUTF16::cNarrowMaxCount + 1, u'a'), false}, // a long line stays wide
    };
    for (const Case &c : cases) {
        for (int form = 0; form < 2; ++form) {
            TyTextUTF16 t{};
            if (form == 0)
                t.New(c.Text);
            else
                t.New(nullptr, reinterpret_cast<const char16_t *>(c.Text.constData()), int32_t(c.Text.size()));
            EXPECT_EQ(t.getIsNarrow(), c.Narrow) << c.Text.left(20).toStdString() << " form " << form;
            if (c.Text.size() < 1000) {
                EXPECT_EQ(t.getIsPacked(), form == 1);
            }
            EXPECT_EQ(t.Count, c.Text.size());
            EXPECT_EQ(t.getAsString(), c.Text);
            const TyLineUnits units(t);
            EXPECT_EQ(units.getView(), c.Text);
            EXPECT_EQ(units.P[units.Count], u'\0');
            QString copied(c.Text.size(), QChar(u'?'));
            t.CopyUnits(reinterpret_cast<char16_t *>(copied.data()), 0, t.Count);
            EXPECT_EQ(copied, c.Text);
            t.Free();
        }
    }
}

TEST(TextUTF16, EditsChangeTheWidthBothWays) {
    TyTextUTF16 t{};
    t.New(S(u"na\u00EFve"));
    ASSERT_TRUE(t.getIsNarrow());
    // A character above 255 appended widens the line; its old text survives.
    t.Add(S(u" \u2192 \U0001F600"));
    EXPECT_FALSE(t.getIsNarrow());
    EXPECT_EQ(t.getAsString(), S(u"na\u00EFve \u2192 \U0001F600"));
    // Replaced by the part without it, from inside its own text, it is one
    // byte per character again.
    const TyLineUnits units(t);
    t.Replace(units.P, 5);
    EXPECT_TRUE(t.getIsNarrow());
    EXPECT_EQ(t.getAsString(), S(u"na\u00EFve"));
    // One byte plus one byte stays one byte; a one-byte copy of a text is
    // made in its width.
    t.Add(S(u"!"));
    EXPECT_TRUE(t.getIsNarrow());
    TyTextUTF16 copy{};
    copy.Replace(t);
    EXPECT_TRUE(copy.getIsNarrow());
    EXPECT_EQ(copy.getAsString(), S(u"na\u00EFve!"));
    copy.Replace(copy);
    EXPECT_EQ(copy.getAsString(), S(u"na\u00EFve!"));
    // A one-byte text that grows past the longest one-byte length widens.
    t.Add(QString(TyTextUTF16::cNarrowMaxCount, u'x'));
    EXPECT_FALSE(t.getIsNarrow());
    EXPECT_EQ(t.getAsString(), S(u"na\u00EFve!") + QString(TyTextUTF16::cNarrowMaxCount, u'x'));
    copy.Free();
    t.Free();
}

TEST(TextUTF16, SpliceReplacesASpanAndKeepsALongLinesBlock) {
    const int32_t n = 3 * TyTextUTF16::cNarrowMaxCount;
    QString line;
    for (int32_t i = 0; i < n; ++i)
        line.append(QChar(u'a' + i % 26));
    struct Case {
        const char *Name;
        int32_t Head0, OldCount;
        QString Inserted;
    } cases[] = {
        {"insert in the middle", n / 2, 0, S(u"xy")},
        {"insert at the head", 0, 0, S(u"<")},
        {"append at the tail", n, 0, S(u">")},
        {"delete in the middle", 1000, 7, QString()},
        {"replace by a longer span", 5, 2, QString(5000, u'z')},
        {"replace by a wide character", n - 3, 1, S(u"→")},
        {"cut to a short text", 10, n - 20, S(u"-")},
        {"span past the end is cut", n - 2, 50, S(u"!")},
    };
    for (const Case &c : cases) {
        TyTextUTF16 t{};
        t.New(line);
        ASSERT_FALSE(t.getIsNarrow());
        const void *block = t.getBlock();
        t.Splice(c.Head0, c.OldCount, reinterpret_cast<const char16_t *>(c.Inserted.constData()),
                 int32_t(c.Inserted.size()));
        QString expected = line;
        expected.replace(c.Head0, c.OldCount, c.Inserted);
        EXPECT_EQ(t.getAsString(), expected) << c.Name;
        EXPECT_EQ(t.Count, expected.size()) << c.Name;
        // What stays long keeps the zero after its last unit (readers stop
        // there); what gets short is stored as a fresh text of its kind.
        if (expected.size() > TyTextUTF16::cNarrowMaxCount) {
            EXPECT_EQ(TyLineUnits(t).P[t.Count], u'\0') << c.Name;
        } else {
            EXPECT_TRUE(t.getIsNarrow()) << c.Name;
        }
        if (c.OldCount == int32_t(c.Inserted.size())) {
            EXPECT_EQ(t.getBlock(), block) << c.Name;
        }
        t.Free();
    }
    // A same-length overwrite in a long line moves nothing: the block stays.
    TyTextUTF16 t{};
    t.New(line);
    const void *block = t.getBlock();
    t.Splice(n / 3, 1, u"#", 1);
    EXPECT_EQ(t.getBlock(), block);
    EXPECT_EQ(t.getUnit(n / 3), u'#');
    t.Free();
    // A short one-byte text is spliced through a fresh copy in its width.
    t.New(S(u"na\u00EFve"));
    t.Splice(2, 1, u"i", 1);
    EXPECT_TRUE(t.getIsNarrow());
    EXPECT_EQ(t.getAsString(), S(u"naive"));
    t.Splice(0, 0, u"\u2192", 1);
    EXPECT_FALSE(t.getIsNarrow());
    EXPECT_EQ(t.getAsString(), S(u"\u2192naive"));
    t.Free();
}

// Several pieces spliced at once leave the text one splice of their whole
// span leaves, in its width: one-byte lines with one-byte pieces (the bytes
// put together), a wide piece or a wide line, a result too long for one byte
// per character, pieces at both ends, and a line cut to nothing.
TEST(TextUTF16, SplicingPiecesEqualsOneSpliceOfTheirSpan) {
    struct Piece {
        int32_t Head0, OldCount;
        QString Text;
    };
    const QString longLine(TyTextUTF16::cNarrowMaxCount - 2, u'q');
    struct Case {
        const char *Name;
        QString Line;
        std::vector<Piece> Pieces;
    } cases[] = {
        {"renamed tags", S(u"  <item n='1'>text</item>"), {{3, 4, S(u"entry")}, {20, 4, S(u"entry")}}},
        {"shorter names", S(u"<abc><abc/></abc>"), {{1, 3, S(u"b")}, {6, 3, S(u"b")}, {13, 3, S(u"b")}}},
        {"both ends and a deletion", S(u"abcdef"), {{0, 1, S(u"<")}, {2, 2, QString()}, {6, 0, S(u">")}}},
        {"a wide piece", S(u"<a>x</a>"), {{1, 1, S(u"\u4e2d")}, {6, 1, S(u"\u4e2d")}}},
        {"a wide line", S(u"<a>\u4e2d</a>"), {{1, 1, S(u"b")}, {6, 1, S(u"b")}}},
        {"grows past one byte per character", S(u"<a>") + longLine + S(u"</a>"), {{1, 1, S(u"abc")}}},
        {"cut to nothing", S(u"ab"), {{0, 1, QString()}, {1, 1, QString()}}},
    };
    for (const Case &c : cases) {
        TyTextUTF16 pieces{}, whole{};
        pieces.New(c.Line);
        whole.New(c.Line);
        std::vector<TyTextUTF16::TyPiece> spliced;
        QString span;
        int32_t read = c.Pieces.front().Head0;
        for (const Piece &p : c.Pieces) {
            spliced.push_back(
                {p.Head0, p.OldCount, reinterpret_cast<const char16_t *>(p.Text.utf16()), int32_t(p.Text.size())});
            span += c.Line.mid(read, p.Head0 - read) + p.Text;
            read = p.Head0 + p.OldCount;
        }
        pieces.Splice(spliced.data(), int32_t(spliced.size()));
        whole.Splice(c.Pieces.front().Head0, read - c.Pieces.front().Head0,
                     reinterpret_cast<const char16_t *>(span.utf16()), int32_t(span.size()));
        EXPECT_EQ(pieces.getAsString(), whole.getAsString()) << c.Name;
        EXPECT_EQ(pieces.Count, whole.Count) << c.Name;
        EXPECT_EQ(pieces.getIsNarrow(), whole.getIsNarrow()) << c.Name;
        if (pieces.Count > 0) {
            EXPECT_EQ(TyLineUnits(pieces).P[pieces.Count], u'\0') << c.Name;
        }
        pieces.Free();
        whole.Free();
    }
}

TEST(TextUTF16, SplitAndJoinKeepALongLinesBlockInThePartThatNeedsNoMove) {
    const int32_t n = 3 * TyTextUTF16::cNarrowMaxCount;
    QString line;
    for (int32_t i = 0; i < n; ++i)
        line.append(QChar(i % 97 == 0 ? u'\u2192' : QChar(u'a' + i % 26)));
    struct Case {
        const char *Name;
        int32_t Head0;
        // Which part keeps the block: 'h' the head, 't' the tail (only when
        // the head is much the shorter, as the tail must move to its front).
        char Keeps;
    } cases[] = {
        {"break near the end", n - 5, 'h'},
        {"break near the head", 5, 't'},
        {"break in the middle", n / 2, 'h'},
        {"break at the end", n, 'h'},
        {"break at the head", 0, 't'},
        {"break at a sixth", n / 6, 't'},
        {"break past a third", n / 3 + 100, 'h'},
    };
    for (const Case &c : cases) {
        TyTextUTF16 head{}, tail{};
        head.New(line);
        const void *block = head.getBlock();
        head.SplitOff(c.Head0, tail);
        EXPECT_EQ(head.getAsString(), line.first(c.Head0)) << c.Name;
        EXPECT_EQ(tail.getAsString(), line.sliced(c.Head0)) << c.Name;
        if (cReallocShrinksInPlace) {
            EXPECT_EQ((c.Keeps == 'h' ? head : tail).getBlock(), block) << c.Name;
        }
        // Joined again, the part that kept the block takes the other in.
        TyTextUTF16 &longer = c.Keeps == 'h' ? head : tail;
        const void *kept = longer.getBlock();
        const bool grows = head.Count > 0 && tail.Count > 0;
        head.Join(tail);
        EXPECT_EQ(head.getAsString(), line) << c.Name;
        EXPECT_EQ(tail.Count, 0) << c.Name;
        EXPECT_EQ(tail.getBlock(), nullptr) << c.Name;
        EXPECT_EQ(TyLineUnits(head).P[head.Count], u'\0') << c.Name;
        if (!grows && cReallocShrinksInPlace) {
            EXPECT_EQ(head.getBlock(), kept) << c.Name;
        }
        head.Free();
    }
    // Short texts split and join as fresh texts of their width.
    TyTextUTF16 head{}, tail{};
    head.New(S(u"na\u00EFve \u2192 text"));
    head.SplitOff(5, tail);
    EXPECT_TRUE(head.getIsNarrow());
    EXPECT_EQ(head.getAsString(), S(u"na\u00EFve"));
    EXPECT_EQ(tail.getAsString(), S(u" \u2192 text"));
    head.Join(tail);
    EXPECT_EQ(head.getAsString(), S(u"na\u00EFve \u2192 text"));
    head.Free();
}

namespace {

// A line of Count units, a wide character now and then, so that no part of
// it is stored one byte per character.
QString LongWideLine(int32_t Count) {
    QString line;
    line.reserve(Count);
    for (int32_t i = 0; i < Count; ++i)
        line.append(QChar(i % 997 == 0 ? u'\u2192' : char16_t(u'a' + i % 26)));
    return line;
}

const char16_t *Units(const QString &S) { return reinterpret_cast<const char16_t *>(S.constData()); }

uintptr_t PageOffset(const void *P) { return reinterpret_cast<uintptr_t>(P) & uintptr_t(::sysconf(_SC_PAGESIZE) - 1); }

} // namespace

// A line long enough for a mapping of its own splits into parts that each
// read as their slice and end in a zero, long parts mapped and short ones
// not; of two long parts the tail starts where the head ends within a page
// (its pages moved, not copied), and joined again they give the line back,
// still mapped.
TEST(TextUTF16, MappedLineSplitsAndJoinsBackAtEveryKindOfBreak) {
    const int32_t m = TyTextUTF16::cMappedMinCount;
    const int32_t n = 2 * m + 12345;
    const QString line = LongWideLine(n);
    const int32_t cases[] = {n / 2 + 1, m, m - 1, 0, n - m + 1, n};
    // The one line goes through every case, each giving it back.
    TyTextUTF16 head{};
    head.New(line);
    ASSERT_TRUE(head.getIsMapped());
    for (const int32_t head0 : cases) {
        TyTextUTF16 tail{};
        head.SplitOff(head0, tail);
        EXPECT_EQ(head.getAsString(), line.first(head0)) << head0;
        EXPECT_EQ(tail.getAsString(), line.sliced(head0)) << head0;
        EXPECT_EQ(head.getIsMapped(), head0 >= m) << head0;
        EXPECT_EQ(tail.getIsMapped(), n - head0 >= m) << head0;
        for (const TyTextUTF16 *part : {&head, &tail})
            if (part->Count > 0) {
                EXPECT_EQ(TyLineUnits(*part).P[part->Count], u'\0') << head0;
            }
        if (head.getIsMapped() && tail.getIsMapped()) {
            EXPECT_EQ(PageOffset(static_cast<const char16_t *>(head.getBlock()) + head.Count),
                      PageOffset(tail.getBlock()))
                << head0;
        }
        head.Join(tail);
        EXPECT_EQ(head.getAsString(), line) << head0;
        EXPECT_EQ(tail.Count, 0) << head0;
        EXPECT_EQ(tail.getBlock(), nullptr) << head0;
        EXPECT_TRUE(head.getIsMapped()) << head0;
        EXPECT_EQ(TyLineUnits(head).P[head.Count], u'\0') << head0;
    }
    head.Free();
}

// A text's units, every one below 256, come out one byte each whatever the
// text's form (mapped, an owned block, a pack), and the text is left empty;
// a unit of 256 or more is seen wherever it lies.
TEST(TextUTF16, MovedOutNarrowedGivesEveryUnitAsAByte) {
    for (const int32_t n : {TyTextUTF16::cMappedMinCount + 12345, 70000, 300}) {
        QString line(n, Qt::Uninitialized);
        for (int32_t k = 0; k < n; ++k)
            line[k] = QChar(char16_t((k * 7 + k / 4096) & 0xFF));
        TyTextUTF16 text{};
        text.New(line);
        EXPECT_EQ(text.getIsMapped(), n >= TyTextUTF16::cMappedMinCount) << n;
        EXPECT_EQ(text.getIsNarrow(), n <= TyTextUTF16::cNarrowMaxCount) << n;
        ASSERT_TRUE(text.getUnitsFitOneByte()) << n;
        std::vector<uint8_t> bytes(size_t(n) + 1, 0xAA);
        text.MoveOutNarrowed(bytes.data());
        EXPECT_EQ(text.Count, 0) << n;
        EXPECT_EQ(text.getBlock(), nullptr) << n;
        EXPECT_EQ(bytes[size_t(n)], 0xAA) << n;
        bool same = true;
        for (int32_t k = 0; k < n && same; ++k)
            same = bytes[size_t(k)] == line[k].unicode();
        EXPECT_TRUE(same) << n;
        for (const int32_t at : {0, n / 2, n - 1}) {
            QString wide = line;
            wide[at] = QChar(char16_t(0x100));
            TyTextUTF16 w{};
            w.New(wide);
            EXPECT_FALSE(w.getUnitsFitOneByte()) << n << " " << at;
            w.Free();
        }
    }
}

// Enter in a long line and its undo as the document makes them: the line
// splits, the new line's indentation goes in front of the tail, then the
// indentation is split off again and the three join. Indentations short
// enough for the room in front of the tail, and longer ones that are not.
TEST(TextUTF16, MappedLineGivesItselfBackAfterIndentedSplitAndJoin) {
    const int32_t n = 2 * TyTextUTF16::cMappedMinCount + 4321;
    const QString line = LongWideLine(n);
    // The one line goes through every case, each giving it back.
    TyTextUTF16 head{};
    head.New(line);
    for (const int32_t indent : {1, 2049, 70000}) {
        for (const int32_t head0 : {n / 2, n / 2 + 7}) {
            const QString indentation(indent, u' ');
            TyTextUTF16 tail{}, dent{}, rest{};
            head.SplitOff(head0, tail);
            dent.New(indentation);
            dent.Join(tail);
            EXPECT_EQ(dent.getAsString(), indentation + line.sliced(head0)) << indent << " " << head0;
            dent.SplitOff(indent, rest);
            EXPECT_EQ(dent.getAsString(), indentation) << indent;
            head.Join(rest);
            EXPECT_EQ(head.getAsString(), line) << indent << " " << head0;
            EXPECT_EQ(TyLineUnits(head).P[head.Count], u'\0') << indent;
            EXPECT_TRUE(head.getIsMapped()) << indent;
            dent.Free();
        }
    }
    head.Free();
}

// Splices of a mapped line in place: wherever the edit lies and whether the
// line grows or shrinks, by a little or by pages, it reads as the same
// splice of a string, ends in a zero, and stays mapped while long.
TEST(TextUTF16, MappedLineSplicesInPlace) {
    const int32_t m = TyTextUTF16::cMappedMinCount;
    const int32_t n = m + 50000;
    const QString line = LongWideLine(n);
    struct Case {
        int32_t Head0, OldCount;
        QString Inserted;
    } cases[] = {
        {0, 0, S(u"<")},           {0, 0, QString(5000, u'<')}, {3, 2, QString()},
        {0, 9000, S(u"x")},        {n / 2, 0, S(u"\u4e2d")},    {n / 2, 0, QString(20000, u'y')},
        {n / 2, 30000, S(u"z")},   {n - 1, 1, S(u"end")},       {n, 0, QString(9000, u'>')},
        {10, n - 20, S(u"short")},
    };
    for (const Case &c : cases) {
        TyTextUTF16 t{};
        t.New(line);
        t.Splice(c.Head0, c.OldCount, Units(c.Inserted), int32_t(c.Inserted.size()));
        QString expected = line;
        expected.replace(c.Head0, c.OldCount, c.Inserted);
        EXPECT_EQ(t.getAsString(), expected) << c.Head0 << " " << c.OldCount;
        EXPECT_EQ(TyLineUnits(t).P[t.Count], u'\0') << c.Head0 << " " << c.OldCount;
        EXPECT_EQ(t.getIsMapped(), expected.size() > TyTextUTF16::cNarrowMaxCount) << c.Head0;
        t.Free();
    }
    // A copy of a mapped line, and a line grown long by appending, are
    // mapped in turn.
    TyTextUTF16 a{}, b{};
    a.New(line);
    b.Replace(a);
    EXPECT_TRUE(b.getIsMapped());
    EXPECT_EQ(b.getAsString(), line);
    b.Free();
    b.New(S(u"<a>"));
    b.Add(line);
    EXPECT_TRUE(b.getIsMapped());
    EXPECT_EQ(b.getAsString(), S(u"<a>") + line);
    a.Free();
    b.Free();
}

TEST(LineUnits, ReusedBufferFollowsEachLineAndGrows) {
    TyTextUTF16 shortLine{}, longLine{}, wide{};
    shortLine.New(S(u"short"));
    longLine.New(QString(1000, u'l'));
    wide.New(S(u"\u0100wide"));
    TyLineUnits units;
    EXPECT_EQ(units.Set(longLine), units.P);
    EXPECT_EQ(units.getView(), QString(1000, u'l'));
    units.Set(shortLine);
    EXPECT_EQ(units.getView(), S(u"short"));
    EXPECT_EQ(units.P[5], u'\0');
    // A UTF-16 text is read where it is stored.
    EXPECT_EQ(units.Set(wide), wide.getWideUnits());
    units.Set(longLine);
    EXPECT_EQ(units.getView(), QString(1000, u'l'));
    for (TyTextUTF16 *t : {&shortLine, &longLine, &wide})
        t->Free();
}

// Packed texts, each line filled on a thread of its own so that each lies in
// a pack of its own: a pack goes when the last text in it goes.
TEST(TextUTF16, APackLivesAsLongAsTheTextsInIt) {
    const Int64 before = TyTextUTF16::getPackCount();
    Ref<TxTextItems> items = New<TxTextItems>();
    items->InsertAtEnd(4);
    const QString texts[] = {S(u"a"), S(u"b\u0100"), S(u""), S(u"d")};
    for (Int64 i = 0; i < 4; ++i)
        std::thread([&] {
            const QString &text = texts[i];
            items->getItems(i + 1)->TextUTF16.New(nullptr, reinterpret_cast<const char16_t *>(text.constData()),
                                                  int32_t(text.size()));
        }).join();
    // The empty line needs no pack.
    EXPECT_EQ(TyTextUTF16::getPackCount(), before + 3);
    EXPECT_EQ(items->getItems(2)->TextUTF16.getAsString(), S(u"b\u0100"));
    items->Trim(1);
    EXPECT_EQ(TyTextUTF16::getPackCount(), before + 2);
    items->Remove(1, 1);
    EXPECT_EQ(TyTextUTF16::getPackCount(), before + 1);
    // An edit moves the line out of its pack.
    items->getItems(1)->TextUTF16.Add(S(u"!"));
    EXPECT_FALSE(items->getItems(1)->TextUTF16.getIsPacked());
    EXPECT_EQ(TyTextUTF16::getPackCount(), before);
    EXPECT_EQ(items->getItems(1)->TextUTF16.getAsString(), S(u"b\u0100!"));
    items->Clear();
    EXPECT_EQ(items->getCount(), 0);
}

// While an edit of very many lines lasts, a pack whose texts all went is
// taken again for new texts rather than fresh pages; one still kept when the
// last such edit ends is given back to the system.
TEST(TextUTF16, APackGivenUpInALargeEditIsTakenAgainThenGivenBack) {
    const auto packOf = [](const TyTextUTF16 &T) {
        return reinterpret_cast<uintptr_t>(T.getBlock()) & ~((uintptr_t(2) << 20) - 1);
    };
    // Each text in a pack of its own, from a thread that ends: the pack
    // goes with its one text.
    TyTextUTF16 first{}, second{};
    std::thread([&] { first.New(nullptr, u"first text", 10); }).join();
    std::thread([&] { second.New(nullptr, u"second text", 11); }).join();
    ASSERT_TRUE(first.getIsPacked() && second.getIsPacked());
    const uintptr_t firstPack = packOf(first), secondPack = packOf(second);
    ASSERT_NE(firstPack, secondPack);
    uintptr_t taken = 0;
    std::string leftover;
    std::thread([&] {
        const TyLargePacks large;
        const auto *old = static_cast<const char *>(first.getBlock());
        first.Free();
        // The new text takes the old one's place, shorter: the old one's
        // end is still there in the pack taken again, and zero in fresh
        // pages that happened to land at the same address.
        TyTextUTF16 text{};
        text.New(nullptr, u"new text", 8);
        taken = packOf(text);
        if (taken == firstPack)
            leftover.assign(old, 10);
        text.Free();
    }).join();
    EXPECT_EQ(taken, firstPack);
    EXPECT_EQ(leftover, "new textxt");
    std::thread([&] {
        const TyLargePacks large;
        second.Free();
    }).join();
    // Unmapped: the system refuses to sync it.
    EXPECT_NE(::msync(reinterpret_cast<void *>(secondPack), 4096, MS_ASYNC), 0);
}

// Copies of another list's records share its packed texts: each copy holds
// the pack, so the texts outlive the source and an edit of either side leaves
// the other; an owned text is copied; bookmarks are counted in the target.
TEST(TextItems, CopiedRecordsShareTheirPacksAndCountBookmarks) {
    const Int64 before = TyTextUTF16::getPackCount();
    Ref<TxTextItems> source = New<TxTextItems>();
    source->InsertAtEnd(3);
    const QString longWide = QString(TyTextUTF16::cNarrowMaxCount + 5, QChar(0x100));
    std::thread([&] {
        // Packed texts, as a load leaves them, from a thread that ends.
        source->getItems(1)->TextUTF16.New(nullptr, u"packed one", 10);
        source->getItems(2)->TextUTF16.New(nullptr, u"packed Ā", 8);
    }).join();
    source->getItems(3)->TextUTF16.New(longWide);
    source->setBookmark(2, 5);
    source->getItems(3)->setStackG(42);
    ASSERT_TRUE(source->getItems(1)->TextUTF16.getIsPacked());
    ASSERT_FALSE(source->getItems(3)->TextUTF16.getIsPacked());

    Ref<TxTextItems> target = ItemsOf({u"a", u"b"});
    const PxItem first = target->InsertCopiesBefore(2, source->getItems(1), 3);
    ASSERT_EQ(first, target->getItems(2));
    EXPECT_EQ(target->getCount(), 5);
    EXPECT_EQ(target->getItems(2)->TextUTF16.getBlock(), source->getItems(1)->TextUTF16.getBlock());
    EXPECT_NE(target->getItems(4)->TextUTF16.getBlock(), source->getItems(3)->TextUTF16.getBlock());
    EXPECT_EQ(target->getItems(4)->getStackG(), 42);
    EXPECT_EQ(target->getItems(2)->UniqueID, 0);
    EXPECT_EQ(target->getBookmarkCount(5), 1);
    EXPECT_EQ(target->getBookmarkCount(0), 1);
    EXPECT_EQ(target->getItems(5)->TextUTF16.getAsString(), "b");

    source->getItems(1)->TextUTF16.Add(S(u"!"));
    source->Clear();
    EXPECT_EQ(target->getItems(2)->TextUTF16.getAsString(), "packed one");
    EXPECT_EQ(target->getItems(3)->TextUTF16.getAsString(), S(u"packed \u0100"));
    EXPECT_EQ(target->getItems(4)->TextUTF16.getAsString(), longWide);
    target->Remove(2, 3);
    EXPECT_EQ(TyTextUTF16::getPackCount(), before);
    EXPECT_EQ(target->getBookmarkCount(0), 0);
}

TEST(TextItems, InsertedRecordsAreZeroWhereMovedRecordsLay) {
    Ref<TxTextItems> items = ItemsOf({u"one", u"two", u"three"});
    for (Int64 i = 1; i <= 3; ++i) {
        items->getItems(i)->setBookmark(7);
        items->getItems(i)->setStackG(99);
    }
    EXPECT_EQ(items->InsertBefore(2, 0), nullptr);
    EXPECT_EQ(items->getCount(), 3);
    const PxItem first = items->InsertBefore(2, 2);
    ASSERT_EQ(first, items->getItems(2));
    EXPECT_TRUE(IsAllZero(items->getItems(2), 2 * sizeof(TxItem)));
    EXPECT_EQ(items->getItems(4)->TextUTF16.getAsString(), "two");
    EXPECT_EQ(items->getItems(4)->getBookmark(), 7);
    // Index = count + 1 appends.
    items->InsertBefore(items->getCount() + 1, 1)->TextUTF16.New(S(u"last"));
    EXPECT_EQ(items->getLastItem()->TextUTF16.getAsString(), "last");
    // Records removed at the end and gained again are zero again.
    items->Remove(5, 2);
    items->InsertAtEnd(2);
    EXPECT_TRUE(IsAllZero(items->getItems(5), 2 * sizeof(TxItem)));
    EXPECT_EQ(items->getItems(1)->TextUTF16.getAsString(), "one");
}

// Records share their state through the table: a change to one record's
// field is its own, whichever field it is, and leaves every other field.
TEST(LineStateTable, ASetterChangesOneFieldOfOneRecord) {
    const struct {
        const char *Name;
        void (*Set)(TxItem &, int32_t);
        int32_t (*Get)(const TyLineState &);
    } fields[] = {
        {"StackG", [](TxItem &I, int32_t V) { I.setStackG(Int64(V) << 40); },
         [](const TyLineState &S) { return int32_t(S.StackG >> 40); }},
        {"StackS", [](TxItem &I, int32_t V) { I.setStackS(Int64(V) << 33); },
         [](const TyLineState &S) { return int32_t(S.StackS >> 33); }},
        {"Delta", [](TxItem &I, int32_t V) { I.setDelta(-V); }, [](const TyLineState &S) { return -S.Delta; }},
        {"DeltaMin", [](TxItem &I, int32_t V) { I.setDeltaMin(V); }, [](const TyLineState &S) { return S.DeltaMin; }},
        {"DeltaMax", [](TxItem &I, int32_t V) { I.setDeltaMax(V); }, [](const TyLineState &S) { return S.DeltaMax; }},
        {"FoldCount", [](TxItem &I, int32_t V) { I.setFoldCount(V); },
         [](const TyLineState &S) { return S.FoldCount; }},
        {"RowCount", [](TxItem &I, int32_t V) { I.setRowCount(V); }, [](const TyLineState &S) { return S.RowCount; }},
        {"FoldLeftover", [](TxItem &I, int32_t V) { I.setFoldLeftover(V); },
         [](const TyLineState &S) { return S.FoldLeftover; }},
        {"Bookmark", [](TxItem &I, int32_t V) { I.setBookmark(uint8_t(V)); },
         [](const TyLineState &S) { return int32_t(S.Bookmark); }},
        {"Panic", [](TxItem &I, int32_t V) { I.setPanic(uint8_t(V)); },
         [](const TyLineState &S) { return int32_t(S.Panic); }},
    };
    TxItem a{}, b{};
    for (const auto &f : fields)
        f.Set(a, 1);
    b.StateNumber = a.StateNumber;
    for (size_t k = 0; k < std::size(fields); ++k) {
        fields[k].Set(a, 2);
        for (size_t j = 0; j < std::size(fields); ++j) {
            EXPECT_EQ(fields[j].Get(a.getState()), j <= k ? 2 : 1) << fields[k].Name << " then " << fields[j].Name;
            EXPECT_EQ(fields[j].Get(b.getState()), 1) << fields[k].Name << " reached " << fields[j].Name;
        }
    }
    // Equal states have one number; setting a field back finds the old one.
    fields[0].Set(b, 2);
    const uint32_t shared = b.StateNumber;
    fields[0].Set(b, 1);
    fields[0].Set(b, 2);
    EXPECT_EQ(b.StateNumber, shared);
    TxItem zero{};
    EXPECT_EQ(zero.getState(), TyLineState{});
}

// Threads that colour parts of a document at once add and read states
// together: each number must read back as the state it was given for, and
// equal states get one number on every thread.
TEST(LineStateTable, ThreadsAgreeOnEveryNumber) {
    constexpr int cThreads = 4, cStates = 4999; // prime: each thread's order is a permutation
    std::vector<std::vector<uint32_t>> numbers(cThreads, std::vector<uint32_t>(cStates));
    const auto stateOf = [](int I) {
        TyLineState s;
        s.StackG = 0x5A5A0000 + I;
        s.DeltaMax = I % 7;
        s.RowCount = 1 + I % 3;
        return s;
    };
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < cThreads; ++t)
        threads.emplace_back([&, t] {
            // Each thread walks the states in its own order, twice, so that
            // later rounds come from its cache.
            for (int round = 0; round < 2; ++round)
                for (int k = 0; k < cStates; ++k) {
                    const int i = (k * (2 * t + 1) + t) % cStates;
                    const uint32_t n = LineStateTable::Intern(stateOf(i));
                    if (!(LineStateTable::Of(n) == stateOf(i)) || (round == 1 && numbers[size_t(t)][size_t(i)] != n))
                        ++wrong;
                    numbers[size_t(t)][size_t(i)] = n;
                }
        });
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
    for (int t = 1; t < cThreads; ++t)
        EXPECT_EQ(numbers[size_t(t)], numbers[0]) << t;
    EXPECT_EQ(std::set<uint32_t>(numbers[0].begin(), numbers[0].end()).size(), size_t(cStates));
}

TEST(TextItems, RangeSums) {
    Ref<TxTextItems> items = ItemsOf({u"", u"", u"xyz"});
    EXPECT_EQ(items->getTextCount(1, 2), 4);
    EXPECT_EQ(items->getTextCount(1, 3), 9);
    items->getItems(1)->setDelta(2);
    items->getItems(2)->setDelta(-1);
    items->getItems(1)->setPanic(1);
    items->getItems(3)->setPanic(1);
    for (Int64 i = 1; i <= 3; ++i)
        items->getItems(i)->setRowCount(int32_t(i));
    EXPECT_EQ(items->CalcDelta(1, 3), 1);
    EXPECT_EQ(items->CalcPanic(1, 3), 2);
    EXPECT_EQ(items->CalcRowCount(2, 3), 5);
    EXPECT_EQ(items->CalcDelta(3, 2), 0);
    EXPECT_EQ(items->CalcRowCount(3, 2), 0);
    EXPECT_TRUE(items->getDelta(1, 3));
    EXPECT_TRUE(items->getDelta(3, 2));
    items->getItems(2)->setDeltaMin(cNotScanned);
    items->getItems(2)->setDeltaMax(cNotScanned);
    EXPECT_FALSE(items->getDelta(1, 3));
    items->getItems(2)->setDeltaMax(0);
    items->getItems(2)->setDeltaMin(-1);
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
    Ref<TxTextItems> mixed = ItemsOf({u"\u00E9", u"\u0100"});
    EXPECT_EQ(BytesOfFIFO(mixed->getFIFOUTF16LE(false, QStringLiteral("\n"), 1, 2)),
              QByteArray("\xE9\x00\n\x00\x00\x01", 6));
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

// Blocks of a few megabytes move from the heap to a mapping of their own and
// back: the kept bytes survive each move and growth in the mapping, gained
// bytes are zero, shrinking in the mapping keeps what stays.
TEST(MemoryBlockWithZero, KeepsItsBytesAcrossTheHeapAndAMapping) {
    constexpr Int64 cBlock = 24;
    Ref<CyMemoryBlockWithZero> memory = New<CyMemoryBlockWithZero>(cBlock);
    const auto fill = [&](Int64 From, Int64 To) {
        auto *p = static_cast<uint32_t *>(memory->getP());
        for (Int64 i = From * cBlock / 4; i < To * cBlock / 4; ++i)
            p[i] = uint32_t(i * 2654435761u);
    };
    const auto kept = [&](Int64 To) {
        const auto *p = static_cast<const uint32_t *>(memory->getP());
        for (Int64 i = 0; i < To * cBlock / 4; ++i)
            if (p[i] != uint32_t(i * 2654435761u))
                return false;
        return true;
    };
    Int64 count = 0;
    // Steps: on the heap, onto a mapping, growing in it (twice past its
    // size), shrinking in it, back to the heap, onto a mapping again.
    for (Int64 to :
         {Int64(1000), Int64(500000), Int64(1500000), Int64(3000000), Int64(400000), Int64(20000), Int64(700000)}) {
        const Int64 before = count;
        count = memory->AllocateExtraBlocks(to - count);
        ASSERT_EQ(count, to);
        ASSERT_EQ(memory->getBlockCount(), to);
        ASSERT_TRUE(kept(std::min(before, to))) << to;
        if (to > before) {
            ASSERT_TRUE(
                IsAllZero(static_cast<uint8_t *>(memory->getP()) + before * cBlock, size_t((to - before) * cBlock)))
                << to;
            fill(before, to);
        }
    }
    // Unfilled growth keeps the bytes before it as well.
    memory->AllocateExtraBlocksUnfilled(5000000 - count);
    EXPECT_EQ(memory->getBlockCount(), 5000000);
    EXPECT_TRUE(kept(count));
}

namespace DepthWalk {

// The walk of FindOpeningLineAbove one line at a time, as the XML front
// walked before the run summaries.
Int64 LineByLine(IxTextItems &Items, Int64 Last, Int64 First, Int64 &Depth) {
    for (Int64 j = std::min(Last, Items.getCount()); j >= std::max<Int64>(First, 1); --j) {
        const PxItem item = Items.getItems(j);
        if (Depth + item->getDelta() > item->getDeltaMin())
            return j;
        Depth += item->getDelta();
    }
    return std::max<Int64>(First, 1) - 1;
}

struct TyDepthRandom {
    uint32_t Seed = 12345;
    int Depth = 1;
    int Next(int Bound) {
        Seed = Seed * 1103515245u + 12345u;
        return int((Seed >> 16) % uint32_t(Bound));
    }
    // A line's depth change and lowest point, as the tokenizer leaves them
    // for a document that stays a few levels deep: mostly balanced lines,
    // some that open or close an element, a few not scanned.
    void Fill(TxItem &Item) {
        const int kind = Next(10);
        if (kind == 0 && Depth < 6) {
            Item.setDeltas(1, 0, 1);
            ++Depth;
        } else if (kind == 1 && Depth > 1) {
            Item.setDeltas(-1, -1, 0);
            --Depth;
        } else if (kind == 2) {
            Item.setDeltas(0, -1, 0); // "</a><b>"
        } else if (kind == 3) {
            Item.setDeltas(0, cNotScanned, cNotScanned);
        } else {
            Item.setDeltas(0, 0, 1);
        }
    }
};

// Every walk the XML front makes (from each line up, to the top or to a
// nearer first line, from a few depths) answers as the walk line by line.
void ExpectWalksAgree(TxTextItems &Items, const char *Step) {
    const Int64 count = Items.getCount();
    for (Int64 last = count; last >= 1; last -= 37)
        for (const Int64 first : {Int64(1), last / 2, last - 600})
            for (const Int64 start : {Int64(0), Int64(-1), Int64(-3)}) {
                Int64 fast = start, slow = start;
                const Int64 a = Items.FindOpeningLineAbove(last, first, fast);
                const Int64 b = LineByLine(Items, last, first, slow);
                ASSERT_EQ(a, b) << Step << ": from line " << last << " to " << first << " at depth " << start;
                ASSERT_EQ(fast, slow) << Step << ": from line " << last << " to " << first;
            }
}

TEST(TextItemsDepthWalk, RunSummariesAnswerAsTheLinesAfterEveryKindOfChange) {
    TyDepthRandom random;
    const Ref<TxTextItems> items = New<TxTextItems>();
    items->InsertAtEnd(3 * TxTextItems::cDepthRunLines + 77);
    for (Int64 i = 1; i <= items->getCount(); ++i)
        random.Fill(*items->getItems(i));
    ExpectWalksAgree(*items, "loaded");

    // States written through the records, then noted as a rescan notes them.
    for (Int64 i = 500; i <= 530; ++i)
        random.Fill(*items->getItems(i));
    items->NoteStatesChanged(500, 530);
    ExpectWalksAgree(*items, "rescanned");

    // Lines coming and going shift every later run.
    for (Int64 i : {Int64(3), Int64(600), Int64(1200)}) {
        random.Fill(*items->InsertBefore(i, 5));
        ExpectWalksAgree(*items, "inserted");
    }
    items->Remove(10, 700);
    ExpectWalksAgree(*items, "removed");
    items->Trim(100);
    ExpectWalksAgree(*items, "trimmed");
    const Int64 before = items->getCount();
    items->InsertAtEnd(TxTextItems::cDepthRunLines);
    for (Int64 i = before + 1; i <= items->getCount(); ++i)
        random.Fill(*items->getItems(i));
    items->NoteStatesChanged(before + 1, items->getCount());
    ExpectWalksAgree(*items, "appended");

    // An undo puts whole states back through the list.
    items->setStateNumber(40, items->getItems(41)->StateNumber);
    items->setStateNumber(41, items->getItems(1)->StateNumber);
    ExpectWalksAgree(*items, "restored");
}

} // namespace DepthWalk
