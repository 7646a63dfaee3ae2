#include "XPath31/XPath31BracketMatcher_y.h"

#include "XPath31/XPath31Tokenizer_y.h"

int32_t FindXPath31MatchingBracket(const QString &XPath31, TyXPath31Token Closing) {
    const int32_t length = int32_t(XPath31.size());
    TyXPath31Token opening = TyXPath31Token::X_LParenthesis;
    if (Closing == TyXPath31Token::X_RCurlyBracket)
        opening = TyXPath31Token::X_LCurlyBracket;
    else if (Closing == TyXPath31Token::X_RSquareBracket)
        opening = TyXPath31Token::X_LSquareBracket;
    try {
        CyXPath31Tokenizer tokenizer(XPath31, false);
        int32_t counter = 0;
        while (!tokenizer.getIsDone()) {
            const PyXPath31Step step = tokenizer.getCurrentStep();
            if (step->XPath31Token == opening) {
                ++counter;
            } else if (step->XPath31Token == Closing) {
                // A bracket that closes nothing opened here does not count.
                if (counter > 0 && --counter == 0)
                    return step->XPath31TokenIndex + step->getXPath31TokenTextLength() - 1;
            }
            tokenizer.Next(QString(), TyXPath31TokenType::xtError);
        }
    } catch (const QuintleException &) {
        // The text stops scanning: the continuation runs to its end.
    }
    return length;
}
