/*
 * Calculates with byte magnitudes, carrying from the least significant byte upwards. AddData
 * handles mixed signs by turning negative operands into two's complement and a negative result
 * back; Sub flips the sign of its operand and uses the same path. Decimal text is read by repeated
 * Multiply by 10 and written by repeated Divide by 10. Results pass through Normalize, because the
 * zero test and the sign rule depend on a magnitude without leading zero bytes.
 */
#include "XML/BigInteger_y.h"

namespace {

// Inverts the bytes and adds one, keeping the length: 256, stored as 00 01, becomes 00 FF. Applied
// again it gives the magnitude back.
void TwosComplement(std::vector<uint8_t> &Data) {
    unsigned carry = 1;
    for (uint8_t &b : Data) {
        const unsigned t = (255u - b) + carry;
        b = uint8_t(t & 0xFF);
        carry = t >> 8;
    }
}

// Adds a small non-negative number to a magnitude.
void AddToMagnitude(std::vector<uint8_t> &Data, unsigned V) {
    // Runs until the carry is used up and appends a byte when it passes the top: FF plus 1 becomes
    // 00 01. An empty magnitude grows the same way.
    for (size_t i = 0; V != 0; ++i) {
        if (i == Data.size())
            Data.push_back(0);
        const unsigned t = Data[i] + V;
        Data[i] = uint8_t(t & 0xFF);
        V = t >> 8;
    }
}

TyBigIntegerData DataOf(Int64 I) { return New<CyBigInteger>(I)->getBigIntegerData(); }

void Normalize(TyBigIntegerData &D) {
    while (!D.Data.empty() && D.Data.back() == 0)
        D.Data.pop_back();
    if (D.Data.empty())
        D.Sign = TySign::sPositive;
}

} // namespace

CyBigInteger::CyBigInteger(const TyBigIntegerData &BigIntegerData) : _BigIntegerData(BigIntegerData) {}
CyBigInteger::CyBigInteger(Int64 I) { ReadFromInt64(I); }
CyBigInteger::CyBigInteger(const QString &S) { ReadFromString(S); }
CyBigInteger::CyBigInteger() = default;

Ref<IyBigInteger> CyBigInteger::Clone() { return New<CyBigInteger>(_BigIntegerData); }

void CyBigInteger::Normalize() { ::Normalize(_BigIntegerData); }

// B is a copy because its bytes are complemented in place. 3 + (-5) adds 03 and FB to FE with sign
// byte FF; complemented back, that is 2 with a negative sign.
void CyBigInteger::AddData(TyBigIntegerData B) {
    std::vector<uint8_t> &a = _BigIntegerData.Data;
    unsigned sA = 0, sB = 0;
    if (_BigIntegerData.Sign == TySign::sNegative) {
        sA = 255;
        TwosComplement(a);
    }
    if (B.Sign == TySign::sNegative) {
        sB = 255;
        TwosComplement(B.Data);
    }
    // nA is taken before the resize, so a shorter negative operand is extended with 255 and not
    // with the zeros the resize adds. The extra byte takes a carry, as in 255 + 1.
    const size_t nA = a.size(), nB = B.Data.size(), n = std::max(nA, nB);
    a.resize(n + 1, 0);
    unsigned carry = 0;
    for (size_t i = 0; i < n; ++i) {
        const unsigned x = i < nA ? a[i] : sA;
        const unsigned y = i < nB ? B.Data[i] : sB;
        const unsigned t = x + y + carry;
        a[i] = uint8_t(t & 0xFF);
        carry = t >> 8;
    }
    const unsigned g = sA + sB + carry;
    a[n] = uint8_t(g & 0xFF);
    // This is the sign byte that would follow a[n]: 0 for a result of zero or more, 255 for a
    // negative one. For 5 + (-3) it is (1 + 0 + 255) % 256 = 0.
    if (((g >> 8) + sA + sB) % 256 != 0) {
        TwosComplement(a);
        _BigIntegerData.Sign = TySign::sNegative;
    } else {
        _BigIntegerData.Sign = TySign::sPositive;
    }
    Normalize();
}

void CyBigInteger::Add(const Ref<IyBigInteger> &BigInteger) { AddData(BigInteger->getBigIntegerData()); }
void CyBigInteger::Add(Int64 I) { AddData(DataOf(I)); }

