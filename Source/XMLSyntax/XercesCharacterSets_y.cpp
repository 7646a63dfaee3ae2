#include "XMLSyntax/XercesCharacterSets_y.h"

#include "XMLSyntax/XMLPatternTables_y.h"

#include <initializer_list>

namespace {

using XMLPatternTables_y::TyCodeUnitRange;

Ref<IyXMLPatternCharacterSet> SetOfTables(std::initializer_list<std::span<const TyCodeUnitRange>> Tables) {
    TyCharacterSet flags;
    flags.fill(false);
    for (std::span<const TyCodeUnitRange> table : Tables)
        for (const TyCodeUnitRange &range : table)
            for (uint32_t c = range.ChMin; c <= range.ChMax; ++c)
                flags[c] = true;
    return New<CyXMLPatternCharacterSet>(flags);
}

} // namespace

Ref<IyXMLPatternCharacterSet> CyXercesCharacterSets::CreateAllNumberCharacterSet() {
    return SetOfTables({XMLPatternTables_y::AllNumbers});
}

Ref<IyXMLPatternCharacterSet> CyXercesCharacterSets::CreateAllPunctuationCharacterSet() {
    return SetOfTables({XMLPatternTables_y::AllPunctuation});
}

Ref<IyXMLPatternCharacterSet> CyXercesCharacterSets::CreateAllSeparatorCharacterSet() {
    return SetOfTables({XMLPatternTables_y::AllSeparators});
}

Ref<IyXMLPatternCharacterSet> CyXercesCharacterSets::CreateWordCharactersCharacterSet() {
    return SetOfTables({XMLPatternTables_y::BaseChar, XMLPatternTables_y::Ideographic, XMLPatternTables_y::Digit});
}

Ref<IyXercesCharacterSets> XercesCharacterSets() {
    // A function-local static: made once, also when threads ask at once.
    static const Ref<IyXercesCharacterSets> Instance = New<CyXercesCharacterSets>();
    return Instance;
}
