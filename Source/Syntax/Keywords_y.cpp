/*
 * Keeps word lists sorted by inserting each word where a failed search says it belongs, and
 * lower-cases words through ICU.
 */
#include "Syntax/Keywords_y.h"

#include "Collections/SortedSearch_y.h"

#include <unicode/ustring.h>

bool KeywordFind(const TyArrayOfString &Keywords, const QString &Keyword, int32_t &Where) {
    // Keyword must stay the left operand, as the sign steers the search. Looking for "for" in
    // {"do", "if"} gives false with Where 1.
    return ySortedFind(int32_t(Keywords.size()), Where,
                       [&](int32_t Index) { return yString::CompareTo(Keyword, Keywords[size_t(Index)]); });
}

QString KeywordToLower(const QString &Keyword) {
    if (Keyword.isEmpty())
        return Keyword;
    const auto *source = reinterpret_cast<const UChar *>(Keyword.utf16());
    QString lower(Keyword.size(), Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = u_strToLower(reinterpret_cast<UChar *>(lower.data()), int32_t(lower.size()), source,
                                  int32_t(Keyword.size()), "", &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        // Full case mapping may lengthen the text (U+0130 becomes two units).
        lower.resize(length);
        // ICU functions return at once when status already holds a failure, so it must be reset
        // before the second call.
        status = U_ZERO_ERROR;
        length = u_strToLower(reinterpret_cast<UChar *>(lower.data()), int32_t(lower.size()), source,
                              int32_t(Keyword.size()), "", &status);
    }
    if (U_FAILURE(status))
        return yString::ToLower(Keyword);
    lower.resize(length);
    return lower;
}

void CyKeywordGroup::Add(const QString &Keyword) {
    // getForWrite may replace the table by a copy, so the list is fetched anew on each call and
    // not kept.
    TyArrayOfString &keywords = _KeywordGroups->getForWrite()[size_t(_ID)].Keywords;
    int32_t where = 0;
    if (!KeywordFind(keywords, Keyword, where))
        keywords.insert(keywords.begin() + where, Keyword);
}

bool CyKeywordGroup::Find(const QString &Keyword, int32_t &Where) {
    // Reads through get, so a search never copies a shared table.
    return KeywordFind(_KeywordGroups->get()[size_t(_ID)].Keywords, Keyword, Where);
}
