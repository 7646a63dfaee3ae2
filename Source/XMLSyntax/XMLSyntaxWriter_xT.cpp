/*
 * Builds a grammar document with one syntax root and eight sections, filling it from calls that
 * declare types, elements, attributes and namespaces. The tree lives in one of two forms: a DOM
 * document edited through _Maker, or a compact tree of TyGrammarNode that Compact() takes from
 * that document. Methods dealing in IyDOMNode first call InDOM(), which turns a compact tree back
 * into a document, while the node methods go through Compact(). Switching form invalidates nodes
 * of the form left behind, so callers fetch them again. Annotation and documentation texts are
 * written ahead and wait in _Latest fields until the next element or attribute takes them.
 */
#include "XMLSyntax/XMLSyntaxWriter_xT.h"

#include "Collections/Assert_y.h"
#include "Collections/Exception_y.h"
#include "Collections/GUID_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/XMLEscaper_y.h"
#include "XMLSyntax/XMLSyntaxFormat_y.h"
#include "XMLSyntax/XMLSyntaxGrammarTree_y.h"

#include <cstring>
#include <optional>

namespace {

// Protocol, host, port with its separator, folders, file name and extension:
// no user, password, query or fragment reaches a grammar file.
QString ReducedURL(const QString &URL) {
    using P = TNeededURLSyntaxPart;
    const TNeededURLSyntaxParts parts{P::NeedURLSyntaxProtocol,  P::NeedURLSyntaxHostName, P::NeedURLSyntaxPortNr,
                                      P::NeedURLSyntaxPortNrSep, P::NeedURLSyntaxFolders,  P::NeedURLSyntaxFileName,
                                      P::NeedURLSyntaxFileExt};
    return CyURLSyntax::GetParts(parts, URL, true);
}

} // namespace

// A builder passes the same annotations again for every declaration of the
// same pattern, and the patterns of one element take turns, so each text's
// form is kept.
QString TxXMLSyntaxWriter::AnnotationText(const QString &Text) {
    // The key is the raw text as passed in, not the finished form, so a repeated call is answered
    // before any whitespace work is done.
    const auto known = _Annotations.constFind(Text);
    if (known != _Annotations.constEnd())
        return *known;
    QString result = CollapseXMLSyntaxWhitespace(Text);
    // The emptiness test has to come first, because back() may not be called on an empty string.
    // It also keeps an empty annotation empty, which ConsumePendingTexts relies on to fall back to
    // the type's text. "Sets the size" becomes "Sets the size.", while "Why?" stays as it is.
    if (!result.isEmpty() && !QStringView(u".!?").contains(result.back()))
        result += u'.';
    _Annotations.insert(Text, result);
    return result;
}

namespace {

// Gives the text in the form CyURL writes it, or an empty string if CyURL throws. The empty result
// counts as no documentation later, so the type's documentation can then take its place on the
// declaration.
QString DocumentationText(const QString &Text) {
    try {
        return New<CyURL>(Text)->getToStr();
    } catch (const std::exception &) {
        // Documentation is a hint: a text that is no URL is dropped.
        return QString();
    }
}

} // namespace

// Starts the writer in DOM form with an empty skeleton under a new GUID. The five values go into
// one arg() call, which fills the places in a single pass, so a "%1" inside a URL is not taken for
// a place to fill. The schema URL and system ID are cut down by ReducedURL, while the namespace
// URI is an identifier and keeps its full text. The order of the eight empty sections is fixed by
// LoadDocument, which finds them by position.
TxXMLSyntaxWriter::TxXMLSyntaxWriter(const Ref<IyBlob> &XMLSyntaxBlob, const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL,
                                     const QString &Version, const QString &NamespaceURI, const QString &SchemaURL,
                                     const QString &SystemID, TyXMLSyntaxWriterSchemaType SchemaType)
    : _MSXMLCreator(New<CyMSXMLCreator>()), _XMLSyntaxBlob(XMLSyntaxBlob),
      _XMLSyntaxSynFileLocalURL(XMLSyntaxSynFileLocalURL), _NamespaceURI(NamespaceURI), _SchemaType(SchemaType) {
    // The values are escaped, so a namespace or URL holding "&" or a quote
    // still makes a grammar.
    LoadDocument(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<syntax id=\"%1\" version=\"%2\" "
                                "namespace=\"%3\" schemaURL=\"%4\" systemID=\"%5\"><attributes/><elements/><entities/>"
                                "<namespaces/><namespacePrefixes/><schemas/><types/><xslt/></syntax>")
                     .arg(NewGUIDString(), CyXMLEscaper::EscapeAttributeValue(Version),
                          CyXMLEscaper::EscapeAttributeValue(NamespaceURI),
                          CyXMLEscaper::EscapeAttributeValue(ReducedURL(SchemaURL)),
                          CyXMLEscaper::EscapeAttributeValue(ReducedURL(SystemID))));
}

// Replaces the document, the maker and the eight section references together. It serves the
// constructor and InDOM(), so its text is either the skeleton or a saved compact tree, and both
// must have the sections as the first eight children of the root.
void TxXMLSyntaxWriter::LoadDocument(const QString &Text) {
    _XMLDOMDocument = MSXMLFactories()->getCurrent()->CreateXMLDOMDocument();
    // The maker is bound to one document, so a new one is made whenever the document changes.
    // Elements from the previous maker belong to the previous document.
    _Maker.emplace(_XMLDOMDocument);
    // With asynchronous loading off, loadXML has finished parsing when it returns, and the error
    // check and section lookups below can read the result at once.
    _XMLDOMDocument->setAsync(false);
    _XMLDOMDocument->setProperty(QStringLiteral("SelectionLanguage"), QStringLiteral("XPath"));
    // A text that does not parse is reported by the return value, so it is turned into an
    // exception here, carrying the parser's reason, before the root element is used.
    if (!_XMLDOMDocument->loadXML(Text))
        throw QuintleException(_XMLDOMDocument->getParseError()->getReason().trimmed());
    Ref<IyDOMNodeList> sections = _XMLDOMDocument->getDocumentElement()->getChildNodes();
    // The indexes follow the order in the constructor's text: attributes is 0, elements is 1, and
    // so on to xslt at 7. A section inserted in the middle there would shift all later ones, so
    // both places must change together.
    _Attributes = sections->getItem(0);
    _Elements = sections->getItem(1);
    _Entities = sections->getItem(2);
    _Namespaces = sections->getItem(3);
    _NamespacePrefixes = sections->getItem(4);
    _Schemas = sections->getItem(5);
    _Types = sections->getItem(6);
    _XSLT = sections->getItem(7);
}

