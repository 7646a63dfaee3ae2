#pragma once
// The identifier of a resource or of a resource type in the translated
// catalogue: a number or a name, exactly one of them in use.

#include "Collections/Quintle_y.h"

class IyResourceID : public virtual IyObject {
public:
    // The number as decimal text, or the name.
    virtual QString getName() = 0;
    virtual bool getIsNumber() = 0;
    // The number; 0 for a name.
    virtual Cardinal getNumber() = 0;
    // Same kind and same number or name (names compare exactly).
    virtual bool IsSameAs(const Ref<IyResourceID> &ResourceID) = 0;
};

class CyResourceID : public CyObject, public virtual IyResourceID {
public:
    explicit CyResourceID(Cardinal Number) : _Number(Number), _IsNumber(true) {}
    explicit CyResourceID(const QString &Name) : _Text(Name), _IsNumber(false) {}

    QString getName() override;
    bool getIsNumber() override { return _IsNumber; }
    Cardinal getNumber() override { return _IsNumber ? _Number : 0; }
    bool IsSameAs(const Ref<IyResourceID> &ResourceID) override;
    QString getToStr() override { return getName(); }

private:
    Cardinal _Number = 0;
    QString _Text;
    bool _IsNumber;
};
