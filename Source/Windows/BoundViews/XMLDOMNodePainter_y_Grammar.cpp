// The rows of a content model: attributes, elements, references, wildcards,
// groups and occurrences, one line each, with the names in boxes when the
// view draws them.
#include "Windows/BoundViews/XMLDOMNodePainter_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Coloring/EditorColoring_y.h"

namespace {

using TyGrammarKind = XMLSyntaxItem_y::TyNodeType;

const ResourceString SGrammarElements("XMLDOMNodePainter_y", "Elements");
const ResourceString SGrammarComplexType("XMLDOMNodePainter_y", "ComplexType");
const ResourceString SGrammarChoice("XMLDOMNodePainter_y", "Choice");
const ResourceString SGrammarInterleave("XMLDOMNodePainter_y", "Interleave");
const ResourceString SGrammarSequence("XMLDOMNodePainter_y", "Sequence");
const ResourceString SGrammarAny("XMLDOMNodePainter_y", "Any(%s)");
const ResourceString SGrammarAnyInclude("XMLDOMNodePainter_y", "%s");
const ResourceString SGrammarAnyExclude("XMLDOMNodePainter_y", "other than %s");

// The corner sets go to PaintText along with its box flag. An attribute's box, an element's box
// and a type's box each get a different set, so the three stay distinguishable by shape. Element
// references use the element's set.
const TyTUCCorners cAttributeCorners{TyTUCCorner::cTopLeft};
const TyTUCCorners cElementCorners{TyTUCCorner::cTopRight};
const TyTUCCorners cTypeCorners{TyTUCCorner::cTopLeft, TyTUCCorner::cTopRight, TyTUCCorner::cBottomLeft,
                                TyTUCCorner::cBottomRight};
// Passed to PaintLine for the stroke that PaintTypeBox puts between a name and the box of its
// type.
constexpr int32_t cTypeLineWidth = 12;
// The largest enumeration written out in full: five values are listed, a sixth turns the whole
// list into "(...)".
constexpr int32_t cMaxListedEnumerations = 5;
// Added once to the height of a row whose name is drawn in a box. CalcXMLSyntaxItemHeight has to
// add it for the same node types that PaintXMLSyntaxItemLine boxes, or rows and boxes no longer
// match.
constexpr int32_t cBoxedRowExtra = 20;

QString NameOf(const QString &QName, const QString &UName) { return QName.isEmpty() ? UName : QName; }

} // namespace

// The entry for one row, also called by PaintXMLSyntaxItemLine for the item inside an occurrence.
// X is passed by reference through every piece, so each one starts where the one before left it,
// and the caller can carry on from there.
void CyXMLDOMNodePainter::PaintXMLSyntaxItem(int32_t &X, int32_t Y, bool Collapsed, bool Expanded, bool PaintFocused,
                                             bool PaintHot, bool PaintSelected,
                                             const Ref<IyXMLSyntaxItem> &XMLSyntaxItem, bool ShowAnnotation,
                                             bool TextView) {
    // EndLine is called only after BeginLine has answered true. A null item returns before a line
    // is begun, so nothing is left open.
    if (!XMLSyntaxItem || !BeginLine())
        return;
    // Chosen once for the row, so that its pieces take their focused, hot or selected look from
    // the same function. An inner item chooses again from the same flags.
    const TyGetItemMarkupFunction F = ChooseItemMarkupFunction(PaintFocused, PaintHot, PaintSelected);
    PaintXMLSyntaxItemLine(X, Y, Collapsed, Expanded, PaintFocused, PaintHot, PaintSelected, F, XMLSyntaxItem,
                           ShowAnnotation, TextView);
    EndLine();
}

