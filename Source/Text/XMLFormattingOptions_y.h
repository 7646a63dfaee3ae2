#pragma once
// The formatting and layout option sets of the XML formatter. The text model
// only hands them on (template loads and their events); the pretty printer
// reads them.

#include "Collections/Set_y.h"

#include <cstdint>

enum class TyXMLFormattingOption : uint8_t {
    xfoClearWhitespaceOnlyElements,
    xfoFormatAttributes,
    xfoFormatEmptyElements,
    xfoFormatText,
    xfoRemoveWhitespaceOnlyLines
};
using TyXMLFormattingOptions = TySet<TyXMLFormattingOption>;

enum class TyXMLLayoutOption : uint8_t {
    xloAttributesInline,
    xloEmptyElementAddSpaceBeforeSlash,
    xloEmptyElementExpand,
    xloPreserveVerbatim,
    xloTextInline
};
using TyXMLLayoutOptions = TySet<TyXMLLayoutOption>;
