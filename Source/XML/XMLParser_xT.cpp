/*
 * Cuts XML and DTD text into tokens, a line or another NUL-terminated piece at a time, and turns
 * group and symbol numbers into names. First, FirstAt or ScanUntilEOL must come before Next or
 * Scan; they take the two stack words reached at the end of the preceding text, and nothing else
 * carries over. ScanStep reads from _Text1 under the top stack entry, moves _Text1 and changes the
 * stack. Next repeats it until there is something to show, while Scan takes a single step. Levels
 * opened and closed are summed in _Delta, a close being counted on a later step than its markup.
 */
#include "XML/XMLParser_xT.h"

#include <array>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// ---------------------------------------------------------------------------
// Names

namespace {

constexpr int NameWidth = 17;

// Indexed by group number, so the order must stay that of TyXMLParserGroup, whose last member is
// 21.
const char *const GroupNames[] = {
    "NONE",
    "NEUTRAL",
    "CDATA",
    "COMMENT",
    "DOCTYPE",
    "DT_DECL",
    "DT_DECL_ATTLIST",
    "DT_DECL_COMMENT",
    "DT_DECL_CONDITIONAL",
    "DT_DECL_ELEMENT",
    "DT_DECL_ENTITY",
    "DT_DECL_NOTATION",
    "DOCUMENT",
    "ELEMENT_OPEN",
    "ELEMENT_CLOSE",
    "PI",
    "REF_ENTITY",
    "STRUCTURE",
    "TEXT",
    "XML",
    "XMLModel",
    "XMLStylesheet",
};

const char *SymbolName(int32_t Symbol) {
    static const char *const Names[] = {
        "NONE",      "OPEN",           "OPEN_SLASH",      "CLOSE",     "CLOSE_SLASH",    "BODY",
        "TAG",       "ATTRIBUTE_NAME", "ATTRIBUTE_VALUE", "EQUALS",    "BRACKET_N_OPEN", "BRACKET_N_CLOSE",
        "BRACKET_N", "BRACKET_R_OPEN", "BRACKET_R_CLOSE", "BRACKET_R", "STRING1_N_OPEN", "STRING1_N_CLOSE",
        "STRING1_N", "STRING2_N_OPEN", "STRING2_N_CLOSE", "STRING2_N", "STRING1_V_OPEN", "STRING1_V_CLOSE",
        "STRING1_V", "STRING2_V_OPEN", "STRING2_V_CLOSE", "STRING2_V", "WHITESPACE",
    };
    // Numbers up to 28 index the table. Above that just the eleven missing forms have names; null
    // makes the caller throw.
    if (Symbol >= 0 && Symbol <= 28)
        return Names[Symbol];
    switch (Symbol) {
    case 35:
        return "CLOSE?";
    case 43:
        return "BRACKET_N_CLOSE?";
    case 46:
        return "BRACKET_R_CLOSE?";
    case 49:
        return "STRING1_N_CLOSE?";
    case 52:
        return "STRING2_N_CLOSE?";
    case 54:
        return "STRING1_V_OPEN?";
    case 55:
        return "STRING1_V_CLOSE?";
    case 56:
        return "STRING1_V?";
    case 57:
        return "STRING2_V_OPEN?";
    case 58:
        return "STRING2_V_CLOSE?";
    case 59:
        return "STRING2_V?";
    default:
        return nullptr;
    }
}

QString Padded(const char *Name) {
    QString s = QString::fromLatin1(Name);
    if (s.size() < NameWidth)
        s += QString(NameWidth - s.size(), QLatin1Char(' '));
    return s;
}

} // namespace

QString XMLParserGroupToStr(int32_t Group) {
    if (Group < 0 || Group > 21)
        throw CyShouldNeverHappenException();
    return Padded(GroupNames[Group]);
}

QString XMLParserSymbolToStr(int32_t Symbol) {
    const char *name = SymbolName(Symbol);
    if (!name)
        throw CyShouldNeverHappenException();
    return Padded(name);
}

// ---------------------------------------------------------------------------
// Scanner helpers

