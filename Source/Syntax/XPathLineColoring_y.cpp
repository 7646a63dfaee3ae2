#include "Syntax/XPathLineColoring_y.h"

#include "Coloring/EditorColoring_y.h"
#include "Coloring/XPathColoring_y.h"
#include "Syntax/XPath31Painter_y.h"
#include "Syntax/XPath31TextPainter_y.h"
#include "XPath31/XPath31Parser_y.h"

#include <algorithm>
#include <cstring>

namespace {

// What a long literal or comment keeps of a run of plain units at each end
// when its middle is dropped for the parser.
constexpr int32_t cKept = 8;

// Eight units in a vector register (GCC's and Clang's vector types, which
// any target has).
using TyUnits8 = uint16_t __attribute__((vector_size(16)));

// Unit in every lane: the tests below compare vectors with vectors, which
// both compilers take (a vector against a scalar in a generic lambda stops
// Clang 14).
constexpr TyUnits8 Lanes(uint16_t Unit) { return TyUnits8{Unit, Unit, Unit, Unit, Unit, Unit, Unit, Unit}; }

// The stops of a string literal: its quote and the surrogates.
struct TyStringStops {
    char16_t Quote;
    bool operator()(char16_t C) const { return C == Quote || (C & 0xF800) == 0xD800; }
    auto operator()(TyUnits8 C) const { return (C == Lanes(Quote)) | ((C & Lanes(0xF800)) == Lanes(0xD800)); }
};

// The stops of a comment: what opens, may close or nests one, and the
// surrogates.
struct TyCommentStops {
    bool operator()(char16_t C) const { return C == u'(' || C == u':' || C == u')' || (C & 0xF800) == 0xD800; }
    auto operator()(TyUnits8 C) const {
        return (C == Lanes(u'(')) | (C == Lanes(u':')) | (C == Lanes(u')')) | ((C & Lanes(0xF800)) == Lanes(0xD800));
    }
};

// The first unit from I on, before Count, for which Is holds; Count when
// none does. Is takes a unit or eight of them at once, so the inside of a
// literal or comment of megabytes is read at memory speed.
template <typename TyIs> int32_t Seek(const char16_t *Text, int32_t I, int32_t Count, TyIs Is) {
    while (Count - I >= 8) {
        TyUnits8 units;
        std::memcpy(&units, Text + I, sizeof units);
        const auto hits = Is(units);
        uint64_t halves[2];
        static_assert(sizeof hits == sizeof halves);
        std::memcpy(halves, &hits, sizeof halves);
        if ((halves[0] | halves[1]) != 0)
            break;
        I += 8;
    }
    while (I < Count && !Is(Text[I]))
        ++I;
    return I;
}

bool IsStringState(Int64 State) { return State == XPathLineStateQuot || State == XPathLineStateApos; }

// The lexical rules of XPath 3.1 that reach over a line break or hide a
// "|": string literals (a doubled quote stands for itself) and nested
// comments; a braced URI literal "Q{…}" is skipped so that a quote inside it
// opens nothing. Brackets outside them are counted, so that a union
// operator of the outermost expression can be told from one inside.
class TyXPathLexer {
public:
    // Drops, when given, receives the middles of the long runs of plain units
    // inside literals and comments, which the parser need not see: units
    // that end no token, open none and close none (see TySqueezed).
    TyXPathLexer(const char16_t *Text, int32_t Count, int32_t From, Int64 State,
                 std::vector<std::pair<int32_t, int32_t>> *Drops = nullptr)
        : State(State), Head(From), LeadTail(State == XPathLineStateOutside ? From : -1), _Text(Text), _Count(Count),
          _I(From), _Drops(Drops) {}

    // On to the next lone "|" outside literals and comments: true with At
    // on it, false at the line's end.
    bool NextBar();

