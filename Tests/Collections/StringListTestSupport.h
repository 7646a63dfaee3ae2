#pragma once
// Reading an observable string table at a glance in the string-table tests.

#include "Collections/StringList_y.h"

#include <QStringList>

// The rows of one column, joined with blanks.
inline QString Column(IyStringList &L, int32_t Index1 = 0) {
    QStringList parts;
    for (int32_t r = 0; r < L.getCount0(); ++r)
        parts << L.getValueByIndex(r, Index1);
    return parts.join(QLatin1Char(' '));
}
