/*
 * Works on a DOM document's libxml2 tree directly: a lease keeps the document and its lock while
 * nodes are read, saved or retired, and an element maker builds nodes that join the tree later.
 * New elements travel as owning TyXmlElement values until AppendChild or Append hands them to the
 * tree or to a DOM object. Both classes refuse a document that is not a CyDOMDocument, null
 * included.
 */
#include "Platform/MSXML/DOMTree.h"

#include "Collections/ResourceStrings_y.h"
#include "Platform/MSXML/DOMInternal.h"

#include <libxml/xmlsave.h>

#include <algorithm>
#include <new>
#include <utility>

namespace {

bool IsXMLDeclaration(xmlNodePtr Node) { return Node->type == XML_PI_NODE && xmlStrEqual(Node->name, XmlChars("xml")); }

// With 900 bytes in a capacity of 1000, a chunk of 200 reserves max(2000, 1100) = 2000 bytes.
int AppendBytes(void *Context, const char *Buffer, int Length) {
    auto *bytes = static_cast<QByteArray *>(Context);
    // Grown here, where the block may grow in place: an append past the
    // capacity copies the whole text into a new block every time it doubles.
    if (bytes->size() + Length > bytes->capacity())
        bytes->reserve(std::max(2 * bytes->capacity(), bytes->size() + Length));
    bytes->append(Buffer, Length);
    return Length;
}

[[noreturn]] void RaiseCannotSave() {
    throw EOleException(cE_FAIL, RESOURCE_STRING("DOM", "The document cannot be saved."));
}

} // namespace

TyDOMTreeLease::TyDOMTreeLease(const Ref<IyDOMDocument> &Document)
    : _Keep(Document), _Document(dynamic_cast<CyDOMDocument *>(Document.get())) {
    if (!_Document)
        throw EOleException(cE_INVALIDARG, RESOURCE_STRING("DOM", "The document is not a document of this DOM."));
    _Lock = std::make_unique<TyDOMLock>(_Document);
}

// The body runs before the members are destroyed, so the lock is still held while the retired
// nodes are released.
TyDOMTreeLease::~TyDOMTreeLease() {
    for (xmlNodePtr node : _Retired)
        _Document->ReleaseIfUnreached(node);
}

xmlDocPtr TyDOMTreeLease::getDoc() const { return _Document->getXmlDoc(); }

void TyDOMTreeLease::Retire(xmlNodePtr Node) { _Retired.push_back(Node); }

QByteArray TyDOMTreeLease::SaveUTF8() const {
    xmlDocPtr doc = getDoc();
    // The declaration node leaves the tree while libxml2 writes its own, and
    // returns to its place on every way out.
    struct TyDeclarations {
        xmlDocPtr Doc;
        std::vector<std::pair<xmlNodePtr, xmlNodePtr>> Nodes; // each with the node it stood before
        ~TyDeclarations() {
            // The last one removed goes back first: of two adjacent declarations A and B, A was
            // recorded as standing before B, so B has to be in the tree again before A can be
            // placed.
            for (auto n = Nodes.rbegin(); n != Nodes.rend(); ++n) {
                if (n->second)
                    xmlAddPrevSibling(n->second, n->first);
                else
                    xmlAddChild(reinterpret_cast<xmlNodePtr>(Doc), n->first);
            }
        }
    } declarations{doc, {}};
    for (xmlNodePtr c = doc->children, next; c; c = next) {
        // Read before the unlink, which clears this link.
        next = c->next;
        if (IsXMLDeclaration(c)) {
            xmlUnlinkNode(c);
            declarations.Nodes.emplace_back(c, next);
        }
    }
    struct TyStandalone {
        xmlDocPtr Doc;
        int Was;
        ~TyStandalone() { Doc->standalone = Was; }
    } standalone{doc, doc->standalone};
    // With -1 libxml2 writes no standalone attribute, whatever the document says.
    doc->standalone = -1;
    QByteArray bytes;
    xmlSaveCtxtPtr save = xmlSaveToIO(&AppendBytes, nullptr, &bytes, "UTF-8", XML_SAVE_AS_XML);
    if (!save)
        RaiseCannotSave();
    const long written = xmlSaveDoc(save, doc);
    // The close stands first in the test so that it runs even after a failed write. It also
    // flushes what is still buffered, so the bytes are complete only after it.
    if (xmlSaveClose(save) < 0 || written < 0)
        RaiseCannotSave();
    return bytes;
}

TyDOMElementMaker::TyDOMElementMaker(const Ref<IyDOMDocument> &Document)
    : _Keep(Document), _Document(dynamic_cast<CyDOMDocument *>(Document.get())) {
    if (!_Document)
        throw EOleException(cE_INVALIDARG, RESOURCE_STRING("DOM", "The document is not a document of this DOM."));
}

TyXmlElement TyDOMElementMaker::New(const char *Name) const {
    TyDOMLock lock(_Document);
    TyXmlElement element(xmlNewDocNode(_Document->getXmlDoc(), nullptr, XmlChars(Name), nullptr));
    if (!element)
        throw std::bad_alloc();
    return element;
}

TyXmlElement TyDOMElementMaker::New(const QString &Name) const {
    const QByteArray name = ToXmlBytes(Name);
    // "1a" is refused, while "a:b" passes and becomes the whole name of an element without a
    // namespace.
    if (Name.isEmpty() || xmlValidateName(XmlChars(name), 0) != 0)
        throw EOleException(cE_FAIL, RESOURCE_STRING("DOM", "\"%1\" is not a valid name.").arg(Name));
    return New(name.constData());
}

// Does not look for an attribute of the same name, so a name is to be added once per element. The
// value is plain text, which libxml2 escapes when saving.
void TyDOMElementMaker::AddAttribute(xmlNodePtr Element, const char *Name, const QString &Value) {
    const QByteArray value = ToXmlBytes(Value);
    if (!xmlNewNsProp(Element, nullptr, XmlChars(Name), XmlChars(value)))
        throw std::bad_alloc();
}

void TyDOMElementMaker::AppendChild(xmlNodePtr Parent, TyXmlElement Child) {
    DOMLinkChild(Parent, Child.release(), nullptr);
}

Ref<IyDOMNode> TyDOMElementMaker::Append(const Ref<IyDOMNode> &Parent, TyXmlElement Element) const {
    TyDOMLock lock(_Document);
    xmlNodePtr parent = AsXmlNode(Parent);
    // The plain case goes straight in: an element of this document with no
    // default namespace in scope, where the DOM's insertion has nothing to
    // check or reconcile.
    if (parent && parent->type == XML_ELEMENT_NODE && parent->doc == _Document->getXmlDoc()) {
        // An element without a namespace put under xmlns="u" would be read back as part of u. An
        // empty href, from xmlns="", counts as no default.
        const xmlNsPtr defaultNamespace = xmlSearchNs(parent->doc, parent, nullptr);
        if (!defaultNamespace || !defaultNamespace->href || !*defaultNamespace->href) {
            xmlNodePtr element = Element.release();
            DOMLinkChild(parent, element, nullptr);
            return _Document->Wrap(element);
        }
    }
    // Wrapped before the release: should Wrap throw, Element still frees the node. Without a
    // Parent the object is returned unattached.
    const Ref<IyDOMNode> element = _Document->Wrap(Element.get());
    Element.release(); // its object owns it now
    if (Parent)
        Parent->appendChild(element);
    return element;
}

Ref<IyDOMNode> TyDOMElementMaker::ObjectOf(xmlNodePtr Node) const {
    TyDOMLock lock(_Document);
    return _Document->Wrap(Node);
}
