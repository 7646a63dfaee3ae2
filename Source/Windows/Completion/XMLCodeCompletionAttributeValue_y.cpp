/*
 * Fills the shared popup with candidates for the attribute value at the caret and writes the
 * chosen row back. Update asks three sources in turn: the XPath completor registered for the
 * element and attribute, the run-time completors, then the grammar's enumeration and default. The
 * first that applies settles the pass. An XPath pass leaves a flag, a popup offset and a token
 * range in fields that Anchor, SkipPrefix, Cascade and Exec depend on, so Update has to run before
 * them. Lines and columns count from 1, offsets into the value from 0.
 */
#include "Windows/Completion/XMLCodeCompletionAttributeValue_y.h"

#include "Collections/Quintle_y_String.h"
#include "Coloring/XMLColoring_y.h"
#include "Windows/Editor/EditorCMD_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/XMLRuntimeCodeCompletors_y.h"
#include "XML/Filetype_y.h"
#include "XML/XMLFootprint_y.h"
#include "XML/XMLParser_xT.h"
#include "XML/XMLUAEditor_y.h"
#include "XML/XMLUniversalName_y.h"
#include "XMLSyntax/XMLSyntaxDeclarations_y.h"
#include "XMLSyntax/XMLSyntaxItem_y.h"

#include <algorithm>

namespace {

using C = TxEditorCommand;
using H = TxXMLNodeHitType;

// A new set of mappings stands in when the file type, its footprint or the footprint's mappings
// are null, so callers need no null test.
Ref<IyXMLPrefixMappings> AttributeValueMappingsOf(const Ref<IyFiletype> &Filetype) {
    const Ref<IyXMLFootprint> footprint = Filetype ? Filetype->getAsXML() : nullptr;
    const Ref<IyXMLPrefixMappings> mappings = footprint ? footprint->getXMLPrefixMappings() : nullptr;
    return mappings ? mappings : Ref<IyXMLPrefixMappings>(New<CyXMLPrefixMappings>());
}

Ref<IyXPathCodeCompletors> &HandedOverXPathCodeCompletors() {
    static Ref<IyXPathCodeCompletors> completors;
    return completors;
}

} // namespace

void TxXMLCodeCompletionAttributeValue::SetXPathCodeCompletors(const Ref<IyXPathCodeCompletors> &Completors) {
    HandedOverXPathCodeCompletors() = Completors;
}

int32_t TxXMLCodeCompletionAttributeValue::OffsetInValue(const QString &Value, int32_t ValueLinepos, int32_t ValueLine,
                                                         int32_t Linepos, int32_t Line) {
    if (Line <= ValueLine)
        return std::clamp(Linepos - ValueLinepos, 0, int32_t(Value.size()));
    int32_t at = 0, breaks = 0;
    while (at < Value.size() && breaks < Line - ValueLine) {
        const QChar ch = Value.at(at++);
        if (ch == u'\r') {
            // CR LF is taken as one break; counted as two, it would end the loop too soon and give
            // an offset on an earlier line.
            if (at < Value.size() && Value.at(at) == u'\n')
                ++at;
            ++breaks;
        } else if (ch == u'\n')
            ++breaks;
    }
    return std::clamp(at + Linepos - 1, 0, int32_t(Value.size()));
}

bool TxXMLCodeCompletionAttributeValue::Anchor(TPoint &Position) {
    const Ref<IxXMLNode> attribute = PlaceNode();
    if (!attribute)
        return false;
    Position = attribute->getCaseIntHead(H::hitStructureCloseTag);
    // An XPath pass anchors at column 1, because the completor supplies its own popup offset,
    // which Update passes to LayoutOffset.
    if (_XMLAttributeValueIsXPathCompletion)
        Position.X = 1;
    return true;
}

