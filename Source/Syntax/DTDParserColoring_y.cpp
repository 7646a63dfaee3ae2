/*
 * Chooses the colours of a DTD token from its parser group and symbol. The constructor copies the
 * markup items out of the DTD colouring once, and GetMarkup then only picks among those copies, so
 * a new object is needed to take up items replaced later.
 */
#include "Syntax/DTDParserColoring_y.h"

#include "Coloring/EditorColoring_y.h"

TyItemMarkup UnmappedTokenMarkup() { return FixedItemMarkup(0x000000FF, 0x000000FF); }

CyDTDParserColoring::CyDTDParserColoring() : _(UnmappedTokenMarkup()) {
    const Ref<IyDTDColoring> dtd = DTDColoring();
    _ATTLISTMarker = dtd->getATTLISTMarker();
    _ATTLISTDefinition = dtd->getATTLISTDefinition();
    _CommentMarker = dtd->getCommentMarker();
    _CommentText = dtd->getCommentText();
    _ConditionalMarker = dtd->getConditionalMarker();
    _ConditionalText = dtd->getConditionalText();
    _ELEMENTMarker = dtd->getELEMENTMarker();
    _ELEMENTDefinition = dtd->getELEMENTDefinition();
    _Entity = dtd->getEntity();
    _ENTITYMarker = dtd->getENTITYMarker();
    _ENTITYDefinition = dtd->getENTITYDefinition();
    _NOTATIONMarker = dtd->getNOTATIONMarker();
    _NOTATIONDefinition = dtd->getNOTATIONDefinition();
    _Text = dtd->getText();
}

TyItemMarkup CyDTDParserColoring::GetMarkup(const Ref<IxXMLParser> &XMLParser) {
    // Group0 and Symbol0 of the parser's current token decide; the parser is not moved.
    return GetMarkup(XMLParser->getGroup0(), XMLParser->getSymbol0());
}

TyItemMarkup CyDTDParserColoring::GetMarkup(int32_t Group, int32_t Symbol) {
    using G = TyXMLParserGroup;
    // Within a declaration the opening and closing symbols take the marker colour and everything
    // between them the definition or text colour. In an ELEMENT group, for example, OPEN gives
    // _ELEMENTMarker and any symbol other than OPEN or CLOSE gives _ELEMENTDefinition.
    const bool delimiter = Symbol == +TyXMLParserSymbol::OPEN || Symbol == +TyXMLParserSymbol::CLOSE;
    switch (G(Group)) {
    case G::DT_DECL:
        return _Text;
    case G::DT_DECL_ATTLIST:
        return delimiter ? _ATTLISTMarker : _ATTLISTDefinition;
    case G::DT_DECL_COMMENT:
        return delimiter ? _CommentMarker : _CommentText;
    case G::DT_DECL_CONDITIONAL:
        return delimiter ? _ConditionalMarker : _ConditionalText;
    case G::DT_DECL_ELEMENT:
        return delimiter ? _ELEMENTMarker : _ELEMENTDefinition;
    case G::DT_DECL_ENTITY:
        if (delimiter)
            return _ENTITYMarker;
        // The name an ENTITY declaration defines gets the same item as an entity reference, the
        // REF_ENTITY case below.
        return Symbol == +TyXMLParserSymbol::ATTRIBUTE_NAME ? _Entity : _ENTITYDefinition;
    case G::DT_DECL_NOTATION:
        return delimiter ? _NOTATIONMarker : _NOTATIONDefinition;
    case G::REF_ENTITY:
        return _Entity;
    default:
        return _;
    }
}
