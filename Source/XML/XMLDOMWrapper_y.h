#pragma once
// A DOM node as a value of the ordered containers: wrappers compare by the
// identity of the node they hold, so two wrappers made for the same node at
// different times are equal. The order of different nodes is stable while
// they live and means nothing beyond that.

#include "DOM/MSXML/DOM.h"

class IyXMLDOMNodeWrapper : public virtual IyObject {
public:
    virtual Ref<IyDOMNode> getXMLDOMNode() = 0;
};

class CyXMLDOMNodeWrapper : public CyObject, public virtual IyXMLDOMNodeWrapper {
public:
    explicit CyXMLDOMNodeWrapper(const Ref<IyDOMNode> &XMLDOMNode) : _XMLDOMNode(XMLDOMNode) {}
    Ref<IyDOMNode> getXMLDOMNode() override { return _XMLDOMNode; }
    // Against another wrapper: by node identity; otherwise as any object.
    Int64 CompareToObject(const Ref<IyObject> &O) override;

private:
    Ref<IyDOMNode> _XMLDOMNode;
};
