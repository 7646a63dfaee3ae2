#include "Collections/StringSearch_y.h"

#include <QStringView>

qsizetype LengthToNul(const QString &S) {
    const qsizetype i = S.indexOf(QChar(0));
    return i < 0 ? S.size() : i;
}

int32_t FindSubString(const QString &SubStr, const QString &S) {
    const qsizetype subCount = LengthToNul(SubStr);
    if (subCount == 0) {
        // Both read as empty texts; only the one-character text U+0000 is
        // found in itself.
        const bool nul = SubStr.size() == 1 && SubStr.at(0).unicode() == 0;
        return nul && S.size() == 1 && S.at(0).unicode() == 0 ? 1 : 0;
    }
    const QStringView text(S.constData(), LengthToNul(S));
    const qsizetype i = text.indexOf(QStringView(SubStr.constData(), subCount), 0, Qt::CaseSensitive);
    return i < 0 ? 0 : int32_t(i + 1);
}
