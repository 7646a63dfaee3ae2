#pragma once
// A most-recently-used list in a string table: newest row first, at most
// MaxCount rows, unique in the key column. Changes are reported by the table.

#include "Collections/StringList_y.h"

class IyStringUsage : public virtual IyStringContainer {
public:
    // Records a use: the row goes to the top, replacing the row of its key and
    // pushing out the oldest rows beyond MaxCount.
    virtual void Insert(const TyArrayOfString &Value) = 0;
    // Sets the key cell of the row keyed OldValue; the row keeps its place.
    virtual void Rename(const QString &OldValue, const QString &NewValue) = 0;
    virtual void Clear() = 0;
    virtual bool Find(const QString &Value, int32_t &Where) = 0;
    virtual bool Find(const QString &Value) = 0;
    virtual int32_t getCount0() = 0;
    virtual int32_t getCount1() = 0;
    virtual QString getValue(int32_t Index0, int32_t Index1) = 0;
};

class CyStringUsage : public CyStringContainer, public virtual IyStringUsage {
public:
    CyStringUsage(int32_t MaxCount, const Ref<IyStringList> &StringList, int32_t ID);

    void Insert(const TyArrayOfString &Value) override;
    void Rename(const QString &OldValue, const QString &NewValue) override;
    void Clear() override;
    bool Find(const QString &Value, int32_t &Where) override;
    bool Find(const QString &Value) override;
    int32_t getCount0() override;
    int32_t getCount1() override;
    QString getValue(int32_t Index0, int32_t Index1) override;

private:
    int32_t _ID;
    int32_t _MaxCount;
    Ref<IyStringList> _StringList;
};
