/*
 * Builds the replaced text in a local string by alternately copying the stretch before a match and
 * the new text, then the tail.
 */
#include "Collections/StringReplace_y.h"

#include "Collections/LiteralMatcher_y.h"

bool StringReplace(const QChar *V, int64_t VCount, const QString &OldV, const QString &NewV, bool CaseSensitive,
                   QString &Result) {
    if (OldV.isEmpty() || VCount <= 0)
        return false;
    CyLiteralMatcher matcher(OldV, CaseSensitive, false);
    const char16_t *p = reinterpret_cast<const char16_t *>(V);
    QString result;
    Int64 offset = 0, matchOffset = -1, matchCount = -1;
    bool replaced = false;
    // Each search starts at the end of the previous match, as the plain-text
    // replacer's counting pass does.
    while (matcher.SearchForward(p, VCount, offset, VCount, matchOffset, matchCount)) {
        // Reserved at the first match only, so a search without matches allocates no result buffer
        // here.
        if (!replaced)
            result.reserve(qsizetype(VCount));
        replaced = true;
        // With "a-b-c" and "-" to "+", matches at 1 and 3 append "a+" and "b+"; offset 4 leaves
        // "c" for the tail.
        result.append(V + offset, qsizetype(matchOffset - offset));
        result.append(NewV);
        offset = matchOffset + matchCount;
    }
    if (!replaced)
        return false;
    result.append(V + offset, qsizetype(VCount - offset));
    Result = result;
    return true;
}
