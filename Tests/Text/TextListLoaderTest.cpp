// Parallel loading: part boundaries, newline detection, shared buffers,
// binary files, UTF-8 repair and the size limits of the model.
#include "TextTestSupport.h"

#include "Collections/Hooks_y.h"
#include "IO/Encoding_y.h"
#include "Support/TrickleStream.h"
#include "Text/ObjectCrusher_y.h"
#include "Text/TextListLoader_y.h"
#include "Text/TextTasks_y.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <sched.h>
#include <thread>

using namespace texttest;

namespace {

Ref<IyData> Bytes(const QByteArray &B) {
    Ref<IyData> data = New<CyData>(B.size());
    std::memcpy(data->getP(), B.constData(), size_t(B.size()));
    data->Trim(B.size());
    return data;
}

struct TyLoad {
    Ref<TxTextList> List = CountingList();
    QString NL = QStringLiteral("?");
    void Run(const QByteArray &B, const Ref<IyEncoding> &Encoding, Int64 Tasks,
             const Ref<IyUTF8ToCharErrorHandler> &Handler = nullptr) {
        CyTextListLoader::LoadTextList__PARALLEL__(Bytes(B), Encoding, Handler, NL, Ref<IxTextList>(List), Tasks);
    }
};

QByteArray UTF16LE(const QString &S) { return QByteArray(reinterpret_cast<const char *>(S.constData()), S.size() * 2); }

// Answers every box with Button and keeps its texts.
struct TyBoxes {
    QStringList Texts;
    explicit TyBoxes(int Button) {
        SetMessageBoxHook([this, Button](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
            Texts << Text;
            return Button;
        });
    }
    ~TyBoxes() { SetMessageBoxHook(nullptr); }
};

const char *const cBinaryMessageTail = " does not support binary files.\r\nUse another editor to edit the file.";

} // namespace

TEST(TextListLoader, DetectsTheNewlineAndCountsLinesWithAnyTaskCount) {
    struct Case {
        const char *Text;
        const char *NL;
        QStringList Lines;
    } cases[] = {
        {"", "\n", {""}}, // no line break: Linux's own
        {"abc", "\n", {"abc"}},
        {"a\nb\n", "\n", {"a", "b", ""}},
        {"a\rb\r", "\r", {"a", "b", ""}},
        {"a\r\nb\r\nc", "\r\n", {"a", "b", "c"}},
        {"a\rb\r\nc", "\r\n", {"a", "b", "c"}},                                               // a tie goes to CR LF
        {"1\r2\r3\n4\n5\n6\n7\n8\r\n9", "\r", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}}, // CR beats LF
        {"a\nb\r\nc", "\r\n", {"a", "b", "c"}},
    };
    for (const Case &c : cases)
        for (Int64 tasks : {1, 2, 3, 8}) {
            TyLoad load;
            load.Run(QByteArray(c.Text), UTF8Encoding(), tasks);
            EXPECT_EQ(load.NL, QString::fromLatin1(c.NL)) << c.Text << " tasks " << tasks;
            EXPECT_EQ(Lines(load.List), c.Lines) << c.Text << " tasks " << tasks;
            for (Int64 i = 1; i <= load.List->getCount(); ++i) {
                ASSERT_EQ(load.List->getItems(i)->UniqueID, i);
                ASSERT_EQ(load.List->getItems(i)->getRowCount(), 1);
                ASSERT_EQ(load.List->getItems(i)->getStackG(), 0);
            }
        }
}

TEST(TextListLoader, PartsEndAfterNewlinesAndNeverSplitCRLF) {
    const QByteArray text = "ab\r\ncd\r\nef\ngh";
    const auto *p = reinterpret_cast<const uint8_t *>(text.constData());
    for (Int64 tasks = 1; tasks <= 9; ++tasks) {
        const std::vector<const uint8_t *> bounds = SplitDataUTF8(p, text.size(), tasks);
        ASSERT_GE(bounds.size(), 2u);
        EXPECT_LE(Int64(bounds.size()) - 1, std::min<Int64>(tasks, 4));
        EXPECT_EQ(bounds.front(), p);
        EXPECT_EQ(bounds.back(), p + text.size());
        for (size_t k = 1; k + 1 < bounds.size(); ++k) {
            const char before = char(bounds[k][-1]);
            EXPECT_TRUE(before == '\n' || (before == '\r' && bounds[k][0] != '\n')) << tasks;
        }
    }
    EXPECT_EQ(SplitDataUTF8(p, 0, 4).size(), 2u);
}

