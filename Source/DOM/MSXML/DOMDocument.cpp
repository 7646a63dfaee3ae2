// Documents of the DOM layer: the objects of their nodes, the parser settings
// and properties, validation and writing. Node creation, loading and the
// parts the load uses (the read ahead, the declaration and its encoding, the
// namespace rules, the trees freed behind) are in DOMDocument_*.cpp.
#include "Collections/ResourceStrings_y.h"
#include "DOM/MSXML/DOMDocument_Internal.h"
#include "DOM/MSXML/DOMInternal.h"
#include "DOM/MSXML/Fetch.h"

#include "IO/StreamAdapters_y.h"

#include <algorithm>
#include <atomic>

#include <libxml/valid.h>
#include <libxml/xmlsave.h>

namespace {

// The value comes back as a QVariant that holds a real bool. canConvert asks about the type rather
// than the content, so a string passes and QVariant's own rules decide it ("false", "0" and an
// empty text give false); an empty QVariant is refused.
QVariant BooleanProperty(const QString &Name, const QVariant &Value) {
    if (!Value.canConvert<bool>())
        throw EOleException(
            cE_INVALIDARG,
            RESOURCE_STRING("DOMDocument", "The value of the property \"%1\" must be a Boolean.").arg(Name));
    return Value.toBool();
}

// A hand-written scan, one xmlns attribute per turn of the loop. For example, xmlns:a='urn:x'
// xmlns="urn:y" gives the pairs (a, urn:x) and (empty prefix, urn:y) in that order. Repeated
// prefixes are kept as they come, and blank text gives an empty list. The first fault throws, so a
// caller gets the whole list or nothing.
std::vector<std::pair<QString, QString>> ParseSelectionNamespaces(const QString &Text) {
    std::vector<std::pair<QString, QString>> result;
    auto fail = [] {
        throw EOleException(cE_FAIL,
                            RESOURCE_STRING("DOMDocument", "SelectionNamespaces property value is invalid. Only "
                                                           "well-formed xmlns attributes are allowed."));
    };
    int i = 0;
    const int n = Text.size();
    auto skipBlanks = [&] {
        while (i < n && (Text[i] == u' ' || Text[i] == u'\t' || Text[i] == u'\r' || Text[i] == u'\n'))
            ++i;
    };
    for (;;) {
        skipBlanks();
        if (i >= n)
            break;
        // mid cuts short at the end of the text, so a remainder of fewer than five characters
        // fails the comparison without a range check.
        if (Text.mid(i, 5) != QLatin1String("xmlns"))
            fail();
        i += 5;
        QString prefix;
        if (i < n && Text[i] == u':') {
            // The index steps over the colon first, so s marks the first character of the prefix.
            const int s = ++i;
            while (i < n && Text[i] != u'=' && Text[i] != u' ' && Text[i] != u'\t' && Text[i] != u'\r' &&
                   Text[i] != u'\n')
                ++i;
            prefix = Text.mid(s, i - s);
            const QByteArray p = ToXmlBytes(prefix);
            // Zero from xmlValidateNCName means a valid name. A colon with nothing after it is
            // refused here, so an empty prefix in the result always stands for the default
            // namespace.
            if (prefix.isEmpty() || xmlValidateNCName(XmlChars(p), 0) != 0)
                fail();
        }
        skipBlanks();
        if (i >= n || Text[i] != u'=')
            fail();
        ++i;
        skipBlanks();
        if (i >= n || (Text[i] != u'"' && Text[i] != u'\''))
            fail();
        // The value runs to the next quote of the same kind, so the other kind may stand inside
        // it. It is taken as written: character and entity references are not expanded.
        const QChar quote = Text[i++];
        const int end = Text.indexOf(quote, i);
        if (end < 0)
            fail();
        result.emplace_back(prefix, Text.mid(i, end - i));
        i = end + 1;
        // Two declarations need a blank between them: xmlns:a='x'xmlns:b='y' fails at the second
        // x.
        if (i < n && Text[i] != u' ' && Text[i] != u'\t' && Text[i] != u'\r' && Text[i] != u'\n')
            fail();
    }
    return result;
}

// Writes the markup of one node and what is below it, with no indentation added (level and format
// are both 0).
QString DumpNode(xmlNodePtr Node) {
    xmlOutputBufferPtr out = xmlAllocOutputBuffer(nullptr);
    if (!out)
        throw EOleException(cE_FAIL, RESOURCE_STRING("DOMDocument", "The node cannot be written."));
    // With an encoding named, libxml2 writes characters as they are rather
    // than as character references.
    xmlNodeDumpOutput(out, Node->doc, Node, 0, 0, "UTF-8");
    xmlOutputBufferFlush(out);
    // The string has to be made before the close, which frees the buffer the content points into.
    const QString text = FromXmlChar(xmlOutputBufferGetContent(out), int(xmlOutputBufferGetSize(out)));
    xmlOutputBufferClose(out);
    return text;
}

} // namespace

