// Sample values per datatype and whole samples of grammars built from small
// schemas: the table of values, the caps, the caret mark, choices,
// repetitions, recursion, escaping, and samples that validate.
#include "GrammarFixture.h"

#include "XMLSyntax/XMLFileGeneratorRecursionDepths_y.h"
#include "XMLSyntax/XMLFileGenerator_y.h"
#include "XMLSyntax/XMLSampleRandom_y.h"
#include "XMLSyntax/XMLSyntaxItemExtra_y.h"
#include "XMLSyntax/XMLValueGenerator_y.h"
#include "XMLSyntax/XSD2Syntax_xT.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <QSet>
#include <gtest/gtest.h>
#include <utility>

namespace SampleGeneratorTest {

using namespace GrammarFixture;

QString SampleXSDURL(const char *Name) {
    return QStringLiteral("file://") + TestDataPath("/XMLSyntax/sample/") + QString::fromUtf8(Name);
}

// The grammar of a fixture schema without a target namespace.
Ref<TxXMLSyntax> GrammarOf(const char *Fixture) {
    Ref<IyBlob> blob = New<CyBlobByMemory>();
    Ref<TxXMLSyntaxWriter> writer = NewWriter(TyXMLSyntaxWriterSchemaType::swXMLSchema, QString(), blob);
    Ref<TxXSD2Syntax> converter = New<TxXSD2Syntax>();
    converter->UseWriter(writer);
    for (const Ref<IySchema> &schema : LoadSchemaSet({{QString(), SampleXSDURL(Fixture)}})->getSchemas())
        converter->Schema2Syntax(schema);
    return Finish(writer, blob);
}

struct TyValues {
    Ref<TxXMLSyntax> Syntax = GrammarOf("values.xsd");
    Ref<IyXMLPrefixMappings> Mappings = New<CyXMLPrefixMappings>();
    Ref<IyFastStringList> IDs = New<CyFastStringList>();

