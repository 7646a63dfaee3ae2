/*
 * Turns the tokenizer's output for single lines into lists of node ends, "+" for an opening and
 * "-" for a closing, and answers from them which nodes enclose a text cursor. One walk over a
 * line's tokens feeds all queries, which either collect the full list or keep only a stack of open
 * nodes. When the cursor's line does not settle a question, the path methods go on to the lines
 * above or below. They use the depth figures stored in each line item to tokenize only lines that
 * can add something, so those figures must be current. Paths hold the outermost node first and the
 * innermost last, and the head, tail and parent queries pick from that end. A separate search runs
 * down from the first line to find a node by its address of sibling counts.
 */
#include "XML/XMLFront_y.h"

#include "XML/XMLParser_xT.h"

#include <algorithm>

namespace {
using G = TyXMLParserGroup;
using S = TyXMLParserSymbol;

// Lines are numbered from 1, so the last line's number equals the count. The result is handed to
// the tokenizer as its end-of-file flag.
bool IsLastLine(const Ref<IxTextItems> &TextItems, int32_t Line) { return Line == TextItems->getCount(); }

// The name a "+" entry gets before a tag token names it.
QString DefaultName(int32_t Kind) {
    switch (Kind) {
    case +G::CDATA:
        return QStringLiteral("#cdata-section");
    case +G::COMMENT:
        return QStringLiteral("#comment");
    case +G::TEXT:
        return QStringLiteral("#text");
    case +G::XML:
        return QStringLiteral("xml");
    case +G::XMLModel:
        return QStringLiteral("xml-model");
    case +G::XMLStylesheet:
        return QStringLiteral("xml-stylesheet");
    // Elements, processing instructions and entity references start with an empty name, which
    // stays empty if no naming token follows on the same line.
    default:
        return QString();
    }
}

// CDATA sections are not included, so callers that refuse text still get a CDATA section as an
// enclosing node.
bool IsTextOrReference(int32_t Kind) { return Kind == +G::TEXT || Kind == +G::REF_ENTITY; }
} // namespace

// ---------------------------------------------------------------------------
// The parallel lists

TyXMLFrontEntries TyXMLFrontEntries::Make(bool WithMissings) {
    TyXMLFrontEntries e;
    e.Chars = New<CyFastIntegerList>();
    e.Lines = New<CyFastIntegerList>();
    // Missings stays null without the flag, so whoever uses the lists has to test it first.
    if (WithMissings)
        e.Missings = New<CyFastBooleanList>();
    e.NodeNames = New<CyFastStringList>();
    e.NodeTypes = New<CyFastIntegerList>();
    e.NodeValues = New<CyFastBooleanList>();
    return e;
}

// Count is the number of entries kept from the front, not an index.
void TyXMLFrontEntries::Cut(int32_t Count) {
    if (PlusMinus.size() > Count)
        PlusMinus.truncate(Count);
    Chars->Clear(Count);
    Lines->Clear(Count);
    if (Missings)
        Missings->Clear(Count);
    NodeNames->Clear(Count);
    NodeTypes->Clear(Count);
    NodeValues->Clear(Count);
}

// Copies entry K to the end but leaves PlusMinus alone. A caller that wants signs adds them
// itself, and paths need none because their entries all have the same sign. Missings becomes false
// when the source has no such list.
void TyXMLFrontEntries::Append(const TyXMLFrontEntries &From, int32_t K) {
    Chars->InsertAtEnd(From.Chars->getValues(K));
    Lines->InsertAtEnd(From.Lines->getValues(K));
    if (Missings)
        Missings->InsertAtEnd(From.Missings ? From.Missings->getValues(K) : false);
    NodeNames->InsertAtEnd(From.NodeNames->getValues(K));
    NodeTypes->InsertAtEnd(From.NodeTypes->getValues(K));
    NodeValues->InsertAtEnd(From.NodeValues->getValues(K));
}

void TyXMLFrontEntries::RemoveLast() {
    Chars->RemoveAtEnd();
    Lines->RemoveAtEnd();
    if (Missings)
        Missings->RemoveAtEnd();
    NodeNames->RemoveAtEnd();
    NodeTypes->RemoveAtEnd();
    NodeValues->RemoveAtEnd();
}

