/*
 * Cuts a line into tokens by a table of nested contexts such as comments, strings and text. First
 * sets the stack and the line's bounds and moves to the first token; Next publishes the role
 * chosen by the previous step and, for a body token, looks ahead for the symbol that ends it and
 * so fixes the next role. The stack at the end of a line is what the next line must be started
 * with. SetContext and the Find methods answer questions about the token at a caret.
 */
#include "Syntax/GrammarParser_y.h"

#include "Syntax/LineColoring_y.h"

#include <cstring>

namespace {

// True when every entry of Word names a context of the table, or Word is
// the error state itself.
bool IsWordOfGrammar(Int64 Word, Int64 ErrorContext) {
    if (Word == ErrorContext)
        return true;
    // Each four bits of the word name one context. With ErrorContext 5, 0x31 holds 1 and 3 and
    // passes, while 0x71 fails on the 7. A word of 0 has no entries and passes.
    for (UInt64 w = UInt64(Word); w != 0; w >>= 4)
        if (Int64(w & 0xF) >= ErrorContext)
            return false;
    return true;
}

bool InSet(const QString &Set, char16_t C) { return Set.contains(QChar(C)); }

} // namespace

CyGrammarParser::CyGrammarParser(const QString &Name, std::shared_ptr<const TyArrayOfContext> Contexts,
                                 Int64 ErrorContext, std::shared_ptr<const TyArrayOfKeywordGroup> KeywordGroups,
                                 std::shared_ptr<const TyArrayOfVariable> Variables)
    : _Name(Name), _Contexts(std::move(Contexts)), _ErrorContext(ErrorContext),
      _KeywordGroups(std::move(KeywordGroups)), _Variables(std::move(Variables)) {}

bool CyGrammarParser::Matches(const QString &Symbol, const char16_t *P) const {
    const qsizetype count = Symbol.size();
    // An empty symbol never matches, so contexts without a close or escape symbol need no test of
    // their own. The length is checked first: a symbol of 3 units with 2 left is refused without
    // reading past the line.
    return count > 0 && _TailOfLine - P >= count && std::memcmp(P, Symbol.utf16(), size_t(count) * 2) == 0;
}

void CyGrammarParser::First(Int64 ContextStack, const char16_t *HeadOfLine, const char16_t *TailOfLine) {
    // A word saved by another colouring (the file type changed and the lines
    // were not recomputed yet) would name contexts past the table.
    if (!IsWordOfGrammar(ContextStack, _ErrorContext))
        ContextStack = _ErrorContext;
    _ContextStack = New<CyContextStack>(ContextStack, _ErrorContext);
    // A line begins in the body of the context on top of the stack, which is how a comment opened
    // on an earlier line continues.
    _ContextState = TyContextState::csBody;
    _Delta = 0;
    _HeadOfLine = HeadOfLine;
    _TailOfLine = TailOfLine;
    _CurrentContext = nullptr;
    _CurrentContextState = TyContextState::csOpenSymbol;
    _CurrentDelta = 0;
    _HeadOfCurrentToken = nullptr;
    // Next starts each token at the tail of the one before, so this puts the first token at the
    // head of the line.
    _TailOfCurrentToken = HeadOfLine;
    Next();
}

void CyGrammarParser::Next() {
    if (!_ContextStack)
        return; // no line started yet
    // Taken before a close symbol pops the stack, so the closing token still belongs to the
    // context it closes.
    const TyContext &context = (*_Contexts)[size_t(_ContextStack->getCurrentID())];
    _CurrentContext = &context;
    _CurrentContextState = _ContextState;
    // The delta before this token; an indenting open or close symbol changes _Delta only for the
    // tokens after it.
    _CurrentDelta = _Delta;
    _HeadOfCurrentToken = _TailOfCurrentToken;
    switch (_ContextState) {
    case TyContextState::csOpenSymbol:
        _ContextState = TyContextState::csBody;
        if (context.Indent)
            ++_Delta;
        _TailOfCurrentToken = _HeadOfCurrentToken + context.OpenSymbol.size();
        break;
    case TyContextState::csCloseSymbol:
        _ContextStack->Pop();
        _ContextState = TyContextState::csBody;
        if (context.Indent)
            --_Delta;
        // An empty CloseSymbol makes an empty token whose only effect is to leave the context.
        _TailOfCurrentToken = _HeadOfCurrentToken + context.CloseSymbol.size();
        break;
    case TyContextState::csDelimiter:
        _ContextState = TyContextState::csBody;
        _TailOfCurrentToken = _HeadOfCurrentToken + 1;
        break;
    case TyContextState::csWhitespace: {
        _ContextState = TyContextState::csBody;
        // ScanBody has already found the first unit to be whitespace; the rest of the run joins
        // the same token.
        const char16_t *p = _HeadOfCurrentToken + 1;
        while (p < _TailOfLine && InSet(context.Whitespace, *p))
            ++p;
        _TailOfCurrentToken = p;
        break;
    }
    case TyContextState::csBody:
        ScanBody(context);
        break;
    }
}