namespace {

// Group and symbol numbers as cells.
enum : UInt64 {
    // These must keep the numbers of TyXMLParserGroup, since callers compare cells with its
    // members. They must also stay below 30: bit 5 of a cell is the Extra flag, and 30 and 31 mark
    // the counter.
    gNONE = 0,
    gNEUTRAL,
    gCDATA,
    gCOMMENT,
    gDOCTYPE,
    gDT_DECL,
    gDT_DECL_ATTLIST,
    gDT_DECL_COMMENT,
    gDT_DECL_CONDITIONAL,
    gDT_DECL_ELEMENT,
    gDT_DECL_ENTITY,
    gDT_DECL_NOTATION,
    gDOCUMENT,
    gELEMENT_OPEN,
    gELEMENT_CLOSE,
    gPI,
    gREF_ENTITY,
    gSTRUCTURE,
    gTEXT,
    gXML,
    gXMLModel,
    gXMLStylesheet,
};
enum : UInt64 {
    // The order within each quote kind matters: opening, closing and content follow one another,
    // so opening + 2 is the content and content - 1 the closing. For sSTRING1_N_OPEN that is 16,
    // then 18, then 17.
    sNONE = 0,
    sOPEN,
    sOPEN_SLASH,
    sCLOSE,
    sCLOSE_SLASH,
    sBODY,
    sTAG,
    sATTRIBUTE_NAME,
    sATTRIBUTE_VALUE,
    sEQUALS,
    sBRACKET_N_OPEN,
    sBRACKET_N_CLOSE,
    sBRACKET_N,
    sBRACKET_R_OPEN,
    sBRACKET_R_CLOSE,
    sBRACKET_R,
    sSTRING1_N_OPEN,
    sSTRING1_N_CLOSE,
    sSTRING1_N,
    sSTRING2_N_OPEN,
    sSTRING2_N_CLOSE,
    sSTRING2_N,
    sSTRING1_V_OPEN,
    sSTRING1_V_CLOSE,
    sSTRING1_V,
    sSTRING2_V_OPEN,
    sSTRING2_V_CLOSE,
    sSTRING2_V,
    sWHITESPACE,
    sM = 32,
    sCLOSE_M = sCLOSE + sM,
    sBRACKET_N_CLOSE_M = sBRACKET_N_CLOSE + sM,
    sBRACKET_R_CLOSE_M = sBRACKET_R_CLOSE + sM,
    sSTRING1_N_CLOSE_M = sSTRING1_N_CLOSE + sM,
    sSTRING2_N_CLOSE_M = sSTRING2_N_CLOSE + sM,
    sSTRING1_V_OPEN_M = sSTRING1_V_OPEN + sM,
    sSTRING1_V_CLOSE_M = sSTRING1_V_CLOSE + sM,
    sSTRING1_V_M = sSTRING1_V + sM,
    sSTRING2_V_OPEN_M = sSTRING2_V_OPEN + sM,
    sSTRING2_V_CLOSE_M = sSTRING2_V_CLOSE + sM,
    sSTRING2_V_M = sSTRING2_V + sM,
};

// Group cells of the nesting counter: the lowest base-64 digit, then each
// further digit. The tokenizer never enters these groups.
constexpr UInt64 gCounterLow = 31;
constexpr UInt64 gCounterHigh = 30;

inline bool IsWs(char16_t c) { return c == 0x20 || c == 0x9 || c == 0xA || c == 0xD; }

// Compares one code unit at a time, so a NUL in the text ends the test
// before anything past it is read.
template <size_t N> inline bool Match(const char16_t *p, const char16_t (&Lit)[N]) {
    // N counts the literal's own NUL, which the bound leaves out of the comparison.
    for (size_t i = 0; i + 1 < N; ++i)
        if (p[i] != Lit[i])
            return false;
    return true;
}

// The markup declaration, comment or conditional section that starts at p
// ("<!..."), or gNONE: the groups a DTD's body and an included section's
// body hold.
inline UInt64 DTDMarkupAt(const char16_t *p) {
    // The tests go by the opening letters alone, so "<!ELEMENTS" counts as gDT_DECL_ELEMENT too.
    // Each further unit is read only once the one before it has proved not to be the NUL.
    if (p[0] != u'<' || p[1] != u'!')
        return gNONE;
    if (Match(p, u"<!ATTLIST"))
        return gDT_DECL_ATTLIST;
    if (Match(p, u"<!--"))
        return gDT_DECL_COMMENT;
    if (p[2] == u'[')
        return gDT_DECL_CONDITIONAL;
    if (Match(p, u"<!ELEMENT"))
        return gDT_DECL_ELEMENT;
    if (Match(p, u"<!ENTITY"))
        return gDT_DECL_ENTITY;
    if (Match(p, u"<!NOTATION"))
        return gDT_DECL_NOTATION;
    return gNONE;
}

// Length of one of the five predefined references at p ("&..."), or 0.
inline int PredefinedRef(const char16_t *p) {
    // p must point at the "&", which the length includes: "&amp;" gives 5. A character reference
    // such as "&#10;" gives 0, and content then reads it as gREF_ENTITY.
    switch (p[1]) {
    case u'a':
        if (Match(p + 1, u"amp;"))
            return 5;
        if (Match(p + 1, u"apos;"))
            return 6;
        return 0;
    case u'g':
        return Match(p + 1, u"gt;") ? 4 : 0;
    case u'l':
        return Match(p + 1, u"lt;") ? 4 : 0;
    case u'q':
        return Match(p + 1, u"quot;") ? 6 : 0;
    default:
        return 0;
    }
}

// The first unit at or after p that is A, B or the terminating NUL. Runs of
// text, attribute values and comments are passed over eight units at a time.
// The text's length is not known, so the blocks read are the aligned 16-byte
// ones holding the units: such a block never reaches into another page, and
// the scan stops in the block holding the NUL. Bytes of a block outside the
// text are read but never used, so the address checker is told to let this
// function be (GCC inlines no function with that mark, hence only there).
#if defined(__SANITIZE_ADDRESS__)
#define TW_XMLPARSER_BLOCK_READS __attribute__((no_sanitize_address, noinline))
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_XMLPARSER_BLOCK_READS __attribute__((no_sanitize_address, noinline))
#endif
#endif
#ifndef TW_XMLPARSER_BLOCK_READS
#define TW_XMLPARSER_BLOCK_READS __attribute__((always_inline))
#endif
TW_XMLPARSER_BLOCK_READS inline const char16_t *FindOf2XMLParser(const char16_t *p, char16_t A, char16_t B) {
#ifdef __SSE2__
    const uintptr_t at = reinterpret_cast<uintptr_t>(p);
    // At an odd address the units would straddle the 16-bit lanes of an aligned block, so such
    // text takes the plain loop at the end.
    if ((at & 1) == 0) {
        const __m128i a = _mm_set1_epi16(short(A)), b = _mm_set1_epi16(short(B)), zero = _mm_setzero_si128();
        const uintptr_t skip = at & 15;
        const char16_t *block = reinterpret_cast<const char16_t *>(at - skip);
        // Drops hits on units that lie before p. If p is 6 bytes into its block, bits 0 to 5 are
        // cleared, which are the three units ahead of it.
        unsigned mask = ~0u << skip;
        for (;;) {
            const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i *>(block));
            const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, a), _mm_cmpeq_epi16(v, b)),
                                             _mm_cmpeq_epi16(v, zero));
            // The mask has one bit per byte, so a matching unit sets two. A hit in unit 5 sets
            // bits 10 and 11; the lowest set bit, 10, halved gives unit 5 again.
            mask &= unsigned(_mm_movemask_epi8(hit));
            if (mask != 0)
                return block + __builtin_ctz(mask) / 2;
            block += 8;
            // Later blocks lie wholly after p, so nothing is cut from their hits.
            mask = ~0u;
        }
    }
#endif
    while (*p != A && *p != B && *p != 0)
        ++p;
    return p;
}

// A PI target that ends the "xml" family keywords: end, whitespace or "?".
inline bool TargetEnd(char16_t c) { return c == 0 || c == u'?' || IsWs(c); }

// Stops at the NUL even when fewer than n units are left, so a state that expects markup cannot
// carry _Text1 past the end of the text.
inline const char16_t *Consume(const char16_t *p, int n) {
    for (; n > 0 && *p; --n)
        ++p;
    return p;
}

struct TyWords {
    UInt64 G, S;
};

// True when the top six bits of both words are free, so that one more push shifts nothing out. A
// bottom entry of 1 and 5 may rise to bit 60, where four bits are enough for it, so eleven entries
// can fit above and including it.
inline bool Lossless(UInt64 G, UInt64 S) { return ((G | S) >> 58) == 0; }
// C++ leaves a shift by 64 or more undefined, and the callers' steps of 6 go from 60 to 66.
inline UInt64 ShiftRight(UInt64 v, unsigned n) { return n >= 64 ? 0 : v >> n; }
inline void PushCell(TyWords &W, UInt64 G, UInt64 S) {
    W.G = (W.G << 6) | G;
    W.S = (W.S << 6) | S;
}

// Reads the counter whose lowest digit is the cell at Shift; Base receives the
// words below it.
UInt64 ReadCounter(UInt64 G, UInt64 S, unsigned Shift, TyWords &Base) {
    // A digit's value is in the symbol cell and its rank is shown by the group cell. With 2 under
    // group 31 and 2 under group 30 below it, the count is 2 + 2 * 64 = 130.
    UInt64 count = (S >> Shift) & 63;
    UInt64 scale = 64;
    Shift += 6;
    while (Shift < 64 && ((G >> Shift) & 63) == gCounterHigh) {
        count += ((S >> Shift) & 63) * scale;
        scale <<= 6;
        Shift += 6;
    }
    Base = {ShiftRight(G, Shift), ShiftRight(S, Shift)};
    return count;
}