    int32_t At = 0;
    // Brackets open at At.
    int32_t Depth = 0;
    Int64 State;
    // Where the literal or comment open now began.
    int32_t Head = 0;
    // Where the literal or comment open at the start closed; -1 while open.
    int32_t LeadTail;
    // Where the first string constructor "``[" outside literals and comments
    // begins, -1 before one: this lexer does not know its rules, so from
    // there on a literal to it may be none to the parser.
    int32_t Constructor = -1;

private:
    char16_t Unit(int32_t I) const { return I < _Count ? _Text[I] : char16_t(0); }
    // Units [Head, Tail) inside a literal or comment are plain: a literal's
    // other units are its quote (a doubled one stands for itself), a
    // comment's its brackets and colons (nested comments); the halves of a
    // pair are never parted.
    void Plain(int32_t Head, int32_t Tail) {
        if (_Drops && Tail - Head > 4 * cKept)
            _Drops->emplace_back(Head + cKept, Tail - cKept);
    }

    const char16_t *_Text;
    int32_t _Count;
    int32_t _I;
    std::vector<std::pair<int32_t, int32_t>> *_Drops;
};

bool TyXPathLexer::NextBar() {
    while (_I < _Count) {
        if (State == XPathLineStateOutside) {
            const char16_t c = _Text[_I];
            if (c == u'"' || c == u'\'') {
                State = c == u'"' ? XPathLineStateQuot : XPathLineStateApos;
                Head = _I++;
            } else if (c == u'(' && Unit(_I + 1) == u':') {
                State = XPathLineStateApos + 1;
                Head = _I;
                _I += 2;
            } else if (c == u'`' && Unit(_I + 1) == u'`' && Unit(_I + 2) == u'[') {
                if (Constructor < 0)
                    Constructor = _I;
                _I += 3;
            } else if (c == u'Q' && Unit(_I + 1) == u'{') {
                _I += 2;
                while (_I < _Count && _Text[_I] != u'}')
                    ++_I;
                _I += _I < _Count;
            } else if (c == u'|') {
                if (Unit(_I + 1) == u'|') {
                    _I += 2;
                } else {
                    At = _I++;
                    return true;
                }
            } else {
                if (c == u'(' || c == u'[' || c == u'{')
                    ++Depth;
                else if ((c == u')' || c == u']' || c == u'}') && Depth > 0)
                    --Depth;
                ++_I;
            }
            continue;
        }
        if (IsStringState(State)) {
            const char16_t quote = State == XPathLineStateQuot ? u'"' : u'\'';
            const int32_t plain = _I;
            _I = Seek(_Text, _I, _Count, TyStringStops{quote});
            Plain(plain, _I);
            if (_I >= _Count)
                break;
            if (_Text[_I] == quote && Unit(_I + 1) == quote) {
                _I += 2;
            } else if (_Text[_I++] == quote) {
                State = XPathLineStateOutside;
            }
        } else {
            const int32_t plain = _I;
            _I = Seek(_Text, _I, _Count, TyCommentStops{});
            Plain(plain, _I);
            if (_I >= _Count)
                break;
            if (_Text[_I] == u'(' && Unit(_I + 1) == u':') {
                ++State;
                _I += 2;
            } else if (_Text[_I] == u':' && Unit(_I + 1) == u')') {
                _I += 2;
                if (--State == XPathLineStateApos)
                    State = XPathLineStateOutside;
            } else {
                ++_I;
            }
        }
        if (State == XPathLineStateOutside && LeadTail < 0)
            LeadTail = _I;
    }
    return false;
}

// The parts of a line that belong to a literal or comment reaching over a
// line break: the one continued from the line before ([0, LeadTail)) and
// the one left open at the end ([TrailHead, Count)); empty when none.
struct TyXPathLineSpans {
    int32_t LeadTail = 0;
    bool LeadIsString = false;
    int32_t TrailHead = 0;
    bool TrailIsString = false;
    Int64 EndState = XPathLineStateOutside;
};

// The spans of the units from From on, which begin in State.
TyXPathLineSpans ScanXPathLine(const char16_t *Text, int32_t Count, Int64 State, int32_t From = 0) {
    TyXPathLexer lexer(Text, Count, From, State);
    while (lexer.NextBar()) {
    }
    TyXPathLineSpans spans;
    spans.LeadIsString = IsStringState(State);
    spans.LeadTail = lexer.LeadTail < 0 ? Count : lexer.LeadTail;
    spans.EndState = lexer.State;
    spans.TrailIsString = IsStringState(lexer.State);
    spans.TrailHead = lexer.State == XPathLineStateOutside ? Count : (lexer.LeadTail >= 0 ? lexer.Head : 0);
    return spans;
}

// Where the inside of a long literal or comment was shortened for the
// parser: its units are plain text to the parser (they end no token, open
// none and close none), so the parse of what is left is that of the whole,
// and each dropped unit takes the colours of the unit kept before it, which
// lies in the same token.
class TySqueezed {
public:
    // The index into the shortened text of the unit Raw units from its head.
    int32_t Index(int32_t Raw) const {
        auto drop = std::upper_bound(_Drops.begin(), _Drops.end(), Raw,
                                     [](int32_t R, const TyDrop &D) { return R < D.RawHead; });
        if (drop == _Drops.begin())
            return Raw;
        --drop;
        return Raw < drop->RawTail ? drop->RawHead - drop->Before - 1
                                   : Raw - drop->Before - (drop->RawTail - drop->RawHead);
    }
    // The units from the head of the unit at Index of the shortened text.
    int32_t Raw(int32_t Index) const {
        int32_t raw = Index;
        for (const TyDrop &drop : _Drops) {
            if (drop.RawHead - drop.Before > Index)
                break;
            raw += drop.RawTail - drop.RawHead;
        }
        return raw;
    }
    void Drop(int32_t RawHead, int32_t RawTail) {
        const int32_t before = _Drops.empty() ? 0
                                              : _Drops.back().Before + _Drops.back().RawTail - _Drops.back().RawHead;
        _Drops.push_back({RawHead, RawTail, before});
    }

private:
    struct TyDrop {
        // [RawHead, RawTail) was dropped; Before units were dropped ahead.
        int32_t RawHead, RawTail, Before;
    };
    std::vector<TyDrop> _Drops;
};

// A piece of a long line parsed on its own, from the line's head or from a
// union operator of the outermost expression (as "." followed by the
// piece), to an outermost "|" a few thousand units on or to the line's end.
struct TyXPathChunk {
    int32_t Head0 = 0, Tail0 = 0;
    // The colours of [Head0, Tail0), at index Base + Squeezed.Index(unit -
    // Head0).
    int32_t Base = 0;
    TySqueezed Squeezed;
    TyArrayOfColor BGColors, FGColors;
    TyArrayOfFontStyles Styles;
    // The parse of the whole line stops inside it.
    bool Failed = false;
    // Where a parse may begin again, in (Head0, Tail0], ascending.
    std::vector<int32_t> Restarts;
    // The lexer's state at the line's end, when the piece reaches it.
    Int64 EndState = XPathLineStateOutside;
    // Until the piece is painted: its parse, and the string literals
    // reaching over a line break that it holds.
    Ref<CyXPath31Parser> Parser;
    qsizetype Size = 0;
    int32_t LeadStringTail = 0, TrailStringHead = 0;

