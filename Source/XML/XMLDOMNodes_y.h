#pragma once
// The program's own skeleton implementation of the DOM interfaces, the base
// of trees that the DOM layer does not hold (the XML view of JSON documents,
// error-only documents). The classes hold no data: a descendant with a real
// tree overrides what its callers use. Apart from the node types and the
// empty child lists and attribute maps, every operation is unsupported and
// raises EOleException (E_NOTIMPL) that the caller can show; the process
// goes on.

#include "Collections/Fast/FastList_y.h"
#include "XML/XMLDOM_y.h"

// The result code of an operation that met an unexpected state.
inline constexpr int32_t cE_UNEXPECTED = int32_t(0x8000FFFF);

// Marks a node of the own DOM: its text span in the document text it was
// built from (1-based; E_UNEXPECTED when the node has none) and the node
// services that serve it.
class IXMLDOMNodeExtra : public virtual IyObject {
public:
    // Reserved: nothing implements or calls it.
    virtual void find() = 0;
    virtual int32_t Get_headLine() = 0;
    virtual int32_t Get_headLinepos() = 0;
    // Reserved: nothing implements or calls it.
    virtual int32_t Get_index() = 0;
    virtual int32_t Get_tailLine() = 0;
    virtual int32_t Get_tailLinepos() = 0;
    virtual Ref<IyXMLDOM> Get_xmldom() = 0;
    // The colour category the node painter gives the node's name (a JSON
    // value's kind); a null variant for trees that have none.
    virtual QVariant Get_dataType() = 0;
};

// Marks a document of the own DOM (the outline takes it for a JSON document).
class IXMLDOMDocument2Extra : public virtual IyObject {
public:
    // The path (1-based child positions from the top) to the node at a
    // 1-based text position.
    virtual Ref<IyFastIntegerList> select(int32_t Line, int32_t Linepos) = 0;
};

// Raises the EOleException of an unsupported operation.
[[noreturn]] void RaiseXMLDOMUnsupported(const char *Operation);

class CyXMLDOMNode : public CyAutoObject, public virtual IXMLDOMNodeExtra, public virtual IyDOMNode {
public:
    // IXMLDOMNodeExtra
    void find() override;
    int32_t Get_headLine() override;
    int32_t Get_headLinepos() override;
    int32_t Get_index() override;
    int32_t Get_tailLine() override;
    int32_t Get_tailLinepos() override;
    Ref<IyXMLDOM> Get_xmldom() override;
    QVariant Get_dataType() override { return QVariant(); }

    // IyDOMNode
    TyDOMNodeType getNodeType() override;
    QString getNodeName() override;
    QString getBaseName() override;
    QString getPrefix() override;
    QString getNamespaceURI() override;
    QString getNodeValue() override;
    void setNodeValue(const QString &Value) override;
    QString getText() override;
    void setText(const QString &Text) override;
    QString getXML() override;
    Ref<IyDOMNode> getParentNode() override;
    Ref<IyDOMDocument> getOwnerDocument() override;
    // A new empty list on every call.
    Ref<IyDOMNodeList> getChildNodes() override;
    Ref<IyDOMNode> getFirstChild() override;
    Ref<IyDOMNode> getLastChild() override;
    Ref<IyDOMNode> getPreviousSibling() override;
    Ref<IyDOMNode> getNextSibling() override;
    bool hasChildNodes() override;
    // A new empty map on every call.
    Ref<IyDOMNamedNodeMap> getAttributes() override;
    Ref<IyDOMNode> appendChild(const Ref<IyDOMNode> &NewChild) override;
    Ref<IyDOMNode> insertBefore(const Ref<IyDOMNode> &NewChild, const Ref<IyDOMNode> &RefChild) override;
    Ref<IyDOMNode> removeChild(const Ref<IyDOMNode> &Child) override;
    Ref<IyDOMNode> replaceChild(const Ref<IyDOMNode> &NewChild, const Ref<IyDOMNode> &OldChild) override;
    Ref<IyDOMNode> cloneNode(bool Deep) override;
    Ref<IyDOMNodeList> selectNodes(const QString &XPath) override;
    Ref<IyDOMNode> selectSingleNode(const QString &XPath) override;
};

class CyXMLDOMAttribute : public CyXMLDOMNode, public virtual IyDOMAttribute {
public:
    TyDOMNodeType getNodeType() override { return TyDOMNodeType::ntAttribute; }
    QString getName() override;
    QString getValue() override;
    void setValue(const QString &Value) override;
    Ref<IyDOMNode> getOwnerElement() override;
};

class CyXMLDOMCharacterData : public CyXMLDOMNode, public virtual IyDOMCharacterData {
public:
    QString getData() override;
    void setData(const QString &Data) override;
    int32_t getLength() override;
};

class CyXMLDOMText : public CyXMLDOMCharacterData, public virtual IyDOMText {
public:
    TyDOMNodeType getNodeType() override { return TyDOMNodeType::ntText; }
};

class CyXMLDOMElement : public CyXMLDOMNode, public virtual IyDOMElement {
public:
    TyDOMNodeType getNodeType() override { return TyDOMNodeType::ntElement; }
    QString getTagName() override;
    QString getAttribute(const QString &Name) override;
    bool hasAttribute(const QString &Name) override;
    void setAttribute(const QString &Name, const QString &Value) override;
    void removeAttribute(const QString &Name) override;
    Ref<IyDOMAttribute> getAttributeNode(const QString &Name) override;
};

