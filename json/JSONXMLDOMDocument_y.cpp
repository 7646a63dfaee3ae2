/*
 * Answers DOM calls directly from a block of linked records, making node, list and map objects on
 * demand. Each of these holds a record pointer together with a reference to the document; the
 * document owns the block, so the reference is what keeps the pointer valid. Moves to children and
 * siblings go through NewJSONXMLDOMNode, which decides between element and text, while a record's
 * Key surfaces as an attribute with a text of its own. select follows the same links to turn a
 * text position into a path.
 */
#include "json/JSONXMLDOMDocument_y.h"

#include "Collections/ResourceStrings_y.h"
#include "json/JSONXMLDOM_y.h"

#include <memory>

static const ResourceString SJSONXMLDOMBadMarker("JSONXMLDOMDocument_y",
                                                 "The key marker of a JSON element is neither an array nor an object.");

namespace {

// Positions compared by line first, line position second.
bool NotAfter(int32_t Line1, int32_t Linepos1, int32_t Line2, int32_t Linepos2) {
    // The line decides first: (2, 9) is not after (3, 1). Equal positions count as not after,
    // which makes both ends in Holds inclusive.
    return Line1 < Line2 || (Line1 == Line2 && Linepos1 <= Linepos2);
}

bool Holds(const TyJSONNode &Node, int32_t Line, int32_t Linepos) {
    // The tail lies just past the value's last character, so a place right behind a value still
    // belongs to it.
    return NotAfter(Node.HeadLocation.Line, JSONLinepos(Node.HeadLocation), Line, Linepos) &&
           NotAfter(Line, Linepos, Node.TailLocation.Line, JSONLinepos(Node.TailLocation));
}

// The stored marker includes quotation marks; the inner text is the bare [] or {} that
// Get_dataType compares with. A record without a key gives an empty string.
QString MarkerText(PyJSONNode JSONNode) {
    const Ref<IyJSONString> key = JSONNode->Key;
    return key ? JSONStringInnerText(key) : QString();
}

} // namespace

// --- document --------------------------------------------------------------------------

CyJSONXMLDOMDocument2::CyJSONXMLDOMDocument2(const Ref<IyJSONMemory> &JSONMemory,
                                             const Ref<IyMemoryWithZero> &MemoryWithZero, Int64 RecordCount,
                                             const Ref<IyDOMParseError> &ParseError)
    : _JSONNodeList(static_cast<PyJSONNode>(MemoryWithZero->getP())), _RecordCount(RecordCount),
      _JSONMemory(JSONMemory), _MemoryWithZero(MemoryWithZero), _ParseError(ParseError) {}

// The records were constructed in place in raw memory, so their strings and references must be
// released by hand. This runs before the members go, while the block is still held. Only the
// constructed records are counted; the rest of the block is left alone.
CyJSONXMLDOMDocument2::~CyJSONXMLDOMDocument2() { std::destroy_n(_JSONNodeList, _RecordCount); }

Ref<IyDOMNodeList> CyJSONXMLDOMDocument2::getChildNodes() {
    return New<CyJSONXMLDOMNodeList>(Ref<CyJSONXMLDOMDocument2>(this), _JSONNodeList);
}

Ref<IyDOMNode> CyJSONXMLDOMDocument2::getFirstChild() {
    // Record 0 has no child when the text could not be shown, and the answer is then null.
    return NewJSONXMLDOMNode(Ref<CyJSONXMLDOMDocument2>(this), _JSONNodeList->FirstChild);
}

Ref<IyXMLDOM> CyJSONXMLDOMDocument2::Get_xmldom() { return JSONXMLDOMServices(); }

Ref<IyDOMElement> CyJSONXMLDOMDocument2::getDocumentElement() { return getFirstChild().as<IyDOMElement>(); }

void CyJSONXMLDOMDocument2::setDocumentElement(const Ref<IyDOMElement> &) { RaiseXMLDOMUnsupported("documentElement"); }

