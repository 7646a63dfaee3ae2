#include "XMLSyntax/XMLSyntaxDeclarations_y.h"

#include "XML/XMLUniversalName_y.h"
#include "XMLSyntax/XMLModel_y.h"
#include "XMLSyntax/XMLSyntaxFormat_y.h"

namespace {

// The attribute's text; empty when the node lacks it.
QString DeclarationAttribute(const Ref<IyDOMNode> &Node, const QString &Name) {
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
        if (kind == u"element" || kind == u"elementRef") {
            if (DeclarationAttribute(child, QStringLiteral("name")) == Name)
                Matches.push_back(child);
        } else if (kind == u"any") {
            if (IsNamespaceAllowed(DeclarationAttribute(child, QStringLiteral("excludeURI")),
                                   DeclarationAttribute(child, QStringLiteral("includeURI")), NamespaceURI))
                Matches.push_back(child);
        } else
            CollectMatchingDeclarations(child, NamespaceURI, Name, Matches);
    }
}

} // namespace

QString GetXMLSyntaxDeclarationName(const Ref<IyDOMNode> &Declaration) {
    return DeclarationAttribute(Declaration, QStringLiteral("name"));
}

Ref<IyDOMNode> FindChildNodeByName(const Ref<IyDOMNode> &Node, const QString &Name) {
    if (!Node)
        return nullptr;
    for (Ref<IyDOMNode> child = Node->getFirstChild(); child; child = child->getNextSibling())
        if (child->getNodeName() == Name)
            return child;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Element content

Ref<IyDOMNode> GetXMLSyntaxContentModel(const Ref<IyDOMNode> &Type) {
    return Type ? Type->selectSingleNode(QStringLiteral("model/complex")) : nullptr;
}

bool GetXMLSyntaxHasElementContent(const Ref<IyDOMNode> &Type) {
    if (!Type || Type->getNodeName() != u"complexType")
        return false;
    const Ref<IyDOMNode> model = GetXMLSyntaxContentModel(Type);
    return model && model->getFirstChild();
}

void GetXMLSyntaxPossibleElements(const Ref<IyDOMNode> &ContentModel, const Ref<IyXMLDOMNodeClubByName> &Positions) {
    if (const Ref<IyXMLModel> model = CreateXMLModel(ContentModel))
        model->FirstPos(Positions);
}

void GetXMLSyntaxPossibleElements(const Ref<IyDOMNode> &ContentModel, const QString &SiblingNamespaceURI,
                                  const QString &SiblingName, const Ref<IyXMLDOMNodeClubByName> &Positions) {
    if (!ContentModel)
        return;
    std::vector<Ref<IyDOMNode>> matches;
    CollectMatchingDeclarations(ContentModel, SiblingNamespaceURI, SiblingName, matches);
    for (const Ref<IyDOMNode> &match : matches)
        if (const Ref<IyXMLModel> model = CreateXMLModel(match->getParentNode()))
            model->FollowPos(CreateXMLModel(match), Positions);
}

bool GetXMLSyntaxFlatElements(const Ref<IyDOMNode> &Type, const Ref<IyXMLDOMNodeClubByName> &Positions) {
    const Ref<IyDOMNode> flat = FindChildNodeByName(Type, QStringLiteral("FLAT"));
    if (!flat)
        return false;
    for (Ref<IyDOMNode> child = flat->getFirstChild(); child; child = child->getNextSibling())
        Positions->Add(child);
    return true;
}

bool GetXMLSyntaxWildcard(const Ref<IyDOMNode> &Position, QString &ExcludeURI, QString &IncludeURI) {
    if (!Position || Position->getNodeName() != u"any")
        return false;
    ExcludeURI = DeclarationAttribute(Position, QStringLiteral("excludeURI"));
    IncludeURI = DeclarationAttribute(Position, QStringLiteral("includeURI"));
    return true;
}

bool IsNamespaceAllowed(const QString &ExcludeURI, const QString &IncludeURI, QString NamespaceURI) {
    if (NamespaceURI.isEmpty())
        NamespaceURI = QStringLiteral("##local");
    const QString needle = u' ' + NamespaceURI + u' ';
    if (IncludeURI == u"##any")
        return !(u' ' + ExcludeURI + u' ').contains(needle);
    return (u' ' + IncludeURI + u' ').contains(needle);
}

// ---------------------------------------------------------------------------
// Global declarations

std::vector<Ref<IyDOMNode>> GetXMLSyntaxGlobalElements(const Ref<IxXMLSyntax> &Grammar, bool XSLT) {
    std::vector<Ref<IyDOMNode>> elements;
    const Ref<IyDOMNode> section = XSLT ? Grammar->getGlobalXSLT() : Grammar->getGlobalElements();
    if (!section)
        return elements;
    const QString ns = Grammar->getNamespace();
    for (Ref<IyDOMNode> child = section->getFirstChild(); child; child = child->getNextSibling())
        if (child->getNodeType() == TyDOMNodeType::ntElement && GetNameAttributeNamespaceURI(child) == ns)
            elements.push_back(child);
    return elements;
}

Ref<IyDOMNode> FindXMLSyntaxElementDeclaration(const Ref<IxXMLSyntax> &Grammar, const QString &UName) {
    const Ref<IyDOMNode> elements = Grammar->getGlobalElements();
    const Ref<IyDOMNode> document = elements ? elements->getOwnerDocument() : nullptr;
    if (!document)
        return nullptr;
    return FindXMLSyntaxDescendant(document, [&UName](const Ref<IyDOMNode> &Node) {
        return Node->getNodeName() == u"element" && DeclarationAttribute(Node, QStringLiteral("name")) == UName;
    });
}

std::vector<TyXMLSyntaxEntity> GetXMLSyntaxEntities(const Ref<IxXMLSyntax> &Grammar,
                                                    const std::function<bool(const QString &)> &Wanted) {
    std::vector<TyXMLSyntaxEntity> entities;
    const Ref<IyDOMNode> section = Grammar->getGlobalEntities();
    if (!section)
        return entities;
    for (Ref<IyDOMNode> e = section->getFirstChild(); e; e = e->getNextSibling()) {
        const QString name = DeclarationAttribute(e, QStringLiteral("name"));
        if (!name.isEmpty() && (!Wanted || Wanted(name)))
            entities.push_back({name, DeclarationAttribute(e, QStringLiteral("value"))});
    }
    return entities;
}

// ---------------------------------------------------------------------------
// Attributes

bool GetXMLSyntaxAttributes(const Ref<IyDOMNode> &Type, std::vector<TyXMLSyntaxAttribute> &Attributes) {
    Attributes.clear();
    const Ref<IyDOMNode> list = Type ? Type->selectSingleNode(QStringLiteral("attributes")) : nullptr;
    if (!list)
        return false;
    for (Ref<IyDOMNode> d = list->getFirstChild(); d; d = d->getNextSibling()) {
        if (d->getNodeType() != TyDOMNodeType::ntElement)
            continue;
        const QString use = DeclarationAttribute(d, QStringLiteral("use"));
        std::optional<TyAttributeUse> u;
        if (use == u"fixed")
            u = TyAttributeUse::useFixed;
        else if (use == u"mandatory")
            u = TyAttributeUse::useMandatory;
        else if (use == u"optional")
            u = TyAttributeUse::useOptional;
        Attributes.push_back({d, u});
    }
    return true;
}

Ref<IyDOMNode> GetAttributeType(const Ref<IxXMLSyntax> &Grammar, const Ref<IyDOMNode> &Declaration) {
    for (Ref<IyDOMNode> child = Declaration->getFirstChild(); child; child = child->getNextSibling())
        if (child->getNodeType() == TyDOMNodeType::ntElement)
            return child;
    const QString name = DeclarationAttribute(Declaration, QStringLiteral("type"));
    const Ref<IyDOMNode> types = name.isEmpty() ? nullptr : Grammar->getGlobalTypes();
    if (!types)
        return nullptr;
    for (Ref<IyDOMNode> child = types->getFirstChild(); child; child = child->getNextSibling())
        if (child->getNodeName() == u"simpleType" && DeclarationAttribute(child, QStringLiteral("name")) == name)
            return child;
    return nullptr;
}

bool GetXMLSyntaxAttributeDefault(const Ref<IyDOMNode> &Declaration, QString &Default) {
    const Ref<IyDOMNamedNodeMap> attributes = Declaration ? Declaration->getAttributes() : nullptr;
    const Ref<IyDOMNode> fallback = attributes ? attributes->getNamedItem(QStringLiteral("default")) : nullptr;
    Default = fallback ? fallback->getText() : QString();
    return bool(fallback);
}

// ---------------------------------------------------------------------------
// Values

Ref<IyFastStringDictionary> GetEnumeratedValues(const Ref<IyDOMNode> &TypeNode,
                                                const Ref<IyXMLPrefixMappings> &PrefixMappings,
                                                const Ref<IxXMLSyntax> &Grammar) {
    if (TypeNode) {
        try {
            return GetXMLSyntaxEnumerationValues(CreateXMLSyntaxType(TypeNode, PrefixMappings, Grammar));
        } catch (...) {
            // A type the grammar cannot build has no values to offer.
        }
    }
    return New<CyFastStringDictionary>();
}

Ref<IyFastStringDictionary> GetXMLSyntaxEnumerationValues(const Ref<IyType> &TypeItem) {
    const Ref<IyFastStringDictionary> values = New<CyFastStringDictionary>();
    if (const Ref<IySimpleTypeEnumerated> enumerated = TypeItem.as<IySimpleTypeEnumerated>())
        for (int32_t i = 0; i < enumerated->getCount(); ++i)
            values->Insert(enumerated->getEnumerations(i));
    return values;
}

void GetSimpleContentValues(const Ref<IyType> &TypeItem, Ref<IyFastStringDictionary> &Values) {
    Ref<IyType> type = TypeItem;
    if (const Ref<IyComplexType> complex = type.as<IyComplexType>())
        if (const Ref<IyModelSimple> simple = complex->getModel().as<IyModelSimple>())
            type = simple->getSimpleType();
    Values = GetXMLSyntaxEnumerationValues(type);
}

// ---------------------------------------------------------------------------
// The element tags list

Ref<IyDOMNodeList> GetXMLSyntaxElementDeclarations(const Ref<IyDOMNode> &Syntax) {
    return Syntax->selectNodes(QStringLiteral("elements/element"));
}

QStringList GetXMLSyntaxMandatoryAttributeNames(const Ref<IyDOMNode> &ElementDeclaration) {
    QStringList names;
    const Ref<IyDOMNodeList> mandatory = ElementDeclaration->selectNodes(
        QStringLiteral("complexType/attributes/attribute[@use=\"mandatory\"]"));
    for (int32_t i = 0; i < mandatory->getLength(); ++i)
        names << GetXMLSyntaxAttribute(mandatory->getItem(i), QStringLiteral("name"));
    return names;
}
