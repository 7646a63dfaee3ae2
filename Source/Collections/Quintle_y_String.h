/*
 * Declares static helpers for booleans, characters, integers and text, plus a box that carries one
 * fixed text as an object. The primitive helpers answer the same few questions, comparing,
 * choosing and converting, under shared method names. In yString the searches deliver positions
 * and the cuts take them, so one result can feed the next call as long as both are string forms or
 * both are buffer forms. The boxed class repeats the searching and cutting as virtual methods that
 * return boxes, which lets calls be chained. This header and Quintle_y.h include each other, so
 * names used but not declared here, such as Int64, Ref and IyObject, must already be known when
 * that header reaches its include.
 */
#pragma once
// Static string and number helpers, the raw primitives and the boxed text.
// Included by Quintle_y.h.
//
// String forms take QStrings and count from 1: Head inclusive, Tail
// exclusive, the position after the end is the length plus 1, 0 means "not
// found". Buffer forms take a pointer and a count and count from 0: the
// position after the end is the count, -1 means "not found".

#include "Collections/Quintle_y.h"

#include <vector>

using TyArrayOfChar = std::vector<QChar>;
using TyArrayOfInt64 = std::vector<Int64>;

// A plain pair of signed 32-bit coordinates. The member initialisers make a default-constructed
// point (0, 0) instead of leaving it indeterminate.
struct TyPoint {
    int32_t X = 0;
    int32_t Y = 0;
};

// Holds four edges, not a position with a size. Nothing here forces Left <= Right or Top <=
// Bottom, so code that derives a width or height must allow for crossed edges.
struct TyRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

// ---------------------------------------------------------------------------

struct yBoolean {
    // A holder of static members that is used without an instance, like the other helper structs
    // below. The constants and methods repeat the same names from struct to struct, so a change of
    // one signature can affect code that is written against that common shape.
    yBoolean() = delete;
    static constexpr bool DEFAULT = false;
    static constexpr bool FALSE_VALUE = false;
    static constexpr bool TRUE_VALUE = true;

    // false sorts before true: CompareTo(true, false) is 1 - 0 = 1, and the reverse gives -1. The
    // casts come first, so the subtraction is done on Int64.
    static Int64 CompareTo(bool V1, bool V2) { return Int64(V1) - Int64(V2); }
    static bool IsSameAs(bool V1, bool V2) { return V1 == V2; }
    // A function call evaluates both V1 and V2 whatever Test says. Unlike the ?: operator, it
    // cannot guard an expression that is only valid on one side of the test.
    static bool IFF(bool Test, bool V1, bool V2) { return Test ? V1 : V2; }
    static bool ToBoolean(bool V) { return V; }
    static int32_t ToInteger(bool V) { return V ? 1 : 0; }
    static Int64 ToInt64(bool V) { return V ? 1 : 0; }
    static UInt64 ToNativeUInt(bool V) { return V ? 1 : 0; }
    // A bool has no character form. The attribute tells the compiler that control does not come
    // back, so statements after such a call are not reached, and a body that returned would be
    // undefined behaviour.
    [[noreturn]] static QChar ToChar(bool V);
    static QString ToStr(bool V);
};

struct yChar {
    yChar() = delete;
    // A character has no default and no true or false value. Where the numeric helpers have
    // constants, these three are functions that do not return, so code that mentions DEFAULT
    // without calling it does not fit yChar.
    [[noreturn]] static QChar DEFAULT();
    [[noreturn]] static QChar FALSE_VALUE();
    [[noreturn]] static QChar TRUE_VALUE();

    // Compares code units, not alphabetical order: 'a' against 'B' is 97 - 66 = 31, so the
    // lower-case letter sorts after the capital. Both units are widened first, which keeps the
    // difference exact within -65535 to 65535.
    static Int64 CompareTo(QChar V1, QChar V2) { return Int64(V1.unicode()) - Int64(V2.unicode()); }
    static bool IsSameAs(QChar V1, QChar V2) { return V1 == V2; }
    static QChar IFF(bool Test, QChar V1, QChar V2) { return Test ? V1 : V2; }
    // The invariant simple mapping of the one code unit (a surrogate stays).
    static QChar ToLower(QChar V);
    static QChar ToUpper(QChar V);
    // Accepts exactly space, tab, line feed and carriage return. Other Unicode blanks, such as the
    // no-break space U+00A0, give false, so this is narrower than QChar::isSpace and the two must
    // not be swapped.
    static bool IsWhitespace(QChar V) {
        const char16_t c = V.unicode();
        return c == 0x20 || c == 0x09 || c == 0x0A || c == 0x0D;
    }
    static QChar ToChar(QChar V) { return V; }
    // Gives the number of the code unit, not the value of a digit: '7' becomes 55. The unit is
    // unsigned, so the result lies in 0 to 65535 and is never negative.
    static int32_t ToInteger(QChar V) { return V.unicode(); }
    static Int64 ToInt64(QChar V) { return V.unicode(); }
    static UInt64 ToNativeUInt(QChar V) { return V.unicode(); }
    [[noreturn]] static bool ToBoolean(QChar V);
    [[noreturn]] static QString ToStr(QChar V);
};

struct yInteger {
    yInteger() = delete;
    // The default differs from FALSE_VALUE, so a value that was left at its default (-1) can be
    // told from one that was set to false (0).
    static constexpr int32_t DEFAULT = -1;
    static constexpr int32_t FALSE_VALUE = 0;
    static constexpr int32_t TRUE_VALUE = 1;

