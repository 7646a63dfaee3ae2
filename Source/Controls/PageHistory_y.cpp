/*
 * Keeps the history by moving GUIDs between the ends of two lists, the end of _Next being the
 * active page.
 */
#include "Controls/PageHistory_y.h"

CyPageHistory::CyPageHistory() : _Prev(New<CyFastStringList>()), _Next(New<CyFastStringList>()) {}

void CyPageHistory::Activate(const QString &PageGUID) {
    // The forward pages and the old active page are kept as back history.
    for (int32_t i = 0; i < _Next->getCount(); ++i)
        _Prev->InsertAtEnd(_Next->getValues(i));
    _Next->Clear(0);
    int32_t Where = 0;
    if (_Prev->Find(PageGUID, Where))
        _Prev->Remove(Where);
    _Next->InsertAtEnd(PageGUID);
}

void CyPageHistory::Remove(const QString &PageGUID) {
    int32_t Where = 0;
    if (_Prev->Find(PageGUID, Where))
        _Prev->Remove(Where);
    if (_Next->Find(PageGUID, Where))
        _Next->Remove(Where);
}

void CyPageHistory::MovePrev() {
    if (!getCanMovePrev())
        return;
    const QString GUID = _Prev->getValues(_Prev->getCount() - 1);
    _Prev->RemoveAtEnd();
    _Next->InsertAtEnd(GUID);
}

void CyPageHistory::MoveNext() {
    if (!getCanMoveNext())
        return;
    const QString GUID = _Next->getValues(_Next->getCount() - 1);
    _Next->RemoveAtEnd();
    _Prev->InsertAtEnd(GUID);
}

QString CyPageHistory::getPageGUIDs(int32_t Index) {
    const int32_t Count = getCount();
    if (Index < 0 || Index >= Count)
        return QString();
    // Both lists count as one row, back list first. With two entries in each, Index 0 is At 3, the
    // second of _Next, and Index 2 is At 1, the second of _Prev.
    const int32_t At = Count - 1 - Index;
    const int32_t PrevCount = _Prev->getCount();
    return At < PrevCount ? _Prev->getValues(At) : _Next->getValues(At - PrevCount);
}

QString CyPageHistory::getActivePageGUID() {
    return _Next->getCount() == 0 ? QString() : _Next->getValues(_Next->getCount() - 1);
}
