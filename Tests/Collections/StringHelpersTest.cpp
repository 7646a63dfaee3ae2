/*
 * Covers the string functions that work on plain texts and raw buffers: searching, cutting,
 * splitting, parsing, case mapping, replacing and copying. Text forms count positions from 1 and
 * report 0 for "not found", while buffer forms count from 0 and report -1, so several tests run
 * the same case through both. A tail position is exclusive throughout, and the sign of an order
 * picks the direction of the search. Malformed numbers throw EConvertError, whereas an order of 0,
 * a meaningless conversion or an oversized text ends the process and is checked in death tests.
 */
#include "Collections/Exception_y.h"
#include "Collections/StringSearch_y.h"
#include "Support/TestStrings.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using testsupport::S;
// A text that may hold U+0000.
template <size_t N> QString Z(const char16_t (&Text)[N]) {
    // The array length N counts the closing zero of the literal, so N - 1 is the text length with
    // inner zeros kept: u"ab\0c" has N = 5 and gives four characters. A constructor that looks for
    // the terminator would stop after "ab".
    return QString(reinterpret_cast<const QChar *>(Text), qsizetype(N - 1));
}

} // namespace

// --- searching -------------------------------------------------------------------------

struct IndexOfCase {
    const char16_t *V;
    const char16_t *SubV;
    // First position, counted from 1, at which a match may begin.
    int32_t Head; // 0: default
    // 1 is the first match from the left, 2 the second; -1 is the last match and -2 the one before
    // it.
    int32_t Order;
    // False gives the position of the match itself, true the position just behind it.
    bool Include;
    // Position the match must not reach, counted from 1; a match has to end before it.
    int32_t Tail; // 0: default
    int32_t Expected;
};

TEST(StringSearch, IndexOfTable) {
    // In "xxabab" the matches begin at 3 and 5. Order 2 therefore gives 5 and order -2 gives 3;
    // with Include the length of "ab" is added, so 3 becomes 5 and 5 becomes 7. For "xxab" the
    // match covers 3 and 4: Tail 4 cuts into it, while Tail 5 just leaves room.
    const IndexOfCase cases[] = {
        {u"xxabab", u"ab", 0, 1, false, 0, 3},
        {u"xxabab", u"ab", 0, 2, false, 0, 5},
        {u"xxabab", u"ab", 0, -1, false, 0, 5},
        {u"xxabab", u"ab", 0, -2, false, 0, 3},
        {u"xxabab", u"ab", 0, 1, true, 0, 5},
        {u"xxabab", u"ab", 0, -1, true, 0, 7},
        {u"xxabab", u"ab", 0, 3, false, 0, 0},
        {u"aaa", u"aa", 0, 2, false, 0, 2},   // overlapping matches count
        {u"xxab", u"ab", 0, -1, false, 4, 0}, // would reach past Tail
        {u"xxab", u"ab", 0, -1, false, 5, 3},
        {u"abcdef", u"", 3, 1, false, 0, 3}, // empty SubV matches at Head
        {u"abcdef", u"", 0, -1, false, 0, 6},
        {u"abcabc", u"abc", 2, 1, false, 0, 4},
        {u"abcabc", u"abc", 2, -1, false, 0, 4},
        {u"abcabc", u"abc", 2, 1, false, 6, 0},
        {u"", u"a", 0, 1, false, 0, 0},
        {u"", u"", 0, 1, false, 0, 0}, // no candidates at all
        {u"abc", u"abcd", 0, 1, false, 0, 0},
        // Outside the contract: clamped, never read outside.
        {u"abc", u"c", -5, 1, false, 99, 3},
    };
    for (const auto &c : cases) {
        const QString v = S(c.V), sub = S(c.SubV);
        // The zero entries pick the overload without that parameter, so the defaults are tested as
        // well as the explicit values.
        int32_t got;
        if (c.Head && c.Tail)
            got = yString::IndexOf(v, c.Head, c.Order, c.Include, sub, c.Tail);
        else if (c.Head)
            got = yString::IndexOf(v, c.Head, c.Order, c.Include, sub);
        else if (c.Tail)
            got = yString::IndexOf(v, c.Order, c.Include, sub, c.Tail);
        else
            got = yString::IndexOf(v, c.Order, c.Include, sub);
        EXPECT_EQ(got, c.Expected) << v.toStdString() << " / " << sub.toStdString() << " order " << c.Order;
        // The buffer form counts from 0 and gives -1 when absent.
        const int32_t head = c.Head ? c.Head - 1 : 0;
        // The exclusive end of the whole text is size + 1 when counting from 1, which makes it the
        // plain size here.
        const int32_t tail = c.Tail ? c.Tail - 1 : int32_t(v.size());
        // Subtracting 1 from the expected value serves both outcomes: position 3 becomes 2, and
        // the 0 for "not found" becomes -1.
        EXPECT_EQ(yString::IndexOf(v.constData(), int32_t(v.size()), head, c.Order, c.Include, sub.constData(),
                                   int32_t(sub.size()), tail),
                  c.Expected - 1);
    }
}

