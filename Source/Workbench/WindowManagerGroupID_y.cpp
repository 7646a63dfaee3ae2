/*
 * Orders group identifiers by their GUIDs and leaves other objects to the base class.
 */
#include "Workbench/WindowManagerGroupID_y.h"

Int64 CyWindowManagerGroupID::CompareToObject(const Ref<IyObject> &O) {
    if (const Ref<IyWindowManagerGroupID> other = O.as<IyWindowManagerGroupID>())
        return _GUID->CompareToObject(other->getGUID());
    return CyObject::CompareToObject(O);
}
