/*
 * Builds local and UTC date-time values from a number, a file time, calendar fields or a text, and
 * reads and writes their XML form. A constructor hands its input to one of the From functions,
 * which passes an empty input through as the empty value and otherwise derives all three forms;
 * Assign then stores them together. Comparisons, differences and the change between local and UTC
 * work on the file time, while the XML texts work on the date-time number. Fields and texts that
 * name no real moment raise EConvertError.
 */
#include "Collections/DateTime_y.h"

#include <QDate>
#include <QLocale>
#include <QStringList>
#include <QTime>

#include <algorithm>
#include <cmath>

// All conversions go through one linear count: milliseconds since
// 1970-01-01 00:00 on the proleptic Gregorian calendar.

namespace {

constexpr Int64 MSecsPerDay = 86400000;
// 1899-12-30, day 0 of the date-time numbers, counted from 1970-01-01.
constexpr Int64 DateTimeEpochDays = -25569;
// The date-time numbers cover the years 1 to 9999.
constexpr TyDateTime MinDateTime = -693593.0;
constexpr TyDateTime MaxDateTime = 2958466.0;
// Beyond a few million years the calendar fields mean nothing; keeping file
// times inside this bound keeps the arithmetic defined.
constexpr Int64 MaxFileTimeSeconds = Int64(100000000000000);

// Rounds toward negative infinity, where plain division rounds toward zero, so that times before
// 1970 land on the right day: -1 ms belongs to day -1, not day 0.
Int64 FloorDiv(Int64 A, Int64 B) {
    Int64 q = A / B;
    if ((A % B != 0) && ((A < 0) != (B < 0)))
        --q;
    return q;
}

// Days since 1970-01-01 of a calendar date, and back.
Int64 DaysFromCivil(Int64 Y, unsigned M, unsigned D) {
    // Years are counted from March, which puts the leap day last and lets one formula give the
    // days before each month. 1970-01-01 becomes year 1969 with era 4, yoe 369 and doy 306; doe is
    // then 135080, and 584388 + 135080 - 719468 gives 0.
    Y -= M <= 2;
    const Int64 era = (Y >= 0 ? Y : Y - 399) / 400;
    const auto yoe = unsigned(Y - era * 400);
    const unsigned doy = (153 * (M > 2 ? M - 3 : M + 9) + 2) / 5 + D - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + Int64(doe) - 719468;
}

void CivilFromDays(Int64 Z, Int64 &Y, unsigned &M, unsigned &D) {
    // Reverses DaysFromCivil: the shift makes 0000-03-01 day 0, and the 400-year era is split off
    // rounding down, so doe stays within 0 to 146096.
    Z += 719468;
    const Int64 era = (Z >= 0 ? Z : Z - 146096) / 146097;
    const auto doe = unsigned(Z - era * 146097);
    // The leap days passed so far are taken out of doe before the division by 365; otherwise the
    // last days of an era would run into a later year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    Y = Int64(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    D = doy - (153 * mp + 2) / 5 + 1;
    M = mp < 10 ? mp + 3 : mp - 9;
    Y += M <= 2;
}

bool IsLeapYear(Int64 Y) { return (Y % 4 == 0 && Y % 100 != 0) || Y % 400 == 0; }

int DaysInMonth(Int64 Y, unsigned M) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return M == 2 && IsLeapYear(Y) ? 29 : days[M - 1];
}

// The month is checked before DaysInMonth uses it as an array index, so the order of these tests
// matters.
bool IsValidDate(Int64 Y, Int64 M, Int64 D) {
    return Y >= 1 && Y <= 9999 && M >= 1 && M <= 12 && D >= 1 && D <= DaysInMonth(Y, unsigned(M));
}

[[noreturn]] void RaiseDateEncode() { throw EConvertError(QStringLiteral("Invalid argument to date encode")); }
[[noreturn]] void RaiseTimeEncode() { throw EConvertError(QStringLiteral("Invalid argument to time encode")); }
[[noreturn]] void RaiseInterfaceCast() { throw EConvertError(QStringLiteral("Interface not supported")); }

// --- the three forms and the linear count --------------------------------------------

bool IsEmpty(const TySystemTime &S) { return S == TySystemTime(); }
bool IsEmpty(const TyFileTime &F) { return F.tv_sec == 0 && F.tv_nsec == 0; }

