/*
 * Declares interfaces for reading a grammar and the Cy classes that implement them over DOM nodes.
 * Reading starts at CyXMLSyntax on the root: its getGlobal methods hand out collections, a
 * collection hands out entries by index or lookup, and an entry leads on to its name and type. The
 * node-backed classes share CyXMLSyntaxNode, which supplies the node, the reading of attributes
 * and the way back to the syntax. CyXMLBuiltInType is the exception, made from a name and without
 * a node.
 */
#pragma once
// The typed syntax view: read-only, typed access to the top level of a
// grammar file (its root attributes, its eight sections and their entries).
// Every object holds one DOM node and reads it anew on each call; every call
// that returns an object returns a new one. Lookups compare names exactly
// and never paste them into XPath.
//
// The attribute and schema-list classes share their names with classes of
// other units and live in the namespace XMLSyntax_y.

#include "XMLSyntax/XMLDatatypes_y.h"
#include "XMLSyntax/XMLSyntax_xI.h"

// Declared ahead because the interfaces name each other in a circle: IyXMLSyntax returns
// collections whose getSyntax returns IyXMLSyntax again.
class IyXMLSyntax;
class IyXMLElement;
class IyXMLEntity;
class IyXMLNamespace;
class IyXMLNamespacePrefix;
class IyXMLType;
class IyXMLBuiltInType;
class IyXMLComplexType;
class IyXMLSimpleType;
class IyXMLElements;
class IyXMLEntities;
class IyXMLNamespaces;
class IyXMLNamespacePrefixes;
class IyXMLTypes;

// Answer of IyXMLAttribute::getUse. The enumerators count 0, 1, 2 in this order, so one inserted
// in the middle renumbers those after it.
enum class TyXMLAttributeUse : uint8_t { useFixed, useMandatory, useOptional };
// Tells the three kinds of type apart, in step with the three getAs methods of IyXMLType: getType_
// says which of them suits the type at hand.
enum class TyXMLTypeComplexity : uint8_t { cmpBuiltIn, cmpComplex, cmpSimple };

namespace XMLSyntax_y {

// These two need declaring ahead because each list interface below comes before the entry
// interface it returns.
class IyXMLAttribute;
class IyXMLSchema;

// Serves both the attributes declared at the top level and those of a complex type:
// getGlobalAttributes and IyXMLComplexType::getAttributes return this interface. Virtual
// inheritance lets interfaces that share IyObject be combined in one class without duplicating
// that base.
class IyXMLAttributes : public virtual IyObject {
public:
    virtual Ref<IyXMLAttribute> FindByUniversalName(const QString &UniversalName) = 0;
    virtual Ref<IyXMLSyntax> getSyntax() = 0;
    virtual int32_t getCount() = 0;
    // Two calls with the same Index give two objects over the same entry, so compare names and not
    // references.
    virtual Ref<IyXMLAttribute> getAttributes(int32_t Index) = 0;
};

class IyXMLAttribute : public virtual IyObject {
public:
    virtual Ref<IyXMLSyntax> getSyntax() = 0;
    // The default as it is written in XML, entity references kept.
    virtual QString getDefault_() = 0;
    virtual Ref<IyXMLUniversalNameOrType> getName() = 0;
    virtual Ref<IyXMLBuiltInType> getTypeAsBuiltInType() = 0;
    // AllowRedirect is passed on unchanged to a helper shared with elements, so it means the same
    // for both kinds of declaration. The built-in variant takes no such flag.
    virtual Ref<IyXMLComplexType> getTypeAsComplexType(bool AllowRedirect) = 0;
    virtual Ref<IyXMLSimpleType> getTypeAsSimpleType(bool AllowRedirect) = 0;
    // The type as the declaration refers to it, which is a name and not a type object. The three
    // getTypeAs methods are the ones that answer with a type.
    virtual Ref<IyXMLUniversalNameOrType> getTypeRef() = 0;
    virtual TyXMLAttributeUse getUse() = 0;
};

class IyXMLSchemas : public virtual IyObject {
public:
    virtual Ref<IyXMLSyntax> getSyntax() = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyXMLSchema> getSchema(int32_t Index) = 0;
};

class IyXMLSchema : public virtual IyObject {
public:
    virtual Ref<IyXMLSyntax> getSyntax() = 0;
    virtual QString getURL() = 0;
};

} // namespace XMLSyntax_y

