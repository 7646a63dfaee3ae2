/*
 * Declares a family of counters, one for each kind of node that can have a position. A caller
 * makes the counter that fits its node, sets a count to zero and calls CountXMLDOMNode with the
 * node's parent, the node and the count. That call goes to the method for the node's type, and a
 * subclass overrides just the methods for the kind it counts, leaving the rest to the base. The
 * running count belongs to the caller; a counter holds nothing but its node.
 */
#pragma once
// The position of a DOM node among its like siblings, the way XPath counts:
// elements by name and namespace, a run of adjacent text, CDATA and entity
// reference siblings as one text node, comments and processing instructions
// each (also inside the expansion of a preceding entity reference).

#include "DOM/MSXML/DOM.h"

// The methods share one set of arguments: the parent, the node the walk has reached and the
// running count. None of them resets Count to zero, so the caller must do that before the first
// call.
class IyXPathSiblingCounter : public virtual IyObject {
public:
    // Node may be null, which means that the siblings have run out; XMLDOMParent then decides
    // whether the walk ends or goes on outside an entity reference. The methods for the single
    // types need a node that is not null, unless they raise or ignore it.
    virtual void CountXMLDOMNode(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node, int32_t &Count) = 0;
    virtual void CountXMLDOMAttribute(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node,
                                      int32_t &Count) = 0;
    virtual void CountXMLDOMCDATASection(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node,
                                         int32_t &Count) = 0;
    virtual void CountXMLDOMComment(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node, int32_t &Count) = 0;
    virtual void CountXMLDOMDocument(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node,
                                     int32_t &Count) = 0;
    // A document type can stand before a top-level comment or instruction, so the walk must be
    // able to pass it, though no counter here counts it.
    virtual void CountXMLDOMDocumentType(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node,
                                         int32_t &Count) = 0;
    virtual void CountXMLDOMElement(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node, int32_t &Count) = 0;
    virtual void CountXMLDOMEntityReference(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node,
                                            int32_t &Count) = 0;
    virtual void CountXMLDOMProcessingInstruction(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node,
                                                  int32_t &Count) = 0;
    virtual void CountXMLDOMText(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node, int32_t &Count) = 0;
};

// These interfaces add no methods and only mark what a counter is for. Inheritance is virtual so
// that a counter has a single IyXPathSiblingCounter, whose methods the base class implements for
// it.
class IyXPathXMLDOMElementCounter : public virtual IyXPathSiblingCounter {};
class IyXPathXMLDOMTextCounter : public virtual IyXPathSiblingCounter {};
class IyXPathXMLDOMCDATASectionCounter : public virtual IyXPathSiblingCounter {};
class IyXPathXMLDOMEntityReferenceCounter : public virtual IyXPathSiblingCounter {};
class IyXPathXMLDOMProcessingInstructionCounter : public virtual IyXPathSiblingCounter {};
class IyXPathXMLDOMCommentCounter : public virtual IyXPathSiblingCounter {};

// The base walks backwards and counts nothing.
class CyXPathSiblingCounter : public CyObject, public virtual IyXPathSiblingCounter {
public:
    // The node must be the one the walk starts from, as the element counter works from this node
    // and not from the arguments.
    explicit CyXPathSiblingCounter(const Ref<IyDOMNode> &XMLDOMNode) : _XMLDOMNode(XMLDOMNode) {}

    // Final, so that subclasses change what is counted but not how the walk picks a method or
    // leaves an expansion.
    void CountXMLDOMNode(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node, int32_t &Count) final;
    void CountXMLDOMAttribute(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node, int32_t &Count) override;
    void CountXMLDOMCDATASection(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node,
                                 int32_t &Count) override;
    void CountXMLDOMComment(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node, int32_t &Count) override;
    void CountXMLDOMDocument(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node, int32_t &Count) override;
    void CountXMLDOMDocumentType(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node,
                                 int32_t &Count) override;
    void CountXMLDOMElement(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node, int32_t &Count) override;
    // Steps into the expansion, so a counter that leaves this method alone also counts the nodes
    // inside it.
    void CountXMLDOMEntityReference(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node,
                                    int32_t &Count) override;
    void CountXMLDOMProcessingInstruction(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node,
                                          int32_t &Count) override;
    void CountXMLDOMText(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node, int32_t &Count) override;

protected:
    // Of the counters here only the element counter reads this; the others work from the
    // arguments.
    Ref<IyDOMNode> _XMLDOMNode;
};

class CyXPathXMLDOMElementCounter : public CyXPathSiblingCounter, public virtual IyXPathXMLDOMElementCounter {
public:
    using CyXPathSiblingCounter::CyXPathSiblingCounter;
    // One override is enough: the walk starts at an element, so this method is the first one
    // reached, and it does not go back to CountXMLDOMNode.
    void CountXMLDOMElement(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node, int32_t &Count) override;
};

// The three text kinds count alike: one for the run the node ends.
class CyXPathTextRunCounter : public CyXPathSiblingCounter {
public:
    using CyXPathSiblingCounter::CyXPathSiblingCounter;
    void CountXMLDOMText(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node, int32_t &Count) override;
    void CountXMLDOMCDATASection(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node,
                                 int32_t &Count) override;
    // Must be overridden together with the other two. With the base's version a reference between
    // two texts would be entered instead of joining them into one run.
    void CountXMLDOMEntityReference(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node,
                                    int32_t &Count) override;

private:
    // Expects Node to be the last of its run as seen by the walk; whatever follows it is not
    // looked at.
    void CountRun(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node, int32_t &Count);
};

// This class and the next two behave the same and differ only in the interface they carry, so a
// text, a CDATA section and a reference in one run get the same position.
class CyXPathXMLDOMTextCounter : public CyXPathTextRunCounter, public virtual IyXPathXMLDOMTextCounter {
public:
    using CyXPathTextRunCounter::CyXPathTextRunCounter;
};
class CyXPathXMLDOMCDATASectionCounter : public CyXPathTextRunCounter, public virtual IyXPathXMLDOMCDATASectionCounter {
public:
    using CyXPathTextRunCounter::CyXPathTextRunCounter;
};
class CyXPathXMLDOMEntityReferenceCounter : public CyXPathTextRunCounter,
                                            public virtual IyXPathXMLDOMEntityReferenceCounter {
public:
    using CyXPathTextRunCounter::CyXPathTextRunCounter;
};

// Elements, text and comments between the instructions are passed over by the base's methods and
// leave the count as it is.
class CyXPathXMLDOMProcessingInstructionCounter : public CyXPathSiblingCounter,
                                                  public virtual IyXPathXMLDOMProcessingInstructionCounter {
public:
    using CyXPathSiblingCounter::CyXPathSiblingCounter;
    void CountXMLDOMProcessingInstruction(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node,
                                          int32_t &Count) override;
};

// Counts itself first, so the first comment among its siblings gets 1.
class CyXPathXMLDOMCommentCounter : public CyXPathSiblingCounter, public virtual IyXPathXMLDOMCommentCounter {
public:
    using CyXPathSiblingCounter::CyXPathSiblingCounter;
    void CountXMLDOMComment(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node, int32_t &Count) override;
};
