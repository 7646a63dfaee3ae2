/*
 * Tests text against ranges one UTF-16 code unit at a time, so a surrogate pair passes only if
 * both of its halves are members; a set asks its blocks in turn until one accepts.
 */
#include "XML/XMLCharacterSet_y.h"

bool CyXMLCharacterSetBlock::IsValid(const QString &Text) {
    for (QChar c : Text)
        if (!IsMember(c))
            return false;
    return true;
}

CyXMLCharacterSet::CyXMLCharacterSet(QChar Ch) { _Blocks->InsertAtEnd(New<CyXMLCharacterSetBlock>(Ch)); }

CyXMLCharacterSet::CyXMLCharacterSet(QChar ChMin, QChar ChMax) {
    _Blocks->InsertAtEnd(New<CyXMLCharacterSetBlock>(ChMin, ChMax));
}

CyXMLCharacterSet::CyXMLCharacterSet(const TyCharacterSet &Characters) {
    // The counter is wider than 16 bits because it must reach 65536 to end the loop.
    for (size_t c = 0; c < Characters.size(); ++c)
        if (Characters[c])
            _Blocks->InsertAtEnd(New<CyXMLCharacterSetBlock>(QChar(char16_t(c))));
}

CyXMLCharacterSet::CyXMLCharacterSet(const std::vector<Ref<IyXMLCharacterSet>> &XMLCharacterSets) {
    for (const Ref<IyXMLCharacterSet> &set : XMLCharacterSets) {
        const int32_t n = set->getCount();
        // Overlapping ranges may repeat, which costs time but does not change membership.
        for (int32_t i = 0; i < n; ++i)
            _Blocks->InsertAtEnd(set->getBlocks(i));
    }
}

bool CyXMLCharacterSet::IsMember(QChar Ch) {
    for (int32_t i = 0, n = _Blocks->getCount(); i < n; ++i)
        if (_Blocks->getItems(i)->IsMember(Ch))
            return true;
    return false;
}

bool CyXMLCharacterSet::IsValid(const QString &Text) {
    for (QChar c : Text)
        if (!IsMember(c))
            return false;
    return true;
}
