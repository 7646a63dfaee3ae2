// The JSON scanner: token kinds with their head and tail, line counting, and
// the message and position of every lexical error.
#include "json/JSONScanner_y.h"

#include <gtest/gtest.h>

namespace {

// Runs the scanner over short texts and checks the tokens, their places and the exception that
// ends a faulty text. Scan serves most tests: it calls Next until getIsDone, records each token as
// a TyToken, and returns those read before an error along with the error itself. Tests that look
// at the scanner's state at the end, or give the text's length themselves, drive it directly.
// Lines and positions count from 1, and a tail is the place just past a token's last unit.
struct TyToken {
    TyJSONToken Token;
    QString Text;
    int32_t HeadLine, HeadLinepos, TailLine, TailLinepos;
};

// All tokens up to end-of-input; the error, if any, goes to *Error.
std::vector<TyToken> Scan(const QString &Text, std::optional<JSONException> *Error = nullptr) {
    const Ref<IyJSONScanner> s = New<CyJSONScanner>(New<CyJSONMemory>(Text));
    std::vector<TyToken> tokens;
    try {
        // A new scanner stands before the first token, so Next comes first. The end-of-input token
        // stops the loop and is not recorded.
        for (s->Next(); !s->getIsDone(); s->Next()) {
            const TyJSONLocation h = *s->getHead(), t = *s->getTail();
            // The tail pointer is exclusive, so the difference of the two pointers is the token's
            // length in UTF-16 units.
            tokens.push_back(
                {s->getToken(), QString::fromUtf16(h.P, t.P - h.P), h.Line, JSONLinepos(h), t.Line, JSONLinepos(t)});
        }
    } catch (const JSONException &E) {
        // After throwing, the scanner itself must also report the error as its current token.
        EXPECT_EQ(s->getToken(), jsonError);
        // A caller that passes no Error expects a clean scan, so an exception fails its test. With
        // Error given, a scan that does not throw leaves it as it was, which is why callers check
        // that it is set.
        if (Error)
            Error->emplace(E);
        else
            ADD_FAILURE() << E.getReason().toStdString();
    }
    return tokens;
}

// Text is zero-terminated and so cannot carry a U+0000; the cases with embedded zeros use a type
// of their own.
struct TyErrorCase {
    const char16_t *Text;
    const char *Reason;
    int32_t Line, Linepos;
};

} // namespace

TEST(JSONScanner, EmptyTextGivesEndOfInputForEver) {
    const Ref<IyJSONScanner> s = New<CyJSONScanner>(New<CyJSONMemory>(QString()));
    EXPECT_EQ(s->getToken(), jsonBOI);
    // Next may be called again at the end: it must stay on the terminator, at the same place, and
    // not run past the buffer.
    for (int i = 0; i < 3; ++i) {
        s->Next();
        EXPECT_EQ(s->getToken(), jsonEOI);
        EXPECT_TRUE(s->getIsDone());
        EXPECT_EQ(s->getHead()->Line, 1);
        EXPECT_EQ(JSONLinepos(*s->getHead()), 1);
    }
}

TEST(JSONScanner, TokensOfAnObjectWithHeadsAndTails) {
    const auto tokens = Scan(QStringLiteral("{\"a\\\"\": [-12.5e-3, true,null,false]}"));
    // Blanks come out as tokens too, and a string's text is the raw source with its quotes and
    // escapes, not the decoded value.
    const std::vector<std::pair<TyJSONToken, QString>> expected = {{jsonLeftCurlyBracket, "{"},
                                                                   {jsonString, "\"a\\\"\""},
                                                                   {jsonColon, ":"},
                                                                   {jsonWhitespace, " "},
                                                                   {jsonLeftSquareBracket, "["},
                                                                   {jsonNumber, "-12.5e-3"},
                                                                   {jsonComma, ","},
                                                                   {jsonWhitespace, " "},
                                                                   {jsonLiteralTrue, "true"},
                                                                   {jsonComma, ","},
                                                                   {jsonLiteralNull, "null"},
                                                                   {jsonComma, ","},
                                                                   {jsonLiteralFalse, "false"},
                                                                   {jsonRightSquareBracket, "]"},
                                                                   {jsonRightCurlyBracket, "}"}};
    ASSERT_EQ(tokens.size(), expected.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        EXPECT_EQ(tokens[i].Token, expected[i].first) << i;
        EXPECT_EQ(tokens[i].Text, expected[i].second) << i;
    }
    // The number's eight units take positions 10 to 17, so its tail is 18.
    EXPECT_EQ(tokens[5].HeadLinepos, 10);
    EXPECT_EQ(tokens[5].TailLinepos, 18);
}

