/*
 * Pins down the ordering rules of three comparison families. The ordinal functions compare code
 * units and ignore the locale, the user interface functions follow the default QLocale, and the
 * math helpers round numbers and order integers, intervals and object references. Most checks run
 * from tables and also swap the operands, so that a comparison has to be antisymmetric. Tests that
 * change the default locale set it first and put the system locale back as their last step,
 * because the setting is shared by the whole process.
 */
#include "Collections/Math_xT.h"
#include "Collections/Quintle_y.h"
#include "Collections/StringCompareUserInterfaceOnly_y.h"
#include "Collections/StringCompare_y.h"
#include "Support/TestStrings.h"

#include <gtest/gtest.h>

#include <QCollator>
#include <QLocale>

namespace {
using testsupport::S;
} // namespace

TEST(StringCompare, Ordinal) {
    struct Case {
        const char16_t *A, *B;
        // Expected results for A against B; the swapped call has to give the negated value, so a
        // pair is listed in one direction.
        int32_t CaseSensitive, IgnoreCase;
    };
    // In the first row "B" (66) sorts below "a" (97), but once case is ignored "B" is compared
    // with "A" (65) and sorts above it. That is why the two result columns can differ in sign and
    // not just in being zero.
    const Case cases[] = {
        {u"B", u"a", -1, 1},
        {u"ab", u"abc", -1, -1},
        {u"", u"", 0, 0},
        {u"", u"a", -1, -1},
        {u"Settings", u"SETTINGS", 1, 0},
        // Upper-case mapping, not folding: "_" (U+005F) sorts above "A".
        {u"_", u"a", -1, 1},
        {u"\u00E9", u"\u00C9", 1, 0},
        {u"\u03C3", u"\u03A3", 1, 0},
        // Code units, not code points: a surrogate sorts below U+FFFF.
        {u"\U00010000", u"\uFFFF", -1, -1},
    };
    for (const auto &c : cases) {
        const QString a = S(c.A), b = S(c.B);
        EXPECT_EQ(CyStringCompare::CompareCaseSensitive(a, b), c.CaseSensitive) << a.toStdString();
        EXPECT_EQ(CyStringCompare::CompareCaseSensitive(b, a), -c.CaseSensitive) << a.toStdString();
        EXPECT_EQ(CyStringCompare::CompareIgnoreCase(a, b), c.IgnoreCase) << a.toStdString();
        EXPECT_EQ(CyStringCompare::CompareIgnoreCase(b, a), -c.IgnoreCase) << a.toStdString();
        EXPECT_EQ(CyStringCompare::SameTextCaseSensitive(a, b), c.CaseSensitive == 0);
        EXPECT_EQ(CyStringCompare::SameTextIgnoreCase(a, b), c.IgnoreCase == 0);
        // The general string comparison has to agree with the case-sensitive ordinal one, down to
        // the exact values -1, 0 and 1.
        EXPECT_EQ(yString::CompareTo(a, b), c.CaseSensitive);
    }
    EXPECT_FALSE(CyStringCompare::SameTextIgnoreCase(S(u"a"), S(u"ab")));
}

TEST(StringCompare, Prefixes) {
    EXPECT_TRUE(CyStringCompare::StartsWithButNotSameIgnoreCase(S(u"abc"), S(u"AB")));
    // Equal length rules out a proper prefix: "ABC" matches the whole of "abc" when case is
    // ignored, so the "ButNotSame" form says false where the plain form below says true.
    EXPECT_FALSE(CyStringCompare::StartsWithButNotSameIgnoreCase(S(u"abc"), S(u"ABC")));
    EXPECT_TRUE(CyStringCompare::StartsWithIgnoreCase(S(u"abc"), S(u"ABC")));
    EXPECT_FALSE(CyStringCompare::StartsWithCaseSensitive(S(u"ab"), S(u"abc")));
    EXPECT_FALSE(CyStringCompare::StartsWithCaseSensitive(S(u"abc"), S(u"AB")));
    EXPECT_TRUE(CyStringCompare::StartsWithButNotSameCaseSensitive(S(u"abc"), S(u"ab")));
    EXPECT_FALSE(CyStringCompare::StartsWithButNotSameCaseSensitive(S(u"ab"), S(u"ab")));
    EXPECT_TRUE(CyStringCompare::StartsWithCaseSensitive(S(u"abc"), QString()));
}

TEST(StringCompareUserInterfaceOnly, FollowsTheLocale) {
    // Without a fixed locale the collation results below would depend on the machine that runs the
    // test.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Unlike the ordinal order, the locale puts a before B.
    EXPECT_EQ(CyStringCompareUserInterfaceOnly::CompareCaseSensitive(S(u"a"), S(u"B")), -1);
    EXPECT_EQ(CyStringCompareUserInterfaceOnly::CompareIgnoreCase(S(u"abc"), S(u"ABC")), 0);
    EXPECT_NE(CyStringCompareUserInterfaceOnly::CompareCaseSensitive(S(u"abc"), S(u"ABC")), 0);
    EXPECT_TRUE(CyStringCompareUserInterfaceOnly::SameTextIgnoreCase(S(u"Abc"), S(u"aBC")));
    EXPECT_FALSE(CyStringCompareUserInterfaceOnly::SameTextIgnoreCase(S(u"abc"), S(u"abcd")));
    EXPECT_TRUE(CyStringCompareUserInterfaceOnly::StartsWithIgnoreCase(S(u"Hello world"), S(u"HELLO")));
    EXPECT_FALSE(CyStringCompareUserInterfaceOnly::StartsWithCaseSensitive(S(u"Hello world"), S(u"HELLO")));
    EXPECT_FALSE(CyStringCompareUserInterfaceOnly::StartsWithIgnoreCase(S(u"He"), S(u"HELLO")));
    // A null text sorts behind "x" here, the reverse of the ordinal order, where the empty text
    // comes before "a".
    EXPECT_EQ(CompareWideText(QString(), S(u"x")), 1);
    EXPECT_EQ(CompareWideText(S(u"x"), QString()), -1);
    EXPECT_EQ(CompareWideText(QString(), QString()), 0);
    EXPECT_EQ(CompareWideText(S(u"abc"), S(u"ABC")), 0);
    EXPECT_EQ(CompareWideText(S(u"a"), S(u"B")), -1);
    EXPECT_EQ(CompareWideText(QStringLiteral("a\0z"), QStringLiteral("A\0b")), 0); // read up to U+0000
    QLocale::setDefault(QLocale::system());
}

