/*
 * Loads one grammar file or blob into a DOM and answers questions about it: which declaration fits
 * a node of an edited document, what type an element has, which names may stand at the root. The
 * constructors hand a stream opener to Load, and later calls read the tree through Root and
 * Section, so a failed load shows up as an invalid grammar or as an exception from Root. Sections
 * and name sets are found on first use and kept in members, which holds only while the tree stays
 * unchanged. Test getIsValid before relying on a section, since its getter returns null when it is
 * missing.
 */
#include "XMLSyntax/XMLSyntax_xT.h"

#include "Collections/Assert_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "IO/FileSystem_y.h"
#include "IO/URLSyntax_y.h"
#include "XML/MSXMLCreator_y.h"
#include "XML/XMLFootprintRootSchema_y.h"
#include "XML/XMLUniversalName_y.h"
#include "XMLSyntax/XMLModel_y.h"
#include "XMLSyntax/XMLSyntaxFormat_y.h"

#include <QSet>

#include <filesystem>
#include <optional>

namespace {

const ResourceString SCannotFindElement("XMLSyntax_xT", "Cannot find element \"%s\".");
const ResourceString SElementTypeNotFound("XMLSyntax_xT",
                                          "Element \"%s\" is of type \"%s\", which cannot be found in namespace {%s}.");
const ResourceString SNoGrammar("XMLSyntax_xT", "The grammar file holds no grammar.");
const ResourceString SElementHasNoType("XMLSyntax_xT", "Element \"%s\" has no type in namespace {%s}.");

// A static inside the function is built on the first call, so installing a hook does not depend on
// the order in which files construct their statics.
std::function<QString()> &VersionHook() {
    static std::function<QString()> hook;
    return hook;
}

// Answers false for a null node, so callers can pass a lookup result without testing it first.
bool IsNamedXMLSyntax(const Ref<IyDOMNode> &Node, const QString &Name) { return Node && Node->getNodeName() == Name; }

// The element and elementRef nodes named Name in a content model, without
// entering local declarations.
void CollectPositions(const Ref<IyDOMNode> &Node, const QString &Name, TyArrayOfIXMLDOMNode &Elements,
                      TyArrayOfIXMLDOMNode &ElementRefs) {
    // Positions come out in document order. For the name a, a sequence holding a and a choice of b
    // and a gives two entries, one from this level and one from the recursion.
    for (Ref<IyDOMNode> c = Node->getFirstChild(); c; c = c->getNextSibling()) {
        if (c->getNodeType() != TyDOMNodeType::ntElement)
            continue;
        const QString kind = c->getNodeName();
        if (kind == u"element" || kind == u"elementRef") {
            if (GetXMLSyntaxAttribute(c, QStringLiteral("name")) == Name)
                (kind == u"element" ? Elements : ElementRefs).push_back(c);
        } else {
            // Any other element counts as a grouping level and is searched.
            CollectPositions(c, Name, Elements, ElementRefs);
        }
    }
}

// Compares nodes, not names: two local declarations with one name both stay, while repeated
// references to one global element add it once.
void AddOnce(TyArrayOfIXMLDOMNode &Result, const Ref<IyDOMNode> &Node) {
    if (std::find(Result.begin(), Result.end(), Node) == Result.end())
        Result.push_back(Node);
}

std::optional<std::filesystem::file_time_type> LastWriteTime(const QString &URL) {
    if (URL.isEmpty() || !CyURLSyntax::IsLocalOrNetworkURL(URL))
        return std::nullopt;
    try {
        std::error_code error;
        // This overload reports a missing file through error instead of throwing; the catch below
        // covers the path conversion.
        auto time = std::filesystem::last_write_time(CyURLSyntax::ToPathSyntax(URL).toStdString(), error);
        if (error)
            return std::nullopt;
        return time;
    } catch (const std::exception &) {
        // A URL without a local path has no time.
        return std::nullopt;
    }
}

} // namespace

TxXMLSyntax::TxXMLSyntax(const QString &SynFileLocalURL) : _SynFileLocalURL(SynFileLocalURL) {
    // An empty URL leaves the object without a document, so getIsValid answers false and lookups
    // that need the root raise.
    if (SynFileLocalURL.isEmpty())
        return;
    yAssert(SynFileLocalURL.startsWith(FootprintFolders().UserURLSyntax), "Source/XMLSyntax/XMLSyntax_xT", __LINE__);
    // Load runs the opener before it returns, so capturing by reference is enough.
    Load([&] { return FileSystems()->OpenInputStream(New<CyURL>(SynFileLocalURL)); }, SynFileLocalURL);
}

