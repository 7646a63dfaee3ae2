/*
 * Chooses the item for the tokenizer's current token by a switch on its group and, within most
 * groups, on its symbol. The constructor fetches the XML items once into fields, and GetMarkup
 * only reads the tokenizer and returns one of them, so it can be called for each token in turn.
 * Tokens of the internal subset are passed on to the DTD map, and blanks in several groups take
 * the editor's normal text item. A combination with no case of its own ends at the field _.
 */
#include "Syntax/XMLParserColoring_y.h"

CyXMLParserColoring::CyXMLParserColoring()
    : _DTDParserColoring(New<CyDTDParserColoring>()), _EditorColoring(New<CyEditorColoring>()),
      _(UnmappedTokenMarkup()) {
    // The XML items are read here and not again, so a map shows the colour set it was made from;
    // another set needs a new map. The normal text item, by contrast, is asked of _EditorColoring
    // at each use.
    const Ref<IyXMLColoring> x = XMLColoring();
    _CDATAMarker = x->getCDATAMarker();
    _CDATAText = x->getCDATAText();
    _CommentMarker = x->getCommentMarker();
    _CommentText = x->getCommentText();
    _DOCTYPEMarker = x->getDOCTYPEMarker();
    _DOCTYPEExternalID = x->getDOCTYPEExternalID();
    _DOCTYPEDeclarationMarker = x->getDOCTYPEDeclarationMarker();
    _EndTagMarker = x->getEndTagMarker();
    _EndTagNameWithPrefix = x->getEndTagNameWithPrefix();
    _EndTagNameWithoutPrefix = x->getEndTagNameWithoutPrefix();
    _Entity = x->getEntity();
    _PIMarker = x->getPIMarker();
    _PITag = x->getPITag();
    _PIDefinition = x->getPIDefinition();
    _StartTagMarker = x->getStartTagMarker();
    _StartTagNameWithPrefix = x->getStartTagNameWithPrefix();
    _StartTagNameWithoutPrefix = x->getStartTagNameWithoutPrefix();
    _StartTagAttributeName = x->getStartTagAttributeName();
    _StartTagAttributeEquals = x->getStartTagAttributeEquals();
    _StartTagAttributeQuote = x->getStartTagAttributeQuote();
    _StartTagAttributeValue = x->getStartTagAttributeValue();
    _Text = x->getText();
    _XMLDeclarationMarker = x->getXMLMarker();
    _XMLDeclarationTag = x->getXMLTag();
    _XMLDeclarationAttributeName = x->getXMLAttributeName();
    _XMLDeclarationAttributeEquals = x->getXMLAttributeEquals();
    _XMLDeclarationAttributeQuote = x->getXMLAttributeQuote();
    _XMLDeclarationAttributeValue = x->getXMLAttributeValue();
}