// Root of the view. Four texts come from attributes of the root node, and each getGlobal call
// opens one section.
class IyXMLSyntax : public virtual IyObject {
public:
    virtual QString getNamespace() = 0;
    virtual QString getSchemaURL() = 0;
    virtual QString getPublicID() = 0;
    virtual QString getSystemID() = 0;
    virtual Ref<XMLSyntax_y::IyXMLAttributes> getGlobalAttributes() = 0;
    virtual Ref<IyXMLElements> getGlobalElements() = 0;
    virtual Ref<IyXMLEntities> getGlobalEntities() = 0;
    virtual Ref<IyXMLNamespaces> getGlobalNamespaces() = 0;
    virtual Ref<IyXMLNamespacePrefixes> getGlobalNamespacePrefixes() = 0;
    virtual Ref<XMLSyntax_y::IyXMLSchemas> getGlobalSchemas() = 0;
    virtual Ref<IyXMLTypes> getGlobalTypes() = 0;
    // Returns the same collection interface as getGlobalTypes, so code that walks the types can
    // walk these entries too. What sets the two apart is the getter called, not the type of the
    // result.
    virtual Ref<IyXMLTypes> getGlobalXSLT() = 0;
};

class IyXMLElements : public virtual IyObject {
public:
    virtual Ref<IyXMLElement> FindByUniversalName(const QString &UniversalName) = 0;
    virtual Ref<IyXMLSyntax> getSyntax() = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyXMLElement> getElements(int32_t Index) = 0;
};

class IyXMLElement : public virtual IyObject {
public:
    virtual Ref<IyXMLSyntax> getSyntax() = 0;
    virtual Ref<IyXMLUniversalNameOrType> getName() = 0;
    virtual Ref<IyXMLBuiltInType> getTypeAsBuiltInType() = 0;
    virtual Ref<IyXMLComplexType> getTypeAsComplexType(bool AllowRedirect) = 0;
    virtual Ref<IyXMLSimpleType> getTypeAsSimpleType(bool AllowRedirect) = 0;
    virtual Ref<IyXMLUniversalNameOrType> getTypeRef() = 0;
};

class IyXMLEntities : public virtual IyObject {
public:
    virtual Ref<IyXMLEntity> FindByUniversalName(const QString &UniversalName) = 0;
    virtual Ref<IyXMLSyntax> getSyntax() = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyXMLEntity> getEntities(int32_t Index) = 0;
};

// Offers no getSyntax, unlike the attribute, element and type entries: a caller that needs the
// syntax takes it from the collection.
class IyXMLEntity : public virtual IyObject {
public:
    virtual Ref<IyXMLUniversalNameOrType> getName() = 0;
    virtual QString getValue() = 0;
};

class IyXMLNamespaces : public virtual IyObject {
public:
    // The first entry of that URI; false and null when there is none.
    virtual bool Find(const QString &URI, Ref<IyXMLNamespace> &XMLNamespace) = 0;
    virtual Ref<IyXMLSyntax> getSyntax() = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyXMLNamespace> getNamespace(int32_t Index) = 0;
};

class IyXMLNamespace : public virtual IyObject {
public:
    virtual Ref<IyXMLSyntax> getSyntax() = 0;
    virtual QString getURI() = 0;
};

class IyXMLNamespacePrefixes : public virtual IyObject {
public:
    // The search key is the URI, not the prefix. The entry comes back through the reference
    // parameter, while the result says whether there was one.
    virtual bool Find(const QString &URI, Ref<IyXMLNamespacePrefix> &XMLNamespacePrefix) = 0;
    virtual Ref<IyXMLSyntax> getSyntax() = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyXMLNamespacePrefix> getNamespacePrefix(int32_t Index) = 0;
};

