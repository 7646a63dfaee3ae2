#pragma once
// The classes behind DOM.h and the libxml2 helpers the layer's units share.
// Not for use outside Source/DOM/MSXML.

#include "DOM/MSXML/DOM.h"
#include "DOM/MSXML/SchemaCollection.h"

#include <atomic>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

// ---------------------------------------------------------------------------
// Text between Qt and libxml2 (UTF-8 on libxml2's side).

QString FromXmlChar(const xmlChar *Text);
QString FromXmlChar(const xmlChar *Text, int Length);
// Keep the array alive while libxml2 reads it.
QByteArray ToXmlBytes(const QString &Text);

// Owners of libxml2 and libxslt objects: the object is freed with its own
// function when the owner goes, on every path out.
template <auto Free> struct TyLibXMLFree {
    template <class T> void operator()(T *P) const { Free(P); }
};
using TyXmlDocOwner = std::unique_ptr<xmlDoc, TyLibXMLFree<&xmlFreeDoc>>;
// xmlFree is a variable holding the allocator's function.
inline void FreeXmlChars(xmlChar *P) { xmlFree(P); }
// "Prefix:Name", or Name alone when the prefix is null or empty.
QString XmlQualifiedName(const xmlChar *Prefix, const xmlChar *Name);
inline const xmlChar *XmlChars(const QByteArray &Bytes) { return reinterpret_cast<const xmlChar *>(Bytes.constData()); }
inline const xmlChar *XmlChars(const char *Text) { return reinterpret_cast<const xmlChar *>(Text); }

// The layer's error code of a libxml2 error number: 0xC00C0000 plus the number.
int32_t LibXMLErrorCode(int Code);

// An XPath without prefixes that selects the node: name steps with positions
// among same-named siblings (none for the document element), names in a
// namespace written with local-name() and namespace-uri(). LocalNamesOnly
// writes every name as its local name alone ("/schema/element[2]"). Empty
// for no node.
QString DOMNodeXPath(xmlNodePtr Node, bool LocalNamesOnly = false);

// ---------------------------------------------------------------------------
// libxml2's errors as values.

struct TyLibXMLError {
    int Domain = 0;
    int Code = 0;
    int32_t ErrorCode = 0; // the layer's code; 0: LibXMLErrorCode(Code)
    int Level = 0;         // xmlErrorLevel
    QString File;
    int Line = 0;
    int Column = 0;
    QString Message; // libxml2's message without its line end
    std::vector<QString> Parameters;
    QString XPath;           // of the offending node, when libxml2 names one
    QString LocalNamesXPath; // the same with local names only
    QString SrcText;
    int Filepos = 0;
    int Int1 = 0; // libxml2's first number (an XPath error's offset)
    // libxml2's text arguments in their places (Parameters leaves out the
    // empty ones): what the message's own words are made of.
    QString Str1, Str2, Str3;
    // The element libxml2 names (the owner of a named attribute): its
    // qualified name as written, the attribute's, and how many elements of
    // that name start before it on its line. What finds a column in the text
    // for an error that came with a line alone.
    QString NodeElementName;
    QString NodeAttributeName;
    int NodeOrdinalOnLine = 0;
    // The column wanted is right after the attribute's value, where libxml2
    // places the namespace errors it finds itself.
    bool AfterAttributeValue = false;
};

// Gives the errors that came with a line alone (libxml2's schema validity
// errors) the column of their node in the document's text: the name in the
// element's start tag, or the attribute's name within it.
void FindLibXMLErrorColumns(std::vector<TyLibXMLError> &Errors, const QByteArray &Text, const char *Encoding);

// A load for the verdict alone ("TreeAsValidated": well-formedness, or
// validity against the document's DTD or against schemas) streams a document
// over this many bytes (512 KiB) rather than building its tree: a tree takes
// ten to twenty times its text, which a check as one types would hold for
// every mid-sized document. For tests.
void SetStreamedValidationThreshold(qint64 Bytes);

// The tree of a document read from a megabyte of text or more is freed on a
// thread of its own once the document goes (or its load fails), and what is
// left of it when the process exits goes with the process. Waits until every
// such tree is freed. For tests.
void WaitUntilTreesFreedBehind();

