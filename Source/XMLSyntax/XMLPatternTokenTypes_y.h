#pragma once
// The kind of token each character of a pattern facet belongs to, as the
// pattern parser records them.

#include <cstdint>
#include <vector>

enum class TyXMLPatternTokenType : uint8_t {
    ptBranch,
    ptCharacterClass,
    ptCharacterClassOperator,
    ptEscapedCharacter,
    ptGroup,
    ptLiteralCharacter,
    ptRepetition,
    ptShorthand,
    ptUnicodeCharacterClass,
    ptWildcard,
    ptEOF
};

using TyXMLPatternTokenTypes = std::vector<TyXMLPatternTokenType>;
