#pragma once
// The identifier of a managed window: a GUID that the layout file stores.

#include "Collections/GUID_y.h"

class IyWindowManagerWindowID : public virtual IyObject {
public:
    virtual Ref<IyGUID> getGUID() = 0;
};

class CyWindowManagerWindowID : public CyObject, public virtual IyWindowManagerWindowID {
public:
    explicit CyWindowManagerWindowID(const Ref<IyGUID> &GUID) : _GUID(GUID) {}
    Ref<IyGUID> getGUID() override { return _GUID; }
    QString getToStr() override { return _GUID->getToStr(); }
    // By GUID against another window identifier; any other object by identity.
    Int64 CompareToObject(const Ref<IyObject> &O) override;

private:
    Ref<IyGUID> _GUID;
};
