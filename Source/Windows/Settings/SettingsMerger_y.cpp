/*
 * Writes a settings document anew along its XML schema, taking values from the user's document and
 * filling gaps from the factory document. TySettingsSchemaReader first turns the XSD into a graph
 * of elements, types and patterns owned by CySettingsSchema. CySettingsMerger then walks that
 * graph and the user's elements together and writes text, and MergeSettingsDocuments finally
 * replaces the root's start tag with one that carries version and namespace. Only a narrow set of
 * schema shapes is handled; any other shape throws and ends the whole merge. The loading functions
 * at the end serve settings and schema files alike.
 */
#include "Windows/Settings/SettingsMerger_y.h"

#include "Collections/Assert_y.h"
#include "Collections/Exception_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/XMLEscaper_y.h"
#include "IO/Path_y.h"
#include "XML/MSXMLCreator_y.h"
#include "XML/MSXMLDOMDocumentLoader_y.h"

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

const QString cXSD = QStringLiteral("http://www.w3.org/2001/XMLSchema");

// The built-in datatypes the grammar model writes as a reference to another
// datatype: name, then the datatype it refers to.
const char *const cBuiltInDatatypeRefs[][2] = {
    {"anyURI", "anySimpleType"},      {"base64Binary", "anySimpleType"},   {"byte", "short"},
    {"date", "anySimpleType"},        {"dateTime", "anySimpleType"},       {"decimal", "anySimpleType"},
    {"double", "anySimpleType"},      {"duration", "anySimpleType"},       {"ENTITY", "NCName"},
    {"ENTITIES", "NCName"},           {"float", "anySimpleType"},          {"gDay", "anySimpleType"},
    {"gMonth", "anySimpleType"},      {"gMonthDay", "anySimpleType"},      {"gYear", "anySimpleType"},
    {"gYearMonth", "anySimpleType"},  {"hexBinary", "anySimpleType"},      {"ID", "NCName"},
    {"IDREF", "NCName"},              {"IDREFS", "NCName"},                {"int", "long"},
    {"integer", "decimal"},           {"language", "token"},               {"long", "integer"},
    {"Name", "token"},                {"NCName", "Name"},                  {"negativeInteger", "nonPositiveInteger"},
    {"NMTOKEN", "token"},             {"NMTOKENS", "token"},               {"nonNegativeInteger", "integer"},
    {"nonPositiveInteger", "integer"}, {"normalizedString", "string"},     {"NOTATION", "anySimpleType"},
    {"positiveInteger", "nonNegativeInteger"}, {"QName", "anySimpleType"}, {"short", "int"},
    {"string", "anySimpleType"},      {"time", "anySimpleType"},           {"token", "normalizedString"},
    {"unsignedByte", "unsignedShort"}, {"unsignedInt", "unsignedLong"},    {"unsignedLong", "nonNegativeInteger"},
    {"unsignedShort", "unsignedInt"},
};

// Callers use isNull to tell a missing attribute from an empty one, so null has to pass through
// unchanged.
QString Attribute(const Ref<IyDOMNode> &Node, const QString &Name) {
    const Ref<IyDOMElement> element = Node.as<IyDOMElement>();
    return element ? element->getAttribute(Name) : QString();
}

// Gives -1 for "unbounded", which Merge recognises by Max < 0. A missing attribute gives the
// default, which is 1 for both bounds in Particle.
int32_t Occurs(const QString &Text, int32_t Default) {
    if (Text.isNull())
        return Default;
    if (Text.trimmed() == QLatin1String("unbounded"))
        return -1;
    return yString::ToInteger(Text.trimmed());
}

} // namespace

