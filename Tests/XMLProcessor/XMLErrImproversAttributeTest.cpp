// The attribute improvers: which attribute each one picks and the name or
// value range it marks.
#include "XMLErrImproversSupport.h"

#include <gtest/gtest.h>

namespace {

// Lines 1 to 3 lead to a start tag on line 4; the quote of code's value is
// in column 10.
Ref<IxTextItems> StartTagOnLine4(const char *Tag) {
    return EditorLines(QStringLiteral("<r>\n<!-- -->\n\n") + QString::fromUtf8(Tag) + QStringLiteral("\n</r>"));
}

TEST(XMLErrAttributeImprovers, ValueRangeIsBetweenTheQuotesOrTheQuotesWhenEmpty) {
    const Ref<IyXMLErrImprover> improvers[] = {New<CyXMLErrAttributeValueByNameImprover>(QStringLiteral("code")),
                                               New<CyXMLErrAttributeValueByIndexForNameImprover>(0)};
    for (const Ref<IyXMLErrImprover> &improver : improvers) {
        EXPECT_EQ(Improved(improver, StartTagOnLine4("<e  code=\"abc\"/>"), ErrAt(4, 3, -1, -1, {"code"})),
                  u"4:11-4:14");
        EXPECT_EQ(Improved(improver, StartTagOnLine4("<e  code=\"\"/>"), ErrAt(4, 3, -1, -1, {"code"})), u"4:10-4:12");
        EXPECT_EQ(Improved(improver, StartTagOnLine4("<e  cod=\"abc\"/>"), ErrAt(4, 3, -1, -1, {"code"})), u"gives up");
    }
}

TEST(XMLErrAttributeImprovers, NamesCompareByLocalNameAndTheFirstInDocumentOrderWins) {
    const Ref<IxTextItems> plain = StartTagOnLine4("<e  code=\"abc\"/>");
    const Ref<IxTextItems> prefixed = StartTagOnLine4("<e p:code=\"1\" q:code=\"2\" xmlns:p=\"u\" xmlns:q=\"v\"/>");
    for (const QString &name : {QStringLiteral("xs:code"), QStringLiteral("{urn:any}code"), QStringLiteral("code")}) {
        EXPECT_EQ(Improved(New<CyXMLErrAttributeNameByNameImprover>(name), plain, ErrAt(4, 2)), u"4:5-4:9")
            << name.toStdString();
        EXPECT_EQ(Improved(New<CyXMLErrAttributeNameByNameImprover>(name), prefixed, ErrAt(4, 2)), u"4:4-4:10")
            << name.toStdString();
        EXPECT_EQ(Improved(New<CyXMLErrAttributeValueByNameImprover>(name), prefixed, ErrAt(4, 2)), u"4:12-4:13")
            << name.toStdString();
    }
    EXPECT_EQ(Improved(New<CyXMLErrAttributeNameByIndexForNameImprover>(1), prefixed,
                       ErrAt(4, 2, -1, -1, {"x", "{urn:x}code"})),
              u"4:4-4:10");
    // A parameter with two colons is no name: the improver gives up on it.
    EXPECT_EQ(
        Improved(New<CyXMLErrAttributeNameByIndexForNameImprover>(0), prefixed, ErrAt(4, 2, -1, -1, {"a:b:code"})),
        u"raises Illegal qualified name \"a:b:code\".");
}

TEST(XMLErrAttributeImprovers, ByIndexForValueMatchesTheExactValue) {
    const Ref<IxTextItems> lines = StartTagOnLine4("<e x=\"abc \" y=\"abc\"/>");
    EXPECT_EQ(Improved(New<CyXMLErrAttributeValueByIndexForValueImprover>(0), lines, ErrAt(4, 2, -1, -1, {"abc"})),
              u"4:16-4:19");
    EXPECT_EQ(Improved(New<CyXMLErrAttributeValueByIndexForValueImprover>(0), lines, ErrAt(4, 2, -1, -1, {"ab"})),
              u"gives up");
}

TEST(XMLErrAttributeImprovers, AMissingReasonParameterGivesUp) {
    const Ref<IxTextItems> lines = StartTagOnLine4("<e  code=\"abc\"/>");
    const Ref<IyXMLErrImprover> improvers[] = {New<CyXMLErrAttributeNameByIndexForNameImprover>(1),
                                               New<CyXMLErrAttributeValueByIndexForNameImprover>(1),
                                               New<CyXMLErrAttributeValueByIndexForValueImprover>(1)};
    for (const Ref<IyXMLErrImprover> &improver : improvers) {
        EXPECT_EQ(Improved(improver, lines, ErrAt(4, 2, -1, -1, {"code"})), u"gives up");
        EXPECT_EQ(Improved(improver, lines, ErrAt(4, 2)), u"gives up");
    }
}

TEST(XMLErrAttributeImprovers, ByLocationTakesTheAttributeWhoseExtentHoldsThePoint) {
    const Ref<IyXMLErrImprover> improver = New<CyXMLErrAttributeNameByLocationImprover>();
    // "code" in columns 5 to 8, its closing quote in column 14.
    const Ref<IxTextItems> line = EditorLines(QStringLiteral("<e  code=\"abc\"  x=\"1\"/>"));
    EXPECT_EQ(Improved(improver, line, ErrAt(1, 5)), u"1:5-1:9");
    EXPECT_EQ(Improved(improver, line, ErrAt(1, 14)), u"1:5-1:9");
    EXPECT_EQ(Improved(improver, line, ErrAt(1, 15)), u"1:5-1:9");
    EXPECT_EQ(Improved(improver, line, ErrAt(1, 16)), u"gives up");
    EXPECT_EQ(Improved(improver, line, ErrAt(1, 17)), u"1:17-1:18");

    // A value from line 3 to line 5; the name starts in column 3 of line 3
    // and the closing quote is in column 2 of line 5 (tail column 3). Each
    // coordinate is compared on its own, columns too.
    const Ref<IxTextItems> lines = EditorLines(QStringLiteral("<r>\n<e\n  v=\"one\n  two   \nx\"/>\n</r>"));
    EXPECT_EQ(Improved(improver, lines, ErrAt(3, 3)), u"3:3-3:4");
    EXPECT_EQ(Improved(improver, lines, ErrAt(4, 3)), u"3:3-3:4");
    EXPECT_EQ(Improved(improver, lines, ErrAt(4, 4)), u"gives up");
    EXPECT_EQ(Improved(improver, lines, ErrAt(5, 1)), u"gives up");
}

TEST(XMLErrAttributeImprovers, NamespaceDeclarationOfAReservedPrefixOrNamespace) {
    const QString xmlNamespace = QStringLiteral("http://www.w3.org/XML/1998/namespace");
    const Ref<IyXMLErrImprover> improver = New<CyXMLErrAttributeNameByPNAImprover>(QStringLiteral("xml"), xmlNamespace);
    struct {
        QString Tag;
        const char *Expected;
    } cases[] = {
        // The prefix xml bound to anything.
        {QStringLiteral("<e a=\"1\" xmlns:xml=\"urn:other\"/>"), "1:10-1:19"},
        // Any prefix bound to the reserved namespace.
        {QStringLiteral("<e a=\"1\" xmlns:p=\"%1\"/>").arg(xmlNamespace), "1:10-1:17"},
        // The reserved namespace as the default one.
        {QStringLiteral("<e xmlns=\"%1\"/>").arg(xmlNamespace), "1:4-1:9"},
        {QStringLiteral("<e xmlns=\"urn:other\" xmlns:p=\"urn:p\"/>"), "gives up"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Improved(improver, EditorLines(c.Tag), ErrAt(1, 2)), QString::fromUtf8(c.Expected))
            << c.Tag.toStdString();
}

} // namespace
