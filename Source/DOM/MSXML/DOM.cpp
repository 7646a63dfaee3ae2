// Nodes of the DOM layer: one object per libxml2 node, tree changes that keep
// libxml2's namespaces and memory right, and the live lists over them.
#include "Collections/ResourceStrings_y.h"
#include "DOM/MSXML/DOMInternal.h"

#include <libxml/parserInternals.h>

#include <algorithm>
#include <typeinfo>

namespace {

bool IsDocumentNode(xmlNodePtr N) { return N->type == XML_DOCUMENT_NODE || N->type == XML_HTML_DOCUMENT_NODE; }

// Climbs to the root: the document for an attached node, otherwise the top of a removed subtree,
// which may be N itself.
xmlNodePtr TopOf(xmlNodePtr N) {
    while (N->parent)
        N = N->parent;
    return N;
}

// Kinds whose children the DOM shows (entity references share theirs with
// the DTD, attributes keep their value as text children of libxml2's own).
bool ShowsChildren(xmlNodePtr N) {
    return N->type == XML_ELEMENT_NODE || IsDocumentNode(N) || N->type == XML_DOCUMENT_FRAG_NODE;
}

// The kind as the user reads it in a message.
QString KindName(xmlNodePtr N) {
    switch (N->type) {
    case XML_ELEMENT_NODE:
        return RESOURCE_STRING("DOM", "element");
    case XML_ATTRIBUTE_NODE:
        return RESOURCE_STRING("DOM", "attribute");
    case XML_TEXT_NODE:
        return RESOURCE_STRING("DOM", "text");
    case XML_CDATA_SECTION_NODE:
        return RESOURCE_STRING("DOM", "CDATA section");
    case XML_ENTITY_REF_NODE:
        return RESOURCE_STRING("DOM", "entity reference");
    case XML_PI_NODE:
        return RESOURCE_STRING("DOM", "processing instruction");
    case XML_COMMENT_NODE:
        return RESOURCE_STRING("DOM", "comment");
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE:
        return RESOURCE_STRING("DOM", "document");
    case XML_DTD_NODE:
        return RESOURCE_STRING("DOM", "document type");
    case XML_DOCUMENT_FRAG_NODE:
        return RESOURCE_STRING("DOM", "document fragment");
    default:
        return RESOURCE_STRING("DOM", "unknown");
    }
}

[[noreturn]] void RaiseKind(xmlNodePtr N) {
    throw EOleException(
        cE_FAIL, RESOURCE_STRING("DOM", "This operation cannot be performed with a node of type %1.").arg(KindName(N)));
}

QString QualifiedName(xmlNodePtr N) { return XmlQualifiedName(N->ns ? N->ns->prefix : nullptr, N->name); }

// Puts Item in front of Before in a sibling chain whose first link is Head
// (children and attributes alike).
template <class T> void LinkInFront(T *Item, T *Before, T *&Head) {
    // Before must already be in the chain. Head changes if Before was the first link; the chain's
    // end stays as it is, since Item lands in front of an existing link. Setting the parent is
    // left to the caller.
    Item->next = Before;
    Item->prev = Before->prev;
    if (Before->prev)
        Before->prev->next = Item;
    else
        Head = Item;
    Before->prev = Item;
}

// Child must be unlinked already, because its old links are overwritten without mending the old
// neighbours. A null Before appends. xmlAddChild is no substitute: it merges a text into a
// neighbouring text and frees the node passed in, which an object may still point to.
void LinkChild(xmlNodePtr Parent, xmlNodePtr Child, xmlNodePtr Before) {
    Child->parent = Parent;
    if (Before) {
        LinkInFront(Child, Before, Parent->children);
    } else {
        Child->next = nullptr;
        Child->prev = Parent->last;
        if (Parent->last)
            Parent->last->next = Child;
        else
            Parent->children = Child;
        Parent->last = Child;
    }
}

// Before: the attribute to put it in front of; null appends.
void LinkAttribute(xmlNodePtr Element, xmlAttrPtr Attribute, xmlAttrPtr Before = nullptr) {
    Attribute->parent = Element;
    Attribute->next = nullptr;
    Attribute->prev = nullptr;
    if (Before) {
        LinkInFront(Attribute, Before, Element->properties);
        return;
    }
    if (!Element->properties) {
        Element->properties = Attribute;
        return;
    }
    // libxml2 keeps no pointer to an element's last attribute, so appending walks the chain.
    xmlAttrPtr last = Element->properties;
    while (last->next)
        last = last->next;
    last->next = Attribute;
    Attribute->prev = last;
}

// Declarations are compared by address, so an equal prefix and URI declared further out still
// counts as outside. Top's own declarations are checked before the climb stops.
bool DeclaredWithin(xmlNodePtr Node, xmlNodePtr Top, xmlNsPtr Ns) {
    for (xmlNodePtr n = Node; n; n = n->parent) {
        if (n->type == XML_ELEMENT_NODE)
            for (xmlNsPtr d = n->nsDef; d; d = d->next)
                if (d == Ns)
                    return true;
        if (n == Top)
            break;
    }
    return false;
}

// Calls VisitNode for every element and attribute of the subtree whose
// namespace is declared outside it.
template <class Visit> void ForEachOutsideNamespaceUse(xmlNodePtr Top, Visit &&VisitNode) {
    // An explicit stack instead of recursion, so the depth of the tree does not use up the call
    // stack.
    std::vector<xmlNodePtr> stack{Top};
    while (!stack.empty()) {
        xmlNodePtr n = stack.back();
        stack.pop_back();
        // Attributes carry no declarations, so the search for theirs starts at the owner element.
        // Once an attribute that is itself Top has been unlinked, its parent is null and its
        // namespace counts as outside.
        if (n->ns && !DeclaredWithin(n->type == XML_ATTRIBUTE_NODE ? n->parent : n, Top, n->ns))
            VisitNode(n);
        if (n->type == XML_ELEMENT_NODE) {
            // An xmlAttr starts with the same fields as an xmlNode up to and including ns, which
            // is why it can travel as a node pointer. Fields beyond that, such as content or
            // properties, must not be read through the cast.
            for (xmlAttrPtr a = n->properties; a; a = a->next)
                stack.push_back(reinterpret_cast<xmlNodePtr>(a));
            for (xmlNodePtr c = n->children; c; c = c->next)
                if (c->type == XML_ELEMENT_NODE)
                    stack.push_back(c);
        }
    }
}

// References of a subtree to declarations outside it go to the document's
// store, so that the subtree stays right wherever its old tree goes.
// (libxml2's xmlDOMWrapRemoveNode misses the children of an element that
// has attributes.)
void MakeNamespacesSelfContained(xmlNodePtr Top) {
    if (Top->type != XML_ELEMENT_NODE && Top->type != XML_ATTRIBUTE_NODE)
        return;
    ForEachOutsideNamespaceUse(Top,
                               [](xmlNodePtr N) { N->ns = DOMStoredNamespace(N->doc, N->ns->href, N->ns->prefix); });
}

// Takes a node out of its tree, keeping its namespaces working.
void Detach(xmlNodePtr N) {
    if (!N->parent)
        return;
    // Unlinking leaves the ns pointers of the subtree aimed at declarations of its former
    // ancestors, which would dangle once those are freed. They are redirected right after, when
    // the climb in DeclaredWithin ends at N. Nothing is freed here.
    xmlUnlinkNode(N);
    if (N->doc)
        MakeNamespacesSelfContained(N);
}

// A no-namespace element under a default namespace would read as in that
// namespace when written; it declares xmlns="" instead.
void FixDefaultNamespaces(xmlNodePtr Top) {
    if (Top->type != XML_ELEMENT_NODE)
        return;
    std::vector<xmlNodePtr> stack{Top};
    while (!stack.empty()) {
        xmlNodePtr n = stack.back();
        stack.pop_back();
        // A search with a null prefix finds the nearest default declaration. Parents are handled
        // before their children, so one empty declaration serves a whole subtree: with a in no
        // namespace under a default one and b inside a, a gets the declaration, and b finds it and
        // needs none.
        if (!n->ns) {
            xmlNsPtr d = xmlSearchNs(n->doc, n, nullptr);
            if (d && d->href && *d->href)
                xmlNewNs(n, reinterpret_cast<const xmlChar *>(""), nullptr);
        }
        for (xmlNodePtr c = n->last; c; c = c->prev)
            if (c->type == XML_ELEMENT_NODE)
                stack.push_back(c);
    }
}

// Has to run after the node is linked, since both steps look at the declarations of its new
// ancestors. Reconciling comes first, because it can add or drop declarations that the second step
// then searches.
void AfterInsert(xmlNodePtr N) {
    if (N->type == XML_ELEMENT_NODE) {
        // 1 is libxml2's XML_DOM_RECONNS_REMOVEREDUND, which its header does
        // not publish: declarations the new place already has are dropped.
        xmlDOMWrapReconcileNamespaces(nullptr, N, 1);
        FixDefaultNamespaces(N);
    }
}

} // namespace

