/*
 * Lets a caller walk a loaded grammar as objects: from declarations to their types, from a complex
 * type to its content model, and on through choices, sequences and repetitions to element
 * references. An item wraps a child node through Child, which makes it the parent of the new item,
 * so the item tree follows the document tree. The interfaces derive virtually from
 * IyXMLSyntaxItem, so that a class can join one of them to a shared implementation base. The
 * CyXMLSyntaxItemChildren collections build an item per access, while groups and single-child
 * items keep theirs. Keeping them matters because force counts live in the items, not in the
 * grammar.
 */
#pragma once
// The grammar items: typed, navigable wrappers around the element nodes of a
// loaded grammar document, each knowing its node, the grammar document, the
// item it was reached from (not kept alive by it) and the prefix mappings
// under which qualified names are formed. Items read the node when asked and
// keep some answers once computed; they never change the grammar.
//
// Declarations, collections and names are in XMLSyntaxItem_y.cpp, types and
// facets in XMLSyntaxItem_y_Types.cpp, content models and forcing in
// XMLSyntaxItem_y_Models.cpp. Classes whose names the content-model
// automaton (and an enumeration of the tokenizer) use too live in the
// namespace XMLSyntaxItem_y.

#include "Collections/Fast/FastAssoc_y.h"
#include "XML/XMLPrefixMappings_y.h"
#include "XMLSyntax/XMLPatternParser_y.h"
#include "XMLSyntax/XMLSyntax_xI.h"

#include <vector>

namespace XMLSyntaxItem_y {
// The kinds of item; the numbers are part of the contract.
enum class TyNodeType : uint8_t {
    // Values count up from 0 in this order, nodeAttribute being 0 and nodeSequence 30. A new kind
    // therefore belongs at the end; inserting or moving one would shift the numbers of the kinds
    // after it.
    nodeAttribute,
    nodeAttributes,
    nodeElement,
    nodeElements,
    nodeEntity,
    nodeEntities,
    nodeNamespace,
    nodeNamespaces,
    nodeNamespacePrefix,
    nodeNamespacePrefixes,
    nodePattern,
    nodePatterns,
    nodeSchema,
    nodeSchemas,
    nodeComplexType,
    nodeSimpleTypeDatatypeRef,
    nodeSimpleTypeEnumerated,
    nodeSimpleTypeList,
    nodeSimpleTypeUnion,
    nodeSimpleTypeUnknown,
    nodeTypes,
    nodeXSLT,
    nodeAny,
    nodeElementRef,
    nodeModelComplex,
    nodeModelSimple,
    nodeChoice,
    nodeInterleave,
    nodeOptional,
    nodeRepetition,
    nodeSequence
};
} // namespace XMLSyntaxItem_y

// The values run from 0 to 2, which leaves -1 free as the unset state of CyAttribute::_UseICached.
enum class TyAttributeUse : uint8_t { useFixed, useMandatory, useOptional };

// ftAmbiguous can come only from a choice in which two or more different alternatives hold forces.
// Optionals and repetitions have a single child and answer just ftForced or ftUnforced.
enum class TyXMLSyntaxItemForceType : uint8_t { ftAmbiguous, ftForced, ftUnforced };

// Inherited virtually because a class such as CyAttributes reaches this base twice, through
// CyXMLSyntaxItem and through IyAttributes. With one shared base, the overrides in CyXMLSyntaxItem
// also serve IyAttributes; with two, getID would stay abstract on one side and conversions to
// IyXMLSyntaxItem would be ambiguous.
class IyXMLSyntaxItem : public virtual IyObject {
public:
    // The identity of the node: equal for every item over one node.
    virtual UInt64 getID() = 0;
    // Tells a caller which interface to ask for without trying casts. The shared bases such as
    // CyType and CyGroup leave it open, and the concrete classes answer with a constant.
    virtual XMLSyntaxItem_y::TyNodeType getNodeType() = 0;
    // Null for an item that was created without a parent. The parent must still exist when this is
    // called, since the item holds only a plain pointer to it.
    virtual Ref<IyXMLSyntaxItem> getParent() = 0;
    virtual Ref<IxXMLSyntax> getXMLSyntax() = 0;
};

// Named ahead because the collection interfaces return references to types that are defined
// further down, as IyAttributes does with IyAttribute.
class IyType;
class IyAttribute;
class IyElement;
class IyEntity;
class IyNamespace;
class IyNamespacePrefix;
class IySimpleType;
class IyModel;
class IyPattern;
class IyPatterns;

class IyAttributes : public virtual IyXMLSyntaxItem {
public:
    // Takes the universal name, the form getUName returns, and not a prefixed name, whose prefix
    // would depend on the mappings in use.
    virtual Ref<IyAttribute> FindAttribute(const QString &UName) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyAttribute> getAttributes(int32_t Index) = 0;
};

class IyElements : public virtual IyXMLSyntaxItem {
public:
    virtual int32_t getCount() = 0;
    virtual Ref<IyElement> getElements(int32_t Index) = 0;
};

class IyEntity : public virtual IyXMLSyntaxItem {
public:
    virtual QString getName() = 0;
    virtual QString getValue() = 0;
};

class IyEntities : public virtual IyXMLSyntaxItem {
public:
    virtual int32_t getCount() = 0;
    virtual Ref<IyEntity> getEntities(int32_t Index) = 0;
};

class IyNamespace : public virtual IyXMLSyntaxItem {
public:
    virtual QString getURI() = 0;
};

