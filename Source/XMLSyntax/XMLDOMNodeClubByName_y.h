#pragma once
// A set of grammar positions (element, elementRef and any nodes) kept in the
// order they were added and told apart by their "name" attribute alone: of
// several positions with one name only the first one added stays.

#include "Collections/Fast/FastDictionary_y.h"
#include "DOM/MSXML/DOM.h"

#include <vector>

class IyXMLDOMNodeClubByName : public virtual IyObject {
public:
    virtual void Add(const Ref<IyDOMNodeList> &XMLDOMNodeList) = 0;
    virtual void Add(const Ref<IyDOMNode> &XMLDOMNode) = 0;
    virtual bool IsMember(const Ref<IyDOMNode> &XMLDOMNode) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyDOMNode> getItems(int32_t Index) = 0;
};

class CyXMLDOMNodeClubByName : public CyObject, public virtual IyXMLDOMNodeClubByName {
public:
    CyXMLDOMNodeClubByName();
    void Add(const Ref<IyDOMNodeList> &XMLDOMNodeList) override;
    void Add(const Ref<IyDOMNode> &XMLDOMNode) override;
    bool IsMember(const Ref<IyDOMNode> &XMLDOMNode) override;
    int32_t getCount() override { return int32_t(_XMLDOMNodeClub.size()); }
    Ref<IyDOMNode> getItems(int32_t Index) override { return _XMLDOMNodeClub[size_t(Index)]; }

private:
    std::vector<Ref<IyDOMNode>> _XMLDOMNodeClub;
    Ref<IyFastStringDictionary> _XMLDOMNodeNames;
};
