/*
 * Builds the character sets for numbers, punctuation, separators and word characters from fixed
 * tables of code unit ranges. Each set is put together on first request and kept in a
 * function-local static. Callers receive a fresh copy, so they may change it without touching the
 * kept one. The function at the end hands out one shared instance of the class.
 */
#include "XMLSyntax/XercesCharacterSets_y.h"

#include "XMLSyntax/XMLPatternTables_y.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <vector>

namespace {

using XMLPatternTables_y::TyCodeUnitRange;

// Gathers the ranges of all tables before sorting, since ranges from different tables may
// interleave. Sorting each table alone would not give one ascending order.
Ref<IyXMLPatternCharacterSet> SetOfTables(std::initializer_list<std::span<const TyCodeUnitRange>> Tables) {
    std::vector<TyCodeUnitRange> ranges;
    for (std::span<const TyCodeUnitRange> table : Tables)
        ranges.insert(ranges.end(), table.begin(), table.end());
    // In ascending order most ranges are appended rather than merged.
    std::sort(ranges.begin(), ranges.end(),
              [](const TyCodeUnitRange &A, const TyCodeUnitRange &B) { return A.ChMin < B.ChMin; });
    Ref<IyXMLPatternCharacterSet> set = New<CyXMLPatternCharacterSet>();
    for (const TyCodeUnitRange &range : ranges)
        set->Add(QChar(range.ChMin), QChar(range.ChMax));
    return set;
}

// A new set of the caller's own with the members of a fixed one.
Ref<IyXMLPatternCharacterSet> CopyOfFixedSet(const Ref<IyXMLPatternCharacterSet> &Fixed) {
    // Handing out the fixed set itself would let one caller's additions show up in the sets of all
    // later callers.
    Ref<IyXMLPatternCharacterSet> set = New<CyXMLPatternCharacterSet>();
    set->Join(Fixed);
    return set;
}

} // namespace

Ref<IyXMLPatternCharacterSet> CyXercesCharacterSets::CreateAllNumberCharacterSet() {
    static const Ref<IyXMLPatternCharacterSet> Fixed = SetOfTables({XMLPatternTables_y::AllNumbers});
    return CopyOfFixedSet(Fixed);
}

Ref<IyXMLPatternCharacterSet> CyXercesCharacterSets::CreateAllPunctuationCharacterSet() {
    static const Ref<IyXMLPatternCharacterSet> Fixed = SetOfTables({XMLPatternTables_y::AllPunctuation});
    return CopyOfFixedSet(Fixed);
}

Ref<IyXMLPatternCharacterSet> CyXercesCharacterSets::CreateAllSeparatorCharacterSet() {
    static const Ref<IyXMLPatternCharacterSet> Fixed = SetOfTables({XMLPatternTables_y::AllSeparators});
    return CopyOfFixedSet(Fixed);
}

Ref<IyXMLPatternCharacterSet> CyXercesCharacterSets::CreateWordCharactersCharacterSet() {
    // The one set made from several tables, which is why SetOfTables takes a list.
    static const Ref<IyXMLPatternCharacterSet> Fixed = SetOfTables(
        {XMLPatternTables_y::BaseChar, XMLPatternTables_y::Ideographic, XMLPatternTables_y::Digit});
    return CopyOfFixedSet(Fixed);
}

Ref<IyXercesCharacterSets> XercesCharacterSets() {
    // A function-local static: made once, also when threads ask at once.
    static const Ref<IyXercesCharacterSets> Instance = New<CyXercesCharacterSets>();
    return Instance;
}