class IyNamespaces : public virtual IyXMLSyntaxItem {
public:
    virtual int32_t getCount() = 0;
    virtual Ref<IyNamespace> getNamespaces(int32_t Index) = 0;
};

class IyNamespacePrefix : public virtual IyXMLSyntaxItem {
public:
    virtual QString getPrefix() = 0;
    virtual QString getURI() = 0;
};

class IyNamespacePrefixes : public virtual IyXMLSyntaxItem {
public:
    // Where is left as it was when nothing is found.
    virtual bool Find(const QString &URI, int32_t &Where) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyNamespacePrefix> getNamespacePrefixes(int32_t Index) = 0;
};

// Its children are read as element items, just like those of IyElements, so only getNodeType tells
// the two collections apart.
class IyXSLT : public virtual IyXMLSyntaxItem {
public:
    virtual int32_t getCount() = 0;
    virtual Ref<IyElement> getElements(int32_t Index) = 0;
};

// What attributes and elements have in common: one name in several notations, and a type that is
// either given inside the declaration or referred to.
class IyNodeWithType : public virtual IyXMLSyntaxItem {
public:
    virtual QString getClarkName() = 0;
    virtual QString getLocalName() = 0;
    virtual QString getNamespace() = 0;
    virtual QString getQName() = 0;
    virtual QString getUName() = 0;
    virtual bool getIsTypeRef() = 0;
    virtual Ref<IyType> getType_() = 0;
};

class IyAttribute : public virtual IyNodeWithType {
public:
    virtual QString getAnnotation() = 0;
    virtual QString getDefaultValue() = 0;
    virtual QString getDocumentation() = 0;
    virtual QString getFixedValue() = 0;
    virtual TyAttributeUse getUse() = 0;
};

class IyElement : public virtual IyNodeWithType {
public:
    virtual QString getAnnotation() = 0;
    virtual QString getDefaultValue() = 0;
    virtual QString getDocumentation() = 0;
};

// Common base of complex and simple types, so that a lookup or collection can return either.
// Callers tell them apart by getNodeType or by a cast.
class IyType : public virtual IyXMLSyntaxItem {
public:
    virtual QString getLocalName() = 0;
    virtual QString getNamespace() = 0;
    virtual QString getQName() = 0;
    virtual QString getUName() = 0;
    virtual bool getIsNameless() = 0;
};

class IyComplexType : public virtual IyType {
public:
    virtual Ref<IyAttributes> getAttributes() = 0;
    virtual Ref<IyModel> getModel() = 0;
};

class IySimpleType : public virtual IyType {};

// Facets come in two forms: the text as the grammar gives it, and for lengths and bounds also a
// 32-bit integer. Digits facets have only the text form.
class IySimpleTypeDatatypeRef : public virtual IySimpleType {
public:
    virtual Ref<IySimpleType> getDatatype() = 0;
    virtual QString getLength() = 0;
    virtual QString getMinLength() = 0;
    virtual QString getMaxLength() = 0;
    virtual QString getMinExclusive() = 0;
    virtual QString getMinInclusive() = 0;
    virtual QString getMaxExclusive() = 0;
    virtual QString getMaxInclusive() = 0;
    virtual QString getFractionDigits() = 0;
    virtual QString getTotalDigits() = 0;
    // -1 when the facet is absent or no 32-bit integer.
    virtual int32_t getLengthValue() = 0;
    virtual int32_t getMinLengthValue() = 0;
    virtual int32_t getMaxLengthValue() = 0;
    // A bound written as -1 gives the same number as an absent one, and so does one that does not
    // fit, such as 3000000000. The text getter, here getMinExclusive, keeps these cases apart.
    virtual int32_t getMinExclusiveValue() = 0;
    virtual int32_t getMinInclusiveValue() = 0;
    virtual int32_t getMaxExclusiveValue() = 0;
    virtual int32_t getMaxInclusiveValue() = 0;
    virtual Ref<IyPatterns> getPatterns() = 0;
};

class IySimpleTypeEnumerated : public virtual IySimpleType {
public:
    virtual int32_t getCount() = 0;
    virtual QString getEnumerations(int32_t Index) = 0;
};

// Lengths here count list items, not characters: the value "10 20 30" has length 3, although it is
// 8 characters long.
class IySimpleTypeList : public virtual IySimpleType {
public:
    virtual Ref<IySimpleType> getMember() = 0;
    // The length facets of a restricted list, in items; -1 for none.
    virtual int32_t getLengthValue() = 0;
    virtual int32_t getMinLengthValue() = 0;
    virtual int32_t getMaxLengthValue() = 0;
};

class IySimpleTypeUnion : public virtual IySimpleType {
public:
    virtual int32_t getCount() = 0;
    virtual Ref<IySimpleType> getMembers(int32_t Index) = 0;
};

class IySimpleTypeUnknown : public virtual IySimpleType {};

class IyTypes : public virtual IyXMLSyntaxItem {
public:
    virtual int32_t getCount() = 0;
    virtual Ref<IyType> getTypes(int32_t Index) = 0;
};

class IyPattern : public virtual IyXMLSyntaxItem {
public:
    virtual Ref<IyRegExpr> getRegExp() = 0;
    virtual QString getValue() = 0;
};

class IyPatterns : public virtual IyXMLSyntaxItem {
public:
    virtual int32_t getCount() = 0;
    virtual Ref<IyPattern> getPatterns(int32_t Index) = 0;
};

