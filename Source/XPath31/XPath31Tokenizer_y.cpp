/*
 * Feeds the parser tokens and decides by context whether a name is a name or a keyword. The step
 * array ends in a window of three: the current token, the next one and the one after it. Each Next
 * stamps the current step with the rule context that consumed it, scans one token further and
 * settles the new current token, whose role can depend on that context and on the two tokens
 * ahead. Next must therefore be called once per token, in order. One finished step array is kept
 * per thread for reuse.
 */
#include "XPath31/XPath31Tokenizer_y.h"

#include "XPath31/XPath31TokenizerFollowers_y.h"

#include <iterator>
#include <vector>

namespace {
using enum TyXPath31Token;

// The words the tokenizer may turn into keywords, numbered for a switch.
enum TyWord : uint8_t {
    wNone,
    wEvery,
    wFor,
    wLet,
    wSome,
    wArray,
    wFunction,
    wMap,
    wAttribute,
    wComment,
    wDocumentNode,
    wElement,
    wEmptySequence,
    wIf,
    wItem,
    wNamespaceNode,
    wNode,
    wProcessingInstruction,
    wSchemaAttribute,
    wSchemaElement,
    wText,
    wAncestor,
    wAncestorOrSelf,
    wChild,
    wDescendant,
    wDescendantOrSelf,
    wFollowing,
    wFollowingSibling,
    wNamespace,
    wParent,
    wPreceding,
    wPrecedingSibling,
    wSelf,
    wCast,
    wCastable,
    wInstance,
    wTreat,
    wAnd,
    wAs,
    wDiv,
    wElse,
    wEq,
    wExcept,
    wGe,
    wGt,
    wIDiv,
    wIn,
    wIntersect,
    wIs,
    wLe,
    wLt,
    wMod,
    wNe,
    wOr,
    wReturn,
    wSatisfies,
    wThen,
    wTo,
    wUnion,
    wSwitch,
    wTypeswitch
};

struct TyWordInfo {
    const char *Text;
    TyWord Word;
    TyXPath31Token Token; // the keyword token the word becomes (the most common variant)
};

constexpr TyWordInfo Words[] = {
    {"every", wEvery, X_Every},
    {"for", wFor, X_For},
    {"let", wLet, X_Let},
    {"some", wSome, X_Some},
    {"array", wArray, X_Array_ALT_2},
    {"function", wFunction, X_Function_ALT_1},
    {"map", wMap, X_Map_ALT_2},
    {"attribute", wAttribute, X_Attribute_ALT_1},
    {"comment", wComment, X_Comment},
    {"document-node", wDocumentNode, X_DocumentNode},
    {"element", wElement, X_Element},
    {"empty-sequence", wEmptySequence, X_EmptySequence},
    {"if", wIf, X_If},
    {"item", wItem, X_Item},
    {"namespace-node", wNamespaceNode, X_NamespaceNode},
    {"node", wNode, X_Node},
    {"processing-instruction", wProcessingInstruction, X_ProcessingInstruction},
    {"schema-attribute", wSchemaAttribute, X_SchemaAttribute},
    {"schema-element", wSchemaElement, X_SchemaElement},
    {"text", wText, X_Text},
    {"ancestor", wAncestor, X_Ancestor},
    {"ancestor-or-self", wAncestorOrSelf, X_AncestorOrSelf},
    {"child", wChild, X_Child},
    {"descendant", wDescendant, X_Descendant},
    {"descendant-or-self", wDescendantOrSelf, X_DescendantOrSelf},
    {"following", wFollowing, X_Following},
    {"following-sibling", wFollowingSibling, X_FollowingSibling},
    {"namespace", wNamespace, X_Namespace},
    {"parent", wParent, X_Parent},
    {"preceding", wPreceding, X_Preceding},
    {"preceding-sibling", wPrecedingSibling, X_PrecedingSibling},
    {"self", wSelf, X_Self},
    {"cast", wCast, X_Cast},
    {"castable", wCastable, X_Castable},
    {"instance", wInstance, X_Instance},
    {"treat", wTreat, X_Treat},
    {"and", wAnd, X_And},
    {"as", wAs, X_As},
    {"div", wDiv, X_Div},
    {"else", wElse, X_Else},
    {"eq", wEq, X_FortranEq},
    {"except", wExcept, X_Except},
    {"ge", wGe, X_FortranGe},
    {"gt", wGt, X_FortranGt},
    {"idiv", wIDiv, X_IDiv},
    {"in", wIn, X_In},
    {"intersect", wIntersect, X_Intersect},
    {"is", wIs, X_Is},
    {"le", wLe, X_FortranLe},
    {"lt", wLt, X_FortranLt},
    {"mod", wMod, X_Mod},
    {"ne", wNe, X_FortranNe},
    {"or", wOr, X_Or},
    {"return", wReturn, X_Return},
    {"satisfies", wSatisfies, X_Satisfies},
    {"then", wThen, X_Then},
    {"to", wTo, X_To},
    {"union", wUnion, X_Union},
    {"switch", wSwitch, X_EQName},
    {"typeswitch", wTypeswitch, X_EQName},
};

// The unprefixed names that may not name a function in a call or a named
// function reference, because they begin other constructs.
bool IsReservedFunctionName(TyWord Word) {
    // Of these only "switch" and "typeswitch" get here before "(", since the others have become
    // keywords by then; before "#" all of them do, as in "if#1".
    switch (Word) {
    case wAttribute:
    case wComment:
    case wDocumentNode:
    case wElement:
    case wEmptySequence:
    case wFunction:
    case wIf:
    case wItem:
    case wMap:
    case wArray:
    case wNamespaceNode:
    case wNode:
    case wProcessingInstruction:
    case wSchemaAttribute:
    case wSchemaElement:
    case wSwitch:
    case wText:
    case wTypeswitch:
        return true;
    default:
        return false;
    }
}

// The words by length and first letter: every word is 2 to 22 lower-case
// letters and hyphens, and no length and letter begin more than three.
constexpr int MaxWordLength = 22;
constexpr int WordsPerBucket = 3;
struct TyWordBuckets {
    int8_t Index[MaxWordLength + 1][26][WordsPerBucket] = {};

