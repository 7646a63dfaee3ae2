/*
 * Turns nodes of a loaded grammar into values and answers questions about them.
 * TyXMLSyntaxDeclarationNodes is the bridge: it wraps a node and its grammar in a declaration or
 * type, and takes the node out again when a later question comes. Questions about element content
 * gather nodes in a club, in two cases by way of a content model, and then convert the club into
 * particles. Attribute lists pass through a cache that the whole process shares under a lock; the
 * other functions keep no state between calls. An empty declaration or type holds no node and
 * tests false.
 */
#include "XMLSyntax/XMLSyntaxDeclarations_y.h"

#include "XML/XMLUniversalName_y.h"
#include "XMLSyntax/XMLDOMNodeClubByName_y.h"
#include "XMLSyntax/XMLModel_y.h"
#include "XMLSyntax/XMLSyntaxElement_y.h"
#include "XMLSyntax/XMLSyntaxFormat_y.h"

#include <deque>
#include <mutex>

namespace {

// The attribute's text; empty when the node lacks it.
QString DeclarationAttribute(const Ref<IyDOMNode> &Node, const QString &Name) {
    // A null Node, a node without an attribute map and a missing attribute all end in the same
    // empty string. Where absent and empty must differ, as for an attribute's default, the map has
    // to be asked directly.
    const Ref<IyDOMNamedNodeMap> attributes = Node ? Node->getAttributes() : nullptr;
    const Ref<IyDOMNode> attribute = attributes ? attributes->getNamedItem(Name) : nullptr;
    return attribute ? attribute->getText() : QString();
}

// The positions below a content-model node that match the sibling, depth
// first in document order: declarations by name, wildcards by namespace.
void CollectMatchingDeclarations(const Ref<IyDOMNode> &Node, const QString &NamespaceURI, const QString &Name,
                                 std::vector<Ref<IyDOMNode>> &Matches) {
    for (Ref<IyDOMNode> child = Node->getFirstChild(); child; child = child->getNextSibling()) {
        if (child->getNodeType() != TyDOMNodeType::ntElement)
            continue;
        const QString kind = child->getNodeName();
        // A declaration ends the descent whether it matches or not, so what is declared inside its
        // own type is never taken for a part of this content model.
        if (kind == u"element" || kind == u"elementRef") {
            if (DeclarationAttribute(child, QStringLiteral("name")) == Name)
                Matches.push_back(child);
        } else if (kind == u"any") {
            // A wildcard matches by namespace alone, so one sibling can match both its own
            // declaration and a wildcard elsewhere in the model.
            if (IsNamespaceAllowed(DeclarationAttribute(child, QStringLiteral("excludeURI")),
                                   DeclarationAttribute(child, QStringLiteral("includeURI")), NamespaceURI))
                Matches.push_back(child);
        } else
            CollectMatchingDeclarations(child, NamespaceURI, Name, Matches);
    }
}

QString DeclarationName(const Ref<IyDOMNode> &Declaration) {
    return DeclarationAttribute(Declaration, QStringLiteral("name"));
}

// Null for a null Type as well as for one without a complex model; callers rely on this and pass
// the node of an empty type unchecked.
Ref<IyDOMNode> ContentModel(const Ref<IyDOMNode> &Type) {
    return Type ? Type->selectSingleNode(QStringLiteral("model/complex")) : nullptr;
}

// Neither elements nor text: the complex model holds no particle and lets
// in neither, and the simple model holds no type.
bool HasNoContent(const Ref<IyDOMNode> &Type) {
    if (!Type || Type->getNodeName() != u"complexType")
        return false;
    const Ref<IyDOMNode> complex = ContentModel(Type);
    // Only the exact value "true" lets elements or text in; any other value counts as not allowed.
    if (!complex || complex->getFirstChild() ||
        GetXMLSyntaxAttribute(complex, QStringLiteral("elementsAllowed")) == u"true" ||
        GetXMLSyntaxAttribute(complex, QStringLiteral("textAllowed")) == u"true")
        return false;
    // A missing simple model counts the same as one without children.
    const Ref<IyDOMNode> simple = Type->selectSingleNode(QStringLiteral("model/simple"));
    return !simple || !simple->getFirstChild();
}

bool HasElementContent(const Ref<IyDOMNode> &Type) {
    if (!Type || Type->getNodeName() != u"complexType")
        return false;
    const Ref<IyDOMNode> model = ContentModel(Type);
    // The same child test as in HasNoContent, with the opposite outcome, so a type is never both
    // without content and with element content.
    return model && model->getFirstChild();
}

std::optional<TyAttributeUse> AttributeUse(const QString &Use) {
    if (Use == u"fixed")
        return TyAttributeUse::useFixed;
    if (Use == u"mandatory")
        return TyAttributeUse::useMandatory;
    if (Use == u"optional")
        return TyAttributeUse::useOptional;
    // An empty or unknown use gives no value instead of a guess, so the reader can tell it from
    // "optional".
    return std::nullopt;
}

} // namespace

