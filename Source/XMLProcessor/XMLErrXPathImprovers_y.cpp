/*
 * Moves an error about an XPath expression onto the attribute value that holds it, then passes
 * value and moved error to an XPath 3.1 improver. The attribute is found through one of the
 * error's reason parameters, and the completor finder supplies the parser rule for it. When no
 * attribute is found, one improver searches the text value templates that follow, while the Saxon
 * one gives up. The finder is process-wide state: until it is set through
 * SetXPathCodeCompletorFinder, an error gets no further than its attribute.
 */
#include "XMLProcessor/XMLErrImproverSteps_y.h"

#include "Collections/ResourceStrings_y.h"
#include "XML/XMLFootprint_y.h"
#include "XML/XMLPrefixMappings_y.h"
#include "XMLProcessor/XMLErrImproverMapping_y.h"
#include "XMLProcessor/XMLErr_y.h"
#include "XMLProcessor/XPath31ErrImprover_y.h"
#include "XPath31/XPath31CheckerWithCache_y.h"
#include "XPath31/XPath31Parser_y.h"

#include <algorithm>
#include <optional>

namespace {
// Head and tail of an attribute are asked for with the same hit type, so that the two ends belong
// together.
constexpr TxXMLNodeHitType cHitClose = TxXMLNodeHitType::hitStructureCloseTag;

// A local static is made on the first call, so setting the finder does not depend on the order in
// which globals are initialised. The reference lets the setter replace it in place.
TyXPathCodeCompletorFinder &Finder() {
    static TyXPathCodeCompletorFinder Instance;
    return Instance;
}

// The value of the expression's attribute and the error moved onto it.
struct TyXPathAttribute {
    // Element is filled in even when the search fails. A null Attribute means that none was found,
    // and XMLErr is then null too, so callers must test Attribute first.
    Ref<IxXMLNode> Element, Attribute;
    QString NamespaceURI;
    Ref<IyXMLErr> XMLErr;
};

// Fails in two ways: an attribute that cannot be found comes back as a null Attribute for the
// caller to decide on, while one found without usable coordinates gives up.
TyXPathAttribute RelocateOntoXPathAttribute(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                                            const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr,
                                            int32_t AttributeIndex) {
    int32_t line = 0, linepos = 0;
    ReportedHead(XMLErr, line, linepos);
    TyXPathAttribute found;
    // One column is taken off so that a place reported just behind a start tag still falls inside
    // that tag.
    found.Element = CurrentElement(XMLParser, TextItems, linepos - 1, line, THeadInfo::hiDetailed, TTailInfo::tiNone);
    const Ref<IyXMLFootprint> footprint = Filetype ? Filetype->getAsXML() : nullptr;
    const Ref<IyXMLPrefixMappings> mappings = footprint ? footprint->getXMLPrefixMappings() : nullptr;
    if (mappings)
        found.NamespaceURI = mappings->getNamespaceURIByPrefix(found.Element->getPrefix());
    // An error of a text value template names no attribute.
    const Ref<IyFastStringList> parameters = XMLErr->getReasonParameters();
    // An AttributeIndex of -1 also ends here. The index counts from 0.
    if (!parameters || AttributeIndex < 0 || AttributeIndex >= parameters->getCount())
        return found;
    // The parameter is first mapped for this element, by its namespace and local name, and then
    // cut down to a local name, since it may be a universal or qualified name.
    const QString name = GetUniversalOrQualifiedNameLocalName(XMLErrImproverMapping()->Map(
        found.NamespaceURI, found.Element->getLocalName(), ReasonParameter(XMLErr, AttributeIndex)));
    const Ref<IxXMLAttributes> attributes = found.Element->getAttributes();
    // Attributes count from 1. Only local names are compared, so a prefix makes no difference, and
    // the first match ends the loop.
    for (int32_t i = 1; i <= attributes->getCount() && !found.Attribute; ++i)
        if (attributes->getAttributes(i)->getLocalName() == name)
            found.Attribute = attributes->getAttributes(i);
    if (!found.Attribute)
        return found;
    TPoint head = found.Attribute->getCaseIntHead(cHitClose), tail = found.Attribute->getCaseIntTail(cHitClose);
    // Coinciding ends would leave nothing to mark, so the extent from getCaseHead and getCaseTail
    // is used instead.
    if (head.X == tail.X && head.Y == tail.Y) {
        head = found.Attribute->getCaseHead(cHitClose);
        tail = found.Attribute->getCaseTail(cHitClose);
    }
    if (head.X == -1 || head.Y == -1 || tail.X == -1 || tail.Y == -1)
        GiveUpImproving();
    // In these points Y is the line and X the column, hence Y before X. The offset is carried over
    // from the reported location.
    found.XMLErr = RelocateXMLErrWithOffset(head.Y, head.X, tail.Y, tail.X, XMLErr->getLocation()->getOffset(), XMLErr);
    return found;
}
// An expression in braces in the text after line Line, column Linepos: its
// first character's place and its text, its line breaks as CR LF.
struct TyTextValueTemplate {
    // Both count from 1, and the place is that of the character after the opening brace. XPath31
    // holds neither of the two outer braces.
    int32_t Line = 0, Linepos = 0;
    QString XPath31;
};

// The text value templates in the content that follows a place inside a
// start tag, in order, up to the first one the checker refuses; Saxon names
// the element whose text holds the expression, at its start tag, and no
// attribute. Markup, quoted attribute values, comments and doubled braces
// hold none.
std::optional<TyTextValueTemplate> RefusedTextValueTemplate(const Ref<IxTextItems> &TextItems, int32_t Line,
                                                            int32_t Linepos, const QString &ReasonDoc,
                                                            const QString &ReasonID) {
    // The quote states keep a '>' in an attribute value from ending the tag, and a '}' in a string
    // literal from ending the expression.
    enum class TyState { stTag, stTagQuote, stComment, stText, stExpression, stExpressionQuote };
    // The scan starts inside a start tag, so text begins only after that tag's '>'. State, quote
    // and depth live outside the loops because tags, comments and expressions may run over several
    // lines.
    TyState state = TyState::stTag;
    QChar quote;
    int32_t depth = 0;
    TyTextValueTemplate current;
    const Int64 count = TextItems ? TextItems->getCount() : 0;
    for (int32_t line = Line; line >= 1 && line <= count; ++line) {
        const QString text = TextItems->getItems(line)->TextUTF16.getAsString();
        // The break is added on entering the next line, so an expression spread over two lines
        // reaches the checker with its line structure intact.
        if (state == TyState::stExpression || state == TyState::stExpressionQuote)
            current.XPath31 += QStringLiteral("\r\n");
        // Only the first line starts at the reported column, turned into an index from 0; the
        // lines after it are read from their beginning.
        for (qsizetype i = line == Line ? std::max(Linepos - 1, 0) : 0; i < text.size(); ++i) {
            const QChar c = text[i];
            // At the end of a line this is a null character, so a brace there is never taken for
            // half of a doubled one.
            const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
            switch (state) {
            case TyState::stTag:
                if (c == u'"' || c == u'\'') {
                    quote = c;
                    state = TyState::stTagQuote;
                } else if (c == u'>')
                    state = TyState::stText;
                break;
            case TyState::stTagQuote:
                if (c == quote)
                    state = TyState::stTag;
                break;
            case TyState::stComment:
                if (text.mid(i, 3) == QStringLiteral("-->")) {
                    // Skips two characters of the comment's end; the loop's own increment skips
                    // the third.
                    i += 2;
                    state = TyState::stText;
                }
                break;
            case TyState::stText:
                // Whatever else begins with '<', end tags included, is passed over as a tag. An
                // end tag does not stop the scan, which can run on to the end of the text.
                if (c == u'<')
                    state = text.mid(i, 4) == QStringLiteral("<!--") ? TyState::stComment : TyState::stTag;
                else if ((c == u'{' || c == u'}') && next == c)
                    ++i;
                else if (c == u'{') {
                    state = TyState::stExpression;
                    depth = 0;
                    // A brace at index 4 stands in column 5, so the expression starts in column 6,
                    // which is i + 2. The assignment also drops the text of an earlier expression.
                    current = TyTextValueTemplate{line, int32_t(i) + 2, QString()};
                }
                break;
            case TyState::stExpression:
                if (c == u'"' || c == u'\'') {
                    quote = c;
                    state = TyState::stExpressionQuote;
                } else if (c == u'{')
                    ++depth;
                else if (c == u'}' && depth > 0)
                    --depth;
                else if (c == u'}') {
                    // Only a brace at depth 0 closes the expression. In "{map{'a':1}?a}" the inner
                    // pair takes depth to 1 and back, and the checked text is "map{'a':1}?a".
                    Ref<IyXMLErr> refused;
                    // A refusal counts only if the checker also delivers an error; otherwise the
                    // scan goes on to the next expression.
                    if (!XPath31CheckerWithCache()->Check(ReasonDoc, ReasonID, current.XPath31,
                                                          TyXPath31ParserRule::xprExpr, refused, true) &&
                        refused)
                        return current;
                    state = TyState::stText;
                    // Leaves the switch before the append below, so the closing brace stays out of
                    // the expression.
                    break;
                }
                current.XPath31 += c;
                break;
            case TyState::stExpressionQuote:
                // A doubled quote inside a literal closes the state and reopens it at the next
                // character, so it needs no case of its own.
                if (c == quote)
                    state = TyState::stExpression;
                current.XPath31 += c;
                break;
            }
        }
    }
    // An expression still open at the end of the text has not been checked and is not reported.
    return std::nullopt;
}

const ResourceString SUnfinishedTextValueTemplate("XMLErrXPathImprovers_y", "The expression \"{%s}\" is unfinished.");

// An expression error naming no attribute: the text value template it is
// about, with the checker's reason and token (one that ends too early says
// so); gives up when none is found.
Ref<IyXMLErr> ImproveOntoTextValueTemplate(const Ref<IxTextItems> &TextItems, const Ref<IyXMLErr> &XMLErr) {
    int32_t line = 0, linepos = 0;
    ReportedHead(XMLErr, line, linepos);
    const std::optional<TyTextValueTemplate> found = RefusedTextValueTemplate(
        TextItems, line, linepos, XMLErr->getReasonDoc(), XMLErr->getReasonID());
    if (!found)
        GiveUpImproving();
    // The error is first reduced to a point at the expression's first character, which tells the
    // improver where in the text the expression begins.
    const Ref<IyXMLErr> atExpression = RelocateXMLErr(found->Line, found->Linepos, found->Line, found->Linepos, XMLErr);
    const Ref<IyXMLErr> improved = New<CyXPath31ErrImprover>()->Improve(XMLErr->getReasonDoc(), XMLErr->getReasonID(),
                                                                        found->XPath31, TyXPath31ParserRule::xprExpr,
                                                                        TextItems, atExpression, true);
    // The early end is recognised by its message text, so the improver has to report it with
    // exactly the words of XPath31UnexpectedEndMessage.
    if (improved->getReason() != XPath31UnexpectedEndMessage())
        return improved;
    // The message quotes the expression on one line: "{1 +}" gives: The expression "{1 +}" is
    // unfinished.
    QString shown = found->XPath31;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // The reason parameters are dropped because they belonged to the replaced reason; the other
    // fields are kept.
    return New<CyXMLErr>(improved->getProcessorInfo(), improved->getLocation(),
                         yString::Format(SUnfinishedTextValueTemplate, {TyVarRec(shown.trimmed())}),
                         improved->getReasonDoc(), improved->getReasonID(), nullptr, improved->getSeverity());
}
} // namespace

