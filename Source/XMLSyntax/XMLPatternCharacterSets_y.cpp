/*
 * Turns the named classes of a pattern into character sets and throws for those it has no set for.
 * Small classes are written out as ranges, while punctuation, separators and word characters come
 * from XercesCharacterSets() and the name classes from XML104thCharacterSets(). Callers alter the
 * sets they get, so the two cached name sets are copied before they leave. The category functions
 * check the second letter first, which lets their last branch stand for whatever letter remains.
 */
#include "XMLSyntax/XMLPatternCharacterSets_y.h"

#include "XMLSyntax/XML104thCharacterSets_y.h"
#include "XMLSyntax/XMLPatternExceptions_y.h"
#include "XMLSyntax/XMLPatternTables_y.h"
#include "XMLSyntax/XercesCharacterSets_y.h"

#include <initializer_list>

namespace {

Ref<IyXMLPatternCharacterSet> RangeSet(char16_t ChMin, char16_t ChMax) {
    Ref<IyXMLPatternCharacterSet> set = New<CyXMLPatternCharacterSet>();
    set->Add(QChar(ChMin), QChar(ChMax));
    return set;
}

// Text is used as a format string without arguments, so it must hold no placeholder. [[noreturn]]
// lets a case or a whole function end in this call with no return statement.
[[noreturn]] void RaiseUnsupported(const char *Text) {
    throw CyUnsupportedSyntaxException(QString::fromLatin1(Text), {});
}

[[noreturn]] void RaiseUnsupported(const char *Format, QChar PropertyID) {
    throw CyUnsupportedSyntaxException(QString::fromLatin1(Format), {PropertyID});
}

// The category functions see only the second letters the parser allows.
void CheckPropertyID(QChar PropertyID, const char *Allowed) {
    // U+0000 means that no second letter was given; each caller deals with that itself.
    if (PropertyID.isNull())
        return;
    for (const char *p = Allowed; *p; ++p)
        if (PropertyID == QLatin1Char(*p))
            return;
    throw CyShouldNeverHappenException();
}

// Blocks may come in any order, touch or overlap, since Add merges them into the sorted ranges.
void AddBlocks(const Ref<IyXMLPatternCharacterSet> &Set, const Ref<IyXMLCharacterSet> &Class) {
    for (int32_t i = 0; i < Class->getCount(); ++i) {
        Ref<IyXMLCharacterSetBlock> block = Class->getBlocks(i);
        Set->Add(block->getChMin(), block->getChMax());
    }
}

// \i and \c join some hundred blocks: built once, and each use gets a copy.
Ref<IyXMLPatternCharacterSet> MakeNameStartSet() {
    Ref<IyXMLPatternCharacterSet> set = New<CyXMLPatternCharacterSet>();
    AddBlocks(set, XML104thCharacterSets()->Letter());
    set->Add(QChar(u'_'));
    set->Add(QChar(u':'));
    return set;
}

// NameChar is taken as it is, whereas the start set above adds "_" and ":" to the letters.
Ref<IyXMLPatternCharacterSet> MakeNameSet() {
    Ref<IyXMLPatternCharacterSet> set = New<CyXMLPatternCharacterSet>();
    AddBlocks(set, XML104thCharacterSets()->NameChar());
    return set;
}

// Joining a positive set into a new, empty one copies its range list outright. Fixed is only read,
// so it can serve later calls.
Ref<IyXMLPatternCharacterSet> CopyOfNameSet(const Ref<IyXMLPatternCharacterSet> &Fixed) {
    Ref<IyXMLPatternCharacterSet> set = New<CyXMLPatternCharacterSet>();
    set->Join(Fixed);
    return set;
}

} // namespace

// The first table entry whose name matches in full gives the range. An unknown name is reported
// with "Is" put back in front, as in "IsFoo".
Ref<IyXMLPatternCharacterSet> CyXMLPatternCharacterSets::CreateBlock(const QString &Name) {
    for (const XMLPatternTables_y::TyPatternBlock &block : XMLPatternTables_y::Blocks)
        if (Name == QStringView(block.Name))
            return RangeSet(block.ChMin, block.ChMax);
    throw CyUnsupportedSyntaxException(QStringLiteral("Is%s"), {Name});
}

// The letters on offer are ASCII ones: both cases without a second letter, one case for "u" or
// "l".
Ref<IyXMLPatternCharacterSet> CyXMLPatternCharacterSets::CreateCategoryLetter(QChar PropertyID) {
    CheckPropertyID(PropertyID, "lmotu");
    switch (PropertyID.unicode()) {
    case 0: {
        Ref<IyXMLPatternCharacterSet> set = RangeSet(u'A', u'Z');
        set->Add(QChar(u'a'), QChar(u'z'));
        return set;
    }
    case u'u':
        return RangeSet(u'A', u'Z');
    case u'l':
        return RangeSet(u'a', u'z');
    case u't':
        RaiseUnsupported("Lt(titlecase letter)");
    case u'm':
        RaiseUnsupported("Lm(modifier letter)");
    // Only "o" can arrive here, because CheckPropertyID lets no other letter through.
    default:
        RaiseUnsupported("Lo(other letter)");
    }
}