// The one encoding of: Base, then Count nested groups (Group/BRACKET_R), then
// the top entry (Group/TopSymbol). Plain cells when they all fit; otherwise
// the nested groups are folded into the counter. Should even the counter not
// fit (a caller's base deeper than any document makes), the oldest cells are
// lost as with any overfull stack.
TyWords EncodeNest(TyWords Base, UInt64 Group, UInt64 TopSymbol, UInt64 Count) {
    // Ten nested groups and the top entry are eleven cells, the most that can fit even over an
    // empty base. Room is tested before each push; once a push would lose bits, w is given up and
    // the counter is built from Base afresh.
    if (Count <= 10) {
        TyWords w = Base;
        bool fits = true;
        for (UInt64 i = 0; i < Count && fits; ++i) {
            fits = Lossless(w.G, w.S);
            PushCell(w, Group, sBRACKET_R);
        }
        if (fits && Lossless(w.G, w.S)) {
            PushCell(w, Group, TopSymbol);
            return w;
        }
    }
    // A 64-bit count has at most eleven digits of six bits.
    UInt64 digits[11];
    int k = 0;
    UInt64 c = Count;
    // The body runs at least once, so a count of 0 still writes a digit and leaves a counter cell
    // to be found on the way back.
    do {
        digits[k++] = c & 63;
        c >>= 6;
    } while (c != 0);
    TyWords w = Base;
    // The highest digit goes in first, which leaves the lowest next to the top entry, where
    // ReadCounter begins. A count of 130 becomes 30/2, then 31/2, then the top.
    for (int i = k - 1; i >= 1; --i)
        PushCell(w, gCounterHigh, digits[i]);
    PushCell(w, gCounterLow, digits[0]);
    PushCell(w, Group, TopSymbol);
    return w;
}

} // namespace

const char16_t TxXMLParser::_Empty[1] = {0};

// ---------------------------------------------------------------------------
// State operations

void TxXMLParser::RaiseExtra() {
    // The flag goes into both words: _StackG1 keeps it for the rest of this entry, and _StackG0
    // shows it on the token being read, whose state was copied before the text was looked at.
    if ((_StackG1 & 32) == 0) {
        _StackG1 |= 32;
        _StackG0 |= 32;
    }
}

void TxXMLParser::GoToState(int32_t Symbol, int32_t Group) {
    // With Group -1 the entry keeps its group together with its Extra flag.
    const UInt64 g = Group == -1 ? (_StackG1 & 63) : (UInt64(Group) & 63);
    _StackG1 = (_StackG1 & ~UInt64(63)) | g;
    _StackS1 = (_StackS1 & ~UInt64(63)) | (UInt64(Symbol) & 63);
}

void TxXMLParser::GoToStateForgetExtra(int32_t Symbol) {
    _StackG1 &= ~UInt64(32);
    _StackS1 = (_StackS1 & ~UInt64(63)) | (UInt64(Symbol) & 63);
}

void TxXMLParser::PushState(int32_t Symbol, int32_t Group) {
    // With Group -1 the new entry takes the group below it but not the Extra flag, unlike
    // GoToState.
    const UInt64 g = Group == -1 ? (_StackG1 & 31) : (UInt64(Group) & 63);
    _StackG1 = (_StackG1 << 6) | g;
    _StackS1 = (_StackS1 << 6) | (UInt64(Symbol) & 63);
}

// In line in the state machine: most tokens end with a pop, and a call would
// cost more than its few instructions.
__attribute__((always_inline)) inline void TxXMLParser::Pop() {
    // Taken before the shift, because the counter holds just a number and PopSlow needs the group
    // to which the folded entries belong.
    const UInt64 popped = _StackG1 & 31;
    _StackG1 >>= 6;
    _StackS1 >>= 6;
    if ((_StackG1 & 63) == gCounterLow) [[unlikely]]
        PopSlow(popped);
}

void TxXMLParser::PopState() { Pop(); }

// The entry below the popped group is the counter: unfold one nested group.
void TxXMLParser::PopSlow(UInt64 PoppedGroupCell) {
    TyWords base;
    const UInt64 count = ReadCounter(_StackG1, _StackS1, 0, base);
    // The uncovered group becomes the top entry, which leaves count - 1 below it. Going through
    // EncodeNest returns to plain cells as soon as they fit, so ")" comes back to the words that
    // "(" left at the same depth.
    TyWords w = count == 0 ? base : EncodeNest(base, PoppedGroupCell, sBRACKET_R, count - 1);
    _StackG1 = w.G;
    _StackS1 = w.S;
}

// "(" inside a nested group: push BRACKET_R_OPEN, folding the groups below
// into the counter when the plain stack would lose cells.
void TxXMLParser::PushBracketR() {
    const UInt64 g = _StackG1 & 31;
    const bool counted = ((_StackG1 >> 6) & 63) == gCounterLow;
    // An entry with the Extra flag is pushed plainly, because folding keeps only how many groups
    // there are and would drop the flag. A counter already below the top must be raised rather
    // than buried under another plain cell.
    if ((Lossless(_StackG1, _StackS1) && !counted) || (_StackG1 & 32) != 0) {
        _StackG1 = (_StackG1 << 6) | g;
        _StackS1 = (_StackS1 << 6) | sBRACKET_R_OPEN;
        return;
    }
    TyWords base;
    UInt64 count;
    if (counted) {
        count = ReadCounter(_StackG1, _StackS1, 6, base);
    } else {
        count = 0;
        unsigned shift = 6;
        // Counts the BRACKET_R entries of this group directly below the top. In an ATTLIST inside
        // a document's DOCTYPE five entries lie below the first nested group, so the seventh
        // nested "(" finds a full stack, counts 5 here and writes a counter of 6.
        while (shift < 64 && ((_StackG1 >> shift) & 63) == g && ((_StackS1 >> shift) & 63) == sBRACKET_R) {
            ++count;
            shift += 6;
        }
        base = {ShiftRight(_StackG1, shift), ShiftRight(_StackS1, shift)};
    }
    // One more than was counted, because the present top entry now lies below the new one.
    const TyWords w = EncodeNest(base, g, sBRACKET_R_OPEN, count + 1);
    _StackG1 = w.G;
    _StackS1 = w.S;
}

// ---------------------------------------------------------------------------
// Driving

void TxXMLParser::First(const char16_t *XML, bool EOF_, Int64 StackG, Int64 StackS) {
    FirstAt(XML, 0, EOF_, StackG, StackS);
}

void TxXMLParser::FirstAt(const char16_t *XML, int32_t Head0, bool EOF_, Int64 StackG, Int64 StackS) {
    // A null text is read as an empty one, and Head0 is then ignored. Otherwise _TStart stays at
    // the beginning of the text while the first token starts Head0 units in.
    _TStart = XML ? XML : _Empty;
    _EOF = EOF_;
    _Text0 = _Text1 = XML ? _TStart + Head0 : _TStart;
    _TextMissing0 = _TextMissing1 = false;
    _StackG1 = UInt64(StackG);
    _StackS1 = UInt64(StackS);
    // Depth is counted from 0 for each text. A close or open still waiting from an earlier text is
    // dropped, so the figures describe this text alone.
    _Delta = 0;
    _DeltaUp = _DeltaUpWaiting = _DeltaDown = _DeltaDownWaiting = false;
    _Stuck = false;
    // Reads the first token at once, so the getters can be used, and getIsDone tested, before the
    // caller's own first Next.
    Next();
}

