// Random values of parsed patterns: what each construct writes, the caps on
// long values, and several pattern facets combined.
#include "XMLSyntax/XMLPatternExceptions_y.h"
#include "XMLSyntax/XMLPatternParser_y.h"
#include "XMLSyntax/XMLSampleRandom_y.h"
#include "XMLSyntax/XMLValueGeneratorByPattern_y.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>
#include <utility>

// Inside the items' namespace rather than opening it: a batch of units also
// sees the grammar items' IyOptional.
namespace XMLPatternGenerator_y {

namespace {

QString ValueOf(const QString &Pattern) { return New<CyXMLPatternParser>(Pattern)->Parse()->GenerateValue(); }

// Values of many draws.
QSet<QString> ValuesOf(const char *Pattern, int Draws = 400) {
    Ref<IyRegExpr> regExpr = New<CyXMLPatternParser>(QString::fromUtf8(Pattern))->Parse();
    QSet<QString> values;
    for (int i = 0; i < Draws; ++i)
        values.insert(regExpr->GenerateValue());
    return values;
}

QString GenerationFailure(const QString &Pattern) {
    try {
        ValueOf(Pattern);
    } catch (const CyExceptionBase &E) {
        return E.getMessage();
    }
    return QStringLiteral("(generated)");
}

// A pattern list for the combination of several facets, without a grammar.
class CyPatternOfTest : public CyObject, public virtual IyPattern {
public:
    explicit CyPatternOfTest(const QString &Value) : _Value(Value) {}
    Ref<IyRegExpr> getRegExp() override { return New<CyXMLPatternParser>(_Value)->Parse(); }
    QString getValue() override { return _Value; }
    UInt64 getID() override { return 0; }
    XMLSyntaxItem_y::TyNodeType getNodeType() override { return XMLSyntaxItem_y::TyNodeType::nodePattern; }
    Ref<IyXMLSyntaxItem> getParent() override { return nullptr; }
    Ref<IxXMLSyntax> getXMLSyntax() override { return nullptr; }

private:
    QString _Value;
};

class CyPatternsOfTest : public CyObject, public virtual IyPatterns {
public:
    explicit CyPatternsOfTest(const QStringList &Values) : _Values(Values) {}
    int32_t getCount() override { return int32_t(_Values.size()); }
    Ref<IyPattern> getPatterns(int32_t Index) override { return New<CyPatternOfTest>(_Values[Index]); }
    UInt64 getID() override { return 0; }
    XMLSyntaxItem_y::TyNodeType getNodeType() override { return XMLSyntaxItem_y::TyNodeType::nodePatterns; }
    Ref<IyXMLSyntaxItem> getParent() override { return nullptr; }
    Ref<IxXMLSyntax> getXMLSyntax() override { return nullptr; }

private:
    QStringList _Values;
};

QString CombinedValue(const QStringList &Patterns) {
    return GenerateValueFromPatterns(New<CyPatternsOfTest>(Patterns));
}

} // namespace

TEST(XMLPatternGeneratorTest, FixedValues) {
    SetSampleRandomSeed(84);
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},         {"x*", "x"},     {"x+", "x"},       {"x?", "x"},    {"x{0,1}", "x"},  {"x{3}", "xxx"},
        {"x{2,5}", "xx"}, {"x{2,}", "xx"}, {"x{0}", ""},      {"x{0,}", ""},  {"x{0,3}", ""},   {"(ab)*c", "abc"},
        {"\\n", "\n"},    {"\\s", " "},    {"\\s{3}", "   "}, {"[z-a]", "?"}, {"[a-[a]]", "?"}, {"\\|\\{", "|{"},
    };
    for (const auto &[pattern, value] : cases)
        EXPECT_EQ(ValueOf(QString::fromUtf8(pattern)), QString::fromUtf8(value)) << pattern;
}

TEST(XMLPatternGeneratorTest, RandomValuesStayInTheirClass) {
    SetSampleRandomSeed(7);
    struct TyCase {
        const char *Pattern;
        const char *Shape;
        int AtLeastDistinct;
    };
    const TyCase cases[] = {
        {"a|b", "^[ab]$", 2},
        {"a|", "^a?$", 2},
        {"(a|b){2}", "^[ab]{2}$", 4},
        {"[a-z]", "^[a-z]$", 26},
        {"[^a-z]", "^[!-`{-~]$", 30},
        {"[^abc-[def]]", "^[^a-f]$", 30},
        {"[a-z-[aeiou]]", "^[b-df-hj-np-tv-z]$", 21},
        {"\\d", "^[0-9]$", 10},
        {"\\p{Lu}{3}", "^[A-Z]{3}$", 100},
        {"[a-]", "^[a-]$", 2},
        {".", "^[!-~]$", 62},
        {"\\i\\c*", "^[A-Za-z_:][-.0-9A-Za-z_:]$", 100},
        {"\\p{IsBasicLatin}", "^[!-~]$", 62},
        {"[0-9]{5}(-[0-9]{4})?", "^[0-9]{5}-[0-9]{4}$", 100},
    };
    for (const TyCase &c : cases) {
        const QSet<QString> values = ValuesOf(c.Pattern);
        const QRegularExpression shape(QString::fromUtf8(c.Shape));
        for (const QString &value : values)
            EXPECT_TRUE(shape.match(value).hasMatch()) << c.Pattern << " gave " << value.toStdString();
        EXPECT_GE(values.size(), c.AtLeastDistinct) << c.Pattern;
    }
    // The same seed, the same values.
    SetSampleRandomSeed(11);
    const QString first = ValueOf(QStringLiteral("[a-z]{20}"));
    SetSampleRandomSeed(11);
    EXPECT_EQ(ValueOf(QStringLiteral("[a-z]{20}")), first);
}