// Puts the first Count entries of From, its outermost nodes, in front of this list in the same
// order. Count must not exceed the entries in From. PlusMinus is not shifted, so this suits paths
// only.
void TyXMLFrontEntries::Prepend(const TyXMLFrontEntries &From, int32_t Count) {
    if (Count <= 0)
        return;
    // Room is made in all lists first and filled afterwards; inserting the entries one by one at
    // position 0 would reverse their order.
    Chars->InsertBeforeN(0, Count);
    Lines->InsertBeforeN(0, Count);
    if (Missings)
        Missings->InsertBeforeN(0, Count);
    NodeNames->InsertBeforeN(0, Count);
    NodeTypes->InsertBeforeN(0, Count);
    NodeValues->InsertBeforeN(0, Count);
    for (int32_t k = 0; k < Count; ++k) {
        Chars->setValues(k, From.Chars->getValues(k));
        Lines->setValues(k, From.Lines->getValues(k));
        if (Missings)
            Missings->setValues(k, From.Missings ? From.Missings->getValues(k) : false);
        NodeNames->setValues(k, From.NodeNames->getValues(k));
        NodeTypes->setValues(k, From.NodeTypes->getValues(k));
        NodeValues->setValues(k, From.NodeValues->getValues(k));
    }
}

// ---------------------------------------------------------------------------
// One line

CyXMLFront::CyXMLFront(const Ref<IxXMLParser> &XMLParser) : _XMLParser(XMLParser) {}

// Tokenizes the line once and stores its net depth change, lowest depth and highest depth, the
// last two relative to the line's head. For "</b><c>" these are 0, -1 and 0. The searches over
// several lines rely on these figures. The start stacks that the walk reads from the item are not
// set here.
void CyXMLFront::ScanUntilEOL(PxItem Item, bool EOF_, Int64 &StackG, Int64 &StackS) {
    int32_t delta = 0, deltaMin = 0, deltaMax = 0;
    _XMLParser->ScanUntilEOL(_Units.Set(Item->TextUTF16), EOF_, delta, deltaMin, deltaMax, StackG, StackS);
    Item->setDeltas(delta, deltaMin, deltaMax);
}

namespace {

// One node end of a line as the walk below meets it.
struct TyXMLFrontWalkEntry {
    bool Plus = false;
    int32_t Char = 0;
    // Taken from the token that closed the node; an opening gets false.
    bool Missing = false;
    int32_t Type = 0;
    // True only for the closing of a text whose closing token carries the extra group value; false
    // for openings.
    bool Value = false;
};

// Walks the node ends of one line in their order: Entry(TyXMLFrontWalkEntry)
// for each (false from it ends the walk) and Name(Text, Count) when a tag
// names the node end met last, which may come after it.
// A Start place other than the line's head begins the walk there, in its
// state.
struct TyXMLFrontWalkStart {
    int32_t Head0 = 0;
    Int64 StackG = 0, StackS = 0;
};

template <class OnEntry, class OnName>
void WalkXMLFrontEntries(IxXMLParser &p, const char16_t *Text, PxItem Item, bool EOF_, OnEntry &&Entry, OnName &&Name,
                         const TyXMLFrontWalkStart *Start = nullptr) {
    // These outlive a single token because the depth change may be reported at a later token than
    // the one that tells the node's kind.
    int32_t opening = 0, closing = 0, closingExtra = 0;
    bool closingMissing = false, any = false;
    // Only TxXMLParser can begin inside a line. With another parser the walk falls back to the
    // line's head and the stacks in the item, which still gives a valid, longer walk.
    auto *parser = Start ? dynamic_cast<TxXMLParser *>(&p) : nullptr;
    if (parser)
        parser->FirstAt(Text, Start->Head0, EOF_, Start->StackG, Start->StackS);
    else
        p.First(Text, EOF_, Item->getStackG(), Item->getStackS());
    for (;; p.Next()) {
        const int32_t g = p.getGroup0();
        // With the missing bit masked out, a symbol supplied by the tokenizer takes the same
        // branches as a typed one.
        const int32_t s = p.getSymbol0() & ~XMLParserMissing;
        if (g < 0 || g > +G::XMLStylesheet)
            throw CyShouldNeverHappenException();
        switch (g) {
        case +G::CDATA:
        case +G::COMMENT:
        case +G::PI:
        case +G::REF_ENTITY:
        case +G::XML:
        case +G::XMLModel:
        case +G::XMLStylesheet:
        case +G::ELEMENT_OPEN:
        case +G::TEXT:
        case +G::ELEMENT_CLOSE:
            if (s == +S::OPEN && g != +G::TEXT && g != +G::ELEMENT_CLOSE)
                opening = g;
            // Text is recognised by its body symbol, the other kinds by their open symbol.
            if (s == +S::BODY && g == +G::TEXT)
                opening = g;
            // In a start tag only the slash form, as in "<a/>", closes the node. A plain close
            // symbol there ends just the tag and leaves the element open.
            if ((s == +S::CLOSE && g != +G::ELEMENT_OPEN) || (s == +S::CLOSE_SLASH && g == +G::ELEMENT_OPEN)) {
                closing = g;
                closingExtra = p.getGroupExtra0();
                closingMissing = p.getTextIsMissing();
            }
            // A line may begin inside a tag opened further up, and then its name has no node end
            // to go to; the any flag keeps Name from being called before the first Entry. Name
            // also runs before this token's own depth changes are delivered, so it refers to an
            // end from an earlier token.
            if (any && ((s == +S::TAG && g != +G::TEXT && g != +G::ELEMENT_CLOSE && g != +G::CDATA &&
                         g != +G::COMMENT && g != +G::REF_ENTITY) ||
                        (s == +S::BODY && g == +G::REF_ENTITY)))
                Name(p.getText(), p.getCount());
            break;
        default:
            break;
        }
        // The closing goes out before the opening, so a token that ends one node and starts the
        // next yields "-" and then "+". The stack logic of the paths depends on this order.
        if (p.getDeltaDown()) {
            any = true;
            if (!Entry(TyXMLFrontWalkEntry{false, p.getOffset0(), closingMissing, closing,
                                           closing == +G::TEXT && closingExtra == +G::TEXT + XMLParserExtra}))
                return;
        }
        if (p.getDeltaUp()) {
            any = true;
            if (!Entry(TyXMLFrontWalkEntry{true, p.getOffset0(), false, opening, false}))
                return;
        }
        if (p.getIsDone())
            return;
    }
}

} // namespace

