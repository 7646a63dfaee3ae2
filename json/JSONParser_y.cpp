/*
 * Checks JSON grammar by recursive descent with one token of lookahead, telling the listener what
 * it meets. Each Parse method for a construct starts with that construct's first token current and
 * ends on the first token after it, whitespace skipped. Errors are thrown from any depth and
 * become a position and a message in Parse. ParseJSONStream runs the same parser over text that is
 * still being decoded, with a listener that ignores everything.
 */
#include "json/JSONParser_y.h"

#include "Collections/Quintle_y_String.h"
#include "Collections/ResourceStrings_y.h"

static const ResourceString SJSONParserUnexpected("JSONParser_y", "Unexpected %s.");
static const ResourceString SJSONParserExpected("JSONParser_y", "Expected %s.");
static const ResourceString SJSONParserExpectedFound("JSONParser_y", "Expected %s, found %s.");
static const ResourceString SJSONParserTooDeep("JSONParser_y",
                                               "Arrays and objects are nested deeper than %d levels here.");

CyJSONParser::CyJSONParser(const Ref<IyJSONScanner> &Scanner, const Ref<IyJSONParserListener> &Listener)
    : _Listener(Listener), _Scanner(Scanner) {}

bool CyJSONParser::Parse(int32_t &Line, int32_t &Linepos, QString &Reason) {
    try {
        _Listener->BOF();
        MatchToken(jsonBOI);
        ParseValue();
        _Listener->EOF_();
        // Refuses anything after the value: "1 2" fails here, when the listener already has EOF_,
        // so EOF_ does not mean success.
        MatchToken(jsonEOI);
        Line = -1;
        Linepos = -1;
        Reason.clear();
        return true;
    } catch (const JSONException &E) {
        Line = E.getLine();
        Linepos = E.getLinepos();
        Reason = E.getReason();
    } catch (const CyExceptionBase &E) {
        // An exception of neither type leaves Parse; ParseJSONStream counts on that for
        // TyJSONStreamFailed.
        Line = -1;
        Linepos = -1;
        Reason = E.getMessage();
    }
    return false;
}

void CyJSONParser::Enter() {
    // Counted before the bracket is matched, so level 10000 passes and level 10001 throws with its
    // own bracket still the current token, which gives the error its position.
    if (++_Depth > JSONMaxDepth)
        Error(SJSONParserTooDeep, {JSONMaxDepth});
}

void CyJSONParser::ParseValue() {
    // Both point into the scanner's own record, so the listener must be called before MatchToken
    // moves the scanner on.
    const PyJSONLocation head = _Scanner->getHead(), tail = _Scanner->getTail();
    switch (getCurrentToken()) {
    case jsonLeftCurlyBracket:
        ParseObject();
        return;
    case jsonLeftSquareBracket:
        ParseArray();
        return;
    case jsonLiteralFalse:
        _Listener->WriteLiteralFalse(head, tail);
        MatchToken(jsonLiteralFalse);
        return;
    case jsonLiteralNull:
        _Listener->WriteLiteralNull(head, tail);
        MatchToken(jsonLiteralNull);
        return;
    case jsonLiteralTrue:
        _Listener->WriteLiteralTrue(head, tail);
        MatchToken(jsonLiteralTrue);
        return;
    case jsonNumber:
        _Listener->WriteNumber(head, tail);
        MatchToken(jsonNumber);
        return;
    case jsonString:
        _Listener->WriteString(head, tail);
        MatchToken(jsonString);
        return;
    default:
        // Also catches a trailing comma: in "[1,]" the comma calls for another value and the
        // closing bracket arrives here.
        ErrorExpectingNonTerminals({jsonValue});
    }
}

void CyJSONParser::ParseArray() {
    Enter();
    _Listener->StartArray(_Scanner->getHead());
    MatchToken(jsonLeftSquareBracket);
    // An empty array has to bypass ParseValue, which accepts no closing bracket.
    if (getCurrentToken() != jsonRightSquareBracket) {
        ParseValue();
        for (;;) {
            const TyJSONToken token = getCurrentToken();
            if (token == jsonComma) {
                MatchToken(jsonComma);
                ParseValue();
            } else if (token == jsonRightSquareBracket)
                break;
            else
                ErrorExpectingTokens({jsonComma, jsonRightSquareBracket});
        }
    }
    _Listener->EndArray(_Scanner->getTail());
    MatchToken(jsonRightSquareBracket);
    --_Depth;
}