    size_t At(int32_t Offset) const { return size_t(Base + Squeezed.Index(Offset - Head0)); }
};

constexpr int32_t cChunkLength = TyLongLinePoints::cSpacing;

// A parse of a piece may fail only because it was cut off (at its end, or
// inside a construct such as a "for" that a "|" after it continues), and may
// find no place to begin again: then it is parsed again, twice as long, up
// to the whole rest of the line.
TyXPathChunk ParseXPathChunk(const char16_t *Text, int32_t Count, Int64 State, int32_t From) {
    std::vector<std::pair<int32_t, int32_t>> plainDrops;
    TyXPathLexer lexer(Text, Count, From, From == 0 ? State : XPathLineStateOutside, &plainDrops);
    std::vector<int32_t> bars;
    const auto reach = [&](int32_t Least) {
        while (lexer.NextBar())
            if (lexer.Depth == 0) {
                bars.push_back(lexer.At);
                if (lexer.At >= Least)
                    return lexer.At;
            }
        return Count;
    };
    const QString prefix = From > 0 ? QStringLiteral(". ") : QString();
    int32_t least = From + cChunkLength;
    for (;;) {
        TyXPathChunk chunk;
        chunk.Head0 = From;
        chunk.Tail0 = reach(least);
        chunk.Base = int32_t(prefix.size());
        // The parts that belong to a literal or comment reaching over a line
        // break are blanks to the parser, as in the colouring of a short line.
        const int32_t leadTail = From > 0 ? From : lexer.LeadTail < 0 ? Count : lexer.LeadTail;
        int32_t trailHead = Count;
        if (chunk.Tail0 == Count && lexer.State != XPathLineStateOutside)
            trailHead = lexer.LeadTail >= 0 ? lexer.Head : 0;
        // The long literals and comments lose the middle of each long run of
        // plain units, but past a string constructor, where the lexer's
        // literals may not be the parser's.
        std::vector<std::pair<int32_t, int32_t>> drops;
        int32_t dropped = 0;
        for (const auto &[head, tail] : plainDrops) {
            if (head >= chunk.Tail0 || (lexer.Constructor >= 0 && tail > lexer.Constructor))
                break;
            drops.emplace_back(head, tail);
            chunk.Squeezed.Drop(head - From, tail - From);
            dropped += tail - head;
        }
        QString text;
        text.reserve(prefix.size() + chunk.Tail0 - From - dropped);
        text.append(prefix);
        const auto copy = [&](int32_t Head, int32_t Tail) {
            const int32_t lead = std::clamp(leadTail, Head, Tail), trail = std::clamp(trailHead, lead, Tail);
            text.append(QString(lead - Head, u' '))
                .append(reinterpret_cast<const QChar *>(Text + lead), trail - lead)
                .append(QString(Tail - trail, u' '));
        };
        int32_t at = From;
        for (const auto &[head, tail] : drops) {
            copy(at, head);
            at = tail;
        }
        copy(at, chunk.Tail0);
        const Ref<CyXPath31Parser> parser = New<CyXPath31Parser>(text, TyXPath31ParserRule::xprExpr, nullptr);
        bool cutOff = false;
        try {
            parser->Parse();
        } catch (const std::exception &) {
            // A syntax error: the parse of the whole line stops there too,
            // unless it lies at the piece's end.
            chunk.Failed = true;
            cutOff = parser->getCurrentXPath31Token() == TyXPath31Token::X_EOF;
        }
        // Only a "|" that is outermost to the lexer as well.
        auto bar = bars.begin();
        for (const int32_t index : parser->getOuterUnionIndexes()) {
            const int32_t at = From + chunk.Squeezed.Raw(index - 1 - chunk.Base);
            while (bar != bars.end() && *bar < at)
                ++bar;
            if (at > From && at < chunk.Tail0 && bar != bars.end() && *bar == at)
                chunk.Restarts.push_back(at);
        }
        if (!chunk.Failed && parser->getEndsInOuterUnion() && chunk.Tail0 < Count)
            chunk.Restarts.push_back(chunk.Tail0);
        if (chunk.Tail0 < Count && (chunk.Failed ? cutOff : chunk.Restarts.empty())) {
            least = chunk.Tail0 + std::max(cChunkLength, chunk.Tail0 - From);
            continue;
        }
        chunk.EndState = lexer.State;
        chunk.Parser = parser;
        chunk.Size = text.size();
        chunk.LeadStringTail = From == 0 && IsStringState(State) ? std::min(leadTail, chunk.Tail0) : 0;
        chunk.TrailStringHead = trailHead < Count && IsStringState(lexer.State) ? std::max(trailHead, From) : Count;
        return chunk;
    }
}

// Paints a copy of a parsed piece: the parse stays for the next paint, in
// the colours the scheme has then.
void PaintXPathChunk(TyXPathChunk &Chunk, int32_t Count) {
    const size_t n = size_t(Chunk.Size);
    Chunk.BGColors.assign(n, clNone);
    Chunk.FGColors.assign(n, clNone);
    Chunk.Styles.assign(n, TFontStyles());
    try {
        PaintXPath31Steps(Chunk.Parser->getXPath31Steps(), Chunk.Size, Chunk.BGColors, Chunk.FGColors, Chunk.Styles);
    } catch (const QuintleException &) {
        // A name test that is no qualified name: the piece keeps the
        // comment colours, as a short line does.
    }
    const TyItemMarkup string = XPathColoring()->getString_();
    const auto paintString = [&](int32_t Head, int32_t Tail) {
        if (Head >= Tail)
            return;
        const auto head = qsizetype(Chunk.At(Head)), tail = qsizetype(Chunk.At(Tail - 1)) + 1;
        std::fill(Chunk.BGColors.begin() + head, Chunk.BGColors.begin() + tail, string->getBackgroundColor());
        std::fill(Chunk.FGColors.begin() + head, Chunk.FGColors.begin() + tail, string->getForegroundColor());
    };
    paintString(Chunk.Head0, Chunk.LeadStringTail);
    paintString(Chunk.TrailStringHead, Count);
}

} // namespace

