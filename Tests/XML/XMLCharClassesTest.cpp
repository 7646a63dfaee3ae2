// XML 1.0 fifth-edition character classes and the name tests built on them.
#include "XML/XML105thCharacterSets_y.h"
#include "XML/XML105th_y.h"
#include "XML/XMLNames_y.h"

#include <gtest/gtest.h>

namespace {

// A code above U+FFFF adds two code units to the string: 0x10000 becomes D800 followed by DC00.
QString FromUcs4(std::initializer_list<char32_t> Codes) {
    QString s;
    for (char32_t c : Codes)
        s += QString::fromUcs4(&c, 1);
    return s;
}

} // namespace

TEST(XMLCharClasses, BoundaryCodeUnits) {
    struct Row {
        char16_t Ch;
        bool Char, NameStart, Name, Whitespace;
    };
    // The rows sit on the edges of the ranges in the standard. 0xD7 and 0xF7 are the gaps between
    // the Latin letters, 0x37E is the gap among the Greek ones, 0x2040 ends a range valid only
    // after the first character, and 0x3000 and 0xFDD0 lie just outside their neighbours. A
    // surrogate tested as a single code unit belongs to no class.
    const Row rows[] = {
        {0x0, false, false, false, false},    {0x9, true, false, false, true},
        {0xA, true, false, false, true},      {0xD, true, false, false, true},
        {0x1F, false, false, false, false},   {0x20, true, false, false, true},
        {u':', true, true, true, false},      {u'-', true, false, true, false},
        {u'.', true, false, true, false},     {u'0', true, false, true, false},
        {u'_', true, true, true, false},      {0xB7, true, false, true, false},
        {0xD7, true, false, false, false},    {0xF7, true, false, false, false},
        {0x300, true, false, true, false},    {0x37E, true, false, false, false},
        {0x2040, true, false, true, false},   {0x3000, true, false, false, false},
        {0xD7FF, true, true, true, false},    {0xD800, false, false, false, false},
        {0xDBFF, false, false, false, false}, {0xDC00, false, false, false, false},
        {0xDFFF, false, false, false, false}, {0xE000, true, false, false, false},
        {0xFDD0, true, false, false, false},  {0xFFFD, true, true, true, false},
        {0xFFFE, false, false, false, false}, {0xFFFF, false, false, false, false},
    };
    for (const Row &r : rows) {
        const QChar c(r.Ch);
        // The cast to int makes a failure print the code as a hexadecimal number instead of a
        // character.
        EXPECT_EQ(CyXML105th::IsChar(c), r.Char) << std::hex << int(r.Ch);
        EXPECT_EQ(CyXML105th::IsNameStartChar(c), r.NameStart) << std::hex << int(r.Ch);
        EXPECT_EQ(CyXML105th::IsNameChar(c), r.Name) << std::hex << int(r.Ch);
        EXPECT_EQ(CyXML105th::IsWhitespaceChar(c), r.Whitespace) << std::hex << int(r.Ch);
    }
}

TEST(XMLCharClasses, TablesAgreeWithTheSets) {
    const Ref<IyXML105thCharacterSets> sets = XML105thCharacterSets();
    // Repeated calls have to return the same object, not an equal copy.
    EXPECT_EQ(sets.identity(), XML105thCharacterSets().identity());
    // The counter is wider than a code unit on purpose: a 16-bit one would wrap from 65535 to 0
    // and the loop would not end.
    for (uint32_t u = 0; u < 65536; ++u) {
        const QChar c{char16_t(u)};
        // Fatal, so that a wrong table stops at its first bad code instead of reporting thousands.
        ASSERT_EQ(CyXML105th::IsChar(c), sets->Char()->IsMember(c)) << u;
        ASSERT_EQ(CyXML105th::IsNameStartChar(c), sets->NameStartChar()->IsMember(c)) << u;
        ASSERT_EQ(CyXML105th::IsNameChar(c), sets->NameChar()->IsMember(c)) << u;
        ASSERT_EQ(CyXML105th::IsWhitespaceChar(c), sets->WhitespaceChar()->IsMember(c)) << u;
    }
}