// Lists all node ends of the line, with the same index in every list meaning the same end.
// Closings get an empty name, and openings a default one that the tag token may replace.
TyXMLFrontEntries CyXMLFront::GetLPlusMinusRPlusMinus(PxItem Item, bool EOF_, int32_t CurrentLine) {
    TyXMLFrontEntries e = TyXMLFrontEntries::Make(true);
    WalkXMLFrontEntries(
        *_XMLParser, _Units.Set(Item->TextUTF16), Item, EOF_,
        [&](const TyXMLFrontWalkEntry &Each) {
            e.PlusMinus += Each.Plus ? u'+' : u'-';
            e.Chars->InsertAtEnd(Each.Char);
            e.Lines->InsertAtEnd(CurrentLine);
            e.Missings->InsertAtEnd(Each.Missing);
            e.NodeNames->InsertAtEnd(Each.Plus ? DefaultName(Each.Type) : QString());
            e.NodeTypes->InsertAtEnd(Each.Type);
            e.NodeValues->InsertAtEnd(Each.Value);
            return true;
        },
        [&](const char16_t *Text, int32_t Count) {
            // The last entry exists here, since the walk calls Name only after an Entry.
            e.NodeNames->setValues(e.getCount() - 1, QString::fromUtf16(Text, Count));
        });
    return e;
}

// Returns the index of the last entry left of the cursor, or -1 if there is none. Entries must be
// in offset order. With offsets 1, 4, 9 and the cursor at 4 the result is 1, because an end
// exactly at the cursor counts as left. If the entry at 4 is a supplied closing of an element, the
// result is 0.
int32_t CyXMLFront::CutAtCursor(const TyXMLFrontEntries &Entries, int32_t CurrentCharOffset) {
    const int32_t n = Entries.getCount();
    for (int32_t k = 0; k < n; ++k) {
        const int32_t c = Entries.Chars->getValues(k);
        if (c > CurrentCharOffset)
            return k - 1;
        // A closing the tokenizer supplied at the cursor belongs to the right
        // part: the node it closes is still being typed.
        if (c == CurrentCharOffset && Entries.Missings && Entries.Missings->getValues(k) &&
            Entries.NodeTypes->getValues(k) != +G::TEXT)
            return k - 1;
    }
    return n - 1;
}

TyXMLFrontEntries CyXMLFront::GetLPlusMinusAtCursor_FASTER_(PxItem Item, bool EOF_, int32_t CurrentCharOffset,
                                                            int32_t CurrentLine) {
    TyXMLFrontEntries e = GetLPlusMinusRPlusMinus(Item, EOF_, CurrentLine);
    // An offset one past the text stands for the whole line, so nothing is cut then, not even
    // closings the tokenizer supplied.
    if (CurrentCharOffset != Item->TextUTF16.Count + 1)
        e.Cut(CutAtCursor(e, CurrentCharOffset) + 1);
    // The flags serve only the cut, and without them the result has the same shape as Make(false).
    e.Missings = nullptr;
    return e;
}

void CyXMLFront::GetLPlusMinusRPlusMinusAtCursor_SLOWER_BUT_NOT_OBSOLETE_(PxItem Item, bool EOF_,
                                                                          int32_t CurrentCharOffset,
                                                                          int32_t CurrentLine, TyXMLFrontEntries &L,
                                                                          TyXMLFrontEntries &R) {
    const TyXMLFrontEntries e = GetLPlusMinusRPlusMinus(Item, EOF_, CurrentLine);
    const int32_t a = CutAtCursor(e, CurrentCharOffset);
    L = TyXMLFrontEntries::Make(true);
    R = TyXMLFrontEntries::Make(true);
    for (int32_t k = 0; k < e.getCount(); ++k) {
        // With a at -1 every entry goes to the right part, and with a at the last index R stays
        // empty.
        TyXMLFrontEntries &to = k <= a ? L : R;
        to.PlusMinus += e.PlusMinus[k];
        to.Append(e, k);
    }
}