    // The Int64 parameters widen 32-bit arguments before the subtraction. The lowest against the
    // highest int32_t gives -4294967295, which would not fit in 32 bits. Only the sign carries the
    // order, and the result must not be narrowed to int32_t, because that can change the sign.
    static Int64 CompareTo(Int64 V1, Int64 V2) { return V1 - V2; }
    static bool IsSameAs(int32_t V1, int32_t V2) { return V1 == V2; }
    // The smallest power of two that holds Count, at least 1 (at most 2^30).
    static int32_t Capacity(int32_t Count);
    // V raised to V1, then lowered to V2: V2 wins when the bounds cross.
    static int32_t Interval(int32_t V, int32_t V1, int32_t V2) {
        // The lower bound is applied first and the second test sees the raised value. With V = 5,
        // V1 = 10 and V2 = 3, V becomes 10 and then 3. Swapping the two tests would return 10
        // here, so the order matters whenever V1 > V2.
        if (V < V1)
            V = V1;
        if (V > V2)
            V = V2;
        return V;
    }
    static int32_t Max(int32_t V1, int32_t V2) { return V1 > V2 ? V1 : V2; }
    static int32_t Min(int32_t V1, int32_t V2) { return V1 < V2 ? V1 : V2; }
    static int32_t Sign(int32_t V) { return V < 0 ? -1 : V > 0 ? 1 : 0; }
    static int32_t IFF(bool Test, int32_t V1, int32_t V2) { return Test ? V1 : V2; }
    // Keeps the low 16 bits: 65601 is 0x10041 and gives 0x41, the letter 'A', while -1 gives
    // U+FFFF. A code point above U+FFFF is therefore cut, not turned into a surrogate pair.
    static QChar ToChar(int32_t V) { return QChar(char16_t(V & 0xFFFF)); }
    static int32_t ToInteger(int32_t V) { return V; }
    static Int64 ToInt64(int32_t V) { return V; }
    // Going through Int64 extends the sign: -1 becomes 0xFFFFFFFFFFFFFFFF, not 0x00000000FFFFFFFF.
    // yNativeUInt::ToInteger takes the low half again, so a negative number survives the round
    // trip.
    static UInt64 ToNativeUInt(int32_t V) { return UInt64(Int64(V)); }
    static QString ToStr(int32_t V);
    [[noreturn]] static bool ToBoolean(int32_t V);
};

struct yInt64 {
    yInt64() = delete;
    static constexpr Int64 DEFAULT = -1;
    static constexpr Int64 FALSE_VALUE = 0;
    static constexpr Int64 TRUE_VALUE = 1;

    // The difference wraps when it does not fit in 64 bits.
    static Int64 CompareTo(Int64 V1, Int64 V2) { return Int64(UInt64(V1) - UInt64(V2)); }
    // Compares the values themselves, so it does not depend on the wrapping difference that
    // CompareTo returns.
    static bool IsSameAs(Int64 V1, Int64 V2) { return V1 == V2; }
    // The smallest power of two that holds Count, at least 1 (at most 2^62).
    static Int64 Capacity(Int64 Count);
    static Int64 Interval(Int64 V, Int64 V1, Int64 V2) {
        // Same order as in yInteger::Interval: raise to V1, then lower to V2. The result is
        // therefore never above V2, even when V1 > V2.
        if (V < V1)
            V = V1;
        if (V > V2)
            V = V2;
        return V;
    }
    static Int64 Max(Int64 V1, Int64 V2) { return V1 > V2 ? V1 : V2; }
    static Int64 Min(Int64 V1, Int64 V2) { return V1 < V2 ? V1 : V2; }
    // Narrows the answer to int32_t without loss, since it is -1, 0 or 1. That makes it a way to
    // get a 32-bit sign from an Int64, where a plain cast could drop the upper bits that decide
    // it.
    static int32_t Sign(Int64 V) { return V < 0 ? -1 : V > 0 ? 1 : 0; }
    static Int64 IFF(bool Test, Int64 V1, Int64 V2) { return Test ? V1 : V2; }
    static Int64 ToInt64(Int64 V) { return V; }
    static QString ToStr(Int64 V);
    [[noreturn]] static bool ToBoolean(Int64 V);
    [[noreturn]] static QChar ToChar(Int64 V);
};

struct yNativeUInt {
    yNativeUInt() = delete;
    // Uses two comparisons instead of a difference, because an unsigned difference loses its sign:
    // 0 minus the highest UInt64 wraps to 1 and would rank 0 as the larger one. The result is just
    // -1, 0 or 1, unlike the differences returned by the signed helpers.
    static Int64 CompareTo(UInt64 V1, UInt64 V2) { return V1 < V2 ? -1 : V1 > V2 ? 1 : 0; }
    static bool IsSameAs(UInt64 V1, UInt64 V2) { return V1 == V2; }
    static UInt64 IFF(bool Test, UInt64 V1, UInt64 V2) { return Test ? V1 : V2; }
    static QChar ToChar(UInt64 V) { return QChar(char16_t(V & 0xFFFF)); }
    // Drops the upper 32 bits and reads the rest as signed: 0xFFFFFFFF gives -1 and 0x100000000
    // gives 0. Different inputs can therefore share a result, so it must not stand in for an
    // identity or a range check.
    static int32_t ToInteger(UInt64 V) { return int32_t(uint32_t(V)); }
    static Int64 ToInt64(Int64 V) { return V; }
    static UInt64 ToNativeUInt(UInt64 V) { return V; }
    static QString ToStr(UInt64 V);
    [[noreturn]] static bool ToBoolean(UInt64 V);
};

// ---------------------------------------------------------------------------

struct yString {
    yString() = delete;
    // A null QString. Qt reports it as empty and treats it as equal to an empty text, so test the
    // result with isEmpty() rather than by its null state. It is a function because a QString is
    // an object built at run time, unlike the numeric constants above.
    static QString DEFAULT() { return QString(); }
    static QString FALSE_VALUE();
    static QString TRUE_VALUE();