TEST(StringSearch, CharacterSets) {
    const QString v = QStringLiteral("a(b)c)");
    const TyArrayOfChar brackets{QChar(u'('), QChar(u')')};
    // A match is one character out of the set, so the brackets in "a(b)c)" give matches at 2, 4
    // and 6.
    EXPECT_EQ(yString::IndexOf(v, 1, false, brackets), 2);
    EXPECT_EQ(yString::IndexOf(v, 2, false, brackets), 4);
    EXPECT_EQ(yString::IndexOf(v, -1, false, brackets), 6);
    // Tail 6 shuts out the bracket at 6, so the last match is the one at 4.
    EXPECT_EQ(yString::IndexOf(v, -1, false, brackets, 6), 4);
    // With three numbers' worth of position arguments the first is the head: starting at 3 passes
    // over the bracket at 2.
    EXPECT_EQ(yString::IndexOf(v, 3, 1, false, brackets), 4);
    EXPECT_EQ(yString::IndexOf(v, 4, false, brackets), 0);
    EXPECT_EQ(yString::IndexOf(v.constData(), int32_t(v.size()), 1, false, brackets), 1);
}

TEST(StringSearch, FindSubString) {
    // The text to look for comes first here, the reverse of yString::IndexOf and
    // yString::Contains.
    EXPECT_EQ(FindSubString(S(u"b"), S(u"abc")), 2);
    EXPECT_EQ(FindSubString(QString(), S(u"abc")), 0);
    EXPECT_EQ(FindSubString(S(u"x"), S(u"abc")), 0);
    // Both texts end at their first U+0000.
    EXPECT_EQ(FindSubString(S(u"c"), Z(u"ab\0c")), 0);
    EXPECT_EQ(FindSubString(Z(u"b\0x"), S(u"abc")), 2);
    EXPECT_EQ(FindSubString(Z(u"\0"), S(u"abc")), 0);
    EXPECT_EQ(FindSubString(Z(u"\0"), Z(u"\0")), 1);
    EXPECT_FALSE(yString::Contains(S(u"abc"), QString()));
    // One hit is enough for the array form, here "bc", and an empty array therefore gives false.
    EXPECT_TRUE(yString::Contains(S(u"abc"), TyArrayOfString{S(u"x"), S(u"bc")}));
    EXPECT_FALSE(yString::Contains(S(u"abc"), TyArrayOfString{}));
}

