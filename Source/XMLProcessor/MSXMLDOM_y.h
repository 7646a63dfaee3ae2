#pragma once
// The node services of MSXML trees (the DOM layer's documents), and the list
// of their XPath results.

#include "XML/XMLDOM_y.h"

class CyMSXMLDOM : public CyObject, public virtual IyXMLDOM {
public:
    // The same node object (nodes of the DOM layer are unique per node).
    bool AreSame(const Ref<IyDOMNode> &XMLDOMNode1, const Ref<IyDOMNode> &XMLDOMNode2) override;
    // MSXML trees tell no node positions: asking is a programming error.
    bool Find(const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLMoodyLocationNoText> &XMLMoodyLocationNoText,
              int32_t &Index) override;
    bool Find(const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLMoodyPint> &XMLMoodyPint, int32_t &Index) override;
    // XPath 1.0 through a new MSXML XPath processor, with the prefixes bound
    // for this call only; null when the expression fails.
    Ref<IXMLDOMXPathList> SelectNodes(const Ref<IyDOMNode> &XMLDOMNode, const QString &XPath,
                                      const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) override;
    int32_t GetElementSiblingIndex(const Ref<IyDOMNode> &XMLDOMNode) override;
    int32_t GetIndex(const Ref<IyDOMNode> &) override { return -1; }
    QString GetNodeValue(const Ref<IyDOMNode> &XMLDOMNode) override;
    QString GetNodeValueSHORT(const Ref<IyDOMNode> &XMLDOMNode) override;
    Ref<IyDOMNode> GetOwnerNode(const Ref<IyDOMNode> &XMLDOMNode) override;
    Ref<IyXMLMoodyLocationNoText> GetXMLMoodyLocationNoText(const Ref<IyDOMNode> &) override { return nullptr; }
    Ref<IyXMLMoodyPint> GetXMLMoodyPint(const Ref<IyDOMNode> &) override { return nullptr; }
    bool IsWhitespaceOnly(const Ref<IyDOMNode> &XMLDOMNode) override;
    bool SupportsXMLMoodyLocationNoText(const Ref<IyDOMNode> &) override { return false; }
    bool SupportsXMLMoodyPint(const Ref<IyDOMNode> &) override { return false; }
    Ref<IyXMLDOM> GetXMLDOM(const Ref<IyDOMNode> &) override { return MSXMLDOM(); }
};

class CyMSXPathList : public CyObject, public virtual IXMLDOMXPathList {
public:
    explicit CyMSXPathList(const Ref<IyDOMNodeList> &XMLDOMNodeList) : _XMLDOMNodeList(XMLDOMNodeList) {}

    int32_t Find(const Ref<IyDOMNode> &XMLDOMNode) override;
    int32_t Find(const Ref<IyXMLMoodyPint> &XMLMoodyPint) override;
    int32_t getLength() override { return _XMLDOMNodeList->getLength(); }
    Ref<IyDOMNode> getItem(int32_t Index) override { return _XMLDOMNodeList->getItem(Index); }
    QString getItemText(int32_t) override { return QString(); }
    int32_t getItemType(int32_t) override { return -1; }
    QString getRoute(int32_t) override { return QString(); }
    Ref<IyXMLMoodyPint> getXMLMoodyPint(int32_t) override { return nullptr; }
    bool getSupportsXMLMoodyLocation() override { return false; }
    bool getSupportsXMLMoodyPint() override { return false; }
    Ref<IyXMLDOM> getXMLDOM() override { return MSXMLDOM(); }

private:
    const Ref<IyDOMNodeList> _XMLDOMNodeList;
};

// Rewrites a loaded document so that XPath and XSLT never meet a CDATA
// section, an entity reference or two adjacent text nodes: each becomes
// plain text merged with its text neighbours; empty ones go. Attribute values
// are not touched.
class IyMSXMLDOMTextExpert : public virtual IyObject {
public:
    virtual void ConcatCDATAAndEntitiesAndText(const Ref<IyDOMNode> &XMLDOMNode) = 0;
};

class CyMSXMLDOMTextExpert : public CyObject, public virtual IyMSXMLDOMTextExpert {
public:
    void ConcatCDATAAndEntitiesAndText(const Ref<IyDOMNode> &XMLDOMNode) override;
};

// The process-wide text normaliser, made on first use.
Ref<IyMSXMLDOMTextExpert> MSXMLDOMTextExpert();

// Installs the MSXML node services into the facade (start-up), and takes
// them out again.
void InitializeMSXMLDOM();
void FinalizeMSXMLDOM();
