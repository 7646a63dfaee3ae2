#pragma once
// The XML view of a JSON document, for the views that read documents
// through the DOM: every JSON value is an element (named by its key, or
// "[]", "{}", "(Literal …)" or empty), a keyed array or object carries a
// "key" attribute, leaves carry a text node. All records of one document lie
// in one zero-filled block in pre-order; record 0 stands for the document,
// record 1 for its element. Nodes, lists and maps keep their document alive.
// Calls the view does not support raise the showable E_NOTIMPL error.

#include "XML/XMLDOMNodes_y.h"
#include "json/JSONMemory_y.h"
#include "json/JSONTree_y.h"
#include "json/MemoryWithZero_y.h"

// One node record. A record never filled is all zero.
struct TyJSONNode {
    TyJSONNode *FirstChild;
    TyJSONNode *LastChild;
    TyJSONNode *PrevSibling;
    TyJSONNode *NextSibling;
    // The colour category: 0 array, 1 literal, 2 number, 3 object, 4 string
    // (every keyed value).
    int32_t DataType;
    // The element's name; empty for text records.
    QString ID;
    // The marker of a keyed array ("[]" in quotation marks) or object ("{}").
    Ref<IyJSONString> Key;
    // A text record's text; empty for elements.
    QString Value;
    TyJSONLocation HeadLocation;
    TyJSONLocation TailLocation;
};
using PyJSONNode = TyJSONNode *;

// The most records one document holds (its block's byte count once had to
// fit 32 bits); a longer text's document has a parse error saying so.
inline constexpr Int64 JSONMaxNodeCount = 19173961;

class CyJSONXMLDOMParseError : public CyXMLDOMParseError {
public:
    CyJSONXMLDOMParseError(int32_t errorCode, int32_t line, int32_t linepos, const QString &reason)
        : _errorCode(errorCode), _line(line), _linepos(linepos), _reason(reason) {}
    int32_t getErrorCode() override { return _errorCode; }
    int32_t getLine() override { return _line; }
    int32_t getLinepos() override { return _linepos; }
    QString getReason() override { return _reason; }

private:
    int32_t _errorCode;
    int32_t _line;
    int32_t _linepos;
    QString _reason;
};

class CyJSONXMLDOMDocument2 : public CyXMLDOMDocument2 {
public:
    // Takes over the first RecordCount records of MemoryWithZero's block,
    // constructed (at least two), and destroys them when it goes.
    CyJSONXMLDOMDocument2(const Ref<IyJSONMemory> &JSONMemory, const Ref<IyMemoryWithZero> &MemoryWithZero,
                          Int64 RecordCount, const Ref<IyDOMParseError> &ParseError);
    ~CyJSONXMLDOMDocument2() override;
    CyJSONXMLDOMDocument2(const CyJSONXMLDOMDocument2 &) = delete;
    CyJSONXMLDOMDocument2 &operator=(const CyJSONXMLDOMDocument2 &) = delete;

    Ref<IyDOMNodeList> getChildNodes() override;
    Ref<IyDOMNode> getFirstChild() override;
    Ref<IyXMLDOM> Get_xmldom() override;
    Ref<IyDOMElement> getDocumentElement() override;
    [[noreturn]] void setDocumentElement(const Ref<IyDOMElement> &Element) override;
    Ref<IyDOMParseError> getParseError() override { return _ParseError; }
    // The 1-based child positions from the document down to the node whose
    // text holds the position: [1] alone when no element holds it or the
    // text was not well-formed.
    Ref<IyFastIntegerList> select(int32_t Line, int32_t Linepos) override;

    PyJSONNode getRecords() { return _JSONNodeList; }

private:
    PyJSONNode _JSONNodeList;
    Int64 _RecordCount;
    Ref<IyJSONMemory> _JSONMemory;
    Ref<IyMemoryWithZero> _MemoryWithZero;
    Ref<IyDOMParseError> _ParseError;
};

// The element or text node over a record; null for none.
Ref<IyDOMNode> NewJSONXMLDOMNode(const Ref<CyJSONXMLDOMDocument2> &Document, PyJSONNode JSONNode);

