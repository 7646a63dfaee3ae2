#pragma once
// The grammar writer: holds the grammar as a DOM from construction to Flush.
// The construction and item operations are in XMLSyntaxWriter_xT.cpp, the
// completion and saving of Flush in XMLSyntaxWriter_xT_Flush.cpp. Flush
// finishes the grammar in the DOM's own libxml2 tree and saves that; the DOM
// holds the finished grammar afterwards.
//
// The node operations (AddGroupNode and the others) build in a tree of the
// writer's own instead (XMLSyntaxGrammarTree_y.h), taken from the DOM at
// the first of them; from then on Flush finishes that tree, and the DOM is
// made anew from it when an operation on the DOM asks for it.

#include "DOM/MSXML/DOMTree.h"
#include "IO/Blob_y.h"
#include "IO/Path_y.h"
#include "XML/MSXMLCreator_y.h"
#include "XMLSyntax/XMLSyntaxWriter_xI.h"

#include <QHash>

#include <map>
#include <memory>
#include <optional>

struct TyGrammarNode;
class TyCompactGrammarTree;

enum class TyXMLSyntaxWriterSchemaType : uint8_t { swDTD, swRelaxNGSchema, swXMLSchema };

class TxXMLSyntaxWriter : public TxObject, public virtual IxXMLSyntaxWriter {
public:
    // Raises QuintleException with the parser's reason when the grammar's
    // frame cannot be made.
    TxXMLSyntaxWriter(const Ref<IyBlob> &XMLSyntaxBlob, const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL,
                      const QString &Version, const QString &NamespaceURI, const QString &SchemaURL,
                      const QString &SystemID, TyXMLSyntaxWriterSchemaType SchemaType);

    ~TxXMLSyntaxWriter() override;

    void Flush() override;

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
    Ref<IyDOMNode> getAttributes() override { return InDOM(), _Attributes; }
    Ref<IyDOMNode> getElements() override { return InDOM(), _Elements; }
    Ref<IyDOMNode> getEntities() override { return InDOM(), _Entities; }
    Ref<IyDOMNode> getNamespaces() override { return InDOM(), _Namespaces; }
    Ref<IyDOMNode> getNamespacePrefixes() override { return InDOM(), _NamespacePrefixes; }
    Ref<IyDOMNode> getTypes() override { return InDOM(), _Types; }
    Ref<IyDOMNode> getXSLT() override { return InDOM(), _XSLT; }
    Ref<IyDOMNode> getElement(const QString &ElementName) override;
    Ref<IyDOMNode> getSchemas() { return InDOM(), _Schemas; }

    // Item operations in the writer's own tree, for a builder that passes
    // its contexts along by the thousand: no libxml2 node and no object is
    // made for a context. The nodes stand until an operation on the DOM,
    // which makes the DOM anew; meanwhile the DOM's objects taken before
    // must not change it, since the tree reads its texts in place. Raises
    // QuintleException when the DOM holds what that tree cannot (only a
    // builder's own DOM calls put it there).
    TyGrammarNode *AttributesNode() { return SectionNode("attributes"); }
    TyGrammarNode *ElementsNode() { return SectionNode("elements"); }
    TyGrammarNode *TypesNode() { return SectionNode("types"); }
    TyGrammarNode *AddGroupNode(TyGrammarNode *Context, const char *GroupName);
    TyGrammarNode *AddRepetitionNode(TyGrammarNode *Context, int32_t Min, int32_t Max);
    bool HasElementNode(TyGrammarNode *Context, const QString &ElementName);
    void AddElementNode(TyGrammarNode *Context, const QString &ElementName, const QString &TypeName);
    TyGrammarNode *AddAttributeNode(TyGrammarNode *Context, const QString &AttributeName, const QString &Use,
                                    const QString &AttributeType);
    // CreateComplexType's nodes.
    struct TyComplexTypeNodes {
        TyGrammarNode *Type, *Attributes, *Complex, *Simple;
    };
    TyComplexTypeNodes AddComplexTypeNode(TyGrammarNode *Context, bool IsEmpty, bool IsMixed, const QString &TypeName,
                                          bool TypeNameless);
    // CreateSimpleTypeDatatypeRef and CreateSimpleTypeEnumerated.
    void AddSimpleTypeDatatypeRefNode(TyGrammarNode *Context, const QString &TypeName, const QString &Datatype,
                                      const QString &Length, const QString &MinLength, const QString &MaxLength,
                                      const QString &MinExclusive, const QString &MinInclusive,
                                      const QString &MaxExclusive, const QString &MaxInclusive,
                                      const QString &FractionDigits, const QString &TotalDigits,
                                      const Ref<IyFastStringDictionary> &Patterns);
    void AddSimpleTypeEnumeratedNode(TyGrammarNode *Context, const QString &TypeName,
                                     const Ref<IyFastStringDictionary> &Enumerations);
    // Unnamed simple types in an attribute declaration that has no default.
    void AddSimpleTypeEnumeratedNode(TyGrammarNode *Context, const Ref<IyFastStringDictionary> &Enumerations);
    void AddSimpleTypeDatatypeRefNode(TyGrammarNode *Context, const QString &Datatype);
    void AddSimpleTypeUnknownNode(TyGrammarNode *Context);
    // CreateTypeRef.
    void SetTypeNode(TyGrammarNode *Context, const QString &TypeName);
    void RemoveAttributeNode(TyGrammarNode *Node, const char *Name);
    void ClearTypesNode();
    // CreateNamespace, CreateNamespacePrefix and CreateSchema.
    void AddNamespaceNode(const QString &URI);
    void AddNamespacePrefixNode(const QString &URI, const QString &Prefix);
    void AddSchemaNode(const QString &URL);
    // The XPath of the node's place, as GetXPathOfNode gives it with the
    // same prefix for the default namespace.
    QString XPathOfNode(const TyGrammarNode *Node, const QString &PrefixDefaultNamespace) const;

private:
    // Makes the document from the grammar's text and takes its sections.
    void LoadDocument(const QString &Text);
    // The writer's own tree, taken from the DOM when there is none yet.
    TyCompactGrammarTree &Compact();
    TyGrammarNode *SectionNode(const char *Name);
    // The DOM made anew from the writer's own tree when there is one, which
    // is then dropped.
    void InDOM();
    TyGrammarNode *AddSimpleTypeNode(TyGrammarNode *Context, const QString &TypeName, const char *Content);
    void ConsumePendingTexts(TyGrammarNode *Declaration, QString &Annotation, QString &TypeAnnotation,
                             QString &Documentation, QString &TypeDocumentation);
    TyGrammarNode *AddEnumeratedTypeNode(TyGrammarNode *Context, const QString &TypeName,
                                         const Ref<IyFastStringDictionary> &Values, const QString *Default);
    TyGrammarNode *AddAnyNode(TyGrammarNode *Context, const QString &Exclude, const QString &Include);
    bool HasChildWithNode(TyGrammarNode *Parent, const char *Name, const char *Attribute, const QString &Value);
    void AddBuiltInDatatypesNode();
    void TakeRelaxNGNamespaceNode();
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
    std::unique_ptr<TyCompactGrammarTree> _Compact;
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
