#include "Collections/DateTime_y.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

TySystemTime Fields(uint16_t Y, uint16_t Mo, uint16_t D, uint16_t H = 0, uint16_t Mi = 0, uint16_t S = 0,
                    uint16_t Ms = 0) {
    TySystemTime t;
    t.Year = Y;
    t.Month = Mo;
    t.Day = D;
    t.Hour = H;
    t.Minute = Mi;
    t.Second = S;
    t.Milliseconds = Ms;
    return t;
}

TyFileTime FileTime(time_t Sec, long NSec) {
    TyFileTime f{};
    f.tv_sec = Sec;
    f.tv_nsec = NSec;
    return f;
}

// 2024-03-05 00:00:00 UTC in seconds since 1970.
constexpr time_t March5 = 1709596800;

Ref<IyUTCDateTime> UTC(const TySystemTime &S) { return New<CyUTCDateTime>(S); }

// Runs the tests of one fixture in a fixed time zone with daylight saving
// (central Europe: +1, +2 from the last Sunday of March to the last of October).
class DateTimeZone : public testing::Test {
protected:
    void SetUp() override {
        const char *tz = std::getenv("TZ");
        _HadTZ = tz != nullptr;
        if (tz)
            _OldTZ = tz;
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
    void TearDown() override {
        if (_HadTZ)
            setenv("TZ", _OldTZ.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool _HadTZ = false;
    std::string _OldTZ;
};

} // namespace

TEST(DateTime, EmptyValueInEveryForm) {
    const Ref<IyUTCDateTime> values[] = {New<CyUTCDateTime>(), New<CyUTCDateTime>(TyDateTime(0)),
                                         New<CyUTCDateTime>(FileTime(0, 0)), New<CyUTCDateTime>(TySystemTime())};
    for (const auto &v : values) {
        EXPECT_EQ(v->getAsDateTime(), 0.0);
        EXPECT_EQ(v->getAsFileTime().tv_sec, 0);
        EXPECT_EQ(v->getAsFileTime().tv_nsec, 0);
        EXPECT_EQ(v->getAsSystemTime(), TySystemTime());
        EXPECT_EQ(v.as<IyObject>()->getToStr(), QStringLiteral(" "));
    }
    EXPECT_EQ(New<CyLocalDateTime>()->getToStr(), QStringLiteral(" "));
    EXPECT_EQ(New<CyUTCDateTime>()->ToLocalDateTime()->getAsFileTime().tv_sec, 0);
}

TEST(DateTime, FormsAgree) {
    // 2024-03-05 14:07:09.250 is day 45356 of the date-time numbers, a Tuesday.
    const TyDateTime number = 45356.0 + (14 * 3600 + 7 * 60 + 9.25) / 86400.0;
    const Ref<IyUTCDateTime> fromFields = UTC(Fields(2024, 3, 5, 14, 7, 9, 250));
    const Ref<IyUTCDateTime> fromNumber = New<CyUTCDateTime>(number);
    const Ref<IyUTCDateTime> fromFile = New<CyUTCDateTime>(FileTime(March5 + 14 * 3600 + 7 * 60 + 9, 250000000));
    for (const auto &v : {fromFields, fromNumber, fromFile}) {
        TySystemTime expected = Fields(2024, 3, 5, 14, 7, 9, 250);
        expected.DayOfWeek = 2; // a Tuesday
        EXPECT_EQ(v->getAsSystemTime(), expected);
        EXPECT_EQ(v->getAsFileTime().tv_sec, March5 + 14 * 3600 + 7 * 60 + 9);
        EXPECT_EQ(v->getAsFileTime().tv_nsec, 250000000);
        EXPECT_NEAR(v->getAsDateTime(), number, 1e-9);
    }
}

// A file time keeps its milliseconds in the date-time number as well (not
// cut to the two seconds of a DOS date).
TEST(DateTime, FileTimeKeepsFullPrecision) {
    const auto v = New<CyUTCDateTime>(FileTime(March5 + 14 * 3600 + 7 * 60 + 9, 250999999));
    EXPECT_EQ(v->getAsSystemTime().Second, 9);
    EXPECT_EQ(v->getAsSystemTime().Milliseconds, 250);
    EXPECT_EQ(v->getAsXMLDateTime(), QStringLiteral("2024-03-05T14:07:09.250Z"));
    EXPECT_EQ(v->getAsFileTime().tv_nsec, 250999999); // kept as given
    // Far outside the range of DOS dates as well.
    EXPECT_EQ(New<CyUTCDateTime>(FileTime(-2208988800 + 1, 0))->getAsXMLDateTime(),
              QStringLiteral("1900-01-01T00:00:01Z"));
}

TEST(DateTime, DatesBeforeTheEpochOfTheNumbers) {
    // 1899-12-29 06:00 is -1.25: day -1, a quarter of the day forward.
    const auto v = UTC(Fields(1899, 12, 29, 6));
    EXPECT_DOUBLE_EQ(v->getAsDateTime(), -1.25);
    EXPECT_EQ(New<CyUTCDateTime>(-1.25)->getAsSystemTime(), v->getAsSystemTime());
    EXPECT_EQ(New<CyUTCDateTime>(QStringLiteral("1899-12-29T06:00:00Z"))->getAsDateTime(), -1.25);
    EXPECT_EQ(UTC(Fields(1, 1, 1))->getAsXMLDateTime(), QStringLiteral("0001-01-01"));
}

TEST(DateTime, XMLTextsOfValues) {
    struct Case {
        TySystemTime Time;
        const char *Text;
    };
    const Case cases[] = {
        {Fields(2024, 3, 5, 14, 7, 9, 250), "2024-03-05T14:07:09.250Z"},
        {Fields(2024, 3, 5, 14, 7, 9, 0), "2024-03-05T14:07:09Z"},
        {Fields(2024, 3, 5, 0, 0, 0, 0), "2024-03-05"},
        {Fields(2024, 3, 5, 0, 0, 0, 1), "2024-03-05T00:00:00.001Z"},
        {Fields(2000, 2, 29, 23, 59, 59, 999), "2000-02-29T23:59:59.999Z"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(UTC(c.Time)->getAsXMLDateTime(), QString::fromLatin1(c.Text));
        EXPECT_EQ(FormatXMLDateTime(UTC(c.Time)->getAsDateTime()), QString::fromLatin1(c.Text));
    }
}

TEST(DateTime, ParsesXMLTexts) {
    struct Case {
        const char *Text;
        TySystemTime Expected;
    };
    const Case cases[] = {
        {"2024-03-05T10:00:00+01:00", Fields(2024, 3, 5, 9)},
        {"2024-03-05T10:00:00-05:30", Fields(2024, 3, 5, 15, 30)},
        {"2024-03-05T10:00:00.5Z", Fields(2024, 3, 5, 10, 0, 0, 500)},
        {"2024-03-05T10:00:00", Fields(2024, 3, 5, 10)},
        {"2024-03-05T23:30:00-01:00", Fields(2024, 3, 6, 0, 30)},
        {"2024-03-01T00:30:00+01:00", Fields(2024, 2, 29, 23, 30)},
        {"2024-03-05T24:00:00Z", Fields(2024, 3, 6)},
        {"2024-03-05T01:02:03.0456Z", Fields(2024, 3, 5, 1, 2, 3, 46)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text);
        TySystemTime got = New<CyUTCDateTime>(QString::fromLatin1(c.Text))->getAsSystemTime();
        got.DayOfWeek = 0;
        EXPECT_EQ(got, c.Expected);
    }
}

TEST(DateTime, RefusesMalformedXMLTexts) {
    const char *bad[] = {
        "2024-03-05",              // no T
        "2024-03T10:00:00Z",       // two date fields
        "2024-03-05-01T10:00:00Z", // four date fields
        "2024-03-05T10:00Z",       // two time fields
        "2024-03-05T10:00:00:00Z", // four time fields
        "2024-02-30T10:00:00Z",    // impossible date
        "2023-02-29T10:00:00Z",    // not a leap year
        "0000-01-01T10:00:00Z",    // no year 0
        "2024-13-01T10:00:00Z",    // month 13
        "2024-03-05T25:00:00Z",    // hour 25
        "2024-03-05T10:60:00Z",    // minute 60
        "2024-03-05T10:00:60Z",    // second 60
        "2024-03-05T24:00:01Z",    // beyond the end of the day
        "2024-03-05T10:00:00+01",  // zone without minutes
        "2024-03-05T10:00:00+01:00:00",
        "2024-03-05T10:00:00Zjunk", // text after the zone
        "2024-x3-05T10:00:00Z",     // not a number
        "2024-03-05T1a:00:00Z",
        "2024-03-05T10:00:0.Z", // fraction without digits
        "2024-03-05T10:00:+1Z",
        "",
        "T",
    };
    for (const char *text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(New<CyUTCDateTime>(QString::fromLatin1(text)), EConvertError);
    }
    try {
        ParseXMLDateTime(QStringLiteral("nonsense"));
        FAIL();
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.getMessage(), QStringLiteral("'nonsense' is not a valid date and time"));
    }
}

TEST(DateTime, RefusesImpossibleFields) {
    EXPECT_THROW(UTC(Fields(2024, 2, 30)), EConvertError);
    EXPECT_THROW(UTC(Fields(2024, 3, 5, 24)), EConvertError);
    EXPECT_THROW(New<CyLocalDateTime>(Fields(2024, 0, 5)), EConvertError);
    EXPECT_THROW(New<CyUTCDateTime>(TyDateTime(1e300)), EConvertError);
}

TEST(DateTime, DifferencesAndComparison) {
    const auto a = UTC(Fields(2024, 3, 5, 10, 0, 1, 500));
    const auto b = UTC(Fields(2024, 3, 5, 10, 0, 0, 0));
    EXPECT_EQ(a->DiffInMSec(b), 1500);
    EXPECT_EQ(b->DiffInMSec(a), -1500);
    EXPECT_GT(a.as<IyObject>()->CompareToObject(b), 0);
    EXPECT_LT(b.as<IyObject>()->CompareToObject(a), 0);

    // Less than a millisecond apart: equal, and no difference.
    const auto c = New<CyUTCDateTime>(FileTime(March5, 100));
    const auto d = New<CyUTCDateTime>(FileTime(March5, 900000));
    EXPECT_EQ(c.as<IyObject>()->CompareToObject(d), 0);
    EXPECT_TRUE(c.as<IyObject>()->IsSameAsObject(d));
    EXPECT_EQ(d->DiffInMSec(c), 0);
    EXPECT_EQ(c->DiffInMSec(d), 0);
    // Truncation toward zero across a second boundary.
    const auto e = New<CyUTCDateTime>(FileTime(March5 + 1, 200000));
    const auto f = New<CyUTCDateTime>(FileTime(March5, 999000000));
    EXPECT_EQ(e->DiffInMSec(f), 1);
    EXPECT_EQ(f->DiffInMSec(e), -1);

    // The empty value is below everything, even times before 1970.
    const auto empty = New<CyUTCDateTime>();
    const auto early = UTC(Fields(1900, 1, 1));
    EXPECT_LT(empty.as<IyObject>()->CompareToObject(early), 0);
    EXPECT_GT(early.as<IyObject>()->CompareToObject(empty), 0);
    EXPECT_EQ(empty.as<IyObject>()->CompareToObject(New<CyUTCDateTime>()), 0);

    // Another kind of value is a cast error.
    EXPECT_THROW(a.as<IyObject>()->CompareToObject(New<CyLocalDateTime>()), EConvertError);
    EXPECT_THROW(New<CyLocalDateTime>()->CompareToObject(a), EConvertError);
}

TEST_F(DateTimeZone, LocalAndUTCFollowTheRulesOfTheDate) {
    struct Case {
        TySystemTime UTCTime, Local;
    };
    const Case cases[] = {
        {Fields(2024, 1, 15, 12), Fields(2024, 1, 15, 13)},        // winter: +1
        {Fields(2024, 7, 15, 12), Fields(2024, 7, 15, 14)},        // summer: +2
        {Fields(2024, 12, 31, 23, 30), Fields(2025, 1, 1, 0, 30)}, // across the year
        {Fields(2024, 3, 31, 1, 30), Fields(2024, 3, 31, 3, 30)},  // just after the spring change
    };
    for (const Case &c : cases) {
        const auto utc = UTC(c.UTCTime);
        Ref<IyLocalDateTime> local = utc->ToLocalDateTime();
        TySystemTime got = local->getAsSystemTime();
        got.DayOfWeek = 0;
        EXPECT_EQ(got, c.Local);
        EXPECT_EQ(local->ToUTCDateTime()->getAsFileTime().tv_sec, utc->getAsFileTime().tv_sec);
    }
    // Milliseconds survive both ways.
    const auto precise = UTC(Fields(2024, 7, 15, 12, 0, 0, 321));
    EXPECT_EQ(precise->ToLocalDateTime()->ToUTCDateTime()->getAsXMLDateTime(),
              QStringLiteral("2024-07-15T12:00:00.321Z"));
    EXPECT_EQ(New<CyLocalDateTime>()->ToUTCDateTime()->getAsFileTime().tv_sec, 0);
}

TEST(DateTime, NowIsNow) {
    // time() reads the coarse clock, which may still show the last second
    // when the precise one has passed it: compare with the precise clock.
    const auto seconds = [] {
        timespec t{};
        clock_gettime(CLOCK_REALTIME, &t);
        return t.tv_sec;
    };
    const time_t before = seconds();
    const auto now = UTCNow();
    const time_t after = seconds();
    EXPECT_GE(now->getAsFileTime().tv_sec, before);
    EXPECT_LE(now->getAsFileTime().tv_sec, after);
    EXPECT_LE(std::llabs(LocalNow()->ToUTCDateTime()->DiffInMSec(UTCNow())), 2000);
}

TEST(DateTime, TextUsesTheLocaleShortFormats) {
    const QLocale old;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString us = UTC(Fields(2024, 3, 5, 14, 7, 9))->getToStr();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString de = New<CyLocalDateTime>(Fields(2024, 3, 5, 14, 7, 9))->getToStr();
    QLocale::setDefault(old);
    // The time has no seconds; the blank before PM differs between locale data versions.
    EXPECT_TRUE(us.startsWith(QStringLiteral("3/5/24 2:07"))) << us.toStdString();
    EXPECT_TRUE(us.endsWith(QStringLiteral("PM"))) << us.toStdString();
    EXPECT_EQ(de, QStringLiteral("05.03.24 14:07"));
}

// The C locale's short time has seconds, which a time to the minute would
// show as ":00"; they go, and quoted text and other fields stay.
TEST(DateTime, TheShortTimeFormatLosesOnlyItsSeconds) {
    EXPECT_EQ(QLocale::c().timeFormat(QLocale::ShortFormat), QStringLiteral("HH:mm:ss")) << "the case shown";
    EXPECT_EQ(ShortTimeFormatWithoutSeconds(QLocale::c()), QStringLiteral("HH:mm"));
    EXPECT_EQ(ShortTimeFormatWithoutSeconds(QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("HH:mm"));
    const QLocale old;
    QLocale::setDefault(QLocale::c());
    const QString c = New<CyLocalDateTime>(Fields(2024, 3, 5, 14, 7, 9))->getToStr();
    QLocale::setDefault(old);
    EXPECT_TRUE(c.endsWith(QStringLiteral(" 14:07"))) << c.toStdString();
}