// The nodes inside the values, opened here only.
struct TyXMLSyntaxDeclarationNodes {
    static TyXMLSyntaxElementDeclaration Declaration(const Ref<IxXMLSyntax> &Grammar, const Ref<IyDOMNode> &Node) {
        // For a null Node the value stays as constructed: no name, no grammar, and false when
        // tested. Lookups can therefore pass on their result without checking it.
        TyXMLSyntaxElementDeclaration d;
        if (Node) {
            d.Name = DeclarationName(Node);
            d._Grammar = Grammar;
            d._Node = Node;
        }
        return d;
    }
    static TyXMLSyntaxType Type(const Ref<IxXMLSyntax> &Grammar, const Ref<IyDOMNode> &Node) {
        TyXMLSyntaxType t;
        if (Node) {
            // The order of the tests matters: a model with a particle also passes the second test,
            // so it must be asked about first. A complex model without children gives
            // xcWithoutElements, and a type without a complex model gives xcSimple.
            t.Content = HasElementContent(Node) ? TyXMLSyntaxContent::xcElements
                        : ContentModel(Node)    ? TyXMLSyntaxContent::xcWithoutElements
                                                : TyXMLSyntaxContent::xcSimple;
            t.NoContent = HasNoContent(Node);
            t._Grammar = Grammar;
            t._Node = Node;
        }
        return t;
    }
    // These accessors return references into the value, so the value must outlive what the caller
    // binds to them.
    static const Ref<IyDOMNode> &Node(const TyXMLSyntaxElementDeclaration &D) { return D._Node; }
    static const Ref<IyDOMNode> &Node(const TyXMLSyntaxType &T) { return T._Node; }
    static const Ref<IxXMLSyntax> &Grammar(const TyXMLSyntaxElementDeclaration &D) { return D._Grammar; }
    static const Ref<IxXMLSyntax> &Grammar(const TyXMLSyntaxType &T) { return T._Grammar; }
    // Club positions as particles, in the club's order.
    static void Particles(const Ref<IxXMLSyntax> &Grammar, const Ref<IyXMLDOMNodeClubByName> &Positions,
                          std::vector<TyXMLSyntaxParticle> &Particles) {
        Particles.clear();
        for (int32_t i = 0; i < Positions->getCount(); ++i) {
            const Ref<IyDOMNode> node = Positions->getItems(i);
            // A wildcard leaves Element empty, so it tests false; a declaration leaves Wildcard
            // without a value. Readers tell the two kinds of particle apart by this.
            if (node->getNodeName() == u"any")
                Particles.push_back({{},
                                     TyXMLSyntaxWildcard{DeclarationAttribute(node, QStringLiteral("excludeURI")),
                                                         DeclarationAttribute(node, QStringLiteral("includeURI"))}});
            else
                Particles.push_back({Declaration(Grammar, node), std::nullopt});
        }
    }
};
using TyNodes = TyXMLSyntaxDeclarationNodes;

Ref<IyDOMNode> FindChildNodeByName(const Ref<IyDOMNode> &Node, const QString &Name) {
    if (!Node)
        return nullptr;
    for (Ref<IyDOMNode> child = Node->getFirstChild(); child; child = child->getNextSibling())
        if (child->getNodeName() == Name)
            return child;
    return nullptr;
}

