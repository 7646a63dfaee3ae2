// The Schematron expression mapping, the XPath 3.1 error improvers and the
// improvers of XPath-valued attributes.
#include "XMLErrImproversSupport.h"

#include "IO/MemoryStreams_y.h"
#include "Support/TestPaths.h"
#include "XML/FiletypeDetector_y.h"
#include "XML/XMLFootprint_y.h"
#include "XMLProcessor/XMLErrImproverMapping_y.h"
#include "XMLProcessor/XPath31ErrImprover_y.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(XMLErrImproverMapping, SchematronAttributesThatHoldTheExpression) {
    const Ref<IyXMLErrImproverMapping> mapping = XMLErrImproverMapping();
    const QString sch = QString::fromUtf16(cNamespaceSchematron);
    struct {
        QString Namespace;
        const char *Element, *Attribute, *Expected;
    } cases[] = {
        {sch, "assert", "select", "test"},
        {sch, "rule", "select", "visit-each"},
        {sch, "rule", "count", "context"},
        {sch, "value-of", "value", "select"},
        {sch, "assert", "test", "test"}, // no entry
        {QStringLiteral("urn:other"), "assert", "select", "select"},
        {QString(), "assert", "select", "select"},
        {sch.toUpper(), "assert", "select", "select"},
        {sch, "ASSERT", "select", "select"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mapping->Map(c.Namespace, QString::fromUtf8(c.Element), QString::fromUtf8(c.Attribute)),
                  QString::fromUtf8(c.Expected))
            << c.Element << " " << c.Attribute << " in " << c.Namespace.toStdString();
    EXPECT_EQ(XMLErrImproverMapping().get(), mapping.get());
}

// ---- The checker's improver -----------------------------------------------------

Ref<IyXMLErr> Checked(const QString &XPath31, const Ref<IxTextItems> &Lines, const Ref<IyXMLErr> &XMLErr) {
    return New<CyXPath31ErrImprover>()->Improve(QStringLiteral("xpath-doc"), QStringLiteral("xpath-id"), XPath31,
                                                TyXPath31ParserRule::xprExpr, Lines, XMLErr);
}

// Line Line of the text holds Prefix, then the expression's first line.
Ref<IxTextItems> TextWithExpression(int32_t Line, const QString &Prefix, const QString &XPath31) {
    QStringList lines;
    for (int32_t i = 1; i < Line; ++i)
        lines << QStringLiteral("<!-- %1 -->").arg(i);
    lines << (Prefix + XPath31).split(QStringLiteral("\r\n"));
    return EditorLines(lines.join(u'\n'));
}

TEST(XPath31ErrImprover, CheckerErrorOnItsTokenInTheEditorText) {
    // The checker stops at "div" (columns 5 to 7 of the expression); the
    // expression starts in column 12 of line 7, a line of 40 characters.
    const QString x = QStringLiteral("a   div");
    const QString prefix = QStringLiteral("<xsl:if t=\"");
    const Ref<IxTextItems> lines = TextWithExpression(7, prefix, (x + QStringLiteral("\"/>")).leftJustified(29));
    ASSERT_EQ(lines->getItems(7)->TextUTF16.Count, 40);
    const Ref<IyXMLErr> given = ErrAt(7, 12, 7, 19, {"t"});
    const Ref<IyXMLErr> improved = Checked(x, lines, given);
    EXPECT_EQ(RangeOf(improved), u"7:16-7:19");
    EXPECT_EQ(std::tuple(improved->getReason(), improved->getReasonDoc(), improved->getReasonID(),
                         improved->getReasonParameters(), improved->getProcessorInfo(), improved->getSeverity(),
                         improved->getLocation()->getURL(), improved->getLocation()->getOffset()),
              std::tuple(QStringLiteral("Unexpected end."), QStringLiteral("xpath-doc"), QStringLiteral("xpath-id"),
                         Ref<IyFastStringList>(), given->getProcessorInfo(), given->getSeverity(), ImproverTestURL,
                         -1));
}

TEST(XPath31ErrImprover, LineBreaksInsideTheExpressionCountTwo) {
    // Line 10 holds 19 characters and then the expression's first line of
    // 11 (30 in all); ")" is character 15 of the expression, after CR LF.
    const QString x = QStringLiteral("1 + 2 + 3 +\r\n )");
    const QString prefix = QStringLiteral("<x:if test=\"      ");
    ASSERT_EQ(prefix.size(), 18);
    const Ref<IxTextItems> lines = TextWithExpression(10, prefix + u' ', x + QStringLiteral("\"/>"));
    ASSERT_EQ(lines->getItems(10)->TextUTF16.Count, 30);
    EXPECT_EQ(RangeOf(Checked(x, lines, ErrAt(10, 20))), u"11:2-11:3");
    // The column just after a line's last character stays on that line.
    const QString end = QStringLiteral("a  div");
    EXPECT_EQ(RangeOf(Checked(end, EditorLines(end), ErrAt(1, 1))), u"1:4-1:7");
}