void TxXMLParser::ScanUntilEOL(const char16_t *XML, bool EOF_, int32_t &Delta, int32_t &DeltaMin, int32_t &DeltaMax,
                               Int64 &StackG, Int64 &StackS) {
    // StackG and StackS are the starting state here and are overwritten with the state reached,
    // ready to be passed in with the next line.
    First(XML, EOF_, StackG, StackS);
    Int64 high = 0, low = 0;
    for (;;) {
        const Int64 pos = _Delta;
        // On a step that opens a level, the depth just before the opening was one lower. In
        // "</a><b>" the "<" applies the waiting close and opens a level: _Delta stays 0, but the
        // minimum must become -1.
        const Int64 neg = _DeltaUp ? _Delta - 1 : _Delta;
        if (pos > high)
            high = pos;
        if (neg < low)
            low = neg;
        // Tested after the figures are taken, because the last step can still apply a waiting
        // close.
        if (getIsDone())
            break;
        Next();
    }
    Delta = int32_t(getDeltaNeg());
    DeltaMin = int32_t(low);
    DeltaMax = int32_t(high);
    StackG = Int64(_StackG1);
    StackS = Int64(_StackS1);
}

bool TxXMLParser::getIsWhitespace() {
    // Blanks count as whitespace in the body of text or of a DTD; elsewhere they are markup. An
    // empty token in those bodies answers true.
    const UInt64 g = _StackG0 & 31;
    if ((g != gTEXT && g != gDT_DECL) || (_StackS0 & 63) != sBODY)
        return false;
    for (const char16_t *p = _Text0; p < _Text1; ++p)
        if (!IsWs(*p))
            return false;
    return true;
}

// ---------------------------------------------------------------------------
// The state machine: one step, one token (possibly empty).

// GCC pairs the two state words into one vector register and computes every
// push and pop ahead of the dispatch; the 16-byte reload of words stored apart
// by the previous token then misses store forwarding, on every token. Plain
// scalar code keeps the words in two registers.
#if defined(__GNUC__) && !defined(__clang__)
#define TW_XMLPARSER_SCALAR __attribute__((optimize("no-tree-slp-vectorize")))
#else
#define TW_XMLPARSER_SCALAR
#endif

