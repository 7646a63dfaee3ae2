#pragma once
// Token-to-item map of DTD declarations, for DTD files and the internal
// subset of XML documents. A token outside the map shows red on red.

#include "Coloring/DTDColoring_y.h"
#include "XML/XMLParser_xI.h"

class IyDTDParserColoring : public virtual IyObject {
public:
    virtual TyItemMarkup GetMarkup(const Ref<IxXMLParser> &XMLParser) = 0;
};

class CyDTDParserColoring : public CyObject, public virtual IyDTDParserColoring {
public:
    // Copies the items of the process-wide DTD categories.
    CyDTDParserColoring();
    TyItemMarkup GetMarkup(const Ref<IxXMLParser> &XMLParser) override;
    TyItemMarkup GetMarkup(int32_t Group, int32_t Symbol);

private:
    TyItemMarkup _, _ATTLISTMarker, _ATTLISTDefinition, _CommentMarker, _CommentText, _ConditionalMarker,
        _ConditionalText, _ELEMENTMarker, _ELEMENTDefinition, _Entity, _ENTITYMarker, _ENTITYDefinition,
        _NOTATIONMarker, _NOTATIONDefinition, _Text;
};

// The fixed item of a token no map knows: red on red.
TyItemMarkup UnmappedTokenMarkup();
