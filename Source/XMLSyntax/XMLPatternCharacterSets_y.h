#pragma once
// The character sets of the pattern atoms that name classes without listing
// them: block escapes, category escapes, multi-character escapes and the
// wildcard. Every call makes a new set that the caller owns; what the program
// has no set for raises CyUnsupportedSyntaxException.

#include "XMLSyntax/XMLPatternCharacterSet_y.h"

class CyXMLPatternCharacterSets {
public:
    CyXMLPatternCharacterSets() = delete;
    // Name is the block name after "Is", compared with case.
    static Ref<IyXMLPatternCharacterSet> CreateBlock(const QString &Name);
    // PropertyID is the category's second letter, or U+0000 for the first
    // letter alone.
    static Ref<IyXMLPatternCharacterSet> CreateCategoryLetter(QChar PropertyID);
    static Ref<IyXMLPatternCharacterSet> CreateCategoryMark(QChar PropertyID);
    static Ref<IyXMLPatternCharacterSet> CreateCategoryNumber(QChar PropertyID);
    static Ref<IyXMLPatternCharacterSet> CreateCategoryPunctuation(QChar PropertyID);
    static Ref<IyXMLPatternCharacterSet> CreateCategorySeparator(QChar PropertyID);
    static Ref<IyXMLPatternCharacterSet> CreateCategorySymbol(QChar PropertyID);
    static Ref<IyXMLPatternCharacterSet> CreateCategoryOther(QChar PropertyID);
    // Ch is one of s S i I c C d D w W.
    static Ref<IyXMLPatternCharacterSet> CreateMultiCharEsc(QChar Ch);
    // Everything but LF and CR.
    static Ref<IyXMLPatternCharacterSet> CreateWildcardEsc();
};