TyItemMarkup CyXMLParserColoring::GetMarkup(const Ref<IxXMLParser> &XMLParser) {
    using G = TyXMLParserGroup;
    using S = TyXMLParserSymbol;
    const int32_t group = XMLParser->getGroup0();
    const S symbol = S(XMLParser->getSymbol0());
    const bool extra = XMLParser->getExtra0();
    // Shared by element start tags and the DOCTYPE name, so that a document type name looks like
    // the tag of its root element.
    const TyItemMarkup startName = extra ? _StartTagNameWithPrefix : _StartTagNameWithoutPrefix;

    switch (G(group)) {
    case G::CDATA:
        if (symbol == S::OPEN || symbol == S::CLOSE)
            return _CDATAMarker;
        return symbol == S::BODY ? _CDATAText : _;
    case G::COMMENT:
        if (symbol == S::OPEN || symbol == S::CLOSE)
            return _CommentMarker;
        return symbol == S::BODY ? _CommentText : _;
    case G::DOCTYPE:
        switch (symbol) {
        case S::OPEN:
        case S::CLOSE:
            return _DOCTYPEMarker;
        // Keywords and the document type name arrive under the same symbol, so only the text tells
        // them apart. The comparison is exact: PUBLIC gets the external identifier's item, while
        // "public" is coloured as a name.
        case S::ATTRIBUTE_NAME: {
            const QString text = QString::fromUtf16(XMLParser->getText(), XMLParser->getCount());
            return text == QLatin1String("PUBLIC") || text == QLatin1String("SYSTEM") ? _DOCTYPEExternalID : startName;
        }
        case S::STRING1_N_OPEN:
        case S::STRING1_N_CLOSE:
        case S::STRING1_N:
        case S::STRING2_N_OPEN:
        case S::STRING2_N_CLOSE:
        case S::STRING2_N:
            return _DOCTYPEExternalID;
        case S::WHITESPACE:
            return _EditorColoring->getTextNormal();
        default:
            return _;
        }
    case G::DT_DECL:
        if (symbol == S::OPEN || symbol == S::CLOSE)
            return _DOCTYPEDeclarationMarker;
        // The declaration's own markers are coloured here and only its body goes to the DTD map;
        // the more specific groups below go there whole, whatever their symbol.
        return symbol == S::BODY ? _DTDParserColoring->GetMarkup(XMLParser) : _;
    case G::DT_DECL_ATTLIST:
    case G::DT_DECL_COMMENT:
    case G::DT_DECL_CONDITIONAL:
    case G::DT_DECL_ELEMENT:
    case G::DT_DECL_ENTITY:
    case G::DT_DECL_NOTATION:
        return _DTDParserColoring->GetMarkup(XMLParser);
    case G::ELEMENT_OPEN:
        // For <a c="d"> the items are marker, name, normal text for the blank, attribute name,
        // equals, quote, value, quote, marker. Both quote styles share their items, and the slash
        // of an empty element counts as a marker.
        switch (symbol) {
        case S::OPEN:
        case S::CLOSE:
        case S::CLOSE_SLASH:
            return _StartTagMarker;
        case S::TAG:
            return startName;
        case S::ATTRIBUTE_NAME:
            return _StartTagAttributeName;
        case S::EQUALS:
            return _StartTagAttributeEquals;
        case S::STRING1_V_OPEN:
        case S::STRING1_V_CLOSE:
        case S::STRING2_V_OPEN:
        case S::STRING2_V_CLOSE:
            return _StartTagAttributeQuote;
        case S::STRING1_V:
        case S::STRING2_V:
            return _StartTagAttributeValue;
        case S::WHITESPACE:
            return _EditorColoring->getTextNormal();
        default:
            return _;
        }
    case G::ELEMENT_CLOSE:
        // The opening marker of this group is OPEN_SLASH; a plain OPEN would fall through to _.
        if (symbol == S::OPEN_SLASH || symbol == S::CLOSE)
            return _EndTagMarker;
        if (symbol == S::TAG)
            return extra ? _EndTagNameWithPrefix : _EndTagNameWithoutPrefix;
        return _;
    case G::PI:
        switch (symbol) {
        case S::OPEN:
        case S::CLOSE:
            return _PIMarker;
        case S::TAG:
            return _PITag;
        // An ordinary instruction's content is one body with one item, unlike the groups further
        // down, whose content is split into attributes.
        case S::BODY:
            return _PIDefinition;
        case S::WHITESPACE:
            return _EditorColoring->getTextNormal();
        default:
            return _;
        }
    case G::REF_ENTITY:
        if (symbol == S::OPEN || symbol == S::CLOSE || symbol == S::BODY)
            return _Entity;
        return _;
    case G::TEXT:
        if (symbol != S::BODY)
            return _;
        // Indentation is meant: in a line that begins with two blanks before <a>, that run starts
        // at offset 1 and gets the normal text item. In x <b/> <c/> the blank between the tags
        // starts at offset 7 and keeps the text item, as does a run with the extra flag set.
        if (!extra && XMLParser->getOffset0() == 1 && XMLParser->getIsWhitespace())
            return _EditorColoring->getTextNormal();
        return _Text;
    case G::XML:
    case G::XMLModel:
    case G::XMLStylesheet:
        // The three groups have the same attribute syntax and share one set of items, kept apart
        // from the start tag's so that the two can be coloured differently.
        switch (symbol) {
        case S::OPEN:
        case S::CLOSE:
            return _XMLDeclarationMarker;
        case S::TAG:
            return _XMLDeclarationTag;
        case S::ATTRIBUTE_NAME:
            return _XMLDeclarationAttributeName;
        case S::EQUALS:
            return _XMLDeclarationAttributeEquals;
        case S::STRING1_V_OPEN:
        case S::STRING1_V_CLOSE:
        case S::STRING2_V_OPEN:
        case S::STRING2_V_CLOSE:
            return _XMLDeclarationAttributeQuote;
        case S::STRING1_V:
        case S::STRING2_V:
            return _XMLDeclarationAttributeValue;
        case S::WHITESPACE:
            return _EditorColoring->getTextNormal();
        default:
            return _;
        }
    default:
        // Also reached by a group number outside the enumeration, since the value is cast without
        // a check.
        return _;
    }
}
