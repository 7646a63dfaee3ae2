/*
 * Answers what a token is called and what text it always has, by plain array lookup. Two tables of
 * C strings, laid out in the order of the token enumeration, are converted once into QStrings when
 * one of the lookup functions is first called; later calls only index the result with the token's
 * value. The tables, the enumeration and XPath31TokenCount have to change together, since a row
 * added or removed in one of them alone shifts the rows after it onto the wrong tokens.
 */
#include "XPath31/XPath31Tokens_y.h"

namespace {
// The row number is the token's value, so X_Comma, value 85, has to stand in row 85. A list longer
// than XPath31TokenCount does not compile, but a shorter one does and leaves null pointers at its
// end, and two swapped rows go unnoticed.
const char *const TokenNames[XPath31TokenCount] = {
    "X_AsteriskColonNCName",
    "X_BracedURILiteralAsterisk",
    "X_EQName",
    "X_EQName_ALT_1",
    "X_EQName_ALT_2",
    "X_EQName_ALT_3",
    "X_EQName_ALT_4",
    "X_NCName",
    "X_NCNameColonAsterisk",
    "X_Ancestor",
    "X_AncestorOrSelf",
    "X_And",
    "X_Array_ALT_1",
    "X_Array_ALT_2",
    "X_Array_ALT_3",
    "X_As",
    "X_Attribute_ALT_1",
    "X_Attribute_ALT_2",
    "X_Cast",
    "X_Castable",
    "X_Child",
    "X_Comment",
    "X_Descendant",
    "X_DescendantOrSelf",
    "X_Div",
    "X_DocumentNode",
    "X_Element",
    "X_Else",
    "X_EmptySequence",
    "X_Every",
    "X_Except",
    "X_Following",
    "X_FollowingSibling",
    "X_For",
    "X_FortranEq",
    "X_FortranGe",
    "X_FortranGt",
    "X_FortranLe",
    "X_FortranLt",
    "X_FortranNe",
    "X_Function_ALT_1",
    "X_Function_ALT_2",
    "X_Function_ALT_3",
    "X_IDiv",
    "X_If",
    "X_In",
    "X_Instance",
    "X_Intersect",
    "X_Is",
    "X_Item",
    "X_Let",
    "X_Map_ALT_1",
    "X_Map_ALT_2",
    "X_Map_ALT_3",
    "X_Mod",
    "X_Namespace",
    "X_NamespaceNode",
    "X_Node",
    "X_Of",
    "X_Or",
    "X_Parent",
    "X_Preceding",
    "X_PrecedingSibling",
    "X_ProcessingInstruction",
    "X_Return",
    "X_Satisfies",
    "X_SchemaAttribute",
    "X_SchemaElement",
    "X_Self",
    "X_Some",
    "X_Text",
    "X_Then",
    "X_To",
    "X_Treat",
    "X_Union",
    "X_IntegerLiteral",
    "X_NumericLiteral",
    "X_StringLiteral",
    "X_Arrow",
    "X_Asterisk",
    "X_At",
    "X_Bang",
    "X_Colon",
    "X_ColonColon",
    "X_ColonEqual",
    "X_Comma",
    "X_Dollar",
    "X_Dot",
    "X_DotDot",
    "X_Equal",
    "X_Gt",
    "X_GtEqual",
    "X_GtGt",
    "X_Hash",
    "X_LCurlyBracket",
    "X_LParenthesis",
    "X_LSquareBracket",
    "X_Lt",
    "X_LtEqual",
    "X_LtLt",
    "X_Minus",
    "X_NotEqual",
    "X_Plus",
    "X_QMark",
    "X_QMark_ALT_1",
    "X_QMark_ALT_2",
    "X_RCurlyBracket",
    "X_RParenthesis",
    "X_RSquareBracket",
    "X_Slash",
    "X_SlashSlash",
    "X_VBar",
    "X_VBarVBar",
    "X_AVT",
    "X_BOF",
    "X_EOF",
    "X_ERROR",
};
// Same row order as TokenNames. An empty string marks a token whose text varies or that has none.
// The text is no unique key: rows 12 to 14 all hold "array" and rows 103 to 105 all hold "?",
// because these tokens differ in their use and not in their spelling. A search by text can
// therefore only yield candidates.
const char *const FixedTexts[XPath31TokenCount] = {
    "",                       // X_AsteriskColonNCName
    "",                       // X_BracedURILiteralAsterisk
    "",                       // X_EQName
    "",                       // X_EQName_ALT_1
    "",                       // X_EQName_ALT_2
    "",                       // X_EQName_ALT_3
    "",                       // X_EQName_ALT_4
    "",                       // X_NCName
    "",                       // X_NCNameColonAsterisk
    "ancestor",               // X_Ancestor
    "ancestor-or-self",       // X_AncestorOrSelf
    "and",                    // X_And
    "array",                  // X_Array_ALT_1
    "array",                  // X_Array_ALT_2
    "array",                  // X_Array_ALT_3
    "as",                     // X_As
    "attribute",              // X_Attribute_ALT_1
    "attribute",              // X_Attribute_ALT_2
    "cast",                   // X_Cast
    "castable",               // X_Castable
    "child",                  // X_Child
    "comment",                // X_Comment
    "descendant",             // X_Descendant
    "descendant-or-self",     // X_DescendantOrSelf
    "div",                    // X_Div
    "document-node",          // X_DocumentNode
    "element",                // X_Element
    "else",                   // X_Else
    "empty-sequence",         // X_EmptySequence
    "every",                  // X_Every
    "except",                 // X_Except
    "following",              // X_Following
    "following-sibling",      // X_FollowingSibling
    "for",                    // X_For
    "eq",                     // X_FortranEq
    "ge",                     // X_FortranGe
    "gt",                     // X_FortranGt
    "le",                     // X_FortranLe
    "lt",                     // X_FortranLt
    "ne",                     // X_FortranNe
    "function",               // X_Function_ALT_1
    "function",               // X_Function_ALT_2
    "function",               // X_Function_ALT_3
    "idiv",                   // X_IDiv
    "if",                     // X_If
    "in",                     // X_In
    "instance",               // X_Instance
    "intersect",              // X_Intersect
    "is",                     // X_Is
    "item",                   // X_Item
    "let",                    // X_Let
    "map",                    // X_Map_ALT_1
    "map",                    // X_Map_ALT_2
    "map",                    // X_Map_ALT_3
    "mod",                    // X_Mod
    "namespace",              // X_Namespace
    "namespace-node",         // X_NamespaceNode
    "node",                   // X_Node
    "of",                     // X_Of
    "or",                     // X_Or
    "parent",                 // X_Parent
    "preceding",              // X_Preceding
    "preceding-sibling",      // X_PrecedingSibling
    "processing-instruction", // X_ProcessingInstruction
    "return",                 // X_Return
    "satisfies",              // X_Satisfies
    "schema-attribute",       // X_SchemaAttribute
    "schema-element",         // X_SchemaElement
    "self",                   // X_Self
    "some",                   // X_Some
    "text",                   // X_Text
    "then",                   // X_Then
    "to",                     // X_To
    "treat",                  // X_Treat
    "union",                  // X_Union
    "",                       // X_IntegerLiteral
    "",                       // X_NumericLiteral
    "",                       // X_StringLiteral
    "=>",                     // X_Arrow
    "*",                      // X_Asterisk
    "@",                      // X_At
    "!",                      // X_Bang
    ":",                      // X_Colon
    "::",                     // X_ColonColon
    ":=",                     // X_ColonEqual
    ",",                      // X_Comma
    "$",                      // X_Dollar
    ".",                      // X_Dot
    "..",                     // X_DotDot
    "=",                      // X_Equal
    ">",                      // X_Gt
    ">=",                     // X_GtEqual
    ">>",                     // X_GtGt
    "#",                      // X_Hash
    "{",                      // X_LCurlyBracket
    "(",                      // X_LParenthesis
    "[",                      // X_LSquareBracket
    "<",                      // X_Lt
    "<=",                     // X_LtEqual
    "<<",                     // X_LtLt
    "-",                      // X_Minus
    "!=",                     // X_NotEqual
    "+",                      // X_Plus
    "?",                      // X_QMark
    "?",                      // X_QMark_ALT_1
    "?",                      // X_QMark_ALT_2
    "}",                      // X_RCurlyBracket
    ")",                      // X_RParenthesis
    "]",                      // X_RSquareBracket
    "/",                      // X_Slash
    "//",                     // X_SlashSlash
    "|",                      // X_VBar
    "||",                     // X_VBarVBar
    "",                       // X_AVT
    "",                       // X_BOF
    "",                       // X_EOF
    "",                       // X_ERROR
};

// Kept for the life of the process; the fixed texts are handed out as strings
// over that storage, so copies of them neither allocate nor count references.
struct TyTexts {
    // Ordinary shared strings: a copy returned by XPath31TokenName shares the characters and
    // counts a reference.
    QString Names[XPath31TokenCount];
    // Own the characters that Fixed points at. They must not be changed after the fill, or Fixed
    // would be left pointing at released memory.
    QString FixedOwners[XPath31TokenCount];
    // Made with fromRawData over the entry of FixedOwners with the same index, so these do not own
    // their characters. Modifying a copy first gives that copy characters of its own, which leaves
    // the shared ones as they are.
    QString Fixed[XPath31TokenCount];
};

// Returns the same object on each call. The initializer of the static runs once even if several
// threads arrive together, the others waiting until it is finished; after that the strings are
// only read, so no lock is needed.
const TyTexts &Texts() {
    // Made on first use, thread-safely.
    static const TyTexts *const Made = [] {
        // Never deleted, so the references and pointers handed out stay valid even while static
        // objects are being destroyed at process exit.
        auto *t = new TyTexts;
        // One pass fills all three arrays for token i. For 85, Names gets "X_Comma", FixedOwners
        // gets "," and Fixed gets a string of size 1 over that same character.
        for (int32_t i = 0; i < XPath31TokenCount; ++i) {
            t->Names[i] = QString::fromLatin1(TokenNames[i]);
            t->FixedOwners[i] = QString::fromLatin1(FixedTexts[i]);
            // Has to follow the line that fills the owner, because the address and size of the
            // owner's characters are taken here.
            t->Fixed[i] = QString::fromRawData(t->FixedOwners[i].constData(), t->FixedOwners[i].size());
        }
        return t;
    }();
    return *Made;
}
} // namespace

// The value is used as the index without a check, here and in the lookups below, so Token must be
// one of the enumerators.
QString XPath31TokenName(TyXPath31Token Token) { return Texts().Names[int32_t(Token)]; }

// X_Return gives "return", while X_NCName gives an empty string: for such a token the written text
// has to come from its step, through getXPath31TokenText.
QString XPath31TokenFixedText(TyXPath31Token Token) { return Texts().Fixed[int32_t(Token)]; }

// Refers to the array element itself and not to a temporary, so the caller may keep the reference.
const QString &XPath31TokenFixedTextRef(TyXPath31Token Token) { return Texts().Fixed[int32_t(Token)]; }

// Points at the first of XPath31TokenCount strings. A caller can fetch the pointer once and index
// it with int32_t(token), without going through Texts() for each token.
const QString *XPath31TokenFixedTexts() { return Texts().Fixed; }
