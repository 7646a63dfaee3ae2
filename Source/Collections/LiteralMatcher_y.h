#pragma once
// Finding a fixed text inside UTF-16 code units, as core string replacement
// and the plain-text searcher both do, so that they agree on what matches.
// Case-insensitive and whole-word matching are those of the find engine
// (PCRE2, 16-bit code units, Unicode properties, no UTF mode).

#include "Collections/Quintle_y.h"

#include <pcre2.h>

#include <string>

class CyLiteralMatcher {
public:
    enum class TyPartial { Match, NoMatch, Partial };

    // Literal form: SearchWhat is taken as it stands.
    CyLiteralMatcher(const QString &SearchWhat, bool CaseSensitive, bool WholeWordOnly);
    // Pattern form: Pattern is a literal escaped for the engine that may also
    // hold \R (any one newline sequence); Literal is the same text with the
    // newline string in place of each \R. LiteralIsExact says that Pattern
    // holds no \R, so Literal matches exactly what Pattern matches. Literal
    // is scanned directly when that gives the engine's answer cheaper, and
    // when Pattern is too long for the engine to compile.
    CyLiteralMatcher(const QString &Pattern, const QString &Literal, bool LiteralIsExact, bool CaseSensitive,
                     bool WholeWordOnly);
    ~CyLiteralMatcher();
    CyLiteralMatcher(const CyLiteralMatcher &) = delete;
    CyLiteralMatcher &operator=(const CyLiteralMatcher &) = delete;

    // The first match starting at or after HeadInterval in the whole buffer;
    // true only when it is not empty and ends by TailInterval. Bounds outside
    // the buffer give false without touching the outputs; no match gives -1.
    bool SearchForward(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval, Int64 &MatchOffset,
                       Int64 &MatchCharCount);
    // The first match starting at or after Offset (0 <= Offset <= PCount),
    // whatever its length; no match gives -1 and false.
    bool SearchWithOffset(const char16_t *P, Int64 PCount, Int64 Offset, Int64 &MatchOffset, Int64 &MatchCharCount);
    // Hard partial matching of the whole buffer from offset 0.
    TyPartial SearchPartial(const char16_t *P, Int64 PCount);

    // The code units a literal escapes: every ASCII character other than a
    // letter or digit, and U+007F to U+00FE. U+0000 is escaped too, so a text
    // holding it is matched whole rather than cut there.
    static bool IsEscapedUnit(char16_t C) {
        return C <= 0x2F || (C >= 0x3A && C <= 0x40) || (C >= 0x5B && C <= 0x60) || (C >= 0x7B && C <= 0xFE);
    }
    // The pattern that matches Text exactly: a backslash before every escaped unit.
    static QString EscapeLiteral(const QString &Text);

private:
    void Initialize(const QString &Pattern, bool CaseSensitive);
    bool Find(const char16_t *P, Int64 PCount, Int64 Offset, Int64 &MatchOffset, Int64 &MatchCharCount);
    bool FindPlain(const char16_t *P, Int64 PCount, Int64 Offset, Int64 &MatchOffset);
    bool FindPCRE2(const char16_t *P, Int64 PCount, Int64 Offset, Int64 &MatchOffset, Int64 &MatchCharCount);
    bool FindFolded(const char16_t *P, Int64 PCount, Int64 Offset, Int64 &MatchOffset);
    bool SameFolded(const char16_t *P, Int64 Count) const;

    enum class Kind { Plain, PCRE2, Folded };
    Kind _Kind = Kind::Plain;
    std::u16string _SearchWhat;
    std::u16string _Folded;
    bool _CaseSensitive = true;
    bool _WholeWordOnly = false;
    pcre2_code *_PCRECode = nullptr;
    pcre2_match_data *_PCREMatchData = nullptr;
};
