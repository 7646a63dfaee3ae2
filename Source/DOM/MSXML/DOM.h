#pragma once
// The program's DOM over libxml2: documents, nodes, node lists and attribute
// maps shaped like the original platform's XML DOM, so that code written
// against that DOM reads the same here.
//
// - A node object stands for one libxml2 node; asking twice for the same node
//   gives the same object, so Ref identity compares nodes.
// - Every node keeps its document alive. Nodes that are not in a document's
//   tree (created, removed, cloned) live as long as some reference reaches
//   them or their subtree.
// - Nodes move between documents by insertion; namespaces are kept right on
//   the way (a no-namespace element under a default namespace gets xmlns="").
// - Failures raise EOleException (OleException.h) with a code and a reason.
// - A free-threaded document guards every call on it and its nodes with one
//   lock of its own; a plain document belongs to one thread at a time.

#include "Collections/Quintle_y.h"
#include "DOM/MSXML/OleException.h"
#include "IO/Streams_y.h"

#include <QVariant>

#include <utility>
#include <vector>

// The node kinds, numbered as the original platform numbers them.
enum class TyDOMNodeType {
    ntInvalid = 0,
    ntElement = 1,
    ntAttribute = 2,
    ntText = 3,
    ntCDATASection = 4,
    ntEntityReference = 5,
    ntEntity = 6,
    ntProcessingInstruction = 7,
    ntComment = 8,
    ntDocument = 9,
    ntDocumentType = 10,
    ntDocumentFragment = 11,
    ntNotation = 12
};

class IyDOMDocument;
class IyDOMNamedNodeMap;
class IyDOMNodeList;
class IyDOMParseError;
class IySchemaCollection;

class IyDOMNode : public virtual IyObject {
public:
    virtual TyDOMNodeType getNodeType() = 0;
    // The qualified name; "#text", "#comment", "#cdata-section", "#document"
    // for nodes without one.
    virtual QString getNodeName() = 0;
    virtual QString getBaseName() = 0; // the local name
    virtual QString getPrefix() = 0;
    virtual QString getNamespaceURI() = 0;
    // The value of an attribute, text, comment, CDATA section or processing
    // instruction; a null text for other kinds, which also refuse a value.
    virtual QString getNodeValue() = 0;
    virtual void setNodeValue(const QString &Value) = 0;
    // The text of the node and its descendants; setting it replaces the
    // children of an element by one text node.
    virtual QString getText() = 0;
    virtual void setText(const QString &Text) = 0;
    // The node written as XML (a document with CR LF after each top-level node).
    virtual QString getXML() = 0;

    virtual Ref<IyDOMNode> getParentNode() = 0;
    virtual Ref<IyDOMDocument> getOwnerDocument() = 0;
    // Live: it follows later changes of the children. Attributes and entity
    // references show no children.
    virtual Ref<IyDOMNodeList> getChildNodes() = 0;
    virtual Ref<IyDOMNode> getFirstChild() = 0;
    virtual Ref<IyDOMNode> getLastChild() = 0;
    virtual Ref<IyDOMNode> getPreviousSibling() = 0;
    virtual Ref<IyDOMNode> getNextSibling() = 0;
    virtual bool hasChildNodes() = 0;
    // The attributes of an element (namespace declarations first, then the
    // attributes in document order); null for other kinds.
    virtual Ref<IyDOMNamedNodeMap> getAttributes() = 0;

    // Tree changes. A node that is already in a tree moves; a node of another
    // document is taken over. RefChild null appends.
    virtual Ref<IyDOMNode> appendChild(const Ref<IyDOMNode> &NewChild) = 0;
    virtual Ref<IyDOMNode> insertBefore(const Ref<IyDOMNode> &NewChild, const Ref<IyDOMNode> &RefChild) = 0;
    virtual Ref<IyDOMNode> removeChild(const Ref<IyDOMNode> &Child) = 0;
    virtual Ref<IyDOMNode> replaceChild(const Ref<IyDOMNode> &NewChild, const Ref<IyDOMNode> &OldChild) = 0;
    // A copy that belongs to the same document and is in no tree.
    virtual Ref<IyDOMNode> cloneNode(bool Deep) = 0;

