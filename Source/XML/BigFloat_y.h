#pragma once
// Exact decimals of unbounded size: an integer mantissa times a power of ten.
// Not normalised (1.50 keeps mantissa 150, exponent -2); the texts strip
// trailing zeros. Division only by 2 and 10, which are exact.

#include "XML/BigInteger_y.h"

struct TyBigFloatData {
    Ref<IyBigInteger> Mantissa;
    Int64 Exponent = 0;
};

class IyBigFloat : public virtual IyObject {
public:
    virtual Ref<IyBigFloat> Clone() = 0;
    virtual void Add(const Ref<IyBigFloat> &BigFloat) = 0;
    virtual void Add(double E) = 0;
    virtual void Sub(const Ref<IyBigFloat> &BigFloat) = 0;
    virtual void Sub(double E) = 0;
    // Byte2 2 or 10; anything else raises.
    virtual void Divide(uint8_t Byte2) = 0;
    // Byte2 10; anything else raises.
    virtual void Multiply(uint8_t Byte2) = 0;
    virtual void Ceil() = 0;
    virtual void Floor() = 0;
    virtual void Negate() = 0;
    // Half away from zero.
    virtual void Round() = 0;
    virtual Ref<IyBigInteger> Trunc() = 0;
    // The digits after the decimal point, non-negative.
    virtual Ref<IyBigFloat> Frac() = 0;
    // Through the 15-significant-digit text of E.
    virtual void ReadFromExtended(double E) = 0;
    virtual double WriteToExtended() = 0;
    virtual void ReadFromString(const QString &S) = 0;
    virtual QString WriteToString(bool ShowExponent) = 0;
    virtual TyBigFloatData getBigFloatData() = 0;
    virtual bool getIsNegative() = 0;
    virtual bool getIsPositive() = 0;
    virtual bool getIsZero() = 0;
};

class CyBigFloat : public CyObject, public virtual IyBigFloat {
public:
    explicit CyBigFloat(const TyBigFloatData &BigFloatData);
    explicit CyBigFloat(double E);
    explicit CyBigFloat(const QString &S);
    CyBigFloat();

    Ref<IyBigFloat> Clone() override;
    void Add(const Ref<IyBigFloat> &BigFloat) override;
    void Add(double E) override;
    void Sub(const Ref<IyBigFloat> &BigFloat) override;
    void Sub(double E) override;
    void Divide(uint8_t Byte2) override;
    void Multiply(uint8_t Byte2) override;
    void Ceil() override;
    void Floor() override;
    void Negate() override { _BigFloatData.Mantissa->Negate(); }
    void Round() override;
    Ref<IyBigInteger> Trunc() override;
    Ref<IyBigFloat> Frac() override;
    void ReadFromExtended(double E) override;
    double WriteToExtended() override;
    void ReadFromString(const QString &S) override;
    QString WriteToString(bool ShowExponent) override;
    TyBigFloatData getBigFloatData() override { return _BigFloatData; }
    bool getIsNegative() override { return _BigFloatData.Mantissa->getIsNegative(); }
    bool getIsPositive() override { return _BigFloatData.Mantissa->getIsPositive(); }
    bool getIsZero() override { return _BigFloatData.Mantissa->getIsZero(); }

private:
    void AddData(const Ref<IyBigInteger> &Mantissa, Int64 Exponent);
    // Splits the plain text of the absolute value at its decimal point.
    void SplitPlain(QString &IntegerPart, QString &FractionPart);

    TyBigFloatData _BigFloatData;
};
