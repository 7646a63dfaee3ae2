/*
 * Exercises the boxed value objects through their reference-counted handles and compares the
 * results with plain values. The comparison tests mix boxed strings and boxed integers, the
 * conversion tests parse boxed text, and the operation tests cut and map one trimmed text, whose
 * source has to stay as it was. Conversions that make no sense end the process instead of
 * throwing, so they sit in a death test suite of their own.
 */
#include "Collections/Quintle_y.h"

#include <gtest/gtest.h>

namespace {
Ref<IyString> Str(const char16_t *Text) { return CyString::Create(QString::fromUtf16(Text)); }
} // namespace

TEST(BoxedString, ComparisonsAcrossBoxedKinds) {
    // The order goes by code unit: 'a' is 97 and 'A' is 65, so "abc" sorts above "ABC".
    EXPECT_EQ(Str(u"abc")->CompareToObject(Str(u"ABC")), 1);
    EXPECT_EQ(Str(u"ab")->CompareToObject(Str(u"abc")), -1);
    EXPECT_TRUE(Str(u"x")->IsSameAsObject(Str(u"x")));
    EXPECT_EQ(Str(u"abc")->CompareToString(QStringLiteral("abd")), -1);
    // A boxed integer reads the other object's integer conversion.
    EXPECT_TRUE(CyInteger::Create(5)->IsSameAsObject(Str(u"5")));
    // "$" introduces hexadecimal digits, so the text converts to 1 * 16 + 15 = 31 before the
    // values are compared.
    EXPECT_TRUE(CyInteger::Create(31)->IsSameAsObject(Str(u"$1F")));
    EXPECT_TRUE(Str(u"5")->IsSameAsObject(CyInteger::Create(5)));
    EXPECT_EQ(CyInteger::Create(-7)->getToStr(), u"-7");
    EXPECT_TRUE(CyNativeUInt::Create(UINT64_MAX)->IsSameAsObject(Str(u"18446744073709551615")));
    EXPECT_EQ(Str(u"true")->CompareToBoolean(true), 0);
}

TEST(BoxedString, Conversions) {
    EXPECT_TRUE(Str(u"true")->getToBoolean());
    // The match is exact: other letter case, a leading blank or the digit 1 give false, without an
    // exception.
    for (const char16_t *t : {u"True", u" true", u"1"})
        EXPECT_FALSE(Str(t)->getToBoolean());
    EXPECT_EQ(Str(u"$1F")->getToInteger(), 31);
    EXPECT_EQ(Str(u"-9223372036854775808")->getToInt64(), INT64_MIN);
    EXPECT_EQ(Str(u"0xFFFFFFFFFFFFFFFF")->getToNativeUInt(), UINT64_MAX);
    EXPECT_THROW(Str(u"12a")->getToInteger(), EConvertError);
    EXPECT_EQ(Str(u"text")->getToStr(), u"text");
}

TEST(BoxedString, OperationsReturnNewTexts) {
    const Ref<IyString> s = Str(u"  Key=Value  ");
    const Ref<IyString> t = s->Trim();
    EXPECT_EQ(s->getValue(), u"  Key=Value  "); // unchanged
    EXPECT_EQ(t->getValue(), u"Key=Value");
    const Ref<IyString> eq = Str(u"=");
    // Positions count from 1, so the "=" in "Key=Value" is at 4.
    EXPECT_EQ(t->IndexOf(1, false, eq), 4);
    // The leading 5 is the first position searched, which lies behind the "=", and 0 reports that
    // nothing was found.
    EXPECT_EQ(t->IndexOf(5, 1, false, eq), 0);
    EXPECT_EQ(t->IndexOf(1, true, QStringLiteral("="), 4), 0);
    EXPECT_EQ(t->LeftString(1, false, eq)->getValue(), u"Key");
    EXPECT_EQ(t->RightString(1, true, QStringLiteral("="))->getValue(), u"=Value");
    // Position 4 is left out by LeftString but taken in by RightString, so two cuts at the same
    // position add up to the whole text.
    EXPECT_EQ(t->LeftString(4)->getValue(), u"Key");
    EXPECT_EQ(t->MiddString(2, 4)->getValue(), u"ey");
    EXPECT_EQ(t->RightString(4)->getValue(), u"=Value");
    EXPECT_EQ(t->ToUpper()->getValue(), u"KEY=VALUE");
    EXPECT_EQ(t->ToLower()->getValue(), u"key=value");
    EXPECT_EQ(Str(u" a \t b ")->Normalize()->getValue(), u"a b");
    EXPECT_TRUE(Str(u" \r\n")->IsWhitespace());
    EXPECT_EQ(t->Count(QChar(u'e')), 2);
    EXPECT_TRUE(t->Contains(eq));
    EXPECT_FALSE(t->Contains(QString()));
    EXPECT_TRUE(t->StartsWith(Str(u"Key")));
    EXPECT_TRUE(t->StartsWith(QString()));
    EXPECT_TRUE(t->EndsWith(QStringLiteral("lue")));
    EXPECT_FALSE(t->EndsWith(Str(u"key=value")));
    EXPECT_EQ(t->Replace(Str(u"Value"), Str(u"V"))->getValue(), u"Key=V");
}

TEST(BoxedStringDeathTest, MeaninglessConversionsAreFatal) {
    EXPECT_EXIT(Str(u"a")->getToChar(), testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
    EXPECT_EXIT(CyChar::Create(QChar(u'a'))->getToStr(), testing::ExitedWithCode(cFatalStopExitCode),
                "Assertion Failed");
    EXPECT_EXIT(Str(u"a")->CompareToObject(New<CyObject>()), testing::ExitedWithCode(cFatalStopExitCode),
                "Assertion Failed");
}
