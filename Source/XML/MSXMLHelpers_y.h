#pragma once
// Edits of DOM trees in place: renaming an element, removing nodes, emptying
// an element, wrapping children into a new element, replacing nodes by their
// children, moving attributes and children; and the test whether an
// attribute name declares a namespace. DOM failures raise EOleException; a
// procedure that fails leaves the tree as far as it got.

#include "DOM/MSXML/DOM.h"

// 1 for "xmlns", 2 for a name beginning with "xmlns:", 0 otherwise
// (case-sensitive).
int32_t GetNamespaceDeclarationKind(const QString &Name);

// Replaces Element in its parent by a new element named NewName (its prefix
// is NewName's) in Element's namespace, with Element's attributes and
// children; Element then refers to the new element.
void RenameElement(Ref<IyDOMNode> &Element, const QString &NewName);
void RemoveNode(const Ref<IyDOMNode> &Node);
// The lists are walked by index over the length they have at the start: pass
// a selection, not a live child list that the walk changes.
void RemoveNodes(const Ref<IyDOMNodeList> &NodeList);
void RemoveChildNodes(const Ref<IyDOMNode> &Node);
// Moves all children of Node into a new element, its only child then.
void WrapChildrenInElement(const Ref<IyDOMNode> &Node, const QString &Name, const QString &NamespaceURI);
void WrapChildrenInElementForEach(const Ref<IyDOMNodeList> &NodeList, const QString &Name, const QString &NamespaceURI);
// Puts the children of Node, in order, where Node was and removes Node.
void ReplaceNodeByChildren(const Ref<IyDOMNode> &Node);
void ReplaceNodesByChildren(const Ref<IyDOMNodeList> &NodeList);
// Every attribute (namespace declarations too) of Source to Destination,
// replacing one of the same name there.
void MoveAttributes(const Ref<IyDOMNode> &Source, const Ref<IyDOMNode> &Destination);
// Every child of Source, in order, into Destination before RefNode (at the
// end when RefNode is null).
void MoveChildNodes(const Ref<IyDOMNode> &Source, const Ref<IyDOMNode> &Destination, const Ref<IyDOMNode> &RefNode);
