// The UTF-8 conversion runs one of several loops, chosen by the processor:
// the vector ones take runs of ASCII a block at a time. Wherever an invalid
// or cut sequence falls around such a run, however little room is given and
// whether or not it repairs, each must stop, repair and count exactly as the
// byte-by-byte loop does, and write nothing past the room.
#include "EncodingTestSupport.h"

#include "Collections/ScopeGuard_y.h"
#include "IO/Decoder_y.h"

#include <string>
#include <vector>

namespace {

struct TyResult {
    Int64 Used = 0, Written = 0, Repairs = 0;
    std::u16string Units;
    bool PastRoom = false; // a unit behind the room was written

    bool operator==(const TyResult &) const = default;
};

constexpr char16_t Guard = u'#';

TyResult Convert(TyUTF8ToCharLoop Loop, const QByteArray &Bytes, Int64 SrcCount, Int64 DstCount, bool Repair) {
    EXPECT_TRUE(SetUTF8ToCharLoop(Loop));
    std::vector<char16_t> out(size_t(DstCount) + 40, Guard);
    TyResult r;
    UTF8ToChar(Bytes.constData(), SrcCount, r.Used, out.data(), DstCount, r.Written, Repair, r.Repairs);
    r.Units.assign(out.data(), size_t(r.Written));
    for (size_t i = size_t(DstCount); i < out.size(); ++i)
        r.PastRoom = r.PastRoom || out[i] != Guard;
    return r;
}

QByteArray ASCII(int Count) {
    QByteArray a;
    for (int i = 0; i < Count; ++i)
        a += char('a' + i % 26);
    return a;
}

} // namespace

TEST(UTF8DecoderLoops, VectorLoopsStopAndRepairAsTheScalarOneAroundASCIIRuns) {
    const auto reset = TyScopeGuard([] { SetUTF8ToCharLoop(std::nullopt); });
    std::vector<TyUTF8ToCharLoop> vector;
    for (const TyUTF8ToCharLoop l : {TyUTF8ToCharLoop::lSSE2, TyUTF8ToCharLoop::lAVX2})
        if (UTF8ToCharLoopAvailable(l))
            vector.push_back(l);
    if (vector.empty())
        GTEST_SKIP() << "this processor has no vector loop";
    const char *sequences[] = {
        "C3 A9",       "E2 82 AC",    "F0 9F 98 80", "7F",          // valid, for the room around them
        "C0 80",       "C1 BF",       "E0 80 80",    "F0 80 80 80", // overlong
        "ED A0 80",    "ED BF BF",                                  // surrogates
        "F4 90 80 80", "F5 80 80 80", "FF",                         // above U+10FFFF, never a lead
        "80",          "BF BF",                                     // stray continuations
        "C3",          "E2 82",       "F0 9F 98",                   // cut (at the end when last)
        "C3 41",       "E2 41 AC",    "F0 9F 41 80",                // broken by an ASCII byte
    };
    for (const char *sequence : sequences) {
        const QByteArray seq = Hex(sequence);
        // Before, inside and after a 32-byte run of ASCII, and at its edges.
        for (int before = 0; before <= 70; ++before) {
            const QByteArray bytes = ASCII(before) + seq + ASCII(70 - before) + seq;
            for (Int64 src = 0; src <= bytes.size(); ++src)
                for (const Int64 room : {src, Int64(before), Int64(before) + 1, src / 2 + 1})
                    for (const bool repair : {false, true}) {
                        if (room <= 0)
                            continue;
                        const TyResult expected = Convert(TyUTF8ToCharLoop::lScalar, bytes, src, room, repair);
                        ASSERT_FALSE(expected.PastRoom);
                        for (const TyUTF8ToCharLoop l : vector)
                            ASSERT_EQ(Convert(l, bytes, src, room, repair), expected)
                                << sequence << " after " << before << " bytes, " << src << " of them, room " << room
                                << (repair ? ", repairing" : "") << ", loop " << int(l);
                    }
        }
    }
}

TEST(UTF8DecoderLoops, EveryLoopDecodesLongMixedTextAsQt) {
    const auto reset = TyScopeGuard([] { SetUTF8ToCharLoop(std::nullopt); });
    QString text;
    for (int i = 0; i < 50; ++i)
        text += QString::fromUtf16(u"<item n=\"") + QString::number(i) +
                QString::fromUtf16(u"\">Grüße, Привет, 你好 \U0001F600</item>\n") + QString(i, u'x');
    const QByteArray bytes = text.toUtf8();
    for (const TyUTF8ToCharLoop l : {TyUTF8ToCharLoop::lScalar, TyUTF8ToCharLoop::lSSE2, TyUTF8ToCharLoop::lAVX2}) {
        if (!UTF8ToCharLoopAvailable(l))
            continue;
        const TyResult r = Convert(l, bytes, bytes.size(), bytes.size(), false);
        EXPECT_EQ(r.Used, bytes.size()) << int(l);
        EXPECT_EQ(r.Units, text.toStdU16String()) << int(l);
        EXPECT_FALSE(r.PastRoom);
    }
}