bool IsNamespaceAllowed(const QString &ExcludeURI, const QString &IncludeURI, QString NamespaceURI) {
    // The lists write "no namespace" as a word, so the empty URI has to become that word before
    // the search. NamespaceURI is taken by value for this replacement.
    if (NamespaceURI.isEmpty())
        NamespaceURI = QStringLiteral("##local");
    // Spaces around both the list and the name make the search match whole entries. In the list
    // "urn:ab ##local" the name "urn:a" is not found, because " urn:a " does not occur in " urn:ab
    // ##local ".
    const QString needle = u' ' + NamespaceURI + u' ';
    // The exclude list counts only here; with any other include list it is not looked at.
    if (IncludeURI == u"##any")
        return !(u' ' + ExcludeURI + u' ').contains(needle);
    return (u' ' + IncludeURI + u' ').contains(needle);
}

// ---------------------------------------------------------------------------
// Declarations as values

bool TyXMLSyntaxWildcard::Admits(const QString &NamespaceURI) const {
    return IsNamespaceAllowed(ExcludeURI, IncludeURI, NamespaceURI);
}

// Worked out from Name at each call, so it follows a change to the public field.
QString TyXMLSyntaxElementDeclaration::NamespaceURI() const { return GetUniversalNameNamespaceURI(Name); }

bool TyXMLSyntaxElementDeclaration::QName(const Ref<IyXMLPrefixMappings> &Mappings, QString &QName) const {
    return GetQNameOfUniversalName(Mappings, Name, false, QName);
}

QString TyXMLSyntaxElementDeclaration::Annotation() const {
    // A declaration made without a grammar, as GetXMLSyntaxElementDeclarations makes them, has an
    // empty annotation.
    return _Grammar && _Node ? _Grammar->GetElementAnnotation(_Node) : QString();
}

bool TyXMLSyntaxAttributeDeclaration::QName(const Ref<IyXMLPrefixMappings> &Mappings, QString &QName) const {
    // The flag is true here and false for elements: an attribute name without a prefix is in no
    // namespace, so the default namespace cannot stand in for a prefix.
    return GetQNameOfUniversalName(Mappings, Name, true, QName);
}

void GetXMLSyntaxElement(const Ref<IyXMLUAFront> &Front, const Ref<IyFiletype> &Filetype, const Ref<IxXMLNode> &XMLNode,
                         bool InheritFromXSLTParent, Ref<IxXMLSyntax> &XMLSyntax,
                         TyXMLSyntaxElementDeclaration &Declaration, TyXMLSyntaxType &Type, QString &ErrorText) {
    Ref<IyDOMNode> declaration, type;
    // The two node variables select the overload that yields nodes, so this is no recursion. The
    // call must come first, because it also sets the XMLSyntax that both values below keep as
    // their grammar.
    GetXMLSyntaxElement(Front, Filetype, XMLNode, InheritFromXSLTParent, XMLSyntax, declaration, type, ErrorText);
    Declaration = TyNodes::Declaration(XMLSyntax, declaration);
    Type = TyNodes::Type(XMLSyntax, type);
}

void GetXMLSyntaxElementWithoutFront(const Ref<IyFiletype> &Filetype, const Ref<IxXMLNode> &XMLNode,
                                     bool InheritFromXSLTParent, Ref<IxXMLSyntax> &XMLSyntax,
                                     TyXMLSyntaxElementDeclaration &Declaration, TyXMLSyntaxType &Type,
                                     QString &ErrorText) {
    GetXMLSyntaxElement(nullptr, Filetype, XMLNode, InheritFromXSLTParent, XMLSyntax, Declaration, Type, ErrorText);
}

TyXMLSyntaxType GetXMLSyntaxElementType(const TyXMLSyntaxElementDeclaration &Declaration) {
    // An empty declaration has no grammar to ask and gives an empty type; the lookup and its
    // exception are reached only with a grammar.
    const Ref<IxXMLSyntax> &grammar = TyNodes::Grammar(Declaration);
    if (!grammar)
        return {};
    return TyNodes::Type(grammar, grammar->FindElementType(TyNodes::Node(Declaration)));
}