// Collects the structured errors that libxml2 reports on the calling thread
// while the scope lives and keeps libxml2 from writing to stderr. Scopes nest;
// the innermost collects.
class TyLibXMLErrorScope {
public:
    TyLibXMLErrorScope();
    ~TyLibXMLErrorScope();
    TyLibXMLErrorScope(const TyLibXMLErrorScope &) = delete;
    TyLibXMLErrorScope &operator=(const TyLibXMLErrorScope &) = delete;

    // The scope keeps this many errors of level error or fatal, and as many
    // warnings: a list shows no more, and a document with an error at every
    // element reports millions. Past it the errors are only counted.
    static constexpr int cKeptErrors = 100;

    // The kept errors, then, when more came, one error saying how many more
    // (at the line of the first of them).
    std::vector<TyLibXMLError> getErrors() const;
    // Errors of level error or fatal (not warnings), the same way.
    std::vector<TyLibXMLError> getSeriousErrors() const;
    void Add(const TyLibXMLError &Error) { _Errors.push_back(Error); }
    // How many errors of level error or fatal came past the kept ones.
    int64_t getUnkeptCount() const { return _Unkept; }
    // Whether an error's node is named by its path and its place on its
    // line (on by default); off where the tree around the node is partly
    // freed.
    void setNodePaths(bool On) { _NodePaths = On; }

private:
    static void OnStructuredError(void *UserData, xmlErrorPtr Error);
    static void OnGenericError(void *Context, const char *Message, ...);
    std::optional<TyLibXMLError> Unkept() const;

    std::vector<TyLibXMLError> _Errors;
    int _KeptSerious = 0;
    int _KeptWarnings = 0;
    int64_t _Unkept = 0;
    int _UnkeptLine = 0;
    bool _NodePaths = true;
    QString _UnkeptFile;
    void *_OldStructuredContext;
    xmlStructuredErrorFunc _OldStructured;
    void *_OldGenericContext;
    xmlGenericErrorFunc _OldGeneric;
};

// The reason text of an error: one line, ending with CR LF.
QString LibXMLErrorReason(const TyLibXMLError &Error);
// libxml2's message in the interface's language, built from the error's code
// and arguments, for the messages people meet most; empty when the language
// is English (libxml2's own text then stands) or the error is not among them.
QString LibXMLMessageInLanguage(const TyLibXMLError &Error);

class CyDOMParseError : public CyObject, public virtual IyDOMParseError {
public:
    CyDOMParseError() = default; // no error
    CyDOMParseError(int32_t ErrorCode, const QString &URL, const QString &Reason, int32_t Line, int32_t Linepos);
    // The first of the errors as the main error, all of them (or only the
    // first unless Multiple) as its list. DefaultURL stands in for errors that
    // name no file. Errors must not be empty.
    static Ref<CyDOMParseError> FromErrors(const std::vector<TyLibXMLError> &Errors, const QString &DefaultURL,
                                           bool Multiple);
    static Ref<CyDOMParseError> FromError(const TyLibXMLError &Error, const QString &DefaultURL);

    int32_t getErrorCode() override { return _ErrorCode; }
    QString getURL() override { return _URL; }
    QString getReason() override { return _Reason; }
    QString getSrcText() override { return _SrcText; }
    int32_t getLine() override { return _Line; }
    int32_t getLinepos() override { return _Linepos; }
    int32_t getFilepos() override { return _Filepos; }
    QString getErrorXPath() override { return _ErrorXPath; }
    int32_t getErrorParametersCount() override { return int32_t(_Parameters.size()); }
    QString getErrorParameters(int32_t Index) override;
    int32_t getAllErrorsCount() override { return int32_t(_AllErrors.size()); }
    Ref<IyDOMParseError> getAllErrors(int32_t Index) override;

    void setAllErrors(std::vector<Ref<IyDOMParseError>> AllErrors) { _AllErrors = std::move(AllErrors); }

private:
    int32_t _ErrorCode = 0;
    QString _URL, _Reason, _SrcText, _ErrorXPath;
    int32_t _Line = 0, _Linepos = 0, _Filepos = 0;
    std::vector<QString> _Parameters;
    std::vector<Ref<IyDOMParseError>> _AllErrors;
};

// ---------------------------------------------------------------------------
// Nodes and documents.

class CyDOMDocument;

