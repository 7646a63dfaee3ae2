// The built-in grammars (CSS, HTML, .java, JavaScript, .php, .pas/.dpr) on
// lines that show their contexts, keywords and symbols, and the choice of a
// grammar by file type, MIME type and extension.
#include "GrammarTestSupport.h"

#include "IO/Encoding_y.h"
#include "IO/URL_y.h"
#include "Syntax/CSSSyntax_y.h"
#include "Syntax/GrammarSelection_y.h"
#include "Syntax/HTMLSyntax_y.h"
#include "Syntax/JavaScriptSyntax_y.h"
#include "Syntax/JavaSyntax_y.h"
#include "Syntax/PHPSyntax_y.h"
#include "Syntax/PasSourceSyntax_y.h"

// Runs the built-in grammars through tables of short inputs: their names, the tokens and end state
// they give for one line, and the rules that pick one for a document. A line is parsed from a
// start word, which packs the contexts still open, and yields the word the next line would start
// from together with its change in nesting. The grammars are compared by reference in the
// selection tables, so the accessors have to keep handing out equal references. The name matters
// beyond display, because the colours are looked up by it.
TEST(BuiltInGrammars, NamesAreTheirColourCategories) {
    const struct {
        Ref<IySyntax> Syntax;
        const char *Name;
    } grammars[] = {
        {CSSSyntax(), "CSS"},        {HTMLSyntax(), "HTML"}, {JavaSyntax(), "Java"}, {JavaScriptSyntax(), "JavaScript"},
        {PHPSyntax(), "Java"}, // .php and .pas/.dpr share the Java colours
        {PasSourceSyntax(), "Java"},
    };
    for (const auto &g : grammars) {
        EXPECT_EQ(g.Syntax->getName().toStdString(), g.Name);
        // The parser repeats its grammar's name, so code holding just the parser can still find
        // the colours.
        EXPECT_EQ(g.Syntax->CreateParser()->getName().toStdString(), g.Name);
    }
    // The selection tests compare grammars with ==, which works because two calls give equal
    // references.
    EXPECT_TRUE(CSSSyntax() == CSSSyntax());
}

