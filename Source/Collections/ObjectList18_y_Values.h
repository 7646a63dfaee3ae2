#pragma once
// The observable tables of plain values (strings, numbers) share one shape:
// each value is boxed in an immutable object and kept in an object table, and
// the table's own operations box, unbox and report the change. The abstract
// half holds the handler and the operations derived from the storage ones;
// the concrete half forwards to the object table. Each table names its own
// interface and classes on top of these two.
//
// Traits give: Value, Arg (how a value is passed), Box (the box interface),
// ToBox, FromBox, IsSame (equality of Find), ToText and FromText.

#include "Collections/ObjectList18_y.h"

#include <vector>

template <class Intf, class Container, class Traits> class CyCustomValueList18 : public Container, public virtual Intf {
public:
    using TyValue = typename Traits::Value;
    using TyRow = std::vector<TyValue>;

    int32_t InsertAfter(int32_t Index, const TyRow &Value) override { return this->InsertBefore(Index + 1, Value); }
    int32_t InsertAtBegin(const TyRow &Value) override { return this->InsertBefore(0, Value); }
    int32_t InsertAtEnd(const TyRow &Value) override { return InsertAfter(this->getCount0() - 1, Value); }
    void RemoveAtBegin() override { this->Remove(0); }
    void RemoveAtEnd() override { this->Remove(this->getCount0() - 1); }
    void DoChange() override {
        if (_OnChange)
            _OnChange();
    }

    // Column 0 of every row, each text followed by Separator (the last too).
    QString getText(const QString &Separator) override { return yString::Combine(ColumnTexts(), Separator); }
    // Empties the table, then appends one single-value row for every part of
    // Text that a Separator ends; each step reports its own change.
    void setText(const QString &Separator, const QString &Text) override {
        this->Clear(0);
        for (const QString &part : yString::Split(Text, Separator))
            InsertAtEnd(TyRow{Traits::FromText(part)});
    }
    TyChangeEvent getOnChange() override { return _OnChange; }
    void setOnChange(const TyChangeEvent &OnChange) override { _OnChange = OnChange; }
    QString getToStr() override { return ObservableToStr(ColumnTexts()); }

private:
    std::vector<QString> ColumnTexts() {
        std::vector<QString> texts;
        const int32_t count = this->getCount0();
        texts.reserve(size_t(count));
        for (int32_t r = 0; r < count; ++r)
            texts.push_back(Traits::ToText(this->getValueByIndex(r, 0)));
        return texts;
    }

    TyChangeEvent _OnChange;
};

template <class Custom, class Traits> class CyValueList18 : public Custom {
public:
    using TyValue = typename Traits::Value;
    using TyArg = typename Traits::Arg;
    using TyBox = typename Traits::Box;
    using TyRow = std::vector<TyValue>;
    using TyStore = IyObjectList18<TyBox>;

    // Over a given store, shared with whoever else holds it.
    explicit CyValueList18(const Ref<TyStore> &ObjectList) : _ObjectList(ObjectList) {}
    // Over a store of its own with Count1 columns.
    explicit CyValueList18(int32_t Count1) : _ObjectList(New<CyObjectList18<TyBox>>(Count1)) {}

    int32_t InsertBefore(int32_t Index, const TyRow &Value) override {
        _ObjectList->InsertBefore(Index, Boxes(Value));
        this->DoChange();
        return Index;
    }
    void Remove(int32_t Index) override {
        _ObjectList->Remove(Index);
        this->DoChange();
    }
    void Clear(int32_t Count) override {
        _ObjectList->Clear(Count);
        this->DoChange();
    }
    // Grows with fresh boxes per row (one event), shrinks through Clear (its
    // own event), and always reports once more at the end.
    void Resize(int32_t Count, const TyRow &Value) override {
        const int32_t count0 = _ObjectList->getCount0();
        for (int32_t n = count0; n < Count; ++n)
            _ObjectList->InsertBefore(n, Boxes(Value));
        if (Count < count0)
            this->Clear(Count);
        this->DoChange();
    }
    int32_t getCount0() override { return _ObjectList->getCount0(); }
    int32_t getCount1() override { return _ObjectList->getCount1(); }
    TyValue getValueByIndex(int32_t Index0, int32_t Index1) override {
        return Traits::FromBox(*_ObjectList->getItemByIndex(Index0, Index1));
    }
    // A new box every time, also for the same value.
    void setValueByIndex(int32_t Index0, int32_t Index1, TyArg Value) override {
        _ObjectList->setItemByIndex(Index0, Index1, Traits::ToBox(Value));
        this->DoChange();
    }
    // The columns have no names.
    TyValue getValueByName(int32_t, const QString &) override { throw CyNilObjectException(); }
    void setValueByName(int32_t, const QString &, TyArg) override { throw CyNilObjectException(); }

protected:
    // Linear from row 0; Where unchanged when absent.
    bool FindInColumn(TyArg Value, int32_t &Where, int32_t ID) {
        const int32_t count = _ObjectList->getCount0();
        for (int32_t r = 0; r < count; ++r) {
            if (Traits::IsSame(Traits::FromBox(*_ObjectList->getItemByIndex(r, ID)), Value)) {
                Where = r;
                return true;
            }
        }
        return false;
    }

    Ref<TyStore> _ObjectList;

private:
    // One new box per column; values beyond the column count are ignored.
    typename TyStore::TyItems Boxes(const TyRow &Value) {
        const int32_t count1 = _ObjectList->getCount1();
        typename TyStore::TyItems items;
        items.reserve(size_t(count1));
        for (int32_t c = 0; c < count1; ++c)
            items.push_back(Traits::ToBox(Value[size_t(c)]));
        return items;
    }
};