TEST(StringSearchDeathTest, OrderZeroIsFatal) {
    // Counting starts at 1 from the left and at -1 from the right, so 0 names no match; it is
    // treated as a programming error and not as "not found".
    EXPECT_EXIT(yString::IndexOf(S(u"abc"), 0, false, S(u"b")), testing::ExitedWithCode(cFatalStopExitCode),
                "Assertion Failed");
    EXPECT_EXIT(yString::IndexOf(S(u"abc"), 0, false, TyArrayOfChar{QChar(u'b')}),
                testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
    // Left without values because the call below is expected to end its process before the results
    // could be read.
    int32_t h, t;
    EXPECT_EXIT(yString::MiddString(S(u"a(b)"), 1, false, S(u"("), 0, false, S(u")"), h, t),
                testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
}

// --- cutting -----------------------------------------------------------------------------

TEST(StringCut, PositionalCutsClamp) {
    const QString v = QStringLiteral("abcdef");
    // The cut position is the first character left out, so 3 keeps the characters 1 and 2.
    EXPECT_EQ(yString::LeftString(v, 3), u"ab");
    EXPECT_EQ(yString::LeftString(v, 99), u"abcdef");
    // Takes a head that is included and a tail that is not: from 2 up to but without 4 gives "bc".
    EXPECT_EQ(yString::MiddString(v, 2, 4), u"bc");
    EXPECT_EQ(yString::MiddString(v, 5, 99), u"ef");
    // A tail in front of the head gives the empty text instead of swapping the two.
    EXPECT_EQ(yString::MiddString(v, 4, 2), u"");
    EXPECT_EQ(yString::RightString(v, 5), u"ef");
    EXPECT_EQ(yString::RightString(v, 7), u"");
    // The same "bc" as above, but the buffer form counts from 0, so 2 and 4 become 1 and 3; the 6
    // is the buffer length.
    EXPECT_EQ(yString::MiddString(v.constData(), 6, 1, 3), u"bc");
    EXPECT_EQ(yString::RightString(v.constData(), 6, 4), u"ef");
}

TEST(StringCut, DelimiterCuts) {
    const QString kv = QStringLiteral("key=value");
    // -9 is not a possible result, so a position that the call failed to write would show up in
    // the checks.
    int32_t t = -9, h = -9;
    // The position handed back is where the cut ends, exclusive and counted from 1: 4 without the
    // "=", 5 with it.
    EXPECT_EQ(yString::LeftString(kv, 1, false, S(u"="), t), u"key");
    EXPECT_EQ(t, 4);
    EXPECT_EQ(yString::LeftString(kv, 1, true, S(u"="), t), u"key=");
    EXPECT_EQ(t, 5);
    // A delimiter that does not occur gives the empty text, not the whole one, and position 0
    // tells this apart from a cut that is really empty.
    EXPECT_EQ(yString::LeftString(kv, 1, false, S(u"#"), t), u"");
    EXPECT_EQ(t, 0);
    // For the right part the position is that of its first character: "value" begins at 5, and
    // "=value" at 4.
    EXPECT_EQ(yString::RightString(kv, 1, false, S(u"="), h), u"value");
    EXPECT_EQ(h, 5);
    EXPECT_EQ(yString::RightString(kv, 1, true, S(u"="), h), u"=value");
    EXPECT_EQ(h, 4);
    EXPECT_EQ(yString::RightString(kv, 1, false, S(u"#"), h), u"");
    // Buffer forms report 0-based positions.
    const QString eqText = QStringLiteral("=");
    // The 9 is the length of "key=value" and the 1 after the delimiter is its length; the
    // positions are one lower than in the text forms above.
    EXPECT_EQ(yString::LeftString(kv.constData(), 9, 1, false, eqText.constData(), 1, t), u"key");
    EXPECT_EQ(t, 3);
    EXPECT_EQ(yString::RightString(kv.constData(), 9, 1, false, eqText.constData(), 1, h), u"value");
    EXPECT_EQ(h, 4);
    // Character sets: excluded on the left, included on the right.
    const TyArrayOfChar eq{QChar(u'=')};
    EXPECT_EQ(yString::LeftString(kv, 1, false, eq, t), u"key");
    EXPECT_EQ(yString::RightString(kv, 1, false, eq, h), u"=value");
    EXPECT_EQ(h, 4);
}

TEST(StringCut, MiddStringByOrders) {
    int32_t h = 0, t = 0;
    const QString open = QStringLiteral("("), close = QStringLiteral(")");
    // The "(" is at 2 and the ")" at 4, so the result runs from h = 3 up to but without t = 4.
    // Taking in both delimiters widens this to 2 and 5, as the next call shows.
    EXPECT_EQ(yString::MiddString(S(u"a(b)c"), 1, false, open, 1, false, close, h, t), u"b");
    EXPECT_EQ(h, 3);
    EXPECT_EQ(t, 4);
    EXPECT_EQ(yString::MiddString(S(u"a(b)c"), 1, true, open, 1, true, close, h, t), u"(b)");
    EXPECT_EQ(h, 2);
    EXPECT_EQ(t, 5);
    // The second delimiter counted from the right over the whole range.
    EXPECT_EQ(yString::MiddString(S(u"a(b)c)"), 1, false, open, -1, false, close, h, t), u"b)c");
    // Both from the right: the first delimiter is searched before the second.
    EXPECT_EQ(yString::MiddString(S(u"x(a)(b)y"), -1, false, open, -1, false, close, h, t), u"b");
    // The second "(" from the right is at 2 and the last ")" at 7, so everything from 3 to 6 is
    // returned, inner brackets included.
    EXPECT_EQ(yString::MiddString(S(u"x(a)(b)y"), -2, false, open, -1, false, close, h, t), u"a)(b");
    // First from the right, second from the left: empty, nothing searched.
    EXPECT_EQ(yString::MiddString(S(u"a(b)c"), -1, false, open, 1, false, close, h, t), u"");
    // A missing delimiter gives the empty text.
    EXPECT_EQ(yString::MiddString(S(u"a(b"), 1, false, open, 1, false, close, h, t), u"");
    EXPECT_EQ(yString::MiddString(S(u"ab)"), 1, false, open, 1, false, close, h, t), u"");
    // Head and Tail bound both searches.
    EXPECT_EQ(yString::MiddString(S(u"(a)(b)"), 3, 1, false, open, 1, false, close, h, t), u"b");
    // The 6 is the tail; the first pair closes at 3, well before it, and so is found.
    EXPECT_EQ(yString::MiddString(S(u"(a)(b)"), 1, false, open, 1, false, close, 6, h, t), u"a");
    // From 3 on the first "(" is at 4, but its ")" sits at 6, which the tail shuts out, so the
    // second delimiter is not found.
    EXPECT_EQ(yString::MiddString(S(u"(a)(b)"), 3, 1, false, open, 1, false, close, 6, h, t), u"");
    // Character sets: the first delimiter included, the second excluded.
    const TyArrayOfChar o{QChar(u'(')}, c{QChar(u')')};
    EXPECT_EQ(yString::MiddString(S(u"a(b)c"), 1, false, o, 1, false, c, h, t), u"(b");
    EXPECT_EQ(h, 2);
    EXPECT_EQ(t, 4);
    // The last "(" is at 5 and the last ")" at 7, which gives the characters 5 and 6.
    EXPECT_EQ(yString::MiddString(S(u"x(a)(b)y"), -1, false, o, -1, false, c, h, t), u"(b");
    // The boxed text passes delimiter objects on as their text.
    const Ref<IyString> text = CyString::Create(S(u"a(b)c"));
    EXPECT_EQ(text->MiddString(1, false, CyString::Create(open), 1, false, CyString::Create(close))->getValue(), u"b");
    // The first 1 is the head and the 6 the tail, one behind the five characters, so this searches
    // the whole text.
    EXPECT_EQ(text->MiddString(1, 1, true, open, 1, true, close, 6)->getValue(), u"(b)");
}

// --- whitespace and lists --------------------------------------------------------------------

TEST(StringWhitespace, TrimAndNormalize) {
    EXPECT_EQ(yString::Trim(S(u"\t x\r\n")), u"x");
    EXPECT_EQ(yString::Trim(S(u" \t\r\n")), u"");
    EXPECT_EQ(yString::Trim(S(u"a b")), u"a b");
    EXPECT_EQ(yString::Trim(S(u"\u00A0x\u00A0")), u"\u00A0x\u00A0"); // only the four XML blanks
    EXPECT_EQ(yString::Normalize(S(u" a\t\tb\n")), u"a b");
    // The text ends at its first U+0000 here, so "b" is dropped; Replace, by contrast, works on
    // the full length.
    EXPECT_EQ(yString::Normalize(Z(u"a\0b")), u"a");
    EXPECT_EQ(yString::Normalize(S(u"  ")), u"");
    // No character speaks against it, so the empty text counts as whitespace.
    EXPECT_TRUE(yString::IsWhitespace(QString()));
    EXPECT_TRUE(yString::IsWhitespace(S(u" \r\n\t")));
    EXPECT_FALSE(yString::IsWhitespace(S(u" x")));
}

TEST(StringLists, SplitAndCombine) {
    using A = TyArrayOfString;
    const QString semi = QStringLiteral(";");
    // Split expects a delimiter behind each part, so a last part without one is dropped: "a;b;c"
    // loses "c", and "a;b;c;" keeps it. Split2 treats the delimiter as standing between parts and
    // so keeps whatever follows the last one, even if it is empty.
    EXPECT_EQ(yString::Split(S(u"a;b;c"), semi), (A{S(u"a"), S(u"b")}));
    EXPECT_EQ(yString::Split(S(u"a;b;c;"), semi), (A{S(u"a"), S(u"b"), S(u"c")}));
    EXPECT_EQ(yString::Split2(S(u"a;b;c"), semi), (A{S(u"a"), S(u"b"), S(u"c")}));
    EXPECT_EQ(yString::Split2(S(u"a;b;"), semi), (A{S(u"a"), S(u"b"), S(u"")}));
    // The empty text gives one empty part, not an empty array.
    EXPECT_EQ(yString::Split2(QString(), semi), (A{S(u"")}));
    EXPECT_EQ(yString::Split2(S(u"a::b"), S(u"::")), (A{S(u"a"), S(u"b")}));
    EXPECT_EQ(yString::Split2(S(u"ab"), QString()), (A{S(u"ab")})); // outside the contract, but finite

    const A ab{S(u"a"), S(u"b")};
    // Combine writes the delimiter behind each entry, which is the form Split reads back; Combine2
    // writes it between entries, as Split2 expects.
    EXPECT_EQ(yString::Combine(ab, semi), u"a;b;");
    EXPECT_EQ(yString::Combine2(ab, semi), u"a;b");
    EXPECT_EQ(yString::CombineReverse(ab, semi), u"b;a;");
    EXPECT_EQ(yString::Combine2Reverse(ab, semi), u"b;a");
    // An empty array and an array holding one empty text both suit the result "", so Split2 does
    // not bring the empty array back.
    EXPECT_EQ(yString::Combine2(A{}, semi), u"");
    EXPECT_EQ(yString::Combine(A{}, semi), u"");
    EXPECT_EQ(yString::Combine(ab, 1, semi), u"a;");
    // The count selects entries from the front before the order is turned round, so 1 leaves "a"
    // and not "b".
    EXPECT_EQ(yString::Combine2Reverse(ab, 1, semi), u"a");
    // A count beyond the array is cut down to its two entries.
    EXPECT_EQ(yString::Combine2(ab, 9, semi), u"a;b");
}

// --- conversions --------------------------------------------------------------------------

TEST(StringConversions, Booleans) {
    EXPECT_TRUE(yString::ToBoolean(S(u"true")));
    // Text that is not exactly "true" is false and raises no error, so a mistyped value goes
    // unnoticed.
    for (const char16_t *t : {u"TRUE", u"True", u"1", u" true", u""})
        EXPECT_FALSE(yString::ToBoolean(S(t))) << QString::fromUtf16(t).toStdString();
    EXPECT_EQ(yBoolean::ToStr(true), u"true");
    EXPECT_EQ(yBoolean::ToStr(false), u"false");
    EXPECT_EQ(yBoolean::CompareTo(true, false), 1);
}

TEST(StringConversions, IntegerParsing) {
    struct Case {
        const char16_t *Text;
        int32_t Value;
    };
    // Blanks may stand in front but not behind. Hexadecimal digits fill the 32-bit pattern
    // directly, so "$80000000" sets just the sign bit and gives INT_MIN, and "$FFFFFFFF" gives -1,
    // while the decimal 2147483648 is rejected below.
    const Case good[] = {{u"  -12", -12},
                         {u"+7", 7},
                         {u"0x1A", 26},
                         {u"x1f", 31},
                         {u"0X1F", 31},
                         {u"$1F", 31},
                         {u"-$1", -1},
                         {u"$80000000", INT_MIN},
                         {u"$FFFFFFFF", -1},
                         {u"2147483647", INT_MAX},
                         {u"-2147483648", INT_MIN},
                         {u"007", 7}};
    for (const auto &c : good)
        EXPECT_EQ(yString::ToInteger(S(c.Text)), c.Value) << QString::fromUtf16(c.Text).toStdString();
    // "$100000000" needs 33 bits, a prefix or sign without digits is no number, and U+FF11 is a
    // digit one in Unicode but not an ASCII digit.
    for (const char16_t *bad : {u"12 ", u"2147483648", u"-2147483649", u"$100000000", u"12a", u"", u" ", u"$", u"0x",
                                u"-", u"1 2", u"--1", u"1.0", u"\uFF11"}) {
        try {
            yString::ToInteger(S(bad));
            ADD_FAILURE() << "accepted " << QString::fromUtf16(bad).toStdString();
        } catch (const EConvertError &e) {
            // The message quotes the text unchanged, blanks included.
            EXPECT_EQ(e.getMessage(), QLatin1Char('\'') + S(bad) + QLatin1String("' is not a valid integer value"));
        }
    }
    EXPECT_EQ(yString::ToInt64(S(u"9223372036854775807")), INT64_MAX);
    EXPECT_EQ(yString::ToInt64(S(u"-9223372036854775808")), INT64_MIN);
    // Sixteen F digits fill the 64 bits and read as -1; the seventeen digits of the hexadecimal
    // case below no longer fit.
    EXPECT_EQ(yString::ToInt64(S(u"$FFFFFFFFFFFFFFFF")), -1);
    EXPECT_THROW(yString::ToInt64(S(u"9223372036854775808")), EConvertError);
    EXPECT_THROW(yString::ToInt64(S(u"$10000000000000000")), EConvertError);
    EXPECT_EQ(yString::ToNativeUInt(S(u"18446744073709551615")), UINT64_MAX);
    // A minus sign is accepted as long as the value is zero, whereas "-1" throws.
    EXPECT_EQ(yString::ToNativeUInt(S(u"-0")), 0u);
    EXPECT_THROW(yString::ToNativeUInt(S(u"18446744073709551616")), EConvertError);
    EXPECT_THROW(yString::ToNativeUInt(S(u"-1")), EConvertError);
    const QString buffer = QStringLiteral("12345");
    // The length limits the parse to "123"; the digits behind it are not looked at.
    EXPECT_EQ(yString::ToInteger(buffer.constData(), 3), 123);
}

TEST(StringConversions, NumberHelpers) {
    EXPECT_EQ(yNativeUInt::ToStr(UINT64_MAX), u"18446744073709551615");
    EXPECT_EQ(yInteger::ToStr(INT_MIN), u"-2147483648");
    EXPECT_EQ(yInt64::ToStr(INT64_MIN), u"-9223372036854775808");
    // The result is the smallest power of two that is not below the count, and at least 1: 5 gives
    // 8, 1024 stays, 1025 gives 2048, and -3 gives 1.
    const std::pair<int32_t, int32_t> capacities[] = {{0, 1}, {1, 1}, {5, 8}, {1024, 1024}, {1025, 2048}, {-3, 1}};
    for (const auto &[count, capacity] : capacities)
        EXPECT_EQ(yInteger::Capacity(count), capacity) << count;
    EXPECT_EQ(yInt64::Capacity(Int64(1) << 40), Int64(1) << 40);
    // The next power, 2 to the 31st, does not fit into int32_t, so the growth has to stop at 2 to
    // the 30th.
    EXPECT_EQ(yInteger::Capacity(INT_MAX), 1 << 30); // outside the contract, but it ends
    EXPECT_EQ(yInteger::Interval(15, 0, 10), 10);
    EXPECT_EQ(yInteger::Interval(-3, 0, 10), 0);
    // With the bounds the wrong way round, both this call and the next give the last argument,
    // here 0, whatever the value.
    EXPECT_EQ(yInteger::Interval(-3, 10, 0), 0);
    EXPECT_EQ(yInteger::Interval(15, 10, 0), 0);
    // This comparison returns the 64-bit difference, here -4294967295, and not -1, so callers
    // should test its sign. The cast comes first because the subtraction would overflow in 32
    // bits.
    EXPECT_EQ(yInteger::CompareTo(INT_MIN, INT_MAX), Int64(INT_MIN) - INT_MAX);
    // The sign is extended to 64 bits, so -1 sets all of them.
    EXPECT_EQ(yInteger::ToNativeUInt(-1), UINT64_MAX);
    // Only the low 16 bits remain: 0x12345 becomes 0x2345.
    EXPECT_EQ(yInteger::ToChar(0x12345).unicode(), 0x2345);
    EXPECT_EQ(yNativeUInt::CompareTo(UINT64_MAX, 1), 1);
    // Keeps the low 32 bits, which are all set and so read as -1.
    EXPECT_EQ(yNativeUInt::ToInteger(UINT64_MAX), -1);
    EXPECT_EQ(yChar::CompareTo(QChar(u'a'), QChar(u'b')), -1);
    EXPECT_EQ(yChar::ToInteger(QChar(u'\uFFFF')), 65535);
}

TEST(StringConversionsDeathTest, MeaninglessConversionsAreFatal) {
    // Even a text of one character is refused; yString::FirstChar is the call that reads a
    // character from a text.
    EXPECT_EXIT(yString::ToChar(S(u"a")), testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
    EXPECT_EXIT(yChar::ToStr(QChar(u'a')), testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
    EXPECT_EXIT(yInteger::ToBoolean(1), testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
    EXPECT_EXIT(yBoolean::ToChar(true), testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
}

// --- case mapping -------------------------------------------------------------------------

TEST(StringCase, InvariantMappingKeepsLength) {
    EXPECT_EQ(yChar::ToUpper(QChar(u'\u00E9')), QChar(u'\u00C9'));
    EXPECT_EQ(yChar::ToLower(QChar(u'\u00C9')), QChar(u'\u00E9'));
    EXPECT_EQ(yString::ToUpper(S(u"abc\u00E9z")), u"ABC\u00C9Z");
    EXPECT_EQ(yString::ToLower(S(u"\u00C0B")), u"\u00E0b");
    EXPECT_EQ(yString::ToUpper(S(u"stra\u00DFe")), u"STRA\u00DFE"); // no SS: the length stays
    EXPECT_EQ(yString::ToLower(S(u"I\u0130")), u"ii");              // no Turkish rule, no combining dot
    EXPECT_EQ(yString::ToUpper(S(u"\U00010428x")), u"\U00010400X"); // a surrogate pair maps as one
    EXPECT_EQ(yChar::ToUpper(QChar(u'\xD801')), QChar(u'\xD801'));  // a lone surrogate stays
    EXPECT_EQ(yString::FirstCharToUpper(S(u"abc")), u"Abc");
    EXPECT_EQ(yString::FirstCharToLower(S(u"ABC")), u"aBC");
    // The empty text has no first character to map and comes back empty.
    EXPECT_EQ(yString::FirstCharToUpper(QString()), u"");
    EXPECT_EQ(CyChar::Create(QChar(u'\u00E9'))->ToUpper()->getValue(), QChar(u'\u00C9'));
}

// --- simple operations and replacement -----------------------------------------------------

TEST(StringSimple, PrefixesCountsAndFill) {
    EXPECT_TRUE(yString::StartsWith(S(u"abc"), QString()));
    EXPECT_TRUE(yString::StartsWith(S(u"abc"), S(u"ab")));
    EXPECT_FALSE(yString::StartsWith(S(u"ab"), S(u"abc")));
    EXPECT_TRUE(yString::EndsWith(S(u"abc"), S(u"bc")));
    EXPECT_FALSE(yString::EndsWith(S(u"abc"), S(u"ab")));
    EXPECT_TRUE(yString::EndsWith(S(u"abc"), QString()));
    EXPECT_EQ(yString::Count(S(u"banana"), QChar(u'a')), 3);
    // The number limits the count to the first characters: "ban" holds one 'a'. A limit beyond the
    // end, as in the next call, covers the whole text.
    EXPECT_EQ(yString::Count(S(u"banana"), 3, QChar(u'a')), 1);
    EXPECT_EQ(yString::Count(S(u"banana"), 99, QChar(u'a')), 3);
    EXPECT_EQ(yString::Fill(S(u"ab"), 3), u"ababab");
    // A negative count gives the empty text and not an error.
    EXPECT_EQ(yString::Fill(S(u"ab"), -1), u"");
    EXPECT_TRUE(yString::IS_LITERAL(S(u"ab"), S(u"ab")));
    EXPECT_FALSE(yString::IS_LITERAL(S(u"ab"), S(u"aB")));
    // The length 1 makes the buffer read as "a", which differs from "ab". The temporary text lives
    // until the call is done, so its pointer stays valid that long.
    EXPECT_FALSE(yString::IS_LITERAL(S(u"ab").constData(), 1, S(u"ab")));
    EXPECT_EQ(yString::FirstChar(S(u"xy")), QChar(u'x'));
    EXPECT_EQ(yString::LastChar(S(u"xy")), QChar(u'y'));
    // An empty text has no last character; U+0000 is returned in its place.
    EXPECT_EQ(yString::LastChar(QString()).unicode(), 0);
    EXPECT_EQ(yString::CompareTo(S(u"ab"), S(u"abc")), -1);
    EXPECT_EQ(yString::CompareTo(S(u"b"), S(u"abc")), 1);
    EXPECT_TRUE(yString::IsSameAs(S(u"x"), S(u"x")));
}

TEST(StringReplace, Table) {
    struct Case {
        const char16_t *V, *Old, *New;
        bool CaseSensitive;
        const char16_t *Expected;
    };
    // The scan goes from left to right and resumes behind the match: in "aaa" the first "aa"
    // becomes "b" and the single "a" left over stays, giving "ba". An empty Old leaves the text as
    // it is. Ignoring case covers letters outside ASCII too, such as the capital and small alpha
    // in the last row.
    const Case cases[] = {
        {u"AaA", u"a", u"b", true, u"AbA"},
        {u"AaA", u"a", u"b", false, u"bbb"},
        {u"aaaa", u"aa", u"a", true, u"aa"}, // replacements are not searched again
        {u"aaa", u"aa", u"b", true, u"ba"},  // no overlapping occurrences
        {u"abc", u"", u"x", true, u"abc"},
        {u"abc", u"", u"x", false, u"abc"},
        {u"", u"a", u"x", true, u""},
        {u"abc", u"abc", u"", true, u""},
        {u"a.b.c", u".", u"::", false, u"a::b::c"}, // no pattern characters
        {u"x$1y", u"x", u"$0\\1", true, u"$0\\1$1y"},
        {u"\u00C9t\u00E9", u"\u00E9", u"e", false, u"ete"},
        {u"\u0391\u03B1", u"\u03B1", u"a", false, u"aa"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(yString::Replace(S(c.V), S(c.Old), S(c.New), c.CaseSensitive), S(c.Expected))
            << QString::fromUtf16(c.V).toStdString() << " " << c.CaseSensitive;
        // Named copies own the buffers whose pointers go into the second call; the lengths are
        // passed along, so no terminator has to be found.
        const QString v = S(c.V), o = S(c.Old), n = S(c.New);
        EXPECT_EQ(yString::Replace(v.constData(), int32_t(v.size()), o.constData(), int32_t(o.size()), n.constData(),
                                   int32_t(n.size()), c.CaseSensitive),
                  S(c.Expected));
    }
    // A text holding U+0000 is replaced whole.
    EXPECT_EQ(yString::Replace(Z(u"a\0b\0"), Z(u"\0"), S(u"-"), true), u"a-b-");
    // The array forms work on the result of the previous pass.
    EXPECT_EQ(yString::Replace(S(u"abc"), TyArrayOfString{S(u"a"), S(u"bb")}, S(u"b"), true), u"bc");
    const Ref<IyString> boxed = CyString::Create(S(u"Abc"));
    EXPECT_EQ(boxed->Replace(S(u"a"), S(u"x"))->getValue(), u"Abc"); // boxed replace is case-sensitive
    // The passes run in array order: "A" turns "Abc" into "-bc", then "c" turns that into "-b-".
    EXPECT_EQ(boxed->Replace(TyArrayOfString{S(u"A"), S(u"c")}, CyString::Create(S(u"-")))->getValue(), u"-b-");
}

// --- raw primitives --------------------------------------------------------------------------

TEST(StringRaw, BuffersAndBytes) {
    const QString src = QStringLiteral("abcdef");
    QString s = QStringLiteral("old");
    // The start counts from 0 and the 10 is a length, cut down to the four characters left from
    // index 2.
    CopyFromBuffer(s, src.constData(), 6, 2, 10);
    EXPECT_EQ(s, u"cdef");
    // A length below zero, like a start behind the end in the next call, empties the target
    // instead of leaving its old text.
    CopyFromBuffer(s, src.constData(), 6, 2, -1);
    EXPECT_EQ(s, u"");
    CopyFromBuffer(s, src.constData(), 6, 9, 2);
    EXPECT_EQ(s, u"");
    // Unlike CopyFromBuffer, the start counts from 1 here, so 2 begins at "b".
    CopyFromString(s, src, 2, 3);
    EXPECT_EQ(s, u"bcd");
    // Joins the first two characters with the two from index 4.
    SetStringFromBuffers(s, src.constData(), 2, src.constData() + 4, 2);
    EXPECT_EQ(s, u"abef");
    QByteArray ansi;
    SetAnsiStringFromBuffer(ansi, "xyz", 2);
    EXPECT_EQ(ansi, QByteArray("xy"));

    // An array of its own, because the calls below write into it and a string literal must not be
    // changed.
    char bytes[] = "abcdef";
    // The four bytes "abcd" move up by two within one buffer. A plain forward copy would overwrite
    // "c" and "d" before reading them and give "ababab".
    MoveBytes(bytes, bytes + 2, 4); // overlapping, source first
    EXPECT_STREQ(bytes, "ababcd");
    EXPECT_TRUE(SameBytes("abc", "abd", 2));
    EXPECT_FALSE(SameBytes("abc", "abd", 3));
    // The count comes before the value, the other way round from memset.
    FillBytes(bytes, 3, 'z');
    EXPECT_STREQ(bytes, "zzzbcd");
    int32_t ints[4] = {1, 2, 1, 3};
    ReplaceIntegers(ints, 4, 1, 9);
    // Copied into vectors because comparing the arrays themselves would compare addresses.
    EXPECT_EQ((std::vector<int32_t>(ints, ints + 4)), (std::vector<int32_t>{9, 2, 9, 3}));
    // The 3 counts integers, not bytes, so the fourth element keeps its value.
    FillIntegers2(ints, 3, -1);
    EXPECT_EQ((std::vector<int32_t>(ints, ints + 4)), (std::vector<int32_t>{-1, -1, -1, 3}));
    EXPECT_EQ(MakeRect(1, 2, 3, 4).Bottom, 4);
    EXPECT_EQ(MakePoint(5, 6).Y, 6);
}

TEST(StringRawDeathTest, TooLongTextStopsTheProcess) {
    const QChar c(u'x');
    QString s;
    // The pointer leads to a single character, so the length has to be refused before any of the
    // text is read.
    EXPECT_EXIT(SetStringFromBuffer(s, &c, MAX_STRING_LENGTH + 1), testing::ExitedWithCode(cFatalStopExitCode),
                "Out of Memory");
    // Two characters repeated 600000000 times would make 1200000000; the call has to stop the
    // process and not return a shortened text.
    EXPECT_EXIT(yString::Fill(QStringLiteral("ab"), 600000000), testing::ExitedWithCode(cFatalStopExitCode),
                "Out of Memory");
    // The width 2000000000 still fits into a 32-bit integer, so parsing it succeeds and it is the
    // padded text that is too long.
    EXPECT_EXIT(yString::Format(QStringLiteral("%2000000000d"), {1}), testing::ExitedWithCode(cFatalStopExitCode),
                "Out of Memory");
}