void CyBigInteger::Sub(const Ref<IyBigInteger> &BigInteger) {
    TyBigIntegerData b = BigInteger->getBigIntegerData();
    // Zero must stay positive: AddData would extend an empty negative magnitude with 255 and so
    // add -1.
    if (!b.Data.empty())
        b.Sign = b.Sign == TySign::sNegative ? TySign::sPositive : TySign::sNegative;
    AddData(std::move(b));
}

void CyBigInteger::Sub(Int64 I) {
    TyBigIntegerData b = DataOf(I);
    if (!b.Data.empty())
        b.Sign = b.Sign == TySign::sNegative ? TySign::sPositive : TySign::sNegative;
    AddData(std::move(b));
}

void CyBigInteger::Divide(uint8_t Byte2, Int64 &Frac) {
    if (Byte2 == 0)
        throw EConvertError(QStringLiteral("Division by zero"));
    unsigned r = 0;
    std::vector<uint8_t> &d = _BigIntegerData.Data;
    // Long division from the most significant byte. The remainder stays below Byte2, so each
    // quotient fits a byte: 258 by 10 gives 0, then 25 with remainder 8.
    for (size_t i = d.size(); i-- > 0;) {
        r = r * 256 + d[i];
        d[i] = uint8_t(r / Byte2);
        r %= Byte2;
    }
    Normalize();
    Frac = r;
}

void CyBigInteger::Multiply(uint8_t Byte2) {
    std::vector<uint8_t> &d = _BigIntegerData.Data;
    // The spare top byte takes the last carry, which is at most 254, so none is left after the
    // loop.
    d.push_back(0);
    unsigned carry = 0;
    for (uint8_t &b : d) {
        const unsigned t = unsigned(b) * Byte2 + carry;
        b = uint8_t(t & 0xFF);
        carry = t >> 8;
    }
    Normalize();
}

void CyBigInteger::Negate() {
    if (!_BigIntegerData.Data.empty())
        _BigIntegerData.Sign = _BigIntegerData.Sign == TySign::sNegative ? TySign::sPositive : TySign::sNegative;
}

// Going through text spares the smallest Int64, whose magnitude has no positive Int64, a special
// case.
void CyBigInteger::ReadFromInt64(Int64 I) { ReadFromString(QString::number(I)); }

Int64 CyBigInteger::WriteToInt64() {
    bool ok = false;
    const Int64 v = WriteToString().toLongLong(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(WriteToString()));
    return v;
}

void CyBigInteger::ReadFromString(const QString &S) {
    if (S == QLatin1String("+INF") || S == QLatin1String("-INF") || S == QLatin1String("INF"))
        throw EConvertError(S + QLatin1String(" not supported"));
    _BigIntegerData.Data.clear();
    _BigIntegerData.Sign = TySign::sPositive;
    qsizetype i = 0;
    const bool negative = S.startsWith(u'-');
    if (negative || S.startsWith(u'+'))
        i = 1;
    // Each digit multiplies what is there by ten and adds itself: 42 is 4, then 4 * 10 + 2. No
    // digits at all give zero.
    for (; i < S.size(); ++i) {
        Multiply(10);
        const QChar c = S[i];
        if (c < u'0' || c > u'9')
            throw EConvertError(QString());
        AddToMagnitude(_BigIntegerData.Data, unsigned(c.unicode() - u'0'));
    }
    // The sign is set last because Multiply resets it while the magnitude is still empty.
    // Normalize then makes -0 a positive zero.
    _BigIntegerData.Sign = negative ? TySign::sNegative : TySign::sPositive;
    Normalize();
}

QString CyBigInteger::WriteToString() {
    if (_BigIntegerData.Data.empty())
        return QStringLiteral("0");
    // Divide uses up its number, so a copy is taken. Digits come out last one first and are
    // prepended; they are remainders of the magnitude, so a negative number gives the same digits.
    const Ref<CyBigInteger> copy = New<CyBigInteger>(_BigIntegerData);
    QString digits;
    Int64 r = 0;
    while (!copy->getIsZero()) {
        copy->Divide(10, r);
        digits.prepend(QChar(char16_t(u'0' + r)));
    }
    return getIsNegative() ? QLatin1Char('-') + digits : digits;
}
