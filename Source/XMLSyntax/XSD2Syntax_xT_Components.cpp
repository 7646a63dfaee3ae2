// Schema components to grammar items: elements, attributes, complex types,
// model groups, wildcards and the naming rules the walkers share.
#include "XMLSyntax/XSD2Syntax_xT.h"

#include "XML/MSFakeURL_y.h"
#include "XMLSyntax/XMLDatatypes_y.h"
#include "XMLSyntax/XMLSyntaxWriterAnnotation_xT.h"
#include "XMLSyntax/XSD2SyntaxPrefixCollector_y.h"

namespace {

const QString cXSDNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema");

// Both tests must hold. An item in the XML Schema namespace whose name has no mapping is not built
// in, so GlobalType2Syntax still writes it. The mapped name itself is not needed here.
bool IsBuiltIn(const Ref<IySchemaItem> &Item) {
    QString universal;
    return Item->getNamespaceURI() == cXSDNamespace && XSDDatatypeToUniversalName(Item->getName(), universal);
}

// Gives a null reference when the object does not implement T. Type2Syntax relies on that to tell
// complex types from simple ones.
template <class T> Ref<T> As(const Ref<IyObject> &O) { return Ref<T>(dynamic_cast<T *>(O.get())); }

} // namespace

// Must run before Schema2Syntax, since the writer and the four annotation handlers are set here.
// The records of written types are emptied as well: if they were kept, types already written to an
// earlier writer would be missing from the new one. Numbers for nameless types start again at 1.
void TxXSD2Syntax::UseWriter(const Ref<IxXMLSyntaxWriter> &XMLSyntaxWriter) {
    _GlobalTypes = New<CyFastNativeUIntDictionary>();
    _NamelessTypes.clear();
    _NamelessNumbers.clear();
    _XMLSyntaxWriter = XMLSyntaxWriter;
    _XMLSyntaxWriterAttributeAnnotation = New<TxXMLSyntaxWriterAttributeAnnotation>(XMLSyntaxWriter);
    _XMLSyntaxWriterAttributeTypeAnnotation = New<TxXMLSyntaxWriterAttributeTypeAnnotation>(XMLSyntaxWriter);
    _XMLSyntaxWriterElementAnnotation = New<TxXMLSyntaxWriterElementAnnotation>(XMLSyntaxWriter);
    _XMLSyntaxWriterElementTypeAnnotation = New<TxXMLSyntaxWriterElementTypeAnnotation>(XMLSyntaxWriter);
}

// Walks the global attributes, then the elements, then the types. Types that the first two use are
// written on the way, so the last loop adds those that nothing has reached yet.
void TxXSD2Syntax::Schema2Syntax(const Ref<IySchema> &Schema) {
    _XMLSyntaxWriter->CreateNamespace(Schema->getTargetNamespace());
    const TyArrayOfString locations = Schema->getSchemaLocations();
    if (!locations.empty()) {
        // Only the first location is handed to the collector. A schema without any location gets
        // its target namespace but no prefixes from here.
        const Ref<CyXSD2SyntaxPrefixCollector> prefixes = New<CyXSD2SyntaxPrefixCollector>(
            MSFakeURLToURL(locations[0]));
        for (int32_t i = 0; i < prefixes->getCount(); ++i)
            _XMLSyntaxWriter->CreateNamespacePrefix(prefixes->getNamespaceURIs(i), prefixes->getPrefixes(i));
    }
    for (const Ref<IySchemaAttribute> &attribute : Schema->getAttributes())
        Attribute2Syntax(_XMLSyntaxWriter->getAttributes(), attribute);
    for (const Ref<IySchemaElement> &element : Schema->getElements()) {
        const QString name = GetQualifiedName(element);
        // An abstract element is recorded by name only. The continue also skips the substitution
        // step below, so it is not listed as a substitute for its own head.
        if (element->getIsAbstract()) {
            _XMLSyntaxWriter->AddAbstractElement(name);
            continue;
        }
        Element2Syntax(_XMLSyntaxWriter->getElements(), element);
        // For a member b of the group headed by a concrete a, this adds the pairs a-b and a-a. The
        // second pair is added again for each further concrete member of the group.
        if (const Ref<IySchemaElement> head = element->getSubstitutionGroup()) {
            const QString headName = GetQualifiedName(head);
            _XMLSyntaxWriter->AddElementSubstitute(headName, name);
            // A concrete head stands for itself too.
            if (!head->getIsAbstract())
                _XMLSyntaxWriter->AddElementSubstitute(headName, headName);
        }
    }
    for (const Ref<IySchemaType> &type : Schema->getTypes())
        GlobalType2Syntax(type);
}

