// The character sets of pattern generation: the flag table with its
// polarity, the fixed category and word sets, the XML 1.0 fourth-edition
// classes (against libxml2's own), the escape, category and block tables.
#include "XMLSyntax/XML104thCharacterSets_y.h"
#include "XMLSyntax/XMLPatternCharacterSets_y.h"
#include "XMLSyntax/XMLPatternExceptions_y.h"
#include "XMLSyntax/XercesCharacterSets_y.h"

#include <libxml/chvalid.h>
#include <libxml/parserInternals.h>

#include <gtest/gtest.h>

#include <bitset>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace {

using TyCodeUnits = std::bitset<65536>;

// Turns a set into its true members. getIsMember gives the stored flag, and a unit belongs when
// that flag equals the polarity. In a negative set with "a" flagged, "a" compares true with false
// and is out, while "b" compares false with false and is in.
TyCodeUnits MembersOfPatternSet(const Ref<IyXMLPatternCharacterSet> &Set) {
    TyCodeUnits members;
    // The counter is wider than 16 bits because a char16_t would wrap to zero after 0xFFFF and the
    // loop would not end.
    for (uint32_t c = 0; c < 65536; ++c)
        members[c] = Set->getIsMember(QChar(char16_t(c))) == Set->getIsPositive();
    return members;
}

// CollectCharacters also strips units from the set itself, so a test that needs the full
// membership has to read it before calling this.
size_t CollectedCount(const Ref<IyXMLPatternCharacterSet> &Set) {
    TyArrayOfChar characters;
    Set->CollectCharacters(characters);
    return characters.size();
}

// The same rule as in MembersOfPatternSet, for one character.
bool HasMember(const Ref<IyXMLPatternCharacterSet> &Set, char16_t Ch) {
    return Set->getIsMember(QChar(Ch)) == Set->getIsPositive();
}

// A set of its own flags made from a few ranges, positive or negative.
Ref<IyXMLPatternCharacterSet> FlagSet(std::initializer_list<std::pair<char16_t, char16_t>> Ranges, bool Positive) {
    // Both ends of a range are included. With Positive false the flagged ranges are what the set
    // leaves out.
    Ref<IyXMLPatternCharacterSet> set = New<CyXMLPatternCharacterSet>();
    for (auto [lo, hi] : Ranges)
        set->Add(QChar(lo), QChar(hi));
    set->setIsPositive(Positive);
    return set;
}

// Runs F and returns the message of the expected exception. Another kind of exception passes
// through and fails the test, and the text for "nothing raised" cannot equal an expected message.
QString UnsupportedText(const std::function<void()> &F) {
    try {
        F();
    } catch (const CyUnsupportedSyntaxException &E) {
        return E.getMessage();
    }
    return QStringLiteral("(nothing raised)");
}

} // namespace