    // --- comparisons and simple operations
    static Int64 CompareTo(const QString &V1, const QString &V2);
    // The buffer comparisons carry an explicit count for each side, so the pointers need no
    // terminating U+0000. Each count belongs to the pointer just before it and is measured in
    // QChars, not bytes.
    static Int64 CompareTo(const QChar *V1, int32_t V1Count, const QChar *V2, int32_t V2Count);
    static bool IsSameAs(const QString &V1, const QString &V2);
    static bool IsSameAs(const QChar *V1, int32_t V1Count, const QChar *V2, int32_t V2Count);
    static bool IS_LITERAL(const QString &S1, const QString &S2);
    static bool IS_LITERAL(const QChar *P, Int64 Count, const QString &S);
    static bool IS_LITERAL(const QChar *P1, Int64 Count1, const QChar *P2, Int64 Count2);
    static QString Fill(const QString &Text, int32_t Count);
    // Delphi-style directives: "%" [index ":"] ["-"] [width] ["." precision]
    // type, with the types d u x e f g n m p s and "%%". Raises EConvertError
    // for a directive that does not fit its argument or has none.
    static QString Format(const QString &FormatStr, const TyArgs &Args);
    // Both texts are built before the call whatever Test says. The one chosen is returned as a
    // QString copy, which shares its data until one of the copies is changed.
    static QString IFF(bool Test, const QString &V1, const QString &V2) { return Test ? V1 : V2; }
    static bool StartsWith(const QString &V, const QString &SubV);
    static bool StartsWith(const QChar *V, Int64 VCount, const QChar *SubV, Int64 SubVCount);
    static bool EndsWith(const QString &V, const QString &SubV);
    static bool EndsWith(const QChar *V, Int64 VCount, const QChar *SubV, Int64 SubVCount);
    // Read as texts that end at their first U+0000 (FindSubString).
    static bool Contains(const QString &V, const QString &SubV);
    static bool Contains(const QChar *V, int32_t VCount, const QChar *SubV, int32_t SubVCount);
    static bool Contains(const QString &V, const TyArrayOfString &SubV);
    static bool Contains(const QChar *V, int32_t VCount, const TyArrayOfString &SubV);
    static int32_t Count(const QString &V, QChar C);
    static int32_t Count(const QString &V, int32_t MaxLength, QChar C);
    static bool IsWhitespace(const QString &V);
    static bool IsWhitespace(const QChar *V, int32_t VCount);
    // The text must not be empty; an empty one gives U+0000.
    static QChar FirstChar(const QString &V);
    static QChar FirstChar(const QChar *V, int32_t VCount);
    static QChar LastChar(const QString &V);
    static QChar LastChar(const QChar *V, int32_t VCount);
    static QString FirstCharToLower(const QString &V);
    static QString FirstCharToLower(const QChar *V, int32_t VCount);
    static QString FirstCharToUpper(const QString &V);
    static QString FirstCharToUpper(const QChar *V, int32_t VCount);
    static QString ToLower(const QString &V);
    static QString ToLower(const QChar *V, int32_t VCount);
    static QString ToUpper(const QString &V);
    static QString ToUpper(const QChar *V, int32_t VCount);
    static QString Trim(const QString &V);
    static QString Trim(const QChar *V, int32_t VCount);
    static QString Normalize(const QString &V);
    static QString Normalize(const QChar *V, int32_t VCount);
    // Here the caller chooses whether case matters, while the Replace methods of the boxed text
    // have no such parameter. Moving a call from one to the other can therefore change which
    // occurrences match.
    static QString Replace(const QString &V, const QString &OldV, const QString &NewV, bool CaseSensitive);
    // Three pointer and count pairs follow one another: the text, the old part, the new part.
    // Their types are identical, so the compiler does not notice when the old and the new pair are
    // swapped.
    static QString Replace(const QChar *V, int32_t VCount, const QChar *OldV, int32_t OldVCount, const QChar *NewV,
                           int32_t NewVCount, bool CaseSensitive);
    static QString Replace(const QString &V, const TyArrayOfString &OldV, const QString &NewV, bool CaseSensitive);
    static QString Replace(const QChar *V, int32_t VCount, const TyArrayOfString &OldV, const QChar *NewV,
                           int32_t NewVCount, bool CaseSensitive);

