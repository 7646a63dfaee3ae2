#pragma once
// The parser of pattern facets (XML Schema regular expressions): recursive
// descent, one method per production, over UTF-16 with one code unit of
// lookahead (two after a backslash or a hyphen). It builds the item tree that
// writes matching sample strings and records each character's token type.
//
// Departures from the standard grammar, kept on purpose: a hyphen that forms
// no range is a literal anywhere in a group; a reversed range is accepted
// and stands for no character; any block name of letters, digits and '-' is
// accepted here and fails only when a value is made. Beyond it: a character
// outside the BMP is one atom; a lone surrogate is a syntax error; groups and
// subtractions nest at most MaxPatternNesting deep.

#include "XMLSyntax/XMLPatternGenerator_y.h"
#include "XMLSyntax/XMLPatternTokenTypes_y.h"

constexpr int32_t MaxPatternNesting = 256;

class IyXMLPatternParser : public virtual IyObject {
public:
    // Raises CySyntaxErrorException, CyUnexpectedEndException,
    // CySemanticErrorException or EConvertError (a count beyond 2147483647).
    virtual Ref<IyRegExpr> Parse() = 0;
    virtual TyXMLPatternTokenTypes getTokenTypes() = 0;
};

class CyXMLPatternParser : public CyObject, public virtual IyXMLPatternParser {
public:
    explicit CyXMLPatternParser(const QString &Pattern);
    Ref<IyRegExpr> Parse() override;
    TyXMLPatternTokenTypes getTokenTypes() override { return _TokenTypes; }
    // The 1-based index of the current character.
    int32_t getCurrentPosition() const { return int32_t(_P - _Pattern.constData()) + 1; }

private:
    Ref<XMLPatternGenerator_y::IyRegExpr> RegExp();
    Ref<XMLPatternGenerator_y::IyBranch> Branch();
    Ref<XMLPatternGenerator_y::IyPiece> Piece();
    Ref<XMLPatternGenerator_y::IyQuantifier> Quantifier();
    Ref<XMLPatternGenerator_y::IyQuantity> Quantity();
    Ref<XMLPatternGenerator_y::IyQuantExact> QuantExact();
    Ref<XMLPatternGenerator_y::IyAtom> Atom();
    Ref<XMLPatternGenerator_y::IyNormalChar> NormalChar();
    Ref<XMLPatternGenerator_y::IyCharClass> CharClass();
    Ref<XMLPatternGenerator_y::IyCharClassExpr> CharClassExpr();
    Ref<XMLPatternGenerator_y::IyCharGroup> CharGroup();
    Ref<XMLPatternGenerator_y::IyPosCharGroup> PosCharGroup();
    Ref<XMLPatternGenerator_y::IyCharGroupPart> CharGroupPart();
    Ref<XMLPatternGenerator_y::IySingleChar> SingleChar();
    Ref<XMLPatternGenerator_y::IySingleCharNoEsc> SingleCharNoEsc();
    Ref<XMLPatternGenerator_y::IyCharClassEsc> CharClassEsc();
    Ref<XMLPatternGenerator_y::IySingleCharEsc> SingleCharEsc();
    Ref<XMLPatternGenerator_y::IyCatEsc> CatEsc();
    Ref<XMLPatternGenerator_y::IyComplEsc> ComplEsc();
    Ref<XMLPatternGenerator_y::IyCharProp> CharProp();
    Ref<XMLPatternGenerator_y::IyCharProp> IsCategory();
    Ref<XMLPatternGenerator_y::IyCharProp> Category(const Ref<XMLPatternGenerator_y::IyIsCategory> &Item,
                                                    const char *SecondLetters);
    Ref<XMLPatternGenerator_y::IyCharProp> IsBlock();
    Ref<XMLPatternGenerator_y::IyMultiCharEsc> MultiCharEsc();
    Ref<XMLPatternGenerator_y::IyWildcardEsc> WildcardEsc();

    [[noreturn]] void RAISE_SYNTAX_ERROR_EXCEPTION();
    [[noreturn]] void RAISE_SEMANTIC_ERROR_EXCEPTION(const QString &Text);
    void MATCH(QChar Ch, TyXMLPatternTokenType TokenType);
    // Consumes the current code unit, or a surrogate pair as one character;
    // a lone surrogate is a syntax error.
    char32_t MatchCharacter(TyXMLPatternTokenType TokenType);
    QChar Current() const { return *_P; }
    QChar Next() const { return _P->isNull() ? QChar() : _P[1]; }
    // Counts one more open group or subtraction; a syntax error past the limit.
    void Enter();

    const QString _Pattern;
    const QChar *_P;
    TyXMLPatternTokenTypes _TokenTypes;
    int32_t _TokenTypesIndex = 0;
    int32_t _Nesting = 0;
};
