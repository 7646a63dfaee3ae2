#pragma once
// The schema object model: a set of XML Schemas (XSD 1.0, with their imports,
// includes and redefines) read by Xerces-C into its XSModel and shown through
// small interfaces of our own: element declarations, their types, a complex
// type's content model, the particles of a model group, and the facets of a
// simple type. libxml2 stays the validator; this model only answers questions
// about a schema's structure.
//
// Every file the set needs comes through the DOM layer's opener
// (GetMSXMLURLOpener), so the program's redirector serves these fetches too;
// Xerces itself opens nothing. A schema set is immutable after loading and
// may be read from several threads.

#include "Platform/MSXML/DOM.h"

#include <utility>
#include <vector>

// Item kinds, numbered as the original platform numbers them, so that a test
// such as "the type is complex" reads the same (complex type = 9216).
enum class TySchemaItemType : int32_t {
    itAnyType = 0x2000,
    itSimpleType = 0x2200,
    itComplexType = 0x2400,
    itAny = 0x4001,
    itElement = 0x4003,
    itAll = 0x4101,
    itChoice = 0x4102,
    itSequence = 0x4103,
};

// What a complex type's content allows.
enum class TySchemaContentType : int32_t { ctEmpty = 0, ctTextOnly = 1, ctElementOnly = 2, ctMixed = 3 };

// How a simple type is made.
enum class TySchemaVariety : int32_t { vtAtomic, vtList, vtUnion };

// An attribute a complex type allows; FixedValue is a null text when the
// value is not fixed.
struct TySchemaAttributeUse {
    QString Name;
    QString NamespaceURI;
    QString FixedValue;
    bool Required = false;
};

class IySchemaType;

class IySchemaItem : public virtual IyObject {
public:
    virtual TySchemaItemType getItemType() = 0;
    // Empty for anonymous types and model groups.
    virtual QString getName() = 0;
    virtual QString getNamespaceURI() = 0;
};

// An element, a wildcard or a model group in a content model, with its
// repetition bounds; MaxOccurs -1 stands for unbounded.
class IySchemaParticle : public virtual IySchemaItem {
public:
    virtual int32_t getMinOccurs() = 0;
    virtual int32_t getMaxOccurs() = 0;
};

class IySchemaElement : public virtual IySchemaParticle {
public:
    virtual Ref<IySchemaType> getType() = 0;
    // A global declaration (not one local to a content model).
    virtual bool getIsGlobal() = 0;
};

class IySchemaModelGroup : public virtual IySchemaParticle {
public:
    // In schema order; each is an IySchemaElement, an IySchemaModelGroup or
    // a wildcard (itAny).
    virtual std::vector<Ref<IySchemaParticle>> getParticles() = 0;
};

class IySchemaType : public virtual IySchemaItem {
public:
    // Facet values of a simple type (its own and those it inherits).
    virtual QStringList getEnumeration() = 0;
    // The type this one derives from; null for xs:anyType.
    virtual Ref<IySchemaType> getBaseType() = 0;
};

class IySchemaSimpleType : public virtual IySchemaType {
public:
    virtual TySchemaVariety getVariety() = 0;
};

class IySchemaComplexType : public virtual IySchemaType {
public:
    virtual TySchemaContentType getContentType() = 0;
    // Its own and inherited attributes, in the model's order.
    virtual std::vector<TySchemaAttributeUse> getAttributes() = 0;
    // The content model; null for empty or simple content.
    virtual Ref<IySchemaModelGroup> getContentModel() = 0;
};

class IySchemaSet : public virtual IyObject {
public:
    // The global element declarations, in the order the schemas declare them.
    virtual std::vector<Ref<IySchemaElement>> getElements() = 0;
    // A global element declaration; null when the set has none of that name.
    virtual Ref<IySchemaElement> getElement(const QString &NamespaceURI, const QString &LocalName) = 0;
    // The declaration that governs an element of a document: the global
    // declaration of its root element, then for each element below it the
    // particle of its parent's content model with its name. Null when the
    // path leaves what the schemas declare (or the node is no element).
    virtual Ref<IySchemaElement> getDeclaration(const Ref<IyDOMNode> &Node) = 0;
    // The target namespaces of the set.
    virtual TyArrayOfString getNamespaces() = 0;
};

// Reads the schemas (target namespace and URL each) as one set. Raises
// EOleException with the first error's URL, line and reason when a schema
// cannot be had or does not compile.
Ref<IySchemaSet> LoadSchemaSet(const std::vector<std::pair<QString, QString>> &NamespaceURLs);
