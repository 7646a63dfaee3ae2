#pragma once
// One node of a tree that lives in the Java VM (an org.w3c.dom.Node), seen
// through the DOM interfaces so that code written for the program's other
// trees walks it alike: names, type, value, text, and moves to the parent,
// children, siblings and owner document. The view is read-only and partial:
// members that would change, load, save, transform or validate, evaluate
// XPath, or read character data and element or attribute shortcuts are no
// part of it, and calling one is an internal error that ends the program.
//
// Every node offers all the node interfaces whatever its type; the type
// says what it is. Navigation gives a new wrapper each time, so two wrappers
// may stand for one node: CyJavaXMLDOM::AreSame tells. Values that cannot
// change while the node lives are read once and kept; the Java tree is never
// changed through the view, which keeps them right.
//
// Failures in the DOM members come out as EOleException E_UNEXPECTED; the
// members of IyJavaXMLDOMNode let them pass.

#include "XMLProcessor/JavaXMLDOM_y.h"

class CyJavaXMLDOMNode : public CyJavaAutoObject,
                         public virtual IyDOMText,
                         public virtual IyDOMProcessingInstruction,
                         public virtual IyDOMElement,
                         public virtual IyDOMDocument,
                         public virtual IyDOMComment,
                         public virtual IyDOMAttribute,
                         public virtual IyJavaXMLDOMNode {
public:
    using CyJavaAutoObject::CyJavaAutoObject;

    // --- supported ---
    TyDOMNodeType getNodeType() override;
    QString getNodeName() override;
    QString getBaseName() override;
    QString getPrefix() override;
    QString getNamespaceURI() override;
    // Null for a node without a value (an element, a document).
    QString getNodeValue() override;
    QString getText() override;
    Ref<IyDOMNode> getParentNode() override;
    Ref<IyDOMDocument> getOwnerDocument() override;
    // Kept once Java gives one.
    Ref<IyDOMNodeList> getChildNodes() override;
    Ref<IyDOMNode> getFirstChild() override;
    Ref<IyDOMNode> getLastChild() override;
    Ref<IyDOMNode> getPreviousSibling() override;
    Ref<IyDOMNode> getNextSibling() override;
    // Kept once Java gives one.
    Ref<IyDOMNamedNodeMap> getAttributes() override;
    // Asked of document nodes only.
    Ref<IyDOMElement> getDocumentElement() override;
    QString getURL() override;
    // No error: the tree is there.
    Ref<IyDOMParseError> getParseError() override;

    // Members of the original's node that the layer's interfaces lack.
    // "element", "attribute", … by the type; "?" for a type outside 1 to 12.
    QString getNodeTypeString();
    // Of attribute nodes only: -1 for true, 0 for false, as a Boolean variant.
    int16_t getSpecified();
    // Always null: the tree has no data types.
    QVariant getDataType();

    // IyJavaXMLDOMNode: answers of the bridge class TarnwickXMLDOM.
    int32_t getElementSiblingIndex() override;
    int32_t getIndex() override;
    QString getNodeValueSHORT() override;
    Ref<IyDOMNode> getOwnerNode() override;
    Ref<IyXMLMoodyLocation> getXMLMoodyLocation() override;
    Ref<IyXMLMoodyLocationNoText> getXMLMoodyLocationNoText() override;
    // Kept, nil too.
    Ref<IyXMLMoodyPint> getXMLMoodyPint() override;
    bool getIsWhitespaceOnly() override;
    // Nodes holds a global reference: the outline keeps it while it shows
    // the tree.
    TyJavaXMLDOMOutlineChildren getOutlineChildren(bool ShowText, bool ShowPI, bool ShowComment) override;
    Ref<IyDOMNodeList> getOutlineChildrenAsBefore(const Ref<IyDOMNodeList> &Before, bool ShowText, bool ShowPI,
                                                  bool ShowComment) override;
    bool getOutlineChildIsAsBefore(const Ref<IyDOMNodeList> &Before, const Ref<IyDOMNodeList> &Now, int32_t Index,
                                   bool WithText) override;
    TyJavaXMLDOMRow getElementRow(bool ShowName, bool ShowAttributes, bool ShowText, bool ShowPI, bool ShowComment,
                                  int32_t Limit) override;
    // A new facade on every call.
    Ref<IyJavaXMLDOM> getJavaXMLDOM() override;

    // --- no part of the view: internal errors ---
    void setNodeValue(const QString &Value) override;
    void setText(const QString &Text) override;
    QString getXML() override;
    bool hasChildNodes() override;
    Ref<IyDOMNode> appendChild(const Ref<IyDOMNode> &NewChild) override;
    Ref<IyDOMNode> insertBefore(const Ref<IyDOMNode> &NewChild, const Ref<IyDOMNode> &RefChild) override;
    Ref<IyDOMNode> removeChild(const Ref<IyDOMNode> &Child) override;
    Ref<IyDOMNode> replaceChild(const Ref<IyDOMNode> &NewChild, const Ref<IyDOMNode> &OldChild) override;
    Ref<IyDOMNode> cloneNode(bool Deep) override;
    Ref<IyDOMNodeList> selectNodes(const QString &XPath) override;
    Ref<IyDOMNode> selectSingleNode(const QString &XPath) override;
    QString getData() override;
    void setData(const QString &Data) override;
    int32_t getLength() override;
    QString getTarget() override;
    QString getTagName() override;
    QString getAttribute(const QString &Name) override;
    bool hasAttribute(const QString &Name) override;
    void setAttribute(const QString &Name, const QString &Value) override;
    void removeAttribute(const QString &Name) override;
    Ref<IyDOMAttribute> getAttributeNode(const QString &Name) override;
    QString getName() override;
    QString getValue() override;
    void setValue(const QString &Value) override;
    Ref<IyDOMNode> getOwnerElement() override;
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
    Ref<IyDOMParseError> validate() override;
    void save(const Ref<IyOutputStream> &OutputStream) override;
    TyArrayOfString getNamespaces() override;
    bool getIsFreeThreaded() override;

private:
    Ref<IyDOMNamedNodeMap> _attributes;
    Ref<IyDOMNodeList> _childNodes;
    QString _baseName;
    bool _baseNameCached = false;
    int32_t _elementSiblingIndex = 0;
    bool _elementSiblingIndexCached = false;
    int32_t _index = 0;
    bool _indexCached = false;
    bool _isWhitespaceOnly = false;
    bool _isWhitespaceOnlyCached = false;
    QString _namespaceURI;
    bool _namespaceURICached = false;
    TyDOMNodeType _nodeType = TyDOMNodeType::ntInvalid;
    bool _nodeTypeCached = false;
    QString _nodeName;
    bool _nodeNameCached = false;
    QString _nodeValue;
    bool _nodeValueCached = false;
    QString _nodeValueSHORT;
    bool _nodeValueSHORTCached = false;
    QString _prefix;
    bool _prefixCached = false;
    bool _specified = false;
    bool _specifiedCached = false;
    QString _text;
    bool _textCached = false;
    Ref<IyXMLMoodyPint> _xmlMoodyPint;
    bool _xmlMoodyPintCached = false;

    // One call on the node, and one static call of TarnwickXMLDOM with it.
    Ref<IyJavaObject> CallObject(jmethodID MethodID);
    QString CallText(jmethodID MethodID);
    jvalue NodeArg();
};