// Reads the parts of an XSD that the merge asks about.
class TySettingsSchemaReader {
public:
    TySettingsSchemaReader(CySettingsSchema &Schema, const Ref<IyURL> &XMLSchemaURL) : _Schema(Schema) {
        _Document = LoadSettingsXMLDOMDocument(XMLSchemaURL, OpenSettingsInputStream(XMLSchemaURL));
        // The loader has bound the prefix TN; here xs takes its place, so the queries below work
        // whatever prefix the schema itself uses for the XSD namespace.
        _Document->setProperty(QStringLiteral("SelectionNamespaces"),
                               QStringLiteral("xmlns:xs=\"%1\"").arg(cXSD));
        _SchemaElement = _Document->getDocumentElement();
        if (!_SchemaElement || _SchemaElement->getBaseName() != QLatin1String("schema") ||
            _SchemaElement->getNamespaceURI() != cXSD)
            throw QuintleException(QStringLiteral("\"%s\" is no XML schema."), {XMLSchemaURL->getToStr()});
        _TargetNamespace = _SchemaElement->getAttribute(QStringLiteral("targetNamespace"));
        // A missing elementFormDefault counts as unqualified, as XSD has it.
        _Qualified = _SchemaElement->getAttribute(QStringLiteral("elementFormDefault")) == QLatin1String("qualified");
        const Ref<IyDOMNamedNodeMap> attributes = _SchemaElement->getAttributes();
        for (int32_t i = 0; i < attributes->getLength(); ++i) {
            const Ref<IyDOMNode> a = attributes->getItem(i);
            const QString name = a->getNodeName();
            // The default namespace is stored under the empty prefix, which is what Resolve looks
            // up for a name without a colon. For "xmlns:xs", mid(6) leaves "xs".
            if (name == QLatin1String("xmlns"))
                _Prefixes.insert(QString(), a->getNodeValue());
            else if (name.startsWith(QLatin1String("xmlns:")))
                _Prefixes.insert(name.mid(6), a->getNodeValue());
        }
    }

    // The first global element in document order is taken as the root, so a schema with several
    // global elements must put the root's first. Everything reachable from it is read by
    // recursion; global declarations that nothing refers to are never read.
    void Read() {
        const Ref<IyDOMNode> first = _SchemaElement->selectSingleNode(QStringLiteral("xs:element"));
        if (!first)
            throw QuintleException(QStringLiteral("The XML schema declares no element."));
        _Schema._Root = GlobalElement(Attribute(first, QStringLiteral("name")));
    }

private:
    // A QName of the schema as namespace and local name.
    std::pair<QString, QString> Resolve(const QString &QName) const {
        // With xs bound to the XSD namespace, "xs:string" gives that namespace and "string". A
        // name without a colon gets the default namespace, and an undeclared prefix gives a null
        // one.
        const qsizetype colon = QName.indexOf(u':');
        const QString prefix = colon < 0 ? QString() : QName.left(colon);
        return {_Prefixes.value(prefix), colon < 0 ? QName : QName.mid(colon + 1)};
    }

    // Pointers and references to earlier entries are kept while more are added, so _Types,
    // _Patterns and _Elements must be containers that do not move their entries on emplace_back.
    TySettingsSchemaType &NewType() { return _Schema._Types.emplace_back(); }
    TySettingsSchemaPattern &NewPattern() { return _Schema._Patterns.emplace_back(); }

    // One shared type with its default fields stands for all types from foreign namespaces, since
    // this reader sees a single schema document.
    const TySettingsSchemaType *OtherType() {
        if (!_Other)
            _Other = &NewType();
        return _Other;
    }

    const TySettingsSchemaElement *GlobalElement(const QString &Name) {
        if (const auto found = _GlobalElements.constFind(Name); found != _GlobalElements.constEnd())
            return *found;
        const Ref<IyDOMNode> node =
            _SchemaElement->selectSingleNode(QStringLiteral("xs:element[@name='%1']").arg(Name));
        if (!node)
            throw QuintleException(QStringLiteral("The XML schema declares no element \"%s\"."), {Name});
        TySettingsSchemaElement &element = _Schema._Elements.emplace_back();
        // Registered before its type is read, so that an element that contains a ref to itself
        // finds this entry instead of recursing without end.
        _GlobalElements.insert(Name, &element);
        element.LocalName = Name;
        element.Namespace = _TargetNamespace;
        element.Type = ElementType(node);
        return &element;
    }

    const TySettingsSchemaElement *LocalElement(const Ref<IyDOMNode> &Node) {
        const QString ref = Attribute(Node, QStringLiteral("ref"));
        // A ref leads to the shared global element. Its prefix is dropped, so the name is looked
        // up among the global elements of this schema.
        if (!ref.isNull())
            return GlobalElement(Resolve(ref).second);
        TySettingsSchemaElement &element = _Schema._Elements.emplace_back();
        element.LocalName = Attribute(Node, QStringLiteral("name"));
        const QString form = Attribute(Node, QStringLiteral("form"));
        // An element's own form attribute overrides the schema-wide default. An unqualified local
        // element has no namespace.
        const bool qualified = form.isNull() ? _Qualified : form == QLatin1String("qualified");
        element.Namespace = qualified ? _TargetNamespace : QString();
        element.Type = ElementType(Node);
        return &element;
    }

