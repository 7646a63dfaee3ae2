/*
 * Produces one sample text for a simple type, chosen by the name of its built-in datatype and
 * fitted to its facets. GetXMLValueGenerator finds the generator in a table built once, and
 * GenerateValue then receives the type on each call. Numbers and dates collect candidates and
 * return the first that passes bounds, digits and patterns; many text generators try the patterns
 * first and then fit a stock text with CompareLength. Failures come back as text, mostly with a
 * common prefix that the code tests for. The ID generator fills the caller's list that the IDREF
 * one reads, so IDs should be generated first.
 */
#include "XMLSyntax/XMLValueGenerator_y.h"

#include "Collections/ResourceStrings_y.h"
#include "XML/XMLSchemaDateTime_y.h"
#include "XMLSyntax/XMLPatternExceptions_y.h"
#include "XMLSyntax/XMLValueGeneratorByPattern_y.h"

#include <QRegularExpression>

#include <libxml/tree.h>
#include <libxml/xmlregexp.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
#include <utility>

namespace {

// Whether a text is in a datatype's lexical space, where a pattern may
// allow more.
using TLexical = bool (*)(const QString &);
// Declared ahead because generators above its definition call it. A null Lexical means that no
// check beyond patterns and lengths is wanted.
bool GenerateValueByPatternsIn(const Ref<IySimpleTypeDatatypeRef> &Type, QString &Value, TLexical Lexical);

// Doubles as the failure mark: callers recognise a failed value by testing whether it starts with
// this text, so a failure built without CannotGenerate passes for a sample.
const ResourceString SCannotGenerateSampleValue("XMLValueGenerator_y", "CANNOT GENERATE SAMPLE VALUE: ");
const ResourceString SDatatypeTooComplex("XMLValueGenerator_y", "DATATYPE %s IS TOO COMPLEX");
const ResourceString SDatatypeIsTooComplex("XMLValueGenerator_y", "DATATYPE IS TOO COMPLEX");
const ResourceString SDatatypeUnknownByName("XMLValueGenerator_y", "DATATYPE %s IS UNKNOWN");
const ResourceString SSampleValueTooLong("XMLValueGenerator_y", "The value would be longer than %d characters.");
const ResourceString SUnreadableBound("XMLValueGenerator_y", "A bound facet is no value of its datatype.");

QString CannotGenerate(const QString &Reason) { return SCannotGenerateSampleValue.get() + Reason; }

QString TooLong() { return CannotGenerate(yString::Format(SSampleValueTooLong, {MaxSampleValueLength})); }

QString TooComplex(const Ref<IySimpleTypeDatatypeRef> &Type) {
    // A type without a qualified name cannot be named in the message and gets the general wording.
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

// A year read without its time zone, which does not change its number;
// the datatype's own reader takes none.
Ref<IyBigFloat> ParseSampleGYear(const QString &S) {
    // Two digits, a colon and two digits must follow the sign, so the minus of a negative year is
    // not taken for a zone: "2006+02:00" becomes "2006", while "-0044" stays whole.
    static const QRegularExpression zone(u"(Z|[+-]\\d\\d:\\d\\d)$"_qs);
    return ParseXMLGYear(QString(S).remove(zone));
}

// A dateTime always has its time (midnight too), and no time zone, as the
// sample of the bare datatype: a zone beside a bound without one may leave
// the order undecided.
QString FormatSampleDateTime(const Ref<IyBigFloat> &V) {
    // The address of this function also marks the dateTime datatype: the generator compares its
    // writer with it to choose the zone handling and the lexical check. Another writer for
    // dateTime would need those comparisons changed too.
    QString text = FormatXMLDateTimeValue(V);
    if (!text.contains(u'T'))
        text += u"T00:00:00"_qs;
    if (text.endsWith(u'Z'))
        text.chop(1);
    return text;
}

// Compares the pattern's text literally with the known ones, so an equivalent pattern written
// another way is not recognised. Answers just for a type with exactly one pattern. On false Value
// is empty, and the number generator still tries the patterns by other means.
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

// The bare date pattern gets a sample without a zone, while the one that demands a zone gets the
// same date with Z.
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

// The patterns of a type as libxml2 compiles them for validation, so that a
// sample is known to match each; a pattern libxml2 refuses is not checked.
class TyPatternMatchers {
public:
    // xmlRegexpCompile returns null for a pattern it refuses, and that pattern is left out of the
    // list. If none compiles, MatchesAll therefore accepts any text.
    explicit TyPatternMatchers(const Ref<IyPatterns> &Patterns) {
        for (int32_t i = 0; i < Patterns->getCount(); ++i) {
            const QByteArray text = Patterns->getPatterns(i)->getValue().toUtf8();
            if (xmlRegexpPtr compiled = xmlRegexpCompile(reinterpret_cast<const xmlChar *>(text.constData())))
                _Compiled.push_back(compiled);
        }
    }
    // The compiled patterns belong to this object and are released here, once each.
    ~TyPatternMatchers() {
        for (xmlRegexpPtr compiled : _Compiled)
            xmlRegFreeRegexp(compiled);
    }
    // A copy would hold the same raw pointers and free them a second time, so copying is ruled
    // out.
    TyPatternMatchers(const TyPatternMatchers &) = delete;
    TyPatternMatchers &operator=(const TyPatternMatchers &) = delete;

    // xmlRegexpExec tests the whole value and returns 1 for a match, 0 for none and a negative
    // number for an error; comparing with 1 makes an error count as no match.
    bool MatchesAll(const QString &Value) const {
        // Kept in a variable so that the bytes stay alive while the loop passes their pointer to
        // libxml2.
        const QByteArray text = Value.toUtf8();
        for (xmlRegexpPtr compiled : _Compiled)
            if (xmlRegexpExec(compiled, reinterpret_cast<const xmlChar *>(text.constData())) != 1)
                return false;
        return true;
    }

private:
    std::vector<xmlRegexpPtr> _Compiled;
};

int32_t Compare(const Ref<IyBigFloat> &A, const Ref<IyBigFloat> &B) {
    // Sub changes the object it is called on, so the difference is taken on a clone and A stays as
    // it was. The result is the sign of A - B: 3 against 5 gives -1.
    const Ref<IyBigFloat> difference = A->Clone();
    difference->Sub(B);
    return difference->getIsZero() ? 0 : difference->getIsNegative() ? -1 : 1;
}

// 2024 and 2000 are leap years, 1900 is not: a full century counts only when 400 divides it.
bool IsLeapYear(int64_t Year) { return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0; }

// A date-like text of the form Shape whose year, month and day (the groups
// named, -1 for none) exist; a month-day without year may be 02-29.
bool IsGregorian(const QString &Text, const QString &Shape, int32_t YearGroup, int32_t MonthGroup, int32_t DayGroup) {
    // The match is as strict as Shape itself, so the callers' shapes carry their own ^ and $
    // anchors.
    const QRegularExpressionMatch match = QRegularExpression(Shape).match(Text);
    if (!match.hasMatch())
        return false;
    int64_t year = 2000;
    // Group 0 of a match is the whole text, so real groups start at 1 and the test > 0 also leaves
    // out -1.
    if (YearGroup > 0) {
        year = match.captured(YearGroup).toLongLong();
        if (year == 0)
            return false;
    }
    int32_t month = 1;
    if (MonthGroup > 0) {
        month = match.captured(MonthGroup).toInt();
        if (month < 1 || month > 12)
            return false;
    }
    if (DayGroup > 0) {
        // February has 29 here and is cut to 28 below when a year is known and is no leap year. So
        // --02-29 and 2024-02-29 pass, while 2023-02-29 is refused. Without a month the day may go
        // up to 31.
        static const int32_t days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const int32_t day = match.captured(DayGroup).toInt();
        int32_t most = MonthGroup > 0 ? days[month - 1] : 31;
        // The sign of a negative year is dropped before the leap test, so -0004 is judged like 4.
        if (YearGroup > 0 && month == 2 && !IsLeapYear(year < 0 ? -year : year))
            most = 28;
        if (day < 1 || day > most)
            return false;
    }
    return true;
}

// A decimal text's digits as the digits facets count them: no sign, no
// leading zeros, no trailing zeros after the point.
void CountDigits(const QString &Text, int32_t &Total, int32_t &Fraction) {
    // "-007.50" leaves "7" and "5": Total 2, Fraction 1. "0.05" leaves an empty whole part and
    // "05", so both counts are 2, because zeros straight after the point count. A plain "0" gives
    // 0 and 0.
    QString t = Text;
    if (t.startsWith(u'+') || t.startsWith(u'-'))
        t.remove(0, 1);
    const qsizetype point = t.indexOf(u'.');
    QString whole = point < 0 ? t : t.left(point), fraction = point < 0 ? QString() : t.mid(point + 1);
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    Fraction = int32_t(fraction.size());
    Total = int32_t(whole.size() + fraction.size());
}

bool FitsDigits(const QString &Candidate, const QString &TotalDigits, const QString &FractionDigits,
                bool FractionDigitsAllowed) {
    // Digits are not counted in a text with an exponent such as "1E5". It passes only where the
    // datatype allows fractions and neither digits facet is set.
    const bool decimalText = !Candidate.contains(u'E') && !Candidate.contains(u'e');
    if (!decimalText)
        return TotalDigits.isEmpty() && FractionDigits.isEmpty() && FractionDigitsAllowed;
    int32_t total = 0, fraction = 0;
    CountDigits(Candidate, total, fraction);
    if (!FractionDigitsAllowed && fraction > 0)
        return false;
    bool ok = false;
    // toInt sets ok to false for an empty or unreadable facet, which then sets no limit.
    if (const int32_t most = TotalDigits.toInt(&ok); ok && total > most)
        return false;
    if (const int32_t most = FractionDigits.toInt(&ok); ok && fraction > most)
        return false;
    return true;
}

// A decimal bound cut to the fraction digits allowed, and one unit of the
// last digit either way of it.
QStringList NearWithFractionDigits(const QString &Bound, const QString &FractionDigits) {
    // With bound "1.25" and one digit allowed, the cut is "1.2" and the list is 1.2, 1.3, 1.1;
    // with none allowed it is 1, 2, 0. Cutting goes toward zero and may land on the wrong side of
    // the bound, hence a neighbour each way; Fits sorts out the wrong ones.
    bool ok = false;
    const int32_t allowed = FractionDigits.toInt(&ok);
    const qsizetype point = Bound.indexOf(u'.');
    // A bound without a point has nothing to cut, and one with an exponent cannot be cut by
    // position, so neither yields candidates.
    if (!ok || allowed < 0 || point < 0 || Bound.contains(u'E') || Bound.contains(u'e'))
        return {};
    const QString cut = Bound.left(allowed == 0 ? point : point + 1 + allowed);
    QStringList near{cut};
    // One unit of the last digit allowed: 1 for none, 0.1 for one digit, 0.001 for three.
    const Ref<IyBigFloat> unit = New<CyBigFloat>(allowed == 0 ? u"1"_qs : u"0."_qs + QString(allowed - 1, u'0') + u'1');
    for (bool up : {true, false}) {
        const Ref<IyBigFloat> v = New<CyBigFloat>(cut);
        if (up)
            v->Add(unit);
        else
            v->Sub(unit);
        near << v->WriteToString(false);
    }
    return near;
}

// Handles each datatype whose values can be compared as numbers, dates and booleans included. A
// pair of converters leads from text to IyBigFloat and back, and the writer's address tells the
// generator which datatype it serves where rules differ.
class CyXMLBigFloatValueGenerator : public CyObject, public virtual IyXMLValueGenerator {
public:
    // An empty MinValue or MaxValue means that the datatype has no bound of its own. A null
    // GenerateDecimalValueByDigits turns the digits facets' own candidates off. Step is a text of
    // the datatype, read by WS2BigFloat like the bounds.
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
        QString value, patternValue;
        // True means that the hook gave an answer, which may be a failure text. It says something
        // else than hasPatterns below: the date hooks answer false for patterns they do not know.
        const bool patterned = _GenerateValueByPatterns && _GenerateValueByPatterns(Type, patternValue);
        // A facet's bound and the datatype's own can both apply (a byte with
        // minExclusive 5 still has minInclusive -128): the tighter one is
        // the bound, and a value past any of them is no answer.
        TyBound lower, upper;
        // Each call either leaves the bound or replaces it by a tighter one, so the order of the
        // calls does not change the result. The first text that cannot be read ends the method
        // with a message.
        if (!Tighten(lower, Type->getMinInclusive(), false, true) ||
            !Tighten(lower, Type->getMinExclusive(), true, true) || !Tighten(lower, _MinValue, false, true) ||
            !Tighten(upper, Type->getMaxInclusive(), false, false) ||
            !Tighten(upper, Type->getMaxExclusive(), true, false) || !Tighten(upper, _MaxValue, false, false))
            return CannotGenerate(SUnreadableBound.get());
        // The order of adding is the order of preference, because the first candidate that passes
        // the checks at the end is returned.
        QStringList candidates;
        // Drops empty texts and repeats, so the code below may offer the same value several times.
        const auto add = [&candidates](const QString &Candidate) {
            if (!Candidate.isEmpty() && !candidates.contains(Candidate))
                candidates << Candidate;
        };
        // Computes in numbers and writes the result back in the datatype's form: with step 1,
        // going up from "5" gives "6".
        const auto step = [this](const QString &From, bool Up) {
            Ref<IyBigFloat> v = _WS2BigFloat(From);
            if (Up)
                v->Add(_WS2BigFloat(_Step));
            else
                v->Sub(_WS2BigFloat(_Step));
            return _BigFloat2WS(v);
        };
        const Ref<IyPatterns> patterns = Type->getPatterns();
        const bool hasPatterns = patterns && patterns->getCount() > 0;
        try {
            // A failure text is no candidate. It is kept in patternValue and returned at the end
            // if nothing else fits.
            if (patterned && !patternValue.startsWith(SCannotGenerateSampleValue.get()))
                add(patternValue);
            if (lower.Set && upper.Set && !lower.Exclusive && !upper.Exclusive) {
                // Successive calls take turns between the two bounds. A byte without facets has
                // the bounds -128 and 127, so the first call gives -128 and the next 127, and its
                // default is tried only if neither fits.
                add(_Count++ % 2 == 0 ? lower.Text : upper.Text);
                add(lower.Text);
                add(upper.Text);
            } else if (lower.Set && upper.Set && lower.Exclusive && upper.Exclusive) {
                // Between two exclusive bounds the middle is tried first, as the sum divided by
                // two. For an integer type between 3 and 6 that is 4.5, which becomes 4.
                Ref<IyBigFloat> sum = _WS2BigFloat(lower.Text);
                sum->Add(_WS2BigFloat(upper.Text));
                sum->Divide(2);
                if (!_FractionDigitsAllowed) {
                    // To the nearest integer, a half toward zero.
                    const double fraction = sum->Frac()->WriteToExtended();
                    // Both signs are tested because the fraction of a negative sum is negative:
                    // -4.5 becomes -4. Other fractions go to the nearest integer through Round.
                    if (fraction == 0.5 || fraction == -0.5)
                        sum = New<CyBigFloat>(TyBigFloatData{sum->Trunc(), 0});
                    else
                        sum->Round();
                }
                add(_BigFloat2WS(sum));
            }
            // An inclusive bound is itself a value; an exclusive one is not, so the value one step
            // inside it is offered.
            if (lower.Set)
                add(lower.Exclusive ? step(lower.Text, true) : lower.Text);
            if (upper.Set)
                add(upper.Exclusive ? step(upper.Text, false) : upper.Text);
            if (_GenerateDecimalValueByDigits && _GenerateDecimalValueByDigits(_FractionDigitsAllowed, Type, value)) {
                // A digits facet past the cap ends the search here, before the candidates gathered
                // so far are tested.
                if (value.startsWith(SCannotGenerateSampleValue.get()))
                    return value;
                add(value);
                // The digits' value cut down to fit between the bounds.
                for (QString shorter = value; shorter.size() > 1;) {
                    // From "1234.5" the loop offers "1234", "123", "12" and "1": the point goes
                    // together with the last fraction digit, so no text ends in a point.
                    shorter.chop(1);
                    if (shorter.endsWith(u'.'))
                        shorter.chop(1);
                    add(shorter);
                }
            }
            add(_DefaultValue);
            // The two texts that a boolean pattern may ask for; the default alone would offer just
            // "false".
            if (_BigFloat2WS == BigFloatToBoolean) {
                add(u"true"_qs);
                add(u"false"_qs);
            }
            // A bound with more fraction digits than the type allows: the
            // nearest value inside it with as many as it allows.
            for (const TyBound *bound : {&lower, &upper})
                if (bound->Set)
                    for (const QString &near : NearWithFractionDigits(bound->Text, Type->getFractionDigits()))
                        add(near);
            // With a bound on one side only there is room beyond it, so the value one step further
            // in is offered as well. With minInclusive 5 that is 6, useful when a pattern refuses
            // 5.
            if (lower.Set && !upper.Set)
                add(step(lower.Text, true));
            if (upper.Set && !lower.Set)
                add(step(upper.Text, false));
            // Last plain values to try. They pass for number types whose facets allow them, while
            // for dates the reader or the lexical check refuses them.
            add(u"0"_qs);
            add(u"1"_qs);
            // Values of the patterns themselves, for bounds they may meet.
            for (int32_t attempt = 0; hasPatterns && attempt < 8; ++attempt)
                for (int32_t i = 0; i < patterns->getCount(); ++i)
                    try {
                        // Eight rounds, because a pattern may write another match each time. The
                        // inner try keeps a pattern that raises from discarding the candidates
                        // already collected.
                        add(patterns->getPatterns(i)->getRegExp()->GenerateValue());
                    } catch (const std::exception &) {
                        // This pattern gives no value; the others may.
                    }
        } catch (const std::exception &E) {
            return CannotGenerate(GetExceptionMessage(E));
        }
        // XSD 1.0 leaves a value without a time zone unordered beside a bound
        // with one (within 14 hours): when a bound has one, the value is
        // written in that bound's zone (values are kept in UTC).
        static const QRegularExpression zone(u"(Z|([+-])(\\d\\d):(\\d\\d))$"_qs);
        if (_BigFloat2WS == FormatXMLTimeValue || _BigFloat2WS == FormatSampleDateTime) {
            // The lower bound's zone is used when it has one, otherwise that of the upper bound.
            QRegularExpressionMatch bound = zone.match(lower.Set ? lower.Text : QString());
            if (!bound.hasMatch())
                bound = zone.match(upper.Set ? upper.Text : QString());
            if (bound.hasMatch()) {
                // Offset in minutes with its sign: "+05:30" gives 330, "-05:00" gives -300 and "Z"
                // gives 0.
                const int32_t minutes = bound.captured(1) == u"Z"
                                            ? 0
                                            : (bound.captured(2) == u"-" ? -1 : 1) *
                                                  (bound.captured(3).toInt() * 60 + bound.captured(4).toInt());
                for (QString &candidate : candidates)
                    if (!zone.match(candidate).hasMatch())
                        try {
                            const Ref<IyBigFloat> local = _WS2BigFloat(candidate);
                            // Values count in days, and a day has 1440 minutes. With a bound in
                            // +05:30, the candidate 2006-05-31T04:51:00 is taken as UTC, moved by
                            // 330 minutes and written as 2006-05-31T10:21:00+05:30, the same
                            // instant.
                            local->Add(New<CyBigFloat>(minutes / 1440.0));
                            candidate = _BigFloat2WS(local) + bound.captured(1);
                        } catch (const std::exception &) {
                            // Left as it is; the bounds then refuse it.
                        }
            }
        } else if (_BigFloat2WS == FormatXMLGYear || _BigFloat2WS == FormatXMLGYearMonth ||
                   _BigFloat2WS == FormatXMLGMonthDay || _BigFloat2WS == FormatXMLGMonth ||
                   _BigFloat2WS == FormatXMLGDay) {
            // The Gregorian values are whole days and longer, read without
            // their zone: in the bound's zone the order is that of the
            // numbers.
            QRegularExpressionMatch bound = zone.match(lower.Set ? lower.Text : QString());
            if (!bound.hasMatch())
                bound = zone.match(upper.Set ? upper.Text : QString());
            // The zone is simply appended and the number stays as it is: "2006" beside a bound in
            // +02:00 becomes "2006+02:00".
            if (bound.hasMatch())
                for (QString &candidate : candidates)
                    if (!zone.match(candidate).hasMatch())
                        candidate += bound.captured(1);
        }
        // Compiled once for all candidates, and only if there are patterns. make_optional builds
        // the object in place, which it must, since the class cannot be copied.
        const std::optional<TyPatternMatchers> matchers = hasPatterns ? std::make_optional<TyPatternMatchers>(patterns)
                                                                      : std::nullopt;
        // The bounds were only a source of candidates until now. Here each text is tested in full,
        // so a new source above needs no checks of its own.
        for (const QString &candidate : candidates)
            if (Fits(candidate, Type, lower, upper) && (!matchers || matchers->MatchesAll(candidate)))
                return candidate;
        // The pattern's own failure text says more than the general one, so it is preferred.
        if (patterned && patternValue.startsWith(SCannotGenerateSampleValue.get()))
            return patternValue;
        return CannotGenerate(TooComplex(Type));
    }
    // Looks at no facet, so the text may lie outside a restricted type; GenerateValue is the call
    // that respects the facets.
    QString GetDefaultValue(const QString &, const Ref<IyFastStringList> &) override { return _DefaultValue; }

private:
    // Text is kept beside the number because it is offered as a candidate in its original spelling
    // and still shows the zone. Value has a meaning only when Set is true.
    struct TyBound {
        bool Set = false, Exclusive = false;
        QString Text;
        Ref<IyBigFloat> Value;
    };

    // Takes Text as the bound when it is tighter; false when it does not
    // read as a value of the datatype.
    bool Tighten(TyBound &Bound, const QString &Text, bool Exclusive, bool IsLower) {
        // An empty text is a facet that is not there; the bound stays as it was and this counts as
        // success.
        if (Text.isEmpty())
            return true;
        Ref<IyBigFloat> value;
        try {
            value = _WS2BigFloat(Text);
        } catch (const std::exception &) {
            // An unreadable bound gives no value to compare with.
            return false;
        }
        if (Bound.Set) {
            const int32_t order = Compare(value, Bound.Value);
            const bool tighter = IsLower ? order > 0 : order < 0;
            // At equal values an exclusive bound replaces an inclusive one, as it excludes more:
            // minInclusive 5 with minExclusive 5 leaves 5 exclusive. An inclusive bound never
            // replaces an equal one.
            if (!tighter && !(order == 0 && Exclusive))
                return true;
        }
        Bound = {true, Exclusive, Text, value};
        return true;
    }

    bool Fits(const QString &Candidate, const Ref<IySimpleTypeDatatypeRef> &Type, const TyBound &Lower,
              const TyBound &Upper) {
        Ref<IyBigFloat> value;
        try {
            // The spelling is tested before the reader runs, since the reader may take texts that
            // the datatype does not allow.
            if (!IsLexicalValue(Candidate))
                return false;
            value = _WS2BigFloat(Candidate);
        } catch (const std::exception &) {
            // A candidate the datatype cannot read is no answer.
            return false;
        }
        if (Lower.Set) {
            // A value equal to the bound is refused only if the bound is exclusive.
            const int32_t order = Compare(value, Lower.Value);
            if (order < 0 || (order == 0 && Lower.Exclusive))
                return false;
        }
        if (Upper.Set) {
            const int32_t order = Compare(value, Upper.Value);
            if (order > 0 || (order == 0 && Upper.Exclusive))
                return false;
        }
        // The letters of true and false are no exponent.
        return _BigFloat2WS == BigFloatToBoolean ||
               FitsDigits(Candidate, Type->getTotalDigits(), Type->getFractionDigits(), _FractionDigitsAllowed);
    }

    // What the datatype's own lexical space allows beyond what its reader
    // takes: days that the month has, months of the year, no year 0000.
    bool IsLexicalValue(const QString &Candidate) {
        // The datatype is recognised by its writer function. The numbers after each shape tell
        // IsGregorian which group holds year, month and day, with -1 for a part that the datatype
        // lacks; a group added to a shape shifts them.
        if (_BigFloat2WS == BigFloatToBoolean)
            return Candidate == u"true" || Candidate == u"false" || Candidate == u"1" || Candidate == u"0";
        if (_BigFloat2WS == FormatXMLGMonthDay)
            return IsGregorian(Candidate, u"^--(\\d\\d)-(\\d\\d)(Z|[+-]\\d\\d:\\d\\d)?$"_qs, -1, 1, 2);
        if (_BigFloat2WS == FormatXMLGMonth)
            return IsGregorian(Candidate, u"^--(\\d\\d)(Z|[+-]\\d\\d:\\d\\d)?$"_qs, -1, 1, -1);
        if (_BigFloat2WS == FormatXMLGDay)
            return IsGregorian(Candidate, u"^---(\\d\\d)(Z|[+-]\\d\\d:\\d\\d)?$"_qs, -1, -1, 1);
        if (_BigFloat2WS == FormatXMLGYear)
            return IsGregorian(Candidate, u"^(-?\\d{4,})(Z|[+-]\\d\\d:\\d\\d)?$"_qs, 1, -1, -1);
        if (_BigFloat2WS == FormatXMLGYearMonth)
            return IsGregorian(Candidate, u"^(-?\\d{4,})-(\\d\\d)(Z|[+-]\\d\\d:\\d\\d)?$"_qs, 1, 2, -1);
        if (_BigFloat2WS == FormatXMLDateValue)
            return IsGregorian(Candidate, u"^(-?\\d{4,})-(\\d\\d)-(\\d\\d)(Z|[+-]\\d\\d:\\d\\d)?$"_qs, 1, 2, 3);
        // Hours run from 00 to 23 and seconds to 59, so 24:00:00 is refused. The groups after the
        // day are matched but not looked at again.
        if (_BigFloat2WS == FormatSampleDateTime)
            return IsGregorian(
                Candidate,
                u"^(-?\\d{4,})-(\\d\\d)-(\\d\\d)T([01]\\d|2[0-3]):[0-5]\\d:[0-5]\\d(\\.\\d+)?(Z|[+-]\\d\\d:\\d\\d)?$"_qs,
                1, 2, 3);
        if (_BigFloat2WS == FormatXMLTimeValue)
            return QRegularExpression(u"^([01]\\d|2[0-3]):[0-5]\\d:[0-5]\\d(\\.\\d+)?(Z|[+-]\\d\\d:\\d\\d)?$"_qs)
                .match(Candidate)
                .hasMatch();
        // Plain numbers have no extra rule here and are left to their reader.
        return true;
    }

    QString _DefaultValue;
    // The two converters must belong together: what _BigFloat2WS writes is read again by
    // _WS2BigFloat when a candidate is tested.
    TBigFloat2WS _BigFloat2WS;
    TWS2BigFloat _WS2BigFloat;
    TGenerateDecimalValueByDigits _GenerateDecimalValueByDigits;
    TGenerateValueByPatterns _GenerateValueByPatterns;
    // Lives on between calls, because the table keeps one generator per datatype. It counts just
    // the calls that find two inclusive bounds.
    int32_t _Count = 0;
    bool _FractionDigitsAllowed;
    QString _MinValue, _MaxValue, _Step;
};

// Gives its text whole or not at all, because a shortened duration might no longer be one.
// "ENTITY" under a maxLength of 3 therefore ends in a failure text and is not cut.
class CyXMLFixedValueGenerator : public CyObject, public virtual IyXMLValueGenerator {
public:
    CyXMLFixedValueGenerator(TGenerateValueByPatterns GenerateValueByPatterns, const QString &DefaultValue)
        : _GenerateValueByPatterns(GenerateValueByPatterns), _DefaultValue(DefaultValue) {}
    QString GenerateValue(const QString &, const Ref<IySimpleTypeDatatypeRef> &Type,
                          const Ref<IyFastStringList> &) override {
        QString value;
        // An answer from the patterns is final here, even when it is a failure text.
        if (_GenerateValueByPatterns && _GenerateValueByPatterns(Type, value))
            return value;
        // A fixed text that its length facets refuse is no sample.
        return CompareLength(_DefaultValue, 1, Type) == 0 ? _DefaultValue : CannotGenerate(TooComplex(Type));
    }
    QString GetDefaultValue(const QString &, const Ref<IyFastStringList> &) override { return _DefaultValue; }

private:
    TGenerateValueByPatterns _GenerateValueByPatterns;
    QString _DefaultValue;
};

// The number of octets the length facets ask for, Preferred when they
// leave it free; -1 when none fits or the count is past the cap.
int32_t WantedCount(const Ref<IySimpleTypeDatatypeRef> &Type, int32_t Preferred, int32_t Cap) {
    // A set length decides alone. Otherwise Preferred is raised to the minimum and then lowered to
    // the maximum: 10 with minLength 12 gives 12, and with maxLength 4 gives 4.
    int32_t n = Type->getLengthValue();
    if (n < 0) {
        n = std::max(Preferred, Type->getMinLengthValue());
        if (const int32_t most = Type->getMaxLengthValue(); most >= 0)
            n = std::min(n, most);
    }
    // -1 cannot be mistaken for a count, so callers test for a negative number; 0 is a valid
    // answer that some of them refuse themselves.
    return n <= Cap ? n : -1;
}

// base64Binary counts its length in octets: the sample holds as many as
// the facets ask for.
class CyXMLBase64ValueGenerator : public CyObject, public virtual IyXMLValueGenerator {
public:
    QString GenerateValue(const QString &, const Ref<IySimpleTypeDatatypeRef> &Type,
                          const Ref<IyFastStringList> &) override {
        QString value;
        if (GenerateValueByPatterns(Type, value))
            return value;
        // Base64 writes four characters for each three octets begun, so ten octets take 16
        // characters. Halving the cap leaves room for that growth.
        const int32_t n = WantedCount(Type, 10, MaxSampleValueLength / 2);
        if (n < 0)
            return TooLong();
        QByteArray octets;
        for (int32_t i = 0; i < n; ++i)
            octets += "rtclcreolr"[i % 10];
        return QString::fromLatin1(octets.toBase64());
    }
    QString GetDefaultValue(const QString &, const Ref<IyFastStringList> &) override { return u"cnRjbGNyZW9scg=="_qs; }
};

bool IsLanguageTag(const QString &Value) {
    static const QRegularExpression tag(u"^[a-zA-Z]{1,8}(-[a-zA-Z0-9]{1,8})*$"_qs);
    return tag.match(Value).hasMatch();
}

// A language tag of the length the facets ask for: a primary tag of up to
// eight letters, then subtags of up to eight letters after hyphens.
class CyXMLLanguageValueGenerator : public CyObject, public virtual IyXMLValueGenerator {
public:
    QString GenerateValue(const QString &, const Ref<IySimpleTypeDatatypeRef> &Type,
                          const Ref<IyFastStringList> &) override {
        QString value;
        // A pattern may allow more than a language tag ("[0-9a-z]+"): its
        // value must be a tag too, or else a common tag it takes.
        if (GenerateValueByPatternsIn(Type, value, IsLanguageTag)) {
            // The pattern's value is a failure text, so a few common tags are tried in order of
            // preference, each against lengths and patterns. If none passes, the failure text
            // itself is returned.
            if (!value.startsWith(SCannotGenerateSampleValue.get()))
                return value;
            const TyPatternMatchers matchers(Type->getPatterns());
            for (const QString &tag : {u"en-US"_qs, u"en"_qs, u"de"_qs, u"eng"_qs, u"en-GB"_qs, u"x-en"_qs})
                if (CompareLength(tag, 1, Type) == 0 && matchers.MatchesAll(tag))
                    return tag;
            return value;
        }
        const int32_t n = WantedCount(Type, 5, MaxSampleValueLength);
        if (n < 0)
            return TooLong();
        // A tag needs at least one letter, so no sample exists for length 0.
        if (n == 0)
            return CannotGenerate(TooComplex(Type));
        if (n == 5)
            return u"en-US"_qs;
        const QString letters = u"enusgbfr"_qs;
        int32_t primary = std::min(n, 8), rest = n - primary;
        // One character left over could hold just a hyphen without a subtag. The primary tag gives
        // one up: for n = 9, 8 + 1 becomes 7 + 2, which gives "enusgbf-e".
        if (rest == 1) {
            --primary;
            ++rest;
        }
        value = letters.left(primary);
        while (rest > 0) {
            // A subtag of k letters uses k + 1 characters with its hyphen, hence rest - 1.
            int32_t k = std::min(8, rest - 1);
            // Avoids a lone leftover again. For n = 18 the rest is 10: eight letters would leave
            // 1, so seven are taken, and the remaining 2 become a hyphen and one letter.
            if (rest - (k + 1) == 1)
                --k;
            value += u'-' + letters.left(k);
            rest -= k + 1;
        }
        return value;
    }
    QString GetDefaultValue(const QString &, const Ref<IyFastStringList> &) override { return u"en-US"_qs; }
};

// A built-in list (ENTITIES, NMTOKENS) counts its length in items.
class CyXMLListValueGenerator : public CyObject, public virtual IyXMLValueGenerator {
public:
    explicit CyXMLListValueGenerator(const QString &Item) : _Item(Item) {}
    QString GenerateValue(const QString &, const Ref<IySimpleTypeDatatypeRef> &Type,
                          const Ref<IyFastStringList> &) override {
        // Each item takes the word, a hyphen, its number and a space; the 8 leaves six digits for
        // the number. The cap is thus turned from characters into items.
        const int32_t n = WantedCount(Type, 3, MaxSampleValueLength / (int32_t(_Item.size()) + 8));
        if (n < 0)
            return TooLong();
        if (n == 0)
            return CannotGenerate(TooComplex(Type));
        return Items(n);
    }
    QString GetDefaultValue(const QString &, const Ref<IyFastStringList> &) override { return Items(3); }

private:
    QString Items(int32_t N) const {
        // Numbering from 1 keeps the items distinct: three of them read "ENTITY-1 ENTITY-2
        // ENTITY-3".
        QStringList items;
        for (int32_t i = 1; i <= N; ++i)
            items << _Item + u'-' + QString::number(i);
        return items.join(u' ');
    }
    QString _Item;
};

// Drops last characters while the text is too long.
void Shorten(QString &Text, int32_t Factor, const Ref<IySimpleTypeDatatypeRef> &Type) {
    // Each round removes one character, so the loop ends at the latest with an empty text. A text
    // that is too short is left alone; lengthening is the caller's work and comes first.
    while (!Text.isEmpty() && CompareLength(Text, Factor, Type) > 0)
        Text.chop(1);
}

// Uses the name handed in by the caller as the sample and repeats it to gain length. "item" with
// length 6 grows to "item-item" and is then cut to "item-i".
class CyXMLLocalNameGenerator : public CyObject, public virtual IyXMLValueGenerator {
public:
    explicit CyXMLLocalNameGenerator(TGenerateValueByPatterns GenerateValueByPatterns, TLexical Lexical = nullptr)
        : _GenerateValueByPatterns(GenerateValueByPatterns), _Lexical(Lexical) {}
    QString GenerateValue(const QString &LocalName, const Ref<IySimpleTypeDatatypeRef> &Type,
                          const Ref<IyFastStringList> &) override {
        QString value;
        // With a lexical check the shared pattern routine is called directly and the hook is not
        // used. Without one the hook is called untested, so it must not be null.
        if (_Lexical ? GenerateValueByPatternsIn(Type, value, _Lexical) : _GenerateValueByPatterns(Type, value))
            return value;
        value = LocalName;
        while (CompareLength(value, 1, Type) < 0) {
            // An empty name never lengthens, and no sample grows past the cap.
            if (LocalName.isEmpty() || value.size() > MaxSampleValueLength)
                return TooLong();
            value += u'-' + LocalName;
        }
        // Whole repeats may overshoot the wanted length, so cutting has to come after growing.
        Shorten(value, 1, Type);
        return value;
    }
    QString GetDefaultValue(const QString &LocalName, const Ref<IyFastStringList> &) override { return LocalName; }

private:
    TGenerateValueByPatterns _GenerateValueByPatterns;
    TLexical _Lexical;
};

// Lengthens a stock text in one of two ways: by hyphens put at the mark {#}, or by repeating the
// text with a separator when it has no mark. The length factor says how many characters make one
// unit of the length facets.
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
                // Each round starts again from a copy of _Value, because replace changes the
                // string it is called on and the mark would be gone. "QName{#}" with minLength 8
                // ends as "QName---".
                value = QString(_Value).replace(u"{#}"_qs, filler);
                if (CompareLength(value, _LengthFactor, Type) >= 0)
                    break;
                if (value.size() > MaxSampleValueLength)
                    return TooLong();
                filler += u'-';
            }
        } else {
            // For hexBinary the factor is 2. With length 3 the text needs 6 characters, so "0FB7"
            // grows to "0FB70FB7" and Shorten cuts it to "0FB70F".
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
        // The mark is a note for this class and must not appear in a sample.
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
        // The number follows from the length of the caller's list, and each ID made is added
        // there, so the next one gets a higher number.
        const QString number = QString::number(IDs->getCount() + 1);
        QString filler, value;
        for (;;) {
            value = u"ID-"_qs + filler + number;
            // The text only grows from round to round, so once it is too long no further round can
            // help. Nothing has been added to the list at this point.
            if (CompareLength(value, 1, Type) > 0)
                return CannotGenerate(TooComplex(Type));
            if (CompareLength(value, 1, Type) == 0)
                break;
            if (value.size() > MaxSampleValueLength)
                return TooLong();
            // Zeros before the number lengthen the ID without changing its number: the first ID
            // with length 6 goes from "ID-1" over "ID-01" to "ID-001".
            filler += u'0';
        }
        IDs->InsertAtEnd(value);
        return value;
    }
    // Asking for a default changes the list as well: the value counts as used, and a second call
    // gives the next number.
    QString GetDefaultValue(const QString &, const Ref<IyFastStringList> &IDs) override {
        const QString value = u"ID-"_qs + QString::number(IDs->getCount() + 1);
        IDs->InsertAtEnd(value);
        return value;
    }
};

