#pragma once
// One-line forms of texts that may hold line ends and tabs, for single-line
// edit and combo boxes, and back.

#include "Collections/Exception_y.h"

enum class TyE2UEscapeType { etNewlines, etRegExpr, etWhitespace };

struct CyE2U {
    static QString Escape(const QString &Unescaped, TyE2UEscapeType EscapeType);
    // NL: the line end of the target text (CR LF, LF or CR).
    static QString Unescape(const QString &Escaped, TyE2UEscapeType EscapeType, const QString &NL);
    static QString Unescape(const QString &Escaped, TyE2UEscapeType EscapeType); // NL = CR LF
};

// Line ends and tabs become spaces; not reversible.
struct CyE2UNewlines {
    static QString Escape(const QString &Unescaped);
    static QString Unescape(const QString &Escaped);
};

// \t and \n for tabs and line ends, and a backslash before every
// regular-expression metacharacter: the result matches the text literally.
struct CyE2URegExpr {
    static QString Escape(const QString &Unescaped);
    static QString Unescape(const QString &Escaped, const QString &NL);
};

// \t and \n for tabs and line ends; backslashes doubled only where needed to
// keep Unescape(Escape(s), LF) == s for texts with LF line ends.
struct CyE2UWhitespace {
    static QString Escape(const QString &Unescaped);
    static QString Unescape(const QString &Escaped, const QString &NL);
};
