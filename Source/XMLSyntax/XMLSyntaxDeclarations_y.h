#pragma once
// What the declarations of a loaded grammar allow, asked by the readers
// outside this library (completion, the element tags list, the sample
// generator): the elements that may stand at a place in an element type's
// content, the type's attributes with their use, values and default, the
// global elements and entities. The grammar file's vocabulary (its node and
// attribute names, the shape of a content model) is read here and nowhere
// above: the readers get values. An element declaration and a type keep
// their node inside, hidden, so that a later question (the annotation, the
// positions of a content model, the grammar item, a sample) starts where
// the first one found it; only this library opens it.

#include "Collections/Fast/FastDictionary_y.h"
#include "XML/Filetype_y.h"
#include "XML/XMLUA_y.h"
#include "XMLSyntax/XMLSyntaxItem_y.h"
#include "XMLSyntax/XMLSyntax_xI.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// ---------------------------------------------------------------------------
// Declarations as values

// A wildcard of a content model: its namespace lists, separated by spaces,
// each "##any", "##local" or a URI.
struct TyXMLSyntaxWildcard {
    QString ExcludeURI, IncludeURI;
    // Whether the lists admit NamespaceURI (IsNamespaceAllowed).
    bool Admits(const QString &NamespaceURI) const;
    bool operator==(const TyXMLSyntaxWildcard &) const = default;
};

// An element declaration (or a reference to a global one).
class TyXMLSyntaxElementDeclaration {
public:
    // The universal name, as the grammar writes it.
    QString Name;

    explicit operator bool() const { return bool(_Node); }
    QString NamespaceURI() const;
    // The name with the document's prefixes (GetQNameOfUniversalName).
    bool QName(const Ref<IyXMLPrefixMappings> &Mappings, QString &QName) const;
    // The grammar's annotation: read when asked, since a list shows it only
    // for the row the user points at.
    QString Annotation() const;
    // Equal by name, as a list of rows tells declarations apart.
    bool operator==(const TyXMLSyntaxElementDeclaration &Other) const { return Name == Other.Name; }

private:
    friend struct TyXMLSyntaxDeclarationNodes;
    Ref<IxXMLSyntax> _Grammar;
    Ref<IyDOMNode> _Node;
};

// What an element type holds between its tags.
enum class TyXMLSyntaxContent : uint8_t {
    xcSimple,          // a simple type: text, no content model
    xcWithoutElements, // a complex type whose model has no particle: empty, text or simple content
    xcElements         // a complex type whose model holds a particle (an ANY wildcard too)
};

// An element type.
class TyXMLSyntaxType {
public:
    TyXMLSyntaxContent Content = TyXMLSyntaxContent::xcSimple;

    // A complex type that allows neither elements nor text (an EMPTY
    // declaration): its element is written as an empty-element tag.
    bool NoContent = false;

    explicit operator bool() const { return bool(_Node); }
    bool HasElementContent() const { return Content == TyXMLSyntaxContent::xcElements; }

private:
    friend struct TyXMLSyntaxDeclarationNodes;
    Ref<IxXMLSyntax> _Grammar;
    Ref<IyDOMNode> _Node;
};

// A place in a content model: an element declaration or a wildcard.
struct TyXMLSyntaxParticle {
    TyXMLSyntaxElementDeclaration Element;
    std::optional<TyXMLSyntaxWildcard> Wildcard;
    bool operator==(const TyXMLSyntaxParticle &) const = default;
};

// An attribute declaration of an element type.
struct TyXMLSyntaxAttributeDeclaration {
    // The universal name, as the grammar writes it.
    QString Name;
    // None for a use the grammar format does not name.
    std::optional<TyAttributeUse> Use;
    // The default value, or the fixed one with the use "fixed".
    std::optional<QString> Default;
    // The enumerated values of its type, sorted (ordinal, with case).
    QStringList Values;
    QString Annotation;

    // The name with the document's prefixes; never in the default namespace.
    bool QName(const Ref<IyXMLPrefixMappings> &Mappings, QString &QName) const;
    bool operator==(const TyXMLSyntaxAttributeDeclaration &) const = default;
};

// The grammar, declaration and type of an element of the edited document,
// as GetXMLSyntaxElement finds them (XMLSyntaxElement_y.h), as values.
void GetXMLSyntaxElement(const Ref<IyXMLUAFront> &Front, const Ref<IyFiletype> &Filetype, const Ref<IxXMLNode> &XMLNode,
                         bool InheritFromXSLTParent, Ref<IxXMLSyntax> &XMLSyntax,
                         TyXMLSyntaxElementDeclaration &Declaration, TyXMLSyntaxType &Type, QString &ErrorText);
void GetXMLSyntaxElementWithoutFront(const Ref<IyFiletype> &Filetype, const Ref<IxXMLNode> &XMLNode,
                                     bool InheritFromXSLTParent, Ref<IxXMLSyntax> &XMLSyntax,
                                     TyXMLSyntaxElementDeclaration &Declaration, TyXMLSyntaxType &Type,
                                     QString &ErrorText);

// The type a declaration names or holds; raises the grammar's exception when
// it has none.
TyXMLSyntaxType GetXMLSyntaxElementType(const TyXMLSyntaxElementDeclaration &Declaration);
// The grammar items of a declaration and a type, which the sample generator
// and the element's values are made from.
Ref<IyElement> GetXMLSyntaxElementItem(const TyXMLSyntaxElementDeclaration &Declaration,
                                       const Ref<IyXMLPrefixMappings> &Mappings);