// Adds no members; it only lets a complex type return either form of content through one method.
// The caller picks IyModelSimple or IyModelComplex by node type.
class IyModel : public virtual IyXMLSyntaxItem {};

// The pattern describes the child elements, while the two flags say separately whether elements
// and text may appear at all.
class IyModelComplex : public virtual IyModel {
public:
    virtual Ref<IyXMLSyntaxItem> getPattern() = 0;
    virtual bool getIsElementsAllowed() = 0;
    virtual bool getIsTextAllowed() = 0;
};

class IyModelSimple : public virtual IyModel {
public:
    virtual Ref<IySimpleType> getSimpleType() = 0;
};

// A wildcard described by two namespace conditions instead of by an element name.
class IyAny : public virtual IyXMLSyntaxItem {
public:
    virtual QString getExcludeURI() = 0;
    virtual QString getIncludeURI() = 0;
};

// Stands in a content model where a global element is used. The names can be read without
// resolving the reference; only FindElement looks up the declaration.
class IyElementRef : public virtual IyXMLSyntaxItem {
public:
    virtual bool FindElement(Ref<IyElement> &Element) = 0;
    virtual QString getLocalName() = 0;
    virtual QString getNamespace() = 0;
    virtual QString getQName() = 0;
    virtual QString getUName() = 0;
};

// Alternative item -> its force count.
using TyXMLSyntaxItemForces = IyFastObjectAssoc<IyXMLSyntaxItem, IyInteger>;

// Forces are counted per alternative, so each Force needs its own Unforce. IsForced returns true
// only when exactly one alternative holds forces and then names it; with several it returns false
// and hands out the counts through Forces instead.
class IyChoice : public virtual IyXMLSyntaxItem {
public:
    virtual void Force(const Ref<IyXMLSyntaxItem> &XMLSyntaxItem) = 0;
    virtual void Unforce(const Ref<IyXMLSyntaxItem> &XMLSyntaxItem) = 0;
    virtual bool IsForced(Ref<IyXMLSyntaxItem> &XMLSyntaxItem, TyXMLSyntaxItemForceType &ForcedType,
                          Ref<TyXMLSyntaxItemForces> &Forces) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyXMLSyntaxItem> getItems(int32_t Index) = 0;
};

class IyInterleave : public virtual IyXMLSyntaxItem {
public:
    virtual int32_t getCount() = 0;
    virtual Ref<IyXMLSyntaxItem> getItems(int32_t Index) = 0;
};

// A plain count is enough here, as there is only one child to force. Two Force calls need two
// Unforce calls before IsForced answers false again.
class IyOptional : public virtual IyXMLSyntaxItem {
public:
    virtual void Force() = 0;
    virtual void Unforce() = 0;
    virtual bool IsForced(TyXMLSyntaxItemForceType &ForcedType) = 0;
    virtual Ref<IyXMLSyntaxItem> getItem() = 0;
};

class IyRepetition : public virtual IyXMLSyntaxItem {
public:
    virtual void Force() = 0;
    virtual void Unforce() = 0;
    virtual bool IsForced(TyXMLSyntaxItemForceType &ForcedType) = 0;
    virtual Ref<IyXMLSyntaxItem> getItem() = 0;
    virtual int32_t getMin() = 0;
    virtual int32_t getMax() = 0;
};

class IySequence : public virtual IyXMLSyntaxItem {
public:
    virtual int32_t getCount() = 0;
    virtual Ref<IyXMLSyntaxItem> getItems(int32_t Index) = 0;
};

// ---------------------------------------------------------------------------
// The classes.

class CyXMLSyntaxItem : public CyObject, public virtual IyXMLSyntaxItem {
public:
    // The parent is passed as a plain pointer and may be null. Group constructors create children
    // while the group itself is still being built, so a child should do no more with its parent at
    // that time than store it.
    CyXMLSyntaxItem(const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                    const Ref<IxXMLSyntax> &XMLSyntax, IyXMLSyntaxItem *XMLSyntaxItemParent);
    UInt64 getID() override;
    // Wraps the plain pointer in a counted reference for the caller, who then keeps the parent
    // alive for as long as the reference is held.
    Ref<IyXMLSyntaxItem> getParent() override { return _XMLSyntaxItemParent; }
    Ref<IxXMLSyntax> getXMLSyntax() override { return _XMLSyntax; }
    // Items compare by the identity of their nodes.
    Int64 CompareToObject(const Ref<IyObject> &O) override;

protected:
    // The item of a node, this item its parent.
    Ref<IyXMLSyntaxItem> Child(const Ref<IyDOMNode> &XMLDOMNode);
    // For attributes whose absence is a normal answer, such as an annotation or a default;
    // RequiredAttribute is for those without which the node is malformed.
    QString Attribute(const QString &Name);
    // The attribute; raises when the node lacks it.
    QString RequiredAttribute(const QString &Name);

    // The source of the item's answers; getters without a cache read it again at each call.
    Ref<IyDOMNode> _XMLDOMNode;
    Ref<IyXMLPrefixMappings> _XMLPrefixMappings;
    // Needed beyond the item's own node for lookups across the grammar, as when an element
    // reference searches the global elements.
    Ref<IxXMLSyntax> _XMLSyntax;
    // Not counted on purpose of ownership: parents such as CyGroup hold counted references to
    // their children, and a counted reference back would form a cycle that is never released.
    IyXMLSyntaxItem *_XMLSyntaxItemParent;
};

