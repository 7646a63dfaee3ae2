#pragma once
// XML addresses of DOM nodes of any tree the node-service facade serves: the
// address with text of a node, and the node an address without text names.

#include "XML/XMLAddress_y.h"
#include "XML/XMLDOM_y.h"

// Entries count elements, comments and processing instructions (not the XML
// declaration); character data, entity references and the document type are
// skipped. An attribute has its element's path. No node: an empty address.
Ref<IyXMLAddress> CreateXMLAddressOfNode(const Ref<IyDOMNode> &Node);

// The node below Root that an address without text names (its walk also
// counts CDATA sections and entity references). An address whose path leads
// past the children of a level, or a text address that reaches no node,
// gives null. An address with text is a programming error.
Ref<IyDOMNode> FindNodeByXMLAddress(const Ref<IyDOMNode> &Root, const Ref<IyXMLAddress> &Address,
                                    bool DescendIntoEntityReference);