// A grammar from a blob has no file URL, so getIsUpToDate has no time of its own to compare with.
TxXMLSyntax::TxXMLSyntax(const Ref<IyBlob> &Blob) {
    Load([&] { return Blob->CreateInputStream(); }, QString());
}

void TxXMLSyntax::Load(const std::function<Ref<IyInputStream>()> &OpenStream, const QString &BaseURL) {
    CyXMLSyntaxCritical__OBSOLETE__::Enter();
    TyScopeGuard leave([] { CyXMLSyntaxCritical__OBSOLETE__::Leave(); });
    try {
        // Opening happens inside the try, so a stream that cannot be opened ends the same way as a
        // parse that throws. The member is set only once the document's Load has returned.
        Ref<IyInputStream> stream = OpenStream();
        Ref<IyDOMDocument> document = MSXMLCreator()->CreateXMLDOMDocument(false, false, false, false, true);
        document->Load(stream, BaseURL);
        _XMLDOMDocument = document;
    } catch (const std::exception &) {
        // An unreadable grammar is no grammar: the manager tests IsValid.
        _XMLDOMDocument = nullptr;
    }
}

// Raises when there is no document or no document element. Code that must not raise, such as
// getIsValid, tests both before it touches a section.
Ref<IyDOMElement> TxXMLSyntax::Root() {
    Ref<IyDOMElement> root = _XMLDOMDocument ? _XMLDOMDocument->getDocumentElement() : nullptr;
    if (!root)
        throw EOleException(cE_FAIL, SNoGrammar);
    return root;
}

QString TxXMLSyntax::RootAttribute(const QString &Name) { return Root()->getAttribute(Name); }

QString TxXMLSyntax::getVersion() { return RootAttribute(QStringLiteral("version")); }
QString TxXMLSyntax::getNamespace() { return RootAttribute(QStringLiteral("namespace")); }
QString TxXMLSyntax::getSchemaURL() { return RootAttribute(QStringLiteral("schemaURL")); }
QString TxXMLSyntax::getSystemID() { return RootAttribute(QStringLiteral("systemID")); }

// The namespace urn:a gives {urn:a}. An empty one gives an empty string, not {}, and
// NamesInTargetNamespace relies on that to recognise a grammar without a namespace.
QString TxXMLSyntax::getNamespaceWithBrackets() {
    const QString ns = getNamespace();
    return ns.isEmpty() ? QString() : u'{' + ns + u'}';
}

// Cache is the member that belongs to Name, passed by reference so that the child found is stored
// there. A missing section is not remembered: null comes back and the next call searches again.
Ref<IyDOMNode> TxXMLSyntax::Section(Ref<IyDOMNode> &Cache, const QString &Name) {
    if (!Cache) {
        for (Ref<IyDOMNode> c = Root()->getFirstChild(); c; c = c->getNextSibling())
            if (IsNamedXMLSyntax(c, Name)) {
                Cache = c;
                break;
            }
    }
    return Cache;
}

Ref<IyDOMNode> TxXMLSyntax::getGlobalAttributes() { return Section(_Attributes, QStringLiteral("attributes")); }
Ref<IyDOMNode> TxXMLSyntax::getGlobalElements() { return Section(_Elements, QStringLiteral("elements")); }
Ref<IyDOMNode> TxXMLSyntax::getGlobalEntities() { return Section(_Entities, QStringLiteral("entities")); }
Ref<IyDOMNode> TxXMLSyntax::getGlobalNamespaces() { return Section(_Namespaces, QStringLiteral("namespaces")); }
Ref<IyDOMNode> TxXMLSyntax::getGlobalNamespacePrefixes() {
    return Section(_NamespacePrefixes, QStringLiteral("namespacePrefixes"));
}
Ref<IyDOMNode> TxXMLSyntax::getGlobalSchemas() { return Section(_Schemas, QStringLiteral("schemas")); }
Ref<IyDOMNode> TxXMLSyntax::getGlobalTypes() { return Section(_Types, QStringLiteral("types")); }
Ref<IyDOMNode> TxXMLSyntax::getGlobalXSLT() { return Section(_XSLT, QStringLiteral("xslt")); }

// The first test keeps the getters from raising in Root. All eight sections must exist, though
// they may be empty; the version is not compared here.
bool TxXMLSyntax::getIsValid() {
    if (!_XMLDOMDocument || !_XMLDOMDocument->getDocumentElement())
        return false;
    return getGlobalAttributes() && getGlobalElements() && getGlobalEntities() && getGlobalNamespaces() &&
           getGlobalNamespacePrefixes() && getGlobalSchemas() && getGlobalTypes() && getGlobalXSLT();
}