TEST(TextListLoader, LinesAreCopiedOutOfTheDecodedBufferInTheirWidth) {
    TyLoad load;
    const QString text = S(u"a\r\nb\u0100");
    Ref<IyData> data = Bytes(UTF16LE(text));
    const int32_t before = RefCount(data);
    CyTextListLoader::LoadTextList__PARALLEL__(data, UTF16LEEncoding(), nullptr, load.NL, Ref<IxTextList>(load.List),
                                               2);
    // The records keep nothing of the buffer.
    EXPECT_EQ(RefCount(data), before);
    EXPECT_EQ(Lines(load.List), (QStringList{"a", S(u"b\u0100")}));
    const TyTextUTF16 &a = load.List->getItems(1)->TextUTF16, &b = load.List->getItems(2)->TextUTF16;
    EXPECT_TRUE(a.getIsPacked() && a.getIsNarrow());
    EXPECT_TRUE(b.getIsPacked() && !b.getIsNarrow());
}

TEST(TextListLoader, LinesPackedStraightFromTheirBytesMatchDecodedOnes) {
    // ASCII in UTF-8 and any Latin-1 are packed from the file's bytes without
    // UTF-16; their records must be those of the same text decoded first.
    const QByteArray longest(TyTextUTF16::cNarrowMaxCount, 'x');
    const QByteArray ascii = "<a>\r\n\n" + longest + "\n" + longest + "y\rlast";
    const QByteArray mixed = "ascii line\n\xC3\xA4 then ascii\n" + longest + "z\n\xF0\x9F\x98\x80\nend\n";
    const QByteArray latin1 = "caf\xE9\r\n" + longest + "\xFF\n\xFF" + longest + "\n";
    const Ref<IyEncoding> latin1Encoding = Encodings()->getEncodingByName(QStringLiteral("ISO-8859-1"));
    const auto expected = [](const QString &Text) {
        QString nl;
        return ListOf(Text, &nl);
    };
    const auto same = [](const Ref<TxTextList> &Got, const Ref<TxTextList> &Want, const std::string &Where) {
        ASSERT_EQ(Lines(Got), Lines(Want)) << Where;
        for (Int64 i = 1; i <= Got->getCount(); ++i) {
            const TyTextUTF16 &g = Got->getItems(i)->TextUTF16, &w = Want->getItems(i)->TextUTF16;
            EXPECT_EQ(g.getIsNarrow(), w.getIsNarrow()) << Where << " line " << i;
            EXPECT_EQ(g.getIsPacked(), w.getIsPacked()) << Where << " line " << i;
            EXPECT_EQ(Got->getItems(i)->getRowCount(), 1) << Where << " line " << i;
        }
    };
    for (Int64 tasks : {1, 3}) {
        for (const QByteArray &utf8 : {ascii, mixed}) {
            const Ref<TxTextList> want = expected(QString::fromUtf8(utf8));
            TyLoad whole;
            whole.Run(utf8, UTF8Encoding(), tasks);
            same(whole.List, want, "whole, tasks " + std::to_string(tasks));
            for (Int64 block : {7, 1 << 20}) {
                TyLoad rounds;
                CyTextListLoader::LoadTextListUTF8__PARALLEL__(New<CyTrickleStream>(utf8, 1000), nullptr, rounds.NL,
                                                               Ref<IxTextList>(rounds.List), tasks, block);
                same(rounds.List, want, "rounds of " + std::to_string(block) + ", tasks " + std::to_string(tasks));
            }
        }
        const Ref<TxTextList> want = expected(QString::fromLatin1(latin1));
        for (Int64 round : {Int64(5), cLoadBlockBytes * tasks}) {
            TyLoad rounds;
            CyTextListLoader::LoadTextListSingleByte__PARALLEL__(New<CyTrickleStream>(latin1, 1000), latin1Encoding,
                                                                 rounds.NL, Ref<IxTextList>(rounds.List), round);
            same(rounds.List, want, "Latin-1 rounds of " + std::to_string(round));
        }
    }
}