xmlNsPtr DOMStoredNamespace(xmlDocPtr Doc, const xmlChar *Href, const xmlChar *Prefix) {
    // The first entry of the store is the xml namespace; this makes sure it is.
    xmlSearchNs(Doc, reinterpret_cast<xmlNodePtr>(Doc), reinterpret_cast<const xmlChar *>("xml"));
    xmlNsPtr last = nullptr;
    // Equal URI and prefix give back the same entry, so detaching nodes again and again does not
    // lengthen the store. The entries are freed with the document, which makes them outlast the
    // elements that first declared them.
    for (xmlNsPtr ns = Doc->oldNs; ns; ns = ns->next) {
        if (xmlStrEqual(ns->href, Href) && xmlStrEqual(ns->prefix, Prefix))
            return ns;
        last = ns;
    }
    xmlNsPtr ns = xmlNewNs(nullptr, Href, Prefix);
    if (!ns)
        throw EOleException(cE_FAIL, RESOURCE_STRING("DOM", "The namespace cannot be declared."));
    // New entries go to the end. libxml2 answers a search for the prefix xml with the first entry,
    // so another namespace at the head would be handed out in its place.
    if (last)
        last->next = ns;
    else
        Doc->oldNs = ns;
    return ns;
}

void DOMLinkChild(xmlNodePtr Parent, xmlNodePtr Child, xmlNodePtr Before) { LinkChild(Parent, Child, Before); }

namespace {

// The strings of a subtree that belong to the dictionary From, made To's
// (or plain copies when To is null): From goes with its document, and
// libxml2 frees a string of a node unless the node's own document's
// dictionary holds it. Names are looked up in To; texts need no dictionary.
void MoveDictionaryStrings(xmlNodePtr Top, xmlDictPtr From, xmlDictPtr To) {
    // Without an old dictionary, or with one shared by both documents, no string changes its
    // owner.
    if (!From || From == To)
        return;
    const auto owned = [From](const xmlChar *S) { return S && xmlDictOwns(From, S) == 1; };
    const auto copy = [](const xmlChar *S) {
        xmlChar *c = xmlStrdup(S);
        if (!c)
            throw EOleException(cE_FAIL, RESOURCE_STRING("DOM", "The node cannot be moved."));
        return c;
    };
    std::vector<xmlNodePtr> stack{Top};
    while (!stack.empty()) {
        xmlNodePtr n = stack.back();
        stack.pop_back();
        // Text nodes carry a static name of libxml2, which no dictionary owns, so it is left as it
        // is.
        if (owned(n->name)) {
            // With no target dictionary, or when the lookup fails, the name becomes a plain copy
            // that is freed with the node.
            const xmlChar *name = To ? xmlDictLookup(To, n->name, -1) : nullptr;
            n->name = name ? name : copy(n->name);
        }
        switch (n->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
        case XML_COMMENT_NODE:
        case XML_PI_NODE:
            // Content is looked at for these kinds alone: on an attribute the same offset holds
            // another field. Attribute values are reached as text children instead, through the
            // case below.
            if (owned(n->content))
                n->content = copy(n->content);
            break;
        case XML_ELEMENT_NODE:
            for (xmlAttrPtr a = n->properties; a; a = a->next)
                stack.push_back(reinterpret_cast<xmlNodePtr>(a));
            [[fallthrough]];
        case XML_ATTRIBUTE_NODE:
        case XML_DOCUMENT_FRAG_NODE:
            for (xmlNodePtr c = n->children; c; c = c->next)
                stack.push_back(c);
            break;
        default: // an entity reference's children are its declaration's
            break;
        }
    }
}

} // namespace

void DOMMoveToDocument(xmlNodePtr Top, xmlDocPtr To) {
    // The declarations the subtree uses from outside, while they still live.
    std::vector<std::pair<xmlNodePtr, xmlNsPtr>> outside;
    // The pairs are collected before anything moves, because afterwards a climb through the tree
    // could no longer tell which declarations came from outside.
    ForEachOutsideNamespaceUse(Top, [&](xmlNodePtr N) { outside.emplace_back(N, N->ns); });
    // Strings move while Top's document still names the dictionary that owns them; xmlSetTreeDoc
    // changes that document pointer.
    if (Top->doc && Top->doc != To)
        MoveDictionaryStrings(Top, Top->doc->dict, To ? To->dict : nullptr);
    xmlSetTreeDoc(Top, To);
    // The old declarations are read here for their URI and prefix, so the old document has to live
    // until this loop ends. The nodes then point into the new document's store.
    for (const auto &o : outside)
        o.first->ns = DOMStoredNamespace(To, o.second->href, o.second->prefix);
}
void DOMDetach(xmlNodePtr Node) { Detach(Node); }
void DOMAfterInsert(xmlNodePtr Node) { AfterInsert(Node); }

namespace {

// Tab, line feed and carriage return become character references because an XML parser would
// otherwise read them back as spaces. Apostrophes can stay, since the callers put the value in
// double quotes.
QString EscapeAttributeValue(const QString &V) {
    QString r;
    r.reserve(V.size());
    for (QChar c : V) {
        switch (c.unicode()) {
        case u'&':
            r += QLatin1String("&amp;");
            break;
        case u'<':
            r += QLatin1String("&lt;");
            break;
        case u'"':
            r += QLatin1String("&quot;");
            break;
        case u'\t':
            r += QLatin1String("&#9;");
            break;
        case u'\n':
            r += QLatin1String("&#10;");
            break;
        case u'\r':
            r += QLatin1String("&#13;");
            break;
        default:
            r += c;
        }
    }
    return r;
}

void SetAttributeValue(xmlAttrPtr A, const QString &Value) {
    // The document files an ID attribute under its value, so the entry is removed while the old
    // value still stands.
    if (A->atype == XML_ATTRIBUTE_ID && A->doc)
        xmlRemoveID(A->doc, A);
    xmlFreeNodeList(A->children);
    A->children = A->last = nullptr;
    // An empty value leaves the attribute without children, which AttributeValue reads back as an
    // empty string. Other values go in literally as one text node, so an ampersand needs no
    // escaping here.
    if (!Value.isEmpty()) {
        const QByteArray v = ToXmlBytes(Value);
        xmlNodePtr t = xmlNewDocText(A->doc, XmlChars(v));
        t->parent = reinterpret_cast<xmlNodePtr>(A);
        A->children = A->last = t;
    }
}

QString AttributeValue(xmlAttrPtr A) {
    // The usual value, one text, read where it stands.
    QString r;
    if (A->children && !A->children->next && A->children->type == XML_TEXT_NODE) {
        r = FromXmlChar(A->children->content);
    } else {
        // Several children, such as texts with entity references between them, are joined by
        // libxml2 into a buffer that has to be freed here.
        xmlChar *v = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(A));
        r = FromXmlChar(v);
        xmlFree(v);
    }
    // An attribute that exists never reads as a null string; getAttribute uses null to say that
    // there is none.
    return r.isNull() ? QStringLiteral("") : r;
}

bool EqualsXmlChars(QStringView Text, const xmlChar *Chars) {
    return QAnyStringView::equal(Text, QUtf8StringView(reinterpret_cast<const char *>(Chars)));
}

