#pragma once
// Signed integers of unbounded size: sign and magnitude in base 256, least
// significant byte first. Zero is the empty magnitude and always positive.
// The value changes in place; Clone keeps one.

#include "Collections/Quintle_y.h"

enum class TySign : uint8_t { sNegative, sPositive };

struct TyBigIntegerData {
    TySign Sign = TySign::sPositive;
    std::vector<uint8_t> Data;
};

class IyBigInteger : public virtual IyObject {
public:
    virtual Ref<IyBigInteger> Clone() = 0;
    virtual void Add(const Ref<IyBigInteger> &BigInteger) = 0;
    virtual void Add(Int64 I) = 0;
    virtual void Sub(const Ref<IyBigInteger> &BigInteger) = 0;
    virtual void Sub(Int64 I) = 0;
    // Quotient of the magnitude (sign kept), truncated toward zero; Frac the
    // remainder of the magnitude.
    virtual void Divide(uint8_t Byte2, Int64 &Frac) = 0;
    virtual void Multiply(uint8_t Byte2) = 0;
    virtual void Negate() = 0;
    virtual void ReadFromInt64(Int64 I) = 0;
    virtual Int64 WriteToInt64() = 0;
    // An optional sign and decimal digits; "+INF", "-INF" and "INF" and any
    // other character raise EConvertError.
    virtual void ReadFromString(const QString &S) = 0;
    virtual QString WriteToString() = 0;
    virtual TyBigIntegerData getBigIntegerData() = 0;
    virtual bool getIsNegative() = 0;
    virtual bool getIsPositive() = 0;
    virtual bool getIsZero() = 0;
};

class CyBigInteger : public CyObject, public virtual IyBigInteger {
public:
    explicit CyBigInteger(const TyBigIntegerData &BigIntegerData);
    explicit CyBigInteger(Int64 I);
    explicit CyBigInteger(const QString &S);
    CyBigInteger();

    Ref<IyBigInteger> Clone() override;
    void Add(const Ref<IyBigInteger> &BigInteger) override;
    void Add(Int64 I) override;
    void Sub(const Ref<IyBigInteger> &BigInteger) override;
    void Sub(Int64 I) override;
    void Divide(uint8_t Byte2, Int64 &Frac) override;
    void Multiply(uint8_t Byte2) override;
    void Negate() override;
    void ReadFromInt64(Int64 I) override;
    Int64 WriteToInt64() override;
    void ReadFromString(const QString &S) override;
    QString WriteToString() override;
    TyBigIntegerData getBigIntegerData() override { return _BigIntegerData; }
    bool getIsNegative() override { return _BigIntegerData.Sign == TySign::sNegative; }
    bool getIsPositive() override { return _BigIntegerData.Sign == TySign::sPositive; }
    bool getIsZero() override { return _BigIntegerData.Data.empty(); }

private:
    void AddData(TyBigIntegerData B);
    void Normalize();

    TyBigIntegerData _BigIntegerData;
};
