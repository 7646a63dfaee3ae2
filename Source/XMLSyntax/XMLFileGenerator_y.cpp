/*
 * Writes sample XML by walking a tree of grammar items: Write dispatches on the kind of item, and
 * the element, choice, optional and repetition writers call it back for what lies inside them.
 * Text goes through a length-limited output, and values of simple types come from the value
 * generators. Along the walk travel the list of IDs and the start point flag, which the first
 * place that takes the "|" mark switches off. Recursive grammars are held in by counting open
 * instances of each element, then by dropping optional parts, and finally by taking the shortest
 * form. The free functions at the end set up generators and return attributes, content and value
 * separately.
 */
#include "XMLSyntax/XMLFileGenerator_y.h"

#include "Collections/Exception_y.h"
#include "Collections/Fast/FastDictionary_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/XMLEscaper_y.h"
#include "XMLSyntax/XMLPatternExceptions_y.h"
#include "XMLSyntax/XMLSampleRandom_y.h"
#include "XMLSyntax/XMLSyntaxExpert_y.h"
#include "XMLSyntax/XMLSyntaxItemExtra_y.h"
#include "XMLSyntax/XMLValueGenerator_y.h"

#include <QRegularExpression>

#include <algorithm>
#include <set>
#include <vector>

using TyGeneratorNodeType = XMLSyntaxItem_y::TyNodeType;

namespace {

const ResourceString SSampleTooLarge("XMLFileGenerator_y", "The sample would be larger than %d characters.");
const ResourceString SCannotCreateSampleXML("XMLFileGenerator_y", "Cannot create sample XML");
// This text and the two after it are put into the sample as the value itself; they are not thrown,
// so generation goes on past a type it cannot serve.
const ResourceString SDatatypeUnknown("XMLFileGenerator_y", "DATATYPE %s IS UNKNOWN");
const ResourceString SDatatypeIsUnknown("XMLFileGenerator_y", "DATATYPE IS UNKNOWN");
const ResourceString SListTooLong("XMLFileGenerator_y",
                                  "CANNOT GENERATE SAMPLE VALUE: The list would hold more than %d items.");

const QString DatatypesNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-datatypes");

// Stands for "no finite form exists". It is far above real heights, yet small enough that adding 1
// to it cannot overflow an int32_t.
constexpr int32_t cShortestFormNone = 1 << 28;

// A carriage return written as it is reads back as a line feed.
QString EscapeSampleText(const QString &Value) {
    // The replacement has to come after the escaping; the other way round, the ampersand of the
    // character reference would itself be escaped.
    return CyXMLEscaper::EscapeText(Value).replace(u'\r', QStringLiteral("&#xD;"));
}

// The built-in datatype a simple type names or refers to, empty for none.
QString BuiltInName(const Ref<IySimpleType> &Type) {
    // A type derived by reference reports the name of the datatype it refers to, so "IDREFS" comes
    // back both for the bare built-in type and for one with facets. A caller that must tell them
    // apart also has to compare the namespace.
    if (Type->getNamespace() == DatatypesNamespace)
        return Type->getLocalName();
    if (Type->getNodeType() == XMLSyntaxItem_y::TyNodeType::nodeSimpleTypeDatatypeRef)
        return Type.as<IySimpleTypeDatatypeRef>()->getDatatype()->getLocalName();
    return QString();
}

// This is a range test, so it depends on the simple type kinds standing together in TyNodeType,
// with nodeSimpleTypeDatatypeRef first and nodeSimpleTypeUnknown last.
bool IsSimpleTypeKind(TyGeneratorNodeType Kind) {
    return Kind >= TyGeneratorNodeType::nodeSimpleTypeDatatypeRef && Kind <= TyGeneratorNodeType::nodeSimpleTypeUnknown;
}

// An enumeration-like pick by the value option; false leaves Value as it is.
template <class F> void PickValue(TyAddValueOption Option, int32_t Count, const F &Item, QString &Value) {
    // Without this check avLast would ask for item -1 when there is nothing to pick from.
    if (Count <= 0)
        return;
    switch (Option) {
    case TyAddValueOption::avFirst:
        Value = Item(0);
        break;
    case TyAddValueOption::avLast:
        Value = Item(Count - 1);
        break;
    case TyAddValueOption::avRandom:
        Value = Item(SampleRandom(Count));
        break;
    // Shows all candidates at once: the items a and b give "|a|b|".
    case TyAddValueOption::avTEST_ONLY:
        Value.clear();
        for (int32_t i = 0; i < Count; ++i)
            Value += u'|' + Item(i);
        Value += u'|';
        break;
    default:
        break;
    }
}

} // namespace

void InitXMLFileGeneratorOptions(TyXMLFileGeneratorOptions &Options) { Options = TyXMLFileGeneratorOptions(); }

TyXMLFileGeneratorOptions DefaultXMLFileGeneratorOptions() { return TyXMLFileGeneratorOptions(); }

// The length is tested before the text is added, so the output never grows past MaxSampleLength,
// and a refused text leaves it as it was. A text that fills it exactly is still accepted.
void TySampleOutput::Write(const QString &Text) {
    if (_Text.size() + Text.size() > MaxSampleLength)
        throw CySampleTooLargeException(yString::Format(SSampleTooLarge, {int64_t(MaxSampleLength)}));
    _Text += Text;
}

// The line end is part of the text handed to Write, so its two characters count towards the limit
// as well.
void TySampleOutput::WriteLine(const QString &Text) { Write(Text + QStringLiteral("\r\n")); }

// The options are copied because WriteElement changes them for part of the tree. Stream is written
// in place and read by the caller afterwards, so it must outlive the generator.
CyXMLFileGenerator::CyXMLFileGenerator(const QString &Indent, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                                       const TyXMLFileGeneratorOptions &XMLFileGeneratorOptions, TySampleOutput &Stream,
                                       bool WriteComment)
    : _Indent(Indent), _RecursionDepths(New<CyXMLFileGeneratorRecursionDepths>()), _Stream(Stream),
      _WriteComment(WriteComment), _XMLFileGeneratorOptions(XMLFileGeneratorOptions),
      _XMLPrefixMappings(XMLPrefixMappings) {}

void CyXMLFileGenerator::Put(const QString &Text) { _Stream.Write(Text); }