TEST(XMLPatternGeneratorTest, LongValuesAreCappedAndSaySo) {
    const QString tooLong = QStringLiteral("The value would be longer than 10000 characters.");
    EXPECT_EQ(GenerationFailure(QStringLiteral("x{2147483647}")), tooLong);
    EXPECT_EQ(GenerationFailure(QStringLiteral("(x{1000}){1000}")), tooLong);
    EXPECT_EQ(GenerationFailure(QStringLiteral("[a-z]{10001}")), tooLong);
    EXPECT_EQ(ValueOf(QStringLiteral("x{10000}")).size(), 10000);
    // Repeating nothing many times is bounded by work, not by length.
    EXPECT_EQ(GenerationFailure(QStringLiteral("((x{0}){2000}){2000}")),
              u"The value would take more than 1000000 steps to make.");
    // A character outside the BMP fills two of the 10,000.
    const QString smile = QString::fromUcs4(U"\U0001F600");
    EXPECT_EQ(ValueOf(smile + QStringLiteral("{5000}")).size(), 10000);
    EXPECT_EQ(GenerationFailure(smile + QStringLiteral("{5001}")), tooLong);
}

TEST(XMLPatternGeneratorTest, UnsupportedClassesFailWhenAValueIsMade) {
    EXPECT_EQ(GenerationFailure(QStringLiteral("\\p{Sm}")), u"Unsupported syntax in pattern: Sm.");
    EXPECT_EQ(GenerationFailure(QStringLiteral("a\\p{IsGreek}")), u"Unsupported syntax in pattern: IsGreek.");
}

TEST(XMLPatternGeneratorTest, SeveralPatternsCombined) {
    SetSampleRandomSeed(3);
    const QString tooComplex = QStringLiteral("PATTERNS ARE TOO COMPLEX TO GENERATE SAMPLE VALUE");
    const std::pair<QStringList, const char *> shapes[] = {
        {{QStringLiteral("[a-z]{3,5}"), QStringLiteral("[a-m]{4,6}")}, "^[a-m]{4}$"},
        {{QStringLiteral("[a-z]+"), QStringLiteral("[a-c]*")}, "^[a-c]$"},
        {{QStringLiteral("[ab]|c"), QStringLiteral("[a-z]")}, "^[ab]$"},
        {{QStringLiteral("[a-c]"), QStringLiteral("[x-z]")}, "^\\?$"},
        {{QStringLiteral("a|b(c)+")}, "^(a|bc)$"},
    };
    for (const auto &[patterns, shape] : shapes)
        for (int i = 0; i < 50; ++i) {
            const QString value = CombinedValue(patterns);
            EXPECT_TRUE(QRegularExpression(QString::fromUtf8(shape)).match(value).hasMatch())
                << patterns.join(u' ').toStdString() << " gave " << value.toStdString();
        }
    for (const QStringList &patterns : {QStringList{QStringLiteral("a"), QStringLiteral("[a-z]")},
                                        QStringList{QStringLiteral("[0-9]+"), QStringLiteral("ab")},
                                        QStringList{QStringLiteral("(ab)+"), QStringLiteral("[a-z]")}})
        EXPECT_EQ(CombinedValue(patterns), tooComplex);
    int32_t min = 0, max = -1;
    CyXMLValueGeneratorByPattern::IntersectRanges(min, max, 2, -1);
    EXPECT_EQ(std::make_pair(min, max), std::make_pair(2, -1));
    CyXMLValueGeneratorByPattern::IntersectRanges(min, max, 1, 7);
    EXPECT_EQ(std::make_pair(min, max), std::make_pair(2, 7));
    CyXMLValueGeneratorByPattern::IntersectRanges(min, max, 0, 5);
    EXPECT_EQ(std::make_pair(min, max), std::make_pair(2, 5));
}

} // namespace XMLPatternGenerator_y