// Whether QName is "Prefix:Name" (Name alone for no prefix), compared in
// place: a text made for each attribute of every lookup cost more than the
// lookup.
bool IsXmlQualifiedName(QStringView QName, const xmlChar *Prefix, const xmlChar *Name) {
    if (!Prefix || !*Prefix)
        return EqualsXmlChars(QName, Name);
    // The split is at the first colon: p:x is compared as p with the prefix and x with the local
    // name. A name without a colon cannot match a prefixed attribute.
    const qsizetype colon = QName.indexOf(u':');
    return colon >= 0 && EqualsXmlChars(QName.left(colon), Prefix) && EqualsXmlChars(QName.mid(colon + 1), Name);
}

// Matches the name as spelled, prefix included, not the namespace URI. Two prefixes bound to the
// same URI therefore count as different attributes here; getQualifiedItem is the lookup by URI.
xmlAttrPtr FindAttribute(xmlNodePtr Element, const QString &QName) {
    if (Element->type != XML_ELEMENT_NODE)
        return nullptr;
    for (xmlAttrPtr a = Element->properties; a; a = a->next)
        if (IsXmlQualifiedName(QName, a->ns ? a->ns->prefix : nullptr, a->name))
            return a;
    return nullptr;
}

bool IsNamespaceDeclarationName(const QString &Name) {
    return Name == u"xmlns" || Name.startsWith(QLatin1String("xmlns:"));
}

// Skips the six characters of the prefix and its colon: xmlns:p gives p. The default declaration
// gives a null string.
QString DeclaredPrefix(const QString &Name) { return Name == u"xmlns" ? QString() : Name.mid(6); }

xmlNsPtr FindDeclaration(xmlNodePtr Element, const QString &Prefix) {
    // An empty Prefix asks for the default declaration, as QString compares null and empty as
    // equal.
    for (xmlNsPtr ns = Element->nsDef; ns; ns = ns->next)
        if (FromXmlChar(ns->prefix) == Prefix)
            return ns;
    return nullptr;
}

void DeclareNamespace(xmlNodePtr Element, const QString &Prefix, const QString &URI) {
    if (xmlNsPtr ns = FindDeclaration(Element, Prefix)) {
        // The same URI again is accepted without change. A different one is refused, because nodes
        // point at the declaration itself and would all change their namespace with it.
        if (FromXmlChar(ns->href) == URI)
            return;
        throw EOleException(cE_FAIL, RESOURCE_STRING("DOM", "The namespace prefix \"%1\" is already declared on this "
                                                            "element with another namespace.")
                                         .arg(Prefix));
    }
    // XML namespaces let an empty URI undo the default namespace, but not a prefix.
    if (!Prefix.isEmpty() && URI.isEmpty())
        throw EOleException(
            cE_FAIL, RESOURCE_STRING("DOM", "The prefix \"%1\" cannot be bound to an empty namespace.").arg(Prefix));
    const QByteArray p = ToXmlBytes(Prefix), u = ToXmlBytes(URI);
    if (!xmlNewNs(Element, XmlChars(u), Prefix.isEmpty() ? nullptr : XmlChars(p)))
        throw EOleException(cE_FAIL,
                            RESOURCE_STRING("DOM", "The namespace prefix \"%1\" cannot be declared.").arg(Prefix));
}

// Looks for pointers to this very declaration in Top and the elements below it; a node using an
// equal declaration from elsewhere does not count. Top must be an element, since its properties
// are read.
bool NamespaceInUse(xmlNodePtr Top, xmlNsPtr Ns) {
    std::vector<xmlNodePtr> stack{Top};
    while (!stack.empty()) {
        xmlNodePtr n = stack.back();
        stack.pop_back();
        if (n->ns == Ns)
            return true;
        for (xmlAttrPtr a = n->properties; a; a = a->next)
            if (a->ns == Ns)
                return true;
        for (xmlNodePtr c = n->children; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE)
                stack.push_back(c);
    }
    return false;
}

// The live list of a node's children.
class CyDOMChildList : public CyObject, public virtual IyDOMNodeList {
public:
    explicit CyDOMChildList(const Ref<CyDOMNode> &Parent) : _Parent(Parent) {}
    int32_t getLength() override {
        TyDOMLock lock(_Parent->getDocument());
        xmlNodePtr p = _Parent->getXmlNode();
        if (!ShowsChildren(p))
            return 0;
        int32_t n = 0;
        // Counted afresh on each call, so the list follows changes to the tree without being told.
        for (xmlNodePtr c = p->children; c; c = c->next)
            ++n;
        return n;
    }
    Ref<IyDOMNode> getItem(int32_t Index) override {
        TyDOMLock lock(_Parent->getDocument());
        xmlNodePtr p = _Parent->getXmlNode();
        if (Index < 0 || !ShowsChildren(p))
            return nullptr;
        xmlNodePtr c = p->children;
        // Each access walks from the first child, so a loop over all indexes costs quadratic time;
        // following getNextSibling does not.
        for (int32_t i = 0; c && i < Index; ++i)
            c = c->next;
        return _Parent->getDocument()->Wrap(c);
    }

private:
    Ref<CyDOMNode> _Parent;
};

// An element's attributes: its namespace declarations, then its attributes.
class CyDOMAttributeMap : public CyObject, public virtual IyDOMNamedNodeMap {
public:
    explicit CyDOMAttributeMap(const Ref<CyDOMNode> &Element) : _Element(Element) {}

    int32_t getLength() override {
        TyDOMLock lock(_Element->getDocument());
        xmlNodePtr e = _Element->getXmlNode();
        int32_t n = 0;
        for (xmlNsPtr ns = e->nsDef; ns; ns = ns->next)
            ++n;
        for (xmlAttrPtr a = e->properties; a; a = a->next)
            ++n;
        return n;
    }
    Ref<IyDOMNode> getItem(int32_t Index) override {
        TyDOMLock lock(_Element->getDocument());
        xmlNodePtr e = _Element->getXmlNode();
        if (Index < 0)
            return nullptr;
        // One index runs through both chains. With two declarations and one attribute, 0 and 1 are
        // the declarations and 2 is the attribute.
        int32_t i = 0;
        for (xmlNsPtr ns = e->nsDef; ns; ns = ns->next, ++i)
            if (i == Index)
                return New<CyDOMNamespaceDeclaration>(_Element, FromXmlChar(ns->prefix));
        for (xmlAttrPtr a = e->properties; a; a = a->next, ++i)
            if (i == Index)
                return _Element->getDocument()->Wrap(reinterpret_cast<xmlNodePtr>(a));
        return nullptr;
    }
    Ref<IyDOMNode> getNamedItem(const QString &Name) override {
        TyDOMLock lock(_Element->getDocument());
        xmlNodePtr e = _Element->getXmlNode();
        if (IsNamespaceDeclarationName(Name)) {
            const QString prefix = DeclaredPrefix(Name);
            // A declaration is no tree node, so a new object is made on each request. Two such
            // objects are to be matched with CompareToObject, not by address.
            return FindDeclaration(e, prefix) ? New<CyDOMNamespaceDeclaration>(_Element, prefix) : nullptr;
        }
        return _Element->getDocument()->Wrap(reinterpret_cast<xmlNodePtr>(FindAttribute(e, Name)));
    }
    Ref<IyDOMNode> setNamedItem(const Ref<IyDOMNode> &Attribute) override;
    Ref<IyDOMNode> removeNamedItem(const QString &Name) override;
    Ref<IyDOMNode> getQualifiedItem(const QString &BaseName, const QString &NamespaceURI) override {
        TyDOMLock lock(_Element->getDocument());
        xmlNodePtr e = _Element->getXmlNode();
        // Goes through the real attributes alone, so namespace declarations are not found here. An
        // attribute without a namespace matches an empty NamespaceURI.
        for (xmlAttrPtr a = e->properties; a; a = a->next)
            if (FromXmlChar(a->name) == BaseName && FromXmlChar(a->ns ? a->ns->href : nullptr) == NamespaceURI)
                return _Element->getDocument()->Wrap(reinterpret_cast<xmlNodePtr>(a));
        return nullptr;
    }

private:
    Ref<CyDOMNode> _Element;
};