// Tells whether the DOCTYPE names an external subset, not whether that subset was loaded; a null
// DTD gives false.
bool HasExternalDTD(xmlDtdPtr Dtd) { return Dtd && (Dtd->SystemID || Dtd->ExternalID); }

// ---------------------------------------------------------------------------

int BaseParseOptions() {
    // Internal entities are expanded (libxml2's expansion limit stays on: no
    // XML_PARSE_HUGE); libxml2 never reaches the network itself. Names (and
    // short or blank texts) go to the parser's dictionary, as libxml2's tools
    // read them: a node that moves to another document takes its strings
    // along (DOMMoveToDocument).
    return XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_BIG_LINES;
}

// A document is written as its top-level nodes, with a line break after each one, the last
// included: a declaration node and a root give two lines. An empty document gives an empty string.
// Any other node is written without a line break added.
QString SerializeDOMNode(xmlNodePtr Node) {
    if (Node->type != XML_DOCUMENT_NODE)
        return DumpNode(Node);
    QString text;
    for (xmlNodePtr c = Node->children; c; c = c->next)
        text += DumpNode(c) + QLatin1String("\r\n");
    return text;
}

// The DOM keeps the XML declaration as a processing instruction named "xml" at the top level.
// libxml2 has no such node in its own trees and writes a declaration itself, so the copy goes
// without it. The caller owns the result; the source document is left as it is.
xmlDocPtr CopyDOMDocumentForLibXML(xmlDocPtr Doc) {
    TyXmlDocOwner copy(xmlCopyDoc(Doc, 1));
    if (!copy)
        throw EOleException(cE_FAIL, RESOURCE_STRING("DOMDocument", "The document cannot be copied."));
    for (xmlNodePtr c = copy->children; c;) {
        // The next sibling is read before the node can be freed.
        xmlNodePtr next = c->next;
        if (c->type == XML_PI_NODE && xmlStrEqual(c->name, reinterpret_cast<const xmlChar *>("xml"))) {
            xmlUnlinkNode(c);
            xmlFreeNode(c);
        }
        c = next;
    }
    return copy.release();
}

// Gives the bytes with the declaration libxml2 writes for UTF-8, in place of the one kept in the
// tree. When the dump fails, the pointer stays null and the size 0, and the result is an empty
// array.
QByteArray SerializeDOMDocumentUTF8(xmlDocPtr Doc) {
    const TyXmlDocOwner copy(CopyDOMDocumentForLibXML(Doc));
    xmlChar *text = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(copy.get(), &text, &size, "UTF-8");
    const std::unique_ptr<xmlChar, TyLibXMLFree<&FreeXmlChars>> owner(text);
    return QByteArray(reinterpret_cast<const char *>(text), size);
}

Ref<IyDOMDocument> CreateDOMDocument(bool FreeThreaded) { return New<CyDOMDocument>(FreeThreaded); }

// ---------------------------------------------------------------------------