// The key by which written items refer to each other, so declarations and references must both use
// it. A name b in namespace urn:a gives {urn:a}b, without a namespace it gives b, and an XML
// Schema datatype gives its universal name. A nameless item gives an empty string, which the
// callers test for.
QString TxXSD2Syntax::GetQualifiedName(const Ref<IySchemaItem> &Item) {
    const QString name = Item->getName();
    if (name.isEmpty())
        return QString();
    const QString ns = Item->getNamespaceURI();
    if (ns.isEmpty())
        return name;
    QString universal;
    if (ns == cXSDNamespace && XSDDatatypeToUniversalName(name, universal))
        return universal;
    return u'{' + ns + u'}' + name;
}

// The number belongs to the type's identity, so asking again for the same type gives the same
// name. That lets Element2Syntax refer to what NamelessComplexType2Syntax has written. The third
// nameless type met, in namespace urn:a, becomes {urn:a}complexType_NAMELESS_3. Numbering runs
// across namespaces and does not restart for each one.
QString TxXSD2Syntax::GetNamelessTypeName(const Ref<IySchemaType> &Type, const QString &NamespaceURI) {
    const auto found = _NamelessNumbers.constFind(Type->getIdentity());
    const int32_t n = found != _NamelessNumbers.constEnd()
                          ? *found
                          : *_NamelessNumbers.insert(Type->getIdentity(), int32_t(_NamelessNumbers.size()) + 1);
    const QString number = QString::number(n);
    if (NamespaceURI.isEmpty())
        return QStringLiteral("complexType_NAMELESS_") + number;
    return u'{' + NamespaceURI + QStringLiteral("}complexType_NAMELESS_") + number;
}

// Returns the node under which the particle itself must be created. Occurrence 0 to 1 gives a new
// optional group, 1 to 1 gives the parent unchanged, and anything else, such as 2 to 5, gives a
// new repetition. As it may add a node, call it once for each item written.
Ref<IyDOMNode> TxXSD2Syntax::Occurrence2Syntax(const Ref<IyDOMNode> &Parent, const Ref<IySchemaParticle> &Particle) {
    const int32_t min = Particle->getMinOccurs();
    const int32_t max = Particle->getMaxOccurs();
    if (min == 0 && max == 1)
        return _XMLSyntaxWriter->CreateGroup(Parent, QStringLiteral("optional"));
    if (min == 1 && max == 1)
        return Parent;
    return _XMLSyntaxWriter->CreateRepetition(Parent, min, max);
}

// The callers run this just before they create the element or attribute. The type may be null, and
// then only the item's own annotation is written.
void TxXSD2Syntax::WriteAnnotations(const Ref<IySchemaItem> &Item, const Ref<IySAXContentHandler> &ItemHandler,
                                    const Ref<IySchemaType> &Type, const Ref<IySAXContentHandler> &TypeHandler) {
    Item->writeAnnotation(ItemHandler);
    if (Type)
        Type->writeAnnotation(TypeHandler);
}

