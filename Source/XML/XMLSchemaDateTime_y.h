#pragma once
// Writers and readers between the lexical forms of the XML Schema date and
// time datatypes and exact decimals, and the template split they share.
// What the decimal holds:
//   dateTime   the date-time number (days since 1899-12-30, UTC)
//   date       the date-time number of the day at 00:00
//   time       the date-time number of the time on 2000-01-01
//   gYearMonth year * 12 + month - 1
//   gYear      the year
//   gMonthDay  0-based day of a 366-day year
//   gMonth     month - 1
//   gDay       day - 1
// No writer changes the decimal it is given.

#include "Collections/DateTime_y.h"
#include "XML/BigFloat_y.h"

// The first as many characters of Text as Template has, split at every "-".
TyArrayOfString SplitByLexicalTemplate(const QString &Text, const QString &Template);

QString FormatXMLDateTimeValue(const Ref<IyBigFloat> &Value);
Ref<IyBigFloat> ParseXMLDateTimeValue(const QString &Text);
QString FormatXMLDateValue(const Ref<IyBigFloat> &Value);
Ref<IyBigFloat> ParseXMLDateValue(const QString &Text);
QString FormatXMLTimeValue(const Ref<IyBigFloat> &Value);
Ref<IyBigFloat> ParseXMLTimeValue(const QString &Text);
QString FormatXMLGYearMonth(const Ref<IyBigFloat> &Value);
Ref<IyBigFloat> ParseXMLGYearMonth(const QString &Text);
QString FormatXMLGYear(const Ref<IyBigFloat> &Value);
Ref<IyBigFloat> ParseXMLGYear(const QString &Text);
QString FormatXMLGMonthDay(const Ref<IyBigFloat> &Value);
Ref<IyBigFloat> ParseXMLGMonthDay(const QString &Text);
QString FormatXMLGMonth(const Ref<IyBigFloat> &Value);
Ref<IyBigFloat> ParseXMLGMonth(const QString &Text);
QString FormatXMLGDay(const Ref<IyBigFloat> &Value);
Ref<IyBigFloat> ParseXMLGDay(const QString &Text);
