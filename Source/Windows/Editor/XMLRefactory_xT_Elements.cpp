// The refactorings of the element at the caret, or of the two elements at
// the ends of the selection. Each edit selects a range and replaces it, as
// the user would; a command is one undo step.
#include "Collections/ScopeGuard_y.h"
#include "Text/TextItems_xI.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/XMLRefactory_xT.h"
#include "XML/XMLDOM_xI.h"
#include "XML/XMLUAEditor_y.h"

namespace {

using B = TxEditorBlockUpdate;
// Names which of an element's two tags the Case and ID position getters are asked about; on an
// attribute node the same pair selects its beginning and its end.
constexpr auto cElementOpenTag = TxXMLNodeHitType::hitStructureOpenTag;
constexpr auto cElementCloseTag = TxXMLNodeHitType::hitStructureCloseTag;

// The text-changed part tells the views kept in step with the text (the
// Outline, the inspectors) once, at the end, as a typed key does.
const TxEditorBlockUpdates cElementBlock{B::BlockUpdateCanvas,         B::BlockUpdateCaret,
                                         B::BlockUpdateText,           B::BlockUpdateUndoRedo,
                                         B::BlockUpdateXMLHighlighter, B::BlockUpdateTextChanged};

// The element queries are asked at every idle turn to enable the menu; on a
// line longer than this each would parse the whole line again, so the
// element refactorings are not offered there.
constexpr int32_t cElementLineLimit = 100000;

// A line number outside 1 to the line count gives false before the item is fetched, so this is
// also the range check for the line. The limit itself still passes: 100000 units is short, 100001
// is not.
bool ShortLine(TxEditor *Editor, int32_t Line) {
    const Ref<IxTextItems> items = Editor->getTextItems();
    return Line >= 1 && Line <= items->getCount() && items->getItems(Line)->TextUTF16.Count <= cElementLineLimit;
}

// Line ends are not covered, since a line's units are read without them; code that skips
// whitespace across lines must step from line to line itself.
bool IsElementBlank(char16_t Ch) { return Ch == u' ' || Ch == u'\t'; }

// The node at (C, L), or null.
Ref<IxXMLNode> NodeAt(TxEditor *Editor, const Ref<IxXMLParser> &Parser, int32_t C, int32_t L,
                      bool AcceptTextRefCharRefEntity, THeadInfo Head, TTailInfo Tail, int32_t MinHead = -1,
                      int32_t MaxTail = -1) {
    Ref<IxXMLNode> node;
    New<CyXMLUAEditorFront>(Parser, Editor->getTextItems(), C, L)
        ->GetAxisCurrent(AcceptTextRefCharRefEntity, Head, Tail, MinHead, MaxTail, node);
    return node;
}

Ref<IxXMLNode> ElementAt(TxEditor *Editor, const Ref<IxXMLParser> &Parser, int32_t C, int32_t L, THeadInfo Head,
                         TTailInfo Tail, int32_t MinHead = -1, int32_t MaxTail = -1) {
    // Text and references are not accepted as the answer here, so a caret in character data yields
    // the element around it. SplitWorker relies on this when it asks for both at one position.
    // Nodes of other types become null, which leaves callers one test to make.
    Ref<IxXMLNode> node = NodeAt(Editor, Parser, C, L, false, Head, Tail, MinHead, MaxTail);
    return node && node->getType_() == TxXMLType::xmlTypeELEMENT ? node : nullptr;
}

// The lines at least partly shown: the bounds of the searches that must
// stay cheap in large documents.
void VisibleLines(TxEditor *Editor, int32_t &MinHead, int32_t &MaxTail) {
    // Each bound keeps -1 on its own when the editor has no such row or the row has no line.
    MinHead = MaxTail = -1;
    if (const Ref<IyLineRow> first = Editor->getFirstPartiallyVisibleLineRow())
        if (const Ref<IyLine> line = first->getLine())
            MinHead = int32_t(line->getLine());
    if (const Ref<IyLineRow> last = Editor->getLastPartiallyVisibleLineRow())
        if (const Ref<IyLine> line = last->getLine())
            MaxTail = int32_t(line->getLine());
}

// Lines are compared first, columns only on the same line. Equal positions count as before, which
// lets JoinWorker accept two elements that touch, as in </p><p>.
bool Before(int32_t C1, int32_t L1, int32_t C2, int32_t L2) { return L1 < L2 || (L1 == L2 && C1 <= C2); }

// Attribute name and value pairs of a start tag.
std::vector<std::pair<QString, QString>> AttributesOf(const Ref<IxXMLNode> &Element) {
    std::vector<std::pair<QString, QString>> out;
    if (const Ref<IxXMLAttributes> attributes = Element->getAttributes())
        for (int32_t i = 1; i <= attributes->getCount(); ++i)
            if (const Ref<IxXMLNode> a = attributes->getAttributes(i))
                out.emplace_back(a->getName(), a->getValue());
    // Sorting makes the comparison in JoinWorker independent of the order in the tag: a="1" b="2"
    // equals b="2" a="1". Namespace declarations are in the list too, which SplitWorker needs.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// --- Join -------------------------------------------------------------------

bool TxXMLRefactory::CanJoinElements() { return JoinWorker(true); }
void TxXMLRefactory::JoinElements() { JoinWorker(false); }

// Takes the element at each end of the selection and deletes from the first one's end tag through
// the second one's start tag. <p>a</p> <p>b</p> loses "</p> <p>" and becomes <p>ab</p>.
bool TxXMLRefactory::JoinWorker(bool CheckOnly) {
    if (!Guard() || !ShortLine(_Editor, _Editor->getLineMin()) || !ShortLine(_Editor, _Editor->getLineMax()))
        return false;
    int32_t minHead, maxTail;
    // The query and the command search within the same visible lines, so they reach the same
    // answer as long as the view has not moved in between.
    VisibleLines(_Editor, minHead, maxTail);
    const auto element = [&](int32_t C, int32_t L) -> Ref<IxXMLNode> {
        Ref<IxXMLNode> e = ElementAt(_Editor, _XMLParser, C, L, THeadInfo::hiDetailed, TTailInfo::tiDetailed, minHead,
                                     maxTail);
        // The deletion starts at the head of an end tag and stops at the tail of a start tag, so
        // an element for which either is not found (a column below 1) is no candidate.
        if (!e || e->getCaseCTail(cElementOpenTag) < 1 || e->getCaseCHead(cElementCloseTag) < 1)
            return nullptr;
        return e;
    };
    const Ref<IxXMLNode> first = element(_Editor->getCharOffsetMin(), _Editor->getLineMin());
    if (!first)
        return false;
    const Ref<IxXMLNode> second = element(_Editor->getCharOffsetMax(), _Editor->getLineMax());
    if (!second)
        return false;
    // endC and endL lie just after the first element's end tag, startC and startL at the beginning
    // of the second one's start tag; between them is the gap that must be blank.
    const int32_t endC = first->getCaseCTail(cElementCloseTag), endL = first->getCaseLTail(cElementCloseTag);
    const int32_t startC = second->getCaseCHead(cElementOpenTag), startL = second->getCaseLHead(cElementOpenTag);
    // The first must end before the second begins: two ends in one element
    // are no pair.
    if (endC < 1 || !Before(endC, endL, startC, startL))
        return false;
    // The second start tag is deleted with all its attributes, so they have to equal the first
    // one's, or joining would lose data.
    if (first->getName() != second->getName() || first->getType_() != second->getType_() ||
        AttributesOf(first) != AttributesOf(second))
        return false;
    // The gap is deleted as well; text or a comment standing there would vanish with it.
    if (!_MarkupDocument->getIsWhitespace(_MarkupDocument->CreateMarkupPoint(endC, endL),
                                          _MarkupDocument->CreateMarkupPoint(startC, startL)))
        return false;
    if (CheckOnly)
        return true;
    TyEditorBlockUpdateScope block(_Editor, cElementBlock);
    _Editor->Select(first->getCaseCHead(cElementCloseTag), first->getCaseLHead(cElementCloseTag),
                    second->getCaseCTail(cElementOpenTag), second->getCaseLTail(cElementOpenTag));
    _Editor->setSelectedText(QString());
    block.Done();
    return true;
}

// --- Split ------------------------------------------------------------------

bool TxXMLRefactory::CanSplitElement() { return SplitWorker(true); }
void TxXMLRefactory::SplitElement() { SplitWorker(false); }

// Inserts an end tag and a new start tag at the caret: <p>ab</p> with the caret between a and b
// becomes <p>a</p><p>b</p>. Nothing after the caret has to be moved, because the old end tag now
// closes the second element.
bool TxXMLRefactory::SplitWorker(bool CheckOnly) {
    if (!Guard() || !ShortLine(_Editor, _Editor->getLine()))
        return false;
    const int32_t c = _Editor->getCharOffset(), l = _Editor->getLine();
    // The caret must be in plain text. Tags inserted inside another tag or a comment would not
    // divide the element.
    const Ref<IxXMLNode> text = NodeAt(_Editor, _XMLParser, c, l, true, THeadInfo::hiBrief, TTailInfo::tiNone);
    if (!text || text->getType_() != TxXMLType::xmlTypeTEXT)
        return false;
    const Ref<IxXMLNode> element = ElementAt(_Editor, _XMLParser, c, l, THeadInfo::hiDetailed, TTailInfo::tiNone);
    // Without a name the inserted text would be "</><>".
    if (!element || element->getName().isEmpty())
        return false;
    if (CheckOnly)
        return true;
    // The second element keeps the namespaces the first declared, so that
    // its name and its content's prefixes stay bound.
    QString declarations;
    // Other attributes stay on the first element only; copying an id, for example, would make it
    // occur twice.
    for (const auto &[name, value] : AttributesOf(element))
        if (name == u"xmlns" || name.startsWith(u"xmlns:")) {
            // A value that holds a double quote is written in single quotes, so the quote does not
            // end the value early.
            const QChar quote = value.contains(u'"') ? u'\'' : u'"';
            declarations += u' ' + name + u'=' + quote + value + quote;
        }
    const QString name = element->getName();
    TyEditorBlockUpdateScope block(_Editor, cElementBlock);
    // An empty selection at the caret drops whatever was selected, so the tags are inserted and
    // replace nothing.
    _Editor->Select(c, l, c, l);
    // The two-argument arg fills both places in one pass, so a "%1" inside a namespace URI is left
    // as it is. Chained calls would substitute it.
    _Editor->setSelectedText(QStringLiteral("</%1><%1%2>").arg(name, declarations));
    block.Done();
    return true;
}

// --- Attributes -------------------------------------------------------------

bool TxXMLRefactory::CanDeleteAttributes() { return DeleteAttributesWorker(true); }
void TxXMLRefactory::DeleteAttributes() { DeleteAttributesWorker(false); }
bool TxXMLRefactory::CanDeleteAttribute() { return DeleteAttributeWorker(true); }
void TxXMLRefactory::DeleteAttribute() { DeleteAttributeWorker(false); }

// Deletes everything from the end of the tag name to the end of the start tag's interior,
// whitespace included: <a b="1" c="2"> becomes <a>.
bool TxXMLRefactory::DeleteAttributesWorker(bool CheckOnly) {
    if (!Guard() || !ShortLine(_Editor, _Editor->getLine()))
        return false;
    const Ref<IxXMLNode> element = ElementAt(_Editor, _XMLParser, _Editor->getCharOffset(), _Editor->getLine(),
                                             THeadInfo::hiDetailed, TTailInfo::tiNone);
    if (!element)
        return false;
    const int32_t c1 = element->getIDCTail(cElementOpenTag), l1 = element->getIDLTail(cElementOpenTag);
    const int32_t c2 = element->getCaseIntCTail(cElementOpenTag), l2 = element->getCaseIntLTail(cElementOpenTag);
    // A coordinate below 1 means that the place was not found, as in an unfinished tag; nothing
    // may be selected from it.
    if (c1 < 1 || l1 < 1 || c2 < 1 || l2 < 1)
        return false;
    if (CheckOnly)
        return true;
    TyEditorBlockUpdateScope block(_Editor, cElementBlock);
    _Editor->Select(c1, l1, c2, l2);
    _Editor->setSelectedText(QString());
    block.Done();
    return true;
}

// Finds the attribute under the caret, then widens its range over whitespace so that the tag is
// left neither with a gap nor with two names run together.
bool TxXMLRefactory::DeleteAttributeWorker(bool CheckOnly) {
    if (!Guard() || !ShortLine(_Editor, _Editor->getLine()))
        return false;
    const int32_t c = _Editor->getCharOffset(), l = _Editor->getLine();
    const Ref<IxXMLNode> element = ElementAt(_Editor, _XMLParser, c, l, THeadInfo::hiDetailed, TTailInfo::tiNone);
    if (!element || element->getIDCTail(cElementOpenTag) < 1 || element->getCaseIntCTail(cElementOpenTag) < 1)
        return false;
    Ref<IxXMLNode> attribute;
    element->Analyse(c, l, attribute);
    if (!attribute)
        return false;
    // For an attribute, the open hit gives where its name begins and the close hit where its value
    // ends.
    int32_t headC = attribute->getCaseCHead(cElementOpenTag), headL = attribute->getCaseLHead(cElementOpenTag);
    const int32_t tailC = attribute->getCaseCTail(cElementCloseTag), tailL = attribute->getCaseLTail(cElementCloseTag);
    if (headC < 1 || headL < 1 || tailC < 1 || tailL < 1)
        return false;
    if (CheckOnly)
        return true;
    const Ref<IxTextItems> items = _Editor->getTextItems();
    const auto lineLength = [&](int32_t L) { return int32_t(items->getItems(L)->TextUTF16.Count); };
    // Columns count from 1 and units from 0. The column must lie within the line, so both loops
    // below test that before they read.
    const auto unitAt = [&](int32_t C, int32_t L) { return items->getItems(L)->TextUTF16.getUnit(C - 1); };
    // The whitespace before always goes, line ends included.
    while (true) {
        // In <a b="1"> the attribute begins at column 4; column 3 is blank, so the head moves to 3
        // and stops there, because column 2 holds the tag name.
        if (headC > 1 && IsElementBlank(unitAt(headC - 1, headL))) {
            --headC;
        } else if (headC == 1 && headL > 1) {
            // From column 1 the head goes to the place just after the last character of the
            // previous line, and the search goes on there.
            --headL;
            headC = lineLength(headL) + 1;
        } else {
            break;
        }
    }
    // The whitespace after only when the tag ends there.
    int32_t endC = tailC, endL = tailL;
    const int32_t lines = int32_t(items->getCount());
    bool pastEnd = false;
    while (true) {
        // The length test comes first, because endC may stand one past the last character, where
        // there is no unit to read.
        if (endC <= lineLength(endL) && IsElementBlank(unitAt(endC, endL))) {
            ++endC;
        } else if (endC > lineLength(endL)) {
            // After the last line there is no character to look at; the flag keeps the test below
            // from reading one.
            if (endL == lines) {
                pastEnd = true;
                break;
            }
            ++endL;
            endC = 1;
        } else {
            break;
        }
    }
    // If another attribute follows, the whitespace after is kept: <a b="1" c="2"> without b
    // becomes <a c="2">, where taking both blanks would give <ac="2">. In <a b="1" > the tag ends
    // there, so both go and <a> remains.
    if (pastEnd || (unitAt(endC, endL) != u'/' && unitAt(endC, endL) != u'>')) {
        endC = tailC;
        endL = tailL;
    }
    TyEditorBlockUpdateScope block(_Editor, cElementBlock);
    _Editor->Select(headC, headL, endC, endL);
    _Editor->setSelectedText(QString());
    block.Done();
    return true;
}

// --- Surround, rename, remove ----------------------------------------------

bool TxXMLRefactory::CanSurroundWithElementTags() { return Guard(); }

// Wraps the selected text in a start and an end tag. With nothing selected it inserts an empty
// pair, such as <b></b>, at the caret.
void TxXMLRefactory::SurroundWithElementTags(const QString &NewElementName) {
    // The name is tested here and not in the query, which is asked before a name is known.
    if (!Guard() || !IsXMLRefactoryQName(NewElementName))
        return;
    TyEditorBlockUpdateScope block(_Editor, cElementBlock);
    // Both arguments are filled in one pass, so a "%1" in the selected text survives unchanged.
    _Editor->setSelectedText(
        QStringLiteral("<%1>%2</%1>")
            .arg(NewElementName, _MarkupSelection->getIsEmpty() ? QString() : _Editor->getSelectedText()));
    block.Done();
}

// The empty name is never looked at: the worker answers a query before it tests the name.
bool TxXMLRefactory::CanRenameElement() { return RenameElementWorker(true, QString()); }
void TxXMLRefactory::RenameElement(const QString &NewElementName) { RenameElementWorker(false, NewElementName); }

bool TxXMLRefactory::RenameElementWorker(bool CheckOnly, const QString &NewElementName) {
    if (!Guard() || !ShortLine(_Editor, _Editor->getLine()))
        return false;
    const Ref<IxXMLNode> element = ElementAt(_Editor, _XMLParser, _Editor->getCharOffset(), _Editor->getLine(),
                                             THeadInfo::hiDetailed, TTailInfo::tiDetailed);
    // Only the start tag's name is required. An element without an end tag can still be renamed,
    // and the end tag is then skipped below.
    if (!element || element->getIDCHead(cElementOpenTag) < 1 || element->getIDCTail(cElementOpenTag) < 1)
        return false;
    if (CheckOnly)
        return true;
    if (!IsXMLRefactoryQName(NewElementName))
        return false;
    TyEditorBlockUpdateScope block(_Editor, cElementBlock);
    // The selections made for the edits move the caret, so the editor's state is saved first and
    // handed to a guard that restores it; that guard is finished before the update block is.
    const Ref<IyObject> saved = _Editor->SaveContainer();
    auto restore = TyScopeGuard([this, saved] { _Editor->RestoreContainer(saved); });
    // The end tag first, so that the start tag's positions stay valid.
    if (element->getIDCHead(cElementCloseTag) > 0 && element->getIDCTail(cElementCloseTag) > 0) {
        // Renaming p to note in <p>x</p> changes columns 7 to 8 first. Had the start tag gone
        // first, the end tag's name would have moved three columns to 10 and the stored position
        // would be wrong.
        _Editor->Select(element->getIDCHead(cElementCloseTag), element->getIDLHead(cElementCloseTag),
                        element->getIDCTail(cElementCloseTag), element->getIDLTail(cElementCloseTag));
        _Editor->setSelectedText(NewElementName);
    }
    _Editor->Select(element->getIDCHead(cElementOpenTag), element->getIDLHead(cElementOpenTag),
                    element->getIDCTail(cElementOpenTag), element->getIDLTail(cElementOpenTag));
    _Editor->setSelectedText(NewElementName);
    restore.Done();
    block.Done();
    return true;
}

bool TxXMLRefactory::CanRemoveElementTags() { return RemoveElementTagsWorker(true); }
void TxXMLRefactory::RemoveElementTags() { RemoveElementTagsWorker(false); }

// Deletes the two tags and leaves the content in place: <b>x</b> becomes x. The search is held to
// the visible lines, as in JoinWorker.
bool TxXMLRefactory::RemoveElementTagsWorker(bool CheckOnly) {
    if (!Guard() || !ShortLine(_Editor, _Editor->getLine()))
        return false;
    int32_t minHead, maxTail;
    VisibleLines(_Editor, minHead, maxTail);
    const Ref<IxXMLNode> element = ElementAt(_Editor, _XMLParser, _Editor->getCharOffset(), _Editor->getLine(),
                                             THeadInfo::hiDetailed, TTailInfo::tiDetailed, minHead, maxTail);
    if (!element)
        return false;
    // Both ends of both tags must be known before the first edit, or one tag could be removed and
    // its partner left behind.
    for (const TxXMLNodeHitType hit : {cElementOpenTag, cElementCloseTag})
        if (element->getCaseCHead(hit) < 1 || element->getCaseLHead(hit) < 1 || element->getCaseCTail(hit) < 1 ||
            element->getCaseLTail(hit) < 1)
            return false;
    if (CheckOnly)
        return true;
    TyEditorBlockUpdateScope block(_Editor, cElementBlock);
    // The end tag goes first, for its removal leaves the start tag's stored positions valid.
    for (const TxXMLNodeHitType hit : {cElementCloseTag, cElementOpenTag}) {
        _Editor->Select(element->getCaseCHead(hit), element->getCaseLHead(hit), element->getCaseCTail(hit),
                        element->getCaseLTail(hit));
        _Editor->setSelectedText(QString());
    }
    block.Done();
    return true;
}
