/*
 * Turns the mouse position in an editor into tooltip text and the window rectangle for which that
 * text holds. The position is mapped to a line and column, then three lookups run in order: error
 * markers, the schema declaration of the XML element or attribute there, and the expression of an
 * XPath text file. The first text that is not empty wins, and its lookup also hands back the two
 * markup points that bound the range. Those points become the rectangle, and a mouse outside it
 * gets no tooltip. The installed service wraps this path and turns exceptions into an empty
 * answer.
 */
#include "Windows/EditorServices/EditorTooltip_y.h"

#include "Collections/ResourceStrings_y.h"
#include "IO/URLSyntax_y.h"
#include "Text/MarkupMarkers_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/WRAP_Values_y.h"
#include "Windows/EditorServices/EditorXPath31Expert_y.h"
#include "XML/Filetype_y.h"
#include "XML/XMLFootprint_y.h"
#include "XML/XMLParser_xT.h"
#include "XML/XMLUAEditor_y.h"
#include "XML/XMLUniversalName_y.h"
#include "XMLSyntax/DALI_y.h"
#include "XMLSyntax/XMLSyntaxDeclarations_y.h"
#include "XMLSyntax/XMLSyntaxItem_y.h"
#include "XPath31/XPath31Tooltips_y.h"

#include <QCursor>

namespace {
const QString cNL = QStringLiteral("\r\n");
// The section of the Namespaces in XML recommendation on declarations.
const QString cNamespaceDeclarationURL = QStringLiteral("https://www.w3.org/TR/xml-names/#ns-decl");

// The answer is an object even without a filetype, footprint or mappings, so callers pass it on
// without a null check.
Ref<IyXMLPrefixMappings> RootPrefixMappings(const Ref<IyFiletype> &Filetype) {
    if (Filetype)
        if (const Ref<IyXMLFootprint> footprint = XMLFootprintOf(Filetype))
            if (const Ref<IyXMLPrefixMappings> mappings = footprint->getXMLPrefixMappings())
                return mappings;
    return New<CyXMLPrefixMappings>();
}

// An empty Line adds no break, so missing annotations or documentation leave no blank lines. An
// empty Text is not treated specially: the result then starts with a break.
QString WithLine(const QString &Text, const QString &Line) { return Line.isEmpty() ? Text : Text + cNL + Line; }

// The points count X as the column and Y as the line, and CreateMarkupPoint takes the column
// first.
void SetRange(TxEditor *Editor, const TPoint &Head, const TPoint &Tail, Ref<IxMarkupPoint> &Min,
              Ref<IxMarkupPoint> &Max) {
    Min = Editor->CreateMarkupPoint(Head.X, Head.Y);
    Max = Editor->CreateMarkupPoint(Tail.X, Tail.Y);
}

// Adapts the static functions to the interface the editors call. Exceptions end here; code that
// calls the static functions directly has to handle them itself.
class CyEditorTooltipService : public CyObject, public virtual IyEditorTooltip {
public:
    QString GetAnnotationByMouse(TxEditor *Editor, QRect &Rect) override {
        try {
            return CyEditorTooltip::GetAnnotationByMouse(Editor, Rect);
        } catch (const std::exception &) {
            // A hint is asked for on a mouse pause: text that cannot be read
            // has no tooltip.
            return QString();
        }
    }
};
} // namespace

QString CyEditorTooltip::GetAnnotationByMouse(TxEditor *Editor, QRect &Rect) {
    // The cursor position is in screen coordinates, while the lookup and the resulting rectangle
    // work in those of the editor widget.
    return GetAnnotationByPoint(Editor, Editor->mapFromGlobal(QCursor::pos()), Rect);
}

