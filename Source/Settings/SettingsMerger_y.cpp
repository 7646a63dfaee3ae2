/*
 * Rewrites a user's settings document to fit an XML schema, filling gaps and replacing disallowed
 * values from a factory document. A reader first turns the schema into flat lists of elements,
 * patterns and types that point at one another; Save and Restore carry that model as bytes, with
 * indexes in place of pointers. The merger then walks the model and the user document together and
 * writes the result as text, after which the root's start tag is replaced by one with version and
 * namespace. A schema or document shape the merge does not handle ends it with an exception. Both
 * documents need the TN prefix bound for selections, which the loader at the end does.
 */
#include "Settings/SettingsMerger_y.h"

#include "Collections/Assert_y.h"
#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "DOM/SchemaModel/SchemaModel.h"
#include "IO/MemoryStreams_y.h"
#include "IO/Path_y.h"
#include "IO/XMLEscaper_y.h"
#include "XML/MSXMLCreator_y.h"
#include "XML/MSXMLDOMDocumentLoader_y.h"

#include <QDataStream>
#include <QFile>

#include <QHash>

namespace {

const char *const cModule = "Source/Windows/SettingsMerger_y";

// A failed check abandons the whole merge: the caller falls back to the
// factory copy, so it must be an exception and not the fatal assertion.
void Check(bool Condition, int Line) {
    if (!Condition) [[unlikely]]
        throw QuintleException(AssertionFailureText(cModule, Line));
}

// Tells the built-in datatypes from the schema's own types, which may bear the same local names.
const QString cXSD = QStringLiteral("http://www.w3.org/2001/XMLSchema");

// The built-in datatypes the grammar model writes as a reference to another
// datatype: name, then the datatype it refers to.
const char *const cBuiltInDatatypeRefs[][2] = {
    {"anyURI", "anySimpleType"},
    {"base64Binary", "anySimpleType"},
    {"byte", "short"},
    {"date", "anySimpleType"},
    {"dateTime", "anySimpleType"},
    {"decimal", "anySimpleType"},
    {"double", "anySimpleType"},
    {"duration", "anySimpleType"},
    {"ENTITY", "NCName"},
    {"ENTITIES", "NCName"},
    {"float", "anySimpleType"},
    {"gDay", "anySimpleType"},
    {"gMonth", "anySimpleType"},
    {"gMonthDay", "anySimpleType"},
    {"gYear", "anySimpleType"},
    {"gYearMonth", "anySimpleType"},
    {"hexBinary", "anySimpleType"},
    {"ID", "NCName"},
    {"IDREF", "NCName"},
    {"IDREFS", "NCName"},
    {"int", "long"},
    {"integer", "decimal"},
    {"language", "token"},
    {"long", "integer"},
    {"Name", "token"},
    {"NCName", "Name"},
    {"negativeInteger", "nonPositiveInteger"},
    {"NMTOKEN", "token"},
    {"NMTOKENS", "token"},
    {"nonNegativeInteger", "integer"},
    {"nonPositiveInteger", "integer"},
    {"normalizedString", "string"},
    {"NOTATION", "anySimpleType"},
    {"positiveInteger", "nonNegativeInteger"},
    {"QName", "anySimpleType"},
    {"short", "int"},
    {"string", "anySimpleType"},
    {"time", "anySimpleType"},
    {"token", "normalizedString"},
    {"unsignedByte", "unsignedShort"},
    {"unsignedInt", "unsignedLong"},
    {"unsignedLong", "nonNegativeInteger"},
    {"unsignedShort", "unsignedInt"},
};

// The cast gives null for an object of another kind, so the result is type test and conversion in
// one.
template <class T> Ref<T> As(const Ref<IyObject> &O) { return Ref<T>(dynamic_cast<T *>(O.get())); }

} // namespace

// Turns the schema object model of the XSD into the parts the merge asks
// about.
class TySettingsSchemaReader {
public:
    TySettingsSchemaReader(CySettingsSchema &Schema, const Ref<IyURL> &XMLSchemaURL) : _Schema(Schema) {
        _Set = LoadSchemaSet({{QString(), XMLSchemaURL->getToStr()}});
    }