// Replaces an earlier finder. An empty one switches the lookup off again.
void SetXPathCodeCompletorFinder(TyXPathCodeCompletorFinder F) { Finder() = std::move(F); }

std::optional<TyXPathAttributeCompletor> FindXPathCodeCompletor(const QString &NamespaceURI,
                                                                const Ref<IxXMLNode> &XMLElement,
                                                                const Ref<IxXMLNode> &XMLAttribute) {
    // An unset finder gives the same answer as an attribute without a completor, so callers have
    // one case to handle.
    if (!Finder())
        return std::nullopt;
    return Finder()(NamespaceURI, XMLElement, XMLAttribute);
}

CyXMLErrAttributeValueXPathByIndexForNameImprover::CyXMLErrAttributeValueXPathByIndexForNameImprover(
    int32_t AttributeIndex)
    : _AttributeIndex(AttributeIndex) {}

Ref<IyXMLErr> CyXMLErrAttributeValueXPathByIndexForNameImprover::Improve(const Ref<IyFiletype> &Filetype,
                                                                         const Ref<IxTextItems> &TextItems,
                                                                         const Ref<IxXMLParser> &XMLParser,
                                                                         const Ref<IyXMLErr> &XMLErr) {
    const TyXPathAttribute found = RelocateOntoXPathAttribute(Filetype, TextItems, XMLParser, XMLErr, _AttributeIndex);
    // Without an attribute the expression may stand in element text, so the search goes on there
    // with the error as reported.
    if (!found.Attribute)
        return ImproveOntoTextValueTemplate(TextItems, XMLErr);
    const std::optional<TyXPathAttributeCompletor> completor = FindXPathCodeCompletor(found.NamespaceURI, found.Element,
                                                                                      found.Attribute);
    // With no parser rule known for the attribute, the error stays on the value as a whole.
    if (!completor)
        return found.XMLErr;
    // Reason document and ID come from the completor here, whereas the template search passes on
    // the error's own.
    return New<CyXPath31ErrImprover>()->Improve(completor->ReasonDoc, completor->ReasonID, found.Attribute->getValue(),
                                                completor->XPath31ParserRule, TextItems, found.XMLErr, true);
}