    // A type attribute is tried first, then an inline complex type, then an inline simple one. An
    // element with none of these is of anyType, which is the rule of XSD.
    const TySettingsSchemaType *ElementType(const Ref<IyDOMNode> &Node) {
        const QString type = Attribute(Node, QStringLiteral("type"));
        if (!type.isNull())
            return NamedType(type);
        if (const Ref<IyDOMNode> complex = Node->selectSingleNode(QStringLiteral("xs:complexType")))
            return ComplexType(complex, NewType());
        if (const Ref<IyDOMNode> simple = Node->selectSingleNode(QStringLiteral("xs:simpleType")))
            return SimpleType(simple, NewType());
        return BuiltInType(QStringLiteral("anyType"));
    }

    const TySettingsSchemaType *NamedType(const QString &QName) {
        const auto [ns, local] = Resolve(QName);
        // Built-in names are sorted out before the target namespace is compared; only names of the
        // target namespace are searched for in the document.
        if (ns == cXSD)
            return BuiltInType(local);
        if (ns != _TargetNamespace)
            return OtherType();
        if (const auto found = _NamedTypes.constFind(local); found != _NamedTypes.constEnd())
            return *found;
        // Registered before it is read, so that a type may contain itself.
        TySettingsSchemaType &type = NewType();
        _NamedTypes.insert(local, &type);
        if (const Ref<IyDOMNode> complex =
                _SchemaElement->selectSingleNode(QStringLiteral("xs:complexType[@name='%1']").arg(local)))
            return ComplexType(complex, type);
        if (const Ref<IyDOMNode> simple =
                _SchemaElement->selectSingleNode(QStringLiteral("xs:simpleType[@name='%1']").arg(local)))
            return SimpleType(simple, type);
        throw QuintleException(QStringLiteral("The XML schema declares no type \"%s\"."), {QName});
    }