class CyJSONXMLDOMElement : public CyXMLDOMElement {
public:
    CyJSONXMLDOMElement(const Ref<CyJSONXMLDOMDocument2> &Document, PyJSONNode JSONNode)
        : _Document(Document), _JSONNode(JSONNode) {}
    Ref<IyDOMNamedNodeMap> getAttributes() override;
    Ref<IyDOMNodeList> getChildNodes() override;
    QVariant Get_dataType() override { return QVariant(_JSONNode->DataType); }
    Ref<IyDOMNode> getFirstChild() override { return NewJSONXMLDOMNode(_Document, _JSONNode->FirstChild); }
    int32_t Get_headLine() override { return _JSONNode->HeadLocation.Line; }
    int32_t Get_headLinepos() override { return JSONLinepos(_JSONNode->HeadLocation); }
    Ref<IyDOMNode> getNextSibling() override { return NewJSONXMLDOMNode(_Document, _JSONNode->NextSibling); }
    QString getNodeName() override { return _JSONNode->ID; }
    QString getPrefix() override { return QString(); }
    int32_t Get_tailLine() override { return _JSONNode->TailLocation.Line; }
    int32_t Get_tailLinepos() override { return JSONLinepos(_JSONNode->TailLocation); }
    Ref<IyXMLDOM> Get_xmldom() override;

private:
    Ref<CyJSONXMLDOMDocument2> _Document;
    PyJSONNode _JSONNode;
};

class CyJSONXMLDOMText : public CyXMLDOMText {
public:
    CyJSONXMLDOMText(const Ref<CyJSONXMLDOMDocument2> &Document, PyJSONNode JSONNode)
        : _Document(Document), _JSONNode(JSONNode) {}
    QVariant Get_dataType() override { return QVariant(_JSONNode->DataType); }
    Ref<IyDOMNode> getFirstChild() override { return NewJSONXMLDOMNode(_Document, _JSONNode->FirstChild); }
    Ref<IyDOMNode> getNextSibling() override { return NewJSONXMLDOMNode(_Document, _JSONNode->NextSibling); }
    QString getNodeName() override { return QString(); }
    QString getNodeValue() override { return _JSONNode->Value; }
    QString getPrefix() override { return QString(); }
    Ref<IyXMLDOM> Get_xmldom() override;

private:
    Ref<CyJSONXMLDOMDocument2> _Document;
    PyJSONNode _JSONNode;
};

// The "key" attribute of a keyed array or object.
class CyJSONXMLDOMAttribute : public CyXMLDOMAttribute {
public:
    CyJSONXMLDOMAttribute(const Ref<CyJSONXMLDOMDocument2> &Document, PyJSONNode JSONNode)
        : _Document(Document), _JSONNode(JSONNode) {}
    Ref<IyDOMNode> getFirstChild() override;
    QString getNodeName() override { return QStringLiteral("key"); }
    // "[]" or "{}".
    QString getNodeValue() override;
    Ref<IyXMLDOM> Get_xmldom() override;

private:
    Ref<CyJSONXMLDOMDocument2> _Document;
    PyJSONNode _JSONNode;
};

// The text child of the "key" attribute: dataType 0 for an array, 3 for an
// object.
class CyJSONXMLDOMAttributeText : public CyXMLDOMText {
public:
    CyJSONXMLDOMAttributeText(const Ref<CyJSONXMLDOMDocument2> &Document, PyJSONNode JSONNode)
        : _Document(Document), _JSONNode(JSONNode) {}
    QVariant Get_dataType() override;
    Ref<IyDOMNode> getNextSibling() override { return nullptr; }
    QString getNodeValue() override;
    Ref<IyXMLDOM> Get_xmldom() override;

private:
    Ref<CyJSONXMLDOMDocument2> _Document;
    PyJSONNode _JSONNode;
};

// The children of a record; item outside 0 .. length - 1 answers null.
class CyJSONXMLDOMNodeList : public XMLDOMNodes::CyXMLDOMNodeList {
public:
    CyJSONXMLDOMNodeList(const Ref<CyJSONXMLDOMDocument2> &Document, PyJSONNode JSONNode)
        : _Document(Document), _JSONNode(JSONNode) {}
    Ref<IyDOMNode> getItem(int32_t Index) override;
    int32_t getLength() override;

private:
    Ref<CyJSONXMLDOMDocument2> _Document;
    PyJSONNode _JSONNode;
};

// The attributes of an element: the "key" attribute or none; item other
// than 0 of a map of length 1 answers null.
class CyJSONXMLDOMNamedNodeMap : public CyXMLDOMNamedNodeMap {
public:
    CyJSONXMLDOMNamedNodeMap(const Ref<CyJSONXMLDOMDocument2> &Document, PyJSONNode JSONNode)
        : _Document(Document), _JSONNode(JSONNode) {}
    Ref<IyDOMNode> getItem(int32_t Index) override;
    int32_t getLength() override { return _JSONNode->Key ? 1 : 0; }

private:
    Ref<CyJSONXMLDOMDocument2> _Document;
    PyJSONNode _JSONNode;
};
