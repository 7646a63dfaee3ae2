#pragma once
// Helpers of the keyword-grammar tests: a line cut into tokens, written as
// "[text]<context><role>" where the role is O (open symbol), B (body),
// K<group> (a keyword body), C (close symbol), D (delimiter) or W
// (whitespace run).

#include "Syntax/Syntax_y.h"

#include <QStringList>

#include <gtest/gtest.h>

struct TyParsedLine {
    QString Tokens;
    Int64 EndWord = 0;
    int32_t Delta = 0;
};

inline QString RoleCode(const Ref<IyGrammarParser> &P) {
    switch (P->getCurrentContextState()) {
    case TyContextState::csOpenSymbol:
        return QStringLiteral("O");
    case TyContextState::csCloseSymbol:
        return QStringLiteral("C");
    case TyContextState::csDelimiter:
        return QStringLiteral("D");
    case TyContextState::csWhitespace:
        return QStringLiteral("W");
    case TyContextState::csBody: {
        const int32_t group = P->FindKeyword();
        return group == -1 ? QStringLiteral("B") : QStringLiteral("K%1").arg(group);
    }
    }
    return QStringLiteral("?");
}

// Every token of Line from Word, the last (empty, done) one included unless
// SkipEmpty drops all empty tokens.
inline TyParsedLine ParseLine(const Ref<IyGrammarParser> &P, const QString &Line, Int64 Word, bool SkipEmpty = false) {
    const auto *head = reinterpret_cast<const char16_t *>(Line.utf16());
    QStringList tokens;
    P->First(Word, head, head + Line.size());
    for (int guard = 0; guard < 1000; ++guard) {
        const QString text = QString::fromUtf16(P->getHeadOfCurrentToken(),
                                                P->getTailOfCurrentToken() - P->getHeadOfCurrentToken());
        if (!(SkipEmpty && text.isEmpty()))
            tokens << QStringLiteral("[%1]%2%3").arg(text).arg(P->getCurrentContext()->ID).arg(RoleCode(P));
        if (P->getIsDone())
            return {tokens.join(u' '), P->getContextStack(), P->getCurrentDelta()};
        P->Next();
    }
    ADD_FAILURE() << "the line never ends: " << Line.toStdString();
    return {};
}