    // Reduces a built-in datatype to what Merge tests. The table is followed one step only:
    // xs:string refers to anySimpleType and xs:integer to decimal, both of which Merge accepts,
    // while xs:int refers to long, which it refuses. A name not in the table keeps the default
    // fields.
    const TySettingsSchemaType *BuiltInType(const QString &Name) {
        if (const auto found = _BuiltInTypes.constFind(Name); found != _BuiltInTypes.constEnd())
            return *found;
        TySettingsSchemaType &type = NewType();
        _BuiltInTypes.insert(Name, &type);
        // Treated as an enumeration of its four spellings, so that Merge replaces any other text
        // with the factory value.
        if (Name == QLatin1String("boolean")) {
            type.NodeType = TySettingsSchemaNodeType::nodeSimpleTypeEnumerated;
            type.Enumerations = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("false"),
                                 QStringLiteral("true")};
        } else if (Name == QLatin1String("anyType")) {
            type.NodeType = TySettingsSchemaNodeType::nodeComplexType;
            type.Model = TySettingsSchemaNodeType::nodeModelComplex;
            type.Pattern = &NewPattern();  // a wildcard: no pattern the merge knows
        } else {
            for (const auto &row : cBuiltInDatatypeRefs)
                if (Name == QLatin1String(row[0])) {
                    type.NodeType = TySettingsSchemaNodeType::nodeSimpleTypeDatatypeRef;
                    type.Datatype = QLatin1String(row[1]);
                }
        }
        return &type;
    }

    const TySettingsSchemaType *ComplexType(const Ref<IyDOMNode> &Node, TySettingsSchemaType &Type) {
        Type.NodeType = TySettingsSchemaNodeType::nodeComplexType;
        const bool mixed = Attribute(Node, QStringLiteral("mixed")).trimmed() == QLatin1String("true");
        const Ref<IyDOMNodeList> children = Node->getChildNodes();
        for (int32_t i = 0; i < children->getLength(); ++i) {
            const Ref<IyDOMNode> child = children->getItem(i);
            if (child->getNodeType() != TyDOMNodeType::ntElement || child->getNamespaceURI() != cXSD)
                continue;
            const QString kind = child->getBaseName();
            if (kind == QLatin1String("attribute")) {
                // FixedValue stays null when the attribute has no fixed value;
                // MergeSettingsDocuments relies on that when it looks for the version.
                Type.Attributes.push_back(
                    {Attribute(child, QStringLiteral("name")), Attribute(child, QStringLiteral("fixed"))});
            } else if (kind == QLatin1String("sequence") || kind == QLatin1String("choice") ||
                       kind == QLatin1String("all") || kind == QLatin1String("group")) {
                Type.Pattern = Particle(child);
                // Mixed content leaves Model unset and so fails the first check in Merge, because
                // text between the child elements would be lost.
                if (!mixed)
                    Type.Model = TySettingsSchemaNodeType::nodeModelComplex;
            }
            // simpleContent and complexContent stay a model the merge refuses.
        }
        return &Type;
    }

    const TySettingsSchemaType *SimpleType(const Ref<IyDOMNode> &Node, TySettingsSchemaType &Type) {
        const Ref<IyDOMNode> restriction = Node->selectSingleNode(QStringLiteral("xs:restriction"));
        if (!restriction)
            return &Type;  // list or union
        const Ref<IyDOMNodeList> values = restriction->selectNodes(QStringLiteral("xs:enumeration/@value"));
        // Enumerated values take precedence over the base type, as they are what Merge can check a
        // value against.
        if (values->getLength() > 0) {
            Type.NodeType = TySettingsSchemaNodeType::nodeSimpleTypeEnumerated;
            for (int32_t i = 0; i < values->getLength(); ++i)
                Type.Enumerations.append(values->getItem(i)->getNodeValue());
            return &Type;
        }
        const QString base = Attribute(restriction, QStringLiteral("base"));
        if (!base.isNull()) {
            Type.NodeType = TySettingsSchemaNodeType::nodeSimpleTypeDatatypeRef;
            // Only the local name of the base is kept, without following it further. A restriction
            // of xs:decimal therefore gives "decimal", which Merge accepts, and one of xs:string
            // gives "string", which it does not.
            Type.Datatype = Resolve(base).second;
        }
        return &Type;
    }

    // Turns a particle into a pattern, recursing into sequences, and wraps it in a repetition
    // unless it occurs exactly once.
    const TySettingsSchemaPattern *Particle(const Ref<IyDOMNode> &Node) {
        const QString kind = Node->getBaseName();
        const TySettingsSchemaPattern *pattern = nullptr;
        if (kind == QLatin1String("element")) {
            TySettingsSchemaPattern &p = NewPattern();
            p.NodeType = TySettingsSchemaNodeType::nodeElement;
            p.Element = LocalElement(Node);
            pattern = &p;
        } else if (kind == QLatin1String("sequence")) {
            std::vector<const TySettingsSchemaPattern *> items;
            const Ref<IyDOMNodeList> children = Node->getChildNodes();
            for (int32_t i = 0; i < children->getLength(); ++i) {
                const Ref<IyDOMNode> child = children->getItem(i);
                if (child->getNodeType() == TyDOMNodeType::ntElement && child->getNamespaceURI() == cXSD &&
                    child->getBaseName() != QLatin1String("annotation"))
                    items.push_back(Particle(child));
            }
            // A sequence of one item stands for the item itself. A list type, a sequence holding
            // one element with maxOccurs="unbounded", so becomes a plain repetition, the form
            // Merge expects as the pattern of a type. An empty sequence stays a sequence without
            // items.
            if (items.size() == 1) {
                pattern = items.front();
            } else {
                TySettingsSchemaPattern &p = NewPattern();
                p.NodeType = TySettingsSchemaNodeType::nodeSequence;
                p.Items = std::move(items);
                pattern = &p;
            }
        } else {
            pattern = &NewPattern();  // choice, all, group, any: not for the merge
        }
        const int32_t min = Occurs(Attribute(Node, QStringLiteral("minOccurs")), 1);
        const int32_t max = Occurs(Attribute(Node, QStringLiteral("maxOccurs")), 1);
        // An element with minOccurs="0" and no maxOccurs becomes a repetition with Min 0 and Max
        // 1. Merge refuses that, as it wants Max below 0, and it also refuses any repetition that
        // is one item of a longer sequence.
        if (min == 1 && max == 1)
            return pattern;
        TySettingsSchemaPattern &repetition = NewPattern();
        repetition.NodeType = TySettingsSchemaNodeType::nodeRepetition;
        repetition.Item = pattern;
        repetition.Min = min;
        repetition.Max = max;
        return &repetition;
    }

    // Owns all the elements, types and patterns made here, so that they outlive the reader.
    CySettingsSchema &_Schema;
    Ref<IyDOMDocument> _Document;
    Ref<IyDOMElement> _SchemaElement;
    QString _TargetNamespace;
    bool _Qualified = false;
    QHash<QString, QString> _Prefixes;
    // These tables hold pointers into _Schema. They make each named declaration a single object
    // and keep recursive declarations finite.
    QHash<QString, const TySettingsSchemaElement *> _GlobalElements;
    QHash<QString, const TySettingsSchemaType *> _NamedTypes;
    QHash<QString, const TySettingsSchemaType *> _BuiltInTypes;
    const TySettingsSchemaType *_Other = nullptr;
};

