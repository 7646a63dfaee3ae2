#include "Collections/Quintle_y.h"

Int64 yString::CompareTo(const QString &V1, const QString &V2) {
    const int c = QString::compare(V1, V2, Qt::CaseSensitive);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

QString yString::Format(const QString &FormatStr, const TyArgs &Args) {
    QString r = FormatStr;
    for (const auto &a : Args)
        r = r.arg(a.toString());
    return r;
}
