#pragma once
// The node services of the XML view of JSON documents (and of the own DOM's
// error-only documents): node values only. The view has no node positions
// to find nodes by, no sibling indexes and no XPath: those calls raise the
// showable E_NOTIMPL error; the optional ones answer null or false.

#include "XML/XMLDOM_y.h"

class CyJSONXMLDOM : public CyObject, public virtual IyXMLDOM {
public:
    bool AreSame(const Ref<IyDOMNode> &XMLDOMNode1, const Ref<IyDOMNode> &XMLDOMNode2) override;
    bool Find(const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLMoodyLocationNoText> &XMLMoodyLocationNoText,
              int32_t &Index) override;
    bool Find(const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLMoodyPint> &XMLMoodyPint, int32_t &Index) override;
    Ref<IXMLDOMXPathList> SelectNodes(const Ref<IyDOMNode> &XMLDOMNode, const QString &XPath,
                                      const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) override;
    int32_t GetElementSiblingIndex(const Ref<IyDOMNode> &XMLDOMNode) override;
    int32_t GetIndex(const Ref<IyDOMNode> &XMLDOMNode) override;
    // The node's value; empty for none. Elements and documents have none to
    // give and raise.
    QString GetNodeValue(const Ref<IyDOMNode> &XMLDOMNode) override;
    // GetNodeValue without XML white space at either end.
    QString GetNodeValueSHORT(const Ref<IyDOMNode> &XMLDOMNode) override;
    Ref<IyDOMNode> GetOwnerNode(const Ref<IyDOMNode> &) override { return nullptr; }
    Ref<IyXMLMoodyLocationNoText> GetXMLMoodyLocationNoText(const Ref<IyDOMNode> &) override { return nullptr; }
    Ref<IyXMLMoodyPint> GetXMLMoodyPint(const Ref<IyDOMNode> &) override { return nullptr; }
    bool IsWhitespaceOnly(const Ref<IyDOMNode> &) override { return false; }
    bool SupportsXMLMoodyLocationNoText(const Ref<IyDOMNode> &) override { return false; }
    bool SupportsXMLMoodyPint(const Ref<IyDOMNode> &) override { return false; }
    Ref<IyXMLDOM> GetXMLDOM(const Ref<IyDOMNode> &XMLDOMNode) override;
};

// The one instance, stateless, made once (any thread).
Ref<IyXMLDOM> JSONXMLDOMServices();

// Puts the instance in place as the XML layer's JSONXMLDOM (module list).
void InstallJSONXMLDOM();
