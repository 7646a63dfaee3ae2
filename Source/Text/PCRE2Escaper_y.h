#pragma once
// Plain text turned into a pattern that matches exactly that text, either
// taking every character literally or reading the single-line search
// field's escapes \n (any one newline sequence) and \t (a tab).

#include <QString>

struct CyPCRE2Escaper {
    static QString Escape(const QString &RegExpr, bool ActiveNLTab);
    // A backslash before every escaped code unit.
    static QString EscapePassiveNewlineTab(const QString &RegExpr);
    // As above, except that an odd run of backslashes before n gives \R and
    // one before t a tab escape.
    static QString EscapeActiveNewlineTab(const QString &RegExpr);
    // Checks both escapings against their table; a difference is an
    // assertion failure. Run once at start-up from the module list.
    static void SelfCheck();
};
