#pragma once
// A 128-bit GUID as an immutable object, so that GUIDs can live in the object
// containers and compare by value. Text form: the 38-character registry form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", written in upper case and read in
// either case.

#include "Collections/Quintle_y.h"

struct TyGUID {
    uint32_t D1 = 0;
    uint16_t D2 = 0, D3 = 0;
    uint8_t D4[8] = {};
    friend bool operator==(const TyGUID &, const TyGUID &) = default;
};

class IyGUID : public virtual IyObject {
public:
    virtual TyGUID getGUID() = 0;
};

class CyGUID : public CyObject, public virtual IyGUID {
public:
    explicit CyGUID(const TyGUID &GUID) : _GUID(GUID) {}
    // Raises EConvertError "'%s' is not a valid GUID value" for any other text.
    explicit CyGUID(const QString &GUID);
    // A newly generated random GUID.
    CyGUID();

    TyGUID getGUID() override { return _GUID; }
    // Another GUID compares by D1, D2, D3 and the bytes of D4 as unsigned
    // numbers; any other object by identity.
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QString getToStr() override;

private:
    TyGUID _GUID;
};

// The text form of a newly generated GUID.
QString NewGUIDString();