void TxXSD2Syntax::Element2Syntax(const Ref<IyDOMNode> &Context, const Ref<IySchemaElement> &Element) {
    const QString name = GetQualifiedName(Element);
    // A reference carries just its name and occurrence. The declaration is written when
    // Schema2Syntax walks the global elements.
    if (Element->getIsReference()) {
        _XMLSyntaxWriter->CreateElementRef(Occurrence2Syntax(Context, Element), name);
        return;
    }
    const Ref<IySchemaType> type = Element->getType();
    const QString fixed = Element->getFixedValue();
    // A fixed value replaces the type: the element gets no type name and holds a single enumerated
    // value in parentheses, so 1.0 is written as (1.0). The type still supplies its annotation,
    // but it is not written from here.
    if (!fixed.isEmpty()) {
        WriteAnnotations(Element, _XMLSyntaxWriterElementAnnotation, type, _XMLSyntaxWriterElementTypeAnnotation);
        const Ref<IyDOMNode> e = _XMLSyntaxWriter->CreateElement(Occurrence2Syntax(Context, Element), name, QString(),
                                                                 fixed);
        _XMLSyntaxWriter->CreateSimpleTypeEnumerated(e, QString(), u'(' + fixed + u')');
        return;
    }
    const QString defaultValue = yString::Normalize(Element->getDefaultValue());
    if (!type->getName().isEmpty()) {
        // The type goes first because its content may hold elements that write annotations through
        // the same handlers. Done later, those would come between this element's annotations and
        // its creation.
        GlobalType2Syntax(type);
        WriteAnnotations(Element, _XMLSyntaxWriterElementAnnotation, type, _XMLSyntaxWriterElementTypeAnnotation);
        _XMLSyntaxWriter->CreateElement(Occurrence2Syntax(Context, Element), name, GetQualifiedName(type),
                                        defaultValue);
    } else if (type->getItemType() == TySchemaItemType::itComplexType) {
        // A nameless complex type is moved out to the types container under a made-up name, and
        // the element refers to it by that name. Both calls must get the same type and namespace,
        // or the reference would point to nothing.
        NamelessComplexType2Syntax(type, Element->getNamespaceURI());
        WriteAnnotations(Element, _XMLSyntaxWriterElementAnnotation, type, _XMLSyntaxWriterElementTypeAnnotation);
        _XMLSyntaxWriter->CreateElement(Occurrence2Syntax(Context, Element), name,
                                        GetNamelessTypeName(type, Element->getNamespaceURI()), defaultValue);
    } else {
        WriteAnnotations(Element, _XMLSyntaxWriterElementAnnotation, type, _XMLSyntaxWriterElementTypeAnnotation);
        const Ref<IyDOMNode> e = _XMLSyntaxWriter->CreateElement(Occurrence2Syntax(Context, Element), name, QString(),
                                                                 defaultValue);
        // A nameless simple type is written inside the element, so the element was created with an
        // empty type name.
        Type2Syntax(e, type);
    }
}

void TxXSD2Syntax::Attribute2Syntax(const Ref<IyDOMNode> &Context, const Ref<IySchemaAttribute> &Attribute) {
    const QString name = GetQualifiedName(Attribute);
    const Ref<IySchemaType> type = Attribute->getType();
    const QString fixed = Attribute->getFixedValue();
    if (!fixed.isEmpty()) {
        WriteAnnotations(Attribute, _XMLSyntaxWriterAttributeAnnotation, type, _XMLSyntaxWriterAttributeTypeAnnotation);
        const Ref<IyDOMNode> a = _XMLSyntaxWriter->CreateAttribute(Context, name, QStringLiteral("fixed"), QString(),
                                                                   fixed);
        // Only a reference passes on the name of its type; a declaration writes the fixed value
        // under an empty name.
        _XMLSyntaxWriter->CreateSimpleTypeEnumerated(
            a, Attribute->getIsReference() ? GetQualifiedName(type) : QString(), u'(' + fixed + u')');
        return;
    }
    QString use;
    switch (Attribute->getUse()) {
    case TySchemaUse::suOptional:
        use = QStringLiteral("optional");
        break;
    case TySchemaUse::suRequired:
        use = QStringLiteral("mandatory");
        break;
    // A prohibited attribute leaves no trace, not even its annotations, which are written further
    // down.
    case TySchemaUse::suProhibited:
        return;
    }
    // Still empty only when the use is none of the three values handled in the switch.
    if (use.isEmpty())
        throw CyShouldNeverHappenException();
    WriteAnnotations(Attribute, _XMLSyntaxWriterAttributeAnnotation, type, _XMLSyntaxWriterAttributeTypeAnnotation);
    const Ref<IyDOMNode> a = _XMLSyntaxWriter->CreateAttribute(Context, name, use, GetQualifiedName(type),
                                                               yString::Normalize(Attribute->getDefaultValue()));
    if (!type)
        return;
    // A named type is written once to the types container, and the attribute already carries its
    // name. A nameless one is written inside the attribute.
    if (!type->getName().isEmpty())
        GlobalType2Syntax(type);
    else
        SimpleType2Syntax(a, type);
}

