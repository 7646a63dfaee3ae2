#include "XMLSyntax/RelaxNG_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "DOM/MSXML/DOMTree.h"
#include "IO/URLGUI_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/URL_y.h"
#include "XML/MSXMLDOMDocumentLoader_y.h"
#include "XML/MSXMLFactory_y.h"
#include "XML/MSXMLHelpers_y.h"
#include "XML/QualifiedName_y.h"
#include "XML/Redirector_y.h"
#include "XML/XMLError_y.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

const QString cRelaxNGNamespace = QStringLiteral("http://relaxng.org/ns/structure/1.0");
const QString cRelaxNGAnnotationsNamespace = QStringLiteral("http://relaxng.org/ns/compatibility/annotations/1.0");

namespace {

const ResourceString SCannotLoad("RelaxNG_y", "Cannot load Relax NG Schema \"%s\".");
const ResourceString SMissingStart("RelaxNG_y", "Included grammar \"%s\" is missing <start>.");
const ResourceString SMissingDefine("RelaxNG_y", "Included grammar \"%s\" is missing <define name=\"%s\">.");
const ResourceString SUndeclaredPrefix("RelaxNG_y", "Undeclared namespace prefix \"%s\".");
const ResourceString SCannotCombine("RelaxNG_y", "Cannot combine.");
const ResourceString SReferenceLoop("RelaxNG_y",
                                    "The reference to \"%s\" leads back to a Relax NG Schema being expanded.");
const ResourceString SMissingHref("RelaxNG_y", "An <%s> of Relax NG Schema \"%s\" has no href attribute.");

const QString cXMLNamespace = QStringLiteral("http://www.w3.org/XML/1998/namespace");

using TyNodes = std::vector<Ref<IyDOMNode>>;

struct TyRun {
    Ref<IyFastStringDictionary> SchemaURLs;
    Ref<IyFastStringAssoc> NamespacePrefixes;
    // The documents whose expansion is under way, outermost first: a
    // reference back to one of them would never end.
    QStringList Expanding;
};

bool IsStructureElement(xmlNodePtr Node, const char *LocalName) {
    return Node->type == XML_ELEMENT_NODE && Node->ns && Node->ns->href &&
           xmlStrEqual(Node->name, reinterpret_cast<const xmlChar *>(LocalName)) &&
           xmlStrEqual(Node->ns->href, reinterpret_cast<const xmlChar *>("http://relaxng.org/ns/structure/1.0"));
}

// An attribute of that name in no namespace, as "@name" selects it (and
// hasAttribute finds it): only what the element holds, no DTD default.
xmlAttrPtr PlainAttribute(xmlNodePtr Element, const char *Name) {
    for (xmlAttrPtr a = Element->properties; a; a = a->next)
        if (!a->ns && xmlStrEqual(a->name, reinterpret_cast<const xmlChar *>(Name)))
            return a;
    return nullptr;
}

// A value held as one text (or none), which libxml2's tree gives as it is.
bool HasPlainValue(xmlAttrPtr Attribute) {
    return !Attribute->children || (Attribute->children->type == XML_TEXT_NODE && !Attribute->children->next);
}

bool HasPlainAttribute(xmlNodePtr Element, const char *Name) { return PlainAttribute(Element, Name) != nullptr; }

// The first text child's text contains a colon, as the XPath predicate
// "contains(text(), ':')" reads it (a CDATA section is text too).
bool FirstTextHasColon(xmlNodePtr Element) {
    for (xmlNodePtr c = Element->children; c; c = c->next)
        if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE)
            return c->content && xmlStrchr(c->content, ':');
    return false;
}

// The node after N in document order below Root (an element's children
// first), or null after Root's last descendant.
xmlNodePtr NextInTree(xmlNodePtr N, xmlNodePtr Root) {
    if (N->type == XML_ELEMENT_NODE && N->children)
        return N->children;
    while (N != Root && !N->next)
        N = N->parent;
    return N == Root ? nullptr : N->next;
}