// Returns the declaration with a leading blank, ready to stand among the attributes of a start
// tag, or an empty string. Because it also records the prefix as declared, the caller must write
// what it gets: a second call for the same prefix on that tag returns nothing.
QString CyXMLFileGenerator::PrefixDeclaration(const Ref<IyXMLSyntaxItem> &Item, const QString &Value) {
    // A value written as a QName (prefix:name) whose prefix the sample does
    // not declare yet: the namespace the schema bound that prefix to.
    static const QRegularExpression qname(u"^([A-Za-z_][\\w.-]*):[A-Za-z_][\\w.-]*$"_qs);
    // For "xs:string" the captured prefix is "xs". A time such as "12:30:00" does not match, since
    // a name cannot begin with a digit here.
    const QRegularExpressionMatch match = qname.match(Value);
    if (!match.hasMatch())
        return QString();
    const QString prefix = match.captured(1);
    // XML reserves the first two prefixes, so they need no declaration. Prefixes in the mappings
    // are taken as declared already.
    if (prefix == u"xml" || prefix == u"xmlns" || _DeclaredPrefixes.contains(prefix) ||
        (_XMLPrefixMappings && _XMLPrefixMappings->getIsPrefixMember(prefix)))
        return QString();
    // A value may look like a QName by chance; if the schema binds no namespace to its prefix,
    // nothing is declared and the value is written as it stands.
    const QString uri = CyXMLSyntaxExpert::GetNamespaceOfPrefix(Item->getXMLSyntax(), prefix);
    if (uri.isEmpty())
        return QString();
    _DeclaredPrefixes.insert(prefix);
    return QStringLiteral(" xmlns:%1=\"%2\"").arg(prefix, CyXMLEscaper::EscapeAttributeValue(uri));
}

void CyXMLFileGenerator::PutLine(const QString &Text) { _Stream.WriteLine(Text); }

// Puts a comment on a line of its own at the given offset. Generators made by GenerateSampleParts
// switch this off, so callers must not count on a comment having produced output.
void CyXMLFileGenerator::WriteComment(const QString &Comment, const QString &Offset) {
    if (!_WriteComment)
        return;
    Put(Offset);
    PutLine(Comment);
}

// IsRoot tells whether the item belongs to the outermost element, and Offset is the indentation
// for elements written at this level. UseStartPoint is a reference so that a writer deep in the
// tree can clear it for everything that follows.
void CyXMLFileGenerator::Write(const Ref<IyXMLSyntaxItem> &Item, bool IsRoot, const QString &Offset,
                               const Ref<IyFastStringList> &IDs, bool &UseStartPoint) {
    switch (Item->getNodeType()) {
    case TyGeneratorNodeType::nodeAttribute:
        WriteAttribute(Item.as<IyAttribute>(), IsRoot, IDs, UseStartPoint);
        break;
    // Members go back through Write, so an entry of the list may itself be any kind of item that
    // Write handles.
    case TyGeneratorNodeType::nodeAttributes: {
        Ref<IyAttributes> attributes = Item.as<IyAttributes>();
        for (int32_t i = 0; i < attributes->getCount(); ++i)
            Write(attributes->getAttributes(i), IsRoot, Offset, IDs, UseStartPoint);
        break;
    }
    case TyGeneratorNodeType::nodeElement:
        WriteElement(Item.as<IyElement>(), IsRoot, Offset, IDs, UseStartPoint);
        break;
    // A wildcard names no particular element, so at most a comment stands for it and the sample
    // has no element there.
    case TyGeneratorNodeType::nodeAny:
        if (_XMLFileGeneratorOptions.AddAny) {
            Ref<IyAny> any = Item.as<IyAny>();
            WriteComment(yString::Format(QStringLiteral("<!-- any(exclude=\"%s\" include=\"%s\") -->"),
                                         {any->getExcludeURI(), any->getIncludeURI()}),
                         Offset);
        }
        break;
    // A reference that cannot be resolved writes nothing, and ShortestHeightOf counts it as 0 to
    // match.
    case TyGeneratorNodeType::nodeElementRef: {
        Ref<IyElement> element;
        if (Item.as<IyElementRef>()->FindElement(element))
            Write(element, IsRoot, Offset, IDs, UseStartPoint);
        break;
    }
    case TyGeneratorNodeType::nodeModelComplex:
        // What lies inside a content model belongs to child elements, so IsRoot ends here. This
        // keeps fixed xmlns attributes off the descendants.
        if (Ref<IyXMLSyntaxItem> pattern = Item.as<IyModelComplex>()->getPattern())
            Write(pattern, false, Offset, IDs, UseStartPoint);
        break;
    case TyGeneratorNodeType::nodeChoice:
        WriteChoice(Item.as<IyChoice>(), IsRoot, Offset, IDs, UseStartPoint);
        break;
    // An interleave permits its items in any order, so the order in which the grammar lists them
    // will do.
    case TyGeneratorNodeType::nodeInterleave: {
        Ref<IyInterleave> interleave = Item.as<IyInterleave>();
        for (int32_t i = 0; i < interleave->getCount(); ++i)
            Write(interleave->getItems(i), IsRoot, Offset, IDs, UseStartPoint);
        break;
    }
    case TyGeneratorNodeType::nodeOptional:
        WriteOptional(Item.as<IyOptional>(), IsRoot, Offset, IDs, UseStartPoint);
        break;
    case TyGeneratorNodeType::nodeRepetition:
        WriteRepetition(Item.as<IyRepetition>(), IsRoot, Offset, IDs, UseStartPoint);
        break;
    case TyGeneratorNodeType::nodeSequence: {
        Ref<IySequence> sequence = Item.as<IySequence>();
        for (int32_t i = 0; i < sequence->getCount(); ++i)
            Write(sequence->getItems(i), IsRoot, Offset, IDs, UseStartPoint);
        break;
    }
    default:
        throw CyShouldNeverHappenException();
    }
}

