#include "json/JSONCharacters_y.h"

#include "Collections/Quintle_y.h"
#include "Collections/Quintle_y_String.h"
#include "Collections/ResourceStrings_y.h"
#include "json/JSONTokens_y.h"

// The code comes as its escape, "\u0078", which a translation cannot hold.
static const ResourceString SJSONCharacterCode("JSONCharacters_y", "character (Unicode character %s)");
static const ResourceString SJSONCharacterShown("JSONCharacters_y", "character '%s' (Unicode character %s)");

namespace {
QString UnicodeEscape(char16_t C) {
    return QStringLiteral("\\u") + QStringLiteral("%1").arg(int(C), 4, 16, QChar(u'0')).toUpper();
}
} // namespace

QString JSONCharacterText(char16_t C) {
    if (C == 0)
        return JSONTokenText(jsonEOI);
    return JSONCodeUnitText(C);
}

QString JSONCodeUnitText(char16_t C) {
    // Controls and lone surrogate halves are not shown, only their code.
    if (C < 0x20 || (C >= 0xD800 && C <= 0xDFFF))
        return yString::Format(SJSONCharacterCode, {UnicodeEscape(C)});
    return yString::Format(SJSONCharacterShown, {QString(QChar(C)), UnicodeEscape(C)});
}