// Counts from the cursor back to the line's head, closings as +1 and openings as -1. LCountMin is
// minus the number of nodes opened on this line and still open at the cursor, and LOK tells that
// there is at least one. "+-++" gives -1, -2, -1, -2, so LCountMin is -2 and two nodes are open.
void CyXMLFront::CountLeft(const QString &PlusMinus, int32_t &LCount, int32_t &LCountMin, bool &LOK) {
    LCount = 0;
    LCountMin = 0;
    LOK = false;
    for (qsizetype k = PlusMinus.size() - 1; k >= 0; --k) {
        LCount += PlusMinus[k] == u'+' ? -1 : 1;
        LCountMin = std::min(LCountMin, LCount);
        if (LCount == -1)
            LOK = true;
    }
}

void CyXMLFront::GetLCountAtCursor_FASTER_(PxItem Item, bool EOF_, int32_t CurrentCharOffset, int32_t CurrentLine,
                                           int32_t &LCount, int32_t &LCountMin, bool &LOK, TyXMLFrontEntries &L) {
    L = GetLPlusMinusAtCursor_FASTER_(Item, EOF_, CurrentCharOffset, CurrentLine);
    CountLeft(L.PlusMinus, LCount, LCountMin, LOK);
}

void CyXMLFront::GetLCountRCountAtCursor_SLOWER_BUT_NOT_OBSOLETE_(PxItem Item, bool EOF_, int32_t CurrentCharOffset,
                                                                  int32_t CurrentLine, int32_t &LCount,
                                                                  int32_t &LCountMin, bool &LOK, TyXMLFrontEntries &L,
                                                                  int32_t &RCount, int32_t &RCountMin, bool &ROK,
                                                                  TyXMLFrontEntries &R) {
    GetLPlusMinusRPlusMinusAtCursor_SLOWER_BUT_NOT_OBSOLETE_(Item, EOF_, CurrentCharOffset, CurrentLine, L, R);
    CountLeft(L.PlusMinus, LCount, LCountMin, LOK);
    // The right part is counted the other way, from the cursor to the line's end with openings as
    // +1. ROK then means that a node open at the cursor is closed on this line.
    RCount = 0;
    RCountMin = 0;
    ROK = false;
    for (const QChar c : std::as_const(R.PlusMinus)) {
        RCount += c == u'-' ? -1 : 1;
        RCountMin = std::min(RCountMin, RCount);
        if (RCount == -1)
            ROK = true;
    }
}

// ---------------------------------------------------------------------------
// Paths

TyXMLFrontEntries CyXMLFront::GetPathL2R_FASTER_(const TyXMLFrontEntries &L) {
    TyXMLFrontEntries path = TyXMLFrontEntries::Make(false);
    for (int32_t k = 0; k < L.getCount(); ++k) {
        if (L.PlusMinus[k] == u'+')
            path.Append(L, k);
        else if (path.getCount() > 0)
            path.RemoveLast();
    }
    return path;
}

// The mirror image: read from the right, closings push and an opening pops the closing that
// belongs to it. For "+--" the last closing remains, which is the outer one, so again the
// innermost node ends up last.
TyXMLFrontEntries CyXMLFront::GetPathR2L(const TyXMLFrontEntries &R) {
    TyXMLFrontEntries path = TyXMLFrontEntries::Make(true);
    for (int32_t k = R.getCount() - 1; k >= 0; --k) {
        if (R.PlusMinus[k] == u'-')
            path.Append(R, k);
        else if (path.getCount() > 0)
            path.RemoveLast();
    }
    return path;
}

namespace {
// Whether a walk that wants MinPathCount enclosing nodes has them; an
// innermost text or reference that the caller does not accept does not count.
bool HasEnough(const TyXMLFrontEntries &Path, int32_t MinPathCount, bool AcceptTextRefCharRefEntity) {
    // A count of -1 asks for the full path, so the walk must run to its line limit.
    if (MinPathCount == -1)
        return false;
    int32_t wanted = MinPathCount;
    const int32_t n = Path.getCount();
    // The innermost text will be dropped at the end, so one more node is needed. With MinPathCount
    // 1, a path of just a text is not enough, while an element followed by a text is.
    if (!AcceptTextRefCharRefEntity && n > 0 && IsTextOrReference(Path.NodeTypes->getValues(n - 1)))
        ++wanted;
    return n >= wanted;
}

void DropInnermostText(TyXMLFrontEntries &Path, bool AcceptTextRefCharRefEntity) {
    const int32_t n = Path.getCount();
    if (!AcceptTextRefCharRefEntity && n > 0 && IsTextOrReference(Path.NodeTypes->getValues(n - 1)))
        Path.RemoveLast();
}
} // namespace