bool TxXMLCodeCompletionAttributeValue::Update(bool, bool, QString &Error) {
    Begin(Error);
    // Cleared before the first early return, so that Exec and SkipPrefix cannot use a token range
    // measured in older text.
    _XMLAttributeValueIsXPathCompletion = false;
    _XMLAttributeValueXPath31PopupLayoutOffset = QPoint(0, 0);
    _XMLAttributeValueXPath31TokenLine = _XMLAttributeValueXPath31TokenLinepos = -1;
    _XMLAttributeValueXPath31TokenLine2 = _XMLAttributeValueXPath31TokenLinepos2 = -1;
    // The ancestors are read back to the document's root: only for a caret
    // in an attribute value, which the node at the caret tells alone, so
    // that a key elsewhere costs the same on any line of any document.
    if (!Request().Admits(OwnKind(), _ShowAllAlternatives))
        return EndQuietly();
    const TyXMLCompletionPlace &place = TakePlace();
    if (!place.Found)
        return EndQuietly();
    const int32_t c = Request().getLinepos(), l = Request().getLine();

    if (_Options.contains(TxXMLCompletionOption::coXPathCompletion) && UpdateXPath()) {
        _NameTyped = CaretRightOf(_XMLAttributeValueXPath31TokenLinepos, _XMLAttributeValueXPath31TokenLine);
        GetPopup()->LayoutOffset(_XMLAttributeValueXPath31PopupLayoutOffset.x(),
                                 _XMLAttributeValueXPath31PopupLayoutOffset.y());
        return End(false);
    }
    // The popup is shared, so an offset left by an earlier XPath pass has to be taken back.
    GetPopup()->LayoutOffset(0, 0);
    // The typed text runs from the value's start to the caret; the run-time
    // completors read it as the attribute's value.
    place.Node->setValue(yString::Trim(place.Value.left(OffsetInValue(place.Value, place.Head.X, place.Head.Y, c, l))));
    _NameTyped = !place.Node->getValue().isEmpty();
    Ref<IyXSLTElementDictionary> declarations;
    QPoint offset;
    // A completor that returns true settles the pass even if it added no rows; End then hides the
    // popup and reports false.
    if (XMLRuntimeCodeCompletors()->Complete(_Editor, place.Element, place.Node, declarations, offset)) {
        GetPopup()->LayoutOffset(offset.x(), offset.y());
        return End(true);
    }
    if (!UpdateGrammar(Error)) {
        GetPopup()->getPopupItems()->Clear();
        return EndQuietly();
    }
    return End(true);
}

bool TxXMLCodeCompletionAttributeValue::UpdateXPath() {
    const Ref<IyXMLPrefixMappings> mappings = AttributeValueMappingsOf(_Editor->getFiletypeRecord());
    const TyXMLCompletionPlace &place = *PassPlace();
    const QString element = GetUniversalNameOfXMLNode(mappings, place.Element);
    const Ref<IyXPathCodeCompletors> registry = HandedOverXPathCodeCompletors() ? HandedOverXPathCodeCompletors()
                                                                                : XPathCodeCompletors();
    // The element is matched by namespace URI and local name, so its prefix does not matter; the
    // attribute is matched by local name alone.
    const Ref<IyXPathCodeCompletor> completor = registry->FindByNamespace(
        GetUniversalNameNamespaceURI(element), GetUniversalNameLocalName(element), place.Node->getLocalName());
    if (!completor)
        return false;
    const QString &xpath = place.Value;
    const TPoint head = place.Node->getCaseIntHead(H::hitStructureCloseTag);
    // A head at column 9 takes the 8 units before it. The floor of 0 is needed because left() with
    // a negative count returns the whole string.
    const QString firstPart = LineText(head.Y).left(std::max(0, head.X - 1));
    const int32_t offset = OffsetInValue(xpath, head.X, head.Y, _Editor->getLinepos1(), _Editor->getLine1());
    // In a value template only the text between braces is an expression.
    if (completor->getXPath31ParserRule() == TyXPath31ParserRule::xprAVT) {
        // Equal counts are read as being outside an expression. Before the caret, "a{b" has one
        // opening brace and no closing one, so XPath applies; "a{b}" has one of each and goes to
        // the other sources.
        const QStringView before = QStringView(xpath).left(offset);
        if (before.count(u'{') == before.count(u'}'))
            return false;
    }
    registry->Complete(_Editor, place.Element, place.Node, xpath, firstPart, offset,
                       _XMLAttributeValueIsXPathCompletion, _XMLAttributeValueXPath31PopupLayoutOffset,
                       _XMLAttributeValueXPath31TokenLine, _XMLAttributeValueXPath31TokenLinepos,
                       _XMLAttributeValueXPath31TokenLine2, _XMLAttributeValueXPath31TokenLinepos2);
    return _XMLAttributeValueIsXPathCompletion;
}