    // The first element the set lists becomes the root. Reading recurses from there, so a
    // declaration that the root does not reach never enters the model.
    void Read() {
        const std::vector<Ref<IySchemaElement>> elements = _Set->getElements();
        if (elements.empty())
            throw QuintleException(RESOURCE_STRING("SettingsMerger_y", "The XML schema declares no element."));
        _Schema._Root = Element(elements.front());
    }

private:
    // Gives "{namespace}name", so that equal local names from two namespaces stay apart in the
    // lookup tables.
    static QString Key(const Ref<IySchemaItem> &Item) {
        return u'{' + Item->getNamespaceURI() + u'}' + Item->getName();
    }

    // New entries go to the end of a deque, which leaves the addresses of the earlier ones valid.
    // The whole model rests on this: entries hold plain pointers to each other, and references to
    // half-filled entries are kept while the recursion adds more.
    TySettingsSchemaType &NewType() { return _Schema._Types.emplace_back(); }
    TySettingsSchemaPattern &NewPattern() { return _Schema._Patterns.emplace_back(); }

    // Only global declarations are shared. A local one gets an entry of its own at each visit,
    // because two local elements of the same name may have different types.
    const TySettingsSchemaElement *Element(const Ref<IySchemaElement> &Declaration) {
        const bool global = Declaration->getIsGlobal();
        if (global)
            if (const auto found = _GlobalElements.constFind(Key(Declaration)); found != _GlobalElements.constEnd())
                return *found;
        TySettingsSchemaElement &element = _Schema._Elements.emplace_back();
        // Entered before the type is read, since the type's content may refer back to this
        // element; without the entry that recursion would not end.
        if (global)
            _GlobalElements.insert(Key(Declaration), &element);
        element.LocalName = Declaration->getName();
        element.Namespace = Declaration->getNamespaceURI();
        element.Type = Type(Declaration->getType());
        return &element;
    }

    // Finds or makes the entry for a type. Built-in types go by name to their own table, the
    // schema's named types are shared by key, and a type without a name gets a new entry each
    // time.
    const TySettingsSchemaType *Type(const Ref<IySchemaType> &SchemaType) {
        // An element without a type counts as anyType, which the merge refuses when it meets it.
        if (!SchemaType)
            return BuiltInType(QStringLiteral("anyType"));
        const QString name = SchemaType->getName();
        if (!name.isEmpty() && SchemaType->getNamespaceURI() == cXSD)
            return BuiltInType(name);
        if (!name.isEmpty())
            if (const auto found = _NamedTypes.constFind(Key(SchemaType)); found != _NamedTypes.constEnd())
                return *found;
        // Registered before it is read, so that a type may contain itself.
        TySettingsSchemaType &type = NewType();
        if (!name.isEmpty())
            _NamedTypes.insert(Key(SchemaType), &type);
        if (const Ref<IySchemaComplexType> complex = As<IySchemaComplexType>(SchemaType))
            return ComplexType(complex, type);
        if (const Ref<IySchemaSimpleType> simple = As<IySchemaSimpleType>(SchemaType))
            return SimpleType(simple, type);
        // Neither complex nor simple: the entry keeps its default values.
        return &type;
    }