// Three operations times four polarity pairs give the twelve rows. Each result is compared with
// the same operation on plain bitsets, so the check does not depend on which polarity the
// implementation picks.
TEST(XMLPatternCharacterSetTest, TwelvePolarityRowsFollowTheMembershipRule) {
    enum class TyOp { Intersect, Join, Substract };
    for (TyOp op : {TyOp::Intersect, TyOp::Join, TyOp::Substract})
        for (bool thisPositive : {true, false})
            for (bool otherPositive : {true, false}) {
                SCOPED_TRACE(testing::Message() << int(op) << thisPositive << otherPositive);
                // The two sets overlap in h to m and in 0x4E08 to 0x4E10, and each also has units
                // of its own, so intersection, union and difference all come out different.
                Ref<IyXMLPatternCharacterSet> a = FlagSet({{u'a', u'm'}, {0x4E00, 0x4E10}}, thisPositive);
                Ref<IyXMLPatternCharacterSet> b = FlagSet({{u'h', u'z'}, {0x4E08, 0x4E20}}, otherPositive);
                // Both memberships are taken beforehand, because the operation changes a in place.
                const TyCodeUnits ma = MembersOfPatternSet(a), mb = MembersOfPatternSet(b);
                TyCodeUnits want;
                switch (op) {
                case TyOp::Intersect:
                    a->Intersect(b), want = ma & mb;
                    break;
                case TyOp::Join:
                    a->Join(b), want = ma | mb;
                    break;
                case TyOp::Substract:
                    // With a negative and b positive, for example, this leaves all units outside a
                    // to z, since a leaves out a to m and b takes away h to z.
                    a->Substract(b), want = ma & ~mb;
                    break;
                }
                EXPECT_EQ(MembersOfPatternSet(a), want);
                // The operand must come out unchanged.
                EXPECT_EQ(MembersOfPatternSet(b), mb);
            }
    // Polarity choices that need no complementing pass.
    Ref<IyXMLPatternCharacterSet> negative = FlagSet({{u'a', u'a'}}, false);
    // All units but "a", minus all units but "b", leaves exactly "b", which a positive set holds
    // with a single flag.
    negative->Substract(FlagSet({{u'b', u'b'}}, false));
    EXPECT_TRUE(negative->getIsPositive());
    Ref<IyXMLPatternCharacterSet> positive = FlagSet({{u'a', u'a'}}, true);
    // "a" joined with everything but "b" is still everything but "b", so the result turns negative
    // and keeps one flag.
    positive->Join(FlagSet({{u'b', u'b'}}, false));
    EXPECT_FALSE(positive->getIsPositive());
}

// Passing a set to its own operation makes source and target the same flags, so an implementation
// that writes before it has finished reading could damage its operand.
TEST(XMLPatternCharacterSetTest, WithItselfAndFromATable) {
    for (bool positive : {true, false}) {
        Ref<IyXMLPatternCharacterSet> set = FlagSet({{u'a', u'c'}}, positive);
        const TyCodeUnits before = MembersOfPatternSet(set);
        set->Intersect(set);
        EXPECT_EQ(MembersOfPatternSet(set), before);
        set->Join(set);
        EXPECT_EQ(MembersOfPatternSet(set), before);
        // A set minus itself is empty in either polarity; a negative set must then have a flag on
        // each unit or have turned positive.
        set->Substract(set);
        EXPECT_TRUE(MembersOfPatternSet(set).none());
    }
    TyCharacterSet table{};
    table[u'x'] = true;
    // The constructor copies the table. The changes made afterwards on each side, "y" in the table
    // and "z" in the set, must not show on the other.
    Ref<IyXMLPatternCharacterSet> copy = New<CyXMLPatternCharacterSet>(table);
    table[u'y'] = true;
    copy->Add(QChar(u'z'));
    EXPECT_FALSE(copy->getIsMember(QChar(u'y')));
    EXPECT_FALSE(table[u'z']);
}

// Collecting has a side effect: it takes units that XML does not allow out of the set, in
// whichever polarity the set has.
TEST(XMLPatternCharacterSetTest, CollectingStripsWhatXMLCannotHold) {
    Ref<IyXMLPatternCharacterSet> all = New<CyXMLPatternCharacterSet>(true);
    // Of 65536 units, 2048 surrogates, the two units 0xFFFE and 0xFFFF, and 29 control characters
    // (the 32 below the space without TAB, LF and CR) are stripped, which leaves 63457.
    EXPECT_EQ(CollectedCount(all), 63457u);
    EXPECT_FALSE(all->getIsMember(QChar(0)));
    Ref<IyXMLPatternCharacterSet> wildcard = New<CyXMLPatternCharacterSet>();
    wildcard->setIsPositive(false);
    wildcard->Add(QChar(u'\n'));
    wildcard->Add(QChar(u'\r'));
    // Two fewer than above, because LF and CR are allowed in XML but excluded by the wildcard.
    EXPECT_EQ(CollectedCount(wildcard), 63455u);
    // In a negative set a flag means "left out", so stripping U+0000 sets its flag, where the
    // positive set above cleared it.
    EXPECT_TRUE(wildcard->getIsMember(QChar(0)));
    // A reversed range collects nothing and still strips.
    Ref<IyXMLPatternCharacterSet> reversed = New<CyXMLPatternCharacterSet>(true);
    // The array starts with an old entry to show that collecting replaces its content instead of
    // appending.
    TyArrayOfChar characters{QChar(u'q')};
    reversed->CollectCharacters(QChar(u'z'), QChar(u'a'), characters);
    EXPECT_TRUE(characters.empty());
    // The surrogate is gone although the requested range did not reach it: stripping covers the
    // whole set, not just the range.
    EXPECT_FALSE(reversed->getIsMember(QChar(0xD800)));
    Ref<IyXMLPatternCharacterSet> abc = FlagSet({{u'a', u'c'}}, true);
    // The bounds limit what is collected; the set ends at "c", so the units from "d" to "z" add
    // nothing.
    abc->CollectCharacters(QChar(u'a'), QChar(u'z'), characters);
    EXPECT_EQ(QString(characters.data(), qsizetype(characters.size())), u"abc");
}