TEST(XMLCharClasses, SetsKeepTheirRangesAsAdded) {
    TyCharacterSet flags{};
    // Set out of order, yet the blocks come out ascending. 0xFFFF is the last index of the table,
    // so a range still open when the scan ends has to be closed there.
    flags[u'z'] = flags[u'a'] = flags[0xFFFF] = true;
    const Ref<IyXMLCharacterSet> set = New<CyXMLCharacterSet>(flags);
    ASSERT_EQ(set->getCount(), 3);
    EXPECT_EQ(set->getBlocks(0)->getChMin(), QChar(u'a'));
    EXPECT_EQ(set->getBlocks(1)->getChMax(), QChar(u'z'));
    EXPECT_EQ(set->getBlocks(2)->getChMin(), QChar(0xFFFF));

    // A union shares the range objects, in order, overlaps kept.
    const Ref<IyXMLCharacterSet> digits = New<CyXMLCharacterSet>(QChar(u'0'), QChar(u'9'));
    // The three blocks of the first set plus one for each mention of digits make five. Blocks 3
    // and 4 are therefore the same range, not merged into one.
    const Ref<IyXMLCharacterSet> both = New<CyXMLCharacterSet>(
        std::vector<Ref<IyXMLCharacterSet>>{set, digits, digits});
    ASSERT_EQ(both->getCount(), 5);
    EXPECT_EQ(both->getBlocks(3).identity(), digits->getBlocks(0).identity());
    EXPECT_TRUE(both->IsValid(QStringLiteral("a9z")));
    // The letter b lies in the gap between the blocks for a and z.
    EXPECT_FALSE(both->IsValid(QStringLiteral("ab")));
    // An empty string has no character that could fail, so it is valid for a character set, while
    // the name tests below reject it.
    EXPECT_TRUE(both->IsValid(QString()));

    const Ref<CyXMLCharacterSetBlock> block = New<CyXMLCharacterSetBlock>(QChar(u'x'));
    EXPECT_TRUE(block->IsValid(QStringLiteral("xx")));
    EXPECT_FALSE(block->IsMember(QChar(u'y')));
}

TEST(XMLNames, NamesNCNamesAndPrefixes) {
    struct Row {
        QString S;
        bool Name, NCName;
    };
    // A colon is allowed in a Name but not in an NCName, which is the only way the two columns
    // differ. 0xB7 may follow but not start a name.
    const Row rows[] = {
        {QString(), false, false},
        {QStringLiteral("a:b"), true, false},
        {QStringLiteral(":"), true, false},
        {QStringLiteral("1a"), false, false},
        {QStringLiteral("a1"), true, true},
        {QStringLiteral("-a"), false, false},
        {QStringLiteral("a-b.c"), true, true},
        {QStringLiteral("xmlns"), true, true},
        {QStringLiteral("a b"), false, false},
        {QString(QChar(0xB7)) + QStringLiteral("a"), false, false},
        // Supplementary-plane characters are name characters up to U+EFFFF.
        {FromUcs4({0x10000}), true, true},
        {FromUcs4({u'a', 0x1D400, u'b'}), true, true},
        {FromUcs4({0xEFFFF}), true, true},
        {FromUcs4({0xF0000}), false, false},
        {FromUcs4({u'p', u':', 0x20000}), true, false},
        // Unpaired halves are no characters.
        {QStringLiteral("a") + QChar(0xD800), false, false},
        {QString(QChar(0xDC00)) + QStringLiteral("a"), false, false},
        {QStringLiteral("a") + QChar(0xDC00) + QChar(0xD800), false, false},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(CyXMLNames::IsName(r.S), r.Name) << r.S.toStdString();
        EXPECT_EQ(CyXMLNames::IsNCName(r.S), r.NCName) << r.S.toStdString();
        // A prefix follows the same rule as an NCName, so the table needs no third column.
        EXPECT_EQ(CyXMLNames::IsPrefix(r.S), r.NCName) << r.S.toStdString();
    }
}

TEST(XMLNames, PerCharacterTestsByPosition) {
    // Positions count from 1. Position 1 applies the rule for a first character, and the higher
    // ones used here apply the rule for those that follow.
    EXPECT_FALSE(CyXMLNames::IsName_Char_(1, QChar(u'1')));
    EXPECT_TRUE(CyXMLNames::IsName_Char_(2, QChar(u'1')));
    EXPECT_TRUE(CyXMLNames::IsName_Char_(1, QChar(u':')));
    EXPECT_FALSE(CyXMLNames::IsNCName_Char_(2, QChar(u':')));
    EXPECT_FALSE(CyXMLNames::IsPrefix_Char_(1, QChar(u':')));
    EXPECT_TRUE(CyXMLNames::IsPrefix_Char_(3, QChar(0xB7)));
    // Typing a supplementary character: its high half may start a name, its
    // low half may only follow; halves of U+F0000 and above never.
    EXPECT_TRUE(CyXMLNames::IsName_Char_(1, QChar(0xD800)));
    EXPECT_TRUE(CyXMLNames::IsNCName_Char_(2, QChar(0xDC00)));
    EXPECT_FALSE(CyXMLNames::IsPrefix_Char_(1, QChar(0xDC00)));
    // 0xDB80 is the high half of U+F0000: 0xF0000 less 0x10000 is 0xE0000, whose upper ten bits
    // are 0x380, added to 0xD800.
    EXPECT_FALSE(CyXMLNames::IsName_Char_(1, QChar(0xDB80)));
}