Ref<IyDOMNode> TxXMLSyntax::GlobalElement(const QString &Name) {
    return FindXMLSyntaxChild(getGlobalElements(), QStringLiteral("element"), QStringLiteral("name"), Name);
}

QString TxXMLSyntax::GetQNameOrUniversalName(const Ref<IyXMLPrefixMappings> &PrefixMappings,
                                             const Ref<IxXMLNode> &XMLNode) {
    // A grammar with a system ID is searched by qualified name, one without by universal name. For
    // x:p with x bound to urn:a that means x:p in the first case and {urn:a}p in the second.
    if (!getSystemID().isEmpty())
        return XMLNode->getNameQ();
    return GetUniversalNameOfXMLNode(PrefixMappings, XMLNode);
}

// Without a parent type only global elements count; with a complexType its content model decides;
// with any other parent type nothing is collected and the lookup raises. A returned list has at
// least one node and no null.
TyArrayOfIXMLDOMNode TxXMLSyntax::FindElements(const Ref<IyXMLPrefixMappings> &PrefixMappings,
                                               const Ref<IyDOMNode> &ParentElementType, const Ref<IxXMLNode> &XMLNode,
                                               const Ref<IxXMLNode> &PrevSibling, bool UsePrevSibling) {
    const QString name = GetQNameOrUniversalName(PrefixMappings, XMLNode);
    TyArrayOfIXMLDOMNode result;
    if (!ParentElementType) {
        result.push_back(GlobalElement(name));
    } else if (IsNamedXMLSyntax(ParentElementType, QStringLiteral("complexType"))) {
        // The content model is the second child of a complexType, after the attributes, hence
        // index 1.
        Ref<IyDOMNode> model = ParentElementType->getChildNodes()->getItem(1);
        TyArrayOfIXMLDOMNode elements, elementRefs;
        if (model)
            CollectPositions(model, name, elements, elementRefs);
        // A single position needs no look at the siblings, so PrevSibling is ignored here even
        // when UsePrevSibling is set.
        if (elements.size() == 1 && elementRefs.empty()) {
            result = elements;
        } else if (elements.empty() && elementRefs.size() == 1) {
            result.push_back(GlobalElement(name));
        } else if (!elements.empty() || !elementRefs.empty()) {
            // Several positions share the name. Two local declarations and two references to one
            // global element make three candidates.
            result = elements;
            for (const Ref<IyDOMNode> &ref : elementRefs)
                AddOnce(result, GlobalElement(GetXMLSyntaxAttribute(ref, QStringLiteral("name"))));
            if (UsePrevSibling) {
                // Narrow the candidates to the positions the content model
                // allows at this place.
                Ref<IyXMLDOMNodeClubByName> allowed = New<CyXMLDOMNodeClubByName>();
                // The positions gathered below can have other names, so only those named like the
                // node are kept.
                auto addNamed = [&](const Ref<IyXMLDOMNodeClubByName> &Positions) {
                    for (int32_t i = 0; i < Positions->getCount(); ++i)
                        if (GetXMLSyntaxAttribute(Positions->getItems(i), QStringLiteral("name")) == name)
                            allowed->Add(Positions->getItems(i));
                };
                // The previous sibling may itself match several positions, local or referenced, so
                // the followers of each are united.
                if (PrevSibling) {
                    TyArrayOfIXMLDOMNode prevElements, prevElementRefs;
                    CollectPositions(model, GetQNameOrUniversalName(PrefixMappings, PrevSibling), prevElements,
                                     prevElementRefs);
                    for (const TyArrayOfIXMLDOMNode *list : {&prevElements, &prevElementRefs}) {
                        Ref<IyXMLDOMNodeClubByName> follow = New<CyXMLDOMNodeClubByName>();
                        for (const Ref<IyDOMNode> &x : *list) {
                            // The model of the parent is asked, since what may come after x
                            // depends on the group that holds it.
                            CreateXMLModel(x->getParentNode())->FollowPos(CreateXMLModel(x), follow);
                            addNamed(follow);
                        }
                    }
                } else {
                    // With no previous sibling the node comes first, so only positions the model
                    // can start with qualify.
                    Ref<IyXMLDOMNodeClubByName> first = New<CyXMLDOMNodeClubByName>();
                    CreateXMLModel(model)->FirstPos(first);
                    addNamed(first);
                }
                // The wider candidate list is dropped, not kept as a fallback: if no allowed
                // position is left, the lookup raises.
                result.clear();
                for (int32_t i = 0; i < allowed->getCount(); ++i) {
                    Ref<IyDOMNode> position = allowed->getItems(i);
                    if (IsNamedXMLSyntax(position, QStringLiteral("element")))
                        AddOnce(result, position);
                    else if (IsNamedXMLSyntax(position, QStringLiteral("elementRef")))
                        AddOnce(result, GlobalElement(GetXMLSyntaxAttribute(position, QStringLiteral("name"))));
                }
            }
        }
    }
    // A null entry stands for a name without a global element. One such entry fails the whole
    // lookup, even beside good ones.
    if (result.empty() || std::find(result.begin(), result.end(), nullptr) != result.end())
        throw TxXMLSyntaxException(yString::Format(SCannotFindElement, {name}));
    return result;
}

