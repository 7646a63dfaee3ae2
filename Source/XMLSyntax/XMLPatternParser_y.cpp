#include "XMLSyntax/XMLPatternParser_y.h"

#include "Collections/ResourceStrings_y.h"
#include "XMLSyntax/XMLPatternExceptions_y.h"

#include <cstring>

// Declarations, not the whole namespace: a batch of units also sees the
// grammar items' IyOptional.
using XMLPatternGenerator_y::CyBranch;
using XMLPatternGenerator_y::CyCatEsc;
using XMLPatternGenerator_y::CyCharGroup;
using XMLPatternGenerator_y::CyCharRange;
using XMLPatternGenerator_y::CyComplEsc;
using XMLPatternGenerator_y::CyIsBlock;
using XMLPatternGenerator_y::CyLetters;
using XMLPatternGenerator_y::CyMarks;
using XMLPatternGenerator_y::CyMultiCharEsc;
using XMLPatternGenerator_y::CyNormalChar;
using XMLPatternGenerator_y::CyNumbers;
using XMLPatternGenerator_y::CyOneOrMore;
using XMLPatternGenerator_y::CyOthers;
using XMLPatternGenerator_y::CyPiece;
using XMLPatternGenerator_y::CyPosCharGroup;
using XMLPatternGenerator_y::CyPunctuation;
using XMLPatternGenerator_y::CyQuantExact;
using XMLPatternGenerator_y::CyQuantity;
using XMLPatternGenerator_y::CyRegExpr;
using XMLPatternGenerator_y::CySeparators;
using XMLPatternGenerator_y::CySingleCharEsc;
using XMLPatternGenerator_y::CySingleCharNoEsc;
using XMLPatternGenerator_y::CySymbols;
using XMLPatternGenerator_y::CyWildcardEsc;
using XMLPatternGenerator_y::CyZeroOrMore;
using XMLPatternGenerator_y::IyAtom;
using XMLPatternGenerator_y::IyBranch;
using XMLPatternGenerator_y::IyCatEsc;
using XMLPatternGenerator_y::IyCharClass;
using XMLPatternGenerator_y::IyCharClassEsc;
using XMLPatternGenerator_y::IyCharClassExpr;
using XMLPatternGenerator_y::IyCharGroup;
using XMLPatternGenerator_y::IyCharGroupPart;
using XMLPatternGenerator_y::IyCharProp;
using XMLPatternGenerator_y::IyCharRange;
using XMLPatternGenerator_y::IyComplEsc;
using XMLPatternGenerator_y::IyIsBlock;
using XMLPatternGenerator_y::IyIsCategory;
using XMLPatternGenerator_y::IyMultiCharEsc;
using XMLPatternGenerator_y::IyNormalChar;
using XMLPatternGenerator_y::IyPiece;
using XMLPatternGenerator_y::IyPosCharGroup;
using XMLPatternGenerator_y::IyQuantExact;
using XMLPatternGenerator_y::IyQuantifier;
using XMLPatternGenerator_y::IyQuantity;
using XMLPatternGenerator_y::IySingleChar;
using XMLPatternGenerator_y::IySingleCharEsc;
using XMLPatternGenerator_y::IySingleCharNoEsc;
using XMLPatternGenerator_y::IyWildcardEsc;
using TyToken = TyXMLPatternTokenType;

namespace {

const ResourceString SInvalidQuantifier("XMLPatternParser_y",
                                        "Invalid quantifier. A min quantity must be <= a max quantity.");

bool IsSingleCharEscChar(QChar Ch) {
    return Ch.unicode() < 0x80 && !Ch.isNull() && std::strchr("()*+-.?[\\]^nrt{|}", char(Ch.unicode()));
}

bool IsMultiCharEscChar(QChar Ch) {
    return Ch.unicode() < 0x80 && !Ch.isNull() && std::strchr("CDISWcdisw", char(Ch.unicode()));
}

bool IsClassEscChar(QChar Ch) { return IsMultiCharEscChar(Ch) || Ch == u'p' || Ch == u'P'; }

bool IsDigit(QChar Ch) { return Ch >= u'0' && Ch <= u'9'; }

bool IsBlockNameChar(QChar Ch) {
    return Ch == u'-' || IsDigit(Ch) || (Ch >= u'A' && Ch <= u'Z') || (Ch >= u'a' && Ch <= u'z');
}

} // namespace

CyXMLPatternParser::CyXMLPatternParser(const QString &Pattern) : _Pattern(Pattern), _P(_Pattern.constData()) {
    _TokenTypes.resize(size_t(_Pattern.size()) + 1);
}

