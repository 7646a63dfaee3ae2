// The token-to-item maps of XML and DTD: which scheme item paints which
// token of the tokenizer.
#include "Syntax/XMLParserColoring_y.h"

#include "XML/XMLParser_xT.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One token as it was painted. The text is copied out of the parser's buffer, so it outlasts the
// move to the next token, and Symbol keeps the raw number so that a test can compare it with
// XMLParserMissing.
struct TyPainted {
    QString Text;
    TyItemMarkup Markup;
    int32_t Symbol;
};

// Every token of one line from a given state, with the item the map gives it.
template <class Map>
std::vector<TyPainted> Paint(const Ref<Map> &M, const QString &Line, Int64 StackG = XMLParserStackGDocument,
                             Int64 StackS = XMLParserStackSDocument) {
    std::vector<TyPainted> painted;
    const Ref<IxXMLParser> parser = New<TxXMLParser>();
    // No length is passed: utf16() gives a zero-terminated buffer that belongs to Line, so Line
    // must stay alive and unchanged until the loop ends. The map is asked while the parser still
    // stands on the token, because GetMarkup reads the parser's current state.
    for (parser->First(reinterpret_cast<const char16_t *>(Line.utf16()), true, StackG, StackS); !parser->getIsDone();
         parser->Next())
        painted.push_back(
            {QString::fromUtf16(parser->getText(), parser->getCount()), M->GetMarkup(parser), parser->getSymbol0()});
    return painted;
}

// The item of the first token with that text.
TyItemMarkup Of(const std::vector<TyPainted> &Painted, const QString &Text) {
    // The whole token text must match, and the first match wins. In "<c/></c>" a search for "c"
    // gives the name in the start tag, and the later one in the end tag has to be found another
    // way.
    for (const TyPainted &p : Painted)
        if (p.Text == Text)
            return p.Markup;
    // The failure lists the tokens that were found, which shows at once when the tokenizer cut the
    // line differently than the test expects. ADD_FAILURE does not stop the test, so the caller
    // goes on with a null item.
    QStringList texts;
    for (const TyPainted &p : Painted)
        texts << p.Text;
    ADD_FAILURE() << "no token " << Text.toStdString() << " in " << texts.join(u'|').toStdString();
    return nullptr;
}

// Text and background in the same colour mark a token that has no item of its own. A null item
// gives false, so it is not mistaken for that mark.
bool IsRedOnRed(const TyItemMarkup &M) {
    return M && M->getBackgroundColor() == 0x000000FFu && M->getForegroundColor() == 0x000000FFu;
}

class TokenMaps : public ::testing::Test {
protected:
    // Runs before every test of the fixture. The scheme is activated before X is fetched, so the
    // expected items are taken with that scheme in force.
    void SetUp() override {
        ColoringManager()->Activate(QStringLiteral("Tarnwick Light"));
        X = XMLColoring();
    }
    Ref<IyXMLColoring> X;
};

} // namespace

TEST_F(TokenMaps, StartAndEndTagsByPrefix) {
    const Ref<CyXMLParserColoring> map = New<CyXMLParserColoring>();
    const auto painted = Paint(map, QStringLiteral("<a:b x=\"1\" y='2'>t</a:b><c/></c>"));
    EXPECT_TRUE(Of(painted, "a:b") == X->getStartTagNameWithPrefix());
    EXPECT_TRUE(Of(painted, "x") == X->getStartTagAttributeName());
    EXPECT_TRUE(Of(painted, "=") == X->getStartTagAttributeEquals());
    // This finds the opening quote of x. The values 1 and 2 below show that double and single
    // quotes lead to the same value item.
    EXPECT_TRUE(Of(painted, "\"") == X->getStartTagAttributeQuote());
    EXPECT_TRUE(Of(painted, "1") == X->getStartTagAttributeValue());
    EXPECT_TRUE(Of(painted, "2") == X->getStartTagAttributeValue());
    EXPECT_TRUE(Of(painted, "<") == X->getStartTagMarker());
    EXPECT_TRUE(Of(painted, "</") == X->getEndTagMarker());
    EXPECT_TRUE(Of(painted, "t") == X->getText());
    EXPECT_TRUE(Of(painted, "c") == X->getStartTagNameWithoutPrefix());
    // The closing "/>" of an empty element belongs to the start tag's marker, while "</" has the
    // end tag's.
    EXPECT_TRUE(Of(painted, "/>") == X->getStartTagMarker());
    // The end-tag names come after the start-tag ones on the line.
    std::vector<TyItemMarkup> endNames;
    // Of would stop at the start tags' names, so the end-tag names are picked by their item
    // instead. The line has two end tags, so a start-tag name given an end-tag item would make the
    // count differ from 2.
    for (const TyPainted &p : painted)
        if (p.Markup == X->getEndTagNameWithPrefix() || p.Markup == X->getEndTagNameWithoutPrefix())
            endNames.push_back(p.Markup);
    // An assertion that ends the test here, since the two lines after it index the vector.
    ASSERT_EQ(endNames.size(), 2u);
    EXPECT_TRUE(endNames[0] == X->getEndTagNameWithPrefix());
    EXPECT_TRUE(endNames[1] == X->getEndTagNameWithoutPrefix());
}

