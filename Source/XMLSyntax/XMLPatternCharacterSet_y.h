#pragma once
// A set of UTF-16 code units for pattern sample generation: one flag per code
// unit and a polarity, so that complementing is a flag change and every set
// operation is one pass without allocation. Members are the code units whose
// flag equals the polarity; Add and Remove work on the flags.

#include "XML/XMLCharacterSet_y.h"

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
    virtual const TyCharacterSet *getP() = 0;
};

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
    void SetMembership(QChar Ch, bool IsMember) override { _CharacterSet[Ch.unicode()] = IsMember; }
    void Intersect(const Ref<IyXMLPatternCharacterSet> &XMLPatternCharacterSet) override;
    void Join(const Ref<IyXMLPatternCharacterSet> &XMLPatternCharacterSet) override;
    void Substract(const Ref<IyXMLPatternCharacterSet> &XMLPatternCharacterSet) override;
    void CollectCharacters(QChar ChMin, QChar ChMax, TyArrayOfChar &Characters) override;
    void CollectCharacters(TyArrayOfChar &Characters) override;
    bool getIsPositive() override { return _IsPositive; }
    void setIsPositive(bool IsPositive) override { _IsPositive = IsPositive; }
    bool getIsMember(QChar Ch) override { return _CharacterSet[Ch.unicode()]; }
    const TyCharacterSet *getP() override { return &_CharacterSet; }

private:
    TyCharacterSet _CharacterSet;
    bool _IsPositive = true;
};
