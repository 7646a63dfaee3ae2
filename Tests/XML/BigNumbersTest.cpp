// Arbitrary-precision integers and decimals.
#include "XML/BigFloat_y.h"

#include <gtest/gtest.h>

namespace {

// Checks big integers and decimals by building them from text, working on them and comparing the
// text they write back. Arithmetic and rounding change the object they are called on, so the tests
// read the result from that object and build a fresh one wherever the old value is still needed. A
// decimal is an integer mantissa with a power of ten, which keeps results exact. Malformed text,
// inexact division and values that do not fit raise EConvertError.
Ref<IyBigInteger> I(const char *S) { return New<CyBigInteger>(QString::fromUtf8(S)); }
Ref<IyBigFloat> F(const char *S) { return New<CyBigFloat>(QString::fromUtf8(S)); }
QString QBig(const char *S) { return QString::fromUtf8(S); }

TEST(BigIntegers, ReadAndWriteDecimalText) {
    struct Case {
        const char *Text, *Written;
    };
    // Empty text and a lone sign read as zero rather than failing, a zero loses its minus, and
    // leading zeros are dropped. 255 and 256 lie on either side of the step from one byte to two.
    for (const Case &c :
         {Case{"-0", "0"}, Case{"+0", "0"}, Case{"", "0"}, Case{"-", "0"}, Case{"+", "0"}, Case{"00123", "123"},
          Case{"-1234567890123456789012345678901234567890", "-1234567890123456789012345678901234567890"},
          Case{"255", "255"}, Case{"256", "256"}}) {
        EXPECT_EQ(I(c.Text)->WriteToString(), QBig(c.Written)) << c.Text;
    }
    const Ref<IyBigInteger> zero = I("-0");
    EXPECT_TRUE(zero->getIsZero());
    EXPECT_TRUE(zero->getIsPositive());
    EXPECT_FALSE(zero->getIsNegative());
    // Zero is stored as no bytes at all, not as one zero byte.
    EXPECT_TRUE(zero->getBigIntegerData().Data.empty());
    const TyBigIntegerData d256 = I("256")->getBigIntegerData();
    // The lowest byte comes first: 256 = 0 + 1 * 256, hence {0, 1}.
    EXPECT_EQ(d256.Data, (std::vector<uint8_t>{0, 1}));
}

TEST(BigIntegers, MalformedTextFails) {
    // Only one sign is allowed, and only in front; blanks, points and letters fail.
    for (const char *text : {"12a", "1 2", "1.5", "--1", "+-1"}) {
        try {
            I(text);
            ADD_FAILURE() << text;
        } catch (const EConvertError &e) {
            // The message is empty for ordinary malformed text, unlike for the infinity words
            // below.
            EXPECT_EQ(e.getMessage(), QString()) << text;
        }
    }
    for (const char *text : {"INF", "+INF", "-INF"}) {
        try {
            I(text);
            ADD_FAILURE() << text;
        } catch (const EConvertError &e) {
            // The message repeats the text as given, including its sign.
            EXPECT_EQ(e.getMessage(), QBig(text) + QStringLiteral(" not supported"));
        }
    }
}

TEST(BigIntegers, AdditionAndSubtractionAcrossSigns) {
    struct Case {
        const char *A;
        char Op;
        const char *B, *Result;
    };
    // 255 + 1 carries into a new byte and -256 + 1 loses one again; the twenty-digit values are
    // beyond 64 bits. With unlike signs the larger magnitude decides the sign of the result.
    for (const Case &c : {Case{"255", '+', "1", "256"}, Case{"-256", '+', "1", "-255"}, Case{"1", '+', "-1", "0"},
                          Case{"-1", '-', "1", "-2"}, Case{"99999999999999999999", '+', "1", "100000000000000000000"},
                          Case{"-100000000000000000000", '+', "99999999999999999999", "-1"}, Case{"5", '-', "-7", "12"},
                          Case{"0", '-', "300", "-300"}}) {
        const Ref<IyBigInteger> a = I(c.A), b = I(c.B);
        if (c.Op == '+')
            a->Add(b);
        else
            a->Sub(b);
        EXPECT_EQ(a->WriteToString(), QBig(c.Result)) << c.A << c.Op << c.B;
        // The right operand must come out unchanged.
        EXPECT_EQ(b->WriteToString(), I(c.B)->WriteToString());
    }
    const Ref<IyBigInteger> zero = I("1");
    zero->Add(I("-1"));
    // A sum that cancels to zero counts as positive, just like a zero read from text.
    EXPECT_TRUE(zero->getIsPositive());
    const Ref<IyBigInteger> n = I("10");
    // 10 - (-5) = 15, then 15 + (-20) = -5: the Int64 overloads take negative operands as well.
    n->Sub(Int64(-5));
    n->Add(Int64(-20));
    EXPECT_EQ(n->WriteToInt64(), -5);
}

TEST(BigIntegers, DivisionTruncatesWithTheRemainderOfTheMagnitude) {
    // Starts at -1, a value no remainder takes, so a call that failed to set it would show.
    Int64 frac = -1;
    const Ref<IyBigInteger> a = I("1000");
    a->Divide(7, frac);
    EXPECT_EQ(a->WriteToString(), QStringLiteral("142"));
    EXPECT_EQ(frac, 6);
    const Ref<IyBigInteger> b = I("-1000");
    b->Divide(7, frac);
    EXPECT_EQ(b->WriteToString(), QStringLiteral("-142"));
    // The remainder is that of the magnitude: 1000 = 7 * 142 + 6 gives 6 for -1000 too, where C++
    // % would give -6. Quotient times divisor plus remainder therefore does not restore a negative
    // number.
    EXPECT_EQ(frac, 6);
    const Ref<IyBigInteger> c = I("-7");
    c->Divide(2, frac);
    EXPECT_EQ(c->WriteToString(), QStringLiteral("-3"));
    EXPECT_EQ(frac, 1);
    EXPECT_THROW(I("5")->Divide(0, frac), EConvertError);
    const Ref<IyBigInteger> zero = I("0");
    zero->Multiply(200);
    // Multiplying zero must keep the empty form and not leave zero bytes behind.
    EXPECT_TRUE(zero->getBigIntegerData().Data.empty());
}

TEST(BigFloats, ReadFromText) {
    struct Case {
        const char *Text, *Mantissa;
        Int64 Exponent;
    };
    // Digits after the point lower the exponent and a written exponent is added: "1.5e-3" gives 15
    // and -1 - 3 = -4. Digits may be missing on one side of the point. Trailing zeros stay, so
    // "1.50" is 150 with -2.
    for (const Case &c : {Case{"1.25", "125", -2}, Case{"-.5", "-5", -1}, Case{"5.", "5", 0}, Case{"12E3", "12", 3},
                          Case{"1.5e-3", "15", -4}, Case{"", "0", 0}, Case{"1.50", "150", -2}}) {
        const TyBigFloatData d = F(c.Text)->getBigFloatData();
        EXPECT_EQ(d.Mantissa->WriteToString(), QBig(c.Mantissa)) << c.Text;
        EXPECT_EQ(d.Exponent, c.Exponent) << c.Text;
    }
    // A second point, a second exponent or a stray letter makes the whole text fail.
    for (const char *bad : {"1.2.3", "1E2E3", "1.5x", "1Ex"})
        EXPECT_THROW(F(bad), EConvertError) << bad;
    try {
        F("INF");
        ADD_FAILURE();
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.getMessage(), QStringLiteral("INF not supported"));
    }
}