    // XPath 1.0 from this node, with the prefixes of the document's
    // "SelectionNamespaces" property; the nodes in document order, namespace
    // nodes left out. selectSingleNode gives null when nothing is selected.
    // A bad expression raises with the reason, CR LF LF and the expression
    // with "-->" where it went wrong.
    virtual Ref<IyDOMNodeList> selectNodes(const QString &XPath) = 0;
    virtual Ref<IyDOMNode> selectSingleNode(const QString &XPath) = 0;
};

class IyDOMNodeList : public virtual IyObject {
public:
    virtual int32_t getLength() = 0;
    // Null for an index out of range.
    virtual Ref<IyDOMNode> getItem(int32_t Index) = 0;
};

class IyDOMNamedNodeMap : public virtual IyObject {
public:
    virtual int32_t getLength() = 0;
    virtual Ref<IyDOMNode> getItem(int32_t Index) = 0;
    // By qualified name; null when absent.
    virtual Ref<IyDOMNode> getNamedItem(const QString &Name) = 0;
    // Puts an attribute (replacing one of the same name) and returns it.
    virtual Ref<IyDOMNode> setNamedItem(const Ref<IyDOMNode> &Attribute) = 0;
    // Removes and returns the attribute; null when absent.
    virtual Ref<IyDOMNode> removeNamedItem(const QString &Name) = 0;
    virtual Ref<IyDOMNode> getQualifiedItem(const QString &BaseName, const QString &NamespaceURI) = 0;
};

class IyDOMAttribute : public virtual IyDOMNode {
public:
    virtual QString getName() = 0;
    virtual QString getValue() = 0;
    virtual void setValue(const QString &Value) = 0;
    // The element that holds the attribute; null for a free attribute.
    virtual Ref<IyDOMNode> getOwnerElement() = 0;
};

class IyDOMElement : public virtual IyDOMNode {
public:
    virtual QString getTagName() = 0;
    // By qualified name; a null text when the attribute is absent.
    virtual QString getAttribute(const QString &Name) = 0;
    virtual bool hasAttribute(const QString &Name) = 0;
    virtual void setAttribute(const QString &Name, const QString &Value) = 0;
    virtual void removeAttribute(const QString &Name) = 0;
    virtual Ref<IyDOMAttribute> getAttributeNode(const QString &Name) = 0;
};

// Text, CDATA sections and comments.
class IyDOMCharacterData : public virtual IyDOMNode {
public:
    virtual QString getData() = 0;
    virtual void setData(const QString &Data) = 0;
    virtual int32_t getLength() = 0;
};

class IyDOMText : public virtual IyDOMCharacterData {};
class IyDOMCDATASection : public virtual IyDOMText {};
class IyDOMComment : public virtual IyDOMCharacterData {};

class IyDOMProcessingInstruction : public virtual IyDOMNode {
public:
    virtual QString getTarget() = 0;
    virtual QString getData() = 0;
    virtual void setData(const QString &Data) = 0;
};

// What a load or a validation found: ErrorCode 0 when nothing. A reason ends
// with CR LF; Line and Linepos are 1-based, 0 when unknown.
class IyDOMParseError : public virtual IyObject {
public:
    virtual int32_t getErrorCode() = 0;
    virtual QString getURL() = 0;
    virtual QString getReason() = 0;
    virtual QString getSrcText() = 0;
    virtual int32_t getLine() = 0;
    virtual int32_t getLinepos() = 0;
    virtual int32_t getFilepos() = 0;
    // An XPath to the offending node, empty when there is none.
    virtual QString getErrorXPath() = 0;
    // The values inserted into the reason.
    virtual int32_t getErrorParametersCount() = 0;
    virtual QString getErrorParameters(int32_t Index) = 0;
    // Every error of the load or validation (only the first one unless the
    // document's "MultipleErrorMessages" is true); each has no list itself.
    virtual int32_t getAllErrorsCount() = 0;
    virtual Ref<IyDOMParseError> getAllErrors(int32_t Index) = 0;
};

class IyDOMDocument : public virtual IyDOMNode {
public:
    virtual Ref<IyDOMElement> getDocumentElement() = 0;
    virtual void setDocumentElement(const Ref<IyDOMElement> &Element) = 0;