// Rect is written only once a text has been found and the mouse lies in its range; on the earlier
// returns it keeps the caller's value.
QString CyEditorTooltip::GetAnnotationByPoint(TxEditor *Editor, const QPoint &Client, QRect &Rect) {
    const TyPoint canvas = Editor->getCanvas()->Window2Canvas(TyPoint{Client.x(), Client.y()});
    const Ref<IxMarkupPoint> at = Editor->getLineMapper()->LineRowOffset2MarkupPoint(
        Editor->MapXY2LineRowOffsetByRounding(New<CyXY>(canvas)));
    const int32_t line = int32_t(at->getL()), linepos = int32_t(at->getC());

    // Each lookup that returns text must have set both points, because the cells below are
    // computed from them unchecked.
    Ref<IxMarkupPoint> min, max;
    QString text = GetAnnotationFromXMLErrByPosition(Editor, line, linepos, min, max);
    if (text.isEmpty())
        text = GetAnnotationFromXMLSyntaxByPosition(Editor, line, linepos, min, max);
    if (text.isEmpty())
        text = GetAnnotationFromXPathByPosition(Editor, line, linepos, min, max);
    if (text.isEmpty())
        return text;

    const auto cell = [&](const Ref<IxMarkupPoint> &P) {
        return Editor->getLineRowOffsetExtent(Editor->getLineMapper()->MarkupPoint2LineRowOffset(P));
    };
    // From the head's cell to the tail's; the cells' right and bottom edges
    // lie outside them. A range over several rows is not the box of those two
    // cells (a tail left of the head would leave the mouse outside it, or
    // make the box empty): it takes the whole width of its rows.
    const Ref<IyXYXY> head = cell(min), tail = cell(max);
    TyPoint lt = Editor->getCanvas()->Canvas2Window(head->getLT()->getPoint());
    TyPoint rb = Editor->getCanvas()->Canvas2Window(tail->getRB()->getPoint());
    // The top edges of the two cells are compared, not line numbers, since what matters is whether
    // both cells stand in the same row on screen.
    if (head->getLT()->getY()->getY() != tail->getLT()->getY()->getY()) {
        lt.X = int32_t(Editor->getClientLeft());
        rb.X = int32_t(Editor->getClientRight());
    }
    // QRect built from two points includes its right and bottom edge, hence the minus one: cells
    // reaching from 10 to 50 give a range of 10 to 49.
    const QRect range(QPoint(lt.X, lt.Y), QPoint(rb.X - 1, rb.Y - 1));
    // The mouse maps to the nearest text position also from the gutter, past
    // the end of a line or below the text; a hint that holds only while the
    // mouse is in its range is no hint for a mouse outside it.
    if (!range.contains(Client))
        return QString();
    Rect = range;

    // Only the last line is tested for a URL, so whatever builds a text has to put the link last.
    // The text is not empty here and split yields at least one entry, so last() has something to
    // return.
    const QStringList lines = text.split(cNL);
    if (CyURLSyntax::IsValidFileURL(lines.last()))
        text += QStringLiteral(" (") + RESOURCE_STRING("EditorTooltip_y", "press F1") + u')';
    return text;
}

QString CyEditorTooltip::GetAnnotationFromXMLErrByPosition(TxEditor *Editor, int32_t Line, int32_t Linepos,
                                                           Ref<IxMarkupPoint> &MarkupPointMin,
                                                           Ref<IxMarkupPoint> &MarkupPointMax) {
    const Ref<IxMarkupMarkers> markers = Editor->getMarkupMarkers();
    if (!markers)
        return QString();
    const Ref<IxMarkupPoint> at = Editor->CreateMarkupPoint(Linepos, Line);
    // Markers are numbered from 1. With overlapping markers the first visible one that contains
    // the position and carries an error supplies the text; later ones are not merged in.
    for (int32_t i = 1; i <= markers->getCount(); ++i) {
        const Ref<IxMarkupMarker> marker = markers->getMarkersByIndex(i);
        if (!marker->getVisible() || !marker->Contains(at, true))
            continue;
        const Ref<IyMarkupError> err = marker->getXMLErr();
        if (!err)
            continue;
        MarkupPointMin = marker->getMarkupPoint1();
        MarkupPointMax = marker->getMarkupPoint2();
        return WithLine(err->getReason(), err->getReasonDoc());
    }
    return QString();
}

