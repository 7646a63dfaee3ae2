#pragma once
// The incremental XML tokenizer's interface, its group and symbol numbers and
// their names. The whole state between two texts is two 64-bit stack words of
// 6-bit cells (StackG: groups with the Extra flag in bit 5; StackS: symbols
// with the missing mark in bit 5), top cell in the low bits.

#include "Collections/Quintle_y.h"

// Group numbers: what kind of markup a token belongs to.
enum class TyXMLParserGroup : int32_t {
    NONE = 0,
    NEUTRAL = 1,
    CDATA = 2,
    COMMENT = 3,
    DOCTYPE = 4,
    DT_DECL = 5,
    DT_DECL_ATTLIST = 6,
    DT_DECL_COMMENT = 7,
    DT_DECL_CONDITIONAL = 8,
    DT_DECL_ELEMENT = 9,
    DT_DECL_ENTITY = 10,
    DT_DECL_NOTATION = 11,
    DOCUMENT = 12,
    ELEMENT_OPEN = 13,
    ELEMENT_CLOSE = 14,
    PI = 15,
    REF_ENTITY = 16,
    STRUCTURE = 17,
    TEXT = 18,
    XML = 19,
    XMLModel = 20,
    XMLStylesheet = 21,
};

// Symbol numbers: a token's role inside its markup. A symbol plus MISSING
// stands for markup absent from the text (its name ends in "?"); the _MISSING
// members are those forms.
enum class TyXMLParserSymbol : int32_t {
    NONE = 0,
    OPEN = 1,
    OPEN_SLASH = 2,
    CLOSE = 3,
    CLOSE_SLASH = 4,
    BODY = 5,
    TAG = 6,
    ATTRIBUTE_NAME = 7,
    ATTRIBUTE_VALUE = 8,
    EQUALS = 9,
    BRACKET_N_OPEN = 10,
    BRACKET_N_CLOSE = 11,
    BRACKET_N = 12,
    BRACKET_R_OPEN = 13,
    BRACKET_R_CLOSE = 14,
    BRACKET_R = 15,
    STRING1_N_OPEN = 16,
    STRING1_N_CLOSE = 17,
    STRING1_N = 18,
    STRING2_N_OPEN = 19,
    STRING2_N_CLOSE = 20,
    STRING2_N = 21,
    STRING1_V_OPEN = 22,
    STRING1_V_CLOSE = 23,
    STRING1_V = 24,
    STRING2_V_OPEN = 25,
    STRING2_V_CLOSE = 26,
    STRING2_V = 27,
    WHITESPACE = 28,
    MISSING = 32,
    CLOSE_MISSING = 35,
    BRACKET_N_CLOSE_MISSING = 43,
    BRACKET_R_CLOSE_MISSING = 46,
    STRING1_N_CLOSE_MISSING = 49,
    STRING2_N_CLOSE_MISSING = 52,
    STRING1_V_OPEN_MISSING = 54,
    STRING1_V_CLOSE_MISSING = 55,
    STRING1_V_MISSING = 56,
    STRING2_V_OPEN_MISSING = 57,
    STRING2_V_CLOSE_MISSING = 58,
    STRING2_V_MISSING = 59,
};

// The readers answer plain integers (cells of the state words); unary plus
// turns a member into its number for comparisons: p->getGroup0() == +TyXMLParserGroup::TEXT.
constexpr int32_t operator+(TyXMLParserGroup G) { return int32_t(G); }
constexpr int32_t operator+(TyXMLParserSymbol S) { return int32_t(S); }

// The cell of the Extra flag in a group cell, and of the missing mark in a
// symbol cell.
constexpr int32_t XMLParserExtra = 32;
constexpr int32_t XMLParserMissing = 32;

// The states callers start documents in: document content (NEUTRAL/BODY), and
// an external DTD read as an internal subset (TEXT/BODY below DT_DECL/BODY).
constexpr Int64 XMLParserStackGDocument = 1;
constexpr Int64 XMLParserStackSDocument = 5;
constexpr Int64 XMLParserStackGExternalDTD = 0x485;
constexpr Int64 XMLParserStackSExternalDTD = 0x145;

// Names of the numbers, left-aligned and padded with blanks to 17 characters
// (a longer name, "DT_DECL_CONDITIONAL", comes back whole without blanks). A
// number outside the tables is an internal error.
QString XMLParserGroupToStr(int32_t Group);
QString XMLParserSymbolToStr(int32_t Symbol);

class IxXMLParser : public virtual IxObject {
public:
    virtual void First(const char16_t *XML, bool EOF_, Int64 StackG, Int64 StackS) = 0;
    virtual void Next() = 0;
    virtual void Scan() = 0;
    virtual void ScanUntilEOL(const char16_t *XML, bool EOF_, int32_t &Delta, int32_t &DeltaMin, int32_t &DeltaMax,
                              Int64 &StackG, Int64 &StackS) = 0;
    virtual void LowerExtra() = 0;
    virtual void RaiseExtra() = 0;
    virtual void GoToState(int32_t Symbol, int32_t Group) = 0;
    virtual void GoToStateForgetExtra(int32_t Symbol) = 0;
    virtual void PushState(int32_t Symbol, int32_t Group) = 0;
    virtual void PopState() = 0;
    virtual bool getIsDone() = 0;
    virtual Int64 getStackG0() = 0;
    virtual Int64 getStackS0() = 0;
    virtual int32_t getGroup0() = 0;
    virtual int32_t getGroupExtra0() = 0;
    virtual bool getExtra0() = 0;
    virtual int32_t getSymbol0() = 0;
    virtual QString getGroupStr0() = 0;
    virtual QString getSymbolStr0() = 0;
    virtual Int64 getStackG1() = 0;
    virtual Int64 getStackS1() = 0;
    virtual int32_t getGroup1() = 0;
    virtual int32_t getGroupExtra1() = 0;
    virtual bool getExtra1() = 0;
    virtual int32_t getSymbol1() = 0;
    virtual QString getGroupStr1() = 0;
    virtual QString getSymbolStr1() = 0;
    virtual Int64 getDeltaPos() = 0;
    virtual Int64 getDeltaNeg() = 0;
    virtual bool getDeltaUp() = 0;
    virtual bool getDeltaDown() = 0;
    virtual int32_t getOffset0() = 0;
    virtual int32_t getOffset1() = 0;
    virtual bool getIsWhitespace() = 0;
    virtual const char16_t *getText() = 0;
    virtual bool getTextIsMissing() = 0;
    virtual bool getTextWasMissing() = 0;
    virtual int32_t getCount() = 0;
};
