#pragma once
// The recursive-descent JSON parser over one scanner. It reports what it
// recognises to a listener and stops at the first error; it builds nothing.
// Nesting deeper than JSONMaxDepth levels is refused at the bracket that
// goes too deep, so no text can exhaust the stack.

#include "json/JSONNonTerminals_y.h"
#include "json/JSONParserListener_y.h"
#include "json/JSONScanner_y.h"

#include <vector>

// The deepest nesting of arrays and objects any JSON reader accepts.
inline constexpr int32_t JSONMaxDepth = 10000;

class IyJSONParser : public virtual IyObject {
public:
    // True when the whole text is one well-formed value (Line, Linepos -1,
    // Reason empty). False with the first error's 1-based line and line
    // position and its message, or -1, -1 and the message of an exception
    // raised on the way (a listener's, for one).
    virtual bool Parse(int32_t &Line, int32_t &Linepos, QString &Reason) = 0;
};

// Serves one Parse over one fresh scanner.
class CyJSONParser : public CyObject, public virtual IyJSONParser {
public:
    CyJSONParser(const Ref<IyJSONScanner> &Scanner, const Ref<IyJSONParserListener> &Listener);
    bool Parse(int32_t &Line, int32_t &Linepos, QString &Reason) override;

protected:
    virtual void ParseArray();
    virtual void ParseObject();
    virtual void ParseObjectMember();
    virtual void ParseValue();
    virtual void CheckToken(TyJSONToken ExpectedToken);
    virtual void MatchToken(TyJSONToken ExpectedToken);
    virtual void SkipToken();
    [[noreturn]] void Error(const QString &Format, const TyArgs &Args);
    [[noreturn]] virtual void ErrorExpectingNonTerminals(const std::vector<TyJSONNonTerminal> &ExpectedNonTerminals);
    [[noreturn]] virtual void ErrorExpectingTokens(const std::vector<TyJSONToken> &ExpectedTokens);
    int32_t getCurrentLine();
    int32_t getCurrentLinepos();
    TyJSONToken getCurrentToken();

private:
    void Enter();

    Ref<IyJSONParserListener> _Listener;
    Ref<IyJSONScanner> _Scanner;
    int32_t _Depth = 0;
};

// Parses the text of InputStream, decoded by Encoding with ErrorHandler, a
// part of PartUnits at a time as it is decoded, so that only the stretch
// being read is held. Answers as Parse over the whole text decoded first
// (CyJSONMemory) does: a failure of the decoding or of the stream raises,
// one past the text's first syntax error too.
bool ParseJSONStream(const Ref<IyEncoding> &Encoding, const Ref<IyInputStream> &InputStream,
                     const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler, int32_t &Line, int32_t &Linepos,
                     QString &Reason, Int64 PartUnits = CyJSONStreamMemory::cPartUnits);