QString CyEditorTooltip::GetAnnotationFromXMLSyntaxByPosition(TxEditor *Editor, int32_t Line, int32_t Linepos,
                                                              Ref<IxMarkupPoint> &MarkupPointMin,
                                                              Ref<IxMarkupPoint> &MarkupPointMax) {
    const Ref<IyFiletype> filetype = Editor->getFiletypeRecord();
    if (Editor->getPanic() || !filetype || filetype->getID() != TyFiletypeID::idXML)
        return QString();

    Ref<IxXMLParser> parser = Editor->getXMLParser();
    if (!parser)
        parser = New<TxXMLParser>();
    const Ref<CyXMLUAEditorFront> front = New<CyXMLUAEditorFront>(parser, Editor->getTextItems(), Linepos, Line);
    Ref<IxXMLNode> root, current, attribute;
    front->GetAxisAncestorsWithCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiDetailed, root, current);
    if (!root || !current)
        return QString();
    // Besides the part of the tag under the position, this call fills in attribute, which can stay
    // null and is tested before the attribute code uses it.
    const TxXMLPart part = current->Analyse(Linepos, Line, attribute);

    Ref<IxXMLSyntax> syntax;
    TyXMLSyntaxElementDeclaration declaration;
    TyXMLSyntaxType type;
    QString error;
    GetXMLSyntaxElement(front, filetype, current, false, syntax, declaration, type, error);
    if (!syntax || !declaration || !type)
        return QString();
    const Ref<IyXMLPrefixMappings> mappings = RootPrefixMappings(filetype);
    const Ref<IyElement> element = GetXMLSyntaxElementItem(declaration, mappings);
    if (!element)
        return QString();

    const QString clark = element->getClarkName();
    // The documentation goes last, where GetAnnotationByPoint looks for a URL.
    const QString elementText = WithLine(WithLine(clark, element->getAnnotation()), element->getDocumentation());
    const auto startTag = [&] {
        SetRange(Editor, current->getCaseHead(TxXMLNodeHitType::hitStructureOpenTag),
                 current->getCaseTail(TxXMLNodeHitType::hitStructureOpenTag), MarkupPointMin, MarkupPointMax);
    };
    // Dereferences attribute, so it may be called only after the null test that follows the
    // switch.
    const auto attributeRange = [&] {
        SetRange(Editor, attribute->getIDHead(TxXMLNodeHitType::hitStructureOpenTag),
                 attribute->getIDTail(TxXMLNodeHitType::hitStructureCloseTag), MarkupPointMin, MarkupPointMax);
    };

    switch (part) {
    case TxXMLPart::xmlOpenCaseOpen:
    case TxXMLPart::xmlOpenTagName:
    case TxXMLPart::xmlOpenCaseClose:
        startTag();
        return elementText;
    case TxXMLPart::xmlCloseCaseOpen:
    case TxXMLPart::xmlCloseTagName:
    case TxXMLPart::xmlCloseCaseClose:
        SetRange(Editor, current->getCaseHead(TxXMLNodeHitType::hitStructureCloseTag),
                 current->getCaseTail(TxXMLNodeHitType::hitStructureCloseTag), MarkupPointMin, MarkupPointMax);
        return elementText;
    case TxXMLPart::xmlOpenAttributeName:
    case TxXMLPart::xmlOpenAttributeValueQuoteOpen:
    case TxXMLPart::xmlOpenAttributeValue:
    case TxXMLPart::xmlOpenAttributeValueQuoteClose:
        break;
    default:
        return QString();
    }
    if (!attribute)
        return QString();

    const QString name = attribute->getName();
    // Namespace declarations are answered before the schema lookup, with a fixed text, so they
    // need no declared attribute.
    if (name == u"xmlns" || name.startsWith(u"xmlns:")) {
        attributeRange();
        return clark + QStringLiteral("/@") + name + cNL +
               RESOURCE_STRING("EditorTooltip_y", "Namespace declaration.") + cNL + cNamespaceDeclarationURL;
    }

    // The start tag is set as the range first, so that the return for an undeclared attribute also
    // has valid points. A declared attribute narrows the range further down.
    startTag();
    Ref<IyAttribute> declared;
    try {
        if (const Ref<IyComplexType> complex = element->getType_().as<IyComplexType>())
            if (const Ref<IyAttributes> attributes = complex->getAttributes())
                declared = attributes->FindAttribute(GetUniversalNameOfXMLNode(mappings, attribute));
    } catch (const std::exception &) {
        // A type that cannot be read counts as one without attributes.
        declared = nullptr;
    }
    if (!declared)
        return clark;

    attributeRange();
    QString text = clark + QStringLiteral("/@") + declared->getClarkName();
    text = WithLine(text, declared->getAnnotation());
    // An attribute without documentation of its own shows that of its element.
    text = WithLine(text, declared->getDocumentation().isEmpty() ? element->getDocumentation()
                                                                 : declared->getDocumentation());
    if (part != TxXMLPart::xmlOpenAttributeValue)
        return text;

    // An XPath value: the help of the token under the mouse.
    const TyXPath31ParserRule rule = DALI()->GetXPath31ParserRule(current, attribute, mappings);
    // The attribute is not to be read as XPath, so the text from the schema stands.
    if (rule == TyXPath31ParserRule::xprERROR)
        return text;
    Ref<IyXMLPrefixMappings> xpathMappings = mappings;
    const Ref<IyXMLFootprint> footprint = XMLFootprintOf(filetype);
    // In a stylesheet, names without a prefix inside XPath follow xpath-default-namespace rather
    // than the default xmlns. The expression therefore gets its own mappings next to those of the
    // root element.
    if (const Ref<IyXMLFootprintAsXSLTStylesheet> xslt = footprint ? footprint->getAsXSLTStylesheet() : nullptr)
        if (const Ref<IyXMLPrefixMappings> m = xslt->getXMLPrefixMappingsWithXPathDefaultNamespace())
            xpathMappings = m;
    const TPoint start = attribute->getCaseIntHead(TxXMLNodeHitType::hitStructureCloseTag);
    const TPoint context = current->getCaseTail(TxXMLNodeHitType::hitStructureOpenTag);
    // True when the local name starts with an underscore, as in XSLT shadow attributes. For
    // "_select" indexOf gives -1, so mid(0) tests the whole name; for "x:_select" it gives 1 and
    // mid(2) leaves "_select"; "select" gives false.
    const bool mustBeStatic = name.mid(name.indexOf(u':') + 1).startsWith(u'_');
    int32_t head = -1, tail = -1;
    QString help;
    // Positions go in as line before column, thus Y before X. The range stays the whole attribute,
    // even though the help concerns one token in it.
    if (GetXPath31TooltipByPosition(filetype->getURL(), mappings, xpathMappings, Line, Linepos, start.Y, start.X,
                                    context.Y, context.X, XPathValueOfAttribute(attribute), rule, mustBeStatic, head,
                                    tail, help, true))
        return help;
    return text;
}