CyXMLErrAttributeValueXPathSaxonByIndexForNameImprover::CyXMLErrAttributeValueXPathSaxonByIndexForNameImprover(
    int32_t AttributeIndex)
    : _AttributeIndex(AttributeIndex) {}

Ref<IyXMLErr> CyXMLErrAttributeValueXPathSaxonByIndexForNameImprover::Improve(const Ref<IyFiletype> &Filetype,
                                                                              const Ref<IxTextItems> &TextItems,
                                                                              const Ref<IxXMLParser> &XMLParser,
                                                                              const Ref<IyXMLErr> &XMLErr) {
    const TyXPathAttribute found = RelocateOntoXPathAttribute(Filetype, TextItems, XMLParser, XMLErr, _AttributeIndex);
    // Unlike the improver above, this one does not look into text value templates.
    if (!found.Attribute)
        GiveUpImproving();
    const std::optional<TyXPathAttributeCompletor> completor = FindXPathCodeCompletor(found.NamespaceURI, found.Element,
                                                                                      found.Attribute);
    if (!completor)
        return found.XMLErr;
    // The Saxon variant receives no text and no reason document or ID, only the value, its rule
    // and the moved error.
    return New<CyXPath31ErrImproverSaxon>()->Improve(found.Attribute->getValue(), completor->XPath31ParserRule,
                                                     found.XMLErr, true);
}