// The structure elements named LocalName that Keep accepts, in document
// order: Root's descendants, or with WithRoot Root and its descendants.
// Walking libxml2's tree costs a small part of evaluating an XPath
// expression over a schema of many thousand nodes, and the walks here are
// many.
template <class F>
std::vector<xmlNodePtr> StructureNodes(const TyDOMElementMaker &Maker, const Ref<IyDOMNode> &Root,
                                       const char *LocalName, F &&Keep, bool WithRoot = false) {
    const xmlNodePtr root = Maker.NodeOf(Root);
    std::vector<xmlNodePtr> found;
    for (xmlNodePtr n = root; n;) {
        if ((WithRoot || n != root) && IsStructureElement(n, LocalName) && Keep(n))
            found.push_back(n);
        n = NextInTree(n, root);
    }
    return found;
}

bool AnyNode(xmlNodePtr) { return true; }

template <class F = bool (*)(xmlNodePtr)>
TyNodes Select(const Ref<IyDOMNode> &Root, const char *LocalName, F &&Keep = AnyNode, bool WithRoot = false) {
    const TyDOMElementMaker maker(Root->getOwnerDocument());
    TyNodes nodes;
    for (xmlNodePtr node : StructureNodes(maker, Root, LocalName, Keep, WithRoot))
        nodes.push_back(maker.ObjectOf(node));
    return nodes;
}

bool HasAttribute(const Ref<IyDOMNode> &Node, const QString &Name) {
    const Ref<IyDOMElement> element = Node.as<IyDOMElement>();
    return element && element->hasAttribute(Name);
}

void SetAttribute(const Ref<IyDOMNode> &Node, const QString &Name, const QString &Value) {
    Node.as<IyDOMElement>()->setAttribute(Name, Value);
}

Ref<IyDOMNode> NewRelaxNGElement(const Ref<IyDOMNode> &Near, const QString &LocalName) {
    return Near->getOwnerDocument()->createNode(TyDOMNodeType::ntElement, LocalName, cRelaxNGNamespace);
}

Ref<IyDOMDocument> NewRelaxNGDocument() {
    Ref<IyDOMDocument> document = MSXMLFactories()->getCurrent()->CreateXMLDOMDocument();
    document->setResolveExternals(false);
    document->setProperty(QStringLiteral("NewParser"), true);
    document->setProperty(
        QStringLiteral("SelectionNamespaces"),
        QStringLiteral("xmlns:relaxng=\"%1\" xmlns:a=\"%2\"").arg(cRelaxNGNamespace, cRelaxNGAnnotationsNamespace));
    document->setValidateOnParse(false);
    return document;
}

[[noreturn]] void RaiseCannotLoad(const QString &URL, const std::exception &Inner) {
    throw QuintleException(SCannotLoad.get(), {CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL)}, Inner);
}

Ref<IyDOMElement> LoadRelaxNGDocumentFromStream(const QString &URL, const Ref<IyInputStream> &InputStream) {
    const Ref<IyDOMDocument> document = NewRelaxNGDocument();
    if (!CyMSXMLDOMDocumentLoader::Load_SYNCHRONOUS_(document, URL, InputStream))
        RaiseCannotLoad(
            URL, QuintleException(CyXMLError::Create_FFF(URL, document->getParseError())->getLongDisplayMessage()));
    return document->getDocumentElement();
}

// Referenced documents come through the redirector like every file the
// program reads, so open editors and the frameworks folder serve them.
Ref<IyDOMElement> LoadRelaxNGDocument(const QString &URL) {
    Ref<IyInputStream> stream;
    try {
        stream = Redirector()->OpenAsRewindableInputStream(New<CyURL>(URL));
    } catch (const std::exception &E) {
        RaiseCannotLoad(URL, E);
    }
    return LoadRelaxNGDocumentFromStream(URL, stream);
}

Ref<IyDOMNode> GetEnclosingGrammar(Ref<IyDOMNode> Node) {
    for (; Node; Node = Node->getParentNode())
        if (IsRelaxNGElement(Node, QStringLiteral("grammar")))
            return Node;
    return nullptr;
}

