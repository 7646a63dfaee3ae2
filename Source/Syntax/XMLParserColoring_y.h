#pragma once
// Token-to-item map of the XML tokenizer: the item that paints the token the
// tokenizer stands on, by its group, symbol, extra flag and (for DOCTYPE
// keywords) its text. Declarations of the internal subset go to the DTD map.
// A token outside the map shows red on red.

#include "Coloring/EditorColoring_y.h"
#include "Syntax/DTDParserColoring_y.h"

class IyXMLParserColoring : public virtual IyObject {
public:
    virtual TyItemMarkup GetMarkup(const Ref<IxXMLParser> &XMLParser) = 0;
};

class CyXMLParserColoring : public CyObject, public virtual IyXMLParserColoring {
public:
    CyXMLParserColoring();
    TyItemMarkup GetMarkup(const Ref<IxXMLParser> &XMLParser) override;

private:
    Ref<CyDTDParserColoring> _DTDParserColoring;
    Ref<IyEditorColoring> _EditorColoring;
    TyItemMarkup _, _CDATAMarker, _CDATAText, _CommentMarker, _CommentText, _DOCTYPEMarker, _DOCTYPEExternalID,
        _DOCTYPEDeclarationMarker, _EndTagMarker, _EndTagNameWithPrefix, _EndTagNameWithoutPrefix, _Entity, _PIMarker,
        _PITag, _PIDefinition, _StartTagMarker, _StartTagNameWithPrefix, _StartTagNameWithoutPrefix,
        _StartTagAttributeName, _StartTagAttributeEquals, _StartTagAttributeQuote, _StartTagAttributeValue, _Text,
        _XMLDeclarationMarker, _XMLDeclarationTag, _XMLDeclarationAttributeName, _XMLDeclarationAttributeEquals,
        _XMLDeclarationAttributeQuote, _XMLDeclarationAttributeValue;
};
