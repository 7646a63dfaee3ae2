#include "DOM/MSXML/DOMTree.h"

#include "Collections/ResourceStrings_y.h"
#include "DOM/MSXML/DOMInternal.h"

#include <libxml/xmlsave.h>

#include <algorithm>
#include <exception>
#include <new>
#include <utility>

namespace {

// Hands Use the text as UTF-8, as ToXmlBytes makes it; a short ASCII text,
// as most names and values of a made tree are, goes from the stack.
template <class F> decltype(auto) WithXmlBytes(const QString &Text, F &&Use) {
    char buffer[128];
    const qsizetype count = Text.size();
    if (count < qsizetype(sizeof buffer)) {
        const char16_t *from = reinterpret_cast<const char16_t *>(Text.constData());
        qsizetype i = 0;
        for (; i < count && from[i] != 0 && from[i] < 0x80; ++i)
            buffer[i] = char(from[i]);
        if (i == count) {
            buffer[count] = 0;
            return Use(static_cast<const char *>(buffer));
        }
    }
    const QByteArray bytes = ToXmlBytes(Text);
    return Use(bytes.constData());
}

bool IsXMLDeclaration(xmlNodePtr Node) { return Node->type == XML_PI_NODE && xmlStrEqual(Node->name, XmlChars("xml")); }

// Where libxml2's writer hands its bytes; an exception stops it here, since
// it must not cross libxml2's frames, and is raised again after.
struct TySink {
    const std::function<void(const char *, qsizetype)> &Write;
    std::exception_ptr Failure;
};

int WriteToSink(void *Context, const char *Buffer, int Length) {
    auto *sink = static_cast<TySink *>(Context);
    try {
        sink->Write(Buffer, Length);
        return Length;
    } catch (...) {
        sink->Failure = std::current_exception();
        return -1;
    }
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
    _Document->Touch();
}

TyDOMTreeLease::~TyDOMTreeLease() {
    // The work on the tree is not seen node by node.
    _Document->Touch();
    for (xmlNodePtr node : _Retired)
        _Document->ReleaseIfUnreached(node);
}

xmlDocPtr TyDOMTreeLease::getDoc() const { return _Document->getXmlDoc(); }

void TyDOMTreeLease::Retire(xmlNodePtr Node) { _Retired.push_back(Node); }

void TyDOMTreeLease::SaveUTF8(const std::function<void(const char *, qsizetype)> &Write) const {
    xmlDocPtr doc = getDoc();
    // The declaration node leaves the tree while libxml2 writes its own, and
    // returns to its place on every way out.
    struct TyDeclarations {
        xmlDocPtr Doc;
        std::vector<std::pair<xmlNodePtr, xmlNodePtr>> Nodes; // each with the node it stood before
        ~TyDeclarations() {
            for (auto n = Nodes.rbegin(); n != Nodes.rend(); ++n) {
                if (n->second)
                    xmlAddPrevSibling(n->second, n->first);
                else
                    xmlAddChild(reinterpret_cast<xmlNodePtr>(Doc), n->first);
            }
        }
    } declarations{doc, {}};
    for (xmlNodePtr c = doc->children, next; c; c = next) {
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
    doc->standalone = -1;
    TySink sink{Write, nullptr};
    xmlSaveCtxtPtr save = xmlSaveToIO(&WriteToSink, nullptr, &sink, "UTF-8", XML_SAVE_AS_XML);
    if (!save)
        RaiseCannotSave();
    const long written = xmlSaveDoc(save, doc);
    const int closed = xmlSaveClose(save);
    if (sink.Failure)
        std::rethrow_exception(sink.Failure);
    if (closed < 0 || written < 0)
        RaiseCannotSave();
}

QByteArray TyDOMTreeLease::SaveUTF8() const {
    QByteArray bytes;
    SaveUTF8([&bytes](const char *Bytes, qsizetype Count) {
        // Grown here, where the block may grow in place: an append past the
        // capacity copies the whole text into a new block every time it doubles.
        if (bytes.size() + Count > bytes.capacity())
            bytes.reserve(std::max(2 * bytes.capacity(), bytes.size() + Count));
        bytes.append(Bytes, Count);
    });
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
    return WithXmlBytes(Name, [&](const char *name) {
        if (Name.isEmpty() || xmlValidateName(XmlChars(name), 0) != 0)
            throw EOleException(cE_FAIL, RESOURCE_STRING("DOM", "\"%1\" is not a valid name.").arg(Name));
        return New(name);
    });
}

void TyDOMElementMaker::AddAttribute(xmlNodePtr Element, const char *Name, const QString &Value) {
    WithXmlBytes(Value, [&](const char *value) {
        if (!xmlNewNsProp(Element, nullptr, XmlChars(Name), XmlChars(value)))
            throw std::bad_alloc();
    });
}

void TyDOMElementMaker::AppendChild(xmlNodePtr Parent, TyXmlElement Child) {
    DOMLinkChild(Parent, Child.release(), nullptr);
}

namespace {

// The plain case of an append, which goes straight in: an element of this
// document with no default namespace in scope, where the DOM's insertion has
// nothing to check or reconcile.
bool IsPlainParentDOMTree(xmlNodePtr Parent, xmlDocPtr Doc) {
    if (!Parent || Parent->type != XML_ELEMENT_NODE || Parent->doc != Doc)
        return false;
    const xmlNsPtr defaultNamespace = xmlSearchNs(Parent->doc, Parent, nullptr);
    return !defaultNamespace || !defaultNamespace->href || !*defaultNamespace->href;
}

} // namespace

Ref<IyDOMNode> TyDOMElementMaker::Append(const Ref<IyDOMNode> &Parent, TyXmlElement Element) const {
    TyDOMLock lock(_Document);
    xmlNodePtr parent = AsXmlNode(Parent);
    if (IsPlainParentDOMTree(parent, _Document->getXmlDoc())) {
        xmlNodePtr element = Element.release();
        DOMLinkChild(parent, element, nullptr);
        return _Document->Wrap(element);
    }
    const Ref<IyDOMNode> element = _Document->Wrap(Element.get());
    Element.release(); // its object owns it now
    if (Parent)
        Parent->appendChild(element);
    return element;
}

xmlNodePtr TyDOMElementMaker::AppendNode(const Ref<IyDOMNode> &Parent, TyXmlElement Element) const {
    TyDOMLock lock(_Document);
    xmlNodePtr parent = AsXmlNode(Parent);
    if (IsPlainParentDOMTree(parent, _Document->getXmlDoc())) {
        xmlNodePtr element = Element.release();
        DOMLinkChild(parent, element, nullptr);
        return element;
    }
    // Otherwise through the DOM; the tree holds the node once its object goes.
    const Ref<IyDOMNode> element = Append(Parent, std::move(Element));
    return Parent ? AsXmlNode(element) : nullptr;
}

Ref<IyDOMNode> TyDOMElementMaker::ObjectOf(xmlNodePtr Node) const {
    TyDOMLock lock(_Document);
    return _Document->Wrap(Node);
}

xmlNodePtr TyDOMElementMaker::NodeOf(const Ref<IyDOMNode> &Node) const {
    xmlNodePtr node = AsXmlNode(Node);
    if (!node || node->doc != _Document->getXmlDoc())
        throw EOleException(cE_INVALIDARG, RESOURCE_STRING("DOM", "The node is not a node of this document."));
    return node;
}

bool TyDOMElementMaker::HasChildWith(const Ref<IyDOMNode> &Parent, const char *Name, const char *Attribute,
                                     const QString &Value) const {
    TyDOMLock lock(_Document);
    xmlNodePtr parent = AsXmlNode(Parent);
    if (!parent || parent->doc != _Document->getXmlDoc())
        throw EOleException(cE_INVALIDARG, RESOURCE_STRING("DOM", "The node is not a node of this document."));
    const QByteArray value = ToXmlBytes(Value);
    for (xmlNodePtr c = parent->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE || (c->ns && c->ns->prefix) || !xmlStrEqual(c->name, XmlChars(Name)))
            continue;
        for (xmlAttrPtr a = c->properties; a; a = a->next) {
            if ((a->ns && a->ns->prefix) || !xmlStrEqual(a->name, XmlChars(Attribute)))
                continue;
            std::unique_ptr<xmlChar, decltype(&FreeXmlChars)> text(xmlNodeListGetString(c->doc, a->children, 1),
                                                                   &FreeXmlChars);
            if (xmlStrEqual(text ? text.get() : XmlChars(""), XmlChars(value)))
                return true;
            break;
        }
    }
    return false;
}