    // --- searching (SubVOrder > 0 counts from the left, < 0 from the right;
    // 0 is fatal). Overlapping occurrences count; an occurrence must lie
    // wholly inside [Head, Tail).
    static int32_t IndexOf(const QString &V, int32_t Head, int32_t SubVOrder, bool SubVInclude, const QString &SubV,
                           int32_t Tail);
    // In "a,b,c" the commas stand at 2 and 4: order 1 selects the one at 2, order -1 the one at 4.
    // In "aaa" the text "aa" occurs at 1 and at 2, but with Tail = 3 only the first counts,
    // because the second also covers position 3.
    static int32_t IndexOf(const QString &V, int32_t Head, int32_t SubVOrder, bool SubVInclude, const QString &SubV);
    // This overload also takes five arguments like the one with Head but no Tail. What tells them
    // apart is the place of the bool and of the searched text. int and bool convert to each other
    // silently, so pass a real bool to keep a misplaced argument visible.
    static int32_t IndexOf(const QString &V, int32_t SubVOrder, bool SubVInclude, const QString &SubV, int32_t Tail);
    static int32_t IndexOf(const QString &V, int32_t SubVOrder, bool SubVInclude, const QString &SubV);
    // The same rules with positions from 0: in "a,b,c" the commas are at 1 and 3. A match at the
    // very start returns 0, which means "not found" in the string forms, so compare with -1 here
    // and do not test for a positive result.
    static int32_t IndexOf(const QChar *V, int32_t VCount, int32_t Head, int32_t SubVOrder, bool SubVInclude,
                           const QChar *SubV, int32_t SubVCount, int32_t Tail);
    static int32_t IndexOf(const QChar *V, int32_t VCount, int32_t Head, int32_t SubVOrder, bool SubVInclude,
                           const QChar *SubV, int32_t SubVCount);
    static int32_t IndexOf(const QChar *V, int32_t VCount, int32_t SubVOrder, bool SubVInclude, const QChar *SubV,
                           int32_t SubVCount, int32_t Tail);
    // VCount and SubVOrder are neighbours of the same type. Leaving out VCount by mistake shifts
    // the meaning of the numbers that follow, so check calls against the full parameter list.
    static int32_t IndexOf(const QChar *V, int32_t VCount, int32_t SubVOrder, bool SubVInclude, const QChar *SubV,
                           int32_t SubVCount);
    // Character sets: the position of the SubVOrder-th character found in
    // SubVs. SubVInclude has no effect here.
    static int32_t IndexOf(const QString &V, int32_t Head, int32_t SubVOrder, bool SubVInclude,
                           const TyArrayOfChar &SubVs, int32_t Tail);
    // Any member of the set counts as a hit, and hits of different members share one count: in
    // "a;b,c" with ';' and ',' in the set, order 2 selects the comma at 4. The members are single
    // code units, so a character made of a surrogate pair cannot be one member.
    static int32_t IndexOf(const QString &V, int32_t Head, int32_t SubVOrder, bool SubVInclude,
                           const TyArrayOfChar &SubVs);
    static int32_t IndexOf(const QString &V, int32_t SubVOrder, bool SubVInclude, const TyArrayOfChar &SubVs,
                           int32_t Tail);
    static int32_t IndexOf(const QString &V, int32_t SubVOrder, bool SubVInclude, const TyArrayOfChar &SubVs);
    static int32_t IndexOf(const QChar *V, int32_t VCount, int32_t Head, int32_t SubVOrder, bool SubVInclude,
                           const TyArrayOfChar &SubVs, int32_t Tail);
    static int32_t IndexOf(const QChar *V, int32_t VCount, int32_t Head, int32_t SubVOrder, bool SubVInclude,
                           const TyArrayOfChar &SubVs);
    static int32_t IndexOf(const QChar *V, int32_t VCount, int32_t SubVOrder, bool SubVInclude,
                           const TyArrayOfChar &SubVs, int32_t Tail);
    static int32_t IndexOf(const QChar *V, int32_t VCount, int32_t SubVOrder, bool SubVInclude,
                           const TyArrayOfChar &SubVs);

    // --- cutting (ranges are clamped to the text)
    static QString LeftString(const QString &V, int32_t Tail);
    // Tail is exclusive in both forms but the base differs: with Tail = 4, "abcdef" gives "abc" in
    // the string form (positions 1 to 3) and "abcd" in this one (positions 0 to 3).
    static QString LeftString(const QChar *V, int32_t VCount, int32_t Tail);
    // Takes two positions, not a start and a length: "abcdef" with Head 2 and Tail 4 gives "bc",
    // Tail - Head characters. Since Tail is exclusive, the Tail of one piece is the Head of the
    // next, without gap or overlap.
    static QString MiddString(const QString &V, int32_t Head, int32_t Tail);
    static QString MiddString(const QChar *V, int32_t VCount, int32_t Head, int32_t Tail);
    // Head is the start of the result, not the number of characters wanted: "abcdef" with Head 4
    // gives "def". LeftString and RightString called with the same in-range position split the
    // text into two parts that join up to the whole.
    static QString RightString(const QString &V, int32_t Head);
    static QString RightString(const QChar *V, int32_t VCount, int32_t Head);

    // Text before the occurrence (with SubVInclude up to and including it);
    // T receives the position found.
    static QString LeftString(const QString &V, int32_t SubVOrder, bool SubVInclude, const QString &SubV, int32_t &T);
    // T is a non-const reference, so the caller must pass an int32_t variable even when the
    // position is of no interest. In the cutting form above, the last int32_t is an input instead.
    static QString LeftString(const QString &V, int32_t SubVOrder, bool SubVInclude, const TyArrayOfChar &SubVs,
                              int32_t &T);
    // With the second comma of "a,b,c" as the occurrence, the result is "a,b", or "a,b," when
    // SubVInclude is true. T is a 0-based position here, as in the other buffer forms.
    static QString LeftString(const QChar *V, int32_t VCount, int32_t SubVOrder, bool SubVInclude, const QChar *SubV,
                              int32_t SubVCount, int32_t &T);
    static QString LeftString(const QChar *V, int32_t VCount, int32_t SubVOrder, bool SubVInclude,
                              const TyArrayOfChar &SubVs, int32_t &T);
    // Text after the occurrence (with SubVInclude from and including it);
    // H receives the start of the result.
    static QString RightString(const QString &V, int32_t SubVOrder, bool SubVInclude, const QString &SubV, int32_t &H);
    // After the first separator of "a,b,c" the result is "b,c" with H = 3. With SubVInclude it is
    // ",b,c" with H = 2. H always describes the returned text, so it moves with the flag.
    static QString RightString(const QString &V, int32_t SubVOrder, bool SubVInclude, const TyArrayOfChar &SubVs,
                               int32_t &H);
    static QString RightString(const QChar *V, int32_t VCount, int32_t SubVOrder, bool SubVInclude, const QChar *SubV,
                               int32_t SubVCount, int32_t &H);
    static QString RightString(const QChar *V, int32_t VCount, int32_t SubVOrder, bool SubVInclude,
                               const TyArrayOfChar &SubVs, int32_t &H);

