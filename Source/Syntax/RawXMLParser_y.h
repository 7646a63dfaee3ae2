#pragma once
// Fast scan of a simple XML line that starts in the document-content state,
// for the parallel recompute: tags, character data with references,
// comments, CDATA sections and processing instructions whole on the line,
// an XML declaration at the line start. Accepts only lines that end right after markup (end state:
// document content). It reads at most Count code units; a 0 unit, where the
// tokenizer ends the line, declines.

#include "Collections/Quintle_y.h"

#include <vector>

struct CyRawXMLParser {
    CyRawXMLParser() = delete;
    static bool ParseXML(const char16_t *P, Int64 Count, int32_t &Delta, int32_t &DeltaMin, int32_t &DeltaMax);
    // A place after the ">" of a start tag, where the tokenizer stands in
    // the document-content state with nothing of the depth count pending,
    // and the depth changes from there to the next place (or the line's end).
    struct TyPlace {
        int32_t Head0, Delta, DeltaMin, DeltaMax;
    };
    // ParseXML that also gives Places, the first at 0 and each further one
    // the first after a start tag at least Spacing units past the one before;
    // the same pass, so that a long line gets its restart points as it loads.
    static bool ParseXML(const char16_t *P, Int64 Count, int32_t &Delta, int32_t &DeltaMin, int32_t &DeltaMax,
                         std::vector<TyPlace> &Places, int32_t Spacing);
    // The name of a start tag (End false) or an end tag, as the tokenizer's
    // name token of the tag: from its 0-based Head0, Count units.
    struct TyTagName {
        int32_t Head0, Count;
        bool End;
    };
    // ParseXML that gives the names of the line's tags instead of its depth
    // changes, in order (a tag without a name gives none, as the tokenizer
    // gives no empty token); Names is refilled. What it holds after a
    // decline means nothing.
    static bool ParseXML(const char16_t *P, Int64 Count, std::vector<TyTagName> &Names);
    // The same from the bytes of a one-byte text (characters below 256).
    static bool ParseXML(const uint8_t *P, Int64 Count, std::vector<TyTagName> &Names);
    // The end of a start tag (Declaration false) or of an XML declaration
    // whose rest begins at I, read as the tokenizer reads it: a quote opens a
    // value only after "=" of an attribute, "<" ends the tag unclosed. The
    // index after ">", "/>" (Empty set) or "?>"; -1 when the tag does not end
    // plainly on the line (end of the line, "<"): the tokenizer decides.
    static Int64 TagEnd(const char16_t *P, Int64 I, Int64 Count, bool Declaration, bool &Empty);
};