// NameItem is the markup of the attribute or element the type belongs to, still without F applied:
// F is applied here, and the type's name takes the colour of its owner's name.
void CyXMLDOMNodePainter::PaintTypeBox(int32_t &X, int32_t Y, TyGetItemMarkupFunction F, const TyItemMarkup &NameItem,
                                       const Ref<IyType> &Type, bool TextView) {
    // The connecting line and the box are left out together, so a type without a name leaves no
    // loose line behind. The null test has to come before the calls on Type.
    if (getLineFull() || !Type || Type->getIsNameless() || Type->getLocalName().isEmpty())
        return;
    const Ref<IyColorManagerGroup> group = getColorGroup();
    PaintLine(X, Y, F(group, EditorColoring()->getTextNormal()), cTypeLineWidth);
    PaintText(X, Y, F(group, NameItem), Type->getLocalName(), {}, !TextView, cTypeCorners);
}

// Writes the permitted values, or failing those the default, in parentheses after the type. Values
// red, green, blue with the default green give " (red, green, blue)" with green underlined; a type
// that isn't enumerated, with the default 7, gives " (7)" with 7 underlined.
void CyXMLDOMNodePainter::PaintValueHints(int32_t &X, int32_t Y, const Ref<IyType> &Type, const QString &DefaultValue,
                                          const TyItemMarkup &Markup) {
    const auto enumerated = Type.as<IySimpleTypeEnumerated>();
    if (enumerated) {
        const int32_t n = enumerated->getCount();
        // An enumerated type never reaches the default-only branch below, so one without values
        // shows no hint even when DefaultValue is set.
        if (n <= 0)
            return;
        PaintText(X, Y, _XMLColoring->getText(), QStringLiteral(" "));
        PaintText(X, Y, Markup, QStringLiteral("("));
        // The default is dropped along with the values here: six values give " (...)" and nothing
        // is underlined.
        if (n > cMaxListedEnumerations) {
            PaintText(X, Y, Markup, QStringLiteral("..."));
        } else {
            for (int32_t i = 0; i < n; ++i) {
                if (i > 0)
                    PaintText(X, Y, Markup, QStringLiteral(", "));
                // The index runs from 0 to n - 1. A default that equals none of the values leaves
                // them all without an underline.
                const QString value = enumerated->getEnumerations(i);
                PaintText(X, Y, Markup, value,
                          value == DefaultValue ? TFontStyles{TFontStyle::fsUnderline} : TFontStyles{});
            }
        }
        PaintText(X, Y, Markup, QStringLiteral(")"));
        return;
    }
    if (DefaultValue.isEmpty())
        return;
    PaintText(X, Y, _XMLColoring->getText(), QStringLiteral(" "));
    PaintText(X, Y, Markup, QStringLiteral("("));
    PaintText(X, Y, Markup, DefaultValue, TFontStyles{TFontStyle::fsUnderline});
    PaintText(X, Y, Markup, QStringLiteral(")"));
}

// With both flags false nothing is painted, which is how an item that can't be opened shows. The
// mark uses the normal text colour, not that of the name before it.
void CyXMLDOMNodePainter::PaintExpandMark(int32_t &X, int32_t Y, TyGetItemMarkupFunction F, bool Collapsed,
                                          bool Expanded, bool TextView) {
    if (TextView)
        return;
    const TyItemMarkup item = F(getColorGroup(), EditorColoring()->getTextNormal());
    if (Collapsed)
        PaintText(X, Y, item, QStringLiteral("(+)"));
    if (Expanded)
        PaintText(X, Y, item, QStringLiteral("(-)"));
}

void CyXMLDOMNodePainter::PaintAnnotation(int32_t &X, int32_t Y, TyGetItemMarkupFunction F,
                                          const Ref<IyXMLSyntaxItem> &Item, bool ShowAnnotation) {
    if (!ShowAnnotation || !Item)
        return;
    QString annotation;
    // Both the cast and the node type have to agree. Every other kind, element references and
    // groups included, leaves the text empty and so paints nothing, not even the separating blank.
    if (const auto attribute = Item.as<IyAttribute>(); attribute && Item->getNodeType() == TyGrammarKind::nodeAttribute)
        annotation = attribute->getAnnotation();
    else if (const auto element = Item.as<IyElement>(); element && Item->getNodeType() == TyGrammarKind::nodeElement)
        annotation = element->getAnnotation();
    if (annotation.isEmpty())
        return;
    const TyItemMarkup item = F(getColorGroup(), EditorColoring()->getTextNormal());
    PaintText(X, Y, item, QStringLiteral(" "));
    PaintText(X, Y, item, annotation);
}

