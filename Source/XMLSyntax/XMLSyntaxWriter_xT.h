#pragma once
// The grammar writer: holds the grammar as a DOM from construction to Flush.
// The construction and item operations are in XMLSyntaxWriter_xT.cpp, the
// completion and saving of Flush in XMLSyntaxWriter_xT_Flush.cpp. Flush
// finishes the grammar in the DOM's own libxml2 tree and saves that; the DOM
// holds the finished grammar afterwards, unless the builder said it reads
// nothing of it then (setFinishesInDOM).

#include "IO/Blob_y.h"
#include "IO/Path_y.h"
#include "Platform/MSXML/DOMTree.h"
#include "XML/MSXMLCreator_y.h"
#include "XMLSyntax/XMLSyntaxWriter_xI.h"

#include <QHash>

#include <map>
#include <optional>

enum class TyXMLSyntaxWriterSchemaType : uint8_t { swDTD, swRelaxNGSchema, swXMLSchema };

class TxXMLSyntaxWriter : public TxObject, public virtual IxXMLSyntaxWriter {
public:
    // Raises QuintleException with the parser's reason when the grammar's
    // frame cannot be made.
    TxXMLSyntaxWriter(const Ref<IyBlob> &XMLSyntaxBlob, const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL,
                      const QString &Version, const QString &NamespaceURI, const QString &SchemaURL,
                      const QString &SystemID, TyXMLSyntaxWriterSchemaType SchemaType);

    void Flush() override;
    // False: Flush finishes a copy of the grammar in a tree of its own, which
    // costs a fraction of the DOM's work, and leaves the DOM unfinished.
    void setFinishesInDOM(bool FinishesInDOM) { _FinishesInDOM = FinishesInDOM; }

    Ref<IyDOMNode> CreateComplexType(const Ref<IyDOMNode> &Context, bool IsEmpty, bool IsMixed, const QString &TypeName,
                                     bool TypeNameless) override;
    Ref<IyDOMNode> CreateSimpleTypeDatatypeRef(const Ref<IyDOMNode> &Context, const QString &TypeName,
                                               const QString &Datatype, const QString &Length, const QString &MinLength,
                                               const QString &MaxLength, const QString &MinExclusive,
                                               const QString &MinInclusive, const QString &MaxExclusive,
                                               const QString &MaxInclusive, const QString &FractionDigits,
                                               const QString &TotalDigits,
                                               const Ref<IyFastStringDictionary> &Patterns) override;
    Ref<IyDOMNode> CreateSimpleTypeEnumerated(const Ref<IyDOMNode> &Context, const QString &TypeName,
                                              const QString &Enumerations) override;
    Ref<IyDOMNode> CreateSimpleTypeEnumerated(const Ref<IyDOMNode> &Context, const QString &TypeName,
                                              const Ref<IyFastStringDictionary> &Enumerations) override;
    Ref<IyDOMNode> CreateSimpleTypeEnumeration(const Ref<IyDOMNode> &Context, const QString &Value) override;
    Ref<IyDOMNode> CreateSimpleTypeList(const Ref<IyDOMNode> &Context, const QString &TypeName) override;
    Ref<IyDOMNode> CreateSimpleTypeUnion(const Ref<IyDOMNode> &Context, const QString &TypeName) override;
    Ref<IyDOMNode> CreateSimpleTypeUnionMember(const Ref<IyDOMNode> &Context, const QString &TypeName) override;
    Ref<IyDOMNode> CreateSimpleTypeUnknown(const Ref<IyDOMNode> &Context, const QString &TypeName) override;
    Ref<IyDOMNode> CreateSimpleType(const Ref<IyDOMNode> &Context, const QString &TypeName) override;
    Ref<IyDOMNode> CreateTypeRef(const Ref<IyDOMNode> &Context, const QString &TypeName) override;
    Ref<IyDOMNode> CreateAny(const Ref<IyDOMNode> &Context, const TyArrayOfString &Exclude,
                             const TyArrayOfString &Include) override;
    Ref<IyDOMNode> CreateElement(const Ref<IyDOMNode> &Context, const QString &ElementName, const QString &TypeName,
                                 const QString &DefaultValue) override;
    Ref<IyDOMNode> CreateElementRef(const Ref<IyDOMNode> &Context, const QString &ElementName) override;
    bool HasElement(const Ref<IyDOMNode> &Context, const QString &ElementName) override;
    Ref<IyDOMNode> CreateAttribute(const Ref<IyDOMNode> &Context, const QString &AttributeName, const QString &Use,
                                   const QString &AttributeType, const QString &DefaultValue) override;
    Ref<IyDOMNode> CreateGroup(const Ref<IyDOMNode> &Context, const QString &GroupName) override;
    Ref<IyDOMNode> CreateRepetition(const Ref<IyDOMNode> &Context, int32_t Min, int32_t Max) override;
    Ref<IyDOMNode> CreateEntity(const QString &Name, const QString &Value) override;
    Ref<IyDOMNode> CreateNamespace(const QString &URI) override;
    Ref<IyDOMNode> CreateNamespacePrefix(const QString &URI, const QString &Prefix) override;
    Ref<IyDOMNode> CreateSchema(const QString &URL) override;
    void AddChild(const Ref<IyDOMNode> &Context, const Ref<IyDOMNode> &Child) override;
    void AddElement(const Ref<IyDOMNode> &Context, const QString &ElementName, const QString &TypeName,
                    const QString &DefaultValue) override;
    void AddAttribute(const Ref<IyDOMNode> &Context, const QString &AttributeName, const QString &Use,
                      const QString &AttributeType, const QString &DefaultValue) override;
    void AddGroup(const Ref<IyDOMNode> &Context, const QString &GroupName) override;