Ref<IyElement> GetXMLSyntaxElementItem(const TyXMLSyntaxElementDeclaration &Declaration,
                                       const Ref<IyXMLPrefixMappings> &Mappings) {
    if (!Declaration)
        return nullptr;
    // The cast gives null when the node's item is of a kind other than an element.
    return CreateXMLSyntaxItem(TyNodes::Node(Declaration), Mappings, TyNodes::Grammar(Declaration)).as<IyElement>();
}

Ref<IyType> GetXMLSyntaxTypeItem(const TyXMLSyntaxType &Type, const Ref<IyXMLPrefixMappings> &Mappings) {
    if (!Type)
        return nullptr;
    return CreateXMLSyntaxType(TyNodes::Node(Type), Mappings, TyNodes::Grammar(Type));
}

Ref<IyXMLSyntaxItem> GetXMLSyntaxGlobalElementsItem(const Ref<IxXMLSyntax> &Grammar,
                                                    const Ref<IyXMLPrefixMappings> &Mappings) {
    // Grammar is used without a test, so the caller must pass one.
    return CreateXMLSyntaxItem(Grammar->getGlobalElements(), Mappings, Grammar);
}

// ---------------------------------------------------------------------------
// Element content

bool GetXMLSyntaxPossibleElements(const TyXMLSyntaxType &Type, std::vector<TyXMLSyntaxParticle> &Particles) {
    Particles.clear();
    // False means that there is no complex model at all. A model that is there but offers nothing
    // gives true with an empty list.
    const Ref<IyDOMNode> model = ContentModel(TyNodes::Node(Type));
    if (!model)
        return false;
    const Ref<IyXMLDOMNodeClubByName> positions = New<CyXMLDOMNodeClubByName>();
    if (const Ref<IyXMLModel> m = CreateXMLModel(model))
        m->FirstPos(positions);
    TyNodes::Particles(TyNodes::Grammar(Type), positions, Particles);
    return true;
}

bool GetXMLSyntaxPossibleElements(const TyXMLSyntaxType &Type, const QString &SiblingNamespaceURI,
                                  const QString &SiblingName, std::vector<TyXMLSyntaxParticle> &Particles) {
    Particles.clear();
    const Ref<IyDOMNode> model = ContentModel(TyNodes::Node(Type));
    if (!model)
        return false;
    std::vector<Ref<IyDOMNode>> matches;
    // The name may stand at several places in the model, and nothing here says which of them the
    // sibling fills, so every match is collected.
    CollectMatchingDeclarations(model, SiblingNamespaceURI, SiblingName, matches);
    const Ref<IyXMLDOMNodeClubByName> positions = New<CyXMLDOMNodeClubByName>();
    // Each match is asked for its followers through the model of its parent node, and all answers
    // go into one club. In a sequence a, b, a, c the sibling a matches twice, so both b and c are
    // offered. Without a match the list is empty and the result still true.
    for (const Ref<IyDOMNode> &match : matches)
        if (const Ref<IyXMLModel> m = CreateXMLModel(match->getParentNode()))
            m->FollowPos(CreateXMLModel(match), positions);
    TyNodes::Particles(TyNodes::Grammar(Type), positions, Particles);
    return true;
}

bool GetXMLSyntaxFlatElements(const TyXMLSyntaxType &Type, std::vector<TyXMLSyntaxParticle> &Particles) {
    Particles.clear();
    // The list is a direct child of the type node, apart from the model, so this answer does not
    // depend on a content model.
    const Ref<IyDOMNode> flat = FindChildNodeByName(TyNodes::Node(Type), QStringLiteral("FLAT"));
    if (!flat)
        return false;
    // The children take the detour through a club because Particles converts clubs only; no model
    // is built, as order plays no part.
    const Ref<IyXMLDOMNodeClubByName> positions = New<CyXMLDOMNodeClubByName>();
    for (Ref<IyDOMNode> child = flat->getFirstChild(); child; child = child->getNextSibling())
        positions->Add(child);
    TyNodes::Particles(TyNodes::Grammar(Type), positions, Particles);
    return true;
}

// ---------------------------------------------------------------------------
// Global declarations

