#pragma once
// Sets of UTF-16 code units held as lists of inclusive ranges, in the order
// added (never sorted or merged): the building blocks of the XML character
// classes.

#include "Collections/Fast/FastList_y.h"

#include <array>
#include <vector>

// One flag per UTF-16 code unit.
using TyCharacterSet = std::array<bool, 65536>;

class IyXMLCharacterSetBlock : public virtual IyObject {
public:
    virtual bool IsMember(QChar Ch) = 0;
    virtual QChar getChMin() = 0;
    virtual QChar getChMax() = 0;
};

class CyXMLCharacterSetBlock : public CyObject, public virtual IyXMLCharacterSetBlock {
public:
    CyXMLCharacterSetBlock(QChar ChMin, QChar ChMax) : _ChMin(ChMin.unicode()), _ChMax(ChMax.unicode()) {}
    explicit CyXMLCharacterSetBlock(QChar Ch) : _ChMin(Ch.unicode()), _ChMax(Ch.unicode()) {}

    bool IsMember(QChar Ch) override { return _ChMin <= Ch.unicode() && Ch.unicode() <= _ChMax; }
    QChar getChMin() override { return QChar(_ChMin); }
    QChar getChMax() override { return QChar(_ChMax); }
    // Every character of Text is a member; true for the empty text.
    bool IsValid(const QString &Text);

private:
    const char16_t _ChMin;
    const char16_t _ChMax;
};

class IyXMLCharacterSet : public virtual IyObject {
public:
    virtual bool IsMember(QChar Ch) = 0;
    virtual bool IsValid(const QString &Text) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyXMLCharacterSetBlock> getBlocks(int32_t Index) = 0;
};

class CyXMLCharacterSet : public CyObject, public virtual IyXMLCharacterSet {
public:
    explicit CyXMLCharacterSet(QChar Ch);
    CyXMLCharacterSet(QChar ChMin, QChar ChMax);
    // One single-character range for each flagged code unit, ascending.
    explicit CyXMLCharacterSet(const TyCharacterSet &Characters);
    // The union: the ranges of each set in turn, shared, not copied.
    explicit CyXMLCharacterSet(const std::vector<Ref<IyXMLCharacterSet>> &XMLCharacterSets);

    bool IsMember(QChar Ch) override;
    bool IsValid(const QString &Text) override;
    int32_t getCount() override { return _Blocks->getCount(); }
    Ref<IyXMLCharacterSetBlock> getBlocks(int32_t Index) override { return _Blocks->getItems(Index); }

private:
    const Ref<IyFastObjectList<IyXMLCharacterSetBlock>> _Blocks = New<CyFastObjectList<IyXMLCharacterSetBlock>>();
};
