#pragma once
// One observable string value. Concrete atoms (over settings data) derive from
// CyCustomStringAtom; CyNilStringAtom stands for "no data".

#include "Collections/ObjectContainer18_y.h"

using TyStringAtomChangeEvent = TyChangeEvent;

class IyStringAtom : public virtual IyObject {
public:
    virtual void DoChange() = 0;
    virtual QString getValue() = 0;
    // Stores the value and calls DoChange once per call, also for the same value.
    virtual void setValue(const QString &Value) = 0;
    virtual TyStringAtomChangeEvent getOnChange() = 0;
    virtual void setOnChange(const TyStringAtomChangeEvent &OnChange) = 0;
};

class CyCustomStringAtom : public CyObject, public virtual IyStringAtom {
public:
    void DoChange() override;
    TyStringAtomChangeEvent getOnChange() override { return _OnChange; }
    void setOnChange(const TyStringAtomChangeEvent &OnChange) override { _OnChange = OnChange; }

private:
    TyStringAtomChangeEvent _OnChange;
};

class CyNilStringAtom : public CyCustomStringAtom {
public:
    QString getValue() override;
    void setValue(const QString &Value) override;
};