// Inlined into Next and Scan: the per-step call would cost as much as a step.
// With Chain (Next), the commonest zero-length steps (the decision after "<",
// the opening of a text run, a quote or blank right after a name) continue
// directly into the step that follows them; tokens, states and depth figures
// are the same as step by step, as Next never shows such steps.
template <bool Chain> __attribute__((always_inline)) TW_XMLPARSER_SCALAR inline void TxXMLParser::ScanStep() {
    // The end of the last token is the start of this one, and the state reached is the state it is
    // read in. A branch that returns without moving _Text1 therefore leaves an empty token.
    _Text0 = _Text1;
    _StackG0 = _StackG1;
    _StackS0 = _StackS1;
    _DeltaUp = false;
    _DeltaDown = false;
    const char16_t *p = _Text1;
    // References, not copies: Pop, PushBracketR and raiseExtra work on the members, and the
    // lambdas here must see what those change.
    UInt64 &G = _StackG1;
    UInt64 &S = _StackS1;

    // Replace the top symbol, keep the group with its Extra flag.
    auto go = [&S](UInt64 s) __attribute__((always_inline)) { S = (S & ~UInt64(63)) | s; };
    // Replace the whole top entry.
    auto goSG = [&G, &S ](UInt64 s, UInt64 g) __attribute__((always_inline)) {
        S = (S & ~UInt64(63)) | s;
        G = (G & ~UInt64(63)) | g;
    };
    auto goForgetExtra = [&G, &S ](UInt64 s) __attribute__((always_inline)) {
        S = (S & ~UInt64(63)) | s;
        G &= ~UInt64(32);
    };
    // Push with the current group without Extra.
    auto push = [&G, &S ](UInt64 s) __attribute__((always_inline)) {
        // The right side still reads the old G, so the new entry gets the group of the one it
        // covers, less bit 5.
        G = (G << 6) | (G & 31);
        S = (S << 6) | s;
    };
    auto pushSG = [&G, &S ](UInt64 s, UInt64 g) __attribute__((always_inline)) {
        G = (G << 6) | g;
        S = (S << 6) | s;
    };
    auto raiseExtra = [this]() __attribute__((always_inline)) {
        if ((_StackG1 & 32) == 0) {
            _StackG1 |= 32;
            _StackG0 |= 32;
        }
    };
    // A waiting close and this open cancel out: at the second "<" of "<a/><b>" both flags are set
    // and _Delta stays 1.
    auto openLevel = [this]() __attribute__((always_inline)) {
        _DeltaUp = true;
        _DeltaDown = _DeltaDownWaiting;
        _DeltaDownWaiting = false;
        _Delta += _DeltaDown ? 0 : 1;
    };
    // A close is counted on a later step, so that the closing markup itself still lies inside its
    // level. In "<a><b/></a>" _Delta goes to 1 and 2 at the two opening "<", to 1 at "</" and to 0
    // at the end of the text.
    auto applyPendingClose = [this]() __attribute__((always_inline)) {
        _DeltaDown = _DeltaDownWaiting;
        _DeltaDownWaiting = false;
        if (_DeltaDown)
            --_Delta;
    };
    auto closePending = [this]() __attribute__((always_inline)) { _DeltaDownWaiting = true; };
    // The step so far was empty: the token starts in the state reached.
    auto startToken = [this]() __attribute__((always_inline)) {
        // Without this the token would carry the state the step began in, for example gNEUTRAL for
        // the "<" of an element.
        _StackG0 = _StackG1;
        _StackS0 = _StackS1;
    };
    auto fail = []() { throw CyShouldNeverHappenException(); };

    // A copy, so the branches can still compute from the old symbol after go has replaced it in S.
    const UInt64 sym = S & 63;

    // --- states decided by the symbol alone, whatever the group
    switch (sym) {
    case sEQUALS:
    case sWHITESPACE:
    case sBRACKET_R_CLOSE:
    case sSTRING1_N_CLOSE:
    case sSTRING2_N_CLOSE:
    case sSTRING1_V_CLOSE:
    case sSTRING2_V_CLOSE:
        // Each of these is one unit long and lies over the state that continues after it, so
        // popping is the whole transition. Three blanks in a row are thus three tokens.
        _Text1 = Consume(p, 1);
        Pop();
        return;
    case sBRACKET_N_OPEN:
        _Text1 = Consume(p, 1);
        go(sBRACKET_N);
        return;
    case sBRACKET_N_CLOSE:
        p = Consume(p, 1);
        // The repeat mark belongs to the closing token of the outer bracket, so ")*" is one token
        // of two units. After a nested ")" the mark stays in the text of the group around it.
        if (*p == u'*' || *p == u'+' || *p == u'?')
            ++p;
        _Text1 = p;
        Pop();
        return;
    case sBRACKET_N:
        for (;; ++p) {
            const char16_t c = *p;
            if (c == u')') {
                go(sBRACKET_N_CLOSE);
                break;
            }
            // Either sign means that the declaration ends or new markup begins, so an unclosed
            // bracket is closed here and the sign is left for the state below.
            if (c == u'<' || c == u'>') {
                go(sBRACKET_N_CLOSE_M);
                break;
            }
            if (c == u'(') {
                push(sBRACKET_R_OPEN);
                break;
            }
            if (c == 0) {
                // At the end of a text that is not the last, the entry stays on the stack and the
                // bracket goes on with the next line. Only at the end of the document is the
                // missing close given.
                if (_EOF)
                    go(sBRACKET_N_CLOSE_M);
                break;
            }
        }
        _Text1 = p;
        return;
    case sBRACKET_R_OPEN:
        _Text1 = Consume(p, 1);
        go(sBRACKET_R);
        return;
    case sBRACKET_R:
        for (;; ++p) {
            const char16_t c = *p;
            if (c == u')') {
                go(sBRACKET_R_CLOSE);
                break;
            }
            // Unlike in the outer bracket, ">" stays text here. At "<" the open groups leave one
            // after another, each through its own missing close, since _Text1 stays at the "<".
            if (c == u'<') {
                go(sBRACKET_R_CLOSE_M);
                break;
            }
            if (c == u'(') {
                // The plain push in sBRACKET_N covers the first nested group; from the second on,
                // the entry below is BRACKET_R, the kind the counter stands for.
                PushBracketR();
                break;
            }
            if (c == 0) {
                if (_EOF)
                    go(sBRACKET_R_CLOSE_M);
                break;
            }
        }
        _Text1 = p;
        return;
    case sSTRING1_N_OPEN:
    case sSTRING2_N_OPEN:
    case sSTRING1_V_OPEN:
    case sSTRING2_V_OPEN:
        _Text1 = Consume(p, 1);
        // From the opening quote to the content, for example 22 to 24.
        go(sym + 2);
        return;
    case sSTRING1_N:
    case sSTRING1_V:
    case sSTRING2_N:
    case sSTRING2_V: {
        const char16_t quote = (sym == sSTRING1_N || sym == sSTRING1_V) ? u'\'' : u'"';
        for (;; ++p) {
            // Searching for the same unit twice finds the quote or the NUL. Signs such as "<" and
            // ">" do not end a string, and neither does the end of a line.
            p = FindOf2XMLParser(p, quote, quote);
            const char16_t c = *p;
            if (c == quote) {
                go(sym - 1);
                break;
            }
            if (c == 0) {
                // The closing symbol with the missing mark: content 18 gives 18 - 1 + 32 = 49.
                if (_EOF)
                    go(sym - 1 + sM);
                break;
            }
        }
        _Text1 = p;
        return;
    }
    case sBRACKET_N_CLOSE_M:
    case sBRACKET_R_CLOSE_M:
    case sSTRING1_N_CLOSE_M:
    case sSTRING2_N_CLOSE_M:
    case sSTRING1_V_CLOSE_M:
    case sSTRING2_V_CLOSE_M:
        // No text is consumed. The token is shown nonetheless, because Next looks at the missing
        // mark in _StackS0.
        Pop();
        return;
    case sSTRING1_V_OPEN_M:
        // An absent value is shown as three empty tokens, 54, 56 and 55, so it has the same
        // opening, content and closing as one that is there.
        go(sSTRING1_V_M);
        return;
    case sSTRING1_V_M:
        go(sSTRING1_V_CLOSE_M);
        return;
    case sSTRING2_V_OPEN_M:
        go(sSTRING2_V_M);
        return;
    case sSTRING2_V_M:
        go(sSTRING2_V_CLOSE_M);
        return;
    default:
        break;
    }

    // --- states decided by the group
    switch (G & 31) {
    case gNEUTRAL: {
        if (sym != sBODY)
            fail();
        const char16_t c = *p;
        // The last close of a text has no markup after it to be counted on, so it is applied at
        // the NUL.
        if (c == 0) {
            applyPendingClose();
        } else if (c == u'<') {
            // Next goes straight to the element's first token here. Signs "!" and "?" need longer
            // comparisons and take the way through gSTRUCTURE.
            if constexpr (Chain) {
                if (p[1] == u'/') {
                    pushSG(sOPEN_SLASH, gELEMENT_CLOSE);
                    startToken();
                    applyPendingClose();
                    _Text1 = Consume(p, 2);
                    go(sTAG);
                    return;
                }
                if (p[1] != u'!' && p[1] != u'?') {
                    pushSG(sOPEN, gELEMENT_OPEN);
                    startToken();
                    openLevel();
                    _Text1 = Consume(p, 1);
                    go(sTAG);
                    return;
                }
            }
            pushSG(sOPEN, gSTRUCTURE);
        } else if (c == u'&' && !PredefinedRef(p)) {
            // Nothing is consumed, so the "&" becomes the opening token of the reference. "&lt;"
            // does not come here and starts a text run instead.
            pushSG(sOPEN, gREF_ENTITY);
        } else {
            if constexpr (Chain) {
                pushSG(sBODY, gTEXT);
                // Does what the gTEXT/sOPEN step would do, since the jump passes over that step.
                _DeltaUpWaiting = true;
                startToken();
                goto textBody;
            }
            pushSG(sOPEN, gTEXT);
        }
        return;
    }

    case gSTRUCTURE:
        if (*p != u'<')
            fail();
        if (p[1] == u'/')
            goSG(sOPEN_SLASH, gELEMENT_CLOSE);
        else if (p[1] == u'!') {
            // The markers are compared exactly, DOCTYPE in all capitals or all small letters. Any
            // other "<!" is read as an element whose name begins with "!".
            if (Match(p, u"<![CDATA["))
                goSG(sOPEN, gCDATA);
            else if (Match(p, u"<!--"))
                goSG(sOPEN, gCOMMENT);
            else if (Match(p, u"<!DOCTYPE") || Match(p, u"<!doctype"))
                goSG(sOPEN, gDOCTYPE);
            else
                goSG(sOPEN, gELEMENT_OPEN);
        } else if (p[1] == u'?') {
            // The unit after the keyword must end it; otherwise "<?xml-model" would match here
            // first and "<?xmlfoo" would not be a plain gPI.
            if (Match(p, u"<?xml") && TargetEnd(p[5]))
                goSG(sOPEN, gXML);
            else if (Match(p, u"<?xml-model") && TargetEnd(p[11]))
                goSG(sOPEN, gXMLModel);
            else if (Match(p, u"<?xml-stylesheet") && TargetEnd(p[16]))
                goSG(sOPEN, gXMLStylesheet);
            else
                goSG(sOPEN, gPI);
        } else
            goSG(sOPEN, gELEMENT_OPEN);
        return;

    case gELEMENT_OPEN:
        switch (sym) {
        case sOPEN:
            // The level opened here outlasts the tag: ">" leaves it open, and "/>" or the end tag
            // closes it.
            openLevel();
            _Text1 = Consume(p, 1);
            go(sTAG);
            return;
        case sTAG:
            for (;; ++p) {
                const char16_t c = *p;
                if (c == u'>') {
                    go(sCLOSE);
                    break;
                }
                if (c == u'<') {
                    go(sCLOSE_M);
                    break;
                }
                if (c == u'/' && p[1] == u'>') {
                    go(sCLOSE_SLASH);
                    break;
                }
                if (IsWs(c)) {
                    // The entry is changed before the blank goes on top, so popping the blank
                    // resumes with attribute names. The colon mark of the tag name is cleared for
                    // them, while _StackG0 keeps it for the name just read.
                    goForgetExtra(sATTRIBUTE_NAME);
                    push(sWHITESPACE);
                    break;
                }
                if (c == u':')
                    raiseExtra();
                if (c == 0) {
                    // The end of a line ends the tag name just as a blank does, so the next line
                    // starts with an attribute name and not with more of the tag.
                    if (_EOF)
                        go(sCLOSE_M);
                    else
                        goForgetExtra(sATTRIBUTE_NAME);
                    break;
                }
            }
            _Text1 = p;
            return;
        case sATTRIBUTE_NAME:
            for (;; ++p) {
                const char16_t c = *p;
                if (c == u'>') {
                    go(sCLOSE);
                    if constexpr (Chain) {
                        // No name was read, so the empty step is merged with the ">" itself.
                        // startToken comes after go, which makes the token show sCLOSE.
                        if (p == _Text0) {
                            startToken();
                            _Text1 = p + 1;
                            Pop();
                            return;
                        }
                    }
                    break;
                }
                if (c == u'<') {
                    go(sCLOSE_M);
                    break;
                }
                if (c == u'/' && p[1] == u'>') {
                    go(sCLOSE_SLASH);
                    if constexpr (Chain) {
                        if (p == _Text0) {
                            startToken();
                            // The direct way past the sCLOSE_SLASH step must also leave the
                            // element's close waiting.
                            closePending();
                            _Text1 = p + 2;
                            Pop();
                            return;
                        }
                    }
                    break;
                }
                if (c == u'=') {
                    LowerExtra();
                    // What follows the "=" goes in below it: popping sEQUALS uncovers
                    // sATTRIBUTE_VALUE.
                    go(sATTRIBUTE_VALUE);
                    push(sEQUALS);
                    break;
                }
                if (IsWs(c)) {
                    // A run with text in it is a name followed by a blank and not directly by "=",
                    // which the flag marks. A second blank in a row finds p at _Text0 and marks
                    // nothing.
                    if (p != _Text0)
                        raiseExtra();
                    push(sWHITESPACE);
                    if constexpr (Chain) {
                        if (p == _Text0) {
                            startToken();
                            _Text1 = p + 1;
                            Pop();
                            return;
                        }
                    }
                    break;
                }
                if (c == 0) {
                    if (p != _Text0)
                        raiseExtra();
                    if (_EOF)
                        go(sCLOSE_M);
                    break;
                }
            }
            _Text1 = p;
            return;
        case sATTRIBUTE_VALUE: {
            const char16_t c = *p;
            if (c == u'>') {
                go(sCLOSE);
                // The entry first becomes what comes after the value, then the value goes on top.
                // For "<a b=>" the three missing tokens are shown before the ">".
                push(sSTRING1_V_OPEN_M);
            } else if (c == u'<') {
                go(sCLOSE_M);
                push(sSTRING1_V_OPEN_M);
            } else if (c == u'/' && p[1] == u'>') {
                go(sCLOSE_SLASH);
                push(sSTRING1_V_OPEN_M);
            } else if (c == u'\'' || c == u'"') {
                // The string goes on top of sATTRIBUTE_NAME, so popping its closing quote leads on
                // to the next attribute.
                go(sATTRIBUTE_NAME);
                push(c == u'"' ? sSTRING2_V_OPEN : sSTRING1_V_OPEN);
                if constexpr (Chain) {
                    startToken();
                    // The unit at p is the quote, so p + 1 cannot pass the NUL. The token has
                    // taken its opening state already, and go sets just the state that follows.
                    _Text1 = p + 1;
                    go(c == u'"' ? sSTRING2_V : sSTRING1_V);
                }
            } else if (IsWs(c)) {
                push(sWHITESPACE);
            } else if (c == 0) {
                // On an earlier line nothing changes, so the value may still begin on the next
                // one.
                if (_EOF) {
                    go(sCLOSE_M);
                    push(sSTRING1_V_OPEN_M);
                }
            } else {
                // A value without quotes counts as missing, and its text is then read as an
                // attribute name: in "<a b=c>" that is the c.
                go(sATTRIBUTE_NAME);
                push(sSTRING1_V_OPEN_M);
            }
            return;
        }
        case sCLOSE:
            _Text1 = Consume(p, 1);
            Pop();
            return;
        case sCLOSE_SLASH:
            // An empty element has no end tag, so it closes its level itself.
            closePending();
            _Text1 = Consume(p, 2);
            Pop();
            return;
        case sCLOSE_M:
            Pop();
            return;
        default:
            fail();
        }
        return;

    case gELEMENT_CLOSE:
        switch (sym) {
        case sOPEN_SLASH:
            // Counts the close of whatever ended just before. The level that this end tag closes
            // waits until its own closing token has been read.
            applyPendingClose();
            _Text1 = Consume(p, 2);
            go(sTAG);
            return;
        case sTAG:
            for (;; ++p) {
                const char16_t c = *p;
                if (c == u'>') {
                    go(sCLOSE);
                    break;
                }
                if (c == u'<') {
                    go(sCLOSE_M);
                    break;
                }
                if (c == u'/' && p[1] == u'>') {
                    go(sCLOSE_SLASH);
                    break;
                }
                if (c == u':')
                    raiseExtra();
                if (c == 0) {
                    if (_EOF)
                        go(sCLOSE_M);
                    break;
                }
            }
            _Text1 = p;
            return;
        case sCLOSE:
            closePending();
            _Text1 = Consume(p, 1);
            Pop();
            return;
        case sCLOSE_SLASH:
            // An end tag has no "/>" of its own. Nothing is consumed, so the tag ends with a
            // missing close and the "/>" is read as text afterwards.
            go(sCLOSE_M);
            return;
        case sCLOSE_M:
            closePending();
            Pop();
            return;
        default:
            fail();
        }
        return;

    case gTEXT:
        switch (sym) {
        case sOPEN:
            // This step is empty and Next does not show it, so the opening of the level is held
            // back for the body token.
            _DeltaUpWaiting = true;
            go(sBODY);
            return;
        case sBODY: {
        textBody:
            __attribute__((unused));
            // Text continued from an earlier line has nothing waiting, because FirstAt cleared it,
            // and so does not open its level again.
            _DeltaUp = _DeltaUpWaiting;
            _DeltaUpWaiting = false;
            applyPendingClose();
            if (_DeltaUp)
                ++_Delta;
            bool extra = (G & 32) != 0;
            for (;;) {
                // Until the flag is raised each unit must be looked at, as the flag tells text
                // with content from mere blanks. Afterwards just "<", "&" and the NUL matter, and
                // the fast search can skip the rest.
                if (extra)
                    p = FindOf2XMLParser(p, u'<', u'&');
                const char16_t c = *p;
                if (c == u'<') {
                    go(sCLOSE_M);
                    break;
                }
                if (c == u'&') {
                    const int n = PredefinedRef(p);
                    if (n == 0) {
                        go(sCLOSE_M);
                        break;
                    }
                    if (!extra) {
                        raiseExtra();
                        extra = true;
                    }
                    // A predefined reference stays inside the run: "a &lt; b" is one text token.
                    p += n;
                    continue;
                }
                if (c == 0) {
                    if (_EOF)
                        go(sCLOSE_M);
                    break;
                }
                if (!extra && !IsWs(c)) {
                    raiseExtra();
                    extra = true;
                }
                ++p;
            }
            _Text1 = p;
            return;
        }
        case sCLOSE_M:
            // Text has no closing markup, so each run ends through this empty token, which is
            // where its level is closed.
            closePending();
            Pop();
            return;
        default:
            fail();
        }
        return;

    case gREF_ENTITY:
        switch (sym) {
        case sOPEN:
            openLevel();
            _Text1 = Consume(p, 1);
            go(sBODY);
            return;
        case sBODY:
            for (;; ++p) {
                const char16_t c = *p;
                if (c == u';') {
                    go(sCLOSE);
                    break;
                }
                // The NUL ends the reference whatever _EOF says: unlike a string or a comment, it
                // cannot go on in the next line.
                if (c == u'<' || c == u'&' || IsWs(c) || c == 0) {
                    go(sCLOSE_M);
                    break;
                }
            }
            _Text1 = p;
            return;
        case sCLOSE:
            closePending();
            _Text1 = Consume(p, 1);
            Pop();
            return;
        case sCLOSE_M:
            closePending();
            Pop();
            return;
        default:
            return;
        }

    case gCDATA:
    case gCOMMENT:
        switch (sym) {
        case sOPEN:
            openLevel();
            // The lengths of "<![CDATA[" and "<!--".
            _Text1 = Consume(p, (G & 31) == gCDATA ? 9 : 4);
            go(sBODY);
            return;
        case sBODY: {
            const char16_t c0 = (G & 31) == gCDATA ? u']' : u'-';
            const char16_t c1 = (G & 31) == gCDATA ? u']' : u'-';
            for (;; ++p) {
                p = FindOf2XMLParser(p, c0, c0);
                const char16_t c = *p;
                // A single "]" or "-" is content. In "]]]>" the first one fails at the third unit,
                // and the search resumes one unit on, so the content keeps one "]".
                if (c == c0 && p[1] == c1 && p[2] == u'>') {
                    go(sCLOSE);
                    break;
                }
                if (c == 0) {
                    if (_EOF)
                        go(sCLOSE_M);
                    break;
                }
            }
            _Text1 = p;
            return;
        }
        case sCLOSE:
            closePending();
            _Text1 = Consume(p, 3);
            Pop();
            return;
        case sCLOSE_M:
            closePending();
            Pop();
            return;
        default:
            fail();
        }
        return;

    case gPI:
        switch (sym) {
        case sOPEN:
            openLevel();
            _Text1 = Consume(p, 2);
            go(sTAG);
            return;
        case sTAG:
            for (;; ++p) {
                const char16_t c = *p;
                if (c == u'?' && p[1] == u'>') {
                    go(sCLOSE);
                    break;
                }
                if (IsWs(c)) {
                    // Set before the push, so that popping the blank leads to the body, where
                    // further blanks are plain content.
                    go(sBODY);
                    push(sWHITESPACE);
                    break;
                }
                if (c == 0) {
                    // The end of a line ends the target, and the next line goes on with the body.
                    go(_EOF ? sCLOSE_M : sBODY);
                    break;
                }
            }
            _Text1 = p;
            return;
        case sBODY:
            for (;; ++p) {
                p = FindOf2XMLParser(p, u'?', u'?');
                const char16_t c = *p;
                if (c == u'?' && p[1] == u'>') {
                    go(sCLOSE);
                    break;
                }
                if (c == 0) {
                    if (_EOF)
                        go(sCLOSE_M);
                    break;
                }
            }
            _Text1 = p;
            return;
        case sCLOSE:
            closePending();
            _Text1 = Consume(p, 2);
            Pop();
            return;
        case sCLOSE_M:
            closePending();
            Pop();
            return;
        default:
            fail();
        }
        return;

    case gXML:
    case gXMLModel:
    case gXMLStylesheet:
        switch (sym) {
        case sOPEN:
            openLevel();
            _Text1 = Consume(p, 2);
            go(sTAG);
            return;
        case sTAG: {
            const UInt64 g = G & 31;
            // Lengths of "xml", "xml-model" and "xml-stylesheet". gSTRUCTURE has compared the
            // keyword already, so it is stepped over without another search.
            _Text1 = Consume(p, g == gXML ? 3 : g == gXMLModel ? 9 : 14);
            go(sATTRIBUTE_NAME);
            return;
        }
        case sATTRIBUTE_NAME:
            for (;; ++p) {
                const char16_t c = *p;
                // The closing mark takes both units; a lone "?" or a ">" stays part of the name
                // run.
                if (c == u'?' && p[1] == u'>') {
                    go(sCLOSE);
                    break;
                }
                if (c == u'<') {
                    go(sCLOSE_M);
                    break;
                }
                if (c == u'=') {
                    go(sATTRIBUTE_VALUE);
                    push(sEQUALS);
                    break;
                }
                if (IsWs(c)) {
                    push(sWHITESPACE);
                    break;
                }
                if (c == 0) {
                    if (_EOF)
                        go(sCLOSE_M);
                    break;
                }
            }
            _Text1 = p;
            return;
        case sATTRIBUTE_VALUE: {
            const char16_t c = *p;
            // As in an element, the entry is set to what follows the value before the value is
            // pushed, here with "?>" as the regular end.
            if (c == u'?' && p[1] == u'>') {
                go(sCLOSE);
                push(sSTRING1_V_OPEN_M);
            } else if (c == u'<') {
                go(sCLOSE_M);
                push(sSTRING1_V_OPEN_M);
            } else if (c == u'\'') {
                go(sATTRIBUTE_NAME);
                push(sSTRING1_V_OPEN);
            } else if (c == u'"') {
                go(sATTRIBUTE_NAME);
                push(sSTRING2_V_OPEN);
            } else if (IsWs(c)) {
                push(sWHITESPACE);
            } else if (c == 0) {
                if (_EOF) {
                    go(sCLOSE_M);
                    push(sSTRING1_V_OPEN_M);
                }
            } else {
                go(sATTRIBUTE_NAME);
                push(sSTRING1_V_OPEN_M);
            }
            return;
        }
        case sCLOSE:
            closePending();
            _Text1 = Consume(p, 2);
            Pop();
            return;
        case sCLOSE_M:
            closePending();
            Pop();
            return;
        default:
            fail();
        }
        return;

    case gDOCTYPE:
        switch (sym) {
        case sOPEN:
            // A DOCTYPE opens no level of its own and just counts a close that was waiting. Its
            // closing tokens accordingly leave no close behind.
            applyPendingClose();
            _Text1 = Consume(p, 9);
            go(sATTRIBUTE_NAME);
            return;
        case sATTRIBUTE_NAME:
            for (;; ++p) {
                const char16_t c = *p;
                if (c == u'[') {
                    // The DOCTYPE entry stays below as sATTRIBUTE_NAME, so after the "]" the scan
                    // goes on looking for the ">".
                    pushSG(sOPEN, gDT_DECL);
                    break;
                }
                if (c == u'>') {
                    go(sCLOSE);
                    break;
                }
                if (c == u'<') {
                    go(sCLOSE_M);
                    break;
                }
                if (c == u'\'') {
                    push(sSTRING1_N_OPEN);
                    break;
                }
                if (c == u'"') {
                    push(sSTRING2_N_OPEN);
                    break;
                }
                if (IsWs(c)) {
                    push(sWHITESPACE);
                    break;
                }
                if (c == u':')
                    raiseExtra();
                if (c == 0) {
                    if (_EOF)
                        go(sCLOSE_M);
                    break;
                }
            }
            _Text1 = p;
            return;
        case sCLOSE:
            _Text1 = Consume(p, 1);
            Pop();
            return;
        case sCLOSE_M:
            Pop();
            return;
        default:
            fail();
        }
        return;

    case gDT_DECL:
        switch (sym) {
        case sOPEN:
            _Text1 = Consume(p, 1);
            go(sBODY);
            return;
        case sBODY:
            for (;; ++p) {
                const char16_t c = *p;
                if (c == u']') {
                    go(sCLOSE);
                    break;
                }
                if (c == u'<') {
                    // A "<" that starts none of the known declarations stays in the body text.
                    if (const UInt64 g = DTDMarkupAt(p); g != gNONE) {
                        pushSG(sOPEN, g);
                        break;
                    }
                }
                if (c == 0) {
                    if (_EOF)
                        go(sCLOSE_M);
                    break;
                }
            }
            _Text1 = p;
            return;
        case sCLOSE:
            _Text1 = Consume(p, 1);
            Pop();
            return;
        case sCLOSE_M:
            Pop();
            return;
        default:
            fail();
        }
        return;

    case gDT_DECL_ATTLIST:
    case gDT_DECL_ELEMENT:
    case gDT_DECL_ENTITY:
    case gDT_DECL_NOTATION: {
        const UInt64 g = G & 31;
        switch (sym) {
        case sOPEN:
            // The lengths of "<!ENTITY", "<!NOTATION" and, with 9, of "<!ATTLIST" and "<!ELEMENT".
            _Text1 = Consume(p, g == gDT_DECL_ENTITY ? 8 : g == gDT_DECL_NOTATION ? 10 : 9);
            go(sATTRIBUTE_NAME);
            return;
        case sATTRIBUTE_NAME: {
            // Where a declaration does not use brackets or quotes, those signs are plain text of
            // the name run and push nothing.
            const bool brackets = g == gDT_DECL_ATTLIST || g == gDT_DECL_ELEMENT;
            const bool quotes = g != gDT_DECL_ELEMENT;
            for (;; ++p) {
                const char16_t c = *p;
                if (c == u'>') {
                    go(sCLOSE);
                    break;
                }
                if (c == u'<') {
                    go(sCLOSE_M);
                    break;
                }
                if (c == u'(' && brackets) {
                    push(sBRACKET_N_OPEN);
                    break;
                }
                if (c == u'\'' && quotes) {
                    push(sSTRING1_N_OPEN);
                    break;
                }
                if (c == u'"' && quotes) {
                    push(sSTRING2_N_OPEN);
                    break;
                }
                if (IsWs(c)) {
                    push(sWHITESPACE);
                    break;
                }
                // Marks a parameter entity, as in "<!ENTITY % x 'v'>". The flag stays on this
                // entry until it is popped, so the tokens after the "%" that are read in the entry
                // itself carry it too.
                if (c == u'%' && g == gDT_DECL_ENTITY)
                    raiseExtra();
                if (c == 0) {
                    if (_EOF)
                        go(sCLOSE_M);
                    break;
                }
            }
            _Text1 = p;
            return;
        }
        case sCLOSE:
            _Text1 = Consume(p, 1);
            Pop();
            return;
        case sCLOSE_M:
            Pop();
            return;
        default:
            fail();
        }
        return;
    }

    case gDT_DECL_COMMENT:
    case gDT_DECL_CONDITIONAL: {
        const bool comment = (G & 31) == gDT_DECL_COMMENT;
        switch (sym) {
        case sOPEN:
            _Text1 = Consume(p, comment ? 4 : 3);
            go(sBODY);
            return;
        case sBODY:
            for (;; ++p) {
                const char16_t c = *p;
                if (comment ? (c == u'-' && p[1] == u'-' && p[2] == u'>')
                            : (c == u']' && p[1] == u']' && p[2] == u'>')) {
                    go(sCLOSE);
                    break;
                }
                if (c == u'&' && !comment) {
                    // There is no test for predefined references here, so even "&amp;" gets an
                    // entry of its own.
                    pushSG(sOPEN, gREF_ENTITY);
                    break;
                }
                // A section holds declarations and sections of its own, as
                // the DTD around it does: its "]]>" is the one after them.
                // Markup past what the stack holds (a declaration in it
                // takes up to three cells) stays text.
                if (c == u'<' && !comment && (G >> 42) == 0) {
                    // The condition allows at most seven entries. With the three for a declaration
                    // and its brackets that makes ten, or 60 of the 64 bits.
                    if (const UInt64 g = DTDMarkupAt(p); g != gNONE) {
                        pushSG(sOPEN, g);
                        break;
                    }
                }
                if (c == 0) {
                    if (_EOF)
                        go(sCLOSE_M);
                    break;
                }
            }
            _Text1 = p;
            return;
        case sCLOSE:
            _Text1 = Consume(p, 3);
            Pop();
            return;
        case sCLOSE_M:
            Pop();
            return;
        default:
            fail();
        }
        return;
    }

    default:
        // NONE, DOCUMENT and the groups the tokenizer never enters: nothing.
        return;
    }
}

TW_XMLPARSER_SCALAR void TxXMLParser::Next() {
    // Keeps the mark of the token before, which is overwritten once the next step has run.
    _TextMissing0 = _TextMissing1;
    for (;;) {
        ScanStep<true>();
        _TextMissing1 = (_StackS0 & 32) != 0;
        // A step is shown if it has text, stands for missing markup or reached the end. Other
        // empty steps are just decisions, and the loop goes on.
        if (_Text1 != _Text0 || _TextMissing1 || getIsDone())
            return;
        // Neither text nor stack moved, so another step would come out the same and the loop would
        // not end.
        if (_StackG1 == _StackG0 && _StackS1 == _StackS0) {
            _Stuck = true;
            return;
        }
    }
}

// Takes one step without the shortcuts, so the empty decision steps that Next passes over can be
// seen one by one.
TW_XMLPARSER_SCALAR void TxXMLParser::Scan() { ScanStep<false>(); }