TyNodes SelectNodesOfGrammar(const Ref<IyDOMNode> &Context, const char *LocalName) {
    const Ref<IyDOMNode> grammar = GetEnclosingGrammar(Context);
    TyNodes nodes;
    for (const Ref<IyDOMNode> &node : Select(Context, LocalName))
        if (GetEnclosingGrammar(node).get() == grammar.get())
            nodes.push_back(node);
    return nodes;
}

// Names are compared here rather than written into XPath text, where a quote
// in a name would break the expression.
TyNodes WithName(const TyNodes &Nodes, const QString &Name) {
    TyNodes named;
    for (const Ref<IyDOMNode> &node : Nodes)
        if (GetRelaxNGAttribute(node, QStringLiteral("name")) == Name)
            named.push_back(node);
    return named;
}

TyNodes RelaxNGChildren(const Ref<IyDOMNode> &Parent, const char *LocalName) {
    const TyDOMElementMaker maker(Parent->getOwnerDocument());
    TyNodes children;
    for (xmlNodePtr c = maker.NodeOf(Parent)->children; c; c = c->next)
        if (IsStructureElement(c, LocalName))
            children.push_back(maker.ObjectOf(c));
    return children;
}

void RemoveNodeArray(const TyNodes &Nodes) {
    for (const Ref<IyDOMNode> &node : Nodes)
        RemoveNode(node);
}

// Each LocalName element below Root without the attribute Name gets the
// value of the nearest element above it that has one, or "". Worked in
// document order, so one such element inside another gets what the outer
// one was given.
void AddInherited(const Ref<IyDOMNode> &Root, const char *LocalName, const char *Name) {
    const TyDOMElementMaker maker(Root->getOwnerDocument());
    const auto lacking = [&](xmlNodePtr Node) { return !HasPlainAttribute(Node, Name); };
    const std::vector<xmlNodePtr> nodes = StructureNodes(maker, Root, LocalName, lacking);
    // Set in libxml2's tree: the attribute is new, so no object stands for it.
    TyDOMTreeLease lease(Root->getOwnerDocument());
    for (xmlNodePtr node : nodes) {
        QByteArray value;
        for (xmlNodePtr a = node->parent; a && a->type == XML_ELEMENT_NODE; a = a->parent)
            if (const xmlAttrPtr attribute = PlainAttribute(a, Name)) {
                if (!HasPlainValue(attribute))
                    value = GetRelaxNGAttribute(maker.ObjectOf(a), QString::fromLatin1(Name)).toUtf8();
                else if (attribute->children && attribute->children->content)
                    value = reinterpret_cast<const char *>(attribute->children->content);
                break;
            }
        if (!xmlNewProp(node, reinterpret_cast<const xmlChar *>(Name),
                        reinterpret_cast<const xmlChar *>(value.constData())))
            throw std::bad_alloc();
    }
}

void PropagateDatatypeLibrary(const Ref<IyDOMNode> &Root) {
    AddInherited(Root, "data", "datatypeLibrary");
    AddInherited(Root, "value", "datatypeLibrary");
}

// The base an href resolves against: the document's, then each xml:base
// from the outermost element in to the node itself.
QString BaseOf(const Ref<IyDOMNode> &Node, const QString &BaseURL) {
    QStringList bases;
    for (Ref<IyDOMNode> n = Node; n && n->getNodeType() == TyDOMNodeType::ntElement; n = n->getParentNode())
        if (HasAttribute(n, QStringLiteral("xml:base")))
            bases.prepend(GetRelaxNGAttribute(n, QStringLiteral("xml:base")));
    QString base = BaseURL;
    for (const QString &b : bases)
        base = CyURLSyntax::Combine(base, b);
    return base;
}