// Extends a body token until something ends it and leaves the role of the next token in
// _ContextState. The order of the tests is the precedence: escape, close, sub-context, delimiter,
// whitespace, variable. The token may be empty, as when a line starts with an open symbol.
void CyGrammarParser::ScanBody(const TyContext &Context) {
    const char16_t *p = _HeadOfCurrentToken;
    const bool breaks = (_BodyBreak > 0 || _BodyBreakAt) &&
                        (Context.Type_ == TyContextType::ctComment || Context.Type_ == TyContextType::ctString);
    const char16_t *const longest = breaks && _BodyBreak > 0 && _TailOfLine - p > _BodyBreak ? p + _BodyBreak : nullptr;
    while (p < _TailOfLine) {
        // Never between the halves of a pair.
        if (breaks && p > _HeadOfCurrentToken && ((longest && p >= longest) || p == _BodyBreakAt) &&
            !QChar::isLowSurrogate(*p)) {
            _TailOfCurrentToken = p;
            return;
        }
        // Tested before the close symbol so that an escaped one does not end the context. A
        // single-unit escape such as a backslash takes the next unit with it, if there is one; a
        // longer one such as a doubled quote is taken whole. The token ends after it but the state
        // stays body, so a string can have several body tokens.
        if (Matches(Context.CloseEscapeSymbol, p)) {
            if (Context.CloseEscapeSymbol.size() == 1)
                p += p + 1 < _TailOfLine ? 2 : 1;
            else
                p += Context.CloseEscapeSymbol.size();
            _TailOfCurrentToken = p;
            return;
        }
        if (Matches(Context.CloseSymbol, p)) {
            _ContextState = TyContextState::csCloseSymbol;
            _TailOfCurrentToken = p;
            return;
        }
        // The first match wins, so of two open symbols where one begins the other, the longer must
        // come first in SubContexts.
        for (const int32_t sub : Context.SubContexts)
            if (Matches((*_Contexts)[size_t(sub)].OpenSymbol, p)) {
                // The stack is ahead of the token from here on: it already names the sub-context
                // while the current token is still the text before its open symbol.
                _ContextStack->Push(sub);
                _ContextState = TyContextState::csOpenSymbol;
                _TailOfCurrentToken = p;
                return;
            }
        if (InSet(Context.Delimiters, *p)) {
            _ContextState = TyContextState::csDelimiter;
            _TailOfCurrentToken = p;
            return;
        }
        if (InSet(Context.Whitespace, *p)) {
            _ContextState = TyContextState::csWhitespace;
            _TailOfCurrentToken = p;
            return;
        }
        const TyVariable *variable = nullptr;
        for (const int32_t id : Context.Variables)
            if (Matches((*_Variables)[size_t(id)].OpenSymbol, p)) {
                variable = &(*_Variables)[size_t(id)];
                break;
            }
        if (variable) {
            // A variable starts a token of its own, so that FindVariable can look for its symbol
            // at the token's head. With the symbol $, a$b gives a and then $b; at the head the
            // symbol is stepped over and the scan goes on.
            if (p > _HeadOfCurrentToken) {
                _TailOfCurrentToken = p;
                return;
            }
            p += variable->OpenSymbol.size();
            continue;
        }
        ++p;
    }
    _TailOfCurrentToken = p;
    // A context without a close symbol, such as a line comment, ends with the line. The root, ID
    // 0, is never closed this way.
    if (Context.ID != 0 && Context.CloseSymbol.isEmpty())
        _ContextState = TyContextState::csCloseSymbol;
}