// Moves a node that is in no tree from one document to another, with the
// objects that stand for its nodes.
void Adopt(CyDOMDocument *From, CyDOMDocument *To, xmlNodePtr Node) {
    std::vector<xmlNodePtr> stack{Node};
    while (!stack.empty()) {
        xmlNodePtr n = stack.back();
        stack.pop_back();
        // Objects are registered under the address of their node, which stays the same during the
        // move, so just the register and the object's document change. The object may hold the
        // last reference to From; both callers keep references of their own and hold both locks
        // meanwhile.
        if (CyDOMNode *o = From->Find(n)) {
            From->Unregister(n, o);
            To->Register(n, o);
            o->MoveToDocument(To);
        }
        // The texts below an attribute are passed over, as ShowsChildren keeps them from being
        // shown as nodes. Elements cover the rest of the subtree.
        if (n->type == XML_ELEMENT_NODE) {
            for (xmlAttrPtr a = n->properties; a; a = a->next)
                stack.push_back(reinterpret_cast<xmlNodePtr>(a));
            for (xmlNodePtr c = n->children; c; c = c->next)
                stack.push_back(c);
        }
    }
    // The libxml2 side comes last and needs From's dictionary and declarations still alive.
    DOMMoveToDocument(Node, To->getXmlDoc());
}

Ref<IyDOMNode> CyDOMAttributeMap::setNamedItem(const Ref<IyDOMNode> &Attribute) {
    if (auto decl = Attribute.as<CyDOMNamespaceDeclaration>()) {
        // A declaration already on this element is handed back unchanged. One from another element
        // is refused; cloneNode gives a free attribute that can be put there instead.
        if (decl->getOwnerElement() == Ref<IyDOMNode>(_Element))
            return Attribute;
        throw EOleException(cE_FAIL,
                            RESOURCE_STRING("DOM", "A namespace declaration cannot be moved to another element."));
    }
    CyDOMNode *node = AsDOMNode(Attribute);
    if (!node || node->getXmlNode()->type != XML_ATTRIBUTE_NODE)
        throw EOleException(cE_INVALIDARG,
                            RESOURCE_STRING("DOM", "Only an attribute can be put into an attribute map."));
    CyDOMDocument *dest = _Element->getDocument();
    // Adopt changes the document the attribute's object refers to, so both documents are held here
    // for the whole call, and their mutexes outlive the lock below.
    Ref<CyDOMDocument> keepSource(node->getDocument()), keepDest(dest);
    TyDOMLock lock(dest, keepSource.get());
    dest->Touch();
    keepSource->Touch();
    xmlNodePtr e = _Element->getXmlNode();
    auto *a = reinterpret_cast<xmlAttrPtr>(node->getXmlNode());
    // Putting an attribute where it already is changes nothing. Without this test it would be
    // refused as belonging to an element.
    if (a->parent == e)
        return Attribute;
    if (a->parent)
        throw EOleException(cE_FAIL, RESOURCE_STRING("DOM", "The attribute already belongs to another element."));
    const QString name = XmlQualifiedName(a->ns ? a->ns->prefix : nullptr, a->name);
    // An attribute spelled like a namespace declaration declares one.
    if (!a->ns && IsNamespaceDeclarationName(name)) {
        // The given attribute stays free and the declaration is made from its name and value. The
        // result is therefore a new object, not the one passed in.
        DeclareNamespace(e, DeclaredPrefix(name), AttributeValue(a));
        return New<CyDOMNamespaceDeclaration>(_Element, DeclaredPrefix(name));
    }
    // A replaced attribute leaves its place to the new one.
    xmlAttrPtr place = nullptr;
    if (xmlAttrPtr old = FindAttribute(e, name)) {
        // The successor is read before Detach clears the link. Replacing b among a, b, c keeps c,
        // so the new attribute lands between a and c; if b was the last, place is null and the new
        // one is appended.
        place = old->next;
        Detach(reinterpret_cast<xmlNodePtr>(old));
        dest->ReleaseIfUnreached(reinterpret_cast<xmlNodePtr>(old));
    }
    if (keepSource.get() != dest)
        Adopt(keepSource.get(), dest, reinterpret_cast<xmlNodePtr>(a));
    // A prefixed name made without a namespace takes the prefix's namespace
    // in the element's scope.
    if (!a->ns) {
        // A name like p:x made without a namespace holds the whole spelling. With p in scope it is
        // cut to x and pointed at the declaration; otherwise it stays whole, and still reads as
        // p:x.
        const int colon = name.indexOf(u':');
        if (colon > 0) {
            const QByteArray prefix = ToXmlBytes(name.left(colon));
            if (xmlNsPtr ns = xmlSearchNs(e->doc, e, XmlChars(prefix))) {
                const QByteArray local = ToXmlBytes(name.mid(colon + 1));
                xmlNodeSetName(reinterpret_cast<xmlNodePtr>(a), XmlChars(local));
                a->ns = ns;
            }
        }
    }
    LinkAttribute(e, a, place);
    // A freed or adopted attribute may point into the document's store. Reconciling ties it to a
    // declaration that is in scope on the element, adding one if needed.
    if (a->ns)
        xmlDOMWrapReconcileNamespaces(nullptr, e, 0);
    return Attribute;
}

Ref<IyDOMNode> CyDOMAttributeMap::removeNamedItem(const QString &Name) {
    CyDOMDocument *doc = _Element->getDocument();
    TyDOMLock lock(doc);
    doc->Touch();
    xmlNodePtr e = _Element->getXmlNode();
    if (IsNamespaceDeclarationName(Name)) {
        const QString prefix = DeclaredPrefix(Name);
        xmlNsPtr ns = FindDeclaration(e, prefix);
        if (!ns)
            return nullptr;
        // Elements and attributes hold bare pointers to the declaration, which is freed below, so
        // one still in use has to stay.
        if (NamespaceInUse(e, ns))
            throw EOleException(cE_FAIL,
                                RESOURCE_STRING("DOM", "The namespace declaration \"%1\" is in use and cannot be "
                                                       "removed.")
                                    .arg(Name));
        Ref<IyDOMNode> removed = New<CyDOMNamespaceDeclaration>(_Element, prefix);
        // The object read the declaration through the element; it keeps the
        // value it had.
        if (e->nsDef == ns) {
            e->nsDef = ns->next;
        } else {
            // The declaration was found in this list and is not its head, so the walk meets it
            // before the end.
            xmlNsPtr p = e->nsDef;
            while (p->next != ns)
                p = p->next;
            p->next = ns->next;
        }
        ns->next = nullptr;
        xmlFreeNs(ns);
        return removed;
    }
    xmlAttrPtr a = FindAttribute(e, Name);
    if (!a)
        return nullptr;
    // The object is made before the attribute leaves the element. From then on it is what keeps
    // the attribute: when the last reference goes, the destructor lets the document free the node.
    Ref<IyDOMNode> removed = doc->Wrap(reinterpret_cast<xmlNodePtr>(a));
    Detach(reinterpret_cast<xmlNodePtr>(a));
    return removed;
}

// A CDATA section or an entity reference: read as the text it stands for.
bool IsTextStandIn(xmlNodePtr N) { return N->type == XML_CDATA_SECTION_NODE || N->type == XML_ENTITY_REF_NODE; }

// Takes a child out of its parent for good (freed unless an object holds it).
void DropChild(CyDOMDocument *Document, xmlNodePtr N) {
    Detach(N);
    Document->ReleaseIfUnreached(N);
}

