// The editor's navigation: elements, reported nodes, addresses, the XPath
// of the caret and links.
#include "Windows/Editor/EditorNavigation_xT.h"

#include "Drawing/Clipboard_y.h"
#include "Text/MarkupSnapshot_xI.h"
#include "Windows/Editor/EditorHyperlinkLocation_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/XMLFront11_y.h"
#include "Windows/Editor/XMLFront12_y.h"
#include "Windows/Editor/XMLNodePositions_y.h"
#include "Windows/Editor/XMLRefactory_xT.h"
#include "XML/Filetype_y.h"
#include "XML/Location_y.h"
#include "XML/XMLFootprint_y.h"
#include "XML/XMLFront_y.h"
#include "XML/XMLParser_xT.h"
#include "XML/XMLUAEditor_y.h"
#include "json/JSONAddress_y.h"

#include <QCursor>

#include <utility>

// Turns a position in the text, or one handed in by another view, into a caret move, a selection,
// an XPath or a link. The element moves build a short-lived front over the editor's current text
// items, ask it for the head or tail of the element around a position, and touch the selection
// only once both needed ends are found. Reported locations go through a separate front whose
// positions are line first, while the element moves pass the column first, so the argument order
// changes between the two halves. Link queries go to the hyperlink detector. The one state kept
// between calls is the last answer on whether the caret's link can be followed.
TxEditorNavigation::~TxEditorNavigation() = default;

// The address must not be null. The result is true for whatever range the address holds.
bool TxEditorNavigation::SelectElementByJSONAddress(const Ref<IyJSONAddress> &JSONAddress) {
    _Editor->MoveSelectionToWithScroll(JSONAddress->getHeadLinepos(), JSONAddress->getHeadLine(),
                                       JSONAddress->getTailLinepos(), JSONAddress->getTailLine(), 0);
    return true;
}

// ---------------------------------------------------------------------------
// Element navigation over the elements the tokenizer finds in the text.

namespace {
// Takes the column before the line, and goes through the editor's command path rather than setting
// the selection directly.
void MoveCaretTo(TxEditor *Editor, int32_t C, int32_t L) {
    Editor->Exec(NewEditorCMD<TxEditorCommand::cmdMoveCaretTo>({C, L, false, false}));
}
} // namespace

bool TxEditorNavigation::GoToBeginOfCurrentElement() {
    // With a selection, the search starts from its earlier end; the move to an element's end
    // starts from the later one.
    return GoToBeginOfElement(_Editor->getLineposMin(), _Editor->getLineMin());
}

bool TxEditorNavigation::GoToEndOfCurrentElement() {
    return GoToEndOfElement(_Editor->getLineposMax(), _Editor->getLineMax());
}

namespace {
// Element navigation over the text front, with text runs and references
// giving way to the element around them.
struct TyElementFront {
    explicit TyElementFront(TxEditor *Editor) : Items(Editor->getTextItems()) {
        // An editor without an XML parser still gets element navigation, through a parser made for
        // this front alone.
        Ref<IxXMLParser> parser = Editor->getXMLParser();
        if (!parser)
            parser = New<TxXMLParser>();
        Front = New<CyXMLFront>(parser);
    }
    TyXMLFrontNodeEnd Head(int32_t C, int32_t L) { return Front->GetHeadOfCurrentElement(false, Items, C, L); }
    TyXMLFrontNodeEnd ParentHead(int32_t C, int32_t L) {
        return Front->GetHeadOfCurrentParentElement(false, Items, C, L);
    }
    TyXMLFrontNodeEnd Tail(int32_t C, int32_t L) { return Front->GetTailOfCurrentElement(false, Items, C, L); }
    // The position is where the current element begins, or where an element
    // that ends there ends.
    bool IsHead(int32_t C, int32_t L) {
        // A miss comes back as -1, -1, which equals no real position, so no separate test for it
        // is needed.
        const TyXMLFrontNodeEnd h = Head(C, L);
        return h.Char == C && h.Line == L;
    }
    bool IsTail(int32_t C, int32_t L) {
        // The test looks at the character before C, and column 1 has none on its line.
        if (C <= 1)
            return false;
        // A tail lies just after the element's last character. With <b/> in columns 4 to 7 the
        // tail is 8, so for C = 8 the probe at 7 returns 8 and matches.
        const TyXMLFrontNodeEnd t = Tail(C - 1, L);
        return t.Char == C && t.Line == L;
    }
    Ref<IxTextItems> Items;
    Ref<IyXMLFront> Front;
};

// A front query that finds no element leaves -1 in the end it returns; either half being -1 counts
// as a miss.
bool Found(const TyXMLFrontNodeEnd &End) { return End.Char != -1 && End.Line != -1; }
} // namespace