std::vector<TyXMLSyntaxElementDeclaration> GetXMLSyntaxGlobalElements(const Ref<IxXMLSyntax> &Grammar, bool XSLT) {
    std::vector<TyXMLSyntaxElementDeclaration> elements;
    // A grammar may lack the section asked for; the result is then an empty list.
    const Ref<IyDOMNode> section = XSLT ? Grammar->getGlobalXSLT() : Grammar->getGlobalElements();
    if (!section)
        return elements;
    const QString ns = Grammar->getNamespace();
    // Nodes that are not elements are skipped before their name is read, and a declaration whose
    // name lies in another namespace is left out.
    for (Ref<IyDOMNode> child = section->getFirstChild(); child; child = child->getNextSibling())
        if (child->getNodeType() == TyDOMNodeType::ntElement && GetNameAttributeNamespaceURI(child) == ns)
            elements.push_back(TyNodes::Declaration(Grammar, child));
    return elements;
}

TyXMLSyntaxElementDeclaration FindXMLSyntaxElementDeclaration(const Ref<IxXMLSyntax> &Grammar, const QString &UName) {
    const Ref<IyDOMNode> elements = Grammar->getGlobalElements();
    // The search starts at the document that owns the global section, which is how it reaches
    // local declarations. A grammar without that section therefore finds nothing, not even a local
    // one.
    const Ref<IyDOMNode> document = elements ? elements->getOwnerDocument() : nullptr;
    if (!document)
        return {};
    return TyNodes::Declaration(Grammar, FindXMLSyntaxDescendant(document, [&UName](const Ref<IyDOMNode> &Node) {
                                    return Node->getNodeName() == u"element" && DeclarationName(Node) == UName;
                                }));
}

TyXMLSyntaxElementDeclaration FindXMLSyntaxGlobalElement(const Ref<IxXMLSyntax> &Grammar, const QString &UName) {
    const Ref<IyDOMNode> elements = Grammar->getGlobalElements();
    // Looks at direct children only, so unlike FindXMLSyntaxElementDeclaration it never returns a
    // local declaration of the same name.
    for (Ref<IyDOMNode> node = elements ? elements->getFirstChild() : nullptr; node; node = node->getNextSibling())
        if (node->getNodeType() == TyDOMNodeType::ntElement && node->getNodeName() == u"element" &&
            DeclarationName(node) == UName)
            return TyNodes::Declaration(Grammar, node);
    return {};
}

std::vector<TyXMLSyntaxEntity> GetXMLSyntaxEntities(const Ref<IxXMLSyntax> &Grammar,
                                                    const std::function<bool(const QString &)> &Wanted) {
    std::vector<TyXMLSyntaxEntity> entities;
    const Ref<IyDOMNode> section = Grammar->getGlobalEntities();
    if (!section)
        return entities;
    for (Ref<IyDOMNode> e = section->getFirstChild(); e; e = e->getNextSibling()) {
        // Text and comment nodes have no attributes and so get an empty name, which drops them
        // below without a test of the node type.
        const QString name = DeclarationAttribute(e, QStringLiteral("name"));
        // Wanted is tested before it is called, since calling an empty std::function throws. The
        // value is read only for names that pass.
        if (!name.isEmpty() && (!Wanted || Wanted(name)))
            entities.push_back({name, DeclarationAttribute(e, QStringLiteral("value"))});
    }
    return entities;
}

// ---------------------------------------------------------------------------
// Attributes

