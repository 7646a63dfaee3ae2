#pragma once
// Where a "for", "let", "some", "every" or "if" expression that begins at a
// given token ends, so that a chosen completion replaces the whole of it.

#include "XPath31/XPath31Parser_y.h"

// Counts the open ExprSingle rules and writes, when the one that began with
// the head token is left, the index of the token after it into Tail.
class CyXPath31ParserListenerTemplateFinder : public CyObject,
                                              public virtual IyXPath31ParserListener,
                                              public virtual IyXPath31ParserListenerFilter {
public:
    CyXPath31ParserListenerTemplateFinder(const QString &XPath31, int32_t XPath31TemplateHead,
                                          int32_t &XPath31TemplateTail);

    void EnterRule(const QString &Rule, int32_t XPath31TokenIndex) override;
    void LeaveRule(const QString &Rule, int32_t XPath31TokenIndex) override;
    void Match(PyXPath31Step PreviousPreviousStep, PyXPath31Step PreviousStep, PyXPath31Step Step) override;
    bool HearsRule(TyXPath31ParserRule Rule) override { return Rule == TyXPath31ParserRule::xprExprSingle; }

private:
    int32_t _Level = 0;
    int32_t _LevelHit = -1;
    int32_t _XPath31TemplateHead;
    int32_t *_XPath31TemplateTailP;
};

// The 1-based index just after the expression that starts with the token at
// XPath31TemplateHead; the text's length + 1 when it runs to the end or does
// not parse.
int32_t FindXPath31TemplateTail(const QString &XPath31, int32_t XPath31TemplateHead);
