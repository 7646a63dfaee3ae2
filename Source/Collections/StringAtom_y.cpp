/*
 * Runs the change handler if one is set; the nil atom throws on reading or writing its value.
 */
#include "Collections/StringAtom_y.h"

void CyCustomStringAtom::DoChange() {
    if (_OnChange)
        _OnChange();
}

QString CyNilStringAtom::getValue() { throw CyNilObjectException(); }

void CyNilStringAtom::setValue(const QString &) { throw CyNilObjectException(); }