CyDOMDocument::CyDOMDocument(bool FreeThreaded) : CyDOMNode(nullptr, nullptr), _Doc(xmlNewDoc(XmlChars("1.0"))) {
    if (!_Doc)
        throw EOleException(cE_FAIL, RESOURCE_STRING("DOMDocument", "The document cannot be created."));
    // A named encoding keeps libxml2 from writing characters of attribute
    // values as character references.
    _Doc->encoding = xmlStrdup(XmlChars("UTF-8"));
    // The document is its own node. The base class is built before the tree exists, so it starts
    // with null pointers and the node is set here.
    _Node = reinterpret_cast<xmlNodePtr>(_Doc);
    Touch();
    if (FreeThreaded)
        _Mutex = std::make_unique<std::recursive_mutex>();
    // A new document has an error object from the start, so getParseError has something to return
    // before the first load.
    _ParseError = New<CyDOMParseError>();
}

// The retired DTDs have to live as long as the tree, since entity references may point into them;
// they are handed over together with it.
CyDOMDocument::~CyDOMDocument() { FreeTree(_Doc, std::move(_RetiredDtds), _TreeBytes); }

// Keeps one object per node: a node that already has an object in the map gets that same object
// back, so two ways to one node lead to one identity. Kinds without a class of their own in the
// switch, such as fragments and entity references, become a plain CyDOMNode. Null gives null.
Ref<IyDOMNode> CyDOMDocument::Wrap(xmlNodePtr Node) {
    if (!Node)
        return nullptr;
    if (Node == _Node)
        return Ref<IyDOMNode>(this);
    if (CyDOMNode *o = Find(Node))
        return Ref<IyDOMNode>(o);
    switch (Node->type) {
    case XML_ELEMENT_NODE:
        return New<CyDOMElement>(this, Node);
    case XML_ATTRIBUTE_NODE:
        return New<CyDOMAttribute>(this, Node);
    case XML_TEXT_NODE:
        return New<CyDOMText>(this, Node);
    case XML_CDATA_SECTION_NODE:
        return New<CyDOMCDATASection>(this, Node);
    case XML_COMMENT_NODE:
        return New<CyDOMComment>(this, Node);
    case XML_PI_NODE:
        return New<CyDOMProcessingInstruction>(this, Node);
    default:
        return New<CyDOMNode>(this, Node);
    }
}

void CyDOMDocument::Register(xmlNodePtr Node, CyDOMNode *Object) { _Objects[Node] = Object; }

// The entry goes only if it still belongs to this object. When another object has been registered
// for the same address since, its entry stays.
void CyDOMDocument::Unregister(xmlNodePtr Node, CyDOMNode *Object) {
    auto it = _Objects.find(Node);
    if (it != _Objects.end() && it->second == Object)
        _Objects.erase(it);
}

CyDOMNode *CyDOMDocument::Find(xmlNodePtr Node) const {
    auto it = _Objects.find(Node);
    return it == _Objects.end() ? nullptr : it->second;
}

// Looks for an object on Top or anything below it, attributes included. The tree is walked with a
// list of its own instead of recursion, so a very deep tree cannot exhaust the call stack.
bool CyDOMDocument::HasObjectsIn(xmlNodePtr Top) const {
    if (_Objects.empty())
        return false;
    // A node with nothing below it, as most taken out of a tree are, is
    // answered without a list of nodes to visit.
    const bool branches = Top->type == XML_ELEMENT_NODE || Top->type == XML_DOCUMENT_FRAG_NODE;
    // An element without children but with attributes still needs the walk, because one of its
    // attributes may have an object.
    if (!branches || (!Top->children && (Top->type != XML_ELEMENT_NODE || !Top->properties)))
        return _Objects.count(Top) != 0;
    std::vector<xmlNodePtr> stack{Top};
    while (!stack.empty()) {
        xmlNodePtr n = stack.back();
        stack.pop_back();
        if (_Objects.count(n))
            return true;
        if (n->type == XML_ELEMENT_NODE || n->type == XML_DOCUMENT_FRAG_NODE) {
            for (xmlAttrPtr a = n->properties; a && n->type == XML_ELEMENT_NODE; a = a->next)
                stack.push_back(reinterpret_cast<xmlNodePtr>(a));
            for (xmlNodePtr c = n->children; c; c = c->next)
                stack.push_back(c);
        }
    }
    return false;
}

