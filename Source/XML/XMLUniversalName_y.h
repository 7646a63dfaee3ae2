#pragma once
// Universal names ("{" namespace URI "}" local name) of grammar DOM nodes.

#include "DOM/MSXML/DOM.h"
#include "XML/XMLDOM_xI.h"
#include "XML/XMLPrefixMappings_y.h"

inline constexpr const char16_t *XMLSchemaNamespaceURI = u"http://www.w3.org/2001/XMLSchema";
inline constexpr const char16_t *XMLSchemaDatatypesNamespaceURI = u"http://www.w3.org/2001/XMLSchema-datatypes";
inline constexpr const char16_t *RelaxNGNamespaceURI = u"http://relaxng.org/ns/structure/1.0";

// True (with the braces' parts) when NamespaceURI is not empty.
bool MakeUniversalName(const QString &NamespaceURI, const QString &LocalName, QString &UniversalName);
// True for a text that begins with "{"; without a closing "}" the whole text
// is the local name.
bool SplitUniversalName(const QString &UniversalName, QString &NamespaceURI, QString &LocalName);
QString GetUniversalNameNamespaceURI(const QString &UniversalName);
QString GetUniversalNameLocalName(const QString &UniversalName);

// The parts of the universal name in the node's "name" attribute.
QString GetNameAttributeNamespaceURI(const Ref<IyDOMNode> &DOMNode);
QString GetNameAttributeLocalName(const Ref<IyDOMNode> &DOMNode);
// That name as a qualified name with the given prefixes; true when not empty.
bool GetQNameOfNameAttribute(const Ref<IyXMLPrefixMappings> &PrefixMappings, const Ref<IyDOMNode> &DOMNode,
                             QString &QName);
// A universal name as a qualified name with the given prefixes: an element's
// takes the default namespace, an attribute's (Attribute) never does; true
// when not empty.
bool GetQNameOfUniversalName(const Ref<IyXMLPrefixMappings> &PrefixMappings, const QString &UniversalName,
                             bool Attribute, QString &QName);

// The universal name of a node of the editor's node tree: an element takes
// the default namespace when it has no prefix, an attribute never does; an
// unbound prefix gives "{}" in front of the local name.
QString GetUniversalNameOfXMLNode(const Ref<IyXMLPrefixMappings> &PrefixMappings, const Ref<IxXMLNode> &XMLNode);