void CyJSONParser::ParseObject() {
    Enter();
    _Listener->StartObject(_Scanner->getHead());
    MatchToken(jsonLeftCurlyBracket);
    if (getCurrentToken() != jsonRightCurlyBracket) {
        ParseObjectMember();
        for (;;) {
            const TyJSONToken token = getCurrentToken();
            if (token == jsonComma) {
                MatchToken(jsonComma);
                // For {"a":1,} this passes the closing bracket to StartObjectMember as if it were
                // a name, and CheckToken then throws.
                ParseObjectMember();
            } else if (token == jsonRightCurlyBracket)
                break;
            else
                ErrorExpectingTokens({jsonComma, jsonRightCurlyBracket});
        }
    }
    _Listener->EndObject(_Scanner->getTail());
    MatchToken(jsonRightCurlyBracket);
    --_Depth;
}

void CyJSONParser::ParseObjectMember() {
    _Listener->StartObjectMember(_Scanner->getHead(), _Scanner->getTail());
    CheckToken(jsonString);
    SkipToken();
    MatchToken(jsonColon);
    _Listener->EndObjectMember();
    ParseValue();
}

void CyJSONParser::CheckToken(TyJSONToken ExpectedToken) {
    if (getCurrentToken() != ExpectedToken)
        ErrorExpectingTokens({ExpectedToken});
}

void CyJSONParser::MatchToken(TyJSONToken ExpectedToken) {
    CheckToken(ExpectedToken);
    SkipToken();
}

// Whitespace comes as tokens of its own; passing over it here means the grammar methods never see
// it. Leading whitespace goes when jsonBOI is matched.
void CyJSONParser::SkipToken() {
    do
        _Scanner->Next();
    while (_Scanner->getToken() == jsonWhitespace);
}

void CyJSONParser::Error(const QString &Format, const TyArgs &Args) {
    // The position is that of the current token, so an error must be raised before the offending
    // token is skipped.
    throw JSONException(getCurrentLine(), getCurrentLinepos(), yString::Format(Format, Args));
}

void CyJSONParser::ErrorExpectingNonTerminals(const std::vector<TyJSONNonTerminal> &ExpectedNonTerminals) {
    Error(SJSONParserExpectedFound, {JSONNonTerminalsText(ExpectedNonTerminals), JSONTokenText(getCurrentToken())});
}

// Picks one of three messages, each throwing: "1 2" reports only the unexpected number, "[1" only
// what was expected, and "[1 2]" both the expected tokens and the number found.
void CyJSONParser::ErrorExpectingTokens(const std::vector<TyJSONToken> &ExpectedTokens) {
    const TyJSONToken current = getCurrentToken();
    if (ExpectedTokens.size() == 1 && ExpectedTokens.front() == jsonEOI)
        Error(SJSONParserUnexpected, {JSONTokenText(current)});
    if (current == jsonEOI)
        Error(SJSONParserExpected, {JSONTokensText(ExpectedTokens)});
    Error(SJSONParserExpectedFound, {JSONTokensText(ExpectedTokens), JSONTokenText(current)});
}

int32_t CyJSONParser::getCurrentLine() { return _Scanner->getTail()->Line; }
int32_t CyJSONParser::getCurrentLinepos() { return JSONLinepos(*_Scanner->getHead()); }
TyJSONToken CyJSONParser::getCurrentToken() { return _Scanner->getToken(); }

bool ParseJSONStream(const Ref<IyEncoding> &Encoding, const Ref<IyInputStream> &InputStream,
                     const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler, int32_t &Line, int32_t &Linepos,
                     QString &Reason, Int64 PartUnits) {
    const Ref<CyJSONStreamMemory> memory = New<CyJSONStreamMemory>(Encoding, InputStream, ErrorHandler, PartUnits);
    const Ref<CyJSONStreamScanner> scanner = New<CyJSONStreamScanner>(memory);
    bool wellFormed = false;
    try {
        wellFormed = New<CyJSONParser>(scanner, Ref<IyJSONParserListener>(New<CyJSONParserListenerNIL>()))
                         ->Parse(Line, Linepos, Reason);
    } catch (const CyJSONStreamScanner::TyJSONStreamFailed &) {
        // Raises the original exception, so that callers can catch it by type, as CyJSONProcessor
        // does for invalid characters; caught inside Parse, it would have shrunk to a message in
        // Reason.
        std::rethrow_exception(scanner->getFailure());
    }
    // Decoded whole first, the text would have shown a bad byte after the
    // syntax error before the parse began.
    if (!wellFormed)
        memory->Drain();
    // After a syntax error this is reached only if Drain raised nothing; if it did, the caller
    // gets that exception although Line, Linepos and Reason are already set.
    return wellFormed;
}
