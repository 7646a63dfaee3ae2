#pragma once
// The XML context at a position of the editor text, worked out afresh for
// every question from the tokenizer states the line records keep for the
// start of each line; no tree of the document is built. A front is made for
// one position and asked right away, against the current text.

#include "Text/TextItems_xI.h"
#include "XML/XMLParser_xI.h"
#include "XML/XMLUA_y.h"

class CyXMLUAEditorFront : public CyXMLUAFront {
public:
    // The tokenizer is driven during each question: nothing else may use it
    // meanwhile.
    CyXMLUAEditorFront(const Ref<IxXMLParser> &XMLParser, const Ref<IxTextItems> &TextItems, int32_t CharOffset,
                       int32_t Line);
    // How many fronts the process has made: what a keystroke asks of the
    // text is counted in them.
    static int64_t getMadeCount();

    // As CyXMLFront's: a place of the front's line where the tokenizer may
    // begin, for the questions about the current node.
    void setLineStart(int32_t Head0, Int64 StackG, Int64 StackS) {
        _HasStart = true;
        _StartHead0 = Head0;
        _StartStackG = StackG;
        _StartStackS = StackS;
    }

    using CyXMLUAFront::GetAxisAncestorsWithCurrent;
    using CyXMLUAFront::GetAxisCurrent;
    void GetAxisAncestorsWithCurrent(bool AcceptTextRefCharRefEntity, THeadInfo HeadInfo, TTailInfo TailInfo,
                                     int32_t MinHead, int32_t MaxTail, Ref<IxXMLNode> &XMLRoot,
                                     Ref<IxXMLNode> &XMLCurrent) override;
    void GetAxisCurrent(bool AcceptTextRefCharRefEntity, THeadInfo HeadInfo, TTailInfo TailInfo, int32_t MinHead,
                        int32_t MaxTail, Ref<IxXMLNode> &XMLCurrent) override;
    void GetAxisPrecedingSibling(const Ref<IxXMLNode> &XMLCurrent, Ref<IxXMLNode> &XMLPrecedingSibling) override;
    void GetXMLAddressWithoutText(Ref<IyXMLAddress> &XMLAddressWithoutText) override;
    void GetXPath(const Ref<IyXMLPrefixMappings> &PrefixMappings, const QString &PrefixDefaultNamespace,
                  QString &XPath) override;

private:
    Ref<IyXMLUAFrontAxis> AllLevelsAllSiblings();

    Ref<IxXMLParser> _XMLParser;
    Ref<IxTextItems> _TextItems;
    int32_t _CharOffset;
    int32_t _Line;
    bool _HasStart = false;
    int32_t _StartHead0 = 0;
    Int64 _StartStackG = 0, _StartStackS = 0;
};

// A node with a name, a type and the start of its start tag.
Ref<IxXMLNode> CreateXMLNodeWithHead(const QString &Name, TxXMLType Type_, int32_t C, int32_t L);
