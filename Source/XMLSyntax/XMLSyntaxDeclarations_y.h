#pragma once
// What the declarations of a loaded grammar allow, asked by the readers
// outside this library (completion, the element tags list): the elements
// that may stand at a place in an element type's content, the type's
// attributes, an attribute's type, values and default, the global elements
// and entities. The grammar file's vocabulary (its node and attribute names,
// the shape of a content model) is read here and nowhere above; declarations
// and types travel as their nodes, which the grammar's annotations, the
// grammar items and the sample generator take as they are.

#include "Collections/Fast/FastDictionary_y.h"
#include "XMLSyntax/XMLDOMNodeClubByName_y.h"
#include "XMLSyntax/XMLSyntaxItem_y.h"
#include "XMLSyntax/XMLSyntax_xI.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// The universal name of an element or attribute declaration, as the grammar
// writes it ("{namespace}local", or the local name alone).
QString GetXMLSyntaxDeclarationName(const Ref<IyDOMNode> &Declaration);

// The first child of Node whose node name is Name (ordinal, with case);
// null when there is none or no Node.
Ref<IyDOMNode> FindChildNodeByName(const Ref<IyDOMNode> &Node, const QString &Name);

// ---------------------------------------------------------------------------
// Element content

// The content model of an element type, its complex model; null for a
// simple type and for simple content, where no element stands.
Ref<IyDOMNode> GetXMLSyntaxContentModel(const Ref<IyDOMNode> &Type);
// Whether Type is a complex type whose content model holds a particle (an
// ANY wildcard too); false for empty and for text-only content.
bool GetXMLSyntaxHasElementContent(const Ref<IyDOMNode> &Type);

// The positions (element, elementRef and any nodes) that may stand first in
// ContentModel, added to Positions.
void GetXMLSyntaxPossibleElements(const Ref<IyDOMNode> &ContentModel, const Ref<IyXMLDOMNodeClubByName> &Positions);
// The positions that may follow a sibling named SiblingName (as the grammar
// writes names, IxXMLSyntax::GetQNameOrUniversalName) in SiblingNamespaceURI:
// those after each position of ContentModel that matches it, a wildcard that
// admits its namespace included. None when no position matches.
void GetXMLSyntaxPossibleElements(const Ref<IyDOMNode> &ContentModel, const QString &SiblingNamespaceURI,
                                  const QString &SiblingName, const Ref<IyXMLDOMNodeClubByName> &Positions);
// The elements that an XSLT instruction's type allows inside, without order
// (its flat list), added to Positions; false when the type has no such list.
bool GetXMLSyntaxFlatElements(const Ref<IyDOMNode> &Type, const Ref<IyXMLDOMNodeClubByName> &Positions);

// Whether Position is a wildcard, and then its namespace lists: separated by
// spaces, each "##any", "##local" or a URI.
bool GetXMLSyntaxWildcard(const Ref<IyDOMNode> &Position, QString &ExcludeURI, QString &IncludeURI);
// Whether a wildcard's lists admit NamespaceURI (empty: no namespace, which
// the lists call "##local"). The include list "##any" admits every namespace
// the exclude list leaves out; any other admits the namespaces it names.
bool IsNamespaceAllowed(const QString &ExcludeURI, const QString &IncludeURI, QString NamespaceURI);

// ---------------------------------------------------------------------------
// Global declarations

// The global element declarations in the grammar's own namespace, in
// document order; those of its XSLT section when XSLT.
std::vector<Ref<IyDOMNode>> GetXMLSyntaxGlobalElements(const Ref<IxXMLSyntax> &Grammar, bool XSLT);
// The first element declaration of that universal name anywhere in the
// grammar, local ones included; null when there is none.
Ref<IyDOMNode> FindXMLSyntaxElementDeclaration(const Ref<IxXMLSyntax> &Grammar, const QString &UName);

struct TyXMLSyntaxEntity {
    QString Name, Value;
};
// The grammar's general entities in document order, those without a name
// left out, and those whose name Wanted refuses (a grammar may declare
// thousands, and a keystroke wants the few it begins).
std::vector<TyXMLSyntaxEntity> GetXMLSyntaxEntities(const Ref<IxXMLSyntax> &Grammar,
                                                    const std::function<bool(const QString &)> &Wanted = nullptr);

// ---------------------------------------------------------------------------
// Attributes

struct TyXMLSyntaxAttribute {
    Ref<IyDOMNode> Declaration;
    // None for a use the grammar format does not name.
    std::optional<TyAttributeUse> Use;
};
// The attribute declarations of an element type, in document order; false
// when the type declares no attribute list (a simple type).
bool GetXMLSyntaxAttributes(const Ref<IyDOMNode> &Type, std::vector<TyXMLSyntaxAttribute> &Attributes);
// The type node of an attribute declaration: its inline type, else the
// global simple type it names (found by comparing names); null when neither
// is there.
Ref<IyDOMNode> GetAttributeType(const Ref<IxXMLSyntax> &Grammar, const Ref<IyDOMNode> &Declaration);
// Whether the declaration gives a default value, and the value.
bool GetXMLSyntaxAttributeDefault(const Ref<IyDOMNode> &Declaration, QString &Default);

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
Ref<IyDOMNodeList> GetXMLSyntaxElementDeclarations(const Ref<IyDOMNode> &Syntax);
// The names of the mandatory attributes that an element declaration's own
// complex type declares, in document order.
QStringList GetXMLSyntaxMandatoryAttributeNames(const Ref<IyDOMNode> &ElementDeclaration);
