#include "XMLSyntax/XMLValueGenerator_y.h"

#include "Collections/ResourceStrings_y.h"
#include "XML/XMLSchemaDateTime_y.h"
#include "XMLSyntax/XMLPatternExceptions_y.h"
#include "XMLSyntax/XMLValueGeneratorByPattern_y.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <utility>

namespace {

const ResourceString SCannotGenerateSampleValue("XMLValueGenerator_y", "CANNOT GENERATE SAMPLE VALUE: ");
const ResourceString SDatatypeTooComplex("XMLValueGenerator_y", "DATATYPE %s IS TOO COMPLEX");
const ResourceString SDatatypeIsTooComplex("XMLValueGenerator_y", "DATATYPE IS TOO COMPLEX");
const ResourceString SDatatypeUnknownByName("XMLValueGenerator_y", "DATATYPE %s IS UNKNOWN");
const ResourceString SSampleValueTooLong("XMLValueGenerator_y", "The value would be longer than %d characters.");

QString CannotGenerate(const QString &Reason) { return SCannotGenerateSampleValue.get() + Reason; }

QString TooLong() { return CannotGenerate(yString::Format(SSampleValueTooLong, {MaxSampleValueLength})); }

QString TooComplex(const Ref<IySimpleTypeDatatypeRef> &Type) {
    return Type->getQName().isEmpty() ? SDatatypeIsTooComplex.get()
                                      : yString::Format(SDatatypeTooComplex, {Type->getUName()});
}

// Converters of this unit; the date, time and g-type ones are the XML
// layer's.
QString BigFloatToBoolean(const Ref<IyBigFloat> &V) { return V->getIsZero() ? u"false"_qs : u"true"_qs; }
Ref<IyBigFloat> BooleanToBigFloat(const QString &S) { return New<CyBigFloat>(S == u"false" ? 0.0 : 1.0); }
QString BigFloatToDecimal(const Ref<IyBigFloat> &V) { return V->WriteToString(false); }
Ref<IyBigFloat> DecimalToBigFloat(const QString &S) { return New<CyBigFloat>(S); }
QString BigFloatToDouble(const Ref<IyBigFloat> &V) { return V->WriteToString(true); }
Ref<IyBigFloat> DoubleToBigFloat(const QString &S) { return New<CyBigFloat>(S); }

bool GenerateFixedPatternValue(const Ref<IySimpleTypeDatatypeRef> &Type, QString &Value,
                               std::initializer_list<std::pair<const char16_t *, const char16_t *>> Known) {
    Value.clear();
    Ref<IyPatterns> patterns = Type->getPatterns();
    if (!patterns || patterns->getCount() != 1)
        return false;
    const QString pattern = patterns->getPatterns(0)->getValue();
    for (const auto &[text, sample] : Known)
        if (pattern == QStringView(text)) {
            Value = QString::fromUtf16(sample);
            return true;
        }
    return false;
}

bool GenerateDateValueByPatterns(const Ref<IySimpleTypeDatatypeRef> &Type, QString &Value) {
    return GenerateFixedPatternValue(Type, Value,
                                     {{u"\\d\\d\\d\\d-\\d\\d-\\d\\d", u"2006-05-31"},
                                      {u"\\d\\d\\d\\d-\\d\\d-\\d\\d(Z|(\\+|-)\\d\\d:\\d\\d)", u"2006-05-31Z"}});
}

bool GenerateDateTimeValueByPatterns(const Ref<IySimpleTypeDatatypeRef> &Type, QString &Value) {
    return GenerateFixedPatternValue(
        Type, Value,
        {{u"\\d\\d\\d\\d-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(Z|(\\+|-)\\d\\d:\\d\\d)", u"2006-05-31T04:51:00Z"}});
}

bool GenerateTimeValueByPatterns(const Ref<IySimpleTypeDatatypeRef> &Type, QString &Value) {
    return GenerateFixedPatternValue(
        Type, Value,
        {{u"\\d\\d:\\d\\d:\\d\\d", u"04:51:00"}, {u"\\d\\d:\\d\\d:\\d\\d(Z|(\\+|-)\\d\\d:\\d\\d)", u"04:51:00Z"}});
}

class CyXMLBigFloatValueGenerator : public CyObject, public virtual IyXMLValueGenerator {
public:
    CyXMLBigFloatValueGenerator(TGenerateValueByPatterns GenerateValueByPatterns, const QString &DefaultValue,
                                TBigFloat2WS BigFloat2WS, TWS2BigFloat WS2BigFloat,
                                TGenerateDecimalValueByDigits GenerateDecimalValueByDigits, bool FractionDigitsAllowed,
                                const QString &MinValue, const QString &MaxValue, const QString &Step)
        : _DefaultValue(DefaultValue), _BigFloat2WS(BigFloat2WS), _WS2BigFloat(WS2BigFloat),
          _GenerateDecimalValueByDigits(GenerateDecimalValueByDigits),
          _GenerateValueByPatterns(GenerateValueByPatterns), _FractionDigitsAllowed(FractionDigitsAllowed),
          _MinValue(MinValue), _MaxValue(MaxValue), _Step(Step) {}

