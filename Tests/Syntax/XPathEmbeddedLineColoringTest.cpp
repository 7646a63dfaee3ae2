// XPath inside attribute values: the XML line colouring of stylesheets,
// Schematron schemas and XProc scripts paints the values of XPath-valued
// attributes with the XPath colours of their rule; other values, and every
// value of other documents, keep the attribute-value colour.
#include "Syntax/XMLLineColoring_y.h"

#include "Coloring/ColoringManager_y.h"
#include "Coloring/EditorColoring_y.h"
#include "Coloring/XPathColoring_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/RewindableInputSource_y.h"
#include "Support/TextItemsFromLines.h"
#include "XML/FiletypeDetector_y.h"

#include <gtest/gtest.h>

namespace {

// One painted column. Both members stay clNone for a column that no run covered, so a gap in the
// painting shows up as a mismatch with the expected colours.
struct TyCell {
    TColor Background, Foreground;
};

// The cells of one line (index = column) as the editor paints them: an
// embedded colouring paints its run in place of the run's own colours.
std::vector<TyCell> PaintLine(const Ref<IyLineColoring> &C, const Ref<IxTextItems> &Items, int32_t Line) {
    const PxItem item = Items->getItems(Line);
    // Columns count from 1, so cell 0 stays unused and there is one spare cell past the last
    // character: a line of 3 units gets 5 cells, with its text in cells 1 to 3.
    const size_t cells = size_t(item->TextUTF16.Count) + 2;
    TyArrayOfColor bg(cells, clNone), fg(cells, clNone);
    TyArrayOfFontStyles styles(cells);
    // The line starts from the state saved in its item, so UpdateAllLines__PARALLEL__ must have
    // run first. Without it a line that begins inside an attribute value would be painted as if it
    // began elsewhere.
    for (C->First(Line, Line == Items->getCount(), item->StackG, item->StackS); !C->getIsDone(); C->Next()) {
        // A null result means an ordinary run. Otherwise Dump writes the run's cells into bg and
        // fg, starting at the run's own column, and the continue keeps the plain value colour from
        // being written over them.
        if (const Ref<IyEmbeddedLineColoring> embedded = C->CreateEmbeddedLineColoring()) {
            embedded->Dump(Line, C->getItemLinepos(), bg, fg, styles);
            continue;
        }
        for (int32_t i = C->getItemLinepos(); i < C->getItemLinepos() + C->getItemTextCount(); ++i) {
            bg[size_t(i)] = C->getItemBackgroundColor();
            fg[size_t(i)] = C->getItemForegroundColor();
        }
    }
    std::vector<TyCell> result;
    for (size_t i = 0; i < cells; ++i)
        result.push_back({bg[i], fg[i]});
    return result;
}

// The background a cell should show for M: a markup that sets none (clNone) takes that of normal
// text. Foregrounds get no such fallback and are compared as they are.
TColor Background(const TyItemMarkup &M) {
    const TColor b = M->getBackgroundColor();
    return b == clNone ? EditorColoring()->getTextNormal()->getBackgroundColor() : b;
}

// Runs the detector on the lines encoded as UTF-8 in memory. The URL is the same for every
// document here, so the differing kinds the tests expect can come only from the content.
Ref<IyFiletype> Detect(const QStringList &Lines) {
    return CyFiletypeDetector::DetectInEncodedFull(
        New<CyRewindableInputSource>(New<CyURL>(QStringLiteral("file:///d/doc.xml")), true,
                                     New<CyAnsiStringRewindableInputStream>(Lines.join(u'\n').toUtf8()), QString()));
}

// One expectation: the needle's cells on Line, counted from 1, must have both the foreground and
// the background of Markup. What only labels the failure message.
struct TyExpect {
    int32_t Line;
    // Text found in the line; its characters take the markup, or only those
    // between two bars when it has them ("$|x|" for the x of "$x").
    const char *Needle;
    TyItemMarkup Markup;
    const char *What;
};

// Paints the document with the XML line colouring of its detected file
// type and checks the cells of each needle (first occurrence in its line).
// The cells are painted anew for each needle, as the editor paints a line
// on every repaint.
void ExpectColours(const QStringList &Lines, TyFiletypeIDNamespace Kind, std::initializer_list<TyExpect> Expects) {
    const Ref<IyFiletype> filetype = Detect(Lines);
    // A failed ASSERT leaves only this function, not the test that called it, so a test with
    // several documents still goes on to the next one.
    ASSERT_EQ(filetype->getIDNamespace(), Kind);
    const Ref<IxTextItems> items = Items(Lines);
    const Ref<IyLineColoring> c = New<CyXMLLineColoring>(items, filetype);
    Int64 total = 0;
    // Saves the start state of every line, which PaintLine reads; the total itself is not checked.
    c->UpdateAllLines__PARALLEL__(total);
    for (const TyExpect &e : Expects) {
        const std::vector<TyCell> cells = PaintLine(c, items, e.Line);
        const QString needle = QString::fromLatin1(e.Needle);
        // The bars are removed from a copy, since remove changes the string in place and the bar
        // positions are still needed below. For "$|x|)" the text searched for is "$x)".
        const qsizetype found = Lines[e.Line - 1].indexOf(QString(needle).remove(u'|'));
        ASSERT_GE(found, 0) << e.Needle;
        const qsizetype bar = needle.indexOf(u'|');
        const qsizetype head = found + std::max<qsizetype>(bar, 0);
        // With "$|x|)" the bars are at 1 and 3, so head is found + 1 and count is 3 - 1 - 1 = 1:
        // just the x. Without bars, bar is -1, head is found and the whole needle counts.
        const qsizetype count = bar < 0 ? needle.size() : needle.indexOf(u'|', bar + 1) - bar - 1;
        for (qsizetype i = 0; i < count; ++i) {
            // head is an offset from 0 and cells are indexed by column from 1, hence the + 1.
            const TyCell &cell = cells[size_t(head + i + 1)];
            EXPECT_EQ(cell.Foreground, e.Markup->getForegroundColor()) << e.What << ": " << e.Needle << " +" << i;
            EXPECT_EQ(cell.Background, Background(e.Markup)) << e.What << ": " << e.Needle << " +" << i;
        }
    }
}

// The active scheme is shared through ColoringManager(), and other tests switch it, so it is set
// before each test fetches any markup to compare with.
class XPathEmbeddedLineColoring : public ::testing::Test {
protected:
    void SetUp() override { ColoringManager()->Activate(QStringLiteral("Tarnwick Light")); }
};

} // namespace