Int64 XPathLineEndState(const char16_t *Text, int32_t Count, Int64 State) {
    return ScanXPathLine(Text, Count, State).EndState;
}

// The long-line state lives here so that the header needs no parser.
struct CyXPathLineColoring::TyLong {
    TyLineUnits Units;
    const char16_t *Text = nullptr;
    int32_t Count = 0;
    Int64 StackG = XPathLineStateOutside;
    TyXPathChunk Chunk;
    // Past a piece whose parse failed every unit has the comment colours,
    // but a trailing literal left open.
    bool InFailedTail = false;
    int32_t TrailHead = 0;
    bool TrailIsString = false;
    TyLongLinePointsMap Points;
    // The last piece parsed, unpainted: a key's rescan parses the piece
    // about the edit, and its paint begins in that same piece.
    TyXPathChunk Last;
    Int64 LastUniqueID = -1, LastStackG = 0;
    int32_t LastCount = -1;

    const TyXPathChunk &ChunkAt(Int64 UniqueID, const char16_t *Text_, int32_t Count_, Int64 StackG_, int32_t From) {
        if (UniqueID != LastUniqueID || Count_ != LastCount || StackG_ != LastStackG || From != Last.Head0) {
            LastUniqueID = -1;
            Last = ParseXPathChunk(Text_, Count_, StackG_, From);
            LastUniqueID = UniqueID;
            LastCount = Count_;
            LastStackG = StackG_;
        }
        return Last;
    }
    void Paint(int32_t From) {
        Chunk = ChunkAt(UniqueID, Text, Count, StackG, From);
        PaintXPathChunk(Chunk, Count);
    }
    Int64 UniqueID = -1;
};

