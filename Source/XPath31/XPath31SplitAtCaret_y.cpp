#include "XPath31/XPath31SplitAtCaret_y.h"

#include "XPath31/XPath31Tokenizer_y.h"

#include <algorithm>

void SplitXPath31AtCaret(const QString &XPath31, int32_t CaretOffset, TyXPath31ParserRule XPath31ParserRule,
                         QString &Left, QString &TokenToCaret, QString &Token, QString &TokenWithContinuation) {
    const qsizetype caret = std::clamp<qsizetype>(CaretOffset, 0, XPath31.size());
    Left = XPath31.left(caret);
    TokenToCaret.clear();
    Token.clear();
    TokenWithContinuation.clear();
    try {
        CyXPath31Tokenizer tokenizer(XPath31, XPath31ParserRule == TyXPath31ParserRule::xprAVT);
        // The steps point into the tokenizer's own copy of the text.
        const QChar *start = tokenizer.getXPath31Steps().getText().constData();
        // The first step is the text's start; each Next makes the following
        // token the current one.
        for (;;) {
            tokenizer.Next(QString(), TyXPath31TokenType::xtError);
            if (tokenizer.getIsDone())
                break;
            const PyXPath31Step step = tokenizer.getCurrentStep();
            const qsizetype head = step->PHead - start;
            const qsizetype tail = step->PTail - start;
            if (head > caret)
                break;
            if (head <= caret && caret < tail) {
                Left = XPath31.left(head);
                TokenToCaret = XPath31.mid(head, caret - head);
                Token = XPath31.mid(head, tail - head);
                TokenWithContinuation = Token;
                // A name step's continuation: the name glued to an axis mark
                // ("@", "$") or a prefix ("p:" then "name").
                const PyXPath31Step next = tokenizer.getNextStep();
                if (next->XPath31Token != TyXPath31Token::X_EOF && next->PHead == step->PTail)
                    TokenWithContinuation += XPath31.mid(tail, next->PTail - next->PHead);
                return;
            }
        }
    } catch (const QuintleException &) {
        // A text that does not scan: what was split so far stands.
    }
}
