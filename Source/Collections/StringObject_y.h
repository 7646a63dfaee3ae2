#pragma once
// A record of named string properties, reached by name or by position, with
// one change handler. Concrete objects (over settings data) derive from
// CyCustomStringObject; CyNilStringObject stands for "no data".

#include "Collections/ObjectContainer18_y.h"
#include "Collections/StringContainer_y.h"

using TyStringObjectChangeEvent = TyChangeEvent;

class IyStringObject : public virtual IyStringContainer {
public:
    // Exact (ordinal, case-sensitive) name; Where is set only when found.
    virtual bool Find(const QString &Name, int32_t &Where) = 0;
    virtual void DoChange() = 0;
    // A name that is not a property is an assertion failure.
    virtual QString getProperties(const QString &Name) = 0;
    // Writes and reports only when the value differs.
    virtual void setProperties(const QString &Name, const QString &Value) = 0;
    virtual int32_t getCount() = 0;
    virtual QString getNames(int32_t Index) = 0;
    virtual QString getValues(int32_t Index) = 0;
    // Stores without reporting; reporting belongs to setProperties.
    virtual void setValues(int32_t Index, const QString &Value) = 0;
    virtual TyStringObjectChangeEvent getOnChange() = 0;
    virtual void setOnChange(const TyStringObjectChangeEvent &OnChange) = 0;
};

class CyCustomStringObject : public CyStringContainer, public virtual IyStringObject {
public:
    void DoChange() override;
    QString getProperties(const QString &Name) override;
    void setProperties(const QString &Name, const QString &Value) override;
    TyStringObjectChangeEvent getOnChange() override { return _OnChange; }
    void setOnChange(const TyStringObjectChangeEvent &OnChange) override { _OnChange = OnChange; }

private:
    TyStringObjectChangeEvent _OnChange;
};

class CyNilStringObject : public CyCustomStringObject {
public:
    bool Find(const QString &Name, int32_t &Where) override;
    int32_t getCount() override { return 0; }
    QString getNames(int32_t Index) override;
    QString getValues(int32_t Index) override;
    void setValues(int32_t Index, const QString &Value) override;
};
