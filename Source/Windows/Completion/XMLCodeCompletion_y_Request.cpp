/*
 * Answers what can be completed at one caret position by parsing the text only when a question
 * needs it. Questions about kinds and places go through Axis, which asks a front made by getFront
 * for the node at a column, with or without its ancestors. Fronts, nodes, parts and places are
 * each kept under the generation they were found in, so repeating a question costs a search of a
 * short list. Follow raises the generation after an edit, which leaves the earlier answers in
 * place but no longer matched. getIsCurrent tells a caller whether the request still fits the text
 * and the caret.
 */
#include "Windows/Completion/XMLCodeCompletion_y.h"

#include "Text/MarkupSnapshot_xI.h"
#include "XML/XMLParser_xT.h"

#include <algorithm>
#include <atomic>

namespace {

using H = TxXMLNodeHitType;

// Both only rise, so the cost of a stretch of work is the difference between two readings.
std::atomic<int64_t> MadeCount{0}, FrontCount{0};

// Lines count from 1. A line outside the list gives an empty text instead of an access past its
// ends.
QString CaretLineText(const Ref<IxMarkupDocument> &Document, int32_t Line) {
    const Ref<IxTextListRD> list = Document->getTextList();
    if (Line < 1 || Line > list->getCount())
        return QString();
    return list->getItems(Line)->TextUTF16.getAsString();
}

// The newest text change on the undo tape (null for none near its end): an
// edit anywhere makes a new one; block ends and selections, which change no
// text, are passed over.
Ref<IxMarkupSnapshot> NewestTextChange(const Ref<IxMarkupDocument> &Document) {
    const Ref<IxMarkupSnapshots> snapshots = Document->getMarkupSnapshots();
    if (!snapshots)
        return nullptr;
    // A block's own entries (boundaries, its ID, the selections) are few.
    constexpr int32_t Reach = 16;
    for (int32_t k = 0; k < Reach; ++k)
        if (const Ref<IxMarkupSnapshot> s = snapshots->Peek(TxEditDirection::edUndo, k);
            s.as<IxMarkupDocumentSnapshot>())
            return s;
    // A null kept by the request equals a null found later, so in that case getIsCurrent rests on
    // the caret, the line count and the line's text.
    return nullptr;
}

} // namespace

CyXMLCompletionRequest::CyXMLCompletionRequest(const Ref<IxMarkupDocument> &Document, const Ref<IxXMLParser> &Parser,
                                               int32_t Linepos, int32_t Line)
    : _Document(Document), _Parser(Parser), _Linepos(Linepos), _Line(Line),
      _LineCount(Document->getTextList()->getCount()), _TextChange(NewestTextChange(Document)),
      _LineText(CaretLineText(Document, Line)) {
    // Made once here, so that all fronts of the request share one parser; _Parser is not null from
    // here on.
    if (!_Parser)
        _Parser = New<TxXMLParser>();
    ++MadeCount;
}

CyXMLCompletionRequest::~CyXMLCompletionRequest() = default;

int64_t CyXMLCompletionRequest::getMadeCount() { return MadeCount.load(); }

int64_t CyXMLCompletionRequest::getFrontCount() { return FrontCount.load(); }

// Raising the generation makes every lookup miss, so no list is cleared and references handed out
// earlier stay valid. The caret, line count, text change and line text must be renewed together,
// since getIsCurrent compares all of them.
void CyXMLCompletionRequest::Follow(int32_t Linepos, int32_t Line) {
    ++_Generation;
    _Linepos = Linepos;
    _Line = Line;
    _LineCount = _Document->getTextList()->getCount();
    _TextChange = NewestTextChange(_Document);
    _LineText = CaretLineText(_Document, Line);
}

bool CyXMLCompletionRequest::getIsCurrent(int32_t Linepos, int32_t Line) const {
    // The snapshots are compared by identity, not by content. The line is read last, and only when
    // the cheaper tests and the undo tape agree.
    return Linepos == _Linepos && Line == _Line && _Document->getTextList()->getCount() == _LineCount &&
           NewestTextChange(_Document).get() == _TextChange.get() && CaretLineText(_Document, _Line) == _LineText;
}