TyXMLFrontEntries CyXMLFront::GetPathL2RAtCursor(PxItem Item, bool EOF_, int32_t CurrentCharOffset, int32_t CurrentLine,
                                                 int32_t &Open, bool FromStart) {
    // The start place is used only with FromStart, and it belongs to the line in _StartLine, so
    // the caller has to compare the line first.
    const TyXMLFrontWalkStart start{_StartHead0, _StartStackG, _StartStackS};
    // As GetPathL2R_FASTER_ of GetLPlusMinusAtCursor_FASTER_, in one pass that
    // keeps only the path: the walk stops at the first node end past the
    // cursor, and a line of megabytes costs no list of all its node ends.
    TyXMLFrontEntries path = TyXMLFrontEntries::Make(false);
    const bool whole = CurrentCharOffset == Item->TextUTF16.Count + 1;
    // Tells whether the node end met last is also the last entry of the path. Without it, a name
    // arriving after a closing would overwrite the name of the enclosing node.
    bool lastIsPath = false;
    int32_t sum = 0, top = 0;
    WalkXMLFrontEntries(
        *_XMLParser, _Units.Set(Item->TextUTF16), Item, EOF_,
        [&](const TyXMLFrontWalkEntry &Each) {
            // The cut of CutAtCursor.
            if (!whole && (Each.Char > CurrentCharOffset ||
                           (Each.Char == CurrentCharOffset && Each.Missing && Each.Type != +G::TEXT)))
                return false;
            // For "-+" the sum goes 1, 0 and top stays 1, so Open becomes -1: the line closed one
            // node from above before it opened its own. Open is 0 or less.
            sum += Each.Plus ? -1 : 1;
            top = std::max(top, sum);
            lastIsPath = Each.Plus;
            if (Each.Plus) {
                path.Chars->InsertAtEnd(Each.Char);
                path.Lines->InsertAtEnd(CurrentLine);
                path.NodeNames->InsertAtEnd(DefaultName(Each.Type));
                path.NodeTypes->InsertAtEnd(Each.Type);
                path.NodeValues->InsertAtEnd(Each.Value);
            } else if (path.getCount() > 0) {
                path.RemoveLast();
            }
            // The walk goes on until a node end lies past the cursor, so a tag still gets its name
            // when the cursor stands between its opening and its name.
            return true;
        },
        [&](const char16_t *Text, int32_t Count) {
            if (lastIsPath)
                path.NodeNames->setValues(path.getCount() - 1, QString::fromUtf16(Text, Count));
        },
        FromStart ? &start : nullptr);
    // CountLeft's LCountMin - LCount: the highest count of closings over
    // openings along the way.
    Open = -top;
    return path;
}

TyXMLFrontEntries CyXMLFront::GetPathHeadToCursor_FASTER_(int32_t MinHead, bool AcceptTextRefCharRefEntity,
                                                          const Ref<IxTextItems> &TextItems, int32_t CurrentCharOffset,
                                                          int32_t CurrentLine, int32_t MinPathCount) {
    // -1 means no limit, so the search may go up to the first line.
    if (MinHead == -1)
        MinHead = 1;
    int32_t m = 0;
    // The nodes a walk from the start place finds open are the innermost
    // of those a walk from the line's head finds: enough of them answer.
    if (_StartLine == CurrentLine) {
        TyXMLFrontEntries inner = GetPathL2RAtCursor(TextItems->getItems(CurrentLine),
                                                     IsLastLine(TextItems, CurrentLine), CurrentCharOffset, CurrentLine,
                                                     m, true);
        if (HasEnough(inner, MinPathCount, AcceptTextRefCharRefEntity)) {
            // Only the innermost entry can be removed here, after the count has already allowed
            // for it.
            DropInnermostText(inner, AcceptTextRefCharRefEntity);
            return inner;
        }
        m = 0;
    }
    // From here on m is the lowest depth reached on the way to the cursor, relative to the head of
    // the topmost line handled so far. Nodes opened above that line are still open only if they
    // lie at or below that depth.
    TyXMLFrontEntries result = GetPathL2RAtCursor(TextItems->getItems(CurrentLine), IsLastLine(TextItems, CurrentLine),
                                                  CurrentCharOffset, CurrentLine, m);
    for (int32_t j = CurrentLine - 1; j >= MinHead; --j) {
        if (HasEnough(result, MinPathCount, AcceptTextRefCharRefEntity))
            break;
        // Lines that open nothing still open here change the path in no way:
        // the list passes them by its run summaries, not one by one.
        Int64 depth = m;
        j = int32_t(TextItems->FindOpeningLineAbove(j, MinHead, depth));
        m = int32_t(depth);
        // No line down to MinHead adds to the path, so it is complete within the limit.
        if (j < MinHead)
            break;
        const PxItem item = TextItems->getItems(j);
        // Moves the reference point from the end of line j to its head.
        m += item->getDelta();
        // k is how many nodes opened on line j are still open at the cursor. Take "<a><b>" above a
        // line where "</b>" stands before the cursor: m is -1, plus the delta 2 gives 1, minus the
        // lowest depth 0 leaves 1, so only a is taken. If k is 0 or less, m stays as it is, since
        // line j does not go below it.
        const int32_t k = m - item->getDeltaMin();
        if (k > 0) {
            const TyXMLFrontEntries path = GetPathL2R_FASTER_(
                GetLPlusMinusRPlusMinus(item, IsLastLine(TextItems, j), j));
            // The first k entries are the outermost ones; those after them were closed further
            // down.
            result.Prepend(path, std::min(k, path.getCount()));
            m = item->getDeltaMin();
        }
    }
    DropInnermostText(result, AcceptTextRefCharRefEntity);
    return result;
}

