/*
 * Runs yString::Format over tables of format texts, arguments and expected results. One table
 * covers the directives under the C locale, a second test switches to German and US number
 * settings, and the last checks which of two messages a failing format carries. The fixture sets
 * the default locale before a test and restores the system locale after it, so a test may change
 * the locale freely.
 */
#include "Collections/Quintle_y.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

// Float directives read the process-wide number settings: pin them per test.
class StringFormat : public testing::Test {
protected:
    // Runs before the test body, and TearDown runs even after a failed check, so a locale set here
    // does not leak into other tests.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

QString F(const char *Format, const TyArgs &Args) { return yString::Format(QString::fromLatin1(Format), Args); }

} // namespace

TEST_F(StringFormat, Directives) {
    struct Case {
        const char *Format;
        TyArgs Args;
        const char16_t *Expected;
    };
    // An explicit index also moves the running position: "%1:s %s %0:s" takes argument 1, then 2,
    // then 0, giving "b c a". A "*" uses up an argument of its own before the value, so {5, 42}
    // means width 5 and value 42. The argument's type sets the width of a negative number in
    // hexadecimal: -1 as a 32-bit integer gives eight F digits, as Int64 sixteen. For "%e" and
    // "%g" the precision counts significant digits, so "%.3e" shows two decimals.
    const Case cases[] = {
        {"%d items", {42}, u"42 items"},
        {"[%5d]", {42}, u"[   42]"},
        {"[%-5d]", {42}, u"[42   ]"},
        {"%.5d", {-12}, u"-00012"},
        {"%d", {INT64_MIN}, u"-9223372036854775808"},
        {"%d", {18446744073709551615ull}, u"18446744073709551615"},
        {"%u", {-1}, u"4294967295"},
        {"%x", {255}, u"FF"},
        {"%.4X", {255}, u"00FF"},
        {"%x", {-1}, u"FFFFFFFF"},
        {"%x", {Int64(-1)}, u"FFFFFFFFFFFFFFFF"},
        {"%s and %s", {"a", QStringLiteral("b")}, u"a and b"},
        {"%.2s", {"abc"}, u"ab"},
        {"[%5s|%-3s]", {"abc", "x"}, u"[  abc|x  ]"},
        {"%s", {QChar(u'x')}, u"x"},
        {"100%%", {}, u"100%"},
        {"%1:s %0:s", {"a", "b"}, u"b a"},
        {"%1:s %s %0:s", {"a", "b", "c"}, u"b c a"},
        {"[%*d]", {5, 42}, u"[   42]"},
        {"[%-*d]", {4, 7}, u"[7   ]"},
        {"%.*s", {2, "abcd"}, u"ab"},
        {"%f", {1234.5}, u"1234.50"},
        {"%.1f", {2.26}, u"2.3"},
        {"%.0f", {-0.2}, u"0"},
        {"%n", {1234567.891}, u"1,234,567.89"},
        {"%.0n", {999.0}, u"999"},
        {"%e", {1234.5}, u"1.23450000000000E+003"},
        {"%.3e", {-0.00012345}, u"-1.23E-004"},
        {"%g", {1234.5}, u"1234.5"},
        {"%g", {0.0001}, u"0.0001"},
        {"%g", {0.00001234}, u"0.00001234"},
        {"%g", {0.000001234}, u"1.234E-6"},
        {"%g", {1e20}, u"1E20"},
        {"%.3g", {1234.5}, u"1.23E3"},
        {"%g", {0.0}, u"0"},
        {"%G", {-2.5}, u"-2.5"},
        {"%D|%S", {3, "s"}, u"3|s"},
        {"%p", {reinterpret_cast<const void *>(uintptr_t(0xABC))}, u"0000000000000ABC"},
        {"no directives", {1}, u"no directives"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(F(c.Format, c.Args), QString::fromUtf16(c.Expected)) << c.Format;
}

TEST_F(StringFormat, NumberSettingsComeFromTheLocale) {
    // Replaces the C locale set by the fixture: German swaps the roles of point and comma, so
    // 1234.5 becomes "1.234,50".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(F("%f", {1234.5}), u"1234,50");
    EXPECT_EQ(F("%n", {1234.5}), u"1.234,50");
    EXPECT_EQ(F("%e", {1.5}), u"1,50000000000000E+000");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(F("%m", {1234.5}), u"$1,234.50");
    EXPECT_EQ(F("%.0m", {1234.4}), u"$1,234");
}

TEST_F(StringFormat, Errors) {
    struct Case {
        const char *Format;
        TyArgs Args;
        // True when the arguments run out, false when the directive is malformed or its argument
        // has the wrong type; this selects the expected message.
        bool NoArgument;
    };
    // Types are not converted for the caller: "%f" refuses the integer 1 and "%s" refuses 7. In
    // "%*d" with {5} the 5 is spent on the width, so no value is left, and "%2:s" asks for a third
    // argument when there are two.
    const Case cases[] = {
        {"%d", {"abc"}, false}, {"%d", {1.5}, false},   {"%d", {QChar(u'x')}, false}, {"%d", {true}, false},
        {"%f", {1}, false},     {"%s", {7}, false},     {"%s", {true}, false},        {"%p", {1}, false},
        {"%q", {1}, false},     {"abc%", {1}, false},   {"%5", {1}, false},           {"%*d", {"x", 1}, false},
        {"%s", {}, true},       {"%s %s", {"a"}, true}, {"%2:s", {"a", "b"}, true},   {"%*d", {5}, true},
    };
    for (const auto &c : cases) {
        const QString format = QString::fromLatin1(c.Format);
        try {
            yString::Format(format, c.Args);
            // Reached when Format returns normally; the failure is recorded and the loop goes on
            // with the next case.
            ADD_FAILURE() << "no error for " << c.Format;
        } catch (const EConvertError &e) {
            const QString expected = c.NoArgument
                                         ? QLatin1String("No argument for format '") + format + QLatin1Char('\'')
                                         : QLatin1String("Format '") + format +
                                               QLatin1String("' invalid or incompatible with argument");
            EXPECT_EQ(e.getMessage(), expected) << c.Format;
        }
    }
}
