#pragma once
// The token kinds of the JSON scanner and the names messages give them.

#include <QString>

#include <vector>

enum TyJSONToken {
    jsonBOI,
    jsonEOI,
    jsonError,
    jsonColon,
    jsonComma,
    jsonLeftCurlyBracket,
    jsonLeftSquareBracket,
    jsonRightCurlyBracket,
    jsonRightSquareBracket,
    jsonLiteralFalse,
    jsonLiteralNull,
    jsonLiteralTrue,
    jsonNumber,
    jsonString,
    jsonWhitespace
};

// The literal texts; the scanner matches against them.
extern const char16_t *const JSONLiteralFalseText;
extern const char16_t *const JSONLiteralNullText;
extern const char16_t *const JSONLiteralTrueText;

QString JSONTokenText(TyJSONToken Token);
QString JSONTokensText(const std::vector<TyJSONToken> &Tokens);

// "a", "a or b", "a, b or c".
QString JSONJoinTexts(const std::vector<QString> &Texts);
