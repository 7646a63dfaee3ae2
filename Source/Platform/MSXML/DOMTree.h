#pragma once
// A DOM document's tree as libxml2's own, for code that works on many nodes
// at once where an object per visited node would cost more than the work.

#include "Platform/MSXML/DOM.h"

#include <libxml/tree.h>

// A deep copy of the document's libxml2 tree, owned by the caller (free it
// with xmlFreeDoc); null when the document is not one of this layer's. The
// XML declaration, which the DOM keeps as a processing instruction, is not
// copied as a node.
xmlDocPtr CopyDOMDocumentTree(const Ref<IyDOMDocument> &Document);
