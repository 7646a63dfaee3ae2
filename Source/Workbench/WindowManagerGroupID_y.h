#pragma once
// The identifier of a window group: a GUID. Never equal to a window
// identifier, even for the same GUID.

#include "Collections/GUID_y.h"

class IyWindowManagerGroupID : public virtual IyObject {
public:
    virtual Ref<IyGUID> getGUID() = 0;
};

class CyWindowManagerGroupID : public CyObject, public virtual IyWindowManagerGroupID {
public:
    explicit CyWindowManagerGroupID(const Ref<IyGUID> &GUID) : _GUID(GUID) {}
    Ref<IyGUID> getGUID() override { return _GUID; }
    QString getToStr() override { return _GUID->getToStr(); }
    // By GUID against another group identifier; any other object by identity.
    Int64 CompareToObject(const Ref<IyObject> &O) override;

private:
    Ref<IyGUID> _GUID;
};