    // Text between a first and a second delimiter; H and T receive its start
    // and end (exclusive). A first order below 0 with a second above 0 gives
    // the empty text without searching.
    static QString MiddString(const QString &V, int32_t Head, int32_t SubV1Order, bool SubV1Include,
                              const QString &SubV1, int32_t SubV2Order, bool SubV2Include, const QString &SubV2,
                              int32_t Tail, int32_t &H, int32_t &T);
    // In "k=[v]" with "[" and "]" as first occurrences and both flags false, the result is "v"
    // with H = 4 and T = 5. With both flags true it is "[v]" with H = 3 and T = 6. H and T follow
    // the convention of the cutting form, so they can be handed on to it as Head and Tail.
    static QString MiddString(const QString &V, int32_t Head, int32_t SubV1Order, bool SubV1Include,
                              const QString &SubV1, int32_t SubV2Order, bool SubV2Include, const QString &SubV2,
                              int32_t &H, int32_t &T);
    static QString MiddString(const QString &V, int32_t SubV1Order, bool SubV1Include, const QString &SubV1,
                              int32_t SubV2Order, bool SubV2Include, const QString &SubV2, int32_t Tail, int32_t &H,
                              int32_t &T);
    // Without Head, the order of the first delimiter follows the text directly. Each delimiter
    // keeps its own order, flag and text together, so the groups have to be passed whole and in
    // this sequence.
    static QString MiddString(const QString &V, int32_t SubV1Order, bool SubV1Include, const QString &SubV1,
                              int32_t SubV2Order, bool SubV2Include, const QString &SubV2, int32_t &H, int32_t &T);
    static QString MiddString(const QString &V, int32_t Head, int32_t SubV1Order, bool SubV1Include,
                              const TyArrayOfChar &SubV1s, int32_t SubV2Order, bool SubV2Include,
                              const TyArrayOfChar &SubV2s, int32_t Tail, int32_t &H, int32_t &T);
    // Each delimiter is one code unit out of its set, so an excluded delimiter is one position
    // wide here, while a text delimiter takes up its whole length.
    static QString MiddString(const QString &V, int32_t Head, int32_t SubV1Order, bool SubV1Include,
                              const TyArrayOfChar &SubV1s, int32_t SubV2Order, bool SubV2Include,
                              const TyArrayOfChar &SubV2s, int32_t &H, int32_t &T);
    static QString MiddString(const QString &V, int32_t SubV1Order, bool SubV1Include, const TyArrayOfChar &SubV1s,
                              int32_t SubV2Order, bool SubV2Include, const TyArrayOfChar &SubV2s, int32_t Tail,
                              int32_t &H, int32_t &T);
    static QString MiddString(const QString &V, int32_t SubV1Order, bool SubV1Include, const TyArrayOfChar &SubV1s,
                              int32_t SubV2Order, bool SubV2Include, const TyArrayOfChar &SubV2s, int32_t &H,
                              int32_t &T);
    // Both delimiters bring their own count, and H and T come back 0-based. They fit the pointer
    // form of the cutting MiddString, but must be raised by 1 before use with a string form.
    static QString MiddString(const QChar *V, int32_t VCount, int32_t Head, int32_t SubV1Order, bool SubV1Include,
                              const QChar *SubV1, int32_t SubV1Count, int32_t SubV2Order, bool SubV2Include,
                              const QChar *SubV2, int32_t SubV2Count, int32_t Tail, int32_t &H, int32_t &T);
    static QString MiddString(const QChar *V, int32_t VCount, int32_t Head, int32_t SubV1Order, bool SubV1Include,
                              const QChar *SubV1, int32_t SubV1Count, int32_t SubV2Order, bool SubV2Include,
                              const QChar *SubV2, int32_t SubV2Count, int32_t &H, int32_t &T);
    static QString MiddString(const QChar *V, int32_t VCount, int32_t SubV1Order, bool SubV1Include, const QChar *SubV1,
                              int32_t SubV1Count, int32_t SubV2Order, bool SubV2Include, const QChar *SubV2,
                              int32_t SubV2Count, int32_t Tail, int32_t &H, int32_t &T);
    static QString MiddString(const QChar *V, int32_t VCount, int32_t SubV1Order, bool SubV1Include, const QChar *SubV1,
                              int32_t SubV1Count, int32_t SubV2Order, bool SubV2Include, const QChar *SubV2,
                              int32_t SubV2Count, int32_t &H, int32_t &T);
    // Only the searched text is a pointer with a count. The sets are vectors that know their size,
    // so no counts follow them.
    static QString MiddString(const QChar *V, int32_t VCount, int32_t Head, int32_t SubV1Order, bool SubV1Include,
                              const TyArrayOfChar &SubV1s, int32_t SubV2Order, bool SubV2Include,
                              const TyArrayOfChar &SubV2s, int32_t Tail, int32_t &H, int32_t &T);
    static QString MiddString(const QChar *V, int32_t VCount, int32_t Head, int32_t SubV1Order, bool SubV1Include,
                              const TyArrayOfChar &SubV1s, int32_t SubV2Order, bool SubV2Include,
                              const TyArrayOfChar &SubV2s, int32_t &H, int32_t &T);
    static QString MiddString(const QChar *V, int32_t VCount, int32_t SubV1Order, bool SubV1Include,
                              const TyArrayOfChar &SubV1s, int32_t SubV2Order, bool SubV2Include,
                              const TyArrayOfChar &SubV2s, int32_t Tail, int32_t &H, int32_t &T);
    static QString MiddString(const QChar *V, int32_t VCount, int32_t SubV1Order, bool SubV1Include,
                              const TyArrayOfChar &SubV1s, int32_t SubV2Order, bool SubV2Include,
                              const TyArrayOfChar &SubV2s, int32_t &H, int32_t &T);