// A writer that knows its line lengths hands them over: the lines, their
// widths and packing, IDs and newline are those of the same text split at
// its breaks, however the lines fall into parts; one-byte lines are narrowed
// sixteen units at a time, so wide units sit inside and after such blocks.
TEST(TextListLoader, LinesOfKnownLengthsLoadAsTheTextSplitAtItsBreaks) {
    const QString longest(TyTextUTF16::cNarrowMaxCount, u'x');
    const QStringList texts[] = {
        {QString()},
        {S(u"only")},
        {S(u"<a>"), QString(), S(u"0123456789abcdefĀ"), S(u"0123456Ā7890abcdefgh"), longest, longest + u'y',
         S(u"café au lait, sixteen+ units"), QString(), S(u"→")},
    };
    for (const QStringList &lines : texts) {
        const QString joined = lines.join(QStringLiteral("\r\n"));
        std::vector<int32_t> counts;
        for (const QString &l : lines)
            counts.push_back(int32_t(l.size()));
        for (Int64 tasks : {1, 2, 3, 8}) {
            const std::string where = joined.left(20).toStdString() + " tasks " + std::to_string(tasks);
            TyLoad want;
            want.Run(UTF16LE(joined), UTF16LEEncoding(), tasks);
            TyLoad got;
            ASSERT_TRUE(CyTextListLoader::LoadTextListFromLinesUTF16__PARALLEL__(
                reinterpret_cast<const char16_t *>(joined.utf16()), joined.size(), counts, got.NL,
                Ref<IxTextList>(got.List), tasks))
                << where;
            EXPECT_EQ(got.NL, want.NL) << where;
            ASSERT_EQ(Lines(got.List), Lines(want.List)) << where;
            for (Int64 i = 1; i <= got.List->getCount(); ++i) {
                const TxItem &g = *got.List->getItems(i), &w = *want.List->getItems(i);
                EXPECT_EQ(g.UniqueID, i) << where;
                EXPECT_EQ(g.StateNumber, w.StateNumber) << where;
                EXPECT_EQ(g.TextUTF16.getIsNarrow(), w.TextUTF16.getIsNarrow()) << where << " line " << i;
                EXPECT_EQ(g.TextUTF16.getIsPacked(), w.TextUTF16.getIsPacked()) << where << " line " << i;
            }
        }
    }
}

// A writer's short lines that repeat (a formatted text's brackets and
// indented keys) point at the bytes of their first copy in the pack, which
// counts each of them: an edit or removal of one leaves the others as they
// were, and the pack goes with the last of them. Longer lines, wide lines
// and lines that only look alike keep bytes of their own.
TEST(TextListLoader, RepeatedShortLinesOfKnownLengthsShareTheirBytes) {
    const QString longer(65, u'x');
    const QStringList lines = {S(u"    {"),
                               S(u"        \"a\": 1,"),
                               S(u"    },"),
                               S(u"    {"),
                               S(u"        \"a\": 1,"),
                               S(u"    },"),
                               longer,
                               longer,
                               S(u"caf\u00e9"),
                               S(u"caf\u00e9"),
                               S(u"    {}"),
                               S(u"    {"),
                               S(u"\u0100"),
                               S(u"\u0100")};
    const QString joined = lines.join(QStringLiteral("\r\n"));
    std::vector<int32_t> counts;
    for (const QString &l : lines)
        counts.push_back(int32_t(l.size()));
    FinalizeObjectCrusher();
    const Int64 before = TyTextUTF16::getPackCount();
    Ref<TxTextList> list = CountingList();
    // Filled on a thread of its own, the lines' pack is held by them alone.
    std::thread([&] {
        QString nl;
        ASSERT_TRUE(CyTextListLoader::LoadTextListFromLinesUTF16__PARALLEL__(
            reinterpret_cast<const char16_t *>(joined.utf16()), joined.size(), counts, nl, Ref<IxTextList>(list), 1));
    }).join();
    ASSERT_EQ(Lines(list), lines);
    const auto block = [&](Int64 Line) { return list->getItems(Line)->TextUTF16.getBlock(); };
    EXPECT_EQ(block(4), block(1));
    EXPECT_EQ(block(12), block(1));
    EXPECT_EQ(block(5), block(2));
    EXPECT_EQ(block(6), block(3));
    EXPECT_EQ(block(10), block(9));
    EXPECT_NE(block(11), block(1));
    EXPECT_NE(block(8), block(7));
    EXPECT_NE(block(14), block(13));
    for (Int64 i = 1; i <= list->getCount(); ++i)
        EXPECT_EQ(list->getItems(i)->UniqueID, i);
    EXPECT_EQ(TyTextUTF16::getPackCount(), before + 1);
    // An edit of a shared line makes its own text; the others keep theirs.
    list->getItems(1)->TextUTF16.Replace(S(u"["));
    list->Remove(4);
    QStringList want = lines;
    want[0] = S(u"[");
    want.removeAt(3);
    EXPECT_EQ(Lines(list), want);
    EXPECT_EQ(list->getItems(11)->TextUTF16.getAsString(), S(u"    {"));
    list->Remove(11);
    EXPECT_EQ(TyTextUTF16::getPackCount(), before + 1);
    list = nullptr;
    FinalizeObjectCrusher();
    EXPECT_EQ(TyTextUTF16::getPackCount(), before);
}