// A collection over the node's children: a new item per access.
template <class I, XMLSyntaxItem_y::TyNodeType Kind> class CyXMLSyntaxItemChildren : public CyXMLSyntaxItem {
public:
    using CyXMLSyntaxItem::CyXMLSyntaxItem;
    XMLSyntaxItem_y::TyNodeType getNodeType() override { return Kind; }

protected:
    // Counts all child nodes, whatever their kind, so that the count and the positions used by
    // ChildAt agree. A child of the wrong kind is noticed only when it is fetched.
    int32_t ChildCount() { return _XMLDOMNode->getChildNodes()->getLength(); }
    // Defined at the end of the header, after the declaration of RaiseXMLSyntaxItemKindError that
    // it calls.
    Ref<I> ChildAt(int32_t Index);
};

// Unlike the collections built on CyXMLSyntaxItemChildren, this one answers from a stored vector,
// so repeated access to an index returns the same attribute object with whatever it has already
// cached.
class CyAttributes : public CyXMLSyntaxItem, public virtual IyAttributes {
public:
    CyAttributes(const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                 const Ref<IxXMLSyntax> &XMLSyntax, IyXMLSyntaxItem *XMLSyntaxItemParent);
    XMLSyntaxItem_y::TyNodeType getNodeType() override { return XMLSyntaxItem_y::TyNodeType::nodeAttributes; }
    Ref<IyAttribute> FindAttribute(const QString &UName) override;
    int32_t getCount() override { return int32_t(_Attributes.size()); }
    // Index must lie between 0 and getCount() - 1. Nothing checks it here, and a negative value
    // would turn into a huge size_t.
    Ref<IyAttribute> getAttributes(int32_t Index) override { return _Attributes[size_t(Index)]; }

private:
    // Owns the attributes. They point back at this collection, so an attribute kept after the
    // collection is gone must not be asked for its parent.
    std::vector<Ref<IyAttribute>> _Attributes;
};

class CyElements : public CyXMLSyntaxItemChildren<IyElement, XMLSyntaxItem_y::TyNodeType::nodeElements>,
                   public virtual IyElements {
public:
    using CyXMLSyntaxItemChildren::CyXMLSyntaxItemChildren;
    int32_t getCount() override { return ChildCount(); }
    // Two calls with the same index give two objects. Compare them by getID or CompareToObject,
    // not by reference.
    Ref<IyElement> getElements(int32_t Index) override { return ChildAt(Index); }
};

// Keeps nothing: both getters read the node at each call and raise if the attribute is missing, so
// an incomplete entity shows up on use and not when the item is made.
class CyEntity : public CyXMLSyntaxItem, public virtual IyEntity {
public:
    using CyXMLSyntaxItem::CyXMLSyntaxItem;
    XMLSyntaxItem_y::TyNodeType getNodeType() override { return XMLSyntaxItem_y::TyNodeType::nodeEntity; }
    QString getName() override { return RequiredAttribute(QStringLiteral("name")); }
    QString getValue() override { return RequiredAttribute(QStringLiteral("value")); }
};

class CyEntities : public CyXMLSyntaxItemChildren<IyEntity, XMLSyntaxItem_y::TyNodeType::nodeEntities>,
                   public virtual IyEntities {
public:
    using CyXMLSyntaxItemChildren::CyXMLSyntaxItemChildren;
    int32_t getCount() override { return ChildCount(); }
    Ref<IyEntity> getEntities(int32_t Index) override { return ChildAt(Index); }
};

class CyNamespace : public CyXMLSyntaxItem, public virtual IyNamespace {
public:
    using CyXMLSyntaxItem::CyXMLSyntaxItem;
    XMLSyntaxItem_y::TyNodeType getNodeType() override { return XMLSyntaxItem_y::TyNodeType::nodeNamespace; }
    QString getURI() override { return RequiredAttribute(QStringLiteral("uri")); }
};

class CyNamespaces : public CyXMLSyntaxItemChildren<IyNamespace, XMLSyntaxItem_y::TyNodeType::nodeNamespaces>,
                     public virtual IyNamespaces {
public:
    using CyXMLSyntaxItemChildren::CyXMLSyntaxItemChildren;
    int32_t getCount() override { return ChildCount(); }
    Ref<IyNamespace> getNamespaces(int32_t Index) override { return ChildAt(Index); }
};

// Both parts are required. An attribute that is missing raises instead of passing for an empty
// prefix or URI.
class CyNamespacePrefix : public CyXMLSyntaxItem, public virtual IyNamespacePrefix {
public:
    using CyXMLSyntaxItem::CyXMLSyntaxItem;
    XMLSyntaxItem_y::TyNodeType getNodeType() override { return XMLSyntaxItem_y::TyNodeType::nodeNamespacePrefix; }
    QString getPrefix() override { return RequiredAttribute(QStringLiteral("prefix")); }
    QString getURI() override { return RequiredAttribute(QStringLiteral("uri")); }
};

class CyNamespacePrefixes
    : public CyXMLSyntaxItemChildren<IyNamespacePrefix, XMLSyntaxItem_y::TyNodeType::nodeNamespacePrefixes>,
      public virtual IyNamespacePrefixes {
public:
    using CyXMLSyntaxItemChildren::CyXMLSyntaxItemChildren;
    bool Find(const QString &URI, int32_t &Where) override;
    int32_t getCount() override { return ChildCount(); }
    Ref<IyNamespacePrefix> getNamespacePrefixes(int32_t Index) override { return ChildAt(Index); }
};

