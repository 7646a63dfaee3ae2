/*
 * Keeps nodes in a vector for ordered access by index, beside a dictionary of their names that
 * answers whether a name is present.
 */
#include "XMLSyntax/XMLDOMNodeClubByName_y.h"

#include "XMLSyntax/XMLSyntaxFormat_y.h"

CyXMLDOMNodeClubByName::CyXMLDOMNodeClubByName() : _XMLDOMNodeNames(New<CyFastStringDictionary>()) {}

void CyXMLDOMNodeClubByName::Add(const Ref<IyDOMNodeList> &XMLDOMNodeList) {
    for (int32_t i = 0; i < XMLDOMNodeList->getLength(); ++i)
        Add(XMLDOMNodeList->getItem(i));
}

void CyXMLDOMNodeClubByName::Add(const Ref<IyDOMNode> &XMLDOMNode) {
    const QString name = GetXMLSyntaxAttribute(XMLDOMNode, QStringLiteral("name"));
    int32_t where = 0;
    // On a miss, where receives the position that Insert needs, so nothing may change the
    // dictionary between the two calls.
    if (_XMLDOMNodeNames->Find(name, where))
        return;
    _XMLDOMNodeNames->Insert(name, where);
    _XMLDOMNodeClub.push_back(XMLDOMNode);
}

bool CyXMLDOMNodeClubByName::IsMember(const Ref<IyDOMNode> &XMLDOMNode) {
    return _XMLDOMNodeNames->Find(GetXMLSyntaxAttribute(XMLDOMNode, QStringLiteral("name")));
}