// Holds the lock of a free-threaded document (nothing for a plain one).
class TyDOMLock {
public:
    explicit TyDOMLock(CyDOMDocument *Document);
    TyDOMLock(CyDOMDocument *Document1, CyDOMDocument *Document2);
    ~TyDOMLock();
    TyDOMLock(const TyDOMLock &) = delete;
    TyDOMLock &operator=(const TyDOMLock &) = delete;

private:
    std::recursive_mutex *_M1 = nullptr;
    std::recursive_mutex *_M2 = nullptr;
};

class CyDOMNode : public CyObject, public virtual IyDOMNode {
public:
    // Registers the object as the node's one object in its document.
    CyDOMNode(CyDOMDocument *Document, xmlNodePtr Node);
    ~CyDOMNode() override;
    // A node's release may destroy it; a free-threaded document's lookups
    // must not meet it half-destroyed, so the release runs under its lock.
    int32_t _Release() override;

    xmlNodePtr getXmlNode() const { return _Node; }
    virtual CyDOMDocument *getDocument() const { return _Document.get(); }
    // The node moved to another document (adoption).
    void MoveToDocument(CyDOMDocument *Document);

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
    Ref<IyDOMNodeList> getChildNodes() override;
    Ref<IyDOMNode> getFirstChild() override;
    Ref<IyDOMNode> getLastChild() override;
    Ref<IyDOMNode> getPreviousSibling() override;
    Ref<IyDOMNode> getNextSibling() override;
    bool hasChildNodes() override;
    Ref<IyDOMNamedNodeMap> getAttributes() override;
    Ref<IyDOMNode> appendChild(const Ref<IyDOMNode> &NewChild) override;
    Ref<IyDOMNode> insertBefore(const Ref<IyDOMNode> &NewChild, const Ref<IyDOMNode> &RefChild) override;
    Ref<IyDOMNode> removeChild(const Ref<IyDOMNode> &Child) override;
    Ref<IyDOMNode> replaceChild(const Ref<IyDOMNode> &NewChild, const Ref<IyDOMNode> &OldChild) override;
    Ref<IyDOMNode> cloneNode(bool Deep) override;
    Ref<IyDOMNodeList> selectNodes(const QString &XPath) override;
    Ref<IyDOMNode> selectSingleNode(const QString &XPath) override;

    // Nodes compare by the libxml2 node they stand for.
    Int64 CompareToObject(const Ref<IyObject> &O) override;

protected:
    Ref<CyDOMDocument> _Document; // null for the document object itself
    xmlNodePtr _Node;
};

class CyDOMElement : public CyDOMNode, public virtual IyDOMElement {
public:
    using CyDOMNode::CyDOMNode;
    QString getTagName() override { return getNodeName(); }
    QString getAttribute(const QString &Name) override;
    bool hasAttribute(const QString &Name) override;
    void setAttribute(const QString &Name, const QString &Value) override;
    void removeAttribute(const QString &Name) override;
    Ref<IyDOMAttribute> getAttributeNode(const QString &Name) override;
};

class CyDOMAttribute : public CyDOMNode, public virtual IyDOMAttribute {
public:
    using CyDOMNode::CyDOMNode;
    QString getName() override { return getNodeName(); }
    QString getValue() override { return getNodeValue(); }
    void setValue(const QString &Value) override { setNodeValue(Value); }
    Ref<IyDOMNode> getOwnerElement() override;
};

class CyDOMCharacterData : public CyDOMNode, public virtual IyDOMCharacterData {
public:
    using CyDOMNode::CyDOMNode;
    QString getData() override { return getNodeValue(); }
    void setData(const QString &Data) override { setNodeValue(Data); }
    int32_t getLength() override { return int32_t(getNodeValue().size()); }
};

class CyDOMText : public CyDOMCharacterData, public virtual IyDOMText {
public:
    using CyDOMCharacterData::CyDOMCharacterData;
};

class CyDOMCDATASection : public CyDOMText, public virtual IyDOMCDATASection {
public:
    using CyDOMText::CyDOMText;
};

class CyDOMComment : public CyDOMCharacterData, public virtual IyDOMComment {
public:
    using CyDOMCharacterData::CyDOMCharacterData;
};

class CyDOMProcessingInstruction : public CyDOMNode, public virtual IyDOMProcessingInstruction {
public:
    using CyDOMNode::CyDOMNode;
    QString getTarget() override { return getNodeName(); }
    QString getData() override { return getNodeValue(); }
    void setData(const QString &Data) override { setNodeValue(Data); }
};