// Repeated calls climb outwards. In <a><b/></a> a caret at 8, just after <b/>, goes to 4, the head
// of b; from 4 it goes to the parent's head at 1. The head test comes first, so between two
// adjacent elements the caret goes to their parent and not to the element that ends there.
bool TxEditorNavigation::GoToBeginOfElement(int32_t CharOffset, int32_t Line) {
    TyElementFront front(_Editor);
    TyXMLFrontNodeEnd head;
    if (front.IsHead(CharOffset, Line))
        head = front.ParentHead(CharOffset, Line);
    else if (front.IsTail(CharOffset, Line))
        head = front.Head(CharOffset - 1, Line);
    else
        head = front.Head(CharOffset, Line);
    // At the head of an element with no parent this is the way out: the caret stays where it is.
    if (!Found(head))
        return false;
    MoveCaretTo(_Editor, head.Char, head.Line);
    return true;
}

bool TxEditorNavigation::GoToEndOfElement(int32_t CharOffset, int32_t Line) {
    // No step to the parent is needed here: just after an end tag the position already belongs to
    // the surrounding element, so a repeated call moves outwards by itself.
    const TyXMLFrontNodeEnd tail = TyElementFront(_Editor).Tail(CharOffset, Line);
    if (!Found(tail))
        return false;
    MoveCaretTo(_Editor, tail.Char, tail.Line);
    return true;
}

// Each repeated call widens the selection by one element. In <a><b/></a> a caret at 5 selects 4 to
// 8; the next call finds exactly that range and selects a, 1 to 12; a third finds no parent and
// returns false with the selection unchanged.
bool TxEditorNavigation::SelectCurrentElement() {
    TyElementFront front(_Editor);
    const int32_t c = _Editor->getLinepos1(), l = _Editor->getLine1();
    TyXMLFrontNodeEnd head;
    if (front.IsHead(c, l)) {
        const TyXMLFrontNodeEnd tail = front.Tail(c, l);
        // Only a selection running from head to tail counts as already selected. With position 1
        // at a head but position 2 elsewhere, the element itself is selected first, not its
        // parent.
        if (Found(tail) && _Editor->getLinepos2() == tail.Char && _Editor->getLine2() == tail.Line)
            head = front.ParentHead(c, l); // selected already: the parent
        else
            head.Char = c, head.Line = l;
    } else {
        head = front.Head(c, l);
    }
    if (!Found(head))
        return false;
    // The tail is asked for again from the chosen head, since that may now be the parent's and not
    // the one compared above.
    const TyXMLFrontNodeEnd tail = front.Tail(head.Char, head.Line);
    if (!Found(tail))
        return false;
    _Editor->ExecMoveSelectionTo(head.Char, head.Line, tail.Char, tail.Line);
    return true;
}

bool TxEditorNavigation::SelectRestOfElement(int32_t CHead, int32_t LHead) {
    TyElementFront front(_Editor);
    // The position must be exactly the start of an element; one inside the tag or its content is
    // refused instead of being moved back to the head.
    if (!front.IsHead(CHead, LHead))
        return false;
    const TyXMLFrontNodeEnd tail = front.Tail(CHead, LHead);
    if (!Found(tail))
        return false;
    _Editor->MoveSelectionToWithScroll(CHead, LHead, tail.Char, tail.Line, 0);
    return true;
}

// ---------------------------------------------------------------------------
// Selection by the locations and node positions other views report.

namespace {
// The node reported at (Line, Linepos) selected whole, caret at its head.
void SelectReportedNode(TxEditor *Editor, int32_t Line, int32_t Linepos) {
    // The call fills headExtra as well, but the selection is made from head and tail alone.
    Ref<IyXMLFrontPosition11> head, headExtra, tail;
    TxXMLType type = TxXMLType::xmlTypeINVALID;
    New<CyXMLFront12>(Editor->getTextItems())
        ->GetHeadInfoExtra(New<CyXMLFrontPosition11>(Line, Linepos), head, headExtra, tail, type);
    // Nothing there: the selection stays as it is.
    if (type == TxXMLType::xmlTypeINVALID || !head || !tail)
        return;
    Editor->SelectTop11(head->getLine(), head->getLinepos(), tail->getLine(), tail->getLinepos());
}

// Collapses to position 1 of the selection, so position 2 is the end that gives way.
void CollapseAtCaret(TxEditor *Editor) {
    Editor->Select11(Editor->getLine1(), Editor->getLinepos1(), Editor->getLine1(), Editor->getLinepos1());
}
} // namespace

