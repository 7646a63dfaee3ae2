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

} // namespace

// A builder passes the same annotations again for every declaration of the
// same pattern, and the patterns of one element take turns, so each text's
// form is kept.
QString TxXMLSyntaxWriter::AnnotationText(const QString &Text) {
    const auto known = _Annotations.constFind(Text);
    if (known != _Annotations.constEnd())
        return *known;
    QString result = CollapseXMLSyntaxWhitespace(Text);
    if (!result.isEmpty() && !QStringView(u".!?").contains(result.back()))
        result += u'.';
    _Annotations.insert(Text, result);
    return result;
}

namespace {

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
    _Maker.emplace(_XMLDOMDocument);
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

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateComplexType(const Ref<IyDOMNode> &Context, bool IsEmpty, bool IsMixed,
                                                    const QString &TypeName, bool TypeNameless) {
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
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    TyXmlElement simpleType = _Maker->New("simpleType");
    if (!TypeName.isEmpty())
        TyDOMElementMaker::AddAttribute(simpleType.get(), "name", TypeName);
    xmlNodePtr content = Content.get();
    TyDOMElementMaker::AppendChild(simpleType.get(), std::move(Content));
    _Maker->Append(Context, std::move(simpleType));
    return _Maker->ObjectOf(content);
}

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
    for (const auto &[name, value] : lengths)
        if (!value->isEmpty() && *value != u"-1")
            TyDOMElementMaker::AddAttribute(datatypeRef.get(), name, *value);
    const std::pair<const char *, const QString *> facets[] = {
        {"minExclusive", &MinExclusive}, {"minInclusive", &MinInclusive},     {"maxExclusive", &MaxExclusive},
        {"maxInclusive", &MaxInclusive}, {"fractionDigits", &FractionDigits}, {"totalDigits", &TotalDigits}};
    for (const auto &[name, value] : facets)
        if (!value->isEmpty())
            TyDOMElementMaker::AddAttribute(datatypeRef.get(), name, *value);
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
    return AppendSimpleType(Context, TypeName,
                            MakeDatatypeRef(Datatype, Length, MinLength, MaxLength, MinExclusive, MinInclusive,
                                            MaxExclusive, MaxInclusive, FractionDigits, TotalDigits, Patterns));
}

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

Ref<IyDOMNode> TxXMLSyntaxWriter::AppendEnumeratedType(const Ref<IyDOMNode> &Context, const QString &TypeName,
                                                       const TyArrayOfString &Values) {
    Ref<IyDOMElement> context = Context.as<IyDOMElement>();
    std::optional<QString> defaultValue;
    if (context && context->hasAttribute(QStringLiteral("default")))
        defaultValue = context->getAttribute(QStringLiteral("default"));
    return AppendSimpleType(Context, TypeName, MakeEnumeratedType(Values, defaultValue ? &*defaultValue : nullptr));
}

void TxXMLSyntaxWriter::AddSimpleTypeNode(xmlNodePtr Context, TyXmlElement Content) {
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    TyXmlElement simpleType = _Maker->New("simpleType");
    TyDOMElementMaker::AppendChild(simpleType.get(), std::move(Content));
    TyDOMElementMaker::AppendChild(Context, std::move(simpleType));
}

void TxXMLSyntaxWriter::AddSimpleTypeEnumeratedNode(xmlNodePtr Context,
                                                    const Ref<IyFastStringDictionary> &Enumerations) {
    if (!Enumerations || Enumerations->getCount() == 0)
        return;
    TyArrayOfString values;
    for (int32_t i = 0; i < Enumerations->getCount(); ++i)
        values.push_back(Enumerations->getValues(i));
    AddSimpleTypeNode(Context, MakeEnumeratedType(values, nullptr));
}

void TxXMLSyntaxWriter::AddSimpleTypeDatatypeRefNode(xmlNodePtr Context, const QString &Datatype) {
    AddSimpleTypeNode(Context, MakeDatatypeRef(Datatype, QString(), QString(), QString(), QString(), QString(),
                                               QString(), QString(), QString(), QString(), nullptr));
}