// Writes one attribute with its leading blank into a start tag that is still open. A fixed value
// takes precedence over the options; otherwise a generated value is tried first, and then an empty
// one, which may carry the start point.
void CyXMLFileGenerator::WriteAttribute(const Ref<IyAttribute> &Attribute, bool IsRoot,
                                        const Ref<IyFastStringList> &IDs, bool &UseStartPoint) {
    const QString name = Attribute->getQName();
    if (name.isEmpty())
        return;
    switch (Attribute->getUse()) {
    case TyAttributeUse::useFixed:
        // Namespace declarations are inherited by descendants, so writing them once on the root is
        // enough.
        if ((name == u"xmlns" || name.startsWith(u"xmlns:")) && !IsRoot)
            return;
        // The declaration for a prefix used in the value goes in front of the attribute, within
        // the same start tag. It is empty for ordinary values.
        Put(PrefixDeclaration(Attribute, Attribute->getFixedValue()) +
            QStringLiteral(" %1=\"%2\"").arg(name, CyXMLEscaper::EscapeAttributeValue(Attribute->getFixedValue())));
        return;
    case TyAttributeUse::useOptional:
        // An optional ID is written while references wait for their IDs.
        if (!_XMLFileGeneratorOptions.AddOptionalAttributes &&
            !(IDs->getCount() < _ReferencedIDs && IsSimpleTypeKind(Attribute->getType_()->getNodeType()) &&
              BuiltInName(Attribute->getType_().as<IySimpleType>()) == u"ID"))
            return;
        break;
    case TyAttributeUse::useMandatory:
        break;
    }
    Ref<IyType> type = Attribute->getType_();
    // Attribute values are plain text, so a type that is not simple means the item tree is broken.
    if (!IsSimpleTypeKind(type->getNodeType()))
        throw CyShouldNeverHappenException();
    QString value;
    if (_XMLFileGeneratorOptions.AddAttributeValues != TyAddValueOption::avNone &&
        GenerateSimpleTypeValue(Attribute, type.as<IySimpleType>(), IDs, value)) {
        Put(PrefixDeclaration(Attribute, value) +
            QStringLiteral(" %1=\"%2\"").arg(name, CyXMLEscaper::EscapeAttributeValue(value)));
        return;
    }
    // Only the first attribute left without a value gets the "|"; clearing the flag keeps later
    // attributes and the element content from placing another.
    if (UseStartPoint) {
        Put(QStringLiteral(" %1=\"|\"").arg(name));
        UseStartPoint = false;
    } else
        Put(QStringLiteral(" %1=\"\"").arg(name));
}

// Writes an element with its start tag, content and end tag. The depth of its ID decides the form.
// With a maximum of 2, instances at depth 0 and 1 follow the options, the one at depth 2 drops
// optional parts, and one at depth 3 takes its shortest form or, if it has none, is replaced by a
// comment.
void CyXMLFileGenerator::WriteElement(const Ref<IyElement> &Element, bool IsRoot, const QString &Offset,
                                      const Ref<IyFastStringList> &IDs, bool &UseStartPoint) {
    const QString name = Element->getQName();
    if (name.isEmpty())
        return;
    // A full preview takes no new elements, but those already open still write their end tags. The
    // text therefore stays balanced and may run somewhat past MaxPreviewLength.
    if (_XMLFileGeneratorOptions.IsPreview && _Stream.getCount() > MaxPreviewLength)
        return;
    const UInt64 id = Element->getID();
    // Read before this instance is counted, so it is the number of instances of the same
    // declaration that enclose this one.
    const int32_t depth = _RecursionDepths->getDepth(id);
    const int32_t maxDepth = _XMLFileGeneratorOptions.MaxRecursionDepth;
    // An element that reaches here is needed where it stands: past the
    // limit it gets its shortest form, when it has one.
    const bool shortest = _Shortest || (depth > maxDepth && ShortestHeight(Element) < cShortestFormNone);
    if (depth > maxDepth && !shortest) {
        WriteComment(yString::Format(QStringLiteral("<!-- Stop generation of %s here because the current settings "
                                                    "will lead to infinite recursion -->"),
                                     {name}),
                     Offset);
        // Returning here is balanced, since neither the depth nor the options have been touched
        // yet.
        return;
    }
    // Has to be copied before the limit below changes the options, because this copy is what gets
    // put back.
    const TyXMLFileGeneratorOptions saved = _XMLFileGeneratorOptions;
    struct TyRestore {
        CyXMLFileGenerator *Self;
        TyXMLFileGeneratorOptions Saved;
        UInt64 ID;
        bool Shortest;
        ~TyRestore() {
            Self->_XMLFileGeneratorOptions = Saved;
            Self->_Shortest = Shortest;
            Self->_RecursionDepths->DecreaseDepth(ID);
        }
    };
    // Optional items and repetitions that may be empty are turned off for the whole subtree, not
    // just for the direct children. The choice option stays as the user set it.
    if (depth == maxDepth) {
        _XMLFileGeneratorOptions.AddOptionalElements = TyOptionalElementOption::opNo;
        _XMLFileGeneratorOptions.AddOptionalRepetitions = TyOptionalRepetitionOption::orNo;
        WriteComment(yString::Format(QStringLiteral("<!-- Generate only mandatory grandchildren here for %s because "
                                                    "max. recursion depth is reached (%d) -->"),
                                     {name, maxDepth}),
                     Offset);
    }
    _RecursionDepths->IncreaseDepth(id);
    // From here on, return and exception alike put back the options and the mode and lower the
    // depth. It must follow IncreaseDepth, whose count it takes back, and precede the assignment
    // to _Shortest, whose old value it keeps.
    TyRestore restore{this, saved, id, _Shortest};
    // Declarations are written on the start tag that needs them.
    _DeclaredPrefixes.clear();
    _Shortest = shortest;
    Ref<IyType> type = Element->getType_();
    const TyGeneratorNodeType kind = type->getNodeType();
    if (kind == TyGeneratorNodeType::nodeComplexType) {
        Ref<IyComplexType> complexType = type.as<IyComplexType>();
        Ref<IyModel> model = complexType->getModel();
        if (Ref<IyModelComplex> complex = model.as<IyModelComplex>()) {
            // The start tag is left open here so that the attributes can append themselves; each
            // branch below closes it in its own way.
            Put(Offset + u'<' + name);
            Write(complexType->getAttributes(), IsRoot, Offset, IDs, UseStartPoint);
            // Content without elements or text gives "<a/>". Content that allows elements, mixed
            // content included, is spread over lines, and text alone gives "<a></a>" with nothing
            // in between that would count as text.
            if (!complex->getIsElementsAllowed() && !complex->getIsTextAllowed()) {
                PutLine(QStringLiteral("/>"));
            } else if (complex->getIsElementsAllowed()) {
                PutLine(QStringLiteral(">"));
                // Comparing the length before and after the content shows whether anything was
                // written. Only truly empty content gets the "|" line; otherwise the flag is just
                // cleared so that no later element takes it.
                const int64_t before = _Stream.getCount();
                Write(complex, IsRoot, Offset + _Indent, IDs, UseStartPoint);
                if (UseStartPoint) {
                    UseStartPoint = false;
                    if (_Stream.getCount() == before)
                        PutLine(Offset + _Indent + u'|');
                }
                PutLine(Offset + QStringLiteral("</") + name + u'>');
            } else
                PutLine(QStringLiteral("></") + name + u'>');
        } else if (Ref<IyModelSimple> simple = model.as<IyModelSimple>()) {
            Put(Offset + u'<' + name);
            Write(complexType->getAttributes(), IsRoot, Offset, IDs, UseStartPoint);
            // The value must be made before the start tag is closed, because a QName in it may
            // need a prefix declaration among the attributes.
            QString value;
            const bool valued = _XMLFileGeneratorOptions.AddElementValues != TyAddValueOption::avNone &&
                                GenerateSimpleTypeValue(Element, simple->getSimpleType(), IDs, value);
            Put((valued ? PrefixDeclaration(Element, value) : QString()) + u'>');
            if (valued)
                Put(EscapeSampleText(value));
            PutLine(QStringLiteral("</") + name + u'>');
        } else
            throw CyShouldNeverHappenException();
    } else if (IsSimpleTypeKind(kind)) {
        // An element of simple type has no attributes, so a prefix declaration is the only thing
        // that can stand in its start tag after the name.
        QString value;
        const bool valued = _XMLFileGeneratorOptions.AddElementValues != TyAddValueOption::avNone &&
                            GenerateSimpleTypeValue(Element, type.as<IySimpleType>(), IDs, value);
        Put(Offset + u'<' + name + (valued ? PrefixDeclaration(Element, value) : QString()) + u'>');
        if (valued)
            Put(EscapeSampleText(value));
        PutLine(QStringLiteral("</") + name + u'>');
    } else
        throw CyShouldNeverHappenException();
}

