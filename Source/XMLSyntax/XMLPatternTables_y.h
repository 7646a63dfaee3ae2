#pragma once
// The fixed character tables behind pattern escapes, generated once by
// tools/pattern_tables.py and kept as source: category sets of Unicode 6.0,
// the character classes of XML 1.0 (fourth edition) item for item, and the
// blocks of the Basic Multilingual Plane in Unicode 8.0.

#include <span>

namespace XMLPatternTables_y {

// An inclusive range of UTF-16 code units; a single character has equal bounds.
struct TyCodeUnitRange {
    char16_t ChMin;
    char16_t ChMax;
};

struct TyPatternBlock {
    const char16_t *Name;
    char16_t ChMin;
    char16_t ChMax;
};

// Merged, ascending ranges.
extern const std::span<const TyCodeUnitRange> AllNumbers;
extern const std::span<const TyCodeUnitRange> AllPunctuation;
extern const std::span<const TyCodeUnitRange> AllSeparators;
// The items of the productions in the standard's order, unmerged.
extern const std::span<const TyCodeUnitRange> BaseChar;
extern const std::span<const TyCodeUnitRange> Ideographic;
extern const std::span<const TyCodeUnitRange> CombiningChar;
extern const std::span<const TyCodeUnitRange> Digit;
extern const std::span<const TyCodeUnitRange> Extender;
// In the file's order, from BasicLatin to Specials.
extern const std::span<const TyPatternBlock> Blocks;

} // namespace XMLPatternTables_y