Ref<IyFastIntegerList> CyJSONXMLDOMDocument2::select(int32_t Line, int32_t Linepos) {
    const Ref<IyFastIntegerList> path = New<CyFastIntegerList>();
    // The leading 1 stands for record 1, which is never tested against the position itself. It is
    // read even in a document without element, hence the minimum of two records.
    path->InsertAtEnd(1);
    // Every record uses its own head, a keyed array's or object's too (its
    // key's head), so a place before the key is not taken for it.
    for (PyJSONNode current = &_JSONNodeList[1];;) {
        int32_t count = 0;
        PyJSONNode found = nullptr;
        // The first child that holds the position wins. A leaf's text record has the same head and
        // tail as its element, so a hit goes one level further: a place inside 20 in [10,20] gives
        // 1, 2, 1.
        for (PyJSONNode child = current->FirstChild; child; child = child->NextSibling) {
            ++count;
            if (Holds(*child, Line, Linepos)) {
                found = child;
                break;
            }
        }
        if (!found)
            break;
        path->InsertAtEnd(count);
        current = found;
    }
    return path;
}

Ref<IyDOMNode> NewJSONXMLDOMNode(const Ref<CyJSONXMLDOMDocument2> &Document, PyJSONNode JSONNode) {
    if (!JSONNode)
        return nullptr;
    // A non-empty Value is enough to tell a text record: elements never get one, and an empty
    // string gets no text record at all.
    if (!JSONNode->Value.isEmpty())
        return New<CyJSONXMLDOMText>(Document, JSONNode);
    return New<CyJSONXMLDOMElement>(Document, JSONNode);
}

// --- element, attribute --------------------------------------------------------------------

Ref<IyDOMNamedNodeMap> CyJSONXMLDOMElement::getAttributes() {
    // The map is made for every element; without a Key it simply has length 0.
    return New<CyJSONXMLDOMNamedNodeMap>(_Document, _JSONNode);
}

Ref<IyDOMNodeList> CyJSONXMLDOMElement::getChildNodes() { return New<CyJSONXMLDOMNodeList>(_Document, _JSONNode); }

Ref<IyXMLDOM> CyJSONXMLDOMElement::Get_xmldom() { return JSONXMLDOMServices(); }

// Every node of the view is served by the view's services: a view that asks
// a text or an attribute for them must not fall back on MSXML's.
Ref<IyXMLDOM> CyJSONXMLDOMText::Get_xmldom() { return JSONXMLDOMServices(); }

Ref<IyXMLDOM> CyJSONXMLDOMAttribute::Get_xmldom() { return JSONXMLDOMServices(); }

Ref<IyXMLDOM> CyJSONXMLDOMAttributeText::Get_xmldom() { return JSONXMLDOMServices(); }

// The attribute and its text have no records of their own; both read the Key of the element's
// record.
Ref<IyDOMNode> CyJSONXMLDOMAttribute::getFirstChild() { return New<CyJSONXMLDOMAttributeText>(_Document, _JSONNode); }

QString CyJSONXMLDOMAttribute::getNodeValue() { return MarkerText(_JSONNode); }

QVariant CyJSONXMLDOMAttributeText::Get_dataType() {
    // Taken from the marker because a keyed record's own DataType is 4 whatever it holds: a keyed
    // array gives 4 on the element but 0 here.
    const QString marker = MarkerText(_JSONNode);
    if (marker == u"[]")
        return QVariant(0);
    if (marker == u"{}")
        return QVariant(3);
    throw EOleException(cE_UNEXPECTED, SJSONXMLDOMBadMarker.get());
}

QString CyJSONXMLDOMAttributeText::getNodeValue() { return MarkerText(_JSONNode); }

// --- lists and maps ----------------------------------------------------------------------

int32_t CyJSONXMLDOMNodeList::getLength() {
    int32_t count = 0;
    for (PyJSONNode child = _JSONNode->FirstChild; child; child = child->NextSibling)
        ++count;
    return count;
}

// Each call walks from the first child, so reading a long list by index costs quadratic time;
// following getNextSibling does not. An index past the end runs child down to null, which becomes
// a null node.
Ref<IyDOMNode> CyJSONXMLDOMNodeList::getItem(int32_t Index) {
    if (Index < 0)
        return nullptr;
    PyJSONNode child = _JSONNode->FirstChild;
    for (int32_t i = 0; child && i < Index; ++i)
        child = child->NextSibling;
    return NewJSONXMLDOMNode(_Document, child);
}

Ref<IyDOMNode> CyJSONXMLDOMNamedNodeMap::getItem(int32_t Index) {
    // The same Key test decides getLength, so the two must change together.
    if (Index != 0 || !_JSONNode->Key)
        return nullptr;
    return New<CyJSONXMLDOMAttribute>(_Document, _JSONNode);
}