// The day of the week is not checked. Hour 24 and second 60 are refused here, although the XML
// texts accept 24:00:00.
Int64 SystemTimeToMSec(const TySystemTime &S) {
    if (!IsValidDate(S.Year, S.Month, S.Day))
        RaiseDateEncode();
    if (S.Hour > 23 || S.Minute > 59 || S.Second > 59 || S.Milliseconds > 999)
        RaiseTimeEncode();
    return DaysFromCivil(S.Year, S.Month, S.Day) * MSecsPerDay + Int64(S.Hour) * 3600000 + Int64(S.Minute) * 60000 +
           Int64(S.Second) * 1000 + S.Milliseconds;
}

TySystemTime MSecToSystemTime(Int64 MSec) {
    const Int64 days = FloorDiv(MSec, MSecsPerDay);
    // Because the day was rounded down, t lies within 0 to 86399999 even before 1970: -1 ms
    // becomes 1969-12-31 23:59:59.999.
    Int64 t = MSec - days * MSecsPerDay;
    Int64 y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    TySystemTime s;
    s.Year = uint16_t(y);
    s.Month = uint16_t(m);
    s.Day = uint16_t(d);
    // 1970-01-01 was a Thursday.
    s.DayOfWeek = uint16_t(((days % 7) + 7 + 4) % 7);
    s.Milliseconds = uint16_t(t % 1000);
    t /= 1000;
    s.Second = uint16_t(t % 60);
    t /= 60;
    s.Minute = uint16_t(t % 60);
    s.Hour = uint16_t(t / 60);
    return s;
}

// The integer part is the day and the fraction the time forward from that
// day's midnight, also for negative numbers.
Int64 DateTimeToMSec(TyDateTime D) {
    // The finite test is needed for NaN, for which both range comparisons are false. The bounds
    // also keep the cast to Int64 defined.
    if (!std::isfinite(D) || D < MinDateTime || D >= MaxDateTime)
        RaiseDateEncode();
    const double days = std::trunc(D);
    // For -1.25 the day is -1 and the fraction 0.25, which means 1899-12-29 06:00, not 18:00 on
    // the day before.
    const double frac = std::fabs(D - days);
    return (Int64(days) + DateTimeEpochDays) * MSecsPerDay + std::llround(frac * double(MSecsPerDay));
}

TyDateTime MSecToDateTime(Int64 MSec) {
    const Int64 l = MSec - DateTimeEpochDays * MSecsPerDay;
    const Int64 day = FloorDiv(l, MSecsPerDay);
    const double time = double(l - day * MSecsPerDay) / double(MSecsPerDay);
    // Before day 0 the time is subtracted, so that DateTimeToMSec finds it again as the fraction's
    // absolute value: day -1 at 06:00 gives -1.25.
    return day >= 0 ? double(day) + time : double(day) - time;
}

// A count of days on the linear scale (fractions forward in time) as a
// date-time number.
TyDateTime LinearDaysToDateTime(double Days) {
    if (Days >= 0)
        return Days;
    // A linear -0.75 is six hours after the midnight of day -1, so floor gives -1, the remainder
    // is 0.25 and the result is -1.25.
    const double day = std::floor(Days);
    return day - (Days - day);
}

TyFileTime Normalized(const TyFileTime &F) {
    TyFileTime r = F;
    r.tv_sec += r.tv_nsec / 1000000000;
    r.tv_nsec %= 1000000000;
    // The remainder keeps the sign of tv_nsec, so a negative one borrows a second: 5 s and -1 ns
    // become 4 s and 999999999 ns. FileTimeToMSec relies on this to cut downward.
    if (r.tv_nsec < 0) {
        r.tv_nsec += 1000000000;
        --r.tv_sec;
    }
    if (r.tv_sec > MaxFileTimeSeconds)
        r.tv_sec = MaxFileTimeSeconds;
    if (r.tv_sec < -MaxFileTimeSeconds)
        r.tv_sec = -MaxFileTimeSeconds;
    return r;
}

// Cut to whole milliseconds (the file time is normalized).
Int64 FileTimeToMSec(const TyFileTime &F) { return Int64(F.tv_sec) * 1000 + Int64(F.tv_nsec) / 1000000; }

