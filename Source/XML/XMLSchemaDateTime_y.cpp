/*
 * Converts between the text forms of the XML Schema date and time types and one decimal number per
 * value. Full dates and times go through the shared date-time routines, while the partial types
 * are computed here as plain integers counted from zero, apart from the year. Most partial readers
 * first cut the text to the length of a template, split it at the hyphens and pick fields by
 * index; a missing field ends in EConvertError.
 */
#include "XML/XMLSchemaDateTime_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"

static const ResourceString SMalformedValue("XMLSchemaDateTime_y", "\"%s\" is not a valid %s value.");

namespace {

// The month lengths of a leap year.
constexpr int MonthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

[[noreturn]] void RaiseMalformed(const QString &Text, const char *Datatype) {
    throw EConvertError(yString::Format(SMalformedValue.get(), {Text, QString::fromLatin1(Datatype)}));
}

// Drops the fraction, so a value with a time part formats like its whole number.
Int64 IntegerOf(const Ref<IyBigFloat> &Value) { return Value->Trunc()->WriteToInt64(); }

// Pads the magnitude and puts the sign in front afterwards, so -5 at width 4 gives "-0005". Longer
// numbers are not cut: 12345 at width 4 stays as it is.
QString PaddedXMLSchemaDateTime(Int64 V, int Width) {
    const QString digits = QString::number(V < 0 ? -V : V).rightJustified(Width, u'0');
    return V < 0 ? QLatin1Char('-') + digits : digits;
}

// The fields of a template split; a missing one makes the text malformed.
const QString &Part(const TyArrayOfString &Parts, size_t Index, const QString &Text, const char *Datatype) {
    // Returns a reference into Parts, so the array has to outlive the result.
    if (Index >= Parts.size())
        RaiseMalformed(Text, Datatype);
    return Parts[Index];
}

} // namespace

// Only the length of Template counts, not its letters. "2024-05-17Z" with a template of ten
// characters loses the "Z" and gives "2024", "05" and "17". Leading hyphens produce empty fields,
// which is why readers of such forms start at index 2 or 3.
TyArrayOfString SplitByLexicalTemplate(const QString &Text, const QString &Template) {
    return yString::Split2(Text.left(Template.size()), QStringLiteral("-"));
}

QString FormatXMLDateTimeValue(const Ref<IyBigFloat> &Value) { return FormatXMLDateTime(Value->WriteToExtended()); }

Ref<IyBigFloat> ParseXMLDateTimeValue(const QString &Text) { return New<CyBigFloat>(ParseXMLDateTime(Text)); }

QString FormatXMLDateValue(const Ref<IyBigFloat> &Value) {
    const TyArrayOfString f = SplitDateTimeFields(Value->WriteToExtended());
    return yString::Format(QStringLiteral("%4s-%2s-%2s"), {f[0], f[1], f[2]});
}

Ref<IyBigFloat> ParseXMLDateValue(const QString &Text) {
    const TyArrayOfString p = SplitByLexicalTemplate(Text, QStringLiteral("CCYY-MM-DD"));
    // "2024-05" yields two fields and is refused before p[2] is read.
    if (p.size() != 3)
        RaiseMalformed(Text, "date");
    return New<CyBigFloat>(EncodeXMLDateTime(p[0], p[1], p[2], QStringLiteral("00"), QStringLiteral("00"),
                                             QStringLiteral("00"), QString()));
}

QString FormatXMLTimeValue(const Ref<IyBigFloat> &Value) {
    const TyArrayOfString f = SplitDateTimeFields(Value->WriteToExtended());
    return yString::Format(QStringLiteral("%2s:%2s:%2s"), {f[3], f[4], f[5]});
}

Ref<IyBigFloat> ParseXMLTimeValue(const QString &Text) {
    // Puts a fixed day in front so that the dateTime reader can do the work: "13:20:00" becomes
    // "2000-01-01T13:20:00". The text is passed on whole, including whatever follows the seconds.
    return New<CyBigFloat>(ParseXMLDateTime(yString::Format(
        QStringLiteral("%4s-%2s-%2sT%s"), {QStringLiteral("2000"), QStringLiteral("01"), QStringLiteral("01"), Text})));
}

QString FormatXMLGYearMonth(const Ref<IyBigFloat> &Value) {
    // Reverses year * 12 + month - 1: 24292 / 12 is 2024 with remainder 4, which gives "2024-05".
    const Int64 n = IntegerOf(Value);
    return PaddedXMLSchemaDateTime(n / 12, 4) + QLatin1Char('-') + PaddedXMLSchemaDateTime(n % 12 + 1, 2);
}

