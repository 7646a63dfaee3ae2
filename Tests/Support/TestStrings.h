#pragma once
// Texts in the tests: tables write them as UTF-16 literals so that any code
// point reads as itself, and gtest prints std::string where it would print a
// QString as bytes.

#include <QString>
#include <QStringList>

#include <string>

namespace testsupport {

inline QString S(const char16_t *Text) { return QString::fromUtf16(Text); }
inline std::string S(const QString &Text) { return Text.toStdString(); }
// A list on one line, its entries apart.
inline std::string Joined(const QStringList &List) { return List.join(QStringLiteral(" | ")).toStdString(); }
// The characters of a text, as the searchers and replacers read them.
inline const char16_t *P(const QString &Text) { return reinterpret_cast<const char16_t *>(Text.constData()); }

} // namespace testsupport