Ref<IyDOMNode> TxXMLSyntax::FindElementWithoutContext(const Ref<IyXMLPrefixMappings> &PrefixMappings,
                                                      const Ref<IxXMLNode> &XMLNode) {
    const QString name = GetQNameOrUniversalName(PrefixMappings, XMLNode);
    // Searches the whole tree, so local declarations count as well as global ones. If several
    // share the name just one is returned; FindElements is the lookup that uses context.
    Ref<IyDOMNode> found = FindXMLSyntaxDescendant(Root(), [&](const Ref<IyDOMNode> &N) {
        return IsNamedXMLSyntax(N, QStringLiteral("element")) &&
               GetXMLSyntaxAttribute(N, QStringLiteral("name")) == name;
    });
    if (!found)
        throw TxXMLSyntaxException(yString::Format(SCannotFindElement, {name}));
    return found;
}

// Unlike FindElements, returns null instead of raising when the grammar has no such element.
Ref<IyDOMNode> TxXMLSyntax::FindXSLTTemplateElement() {
    return GlobalElement(QStringLiteral("{http://www.w3.org/1999/XSL/Transform}template"));
}

Ref<IyDOMNode> TxXMLSyntax::FindElementType(const Ref<IyDOMNode> &Element) {
    Ref<IyDOMElement> element = Element.as<IyDOMElement>();
    // A type attribute takes precedence over an inline type, and a name that is not found raises
    // instead of falling back to the children. If both kinds use the name, complexType wins.
    if (element && element->hasAttribute(QStringLiteral("type"))) {
        const QString type = element->getAttribute(QStringLiteral("type"));
        Ref<IyDOMNode> types = getGlobalTypes();
        for (const QString &kind : {QStringLiteral("complexType"), QStringLiteral("simpleType")})
            if (Ref<IyDOMNode> found = FindXMLSyntaxChild(types, kind, QStringLiteral("name"), type))
                return found;
        throw TxXMLSyntaxException(yString::Format(
            SElementTypeNotFound, {GetXMLSyntaxAttribute(Element, QStringLiteral("name")), type, getNamespace()}));
    }
    // The kind is the outer loop, so an inline complexType is returned even if a simpleType stands
    // before it.
    for (const QString &kind : {QStringLiteral("complexType"), QStringLiteral("simpleType")})
        for (Ref<IyDOMNode> c = Element->getFirstChild(); c; c = c->getNextSibling())
            if (IsNamedXMLSyntax(c, kind))
                return c;
    throw TxXMLSyntaxException(yString::Format(SElementHasNoType, {Element->getXML(), getNamespace()}));
}

QString TxXMLSyntax::GetAttributeAnnotation(const Ref<IyDOMNode> &XMLAttribute, const Ref<IyDOMNode> &) {
    return GetXMLSyntaxAttribute(XMLAttribute, QStringLiteral("annotation"));
}

QString TxXMLSyntax::GetElementAnnotation(const Ref<IyDOMNode> &XMLElement) {
    try {
        // For a reference the annotation is read from the global element it names, not from the
        // reference itself.
        if (IsNamedXMLSyntax(XMLElement, QStringLiteral("elementRef")))
            return GetXMLSyntaxAttribute(GlobalElement(GetXMLSyntaxAttribute(XMLElement, QStringLiteral("name"))),
                                         QStringLiteral("annotation"));
        return GetXMLSyntaxAttribute(XMLElement, QStringLiteral("annotation"));
    } catch (const std::exception &) {
        // An annotation is a hint; a grammar without one answers empty.
        return QString();
    }
}

QString TxXMLSyntax::GetSimpleTypeAnnotation(const Ref<IyDOMNode> &XMLSimpleType) {
    return GetXMLSyntaxAttribute(XMLSimpleType, QStringLiteral("annotation"));
}