void MergeTexts(CyDOMDocument *Document, xmlNodePtr Parent) {
    if (!ShowsChildren(Parent))
        return;
    for (xmlNodePtr n = Parent->children; n;) {
        // A section that an object stands for must not change its type under that object. It takes
        // the branch below, where a new text replaces it and the old node goes on with its object.
        if (n->type == XML_CDATA_SECTION_NODE && n->content && *n->content && !Document->Find(n)) {
            // No object shows the section, so it turns into text where it
            // stands (a large tree has many; new nodes would scatter it).
            n->type = XML_TEXT_NODE;
            // The shared static name that libxml2 gives its own text nodes, so it needs no copy.
            n->name = xmlStringText;
        } else if (IsTextStandIn(n)) {
            const std::unique_ptr<xmlChar, TyLibXMLFree<&FreeXmlChars>> text(xmlNodeGetContent(n));
            xmlNodePtr stand = n;
            if (!text || !*text) {
                // Moves on before the drop, since unlinking clears the node's next pointer. An
                // empty section or reference leaves no text behind.
                n = n->next;
                DropChild(Document, stand);
                continue;
            }
            n = xmlNewDocText(Parent->doc, text.get());
            if (!n)
                throw EOleException(cE_FAIL, RESOURCE_STRING("DOM", "The text node cannot be created."));
            LinkChild(Parent, n, stand);
            DropChild(Document, stand);
        }
        if (n->type != XML_TEXT_NODE) {
            // Kinds without shown children, such as comments, return at once from this call.
            MergeTexts(Document, n);
        } else if (n->next && (n->next->type == XML_TEXT_NODE || IsTextStandIn(n->next))) {
            // The merged value is written once, after the last neighbour.
            QByteArray value(reinterpret_cast<const char *>(n->content));
            // Each drop unlinks the neighbour, so n->next moves on by itself. A text a, a section
            // b and a reference that stands for c end as the single text abc, held by the first
            // node.
            while (xmlNodePtr next = n->next) {
                if (next->type != XML_TEXT_NODE && !IsTextStandIn(next))
                    break;
                const std::unique_ptr<xmlChar, TyLibXMLFree<&FreeXmlChars>> text(xmlNodeGetContent(next));
                if (text)
                    value += reinterpret_cast<const char *>(text.get());
                DropChild(Document, next);
            }
            // For a text node the content is taken literally, so an ampersand in the merged value
            // is not read as the start of a reference.
            xmlNodeSetContent(n, XmlChars(value));
        }
        n = n->next;
    }
}

} // namespace

// ---------------------------------------------------------------------------

CyDOMNode *AsDOMNode(const Ref<IyDOMNode> &Node) {
    IyDOMNode *node = Node.get();
    if (!node)
        return nullptr;
    // Most objects asked about are elements: known by their type, one is
    // reached from the whole object's address, without the search through
    // the virtual bases a cast to a base makes.
    if (typeid(*node) == typeid(CyDOMElement))
        return static_cast<CyDOMElement *>(dynamic_cast<void *>(node));
    // Gives null for an object that is not a node of this class, so callers have to check the
    // result before they use it.
    return dynamic_cast<CyDOMNode *>(node);
}

xmlNodePtr AsXmlNode(const Ref<IyDOMNode> &Node) {
    CyDOMNode *n = AsDOMNode(Node);
    return n ? n->getXmlNode() : nullptr;
}

// A missing document or mutex locks nothing. The mutexes are recursive, so a method holding the
// lock can call another that takes it again, as setText does with setNodeValue.
TyDOMLock::TyDOMLock(CyDOMDocument *Document) {
    if (Document && (_M1 = Document->getMutex()))
        _M1->lock();
}

TyDOMLock::TyDOMLock(CyDOMDocument *Document1, CyDOMDocument *Document2) {
    std::recursive_mutex *a = Document1 ? Document1->getMutex() : nullptr;
    std::recursive_mutex *b = Document2 ? Document2->getMutex() : nullptr;
    // Two documents can share a mutex, or be the same one; it is then locked once.
    if (a == b)
        b = nullptr;
    // One order for every pair, so two threads never wait for each other.
    if (a && b && std::less<std::recursive_mutex *>()(b, a))
        std::swap(a, b);
    if ((_M1 = a))
        _M1->lock();
    if ((_M2 = b))
        _M2->lock();
}

// Unlocks in the reverse order, skipping what was not taken.
TyDOMLock::~TyDOMLock() {
    if (_M2)
        _M2->unlock();
    if (_M1)
        _M1->unlock();
}

// The document gets a plain pointer to the object, not a reference, which is why the destructor
// has to take it out again.
CyDOMNode::CyDOMNode(CyDOMDocument *Document, xmlNodePtr Node) : _Document(Document), _Node(Node) {
    if (Document)
        Document->Register(Node, this);
}

CyDOMNode::~CyDOMNode() {
    // The object leaves the register first, so that it no longer counts as holding the node when
    // the document decides whether to free it. The document itself is a member reference and
    // outlives the lock, as members are released after this body.
    if (CyDOMDocument *d = _Document.get()) {
        TyDOMLock lock(d);
        d->Unregister(_Node, this);
        d->ReleaseIfUnreached(_Node);
    }
}

int32_t CyDOMNode::_Release() {
    CyDOMDocument *d = _Document.get();
    if (!d || !d->getMutex())
        return TxObject::_Release();
    // The count falls under the document's lock, so no other thread holding it can meet an object
    // that has reached zero but is still registered. The extra reference is declared before the
    // lock and so released after it: the mutex still exists at the unlock even if this object held
    // the document last.
    Ref<CyDOMDocument> keep(d);
    std::lock_guard<std::recursive_mutex> lock(*keep->getMutex());
    return TxObject::_Release();
}

void CyDOMNode::MoveToDocument(CyDOMDocument *Document) { _Document = Ref<CyDOMDocument>(Document); }

// Reads the type without a lock: MergeTexts changes the type of a node in place only when no
// object stands for it.
TyDOMNodeType CyDOMNode::getNodeType() {
    switch (_Node->type) {
    case XML_ELEMENT_NODE:
        return TyDOMNodeType::ntElement;
    case XML_ATTRIBUTE_NODE:
        return TyDOMNodeType::ntAttribute;
    case XML_TEXT_NODE:
        return TyDOMNodeType::ntText;
    case XML_CDATA_SECTION_NODE:
        return TyDOMNodeType::ntCDATASection;
    case XML_ENTITY_REF_NODE:
        return TyDOMNodeType::ntEntityReference;
    case XML_ENTITY_NODE:
    case XML_ENTITY_DECL:
        return TyDOMNodeType::ntEntity;
    case XML_PI_NODE:
        return TyDOMNodeType::ntProcessingInstruction;
    case XML_COMMENT_NODE:
        return TyDOMNodeType::ntComment;
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE:
        return TyDOMNodeType::ntDocument;
    case XML_DTD_NODE:
    case XML_DOCUMENT_TYPE_NODE:
        return TyDOMNodeType::ntDocumentType;
    case XML_DOCUMENT_FRAG_NODE:
        return TyDOMNodeType::ntDocumentFragment;
    case XML_NOTATION_NODE:
        return TyDOMNodeType::ntNotation;
    default:
        return TyDOMNodeType::ntInvalid;
    }
}

QString CyDOMNode::getNodeName() {
    TyDOMLock lock(getDocument());
    switch (_Node->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
        return QualifiedName(_Node);
    case XML_TEXT_NODE:
        return QStringLiteral("#text");
    case XML_CDATA_SECTION_NODE:
        return QStringLiteral("#cdata-section");
    case XML_COMMENT_NODE:
        return QStringLiteral("#comment");
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE:
        return QStringLiteral("#document");
    case XML_DOCUMENT_FRAG_NODE:
        return QStringLiteral("#document-fragment");
    default:
        // For a processing instruction this is the target, for an entity reference the name of the
        // entity.
        return FromXmlChar(_Node->name);
    }
}

QString CyDOMNode::getBaseName() {
    TyDOMLock lock(getDocument());
    switch (_Node->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
    case XML_PI_NODE:
    case XML_ENTITY_REF_NODE:
        // libxml2 keeps the prefix apart from the name, so p:item gives item. An attribute whose
        // prefix had no declaration when it was made still has the whole spelling here.
        return FromXmlChar(_Node->name);
    default:
        return QStringLiteral("");
    }
}

QString CyDOMNode::getPrefix() {
    TyDOMLock lock(getDocument());
    if ((_Node->type == XML_ELEMENT_NODE || _Node->type == XML_ATTRIBUTE_NODE) && _Node->ns && _Node->ns->prefix)
        return FromXmlChar(_Node->ns->prefix);
    return QStringLiteral("");
}

