#pragma once
// Which grammar governs an element of the edited document, which declaration
// it matches and what its type is. The lookup walks from the root element
// down: the root among the global declarations of the document's grammar,
// every other element in its parent's type. An element of another namespace
// in a wildcard (or anywhere under the RELAX NG language's grammar) continues
// in the grammar of the schema the document names for that namespace; in an
// XSLT stylesheet a literal result element takes over its parent's
// declaration. Grammars come only from the manager's cache: a lookup never
// builds.

#include "XML/Filetype_y.h"
#include "XML/XMLUA_y.h"
#include "XMLSyntax/XMLSyntax_xI.h"

// The grammar of Filetype's document when the manager has one built, else
// none; never raises. Without one GetXMLSyntaxElement finds nothing, which
// is the common case: a caller that only asks whether there is one asks here.
Ref<IxXMLSyntax> FindBuiltXMLSyntax(const Ref<IyFiletype> &Filetype);

// Never raises. On a grammar failure XMLSyntax and TypeNode are none and
// ErrorText its message; on any other failure ErrorText is empty. Front, when
// given, tells between several matching declarations by the element's
// preceding sibling. InheritFromXSLTParent applies the literal-result rule to
// XMLNode itself (its ancestors always have it).
void GetXMLSyntaxElement(const Ref<IyXMLUAFront> &Front, const Ref<IyFiletype> &Filetype, const Ref<IxXMLNode> &XMLNode,
                         bool InheritFromXSLTParent, Ref<IxXMLSyntax> &XMLSyntax, Ref<IyDOMNode> &ElementNode,
                         Ref<IyDOMNode> &TypeNode, QString &ErrorText);
void GetXMLSyntaxElementWithoutFront(const Ref<IyFiletype> &Filetype, const Ref<IxXMLNode> &XMLNode,
                                     bool InheritFromXSLTParent, Ref<IxXMLSyntax> &XMLSyntax,
                                     Ref<IyDOMNode> &ElementNode, Ref<IyDOMNode> &TypeNode, QString &ErrorText);
// The recursive step; raises where GetXMLSyntaxElement reports.
void FindXMLSyntaxElement(const Ref<IyXMLUAFront> &Front, const Ref<IyFiletype> &Filetype,
                          const Ref<IxXMLNode> &XMLNode, bool InheritFromXSLTParent, Ref<IxXMLSyntax> &XMLSyntax,
                          Ref<IyDOMNode> &ElementNode, Ref<IyDOMNode> &TypeNode);