// The pointer leads into Attributes and holds only while that list is unchanged. Null means that
// the type declares no such attribute.
const TySettingsSchemaAttribute *TySettingsSchemaType::FindAttribute(const QString &Name) const {
    for (const TySettingsSchemaAttribute &a : Attributes)
        if (a.Name == Name)
            return &a;
    return nullptr;
}

// The schema is read completely here or the constructor throws, so a half-read schema object never
// reaches a caller. The reader is needed only for this time.
CySettingsSchema::CySettingsSchema(const Ref<IyURL> &XMLSchemaURL) {
    TySettingsSchemaReader reader(*this, XMLSchemaURL);
    reader.Read();
}

// ---------------------------------------------------------------------------

CySettingsMerger::CySettingsMerger(const Ref<IyDOMDocument> &FactoryDocument, const Ref<IyOutputStream> &OutputStream)
    : _FactorySettingsDocument(FactoryDocument), _TextOutputStream(New<CyTextOutputStream>(OutputStream)) {}

// Belongs after the outermost Merge and before the underlying output stream is finished, because
// this text stream writes into that one.
void CySettingsMerger::Finish() { _TextOutputStream->Finish(); }

// Writes one element and, by recursion, all below it. The schema sets the order and the set of the
// children: user elements it does not name are dropped, and attributes are not written at all.
// SettingsElement may come from either document, while XPath is its absolute path, used only to
// look up the factory document.
void CySettingsMerger::Merge(const TySettingsSchemaElement &Element, const Ref<IyDOMElement> &SettingsElement,
                             const QString &XPath) {
    using enum TySettingsSchemaNodeType;
    // Local names throughout: the merged text declares the namespace as the
    // default one, so a prefix of the working copy has no place in it.
    const QString name = SettingsElement->getBaseName();
    const TySettingsSchemaType *type = Element.Type;
    Check(type != nullptr, __LINE__);

    const auto mergeChild = [&](const TySettingsSchemaElement &E, const Ref<IyDOMNode> &Child) {
        const Ref<IyDOMElement> child = Child.as<IyDOMElement>();
        Check(bool(child), __LINE__);
        // A child "font" of "/TN:settings" gets "/TN:settings/TN:font". The path carries no
        // position, so inside repeated elements it stands for all of them, and a factory lookup
        // there succeeds only if the factory document has exactly one match.
        Merge(E, child, XPath + QStringLiteral("/TN:") + child->getBaseName());
    };
    const auto children = [&](const TySettingsSchemaElement &E) {
        // Finds direct children only. The prefix TN works because LoadSettingsXMLDOMDocument has
        // bound it to the document's first namespace.
        return SettingsElement->selectNodes(QStringLiteral("TN:") + E.LocalName);
    };
    const auto writeSimple = [&](const QString &Name, const QString &Text) {
        // The text from the DOM is unescaped, so it must be escaped again here to keep the output
        // well-formed.
        _TextOutputStream->WriteLine(u'<' + Name + u'>' + CyXMLEscaper::EscapeText(Text) + QStringLiteral("</") +
                                     Name + u'>');
    };

    switch (type->NodeType) {
    case nodeComplexType: {
        // Refuses mixed content and types without a particle, for which there is nothing to walk.
        Check(type->Model == nodeModelComplex && type->Pattern, __LINE__);
        _TextOutputStream->WriteLine(u'<' + name + u'>');
        const TySettingsSchemaPattern &pattern = *type->Pattern;
        switch (pattern.NodeType) {
        case nodeElement: {
            const Ref<IyDOMNodeList> found = children(*pattern.Element);
            // A sole required child is not filled in from the factory document; if it is missing
            // or doubled, the merge fails.
            Check(found->getLength() == 1, __LINE__);
            mergeChild(*pattern.Element, found->getItem(0));
            break;
        }
        case nodeRepetition: {
            Check(pattern.Item && pattern.Item->NodeType == nodeElement, __LINE__);
            // Only open-ended lists of a single element are handled. The user's entries are kept
            // in their order and no factory entries are added, so an entry the user removed stays
            // removed; fewer than Min entries end the merge.
            Check(pattern.Min >= 0 && pattern.Max < 0, __LINE__);
            const TySettingsSchemaElement &e = *pattern.Item->Element;
            const Ref<IyDOMNodeList> found = children(e);
            Check(found->getLength() >= pattern.Min, __LINE__);
            for (int32_t i = 0; i < found->getLength(); ++i)
                mergeChild(e, found->getItem(i));
            break;
        }
        case nodeSequence:
            for (const TySettingsSchemaPattern *item : pattern.Items) {
                Check(item->NodeType == nodeElement, __LINE__);
                const TySettingsSchemaElement &e = *item->Element;
                const Ref<IyDOMNodeList> found = children(e);
                // One match keeps the user's element, none takes the factory's, and more than one
                // fails in the check below.
                if (found->getLength() == 1) {
                    mergeChild(e, found->getItem(0));
                } else {
                    Check(found->getLength() == 0, __LINE__);
                    const Ref<IyDOMNodeList> factory =
                        _FactorySettingsDocument->selectNodes(XPath + QStringLiteral("/TN:") + e.LocalName);
                    Check(factory->getLength() == 1, __LINE__);
                    // The factory subtree goes through Merge too, so it is checked against the
                    // schema like the user's own. If the user's settings lack "theme", the node at
                    // "/TN:settings/TN:theme" of the factory document is merged in its place.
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
        // Datatype is the direct reference recorded by the schema reader. The text is then copied
        // as it stands, without a check against the datatype.
        Check(type->Datatype == QLatin1String("anySimpleType") || type->Datatype == QLatin1String("decimal"),
              __LINE__);
        writeSimple(name, SettingsElement->getText());
        break;
    case nodeSimpleTypeEnumerated: {
        // The value as it stands is compared, so that a value holding "&" or
        // "<" is recognised too; it is escaped when written.
        const QString text = SettingsElement->getText();
        if (type->Enumerations.contains(text)) {
            writeSimple(name, text);
            break;
        }
        // A value the schema no longer allows: the factory value.
        const Ref<IyDOMNodeList> factory = _FactorySettingsDocument->selectNodes(XPath);
        // The path has to match one factory node exactly; with none or several there is no telling
        // which value to take.
        Check(factory->getLength() == 1, __LINE__);
        const Ref<IyDOMNode> node = factory->getItem(0);
        writeSimple(node->getBaseName(), node->getText());
        break;
    }
    default:
        Check(false, __LINE__);
    }
}

// Returns the merged document as text and throws if any part cannot be merged, so a caller never
// receives a partial result.
QString MergeSettingsDocuments(const Ref<IyDOMDocument> &UserDocument, const Ref<IyDOMDocument> &FactoryDocument,
                               const Ref<IyURL> &XMLSchemaURL) {
    const Ref<CySettingsSchema> schema = New<CySettingsSchema>(XMLSchemaURL);
    const TySettingsSchemaElement &root = schema->getRootElement();
    const Ref<IyDOMElement> userRoot = UserDocument->getDocumentElement();
    Check(bool(userRoot) && root.Type, __LINE__);

    QString text;
    {
        // The stream writes into text, so both streams are finished and released in this block
        // before text is edited.
        const Ref<CyStringOutputStream> output = New<CyStringOutputStream>(text);
        const Ref<CySettingsMerger> merger = New<CySettingsMerger>(FactoryDocument, output);
        merger->Merge(root, userRoot, QStringLiteral("/TN:") + userRoot->getBaseName());
        merger->Finish();
        output->Finish();
    }

    // Merge writes start tags without attributes, so the first pair of brackets encloses just the
    // root's name. For "<settings>" open is 0 and close is 9, and mid(1, 8) gives "settings".
    const qsizetype open = text.indexOf(u'<');
    const qsizetype close = text.indexOf(u'>', open + 1);
    Check(open >= 0 && close > open, __LINE__);
    const QString rootName = text.mid(open + 1, close - open - 1);
    const TySettingsSchemaAttribute *version = root.Type->FindAttribute(QStringLiteral("version"));
    // The version comes from the fixed value in the schema and not from the user's document, so
    // the merged text bears the version it was merged to. A root type without such an attribute
    // ends the merge.
    Check(version && !version->FixedValue.isNull(), __LINE__);
    // The declared encoding matches the UTF-16 text of a QString. All three values go into one arg
    // call, which keeps a "%1" inside a value from being replaced in turn.
    const QString startTag =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n") +
        QStringLiteral("<%1 version=\"%2\" xmlns=\"%3\">")
            .arg(rootName, CyXMLEscaper::EscapeAttributeValue(version->FixedValue),
                 CyXMLEscaper::EscapeAttributeValue(root.Namespace));
    // Only the root's own start tag: an element further down may bear the
    // root's name, and a declaration there would spoil the document.
    text.replace(open, close - open + 1, startTag);
    return text;
}

// Never returns; the loader relies on this to stop after a failed parse. Line breaks are removed
// from the reason so that it stays on the last line of the message.
void RaiseSettingsParseError(const Ref<IyDOMParseError> &Error) {
    QString reason = Error->getReason();
    reason.remove(QStringLiteral("\r\n"));
    throw QuintleException(Error->getErrorCode(), QStringLiteral("Line: %d\r\nLinepos: %d\r\nReason: %s"),
                           {Error->getLine(), Error->getLinepos(), reason});
}

namespace {

// Free-threaded, whitespace not kept, nothing fetched, no validation on parse.
Ref<IyDOMDocument> CreateXMLDOMDocument() {
    return MSXMLCreator()->CreateXMLDOMDocument(true, false, false, false, true);
}

} // namespace

// Reads the whole file and closes it on return, so that the file is not held open during parsing.
// The URL must denote a local file.
Ref<IyInputStream> OpenSettingsInputStream(const Ref<IyURL> &URL) {
    const QString path = New<CyLocalURL>(URL)->getAsPath()->getToStr();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw QuintleException(QStringLiteral("Cannot open \"%s\": %s."), {path, file.errorString()});
    const QByteArray bytes = file.readAll();
    // readAll reports failure only through the file's error state and may return part of the data,
    // so the state is checked before the bytes are used.
    if (file.error() != QFileDevice::NoError)
        throw QuintleException(QStringLiteral("Cannot read \"%s\": %s."), {path, file.errorString()});
    return New<CyMemoryInputStream>(bytes);
}

Ref<IyDOMDocument> LoadSettingsXMLDOMDocument(const Ref<IyURL> &SettingURL, const Ref<IyInputStream> &InputStream) {
    const Ref<IyDOMDocument> document = CreateXMLDOMDocument();
    // All of it in memory first, so that a slow or failing source never
    // leaves the parser half-way.
    QByteArray bytes;
    char buffer[65536];
    // Ends at the first result of 0 or less. An exception from Read leaves the function before the
    // parser has seen anything.
    for (Int64 n; (n = InputStream->Read(buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, qsizetype(n));
    if (!CyMSXMLDOMDocumentLoader::Load_SYNCHRONOUS_(document, SettingURL->getToStr(),
                                                      New<CyMemoryInputStream>(bytes)))
        RaiseSettingsParseError(document->getParseError());
    // The first namespace listed is the one bound to TN, so it must be that of the settings
    // elements for the TN paths of the merge to match. Without any namespace the property is left
    // alone.
    const TyArrayOfString namespaces = document->getNamespaces();
    if (!namespaces.empty())
        document->setProperty(QStringLiteral("SelectionNamespaces"),
                              QStringLiteral("xmlns:TN=\"%1\"").arg(namespaces.front()));
    return document;
}