// Checks size and chosen members of four fixed sets. The count catches a wrong range that the
// samples miss, and the samples catch two errors that cancel out in the count.
TEST(XMLPatternCharacterSetTest, FixedCategoryAndWordSets) {
    Ref<IyXercesCharacterSets> sets = XercesCharacterSets();
    // Repeated calls return the same factory object, while the sets it creates are separate, as
    // the end of this test shows.
    EXPECT_TRUE(sets == XercesCharacterSets());
    struct TyCase {
        const char *Name;
        Ref<IyXMLPatternCharacterSet> Set;
        size_t Count;
        std::vector<char16_t> In, Out;
    };
    // The excluded characters mark the edges: "&", "<" and ">" are not in the punctuation set
    // though "!" is, TAB is no separator, and "_" is punctuation but no word character.
    const TyCase cases[] = {
        {"numbers",
         sets->CreateAllNumberCharacterSet(),
         697,
         {u'0', u'9', 0xB2, 0xBC, 0x2189, 0x2460, 0x3007, 0xFF10},
         {0x3248, 0x0D58, u'a'}},
        {"punctuation",
         sets->CreateAllPunctuationCharacterSet(),
         556,
         {u'_', u'!', u'@', u'"', u'\'', 0xBF, 0x166D, 0x3030, 0xFF3F},
         {u'&', u'<', u'>', 0xA7, 0x1360, 0x2308}},
        {"separators",
         sets->CreateAllSeparatorCharacterSet(),
         20,
         {u' ', 0xA0, 0x180E, 0x2028, 0x3000},
         {u'\t', 0x200B, 0xFEFF}},
        {"word characters",
         sets->CreateWordCharactersCharacterSet(),
         34663,
         {u'A', u'z', u'0', 0xC0, 0x131, 0x660, 0xBE7, 0xF29, 0x212E, 0x3007, 0x4E00, 0x9FA5, 0xD7A3},
         {u'_', u'-', u'.', u':', 0xAA, 0xB5, 0xB7, 0xD7, 0xF7, 0x132, 0x300, 0xBE6, 0xE2F, 0xF2A, 0x2160, 0x9FA6,
          0xFF10}},
    };
    for (const TyCase &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(c.Set->getIsPositive());
        EXPECT_EQ(MembersOfPatternSet(c.Set).count(), c.Count);
        // Nothing to strip: collecting keeps every member.
        EXPECT_EQ(CollectedCount(c.Set), c.Count);
        for (char16_t ch : c.In)
            EXPECT_TRUE(HasMember(c.Set, ch)) << std::hex << int(ch);
        for (char16_t ch : c.Out)
            EXPECT_FALSE(HasMember(c.Set, ch)) << std::hex << int(ch);
    }
    // Turning one created set negative must not affect the next one, so a caller may change what
    // it gets.
    Ref<IyXMLPatternCharacterSet> first = sets->CreateAllSeparatorCharacterSet();
    first->setIsPositive(false);
    EXPECT_TRUE(sets->CreateAllSeparatorCharacterSet()->getIsPositive());
}

