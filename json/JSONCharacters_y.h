#pragma once
// How a message names a single UTF-16 code unit.

#include <QString>

QString JSONCharacterText(char16_t C);