// Counts the levels of elements the shallowest valid content of Item needs, using the heights
// stored so far. With a of height 1 and b of height 3, a choice between them gives 1, while a
// sequence of both gives 3, as it cannot do without the deeper one.
int32_t CyXMLFileGenerator::ShortestHeightOf(const Ref<IyXMLSyntaxItem> &Item) {
    if (!Item)
        return 0;
    // An element without a stored height counts as having no finite form. A result is therefore
    // only meaningful once ShortestHeight has run for an element that encloses Item.
    const auto known = [this](const Ref<IyElement> &E) {
        const auto found = _ShortestHeights.find(E->getID());
        return found == _ShortestHeights.end() ? cShortestFormNone : found->second;
    };
    switch (Item->getNodeType()) {
    case TyGeneratorNodeType::nodeElement:
        return known(Item.as<IyElement>());
    case TyGeneratorNodeType::nodeElementRef: {
        Ref<IyElement> element;
        return Item.as<IyElementRef>()->FindElement(element) ? known(element) : 0;
    }
    case TyGeneratorNodeType::nodeModelComplex:
        return ShortestHeightOf(Item.as<IyModelComplex>()->getPattern());
    case TyGeneratorNodeType::nodeChoice: {
        const Ref<IyChoice> choice = Item.as<IyChoice>();
        // A choice with no items demands nothing and gives 0. Otherwise the search starts at the
        // top value, which remains if no branch has a way out.
        int32_t least = choice->getCount() > 0 ? cShortestFormNone : 0;
        for (int32_t i = 0; i < choice->getCount(); ++i)
            least = std::min(least, ShortestHeightOf(choice->getItems(i)));
        return least;
    }
    case TyGeneratorNodeType::nodeSequence: {
        const Ref<IySequence> sequence = Item.as<IySequence>();
        int32_t most = 0;
        for (int32_t i = 0; i < sequence->getCount(); ++i)
            most = std::max(most, ShortestHeightOf(sequence->getItems(i)));
        return most;
    }
    case TyGeneratorNodeType::nodeInterleave: {
        const Ref<IyInterleave> interleave = Item.as<IyInterleave>();
        int32_t most = 0;
        for (int32_t i = 0; i < interleave->getCount(); ++i)
            most = std::max(most, ShortestHeightOf(interleave->getItems(i)));
        return most;
    }
    case TyGeneratorNodeType::nodeRepetition: {
        const Ref<IyRepetition> repetition = Item.as<IyRepetition>();
        // A repetition that may be absent costs nothing; one that is required is as high as a
        // single item, since repeating it adds no level.
        return repetition->getMin() == 0 ? 0 : ShortestHeightOf(repetition->getItem());
    }
    default:
        // Optional parts, attributes and wildcards need no element.
        return 0;
    }
}

namespace {

// The content model of an element, null for simple content.
Ref<IyXMLSyntaxItem> ContentOf(const Ref<IyElement> &Element) {
    // Null leads to a height of 0 in ShortestHeightOf, so an element with simple content ends up
    // with height 1.
    const Ref<IyType> type = Element->getType_();
    if (!type || type->getNodeType() != TyGeneratorNodeType::nodeComplexType)
        return nullptr;
    return type.as<IyComplexType>()->getModel().as<IyModelComplex>();
}

// Every element below Item, each once, that Known does not hold yet.
void CollectElements(const Ref<IyXMLSyntaxItem> &Item, const std::map<UInt64, int32_t> &Known,
                     std::map<UInt64, Ref<IyElement>> &Found) {
    if (!Item)
        return;
    const auto enter = [&](const Ref<IyElement> &E) {
        // Known elements can be passed over with all that lies below them, because ShortestHeight
        // settles everything reachable in one go.
        if (Known.count(E->getID()) || Found.count(E->getID()))
            return;
        // The entry must be made before going down into the content; in a recursive grammar the
        // element would otherwise be entered again without end.
        Found[E->getID()] = E;
        CollectElements(ContentOf(E), Known, Found);
    };
    switch (Item->getNodeType()) {
    case TyGeneratorNodeType::nodeElement:
        enter(Item.as<IyElement>());
        break;
    case TyGeneratorNodeType::nodeElementRef: {
        Ref<IyElement> element;
        if (Item.as<IyElementRef>()->FindElement(element))
            enter(element);
        break;
    }
    case TyGeneratorNodeType::nodeModelComplex:
        CollectElements(Item.as<IyModelComplex>()->getPattern(), Known, Found);
        break;
    case TyGeneratorNodeType::nodeChoice:
        for (int32_t i = 0; i < Item.as<IyChoice>()->getCount(); ++i)
            CollectElements(Item.as<IyChoice>()->getItems(i), Known, Found);
        break;
    case TyGeneratorNodeType::nodeSequence:
        for (int32_t i = 0; i < Item.as<IySequence>()->getCount(); ++i)
            CollectElements(Item.as<IySequence>()->getItems(i), Known, Found);
        break;
    case TyGeneratorNodeType::nodeInterleave:
        for (int32_t i = 0; i < Item.as<IyInterleave>()->getCount(); ++i)
            CollectElements(Item.as<IyInterleave>()->getItems(i), Known, Found);
        break;
    // Optional parts are followed although they add no height, so that every element that can
    // occur below has a stored height.
    case TyGeneratorNodeType::nodeOptional:
        CollectElements(Item.as<IyOptional>()->getItem(), Known, Found);
        break;
    case TyGeneratorNodeType::nodeRepetition:
        CollectElements(Item.as<IyRepetition>()->getItem(), Known, Found);
        break;
    default:
        break;
    }
}

} // namespace