TEST(XMLPatternCharacterSetTest, FourthEditionClassesBlockByBlock) {
    Ref<IyXML104thCharacterSets> sets = XML104thCharacterSets();
    struct TyCase {
        const char *Name;
        Ref<IyXMLCharacterSet> Set;
        int32_t Blocks;
    };
    // The block counts add up: Letter is 202 BaseChar blocks plus 3 Ideographic, and NameChar is
    // 205 Letter, 15 Digit, 95 CombiningChar and 11 Extender blocks plus 4 for the single
    // characters ".", "-", "_" and ":".
    const TyCase cases[] = {{"Char", sets->Char(), 5},
                            {"WhitespaceChar", sets->WhitespaceChar(), 4},
                            {"NameChar", sets->NameChar(), 330},
                            {"Letter", sets->Letter(), 205},
                            {"BaseChar", sets->BaseChar(), 202},
                            {"Ideographic", sets->Ideographic(), 3},
                            {"CombiningChar", sets->CombiningChar(), 95},
                            {"Digit", sets->Digit(), 15},
                            {"Extender", sets->Extender(), 11}};
    for (const TyCase &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Set->getCount(), c.Blocks);
    }
    QString whitespace;
    // Reads just the lower end of each block, which is enough here as each of the four blocks
    // stands for one character. The order of the blocks is checked too.
    for (int32_t i = 0; i < 4; ++i)
        whitespace += sets->WhitespaceChar()->getBlocks(i)->getChMin();
    EXPECT_EQ(whitespace, u" \t\r\n");
    // NameChar opens with the very blocks of Letter; every call the same set.
    EXPECT_TRUE(sets->NameChar()->getBlocks(204) == sets->Letter()->getBlocks(204));
    EXPECT_TRUE(sets->Letter() == XML104thCharacterSets()->Letter());
    // The ends of the allowed ranges; the loop below takes units just outside them, where an
    // off-by-one error would show.
    for (char16_t c : {0x9, 0xA, 0xD, 0x20, 0xD7FF, 0xE000, 0xFFFD})
        EXPECT_TRUE(sets->Char()->IsMember(QChar(c)));
    for (char16_t c : {0x0, 0x1F, 0xD800, 0xDFFF, 0xFFFE, 0xFFFF})
        EXPECT_FALSE(sets->Char()->IsMember(QChar(c)));
    // Every code unit as libxml2 classifies it.
    const std::pair<Ref<IyXMLCharacterSet>, int (*)(unsigned int)> classes[] = {{sets->BaseChar(), xmlIsBaseChar},
                                                                                {sets->Ideographic(), xmlIsIdeographic},
                                                                                {sets->CombiningChar(), xmlIsCombining},
                                                                                {sets->Digit(), xmlIsDigit},
                                                                                {sets->Extender(), xmlIsExtender}};
    for (const auto &[set, libxml2] : classes) {
        // Differences are counted and checked once, so a broken table gives one failure for its
        // class instead of thousands.
        int differences = 0;
        // The libxml2 functions return an int where nonzero means yes, hence the comparison with
        // zero before the two answers are compared.
        for (uint32_t c = 0; c < 65536; ++c)
            differences += set->IsMember(QChar(char16_t(c))) != (libxml2(c) != 0);
        EXPECT_EQ(differences, 0);
    }
    // U+00B7 is an extender, so it may continue a name without being a letter.
    EXPECT_FALSE(sets->Letter()->IsMember(QChar(0xB7)));
    EXPECT_TRUE(sets->NameChar()->IsMember(QChar(0xB7)));
    EXPECT_TRUE(sets->NameChar()->IsMember(QChar(u'_')));
}

