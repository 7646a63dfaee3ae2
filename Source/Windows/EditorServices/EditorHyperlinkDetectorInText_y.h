#pragma once
// URLs written out in one line of text: the run of URL characters around a
// column, cut at its left end to the nearest protocol prefix at or before the
// column; it must begin with that prefix.

#include "Text/TextItems_xI.h"

class IyEditorHyperlinkDetectorInText : public virtual IyObject {
public:
    // Linepos, Head and Tail are columns from 1; on true the URL runs from
    // Head to Tail, both included.
    virtual bool Detect(const TyTextUTF16 *TextUTF16, int32_t Linepos, int32_t &Head, int32_t &Tail) = 0;
};

class CyEditorHyperlinkDetectorInText : public CyObject, public virtual IyEditorHyperlinkDetectorInText {
public:
    bool Detect(const TyTextUTF16 *TextUTF16, int32_t Linepos, int32_t &Head, int32_t &Tail) override;
    // The ASCII characters of URLs (RFC 3986 without the apostrophe, plus
    // the backslash), every code unit from 128 on, and the apostrophe when
    // asked for.
    virtual bool IsHyperlinkChar(char16_t Ch, bool SingleQuoteIsHyperlinkChar);

private:
    bool DetectIn(const char16_t *P, int32_t Count, int32_t Linepos, int32_t &Head, int32_t &Tail);
};
