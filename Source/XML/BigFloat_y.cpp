/*
 * Does exact decimal arithmetic by changing an integer mantissa in place and moving a power-of-ten
 * exponent. Sums and differences meet in AddData, which brings both operands to the smaller
 * exponent first. Rounding works on text instead: SplitPlain cuts the plain digits at the point,
 * Trunc and Frac turn the two halves into numbers, and Ceil, Floor and Round correct the truncated
 * integer and store it with exponent 0. Doubles also enter and leave as text, through
 * ReadFromString and WriteToString.
 */
#include "XML/BigFloat_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"

#include <cmath>

static const ResourceString SMalformedNumber("BigFloat_y", "\"%s\" is not a valid decimal number.");

namespace {

// Needs text with a decimal point: 1.500 becomes 1.5 and 2.00 becomes 2, but a plain 100 would
// shrink to 1.
QString StripTrailingZeros(QString S) {
    while (S.endsWith(u'0'))
        S.chop(1);
    if (S.endsWith(u'.'))
        S.chop(1);
    return S;
}

} // namespace

CyBigFloat::CyBigFloat(const TyBigFloatData &BigFloatData) {
    // The mantissa is cloned because arithmetic changes it in place; sharing it would change the
    // source number too. A null mantissa counts as zero.
    _BigFloatData.Mantissa = BigFloatData.Mantissa ? BigFloatData.Mantissa->Clone() : New<CyBigInteger>();
    _BigFloatData.Exponent = BigFloatData.Exponent;
}
CyBigFloat::CyBigFloat(double E) : CyBigFloat() { ReadFromExtended(E); }
CyBigFloat::CyBigFloat(const QString &S) : CyBigFloat() { ReadFromString(S); }
CyBigFloat::CyBigFloat() { _BigFloatData.Mantissa = New<CyBigInteger>(); }

Ref<IyBigFloat> CyBigFloat::Clone() { return New<CyBigFloat>(_BigFloatData); }

// Scales the mantissa with the larger exponent by ten per step, so no digit is lost: 1.5 (15, -1)
// plus 0.25 (25, -2) is 150 + 25 = 175 at -2. The Mantissa argument may be changed, so callers
// pass a clone.
void CyBigFloat::AddData(const Ref<IyBigInteger> &Mantissa, Int64 Exponent) {
    const Int64 m = std::min(_BigFloatData.Exponent, Exponent);
    for (; _BigFloatData.Exponent > m; --_BigFloatData.Exponent)
        _BigFloatData.Mantissa->Multiply(10);
    for (; Exponent > m; --Exponent)
        Mantissa->Multiply(10);
    _BigFloatData.Mantissa->Add(Mantissa);
}

void CyBigFloat::Add(const Ref<IyBigFloat> &BigFloat) {
    const TyBigFloatData b = BigFloat->getBigFloatData();
    AddData(b.Mantissa->Clone(), b.Exponent);
}

void CyBigFloat::Add(double E) { Add(Ref<IyBigFloat>(New<CyBigFloat>(E))); }

void CyBigFloat::Sub(const Ref<IyBigFloat> &BigFloat) {
    const TyBigFloatData b = BigFloat->getBigFloatData();
    const Ref<IyBigInteger> m = b.Mantissa->Clone();
    // Negates the clone, which leaves the operand as it was and lets a number be subtracted from
    // itself.
    m->Negate();
    AddData(m, b.Exponent);
}

void CyBigFloat::Sub(double E) { Sub(Ref<IyBigFloat>(New<CyBigFloat>(E))); }

// Halving is times 5 with the exponent one lower: 3 becomes 15 at -1, which is 1.5. Another
// divisor raises before anything has changed.
void CyBigFloat::Divide(uint8_t Byte2) {
    if (Byte2 == 2)
        _BigFloatData.Mantissa->Multiply(5);
    else if (Byte2 != 10)
        throw EConvertError(QStringLiteral("A decimal divides only by 2 and 10."));
    --_BigFloatData.Exponent;
}

void CyBigFloat::Multiply(uint8_t Byte2) {
    if (Byte2 != 10)
        throw EConvertError(QStringLiteral("A decimal multiplies only by 10."));
    ++_BigFloatData.Exponent;
}

// -12.5 gives "12" and "5", 0.05 gives "0" and "05". The integer part has at least one digit; the
// fraction is empty when the text has no point.
void CyBigFloat::SplitPlain(QString &IntegerPart, QString &FractionPart) {
    QString text = WriteToString(false);
    if (text.startsWith(u'-'))
        text.remove(0, 1);
    const qsizetype dot = text.indexOf(u'.');
    IntegerPart = dot < 0 ? text : text.left(dot);
    FractionPart = dot < 0 ? QString() : text.mid(dot + 1);
}

Ref<IyBigInteger> CyBigFloat::Trunc() {
    QString integerPart, fractionPart;
    SplitPlain(integerPart, fractionPart);
    const Ref<IyBigInteger> r = New<CyBigInteger>(integerPart);
    // For -0.5 the integer part is 0, which Negate leaves positive.
    if (getIsNegative())
        r->Negate();
    return r;
}

