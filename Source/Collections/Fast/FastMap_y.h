#pragma once
// The fast maps: string IDs in ordinal, case-sensitive order, each with a
// value at the same index. An absent ID in Remove or getValuesByID is a
// programming error and stops with an assertion failure of this module.

#include "Collections/Assert_y.h"
#include "Collections/Fast/FastDictionary_y.h"

inline constexpr const char *FAST_MAP_MODULE = "Source/Collections/Fast/FastMap_y";

class IyFastIntegerMap : public virtual IyObject {
public:
    virtual bool Find(const QString &ID, int32_t &Where) = 0;
    virtual bool Find(const QString &ID) = 0;
    virtual void Remove(const QString &ID) = 0;
    virtual void Clear() = 0;
    virtual int32_t getCount() = 0;
    virtual QString getIDs(int32_t Index) = 0;
    virtual int32_t getValuesByID(const QString &ID) = 0;
    // Replaces the value of a present ID, or adds the ID with the value.
    virtual void setValuesByID(const QString &ID, int32_t Value) = 0;
    virtual int32_t getValuesByIndex(int32_t Index) = 0;
    virtual void setValuesByIndex(int32_t Index, int32_t Value) = 0;
    virtual bool getIsMember(const QString &ID) = 0;
    // "ID>value" per ID, each followed by Separator, the last one too.
    virtual QString getText(const QString &Separator) = 0;
};

class CyFastIntegerMap : public CyObject, public virtual IyFastIntegerMap {
public:
    CyFastIntegerMap();

    bool Find(const QString &ID, int32_t &Where) override { return _IDs->Find(ID, Where); }
    bool Find(const QString &ID) override { return _IDs->Find(ID); }
    void Remove(const QString &ID) override;
    void Clear() override;
    int32_t getCount() override { return _IDs->getCount(); }
    QString getIDs(int32_t Index) override { return _IDs->getValues(Index); }
    int32_t getValuesByID(const QString &ID) override;
    void setValuesByID(const QString &ID, int32_t Value) override;
    int32_t getValuesByIndex(int32_t Index) override { return _Values->getValues(Index); }
    void setValuesByIndex(int32_t Index, int32_t Value) override { _Values->setValues(Index, Value); }
    bool getIsMember(const QString &ID) override { return _IDs->Find(ID); }
    QString getText(const QString &Separator) override;

private:
    Ref<IyFastStringDictionary> _IDs;
    Ref<IyFastIntegerList> _Values;
};

template <class T> class IyFastObjectMap : public virtual IyObject {
public:
    virtual bool Find(const QString &ID, int32_t &Where) = 0;
    virtual bool Find(const QString &ID) = 0;
    virtual void Remove(const QString &ID) = 0;
    virtual void Clear() = 0;
    virtual int32_t getCount() = 0;
    virtual QString getIDs(int32_t Index) = 0;
    virtual Ref<T> getValuesByID(const QString &ID) = 0;
    virtual void setValuesByID(const QString &ID, const Ref<T> &Value) = 0;
    virtual Ref<T> getValuesByIndex(int32_t Index) = 0;
    virtual void setValuesByIndex(int32_t Index, const Ref<T> &Value) = 0;
    virtual bool getIsMember(const QString &ID) = 0;
    virtual QString getText(const QString &Separator) = 0;
};

template <class T> class CyFastObjectMap : public CyObject, public virtual IyFastObjectMap<T> {
public:
    CyFastObjectMap() : _IDs(New<CyFastStringDictionary>()), _Values(New<CyFastObjectList<T>>()) {}

    bool Find(const QString &ID, int32_t &Where) override { return _IDs->Find(ID, Where); }
    bool Find(const QString &ID) override { return _IDs->Find(ID); }
    void Remove(const QString &ID) override {
        int32_t where;
        yAssert(_IDs->Find(ID, where), FAST_MAP_MODULE, 670);
        _IDs->Remove(ID);
        _Values->Remove(where);
    }
    void Clear() override {
        _IDs->Clear();
        _Values->Clear(0);
    }
    int32_t getCount() override { return _IDs->getCount(); }
    QString getIDs(int32_t Index) override { return _IDs->getValues(Index); }
    Ref<T> getValuesByID(const QString &ID) override {
        int32_t where;
        yAssert(_IDs->Find(ID, where), FAST_MAP_MODULE, 696);
        return _Values->getItems(where);
    }
    void setValuesByID(const QString &ID, const Ref<T> &Value) override {
        int32_t where;
        if (_IDs->Find(ID, where)) {
            _Values->setItems(where, Value);
        } else {
            _IDs->Insert(ID);
            _Values->InsertBefore(where, Value);
        }
    }
    Ref<T> getValuesByIndex(int32_t Index) override { return _Values->getItems(Index); }
    void setValuesByIndex(int32_t Index, const Ref<T> &Value) override { _Values->setItems(Index, Value); }
    bool getIsMember(const QString &ID) override { return _IDs->Find(ID); }
    QString getText(const QString &Separator) override {
        const int32_t n = _IDs->getCount();
        TyArrayOfString ids(static_cast<size_t>(n)), values(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            ids[size_t(i)] = _IDs->getValues(i);
            values[size_t(i)] = _Values->getItems(i)->getToStr();
        }
        return FastPairsText(ids, values, Separator);
    }

private:
    Ref<IyFastStringDictionary> _IDs;
    Ref<IyFastObjectList<T>> _Values;
};