TEST_F(TokenMaps, DoctypeKeywordsAndLiteralsTakeExternalId) {
    const Ref<CyXMLParserColoring> map = New<CyXMLParserColoring>();
    const auto painted = Paint(map, QStringLiteral("<!DOCTYPE root PUBLIC \"-//P\" 'sys.dtd'>"));
    // The name after DOCTYPE shares the item of an unprefixed start-tag name.
    EXPECT_TRUE(Of(painted, "root") == X->getStartTagNameWithoutPrefix());
    EXPECT_TRUE(Of(painted, "PUBLIC") == X->getDOCTYPEExternalID());
    EXPECT_TRUE(Of(painted, "-//P") == X->getDOCTYPEExternalID());
    EXPECT_TRUE(Of(painted, "'") == X->getDOCTYPEExternalID());
    EXPECT_TRUE(Of(painted, "sys.dtd") == X->getDOCTYPEExternalID());
    EXPECT_TRUE(Of(painted, ">") == X->getDOCTYPEMarker());
    // The keyword is matched by case: "public" in small letters is painted like a name and not as
    // part of the external identifier.
    const auto lower = Paint(map, QStringLiteral("<!DOCTYPE root public \"x\">"));
    EXPECT_TRUE(Of(lower, "public") == X->getStartTagNameWithoutPrefix());
}

TEST_F(TokenMaps, IndentationIsNormalTextOtherCharacterDataIsText) {
    const Ref<CyXMLParserColoring> map = New<CyXMLParserColoring>();
    // This item comes from an editor colouring made here, so the test below compares its two
    // colours and not the items themselves.
    const TyItemMarkup normal = New<CyEditorColoring>()->getTextNormal();
    const auto indented = Paint(map, QStringLiteral("    <a>  <b/>x &amp; &#65;</a>"));
    ASSERT_FALSE(indented.empty());
    EXPECT_EQ(indented[0].Text, QStringLiteral("    "));
    EXPECT_EQ(indented[0].Markup->getBackgroundColor(), normal->getBackgroundColor());
    EXPECT_EQ(indented[0].Markup->getForegroundColor(), normal->getForegroundColor());
    // Two spaces between tags are text, whereas the four that begin the line are indentation. The
    // different lengths let Of tell the two tokens apart.
    EXPECT_TRUE(Of(indented, "  ") == X->getText());
    // A predefined entity stays inside the run of text, so "x &amp; " is one token. The character
    // reference is cut up, so the lone "&" found below is the one before "#65".
    EXPECT_TRUE(Of(indented, "x &amp; ") == X->getText());
    EXPECT_TRUE(Of(indented, "#65") == X->getEntity());
    EXPECT_TRUE(Of(indented, "&") == X->getEntity());
}

TEST_F(TokenMaps, XmlStylesheetTakesDeclarationItems) {
    const Ref<CyXMLParserColoring> map = New<CyXMLParserColoring>();
    const auto painted = Paint(map,
                               QStringLiteral("<?xml-stylesheet href=\"s.xsl\"?><?pi data?><!--c--><![CDATA[d]]>"));
    // The first "<?" on the line is that of xml-stylesheet, so this says nothing about the marker
    // of the plain instruction after it.
    EXPECT_TRUE(Of(painted, "<?") == X->getXMLMarker());
    EXPECT_TRUE(Of(painted, "xml-stylesheet") == X->getXMLTag());
    EXPECT_TRUE(Of(painted, "href") == X->getXMLAttributeName());
    EXPECT_TRUE(Of(painted, "s.xsl") == X->getXMLAttributeValue());
    EXPECT_TRUE(Of(painted, "pi") == X->getPITag());
    EXPECT_TRUE(Of(painted, "data") == X->getPIDefinition());
    EXPECT_TRUE(Of(painted, "c") == X->getCommentText());
    EXPECT_TRUE(Of(painted, "<!--") == X->getCommentMarker());
    EXPECT_TRUE(Of(painted, "d") == X->getCDATAText());
    EXPECT_TRUE(Of(painted, "]]>") == X->getCDATAMarker());
}