void TxXMLSyntaxWriter::AddSimpleTypeUnknownNode(xmlNodePtr Context) {
    AddSimpleTypeNode(Context, _Maker->New("unknownType"));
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
    TyXmlElement enumeration = _Maker->New("enumeration");
    TyDOMElementMaker::AddAttribute(enumeration.get(), "value", Value);
    return _Maker->Append(Context, std::move(enumeration));
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateSimpleTypeList(const Ref<IyDOMNode> &Context, const QString &TypeName) {
    return AppendSimpleType(Context, TypeName, _Maker->New("listType"));
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateSimpleTypeUnion(const Ref<IyDOMNode> &Context, const QString &TypeName) {
    return AppendSimpleType(Context, TypeName, _Maker->New("unionType"));
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateSimpleTypeUnionMember(const Ref<IyDOMNode> &Context, const QString &TypeName) {
    TyXmlElement member = _Maker->New("member");
    if (!TypeName.isEmpty())
        TyDOMElementMaker::AddAttribute(member.get(), "type", TypeName);
    return _Maker->Append(Context, std::move(member));
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateSimpleTypeUnknown(const Ref<IyDOMNode> &Context, const QString &TypeName) {
    return AppendSimpleType(Context, TypeName, _Maker->New("unknownType"));
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateSimpleType(const Ref<IyDOMNode> &Context, const QString &TypeName) {
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    TyXmlElement simpleType = _Maker->New("simpleType");
    if (!TypeName.isEmpty())
        TyDOMElementMaker::AddAttribute(simpleType.get(), "name", TypeName);
    return _Maker->Append(Context, std::move(simpleType));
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
    TyXmlElement any = _Maker->New("any");
    TyDOMElementMaker::AddAttribute(any.get(), "name", u' ' + _AnyCount);
    TyDOMElementMaker::AddAttribute(any.get(), "excludeURI", joined(Exclude));
    TyDOMElementMaker::AddAttribute(any.get(), "includeURI", joined(Include));
    _AnyCount += u'_';
    return _Maker->Append(Context, std::move(any));
}

void TxXMLSyntaxWriter::ConsumePendingTexts(xmlNodePtr Declaration, QString &Annotation, QString &TypeAnnotation,
                                            QString &Documentation, QString &TypeDocumentation) {
    const QString annotation = !Annotation.isEmpty() ? Annotation : TypeAnnotation;
    if (!annotation.isEmpty())
        TyDOMElementMaker::AddAttribute(Declaration, "annotation", annotation);
    const QString documentation = !Documentation.isEmpty() ? Documentation : TypeDocumentation;
    if (!documentation.isEmpty())
        TyDOMElementMaker::AddAttribute(Declaration, "documentation", documentation);
    Annotation.clear();
    TypeAnnotation.clear();
    Documentation.clear();
    TypeDocumentation.clear();
}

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
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    return _Maker->Append(Context, MakeElement(ElementName, TypeName, DefaultValue));
}

void TxXMLSyntaxWriter::AddElement(const Ref<IyDOMNode> &Context, const QString &ElementName, const QString &TypeName,
                                   const QString &DefaultValue) {
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    _Maker->AppendNode(Context, MakeElement(ElementName, TypeName, DefaultValue));
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateElementRef(const Ref<IyDOMNode> &Context, const QString &ElementName) {
    TyXmlElement elementRef = _Maker->New("elementRef");
    TyDOMElementMaker::AddAttribute(elementRef.get(), "name", ElementName);
    return _Maker->Append(Context, std::move(elementRef));
}

bool TxXMLSyntaxWriter::HasElement(const Ref<IyDOMNode> &Context, const QString &ElementName) {
    return _Maker->HasChildWith(Context, "element", "name", ElementName);
}

TyXmlElement TxXMLSyntaxWriter::MakeAttribute(const QString &AttributeName, const QString &Use,
                                              const QString &AttributeType, const QString &DefaultValue) {
    TyXmlElement attribute = _Maker->New("attribute");
    TyDOMElementMaker::AddAttribute(attribute.get(), "name", AttributeName);
    TyDOMElementMaker::AddAttribute(attribute.get(), "use", Use);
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
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    return _Maker->Append(Context, MakeAttribute(AttributeName, Use, AttributeType, DefaultValue));
}

void TxXMLSyntaxWriter::AddAttribute(const Ref<IyDOMNode> &Context, const QString &AttributeName, const QString &Use,
                                     const QString &AttributeType, const QString &DefaultValue) {
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    _Maker->AppendNode(Context, MakeAttribute(AttributeName, Use, AttributeType, DefaultValue));
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateGroup(const Ref<IyDOMNode> &Context, const QString &GroupName) {
    return _Maker->Append(Context, _Maker->New(GroupName));
}

void TxXMLSyntaxWriter::AddGroup(const Ref<IyDOMNode> &Context, const QString &GroupName) {
    _Maker->AppendNode(Context, _Maker->New(GroupName));
}

xmlNodePtr TxXMLSyntaxWriter::AddGroupNode(xmlNodePtr Context, const char *GroupName) {
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    TyXmlElement group = _Maker->New(GroupName);
    xmlNodePtr node = group.get();
    TyDOMElementMaker::AppendChild(Context, std::move(group));
    return node;
}

xmlNodePtr TxXMLSyntaxWriter::AddRepetitionNode(xmlNodePtr Context, int32_t Min, int32_t Max) {
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    TyXmlElement repetition = _Maker->New("repetition");
    TyDOMElementMaker::AddAttribute(repetition.get(), "min", QString::number(Min));
    TyDOMElementMaker::AddAttribute(repetition.get(), "max", QString::number(Max));
    xmlNodePtr node = repetition.get();
    TyDOMElementMaker::AppendChild(Context, std::move(repetition));
    return node;
}

bool TxXMLSyntaxWriter::HasElementNode(xmlNodePtr Context, const QString &ElementName) const {
    // Compared where the names stand: a context of a large choice is asked
    // once for every element added to it.
    const QByteArray name = ElementName.toUtf8();
    for (xmlNodePtr c = Context->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE || c->ns || !xmlStrEqual(c->name, BAD_CAST "element"))
            continue;
        for (xmlAttrPtr a = c->properties; a; a = a->next) {
            if (a->ns || !xmlStrEqual(a->name, BAD_CAST "name"))
                continue;
            if (a->children && !a->children->next && a->children->type == XML_TEXT_NODE) {
                if (xmlStrEqual(a->children->content, BAD_CAST name.constData()))
                    return true;
            } else {
                std::unique_ptr<xmlChar, decltype(xmlFree)> value(xmlNodeListGetString(c->doc, a->children, 1),
                                                                  xmlFree);
                if (xmlStrEqual(value ? value.get() : BAD_CAST "", BAD_CAST name.constData()))
                    return true;
            }
            break;
        }
    }
    return false;
}

void TxXMLSyntaxWriter::AddElementNode(xmlNodePtr Context, const QString &ElementName, const QString &TypeName) {
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    TyDOMElementMaker::AppendChild(Context, MakeElement(ElementName, TypeName, QString()));
}

xmlNodePtr TxXMLSyntaxWriter::AddAttributeNode(xmlNodePtr Context, const QString &AttributeName, const QString &Use,
                                               const QString &AttributeType) {
    yAssert(Context != nullptr, "Source/XMLSyntax/XMLSyntaxWriter_xT", __LINE__);
    TyXmlElement attribute = MakeAttribute(AttributeName, Use, AttributeType, QString());
    xmlNodePtr node = attribute.get();
    TyDOMElementMaker::AppendChild(Context, std::move(attribute));
    return node;
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateRepetition(const Ref<IyDOMNode> &Context, int32_t Min, int32_t Max) {
    TyXmlElement repetition = _Maker->New("repetition");
    TyDOMElementMaker::AddAttribute(repetition.get(), "min", QString::number(Min));
    TyDOMElementMaker::AddAttribute(repetition.get(), "max", QString::number(Max));
    return _Maker->Append(Context, std::move(repetition));
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateEntity(const QString &Name, const QString &Value) {
    TyXmlElement entity = _Maker->New("entity");
    TyDOMElementMaker::AddAttribute(entity.get(), "name", Name);
    TyDOMElementMaker::AddAttribute(entity.get(), "value", CollapseXMLSyntaxWhitespace(Value));
    return _Maker->Append(_Entities, std::move(entity));
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateNamespace(const QString &URI) {
    if (URI.isEmpty() || FindXMLSyntaxChild(_Namespaces, QStringLiteral("namespace"), QStringLiteral("uri"), URI))
        return nullptr;
    TyXmlElement ns = _Maker->New("namespace");
    TyDOMElementMaker::AddAttribute(ns.get(), "uri", URI);
    return _Maker->Append(_Namespaces, std::move(ns));
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateNamespacePrefix(const QString &URI, const QString &Prefix) {
    if (Prefix.isEmpty() ||
        FindXMLSyntaxChild(_NamespacePrefixes, QStringLiteral("namespacePrefix"), QStringLiteral("uri"), URI))
        return nullptr;
    TyXmlElement prefix = _Maker->New("namespacePrefix");
    TyDOMElementMaker::AddAttribute(prefix.get(), "uri", URI);
    TyDOMElementMaker::AddAttribute(prefix.get(), "prefix", Prefix);
    return _Maker->Append(_NamespacePrefixes, std::move(prefix));
}

Ref<IyDOMNode> TxXMLSyntaxWriter::CreateSchema(const QString &URL) {
    if (FindXMLSyntaxChild(_Schemas, QStringLiteral("schema"), QStringLiteral("url"), URL))
        return nullptr;
    TyXmlElement schema = _Maker->New("schema");
    TyDOMElementMaker::AddAttribute(schema.get(), "url", URL);
    return _Maker->Append(_Schemas, std::move(schema));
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

Ref<IyDOMNode> TxXMLSyntaxWriter::getSyntax() { return _XMLDOMDocument->getDocumentElement(); }

Ref<IyDOMNode> TxXMLSyntaxWriter::getElement(const QString &ElementName) {
    return FindXMLSyntaxChild(_Elements, QStringLiteral("element"), QStringLiteral("name"), ElementName);
}

Ref<IxXMLSyntaxWriter> CreateXMLSyntaxWriter(const Ref<IyBlob> &XMLSyntaxBlob,
                                             const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL, const QString &Version,
                                             const QString &NamespaceURI, const QString &SchemaURL,
                                             const QString &SystemID, TyXMLSyntaxWriterSchemaType SchemaType) {
    return New<TxXMLSyntaxWriter>(XMLSyntaxBlob, XMLSyntaxSynFileLocalURL, Version, NamespaceURI, SchemaURL, SystemID,
                                  SchemaType);
}