namespace {

// The attribute declarations under a type's attribute list, made anew.
void MakeAttributes(const Ref<IxXMLSyntax> &Grammar, const Ref<IyDOMNode> &List,
                    const Ref<IyXMLPrefixMappings> &Mappings,
                    std::vector<TyXMLSyntaxAttributeDeclaration> &Attributes) {
    for (Ref<IyDOMNode> d = List->getFirstChild(); d; d = d->getNextSibling()) {
        if (d->getNodeType() != TyDOMNodeType::ntElement)
            continue;
        TyXMLSyntaxAttributeDeclaration a;
        a.Name = DeclarationName(d);
        a.Use = AttributeUse(DeclarationAttribute(d, QStringLiteral("use")));
        const Ref<IyDOMNamedNodeMap> attributes = d->getAttributes();
        // Read from the map and not through DeclarationAttribute, so that an empty default stays
        // distinct from no default.
        if (const Ref<IyDOMNode> fallback = attributes ? attributes->getNamedItem(QStringLiteral("default")) : nullptr)
            a.Default = fallback->getText();
        const Ref<IyDOMNode> attributeType = GetAttributeType(Grammar, d);
        // attributeType may be null; GetEnumeratedValues then returns an empty dictionary and
        // never null, so the loop needs no test.
        const Ref<IyFastStringDictionary> values = GetEnumeratedValues(attributeType, Mappings, Grammar);
        for (int32_t i = 0; i < values->getCount(); ++i)
            a.Values << values->getValues(i);
        a.Annotation = Grammar->GetAttributeAnnotation(d, attributeType);
        Attributes.push_back(std::move(a));
    }
}

// The attribute lists asked for last, by their node and the prefixes the
// values were made with: each keystroke in a start tag asks again for the
// list it asked for before, and its values build every attribute's type.
// An entry holds its node, so no other node can come to its address while
// it is kept. Never destroyed: the nodes must not go after the XML library.
class TyAttributeListCache {
public:
    static TyAttributeListCache &Get() {
        // The first calls may come from several threads at once; a static local is still
        // initialised just once.
        static auto *cache = new TyAttributeListCache;
        return *cache;
    }
    void Find(const Ref<IxXMLSyntax> &Grammar, const Ref<IyDOMNode> &List, const Ref<IyXMLPrefixMappings> &Mappings,
              std::vector<TyXMLSyntaxAttributeDeclaration> &Attributes) {
        // The key has one line for each mapping, such as xs=urn:a, in the order of Mappings. The
        // same mappings in another order make a different key, which costs a rebuild but never
        // gives wrong prefixes. Null Mappings and empty ones share the empty key.
        QString prefixes;
        for (int32_t i = 0; Mappings && i < Mappings->getCount(); ++i)
            prefixes += Mappings->getPrefixes(i) + u'=' + Mappings->getNamespaceURIs(i) + u'\n';
        // Held while the list is built too, so a second thread asking for the same list waits and
        // then finds it. The mutex is not recursive: nothing that MakeAttributes calls may come
        // back to Find.
        const std::lock_guard<std::mutex> hold(_Lock);
        for (const TyEntry &e : _Entries)
            if (e.List.get() == List.get() && e.Prefixes == prefixes) {
                // The caller gets a copy and may change it without touching the entry.
                Attributes = e.Attributes;
                return;
            }
        // If this throws, no entry is stored and the next call builds the list again.
        MakeAttributes(Grammar, List, Mappings, Attributes);
        // Room is made before the insertion, so there are never more than 32 entries. New ones go
        // to the front and a hit moves nothing, so the entry dropped is the one stored longest
        // ago.
        if (_Entries.size() >= 32)
            _Entries.pop_back();
        _Entries.push_front({List, prefixes, Attributes});
    }

private:
    struct TyEntry {
        Ref<IyDOMNode> List;
        QString Prefixes;
        std::vector<TyXMLSyntaxAttributeDeclaration> Attributes;
    };
    std::mutex _Lock;
    std::deque<TyEntry> _Entries;
};

} // namespace

bool GetXMLSyntaxAttributes(const TyXMLSyntaxType &Type, const Ref<IyXMLPrefixMappings> &Mappings,
                            std::vector<TyXMLSyntaxAttributeDeclaration> &Attributes) {
    // MakeAttributes appends, so the list must be empty before the cache fills it.
    Attributes.clear();
    const Ref<IyDOMNode> &type = TyNodes::Node(Type);
    const Ref<IyDOMNode> list = type ? type->selectSingleNode(QStringLiteral("attributes")) : nullptr;
    // Only a missing list node gives false; a list node without declarations gives true and no
    // attributes.
    if (!list)
        return false;
    TyAttributeListCache::Get().Find(TyNodes::Grammar(Type), list, Mappings, Attributes);
    return true;
}