    constexpr TyWordBuckets() {
        for (auto &length : Index)
            for (auto &bucket : length)
                for (int8_t &i : bucket)
                    i = -1;
        for (int w = 0; w < int(std::size(Words)); ++w) {
            int length = 0;
            while (Words[w].Text[length])
                ++length;
            int8_t *bucket = Index[length][Words[w].Text[0] - 'a'];
            int n = 0;
            // Runs at compile time, so a fourth word in a bucket or one longer than 22 letters is
            // an out-of-range access that stops the build. Length 2 with "i" is already full:
            // "if", "in", "is".
            while (bucket[n] >= 0)
                ++n;
            bucket[n] = int8_t(w);
        }
    }
};
constexpr TyWordBuckets WordBuckets;

const TyWordInfo *WordOf(QStringView Text) {
    const qsizetype length = Text.size();
    if (length < 2 || length > MaxWordLength)
        return nullptr;
    const char16_t first = Text[0].unicode();
    if (first < u'a' || first > u'z')
        return nullptr;
    // Bucket and text agree in length and first letter, so comparing starts at 1 and needs no end
    // check; slots fill from the front, so the first -1 ends the search.
    for (int8_t i : WordBuckets.Index[length][first - u'a']) {
        if (i < 0)
            return nullptr;
        const char *word = Words[i].Text;
        qsizetype k = 1;
        while (k < length && Text[k].unicode() == char16_t(word[k]))
            ++k;
        if (k == length)
            return &Words[i];
    }
    return nullptr;
}

// Set when the thread's spare step array is destroyed; trivially destructible,
// so it can be read until the thread ends.
thread_local bool SpareStepsGone = false;

// Step arrays whose capacity goes beyond this are not kept between parses.
constexpr size_t MaxSpareSteps = 4096 + 8;

} // namespace

// Gives the thread's slot for a spare array, or null once thread exit has destroyed it. A
// tokenizer that dies later than the slot then frees its array instead of storing it in a dead
// object.
std::shared_ptr<TyXPath31Steps::TyData> *CyXPath31Tokenizer::SpareSteps() {
    struct TySpare {
        std::shared_ptr<TyXPath31Steps::TyData> Data;
        ~TySpare() { SpareStepsGone = true; }
    };
    static thread_local TySpare spare;
    return SpareStepsGone ? nullptr : &spare.Data;
}

const QString &TyXPath31Step::getRuleContext() const { return XPath31RuleContextText(RuleContextKey); }

const QString &TyXPath31Steps::getText() const {
    static const QString Empty;
    return _Data ? _Data->Text : Empty;
}