    QString Value(const char *TypeName, const char *LocalName = "v") {
        Ref<IySimpleTypeDatatypeRef> type =
            FindXMLSyntaxType(QString::fromUtf8(TypeName), Mappings, Syntax).as<IySimpleTypeDatatypeRef>();
        if (!type)
            return QStringLiteral("(no datatype reference)");
        return GetXMLValueGenerator(type->getDatatype()->getLocalName())
            ->GenerateValue(QString::fromUtf8(LocalName), type, IDs);
    }
};

TEST(SampleValueTest, ValuesHonourTheFacets) {
    TyValues t;
    const std::pair<const char *, const char *> cases[] = {
        {"IntMaxEx10", "-2147483648"},
        {"IntegerMinEx10", "11"},
        {"IntegerMaxEx10", "9"},
        {"IntegerMinEx1MaxEx5", "3"},
        {"IntegerMinEx1MaxEx4", "2"},
        {"IntegerMinExM4MaxExM1", "-2"},
        {"DecimalMinEx1MaxEx2", "1.5"},
        {"DateMinEx", "2006-06-01"},
        {"GDayMinEx", "---06"},
        {"GYearMaxEx", "2005"},
        {"IntegerTotal4", "1234"},
        {"DecimalT5F2", "123.45"},
        {"DecimalT3F3", "0.123"},
        {"DecimalF2", "1.23"},
        {"IntegerT12", "123456789123"},
        {"NegativePlain", "-1"},
        {"PositivePlain", "1"},
        {"NMTOKENMin9", "NMTOKEN--"},
        {"NMTOKENMax5", "NMTOK"},
        {"NormLen15", "Hello Paris Hel"},
        {"NormMin15", "Hello Paris Hello Paris"},
        {"HexLen3", "0FB70F"},
        // A pattern beside bounds: a value that meets both (before, the
        // integer said it was too complex and the date broke its bound).
        {"IntPatternMin5", "5"},
        {"DecimalPattern", "2.5"},
        {"DatePattern", "2010-01-01"},
        {"EntitiesPattern", "ENTITY-1 ENTITY-2 ENTITY-3"},
        {"PatternBad", "CANNOT GENERATE SAMPLE VALUE: Unsupported syntax in pattern: Sm."},
        // The caps: a value says it is too long instead of growing.
        {"PatternLong", "CANNOT GENERATE SAMPLE VALUE: The value would be longer than 10000 characters."},
        {"StringHuge", "CANNOT GENERATE SAMPLE VALUE: The value would be longer than 10000 characters."},
        {"HexHuge", "CANNOT GENERATE SAMPLE VALUE: The value would be longer than 10000 characters."},
        {"DigitsHuge", "CANNOT GENERATE SAMPLE VALUE: The value would be longer than 10000 characters."},
        {"PatternHuge", "CANNOT GENERATE SAMPLE VALUE: The value would be longer than 10000 characters."},
        // The datatype's own bound gives way to a tighter facet; every
        // facet holds, or the value says it cannot.
        {"ByteMinEx5", "6"},
        {"IntTotal2", "12"},
        {"DecimalF2Min", "1.24"},
        {"GMonthDayMaxEx", "--02-29"},
        {"GMonthDayFirst", "CANNOT GENERATE SAMPLE VALUE: DATATYPE GMonthDayFirst IS TOO COMPLEX"},
        {"DateTimeMinEx", "2020-01-02T00:00:00"},
        {"Base64Len4", "cnRjbA=="},
        {"LanguageLen2", "en"},
        {"NMTOKENSLen2", "NMTOKEN-1 NMTOKEN-2"},
        {"PatternEscapedBar", "e|f"},
        // The letters of a boolean are no exponent; a bound's time zone is
        // the value's; a name-wide pattern still gives a name; an optional
        // part too long to make is left out; a block Xerces lacks spoils
        // only its own value; IDREFS count names.
        {"BooleanPatternTrue", "true"},
        {"TimeMinExZone", "13:20:01.000-05:00"},
        {"PatternOptionalHuge", ""},
        {"PatternUnknownBlock", "CANNOT GENERATE SAMPLE VALUE: Unsupported syntax in pattern: IsFoo."},
        {"IDREFSMax1", "ID-1"},
    };
    for (const auto &[type, value] : cases)
        EXPECT_EQ(t.Value(type), QString::fromUtf8(value)) << type;
    // Drawn at random from \i and \c, so a few draws: each a name.
    for (int32_t i = 0; i < 20; ++i) {
        const QString name = t.Value("NCNamePatternWide");
        EXPECT_TRUE(QRegularExpression(u"^[A-Za-z_]$"_qs).match(name).hasMatch()) << name.toStdString();
    }
    const QString five = t.Value("PatternLen5");
    EXPECT_TRUE(QRegularExpression(u"^[a-z]{5}$"_qs).match(five).hasMatch()) << five.toStdString();
    EXPECT_EQ(t.Value("StringLen12", "title"), u"title-title-");
    EXPECT_EQ(t.Value("StringMin12", "title"), u"title-title-title");
}

// A pattern with "|" reaches the grammar whole, escaped bar and all, and
// each derivation step's pattern is one more that must hold; a pattern far
// too costly for the schema reader keeps its text.
TEST(SampleValueTest, PatternsReachTheGrammarWhole) {
    TyValues t;
    const auto patternsOf = [&t](const char *Name) {
        QStringList texts;
        const Ref<IySimpleTypeDatatypeRef> type =
            FindXMLSyntaxType(QString::fromUtf8(Name), t.Mappings, t.Syntax).as<IySimpleTypeDatatypeRef>();
        if (const Ref<IyPatterns> patterns = type ? type->getPatterns() : nullptr)
            for (int32_t i = 0; i < patterns->getCount(); ++i)
                texts << patterns->getPatterns(i)->getValue();
        return texts;
    };
    EXPECT_EQ(patternsOf("PatternStep1"), QStringList{u"(ab|cd)|e\\|f"_qs});
    EXPECT_EQ(patternsOf("PatternStep2"), (QStringList{u"(ab|cd)|e\\|f"_qs, u"[a-e].*"_qs}));
    EXPECT_EQ(patternsOf("PatternHuge"), QStringList{u"x{2147483647}"_qs});
    for (int i = 0; i < 20; ++i) {
        const QString value = t.Value("PatternStep2");
        EXPECT_TRUE(value == u"ab" || value == u"cd" || value == u"e|f") << value.toStdString();
    }
}

TEST(SampleValueTest, BoundsAlternateAndIDsAreShared) {
    TyValues t;
    const QString first = t.Value("IntPlain");
    const QString second = t.Value("IntPlain");
    EXPECT_NE(first, second);
    EXPECT_EQ(QSet<QString>({first, second}), QSet<QString>({u"-2147483648"_qs, u"2147483647"_qs}));
    EXPECT_EQ(t.Value("IntPlain"), first);
    EXPECT_EQ(GetXMLValueGenerator(u"int"_qs)->GetDefaultValue(u"v"_qs, t.IDs), u"42");
    EXPECT_EQ(t.Value("ID6"), u"ID-001");
    EXPECT_EQ(GetXMLValueGenerator(u"ID"_qs)->GetDefaultValue(u"v"_qs, t.IDs), u"ID-2");
    EXPECT_EQ(GetXMLValueGenerator(u"IDREF"_qs)->GetDefaultValue(u"v"_qs, t.IDs), u"ID-001");
    EXPECT_EQ(GetXMLValueGenerator(u"IDREFS"_qs)->GetDefaultValue(u"v"_qs, New<CyFastStringList>()), u"ID-1 ID-2 ID-3");
    // A datatype outside the table says so; nothing is looked up unchecked.
    EXPECT_EQ(GetXMLValueGenerator(u"NOTATION"_qs)->GetDefaultValue(u"v"_qs, t.IDs), u"DATATYPE NOTATION IS UNKNOWN");
    EXPECT_EQ(GetXMLValueGenerator(u"anyType"_qs)->GetDefaultValue(u"v"_qs, t.IDs), u"DATATYPE anyType IS UNKNOWN");
}

TEST(SampleValueTest, RecursionDepthTable) {
    CyXMLFileGeneratorRecursionDepths depths;
    EXPECT_EQ(depths.getDepth(7), 0);
    EXPECT_EQ(depths.getCount(), 0);
    depths.IncreaseDepth(7);
    depths.IncreaseDepth(7);
    depths.DecreaseDepth(7);
    EXPECT_EQ(depths.getDepth(7), 1);
    const UInt64 big = UInt64(1) << 63;
    depths.IncreaseDepth(big + 5);
    depths.IncreaseDepth(3);
    int32_t where = -1;
    EXPECT_TRUE(depths.Find(big + 5, where));
    EXPECT_EQ(where, 2);
    for (UInt64 id = 2000; id > 976; --id)
        depths.IncreaseDepth(id);
    EXPECT_EQ(depths.getCount(), 1027);
    EXPECT_EQ(depths.getCapacity(), 2048u);
    EXPECT_TRUE(depths.Find(1000, where));
    EXPECT_TRUE(depths.Find(3, where));
    EXPECT_EQ(where, 0);
}

struct TyOrder {
    Ref<TxXMLSyntax> Syntax = GrammarOf("order.xsd");
    QString Attributes, Content, Value;

