#include "XMLSyntax/XMLSyntaxWriter_xT.h"

#include "Collections/Assert_y.h"
#include "Collections/Exception_y.h"
#include "Collections/GUID_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/XMLEscaper_y.h"
#include "XMLSyntax/XMLSyntaxFormat_y.h"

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

QString AnnotationText(const QString &Text) {
    QString result = CollapseXMLSyntaxWhitespace(Text);
    if (!result.isEmpty() && !QStringView(u".!?").contains(result.back()))
        result += u'.';
    return result;
}

QString DocumentationText(const QString &Text) {
    try {
        return New<CyURL>(Text)->getToStr();
    } catch (const std::exception &) {
        // Documentation is a hint: a text that is no URL is dropped.
        return QString();
    }
}

} // namespace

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

void TxXMLSyntaxWriter::LoadDocument(const QString &Text) {
    _XMLDOMDocument = MSXMLFactories()->getCurrent()->CreateXMLDOMDocument();
    _XMLDOMDocument->setAsync(false);
    _XMLDOMDocument->setProperty(QStringLiteral("SelectionLanguage"), QStringLiteral("XPath"));
    if (!_XMLDOMDocument->loadXML(Text))
        throw QuintleException(_XMLDOMDocument->getParseError()->getReason().trimmed());
    Ref<IyDOMNodeList> sections = _XMLDOMDocument->getDocumentElement()->getChildNodes();
    _Attributes = sections->getItem(0);
    _Elements = sections->getItem(1);
    _Entities = sections->getItem(2);
    _Namespaces = sections->getItem(3);
    _NamespacePrefixes = sections->getItem(4);
    _Schemas = sections->getItem(5);
    _Types = sections->getItem(6);
    _XSLT = sections->getItem(7);
}

void TxXMLSyntaxWriter::Current() {
    if (!_Flushed)
        return;
    const QByteArray text = std::move(*_Flushed);
    _Flushed.reset();
    LoadDocument(QString::fromUtf8(text));
}

Ref<IyDOMElement> TxXMLSyntaxWriter::NewElement(const QString &Name) { return _XMLDOMDocument->createElement(Name); }