TyXMLFrontEntries CyXMLFront::GetPathCursorToTail(int32_t MaxTail, bool AcceptTextRefCharRefEntity,
                                                  const Ref<IxTextItems> &TextItems, int32_t CurrentCharOffset,
                                                  int32_t CurrentLine, int32_t MinPathCount) {
    // Here -1 means that the search may go down to the last line.
    if (MaxTail == -1)
        MaxTail = int32_t(TextItems->getCount());
    int32_t lCount, lCountMin, rCount, rCountMin;
    bool lOK, rOK;
    TyXMLFrontEntries left, right;
    GetLCountRCountAtCursor_SLOWER_BUT_NOT_OBSOLETE_(TextItems->getItems(CurrentLine),
                                                     IsLastLine(TextItems, CurrentLine), CurrentCharOffset, CurrentLine,
                                                     lCount, lCountMin, lOK, left, rCount, rCountMin, rOK, right);
    TyXMLFrontEntries result = GetPathR2L(right);
    // The lowest depth right of the cursor, relative to the line's end, so that the next line can
    // be compared with it at its head.
    int32_t r = rCountMin - rCount;
    for (int32_t i = CurrentLine + 1; i <= MaxTail; ++i) {
        if (HasEnough(result, MinPathCount, AcceptTextRefCharRefEntity))
            break;
        const PxItem item = TextItems->getItems(i);
        // k is how many nodes line i closes that were open at the cursor. With "<x>" right of the
        // cursor r is -1; if "</x></a>" follows, its lowest depth is -2, so k is 1 and only the
        // closing of a is taken, as x was opened after the cursor.
        const int32_t k = r - item->getDeltaMin();
        if (k > 0) {
            r = item->getDeltaMin();
            const TyXMLFrontEntries path = GetPathR2L(GetLPlusMinusRPlusMinus(item, IsLastLine(TextItems, i), i));
            result.Prepend(path, std::min(k, path.getCount()));
        }
        // Shifts r from the head of line i to its end, ready for the next line. This is needed
        // even when the line added nothing.
        r -= item->getDelta();
    }
    DropInnermostText(result, AcceptTextRefCharRefEntity);
    return result;
}

// ---------------------------------------------------------------------------
// Heads and tails

TyXMLFrontNodeEnd CyXMLFront::EntryFromEnd(const TyXMLFrontEntries &Path, int32_t FromEnd) {
    TyXMLFrontNodeEnd end;
    const int32_t k = Path.getCount() - 1 - FromEnd;
    if (k < 0)
        return end;
    end.Char = Path.Chars->getValues(k);
    end.Line = Path.Lines->getValues(k);
    end.NodeName = Path.NodeNames->getValues(k);
    end.NodeType = Path.NodeTypes->getValues(k);
    end.NodeValue = Path.NodeValues->getValues(k);
    return end;
}

TyXMLFrontNodeEnd CyXMLFront::GetHeadOfCurrentElement(int32_t MinHead, bool AcceptTextRefCharRefEntity,
                                                      const Ref<IxTextItems> &TextItems, int32_t CurrentCharOffset,
                                                      int32_t CurrentLine) {
    // One node is enough for the innermost head, so the search stops at the first line that
    // provides it.
    return EntryFromEnd(
        GetPathHeadToCursor_FASTER_(MinHead, AcceptTextRefCharRefEntity, TextItems, CurrentCharOffset, CurrentLine, 1),
        0);
}

TyXMLFrontNodeEnd CyXMLFront::GetHeadOfCurrentElement(bool AcceptTextRefCharRefEntity,
                                                      const Ref<IxTextItems> &TextItems, int32_t CurrentCharOffset,
                                                      int32_t CurrentLine) {
    return GetHeadOfCurrentElement(-1, AcceptTextRefCharRefEntity, TextItems, CurrentCharOffset, CurrentLine);
}