    void WriteAttributeAnnotation(const QString &AttributeAnnotation) override;
    void WriteAttributeDocumentation(const QString &AttributeDocumentation) override;
    void WriteAttributeTypeAnnotation(const QString &AttributeTypeAnnotation) override;
    void WriteAttributeTypeDocumentation(const QString &AttributeTypeDocumentation) override;
    void WriteElementAnnotation(const QString &ElementAnnotation) override;
    void WriteElementDocumentation(const QString &ElementDocumentation) override;
    void WriteElementTypeAnnotation(const QString &ElementTypeAnnotation) override;
    void WriteElementTypeDocumentation(const QString &ElementTypeDocumentation) override;

    void AddAbstractElement(const QString &Name) override;
    void AddElementSubstitute(const QString &HeadElement, const QString &Substitute) override;

    Ref<IyDOMNode> getSyntax() override;
    QString getNamespaceURI() override { return _NamespaceURI; }
    Ref<IyDOMNode> getAttributes() override { return _Attributes; }
    Ref<IyDOMNode> getElements() override { return _Elements; }
    Ref<IyDOMNode> getEntities() override { return _Entities; }
    Ref<IyDOMNode> getNamespaces() override { return _Namespaces; }
    Ref<IyDOMNode> getNamespacePrefixes() override { return _NamespacePrefixes; }
    Ref<IyDOMNode> getTypes() override { return _Types; }
    Ref<IyDOMNode> getXSLT() override { return _XSLT; }
    Ref<IyDOMNode> getElement(const QString &ElementName) override;
    Ref<IyDOMNode> getSchemas() { return _Schemas; }