class IyXMLNamespacePrefix : public virtual IyObject {
public:
    virtual Ref<IyXMLSyntax> getSyntax() = 0;
    virtual QString getPrefix() = 0;
    virtual QString getURI() = 0;
};

class IyXMLTypes : public virtual IyObject {
public:
    virtual Ref<IyXMLType> FindByUniversalName(const QString &UniversalName) = 0;
    virtual Ref<IyXMLSyntax> getSyntax() = 0;
    virtual int32_t getCount() = 0;
    // The same method name means something else in IyXMLType: here it fetches the entry at Index,
    // there it returns the kind of the type.
    virtual Ref<IyXMLType> getType_(int32_t Index) = 0;
    // The getTypeAs calls here take an index into this collection, whereas those of an attribute
    // or element start from the type that the declaration refers to.
    virtual Ref<IyXMLBuiltInType> getTypeAsBuiltInType(int32_t Index) = 0;
    virtual Ref<IyXMLComplexType> getTypeAsComplexType(int32_t Index) = 0;
    virtual Ref<IyXMLSimpleType> getTypeAsSimpleType(int32_t Index) = 0;
};

class IyXMLType : public virtual IyObject {
public:
    virtual Ref<IyXMLSyntax> getSyntax() = 0;
    virtual Ref<IyXMLUniversalNameOrType> getName() = 0;
    virtual TyXMLTypeComplexity getType_() = 0;
    virtual Ref<IyXMLBuiltInType> getAsBuiltInType() = 0;
    virtual Ref<IyXMLComplexType> getAsComplexType() = 0;
    virtual Ref<IyXMLSimpleType> getAsSimpleType() = 0;
};

// Has no getSyntax, because a built-in datatype belongs to no grammar file: the implementation
// holds just a name and a datatype.
class IyXMLBuiltInType : public virtual IyObject {
public:
    virtual QString GenerateRandomValue() = 0;
    virtual Ref<IyXMLUniversalNameOrType> getName() = 0;
    virtual TyXYZDatatype getXYZDatatype() = 0;
};

class IyXMLComplexType : public virtual IyObject {
public:
    virtual Ref<IyXMLSyntax> getSyntax() = 0;
    virtual Ref<IyXMLUniversalNameOrType> getName() = 0;
    virtual bool getMixed() = 0;
    virtual Ref<XMLSyntax_y::IyXMLAttributes> getAttributes() = 0;
};

class IyXMLSimpleType : public virtual IyObject {
public:
    virtual Ref<IyXMLSyntax> getSyntax() = 0;
    virtual Ref<IyXMLUniversalNameOrType> getName() = 0;
    // The element name of the type's node: "simpleType".
    virtual QString getValue() = 0;
};

// ---------------------------------------------------------------------------

// Base of every view object over a node: the node, and the root of its
// document as the object's syntax.
class CyXMLSyntaxNode : public CyObject {
public:
    // The view classes take this constructor over with using-declarations, so a new one needs no
    // constructor of its own as long as the node is its whole state.
    explicit CyXMLSyntaxNode(const Ref<IyDOMNode> &XMLDOMNode);

protected:
    // The getSyntax overrides below forward to this. The views keep no reference to the syntax
    // they came from, so syntax and entries never hold each other alive in a cycle.
    Ref<IyXMLSyntax> Syntax();
    // Reads an attribute of _Node at call time, so a change in the DOM shows in objects already
    // handed out.
    QString Attribute(const QString &Name);
    // The argument is the attribute that holds the name, not the name looked for: "name" gives an
    // entry's own name, "type" gives the name of the type it refers to.
    Ref<IyXMLUniversalNameOrType> NameOf(const QString &AttributeName);

    // The whole state of the node-backed classes, which add no fields of their own. The Ref keeps
    // the node alive as long as the view. CyXMLSimpleType::getValue uses it without a null test,
    // so a view has to be made over a real node.
    Ref<IyDOMNode> _Node;
};

