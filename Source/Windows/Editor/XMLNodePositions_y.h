#pragma once
// Finding and selecting in the editor text the node an XML address names.

#include "Text/TextItems_xI.h"
#include "XML/XMLAddress_y.h"

class TxEditor;

// Selects the node with the caret at its head; false, with the selection
// unchanged, when the address names nothing.
bool SelectElementByXMLAddress(TxEditor *Editor, const Ref<IyXMLAddress> &Address);
// The extent of the node the address names: an element from its "<" to one
// past its end tag, a run of text, CDATA sections and references to its end.
// False (all four -1 until found) when there is none, or when a run reaches
// the end of the text.
bool GetElementRangeByXMLAddress(const Ref<IxTextItems> &TextItems, const Ref<IyXMLAddress> &Address,
                                 int32_t &HeadChar, int32_t &HeadLine, int32_t &TailChar, int32_t &TailLine);