// Returns the number of element levels in the smallest valid instance of Element, itself included,
// or cShortestFormNone if each instance would have to contain another without end. Results for
// everything reached are stored, so later calls are lookups.
int32_t CyXMLFileGenerator::ShortestHeight(const Ref<IyElement> &Element) {
    if (const auto found = _ShortestHeights.find(Element->getID()); found != _ShortestHeights.end())
        return found->second;
    // Every element Element can reach, then their heights lowered together
    // until none changes: a recursion's way out counts wherever it is.
    std::map<UInt64, Ref<IyElement>> reached;
    CollectElements(Element, _ShortestHeights, reached);
    // All heights begin at the top and can only fall, and none falls below 1, so the loop is bound
    // to end.
    for (const auto &[id, element] : reached)
        _ShortestHeights[id] = cShortestFormNone;
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto &[id, element] : reached) {
            // Take a with a choice of a or b, where b is simple. If a is visited first, it stays
            // at the top in the first pass while b becomes 1; the second pass gives a 1 + 1 = 2,
            // and the third changes nothing. The cap keeps 1 plus the top value from passing the
            // top.
            const int32_t height = std::min(cShortestFormNone, 1 + ShortestHeightOf(ContentOf(element)));
            if (height < _ShortestHeights[id]) {
                _ShortestHeights[id] = height;
                changed = true;
            }
        }
    }
    return _ShortestHeights[Element->getID()];
}

void CyXMLFileGenerator::WriteChoice(const Ref<IyChoice> &Choice, bool IsRoot, const QString &Offset,
                                     const Ref<IyFastStringList> &IDs, bool &UseStartPoint) {
    const int32_t count = Choice->getCount();
    if (count == 0)
        return;
    // Taking the lowest branch makes the remaining height fall with each element level, which is
    // what ends the recursion. The heights are present because this mode begins only after
    // ShortestHeight has covered the enclosing element. Among equal branches the earliest wins.
    if (_Shortest) {
        int32_t best = 0, least = cShortestFormNone + 1;
        for (int32_t i = 0; i < count; ++i)
            if (const int32_t height = ShortestHeightOf(Choice->getItems(i)); height < least) {
                least = height;
                best = i;
            }
        Write(Choice->getItems(best), IsRoot, Offset, IDs, UseStartPoint);
        return;
    }
    switch (_XMLFileGeneratorOptions.AddElementInChoice) {
    case TyAddElementInChoiceOption::ecFirst:
        Write(Choice->getItems(0), IsRoot, Offset, IDs, UseStartPoint);
        break;
    case TyAddElementInChoiceOption::ecLast:
        Write(Choice->getItems(count - 1), IsRoot, Offset, IDs, UseStartPoint);
        break;
    case TyAddElementInChoiceOption::ecRandom:
        Write(Choice->getItems(SampleRandom(count)), IsRoot, Offset, IDs, UseStartPoint);
        break;
    // Writes the branches one after another, although a choice admits one, and marks each after
    // the first with a comment.
    case TyAddElementInChoiceOption::ecAll_INVALID:
        for (int32_t i = 0; i < count; ++i) {
            if (i > 0)
                WriteComment(QStringLiteral("<!-- Invalid XML was generated as requested by the user -->"), Offset);
            Write(Choice->getItems(i), IsRoot, Offset, IDs, UseStartPoint);
        }
        break;
    case TyAddElementInChoiceOption::ecForced_INVALID: {
        Ref<IyXMLSyntaxItem> item;
        TyXMLSyntaxItemForceType forceType;
        Ref<TyXMLSyntaxItemForces> forces;
        // The answer comes in three forms: one forced item, several competing ones in forces, or
        // none. Competing items are all written, each after a comment with its number, such as
        // (1/2) and (2/2).
        Choice->IsForced(item, forceType, forces);
        if (forceType == TyXMLSyntaxItemForceType::ftForced)
            Write(item, IsRoot, Offset, IDs, UseStartPoint);
        else if (forceType == TyXMLSyntaxItemForceType::ftAmbiguous) {
            const int32_t n = forces->getCount();
            for (int32_t i = 0; i < n; ++i) {
                WriteComment(yString::Format(QStringLiteral("<!-- The user selected too many grandchildren for %s "
                                                            "(%d/%d). -->"),
                                             {GetXMLSyntaxItemPath(Choice), i + 1, n}),
                             Offset);
                Write(forces->getIDs(i), IsRoot, Offset, IDs, UseStartPoint);
            }
        } else if (!IsXMLSyntaxItemNullable(Choice))
            WriteComment(yString::Format(QStringLiteral("<!-- The content of %s is incomplete. -->"),
                                         {GetXMLSyntaxItemPath(Choice)}),
                         Offset);
        break;
    }
    case TyAddElementInChoiceOption::ecNone:
        break;
    }
}

void CyXMLFileGenerator::WriteOptional(const Ref<IyOptional> &Optional, bool IsRoot, const QString &Offset,
                                       const Ref<IyFastStringList> &IDs, bool &UseStartPoint) {
    if (_Shortest)
        return;
    switch (_XMLFileGeneratorOptions.AddOptionalElements) {
    case TyOptionalElementOption::opYes:
        Write(Optional->getItem(), IsRoot, Offset, IDs, UseStartPoint);
        break;
    case TyOptionalElementOption::opNo:
        break;
    case TyOptionalElementOption::opForced_INVALID: {
        TyXMLSyntaxItemForceType forceType;
        Optional->IsForced(forceType);
        // Ambiguity needs several candidates, and an optional has a single item, so this answer is
        // treated as an internal error.
        if (forceType == TyXMLSyntaxItemForceType::ftAmbiguous)
            throw CyShouldNeverHappenException();
        if (forceType == TyXMLSyntaxItemForceType::ftForced)
            Write(Optional->getItem(), IsRoot, Offset, IDs, UseStartPoint);
        break;
    }
    }
}

