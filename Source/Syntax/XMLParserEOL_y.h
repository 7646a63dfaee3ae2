#pragma once
// Fast scan of a simple XML line after an edit: start and end tags and
// character data without references, from the document-content state or
// from inside character data. Accepts (true, with the nesting figures and
// the end state) or declines (false: the tokenizer must scan the line).
// A line holding a 0 unit is declined: the tokenizer ends the line there.
// It only reads the line, within its Count code units: nothing is written
// into the text, so readers on other threads are safe.

#include "Collections/Quintle_y.h"

struct CyXMLParserEOL {
    CyXMLParserEOL() = delete;
    // NewStackG/NewStackS are written only on acceptance. The last line of
    // a document (EOF_) is always declined.
    static bool ParseUntilEOL(const char16_t *P, Int64 Count, bool EOF_, Int64 StackG, Int64 StackS, int32_t &Delta,
                              int32_t &DeltaMin, int32_t &DeltaMax, Int64 &NewStackG, Int64 &NewStackS);
};

// States the fast scans know.
constexpr Int64 cStackGText = 114;
constexpr Int64 cStackGWhitespace = 82;
constexpr Int64 cStackSText = 325;