// True is returned even when no node is found at the location and the selection stays; callers
// can't use the result to tell whether something was selected.
bool TxEditorNavigation::SelectByXMLMoodyLocation(const Ref<IyXMLMoodyLocation> &XMLMoodyLocation) {
    if (XMLMoodyLocation)
        SelectReportedNode(_Editor, XMLMoodyLocation->getLine(), XMLMoodyLocation->getLinepos());
    else
        CollapseAtCaret(_Editor);
    return true;
}

bool TxEditorNavigation::SelectByXMLMoodyLocationNoText(const Ref<IyXMLMoodyLocationNoText> &XMLMoodyLocationNoText) {
    if (XMLMoodyLocationNoText)
        SelectReportedNode(_Editor, XMLMoodyLocationNoText->getLine(), XMLMoodyLocationNoText->getLinepos());
    else
        CollapseAtCaret(_Editor);
    return true;
}

// The position is first converted against the current text. If the conversion leaves the location
// null, the selection collapses at the caret, as for a null location.
bool TxEditorNavigation::SelectByXMLMoodyPint(const Ref<IyXMLMoodyPint> &XMLMoodyPint) {
    Ref<IyXMLMoodyLocation> location;
    XMLMoodyPintToXMLMoodyLocation(_Editor->getTextItems(), XMLMoodyPint, location);
    return SelectByXMLMoodyLocation(location);
}

// The line states of another language mean nothing to the XML tokenizer: only
// an XML document reports node locations.
Ref<IyXMLMoodyLocation> TxEditorNavigation::getXMLMoodyLocation() {
    if (!_Editor->getIsXMLWithoutPanic())
        return nullptr;
    Ref<IyXMLFrontPosition11> head, tail;
    TxXMLType type = TxXMLType::xmlTypeINVALID;
    New<CyXMLFront12>(_Editor->getTextItems())
        ->GetHeadInfo(New<CyXMLFrontPosition11>(_Editor->getLine1(), _Editor->getLinepos1()), head, tail, type);
    // The location is the head of the node, not the caret itself, so carets that share a node head
    // report equal locations.
    return head ? New<CyXMLMoodyLocation>(head->getLine(), head->getLinepos()) : nullptr;
}

Ref<IyXMLMoodyLocationNoText> TxEditorNavigation::getXMLMoodyLocationNoText() {
    if (!_Editor->getIsXMLWithoutPanic())
        return nullptr;
    // Uses another front than the plain location does: this one looks for a head that is not a
    // text run's.
    const Ref<IyXMLFrontPosition11> head = New<CyXMLFront11>(_Editor->getTextItems())
                                               ->GetHeadOfNodeNoText(New<CyXMLFrontPosition11>(_Editor->getLine1(),
                                                                                               _Editor->getLinepos1()));
    return head ? New<CyXMLMoodyLocationNoText>(head->getLine(), head->getLinepos()) : nullptr;
}

Ref<IyXMLMoodyPint> TxEditorNavigation::getXMLMoodyPint() {
    Ref<IyXMLMoodyPint> pint;
    // The conversion is called even without a location, so it receives null when the document is
    // no XML or no node is at the caret.
    XMLMoodyLocationToXMLMoodyPint(_Editor->getTextItems(), getXMLMoodyLocation(), pint);
    return pint;
}

// ---------------------------------------------------------------------------
// Selection by address, the XPath of the caret, hyperlinks.

bool TxEditorNavigation::SelectElementByXMLAddressWithText(const Ref<IyXMLAddress> &XMLAddressWithText) {
    return SelectElementByXMLAddress(_Editor, XMLAddressWithText);
}

