#pragma once
// Finding and selecting in the editor text the node an XML address names, and
// converting between locations in the text and node positions, which name a
// node by a text position and a count so that another view can find it.

#include "Text/TextItems_xI.h"
#include "XML/Location_y.h"
#include "XML/XMLAddress_y.h"

class TxEditor;

// Selects the node with the caret at its head; false, with the selection
// unchanged, when the address names nothing.
bool SelectElementByXMLAddress(TxEditor *Editor, const Ref<IyXMLAddress> &Address);
// The extent of the node the address names: an element from its "<" to one
// past its end tag, a run of text, CDATA sections and references to its end.
// False (all four -1 until found) when there is none, or when a run reaches
// the end of the text.
bool GetElementRangeByXMLAddress(const Ref<IxTextItems> &TextItems, const Ref<IyXMLAddress> &Address, int32_t &HeadChar,
                                 int32_t &HeadLine, int32_t &TailChar, int32_t &TailLine);

// The node position of the node whose head is at Location: one past its
// opening markup with round -1, or for a run of character data the end of
// the nearest opening or complete node before it and the number of node ends
// from there. None when there is no location or no node.
void XMLMoodyLocationToXMLMoodyPint(const Ref<IxTextItems> &TextItems, const Ref<IyXMLMoodyLocation> &Location,
                                    Ref<IyXMLMoodyPint> &Pint);
// The head of the node a node position names in the current text; a run that
// starts a line is located at the end of the line before. None when there is
// no pint, its line is 0, or nothing is found.
void XMLMoodyPintToXMLMoodyLocation(const Ref<IxTextItems> &TextItems, const Ref<IyXMLMoodyPint> &Pint,
                                    Ref<IyXMLMoodyLocation> &Location);