// Settles how often the item is written from the bounds, the mode and the options. A repetition of
// 0 to 1 obeys the option for optional elements, not the one for repetitions.
void CyXMLFileGenerator::WriteRepetition(const Ref<IyRepetition> &Repetition, bool IsRoot, const QString &Offset,
                                         const Ref<IyFastStringList> &IDs, bool &UseStartPoint) {
    const int32_t min = Repetition->getMin(), max = Repetition->getMax();
    // Fits the wished number into the bounds, where a max of -1 means no upper bound. With bounds
    // 2 and 5, a wish of 1 becomes 2 and a wish of 9 becomes 5; without an upper bound 9 stays 9.
    auto count = [&](int32_t Preferred) {
        int32_t n = std::max(Preferred, min);
        return max == -1 ? n : std::min(n, max);
    };
    auto writeTimes = [&](int32_t N) {
        // A full preview takes no more elements: the rest of a count the
        // user typed large would only be skipped, one by one.
        for (int32_t i = 0; i < N && !(_XMLFileGeneratorOptions.IsPreview && _Stream.getCount() > MaxPreviewLength);
             ++i)
            Write(Repetition->getItem(), IsRoot, Offset, IDs, UseStartPoint);
    };
    // The shortest form needs no more than the required number, which may be 0.
    if (_Shortest) {
        writeTimes(min);
        return;
    }
    if (min == 0 && max == 1) {
        switch (_XMLFileGeneratorOptions.AddOptionalElements) {
        case TyOptionalElementOption::opYes:
            WriteComment(QStringLiteral("<!-- REPETITION IS ACTUALLY SAME AS OPTIONAL -->"), Offset);
            writeTimes(1);
            break;
        case TyOptionalElementOption::opNo:
            break;
        case TyOptionalElementOption::opForced_INVALID: {
            TyXMLSyntaxItemForceType forceType;
            Repetition->IsForced(forceType);
            if (forceType == TyXMLSyntaxItemForceType::ftAmbiguous)
                throw CyShouldNeverHappenException();
            if (forceType == TyXMLSyntaxItemForceType::ftForced) {
                WriteComment(QStringLiteral("<!-- Repetition(= Optional) is Forced -->"), Offset);
                writeTimes(1);
            } else
                WriteComment(QStringLiteral("<!-- Repetition(= Optional) is Unforced -->"), Offset);
            break;
        }
        }
        return;
    }
    const int32_t preferred = _XMLFileGeneratorOptions.PreferredNumberOfRepeatingElements;
    switch (_XMLFileGeneratorOptions.AddOptionalRepetitions) {
    case TyOptionalRepetitionOption::orYes:
        writeTimes(count(preferred));
        break;
    case TyOptionalRepetitionOption::orNo:
        // Turning optional repetitions off removes only those that may be empty. A required one
        // still follows the preferred number: with min 1, no upper bound and a preference of 3,
        // three items are written.
        if (min != 0)
            writeTimes(count(preferred));
        break;
    case TyOptionalRepetitionOption::orForced_INVALID: {
        TyXMLSyntaxItemForceType forceType;
        Repetition->IsForced(forceType);
        if (forceType == TyXMLSyntaxItemForceType::ftAmbiguous)
            WriteComment(QStringLiteral("<!-- Repetition is Ambiguous -->"), Offset);
        else if (forceType == TyXMLSyntaxItemForceType::ftForced)
            writeTimes(count(1));
        else
            writeTimes(min);
        break;
    }
    }
}

// Makes a value and keeps track of how many IDs the references made so far still wait for, which
// WriteAttribute uses to decide on optional ID attributes. False means that no value could be made
// for this kind of type.
bool CyXMLFileGenerator::GenerateSimpleTypeValue(const Ref<IyNodeWithType> &NodeWithType,
                                                 const Ref<IySimpleType> &SimpleType, const Ref<IyFastStringList> &IDs,
                                                 QString &SimpleTypeValue) {
    // Has to be noted before the value is made, since IDs is handed to the generators and may be
    // longer afterwards.
    const bool before = IDs->getCount() == 0;
    const bool made = GenerateSimpleTypeValueOf(NodeWithType, SimpleType, IDs, SimpleTypeValue);
    // References made before any ID name IDs still to come.
    if (made && before) {
        const QString name = BuiltInName(SimpleType);
        // A bare IDREFS (no length facets to meet) names as few IDs as it
        // can: each one is an ID some later element must carry.
        if (name == u"IDREFS" && SimpleType->getNamespace() == DatatypesNamespace)
            SimpleTypeValue = SimpleTypeValue.section(u' ', 0, 0, QString::SectionSkipEmpty);
        if (name == u"IDREF" || name == u"IDREFS")
            _ReferencedIDs = std::max(_ReferencedIDs, int32_t(SimpleTypeValue.split(u' ', Qt::SkipEmptyParts).size()));
    }
    return made;
}

// Chooses the source of the value by the kind of type. Lists and unions call
// GenerateSimpleTypeValue for their members, so nested types work, and references inside them are
// tracked too.
bool CyXMLFileGenerator::GenerateSimpleTypeValueOf(const Ref<IyNodeWithType> &NodeWithType,
                                                   const Ref<IySimpleType> &SimpleType,
                                                   const Ref<IyFastStringList> &IDs, QString &SimpleTypeValue) {
    const TyGeneratorNodeType nodeKind = NodeWithType->getNodeType();
    // The pick among enumerated or union values follows the option for attributes or for elements,
    // depending on what the value is for.
    const TyAddValueOption option = nodeKind == TyGeneratorNodeType::nodeAttribute
                                        ? _XMLFileGeneratorOptions.AddAttributeValues
                                    : nodeKind == TyGeneratorNodeType::nodeElement
                                        ? _XMLFileGeneratorOptions.AddElementValues
                                        : TyAddValueOption::avNone;
    // Comes before the switch because a built-in type is known by its namespace, whatever its node
    // kind; it has no facets to obey and gets a default value.
    if (SimpleType->getNamespace() == DatatypesNamespace) {
        SimpleTypeValue =
            GetXMLValueGenerator(SimpleType->getLocalName())->GetDefaultValue(NodeWithType->getLocalName(), IDs);
        return true;
    }
    switch (SimpleType->getNodeType()) {
    case TyGeneratorNodeType::nodeSimpleTypeDatatypeRef: {
        Ref<IySimpleTypeDatatypeRef> ref = SimpleType.as<IySimpleTypeDatatypeRef>();
        SimpleTypeValue = GetXMLValueGenerator(ref->getDatatype()->getLocalName())
                              ->GenerateValue(NodeWithType->getLocalName(), ref, IDs);
        return true;
    }
    case TyGeneratorNodeType::nodeSimpleTypeEnumerated: {
        Ref<IySimpleTypeEnumerated> enumerated = SimpleType.as<IySimpleTypeEnumerated>();
        PickValue(
            option, enumerated->getCount(), [&](int32_t I) { return enumerated->getEnumerations(I); }, SimpleTypeValue);
        return true;
    }
    case TyGeneratorNodeType::nodeSimpleTypeList: {
        // As many items as the length facets ask for, one when they leave it free.
        const Ref<IySimpleTypeList> list = SimpleType.as<IySimpleTypeList>();
        // A negative number means that the facet is not set. With only minLength 3 and maxLength 5
        // the list gets 3 items; with only maxLength 0, the starting value of 1 is lowered to 0
        // and the list is empty.
        int32_t n = list->getLengthValue();
        if (n < 0) {
            n = std::max(1, list->getMinLengthValue());
            if (const int32_t most = list->getMaxLengthValue(); most >= 0)
                n = std::min(n, most);
        }
        // Items of one character with blanks between them already need about two characters each,
        // hence the half. Testing before the loop avoids building a huge list only to reject it;
        // the message takes the place of the value.
        if (n > MaxSampleValueLength / 2) {
            SimpleTypeValue = yString::Format(SListTooLong, {MaxSampleValueLength / 2});
            return true;
        }
        QStringList items;
        for (int32_t i = 0; i < n; ++i) {
            QString item;
            GenerateSimpleTypeValue(NodeWithType, list->getMember(), IDs, item);
            items << item;
        }
        SimpleTypeValue = items.join(u' ');
        return true;
    }
    case TyGeneratorNodeType::nodeSimpleTypeUnion: {
        Ref<IySimpleTypeUnion> unionType = SimpleType.as<IySimpleTypeUnion>();
        // The set removes duplicates and sorts, so the pick goes by text order, not by member
        // order. Members that give b, a and a leave a and b: avFirst yields a, avLast yields b.
        std::set<QString> values;
        for (int32_t i = 0; i < unionType->getCount(); ++i)
            if (GenerateSimpleTypeValue(NodeWithType, unionType->getMembers(i), IDs, SimpleTypeValue))
                values.insert(SimpleTypeValue);
        if (!values.empty()) {
            const std::vector<QString> sorted(values.begin(), values.end());
            PickValue(
                option, int32_t(sorted.size()), [&](int32_t I) { return sorted[size_t(I)]; }, SimpleTypeValue);
        }
        return true;
    }
    case TyGeneratorNodeType::nodeSimpleTypeUnknown:
        SimpleTypeValue = SimpleType->getQName().isEmpty()
                              ? SDatatypeIsUnknown.get()
                              : yString::Format(SDatatypeUnknown, {SimpleType->getUName()});
        return true;
    default:
        // The value is emptied as well, so a list that ignores the result gets an empty item
        // instead of leftover text.
        SimpleTypeValue.clear();
        return false;
    }
}