QString HrefOf(const Ref<IyDOMNode> &Node, const QString &BaseURL) {
    if (!HasAttribute(Node, QStringLiteral("href")))
        throw QuintleException(SMissingHref.get(),
                               {Node->getBaseName(), CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(BaseURL)});
    return CyURLSyntax::Combine(BaseOf(Node, BaseURL), GetRelaxNGAttribute(Node, QStringLiteral("href")));
}

void ResolveHrefs(const Ref<IyDOMNode> &Root, const QString &BaseURL) {
    for (const char *kind : {"externalRef", "include"})
        for (const Ref<IyDOMNode> &node : Select(Root, kind))
            SetAttribute(node, QStringLiteral("href"), HrefOf(node, BaseURL));
}

// A schema may be any pattern; one that is no grammar stands for a grammar
// whose start is that pattern, the form the grammar builders walk. Done
// before the simplification, which works below the root. A root outside the
// structure namespace is no schema and stays for the builders to refuse.
Ref<IyDOMElement> AsGrammar(const Ref<IyDOMElement> &Root) {
    if (!Root || Root->getNamespaceURI() != cRelaxNGNamespace || IsRelaxNGElement(Root, QStringLiteral("grammar")))
        return Root;
    const Ref<IyDOMNode> grammar = NewRelaxNGElement(Root, QStringLiteral("grammar"));
    const Ref<IyDOMNode> start = NewRelaxNGElement(Root, QStringLiteral("start"));
    Root->getOwnerDocument()->replaceChild(grammar, Root);
    grammar->appendChild(start);
    start->appendChild(Root);
    return grammar.as<IyDOMElement>();
}

void SimplifyRelaxNGSchema(const Ref<IyDOMNode> &Root, const QString &BaseURL, TyRelaxNGSchemaSource Source,
                           TyRun &Run);

// Loads and simplifies a referenced document, refusing a chain that leads
// back to a document whose expansion is still under way.
Ref<IyDOMNode> LoadReferenced(const QString &URL, TyRelaxNGSchemaSource Source, TyRun &Run) {
    if (Run.Expanding.contains(URL))
        throw QuintleException(SReferenceLoop.get(), {CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL)});
    Run.SchemaURLs->Insert(URL);
    Ref<IyDOMNode> referenced = LoadRelaxNGDocument(URL);
    Run.Expanding.append(URL);
    if (Source == TyRelaxNGSchemaSource::rsExternalRef && IsRelaxNGElement(referenced, QStringLiteral("externalRef"))) {
        // A document that is itself an externalRef stands for the one it
        // names, as far as the chain goes.
        const Ref<IyDOMNode> named = LoadReferenced(HrefOf(referenced, URL), Source, Run);
        const QString ns = QStringLiteral("ns");
        if (HasAttribute(referenced, ns) && !HasAttribute(named, ns))
            SetAttribute(named, ns, GetRelaxNGAttribute(referenced, ns));
        referenced = named;
    } else
        SimplifyRelaxNGSchema(referenced, URL, Source, Run);
    Run.Expanding.removeLast();
    return referenced;
}

void ExpandExternalRefs(const Ref<IyDOMNode> &Root, const QString &BaseURL, TyRun &Run) {
    for (const Ref<IyDOMNode> &externalRef : Select(Root, "externalRef")) {
        const QString url = HrefOf(externalRef, BaseURL);
        const Ref<IyDOMNode> referenced = LoadReferenced(url, TyRelaxNGSchemaSource::rsExternalRef, Run);
        const QString ns = QStringLiteral("ns");
        if (HasAttribute(externalRef, ns) && !HasAttribute(referenced, ns))
            SetAttribute(referenced, ns, GetRelaxNGAttribute(externalRef, ns));
        externalRef->getParentNode()->replaceChild(referenced, externalRef);
    }
}