class CyXSLT : public CyXMLSyntaxItemChildren<IyElement, XMLSyntaxItem_y::TyNodeType::nodeXSLT>, public virtual IyXSLT {
public:
    using CyXMLSyntaxItemChildren::CyXMLSyntaxItemChildren;
    int32_t getCount() override { return ChildCount(); }
    Ref<IyElement> getElements(int32_t Index) override { return ChildAt(Index); }
};

// Naming and type lookup for attributes and elements alike; the two derived classes add their kind
// and the attributes peculiar to them.
class CyNodeWithType : public CyXMLSyntaxItem, public virtual IyNodeWithType {
public:
    using CyXMLSyntaxItem::CyXMLSyntaxItem;
    QString getClarkName() override;
    QString getLocalName() override;
    QString getNamespace() override;
    QString getQName() override;
    QString getUName() override;
    // Decided by the node's shape alone: a declaration with no child node is a type reference,
    // while one with any child is not, whatever its attributes say.
    bool getIsTypeRef() override { return !_XMLDOMNode->getFirstChild(); }
    Ref<IyType> getType_() override;

protected:
    // The caches presume that the grammar does not change during the item's life; a name edited in
    // the node after it was cached would not be seen.
    QString _ClarkNameCached;
    QString _LocalNameCached;
    QString _NamespaceCached;
    QString _QNameCached;
    // A counted reference, so the type lives at least as long as this declaration keeps it.
    Ref<IyType> _TypeCached;
    QString _UNameCached;
};

class CyAttribute : public CyNodeWithType, public virtual IyAttribute {
public:
    using CyNodeWithType::CyNodeWithType;
    XMLSyntaxItem_y::TyNodeType getNodeType() override { return XMLSyntaxItem_y::TyNodeType::nodeAttribute; }
    QString getAnnotation() override { return Attribute(QStringLiteral("annotation")); }
    QString getDefaultValue() override { return Attribute(QStringLiteral("default")); }
    QString getDocumentation() override { return Attribute(QStringLiteral("documentation")); }
    QString getFixedValue() override;
    TyAttributeUse getUse() override;

private:
    // -1 lies outside the values of TyAttributeUse, so the unset state cannot be mistaken for
    // useFixed, which is 0.
    int32_t _UseICached = -1;
};

namespace XMLSyntaxItem_y {

// Differs from CyAttribute in having neither a fixed value nor a use; names and type come from
// CyNodeWithType.
class CyElement : public CyNodeWithType, public virtual IyElement {
public:
    using CyNodeWithType::CyNodeWithType;
    TyNodeType getNodeType() override { return TyNodeType::nodeElement; }
    QString getAnnotation() override { return Attribute(QStringLiteral("annotation")); }
    QString getDefaultValue() override { return Attribute(QStringLiteral("default")); }
    QString getDocumentation() override { return Attribute(QStringLiteral("documentation")); }
};

} // namespace XMLSyntaxItem_y

// Types and facets.

class CyType : public CyXMLSyntaxItem, public virtual IyType {
public:
    using CyXMLSyntaxItem::CyXMLSyntaxItem;
    QString getLocalName() override;
    QString getNamespace() override;
    QString getQName() override;
    QString getUName() override;
    // Only the exact text "true" counts. An absent attribute, "1" or "True" all give false, so a
    // type is taken as named unless it is marked.
    bool getIsNameless() override { return Attribute(QStringLiteral("nameless")) == u"true"; }

protected:
    QString _LocalNameCached;
    QString _NamespaceCached;
    QString _QNameCached;
    QString _UNameCached;
};

// Joins the two halves of a complex type, its attributes and its content model, each with a cache
// of its own so that asking for one need not build the other.
class CyComplexType : public CyType, public virtual IyComplexType {
public:
    using CyType::CyType;
    XMLSyntaxItem_y::TyNodeType getNodeType() override { return XMLSyntaxItem_y::TyNodeType::nodeComplexType; }
    Ref<IyAttributes> getAttributes() override;
    Ref<IyModel> getModel() override;

private:
    Ref<IyAttributes> _AttributesCached;
    // Keeping the model keeps the items below it, and with them the force counts they hold. A
    // model made anew would start with no forces.
    Ref<IyModel> _ModelCached;
};

