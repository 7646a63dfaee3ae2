#pragma once
// Where a DOM node sits: an absolute XPath of one step per level (no
// positions; an element in the default namespace may be written with a
// prefix the caller chooses), and the node's position among like siblings.

#include "DOM/MSXML/DOM.h"

QString GetXPathOfNode(const Ref<IyDOMNode> &Node, const QString &PrefixDefaultNamespace);
// A positive decimal number.
QString GetXPathPositionOfNode(const Ref<IyDOMNode> &Node);
// 0 an ordinary attribute, 1 "xmlns", 2 "xmlns:" and a prefix.
int32_t GetNamespaceDeclarationKind(const Ref<IyDOMNode> &Attribute);
