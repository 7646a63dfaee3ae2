// The colour of every token of a parsed XPath expression: one markup per
// step, by token class, name tests by what stands before them.
#include "Coloring/XPath31TokenizerColoring_y.h"

#include "Coloring/ColoringManager_y.h"
#include "XPath31/XPath31CheckerWithCache_y.h"

#include <gtest/gtest.h>

namespace {

// Parses XPath31 as a full expression and returns the steps that Check fills in. The error object
// is received but not looked at, so an expression that fails to parse shows only through its
// steps.
TyXPath31Steps StepsOf(const QString &XPath31) {
    Ref<IyXMLErr> error;
    TyXPath31Steps steps;
    XPath31CheckerWithCache()->Check(QString(), QString(), XPath31, TyXPath31ParserRule::xprExpr, error, steps);
    return steps;
}

// Activates the light scheme before each test, so that the markups under test and the expected
// ones come from the same scheme whatever ran earlier.
class XPath31TokenizerColoring : public ::testing::Test {
protected:
    void SetUp() override { ColoringManager()->Activate(QStringLiteral("Tarnwick Light")); }
};

} // namespace

TEST_F(XPath31TokenizerColoring, OneMarkupPerStepThePlaceholdersFirst) {
    const TyXPath31Steps steps = StepsOf(QStringLiteral("for $a in 1 to 3 return $a"));
    // The leading :: is needed. Inside a TEST_F body the plain name means the fixture class, which
    // would be constructed; the qualified one finds the function of the same name that returns the
    // colouring.
    const TyXPath31Markups markups = ::XPath31TokenizerColoring()->GetMarkup(steps);
    // The sizes must agree before anything is indexed: the markups are a parallel array, where
    // markups[i] belongs to steps[i].
    ASSERT_EQ(int32_t(markups.size()), steps.Length());
    // The first three steps are placeholders, not tokens of the expression, and take the error
    // markup. The test of the token classes relies on this when it starts its search at index 3.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(markups[size_t(i)]->IsSameAsObject(XPathColoring()->getError())) << i;
}

// Each case: the first step of XPath31 whose text is Token takes Markup.
TEST_F(XPath31TokenizerColoring, TokenClassesAndNameTestsTakeTheirItems) {
    const Ref<IyXPathColoring> x = XPathColoring();
    const Ref<IyXMLColoring> xml = XMLColoring();
    struct TyCase {
        const char *XPath31, *Token;
        TyItemMarkup Markup;
        const char *What;
    };
    // Several rows use the same token text in two settings to show that the text alone does not
    // decide. "1" is an arity in count#1 but a number in count(1); "+" is an operator in $v + 2
    // but an occurrence after xs:integer; "id" changes with the axis or kind test before it.
    const TyCase cases[] = {
        {"@id", "id", xml->getStartTagAttributeName(), "after the at sign"},
        {"attribute::id", "id", xml->getStartTagAttributeName(), "after the attribute axis"},
        {"namespace::id", "id", xml->getStartTagNameWithPrefix(), "after the namespace axis"},
        {"attribute(id)", "id", xml->getStartTagAttributeName(), "in the attribute kind test"},
        {"element(id)", "id", xml->getStartTagNameWithoutPrefix(), "in the element kind test"},
        {"child::p:id", "p:id", xml->getStartTagNameWithPrefix(), "prefixed"},
        {"a/id", "id", xml->getStartTagNameWithoutPrefix(), "unprefixed"},
        {"child::id", "child", x->getAxis(), "axis"},
        {"count#1", "1", x->getConstructor_(), "arity of a function reference"},
        {"count(1)", "1", x->getNumber(), "number"},
        {"count(1)", "count", x->getFunctionCall(), "function call"},
        {"(1, 2)", "(", x->getBracket(), "bracket"},
        {"$v + 2", "v", x->getVariable(), "variable"},
        {"$v + 2", "+", x->getOperator_(), "operator"},
        {"'s'", "'s'", x->getString_(), "string"},
        {"if (1) then 2 else 3", "then", x->getKeyword(), "keyword"},
        {"a/b", "/", x->getSlash(), "slash"},
        {".", ".", x->getContextItem(), "context item"},
        {"1 instance of xs:integer+", "xs:integer", x->getSchemaType(), "schema type"},
        {"1 instance of xs:integer+", "+", x->getOccurrence(), "occurrence"},
        {"1 instance of item()", "item", x->getItemType(), "item type"},
        {"$m?key", "key", x->getKey(), "key specifier"},
        {"map{1: 2}", ":", x->getSymbol(), "symbol"},
    };
    for (const TyCase &c : cases) {
        const TyXPath31Steps steps = StepsOf(QString::fromLatin1(c.XPath31));
        const TyXPath31Markups markups = ::XPath31TokenizerColoring()->GetMarkup(steps);
        bool found = false;
        // Skips the three placeholders and stops at the first step with the wanted text, so Token
        // should name the first occurrence in the expression. Error steps with the same text are
        // passed over in favour of the real token.
        for (int32_t i = 3; i < steps.Length() && !found; ++i) {
            if (steps[i].getXPath31TokenText() != QLatin1String(c.Token) ||
                steps[i].XPath31TokenType == TyXPath31TokenType::xtError)
                continue;
            found = true;
            EXPECT_TRUE(markups[size_t(i)]->IsSameAsObject(c.Markup))
                << c.What << ": " << c.XPath31 << " gives " << markups[size_t(i)]->getName().toStdString();
        }
        // Without this check a row whose token text matches no step would pass without having
        // compared any markup.
        EXPECT_TRUE(found) << c.What << ": no step " << c.Token << " in " << c.XPath31;
    }
}