Ref<IyDOMNode> TxXMLSyntaxWriter::Append(const Ref<IyDOMNode> &Context, const Ref<IyDOMElement> &Element) {
    if (Context)
        Context->appendChild(Element);
    return Element;
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateComplexType(const Ref<IyDOMNode> &Context, bool IsEmpty, bool IsMixed,
                                                    const QString &TypeName, bool TypeNameless) {
    Ref<IyDOMElement> complexType = NewElement(QStringLiteral("complexType"));
    if (!TypeName.isEmpty())
        complexType->setAttribute(QStringLiteral("name"), TypeName);
    if (TypeNameless)
        complexType->setAttribute(QStringLiteral("nameless"), QStringLiteral("true"));
    complexType->appendChild(NewElement(QStringLiteral("attributes")));
    Ref<IyDOMElement> model = NewElement(QStringLiteral("model"));
    complexType->appendChild(model);
    Ref<IyDOMElement> complex = NewElement(QStringLiteral("complex"));
    if (!IsEmpty)
        complex->setAttribute(QStringLiteral("elementsAllowed"), QStringLiteral("true"));
    if (IsMixed)
        complex->setAttribute(QStringLiteral("textAllowed"), QStringLiteral("true"));
    model->appendChild(complex);
    model->appendChild(NewElement(QStringLiteral("simple")));
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    return Append(Context, complexType);
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateSimpleTypeDatatypeRef(const Ref<IyDOMNode> &Context, const QString &TypeName,
                                                              const QString &Datatype, const QString &Length,
                                                              const QString &MinLength, const QString &MaxLength,
                                                              const QString &MinExclusive, const QString &MinInclusive,
                                                              const QString &MaxExclusive, const QString &MaxInclusive,
                                                              const QString &FractionDigits, const QString &TotalDigits,
                                                              const Ref<IyFastStringDictionary> &Patterns) {
    Ref<IyDOMElement> datatypeRef = NewElement(QStringLiteral("datatypeRef"));
    datatypeRef->setAttribute(QStringLiteral("name"), Datatype);
    const std::pair<const char16_t *, const QString *> lengths[] = {
        {u"length", &Length}, {u"minLength", &MinLength}, {u"maxLength", &MaxLength}};
    for (const auto &[name, value] : lengths)
        if (!value->isEmpty() && *value != u"-1")
            datatypeRef->setAttribute(QString::fromUtf16(name), *value);
    const std::pair<const char16_t *, const QString *> facets[] = {
        {u"minExclusive", &MinExclusive}, {u"minInclusive", &MinInclusive},     {u"maxExclusive", &MaxExclusive},
        {u"maxInclusive", &MaxInclusive}, {u"fractionDigits", &FractionDigits}, {u"totalDigits", &TotalDigits}};
    for (const auto &[name, value] : facets)
        if (!value->isEmpty())
            datatypeRef->setAttribute(QString::fromUtf16(name), *value);
    if (Patterns && Patterns->getCount() > 0) {
        Ref<IyDOMElement> patterns = NewElement(QStringLiteral("patterns"));
        for (int32_t i = 0; i < Patterns->getCount(); ++i) {
            Ref<IyDOMElement> pattern = NewElement(QStringLiteral("pattern"));
            pattern->setAttribute(QStringLiteral("value"), Patterns->getValues(i));
            patterns->appendChild(pattern);
        }
        datatypeRef->appendChild(patterns);
    }
    CreateSimpleType(Context, TypeName)->appendChild(datatypeRef);
    return datatypeRef;
}

Ref<IyDOMNode> TxXMLSyntaxWriter::AppendEnumeratedType(const Ref<IyDOMNode> &Context, const QString &TypeName,
                                                       const TyArrayOfString &Values) {
    Ref<IyDOMElement> enumeratedType = NewElement(QStringLiteral("enumeratedType"));
    for (const QString &value : Values)
        CreateSimpleTypeEnumeration(enumeratedType, value);
    // A default outside the enumeration is still a value the declaration
    // allows, so it joins the list.
    Ref<IyDOMElement> context = Context.as<IyDOMElement>();
    if (context && context->hasAttribute(QStringLiteral("default"))) {
        const QString defaultValue = context->getAttribute(QStringLiteral("default"));
        if (std::find(Values.begin(), Values.end(), defaultValue) == Values.end())
            CreateSimpleTypeEnumeration(enumeratedType, defaultValue);
    }
    CreateSimpleType(Context, TypeName)->appendChild(enumeratedType);
    return enumeratedType;
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateSimpleTypeEnumerated(const Ref<IyDOMNode> &Context, const QString &TypeName,
                                                             const QString &Enumerations) {
    if (!Enumerations.startsWith(u'(') || !Enumerations.endsWith(u')') || Enumerations.size() < 2)
        return nullptr;
    const QString inner = Enumerations.mid(1, Enumerations.size() - 2);
    TyArrayOfString values;
    if (!inner.isEmpty())
        for (const QString &part : inner.split(u'|'))
            values.push_back(part);
    return AppendEnumeratedType(Context, TypeName, values);
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateSimpleTypeEnumerated(const Ref<IyDOMNode> &Context, const QString &TypeName,
                                                             const Ref<IyFastStringDictionary> &Enumerations) {
    if (!Enumerations || Enumerations->getCount() == 0)
        return nullptr;
    TyArrayOfString values;
    for (int32_t i = 0; i < Enumerations->getCount(); ++i)
        values.push_back(Enumerations->getValues(i));
    return AppendEnumeratedType(Context, TypeName, values);
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateSimpleTypeEnumeration(const Ref<IyDOMNode> &Context, const QString &Value) {
    Ref<IyDOMElement> enumeration = NewElement(QStringLiteral("enumeration"));
    enumeration->setAttribute(QStringLiteral("value"), Value);
    return Append(Context, enumeration);
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateSimpleTypeList(const Ref<IyDOMNode> &Context, const QString &TypeName) {
    return CreateSimpleType(Context, TypeName)->appendChild(NewElement(QStringLiteral("listType")));
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateSimpleTypeUnion(const Ref<IyDOMNode> &Context, const QString &TypeName) {
    return CreateSimpleType(Context, TypeName)->appendChild(NewElement(QStringLiteral("unionType")));
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateSimpleTypeUnionMember(const Ref<IyDOMNode> &Context, const QString &TypeName) {
    Ref<IyDOMElement> member = NewElement(QStringLiteral("member"));
    if (!TypeName.isEmpty())
        member->setAttribute(QStringLiteral("type"), TypeName);
    return Append(Context, member);
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateSimpleTypeUnknown(const Ref<IyDOMNode> &Context, const QString &TypeName) {
    return CreateSimpleType(Context, TypeName)->appendChild(NewElement(QStringLiteral("unknownType")));
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateSimpleType(const Ref<IyDOMNode> &Context, const QString &TypeName) {
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    Ref<IyDOMElement> simpleType = NewElement(QStringLiteral("simpleType"));
    if (!TypeName.isEmpty())
        simpleType->setAttribute(QStringLiteral("name"), TypeName);
    return Append(Context, simpleType);
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateTypeRef(const Ref<IyDOMNode> &Context, const QString &TypeName) {
    _MSXMLCreator->setAttribute(Context, QStringLiteral("type"), TypeName);
    return Context;
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateAny(const Ref<IyDOMNode> &Context, const TyArrayOfString &Exclude,
                                            const TyArrayOfString &Include) {
    auto joined = [](const TyArrayOfString &Values) {
        QStringList list(Values.begin(), Values.end());
        return list.join(u' ');
    };
    Ref<IyDOMElement> any = NewElement(QStringLiteral("any"));
    any->setAttribute(QStringLiteral("name"), u' ' + _AnyCount);
    any->setAttribute(QStringLiteral("excludeURI"), joined(Exclude));
    any->setAttribute(QStringLiteral("includeURI"), joined(Include));
    _AnyCount += u'_';
    return Append(Context, any);
}

void TxXMLSyntaxWriter::ConsumePendingTexts(const Ref<IyDOMElement> &Declaration, QString &Annotation,
                                            QString &TypeAnnotation, QString &Documentation,
                                            QString &TypeDocumentation) {
    const QString annotation = !Annotation.isEmpty() ? Annotation : TypeAnnotation;
    if (!annotation.isEmpty())
        Declaration->setAttribute(QStringLiteral("annotation"), annotation);
    const QString documentation = !Documentation.isEmpty() ? Documentation : TypeDocumentation;
    if (!documentation.isEmpty())
        Declaration->setAttribute(QStringLiteral("documentation"), documentation);
    Annotation.clear();
    TypeAnnotation.clear();
    Documentation.clear();
    TypeDocumentation.clear();
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateElement(const Ref<IyDOMNode> &Context, const QString &ElementName,
                                                const QString &TypeName, const QString &DefaultValue) {
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    Ref<IyDOMElement> element = NewElement(QStringLiteral("element"));
    element->setAttribute(QStringLiteral("name"), ElementName);
    if (!TypeName.isEmpty())
        element->setAttribute(QStringLiteral("type"), TypeName);
    if (!DefaultValue.isEmpty())
        element->setAttribute(QStringLiteral("default"), DefaultValue);
    ConsumePendingTexts(element, _LatestElementAnnotation, _LatestElementTypeAnnotation, _LatestElementDocumentation,
                        _LatestElementTypeDocumentation);
    return Append(Context, element);
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateElementRef(const Ref<IyDOMNode> &Context, const QString &ElementName) {
    Ref<IyDOMElement> elementRef = NewElement(QStringLiteral("elementRef"));
    elementRef->setAttribute(QStringLiteral("name"), ElementName);
    return Append(Context, elementRef);
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateAttribute(const Ref<IyDOMNode> &Context, const QString &AttributeName,
                                                  const QString &Use, const QString &AttributeType,
                                                  const QString &DefaultValue) {
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    Ref<IyDOMElement> attribute = NewElement(QStringLiteral("attribute"));
    attribute->setAttribute(QStringLiteral("name"), AttributeName);
    attribute->setAttribute(QStringLiteral("use"), Use);
    if (!AttributeType.isEmpty())
        attribute->setAttribute(QStringLiteral("type"),
                                AttributeType == cXMLSyntaxAnyType ? cXMLSyntaxAnySimpleType : AttributeType);
    if (!DefaultValue.isEmpty())
        attribute->setAttribute(QStringLiteral("default"), DefaultValue);
    ConsumePendingTexts(attribute, _LatestAttributeAnnotation, _LatestAttributeTypeAnnotation,
                        _LatestAttributeDocumentation, _LatestAttributeTypeDocumentation);
    return Append(Context, attribute);
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateGroup(const Ref<IyDOMNode> &Context, const QString &GroupName) {
    return Append(Context, NewElement(GroupName));
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateRepetition(const Ref<IyDOMNode> &Context, int32_t Min, int32_t Max) {
    Ref<IyDOMElement> repetition = NewElement(QStringLiteral("repetition"));
    repetition->setAttribute(QStringLiteral("min"), QString::number(Min));
    repetition->setAttribute(QStringLiteral("max"), QString::number(Max));
    return Append(Context, repetition);
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateEntity(const QString &Name, const QString &Value) {
    Ref<IyDOMElement> entity = NewElement(QStringLiteral("entity"));
    entity->setAttribute(QStringLiteral("name"), Name);
    entity->setAttribute(QStringLiteral("value"), CollapseXMLSyntaxWhitespace(Value));
    Current();
    return Append(_Entities, entity);
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateNamespace(const QString &URI) {
    Current();
    if (URI.isEmpty() || FindXMLSyntaxChild(_Namespaces, QStringLiteral("namespace"), QStringLiteral("uri"), URI))
        return nullptr;
    Ref<IyDOMElement> ns = NewElement(QStringLiteral("namespace"));
    ns->setAttribute(QStringLiteral("uri"), URI);
    return Append(_Namespaces, ns);
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateNamespacePrefix(const QString &URI, const QString &Prefix) {
    Current();
    if (Prefix.isEmpty() ||
        FindXMLSyntaxChild(_NamespacePrefixes, QStringLiteral("namespacePrefix"), QStringLiteral("uri"), URI))
        return nullptr;
    Ref<IyDOMElement> prefix = NewElement(QStringLiteral("namespacePrefix"));
    prefix->setAttribute(QStringLiteral("uri"), URI);
    prefix->setAttribute(QStringLiteral("prefix"), Prefix);
    return Append(_NamespacePrefixes, prefix);
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateSchema(const QString &URL) {
    Current();
    if (FindXMLSyntaxChild(_Schemas, QStringLiteral("schema"), QStringLiteral("url"), URL))
        return nullptr;
    Ref<IyDOMElement> schema = NewElement(QStringLiteral("schema"));
    schema->setAttribute(QStringLiteral("url"), URL);
    return Append(_Schemas, schema);
}

void TxXMLSyntaxWriter::AddChild(const Ref<IyDOMNode> &Context, const Ref<IyDOMNode> &Child) {
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    Context->appendChild(Child);
}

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

void TxXMLSyntaxWriter::AddAbstractElement(const QString &Name) {
    if (_Substitutions.find(Name) == _Substitutions.end())
        _Substitutions.emplace(Name, New<CyFastStringDictionary>());
}

void TxXMLSyntaxWriter::AddElementSubstitute(const QString &HeadElement, const QString &Substitute) {
    AddAbstractElement(HeadElement);
    _Substitutions[HeadElement]->Insert(Substitute);
}

Ref<IyDOMNode> TxXMLSyntaxWriter::getSyntax() {
    Current();
    return _XMLDOMDocument->getDocumentElement();
}

Ref<IyDOMNode> TxXMLSyntaxWriter::getElement(const QString &ElementName) {
    Current();
    return FindXMLSyntaxChild(_Elements, QStringLiteral("element"), QStringLiteral("name"), ElementName);
}

Ref<IxXMLSyntaxWriter> CreateXMLSyntaxWriter(const Ref<IyBlob> &XMLSyntaxBlob,
                                             const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL, const QString &Version,
                                             const QString &NamespaceURI, const QString &SchemaURL,
                                             const QString &SystemID, TyXMLSyntaxWriterSchemaType SchemaType) {
    return New<TxXMLSyntaxWriter>(XMLSyntaxBlob, XMLSyntaxSynFileLocalURL, Version, NamespaceURI, SchemaURL, SystemID,
                                  SchemaType);
}