TyXMLFrontNodeEnd CyXMLFront::GetTailOfCurrentElement(int32_t MaxTail, bool AcceptTextRefCharRefEntity,
                                                      const Ref<IxTextItems> &TextItems, int32_t CurrentCharOffset,
                                                      int32_t CurrentLine) {
    return EntryFromEnd(
        GetPathCursorToTail(MaxTail, AcceptTextRefCharRefEntity, TextItems, CurrentCharOffset, CurrentLine, 1), 0);
}

TyXMLFrontNodeEnd CyXMLFront::GetTailOfCurrentElement(bool AcceptTextRefCharRefEntity,
                                                      const Ref<IxTextItems> &TextItems, int32_t CurrentCharOffset,
                                                      int32_t CurrentLine) {
    return GetTailOfCurrentElement(-1, AcceptTextRefCharRefEntity, TextItems, CurrentCharOffset, CurrentLine);
}

TyXMLFrontNodeEnd CyXMLFront::GetHeadOfCurrentParentElement(int32_t MinHead, bool AcceptTextRefCharRefEntity,
                                                            const Ref<IxTextItems> &TextItems,
                                                            int32_t CurrentCharOffset, int32_t CurrentLine) {
    // The parent needs two nodes and is the one before the last. A refused text has been dropped
    // by then, so it does not count as the current node.
    return EntryFromEnd(
        GetPathHeadToCursor_FASTER_(MinHead, AcceptTextRefCharRefEntity, TextItems, CurrentCharOffset, CurrentLine, 2),
        1);
}

TyXMLFrontNodeEnd CyXMLFront::GetHeadOfCurrentParentElement(bool AcceptTextRefCharRefEntity,
                                                            const Ref<IxTextItems> &TextItems,
                                                            int32_t CurrentCharOffset, int32_t CurrentLine) {
    return GetHeadOfCurrentParentElement(-1, AcceptTextRefCharRefEntity, TextItems, CurrentCharOffset, CurrentLine);
}

TyXMLFrontNodeEnd CyXMLFront::GetTailOfCurrentParentElement(int32_t MaxTail, bool AcceptTextRefCharRefEntity,
                                                            const Ref<IxTextItems> &TextItems,
                                                            int32_t CurrentCharOffset, int32_t CurrentLine) {
    return EntryFromEnd(
        GetPathCursorToTail(MaxTail, AcceptTextRefCharRefEntity, TextItems, CurrentCharOffset, CurrentLine, 2), 1);
}

TyXMLFrontNodeEnd CyXMLFront::GetTailOfCurrentParentElement(bool AcceptTextRefCharRefEntity,
                                                            const Ref<IxTextItems> &TextItems,
                                                            int32_t CurrentCharOffset, int32_t CurrentLine) {
    return GetTailOfCurrentParentElement(-1, AcceptTextRefCharRefEntity, TextItems, CurrentCharOffset, CurrentLine);
}

// Looks for an end with the given sign at the cursor's offset. Several ends can share one offset,
// such as a closing followed by an opening, so all of them are tried until a smaller offset shows
// up. Node types play no part, so ends of texts and references match too.
bool CyXMLFront::IsEndAtCursor(QChar Sign, const Ref<IxTextItems> &TextItems, int32_t CurrentCharOffset,
                               int32_t CurrentLine) {
    const TyXMLFrontEntries left = GetLPlusMinusAtCursor_FASTER_(
        TextItems->getItems(CurrentLine), IsLastLine(TextItems, CurrentLine), CurrentCharOffset, CurrentLine);
    for (int32_t k = left.getCount() - 1; k >= 0; --k) {
        if (left.Chars->getValues(k) < CurrentCharOffset)
            return false;
        if (left.PlusMinus[k] == Sign)
            return true;
    }
    return false;
}

bool CyXMLFront::IsHeadOfCurrentElement(bool, const Ref<IxTextItems> &TextItems, int32_t CurrentCharOffset,
                                        int32_t CurrentLine) {
    return IsEndAtCursor(u'+', TextItems, CurrentCharOffset, CurrentLine);
}

bool CyXMLFront::IsTailOfCurrentElement(bool, const Ref<IxTextItems> &TextItems, int32_t CurrentCharOffset,
                                        int32_t CurrentLine) {
    return IsEndAtCursor(u'-', TextItems, CurrentCharOffset, CurrentLine);
}

// ---------------------------------------------------------------------------
// Node by address

