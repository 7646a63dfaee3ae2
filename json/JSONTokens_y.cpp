/*
 * Turns token kinds into the words that messages show and joins several into one phrase. It also
 * holds the literal texts, which the names of the literal tokens are made from.
 */
#include "json/JSONTokens_y.h"

#include "Collections/Quintle_y.h"

// The tree's literal leaves hand out these pointers as their text and measure it up to the
// terminating zero.
const char16_t *const JSONLiteralFalseText = u"false";
const char16_t *const JSONLiteralNullText = u"null";
const char16_t *const JSONLiteralTrueText = u"true";

QString JSONTokenText(TyJSONToken Token) {
    switch (Token) {
    case jsonBOI:
        return QStringLiteral("begin-of-input");
    case jsonEOI:
        return QStringLiteral("end-of-input");
    case jsonError:
        return QStringLiteral("error");
    case jsonColon:
        return QStringLiteral("':'");
    case jsonComma:
        return QStringLiteral("','");
    case jsonLeftCurlyBracket:
        return QStringLiteral("'{'");
    case jsonLeftSquareBracket:
        return QStringLiteral("'['");
    case jsonRightCurlyBracket:
        return QStringLiteral("'}'");
    case jsonRightSquareBracket:
        return QStringLiteral("']'");
    case jsonLiteralFalse:
        return QString::fromUtf16(JSONLiteralFalseText);
    case jsonLiteralNull:
        return QString::fromUtf16(JSONLiteralNullText);
    case jsonLiteralTrue:
        return QString::fromUtf16(JSONLiteralTrueText);
    case jsonNumber:
        return QStringLiteral("number");
    case jsonString:
        return QStringLiteral("string");
    case jsonWhitespace:
        return QStringLiteral("whitespace");
    }
    // Reached only with a value that is none of the enumerators, as every one of them returns
    // above.
    throw CyShouldNeverHappenException();
}

QString JSONJoinTexts(const std::vector<QString> &Texts) {
    // An empty list has no front, and size() - 1 would wrap around below.
    if (Texts.empty())
        return QString();
    QString result = Texts.front();
    const size_t high = Texts.size() - 1;
    // Joins all but the last with commas. For a, b, c high is 2: the loop adds ", b" and the line
    // after it " or c". With one text high is 0 and nothing is added.
    for (size_t i = 1; i < high; ++i)
        result += QStringLiteral(", ") + Texts[i];
    if (high > 0)
        result += QStringLiteral(" or ") + Texts[high];
    return result;
}

QString JSONTokensText(const std::vector<TyJSONToken> &Tokens) {
    std::vector<QString> texts;
    texts.reserve(Tokens.size());
    for (const TyJSONToken token : Tokens)
        texts.push_back(JSONTokenText(token));
    return JSONJoinTexts(texts);
}
