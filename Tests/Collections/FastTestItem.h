#pragma once
// A small item for the generic fast containers: ordered and written by its
// number, and it counts its own destruction.

#include "Collections/Quintle_y.h"

class IyFastTestItem : public virtual IyObject {
public:
    virtual int32_t getNumber() = 0;
};

class CyFastTestItem : public CyObject, public virtual IyFastTestItem {
public:
    CyFastTestItem(int32_t Number, int *Destroyed = nullptr) : _Number(Number), _Destroyed(Destroyed) {}
    ~CyFastTestItem() override {
        if (_Destroyed)
            ++*_Destroyed;
    }
    int32_t getNumber() override { return _Number; }
    Int64 CompareToObject(const Ref<IyObject> &O) override {
        return Int64(_Number) - Int64(O.as<IyFastTestItem>()->getNumber());
    }
    QString getToStr() override { return QString::number(_Number); }

private:
    int32_t _Number;
    int *_Destroyed;
};

inline Ref<IyFastTestItem> FastItem(int32_t Number, int *Destroyed = nullptr) {
    return New<CyFastTestItem>(Number, Destroyed);
}
