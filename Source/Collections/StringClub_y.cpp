/*
 * Treats each member as a row key of the dictionary, which does the searching, ordering and
 * storing. A dictionary passed in is shared, so changes made through it are changes of membership
 * here.
 */
#include "Collections/StringClub_y.h"

CyStringClub::CyStringClub(const Ref<IyStringDictionary> &StringDictionary)
    : _StringDictionary(StringDictionary ? StringDictionary : Ref<IyStringDictionary>(New<CyStringDictionary>(1))) {}

void CyStringClub::Clear() { _StringDictionary->Clear(); }

bool CyStringClub::getIsMember(const QString &Value) { return _StringDictionary->Find(Value); }

// Repeating a call does no harm: with one column, adding a present member finds its row and has no
// other cell to write, and removing an absent one does nothing.
void CyStringClub::setIsMember(const QString &Value, bool IsMember) {
    if (IsMember)
        _StringDictionary->Insert(TyArrayOfString{Value});
    else
        _StringDictionary->Remove(Value);
}

int32_t CyStringClub::getCount() { return _StringDictionary->getCount0(); }

QString CyStringClub::getValues(int32_t Index) { return _StringDictionary->getValues(Index, 0); }

QString CyStringClub::getText(const QString &Separator) { return _StringDictionary->getText(Separator); }

void CyStringClub::setText(const QString &Separator, const QString &Text) {
    _StringDictionary->setText(Separator, Text);
}