// Paints the pieces of a row between BeginLine and EndLine. XMLSyntaxItem must not be null, which
// PaintXMLSyntaxItem checks beforehand. The three Paint flags serve only to be handed on to an
// inner item; this row's own look comes from F.
void CyXMLDOMNodePainter::PaintXMLSyntaxItemLine(int32_t &X, int32_t Y, bool Collapsed, bool Expanded,
                                                 bool PaintFocused, bool PaintHot, bool PaintSelected,
                                                 TyGetItemMarkupFunction F, const Ref<IyXMLSyntaxItem> &XMLSyntaxItem,
                                                 bool ShowAnnotation, bool TextView) {
    const Ref<IyColorManagerGroup> group = getColorGroup();
    const TyItemMarkup textNormal = F(group, EditorColoring()->getTextNormal());
    const TyTUCCorners none{};
    const auto label = [&](const QString &Text) { PaintText(X, Y, textNormal, Text); };
    // A qualified name that differs from the local name counts as prefixed: "xs:schema" against
    // "schema" takes the prefixed markup, "schema" against "schema" the plain one.
    const auto nameItem = [&](const QString &QName, const QString &LocalName) {
        return QName != LocalName ? _XMLColoring->getStartTagNameWithPrefix()
                                  : _XMLColoring->getStartTagNameWithoutPrefix();
    };
    switch (XMLSyntaxItem->getNodeType()) {
    case TyGrammarKind::nodeAttribute: {
        const auto attribute = XMLSyntaxItem.as<IyAttribute>();
        const TyItemMarkup n = _XMLColoring->getStartTagAttributeName();
        // Bold marks an attribute that must be present. The box is drawn only outside the text
        // view.
        PaintText(X, Y, F(group, n), NameOf(attribute->getQName(), attribute->getUName()),
                  attribute->getUse() == TyAttributeUse::useMandatory ? TFontStyles{TFontStyle::fsBold} : TFontStyles{},
                  !TextView, cAttributeCorners);
        if (_ShowTypes) {
            const Ref<IyType> type = attribute->getType_();
            PaintTypeBox(X, Y, F, n, type, TextView);
            PaintValueHints(X, Y, type, attribute->getDefaultValue(), n);
        }
        PaintAnnotation(X, Y, F, XMLSyntaxItem, ShowAnnotation);
        break;
    }
    case TyGrammarKind::nodeElement: {
        const auto element = XMLSyntaxItem.as<IyElement>();
        const TyItemMarkup n = nameItem(element->getQName(), element->getLocalName());
        PaintText(X, Y, F(group, n), NameOf(element->getQName(), element->getUName()), {}, !TextView, cElementCorners);
        if (_ShowTypes) {
            const Ref<IyType> type = element->getType_();
            PaintTypeBox(X, Y, F, n, type, TextView);
            PaintExpandMark(X, Y, F, Collapsed, Expanded, TextView);
            PaintValueHints(X, Y, type, element->getDefaultValue(), F(group, n));
        }
        PaintAnnotation(X, Y, F, XMLSyntaxItem, ShowAnnotation);
        break;
    }
    case TyGrammarKind::nodeElementRef: {
        const auto reference = XMLSyntaxItem.as<IyElementRef>();
        const TyItemMarkup n = nameItem(reference->getQName(), reference->getLocalName());
        PaintText(X, Y, F(group, n), NameOf(reference->getQName(), reference->getUName()), {}, !TextView,
                  cElementCorners);
        // Painted whatever _ShowTypes says, while an element gets its mark only when types are
        // shown.
        PaintExpandMark(X, Y, F, Collapsed, Expanded, TextView);
        break;
    }
    case TyGrammarKind::nodeElements:
        label(SGrammarElements);
        break;
    case TyGrammarKind::nodeComplexType:
        label(SGrammarComplexType);
        break;
    case TyGrammarKind::nodeChoice:
        label(SGrammarChoice);
        break;
    case TyGrammarKind::nodeInterleave:
        label(SGrammarInterleave);
        break;
    case TyGrammarKind::nodeSequence:
        label(SGrammarSequence);
        break;
    case TyGrammarKind::nodeAny: {
        const auto any = XMLSyntaxItem.as<IyAny>();
        // Including urn:a and excluding urn:b gives "Any(urn:a other than urn:b)". An empty URI
        // adds no part, so no stray blank appears, and with both empty the row reads "Any()".
        QStringList parts;
        if (const QString include = any->getIncludeURI(); !include.isEmpty())
            parts << yString::Format(SGrammarAnyInclude, {include});
        if (const QString exclude = any->getExcludeURI(); !exclude.isEmpty())
            parts << yString::Format(SGrammarAnyExclude, {exclude});
        PaintText(X, Y, F(group, _XMLColoring->getStartTagNameWithoutPrefix()),
                  yString::Format(SGrammarAny, {parts.join(u' ')}), {}, false, none);
        break;
    }
    // Both kinds of occurrence paint their inner item first and the range after it, so an element
    // with an optional occurrence reads as its usual row followed by "0..1".
    case TyGrammarKind::nodeOptional:
    case TyGrammarKind::nodeRepetition: {
        Ref<IyXMLSyntaxItem> inner;
        QString range;
        if (const auto optional = XMLSyntaxItem.as<IyOptional>();
            optional && XMLSyntaxItem->getNodeType() == TyGrammarKind::nodeOptional) {
            inner = optional->getItem();
            range = QStringLiteral("0..1");
        } else {
            const auto repetition = XMLSyntaxItem.as<IyRepetition>();
            inner = repetition->getItem();
            // A maximum of -1 means unbounded and is shown as the infinity sign: 1 and -1 give
            // "1..∞", 2 and 5 give "2..5".
            range = repetition->getMax() == -1
                        ? QString::number(repetition->getMin()) + QStringLiteral("..") + QChar(0x221E)
                        : QString::number(repetition->getMin()) + QStringLiteral("..") +
                              QString::number(repetition->getMax());
        }
        // A complete line of its own, cut on its own: the outer line carries
        // on after it.
        PaintXMLSyntaxItem(X, Y, Collapsed, Expanded, PaintFocused, PaintHot, PaintSelected, inner, false, TextView);
        label(QStringLiteral(" "));
        label(range);
        // The inner call was told to leave the annotation out, so that it comes here, behind the
        // range, and appears once. If inner is itself an occurrence, PaintAnnotation finds nothing
        // to show for it.
        PaintAnnotation(X, Y, F, inner, ShowAnnotation);
        break;
    }
    default:
        // The views hand only content-model items; any other shows as an
        // empty row rather than ending the program.
        break;
    }
}