// A syntax is itself a node view whose node is the root, which is why the inherited Attribute
// reads the root's attributes here.
class CyXMLSyntax : public CyXMLSyntaxNode, public virtual IyXMLSyntax {
public:
    // The root of the grammar document's DOM; raises when it has no
    // attributes section.
    explicit CyXMLSyntax(const Ref<IxXMLSyntax> &XMLSyntax);
    // Starts from a DOM node already at hand instead of a grammar document; the argument's type
    // picks the overload.
    explicit CyXMLSyntax(const Ref<IyDOMNode> &XMLDOMNode);
    // The four attribute names are part of the file format. XML names are case-sensitive, so a
    // changed spelling here no longer finds the attribute in existing files.
    QString getNamespace() override { return Attribute(QStringLiteral("namespace")); }
    QString getSchemaURL() override { return Attribute(QStringLiteral("schemaURL")); }
    QString getPublicID() override { return Attribute(QStringLiteral("publicID")); }
    QString getSystemID() override { return Attribute(QStringLiteral("systemID")); }
    Ref<XMLSyntax_y::IyXMLAttributes> getGlobalAttributes() override;
    Ref<IyXMLElements> getGlobalElements() override;
    Ref<IyXMLEntities> getGlobalEntities() override;
    Ref<IyXMLNamespaces> getGlobalNamespaces() override;
    Ref<IyXMLNamespacePrefixes> getGlobalNamespacePrefixes() override;
    Ref<XMLSyntax_y::IyXMLSchemas> getGlobalSchemas() override;
    Ref<IyXMLTypes> getGlobalTypes() override;
    Ref<IyXMLTypes> getGlobalXSLT() override;

private:
    // Hands back a bare node and therefore stays private: outside this class a section is seen as
    // a typed collection.
    Ref<IyDOMNode> Section(const QString &Name);
};

namespace XMLSyntax_y {

// The node is the parent of the entries, not an entry. No list or count is cached, so an index is
// good only while the DOM stays unchanged between getCount and getAttributes.
class CyXMLAttributes : public CyXMLSyntaxNode, public virtual IyXMLAttributes {
public:
    using CyXMLSyntaxNode::CyXMLSyntaxNode;
    Ref<IyXMLAttribute> FindByUniversalName(const QString &UniversalName) override;
    Ref<IyXMLSyntax> getSyntax() override { return Syntax(); }
    int32_t getCount() override;
    Ref<IyXMLAttribute> getAttributes(int32_t Index) override;
};

// The type operations shared by attribute and element declarations.
class CyXMLDeclaration : public CyXMLSyntaxNode {
public:
    using CyXMLSyntaxNode::CyXMLSyntaxNode;

protected:
    // The attribute and element interfaces have no common base that declares the type operations.
    // The work therefore sits in these protected helpers, and each of the two classes forwards its
    // public methods to them.
    Ref<IyXMLType> Type(bool AllowRedirect);
    Ref<IyXMLComplexType> ComplexType(bool AllowRedirect);
    Ref<IyXMLSimpleType> SimpleType(bool AllowRedirect);
    Ref<IyXMLBuiltInType> BuiltInType();
};

// Adds what an element declaration lacks, the default and the use, and forwards the type questions
// to its base.
class CyXMLAttribute : public CyXMLDeclaration, public virtual IyXMLAttribute {
public:
    using CyXMLDeclaration::CyXMLDeclaration;
    Ref<IyXMLSyntax> getSyntax() override { return Syntax(); }
    QString getDefault_() override;
    Ref<IyXMLUniversalNameOrType> getName() override { return NameOf(QStringLiteral("name")); }
    Ref<IyXMLBuiltInType> getTypeAsBuiltInType() override { return BuiltInType(); }
    Ref<IyXMLComplexType> getTypeAsComplexType(bool AllowRedirect) override { return ComplexType(AllowRedirect); }
    Ref<IyXMLSimpleType> getTypeAsSimpleType(bool AllowRedirect) override { return SimpleType(AllowRedirect); }
    Ref<IyXMLUniversalNameOrType> getTypeRef() override { return NameOf(QStringLiteral("type")); }
    TyXMLAttributeUse getUse() override;
};

class CyXMLSchemas : public CyXMLSyntaxNode, public virtual IyXMLSchemas {
public:
    using CyXMLSyntaxNode::CyXMLSyntaxNode;
    Ref<IyXMLSyntax> getSyntax() override { return Syntax(); }
    int32_t getCount() override;
    Ref<IyXMLSchema> getSchema(int32_t Index) override;
};

class CyXMLSchema : public CyXMLSyntaxNode, public virtual IyXMLSchema {
public:
    using CyXMLSyntaxNode::CyXMLSyntaxNode;
    Ref<IyXMLSyntax> getSyntax() override { return Syntax(); }
    QString getURL() override;
};

} // namespace XMLSyntax_y

