// The pattern parser: the trees it builds, the token types it records, the
// messages of what it refuses, and its limits (counts, nesting, characters
// outside the BMP).
#include "XMLSyntax/XMLPatternExceptions_y.h"
#include "XMLSyntax/XMLPatternParser_y.h"

#include <gtest/gtest.h>
#include <utility>

// Inside the items' namespace rather than opening it: a batch of units also
// sees the grammar items' IyOptional.
namespace XMLPatternGenerator_y {

namespace {

QString ParseFailure(const QString &Pattern) {
    try {
        New<CyXMLPatternParser>(Pattern)->Parse();
    } catch (const CyExceptionBase &E) {
        return E.getMessage();
    }
    return QStringLiteral("(parsed)");
}

Ref<IyRegExpr> Parsed(const QString &Pattern) { return New<CyXMLPatternParser>(Pattern)->Parse(); }

// The token types of a pattern as one letter each: b(ranch), c(lass),
// o(perator), e(scaped), g(roup), l(iteral), r(epetition), s(horthand),
// u(nicode class), w(ildcard).
QString TokenLetters(const QString &Pattern) {
    Ref<IyXMLPatternParser> parser = New<CyXMLPatternParser>(Pattern);
    parser->Parse();
    QString letters;
    for (TyXMLPatternTokenType type : parser->getTokenTypes())
        letters += QChar(u"bcoeglrsuwE"[int(type)]);
    return letters;
}

} // namespace

TEST(XMLPatternParserTest, RefusedPatternsAndTheirMessages) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("+a"), QStringLiteral("Syntax error in pattern: +a.")},
        {QStringLiteral("a??"), QStringLiteral("Syntax error in pattern: ?.")},
        {QStringLiteral("a{2,1}"), QStringLiteral("Invalid quantifier. A min quantity must be <= a max quantity.")},
        {QStringLiteral("a{,2}"), QStringLiteral("Syntax error in pattern: ,2}.")},
        {QStringLiteral("(a"), QStringLiteral("Unexpected end in pattern.")},
        {QStringLiteral("[a"), QStringLiteral("Unexpected end in pattern.")},
        {QStringLiteral("a{2"), QStringLiteral("Unexpected end in pattern.")},
        {QStringLiteral("a\\"), QStringLiteral("Syntax error in pattern: \\.")},
        {QStringLiteral("a)"), QStringLiteral("Syntax error in pattern: ).")},
        {QStringLiteral("[^]"), QStringLiteral("Syntax error in pattern: ].")},
        {QStringLiteral("[]"), QStringLiteral("Syntax error in pattern: ].")},
        {QStringLiteral("[a-\\d]"), QStringLiteral("Syntax error in pattern: d].")},
        {QStringLiteral("\\p{Lx}"), QStringLiteral("Syntax error in pattern: x}.")},
        {QStringLiteral("\\p{Is}"), QStringLiteral("Syntax error in pattern: }.")},
        {QStringLiteral("\\q"), QStringLiteral("Syntax error in pattern: \\q.")},
        {QStringLiteral("a{2147483648}"), QStringLiteral("'2147483648' is not a valid integer value")},
        // A lone surrogate would reach a sample as half a character.
        {QString(QChar(0xD83D)) + u'a',
         QStringLiteral("Syntax error in pattern: ") + QChar(0xD83D) + QStringLiteral("a.")},
    };
    for (const auto &[pattern, message] : cases)
        EXPECT_EQ(ParseFailure(pattern), message) << pattern.toStdString();
}

