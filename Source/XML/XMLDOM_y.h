#pragma once
// The node services that are not part of the DOM interface, or that differ by
// the kind of tree: node identity, XPath selection with prefix mappings,
// sibling indexes, owners, values, white space and node positions. Each kind
// of tree has one IyXMLDOM; the facade XMLDOM() picks the one that serves
// the node it is given.

#include "DOM/MSXML/DOM.h"
#include "XML/Location_y.h"
#include "XML/XMLPrefixMappings_y.h"

#include <vector>

class IXMLDOMXPathList;

class IyXMLDOM : public virtual IyObject {
public:
    virtual bool AreSame(const Ref<IyDOMNode> &XMLDOMNode1, const Ref<IyDOMNode> &XMLDOMNode2) = 0;
    // One step of finding the node a position names below XMLDOMNode: true
    // when it is a child (Index its 0-based position), false when it lies
    // inside the child at the 1-based position Index.
    virtual bool Find(const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLMoodyLocationNoText> &XMLMoodyLocationNoText,
                      int32_t &Index) = 0;
    virtual bool Find(const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLMoodyPint> &XMLMoodyPint, int32_t &Index) = 0;
    virtual Ref<IXMLDOMXPathList> SelectNodes(const Ref<IyDOMNode> &XMLDOMNode, const QString &XPath,
                                              const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) = 0;
    // For an element 1 + its preceding siblings of the same name; else 0.
    virtual int32_t GetElementSiblingIndex(const Ref<IyDOMNode> &XMLDOMNode) = 0;
    virtual int32_t GetIndex(const Ref<IyDOMNode> &XMLDOMNode) = 0;
    // The node's value, empty for a null value.
    virtual QString GetNodeValue(const Ref<IyDOMNode> &XMLDOMNode) = 0;
    virtual QString GetNodeValueSHORT(const Ref<IyDOMNode> &XMLDOMNode) = 0;
    // The element of an attribute, the parent of another node.
    virtual Ref<IyDOMNode> GetOwnerNode(const Ref<IyDOMNode> &XMLDOMNode) = 0;
    virtual Ref<IyXMLMoodyLocationNoText> GetXMLMoodyLocationNoText(const Ref<IyDOMNode> &XMLDOMNode) = 0;
    virtual Ref<IyXMLMoodyPint> GetXMLMoodyPint(const Ref<IyDOMNode> &XMLDOMNode) = 0;
    virtual bool IsWhitespaceOnly(const Ref<IyDOMNode> &XMLDOMNode) = 0;
    virtual bool SupportsXMLMoodyLocationNoText(const Ref<IyDOMNode> &XMLDOMNode) = 0;
    virtual bool SupportsXMLMoodyPint(const Ref<IyDOMNode> &XMLDOMNode) = 0;
    virtual Ref<IyXMLDOM> GetXMLDOM(const Ref<IyDOMNode> &XMLDOMNode) = 0;
};

// The items of an XPath result (nodes, or other values of Java results);
// indexes from 0.
class IXMLDOMXPathList : public virtual IyObject {
public:
    virtual int32_t Find(const Ref<IyDOMNode> &XMLDOMNode) = 0;
    virtual int32_t Find(const Ref<IyXMLMoodyPint> &XMLMoodyPint) = 0;
    virtual int32_t getLength() = 0;
    virtual Ref<IyDOMNode> getItem(int32_t Index) = 0;
    virtual QString getItemText(int32_t Index) = 0;
    virtual int32_t getItemType(int32_t Index) = 0;
    virtual QString getRoute(int32_t Index) = 0;
    virtual Ref<IyXMLMoodyPint> getXMLMoodyPint(int32_t Index) = 0;
    virtual bool getSupportsXMLMoodyLocation() = 0;
    virtual bool getSupportsXMLMoodyPint() = 0;
    virtual Ref<IyXMLDOM> getXMLDOM() = 0;
};