    // Makes one entry per built-in name. A name with no case of its own and no row in the table,
    // such as anySimpleType, leaves the entry at its defaults.
    const TySettingsSchemaType *BuiltInType(const QString &Name) {
        if (const auto found = _BuiltInTypes.constFind(Name); found != _BuiltInTypes.constEnd())
            return *found;
        TySettingsSchemaType &type = NewType();
        _BuiltInTypes.insert(Name, &type);
        if (Name == QLatin1String("boolean")) {
            // Held as an enumeration of its four spellings, so that the merge checks the value:
            // "yes" in a user document is replaced by the factory value.
            type.NodeType = TySettingsSchemaNodeType::nodeSimpleTypeEnumerated;
            type.Enumerations = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("false"),
                                 QStringLiteral("true")};
        } else if (Name == QLatin1String("anyType")) {
            type.NodeType = TySettingsSchemaNodeType::nodeComplexType;
            type.Model = TySettingsSchemaNodeType::nodeModelComplex;
            type.Pattern = &NewPattern(); // a wildcard: no pattern the merge knows
        } else {
            // Only one step of the derivation is recorded: "int" gives "long", not "decimal".
            for (const auto &row : cBuiltInDatatypeRefs)
                if (Name == QLatin1String(row[0])) {
                    type.NodeType = TySettingsSchemaNodeType::nodeSimpleTypeDatatypeRef;
                    type.Datatype = QLatin1String(row[1]);
                }
        }
        return &type;
    }

    const TySettingsSchemaType *ComplexType(const Ref<IySchemaComplexType> &Complex, TySettingsSchemaType &Type) {
        Type.NodeType = TySettingsSchemaNodeType::nodeComplexType;
        // Attributes are collected before any early return, so they are known even for a type
        // whose content is refused. The version attribute of the root is looked up here later.
        for (const TySchemaAttributeUse &a : Complex->getAttributes())
            Type.Attributes.push_back({a.Name, a.FixedValue});
        // Content derived from another type (simple or complex content)
        // stays a model the merge refuses.
        const Ref<IySchemaType> base = Complex->getBaseType();
        // A base that is absent or anyType is the ordinary case of a type not derived from
        // another.
        if (base && !(base->getNamespaceURI() == cXSD && base->getName() == QLatin1String("anyType")))
            return &Type;
        if (const Ref<IySchemaModelGroup> model = Complex->getContentModel()) {
            Type.Pattern = Particle(model);
            // Mixed content gets its pattern but not this model, and the merge asks for both: text
            // between child elements would be lost in the output.
            if (Complex->getContentType() != TySchemaContentType::ctMixed)
                Type.Model = TySettingsSchemaNodeType::nodeModelComplex;
        }
        return &Type;
    }

    // An enumeration takes precedence over the base type, so an enumerated type carries its values
    // and no datatype. Lists and unions keep the defaults.
    const TySettingsSchemaType *SimpleType(const Ref<IySchemaSimpleType> &Simple, TySettingsSchemaType &Type) {
        if (Simple->getVariety() != TySchemaVariety::vtAtomic)
            return &Type;
        const QStringList values = Simple->getEnumeration();
        if (!values.isEmpty()) {
            Type.NodeType = TySettingsSchemaNodeType::nodeSimpleTypeEnumerated;
            Type.Enumerations = values;
            return &Type;
        }
        if (const Ref<IySchemaType> base = Simple->getBaseType()) {
            Type.NodeType = TySettingsSchemaNodeType::nodeSimpleTypeDatatypeRef;
            // The direct base only, by local name: a restriction of decimal gives "decimal", a
            // restriction of string gives "string".
            Type.Datatype = base->getName();
        }
        return &Type;
    }

    // Turns a particle into a pattern, in two steps: first what it holds, then a repetition around
    // it unless it occurs exactly once. A sequence with a single element of minOccurs 0 and no
    // upper limit thus becomes a repetition of that element, the list form that the merge accepts.
    const TySettingsSchemaPattern *Particle(const Ref<IySchemaParticle> &Particle_) {
        const TySettingsSchemaPattern *pattern = nullptr;
        if (const Ref<IySchemaElement> e = As<IySchemaElement>(Particle_)) {
            TySettingsSchemaPattern &p = NewPattern();
            p.NodeType = TySettingsSchemaNodeType::nodeElement;
            p.Element = Element(e);
            pattern = &p;
        } else if (Particle_->getItemType() == TySchemaItemType::itSequence) {
            std::vector<const TySettingsSchemaPattern *> items;
            for (const Ref<IySchemaParticle> &item : As<IySchemaModelGroup>(Particle_)->getParticles())
                items.push_back(Particle(item));
            // A sequence of one is replaced by its item. Nothing is lost, as the item's own
            // occurrence limits are already part of its pattern and those of the sequence are
            // applied below.
            if (items.size() == 1) {
                pattern = items.front();
            } else {
                TySettingsSchemaPattern &p = NewPattern();
                p.NodeType = TySettingsSchemaNodeType::nodeSequence;
                p.Items = std::move(items);
                pattern = &p;
            }
        } else {
            pattern = &NewPattern(); // choice, all, any: not for the merge
        }
        const int32_t min = Particle_->getMinOccurs();
        const int32_t max = Particle_->getMaxOccurs();
        // An optional element (0 to 1) does not pass here and becomes a repetition, which matters
        // to the merge: it takes only plain elements as members of a longer sequence.
        if (min == 1 && max == 1)
            return pattern;
        TySettingsSchemaPattern &repetition = NewPattern();
        repetition.NodeType = TySettingsSchemaNodeType::nodeRepetition;
        repetition.Item = pattern;
        repetition.Min = min;
        repetition.Max = max;
        return &repetition;
    }

    CySettingsSchema &_Schema;
    Ref<IySchemaSet> _Set;
    // The three tables point into the deques of _Schema and serve only while reading; they find
    // entries that exist already and so end the recursion on types that contain themselves.
    QHash<QString, const TySettingsSchemaElement *> _GlobalElements;
    QHash<QString, const TySettingsSchemaType *> _NamedTypes;
    QHash<QString, const TySettingsSchemaType *> _BuiltInTypes;
};

