#include "json/JSONCharacters_y.h"

#include "Collections/Quintle_y.h"
#include "Collections/Quintle_y_String.h"
#include "Collections/ResourceStrings_y.h"
#include "json/JSONTokens_y.h"

static const ResourceString SJSONCharacterCode("JSONCharacters_y", "character (Unicode character \\u%.4X)");
static const ResourceString SJSONCharacterShown("JSONCharacters_y", "character '%s' (Unicode character \\u%.4X)");

QString JSONCharacterText(char16_t C) {
    if (C == 0)
        return JSONTokenText(jsonEOI);
    return JSONCodeUnitText(C);
}

QString JSONCodeUnitText(char16_t C) {
    // Controls and lone surrogate halves are not shown, only their code.
    if (C < 0x20 || (C >= 0xD800 && C <= 0xDFFF))
        return yString::Format(SJSONCharacterCode, {int(C)});
    return yString::Format(SJSONCharacterShown, {QString(QChar(C)), int(C)});
}