// Results of the Java processors (implemented on the Java side).
class IXMLDOMXOMList : public virtual IyObject {
public:
    virtual int32_t getLength() = 0;
    virtual QString getName(int32_t Index) = 0;
};

class IXMLDOMXSLTTraceListLocationWithURL : public virtual IyObject {
public:
    virtual int32_t getLine() = 0;
    virtual int32_t getLinepos() = 0;
    virtual QString getURL() = 0;
    virtual Ref<IyXMLDOM> getXMLDOM() = 0;
};

class IXMLDOMXSLTTraceList : public virtual IyObject {
public:
    virtual Ref<IXMLDOMXSLTTraceListLocationWithURL> Find(int32_t OutputLine, int32_t OutputLinepos) = 0;
    virtual void InsertAtEnd(int32_t InstructionLine, int32_t InstructionLinepos, const QString &InstructionURL,
                             int32_t CurrentItemLine, int32_t CurrentItemLinepos, const QString &CurrentItemURL,
                             int32_t OutputLine, int32_t OutputLinepos) = 0;
    virtual int32_t Size() = 0;
    virtual Ref<IyXMLDOM> getXMLDOM() = 0;
};

// The node services of Java-backed trees, and their nodes.
class IyJavaXMLDOM : public virtual IyXMLDOM {};

// The children of a node that have rows of their own in the outline, and for
// each whether it has rows below it. A child's wrapper is made when Nodes is
// asked for it.
struct TyJavaXMLDOMOutlineChildren {
    Ref<IyDOMNodeList> Nodes;
    std::vector<bool> HaveRows;
};

// The line a node painter shows for an element, as its walk over the tree
// would find it: segments of Text, in order, each of one kind.
struct TyJavaXMLDOMRow {
    enum class TyPart : char16_t {
        Name = u'n',
        PrefixedName = u'p',
        Blank = u'b',
        AttributeValue = u'a',
        Text = u't',
        EntityReference = u'e',
        ProcessingInstruction = u'i',
        Comment = u'c',
    };
    struct TySegment {
        TyPart Part;
        int32_t Start = 0;
        int32_t Length = 0;
    };
    QString Text;
    std::vector<TySegment> Segments;
    // Whether the walk ended at the limit rather than at the end of the line.
    bool Limited = false;
};

class IyJavaXMLDOMNode : public virtual IyDOMNode {
public:
    virtual int32_t getElementSiblingIndex() = 0;
    virtual int32_t getIndex() = 0;
    virtual QString getNodeValueSHORT() = 0;
    virtual Ref<IyDOMNode> getOwnerNode() = 0;
    virtual Ref<IyXMLMoodyLocation> getXMLMoodyLocation() = 0;
    virtual Ref<IyXMLMoodyLocationNoText> getXMLMoodyLocationNoText() = 0;
    virtual Ref<IyXMLMoodyPint> getXMLMoodyPint() = 0;
    virtual bool getIsWhitespaceOnly() = 0;
    virtual Ref<IyJavaXMLDOM> getJavaXMLDOM() = 0;
    // In one call to Java, however many children: an outline reads them for
    // every row it opens. The rules are the outline's (TyXMLOutline).
    virtual TyJavaXMLDOMOutlineChildren getOutlineChildren(bool ShowText, bool ShowPI, bool ShowComment) = 0;
    // The same rows with the same marks as Before, the Nodes of the same
    // node of an earlier parse listed with the same switches, without a
    // walk of the children; null unless the trees show that surely.
    virtual Ref<IyDOMNodeList> getOutlineChildrenAsBefore(const Ref<IyDOMNodeList> &Before, bool ShowText, bool ShowPI,
                                                          bool ShowComment) = 0;
    // Whether child Index of Now, a list getOutlineChildrenAsBefore made of
    // Before, has the row it had in Before: the same node and, when
    // WithText, the same nodes below it. False when unsure.
    virtual bool getOutlineChildIsAsBefore(const Ref<IyDOMNodeList> &Before, const Ref<IyDOMNodeList> &Now,
                                           int32_t Index, bool WithText) = 0;
    // An element's line in one call to Java, where the walk asks a call per
    // node and question: the painter paints a row at every edit. The walk
    // ends once its texts hold more than Limit characters other than blanks;
    // with a greater Limit it gives the same segments first.
    virtual TyJavaXMLDOMRow getElementRow(bool ShowName, bool ShowAttributes, bool ShowText, bool ShowPI,
                                          bool ShowComment, int32_t Limit) = 0;
};

