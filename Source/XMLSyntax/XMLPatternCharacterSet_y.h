#pragma once
// A set of UTF-16 code units for pattern sample generation: flags per code
// unit and a polarity, so that complementing is a flag change. Members are
// the code units whose flag equals the polarity; Add and Remove work on the
// flags. The flags are kept as sorted ranges, because pattern classes are a
// few ranges and a 64 KiB table per class made filling and combining the
// bulk of generating a value.

#include "XML/XMLCharacterSet_y.h"

#include <cstdint>
#include <memory>
#include <vector>

using TyArrayOfChar = std::vector<QChar>;

class IyXMLPatternCharacterSet : public virtual IyObject {
public:
    virtual void Add(QChar ChMin, QChar ChMax) = 0;
    virtual void Add(QChar Ch) = 0;
    virtual void Remove(QChar ChMin, QChar ChMax) = 0;
    virtual void Remove(QChar Ch) = 0;
    virtual void SetMembership(QChar ChMin, QChar ChMax, bool IsMember) = 0;
    virtual void SetMembership(QChar Ch, bool IsMember) = 0;
    virtual void Intersect(const Ref<IyXMLPatternCharacterSet> &XMLPatternCharacterSet) = 0;
    virtual void Join(const Ref<IyXMLPatternCharacterSet> &XMLPatternCharacterSet) = 0;
    virtual void Substract(const Ref<IyXMLPatternCharacterSet> &XMLPatternCharacterSet) = 0;
    // First makes the code units that XML cannot hold (C0 controls but TAB,
    // LF and CR, surrogates, U+FFFE, U+FFFF) non-members for good, then lists
    // the members within ChMin..ChMax in ascending order.
    virtual void CollectCharacters(QChar ChMin, QChar ChMax, TyArrayOfChar &Characters) = 0;
    virtual void CollectCharacters(TyArrayOfChar &Characters) = 0;
    virtual bool getIsPositive() = 0;
    virtual void setIsPositive(bool IsPositive) = 0;
    // The stored flag, without the polarity.
    virtual bool getIsMember(QChar Ch) = 0;
    // The flags as a table, made when asked for; valid until the next change.
    virtual const TyCharacterSet *getP() = 0;
};

// Inclusive ranges of flagged code units, ascending, neither overlapping nor
// touching.
struct TyPatternFlagRange {
    uint32_t ChMin;
    uint32_t ChMax;
};
using TyPatternFlagRanges = std::vector<TyPatternFlagRange>;

class CyXMLPatternCharacterSet : public CyObject, public virtual IyXMLPatternCharacterSet {
public:
    explicit CyXMLPatternCharacterSet(const TyCharacterSet &CharacterSet);
    explicit CyXMLPatternCharacterSet(bool IsMember);
    CyXMLPatternCharacterSet();

    void Add(QChar ChMin, QChar ChMax) override { SetMembership(ChMin, ChMax, true); }
    void Add(QChar Ch) override { SetMembership(Ch, true); }
    void Remove(QChar ChMin, QChar ChMax) override { SetMembership(ChMin, ChMax, false); }
    void Remove(QChar Ch) override { SetMembership(Ch, false); }
    void SetMembership(QChar ChMin, QChar ChMax, bool IsMember) override;
    void SetMembership(QChar Ch, bool IsMember) override { SetMembership(Ch, Ch, IsMember); }
    void Intersect(const Ref<IyXMLPatternCharacterSet> &XMLPatternCharacterSet) override;
    void Join(const Ref<IyXMLPatternCharacterSet> &XMLPatternCharacterSet) override;
    void Substract(const Ref<IyXMLPatternCharacterSet> &XMLPatternCharacterSet) override;
    void CollectCharacters(QChar ChMin, QChar ChMax, TyArrayOfChar &Characters) override;
    void CollectCharacters(TyArrayOfChar &Characters) override;
    bool getIsPositive() override { return _IsPositive; }
    void setIsPositive(bool IsPositive) override { _IsPositive = IsPositive; }
    bool getIsMember(QChar Ch) override;
    const TyCharacterSet *getP() override;
    const TyPatternFlagRanges &getFlagRanges() const { return _Ranges; }

private:
    void Changed() {
        _Table.reset();
        _Stripped = false;
    }

    TyPatternFlagRanges _Ranges;
    bool _IsPositive = true;
    std::unique_ptr<TyCharacterSet> _Table;
    // Collecting stripped what XML cannot hold, under this polarity, and
    // nothing changed since.
    bool _Stripped = false;
    bool _StrippedPositive = true;
};