// In the C locale a shared beginning is skipped before the collator looks:
// the answers stay the collator's own, also where the shared part ends in
// the first half of a surrogate pair that folds with its second half.
TEST(StringCompareUserInterfaceOnly, SharedBeginningsInTheCLocale) {
    QLocale::setDefault(QLocale::c());
    // U+10400 is stored as D801 DC00 and U+10428 as D801 DC28, so these pairs share their first
    // half and differ in the second. Skipping just the shared D801 would leave lone halves that no
    // longer fold together.
    const struct {
        const char16_t *A, *B;
    } cases[] = {{u"file00012.xml", u"file00013.xml"},
                 {u"file00012.xml", u"FILE00012.XML"},
                 {u"file00012.xml", u"File00011.xml"},
                 {u"abc", u"abcd"},
                 {u"same", u"same"},
                 {u"a\U00010400z", u"a\U00010428z"},
                 {u"a\U00010400b", u"a\U00010428a"},
                 {u"\U00010400", u"\U00010401"},
                 {u"x", u""}};
    for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        // The reference answer comes from a collator set up here with the same locale and case
        // setting as the function under test.
        QCollator collator{QLocale::c()};
        collator.setCaseSensitivity(cs);
        for (const auto &c : cases) {
            const QString a = S(c.A), b = S(c.B);
            const int r = collator.compare(a, b);
            // The collator promises only the sign of its result, while the tested functions return
            // exactly -1, 0 or 1.
            const int32_t expected = r < 0 ? -1 : r > 0 ? 1 : 0;
            const auto compare = [cs](const QString &A, const QString &B) {
                return cs == Qt::CaseSensitive ? CyStringCompareUserInterfaceOnly::CompareCaseSensitive(A, B)
                                               : CyStringCompareUserInterfaceOnly::CompareIgnoreCase(A, B);
            };
            EXPECT_EQ(compare(a, b), expected) << a.toStdString() << " " << b.toStdString() << " " << int(cs);
            EXPECT_EQ(compare(b, a), -expected) << a.toStdString() << " " << b.toStdString() << " " << int(cs);
        }
    }
    // The Deseret capital and small long I are one letter when case is
    // ignored, although their pairs share only the first half.
    EXPECT_EQ(CyStringCompareUserInterfaceOnly::CompareIgnoreCase(S(u"a\U00010400z"), S(u"a\U00010428z")), 0);
    QLocale::setDefault(QLocale::system());
}

TEST(MathCompare, RoundingAndIntervals) {
    struct Round {
        double Value;
        int64_t Floor, Ceiling, Half;
    };
    // The Half column fits adding 0.5 and then dropping the fraction: 2.5 becomes 3.0 and gives 3,
    // -2.5 becomes -2.0 and gives -2, and -1.7 becomes -1.2 and gives -1.
    const Round rounds[] = {{2.5, 2, 3, 3}, {-2.5, -3, -2, -2}, {-1.7, -2, -1, -1}, {-0.5, -1, 0, 0}, {4.0, 4, 4, 4}};
    for (const auto &r : rounds) {
        EXPECT_EQ(RoundByMode(r.Value, -1), r.Floor) << r.Value;
        EXPECT_EQ(RoundByMode(r.Value, 1), r.Ceiling) << r.Value;
        EXPECT_EQ(RoundByMode(r.Value, 0), r.Half) << r.Value;
    }
    EXPECT_EQ(RoundByMode(5e9, 0), 5000000000LL); // mode 0 is 64-bit
    // The two bounds may come in either order, and both belong to the interval: 5 lies between 1
    // and 10, and 10 itself still counts as inside.
    EXPECT_EQ(CompareToInterval(5, 10, 1), 0);
    EXPECT_EQ(CompareToInterval(0, 10, 1), -1);
    EXPECT_EQ(CompareToInterval(11, 10, 1), 1);
    EXPECT_EQ(CompareToInterval(10, 1, 10), 0);
    // The difference of these two values does not fit into 64 bits, so an answer taken from the
    // sign of a subtraction would be wrong here.
    EXPECT_EQ(CompareInt64(INT64_MIN, INT64_MAX), -1);
    EXPECT_EQ(CompareInt64(3, 3), 0);

    const Ref<CyObject> a = New<CyObject>(), b = New<CyObject>();
    EXPECT_EQ(CompareInterfaces(a, a), 0);
    // Which of two distinct objects comes first is not fixed, so the test asks only for opposite
    // signs and a result other than 0.
    EXPECT_EQ(CompareInterfaces(a, b), -CompareInterfaces(b, a));
    EXPECT_NE(CompareInterfaces(a, b), 0);
    EXPECT_EQ(a->getRefCount(), 1); // the call's own references are gone again
}