// Adds to ItemHeight and never sets it, so the caller must put the row's basic height there first.
// In a text view nothing is boxed and the height stays as it was.
void CyXMLDOMNodePainter::CalcXMLSyntaxItemHeight(const Ref<IyXMLSyntaxItem> &XMLSyntaxItem, bool TextView,
                                                  int32_t &ItemHeight) {
    if (TextView || !XMLSyntaxItem)
        return;
    switch (XMLSyntaxItem->getNodeType()) {
    case TyGrammarKind::nodeAttribute:
    case TyGrammarKind::nodeElement:
    case TyGrammarKind::nodeElementRef:
        ItemHeight += cBoxedRowExtra;
        break;
    case TyGrammarKind::nodeOptional:
        // Looks through occurrences to the item they hold, however deeply nested, as the painting
        // does. An optional attribute thus adds 20 once, an optional choice adds nothing, and a
        // null inner item ends the descent.
        if (const auto optional = XMLSyntaxItem.as<IyOptional>())
            CalcXMLSyntaxItemHeight(optional->getItem(), TextView, ItemHeight);
        break;
    case TyGrammarKind::nodeRepetition:
        if (const auto repetition = XMLSyntaxItem.as<IyRepetition>())
            CalcXMLSyntaxItemHeight(repetition->getItem(), TextView, ItemHeight);
        break;
    default:
        break;
    }
}
