/*
 * Sends a text to the escape form that EscapeType names. A text must be unescaped with the type it
 * was escaped with, since the forms read backslashes differently.
 */
#include "Text/E2U_y.h"

#include "Text/E2UNewlines_y.h"

QString CyE2U::Escape(const QString &Unescaped, TyE2UEscapeType EscapeType) {
    switch (EscapeType) {
    case TyE2UEscapeType::etNewlines:
        return CyE2UNewlines::Escape(Unescaped);
    case TyE2UEscapeType::etRegExpr:
        return CyE2URegExpr::Escape(Unescaped);
    case TyE2UEscapeType::etWhitespace:
        return CyE2UWhitespace::Escape(Unescaped);
    }
    // Reached only with a value outside the enumeration, as each enumerator returns above.
    throw CyShouldNeverHappenException();
}

QString CyE2U::Unescape(const QString &Escaped, TyE2UEscapeType EscapeType, const QString &NL) {
    switch (EscapeType) {
    case TyE2UEscapeType::etNewlines:
        // NL is not passed on, because this form puts no line ends back.
        return CyE2UNewlines::Unescape(Escaped);
    case TyE2UEscapeType::etRegExpr:
        return CyE2URegExpr::Unescape(Escaped, NL);
    case TyE2UEscapeType::etWhitespace:
        return CyE2UWhitespace::Unescape(Escaped, NL);
    }
    throw CyShouldNeverHappenException();
}

QString CyE2U::Unescape(const QString &Escaped, TyE2UEscapeType EscapeType) {
    return Unescape(Escaped, EscapeType, QStringLiteral("\r\n"));
}
