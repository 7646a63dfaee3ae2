/*
 * Joins column texts into one string and instantiates the object tables for their four item types.
 */
#include "Collections/ObjectList18_y.h"

QString ObservableToStr(const std::vector<QString> &Texts) {
    QString s;
    for (const QString &t : Texts) {
        s += t;
        s += QLatin1Char(',');
    }
    // Empty texts at the end vanish too: "a" and "" build "a,," and end as "a".
    while (s.endsWith(QLatin1Char(',')))
        s.chop(1);
    return s;
}

template class CyCustomObjectList18<IyObject>;
template class CyCustomObjectList18<IyString>;
template class CyCustomObjectList18<IyNativeUInt>;
template class CyCustomObjectList18<IyInteger>;
template class CyObjectList18<IyObject>;
template class CyObjectList18<IyString>;
template class CyObjectList18<IyNativeUInt>;
template class CyObjectList18<IyInteger>;