class CyXMLElements : public CyXMLSyntaxNode, public virtual IyXMLElements {
public:
    using CyXMLSyntaxNode::CyXMLSyntaxNode;
    Ref<IyXMLElement> FindByUniversalName(const QString &UniversalName) override;
    Ref<IyXMLSyntax> getSyntax() override { return Syntax(); }
    int32_t getCount() override;
    Ref<IyXMLElement> getElements(int32_t Index) override;
};

// Counterpart of CyXMLAttribute: a type operation added to one usually has to be forwarded in the
// other. The base needs its namespace here, but inside the class the bare name works, since a
// class's name is visible in classes derived from it.
class CyXMLElement : public XMLSyntax_y::CyXMLDeclaration, public virtual IyXMLElement {
public:
    using CyXMLDeclaration::CyXMLDeclaration;
    Ref<IyXMLSyntax> getSyntax() override { return Syntax(); }
    Ref<IyXMLUniversalNameOrType> getName() override { return NameOf(QStringLiteral("name")); }
    Ref<IyXMLBuiltInType> getTypeAsBuiltInType() override { return BuiltInType(); }
    Ref<IyXMLComplexType> getTypeAsComplexType(bool AllowRedirect) override { return ComplexType(AllowRedirect); }
    Ref<IyXMLSimpleType> getTypeAsSimpleType(bool AllowRedirect) override { return SimpleType(AllowRedirect); }
    Ref<IyXMLUniversalNameOrType> getTypeRef() override { return NameOf(QStringLiteral("type")); }
};

class CyXMLEntities : public CyXMLSyntaxNode, public virtual IyXMLEntities {
public:
    using CyXMLSyntaxNode::CyXMLSyntaxNode;
    Ref<IyXMLEntity> FindByUniversalName(const QString &UniversalName) override;
    Ref<IyXMLSyntax> getSyntax() override { return Syntax(); }
    int32_t getCount() override;
    Ref<IyXMLEntity> getEntities(int32_t Index) override;
};

class CyXMLEntity : public CyXMLSyntaxNode, public virtual IyXMLEntity {
public:
    using CyXMLSyntaxNode::CyXMLSyntaxNode;
    Ref<IyXMLUniversalNameOrType> getName() override { return NameOf(QStringLiteral("name")); }
    QString getValue() override;
};

class CyXMLNamespaces : public CyXMLSyntaxNode, public virtual IyXMLNamespaces {
public:
    using CyXMLSyntaxNode::CyXMLSyntaxNode;
    bool Find(const QString &URI, Ref<IyXMLNamespace> &XMLNamespace) override;
    Ref<IyXMLSyntax> getSyntax() override { return Syntax(); }
    int32_t getCount() override;
    Ref<IyXMLNamespace> getNamespace(int32_t Index) override;
};

class CyXMLNamespace : public CyXMLSyntaxNode, public virtual IyXMLNamespace {
public:
    using CyXMLSyntaxNode::CyXMLSyntaxNode;
    Ref<IyXMLSyntax> getSyntax() override { return Syntax(); }
    QString getURI() override;
};

class CyXMLNamespacePrefixes : public CyXMLSyntaxNode, public virtual IyXMLNamespacePrefixes {
public:
    using CyXMLSyntaxNode::CyXMLSyntaxNode;
    bool Find(const QString &URI, Ref<IyXMLNamespacePrefix> &XMLNamespacePrefix) override;
    Ref<IyXMLSyntax> getSyntax() override { return Syntax(); }
    int32_t getCount() override;
    Ref<IyXMLNamespacePrefix> getNamespacePrefix(int32_t Index) override;
};