// Lengths that do not fill the text exactly are refused before anything
// is read by them, and the list keeps its lines.
TEST(TextListLoader, LineLengthsThatDoNotFillTheTextAreRefused) {
    const QString text = QStringLiteral("ab\r\ncd");
    const std::vector<int32_t> cases[] = {{}, {2}, {2, 1}, {2, 3}, {3, 2}, {6, -2}, {2, 2, 0}};
    for (const std::vector<int32_t> &counts : cases) {
        Ref<TxTextList> list = ListOf(QStringLiteral("kept"));
        QString nl = QStringLiteral("?");
        EXPECT_FALSE(CyTextListLoader::LoadTextListFromLinesUTF16__PARALLEL__(
            reinterpret_cast<const char16_t *>(text.utf16()), text.size(), counts, nl, Ref<IxTextList>(list), 2))
            << counts.size();
        EXPECT_EQ(Lines(list), QStringList{QStringLiteral("kept")});
        EXPECT_EQ(nl, QStringLiteral("?"));
    }
}

TEST(TextListLoader, OddUTF16ByteBelongsToNoLine) {
    TyLoad load;
    load.Run(UTF16LE(QStringLiteral("ab\ncd")) + "x", UTF16LEEncoding(), 2);
    EXPECT_EQ(Lines(load.List), (QStringList{"ab", "cd"}));
}

TEST(TextListLoader, SingleByteCodePagesAreDecodedFirst) {
    TyLoad load;
    load.Run(QByteArray("caf\xE9\r\nna\xEFve"), Encodings()->getEncodingByName(QStringLiteral("ISO-8859-1")), 4);
    EXPECT_EQ(Lines(load.List), (QStringList{S(u"café"), S(u"naïve")}));
}

TEST(TextListLoader, AZeroCharacterRefusesTheFileAndKeepsTheList) {
    const QByteArray texts[] = {QByteArray("a\nb\n\0c", 6), QByteArray("a\nb\nc\0", 6), QByteArray("\0", 1)};
    for (const QByteArray &t : texts)
        for (Int64 tasks : {1, 3}) {
            TyLoad load;
            load.Run("keep\nme", UTF8Encoding(), 1);
            load.NL = QStringLiteral("?");
            try {
                load.Run(t, UTF8Encoding(), tasks);
                ADD_FAILURE() << "no error";
            } catch (const QuintleException &e) {
                EXPECT_EQ(e.getMessage(), ProductName() + cBinaryMessageTail);
            }
            EXPECT_EQ(Lines(load.List), (QStringList{"keep", "me"}));
            EXPECT_EQ(load.NL, "?");
        }
}

TEST(TextListLoader, InvalidUTF8IsRepairedAfterOneQuestionForTheWholeText) {
    const QByteArray text = "a\xFF\nb\n\xFE\xFD\nc";
    {
        TyBoxes boxes(idYes);
        TyLoad load;
        load.Run(text, UTF8Encoding(), 3, New<CyUTF8ToCharErrorHandler>(TyBehavior::dbAsk));
        EXPECT_EQ(Lines(load.List), (QStringList{S(u"a\uFFFD"), "b", S(u"\uFFFD\uFFFD"), "c"}));
        ASSERT_EQ(boxes.Texts.size(), 1);
        EXPECT_TRUE(boxes.Texts[0].startsWith(QStringLiteral("Invalid characters were found for encoding \"UTF-8\".")));
    }
    {
        TyBoxes boxes(idNo);
        TyLoad load;
        load.Run("keep", UTF8Encoding(), 1);
        EXPECT_THROW(load.Run(text, UTF8Encoding(), 3, New<CyUTF8ToCharErrorHandler>(TyBehavior::dbAsk)),
                     QuintleInvalidCharInStreamException);
        EXPECT_EQ(Lines(load.List), QStringList{"keep"});
    }
    {
        TyBoxes boxes(idYes);
        TyLoad load;
        load.Run(text, UTF8Encoding(), 2); // no handler: repaired silently
        EXPECT_EQ(load.List->getCount(), 4);
        EXPECT_TRUE(boxes.Texts.isEmpty());
    }
}

