/*
 * Takes the system's code page and looks up its encoding table entry.
 */
#include "IO/CodePage_y.h"

#include "Platform/CodePages/CodePageConverter.h"

Cardinal CyCodePage::GetKeyboardCodePage() { return SystemCodePage(); }

Ref<IyEncoding> CyCodePage::GetKeyboardEncoding() { return Encodings()->getEncodingByCodePage(GetKeyboardCodePage()); }