// Makes complexType holding attributes and model, with model holding complex and simple. The whole
// branch is built detached and joined to Context in the last step, and the object returned is the
// complexType. The flags are written only when they hold: IsEmpty with IsMixed gives a complex
// that has textAllowed and no elementsAllowed.
Ref<IyDOMNode> TxXMLSyntaxWriter::CreateComplexType(const Ref<IyDOMNode> &Context, bool IsEmpty, bool IsMixed,
                                                    const QString &TypeName, bool TypeNameless) {
    // Comes before any use of _Maker, because InDOM() may put a new document and a new maker in
    // place. The other public methods that take or return DOM nodes keep the same order.
    InDOM();
    TyXmlElement complexType = _Maker->New("complexType");
    if (!TypeName.isEmpty())
        TyDOMElementMaker::AddAttribute(complexType.get(), "name", TypeName);
    if (TypeNameless)
        TyDOMElementMaker::AddAttribute(complexType.get(), "nameless", QStringLiteral("true"));
    TyDOMElementMaker::AppendChild(complexType.get(), _Maker->New("attributes"));
    TyXmlElement model = _Maker->New("model");
    TyXmlElement complex = _Maker->New("complex");
    if (!IsEmpty)
        TyDOMElementMaker::AddAttribute(complex.get(), "elementsAllowed", QStringLiteral("true"));
    if (IsMixed)
        TyDOMElementMaker::AddAttribute(complex.get(), "textAllowed", QStringLiteral("true"));
    TyDOMElementMaker::AppendChild(model.get(), std::move(complex));
    TyDOMElementMaker::AppendChild(model.get(), _Maker->New("simple"));
    TyDOMElementMaker::AppendChild(complexType.get(), std::move(model));
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    return _Maker->Append(Context, std::move(complexType));
}

// A simpleType named TypeName (unnamed when empty) holding Content, in
// Context; the object of Content.
Ref<IyDOMNode> TxXMLSyntaxWriter::AppendSimpleType(const Ref<IyDOMNode> &Context, const QString &TypeName,
                                                   TyXmlElement Content) {
    // Does not call InDOM() itself: Content was already made by the current maker, and a change of
    // document at this point would leave it in the old one. The callers switch form before they
    // build Content.
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    TyXmlElement simpleType = _Maker->New("simpleType");
    if (!TypeName.isEmpty())
        TyDOMElementMaker::AddAttribute(simpleType.get(), "name", TypeName);
    // The plain pointer is taken before ownership of Content passes to simpleType and then to the
    // document. The node itself stays alive in the tree, so its object can be asked for once the
    // branch is attached.
    xmlNodePtr content = Content.get();
    TyDOMElementMaker::AppendChild(simpleType.get(), std::move(Content));
    _Maker->Append(Context, std::move(simpleType));
    return _Maker->ObjectOf(content);
}