// Giving -1 for either coordinate selects the caret for both, so a column cannot be passed alone.
Ref<CyXMLUAEditorFront> CyXMLCompletionRequest::getFront(int32_t Linepos, int32_t Line) {
    if (Linepos == -1 || Line == -1) {
        Linepos = _Linepos;
        Line = _Line;
    }
    for (const TyFront &f : _Fronts)
        if (f.Generation == _Generation && f.Linepos == Linepos && f.Line == Line)
            return f.Front;
    _Fronts.push_back({_Generation, Linepos, Line,
                       New<CyXMLUAEditorFront>(_Parser, _Document->getTextList()->getTextItems(), Linepos, Line)});
    ++FrontCount;
    return _Fronts.back().Front;
}

// The line is not part of the key: it is always the caret's, and _Line changes only in Follow,
// which also raises the generation. Questions that differ only in ancestors, text or tail are kept
// apart but share one front.
CyXMLCompletionRequest::TyAxis &CyXMLCompletionRequest::Axis(int32_t Linepos, bool Ancestors, bool AcceptText,
                                                             TTailInfo Tail) {
    for (TyAxis &a : _Axes)
        if (a.Generation == _Generation && a.Linepos == Linepos && a.Ancestors == Ancestors &&
            a.AcceptText == AcceptText && a.Tail == Tail)
            return a;
    // Root stays null when no ancestors are asked for, and Current stays null if the front finds
    // no node. That empty answer is kept too, so it is not looked for twice.
    TyAxis a{_Generation, Linepos, Ancestors, AcceptText, Tail, nullptr, nullptr};
    const Ref<CyXMLUAEditorFront> front = getFront(Linepos, _Line);
    if (Ancestors)
        front->GetAxisAncestorsWithCurrent(AcceptText, THeadInfo::hiDetailed, Tail, a.Root, a.Current);
    else
        front->GetAxisCurrent(AcceptText, THeadInfo::hiDetailed, Tail, a.Current);
    _Axes.push_back(std::move(a));
    return _Axes.back();
}

const Ref<IxXMLNode> &CyXMLCompletionRequest::getCurrent() {
    return Axis(_Linepos, false, false, TTailInfo::tiNone).Current;
}

// There is at most one part for a generation and generations only rise, so looking at the last
// entry is enough.
CyXMLCompletionRequest::TyPart &CyXMLCompletionRequest::Part() {
    if (!_Parts.empty() && _Parts.back().Generation == _Generation)
        return _Parts.back();
    // Without a node at the caret the part keeps its zero value and the attribute is null, which
    // is why Admits tests the node before it trusts the part.
    TyPart p{_Generation, TxXMLPart{}, nullptr};
    if (const Ref<IxXMLNode> &current = getCurrent())
        p.Part = current->Analyse(_Linepos, _Line, p.Attribute);
    _Parts.push_back(std::move(p));
    return _Parts.back();
}

TxXMLPart CyXMLCompletionRequest::getPart() { return Part().Part; }

const Ref<IxXMLNode> &CyXMLCompletionRequest::getPartAttribute() { return Part().Attribute; }

Ref<IxXMLNode> CyXMLCompletionRequest::getCurrentWithText(TTailInfo Tail) {
    return Axis(_Linepos, false, true, Tail).Current;
}

int32_t CyXMLCompletionRequest::EntityLinepos(bool ShowAllAlternatives) const {
    // The reference just opened by "&" ends at the caret: one character to
    // the left of it, without moving the caret (a move would be an edit step
    // of its own, and at the start of the document there is no left).
    return !ShowAllAlternatives && _Linepos > 1 ? _Linepos - 1 : _Linepos;
}

