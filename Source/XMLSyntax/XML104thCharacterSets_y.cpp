/*
 * Turns the constant code-unit ranges of the pattern tables into character set objects and joins
 * these into the larger sets. The constructor builds the parts first, since Letter takes in two
 * finished sets and NameChar takes in Letter and three more. The accessor function at the end
 * hands the same object to each caller.
 */
#include "XMLSyntax/XML104thCharacterSets_y.h"

#include "XMLSyntax/XMLPatternTables_y.h"

#include <span>
#include <vector>

namespace {

using XMLPatternTables_y::TyCodeUnitRange;

// A range of one unit takes the one-character constructor: (0x9, 0x9) becomes a single tab, (0x20,
// 0xD7FF) a range.
Ref<IyXMLCharacterSet> ItemSet(char16_t ChMin, char16_t ChMax) {
    return ChMin == ChMax ? New<CyXMLCharacterSet>(QChar(ChMin)) : New<CyXMLCharacterSet>(QChar(ChMin), QChar(ChMax));
}

Ref<IyXMLCharacterSet> ProductionSet(std::span<const TyCodeUnitRange> Items) {
    std::vector<Ref<IyXMLCharacterSet>> sets;
    sets.reserve(Items.size());
    for (const TyCodeUnitRange &item : Items)
        sets.push_back(ItemSet(item.ChMin, item.ChMax));
    return New<CyXMLCharacterSet>(sets);
}

} // namespace

CyXML104thCharacterSets::CyXML104thCharacterSets() {
    // The gap between 0xD7FF and 0xE000 leaves out the surrogates, which are no characters by
    // themselves.
    _Char = New<CyXMLCharacterSet>(std::vector<Ref<IyXMLCharacterSet>>{
        ItemSet(0x9, 0x9), ItemSet(0xA, 0xA), ItemSet(0xD, 0xD), ItemSet(0x20, 0xD7FF), ItemSet(0xE000, 0xFFFD)});
    _WhitespaceChar = New<CyXMLCharacterSet>(std::vector<Ref<IyXMLCharacterSet>>{ItemSet(0x20, 0x20), ItemSet(0x9, 0x9),
                                                                                 ItemSet(0xD, 0xD), ItemSet(0xA, 0xA)});
    _BaseChar = ProductionSet(XMLPatternTables_y::BaseChar);
    _Ideographic = ProductionSet(XMLPatternTables_y::Ideographic);
    // Reads the two members assigned just above, so it must stay below them.
    _Letter = New<CyXMLCharacterSet>(std::vector<Ref<IyXMLCharacterSet>>{_BaseChar, _Ideographic});
    _Digit = ProductionSet(XMLPatternTables_y::Digit);
    _CombiningChar = ProductionSet(XMLPatternTables_y::CombiningChar);
    _Extender = ProductionSet(XMLPatternTables_y::Extender);
    _NameChar = New<CyXMLCharacterSet>(
        std::vector<Ref<IyXMLCharacterSet>>{_Letter, _Digit, ItemSet(u'.', u'.'), ItemSet(u'-', u'-'),
                                            ItemSet(u'_', u'_'), ItemSet(u':', u':'), _CombiningChar, _Extender});
}

Ref<IyXML104thCharacterSets> XML104thCharacterSets() {
    static const Ref<IyXML104thCharacterSets> Instance = New<CyXML104thCharacterSets>();
    return Instance;
}