bool CyXMLFront::GetHeadOfElementByXMLAddressWithText(const Ref<IxTextItems> &TextItems,
                                                      const Ref<IyXMLAddress> &XMLAddressWithText,
                                                      TyXMLFrontNodeEnd &Head) {
    Head = TyXMLFrontNodeEnd();
    // An address without sibling text counts differently; it cannot be found
    // here, and the callers treat that as "not found".
    if (XMLAddressWithText->getIgnoreSiblingText())
        return false;
    const Ref<IyFastIntegerList> address = XMLAddressWithText->getAddress();
    const int32_t n = address->getCount();
    std::vector<int32_t> a(size_t(n), 0);
    for (int32_t i = 0; i < n; ++i)
        a[size_t(i)] = address->getValues(i);
    // Gives the outermost level whose count is not used up yet, or n when all are, which means the
    // node has been reached.
    const auto firstNonZero = [&] {
        int32_t i = 0;
        while (i < n && a[size_t(i)] == 0)
            ++i;
        return i;
    };
    int32_t level = firstNonZero();
    // An empty address or one made of zeros only is refused before a line is read.
    if (level == n)
        return false;
    const bool isTextNode = XMLAddressWithText->getIsTextNode();
    int32_t depth = 0;
    bool inRun = false;
    const int32_t count = int32_t(TextItems->getCount());
    for (int32_t i = 1; i <= count; ++i) {
        const PxItem item = TextItems->getItems(i);
        // A node on the wanted level takes the depth from level to level + 1. A line that stays
        // deeper than level, or does not reach level + 1, has no such node and only its net change
        // is added. At depth 0 with level 1, a line whose highest depth is 1 is passed over.
        if (level < depth + item->getDeltaMin() || depth + item->getDeltaMax() < level + 1) {
            depth += item->getDelta();
            continue;
        }
        const TyXMLFrontEntries e = GetLPlusMinusRPlusMinus(item, i == count, i);
        for (int32_t k = 0; k < e.getCount(); ++k) {
            bool counts = false;
            const bool plus = e.PlusMinus[k] == u'+';
            const int32_t kind = e.NodeTypes->getValues(k);
            if (plus) {
                // Head follows every opening, so after a false result it may hold some unrelated
                // node. Callers have to go by the return value.
                Head.Char = e.Chars->getValues(k);
                Head.Line = e.Lines->getValues(k);
                Head.NodeName = e.NodeNames->getValues(k);
                Head.NodeType = kind;
                Head.NodeValue = e.NodeValues->getValues(k);
                if (kind == +G::CDATA || kind == +G::REF_ENTITY) {
                    // Adjacent text, CDATA sections and references form one run that counts once,
                    // and only if the address is that of a text node.
                    counts = !inRun && isTextNode;
                    inRun = true;
                } else if (kind == +G::XML) {
                    inRun = false;
                } else if (kind != +G::TEXT) {
                    counts = true;
                    inRun = false;
                }
            } else {
                // Text is counted at its closing, while Head still holds the place of its opening.
                if (kind == +G::TEXT) {
                    counts = !inRun && isTextNode;
                    inRun = true;
                } else if (kind != +G::CDATA && kind != +G::REF_ENTITY) {
                    inRun = false;
                }
                // The depth drops before the count, so a text is counted on the level of its
                // siblings. For the same reason an opening raises the depth only after it has been
                // counted.
                --depth;
            }
            // Keeps the index inside the address, as unmatched closings can push the depth below
            // 0. Nodes deeper than the wanted level belong to siblings passed on the way.
            if (counts && depth >= 0 && depth <= level) {
                // For the address 1, 2 and "<r><x/><y/></r>", r leaves 0, 2 and moves the level to
                // 1, x leaves 0, 1, and y brings all counts to zero, so Head is y.
                --a[size_t(depth)];
                level = firstNonZero();
                if (level == n)
                    return true;
                // A node was counted on a level already used up, so the walk has gone past the
                // place the address names.
                if (std::any_of(a.begin(), a.end(), [](int32_t v) { return v < 0; }))
                    return false;
                if (!plus) {
                    // A text that was not the target gives its count back, so it matches only when
                    // a single count is left. With a text address of 1, 2 in "<r>t<x/>u</r>", t
                    // takes the 2 to 1 and returns it, x takes it to 1 for good, and u makes it 0.
                    ++a[size_t(depth)];
                    level = firstNonZero();
                }
            }
            if (plus)
                ++depth;
        }
    }
    return false;
}

bool CyXMLFront::GetHeadOfElementByXMLAddressWithText(const Ref<IxTextItems> &TextItems,
                                                      const Ref<IyXMLAddress> &XMLAddressWithText, int32_t &Char,
                                                      int32_t &Line) {
    TyXMLFrontNodeEnd head;
    const bool found = GetHeadOfElementByXMLAddressWithText(TextItems, XMLAddressWithText, head);
    // Both are set even when nothing was found, so they mean something only if the result is true.
    Char = head.Char;
    Line = head.Line;
    return found;
}