// Both paths throw, so there is no return; the second letter only shapes the message, as in "Mn".
Ref<IyXMLPatternCharacterSet> CyXMLPatternCharacterSets::CreateCategoryMark(QChar PropertyID) {
    CheckPropertyID(PropertyID, "cen");
    if (PropertyID.isNull())
        RaiseUnsupported("M");
    RaiseUnsupported("M%s", PropertyID);
}

Ref<IyXMLPatternCharacterSet> CyXMLPatternCharacterSets::CreateCategoryNumber(QChar PropertyID) {
    CheckPropertyID(PropertyID, "dlo");
    switch (PropertyID.unicode()) {
    case 0:
        RaiseUnsupported("N");
    case u'd':
        return RangeSet(u'0', u'9');
    case u'l':
        return RangeSet(0x2160, 0x2168);
    default:
        RaiseUnsupported("No");
    }
}

// The category as a whole has a set but its subdivisions have none: "P" succeeds and "Ps" throws.
// Separators work the same way.
Ref<IyXMLPatternCharacterSet> CyXMLPatternCharacterSets::CreateCategoryPunctuation(QChar PropertyID) {
    CheckPropertyID(PropertyID, "cdefios");
    if (PropertyID.isNull())
        return XercesCharacterSets()->CreateAllPunctuationCharacterSet();
    RaiseUnsupported("P%s", PropertyID);
}

Ref<IyXMLPatternCharacterSet> CyXMLPatternCharacterSets::CreateCategorySeparator(QChar PropertyID) {
    CheckPropertyID(PropertyID, "lps");
    if (PropertyID.isNull())
        return XercesCharacterSets()->CreateAllSeparatorCharacterSet();
    RaiseUnsupported("Z%s", PropertyID);
}

Ref<IyXMLPatternCharacterSet> CyXMLPatternCharacterSets::CreateCategorySymbol(QChar PropertyID) {
    CheckPropertyID(PropertyID, "ckmo");
    if (PropertyID.isNull())
        RaiseUnsupported("S");
    RaiseUnsupported("S%s", PropertyID);
}

Ref<IyXMLPatternCharacterSet> CyXMLPatternCharacterSets::CreateCategoryOther(QChar PropertyID) {
    CheckPropertyID(PropertyID, "cfno");
    if (PropertyID.isNull())
        RaiseUnsupported("C");
    RaiseUnsupported("C%s", PropertyID);
}

Ref<IyXMLPatternCharacterSet> CyXMLPatternCharacterSets::CreateMultiCharEsc(QChar Ch) {
    switch (Ch.unicode()) {
    case u's': {
        Ref<IyXMLPatternCharacterSet> set = New<CyXMLPatternCharacterSet>();
        for (char16_t c : {u' ', u'\t', u'\n', u'\r'})
            set->Add(QChar(c));
        return set;
    }
    case u'i': {
        // Built on the first use and shared by later ones. Handing it out directly would let one
        // caller's flip of polarity, or the stripping done by CollectCharacters, show up in later
        // uses of the escape.
        static const Ref<IyXMLPatternCharacterSet> Fixed = MakeNameStartSet();
        return CopyOfNameSet(Fixed);
    }
    case u'c': {
        static const Ref<IyXMLPatternCharacterSet> Fixed = MakeNameSet();
        return CopyOfNameSet(Fixed);
    }
    case u'd':
        return RangeSet(u'0', u'9');
    case u'w':
        return XercesCharacterSets()->CreateWordCharactersCharacterSet();
    case u'W': {
        // Not the complement of \w: that would hold symbols such as "=",
        // which the standard counts as word characters, and a sample would
        // not match. Punctuation, separators and the control characters XML
        // can hold are non-word characters by every reading.
        Ref<IyXMLPatternCharacterSet> set = XercesCharacterSets()->CreateAllPunctuationCharacterSet();
        set->Join(XercesCharacterSets()->CreateAllSeparatorCharacterSet());
        for (char16_t c : {u'\t', u'\n', u'\r'})
            set->Add(QChar(c));
        return set;
    }
    case u'S':
    case u'I':
    case u'C':
    case u'D': {
        // The lower-case escape returns a set made for this call, so the flip affects no other
        // user. For "D" the flags stay at 0-9 and the members become everything else. "W" has its
        // own case above and does not come here.
        Ref<IyXMLPatternCharacterSet> set = CreateMultiCharEsc(Ch.toLower());
        set->setIsPositive(!set->getIsPositive());
        return set;
    }
    default:
        throw CyShouldNeverHappenException();
    }
}

Ref<IyXMLPatternCharacterSet> CyXMLPatternCharacterSets::CreateWildcardEsc() {
    Ref<IyXMLPatternCharacterSet> set = New<CyXMLPatternCharacterSet>();
    set->setIsPositive(false);
    // On a negative set Add marks non-members, so these two calls exclude LF and CR.
    set->Add(QChar(u'\n'));
    set->Add(QChar(u'\r'));
    return set;
}