Ref<IyBigFloat> ParseXMLGYearMonth(const QString &Text) {
    const TyArrayOfString p = SplitByLexicalTemplate(Text, QStringLiteral("CCYY-MM"));
    const Int64 year = yString::ToInteger(Part(p, 0, Text, "gYearMonth"));
    const Int64 month = yString::ToInteger(Part(p, 1, Text, "gYearMonth"));
    return New<CyBigFloat>(QString::number(year * 12 + month - 1));
}

QString FormatXMLGYear(const Ref<IyBigFloat> &Value) { return PaddedXMLSchemaDateTime(IntegerOf(Value), 4); }

// No template is applied, so the whole text reaches CyBigFloat, including a sign or a fifth digit.
Ref<IyBigFloat> ParseXMLGYear(const QString &Text) { return New<CyBigFloat>(Text); }

QString FormatXMLGMonthDay(const Ref<IyBigFloat> &Value) {
    // Sub works in place, so the countdown runs on a copy and the caller's value stays as it was.
    const Ref<IyBigFloat> c = Value->Clone();
    int month = 1;
    Int64 day = 1;
    for (int i = 0; i < 12; ++i) {
        // Taken before the subtraction, while c still counts from the start of this month. For 59,
        // January gives day 60 and leaves 28; February gives day 29 and leaves -1, so the result
        // is "--02-29".
        day = c->Trunc()->WriteToInt64() + 1;
        c->Sub(Ref<IyBigFloat>(New<CyBigFloat>(QString::number(MonthDays[month - 1]))));
        // Zero must not stop the loop: 31 leaves 0 after January and is the first of February.
        if (c->getIsNegative())
            break;
        ++month;
    }
    // A number beyond the year (366 and up) would name a 13th month.
    if (month > 12)
        RaiseMalformed(Value->WriteToString(false), "gMonthDay");
    return QLatin1String("--") + PaddedXMLSchemaDateTime(month, 2) + QLatin1Char('-') + PaddedXMLSchemaDateTime(day, 2);
}

Ref<IyBigFloat> ParseXMLGMonthDay(const QString &Text) {
    const TyArrayOfString p = SplitByLexicalTemplate(Text, QStringLiteral("--MM-DD"));
    const int32_t month = yString::ToInteger(Part(p, 2, Text, "gMonthDay"));
    const int32_t day = yString::ToInteger(Part(p, 3, Text, "gMonthDay"));
    // The month is tested first because it indexes MonthDays. The leap-year table lets "--02-29"
    // pass and refuses "--02-30".
    if (month < 1 || month > 12 || day < 1 || day > MonthDays[month - 1])
        RaiseMalformed(Text, "gMonthDay");
    Int64 n = day - 1;
    for (int m = 1; m < month; ++m)
        n += MonthDays[m - 1];
    return New<CyBigFloat>(QString::number(n));
}

QString FormatXMLGMonth(const Ref<IyBigFloat> &Value) {
    return QLatin1String("--") + PaddedXMLSchemaDateTime(IntegerOf(Value) + 1, 2);
}

Ref<IyBigFloat> ParseXMLGMonth(const QString &Text) {
    const TyArrayOfString p = SplitByLexicalTemplate(Text, QStringLiteral("--MM"));
    // "--05" splits into two empty fields and "05", hence index 2; the result is 4.
    const Ref<IyBigFloat> r = New<CyBigFloat>(Part(p, 2, Text, "gMonth"));
    r->Sub(Ref<IyBigFloat>(New<CyBigFloat>(QStringLiteral("1"))));
    return r;
}

QString FormatXMLGDay(const Ref<IyBigFloat> &Value) {
    return QLatin1String("---") + PaddedXMLSchemaDateTime(IntegerOf(Value) + 1, 2);
}

Ref<IyBigFloat> ParseXMLGDay(const QString &Text) {
    const TyArrayOfString p = SplitByLexicalTemplate(Text, QStringLiteral("---DD"));
    // Three leading hyphens give three empty fields, so "---17" has its day at index 3 and yields
    // 16.
    const Ref<IyBigFloat> r = New<CyBigFloat>(Part(p, 3, Text, "gDay"));
    r->Sub(Ref<IyBigFloat>(New<CyBigFloat>(QStringLiteral("1"))));
    return r;
}
