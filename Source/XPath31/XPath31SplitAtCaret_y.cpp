/*
 * Cuts an expression at the caret into the text before the word there, the typed part of that
 * word, the whole word with what belongs to it, and a longer continuation such as a bracketed
 * body. It parses the text first, because the cut depends on the kinds the parser gives the
 * tokens, and works with the steps gathered so far if parsing fails. TySteps turns their pointers
 * into positions and answers for steps past the list, which lets SplitXPath31AtCaret look several
 * tokens ahead without bounds checks. The first step whose range holds the caret decides the
 * result.
 */
#include "XPath31/XPath31SplitAtCaret_y.h"

#include "XPath31/XPath31BracketMatcher_y.h"
#include "XPath31/XPath31Parser_y.h"
#include "XPath31/XPath31TemplateFinder_y.h"

#include <algorithm>

namespace {

using T = TyXPath31Token;

// Punctuation never holds the caret: completion is about words.
bool IsPunctuation(T Token) {
    switch (Token) {
    case T::X_Arrow:
    case T::X_Asterisk:
    case T::X_Bang:
    case T::X_Colon:
    case T::X_ColonColon:
    case T::X_ColonEqual:
    case T::X_Comma:
    case T::X_Dot:
    case T::X_DotDot:
    case T::X_Equal:
    case T::X_Gt:
    case T::X_GtEqual:
    case T::X_GtGt:
    case T::X_LCurlyBracket:
    case T::X_LParenthesis:
    case T::X_LSquareBracket:
    case T::X_Lt:
    case T::X_LtEqual:
    case T::X_LtLt:
    case T::X_Minus:
    case T::X_NotEqual:
    case T::X_Plus:
    case T::X_QMark:
    case T::X_QMark_ALT_1:
    case T::X_QMark_ALT_2:
    case T::X_RCurlyBracket:
    case T::X_RParenthesis:
    case T::X_RSquareBracket:
    case T::X_Slash:
    case T::X_SlashSlash:
    case T::X_VBar:
    case T::X_VBarVBar:
    // The markers for the start and end of input hold no word either.
    case T::X_BOF:
    case T::X_EOF:
        return true;
    default:
        return false;
    }
}

// The word "attribute" has two tokens: ALT_2 is the axis, while ALT_1 is a kind test and is listed
// in IsKindTest.
bool IsAxis(T Token) {
    switch (Token) {
    case T::X_Ancestor:
    case T::X_AncestorOrSelf:
    case T::X_Attribute_ALT_2:
    case T::X_Child:
    case T::X_Descendant:
    case T::X_DescendantOrSelf:
    case T::X_Following:
    case T::X_FollowingSibling:
    case T::X_Namespace:
    case T::X_Parent:
    case T::X_Preceding:
    case T::X_PrecedingSibling:
    case T::X_Self:
        return true;
    default:
        return false;
    }
}

// Words followed by a parenthesized part; the splitter extends their continuation to the closing
// parenthesis.
bool IsKindTest(T Token) {
    switch (Token) {
    case T::X_Array_ALT_2:
    case T::X_Attribute_ALT_1:
    case T::X_Comment:
    case T::X_DocumentNode:
    case T::X_Element:
    case T::X_EmptySequence:
    case T::X_Function_ALT_2:
    case T::X_Item:
    case T::X_Map_ALT_2:
    case T::X_NamespaceNode:
    case T::X_Node:
    case T::X_ProcessingInstruction:
    case T::X_SchemaAttribute:
    case T::X_SchemaElement:
    case T::X_Text:
        return true;
    default:
        return false;
    }
}

// The steps as positions: 1-based heads and exclusive ends. Past the list
// (after a failed parse the list stops two tokens after the error) a step is
// an empty end of input at the text's end.
class TySteps {
public:
    TySteps(const TyXPath31Steps &Steps, int32_t Length) : _Steps(Steps), _Length(Length) {
        // Without steps the pointer is null. That does no harm, as Head and End use it only for
        // real steps and CharAt is called only while looping over them.
        _Start = Steps.Length() ? Steps.getText().constData() : nullptr;
    }
    int32_t Count() const { return _Steps.Length(); }
    bool Real(int32_t I) const { return I < Count(); }
    T Token(int32_t I) const { return Real(I) ? _Steps[I].XPath31Token : T::X_EOF; }
    TyXPath31TokenType Type(int32_t I) const {
        return Real(I) ? _Steps[I].XPath31TokenType : TyXPath31TokenType::xtError;
    }
    const TyXPath31Step &Step(int32_t I) const { return _Steps[I]; }
    int32_t Head(int32_t I) const { return Real(I) ? int32_t(_Steps[I].PHead - _Start) + 1 : _Length + 1; }
    int32_t End(int32_t I) const {
        if (!Real(I))
            return _Length + 1;
        // A scanning error spans the characters it covers (at least one),
        // never the length of its message.
        int32_t end = int32_t(_Steps[I].PTail - _Start) + 1;
        // A span of no characters is widened to one, and the cap keeps it inside the text: with
        // length 4, a head of 5 also ends at 5.
        if (_Steps[I].XPath31Token == T::X_ERROR)
            end = std::min(std::max(end, Head(I) + 1), _Length + 1);
        return end;
    }
    // Takes a 1-based position and gives a null character outside the text, so looking just behind
    // the last token is allowed.
    QChar CharAt(int32_t Index) const { return Index >= 1 && Index <= _Length ? _Start[Index - 1] : QChar(); }
    bool HasColon(int32_t I) const { return Real(I) && _Steps[I].getXPath31TokenTextView().contains(u':'); }

private:
    TyXPath31Steps _Steps;
    int32_t _Length;
    const QChar *_Start;
};

} // namespace

