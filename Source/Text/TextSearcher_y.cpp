/*
 * Searches for one fixed text by building a CyLiteralMatcher in the constructor and handing it the
 * forward, partial and offset searches. An empty newline string selects the literal form for the
 * search text and for Translate alike. A plain text has no groups, so the substring queries give
 * fixed answers.
 */
#include "Text/TextSearcher_y.h"

#include "Collections/LiteralMatcher_y.h"
#include "Text/E2U_y.h"
#include "Text/PCRE2Escaper_y.h"
#include "Text/RegExprSearcherHelper_y.h"

CyTextSearcher::CyTextSearcher(const QString &SearchWhat, bool CaseSensitive, const QString &NL, bool WholeWordOnly)
    : _NL(NL) {
    if (NL.isEmpty()) {
        _SearchWhatUnescaped = SearchWhat;
        _Matcher = std::make_unique<CyLiteralMatcher>(SearchWhat, CaseSensitive, WholeWordOnly);
        return;
    }
    // The pattern leaves a newline escape open to any newline sequence, while the unescaped text
    // holds NL itself. For foo\nbar with CR LF as NL the unescaped text has 8 units, yet a lone LF
    // in the buffer must match too, so the direct scan is ruled out.
    const QString pattern = CyPCRE2Escaper::Escape(SearchWhat, true);
    _SearchWhatUnescaped = CyE2U::Unescape(SearchWhat, TyE2UEscapeType::etWhitespace, NL);
    _LineCount = CyRegExprSearcherHelper::CountNewlines(pattern);
    // Without a newline escape the unescaped text matches exactly what the
    // pattern matches, so the matcher may scan for it directly.
    _Matcher = std::make_unique<CyLiteralMatcher>(pattern, _SearchWhatUnescaped, _LineCount == 0, CaseSensitive,
                                                  WholeWordOnly);
}

// Defined here because the header only forward-declares CyLiteralMatcher, and the unique_ptr needs
// the complete type to delete it.
CyTextSearcher::~CyTextSearcher() = default;

bool CyTextSearcher::SearchForward(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval,
                                   Int64 &MatchOffset, Int64 &MatchCharCount) {
    return _Matcher->SearchForward(P, PCount, HeadInterval, TailInterval, MatchOffset, MatchCharCount);
}

bool CyTextSearcher::SearchBackward(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval,
                                    Int64 &MatchOffset, Int64 &MatchCharCount) {
    return SearchBackwardByForward(*this, P, PCount, HeadInterval, TailInterval, MatchOffset, MatchCharCount);
}

TySearcherMatch CyTextSearcher::SearchPartial(const char16_t *P, Int64 PCount) {
    switch (_Matcher->SearchPartial(P, PCount)) {
    case CyLiteralMatcher::TyPartial::Partial:
        return TySearcherMatch::smPartial;
    case CyLiteralMatcher::TyPartial::NoMatch:
        return TySearcherMatch::smNoMatch;
    case CyLiteralMatcher::TyPartial::Match:
        break;
    }
    // A full match leaves the switch and ends here, so the path past the switch returns a value
    // too.
    return TySearcherMatch::smMatch;
}

bool CyTextSearcher::SearchWithOffset(const char16_t *P, Int64 PCount, Int64 Offset, Int64 &MatchOffset,
                                      Int64 &MatchCharCount) {
    return _Matcher->SearchWithOffset(P, PCount, Offset, MatchOffset, MatchCharCount);
}

QString CyTextSearcher::Translate(const QString &ReplaceWith) {
    // The literal form reads no escapes in either text.
    if (_NL.isEmpty())
        return ReplaceWith;
    return CyE2U::Unescape(ReplaceWith, TyE2UEscapeType::etWhitespace, _NL);
}

int32_t CyTextSearcher::GetNamedSubStringIndex(const QString &Name) {
    (void)Name;
    return -1;
}

QString CyTextSearcher::GetSubString(int32_t Index) {
    (void)Index;
    return QString();
}

int32_t CyTextSearcher::GetSubStringCount() { return 0; }
