#pragma once
// The writer through which a grammar builder produces a grammar file: one
// writer per build, item operations while the builder walks its schema, then
// Flush, which completes the grammar and stores it. Every item operation
// returns the node it made so the builder can pass it on as a context.

#include "Collections/Fast/FastDictionary_y.h"
#include "DOM/MSXML/DOM.h"

class IxXMLSyntaxWriter : public virtual IxObject {
public:
    // Completes the grammar (built-in datatypes, markers, substitution
    // groups, simplification, FLAT lists, xslt copies, sorting) and saves it.
    virtual void Flush() = 0;

    virtual Ref<IyDOMNode> CreateComplexType(const Ref<IyDOMNode> &Context, bool IsEmpty, bool IsMixed,
                                             const QString &TypeName, bool TypeNameless) = 0;
    // Length facets of "-1" are left out like empty ones.
    virtual Ref<IyDOMNode> CreateSimpleTypeDatatypeRef(const Ref<IyDOMNode> &Context, const QString &TypeName,
                                                       const QString &Datatype, const QString &Length,
                                                       const QString &MinLength, const QString &MaxLength,
                                                       const QString &MinExclusive, const QString &MinInclusive,
                                                       const QString &MaxExclusive, const QString &MaxInclusive,
                                                       const QString &FractionDigits, const QString &TotalDigits,
                                                       const Ref<IyFastStringDictionary> &Patterns) = 0;
    // Enumerations in the DTD form "(a|b)"; any other text writes nothing and
    // gives null.
    virtual Ref<IyDOMNode> CreateSimpleTypeEnumerated(const Ref<IyDOMNode> &Context, const QString &TypeName,
                                                      const QString &Enumerations) = 0;
    virtual Ref<IyDOMNode> CreateSimpleTypeEnumerated(const Ref<IyDOMNode> &Context, const QString &TypeName,
                                                      const Ref<IyFastStringDictionary> &Enumerations) = 0;
    virtual Ref<IyDOMNode> CreateSimpleTypeEnumeration(const Ref<IyDOMNode> &Context, const QString &Value) = 0;
    virtual Ref<IyDOMNode> CreateSimpleTypeList(const Ref<IyDOMNode> &Context, const QString &TypeName) = 0;
    virtual Ref<IyDOMNode> CreateSimpleTypeUnion(const Ref<IyDOMNode> &Context, const QString &TypeName) = 0;
    virtual Ref<IyDOMNode> CreateSimpleTypeUnionMember(const Ref<IyDOMNode> &Context, const QString &TypeName) = 0;
    virtual Ref<IyDOMNode> CreateSimpleTypeUnknown(const Ref<IyDOMNode> &Context, const QString &TypeName) = 0;
    virtual Ref<IyDOMNode> CreateSimpleType(const Ref<IyDOMNode> &Context, const QString &TypeName) = 0;
    // Sets "type" on Context and returns Context.
    virtual Ref<IyDOMNode> CreateTypeRef(const Ref<IyDOMNode> &Context, const QString &TypeName) = 0;
    virtual Ref<IyDOMNode> CreateAny(const Ref<IyDOMNode> &Context, const TyArrayOfString &Exclude,
                                     const TyArrayOfString &Include) = 0;
    virtual Ref<IyDOMNode> CreateElement(const Ref<IyDOMNode> &Context, const QString &ElementName,
                                         const QString &TypeName, const QString &DefaultValue) = 0;
    virtual Ref<IyDOMNode> CreateElementRef(const Ref<IyDOMNode> &Context, const QString &ElementName) = 0;
    // Whether Context already declares an element of that name among its children.
    virtual bool HasElement(const Ref<IyDOMNode> &Context, const QString &ElementName) = 0;
    virtual Ref<IyDOMNode> CreateAttribute(const Ref<IyDOMNode> &Context, const QString &AttributeName,
                                           const QString &Use, const QString &AttributeType,
                                           const QString &DefaultValue) = 0;
    virtual Ref<IyDOMNode> CreateGroup(const Ref<IyDOMNode> &Context, const QString &GroupName) = 0;
    virtual Ref<IyDOMNode> CreateRepetition(const Ref<IyDOMNode> &Context, int32_t Min, int32_t Max) = 0;
    virtual Ref<IyDOMNode> CreateEntity(const QString &Name, const QString &Value) = 0;
    virtual Ref<IyDOMNode> CreateNamespace(const QString &URI) = 0;
    virtual Ref<IyDOMNode> CreateNamespacePrefix(const QString &URI, const QString &Prefix) = 0;
    virtual Ref<IyDOMNode> CreateSchema(const QString &URL) = 0;
    virtual void AddChild(const Ref<IyDOMNode> &Context, const Ref<IyDOMNode> &Child) = 0;
    // CreateElement, CreateAttribute and CreateGroup for a builder that does
    // not look at the node again: no node object is made on the way.
    virtual void AddElement(const Ref<IyDOMNode> &Context, const QString &ElementName, const QString &TypeName,
                            const QString &DefaultValue) = 0;
    virtual void AddAttribute(const Ref<IyDOMNode> &Context, const QString &AttributeName, const QString &Use,
                              const QString &AttributeType, const QString &DefaultValue) = 0;
    virtual void AddGroup(const Ref<IyDOMNode> &Context, const QString &GroupName) = 0;

    // Texts that the next declaration of their kind carries.
    virtual void WriteAttributeAnnotation(const QString &AttributeAnnotation) = 0;
    virtual void WriteAttributeDocumentation(const QString &AttributeDocumentation) = 0;
    virtual void WriteAttributeTypeAnnotation(const QString &AttributeTypeAnnotation) = 0;
    virtual void WriteAttributeTypeDocumentation(const QString &AttributeTypeDocumentation) = 0;
    virtual void WriteElementAnnotation(const QString &ElementAnnotation) = 0;
    virtual void WriteElementDocumentation(const QString &ElementDocumentation) = 0;
    virtual void WriteElementTypeAnnotation(const QString &ElementTypeAnnotation) = 0;
    virtual void WriteElementTypeDocumentation(const QString &ElementTypeDocumentation) = 0;

    // The substitution-group registry.
    virtual void AddAbstractElement(const QString &Name) = 0;
    virtual void AddElementSubstitute(const QString &HeadElement, const QString &Substitute) = 0;

    virtual Ref<IyDOMNode> getSyntax() = 0;
    virtual QString getNamespaceURI() = 0;
    virtual Ref<IyDOMNode> getAttributes() = 0;
    virtual Ref<IyDOMNode> getElements() = 0;
    virtual Ref<IyDOMNode> getEntities() = 0;
    virtual Ref<IyDOMNode> getNamespaces() = 0;
    virtual Ref<IyDOMNode> getNamespacePrefixes() = 0;
    virtual Ref<IyDOMNode> getTypes() = 0;
    virtual Ref<IyDOMNode> getXSLT() = 0;
    // The global element of that name, or null.
    virtual Ref<IyDOMNode> getElement(const QString &ElementName) = 0;
};