// Eight threads ask for both process-wide objects at about the same time, and all must get the
// same two addresses.
TEST(XMLPatternCharacterSetTest, ProcessWideSetsAreMadeOnceAcrossThreads) {
    std::vector<std::thread> threads;
    // Each thread writes to its own slot and the vectors are not resized meanwhile, so the results
    // need no lock.
    std::vector<IyXML104thCharacterSets *> seen(8);
    std::vector<IyXercesCharacterSets *> factories(8);
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] {
            // The temporary reference ends with this statement, so the raw pointer stays usable
            // just because the process-wide object lives on. The index is captured by value, since
            // the loop moves on while the thread runs.
            seen[i] = XML104thCharacterSets().get();
            factories[i] = XercesCharacterSets().get();
        });
    // The slots are read after all threads have ended; joining also makes their writes visible
    // here.
    for (std::thread &t : threads)
        t.join();
    for (size_t i = 1; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i], seen[0]);
        EXPECT_EQ(factories[i], factories[0]);
    }
    // Uses the object through the stored pointer, which shows that it outlived the threads that
    // asked for it.
    EXPECT_EQ(seen[0]->NameChar()->getCount(), 330);
}

// Checks the tables behind block names, categories and escapes by size and samples, then the names
// and categories they refuse. Counts are taken without collecting, so units that XML forbids are
// still included, such as 0x0 in "." and in BasicLatin.
TEST(XMLPatternCharacterSetTest, BlocksCategoriesAndEscapes) {
    using S = CyXMLPatternCharacterSets;
    struct TyCase {
        const char *Name;
        // A function and not a finished set, because the loop makes three sets for each case to
        // show that they are independent.
        std::function<Ref<IyXMLPatternCharacterSet>()> Make;
        size_t Count;
        std::vector<char16_t> In, Out;
    };
    // A null QChar stands for a category without a second letter: L gives the 52 ASCII letters, Lu
    // and Ll 26 each. Complements count from 65536, as \S with 65532 and \D with 65526. \i sums
    // BaseChar, Ideographic and two single characters; \c adds 149 digits, 437 combining
    // characters and 18 extenders, and has four single characters instead of two.
    const TyCase cases[] = {
        {"IsBasicLatin", [] { return S::CreateBlock(QStringLiteral("BasicLatin")); }, 128, {0x0, 0x7F}, {0x80}},
        {"IsSpecials", [] { return S::CreateBlock(QStringLiteral("Specials")); }, 16, {0xFFF0, 0xFFFF}, {0xFFEF}},
        {"IsPhagspa", [] { return S::CreateBlock(QStringLiteral("Phagspa")); }, 64, {0xA840, 0xA87F}, {}},
        {"IsCJKUnifiedIdeographsExtension-A",
         [] { return S::CreateBlock(QStringLiteral("CJKUnifiedIdeographsExtension-A")); },
         0x4DC0 - 0x3400,
         {0x3400},
         {}},
        {"IsGreekandCoptic", [] { return S::CreateBlock(QStringLiteral("GreekandCoptic")); }, 144, {0x370}, {}},
        {"IsLowSurrogates", [] { return S::CreateBlock(QStringLiteral("LowSurrogates")); }, 1024, {0xDC00}, {}},
        {"IsHangulSyllables",
         [] { return S::CreateBlock(QStringLiteral("HangulSyllables")); },
         0xD7B0 - 0xAC00,
         {0xD7AF},
         {}},
        {"L", [] { return S::CreateCategoryLetter(QChar()); }, 52, {u'A', u'z'}, {0xC0}},
        {"Lu", [] { return S::CreateCategoryLetter(QChar(u'u')); }, 26, {u'A'}, {u'a'}},
        {"Ll", [] { return S::CreateCategoryLetter(QChar(u'l')); }, 26, {u'a'}, {u'A'}},
        {"Nl", [] { return S::CreateCategoryNumber(QChar(u'l')); }, 9, {0x2160, 0x2168}, {0x2169}},
        {"Nd", [] { return S::CreateCategoryNumber(QChar(u'd')); }, 10, {u'0'}, {0x660}},
        {"\\d", [] { return S::CreateMultiCharEsc(QChar(u'd')); }, 10, {u'9'}, {0x660}},
        {"\\s", [] { return S::CreateMultiCharEsc(QChar(u's')); }, 4, {u' ', u'\t', u'\n', u'\r'}, {0xA0}},
        {"\\S", [] { return S::CreateMultiCharEsc(QChar(u'S')); }, 65532, {u'a'}, {u' ', u'\t'}},
        {"\\i",
         [] { return S::CreateMultiCharEsc(QChar(u'i')); },
         13602 + 20912 + 2,
         {u'A', u'_', u':', 0x4E00},
         {u'-', u'.', 0xB7, u'0'}},
        {"\\c",
         [] { return S::CreateMultiCharEsc(QChar(u'c')); },
         13602 + 20912 + 149 + 4 + 437 + 18,
         {u'-', u'.', u'0', 0xB7, 0x300},
         {u' '}},
        {"\\D", [] { return S::CreateMultiCharEsc(QChar(u'D')); }, 65526, {u'a'}, {u'0', u'9'}},
        // Punctuation, separators and TAB, LF, CR: never a symbol such as "="
        // that the standard's \w holds.
        {"\\W",
         [] { return S::CreateMultiCharEsc(QChar(u'W')); },
         556 + 20 + 3,
         {u'!', u' ', u'\t', 0x3000},
         {u'=', u'|', u'a', u'0', 0xE9}},
        {".", [] { return S::CreateWildcardEsc(); }, 65534, {u'a', 0x0}, {u'\n', u'\r'}},
    };
    for (const TyCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Ref<IyXMLPatternCharacterSet> set = c.Make();
        // The membership count respects polarity, so a case passes whether its set is stored as
        // positive or as a complement.
        EXPECT_EQ(MembersOfPatternSet(set).count(), c.Count);
        for (char16_t ch : c.In)
            EXPECT_TRUE(HasMember(set, ch)) << std::hex << int(ch);
        for (char16_t ch : c.Out)
            EXPECT_FALSE(HasMember(set, ch)) << std::hex << int(ch);
        // Each call a set of its own.
        Ref<IyXMLPatternCharacterSet> again = c.Make();
        EXPECT_FALSE(set == again);
        // The second set is inverted and a third one made; if the calls shared their flags or
        // polarity, the third count would be off.
        again->setIsPositive(!again->getIsPositive());
        EXPECT_EQ(MembersOfPatternSet(c.Make()).count(), c.Count);
    }
    // Block names must match to the letter: "Phagspa" is known and "Phags-pa" is not, the CJK
    // extension needs its hyphen, and case counts. The message puts "Is" in front of the refused
    // block name. A category message may hold the single letter when no second one was given.
    const std::pair<std::function<void()>, const char *> refused[] = {
        {[] { S::CreateBlock(QStringLiteral("Phags-pa")); }, "IsPhags-pa"},
        {[] { S::CreateBlock(QStringLiteral("CJKUnifiedIdeographsExtensionA")); }, "IsCJKUnifiedIdeographsExtensionA"},
        {[] { S::CreateBlock(QStringLiteral("basiclatin")); }, "Isbasiclatin"},
        {[] { S::CreateBlock(QStringLiteral("Greek")); }, "IsGreek"},
        {[] { S::CreateBlock(QStringLiteral("PrivateUse")); }, "IsPrivateUse"},
        {[] { S::CreateBlock(QStringLiteral("OldItalic")); }, "IsOldItalic"},
        {[] { S::CreateBlock(QStringLiteral("SyriacSupplement")); }, "IsSyriacSupplement"},
        {[] { S::CreateCategoryLetter(QChar(u'o')); }, "Lo(other letter)"},
        {[] { S::CreateCategoryNumber(QChar()); }, "N"},
        {[] { S::CreateCategoryMark(QChar(u'n')); }, "Mn"},
        {[] { S::CreateCategorySymbol(QChar(u'm')); }, "Sm"},
        {[] { S::CreateCategoryOther(QChar()); }, "C"},
    };
    // The complete message is compared, including the fixed opening words and the final full stop.
    for (const auto &[make, text] : refused)
        EXPECT_EQ(UnsupportedText(make),
                  QStringLiteral("Unsupported syntax in pattern: ") + QString::fromUtf8(text) + u'.');
}