// A namespace declaration of an element, seen as an "xmlns" attribute. It is
// not a libxml2 node: it names the element and the declared prefix, and is
// read-only.
class CyDOMNamespaceDeclaration : public CyObject, public virtual IyDOMAttribute {
public:
    CyDOMNamespaceDeclaration(const Ref<CyDOMNode> &Element, const QString &Prefix);

    TyDOMNodeType getNodeType() override { return TyDOMNodeType::ntAttribute; }
    QString getNodeName() override;
    QString getBaseName() override;
    QString getPrefix() override;
    QString getNamespaceURI() override;
    QString getNodeValue() override;
    void setNodeValue(const QString &Value) override;
    QString getText() override { return getNodeValue(); }
    void setText(const QString &Text) override { setNodeValue(Text); }
    QString getXML() override;
    Ref<IyDOMNode> getParentNode() override { return nullptr; }
    Ref<IyDOMDocument> getOwnerDocument() override;
    Ref<IyDOMNodeList> getChildNodes() override;
    Ref<IyDOMNode> getFirstChild() override { return nullptr; }
    Ref<IyDOMNode> getLastChild() override { return nullptr; }
    Ref<IyDOMNode> getPreviousSibling() override { return nullptr; }
    Ref<IyDOMNode> getNextSibling() override { return nullptr; }
    bool hasChildNodes() override { return false; }
    Ref<IyDOMNamedNodeMap> getAttributes() override { return nullptr; }
    Ref<IyDOMNode> appendChild(const Ref<IyDOMNode> &NewChild) override;
    Ref<IyDOMNode> insertBefore(const Ref<IyDOMNode> &NewChild, const Ref<IyDOMNode> &RefChild) override;
    Ref<IyDOMNode> removeChild(const Ref<IyDOMNode> &Child) override;
    Ref<IyDOMNode> replaceChild(const Ref<IyDOMNode> &NewChild, const Ref<IyDOMNode> &OldChild) override;
    Ref<IyDOMNode> cloneNode(bool Deep) override;
    Ref<IyDOMNodeList> selectNodes(const QString &XPath) override;
    Ref<IyDOMNode> selectSingleNode(const QString &XPath) override;
    QString getName() override { return getNodeName(); }
    QString getValue() override { return getNodeValue(); }
    void setValue(const QString &Value) override { setNodeValue(Value); }
    Ref<IyDOMNode> getOwnerElement() override { return Ref<IyDOMNode>(_Element); }
    Int64 CompareToObject(const Ref<IyObject> &O) override;

    xmlNsPtr FindDeclaration() const;

private:
    Ref<CyDOMNode> _Element;
    QString _Prefix;
};

// A list of nodes taken once (a selection).
class CyDOMNodeListStatic : public CyObject, public virtual IyDOMNodeList {
public:
    explicit CyDOMNodeListStatic(std::vector<Ref<IyDOMNode>> Items) : _Items(std::move(Items)) {}
    int32_t getLength() override { return int32_t(_Items.size()); }
    Ref<IyDOMNode> getItem(int32_t Index) override;

private:
    std::vector<Ref<IyDOMNode>> _Items;
};

// One node of a selection: the node, and its object once made.
struct TyDOMSelected {
    xmlNodePtr Node = nullptr;
    Ref<IyDOMNode> Object;
};

// The nodes of a selection, each made an object when first asked for: a
// query over a large tree often selects many thousands that are only
// counted. A node without an object may be freed by a change of the
// document, so the document has every such list make all its objects
// before it changes.
class CyDOMNodeListSelected : public CyObject, public virtual IyDOMNodeList {
public:
    CyDOMNodeListSelected(CyDOMDocument *Document, std::vector<TyDOMSelected> Items);
    ~CyDOMNodeListSelected() override;
    int32_t getLength() override { return int32_t(_Items.size()); }
    Ref<IyDOMNode> getItem(int32_t Index) override;
    // Caller holds the document's lock.
    void MakeObjects();

private:
    Ref<CyDOMDocument> _Document;
    std::vector<TyDOMSelected> _Items;
    // Known to the document as a list with nodes still to make.
    bool _Pending = false;
};