// Frees the whole detached tree that Node belongs to, once no node in it has an object. One object
// anywhere in the tree keeps all of it, since the DOM lets a caller climb from there to the top
// and down again. Callers must treat Node as gone after the call.
void CyDOMDocument::ReleaseIfUnreached(xmlNodePtr Node) {
    // A selected node is reached as well.
    if (!_Selections.empty())
        MakeSelectionsObjects();
    xmlNodePtr top = Node;
    while (top->parent)
        top = top->parent;
    // A tree that still hangs under a document belongs to that document and is not freed here.
    if (top->type == XML_DOCUMENT_NODE || top->type == XML_HTML_DOCUMENT_NODE || HasObjectsIn(top))
        return;
    switch (top->type) {
    case XML_ATTRIBUTE_NODE:
        xmlFreeProp(reinterpret_cast<xmlAttrPtr>(top));
        break;
    case XML_DTD_NODE:
        xmlFreeDtd(reinterpret_cast<xmlDtdPtr>(top));
        break;
    default:
        xmlFreeNode(top);
        break;
    }
}

QString CyDOMDocument::getXML() {
    TyDOMLock lock(this);
    return SerializeDOMNode(_Node);
}

// The settings are copied in either case and the content for a deep clone alone. The schema
// collection is shared with the original through its reference, and the clone starts with a fresh
// parse error. A new setting of the class has to be added to this list, or clones lose it.
Ref<IyDOMNode> CyDOMDocument::cloneNode(bool Deep) {
    TyDOMLock lock(this);
    auto copy = New<CyDOMDocument>(_Mutex != nullptr);
    copy->_Async = _Async;
    copy->_PreserveWhiteSpace = _PreserveWhiteSpace;
    copy->_ResolveExternals = _ResolveExternals;
    copy->_ValidateOnParse = _ValidateOnParse;
    copy->_NewParser = _NewParser;
    copy->_ProhibitDTD = _ProhibitDTD;
    copy->_AllowDocumentFunction = _AllowDocumentFunction;
    copy->_AllowXsltScript = _AllowXsltScript;
    copy->_MultipleErrorMessages = _MultipleErrorMessages;
    copy->_TreeAsValidated = _TreeAsValidated;
    copy->_NormalizeAttributeValues = _NormalizeAttributeValues;
    copy->_SelectionNamespacesText = _SelectionNamespacesText;
    copy->_SelectionNamespaces = _SelectionNamespaces;
    copy->_Schemas = _Schemas;
    if (Deep) {
        TyXmlDocOwner content(xmlCopyDoc(_Doc, 1));
        if (!content)
            throw EOleException(cE_FAIL, RESOURCE_STRING("DOMDocument", "The document cannot be copied."));
        // TakeContent becomes the owner of the copied tree, hence the release.
        copy->TakeContent(content.release());
        copy->_TreeBytes = _TreeBytes;
    }
    if (_Doc->URL) {
        // A deep copy has it already.
        xmlFree(const_cast<xmlChar *>(copy->_Doc->URL));
        copy->_Doc->URL = xmlStrdup(_Doc->URL);
    }
    return Ref<IyDOMNode>(copy);
}

Ref<IyDOMElement> CyDOMDocument::getDocumentElement() {
    TyDOMLock lock(this);
    return Wrap(xmlDocGetRootElement(_Doc)).as<IyDOMElement>();
}

// When there is a root, the new element takes its place among the top-level nodes; otherwise it is
// added at the end.
void CyDOMDocument::setDocumentElement(const Ref<IyDOMElement> &Element) {
    if (Ref<IyDOMElement> old = getDocumentElement())
        replaceChild(Ref<IyDOMNode>(Element), Ref<IyDOMNode>(old));
    else
        appendChild(Ref<IyDOMNode>(Element));
}