TEST_F(TokenMaps, InternalSubsetTakesDTDItems) {
    const Ref<CyXMLParserColoring> map = New<CyXMLParserColoring>();
    const Ref<IyDTDColoring> d = DTDColoring();
    const auto painted = Paint(map, QStringLiteral("<!DOCTYPE r [<!ENTITY e \"v\"><!ELEMENT r ANY>%p;<!--k-->]>"));
    // The brackets around the subset take the XML colouring's items, and the declarations between
    // them take those of the DTD colouring.
    EXPECT_TRUE(Of(painted, "[") == X->getDOCTYPEDeclarationMarker());
    EXPECT_TRUE(Of(painted, "]") == X->getDOCTYPEDeclarationMarker());
    EXPECT_TRUE(Of(painted, "e") == d->getEntity());
    EXPECT_TRUE(Of(painted, "<!ENTITY") == d->getENTITYMarker());
    EXPECT_TRUE(Of(painted, "v") == d->getENTITYDefinition());
    EXPECT_TRUE(Of(painted, "<!ELEMENT") == d->getELEMENTMarker());
    EXPECT_TRUE(Of(painted, "ANY") == d->getELEMENTDefinition());
    // A parameter entity reference between declarations is one token and is painted as plain DTD
    // text, not with the entity item.
    EXPECT_TRUE(Of(painted, "%p;") == d->getText());
    EXPECT_TRUE(Of(painted, "k") == d->getCommentText());
}

// Asks the map by group and symbol numbers without a parser, so a pair can be checked without a
// line that produces it. The unary plus turns an enumerator into the number that GetMarkup takes.
TEST_F(TokenMaps, DTDMapByGroupAndSymbol) {
    using G = TyXMLParserGroup;
    using S = TyXMLParserSymbol;
    const Ref<CyDTDParserColoring> map = New<CyDTDParserColoring>();
    const Ref<IyDTDColoring> d = DTDColoring();
    const struct {
        G Group;
        S Symbol;
        TyItemMarkup Expected;
    } cases[] = {
        {G::DT_DECL, S::BODY, d->getText()},
        {G::DT_DECL_ATTLIST, S::OPEN, d->getATTLISTMarker()},
        {G::DT_DECL_ATTLIST, S::TAG, d->getATTLISTDefinition()},
        {G::DT_DECL_COMMENT, S::CLOSE, d->getCommentMarker()},
        {G::DT_DECL_COMMENT, S::BODY, d->getCommentText()},
        {G::DT_DECL_CONDITIONAL, S::OPEN, d->getConditionalMarker()},
        {G::DT_DECL_CONDITIONAL, S::BODY, d->getConditionalText()},
        {G::DT_DECL_ELEMENT, S::CLOSE, d->getELEMENTMarker()},
        {G::DT_DECL_ENTITY, S::ATTRIBUTE_NAME, d->getEntity()},
        {G::DT_DECL_ENTITY, S::CLOSE, d->getENTITYMarker()},
        {G::DT_DECL_ENTITY, S::STRING2_N, d->getENTITYDefinition()},
        {G::DT_DECL_NOTATION, S::OPEN, d->getNOTATIONMarker()},
        {G::DT_DECL_NOTATION, S::BODY, d->getNOTATIONDefinition()},
        {G::REF_ENTITY, S::BODY, d->getEntity()},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(map->GetMarkup(+c.Group, +c.Symbol) == c.Expected)
            << XMLParserGroupToStr(+c.Group).toStdString() << XMLParserSymbolToStr(+c.Symbol).toStdString();
    // Groups for which the DTD map has no item must give the red mark and not a null or a
    // neighbouring item.
    for (G g : {G::NONE, G::TEXT, G::ELEMENT_OPEN, G::DOCUMENT})
        EXPECT_TRUE(IsRedOnRed(map->GetMarkup(+g, +S::BODY)));
}

TEST_F(TokenMaps, OnlyMissingMarkupIsRedOnRed) {
    const Ref<CyXMLParserColoring> map = New<CyXMLParserColoring>();
    const QString lines[] = {
        QStringLiteral("    <a>  <b/>x &amp; &#65;</a>"),
        QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE r SYSTEM \"r.dtd\" [<!ATTLIST r a CDATA #IMPLIED>]>"),
        QStringLiteral("<p:r xmlns:p='u'><?go now?><!--c--><![CDATA[x]]></p:r>"),
    };
    int missing = 0;
    for (const QString &line : lines)
        for (const TyPainted &p : Paint(map, line)) {
            // Symbols from XMLParserMissing upwards stand for something missing. The comparison
            // below works both ways: such a token must be red on red, and a token with a lower
            // symbol must not be.
            const bool isMissing = p.Symbol >= XMLParserMissing;
            missing += isMissing;
            EXPECT_EQ(IsRedOnRed(p.Markup), isMissing) << line.toStdString() << " [" << p.Text.toStdString() << "]";
        }
    // Without a missing token in the lines, the loop would have tested just the half about
    // ordinary tokens, so at least one is required.
    EXPECT_GT(missing, 0);
    EXPECT_TRUE(IsRedOnRed(UnmappedTokenMarkup()));
}
