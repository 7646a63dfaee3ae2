// Simple types, and the simple content of complex types, to grammar items:
// an enumeration where the value space is a finite list we can compute,
// else a built-in datatype with facets, a list, a union or an unknown type.
#include "XMLSyntax/XSD2Syntax_xT.h"

namespace {

const QString cSimpleTypesXSDNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema");
// Types are recognised by the schema namespace above, but written with this one, so the two must
// not be swapped.
const QString cDatatypes = QStringLiteral("{http://www.w3.org/2001/XMLSchema-datatypes}");

// A facet that is not set is reported as -1 and becomes an empty string.
QString Number(int32_t Value) { return Value == -1 ? QString() : QString::number(Value); }

// Tells GetTypeEnumerations whether a restriction narrows its base. Enumerations are left out
// because the caller has looked at them before.
bool HasFacets(const Ref<IySchemaType> &Type) {
    return Type->getLength() != -1 || Type->getMinLength() != -1 || Type->getMaxLength() != -1 ||
           !Type->getMinExclusive().isEmpty() || !Type->getMaxExclusive().isEmpty() ||
           !Type->getMinInclusive().isEmpty() || !Type->getMaxInclusive().isEmpty() ||
           Type->getFractionDigits() != -1 || Type->getTotalDigits() != -1 || !Type->getPatterns().isEmpty();
}

// What the first base means depends on the derivation: for a restriction or extension it is the
// type derived from, for a list it is the item type. Null when there is none.
Ref<IySchemaType> FirstBase(const Ref<IySchemaType> &Type) {
    const std::vector<Ref<IySchemaType>> bases = Type->getBaseTypes();
    return bases.empty() ? nullptr : bases.front();
}

void InsertNonEmpty(const Ref<IyFastStringDictionary> &Set, const QStringList &Values) {
    for (const QString &v : Values)
        if (!v.isEmpty())
            Set->Insert(v);
}

// The built-in datatype a type derives from, reached through first bases.
QString Datatype(const Ref<IySchemaType> &Type, bool &Found) {
    // For a type that restricts another one, which in turn restricts integer, two steps lead to
    // the integer datatype. The walk stops at the first type in the schema namespace.
    for (Ref<IySchemaType> t = Type; t; t = FirstBase(t)) {
        if (t->getNamespaceURI() == cSimpleTypesXSDNamespace) {
            // A nameless type in the schema namespace yields no usable datatype, and the caller
            // then writes an unknown type.
            Found = !t->getName().isEmpty();
            return cDatatypes + t->getName();
        }
        if (!FirstBase(t))
            break;
    }
    // A chain that ends without reaching the schema namespace is treated as string.
    Found = true;
    return cDatatypes + QStringLiteral("string");
}

} // namespace

// Enumerated values take precedence over the way the type is derived. Only when there are none
// does the derivation choose the form. The text content of complex types comes through here as
// well.
void TxXSD2Syntax::SimpleType2Syntax(const Ref<IyDOMNode> &Context, const Ref<IySchemaType> &Type) {
    const QString name = GetQualifiedName(Type);
    const Ref<IyFastStringDictionary> enumerations = GetTypeEnumerations(Type);
    if (enumerations->getCount() > 0) {
        _XMLSyntaxWriter->CreateSimpleTypeEnumerated(Context, name, enumerations);
        return;
    }
    switch (Type->getDerivedBy()) {
    // Extending simple content adds attributes, which are written elsewhere, so the text is that
    // of the base. The recursion passes the same context, and the base's name is the one written.
    case TySchemaDerivation::dmExtension:
        if (const Ref<IySchemaType> base = FirstBase(Type))
            SimpleType2Syntax(Context, base);
        return;
    case TySchemaDerivation::dmRestriction: {
        // A restriction of a list: the list, with the restriction's length
        // facets (counted in items) on it.
        if (Type->getVariety() == TySchemaVariety::vtList) {
            // Climbs to the type that is itself derived by list, because only there is the first
            // base the item type. A type that restricts a list of int to length 3 is written as a
            // list with length 3, holding the int item. When no such type is found, the code below
            // writes a datatype.
            Ref<IySchemaType> list = FirstBase(Type);
            // A built-in list (NMTOKENS, IDREFS) stays a datatype, which counts its items itself.
            while (list && list->getNamespaceURI() != cSimpleTypesXSDNamespace &&
                   list->getDerivedBy() != TySchemaDerivation::dmList)
                list = FirstBase(list);
            if (list && list->getNamespaceURI() == cSimpleTypesXSDNamespace)
                list = nullptr;
            if (list) {
                const Ref<IyDOMElement> written =
                    _XMLSyntaxWriter->CreateSimpleTypeList(Context, name).as<IyDOMElement>();
                const std::pair<const char16_t *, int32_t> lengths[] = {{u"length", Type->getLength()},
                                                                        {u"minLength", Type->getMinLength()},
                                                                        {u"maxLength", Type->getMaxLength()}};
                for (const auto &[facet, value] : lengths)
                    if (value != -1)
                        written->setAttribute(QString::fromUtf16(facet), QString::number(value));
                if (const Ref<IySchemaType> item = FirstBase(list))
                    SimpleType2Syntax(written, item);
                return;
            }
        }
        bool found = false;
        const QString datatype = Datatype(Type, found);
        if (!found) {
            _XMLSyntaxWriter->CreateSimpleTypeUnknown(Context, name);
            return;
        }
        const Ref<IyFastStringDictionary> patterns = New<CyFastStringDictionary>();
        for (const QString &p : Type->getPatterns())
            patterns->Insert(p);
        _XMLSyntaxWriter->CreateSimpleTypeDatatypeRef(
            Context, name, datatype, QString::number(Type->getLength()), QString::number(Type->getMinLength()),
            QString::number(Type->getMaxLength()), Type->getMinExclusive(), Type->getMinInclusive(),
            Type->getMaxExclusive(), Type->getMaxInclusive(), Number(Type->getFractionDigits()),
            Number(Type->getTotalDigits()), patterns);
        return;
    }
    // The item type is written inside the list node, and may itself be an enumeration or a union.
    case TySchemaDerivation::dmList: {
        const Ref<IyDOMNode> list = _XMLSyntaxWriter->CreateSimpleTypeList(Context, name);
        if (const Ref<IySchemaType> item = FirstBase(Type))
            SimpleType2Syntax(list, item);
        return;
    }
    case TySchemaDerivation::dmUnion:
        UnionMembers2Syntax(_XMLSyntaxWriter->CreateSimpleTypeUnion(Context, name), Type);
        return;
    default:
        _XMLSyntaxWriter->CreateSimpleTypeUnknown(Context, name);
    }
}