class CyDOMDocument : public CyDOMNode, public virtual IyDOMDocument {
public:
    explicit CyDOMDocument(bool FreeThreaded);
    ~CyDOMDocument() override;
    int32_t _Release() override { return TxObject::_Release(); }
    CyDOMDocument *getDocument() const override { return const_cast<CyDOMDocument *>(this); }

    xmlDocPtr getXmlDoc() const { return _Doc; }
    std::recursive_mutex *getMutex() const { return _Mutex.get(); }
    // A number that no earlier state of any document had: every change made
    // through this layer (and every lease of its tree) takes a new one, so a
    // reader can keep what it derived from the document while it stays.
    uint64_t getStamp() const { return _Stamp.load(std::memory_order_relaxed); }
    // Every change begins here (before the tree is touched): selections
    // still holding bare nodes make their objects first.
    void Touch();
    // No CDATA section, entity reference or pair of neighbouring texts has
    // been in the tree since it was parsed (nothing changed it since).
    bool HasMergedTexts() const { return getStamp() == _TextsMergedAt; }
    // A selection with nodes not yet made objects, until it has made them
    // all or goes. Caller holds the lock.
    void KeepSelection(CyDOMNodeListSelected *List) { _Selections.push_back(List); }
    void ForgetSelection(CyDOMNodeListSelected *List);

    // The one object of a node of this document's xmlDoc (the document
    // itself for the document node); null for null. Caller holds the lock.
    Ref<IyDOMNode> Wrap(xmlNodePtr Node);
    void Register(xmlNodePtr Node, CyDOMNode *Object);
    void Unregister(xmlNodePtr Node, CyDOMNode *Object);
    CyDOMNode *Find(xmlNodePtr Node) const;
    // Whether an object stands for any node of the subtree.
    bool HasObjectsIn(xmlNodePtr Top) const;
    // Frees a subtree that is in no tree when no object reaches it.
    void ReleaseIfUnreached(xmlNodePtr Node);
    // The prefixes of "SelectionNamespaces".
    const std::vector<std::pair<QString, QString>> &getSelectionNamespaces() const { return _SelectionNamespaces; }
    bool getAllowDocumentFunction() const { return _AllowDocumentFunction; }

    // IyDOMNode on the document node.
    TyDOMNodeType getNodeType() override { return TyDOMNodeType::ntDocument; }
    QString getNodeName() override { return QStringLiteral("#document"); }
    QString getXML() override;
    Ref<IyDOMDocument> getOwnerDocument() override { return nullptr; }
    Ref<IyDOMNode> cloneNode(bool Deep) override;

    Ref<IyDOMElement> getDocumentElement() override;
    void setDocumentElement(const Ref<IyDOMElement> &Element) override;
    Ref<IyDOMElement> createElement(const QString &TagName) override;
    Ref<IyDOMNode> createNode(TyDOMNodeType Type, const QString &Name, const QString &NamespaceURI) override;
    Ref<IyDOMAttribute> createAttribute(const QString &Name) override;
    Ref<IyDOMText> createTextNode(const QString &Data) override;
    Ref<IyDOMComment> createComment(const QString &Data) override;
    Ref<IyDOMCDATASection> createCDATASection(const QString &Data) override;
    Ref<IyDOMProcessingInstruction> createProcessingInstruction(const QString &Target, const QString &Data) override;
    bool getAsync() override { return _Async; }
    void setAsync(bool Async) override { _Async = Async; }
    bool getPreserveWhiteSpace() override { return _PreserveWhiteSpace; }
    void setPreserveWhiteSpace(bool Preserve) override { _PreserveWhiteSpace = Preserve; }
    bool getResolveExternals() override { return _ResolveExternals; }
    void setResolveExternals(bool Resolve) override { _ResolveExternals = Resolve; }
    bool getValidateOnParse() override { return _ValidateOnParse; }
    void setValidateOnParse(bool Validate) override { _ValidateOnParse = Validate; }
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
    bool getIsFreeThreaded() override { return _Mutex != nullptr; }

private:
    struct TyParseInput;
    bool Parse(TyParseInput &Input);
    // Moves the parsed document's content into this document's xmlDoc.
    void TakeContent(xmlDocPtr Parsed);
    void PlaceDTDBeforeRoot();
    void ClearContent();
    Ref<CyDOMParseError> ValidateAgainstSchemas();