void ExpandIncludes(const Ref<IyDOMNode> &Root, const QString &BaseURL, TyRun &Run) {
    for (Ref<IyDOMNode> include : Select(Root, "include")) {
        const QString url = HrefOf(include, BaseURL);
        Ref<IyDOMNode> grammar = LoadReferenced(url, TyRelaxNGSchemaSource::rsInclude, Run);
        const QString display = CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(url);
        // What the include overrides leaves the included grammar.
        if (!SelectNodesOfGrammar(include, "start").empty()) {
            const TyNodes starts = SelectNodesOfGrammar(grammar, "start");
            if (starts.empty())
                throw QuintleException(SMissingStart.get(), {display});
            RemoveNodeArray(starts);
        }
        for (const Ref<IyDOMNode> &define : SelectNodesOfGrammar(include, "define")) {
            const QString name = GetRelaxNGAttribute(define, QStringLiteral("name"));
            const TyNodes same = WithName(SelectNodesOfGrammar(grammar, "define"), name);
            if (same.empty())
                throw QuintleException(SMissingDefine.get(), {display, name});
            RemoveNodeArray(same);
        }
        RenameElement(include, QStringLiteral("div"));
        include.as<IyDOMElement>()->removeAttribute(QStringLiteral("href"));
        RenameElement(grammar, QStringLiteral("div"));
        include->insertBefore(grammar, include->getFirstChild());
    }
}

Ref<IyDOMNode> CreateNameElement(const Ref<IyDOMNode> &Near, const QString &Name) {
    const Ref<IyDOMNode> name = NewRelaxNGElement(Near, QStringLiteral("name"));
    name->appendChild(Near->getOwnerDocument()->createTextNode(Name));
    return name;
}

void ConvertNameAttributes(const Ref<IyDOMNode> &Root) {
    const TyDOMElementMaker maker(Root->getOwnerDocument());
    const auto named = [](xmlNodePtr Node) { return HasPlainAttribute(Node, "name"); };
    std::vector<xmlNodePtr> patterns = StructureNodes(maker, Root, "attribute", named);
    const size_t attributes = patterns.size();
    for (xmlNodePtr element : StructureNodes(maker, Root, "element", named))
        patterns.push_back(element);
    const bool plain = std::all_of(patterns.begin(), patterns.end(),
                                   [](xmlNodePtr P) { return HasPlainValue(PlainAttribute(P, "name")); });
    const QString nameAttribute = QStringLiteral("name");
    for (size_t i = 0; i < patterns.size() && !plain; ++i) {
        const Ref<IyDOMNode> pattern = maker.ObjectOf(patterns[i]);
        const Ref<IyDOMNode> name = CreateNameElement(pattern, GetRelaxNGAttribute(pattern, nameAttribute));
        pattern.as<IyDOMElement>()->removeAttribute(nameAttribute);
        pattern->insertBefore(name, pattern->getFirstChild());
        // An attribute's name is in no namespace unless the pattern says so.
        if (i < attributes && !HasAttribute(pattern, QStringLiteral("ns")))
            SetAttribute(name, QStringLiteral("ns"), QStringLiteral(""));
    }
    if (!plain)
        return;
    // The same in libxml2's tree (see OnlyElementChildren): the name element
    // is new, so no namespace needs settling.
    TyDOMTreeLease lease(Root->getOwnerDocument());
    for (size_t i = 0; i < patterns.size(); ++i) {
        const xmlNodePtr pattern = patterns[i];
        const xmlAttrPtr attribute = PlainAttribute(pattern, "name");
        const xmlChar *value = attribute->children ? attribute->children->content : nullptr;
        xmlNodePtr name = xmlNewDocNode(pattern->doc, pattern->ns, reinterpret_cast<const xmlChar *>("name"), nullptr);
        xmlNodePtr text = name ? xmlNewDocText(pattern->doc, value ? value : reinterpret_cast<const xmlChar *>(""))
                               : nullptr;
        if (!text) {
            xmlFreeNode(name);
            throw std::bad_alloc();
        }
        xmlAddChild(name, text);
        xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(attribute));
        lease.Retire(reinterpret_cast<xmlNodePtr>(attribute));
        if (pattern->children)
            xmlAddPrevSibling(pattern->children, name);
        else
            xmlAddChild(pattern, name);
        if (i < attributes && !HasPlainAttribute(pattern, "ns"))
            xmlNewProp(name, reinterpret_cast<const xmlChar *>("ns"), reinterpret_cast<const xmlChar *>(""));
    }
}

