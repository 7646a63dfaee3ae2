#pragma once
// Two routines over grammar items for the sample generator's comments.

#include "XMLSyntax/XMLSyntaxItem_y.h"

// The qualified names of the enclosing elements, outermost first, each after
// a "/" (/root/list); empty when none encloses the item.
QString GetXMLSyntaxItemPath(const Ref<IyXMLSyntaxItem> &Item);
// Whether the particle can match empty content.
bool IsXMLSyntaxItemNullable(const Ref<IyXMLSyntaxItem> &Item);