TEST(JSONScanner, LineBreaksCountOnceEachAcrossOneWhitespaceToken) {
    auto tokens = Scan(QStringLiteral(" \t\r\n\r\n1"));
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].Token, jsonWhitespace);
    EXPECT_EQ(tokens[0].HeadLine, 1);
    EXPECT_EQ(tokens[0].TailLine, 3);
    EXPECT_EQ(tokens[1].Token, jsonNumber);
    EXPECT_EQ(tokens[1].HeadLine, 3);
    EXPECT_EQ(tokens[1].HeadLinepos, 1);
    EXPECT_EQ(tokens[1].TailLine, 3);

    tokens = Scan(QStringLiteral("1\r2\n3\r\n4"));
    ASSERT_EQ(tokens.size(), 7u);
    EXPECT_EQ(tokens[2].HeadLine, 2);
    EXPECT_EQ(tokens[2].HeadLinepos, 1);
    EXPECT_EQ(tokens[6].HeadLine, 4);
}

TEST(JSONScanner, ValidNumbersStringsAndLiteralsAreSingleTokens) {
    // Only the form of an escape is checked: half a surrogate pair passes when written as an
    // escape. A raw U+007F and a character of two UTF-16 units are allowed in a string as well.
    for (const char16_t *text : {u"-0", u"0.5", u"1e10", u"1E+2", u"-12.5e-3", u"\"\\u00e9\"", u"\"\\uD83D\"",
                                 u"\"\\/\\b\\f\\n\\r\\t\\\\\"", u"\"\u00e9\U0001F600\x7f\"", u"\"\"", u"true"}) {
        const QString t = QString::fromUtf16(text);
        const auto tokens = Scan(t);
        ASSERT_EQ(tokens.size(), 1u) << t.toStdString();
        EXPECT_EQ(tokens[0].Text, t);
    }
}

TEST(JSONScanner, TokenEndsWhereTheTextNoLongerContinuesIt) {
    std::optional<JSONException> error;
    // The scanner asks for no separator after a literal or number. It returns "false" first and
    // fails at the following Next, on the y at position 6; "12abc" likewise gives 12 and then
    // fails at position 3.
    auto tokens = Scan(QStringLiteral("falsey"), &error);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].Token, jsonLiteralFalse);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getLinepos(), 6);

    error.reset();
    tokens = Scan(QStringLiteral("12abc"), &error);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].Text, "12");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getLinepos(), 3);
}