// The facade: Java-backed nodes go to their tree's services, nodes of the
// program's own DOM to their Get_xmldom, every other node (and no node) to
// MSXMLDOM(). AreSame routes by kind only when both nodes share it.
class CyXMLDOM : public CyObject, public virtual IyXMLDOM {
public:
    bool AreSame(const Ref<IyDOMNode> &XMLDOMNode1, const Ref<IyDOMNode> &XMLDOMNode2) override;
    bool Find(const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLMoodyLocationNoText> &XMLMoodyLocationNoText,
              int32_t &Index) override;
    bool Find(const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLMoodyPint> &XMLMoodyPint, int32_t &Index) override;
    Ref<IXMLDOMXPathList> SelectNodes(const Ref<IyDOMNode> &XMLDOMNode, const QString &XPath,
                                      const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) override;
    int32_t GetElementSiblingIndex(const Ref<IyDOMNode> &XMLDOMNode) override;
    int32_t GetIndex(const Ref<IyDOMNode> &XMLDOMNode) override;
    QString GetNodeValue(const Ref<IyDOMNode> &XMLDOMNode) override;
    QString GetNodeValueSHORT(const Ref<IyDOMNode> &XMLDOMNode) override;
    Ref<IyDOMNode> GetOwnerNode(const Ref<IyDOMNode> &XMLDOMNode) override;
    Ref<IyXMLMoodyLocationNoText> GetXMLMoodyLocationNoText(const Ref<IyDOMNode> &XMLDOMNode) override;
    Ref<IyXMLMoodyPint> GetXMLMoodyPint(const Ref<IyDOMNode> &XMLDOMNode) override;
    bool IsWhitespaceOnly(const Ref<IyDOMNode> &XMLDOMNode) override;
    bool SupportsXMLMoodyLocationNoText(const Ref<IyDOMNode> &XMLDOMNode) override;
    bool SupportsXMLMoodyPint(const Ref<IyDOMNode> &XMLDOMNode) override;
    Ref<IyXMLDOM> GetXMLDOM(const Ref<IyDOMNode> &XMLDOMNode) override;
};

// The process-wide facade, made on first use.
Ref<IyXMLDOM> XMLDOM();

// The services of MSXML trees. The processor layer installs its CyMSXMLDOM at
// start-up; until then a stand-in answers the kind's fixed answers and
// raises EOleException for the rest.
Ref<IyXMLDOM> MSXMLDOM();
void SetMSXMLDOM(const Ref<IyXMLDOM> &XMLDOM);

// The services of the program's own DOM as the JSON view builds it, which
// the JSON support installs at start-up; null until then (the facade then
// serves such nodes as MSXML nodes).
Ref<IyXMLDOM> JSONXMLDOM();
void SetJSONXMLDOM(const Ref<IyXMLDOM> &XMLDOM);

// The characters for which a node without children counts as white space
// only: 9-13, 28-32, U+1680, U+180E, U+2000-U+2006, U+2008-U+200A, U+2028,
// U+2029, U+205F, U+3000; a null value counts too.
bool IsDOMWhitespaceOnlyText(const QString &Value);

// A text as an XPath 1.0 string literal that stands for exactly that text:
// in double quotes, in single quotes, or as concat() of both kinds of parts.
QString XPathStringLiteral(const QString &Text);