Ref<IyType> GetXMLSyntaxTypeItem(const TyXMLSyntaxType &Type, const Ref<IyXMLPrefixMappings> &Mappings);
// The item of the grammar's section of global elements, which a schema view
// starts from.
Ref<IyXMLSyntaxItem> GetXMLSyntaxGlobalElementsItem(const Ref<IxXMLSyntax> &Grammar,
                                                    const Ref<IyXMLPrefixMappings> &Mappings);

// The particles that may stand first in Type's content model; false when
// it has none (a simple type).
bool GetXMLSyntaxPossibleElements(const TyXMLSyntaxType &Type, std::vector<TyXMLSyntaxParticle> &Particles);
// Those that may follow a sibling named SiblingName (as the grammar writes
// names, IxXMLSyntax::GetQNameOrUniversalName) in SiblingNamespaceURI.
bool GetXMLSyntaxPossibleElements(const TyXMLSyntaxType &Type, const QString &SiblingNamespaceURI,
                                  const QString &SiblingName, std::vector<TyXMLSyntaxParticle> &Particles);
// The elements an XSLT instruction's type allows inside, without order;
// false when the type has no such list.
bool GetXMLSyntaxFlatElements(const TyXMLSyntaxType &Type, std::vector<TyXMLSyntaxParticle> &Particles);

// The attribute declarations of an element type in document order, their
// names and values with Mappings' prefixes; false when the type declares no
// attribute list (a simple type).
bool GetXMLSyntaxAttributes(const TyXMLSyntaxType &Type, const Ref<IyXMLPrefixMappings> &Mappings,
                            std::vector<TyXMLSyntaxAttributeDeclaration> &Attributes);

// ---------------------------------------------------------------------------
// Global declarations

// The global element declarations in the grammar's own namespace, in
// document order; those of its XSLT section when XSLT.
std::vector<TyXMLSyntaxElementDeclaration> GetXMLSyntaxGlobalElements(const Ref<IxXMLSyntax> &Grammar, bool XSLT);
// The first element declaration of that universal name anywhere in the
// grammar, local ones included; none when there is none.
TyXMLSyntaxElementDeclaration FindXMLSyntaxElementDeclaration(const Ref<IxXMLSyntax> &Grammar, const QString &UName);
// The global element declaration of that universal name, compared (never
// put into an XPath: a name may hold any character); none when there is none.
TyXMLSyntaxElementDeclaration FindXMLSyntaxGlobalElement(const Ref<IxXMLSyntax> &Grammar, const QString &UName);

struct TyXMLSyntaxEntity {
    QString Name, Value;
};
// The grammar's general entities in document order, those without a name
// left out, and those whose name Wanted refuses (a grammar may declare
// thousands, and a keystroke wants the few it begins).
std::vector<TyXMLSyntaxEntity> GetXMLSyntaxEntities(const Ref<IxXMLSyntax> &Grammar,
                                                    const std::function<bool(const QString &)> &Wanted = nullptr);

// ---------------------------------------------------------------------------
// The grammar's nodes, for the lookups named by node

// The first child of Node whose node name is Name (ordinal, with case);
// null when there is none or no Node.
Ref<IyDOMNode> FindChildNodeByName(const Ref<IyDOMNode> &Node, const QString &Name);
// Whether a wildcard's lists admit NamespaceURI (empty: no namespace, which
// the lists call "##local"). The include list "##any" admits every namespace
// the exclude list leaves out; any other admits the namespaces it names.
bool IsNamespaceAllowed(const QString &ExcludeURI, const QString &IncludeURI, QString NamespaceURI);
// The type node of an attribute declaration: its inline type, else the
// global simple type it names (found by comparing names); null when neither
// is there.
Ref<IyDOMNode> GetAttributeType(const Ref<IxXMLSyntax> &Grammar, const Ref<IyDOMNode> &Declaration);

// ---------------------------------------------------------------------------
// Values: sorted sets (ordinal, with case), without duplicates

// The enumerated values of a type node; empty when the type cannot be built
// or is no enumeration, never an error.
Ref<IyFastStringDictionary> GetEnumeratedValues(const Ref<IyDOMNode> &TypeNode,
                                                const Ref<IyXMLPrefixMappings> &PrefixMappings,
                                                const Ref<IxXMLSyntax> &Grammar);
// The enumerated values of a type item; empty for any other kind of type.
Ref<IyFastStringDictionary> GetXMLSyntaxEnumerationValues(const Ref<IyType> &TypeItem);
// The enumerated values an element's text may take: those of its simple
// type, or of the simple type of a complex type's simple content.
void GetSimpleContentValues(const Ref<IyType> &TypeItem, Ref<IyFastStringDictionary> &Values);

// ---------------------------------------------------------------------------
// The element tags list

// The element declarations below Syntax, the root of a grammar document.
std::vector<TyXMLSyntaxElementDeclaration> GetXMLSyntaxElementDeclarations(const Ref<IyDOMNode> &Syntax);
// The names of the mandatory attributes that an element declaration's own
// complex type declares, in document order.
QStringList GetXMLSyntaxMandatoryAttributeNames(const TyXMLSyntaxElementDeclaration &ElementDeclaration);