// This is the cheap test, asked without the walk to the root. Place decides in the end through
// Found, which can be false although the kind was admitted: with no node at all the two name kinds
// are admitted here, but their places are not found.
bool CyXMLCompletionRequest::Admits(TxCC Kind, bool ShowAllAlternatives) {
    const auto partIn = [this](std::initializer_list<TxXMLPart> Parts) {
        // No node at all (a DTD) counts as in.
        return !getCurrent() || std::find(Parts.begin(), Parts.end(), getPart()) != Parts.end();
    };
    switch (Kind) {
    case TxCC::ccAttributeName:
        return partIn({TxXMLPart::xmlOpenWhitespace, TxXMLPart::xmlOpenCaseClose, TxXMLPart::xmlOpenAttributeName});
    case TxCC::ccAttributeValue:
        // Unlike the name kinds, a value needs a real node and attribute, so a missing node
        // refuses it.
        return getCurrent() && getPart() == TxXMLPart::xmlOpenAttributeValue && getPartAttribute();
    case TxCC::ccElementName:
        return partIn({TxXMLPart::xmlOpenTagName});
    case TxCC::ccEntity: {
        const Ref<IxXMLNode> &probe = Axis(EntityLinepos(ShowAllAlternatives), false, true, TTailInfo::tiBrief).Current;
        return probe && probe->getType_() == TxXMLType::xmlTypeREF_ENTITY;
    }
    case TxCC::ccText: {
        // The node alone tells; the walk to the root element follows only at
        // a place that takes text.
        const Ref<IxXMLNode> current = getCurrentWithText(TTailInfo::tiDetailed);
        if (!current)
            return false;
        // For an element the caret must stand exactly at the head of the close tag, and the open
        // tag must end on the same line. FindPlace cuts the typed text out of the caret's line
        // alone, so content over several lines is refused here and there alike.
        if (current->getType_() == TxXMLType::xmlTypeELEMENT)
            return current->getCaseLHead(H::hitStructureCloseTag) == _Line &&
                   current->getCaseCHead(H::hitStructureCloseTag) == _Linepos &&
                   current->getCaseLTail(H::hitStructureOpenTag) == _Line;
        if (current->getType_() == TxXMLType::xmlTypeTEXT)
            return current->getCaseLHead(H::hitText) == current->getCaseLTail(H::hitText);
        return false;
    }
    default:
        return false;
    }
}

// The order of this list is the order of preference, and several kinds can be admitted at once.
std::vector<TxCC> CyXMLCompletionRequest::Kinds(bool ShowAllAlternatives) {
    std::vector<TxCC> kinds;
    for (const TxCC kind :
         {TxCC::ccAttributeName, TxCC::ccAttributeValue, TxCC::ccElementName, TxCC::ccEntity, TxCC::ccText})
        if (Admits(kind, ShowAllAlternatives))
            kinds.push_back(kind);
    return kinds;
}

// A place that was not found is kept as well. The reference stays valid while the request lives,
// since later places are only added at the end.
const TyXMLCompletionPlace &CyXMLCompletionRequest::Place(TxCC Kind, bool ShowAllAlternatives) {
    for (const TyPlaceEntry &e : _Places)
        if (e.Generation == _Generation && e.Kind == Kind && e.ShowAllAlternatives == ShowAllAlternatives)
            return e.Place;
    TyXMLCompletionPlace place = FindPlace(Kind, ShowAllAlternatives);
    _Places.push_back({_Generation, Kind, ShowAllAlternatives, std::move(place)});
    return _Places.back().Place;
}