QString CyDOMNode::getNamespaceURI() {
    TyDOMLock lock(getDocument());
    if ((_Node->type == XML_ELEMENT_NODE || _Node->type == XML_ATTRIBUTE_NODE) && _Node->ns && _Node->ns->href)
        return FromXmlChar(_Node->ns->href);
    return QStringLiteral("");
}

QString CyDOMNode::getNodeValue() {
    TyDOMLock lock(getDocument());
    switch (_Node->type) {
    case XML_ATTRIBUTE_NODE:
        return AttributeValue(reinterpret_cast<xmlAttrPtr>(_Node));
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE: {
        const QString v = FromXmlChar(_Node->content);
        return v.isNull() ? QStringLiteral("") : v;
    }
    default:
        // A null string marks a kind that has no value, such as an element; an empty text gives an
        // empty string that is not null.
        return QString();
    }
}

void CyDOMNode::setNodeValue(const QString &Value) {
    TyDOMLock lock(getDocument());
    getDocument()->Touch();
    switch (_Node->type) {
    case XML_ATTRIBUTE_NODE:
        SetAttributeValue(reinterpret_cast<xmlAttrPtr>(_Node), Value);
        return;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE: {
        const QByteArray v = ToXmlBytes(Value);
        xmlNodeSetContent(_Node, XmlChars(v));
        return;
    }
    default:
        RaiseKind(_Node);
    }
}

QString CyDOMNode::getText() {
    TyDOMLock lock(getDocument());
    // The internals of a document type are not offered as text.
    if (_Node->type == XML_DTD_NODE)
        return QStringLiteral("");
    xmlChar *v = xmlNodeGetContent(_Node);
    QString r = FromXmlChar(v);
    xmlFree(v);
    return r.isNull() ? QStringLiteral("") : r;
}

void CyDOMNode::setText(const QString &Text) {
    CyDOMDocument *doc = getDocument();
    TyDOMLock lock(doc);
    doc->Touch();
    // Elements and fragments have their children replaced below; the remaining kinds keep their
    // text in the node and go through setNodeValue.
    if (_Node->type != XML_ELEMENT_NODE && _Node->type != XML_DOCUMENT_FRAG_NODE) {
        if (IsDocumentNode(_Node) || _Node->type == XML_DTD_NODE || _Node->type == XML_ENTITY_REF_NODE)
            RaiseKind(_Node);
        setNodeValue(Text);
        return;
    }
    // Children are detached one by one, not freed as a list, since an object may still hold one of
    // them or a node inside it. Each round removes the first child, which ends the loop.
    while (xmlNodePtr c = _Node->children) {
        Detach(c);
        doc->ReleaseIfUnreached(c);
    }
    // Setting an empty text leaves the node with no children at all.
    if (!Text.isEmpty()) {
        const QByteArray v = ToXmlBytes(Text);
        LinkChild(_Node, xmlNewDocText(_Node->doc, XmlChars(v)), nullptr);
    }
}

QString CyDOMNode::getXML() {
    TyDOMLock lock(getDocument());
    if (_Node->type == XML_ATTRIBUTE_NODE)
        return QualifiedName(_Node) + QLatin1String("=\"") +
               EscapeAttributeValue(AttributeValue(reinterpret_cast<xmlAttrPtr>(_Node))) + u'"';
    return SerializeDOMNode(_Node);
}

Ref<IyDOMNode> CyDOMNode::getParentNode() {
    TyDOMLock lock(getDocument());
    // libxml2 links an attribute to its element as parent, while the DOM gives attributes no
    // parent. getOwnerElement returns the element.
    if (_Node->type == XML_ATTRIBUTE_NODE)
        return nullptr;
    return getDocument()->Wrap(_Node->parent);
}

Ref<IyDOMDocument> CyDOMNode::getOwnerDocument() { return Ref<IyDOMDocument>(getDocument()); }

// The list refers back to this node and reads its children when asked, so it needs no lock to be
// made and keeps the node alive.
Ref<IyDOMNodeList> CyDOMNode::getChildNodes() { return New<CyDOMChildList>(Ref<CyDOMNode>(this)); }

Ref<IyDOMNode> CyDOMNode::getFirstChild() {
    TyDOMLock lock(getDocument());
    return ShowsChildren(_Node) ? getDocument()->Wrap(_Node->children) : nullptr;
}

Ref<IyDOMNode> CyDOMNode::getLastChild() {
    TyDOMLock lock(getDocument());
    return ShowsChildren(_Node) ? getDocument()->Wrap(_Node->last) : nullptr;
}

Ref<IyDOMNode> CyDOMNode::getPreviousSibling() {
    TyDOMLock lock(getDocument());
    // For an attribute, the links lead to the element's other attributes, which the DOM does not
    // treat as siblings.
    return _Node->type == XML_ATTRIBUTE_NODE ? nullptr : getDocument()->Wrap(_Node->prev);
}

Ref<IyDOMNode> CyDOMNode::getNextSibling() {
    TyDOMLock lock(getDocument());
    return _Node->type == XML_ATTRIBUTE_NODE ? nullptr : getDocument()->Wrap(_Node->next);
}

bool CyDOMNode::hasChildNodes() {
    TyDOMLock lock(getDocument());
    return ShowsChildren(_Node) && _Node->children;
}

Ref<IyDOMNamedNodeMap> CyDOMNode::getAttributes() {
    if (_Node->type != XML_ELEMENT_NODE)
        return nullptr;
    return New<CyDOMAttributeMap>(Ref<CyDOMNode>(this));
}

Ref<IyDOMNode> CyDOMNode::appendChild(const Ref<IyDOMNode> &NewChild) { return insertBefore(NewChild, nullptr); }

Ref<IyDOMNode> CyDOMNode::insertBefore(const Ref<IyDOMNode> &NewChild, const Ref<IyDOMNode> &RefChild) {
    CyDOMNode *child = AsDOMNode(NewChild);
    if (!child)
        throw EOleException(cE_INVALIDARG, RESOURCE_STRING("DOM", "The node to insert is not a node of this DOM."));
    // Adopt switches the child to the new document, so the old one is held here for the later
    // touch and release.
    Ref<CyDOMDocument> dest(getDocument()), source(child->getDocument());
    TyDOMLock lock(dest.get(), source.get());
    dest->Touch();
    source->Touch();
    xmlNodePtr parent = _Node, c = child->getXmlNode();
    xmlNodePtr before = RefChild ? AsXmlNode(RefChild) : nullptr;
    if (!ShowsChildren(parent))
        RaiseKind(parent);
    // A reference node was given but is not a child here. This is refused rather than taken as a
    // null reference, which would append.
    if (RefChild && (!before || before->parent != parent))
        throw EOleException(cE_INVALIDARG, RESOURCE_STRING("DOM", "The reference node is not a child of this node."));
    // All checks come before the first link changes, so a refused insertion leaves both trees as
    // they were. Text cannot stand directly under a document, and kinds not listed, such as
    // attributes and fragments, are refused.
    switch (c->type) {
    case XML_ELEMENT_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        break;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_ENTITY_REF_NODE:
        if (IsDocumentNode(parent))
            RaiseKind(c);
        break;
    default:
        RaiseKind(c);
    }
    // The climb starts at the parent itself, so inserting a node into itself is caught too.
    // Without it the tree would close into a ring and loops over parents would not end.
    for (xmlNodePtr p = parent; p; p = p->parent)
        if (p == c)
            throw EOleException(cE_FAIL, RESOURCE_STRING("DOM", "A node cannot be inserted into itself or into one of "
                                                                "its descendants."));
    // Leaves out the child itself, so the document element can be moved to another place among the
    // document's children.
    if (IsDocumentNode(parent) && c->type == XML_ELEMENT_NODE)
        for (xmlNodePtr k = parent->children; k; k = k->next)
            if (k->type == XML_ELEMENT_NODE && k != c)
                throw EOleException(cE_FAIL, RESOURCE_STRING("DOM", "Only one top level element is allowed in an XML "
                                                                    "document."));
    // Already in place. Going on would detach the node and then link it in front of itself.
    if (c == before)
        return NewChild;
    // What the node leaves behind may be a removed subtree nobody reaches any
    // more.
    xmlNodePtr oldTop = c->parent ? TopOf(c->parent) : nullptr;
    Detach(c);
    // Follows Detach because Adopt expects a node that is in no tree, and comes before linking so
    // that the nodes carry the new document when they join it.
    if (source.get() != dest.get())
        Adopt(source.get(), dest.get(), c);
    LinkChild(parent, c, before);
    AfterInsert(c);
    if (oldTop && oldTop != c)
        source->ReleaseIfUnreached(oldTop);
    return NewChild;
}