    QString GenerateValue(const QString &, const Ref<IySimpleTypeDatatypeRef> &Type,
                          const Ref<IyFastStringList> &) override {
        QString value;
        if (_GenerateValueByPatterns && _GenerateValueByPatterns(Type, value))
            return value;
        const QString minExclusive = Type->getMinExclusive(), maxExclusive = Type->getMaxExclusive();
        QString minInclusive = Type->getMinInclusive(), maxInclusive = Type->getMaxInclusive();
        if (minExclusive.isEmpty() && minInclusive.isEmpty())
            minInclusive = _MinValue;
        if (maxExclusive.isEmpty() && maxInclusive.isEmpty())
            maxInclusive = _MaxValue;
        if (!minInclusive.isEmpty() && !maxInclusive.isEmpty())
            return _Count++ % 2 == 0 ? minInclusive : maxInclusive;
        if (!minInclusive.isEmpty())
            return minInclusive;
        if (!maxInclusive.isEmpty())
            return maxInclusive;
        if (!minExclusive.isEmpty() && !maxExclusive.isEmpty()) {
            Ref<IyBigFloat> sum = _WS2BigFloat(minExclusive);
            sum->Add(_WS2BigFloat(maxExclusive));
            sum->Divide(2);
            if (!_FractionDigitsAllowed) {
                // To the nearest integer, a half toward zero.
                const double fraction = sum->Frac()->WriteToExtended();
                if (fraction == 0.5 || fraction == -0.5)
                    sum = New<CyBigFloat>(TyBigFloatData{sum->Trunc(), 0});
                else
                    sum->Round();
            }
            return _BigFloat2WS(sum);
        }
        if (!minExclusive.isEmpty()) {
            Ref<IyBigFloat> v = _WS2BigFloat(minExclusive);
            v->Add(_WS2BigFloat(_Step));
            return _BigFloat2WS(v);
        }
        if (!maxExclusive.isEmpty()) {
            Ref<IyBigFloat> v = _WS2BigFloat(maxExclusive);
            v->Sub(_WS2BigFloat(_Step));
            return _BigFloat2WS(v);
        }
        if (_GenerateDecimalValueByDigits && _GenerateDecimalValueByDigits(_FractionDigitsAllowed, Type, value))
            return value;
        return _DefaultValue;
    }
    QString GetDefaultValue(const QString &, const Ref<IyFastStringList> &) override { return _DefaultValue; }

private:
    QString _DefaultValue;
    TBigFloat2WS _BigFloat2WS;
    TWS2BigFloat _WS2BigFloat;
    TGenerateDecimalValueByDigits _GenerateDecimalValueByDigits;
    TGenerateValueByPatterns _GenerateValueByPatterns;
    int32_t _Count = 0;
    bool _FractionDigitsAllowed;
    QString _MinValue, _MaxValue, _Step;
};

class CyXMLFixedValueGenerator : public CyObject, public virtual IyXMLValueGenerator {
public:
    CyXMLFixedValueGenerator(TGenerateValueByPatterns GenerateValueByPatterns, const QString &DefaultValue)
        : _GenerateValueByPatterns(GenerateValueByPatterns), _DefaultValue(DefaultValue) {}
    QString GenerateValue(const QString &, const Ref<IySimpleTypeDatatypeRef> &Type,
                          const Ref<IyFastStringList> &) override {
        QString value;
        if (_GenerateValueByPatterns && _GenerateValueByPatterns(Type, value))
            return value;
        return _DefaultValue;
    }
    QString GetDefaultValue(const QString &, const Ref<IyFastStringList> &) override { return _DefaultValue; }

private:
    TGenerateValueByPatterns _GenerateValueByPatterns;
    QString _DefaultValue;
};

// Drops last characters while the text is too long.
void Shorten(QString &Text, int32_t Factor, const Ref<IySimpleTypeDatatypeRef> &Type) {
    while (!Text.isEmpty() && CompareLength(Text, Factor, Type) > 0)
        Text.chop(1);
}

class CyXMLLocalNameGenerator : public CyObject, public virtual IyXMLValueGenerator {
public:
    explicit CyXMLLocalNameGenerator(TGenerateValueByPatterns GenerateValueByPatterns)
        : _GenerateValueByPatterns(GenerateValueByPatterns) {}
    QString GenerateValue(const QString &LocalName, const Ref<IySimpleTypeDatatypeRef> &Type,
                          const Ref<IyFastStringList> &) override {
        QString value;
        if (_GenerateValueByPatterns(Type, value))
            return value;
        value = LocalName;
        while (CompareLength(value, 1, Type) < 0) {
            // An empty name never lengthens, and no sample grows past the cap.
            if (LocalName.isEmpty() || value.size() > MaxSampleValueLength)
                return TooLong();
            value += u'-' + LocalName;
        }
        Shorten(value, 1, Type);
        return value;
    }
    QString GetDefaultValue(const QString &LocalName, const Ref<IyFastStringList> &) override { return LocalName; }

private:
    TGenerateValueByPatterns _GenerateValueByPatterns;
};

class CyXMLStringValueGenerator : public CyObject, public virtual IyXMLValueGenerator {
public:
    CyXMLStringValueGenerator(TGenerateValueByPatterns GenerateValueByPatterns, int32_t LengthFactor,
                              const QString &Separator, const QString &Value)
        : _GenerateValueByPatterns(GenerateValueByPatterns), _LengthFactor(LengthFactor), _Separator(Separator),
          _Value(Value) {}
    QString GenerateValue(const QString &, const Ref<IySimpleTypeDatatypeRef> &Type,
                          const Ref<IyFastStringList> &) override {
        QString value;
        if (_GenerateValueByPatterns(Type, value))
            return value;
        if (_Value.contains(u"{#}")) {
            QString filler;
            for (;;) {
                value = QString(_Value).replace(u"{#}"_qs, filler);
                if (CompareLength(value, _LengthFactor, Type) >= 0)
                    break;
                if (value.size() > MaxSampleValueLength)
                    return TooLong();
                filler += u'-';
            }
        } else {
            value = _Value;
            while (CompareLength(value, _LengthFactor, Type) < 0) {
                if (value.size() > MaxSampleValueLength)
                    return TooLong();
                value += _Separator + _Value;
            }
        }
        Shorten(value, _LengthFactor, Type);
        return value;
    }
    QString GetDefaultValue(const QString &, const Ref<IyFastStringList> &) override {
        return QString(_Value).remove(u"{#}"_qs);
    }

private:
    TGenerateValueByPatterns _GenerateValueByPatterns;
    int32_t _LengthFactor;
    QString _Separator, _Value;
};

class CyXMLIDGenerator : public CyObject, public virtual IyXMLValueGenerator {
public:
    QString GenerateValue(const QString &, const Ref<IySimpleTypeDatatypeRef> &Type,
                          const Ref<IyFastStringList> &IDs) override {
        const QString number = QString::number(IDs->getCount() + 1);
        QString filler, value;
        for (;;) {
            value = u"ID-"_qs + filler + number;
            if (CompareLength(value, 1, Type) >= 0)
                break;
            if (value.size() > MaxSampleValueLength)
                return TooLong();
            filler += u'0';
        }
        IDs->InsertAtEnd(value);
        return value;
    }
    QString GetDefaultValue(const QString &, const Ref<IyFastStringList> &IDs) override {
        const QString value = u"ID-"_qs + QString::number(IDs->getCount() + 1);
        IDs->InsertAtEnd(value);
        return value;
    }
};

class CyXMLIDREFGenerator : public CyObject, public virtual IyXMLValueGenerator {
public:
    explicit CyXMLIDREFGenerator(const QString &Empty) : _Empty(Empty) {}
    QString GenerateValue(const QString &LocalName, const Ref<IySimpleTypeDatatypeRef> &,
                          const Ref<IyFastStringList> &IDs) override {
        return GetDefaultValue(LocalName, IDs);
    }
    QString GetDefaultValue(const QString &, const Ref<IyFastStringList> &IDs) override {
        return IDs->getCount() > 0 ? IDs->getValues(0) : _Empty;
    }

private:
    QString _Empty;
};

// A datatype the table lacks: a text that says so, never a failed lookup.
class CyXMLUnknownValueGenerator : public CyObject, public virtual IyXMLValueGenerator {
public:
    explicit CyXMLUnknownValueGenerator(const QString &LocalName) : _LocalName(LocalName) {}
    QString GenerateValue(const QString &, const Ref<IySimpleTypeDatatypeRef> &,
                          const Ref<IyFastStringList> &) override {
        return yString::Format(SDatatypeUnknownByName, {_LocalName});
    }
    QString GetDefaultValue(const QString &, const Ref<IyFastStringList> &) override {
        return yString::Format(SDatatypeUnknownByName, {_LocalName});
    }

private:
    QString _LocalName;
};

using TyValueGeneratorTable = std::map<QString, Ref<IyXMLValueGenerator>>;

TyValueGeneratorTable MakeValueGeneratorTable() {
    TyValueGeneratorTable t;
    auto number = [&](const char *Name, const char *Default, const char *Min, const char *Max, bool Digits) {
        t[QString::fromLatin1(Name)] = New<CyXMLBigFloatValueGenerator>(
            GenerateValueByPatterns, QString::fromLatin1(Default), BigFloatToDecimal, DecimalToBigFloat,
            Digits ? GenerateDecimalValueByDigits : nullptr, false, QString::fromLatin1(Min), QString::fromLatin1(Max),
            u"1"_qs);
    };
    auto timed = [&](const char *Name, const char *Default, TGenerateValueByPatterns Hook, TBigFloat2WS ToText,
                     TWS2BigFloat FromText, const QString &Step) {
        t[QString::fromLatin1(Name)] = New<CyXMLBigFloatValueGenerator>(
            Hook, QString::fromLatin1(Default), ToText, FromText, nullptr, true, QString(), QString(), Step);
    };
    auto one = [](TBigFloat2WS ToText) { return ToText(New<CyBigFloat>(1.0)); };
    t[u"boolean"_qs] = New<CyXMLBigFloatValueGenerator>(GenerateValueByPatterns, u"false"_qs, BigFloatToBoolean,
                                                        BooleanToBigFloat, nullptr, false, QString(), QString(),
                                                        u"true"_qs);
    number("byte", "64", "-128", "127", true);
    timed("date", "2006-05-31", GenerateDateValueByPatterns, FormatXMLDateValue, ParseXMLDateValue, u"1899-12-31"_qs);
    timed("dateTime", "2006-05-31T04:51:00", GenerateDateTimeValueByPatterns, FormatXMLDateTimeValue,
          ParseXMLDateTimeValue, u"1899-12-31T00:00:00Z"_qs);
    t[u"decimal"_qs] = New<CyXMLBigFloatValueGenerator>(GenerateValueByPatterns, u"3.1415926535"_qs, BigFloatToDecimal,
                                                        DecimalToBigFloat, GenerateDecimalValueByDigits, true,
                                                        QString(), QString(), u"1"_qs);
    t[u"double"_qs] = New<CyXMLBigFloatValueGenerator>(GenerateValueByPatterns, u"2.7182818284"_qs, BigFloatToDouble,
                                                       DoubleToBigFloat, nullptr, true, QString(), QString(), u"1"_qs);
    t[u"float"_qs] = New<CyXMLBigFloatValueGenerator>(GenerateValueByPatterns, u"-7446.445E5"_qs, BigFloatToDouble,
                                                      DoubleToBigFloat, nullptr, true, QString(), QString(), u"1"_qs);
    timed("gDay", "---31", GenerateValueByPatterns, FormatXMLGDay, ParseXMLGDay, one(FormatXMLGDay));
    timed("gMonth", "--05", GenerateValueByPatterns, FormatXMLGMonth, ParseXMLGMonth, one(FormatXMLGMonth));
    timed("gMonthDay", "--05-31", GenerateValueByPatterns, FormatXMLGMonthDay, ParseXMLGMonthDay,
          one(FormatXMLGMonthDay));
    timed("gYear", "2006", GenerateValueByPatterns, FormatXMLGYear, ParseXMLGYear, one(FormatXMLGYear));
    timed("gYearMonth", "2006-05", GenerateValueByPatterns, FormatXMLGYearMonth, ParseXMLGYearMonth,
          one(FormatXMLGYearMonth));
    number("int", "42", "-2147483648", "2147483647", true);
    number("integer", "10002", "", "", true);
    number("long", "1066", "-9223372036854775808", "9223372036854775807", true);
    number("negativeInteger", "-100", "", "-1", true);
    number("nonNegativeInteger", "+99", "0", "", true);
    number("nonPositiveInteger", "-99", "", "0", true);
    number("positiveInteger", "+100", "1", "", true);
    number("short", "+32767", "-32768", "32767", true);
    timed("time", "04:51:00", GenerateTimeValueByPatterns, FormatXMLTimeValue, ParseXMLTimeValue, u"00:00:01"_qs);
    number("unsignedByte", "64", "0", "255", true);
    number("unsignedInt", "32334", "0", "4294967295", true);
    number("unsignedLong", "123456789", "0", "18446744073709551615", true);
    number("unsignedShort", "65535", "0", "65535", true);
    auto localName = [&](const char *Name) {
        t[QString::fromLatin1(Name)] = New<CyXMLLocalNameGenerator>(GenerateValueByPatterns);
    };
    auto fixed = [&](const char *Name, const char *Text, TGenerateValueByPatterns Hook) {
        t[QString::fromLatin1(Name)] = New<CyXMLFixedValueGenerator>(Hook, QString::fromLatin1(Text));
    };
    localName("anySimpleType");
    t[u"anyURI"_qs] = New<CyXMLStringValueGenerator>(GenerateValueByPatterns, 1, QString(),
                                                     u"http://www.example{#}.com/"_qs);
    fixed("base64Binary", "cnRjbGNyZW9scg==", GenerateValueByPatterns);
    fixed("duration", "P1Y2M3DT10H30M", GenerateValueByPatterns);
    fixed("ENTITIES", "ENTITY-1 ENTITY-2 ENTITY-3", nullptr);
    fixed("ENTITY", "ENTITY", GenerateValueByPatterns);
    t[u"hexBinary"_qs] = New<CyXMLStringValueGenerator>(GenerateValueByPatterns, 2, QString(), u"0FB7"_qs);
    t[u"ID"_qs] = New<CyXMLIDGenerator>();
    t[u"IDREF"_qs] = New<CyXMLIDREFGenerator>(u"ID-1"_qs);
    t[u"IDREFS"_qs] = New<CyXMLIDREFGenerator>(u"ID-1 ID-2 ID-3"_qs);
    fixed("language", "en-US", GenerateValueByPatterns);
    localName("Name");
    localName("NCName");
    t[u"NMTOKEN"_qs] = New<CyXMLStringValueGenerator>(GenerateValueByPatterns, 1, QString(), u"NMTOKEN{#}"_qs);
    fixed("NMTOKENS", "NMTOKEN-1 NMTOKEN-2 NMTOKEN-3", nullptr);
    t[u"normalizedString"_qs] = New<CyXMLStringValueGenerator>(GenerateValueByPatterns, 1, u" "_qs, u"Hello Paris"_qs);
    fixed("QName", "QName", GenerateValueByPatterns);
    localName("string");
    localName("token");
    return t;
}

} // namespace