void PropagateNs(const Ref<IyDOMNode> &Root) {
    AddInherited(Root, "name", "ns");
    AddInherited(Root, "nsName", "ns");
    AddInherited(Root, "value", "ns");
}

QString LookupNamespaceURI(Ref<IyDOMNode> Node, const QString &Prefix) {
    const QString declaration = QStringLiteral("xmlns:") + Prefix;
    for (; Node; Node = Node->getParentNode()) {
        const Ref<IyDOMNamedNodeMap> attributes = Node->getAttributes();
        if (!attributes)
            continue;
        if (const Ref<IyDOMNode> attribute = attributes->getNamedItem(declaration))
            return attribute->getNodeValue();
    }
    if (Prefix == u"xml")
        return cXMLNamespace;
    throw QuintleException(SUndeclaredPrefix.get(), {Prefix});
}

void ResolveQualifiedNames(const Ref<IyDOMNode> &Root, TyRun &Run) {
    for (const Ref<IyDOMNode> &name : Select(Root, "name", FirstTextHasColon)) {
        const Ref<IyDOMNode> text = name->getFirstChild();
        QString prefix, localName;
        SplitQualifiedName(text->getNodeValue(), prefix, localName);
        text->setNodeValue(localName);
        const QString uri = LookupNamespaceURI(name, prefix);
        SetAttribute(name, QStringLiteral("ns"), uri);
        Run.NamespacePrefixes->setValuesByID(uri, prefix);
    }
}

// Moving nodes through the DOM settles the namespaces of each moved
// subtree, which costs most of the work on a large schema. Elements whose
// children hold no text and that declare no namespace can have them
// moved in libxml2's tree directly: every namespace a moved node uses stays
// declared where it goes, and no text node meets another to merge with.
// Comments and processing instructions move as they are.
bool OnlyElementChildren(xmlNodePtr Node) {
    for (xmlNodePtr c = Node->children; c; c = c->next)
        if (c->type != XML_ELEMENT_NODE && c->type != XML_COMMENT_NODE && c->type != XML_PI_NODE)
            return false;
    return true;
}

// Node's children as one run, in order, handed to a new parent.
void Reparent(xmlNodePtr First, xmlNodePtr Parent) {
    for (xmlNodePtr c = First; c; c = c->next)
        c->parent = Parent;
}

void RemoveDivs(const Ref<IyDOMNode> &Root) {
    const TyDOMElementMaker maker(Root->getOwnerDocument());
    const std::vector<xmlNodePtr> divs = StructureNodes(maker, Root, "div", AnyNode);
    const bool plain = std::all_of(divs.begin(), divs.end(),
                                   [](xmlNodePtr Div) { return !Div->nsDef && OnlyElementChildren(Div); });
    if (!plain) {
        for (xmlNodePtr div : divs)
            ReplaceNodeByChildren(maker.ObjectOf(div));
        return;
    }
    TyDOMTreeLease lease(Root->getOwnerDocument());
    for (xmlNodePtr div : divs) {
        // In document order: a div inside another has been moved up already.
        if (xmlNodePtr first = div->children) {
            xmlNodePtr last = div->last;
            Reparent(first, div->parent);
            first->prev = div->prev;
            last->next = div->next;
            if (div->prev)
                div->prev->next = first;
            else
                div->parent->children = first;
            if (div->next)
                div->next->prev = last;
            else
                div->parent->last = last;
            div->children = div->last = nullptr;
            div->prev = div->next = nullptr;
            div->parent = nullptr;
        } else {
            xmlUnlinkNode(div);
        }
        lease.Retire(div);
    }
}