Ref<IyFastStringDictionary> TxXMLSyntax::NamesInTargetNamespace(Ref<IyFastStringDictionary> &Cache,
                                                                const Ref<IyDOMNode> &Section, bool UnreferencedOnly) {
    if (Cache)
        return Cache;
    // Stored before the section is looked at, so an invalid grammar gets an empty set that later
    // calls return at once.
    Cache = New<CyFastStringDictionary>();
    if (!Section)
        return Cache;
    QSet<QString> referenced;
    if (UnreferencedOnly)
        for (const Ref<IyDOMNode> &ref : SelectXMLSyntaxDescendants(Root(), QStringLiteral("elementRef"))) {
            // An element that only contains itself (a section of sections)
            // is still one no other element contains.
            const QString name = GetXMLSyntaxAttribute(ref, QStringLiteral("name"));
            Ref<IyDOMNode> owner = ref->getParentNode();
            // Climbs to the nearest enclosing element, so a reference inside a local element
            // belongs to that one and not to the global element around it.
            while (owner && !(owner->getNodeType() == TyDOMNodeType::ntElement && owner->getBaseName() == u"element"))
                owner = owner->getParentNode();
            // A reference with no enclosing element, as in a global type, counts too. If a refers
            // to b and b to a, both are left out; if a is referred to only from itself, it is
            // kept.
            if (!owner || GetXMLSyntaxAttribute(owner, QStringLiteral("name")) != name)
                referenced.insert(name);
        }
    const QString brackets = getNamespaceWithBrackets();
    for (Ref<IyDOMNode> c = Section->getFirstChild(); c; c = c->getNextSibling()) {
        const QString name = GetXMLSyntaxAttribute(c, QStringLiteral("name"));
        if (UnreferencedOnly && referenced.contains(name))
            continue;
        // Without a target namespace only plain names are taken; those starting with a brace
        // belong to some namespace.
        if (brackets.isEmpty()) {
            if (!name.startsWith(u'{'))
                Cache->Insert(name);
        } else if (name.startsWith(brackets)) {
            // With the namespace urn:a, {urn:a}book is stored as book, while {urn:b}book has
            // already failed the test above.
            Cache->Insert(QString(name).remove(brackets));
        }
    }
    return Cache;
}

Ref<IyFastStringDictionary> TxXMLSyntax::getAllowedRootElements() {
    // Passing null for an invalid grammar gives an empty set instead of the exception a section
    // getter could raise from Root.
    return NamesInTargetNamespace(_AllowedRootElements, getIsValid() ? getGlobalElements() : nullptr, false);
}

Ref<IyFastStringDictionary> TxXMLSyntax::getGlobalElementsInTargetNamespace() {
    return NamesInTargetNamespace(_GlobalElementsInTargetNamespace, getIsValid() ? getGlobalElements() : nullptr,
                                  false);
}

Ref<IyFastStringDictionary> TxXMLSyntax::getPreferredRootElements() {
    return NamesInTargetNamespace(_PreferredRootElements, getIsValid() ? getGlobalElements() : nullptr, true);
}

Ref<IyFastStringDictionary> TxXMLSyntax::getGlobalAttributesInTargetNamespace() {
    return NamesInTargetNamespace(_GlobalAttributesInTargetNamespace, getIsValid() ? getGlobalAttributes() : nullptr,
                                  false);
}

bool TxXMLSyntax::getIsUpToDate() {
    if (!getIsValid())
        return false;
    const auto synTime = LastWriteTime(_SynFileLocalURL);
    for (Ref<IyDOMNode> c = getGlobalSchemas()->getFirstChild(); c; c = c->getNextSibling()) {
        const QString url = GetXMLSyntaxAttribute(c, QStringLiteral("url"));
        if (CyURLSyntax::IsURN(url))
            continue;
        const auto schemaTime = LastWriteTime(url);
        // Only a strictly newer source makes the grammar stale. With a grammar written at 10:00, a
        // schema from 10:00 passes and one from 10:01 does not.
        if (schemaTime && synTime && *schemaTime > *synTime)
            return false;
        // A remote URL has no time here and is taken as unchanged; only a local or network one
        // without a time fails.
        if (!schemaTime && CyURLSyntax::IsLocalOrNetworkURL(url))
            return false; // the file is gone
    }
    return true;
}

QString GetXMLSyntaxVersion() { return VersionHook() ? VersionHook()() : QStringLiteral("0.0"); }

// Replaces any earlier hook; an empty function brings back the default answer.
void SetXMLSyntaxVersionHook(std::function<QString()> Hook) { VersionHook() = std::move(Hook); }
