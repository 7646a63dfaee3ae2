#pragma once
// A view that keeps the rows of a string table sorted by one key column
// (ordinal, case-sensitive), one row per key, found by binary search. Every
// change goes through the table, so the table's handler reports it.

#include "Collections/StringList_y.h"

class IyStringDictionary : public virtual IyStringContainer {
public:
    // Adds the row, or writes its other cells into the row of its key.
    virtual void Insert(const TyArrayOfString &Value) = 0;
    virtual void Remove(const QString &Value) = 0;
    virtual void Rename(const QString &OldValue, const QString &NewValue) = 0;
    virtual void Clear() = 0;
    // Always sets Where: the row of the key, or where it would be inserted.
    virtual bool Find(const QString &Value, int32_t &Where) = 0;
    virtual bool Find(const QString &Value) = 0;
    virtual int32_t getCount0() = 0;
    virtual int32_t getCount1() = 0;
    virtual QString getValues(int32_t Index0, int32_t Index1) = 0;
    // A key cell is renamed (the row moves); any other cell is set in place.
    virtual void setValues(int32_t Index0, int32_t Index1, const QString &Value) = 0;
    virtual QString getText(const QString &Separator) = 0;
    // Keeps the order of Text: it must come sorted and without repeated keys.
    virtual void setText(const QString &Separator, const QString &Text) = 0;
};

class CyCustomStringDictionary : public CyStringContainer, public virtual IyStringDictionary {};

class CyStringDictionary : public CyCustomStringDictionary {
public:
    // Over a table already sorted and unique on column IDIndex, shared with the caller.
    CyStringDictionary(const Ref<IyStringList> &StringList, int32_t IDIndex);
    // Over a new table of Count1 columns keyed on column 0.
    explicit CyStringDictionary(int32_t Count1);

    void Insert(const TyArrayOfString &Value) override;
    void Remove(const QString &Value) override;
    void Rename(const QString &OldValue, const QString &NewValue) override;
    void Clear() override;
    bool Find(const QString &Value, int32_t &Where) override;
    bool Find(const QString &Value) override;
    int32_t getCount0() override;
    int32_t getCount1() override;
    QString getValues(int32_t Index0, int32_t Index1) override;
    void setValues(int32_t Index0, int32_t Index1, const QString &Value) override;
    QString getText(const QString &Separator) override;
    void setText(const QString &Separator, const QString &Text) override;

private:
    int32_t _IDIndex;
    Ref<IyStringList> _StringList;
};
