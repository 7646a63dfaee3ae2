#pragma once
// Helpers shared by the XPath 3.1 tests: scanning a whole text, parsing with a
// rule and reading what the parser left behind.

#include "XPath31/XPath31Parser_y.h"

#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

inline std::string S(const QString &Text) { return Text.toStdString(); }

struct TyParseOutcome {
    bool Ok = false;
    QString Message;
    Ref<CyXPath31Parser> Parser;
    std::vector<TyXPath31Token> Expected() const {
        std::vector<TyXPath31Token> result;
        const auto set = Parser->getXPath31ExpectedTokens();
        for (int32_t i = 0; i < set->getCount(); ++i)
            result.push_back(set->getXPath31Tokens(i));
        return result;
    }
    int32_t ExpectedCount() const { return Parser->getXPath31ExpectedTokens()->getCount(); }
    int32_t ExpectedPairCount() const {
        int32_t n = 0;
        const auto types = Parser->getXPath31ExpectedTokenTypes();
        for (int t = 0; t < XPath31TokenCount; ++t)
            for (int y = 0; y < XPath31TokenTypeCount; ++y)
                n += types->Find(TyXPath31Token(t), TyXPath31TokenType(y));
        return n;
    }
};

inline TyParseOutcome ParseText(const QString &Text, TyXPath31ParserRule Rule = TyXPath31ParserRule::xprExpr,
                                const Ref<IyXPath31ParserListener> &Listener = nullptr, bool FromXML = false) {
    TyParseOutcome o;
    o.Parser = New<CyXPath31Parser>(Text, Rule, Listener, FromXML);
    try {
        o.Parser->Parse();
        o.Ok = true;
    } catch (const QuintleException &E) {
        o.Message = E.getMessageW();
    }
    return o;
}

// The tokens of the steps from the first real token up to (not including) the
// first X_EOF, after a parse.
inline std::vector<TyXPath31Token> StepTokens(const TyXPath31Steps &Steps) {
    std::vector<TyXPath31Token> result;
    for (int32_t i = 3; i < Steps.Length() && Steps[i].XPath31Token != TyXPath31Token::X_EOF; ++i)
        result.push_back(Steps[i].XPath31Token);
    return result;
}