void WrapDefineAndMixedContent(const Ref<IyDOMNode> &Root) {
    const TyDOMElementMaker maker(Root->getOwnerDocument());
    std::vector<xmlNodePtr> nodes = StructureNodes(maker, Root, "define", AnyNode);
    for (xmlNodePtr mixed : StructureNodes(maker, Root, "mixed", AnyNode))
        nodes.push_back(mixed);
    if (!std::all_of(nodes.begin(), nodes.end(), OnlyElementChildren)) {
        for (xmlNodePtr node : nodes)
            WrapChildrenInElement(maker.ObjectOf(node), QStringLiteral("group"), cRelaxNGNamespace);
        return;
    }
    TyDOMTreeLease lease(Root->getOwnerDocument());
    for (xmlNodePtr node : nodes) {
        // The group takes the namespace its parent was read with, declared
        // on the parent or above it.
        xmlNodePtr group = xmlNewDocNode(node->doc, node->ns, reinterpret_cast<const xmlChar *>("group"), nullptr);
        if (!group)
            throw std::bad_alloc();
        group->children = node->children;
        group->last = node->last;
        Reparent(group->children, group);
        node->children = node->last = nullptr;
        xmlAddChild(node, group);
    }
}

void ConvertMixedToInterleave(const Ref<IyDOMNode> &Root) {
    for (Ref<IyDOMNode> mixed : Select(Root, "mixed")) {
        const Ref<IyDOMNode> text = NewRelaxNGElement(mixed, QStringLiteral("text"));
        RenameElement(mixed, QStringLiteral("interleave"));
        mixed->appendChild(text);
    }
}

void CombineDefinitions(const Ref<IyDOMNode> &Earlier, const Ref<IyDOMNode> &Later) {
    const QString combine = QStringLiteral("combine");
    const QString earlier = GetRelaxNGAttribute(Earlier, combine);
    const QString method = earlier.isEmpty() ? GetRelaxNGAttribute(Later, combine) : earlier;
    if (method.isEmpty()) {
        RemoveChildNodes(Earlier);
        MoveAttributes(Later, Earlier);
        MoveChildNodes(Later, Earlier, nullptr);
        RemoveNode(Later);
    } else if (method == u"choice" || method == u"interleave") {
        MoveChildNodes(Later, Earlier, nullptr);
        RemoveNode(Later);
        WrapChildrenInElement(Earlier, method, cRelaxNGNamespace);
    } else {
        throw QuintleException(SCannotCombine.get());
    }
}

// Each group of the same name ends as one element at its first member's
// place: worked from its last member down, every member merges into the one
// before it, which then holds everything merged after it.
void CombineGroup(const TyNodes &Group) {
    for (size_t j = Group.size(); j-- > 1;)
        CombineDefinitions(Group[j - 1], Group[j]);
}

// The element at the top of Root's document, where "//" starts.
Ref<IyDOMNode> OwnerRoot(const Ref<IyDOMNode> &Root) {
    const Ref<IyDOMElement> top = Root->getOwnerDocument()->getDocumentElement();
    return top ? Ref<IyDOMNode>(top) : Root;
}

void CombineGrammarComponents(const Ref<IyDOMNode> &Root) {
    for (const Ref<IyDOMNode> &grammar : Select(OwnerRoot(Root), "grammar", AnyNode, true)) {
        // Grouped once: selecting the same-named defines anew for each one
        // would take quadratic time on a grammar of many defines.
        std::map<QString, TyNodes> defines;
        for (const Ref<IyDOMNode> &define : RelaxNGChildren(grammar, "define"))
            defines[GetRelaxNGAttribute(define, QStringLiteral("name"))].push_back(define);
        for (const auto &[name, group] : defines)
            CombineGroup(group);
        CombineGroup(RelaxNGChildren(grammar, "start"));
    }
}

bool IsXMLWhitespace(xmlChar C) { return C == ' ' || C == '\t' || C == '\n' || C == '\r'; }