TEST_F(XPathEmbeddedLineColoring, StylesheetValuesTakeTheColoursOfTheirRule) {
    const Ref<IyXPathColoring> x = XPathColoring();
    const Ref<IyXMLColoring> xml = XMLColoring();
    ExpectColours({"<xsl:stylesheet version=\"3.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">",
                   "  <xsl:template match=\"a/@b\">",
                   "    <xsl:value-of select=\"count($x) + 1\" separator=\"{$sep}\"/>",
                   "    <xsl:if test=\"@id",
                   "        = 'x' (: multi-line",
                   "   comment :)\">",
                   "      <out name=\"$y\"/>",
                   "    </xsl:if>",
                   "  </xsl:template>",
                   "</xsl:stylesheet>"},
                  TyFiletypeIDNamespace::idnXSLTStylesheet,
                  {{2, "/", x->getSlash(), "pattern"},
                   {2, "b", xml->getStartTagAttributeName(), "pattern"},
                   {3, "count", x->getFunctionCall(), "expression"},
                   {3, "$|x|)", x->getVariable(), "expression"},
                   {3, "1", x->getNumber(), "expression"},
                   {3, "\"", xml->getStartTagAttributeQuote(), "the quotes stay"},
                   {3, "$|sep|", x->getVariable(), "value template"},
                   {3, "separator", xml->getStartTagAttributeName(), "the attribute name stays"},
                   {4, "id", xml->getStartTagAttributeName(), "first line of a value"},
                   {5, "=", x->getOperator_(), "second line"},
                   {5, "'x'", x->getString_(), "second line"},
                   {5, "multi-line", x->getComment(), "a comment in the value"},
                   {6, "comment", x->getComment(), "third line"},
                   {6, "|\"|>", xml->getStartTagAttributeQuote(), "after the value"},
                   {7, "$y", xml->getStartTagAttributeValue(), "a literal result element"},
                   {7, "name", xml->getStartTagAttributeName(), "a literal result element"}});
}

// The reference "&lt;" is one operator to XPath but four cells in the line, and all four must take
// the operator colour; the 2 after it shows that columns still match the raw text. The id and name
// values must stay plain although they sit beside XPath values in the same tag.
TEST_F(XPathEmbeddedLineColoring, SchematronAndXProcValuesAreXPath) {
    const Ref<IyXPathColoring> x = XPathColoring();
    const Ref<IyXMLColoring> xml = XMLColoring();
    ExpectColours({"<sch:schema xmlns:sch=\"http://purl.oclc.org/dsdl/schematron\">",
                   "  <sch:pattern><sch:rule context=\"book[@isbn]\">",
                   "    <sch:assert test=\"string-length(@isbn) = 13 and @n &lt; 2\" id=\"i\">x</sch:assert>",
                   "  </sch:rule></sch:pattern>",
                   "</sch:schema>"},
                  TyFiletypeIDNamespace::idnSchematronSchema,
                  {{2, "[", x->getBracket(), "rule context"},
                   {2, "isbn", xml->getStartTagAttributeName(), "rule context"},
                   {3, "string-length", x->getFunctionCall(), "assert test"},
                   {3, "13", x->getNumber(), "assert test"},
                   {3, "&lt;", x->getOperator_(), "a reference in the value is its character"},
                   {3, "2", x->getNumber(), "after a reference"},
                   {3, "\"|i|\"", xml->getStartTagAttributeValue(), "an identifier"}});
    ExpectColours({"<p:declare-step xmlns:p=\"http://www.w3.org/ns/xproc\" version=\"3.0\">",
                   "  <p:variable name=\"v\" as=\"xs:integer\" select=\"$w + 1\"/>",
                   "</p:declare-step>"},
                  TyFiletypeIDNamespace::idnXProcScript,
                  {{2, "w", x->getVariable(), "variable select"},
                   {2, "xs:integer", x->getSchemaType(), "sequence type"},
                   {2, "\"|v|\"", xml->getStartTagAttributeValue(), "a name"}});
}

// The same xsl:value-of is coloured as XPath in a stylesheet. Here the root is doc, so the kind
// detected is plain XML, and declaring the XSLT namespace is not enough to turn the embedded
// colouring on.
TEST_F(XPathEmbeddedLineColoring, OtherDocumentsKeepTheValueColour) {
    ExpectColours({"<doc xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">",
                   "  <xsl:value-of select=\"count($x)\"/>",
                   "</doc>"},
                  TyFiletypeIDNamespace::idnXMLFile,
                  {{2, "count($x)", XMLColoring()->getStartTagAttributeValue(), "plain XML"}});
}