TyFileTime MSecToFileTime(Int64 MSec) {
    TyFileTime f{};
    // Rounding the seconds down keeps tv_nsec from going negative: -1 ms becomes -1 s and
    // 999000000 ns.
    const Int64 s = FloorDiv(MSec, 1000);
    f.tv_sec = time_t(s);
    f.tv_nsec = long((MSec - s * 1000) * 1000000);
    return f;
}

// Carries the three forms of one moment. As constructed it is the empty value, which the From
// functions return unchanged for empty input.
struct TyForms {
    TyDateTime DateTime = 0;
    TyFileTime FileTime{};
    TySystemTime SystemTime;
};

TyForms FromDateTime(TyDateTime D) {
    TyForms r;
    // Zero stands for the empty value, so it is not converted to the calendar date 1899-12-30.
    if (D == 0)
        return r;
    const Int64 ms = DateTimeToMSec(D);
    // The number is kept exactly as given; the two other forms are rounded to whole milliseconds.
    r.DateTime = D;
    r.SystemTime = MSecToSystemTime(ms);
    r.FileTime = MSecToFileTime(ms);
    return r;
}

TyForms FromSystemTime(const TySystemTime &S) {
    TyForms r;
    if (IsEmpty(S))
        return r;
    const Int64 ms = SystemTimeToMSec(S);
    r.SystemTime = MSecToSystemTime(ms); // the day of the week follows the date
    r.DateTime = MSecToDateTime(ms);
    r.FileTime = MSecToFileTime(ms);
    return r;
}

// The number keeps the millisecond precision of the calendar fields.
TyForms FromFileTime(const TyFileTime &F) {
    TyForms r;
    if (IsEmpty(F))
        return r;
    // The file time keeps its nanoseconds, and the other forms are derived from the normalized
    // copy because FileTimeToMSec expects tv_nsec in range.
    r.FileTime = Normalized(F);
    const Int64 ms = FileTimeToMSec(r.FileTime);
    r.SystemTime = MSecToSystemTime(ms);
    r.DateTime = MSecToDateTime(ms);
    return r;
}

Int64 CompareFileTimes(const TyFileTime &A, const TyFileTime &B) {
    const bool ea = IsEmpty(A), eb = IsEmpty(B);
    // An empty value sorts before any other, even before times earlier than 1970, whose count is
    // negative. Two empty values are equal.
    if (ea || eb)
        return ea == eb ? 0 : ea ? -1 : 1;
    const Int64 a = FileTimeToMSec(A), b = FileTimeToMSec(B);
    return a < b ? -1 : a > b ? 1 : 0;
}

Int64 DiffFileTimes(const TyFileTime &A, const TyFileTime &B) {
    // Works on the full nanoseconds, unlike CompareFileTimes. For 2 s minus 0.9995 s the parts are
    // 2 and -999500000; evened out to 1 and 500000 they give 1000 ms, where dividing them as they
    // stand would give 1001.
    Int64 ds = Int64(A.tv_sec) - Int64(B.tv_sec);
    Int64 dn = Int64(A.tv_nsec) - Int64(B.tv_nsec);
    // Give both parts the same sign so that the division truncates the whole.
    if (ds > 0 && dn < 0) {
        --ds;
        dn += 1000000000;
    } else if (ds < 0 && dn > 0) {
        ++ds;
        dn -= 1000000000;
    }
    return ds * 1000 + dn / 1000000;
}

TyFileTime LocalToUTC(const TyFileTime &Local) {
    if (IsEmpty(Local))
        return Local;
    const time_t wall = Local.tv_sec;
    struct tm t {};
    // gmtime_r only splits the wall-clock count into fields, without any zone shift; mktime then
    // reads those fields as local time and applies the zone. An hour that occurs twice when clocks
    // go back has two UTC moments, so a trip to local time and back need not return the starting
    // value.
    gmtime_r(&wall, &t);
    t.tm_isdst = -1; // the rules in force on that date decide
    TyFileTime r = Local;
    r.tv_sec = mktime(&t);
    return r;
}

TyFileTime UTCToLocal(const TyFileTime &UTC) {
    if (IsEmpty(UTC))
        return UTC;
    struct tm t {};
    localtime_r(&UTC.tv_sec, &t);
    TyFileTime r = UTC;
    // tm_gmtoff is the number of seconds east of UTC, so the sum counts the wall clock: two hours
    // ahead adds 7200.
    r.tv_sec += t.tm_gmtoff;
    return r;
}