CyXPathLineColoring::CyXPathLineColoring(const Ref<IxTextItems> &TextItems, int32_t LongLine)
    : _TextItems(TextItems), _LongLine(LongLine), _L(std::make_unique<TyLong>()) {}

CyXPathLineColoring::~CyXPathLineColoring() = default;

void CyXPathLineColoring::First(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS) {
    if (_TextItems->getItems(Line)->TextUTF16.Count >= _LongLine) {
        FirstNear(Line, EOF_, StackG, StackS, 1);
        return;
    }
    (void)EOF_;
    (void)StackS;
    _Long = false;
    const PxItem item = _TextItems->getItems(Line);
    const int32_t count = item->TextUTF16.Count;
    _XPath = item->TextUTF16.getAsString();
    _Offset = 0;
    _BGColors.assign(size_t(count), clNone);
    _FGColors.assign(size_t(count), clNone);
    _Styles.assign(size_t(count), TFontStyles());

    const TyXPathLineSpans spans = ScanXPathLine(reinterpret_cast<const char16_t *>(_XPath.utf16()), count, StackG);
    _EndStackG = spans.EndState;
    // The painter sees blanks where a literal or comment runs over a line
    // break, so the rest of the line parses as far as it can on its own.
    QString painted = _XPath;
    const auto blank = [&](int32_t Head, int32_t Tail) {
        for (int32_t c = Head; c < Tail; ++c)
            painted[c] = u' ';
    };
    blank(0, spans.LeadTail);
    blank(spans.TrailHead, count);
    CyXPath31TextPainter(false).PaintText(painted, _BGColors, _FGColors, _Styles);
    const TyItemMarkup string = XPathColoring()->getString_();
    const auto paintString = [&](int32_t Head, int32_t Tail) {
        std::fill(_BGColors.begin() + Head, _BGColors.begin() + Tail, string->getBackgroundColor());
        std::fill(_FGColors.begin() + Head, _FGColors.begin() + Tail, string->getForegroundColor());
    };
    if (spans.LeadIsString)
        paintString(0, spans.LeadTail);
    if (spans.TrailIsString)
        paintString(spans.TrailHead, count);
}