    // Item operations on the grammar's own libxml2 nodes, for a builder that
    // passes its contexts along by the thousand: no object is made for a
    // context. A node and its object are had from each other.
    xmlNodePtr NodeOf(const Ref<IyDOMNode> &Node) const { return _Maker->NodeOf(Node); }
    Ref<IyDOMNode> ObjectOf(xmlNodePtr Node) const { return _Maker->ObjectOf(Node); }
    xmlNodePtr AddGroupNode(xmlNodePtr Context, const char *GroupName);
    xmlNodePtr AddRepetitionNode(xmlNodePtr Context, int32_t Min, int32_t Max);
    bool HasElementNode(xmlNodePtr Context, const QString &ElementName) const;
    void AddElementNode(xmlNodePtr Context, const QString &ElementName, const QString &TypeName);
    xmlNodePtr AddAttributeNode(xmlNodePtr Context, const QString &AttributeName, const QString &Use,
                                const QString &AttributeType);
    // Unnamed simple types in an attribute declaration that has no default.
    void AddSimpleTypeEnumeratedNode(xmlNodePtr Context, const Ref<IyFastStringDictionary> &Enumerations);
    void AddSimpleTypeDatatypeRefNode(xmlNodePtr Context, const QString &Datatype);
    void AddSimpleTypeUnknownNode(xmlNodePtr Context);

private:
    // Makes the document from the grammar's text and takes its sections.
    void LoadDocument(const QString &Text);
    QString AnnotationText(const QString &Text);
    Ref<IyDOMNode> AppendSimpleType(const Ref<IyDOMNode> &Context, const QString &TypeName, TyXmlElement Content);
    void ConsumePendingTexts(xmlNodePtr Declaration, QString &Annotation, QString &TypeAnnotation,
                             QString &Documentation, QString &TypeDocumentation);
    TyXmlElement MakeElement(const QString &ElementName, const QString &TypeName, const QString &DefaultValue);
    TyXmlElement MakeAttribute(const QString &AttributeName, const QString &Use, const QString &AttributeType,
                               const QString &DefaultValue);
    Ref<IyDOMNode> AppendEnumeratedType(const Ref<IyDOMNode> &Context, const QString &TypeName,
                                        const TyArrayOfString &Values);
    // An enumeratedType of the values and, when not among them, Default.
    TyXmlElement MakeEnumeratedType(const TyArrayOfString &Values, const QString *Default);
    TyXmlElement MakeDatatypeRef(const QString &Datatype, const QString &Length, const QString &MinLength,
                                 const QString &MaxLength, const QString &MinExclusive, const QString &MinInclusive,
                                 const QString &MaxExclusive, const QString &MaxInclusive,
                                 const QString &FractionDigits, const QString &TotalDigits,
                                 const Ref<IyFastStringDictionary> &Patterns);
    void AddSimpleTypeNode(xmlNodePtr Context, TyXmlElement Content);

    // The completion steps of Flush made on the DOM; the others work on
    // libxml2's tree (XMLSyntaxWriter_xT_Flush.cpp).
    void AddBuiltInDatatypes();
    void TakeRelaxNGNamespace();
    void Save(const QByteArray &Bytes);

    Ref<IyMSXMLCreator> _MSXMLCreator;
    Ref<IyDOMDocument> _XMLDOMDocument;
    // Makes the grammar's elements in _XMLDOMDocument.
    std::optional<TyDOMElementMaker> _Maker;
    Ref<IyBlob> _XMLSyntaxBlob;
    Ref<IyLocalURL> _XMLSyntaxSynFileLocalURL;
    QString _NamespaceURI;
    TyXMLSyntaxWriterSchemaType _SchemaType;
    bool _FinishesInDOM = true;
    QString _LatestAttributeAnnotation;
    QString _LatestAttributeDocumentation;
    QString _LatestAttributeTypeAnnotation;
    QString _LatestAttributeTypeDocumentation;
    QString _LatestElementAnnotation;
    QString _LatestElementDocumentation;
    QString _LatestElementTypeAnnotation;
    QString _LatestElementTypeDocumentation;
    // Each annotation given and its collapsed form.
    QHash<QString, QString> _Annotations;
    // Head name -> the sorted set of its substitutes; both ordinal.
    std::map<QString, Ref<IyFastStringDictionary>> _Substitutions;
    QString _AnyCount;
    Ref<IyDOMNode> _Attributes;
    Ref<IyDOMNode> _Elements;
    Ref<IyDOMNode> _Entities;
    Ref<IyDOMNode> _Namespaces;
    Ref<IyDOMNode> _NamespacePrefixes;
    Ref<IyDOMNode> _Schemas;
    Ref<IyDOMNode> _Types;
    Ref<IyDOMNode> _XSLT;
};

// A writer behind its interface.
Ref<IxXMLSyntaxWriter> CreateXMLSyntaxWriter(const Ref<IyBlob> &XMLSyntaxBlob,
                                             const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL, const QString &Version,
                                             const QString &NamespaceURI, const QString &SchemaURL,
                                             const QString &SystemID, TyXMLSyntaxWriterSchemaType SchemaType);