    xmlDocPtr _Doc;
    std::unique_ptr<std::recursive_mutex> _Mutex;
    std::atomic<uint64_t> _Stamp;
    uint64_t _TextsMergedAt = std::numeric_limits<uint64_t>::max();
    std::unordered_map<const void *, CyDOMNode *> _Objects;
    std::vector<CyDOMNodeListSelected *> _Selections;
    void MakeSelectionsObjects();
    bool _Async = true;
    bool _PreserveWhiteSpace = false;
    bool _ResolveExternals = false;
    bool _ValidateOnParse = true;
    bool _NewParser = false;
    bool _ProhibitDTD = true;
    bool _AllowDocumentFunction = false;
    bool _AllowXsltScript = false;
    bool _MultipleErrorMessages = false;
    // A validating load keeps the tree it validated (entity references and
    // whitespace as written) instead of reading the text a second time, and
    // a document over the streaming threshold keeps no tree at all: for
    // callers that want the verdict, not the tree.
    bool _TreeAsValidated = false;
    // Accepted for callers written for the original; libxml2 normalises
    // attribute values as XML asks either way.
    bool _NormalizeAttributeValues = false;
    QString _SelectionNamespacesText;
    std::vector<std::pair<QString, QString>> _SelectionNamespaces;
    Ref<IySchemaCollection> _Schemas;
    Ref<IyDOMParseError> _ParseError;
    // DTDs of earlier loads that nodes taken from those loads may still
    // refer to through entity references.
    std::vector<xmlDtdPtr> _RetiredDtds;
    // The size of the text the tree was read from, which says how big the
    // tree is: a big one is freed behind the document's last user.
    qint64 _TreeBytes = 0;
};

// The layer's objects behind an interface reference (null when the
// reference is not one of them).
CyDOMNode *AsDOMNode(const Ref<IyDOMNode> &Node);
xmlNodePtr AsXmlNode(const Ref<IyDOMNode> &Node);

// Serialises a node (a document: its children, each followed by CR LF).
QString SerializeDOMNode(xmlNodePtr Node);
// Writes the document's tree to a memory text in UTF-8, for handing it to
// libxml2 again (schemas, stylesheets).
QByteArray SerializeDOMDocumentUTF8(xmlDocPtr Doc);
// A copy of the document for libxml2 operations that take ownership or
// change it; the XML declaration node is left out.
xmlDocPtr CopyDOMDocumentForLibXML(xmlDocPtr Doc);

// XPath evaluation (DOMXPath.cpp).
// Namespaces null: the document's "SelectionNamespaces".
// The nodes selected, in document order; a namespace node is made its
// declaration's object at once, other nodes are left bare.
std::vector<TyDOMSelected> SelectDOMNodes(CyDOMDocument *Document, xmlNodePtr Context, const QString &XPath,
                                          bool FirstOnly,
                                          const std::vector<std::pair<QString, QString>> *Namespaces = nullptr);

// Schema validation of a tree (SchemaCollection.cpp): the errors found.
std::vector<TyLibXMLError> ValidateWithSchemaCollection(const Ref<IySchemaCollection> &Schemas, xmlDocPtr Doc);
// Has the reader validate what it reads against the collection before its
// first read; the schemas it holds, to keep while it reads (null: none).
std::shared_ptr<void> ValidateWithSchemaCollectionWhileReading(const Ref<IySchemaCollection> &Schemas,
                                                               struct _xmlTextReader *Reader);

// Parse options every load of the layer uses.
int BaseParseOptions();

// A namespace kept in the document's own store (for attributes, which cannot
// declare one themselves); made when missing.
xmlNsPtr DOMStoredNamespace(xmlDocPtr Doc, const xmlChar *Href, const xmlChar *Prefix);
// Tree helpers of DOM.cpp: link without merging text, detach keeping
// namespaces right, and fix namespaces after an insertion.
void DOMLinkChild(xmlNodePtr Parent, xmlNodePtr Child, xmlNodePtr Before);
void DOMDetach(xmlNodePtr Node);
void DOMAfterInsert(xmlNodePtr Node);
// Gives an unlinked subtree to another document; its references to
// declarations outside it go to that document's store. (libxml2's
// xmlDOMWrapAdoptNode forgets the line numbers.)
void DOMMoveToDocument(xmlNodePtr Top, xmlDocPtr To);