Ref<IyDOMNode> CyDOMNode::removeChild(const Ref<IyDOMNode> &Child) {
    TyDOMLock lock(getDocument());
    getDocument()->Touch();
    xmlNodePtr c = AsXmlNode(Child);
    if (!c || c->parent != _Node || c->type == XML_ATTRIBUTE_NODE || !ShowsChildren(_Node))
        throw EOleException(cE_INVALIDARG, RESOURCE_STRING("DOM", "The node to remove is not a child of this node."));
    if (c->type == XML_DTD_NODE)
        RaiseKind(c);
    // Nothing is freed here: the object passed in holds the removed subtree, which can be put back
    // or dropped with the last reference.
    Detach(c);
    return Child;
}

Ref<IyDOMNode> CyDOMNode::replaceChild(const Ref<IyDOMNode> &NewChild, const Ref<IyDOMNode> &OldChild) {
    if (NewChild == OldChild)
        return OldChild;
    xmlNodePtr old = AsXmlNode(OldChild);
    {
        // This lock ends before insertBefore takes the locks of both documents. Holding one of
        // them already could upset the fixed order that keeps two threads from waiting for each
        // other.
        TyDOMLock lock(getDocument());
        if (!old || old->parent != _Node || old->type == XML_ATTRIBUTE_NODE)
            throw EOleException(cE_INVALIDARG,
                                RESOURCE_STRING("DOM", "The node to replace is not a child of this node."));
    }
    // The new node takes the old one's place first, so that a document keeps
    // exactly one element when its document element is replaced.
    Ref<IyDOMNode> keepOld = OldChild;
    // insertBefore refuses a second top level element even for a moment, so here the old one
    // leaves first. If the new node is then refused, the old one is put back and the exception
    // passes on.
    if (IsDocumentNode(_Node) && old->type == XML_ELEMENT_NODE) {
        removeChild(OldChild);
        try {
            insertBefore(NewChild, nullptr);
        } catch (...) {
            appendChild(OldChild);
            throw;
        }
        return keepOld;
    }
    // Replacing b by x in a, b, c goes through a, x, b, c to a, x, c.
    insertBefore(NewChild, OldChild);
    removeChild(OldChild);
    return keepOld;
}

Ref<IyDOMNode> CyDOMNode::cloneNode(bool Deep) {
    CyDOMDocument *doc = getDocument();
    TyDOMLock lock(doc);
    xmlNodePtr copy = nullptr;
    switch (_Node->type) {
    case XML_ELEMENT_NODE:
        // For libxml2, 1 copies the whole subtree, and 2 copies the element with its attributes
        // and declarations but without its children.
        copy = xmlDocCopyNode(_Node, _Node->doc, Deep ? 1 : 2);
        break;
    case XML_ATTRIBUTE_NODE: {
        auto *a = reinterpret_cast<xmlAttrPtr>(_Node);
        xmlAttrPtr c = xmlCopyProp(nullptr, a);
        // A copy made for no element comes without a namespace, as there is no scope to search.
        // The document's store supplies one that does not depend on the original's element.
        if (c && a->ns)
            c->ns = DOMStoredNamespace(_Node->doc, a->ns->href, a->ns->prefix);
        copy = reinterpret_cast<xmlNodePtr>(c);
        break;
    }
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
    case XML_ENTITY_REF_NODE:
        // Deep makes no difference for these kinds, which show no children of their own.
        copy = xmlDocCopyNode(_Node, _Node->doc, 1);
        break;
    default:
        RaiseKind(_Node);
    }
    if (!copy)
        throw EOleException(cE_FAIL, RESOURCE_STRING("DOM", "The node cannot be copied."));
    // The copy is in no tree, so it lives as long as the returned object or another one refers to
    // it.
    return doc->Wrap(copy);
}

Ref<IyDOMNodeList> CyDOMNode::selectNodes(const QString &XPath) {
    // Held until the list is known to the document, so no change comes
    // between the selection and the list.
    TyDOMLock lock(getDocument());
    return New<CyDOMNodeListSelected>(getDocument(), SelectDOMNodes(getDocument(), _Node, XPath, false));
}

Ref<IyDOMNode> CyDOMNode::selectSingleNode(const QString &XPath) {
    CyDOMDocument *doc = getDocument();
    TyDOMLock lock(doc);
    std::vector<TyDOMSelected> nodes = SelectDOMNodes(doc, _Node, XPath, true);
    if (nodes.empty())
        return nullptr;
    // A result comes either with a finished object or with a bare node, which is wrapped while the
    // lock still holds the tree in place.
    return nodes.front().Object ? nodes.front().Object : doc->Wrap(nodes.front().Node);
}

Int64 CyDOMNode::CompareToObject(const Ref<IyObject> &O) {
    // Orders by node address, so two objects for the same node are equal. The order says nothing
    // about positions in the document.
    if (auto *n = dynamic_cast<CyDOMNode *>(O.get()))
        return yNativeUInt::CompareTo(UInt64(reinterpret_cast<uintptr_t>(_Node)),
                                      UInt64(reinterpret_cast<uintptr_t>(n->_Node)));
    return CyObject::CompareToObject(O);
}

// ---------------------------------------------------------------------------

QString CyDOMElement::getAttribute(const QString &Name) {
    TyDOMLock lock(getDocument());
    if (IsNamespaceDeclarationName(Name)) {
        xmlNsPtr ns = FindDeclaration(_Node, DeclaredPrefix(Name));
        return ns ? FromXmlChar(ns->href) : QString();
    }
    xmlAttrPtr a = FindAttribute(_Node, Name);
    // A missing attribute gives a null string, a present one with no value an empty string;
    // hasAttribute tells the two apart without reading the value.
    return a ? AttributeValue(a) : QString();
}

bool CyDOMElement::hasAttribute(const QString &Name) {
    TyDOMLock lock(getDocument());
    if (IsNamespaceDeclarationName(Name))
        return FindDeclaration(_Node, DeclaredPrefix(Name)) != nullptr;
    return FindAttribute(_Node, Name) != nullptr;
}

void CyDOMElement::setAttribute(const QString &Name, const QString &Value) {
    TyDOMLock lock(getDocument());
    getDocument()->Touch();
    if (Name.isEmpty())
        throw EOleException(cE_INVALIDARG, RESOURCE_STRING("DOM", "An attribute needs a name."));
    if (IsNamespaceDeclarationName(Name)) {
        DeclareNamespace(_Node, DeclaredPrefix(Name), Value);
        return;
    }
    // An existing attribute keeps its place, its node and any object that stands for it; just the
    // value changes.
    if (xmlAttrPtr a = FindAttribute(_Node, Name)) {
        SetAttributeValue(a, Value);
        return;
    }
    xmlNsPtr ns = nullptr;
    QString local = Name;
    const int colon = Name.indexOf(u':');
    if (colon > 0) {
        const QByteArray prefix = ToXmlBytes(Name.left(colon));
        // With p declared in scope, p:x becomes the local name x in that namespace. Without a
        // declaration, the whole p:x stays the name and no namespace is set.
        if ((ns = xmlSearchNs(_Node->doc, _Node, XmlChars(prefix))))
            local = Name.mid(colon + 1);
    }
    // Reached for new attributes alone. The name is checked as it was given, colon included,
    // before anything is added to the element.
    if (xmlValidateName(XmlChars(ToXmlBytes(Name)), 0) != 0)
        throw EOleException(cE_FAIL, QStringLiteral("\"%1\" is not a valid attribute name.").arg(Name));
    const QByteArray l = ToXmlBytes(local), v = ToXmlBytes(Value);
    if (!xmlNewNsProp(_Node, ns, XmlChars(l), XmlChars(v)))
        throw EOleException(cE_FAIL, RESOURCE_STRING("DOM", "The attribute \"%1\" cannot be set.").arg(Name));
}