class CyXMLIDREFGenerator : public CyObject, public virtual IyXMLValueGenerator {
public:
    explicit CyXMLIDREFGenerator(const QString &Empty) : _Empty(Empty) {}
    QString GenerateValue(const QString &LocalName, const Ref<IySimpleTypeDatatypeRef> &Type,
                          const Ref<IyFastStringList> &IDs) override {
        // A list of names (IDREFS) counts its length in names.
        const QStringList names = _Empty.split(u' ');
        // More than one name in _Empty marks the list datatype. The stock names serve only while
        // no ID has been generated.
        if (IDs->getCount() == 0 && names.size() > 1) {
            // The number of stock names is both the preferred count and the cap, so a length of 2
            // gives "ID-1 ID-2" and a length of 4 ends in a failure text.
            const int32_t n = WantedCount(Type, int32_t(names.size()), int32_t(names.size()));
            if (n <= 0)
                return CannotGenerate(TooComplex(Type));
            return names.mid(0, n).join(u' ');
        }
        return GetDefaultValue(LocalName, IDs);
    }
    QString GetDefaultValue(const QString &, const Ref<IyFastStringList> &IDs) override {
        // The first ID of the list is the target, so references made after it point to a value
        // that was really generated.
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
        // Comes without the common failure prefix, so a test for that prefix does not recognise
        // this text.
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
    // Shared settings of the integer types: no fraction digits and a step of 1. Min and Max are
    // the datatype's own limits, kept as text so that they pass through the same reader as facets;
    // empty means none.
    auto number = [&](const char *Name, const char *Default, const char *Min, const char *Max, bool Digits) {
        t[QString::fromLatin1(Name)] = New<CyXMLBigFloatValueGenerator>(
            GenerateValueByPatterns, QString::fromLatin1(Default), BigFloatToDecimal, DecimalToBigFloat,
            Digits ? GenerateDecimalValueByDigits : nullptr, false, QString::fromLatin1(Min), QString::fromLatin1(Max),
            u"1"_qs);
    };
    // Dates and times have no digits facets and no bounds of their own. Fractions are allowed, so
    // the middle between two bounds is not rounded to a whole day.
    auto timed = [&](const char *Name, const char *Default, TGenerateValueByPatterns Hook, TBigFloat2WS ToText,
                     TWS2BigFloat FromText, const QString &Step) {
        t[QString::fromLatin1(Name)] = New<CyXMLBigFloatValueGenerator>(
            Hook, QString::fromLatin1(Default), ToText, FromText, nullptr, true, QString(), QString(), Step);
    };
    // Writes the number 1 in the datatype's own form, because the generator expects its step as
    // text and reads it back.
    auto one = [](TBigFloat2WS ToText) { return ToText(New<CyBigFloat>(1.0)); };
    // The step "true" reads as 1, so going up from "false" gives "true".
    t[u"boolean"_qs] = New<CyXMLBigFloatValueGenerator>(GenerateValueByPatterns, u"false"_qs, BigFloatToBoolean,
                                                        BooleanToBigFloat, nullptr, false, QString(), QString(),
                                                        u"true"_qs);
    number("byte", "64", "-128", "127", true);
    timed("date", "2006-05-31", GenerateDateValueByPatterns, FormatXMLDateValue, ParseXMLDateValue, u"1899-12-31"_qs);
    timed("dateTime", "2006-05-31T04:51:00", GenerateDateTimeValueByPatterns, FormatSampleDateTime,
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
    // Needs the reader that drops the zone, since the generator may append a bound's zone to a
    // year and read it again.
    timed("gYear", "2006", GenerateValueByPatterns, FormatXMLGYear, ParseSampleGYear, one(FormatXMLGYear));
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
    // The upper limit does not fit a signed 64-bit integer, which is one more reason to pass
    // limits as text.
    number("unsignedLong", "123456789", "0", "18446744073709551615", true);
    number("unsignedShort", "65535", "0", "65535", true);
    auto localName = [&](const char *Name) {
        t[QString::fromLatin1(Name)] = New<CyXMLLocalNameGenerator>(GenerateValueByPatterns);
    };
    auto fixed = [&](const char *Name, const char *Text, TGenerateValueByPatterns Hook) {
        t[QString::fromLatin1(Name)] = New<CyXMLFixedValueGenerator>(Hook, QString::fromLatin1(Text));
    };
    localName("anySimpleType");
    // The mark sits inside the host name, so the filler lengthens that part and the scheme and
    // ending stay intact.
    t[u"anyURI"_qs] = New<CyXMLStringValueGenerator>(GenerateValueByPatterns, 1, QString(),
                                                     u"http://www.example{#}.com/"_qs);
    t[u"base64Binary"_qs] = New<CyXMLBase64ValueGenerator>();
    fixed("duration", "P1Y2M3DT10H30M", GenerateValueByPatterns);
    t[u"ENTITIES"_qs] = New<CyXMLListValueGenerator>(u"ENTITY"_qs);
    fixed("ENTITY", "ENTITY", GenerateValueByPatterns);
    t[u"hexBinary"_qs] = New<CyXMLStringValueGenerator>(GenerateValueByPatterns, 2, QString(), u"0FB7"_qs);
    t[u"ID"_qs] = New<CyXMLIDGenerator>();
    t[u"IDREF"_qs] = New<CyXMLIDREFGenerator>(u"ID-1"_qs);
    t[u"IDREFS"_qs] = New<CyXMLIDREFGenerator>(u"ID-1 ID-2 ID-3"_qs);
    t[u"language"_qs] = New<CyXMLLanguageValueGenerator>();
    // A pattern may allow more than the name's own lexical space.
    t[u"Name"_qs] = New<CyXMLLocalNameGenerator>(GenerateValueByPatterns, [](const QString &V) {
        // xmlValidateName returns 0 for a valid name, and the 0 passed in allows no blanks around
        // it. The temporary UTF-8 bytes live until the end of the full expression, long enough for
        // the call.
        return xmlValidateName(reinterpret_cast<const xmlChar *>(V.toUtf8().constData()), 0) == 0;
    });
    t[u"NCName"_qs] = New<CyXMLLocalNameGenerator>(GenerateValueByPatterns, [](const QString &V) {
        // Differs from Name in refusing a colon, which a name without a prefix may not contain.
        return xmlValidateNCName(reinterpret_cast<const xmlChar *>(V.toUtf8().constData()), 0) == 0;
    });
    t[u"NMTOKEN"_qs] = New<CyXMLStringValueGenerator>(GenerateValueByPatterns, 1, QString(), u"NMTOKEN{#}"_qs);
    t[u"NMTOKENS"_qs] = New<CyXMLListValueGenerator>(u"NMTOKEN"_qs);
    t[u"normalizedString"_qs] = New<CyXMLStringValueGenerator>(GenerateValueByPatterns, 1, u" "_qs, u"Hello Paris"_qs);
    t[u"QName"_qs] = New<CyXMLStringValueGenerator>(GenerateValueByPatterns, 1, QString(), u"QName{#}"_qs);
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
    // Known datatypes share the generator in the table, together with its state. Only an unknown
    // name gets a new object, because its message includes that name.
    return found->second;
}

int32_t CompareLength(const QString &Value, int32_t Factor, const Ref<IySimpleTypeDatatypeRef> &Type) {
    // A negative value means that the facet is not set. When length is set it decides alone, and
    // the minimum and maximum are not looked at. The sign tells callers what to do: -1 lengthen, 1
    // shorten, 0 fits.
    const int32_t length = Type->getLengthValue();
    if (length >= 0) {
        // Multiplied in 64 bits, as twice a large length can exceed 32. With factor 2 and length
        // 3, eight characters give 8 - 6 = 2 and so 1.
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
    // False means that there is nothing to go by, which differs from a failure: past the cap the
    // method returns true with a failure text.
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
    // Without a usable total, one digit is put before the point: fractionDigits 2 gives t = 3 and
    // "1.23".
    if (!ok || t <= 0)
        t = f + 1;
    if (t > MaxSampleValueLength) {
        DecimalValue = TooLong();
        return true;
    }
    // More fraction digits than digits in all cannot be written, and the insert below needs t - f
    // not to be negative.
    f = std::min(f, t);
    QString digits;
    // Digits run from 1 to 9 and start over, so there is no zero that digit counting would drop.
    // Five digits with two after the point give "123.45".
    for (int32_t i = 0; i < t; ++i)
        digits += QChar(u'1' + i % 9);
    if (f != 0) {
        digits.insert(t - f, u'.');
        // With each digit after the point the text would start with the point: "12" becomes ".12"
        // and then "0.12". The added zero is not counted by CountDigits.
        if (f == t)
            digits.prepend(u'0');
    }
    DecimalValue = digits;
    return true;
}

bool GenerateValueByPatterns(const Ref<IySimpleTypeDatatypeRef> &Type, QString &Value) {
    return GenerateValueByPatternsIn(Type, Value, nullptr);
}

namespace {

bool GenerateValueByPatternsIn(const Ref<IySimpleTypeDatatypeRef> &Type, QString &Value, TLexical Lexical) {
    Ref<IyPatterns> patterns = Type->getPatterns();
    // False is returned here only and leaves Value untouched. From here on the answer is true,
    // with either a sample or a failure text in Value.
    if (!patterns || patterns->getCount() == 0)
        return false;
    try {
        // Patterns together with bounds are not solved here. The number generator checks bounds
        // itself and drops this failure text from its candidates, while the others return it as
        // their answer.
        if (Type->getMinExclusiveValue() != -1 || Type->getMaxExclusiveValue() != -1 ||
            Type->getMinInclusiveValue() != -1 || Type->getMaxInclusiveValue() != -1) {
            Value = CannotGenerate(TooComplex(Type));
            return true;
        }
        const int32_t length = Type->getLengthValue(), minLength = Type->getMinLengthValue(),
                      maxLength = Type->getMaxLengthValue();
        const auto fits = [&](const QString &V) {
            // Lengths are compared in characters and -1 means not set. The lexical check comes
            // last, after the cheap comparisons.
            return !(length != -1 && length != V.size()) && !(minLength != -1 && minLength > V.size()) &&
                   !(maxLength != -1 && maxLength < V.size()) && (!Lexical || Lexical(V));
        };
        TyPatternMatchers matchers(patterns);
        QString first;
        // Keeps the first failure without giving up: the attempts below may still succeed, and
        // only if they do not is it raised again.
        std::optional<std::exception_ptr> failure;
        try {
            first = GenerateValueFromPatterns(patterns);
        } catch (const CySampleTooLargeException &) {
            // A sample past the size cap ends the search at once; the outer handler turns it into
            // the failure text.
            throw;
        } catch (const std::exception &) {
            failure = std::current_exception();
        }
        // Patterns that cannot be combined yield a fixed text and no exception, so the value is
        // tested like any other before it is accepted.
        if (!failure && fits(first) && matchers.MatchesAll(first)) {
            Value = first;
            return true;
        }
        // Several patterns that the intersection of their classes cannot
        // combine, or a value that a length facet refuses: values of each
        // pattern in turn, the first that every pattern and length takes.
        for (int32_t attempt = 0; attempt < 16; ++attempt)
            for (int32_t i = 0; i < patterns->getCount(); ++i) {
                QString candidate;
                try {
                    // A pattern may write a different match each time, so sixteen rounds over the
                    // patterns give values another chance to meet the remaining patterns and
                    // lengths.
                    candidate = patterns->getPatterns(i)->getRegExp()->GenerateValue();
                } catch (const std::exception &) {
                    // This pattern gives no value; another may.
                    continue;
                }
                if (fits(candidate) && matchers.MatchesAll(candidate)) {
                    Value = candidate;
                    return true;
                }
            }
        if (length != -1 || minLength != -1 || maxLength != -1) {
            // Last attempt, with the lengths built into the repeat range instead of hoping for a
            // fitting value. A fixed length of 5 is passed as both minimum and maximum.
            const QString fitted = GenerateValueFromPatterns(patterns, length != -1 ? length : minLength,
                                                             length != -1 ? length : maxLength);
            if (fits(fitted) && matchers.MatchesAll(fitted)) {
                Value = fitted;
                return true;
            }
        }
        // Reports the original reason, which tells more than the general text below. The throw is
        // caught by the handler at the end of this same method, so it never reaches the caller.
        if (failure)
            std::rethrow_exception(*failure);
        Value = CannotGenerate(TooComplex(Type));
    } catch (const std::exception &E) {
        // Every failure of reading, parsing or generating becomes the value.
        Value = CannotGenerate(GetExceptionMessage(E));
    }
    return true;
}

} // namespace
