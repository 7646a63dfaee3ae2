#pragma once
// Fast scan of a simple XML line that starts in the document-content state,
// for the parallel recompute: tags, character data with the five predefined
// entity references, an XML declaration at the line start. Accepts only
// lines that end right after markup (end state: document content). It reads
// at most Count code units.

#include "Collections/Quintle_y.h"

struct CyRawXMLParser {
    CyRawXMLParser() = delete;
    static bool ParseXML(const char16_t *P, Int64 Count, int32_t &Delta, int32_t &DeltaMin, int32_t &DeltaMax);
};