// The text getters go through Facet and the number getters parse that text with FacetValue. For a
// maxLength of "12", getMaxLength returns "12" and getMaxLengthValue passes it on to give 12.
class CySimpleTypeDatatypeRef : public CyType, public virtual IySimpleTypeDatatypeRef {
public:
    using CyType::CyType;
    XMLSyntaxItem_y::TyNodeType getNodeType() override {
        return XMLSyntaxItem_y::TyNodeType::nodeSimpleTypeDatatypeRef;
    }
    Ref<IySimpleType> getDatatype() override;
    QString getLength() override { return Facet(QStringLiteral("length")); }
    QString getMinLength() override { return Facet(QStringLiteral("minLength")); }
    QString getMaxLength() override { return Facet(QStringLiteral("maxLength")); }
    QString getMinExclusive() override { return Facet(QStringLiteral("minExclusive")); }
    QString getMinInclusive() override { return Facet(QStringLiteral("minInclusive")); }
    QString getMaxExclusive() override { return Facet(QStringLiteral("maxExclusive")); }
    QString getMaxInclusive() override { return Facet(QStringLiteral("maxInclusive")); }
    QString getFractionDigits() override { return Facet(QStringLiteral("fractionDigits")); }
    QString getTotalDigits() override { return Facet(QStringLiteral("totalDigits")); }
    // Goes through the text getter, so both forms come from the same facet and cannot disagree
    // about where it was found.
    int32_t getLengthValue() override { return FacetValue(getLength()); }
    int32_t getMinLengthValue() override { return FacetValue(getMinLength()); }
    int32_t getMaxLengthValue() override { return FacetValue(getMaxLength()); }
    int32_t getMinExclusiveValue() override { return FacetValue(getMinExclusive()); }
    int32_t getMinInclusiveValue() override { return FacetValue(getMinInclusive()); }
    int32_t getMaxExclusiveValue() override { return FacetValue(getMaxExclusive()); }
    int32_t getMaxInclusiveValue() override { return FacetValue(getMaxInclusive()); }
    Ref<IyPatterns> getPatterns() override;

private:
    QString Facet(const QString &Name);
    // Static because the result depends on the text alone. It has to turn absent or unparsable
    // text into -1, as the interface promises, so callers test for -1 before using a length as a
    // limit.
    static int32_t FacetValue(const QString &Text);
};

// Holds its values in a vector, so the count and the values come from the same list and no node is
// read on access.
class CySimpleTypeEnumerated : public CyType, public virtual IySimpleTypeEnumerated {
public:
    CySimpleTypeEnumerated(const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                           const Ref<IxXMLSyntax> &XMLSyntax, IyXMLSyntaxItem *XMLSyntaxItemParent);
    XMLSyntaxItem_y::TyNodeType getNodeType() override { return XMLSyntaxItem_y::TyNodeType::nodeSimpleTypeEnumerated; }
    int32_t getCount() override { return int32_t(_EnumerationsCached.size()); }
    // The index is used unchecked and must be below getCount(); for an empty enumeration no index
    // is valid.
    QString getEnumerations(int32_t Index) override { return _EnumerationsCached[size_t(Index)]; }

private:
    std::vector<QString> _EnumerationsCached;
};

class CySimpleTypeList : public CyType, public virtual IySimpleTypeList {
public:
    using CyType::CyType;
    XMLSyntaxItem_y::TyNodeType getNodeType() override { return XMLSyntaxItem_y::TyNodeType::nodeSimpleTypeList; }
    Ref<IySimpleType> getMember() override;
    int32_t getLengthValue() override { return Length(QStringLiteral("length")); }
    int32_t getMinLengthValue() override { return Length(QStringLiteral("minLength")); }
    int32_t getMaxLengthValue() override { return Length(QStringLiteral("maxLength")); }

private:
    // Shared by the three length getters, which differ only in the attribute name they pass; -1
    // stands for a facet that is not given.
    int32_t Length(const QString &Name);
};

// Members are stored as finished simple types, so a caller can try them in index order without
// creating items each time.
class CySimpleTypeUnion : public CyType, public virtual IySimpleTypeUnion {
public:
    CySimpleTypeUnion(const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                      const Ref<IxXMLSyntax> &XMLSyntax, IyXMLSyntaxItem *XMLSyntaxItemParent);
    XMLSyntaxItem_y::TyNodeType getNodeType() override { return XMLSyntaxItem_y::TyNodeType::nodeSimpleTypeUnion; }
    int32_t getCount() override { return int32_t(_MembersCached.size()); }
    Ref<IySimpleType> getMembers(int32_t Index) override { return _MembersCached[size_t(Index)]; }

private:
    // Counted references: the union keeps its members alive, while they refer back to it only by
    // plain pointer.
    std::vector<Ref<IySimpleType>> _MembersCached;
};

// Adds nothing but its kind, so a simple type that fits no other class can still be named and
// passed around as an IySimpleType.
class CySimpleTypeUnknown : public CyType, public virtual IySimpleTypeUnknown {
public:
    using CyType::CyType;
    XMLSyntaxItem_y::TyNodeType getNodeType() override { return XMLSyntaxItem_y::TyNodeType::nodeSimpleTypeUnknown; }
};

// Reads children as IyType, the common base, so complex and simple types can be mixed in one
// collection without failing the cast in ChildAt.
class CyTypes : public CyXMLSyntaxItemChildren<IyType, XMLSyntaxItem_y::TyNodeType::nodeTypes>, public virtual IyTypes {
public:
    using CyXMLSyntaxItemChildren::CyXMLSyntaxItemChildren;
    int32_t getCount() override { return ChildCount(); }
    Ref<IyType> getTypes(int32_t Index) override { return ChildAt(Index); }
};

// The value is the pattern's text and must be present; getRegExp offers the same pattern as an
// expression object.
class CyPattern : public CyXMLSyntaxItem, public virtual IyPattern {
public:
    using CyXMLSyntaxItem::CyXMLSyntaxItem;
    XMLSyntaxItem_y::TyNodeType getNodeType() override { return XMLSyntaxItem_y::TyNodeType::nodePattern; }
    Ref<IyRegExpr> getRegExp() override;
    QString getValue() override { return RequiredAttribute(QStringLiteral("value")); }
};

class CyPatterns : public CyXMLSyntaxItemChildren<IyPattern, XMLSyntaxItem_y::TyNodeType::nodePatterns>,
                   public virtual IyPatterns {
public:
    using CyXMLSyntaxItemChildren::CyXMLSyntaxItemChildren;
    int32_t getCount() override { return ChildCount(); }
    Ref<IyPattern> getPatterns(int32_t Index) override { return ChildAt(Index); }
};