QString SystemTimeText(const TySystemTime &S) {
    if (IsEmpty(S))
        return QStringLiteral(" ");
    const QLocale locale;
    return locale.toString(QDate(S.Year, S.Month, S.Day), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(QTime(S.Hour, S.Minute), ShortTimeFormatWithoutSeconds(locale));
}

TySystemTime NowFields(bool Local) {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    if (Local)
        now = UTCToLocal(now);
    return MSecToSystemTime(FileTimeToMSec(Normalized(now)));
}

// --- XML texts ------------------------------------------------------------------

bool IsDigits(QStringView S) {
    // Nine digits at most keep the value below the limit of int, so ToInt cannot overflow after
    // this check.
    if (S.isEmpty() || S.size() > 9)
        return false;
    for (QChar c : S)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

int ToInt(QStringView S) { return S.toInt(); }

// Digits with an optional fraction after ".".
bool IsDecimal(QStringView S) {
    const qsizetype dot = S.indexOf(u'.');
    if (dot < 0)
        return IsDigits(S);
    // The whole part must pass IsDigits, while the fraction may have any length but not be empty:
    // "05.250" passes, ".5" and "5." do not.
    return IsDigits(S.left(dot)) && !S.mid(dot + 1).isEmpty() &&
           std::all_of(S.begin() + dot + 1, S.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

[[noreturn]] void RaiseXMLDateTime(const QString &Text) {
    throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(Text));
}

} // namespace

// --- local values -------------------------------------------------------------------

namespace {

void Assign(TyDateTime &D, TyFileTime &F, TySystemTime &S, const TyForms &Forms) {
    D = Forms.DateTime;
    F = Forms.FileTime;
    S = Forms.SystemTime;
}

} // namespace

CyLocalDateTime::CyLocalDateTime(TyDateTime LocalDateTime) {
    Assign(_LocalDateTime, _LocalFileTime, _LocalSystemTime, FromDateTime(LocalDateTime));
}
CyLocalDateTime::CyLocalDateTime(const TyFileTime &LocalFileTime) {
    Assign(_LocalDateTime, _LocalFileTime, _LocalSystemTime, FromFileTime(LocalFileTime));
}
CyLocalDateTime::CyLocalDateTime(const TySystemTime &LocalSystemTime) {
    Assign(_LocalDateTime, _LocalFileTime, _LocalSystemTime, FromSystemTime(LocalSystemTime));
}
CyLocalDateTime::CyLocalDateTime() = default;

Int64 CyLocalDateTime::DiffInMSec(const Ref<IyLocalDateTime> &LocalDateTime) {
    return DiffFileTimes(_LocalFileTime, LocalDateTime->getAsFileTime());
}

Ref<IyUTCDateTime> CyLocalDateTime::ToUTCDateTime() { return New<CyUTCDateTime>(LocalToUTC(_LocalFileTime)); }

Int64 CyLocalDateTime::CompareToObject(const Ref<IyObject> &O) {
    const Ref<IyLocalDateTime> other = O.as<IyLocalDateTime>();
    // A UTC value does not implement IyLocalDateTime, so comparing local with UTC raises instead
    // of ordering unlike clocks.
    if (!other)
        RaiseInterfaceCast();
    return CompareFileTimes(_LocalFileTime, other->getAsFileTime());
}

QString CyLocalDateTime::getToStr() { return SystemTimeText(_LocalSystemTime); }

// --- UTC values ---------------------------------------------------------------------

CyUTCDateTime::CyUTCDateTime(TyDateTime UTCDateTime) {
    Assign(_UTCDateTime, _UTCFileTime, _UTCSystemTime, FromDateTime(UTCDateTime));
}
CyUTCDateTime::CyUTCDateTime(const TyFileTime &UTCFileTime) {
    Assign(_UTCDateTime, _UTCFileTime, _UTCSystemTime, FromFileTime(UTCFileTime));
}
CyUTCDateTime::CyUTCDateTime(const TySystemTime &UTCSystemTime) {
    Assign(_UTCDateTime, _UTCFileTime, _UTCSystemTime, FromSystemTime(UTCSystemTime));
}
CyUTCDateTime::CyUTCDateTime(const QString &UTCXMLDateTime) : CyUTCDateTime(ParseXMLDateTime(UTCXMLDateTime)) {}
CyUTCDateTime::CyUTCDateTime() = default;

Int64 CyUTCDateTime::DiffInMSec(const Ref<IyUTCDateTime> &UTCDateTime) {
    return DiffFileTimes(_UTCFileTime, UTCDateTime->getAsFileTime());
}

Ref<IyLocalDateTime> CyUTCDateTime::ToLocalDateTime() { return New<CyLocalDateTime>(UTCToLocal(_UTCFileTime)); }

// An empty value is written through its number 0 and so gives "1899-12-30".
QString CyUTCDateTime::getAsXMLDateTime() { return FormatXMLDateTime(_UTCDateTime); }

Int64 CyUTCDateTime::CompareToObject(const Ref<IyObject> &O) {
    const Ref<IyUTCDateTime> other = O.as<IyUTCDateTime>();
    if (!other)
        RaiseInterfaceCast();
    return CompareFileTimes(_UTCFileTime, other->getAsFileTime());
}

QString CyUTCDateTime::getToStr() { return SystemTimeText(_UTCSystemTime); }

QString ShortTimeFormatWithoutSeconds(const QLocale &Locale) {
    // Outside quotes: a run of "s", with the one separator before it.
    const QString format = Locale.timeFormat(QLocale::ShortFormat);
    QString kept;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'\'')
            quoted = !quoted;
        // An "s" inside quotes is literal text of the locale and stays. The quotes are copied too,
        // so the result remains a valid format.
        if (quoted || c != u's') {
            kept += c;
            continue;
        }
        while (i + 1 < format.size() && format[i + 1] == u's')
            ++i;
        // Only a separator is dropped: "h:mm:ss AP" becomes "h:mm AP". A letter belongs to another
        // field, and removing a closing quote would leave the literal open.
        if (!kept.isEmpty() && !kept.back().isLetter() && kept.back() != u'\'')
            kept.chop(1);
    }
    return kept;
}