TEST(JSONScanner, LexicalErrorsWithMessageAndPosition) {
    const QString unexpectedEscape = QStringLiteral(
        "Unexpected character 'x' (Unicode character \\u0078). Allowed character escapes are '\\\"', '\\\\', '\\/', "
        "'\\b', '\\f', '\\n', '\\r' and '\\t'. Characters '\"' and '\\' must be escaped ('\\\"' and '\\\\').");
    const TyErrorCase cases[] = {
        {u"01", "Leading zeros are not allowed in numbers.", 1, 2},
        {u"-01", "Leading zeros are not allowed in numbers.", 1, 3},
        {u"1.", "Decimal point ('.') must be followed by one or more digits.", 1, 3},
        {u"1.x", "Decimal point ('.') must be followed by one or more digits.", 1, 3},
        {u"1e", "Exponent indicator ('e' or 'E') must be followed by one or more digits.", 1, 3},
        {u"1e+", "Exponent sign ('+' or '-') must be followed by one or more digits.", 1, 4},
        {u".5", "Unexpected character '.' (Unicode character \\u002E).", 1, 1},
        {u"+1", "Unexpected character '+' (Unicode character \\u002B).", 1, 1},
        {u"-", "Unexpected end-of-input in number.", 1, 2},
        {u"-a", "Unexpected character 'a' (Unicode character \\u0061) in number.", 1, 2},
        {u"\"a\tb\"", "Unexpected character (Unicode character \\u0009) in string.", 1, 3},
        {u"\"a\nb\"", "Newlines are not allowed inside strings. Use '\\n' to specify a newline.", 1, 3},
        {u"\"a\rb\"", "Newlines are not allowed inside strings. Use '\\n' to specify a newline.", 1, 3},
        {u"\"\\u12G4\"",
         "Unexpected character 'G' (Unicode character \\u0047) in Unicode character escape sequence. Use "
         "'\\uhhhh' to specify a Unicode character, where hhhh is a four-digit hexadecimal number.",
         1, 6},
        {u"\n \"abc", "Unexpected end-of-input in string.", 2, 6},
        {u"nul", "Expected \"null\".", 1, 4},
        {u"tru ", "Expected \"true\".", 1, 4},
        {u"True", "Unexpected character 'T' (Unicode character \\u0054).", 1, 1},
        {u"// c", "Unexpected character '/' (Unicode character \\u002F).", 1, 1},
        {u"\f", "Unexpected character (Unicode character \\u000C).", 1, 1},
        {u"\u00a0", "Unexpected character '\u00a0' (Unicode character \\u00A0).", 1, 1},
        {u"\ufeff1", "Unexpected character '\ufeff' (Unicode character \\uFEFF).", 1, 1},
        {u"[1,\n 2]\n]x", "Unexpected character 'x' (Unicode character \\u0078).", 3, 2},
    };
    for (const TyErrorCase &c : cases) {
        // Not fromUtf16: it would drop a leading byte-order mark.
        const QString text = QStringView(c.Text).toString();
        std::optional<JSONException> error;
        // The tokens read before the error are ignored here; only the exception counts.
        Scan(text, &error);
        ASSERT_TRUE(error) << text.toStdString();
        EXPECT_EQ(error->getReason(), QString::fromUtf8(c.Reason)) << text.toStdString();
        EXPECT_EQ(error->getLine(), c.Line) << text.toStdString();
        EXPECT_EQ(error->getLinepos(), c.Linepos) << text.toStdString();
    }
    std::optional<JSONException> error;
    // The opening quote and the backslash take positions 1 and 2, so the error is on the x itself,
    // at 3.
    Scan(QStringLiteral("\"\\x\""), &error);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getReason(), unexpectedEscape);
    EXPECT_EQ(error->getLinepos(), 3);
}