    // --- lists
    static QString Combine(const TyArrayOfString &Parts, const QString &Separator);
    // The separate PartsCount is an Int64, as in the other list forms that take one. It makes it
    // possible to pass an array together with a count that is not its size.
    static QString Combine(const TyArrayOfString &Parts, Int64 PartsCount, const QString &Separator);
    static QString CombineReverse(const TyArrayOfString &Parts, const QString &Separator);
    static QString CombineReverse(const TyArrayOfString &Parts, Int64 PartsCount, const QString &Separator);
    static QString Combine2(const TyArrayOfString &Parts, const QString &Separator);
    static QString Combine2(const TyArrayOfString &Parts, Int64 PartsCount, const QString &Separator);
    static QString Combine2Reverse(const TyArrayOfString &Parts, const QString &Separator);
    static QString Combine2Reverse(const TyArrayOfString &Parts, Int64 PartsCount, const QString &Separator);
    // The parts a Separator ends (what follows the last one is dropped).
    static TyArrayOfString Split(const QString &S, const QString &Separator);
    // All parts, the one after the last Separator included.
    static TyArrayOfString Split2(const QString &S, const QString &Separator);

    // --- conversions
    static bool ToBoolean(const QString &V);
    // Reads a text, so it can give a result, unlike the ToBoolean of the number and character
    // helpers, which does not return.
    static bool ToBoolean(const QChar *V, int32_t VCount);
    [[noreturn]] static QChar ToChar(const QString &V);
    [[noreturn]] static QChar ToChar(const QChar *V, int32_t VCount);
    // Leading blanks, a sign, then decimal digits or hexadecimal ones after
    // "$", "x" or "0x"; EConvertError "'%s' is not a valid integer value"
    // otherwise.
    static int32_t ToInteger(const QString &V);
    // Parses the number that the text spells, in contrast to yChar::ToInteger, which gives the
    // code unit. "$1F" and "0x1F" are both 1 * 16 + 15 = 31. A text that is not a number ends in
    // an exception and not in yInteger::DEFAULT, so callers with unchecked input need a handler.
    static int32_t ToInteger(const QChar *V, int32_t VCount);
    static Int64 ToInt64(const QString &V);
    static Int64 ToInt64(const QChar *V, int32_t VCount);
    static UInt64 ToNativeUInt(const QString &V);
    static UInt64 ToNativeUInt(const QChar *V, int32_t VCount);
    // The identity. It gives text the same ToStr call as the numeric helpers, so code written
    // against that name can handle a QString too.
    static QString ToStr(const QString &V) { return V; }
    static QString ToStr(const QChar *V, int32_t VCount);
};

// ---------------------------------------------------------------------------
// Raw primitives. Building a text longer than MAX_STRING_LENGTH stops the
// process through FatalOutOfMemory.

TyPoint MakePoint(int32_t X, int32_t Y);
// Takes the edges in the order in which TyRect declares them. The third and fourth arguments are
// the right and bottom edge, not a width and a height.
TyRect MakeRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
void SetStringFromBuffer(QString &S, const QChar *P, Int64 Count);
QString StringFromBuffer(const QChar *P, Int64 Count);
void SetStringFromBuffers(QString &S, const QChar *P1, Int64 Count1, const QChar *P2, Int64 Count2);
// Works on 8-bit chars, so Len is a number of bytes, while the QChar functions around it count
// 16-bit units. The signature names no encoding, so the caller has to know which one the bytes
// use.
void SetAnsiStringFromBuffer(QByteArray &S, const char *P, Int64 Len);
// Up to Count code units of P from Index (0-based), clamped to PCount.
void CopyFromBuffer(QString &S, const QChar *P, Int64 PCount, Int64 Index, Int64 Count);
// The same over a text with a 1-based Index.
void CopyFromString(QString &S, const QString &Src, Int64 Index, Int64 Count);
// The source comes first and the destination second, the reverse of memcpy and memmove. Len counts
// bytes, so moving 5 QChars takes 5 * sizeof(QChar) = 10.
void MoveBytes(const void *Source, void *Dest, Int64 Len);
bool SameBytes(const void *P1, const void *P2, Int64 Len);
// Len is in bytes and Value is a single byte, so a wider number passed as Value is cut to its low
// 8 bits. To give int32_t elements a value of their own, use the integer form.
void FillBytes(void *P, Int64 Len, uint8_t Value);
void FillBytes2(void *P, Int64 Len, uint8_t Value);
// Count is a number of elements, not bytes: 3 elements cover 12 bytes. Passing a byte length here
// would reach four times as far as meant.
void FillIntegers(int32_t *P, Int64 Count, int32_t Value);
void FillIntegers2(int32_t *P, Int64 Count, int32_t Value);
// The value to look for comes before the one to put in its place. Both have the same type, so the
// compiler does not notice when they are swapped.
void ReplaceIntegers(int32_t *P, Int64 Count, int32_t OldValue, int32_t NewValue);

// ---------------------------------------------------------------------------
// The boxed text. Every operation that yields a text returns a new CyString;
// positions are those of the string forms of yString.