CyXPath31Tokenizer::CyXPath31Tokenizer(const QString &XPath31, bool AVT, bool FromXML) : _XPath31(XPath31) {
    std::shared_ptr<TyXPath31Steps::TyData> *spare = SpareSteps();
    // Takes the spare out of the slot, so a second tokenizer alive on the same thread finds it
    // empty and makes its own.
    if (spare && *spare)
        _XPath31Steps._Data = std::move(*spare);
    else
        _XPath31Steps._Data = std::make_shared<TyXPath31Steps::TyData>();
    // Shares the text's buffer with the steps, whose PHead and PTail point into it, so that steps
    // still held elsewhere after the tokenizer is gone keep it alive.
    _XPath31Steps._Data->Text = _XPath31;
    const QChar *start = _XPath31.constData();
    _XPath31Scanner = New<CyXPath31Scanner>(AVT, start + _XPath31.size(), FromXML);
    auto &steps = _XPath31Steps._Data->Steps;
    // A token takes at least one character, so a short text never grows its
    // array; a long one starts at half and grows.
    const size_t length = size_t(_XPath31.size());
    // A text of 100 characters asks for 108 steps, one of 10,000 for 5,008, and from 1,048,576
    // characters on the request stays at 524,296.
    steps.reserve(length + 8 <= MaxSpareSteps ? length + 8 : std::min<size_t>(length, 1 << 20) / 2 + 8);
    // Three placeholders let Next and DisambiguateName index backwards from the first token. The
    // two calls below scan the first two tokens; the caller's first Next consumes the third
    // placeholder and so gives the context under which the first token is settled.
    for (int i = 0; i < 3; ++i) {
        TyXPath31Step step;
        step.PHead = step.PTail = start;
        steps.push_back(step);
    }
    Next(TyXPath31TokenType::xtError, -1);
    Next(TyXPath31TokenType::xtError, -1);
}

CyXPath31Tokenizer::~CyXPath31Tokenizer() {
    std::shared_ptr<TyXPath31Steps::TyData> &data = _XPath31Steps._Data;
    // A use count above 1 means someone else still holds these steps, so they must not be emptied.
    // Oversized arrays are freed rather than kept by the thread.
    if (data.use_count() != 1 || data->Steps.capacity() > MaxSpareSteps)
        return;
    std::shared_ptr<TyXPath31Steps::TyData> *spare = SpareSteps();
    if (!spare || *spare)
        return;
    // clear keeps the capacity, which is what the spare is for; the text is let go so that it does
    // not stay in memory with it.
    data->Steps.clear();
    data->Text = QString();
    *spare = std::move(data);
}

void CyXPath31Tokenizer::Next(const QString &RuleContext, TyXPath31TokenType XPath31TokenType) {
    // Without a context the key is -1, which is in no follower set, so a name that comes next is
    // judged as if it followed an operand.
    Next(XPath31TokenType, RuleContext.isEmpty() ? -1 : XPath31RuleContextKey(RuleContext));
}

void CyXPath31Tokenizer::Next(TyXPath31TokenType XPath31TokenType, int32_t ContextKey) {
    std::vector<TyXPath31Step> &steps = _XPath31Steps._Data->Steps;
    const size_t n = steps.size();
    {
        // In a block of its own because the reference dangles once emplace_back moves the array.
        TyXPath31Step &consumed = steps[n - 3];
        consumed.RuleContextKey = ContextKey;
        consumed.XPath31TokenType = XPath31TokenType;
    }
    const QChar *head = steps[n - 1].PTail;
    // A scan failure is kept as a step ahead of the current one and thrown only here, when it
    // becomes current, so the tokens before it are parsed first. The added X_EOF step keeps the
    // window at three for whoever reads the steps after the throw.
    if (steps[n - 2].XPath31Token == X_ERROR) {
        // The error step becomes the current one; the text ends after it.
        TyXPath31Step &fresh = steps.emplace_back();
        fresh.PHead = fresh.PTail = head;
        fresh.XPath31Token = X_EOF;
        ERROR(steps[n - 2].getXPath31TokenText());
    }
    TyXPath31Step &last = steps.emplace_back();
    const QChar *start = _XPath31.constData();
    const QChar *tail = head;
    try {
        const TyXPath31Token token = _XPath31Scanner->ScanXPath31(head, tail);
        last.XPath31Token = token;
        last.PHead = head;
        last.PTail = tail;
        last.XPath31TokenIndex = int32_t(head - start) + 1;
    } catch (const XPath31ScannerException &E) {
        last.PHead = E.getPStart();
        last.PTail = E.getPEnd();
        last.XPath31Token = X_ERROR;
        last.XPath31TokenIndex = int32_t(E.getPStart() - start) + 1;
        last.Text = E.getMessageW();
    }
    // Only names and the tokens that settle the name after them need more;
    // the rest are told apart here.
    constexpr uint64_t Settling = uint64_t(1) << int(X_EQName) | uint64_t(1) << int(X_NCName);
    // The two masks split the token values at 64. A token moved across that border gives an
    // invalid shift, which does not compile in a constexpr.
    constexpr uint64_t SettlingHigh = uint64_t(1) << (int(X_QMark) - 64) | uint64_t(1) << (int(X_Dollar) - 64) |
                                      uint64_t(1) << (int(X_Arrow) - 64);
    // Counted down before the mask test, since each step uses up one skip whether or not it is a
    // name.
    if (_Skip > 0) {
        --_Skip;
        return;
    }
    const int c = int(steps[n - 2].XPath31Token);
    if (c < 64 ? (Settling >> c) & 1 : (SettlingHigh >> (c - 64)) & 1)
        DisambiguateName(ContextKey);
}