// Builds a detached datatypeRef. An empty restriction is left out, so the attributes present are
// just the restrictions that were given. AddSimpleTypeDatatypeRefNode writes the same shape into
// the compact tree, and a change to one needs the same change in the other.
TyXmlElement TxXMLSyntaxWriter::MakeDatatypeRef(const QString &Datatype, const QString &Length,
                                                const QString &MinLength, const QString &MaxLength,
                                                const QString &MinExclusive, const QString &MinInclusive,
                                                const QString &MaxExclusive, const QString &MaxInclusive,
                                                const QString &FractionDigits, const QString &TotalDigits,
                                                const Ref<IyFastStringDictionary> &Patterns) {
    TyXmlElement datatypeRef = _Maker->New("datatypeRef");
    TyDOMElementMaker::AddAttribute(datatypeRef.get(), "name", Datatype);
    const std::pair<const char *, const QString *> lengths[] = {
        {"length", &Length}, {"minLength", &MinLength}, {"maxLength", &MaxLength}};
    // For the three lengths "-1" means not set, as an empty text does. A maxLength of "-1"
    // therefore writes nothing, while "0" is a real limit and is written.
    for (const auto &[name, value] : lengths)
        if (!value->isEmpty() && *value != u"-1")
            TyDOMElementMaker::AddAttribute(datatypeRef.get(), name, *value);
    const std::pair<const char *, const QString *> facets[] = {
        {"minExclusive", &MinExclusive}, {"minInclusive", &MinInclusive},     {"maxExclusive", &MaxExclusive},
        {"maxInclusive", &MaxInclusive}, {"fractionDigits", &FractionDigits}, {"totalDigits", &TotalDigits}};
    // Here "-1" is an ordinary value and must not be filtered: a minInclusive of "-1" is a valid
    // lower bound and is written as such.
    for (const auto &[name, value] : facets)
        if (!value->isEmpty())
            TyDOMElementMaker::AddAttribute(datatypeRef.get(), name, *value);
    // The patterns element is made only when there is at least one pattern, so readers do not meet
    // an empty list. The patterns keep the index order of the dictionary.
    if (Patterns && Patterns->getCount() > 0) {
        TyXmlElement patterns = _Maker->New("patterns");
        for (int32_t i = 0; i < Patterns->getCount(); ++i) {
            TyXmlElement pattern = _Maker->New("pattern");
            TyDOMElementMaker::AddAttribute(pattern.get(), "value", Patterns->getValues(i));
            TyDOMElementMaker::AppendChild(patterns.get(), std::move(pattern));
        }
        TyDOMElementMaker::AppendChild(datatypeRef.get(), std::move(patterns));
    }
    return datatypeRef;
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateSimpleTypeDatatypeRef(const Ref<IyDOMNode> &Context, const QString &TypeName,
                                                              const QString &Datatype, const QString &Length,
                                                              const QString &MinLength, const QString &MaxLength,
                                                              const QString &MinExclusive, const QString &MinInclusive,
                                                              const QString &MaxExclusive, const QString &MaxInclusive,
                                                              const QString &FractionDigits, const QString &TotalDigits,
                                                              const Ref<IyFastStringDictionary> &Patterns) {
    InDOM();
    return AppendSimpleType(Context, TypeName,
                            MakeDatatypeRef(Datatype, Length, MinLength, MaxLength, MinExclusive, MinInclusive,
                                            MaxExclusive, MaxInclusive, FractionDigits, TotalDigits, Patterns));
}

// Values are written in the order given, without looking for duplicates among them. Default is a
// pointer so that no default (null) differs from an empty default, which is a value of its own.
// With the values "a" and "b", a default of "c" gives a, b, c, while a default of "b" adds
// nothing.
TyXmlElement TxXMLSyntaxWriter::MakeEnumeratedType(const TyArrayOfString &Values, const QString *Default) {
    TyXmlElement enumeratedType = _Maker->New("enumeratedType");
    auto addEnumeration = [&](const QString &Value) {
        TyXmlElement enumeration = _Maker->New("enumeration");
        TyDOMElementMaker::AddAttribute(enumeration.get(), "value", Value);
        TyDOMElementMaker::AppendChild(enumeratedType.get(), std::move(enumeration));
    };
    for (const QString &value : Values)
        addEnumeration(value);
    // A default outside the enumeration is still a value the declaration
    // allows, so it joins the list.
    if (Default && std::find(Values.begin(), Values.end(), *Default) == Values.end())
        addEnumeration(*Default);
    return enumeratedType;
}

// Takes the default from the declaration that will hold the type, so an attribute's default must
// be on Context before its enumeration is created.
Ref<IyDOMNode> TxXMLSyntaxWriter::AppendEnumeratedType(const Ref<IyDOMNode> &Context, const QString &TypeName,
                                                       const TyArrayOfString &Values) {
    Ref<IyDOMElement> context = Context.as<IyDOMElement>();
    std::optional<QString> defaultValue;
    // The attribute's presence is tested, not its text, so default="" still counts as a default
    // and joins the enumeration as an empty value.
    if (context && context->hasAttribute(QStringLiteral("default")))
        defaultValue = context->getAttribute(QStringLiteral("default"));
    return AppendSimpleType(Context, TypeName, MakeEnumeratedType(Values, defaultValue ? &*defaultValue : nullptr));
}

// Reads a list in the notation of a DTD, such as "(left|right)", which gives left and right. A
// text without both parentheses gives null and leaves Context unchanged. The parts are not trimmed
// and empty ones are kept, so "(a| b|)" gives "a", " b" and an empty value.
Ref<IyDOMNode> TxXMLSyntaxWriter::CreateSimpleTypeEnumerated(const Ref<IyDOMNode> &Context, const QString &TypeName,
                                                             const QString &Enumerations) {
    InDOM();
    if (!Enumerations.startsWith(u'(') || !Enumerations.endsWith(u')') || Enumerations.size() < 2)
        return nullptr;
    const QString inner = Enumerations.mid(1, Enumerations.size() - 2);
    TyArrayOfString values;
    // Splitting an empty text would give one empty part. The test keeps "()" a list with no
    // values, to which only the default of Context can still be added.
    if (!inner.isEmpty())
        for (const QString &part : inner.split(u'|'))
            values.push_back(part);
    return AppendEnumeratedType(Context, TypeName, values);
}

// A null or empty dictionary gives null and creates no type, unlike the text "()" in the other
// overload, which still makes an enumeratedType.
Ref<IyDOMNode> TxXMLSyntaxWriter::CreateSimpleTypeEnumerated(const Ref<IyDOMNode> &Context, const QString &TypeName,
                                                             const Ref<IyFastStringDictionary> &Enumerations) {
    InDOM();
    if (!Enumerations || Enumerations->getCount() == 0)
        return nullptr;
    TyArrayOfString values;
    for (int32_t i = 0; i < Enumerations->getCount(); ++i)
        values.push_back(Enumerations->getValues(i));
    return AppendEnumeratedType(Context, TypeName, values);
}

// Adds one value to an enumeration that exists already. Context is meant to be the enumeratedType,
// which is the object CreateSimpleTypeEnumerated returns. The value is not compared with those
// already there.
Ref<IyDOMNode> TxXMLSyntaxWriter::CreateSimpleTypeEnumeration(const Ref<IyDOMNode> &Context, const QString &Value) {
    InDOM();
    TyXmlElement enumeration = _Maker->New("enumeration");
    TyDOMElementMaker::AddAttribute(enumeration.get(), "value", Value);
    return _Maker->Append(Context, std::move(enumeration));
}

// Returns the listType inside the new simpleType, not the simpleType itself, so what the caller
// appends next lands in the list.
Ref<IyDOMNode> TxXMLSyntaxWriter::CreateSimpleTypeList(const Ref<IyDOMNode> &Context, const QString &TypeName) {
    InDOM();
    return AppendSimpleType(Context, TypeName, _Maker->New("listType"));
}

// Returns the inner unionType, which is the Context to pass to CreateSimpleTypeUnionMember for its
// members.
Ref<IyDOMNode> TxXMLSyntaxWriter::CreateSimpleTypeUnion(const Ref<IyDOMNode> &Context, const QString &TypeName) {
    InDOM();
    return AppendSimpleType(Context, TypeName, _Maker->New("unionType"));
}

// An empty TypeName leaves the type attribute out instead of writing an empty reference. The
// member is returned, so content can be put into it.
Ref<IyDOMNode> TxXMLSyntaxWriter::CreateSimpleTypeUnionMember(const Ref<IyDOMNode> &Context, const QString &TypeName) {
    InDOM();
    TyXmlElement member = _Maker->New("member");
    if (!TypeName.isEmpty())
        TyDOMElementMaker::AddAttribute(member.get(), "type", TypeName);
    return _Maker->Append(Context, std::move(member));
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateSimpleTypeUnknown(const Ref<IyDOMNode> &Context, const QString &TypeName) {
    InDOM();
    return AppendSimpleType(Context, TypeName, _Maker->New("unknownType"));
}

// Returns the simpleType itself, still without content. The more specific methods return the
// content element instead, so the two kinds of result are not interchangeable as a Context.
Ref<IyDOMNode> TxXMLSyntaxWriter::CreateSimpleType(const Ref<IyDOMNode> &Context, const QString &TypeName) {
    InDOM();
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    TyXmlElement simpleType = _Maker->New("simpleType");
    if (!TypeName.isEmpty())
        TyDOMElementMaker::AddAttribute(simpleType.get(), "name", TypeName);
    return _Maker->Append(Context, std::move(simpleType));
}

// Creates no node: it sets the type attribute on Context and hands the same Context back, so the
// call can be used where the methods that create a type are used.
Ref<IyDOMNode> TxXMLSyntaxWriter::CreateTypeRef(const Ref<IyDOMNode> &Context, const QString &TypeName) {
    InDOM();
    _MSXMLCreator->setAttribute(Context, QStringLiteral("type"), TypeName);
    return Context;
}

// Wildcards have no name of their own, so one is made up: a space followed by the underscores
// counted so far. An XML name cannot contain a space, so the result never equals a declared
// element's name. Each URI list becomes one attribute value separated by spaces, and an empty list
// gives an empty value.
Ref<IyDOMNode> TxXMLSyntaxWriter::CreateAny(const Ref<IyDOMNode> &Context, const TyArrayOfString &Exclude,
                                            const TyArrayOfString &Include) {
    InDOM();
    auto joined = [](const TyArrayOfString &Values) {
        QStringList list(Values.begin(), Values.end());
        return list.join(u' ');
    };
    TyXmlElement any = _Maker->New("any");
    TyDOMElementMaker::AddAttribute(any.get(), "name", u' ' + _AnyCount);
    TyDOMElementMaker::AddAttribute(any.get(), "excludeURI", joined(Exclude));
    TyDOMElementMaker::AddAttribute(any.get(), "includeURI", joined(Include));
    // One more underscore makes the next name different. AddAnyNode uses and extends the same
    // field, so names stay distinct even when the writer changes form in between.
    _AnyCount += u'_';
    return _Maker->Append(Context, std::move(any));
}

// The declaration's own text wins over the text of its type, separately for annotation and
// documentation. With an element annotation of "A." and a type annotation of "B.", the declaration
// gets "A." and "B." is dropped.
void TxXMLSyntaxWriter::ConsumePendingTexts(xmlNodePtr Declaration, QString &Annotation, QString &TypeAnnotation,
                                            QString &Documentation, QString &TypeDocumentation) {
    const QString annotation = !Annotation.isEmpty() ? Annotation : TypeAnnotation;
    if (!annotation.isEmpty())
        TyDOMElementMaker::AddAttribute(Declaration, "annotation", annotation);
    const QString documentation = !Documentation.isEmpty() ? Documentation : TypeDocumentation;
    if (!documentation.isEmpty())
        TyDOMElementMaker::AddAttribute(Declaration, "documentation", documentation);
    // All four are cleared, including the ones not used. A type text left behind would otherwise
    // turn up on the next declaration that has no text of its own.
    Annotation.clear();
    TypeAnnotation.clear();
    Documentation.clear();
    TypeDocumentation.clear();
}

// Builds the detached element for both CreateElement and AddElement. An empty type or default is
// not written, so an empty default cannot be expressed here. Building an element also uses up the
// waiting element texts, so it must be called just once for each declaration.
TyXmlElement TxXMLSyntaxWriter::MakeElement(const QString &ElementName, const QString &TypeName,
                                            const QString &DefaultValue) {
    TyXmlElement element = _Maker->New("element");
    TyDOMElementMaker::AddAttribute(element.get(), "name", ElementName);
    if (!TypeName.isEmpty())
        TyDOMElementMaker::AddAttribute(element.get(), "type", TypeName);
    if (!DefaultValue.isEmpty())
        TyDOMElementMaker::AddAttribute(element.get(), "default", DefaultValue);
    ConsumePendingTexts(element.get(), _LatestElementAnnotation, _LatestElementTypeAnnotation,
                        _LatestElementDocumentation, _LatestElementTypeDocumentation);
    return element;
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateElement(const Ref<IyDOMNode> &Context, const QString &ElementName,
                                                const QString &TypeName, const QString &DefaultValue) {
    InDOM();
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    return _Maker->Append(Context, MakeElement(ElementName, TypeName, DefaultValue));
}

// Makes the same element as CreateElement, for callers that have no further use for the new node
// and need no object for it.
void TxXMLSyntaxWriter::AddElement(const Ref<IyDOMNode> &Context, const QString &ElementName, const QString &TypeName,
                                   const QString &DefaultValue) {
    InDOM();
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    _Maker->AppendNode(Context, MakeElement(ElementName, TypeName, DefaultValue));
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateElementRef(const Ref<IyDOMNode> &Context, const QString &ElementName) {
    InDOM();
    TyXmlElement elementRef = _Maker->New("elementRef");
    TyDOMElementMaker::AddAttribute(elementRef.get(), "name", ElementName);
    return _Maker->Append(Context, std::move(elementRef));
}

bool TxXMLSyntaxWriter::HasElement(const Ref<IyDOMNode> &Context, const QString &ElementName) {
    InDOM();
    return _Maker->HasChildWith(Context, "element", "name", ElementName);
}

// Builds the detached attribute for CreateAttribute and AddAttribute. Name and use are written
// even when empty, the type and default only when they have a text. It uses up the waiting
// attribute texts and leaves the element texts alone.
TyXmlElement TxXMLSyntaxWriter::MakeAttribute(const QString &AttributeName, const QString &Use,
                                              const QString &AttributeType, const QString &DefaultValue) {
    TyXmlElement attribute = _Maker->New("attribute");
    TyDOMElementMaker::AddAttribute(attribute.get(), "name", AttributeName);
    TyDOMElementMaker::AddAttribute(attribute.get(), "use", Use);
    // An attribute's value is plain text and cannot hold elements, so the type that allows any
    // content is narrowed to the one that allows any simple value.
    if (!AttributeType.isEmpty())
        TyDOMElementMaker::AddAttribute(attribute.get(), "type",
                                        AttributeType == cXMLSyntaxAnyType ? cXMLSyntaxAnySimpleType : AttributeType);
    if (!DefaultValue.isEmpty())
        TyDOMElementMaker::AddAttribute(attribute.get(), "default", DefaultValue);
    ConsumePendingTexts(attribute.get(), _LatestAttributeAnnotation, _LatestAttributeTypeAnnotation,
                        _LatestAttributeDocumentation, _LatestAttributeTypeDocumentation);
    return attribute;
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateAttribute(const Ref<IyDOMNode> &Context, const QString &AttributeName,
                                                  const QString &Use, const QString &AttributeType,
                                                  const QString &DefaultValue) {
    InDOM();
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    return _Maker->Append(Context, MakeAttribute(AttributeName, Use, AttributeType, DefaultValue));
}

void TxXMLSyntaxWriter::AddAttribute(const Ref<IyDOMNode> &Context, const QString &AttributeName, const QString &Use,
                                     const QString &AttributeType, const QString &DefaultValue) {
    InDOM();
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    _Maker->AppendNode(Context, MakeAttribute(AttributeName, Use, AttributeType, DefaultValue));
}

// GroupName becomes the name of the new element itself, not of an attribute, so it has to be a
// valid XML name such as "sequence" or "choice".
Ref<IyDOMNode> TxXMLSyntaxWriter::CreateGroup(const Ref<IyDOMNode> &Context, const QString &GroupName) {
    InDOM();
    return _Maker->Append(Context, _Maker->New(GroupName));
}

void TxXMLSyntaxWriter::AddGroup(const Ref<IyDOMNode> &Context, const QString &GroupName) {
    InDOM();
    _Maker->AppendNode(Context, _Maker->New(GroupName));
}

// Both bounds are written as decimal numbers exactly as passed, without comparing them. The
// content to be repeated goes into the node returned.
Ref<IyDOMNode> TxXMLSyntaxWriter::CreateRepetition(const Ref<IyDOMNode> &Context, int32_t Min, int32_t Max) {
    InDOM();
    TyXmlElement repetition = _Maker->New("repetition");
    TyDOMElementMaker::AddAttribute(repetition.get(), "min", QString::number(Min));
    TyDOMElementMaker::AddAttribute(repetition.get(), "max", QString::number(Max));
    return _Maker->Append(Context, std::move(repetition));
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateEntity(const QString &Name, const QString &Value) {
    // The section fields must be read after this call, since InDOM() may reload the document and
    // point them at new nodes. The same holds for the namespace, prefix and schema methods below.
    InDOM();
    TyXmlElement entity = _Maker->New("entity");
    TyDOMElementMaker::AddAttribute(entity.get(), "name", Name);
    // The value gets its whitespace collapsed like an annotation, but no closing full stop, which
    // would change what the entity stands for.
    TyDOMElementMaker::AddAttribute(entity.get(), "value", CollapseXMLSyntaxWhitespace(Value));
    return _Maker->Append(_Entities, std::move(entity));
}

// Null means that nothing was added, because the URI is empty or already listed. It is not an
// error, so callers must not use the result unchecked.
Ref<IyDOMNode> TxXMLSyntaxWriter::CreateNamespace(const QString &URI) {
    InDOM();
    if (URI.isEmpty() || FindXMLSyntaxChild(_Namespaces, QStringLiteral("namespace"), QStringLiteral("uri"), URI))
        return nullptr;
    TyXmlElement ns = _Maker->New("namespace");
    TyDOMElementMaker::AddAttribute(ns.get(), "uri", URI);
    return _Maker->Append(_Namespaces, std::move(ns));
}

// The search is by URI alone, so the first prefix for a URI stays: after "a" for some URI, a call
// with "b" for the same URI returns null and changes nothing. An empty URI is accepted as long as
// the prefix is not empty.
Ref<IyDOMNode> TxXMLSyntaxWriter::CreateNamespacePrefix(const QString &URI, const QString &Prefix) {
    InDOM();
    if (Prefix.isEmpty() ||
        FindXMLSyntaxChild(_NamespacePrefixes, QStringLiteral("namespacePrefix"), QStringLiteral("uri"), URI))
        return nullptr;
    TyXmlElement prefix = _Maker->New("namespacePrefix");
    TyDOMElementMaker::AddAttribute(prefix.get(), "uri", URI);
    TyDOMElementMaker::AddAttribute(prefix.get(), "prefix", Prefix);
    return _Maker->Append(_NamespacePrefixes, std::move(prefix));
}

// Lists a URL once, compared as exact text, and returns null on a repeat. Two spellings of the
// same address make two entries.
Ref<IyDOMNode> TxXMLSyntaxWriter::CreateSchema(const QString &URL) {
    InDOM();
    if (FindXMLSyntaxChild(_Schemas, QStringLiteral("schema"), QStringLiteral("url"), URL))
        return nullptr;
    TyXmlElement schema = _Maker->New("schema");
    TyDOMElementMaker::AddAttribute(schema.get(), "url", URL);
    return _Maker->Append(_Schemas, std::move(schema));
}

// By the DOM rules, appendChild moves a node that already has a parent, so Child leaves its former
// place and is not duplicated.
void TxXMLSyntaxWriter::AddChild(const Ref<IyDOMNode> &Context, const Ref<IyDOMNode> &Child) {
    InDOM();
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    Context->appendChild(Child);
}

// This and the seven methods after it store a text for a declaration still to come, so they must
// be called before the attribute or element is made. A second call before that replaces the first
// text. They touch no tree, so the texts survive a change of form and either kind of declaration
// can take them.
void TxXMLSyntaxWriter::WriteAttributeAnnotation(const QString &AttributeAnnotation) {
    _LatestAttributeAnnotation = AnnotationText(AttributeAnnotation);
}

void TxXMLSyntaxWriter::WriteAttributeDocumentation(const QString &AttributeDocumentation) {
    _LatestAttributeDocumentation = DocumentationText(AttributeDocumentation);
}

void TxXMLSyntaxWriter::WriteAttributeTypeAnnotation(const QString &AttributeTypeAnnotation) {
    _LatestAttributeTypeAnnotation = AnnotationText(AttributeTypeAnnotation);
}

void TxXMLSyntaxWriter::WriteAttributeTypeDocumentation(const QString &AttributeTypeDocumentation) {
    _LatestAttributeTypeDocumentation = DocumentationText(AttributeTypeDocumentation);
}

void TxXMLSyntaxWriter::WriteElementAnnotation(const QString &ElementAnnotation) {
    _LatestElementAnnotation = AnnotationText(ElementAnnotation);
}

void TxXMLSyntaxWriter::WriteElementDocumentation(const QString &ElementDocumentation) {
    _LatestElementDocumentation = DocumentationText(ElementDocumentation);
}

void TxXMLSyntaxWriter::WriteElementTypeAnnotation(const QString &ElementTypeAnnotation) {
    _LatestElementTypeAnnotation = AnnotationText(ElementTypeAnnotation);
}

void TxXMLSyntaxWriter::WriteElementTypeDocumentation(const QString &ElementTypeDocumentation) {
    _LatestElementTypeDocumentation = DocumentationText(ElementTypeDocumentation);
}

// Registers a head element even if no substitute ever follows, leaving it with an empty
// dictionary. A name already known keeps its dictionary and the substitutes in it.
void TxXMLSyntaxWriter::AddAbstractElement(const QString &Name) {
    if (_Substitutions.find(Name) == _Substitutions.end())
        _Substitutions.emplace(Name, New<CyFastStringDictionary>());
}

void TxXMLSyntaxWriter::AddElementSubstitute(const QString &HeadElement, const QString &Substitute) {
    // Makes sure the entry exists. Without it, the index operator below would create one holding a
    // null reference, and Insert would be called on that.
    AddAbstractElement(HeadElement);
    _Substitutions[HeadElement]->Insert(Substitute);
}

// Always answers in DOM form, so it is also the way back to a valid node after compact calls. The
// node belongs to the current document and goes out of use at the next change of form.
Ref<IyDOMNode> TxXMLSyntaxWriter::getSyntax() {
    InDOM();
    return _XMLDOMDocument->getDocumentElement();
}

// Searches the elements section, where the global declarations stand, and not the elements nested
// in types. The result is null if the name is not found there.
Ref<IyDOMNode> TxXMLSyntaxWriter::getElement(const QString &ElementName) {
    InDOM();
    return FindXMLSyntaxChild(_Elements, QStringLiteral("element"), QStringLiteral("name"), ElementName);
}

Ref<IxXMLSyntaxWriter> CreateXMLSyntaxWriter(const Ref<IyBlob> &XMLSyntaxBlob,
                                             const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL, const QString &Version,
                                             const QString &NamespaceURI, const QString &SchemaURL,
                                             const QString &SystemID, TyXMLSyntaxWriterSchemaType SchemaType) {
    return New<TxXMLSyntaxWriter>(XMLSyntaxBlob, XMLSyntaxSynFileLocalURL, Version, NamespaceURI, SchemaURL, SystemID,
                                  SchemaType);
}

// ---------------------------------------------------------------------------
// The writer's own tree

TxXMLSyntaxWriter::~TxXMLSyntaxWriter() = default;

// Returns the compact tree, taking it over from the document on first use. Later calls are just a
// test and a return, so the node methods call it freely. The reference, and any node reached
// through it, holds until InDOM() runs.
TyCompactGrammarTree &TxXMLSyntaxWriter::Compact() {
    if (!_Compact) {
        // The tree is built in a local and stored only after Take succeeds, so _Compact is never
        // set to a tree that was only partly taken. _XMLDOMDocument is kept as well, because the
        // compact tree goes on reading texts in its memory.
        auto tree = std::make_unique<TyCompactGrammarTree>();
        TyDOMTreeLease lease(_XMLDOMDocument);
        if (!tree->Take(lease.getDoc()))
            RaiseXMLSyntaxCannotFinish();
        _Compact = std::move(tree);
    }
    return *_Compact;
}

// Does nothing in DOM form. Otherwise it writes the whole tree as UTF-8 and parses it again, at a
// cost that grows with the grammar, so mixing DOM calls and node calls in a loop converts
// everything again and again. Pointers to compact nodes are dead afterwards, and DOM nodes held
// from before belong to the replaced document.
void TxXMLSyntaxWriter::InDOM() {
    if (!_Compact)
        return;
    // The texts the tree reads in place are the old document's, so the
    // bytes are made before it goes.
    const QByteArray text = _Compact->Save();
    _Compact.reset();
    LoadDocument(QString::fromUtf8(text));
}

// Finds a section by its element name, whereas the DOM form keeps references found by position.
// The pointer is good until the next call of InDOM().
TyGrammarNode *TxXMLSyntaxWriter::SectionNode(const char *Name) { return Compact().Section(Name); }

// Context must come from the compact tree in use. A node kept from before a change of form does
// not belong to it, and the assertion only catches null.
TyGrammarNode *TxXMLSyntaxWriter::AddGroupNode(TyGrammarNode *Context, const char *GroupName) {
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    return Compact().AppendNew(Context, GroupName);
}

TyGrammarNode *TxXMLSyntaxWriter::AddRepetitionNode(TyGrammarNode *Context, int32_t Min, int32_t Max) {
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    TyCompactGrammarTree &tree = Compact();
    TyGrammarNode *repetition = tree.AppendNew(Context, "repetition");
    tree.AddAttribute(repetition, "min", QString::number(Min));
    tree.AddAttribute(repetition, "max", QString::number(Max));
    return repetition;
}

// Looks at the direct children of Parent only, and returns at the first one with the given name
// and attribute value. The cost is linear in the number of children.
bool TxXMLSyntaxWriter::HasChildWithNode(TyGrammarNode *Parent, const char *Name, const char *Attribute,
                                         const QString &Value) {
    // Compared where the values stand: a context of a large choice is asked
    // once for every element added to it.
    const QByteArray value = Value.toUtf8();
    // The view points into the bytes of value, so that array has to stay alive for the whole loop.
    // Converting once lets the comparisons run on UTF-8 without making a QString for each child.
    const std::string_view wanted(value.constData(), size_t(value.size()));
    for (const TyGrammarNode *c = Parent->children; c; c = c->next) {
        if (std::strcmp(c->name, Name) != 0)
            continue;
        for (const TyGrammarAttribute *a = c->properties; a; a = a->next)
            if (std::strcmp(a->name, Attribute) == 0) {
                if (a->Text.Value == wanted)
                    return true;
                // An element has at most one attribute of a given name, so after a value that
                // differs the remaining attributes need no look.
                break;
            }
    }
    return false;
}

bool TxXMLSyntaxWriter::HasElementNode(TyGrammarNode *Context, const QString &ElementName) {
    return HasChildWithNode(Context, "element", "name", ElementName);
}

void TxXMLSyntaxWriter::ConsumePendingTexts(TyGrammarNode *Declaration, QString &Annotation, QString &TypeAnnotation,
                                            QString &Documentation, QString &TypeDocumentation) {
    TyCompactGrammarTree &tree = Compact();
    // This is a reference to one of the two parameters, not a copy. It must be used before the
    // fields are cleared below, or the text would already be empty. The same goes for
    // documentation.
    const QString &annotation = !Annotation.isEmpty() ? Annotation : TypeAnnotation;
    if (!annotation.isEmpty())
        tree.AddAttribute(Declaration, "annotation", annotation);
    const QString &documentation = !Documentation.isEmpty() ? Documentation : TypeDocumentation;
    if (!documentation.isEmpty())
        tree.AddAttribute(Declaration, "documentation", documentation);
    Annotation.clear();
    TypeAnnotation.clear();
    Documentation.clear();
    TypeDocumentation.clear();
}

// The compact counterpart of AddElement, without a default value. The name and type are written
// before the waiting texts, which gives the same attribute order as in the DOM form.
void TxXMLSyntaxWriter::AddElementNode(TyGrammarNode *Context, const QString &ElementName, const QString &TypeName) {
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    TyCompactGrammarTree &tree = Compact();
    TyGrammarNode *element = tree.AppendNew(Context, "element");
    tree.AddAttribute(element, "name", ElementName);
    if (!TypeName.isEmpty())
        tree.AddAttribute(element, "type", TypeName);
    ConsumePendingTexts(element, _LatestElementAnnotation, _LatestElementTypeAnnotation, _LatestElementDocumentation,
                        _LatestElementTypeDocumentation);
}

// Applies the same rules as MakeAttribute, including the narrowed type, but takes no default
// value. The node is returned so that the caller can add more to it, such as a simple type.
TyGrammarNode *TxXMLSyntaxWriter::AddAttributeNode(TyGrammarNode *Context, const QString &AttributeName,
                                                   const QString &Use, const QString &AttributeType) {
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    TyCompactGrammarTree &tree = Compact();
    TyGrammarNode *attribute = tree.AppendNew(Context, "attribute");
    tree.AddAttribute(attribute, "name", AttributeName);
    tree.AddAttribute(attribute, "use", Use);
    if (!AttributeType.isEmpty())
        tree.AddAttribute(attribute, "type",
                          AttributeType == cXMLSyntaxAnyType ? cXMLSyntaxAnySimpleType : AttributeType);
    ConsumePendingTexts(attribute, _LatestAttributeAnnotation, _LatestAttributeTypeAnnotation,
                        _LatestAttributeDocumentation, _LatestAttributeTypeDocumentation);
    return attribute;
}

// Builds the same branch as CreateComplexType, but directly in place, and returns pointers to the
// four nodes that callers fill. They can add attributes or content without searching the branch
// for the right parent.
TxXMLSyntaxWriter::TyComplexTypeNodes TxXMLSyntaxWriter::AddComplexTypeNode(TyGrammarNode *Context, bool IsEmpty,
                                                                            bool IsMixed, const QString &TypeName,
                                                                            bool TypeNameless) {
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    TyCompactGrammarTree &tree = Compact();
    TyComplexTypeNodes nodes;
    nodes.Type = tree.AppendNew(Context, "complexType");
    if (!TypeName.isEmpty())
        tree.AddAttribute(nodes.Type, "name", TypeName);
    if (TypeNameless)
        tree.AddAttribute(nodes.Type, "nameless", QStringLiteral("true"));
    nodes.Attributes = tree.AppendNew(nodes.Type, "attributes");
    TyGrammarNode *model = tree.AppendNew(nodes.Type, "model");
    nodes.Complex = tree.AppendNew(model, "complex");
    if (!IsEmpty)
        tree.AddAttribute(nodes.Complex, "elementsAllowed", QStringLiteral("true"));
    if (IsMixed)
        tree.AddAttribute(nodes.Complex, "textAllowed", QStringLiteral("true"));
    nodes.Simple = tree.AppendNew(model, "simple");
    return nodes;
}

// A simpleType named TypeName (unnamed when empty) in Context, holding a new
// element Content, which is given.
TyGrammarNode *TxXMLSyntaxWriter::AddSimpleTypeNode(TyGrammarNode *Context, const QString &TypeName,
                                                    const char *Content) {
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    TyCompactGrammarTree &tree = Compact();
    TyGrammarNode *simpleType = tree.AppendNew(Context, "simpleType");
    if (!TypeName.isEmpty())
        tree.AddAttribute(simpleType, "name", TypeName);
    // Returns the content node, not the simpleType around it, because the callers go on to write
    // their attributes and children there.
    return tree.AppendNew(simpleType, Content);
}

void TxXMLSyntaxWriter::AddSimpleTypeDatatypeRefNode(TyGrammarNode *Context, const QString &TypeName,
                                                     const QString &Datatype, const QString &Length,
                                                     const QString &MinLength, const QString &MaxLength,
                                                     const QString &MinExclusive, const QString &MinInclusive,
                                                     const QString &MaxExclusive, const QString &MaxInclusive,
                                                     const QString &FractionDigits, const QString &TotalDigits,
                                                     const Ref<IyFastStringDictionary> &Patterns) {
    TyCompactGrammarTree &tree = Compact();
    TyGrammarNode *datatypeRef = AddSimpleTypeNode(Context, TypeName, "datatypeRef");
    tree.AddAttribute(datatypeRef, "name", Datatype);
    const std::pair<const char *, const QString *> lengths[] = {
        {"length", &Length}, {"minLength", &MinLength}, {"maxLength", &MaxLength}};
    // The same split as in MakeDatatypeRef: "-1" stands for an unset length here, but is a real
    // value for the bounds in the next loop.
    for (const auto &[name, value] : lengths)
        if (!value->isEmpty() && *value != u"-1")
            tree.AddAttribute(datatypeRef, name, *value);
    const std::pair<const char *, const QString *> facets[] = {
        {"minExclusive", &MinExclusive}, {"minInclusive", &MinInclusive},     {"maxExclusive", &MaxExclusive},
        {"maxInclusive", &MaxInclusive}, {"fractionDigits", &FractionDigits}, {"totalDigits", &TotalDigits}};
    for (const auto &[name, value] : facets)
        if (!value->isEmpty())
            tree.AddAttribute(datatypeRef, name, *value);
    if (Patterns && Patterns->getCount() > 0) {
        TyGrammarNode *patterns = tree.AppendNew(datatypeRef, "patterns");
        // The inner call creates the pattern and its result is passed straight on as the node to
        // receive the value, so one pattern is made per dictionary entry.
        for (int32_t i = 0; i < Patterns->getCount(); ++i)
            tree.AddAttribute(tree.AppendNew(patterns, "pattern"), "value", Patterns->getValues(i));
    }
}

// Values must not be null, as it is used without a test; both callers turn away a null or empty
// dictionary first. Default may be null, meaning that there is none.
TyGrammarNode *TxXMLSyntaxWriter::AddEnumeratedTypeNode(TyGrammarNode *Context, const QString &TypeName,
                                                        const Ref<IyFastStringDictionary> &Values,
                                                        const QString *Default) {
    TyCompactGrammarTree &tree = Compact();
    TyGrammarNode *enumeratedType = AddSimpleTypeNode(Context, TypeName, "enumeratedType");
    bool defaultAmongValues = false;
    for (int32_t i = 0; i < Values->getCount(); ++i) {
        const QString value = Values->getValues(i);
        // The search for the default is done while the values are written, so one pass is enough.
        // With no default the flag stays false, and the test after the loop has to check Default
        // again.
        defaultAmongValues = defaultAmongValues || (Default && value == *Default);
        tree.AddAttribute(tree.AppendNew(enumeratedType, "enumeration"), "value", value);
    }
    // A default outside the enumeration is still a value the declaration
    // allows, so it joins the list.
    if (Default && !defaultAmongValues)
        tree.AddAttribute(tree.AppendNew(enumeratedType, "enumeration"), "value", *Default);
    return enumeratedType;
}

// Writes nothing at all for a null or empty dictionary, so Context gets no simpleType. Otherwise
// the default is read from the attributes of Context, which must therefore be set before this
// call.
void TxXMLSyntaxWriter::AddSimpleTypeEnumeratedNode(TyGrammarNode *Context, const QString &TypeName,
                                                    const Ref<IyFastStringDictionary> &Enumerations) {
    if (!Enumerations || Enumerations->getCount() == 0)
        return;
    // The optional separates a Context without a default from one whose default is empty. For
    // default="" the empty value is added to the enumeration unless it is already there.
    std::optional<QString> defaultValue;
    for (const TyGrammarAttribute *a = Context->properties; a; a = a->next)
        if (std::strcmp(a->name, "default") == 0)
            defaultValue = QString::fromUtf8(a->Text.Value.data(), qsizetype(a->Text.Value.size()));
    AddEnumeratedTypeNode(Context, TypeName, Enumerations, defaultValue ? &*defaultValue : nullptr);
}

// Makes an unnamed type and passes no default, so a default attribute on Context is not looked at.
// The enumeration then holds exactly the dictionary's values.
void TxXMLSyntaxWriter::AddSimpleTypeEnumeratedNode(TyGrammarNode *Context,
                                                    const Ref<IyFastStringDictionary> &Enumerations) {
    if (!Enumerations || Enumerations->getCount() == 0)
        return;
    AddEnumeratedTypeNode(Context, QString(), Enumerations, nullptr);
}

// The short form for a plain reference: an unnamed simpleType whose datatypeRef has a name and no
// restrictions.
void TxXMLSyntaxWriter::AddSimpleTypeDatatypeRefNode(TyGrammarNode *Context, const QString &Datatype) {
    Compact().AddAttribute(AddSimpleTypeNode(Context, QString(), "datatypeRef"), "name", Datatype);
}

void TxXMLSyntaxWriter::AddSimpleTypeUnknownNode(TyGrammarNode *Context) {
    AddSimpleTypeNode(Context, QString(), "unknownType");
}

// Works on a node that already exists and may carry a type, so it uses SetAttribute, while the
// methods that fill a new node use AddAttribute.
void TxXMLSyntaxWriter::SetTypeNode(TyGrammarNode *Context, const QString &TypeName) {
    Compact().SetAttribute(Context, "type", TypeName);
}

void TxXMLSyntaxWriter::RemoveAttributeNode(TyGrammarNode *Node, const char *Name) {
    Compact().RemoveAttribute(Node, Name);
}

void TxXMLSyntaxWriter::ClearTypesNode() {
    TyCompactGrammarTree &tree = Compact();
    TyGrammarNode *types = TypesNode();
    // The first child is read afresh on each round, because Remove takes it out of the list and
    // the next sibling moves up. Stepping on from a removed node would read a node no longer in
    // the tree. The types section itself stays, so new types can be added.
    while (types->children)
        tree.Remove(types->children);
}

// Takes both URI lists as finished texts, while CreateAny joins them itself, so a caller has to
// separate the URIs with spaces to get the same result.
TyGrammarNode *TxXMLSyntaxWriter::AddAnyNode(TyGrammarNode *Context, const QString &Exclude, const QString &Include) {
    TyCompactGrammarTree &tree = Compact();
    TyGrammarNode *any = tree.AppendNew(Context, "any");
    tree.AddAttribute(any, "name", u' ' + _AnyCount);
    tree.AddAttribute(any, "excludeURI", Exclude);
    tree.AddAttribute(any, "includeURI", Include);
    _AnyCount += u'_';
    return any;
}

// Follows CreateNamespace in skipping an empty or known URI, but does not tell the caller whether
// an entry was added.
void TxXMLSyntaxWriter::AddNamespaceNode(const QString &URI) {
    TyGrammarNode *namespaces = SectionNode("namespaces");
    if (URI.isEmpty() || HasChildWithNode(namespaces, "namespace", "uri", URI))
        return;
    Compact().AddAttribute(Compact().AppendNew(namespaces, "namespace"), "uri", URI);
}

// As in the DOM form, the first prefix given for a URI is kept and later ones for that URI are
// ignored.
void TxXMLSyntaxWriter::AddNamespacePrefixNode(const QString &URI, const QString &Prefix) {
    TyGrammarNode *prefixes = SectionNode("namespacePrefixes");
    if (Prefix.isEmpty() || HasChildWithNode(prefixes, "namespacePrefix", "uri", URI))
        return;
    TyCompactGrammarTree &tree = Compact();
    TyGrammarNode *prefix = tree.AppendNew(prefixes, "namespacePrefix");
    tree.AddAttribute(prefix, "uri", URI);
    tree.AddAttribute(prefix, "prefix", Prefix);
}

void TxXMLSyntaxWriter::AddSchemaNode(const QString &URL) {
    TyGrammarNode *schemas = SectionNode("schemas");
    if (HasChildWithNode(schemas, "schema", "url", URL))
        return;
    Compact().AddAttribute(Compact().AppendNew(schemas, "schema"), "url", URL);
}

// Climbs from Node through its parents, putting each name in front, so a type's path comes out as
// /syntax/types/complexType. The climb ends at a null parent or at a node without a name, and a
// null Node gives an empty path. No positions are written, so siblings of the same name share one
// path.
QString TxXMLSyntaxWriter::XPathOfNode(const TyGrammarNode *Node, const QString &PrefixDefaultNamespace) const {
    // The prefix names only steps in the default namespace; the grammar's
    // elements are in none, so each step is its name.
    Q_UNUSED(PrefixDefaultNamespace);
    QString path;
    for (; Node && Node->name; Node = Node->parent)
        path.prepend(u'/' + QString::fromUtf8(Node->name));
    return path;
}
