/*
 * Keeps names and nodes in two parallel sorted vectors, where Insert takes its position from the
 * binary search in Find.
 */
#include "XMLSyntax/XMLSyntaxItemAttributeDictionary_y.h"

bool CyXMLSyntaxItemAttributeDictionary::Find(const QString &Name, int32_t &Where) {
    int32_t lo = 0, hi = getCount();
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        const int c = QString::compare(Name, _Names[size_t(mid)], Qt::CaseSensitive);
        if (c == 0) {
            Where = mid;
            return true;
        }
        if (c < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    Where = lo;
    return false;
}

// Find sets where on a miss and on a hit alike. An equal name goes directly ahead of the entry
// hit: a third x lands between the two present.
void CyXMLSyntaxItemAttributeDictionary::Insert(const QString &Name, const Ref<IyDOMNode> &XMLDOMNode) {
    int32_t where = 0;
    Find(Name, where);
    _Names.insert(_Names.begin() + where, Name);
    _XMLDOMNodes.insert(_XMLDOMNodes.begin() + where, XMLDOMNode);
}
