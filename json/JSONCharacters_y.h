#pragma once
// How a message names a single UTF-16 code unit.

#include <QString>

QString JSONCharacterText(char16_t C);

// The same for a unit that stands in the text, U+0000 included (which the
// form above names "end-of-input").
QString JSONCodeUnitText(char16_t C);