    void Generate(const TyXMLFileGeneratorOptions &Options, bool UseStartPoint) {
        GenerateSampleXMLForGlobalElement(Syntax, Options, QString(), QString(), u"order"_qs, true, u"  "_qs, u"  "_qs,
                                          UseStartPoint, Attributes, Content, Value);
    }
    QString Document() const { return u"<order"_qs + Attributes + u">\r\n"_qs + Content + u"</order>\r\n"_qs; }
};

TyXMLFileGeneratorOptions ValidOptions() {
    TyXMLFileGeneratorOptions options = DefaultXMLFileGeneratorOptions();
    options.AddAttributeValues = TyAddValueOption::avFirst;
    options.AddElementValues = TyAddValueOption::avFirst;
    options.AddElementInChoice = TyAddElementInChoiceOption::ecFirst;
    return options;
}

// Well-formed and valid against its schema, by xmllint.
QString XmllintVerdict(const QString &Document, const char *Schema) {
    QTemporaryDir dir;
    QFile file(dir.filePath(u"sample.xml"_qs));
    if (!file.open(QIODevice::WriteOnly))
        return u"cannot write"_qs;
    file.write(Document.toUtf8());
    file.close();
    QProcess xmllint;
    xmllint.setProcessChannelMode(QProcess::MergedChannels);
    xmllint.start(u"xmllint"_qs, {u"--noout"_qs, u"--schema"_qs,
                                  TestDataPath("/XMLSyntax/sample/") + QString::fromUtf8(Schema), file.fileName()});
    xmllint.waitForFinished();
    return xmllint.exitCode() == 0 ? u"valid"_qs : QString::fromUtf8(xmllint.readAll());
}

TEST(SampleXMLTest, DefaultOptionsAndTheCaretMark) {
    TyOrder order;
    order.Generate(DefaultXMLFileGeneratorOptions(), true);
    // No values: the first mandatory attribute takes the caret, the others
    // stay empty; the choice and the optional note write nothing.
    EXPECT_EQ(order.Attributes, u" code=\"|\" id=\"\" label=\"\"");
    EXPECT_EQ(order.Content, u"  <postcode></postcode>\r\n  <placed></placed>\r\n  <remark></remark>\r\n"
                             u"  <item of=\"\"></item>\r\n");
    EXPECT_EQ(order.Value, u"");
    order.Generate(DefaultXMLFileGeneratorOptions(), false);
    EXPECT_EQ(order.Attributes, u" code=\"\" id=\"\" label=\"\"");
    // A name no global element has: three empty texts and no failure.
    GenerateSampleXMLForGlobalElement(order.Syntax, DefaultXMLFileGeneratorOptions(), QString(), QString(),
                                      u"order\"]|//*[\""_qs, true, QString(), u"  "_qs, true, order.Attributes,
                                      order.Content, order.Value);
    EXPECT_EQ(order.Attributes + order.Content + order.Value, u"");
}

TEST(SampleXMLTest, ValuesAreEscapedAndTheSampleValidates) {
    SetSampleRandomSeed(84);
    TyOrder order;
    TyXMLFileGeneratorOptions options = ValidOptions();
    options.PreferredNumberOfRepeatingElements = 3;
    order.Generate(options, false);
    EXPECT_TRUE(order.Attributes.contains(u"label=\"Tom &amp; &quot;Jerry&quot; &lt;&apos;s&gt;\""))
        << order.Attributes.toStdString();
    EXPECT_TRUE(order.Content.contains(u"<remark>Tom &amp; \"Jerry\" &lt;'s&gt;</remark>"))
        << order.Content.toStdString();
    EXPECT_EQ(order.Content.count(u"<item of=\"ID-1\">"), 3) << order.Content.toStdString();
    EXPECT_TRUE(order.Content.contains(u"<paid>false</paid>"));
    EXPECT_FALSE(order.Content.contains(u"<note>"));
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SetSampleRandomSeed(seed);
        order.Generate(options, false);
        EXPECT_EQ(XmllintVerdict(u"<?xml version=\"1.0\"?>\r\n"_qs + order.Document(), "order.xsd"), u"valid")
            << order.Document().toStdString();
    }
}

