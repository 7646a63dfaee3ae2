#pragma once
// The generic observable table of interface references: rows of items in a
// fixed number of columns (one fast list per column, all in step), rows and
// columns counted from 0, and one change handler called after every change.
// Indexes are the caller's to keep in range.

#include "Collections/Fast/FastList_y.h"
#include "Collections/ObjectContainer18_y.h"

#include <vector>

using TyObjectList18ChangeEvent = TyChangeEvent;

template <class T> class IyObjectList18 : public virtual IyObjectContainer18<T> {
public:
    // Item arrays hold one item per column, in column order; items beyond the
    // column count are ignored.
    using TyItems = std::vector<Ref<T>>;

    virtual Ref<IyObjectList18<T>> Clone() = 0;
    virtual int32_t InsertBefore(int32_t Index, const TyItems &Item) = 0;
    virtual int32_t InsertAfter(int32_t Index, const TyItems &Item) = 0;
    virtual int32_t InsertAtBegin(const TyItems &Item) = 0;
    virtual int32_t InsertAtEnd(const TyItems &Item) = 0;
    virtual void Remove(int32_t Index) = 0;
    virtual void RemoveAtBegin() = 0;
    virtual void RemoveAtEnd() = 0;
    // Keeps the first Count rows.
    virtual void Clear(int32_t Count) = 0;
    // Column 0, by the searched item's IsSameAsObject; Where unchanged when absent.
    virtual bool Find(const Ref<T> &Item, int32_t &Where) = 0;
    virtual bool Find(const Ref<T> &Item) = 0;
    virtual void DoChange() = 0;
    virtual int32_t getCount0() = 0;
    virtual int32_t getCount1() = 0;
    virtual Ref<T> getItemByIndex(int32_t Index0, int32_t Index1) = 0;
    virtual void setItemByIndex(int32_t Index0, int32_t Index1, const Ref<T> &Item) = 0;
    virtual Ref<T> getItemByName(int32_t Index0, const QString &Name1) = 0;
    virtual void setItemByName(int32_t Index0, const QString &Name1, const Ref<T> &Item) = 0;
    virtual QString getText(const QString &Separator) = 0;
    virtual void setText(const QString &Separator, const QString &Text) = 0;
    virtual TyObjectList18ChangeEvent getOnChange() = 0;
    virtual void setOnChange(const TyObjectList18ChangeEvent &OnChange) = 0;
};

// Shared text form of the observable tables: the column-0 texts joined by
// commas, trailing commas dropped (those of the last text too).
QString ObservableToStr(const std::vector<QString> &Texts);

template <class T> class CyCustomObjectList18 : public CyObjectContainer18<T>, public virtual IyObjectList18<T> {
public:
    using typename IyObjectList18<T>::TyItems;
    using IyObjectList18<T>::Find;

    int32_t InsertAfter(int32_t Index, const TyItems &Item) override { return this->InsertBefore(Index + 1, Item); }
    int32_t InsertAtBegin(const TyItems &Item) override { return this->InsertBefore(0, Item); }
    int32_t InsertAtEnd(const TyItems &Item) override { return InsertAfter(this->getCount0() - 1, Item); }
    void RemoveAtBegin() override { this->Remove(0); }
    void RemoveAtEnd() override { this->Remove(this->getCount0() - 1); }
    bool Find(const Ref<T> &Item) override {
        int32_t where = 0;
        return Find(Item, where);
    }
    void DoChange() override {
        if (_OnChange)
            _OnChange();
    }
    // Plain object tables have no text form of their own.
    QString getText(const QString &) override { throw CyNilObjectException(); }
    void setText(const QString &, const QString &) override { throw CyNilObjectException(); }
    TyObjectList18ChangeEvent getOnChange() override { return _OnChange; }
    void setOnChange(const TyObjectList18ChangeEvent &OnChange) override { _OnChange = OnChange; }

    QString getToStr() override {
        std::vector<QString> texts;
        const int32_t count = this->getCount0();
        texts.reserve(size_t(count));
        for (int32_t r = 0; r < count; ++r)
            texts.push_back(this->getItemByIndex(r, 0)->getToStr());
        return ObservableToStr(texts);
    }

private:
    TyObjectList18ChangeEvent _OnChange;
};

template <class T> class CyObjectList18 : public CyCustomObjectList18<T> {
public:
    using typename IyObjectList18<T>::TyItems;
    using CyCustomObjectList18<T>::Find;

    explicit CyObjectList18(int32_t Count1) {
        _ObjectList18.reserve(size_t(Count1));
        for (int32_t c = 0; c < Count1; ++c)
            _ObjectList18.push_back(New<CyFastObjectList<T>>());
    }

    // Rows copied, items shared; the copy has no handler.
    Ref<IyObjectList18<T>> Clone() override {
        Ref<CyObjectList18<T>> copy = New<CyObjectList18<T>>(getCount1());
        const int32_t count0 = getCount0();
        const int32_t count1 = getCount1();
        TyItems row(size_t(count1), nullptr);
        for (int32_t r = 0; r < count0; ++r) {
            for (int32_t c = 0; c < count1; ++c)
                row[size_t(c)] = _ObjectList18[size_t(c)]->getItems(r);
            copy->InsertAtEnd(row);
        }
        return copy;
    }

    int32_t InsertBefore(int32_t Index, const TyItems &Item) override {
        for (size_t c = 0; c < _ObjectList18.size(); ++c)
            _ObjectList18[c]->InsertBefore(Index, Item[c]);
        this->DoChange();
        return Index;
    }
    void Remove(int32_t Index) override {
        for (const auto &column : _ObjectList18)
            column->Remove(Index);
        this->DoChange();
    }
    void Clear(int32_t Count) override {
        for (const auto &column : _ObjectList18)
            column->Clear(Count);
        this->DoChange();
    }
    bool Find(const Ref<T> &Item, int32_t &Where) override {
        IyFastObjectList<T> &column = *_ObjectList18[0];
        const int32_t count = column.getCount();
        for (int32_t r = 0; r < count; ++r) {
            if (Item->IsSameAsObject(column.getItems(r))) {
                Where = r;
                return true;
            }
        }
        return false;
    }
    int32_t getCount0() override { return _ObjectList18[0]->getCount(); }
    int32_t getCount1() override { return int32_t(_ObjectList18.size()); }
    Ref<T> getItemByIndex(int32_t Index0, int32_t Index1) override {
        return _ObjectList18[size_t(Index1)]->getItems(Index0);
    }
    void setItemByIndex(int32_t Index0, int32_t Index1, const Ref<T> &Item) override {
        _ObjectList18[size_t(Index1)]->setItems(Index0, Item);
        this->DoChange();
    }
    // The columns have no names.
    Ref<T> getItemByName(int32_t, const QString &) override { throw CyNilObjectException(); }
    void setItemByName(int32_t, const QString &, const Ref<T> &) override { throw CyNilObjectException(); }

private:
    std::vector<Ref<IyFastObjectList<T>>> _ObjectList18;
};

// Compiled once for the item types of the program's tables.
extern template class CyCustomObjectList18<IyObject>;
extern template class CyCustomObjectList18<IyString>;
extern template class CyCustomObjectList18<IyNativeUInt>;
extern template class CyCustomObjectList18<IyInteger>;
extern template class CyObjectList18<IyObject>;
extern template class CyObjectList18<IyString>;
extern template class CyObjectList18<IyNativeUInt>;
extern template class CyObjectList18<IyInteger>;