TEST(TextListLoader, AnOverlongUTF8ZeroIsRepairedNeverDecodedToZero) {
    // The program's UTF-8 decoder repairs overlong forms byte by byte.
    TyLoad load;
    load.Run("a\nb\xC0\x80\nc", UTF8Encoding(), 2, New<CyUTF8ToCharErrorHandler>(TyBehavior::dbDontAsk));
    EXPECT_EQ(Lines(load.List), (QStringList{"a", S(u"b\uFFFD\uFFFD"), "c"}));
}

TEST(TextListLoader, RefusesTextsBeyondTheModelInsteadOfCuttingThem) {
    EXPECT_NO_THROW(CheckTextSize(cMaxLineCount, cMaxLineLength));
    try {
        CheckTextSize(cMaxLineCount + 1, 10);
        FAIL() << "no error";
    } catch (const QuintleException &e) {
        EXPECT_EQ(e.getMessage(), "The document has 2147483648 lines; the editor holds at most 2147483647 lines.");
    }
    try {
        CheckTextSize(3, cMaxLineLength + 1);
        FAIL() << "no error";
    } catch (const QuintleException &e) {
        EXPECT_EQ(e.getMessage(), "The document has a line of 1073741815 characters; the editor holds at most "
                                  "1073741814 characters in one line.");
    }
}

TEST(TextListLoader, TextAndDecodedDataLoadTheSameWay) {
    QString nl;
    Ref<TxTextList> list = ListOf(QStringLiteral("x\ny\n"), &nl);
    EXPECT_EQ(nl, "\n");
    EXPECT_EQ(Lines(list), (QStringList{"x", "y", ""}));
    list->setText(QStringLiteral("one"));
    EXPECT_EQ(Lines(list), QStringList{"one"});
}

TEST(TextListLoader, ReadingInRoundsOfBlocksGivesTheLinesOfTheWholeBuffer) {
    // Rounds of 1 to 5 bytes a task end inside CR LF, inside multi-byte
    // characters and inside lines longer than a round.
    const QByteArray texts[] = {
        "",
        "\n",
        "abc",
        "a\r\nb\r\nc\r\n",
        "a\rb\rc",
        "one long line without any break at all\nx",
        "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\n\xE2\x82\xAC\r\n\xC3\xA4",
        "a\xFF\nb\r\r\n\n",
    };
    for (const QByteArray &text : texts) {
        TyLoad whole;
        whole.Run(text, UTF8Encoding(), 1, New<CyUTF8ToCharErrorHandler>(TyBehavior::dbDontAsk));
        for (Int64 block : {1, 2, 5})
            for (Int64 tasks : {1, 3})
                for (Int64 step : {1, 4, 1000}) {
                    TyLoad rounds;
                    CyTextListLoader::LoadTextListUTF8__PARALLEL__(
                        New<CyTrickleStream>(text, step), New<CyUTF8ToCharErrorHandler>(TyBehavior::dbDontAsk),
                        rounds.NL, Ref<IxTextList>(rounds.List), tasks, block);
                    const auto where = [&] {
                        return text.toPercentEncoding().toStdString() + " block " + std::to_string(block) + " tasks " +
                               std::to_string(tasks) + " step " + std::to_string(step);
                    };
                    ASSERT_EQ(Lines(rounds.List), Lines(whole.List)) << where();
                    ASSERT_EQ(rounds.NL, whole.NL) << where();
                    for (Int64 i = 1; i <= rounds.List->getCount(); ++i)
                        ASSERT_EQ(rounds.List->getItems(i)->UniqueID, i) << where();
                }
    }
}