Ref<IyRegExpr> CyXMLPatternParser::Parse() {
    _P = _Pattern.constData();
    Ref<IyRegExpr> root = RegExp();
    MATCH(QChar(), TyToken::ptEOF);
    _TokenTypes.resize(size_t(_TokenTypesIndex) - 1);
    return root;
}

void CyXMLPatternParser::RAISE_SYNTAX_ERROR_EXCEPTION() {
    if (Current().isNull())
        throw CyUnexpectedEndException();
    throw CySyntaxErrorException(QStringLiteral("%s"), {QString(_P)});
}

void CyXMLPatternParser::RAISE_SEMANTIC_ERROR_EXCEPTION(const QString &Text) { throw CySemanticErrorException(Text); }

void CyXMLPatternParser::MATCH(QChar Ch, TyXMLPatternTokenType TokenType) {
    if (Current() != Ch)
        RAISE_SYNTAX_ERROR_EXCEPTION();
    _TokenTypes[size_t(_TokenTypesIndex++)] = TokenType;
    // The end mark is matched once and never passed.
    if (!Ch.isNull())
        ++_P;
}

char32_t CyXMLPatternParser::MatchCharacter(TyXMLPatternTokenType TokenType) {
    const QChar first = Current();
    if (first.isHighSurrogate() && Next().isLowSurrogate()) {
        const char32_t ch = QChar::surrogateToUcs4(first, Next());
        MATCH(first, TokenType);
        MATCH(Current(), TokenType);
        return ch;
    }
    if (first.isSurrogate())
        RAISE_SYNTAX_ERROR_EXCEPTION();
    MATCH(first, TokenType);
    return first.unicode();
}

void CyXMLPatternParser::Enter() {
    if (++_Nesting > MaxPatternNesting)
        RAISE_SYNTAX_ERROR_EXCEPTION();
}

Ref<XMLPatternGenerator_y::IyRegExpr> CyXMLPatternParser::RegExp() {
    Ref<XMLPatternGenerator_y::IyRegExpr> regExpr = New<CyRegExpr>();
    regExpr->AddBranch(Branch());
    while (Current() == u'|') {
        MATCH(u'|', TyToken::ptBranch);
        regExpr->AddBranch(Branch());
    }
    return regExpr;
}

Ref<IyBranch> CyXMLPatternParser::Branch() {
    Ref<IyBranch> branch = New<CyBranch>();
    while (!Current().isNull() && !QStringView(u")*+?]{}|").contains(Current()))
        branch->AddPiece(Piece());
    return branch;
}

Ref<IyPiece> CyXMLPatternParser::Piece() {
    Ref<IyPiece> piece = New<CyPiece>();
    piece->AddAtom(Atom());
    if (!Current().isNull() && QStringView(u"*+?{").contains(Current()))
        piece->AddQuantifier(Quantifier());
    return piece;
}

Ref<IyQuantifier> CyXMLPatternParser::Quantifier() {
    switch (Current().unicode()) {
    case u'*':
        MATCH(u'*', TyToken::ptRepetition);
        return New<CyZeroOrMore>();
    case u'+':
        MATCH(u'+', TyToken::ptRepetition);
        return New<CyOneOrMore>();
    case u'?':
        MATCH(u'?', TyToken::ptRepetition);
        return New<XMLPatternGenerator_y::CyOptional>();
    case u'{': {
        MATCH(u'{', TyToken::ptRepetition);
        Ref<IyQuantity> quantity = Quantity();
        MATCH(u'}', TyToken::ptRepetition);
        return quantity;
    }
    default:
        RAISE_SYNTAX_ERROR_EXCEPTION();
    }
}

Ref<IyQuantity> CyXMLPatternParser::Quantity() {
    Ref<IyQuantity> quantity = New<CyQuantity>();
    quantity->AddMin(QuantExact());
    if (Current() == u',') {
        MATCH(u',', TyToken::ptRepetition);
        if (IsDigit(Current())) {
            quantity->AddMax(QuantExact());
            if (quantity->getMin() > quantity->getMax())
                RAISE_SEMANTIC_ERROR_EXCEPTION(SInvalidQuantifier);
        }
    }
    return quantity;
}

