#pragma once
// Keeps every scanned token as a step, shows the parser a window of six steps
// around the current one, and settles after each consumed token whether the
// new current name is a keyword, a function name, a variable name and so on,
// from its neighbours and the consumed token's rule context.

#include "XPath31/XPath31Scanner_y.h"
#include "XPath31/XPath31TokenTypes_y.h"

#include <memory>
#include <vector>

// A step in its array holds no string: its text is read from the characters
// it spans and its rule context from the key the parser gave, when asked, so
// parsing copies no string per token. A step taken out of its array keeps its
// own copy of its text (KeepText), since the characters go with the array.
struct TyXPath31Step {
    const QChar *PHead = nullptr;
    const QChar *PTail = nullptr;
    TyXPath31Token XPath31Token = TyXPath31Token::X_BOF;
    TyXPath31TokenType XPath31TokenType = TyXPath31TokenType::xtError;
    int32_t XPath31TokenIndex = 1;
    // The rule context of the consumed token as token * XPath31ParserRuleCount
    // + rule, or -1 for none.
    int32_t RuleContextKey = -1;
    // The text where it is not read from the characters: the scanner's
    // message on the step of a lexical error, or the kept copy; else null.
    QString Text;

    // The token as written ("return", "a:b", "'x'"), or the message of a
    // lexical error.
    QString getXPath31TokenText() const { return Text.isNull() ? QString(PHead, PTail - PHead) : Text; }
    QStringView getXPath31TokenTextView() const {
        return Text.isNull() ? QStringView(PHead, PTail - PHead) : QStringView(Text);
    }
    int32_t getXPath31TokenTextLength() const { return Text.isNull() ? int32_t(PTail - PHead) : int32_t(Text.size()); }
    // "X_Comma[Expr]": the token and the rule that consumed it; empty before
    // it is consumed or where no rule was named.
    const QString &getRuleContext() const;
    // Makes the text the step's own, for a copy that outlives its array.
    void KeepText() {
        if (Text.isNull() && PTail != PHead)
            Text = QString(PHead, PTail - PHead);
    }
};

using PyXPath31Step = TyXPath31Step *;

// The step array, shared (not copied) by whoever holds it. It also holds the
// text the steps point into, so PHead and PTail stay valid as long as any
// holder of the array lives, whatever became of the tokenizer.
class TyXPath31Steps {
public:
    TyXPath31Steps() = default;
    int32_t Length() const { return _Data ? int32_t(_Data->Steps.size()) : 0; }
    TyXPath31Step &operator[](int32_t Index) const { return _Data->Steps[size_t(Index)]; }
    // The text whose characters the steps' PHead and PTail point at.
    const QString &getText() const;
    bool IsSameArray(const TyXPath31Steps &Other) const { return _Data == Other._Data; }

private:
    friend class CyXPath31Tokenizer;
    struct TyData {
        QString Text;
        std::vector<TyXPath31Step> Steps;
    };
    std::shared_ptr<TyData> _Data;
};

class IyXPath31Tokenizer : public virtual IyObject {
public:
    // RuleContext: "X_Comma[Expr]", the consumed token and its rule; a text
    // that names no token and rule is no context.
    virtual void Next(const QString &RuleContext, TyXPath31TokenType XPath31TokenType) = 0;
    virtual bool getIsDone() = 0;
    virtual PyXPath31Step getPreviousPreviousPreviousStep() = 0;
    virtual PyXPath31Step getPreviousPreviousStep() = 0;
    virtual PyXPath31Step getPreviousStep() = 0;
    virtual PyXPath31Step getCurrentStep() = 0;
    virtual PyXPath31Step getNextStep() = 0;
    virtual PyXPath31Step getNextNextStep() = 0;
    virtual PyXPath31Step getStep(int32_t Offset) = 0;
    virtual TyXPath31Steps getXPath31Steps() = 0;
};

class CyXPath31Tokenizer final : public CyObject, public virtual IyXPath31Tokenizer {
public:
    // FromXML: the text is XML character data as typed (see CyXPath31Scanner).
    CyXPath31Tokenizer(const QString &XPath31, bool AVT, bool FromXML = false);
    ~CyXPath31Tokenizer() override;

    void Next(const QString &RuleContext, TyXPath31TokenType XPath31TokenType) override;
    // The same with the context as its key, token * XPath31ParserRuleCount +
    // rule (-1 for none): the parser's path.
    void Next(TyXPath31TokenType XPath31TokenType, int32_t ContextKey);
    bool getIsDone() override { return getCurrentStep()->XPath31Token == TyXPath31Token::X_EOF; }
    PyXPath31Step getPreviousPreviousPreviousStep() override { return getStep(-3); }
    PyXPath31Step getPreviousPreviousStep() override { return getStep(-2); }
    PyXPath31Step getPreviousStep() override { return getStep(-1); }
    PyXPath31Step getCurrentStep() override { return getStep(0); }
    PyXPath31Step getNextStep() override { return getStep(1); }
    PyXPath31Step getNextNextStep() override { return getStep(2); }
    PyXPath31Step getStep(int32_t Offset) override {
        auto &steps = _XPath31Steps._Data->Steps;
        return &steps[steps.size() - 3 + size_t(Offset)];
    }
    TyXPath31Steps getXPath31Steps() override { return _XPath31Steps; }

protected:
    void DisambiguateName(int32_t ContextKey);
    [[noreturn]] virtual void ERROR(const QString &Text);

private:
    // The thread's step array kept from a finished parse that nobody else
    // held, for the next tokenizer; null once the thread's storage is gone.
    static std::shared_ptr<TyXPath31Steps::TyData> *SpareSteps();

    int32_t _Skip = 0;
    QString _XPath31;
    Ref<CyXPath31Scanner> _XPath31Scanner;
    TyXPath31Steps _XPath31Steps;
};
