// The XPath token under an editor position in an XPath-valued attribute.
#include "LinksFixture.h"
#include "Windows/EditorServices/EditorXPath31Expert_y.h"
#include "XPath31/XPath31Tokens_y.h"

#include <gtest/gtest.h>

TEST(EditorXPath31ExpertTest, TokenUnderThePositionAndItsRange) {
    TyLinksEditor editor(QStringLiteral("xslt/tokens.xsl"), TyFiletypeID::idXML,
                         QStringLiteral("<xsl:stylesheet xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                                        "version=\"3.0\">\n"
                                        "<xsl:template match=\"/\">\n"
                                        "<xsl:value-of select=\"$var + 1\" foo=\"$x\"/>\n"
                                        "<xsl:value-of select=\"1 +\n"
                                        " $var\"/>\n"
                                        "<xsl:value-of select=\"$var + )\"/>\n"
                                        "</xsl:template>\n</xsl:stylesheet>\n"));
    using X = TyXPath31Token;
    struct TyCase {
        int32_t Line, Linepos;
        bool Attribute, XPath, Token;
        X Found;
        std::array<int32_t, 4> Range;
    };
    const TyCase cases[] = {
        // A variable's name, not its dollar; the dollar on its own.
        {3, 24, true, true, true, X::X_EQName_ALT_1, {3, 24, 3, 27}},
        {3, 23, true, true, true, X::X_Dollar, {3, 23, 3, 24}},
        // On the second line of a value: the first line and its break count.
        {5, 3, true, true, true, X::X_EQName_ALT_1, {5, 3, 5, 6}},
        // Before a syntax error the tokens are found; on it, none.
        {6, 24, true, true, true, X::X_EQName_ALT_1, {6, 24, 6, 27}},
        {6, 30, true, true, false, X::X_BOF, {}},
        // The attribute's name: an attribute, XPath-valued, but no token.
        {3, 16, true, true, false, X::X_BOF, {}},
        // An attribute the registry does not list.
        {3, 37, true, false, false, X::X_BOF, {}},
    };
    for (const TyCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.Line) + ":" + std::to_string(c.Linepos));
        const Ref<IyEditorXPath31Expert> expert = New<CyEditorXPath31Expert>();
        Ref<IxXMLNode> root, element, attribute;
        TyXPath31ParserRule rule;
        TyXPath31Step step;
        Ref<IyLocation> range;
        TxEditor *e = editor.Editor.get();
        EXPECT_EQ(expert->GetXPath31Information(e, c.Line, c.Linepos, root, element, attribute), c.Attribute);
        EXPECT_EQ(expert->GetXPath31Information(e, c.Line, c.Linepos, root, element, attribute, rule), c.XPath);
        const bool token = expert->GetXPath31Information(e, c.Line, c.Linepos, root, element, attribute, rule, step,
                                                         range);
        EXPECT_EQ(token, c.Token);
        if (!token || !c.Token)
            continue;
        EXPECT_EQ(rule, TyXPath31ParserRule::xprExpr);
        EXPECT_EQ(step.XPath31Token, c.Found);
        EXPECT_EQ(
            (std::array<int32_t, 4>{range->getLine(), range->getLinepos(), range->getLine2(), range->getLinepos2()}),
            c.Range);
    }
}