// True means that the pass is settled, possibly without rows; false makes Update clear the popup
// and end quietly.
bool TxXMLCodeCompletionAttributeValue::UpdateGrammar(QString &Error) {
    const Ref<IyFiletype> filetype = _Editor->getFiletypeRecord();
    Ref<IxXMLSyntax> grammar;
    TyXMLSyntaxElementDeclaration declaration;
    TyXMLSyntaxType type;
    const TyXMLCompletionPlace &place = *PassPlace();
    GetXMLSyntaxElementWithoutFront(filetype, place.Element, false, grammar, declaration, type, Error);
    if (!grammar || !declaration || !type)
        return false;
    Error.clear();
    const Ref<IyXMLPrefixMappings> mappings = AttributeValueMappingsOf(filetype);
    std::vector<TyXMLSyntaxAttributeDeclaration> attributes;
    if (!GetXMLSyntaxAttributes(type, mappings, attributes))
        return true;
    const QString name = place.Node->getName();
    // Names are compared with their prefix, as QName writes them under the document's mappings; a
    // declaration that gets no name there is passed over.
    const auto found = std::find_if(attributes.begin(), attributes.end(), [&name, &mappings](const auto &A) {
        QString qname;
        return A.QName(mappings, qname) && qname == name;
    });
    // An attribute the grammar does not declare: no rows, no error.
    if (found == attributes.end())
        return false;
    const QString typed = place.Node->getValue();
    const Ref<IyPopupItems> items = GetPopup()->getPopupItems();
    for (const QString &v : found->Values) {
        if (items->getCount() >= MaxCompletionRows)
            break;
        if (v.startsWith(typed, Qt::CaseInsensitive))
            AddPopupItem(v, XMLColoring()->getStartTagAttributeValue(), TyPopupUse::usageNormal);
    }
    // A default that is already a row is only marked. With the values "yes" and "no" and the
    // default "no", the list keeps two rows.
    const QString fallback = found->Default.value_or(QString());
    if (!fallback.isEmpty() && fallback.startsWith(typed, Qt::CaseInsensitive)) {
        Ref<IyPopupItem> item;
        if (FindPopupItem(fallback, item))
            item->setUse(TyPopupUse::usageDefault);
        else
            AddPopupItem(fallback, XMLColoring()->getStartTagAttributeValue(), TyPopupUse::usageDefault);
    }
    return true;
}

// Replaces the typed token with the prefix of the selected row. Only rows that split into exactly
// two parts qualify: "a::b" gives three and is left alone.
void TxXMLCodeCompletionAttributeValue::SkipPrefix() {
    if (!_XMLAttributeValueIsXPathCompletion)
        return;
    const QStringList selected = GetPopup()->getText().split(u':');
    if (selected.size() != 2)
        return;
    QString prefix = selected.at(0);
    const int32_t line = _XMLAttributeValueXPath31TokenLine, from = _XMLAttributeValueXPath31TokenLinepos;
    const QString typed = line == _Editor->getLine1()
                              ? LineText(line).mid(from - 1, std::max(0, _Editor->getLinepos1() - from))
                              : QString();
    const Ref<IyPopupItems> items = GetPopup()->getPopupItems();
    // A typed text that is itself the prefix of some row wins over the selected row's prefix: with
    // "xs" typed and "xsl:if" selected, a row "xs:int" makes the result "xs".
    for (int32_t i = 0; i < items->getCount(); ++i) {
        const QStringList parts = items->getItems(i)->getCaptionW(0).split(u':');
        if (parts.size() == 2 && parts.at(0) == typed) {
            prefix = parts.at(0);
            break;
        }
    }
    const TxEditorBlockUpdates updates{TxEditorBlockUpdate::BlockUpdateText, TxEditorBlockUpdate::BlockUpdateUndoRedo};
    TyEditorBlockUpdateScope block(_Editor, updates);
    MoveSelectionTo(from, line, _XMLAttributeValueXPath31TokenLinepos2, _XMLAttributeValueXPath31TokenLine2);
    Text(prefix);
    block.Done();
}

// An expression may go on after the chosen token, so a value list follows an XPath row; after a
// plain value, attribute names come next.
Ref<IxXMLCodeCompletion> TxXMLCodeCompletionAttributeValue::Cascade() {
    if (_XMLAttributeValueIsXPathCompletion)
        return New<TxXMLCodeCompletionAttributeValue>(_Editor);
    return New<TxXMLCodeCompletionAttributeName>(_Editor);
}

void TxXMLCodeCompletionAttributeValue::Exec(QChar Ch) {
    const QString t = GetPopup()->getText();
    if (t.isEmpty() || !PlaceNode())
        return;
    if (_XMLAttributeValueIsXPathCompletion) {
        ReplaceTokenWithXPathRow(t, _XMLAttributeValueXPath31TokenLinepos, _XMLAttributeValueXPath31TokenLine,
                                 _XMLAttributeValueXPath31TokenLinepos2, _XMLAttributeValueXPath31TokenLine2);
        return;
    }
    const TyXMLCompletionPlace &place = *PassPlace();
    MoveSelectionTo(place.Head.X, place.Head.Y, place.Tail.X, place.Tail.Y);
    Text(t);
    // The caret steps right before Ch is written, so the key lands behind the character that
    // follows the value.
    Edit(NewEditorCMD<C::cmdMoveCaretRight>({false}));
    Text(Ch.isNull() ? QString() : QString(Ch));
}