// Content models.

class CyModel : public CyXMLSyntaxItem, public virtual IyModel {
public:
    using CyXMLSyntaxItem::CyXMLSyntaxItem;
};

// Content that consists of a simple type only, so there is no pattern of child elements to walk.
class CyModelSimple : public CyModel, public virtual IyModelSimple {
public:
    using CyModel::CyModel;
    XMLSyntaxItem_y::TyNodeType getNodeType() override { return XMLSyntaxItem_y::TyNodeType::nodeModelSimple; }
    Ref<IySimpleType> getSimpleType() override;

private:
    Ref<IySimpleType> _SimpleTypeCached;
};

namespace XMLSyntaxItem_y {

class CyModelComplex : public CyModel, public virtual IyModelComplex {
public:
    using CyModel::CyModel;
    TyNodeType getNodeType() override { return TyNodeType::nodeModelComplex; }
    Ref<IyXMLSyntaxItem> getPattern() override;
    // As with the nameless mark, only the exact text "true" allows elements; a missing attribute
    // means they are not allowed. The text flag works the same way.
    bool getIsElementsAllowed() override { return Attribute(QStringLiteral("elementsAllowed")) == u"true"; }
    bool getIsTextAllowed() override { return Attribute(QStringLiteral("textAllowed")) == u"true"; }

private:
    // Keeps the root of the pattern, so that forces set on choices, optionals and repetitions
    // below it are still there on the next walk.
    Ref<IyXMLSyntaxItem> _PatternCached;
};

// Both attributes must be present in the grammar, even when only one of the conditions matters;
// reading a missing one raises.
class CyAny : public CyXMLSyntaxItem, public virtual IyAny {
public:
    using CyXMLSyntaxItem::CyXMLSyntaxItem;
    TyNodeType getNodeType() override { return TyNodeType::nodeAny; }
    QString getExcludeURI() override { return RequiredAttribute(QStringLiteral("excludeURI")); }
    QString getIncludeURI() override { return RequiredAttribute(QStringLiteral("includeURI")); }
};

// Creating the item resolves nothing. That lets a grammar be recursive: an element whose content
// refers to the element itself is followed only as far as a caller asks with FindElement.
class CyElementRef : public CyXMLSyntaxItem, public virtual IyElementRef {
public:
    using CyXMLSyntaxItem::CyXMLSyntaxItem;
    TyNodeType getNodeType() override { return TyNodeType::nodeElementRef; }
    bool FindElement(Ref<IyElement> &Element) override;
    QString getLocalName() override;
    QString getNamespace() override;
    QString getQName() override;
    // Read at each call and not cached. The local name and the namespace are cut from this text,
    // so they raise as well when the name is missing.
    QString getUName() override { return RequiredAttribute(QStringLiteral("name")); }

private:
    // Null until a lookup succeeds, so a failed lookup is not remembered and the next call
    // searches again.
    Ref<IyElement> _ElementCached;
    // Empty means not yet formed.
    QString _QNameCached;
};

// Groups build their members once, in the constructor.
class CyGroup : public CyXMLSyntaxItem {
public:
    // Wraps all child nodes at once, in document order, and nested groups do the same in turn. An
    // optional, a repetition or an element reference ends this descent, because it makes its
    // target only on request.
    CyGroup(const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
            const Ref<IxXMLSyntax> &XMLSyntax, IyXMLSyntaxItem *XMLSyntaxItemParent);

protected:
    // The order is that of the nodes, which gives a sequence its meaning. The items are kept for
    // the life of the group, so that force counts inside them survive and an alternative handed to
    // CyChoice::Force is the same object getItems returns.
    std::vector<Ref<IyXMLSyntaxItem>> _ItemsCached;
};

// Adds to a group the record of which alternatives have been forced. It neither removes nor
// reorders alternatives; readers ask IsForced and act on the answer.
class CyChoice : public CyGroup, public virtual IyChoice {
public:
    CyChoice(const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
             const Ref<IxXMLSyntax> &XMLSyntax, IyXMLSyntaxItem *XMLSyntaxItemParent);
    TyNodeType getNodeType() override { return TyNodeType::nodeChoice; }
    void Force(const Ref<IyXMLSyntaxItem> &XMLSyntaxItem) override;
    // An alternative that holds no force is left as it is.
    void Unforce(const Ref<IyXMLSyntaxItem> &XMLSyntaxItem) override;
    bool IsForced(Ref<IyXMLSyntaxItem> &XMLSyntaxItem, TyXMLSyntaxItemForceType &ForcedType,
                  Ref<TyXMLSyntaxItemForces> &Forces) override;
    int32_t getCount() override { return int32_t(_ItemsCached.size()); }
    Ref<IyXMLSyntaxItem> getItems(int32_t Index) override { return _ItemsCached[size_t(Index)]; }

private:
    // Holds an entry only for alternatives with a count of at least 1. IsForced depends on this,
    // because it judges by the number of entries and would take a leftover zero for a force.
    Ref<TyXMLSyntaxItemForces> _Forces;
};

// Stored and read exactly like a sequence. Only the node type says that order does not bind the
// members, so code that walks groups must look at it.
class CyInterleave : public CyGroup, public virtual IyInterleave {
public:
    using CyGroup::CyGroup;
    TyNodeType getNodeType() override { return TyNodeType::nodeInterleave; }
    int32_t getCount() override { return int32_t(_ItemsCached.size()); }
    Ref<IyXMLSyntaxItem> getItems(int32_t Index) override { return _ItemsCached[size_t(Index)]; }
};

class CySequence : public CyGroup, public virtual IySequence {
public:
    using CyGroup::CyGroup;
    TyNodeType getNodeType() override { return TyNodeType::nodeSequence; }
    int32_t getCount() override { return int32_t(_ItemsCached.size()); }
    Ref<IyXMLSyntaxItem> getItems(int32_t Index) override { return _ItemsCached[size_t(Index)]; }
};

// Optional and repetition: one child, made on first use, and a force
// counter that never goes below 0.
class CySingleChild : public CyXMLSyntaxItem {
public:
    using CyXMLSyntaxItem::CyXMLSyntaxItem;

protected:
    // Null when the node has no child; such a result is not kept, so the next call tries again.
    Ref<IyXMLSyntaxItem> Item();
    void CountForce() { ++_Forces; }
    // A surplus Unforce is ignored. Were the count to drop to -1, Forced would report a force,
    // since it tests for any value other than 0, and the next Force would only bring it back to 0.
    void CountUnforce() {
        if (_Forces > 0)
            --_Forces;
    }
    bool Forced(TyXMLSyntaxItemForceType &ForcedType);

private:
    // Belongs to this object, not to the node: a second item made over the same node starts at 0.
    int32_t _Forces = 0;
    Ref<IyXMLSyntaxItem> _ItemCached;
};

// The counting is in CySingleChild, which does not implement the interface itself, so the public
// methods only pass the calls on. CyRepetition does the same.
class CyOptional : public CySingleChild, public virtual IyOptional {
public:
    using CySingleChild::CySingleChild;
    TyNodeType getNodeType() override { return TyNodeType::nodeOptional; }
    void Force() override { CountForce(); }
    void Unforce() override { CountUnforce(); }
    bool IsForced(TyXMLSyntaxItemForceType &ForcedType) override { return Forced(ForcedType); }
    Ref<IyXMLSyntaxItem> getItem() override { return Item(); }
};

// An optional with bounds: the child may occur from getMin to getMax times. The bounds are read
// from the node, and forcing does not alter them.
class CyRepetition : public CySingleChild, public virtual IyRepetition {
public:
    using CySingleChild::CySingleChild;
    TyNodeType getNodeType() override { return TyNodeType::nodeRepetition; }
    void Force() override { CountForce(); }
    void Unforce() override { CountUnforce(); }
    bool IsForced(TyXMLSyntaxItemForceType &ForcedType) override { return Forced(ForcedType); }
    Ref<IyXMLSyntaxItem> getItem() override { return Item(); }
    int32_t getMin() override;
    int32_t getMax() override;
};

} // namespace XMLSyntaxItem_y

