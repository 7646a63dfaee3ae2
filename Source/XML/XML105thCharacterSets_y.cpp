/*
 * Builds the four character classes from inclusive ranges of UTF-16 code units, each on its first
 * request. CyXML105th reads them once to fill its lookup table, inside a guarded static
 * initialiser, so those first requests come from one thread.
 */
#include "XML/XML105thCharacterSets_y.h"

namespace {

Ref<IyXMLCharacterSet> Range(char16_t Min, char16_t Max) { return New<CyXMLCharacterSet>(QChar(Min), QChar(Max)); }
Ref<IyXMLCharacterSet> One(char16_t Ch) { return New<CyXMLCharacterSet>(QChar(Ch)); }
Ref<IyXMLCharacterSet> Union(const std::vector<Ref<IyXMLCharacterSet>> &Sets) { return New<CyXMLCharacterSet>(Sets); }

} // namespace

Ref<IyXMLCharacterSet> CyXML105thCharacterSets::Char() {
    // The gap from 0xD800 to 0xDFFF keeps surrogates out, and the end at 0xFFFD excludes 0xFFFE
    // and 0xFFFF.
    if (!_Char)
        _Char = Union({One(0x9), One(0xA), One(0xD), Range(0x20, 0xD7FF), Range(0xE000, 0xFFFD)});
    return _Char;
}

Ref<IyXMLCharacterSet> CyXML105thCharacterSets::WhitespaceChar() {
    if (!_WhitespaceChar)
        _WhitespaceChar = Union({One(0x20), One(0x9), One(0xD), One(0xA)});
    return _WhitespaceChar;
}

Ref<IyXMLCharacterSet> CyXML105thCharacterSets::NameStartChar() {
    // The holes are deliberate parts of the production: 0xD7, 0xF7 and 0x37E fall between
    // neighbouring ranges.
    if (!_NameStartChar)
        _NameStartChar = Union({One(u':'), Range(u'A', u'Z'), One(u'_'), Range(u'a', u'z'), Range(0xC0, 0xD6),
                                Range(0xD8, 0xF6), Range(0xF8, 0x2FF), Range(0x370, 0x37D), Range(0x37F, 0x1FFF),
                                Range(0x200C, 0x200D), Range(0x2070, 0x218F), Range(0x2C00, 0x2FEF),
                                Range(0x3001, 0xD7FF), Range(0xF900, 0xFDCF), Range(0xFDF0, 0xFFFD)});
    return _NameStartChar;
}

Ref<IyXMLCharacterSet> CyXML105thCharacterSets::NameChar() {
    // Asking through NameStartChar() builds that set if nobody has yet. Digits, "-" and "." are
    // added only here, so "a-1" is a name and "-a" is not.
    if (!_NameChar)
        _NameChar = Union({NameStartChar(), One(u'-'), One(u'.'), Range(u'0', u'9'), One(0xB7), Range(0x0300, 0x036F),
                           Range(0x203F, 0x2040)});
    return _NameChar;
}

Ref<IyXML105thCharacterSets> XML105thCharacterSets() {
    static const Ref<IyXML105thCharacterSets> instance = New<CyXML105thCharacterSets>();
    return instance;
}
