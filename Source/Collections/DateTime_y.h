#pragma once
// Immutable date-time values, one for local time and one for UTC. Each holds
// its moment in three forms: the date-time number, the file time and the
// calendar fields, so that every user reads the form it needs directly.
// The empty value (number 0, file time 0, all fields 0) maps to the empty
// value of every other form instead of being converted.
//
// Also the XML Schema date-time texts (FormatXMLDateTime, ParseXMLDateTime),
// which the XML layer uses as well.

#include "Collections/Quintle_y.h"

#include <ctime>

class QLocale;

// Days since 1899-12-30 00:00; the fraction is the time of day. Before that
// day the integer part is the (negative) day and the fraction still counts
// forward from its midnight, as in the class library's date-time numbers.
using TyDateTime = double;

// Seconds and nanoseconds since 1970-01-01 00:00 (stat's st_mtim and
// clock_gettime). A local value counts its wall-clock time the same way.
using TyFileTime = struct timespec;

// Calendar fields; DayOfWeek runs from 0 (Sunday) to 6.
struct TySystemTime {
    uint16_t Year = 0, Month = 0, DayOfWeek = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, Milliseconds = 0;
    friend bool operator==(const TySystemTime &, const TySystemTime &) = default;
};

class IyUTCDateTime;

class IyLocalDateTime : public virtual IyObject {
public:
    // This moment minus the other in milliseconds, truncated toward zero.
    virtual Int64 DiffInMSec(const Ref<IyLocalDateTime> &LocalDateTime) = 0;
    // The same moment in UTC by the time-zone rules in force on its date.
    virtual Ref<IyUTCDateTime> ToUTCDateTime() = 0;
    virtual TyDateTime getAsDateTime() = 0;
    virtual TyFileTime getAsFileTime() = 0;
    virtual TySystemTime getAsSystemTime() = 0;
};

class IyUTCDateTime : public virtual IyObject {
public:
    virtual Int64 DiffInMSec(const Ref<IyUTCDateTime> &UTCDateTime) = 0;
    virtual Ref<IyLocalDateTime> ToLocalDateTime() = 0;
    virtual TyDateTime getAsDateTime() = 0;
    virtual TyFileTime getAsFileTime() = 0;
    virtual TySystemTime getAsSystemTime() = 0;
    // The XML Schema date-time text (FormatXMLDateTime).
    virtual QString getAsXMLDateTime() = 0;
};

// Every constructor derives the two other forms from the one it is given.
// Calendar fields that name no real date or time raise EConvertError.
class CyLocalDateTime : public CyObject, public virtual IyLocalDateTime {
public:
    explicit CyLocalDateTime(TyDateTime LocalDateTime);
    explicit CyLocalDateTime(const TyFileTime &LocalFileTime);
    explicit CyLocalDateTime(const TySystemTime &LocalSystemTime);
    CyLocalDateTime();

    Int64 DiffInMSec(const Ref<IyLocalDateTime> &LocalDateTime) override;
    Ref<IyUTCDateTime> ToUTCDateTime() override;
    TyDateTime getAsDateTime() override { return _LocalDateTime; }
    TyFileTime getAsFileTime() override { return _LocalFileTime; }
    TySystemTime getAsSystemTime() override { return _LocalSystemTime; }
    // Ordered by the file times cut to whole milliseconds, the empty value
    // first; another kind of object raises EConvertError.
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    // The locale's short date and time without seconds; " " when empty.
    QString getToStr() override;

private:
    TyDateTime _LocalDateTime = 0;
    TyFileTime _LocalFileTime{};
    TySystemTime _LocalSystemTime;
};

class CyUTCDateTime : public CyObject, public virtual IyUTCDateTime {
public:
    explicit CyUTCDateTime(TyDateTime UTCDateTime);
    explicit CyUTCDateTime(const TyFileTime &UTCFileTime);
    explicit CyUTCDateTime(const TySystemTime &UTCSystemTime);
    // Reads an XML Schema date-time text (ParseXMLDateTime).
    explicit CyUTCDateTime(const QString &UTCXMLDateTime);
    CyUTCDateTime();

    Int64 DiffInMSec(const Ref<IyUTCDateTime> &UTCDateTime) override;
    Ref<IyLocalDateTime> ToLocalDateTime() override;
    TyDateTime getAsDateTime() override { return _UTCDateTime; }
    TyFileTime getAsFileTime() override { return _UTCFileTime; }
    TySystemTime getAsSystemTime() override { return _UTCSystemTime; }
    QString getAsXMLDateTime() override;
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    // As the local value's text, written as UTC.
    QString getToStr() override;

private:
    TyDateTime _UTCDateTime = 0;
    TyFileTime _UTCFileTime{};
    TySystemTime _UTCSystemTime;
};

// The locale's short time format without its seconds: the seconds field
// goes with the separator before it ("HH:mm:ss" of the C locale shows
// "HH:mm"), so a time shown to the minute never shows seconds as ":00".
QString ShortTimeFormatWithoutSeconds(const QLocale &Locale);

// The current local and UTC time, read once from the clock.
Ref<IyLocalDateTime> LocalNow();
Ref<IyUTCDateTime> UTCNow();

// The XML Schema date-time text of a UTC date-time number: YYYY-MM-DD, then
// "Thh:mm:ss", ".mmm" only when there are milliseconds, and "Z"; at exactly
// midnight the date alone.
QString FormatXMLDateTime(TyDateTime DateTime);

// The UTC date-time number of an XML Schema date-time text: date, "T", time
// (fractional seconds allowed) and an optional zone ("Z" or +hh:mm / -hh:mm).
// A text of any other form, or naming no real date or time, raises
// EConvertError.
TyDateTime ParseXMLDateTime(const QString &Text);

// The three parts of a date-time text: the date before the first "T"; in the
// rest, the zone from the last "Z" (else "+", else "-") on, the time before.
// A text without "T" raises EConvertError.
void SplitXMLDateTimeText(const QString &Text, QString &Date, QString &Time, QString &TimeZone);

// The UTC date-time number of the fields of a date-time text (seconds may
// have a fraction; the zone is empty, "Z" or +hh:mm / -hh:mm). Fields that
// name no real date, time or zone raise EConvertError.
TyDateTime EncodeXMLDateTime(const QString &Year, const QString &Month, const QString &Day, const QString &Hour,
                             const QString &Minute, const QString &Second, const QString &TimeZone);

// The XML Schema time text of the time of day: hh:mm:ss, ".mmm" only when
// there are milliseconds, and "Z".
QString FormatXMLTime(TyDateTime DateTime);

// Year (four digits), month, day, hour, minute (two digits each) and seconds
// with milliseconds ("05.250") of a date-time number.
TyArrayOfString SplitDateTimeFields(TyDateTime DateTime);