// The order of the tests matters: first a token that settles its neighbour, then a keyword shown
// by the token after it, then the consumed context, and last the operator words. _Skip is the
// number of coming steps that are already settled.
void CyXPath31Tokenizer::DisambiguateName(int32_t ContextKey) {
    const auto in = [&](TyXPath31FollowerSet Set) { return IsXPath31Follower(Set, ContextKey); };
    if (_Skip > 0) {
        --_Skip;
        return;
    }
    auto &steps = _XPath31Steps._Data->Steps;
    const size_t L = steps.size();
    TyXPath31Step &C = steps[L - 3];
    TyXPath31Step &N = steps[L - 2];
    TyXPath31Step &NN = steps[L - 1];
    const TyXPath31Token c = C.XPath31Token;

    if (c == X_QMark) {
        // A "?" has three uses: alone as an argument, as in "f(?, 1)"; after the type of a cast,
        // as in "$x cast as xs:date?"; otherwise it stays X_QMark. Even for a "?" that opens the
        // text L is 6, so L - 6 is in range.
        const TyXPath31Step &P = steps[L - 4];
        if ((P.XPath31Token == X_Comma || P.XPath31Token == X_LParenthesis) &&
            (N.XPath31Token == X_Comma || N.XPath31Token == X_RParenthesis)) {
            C.XPath31Token = X_QMark_ALT_1;
        } else if (P.XPath31Token == X_EQName && steps[L - 5].XPath31Token == X_As &&
                   (steps[L - 6].XPath31Token == X_Cast || steps[L - 6].XPath31Token == X_Castable)) {
            C.XPath31Token = X_QMark_ALT_2;
        }
        return;
    }
    if (c == X_Dollar && N.XPath31Token == X_EQName) {
        // A variable may be called "div" or "if": renamed now and skipped next time, its name is
        // never looked up as a word.
        N.XPath31Token = X_EQName_ALT_1;
        _Skip = 1;
        return;
    }
    if (c == X_Arrow && N.XPath31Token == X_EQName) {
        N.XPath31Token = X_EQName_ALT_2;
        _Skip = 1;
        return;
    }
    if (c != X_EQName && c != X_NCName)
        return;

    const TyXPath31Token n = N.XPath31Token;
    // Only a name before "$", "(", "::" or "{" can be a keyword of rule 6.
    const bool keywordFollows = n == X_Dollar || n == X_LParenthesis || n == X_ColonColon || n == X_LCurlyBracket;
    const TyWordInfo *word = keywordFollows ? WordOf(C.getXPath31TokenTextView()) : nullptr;
    TyWord w = word ? word->Word : wNone;

    // Keywords recognised by the token that follows them.
    if (n == X_Dollar && (w == wEvery || w == wFor || w == wLet || w == wSome)) {
        // No skip here: the next call must see the "$" to rename the variable after it.
        C.XPath31Token = word->Token;
        return;
    }
    if (n == X_LParenthesis) {
        // Must come before the switch, which would give "map(*)" X_Map_ALT_2; the skip of 2 covers
        // "(" and "*".
        if (NN.XPath31Token == X_Asterisk && (w == wArray || w == wFunction || w == wMap)) {
            C.XPath31Token = w == wArray ? X_Array_ALT_3 : w == wFunction ? X_Function_ALT_3 : X_Map_ALT_3;
            _Skip = 2;
            return;
        }
        switch (w) {
        case wFunction:
            C.XPath31Token = in(TyXPath31FollowerSet::TypedFunctionTest) ? X_Function_ALT_2 : X_Function_ALT_1;
            _Skip = 1;
            return;
        case wArray:
        case wAttribute:
        case wComment:
        case wDocumentNode:
        case wElement:
        case wEmptySequence:
        case wIf:
        case wItem:
        case wMap:
        case wNamespaceNode:
        case wNode:
        case wProcessingInstruction:
        case wSchemaAttribute:
        case wSchemaElement:
        case wText:
            C.XPath31Token = word->Token;
            _Skip = 1;
            return;
        default:
            break;
        }
    }
    if (n == X_ColonColon) {
        switch (w) {
        case wAttribute:
            C.XPath31Token = X_Attribute_ALT_2;
            _Skip = 1;
            return;
        case wAncestor:
        case wAncestorOrSelf:
        case wChild:
        case wDescendant:
        case wDescendantOrSelf:
        case wFollowing:
        case wFollowingSibling:
        case wNamespace:
        case wParent:
        case wPreceding:
        case wPrecedingSibling:
        case wSelf:
            C.XPath31Token = word->Token;
            _Skip = 1;
            return;
        default:
            // Any other name before "::" is no axis, as in "foo::a". Next throws only for an error
            // step that is just becoming current, so this one stays in place for the caller to
            // meet.
            C.XPath31Token = X_ERROR;
            return;
        }
    }
    if (n == X_LCurlyBracket && (w == wArray || w == wMap)) {
        C.XPath31Token = w == wArray ? X_Array_ALT_1 : X_Map_ALT_1;
        _Skip = 1;
        return;
    }

    // Names by the rule context of the consumed step. A reserved name where a
    // function name belongs is an error step with the name as its text.
    if (c == X_EQName) {
        // After an operand the context is in no set, so the "and" of "a and (b)" falls through to
        // the operator words, while "and(1)" at the start of an Expr is a function call.
        if (n == X_LParenthesis && in(TyXPath31FollowerSet::FunctionCall)) {
            if (IsReservedFunctionName(w)) {
                C.XPath31Token = X_ERROR;
                return;
            }
            C.XPath31Token = X_EQName_ALT_3;
            _Skip = 1;
            return;
        }
        if (n == X_Hash && in(TyXPath31FollowerSet::NamedFunctionRef)) {
            // Looked up afresh because word is only set before "$", "(", "::" and "{".
            const TyWordInfo *named = WordOf(C.getXPath31TokenTextView());
            if (named && IsReservedFunctionName(named->Word)) {
                C.XPath31Token = X_ERROR;
                return;
            }
            C.XPath31Token = X_EQName_ALT_4;
            _Skip = 1;
            return;
        }
        // A plain name stays as it is, operator word or not: in "a/div" the "div" follows
        // X_Slash[RelativePathExpr] and names a node.
        if (in(TyXPath31FollowerSet::EQName))
            return;
    } else if (in(TyXPath31FollowerSet::NCName))
        return;

    if (!keywordFollows) {
        word = WordOf(C.getXPath31TokenTextView());
        w = word ? word->Word : wNone;
    }

    // Operator keywords after an operand.
    switch (w) {
    case wCast:
    case wCastable:
    case wTreat:
        // Only the pair makes the operator; "cast" without "as" stays a name. Both tokens are
        // settled at once and the second is skipped.
        if (N.getXPath31TokenTextView() == u"as") {
            C.XPath31Token = word->Token;
            N.XPath31Token = X_As;
            _Skip = 1;
        }
        return;
    case wInstance:
        if (N.getXPath31TokenTextView() == u"of") {
            C.XPath31Token = X_Instance;
            // "of" is not among Words, so this is the one place that makes it a keyword.
            N.XPath31Token = X_Of;
            _Skip = 1;
        }
        return;
    case wAnd:
    case wAs:
    case wDiv:
    case wElse:
    case wEq:
    case wExcept:
    case wGe:
    case wGt:
    case wIDiv:
    case wIn:
    case wIntersect:
    case wIs:
    case wLe:
    case wLt:
    case wMod:
    case wNe:
    case wOr:
    case wReturn:
    case wSatisfies:
    case wThen:
    case wTo:
    case wUnion:
        C.XPath31Token = word->Token;
        return;
    default:
        return;
    }
}

void CyXPath31Tokenizer::ERROR(const QString &Text) { throw QuintleException(Text); }
