#pragma once
// Texts of the test tables, written as UTF-16 literals so that any code point
// reads as itself.

#include <QString>

namespace testsupport {

inline QString S(const char16_t *Text) { return QString::fromUtf16(Text); }
// The characters of a text, as the searchers and replacers read them.
inline const char16_t *P(const QString &Text) { return reinterpret_cast<const char16_t *>(Text.constData()); }

} // namespace testsupport