// Built from calendar fields, so the current time is held in whole milliseconds in every form.
Ref<IyLocalDateTime> LocalNow() { return New<CyLocalDateTime>(NowFields(true)); }
Ref<IyUTCDateTime> UTCNow() { return New<CyUTCDateTime>(NowFields(false)); }

// --- XML Schema date-time texts ------------------------------------------------------

QString FormatXMLDateTime(TyDateTime DateTime) {
    const TySystemTime s = MSecToSystemTime(DateTimeToMSec(DateTime));
    const auto two = [](int V) { return QStringLiteral("%1").arg(V, 2, 10, QLatin1Char('0')); };
    QString r = QStringLiteral("%1-%2-%3").arg(s.Year, 4, 10, QLatin1Char('0')).arg(two(s.Month), two(s.Day));
    // Tested on the fields after rounding to milliseconds, so a time within half a millisecond of
    // midnight also gives the date alone.
    if (s.Hour == 0 && s.Minute == 0 && s.Second == 0 && s.Milliseconds == 0)
        return r;
    r += QLatin1Char('T') + two(s.Hour) + QLatin1Char(':') + two(s.Minute) + QLatin1Char(':') + two(s.Second);
    if (s.Milliseconds != 0)
        r += QStringLiteral(".%1").arg(s.Milliseconds, 3, 10, QLatin1Char('0'));
    return r + QLatin1Char('Z');
}

TyDateTime ParseXMLDateTime(const QString &Text) {
    QString date, time, zone;
    SplitXMLDateTimeText(Text, date, time, zone);
    const QStringList d = date.split(u'-');
    const QStringList h = time.split(u':');
    // The fields are indexed below, so both counts must be exact. A time without seconds is
    // refused, as is a year with a leading minus, which splits into four parts.
    if (d.size() != 3 || h.size() != 3)
        RaiseXMLDateTime(Text);
    return EncodeXMLDateTime(d[0], d[1], d[2], h[0], h[1], h[2], zone);
}

void SplitXMLDateTimeText(const QString &Text, QString &Date, QString &Time, QString &TimeZone) {
    const qsizetype t = Text.indexOf(u'T');
    if (t < 0)
        RaiseXMLDateTime(Text);
    Date = Text.left(t);
    const QString rest = Text.mid(t + 1);
    // The search covers only the text after "T", so the hyphens of the date are not taken for a
    // zone: "10:00:00-05:00" splits into "10:00:00" and "-05:00".
    qsizetype z = rest.lastIndexOf(u'Z');
    if (z < 0)
        z = rest.lastIndexOf(u'+');
    if (z < 0)
        z = rest.lastIndexOf(u'-');
    Time = z >= 0 ? rest.left(z) : rest;
    TimeZone = z >= 0 ? rest.mid(z) : QString();
}