Ref<IyQuantExact> CyXMLPatternParser::QuantExact() {
    const QChar *start = _P;
    if (!IsDigit(Current()))
        RAISE_SYNTAX_ERROR_EXCEPTION();
    while (IsDigit(Current()))
        MATCH(Current(), TyToken::ptRepetition);
    Ref<IyQuantExact> exact = New<CyQuantExact>();
    exact->AddValue(start, int32_t(_P - start));
    return exact;
}

Ref<IyAtom> CyXMLPatternParser::Atom() {
    const QChar ch = Current();
    if (ch == u'(') {
        Enter();
        MATCH(u'(', TyToken::ptGroup);
        Ref<IyAtom> group = RegExp();
        MATCH(u')', TyToken::ptGroup);
        --_Nesting;
        return group;
    }
    if (ch == u'.' || ch == u'[' || ch == u'\\')
        return CharClass();
    return NormalChar();
}

Ref<IyNormalChar> CyXMLPatternParser::NormalChar() {
    if (Current().isNull() || QStringView(u"()*+.?[\\]{}|").contains(Current()))
        RAISE_SYNTAX_ERROR_EXCEPTION();
    Ref<IyNormalChar> normalChar = New<CyNormalChar>();
    normalChar->AddChar(MatchCharacter(TyToken::ptLiteralCharacter));
    return normalChar;
}

Ref<IyCharClass> CyXMLPatternParser::CharClass() {
    if (Current() == u'.')
        return WildcardEsc();
    if (Current() == u'[')
        return CharClassExpr();
    if (Current() == u'\\' && IsSingleCharEscChar(Next()))
        return SingleCharEsc();
    if (Current() == u'\\' && IsClassEscChar(Next()))
        return CharClassEsc();
    RAISE_SYNTAX_ERROR_EXCEPTION();
}

Ref<IyWildcardEsc> CyXMLPatternParser::WildcardEsc() {
    MATCH(u'.', TyToken::ptWildcard);
    return New<CyWildcardEsc>();
}

Ref<IyCharClassExpr> CyXMLPatternParser::CharClassExpr() {
    Enter();
    MATCH(u'[', TyToken::ptCharacterClass);
    Ref<IyCharGroup> group = CharGroup();
    MATCH(u']', TyToken::ptCharacterClass);
    --_Nesting;
    return group;
}

Ref<IyCharGroup> CyXMLPatternParser::CharGroup() {
    Ref<IyCharGroup> group = New<CyCharGroup>();
    group->setIsPositive(true);
    if (Current() == u'^') {
        MATCH(u'^', TyToken::ptCharacterClassOperator);
        group->setIsPositive(false);
    }
    group->AddPosCharGroup(PosCharGroup());
    if (Current() == u'-') {
        MATCH(u'-', TyToken::ptCharacterClassOperator);
        group->AddCharClassExpr(CharClassExpr());
    }
    return group;
}

Ref<IyPosCharGroup> CyXMLPatternParser::PosCharGroup() {
    Ref<IyPosCharGroup> group = New<CyPosCharGroup>();
    group->AddCharGroupPart(CharGroupPart());
    while (!Current().isNull() && Current() != u'[' && Current() != u']' && !(Current() == u'-' && Next() == u'['))
        group->AddCharGroupPart(CharGroupPart());
    return group;
}

Ref<IyCharGroupPart> CyXMLPatternParser::CharGroupPart() {
    Ref<IyCharRange> range = New<CyCharRange>();
    if (Current() == u'\\') {
        if (IsSingleCharEscChar(Next()))
            range->AddMin(SingleCharEsc());
        else if (IsClassEscChar(Next()))
            return CharClassEsc();
        else
            RAISE_SYNTAX_ERROR_EXCEPTION();
    } else
        range->AddMin(SingleCharNoEsc());
    if (Current() == u'-' && (Next() == u'[' || Next() == u']'))
        return range;
    if (Current() == u'-') {
        MATCH(u'-', TyToken::ptCharacterClassOperator);
        range->AddMax(SingleChar());
    }
    return range;
}

Ref<IySingleChar> CyXMLPatternParser::SingleChar() {
    if (Current() == u'\\')
        return SingleCharEsc();
    return SingleCharNoEsc();
}

Ref<IySingleCharNoEsc> CyXMLPatternParser::SingleCharNoEsc() {
    if (Current().isNull() || Current() == u'[' || Current() == u'\\' || Current() == u']')
        RAISE_SYNTAX_ERROR_EXCEPTION();
    Ref<IySingleCharNoEsc> single = New<CySingleCharNoEsc>();
    single->AddChar(MatchCharacter(TyToken::ptCharacterClass));
    return single;
}