TEST(SampleXMLTest, ChoicesRepetitionsAndOptionals) {
    TyOrder order;
    TyXMLFileGeneratorOptions options = ValidOptions();
    options.AddElementInChoice = TyAddElementInChoiceOption::ecLast;
    options.AddOptionalElements = TyOptionalElementOption::opYes;
    options.PreferredNumberOfRepeatingElements = 0;
    order.Generate(options, false);
    EXPECT_TRUE(order.Content.contains(u"<due>"));
    EXPECT_FALSE(order.Content.contains(u"<paid>"));
    EXPECT_TRUE(order.Content.contains(u"<note>note</note>"));
    // A minimum of 1 still gives one item for a preferred number of 0.
    EXPECT_EQ(order.Content.count(u"<item "), 1);
    options.AddElementInChoice = TyAddElementInChoiceOption::ecAll_INVALID;
    order.Generate(options, false);
    EXPECT_TRUE(order.Content.contains(u"<due>") && order.Content.contains(u"<paid>"));
}

QString TreeContent(const TyXMLFileGeneratorOptions &Options) {
    static const Ref<TxXMLSyntax> Syntax = GrammarOf("tree.xsd");
    QString attributes, content, value;
    GenerateSampleXMLForGlobalElement(Syntax, Options, QString(), QString(), u"node"_qs, true, QString(), u" "_qs,
                                      false, attributes, content, value);
    return content;
}

