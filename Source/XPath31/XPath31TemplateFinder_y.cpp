/*
 * Parses the whole text and lets the parser's events find where one expression ends. Entering an
 * ExprSingle raises a level, the match of the head token remembers it, and the leave at that same
 * level writes the tail through a pointer to the caller's variable. That variable must therefore
 * outlive the parse.
 */
#include "XPath31/XPath31TemplateFinder_y.h"

CyXPath31ParserListenerTemplateFinder::CyXPath31ParserListenerTemplateFinder(const QString &XPath31,
                                                                             int32_t XPath31TemplateHead,
                                                                             int32_t &XPath31TemplateTail)
    : _XPath31TemplateHead(XPath31TemplateHead), _XPath31TemplateTailP(&XPath31TemplateTail) {
    XPath31TemplateTail = int32_t(XPath31.size()) + 1;
}

void CyXPath31ParserListenerTemplateFinder::EnterRule(const QString &Rule, int32_t) {
    if (Rule == XPath31ParserRuleNameRef(TyXPath31ParserRule::xprExprSingle))
        ++_Level;
}

void CyXPath31ParserListenerTemplateFinder::LeaveRule(const QString &Rule, int32_t XPath31TokenIndex) {
    if (Rule != XPath31ParserRuleNameRef(TyXPath31ParserRule::xprExprSingle))
        return;
    // In "(for $x in a return b, c)" with head 2, "for" hits level 2; the inner "a" and "b" leave
    // at 3, and only the leave at 2 writes 22, the comma's index.
    if (_LevelHit != -1 && _LevelHit == _Level) {
        _LevelHit = -1;
        *_XPath31TemplateTailP = XPath31TokenIndex;
    }
    --_Level;
}

void CyXPath31ParserListenerTemplateFinder::Match(PyXPath31Step, PyXPath31Step, PyXPath31Step Step) {
    if (Step->XPath31TokenIndex == _XPath31TemplateHead)
        _LevelHit = _Level;
}

int32_t FindXPath31TemplateTail(const QString &XPath31, int32_t XPath31TemplateHead) {
    int32_t tail = int32_t(XPath31.size()) + 1;
    const Ref<IyXPath31Parser> parser = New<CyXPath31Parser>(
        XPath31, TyXPath31ParserRule::xprExpr,
        New<CyXPath31ParserListenerTemplateFinder>(XPath31, XPath31TemplateHead, tail));
    try {
        parser->Parse();
    } catch (const QuintleException &) {
        // A template that does not parse runs to the end of the text.
    }
    return tail;
}