class IyString : public virtual IyObject {
public:
    // The searches come in pairs, one taking the searched text boxed and one as a QString. A new
    // variant has to be added to both, and to CyString too, because a pure virtual method left
    // without an override makes that class abstract.
    virtual int32_t IndexOf(int32_t Head, int32_t SubVOrder, bool SubVInclude, const Ref<IyString> &SubO,
                            int32_t Tail) = 0;
    virtual int32_t IndexOf(int32_t Head, int32_t SubVOrder, bool SubVInclude, const QString &SubV, int32_t Tail) = 0;
    virtual int32_t IndexOf(int32_t Head, int32_t SubVOrder, bool SubVInclude, const Ref<IyString> &SubO) = 0;
    virtual int32_t IndexOf(int32_t Head, int32_t SubVOrder, bool SubVInclude, const QString &SubV) = 0;
    virtual int32_t IndexOf(int32_t SubVOrder, bool SubVInclude, const Ref<IyString> &SubO, int32_t Tail) = 0;
    virtual int32_t IndexOf(int32_t SubVOrder, bool SubVInclude, const QString &SubV, int32_t Tail) = 0;
    virtual int32_t IndexOf(int32_t SubVOrder, bool SubVInclude, const Ref<IyString> &SubO) = 0;
    virtual int32_t IndexOf(int32_t SubVOrder, bool SubVInclude, const QString &SubV) = 0;
    virtual Ref<IyString> LeftString(int32_t Tail) = 0;
    virtual Ref<IyString> MiddString(int32_t Head, int32_t Tail) = 0;
    virtual Ref<IyString> RightString(int32_t Head) = 0;
    // Unlike the yString versions, the boxed cuts have no T or H parameter. A caller that also
    // needs the position found has to call yString with getValue(), or search with IndexOf.
    virtual Ref<IyString> LeftString(int32_t SubVOrder, bool SubVInclude, const Ref<IyString> &SubO) = 0;
    virtual Ref<IyString> LeftString(int32_t SubVOrder, bool SubVInclude, const QString &SubV) = 0;
    virtual Ref<IyString> MiddString(int32_t Head, int32_t SubV1Order, bool SubV1Include, const Ref<IyString> &SubO1,
                                     int32_t SubV2Order, bool SubV2Include, const Ref<IyString> &SubO2,
                                     int32_t Tail) = 0;
    virtual Ref<IyString> MiddString(int32_t Head, int32_t SubV1Order, bool SubV1Include, const QString &SubV1,
                                     int32_t SubV2Order, bool SubV2Include, const QString &SubV2, int32_t Tail) = 0;
    virtual Ref<IyString> MiddString(int32_t Head, int32_t SubV1Order, bool SubV1Include, const Ref<IyString> &SubO1,
                                     int32_t SubV2Order, bool SubV2Include, const Ref<IyString> &SubO2) = 0;
    virtual Ref<IyString> MiddString(int32_t Head, int32_t SubV1Order, bool SubV1Include, const QString &SubV1,
                                     int32_t SubV2Order, bool SubV2Include, const QString &SubV2) = 0;
    virtual Ref<IyString> MiddString(int32_t SubV1Order, bool SubV1Include, const Ref<IyString> &SubO1,
                                     int32_t SubV2Order, bool SubV2Include, const Ref<IyString> &SubO2,
                                     int32_t Tail) = 0;
    virtual Ref<IyString> MiddString(int32_t SubV1Order, bool SubV1Include, const QString &SubV1, int32_t SubV2Order,
                                     bool SubV2Include, const QString &SubV2, int32_t Tail) = 0;
    virtual Ref<IyString> MiddString(int32_t SubV1Order, bool SubV1Include, const Ref<IyString> &SubO1,
                                     int32_t SubV2Order, bool SubV2Include, const Ref<IyString> &SubO2) = 0;
    virtual Ref<IyString> MiddString(int32_t SubV1Order, bool SubV1Include, const QString &SubV1, int32_t SubV2Order,
                                     bool SubV2Include, const QString &SubV2) = 0;
    virtual Ref<IyString> RightString(int32_t SubVOrder, bool SubVInclude, const Ref<IyString> &SubO) = 0;
    virtual Ref<IyString> RightString(int32_t SubVOrder, bool SubVInclude, const QString &SubV) = 0;
    virtual Ref<IyString> ToLower() = 0;
    virtual Ref<IyString> ToUpper() = 0;
    // Always case-sensitive; the array forms replace each old text in turn.
    virtual Ref<IyString> Replace(const Ref<IyString> &OldO, const Ref<IyString> &NewO) = 0;
    virtual Ref<IyString> Replace(const QString &OldV, const QString &NewV) = 0;
    virtual Ref<IyString> Replace(const TyArrayOfString &OldO, const Ref<IyString> &NewO) = 0;
    virtual Ref<IyString> Replace(const TyArrayOfString &OldO, const QString &NewV) = 0;
    virtual Ref<IyString> Normalize() = 0;
    virtual Ref<IyString> Trim() = 0;
    // The methods of this interface are not declared const although the text stays the same, so
    // they cannot be called through a const reference to the object.
    virtual bool IsWhitespace() = 0;
    virtual int32_t Count(QChar C) = 0;
    virtual bool Contains(const Ref<IyString> &SubO) = 0;
    virtual bool Contains(const QString &SubV) = 0;
    virtual bool StartsWith(const Ref<IyString> &SubO) = 0;
    virtual bool StartsWith(const QString &SubV) = 0;
    virtual bool EndsWith(const Ref<IyString> &SubO) = 0;
    virtual bool EndsWith(const QString &SubV) = 0;
    // Returns a QString by value. Changing the returned copy detaches it and leaves the box as it
    // was.
    virtual QString getValue() = 0;
};

