#pragma once
// One row of the outline: a DOM node and how many child rows it has. An
// element whose content is only text and entity references has none (its
// text shows in its own row); any other element has one per child node.

#include "DOM/MSXML/DOM.h"

class IyXMLOutlineItem : public virtual IyObject {
public:
    virtual uint32_t getChildNodesLength() = 0;
    // Whether getChildNodesLength is above 0, answered without the count:
    // the outline asks it of every row it lays out.
    virtual bool getHasChildNodes() = 0;
    virtual Ref<IyDOMNode> getChildNodes(int32_t Index) = 0;
    // Siblings may be reached through nextSibling.
    virtual bool getHACK_FAST() = 0;
};

class CyXMLOutlineItem : public CyObject, public virtual IyXMLOutlineItem {
public:
    explicit CyXMLOutlineItem(const Ref<IyDOMNode> &XMLDOMNode) : _XMLDOMNode(XMLDOMNode) {}
    uint32_t getChildNodesLength() override;
    bool getHasChildNodes() override;
    Ref<IyDOMNode> getChildNodes(int32_t Index) override;
    bool getHACK_FAST() override { return true; }

private:
    // The first child that is neither text nor an entity reference, if any;
    // none also remembers the count 0.
    bool FindOtherThanText();

    Ref<IyDOMNode> _XMLDOMNode;
    // -1 until known; only 0 is kept, a count is read again.
    int32_t _ChildNodesLength = -1;
};
