#include "XPath31/XPath31Tooltips_y.h"

#include "XPath31/XPath31ParserListenerRules_y.h"

#include <QStringList>

namespace {
using X = TyXPath31Token;

bool IsOpening(X Token) {
    return Token == X::X_LParenthesis || Token == X::X_LSquareBracket || Token == X::X_LCurlyBracket;
}

bool IsClosing(X Token) {
    return Token == X::X_RParenthesis || Token == X::X_RSquareBracket || Token == X::X_RCurlyBracket;
}

// The number of arguments written in the argument list that starts at step
// Open ("("), or -1 when the list is not closed within the steps.
int32_t ArgumentCount(const TyXPath31Steps &Steps, int32_t Open, int32_t Last) {
    if (Open > Last || Steps[Open].XPath31Token != X::X_LParenthesis)
        return -1;
    int32_t depth = 1, commas = 0;
    bool any = false;
    for (int32_t i = Open + 1; i <= Last; ++i) {
        const X token = Steps[i].XPath31Token;
        if (IsClosing(token) && --depth == 0)
            return any ? commas + 1 : 0;
        if (IsOpening(token))
            ++depth;
        if (depth == 1 && token == X::X_Comma)
            ++commas;
        any = true;
    }
    return -1;
}
} // namespace

bool GetXPath31TooltipByPosition(const Ref<IyURL> &StylesheetURL, const Ref<IyXMLPrefixMappings> &PrefixMappings,
                                 const Ref<IyXMLPrefixMappings> &NamePrefixMappings, int32_t Line, int32_t Linepos,
                                 int32_t XPath31Line, int32_t XPath31Linepos, int32_t ContextLine,
                                 int32_t ContextLinepos, const QString &XPath31, TyXPath31ParserRule XPath31ParserRule,
                                 bool IsShadowAttribute, int32_t &Head, int32_t &Tail, QString &Tooltip, bool FromXML) {
    Tooltip.clear();
    Head = Tail = -1;
    // 1. The position as a character index into the expression; a position
    // on a line the expression does not reach answers false.
    int32_t offset;
    if (Line == XPath31Line) {
        offset = Linepos - XPath31Linepos + 1;
    } else {
        if (Line < XPath31Line)
            return false;
        const QStringList lines = XPath31.split(QStringLiteral("\r\n"));
        const int32_t before = Line - XPath31Line;
        if (before >= lines.size())
            return false;
        offset = Linepos;
        for (int32_t i = 0; i < before; ++i)
            offset += int32_t(lines[i].size()) + 2;
    }
    if (offset < 1 || offset > XPath31.size() + 1)
        return false;

    // 2. Parse with the rule-recording listener.
    int32_t ruleArity = -1, ruleHead = -1, ruleTail = -1;
    auto listener = New<CyXPath31ParserListenerRules>(offset, &ruleArity, &ruleHead, &ruleTail);
    auto parser = New<CyXPath31Parser>(XPath31, XPath31ParserRule, listener, FromXML);
    QString error;
    bool failed = false;
    try {
        parser->Parse();
    } catch (const std::exception &E) {
        failed = true;
        error = GetExceptionMessage(E);
    }

    // 3. and 4. The token under the position.
    const TyXPath31Steps steps = parser->getXPath31Steps();
    const int32_t last = steps.Length() - (failed ? 3 : 5);
    const QChar *start = steps.getText().constData();
    const QString ruleText = ruleHead > 0 && ruleTail >= ruleHead ? XPath31.mid(ruleHead - 1, ruleTail - ruleHead)
                                                                  : QString();
    for (int32_t i = 3; i <= last; ++i) {
        const TyXPath31Step &step = steps[i];
        Head = int32_t(step.PHead - start) + 1;
        Tail = int32_t(step.PTail - start) + 1;
        if (!(Head <= offset && offset < Tail))
            continue;
        if (step.XPath31TokenType == TyXPath31TokenType::xtError) {
            Tooltip = error;
            return true;
        }
        // A name test after "attribute::" looks back past the "::" to its axis.
        X previous = steps[i - 1].XPath31Token;
        if (previous == X::X_ColonColon && i >= 5)
            previous = steps[i - 2].XPath31Token;
        // After "=>" the arity is that of the argument list written after the name.
        const int32_t arity = step.XPath31Token == X::X_EQName_ALT_2 ? ArgumentCount(steps, i + 1, last) : ruleArity;
        Tooltip = GetXPath31TooltipByToken(StylesheetURL, PrefixMappings, NamePrefixMappings, ContextLine,
                                           ContextLinepos, XPath31ParserRule, IsShadowAttribute, step.XPath31Token,
                                           step.XPath31TokenType, step.getXPath31TokenText(), previous, arity,
                                           ruleText);
        return true;
    }
    return false;
}
