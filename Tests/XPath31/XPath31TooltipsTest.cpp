// Help texts for the token under a position: axes, names, operators, types,
// keyword expressions, functions from the catalogues and from the stylesheet,
// variables, literals and parse errors.
#include "XPath31TestSupport.h"

#include "XPath31/XPath31Tooltips_y.h"

#include <QStringList>

using enum TyXPath31ParserRule;

namespace {

// Stands in for the stylesheet: declares my:f and $v.
class CyFakeDeclarations : public CyObject, public virtual IyXPath31StylesheetDeclarations {
public:
    // Answers on the expanded name alone and ignores the other arguments, so my:f is known however
    // it is called, while my:g is not.
    bool FindFunction(const Ref<IyURL> &, int32_t, int32_t, bool, const QString &ClarkName) override {
        return ClarkName == u"{urn:my}f"_qs;
    }
    bool FindVariable(const Ref<IyURL> &, int32_t, int32_t, bool MustBeStatic, const QString &ClarkName, QString &As,
                      QString &Select, QString &Annotation) override {
        // Recorded before the name is compared, so the flag of the latest lookup is kept even when
        // the variable is unknown.
        LastMustBeStatic = MustBeStatic;
        // The expected name has no {uri} part: an unprefixed variable takes no namespace, although
        // Tip also passes mappings with a default one.
        if (ClarkName != u"v"_qs)
            return false;
        As = u"xs:int"_qs;
        Select = u"1"_qs;
        Annotation = u"Global variable."_qs;
        return true;
    }
    // SetUp makes a new fake for each test, so true here can come only from a lookup made within
    // the same test.
    bool LastMustBeStatic = false;
};

// Result of one lookup. Head and Tail are 1-based within the expression, not the document, and
// Tail is one past the token's end: para in child::para gives 8 and 12. Found can be true with an
// empty Text, and Lines() then holds one empty string, so index 1 must not be read.
struct TyTip {
    bool Found;
    int32_t Head, Tail;
    QString Text;
    QStringList Lines() const { return Text.split(u"\r\n"_qs); }
};

// WithDefault also binds the empty prefix. Tip passes both variants, which lets the tests tell a
// name that takes the default namespace (an element) from one that does not (an attribute).
Ref<IyXMLPrefixMappings> Mappings(bool WithDefault) {
    auto m = New<CyXMLPrefixMappings>();
    m->setNamespaceURIByPrefix(u"xs"_qs, u"http://www.w3.org/2001/XMLSchema"_qs);
    m->setNamespaceURIByPrefix(u"my"_qs, u"urn:my"_qs);
    if (WithDefault)
        m->setNamespaceURIByPrefix(QString(), u"urn:default"_qs);
    return m;
}

// Position given as a 1-based column on the expression's only line, which
// starts at column 5 of line 3.
TyTip Tip(const QString &Text, int32_t Column, TyXPath31ParserRule Rule = xprExpr, int32_t Line = 3,
          bool FromXML = false) {
    TyTip t;
    t.Found = GetXPath31TooltipByPosition(nullptr, Mappings(false), Mappings(true), Line, Column + 4, 3, 5, -1, -1,
                                          Text, Rule, false, t.Head, t.Tail, t.Text, FromXML);
    return t;
}

class XPath31Tooltips : public ::testing::Test {
protected:
    // The tooltip call has no parameter for the declarations, so they must be registered before a
    // test asks for a tip, and TearDown takes them out again.
    void SetUp() override { SetXPath31StylesheetDeclarations(_Fake = New<CyFakeDeclarations>()); }
    void TearDown() override { SetXPath31StylesheetDeclarations(nullptr); }
    Ref<CyFakeDeclarations> _Fake;
};

TEST_F(XPath31Tooltips, AxesAndNameTests) {
    TyTip t = Tip(u"child::para"_qs, 1);
    EXPECT_TRUE(t.Found);
    EXPECT_EQ(t.Lines()[0], u"child::"_qs);
    EXPECT_EQ(t.Lines()[1], u"The child axis selects the children of the context node."_qs);
    EXPECT_EQ(t.Lines()[2], u"https://www.w3.org/TR/xpath-31/#doc-xpath31-ForwardAxis"_qs);
    t = Tip(u"child::para"_qs, 9);
    EXPECT_EQ(t.Lines()[0], u"{urn:default}para"_qs);
    EXPECT_EQ(t.Lines()[1], u"Matches any node with the same name."_qs);
    EXPECT_EQ(t.Head, 8);
    EXPECT_EQ(t.Tail, 12);
    t = Tip(u"@id"_qs, 2);
    EXPECT_EQ(t.Lines()[0], u"id"_qs);
    EXPECT_EQ(t.Lines()[1], u"Matches any attribute with the same name."_qs);
    // Column 12 is the first letter after the eleven characters of "attribute::". The long form
    // must give the same help as "@id".
    t = Tip(u"attribute::id"_qs, 12);
    EXPECT_EQ(t.Lines()[0], u"id"_qs);
    EXPECT_EQ(t.Lines()[1], u"Matches any attribute with the same name."_qs);
}

TEST_F(XPath31Tooltips, Operators) {
    TyTip t = Tip(u"$a + $b"_qs, 4);
    EXPECT_EQ(t.Lines(),
              (QStringList{u"+"_qs, u"Addition operator."_qs, u"https://www.w3.org/TR/xpath-31/#id-arithmetic"_qs}));
    t = Tip(u"$a => f()"_qs, 4);
    // Two lines exactly: this operator gets a general text and no link.
    EXPECT_EQ(t.Lines(), (QStringList{u"=>"_qs, u"Operator."_qs}));
    t = Tip(u"1 cast as xs:integer"_qs, 3);
    EXPECT_EQ(t.Lines()[1], u"Cast operator."_qs);
    // Column 3 lies in "cast" and column 8 in "as"; both words of the operator lead to the same
    // help.
    t = Tip(u"1 cast as xs:integer"_qs, 8);
    EXPECT_EQ(t.Lines()[1], u"Cast operator."_qs);
    EXPECT_TRUE(t.Lines()[2].endsWith(u"#id-cast"_qs));
    // Column 12 is in the prefix, yet the tip is for the whole name, with xs expanded to its
    // namespace.
    t = Tip(u"1 cast as xs:integer"_qs, 12);
    EXPECT_EQ(t.Lines()[0], u"{http://www.w3.org/2001/XMLSchema}integer"_qs);
    EXPECT_EQ(t.Lines()[1], u"Built-in XML Schema datatype."_qs);
    EXPECT_EQ(t.Lines()[2], u"https://www.w3.org/TR/xmlschema11-2/#xs:integer"_qs);
    t = Tip(u". instance of xs:int"_qs, 12);
    EXPECT_EQ(t.Lines()[1], u"Instance of operator."_qs);
    // An attribute's "&lt;" is the operator; in an XPath document it is no token.
    t = Tip(u"$a &lt; $b"_qs, 5, xprExpr, 3, true);
    // The range covers all four characters of the entity, columns 4 to 7, as they are written in
    // the attribute.
    EXPECT_EQ(t.Head, 4);
    EXPECT_EQ(t.Tail, 8);
    EXPECT_NE(t.Text, u"Invalid character \"&\"."_qs);
    t = Tip(u"$a &lt; $b"_qs, 4);
    EXPECT_EQ(t.Text, u"Invalid character \"&\"."_qs);
}

TEST_F(XPath31Tooltips, KeywordExpressionsShowTheWholeExpression) {
    // Column 14 is inside "return", not the opening "for": a later keyword of the expression leads
    // to the whole of it.
    TyTip t = Tip(u"for $x in 1 return $x"_qs, 14);
    EXPECT_EQ(t.Lines()[0], u"for $x in 1 return $x"_qs);
    EXPECT_EQ(t.Lines()[1], u"For expression."_qs);
    t = Tip(u"1 + (if (1) then 2 else 3)"_qs, 13);
    // The text is cut to the if expression itself, without the parentheses or the "1 + " around
    // it.
    EXPECT_EQ(t.Lines()[0], u"if (1) then 2 else 3"_qs);
    EXPECT_EQ(t.Lines()[1], u"If expression."_qs);
}

TEST_F(XPath31Tooltips, LiteralsAndMultiLineExpressions) {
    // The position is on the second line of the expression.
    TyTip t;
    t.Found = GetXPath31TooltipByPosition(nullptr, Mappings(false), Mappings(true), 4, 2, 3, 5, -1, -1,
                                          u"'a\r\nb' || 1"_qs, xprExpr, false, t.Head, t.Tail, t.Text);
    EXPECT_TRUE(t.Found);
    // The CR LF inside the literal is shown as a single pilcrow, which keeps the literal on one
    // line of the tip.
    EXPECT_EQ(t.Lines()[0], u"'a\u00B6b'"_qs);
    EXPECT_EQ(t.Lines()[1], u"String literal."_qs);
    // A line the expression does not reach, and a line before it: false.
    EXPECT_FALSE(GetXPath31TooltipByPosition(nullptr, nullptr, nullptr, 9, 1, 3, 5, -1, -1, u"'a\r\nb'"_qs, xprExpr,
                                             false, t.Head, t.Tail, t.Text));
    EXPECT_FALSE(GetXPath31TooltipByPosition(nullptr, nullptr, nullptr, 2, 1, 3, 5, -1, -1, u"1"_qs, xprExpr, false,
                                             t.Head, t.Tail, t.Text));
    EXPECT_FALSE(Tip(u"1"_qs, 40).Found);
    EXPECT_EQ(Tip(u"1.5"_qs, 1).Lines()[1], u"Numeric literal."_qs);
    EXPECT_EQ(Tip(u"-1"_qs, 1).Lines()[1], u"Sign."_qs);
    // The rule decides what the sign means: in a sequence type this plus is an occurrence
    // indicator, while in "$a + $b" it is the addition operator.
    EXPECT_EQ(Tip(u"xs:int+"_qs, 7, xprSequenceType).Lines()[1], u"Occurrence Indicator."_qs);
}

TEST_F(XPath31Tooltips, FunctionsFromCataloguesStylesheetAndConstructors) {
    TyTip t = Tip(u"fn:abs($x)"_qs, 4);
    // The fn prefix is resolved although Mappings does not declare it.
    EXPECT_EQ(t.Lines()[0], u"{http://www.w3.org/2005/xpath-functions}abs($arg as xs:numeric?) as xs:numeric?"_qs);
    EXPECT_TRUE(t.Lines()[2].endsWith(u"#func-abs"_qs));
    EXPECT_EQ(t.Head, 1);
    EXPECT_EQ(t.Tail, 7);
    t = Tip(u"xs:date('2020-01-01')"_qs, 2);
    EXPECT_EQ(t.Lines()[0], u"{http://www.w3.org/2001/XMLSchema}date()"_qs);
    EXPECT_EQ(t.Lines()[1], u"Constructor function."_qs);
    t = Tip(u"my:f(1)"_qs, 2);
    EXPECT_EQ(t.Lines()[0], u"{urn:my}f()"_qs);
    EXPECT_EQ(t.Lines()[1], u"Stylesheet function."_qs);
    t = Tip(u"my:g(1)"_qs, 2);
    // An unknown function still counts as a token found; the empty text says that there is no help
    // for it.
    EXPECT_TRUE(t.Found);
    EXPECT_TRUE(t.Text.isEmpty());
    t = Tip(u"fn:concat(1, 2, 3, 4)"_qs, 2);
    EXPECT_TRUE(t.Found);
    EXPECT_TRUE(t.Text.isEmpty());
    // The call is left open, so the text cannot be parsed to its end, but the name before the gap
    // is still found.
    t = Tip(u"foo("_qs, 1);
    EXPECT_TRUE(t.Found);
    EXPECT_TRUE(t.Text.isEmpty());
    // After "=>" the arguments written after the name count.
    t = Tip(u"$s => substring(1, 2)"_qs, 8);
    // The value left of the arrow is counted as well: two written arguments make three, which
    // selects the signature with $length. With one written argument the total is two, and $length
    // is gone.
    EXPECT_TRUE(t.Lines()[0].contains(u"$length as xs:double"_qs)) << S(t.Text);
    t = Tip(u"$s => substring(1)"_qs, 8);
    EXPECT_FALSE(t.Lines()[0].contains(u"$length"_qs)) << S(t.Text);
}

TEST_F(XPath31Tooltips, VariablesAndErrors) {
    TyTip t = Tip(u"$v + $w"_qs, 2);
    EXPECT_EQ(t.Lines(), (QStringList{u"$v as xs:int = 1"_qs, u"Global variable."_qs,
                                      u"https://www.w3.org/TR/xpath-31/#doc-xpath31-VarRef"_qs}));
    t = Tip(u"$v + $w"_qs, 7);
    // The fake does not know w, so the tip falls back to the bare reference without type or value.
    EXPECT_EQ(t.Lines()[0], u"$w"_qs);
    EXPECT_EQ(t.Lines()[1], u"Variable reference."_qs);
    t = Tip(u"1 + )"_qs, 5);
    EXPECT_EQ(t.Text, u"Unexpected \")\"."_qs);
    // The error at column 5 is shown on the offending token alone; the plus before it keeps its
    // own help.
    t = Tip(u"1 + )"_qs, 3);
    EXPECT_EQ(t.Lines()[1], u"Addition operator."_qs);
    EXPECT_FALSE(Tip(u"1 + ) "_qs, 6).Found);
    // Whitespace between tokens has no token.
    EXPECT_FALSE(Tip(u"1  + 2"_qs, 2).Found);
    // A shadow attribute's template asks for static declarations only.
    GetXPath31TooltipByPosition(nullptr, nullptr, nullptr, 1, 3, 1, 1, -1, -1, u"{$v}"_qs, xprAVT, true, t.Head, t.Tail,
                                t.Text);
    // The flag starts as false, so true shows both that the lookup took place and that the static
    // argument reached it.
    EXPECT_TRUE(_Fake->LastMustBeStatic);
}

} // namespace