// The sign is dropped, so callers take it from this number. The leading zeros of the fraction text
// count: "05" must become 0.05.
Ref<IyBigFloat> CyBigFloat::Frac() {
    QString integerPart, fractionPart;
    SplitPlain(integerPart, fractionPart);
    return fractionPart.isEmpty() ? New<CyBigFloat>() : New<CyBigFloat>(QLatin1String("0.") + fractionPart);
}

void CyBigFloat::Ceil() {
    const bool fractional = !Frac()->getIsZero();
    const Ref<IyBigInteger> t = Trunc();
    // Truncation already moves a negative number up: -1.2 gives -1, while 1.2 gives 1 and needs
    // the added one. The sign must be read before the mantissa is replaced below.
    if (fractional && !getIsNegative())
        t->Add(Int64(1));
    _BigFloatData.Mantissa = t;
    _BigFloatData.Exponent = 0;
}

void CyBigFloat::Floor() {
    const bool fractional = !Frac()->getIsZero();
    const Ref<IyBigInteger> t = Trunc();
    // The mirror case of Ceil: -1.2 truncates to -1 and needs one less, 1.2 is already 1.
    if (fractional && getIsNegative())
        t->Sub(Int64(1));
    _BigFloatData.Mantissa = t;
    _BigFloatData.Exponent = 0;
}

void CyBigFloat::Round() {
    const Ref<IyBigFloat> frac = Frac();
    const Ref<IyBigInteger> t = Trunc();
    // frac >= 0.5: moves away from zero.
    frac->Sub(Ref<IyBigFloat>(New<CyBigFloat>(QStringLiteral("0.5"))));
    // The sign of the difference serves as the comparison. An exact half leaves zero, which is not
    // negative, so 2.5 becomes 3 and -2.5 becomes -3, while -2.4 stays at -2.
    if (!frac->getIsNegative()) {
        if (getIsNegative())
            t->Sub(Int64(1));
        else
            t->Add(Int64(1));
    }
    _BigFloatData.Mantissa = t;
    _BigFloatData.Exponent = 0;
}

void CyBigFloat::ReadFromExtended(double E) {
    QString text;
    // These texts are there to be refused: the mantissa's parser raises EConvertError for both NAN
    // and the infinities.
    if (std::isnan(E))
        text = QStringLiteral("NAN");
    else if (std::isinf(E))
        text = E < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    else
        text = QString::number(E, 'g', 15).toUpper().replace(QLatin1String("E+"), QLatin1String("E"));
    ReadFromString(text);
}

double CyBigFloat::WriteToExtended() {
    const QString text = WriteToString(true);
    bool ok = false;
    const double v = text.toDouble(&ok);
    // A decimal beyond the range of double, such as 1E400, raises instead of becoming infinite.
    if (!ok || !std::isfinite(v))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return v;
}

// Joins the digits around the point and lets the exponent make up for it: 12.50E3 gives digits
// 1250 and exponent -2 + 3 = 1. A sign stays in front of the digits for the mantissa's parser.
void CyBigFloat::ReadFromString(const QString &S) {
    TyArrayOfString parts = yString::Split2(S, QStringLiteral("E"));
    if (parts.size() == 1)
        parts = yString::Split2(S, QStringLiteral("e"));
    if (parts.size() > 2)
        throw EConvertError(yString::Format(SMalformedNumber.get(), {S}));
    const TyArrayOfString m = yString::Split2(parts[0], QStringLiteral("."));
    if (m.size() > 2)
        throw EConvertError(yString::Format(SMalformedNumber.get(), {S}));
    Int64 exponent = 0;
    QString digits = m[0];
    if (m.size() == 2) {
        digits += m[1];
        exponent = -Int64(m[1].size());
    }
    if (parts.size() == 2)
        exponent += yString::ToInteger(parts[1]);
    _BigFloatData.Mantissa->ReadFromString(digits);
    _BigFloatData.Exponent = exponent;
}

QString CyBigFloat::WriteToString(bool ShowExponent) {
    // The sign is written here and the rest from a positive copy, so that the digit count n below
    // holds digits alone.
    if (getIsNegative()) {
        const Ref<IyBigFloat> abs = Clone();
        abs->Negate();
        return QLatin1Char('-') + abs->WriteToString(ShowExponent);
    }
    const QString d = _BigFloatData.Mantissa->WriteToString();
    const Int64 n = d.size(), e = _BigFloatData.Exponent;
    if (ShowExponent) {
        QString r = StripTrailingZeros(d.left(1) + QLatin1Char('.') + d.mid(1));
        // The point stands after the first digit, so the exponent grows by the n - 1 digits behind
        // it: 125 at -4 is 1.25E-2.
        const Int64 x = e + n - 1;
        if (x != 0)
            r += QLatin1Char('E') + QString::number(x);
        return r;
    }
    // The plain text has three layouts. A mantissa of 125 gives 12500 at exponent 2, 12.5 at -1
    // and 0.0125 at -4. Zeros are stripped just where a point was written.
    if (e > 0)
        return d + QString(qsizetype(e), u'0');
    if (e == 0)
        return d;
    if (n > -e)
        return StripTrailingZeros(d.left(qsizetype(n + e)) + QLatin1Char('.') + d.mid(qsizetype(n + e)));
    return StripTrailingZeros(QLatin1String("0.") + QString(qsizetype(-e - n), u'0') + d);
}