// Generates the inside of one element without writing its own tags. Simple content is returned in
// Value, element content in Content. The element itself is not counted in the recursion depths, so
// the first instance of it nested in the content starts at depth 0.
void GenerateSampleParts(const Ref<IxXMLSyntax> &, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                         const TyXMLFileGeneratorOptions &Options, const Ref<IyElement> &Element,
                         const Ref<IyType> &ElementType, bool IsRoot, const QString &Offset, const QString &Indent,
                         bool UseStartPoint, QString &Attributes, QString &Content, QString &Value) {
    Attributes.clear();
    Content.clear();
    Value.clear();
    // One list serves both generators, so the content sees the IDs collected while the attributes
    // were written.
    Ref<IyFastStringList> ids = New<CyFastStringList>();
    const TyGeneratorNodeType kind = ElementType->getNodeType();
    if (kind == TyGeneratorNodeType::nodeComplexType) {
        Ref<IyComplexType> complexType = ElementType.as<IyComplexType>();
        // The attributes' generator also declares the prefix of a QName in
        // the simple content: both stand in this element's start tag.
        TySampleOutput attributesOutput;
        const Ref<CyXMLFileGenerator> attributesGenerator = New<CyXMLFileGenerator>(QString(), XMLPrefixMappings,
                                                                                    Options, attributesOutput, false);
        // The attributes go first, so an empty one takes the start point; the flag is then already
        // cleared when the content is generated.
        attributesGenerator->Write(complexType->getAttributes(), IsRoot, QString(), ids, UseStartPoint);
        Attributes = attributesOutput.getText();
        Ref<IyModel> model = complexType->getModel();
        TySampleOutput output;
        Ref<IyXMLFileGenerator> generator = New<CyXMLFileGenerator>(Indent, XMLPrefixMappings, Options, output, false);
        if (Ref<IyModelComplex> complex = model.as<IyModelComplex>()) {
            generator->Write(complex, IsRoot, Offset, ids, UseStartPoint);
            Content = output.getText();
        } else if (Ref<IyModelSimple> simple = model.as<IyModelSimple>()) {
            QString value;
            if (generator->GenerateSimpleTypeValue(Element, simple->getSimpleType(), ids, value)) {
                // Asking the attributes' generator matters: it remembers the prefixes it has just
                // declared, so the same declaration cannot appear twice in the start tag.
                Attributes += attributesGenerator->PrefixDeclaration(Element, value);
                Value = EscapeSampleText(value);
            }
        } else
            throw CyShouldNeverHappenException();
    } else if (kind >= TyGeneratorNodeType::nodeSimpleTypeDatatypeRef &&
               kind <= TyGeneratorNodeType::nodeSimpleTypeUnion) {
        if (Options.AddElementValues == TyAddValueOption::avNone)
            return;
        TySampleOutput output;
        const Ref<CyXMLFileGenerator> generator = New<CyXMLFileGenerator>(Indent, XMLPrefixMappings, Options, output,
                                                                          false);
        QString value;
        if (generator->GenerateSimpleTypeValue(Element, ElementType.as<IySimpleType>(), ids, value)) {
            // Such an element has no attributes of its own, so a prefix declaration is all that
            // Attributes can hold.
            Attributes = generator->PrefixDeclaration(Element, value);
            Value = EscapeSampleText(value);
        }
    }
}

namespace {

// The attributes and content of the items an entry point was given.
void GenerateSamplePartsOfItems(const Ref<IxXMLSyntax> &XMLSyntax, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                                const TyXMLFileGeneratorOptions &Options, const Ref<IyElement> &Element,
                                const Ref<IyType> &Type, bool IsRoot, const QString &Offset, const QString &Indent,
                                bool UseStartPoint, QString &Attributes, QString &Content) {
    // The items come from casts that give null when a node describes something else, so a wrong
    // node passed to an entry point is stopped here.
    if (!Element || !Type)
        throw CyShouldNeverHappenException();
    // The text of simple content is dropped: these entry points report only attributes and element
    // content.
    QString value;
    GenerateSampleParts(XMLSyntax, XMLPrefixMappings, Options, Element, Type, IsRoot, Offset, Indent, UseStartPoint,
                        Attributes, Content, value);
}

Ref<IyElement> ElementItem(const Ref<IxXMLSyntax> &XMLSyntax, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                           const Ref<IyDOMNode> &ElementNode) {
    return CreateXMLSyntaxItem(ElementNode, XMLPrefixMappings, XMLSyntax).as<IyElement>();
}

Ref<IyType> TypeItem(const Ref<IxXMLSyntax> &XMLSyntax, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                     const Ref<IyDOMNode> &TypeNode) {
    return CreateXMLSyntaxItem(TypeNode, XMLPrefixMappings, XMLSyntax).as<IyType>();
}

} // namespace