TEST(TextListLoader, RoundsAskOnceForAllRepairsAndRefuseZeroes) {
    {
        TyBoxes boxes(idYes);
        TyLoad load;
        CyTextListLoader::LoadTextListUTF8__PARALLEL__(New<CyTrickleStream>("a\xFF\nb\n\xFE\nc\n\xFD", 3),
                                                       New<CyUTF8ToCharErrorHandler>(TyBehavior::dbAsk), load.NL,
                                                       Ref<IxTextList>(load.List), 2, 2);
        EXPECT_EQ(Lines(load.List), (QStringList{S(u"a\uFFFD"), "b", S(u"\uFFFD"), "c", S(u"\uFFFD")}));
        EXPECT_EQ(boxes.Texts.size(), 1);
    }
    TyLoad load;
    load.Run("keep", UTF8Encoding(), 1);
    EXPECT_THROW(CyTextListLoader::LoadTextListUTF8__PARALLEL__(New<CyTrickleStream>(QByteArray("a\nb\0\nc", 7), 2),
                                                                nullptr, load.NL, Ref<IxTextList>(load.List), 2, 2),
                 QuintleException);
    EXPECT_EQ(Lines(load.List), QStringList{"keep"});
    // Refusing the repairs after the last round takes back the lines of
    // every round already in the list.
    TyBoxes refuse(idNo);
    EXPECT_THROW(CyTextListLoader::LoadTextListUTF8__PARALLEL__(New<CyTrickleStream>("a\nb\nc\nd\n\xFF", 2),
                                                                New<CyUTF8ToCharErrorHandler>(TyBehavior::dbAsk),
                                                                load.NL, Ref<IxTextList>(load.List), 1, 2),
                 QuintleInvalidCharInStreamException);
    EXPECT_EQ(Lines(load.List), QStringList{"keep"});
    EXPECT_EQ(refuse.Texts.size(), 1);
}

namespace {
// A stream that fails once FailAt bytes are read, as a cancelled or broken
// read does.
class CyFailingStream : public CyTrickleStream {
public:
    CyFailingStream(const QByteArray &Bytes, Int64 Step, Int64 FailAt)
        : CyTrickleStream(Bytes, Step), _FailAt(FailAt) {}
    Int64 Read(void *P, Int64 Count) override {
        if (_Read >= _FailAt)
            throw QuintleException(QStringLiteral("read failed"));
        const Int64 got = CyTrickleStream::Read(P, std::min(Count, _FailAt - _Read));
        _Read += got;
        return got;
    }

private:
    const Int64 _FailAt;
    Int64 _Read = 0;
};
} // namespace

// Rounds are read ahead of their appending when several tasks load: a read
// that fails, or a later round that turns out binary, at the first round or
// far into the stream, is raised after the reading stops, leaves the list
// and its newline as they were, and keeps no pack of the load.
TEST(TextListLoader, AFailureWhileReadingAheadLeavesTheListAndNoPacks) {
    QByteArray text;
    for (int i = 0; text.size() < 3 * 1024 * 1024; ++i)
        text += "line " + QByteArray::number(i) + (i % 2 ? "\n" : "\r\n");
    for (Int64 failAt : {Int64(0), Int64(100), Int64(1024 * 1024), Int64(text.size() - 10)}) {
        for (bool zero : {false, true}) {
            if (zero && failAt == 0)
                continue;
            QByteArray bytes = text;
            if (zero)
                bytes[int(failAt)] = 0;
            for (Int64 tasks : {1, 3})
                for (Int64 block : {Int64(4096), cLoadBlockBytes}) {
                    const Int64 packsBefore = TyTextUTF16::getPackCount();
                    TyLoad load;
                    load.Run("kept", UTF8Encoding(), 1);
                    const Ref<IyInputStream> stream = zero ? Ref<IyInputStream>(New<CyTrickleStream>(bytes, 100000))
                                                           : New<CyFailingStream>(bytes, 100000, failAt);
                    EXPECT_THROW(CyTextListLoader::LoadTextListUTF8__PARALLEL__(
                                     stream, nullptr, load.NL, Ref<IxTextList>(load.List), tasks, block),
                                 QuintleException)
                        << failAt << " zero " << zero << " tasks " << tasks << " block " << block;
                    EXPECT_EQ(Lines(load.List), QStringList{"kept"});
                    EXPECT_EQ(load.NL, QStringLiteral("\n"));
                    load.List->Clear();
                    // The calling thread may keep the pack it fills.
                    EXPECT_LE(TyTextUTF16::getPackCount(), packsBefore + 1)
                        << failAt << " zero " << zero << " tasks " << tasks << " block " << block;
                }
        }
    }
}