TyDateTime EncodeXMLDateTime(const QString &Year, const QString &Month, const QString &Day, const QString &Hour,
                             const QString &Minute, const QString &Second, const QString &TimeZone) {
    const QString text = Year + u'-' + Month + u'-' + Day + u'T' + Hour + u':' + Minute + u':' + Second + TimeZone;
    // ToInt is called only after the digit check, since a text that is no number would otherwise
    // read as 0.
    if (!IsDigits(Year) || !IsDigits(Month) || !IsDigits(Day))
        RaiseXMLDateTime(text);
    const int year = ToInt(Year), month = ToInt(Month), day = ToInt(Day);
    if (!IsValidDate(year, month, day))
        RaiseXMLDateTime(text);

    if (!IsDigits(Hour) || !IsDigits(Minute) || !IsDecimal(Second))
        RaiseXMLDateTime(text);
    const int hours = ToInt(Hour), minutes = ToInt(Minute);
    const double seconds = Second.toDouble();
    // 24:00:00 is the end of the day (the next midnight); nothing else beyond.
    const bool endOfDay = hours == 24 && minutes == 0 && seconds == 0;
    if ((hours > 23 && !endOfDay) || minutes > 59 || seconds >= 60)
        RaiseXMLDateTime(text);

    double days = double(DaysFromCivil(year, unsigned(month), unsigned(day)) - DateTimeEpochDays) +
                  (hours * 3600 + minutes * 60 + seconds) / 86400.0;

    // A missing zone is read as UTC, like "Z". The part count is tested before o[0] and o[1] are
    // used, and offsets up to 14:59 are accepted.
    if (!TimeZone.isEmpty() && TimeZone != u"Z") {
        const QChar sign = TimeZone[0];
        const auto o = QStringView(TimeZone).mid(1).split(u':');
        if ((sign != u'+' && sign != u'-') || o.size() != 2 || !IsDigits(o[0]) || !IsDigits(o[1]))
            RaiseXMLDateTime(text);
        const int oh = ToInt(o[0]), om = ToInt(o[1]);
        if (oh > 14 || om > 59)
            RaiseXMLDateTime(text);
        // Local time is UTC plus the offset, so the offset is subtracted:
        // 2024-01-01T01:00:00+02:00 gives 120 minutes and becomes 2023-12-31 23:00 UTC.
        const int offset = (oh * 60 + om) * (sign == u'-' ? -1 : 1);
        days -= offset / 1440.0;
    }
    // The conversion comes last because adding times and offsets is correct only on the linear
    // scale; before day 0 the fraction of a date-time number runs the other way.
    return LinearDaysToDateTime(days);
}

QString FormatXMLTime(TyDateTime DateTime) {
    // The date is dropped, so 0.5 and 1.5 both give "12:00:00Z".
    const TySystemTime s = MSecToSystemTime(DateTimeToMSec(DateTime));
    QString r = QStringLiteral("%1:%2:%3")
                    .arg(s.Hour, 2, 10, QLatin1Char('0'))
                    .arg(s.Minute, 2, 10, QLatin1Char('0'))
                    .arg(s.Second, 2, 10, QLatin1Char('0'));
    if (s.Milliseconds != 0)
        r += QStringLiteral(".%1").arg(s.Milliseconds, 3, 10, QLatin1Char('0'));
    return r + QLatin1Char('Z');
}

TyArrayOfString SplitDateTimeFields(TyDateTime DateTime) {
    const TySystemTime s = MSecToSystemTime(DateTimeToMSec(DateTime));
    const auto two = [](int V) { return QStringLiteral("%1").arg(V, 2, 10, QLatin1Char('0')); };
    // Milliseconds are written even when zero, as in "05.000", unlike in the XML texts.
    return {QStringLiteral("%1").arg(s.Year, 4, 10, QLatin1Char('0')),
            two(s.Month),
            two(s.Day),
            two(s.Hour),
            two(s.Minute),
            two(s.Second) + QStringLiteral(".%1").arg(s.Milliseconds, 3, 10, QLatin1Char('0'))};
}