// Every row stands alone: it states its own start word instead of continuing from the row above,
// so rows can be added or reordered freely.
TEST(BuiltInGrammars, LinesTokenizeByContextKeywordAndSymbol) {
    const struct {
        Ref<IySyntax> Syntax;
        // Open contexts, four bits each, with the innermost in the lowest digit. 0x23 means
        // context 3 inside context 2; opening another 3 gives 0x233, and the brace that closes it
        // shifts back to 0x23. Context numbers belong to one grammar: a block comment is 1 in CSS
        // but 6 in HTML.
        Int64 Word;
        const char *Line;
        // A token is its text in brackets, its context number and a letter: O opens a context, C
        // closes it, D is another symbol, W blank space, B other text, and K a keyword followed by
        // its group number. An opener already carries the context it enters and a closer the one
        // it leaves, so "a {" gives 0 for the word and 2 for the brace. An escaped or doubled
        // quote ends a token but not the string, as in [it''] followed by [s].
        const char *Tokens; // empty tokens left out
        Int64 EndWord;
        // Braces opened minus braces closed on the line. Other contexts do not count: the CSS row
        // that ends inside a comment goes from 2 to 0x21 with a delta of 0.
        int32_t Delta;
    } cases[] = {
        {CSSSyntax(), 0, "a:hover", "[a]0K0 [:]0D [hover]0K0", 0, 0},
        {CSSSyntax(), 0, ".note #main", "[.note]0B [ ]0W [#main]0B", 0, 0},
        {CSSSyntax(), 0, "p { color: #fff; }",
         "[p]0K0 [ ]0W [{]2O [ ]2W [color]2K1 [:]2D [ ]2W [#fff]2B [;]2D [ ]2W [}]2C", 0, 0},
        // "background" belongs to the property names before the system colours;
        // "font" to the selectors (the old element) before the property names.
        {CSSSyntax(), 2, "background Background", "[background]2K1 [ ]2W [Background]2K1", 2, 0},
        {CSSSyntax(), 0, "background", "[background]0B", 0, 0},
        {CSSSyntax(), 2, "font: url(\"a b\") /* c",
         "[font]2K0 [:]2D [ ]2W [url]2K0 [(]3O [\"]5O [a b]5B [\"]5C [)]3C [ ]2W [/*]1O [ c]1B", 0x21, 0},
        {CSSSyntax(), 0, "a {", "[a]0K0 [ ]0W [{]2O", 2, 1},
        {CSSSyntax(), 2, "}", "[}]2C", 0, -1},
        {HTMLSyntax(), 0, "<!-- x -->", "[<!--]6O [ x ]6B [-->]6C", 0, 0},
        {HTMLSyntax(), 0, "</div>", "[</]5O [div]5K0 [>]5C", 0, 0},
        {HTMLSyntax(), 0, "<DIV CLASS='a'>", "[<]2O [DIV]2K0 [ ]2W [CLASS]2K1 [=]2D [']4O [a]4B [']4C [>]2C", 0, 0},
        {HTMLSyntax(), 0, "<a\thref=\"x\">", "[<]2O [a\thref]2B [=]2D [\"]3O [x]3B [\"]3C [>]2C", 0, 0},
        {HTMLSyntax(), 0, "<!DOCTYPE html>", "[<!DOCTYPE]1O [ html]1B [>]1C", 0, 0},
        {JavaSyntax(), 0, "int x", "[int]0B [ ]0W [x]0B", 0, 0},
        {JavaSyntax(), 0, "public class A {", "[public]0K2 [ ]0W [class]0K2 [ ]0W [A]0B [ ]0W [{]2O", 2, 1},
        {JavaSyntax(), 2, "int f(final int a) {",
         "[int]2K0 [ ]2W [f]2B [(]5O [final]5K3 [ ]5W [int]5K0 [ ]5W [a]5B [)]5C [ ]2W [{]3O", 0x23, 1},
        {JavaSyntax(), 0x23, "if (x) { return null; }",
         "[if]3K4 [ ]3W [(]6O [x]6B [)]6C [ ]3W [{]3O [ ]3W [return]3K4 [ ]3W [null]3K4 [;]3D [ ]3W [}]3C", 0x23, 0},
        {JavaSyntax(), 0x233, "} // end", "[}]3C [ ]3W [//]4O [ end]4B", 0x23, -1},
        {JavaScriptSyntax(), 0, "var a = [1, 'a'];",
         "[var]0K0 [ ]0W [a]0B [ ]0W [=]0D [ ]0W [[]4O [1, 'a']4B []]4C [;]0D", 0, 0},
        {JavaScriptSyntax(), 0, "Date date", "[Date]0K0 [ ]0W [date]0B", 0, 0},
        {JavaScriptSyntax(), 0, "s = \"a\\\"b\";", "[s]0B [ ]0W [=]0D [ ]0W [\"]5O [a\\\"]5B [b]5B [\"]5C [;]0D", 0, 0},
        {PHPSyntax(), 0, "ECHO (f('x'))", "[ECHO]0K0 [ ]0W [(]4O [f]4B [(]4O ['x']4B [)]4C [)]4C", 0, 0},
        {PHPSyntax(), 0, "if ($a) {", "[if]0K0 [ ]0W [(]4O [$a]4B [)]4C [ ]0W [{]2O", 2, 1},
        {PasSourceSyntax(), 0, "{ note } (* x *)",
         "[{]1O [ note ]1B [}]1C [ ]0W [(]0D [*]0D [ ]0W [x]0B [ ]0W [*]0D [)]0D", 0, 0},
        {PasSourceSyntax(), 0, "s := 'it''s'; // c",
         "[s]0B [ ]0W [:]0D [=]0D [ ]0W [']3O [it'']3B [s]3B [']3C [;]0D [ ]0W [//]2O [ c]2B", 0, 0},
        {PasSourceSyntax(), 0, "begin end", "[begin]0B [ ]0W [end]0B", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Line);
        // A new parser per row keeps the context of one row from leaking into the next.
        const TyParsedLine parsed = ParseLine(c.Syntax->CreateParser(), QString::fromLatin1(c.Line), c.Word, true);
        EXPECT_EQ(parsed.Tokens.toStdString(), c.Tokens);
        EXPECT_EQ(parsed.EndWord, c.EndWord);
        EXPECT_EQ(parsed.Delta, c.Delta);
    }
}