// The inner text is filled in first and then placed in the outer sentence. It must not be read as
// a format again, or the "%d" in "a%db" would be taken for a placeholder.
TEST(XMLPatternCharacterSetTest, ExceptionMessagesKeepTheirInnerText) {
    EXPECT_EQ(CySyntaxErrorException(QStringLiteral("%s"), {QStringLiteral("+a")}).getMessage(),
              u"Syntax error in pattern: +a.");
    EXPECT_EQ(CyUnsupportedSyntaxException(QStringLiteral("Is%s"), {QStringLiteral("Foo")}).getMessage(),
              u"Unsupported syntax in pattern: IsFoo.");
    EXPECT_EQ(CySyntaxErrorException(QStringLiteral("%s"), {QStringLiteral("a%db")}).getMessage(),
              u"Syntax error in pattern: a%db.");
    EXPECT_EQ(CyUnexpectedEndException().getMessage(), u"Unexpected end in pattern.");
    // This exception adds no sentence around its text, and without arguments a percent sign stays
    // as it is.
    EXPECT_EQ(CySemanticErrorException(QStringLiteral("50%d")).getMessage(), u"50%d");
}

TEST(XMLPatternCharacterSetTest, AddAndRemoveMergeAndSplitRangesAtTheEdges) {
    // Each step against a plain bitset: touching, overlapping, inside, and
    // at U+0000 and U+FFFF, where range ends could wrap.
    struct TyStep {
        bool Add;
        char16_t ChMin, ChMax;
    };
    // Traced in hexadecimal: the first three steps merge to 05..30, and the fourth splits that
    // into 05..17 and 1A..30. The steps up to the removal of 00..10 leave 11..17, 1A..30 and
    // FFF0..FFFE. The reversed range 40..3F adds nothing. Removing 25..FFF5 cuts across two
    // ranges, and the last step closes the gap, leaving 11..24 and FFF6..FFFE.
    const TyStep steps[] = {{true, 0x10, 0x20},     {true, 0x21, 0x30},     {true, 0x05, 0x12},
                            {false, 0x18, 0x19},    {true, 0xFFF0, 0xFFFF}, {false, 0xFFFF, 0xFFFF},
                            {true, 0x0000, 0x0000}, {false, 0x00, 0x10},    {true, 0x40, 0x3F},
                            {false, 0x25, 0xFFF5},  {true, 0x17, 0x1A}};
    Ref<IyXMLPatternCharacterSet> set = New<CyXMLPatternCharacterSet>();
    TyCodeUnits want;
    for (const TyStep &step : steps) {
        SCOPED_TRACE(testing::Message() << step.Add << " " << int(step.ChMin) << ".." << int(step.ChMax));
        if (step.Add)
            set->Add(QChar(step.ChMin), QChar(step.ChMax));
        else
            set->Remove(QChar(step.ChMin), QChar(step.ChMax));
        // The counter is 32 bits wide so that a range ending at 0xFFFF finishes. For the reversed
        // range the loop does not run at all, which is the result expected from the set too.
        for (uint32_t c = step.ChMin; c <= step.ChMax; ++c)
            want[c] = step.Add;
        // The comparison is made after each step, so a failure points to the step that broke the
        // ranges and not just to the end state.
        EXPECT_EQ(MembersOfPatternSet(set), want);
    }
    // The table form says the same.
    const TyCharacterSet *table = set->getP();
    // The set is positive here, so table flags and members are the same thing. ASSERT stops at the
    // first difference instead of reporting thousands.
    for (uint32_t c = 0; c < 65536; ++c)
        ASSERT_EQ((*table)[c], want[c]) << c;
}