// A pool runs every task of each job once, whatever its threads (none, fewer
// than the tasks, more), job after job, and raises the first failure in task
// order only after all tasks ran.
TEST(TaskPool, EachJobRunsEveryTaskOnceAndRaisesTheFirstFailureInOrder) {
    for (int32_t threads : {0, 2, 5}) {
        TyTaskPool pool(threads);
        for (Int64 n : {Int64(0), Int64(1), Int64(3), Int64(17)}) {
            std::vector<std::atomic<int>> runs(static_cast<size_t>(n));
            pool.Run(n, [&](Int64 Task) { ++runs[size_t(Task)]; });
            for (Int64 i = 0; i < n; ++i)
                ASSERT_EQ(runs[size_t(i)].load(), 1) << threads << " threads, task " << i << " of " << n;
        }
        std::atomic<int> ran{0};
        try {
            pool.Run(9, [&](Int64 Task) {
                ++ran;
                if (Task == 6 || Task == 4)
                    throw QuintleException(QString::number(Task));
            });
            ADD_FAILURE() << threads << " threads: no failure raised";
        } catch (const QuintleException &e) {
            EXPECT_EQ(e.getMessage(), QStringLiteral("4")) << threads << " threads";
        }
        EXPECT_EQ(ran.load(), 9) << threads << " threads";
    }
}

TEST(TextListLoader, TasksAreFewestOfConfiguredFreeProcessorsAndBlocks) {
    struct Case {
        int32_t Affinity, Online;
        double Load;
        Int64 Bytes;
        int32_t Tasks;
    } cases[] = {
        {8, 8, 0.0, 100 * 65536, 8},  // a quiet machine: every processor
        {8, 8, 5.2, 100 * 65536, 3},  // a busy one: what the load leaves
        {8, 8, 12.0, 100 * 65536, 1}, // overloaded: still one
        {8, 8, 0.0, 3 * 65536, 3},    // never more tasks than blocks
        {8, 8, 0.0, 100, 1},          // less than a block
        {4, 16, 8.0, 100 * 65536, 2}, // pinned to 4 of 16: our share of the load
        {4, 16, 0.4, 100 * 65536, 4}, // a trace of load takes no processor
        {1, 8, 0.0, 100 * 65536, 1},  // pinned to one
    };
    for (const Case &c : cases)
        EXPECT_EQ(TasksForWork(c.Bytes, 65536, 64, FreeProcessors(c.Affinity, c.Online, c.Load)), c.Tasks)
            << c.Affinity << " of " << c.Online << ", load " << c.Load << ", " << c.Bytes << " bytes";
    // The configured count caps it too.
    EXPECT_EQ(TasksForWork(100 * 65536, 65536, 2, FreeProcessors(8, 8, 0.0)), 2);
    const int32_t free = FreeProcessors();
    EXPECT_GE(free, 1);
    cpu_set_t set;
    CPU_ZERO(&set);
    ASSERT_EQ(::sched_getaffinity(0, sizeof(set), &set), 0);
    EXPECT_LE(free, CPU_COUNT(&set));
}

TEST(TextListLoader, WorkOfOneBlockDoesNotAskForTheTaskCount) {
    // The program's count asks the system whether a debugger is attached:
    // a typed character must not wait for that.
    int asked = 0;
    SetNumberOfTasksHook([&asked] {
        ++asked;
        return 8;
    });
    EXPECT_EQ(TasksForWork(1, cBytesPerTask), 1);
    EXPECT_EQ(TasksForWork(2 * cBytesPerTask - 1, cBytesPerTask), 1);
    EXPECT_EQ(asked, 0);
    EXPECT_GE(TasksForWork(2 * cBytesPerTask, cBytesPerTask), 1);
    EXPECT_EQ(asked, 1);
    SetNumberOfTasksHook(nullptr);
}