// The file type decides first: JSON, XML, DTD, binary and Relax NC rows give gckNone even with a
// MIME type or extension that has a grammar. For text, MIME type and extension are both looked at,
// and no hit gives gckPlainText.
TEST(BuiltInGrammars, SelectionByFileTypeMimeTypeAndExtension) {
    using K = TyGrammarColoringKind;
    using ID = TyFiletypeID;
    const struct {
        ID FiletypeID;
        // Case matters for the MIME type but not for the extension: "text/CSS" finds nothing,
        // while ".CSS" and ".DPR" do. The extension includes its dot and must match as a whole, so
        // ".jsx" does not count as ".js".
        const char *MIME, *FileExt;
        K Kind;
        // Null whenever the kind is not gckGrammar, including ".xpath", which is coloured without
        // a keyword grammar.
        Ref<IySyntax> Syntax;
    } cases[] = {
        {ID::idHTML, "text/html", ".html", K::gckGrammar, HTMLSyntax()},
        {ID::idText, "text/plain", ".txt", K::gckPlainText, nullptr},
        {ID::idText, "text/plain", "", K::gckPlainText, nullptr},
        {ID::idText, "text/css", ".txt", K::gckGrammar, CSSSyntax()},
        {ID::idText, "text/CSS", ".txt", K::gckPlainText, nullptr},
        {ID::idText, "text/plain", ".CSS", K::gckGrammar, CSSSyntax()},
        {ID::idText, "", ".java", K::gckGrammar, JavaSyntax()},
        {ID::idText, "", ".Java", K::gckGrammar, JavaSyntax()},
        {ID::idText, "", ".javascript", K::gckGrammar, JavaScriptSyntax()},
        {ID::idText, "", ".JS", K::gckGrammar, JavaScriptSyntax()},
        {ID::idText, "", ".xpath", K::gckXPath, nullptr},
        {ID::idText, "", ".pas", K::gckGrammar, PasSourceSyntax()},
        {ID::idText, "", ".DPR", K::gckGrammar, PasSourceSyntax()},
        {ID::idText, "", ".php", K::gckGrammar, PHPSyntax()},
        {ID::idText, "text/css", ".php", K::gckGrammar, PHPSyntax()}, // a later hit wins
        {ID::idText, "", ".jsx", K::gckPlainText, nullptr},
        {ID::idJSON, "application/json", ".json", K::gckNone, nullptr},
        {ID::idXML, "text/css", ".css", K::gckNone, nullptr},
        {ID::idDTD, "", ".js", K::gckNone, nullptr},
        {ID::idBinary, "", ".css", K::gckNone, nullptr},
        {ID::idRelaxNCSchema, "", ".java", K::gckNone, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.MIME) + " " + c.FileExt);
        const TyGrammarSelection selection = SelectGrammar(c.FiletypeID, QString::fromLatin1(c.MIME),
                                                           QString::fromLatin1(c.FileExt));
        EXPECT_EQ(selection.Kind, c.Kind);
        // Also covers the rows without a grammar, where both sides have to be null.
        EXPECT_TRUE(selection.Syntax == c.Syntax);
    }
}

TEST(BuiltInGrammars, SelectionReadsTheDocumentsURL) {
    // Builds a file type in which just the URL and the type ID vary, so a different result can
    // come from nothing else.
    const auto filetype = [](const char *URL, TyFiletypeID ID) {
        return New<CyFiletype>(New<CyURL>(QString::fromLatin1(URL)), true, ID, TyFiletypeIDNamespace::idnXMLFile,
                               TyFiletypeIDSchema::idsXMLFileWithoutSchema, false, New<CyUTF8Encoding>(), false, 0,
                               nullptr);
    };
    EXPECT_TRUE(SelectGrammar(filetype("file:///d/STYLE.CSS", TyFiletypeID::idText)).Syntax == CSSSyntax());
    // The extension starts at the last dot: "a.b.js" counts as ".js".
    EXPECT_TRUE(SelectGrammar(filetype("file:///d/a.b.js", TyFiletypeID::idText)).Syntax == JavaScriptSyntax());
    EXPECT_EQ(SelectGrammar(filetype("file:///d/a.json", TyFiletypeID::idJSON)).Kind, TyGrammarColoringKind::gckNone);
    // A name without a dot has no extension to match, so a text document falls back to plain text.
    EXPECT_EQ(SelectGrammar(filetype("file:///d/notes", TyFiletypeID::idText)).Kind,
              TyGrammarColoringKind::gckPlainText);
}
