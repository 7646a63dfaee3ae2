// The JSON text buffer, the names of tokens and grammar symbols, and how
// messages describe a single character.
#include "json/JSONCharacters_y.h"
#include "json/JSONMemory_y.h"
#include "json/JSONNonTerminals_y.h"
#include "json/JSONTokens_y.h"

#include "IO/Encoding_y.h"
#include "IO/MemoryStreams_y.h"

#include <gtest/gtest.h>

// Checks the parts that scanning and error messages rest on: the zero-terminated text buffer,
// filled from a string, from counted units or from a decoded byte stream, and the functions that
// put tokens, grammar symbols and single characters into words. The buffer gives its size in bytes
// with the terminator included, so n UTF-16 units make (n + 1) * 2.
TEST(JSONMemory, HoldsACopyFollowedByOneTerminator) {
    const Ref<IyJSONMemory> empty = New<CyJSONMemory>(QString());
    EXPECT_EQ(empty->getDataCount(), 2);
    EXPECT_EQ(empty->getData()[0], u'\0');

    QString source = QStringLiteral("[1]");
    const Ref<IyJSONMemory> m = New<CyJSONMemory>(source);
    source[0] = u'x'; // the buffer is a copy
    EXPECT_EQ(m->getDataCount(), 8);
    EXPECT_EQ(QString::fromUtf16(m->getData()), QStringLiteral("[1]"));

    const char16_t units[] = u"ab\0cd";
    // The count of 5 keeps the zero at index 2 as content; the terminator the buffer adds is at
    // index 5, giving 6 * 2 = 12 bytes.
    const Ref<IyJSONMemory> withZero = New<CyJSONMemory>(units, 5);
    EXPECT_EQ(withZero->getDataCount(), 12);
    EXPECT_EQ(withZero->getData()[2], u'\0');
    EXPECT_EQ(withZero->getData()[4], u'd');
    EXPECT_EQ(withZero->getData()[5], u'\0');
}

TEST(JSONMemory, DecodesAByteStream) {
    const QByteArray utf8 = QString::fromUtf8("{\"\u00e9\": \"\U0001F600\"}").toUtf8();
    const Ref<IyJSONMemory> m = New<CyJSONMemory>(UTF8Encoding(), New<CyMemoryInputStream>(utf8),
                                                  New<CyUTF8ToCharErrorHandler>(TyBehavior::dbFail));
    EXPECT_EQ(QString::fromUtf16(m->getData()), QString::fromUtf8(utf8));
    // The size follows the decoded units, not the bytes read: the emoji takes two units, so the
    // text has 11 and the buffer 24 bytes.
    EXPECT_EQ(m->getDataCount(), (QString::fromUtf8(utf8).size() + 1) * 2);

    const QByteArray invalid("[\"\xff\"]", 5);
    // With dbFail the invalid byte makes the constructor throw, so no buffer with replaced or
    // dropped characters results.
    EXPECT_THROW(New<CyJSONMemory>(UTF8Encoding(), New<CyMemoryInputStream>(invalid),
                                   New<CyUTF8ToCharErrorHandler>(TyBehavior::dbFail)),
                 QuintleInvalidCharInStreamException);
}

TEST(JSONTokenTexts, NamesAndJoinedLists) {
    EXPECT_EQ(JSONTokenText(jsonBOI), "begin-of-input");
    EXPECT_EQ(JSONTokenText(jsonEOI), "end-of-input");
    EXPECT_EQ(JSONTokenText(jsonLeftCurlyBracket), "'{'");
    EXPECT_EQ(JSONTokenText(jsonLiteralNull), "null");
    EXPECT_EQ(JSONTokenText(jsonWhitespace), "whitespace");
    EXPECT_EQ(JSONTokensText({}), "");
    EXPECT_EQ(JSONTokensText({jsonString}), "string");
    EXPECT_EQ(JSONTokensText({jsonComma, jsonRightSquareBracket}), "',' or ']'");
    // Commas separate all but the last two entries, which are joined by "or".
    EXPECT_EQ(JSONTokensText({jsonComma, jsonColon, jsonRightCurlyBracket}), "',', ':' or '}'");
}

TEST(JSONNonTerminalTexts, ValueListsEveryKindOfValue) {
    EXPECT_EQ(JSONNonTerminalText(jsonArray), "array");
    // A value is spelled out as the kinds it can be, as parse errors show it.
    EXPECT_EQ(JSONNonTerminalText(jsonValue), "value (array, object, number, string, true, false or null)");
    EXPECT_EQ(JSONNonTerminalsText({jsonArray, jsonObject}), "array or object");
}

TEST(JSONCharacterText, ShowsPrintableCharactersAndCodesOfOthers) {
    // The function sees one unit and cannot tell the terminator from a zero inside the text, so a
    // caller that meets an embedded zero has to word it differently.
    EXPECT_EQ(JSONCharacterText(u'\0'), "end-of-input");
    EXPECT_EQ(JSONCharacterText(u'\t'), "character (Unicode character \\u0009)");
    // Half a surrogate pair is no character by itself, so only its code is shown.
    EXPECT_EQ(JSONCharacterText(char16_t(0xD83D)), "character (Unicode character \\uD83D)");
    EXPECT_EQ(JSONCharacterText(char16_t(0xE9)), QString::fromUtf8("character 'é' (Unicode character \\u00E9)"));
    EXPECT_EQ(JSONCharacterText(u'a'), "character 'a' (Unicode character \\u0061)");
}