TEST(TextListLoader, ASingleByteTextReadInRoundsHasTheLinesOfTheWholeRead) {
    const Ref<IyEncoding> latin1 = Encodings()->getEncodingByName(QStringLiteral("ISO-8859-1"));
    const QByteArray bytes("caf\xE9\r\nna\xEFve\rline\n\r\n\xFF end");
    TyLoad whole;
    whole.Run(bytes, latin1, 1);
    ASSERT_EQ(Lines(whole.List), (QStringList{S(u"caf\u00E9"), S(u"na\u00EFve"), "line", "", S(u"\u00FF end")}));
    // Every round size, so that rounds end inside a line and between CR and LF.
    for (Int64 round = 1; round <= bytes.size() + 1; ++round) {
        TyLoad load;
        CyTextListLoader::LoadTextListSingleByte__PARALLEL__(New<CyTrickleStream>(bytes, 5), latin1, load.NL,
                                                             Ref<IxTextList>(load.List), round);
        EXPECT_EQ(Lines(load.List), Lines(whole.List)) << round;
        EXPECT_EQ(load.NL, whole.NL) << round;
    }
    TyLoad empty;
    CyTextListLoader::LoadTextListSingleByte__PARALLEL__(New<CyTrickleStream>(QByteArray(), 5), latin1, empty.NL,
                                                         Ref<IxTextList>(empty.List), 4);
    EXPECT_EQ(Lines(empty.List), QStringList{""});
    // A zero byte is a binary file, as in the whole read.
    TyLoad binary;
    binary.Run("keep", UTF8Encoding(), 1);
    EXPECT_THROW(CyTextListLoader::LoadTextListSingleByte__PARALLEL__(New<CyTrickleStream>(QByteArray("a\nb\0c", 5), 2),
                                                                      latin1, binary.NL, Ref<IxTextList>(binary.List),
                                                                      2),
                 QuintleException);
    EXPECT_EQ(Lines(binary.List), QStringList{"keep"});
}

TEST(TextListLoader, LoadsALineOfMegabytesWithItsBreakRepairsAndZeroes) {
    // A line long enough to be decoded straight into its own text, read in
    // rounds smaller than it.
    const QByteArray line = QByteArray("\xC3\xA9", 2).repeated(TyTextUTF16::cMappedMinCount / 2 + 3);
    const QString units = QString(QChar(0xE9)).repeated(TyTextUTF16::cMappedMinCount / 2 + 3);
    struct Case {
        QByteArray Tail;
        QStringList After;
        const char *NL;
    };
    const Case cases[] = {
        {"", {}, "\n"}, {"\n", {""}, "\n"}, {"\r\n", {""}, "\r\n"}, {"\r", {""}, "\r"}, {"\nnext", {"next"}, "\n"},
    };
    for (const Case &c : cases)
        for (Int64 tasks : {1, 3}) {
            TyLoad load;
            CyTextListLoader::LoadTextListUTF8__PARALLEL__(New<CyTrickleStream>(line + c.Tail, 1 << 20), nullptr,
                                                           load.NL, Ref<IxTextList>(load.List), tasks, 1 << 20);
            const QStringList lines = Lines(load.List);
            ASSERT_EQ(lines.size(), 1 + c.After.size()) << c.Tail.toStdString();
            EXPECT_TRUE(lines[0] == units) << c.Tail.toStdString();
            EXPECT_EQ(lines.mid(1), c.After) << c.Tail.toStdString();
            EXPECT_EQ(load.NL, c.NL) << c.Tail.toStdString();
            for (Int64 i = 1; i <= load.List->getCount(); ++i)
                ASSERT_EQ(load.List->getItems(i)->UniqueID, i);
        }
    // A byte that is no UTF-8 is repaired and counted as in any line; a zero
    // makes the file binary and leaves the list as it was.
    struct TyCount : public CyObject, public virtual IyUTF8ToCharErrorHandler {
        void Ask() override {}
        void Error(bool &Quit) override { Quit = false; }
        void Ready(Int64 RepairCount) override { Count += RepairCount; }
        void ReadyEncoded(Int64 RepairCount, const QString &, QString &) override { Count += RepairCount; }
        bool getMustRepair() override { return true; }
        Int64 Count = 0;
    };
    const Ref<TyCount> repairs = New<TyCount>();
    TyLoad load;
    CyTextListLoader::LoadTextListUTF8__PARALLEL__(New<CyTrickleStream>("\xFF" + line + "\xFE", 1 << 20), repairs,
                                                   load.NL, Ref<IxTextList>(load.List), 2, 1 << 20);
    EXPECT_TRUE(Lines(load.List) == QStringList{QChar(0xFFFD) + units + QChar(0xFFFD)});
    EXPECT_EQ(repairs->Count, 2);
    EXPECT_THROW(
        CyTextListLoader::LoadTextListUTF8__PARALLEL__(New<CyTrickleStream>(line + QByteArray("\0", 1) + line, 1 << 20),
                                                       nullptr, load.NL, Ref<IxTextList>(load.List), 2, 1 << 20),
        QuintleException);
    EXPECT_EQ(load.List->getCount(), 1);
}