QString CyEditorTooltip::GetAnnotationFromXPathByPosition(TxEditor *Editor, int32_t Line, int32_t Linepos,
                                                          Ref<IxMarkupPoint> &MarkupPointMin,
                                                          Ref<IxMarkupPoint> &MarkupPointMax) {
    const Ref<IyFiletype> filetype = Editor->getFiletypeRecord();
    // The schema lookup requires the XML filetype and this one the text filetype, so the two do
    // not compete for a document.
    if (Editor->getPanic() || !filetype || filetype->getID() != TyFiletypeID::idText)
        return QString();
    const Ref<IyURL> url = filetype->getURL();
    if (!url || url->getFileExt().compare(QStringLiteral(".xpath"), Qt::CaseInsensitive) != 0)
        return QString();

    // The whole text is the expression, from column 1 of line 1: a position
    // on any line maps exactly.
    QString text = Editor->getFullText();
    // CRLF has to be replaced before lone CR, or each CRLF would turn into two line breaks.
    // Joining with CRLF again makes every break exactly two units long, which the offset
    // arithmetic below relies on.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    const QStringList lines = text.split(u'\n');
    text = lines.join(cNL);
    const Ref<IyXMLPrefixMappings> mappings = RootPrefixMappings(filetype);
    int32_t head = -1, tail = -1;
    QString help;
    if (!GetXPath31TooltipByPosition(nullptr, mappings, mappings, Line, Linepos, 1, 1, -1, -1, text,
                                     TyXPath31ParserRule::xprExpr, false, head, tail, help) ||
        help.isEmpty())
        return QString();
    // Offsets from 1 into the text, back to columns and lines.
    const auto point = [&](int32_t Offset) {
        int32_t line = 1;
        for (const QString &l : lines) {
            if (Offset <= l.size() + 1)
                break;
            Offset -= int32_t(l.size()) + 2;
            ++line;
        }
        return TPoint{Offset, line};
    };
    SetRange(Editor, point(head), point(tail), MarkupPointMin, MarkupPointMax);
    return help;
}

void InstallEditorTooltip() {
    // The factory makes a new service on each call; the service has no fields, so nothing is
    // carried from one tooltip to the next.
    SetEditorTooltipFactory([] { return Ref<IyEditorTooltip>(New<CyEditorTooltipService>()); });
}

void UninstallEditorTooltip() { SetEditorTooltipFactory(nullptr); }