    virtual Ref<IyDOMElement> createElement(const QString &TagName) = 0;
    // Element, attribute, text, CDATA, comment or processing instruction; the
    // name may carry a prefix, which then needs a namespace URI.
    virtual Ref<IyDOMNode> createNode(TyDOMNodeType Type, const QString &Name, const QString &NamespaceURI) = 0;
    virtual Ref<IyDOMAttribute> createAttribute(const QString &Name) = 0;
    virtual Ref<IyDOMText> createTextNode(const QString &Data) = 0;
    virtual Ref<IyDOMComment> createComment(const QString &Data) = 0;
    virtual Ref<IyDOMCDATASection> createCDATASection(const QString &Data) = 0;
    virtual Ref<IyDOMProcessingInstruction> createProcessingInstruction(const QString &Target, const QString &Data) = 0;

    // Parser settings. Loads always run to the end before they return; Async
    // is kept for callers that set it. Defaults: whitespace not kept,
    // externals not resolved, validation on parse.
    virtual bool getAsync() = 0;
    virtual void setAsync(bool Async) = 0;
    virtual bool getPreserveWhiteSpace() = 0;
    virtual void setPreserveWhiteSpace(bool Preserve) = 0;
    // Whether the external DTD and external entities are fetched.
    virtual bool getResolveExternals() = 0;
    virtual void setResolveExternals(bool Resolve) = 0;
    virtual bool getValidateOnParse() = 0;
    virtual void setValidateOnParse(bool Validate) = 0;

    // Second-level properties: "SelectionLanguage" (only "XPath"),
    // "SelectionNamespaces" (xmlns declarations separated by blanks),
    // "NewParser", "ProhibitDTD", "AllowDocumentFunction", "AllowXsltScript",
    // "MultipleErrorMessages", "NormalizeAttributeValues" (Booleans). An
    // unknown name raises.
    virtual QVariant getProperty(const QString &Name) = 0;
    virtual void setProperty(const QString &Name, const QVariant &Value) = 0;

    // The schemas that validate() and validation on parse use; null for none.
    virtual Ref<IySchemaCollection> getSchemas() = 0;
    virtual void setSchemas(const Ref<IySchemaCollection> &Schemas) = 0;

    // Loads replace the document's tree (nodes taken earlier stay usable and
    // are then in no tree). False when the text is rejected; the reason is
    // in getParseError. BaseURL resolves relative references and becomes the
    // document's URL.
    virtual bool Load(const Ref<IyInputStream> &InputStream, const QString &BaseURL) = 0;
    virtual bool loadXML(const QString &XML) = 0;
    // Reads the URL through the program's fetch of referenced files.
    virtual bool load(const QString &URL) = 0;
    virtual Ref<IyDOMParseError> getParseError() = 0;
    virtual QString getURL() = 0;

    // Validation of the tree against the schemas; the result's ErrorCode is 0
    // when the document is valid.
    virtual Ref<IyDOMParseError> validate() = 0;

    // Writes the document in the encoding its XML declaration names (UTF-8
    // without one).
    virtual void save(const Ref<IyOutputStream> &OutputStream) = 0;

    // The namespace URIs the document's elements and attributes use, in
    // document order, each once.
    virtual TyArrayOfString getNamespaces() = 0;
    virtual bool getIsFreeThreaded() = 0;
};

// selectNodes with the prefixes bound to these namespace URIs (prefix, URI;
// an empty prefix is skipped) in place of the document's
// "SelectionNamespaces": no URI is written into a declaration text, so any
// URI binds as it stands.
Ref<IyDOMNodeList> SelectDOMNodesWithNamespaces(const Ref<IyDOMNode> &Context, const QString &XPath,
                                                const std::vector<std::pair<QString, QString>> &Namespaces);

// Under the node, every CDATA section and entity reference becomes plain text,
// merged with its text neighbours into one text node; empty ones go.
// Attribute values are not touched. False, with nothing done, for a node of
// another DOM.
bool MergeDOMTexts(const Ref<IyDOMNode> &Node);

// New documents with the defaults above.
Ref<IyDOMDocument> CreateDOMDocument(bool FreeThreaded);

// A number that changes whenever the document changes and that no other
// state of any document had, so what was derived from the document can be
// kept while it stays the same; 0 (never equal to a stamp) for a document of
// another DOM or none.
uint64_t DOMDocumentStamp(const Ref<IyDOMDocument> &Document);
