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

#include "DOM/MSXML/DOM.h"
#include "DOM/MSXML/SAXReader.h"

#include <utility>
#include <vector>

// Item kinds, numbered as the original platform numbers them, so that a test
// such as "the type is complex" reads the same (complex type = 9216).
enum class TySchemaItemType : int32_t {
    itAttribute = 0x1001,
    itAnyType = 0x2000,
    itSimpleType = 0x2200,
    itComplexType = 0x2400,
    itAny = 0x4001,
    itAnyAttribute = 0x4002,
    itElement = 0x4003,
    itAll = 0x4101,
    itChoice = 0x4102,
    itSequence = 0x4103,
    itEmptyParticle = 0x4104,
};

// How a type is derived from its base types.
enum class TySchemaDerivation : int32_t { dmNone = 0, dmExtension = 2, dmRestriction = 4, dmList = 8, dmUnion = 16 };

// How an attribute is used by a complex type.
enum class TySchemaUse : int32_t { suOptional = 0, suProhibited = 1, suRequired = 2 };

// The failures of a load that concern a referenced file rather than a
// schema's text, with the codes the original platform gives them.
inline constexpr int32_t cINET_E_RESOURCE_NOT_FOUND = int32_t(0x800C0005);
inline constexpr int32_t cINET_E_DOWNLOAD_FAILURE = int32_t(0x800C0008);

// What a complex type's content allows.
enum class TySchemaContentType : int32_t { ctEmpty = 0, ctTextOnly = 1, ctElementOnly = 2, ctMixed = 3 };

// How a simple type is made; vtNone for complex types.
enum class TySchemaVariety : int32_t { vtNone = -1, vtAtomic = 0, vtList = 1, vtUnion = 2 };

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
    // The same number for the same component of a set, however often it is
    // asked for.
    virtual UInt64 getIdentity() = 0;
    // Replays the component's first annotation (xs:annotation and its
    // children) as one SAX document into the handler; false, and no event,
    // when it has none.
    virtual bool writeAnnotation(const Ref<IySAXContentHandler> &Handler) = 0;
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
    virtual bool getIsAbstract() = 0;
    // A particle that refers to a global declaration (ref="...").
    virtual bool getIsReference() = 0;
    // Empty when the value is not fixed, or there is no default.
    virtual QString getFixedValue() = 0;
    virtual QString getDefaultValue() = 0;
    // The head of its substitution group; null when it has none.
    virtual Ref<IySchemaElement> getSubstitutionGroup() = 0;
};

// A wildcard particle. Namespaces in the form of the schema's text: "##any",
// "##other", or a list of namespace URIs with "##local" for no namespace.
class IySchemaAny : public virtual IySchemaParticle {
public:
    virtual TyArrayOfString getNamespaces() = 0;
    // The target namespace of the schema that declares the wildcard.
    virtual QString getSchemaTargetNamespace() = 0;
};

class IySchemaModelGroup : public virtual IySchemaParticle {
public:
    // In schema order; each is an IySchemaElement, an IySchemaModelGroup or
    // a wildcard (itAny).
    virtual std::vector<Ref<IySchemaParticle>> getParticles() = 0;
};

// Facets of a complex type are those of its simple content; a type without
// one reports none.
class IySchemaType : public virtual IySchemaItem {
public:
    // Facet values of a simple type (its own and those it inherits).
    virtual QStringList getEnumeration() = 0;
    // The type this one derives from; null for xs:anyType.
    virtual Ref<IySchemaType> getBaseType() = 0;
    // The item type of a list, the member types of a union, else the base.
    virtual std::vector<Ref<IySchemaType>> getBaseTypes() = 0;
    virtual TySchemaDerivation getDerivedBy() = 0;
    virtual TySchemaVariety getVariety() = 0;
    // Length and digit facets: -1 when absent; bounds: empty when absent.
    virtual int32_t getLength() = 0;
    virtual int32_t getMinLength() = 0;
    virtual int32_t getMaxLength() = 0;
    virtual int32_t getTotalDigits() = 0;
    virtual int32_t getFractionDigits() = 0;
    virtual QString getMinExclusive() = 0;
    virtual QString getMinInclusive() = 0;
    virtual QString getMaxExclusive() = 0;
    virtual QString getMaxInclusive() = 0;
    virtual QStringList getPatterns() = 0;
};

class IySchemaSimpleType : public virtual IySchemaType {};

// An attribute declaration as a type uses it (or a global one, optional).
class IySchemaAttribute : public virtual IySchemaItem {
public:
    virtual Ref<IySchemaType> getType() = 0;
    // A use that refers to a global declaration (ref="...").
    virtual bool getIsReference() = 0;
    virtual TySchemaUse getUse() = 0;
    // Empty when the value is not fixed, or there is no default.
    virtual QString getFixedValue() = 0;
    virtual QString getDefaultValue() = 0;
};

class IySchemaComplexType : public virtual IySchemaType {
public:
    virtual TySchemaContentType getContentType() = 0;
    // Its own and inherited attributes, in the model's order.
    virtual std::vector<TySchemaAttributeUse> getAttributes() = 0;
    virtual std::vector<Ref<IySchemaAttribute>> getAttributeUses() = 0;
    // The content model; null for empty or simple content.
    virtual Ref<IySchemaModelGroup> getContentModel() = 0;
};

// The components of one target namespace.
class IySchema : public virtual IyObject {
public:
    virtual QString getTargetNamespace() = 0;
    // The documents that declare the namespace, the first one first.
    virtual TyArrayOfString getSchemaLocations() = 0;
    virtual std::vector<Ref<IySchemaAttribute>> getAttributes() = 0;
    virtual std::vector<Ref<IySchemaElement>> getElements() = 0;
    virtual std::vector<Ref<IySchemaType>> getTypes() = 0;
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
    // One per target namespace, in the order of getNamespaces.
    virtual std::vector<Ref<IySchema>> getSchemas() = 0;
};

// Where a load failed: the document, line and column (0 when unknown). The
// code is cINET_E_RESOURCE_NOT_FOUND or cINET_E_DOWNLOAD_FAILURE when a
// referenced file could not be had, E_FAIL otherwise.
class ESchemaLoadException : public EOleException {
public:
    // The message is the reason with the place in front of it.
    ESchemaLoadException(int32_t Code, const QString &URL, int32_t Line, int32_t Column, const QString &Reason,
                         const QString &Message)
        : EOleException(Code, Message), _URL(URL), _Line(Line), _Column(Column), _Reason(Reason) {}
    const QString &getReason() const { return _Reason; }
    const QString &getURL() const { return _URL; }
    int32_t getLine() const { return _Line; }
    int32_t getColumn() const { return _Column; }

private:
    QString _URL;
    int32_t _Line;
    int32_t _Column;
    QString _Reason;
};

// Reads the schemas (target namespace and URL each) as one set. Raises
// ESchemaLoadException with the first error's URL, line and reason when a
// schema cannot be had or does not compile.
Ref<IySchemaSet> LoadSchemaSet(const std::vector<std::pair<QString, QString>> &NamespaceURLs);
// The same for one schema document held in memory under its URL; what it
// includes, imports and redefines is fetched as above.
Ref<IySchemaSet> LoadSchemaSetFromDocument(const QString &URL, const QByteArray &Content);
// Loads the reader module on a thread of its own, for a start that reads a
// schema set soon (documents to open): the first load then waits only for
// what is left of it. Once per process; the thread is joined at its end.
void PreloadSchemaModel();
