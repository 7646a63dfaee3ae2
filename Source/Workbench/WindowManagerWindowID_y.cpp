#include "Workbench/WindowManagerWindowID_y.h"

Int64 CyWindowManagerWindowID::CompareToObject(const Ref<IyObject> &O) {
    if (const Ref<IyWindowManagerWindowID> other = O.as<IyWindowManagerWindowID>())
        return _GUID->CompareToObject(other->getGUID());
    return CyObject::CompareToObject(O);
}
