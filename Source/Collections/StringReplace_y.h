#pragma once
// The replacement step behind yString::Replace: the literal matcher that the
// plain-text replacer uses too, so both agree on what matches.

#include <QChar>
#include <QString>

#include <cstdint>

// Every occurrence of OldV in V replaced by NewV, scanning from left to
// right (occurrences never overlap, replacements are not searched again; an
// empty OldV never matches). False, with Result untouched, when nothing was
// replaced.
bool StringReplace(const QChar *V, int64_t VCount, const QString &OldV, const QString &NewV, bool CaseSensitive,
                   QString &Result);