TEST(BigFloats, WritePlainAndScientific) {
    struct Case {
        const char *Mantissa;
        Int64 Exponent;
        const char *Plain, *Scientific;
    };
    // The scientific exponent is the stored one plus the digits after the first: 15 with -3 gives
    // -3 + 1 = -2, so 1.5E-2. An exponent of 0 is not written, and trailing zeros after the point
    // disappear, as 1200 with -2 shows.
    for (const Case &c :
         {Case{"15", -1, "1.5", "1.5"}, Case{"15", 2, "1500", "1.5E3"}, Case{"15", -3, "0.015", "1.5E-2"},
          Case{"1200", -2, "12", "1.2E1"}, Case{"0", 0, "0", "0"}, Case{"-15", -3, "-0.015", "-1.5E-2"}}) {
        // Filled in directly, so these cases do not depend on how text is read.
        TyBigFloatData d;
        d.Mantissa = I(c.Mantissa);
        d.Exponent = c.Exponent;
        const Ref<IyBigFloat> f = New<CyBigFloat>(d);
        EXPECT_EQ(f->WriteToString(false), QBig(c.Plain)) << c.Mantissa << "e" << c.Exponent;
        EXPECT_EQ(f->WriteToString(true), QBig(c.Scientific)) << c.Mantissa << "e" << c.Exponent;
    }
}