// The mappings stay null when the document has no file type or its file type has no XML side; the
// XPath is then built with only PrefixDefaultNamespace to go by.
bool TxEditorNavigation::CopyXPath(const QString &PrefixDefaultNamespace) {
    Ref<IyXMLPrefixMappings> mappings;
    if (const Ref<IyFiletype> filetype = _Editor->getFiletypeRecord())
        if (const Ref<IyXMLFootprint> footprint = filetype->getAsXML())
            mappings = footprint->getXMLPrefixMappings();
    Ref<IxXMLParser> parser = _Editor->getXMLParser();
    if (!parser)
        parser = New<TxXMLParser>();
    QString xpath;
    New<CyXMLUAEditorFront>(parser, _Editor->getTextItems(), _Editor->getLinepos1(), _Editor->getLine1())
        ->GetXPath(mappings, PrefixDefaultNamespace, xpath);
    // The clipboard is replaced whatever GetXPath produced, even an empty text.
    ClipboardCopyText(xpath);
    return true;
}

bool TxEditorNavigation::OpenHyperlinkAt(int32_t Line, int32_t Linepos, bool ShowInBrowser) {
    Ref<IyEditorHyperlinkLocation> source, target;
    if (!CreateEditorHyperlinkDetector()->Detect(_Editor, Line, Linepos, source, target))
        return false;
    // The handler is optional. The result tells that a link was detected at the position, not that
    // anything opened it.
    if (_Editor->OnOpenHyperlink)
        _Editor->OnOpenHyperlink(_Editor, target, ShowInBrowser);
    return true;
}

bool TxEditorNavigation::DetectHyperlinkUnderMouse(Ref<IyEditorHyperlinkLocation> &Source) {
    // Cleared before the early returns, so a caller that keeps Source from one mouse move to the
    // next never holds on to an old link after a false.
    Source = nullptr;
    if (!_Editor->getIsHyperlinksVisible() || !_Editor->getMouseIsWithinControl())
        return false;
    // The gutter test needs editor coordinates, while the cursor position is given for the screen.
    const QPoint p = _Editor->mapFromGlobal(QCursor::pos());
    // A press in the selection begins a drag and follows no link: none is shown there.
    if (_Editor->IsInGutter(p.x(), p.y()) || _Editor->getMouseIsWithinSelection())
        return false;
    const Ref<IxMarkupPoint> at = _Editor->getMousePosition();
    // True needs both a positive check and a filled Source, so a caller may use Source without
    // testing it again.
    return CreateEditorHyperlinkDetector()->DetectCheckOnly(_Editor, int32_t(at->getL()), int32_t(at->getC()),
                                                            Source) &&
           Source;
}

bool TxEditorNavigation::FollowHyperlink() {
    return OpenHyperlinkAt(_Editor->getLine1(), _Editor->getLinepos1(), false);
}

bool TxEditorNavigation::getCanFollowHyperlink() {
    // Asked at each idle turn, and a caret blink makes one twice a second;
    // the check reads the line up to the caret, megabytes on a long line.
    // So the answer is kept until the text, its undo tape, the caret or the
    // file type changes.
    TyCanFollowHyperlinkAsked asked{_Editor->getMarkupDocument()->getUniqueCurrentID(),
                                    _Editor->getMarkupDocument()->getMarkupSnapshots()->getUniqueID(),
                                    _Editor->getTextList()->getCount(),
                                    _Editor->getLine1(),
                                    _Editor->getLinepos1(),
                                    _Editor->getTextList(),
                                    _Editor->getFiletypeRecord()};
    // The first call can't match: the kept key starts with line and column -1, which no caret has.
    // Anything new that the detector's answer comes to depend on must join this key, or an
    // outdated answer is returned.
    if (asked == _CanFollowHyperlinkAsked)
        return _CanFollowHyperlink;
    Ref<IyEditorHyperlinkLocation> source;
    // The detected source is dropped, as only yes or no is kept. The line and column are read from
    // asked here, so the move into the kept key has to come after this call.
    _CanFollowHyperlink = CreateEditorHyperlinkDetector()->DetectCheckOnly(_Editor, asked.Line, asked.Linepos, source);
    _CanFollowHyperlinkAsked = std::move(asked);
    return _CanFollowHyperlink;
}

// Each call makes a new object, bound to the editor's document and selection at that moment;
// nothing is kept here.
Ref<IxXMLRefactory> TxEditorNavigation::getXMLRefactory() {
    return New<TxXMLRefactory>(_Editor, _Editor->getMarkupDocument(), _Editor->getMarkupSelection());
}
