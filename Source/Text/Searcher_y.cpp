/*
 * Builds the search and replace errors with their offsets, polishes message text for display, and
 * derives a backward search from forward ones for any IySearcher.
 */
#include "Text/Searcher_y.h"

SearchWhatException::SearchWhatException(int32_t Offset, const QString &Format, const TyArgs &Args)
    : CyException(yString::Format(Format, Args)), _Offset(Offset) {}

SearchWhatException::SearchWhatException(int32_t Offset, const QString &Text) : CyException(Text), _Offset(Offset) {}

ReplaceWithException::ReplaceWithException(int32_t Offset, const QString &Format, const TyArgs &Args)
    : CyException(yString::Format(Format, Args)), _Offset(Offset) {}

ReplaceWithException::ReplaceWithException(int32_t Offset, const QString &Text) : CyException(Text), _Offset(Offset) {}

QString SearchReportText(const QString &Message) {
    QString r = Message;
    if (!r.isEmpty())
        r[0] = r[0].toUpper();
    // An empty message comes out as a single full stop.
    if (!r.endsWith(QLatin1Char('.')))
        r += QLatin1Char('.');
    return r;
}

bool SearchBackwardByForward(IySearcher &Searcher, const char16_t *P, Int64 PCount, Int64 HeadInterval,
                             Int64 TailInterval, Int64 &MatchOffset, Int64 &MatchCharCount) {
    // A bad interval leaves both outputs untouched, while a search that finds nothing sets them to
    // -1.
    if (!IsValidSearchInterval(PCount, HeadInterval, TailInterval))
        return false;
    MatchOffset = -1;
    MatchCharCount = -1;
    bool found = false;
    Int64 offset = HeadInterval, mo = -1, mc = -1;
    // A true forward result is never empty, so every step moves on.
    while (Searcher.SearchForward(P, PCount, offset, TailInterval, mo, mc)) {
        MatchOffset = mo;
        MatchCharCount = mc;
        found = true;
        // Matches in the chain never overlap: aa in aaaaa is found at 0 and 2, so the answer is 2,
        // not 3.
        offset = mo + mc;
    }
    return found;
}