// Names are compared with case. setProperty calls this method for the old value, so a new property
// must be known here too, or setting it throws as an invalid name.
QVariant CyDOMDocument::getProperty(const QString &Name) {
    TyDOMLock lock(this);
    if (Name == u"SelectionLanguage")
        return QStringLiteral("XPath");
    if (Name == u"SelectionNamespaces")
        return _SelectionNamespacesText;
    if (Name == u"NewParser")
        return _NewParser;
    if (Name == u"ProhibitDTD")
        return _ProhibitDTD;
    if (Name == u"AllowDocumentFunction")
        return _AllowDocumentFunction;
    if (Name == u"AllowXsltScript")
        return _AllowXsltScript;
    if (Name == u"MultipleErrorMessages")
        return _MultipleErrorMessages;
    if (Name == u"TreeAsValidated")
        return _TreeAsValidated;
    if (Name == u"NormalizeAttributeValues")
        return _NormalizeAttributeValues;
    if (Name == u"ResolveExternals")
        return _ResolveExternals;
    throw EOleException(cE_INVALIDARG, RESOURCE_STRING("DOMDocument", "Property name is invalid: \"%1\".").arg(Name));
}

void CyDOMDocument::setProperty(const QString &Name, const QVariant &Value) {
    TyDOMLock lock(this);
    // A property that changes (the selection namespaces change what a query
    // selects; the others what a load or a check does) gives a new stamp;
    // one set again to the value it has, as every query sets the selection
    // language, leaves the caches kept against the stamp alone.
    if (Name != u"SelectionLanguage" && getProperty(Name) != Value)
        Touch();
    if (Name == u"SelectionLanguage") {
        // There is nothing to store: XPath is the one language accepted, and getProperty answers
        // it as a constant.
        if (Value.toString() != u"XPath")
            throw EOleException(cE_FAIL,
                                RESOURCE_STRING("DOMDocument", "The selection language \"%1\" is not supported; only "
                                                               "XPath is.")
                                    .arg(Value.toString()));
    } else if (Name == u"SelectionNamespaces") {
        const QString text = Value.toString();
        // The parse comes before both assignments. If it throws, the old text and the old list
        // stay, and the two still agree.
        _SelectionNamespaces = ParseSelectionNamespaces(text);
        _SelectionNamespacesText = text;
    } else if (Name == u"NewParser") {
        _NewParser = BooleanProperty(Name, Value).toBool();
    } else if (Name == u"ProhibitDTD") {
        _ProhibitDTD = BooleanProperty(Name, Value).toBool();
    } else if (Name == u"AllowDocumentFunction") {
        _AllowDocumentFunction = BooleanProperty(Name, Value).toBool();
    } else if (Name == u"AllowXsltScript") {
        _AllowXsltScript = BooleanProperty(Name, Value).toBool();
    } else if (Name == u"MultipleErrorMessages") {
        _MultipleErrorMessages = BooleanProperty(Name, Value).toBool();
    } else if (Name == u"TreeAsValidated") {
        _TreeAsValidated = BooleanProperty(Name, Value).toBool();
    } else if (Name == u"NormalizeAttributeValues") {
        _NormalizeAttributeValues = BooleanProperty(Name, Value).toBool();
    } else if (Name == u"ResolveExternals") {
        _ResolveExternals = BooleanProperty(Name, Value).toBool();
    } else {
        throw EOleException(cE_INVALIDARG,
                            RESOURCE_STRING("DOMDocument", "Property name is invalid: \"%1\".").arg(Name));
    }
}

Ref<IySchemaCollection> CyDOMDocument::getSchemas() {
    TyDOMLock lock(this);
    return _Schemas;
}

void CyDOMDocument::setSchemas(const Ref<IySchemaCollection> &Schemas) {
    TyDOMLock lock(this);
    _Schemas = Schemas;
}

// Takes a list out of the set still waiting for its objects, so that MakeSelectionsObjects does
// not call it later. A list that is not in the set does no harm.
void CyDOMDocument::ForgetSelection(CyDOMNodeListSelected *List) { std::erase(_Selections, List); }