Ref<IyDOMNode> GetAttributeType(const Ref<IxXMLSyntax> &Grammar, const Ref<IyDOMNode> &Declaration) {
    // The first child element is taken as the inline type and wins over a type named by attribute.
    for (Ref<IyDOMNode> child = Declaration->getFirstChild(); child; child = child->getNextSibling())
        if (child->getNodeType() == TyDOMNodeType::ntElement)
            return child;
    const QString name = DeclarationAttribute(Declaration, QStringLiteral("type"));
    // An empty name must stop here: in the loop below it would equal the missing name of an
    // unnamed simple type and return that type.
    const Ref<IyDOMNode> types = name.isEmpty() ? nullptr : Grammar->getGlobalTypes();
    if (!types)
        return nullptr;
    for (Ref<IyDOMNode> child = types->getFirstChild(); child; child = child->getNextSibling())
        if (child->getNodeName() == u"simpleType" && DeclarationAttribute(child, QStringLiteral("name")) == name)
            return child;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Values

Ref<IyFastStringDictionary> GetEnumeratedValues(const Ref<IyDOMNode> &TypeNode,
                                                const Ref<IyXMLPrefixMappings> &PrefixMappings,
                                                const Ref<IxXMLSyntax> &Grammar) {
    if (TypeNode) {
        try {
            // Reading the values stands inside the try as well, so a failure there also ends in
            // the empty dictionary below.
            return GetXMLSyntaxEnumerationValues(CreateXMLSyntaxType(TypeNode, PrefixMappings, Grammar));
        } catch (...) {
            // A type the grammar cannot build has no values to offer.
        }
    }
    return New<CyFastStringDictionary>();
}

Ref<IyFastStringDictionary> GetXMLSyntaxEnumerationValues(const Ref<IyType> &TypeItem) {
    const Ref<IyFastStringDictionary> values = New<CyFastStringDictionary>();
    // The dictionary sorts and drops duplicates as values go in: the enumerations b, a, b come out
    // as a, b.
    if (const Ref<IySimpleTypeEnumerated> enumerated = TypeItem.as<IySimpleTypeEnumerated>())
        for (int32_t i = 0; i < enumerated->getCount(); ++i)
            values->Insert(enumerated->getEnumerations(i));
    return values;
}

void GetSimpleContentValues(const Ref<IyType> &TypeItem, Ref<IyFastStringDictionary> &Values) {
    Ref<IyType> type = TypeItem;
    // Unwraps one level: a complex type with simple content is replaced by the simple type inside.
    // One with another kind of model stays as it is and yields an empty set.
    if (const Ref<IyComplexType> complex = type.as<IyComplexType>())
        if (const Ref<IyModelSimple> simple = complex->getModel().as<IyModelSimple>())
            type = simple->getSimpleType();
    Values = GetXMLSyntaxEnumerationValues(type);
}

// ---------------------------------------------------------------------------
// The element tags list

std::vector<TyXMLSyntaxElementDeclaration> GetXMLSyntaxElementDeclarations(const Ref<IyDOMNode> &Syntax) {
    std::vector<TyXMLSyntaxElementDeclaration> declarations;
    // The path names two levels, so declarations nested inside types are not listed.
    const Ref<IyDOMNodeList> elements = Syntax->selectNodes(QStringLiteral("elements/element"));
    // No grammar is at hand, so these declarations carry their node alone. They test true and can
    // be asked for their mandatory attributes, but GetXMLSyntaxElementType gives an empty type for
    // them.
    for (int32_t i = 0; i < elements->getLength(); ++i)
        declarations.push_back(TyNodes::Declaration(nullptr, elements->getItem(i)));
    return declarations;
}

QStringList GetXMLSyntaxMandatoryAttributeNames(const TyXMLSyntaxElementDeclaration &ElementDeclaration) {
    QStringList names;
    const Ref<IyDOMNode> &declaration = TyNodes::Node(ElementDeclaration);
    if (!declaration)
        return names;
    // The path enters only a complex type written inside the declaration. One that names a global
    // type instead has no such child and gives an empty list.
    const Ref<IyDOMNodeList> mandatory = declaration->selectNodes(
        QStringLiteral("complexType/attributes/attribute[@use=\"mandatory\"]"));
    for (int32_t i = 0; i < mandatory->getLength(); ++i)
        names << GetXMLSyntaxAttribute(mandatory->getItem(i), QStringLiteral("name"));
    return names;
}