// Compares the local name only; null when the type has no such attribute.
const TySettingsSchemaAttribute *TySettingsSchemaType::FindAttribute(const QString &Name) const {
    for (const TySettingsSchemaAttribute &a : Attributes)
        if (a.Name == Name)
            return &a;
    return nullptr;
}

// The reader and the schema set it loaded go away here; the model keeps its own strings and
// pointers into its own deques. A memberwise copy of this object would therefore point into the
// original.
CySettingsSchema::CySettingsSchema(const Ref<IyURL> &XMLSchemaURL) {
    TySettingsSchemaReader reader(*this, XMLSchemaURL);
    reader.Read();
}

namespace {

// The record's first field; another form (or none) is no record.
constexpr quint32 cSettingsSchemaRecordForm = 0x54535331; // "TSS1"

// Finds the position by address, not by value, and gives -1 for null. The search is linear, so
// saving takes time in proportion to entries times references. A pointer from outside the deque
// raises.
template <class T> qint32 IndexIn(const std::deque<T> &Items, const T *Item) {
    if (!Item)
        return -1;
    for (size_t i = 0; i < Items.size(); ++i)
        if (&Items[i] == Item)
            return qint32(i);
    throw CyShouldNeverHappenException();
}

// Null for -1; false for an index outside the items.
template <class T> bool ItemAt(const std::deque<T> &Items, qint32 Index, const T *&Item) {
    Item = nullptr;
    // Null is a valid answer here; a caller that needs an entry must test the pointer as well.
    if (Index == -1)
        return true;
    // The sign is tested first, as a negative index converted to size_t would become a huge
    // number.
    if (Index < 0 || size_t(Index) >= Items.size())
        return false;
    Item = &Items[size_t(Index)];
    return true;
}

// A count read from a record, within what the rest of the record can hold.
bool CountOf(QDataStream &In, qint32 &Count) {
    In >> Count;
    // Each counted entry takes at least one byte, so a count above the bytes left cannot be true.
    // It is refused before a resize would allocate memory for it.
    return In.status() == QDataStream::Ok && Count >= 0 && Count <= In.device()->bytesAvailable();
}

} // namespace

