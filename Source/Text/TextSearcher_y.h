#pragma once
// The plain-text searcher: the search text escaped into a pattern that
// matches exactly that text (with \n for any newline sequence and \t for a
// tab when a newline string is given), optionally between word boundaries.

#include "Text/Searcher_y.h"

#include <memory>

class CyLiteralMatcher;

class CyTextSearcher : public CyObject, public virtual IySearcher {
public:
    // An empty NL takes SearchWhat literally; otherwise \n and \t are read.
    CyTextSearcher(const QString &SearchWhat, bool CaseSensitive, const QString &NL, bool WholeWordOnly);
    ~CyTextSearcher() override;

    bool SearchBackward(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval, Int64 &MatchOffset,
                        Int64 &MatchCharCount) override;
    bool SearchForward(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval, Int64 &MatchOffset,
                       Int64 &MatchCharCount) override;
    TySearcherMatch SearchPartial(const char16_t *P, Int64 PCount) override;
    bool SearchWithOffset(const char16_t *P, Int64 PCount, Int64 Offset, Int64 &MatchOffset,
                          Int64 &MatchCharCount) override;
    // ReplaceWith with \n turned into the newline string and \t into a tab.
    QString Translate(const QString &ReplaceWith) override;
    int32_t GetNamedSubStringIndex(const QString &Name) override;
    QString GetSubString(int32_t Index) override;
    int32_t GetSubStringCount() override;

    // The search text with its escapes resolved (its length is that of a
    // match where the text's line breaks are the newline string).
    const QString &getSearchWhat() const { return _SearchWhatUnescaped; }
    // How many line breaks a match spans.
    int32_t getLineCount() const { return _LineCount; }

private:
    QString _NL;
    QString _SearchWhatUnescaped;
    int32_t _LineCount = 0;
    std::unique_ptr<CyLiteralMatcher> _Matcher;
};