void TxXSD2Syntax::GlobalType2Syntax(const Ref<IySchemaType> &Type) {
    if (IsBuiltIn(Type))
        return;
    const UInt64 identity = Type->getIdentity();
    if (_GlobalTypes->Find(identity))
        return;
    // Recorded before the type is written, not after. A type whose content has an element of that
    // same type comes back here while it is being written, and would otherwise recurse without
    // end.
    _GlobalTypes->Insert(identity);
    Type2Syntax(_XMLSyntaxWriter->getTypes(), Type);
}

namespace {

// Empty here means without child elements, so text-only content counts too. Its text is written
// separately by ComplexTypeContent2Syntax.
bool IsEmptyContent(const Ref<IySchemaComplexType> &Type) {
    const TySchemaContentType content = Type->getContentType();
    return content == TySchemaContentType::ctEmpty || content == TySchemaContentType::ctTextOnly;
}

} // namespace

// A type is written as complex only if both its interface and its item type say so; everything
// else goes to SimpleType2Syntax.
void TxXSD2Syntax::Type2Syntax(const Ref<IyDOMNode> &Context, const Ref<IySchemaType> &Type) {
    if (const Ref<IySchemaComplexType> complex = As<IySchemaComplexType>(Type);
        complex && Type->getItemType() == TySchemaItemType::itComplexType) {
        const Ref<IyDOMNode> item = _XMLSyntaxWriter->CreateComplexType(
            Context, IsEmptyContent(complex), complex->getContentType() == TySchemaContentType::ctMixed,
            GetQualifiedName(Type), false);
        ComplexTypeContent2Syntax(item, complex);
        return;
    }
    SimpleType2Syntax(Context, Type);
}

void TxXSD2Syntax::NamelessComplexType2Syntax(const Ref<IySchemaType> &Type, const QString &NamespaceURI) {
    // Names are kept as values, never put into an XPath: a namespace may
    // hold any character. A set, as the types container grows large.
    const QString name = GetNamelessTypeName(Type, NamespaceURI);
    if (_NamelessTypes.contains(name))
        return;
    // As in GlobalType2Syntax, the entry comes before the content, so that a nameless type that
    // contains itself through an element reference or a nested element ends the recursion.
    _NamelessTypes.insert(name);
    const Ref<IySchemaComplexType> complex = As<IySchemaComplexType>(Type);
    const Ref<IyDOMNode> item = _XMLSyntaxWriter->CreateComplexType(
        _XMLSyntaxWriter->getTypes(), IsEmptyContent(complex),
        complex->getContentType() == TySchemaContentType::ctMixed, name, true);
    ComplexTypeContent2Syntax(item, complex);
}

// Depends on the nodes CreateComplexType puts under the item: first the attributes, then the
// model. Within the model the first child takes the element content and the second takes the text.
// A change to that layout in the writer must be followed here.
void TxXSD2Syntax::ComplexTypeContent2Syntax(const Ref<IyDOMNode> &Item, const Ref<IySchemaComplexType> &Type) {
    const Ref<IyDOMNode> attributes = Item->getFirstChild();
    const Ref<IyDOMNode> model = attributes->getNextSibling();
    for (const Ref<IySchemaAttribute> &attribute : Type->getAttributeUses())
        Attribute2Syntax(attributes, attribute);
    switch (Type->getContentType()) {
    case TySchemaContentType::ctEmpty:
        return;
    case TySchemaContentType::ctTextOnly:
        // The complex type itself is passed on as a simple type, so its own enumeration and
        // derivation decide how the text is written.
        SimpleType2Syntax(model->getFirstChild()->getNextSibling(), Type);
        return;
    case TySchemaContentType::ctElementOnly:
    case TySchemaContentType::ctMixed:
        // Without a content model the model node stays empty, while the attributes have been
        // written already.
        if (const Ref<IySchemaModelGroup> group = Type->getContentModel())
            ModelGroup2Syntax(model->getFirstChild(), group);
        return;
    }
    throw CyShouldNeverHappenException();
}