// Writes the form number, the three counts, the elements, patterns and types, and last the root's
// index. Restore reads the same fields in the same order, so a change to either needs the other
// changed and a new form number, or older records would be misread.
QByteArray CySettingsSchema::Save() const {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Fixed, so that the bytes do not depend on the Qt version in use; Restore must set the same
    // one.
    out.setVersion(QDataStream::Qt_6_0);
    out << cSettingsSchemaRecordForm << qint32(_Elements.size()) << qint32(_Patterns.size()) << qint32(_Types.size());
    for (const TySettingsSchemaElement &e : _Elements)
        out << e.LocalName << e.Namespace << IndexIn(_Types, e.Type);
    for (const TySettingsSchemaPattern &p : _Patterns) {
        // The enumerators are stored by number, so reordering them changes the meaning of existing
        // records.
        out << quint8(p.NodeType) << IndexIn(_Elements, p.Element) << IndexIn(_Patterns, p.Item) << qint32(p.Min)
            << qint32(p.Max) << qint32(p.Items.size());
        for (const TySettingsSchemaPattern *item : p.Items)
            out << IndexIn(_Patterns, item);
    }
    for (const TySettingsSchemaType &t : _Types) {
        out << quint8(t.NodeType) << quint8(t.Model) << IndexIn(_Patterns, t.Pattern) << qint32(t.Attributes.size());
        for (const TySettingsSchemaAttribute &a : t.Attributes)
            out << a.Name << a.FixedValue;
        out << t.Datatype << t.Enumerations;
    }
    out << IndexIn(_Elements, _Root);
    return bytes;
}