class CyXMLDOMDocument : public CyXMLDOMNode, public virtual IyDOMDocument {
public:
    TyDOMNodeType getNodeType() override { return TyDOMNodeType::ntDocument; }
    Ref<IyDOMElement> getDocumentElement() override;
    void setDocumentElement(const Ref<IyDOMElement> &Element) override;
    Ref<IyDOMElement> createElement(const QString &TagName) override;
    Ref<IyDOMNode> createNode(TyDOMNodeType Type, const QString &Name, const QString &NamespaceURI) override;
    Ref<IyDOMAttribute> createAttribute(const QString &Name) override;
    Ref<IyDOMText> createTextNode(const QString &Data) override;
    Ref<IyDOMComment> createComment(const QString &Data) override;
    Ref<IyDOMCDATASection> createCDATASection(const QString &Data) override;
    Ref<IyDOMProcessingInstruction> createProcessingInstruction(const QString &Target, const QString &Data) override;
    bool getAsync() override;
    void setAsync(bool Async) override;
    bool getPreserveWhiteSpace() override;
    void setPreserveWhiteSpace(bool Preserve) override;
    bool getResolveExternals() override;
    void setResolveExternals(bool Resolve) override;
    bool getValidateOnParse() override;
    void setValidateOnParse(bool Validate) override;
    QVariant getProperty(const QString &Name) override;
    void setProperty(const QString &Name, const QVariant &Value) override;
    Ref<IySchemaCollection> getSchemas() override;
    void setSchemas(const Ref<IySchemaCollection> &Schemas) override;
    bool Load(const Ref<IyInputStream> &InputStream, const QString &BaseURL) override;
    bool loadXML(const QString &XML) override;
    bool load(const QString &URL) override;
    Ref<IyDOMParseError> getParseError() override;
    QString getURL() override;
    Ref<IyDOMParseError> validate() override;
    void save(const Ref<IyOutputStream> &OutputStream) override;
    TyArrayOfString getNamespaces() override;
    bool getIsFreeThreaded() override;
};

class CyXMLDOMDocument2 : public CyXMLDOMDocument, public virtual IXMLDOMDocument2Extra {
public:
    Ref<IyFastIntegerList> select(int32_t Line, int32_t Linepos) override;
};

// Lists and maps: the bases with content answer nothing of their own; the
// empty ones answer a length of 0 and no item. The node list base lives in
// its unit's namespace: the settings string list of XMLDOMNodeList_y bears
// the same class name.
namespace XMLDOMNodes {
class CyXMLDOMNodeList : public CyAutoObject, public virtual IyDOMNodeList {
public:
    int32_t getLength() override;
    Ref<IyDOMNode> getItem(int32_t Index) override;
};
} // namespace XMLDOMNodes

class CyXMLDOMNodeListNIL : public CyAutoObject, public virtual IyDOMNodeList {
public:
    int32_t getLength() override { return 0; }
    Ref<IyDOMNode> getItem(int32_t) override { return nullptr; }
};

class CyXMLDOMNamedNodeMap : public CyAutoObject, public virtual IyDOMNamedNodeMap {
public:
    int32_t getLength() override;
    Ref<IyDOMNode> getItem(int32_t Index) override;
    Ref<IyDOMNode> getNamedItem(const QString &Name) override;
    Ref<IyDOMNode> setNamedItem(const Ref<IyDOMNode> &Attribute) override;
    Ref<IyDOMNode> removeNamedItem(const QString &Name) override;
    Ref<IyDOMNode> getQualifiedItem(const QString &BaseName, const QString &NamespaceURI) override;
};

class CyXMLDOMNamedNodeMapNIL : public CyAutoObject, public virtual IyDOMNamedNodeMap {
public:
    int32_t getLength() override { return 0; }
    Ref<IyDOMNode> getItem(int32_t) override { return nullptr; }
    Ref<IyDOMNode> getNamedItem(const QString &) override { return nullptr; }
    Ref<IyDOMNode> setNamedItem(const Ref<IyDOMNode> &Attribute) override;
    Ref<IyDOMNode> removeNamedItem(const QString &Name) override;
    Ref<IyDOMNode> getQualifiedItem(const QString &, const QString &) override { return nullptr; }
};

// A parse error: error code 0 (no error); a descendant answers the rest.
class CyXMLDOMParseError : public CyAutoObject, public virtual IyDOMParseError {
public:
    int32_t getErrorCode() override { return 0; }
    QString getURL() override;
    QString getReason() override;
    QString getSrcText() override;
    int32_t getLine() override;
    int32_t getLinepos() override;
    int32_t getFilepos() override;
    // The DOM layer's additions: no XPath, no parameters, no further errors.
    QString getErrorXPath() override { return QString(); }
    int32_t getErrorParametersCount() override { return 0; }
    QString getErrorParameters(int32_t Index) override;
    int32_t getAllErrorsCount() override { return 0; }
    Ref<IyDOMParseError> getAllErrors(int32_t Index) override;
};
