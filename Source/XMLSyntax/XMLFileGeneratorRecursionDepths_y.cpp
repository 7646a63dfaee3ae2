/*
 * Keeps IDs and their depths in two parallel arrays sorted by ID, so that a lookup is a binary
 * search and both arrays must move together on an insertion.
 */
#include "XMLSyntax/XMLFileGeneratorRecursionDepths_y.h"

CyXMLFileGeneratorRecursionDepths::CyXMLFileGeneratorRecursionDepths() : _IDList(1024), _DepthList(1024) {}

bool CyXMLFileGeneratorRecursionDepths::Find(UInt64 ID, int32_t &Where) {
    int32_t lo = 0, hi = _Count;
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        if (ID < _IDList[size_t(mid)])
            hi = mid;
        else if (ID > _IDList[size_t(mid)])
            lo = mid + 1;
        else {
            Where = mid;
            return true;
        }
    }
    // With IDs 3 and 7 stored, a search for 5 ends at position 1, where an insertion keeps the
    // order.
    Where = lo;
    return false;
}

// Where must come from a failed Find for the same ID, with no insertion in between; another
// position breaks the sorting that Find relies on.
void CyXMLFileGeneratorRecursionDepths::Insert(int32_t Where, UInt64 ID, int32_t Depth) {
    ++_Count;
    if (_IDList.size() < size_t(_Count)) {
        _IDList.resize(_IDList.size() * 2);
        _DepthList.resize(_DepthList.size() * 2);
    }
    // Copying from the back keeps the overlapping tail intact.
    std::copy_backward(_IDList.begin() + Where, _IDList.begin() + _Count - 1, _IDList.begin() + _Count);
    std::copy_backward(_DepthList.begin() + Where, _DepthList.begin() + _Count - 1, _DepthList.begin() + _Count);
    _IDList[size_t(Where)] = ID;
    _DepthList[size_t(Where)] = Depth;
}

void CyXMLFileGeneratorRecursionDepths::IncreaseDepth(UInt64 ID) {
    int32_t where;
    if (!Find(ID, where))
        Insert(where, ID, 0);
    ++_DepthList[size_t(where)];
}

void CyXMLFileGeneratorRecursionDepths::DecreaseDepth(UInt64 ID) {
    int32_t where;
    if (!Find(ID, where))
        Insert(where, ID, 0);
    --_DepthList[size_t(where)];
}

int32_t CyXMLFileGeneratorRecursionDepths::getDepth(UInt64 ID) {
    int32_t where;
    return Find(ID, where) ? _DepthList[size_t(where)] : 0;
}