TEST(BigFloats, ExactArithmetic) {
    // The sum is exact here, whereas in double 0.1 + 0.2 is not equal to 0.3.
    const Ref<IyBigFloat> sum = F("0.1");
    sum->Add(F("0.2"));
    EXPECT_EQ(sum->WriteToString(false), QStringLiteral("0.3"));
    // 150 with -2 and 15 with -1 are stored differently but write the same text.
    EXPECT_EQ(F("1.50")->WriteToString(false), F("1.5")->WriteToString(false));
    const Ref<IyBigFloat> half = F("2.5");
    // Dividing may need one more decimal place: 25 with -1 becomes 125 with -2.
    half->Divide(2);
    EXPECT_EQ(half->WriteToString(false), QStringLiteral("1.25"));
    const Ref<IyBigFloat> tenth = F("3");
    tenth->Divide(10);
    EXPECT_EQ(tenth->WriteToString(false), QStringLiteral("0.3"));
    const Ref<IyBigFloat> zero = F("0");
    zero->Multiply(10);
    EXPECT_EQ(zero->WriteToString(false), QStringLiteral("00"));
    const Ref<IyBigFloat> subtrahend = F("1.25");
    const Ref<IyBigFloat> minuend = F("3");
    // The exponents differ and have to be brought together first: 300 - 125 = 175, with -2. The
    // subtrahend must keep its own value.
    minuend->Sub(subtrahend);
    EXPECT_EQ(minuend->WriteToString(false), QStringLiteral("1.75"));
    EXPECT_EQ(subtrahend->WriteToString(false), QStringLiteral("1.25"));
    const Ref<IyBigFloat> negative = F("-2.75");
    EXPECT_EQ(negative->WriteToString(false), QStringLiteral("-2.75"));
    // Written twice on purpose: writing must not change the number or lose its sign.
    EXPECT_EQ(negative->WriteToString(false), QStringLiteral("-2.75"));
    EXPECT_TRUE(negative->getIsNegative());
    // One third has no finite decimal form, so the division raises instead of rounding.
    EXPECT_THROW(F("1")->Divide(3), EConvertError);
    EXPECT_THROW(F("1")->Multiply(2), EConvertError);
    const Ref<IyBigFloat> viaDouble = F("1");
    // The double enters as the decimal 0.1, not as its slightly larger binary value.
    viaDouble->Add(0.1);
    EXPECT_EQ(viaDouble->WriteToString(false), QStringLiteral("1.1"));
}

TEST(BigFloats, RoundingToIntegers) {
    struct Case {
        const char *Value, *Ceil, *Floor, *Round;
    };
    // Round takes halves away from zero: 2.5 gives 3 and -2.5 gives -3. Ceil goes up and Floor
    // goes down even below zero, so -2.1 gives -2 and -3. A result of zero from a negative value
    // is written without a minus.
    for (const Case &c : {Case{"2", "2", "2", "2"}, Case{"2.1", "3", "2", "2"}, Case{"-2.1", "-2", "-3", "-2"},
                          Case{"-0.4", "0", "-1", "0"}, Case{"0.4", "1", "0", "0"}, Case{"2.5", "3", "2", "3"},
                          Case{"2.4", "3", "2", "2"}, Case{"-2.5", "-2", "-3", "-3"}, Case{"-0.6", "0", "-1", "-1"},
                          Case{"-2", "-2", "-2", "-2"}}) {
        const Ref<IyBigFloat> ceil = F(c.Value), floor = F(c.Value), round = F(c.Value);
        ceil->Ceil();
        floor->Floor();
        round->Round();
        EXPECT_EQ(ceil->WriteToString(false), QBig(c.Ceil)) << "Ceil " << c.Value;
        EXPECT_EQ(floor->WriteToString(false), QBig(c.Floor)) << "Floor " << c.Value;
        EXPECT_EQ(round->WriteToString(false), QBig(c.Round)) << "Round " << c.Value;
        // After rounding, the mantissa alone holds the integer.
        EXPECT_EQ(round->getBigFloatData().Exponent, 0);
    }
    EXPECT_EQ(F("-2.75")->Trunc()->WriteToString(), QStringLiteral("-2"));
    // Frac drops the sign, so for a negative number Trunc plus Frac does not give the value back.
    EXPECT_EQ(F("-2.75")->Frac()->WriteToString(false), QStringLiteral("0.75"));
    EXPECT_TRUE(F("7")->Frac()->getIsZero());
}

TEST(BigFloats, DoublesGoThroughTheirFifteenDigitText) {
    EXPECT_EQ(New<CyBigFloat>(1.5)->WriteToString(false), QStringLiteral("1.5"));
    EXPECT_EQ(New<CyBigFloat>(1e20)->WriteToString(true), QStringLiteral("1E20"));
    EXPECT_EQ(New<CyBigFloat>(1.5e-7)->WriteToString(true), QStringLiteral("1.5E-7"));
    // The double nearest to 0.1 is slightly off; cut to fifteen digits it reads 0.1 again.
    EXPECT_EQ(New<CyBigFloat>(0.1)->WriteToString(false), QStringLiteral("0.1"));
    EXPECT_DOUBLE_EQ(F("38868.25")->WriteToExtended(), 38868.25);
    // Infinity and NaN have no decimal digits to take over.
    EXPECT_THROW(New<CyBigFloat>(std::numeric_limits<double>::infinity()), EConvertError);
    EXPECT_THROW(New<CyBigFloat>(std::numeric_limits<double>::quiet_NaN()), EConvertError);
    // A double ends near 1.8E308, so this raises instead of returning infinity.
    EXPECT_THROW(F("1E400")->WriteToExtended(), EConvertError);
}

} // namespace