void CyXPathLineColoring::WalkLongLine(TyLongLinePoints &Points, Int64 UniqueID, const char16_t *Text, int32_t Count,
                                       Int64 StackG, int32_t Head0) {
    for (int walk = 0; walk < 2 && !Points.Reaches(Head0); ++walk) {
        int32_t at = Points.From(UniqueID, Count, StackG, XPathLineStateOutside, Head0).Head0;
        for (;;) {
            const TyXPathChunk &chunk = _L->ChunkAt(UniqueID, Text, Count, StackG, at);
            for (const int32_t restart : chunk.Restarts)
                if (Points.Reached({restart, XPathLineStateOutside, XPathLineStateOutside, 0}))
                    return;
            if (chunk.Tail0 >= Count) {
                Points.Ended(chunk.EndState, XPathLineStateOutside, 0);
                break;
            }
            // Nothing after a syntax error is coloured: no point lies past it.
            if (chunk.Failed)
                return;
            at = chunk.Restarts.back();
            if (at > Head0)
                break;
        }
    }
}

void CyXPathLineColoring::FirstNear(int32_t Line, bool EOF_, Int64 StackG, Int64 StackS, int32_t Linepos) {
    const PxItem item = _TextItems->getItems(Line);
    if (item->TextUTF16.Count < _LongLine) {
        First(Line, EOF_, StackG, StackS);
        return;
    }
    TyLong &l = *_L;
    _Long = true;
    l.Text = LineText(item, l.Units);
    l.Count = l.Units.Count;
    l.StackG = StackG;
    l.UniqueID = item->UniqueID;
    l.InFailedTail = false;
    const int32_t head0 = std::clamp(Linepos - 1, 0, l.Count - 1);
    TyLongLinePoints &points = l.Points.Get(item->UniqueID);
    WalkLongLine(points, item->UniqueID, l.Text, l.Count, StackG, head0);
    l.Paint(points.From(item->UniqueID, l.Count, StackG, XPathLineStateOutside, head0).Head0);
    // The runs before Linepos are left out.
    _Offset = head0;
    NextChunk();
}

void CyXPathLineColoring::NextChunk() {
    TyLong &l = *_L;
    while (!l.InFailedTail && _Offset >= l.Chunk.Tail0 && _Offset < l.Count) {
        if (l.Chunk.Failed) {
            const TyXPathLineSpans spans = ScanXPathLine(l.Text, l.Count, XPathLineStateOutside, l.Chunk.Tail0);
            l.InFailedTail = true;
            l.TrailHead = spans.TrailHead;
            l.TrailIsString = spans.TrailIsString;
        } else {
            l.Paint(l.Chunk.Restarts.back());
        }
    }
}

void CyXPathLineColoring::Next() {
    ++_Offset;
    if (_Long)
        NextChunk();
}

bool CyXPathLineColoring::getIsDone() { return _Offset >= (_Long ? _L->Count : int32_t(_BGColors.size())); }

