#pragma once
// Grammar nodes kept sorted by a name (ordinal, case-sensitive); equal names
// may occur more than once, a later one ahead of the earlier.

#include "DOM/MSXML/DOM.h"

#include <vector>

class IyXMLSyntaxItemAttributeDictionary : public virtual IyObject {
public:
    // True with Where at an entry of that name, or false with Where where
    // the name would go.
    virtual bool Find(const QString &Name, int32_t &Where) = 0;
    virtual void Insert(const QString &Name, const Ref<IyDOMNode> &XMLDOMNode) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyDOMNode> getXMLDOMNode(int32_t Index) = 0;
};

class CyXMLSyntaxItemAttributeDictionary : public CyObject, public virtual IyXMLSyntaxItemAttributeDictionary {
public:
    bool Find(const QString &Name, int32_t &Where) override;
    void Insert(const QString &Name, const Ref<IyDOMNode> &XMLDOMNode) override;
    int32_t getCount() override { return int32_t(_Names.size()); }
    Ref<IyDOMNode> getXMLDOMNode(int32_t Index) override { return _XMLDOMNodes[size_t(Index)]; }

private:
    std::vector<QString> _Names;
    std::vector<Ref<IyDOMNode>> _XMLDOMNodes;
};
