/*
 * Reads and writes named properties by first turning the name into a position through the derived
 * class's Find, then using the positional accessors. A changed value is stored and then reported
 * to the single handler.
 */
#include "Collections/StringObject_y.h"

#include "Collections/Assert_y.h"

namespace {
const char *const ModuleStringObject = "Source/Collections/StringObject_y";
// Crash reports have always named the two name checks by these lines; they
// stay fixed whatever this file looks like.
constexpr int GetPropertiesLine = 139;
constexpr int SetPropertiesLine = 154;
} // namespace

void CyCustomStringObject::DoChange() {
    // An empty handler is allowed and makes the report a no-op.
    if (_OnChange)
        _OnChange();
}

QString CyCustomStringObject::getProperties(const QString &Name) {
    int32_t where = 0;
    yAssert(Find(Name, where), ModuleStringObject, GetPropertiesLine);
    return getValues(where);
}

void CyCustomStringObject::setProperties(const QString &Name, const QString &Value) {
    int32_t where = 0;
    yAssert(Find(Name, where), ModuleStringObject, SetPropertiesLine);
    // Equal text ends the call before the store, so a handler that writes the same value back does
    // not trigger itself again.
    if (yString::IsSameAs(getValues(where), Value))
        return;
    setValues(where, Value);
    // Reported after the store, so the handler reads the new value.
    DoChange();
}

bool CyNilStringObject::Find(const QString &, int32_t &) { throw CyNilObjectException(); }

QString CyNilStringObject::getNames(int32_t) { throw CyNilObjectException(); }

QString CyNilStringObject::getValues(int32_t) { throw CyNilObjectException(); }

void CyNilStringObject::setValues(int32_t, const QString &) { throw CyNilObjectException(); }
