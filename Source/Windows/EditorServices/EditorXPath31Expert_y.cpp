/*
 * Narrows an editor position to an XPath token in three stages, each overload of
 * GetXPath31Information calling the shorter one first: the XML nodes at the position, the parser
 * rule for that attribute, then the token. Each stage returns false as soon as it has no answer,
 * so the outputs of earlier stages can be filled even then. The last stage parses the value
 * afresh, turns line and column into an offset into the normalised text and looks for the parser
 * step that covers it.
 */
#include "Windows/EditorServices/EditorXPath31Expert_y.h"

#include "Windows/Editor/Editor_xT.h"
#include "XML/Filetype_y.h"
#include "XML/XMLFootprint_y.h"
#include "XML/XMLParser_xT.h"
#include "XML/XMLUAEditor_y.h"
#include "XMLSyntax/DALI_y.h"
#include "XPath31/XPath31Parser_y.h"

Ref<IyXMLFootprint> XMLFootprintOf(const Ref<IyFiletype> &Filetype) {
    // A record made without a footprint answers none rather than failing.
    const Ref<CyFiletype> filetype = Filetype.as<CyFiletype>();
    if (filetype)
        return filetype->getXMLFootprint();
    return Filetype ? Filetype->getAsXML() : nullptr;
}

Ref<IyXMLFootprint> EditorXMLFootprint(TxEditor *Editor) { return XMLFootprintOf(Editor->getFiletypeRecord()); }

QString XPathValueOfAttribute(const Ref<IxXMLNode> &XMLAttribute) {
    QString value = XMLAttribute->getValue();
    // The order matters: all breaks are first folded to "\n", then widened once. "a\r\nb\rc"
    // becomes "a\nb\nc" and then "a\r\nb\r\nc"; without the first step the "\r\n" would count as
    // two breaks.
    value.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    value.replace(u'\r', u'\n');
    value.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return value;
}

bool CyEditorXPath31Expert::GetXPath31Information(TxEditor *Editor, int32_t Line, int32_t Linepos,
                                                  Ref<IxXMLNode> &XMLRoot, Ref<IxXMLNode> &XMLElement,
                                                  Ref<IxXMLNode> &XMLElementAttribute) {
    XMLRoot = XMLElement = XMLElementAttribute = nullptr;
    Ref<IxXMLParser> parser = Editor->getXMLParser();
    if (!parser)
        parser = New<TxXMLParser>();
    // The column goes before the line here and in Analyse below, the reverse of this method's own
    // parameters.
    New<CyXMLUAEditorFront>(parser, Editor->getTextItems(), Linepos, Line)
        ->GetAxisAncestorsWithCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiDetailed, XMLRoot, XMLElement);
    if (!XMLRoot || !XMLElement)
        return false;
    XMLElement->Analyse(Linepos, Line, XMLElementAttribute);
    return bool(XMLElementAttribute);
}

bool CyEditorXPath31Expert::GetXPath31Information(TxEditor *Editor, int32_t Line, int32_t Linepos,
                                                  Ref<IxXMLNode> &XMLRoot, Ref<IxXMLNode> &XMLElement,
                                                  Ref<IxXMLNode> &XMLElementAttribute,
                                                  TyXPath31ParserRule &XPath31ParserRule) {
    XPath31ParserRule = TyXPath31ParserRule::xprERROR;
    if (!GetXPath31Information(Editor, Line, Linepos, XMLRoot, XMLElement, XMLElementAttribute))
        return false;
    Ref<IyXMLPrefixMappings> mappings;
    if (const Ref<IyXMLFootprint> footprint = EditorXMLFootprint(Editor))
        mappings = footprint->getXMLPrefixMappings();
    // Without a footprint, or with one that has no mappings, the rule lookup still gets a mappings
    // object.
    if (!mappings)
        mappings = New<CyXMLPrefixMappings>();
    XPath31ParserRule = DALI()->GetXPath31ParserRule(XMLElement, XMLElementAttribute, mappings);
    return XPath31ParserRule != TyXPath31ParserRule::xprERROR;
}

bool CyEditorXPath31Expert::GetXPath31Information(TxEditor *Editor, int32_t Line, int32_t Linepos,
                                                  Ref<IxXMLNode> &XMLRoot, Ref<IxXMLNode> &XMLElement,
                                                  Ref<IxXMLNode> &XMLElementAttribute,
                                                  TyXPath31ParserRule &XPath31ParserRule, TyXPath31Step &XPath31Step,
                                                  Ref<IyLocation> &Location) {
    Location = nullptr;
    if (!GetXPath31Information(Editor, Line, Linepos, XMLRoot, XMLElement, XMLElementAttribute, XPath31ParserRule))
        return false;
    // The value starts after the opening quote.
    const TPoint start = XMLElementAttribute->getCaseIntHead(TxXMLNodeHitType::hitStructureCloseTag);
    // Only lines above the value are rejected here; a column left of it on its first line gives a
    // negative offset, rejected below.
    if (start.X < 1 || start.Y < 1 || Line < start.Y)
        return false;
    const QString text = XPathValueOfAttribute(XMLElementAttribute);

    const Ref<CyXPath31Parser> parser = New<CyXPath31Parser>(text, XPath31ParserRule, nullptr, true);
    bool failed = false;
    try {
        parser->Parse();
    } catch (const std::exception &) {
        // A syntax error: the tokens before it are still there to be found.
        failed = true;
    }

    // The position as a 0-based offset into the value.
    int32_t offset;
    if (Line == start.Y) {
        offset = Linepos - start.X;
    } else {
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        if (Line - start.Y >= lines.size())
            return false;
        offset = Linepos - 1;
        for (int32_t i = 0; i < Line - start.Y; ++i)
            offset += int32_t(lines[i].size()) + 2;
    }
    if (offset < 0)
        return false;

    const TyXPath31Steps steps = parser->getXPath31Steps();
    const QChar *base = steps.getText().constData();
    // The last index searched depends on how the parse ended: with 12 steps it is 7 after a
    // complete parse and 9 after a syntax error.
    const int32_t last = steps.Length() - (failed ? 3 : 5);
    for (int32_t i = 3; i <= last; ++i) {
        const TyXPath31Step &step = steps[i];
        const int32_t head = int32_t(step.PHead - base), tail = int32_t(step.PTail - base);
        // The tail is exclusive, so a position between two adjoining tokens belongs to the right
        // one.
        if (!(head <= offset && offset < tail))
            continue;
        if (step.XPath31TokenType == TyXPath31TokenType::xtError)
            return false;
        // Shifts the columns by the distance to both ends: offset 6 at column 20 in a token from 4
        // to 9 gives columns 18 to 23, the end exclusive.
        Location = New<CyLocation>(Line, Linepos - (offset - head), Line, Linepos + (tail - offset));
        XPath31Step = step;
        // The steps and their characters go when this returns.
        XPath31Step.KeepText();
        return true;
    }
    return false;
}
