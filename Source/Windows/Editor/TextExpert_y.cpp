/*
 * Decides whether a word boundary lies between two neighbouring characters: "a(" has one, "a_" has
 * none.
 */
#include "Windows/Editor/TextExpert_y.h"

bool CyTextExpert::IsTransition(QChar Ch1, QChar Ch2, bool WhitespaceOK) {
    if (!WhitespaceOK && IsWhitespace(Ch2)) return false;
    if (IsWhitespace(Ch1) && IsWhitespace(Ch2)) return false;
    if (IsWordChar(Ch1) && IsWordChar(Ch2)) return false;
    return true;
}