// Text without the white space at its start (Front) or its end (Back);
// unchanged text gives false.
bool Trim(xmlNodePtr Text, bool Front, bool Back) {
    if (!Text || (Text->type != XML_TEXT_NODE && Text->type != XML_CDATA_SECTION_NODE) || !Text->content)
        return false;
    const xmlChar *begin = Text->content, *end = begin + xmlStrlen(begin);
    const xmlChar *from = begin, *to = end;
    while (Front && from < to && IsXMLWhitespace(*from))
        ++from;
    while (Back && to > from && IsXMLWhitespace(to[-1]))
        --to;
    if (from == begin && to == end)
        return false;
    const std::string kept(reinterpret_cast<const char *>(from), size_t(to - from));
    xmlNodeSetContent(Text, reinterpret_cast<const xmlChar *>(kept.c_str()));
    return true;
}

// RELAX NG reads a name, type or combine attribute and the content of a
// name element without the white space around it (" foo " is foo). It is
// removed first, before any step compares or splits a name.
void StripNameWhitespace(const Ref<IyDOMNode> &Root) {
    const TyDOMElementMaker maker(Root->getOwnerDocument());
    const xmlNodePtr root = maker.NodeOf(Root);
    for (xmlNodePtr n = root; n;) {
        if (n->type == XML_ELEMENT_NODE && n->ns && n->ns->href &&
            xmlStrEqual(n->ns->href, reinterpret_cast<const xmlChar *>("http://relaxng.org/ns/structure/1.0"))) {
            for (const char *name : {"name", "type", "combine"})
                if (const xmlAttrPtr attribute = PlainAttribute(n, name); attribute && HasPlainValue(attribute))
                    Trim(attribute->children, true, true);
            if (xmlStrEqual(n->name, reinterpret_cast<const xmlChar *>("name")) && n->children) {
                Trim(n->children, true, !n->children->next);
                if (n->children->next)
                    Trim(xmlGetLastChild(n), false, true);
            }
        }
        n = NextInTree(n, root);
    }
}

void SimplifyRelaxNGSchema(const Ref<IyDOMNode> &Root, const QString &BaseURL, TyRelaxNGSchemaSource Source,
                           TyRun &Run) {
    StripNameWhitespace(Root);
    PropagateDatatypeLibrary(Root);
    ResolveHrefs(Root, BaseURL);
    ExpandExternalRefs(Root, BaseURL, Run);
    if (Source == TyRelaxNGSchemaSource::rsExternalRef)
        return;
    ExpandIncludes(Root, BaseURL, Run);
    if (Source == TyRelaxNGSchemaSource::rsInclude)
        return;
    ConvertNameAttributes(Root);
    PropagateNs(Root);
    ResolveQualifiedNames(Root, Run);
    RemoveDivs(Root);
    WrapDefineAndMixedContent(Root);
    ConvertMixedToInterleave(Root);
    CombineGrammarComponents(Root);
}

} // namespace

QString GetRelaxNGAttribute(const Ref<IyDOMNode> &Node, const QString &Name) {
    const Ref<IyDOMElement> element = Node.as<IyDOMElement>();
    return element ? element->getAttribute(Name) : QString();
}

bool IsRelaxNGElement(const Ref<IyDOMNode> &Node, const QString &LocalName) {
    return Node && Node->getNodeType() == TyDOMNodeType::ntElement && Node->getBaseName() == LocalName &&
           Node->getNamespaceURI() == cRelaxNGNamespace;
}

Ref<IyDOMElement> LoadSimplifiedRelaxNGSchema(const QString &URL, const Ref<IyInputStream> &InputStream,
                                              Ref<IyFastStringDictionary> &SchemaURLs,
                                              Ref<IyFastStringAssoc> &NamespacePrefixes) {
    const Ref<IyDOMElement> root = AsGrammar(LoadRelaxNGDocumentFromStream(URL, InputStream));
    TyRun run{New<CyFastStringDictionary>(), New<CyFastStringAssoc>(), {URL}};
    SchemaURLs = run.SchemaURLs;
    NamespacePrefixes = run.NamespacePrefixes;
    SchemaURLs->Insert(URL);
    SimplifyRelaxNGSchema(root, URL, TyRelaxNGSchemaSource::rsSchema, run);
    return root;
}
