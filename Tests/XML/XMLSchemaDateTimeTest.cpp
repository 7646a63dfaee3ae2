// XML Schema date and time texts and their decimal values.
#include "XML/XMLSchemaDateTime_y.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

QString Q(const char *S) { return QString::fromUtf8(S); }
Ref<IyBigFloat> N(const char *S) { return New<CyBigFloat>(QString::fromUtf8(S)); }

TEST(XMLSchemaDateTime, DateTimeNumbersAndTexts) {
    // The value counts days, with the time as a fraction: 04:51 is 291 of 1440 minutes, or
    // 0.2020833. Day 36526 is 2000-01-01, and 2342 days later comes 38868.
    const TyDateTime t = ParseXMLDateTime(QStringLiteral("2006-05-31T04:51:00Z"));
    EXPECT_NEAR(t, 38868.2020833333, 1e-9);
    // A value at midnight is written as a bare date, while half a second past it, in the next
    // check, brings back the time with three decimals.
    EXPECT_EQ(FormatXMLDateTime(ParseXMLDateTime(QStringLiteral("2006-05-31T00:00:00Z"))),
              QStringLiteral("2006-05-31"));
    EXPECT_EQ(FormatXMLDateTime(ParseXMLDateTime(QStringLiteral("2006-05-31T00:00:00.500Z"))),
              QStringLiteral("2006-05-31T00:00:00.500Z"));
    // The offset is subtracted to reach UTC: 23:30 minus -01:00 is 00:30 on the next day, so the
    // date must carry into June.
    EXPECT_EQ(FormatXMLDateTime(ParseXMLDateTime(QStringLiteral("2006-05-31T23:30:00-01:00"))),
              QStringLiteral("2006-06-01T00:30:00Z"));
    EXPECT_EQ(FormatXMLDateTime(ParseXMLDateTime(QStringLiteral("2006-05-31T10:00:00+02:00"))),
              QStringLiteral("2006-05-31T08:00:00Z"));
    EXPECT_EQ(FormatXMLDateTime(ParseXMLDateTime(QStringLiteral("2006-05-31T10:00:00-05:30"))),
              QStringLiteral("2006-05-31T15:30:00Z"));
    // A text without a zone is read as UTC, not as local time.
    EXPECT_EQ(ParseXMLDateTime(QStringLiteral("2006-05-31T10:00:00")),
              ParseXMLDateTime(QStringLiteral("2006-05-31T10:00:00Z")));
    EXPECT_EQ(FormatXMLTime(t), QStringLiteral("04:51:00Z"));
    EXPECT_EQ(SplitDateTimeFields(ParseXMLDateTime(QStringLiteral("2006-05-31T04:51:05.250Z"))),
              (TyArrayOfString{Q("2006"), Q("05"), Q("31"), Q("04"), Q("51"), Q("05.250")}));
}

TEST(XMLSchemaDateTime, SplitTextIntoDateTimeAndZone) {
    QString date, time, zone;
    SplitXMLDateTimeText(QStringLiteral("2006-05-31T10:00:00-05:30"), date, time, zone);
    EXPECT_EQ(date, QStringLiteral("2006-05-31"));
    EXPECT_EQ(time, QStringLiteral("10:00:00"));
    EXPECT_EQ(zone, QStringLiteral("-05:30"));
    // Reuses the variables on purpose: zone still holds -05:30 and must be emptied when the text
    // has none.
    SplitXMLDateTimeText(QStringLiteral("2006-05-31T10:00:00"), date, time, zone);
    EXPECT_EQ(zone, QString());
    // The two leading hyphens of the template give two empty fields before month and day, and the
    // Z, which the template does not cover, is dropped.
    EXPECT_EQ(SplitByLexicalTemplate(QStringLiteral("--05-31Z"), QStringLiteral("--MM-DD")),
              (TyArrayOfString{Q(""), Q(""), Q("05"), Q("31")}));
}

TEST(XMLSchemaDateTime, MalformedTextsAndYearsOutsideTheCalendarFail) {
    for (const char *text :
         {"2006-05-31", "2006-05T10:00:00", "2006-05-31T10:00", "2006-05-31T10:00:00+0200", "2006-02-30T00:00:00",
          "-2006-05-31T00:00:00", "0000-01-01T00:00:00", "10000-01-01T00:00:00", "2006-05-3xT00:00:00"})
        EXPECT_THROW(ParseXMLDateTime(Q(text)), EConvertError) << text;
    // Some 1916 years before the day count's zero at the end of 1899, hence before year 1.
    EXPECT_THROW(FormatXMLDateTime(-700000.0), EConvertError);
    EXPECT_THROW(ParseXMLGYear(QStringLiteral("2006Z")), EConvertError);
    EXPECT_THROW(ParseXMLGMonth(QStringLiteral("--0x")), EConvertError);
    EXPECT_THROW(ParseXMLGDay(QStringLiteral("---3x")), EConvertError);
}

