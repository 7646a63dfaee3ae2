#pragma once
// The newline escapes of a regular expression rewritten so that each matches
// any one of CR, LF and CR LF, keeping every length (so the library's error
// offsets stay positions in the typed pattern).

#include <QString>

struct CyRegExprSearcherHelper {
    // \xA, \x0A, \x{A}..\x{000A} (and the CR forms) first become the padded
    // \n or \r of the same length; then \r\n (padded or not), \n and \r
    // become \R, padded in front with end-of-line assertions. Escapes inside a
    // character class, inside \Q...\E and inside (?#...) keep their meaning.
    static QString EscapePatterns(const QString &Escaped);
    // How many line breaks a rewritten pattern spans: its \R escapes outside
    // classes and quotes (an escaped backslash before R is no escape).
    static int32_t CountNewlines(const QString &Escaped);
};
