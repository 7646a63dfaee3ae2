#include "XML/XML105th_y.h"

#include "XML/XML105thCharacterSets_y.h"

#include <memory>

// Filled once, at the first test, from the process-wide sets (Char, NameChar,
// NameStartChar, WhitespaceChar), then only read, from any thread: the static
// is made under the language's guard, so callers do not race for it, and a
// start that tests no character does not fill it.
const uint8_t *CyXML105th::Table() {
    static const std::unique_ptr<uint8_t[]> table = [] {
        std::unique_ptr<uint8_t[]> t(new uint8_t[65536]());
        const Ref<IyXML105thCharacterSets> sets = XML105thCharacterSets();
        const Ref<IyXMLCharacterSet> classes[] = {sets->Char(), sets->NameChar(), sets->NameStartChar(),
                                                  sets->WhitespaceChar()};
        const uint8_t flags[] = {FlagChar, FlagNameChar, FlagNameStartChar, FlagWhitespaceChar};
        // A code unit is a member when some range of the set holds it.
        for (int k = 0; k < 4; ++k)
            for (int32_t i = 0, n = classes[k]->getCount(); i < n; ++i) {
                const Ref<IyXMLCharacterSetBlock> b = classes[k]->getBlocks(i);
                for (uint32_t c = b->getChMin().unicode(); c <= b->getChMax().unicode(); ++c)
                    t[c] |= flags[k];
            }
        return t;
    }();
    return table.get();
}