// The lists are taken out of the member before the loop, so each is asked once and is no longer
// registered afterwards.
void CyDOMDocument::MakeSelectionsObjects() {
    // Making an object changes no tree, so no list joins meanwhile.
    for (CyDOMNodeListSelected *list : std::exchange(_Selections, {}))
        list->MakeObjects();
}

// Has to run before a change of the tree: lists that still refer to bare nodes get their objects
// while those nodes exist. The stamp comes from one counter for all documents, so no two documents
// share one and a cache can use it alone as its key. The first stamp is 1, which leaves 0 free for
// "no stamp". Relaxed order is enough, as the number has to be unique and orders no other data.
void CyDOMDocument::Touch() {
    if (!_Selections.empty())
        MakeSelectionsObjects();
    static std::atomic<uint64_t> Last{0};
    _Stamp.store(Last.fetch_add(1, std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

// Empties the document but keeps the parts that are still held: a detached tree with an object in
// it lives on, and the others are freed.
void CyDOMDocument::ClearContent() {
    Touch();
    // Read after Touch, because turning selections into objects can add entries to the map, and
    // before the loop, so that both DTDs below are treated alike.
    const bool reached = !_Objects.empty();
    while (xmlNodePtr c = _Doc->children) {
        if (c->type == XML_DTD_NODE) {
            xmlUnlinkNode(c);
            // Entity references of nodes still held may point into it.
            if (reached)
                _RetiredDtds.push_back(reinterpret_cast<xmlDtdPtr>(c));
            else
                xmlFreeDtd(reinterpret_cast<xmlDtdPtr>(c));
            continue;
        }
        DOMDetach(c);
        ReleaseIfUnreached(c);
    }
    // The external subset is not among the children of the document, so the loop above does not
    // meet it.
    if (xmlDtdPtr ext = _Doc->extSubset) {
        _Doc->extSubset = nullptr;
        if (reached)
            _RetiredDtds.push_back(ext);
        else
            xmlFreeDtd(ext);
    }
    _Doc->intSubset = nullptr;
}

// Without a root, or with the DTD already right in front of it, nothing moves.
void CyDOMDocument::PlaceDTDBeforeRoot() {
    Touch();
    // The DTD sits before the document element, as it stood in the text.
    if (_Doc->intSubset) {
        auto *dtd = reinterpret_cast<xmlNodePtr>(_Doc->intSubset);
        xmlNodePtr root = xmlDocGetRootElement(_Doc);
        if (root && dtd->next != root) {
            xmlUnlinkNode(dtd);
            DOMLinkChild(_Node, dtd, root);
            // xmlUnlinkNode clears the document's pointer to its internal subset when it takes the
            // DTD out, so the pointer is set again.
            _Doc->intSubset = reinterpret_cast<xmlDtdPtr>(dtd);
        }
    }
}

// Takes ownership of Parsed, which the caller must not use or free afterwards. An untouched, empty
// document swaps its whole tree for the parsed one. Otherwise the present document has to keep its
// address, because objects or retired DTDs may refer to it, and the nodes are moved over one by
// one.
void CyDOMDocument::TakeContent(xmlDocPtr Parsed) {
    Touch();
    // Nothing refers into the emptied document: the parsed one takes its
    // place whole, which spares a walk over every node of a large tree.
    if (_Objects.empty() && _RetiredDtds.empty() && !_Doc->children && !_Doc->extSubset && !_Doc->intSubset) {
        // A parsed document that names no encoding gets the UTF-8 set by the constructor; the old
        // document is then freed without one.
        if (!Parsed->encoding)
            std::swap(Parsed->encoding, _Doc->encoding);
        xmlFreeDoc(std::exchange(_Doc, Parsed));
        // The document now has another address, and the node pointer must follow it.
        _Node = reinterpret_cast<xmlNodePtr>(_Doc);
        PlaceDTDBeforeRoot();
        return;
    }
    // The DTD comes first so that entity references of the content find their
    // declarations in this document. Its names are in this document's
    // dictionary already (Parse shares it with a tree that joins).
    if (xmlDtdPtr ext = Parsed->extSubset) {
        // Cleared in Parsed so that freeing it at the end does not take the subset along.
        Parsed->extSubset = nullptr;
        xmlSetTreeDoc(reinterpret_cast<xmlNodePtr>(ext), _Doc);
        _Doc->extSubset = ext;
    }
    if (xmlDtdPtr dtd = Parsed->intSubset) {
        xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(dtd));
        xmlSetTreeDoc(reinterpret_cast<xmlNodePtr>(dtd), _Doc);
        // The null reference node means the DTD is linked at the end of the children; it is put in
        // front of the root once the content has arrived.
        DOMLinkChild(_Node, reinterpret_cast<xmlNodePtr>(dtd), nullptr);
        _Doc->intSubset = dtd;
    }
    while (xmlNodePtr c = Parsed->children) {
        xmlUnlinkNode(c);
        DOMMoveToDocument(c, _Doc);
        DOMLinkChild(_Node, c, nullptr);
    }
    PlaceDTDBeforeRoot();
    if (Parsed->encoding) {
        xmlFree(const_cast<xmlChar *>(_Doc->encoding));
        _Doc->encoding = Parsed->encoding;
        // The string has changed owners; without this line xmlFreeDoc would free it a second time.
        Parsed->encoding = nullptr;
    }
    _Doc->standalone = Parsed->standalone;
    xmlFreeDoc(Parsed);
}

Ref<IyDOMParseError> CyDOMDocument::getParseError() {
    TyDOMLock lock(this);
    return _ParseError;
}

QString CyDOMDocument::getURL() {
    TyDOMLock lock(this);
    return FromXmlChar(_Doc->URL);
}

// The outcome is returned as an error object rather than thrown, and the one getParseError gives
// is left alone. A DTD and the schemas are both applied when both are there, and their failures
// are joined, those of the DTD first.
Ref<IyDOMParseError> CyDOMDocument::validate() {
    TyDOMLock lock(this);
    const QString url = FromXmlChar(_Doc->URL);
    if (!xmlDocGetRootElement(_Doc))
        return New<CyDOMParseError>(cE_FAIL, url,
                                    RESOURCE_STRING("DOMDocument", "The document has no document element.\r\n"), 0, 0);
    std::vector<TyLibXMLError> failures;
    bool checked = false;
    // A DTD counts when it is complete: either its external subset is loaded or it names none.
    // With a DOCTYPE that names a.dtd but no loaded subset, the check is skipped, since elements
    // declared in that file would be reported as undeclared. If there are no schemas either, the
    // result says that nothing is available.
    if (_Doc->intSubset && (_Doc->extSubset || !HasExternalDTD(_Doc->intSubset))) {
        checked = true;
        TyLibXMLErrorScope errors;
        TyMSXMLFetchScope fetch(false);
        const std::unique_ptr<xmlValidCtxt, TyLibXMLFree<&xmlFreeValidCtxt>> v(xmlNewValidCtxt());
        xmlValidateDocument(v.get(), _Doc);
        // The verdict is read from the errors collected in the scope, not from the return value of
        // xmlValidateDocument.
        failures = errors.getSeriousErrors();
    }
    if (_Schemas && _Schemas->getLength() > 0) {
        checked = true;
        for (const TyLibXMLError &e : ValidateWithSchemaCollection(_Schemas, _Doc))
            failures.push_back(e);
    }
    if (!checked)
        return New<CyDOMParseError>(
            cE_FAIL, url, RESOURCE_STRING("DOMDocument", "No schema or DTD is available to validate the document.\r\n"),
            0, 0);
    // An error object made without arguments stands for success.
    if (failures.empty())
        return New<CyDOMParseError>();
    return CyDOMParseError::FromErrors(failures, url, _MultipleErrorMessages);
}

void CyDOMDocument::save(const Ref<IyOutputStream> &OutputStream) {
    if (!OutputStream)
        throw EOleException(cE_POINTER, RESOURCE_STRING("DOMDocument", "No stream to write to."));
    TyDOMLock lock(this);
    // The declaration node, when there is one, names the encoding.
    QByteArray encoding("UTF-8");
    for (xmlNodePtr c = _Doc->children; c; c = c->next)
        if (c->type == XML_PI_NODE && xmlStrEqual(c->name, XmlChars("xml"))) {
            const QString content = FromXmlChar(c->content);
            // In version="1.0" encoding="windows-1252" the word is found at 14, the opening quote
            // at 23 and the closing one at 36, so the 12 characters from 24 on are the name.
            // Without the word or a complete pair of quotes, UTF-8 stays.
            const int at = content.indexOf(QLatin1String("encoding"));
            if (at >= 0) {
                int q = at;
                while (q < content.size() && content[q] != u'"' && content[q] != u'\'')
                    ++q;
                if (q < content.size()) {
                    const int e = content.indexOf(content[q], q + 1);
                    if (e > q)
                        encoding = content.mid(q + 1, e - q - 1).toLatin1();
                }
            }
        }
    QString error;
    // The context is given the address of error, so that string must outlive the save; it is
    // looked at after the close.
    void *io = CyXMLOutputCallbacks::CreateContext(OutputStream, &error);
    // The declaration is a node of the tree and is written as such. Without XML_SAVE_NO_DECL
    // libxml2 would put a second one before it.
    xmlSaveCtxtPtr save = xmlSaveToIO(&CyXMLOutputCallbacks::Write, &CyXMLOutputCallbacks::Close, io,
                                      encoding.constData(), XML_SAVE_NO_DECL | XML_SAVE_AS_XML);
    if (!save) {
        // No save context has taken over the output context here, so it is closed by hand.
        CyXMLOutputCallbacks::Close(io);
        throw EOleException(cE_FAIL, RESOURCE_STRING("DOMDocument", "The encoding \"%1\" cannot be written.")
                                         .arg(QString::fromLatin1(encoding)));
    }
    const long written = xmlSaveDoc(save, _Doc);
    // Closing writes out what is still buffered, so a failure of the stream may show up only at
    // this point. That is why all the checks come after it.
    const int closed = xmlSaveClose(save);
    if (!error.isEmpty() || written < 0 || closed < 0)
        throw EOleException(cE_FAIL, error.isEmpty() ? RESOURCE_STRING("DOMDocument", "The document cannot be written.")
                                                     : error);
}

// Lists the namespaces that names of elements and attributes use, each once, in the order they are
// first met in the document. A declaration no name uses is left out: in <a xmlns="urn:1"
// xmlns:b="urn:2" xmlns:c="urn:3"><b:d/></a> the result is urn:1 and urn:2. The built-in xml
// namespace is left out as well.
TyArrayOfString CyDOMDocument::getNamespaces() {
    TyDOMLock lock(this);
    TyArrayOfString uris;
    auto add = [&uris](xmlNsPtr Ns) {
        if (!Ns || !Ns->href || xmlStrEqual(Ns->href, XML_XML_NAMESPACE))
            return;
        const QString uri = FromXmlChar(Ns->href);
        if (std::find(uris.begin(), uris.end(), uri) == uris.end())
            uris.push_back(uri);
    };
    std::vector<xmlNodePtr> stack;
    // Siblings are pushed from last to first, so the first one is popped first and the walk
    // follows document order.
    for (xmlNodePtr c = _Doc->last; c; c = c->prev)
        stack.push_back(c);
    while (!stack.empty()) {
        xmlNodePtr n = stack.back();
        stack.pop_back();
        if (n->type != XML_ELEMENT_NODE)
            continue;
        add(n->ns);
        for (xmlAttrPtr a = n->properties; a; a = a->next)
            add(a->ns);
        for (xmlNodePtr c = n->last; c; c = c->prev)
            stack.push_back(c);
    }
    return uris;
}

// Gives 0 for a null reference or another implementation of the interface. Real stamps start at 1,
// so 0 cannot be taken for the stamp of a document.
uint64_t DOMDocumentStamp(const Ref<IyDOMDocument> &Document) {
    const auto *document = dynamic_cast<const CyDOMDocument *>(Document.get());
    return document ? document->getStamp() : 0;
}