// The detached attribute is returned and dropped at once, so it is freed unless another object
// holds it. A name that is not there does nothing, but removing a declaration in use raises an
// error.
void CyDOMElement::removeAttribute(const QString &Name) { getAttributes()->removeNamedItem(Name); }

Ref<IyDOMAttribute> CyDOMElement::getAttributeNode(const QString &Name) {
    return getAttributes()->getNamedItem(Name).as<IyDOMAttribute>();
}

Ref<IyDOMNode> CyDOMAttribute::getOwnerElement() {
    TyDOMLock lock(getDocument());
    return getDocument()->Wrap(_Node->parent);
}

// ---------------------------------------------------------------------------

CyDOMNamespaceDeclaration::CyDOMNamespaceDeclaration(const Ref<CyDOMNode> &Element, const QString &Prefix)
    : _Element(Element), _Prefix(Prefix) {}

// Searches by prefix on each use instead of keeping a pointer, because removing or reconciling
// declarations frees them while this object may live on.
xmlNsPtr CyDOMNamespaceDeclaration::FindDeclaration() const {
    return ::FindDeclaration(_Element->getXmlNode(), _Prefix);
}

QString CyDOMNamespaceDeclaration::getNodeName() {
    return _Prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + _Prefix;
}

// For xmlns:p the base name is p and the prefix xmlns; for the default declaration the base name
// is xmlns and the prefix empty.
QString CyDOMNamespaceDeclaration::getBaseName() { return _Prefix.isEmpty() ? QStringLiteral("xmlns") : _Prefix; }

QString CyDOMNamespaceDeclaration::getPrefix() {
    return _Prefix.isEmpty() ? QStringLiteral("") : QStringLiteral("xmlns");
}

QString CyDOMNamespaceDeclaration::getNamespaceURI() { return QStringLiteral("http://www.w3.org/2000/xmlns/"); }

QString CyDOMNamespaceDeclaration::getNodeValue() {
    TyDOMLock lock(_Element->getDocument());
    xmlNsPtr ns = FindDeclaration();
    const QString v = ns ? FromXmlChar(ns->href) : QString();
    return v.isNull() ? QStringLiteral("") : v;
}

void CyDOMNamespaceDeclaration::setNodeValue(const QString &) {
    throw EOleException(cE_FAIL, RESOURCE_STRING("DOM", "A namespace declaration cannot be changed."));
}

QString CyDOMNamespaceDeclaration::getXML() {
    return getNodeName() + QLatin1String("=\"") + EscapeAttributeValue(getNodeValue()) + u'"';
}

Ref<IyDOMDocument> CyDOMNamespaceDeclaration::getOwnerDocument() { return _Element->getOwnerDocument(); }

Ref<IyDOMNodeList> CyDOMNamespaceDeclaration::getChildNodes() {
    return New<CyDOMNodeListStatic>(std::vector<Ref<IyDOMNode>>());
}

Ref<IyDOMNode> CyDOMNamespaceDeclaration::appendChild(const Ref<IyDOMNode> &) {
    throw EOleException(cE_FAIL, RESOURCE_STRING("DOM", "A namespace declaration has no children."));
}

Ref<IyDOMNode> CyDOMNamespaceDeclaration::insertBefore(const Ref<IyDOMNode> &, const Ref<IyDOMNode> &) {
    // Shares appendChild's exception, so this return is not reached with a value.
    return appendChild(nullptr);
}

Ref<IyDOMNode> CyDOMNamespaceDeclaration::removeChild(const Ref<IyDOMNode> &) { return appendChild(nullptr); }

Ref<IyDOMNode> CyDOMNamespaceDeclaration::replaceChild(const Ref<IyDOMNode> &, const Ref<IyDOMNode> &) {
    return appendChild(nullptr);
}

Ref<IyDOMNode> CyDOMNamespaceDeclaration::cloneNode(bool) {
    // A free "xmlns" attribute, which declares the namespace wherever it is put.
    Ref<IyDOMAttribute> a = _Element->getOwnerDocument()->createAttribute(getNodeName());
    a->setValue(getNodeValue());
    return Ref<IyDOMNode>(a);
}

// A namespace declaration is no node of libxml2's tree, so nothing is
// selected from it.
Ref<IyDOMNodeList> CyDOMNamespaceDeclaration::selectNodes(const QString &) {
    return New<CyDOMNodeListStatic>(std::vector<Ref<IyDOMNode>>());
}

Ref<IyDOMNode> CyDOMNamespaceDeclaration::selectSingleNode(const QString &) { return nullptr; }

Int64 CyDOMNamespaceDeclaration::CompareToObject(const Ref<IyObject> &O) {
    if (auto *d = dynamic_cast<CyDOMNamespaceDeclaration *>(O.get())) {
        // The element decides first, then the prefix. Objects made by separate lookups of one
        // declaration therefore compare as equal.
        if (Int64 c = _Element->CompareToObject(Ref<IyObject>(d->_Element)))
            return c;
        return yString::CompareTo(_Prefix, d->_Prefix);
    }
    return CyObject::CompareToObject(O);
}

Ref<IyDOMNode> CyDOMNodeListStatic::getItem(int32_t Index) {
    if (Index < 0 || Index >= int32_t(_Items.size()))
        return nullptr;
    return _Items[size_t(Index)];
}

CyDOMNodeListSelected::CyDOMNodeListSelected(CyDOMDocument *Document, std::vector<TyDOMSelected> Items)
    : _Document(Document), _Items(std::move(Items)) {
    TyDOMLock lock(Document);
    // An item without an object is a bare node pointer, which holds nothing alive. As long as
    // there are such items, the document has to know the list, so that MakeObjects can be called
    // on it.
    _Pending = std::any_of(_Items.begin(), _Items.end(), [](const TyDOMSelected &S) { return !S.Object; });
    if (_Pending)
        Document->KeepSelection(this);
}

CyDOMNodeListSelected::~CyDOMNodeListSelected() {
    // The flag is read under the lock, since MakeObjects may clear it from another thread.
    TyDOMLock lock(_Document.get());
    if (_Pending)
        _Document->ForgetSelection(this);
}

Ref<IyDOMNode> CyDOMNodeListSelected::getItem(int32_t Index) {
    if (Index < 0 || Index >= int32_t(_Items.size()))
        return nullptr;
    TyDOMLock lock(_Document.get());
    TyDOMSelected &item = _Items[size_t(Index)];
    // The object is made at the first request and kept, so later calls return the same one and the
    // node stays held. The pending flag is left as it is, even after the last item.
    if (!item.Object)
        item.Object = _Document->Wrap(item.Node);
    return item.Object;
}

// Takes no lock of its own, so the caller has to hold the document's. With the flag cleared, the
// destructor no longer calls ForgetSelection, and taking the list out of the document's record is
// up to the caller.
void CyDOMNodeListSelected::MakeObjects() {
    for (TyDOMSelected &item : _Items)
        if (!item.Object)
            item.Object = _Document->Wrap(item.Node);
    _Pending = false;
}

bool MergeDOMTexts(const Ref<IyDOMNode> &Node) {
    CyDOMNode *node = AsDOMNode(Node);
    // False means that Node is null or not of this DOM; a tree that needed no merging also gives
    // true.
    if (!node)
        return false;
    const Ref<CyDOMDocument> document(node->getDocument());
    TyDOMLock lock(document.get());
    // A tree as a parse without stand-ins left it is merged already (a
    // walk over a big one costs a few per cent of its load).
    if (document->HasMergedTexts())
        return true;
    // Announces the change before MergeTexts starts to drop and rewrite nodes.
    document->Touch();
    MergeTexts(document.get(), node->getXmlNode());
    return true;
}
