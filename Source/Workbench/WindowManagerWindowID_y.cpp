/*
 * Compares window identifiers by GUID and converts ordered lists of them to separated text and
 * back. What getText writes, setText reads with the same separator; getToStr has no closing
 * separator.
 */
#include "Workbench/WindowManagerWindowID_y.h"

#include <QStringList>

Int64 CyWindowManagerWindowID::CompareToObject(const Ref<IyObject> &O) {
    if (const Ref<IyWindowManagerWindowID> other = O.as<IyWindowManagerWindowID>())
        return _GUID->CompareToObject(other->getGUID());
    return CyObject::CompareToObject(O);
}

Ref<IyWindowManagerWindowID> NullWindowID() { return New<CyWindowManagerWindowID>(New<CyGUID>(TyGUID{})); }

bool SameWindowID(const Ref<IyWindowManagerWindowID> &A, const Ref<IyWindowManagerWindowID> &B) {
    // With one side missing the result is false, so the comparison below has two objects.
    if (!A || !B)
        return !A && !B;
    return A->IsSameAsObject(B);
}

QString CyWindowManagerWindowIDs::getText(const QString &Separator) {
    QString Result;
    for (const Ref<IyWindowManagerWindowID> &ID : _WindowIDs)
        Result += ID->getToStr() + Separator;
    return Result;
}

void CyWindowManagerWindowIDs::setText(const QString &Separator, const QString &Text) {
    _WindowIDs.clear();
    // An empty separator would be found at every position without moving From on, so the loop
    // would not end.
    if (Separator.isEmpty())
        return;
    qsizetype From = 0;
    for (;;) {
        // With ";" the text "A;B;" gives A and B, while "A;B" gives A alone.
        const qsizetype At = Text.indexOf(Separator, From);
        if (At < 0)
            break;
        _WindowIDs.push_back(New<CyWindowManagerWindowID>(New<CyGUID>(Text.mid(From, At - From))));
        From = At + Separator.size();
    }
}

QString CyWindowManagerWindowIDs::getToStr() {
    QStringList Parts;
    for (const Ref<IyWindowManagerWindowID> &ID : _WindowIDs)
        Parts << ID->getToStr();
    return Parts.join(u',');
}