class CyXMLNamespacePrefix : public CyXMLSyntaxNode, public virtual IyXMLNamespacePrefix {
public:
    using CyXMLSyntaxNode::CyXMLSyntaxNode;
    Ref<IyXMLSyntax> getSyntax() override { return Syntax(); }
    QString getPrefix() override;
    QString getURI() override;
};

class CyXMLTypes : public CyXMLSyntaxNode, public virtual IyXMLTypes {
public:
    using CyXMLSyntaxNode::CyXMLSyntaxNode;
    Ref<IyXMLType> FindByUniversalName(const QString &UniversalName) override;
    Ref<IyXMLSyntax> getSyntax() override { return Syntax(); }
    int32_t getCount() override;
    Ref<IyXMLType> getType_(int32_t Index) override;
    Ref<IyXMLBuiltInType> getTypeAsBuiltInType(int32_t Index) override;
    Ref<IyXMLComplexType> getTypeAsComplexType(int32_t Index) override;
    Ref<IyXMLSimpleType> getTypeAsSimpleType(int32_t Index) override;
};

class CyXMLType : public CyXMLSyntaxNode, public virtual IyXMLType {
public:
    using CyXMLSyntaxNode::CyXMLSyntaxNode;
    Ref<IyXMLSyntax> getSyntax() override { return Syntax(); }
    Ref<IyXMLUniversalNameOrType> getName() override { return NameOf(QStringLiteral("name")); }
    TyXMLTypeComplexity getType_() override;
    Ref<IyXMLBuiltInType> getAsBuiltInType() override;
    Ref<IyXMLComplexType> getAsComplexType() override;
    Ref<IyXMLSimpleType> getAsSimpleType() override;
};

// Derives from CyObject and not from CyXMLSyntaxNode: name and datatype are fixed at construction,
// so later changes of the DOM do not reach this object.
class CyXMLBuiltInType : public CyObject, public virtual IyXMLBuiltInType {
public:
    // A name outside the built-in datatypes is an impossible state.
    explicit CyXMLBuiltInType(const QString &UniversalName);
    // Depends on the datatype alone; the facets of a simple type play no part in this value.
    QString GenerateRandomValue() override { return XYZDatatypeRandomValue(_XYZDatatype); }
    Ref<IyXMLUniversalNameOrType> getName() override { return New<CyXMLUniversalNameOrType>(_UniversalName); }
    TyXYZDatatype getXYZDatatype() override { return _XYZDatatype; }

private:
    QString _UniversalName;
    // Kept beside the name so that it need not be worked out on each call. The two fields must
    // describe the same datatype.
    TyXYZDatatype _XYZDatatype;
};

class CyXMLComplexType : public CyXMLSyntaxNode, public virtual IyXMLComplexType {
public:
    using CyXMLSyntaxNode::CyXMLSyntaxNode;
    Ref<IyXMLSyntax> getSyntax() override { return Syntax(); }
    Ref<IyXMLUniversalNameOrType> getName() override { return NameOf(QStringLiteral("name")); }
    // Whether the type allows text among its elements.
    bool getMixed() override;
    // Answers with the collection interface of the global attributes, so both are counted, indexed
    // and searched in the same way.
    Ref<XMLSyntax_y::IyXMLAttributes> getAttributes() override;
};

class CyXMLSimpleType : public CyXMLSyntaxNode, public virtual IyXMLSimpleType {
public:
    using CyXMLSyntaxNode::CyXMLSyntaxNode;
    Ref<IyXMLSyntax> getSyntax() override { return Syntax(); }
    Ref<IyXMLUniversalNameOrType> getName() override { return NameOf(QStringLiteral("name")); }
    // Reads the tag name and no content, so the answer does not vary with the type's definition.
    QString getValue() override { return _Node->getNodeName(); }
};