// The content is generated along with the attributes and then discarded, which is why offset and
// indent can stay empty. The start point is on, so the first attribute without a value shows "|".
void GenerateSampleAttributes(const Ref<IxXMLSyntax> &XMLSyntax, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                              const TyXMLFileGeneratorOptions &Options, const Ref<IyDOMNode> &ElementNode,
                              const Ref<IyDOMNode> &TypeNode, bool IsRoot, QString &Attributes) {
    QString content;
    GenerateSamplePartsOfItems(
        XMLSyntax, XMLPrefixMappings, Options, ElementItem(XMLSyntax, XMLPrefixMappings, ElementNode),
        TypeItem(XMLSyntax, XMLPrefixMappings, TypeNode), IsRoot, QString(), QString(), true, Attributes, content);
}

// Offset is the indentation of the outermost child elements, and Indent is added for each level
// below them.
void GenerateSampleContent(const Ref<IxXMLSyntax> &XMLSyntax, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                           const TyXMLFileGeneratorOptions &Options, const Ref<IyDOMNode> &ElementNode,
                           const Ref<IyDOMNode> &TypeNode, bool IsRoot, const QString &Offset, const QString &Indent,
                           QString &Content) {
    QString attributes;
    GenerateSamplePartsOfItems(
        XMLSyntax, XMLPrefixMappings, Options, ElementItem(XMLSyntax, XMLPrefixMappings, ElementNode),
        TypeItem(XMLSyntax, XMLPrefixMappings, TypeNode), IsRoot, Offset, Indent, true, attributes, Content);
}

// Passes false for the start point, so the result has no "|" mark and can be used as plain XML
// text.
void GenerateSampleContentWithoutStartPoint(const Ref<IxXMLSyntax> &XMLSyntax,
                                            const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                                            const TyXMLFileGeneratorOptions &Options, const Ref<IyDOMNode> &ElementNode,
                                            const Ref<IyDOMNode> &TypeNode, bool IsRoot, const QString &Offset,
                                            const QString &Indent, QString &Content) {
    QString attributes;
    GenerateSamplePartsOfItems(
        XMLSyntax, XMLPrefixMappings, Options, ElementItem(XMLSyntax, XMLPrefixMappings, ElementNode),
        TypeItem(XMLSyntax, XMLPrefixMappings, TypeNode), IsRoot, Offset, Indent, false, attributes, Content);
}

// Works like the overload for DOM nodes, but takes declarations already found in the grammar and
// turns them into items with the given prefix mappings.
void GenerateSampleAttributes(const Ref<IxXMLSyntax> &XMLSyntax, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                              const TyXMLFileGeneratorOptions &Options, const TyXMLSyntaxElementDeclaration &Element,
                              const TyXMLSyntaxType &Type, bool IsRoot, QString &Attributes) {
    QString content;
    GenerateSamplePartsOfItems(
        XMLSyntax, XMLPrefixMappings, Options, GetXMLSyntaxElementItem(Element, XMLPrefixMappings),
        GetXMLSyntaxTypeItem(Type, XMLPrefixMappings), IsRoot, QString(), QString(), true, Attributes, content);
}

void GenerateSampleContent(const Ref<IxXMLSyntax> &XMLSyntax, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                           const TyXMLFileGeneratorOptions &Options, const TyXMLSyntaxElementDeclaration &Element,
                           const TyXMLSyntaxType &Type, bool IsRoot, const QString &Offset, const QString &Indent,
                           QString &Content) {
    QString attributes;
    GenerateSamplePartsOfItems(
        XMLSyntax, XMLPrefixMappings, Options, GetXMLSyntaxElementItem(Element, XMLPrefixMappings),
        GetXMLSyntaxTypeItem(Type, XMLPrefixMappings), IsRoot, Offset, Indent, true, attributes, Content);
}

void GenerateSampleContentWithoutStartPoint(const Ref<IxXMLSyntax> &XMLSyntax,
                                            const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                                            const TyXMLFileGeneratorOptions &Options,
                                            const TyXMLSyntaxElementDeclaration &Element, const TyXMLSyntaxType &Type,
                                            bool IsRoot, const QString &Offset, const QString &Indent,
                                            QString &Content) {
    QString attributes;
    GenerateSamplePartsOfItems(
        XMLSyntax, XMLPrefixMappings, Options, GetXMLSyntaxElementItem(Element, XMLPrefixMappings),
        GetXMLSyntaxTypeItem(Type, XMLPrefixMappings), IsRoot, Offset, Indent, false, attributes, Content);
}

// Looks up a global element by name and returns the parts of a sample for it. The type is the one
// the element declares, so unlike the entry points above it needs none from the caller.
void GenerateSampleXMLForGlobalElement(const Ref<IxXMLSyntax> &XMLSyntax, const TyXMLFileGeneratorOptions &Options,
                                       const QString &GlobalElementPrefix, const QString &Namespace,
                                       const QString &LocalName, bool IsRoot, const QString &Offset,
                                       const QString &Indent, bool UseStartPoint, QString &Attributes, QString &Content,
                                       QString &Value) {
    // Cleared at the start so that a name the grammar does not know gives three empty results
    // rather than old text.
    Attributes.clear();
    Content.clear();
    Value.clear();
    try {
        // The namespace is added only when the grammar has no system ID and a namespace was given:
        // "urn:a" and "item" then become "{urn:a}item". In the other cases the local name is used
        // alone.
        const QString name = !XMLSyntax->getSystemID().isEmpty() || Namespace.isEmpty()
                                 ? LocalName
                                 : u'{' + Namespace + u'}' + LocalName;
        Ref<IyXMLPrefixMappings> mappings;
        // The same mappings serve to build the element item and to decide which prefixes the
        // sample need not declare, so they have to be ready first.
        CyXMLSyntaxExpert::GetXMLPrefixMappings(XMLSyntax, GlobalElementPrefix, mappings);
        const TyXMLSyntaxElementDeclaration found = FindXMLSyntaxGlobalElement(XMLSyntax, name);
        if (!found)
            return;
        Ref<IyElement> element = GetXMLSyntaxElementItem(found, mappings);
        GenerateSampleParts(XMLSyntax, mappings, Options, element, element->getType_(), IsRoot, Offset, Indent,
                            UseStartPoint, Attributes, Content, Value);
    } catch (const std::exception &E) {
        // Whatever goes wrong, including a sample over the length limit, reaches the caller as one
        // kind of exception that carries the original one.
        throw QuintleException(SCannotCreateSampleXML, E);
    }
}