TEST(SampleXMLTest, RecursionStopsAtTheLimit) {
    TyXMLFileGeneratorOptions options = DefaultXMLFileGeneratorOptions();
    options.AddOptionalRepetitions = TyOptionalRepetitionOption::orYes;
    options.PreferredNumberOfRepeatingElements = 2;
    // The root is the caller's; below it a declaration may be open
    // MaxRecursionDepth + 1 times, and the innermost writes only what is
    // mandatory: 2 children with 2 grandchildren each.
    EXPECT_EQ(TreeContent(options).count(u"<node"), 2 + 4);
    options.MaxRecursionDepth = 2;
    EXPECT_EQ(TreeContent(options).count(u"<node"), 2 + 4 + 8);
    options.MaxRecursionDepth = 0;
    EXPECT_EQ(TreeContent(options), u"<node name=\"\">\r\n</node>\r\n<node name=\"\">\r\n</node>\r\n");
}

TEST(SampleXMLTest, PreviewAndSampleCapsBoundTheOutput) {
    TyXMLFileGeneratorOptions options = DefaultXMLFileGeneratorOptions();
    options.AddOptionalRepetitions = TyOptionalRepetitionOption::orYes;
    options.PreferredNumberOfRepeatingElements = 1000;
    options.MaxRecursionDepth = 3;
    options.IsPreview = true;
    const QString preview = TreeContent(options);
    EXPECT_GT(preview.size(), 10000);
    EXPECT_LT(preview.size(), 12000);
    EXPECT_TRUE(preview.endsWith(u"</node>\r\n"));
    // A billion elements without the preview: stopped at 10 MB and said so.
    options.IsPreview = false;
    try {
        TreeContent(options);
        ADD_FAILURE() << "no cap";
    } catch (const QuintleException &E) {
        EXPECT_EQ(E.getMessage(), u"Cannot create sample XML");
        EXPECT_EQ(E.getFirstMessageW(), u"The sample would be larger than 10485760 characters.");
    }
}

TEST(SampleXMLTest, PathsAndNullableParticles) {
    TyOrder order;
    Ref<IyXMLPrefixMappings> mappings = New<CyXMLPrefixMappings>();
    Ref<IyElement> root;
    for (Ref<IyDOMNode> node = order.Syntax->getGlobalElements()->getFirstChild(); node; node = node->getNextSibling())
        root = CreateXMLSyntaxItem(node, mappings, order.Syntax).as<IyElement>();
    ASSERT_TRUE(root);
    Ref<IySequence> sequence =
        root->getType_().as<IyComplexType>()->getModel().as<IyModelComplex>()->getPattern().as<IySequence>();
    ASSERT_TRUE(sequence);
    Ref<IyXMLSyntaxItem> choice;
    for (int32_t i = 0; i < sequence->getCount(); ++i)
        if (sequence->getItems(i)->getNodeType() == XMLSyntaxItem_y::TyNodeType::nodeChoice)
            choice = sequence->getItems(i);
    ASSERT_TRUE(choice);
    EXPECT_EQ(GetXMLSyntaxItemPath(choice), u"/order");
    EXPECT_FALSE(IsXMLSyntaxItemNullable(choice));
    EXPECT_FALSE(IsXMLSyntaxItemNullable(sequence));
    const Ref<IyXMLSyntaxItem> note = sequence->getItems(sequence->getCount() - 1);
    EXPECT_TRUE(IsXMLSyntaxItemNullable(note));
}

} // namespace SampleGeneratorTest