// Every datatype: text -> number -> the same text.
TEST(XMLSchemaDateTime, AllEightDatatypesBothWays) {
    struct Case {
        const char *Datatype, *Text, *Number;
        QString (*Format)(const Ref<IyBigFloat> &);
        Ref<IyBigFloat> (*Parse)(const QString &);
    };
    // The numbers of the partial types start at zero. A gYearMonth counts months, 2006 * 12 + 4 =
    // 24076, and takes the year 0000 that dateTime refuses. A gMonthDay counts days within a leap
    // year, so --02-29 is 31 + 28 = 59 and --03-01 is 60. A time is a fraction added to day 36526.
    const Case cases[] = {
        {"dateTime", "2006-05-31T04:51:00Z", "38868.2020833333", &FormatXMLDateTimeValue, &ParseXMLDateTimeValue},
        {"date", "2006-05-31", "38868", &FormatXMLDateValue, &ParseXMLDateValue},
        {"time", "04:51:00.000", "36526.2020833333", &FormatXMLTimeValue, &ParseXMLTimeValue},
        {"gYearMonth", "2006-05", "24076", &FormatXMLGYearMonth, &ParseXMLGYearMonth},
        {"gYearMonth", "0000-02", "1", &FormatXMLGYearMonth, &ParseXMLGYearMonth},
        {"gYear", "2006", "2006", &FormatXMLGYear, &ParseXMLGYear},
        {"gYear", "0033", "33", &FormatXMLGYear, &ParseXMLGYear},
        {"gMonthDay", "--05-31", "151", &FormatXMLGMonthDay, &ParseXMLGMonthDay},
        {"gMonthDay", "--01-01", "0", &FormatXMLGMonthDay, &ParseXMLGMonthDay},
        {"gMonthDay", "--02-01", "31", &FormatXMLGMonthDay, &ParseXMLGMonthDay},
        {"gMonthDay", "--02-29", "59", &FormatXMLGMonthDay, &ParseXMLGMonthDay},
        {"gMonthDay", "--03-01", "60", &FormatXMLGMonthDay, &ParseXMLGMonthDay},
        {"gMonthDay", "--12-31", "365", &FormatXMLGMonthDay, &ParseXMLGMonthDay},
        {"gMonth", "--05", "4", &FormatXMLGMonth, &ParseXMLGMonth},
        {"gMonth", "--01", "0", &FormatXMLGMonth, &ParseXMLGMonth},
        {"gDay", "---31", "30", &FormatXMLGDay, &ParseXMLGDay},
        {"gDay", "---01", "0", &FormatXMLGDay, &ParseXMLGDay},
    };
    for (const Case &c : cases) {
        const Ref<IyBigFloat> parsed = c.Parse(Q(c.Text));
        EXPECT_NEAR(parsed->WriteToExtended(), N(c.Number)->WriteToExtended(), 1e-9) << c.Datatype << " " << c.Text;
        const Ref<IyBigFloat> number = N(c.Number);
        const QString before = number->WriteToString(false);
        EXPECT_EQ(c.Format(parsed), Q(c.Text)) << c.Datatype << " " << c.Text;
        // The typed decimal is cut to ten places, which puts 04:51:00 about 3 microseconds early.
        // The writer has to round; truncating would print 04:50:59.
        EXPECT_EQ(c.Format(number), Q(c.Text)) << c.Datatype << " " << c.Number;
        // The writer receives a reference to a shared object, so the text taken beforehand shows
        // whether it calculated in place.
        EXPECT_EQ(number->WriteToString(false), before) << "the writer changed its decimal";
    }
}

TEST(XMLSchemaDateTime, DateValueIgnoresATimeZone) {
    EXPECT_EQ(ParseXMLDateValue(QStringLiteral("2006-05-31Z"))->WriteToString(false),
              ParseXMLDateValue(QStringLiteral("2006-05-31"))->WriteToString(false));
    // One past 365, the number of --12-31 in a leap year.
    EXPECT_THROW(FormatXMLGMonthDay(N("366")), EConvertError);
}

} // namespace
