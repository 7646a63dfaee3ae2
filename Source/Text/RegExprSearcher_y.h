#pragma once
// The regular-expression searcher: the user's pattern, its newline escapes
// rewritten to match CR, LF or CR LF, compiled once with PCRE2 (16-bit code
// units, caseless unless asked, multi-line, Unicode properties) and matched
// through the JIT.

#include "Text/Searcher_y.h"

#include <pcre2.h>

class CyRegExprSearcher : public CyObject, public virtual IySearcher {
public:
    // Raises SearchWhatException (the library's message and offset, a
    // position in SearchWhat as typed) when the pattern does not compile.
    CyRegExprSearcher(const QString &SearchWhat, bool CaseSensitive, const QString &NL);
    ~CyRegExprSearcher() override;

    bool SearchBackward(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval, Int64 &MatchOffset,
                        Int64 &MatchCharCount) override;
    bool SearchForward(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval, Int64 &MatchOffset,
                       Int64 &MatchCharCount) override;
    TySearcherMatch SearchPartial(const char16_t *P, Int64 PCount) override;
    bool SearchWithOffset(const char16_t *P, Int64 PCount, Int64 Offset, Int64 &MatchOffset,
                          Int64 &MatchCharCount) override;
    // The template filled from the last match; the buffer of that search
    // must still be alive and unchanged.
    QString Translate(const QString &ReplaceWith) override;
    int32_t GetNamedSubStringIndex(const QString &Name) override;
    QString GetSubString(int32_t Index) override;
    int32_t GetSubStringCount() override;

    // The pattern after the newline rewriting.
    const QString &getSearchWhat() const { return _SearchWhat; }
    // How many line breaks a match of the pattern spans.
    int32_t getLineCount() const;

private:
    int Match(const char16_t *P, Int64 PCount, Int64 Offset, uint32_t Options);

    QString _NL;
    const char16_t *_P = nullptr;
    Int64 _PCount = 0;
    pcre2_code *_PCRECode = nullptr;
    pcre2_match_data *_PCREMatchData = nullptr;
    int32_t _PCREOffsetCount = 0;
    const PCRE2_SIZE *_PCREOffsetVector = nullptr;
    QString _SearchWhat;
    Int64 _SearchWhatCount = 0;
    // Deep patterns on long lines need more than the JIT's default stack; a
    // search that still runs out is reported, never taken for "no match".
    pcre2_jit_stack *_JITStack = nullptr;
    pcre2_match_context *_PCREMatchContext = nullptr;
    bool _JIT = false;
};

// The library's text for an error code, at most 255 code units.
QString PCRE2ErrorMessage(int ErrorCode);