// Each case fills in what it learns and sets Found last. An early return can therefore leave Root,
// Element or Node set with Found false, so callers must test Found before using them.
TyXMLCompletionPlace CyXMLCompletionRequest::FindPlace(TxCC Kind, bool ShowAllAlternatives) {
    TyXMLCompletionPlace p;
    const int32_t c = _Linepos, l = _Line;
    // Columns count from 1 and the caret's own column is excluded: from column 4 with the caret at
    // 6, the characters at columns 4 and 5 are taken. A start right of the caret gives an empty
    // text.
    const auto typedFrom = [&](int32_t From) { return _LineText.mid(From - 1, std::max(0, c - From)); };
    // A name typed so far: from its head to the caret.
    const auto typedName = [c](const Ref<IxXMLNode> &Node, TxXMLNodeHitType Hit) {
        // With the name "chapter" starting at column 2 and the caret at 5, the first three letters
        // "cha" count as typed. A caret left of the head gives an empty name.
        return Node->getName().left(std::max(0, c - Node->getIDCHead(Hit)));
    };
    // The node at Linepos, from the walk to the root.
    const auto walk = [&](int32_t Linepos, bool AcceptText, TTailInfo Tail) {
        // Element name, attribute name and attribute value ask with the same arguments and so
        // share one walk. Root is set even when no node is found.
        const TyAxis &a = Axis(Linepos, true, AcceptText, Tail);
        p.Root = a.Root;
        return a.Current;
    };
    switch (Kind) {
    case TxCC::ccElementName: {
        p.Element = walk(c, false, TTailInfo::tiNone);
        Ref<IxXMLNode> attribute;
        if (!p.Element || p.Element->Analyse(c, l, attribute) != TxXMLPart::xmlOpenTagName)
            return p;
        p.Typed = typedName(p.Element, H::hitStructureOpenTag);
        // A row replaces the name typed so far, which ends at the caret (all
        // of the name when every alternative is shown).
        p.Head = TPoint{std::max(1, c - int32_t(p.Typed.size())), l};
        // In the "cha" example the range runs from column 2 to 5 and leaves the rest of the name
        // standing; with every alternative shown it runs to the end of "chapter".
        p.Tail = ShowAllAlternatives ? p.Element->getIDTail(H::hitStructureOpenTag) : TPoint{c, l};
        p.Found = true;
        return p;
    }
    case TxCC::ccAttributeName: {
        p.Element = walk(c, false, TTailInfo::tiNone);
        if (!p.Element)
            return p;
        switch (p.Element->Analyse(c, l, p.Node)) {
        case TxXMLPart::xmlOpenWhitespace:
        case TxXMLPart::xmlOpenCaseClose:
            // A null Node with Found true means that no attribute name has been started, so Typed
            // is empty. Head and Tail stay at -1 for this kind in either case.
            p.Node = nullptr;
            break;
        case TxXMLPart::xmlOpenAttributeName:
            if (!p.Node)
                return p;
            p.Typed = typedName(p.Node, H::hitStructureOpenTag);
            break;
        default:
            return p;
        }
        p.Found = true;
        return p;
    }
    case TxCC::ccAttributeValue: {
        p.Element = walk(c, false, TTailInfo::tiNone);
        if (!p.Element || p.Element->Analyse(c, l, p.Node) != TxXMLPart::xmlOpenAttributeValue || !p.Node)
            return p;
        // Typed is left empty, as this kind hands over the whole value. For an attribute node the
        // open tag hit addresses the name, as in the case above, and the close tag hit the value.
        p.Value = p.Node->getValue();
        p.Head = p.Node->getCaseIntHead(H::hitStructureCloseTag);
        p.Tail = p.Node->getCaseIntTail(H::hitStructureCloseTag);
        p.Found = true;
        return p;
    }
    case TxCC::ccEntity: {
        // The probe uses the shifted column: after "x&" the caret is at column 3 and column 2,
        // where the "&" stands, is asked. Typed below is still measured from the caret itself.
        p.Node = walk(EntityLinepos(ShowAllAlternatives), true, TTailInfo::tiBrief);
        if (!p.Node || p.Node->getType_() != TxXMLType::xmlTypeREF_ENTITY || !p.Node->getParent())
            return p;
        p.Element = p.Node->getParent();
        p.Typed = typedName(p.Node, H::hitNoStructureNoText);
        p.Head = p.Node->getCaseHead(H::hitNoStructureNoText);
        p.Tail = p.Node->getCaseTail(H::hitNoStructureNoText);
        p.Found = true;
        return p;
    }
    case TxCC::ccText: {
        const Ref<IxXMLNode> current = walk(c, true, TTailInfo::tiDetailed);
        if (current && current->getType_() == TxXMLType::xmlTypeELEMENT) {
            p.Element = current;
            // The same test as in Admits, repeated because Place can be asked without it. Element
            // is already set and remains so when the test fails.
            if (current->getCaseLHead(H::hitStructureCloseTag) != l ||
                current->getCaseCHead(H::hitStructureCloseTag) != c ||
                current->getCaseLTail(H::hitStructureOpenTag) != l)
                return p;
            p.Typed = typedFrom(current->getCaseCTail(H::hitStructureOpenTag));
            p.Head = current->getCaseTail(H::hitStructureOpenTag);
            p.Tail = current->getCaseHead(H::hitStructureCloseTag);
        } else if (current && current->getType_() == TxXMLType::xmlTypeTEXT && current->getParent()) {
            p.Node = current;
            p.Element = current->getParent();
            if (current->getCaseLHead(H::hitText) != current->getCaseLTail(H::hitText))
                return p;
            // Typed ends at the caret, but the range covers the whole text node, so characters
            // right of the caret are replaced too.
            p.Typed = typedFrom(current->getCaseCHead(H::hitText));
            p.Head = current->getCaseHead(H::hitText);
            p.Tail = current->getCaseTail(H::hitText);
        } else
            return p;
        p.Found = true;
        return p;
    }
    default:
        return p;
    }
}