// A string's plain runs are read in blocks: whatever stops one is found at
// every distance from the string's head and at every alignment of the text.
TEST(JSONScanner, StringsStopAtTheirUnitAtAnyDistanceAndAlignment) {
    // The leading blanks shift the string's start one unit at a time, and the second loop moves
    // the stopping unit away from it, from directly after the opening quote to 39 units on.
    for (int lead = 0; lead < 8; ++lead)
        for (int at = 0; at < 40; ++at) {
            // The filler units lie between 0x8000 and 0x8111, so their top bit is set. A block
            // comparison that took units as signed would see them as below the control range and
            // stop too early.
            const QString head = QString(lead, u' ') + u'"' + QString(at, QChar(0x8000 + at * 7));
            SCOPED_TRACE(std::to_string(lead) + "/" + std::to_string(at));
            const size_t string = lead > 0 ? 1 : 0; // after the blanks' token
            // The end quote: one token as long as the string.
            std::vector<TyToken> tokens = Scan(head + QStringLiteral("\" 1"));
            ASSERT_GT(tokens.size(), string);
            EXPECT_EQ(tokens[string].Token, jsonString);
            EXPECT_EQ(tokens[string].Text.size(), at + 2);
            // An escape and the units just outside the stopping range go on.
            tokens = Scan(head + QStringLiteral("\\n ") + QChar(0xFFFF) + QStringLiteral("!#[]\""));
            ASSERT_GT(tokens.size(), string);
            EXPECT_EQ(tokens[string].Text.size(), at + 10);
            // A control unit, a line break and the end are errors where they stand.
            for (const QString &stop : {QStringLiteral("\x1F\""), QStringLiteral("\n\""), QString()}) {
                std::optional<JSONException> error;
                Scan(head + stop, &error);
                ASSERT_TRUE(error);
                // With lead 3 and at 5 the blanks take positions 1 to 3, the quote 4 and the
                // filler 5 to 9, so the error is at 10.
                EXPECT_EQ(error->getLinepos(), lead + at + 2);
            }
        }
}

// A U+0000 inside the text is no end: it is an error where it stands, in
// and outside a string, after a number, an escape and a minus sign; only the
// buffer's own terminator is end-of-input.
TEST(JSONScanner, EmbeddedZeroIsAnErrorWhereItStands) {
    struct TyZeroCase {
        // A std::u16string keeps its length apart from its content, so zeros inside it survive.
        std::u16string Text;
        const char *Reason;
        int32_t Linepos;
    };
    // Joined in as a string of its own: a zero written inside a literal would end the text when
    // converted from a pointer.
    const std::u16string zero(1, u'\0');
    // The zero's own place is expected: in the escape case the quote, backslash, u and two digits
    // take 1 to 5, so it is at 6. In the last case it follows a line break, so its position starts
    // again at 1.
    const TyZeroCase cases[] = {
        {u"[1]" + zero + u"garbage", "Unexpected character (Unicode character \\u0000).", 4},
        {u"1 " + zero, "Unexpected character (Unicode character \\u0000).", 3},
        {u"12" + zero + u"3", "Unexpected character (Unicode character \\u0000).", 3},
        {u"\"a" + zero + u"b\"", "Unexpected character (Unicode character \\u0000) in string.", 3},
        {u"-" + zero, "Unexpected character (Unicode character \\u0000) in number.", 2},
        {u"\"\\u00" + zero + u"\"",
         "Unexpected character (Unicode character \\u0000) in Unicode character escape "
         "sequence. Use '\\uhhhh' to specify a Unicode character, where hhhh is a four-digit "
         "hexadecimal number.",
         6},
        {u"\n" + zero, "Unexpected character (Unicode character \\u0000).", 1},
    };
    for (const TyZeroCase &c : cases) {
        // The count tells the buffer where the text ends, so a zero before that point is content.
        const Ref<IyJSONScanner> s = New<CyJSONScanner>(New<CyJSONMemory>(c.Text.data(), int32_t(c.Text.size())));
        try {
            for (s->Next(); !s->getIsDone(); s->Next()) {
            }
            // Getting here means the scanner took the embedded zero for the end of the text.
            ADD_FAILURE() << "no error: " << QString::fromStdU16String(c.Text).toStdString();
        } catch (const JSONException &E) {
            EXPECT_EQ(E.getReason(), QString::fromUtf8(c.Reason));
            EXPECT_EQ(E.getLinepos(), c.Linepos) << c.Reason;
            EXPECT_EQ(s->getToken(), jsonError);
        }
    }
    // The terminator itself still ends the text, an unterminated string there.
    std::optional<JSONException> error;
    Scan(QStringLiteral("\"a"), &error);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getReason(), "Unexpected end-of-input in string.");
}