TColor CyXPathLineColoring::getItemBackgroundColor() {
    TColor background;
    if (!_Long)
        background = _BGColors[size_t(_Offset)];
    else if (!_L->InFailedTail)
        background = _L->Chunk.BGColors[_L->Chunk.At(_Offset)];
    else if (_L->TrailIsString && _Offset >= _L->TrailHead)
        background = XPathColoring()->getString_()->getBackgroundColor();
    else
        background = XPathColoring()->getComment()->getBackgroundColor();
    return background == clNone ? EditorColoring()->getTextNormal()->getBackgroundColor() : background;
}

TColor CyXPathLineColoring::getItemForegroundColor() {
    if (!_Long)
        return _FGColors[size_t(_Offset)];
    if (!_L->InFailedTail)
        return _L->Chunk.FGColors[_L->Chunk.At(_Offset)];
    if (_L->TrailIsString && _Offset >= _L->TrailHead)
        return XPathColoring()->getString_()->getForegroundColor();
    return XPathColoring()->getComment()->getForegroundColor();
}

TFontStyles CyXPathLineColoring::getItemStyles() {
    if (!_Long)
        return _Styles[size_t(_Offset)];
    if (!_L->InFailedTail)
        return _L->Chunk.Styles[_L->Chunk.At(_Offset)];
    return TFontStyles();
}

const char16_t *CyXPathLineColoring::getItemText() {
    return (_Long ? _L->Text : reinterpret_cast<const char16_t *>(_XPath.utf16())) + _Offset;
}

void CyXPathLineColoring::LineEdited(Int64 OldUniqueID, Int64 NewUniqueID, int32_t Head0, int32_t OldCount,
                                     int32_t NewCount) {
    _L->Points.LineEdited(OldUniqueID, NewUniqueID, Head0, OldCount, NewCount);
}

void CyXPathLineColoring::LineTailMoved(Int64 OldUniqueID, Int64 NewUniqueID, int32_t NewCount, int32_t OldHead0,
                                        int32_t NewHead0) {
    _L->Points.LineTailMoved(OldUniqueID, NewUniqueID, NewCount, OldHead0, NewHead0);
}

void CyXPathLineColoring::ScanUntilEndOfLine(PxItem Item, bool EOF_, Int64 &StackG, Int64 &StackS) {
    (void)EOF_;
    Item->setDeltas(0, cNotScanned, cNotScanned);
    const TyLineUnits units(Item->TextUTF16);
    StackG = LineEndState(Item, units.P, units.Count, StackG);
    StackS = XPathLineStateOutside;
}

Int64 CyXPathLineColoring::LineEndState(PxItem Item, const char16_t *Text, int32_t Count, Int64 StackG) {
    if (Count < _LongLine)
        return XPathLineEndState(Text, Count, StackG);
    // The walk to the end parses the piece about an edit, which the paint
    // after it takes up again; it knows the end when it meets a point the
    // edit moved along, or reaches the end without a syntax error.
    TyLongLinePoints &points = _L->Points.Get(Item->UniqueID);
    WalkLongLine(points, Item->UniqueID, Text, Count, StackG, Count);
    Int64 endG = 0, endS = 0;
    int32_t delta = 0;
    if (points.End(endG, endS, delta))
        return endG;
    // Every point of a long line lies outside literals and comments: the
    // scan for its end may begin at the last one.
    const int32_t from = points.From(Item->UniqueID, Count, StackG, XPathLineStateOutside, Count).Head0;
    return ScanXPathLine(Text, Count, from > 0 ? XPathLineStateOutside : StackG, from).EndState;
}

void CyXPathLineColoring::UpdateAllLines__PARALLEL__(Int64 &TotalDelta) {
    const Int64 count = _TextItems->getCount();
    Int64 state = XPathLineStateOutside;
    TyLineUnits units;
    for (Int64 line = 1; line <= count; ++line) {
        const PxItem item = _TextItems->getItems(line);
        item->setStacks(state, XPathLineStateOutside);
        item->setDelta(0);
        const char16_t *text = LineText(item, units);
        // A long line gets its points now, as the load reads it anyway: the
        // first End on it then parses only its last piece.
        state = LineEndState(item, text, units.Count, state);
    }
    TotalDelta = 0;
}