// Implements the interface over one QString that is fixed at construction. IyObject is a virtual
// base of IyString, so a class that reaches it through several virtual paths holds it just once.
// The boxed operations hand out results and do not edit in place, so a caller that ignores the
// returned Ref loses the change.
class CyString : public CyObject, public virtual IyString {
public:
    // Copying the QString shares its data, so boxing a long text is cheap, and later changes to
    // the caller's variable do not reach the box. explicit keeps a QString from becoming a
    // CyString without being asked for.
    explicit CyString(const QString &Value) : _Value(Value) {}
    // Returns the interface type, which is what the overloads with a boxed operand expect, so the
    // result can be passed straight to IndexOf, Replace or Contains.
    static Ref<IyString> Create(const QString &Value);

    int32_t IndexOf(int32_t Head, int32_t SubVOrder, bool SubVInclude, const Ref<IyString> &SubO,
                    int32_t Tail) override;
    int32_t IndexOf(int32_t Head, int32_t SubVOrder, bool SubVInclude, const QString &SubV, int32_t Tail) override;
    int32_t IndexOf(int32_t Head, int32_t SubVOrder, bool SubVInclude, const Ref<IyString> &SubO) override;
    int32_t IndexOf(int32_t Head, int32_t SubVOrder, bool SubVInclude, const QString &SubV) override;
    int32_t IndexOf(int32_t SubVOrder, bool SubVInclude, const Ref<IyString> &SubO, int32_t Tail) override;
    int32_t IndexOf(int32_t SubVOrder, bool SubVInclude, const QString &SubV, int32_t Tail) override;
    int32_t IndexOf(int32_t SubVOrder, bool SubVInclude, const Ref<IyString> &SubO) override;
    int32_t IndexOf(int32_t SubVOrder, bool SubVInclude, const QString &SubV) override;
    Ref<IyString> LeftString(int32_t Tail) override;
    Ref<IyString> MiddString(int32_t Head, int32_t Tail) override;
    Ref<IyString> RightString(int32_t Head) override;
    Ref<IyString> LeftString(int32_t SubVOrder, bool SubVInclude, const Ref<IyString> &SubO) override;
    Ref<IyString> LeftString(int32_t SubVOrder, bool SubVInclude, const QString &SubV) override;
    Ref<IyString> MiddString(int32_t Head, int32_t SubV1Order, bool SubV1Include, const Ref<IyString> &SubO1,
                             int32_t SubV2Order, bool SubV2Include, const Ref<IyString> &SubO2, int32_t Tail) override;
    Ref<IyString> MiddString(int32_t Head, int32_t SubV1Order, bool SubV1Include, const QString &SubV1,
                             int32_t SubV2Order, bool SubV2Include, const QString &SubV2, int32_t Tail) override;
    Ref<IyString> MiddString(int32_t Head, int32_t SubV1Order, bool SubV1Include, const Ref<IyString> &SubO1,
                             int32_t SubV2Order, bool SubV2Include, const Ref<IyString> &SubO2) override;
    Ref<IyString> MiddString(int32_t Head, int32_t SubV1Order, bool SubV1Include, const QString &SubV1,
                             int32_t SubV2Order, bool SubV2Include, const QString &SubV2) override;
    Ref<IyString> MiddString(int32_t SubV1Order, bool SubV1Include, const Ref<IyString> &SubO1, int32_t SubV2Order,
                             bool SubV2Include, const Ref<IyString> &SubO2, int32_t Tail) override;
    Ref<IyString> MiddString(int32_t SubV1Order, bool SubV1Include, const QString &SubV1, int32_t SubV2Order,
                             bool SubV2Include, const QString &SubV2, int32_t Tail) override;
    Ref<IyString> MiddString(int32_t SubV1Order, bool SubV1Include, const Ref<IyString> &SubO1, int32_t SubV2Order,
                             bool SubV2Include, const Ref<IyString> &SubO2) override;
    Ref<IyString> MiddString(int32_t SubV1Order, bool SubV1Include, const QString &SubV1, int32_t SubV2Order,
                             bool SubV2Include, const QString &SubV2) override;
    Ref<IyString> RightString(int32_t SubVOrder, bool SubVInclude, const Ref<IyString> &SubO) override;
    Ref<IyString> RightString(int32_t SubVOrder, bool SubVInclude, const QString &SubV) override;
    Ref<IyString> ToLower() override;
    Ref<IyString> ToUpper() override;
    Ref<IyString> Replace(const Ref<IyString> &OldO, const Ref<IyString> &NewO) override;
    Ref<IyString> Replace(const QString &OldV, const QString &NewV) override;
    Ref<IyString> Replace(const TyArrayOfString &OldO, const Ref<IyString> &NewO) override;
    Ref<IyString> Replace(const TyArrayOfString &OldO, const QString &NewV) override;
    Ref<IyString> Normalize() override;
    Ref<IyString> Trim() override;
    bool IsWhitespace() override;
    int32_t Count(QChar C) override;
    bool Contains(const Ref<IyString> &SubO) override;
    bool Contains(const QString &SubV) override;
    bool StartsWith(const Ref<IyString> &SubO) override;
    bool StartsWith(const QString &SubV) override;
    bool EndsWith(const Ref<IyString> &SubO) override;
    bool EndsWith(const QString &SubV) override;
    QString getValue() override { return _Value; }

    // Accepts any IyObject, not just a boxed text, so an implementation cannot assume that O is an
    // IyString before it has checked.
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    bool getToBoolean() override;
    int32_t getToInteger() override;
    Int64 getToInt64() override;
    UInt64 getToNativeUInt() override;
    // Returns the same text as getValue. Code that holds only the general object interface gets
    // the plain text this way, without quotes or other decoration.
    QString getToStr() override { return _Value; }

private:
    // Set once by the constructor. const rules out later assignment, so a box shared by several
    // holders shows each of them the same text, and it also removes the implicit assignment
    // operators of the class. A method that needs a different text has to build another box.
    const QString _Value;
};
