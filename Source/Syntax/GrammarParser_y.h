#pragma once
// The parser of the simple language grammars: cuts one line into tokens from
// the context stack word saved for the line, and yields the word for the
// next line and the line's nesting delta. Each token carries its context and
// its role there, which is all the colouring and the grammar completion ask.

#include "Syntax/Context_y.h"
#include "Text/TextList_xI.h"

enum class TyContextState : uint8_t { csOpenSymbol, csBody, csCloseSymbol, csDelimiter, csWhitespace };

class IyGrammarParser : public virtual IyObject {
public:
    // TailOfLine is just after the line's last code unit (no line break).
    virtual void First(Int64 ContextStack, const char16_t *HeadOfLine, const char16_t *TailOfLine) = 0;
    virtual void Next() = 0;
    // Scans line CurrentLine up to the token at the 1-based column
    // CurrentCharOffset; false when the line ends before it.
    virtual bool SetContext(const Ref<IxTextListRD> &TextList, int32_t CurrentCharOffset, int32_t CurrentLine) = 0;
    virtual int32_t FindKeyword() = 0;
    virtual int32_t FindVariable() = 0;
    virtual bool FindContexts(TyArrayOfString &Contexts) = 0;
    virtual bool FindKeywords(PyArrayOfString &Keywords, PyArrayOfString &KeywordsLowercase) = 0;
    virtual QString getName() = 0;
    virtual bool getIsDone() = 0;
    virtual const char16_t *getHeadOfLine() = 0;
    virtual const char16_t *getTailOfLine() = 0;
    virtual Int64 getContextStack() = 0;
    virtual PyContext getCurrentContext() = 0;
    virtual TyContextState getCurrentContextState() = 0;
    virtual int32_t getCurrentDelta() = 0;
    virtual const char16_t *getHeadOfCurrentToken() = 0;
    virtual const char16_t *getTailOfCurrentToken() = 0;
    // Whether a parse begun by First at the current token's tail, in the
    // context stack now held, goes on as this one does.
    virtual bool getCanRestartAtTail() = 0;
    // The depth change from where the parse began to the current token's
    // tail.
    virtual int32_t getDeltaAtTail() = 0;
    // The text of a comment or string ends its token after Units units (0:
    // never) and at At when it reaches it (nullptr: nowhere): its colours do
    // not hang on where its tokens end, and a parse begun where one ended
    // goes on as the one that ended it, so a long line of one comment or
    // string has places to begin again.
    virtual void setBodyBreaks(int32_t Units, const char16_t *At) = 0;
};

// Reads the grammar's tables as they were when it was made; points into the
// caller's line, which must stay unchanged until the line is finished.
class CyGrammarParser : public CyObject, public virtual IyGrammarParser {
public:
    CyGrammarParser(const QString &Name, std::shared_ptr<const TyArrayOfContext> Contexts, Int64 ErrorContext,
                    std::shared_ptr<const TyArrayOfKeywordGroup> KeywordGroups,
                    std::shared_ptr<const TyArrayOfVariable> Variables);

    void First(Int64 ContextStack, const char16_t *HeadOfLine, const char16_t *TailOfLine) override;
    void Next() override;
    bool SetContext(const Ref<IxTextListRD> &TextList, int32_t CurrentCharOffset, int32_t CurrentLine) override;
    int32_t FindKeyword() override;
    int32_t FindVariable() override;
    bool FindContexts(TyArrayOfString &Contexts) override;
    bool FindKeywords(PyArrayOfString &Keywords, PyArrayOfString &KeywordsLowercase) override;
    QString getName() override { return _Name; }
    bool getIsDone() override;
    const char16_t *getHeadOfLine() override { return _HeadOfLine; }
    const char16_t *getTailOfLine() override { return _TailOfLine; }
    Int64 getContextStack() override;
    PyContext getCurrentContext() override { return _CurrentContext; }
    TyContextState getCurrentContextState() override { return _CurrentContextState; }
    int32_t getCurrentDelta() override { return _CurrentDelta; }
    const char16_t *getHeadOfCurrentToken() override { return _HeadOfCurrentToken; }
    const char16_t *getTailOfCurrentToken() override { return _TailOfCurrentToken; }
    bool getCanRestartAtTail() override { return _ContextStack && _ContextState == TyContextState::csBody; }
    int32_t getDeltaAtTail() override { return _Delta; }
    void setBodyBreaks(int32_t Units, const char16_t *At) override {
        _BodyBreak = Units;
        _BodyBreakAt = At;
    }

private:
    bool Matches(const QString &Symbol, const char16_t *P) const;
    bool IsTextBody() const;
    void ScanBody(const TyContext &Context);

    QString _Name;
    std::shared_ptr<const TyArrayOfContext> _Contexts;
    Int64 _ErrorContext;
    std::shared_ptr<const TyArrayOfKeywordGroup> _KeywordGroups;
    std::shared_ptr<const TyArrayOfVariable> _Variables;
    Ref<IyContextStack> _ContextStack;
    TyContextState _ContextState = TyContextState::csOpenSymbol;
    int32_t _Delta = -1;
    const char16_t *_HeadOfLine = nullptr;
    const char16_t *_TailOfLine = nullptr;
    // The units of the line SetContext reads, which the pointers point into.
    TyLineUnits _Units;
    PyContext _CurrentContext = nullptr;
    TyContextState _CurrentContextState = TyContextState::csOpenSymbol;
    int32_t _CurrentDelta = -1;
    const char16_t *_HeadOfCurrentToken = nullptr;
    const char16_t *_TailOfCurrentToken = nullptr;
    int32_t _BodyBreak = 0;
    const char16_t *_BodyBreakAt = nullptr;
};