// The item of a grammar node, of the class its element name selects; null
// for no node. Any other name is an impossible state.
Ref<IyXMLSyntaxItem> CreateXMLSyntaxItem(const Ref<IyDOMNode> &XMLDOMNode,
                                         const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                                         const Ref<IxXMLSyntax> &XMLSyntax,
                                         IyXMLSyntaxItem *XMLSyntaxItemParent = nullptr);
// The item of a "complexType" or "simpleType" node.
Ref<IyType> CreateXMLSyntaxType(const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                                const Ref<IxXMLSyntax> &XMLSyntax, IyXMLSyntaxItem *XMLSyntaxItemParent = nullptr);
// The item of a "simpleType" node, by the kind of its first child.
Ref<IySimpleType> CreateXMLSimpleType(const Ref<IyDOMNode> &XMLDOMNode,
                                      const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                                      const Ref<IxXMLSyntax> &XMLSyntax,
                                      IyXMLSyntaxItem *XMLSyntaxItemParent = nullptr);
// The global simple type of that universal name; raises "Cannot find simple
// type" when there is none.
Ref<IySimpleType> FindXMLSimpleType(const QString &Name, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                                    const Ref<IxXMLSyntax> &XMLSyntax, IyXMLSyntaxItem *XMLSyntaxItemParent = nullptr);
// The global complex type of that name, else the simple type; raises
// "Cannot find type" when there is neither.
Ref<IyType> FindXMLSyntaxType(const QString &Name, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                              const Ref<IxXMLSyntax> &XMLSyntax, IyXMLSyntaxItem *XMLSyntaxItemParent = nullptr);

// A collection met a child of another kind: the grammar file is malformed.
[[noreturn]] void RaiseXMLSyntaxItemKindError();

// Gives null for a position without a node and raises for a node of the wrong kind, so a caller
// can tell the end of a collection from a malformed grammar.
template <class I, XMLSyntaxItem_y::TyNodeType Kind> Ref<I> CyXMLSyntaxItemChildren<I, Kind>::ChildAt(int32_t Index) {
    Ref<IyDOMNode> child = _XMLDOMNode->getChildNodes()->getItem(Index);
    if (!child)
        return nullptr;
    // Child picks the class by the node itself, not by I, so the cast is what checks that the
    // child belongs in this collection. In CyTypes a pattern node, for example, becomes an item
    // but fails here.
    Ref<I> item = Child(child).template as<I>();
    if (!item)
        RaiseXMLSyntaxItemKindError();
    return item;
}
