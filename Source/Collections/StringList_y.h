#pragma once
// The observable table of strings: Count0 rows by Count1 columns, both counted
// from 0, one change handler called after every change. It is the model of
// list views and the storage under the string dictionary, check list, usage
// list and club. Indexes are the caller's to keep in range.

#include "Collections/ObjectList18_y_Values.h"
#include "Collections/StringContainer_y.h"

using TyStringListChangeEvent = TyChangeEvent;

class IyStringList : public virtual IyStringContainer {
public:
    virtual Ref<IyStringList> Clone() = 0;
    // A row value holds one string per column; strings beyond Count1 are ignored.
    virtual int32_t InsertBefore(int32_t Index, const TyArrayOfString &Value) = 0;
    virtual int32_t InsertAfter(int32_t Index, const TyArrayOfString &Value) = 0;
    virtual int32_t InsertAtBegin(const TyArrayOfString &Value) = 0;
    virtual int32_t InsertAtEnd(const TyArrayOfString &Value) = 0;
    virtual void Remove(int32_t Index) = 0;
    virtual void RemoveAtBegin() = 0;
    virtual void RemoveAtEnd() = 0;
    // Keeps the first Count rows.
    virtual void Clear(int32_t Count) = 0;
    virtual void Resize(int32_t Count, const TyArrayOfString &Value) = 0;
    // Linear, ordinal and case-sensitive, in column ID; Where unchanged when absent.
    virtual bool Find(const QString &Value, int32_t &Where, int32_t ID) = 0;
    virtual bool Find(const QString &Value, int32_t ID) = 0;
    virtual void DoChange() = 0;
    virtual int32_t getCount0() = 0;
    virtual int32_t getCount1() = 0;
    virtual QString getValueByIndex(int32_t Index0, int32_t Index1) = 0;
    virtual void setValueByIndex(int32_t Index0, int32_t Index1, const QString &Value) = 0;
    virtual QString getValueByName(int32_t Index0, const QString &Name1) = 0;
    virtual void setValueByName(int32_t Index0, const QString &Name1, const QString &Value) = 0;
    // Column 0 of every row, each followed by Separator, the last one too.
    virtual QString getText(const QString &Separator) = 0;
    // Empties the table and appends a one-string row per separator-ended part.
    virtual void setText(const QString &Separator, const QString &Text) = 0;
    virtual TyStringListChangeEvent getOnChange() = 0;
    virtual void setOnChange(const TyStringListChangeEvent &OnChange) = 0;
};

struct TyStringListTraits {
    using Value = QString;
    using Arg = const QString &;
    using Box = IyString;
    static Ref<IyString> ToBox(const QString &V) { return CyString::Create(V); }
    static QString FromBox(IyString &B) { return B.getValue(); }
    static bool IsSame(const QString &V1, const QString &V2) { return yString::IsSameAs(V1, V2); }
    static QString ToText(const QString &V) { return V; }
    static QString FromText(const QString &S) { return S; }
};

// Base of every string table, here and over other data (the XML-bound ones):
// the handler, the derived insertions and removals and the text forms.
class CyCustomStringList : public CyCustomValueList18<IyStringList, CyStringContainer, TyStringListTraits> {
public:
    using IyStringList::Find;
    bool Find(const QString &Value, int32_t ID) override;
};

// The in-memory table: one new box per cell in an object table.
class CyStringList : public CyValueList18<CyCustomStringList, TyStringListTraits> {
public:
    using CyCustomStringList::Find;

    // Over a given store, shared with whoever else holds it.
    explicit CyStringList(const Ref<IyObjectList18<IyString>> &ObjectList);
    explicit CyStringList(int32_t Count1);

    // Rows copied, boxes shared; the copy has no handler.
    Ref<IyStringList> Clone() override;
    bool Find(const QString &Value, int32_t &Where, int32_t ID) override;
};

// "No table": no rows, no columns; everything that needs data raises
// CyNilObjectException.
class CyNilStringList : public CyCustomStringList {
public:
    using CyCustomStringList::Find;

    Ref<IyStringList> Clone() override;
    int32_t InsertBefore(int32_t Index, const TyArrayOfString &Value) override;
    void Remove(int32_t Index) override;
    void Clear(int32_t Count) override;
    void Resize(int32_t Count, const TyArrayOfString &Value) override;
    bool Find(const QString &Value, int32_t &Where, int32_t ID) override;
    int32_t getCount0() override { return 0; }
    int32_t getCount1() override { return 0; }
    QString getValueByIndex(int32_t Index0, int32_t Index1) override;
    void setValueByIndex(int32_t Index0, int32_t Index1, const QString &Value) override;
    QString getValueByName(int32_t Index0, const QString &Name1) override;
    void setValueByName(int32_t Index0, const QString &Name1, const QString &Value) override;
};

extern template class CyCustomValueList18<IyStringList, CyStringContainer, TyStringListTraits>;
extern template class CyValueList18<CyCustomStringList, TyStringListTraits>;