// The occurrence node goes outside the group. A choice that occurs 0 to 1 times becomes an
// optional group holding a choice group, whose children are then the particles.
void TxXSD2Syntax::ModelGroup2Syntax(const Ref<IyDOMNode> &Context, const Ref<IySchemaModelGroup> &Group) {
    Ref<IyDOMNode> group;
    switch (Group->getItemType()) {
    case TySchemaItemType::itAny:
        return;
    case TySchemaItemType::itAll:
        group = _XMLSyntaxWriter->CreateGroup(Occurrence2Syntax(Context, Group), QStringLiteral("interleave"));
        break;
    case TySchemaItemType::itChoice:
        group = _XMLSyntaxWriter->CreateGroup(Occurrence2Syntax(Context, Group), QStringLiteral("choice"));
        break;
    case TySchemaItemType::itSequence:
        group = _XMLSyntaxWriter->CreateGroup(Occurrence2Syntax(Context, Group), QStringLiteral("sequence"));
        break;
    // Creates no node and leaves the group null, which rests on an empty particle listing no
    // particles of its own.
    case TySchemaItemType::itEmptyParticle:
        break;
    default:
        throw CyShouldNeverHappenException();
    }
    for (const Ref<IySchemaParticle> &particle : Group->getParticles())
        Particle2Syntax(group, particle);
}

void TxXSD2Syntax::Particle2Syntax(const Ref<IyDOMNode> &Context, const Ref<IySchemaParticle> &Particle) {
    const TySchemaItemType kind = Particle->getItemType();
    // Both bits must be set. 0x4101 would pass, while 0x4001 gives 0x4000 and goes on to the
    // switch. Kinds that pass are sorted out, or refused, by ModelGroup2Syntax.
    if ((int32_t(kind) & 0x4100) == 0x4100) {
        ModelGroup2Syntax(Context, As<IySchemaModelGroup>(Particle));
        return;
    }
    switch (kind) {
    case TySchemaItemType::itAny:
        Any2Syntax(Context, As<IySchemaAny>(Particle));
        return;
    case TySchemaItemType::itAnyAttribute:
        return;
    case TySchemaItemType::itElement:
        Element2Syntax(Context, As<IySchemaElement>(Particle));
        return;
    default:
        throw CyShouldNeverHappenException();
    }
}

void TxXSD2Syntax::Any2Syntax(const Ref<IyDOMNode> &Context, const Ref<IySchemaAny> &Any) {
    const TyArrayOfString namespaces = Any->getNamespaces();
    const QString targetNamespace = Any->getSchemaTargetNamespace();
    const QString any = QStringLiteral("##any");
    const QString local = QStringLiteral("##local");
    TyArrayOfString exclude;
    TyArrayOfString include;
    if (namespaces.size() == 1 && namespaces[0] == any) {
        include = {any};
    } else if (namespaces.size() == 1 && namespaces[0] == u"##other") {
        exclude = {targetNamespace.isEmpty() ? local : targetNamespace};
        include = {any};
    } else {
        // Names are kept in order and only ##targetNamespace is replaced. With target namespace
        // urn:a, the list ##targetNamespace ##local becomes urn:a and ##local; without a target
        // namespace, ##targetNamespace itself becomes ##local.
        for (const QString &ns : namespaces)
            if (ns == u"##targetNamespace")
                include.push_back(targetNamespace.isEmpty() ? local : targetNamespace);
            else
                include.push_back(ns);
    }
    _XMLSyntaxWriter->CreateAny(Occurrence2Syntax(Context, Any), exclude, include);
}
