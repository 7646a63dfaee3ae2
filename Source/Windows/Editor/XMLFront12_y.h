#pragma once
// The extent and kind of the node at a position of the editor text, so that
// it can be selected whole or remembered as a location. A text run is found
// by walking the tokens around the position; everything else by the XML
// context. Each question makes its own tokenizer.

#include "Text/TextItems_xI.h"
#include "Windows/Editor/XMLFront11_y.h"
#include "XML/XMLDOM_xI.h"

class IyXMLFront12 : public virtual IyObject {
public:
    // Head and Tail of the node's opening markup (the start tag of an
    // element, the whole node otherwise, the run for character data); with
    // nothing there NodeType is invalid and Head and Tail stay as they were.
    virtual void GetHeadInfo(const Ref<IyXMLFrontPosition11> &XMLFrontPosition11, Ref<IyXMLFrontPosition11> &Head,
                             Ref<IyXMLFrontPosition11> &Tail, TxXMLType &NodeType) = 0;
    // As GetHeadInfo, but an element runs to one past its end tag, and
    // HeadExtra is one past its start tag.
    virtual void GetHeadInfoExtra(const Ref<IyXMLFrontPosition11> &XMLFrontPosition11, Ref<IyXMLFrontPosition11> &Head,
                                  Ref<IyXMLFrontPosition11> &HeadExtra, Ref<IyXMLFrontPosition11> &Tail,
                                  TxXMLType &NodeType) = 0;
};

class CyXMLFront12 : public CyObject, public virtual IyXMLFront12 {
public:
    explicit CyXMLFront12(const Ref<IxTextItems> &TextItems) : _TextItems(TextItems) {}

    void GetHeadInfo(const Ref<IyXMLFrontPosition11> &XMLFrontPosition11, Ref<IyXMLFrontPosition11> &Head,
                     Ref<IyXMLFrontPosition11> &Tail, TxXMLType &NodeType) override;
    void GetHeadInfoExtra(const Ref<IyXMLFrontPosition11> &XMLFrontPosition11, Ref<IyXMLFrontPosition11> &Head,
                          Ref<IyXMLFrontPosition11> &HeadExtra, Ref<IyXMLFrontPosition11> &Tail,
                          TxXMLType &NodeType) override;
    // The run of character data around the position; a head at the start of
    // a line moves to the end of the line before.
    virtual void GetHeadInfoText(const Ref<IyXMLFrontPosition11> &XMLFrontPosition11, Ref<IyXMLFrontPosition11> &Head,
                                 Ref<IyXMLFrontPosition11> &Tail, TxXMLType &NodeType);

private:
    Ref<IxTextItems> _TextItems;
};