Ref<IySingleCharEsc> CyXMLPatternParser::SingleCharEsc() {
    MATCH(u'\\', TyToken::ptEscapedCharacter);
    if (!IsSingleCharEscChar(Current()))
        RAISE_SYNTAX_ERROR_EXCEPTION();
    Ref<IySingleCharEsc> single = New<CySingleCharEsc>();
    single->AddChar(Current());
    MATCH(Current(), TyToken::ptEscapedCharacter);
    return single;
}

Ref<IyCharClassEsc> CyXMLPatternParser::CharClassEsc() {
    if (Current() == u'\\' && IsMultiCharEscChar(Next()))
        return MultiCharEsc();
    if (Current() == u'\\' && Next() == u'P')
        return ComplEsc();
    if (Current() == u'\\' && Next() == u'p')
        return CatEsc();
    RAISE_SYNTAX_ERROR_EXCEPTION();
}

Ref<IyMultiCharEsc> CyXMLPatternParser::MultiCharEsc() {
    MATCH(u'\\', TyToken::ptShorthand);
    Ref<IyMultiCharEsc> escape = New<CyMultiCharEsc>();
    escape->AddChar(Current());
    MATCH(Current(), TyToken::ptShorthand);
    return escape;
}

Ref<IyCatEsc> CyXMLPatternParser::CatEsc() {
    MATCH(u'\\', TyToken::ptUnicodeCharacterClass);
    MATCH(u'p', TyToken::ptUnicodeCharacterClass);
    MATCH(u'{', TyToken::ptUnicodeCharacterClass);
    Ref<IyCatEsc> escape = New<CyCatEsc>();
    escape->AddCharProp(CharProp());
    MATCH(u'}', TyToken::ptUnicodeCharacterClass);
    return escape;
}

Ref<IyComplEsc> CyXMLPatternParser::ComplEsc() {
    MATCH(u'\\', TyToken::ptUnicodeCharacterClass);
    MATCH(u'P', TyToken::ptUnicodeCharacterClass);
    MATCH(u'{', TyToken::ptUnicodeCharacterClass);
    Ref<IyComplEsc> escape = New<CyComplEsc>();
    escape->AddCharProp(CharProp());
    MATCH(u'}', TyToken::ptUnicodeCharacterClass);
    return escape;
}

Ref<IyCharProp> CyXMLPatternParser::CharProp() {
    if (!Current().isNull() && QStringView(u"CLMNPSZ").contains(Current()))
        return IsCategory();
    if (Current() == u'I')
        return IsBlock();
    RAISE_SYNTAX_ERROR_EXCEPTION();
}

Ref<IyCharProp> CyXMLPatternParser::IsCategory() {
    switch (Current().unicode()) {
    case u'C':
        return Category(New<CyOthers>(), "cfno");
    case u'L':
        return Category(New<CyLetters>(), "lmotu");
    case u'M':
        return Category(New<CyMarks>(), "cen");
    case u'N':
        return Category(New<CyNumbers>(), "dlo");
    case u'P':
        return Category(New<CyPunctuation>(), "cdefios");
    case u'S':
        return Category(New<CySymbols>(), "ckmo");
    default:
        return Category(New<CySeparators>(), "lps");
    }
}

Ref<IyCharProp> CyXMLPatternParser::Category(const Ref<IyIsCategory> &Item, const char *SecondLetters) {
    MATCH(Current(), TyToken::ptUnicodeCharacterClass);
    const QChar second = Current();
    if (second == u'}') {
        Item->AddPropertyID(QChar());
        return Item;
    }
    if (second.isNull() || second.unicode() >= 0x80 || !std::strchr(SecondLetters, char(second.unicode())))
        RAISE_SYNTAX_ERROR_EXCEPTION();
    MATCH(second, TyToken::ptUnicodeCharacterClass);
    Item->AddPropertyID(second);
    return Item;
}

Ref<IyCharProp> CyXMLPatternParser::IsBlock() {
    MATCH(u'I', TyToken::ptUnicodeCharacterClass);
    MATCH(u's', TyToken::ptUnicodeCharacterClass);
    const QChar *start = _P;
    if (!IsBlockNameChar(Current()))
        RAISE_SYNTAX_ERROR_EXCEPTION();
    while (IsBlockNameChar(Current()))
        MATCH(Current(), TyToken::ptUnicodeCharacterClass);
    Ref<IyIsBlock> block = New<CyIsBlock>();
    block->AddName(start, int32_t(_P - start));
    return block;
}
