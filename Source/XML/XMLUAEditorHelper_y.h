#pragma once
// The preceding-node axis of a position of the editor text: level by level,
// the node on the path to the position and the nodes before it at that
// level. Built by walking back from the position over the per-line nesting
// changes of the text front, passing over whole lines whose saved depth
// figures show that they hold nothing of interest.

#include "Text/TextItems_xI.h"
#include "XML/XMLFront_y.h"
#include "XML/XMLParser_xI.h"
#include "XML/XMLUA_y.h"

// Which part of the axis remains after the walk.
enum class TyLevelControl { lcAllLevelsAllSiblings, lcSingleLevelAllSiblings, lcSingleLevelPreviousSiblingOnly };

// The node type of a node kind of the text front (a tokenizer group); any
// group that cannot be a node is an internal error.
TxXMLType GetXMLTypeOfGroup(int32_t Group);

class IyXMLUAEditorHelper : public virtual IyObject {
public:
    virtual void GetAxisPrecedingElementsWithCurrent_FASTER_(int32_t CurrentCharOffset, int32_t CurrentLine,
                                                             Ref<IyXMLUAFrontAxis> &Axis) = 0;
    // One step of the walk over the nesting changes of (the left part of) a
    // line, last first; false when the walk is to stop.
    virtual bool GetAxisPrecedingElementsWithCurrentOnSingleLine_FASTER_(const TyXMLFrontEntries &L,
                                                                         const Ref<IyXMLUAFrontAxis> &Axis,
                                                                         int32_t &Level, int32_t &HighestLevel) = 0;
    virtual bool GetAxisPrecedingElementsWithCurrentOnSingleLine_FASTER_(int32_t CurrentCharOffset, int32_t CurrentLine,
                                                                         const Ref<IyXMLUAFrontAxis> &Axis,
                                                                         int32_t &Level, int32_t &HighestLevel) = 0;
};

class CyXMLUAEditorHelper : public CyObject, public virtual IyXMLUAEditorHelper {
public:
    // Elements, xml-model and xml-stylesheet instructions always count as
    // siblings; the XML declaration never enters the axis.
    CyXMLUAEditorHelper(TyLevelControl LevelControl, const Ref<IxTextItems> &TextItems, bool UseCDATASiblings,
                        bool UseCommentSiblings, bool UsePISiblings, bool UseRefEntitySiblings, bool UseTextSiblings,
                        bool UseXMLDeclarationSiblings, const Ref<IxXMLParser> &XMLParser);

    void GetAxisPrecedingElementsWithCurrent_FASTER_(int32_t CurrentCharOffset, int32_t CurrentLine,
                                                     Ref<IyXMLUAFrontAxis> &Axis) override;
    bool GetAxisPrecedingElementsWithCurrentOnSingleLine_FASTER_(const TyXMLFrontEntries &L,
                                                                 const Ref<IyXMLUAFrontAxis> &Axis, int32_t &Level,
                                                                 int32_t &HighestLevel) override;
    bool GetAxisPrecedingElementsWithCurrentOnSingleLine_FASTER_(int32_t CurrentCharOffset, int32_t CurrentLine,
                                                                 const Ref<IyXMLUAFrontAxis> &Axis, int32_t &Level,
                                                                 int32_t &HighestLevel) override;

private:
    bool Accepts(int32_t Group) const;

    TyLevelControl _LevelControl;
    Ref<IxTextItems> _TextItems;
    bool _UseCDATASiblings;
    bool _UseCommentSiblings;
    bool _UsePISiblings;
    bool _UseRefEntitySiblings;
    bool _UseTextSiblings;
    // Kept as given: the declaration's group never enters the axis.
    [[maybe_unused]] bool _UseXMLDeclarationSiblings;
    bool _UseXMLModelSiblings = true;
    bool _UseXMLStylesheetSiblings = true;
    Ref<IxXMLParser> _XMLParser;
    Ref<IyXMLFront> _XMLParserFront;
};