TEST(XMLPatternParserTest, TreesOfAcceptedPatterns) {
    Ref<IyRegExpr> empty = Parsed(QString());
    ASSERT_EQ(empty->getBranchCount(), 1);
    EXPECT_EQ(empty->getBranches(0)->getPieceCount(), 0);
    EXPECT_TRUE(New<CyXMLPatternParser>(QString())->getTokenTypes().size() == 1);
    Ref<IyRegExpr> alternatives = Parsed(QStringLiteral("a|"));
    ASSERT_EQ(alternatives->getBranchCount(), 2);
    EXPECT_EQ(alternatives->getBranches(1)->getPieceCount(), 0);
    Ref<IyQuantifier> openEnded = Parsed(QStringLiteral("a{2,}"))->getBranches(0)->getPieces(0)->getQuantifier();
    EXPECT_EQ(openEnded->getMin(), 2);
    EXPECT_EQ(openEnded->getMax(), 2);
    EXPECT_EQ(Parsed(QStringLiteral("x{2147483647}"))->getBranches(0)->getPieces(0)->getQuantifier()->getMin(),
              2147483647);
    Ref<IyAtom> letters = Parsed(QStringLiteral("\\p{L}"))->getBranches(0)->getPieces(0)->getAtom();
    ASSERT_TRUE(letters.as<IyCatEsc>());
    EXPECT_EQ(letters.as<IyCharClass>()->getCharacterSet()->getIsMember(QChar(u'Q')), true);
    Ref<IyAtom> group = Parsed(QStringLiteral("[a-z-[aeiou]]"))->getBranches(0)->getPieces(0)->getAtom();
    ASSERT_TRUE(group.as<IyCharGroup>());
    Ref<IyXMLPatternCharacterSet> consonants = group.as<IyCharClass>()->getCharacterSet();
    EXPECT_TRUE(consonants->getIsMember(QChar(u'b')) == consonants->getIsPositive());
    EXPECT_FALSE(consonants->getIsMember(QChar(u'e')) == consonants->getIsPositive());
    // [a-] and [-a]: the hyphen is a member.
    for (const char *pattern : {"[a-]", "[-a]"}) {
        Ref<IyXMLPatternCharacterSet> set = Parsed(QString::fromLatin1(pattern))
                                                ->getBranches(0)
                                                ->getPieces(0)
                                                ->getAtom()
                                                .as<IyCharClass>()
                                                ->getCharacterSet();
        EXPECT_TRUE(set->getIsMember(QChar(u'-')) && set->getIsMember(QChar(u'a'))) << pattern;
    }
}

TEST(XMLPatternParserTest, TokenTypes) {
    const std::pair<const char *, const char *> cases[] = {
        {"x{3}", "lrrr"},           {"[^a-z]", "cococc"}, {"(a|b)*", "glblgr"}, {"\\d\\.\\p{Lu}.", "sseeuuuuuuw"},
        {"[a-c-[b]]", "ccococccc"}, {"a{1,2}", "lrrrrr"},
    };
    for (const auto &[pattern, letters] : cases)
        EXPECT_EQ(TokenLetters(QString::fromLatin1(pattern)), QString::fromLatin1(letters)) << pattern;
}

TEST(XMLPatternParserTest, NestingIsLimitedWithoutExhaustingTheStack) {
    const QString deepest = QString(MaxPatternNesting, u'(') + u'a' + QString(MaxPatternNesting, u')');
    EXPECT_EQ(Parsed(deepest)->GenerateValue(), u"a");
    const QString tooDeep = QString(MaxPatternNesting + 1, u'(') + u'a' + QString(MaxPatternNesting + 1, u')');
    EXPECT_TRUE(ParseFailure(tooDeep).startsWith(u"Syntax error in pattern: (a)"))
        << ParseFailure(tooDeep).left(40).toStdString();
    // Far deeper input, groups and subtractions alike, fails the same way.
    EXPECT_TRUE(ParseFailure(QString(100000, u'(')).startsWith(u"Syntax error in pattern: ("));
    QString subtractions = QStringLiteral("[a");
    for (int i = 0; i < 100000; ++i)
        subtractions += QStringLiteral("-[a");
    EXPECT_TRUE(ParseFailure(subtractions).startsWith(u"Syntax error in pattern: [a"));
}

TEST(XMLPatternParserTest, ACharacterOutsideTheBMPIsOneAtom) {
    const QString smile = QString::fromUcs4(U"\U0001F600");
    Ref<IyRegExpr> repeated = Parsed(smile + QStringLiteral("{3}"));
    ASSERT_EQ(repeated->getBranches(0)->getPieceCount(), 1);
    EXPECT_EQ(repeated->GenerateValue(), smile + smile + smile);
    EXPECT_EQ(Parsed(QStringLiteral("[") + smile + QStringLiteral("]"))->GenerateValue(), smile);
    // A range up to a character beyond the BMP keeps its BMP part.
    const QString ranged = Parsed(QStringLiteral("[a-") + smile + QStringLiteral("]{50}"))->GenerateValue();
    for (QChar ch : ranged)
        EXPECT_FALSE(ch.isSurrogate());
}

} // namespace XMLPatternGenerator_y