Ref<IyXMLValueGenerator> GetXMLValueGenerator(const QString &LocalName) {
    // Made once, also when threads ask at once; never changed afterwards.
    static const TyValueGeneratorTable Table = MakeValueGeneratorTable();
    const auto found = Table.find(LocalName);
    if (found == Table.end())
        return New<CyXMLUnknownValueGenerator>(LocalName);
    return found->second;
}

int32_t CompareLength(const QString &Value, int32_t Factor, const Ref<IySimpleTypeDatatypeRef> &Type) {
    const int32_t length = Type->getLengthValue();
    if (length >= 0) {
        const int64_t difference = Value.size() - int64_t(Factor) * length;
        return difference > 0 ? 1 : difference < 0 ? -1 : 0;
    }
    const int32_t minLength = Type->getMinLengthValue();
    if (minLength >= 0 && Value.size() < int64_t(Factor) * minLength)
        return -1;
    const int32_t maxLength = Type->getMaxLengthValue();
    if (maxLength >= 0 && Value.size() > int64_t(Factor) * maxLength)
        return 1;
    return 0;
}

bool GenerateDecimalValueByDigits(bool FractionDigitsAllowed, const Ref<IySimpleTypeDatatypeRef> &Type,
                                  QString &DecimalValue) {
    const QString fractionText = Type->getFractionDigits(), totalText = Type->getTotalDigits();
    if (fractionText.isEmpty() && totalText.isEmpty())
        return false;
    bool ok = false;
    int32_t f = 0;
    if (FractionDigitsAllowed) {
        f = fractionText.toInt(&ok);
        if (!ok || f < 0)
            f = 0;
    }
    int32_t t = totalText.toInt(&ok);
    if (!ok || t <= 0)
        t = f + 1;
    if (t > MaxSampleValueLength) {
        DecimalValue = TooLong();
        return true;
    }
    f = std::min(f, t);
    QString digits;
    for (int32_t i = 0; i < t; ++i)
        digits += QChar(u'1' + i % 9);
    if (f != 0) {
        digits.insert(t - f, u'.');
        if (f == t)
            digits.prepend(u'0');
    }
    DecimalValue = digits;
    return true;
}

bool GenerateValueByPatterns(const Ref<IySimpleTypeDatatypeRef> &Type, QString &Value) {
    Ref<IyPatterns> patterns = Type->getPatterns();
    if (!patterns || patterns->getCount() == 0)
        return false;
    try {
        if (Type->getMinExclusiveValue() != -1 || Type->getMaxExclusiveValue() != -1 ||
            Type->getMinInclusiveValue() != -1 || Type->getMaxInclusiveValue() != -1) {
            Value = CannotGenerate(TooComplex(Type));
            return true;
        }
        Value = GenerateValueFromPatterns(patterns);
        const int32_t length = Type->getLengthValue(), minLength = Type->getMinLengthValue(),
                      maxLength = Type->getMaxLengthValue();
        if ((length != -1 && length != Value.size()) || (minLength != -1 && minLength > Value.size()) ||
            (maxLength != -1 && maxLength < Value.size()))
            Value = CannotGenerate(TooComplex(Type));
    } catch (const std::exception &E) {
        // Every failure of reading, parsing or generating becomes the value.
        Value = CannotGenerate(GetExceptionMessage(E));
    }
    return true;
}