// Gives null for a record that does not fit, so the caller must test the result before use.
Ref<CySettingsSchema> CySettingsSchema::Restore(const QByteArray &Bytes) {
    QDataStream in(Bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 form = 0;
    in >> form;
    qint32 elements = 0, patterns = 0, types = 0;
    // The counts are read within the condition, left to right in the order Save wrote them; the
    // first bad one ends the reading.
    if (form != cSettingsSchemaRecordForm || !CountOf(in, elements) || !CountOf(in, patterns) || !CountOf(in, types))
        return nullptr;
    const Ref<CySettingsSchema> schema = New<CySettingsSchema>();
    // Made first, so that the indexes can be turned into addresses as read.
    schema->_Elements.resize(size_t(elements));
    schema->_Patterns.resize(size_t(patterns));
    schema->_Types.resize(size_t(types));
    // Takes nodeSimpleTypeEnumerated as the highest valid number, so an enumerator added after it
    // must move this bound. A read past the end gives 0, which passes here and is caught by the
    // status test at the end.
    const auto nodeType = [&in](TySettingsSchemaNodeType &Type) {
        quint8 value = 0;
        in >> value;
        Type = TySettingsSchemaNodeType(value);
        return value <= quint8(TySettingsSchemaNodeType::nodeSimpleTypeEnumerated);
    };
    qint32 index = 0;
    for (TySettingsSchemaElement &e : schema->_Elements) {
        in >> e.LocalName >> e.Namespace >> index;
        // The types are still blank at this point; only their addresses are needed, so references
        // may run forward as well as back.
        if (!ItemAt(schema->_Types, index, e.Type))
            return nullptr;
    }
    for (TySettingsSchemaPattern &p : schema->_Patterns) {
        qint32 element = 0, item = 0, count = 0;
        if (!nodeType(p.NodeType))
            return nullptr;
        in >> element >> item >> p.Min >> p.Max;
        if (!ItemAt(schema->_Elements, element, p.Element) || !ItemAt(schema->_Patterns, item, p.Item) ||
            !CountOf(in, count))
            return nullptr;
        p.Items.resize(size_t(count));
        for (const TySettingsSchemaPattern *&member : p.Items) {
            in >> index;
            // -1 would pass ItemAt as null, but the merge follows the members of a sequence
            // without a test, so null is refused here.
            if (!ItemAt(schema->_Patterns, index, member) || !member)
                return nullptr;
        }
    }
    for (TySettingsSchemaType &t : schema->_Types) {
        qint32 attributes = 0;
        if (!nodeType(t.NodeType) || !nodeType(t.Model))
            return nullptr;
        in >> index;
        // The pattern may be null, as it is for simple types.
        if (!ItemAt(schema->_Patterns, index, t.Pattern) || !CountOf(in, attributes))
            return nullptr;
        t.Attributes.resize(size_t(attributes));
        for (TySettingsSchemaAttribute &a : t.Attributes)
            in >> a.Name >> a.FixedValue;
        in >> t.Datatype >> t.Enumerations;
    }
    in >> index;
    // The status covers the reads above that were not tested one by one, such as the strings.
    // Bytes left over also mean that the record is not of this layout.
    if (!ItemAt(schema->_Elements, index, schema->_Root) || !schema->_Root || in.status() != QDataStream::Ok ||
        !in.atEnd())
        return nullptr;
    return schema;
}

// ---------------------------------------------------------------------------

CySettingsMerger::CySettingsMerger(const Ref<IyDOMDocument> &FactoryDocument, const Ref<IyOutputStream> &OutputStream)
    : _FactorySettingsDocument(FactoryDocument), _TextOutputStream(New<CyTextOutputStream>(OutputStream)) {}

void CySettingsMerger::Finish() { _TextOutputStream->Finish(); }

// Writes one element and, by recursion, what it contains. SettingsElement comes from the user
// document or, below a point where that had a gap, from the factory document. XPath is its path by
// names, used to find the counterpart in the factory document. Attributes of the source are not
// written.
void CySettingsMerger::Merge(const TySettingsSchemaElement &Element, const Ref<IyDOMElement> &SettingsElement,
                             const QString &XPath) {
    using enum TySettingsSchemaNodeType;
    // Local names throughout: the merged text declares the namespace as the
    // default one, so a prefix of the working copy has no place in it.
    const QString name = SettingsElement->getBaseName();
    const TySettingsSchemaType *type = Element.Type;
    Check(type != nullptr, __LINE__);

    // Extends the path by the child's name without a position: below "/TN:a" a child b has
    // "/TN:a/TN:b", and so has each further b.
    const auto mergeChild = [&](const TySettingsSchemaElement &E, const Ref<IyDOMNode> &Child) {
        const Ref<IyDOMElement> child = Child.as<IyDOMElement>();
        Check(bool(child), __LINE__);
        Merge(E, child, XPath + QStringLiteral("/TN:") + child->getBaseName());
    };
    // Direct children only, and only those in the namespace bound to TN; an element of the same
    // name in another namespace is not found.
    const auto children = [&](const TySettingsSchemaElement &E) {
        return SettingsElement->selectNodes(QStringLiteral("TN:") + E.LocalName);
    };
    const auto writeSimple = [&](const QString &Name, const QString &Text) {
        _TextOutputStream->WriteLine(u'<' + Name + u'>' + CyXMLEscaper::EscapeText(Text) + QStringLiteral("</") + Name +
                                     u'>');
    };

    switch (type->NodeType) {
    case nodeComplexType: {
        Check(type->Model == nodeModelComplex && type->Pattern, __LINE__);
        const TySettingsSchemaPattern &pattern = *type->Pattern;
        // An empty list is an empty element, as the factory files write it.
        if (pattern.NodeType == nodeRepetition && pattern.Item && pattern.Item->NodeType == nodeElement &&
            pattern.Min == 0 && children(*pattern.Item->Element)->getLength() == 0) {
            _TextOutputStream->WriteLine(u'<' + name + QStringLiteral("/>"));
            break;
        }
        _TextOutputStream->WriteLine(u'<' + name + u'>');
        switch (pattern.NodeType) {
        case nodeElement: {
            // The child must be there exactly once, with no recourse to the factory document. A
            // sequence of one element arrives here too, since the reader replaced it by its item.
            const Ref<IyDOMNodeList> found = children(*pattern.Element);
            Check(found->getLength() == 1, __LINE__);
            mergeChild(*pattern.Element, found->getItem(0));
            break;
        }
        case nodeRepetition: {
            Check(pattern.Item && pattern.Item->NodeType == nodeElement, __LINE__);
            // A negative Max stands for no upper limit; a list with a limit, such as 0 to 5, is
            // refused once it has entries.
            Check(pattern.Min >= 0 && pattern.Max < 0, __LINE__);
            const TySettingsSchemaElement &e = *pattern.Item->Element;
            const Ref<IyDOMNodeList> found = children(e);
            Check(found->getLength() >= pattern.Min, __LINE__);
            // The entries are taken over in their document order. The factory's list is not
            // consulted, so entries the user removed do not come back.
            for (int32_t i = 0; i < found->getLength(); ++i)
                mergeChild(e, found->getItem(i));
            break;
        }
        case nodeSequence:
            // The schema sets the output order, and children it does not name are dropped. With a,
            // b, c in the schema and c, a in the user document, the result is a, the factory's b,
            // then c.
            for (const TySettingsSchemaPattern *item : pattern.Items) {
                Check(item->NodeType == nodeElement, __LINE__);
                const TySettingsSchemaElement &e = *item->Element;
                const Ref<IyDOMNodeList> found = children(e);
                if (found->getLength() == 1) {
                    mergeChild(e, found->getItem(0));
                } else {
                    // Only absence is made good from the factory document; a child that occurs
                    // twice fails the merge.
                    Check(found->getLength() == 0, __LINE__);
                    const Ref<IyDOMNodeList> factory = _FactorySettingsDocument->selectNodes(
                        XPath + QStringLiteral("/TN:") + e.LocalName);
                    Check(factory->getLength() == 1, __LINE__);
                    // The factory's subtree takes the same way as the user's, so it is checked
                    // against the schema too.
                    mergeChild(e, factory->getItem(0));
                }
            }
            break;
        default:
            Check(false, __LINE__);
        }
        _TextOutputStream->WriteLine(QStringLiteral("</") + name + u'>');
        break;
    }
    case nodeSimpleTypeDatatypeRef:
        // Datatype is the type one step up. A string gives anySimpleType and an integer gives
        // decimal, and both pass; an int gives long and fails the merge. The text itself is not
        // checked against the datatype.
        Check(type->Datatype == QLatin1String("anySimpleType") || type->Datatype == QLatin1String("decimal"), __LINE__);
        writeSimple(name, SettingsElement->getText());
        break;
    case nodeSimpleTypeEnumerated: {
        // The value as it stands is compared, so that a value holding "&" or
        // "<" is recognised too; it is escaped when written.
        const QString text = SettingsElement->getText();
        // An exact comparison: a difference in case or a space around the value makes it unknown.
        if (type->Enumerations.contains(text)) {
            writeSimple(name, text);
            break;
        }
        // A value the schema no longer allows: the factory value.
        const Ref<IyDOMNodeList> factory = _FactorySettingsDocument->selectNodes(XPath);
        // Inside a list the path matches the fields of all factory entries together, so the
        // replacement succeeds only when there is exactly one.
        Check(factory->getLength() == 1, __LINE__);
        const Ref<IyDOMNode> node = factory->getItem(0);
        // Written without a test against the enumeration.
        writeSimple(node->getBaseName(), node->getText());
        break;
    }
    default:
        Check(false, __LINE__);
    }
}

QString MergeSettingsDocuments(const Ref<IyDOMDocument> &UserDocument, const Ref<IyDOMDocument> &FactoryDocument,
                               const Ref<IyURL> &XMLSchemaURL) {
    // The temporary schema lives until the inner call has returned, which is long enough because
    // the result is a string of its own. A caller with many merges can keep a schema and use the
    // other overload.
    return MergeSettingsDocuments(UserDocument, FactoryDocument, *New<CySettingsSchema>(XMLSchemaURL));
}

QString MergeSettingsDocuments(const Ref<IyDOMDocument> &UserDocument, const Ref<IyDOMDocument> &FactoryDocument,
                               const CySettingsSchema &Schema) {
    const TySettingsSchemaElement &root = Schema.getRootElement();
    const Ref<IyDOMElement> userRoot = UserDocument->getDocumentElement();
    // The type is needed again below for the version attribute, so it is tested before any work.
    Check(bool(userRoot) && root.Type, __LINE__);

    QString text;
    {
        const Ref<CyStringOutputStream> output = New<CyStringOutputStream>(text);
        const Ref<CySettingsMerger> merger = New<CySettingsMerger>(FactoryDocument, output);
        merger->Merge(root, userRoot, QStringLiteral("/TN:") + userRoot->getBaseName());
        // The text stream is finished first, then the string stream under it, and both before the
        // text is read and changed below.
        merger->Finish();
        output->Finish();
    }

    // The merge writes the root's start tag first and without attributes, so the text between the
    // first "<" and the next ">" is the name: for "<a>" open is 0, close is 2 and the name is "a".
    const qsizetype open = text.indexOf(u'<');
    const qsizetype close = text.indexOf(u'>', open + 1);
    Check(open >= 0 && close > open, __LINE__);
    const QString rootName = text.mid(open + 1, close - open - 1);
    const TySettingsSchemaAttribute *version = root.Type->FindAttribute(QStringLiteral("version"));
    // The version comes from the schema, whatever the user document said. A null value means that
    // the schema fixes none, which differs from a fixed empty one; QDataStream keeps the two
    // apart, so this holds for a restored schema as well.
    Check(version && !version->FixedValue.isNull(), __LINE__);
    // The declaration names UTF-16, so the text must be stored in that encoding. The arguments are
    // filled in by one call, so a "%1" inside a value is not replaced in turn.
    const QString startTag = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n") +
                             QStringLiteral("<%1 version=\"%2\" xmlns=\"%3\">")
                                 .arg(rootName, CyXMLEscaper::EscapeAttributeValue(version->FixedValue),
                                      CyXMLEscaper::EscapeAttributeValue(root.Namespace));
    // Only the root's own start tag: an element further down may bear the
    // root's name, and a declaration there would spoil the document.
    text.replace(open, close - open + 1, startTag);
    return text;
}

void RaiseSettingsParseError(const Ref<IyDOMParseError> &Error) {
    QString reason = Error->getReason();
    // Line breaks are taken out so that the reason stays on its own line of the message.
    reason.remove(QStringLiteral("\r\n"));
    throw QuintleException(Error->getErrorCode(),
                           RESOURCE_STRING("SettingsMerger_y", "Line: %d\r\nLinepos: %d\r\nReason: %s"),
                           {Error->getLine(), Error->getLinepos(), reason});
}

namespace {

// Free-threaded, whitespace not kept, nothing fetched, no validation on parse.
Ref<IyDOMDocument> CreateXMLDOMDocument() {
    return MSXMLCreator()->CreateXMLDOMDocument(true, false, false, false, true);
}

} // namespace

// Reads the whole file at once; the returned stream works on the bytes in memory, and the file is
// closed when this function ends.
Ref<IyInputStream> OpenSettingsInputStream(const Ref<IyURL> &URL) {
    const QString path = New<CyLocalURL>(URL)->getAsPath()->getToStr();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw QuintleException(RESOURCE_STRING("SettingsMerger_y", "Cannot open \"%s\": %s."),
                               {path, file.errorString()});
    const QByteArray bytes = file.readAll();
    // Tested after the read, because readAll reports a failure only by returning what it had got
    // so far.
    if (file.error() != QFileDevice::NoError)
        throw QuintleException(RESOURCE_STRING("SettingsMerger_y", "Cannot read \"%s\": %s."),
                               {path, file.errorString()});
    return New<CyMemoryInputStream>(bytes);
}

Ref<IyDOMDocument> LoadSettingsXMLDOMDocument(const Ref<IyURL> &SettingURL, const Ref<IyInputStream> &InputStream) {
    const Ref<IyDOMDocument> document = CreateXMLDOMDocument();
    // All of it in memory first, so that a slow or failing source never
    // leaves the parser half-way.
    QByteArray bytes;
    char buffer[65536];
    // A read may bring less than the buffer holds, so the loop goes on until nothing more comes,
    // and appends only the n bytes received.
    for (Int64 n; (n = InputStream->Read(buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, qsizetype(n));
    if (!CyMSXMLDOMDocumentLoader::Load_SYNCHRONOUS_(document, SettingURL->getToStr(), New<CyMemoryInputStream>(bytes)))
        RaiseSettingsParseError(document->getParseError());
    // Binds TN to the first namespace of the document. The merge's selections all use that prefix,
    // so a document made in another way needs the same property before it is merged.
    const TyArrayOfString namespaces = document->getNamespaces();
    if (!namespaces.empty())
        document->setProperty(QStringLiteral("SelectionNamespaces"),
                              QStringLiteral("xmlns:TN=\"%1\"").arg(namespaces.front()));
    return document;
}