// For "a + child" with CaretOffset 6 the word starts at 5 and the caret is at 7: Left is "a + ",
// Right "ch" and RightGroup "child".
void SplitXPath31AtCaret(const QString &XPath31, int32_t CaretOffset, TyXPath31ParserRule XPath31ParserRule,
                         QString &Left, QString &Right, QString &RightGroup, QString &RightNonGroup) {
    const int32_t length = int32_t(XPath31.size());
    const Ref<IyXPath31Parser> parser = New<CyXPath31Parser>(XPath31, XPath31ParserRule, nullptr);
    try {
        parser->Parse();
    } catch (const QuintleException &) {
        // The steps scanned up to the error still cut the text.
    }
    // Offsets outside the text are moved to its nearest end. Adding 1 makes the caret comparable
    // with the 1-based heads and ends.
    const int32_t caret = std::clamp(CaretOffset, 0, length) + 1;
    const TySteps steps(parser->getXPath31Steps(), length);
    for (int32_t i = 0; i < steps.Count(); ++i) {
        const T token = steps.Token(i);
        if (IsPunctuation(token))
            continue;
        const int32_t start = steps.Head(i);
        // Steps come in text order, so no later one can hold the caret.
        if (start > caret)
            break;
        const int32_t own = steps.End(i);
        int32_t groupEnd = own;
        int32_t tolerance = 0;
        // An unfinished prefix such as "xs:" comes as a name and a separate colon. CharAt makes
        // sure that the colon follows directly, so the group becomes "xs:".
        if (token == T::X_EQName && !steps.HasColon(i) && steps.CharAt(own) == u':' &&
            steps.Token(i + 1) == T::X_Colon) {
            groupEnd = steps.End(i + 1);
        } else if (token == T::X_At) {
            groupEnd = std::max(own, steps.End(i + 1));
        } else if (IsAxis(token)) {
            groupEnd = std::max(own, steps.End(i + 1));
            // The group of "child::a" ends at position 8, where "a" starts. The tolerance leaves
            // that position to the name, so only carets up to 7 count as the axis.
            tolerance = -1;
        } else if (token == T::X_Dollar && steps.Type(i + 1) == TyXPath31TokenType::xtVariableRef) {
            groupEnd = steps.End(i + 1);
            // Here groupEnd already lies behind the variable's name, so an unfinished prefix as in
            // "$xs:" takes in its colon too.
            if (!steps.HasColon(i + 1) && steps.CharAt(groupEnd) == u':' && steps.Token(i + 2) == T::X_Colon)
                groupEnd = steps.End(i + 2);
        } else if (token == T::X_Cast || token == T::X_Castable || token == T::X_Instance || token == T::X_Treat) {
            // Operators of two words, such as "instance of", are treated as one group.
            groupEnd = std::max(own, steps.End(i + 1));
        } else if (token == T::X_Hash) {
            tolerance = -1;
        }
        // The end itself counts when the tolerance is 0, so a caret directly behind a word still
        // belongs to it.
        if (caret < start || caret > groupEnd + tolerance)
            continue;
        // The continuation matters only for the token that holds the caret.
        int32_t nonGroupEnd = groupEnd;
        if (IsAxis(token)) {
            // Step i + 1 is the "::" and i + 2 the node test. An item type adds its two
            // parentheses: in "child::node()" step i + 4 is the ")", so the continuation is the
            // whole text.
            if (steps.Type(i + 2) == TyXPath31TokenType::xtItemType)
                nonGroupEnd = steps.End(i + 4);
            else if (steps.Type(i + 2) == TyXPath31TokenType::xtNameTest)
                nonGroupEnd = steps.End(i + 2);
        } else if (token == T::X_Array_ALT_1 || token == T::X_Function_ALT_1 || token == T::X_Map_ALT_1) {
            // The search runs on the text behind the group, so its result is added to groupEnd to
            // get a position in the full text.
            nonGroupEnd = groupEnd + FindXPath31MatchingBracket(XPath31.mid(groupEnd - 1), T::X_RCurlyBracket);
        } else if (token == T::X_EQName_ALT_2 || token == T::X_EQName_ALT_3 || IsKindTest(token)) {
            nonGroupEnd = groupEnd + FindXPath31MatchingBracket(XPath31.mid(groupEnd - 1), T::X_RParenthesis);
        } else if (token == T::X_Every || token == T::X_For || token == T::X_If || token == T::X_Let ||
                   token == T::X_Some) {
            nonGroupEnd = FindXPath31TemplateTail(XPath31, start);
        }
        // The continuation never ends before the group, whatever the searches return.
        nonGroupEnd = std::max(nonGroupEnd, groupEnd);
        Left = XPath31.left(start - 1);
        Right = XPath31.mid(start - 1, caret - start);
        RightGroup = XPath31.mid(start - 1, groupEnd - start);
        RightNonGroup = XPath31.mid(start - 1, nonGroupEnd - start);
        return;
    }
    // No word holds the caret: everything before it goes to Left, and the other results are
    // cleared because the caller's strings may hold old values.
    Left = XPath31.left(caret - 1);
    Right.clear();
    RightGroup.clear();
    RightNonGroup.clear();
}
