#pragma once
// Finding a fixed text inside UTF-16 code units, as core string replacement
// and the plain-text replacer both do, so that they agree on what matches.
// Case-insensitive and whole-word matching are those of the find engine
// (PCRE2, 16-bit code units, Unicode properties, no UTF mode).

#include "Collections/Quintle_y.h"

#include <pcre2.h>

#include <string>

class CyLiteralMatcher {
public:
    CyLiteralMatcher(const QString &SearchWhat, bool CaseSensitive, bool WholeWordOnly);
    ~CyLiteralMatcher();
    CyLiteralMatcher(const CyLiteralMatcher &) = delete;
    CyLiteralMatcher &operator=(const CyLiteralMatcher &) = delete;

    // The first match starting at or after HeadInterval in the whole buffer;
    // true only when it is not empty and ends by TailInterval. Bounds outside
    // the buffer give false without touching the outputs; no match gives -1.
    bool SearchForward(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval, Int64 &MatchOffset,
                       Int64 &MatchCharCount);

private:
    bool FindPlain(const char16_t *P, Int64 PCount, Int64 Offset, Int64 &MatchOffset);
    bool FindPCRE2(const char16_t *P, Int64 PCount, Int64 Offset, Int64 &MatchOffset, Int64 &MatchCharCount);
    bool FindFolded(const char16_t *P, Int64 PCount, Int64 Offset, Int64 &MatchOffset);
    bool SameFolded(const char16_t *P) const;

    enum class Kind { Plain, PCRE2, Folded };
    Kind _Kind = Kind::Plain;
    std::u16string _SearchWhat;
    std::u16string _Folded;
    bool _CaseSensitive = true;
    bool _WholeWordOnly = false;
    pcre2_code *_PCRECode = nullptr;
    pcre2_match_data *_PCREMatchData = nullptr;
};