// A named member is given by name alone; Schema2Syntax writes the global types in its own loop. A
// nameless member has no other place, so its definition goes inside the member node.
void TxXSD2Syntax::UnionMembers2Syntax(const Ref<IyDOMNode> &UnionType, const Ref<IySchemaType> &Type) {
    for (const Ref<IySchemaType> &member : Type->getBaseTypes()) {
        const QString name = GetQualifiedName(member);
        const Ref<IyDOMNode> written = _XMLSyntaxWriter->CreateSimpleTypeUnionMember(UnionType, name);
        if (name.isEmpty())
            SimpleType2Syntax(written, member);
    }
}

// An empty result means that no list of values was computed, and SimpleType2Syntax then goes by
// the derivation.
Ref<IyFastStringDictionary> TxXSD2Syntax::GetTypeEnumerations(const Ref<IySchemaType> &Type) {
    const Ref<IyFastStringDictionary> result = New<CyFastStringDictionary>();
    switch (Type->getVariety()) {
    case TySchemaVariety::vtNone:
        InsertNonEmpty(result, Type->getEnumeration());
        break;
    case TySchemaVariety::vtList:
    case TySchemaVariety::vtUnion:
        for (const Ref<IySchemaType> &base : Type->getBaseTypes())
            result->Insert(GetTypeEnumerations(base));
        InsertNonEmpty(result, Type->getEnumeration());
        break;
    case TySchemaVariety::vtAtomic: {
        const QStringList own = Type->getEnumeration();
        // The type's own values replace those of its base and are not merged with them, since a
        // restriction can only narrow.
        if (!own.isEmpty()) {
            InsertNonEmpty(result, own);
            break;
        }
        if (Type->getNamespaceURI() == cSimpleTypesXSDNamespace)
            return GetBuiltInEnumerations(GetQualifiedName(Type));
        // The effect of facets on inherited values is not computed. A boolean restricted by a
        // pattern therefore returns nothing here and is written as a datatype with that pattern,
        // while a restriction without facets takes over the base's four values.
        if (!HasFacets(Type)) {
            const Ref<IySchemaType> base = FirstBase(Type);
            return base ? GetTypeEnumerations(base) : result;
        }
        return result;
    }
    default:
        throw CyShouldNeverHappenException();
    }
    // Values outside the length bounds cannot occur; length itself is not
    // applied.
    const int32_t minLength = Type->getMinLength();
    const int32_t maxLength = Type->getMaxLength();
    // Runs from the end so that a removal does not shift the entries still to be checked. With
    // minLength and maxLength both 2, the atomic values a, bb and ccc are reduced to bb.
    for (int32_t i = result->getCount() - 1; i >= 0; --i) {
        const qsizetype n = result->getValues(i).size();
        if ((minLength != -1 && n < minLength) || (maxLength != -1 && n > maxLength))
            result->Remove(result->getValues(i));
    }
    return result;
}

// Expects the name in the form GetQualifiedName gives for a built-in type. Only boolean has a
// list, with both spellings of each value; other datatypes return an empty set.
Ref<IyFastStringDictionary> TxXSD2Syntax::GetBuiltInEnumerations(const QString &UniversalName) {
    const Ref<IyFastStringDictionary> result = New<CyFastStringDictionary>();
    if (UniversalName == cDatatypes + QStringLiteral("boolean"))
        for (const char *v : {"true", "false", "1", "0"})
            result->Insert(QString::fromLatin1(v));
    return result;
}