bool CyGrammarParser::getIsDone() {
    // The state matters too: at the line's end an empty close token may still be due, and stopping
    // before it would carry the context into the next line.
    return _HeadOfCurrentToken == _TailOfLine && _ContextState == TyContextState::csBody;
}

Int64 CyGrammarParser::getContextStack() { return _ContextStack ? _ContextStack->getContextStack() : 0; }

bool CyGrammarParser::IsTextBody() const {
    return _CurrentContext && _CurrentContext->Type_ == TyContextType::ctText &&
           _CurrentContextState == TyContextState::csBody;
}

bool CyGrammarParser::SetContext(const Ref<IxTextListRD> &TextList, int32_t CurrentCharOffset, int32_t CurrentLine) {
    const PxItem item = TextList->getItems(CurrentLine);
    const char16_t *text = LineText(item, _Units);
    // Relies on the StackG saved in the line's record, so the lines must have been scanned up to
    // here.
    First(item->getStackG(), text, text + _Units.Count);
    // Offsets, not pointers: the caret may lie past the line's end.
    const Int64 caret = Int64(CurrentCharOffset) - 1;
    for (;;) {
        const Int64 tail = _TailOfCurrentToken - _HeadOfLine;
        // A text token also takes a caret right at its tail, so a caret just behind a word finds
        // the word. Other tokens do so only at the line's end. In ab cd, with the space as
        // whitespace, offset 3 is caret 2 and stops on ab; offset 4 is caret 3, passes the space
        // and stops on cd.
        if (IsTextBody()) {
            if (caret <= tail)
                return true;
        } else if (_TailOfCurrentToken == _TailOfLine) {
            if (caret <= tail)
                return true;
        } else if (caret < tail) {
            return true;
        }
        Next();
        // The caret lies past the end of the line.
        if (getIsDone())
            return false;
    }
}

int32_t CyGrammarParser::FindKeyword() {
    if (!IsTextBody())
        return -1;
    const QString token = QString::fromUtf16(_HeadOfCurrentToken, _TailOfCurrentToken - _HeadOfCurrentToken);
    const TyKeywordsCache &cache = _CurrentContext->KeywordsCache;
    int32_t where = 0;
    if (_CurrentContext->KeywordsCaseSensitive)
        return KeywordFind(cache.Keywords, token, where) ? cache.GroupIDs[size_t(where)] : -1;
    // The lowercase list has its own group array; an index found in one list is valid only for the
    // array beside it.
    return KeywordFind(cache.KeywordsLowercase, KeywordToLower(token), where) ? cache.GroupIDsLowercase[size_t(where)]
                                                                              : -1;
}

// Returns the position in the context's own Variables list, not the index in the shared table:
// with Variables {4, 7} and a token that starts with the symbol of 7, the result is 1. Outside a
// text body it is -1.
int32_t CyGrammarParser::FindVariable() {
    if (!IsTextBody())
        return -1;
    const TyArrayOfInteger &variables = _CurrentContext->Variables;
    for (size_t i = 0; i < variables.size(); ++i)
        if (Matches((*_Variables)[size_t(variables[i])].OpenSymbol, _HeadOfCurrentToken))
            return int32_t(i);
    return -1;
}

// Lists the open symbols that can start a sub-context of the current one. The result is true even
// when the list stays empty.
bool CyGrammarParser::FindContexts(TyArrayOfString &Contexts) {
    Contexts.clear();
    if (_CurrentContext)
        for (const int32_t sub : _CurrentContext->SubContexts)
            Contexts.push_back((*_Contexts)[size_t(sub)].OpenSymbol);
    return true;
}

bool CyGrammarParser::FindKeywords(PyArrayOfString &Keywords, PyArrayOfString &KeywordsLowercase) {
    // Before the first line there is no context whose lists could be lent.
    if (!_CurrentContext) {
        Keywords = KeywordsLowercase = nullptr;
        return false;
    }
    // Lends pointers into the context table instead of copying, so they must not outlive that
    // table.
    Keywords = &_CurrentContext->KeywordsCache.Keywords;
    KeywordsLowercase = &_CurrentContext->KeywordsCache.KeywordsLowercase;
    return true;
}