TEST(XPath31ErrImprover, AcceptedExpressionOrAWalkPastTheTextKeepsTheError) {
    const Ref<IyXMLErr> given = ErrAt(1, 1);
    EXPECT_EQ(Checked(QStringLiteral("a + b"), EditorLines(QStringLiteral("a + b")), given).get(), given.get());
    // The expression does not come from these lines: its token would lie
    // past the last line record.
    EXPECT_EQ(Checked(QStringLiteral("1 + 2 + 3 +\r\n )"), EditorLines(QStringLiteral("1 + 2 + 3 +")), given).get(),
              given.get());
}

// ---- Saxon's offset ------------------------------------------------------------

Ref<IyXMLErr> SaxonAt(int32_t Line, int32_t Linepos, int32_t Offset) {
    return ErrAt(Line, Linepos, -1, -1, {"p"}, Offset);
}

Ref<IyXMLErr> BySaxon(const QString &XPath31, const Ref<IyXMLErr> &XMLErr) {
    return New<CyXPath31ErrImproverSaxon>()->Improve(XPath31, TyXPath31ParserRule::xprExpr, XMLErr);
}

TEST(XPath31ErrImproverSaxon, TokenThatCoversTheOffsetKeepsSaxonsMessage) {
    const QString x = QStringLiteral("count(//x) + foo:bar(2)"); // foo:bar at offsets 13 to 19
    const Ref<IyXMLErr> given = SaxonAt(3, 10, 15);
    const Ref<IyXMLErr> improved = BySaxon(x, given);
    EXPECT_EQ(RangeOf(improved), u"3:23-3:30");
    EXPECT_EQ(std::tuple(improved->getReason(), improved->getReasonDoc(), improved->getReasonID(),
                         improved->getReasonParameters(), improved->getLocation()->getOffset()),
              std::tuple(given->getReason(), given->getReasonDoc(), given->getReasonID(), Ref<IyFastStringList>(), -1));
    // Without a line the line stays absent.
    EXPECT_EQ(RangeOf(BySaxon(x, SaxonAt(-1, 1, 13))), u"-1:14--1:21");
    // A token on the second line: Saxon counts the line break as one.
    EXPECT_EQ(RangeOf(BySaxon(QStringLiteral("a +\r\n  bcd"), SaxonAt(4, 10, 7))), u"5:3-5:6");
    // A failing parse still has the tokens before the fault.
    EXPECT_EQ(RangeOf(BySaxon(QStringLiteral("f(1,,2)"), SaxonAt(1, 1, 0))), u"1:1-1:2");
}

TEST(XPath31ErrImproverSaxon, NoCoveringTokenKeepsTheError) {
    for (const Ref<IyXMLErr> &given : {SaxonAt(1, 1, 1), SaxonAt(1, 1, 40), SaxonAt(1, 1, -1)})
        EXPECT_EQ(BySaxon(QStringLiteral("a + b"), given).get(), given.get());
}

QString LocationBySaxon(const QString &XPath31, int32_t Linepos, int32_t Linepos2) {
    const Ref<IyXMLLocation> location = New<CyXMLLocation>(QString(), -1, Linepos, -1, Linepos2);
    ImproveXPathLocationBySaxon(XPath31, location);
    return QStringLiteral("%1-%2").arg(location->getLinepos()).arg(location->getLinepos2());
}

TEST(XPath31ErrImproverSaxon, LocationInTheEvaluatedExpression) {
    // "string" at offsets 2 to 7.
    const QString x = QStringLiteral("a=string(1)");
    EXPECT_EQ(LocationBySaxon(x, 5, 8), u"3-9");
    EXPECT_EQ(LocationBySaxon(x, 3, 4), u"3-9");
    // Columns count from the start of the whole expression, also for a
    // token on a later line.
    EXPECT_EQ(LocationBySaxon(QStringLiteral("a +\r\n  bcd"), 8, 9), u"7-10");
    // Where no token covers the column, the range stays where Saxon put it.
    EXPECT_EQ(LocationBySaxon(QStringLiteral("a = b"), 2, 4), u"2-4");
}

// ---- XPath-valued attributes ---------------------------------------------------

Ref<IyFiletype> DetectAt(const QString &Text, const QString &URL) {
    return CyFiletypeDetector::DetectInEncodedFull(New<CyRewindableInputSource>(
        New<CyURL>(URL), true, New<CyAnsiStringRewindableInputStream>(Text.toUtf8()), QString()));
}

QString FixtureXPath(const char *Name) {
    QFile file(TestDataPath("/XMLProcessor/improvers/") + QString::fromUtf8(Name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Name;
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

// Registers completors for the named attributes while it lives and records
// what the improvers asked.
class TyCompletors {
public:
    explicit TyCompletors(QStringList Attributes) {
        SetXPathCodeCompletorFinder(
            [this, Attributes](const QString &NamespaceURI, const Ref<IxXMLNode> &Element,
                               const Ref<IxXMLNode> &Attribute) -> std::optional<TyXPathAttributeCompletor> {
                Asked << QStringLiteral("{%1}%2@%3").arg(NamespaceURI, Element->getLocalName(), Attribute->getName());
                if (!Attributes.contains(Attribute->getName()))
                    return std::nullopt;
                return TyXPathAttributeCompletor{QStringLiteral("completor-doc"), QStringLiteral("completor-id"),
                                                 TyXPath31ParserRule::xprExpr};
            });
    }
    ~TyCompletors() { SetXPathCodeCompletorFinder(nullptr); }
    QStringList Asked;
};

class XPathAttributeImprovers : public ::testing::Test {
protected:
    QString Text = FixtureXPath("stylesheet.xsl");
    Ref<IyFiletype> Filetype = DetectAt(Text, QStringLiteral("file:///d/t.xsl"));
    Ref<IxTextItems> Lines = EditorLines(Text);
    Ref<IyXMLErrImprover> ByChecker = New<CyXMLErrAttributeValueXPathByIndexForNameImprover>(0);
    Ref<IyXMLErrImprover> BySaxon = New<CyXMLErrAttributeValueXPathSaxonByIndexForNameImprover>(0);
};

TEST_F(XPathAttributeImprovers, ValueRangeWithTheOffsetWhenNoCompletorIsRegistered) {
    const TyCompletors completors({});
    // Line 4: <xsl:value-of select="1 + )"/>, the value in columns 27 to 31.
    const Ref<IyXMLErr> improved = ByChecker->Improve(Filetype, Lines, nullptr, ErrAt(4, 6, -1, -1, {"select"}, 3));
    EXPECT_EQ(std::tuple(RangeOf(improved), improved->getLocation()->getOffset()),
              std::tuple(QStringLiteral("4:27-4:32"), 3));
    EXPECT_EQ(completors.Asked, QStringList{QStringLiteral("{http://www.w3.org/1999/XSL/Transform}value-of@select")});
    // An empty value: its two quotes.
    EXPECT_EQ(Improved(BySaxon, Lines, ErrAt(5, 6, -1, -1, {"select"}), Filetype), u"5:26-5:28");
    EXPECT_EQ(Improved(ByChecker, Lines, ErrAt(4, 6, -1, -1, {"test"}), Filetype), u"gives up");
    EXPECT_EQ(Improved(ByChecker, Lines, ErrAt(4, 6), Filetype), u"gives up");
}

TEST_F(XPathAttributeImprovers, RegisteredAttributeGoesToTheXPathImprover) {
    const TyCompletors completors({QStringLiteral("select")});
    const Ref<IyXMLErr> checked = ByChecker->Improve(Filetype, Lines, nullptr, ErrAt(4, 6, -1, -1, {"select"}));
    EXPECT_EQ(std::tuple(RangeOf(checked), checked->getReasonID()),
              std::tuple(QStringLiteral("4:31-4:32"), QStringLiteral("completor-id")));
    // Saxon's offset 2 lies on "+".
    EXPECT_EQ(Improved(BySaxon, Lines, ErrAt(4, 6, -1, -1, {"select"}, 2), Filetype), u"4:29-4:30");
    // An accepted expression keeps the value range.
    EXPECT_EQ(Improved(ByChecker, Lines, ErrAt(6, 6, -1, -1, {"select"}), Filetype), u"6:27-6:32");
    // The value is read as typed: "&lt;" is one operator, and columns count
    // the text as written.
    EXPECT_EQ(Improved(ByChecker, Lines, ErrAt(7, 6, -1, -1, {"select"}), Filetype), u"7:27-7:35");
    EXPECT_EQ(Improved(ByChecker, Lines, ErrAt(8, 6, -1, -1, {"select"}), Filetype), u"8:34-8:35");
}

TEST_F(XPathAttributeImprovers, SchematronAttributeThroughTheMappingAndUnknownPrefixes) {
    const TyCompletors completors({});
    const QString sch = FixtureXPath("schema.sch");
    const Ref<IyFiletype> filetype = DetectAt(sch, QStringLiteral("file:///d/s.sch"));
    const Ref<IxTextItems> lines = EditorLines(sch);
    // Line 4: <sch:assert test="a = "> ... the value in columns 19 to 22.
    EXPECT_EQ(Improved(ByChecker, lines, ErrAt(4, 3, -1, -1, {"select"}), filetype), u"4:19-4:23");
    // An assert without test.
    EXPECT_EQ(Improved(ByChecker, lines, ErrAt(5, 3, -1, -1, {"select"}), filetype), u"gives up");
    // A prefix the document does not bind: no namespace, the name unchanged.
    EXPECT_EQ(Improved(ByChecker, lines, ErrAt(6, 3, -1, -1, {"select"}), filetype), u"6:20-6:21");
    EXPECT_EQ(completors.Asked.last(), u"{}assert@select");
}

} // namespace
